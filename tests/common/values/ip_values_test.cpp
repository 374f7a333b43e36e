/*
 * Tests for IP address values: endpoints, source-address selectors, address-or-port fields,
 * address selectors, host names and ranges are parsed, formatted back and validated. Addresses
 * format as four zero-padded three-digit octets. The fixture resets the service double, whose
 * router fields feed the R-ID text, and defines lists 3 and 4 so quoted names resolve.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/ip_values.h"
#include "list_doubles.h"
#include "service_doubles.h"

namespace {

// Packs four octets with a as the most significant, so Ip(10, 0, 0, 1) is 0x0A000001.
constexpr uint32_t Ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

class IpValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetServices();
        ListDoubleReset(true);
        ListDoubleDefine(3, "Nets", 8);
        ListDoubleDefine(4, "Nums", 3);
    }
};

TEST_F(IpValuesTest, EndpointParseFormat) {
    struct Case {
        const char* text;
        int rc;
        uint8_t kind;
        const char* back;
    } const cases[] = {
        {"ip-5", 0, 0, "Ip-5"},
        {"Ip-0", 15, 0, nullptr},
        {"Ip-1000", 15, 0, nullptr},
        {"Ip-70000", 14, 0, nullptr},
        {"Ip-", 14, 0, nullptr},
        {"0.0.0.0", 15, 0, nullptr},
        {"224.0.0.1", 15, 0, nullptr},
        {"192.168.1.1", 0, 1, "192.168.001.001"},
        {"r-id", 0, 2, "R-ID"},
        {"OUT-IP", 0, 3, "OUT-IP"},
        {"*", 0, 4, "*"},
        {"sys", 0, 255, "SYS"},
        {"host", 14, 0, nullptr},
        {"", 14, 0, nullptr},
    };
    for (const Case& c : cases) {
        cIpEndpoint e;
        // The 0x77 fill shows that each accepted parse sets kind itself rather than relying on a
        // cleared record.
        std::memset(&e, 0x77, sizeof e);
        ASSERT_EQ(e.Parse(c.text), c.rc) << c.text;
        if (c.back == nullptr) continue;
        EXPECT_EQ(e.kind, c.kind) << c.text;
        char text[32];
        EXPECT_STREQ(e.Format(text, sizeof text, false), c.back);
    }
}

TEST_F(IpValuesTest, EndpointValidateAndRouterAddress) {
    cIpEndpoint e;
    // ValidateFor(1) accepts any and ValidateFor(0) accepts OUT-IP, each refusing the other with
    // 15. SYS passes only ValidateAllowAny, and R-ID requires address 0.
    e.InitAny();
    EXPECT_EQ(e.Validate(), 14);
    EXPECT_EQ(e.ValidateFor(1), 0);
    EXPECT_EQ(e.ValidateFor(0), 15);
    e.InitOutIp();
    EXPECT_EQ(e.ValidateFor(0), 0);
    EXPECT_EQ(e.ValidateFor(1), 15);
    e.InitSys();
    EXPECT_EQ(e.ValidateFor(0), 15);
    EXPECT_EQ(e.ValidateAllowAny(0), 0);
    e.InitRouterId();
    e.address = 1;
    EXPECT_EQ(e.Validate(), 14);

    // With true, Format appends the router address. It shows NotAvailable without a router, the
    // router id when set, the first IP address when the id is 0, and Unknown when the read fails.
    // A 6-byte buffer truncates to "R-ID ".
    e.InitRouterId();
    char text[32];
    EXPECT_STREQ(e.Format(text, sizeof text, true), "R-ID (NotAvailable)");
    EXPECT_STREQ(e.Format(text, sizeof text, false), "R-ID");
    Services().routerPresent = true;
    Services().routerId = Ip(10, 0, 0, 1);
    EXPECT_STREQ(e.Format(text, sizeof text, true), "R-ID (010.000.000.001)");
    Services().routerId = 0;
    Services().firstIpAddress = Ip(192, 168, 1, 1);
    EXPECT_STREQ(e.Format(text, sizeof text, true), "R-ID (192.168.001.001)");
    Services().routerReadOk = false;
    EXPECT_STREQ(e.Format(text, sizeof text, true), "R-ID (Unknown)");
    char small[6];
    EXPECT_STREQ(e.Format(small, sizeof small, true), "R-ID ");
}

TEST_F(IpValuesTest, SourceAddress) {
    // The all-zero address parses as R-ID, and the all-ones address as OUT-IP.
    struct Case {
        const char* text;
        int rc;
        const char* back;
    } const cases[] = {
        {"0.0.0.0", 0, "R-ID (NotAvailable)"},
        {"R-ID", 0, "R-ID (NotAvailable)"},
        {"255.255.255.255", 0, "OUT-IP"},
        {"SYS", 0, "SYS"},
        {"ip-12", 0, "Ip-12"},
        {"Ip-1000", 15, nullptr},
        {"Ip-x", 14, nullptr},
        {"10.1.2.3", 0, "010.001.002.003"},
        {"", 14, nullptr},
    };
    for (const Case& c : cases) {
        cSrcAddrSel s{};
        ASSERT_EQ(ValParseSrcAddrSel(c.text, &s), c.rc) << c.text;
        if (c.back == nullptr) continue;
        char text[23];
        EXPECT_EQ(FmtSrcAddrSel(s, text, sizeof text), 0);
        EXPECT_STREQ(text, c.back);
    }
    cSrcAddrSel s{};
    // kIpResNone formats as NONE. Kind 7 gives 14, and a null buffer or null text gives 17.
    s.SetIpResource(kIpResNone);
    char text[23];
    EXPECT_EQ(FmtSrcAddrSel(s, text, sizeof text), 0);
    EXPECT_STREQ(text, "NONE");
    s.kind = 7;
    EXPECT_EQ(FmtSrcAddrSel(s, text, sizeof text), 14);
    EXPECT_EQ(FmtSrcAddrSel(s, nullptr, 23), 17);
    EXPECT_EQ(ValParseSrcAddrSel(nullptr, &s), 17);
}

TEST_F(IpValuesTest, AddrOrIpPort) {
    cAddrOrIpPort a{};
    // With the second argument true, # gives an unset record and empty text gives 16. Format shows
    // # only when asked with true, otherwise the zero address. With false, # is refused while Ip-0
    // is accepted.
    EXPECT_EQ(a.Parse("", true), 16);
    ASSERT_EQ(a.Parse("#", true), 0);
    EXPECT_TRUE(a.IsUnset());
    EXPECT_EQ(+a.ipRes, kIpResNone);
    char text[20];
    EXPECT_STREQ(a.Format(text, sizeof text, true), "#");
    EXPECT_STREQ(a.Format(text, sizeof text, false), "000.000.000.000");
    EXPECT_EQ(a.Parse("#", false), 14);
    ASSERT_EQ(a.Parse("Ip-0", false), 0);
    EXPECT_STREQ(a.Format(text, sizeof text, false), "Ip-0");
    ASSERT_EQ(a.Parse("1.2.3.4", false), 0);
    EXPECT_EQ(+a.address, Ip(1, 2, 3, 4));
}

TEST_F(IpValuesTest, AddressSelector) {
    // Parse refuses a reversed range (15). none and # both format as #, list 4 validates to 23,
    // and a trailing colon, bad octet or five-part address gives 14.
    struct Case {
        const char* text;
        int rc;
        const char* back;
        int validate;
    } const cases[] = {
        {"10.0.0.1:10.0.0.5", 0, "010.000.000.001:010.000.000.005", 0},
        {"10.0.0.5:10.0.0.1", 15, nullptr, 0},
        {"10.0.0.1", 0, "010.000.000.001", 0},
        {"224.0.0.1", 15, nullptr, 0},
        {"*", 0, "*", 0},
        {"none", 0, "#", 0},
        {"#", 0, "#", 0},
        {"SYS", 0, "SYS", 0},
        {"'nets'", 0, "'Nets'", 0},
        {"'nums'", 0, "'Nums'", 23},
        {"'other'", 31, nullptr, 0},
        {"10.0.0.1:", 14, nullptr, 0},
        {"10.0.0.1:10.0.0.1000", 14, nullptr, 0},
        {"1.1.1.1.1:2.2.2.2", 14, nullptr, 0},
    };
    for (const Case& c : cases) {
        cIpAddrSel s{};
        ASSERT_EQ(s.Parse(c.text), c.rc) << c.text;
        if (c.back == nullptr) continue;
        char text[40];
        EXPECT_STREQ(s.Format(text, sizeof text), c.back);
        EXPECT_EQ(s.Validate(), c.validate) << c.text;
    }
    // Validate returns 0 for this hand-built reversed kind-3 record. A nonzero list on it gives
    // 14, and kind 9 formats as Invalid value.
    cIpAddrSel s{};
    s.kind = 3;
    s.first = Ip(10, 0, 0, 5);
    s.last = Ip(10, 0, 0, 1);
    EXPECT_EQ(s.Validate(), 0);
    s.list = 1;
    EXPECT_EQ(s.Validate(), 14);
    s.kind = 9;
    char text[20];
    EXPECT_STREQ(s.Format(text, sizeof text), "Invalid value");
}

TEST_F(IpValuesTest, HostSelector) {
    // Names format lowercased and may not contain _ (15). Kinds: 0 any, 1 none, 2 list, 3 address,
    // 4 name.
    struct Case {
        const char* text;
        int rc;
        uint8_t kind;
        const char* back;
    } const cases[] = {
        {"SERVER-1", 0, 4, "server-1"},
        {"srv_1", 15, 0, nullptr},
        {"10.0.0.9", 0, 3, "010.000.000.009"},
        {"0.0.0.0", 15, 0, nullptr},
        {"*", 0, 0, "*"},
        {"NONE", 0, 1, "#"},
        {"'Nets'", 0, 2, "'Nets'"},
        {"", 14, 0, nullptr},
    };
    for (const Case& c : cases) {
        cHostSel h{};
        ASSERT_EQ(h.Parse(c.text), c.rc) << c.text;
        if (c.back == nullptr) continue;
        EXPECT_EQ(h.kind, c.kind);
        char text[70];
        EXPECT_STREQ(h.Format(text, sizeof text), c.back);
        EXPECT_EQ(h.Validate(), 0) << c.text;
    }
    cHostSel h{};
    // Names are capped at 64 characters. ValidateFor(0) accepts a name and refuses any, and
    // ValidateFor(1) does the reverse. A list fails ValidateFor(0), and SetList refuses 251.
    EXPECT_EQ(h.Parse(std::string(65, 'a').c_str()), 16);
    ASSERT_EQ(h.Parse(std::string(64, 'a').c_str()), 0);
    EXPECT_EQ(h.ValidateFor(0), 0);
    EXPECT_EQ(h.ValidateFor(1), 15);
    h.InitAny();
    EXPECT_EQ(h.ValidateFor(0), 15);
    EXPECT_EQ(h.ValidateFor(1), 0);
    ASSERT_EQ(h.SetList(3), 0);
    EXPECT_EQ(h.ValidateFor(0), 15);
    EXPECT_EQ(h.SetList(251), 15);
    // a failed parse leaves the cleared record
    ASSERT_EQ(h.SetAddress(Ip(10, 0, 0, 9)), 0);
    EXPECT_EQ(h.Parse("srv_1"), 15);
    EXPECT_EQ(h.kind, cHostSel::kAny);
    EXPECT_EQ(+h.address, 0u);
    // a stored name without its terminator is refused, not read past
    h.InitKind(cHostSel::kHostName);
    std::memset(h.name, 'a', sizeof h.name);
    EXPECT_EQ(h.Validate(), 15);
}

TEST_F(IpValuesTest, HostOrAddrUrl) {
    // ParseUrlHost drops a scheme in any case, takes the host up to the next slash and lowercases
    // it. With no slash after the host, or a bad or empty host, it returns 14 and leaves kind 2
    // with an empty name.
    struct Case {
        const char* text;
        int rc;
        uint8_t kind;
        const char* back;
    } const cases[] = {
        {"http://WWW.Example.com/path", 0, 2, "www.example.com"},
        {"HTTP://10.1.1.1/x", 0, 1, "010.001.001.001"},
        {"/host/x", 0, 2, "host"},
        {"host/x", 0, 2, "host"},
        {"http://host", 14, 2, ""},
        {"http://bad_host/x", 14, 2, ""},
        {"http:///x", 14, 2, ""},
    };
    for (const Case& c : cases) {
        cHostOrAddr h{};
        ASSERT_EQ(h.ParseUrlHost(c.text), c.rc) << c.text;
        EXPECT_EQ(h.kind, c.kind) << c.text;
        char text[70];
        EXPECT_STREQ(h.Format(text, sizeof text), c.back) << c.text;
    }
    cHostOrAddr h{};
    // A 65-character host or null text gives 14. Parse lowercases names, and a failed Parse resets
    // to kAuto with address 0.
    EXPECT_EQ(h.ParseUrlHost(("/" + std::string(65, 'a') + "/").c_str()), 14);
    EXPECT_EQ(h.ParseUrlHost(nullptr), 14);
    ASSERT_EQ(h.Parse("Mail.Host"), 0);
    EXPECT_STREQ(h.name, "mail.host");
    EXPECT_EQ(h.Parse("a b"), 14);
    ASSERT_EQ(h.Parse("1.2.3.4"), 0);
    EXPECT_EQ(h.GetIPv4(), Ip(1, 2, 3, 4));
    EXPECT_EQ(h.Parse("a_b"), 14);
    EXPECT_EQ(h.kind, cHostOrAddr::kAuto);
    EXPECT_EQ(+h.address, 0u);
}

TEST_F(IpValuesTest, RangeOrList) {
    cIpRangeOrList r;
    // InitAll sets last to 0xFFFFFFFF yet is not IsAny, while Clear makes it IsAny. SetSingle
    // makes first equal last.
    r.InitAll();
    EXPECT_EQ(+r.last, 0xFFFFFFFFu);
    EXPECT_FALSE(r.IsAny());
    r.Clear();
    EXPECT_TRUE(r.IsAny());
    r.SetList(7);
    EXPECT_TRUE(r.IsList());
    r.SetSingle(Ip(1, 2, 3, 4));
    EXPECT_EQ(+r.first, +r.last);
}

}  // namespace
