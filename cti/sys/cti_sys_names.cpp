// The value tables of the switch-wide settings.
#include "cti/sys/cti_sys_names.h"

#include "common/text/text_utils.h"

// Every table ends with a row whose shortName is null; the lookups below stop only there, so a
// table without it would be read past its end. Codes need not start at 0 or be contiguous: this
// one starts at 1.
const cCtiSysName kCtiSysRoutingNames[] = {{1, "EN-BLOC", "EN-BLOC"}, {2, "PREFIX", "PREFIX"}, {0, nullptr, nullptr}};
const cCtiSysName kCtiSysLawNames[] = {{1, "A-LAW", "A-LAW"}, {2, "U-LAW", "U-LAW"}, {0, nullptr, nullptr}};
// 0 is a real value (NO) here. The terminator's code 0 never shadows it because the loops stop on
// the null name before comparing codes.
const cCtiSysName kCtiSysNoYesSysNames[] = {{0, "NO", "NO"}, {1, "YES", "YES"}, {255, "SYS", "SYS"}, {0, nullptr, nullptr}};
// Short and long names differ, and parsing takes either: "ext" and "Extended" both give 1. Display
// picks one through CtiSysShortName or CtiSysLongName.
const cCtiSysName kCtiSysCoderSetNames[] = {{0, "NORM", "NORMAL"}, {1, "EXT", "EXTENDED"}, {0, nullptr, nullptr}};
const cCtiSysName kCtiSysDtmfNames[] = {{0, "NO", "NO"}, {1, "INBAND", "INBAND"}, {2, "OUTBAND", "OUTBAND"},
                                        {0, nullptr, nullptr}};
const cCtiSysName kCtiSysToneSetNames[] = {{1, "USERDEF", "USERDEF"}, {2, "ITALY", "ITALY"}, {3, "MORVEK", "MORVEK"},
                                           {0, nullptr, nullptr}};
const cCtiSysName kCtiSysCnmNames[] = {{0, "NORMAL", "NORMAL"}, {1, "FAST", "FAST"}, {2, "OFF", "OFF"},
                                       {3, "EXTENDED", "EXTENDED"}, {0, nullptr, nullptr}};
const cCtiSysName kCtiSysAddrBookSourceNames[] = {{0, "MORVEK-AB", "MORVEK-ADDRBOOK"},
                                                  {1, "LDAP-LOC", "LDAP-LOCAL"},
                                                  {2, "LDAP-REM", "LDAP-REMOTE"},
                                                  {0, nullptr, nullptr}};
const cCtiSysName kCtiSysTranscodingNames[] = {{0, "MCD-FIRST", "MCD-FIRST"}, {1, "AC-FIRST", "AC-FIRST"},
                                               {2, "MCD-ONLY", "MCD-ONLY"},   {3, "AC-ONLY", "AC-ONLY"},
                                               {0, nullptr, nullptr}};
const cCtiSysName kCtiSysDateTimeNames[] = {{0, "LOC", "LOCAL"}, {1, "UTC", "UTC"}, {0, nullptr, nullptr}};
const cCtiSysName kCtiSysMohSourceNames[] = {{0, "MSG", "MSG"}, {1, "LINE-IN", "LINE-IN"},
                                             {2, "AUTO-LINE-IN", "AUTO-LINE-IN"}, {0, nullptr, nullptr}};
// A single-value table, so parsing accepts only ETSI and gives code 0.
const cCtiSysName kCtiSysClipStdNames[] = {{0, "ETSI", "ETSI"}, {0, nullptr, nullptr}};
const cCtiSysName kCtiSysNlpModeNames[] = {{1, "CLIP", "CLIP"}, {2, "SILENCE", "SILENCE"}, {0, nullptr, nullptr}};
const cCtiSysName kCtiSysClkNames[] = {{1, "INT", "INT"}, {2, "ANYTE", "ANYTE"}, {3, "LIST", "LIST"},
                                       {0, nullptr, nullptr}};
// Codes come from the section enum. kCtiSecPotsVpots has no row, so CtiSysSectionCode never
// returns 15.
const cCtiSysName kCtiSysSectionNames[] = {
    {kCtiSecRouter, "ROUTER", "ROUTER"}, {kCtiSecLcs, "LCS", "LCS"},       {kCtiSecCallTry, "CALLTRY", "CALLTRY"},
    {kCtiSecAddrBook, "ADDRBOOK", "ADDRBOOK"}, {kCtiSecEec, "EEC", "EEC"}, {kCtiSecAudio, "AUDIO", "AUDIO"},
    {kCtiSecPots, "POTS", "POTS"},       {kCtiSecCell, "CELL", "CELL"},    {kCtiSecIsdn, "ISDN", "ISDN"},
    {kCtiSecTones, "TONES", "TONES"},    {kCtiSecClock, "CLOCK", "CLOCK"}, {kCtiSecDsp, "DSP", "DSP"},
    {kCtiSecSwac, "SWAC", "SWAC"},       {kCtiSecVpots, "VPOTS", "VPOTS"}, {0, nullptr, nullptr}};

// Returns false for a null table or text and leaves *code unchanged. The first row whose short or
// long name matches wins; code itself is not checked for null.
bool CtiSysParseName(const cCtiSysName* table, const char* text, uint8_t* code) {
    if (!table || !text) return false;
    for (; table->shortName; ++table) {
        if (TxtEqualNoCase(text, table->shortName) || TxtEqualNoCase(text, table->longName)) {
            *code = table->code;
            return true;
        }
    }
    return false;
}

// A null table is treated like an empty one. code is wider than the stored uint8_t, so for example
// 256 never matches and gives "Unknown".
const char* CtiSysShortName(const cCtiSysName* table, uint32_t code) {
    for (; table && table->shortName; ++table)
        if (table->code == code) return table->shortName;
    return "Unknown";
}

const char* CtiSysLongName(const cCtiSysName* table, uint32_t code) {
    for (; table && table->shortName; ++table)
        if (table->code == code) return table->longName;
    return "Unknown";
}

uint8_t CtiSysSectionCode(const char* text) {
    uint8_t code = 0;
    // 0 doubles as "no section" because the section codes start at 1; the local is ignored when
    // parsing fails.
    return CtiSysParseName(kCtiSysSectionNames, text, &code) ? code : 0;
}
