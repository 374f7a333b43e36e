// Item values of the named lists: the text accepted for each item type, the
// value it makes, the text written back, and the rule expressions.
#include <algorithm>
#include <cstring>

#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "cti/ports/cti_port_service.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_internal.h"
#include "lists/list_names.h"
#include "lists/list_neighbours.h"
#include "lists/list_service.h"
#include "users/user_service.h"

using namespace lists;

namespace {

// Byte capacity of a row's value. It sizes the scratch buffer in ListItemCheckText and bounds the
// text measured by StoredSize for the text-like types.
constexpr size_t kValueSize = sizeof(cListItemRow::value);
// Longest rule text accepted. MinTextSize asks 301 bytes for RU and MR, so the longest text plus
// its terminator fits when written back.
constexpr size_t kRuleTextMax = 300;
// Limit on the macro plus its two kRuleMacro markers in a compiled rule. CompileRule fails with
// kBadItemLength when macro + 2 exceeds it, so the longest macro kept is 37 characters.
constexpr size_t kMacroStoredMax = 39;
// The canonical device id. ParseOpc writes it in this spelling whatever case was typed, and it
// switches on the user lookup there.
constexpr const char* kLocalDevice = "(Local)";

// A part of an item text between separators.
struct Part {
    // Points into the caller's string and is not NUL-terminated; length counts the characters
    // before the separator.
    const char* text;
    size_t length;
};

// The part up to the next ',' from *rest on; false when there is none.
bool NextPart(const char*& rest, Part* part) {
    // Only a part followed by a comma is returned; the last part stays in rest for the caller. For
    // example, "a,b" yields part "a" and leaves rest at "b", and a second call fails.
    const char* comma = std::strchr(rest, ',');
    if (!comma) return false;
    *part = {rest, static_cast<size_t>(comma - rest)};
    rest = comma + 1;
    return true;
}

// A NUL-terminated copy of a part; false when it does not fit.
bool CopyPart(const Part& part, char* out, size_t size) {
    // The part must be shorter than size to leave room for the terminator, so a 34-byte buffer
    // takes at most 33 characters.
    if (part.length >= size) return false;
    std::memcpy(out, part.text, part.length);
    out[part.length] = 0;
    return true;
}

// Measures at most limit + 1 characters, so callers can tell a text exactly at the limit from one
// that is too long (result > limit). A null text reads as length 0, so it fails the length checks.
size_t TextLength(const char* text, size_t limit) { return text ? FieldLength(text, limit + 1) : 0; }

// Maps the number parser's codes to item codes: kOk stays, kBadLength becomes kBadItemLength, and
// any other failure becomes kBadItemValue.
int NumberCode(int rc) { return rc == kOk ? kOk : rc == kBadLength ? kBadItemLength : kBadItemValue; }

// Uppercases ASCII letters in place, stopping at NUL or after size bytes, so "12c" is stored as
// "12C".
void UpperDigits(char* digits, size_t size) {
    for (size_t i = 0; i < size && digits[i]; ++i)
        if (digits[i] >= 'a' && digits[i] <= 'z') digits[i] = static_cast<char>(digits[i] - 'a' + 'A');
}

// Characters allowed in list names inside rule expressions: ASCII letters, digits, '_' and '-'.
// The cast to unsigned char keeps bytes above 127 out of every range.
bool IsNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One hexadecimal byte 0..FF; the empty text reads 0.
bool HexByte(const char* text, uint8_t* value) {
    uint32_t v = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        const int digit = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        v = v * 16 + static_cast<uint32_t>(digit);
        // Checked after each digit, so "100" fails at its third digit (0x100). Leading zeros are
        // fine: "00FF" reads 255.
        if (v > 0xFF) return false;
    }
    *value = static_cast<uint8_t>(v);
    return true;
}

// ---- Rule expressions ----

bool WordIs(const char* word, size_t length, const char* keyword) {
    // Case-insensitive exact match through FoldChar; the lengths must be equal. The word needs no
    // terminator, so it can point into a longer text.
    return std::strlen(keyword) == length && [&] {
        for (size_t i = 0; i < length; ++i)
            if (FoldChar(word[i]) != FoldChar(keyword[i])) return false;
        return true;
    }();
}

// The number token of a macro at text[0] (a "'"): "'NUM'", or "'NUM." L, R
// or S with one or two digits and "'"; the length of the token, 0 when bad.
size_t MacroToken(const char* text, size_t length) {
    // The token needs at least five characters and must start with "'NUM" in any case.
    if (length < 5 || !WordIs(text, 4, "'NUM")) return 0;
    if (text[4] == '\'') return 5;
    // The dotted form needs at least eight characters, as in "'NUM.L1'".
    if (text[4] != '.' || length < 8) return 0;
    const char kind = static_cast<char>(FoldChar(text[5]));
    if (kind != 'l' && kind != 'r' && kind != 's') return 0;
    size_t i = 6;
    while (i < length && i < 8 && IsDigit(text[i])) ++i;
    // Fails when there are no digits, when the text ends, or when a third digit or any other
    // character stands where the closing quote belongs.
    if (i == 6 || i >= length || text[i] != '\'') return 0;
    return i + 1;
}

// Accepts digits, 'C' or 'c', and whole NUM tokens anywhere. A KwTonFromChar character is accepted
// only at index 0 and a KwNpiFromChar character only at index 0 or 1, each at most once. Branch
// order matters: at index 0 a character both helpers accept counts as the KwTonFromChar one.
int CheckMacro(const char* text, size_t length) {
    bool ton = false, npi = false;
    for (size_t i = 0; i < length;) {
        const char c = text[i];
        uint8_t code = 0;
        if (IsDigit(c) || c == 'C' || c == 'c') {
            ++i;
        } else if (c == '\'') {
            const size_t token = MacroToken(text + i, length - i);
            if (token == 0) return kBadValue;
            i += token;
        } else if (i == 0 && !ton && KwTonFromChar(c, &code) == kOk) {
            ton = true;
            ++i;
        } else if (i <= 1 && !npi && KwNpiFromChar(c, &code) == kOk) {
            npi = true;
            ++i;
        } else {
            return kBadValue;
        }
    }
    return kOk;
}

// A compiled rule is an optional macro framed by two kRuleMacro bytes, then one byte per dotted
// word: a list id or an operator code. For example, "NOT.A.AND.B" gives kRuleNot, id of A,
// kRuleAnd, id of B. No terminator is written, so unused bytes of value must already be zero.
int CompileRule(uint32_t itemType, const char* text, uint8_t* value) {
    if (!text || !*text) return kBadItemValue;
    const size_t n = TextLength(text, kRuleTextMax);
    if (n > kRuleTextMax) return kBadItemLength;
    // A leading or trailing dot would make an empty word.
    if (text[0] == '.' || text[n - 1] == '.') return kBadItemValue;
    uint8_t out[kCompiledRuleMax + 1] = {};
    size_t used = 0;
    size_t pos = 0;
    // The macro form is "'body'." followed by the expression.
    if (text[0] == '\'') {
        const char* end = std::strstr(text + 1, "'.");
        // At least one character must follow "'.". For "'12'.A" (n = 6), end is text + 3, end + 2
        // is text + 5, which is below text + 6, so it is accepted.
        if (!end || end + 2 >= text + n) return kBadItemValue;
        // For "'12'.A" this gives a macro of 2 characters, and pos becomes 5, the start of "A".
        const size_t macro = static_cast<size_t>(end - (text + 1));
        if (macro == 0 || CheckMacro(text + 1, macro) != kOk) return kBadValue;
        if (macro + 2 > kMacroStoredMax) return kBadItemLength;
        out[used++] = kRuleMacro;
        std::memcpy(out + used, text + 1, macro);
        used += macro;
        out[used++] = kRuleMacro;
        pos = static_cast<size_t>(end - text) + 2;
    }
    // The words are counted and every character after the macro is checked before anything is
    // written, because each word takes one byte and the budget check below must come first.
    size_t words = 1;
    for (size_t i = pos; i < n; ++i) {
        if (text[i] == '.') ++words;
        else if (!IsNameChar(text[i])) return kBadItemValue;
    }
    // out holds kCompiledRuleMax + 1 bytes, and this check keeps every later write inside it.
    if (used + words > kCompiledRuleMax) return kBadItemLength;
    // operand means a list name or prefix is expected next. prefixed means NOT or NORM was already
    // given for this operand, so in "NOT.NOT.A" the second NOT is looked up as a list name.
    bool operand = true, prefixed = false;
    // Loops while pos <= n so the final word, which has no dot after it, is also handled. After
    // that word pos becomes n + 1.
    while (pos <= n) {
        const char* dot = static_cast<const char*>(std::memchr(text + pos, '.', n - pos));
        const size_t length = (dot ? static_cast<size_t>(dot - text) : n) - pos;
        const char* word = text + pos;
        pos += length + 1;
        // Two dots in a row give an empty word.
        if (length == 0) return kBadItemValue;
        if (operand && !prefixed && (WordIs(word, length, "NOT") || WordIs(word, length, "NORM"))) {
            out[used++] = WordIs(word, length, "NOT") ? kRuleNot : kRuleNorm;
            prefixed = true;
        } else if (operand) {
            char name[kNameMax + 1] = {};
            // Names longer than kNameMax do not fit and are rejected.
            if (!CopyPart({word, length}, name, sizeof name)) return kBadItemValue;
            const uint32_t id = ListFindByName(name, 0);
            const cListRecord* list = UsedList(id);
            // The list must resolve through UsedList. An MR list can never be an operand, and an
            // RU rule cannot refer to another RU list.
            if (!list || list->itemType == kListItemMR || (itemType == kListItemRU && list->itemType == kListItemRU))
                return kBadItemValue;
            // The id is stored in a single byte.
            out[used++] = static_cast<uint8_t>(id);
            operand = prefixed = false;
        } else if (WordIs(word, length, "AND") || WordIs(word, length, "OR")) {
            out[used++] = WordIs(word, length, "AND") ? kRuleAnd : kRuleOr;
            operand = true;
        } else {
            return kBadItemValue;
        }
    }
    // An expression ending in an operator or a prefix, such as "A.AND", is rejected.
    if (operand) return kBadItemValue;
    // Copies only the used bytes; the terminating zero comes from the caller's zeroed value.
    std::memcpy(value, out, used);
    return kOk;
}

// Index of the first element after the macro of a compiled expression.
size_t SkipMacro(const uint8_t* compiled) {
    // Returns 0 when there is no macro, otherwise the index after the closing marker: marker, '1',
    // '2', marker gives 4. With no closing marker the result is kCompiledRuleMax, so nothing after
    // it is written.
    if (compiled[0] != kRuleMacro) return 0;
    for (size_t i = 1; i < kCompiledRuleMax; ++i)
        if (compiled[i] == kRuleMacro) return i + 1;
    return kCompiledRuleMax;
}

void WriteRule(const uint8_t* compiled, cTextStream& out) {
    const size_t start = SkipMacro(compiled);
    if (start > 0) {
        out.AppendChar('\'');
        // start - 2 is the macro length; for start 4 that is the 2 bytes "12".
        out.AppendBytes(compiled + 1, static_cast<uint32_t>(start > 2 ? start - 2 : 0));
        out.AppendText("'.");
    }
    // Stops at the first zero byte or at kCompiledRuleMax.
    for (size_t i = start; i < kCompiledRuleMax && compiled[i] != 0; ++i) {
        switch (compiled[i]) {
        // Operators carry their own trailing dot, while a list name adds one only when another
        // element follows. Because a compiled rule ends with a list id, "NOT.A.AND.B" comes back
        // without a trailing dot.
        case kRuleNorm: out.AppendText("NORM."); break;
        case kRuleNot: out.AppendText("NOT."); break;
        case kRuleAnd: out.AppendText("AND."); break;
        case kRuleOr: out.AppendText("OR."); break;
        default:
            ListAppendName(compiled[i], out);
            if (i + 1 < kCompiledRuleMax && compiled[i + 1] != 0) out.AppendChar('.');
            break;
        }
    }
}

// ---- Numbers ----

// An IN number: a dial pattern of at most 30 digits in at most 32 characters.
int ParseDialNumber(const char* text, cLongPartyNumber* number) {
    // Texts over 32 characters fail here; Parse then limits the digits to 30.
    if (TextLength(text, 33) > 32) return kBadItemLength;
    const int rc = NumberCode(number->Parse(text, false, 30, nullptr));
    if (rc != kOk) return rc;
    // Only dial patterns are accepted, and letters are then uppercased so the stored form is the
    // same whatever case was typed.
    if (!ValIsDialPattern(number->digits, true)) return kBadItemValue;
    UpperDigits(number->digits, sizeof number->digits);
    return kOk;
}

int ParseDialNumberPart(const Part& part, cLongPartyNumber* number) {
    // Holds a part of up to 33 characters. A 33-character part fits here and then gets
    // kBadItemLength from ParseDialNumber's 32-character check.
    char text[34];
    if (!CopyPart(part, text, sizeof text)) return kBadItemValue;
    return ParseDialNumber(text, number);
}

bool HasC(const char* digits) { return std::strchr(digits, 'C') || std::strchr(digits, 'c'); }

// Certain ton values, and npi 255, are reset to 0 before conversion. A lone "#" is kept as it is,
// with ton 16 and npi 255. Any other number is converted by NumToIntlForm and stored with npi 255.
// A truncated result gives kNumberTruncated, and one over 15 digits (the E.164 limit) gives
// kNumberOverE164.
int NormaliseInn(cPartyNumber& number) {
    const uint8_t ton = number.ton;
    if (ton == 255 || ton == 48 || ton == 64 || ton == 80 || ton == 96) number.ton = 0;
    if (number.npi == 255) number.npi = 0;
    if (std::strcmp(number.digits, "#") == 0) {
        number.ton = 16;
        number.npi = 255;
        return kOk;
    }
    cPartyNumber normal;
    bool cut = false;
    const int rc = NumToIntlForm(number, &normal, &cut);
    if (rc != kOk) return rc;
    if (cut) return kNumberTruncated;
    if (std::strlen(normal.digits) > 15) return kNumberOverE164;
    normal.npi = 255;
    number = normal;
    return kOk;
}

// ---- Parsers per item type ----

int ParseText(const char* text, size_t maxLength, bool (*valid)(const char*, size_t), uint8_t* value) {
    // An empty or over-long text gives kBadItemLength, which includes a null text of length 0. The
    // n bytes are copied without a terminator, relying on the zeroed value that FromText and
    // ListItemCheckText pass in.
    const size_t n = TextLength(text, maxLength);
    if (n == 0 || n > maxLength) return kBadItemLength;
    if (!valid(text, n)) return kBadItemValue;
    std::memcpy(value, text, n);
    return kOk;
}

// Accepts a name of up to 8 characters. With mustExist the cluster is looked up and its id set;
// without it, id stays as passed. This is how a check can accept a cluster that does not exist
// yet.
int ParseCluster(const char* text, uint16_t* id, bool mustExist) {
    const size_t n = TextLength(text, 8);
    if (n == 0 || n > 8) return kBadItemLength;
    if (CtiClusCheckName(text) != kOk) return kBadItemValue;
    if (mustExist && !CtiClusFindByName(text, id)) return kBadItemValue;
    return kOk;
}

int ParseRange(const char* text, uint8_t* value) {
    // Expects "first:last", two IPv4 addresses; the whole text must be shorter than 32 characters.
    const char* colon = text ? std::strchr(text, ':') : nullptr;
    if (!colon || TextLength(text, 32) >= 32) return kBadItemValue;
    char first[16], last[16];
    uint32_t a = 0, b = 0;
    // Each half must be non-empty and fit in 16 bytes, and a range whose end is below its start is
    // rejected.
    if (!CopyPart({text, static_cast<size_t>(colon - text)}, first, sizeof first) || !first[0] ||
        !CopyPart({colon + 1, std::strlen(colon + 1)}, last, sizeof last) || !last[0] || !ValParseIPv4(first, &a) ||
        !ValParseIPv4(last, &b) || b < a)
        return kBadItemValue;
    std::memcpy(value, &a, 4);
    std::memcpy(value + 4, &b, 4);
    return kOk;
}

// Stored as two 16-bit fields, type then number.
int ParseResource(const char* text, uint8_t* value) {
    uint16_t type = 0;
    int32_t number = 0;
    const int rc = ResParseName(text, &type, &number, false);
    if (rc != kOk) return rc;
    // Type 512 is refused outright. The number must be positive and valid for its type.
    if (type == 512 || !ResIsValidType(type) || number <= 0 || !ResIsValidNumber(type, static_cast<uint16_t>(number)))
        return kBadItemValue;
    // Existence is checked last, so a well-formed but absent resource gives kResourceNotPresent
    // instead of kBadItemValue.
    if (!ResExists(type, static_cast<uint16_t>(number))) return kResourceNotPresent;
    const uint16_t fields[2] = {type, static_cast<uint16_t>(number)};
    std::memcpy(value, fields, sizeof fields);
    return kOk;
}

// Reads "number,cluster". The number part must hold 1 to 33 characters, and the cluster must
// already exist. No reference is taken here, unlike the EC type.
int ParseClusterNumber(const char* text, uint8_t* value) {
    if (!text || !*text) return kBadItemLength;
    const char* rest = text;
    Part number{};
    if (!NextPart(rest, &number) || number.length == 0 || number.length >= 34) return kBadItemValue;
    char digits[34];
    // Cannot fail, because the length was checked above.
    CopyPart(number, digits, sizeof digits);
    cLongPartyNumber record;
    const int rc = NumberCode(record.Parse(digits, false, 30, nullptr));
    if (rc != kOk) return rc;
    // Wildcards are allowed, but a number that is only "#" or only "*" is rejected.
    if (!ValIsNumberWildcard(record.digits, false, true) || std::strcmp(record.digits, "#") == 0 ||
        std::strcmp(record.digits, "*") == 0)
        return kBadItemValue;
    uint16_t cluster = 0;
    const int clusterRc = ParseCluster(rest, &cluster, true);
    if (clusterRc != kOk) return clusterRc;
    std::memcpy(value, &record, sizeof record);
    // The cluster id is stored at offset 33.
    std::memcpy(value + 33, &cluster, sizeof cluster);
    return kOk;
}

// Reads four comma parts: number, a 3-character replace code, called number and calling number.
// They are stored at offsets 0, 33, 34 and 67, for a stored size of 93.
int ParseReplacement(const char* text, uint8_t* value) {
    if (!text || !*text) return kBadItemLength;
    const char* rest = text;
    Part number{}, check{}, called{};
    if (!NextPart(rest, &number) || !NextPart(rest, &check) || !NextPart(rest, &called)) return kBadItemValue;
    // The calling part is the whole rest of the text, so any further comma fails later parsing.
    const Part calling{rest, std::strlen(rest)};
    if (number.length == 0 || number.length > 33 || check.length != 3 || called.length == 0 || called.length > 33 ||
        calling.length == 0 || calling.length > 35)
        return kBadItemValue;
    cLongPartyNumber first;
    int rc = ParseDialNumberPart(number, &first);
    if (rc != kOk) return rc;
    char keyword[4];
    uint8_t code = 0;
    // The part is exactly 3 characters, so it fits keyword[4].
    CopyPart(check, keyword, sizeof keyword);
    if (ListParseReplaceCode(keyword, &code) != kOk) return kBadValue;
    // Holds the called part (up to 33 characters) and then the calling part (up to 35).
    char text33[36];
    CopyPart(called, text33, sizeof text33);
    cLongPartyNumber calledNumber;
    if ((rc = NumberCode(calledNumber.Parse(text33, false, 30, nullptr))) != kOk) return rc;
    if (!ValNormDialStringTags(calledNumber.digits, false)) return kBadItemValue;
    CopyPart(calling, text33, sizeof text33);
    cPartyNumberFull callingNumber;
    // The calling number uses ParseAlt with a 20-digit limit, while the called number uses Parse
    // with 30.
    if ((rc = NumberCode(callingNumber.ParseAlt(text33, false, 20, nullptr))) != kOk) return rc;
    if (!ValNormDialStringTags(callingNumber.digits, false)) return kBadItemValue;
    if (callingNumber.presentation == 254 && callingNumber.screening != 255) return kBadItemValue;
    std::memcpy(value, &first, sizeof first);
    value[33] = code;
    std::memcpy(value + 34, &calledNumber, sizeof calledNumber);
    std::memcpy(value + 67, &callingNumber, sizeof callingNumber);
    return kOk;
}

// Reads "number,text". The text is everything after the first comma, so it may hold commas; it may
// be empty and may run to 128 printable characters. It is stored at offset 33.
int ParseNumberText(const char* text, uint8_t* value) {
    if (!text || !*text) return kBadItemLength;
    const char* rest = text;
    Part number{};
    // Parts over 33 characters are rejected here with kBadItemValue.
    if (!NextPart(rest, &number) || number.length > 33) return kBadItemValue;
    cLongPartyNumber record;
    const int rc = ParseDialNumberPart(number, &record);
    if (rc != kOk) return rc;
    const size_t n = TextLength(rest, 128);
    if (n > 128) return kBadItemLength;
    if (!ValIsPrintableString(rest)) return kBadItemValue;
    std::memcpy(value, &record, sizeof record);
    std::memcpy(value + 33, rest, n);
    return kOk;
}

// Accepts "*" or alphanumeric characters only. An empty id passes this loop, but ParseOpc has
// already rejected an empty device part.
bool IsDeviceId(const char* text) {
    if (std::strcmp(text, "*") == 0) return true;
    for (const char* p = text; *p; ++p)
        if (!ValIsAlnum(static_cast<unsigned char>(*p))) return false;
    return true;
}

// Reads "device,user,interface". Stores the device id at 0, the user name at 33 and the interface
// code at 66, each name up to 32 characters.
int ParseOpc(const char* text, uint8_t* value) {
    if (!text || !*text) return kBadItemLength;
    const char* rest = text;
    Part device{}, user{};
    char deviceId[33], userName[33];
    if (!NextPart(rest, &device) || device.length == 0 || !CopyPart(device, deviceId, sizeof deviceId))
        return kBadItemValue;
    const bool local = EqualNoCase(deviceId, kLocalDevice);
    // "(local)" in any case is stored in the canonical spelling.
    if (local)
        std::strcpy(deviceId, kLocalDevice);
    else if (!IsDeviceId(deviceId))
        return kBadItemValue;
    if (!NextPart(rest, &user) || user.length == 0 || !CopyPart(user, userName, sizeof userName) ||
        !ValIsGraphicString(userName))
        return kBadUserName;
    // "anonymous" in any case is refused with its own code.
    if (EqualNoCase(userName, "anonymous")) return kAnonymousUser;
    // Only for the local device, and for a user other than "*", must the user exist. The name is
    // then replaced by the stored spelling from the user table.
    if (local && std::strcmp(userName, "*") != 0) {
        uint32_t row = 0;
        if (!UserFindByName(userName, &row)) return kNoUser;
        char stored[33] = {};
        if (UserNameByIndex(row, stored) == kOk) std::memcpy(userName, stored, sizeof userName);
    }
    // The interface part must be the last part and at most 4 characters.
    if (std::strchr(rest, ',') || TextLength(rest, 4) > 4) return kBadItemValue;
    uint8_t interfaceCode = 0;
    if (CtiParseInterfaceType(rest, &interfaceCode) != kOk) return kBadValue;
    // The names are copied without terminators, relying on the zeroed value.
    std::memcpy(value, deviceId, std::strlen(deviceId));
    std::memcpy(value + 33, userName, FieldLength(userName, 32));
    value[66] = interfaceCode;
    return kOk;
}

// Reads "location,cause[:cause][,phase]" into five bytes: interface code, location, lowest cause,
// highest cause and phase.
int ParseCause(const char* text, uint8_t* value) {
    if (!text) return kBadItemValue;
    const char* rest = text;
    Part locationPart{};
    if (!NextPart(rest, &locationPart)) return kBadItemValue;
    Part causePart{rest, std::strlen(rest)};
    const char* phaseText = nullptr;
    if (const char* comma = std::strchr(rest, ',')) {
        causePart.length = static_cast<size_t>(comma - rest);
        phaseText = comma + 1;
    }
    char location[12], cause[12];
    if (!CopyPart(locationPart, location, sizeof location) || !CopyPart(causePart, cause, sizeof cause))
        return kBadItemValue;
    uint8_t fields[5] = {};
    // A hex location sets the location byte with interface 0; an empty location reads as 0. An
    // interface name sets the interface byte with location 0. Otherwise a named location fills the
    // location byte, and a result of 0 from LogCauseLocationFromName means failure.
    if (HexByte(location, &fields[1])) {
        fields[0] = 0;
    } else if (ListParseCauseInterface(location, &fields[0]) == kOk) {
        fields[1] = 0;
    } else if (LogCauseLocationFromName(location, &fields[1]) == 0) {
        return kBadItemValue;
    }
    // A single cause such as "1F" gives the range 1F..1F; "10:1F" gives a range, and one whose low
    // end is above its high end is rejected.
    char* colon = std::strchr(cause, ':');
    if (colon) *colon = 0;
    if (!HexByte(cause, &fields[2]) || !HexByte(colon ? colon + 1 : cause, &fields[3]) || fields[2] > fields[3])
        return kBadItemValue;
    // The phase is optional; without it the phase byte stays 0.
    if (phaseText && ListParseCausePhase(phaseText, &fields[4]) != kOk) return kBadItemValue;
    std::memcpy(value, fields, sizeof fields);
    return kOk;
}

int ParseNormalised(const char* text, uint8_t* value) {
    cPartyNumber number;
    const int rc = NumberCode(number.Parse(text, false, 20, nullptr));
    if (rc != kOk) return rc;
    // The digits must form a dial pattern without 'C', and are then normalised through
    // NormaliseInn.
    if (!ValIsDialPattern(number.digits, true) || HasC(number.digits)) return kBadItemValue;
    const int normal = NormaliseInn(number);
    if (normal != kOk) return normal;
    std::memcpy(value, &number, sizeof number);
    return kOk;
}

// The digits must be non-empty and end before the field does (n < size). They must form a dial
// pattern and must not be a lone "#".
int CheckPairDigits(const char* digits, size_t size) {
    const size_t n = FieldLength(digits, size);
    if (n == 0 || n >= size) return kBadItemLength;
    if (!ValIsDialPattern(digits, true) || std::strcmp(digits, "#") == 0) return kBadItemValue;
    return kOk;
}

// Reads "a,b": a short number of up to 20 digits at offset 0 and a long number of up to 30 at
// offset 23. The codes from Parse are returned without going through NumberCode.
int ParsePair(const char* text, uint8_t* value) {
    if (!text || !*text) return kBadItemValue;
    const char* rest = text;
    Part number{};
    char first[34];
    if (!NextPart(rest, &number) || !CopyPart(number, first, sizeof first)) return kBadItemValue;
    // The literal "<null>" is refused on either side.
    if (std::strcmp(first, "<null>") == 0 || std::strcmp(rest, "<null>") == 0) return kBadItemValue;
    cPartyNumber a;
    int rc = a.Parse(first, false, 20, nullptr);
    if (rc == kOk) rc = CheckPairDigits(a.digits, sizeof a.digits);
    if (rc != kOk) return rc;
    cLongPartyNumber b;
    rc = b.Parse(rest, false, 30, nullptr);
    if (rc == kOk) rc = CheckPairDigits(b.digits, sizeof b.digits);
    if (rc != kOk) return rc;
    UpperDigits(a.digits, sizeof a.digits);
    UpperDigits(b.digits, sizeof b.digits);
    std::memcpy(value, &a, sizeof a);
    std::memcpy(value + 23, &b, sizeof b);
    return kOk;
}

// Reads "destination,source" as two service ports. Port 0 is refused, and a source of "*" is
// stored as 0, which WriteItem writes back as "*".
int ParsePortPair(const char* text, uint8_t* value) {
    if (!text || !*text) return kBadItemValue;
    const char* rest = text;
    Part destination{};
    char port[31];
    if (!NextPart(rest, &destination) || !CopyPart(destination, port, sizeof port)) return kBadItemValue;
    uint16_t ports[2] = {};
    int rc = IpParseServicePort(port, &ports[0]);
    if (rc != kOk) return rc;
    if (ports[0] == 0) return kBadItemValue;
    if (std::strcmp(rest, "*") != 0) {
        if ((rc = IpParseServicePort(rest, &ports[1])) != kOk) return rc;
        if (ports[1] == 0) return kBadItemValue;
    }
    std::memcpy(value, ports, sizeof ports);
    return kOk;
}

// Adapters giving ParseText its validator signature. IsSubAddress and IsPrintable ignore the
// length.
bool IsSubAddress(const char* text, size_t) { return ValIsQuotedTextPattern(text); }
bool IsNua(const char* text, size_t n) { return ValIsNumberPattern(text, static_cast<uint32_t>(n)); }
bool IsUdf(const char* text, size_t n) { return ValIsTextPattern(text, static_cast<uint32_t>(n)); }
bool IsPrintable(const char* text, size_t) { return ValIsPrintableString(text); }

// Checks a text and, with build set, makes the value (taking what the value
// holds, such as a cluster reference).
int ParseItem(uint32_t itemType, const char* text, uint8_t* value, bool build) {
    switch (itemType) {
    case kListItemRU:
    case kListItemMR:
        return CompileRule(itemType, text, value);
    case kListItemIN: {
        cLongPartyNumber number;
        const int rc = ParseDialNumber(text, &number);
        if (rc == kOk) std::memcpy(value, &number, sizeof number);
        return rc;
    }
    case kListItemIS:
        if (!text) return kBadItemValue;
        return ParseText(text, 20, IsSubAddress, value);
    case kListItemEC: {
        uint16_t id = 0;
        const int rc = ParseCluster(text, &id, build);
        if (rc != kOk || !build) return rc;
        if (CtiClusAddRef(id) != kOk) return kBadItemValue;
        std::memcpy(value, &id, sizeof id);
        return kOk;
    }
    case kListItemXN:
        return ParseText(text, 15, IsNua, value);
    case kListItemXU:
        return ParseText(text, 12, IsUdf, value);
    case kListItemIP: {
        uint32_t address = 0;
        // Texts over 15 characters are rejected before parsing.
        if (TextLength(text, 15) > 15 || !ValParseIPv4(text, &address)) return kBadItemValue;
        std::memcpy(value, &address, sizeof address);
        return kOk;
    }
    case kListItemIR:
        return ParseRange(text, value);
    case kListItemCR:
        return ParseResource(text, value);
    case kListItemTUP: {
        uint16_t ports[2] = {};
        const size_t n = TextLength(text, 60);
        // Any failure here, length or parse, is reported as kBadValue.
        if (n == 0 || n > 60 || IpParseServicePortRange(text, &ports[0], &ports[1]) != kOk) return kBadValue;
        std::memcpy(value, ports, sizeof ports);
        return kOk;
    }
    case kListItemIPT: {
        uint16_t protocol = 0;
        const int rc = IpParseProtocol(text, &protocol);
        if (rc != kOk) return rc;
        // The protocol is stored in one byte, so values above 255 give kOutOfRange.
        if (protocol > 255) return kOutOfRange;
        value[0] = static_cast<uint8_t>(protocol);
        return kOk;
    }
    case kListItemMAC:
        return text && ValParseMac(text, value, 6) ? kOk : kBadItemValue;
    case kListItemICMPT:
        return IpParseIcmpType(text, value);
    case kListItemCLNUM:
        return ParseClusterNumber(text, value);
    case kListItemINR:
        return ParseReplacement(text, value);
    case kListItemIN2T:
        return ParseNumberText(text, value);
    case kListItemTXT:
        return ParseText(text, 128, IsPrintable, value);
    case kListItemOPC:
        return ParseOpc(text, value);
    case kListItemICAUSE:
        return ParseCause(text, value);
    case kListItemINN:
        return ParseNormalised(text, value);
    case kListItemINP:
        return ParsePair(text, value);
    case kListItemTUPR:
        return ParsePortPair(text, value);
    default:
        return kBadListType;
    }
}

// ---- Texts written ----

uint16_t U16At(const uint8_t* value, size_t offset) {
    // Reading through memcpy avoids unaligned access; values are in host byte order.
    uint16_t v = 0;
    std::memcpy(&v, value + offset, sizeof v);
    return v;
}

uint32_t U32At(const uint8_t* value, size_t offset) {
    uint32_t v = 0;
    std::memcpy(&v, value + offset, sizeof v);
    return v;
}

template <typename Number>
Number NumberAt(const uint8_t* value, size_t offset) {
    Number number;
    std::memcpy(&number, value + offset, sizeof number);
    // Forces the last digit byte to 0 so the digits read as terminated even if the stored bytes
    // are not.
    number.digits[sizeof number.digits - 1] = 0;
    return number;
}

// The text of the long number at offset, left-aligned in width columns.
void AppendLongNumber(cTextStream& out, const uint8_t* value, size_t offset, int32_t width) {
    char text[40] = {};
    NumberAt<cLongPartyNumber>(value, offset).FormatBounded(text, sizeof text);
    out.AppendTextWidth(text, width);
}

// Pads with spaces so the text written since start takes at least width columns. Starting at 10
// and now at 17 with width 25, it adds 18 spaces; if the text is already wider, nothing is added.
void AppendPadded(cTextStream& out, uint32_t start, uint32_t width) {
    const uint32_t used = out.GetLength() - start;
    if (used < width) out.AppendSpaces(width - used);
}

// Smallest buffer each type writes into; 0 for an unknown type.
uint32_t MinTextSize(uint32_t itemType, const uint8_t* value, bool wideNumbers, bool wideReplacements) {
    switch (itemType) {
    case kListItemRU:
    case kListItemMR: return 301;
    case kListItemIN: return 33;
    case kListItemIS: return std::max<uint32_t>(21, static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(value), 20)) + 1);
    case kListItemXN: return std::max<uint32_t>(16, static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(value), 15)) + 1);
    case kListItemXU: return std::max<uint32_t>(13, static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(value), 12)) + 1);
    case kListItemTXT: return 129;
    case kListItemEC: return 9;
    case kListItemIP: return 16;
    case kListItemIR: return 32;
    case kListItemCR: return 5;
    case kListItemTUP: return 12;
    case kListItemIPT:
    case kListItemICMPT:
    case kListItemTUPR: return 1;
    case kListItemMAC: return 18;
    case kListItemCLNUM: return 42;
    case kListItemINR: return 75 + (wideNumbers ? 10 : 0) + (wideReplacements ? 10 : 0);
    case kListItemIN2T: return wideNumbers ? 162 : 152;
    case kListItemOPC: return 68;
    case kListItemICAUSE: return 29;
    case kListItemINN: return 23;
    case kListItemINP: return 56;
    default: return 0;
    }
}

// commaForm affects only INP and TUPR: a comma between the halves, or padded columns. wideNumbers
// and wideReplacements widen the number columns of INR and IN2T.
int WriteItem(uint32_t itemType, const uint8_t* value, cTextStream& out, bool commaForm, bool wideNumbers,
              bool wideReplacements) {
    char text[40] = {};
    switch (itemType) {
    case kListItemRU:
    case kListItemMR:
        WriteRule(value, out);
        return kOk;
    case kListItemIN:
        AppendLongNumber(out, value, 0, 0);
        return kOk;
    case kListItemIS:
    case kListItemXN:
    case kListItemXU:
    case kListItemTXT: {
        char field[130] = {};
        // Reads at most 128 bytes; the 130-byte field keeps room for a terminator.
        std::memcpy(field, value, FieldLength(reinterpret_cast<const char*>(value), 128));
        out.AppendText(field);
        return kOk;
    }
    case kListItemEC: {
        // If the name lookup fails, nothing is appended and its code is returned.
        const int rc = CtiClusGetName(U16At(value, 0), text, sizeof text);
        if (rc == kOk) out.AppendText(text);
        return rc;
    }
    case kListItemIP:
        TxtAppendIPv4(out, U32At(value, 0), 1);
        return kOk;
    case kListItemIR:
        TxtAppendIPv4(out, U32At(value, 0), 1);
        out.AppendChar(':');
        TxtAppendIPv4(out, U32At(value, 4), 1);
        return kOk;
    case kListItemCR:
        ResNameToString(U16At(value, 0), U16At(value, 2), text);
        out.AppendText(text);
        return kOk;
    case kListItemTUP:
        // Equal ports are written as one service port; otherwise both are written as numbers, as
        // in "1000:2000".
        if (U16At(value, 0) == U16At(value, 2)) {
            IpFormatServicePort(U16At(value, 0), text);
            out.AppendText(text);
        } else {
            out.AppendUInt(U16At(value, 0)).AppendChar(':').AppendUInt(U16At(value, 2));
        }
        return kOk;
    case kListItemIPT:
        IpFormatProtocol(value[0], text, sizeof text);
        out.AppendText(text);
        return kOk;
    case kListItemMAC:
        TxtAppendMac(out, value, 0);
        return kOk;
    case kListItemICMPT:
        IpFormatIcmpType(value[0], text, sizeof text);
        out.AppendText(text);
        return kOk;
    case kListItemCLNUM: {
        AppendLongNumber(out, value, 0, -33);
        const uint16_t cluster = U16At(value, 33);
        const int rc = CtiClusGetName(cluster, text, sizeof text);
        // A missing cluster is still written, as "Unknown [Id:7]" for id 7, and reported as
        // success, so the item can still be listed.
        if (rc == kClusterNotPresent) {
            out.AppendText("Unknown").AppendText(" [Id:").AppendUInt(cluster).AppendChar(']');
            return kOk;
        }
        if (rc == kOk) out.AppendTextWidth(text, -8);
        return rc;
    }
    case kListItemINR: {
        AppendLongNumber(out, value, 0, wideNumbers ? -33 : -23);
        out.AppendTextWidth(ListReplaceCodeName(value[33]), -4);
        AppendLongNumber(out, value, 34, wideReplacements ? -33 : -25);
        NumberAt<cPartyNumberFull>(value, 67).FormatBounded(text, sizeof text);
        out.AppendText(text);
        return kOk;
    }
    case kListItemIN2T: {
        AppendLongNumber(out, value, 0, wideNumbers ? -33 : -23);
        char field[130] = {};
        std::memcpy(field, value + 33, FieldLength(reinterpret_cast<const char*>(value + 33), 128));
        out.AppendText(field);
        return kOk;
    }
    case kListItemOPC: {
        char field[34] = {};
        std::memcpy(field, value, FieldLength(reinterpret_cast<const char*>(value), 32));
        out.AppendTextWidth(field, -33);
        std::memset(field, 0, sizeof field);
        std::memcpy(field, value + 33, FieldLength(reinterpret_cast<const char*>(value + 33), 32));
        out.AppendTextWidth(field, -33);
        // Interface code 0 is shown as "*".
        out.AppendText(value[66] == 0 ? "*" : CtiInterfaceTypeName(value[66]));
        return kOk;
    }
    case kListItemICAUSE:
        ListFormatCauseOrigin(out, value[0], value[1]);
        ListFormatCauseRange(out, value[2], value[3]);
        out.AppendText(ListCausePhaseName(value[4]));
        return kOk;
    case kListItemINN: {
        const cPartyNumber number = NumberAt<cPartyNumber>(value, 0);
        cPartyNumber dial;
        // "#" stays as it is. A number whose dial form has ton and npi 0 is shown as plain digits;
        // anything else gets the full formatted form.
        if (std::strcmp(number.digits, "#") == 0) {
            out.AppendChar('#');
        } else if (NumToDialForm(number, &dial, nullptr) == kOk && dial.ton == 0 && dial.npi == 0) {
            out.AppendText(dial.digits);
        } else {
            out.AppendText(number.FormatBounded(text, sizeof text));
        }
        return kOk;
    }
    case kListItemINP:
        NumberAt<cPartyNumber>(value, 0).FormatBounded(text, sizeof text);
        // The comma form gives "a,b", which ParsePair reads back; otherwise the first number is
        // padded to 23 columns.
        if (commaForm) {
            out.AppendText(text).AppendChar(',');
        } else {
            out.AppendTextWidth(text, -23);
        }
        AppendLongNumber(out, value, 23, 0);
        return kOk;
    case kListItemTUPR: {
        const uint32_t start = out.GetLength();
        IpAppendServicePort(U16At(value, 0), out);
        if (commaForm)
            out.AppendChar(',');
        else
            AppendPadded(out, start, 25);
        // Port 0 is written as "*", matching ParsePortPair.
        if (U16At(value, 2) == 0)
            out.AppendChar('*');
        else
            IpAppendServicePort(U16At(value, 2), out);
        return kOk;
    }
    default:
        return kBadListType;
    }
}

}  // namespace

// Validates without building: the value goes to a scratch buffer that is thrown away, and an EC
// cluster need not exist, so no reference is taken.
int ListItemCheckText(const char* text, uint32_t itemType) {
    uint8_t scratch[kValueSize] = {};
    return ParseItem(itemType, text, scratch, false);
}

bool ListRuleUsesList(const uint8_t* compiled, uint32_t listId) {
    // Id 0 ends an expression, and ids at or above kRuleMacro are refused at the start.
    if (!compiled || listId == 0 || listId >= kRuleMacro) return false;
    // Scanning starts after the macro, so macro characters are never taken for list ids.
    for (size_t i = SkipMacro(compiled); i < kCompiledRuleMax && compiled[i] != 0; ++i)
        if (compiled[i] == listId) return true;
    return false;
}

// The row is zeroed first because several parsers copy text without terminators. It is zeroed
// again on failure so no partial value is left.
bool cListItemRow::FromText(uint32_t itemType, const char* text, int* code) {
    std::memset(this, 0, sizeof *this);
    const int rc = ParseItem(itemType, text, value, true);
    if (rc != kOk) std::memset(this, 0, sizeof *this);
    // *code is written only for RU and MR failures, folded to kBadItemLength or kBadItemValue; for
    // example, kBadValue from CheckMacro becomes kBadItemValue. Other types leave *code as it was.
    if (code && (itemType == kListItemRU || itemType == kListItemMR) && rc != kOk)
        *code = rc == kBadItemLength ? kBadItemLength : kBadItemValue;
    return rc == kOk;
}

int cListItemRow::ToText(uint32_t itemType, char* buffer, uint32_t size, bool commaForm, bool wideNumbers,
                         bool wideReplacements) const {
    if (!buffer) return kBadPointer;
    const uint32_t minimum = MinTextSize(itemType, value, wideNumbers, wideReplacements);
    if (minimum == 0) return kBadListType;
    // A buffer smaller than the type's minimum gives kBadLength, except for MAC, which gives
    // kBadPointer.
    if (size < minimum) return itemType == kListItemMAC ? kBadPointer : kBadLength;
    cTextStream out;
    out.Bind(buffer, size);
    const int rc = WriteItem(itemType, value, out, commaForm, wideNumbers, wideReplacements);
    // Finish runs whatever WriteItem returned.
    out.Finish();
    return rc;
}

// Text-like types count their length plus a terminator. IN and INN count 2 bytes, then the digits
// measured from byte 2, then a terminator, so IN digits "1234" give 2 + 4 + 1 = 7. Other types
// have fixed sizes, and 0 means an unknown type.
uint32_t cListItemRow::StoredSize(uint32_t itemType) const {
    const char* text = reinterpret_cast<const char*>(value);
    switch (itemType) {
    case kListItemRU:
    case kListItemMR:
    case kListItemIS:
    case kListItemXN:
    case kListItemXU:
        return static_cast<uint32_t>(FieldLength(text, kValueSize)) + 1;
    case kListItemIN:
        return 2 + static_cast<uint32_t>(FieldLength(text + 2, 30)) + 1;
    case kListItemINN:
        return 2 + static_cast<uint32_t>(FieldLength(text + 2, 20)) + 1;
    case kListItemEC: return 3;
    case kListItemIP:
    case kListItemCR:
    case kListItemTUP:
    case kListItemTUPR: return 5;
    case kListItemIR: return 9;
    case kListItemIPT:
    case kListItemICMPT: return 2;
    case kListItemMAC: return 7;
    case kListItemCLNUM: return 36;
    case kListItemINR: return 93;
    case kListItemIN2T: return 163;
    case kListItemTXT: return 130;
    case kListItemOPC: return 68;
    case kListItemICAUSE: return 6;
    case kListItemINP: return 57;
    default: return 0;
    }
}

// For EC this drops the cluster reference taken when the row was built; id 0 means no reference is
// held.
void cListItemRow::Release(uint32_t itemType) {
    if (itemType == kListItemEC) {
        const uint16_t cluster = U16At(value, 0);
        if (cluster != 0) CtiClusRelease(cluster);
    }
    std::memset(this, 0, sizeof *this);
}
