// Value keywords of the CTI port fields and the modes a card allows.
#include <gtest/gtest.h>

#include <string>

#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_port_keywords.h"
#include "hardware/devices/hw_kinds.h"

namespace {

// Each parser accepts its keyword in any letter case, writes the code through its pointer and
// returns 0. Each namer returns the text as the table spells it, so "bri", "BRI" and "Bri" all
// parse to kCtiModeBri, but CtiPortModeName gives back only "Bri".
TEST(CtiPortKeywords, ParsersIgnoreCaseAndNamersShowTheTableText) {
    for (const char* text : {"bri", "BRI", "Bri"}) {
        uint8_t mode = 0;
        EXPECT_EQ(CtiParsePortMode(text, &mode), 0) << text;
        EXPECT_EQ(mode, kCtiModeBri) << text;
    }
    EXPECT_STREQ(CtiPortModeName(kCtiModeBri), "Bri");
    // Both the full keyword "MANUAL" and the single letter "m" are accepted, and both store
    // NET-SEL code 1.
    for (const char* text : {"MANUAL", "m"}) {
        uint8_t sel = 0;
        EXPECT_EQ(CtiParseNetSel(text, &sel), 0) << text;
        EXPECT_EQ(sel, 1) << text;
    }
    EXPECT_STREQ(CtiNetSelName(1), "MANUAL");
    // Codes without a row: description sets, short-name sets, keyword sets.
    EXPECT_STREQ(CtiNetSelName(2), "UNKNOWN");
    // Each table has its own text for a code with no row: NET-SEL gives "UNKNOWN", SIM-SEL gives
    // "NA", and mode and side give "Unknown".
    EXPECT_STREQ(CtiSimSelName(9), "NA");
    EXPECT_STREQ(CtiPortModeName(1), "Unknown");
    EXPECT_STREQ(CtiSideName(0), "Unknown");
    // One output byte serves every call below, so it is checked only right after a parse that
    // succeeded. The 0 that "NO" stores is overwritten by "sys" before it is ever compared.
    uint8_t code = 0;
    EXPECT_EQ(CtiParseClipStd("NO", &code), 0);
    EXPECT_EQ(CtiParseClipStd("sys", &code), 0);
    // "sys" stores 255, the same value the byte parsers below use for SYS.
    EXPECT_EQ(code, 255);
    // "YES" is refused with 14 for the CLIP standard, although "NO" and "sys" are accepted.
    EXPECT_EQ(CtiParseClipStd("YES", &code), 14);
    EXPECT_EQ(CtiParseRing("EXTERNAL", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_STREQ(CtiRingName(1), "EXT");
    EXPECT_EQ(CtiParseDtmfCode("#", &code), 0);
    // The DTMF parser maps "#" to code 11.
    EXPECT_EQ(code, 11);
    EXPECT_STREQ(CtiClipTasName(3), "Unknown");
    // Validity and naming are separate tables: CLIP-TAS 5 is valid and 6 is not, while code 3 has
    // no name and shows "Unknown".
    EXPECT_TRUE(CtiIsValidClipTas(5));
    EXPECT_FALSE(CtiIsValidClipTas(6));
    EXPECT_FALSE(CtiIsValidSide(0));
    EXPECT_EQ(CtiParseSignalling("qsig", &code), 0);
    EXPECT_EQ(code, kCtiSigQsig);
    // "qsig" parses to kCtiSigQsig, but "ISDN" is not a signalling keyword and returns 14.
    EXPECT_EQ(CtiParseSignalling("ISDN", &code), 14);
}

TEST(CtiPortKeywords, GainTexts) {
    struct Case {
        const char* text;
        // special selects whether the keywords SYS and MUTE are allowed. When they are, the
        // numbers -128 and -127 are refused with 15, because those two values now stand for SYS
        // and MUTE.
        bool special;
        int expected;
        int8_t value;
    };
    // Traced through the cases: "+6" and "6" both give 6; "" and "x" give 14; "128" gives 14
    // because it is outside int8_t. With special off, "-128" is a plain number and "SYS" is
    // refused.
    const Case kCases[] = {
        {"-128", true, 15, 0}, {"-127", true, 15, 0}, {"SYS", true, 0, -128}, {"mute", true, 0, -127},
        {"+6", true, 0, 6},    {"6", true, 0, 6},     {"", true, 14, 0},      {"x", true, 14, 0},
        {"-128", false, 0, -128}, {"SYS", false, 14, 0}, {"128", true, 14, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        int8_t value = 0;
        EXPECT_EQ(CtiParseGain(c.text, c.special, &value), c.expected);
        // The output is compared only on success; the cases say nothing about what a refused parse
        // leaves behind.
        if (c.expected == 0) {
            EXPECT_EQ(value, c.value);
        }
    }
    // Eight bytes hold the longest text written here, "-128" plus its terminator.
    char text[8];
    // A positive gain is printed with a plus sign and zero without one. -128 prints as "SYS" only
    // when special is set; otherwise it is printed as the number.
    EXPECT_STREQ(CtiGainText(6, true, text, sizeof text), "+6");
    EXPECT_STREQ(CtiGainText(-3, true, text, sizeof text), "-3");
    EXPECT_STREQ(CtiGainText(0, true, text, sizeof text), "0");
    EXPECT_STREQ(CtiGainText(-128, true, text, sizeof text), "SYS");
    EXPECT_STREQ(CtiGainText(-128, false, text, sizeof text), "-128");

    // adj starts at 1 so that reading 0 after "COUNTRY" proves the parser wrote it. The digit text
    // "0" is refused with 15, so only the keyword can store 0.
    int8_t adj = 1;
    EXPECT_EQ(CtiParseGainAdj("0", &adj), 15);
    EXPECT_EQ(CtiParseGainAdj("COUNTRY", &adj), 0);
    EXPECT_EQ(adj, 0);
    EXPECT_STREQ(CtiGainAdjText(0, text, sizeof text), "COUNTRY");
    EXPECT_STREQ(CtiGainAdjText(-127, text, sizeof text), "MUTE");
    EXPECT_STREQ(CtiGainAdjText(12, text, sizeof text), "+12");

    // SYS is the all-ones value of each width: 255 for the byte parser and 0xFFFF for the word
    // text.
    uint8_t byte = 0;
    uint16_t word = 0;
    EXPECT_EQ(CtiParseByteSys("SYS", &byte), 0);
    EXPECT_EQ(byte, 255);
    // 1000 does not fit in a byte and returns 14.
    EXPECT_EQ(CtiParseByteSys("1000", &byte), 14);
    EXPECT_EQ(CtiParseWordSys("500", &word), 0);
    EXPECT_EQ(word, 500);
    EXPECT_STREQ(CtiWordSysText(0xFFFF, text, sizeof text), "SYS");
    // A country text passes at "DFT". Seven letters return 16, and a blank inside returns 14.
    EXPECT_EQ(CtiCheckCountry("DFT"), 0);
    EXPECT_EQ(CtiCheckCountry("TOOLONG"), 16);
    EXPECT_EQ(CtiCheckCountry("A B"), 14);
}

TEST(CtiPortKeywords, ModeAndSignallingByCardAndPosition) {
    // Each row gives a card type, a port position, a mode and a signalling. It also gives the
    // result of each check: 0 when accepted and 18 when refused.
    struct Case {
        uint16_t type;
        uint8_t position;
        uint8_t mode;
        uint8_t signalling;
        int modeResult;
        int sigResult;
    };
    // The limits depend on position as well as card. BSE allows BRI at position 8 but only POTS at
    // 9. PB44 takes E1-ISDN at 4 and BRI at 5. PB22 refuses BRI mode at position 2 yet accepts
    // DSS1 signalling there. Card type 0 takes BRI but not POTS.
    const Case kCases[] = {
        {kHwTypeQpri, 1, kCtiModeE1Isdn, kCtiSigQsig, 0, 0},
        {kHwTypeQpri, 1, kCtiModeBri, kCtiSigPots, 18, 18},
        {kHwTypeBri4, 2, kCtiModeBri, kCtiSigDss1, 0, 0},
        {kHwTypeBri2, 2, kCtiModeE1Isdn, kCtiSigCell, 18, 18},
        {kHwTypePots, 5, kCtiModePots, kCtiSigPots, 0, 0},
        {kHwTypePotsBox, 5, kCtiModeVpots, kCtiSigDss1, 18, 18},
        {kHwTypeCell32, 1, kCtiModeCell, kCtiSigCell, 0, 0},
        {kHwTypeVpots, 1, kCtiModeVpots, kCtiSigVpots, 0, 0},
        {kHwTypeBse, 8, kCtiModeBri, kCtiSigDss1, 0, 0},
        {kHwTypeBse, 9, kCtiModePots, kCtiSigPots, 0, 0},
        {kHwTypeBse, 9, kCtiModeBri, kCtiSigDss1, 18, 18},
        {kHwTypePb44, 4, kCtiModeE1Isdn, kCtiSigDss1, 0, 0},
        {kHwTypePb44, 5, kCtiModeBri, kCtiSigQsig, 0, 0},
        {kHwTypePb44, 5, kCtiModeE1Isdn, kCtiSigPots, 18, 18},
        {kHwTypePb22, 2, kCtiModeBri, kCtiSigDss1, 18, 0},
        {kHwTypePb22, 3, kCtiModeBri, kCtiSigDss1, 0, 0},
        {0, 0, kCtiModeBri, kCtiSigDss1, 0, 0},
        {0, 0, kCtiModePots, kCtiSigPots, 18, 18},
    };
    for (const Case& c : kCases) {
        // The mode is cast to int so that the uint8_t prints as a number rather than a character.
        SCOPED_TRACE(testing::Message() << c.type << "/" << int(c.position) << " mode " << int(c.mode));
        // The record is value-initialised, so every field other than card type and position is
        // zero.
        cCtiPortRecord port{};
        port.cardType = c.type;
        port.position = c.position;
        EXPECT_EQ(CtiCheckModeForDevice(port, c.mode), c.modeResult);
        EXPECT_EQ(CtiCheckSignallingForDevice(port, c.signalling), c.sigResult);
    }
}

}  // namespace
