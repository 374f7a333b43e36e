// DHCP server: the rows of a new configuration, the value checks of the
// profile, sub-net and host tables, the whole-row update of a sub-net with
// its list references, the pools and the two port blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "confdb/ports/ip_port_records.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tables/rows_ip.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "ip/services/ip_service.h"
#include "ip_store.h"
#include "lists/list_service.h"

namespace {

using namespace iptest;

// Resource types handed to ResGetPortIndex through Port. The first names the server block read as
// CPortRecordDHCP, and the second the client block read as CPortRecordDHCPC.
constexpr uint16_t kDhcpRes = 651, kDhcpCRes = 660;

// Fixture over the IpStore state. Its helpers go through the same table, list and resource calls
// as the code under test, and report failures with EXPECT, so a test keeps running and shows every
// mismatch.
class Dhcp : public IpStore {
protected:
    // Reads a whole profile row into a zeroed record, so a failed read yields zeros along with the
    // reported failure.
    static cDhcpProfile Prof(uint32_t row) {
        cDhcpProfile p{};
        EXPECT_EQ(TabGetRecord(kDhcpProfTable, row, &p, sizeof p), CFG_SUCCESS);
        return p;
    }
    static cDhcpSubnet Lan(uint32_t row) {
        cDhcpSubnet s{};
        EXPECT_EQ(TabGetRecord(kDhcpLanTable, row, &s, sizeof s), CFG_SUCCESS);
        return s;
    }
    // Copies the value into a zeroed 64-byte buffer and passes its length by pointer. This lets a
    // one-byte field such as the used flag be handed over from any variable. The length must stay
    // at or below 64, and the return is the table's own result code, which the tests compare with
    // the expected check code.
    static int SetLan(uint32_t row, uint16_t id, const void* value, uint32_t length) {
        uint8_t bytes[64] = {};
        std::memcpy(bytes, value, length);
        return TabSetParam(kDhcpLanTable, row, id, bytes, &length);
    }
    // Makes a host whose MAC differs from the others only in its last byte, then sets its IP
    // through the column set, so the host table's IP checks run as they would for any set. Returns
    // the new row.
    static uint32_t AddHost(uint8_t last, uint32_t ip) {
        const uint8_t mac[6] = {0, 0x11, 0x22, 0x33, 0x44, last};
        uint32_t row = 0;
        EXPECT_EQ(DhcpHostAddMac(mac, sizeof mac, &row), CFG_SUCCESS);
        uint32_t length = sizeof ip;
        EXPECT_EQ(TabSetParam(kDhcpHostTable, row, kDhcpHostIp, &ip, &length), CFG_SUCCESS);
        return row;
    }
    // Reads field 3 of a list, which these tests treat as its reference count. The start value
    // 0xFFFF stays visible if the read writes nothing.
    static uint16_t RefCount(uint32_t list) {
        uint16_t count = 0xFFFF;
        uint32_t length = sizeof count;
        EXPECT_EQ(ListGetField(list, 3, &count, &length), 0);
        return count;
    }
    // Creates a user list of the given item type and then looks its id up by name, because
    // ListCreate returns only a status. The name labels any failure.
    static uint8_t MakeList(const char* name, uint8_t itemType) {
        EXPECT_EQ(ListCreate(itemType, name, nullptr, kListKindUser), 0) << name;
        uint8_t id = 0;
        EXPECT_TRUE(ListExists(name, &id));
        return id;
    }
    // Port index of instance 1 of a resource type; kPortNone is left in place when the lookup
    // fails.
    static uint16_t Port(uint16_t type) {
        uint16_t port = kPortNone;
        EXPECT_EQ(ResGetPortIndex(type, 1, &port), CFG_SUCCESS);
        return port;
    }
};

TEST(DhcpPool, AutoRangeTakesTheShareOfTheNetwork) {
    struct Case {
        uint32_t address, mask, first, last;
    } cases[] = {
        {Addr(10, 0, 0, 0), 0xFFFFFFFC, Addr(10, 0, 0, 1), Addr(10, 0, 0, 3)},
        {Addr(192, 168, 1, 0), 0xFFFFFF00, Addr(192, 168, 1, 100), Addr(192, 168, 1, 200)},
        {Addr(172, 16, 0, 0), 0xFFFF0000, Addr(172, 16, 100, 0), Addr(172, 16, 200, 0)},
        {Addr(10, 1, 2, 3), 0, Addr(0, 0, 0, 0), Addr(0, 0, 0, 0)},
        // The product of a /1 network does not fit 32 bits.
        {Addr(128, 0, 0, 0), 0x80000000, Addr(128, 0, 0, 0) + 0x32000000, Addr(128, 0, 0, 0) + 0x64000000},
    };
    for (const Case& c : cases) {
        // Both outputs start at 1, so the zero-mask case proves the function writes zeros rather
        // than leaving them untouched.
        uint32_t first = 1, last = 1;
        DhcpPoolAutoRange(c.address, c.mask, &first, &last);
        EXPECT_EQ(first, c.first) << std::hex << c.address;
        EXPECT_EQ(last, c.last) << std::hex << c.address;
    }
}

// Four accepted forms: auto, a single address that sets first and last alike, first:last, and #
// for an empty pool. The same pool is reused, so each check looks only at the fields its call
// sets.
TEST(DhcpPool, ParseForms) {
    cDhcpPool pool{};
    EXPECT_EQ(DhcpPoolParse("auto", &pool), 0);
    EXPECT_TRUE(pool.IsAuto());
    EXPECT_EQ(DhcpPoolParse("10.0.0.5", &pool), 0);
    // The unary plus makes a plain value of the field, so EXPECT_EQ, which takes its arguments by
    // reference, binds to a temporary instead of the field itself.
    EXPECT_EQ(+pool.first, Addr(10, 0, 0, 5));
    EXPECT_EQ(+pool.last, Addr(10, 0, 0, 5));
    EXPECT_EQ(DhcpPoolParse("10.0.0.5:10.0.0.9", &pool), 0);
    EXPECT_EQ(+pool.last, Addr(10, 0, 0, 9));
    EXPECT_EQ(DhcpPoolParse("#", &pool), 0);
    EXPECT_TRUE(pool.IsEmpty());
    // Each refused form returns 14: empty text, a zero address, a multicast address, a range with
    // a missing or zero end, and text that is no address at all.
    for (const char* bad : {"", "0.0.0.0", "224.0.0.1", "10.0.0.1:", "10.0.0.1:0.0.0.0", "x"})
        EXPECT_EQ(DhcpPoolParse(bad, &pool), 14) << bad;
}

// A new configuration holds two profiles at rows 0 and 1, one sub-net at row 1 rather than row 0,
// and no hosts. Profile 1 and the sub-net both refer to IP port 1.
TEST_F(Dhcp, NewConfigurationHasTheDefaultRows) {
    EXPECT_EQ(TabRowCount(kDhcpProfTable), 2u);
    EXPECT_EQ(TabRowCount(kDhcpLanTable), 1u);
    EXPECT_EQ(TabRowCount(kDhcpHostTable), 0u);
    const cDhcpProfile p0 = Prof(0), p1 = Prof(1);
    // Names are stored with a length byte first, so the text starts at name + 1 and runs for
    // name[0] bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p0.name + 1), p0.name[0]), "Default_profile");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p1.name + 1), p1.name[0]), "Profile_for_Ip-1");
    // Server slots 0, 3 and 11 of profile 1 point at IP port 1 while slot 1 stays unset, so the
    // defaults fill only some slots.
    for (int i : {0, 3, 11}) {
        EXPECT_EQ(p1.server[i].kind, cAddrOrIpPort::kIpPort) << i;
        EXPECT_EQ(+p1.server[i].ipRes, 1) << i;
    }
    EXPECT_TRUE(p1.server[1].IsUnset());
    const cDhcpSubnet s = Lan(1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.name + 1), s.name[0]), "Lan_for_Ip-1");
    EXPECT_EQ(s.net.kind, cIpSubnetOrPort::kIpPort);
    EXPECT_EQ(+s.net.ipRes, 1);
    EXPECT_TRUE(s.pool[0].IsAuto());
    EXPECT_EQ(s.profile, 1);
    EXPECT_EQ(+s.defaultLease, 36000u);
    EXPECT_EQ(s.maxHops, 4);
    EXPECT_TRUE(s.localIp.IsOutIp());
}

// Each value travels in a uint32_t while the length says 1 or 2 bytes, so the check reads the
// low-order bytes, which come first on a little-endian host. Row 0's used flag cannot be cleared,
// a used flag of 2 is refused, and keepalive refuses 14 yet takes 15 and 0.
TEST_F(Dhcp, ProfileChecks) {
    struct Case {
        uint32_t row;
        uint16_t id;
        uint32_t value;
        uint32_t length;
        int expected;
    } cases[] = {
        {0, kDhcpProfUsed, 0, 1, 14}, {5, kDhcpProfUsed, 2, 1, 14},        {5, kDhcpProfUsed, 1, 1, 0},
        {1, kDhcpProfKeepalive, 14, 2, 14}, {1, kDhcpProfKeepalive, 15, 2, 0}, {1, kDhcpProfKeepalive, 0, 2, 0},
        {1, kDhcpProfNodeType, 3, 1, 14}, {1, kDhcpProfNodeType, 8, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DhcpProfCheckParam(c.row, c.id, &c.value, c.length), c.expected) << c.row << " " << c.id;

    cAddrOrIpPort server{};
    server.SetIpPort(0);
    EXPECT_EQ(DhcpProfCheckParam(1, kDhcpProfGw1, &server, sizeof server), 15);
    server.SetIpPort(999);
    EXPECT_EQ(DhcpProfCheckParam(1, kDhcpProfGw1, &server, sizeof server), 0);
    for (const char* text : {"224.0.0.1", "127.0.0.1", "0.0.0.0", "Ip-1000"}) {
        ASSERT_EQ(server.Parse(text, true), 0) << text;
        const int expected = text[0] == '2' || text[0] == 'I' ? 15 : 0;
        EXPECT_EQ(DhcpProfCheckParam(1, kDhcpProfGw1, &server, sizeof server), expected) << text;
    }
    uint8_t name[33] = {};
    uint32_t length = sizeof name;
    // The parser refuses a 33-character name with 16. A name with a space gets through the parser,
    // but the check refuses it with 14, so a bad name can be stopped at either step.
    EXPECT_EQ(DhcpProfParseParam(kDhcpProfName, "123456789012345678901234567890123", name, &length), 16);
    ASSERT_EQ(DhcpProfParseParam(kDhcpProfName, "a b", name, &length), 0);
    EXPECT_EQ(DhcpProfCheckParam(1, kDhcpProfName, name, sizeof name), 14);
    uint8_t node = 0;
    length = 1;
    // The node type letter h is stored as the code 8.
    EXPECT_EQ(DhcpProfParseParam(kDhcpProfNodeType, "h", &node, &length), 0);
    EXPECT_EQ(node, 8);
}

// Row 0 gets a DNS server first, so the copy made by DhcpProfAdd can be told apart from a blank
// row; the new row 7 must equal row 0 byte for byte. Adding a row that already exists, 7 or 0,
// returns 12, and row 0 itself cannot be deleted.
TEST_F(Dhcp, ProfileAddCopiesTheDefaultAndDeleteKeepsRowZero) {
    cAddrOrIpPort server{};
    ASSERT_EQ(server.Parse("10.0.0.1", true), 0);
    uint32_t length = sizeof server;
    ASSERT_EQ(TabSetParam(kDhcpProfTable, 0, kDhcpProfDns1, &server, &length), CFG_SUCCESS);
    ASSERT_EQ(DhcpProfAdd(7), CFG_SUCCESS);
    const cDhcpProfile added = Prof(7), original = Prof(0);
    EXPECT_EQ(std::memcmp(&added, &original, sizeof added), 0);
    EXPECT_EQ(DhcpProfAdd(7), 12);
    EXPECT_EQ(DhcpProfAdd(0), 12);
    EXPECT_EQ(DhcpProfDelete(0), 12);
    ASSERT_EQ(DhcpProfDelete(7), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kDhcpProfTable, 7));
}

TEST_F(Dhcp, SubnetColumnChecks) {
    cIpSubnetOrPort net{};
    net.Clear();
    net.address = Addr(192, 168, 1, 5);
    net.mask = 0xFFFFFF00;
    ASSERT_EQ(DhcpLanAdd(2), CFG_SUCCESS);
    EXPECT_EQ(SetLan(2, kDhcpLanNet, &net, sizeof net), 15);  // bits outside the mask
    net.address = Addr(192, 168, 1, 0);
    net.mask = 0;
    EXPECT_EQ(SetLan(2, kDhcpLanNet, &net, sizeof net), 15);
    net.address = 0;
    EXPECT_EQ(SetLan(2, kDhcpLanNet, &net, sizeof net), 0);
    net.address = Addr(192, 168, 1, 0);
    net.mask = 0xFFFFFF00;
    ASSERT_EQ(SetLan(2, kDhcpLanNet, &net, sizeof net), 0);

    cDhcpPool pool{};
    struct Case {
        uint32_t first, last;
        int expected;
    } pools[] = {
        {Addr(192, 168, 1, 0), Addr(192, 168, 1, 50), 322},
        {Addr(192, 168, 1, 1), Addr(192, 168, 1, 255), 322},
        {Addr(192, 168, 1, 9), Addr(192, 168, 1, 2), 14},
        {Addr(192, 168, 1, 1), Addr(192, 168, 1, 254), 0},
    };
    for (const Case& c : pools) {
        pool.SetRange(c.first, c.last);
        EXPECT_EQ(SetLan(2, kDhcpLanPool1 + 1, &pool, sizeof pool), c.expected) << std::hex << c.first;
    }
    // With the first slot set to auto, asking for auto in the fourth slot returns 323, so a second
    // auto pool in the same row is refused.
    pool.SetAuto();
    ASSERT_EQ(SetLan(2, kDhcpLanPool1, &pool, sizeof pool), 0);
    EXPECT_EQ(SetLan(2, kDhcpLanPool1 + 3, &pool, sizeof pool), 323);

    // Another sub-net on the same network under another mask.
    ASSERT_EQ(DhcpLanAdd(3), CFG_SUCCESS);
    net.mask = 0xFFFF0000;
    net.address = Addr(192, 168, 0, 0);
    EXPECT_EQ(SetLan(3, kDhcpLanNet, &net, sizeof net), 0);
    net.address = Addr(192, 168, 1, 0);
    net.mask = 0xFFFFFF80;
    EXPECT_EQ(SetLan(3, kDhcpLanNet, &net, sizeof net), 320);
    net.SetIpPort(1);
    EXPECT_EQ(SetLan(3, kDhcpLanNet, &net, sizeof net), 320);
    net.SetIpPort(2);
    EXPECT_EQ(SetLan(3, kDhcpLanNet, &net, sizeof net), 0);

    uint32_t lease = 100;
    EXPECT_EQ(SetLan(2, kDhcpLanMaxLease, &lease, sizeof lease), 18);
    lease = 50000;
    EXPECT_EQ(SetLan(2, kDhcpLanDefLease, &lease, sizeof lease), 0);
    uint8_t used = 1;
    // The sub-net table has no row 0, its default row being 1, so a set there returns 12.
    EXPECT_EQ(SetLan(0, kDhcpLanUsed, &used, 1), 12);
}

// DhcpLanUpdate checks the whole new row before storing any of it. On failure it reports the
// failing column, and the stored profile stays 1 even though the new row asked for 7.
TEST_F(Dhcp, SubnetUpdateIsAllOrNothing) {
    cDhcpSubnet next = Lan(1);
    next.pool[1].SetAuto();
    next.profile = 7;
    uint16_t column = 0;
    uint32_t other = 0;
    // A second auto pool next to the default auto pool in slot 0 fails with 323 at the second
    // pool's column.
    EXPECT_EQ(DhcpLanUpdate(1, next, &column, &other), 323);
    EXPECT_EQ(column, kDhcpLanPool1 + 1);
    EXPECT_EQ(other, 1u);
    EXPECT_EQ(Lan(1).profile, 1);

    next = Lan(1);
    next.mode = 1;
    // Mode 1 with an empty first pool fails with 13 at that pool's column.
    next.pool[0].SetRange(0, 0);
    EXPECT_EQ(DhcpLanUpdate(1, next, &column, &other), 13);
    EXPECT_EQ(column, kDhcpLanPool1);
    next = Lan(1);
    // A hop count of 6 fails with 13 while the mode stays as stored, but passes once the same new
    // row also sets mode 1. The check therefore reads the mode from the new row, not from the
    // stored one.
    next.maxHops = 6;
    EXPECT_EQ(DhcpLanUpdate(1, next, &column, &other), 13);
    EXPECT_EQ(column, kDhcpLanMaxHops);
    next.mode = 1;
    EXPECT_EQ(DhcpLanUpdate(1, next, &column, &other), 0);
    EXPECT_EQ(Lan(1).maxHops, 6);
}

// Each list a sub-net row names is counted once. A list of the wrong item type, here a text list
// used as the MAC filter, returns 23 and adds no reference.
TEST_F(Dhcp, SubnetListReferencesFollowTheRow) {
    const uint8_t macs = MakeList("macs", kListItemMAC);
    const uint8_t macs2 = MakeList("macs2", kListItemMAC);
    const uint8_t servers = MakeList("servers", kListItemIP);
    const uint8_t texts = MakeList("texts", kListItemTXT);
    cDhcpSubnet next = Lan(1);
    next.macFilter = texts;
    uint16_t column = 0;
    EXPECT_EQ(DhcpLanUpdate(1, next, &column, nullptr), 23);
    EXPECT_EQ(RefCount(texts), 0);

    // Changing the filter moves the single reference from the old list to the new one.
    next.macFilter = macs;
    ASSERT_EQ(DhcpLanUpdate(1, next, &column, nullptr), 0);
    EXPECT_EQ(RefCount(macs), 1);
    next.macFilter = macs2;
    ASSERT_EQ(DhcpLanUpdate(1, next, &column, nullptr), 0);
    EXPECT_EQ(RefCount(macs), 0);
    EXPECT_EQ(RefCount(macs2), 1);

    // A failing column after the list changes leaves every count.
    next.macFilter = macs;
    // Only the default lease of 10 makes this update fail, with 15; the filter change alone would
    // pass, yet neither count moves.
    next.defaultLease = 10;
    EXPECT_EQ(DhcpLanUpdate(1, next, &column, nullptr), 15);
    EXPECT_EQ(RefCount(macs), 0);
    EXPECT_EQ(RefCount(macs2), 1);

    // Re-reading row 1 keeps macs2 as its filter, so deleting the row below releases both macs2
    // and the relay server list.
    next = Lan(1);
    next.mode = 1;
    next.relayServer.list = servers;
    ASSERT_EQ(DhcpLanUpdate(1, next, &column, nullptr), 0);
    EXPECT_EQ(RefCount(servers), 1);
    EXPECT_TRUE(TabGet(kDhcpLanTable)->RowUsesList(1, servers));
    // Deleting the row drops every reference it held and removes the row itself.
    ASSERT_EQ(DhcpLanDelete(1), 0);
    EXPECT_EQ(RefCount(servers), 0);
    EXPECT_EQ(RefCount(macs2), 0);
    EXPECT_FALSE(TabRowExists(kDhcpLanTable, 1));

    // A column set moves the reference too.
    ASSERT_EQ(DhcpLanAdd(1), 0);
    ASSERT_EQ(SetLan(1, kDhcpLanMacFilter, &macs, 1), 0);
    EXPECT_EQ(RefCount(macs), 1);
    ASSERT_EQ(SetLan(1, kDhcpLanMacFilter, &macs2, 1), 0);
    EXPECT_EQ(RefCount(macs), 0);
    EXPECT_EQ(RefCount(macs2), 1);
}

// Host checks hand the conflicting row back through the value buffer: a set that clashes returns
// its code, overwrites ip with the other row's index and leaves the stored row as it was.
TEST_F(Dhcp, HostConflictsNameTheOtherRow) {
    const uint32_t a = AddHost(1, Addr(10, 0, 0, 5));
    const uint32_t b = AddHost(2, Addr(10, 0, 0, 6));
    // The IP of the first host under another MAC: 325 and the first row.
    uint32_t ip = Addr(10, 0, 0, 5);
    uint32_t length = sizeof ip;
    EXPECT_EQ(TabSetParam(kDhcpHostTable, b, kDhcpHostIp, &ip, &length), 325);
    EXPECT_EQ(ip, a);
    // Byte 6 of a row is where the IP begins, as the memcpy further down shows; its first byte
    // still reads 6, as stored for b's own 10.0.0.6.
    EXPECT_EQ(TabGetRow(kDhcpHostTable, b)[6], 6);  // unchanged

    // The same MAC is accepted while one of them has no IP.
    const uint8_t mac[6] = {0, 0x11, 0x22, 0x33, 0x44, 1};
    uint32_t c = 0;
    ASSERT_EQ(DhcpHostAddMac(mac, sizeof mac, &c), 0);
    ip = Addr(10, 0, 0, 7);
    EXPECT_EQ(TabSetParam(kDhcpHostTable, c, kDhcpHostIp, &ip, &length), 324);
    EXPECT_EQ(ip, a);
    ip = Addr(10, 0, 0, 5);
    EXPECT_EQ(TabSetParam(kDhcpHostTable, c, kDhcpHostIp, &ip, &length), 0);

    uint32_t other = 0;
    // Two rows with the same MAC and the same IP are not a conflict, so a passes the uniqueness
    // check.
    EXPECT_EQ(DhcpHostCheckUnique(a, &other), 0);
    // A file row that contradicts another: the validator's test.
    std::memcpy(TabGetRow(kDhcpHostTable, b) + 6, &ip, sizeof ip);
    EXPECT_EQ(DhcpHostCheckUnique(b, &other), 325);
    EXPECT_EQ(other, a);
    EXPECT_EQ(DhcpHostCheckUnique(501, &other), 12);

    // A multicast IP returns 14 and profile 129 returns 15.
    ip = Addr(224, 0, 0, 5);
    EXPECT_EQ(TabSetParam(kDhcpHostTable, a, kDhcpHostIp, &ip, &length), 14);
    uint8_t prof = 129;
    length = 1;
    EXPECT_EQ(TabSetParam(kDhcpHostTable, a, kDhcpHostProf, &prof, &length), 15);
    // A zero MAC deletes the host.
    const uint32_t before = TabRowCount(kDhcpHostTable);
    // Deleting the host lowers the row count by one and zeroes the row's IP bytes.
    ASSERT_EQ(DhcpHostDelete(a), 0);
    EXPECT_EQ(TabRowCount(kDhcpHostTable), before - 1);
    EXPECT_EQ(TabGetRow(kDhcpHostTable, a)[6], 0);
}

// After the server block defaults, each limit is probed just outside and just inside: parameter 10
// takes 548 and 2048 but not 547 or 2049, and parameter 12 takes 1000 but not 99 or 1001. The one-
// and two-byte values sit in a uint32_t, so their low-order bytes must come first, as on a
// little-endian host.
TEST_F(Dhcp, ServerBlockChecks) {
    const uint16_t port = Port(kDhcpRes);
    CPortRecordDHCP record{};
    ASSERT_EQ(PortGetRecord(port, &record, sizeof record), CFG_SUCCESS);
    EXPECT_EQ(record.p7, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record.p11), "C:\\APP\\DHCP\\");
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        int expected;
    } cases[] = {
        {10, 547, 2, 15}, {10, 2049, 2, 15}, {10, 548, 2, 0}, {10, 2048, 2, 0},
        {12, 99, 2, 15},  {12, 1001, 2, 15}, {12, 1000, 2, 0}, {8, 67, 2, 45}, {9, 68, 2, 45},
        {6, 159, 1, 0},   {6, 32, 1, 14},
    };
    for (const Case& c : cases) {
        uint32_t length = c.length;
        EXPECT_EQ(PortSetParam(port, c.id, &c.value, &length), c.expected) << c.id << " " << c.value;
    }
    char root[129] = "C:\\";
    uint32_t length = sizeof root;
    EXPECT_EQ(PortSetParam(port, 11, root, &length), 15);
}

// The client's parameter 12 is set by list name. A MAC list returns 23 and an IP or IR list is
// accepted. Naming the current list again adds no reference, switching moves the one reference,
// and * is refused with 15.
TEST_F(Dhcp, ClientServerListMovesItsReference) {
    const uint16_t port = Port(kDhcpCRes);
    CPortRecordDHCPC record{};
    ASSERT_EQ(PortGetRecord(port, &record, sizeof record), CFG_SUCCESS);
    EXPECT_EQ(record.p7, 1);
    const uint8_t three = MakeList("three", kListItemIP);
    const uint8_t five = MakeList("five", kListItemIR);
    const uint8_t mac = MakeList("mac", kListItemMAC);
    EXPECT_EQ(ListSetResParamRef(port, 12, "mac"), 23);
    ASSERT_EQ(ListSetResParamRef(port, 12, "three"), 0);
    EXPECT_EQ(RefCount(three), 1);
    ASSERT_EQ(ListSetResParamRef(port, 12, "three"), 0);
    EXPECT_EQ(RefCount(three), 1);
    ASSERT_EQ(ListSetResParamRef(port, 12, "five"), 0);
    EXPECT_EQ(RefCount(three), 0);
    EXPECT_EQ(RefCount(five), 1);
    EXPECT_EQ(RefCount(mac), 0);
    EXPECT_EQ(ListSetResParamRef(port, 12, "*"), 15);
    // Parameter 11 refuses a multicast address and takes the loopback address.
    uint32_t address = Addr(224, 1, 1, 1);
    uint32_t length = sizeof address;
    EXPECT_EQ(PortSetParam(port, 11, &address, &length), 15);
    address = Addr(127, 0, 0, 1);
    EXPECT_EQ(PortSetParam(port, 11, &address, &length), 0);
}

}  // namespace
