// The IAX and SIP gateway blocks in a factory store with both gateways:
// defaults, value checks, list references, value codecs, and the SIP local
// port range shared with the users' SIP-LOCPORT.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>

#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "cti/services/cti_service.h"
#include "cti/services/gateway_blocks.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// Resource types handed to ResAdd so that each test starts with one IAX gateway and one SIP
// gateway. kUserTable is the table id used for direct row access through TabCapacity, TabGetRow
// and TabSetParam.
constexpr uint16_t kCtiIaxType = 616;
constexpr uint16_t kCtiSipType = 618;
constexpr uint32_t kUserTable = 4104;
// Values written into cUserRecord::sipType, either directly by User or through field 70 of the
// user table.
constexpr uint8_t kPhone = 0, kServer = 2;

// mkstemp rewrites the six X characters of path in place, so the buffer must stay writable. The
// descriptor is closed at once because only the name is passed on to CfgSave and CfgLoad, and the
// destructor removes the file.
struct cTempFile {
    char path[32] = "/tmp/gwtestXXXXXX";
    cTempFile() {
        const int fd = mkstemp(path);
        if (fd >= 0) close(fd);
    }
    ~cTempFile() { unlink(path); }
};

class Gateways : public testing::Test {
protected:
    // CfgTerm runs first to drop any store left by an earlier test. Factory defaults come before
    // the two ResAdd calls, and every test relies on iax and sip holding the port indices found
    // here.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(kCtiIaxType, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(kCtiSipType, 1, 0), CFG_SUCCESS);
        ASSERT_TRUE(PortFindByType(kCtiIaxPortType, &iax));
        ASSERT_TRUE(PortFindByType(kCtiSipPortType, &sip));
    }
    void TearDown() override { CfgTerm(); }

    // Only the first width bytes of value are passed on. On a little-endian host, a width of 1 or
    // 2 sends the low byte or the low half. Any value PortSetParam writes back is lost, because
    // value is a local copy.
    static int Set(uint16_t port, uint16_t id, uint32_t value, uint32_t width) {
        uint32_t length = width;
        return PortSetParam(port, id, &value, &length);
    }
    // Builds a zero-padded field of exactly width bytes. A text as long as width is copied without
    // a terminator, which is how the 129-character case is made.
    static int SetText(uint16_t port, uint16_t id, const std::string& text, uint32_t width) {
        std::string field(width, '\0');
        std::memcpy(field.data(), text.data(), std::min<size_t>(text.size(), width));
        uint32_t length = width;
        return PortSetParam(port, id, field.data(), &length);
    }
    // When PortGetParam reports fewer than four bytes, the value is masked to that many bytes. For
    // example, length 2 gives the mask (1 << 16) - 1 = 0xFFFF. A failing read is reported with the
    // parameter id.
    static uint32_t Get(uint16_t port, uint16_t id) {
        uint32_t value = 0, length = 4;
        EXPECT_EQ(PortGetParam(port, id, &value, &length), 0) << id;
        return length >= 4 ? value : value & ((1u << (8 * length)) - 1);
    }
    // Returns record 0 of the port's block cast to its gateway type. Tests write its fields
    // directly to bypass the parameter checks.
    CPortRecordCTISIP& SipRec() { return static_cast<CConfBlockCTISIP*>(PortGetBlock(sip))->Rec0(); }
    CPortRecordCTIIAX& IaxRec() { return static_cast<CConfBlockCTIIAX*>(PortGetBlock(iax))->Rec0(); }

    // A used user row with a SIP type and a local port (kind 2 fixed, 0 SYS).
    static cUserRecord& User(const char* name, uint8_t type, uint8_t kind, uint16_t port) {
        uint32_t row = 0;
        EXPECT_EQ(UserAdd(name, &row), 0) << name;
        cUserRecord& u = Row(name);
        u.sipType = type;
        // The first byte of sipLocport is the kind; the next two hold the port in host byte order,
        // which is how PortOf reads it back.
        u.sipLocport[0] = kind;
        std::memcpy(u.sipLocport + 1, &port, sizeof port);
        return u;
    }
    static cUserRecord& Row(const char* name) {
        // Scans every row for a used row with this name. On no match it records a failure and
        // returns row 0, so callers always get a reference.
        for (uint32_t i = 0; i < TabCapacity(kUserTable); ++i) {
            auto* u = reinterpret_cast<cUserRecord*>(TabGetRow(kUserTable, i));
            if (u->used == 1 && std::strcmp(u->user, name) == 0) return *u;
        }
        ADD_FAILURE() << name;
        return *reinterpret_cast<cUserRecord*>(TabGetRow(kUserTable, 0));
    }
    static uint16_t PortOf(const char* name) {
        uint16_t port = 0;
        std::memcpy(&port, Row(name).sipLocport + 1, sizeof port);
        return port;
    }
    // Field 3 of a list is read as a two-byte reference count.
    static uint16_t ListRefs(uint32_t listId) {
        uint16_t refs = 0;
        uint32_t length = sizeof refs;
        EXPECT_EQ(ListGetField(listId, 3, &refs, &length), 0);
        return refs;
    }

    uint16_t iax = 0;
    uint16_t sip = 0;
};

TEST_F(Gateways, IaxDefaultsAndValueChecks) {
    const CPortRecordCTIIAX& r = IaxRec();
    EXPECT_EQ(+r.head.resType, kCtiIaxType);
    EXPECT_EQ(+r.head.portIndex, iax);
    EXPECT_EQ(+r.p8, 4569);
    EXPECT_EQ(+r.p12, 10000);
    EXPECT_EQ(+r.p25, 0x1001);  // precedence 0, TOS D
    EXPECT_EQ(+r.p35[0], 0);
    // ANDing the four bytes gives 0xFF only when every byte is 0xFF.
    EXPECT_EQ(+r.p35[1] & r.p35[2] & r.p35[3] & r.p35[4], 0xFF);  // OUT-IP
    EXPECT_EQ(+r.p48, 2172);
    EXPECT_EQ(+r.p50, 255);
    // Each case gives a parameter id, a value, the byte width sent and the expected code, where 0
    // means accepted. A refused value leaves the field alone, so the reads that follow see the
    // last accepted one. Parameter 2 ends at 512 because 617 and 9999 are refused.
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t width;
        int expected;
    } cases[] = {
        {38, 25, 1, 15},   {38, 90, 1, 0},     {12, 999, 2, 15},  {12, 65535, 2, 0},  {13, 999, 2, 15},
        {9, 0, 1, 14},     {9, 255, 1, 0},     {8, 0, 2, 15},     {10, 29, 2, 15},    {10, 600, 2, 0},
        {14, 4001, 2, 15}, {18, 4, 2, 15},     {18, 3, 2, 0},     {20, 61, 2, 15},    {22, 241, 1, 15},
        {26, 2, 1, 15},    {29, 2, 1, 15},     {29, 4, 1, 0},     {34, 3, 1, 15},     {36, 3, 1, 15},
        {36, 4, 1, 0},     {43, 3, 1, 14},     {44, 2, 1, 0},     {48, 1471, 2, 15},  {50, 2, 1, 15},
        {50, 255, 1, 0},   {2, 617, 2, 14},    {2, 512, 2, 0},    {2, 9999, 2, 15},   {4, 2000, 2, 15},
        {6, 32, 1, 14},    {16, 0xE0000001u, 4, 15}, {16, 0x0A000001, 4, 0}, {7, 2, 1, 14}, {47, 2, 1, 14},
    };
    for (const Case& c : cases) EXPECT_EQ(Set(iax, c.id, c.value, c.width), c.expected) << c.id << "=" << c.value;
    EXPECT_EQ(Get(iax, 38), 90u);
    EXPECT_EQ(Get(iax, 12), 65535u);
    EXPECT_EQ(Get(iax, 2), 512u);
    // HTML texts: 128 characters of 32..255.
    EXPECT_EQ(SetText(iax, 41, std::string(128, 'a'), 129), 0);
    // 129 characters fill the whole field with no terminating zero, which goes past the
    // 128-character limit.
    EXPECT_EQ(SetText(iax, 41, std::string(129, 'a'), 129), 16);
    // 0x1f lies below 32, while 0xE9 in the next text lies within 32..255.
    EXPECT_EQ(SetText(iax, 42, "a\x1f", 129), 14);
    EXPECT_EQ(SetText(iax, 42, "<b>\xe9</b>", 129), 0);
}

// Both gateways get the same checks, at different ids: the source address is 35 on IAX and 18 on
// SIP, and QoS is 25 and 19. The length is set once because each call sends the whole selector.
// Only the resource 0xFFFE and the router-id selector are accepted.
TEST_F(Gateways, SourceAddressAndQos) {
    for (uint16_t port : {iax, sip}) {
        const uint16_t srcadd = port == iax ? 35 : 18;
        cSrcAddrSel sel{};
        uint32_t length = sizeof sel;
        sel.InitSys();
        EXPECT_EQ(PortSetParam(port, srcadd, &sel, &length), 15);
        sel.SetIpResource(7);  // no Ip-7
        EXPECT_EQ(PortSetParam(port, srcadd, &sel, &length), 15);
        sel.SetIpResource(0xFFFE);
        EXPECT_EQ(PortSetParam(port, srcadd, &sel, &length), 0);
        sel.SetAddress(0xE0000001u);
        EXPECT_EQ(PortSetParam(port, srcadd, &sel, &length), 15);
        sel.InitRouterId();
        EXPECT_EQ(PortSetParam(port, srcadd, &sel, &length), 0);
        cIpQos qos{};
        qos.SetPrecTos(1, 6);
        length = sizeof qos;
        EXPECT_EQ(PortSetParam(port, port == iax ? 25 : 19, &qos, &length), 15);
    }
}

// Parameter 17 holds a list id. A list of IN items answers 23 and the unknown id 251 answers 15.
// Setting the same IP list again keeps its count at 1, so a reference is only taken on change, and
// 0 releases it.
TEST_F(Gateways, SourceListReferences) {
    ASSERT_EQ(ListCreate(kListItemIP, "Hosts", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(kListItemIN, "Numbers", nullptr, kListKindUser), 0);
    const uint32_t hosts = ListFindByName("Hosts", 0), numbers = ListFindByName("Numbers", 0);
    ASSERT_NE(hosts, 0u);
    for (uint16_t port : {iax, sip}) {
        EXPECT_EQ(Set(port, 17, numbers, 1), 23);
        EXPECT_EQ(Set(port, 17, 251, 1), 15);
        EXPECT_EQ(Set(port, 17, hosts, 1), 0);
        EXPECT_EQ(ListRefs(hosts), 1);
        EXPECT_EQ(Set(port, 17, hosts, 1), 0);  // the same list: no new reference
        EXPECT_EQ(ListRefs(hosts), 1);
        // A list of another item type leaves the block and the counts alone.
        EXPECT_EQ(Set(port, 17, numbers, 1), 23);
        EXPECT_EQ(Get(port, 17), hosts);
        EXPECT_EQ(ListRefs(hosts), 1);
        EXPECT_EQ(ListRefs(numbers), 0);
        EXPECT_EQ(Set(port, 17, 0, 1), 0);
        EXPECT_EQ(ListRefs(hosts), 0);
    }
    // The old list cannot be released (its slot is free): the value is
    // refused and the new list's reference given back.
    IaxRec().p17 = 77;
    EXPECT_EQ(Set(iax, 17, hosts, 1), 31);
    EXPECT_EQ(+IaxRec().p17, 77);
    EXPECT_EQ(ListRefs(hosts), 0);
}

TEST_F(Gateways, ValueCodecs) {
    // Parsers match names case-insensitively and OR comma-separated names into bits. INFO,REG,ERR
    // gives 7 and err,info gives 5, so REG is 2. The code is only compared when parsing succeeds.
    struct Parse {
        int (*parse)(const char*, uint8_t*);
        const char* text;
        int expected;
        uint8_t code;
    } parses[] = {
        {CtiIaxParseAuth, "md5,plain", 0, 3},   {CtiIaxParseAuth, "DIGEST", 14, 0},
        {CtiIaxParseRouting, "prefix", 0, 0},   {CtiIaxParseTransfer, "ZVK", 0, 2},
        {CtiIaxParseCpoState, "answer", 0, 4},  {CtiIaxParseNoYesUser, "user", 0, 2},
        {CtiIaxParseNoYesUser, "y", 0, 1},      {CtiIaxParseNoYesUser, "", 14, 0},
        {CtiSipParseTrace, "all", 0, 1},        {CtiSipParseAuth, "PLAIN,DIGEST", 0, 3},
        {CtiSipParseCpoSignalling, "always", 0, 2}, {CtiSipParseDtmfMode, "SYS", 0, 0},
        {CtiSipParseT38Redund, "none", 0, 1},   {CtiSipParseLogFilter, "INFO,REG,ERR", 0, 7},
        {CtiSipParseLogFilter, "err,info", 0, 5}, {CtiSipParseLogFilter, "ALL", 14, 0},
    };
    for (const Parse& p : parses) {
        uint8_t code = 0;
        EXPECT_EQ(p.parse(p.text, &code), p.expected) << p.text;
        if (p.expected == 0) {
            EXPECT_EQ(code, p.code) << p.text;
        }
    }
    // The name for code 3 lists PLAIN before MD5 whatever order was parsed. Out-of-range codes
    // fall back to spellings that differ per codec: Unknown, Unk or UNKNOWN.
    EXPECT_STREQ(CtiIaxAuthName(3), "PLAIN,MD5");
    EXPECT_STREQ(CtiIaxAuthName(9), "Unknown");
    EXPECT_STREQ(CtiIaxRoutingName(9), "Unk");
    EXPECT_STREQ(CtiIaxTransferName(9), "Unknown");
    EXPECT_STREQ(CtiIaxCpoStateName(3), "UNKNOWN");
    EXPECT_STREQ(CtiIaxNoYesUserName(2), "USER");
    EXPECT_STREQ(CtiSipTraceName(1), "ALL (SIP+RTP)");
    EXPECT_STREQ(CtiSipAuthName(3), "DIGEST,PLAIN");
    EXPECT_STREQ(CtiSipAuthName(0), "Unk");
    EXPECT_STREQ(CtiSipCpoSignallingName(5), "UNKNOWN");
    EXPECT_STREQ(CtiSipLogFilterName(5), "DFT");
    EXPECT_STREQ(CtiSipLogFilterName(7), "FULL");
    EXPECT_TRUE(CtiSipIsValidLogFilter(7));
    EXPECT_FALSE(CtiSipIsValidLogFilter(0));
    // Code 3 is not a valid CPO state, although the parser maps "answer" to 4.
    EXPECT_FALSE(CtiIaxIsValidCpoState(3));
}

TEST_F(Gateways, SipDefaultsAndValueChecks) {
    const CPortRecordCTISIP& r = SipRec();
    EXPECT_EQ(+r.head.resType, kCtiSipType);
    EXPECT_EQ(+r.p11, 5060);
    EXPECT_EQ(+r.p12, 6000);
    EXPECT_EQ(+r.p13, 70);
    EXPECT_EQ(+r.p53, 0xFFFFFFFFu);
    EXPECT_EQ(+r.p71, 5060);
    EXPECT_EQ(+r.p72, 100);
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p66), "C:\\APP\\SIP\\");
    // sesnum drives rtp-port-range, which cannot be set.
    EXPECT_EQ(Set(sip, 14, 20, 2), 0);
    EXPECT_EQ(Get(sip, 13), 90u);
    EXPECT_EQ(Set(sip, 13, 90, 2), 45);
    EXPECT_EQ(Set(sip, 14, 8001, 2), 14);
    EXPECT_EQ(Set(sip, 12, 50000, 2), 0);
    EXPECT_EQ(Set(sip, 14, 8000, 2), 18);
    EXPECT_EQ(Get(sip, 14), 20u);
    EXPECT_EQ(Get(sip, 13), 90u);
    // RTP-PORT-BASE: the sum, then the signalling range 5060..5160.
    EXPECT_EQ(Set(sip, 12, 65500, 2), 18);
    EXPECT_EQ(Set(sip, 12, 5100, 2), 390);
    EXPECT_EQ(Set(sip, 12, 5000, 2), 390);  // 5000..5090 reaches into it
    EXPECT_EQ(Set(sip, 12, 4900, 2), 0);
    EXPECT_EQ(Set(sip, 12, 1023, 2), 15);
    EXPECT_EQ(Get(sip, 12), 4900u);
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t width;
        int expected;
    } cases[] = {
        {43, 0, 1, 15},  {43, 2, 1, 0},    {36, 25, 1, 15}, {58, 3, 1, 14}, {69, 0, 1, 15},  {69, 7, 1, 0},
        {70, 19, 2, 15}, {62, 29, 1, 15},  {63, 1001, 2, 15}, {32, 89, 2, 15}, {25, 7, 1, 15}, {26, 3, 1, 14},
        {4, 5, 2, 15},   {4, 0xFFFE, 2, 0}, {53, 0, 4, 0},  {53, 0xE0000001u, 4, 15}, {72, 0, 2, 15}, {11, 1023, 2, 15},
    };
    // Parameter 53 accepts 0 but refuses 0xE0000001, as IAX parameter 16 does.
    for (const Case& c : cases) EXPECT_EQ(Set(sip, c.id, c.value, c.width), c.expected) << c.id << "=" << c.value;
    EXPECT_EQ(SetText(sip, 64, "auto", 33), 15);
    EXPECT_EQ(SetText(sip, 64, "", 33), 0);
    EXPECT_EQ(SetText(sip, 64, "Phone 1.0", 33), 0);
    EXPECT_EQ(SetText(sip, 64, "x\x7f", 33), 14);
    // The host text is stored in lower case, and a space in it is refused.
    EXPECT_EQ(SetText(sip, 51, "Sip.Example-1.ORG", 65), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(SipRec().p51), "sip.example-1.org");
    EXPECT_EQ(SetText(sip, 51, "a b", 65), 14);
    EXPECT_EQ(SetText(sip, 66, "C:\\", 129), 15);
}

// With the SIP gateway removed, each helper answers its own code instead of touching ports, and
// the check answers 0.
TEST_F(Gateways, LocPortsWithoutGateway) {
    ASSERT_EQ(ResRemove(kCtiSipType, 1), 0);
    uint16_t port = 0, first = 0, last = 0;
    EXPECT_EQ(CtiSipGetLocPort(&port), 51);
    EXPECT_EQ(CtiSipGetLocPortRange(&first, &last), 386);
    EXPECT_EQ(CtiSipFindFreeLocPort(&port, true), 385);
    EXPECT_EQ(CtiSipApplyLocPortRange(sip, 5060, 10, 5060), 51);
    EXPECT_EQ(CtiSipCheckLocPortChange(sip, 5060, 10, 5060, nullptr), 0);
}

TEST_F(Gateways, FreePortsSkipLocportAndUsersPorts) {
    uint16_t port = 0, first = 0, last = 0;
    EXPECT_EQ(CtiSipGetLocPortRange(&first, &last), 0);
    EXPECT_EQ(first, 5060);
    EXPECT_EQ(last, 5160);
    // 5060 is LOCPORT itself, so the first free port is 5061. After pa takes 5061, it is 5062.
    EXPECT_EQ(CtiSipFindFreeLocPort(&port, true), 0);
    EXPECT_EQ(port, 5061);
    User("pa", kPhone, 2, 5061);
    EXPECT_EQ(CtiSipFindFreeLocPort(&port, true), 0);
    EXPECT_EQ(port, 5062);
    EXPECT_TRUE(CtiSipLocPortInUse(5061, 9999));
    EXPECT_TRUE(CtiSipLocPortInUse(5060, 9999));
    EXPECT_FALSE(CtiSipLocPortInUse(5062, 9999));
    // A user turned SERVER gets a port of its own from the range.
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("srv", &row), 0);
    uint8_t server = kServer;
    uint32_t length = 1;
    // Writing field 70 through TabSetParam, not directly, makes the table assign a port: kind 2
    // and 5062, the next port after LOCPORT and pa.
    ASSERT_EQ(TabSetParam(kUserTable, row, 70, &server, &length), 0);
    EXPECT_EQ(Row("srv").sipLocport[0], 2);
    EXPECT_EQ(PortOf("srv"), 5062);
    // A full range answers 384.
    EXPECT_EQ(CtiSipApplyLocPortRange(sip, 5060, 2, 5060), 0);
    EXPECT_EQ(CtiSipFindFreeLocPort(&port, true), 384);
}

TEST_F(Gateways, RangeChecksAndApply) {
    // Both phones share 5070, which lies inside the default range 5060..5160.
    User("s1", kServer, 2, 5061);
    User("s2", kServer, 2, 5062);
    User("p1", kPhone, 2, 5070);
    User("p2", kPhone, 2, 5070);
    uint16_t id = 0;
    // An end above 65535, an overlap with the RTP range 6000..6070 (touching
    // included), LOCPORT outside.
    EXPECT_EQ(CtiSipCheckLocPortChange(sip, 65500, 100, 65500, &id), 18);
    EXPECT_EQ(Set(sip, 71, 65500, 2), 18);
    EXPECT_EQ(CtiSipCheckLocPortChange(sip, 5900, 100, 5900, &id), 389);
    EXPECT_EQ(CtiSipCheckLocPortChange(sip, 5060, 100, 5200, &id), 388);
    EXPECT_EQ(CtiSipCheckLocPortChange(sip, 5060, 200, 5060, &id), 0);
    // LOCPORT onto a SERVER user's port: 387 and the user's id, also in the
    // value of the refused set.
    EXPECT_EQ(CtiSipCheckLocPortChange(sip, 5060, 100, 5062, &id), 387);
    EXPECT_EQ(id, Row("s2").id);
    uint32_t value = 5062, length = 2;
    // The refused set writes s2's id into the low half of value, and parameter 11 stays 5060.
    EXPECT_EQ(PortSetParam(sip, 11, &value, &length), 387);
    EXPECT_EQ(value & 0xFFFF, Row("s2").id);
    EXPECT_EQ(Get(sip, 11), 5060u);
    // Narrowing below the SERVER users: 392 from the check and the apply,
    // after which the apply runs again.
    EXPECT_EQ(Set(sip, 72, 1, 2), 392);
    EXPECT_EQ(CtiSipApplyLocPortRange(sip, 5060, 1, 5060), 392);
    EXPECT_EQ(Get(sip, 72), 100u);
    // Widening moves nobody; a range that leaves users' ports outside
    // answers 393, and the apply step moves them.
    EXPECT_EQ(Set(sip, 72, 200, 2), 0);
    EXPECT_EQ(Get(sip, 72), 200u);
    // 5061..5066 leaves both phones at 5070 outside. The check answers 393, yet the apply goes
    // ahead and also moves LOCPORT (11) to 5061.
    EXPECT_EQ(CtiSipCheckLocPortChange(sip, 5061, 5, 5061, &id), 393);
    EXPECT_EQ(CtiSipApplyLocPortRange(sip, 5061, 5, 5061), 0);
    EXPECT_EQ(Get(sip, 71), 5061u);
    EXPECT_EQ(Get(sip, 72), 5u);
    EXPECT_EQ(Get(sip, 11), 5061u);
    // s1 held LOCPORT and moved; s2 stays; p1 and p2 take the next ports.
    EXPECT_EQ(PortOf("s2"), 5062);
    EXPECT_EQ(PortOf("s1"), 5063);
    // The phones may take 5064 and 5065 in either order, so they are compared as a set.
    EXPECT_EQ(std::set<uint16_t>({PortOf("p1"), PortOf("p2")}), (std::set<uint16_t>{5064, 5065}));
    EXPECT_TRUE(PortIsModified(sip));
}

TEST_F(Gateways, OlderFileGetsRangeAfterLoad) {
    User("keep", kPhone, 2, 5065);
    User("far", kPhone, 2, 7000);
    User("srv", kServer, 0, 0);
    CPortRecordCTISIP& r = SipRec();
    // Zeroing these fields before saving gives a file without a local range. The load must then
    // set 5060, 5060 and 100, and place users again.
    r.p11 = 0;
    r.p71 = 0;
    r.p72 = 0;
    cTempFile file;
    ASSERT_EQ(CfgSave(file.path, kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(file.path), CFG_SUCCESS);
    // The store was rebuilt, so the port index is looked up again.
    ASSERT_TRUE(PortFindByType(kCtiSipPortType, &sip));
    EXPECT_EQ(Get(sip, 11), 5060u);
    EXPECT_EQ(Get(sip, 71), 5060u);
    EXPECT_EQ(Get(sip, 72), 100u);
    EXPECT_EQ(PortOf("keep"), 5065);
    // keep at 5065 lies inside the new range and stays. far at 7000 lies outside and takes 5061.
    // srv, kind 0, takes 5062 and turns kind 2.
    EXPECT_EQ(PortOf("far"), 5061);
    EXPECT_EQ(PortOf("srv"), 5062);
    EXPECT_EQ(Row("srv").sipLocport[0], 2);
}

TEST_F(Gateways, AfterLoadRangeGrowsForManyUsers) {
    char name[8];
    // "s%03d" gives four characters plus the terminator, which fits name[8].
    for (int i = 0; i < 101; ++i) {
        std::snprintf(name, sizeof name, "s%03d", i);
        User(name, kServer, 0, 0);
    }
    CPortRecordCTISIP& r = SipRec();
    r.p11 = 6000;
    // Moving the RTP base to 20000 keeps it clear of ports starting at 6000.
    r.p12 = 20000;
    r.p71 = 0;
    r.p72 = 0;
    CtiSipAssignLocPorts();
    EXPECT_EQ(+r.p71, 6000);
    // LOCPORT 6000 and 101 users need 102 ports, so the width grows from 0 to 102 and the users
    // hold 6001..6101.
    EXPECT_EQ(+r.p72, 102);
    std::set<uint16_t> ports;
    for (int i = 0; i < 101; ++i) {
        std::snprintf(name, sizeof name, "s%03d", i);
        ports.insert(PortOf(name));
    }
    EXPECT_EQ(ports.size(), 101u);
    EXPECT_EQ(*ports.begin(), 6001);
    EXPECT_EQ(*ports.rbegin(), 6101);
    EXPECT_EQ(CtiSipMaxRows(), TabCapacity(4159));
}

}  // namespace
