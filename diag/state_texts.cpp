// State texts of the debug log events and the small code lists of the event
// details.
#include "diag/code_tables.h"

#include <cstddef>

namespace {

// Codes first..last give the text.
struct cTextRange {
    // Inclusive low end of the range, compared with the code's low byte.
    uint8_t first;
    // Inclusive high end; a row whose first equals its last names one code, and 255 as last
    // reaches the top of the byte.
    uint8_t last;
    const char* text;
};

// The array size is deduced from the table, so each table is passed whole with no separate count,
// and a row added to a table is searched at once.
template <size_t N>
const char* RangeText(const cTextRange (&rows)[N], uint32_t code, const char* dflt)
{
    // Only the low byte of the code is looked at: a code of 0x103 is matched as 3, so higher bits
    // never pick another text.
    const uint32_t byte = code & 0xFF;
    // Rows are tried in table order and the first range holding the byte wins; no two ranges of
    // the tables here overlap, so order only matters if a row is added over an existing one.
    for (const cTextRange& row : rows) {
        if (byte >= row.first && byte <= row.last)
            return row.text;
    }
    // A byte no row covers gets the caller's default, which differs from table to table, such as
    // "NA", "na", "ERR" or "UNKNOWN".
    return dflt;
}

}  // namespace

// The rows cover every byte from 0 to 255, so the default "down" passed below is never returned;
// 7, for example, falls in the 6..255 row and gives "NA".
constexpr cTextRange kDiagTextLayer2Rows[] = {
    {0, 0, "down"}, {1, 1, "cg"}, {2, 2, "down"}, {3, 3, "CONN"}, {4, 4, "frmr"}, {5, 5, "wait"}, {6, 255, "NA"},
};
const char* DiagTextLayer2(uint32_t code) { return RangeText(kDiagTextLayer2Rows, code, "down"); }
constexpr cTextRange kDiagTextLayer3Rows[] = {{0, 0, "down"}, {1, 1, "rstg"}, {2, 2, "rstd"}, {3, 3, "RDY"}};
// Codes 4 to 255 have no row and give the default "NA".
const char* DiagTextLayer3(uint32_t code) { return RangeText(kDiagTextLayer3Rows, code, "NA"); }
constexpr cTextRange kDiagTextL1StateRows[] = {{0, 0, "dn"}, {1, 1, "UP"}, {2, 2, "HT"}, {3, 3, "FL"}};
const char* DiagTextL1State(uint32_t code) { return RangeText(kDiagTextL1StateRows, code, "NA"); }
constexpr cTextRange kDiagTextSignalRows[] = {{0, 0, "dn"}, {1, 1, "UP"}};
const char* DiagTextSignal(uint32_t code) { return RangeText(kDiagTextSignalRows, code, "NA"); }
constexpr cTextRange kDiagTextPLinkRows[] = {{0, 0, "RD"}, {1, 1, "ln"}, {2, 2, "le"}, {3, 3, "d1"}, {4, 4, "d2"}};
const char* DiagTextPLink(uint32_t code) { return RangeText(kDiagTextPLinkRows, code, "NA"); }
// One row gives "RD" for 0 to 3; 5, 6 and 10 give it too through rows of their own, and 11 and up
// fall to "NA".
constexpr cTextRange kDiagTextSLinkRows[] = {
    {0, 3, "RD"}, {4, 4, "CN"}, {5, 5, "RD"}, {6, 6, "RD"}, {7, 7, "ln"}, {8, 8, "s1"}, {9, 9, "s2"}, {10, 10, "RD"},
};
const char* DiagTextSLink(uint32_t code) { return RangeText(kDiagTextSLinkRows, code, "NA"); }
// Only four codes have rows: 0 gives a single blank, a code of 0x190 has low byte 144 and gives
// "L1DOWN", and any other byte, 1 for instance, gives "ERR".
constexpr cTextRange kDiagTextAtnRows[] = {{0, 0, " "}, {9, 9, "NOCHAN"}, {144, 144, "L1DOWN"}, {160, 160, "L2DOWN"}};
const char* DiagTextAtn(uint32_t code) { return RangeText(kDiagTextAtnRows, code, "ERR"); }
constexpr cTextRange kDiagTextState267Rows[] = {
    {0, 0, "DN"}, {1, 1, "RD"}, {2, 2, "TD"}, {3, 3, "HL"}, {4, 4, "FL"}, {5, 5, "NG"},
};
const char* DiagTextState267(uint32_t code) { return RangeText(kDiagTextState267Rows, code, "NA"); }
constexpr cTextRange kDiagTextPppRows[] = {
    {0, 0, "s1"}, {1, 1, "s2"}, {2, 2, "s3"}, {3, 3, "DN"}, {4, 4, "DN"}, {5, 5, "UP"}, {6, 6, "DN"},
};
const char* DiagTextPpp(uint32_t code) { return RangeText(kDiagTextPppRows, code, "NA"); }
// Codes 0 to 7 share "dn" through one range; 9 and up give "NA".
constexpr cTextRange kDiagTextPppLinkRows[] = {{0, 7, "dn"}, {8, 8, "CN"}};
const char* DiagTextPppLink(uint32_t code) { return RangeText(kDiagTextPppLinkRows, code, "NA"); }
constexpr cTextRange kDiagTextState276Rows[] = {{0, 0, "ig"}, {1, 1, "dn"}, {2, 2, "RD"}};
// Codes 3 and up give the longer default "UNKNOWN" rather than a two-letter text.
const char* DiagTextState276(uint32_t code) { return RangeText(kDiagTextState276Rows, code, "UNKNOWN"); }
// Rows cover 1 to 3, 14, 18, 19 and 20 to 255; the rest, 0, 4 to 13 and 15 to 17, get the default
// "dn", the same text as 19.
constexpr cTextRange kDiagTextIsdnL1Rows[] = {
    {1, 1, "RD"}, {2, 2, "HL"}, {3, 3, "FL"}, {14, 14, "RD"}, {18, 18, "UP"}, {19, 19, "dn"}, {20, 255, "NA"},
};
const char* DiagTextIsdnL1(uint32_t code) { return RangeText(kDiagTextIsdnL1Rows, code, "dn"); }
// The 4..6 range gives "dn" for three codes; 2 and 3 have no row and give "NA".
constexpr cTextRange kDiagTextSapiRows[] = {{0, 0, "in"}, {1, 1, "dn"}, {4, 6, "dn"}, {7, 7, "UP"}, {8, 8, "UP"}};
const char* DiagTextSapi(uint32_t code) { return RangeText(kDiagTextSapiRows, code, "NA"); }
constexpr cTextRange kDiagTextPotsRows[] = {
    {0, 0, "ONH"}, {1, 1, "RING"}, {2, 2, "OFFH"}, {3, 3, "down"}, {4, 4, "stby"}, {5, 5, "FAIL"},
};
const char* DiagTextPots(uint32_t code) { return RangeText(kDiagTextPotsRows, code, "NA"); }
constexpr cTextRange kDiagTextVpotsRows[] = {
    {0, 0, "OFFL"}, {1, 1, "RING"}, {2, 2, "ONL"}, {3, 3, "down"}, {4, 4, "stby"}, {5, 5, "FAIL"},
};
const char* DiagTextVpots(uint32_t code) { return RangeText(kDiagTextVpotsRows, code, "NA"); }
constexpr cTextRange kDiagTextIpsecRows[] = {{0, 0, "dn"}, {1, 1, "RD"}};
// The default here is lowercase "na", unlike Ike's "NA" below; callers get the case as it stands.
const char* DiagTextIpsec(uint32_t code) { return RangeText(kDiagTextIpsecRows, code, "na"); }
constexpr cTextRange kDiagTextIkeRows[] = {{0, 0, "dn"}, {1, 1, "RD"}, {2, 2, "in"}, {3, 3, "ig"}};
const char* DiagTextIke(uint32_t code) { return RangeText(kDiagTextIkeRows, code, "NA"); }
constexpr cTextRange kDiagTextState291Rows[] = {{0, 0, "in"}, {1, 1, "RD"}};
const char* DiagTextState291(uint32_t code) { return RangeText(kDiagTextState291Rows, code, "ERR"); }
constexpr cTextRange kDiagTextState292Rows[] = {{0, 0, "in"}, {1, 1, "RD"}};
const char* DiagTextState292(uint32_t code) { return RangeText(kDiagTextState292Rows, code, "ERR"); }
constexpr cTextRange kDiagTextState293Rows[] = {{0, 0, "dn"}, {1, 1, "RD"}};
const char* DiagTextState293(uint32_t code) { return RangeText(kDiagTextState293Rows, code, "na"); }
constexpr cTextRange kDiagTextState294Rows[] = {{0, 0, "dn"}, {1, 1, "RD"}, {2, 2, "in"}, {3, 3, "ee"}};
const char* DiagTextState294(uint32_t code) { return RangeText(kDiagTextState294Rows, code, "na"); }
constexpr cTextRange kDiagTextCellularRows[] = {{0, 0, "dn"}, {1, 1, "RD"}, {2, 2, "iu"}, {3, 3, "bl"}};
const char* DiagTextCellular(uint32_t code) { return RangeText(kDiagTextCellularRows, code, "ERR"); }
constexpr cTextRange kDiagTextIpStateRows[] = {{0, 0, "dn"}, {1, 1, "UP"}, {2, 2, "gU"}, {3, 3, "gD"}};
const char* DiagTextIpState(uint32_t code) { return RangeText(kDiagTextIpStateRows, code, "na"); }
constexpr cTextRange kDiagTextIpLinkRows[] = {
    {0, 0, "ld"}, {1, 1, "LR"}, {2, 2, "ln"}, {3, 3, "RD"}, {4, 4, "cg"}, {5, 5, "cd"}, {6, 6, "CN"}, {7, 7, "dl"},
    {8, 8, "wt"}, {9, 9, "ht"}, {10, 10, "fl"},
};
const char* DiagTextIpLink(uint32_t code) { return RangeText(kDiagTextIpLinkRows, code, "na"); }
constexpr cTextRange kDiagTextPingRows[] = {{0, 0, "dn"}, {1, 1, "UP"}, {2, 2, "na"}};
const char* DiagTextPing(uint32_t code) { return RangeText(kDiagTextPingRows, code, "na"); }
constexpr cTextRange kDiagTextTunnelRows[] = {{0, 0, "dn"}, {1, 1, "sU"}, {2, 2, "UP"}, {3, 3, "bU"}};
const char* DiagTextTunnel(uint32_t code) { return RangeText(kDiagTextTunnelRows, code, "na"); }
// Every text of this table, and its default ".", is one character long, so each result has the
// same width.
constexpr cTextRange kDiagTextPathRows[] = {{0, 0, "d"}, {1, 1, "a"}, {2, 2, "w"}, {3, 3, "U"}, {4, 4, "-"}};
const char* DiagTextPath(uint32_t code) { return RangeText(kDiagTextPathRows, code, "."); }
constexpr cTextRange kDiagTextState297Rows[] = {{0, 0, "dn"}, {1, 1, "UP"}, {2, 2, "in"}};
const char* DiagTextState297(uint32_t code) { return RangeText(kDiagTextState297Rows, code, "NA"); }
// State299 and State311 read the State297 table, so a change to that table changes all three
// texts.
const char* DiagTextState299(uint32_t code) { return RangeText(kDiagTextState297Rows, code, "NA"); }
const char* DiagTextState311(uint32_t code) { return RangeText(kDiagTextState297Rows, code, "NA"); }
constexpr cTextRange kDiagTextUsb297Rows[] = {{0, 0, "ds"}, {1, 1, "CN"}};
const char* DiagTextUsb297(uint32_t code) { return RangeText(kDiagTextUsb297Rows, code, "NA"); }
// Usb299, Usb311 and Usb309 share the Usb297 table with Usb297 itself; editing it changes all
// four.
const char* DiagTextUsb299(uint32_t code) { return RangeText(kDiagTextUsb297Rows, code, "NA"); }
const char* DiagTextUsb311(uint32_t code) { return RangeText(kDiagTextUsb297Rows, code, "NA"); }
const char* DiagTextUsb309(uint32_t code) { return RangeText(kDiagTextUsb297Rows, code, "NA"); }
// State298 and Usb298 keep tables of their own, spelled in capitals, so they don't follow the
// State297 and Usb297 tables.
constexpr cTextRange kDiagTextState298Rows[] = {{0, 0, "DN"}, {1, 1, "UP"}, {2, 2, "IN"}};
const char* DiagTextState298(uint32_t code) { return RangeText(kDiagTextState298Rows, code, "NA"); }
constexpr cTextRange kDiagTextUsb298Rows[] = {{0, 0, "DS"}, {1, 1, "CN"}};
const char* DiagTextUsb298(uint32_t code) { return RangeText(kDiagTextUsb298Rows, code, "NA"); }
// 255 has its own row giving lowercase "na", while any other unlisted byte, 2 for example, gets
// the default "NA".
constexpr cTextRange kDiagTextPowerRows[] = {{0, 0, "Main"}, {1, 1, "Batt"}, {255, 255, "na"}};
const char* DiagTextPower(uint32_t code) { return RangeText(kDiagTextPowerRows, code, "NA"); }
constexpr cTextRange kDiagTextBatteryRows[] = {{0, 0, "np"}, {1, 1, "PR"}, {2, 2, "ts"}, {255, 255, "na"}};
const char* DiagTextBattery(uint32_t code) { return RangeText(kDiagTextBatteryRows, code, "NA"); }
constexpr cTextRange kDiagTextPort308Rows[] = {{0, 0, "dn"}, {1, 1, "au"}, {2, 2, "wt"}, {3, 3, "UP"}, {4, 4, "-"}};
const char* DiagTextPort308(uint32_t code) { return RangeText(kDiagTextPort308Rows, code, "NA"); }
constexpr cTextRange kDiagTextBChannel308Rows[] = {
    {0, 3, "RD"}, {4, 4, "CN"}, {5, 5, "CN"}, {6, 6, "RD"}, {7, 7, "RD"}, {8, 8, "ln"}, {9, 9, "s1"}, {10, 10, "s2"},
    {11, 11, "RD"},
};
// Unlike its neighbours this table's default is "-", given for codes 12 and above.
const char* DiagTextBChannel308(uint32_t code) { return RangeText(kDiagTextBChannel308Rows, code, "-"); }
constexpr cTextRange kDiagTextState312Rows[] = {{0, 0, "dn"}, {1, 1, "RD"}};
const char* DiagTextState312(uint32_t code) { return RangeText(kDiagTextState312Rows, code, "na"); }
constexpr cTextRange kDiagTextState313Rows[] = {{0, 0, "DOWN"}, {1, 1, "SYNC"}, {2, 2, "UP"}};
const char* DiagTextState313(uint32_t code) { return RangeText(kDiagTextState313Rows, code, "ERR"); }
constexpr cTextRange kDiagTextVrrpRows[] = {{0, 0, "BACKUP"}, {1, 1, "MASTER"}, {2, 2, "INIT"}, {3, 3, "FAULT"}};
const char* DiagTextVrrp(uint32_t code) { return RangeText(kDiagTextVrrpRows, code, "UNKNOWN"); }
constexpr cTextRange kDiagTextCollRows[] = {{0, 0, "in"}, {1, 1, "dn"}, {2, 2, "UP"}};
const char* DiagTextColl(uint32_t code) { return RangeText(kDiagTextCollRows, code, "na"); }
constexpr cTextRange kDiagTextCdrRows[] = {{0, 0, "in"}, {1, 1, "dn"}, {2, 2, "UP"}, {3, 3, "st"}};
const char* DiagTextCdr(uint32_t code) { return RangeText(kDiagTextCdrRows, code, "na"); }
constexpr cTextRange kDiagTextDiskRows[] = {{0, 0, "un"}, {1, 1, "UP"}, {2, 2, "DN"}};
const char* DiagTextDisk(uint32_t code) { return RangeText(kDiagTextDiskRows, code, "na"); }

// Gaps such as 6 to 9, 15 to 17, or 19 and 20 have no row and give "Err"; codes 4, 5 and 72 all
// read "DATA".
constexpr cTextRange kCtiCallTypeTextRows[] = {
    {0, 0, "TR"}, {1, 1, "VtoC"}, {2, 2, "CtoV"}, {3, 3, "CtoC"}, {4, 4, "DATA"}, {5, 5, "DATA"}, {10, 10, "VtoI"},
    {11, 11, "ItoV"}, {12, 12, "CtoI"}, {13, 13, "ItoC"}, {14, 14, "ItoI"}, {18, 18, "Unk"}, {21, 21, "DtoV"},
    {22, 22, "DtoC"}, {23, 23, "DtoI"}, {25, 25, "VtoD"}, {26, 26, "CtoD"}, {27, 27, "ItoD"}, {32, 32, "DtoD"},
    {33, 33, "StoV"}, {34, 34, "StoC"}, {35, 35, "StoI"}, {37, 37, "StoD"}, {38, 38, "VtoS"}, {39, 39, "CtoS"},
    {40, 40, "ItoS"}, {42, 42, "DtoS"}, {43, 43, "StoS"}, {44, 44, "AtoV"}, {45, 45, "AtoC"}, {46, 46, "AtoI"},
    {48, 48, "AtoD"}, {49, 49, "AtoS"}, {50, 50, "VtoA"}, {51, 51, "CtoA"}, {52, 52, "ItoA"}, {54, 54, "DtoA"},
    {55, 55, "StoA"}, {56, 56, "AtoA"}, {57, 57, "GtoV"}, {58, 58, "GtoC"}, {59, 59, "GtoI"}, {61, 61, "GtoD"},
    {62, 62, "GtoS"}, {63, 63, "GtoA"}, {64, 64, "VtoG"}, {65, 65, "CtoG"}, {66, 66, "ItoG"}, {68, 68, "DtoG"},
    {69, 69, "StoG"}, {70, 70, "AtoG"}, {71, 71, "GtoG"}, {72, 72, "DATA"},
};
const char* CtiCallTypeText(uint32_t code) { return RangeText(kCtiCallTypeTextRows, code, "Err"); }
// Only 0 and 1 have texts; every other result code reads "Unknown".
constexpr cTextRange kSmsResultTextRows[] = {{0, 0, "Recipient not valid"}, {1, 1, "No free session"}};
const char* SmsResultText(uint32_t code) { return RangeText(kSmsResultTextRows, code, "Unknown"); }
// Rows start at 1, so a cause of 0 gives "NA", as does 15 and above.
constexpr cTextRange kSLinkCauseTextRows[] = {
    {1, 1, "INIT"}, {2, 2, "TIMEINACT"}, {3, 3, "LINKCHECK"}, {4, 4, "PLINKREADY"}, {5, 5, "TERMREQ"},
    {6, 6, "NEGFAIL"}, {7, 7, "NEGTIME"}, {8, 8, "DISC"}, {9, 9, "ECHOFAIL"}, {10, 10, "UDT-EXPIRY"},
    {11, 11, "TI-EXPIRY"}, {12, 12, "IPRTR-PINGFAIL"}, {13, 13, "PPP-DEPRES-UP"}, {14, 14, "AUTHFAIL"},
};
const char* SLinkCauseText(uint32_t code) { return RangeText(kSLinkCauseTextRows, code, "NA"); }
