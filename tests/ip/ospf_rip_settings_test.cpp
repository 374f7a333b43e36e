// The Ospf and Rip port blocks: defaults, value checks and text codecs.
#include <gtest/gtest.h>

#include <cstring>

#include "confdb/ports/port_secrets.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/ospf_settings.h"
#include "ip/routing/rip_settings.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Checks the Ospf and Rip port blocks of resource 1 and the Rip external route table 4123. The
// fixture adds each resource when it is absent and looks up its port index. The tests read raw
// fields through Value and write them through Set by field id, comparing the raw return codes.
// They also call the text parsers and formatters directly, and drive table 4123 through its add,
// find, delete and row-field calls. Each test gets a fresh SetUp on top of the store IpStore
// prepares.
constexpr uint16_t kOspf = 650;
constexpr uint16_t kRip = 645;

// Fixture that holds the two port indexes the tests address; every field access goes through
// PortGetParam or PortSetParam on one of them.
class RoutingSettings : public IpStore {
protected:
    // ResExists is checked before ResAdd so a resource already present in the base store is not
    // added a second time. A failed ASSERT here ends SetUp, and the test body then does not run.
    void SetUp() override {
        IpStore::SetUp();
        for (uint16_t type : {kOspf, kRip}) {
            if (!ResExists(type, 1)) {
                ASSERT_EQ(ResAdd(type, 1, 0), CFG_SUCCESS);
            }
        }
        ASSERT_EQ(ResGetPortIndex(kOspf, 1, &ospf), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(kRip, 1, &rip), CFG_SUCCESS);
    }
    // Reads one field into an 8-byte buffer and keeps at most its first four bytes. length goes in
    // as the buffer size and may be changed by the call. A failed read returns 0xDEADBEEF, a value
    // none of the default cases expects, so a failing read always shows as a mismatch.
    static uint32_t Value(uint16_t port, uint16_t id) {
        uint8_t bytes[8] = {};
        uint32_t length = sizeof bytes;
        if (PortGetParam(port, id, bytes, &length) != CFG_SUCCESS)
            return 0xDEADBEEF;
        uint32_t v = 0;
        std::memcpy(&v, bytes, length < 4 ? length : 4);
        return v;
    }
    // Copies all four bytes of value but hands PortSetParam only width, so the block takes that
    // many bytes. For example, 128 at id 6 is sent with width 1. The raw result is returned so
    // cases can compare numeric codes.
    static int Set(uint16_t port, uint16_t id, uint32_t value, uint32_t width) {
        uint8_t bytes[4] = {};
        std::memcpy(bytes, &value, sizeof bytes);
        return PortSetParam(port, id, bytes, &width);
    }
    // Port indexes filled by SetUp from ResGetPortIndex; they stay zero only if SetUp failed.
    uint16_t ospf = 0;
    uint16_t rip = 0;
};

// Reads each listed field of the freshly added resources; on a mismatch, the streamed message
// names the block and the field id.
TEST_F(RoutingSettings, NewResourcesHaveTheirDefaults) {
    struct Case {
        bool isRip;
        uint16_t id;
        uint32_t value;
    };
    constexpr Case kCases[] = {
        {false, 6, 3},   {false, 7, 1},    {false, 8, 1000}, {false, 9, 500}, {false, 10, 1}, {false, 11, 0},
        {false, 12, 0},  {false, 15, 1},   {false, 16, 0},   {false, 18, 0},  {false, 19, 1},
        {true, 6, 0},    {true, 7, 1},     {true, 8, 520},   {true, 9, 15},   {true, 10, 2},  {true, 11, 30},
        {true, 12, 180}, {true, 13, 120},  {true, 14, 0},    {true, 16, 500}, {true, 17, 1},
        {true, 18, 1},   {true, 19, 1},    {true, 20, 0},    {true, 21, 1},   {true, 22, 255}, {true, 24, 255},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Value(c.isRip ? rip : ospf, c.id), c.value) << (c.isRip ? "Rip " : "Ospf ") << c.id;
}

// Writes value with width bytes and expects the listed code, where 0 means accepted. The
// boundaries are traced pairwise: Ospf field 8 accepts 10000 but refuses 10001 and 0, Rip field 8
// accepts 520 but refuses 521, and Rip field 14 refuses 1 but takes 3.
TEST_F(RoutingSettings, BlocksRefuseValuesOutsideTheirRanges) {
    struct Case {
        bool isRip;
        uint16_t id;
        uint32_t value;
        uint32_t width;
        int result;
    };
    constexpr Case kCases[] = {
        {false, 6, 32, 1, 14},    {false, 6, 128, 1, 0},    {false, 8, 10000, 2, 0}, {false, 8, 10001, 2, 14},
        {false, 8, 0, 2, 14},     {false, 15, 0, 2, 14},    {false, 16, 0, 2, 0},    {false, 19, 2, 1, 14},
        {false, 2, 641, 2, 14},   {true, 8, 521, 2, 15},    {true, 8, 520, 2, 0},    {true, 14, 1, 1, 14},
        {true, 14, 3, 1, 0},      {true, 21, 0, 1, 0},      {true, 21, 255, 1, 15},  {true, 22, 255, 1, 0},
        {true, 22, 17, 1, 15},    {true, 15, 17, 1, 16},    {true, 9, 51, 1, 15},    {true, 11, 9, 2, 15},
        {true, 16, 499, 2, 15},   {true, 4, 0xFFFE, 2, 0},  {true, 4, 2000, 2, 15},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Set(c.isRip ? rip : ospf, c.id, c.value, c.width), c.result)
            << (c.isRip ? "Rip " : "Ospf ") << c.id << "=" << c.value;
}

// A 24-byte buffer is refused for its length, while a null buffer of 25 bytes gets past the length
// check and is refused as a pointer. The length is therefore checked first, and 25 bytes is
// enough.
TEST_F(RoutingSettings, OspfRouterIdTexts) {
    char text[32] = {};
    EXPECT_EQ(OspfRouterIdText(ospf, text, 24), CFG_INVALID_LENGTH);
    EXPECT_EQ(OspfRouterIdText(ospf, nullptr, 25), CFG_INVALID_POINTER);
    ASSERT_EQ(OspfRouterIdText(ospf, text, sizeof text), CFG_SUCCESS);
    // The default router id prints as AUTO with a zero-padded dotted address, the same three-digit
    // form the set id uses below.
    EXPECT_STREQ(text, "AUTO (192.168.001.001)");
    EXPECT_EQ(OspfSetRouterId(ospf, "10.1.2.3"), CFG_SUCCESS);
    ASSERT_EQ(OspfRouterIdText(ospf, text, sizeof text), CFG_SUCCESS);
    EXPECT_STREQ(text, "010.001.002.003");
    EXPECT_EQ(OspfSetRouterId(ospf, "1.2.3"), CFG_INVALID_VALUE);
    EXPECT_EQ(OspfSetRouterId(ospf, ""), CFG_INVALID_VALUE);
    EXPECT_EQ(OspfSetRouterId(ospf, "0.0.0.0"), CFG_SUCCESS);
    EXPECT_EQ(Value(ospf, 19), 0u);
    EXPECT_EQ(OspfSetRouterId(ospf, "auto"), CFG_SUCCESS);
    EXPECT_EQ(Value(ospf, 19), 1u);
}

// Every parse starts from v = 7, so a refusal that leaves 7 shows the output was not touched. The
// two blocks map "*" differently: 0 for Ospf and 255 for Rip. An empty text gives 16 rather than
// the 14 that other bad texts give, and Rip refuses "0016" although it accepts 16.
TEST_F(RoutingSettings, MetricCodecs) {
    struct OspfCase {
        const char* text;
        int result;
        uint16_t value;
    };
    constexpr OspfCase kOspfCases[] = {{"*", 0, 0},  {"1", 0, 1},    {"65535", 0, 65535}, {"0", 14, 7},
                                       {"65536", 14, 7}, {"x", 14, 7}, {"", 16, 7}};
    for (const OspfCase& c : kOspfCases) {
        uint16_t v = 7;
        EXPECT_EQ(OspfParseMetric(c.text, &v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    struct RipCase {
        const char* text;
        int result;
        uint8_t value;
    };
    constexpr RipCase kRipCases[] = {{"*", 0, 255}, {"0", 0, 0},  {"16", 0, 16}, {"17", 14, 7},
                                     {"0016", 14, 7}, {"**", 14, 7}, {"", 16, 7}};
    for (const RipCase& c : kRipCases) {
        uint8_t v = 7;
        EXPECT_EQ(RipParseMetric(c.text, &v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // Eight bytes hold the widest text used here, "65535" plus its terminator. Each formatter's
    // return value is compared, and that return is a pointer to this buffer.
    char b[8];
    EXPECT_STREQ(OspfMetricText(0, b), "*");
    EXPECT_STREQ(OspfMetricText(65535, b), "65535");
    EXPECT_STREQ(RipMetricText(255, b), "*");
    EXPECT_STREQ(RipMetricText(16, b), "16");
}

// v starts at 9 so the successful parses visibly overwrite it. The Rip auth parser accepts "md5"
// but refuses "SIMPLE", and code 1 has no auth name.
TEST_F(RoutingSettings, RipKeywordCodecs) {
    uint8_t v = 9;
    EXPECT_EQ(RipAuthParse("md5", &v), 0);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(RipAuthParse("SIMPLE", &v), 14);
    EXPECT_STREQ(RipAuthName(1), "Unknown");
    EXPECT_EQ(RipSplitHorizonParse("pr", &v), 0);
    EXPECT_EQ(v, 2);
    EXPECT_STREQ(RipExternalProtName(3), "OSPF");
    EXPECT_EQ(RipExternalActionParse("accept", &v), 0);
    EXPECT_EQ(v, 1);
}

// The stored field is one length byte followed by the text's bytes complemented. That is why 17
// bytes are read back, and why field[1] is ~'a'. A 17-character text exceeds the 16 passed as the
// limit and is refused.
TEST_F(RoutingSettings, RipPasswordIsStoredComplemented) {
    ASSERT_EQ(PortSetSecretText(rip, 15, 16, "abcdefghijklmnop"), CFG_SUCCESS);
    uint8_t field[17] = {};
    uint32_t length = sizeof field;
    ASSERT_EQ(PortGetParam(rip, 15, field, &length), CFG_SUCCESS);
    EXPECT_EQ(field[0], 16);
    EXPECT_EQ(field[1], static_cast<uint8_t>(~'a'));
    EXPECT_EQ(PortSetSecretText(rip, 15, 16, "abcdefghijklmnopq"), CFG_INVALID_LENGTH);
}

// Reads the row at position in table 4123 and copies the leading sizeof(cIpAddrMask) bytes of its
// network field out as an address and mask pair.
cIpAddrMask RouteNetwork(uint32_t position) {
    cRipExternalRoute r{};
    TabGetRecord(4123, position, &r, sizeof r);
    cIpAddrMask n{};
    std::memcpy(&n, r.network, sizeof n);
    return n;
}

// Traced through the cases: the first 10/8 add succeeds and its repeat gives 99, and the same
// network with prot 0 gives 18. Prot 3 is a new row, while 11/8 with a second prot gives 18. A
// network with host bits set, a non-contiguous mask and 224/8 are all refused with 15. The final
// 0/0 add succeeds, which leaves five rows.
TEST_F(RoutingSettings, RipExternalRoutesStaySortedAndUnique) {
    ASSERT_TRUE(TabExists(4123));
    constexpr uint32_t k8 = 0xFF000000, k16 = 0xFFFF0000;
    struct Case {
        uint32_t address, mask;
        uint8_t prot;
        int result;
    };
    const Case kCases[] = {
        {Addr(10, 0, 0, 0), k8, 1, 0},     {Addr(10, 0, 0, 0), k8, 1, 99},   {Addr(10, 0, 0, 0), k8, 0, 18},
        {Addr(10, 0, 0, 0), k8, 3, 0},     {Addr(10, 1, 0, 0), k16, 2, 0},   {Addr(11, 0, 0, 0), k8, 0, 0},
        {Addr(11, 0, 0, 0), k8, 1, 18},    {Addr(10, 0, 0, 1), k8, 0, 15},   {Addr(10, 0, 0, 0), 0xF0000000, 0, 15},
        {Addr(224, 0, 0, 0), k8, 0, 15},   {0, 0, 0, 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(RipExternalAdd(c.address, c.mask, c.prot, 1, nullptr), c.result) << std::hex << c.address;
    ASSERT_EQ(TabRowCount(4123), 5u);
    // Rows come back as 10.1/16 first, then the two 10/8 rows, then 11/8, with 0/0 last,
    // regardless of the order the adds ran in.
    const uint32_t order[] = {Addr(10, 1, 0, 0), Addr(10, 0, 0, 0), Addr(10, 0, 0, 0), Addr(11, 0, 0, 0), 0};
    for (uint32_t p = 0; p < 5; ++p) EXPECT_EQ(RouteNetwork(p).address, order[p]) << p;
    uint32_t position = 9;
    // Position 2 places the prot 3 row after the prot 1 row for the same network. A lookup with no
    // matching prot returns 100 and accepts a null position.
    ASSERT_EQ(RipExternalFind(Addr(10, 0, 0, 0), k8, 3, &position), CFG_SUCCESS);
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(RipExternalFind(Addr(10, 0, 0, 0), k8, 2, nullptr), 100);

    // Metric checks; network and source are part of the key.
    uint8_t v = 0;
    uint32_t one = 1;
    // Row 0 is 10.1/16 here; its metric field 5 refuses 0 and accepts 16, each written as one
    // byte.
    EXPECT_EQ(TabSetParam(4123, 0, 5, &v, &one), CFG_OUT_OF_RANGE);
    v = 16;
    EXPECT_EQ(TabSetParam(4123, 0, 5, &v, &one), CFG_SUCCESS);
    EXPECT_EQ(TabSetParam(4123, 0, 4, &v, &one), CFG_INVALID_PARAM_ID);

    // Removing the first keeps the others in order, leaving no hole.
    ASSERT_EQ(RipExternalDelete(Addr(10, 1, 0, 0), k16, 2), CFG_SUCCESS);
    // After the delete, the 10/8 row has moved up to position 0.
    EXPECT_EQ(RouteNetwork(0).address, Addr(10, 0, 0, 0));
    EXPECT_EQ(TabRowCount(4123), 4u);
    // used=0 removes the row through the sorted delete.
    v = 0;
    // Writing 0 to field 1 of row 0 drops the count from 4 to 3. The remaining rows close up, so
    // position 3 is gone while 2 remains.
    ASSERT_EQ(TabSetParam(4123, 0, 1, &v, &one), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(4123), 3u);
    EXPECT_TRUE(TabRowExists(4123, 2));
    EXPECT_FALSE(TabRowExists(4123, 3));
}

}  // namespace
