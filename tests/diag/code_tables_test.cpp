/*
 * Checks the fixed code tables behind the diagnostic texts: their row counts and first and last
 * codes, then the lookups built on them and the fallback each returns for an unlisted code. The
 * lookups cover ISDN cause locations and Q.850 causes, X.25 clear, reset and diagnostic codes, SMS
 * errors, SIP responses, state texts, I/O kinds and telephony names. Each lookup is called
 * directly, without a CLI session.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "cti/ports/cti_port_service.h"
#include "cti/ports/pseudo_ports.h"
#include "cti/services/cf_codes.h"
#include "cti/services/cti_service.h"
#include "diag/code_table_rows.h"
#include "diag/code_tables.h"

namespace {

// Maps a null result to "(null)" so lookups that give no text can be compared as strings and print
// readably on failure.
std::string Str(const char* text) { return text ? text : "(null)"; }

TEST(CodeTables, RowCountsAndEnds)
{
    struct Case {
        const cCodeTableRow* rows;
        size_t count;
        size_t expected;
        int first;
        int last;
    };
    const Case cases[] = {
        {kLogCauseLocationRows, std::size(kLogCauseLocationRows), 10, 128, 240},
        {kQ850CauseRows, std::size(kQ850CauseRows), 71, 129, 255},
        {kQ850InternalCauseRows, std::size(kQ850InternalCauseRows), 35, 0, 255},
        {kX25ClearCauseRows, std::size(kX25ClearCauseRows), 16, 0, 241},
        {kX25ResetCauseRows, std::size(kX25ResetCauseRows), 11, 0, 241},
        {kX25RestartCauseRows, std::size(kX25RestartCauseRows), 5, 0, 241},
        {kX25DiagZvkRows, std::size(kX25DiagZvkRows), 58, 144, 219},
        {kX25DiagSimRows, std::size(kX25DiagSimRows), 6, 160, 165},
        {kX25DiagRows, std::size(kX25DiagRows), 65, 0, 122},
    };
    // The last row is read at count - 1, so every table listed here must have at least one row.
    for (const Case& c : cases) {
        EXPECT_EQ(c.count, c.expected) << c.first;
        EXPECT_EQ(c.rows[0].code, c.first);
        EXPECT_EQ(c.rows[c.count - 1].code, c.last);
    }
    // Only the sizes of these tables are checked.
    EXPECT_EQ(std::size(kSmsErrorRows), 37u);
    EXPECT_EQ(std::size(kSipResponseRows), 73u);
    EXPECT_EQ(std::size(kCtiPseudoPortRows), 10u);
    EXPECT_EQ(std::size(kCtiCfReasonRows), 9u);
}

TEST(CodeTables, CauseLookupsAndTheirDefaults)
{
    EXPECT_EQ(Str(LogCauseLocationName(0x81)), "LPN");
    EXPECT_EQ(Str(LogCauseLocationText(0x81)), "Private network serving the local user");
    EXPECT_EQ(Str(LogCauseLocationName(0x84)), "RN");
    // 0x86 is no listed location, so the name falls back to "N/A" and the text to "Description not
    // available"; LogIsCauseLocation(134) agrees.
    EXPECT_EQ(Str(LogCauseLocationName(0x86)), "N/A");
    EXPECT_EQ(Str(LogCauseLocationText(0x86)), "Description not available");
    EXPECT_TRUE(LogIsCauseLocation(240));
    EXPECT_FALSE(LogIsCauseLocation(134));

    uint8_t code = 0;
    // A match returns 1 and writes the code; both a short form ("intl") and a longer text
    // ("transit network") are found.
    EXPECT_EQ(LogCauseLocationFromName("intl", &code), 1);
    EXPECT_EQ(code, 135);
    EXPECT_EQ(LogCauseLocationFromName("transit network", &code), 1);
    EXPECT_EQ(code, 131);
    // The switch's own locations are not found by name.
    EXPECT_EQ(LogCauseLocationFromName("ZVK", &code), 0);

    // The text depends on the location as well as the cause: 0x90 is named under location 0x81 but
    // not under 255.
    EXPECT_EQ(Str(Q850CauseText(0x81, 0x90)), "Normal call clearing");
    EXPECT_EQ(Str(Q850CauseText(0x81, 0xFF)), "Interworking, unspecified");
    EXPECT_EQ(Str(Q850CauseText(255, 151)), "Unconditional disconnect timer expiry");
    // The trailing blank belongs to the stored text.
    EXPECT_EQ(Str(Q850CauseText(255, 190)), "CTIR administratively disabled ");
    EXPECT_EQ(Str(Q850CauseText(255, 0x90)), "Description not available");
    EXPECT_TRUE(Q850IsCause(0x82, 0x91));
    EXPECT_FALSE(Q850IsCause(0x82, 0x00));
    EXPECT_TRUE(Q850IsCause(255, 0));

    // Second argument 1 gives the clear-cause texts and 2 the reset ones, as in the D CODE X25
    // output; a clear cause can have a description but no short name (21 gives null), while an
    // unlisted code gives "N/A".
    EXPECT_EQ(Str(X25CauseText(7, 2)), "RES NC");
    EXPECT_EQ(Str(X25CauseText(21, 1)), "(null)");
    EXPECT_EQ(Str(X25CauseDescription(21, 1)), "RPOA out of service");
    EXPECT_EQ(Str(X25CauseDescription(41, 1)), "\"Fast Select\" option not available for the called address");
    EXPECT_EQ(Str(X25CauseText(2, 1)), "N/A");
    EXPECT_EQ(Str(X25CauseText(0, 4)), "N/A");
    EXPECT_EQ(Str(X25CauseDescription(2, 1)), "Description not available");
    // Under cause 0xF0, diagnostic 0xA0 is named but 177 falls back.
    EXPECT_EQ(Str(X25DiagText(0xF0, 0xA0)), "No routing is satisfactory for the call");
    EXPECT_EQ(Str(X25DiagText(0xF0, 177)), "Description not available");
    EXPECT_EQ(Str(X25DiagText(0xF1, 165)), "Generic regular closure");
    EXPECT_EQ(Str(X25DiagText(5, 27)), "Type of packet not valid for d1 state");
    EXPECT_EQ(Str(X25DiagText(5, 38)), "Packet disallowed: packet too short");
    // A diagnostic with a text can still have no short name, which is null instead of "N/A"; the
    // unlisted 3 gives "N/A".
    EXPECT_EQ(Str(X25DiagShortName(5, 38)), "(null)");
    EXPECT_EQ(Str(X25DiagShortName(5, 3)), "N/A");

    EXPECT_EQ(Str(SmsErrorText(332)), "Network Timeout");
    EXPECT_EQ(Str(SmsErrorText(3102)), "Tx Rsp Invalid storage dest");
    // 332 + 65536 is not cut down to 16 bits, so it finds no row and gives "UNKNOWN".
    EXPECT_EQ(Str(SmsErrorText(332 + 65536)), "UNKNOWN");
    EXPECT_EQ(Str(SipResponseText(181)), "Call is Being Forwarded");
    EXPECT_EQ(Str(SipResponseText(439)), "First Hop Lacks Outbound Support");
    EXPECT_EQ(Str(SipResponseText(499)), "N/A");
}

TEST(CodeTables, StateTextsTakeTheLowByteAndFallBackToTheirDefault)
{
    struct Case {
        const char* (*lookup)(uint32_t);
        uint32_t code;
        const char* text;
    };
    // Each lookup has its own fallback: "NA" for Layer2 200, and "UNKNOWN", "na", "-", "Err" or
    // "Unknown" elsewhere; 0x102 for State299 is read through its low byte 0x02.
    const Case cases[] = {
        {DiagTextLayer2, 3, "CONN"},       {DiagTextLayer2, 200, "NA"},      {DiagTextLayer3, 9, "NA"},
        {DiagTextSLink, 2, "RD"},          {DiagTextSLink, 11, "NA"},        {DiagTextAtn, 0, " "},
        {DiagTextAtn, 160, "L2DOWN"},      {DiagTextAtn, 1, "ERR"},          {DiagTextIsdnL1, 18, "UP"},
        {DiagTextIsdnL1, 5, "dn"},         {DiagTextIsdnL1, 25, "NA"},       {DiagTextSapi, 5, "dn"},
        {DiagTextSapi, 3, "NA"},           {DiagTextState276, 9, "UNKNOWN"}, {DiagTextPath, 3, "U"},
        {DiagTextPath, 5, "."},            {DiagTextUsb309, 1, "CN"},        {DiagTextUsb298, 1, "CN"},
        {DiagTextState299, 0x102, "in"},   {DiagTextPower, 255, "na"},       {DiagTextBattery, 3, "NA"},
        {DiagTextBChannel308, 5, "CN"},    {DiagTextBChannel308, 12, "-"},   {DiagTextState313, 2, "UP"},
        {DiagTextVrrp, 1, "MASTER"},       {DiagTextDisk, 7, "na"},          {CtiCallTypeText, 72, "DATA"},
        {CtiCallTypeText, 6, "Err"},       {SmsResultText, 1, "No free session"}, {SmsResultText, 2, "Unknown"},
        {SLinkCauseText, 14, "AUTHFAIL"},  {SLinkCauseText, 0, "NA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.lookup(c.code)), c.text) << c.code;
}

TEST(CodeTables, IoKindCounts)
{
    ASSERT_NE(IoKindRow(0), nullptr);
    EXPECT_EQ(IoKindCount1(0), 16u);
    EXPECT_EQ(IoKindCount2(0), 16u);
    EXPECT_EQ(IoKindCount3(0), 8u);
    EXPECT_EQ(IoKindCount4(0), 8u);
    EXPECT_EQ(Str(IoKindRow(12)->description), "RMS Active Power");
    EXPECT_EQ(IoKindCount3(14), 2u);
    EXPECT_EQ(IoKindCount4(16), 4u);
    // Index 17 is past the last kind: the row is null and each count is 0 instead of an error.
    EXPECT_EQ(IoKindRow(17), nullptr);
    EXPECT_EQ(IoKindCount1(17), 0u);
}

TEST(CodeTables, TelephonyNames)
{
    // Port 0 shows as "#" and 0xFFF3 has no name at all (null), unlike the keyword lookup below,
    // which falls back to "NA" for 9 and for 257.
    EXPECT_EQ(Str(CtiPseudoPortName(0xFFF8)), "Vm");
    EXPECT_EQ(Str(CtiPseudoPortName(0xFFFE)), "Sl");
    EXPECT_EQ(Str(CtiPseudoPortName(0)), "#");
    EXPECT_EQ(Str(CtiPseudoPortName(0xFFF3)), "(null)");
    EXPECT_EQ(Str(CtiCfReasonKeyword(2)), "NOANS");
    EXPECT_EQ(Str(CtiCfReasonKeyword(7)), " ");
    EXPECT_EQ(Str(CtiCfReasonKeyword(9)), "NA");
    EXPECT_EQ(Str(CtiCfReasonKeyword(256 + 1)), "NA");
}

}  // namespace
