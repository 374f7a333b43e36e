// Coder sets and the routing value codecs, and the number patterns and
// output macros that refer to named lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/values/party_number.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/number_patterns.h"
#include "cti/services/cti_service.h"
#include "lists/list_service.h"

namespace {

// The buffer starts as "untouched", so the empty text expected for an unset set must come from
// ToText, not from a zeroed buffer.
std::string SetText(const cCtiCoderSet& set) {
    char text[128] = "untouched";
    return set.ToText(text, sizeof text);
}

// A return of 0 means the text was accepted; kind depends on its shape. "sys" alone gives 0, a
// plain list 1, "*" alone 2, "*" with Sys 3, "*" with coders 4. ToText puts "*" first, normalises
// letter case and drops empty items, so "g.729a,,ilbc" comes back as "G.729A,ILBC".
TEST(CoderSets, ParseAndShow) {
    const struct {
        const char* text;
        int code;
        uint8_t kind;
        const char* shown;
    } cases[] = {
        {"G.711,G.729A", 0, 1, "G.711,G.729A"},
        {"*,G.711", 0, 4, "*,G.711"},
        {"G.711,*", 0, 4, "*,G.711"},
        {"NONE", 0, 1, "NONE"},
        {"Sys,*", 0, 3, "*,Sys"},
        {"*,SYS", 0, 3, "*,Sys"},
        {"sys", 0, 0, "Sys"},
        {"*", 0, 2, "*"},
        {"g.729a,,ilbc", 0, 1, "G.729A,ILBC"},
        {"G.711,G.712", 14, 1, nullptr},
    };
    for (const auto& c : cases) {
        cCtiCoderSet set{};
        EXPECT_EQ(set.Parse(c.text), c.code) << c.text;
        EXPECT_EQ(set.kind, c.kind) << c.text;
        if (c.shown) {
            EXPECT_EQ(SetText(set), c.shown) << c.text;
        }
    }
    // coders holds the codes in the order given, 2 for G.711 and 8 for G.729A, and Count returns
    // how many there are. ParseOrUnset of an empty text gives kUnset, which ToText shows as
    // nothing.
    cCtiCoderSet set{};
    ASSERT_EQ(set.Parse("G.711,G.729A"), 0);
    EXPECT_EQ(set.coders[0], 2);
    EXPECT_EQ(set.coders[1], 8);
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_EQ(set.ParseOrUnset(""), 0);
    EXPECT_EQ(set.kind, cCtiCoderSet::kUnset);
    EXPECT_EQ(SetText(set), "");
}

// A twelve-coder list is refused by Parse itself. A repeated coder passes Parse but fails
// CtiCheckCoders. "*,G.711" fails CtiCheckCoders yet passes CtiCheckCodersOut.
TEST(CoderSets, ListLimitsAndChecks) {
    cCtiCoderSet set{};
    EXPECT_EQ(set.Parse("Transp,G.711,G.726,G.727,GSM6.10,Spirit,G.723.1,G.729A,ILBC,SPEEX,G.711A,G.711u"), 254);
    ASSERT_EQ(set.Parse("G.711,G.711"), 0);
    EXPECT_EQ(CtiCheckCoders(&set), 83);
    ASSERT_EQ(set.Parse("*,G.711"), 0);
    EXPECT_EQ(CtiCheckCoders(&set), 14);
    EXPECT_EQ(CtiCheckCodersOut(&set), 0);
    // CtiCheckCodersOut accepts an Any/Sys set and also clears the stray coder in slot 3 to 0, so
    // the check changes the set as well as testing it.
    set.SetAnySys();
    set.coders[3] = 7;
    EXPECT_EQ(CtiCheckCodersOut(&set), 0);
    EXPECT_EQ(set.coders[3], 0);
    // Writing code 9, which CtiCoderName shows as "Unk", into a parsed set makes CtiCheckCoders
    // refuse it.
    ASSERT_EQ(set.Parse("G.722"), 0);
    set.coders[1] = 9;
    EXPECT_EQ(CtiCheckCoders(&set), 14);

    EXPECT_STREQ(CtiCoderName(16), "G.722");
    EXPECT_STREQ(CtiCoderName(9), "Unk");
    EXPECT_TRUE(CtiIsValidCoder(0));
    EXPECT_FALSE(CtiIsValidCoder(10));
    char text[16] = {};
    // A null list is refused with a non-zero code rather than formatted.
    EXPECT_EQ(CtiFormatCoderList(nullptr, 11, text, sizeof text), 14);
}

// Parsing ignores case, and formatting gives one fixed spelling: "mute" shows as "MUTE", "DFT" as
// "Dft", "cb" as "CB". A gain is shown with a plus sign when positive and bare when 0. An LCST of
// 0 shows as "Sys". The jitter "any" shows as "ALL" or "*" depending on the flag.
TEST(RoutingCodecs, GainT301AndFriends) {
    char text[16];
    int8_t gain = 0;
    EXPECT_EQ(CtiParseGain("-32", &gain), 15);
    EXPECT_EQ(CtiParseGain("-128", &gain), 15);
    ASSERT_EQ(CtiParseGain("mute", &gain), 0);
    EXPECT_STREQ(CtiFormatGain(gain, text, sizeof text), "MUTE");
    EXPECT_STREQ(CtiFormatGain(5, text, sizeof text), "+5");
    EXPECT_STREQ(CtiFormatGain(0, text, sizeof text), "0");
    EXPECT_STREQ(CtiFormatGain(-7, text, sizeof text), "-7");
    uint8_t t301 = 9;
    EXPECT_EQ(CtiParseT301("0", &t301), 15);
    ASSERT_EQ(CtiParseT301("DFT", &t301), 0);
    EXPECT_STREQ(CtiFormatT301(t301, text, sizeof text), "Dft");
    uint16_t v = 0;
    EXPECT_EQ(CtiParseLcst("1000", &v), 15);
    ASSERT_EQ(CtiParseLcst("cb", &v), 0);
    EXPECT_STREQ(CtiFormatLcst(v, text, sizeof text), "CB");
    EXPECT_STREQ(CtiFormatLcst(0, text, sizeof text), "Sys");
    EXPECT_EQ(CtiParseBitRate("65535", &v), 15);
    ASSERT_EQ(CtiParseJitter("any", &v), 0);
    EXPECT_STREQ(CtiFormatJitter(v, text, sizeof text, false), "ALL");
    EXPECT_STREQ(CtiFormatJitter(v, text, sizeof text, true), "*");
    uint8_t code = 0;
    ASSERT_EQ(CtiParseBearer("udi-ta", &code), 0);
    EXPECT_EQ(code, 17);
    EXPECT_STREQ(CtiBearerName(3), "NA");
    ASSERT_EQ(CtiParseEec("B", &code), 0);
    EXPECT_STREQ(CtiEecName(code), "BOTH");
    ASSERT_EQ(CtiParseNext("butbusy", &code), 0);
    EXPECT_STREQ(CtiFormatNext(code, 0, text, sizeof text), "BUTBUSY");
}

// CfgTerm runs before CfgInit so nothing is left from an earlier test. L1 and L2 are created as
// kListItemIN lists and L3 as kListItemINR. The ids of L1 and L3 are kept for building stored
// patterns.
class NumberPatterns : public testing::Test {
protected:
    void SetUp() override {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_EQ(ListCreate(kListItemIN, "L1", nullptr, kListKindUser), 0);
        ASSERT_EQ(ListCreate(kListItemIN, "L2", nullptr, kListKindUser), 0);
        ASSERT_EQ(ListCreate(kListItemINR, "L3", nullptr, kListKindUser), 0);
        ASSERT_TRUE(ListExists("L1", &l1));
        ASSERT_TRUE(ListExists("L3", &l3));
    }
    void TearDown() override { CfgTerm(); }
    static bool Referenced(uint8_t id) { return ListIsReferenced(id); }
    uint8_t l1 = 0, l3 = 0;
};

// Resolving rewrites the quoted list name as its numeric id in place and marks the list
// referenced. CtiFormatPattern turns the id back into the name. Release overwrites the pattern
// with "00" and drops the reference.
TEST_F(NumberPatterns, InputPatternStoresTheListIdAndShowsTheName) {
    char text[31] = "123'L1'";
    ASSERT_EQ(CtiInPatternResolveList(text, kCtiFieldCdi), 0);
    EXPECT_EQ(std::string(text), "123'" + std::to_string(l1) + "'");
    EXPECT_TRUE(Referenced(l1));
    EXPECT_TRUE(CtiInPatternUsesList(text, l1));
    char shown[32] = {};
    EXPECT_STREQ(CtiFormatPattern(text, shown, 20), "123'L1'");
    ASSERT_EQ(CtiRoutingReleaseInPattern(text, kCtiFieldCdi), 0);
    EXPECT_STREQ(text, "00");
    EXPECT_FALSE(Referenced(l1));

    // Each case expects its own code; 0 means the list resolves in that field. L3 is accepted for
    // SDI and L1 for SGI.
    const struct {
        const char* text;
        uint16_t field;
        int code;
    } refused[] = {
        {"1*'L1'", kCtiFieldCdi, 15}, {"123", kCtiFieldCdi, 14},   {"1'Nope'", kCtiFieldCgi, 31},
        {"1'L3'", kCtiFieldSdi, 0},   {"1'L1'", kCtiFieldSgi, 0},  {"12345678901234567'L1'", kCtiFieldCgi, 16},
    };
    for (const auto& c : refused) {
        char t[40] = {};
        // The longest case text is 21 characters, which fits the 40-byte buffer with its
        // terminator.
        std::strcpy(t, c.text);
        EXPECT_EQ(CtiInPatternResolveList(t, c.field), c.code) << c.text;
    }
}

// A list name between doubled quotes, with or without ".cd", is replaced by its id in the separate
// output buffer. In CDO, L3 resolves while L2 is refused. An unclosed reference and an over-long
// name are refused. A macro with only single-quoted fields is copied unchanged.
TEST_F(NumberPatterns, OutputMacrosResolveCountAndShow) {
    char stored[64] = {};
    ASSERT_EQ(CtiOutMacroResolveLists("''L3.cd''", stored, sizeof stored, kCtiFieldCdo), 0);
    EXPECT_EQ(std::string(stored), "''" + std::to_string(l3) + ".cd''");
    EXPECT_EQ(CtiOutMacroResolveLists("''L2.cd''", stored, sizeof stored, kCtiFieldCdo), 15);
    EXPECT_EQ(CtiOutMacroResolveLists("''L3''x", stored, sizeof stored, kCtiFieldCdo), 0);
    EXPECT_EQ(CtiOutMacroResolveLists("''L3'", stored, sizeof stored, kCtiFieldCdo), 14);
    EXPECT_EQ(CtiOutMacroResolveLists("''ABCDEFGHIJKLMNOPQ''", stored, sizeof stored, kCtiFieldCdo), 27);
    ASSERT_EQ(CtiOutMacroResolveLists("'cdi'123'cgi.s5'", stored, sizeof stored, kCtiFieldCdo), 0);
    EXPECT_STREQ(stored, "'cdi'123'cgi.s5'");

    // References go two-by-two: AddRefs marks both lists, and ReleaseRefs must undo it to leave
    // neither list referenced. A number inside single quotes, as in "'cdi'7'x'", is not a list
    // reference.
    const std::string macro = "''" + std::to_string(l3) + "''''" + std::to_string(l1) + "''";
    EXPECT_TRUE(CtiOutMacroUsesList(macro.c_str(), l1));
    EXPECT_TRUE(CtiNumberRefersList(macro.c_str(), l3));
    EXPECT_FALSE(CtiOutMacroUsesList("'cdi'7'x'", 7));
    ASSERT_EQ(CtiOutMacroAddRefs(macro.c_str()), 0);
    EXPECT_TRUE(Referenced(l1) && Referenced(l3));
    ASSERT_EQ(CtiOutMacroReleaseRefs(macro.c_str()), 0);
    EXPECT_FALSE(Referenced(l1) || Referenced(l3));

    char shown[32] = {};
    const std::string one = "''" + std::to_string(l3) + ".cd''";
    // Ids are turned back into list names.
    EXPECT_STREQ(CtiExpandListRefs(one.c_str(), shown, 30), "''L3.cd''");
    // Too long for width 10: eight digits then "..", ten characters in all.
    EXPECT_STREQ(CtiExpandListRefs("12345678901234", shown, 10), "12345678..");
}

// With ton 1 and npi 255 the shown value is the ton letter from KwTonLetter followed by the
// digits, with nothing added for npi. The number-or-list form gives the same text for a plain
// number.
TEST_F(NumberPatterns, ValuesShowTheirAttributeLetters) {
    struct {
        uint8_t ton, npi;
        char text[21];
    } value{1, 255, "0039"};
    char shown[32] = {};
    char expected[32] = {};
    std::snprintf(expected, sizeof expected, "%s0039", KwTonLetter(1));
    EXPECT_STREQ(CtiFormatNumber(&value, shown, 30), expected);
    EXPECT_STREQ(CtiFormatNumberOrList(&value, shown, 30), expected);
}

}  // namespace
