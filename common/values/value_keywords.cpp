/*
 * Maps option keywords to the byte codes stored in the fields, and names them back, using constant
 * row tables. The row tables are read through the shared keyword helpers. Validity tests accept
 * only the codes the tables define. TLS versions are bit flags combined from a comma list. The
 * word ALL, or a list that names every version, is stored as kTlsAllVersions.
 */
#include "common/values/value_keywords.h"

#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"

namespace {


constexpr cKeywordRow kLoginModeRows[] = {{0, "N", "NORMAL", nullptr}, {1, "T", "TRANSPARENT", nullptr}};
constexpr cCodeTableRow kPrivPubSysRows[] = {{0, "PRIVATE", nullptr}, {1, "PUBLIC", nullptr}, {255, "SYS", nullptr}};
constexpr cCodeTableRow kNetKindRows[] = {
    {0, "*", "*"}, {1, "USER", "USER"}, {3, "NET-PRIV", "NET-PRIVATE"}, {4, "NET-PUB", "NET-PUBLIC"}, {255, "SYS", "SYS"},
};
constexpr cKeywordRow kDirectionRows[] = {
    {0, nullptr, "NO", "NO"}, {1, nullptr, "IN", "IN"}, {2, nullptr, "OUT", "OUT"}, {3, nullptr, "BOTH", "BOTH"},
};
constexpr cKeywordRow kNoGroupsAnyRows[] = {
    {0, nullptr, "NO", "NO"}, {1, nullptr, "GROUPS", "GROUPS"}, {2, nullptr, "ANY", "ANY"},
};
constexpr cCodeTableRow kTlsVersionRows[] = {{1, "1.0", nullptr}, {2, "1.1", nullptr}, {4, "1.2", nullptr}};

// Gives a table's row count as the count argument the lookup helpers need.
template <size_t N>
constexpr uint32_t Count(const cKeywordRow (&)[N]) { return static_cast<uint32_t>(N); }
template <size_t N>
constexpr uint32_t Count(const cCodeTableRow (&)[N]) { return static_cast<uint32_t>(N); }

template <size_t N>
int ParseCode(const char* text, uint8_t* value, const cCodeTableRow (&rows)[N]) {
    // Text that matches no row's name gives kBadValue.
    return TxtCodeFromName(text, value, rows, Count(rows)) ? kOk : kBadValue;
}

}  // namespace

bool KwIsValidLoginMode(uint32_t value) { return value <= 1; }
int KwParseLoginMode(const char* text, int32_t* value) {
    return KwParse(text, value, kLoginModeRows, Count(kLoginModeRows));
}
const char* KwLoginModeName(int32_t value) { return KwShortName(value, kLoginModeRows, Count(kLoginModeRows)); }

bool KwIsValidBoolOrSys(uint32_t value) { return value <= 1 || value == 255; }
int KwParsePrivPubSys(const char* text, uint8_t* value) { return ParseCode(text, value, kPrivPubSysRows); }
const char* KwPrivPubSysName(int32_t value) {
    const cCodeTableRow* row = TxtCodeRowByCode(value, kPrivPubSysRows, Count(kPrivPubSysRows));
    // A code with no row, or outside 0..255, is named ".".
    return row != nullptr && value >= 0 && value <= 255 ? row->shortName : ".";
}

// Accepts 0, 1, 3, 4 and 255; the peer test alone accepts only 1, 3 and 4.
bool KwIsValidNetKind(uint32_t value) { return value == 0 || KwIsValidNetKindOrSys(value); }
bool KwIsValidNetKindPeer(uint32_t value) { return value == 1 || value == 3 || value == 4; }
bool KwIsValidNetKindOrSys(uint32_t value) { return KwIsValidNetKindPeer(value) || value == 255; }
bool KwIsNetPrivate(uint32_t value) { return value == 3; }
int KwParseNetKind(const char* text, uint8_t* value) { return ParseCode(text, value, kNetKindRows); }
const char* KwNetKindName(int32_t value) {
    if (value < 0 || value > 255) return "UNKNOWN";
    // Codes outside a byte give "UNKNOWN"; others take the description column of the table.
    return TxtCodeDescription(value, kNetKindRows, Count(kNetKindRows));
}

bool KwIsValid0To3(uint32_t value) { return value <= 3; }
int KwParseDirection(const char* text, int32_t* value) {
    return KwParse(text, value, kDirectionRows, Count(kDirectionRows));
}
const char* KwDirectionName(int32_t value) { return KwLongName(value, kDirectionRows, Count(kDirectionRows)); }

bool KwIsValid0To2(uint32_t value) { return value <= 2; }
int KwParseNoGroupsAny(const char* text, int32_t* value) {
    return KwParse(text, value, kNoGroupsAnyRows, Count(kNoGroupsAnyRows));
}
const char* KwNoGroupsAnyName(int32_t value) { return KwLongName(value, kNoGroupsAnyRows, Count(kNoGroupsAnyRows)); }

bool KwIsValidBool(uint32_t value) { return value <= 1; }

uint8_t KwAllTlsVersions() {
    uint8_t all = 0;
    // ORs the row codes: 1 | 2 | 4 gives 7.
    for (const cCodeTableRow& row : kTlsVersionRows) all |= row.code;
    return all;
}

int KwParseTlsVersions(const char* text, uint8_t* value) {
    if (text == nullptr) return kBadValue;
    uint8_t result = 0;
    if (TxtCompareNoCase(text, "ALL") == 0) {
        result = kTlsAllVersions;
    } else {
        size_t length = strnlen(text, 25);
        // The text must be at most 24 characters, so any piece fits the 25-byte buffer with its
        // terminator.
        if (length >= 25) return kBadValue;
        char piece[25];
        uint32_t pieces = 0;
        // Running up to length reads the piece after the last comma; empty pieces are skipped, so
        // "1.0,,1.2" gives 1 | 4 = 5.
        for (size_t start = 0; start <= length;) {
            const char* comma = std::strchr(text + start, ',');
            size_t end = comma != nullptr ? static_cast<size_t>(comma - text) : length;
            size_t n = end - start;
            if (n > 0) {
                std::memcpy(piece, text + start, n);
                piece[n] = 0;
                uint8_t bit = 0;
                if (ParseCode(piece, &bit, kTlsVersionRows) != kOk) return kBadValue;
                result |= bit;
                ++pieces;
            }
            start = end + 1;
        }
        // A text made only of commas names no version and is refused.
        if (pieces == 0) return kBadValue;
        // Naming every version, as in "1.0,1.1,1.2", is stored the same way as ALL.
        if (result == KwAllTlsVersions()) result = kTlsAllVersions;
    }
    // With a null value the text is still checked, but nothing is stored.
    if (value != nullptr) *value = result;
    return kOk;
}
