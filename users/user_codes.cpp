// Value codes of the user fields: for each coded field its validity test,
// its parse from a keyword and its display name; the protocol set, the
// OPC-MONITOR set, the SSH and TELNET permits, SIP-QUALIFY and
// SIP-KEEPALIVE, the FTP home directory and the VO number values.
#include <cstring>
#include <iterator>

#include "common/os/paths.h"
#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// Both codes are returned only by UserVoNumberParse: kVoNumberCut when CtiVoNormalizeNumber
// reports that it truncated the number, and kVoNumberTooLong when the normalized digits are longer
// than kE164Digits.
constexpr int kVoNumberCut = 355;
constexpr int kVoNumberTooLong = 356;
// This is the upper bound on the normalized VO number, the 15-digit maximum of E.164; a normalized
// number of 16 digits is refused.
constexpr size_t kE164Digits = 15;

// Code tables: {code; short name; long name}, null for a missing name.
constexpr cCodeTableRow kHttpLevels[] = {
    {0, "USER", nullptr}, {1, "ADVANCED", nullptr}, {2, "MANAGER", nullptr}, {3, "ADMINISTRATOR", nullptr},
};
// Code 3 has no row, in line with UserIaxCpoStateIsValid, which accepts 0 to 2 and 4.
constexpr cCodeTableRow kIaxCpoStates[] = {
    {0, nullptr, "SYS"}, {1, nullptr, "ACCEPT"}, {2, nullptr, "RINGING"}, {4, nullptr, "ANSWER"},
};
constexpr cCodeTableRow kFwdCgNums[] = {{0, nullptr, "CALLER"}, {1, nullptr, "USER"}};
constexpr cCodeTableRow kSipOpcAutoanswers[] = {{0, nullptr, "NO"}, {1, nullptr, "YES"}, {2, nullptr, "TRANSFER"}};
// Code 4 has no row, in line with UserSipTypeIsValid. Each row has both names, so
// UserSipTypeShortName gives "PH" where UserSipTypeName gives "PHONE".
constexpr cCodeTableRow kSipTypes[] = {
    {0, "PH", "PHONE"}, {1, "LP", "LOCAL-PEER"}, {2, "SRV", "SERVER"}, {3, "RP", "REMOTE-PEER"}, {5, "NNI", "NNI"},
};
constexpr cCodeTableRow kSipRemoteNats[] = {{0, nullptr, "NO"}, {1, nullptr, "STRICT"}, {2, nullptr, "LOOSE"}};
constexpr cCodeTableRow kSipLocalNats[] = {
    {0, nullptr, "NO"}, {1, nullptr, "EXTERNAL-IP"}, {2, nullptr, "STUN"}, {3, nullptr, "UPNP"},
};
constexpr cCodeTableRow kSipDtmfModes[] = {
    {0, nullptr, "SYS"}, {1, nullptr, "INBAND"}, {2, nullptr, "INFO"}, {3, nullptr, "RFC2833"},
};
constexpr cCodeTableRow kSipBcTransps[] = {{0, nullptr, "SPEECH"}, {1, nullptr, "UDI"}};
// Code 255 stands for SYS and is accepted by UserSipCpoSignallingIsValid next to 0 to 2.
constexpr cCodeTableRow kSipCpoSignallings[] = {
    {0, nullptr, "NO"}, {1, nullptr, "TRANSFER"}, {2, nullptr, "ALWAYS"}, {255, nullptr, "SYS"},
};
constexpr cCodeTableRow kSipT38Redunds[] = {
    {0, nullptr, "SYS"}, {1, nullptr, "NONE"}, {2, nullptr, "REDUNDANCY"}, {3, nullptr, "FEC"},
};
// The displayed name is the long one, so code 0 is shown as "REQUEST-URI" and not as "REQ-URI".
constexpr cCodeTableRow kSipCdiHeaders[] = {{0, "REQ-URI", "REQUEST-URI"}, {1, "TO", "TO"}};
constexpr cCodeTableRow kOpcRoles[] = {{0, nullptr, "USER"}, {1, nullptr, "OPERATOR"}};
// Codes 3, 4 and 6 have short names that differ from their long ones; UserAddrbookNumberName shows
// the long form, for example "CTISIP" for 4.
constexpr cCodeTableRow kAddrbookNumbers[] = {
    {0, "NONE", "NONE"}, {1, "CTIP", "CTIP"}, {2, "CLUS", "CLUS"}, {3, "IAX", "CTIIAX"},
    {4, "SIP", "CTISIP"}, {5, "AUTO", "AUTO"}, {6, "VO", "CTIVO"},
};
// Each code is a distinct power of two, so a monitor value is a bit set. The OR of all five is 31,
// which is shown as "ALL" and is the upper bound of UserOpcMonitorIsValid.
constexpr cCodeTableRow kOpcMonitorBits[] = {
    {1, nullptr, "CTIP"}, {2, nullptr, "IAX"}, {4, nullptr, "SIP"}, {8, nullptr, "CLUS"}, {16, nullptr, "VO"},
};

// Keyword tables: {key; letter; short; long}.
constexpr cKeywordRow kMailAuths[] = {
    {0, nullptr, "SYS", "SYS"}, {1, nullptr, "PLAIN", "PLAIN"}, {2, nullptr, "PROTECTED", "PROTECTED"},
    {3, nullptr, "ANY", "ANY"},
};
// Key 3 has a short keyword "MD5,PLAIN" and a long keyword "PLAIN,MD5". The display goes through
// KeywordLong, so the long order is what the user sees.
constexpr cKeywordRow kIaxAuths[] = {
    {0, nullptr, "SYS", "SYS"}, {1, nullptr, "PLAIN", "PLAIN"}, {2, nullptr, "MD5", "MD5"},
    {3, nullptr, "MD5,PLAIN", "PLAIN,MD5"},
};
// Key 2 has no short keyword, only the long one.
constexpr cKeywordRow kIaxTransfers[] = {
    {0, nullptr, "SYS", "SYS"}, {1, nullptr, "IAX", "IAX"}, {2, nullptr, nullptr, "ZVK"},
};
constexpr cKeywordRow kIaxProvideNames[] = {
    {0, nullptr, "BLANK", "BLANK"}, {1, nullptr, "SG", "SG"}, {2, nullptr, "REM-USER", "REM-USER"},
    {3, nullptr, "NO", "NO"},
};
// The keys start at 1, and UserProtModeIsValid likewise rejects 0.
constexpr cKeywordRow kProtModes[] = {
    {1, nullptr, "PLAIN", "PLAIN"}, {2, nullptr, "SSL", "SSL"}, {3, nullptr, "SSL,PLAIN", "PLAIN,SSL"},
};

// A null text or code gives kBadValue before any lookup. Otherwise the result of TxtCodeFromName
// alone decides between kOk and kBadValue. N comes from the array type, so table and count cannot
// drift apart.
template <size_t N>
int CodeParse(const char* text, uint8_t* code, const cCodeTableRow (&table)[N]) {
    if (!text || !code) return kBadValue;
    return TxtCodeFromName(text, code, table, N) ? kOk : kBadValue;
}
// The long name (description) of the row, found by TxtCodeDescription.
template <size_t N>
const char* CodeLong(uint8_t code, const cCodeTableRow (&table)[N]) {
    return TxtCodeDescription(code, table, N);
}
// The keyword is parsed into an int32 key and then narrowed to a byte. Every key in these tables
// is below 256, so nothing is lost. *code is written only on success.
template <size_t N>
int KeywordParse(const char* text, uint8_t* code, const cKeywordRow (&table)[N]) {
    int32_t key = 0;
    if (!text || !code || KwParse(text, &key, table, N) != kOk) return kBadValue;
    *code = static_cast<uint8_t>(key);
    return kOk;
}
template <size_t N>
const char* KeywordLong(uint8_t code, const cKeywordRow (&table)[N]) {
    return KwLongName(code, table, N);
}

// The buffer is emptied before the bind, so it holds an empty string before anything is appended.
cTextStream& Bound(cTextStream& out, char* buffer, uint32_t length) {
    buffer[0] = '\0';
    return out.Bind(buffer, length);
}

// "*" is matched exactly and gives 0. "LOCAL" and "NO" are matched in any case and give 251 and
// 252. Any other text must be a quoted list name and gives that list's id. For example, "no" gives
// 252.
int PermitParse(const char* text, uint8_t* code) {
    if (!text || !code) return kBadValue;
    if (std::strcmp(text, "*") == 0) {
        *code = 0;
    } else if (TxtEqualNoCase(text, "LOCAL")) {
        *code = 251;
    } else if (TxtEqualNoCase(text, "NO")) {
        *code = 252;
    } else {
        // Unquoted text that is no keyword is reported as kOutOfRange, not as kBadValue.
        if (!ListIsQuotedName(text)) return kOutOfRange;
        uint8_t id = 0;
        // An error from the list lookup is passed back unchanged, and *code is left as it was.
        const int rc = ListIdFromQuotedName(text, &id);
        if (rc != kOk) return rc;
        *code = id;
    }
    return kOk;
}

// This is the inverse of PermitParse: 0, 251 and 252 become their words, and any other code
// becomes the list name inside single quotes. A null buffer or zero length returns the buffer
// untouched.
char* PermitName(uint8_t code, char* buffer, uint32_t length) {
    if (!buffer || length == 0) return buffer;
    cTextStream out;
    Bound(out, buffer, length);
    if (code == 0)
        out.AppendText("*");
    else if (code == 251)
        out.AppendText("LOCAL");
    else if (code == 252)
        out.AppendText("NO");
    else {
        out.AppendChar('\'');
        ListAppendName(code, out);
        out.AppendChar('\'');
    }
    out.Finish();
    return buffer;
}

// "NO" gives 0 and "SYS" gives 0xFFFF, in any case; anything else must be an unsigned 16-bit
// decimal. A typed "65535" is therefore stored as 0xFFFF and shown back as "SYS", and a typed "0"
// is shown as "NO". A null value pointer gives kBadPointer, while a null text gives kBadValue.
int NoSysParse(const char* text, uint16_t* value) {
    if (!text) return kBadValue;
    if (!value) return kBadPointer;
    if (TxtEqualNoCase(text, "NO")) {
        *value = 0;
    } else if (TxtEqualNoCase(text, "SYS")) {
        *value = 0xFFFF;
    } else if (!ValParseU16(text, value)) {
        // Text that is neither word nor number gives kOutOfRange.
        return kOutOfRange;
    }
    return kOk;
}

// This is the inverse of NoSysParse. The two special values become words, and every other value is
// written in decimal.
char* NoSysName(uint16_t value, char* buffer, uint32_t length) {
    if (!buffer || length == 0) return buffer;
    cTextStream out;
    Bound(out, buffer, length);
    if (value == 0)
        out.AppendText("NO");
    else if (value == 0xFFFF)
        out.AppendText("SYS");
    else
        out.AppendUInt(value);
    out.Finish();
    return buffer;
}

// At most size characters are scanned, stopping at the first NUL, so a field filled to its end
// without a terminator is still bounded. An empty field passes.
bool DecimalDigits(const char* digits, size_t size) {
    const size_t n = strnlen(digits, size);
    for (size_t i = 0; i < n; ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    return true;
}

}  // namespace

// Codes 0, 1, 2 and 4 are valid; 3 is rejected.
bool UserCpLevelIsValid(uint8_t code) { return code <= 2 || code == 4; }

bool UserHttpLevelIsValid(uint8_t code) { return code <= 3; }
int UserHttpLevelParse(const char* text, uint8_t* code) { return CodeParse(text, code, kHttpLevels); }
// kHttpLevels has only short names, so the short name is used for display.
const char* UserHttpLevelName(uint8_t code) { return TxtCodeShortName(code, kHttpLevels, std::size(kHttpLevels)); }

bool UserMailAuthIsValid(uint8_t code) { return code <= 3; }
int UserMailAuthParse(const char* text, uint8_t* code) { return KeywordParse(text, code, kMailAuths); }
const char* UserMailAuthName(uint8_t code) { return KeywordLong(code, kMailAuths); }

bool UserIaxAuthIsValid(uint8_t code) { return code <= 3; }
int UserIaxAuthParse(const char* text, uint8_t* code) { return KeywordParse(text, code, kIaxAuths); }
const char* UserIaxAuthName(uint8_t code) { return KeywordLong(code, kIaxAuths); }

bool UserIaxTransferIsValid(uint8_t code) { return code <= 2; }
int UserIaxTransferParse(const char* text, uint8_t* code) { return KeywordParse(text, code, kIaxTransfers); }
const char* UserIaxTransferName(uint8_t code) { return KeywordLong(code, kIaxTransfers); }

bool UserIaxCpoStateIsValid(uint8_t code) { return code <= 2 || code == 4; }
int UserIaxCpoStateParse(const char* text, uint8_t* code) { return CodeParse(text, code, kIaxCpoStates); }
const char* UserIaxCpoStateName(uint8_t code) { return CodeLong(code, kIaxCpoStates); }

bool UserIaxProvideNameIsValid(uint8_t code) { return code <= 3; }
int UserIaxProvideNameParse(const char* text, uint8_t* code) { return KeywordParse(text, code, kIaxProvideNames); }
const char* UserIaxProvideNameName(uint8_t code) { return KeywordLong(code, kIaxProvideNames); }

bool UserFwdCgNumIsValid(uint8_t code) { return code <= 1; }
int UserFwdCgNumParse(const char* text, uint8_t* code) { return CodeParse(text, code, kFwdCgNums); }
const char* UserFwdCgNumName(uint8_t code) { return CodeLong(code, kFwdCgNums); }

bool UserSipOpcAutoanswerIsValid(uint8_t code) { return code <= 2; }
int UserSipOpcAutoanswerParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipOpcAutoanswers); }
const char* UserSipOpcAutoanswerName(uint8_t code) { return CodeLong(code, kSipOpcAutoanswers); }

// Codes 0 to 3 and 5 are valid, the same codes that kSipTypes lists.
bool UserSipTypeIsValid(uint8_t code) { return code <= 3 || code == 5; }
int UserSipTypeParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipTypes); }
const char* UserSipTypeName(uint8_t code) { return CodeLong(code, kSipTypes); }
const char* UserSipTypeShortName(uint8_t code) { return TxtCodeShortName(code, kSipTypes, std::size(kSipTypes)); }

bool UserSipRemoteNatIsValid(uint8_t code) { return code <= 2; }
int UserSipRemoteNatParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipRemoteNats); }
const char* UserSipRemoteNatName(uint8_t code) { return CodeLong(code, kSipRemoteNats); }

bool UserSipLocalNatIsValid(uint8_t code) { return code <= 1; }
int UserSipLocalNatParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipLocalNats); }
const char* UserSipLocalNatName(uint8_t code) { return CodeLong(code, kSipLocalNats); }

bool UserSipDtmfModeIsValid(uint8_t code) { return code <= 3; }
int UserSipDtmfModeParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipDtmfModes); }
const char* UserSipDtmfModeName(uint8_t code) { return CodeLong(code, kSipDtmfModes); }

bool UserSipBcTranspIsValid(uint8_t code) { return code <= 1; }
int UserSipBcTranspParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipBcTransps); }
const char* UserSipBcTranspName(uint8_t code) { return CodeLong(code, kSipBcTransps); }

// 255 is the SYS code of kSipCpoSignallings.
bool UserSipCpoSignallingIsValid(uint8_t code) { return code <= 2 || code == 255; }
int UserSipCpoSignallingParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipCpoSignallings); }
const char* UserSipCpoSignallingName(uint8_t code) { return CodeLong(code, kSipCpoSignallings); }

bool UserSipT38RedundIsValid(uint8_t code) { return code <= 2; }
int UserSipT38RedundParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipT38Redunds); }
const char* UserSipT38RedundName(uint8_t code) { return CodeLong(code, kSipT38Redunds); }

bool UserSipCdiHeaderIsValid(uint8_t code) { return code <= 1; }
int UserSipCdiHeaderParse(const char* text, uint8_t* code) { return CodeParse(text, code, kSipCdiHeaders); }
const char* UserSipCdiHeaderName(uint8_t code) { return CodeLong(code, kSipCdiHeaders); }

bool UserOpcRoleIsValid(uint8_t code) { return code <= 1; }
int UserOpcRoleParse(const char* text, uint8_t* code) { return CodeParse(text, code, kOpcRoles); }
const char* UserOpcRoleName(uint8_t code) { return CodeLong(code, kOpcRoles); }

// Codes 0 to 6 are valid, one for each row of kAddrbookNumbers.
bool UserAddrbookNumberIsValid(uint8_t code) { return code <= 6; }
int UserAddrbookNumberParse(const char* text, uint8_t* code) { return CodeParse(text, code, kAddrbookNumbers); }
const char* UserAddrbookNumberName(uint8_t code) { return CodeLong(code, kAddrbookNumbers); }

bool UserProtModeIsValid(uint8_t code) { return code >= 1 && code <= 3; }
// Empty text is refused here before the keyword lookup is tried.
int UserProtModeParse(const char* text, uint8_t* code) {
    if (!text || !*text) return kBadValue;
    return KeywordParse(text, code, kProtModes);
}
const char* UserProtModeName(uint8_t code) { return KeywordLong(code, kProtModes); }

// Only values 1 to 15 are valid; 0 is rejected.
bool UserPppAuthIsValid(uint8_t code) { return code >= 1 && code <= 15; }

bool UserOpcMonitorIsValid(uint8_t code) { return code <= 31; }

// "NONE" gives 0 and "ALL" gives 31. Otherwise the text is a comma-separated list of names from
// kOpcMonitorBits, and each name adds its bit. For example, "SIP,VO" gives 4 + 16 = 20. Empty
// pieces are skipped, so "SIP,,VO" also gives 20. An unknown name, or a total above 31, is
// refused.
int UserOpcMonitorParse(const char* text, uint8_t* code) {
    constexpr size_t kMax = 303;
    if (!text || !*text || !code) return kBadValue;
    if (TxtEqualNoCase(text, "NONE")) {
        *code = 0;
        return kOk;
    }
    if (TxtEqualNoCase(text, "ALL")) {
        *code = 31;
        return kOk;
    }
    // Reading stops at kMax + 1 characters, so text longer than 303 is refused without being
    // scanned to its end. The text is copied into a writable buffer because the loop overwrites
    // each comma with a NUL.
    const size_t length = strnlen(text, kMax + 1);
    if (length > kMax) return kBadValue;
    char copy[kMax + 1] = {};
    std::memcpy(copy, text, length);
    uint32_t sum = 0;
    // Each pass cuts one piece at the next comma. The loop ends after the piece that has no comma
    // behind it.
    for (char* piece = copy; piece;) {
        char* comma = std::strchr(piece, ',');
        if (comma) *comma = '\0';
        if (*piece) {
            uint8_t bit = 0;
            if (!TxtCodeFromName(piece, &bit, kOpcMonitorBits, std::size(kOpcMonitorBits))) return kBadValue;
            sum += bit;
        }
        piece = comma ? comma + 1 : nullptr;
    }
    if (sum > 31) return kBadValue;
    *code = static_cast<uint8_t>(sum);
    return kOk;
}

// 0 is shown as "NONE" and 31 as "ALL". Any other value lists the names of its set bits in table
// order, joined by commas; for example, 20 is shown as "SIP,VO". Bits with no row are not shown.
char* UserOpcMonitorName(uint8_t code, char* buffer, uint32_t length) {
    if (!buffer || length == 0) return buffer;
    cTextStream out;
    Bound(out, buffer, length);
    if (code == 0) {
        out.AppendText("NONE");
    } else if (code == 31) {
        out.AppendText("ALL");
    } else {
        bool first = true;
        for (const cCodeTableRow& row : kOpcMonitorBits) {
            if ((code & row.code) == 0) continue;
            if (!first) out.AppendChar(',');
            out.AppendText(row.description);
            first = false;
        }
    }
    out.Finish();
    return buffer;
}

// Valid codes are 0 to 252: 0 for "*", the list ids below 251, 251 for LOCAL and 252 for NO.
bool UserSshPermitIsValid(uint8_t code) { return code <= 252; }
int UserSshPermitParse(const char* text, uint8_t* code) { return PermitParse(text, code); }
char* UserSshPermitName(uint8_t code, char* buffer, uint32_t length) { return PermitName(code, buffer, length); }
bool UserTelnetPermitIsValid(uint8_t code) { return code <= 252; }
int UserTelnetPermitParse(const char* text, uint8_t* code) { return PermitParse(text, code); }
char* UserTelnetPermitName(uint8_t code, char* buffer, uint32_t length) { return PermitName(code, buffer, length); }

// SIP-QUALIFY and SIP-KEEPALIVE share the NO/SYS/number form of NoSysParse and NoSysName.
int UserSipQualifyParse(const char* text, uint16_t* value) { return NoSysParse(text, value); }
char* UserSipQualifyName(uint16_t value, char* buffer, uint32_t length) { return NoSysName(value, buffer, length); }
int UserSipKeepaliveParse(const char* text, uint16_t* value) { return NoSysParse(text, value); }
char* UserSipKeepaliveName(uint16_t value, char* buffer, uint32_t length) { return NoSysName(value, buffer, length); }

// An empty text is valid. Otherwise the text must be 1 to 128 characters, begin and end with '/',
// and hold only '/' and file-name characters. "/pub/" passes and "/pub" fails, and a single "/"
// passes because it is both first and last. Up to 129 characters are read so that an overlong text
// can be seen.
bool UserIsValidHomeDir(const char* text) {
    if (!text) return false;
    const size_t length = strnlen(text, 129);
    if (length == 0) return true;
    if (length > 128 || text[0] != '/' || text[length - 1] != '/') return false;
    for (size_t i = 0; i < length; ++i)
        if (text[i] != '/' && !FileIsNameChar(text[i])) return false;
    return true;
}

// Byte 0 is a flag (0 for SYS, 1 for a number) and the party number follows it. The number is
// copied out with memcpy because it starts one byte into the buffer. An empty number is valid only
// when ton and npi are both 255; otherwise ton and npi must be valid and the digits decimal.
bool UserVoNumberIsValid(const uint8_t* value) {
    if (!value) return false;
    if (value[0] == 0) return true;
    if (value[0] != 1) return false;
    cPartyNumber number;
    std::memcpy(&number, value + 1, sizeof number);
    if (number.digits[0] == '\0') return number.ton == 255 && number.npi == 255;
    return KwIsValidTon(number.ton) && KwIsValidNpi(number.npi) && DecimalDigits(number.digits, sizeof number.digits);
}

// The 24-byte image is built in a zeroed local buffer and copied to value only at the end, so on
// any error value is untouched. "SYS" leaves flag 0 with an InitAny number. "#", or text that
// parses to "#", leaves flag 1 with an InitAny number.
int UserVoNumberParse(const char* text, uint8_t* value) {
    if (!text || !value) return kBadValue;
    if (!*text) return kOutOfRange;
    uint8_t result[24] = {};
    cPartyNumber number;
    number.InitAny();
    if (!TxtEqualNoCase(text, "SYS")) {
        result[0] = 1;
        if (std::strcmp(text, "#") != 0) {
            cPartyNumber parsed;
            parsed.InitAny();
            const int rc = parsed.ParseAlt(text, false, 20, nullptr);
            if (rc != kOk) return rc;
            if (std::strcmp(parsed.digits, "#") != 0) {
                // A ton or npi still marked "any" after parsing is set to 0 before normalization.
                if (parsed.ton == kNumCodeAny) parsed.ton = 0;
                if (parsed.npi == kNumCodeAny) parsed.npi = 0;
                bool truncated = false;
                const int normalized = CtiVoNormalizeNumber(&parsed, &number, &truncated);
                if (normalized != kOk) return normalized;
                if (truncated) return kVoNumberCut;
                // The digit count is checked after normalization, on the normalized number, not on
                // the typed text.
                if (strnlen(number.digits, sizeof number.digits) > kE164Digits) return kVoNumberTooLong;
            }
        }
    }
    std::memcpy(result + 1, &number, sizeof number);
    std::memcpy(value, result, sizeof result);
    return kOk;
}

// Flag 0 is shown as "SYS", and an empty number as "#". If the dial form of the number has ton and
// npi both 0, only its digits are written; otherwise FormatBounded writes the full number. A
// buffer of 22 bytes or less, or a null value, returns the buffer untouched.
char* UserVoNumberName(const uint8_t* value, char* buffer, uint32_t length) {
    if (!buffer || length <= 22 || !value) return buffer;
    buffer[0] = '\0';
    if (value[0] == 0) {
        std::strcpy(buffer, "SYS");
        return buffer;
    }
    cPartyNumber number;
    std::memcpy(&number, value + 1, sizeof number);
    if (number.digits[0] == '\0') {
        std::strcpy(buffer, "#");
        return buffer;
    }
    cPartyNumber dial{};
    bool truncated = false;
    if (NumToDialForm(number, &dial, &truncated) == kOk && dial.ton == 0 && dial.npi == 0) {
        std::memcpy(buffer, dial.digits, sizeof dial.digits);
        // The last byte of the copied digits is forced to NUL, so the string ends within the dial
        // digits even if they fill their array.
        buffer[sizeof dial.digits - 1] = '\0';
        return buffer;
    }
    return number.FormatBounded(buffer, length);
}

// The image is 26 bytes: a flag byte and then a full party number. A presentation of
// kNumCodeMissing is valid only with an "any" screening. Empty digits pass DecimalDigits, so the
// "#" form stored by UserVoCgoParse is valid.
bool UserVoCgoIsValid(const uint8_t* value) {
    if (!value) return false;
    if (value[0] == 0) return true;
    if (value[0] != 1) return false;
    cPartyNumberFull number;
    std::memcpy(&number, value + 1, sizeof number);
    if (!KwIsValidTon(number.ton) || !KwIsValidNpi(number.npi) || !KwIsValidPresentation(number.presentation) ||
        !KwIsValidScreening(number.screening))
        return false;
    if (number.presentation == kNumCodeMissing && number.screening != kNumCodeAny) return false;
    return DecimalDigits(number.digits, sizeof number.digits);
}

// "SYS" leaves flag 0 with an Init number. "#" is stored as flag 1 with its digits cleared to
// zeros, which UserVoCgoName shows as "#" again. As in UserVoNumberParse, value is written only on
// success.
int UserVoCgoParse(const char* text, uint8_t* value) {
    if (!text || !value) return kBadValue;
    if (!*text) return kOutOfRange;
    uint8_t result[26] = {};
    cPartyNumberFull number;
    number.Init();
    if (!TxtEqualNoCase(text, "SYS")) {
        const int rc = number.ParseAlt(text, false, 20, nullptr);
        if (rc != kOk) return rc;
        if (std::strcmp(number.digits, "#") == 0) std::memset(number.digits, 0, sizeof number.digits);
        result[0] = 1;
    }
    std::memcpy(result + 1, &number, sizeof number);
    std::memcpy(value, result, sizeof result);
    return kOk;
}

// The same flag and empty-digit rules as UserVoNumberName apply, but there is no dial-form
// shortcut. A buffer of 24 bytes or less returns untouched.
char* UserVoCgoName(const uint8_t* value, char* buffer, uint32_t length) {
    if (!buffer || length <= 24 || !value) return buffer;
    buffer[0] = '\0';
    if (value[0] == 0) {
        std::strcpy(buffer, "SYS");
        return buffer;
    }
    cPartyNumberFull number;
    std::memcpy(&number, value + 1, sizeof number);
    if (number.digits[0] == '\0') {
        std::strcpy(buffer, "#");
        return buffer;
    }
    return number.FormatBounded(buffer, length);
}
