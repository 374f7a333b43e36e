// Text forms of the packed record values and of the I/O line and
// resource-port selectors: what each reads, refuses and prints back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/io_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "common/values/record_values.h"
#include "lists/list_test_support.h"

namespace {

class RecordValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a list store holding list 7 "Hosts" with item type 8, and TearDown calls
        // TabManagerDestroy after every test.
        ListTestCreateStore();
        ListTestDefine(7, "Hosts", 8);
    }
    void TearDown() override { TabManagerDestroy(); }
};

// A case: the text read, the result, and the text printed back (null: the
// same text).
struct TextCase {
    const char* text;
    int rc;
    const char* back;
};

// Parses each row in order, and ASSERT_EQ stops the test at the first wrong result. Only rows that
// parse are formatted. Format must read the object that parse wrote, so both lambdas capture the
// same value by reference.
template <typename Parse, typename Format>
void CheckTexts(const TextCase* begin, const TextCase* end, Parse parse, Format format)
{
    for (const TextCase* c = begin; c != end; ++c) {
        ASSERT_EQ(parse(c->text), c->rc) << c->text;
        if (c->rc == 0) {
            EXPECT_EQ(format(), std::string(c->back ? c->back : c->text)) << c->text;
        }
    }
}

TEST_F(RecordValues, IoLineSelector)
{
    // Digital lines run to 64 and analog lines to 16; 0 or a value just past the top answers 15.
    // "D-IN-256" and the four-digit "D-IN-0012" answer 14, like other malformed text, and "NONE"
    // prints back as "#".
    const TextCase cases[] = {
        {"D-IN-5", 0, nullptr},      {"d-in5", 0, "D-IN-5"},   {"D-OUT-*", 0, nullptr},
        {"A-IN-16", 0, nullptr},     {"D-IN-64", 0, nullptr},  {"D-IN-*", 0, nullptr},
        {"NONE", 0, "#"},            {"#", 0, nullptr},        {"D-IN-65", 15, nullptr},
        {"A-IN-0", 15, nullptr},     {"A-OUT-17", 15, nullptr}, {"D-IN-256", 14, nullptr},
        {"D-INPUT", 14, nullptr},    {"D-IN", 14, nullptr},    {"D-IN-", 14, nullptr},
        {"D-IN-0012", 14, nullptr},  {"X-IN-1", 14, nullptr},
    };
    cIoLineSel sel{};
    CheckTexts(std::begin(cases), std::end(cases), [&](const char* t) { return cIoLineSel::Parse(t, &sel); },
               [&] {
                   char buffer[16];
                   return std::string(cIoLineSel::Format(sel, buffer, sizeof buffer));
               });

    // A refused line leaves line 0; kind 1 without a direction is no valid value.
    EXPECT_FALSE(sel.SetAnalogIn(17));
    EXPECT_EQ(sel.line, 0);
    // The refused SetAnalogIn still leaves the selector an analog input.
    EXPECT_TRUE(sel.IsAnalogIn());
    cIoLineSel odd{1, 0, 3, 0};
    EXPECT_FALSE(odd.IsValidDirection());
    char buffer[16];
    EXPECT_STREQ(cIoLineSel::Format(odd, buffer, sizeof buffer), "Unknown");
    // ClearTrue answers true here and leaves the selector at none.
    EXPECT_TRUE(odd.ClearTrue());
    EXPECT_TRUE(odd.IsNone());
}

TEST_F(RecordValues, ResourcePortReference)
{
    // CtiP ports run from 1 to 600 and print as "CtiP-n" in whatever case they were typed; six
    // digits answer 14 rather than 15. A bare "Alarm" means "Alarm-1", and a bare "Eth" answers
    // kNeedsNumber. Quoted names go to the list store, so "'Other'" answers 31 and a 17-letter
    // name answers 16.
    const TextCase cases[] = {
        {"#", 0, nullptr},          {"NONE", 0, "#"},          {"*", 0, nullptr},
        {"ANY", 0, "*"},            {"'Hosts'", 0, nullptr},   {"CtiP-*", 0, nullptr},
        {"ctip-600", 0, "CtiP-600"}, {"Eth-*", 0, nullptr},   {"Eth-3", 0, nullptr},
        {"Alarm", 0, "Alarm-1"},    {"CtiP-0", 15, nullptr},   {"CtiP-601", 15, nullptr},
        {"CtiP-x", 14, nullptr},    {"CtiP-123456", 14, nullptr}, {"'Other'", 31, nullptr},
        {"'abcdefghijklmnopq'", 16, nullptr},
        {"Eth", cResPortRef::kNeedsNumber, nullptr},
    };
    cResPortRef ref{};
    CheckTexts(std::begin(cases), std::end(cases), [&](const char* t) { return cResPortRef::Parse(t, &ref); },
               [&] {
                   char buffer[24];
                   return std::string(cResPortRef::Format(ref, buffer, sizeof buffer));
               });

    // A bare type of several instances: the reference names the type, so that
    // the caller's message can name it.
    ref.Clear();
    ASSERT_EQ(cResPortRef::Parse("Eth", &ref), cResPortRef::kNeedsNumber);
    EXPECT_EQ(ref.type, 516);
    EXPECT_EQ(ref.number, 0);

    // IsCtiPort is false for type 612, which prints as "CtiSys-1".
    ref.SetResource(612, 1);
    EXPECT_FALSE(ref.IsCtiPort());
    char buffer[24];
    EXPECT_STREQ(cResPortRef::Format(ref, buffer, sizeof buffer), "CtiSys-1");
    ref.SetAnyCtiPort();
    EXPECT_TRUE(ref.IsCtiPort() && ref.IsAnyCtiPort());
    EXPECT_STREQ(cResPortRef::Format(ref, buffer, 5), "CtiP");  // cut to the capacity
}

TEST_F(RecordValues, AddressValues)
{
    const TextCase ranges[] = {
        {"10.0.0.1:10.0.0.1", 0, "010.000.000.001"},
        {"10.0.0.1:10.0.0.9", 0, "010.000.000.001:010.000.000.009"},
        {"ANY", 0, "*"},
        {"'Hosts'", 0, nullptr},
        {"0.0.0.0", 14, nullptr},
        {"10.0.0.9:10.0.0.1", 14, nullptr},
        {"10.0.0.1:", 14, nullptr},
        {"'Other'", 31, nullptr},
    };
    cIpRangeOrList range{};
    CheckTexts(std::begin(ranges), std::end(ranges), [&](const char* t) { return range.Parse(t); },
               [&] {
                   char buffer[40];
                   return std::string(range.Format(buffer, sizeof buffer));
               });

    cTrfaAddrFilter filter;
    // InitDefault gives the filter that prints as "LOCALNET".
    filter.InitDefault();
    char buffer[40];
    EXPECT_STREQ(filter.Format(buffer, sizeof buffer), "LOCALNET");
    const TextCase filters[] = {
        {"*", 0, nullptr},           {"localnet", 0, "LOCALNET"},  {"10.1.2.3", 0, "010.001.002.003"},
        {"1.1.1.1:1.1.1.2", 0, "001.001.001.001:001.001.001.002"}, {"'Hosts'", 0, nullptr},
        {"host", 14, nullptr},
    };
    CheckTexts(std::begin(filters), std::end(filters), [&](const char* t) { return filter.Parse(t); },
               [&] { return std::string(filter.Format(buffer, sizeof buffer)); });
    // A list filter with list id 0 prints "NONE", and kind 9 prints "Unknown".
    filter.kind = cTrfaAddrFilter::kList;
    filter.list = 0;
    EXPECT_STREQ(filter.Format(buffer, sizeof buffer), "NONE");
    filter.kind = 9;
    EXPECT_STREQ(filter.Format(buffer, sizeof buffer), "Unknown");

    // cFlagAddr5 takes list names without quotes and prints them in their stored case. An unknown
    // name answers 31, and a 17-letter name answers 16.
    const TextCase flagged[] = {
        {"10.0.0.2", 0, "010.000.000.002"}, {"#", 0, nullptr}, {"hosts", 0, "Hosts"},
        {"Missing", 31, nullptr},           {"abcdefghijklmnopq", 16, nullptr},
    };
    cFlagAddr5 flag{};
    CheckTexts(std::begin(flagged), std::end(flagged), [&](const char* t) { return flag.Parse(t); },
               [&] { return std::string(flag.Format(buffer, sizeof buffer)); });
}

TEST_F(RecordValues, SmallSelectors)
{
    char buffer[24];
    // Each time part prints space-padded to width two, so "7:05" prints " 7: 5". An hour past 23
    // or a minute past 59 answers 15, and a three-digit hour or a '-' separator answers 14.
    const TextCase times[] = {
        {"7:05", 0, " 7: 5"}, {"23:59", 0, nullptr}, {"NONE", 0, nullptr}, {"#", 0, "NONE"},
        {"24:00", 15, nullptr}, {"12:60", 15, nullptr}, {"123:00", 14, nullptr}, {"12-00", 14, nullptr},
    };
    cTimeOfDayOpt time{};
    CheckTexts(std::begin(times), std::end(times), [&](const char* t) { return time.Parse(t); },
               [&] { return std::string(time.Format(buffer, sizeof buffer)); });

    // A zero port on either side answers 15, while '*' is accepted as the second port. A single
    // port or an empty first port answers 14.
    const TextCase pairs[] = {
        {"80,8080", 0, nullptr}, {"21,*", 0, nullptr}, {"0,5", 15, nullptr}, {"5,0", 15, nullptr},
        {"80", 14, nullptr},     {",5", 14, nullptr},
    };
    cPortPair pair{};
    CheckTexts(std::begin(pairs), std::end(pairs), [&](const char* t) { return pair.Parse(t); },
               [&] { return std::string(pair.Format(buffer, sizeof buffer)); });

    // Group selectors print with an upper-case 'G', bare numbers stay as typed and 0 answers 15.
    // "#" and "ANY" print as "NONE" and "*".
    const TextCase selectors[] = {
        {"#", 0, "NONE"}, {"ANY", 0, "*"}, {"G12", 0, nullptr}, {"g3", 0, "G3"}, {"42", 0, nullptr},
        {"0", 15, nullptr}, {"G", 14, nullptr}, {"x1", 14, nullptr},
    };
    cSel3Kind sel{};
    CheckTexts(std::begin(selectors), std::end(selectors), [&](const char* t) { return sel.Parse(t); },
               [&] { return std::string(sel.Format(buffer, sizeof buffer)); });
    // A kind the formatter does not know prints "Invalid value".
    sel.kind = 5;
    EXPECT_STREQ(sel.Format(buffer, sizeof buffer), "Invalid value");

    const TextCase names[] = {
        {"sys", 0, "SYS"}, {"NONE", 0, nullptr}, {"Operator", 0, nullptr},
        {"abcdefghijklmnop", 0, nullptr}, {"abcdefghijklmnopq", 16, nullptr},
    };
    cDftName16 name{};
    // The extra argument is the default name text: "sys" parsed against "SYS" prints back "SYS".
    // Names of 16 letters pass, and 17 letters answer 16.
    CheckTexts(std::begin(names), std::end(names), [&](const char* t) { return name.Parse(t, "SYS"); },
               [&] { return std::string(name.Format(buffer, sizeof buffer, "SYS")); });
    name.SetDefault();
    // After SetDefault, Format prints whatever default text it is given.
    EXPECT_STREQ(name.Format(buffer, sizeof buffer, "DFT"), "DFT");

    cPartyNumberFull number{};
    // SetAny leaves IsAnyCodes true and the digits empty.
    number.SetAny();
    EXPECT_TRUE(number.IsAnyCodes());
    EXPECT_EQ(number.digits[0], 0);
}

}  // namespace
