// The IPsec table commands: A, C, S and D IPSEC POLICY: and SA:, one family
// of handlers over the policy and the association table.
#include <cstdio>
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "confdb/tab_manager.h"
#include "ip/services/ipsec/ipsec_tables.h"

namespace {

// Message codes for a parameter that does not fit the record's current settings, and for
// unexpected trailing text.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
// Names are held in kNameMax + 1 bytes, so the stored text always ends with a zero.
constexpr uint32_t kNameMax = 32;
constexpr uint32_t kListKeyWidth = 14;
// The separator line is written under the header and after every row.
constexpr char kRule[] = "-------------------------------------------------------------------------------";

// What differs between the policy and the association commands.
struct cIpsecFamily {
    uint16_t table;
    uint32_t last;
    const char* keyword;
    const char* title;
    const CliParamDesc* params;
    CliMessageCode full, empty, exists, notPresent, invalid;
    uint32_t helpAdd, helpClear, helpShow, helpSet;
    const char* noRows;
};

}  // namespace

// The row order must match kColumns in ApplyIpsecPolicyParams. There, the position of the matched
// row selects the column, so a new row needs its column at the same position.
constexpr CliParamDesc CliIpsecPolicyParamTable[] = {
    {"NAME:", "Name of the current policy record. \r\n           Max 32 ASCII characters. Space not allowed.", 0, 0, 0},
    {"DIR:", "Direction for this policy record [OUT, IN]", 0, 0, 0},
    {"BUNDLE:",
     "Number of SA bundle group associated with this policy record\r\n"
     "           [0..255, NONE]. Not defined groups are displayed between square\r\n"
     "           brackets.",
     0, 0, 0},
    {"RULE:", "Rule for this policy record [BYPASS, DROP, IPSEC]", 0, 0, 0},
    {"NET-SRC:", "Source subnet address and mask in Slash Notation [x.x.x.x/yy]", 0, 0, 0},
    {"NET-DST:", "Destination subnet address and mask in Slash Notation [x.x.x.x/yy]", 0, 0, 0},
    {"PORT-SRC:", "Source port of the upper protocol (TCP, UDP) [*, 1..65535]", 0, 0, 0},
    {"PORT-DST:", "Destination port of the upper protocol (TCP, UDP) [*, 1..65535]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The row order must match the twelve entries of kColumns in ApplyIpsecSaParams, position for
// position.
constexpr CliParamDesc CliIpsecSaParamTable[] = {
    {"NAME:",
     "Name of the current security association record.\r\n           Max 32 ASCII characters. Space not allowed.",
     0, 0, 0},
    {"SPI:", "Specifies Security Parameter Index (SPI) [NONE, 0x100..0xFFFFFFFF]", 0, 0, 0},
    {"BUNDLE:", "Number of SA bundle group [0..256, NONE]", 0, 0, 0},
    {"SRC-IP:",
     "Source IP address for the this security association record\r\n"
     "           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     0, 0, 0},
    {"DST-IP:",
     "Destination IP address for the this security association record\r\n"
     "           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     0, 0, 0},
    {"PROT:", "Protocol for this security association record [AH, ESP]", 0, 0, 0},
    {"AUTH:", "Authentication method for the AH or ESP protocols [NONE, MD5, SHA1]", 0, 0, 0},
    {"AUTHKEY:",
     "Authentication key for the AH or ESP protocols.\r\n"
     "           ASCII printable string:\r\n"
     "           - for MD5 authentication: exactly 16 characters are required.\r\n"
     "           - for SHA authentication: exactly 20 characters are required.\r\n"
     "           Spaces require double quotes (E.g. \"my key\").\r\n"
     "                                            <Only for AUTH: not equal to NONE>",
     0, 0, 0},
    {"CIPHER:",
     "Encryption algorithm for the ESP protocol [NONE, DES, 3DES, IDEA,\r\n"
     "           CAST, BLOWFISH, AES128, AES192, AES256]         <Only for PROT:ESP>",
     0, 0, 0},
    {"ENCKEY:",
     "Encryption key for the ESP protocol.\r\n"
     "           ASCII printable string:\r\n"
     "           - for DES encryption: exactly 8 characters are required.\r\n"
     "           - for IDEA,CAST,BLOWFISH,AES128 encryption: exactly 16 characters.\r\n"
     "           - for 3DES,AES192 encryption: exactly 24 characters are required.\r\n"
     "           - for AES256 encryption: exactly 32 characters are required.\r\n"
     "           Spaces require double quotes (E.g. \"my key\").\r\n"
     "                               <Only for PROT:ESP and CIPHER: not equal to NONE>",
     0, 0, 0},
    {"TUNNEL:", "Tunnel mode flag [NO, YES]", 0, 0, 0},
    {"SIDE:", "Tunnel side [NONE, AUTO, INSIDE, OUTSIDE, VPN, DMZ]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr cIpsecFamily kPolicyFamily{kIpsecPolicyTable, kIpsecPolicyRows - 1, "POLICY:", "IPSEC Security Policy",
                                     CliIpsecPolicyParamTable, 438, 439, 440, 441, 442, 270, 271, 272, 273,
                                     "*** NO IPSEC SECURITY POLICIES DEFINED ***"};
constexpr cIpsecFamily kSaFamily{kIpsecSaTable, kIpsecSaRows - 1, "SA:", "IPSEC Security Association",
                                 CliIpsecSaParamTable, 443, 444, 445, 446, 447, 274, 275, 276, 277,
                                 "*** NO IPSEC SECURITY ASSOCIATIONS DEFINED ***"};

// A true value selects the association family, and false selects the policy family.
const cIpsecFamily& FamilyOf(bool sa) { return sa ? kSaFamily : kPolicyFamily; }

// Column 1 is the row's used flag. IpsecAddRow sets it to 1 and clears it again when the
// parameters fail.
int SetUsed(uint16_t table, uint32_t row, uint8_t used) {
    uint32_t length = sizeof used;
    return TabSetParam(table, row, 1, &used, &length);
}

// The value is staged in a zero-filled 64-byte buffer. The callers here pass at most 33 bytes (a
// name), so the whole value is copied.
int SetColumn(uint16_t table, uint32_t row, uint16_t column, const void* value, uint32_t size) {
    uint8_t data[64] = {};
    std::memcpy(data, value, size < sizeof data ? size : sizeof data);
    uint32_t length = size;
    return TabSetParam(table, row, column, data, &length);
}

// A name longer than 32 characters is rejected before anything is stored. Otherwise the full 33
// zero-padded bytes are written, so an empty name stores all zeros.
int SetName(uint16_t table, uint32_t row, const char* value) {
    const size_t n = std::strlen(value);
    if (n > kNameMax) return CFG_INVALID_LENGTH;
    char name[kNameMax + 1] = {};
    std::memcpy(name, value, n);
    return SetColumn(table, row, 2, name, sizeof name);
}

// "NONE" or a decimal number of one to five digits.
int SetBundle(uint16_t table, uint32_t row, uint16_t column, const char* value) {
    uint16_t bundle = kIpsecBundleNone;
    if (!TxtEqualNoCase(value, "NONE")) {
        const size_t n = std::strlen(value);
        if (n == 0 || n > 5 || !ValParseU16(value, &bundle)) return CFG_INVALID_VALUE;
    }
    return SetColumn(table, row, column, &bundle, sizeof bundle);
}

int SetNetwork(uint32_t row, uint16_t column, const char* value) {
    cIpAddrMask net{};
    if (ValParseIPv4Prefix(value, &net.address, &net.mask) != 2) return CFG_INVALID_VALUE;
    return SetColumn(kIpsecPolicyTable, row, column, &net, sizeof net);
}

int SetPort(uint32_t row, uint16_t column, const char* value) {
    uint16_t port = 0;
    // "*" stores 0, and AppendPort shows 0 back as "*". A numeric "0" stores the same value.
    if (std::strcmp(value, "*") != 0 && !ValParseU16(value, &port)) return CFG_INVALID_VALUE;
    return SetColumn(kIpsecPolicyTable, row, column, &port, sizeof port);
}

// Hexadecimal digits without "0x", or "NONE"; empty is 0. More than eight
// significant digits do not fit the field.
int SetSpi(uint32_t row, const char* value) {
    uint32_t spi = 0;
    // Leading zeros are stripped but the last digit is kept, so "000000100" becomes "100" and
    // stores 0x100, and "0" stays "0". The signed result is reinterpreted, so "FFFFFFFF" stores
    // 0xFFFFFFFF.
    if (!TxtEqualNoCase(value, "NONE") && value[0] != '\0') {
        const char* digits = value;
        while (digits[0] == '0' && digits[1] != '\0') ++digits;
        int32_t parsed = 0;
        if (std::strlen(digits) > 8 || !ValParseHex32(digits, &parsed)) return CFG_INVALID_VALUE;
        spi = static_cast<uint32_t>(parsed);
    }
    return SetColumn(kIpsecSaTable, row, kIpsecSaSpi, &spi, sizeof spi);
}

int ParseDir(const char* text, uint8_t* v) { return IpsecCodeFromText(kIpsecDirTable, text, v); }
int ParseRule(const char* text, uint8_t* v) { return IpsecCodeFromText(kIpsecRuleTable, text, v); }
int ParseProt(const char* text, uint8_t* v) { return IpsecCodeFromText(kIpsecProtTable, text, v); }
int ParseAuth(const char* text, uint8_t* v) { return IpsecCodeFromText(kIpsecAuthTable, text, v); }
int ParseCipher(const char* text, uint8_t* v) { return IpsecCodeFromText(kIpsecCipherTable, text, v); }
int ParseSide(const char* text, uint8_t* v) { return IpsecCodeFromText(kIpsecSideTable, text, v); }

// The 8 raw bytes of the field are copied into a cIpAddrMask before they are formatted.
void AppendPrefix(cTextStream& s, const uint8_t (&field)[8]) {
    cIpAddrMask net{};
    std::memcpy(&net, field, sizeof net);
    TxtAppendIPv4Prefix(s, net.address, net.mask);
}

void AppendPort(cTextStream& s, uint16_t port, int32_t width) {
    if (port == 0)
        s.AppendTextWidth("*", width);
    else
        s.AppendUIntWidth(port, width);
}

// When markUnserved is set, a bundle for which IpsecSaFindBundle finds no association is
// bracketed. For example, bundle 7 with no association in it becomes "[7]". Policy rows pass true
// and association rows pass false.
void AppendBundle(cTextStream& s, uint16_t bundle, int32_t width, bool markUnserved) {
    char text[16] = {};
    if (bundle == kIpsecBundleNone)
        std::snprintf(text, sizeof text, "NONE");
    else if (markUnserved && !IpsecSaFindBundle(bundle, nullptr))
        std::snprintf(text, sizeof text, "[%u]", static_cast<unsigned>(bundle));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(bundle));
    s.AppendTextWidth(text, width);
}

// 0 shows as NONE; any other value shows as eight uppercase hex digits, so 0x100 becomes
// "00000100".
void AppendSpi(cTextStream& s, uint32_t spi, int32_t width) {
    char text[16] = {};
    if (spi == 0)
        std::snprintf(text, sizeof text, "NONE");
    else
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(spi));
    s.AppendTextWidth(text, width);
}

void AppendAddress(cTextStream& s, uint32_t address) { TxtAppendIPv4(s, address, 1); }

void ListKey(cTextStream& s, const char* key) { s.AppendTextWidth(key, -static_cast<int32_t>(kListKeyWidth)); }

// The stored name may lack a terminator. At most min(size, 32) bytes go into a zeroed 33-byte
// buffer, so the text passed on is always terminated.
void AppendName(cTextStream& s, const char* field, size_t size, int32_t width) {
    char name[kNameMax + 1] = {};
    std::memcpy(name, field, strnlen(field, size < kNameMax ? size : kNameMax));
    s.AppendTextWidth(name, width);
}

}  // namespace

// The two labelled lines give the field layout of the two-line rows written by
// IpsecPolicyAppendRow. The function returns the stream length after writing.
uint32_t IpsecPolicyAppendHeader(cTextStream& s) {
    s.AppendText(kRule).AppendNewline();
    s.AppendText("POLICY:  NAME:                            NET-SRC:           PORT-SRC:").AppendNewline();
    s.AppendText("         DIR: BUNDLE: RULE:               NET-DST:           PORT-DST:").AppendNewline();
    s.AppendText(kRule).AppendNewline();
    return s.GetLength();
}

// The first line holds index, name, source prefix and source port. The second holds direction,
// bundle, rule, destination prefix and destination port. The widths match the header columns, and
// the last two arguments are not read.
uint32_t IpsecPolicyAppendRow(uint32_t index, const cIpSecPolicy& p, cTextStream& s, char*, uint32_t) {
    s.AppendUIntWidth(index, -9);
    AppendName(s, p.name, sizeof p.name, -33);
    AppendPrefix(s, p.srcNet);
    s.AppendChar(' ');
    AppendPort(s, p.srcPort, -10);
    s.AppendNewline().AppendSpaces(9);
    s.AppendTextWidth(IpsecCodeText(kIpsecDirTable, p.direction), -5);
    AppendBundle(s, p.bundle, -8, true);
    s.AppendTextWidth(IpsecCodeText(kIpsecRuleTable, p.rule), -20);
    AppendPrefix(s, p.dstNet);
    s.AppendChar(' ');
    AppendPort(s, p.dstPort, -10);
    s.AppendNewline().AppendText(kRule).AppendNewline();
    return s.GetLength();
}

// The list form puts one keyword and its value on each line, with keywords padded to
// kListKeyWidth.
uint32_t IpsecPolicyAppendList(uint32_t index, const cIpSecPolicy& p, cTextStream& s) {
    ListKey(s, "POLICY:");
    s.AppendUInt(index).AppendNewline();
    ListKey(s, "NAME:");
    AppendName(s, p.name, sizeof p.name, 0);
    s.AppendNewline();
    ListKey(s, "DIR:");
    s.AppendText(IpsecCodeText(kIpsecDirTable, p.direction)).AppendNewline();
    ListKey(s, "BUNDLE:");
    AppendBundle(s, p.bundle, 0, true);
    s.AppendNewline();
    ListKey(s, "RULE:");
    s.AppendText(IpsecCodeText(kIpsecRuleTable, p.rule)).AppendNewline();
    ListKey(s, "NET-SRC:");
    AppendPrefix(s, p.srcNet);
    s.AppendNewline();
    ListKey(s, "NET-DST:");
    AppendPrefix(s, p.dstNet);
    s.AppendNewline();
    ListKey(s, "PORT-SRC:");
    AppendPort(s, p.srcPort, 0);
    s.AppendNewline();
    ListKey(s, "PORT-DST:");
    AppendPort(s, p.dstPort, 0);
    s.AppendNewline().AppendText(kRule).AppendNewline();
    return s.GetLength();
}

uint32_t IpsecSaAppendHeader(cTextStream& s) {
    s.AppendText(kRule).AppendNewline();
    s.AppendText("SA:  NAME:                SPI:           SRC-IP:         PROT: AUTH:    CIPHER:").AppendNewline();
    s.AppendText("     BUNDLE:      TUNNEL: SIDE:          DST-IP:               AUTHKEY: ENCKEY:").AppendNewline();
    s.AppendText(kRule).AppendNewline();
    return s.GetLength();
}

// Protocol code 1 counts as ESP, and the cipher column is written only for it.
uint32_t IpsecSaAppendRow(uint32_t index, const cIpSecAssoc& a, cTextStream& s) {
    const bool esp = a.protocol == 1;
    s.AppendUIntWidth(index, -5);
    const size_t nameLength = strnlen(a.name, sizeof a.name);
    // A name longer than 20 characters does not fit the 21-wide column. For example, a
    // 25-character name shows its first 17 characters followed by "...".
    if (nameLength > 20) {
        char shortName[21] = {};
        std::memcpy(shortName, a.name, 17);
        std::memcpy(shortName + 17, "...", 3);
        s.AppendTextWidth(shortName, -21);
    } else {
        AppendName(s, a.name, sizeof a.name, -21);
    }
    AppendSpi(s, a.spi, -8);
    s.AppendSpaces(7);
    AppendAddress(s, a.srcIp);
    s.AppendChar(' ');
    s.AppendTextWidth(IpsecCodeText(kIpsecProtTable, a.protocol), -6);
    s.AppendTextWidth(IpsecCodeText(kIpsecAuthTable, a.auth), -9);
    if (esp) s.AppendTextWidth(IpsecCodeText(kIpsecCipherTable, a.cipher), -7);
    s.AppendNewline().AppendSpaces(5);
    AppendBundle(s, a.bundle, -13, false);
    s.AppendTextWidth(KwNoYesName(a.tunnel), -8);
    s.AppendTextWidth(IpsecCodeText(kIpsecSideTable, a.side), -15);
    AppendAddress(s, a.dstIp);
    s.AppendSpaces(7);
    // Key contents are never printed; only whether the first key byte is non-zero is passed to
    // TxtAppendMaskChars. Without AUTH, nine spaces keep the ENCKEY column in place.
    if (a.auth != 0) {
        TxtAppendMaskChars(s, a.authKey[0] != 0, 7);
        s.AppendSpaces(2);
    } else {
        s.AppendSpaces(9);
    }
    if (esp) TxtAppendMaskChars(s, a.cipher != 0 && a.encKey[0] != 0, 7);
    s.AppendNewline().AppendText(kRule).AppendNewline();
    return s.GetLength();
}

// AUTHKEY is listed only when AUTH is set. CIPHER is listed only for ESP, and ENCKEY only when a
// cipher is also chosen, the same conditions ApplyIpsecSaParams puts on setting them.
uint32_t IpsecSaAppendList(uint32_t index, const cIpSecAssoc& a, cTextStream& s) {
    const bool esp = a.protocol == 1;
    ListKey(s, "SA:");
    s.AppendUInt(index).AppendNewline();
    ListKey(s, "NAME:");
    AppendName(s, a.name, sizeof a.name, 0);
    s.AppendNewline();
    ListKey(s, "SPI:");
    AppendSpi(s, a.spi, 0);
    s.AppendNewline();
    ListKey(s, "BUNDLE:");
    AppendBundle(s, a.bundle, 0, false);
    s.AppendNewline();
    ListKey(s, "SRC-IP:");
    AppendAddress(s, a.srcIp);
    s.AppendNewline();
    ListKey(s, "DST-IP:");
    AppendAddress(s, a.dstIp);
    s.AppendNewline();
    ListKey(s, "PROT:");
    s.AppendText(IpsecCodeText(kIpsecProtTable, a.protocol)).AppendNewline();
    ListKey(s, "AUTH:");
    s.AppendText(IpsecCodeText(kIpsecAuthTable, a.auth)).AppendNewline();
    if (a.auth != 0) {
        ListKey(s, "AUTHKEY:");
        TxtAppendMaskChars(s, a.authKey[0] != 0, 8);
        s.AppendNewline();
    }
    if (esp) {
        ListKey(s, "CIPHER:");
        s.AppendText(IpsecCodeText(kIpsecCipherTable, a.cipher)).AppendNewline();
        if (a.cipher != 0) {
            ListKey(s, "ENCKEY:");
            TxtAppendMaskChars(s, a.encKey[0] != 0, 8);
            s.AppendNewline();
        }
    }
    ListKey(s, "TUNNEL:");
    s.AppendText(KwNoYesName(a.tunnel)).AppendNewline();
    ListKey(s, "SIDE:");
    s.AppendText(IpsecCodeText(kIpsecSideTable, a.side)).AppendNewline();
    s.AppendText(kRule).AppendNewline();
    return s.GetLength();
}

// ------------------------------------------------------------ A, C and S

CliResult CCliSession::IpsecParseId(bool sa, uint32_t help, bool moreAllowed, char* word) {
    const cIpsecFamily& f = FamilyOf(sa);
    uint32_t helpPos = 0;
    // A help token shows the command's help instead of parsing the id.
    if (HasHelpToken(&helpPos)) return ShowHelp(help, helpPos);
    // The cursor steps back one token, unless it is at 0, before ParseIdArgWord reads the id word.
    if (cursor > 0) --cursor;
    const CliResult r = ParseIdArgWord(f.keyword, f.params, f.title, moreAllowed, word);
    if (r != 0) return r;
    // On success, state.index holds the requested row.
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // An index above the family's last row is reported as an invalid value.
    if (state.index > f.last) return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    return 0;
}

CliResult CCliSession::IpsecAddRow(bool sa) {
    const cIpsecFamily& f = FamilyOf(sa);
    char word[CLI_TOKEN_SIZE] = {};
    CliResult r = IpsecParseId(sa, f.helpAdd, true, word);
    if (r != 0) return r;
    const uint32_t row = state.index;
    // The table is full when its count exceeds last, that is, when every row is in use.
    if (TabRowCount(f.table) > f.last) return ReportMessage(f.full);
    if (TabRowExists(f.table, row)) return ReportMessage(f.exists, word);
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    // The modified flags are saved before the row is touched, so a failed add can restore them.
    TabSaveModified(f.table, &modified, &refreshed);
    if (TabResetRow(f.table, row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    const int used = SetUsed(f.table, row, 1);
    if (used != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(used), word);
    // With no parameters, the new row stays with its reset values and is marked used.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    r = sa ? ApplyIpsecSaParams(row) : ApplyIpsecPolicyParams(row);
    if (r == 0) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // When a parameter fails, the row is marked unused again and the saved flags are restored. The
    // values already stored by earlier tokens stay in its columns.
    SetUsed(f.table, row, 0);
    TabRestoreModified(f.table, modified, refreshed);
    return r;
}

CliResult CCliSession::IpsecClearRow(bool sa) {
    const cIpsecFamily& f = FamilyOf(sa);
    char word[CLI_TOKEN_SIZE] = {};
    const CliResult r = IpsecParseId(sa, f.helpClear, false, word);
    if (r != 0) return r;
    // An empty table is reported before the row lookup.
    if (TabRowCount(f.table) == 0) return ReportMessage(f.empty);
    if (!TabRowExists(f.table, state.index)) return ReportMessage(f.notPresent, word);
    if (TabResetRow(f.table, state.index) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::IpsecSetRow(bool sa) {
    const cIpsecFamily& f = FamilyOf(sa);
    char word[CLI_TOKEN_SIZE] = {};
    CliResult r = IpsecParseId(sa, f.helpSet, true, word);
    if (r != 0) return r;
    if (TabRowCount(f.table) == 0) return ReportMessage(f.empty);
    if (!TabRowExists(f.table, state.index)) return ReportMessage(f.notPresent, word);
    // S needs at least one parameter. A failure leaves the values stored by earlier tokens in
    // place, because nothing is rolled back here.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    r = sa ? ApplyIpsecSaParams(state.index) : ApplyIpsecPolicyParams(state.index);
    return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : r;
}

CliResult CCliSession::AddIpsecPolicy(const CliNode*) { return IpsecAddRow(false); }
CliResult CCliSession::ClearIpsecPolicy(const CliNode*) { return IpsecClearRow(false); }
CliResult CCliSession::SetIpsecPolicy(const CliNode*) { return IpsecSetRow(false); }
CliResult CCliSession::AddIpsecSa(const CliNode*) { return IpsecAddRow(true); }
CliResult CCliSession::ClearIpsecSa(const CliNode*) { return IpsecClearRow(true); }
CliResult CCliSession::SetIpsecSa(const CliNode*) { return IpsecSetRow(true); }

// Each token is copied into scratchA, cut to fit, and matched by keyword. The matched row's
// position picks the column, and the text after the keyword is the value. The loop stops at the
// first failure, reported with the token text. The default branch handles both port columns.
CliResult CCliSession::ApplyIpsecPolicyParams(uint32_t row) {
    constexpr uint16_t kColumns[] = {kIpsecPolName,   kIpsecPolDir,    kIpsecPolBundle,  kIpsecPolRule,
                                     kIpsecPolNetSrc, kIpsecPolNetDst, kIpsecPolPortSrc, kIpsecPolPortDst};
    const uint16_t table = kIpsecPolicyTable;
    const uint16_t r16 = static_cast<uint16_t>(row);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const size_t n = strnlen(Token(cursor), sizeof scratchA - 1);
        std::memcpy(scratchA, Token(cursor), n);
        scratchA[n] = '\0';
        const CliParamDesc* desc = CliFindParamRow(CliIpsecPolicyParamTable, scratchA);
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, scratchA);
        const uint16_t column = kColumns[desc - CliIpsecPolicyParamTable];
        const char* value = scratchA + std::strlen(desc->keyword);
        int code = CFG_SUCCESS;
        switch (column) {
        case kIpsecPolName: code = SetName(table, row, value); break;
        case kIpsecPolDir: code = CliSetFieldByteByParser(table, r16, column, value, ParseDir); break;
        case kIpsecPolRule: code = CliSetFieldByteByParser(table, r16, column, value, ParseRule); break;
        case kIpsecPolBundle: code = SetBundle(table, row, column, value); break;
        case kIpsecPolNetSrc:
        case kIpsecPolNetDst: code = SetNetwork(row, column, value); break;
        default: code = SetPort(row, column, value); break;
        }
        if (code != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(code), scratchA);
    }
    return 0;
}

// The record is read again before each token, so the checks see values stored by earlier tokens of
// the same command. For example, "PROT:ESP CIPHER:DES" succeeds because PROT is stored before
// CIPHER is checked.
CliResult CCliSession::ApplyIpsecSaParams(uint32_t row) {
    constexpr uint16_t kColumns[] = {kIpsecSaName,   kIpsecSaSpi,     kIpsecSaBundle,  kIpsecSaSrcIp,
                                     kIpsecSaDstIp,  kIpsecSaProt,    kIpsecSaAuth,    kIpsecSaAuthKey,
                                     kIpsecSaCipher, kIpsecSaEncKey,  kIpsecSaTunnel,  kIpsecSaSide};
    const uint16_t table = kIpsecSaTable;
    const uint16_t r16 = static_cast<uint16_t>(row);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const size_t n = strnlen(Token(cursor), sizeof scratchA - 1);
        std::memcpy(scratchA, Token(cursor), n);
        scratchA[n] = '\0';
        const CliParamDesc* desc = CliFindParamRow(CliIpsecSaParamTable, scratchA);
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, scratchA);
        const uint16_t column = kColumns[desc - CliIpsecSaParamTable];
        const char* value = scratchA + std::strlen(desc->keyword);
        const char* quoted = scratchA;
        cIpSecAssoc a{};
        TabGetRecord(table, row, &a, sizeof a);
        int code = CFG_SUCCESS;
        switch (column) {
        case kIpsecSaName: code = SetName(table, row, value); break;
        case kIpsecSaSpi: code = SetSpi(row, value); break;
        case kIpsecSaBundle: code = SetBundle(table, row, column, value); break;
        case kIpsecSaSrcIp:
        case kIpsecSaDstIp: code = CliSetFieldIpv4(table, r16, column, value, nullptr); break;
        case kIpsecSaProt: code = CliSetFieldByteByParser(table, r16, column, value, ParseProt); break;
        case kIpsecSaAuth: code = CliSetFieldByteByParser(table, r16, column, value, ParseAuth); break;
        case kIpsecSaCipher:
            // A cipher is accepted only when the stored protocol code is 1.
            if (a.protocol != 1) return ReportMessage(kMsgBadParameter, scratchA);
            code = CliSetFieldByteByParser(table, r16, column, value, ParseCipher);
            break;
        case kIpsecSaAuthKey:
        case kIpsecSaEncKey: {
            // A key is quoted by its keyword only, never with its value.
            quoted = desc->keyword;
            const bool allowed = column == kIpsecSaAuthKey ? a.auth != 0 : a.protocol == 1 && a.cipher != 0;
            if (!allowed) return ReportMessage(kMsgBadParameter, desc->keyword);
            // TxtUnquote lets a quoted key contain spaces. scratchB is wiped after the store,
            // whether or not the store succeeds.
            if (!TxtUnquote(value, scratchB, sizeof scratchB)) {
                code = CFG_INVALID_VALUE;
                break;
            }
            code = IpsecSaSetKey(row, column, scratchB, static_cast<uint32_t>(strnlen(scratchB, sizeof scratchB)));
            std::memset(scratchB, 0, sizeof scratchB);
            break;
        }
        case kIpsecSaTunnel: code = CliSetFieldNoYes(table, r16, column, value); break;
        default: code = CliSetFieldByteByParser(table, r16, column, value, ParseSide); break;
        }
        if (code != CFG_SUCCESS) {
            const CliResult reported = ReportStoreResult(static_cast<uint32_t>(code), quoted);
            // After a key token, scratchA still holds the key text, so it is wiped on both the
            // failure and the success path.
            if (quoted != scratchA) std::memset(scratchA, 0, sizeof scratchA);
            return reported;
        }
        if (quoted != scratchA) std::memset(scratchA, 0, sizeof scratchA);
    }
    return 0;
}

// ------------------------------------------------------------ D

CliResult CCliSession::IpsecShowTable(bool sa) {
    const cIpsecFamily& f = FamilyOf(sa);
    uint32_t helpPos = 0;
    // Any token other than help after D is rejected.
    if (cursor < tokenCount) {
        if (HasHelpToken(&helpPos)) return ShowHelp(f.helpShow, helpPos);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(f.table, out, 2);
    if (sa)
        IpsecSaAppendHeader(out);
    else
        IpsecPolicyAppendHeader(out);
    if (TabRowCount(f.table) == 0) return FinishCentred(out, f.noRows);
    // state.index and state.flag1 carry the position and family into IpsecShowTableNext, which
    // receives no arguments of its own.
    state.index = 0;
    state.flag1 = sa ? 1 : 0;
    return IpsecShowTableNext(nullptr);
}

// Each call writes at most one row. It skips missing or unreadable rows, advances state.index past
// the row it writes, and registers itself through MoreOutput. For example, with rows 0 and 3, the
// first call shows 0, the second shows 3, and the third finishes.
CliResult CCliSession::IpsecShowTableNext(const CliNode*) {
    const bool sa = state.flag1 != 0;
    const cIpsecFamily& f = FamilyOf(sa);
    for (; state.index <= f.last; ++state.index) {
        if (!TabRowExists(f.table, state.index)) continue;
        if (sa) {
            cIpSecAssoc a{};
            if (TabGetRecord(f.table, state.index, &a, sizeof a) != CFG_SUCCESS) continue;
            IpsecSaAppendRow(state.index, a, out);
        } else {
            cIpSecPolicy p{};
            if (TabGetRecord(f.table, state.index, &p, sizeof p) != CFG_SUCCESS) continue;
            IpsecPolicyAppendRow(state.index, p, out, scratchB, sizeof scratchB);
        }
        ++state.index;
        CommitOutput();
        return MoreOutput(&CCliSession::IpsecShowTableNext);
    }
    return FinishOutput(out);
}

CliResult CCliSession::IpsecShowRow(bool sa) {
    const cIpsecFamily& f = FamilyOf(sa);
    char word[CLI_TOKEN_SIZE] = {};
    const CliResult r = IpsecParseId(sa, f.helpShow, true, word);
    if (r != 0) return r;
    if (TabRowCount(f.table) == 0) return ReportMessage(f.empty);
    if (!TabRowExists(f.table, state.index)) return ReportMessage(f.notPresent, word);
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    cIpSecAssoc a{};
    cIpSecPolicy p{};
    // Only the record that matches the family is read. A failed read is reported with the family's
    // code for an unreadable row.
    const int read = sa ? TabGetRecord(f.table, state.index, &a, sizeof a)
                        : TabGetRecord(f.table, state.index, &p, sizeof p);
    if (read != CFG_SUCCESS) return ReportMessage(f.invalid);
    CliAppendTableStatusLine(f.table, out, 2);
    CliAppendParamValueHeader(out, kListKeyWidth);
    if (sa)
        IpsecSaAppendList(state.index, a, out);
    else
        IpsecPolicyAppendList(state.index, p, out);
    return FinishOutput(out);
}

// Each command entry point selects its family by the boolean it passes.
CliResult CCliSession::ShowIpsecPolicies(const CliNode*) { return IpsecShowTable(false); }
CliResult CCliSession::ShowIpsecPolicy(const CliNode*) { return IpsecShowRow(false); }
CliResult CCliSession::ShowIpsecSas(const CliNode*) { return IpsecShowTable(true); }
CliResult CCliSession::ShowIpsecSa(const CliNode*) { return IpsecShowRow(true); }
