// DNS resource: the value checks of its block with the list references, the
// three sorted tables (conflicts, orders, suffix and prefix matches, loads)
// and the dynamic DNS client's block and provider lookups.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "confdb/ports/ip_port_records.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "confdb/tables/rows_ip.h"
#include "ip/services/ddns_providers.h"
#include "ip/services/dns/dns_tables.h"
#include "ip/services/ip_service.h"
#include "ip_store.h"
#include "lists/list_service.h"

namespace {

using namespace iptest;

// Resource types of the DNS block and of the dynamic DNS client block, used with ResFindSlot,
// ResAdd and Port.
constexpr uint16_t kDnsRes = 646, kDDnsRes = 661;

// Builds a server entry in a zeroed record. strncpy stops one byte short of the field, so the name
// always keeps a NUL at its end; the TTL defaults to 3600.
cDnsServerEntry Srv(uint16_t id, uint8_t kind, const char* name, uint32_t addr, uint32_t ttl = 3600) {
    cDnsServerEntry e{};
    e.id = id;
    e.kind = kind;
    std::strncpy(e.name, name, sizeof e.name - 1);
    e.address = addr;
    e.ttl = ttl;
    return e;
}

// Builds a suffix entry the same way, so its suffix field likewise keeps a final NUL.
cDnsSuffixEntry Suf(uint16_t id, const char* name) {
    cDnsSuffixEntry e{};
    e.id = id;
    std::strncpy(e.suffix, name, sizeof e.suffix - 1);
    return e;
}

cDnsReverseEntry Rev(uint16_t id, uint32_t net, uint32_t mask) {
    cDnsReverseEntry e{};
    e.id = id;
    e.net = net;
    e.mask = mask;
    return e;
}

// DNS tests run on instance 1 of the DNS resource, which SetUp adds when ResFindSlot does not find
// it, so Port(kDnsRes) has a block to point at.
class Dns : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        // The if-initializer keeps slot local. ResAdd runs only when the instance is missing, and
        // if it fails the ASSERT in SetUp keeps the test body from running.
        if (uint32_t slot = 0; !ResFindSlot(kDnsRes, 1, &slot)) {
            ASSERT_EQ(ResAdd(kDnsRes, 1, 0), CFG_SUCCESS);
        }
    }
    static int AddSrv(const cDnsServerEntry& e) { return DnsSrvAdd(&e); }
    static int AddSuf(const cDnsSuffixEntry& e) { return DnsSufAdd(&e); }
    static int AddRev(const cDnsReverseEntry& e) { return DnsRevAdd(&e); }
    // Walks an order accessor from position 0 and stops at the first null, so the vector holds the
    // entries in that order and nothing past the last one.
    static std::vector<std::string> SrvNames(const cDnsServerEntry* (*at)(uint32_t)) {
        std::vector<std::string> names;
        for (uint32_t pos = 0; const cDnsServerEntry* e = at(pos); ++pos) names.emplace_back(e->name);
        return names;
    }
    static uint16_t Port(uint16_t type) {
        uint16_t port = kPortNone;
        EXPECT_EQ(ResGetPortIndex(type, 1, &port), CFG_SUCCESS);
        return port;
    }
    // One-byte write to a parameter of instance 1 of the given resource type.
    static int SetU8(uint16_t type, uint16_t id, uint8_t value) {
        uint32_t length = 1;
        return PortSetParam(Port(type), id, &value, &length);
    }
    static uint16_t RefCount(uint32_t list) {
        uint16_t count = 0xFFFF;
        uint32_t length = sizeof count;
        EXPECT_EQ(ListGetField(list, 3, &count, &length), 0);
        return count;
    }
};

// Names compare without regard to case, and name and address uniqueness hold within a kind. A
// kDnsDirect and a kDnsReverse entry may share a name or an address, and two kDnsDirect entries
// may share an address, but a kDnsBoth entry clashes with either kind. Five adds pass, ids 1, 2,
// 3, 5 and 6, giving counts of 5 in all: 4 direct, 1 reverse and none of both.
TEST_F(Dns, ServerTableRefusesDuplicatesByKind) {
    EXPECT_EQ(AddSrv(Srv(1, kDnsDirect, "example", Addr(10, 0, 0, 1))), CFG_SUCCESS);
    EXPECT_EQ(AddSrv(Srv(2, kDnsDirect, "EXAMPLE", Addr(10, 0, 0, 2))), kDnsSrvNameTaken);
    EXPECT_EQ(AddSrv(Srv(2, kDnsReverse, "example", Addr(10, 0, 0, 1))), CFG_SUCCESS);
    EXPECT_EQ(AddSrv(Srv(3, kDnsReverse, "other", Addr(10, 0, 0, 1))), kDnsSrvAddrTaken);
    EXPECT_EQ(AddSrv(Srv(3, kDnsDirect, "other", Addr(10, 0, 0, 1))), CFG_SUCCESS);  // two D share an address
    EXPECT_EQ(AddSrv(Srv(4, kDnsBoth, "other", Addr(10, 9, 9, 9))), kDnsSrvNameTaken);
    EXPECT_EQ(AddSrv(Srv(4, kDnsBoth, "fresh", Addr(10, 0, 0, 1))), kDnsSrvAddrTaken);
    EXPECT_EQ(AddSrv(Srv(1, kDnsDirect, "dup-id", Addr(10, 0, 0, 3))), kDnsSrvIdTaken);
    // Id 0 is not a valid index, an underscore makes a name invalid, and 604800 is the highest TTL
    // accepted.
    EXPECT_EQ(AddSrv(Srv(0, kDnsDirect, "zero", Addr(10, 0, 0, 3))), CFG_INVALID_INDEX);
    EXPECT_EQ(AddSrv(Srv(5, kDnsDirect, "bad_name", Addr(10, 0, 0, 3))), CFG_INVALID_VALUE);
    EXPECT_EQ(AddSrv(Srv(5, kDnsDirect, "ttl", Addr(10, 0, 0, 3), 604801)), CFG_OUT_OF_RANGE);
    EXPECT_EQ(AddSrv(Srv(5, kDnsDirect, "ttl", Addr(10, 0, 0, 3), 604800)), CFG_SUCCESS);
    EXPECT_EQ(AddSrv(Srv(6, kDnsDirect, "mcast", Addr(224, 0, 0, 1))), CFG_OUT_OF_RANGE);
    EXPECT_EQ(AddSrv(Srv(6, kDnsDirect, "", Addr(10, 0, 0, 6))), CFG_SUCCESS);  // an empty name is taken
    uint32_t total = 0, d = 0, r = 0, dr = 0;
    EXPECT_EQ(DnsSrvCounts(&total, &d, &r, &dr), CFG_SUCCESS);
    EXPECT_EQ(total, 5u);
    EXPECT_EQ(d, 4u);
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(dr, 0u);
}

// Every order lists kDnsDirect entries first, then kDnsReverse, then kDnsBoth, and sorts within
// each kind. Names come back in lower case, as Z.com does. By name the direct entries run a.b.com,
// com, z.com; by domain com, z.com, a.b.com; by address .2, .5, .7.
TEST_F(Dns, ServerOrdersKeepKindsApartAndSurviveDeletes) {
    ASSERT_EQ(AddSrv(Srv(1, kDnsBoth, "b.org", Addr(10, 0, 0, 9))), CFG_SUCCESS);
    ASSERT_EQ(AddSrv(Srv(2, kDnsDirect, "Z.com", Addr(10, 0, 0, 5))), CFG_SUCCESS);
    ASSERT_EQ(AddSrv(Srv(3, kDnsReverse, "x", Addr(10, 0, 0, 1))), CFG_SUCCESS);
    ASSERT_EQ(AddSrv(Srv(4, kDnsDirect, "a.b.com", Addr(10, 0, 0, 2))), CFG_SUCCESS);
    ASSERT_EQ(AddSrv(Srv(5, kDnsDirect, "com", Addr(10, 0, 0, 7))), CFG_SUCCESS);
    EXPECT_EQ(SrvNames(DnsSrvAtNameOrder), (std::vector<std::string>{"a.b.com", "com", "z.com", "x", "b.org"}));
    EXPECT_EQ(SrvNames(DnsSrvAtDomainOrder), (std::vector<std::string>{"com", "z.com", "a.b.com", "x", "b.org"}));
    EXPECT_EQ(SrvNames(DnsSrvAtAddrOrder), (std::vector<std::string>{"a.b.com", "z.com", "com", "x", "b.org"}));
    uint32_t addr = 0, pos = 0;
    // A found entry reports its position in name order: b.org is the last of five, so position 4.
    EXPECT_EQ(DnsSrvFindName("B.ORG", &addr, nullptr, &pos), 1);
    EXPECT_EQ(addr, Addr(10, 0, 0, 9));
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(DnsSrvFindName("x", nullptr, nullptr, nullptr), 0);  // R entries have no direct name
    uint32_t id = 0;
    char name[129] = {};
    EXPECT_EQ(DnsSrvFindAddr(Addr(10, 0, 0, 9), name, nullptr, &id), 1);
    EXPECT_STREQ(name, "b.org");
    // A second delete of the same id returns kDnsSrvAbsent.
    EXPECT_EQ(DnsSrvDeleteId(4), CFG_SUCCESS);
    EXPECT_EQ(DnsSrvDeleteId(4), kDnsSrvAbsent);
    EXPECT_EQ(SrvNames(DnsSrvAtNameOrder), (std::vector<std::string>{"com", "z.com", "x", "b.org"}));
    // Row 3 remains and row 4 is gone, so the four entries left fill the rows from 0.
    EXPECT_EQ(TabRowCount(kDnsSrvTable), 4u);
    EXPECT_TRUE(TabRowExists(kDnsSrvTable, 3));
    EXPECT_FALSE(TabRowExists(kDnsSrvTable, 4));
    uint32_t free = 0;
    // The freed id 4 is the smallest not in use among 1, 2, 3 and 5, and it is the one returned.
    EXPECT_EQ(DnsSrvFreeId(&free), CFG_SUCCESS);
    EXPECT_EQ(free, 4u);
}

// In these cases, domain order keeps names with the same last label together and, among the com
// names, puts the one with fewer labels first. Suffix order instead puts entries with more labels
// first, so b.a.com precedes a.com and x.org precedes com. Case does not count in either.
TEST(DnsCompare, DomainAndSuffixOrders) {
    const char* domain[] = {"com", "z.com", "a.b.com", "b.org"};
    const char* suffix[] = {"b.a.com", "a.com", "x.org", "com"};
    for (int i = 0; i + 1 < 4; ++i) {
        EXPECT_LT(DnsCompareDomain(domain[i], domain[i + 1]), 0) << domain[i];
        EXPECT_GT(DnsCompareDomain(domain[i + 1], domain[i]), 0) << domain[i];
        EXPECT_LT(DnsCompareSuffix(suffix[i], suffix[i + 1]), 0) << suffix[i];
    }
    EXPECT_EQ(DnsCompareDomain("A.Com", "a.cOM"), 0);
}

// An entry matches where its first occurrence in the name begins the name
// or a label, wherever that occurrence lies; entries with more labels first.
TEST_F(Dns, DomainMatchTakesTheFirstOccurrenceAtALabelStart) {
    // A.com may be added while com exists. a.COM then collides without regard to case, and a name
    // starting with a dot is invalid.
    ASSERT_EQ(AddSuf(Suf(1, "com")), CFG_SUCCESS);
    ASSERT_EQ(AddSuf(Suf(2, "A.com")), CFG_SUCCESS);
    EXPECT_EQ(AddSuf(Suf(3, "a.COM")), kDnsSufNameTaken);
    EXPECT_EQ(AddSuf(Suf(3, ".lead")), CFG_INVALID_VALUE);
    // In xa.com the first a.com starts inside the label xa, so only com at a label start matches,
    // giving id 1. In a.bcom.com the first com lies inside bcom, so nothing matches even though a
    // later com starts a label. b.comx matches com because a match need not end the name.
    struct Case {
        const char* name;
        int found;
        uint32_t id;
    } cases[] = {
        {"host.a.com", 1, 2}, {"a.com", 1, 2},     {"HOST.A.COM", 1, 2}, {"xa.com", 1, 1},
        {"a.com.org", 1, 2},  {"com.org", 1, 1},   {"b.comx", 1, 1},     {"comx", 1, 1},
        // Only the first occurrence counts: a later one at a label start does not.
        {"xa.com.a.com", 1, 1}, {"a.bcom.com", 0, 0}, {"xcom", 0, 0},     {"co", 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t id = 0;
        EXPECT_EQ(DnsSufMatch(c.name, nullptr, nullptr, &id), c.found) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }
    // pos starts at 9, so the 0 shows the call wrote it; the search ignores case.
    uint32_t pos = 9;
    EXPECT_EQ(DnsSufFindName("A.COM", &pos), CFG_SUCCESS);
    EXPECT_EQ(pos, 0u);
}

// Entries may differ only in mask, so 10/8, 0/0 and 10.1/16 coexist. An address with bits outside
// its mask returns CFG_CONFLICTING_VALUE, a /7 mask is out of range, and the same network and mask
// a second time returns kDnsRevNetTaken.
TEST_F(Dns, ReverseTableLongestPrefixFirst) {
    ASSERT_EQ(AddRev(Rev(1, Addr(10, 0, 0, 0), 0xFF000000)), CFG_SUCCESS);
    ASSERT_EQ(AddRev(Rev(2, 0, 0)), CFG_SUCCESS);
    ASSERT_EQ(AddRev(Rev(3, Addr(10, 1, 0, 0), 0xFFFF0000)), CFG_SUCCESS);
    EXPECT_EQ(AddRev(Rev(4, Addr(10, 1, 0, 1), 0xFFFF0000)), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(AddRev(Rev(4, Addr(10, 0, 0, 0), 0xFE000000)), CFG_OUT_OF_RANGE);
    EXPECT_EQ(AddRev(Rev(4, Addr(10, 0, 0, 0), 0xFF000000)), kDnsRevNetTaken);
    // The order is longest prefix first, so the /16 sits at 0 and the /0 catch-all last, at 2.
    EXPECT_EQ(DnsRevAtOrder(0)->id, 3);
    EXPECT_EQ(DnsRevAtOrder(2)->id, 2);
    uint32_t id = 0;
    EXPECT_EQ(DnsRevMatch(Addr(10, 1, 2, 3), nullptr, nullptr, &id), 1);
    EXPECT_EQ(id, 3u);
    EXPECT_EQ(DnsRevMatch(Addr(192, 168, 1, 1), nullptr, nullptr, &id), 1);
    EXPECT_EQ(id, 2u);
    uint32_t pos = 0;
    ASSERT_EQ(DnsRevFindNet(Addr(10, 0, 0, 0), 0xFF000000, &pos), CFG_SUCCESS);
    // Deleting at the position DnsRevFindNet gave removes only that network; 10.1/16 is still
    // found.
    EXPECT_EQ(DnsRevDeleteAt(pos), CFG_SUCCESS);
    EXPECT_EQ(DnsRevFindNet(Addr(10, 1, 0, 0), 0xFFFF0000, nullptr), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(kDnsRevTable), 2u);
}

// Column sets check values too. A TTL above 604800 is out of range, the server address column
// cannot be set at all, and a suffix's primary server refuses a multicast address.
TEST_F(Dns, TableFieldsAreCheckedInPlace) {
    ASSERT_EQ(AddSrv(Srv(1, kDnsDirect, "h", Addr(10, 0, 0, 1))), CFG_SUCCESS);
    uint32_t v = 604801, length = 4;
    EXPECT_EQ(TabSetParam(kDnsSrvTable, 0, kDnsSrvTtl, &v, &length), CFG_OUT_OF_RANGE);
    v = 7;
    EXPECT_EQ(TabSetParam(kDnsSrvTable, 0, kDnsSrvAddr, &v, &length), CFG_INVALID_PARAM_ID);
    ASSERT_EQ(AddSuf(Suf(1, "a.com")), CFG_SUCCESS);
    v = Addr(224, 0, 0, 1);
    EXPECT_EQ(TabSetParam(kDnsSufTable, 0, kDnsSufPri, &v, &length), CFG_OUT_OF_RANGE);
    v = Addr(10, 0, 0, 1);
    EXPECT_EQ(TabSetParam(kDnsSufTable, 0, kDnsSufPri, &v, &length), CFG_SUCCESS);
}

// LoadAllRows takes a full image of kDnsSrvRows records and refuses one byte less with
// CFG_INVALID_LENGTH. The three filled records, at rows 3, 10 and 20, come out as the only rows,
// in name order with direct entries first and names in lower case.
TEST_F(Dns, LoadSortsUsedRowsFirstAndKeepsASingleName) {
    std::vector<cDnsServerEntry> image(kDnsSrvRows);
    image[3] = Srv(7, kDnsReverse, "Rev", Addr(10, 0, 0, 7));
    image[10] = Srv(2, kDnsDirect, "Beta", Addr(10, 0, 0, 2));
    image[20] = Srv(5, kDnsDirect, "alpha", Addr(10, 0, 0, 5));
    CTabConfBlock* table = TabGet(kDnsSrvTable);
    ASSERT_NE(table, nullptr);
    const uint32_t bytes = static_cast<uint32_t>(image.size() * sizeof image[0]);
    EXPECT_EQ(table->LoadAllRows(sizeof image[0], reinterpret_cast<const uint8_t*>(image.data()), bytes - 1),
              CFG_INVALID_LENGTH);
    ASSERT_EQ(table->LoadAllRows(sizeof image[0], reinterpret_cast<const uint8_t*>(image.data()), bytes), CFG_SUCCESS);
    EXPECT_EQ(SrvNames(DnsSrvAtNameOrder), (std::vector<std::string>{"alpha", "beta", "rev"}));
    EXPECT_EQ(TabRowCount(kDnsSrvTable), 3u);
    // Name search ignores case after a load as well.
    EXPECT_EQ(DnsSrvFindName("BETA", nullptr, nullptr, nullptr), 1);

    // Suffix loads keep the name's case, so Only.Com stays as written, unlike server names. One
    // chunk covers the whole table, and next comes back as 0.
    std::vector<cDnsSuffixEntry> single(kDnsSufRows);
    single[5] = Suf(9, "Only.Com");
    uint32_t next = 0, length = static_cast<uint32_t>(single.size() * sizeof single[0]);
    CTabConfBlock* suffixes = TabGet(kDnsSufTable);
    ASSERT_EQ(suffixes->LoadChunk(&next, sizeof single[0], reinterpret_cast<const uint8_t*>(single.data()), &length),
              CFG_SUCCESS);
    EXPECT_EQ(next, 0u);
    ASSERT_NE(DnsSufAtNameOrder(0), nullptr);
    EXPECT_STREQ(DnsSufAtNameOrder(0)->suffix, "Only.Com");
    EXPECT_EQ(DnsSufAtNameOrder(1), nullptr);
}

// Rows loaded from a file whose names fill their fields without a NUL: the
// orders, searches, adds and matches read no byte past the field.
TEST_F(Dns, LoadedNamesWithoutTerminatorStayInTheirFields) {
    // Each field is filled with its letter and a dot every fourth byte, making the name a run of
    // three-letter labels with no NUL anywhere.
    auto fill = [](char* field, size_t size, char label) {
        for (size_t i = 0; i < size; ++i) field[i] = (i % 4 == 3) ? '.' : label;
    };
    std::vector<cDnsServerEntry> servers(kDnsSrvRows);
    // Non-zero bytes cover all three records, padding included, so no stray zero can end a name by
    // chance.
    std::memset(servers.data(), 0x41, 3 * sizeof servers[0]);
    for (uint16_t i = 0; i < 3; ++i) {
        servers[i].id = static_cast<uint16_t>(i + 1);
        servers[i].kind = kDnsBoth;
        // Not a zero byte after the name either.
        servers[i].address = Addr(10, 1, 1, static_cast<uint8_t>(i + 1));
        servers[i].ttl = 0x01020304;
        fill(servers[i].name, sizeof servers[i].name, static_cast<char>('a' + i));
    }
    CTabConfBlock* table = TabGet(kDnsSrvTable);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->LoadAllRows(sizeof servers[0], reinterpret_cast<const uint8_t*>(servers.data()),
                                 static_cast<uint32_t>(servers.size() * sizeof servers[0])),
              CFG_SUCCESS);
    ASSERT_NE(DnsSrvAtDomainOrder(2), nullptr);
    // The first entry in domain order fills its whole field: strnlen reaches the field size.
    EXPECT_EQ(strnlen(DnsSrvAtDomainOrder(0)->name, sizeof servers[0].name), sizeof servers[0].name);
    EXPECT_EQ(DnsSrvAtDomainOrder(0)->name[0], 'a');  // the rows sort by their last label
    EXPECT_EQ(AddSrv(Srv(9, kDnsDirect, "new.host", Addr(10, 0, 0, 9))), CFG_SUCCESS);
    EXPECT_EQ(DnsSrvFindName("new.host", nullptr, nullptr, nullptr), 1);
    // The buffer is one byte larger than the field and filled with x, so DnsSrvFindAddr must put
    // its NUL within the field size: the last field byte reads 0, cutting the copy one character
    // short.
    char name[sizeof servers[0].name + 1];
    std::memset(name, 'x', sizeof name);
    ASSERT_EQ(DnsSrvFindAddr(Addr(10, 1, 1, 2), name, nullptr, nullptr), 1);
    EXPECT_EQ(name[sizeof servers[0].name - 1], '\0');

    std::vector<cDnsSuffixEntry> suffixes(kDnsSufRows);
    for (uint16_t i = 0; i < 2; ++i) {
        suffixes[i].id = static_cast<uint16_t>(i + 1);
        suffixes[i].primary = suffixes[i].secondary = Addr(10, 1, 1, 1);
        fill(suffixes[i].suffix, sizeof suffixes[i].suffix, static_cast<char>('c' + i));
    }
    CTabConfBlock* domains = TabGet(kDnsSufTable);
    ASSERT_NE(domains, nullptr);
    ASSERT_EQ(domains->LoadAllRows(sizeof suffixes[0], reinterpret_cast<const uint8_t*>(suffixes.data()),
                                   static_cast<uint32_t>(suffixes.size() * sizeof suffixes[0])),
              CFG_SUCCESS);
    ASSERT_NE(DnsSufAtDomainOrder(1), nullptr);
    EXPECT_EQ(AddSuf(Suf(5, "example.org")), CFG_SUCCESS);
    const std::string full(suffixes[1].suffix, sizeof suffixes[1].suffix);
    uint32_t id = 0;
    EXPECT_EQ(DnsSufMatch(("www." + full).c_str(), nullptr, nullptr, &id), 1);
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(DnsSufMatch("www.example.org", nullptr, nullptr, &id), 1);
    EXPECT_EQ(id, 5u);
}

// After the block defaults come the value limits. Parameter 10 refuses 0 and 16 but takes 15,
// parameter 23 refuses 0 and 1000 but takes 5, parameter 14 refuses 54, and parameter 8 takes a
// loopback address but not a multicast one.
TEST_F(Dns, BlockChecksAndListReferences) {
    CPortRecordDNS record{};
    ASSERT_EQ(PortGetRecord(Port(kDnsRes), &record, sizeof record), CFG_SUCCESS);
    EXPECT_EQ(record.p10, 5);
    EXPECT_EQ(record.p14, 53);
    EXPECT_EQ(record.p23, 0xFFFC);
    EXPECT_STREQ(reinterpret_cast<const char*>(record.p24), "C:\\APP\\DNS\\");
    struct Case {
        uint16_t id;
        uint32_t value, width;
        int result;
    } cases[] = {
        {10, 0, 1, CFG_OUT_OF_RANGE},     {10, 16, 1, CFG_OUT_OF_RANGE}, {10, 15, 1, CFG_SUCCESS},
        {15, 499, 2, CFG_OUT_OF_RANGE},   {15, 20001, 2, CFG_OUT_OF_RANGE}, {14, 54, 2, CFG_INVALID_VALUE},
        {23, 0, 2, CFG_OUT_OF_RANGE},     {23, 1000, 2, CFG_OUT_OF_RANGE}, {23, 5, 2, CFG_SUCCESS},
        {8, Addr(127, 0, 0, 1), 4, CFG_SUCCESS}, {8, Addr(224, 0, 0, 1), 4, CFG_OUT_OF_RANGE},
        {12, 0xFFFFFFFF, 4, CFG_SUCCESS}, {18, 255, 1, CFG_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        uint32_t length = c.width;
        uint32_t value = c.value;
        EXPECT_EQ(PortSetParam(Port(kDnsRes), c.id, &value, &length), c.result) << c.id << " " << c.value;
    }
    // Parameter 18 takes the clients list but refuses the numbers list with CFG_INVALID_LIST_TYPE.
    // Setting the same list again adds no second reference, and 0 releases the one held.
    ASSERT_EQ(ListCreate(8, "clients", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(3, "numbers", nullptr, kListKindUser), 0);
    uint8_t clients = 0, numbers = 0;
    ASSERT_TRUE(ListExists("clients", &clients));
    ASSERT_TRUE(ListExists("numbers", &numbers));
    const uint16_t before = RefCount(clients);
    EXPECT_EQ(SetU8(kDnsRes, 18, numbers), CFG_INVALID_LIST_TYPE);
    EXPECT_EQ(SetU8(kDnsRes, 18, clients), CFG_SUCCESS);
    EXPECT_EQ(SetU8(kDnsRes, 18, clients), CFG_SUCCESS);  // the same list: no second reference
    EXPECT_EQ(RefCount(clients), before + 1);
    EXPECT_EQ(SetU8(kDnsRes, 18, 0), CFG_SUCCESS);
    EXPECT_EQ(RefCount(clients), before);
}

// Parts are comma-separated, and each of the first three must be an address or empty. A fourth
// part such as 999 is not checked. A semicolon leaves the first part no address, and 1.2.3 or an
// octet of 256 is refused.
TEST(DnsLogRequesters, FirstThreePartsMustBeAddresses) {
    struct Case {
        const char* text;
        int result;
    } cases[] = {
        {"", CFG_SUCCESS},
        {",,,", CFG_SUCCESS},
        {"10.0.0.1,10.0.0.2,10.0.0.3,999", CFG_SUCCESS},
        {"10.0.0.1;10.0.0.2", CFG_INVALID_VALUE},
        {"10.0.0.1,,1.2.3", CFG_INVALID_VALUE},
        {"10.0.0.256", CFG_INVALID_VALUE},
    };
    for (const Case& c : cases) EXPECT_EQ(DnsCheckLogRequesters(c.text, 128), c.result) << c.text;
}

// The client starts with provider row 1's service. Each provider's service, set in upper case, is
// still found and selects that provider's server, so service lookup ignores case.
TEST_F(Dns, DynamicDnsProvidersAndChecks) {
    if (uint32_t slot = 0; !ResFindSlot(kDDnsRes, 1, &slot)) {
        ASSERT_EQ(ResAdd(kDDnsRes, 1, 0), CFG_SUCCESS);
    }
    char text[65] = {};
    uint32_t size = sizeof text;
    ASSERT_EQ(DdnsGetService(text, &size), CFG_SUCCESS);
    EXPECT_STREQ(text, kDdnsProviders[1].service);
    for (uint32_t row = 0; row < std::size(kDdnsProviders); ++row) {
        char service[65] = {};
        std::strncpy(service, kDdnsProviders[row].service, 64);
        for (char& c : service) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        uint32_t length = sizeof service;
        ASSERT_EQ(PortSetParam(Port(kDDnsRes), 11, service, &length), CFG_SUCCESS) << row;
        size = sizeof text;
        ASSERT_EQ(DdnsGetCurrentServer(text, &size), CFG_SUCCESS);
        EXPECT_STREQ(text, kDdnsProviders[row].server);
    }
    // An unknown service and a server name with an underscore both return CFG_INVALID_VALUE.
    char unknown[65] = "no-such.example";
    uint32_t length = sizeof unknown;
    EXPECT_EQ(PortSetParam(Port(kDDnsRes), 11, unknown, &length), CFG_INVALID_VALUE);
    char server[65] = "bad_host";
    length = sizeof server;
    EXPECT_EQ(PortSetParam(Port(kDDnsRes), 12, server, &length), CFG_INVALID_VALUE);
    struct Case {
        uint16_t id;
        uint32_t value, width;
        int result;
    } cases[] = {
        {14, 61, 2, CFG_OUT_OF_RANGE}, {14, 0, 2, CFG_SUCCESS},          {17, 29, 2, CFG_OUT_OF_RANGE},
        {18, 59, 4, CFG_OUT_OF_RANGE}, {20, 16383, 4, CFG_OUT_OF_RANGE}, {19, 2, 1, CFG_OUT_OF_RANGE},
        {9, 0, 2, CFG_OUT_OF_RANGE},
    };
    // Each limit is probed once; for example, parameter 14 refuses 61 but takes 0, and parameter 9
    // refuses 0.
    for (const Case& c : cases) {
        uint32_t width = c.width, value = c.value;
        EXPECT_EQ(PortSetParam(Port(kDDnsRes), c.id, &value, &width), c.result) << c.id;
    }
}

}  // namespace
