// List references in texts and port fields, the number pattern matcher, and
// the small keyword tables and helpers of the item values.
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/values/party_number.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "lists/list_internal.h"
#include "lists/list_neighbours.h"
#include "lists/list_service.h"

using namespace lists;

namespace {

// Keys 0 to 4, the same range ListIsValidReplaceCode accepts; each row's short and long keywords
// are the same text.
constexpr cKeywordRow kReplaceCodes[] = {
    {0, nullptr, "CDI", "CDI"}, {1, nullptr, "CGI", "CGI"}, {2, nullptr, "SDI", "SDI"},
    {3, nullptr, "SGI", "SGI"}, {4, nullptr, "RGI", "RGI"},
};
// Key 0 has no row, so ListCauseInterfaceName gives "UNKNOWN" for it even though
// ListIsValidCauseInterface accepts it. ListFormatCauseOrigin prints the location instead when the
// code is 0. "*" and "ANY" both parse to 255, and 255 prints as "ANY".
constexpr cKeywordRow kCauseInterfaces[] = {
    {1, nullptr, "INT", "INT"},
    {2, nullptr, "EXT", "EXT"},
    {255, nullptr, "*", "ANY"},
};
constexpr cKeywordRow kCausePhases[] = {
    {0, nullptr, "CREQ", "CREQ"},
    {1, nullptr, "ALERT", "ALERT"},
    {255, nullptr, "*", "ANY"},
};

// Every formatted cause column is padded to this width.
constexpr uint32_t kColumns = 12;

// Fails with kBadValue on a null code or on text the table does not know. The key is narrowed to a
// byte, which holds every key these tables use.
template <size_t N>
int ParseKeyword(const char* text, uint8_t* code, const cKeywordRow (&table)[N]) {
    int32_t key = 0;
    if (!code || KwParse(text, &key, table, N) != kOk) return kBadValue;
    *code = static_cast<uint8_t>(key);
    return kOk;
}

// Looks the code up by key and gives the row's long keyword, or the caller's text when no row has
// that key. For example, 255 in the interface table gives "ANY".
template <size_t N>
const char* KeywordName(uint32_t code, const cKeywordRow (&table)[N], const char* unknown) {
    const cKeywordRow* row = KwRowByKey(static_cast<int32_t>(code), table, N);
    return row ? row->longKeyword : unknown;
}

// In a pattern, '?' matches any character, '^' matches any digit 0-9, and every other character
// matches itself after case folding.
bool SameChar(char pattern, char number) {
    if (pattern == '?') return true;
    if (pattern == '^') return number >= '0' && number <= '9';
    return FoldChar(pattern) == FoldChar(number);
}

// A zero length counts as all digits.
bool AllDigits(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Writes a column of width characters: the text, then blanks.
void AppendColumn(cTextStream& out, uint32_t start, uint32_t width) {
    // This only pads: text already wider than width is left as it is, so the column grows. For
    // example, "INT" at width 12 gets 9 blanks.
    const uint32_t used = out.GetLength() - start;
    if (used < width) out.AppendSpaces(width - used);
}

}  // namespace

// True when the first single quote in the text starts something ListIsQuotedName accepts; null or
// empty text is never a reference.
bool ListRefInText(const char* text) {
    if (!text || !*text) return false;
    const char* quote = std::strchr(text, '\'');
    return quote && ListIsQuotedName(quote);
}

// Reads the number between the first quote and a closing quote at the very end. That allows 1 to 3
// digits, so n is 3 to 5. For example, "X '42'" gives 42, while "'256'", a non-digit or a missing
// closing quote give 0, so 0 also means failure.
uint32_t ListRefIdInText(const char* text) {
    const char* quote = text ? std::strchr(text, '\'') : nullptr;
    if (!quote) return 0;
    const size_t n = std::strlen(quote);
    if (n < 3 || n > 5 || quote[n - 1] != '\'') return 0;
    uint32_t value = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        if (quote[i] < '0' || quote[i] > '9') return 0;
        value = value * 10 + static_cast<uint32_t>(quote[i] - '0');
    }
    return value <= 255 ? value : 0;
}

// A 16-bit reference has the top bit set, is not 0xFFFF, and has a low 15-bit value below 251. For
// example, 0x8005 is one and 0x80FB is not.
bool ListIsListRef16(uint16_t value) { return (value & 0x8000) != 0 && value != 0xFFFF && (value & 0x7FFF) < 251; }

int ListSetResParamRef(uint16_t port, uint16_t paramId, const char* text) {
    if (!text) return kBadPointer;
    // Measuring up to kNameMax + 1 lets a name one character too long be seen and rejected.
    const size_t n = FieldLength(text, kNameMax + 1);
    if (n == 0 || n > kNameMax) return kBadLength;
    uint8_t value = 0;
    // "#"/"NONE" and "*"/"ANY" are matched before the name lookup, so these texts never resolve to
    // a named list. For any other name, an error from ListIdByName is returned unchanged.
    if (EqualNoCase(text, "#") || EqualNoCase(text, "NONE")) {
        value = kListRefNone;
    } else if (EqualNoCase(text, "*") || EqualNoCase(text, "ANY")) {
        value = kListRefAny;
    } else {
        const int rc = ListIdByName(text, &value, 0);
        if (rc != kOk) return rc;
    }
    uint32_t length = sizeof value;
    // The reference is stored as a single byte.
    return PortSetParam(port, paramId, &value, &length);
}

int ListGetResParamRef(uint16_t port, uint16_t paramId, bool shortForm, char* buffer, uint32_t length) {
    if (!buffer) return kBadPointer;
    // The buffer must hold the longest name plus a terminator; zero-filling it first keeps every
    // result terminated.
    if (length < kNameMax + 1) return kBadLength;
    std::memset(buffer, 0, length);
    uint8_t value = 0;
    uint32_t size = sizeof value;
    const int rc = PortGetParam(port, paramId, &value, &size);
    if (rc != kOk) return rc;
    // The two markers map back to the texts ListSetResParamRef accepts, in short or long form by
    // shortForm. Any other byte is a list id, and ListGetName writes its name.
    if (value == kListRefNone) {
        std::strcpy(buffer, shortForm ? "#" : "NONE");
        return kOk;
    }
    if (value == kListRefAny) {
        std::strcpy(buffer, shortForm ? "*" : "ANY");
        return kOk;
    }
    return ListGetName(value, buffer, length);
}

// Returns 0 for no match, 1 for a match, and 2 when the number is a proper prefix of what the
// pattern needs, so more digits could still make it match. A null argument or an empty pattern
// gives 0.
int ListMatchNumberPattern(bool search, const char* number, const char* pattern) {
    if (!number || !pattern || !*pattern) return 0;
    const size_t nn = std::strlen(number);
    size_t np = std::strlen(pattern);
    // "#" matches only the empty number.
    if (std::strcmp(pattern, "#") == 0) return nn == 0 ? 1 : 0;
    if (pattern[0] == '*' || pattern[0] == '_') {
        // In search mode, a leading '*' matches every number and a leading '_' matches any
        // non-empty all-digit number, without looking at the rest of the pattern.
        if (search) return pattern[0] == '*' || (nn != 0 && AllDigits(number, nn)) ? 1 : 0;
        const char* rest = pattern + 1;
        const size_t nr = np - 1;
        // Otherwise the rest of the pattern is compared right-aligned against the end of the
        // number. For example, "*123" matches "55123" but not "12".
        if (nn < nr) return 0;
        for (size_t i = 0; i < nr; ++i)
            if (!SameChar(rest[nr - 1 - i], number[nn - 1 - i])) return 0;
        return 1;
    }
    const char last = pattern[np - 1];
    // A trailing '*' lets any tail follow the pattern, and a trailing '_' lets only a digit tail
    // follow. For example, "12_" matches "1234" but not "12a". Without a trailing wildcard, a
    // longer number fails at once.
    if (last == '*' || last == '_') {
        --np;
        if (last == '_' && nn > np && !AllDigits(number + np, nn - np)) return 0;
    } else if (nn > np) {
        return 0;
    }
    for (size_t i = 0; i < np; ++i) {
        // The number ran out first: pattern "0123" against number "01" gives 2.
        if (i == nn) return 2;
        if (!SameChar(pattern[i], number[i])) return 0;
    }
    return 1;
}

bool ListIsValidReplaceCode(uint32_t code) { return code <= 4; }
int ListParseReplaceCode(const char* text, uint8_t* code) { return ParseKeyword(text, code, kReplaceCodes); }
const char* ListReplaceCodeName(uint32_t code) { return KeywordName(code, kReplaceCodes, "NA"); }

bool ListIsValidCauseInterface(uint32_t code) { return code <= 2 || code == 255; }
int ListParseCauseInterface(const char* text, uint8_t* code) { return ParseKeyword(text, code, kCauseInterfaces); }
const char* ListCauseInterfaceName(uint32_t code) { return KeywordName(code, kCauseInterfaces, "UNKNOWN"); }

bool ListIsValidCausePhase(uint32_t code) { return code <= 1 || code == 255; }
int ListParseCausePhase(const char* text, uint8_t* code) { return ParseKeyword(text, code, kCausePhases); }
const char* ListCausePhaseName(uint32_t code) { return KeywordName(code, kCausePhases, "UNKNOWN"); }

void ListFormatCauseOrigin(cTextStream& out, uint8_t interfaceCode, uint8_t location) {
    const uint32_t start = out.GetLength();
    if (interfaceCode != 0) {
        out.AppendText(ListCauseInterfaceName(interfaceCode));
    } else {
        out.AppendHexFormat(location, 0, 2);
        if (LogIsCauseLocation(location)) out.AppendText(" (").AppendText(LogCauseLocationName(location)).AppendChar(')');
    }
    AppendColumn(out, start, kColumns);
}

void ListFormatCauseRange(cTextStream& out, uint8_t first, uint8_t last) {
    const uint32_t start = out.GetLength();
    out.AppendHexFormat(first, 0, 2);
    if (first != last) out.AppendChar(':').AppendHexFormat(last, 0, 2);
    AppendColumn(out, start, kColumns);
}

// value must hold sizeof(cListItemRow::value) bytes. Every byte is zeroed, then pairs of 0xFF
// bytes are set at fixed offsets for the CLNUM, IN2T, INR and INP types; every other type stays
// all zero.
void ListInitItemValue(uint32_t itemType, uint8_t* value) {
    if (!value) return;
    std::memset(value, 0, sizeof(cListItemRow::value));
    // Sets the two bytes at offset and offset + 1.
    auto anyCodes = [value](uint32_t offset) { value[offset] = value[offset + 1] = 0xFF; };
    switch (itemType) {
    case kListItemCLNUM:
    case kListItemIN2T:
        anyCodes(0);
        break;
    case kListItemINR:
        anyCodes(0);
        anyCodes(34);
        anyCodes(67);
        value[69] = value[70] = 0xFF;  // presentation and screening of the calling number
        break;
    case kListItemINP:
        anyCodes(0);
        anyCodes(23);
        break;
    default:
        break;
    }
}

namespace {

// Keeps kOk, turns kBadLength into kBadItemLength, and turns every other failure into
// kBadItemValue.
int NumberCode(int rc) { return rc == kOk ? kOk : rc == kBadLength ? kBadItemLength : kBadItemValue; }

}  // namespace

int ListParseLongNumber(const char* text, cLongPartyNumber* number) {
    if (!number) return kBadPointer;
    // The long form passes 30 to Parse where the two shorter forms pass 20.
    return NumberCode(number->Parse(text, false, 30, nullptr));
}

int ListParseNumber(const char* text, cPartyNumber* number) {
    if (!number) return kBadPointer;
    return NumberCode(number->Parse(text, false, 20, nullptr));
}

int ListParseFullNumber(const char* text, cPartyNumberFull* number) {
    if (!number) return kBadPointer;
    return NumberCode(number->ParseAlt(text, false, 20, nullptr));
}

// The result is the two leading bytes plus the text after them, counted up to the first zero
// within the remaining size. For example, size 22 with text "1234" gives 6. A null record or a
// size below 2 gives 0.
uint32_t ListNumberRecordLength(const uint8_t* record, uint32_t size) {
    if (!record || size < 2) return 0;
    return 2 + static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(record + 2), size - 2));
}

void ListYieldTick(uint32_t itemType) {
    // One counter, built once with 20, is shared by every call; the IP and IR item types do not
    // tick it.
    static cYieldCounter yield(20);
    if (itemType != kListItemIP && itemType != kListItemIR) yield.Tick();
}
