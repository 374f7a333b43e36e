// The tunnel port of an Ip resource: the side effects of ROLE, PATHSMODE and
// NUMPATHS, the path checks, dependency expressions, list references and the
// tunnel parameters as texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confdb/ports/port_classes.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ip_tunnel.h"
#include "ip_store.h"
#include "lists/list_test_support.h"

namespace {

using namespace iptest;

// The tunnel tests add subtype 13, which IpSubtypeClass maps to "VPN" in the port table test.
constexpr uint16_t kMipt2Subtype = 13;

class Tunnel : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        // Each test gets Ip-7 of that subtype. The helpers address its lower port, and SetUp fails
        // unless that port exists and holds a MIPT2 block.
        AddIp(7, kMipt2Subtype);
        port = IpPortLowerPort(7);
        ASSERT_NE(port, 0xFFFE);
        ASSERT_NE(Block(), nullptr);
    }
    // dynamic_cast yields nullptr when the lower port's block is of another class.
    CConfBlockMIPT2* Block() const { return dynamic_cast<CConfBlockMIPT2*>(PortGetBlock(port)); }
    // Uses the same four-byte buffer and width handling as IpStore::Set, aimed at the tunnel port.
    int SetParam(uint16_t id, uint32_t value, uint32_t width) const {
        uint8_t bytes[4] = {};
        std::memcpy(bytes, &value, sizeof bytes);
        return PortSetParam(port, id, bytes, &width);
    }
    uint32_t Param(uint16_t id) const {
        uint8_t bytes[4] = {};
        uint32_t length = sizeof bytes;
        if (PortGetParam(port, id, bytes, &length) != CFG_SUCCESS) return 0xDEADBEEF;
        uint32_t value = 0;
        std::memcpy(&value, bytes, length);
        return value;
    }
    cMipt2Path Path(uint32_t n) const {
        cMipt2Path path{};
        EXPECT_EQ(IpTunnelGetPathRecord(port, n, &path, sizeof path), 0);
        return path;
    }
    int SetPath(uint32_t n, uint16_t id, const void* data, uint32_t width) const {
        return IpTunnelSetPathParam(port, n, id, data, &width);
    }
    // Copies at most ten characters into a zero-filled ten-byte field. A shorter text ends with a
    // zero; a ten-character text fills the field with no terminator.
    int SetDep(uint32_t n, const char* text) const {
        char field[10] = {};
        std::memcpy(field, text, strnlen(text, sizeof field));
        return SetPath(n, kPathDep, field, sizeof field);
    }
    int Text(const char* keyword, const char* value) const {
        // The first parse only tests whether the keyword is a numbered path keyword and fills
        // path; the second also yields the column id. Any other keyword returns -1, a code no case
        // expects.
        if (uint32_t path = 0, length = 0; Mipt2ParsePathKeyword(keyword, &path, nullptr, &length)) {
            uint16_t id = 0;
            Mipt2ParsePathKeyword(keyword, &path, &id, &length);
            return Mipt2SetPathParamText(port, path, id, value);
        }
        return -1;
    }
    uint16_t port = 0xFFFE;
};

TEST_F(Tunnel, DefaultsOfANewTunnel) {
    EXPECT_EQ(Param(kMipt2LocPort), 4007u);  // 4000 + the resource number
    EXPECT_EQ(Param(kMipt2Tout), 5000u);
    EXPECT_EQ(Param(kMipt2FragSize), 1480u);
    EXPECT_EQ(Param(kMipt2DIpCos), 255u);
    EXPECT_EQ(Param(kMipt2Reorder), 0xFFFFu);
    EXPECT_EQ(Param(kMipt2PathsMode), 3u);
    EXPECT_EQ(Param(kMipt2NumPaths), 1u);
    EXPECT_EQ(Param(kMipt2Cr), 1u);
    EXPECT_EQ(Param(kMipt2CTos), 0x1001u);  // precedence 0, DELAY
    // All six paths start alike. outsp is 0xFFFFFFFF, the value the path checks call nomax, and
    // out is 0xFFFF, called automatic there.
    for (uint32_t n = 1; n <= 6; ++n) {
        const cMipt2Path p = Path(n);
        EXPECT_EQ(+p.mp, 0);
        EXPECT_EQ(+p.outsp, 0xFFFFFFFFu);
        EXPECT_EQ(+p.out, 0xFFFF);
        EXPECT_TRUE(p.locIp.IsOutIp());
        EXPECT_TRUE(p.remIp.IsNone());
    }
}

TEST_F(Tunnel, RoleChangesPortsCipherAndPaths) {
    // A client is given local port 0, remote port 9000 and a dependency on path 1. Role 1 resets
    // all three: local port back to 4007, remote port 0, and the dependency cleared. Paths 1 and 6
    // also get "any" endpoints.
    ASSERT_EQ(SetParam(kMipt2LocPort, 0, 2), 0);
    ASSERT_EQ(SetParam(kMipt2RemPort, 9000, 2), 0);
    char dep[10] = "2";
    ASSERT_EQ(SetPath(1, kPathDep, dep, sizeof dep), 0);
    ASSERT_EQ(SetParam(kMipt2Role, 1, 1), 0);
    EXPECT_EQ(Param(kMipt2LocPort), 4007u);
    EXPECT_EQ(Param(kMipt2RemPort), 0u);
    EXPECT_TRUE(Path(1).locIp.IsAny());
    EXPECT_TRUE(Path(6).remIp.IsAny());
    EXPECT_EQ(Path(1).dep[0], 0);
    ASSERT_EQ(SetParam(kMipt2Comp, 3, 1), 0);
    ASSERT_EQ(SetParam(kMipt2LocPort, 5000, 2), 0);
    // Going back to role 0 zeroes Cr and Comp but keeps the local port 5000. The path endpoints
    // return to the new-tunnel defaults.
    ASSERT_EQ(SetParam(kMipt2Role, 0, 1), 0);
    EXPECT_EQ(Param(kMipt2Cr), 0u);
    EXPECT_EQ(Param(kMipt2Comp), 0u);
    EXPECT_EQ(Param(kMipt2LocPort), 5000u);
    EXPECT_TRUE(Path(1).locIp.IsOutIp());
    EXPECT_TRUE(Path(1).remIp.IsNone());
    // The same role again changes nothing; another value is refused.
    ASSERT_EQ(SetParam(kMipt2Cr, 1, 1), 0);
    ASSERT_EQ(SetParam(kMipt2Role, 0, 1), 0);
    EXPECT_EQ(Param(kMipt2Cr), 1u);
    EXPECT_EQ(SetParam(kMipt2Role, 2, 1), 15);
}

TEST_F(Tunnel, PathsModeAndNumberOfPaths) {
    // With two paths, mode 2 gives paths 1 and 2 the letter 'A' but leaves path 3 at 'C'.
    ASSERT_EQ(SetParam(kMipt2NumPaths, 2, 1), 0);
    const uint8_t c = 'C';
    ASSERT_EQ(SetPath(3, kPathMp, &c, 1), 0);
    ASSERT_EQ(SetParam(kMipt2PathsMode, 2, 1), 0);  // REDUNDANT
    EXPECT_EQ(Path(1).mp, 'A');
    EXPECT_EQ(Path(2).mp, 'A');
    EXPECT_EQ(Path(3).mp, 'C');  // beyond NUMPATHS
    // Under mode 2, 'C' on path 1 is refused with 45, yet IpTunnelCheckPathParam accepts the same
    // value.
    EXPECT_EQ(SetPath(1, kPathMp, &c, 1), 45);
    EXPECT_EQ(IpTunnelCheckPathParam(port, 1, kPathMp, &c, 1), 0);
    // Raising the count to 4 sets path 3 to 'A' for the current mode. Switching to mode 1 then
    // clears path 4's letter to 0.
    ASSERT_EQ(SetParam(kMipt2NumPaths, 4, 1), 0);
    EXPECT_EQ(Path(3).mp, 'A');  // initialised for the mode
    ASSERT_EQ(SetParam(kMipt2PathsMode, 1, 1), 0);  // BALANCE
    EXPECT_EQ(Path(4).mp, 0);
    // Seven paths are refused with 15, since paths run 1 to 6 here. Mode 4 is refused with 14.
    EXPECT_EQ(SetParam(kMipt2NumPaths, 7, 1), 15);
    EXPECT_EQ(SetParam(kMipt2PathsMode, 4, 1), 14);
}

TEST_F(Tunnel, ValueChecks) {
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t width;
        int code;
    } const cases[] = {
        {kMipt2FragSize, 255, 2, 14}, {kMipt2FragSize, 1500, 2, 0}, {kMipt2Tout, 99, 2, 15},
        {kMipt2Try, 51, 1, 15},       {kMipt2ThrDn, 90, 1, 0},      {kMipt2CIpCos, 0, 1, 14},
        {kMipt2DIpCos, 255, 1, 0},    {kMipt2Reorder, 201, 2, 15},  {kMipt2Reorder, 200, 2, 0},
        {kMipt2Comp, 6, 1, 15},       {kMipt2RsBuf, 10001, 2, 15},  {7, 2, 1, 15},
        {2, 720, 2, 15},              {5, 2, 1, 14},                {kMipt2CTos, 0xFF03, 2, 14},
        {kMipt2DTos, 0x01FF03, 3, 0}, {kMipt2DTos, 0x00FF03, 3, 14},
    };
    // Each value goes through the port's set call and then through the block's own CheckParam, and
    // both must return the same code.
    for (const Case& c : cases) {
        EXPECT_EQ(SetParam(c.id, c.value, c.width), c.code) << c.id << " " << c.value;
        uint32_t width = c.width;
        EXPECT_EQ(Block()->CheckParam(0, c.id, &c.value, &width), c.code) << c.id << " " << c.value;
    }
    // The local key "abc def", passed with its whole 17-byte buffer, is refused with 15.
    const char key[17] = "abc def";
    uint32_t width = sizeof key;
    EXPECT_EQ(PortSetParam(port, kMipt2LocKey, key, &width), 15);
}

TEST_F(Tunnel, PathChecks) {
    const uint32_t slow = 63, nomax = 0xFFFFFFFF, gw = Addr(10, 0, 0, 1), multicast = Addr(224, 0, 0, 1);
    // Speed 63 is refused and 0xFFFFFFFF accepted. Output port 1000 is refused and Ip-2 accepted,
    // and a multicast gateway is refused.
    EXPECT_EQ(SetPath(1, kPathOutsp, &slow, 4), 15);
    EXPECT_EQ(SetPath(1, kPathOutsp, &nomax, 4), 0);
    const uint16_t ip2 = 2, none = 1000, automatic = 0xFFFF;
    EXPECT_EQ(SetPath(1, kPathOut, &none, 2), 15);
    ASSERT_EQ(SetPath(1, kPathOut, &ip2, 2), 0);
    ASSERT_EQ(SetPath(1, kPathGw, &gw, 4), 0);
    EXPECT_EQ(SetPath(1, kPathGw, &multicast, 4), 15);
    ASSERT_EQ(SetPath(1, kPathOut, &automatic, 2), 0);
    EXPECT_EQ(+Path(1).gw, 0u);  // AUTO clears the gateway
    // Each two-byte pair is set on path 1 and compared with the code at the same index in
    // splCodes. Only {10, 1} is accepted.
    const uint8_t spl[][2] = {{10, 1}, {0, 1}, {3, 1}, {10, 0}, {10, 5}};
    const int splCodes[] = {0, 14, 15, 14, 15};
    for (size_t i = 0; i < std::size(spl); ++i) EXPECT_EQ(SetPath(1, kPathSplOvh, spl[i], 2), splCodes[i]) << i;
    cIpEndpoint any{};
    any.InitAny();
    EXPECT_EQ(SetPath(1, kPathLocIp, &any, sizeof any), 15);  // "*" is for a server
    // The check function alone accepts the "any" endpoint that the set refused for this client.
    EXPECT_EQ(IpTunnelCheckPathParam(port, 1, kPathLocIp, &any, sizeof any), 0);
    // Path numbers 0 and 7 both get 373, path column 10 gets 13, and port 0xFFFE with a null
    // length gets 8.
    EXPECT_EQ(SetPath(0, kPathOut, &ip2, 2), 373);
    EXPECT_EQ(SetPath(7, kPathOut, &ip2, 2), 373);
    EXPECT_EQ(SetPath(1, 10, &ip2, 2), 13);
    EXPECT_EQ(IpTunnelSetPathParam(0xFFFE, 1, kPathOut, &ip2, nullptr), 8);
    // A one-byte buffer is too small for the two-byte out column. The call returns 16 and sets
    // length to the 2 bytes needed.
    uint32_t length = 1;
    uint16_t out = 0;
    EXPECT_EQ(IpTunnelGetPathParam(port, 1, kPathOut, &out, &length), 16);
    EXPECT_EQ(length, 2u);
}

TEST_F(Tunnel, DependencyExpressions) {
    // All six paths are enabled so dependency targets up to 6 are in range.
    ASSERT_EQ(SetParam(kMipt2NumPaths, 6, 1), 0);
    struct Case {
        uint32_t path;
        const char* text;
        int code;
    } const cases[] = {
        {1, "1", 374},  {1, "2", 0},          {2, "1", 375},   {2, "3&4|5", 0}, {3, "2&", 15},
        {3, "7", 15},   {3, "2|1", 375},      {4, "", 0},      {6, "1&2&3&4|5", 0},
    };
    // Cases build on one another. Path 1 naming itself gives 374, and path 2 naming 1 after path 1
    // named 2 gives 375. Path 3's "2|1" meets path 2's "3&4|5" and also gets 375. "2&" and the
    // out-of-range 7 get 15.
    for (const Case& c : cases) EXPECT_EQ(SetDep(c.path, c.text), c.code) << c.path << " " << c.text;
    char tooLong[10];
    std::memcpy(tooLong, "1&2&3&4&5&", sizeof tooLong);
    // "1&2&3&4&5&" fills all ten bytes with no terminator, and the set returns 16.
    EXPECT_EQ(SetPath(6, kPathDep, tooLong, sizeof tooLong), 16);
    uint8_t found[6] = {};
    uint32_t count = sizeof found;
    // Refused dependencies were not stored, so the search finds no loop and count comes back 0.
    EXPECT_EQ(IpTunnelFindCircularPaths(port, found, &count), 0);
    EXPECT_EQ(count, 0u);
}

// A cycle between paths 2 and 3 in loaded data: the walk ends, and only the
// paths inside the cycle are reported.
TEST_F(Tunnel, CircularPathsOfLoadedData) {
    // Writes the block's record directly, past the set-time checks. Path 1 depends on 2, 2 on 3,
    // and 3 on 2, a loop a set would refuse.
    CPortRecordMIPT2& rec = Block()->Rec0();
    rec.p35 = 3;
    auto* paths = reinterpret_cast<cMipt2Path*>(rec.p36);
    std::strcpy(paths[0].dep, "2");
    std::strcpy(paths[1].dep, "3");
    std::strcpy(paths[2].dep, "2");
    uint8_t found[6] = {};
    uint32_t count = sizeof found;
    // The search returns 375 and lists 2 then 3. Path 1 leads into the loop but is not on it.
    EXPECT_EQ(IpTunnelFindCircularPaths(port, found, &count), 375);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(found[0], 2);
    EXPECT_EQ(found[1], 3);
    EXPECT_EQ(SetDep(1, "2"), 0);  // its own walk ends too
    rec.p35 = 1;  // paths beyond NUMPATHS have no dependencies
    count = sizeof found;
    EXPECT_EQ(IpTunnelFindCircularPaths(port, found, &count), 0);
}

class TunnelLists : public Tunnel {
protected:
    // Adds lists 20 and 21, both of type 8, to the tunnel fixture. Refs reads the same count as
    // the port table test does.
    void SetUp() override {
        Tunnel::SetUp();
        ListTestDefine(20, "L20", 8);
        ListTestDefine(21, "L21", 8);
    }
    static uint16_t Refs(uint32_t list) {
        uint16_t count = 0;
        uint32_t length = sizeof count;
        EXPECT_EQ(TabGetParam(4100, list, 3, &count, &length), 0);
        return count;
    }
};

TEST_F(TunnelLists, RemoteListReferences) {
    // Role 1 and six paths come first so that path 6 can name a list.
    ASSERT_EQ(SetParam(kMipt2Role, 1, 1), 0);
    ASSERT_EQ(SetParam(kMipt2NumPaths, 6, 1), 0);
    ASSERT_EQ(Text("REMIP6:", "'L20'"), 0);
    EXPECT_EQ(Refs(20), 1);
    EXPECT_TRUE(Mipt2UsesList(Block(), 0, 20));
    ASSERT_EQ(Text("REMIP6:", "'L21'"), 0);  // the reference moves
    EXPECT_EQ(Refs(20), 0);
    EXPECT_EQ(Refs(21), 1);
    // Cutting the count to 2 resets path 6 and gives its reference to list 21 back.
    ASSERT_EQ(SetParam(kMipt2NumPaths, 2, 1), 0);  // path 6 is reset
    EXPECT_EQ(Refs(21), 0);
    EXPECT_FALSE(Mipt2UsesList(Block(), 0, 21));
    ASSERT_EQ(Text("REMIP1:", "'L20'"), 0);
    ASSERT_EQ(SetParam(kMipt2Role, 0, 1), 0);  // a client has no lists
    EXPECT_EQ(Refs(20), 0);
    EXPECT_TRUE(Path(1).remIp.IsNone());
    // Back in role 1, path 2 takes list 21, so removing the whole Ip-7 resource can be seen to
    // release it.
    ASSERT_EQ(SetParam(kMipt2Role, 1, 1), 0);
    ASSERT_EQ(Text("REMIP2:", "'L21'"), 0);
    ASSERT_EQ(ResRemove(kIp, 7), CFG_SUCCESS);  // the block gives it back
    EXPECT_EQ(Refs(21), 0);
}

TEST_F(Tunnel, ParametersAsTexts) {
    struct Case {
        const char* keyword;
        const char* value;
        int code;
    } const cases[] = {
        {"OUT1:", "Ip-4", 0},   {"GW1:", "DHCP", 0},     {"OUT1:", "Eth-1", 15},  {"OUT1:", "AUTO", 0},
        {"GW1:", "#", 13},      {"MP1:", "b", 0},        {"MP1:", "AB", 15},      {"OUTSP1:", "NOMAX", 0},
        {"OUTSP1:", "x", 15},   {"OUTSP1:", "4294967296", 15}, {"OUTSP1:", "4294967295", 15},
        {"OUTSP1:", "1000000", 0}, {"DEP1:", "#", 0},       {"DEP1:", "1&2&3&4&5", 374},
        {"DEP1:", "1&2&3&4&5&6", 16}, {"SPL-OVH1:", "PPPoE,ETH", 0}, {"SPL-OVH1:", "PPPoE", 14},
        {"LOCIP1:", "R-ID", 0}, {"LOCIP1:", "*", 15},    {"REMIP1:", "host.example", 0},
    };
    // Cases run in order on one tunnel. 4294967296 does not fit in 32 bits, and 4294967295 is
    // refused too, so that value is reached only through NOMAX. "1&2&3&4&5" includes path 1 itself
    // (374), and "1&2&3&4&5&6" is eleven characters for a ten-byte field (16).
    for (const Case& c : cases) EXPECT_EQ(Text(c.keyword, c.value), c.code) << c.keyword << c.value;
    // The text "b" is stored as 'B', and "PPPoE,ETH" gives encapsulation 10.
    EXPECT_EQ(Path(1).mp, 'B');
    EXPECT_EQ(Path(1).splOvh.encapsulation, 10);
    // As a client, the local port takes "AUTO" as 0 and the remote port takes "#". After the role
    // text "server", the same two texts get 15 and 13.
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2LocPort, "AUTO"), 0);
    EXPECT_EQ(Param(kMipt2LocPort), 0u);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2Cr, "YES"), 13);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2Comp, "LZO1X"), 13);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2RemPort, "#"), 0);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2RemPort, "0"), 15);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2Role, "server"), 0);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2LocPort, "AUTO"), 15);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2RemPort, "#"), 13);
    // "COPY" is accepted for kMipt2DTos and kMipt2DIpCos but refused with 14 for kMipt2CTos.
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2DTos, "COPY"), 0);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2CTos, "COPY"), 14);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2DIpCos, "COPY"), 0);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2CIpCos, "L"), 0);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2PathsMode, "R"), 0);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2Reorder, "NO"), 0);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2Reorder, "SOON"), 15);
    // A 17-character key gets 16, the quoted location text is accepted, and parameter 11 gets 13.
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2LocKey, "12345678901234567"), 16);
    EXPECT_EQ(Mipt2SetParamText(port, kMipt2Location, "\"45 N, 9 E\""), 0);
    EXPECT_EQ(Mipt2SetParamText(port, 11, "3"), 13);
}

TEST(TunnelKeywords, NumberedPathKeywords) {
    struct Case {
        const char* token;
        bool match;
        uint32_t path;
        uint16_t id;
    } const cases[] = {
        {"OUTSP2:5", true, 2, kPathOutsp}, {"OUT3:AUTO", true, 3, kPathOut}, {"SPL-OVH6:AUTO", true, 6, kPathSplOvh},
        {"DEP0:1", true, 0, kPathDep},     {"OUT12:AUTO", false, 0, 0},     {"LOCIP:1", false, 0, 0},
        {"MP1", false, 0, 0},
    };
    // The parser accepts path 0 ("DEP0:1"), which the set calls refuse with 373. "OUT12:", a
    // keyword with no number, and one with no colon do not match.
    for (const Case& c : cases) {
        uint32_t path = 0, length = 0;
        uint16_t id = 0;
        EXPECT_EQ(Mipt2ParsePathKeyword(c.token, &path, &id, &length), c.match) << c.token;
        if (c.match) {
            EXPECT_EQ(path, c.path) << c.token;
            EXPECT_EQ(id, c.id) << c.token;
        }
    }
}

}  // namespace
