// Input patterns and output macros with list references: resolving typed
// list names into ids, counting, releasing and searching the references,
// and the display texts with the list names again.
#include "cti/ports/number_patterns.h"

#include <cstdio>
#include <cstring>

#include "common/result_codes.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

constexpr int kBadListName = 27;
// Longest list name accepted inside a macro reference; the name buffer holds this many characters
// plus the terminator and an extra byte.
constexpr uint32_t kMacroNameMax = 16;
// Size of the working copies of pattern texts; the inputs are read only up to kTextMax - 1
// characters, so each copy stays terminated.
constexpr size_t kTextMax = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool TypeIn(uint8_t type, const uint8_t* allowed, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (allowed[i] == type) return true;
    return false;
}

// kTextTypes differs from kNumberTypes by accepting kListItemIS and rejecting kListItemINP, so
// text fields and number fields take different list kinds.
constexpr uint8_t kNumberTypes[] = {kListItemIN, kListItemINN, kListItemCLNUM, kListItemINR,
                                    kListItemINP, kListItemRU,  kListItemMR};
constexpr uint8_t kTextTypes[] = {kListItemIN, kListItemINN, kListItemIS, kListItemCLNUM,
                                  kListItemINR, kListItemRU, kListItemMR};

void UpperCase(char* text) {
    for (; *text; ++text) *text = TxtToUpper(*text);
}

// Per-field limits for ResolveInPattern. prefixMax caps the characters before the first quote.
// cutAfter is the index at which the stored text is terminated and so the byte count written back.
// types lists the acceptable list item types.
struct cPatternRule {
    size_t prefixMax;
    size_t cutAfter;
    bool (*test)(const char* prefix);  // null: no pattern test, no upper case
    const uint8_t* types;
    size_t typeCount;
};

bool DialPattern(const char* p) { return ValIsDialPattern(p, false); }
bool DialPattern2(const char* p) { return ValIsDialPattern2(p, false); }
bool QuotedText(const char* p) { return ValIsQuotedTextPattern(p); }
bool QuotedText2(const char* p) { return ValIsQuotedTextPattern2(p); }

// Rewrites "prefix'name'" in place to "prefix'id'". The list reference is added only after every
// check has passed, so any error return leaves both the text and the counts unchanged. For
// example, "12'Foo'" with Foo as id 7 and rule {15, 20} is stored as "12'7'". Precondition: text
// must have room for cutAfter + 1 bytes, because that many bytes are always copied back.
int ResolveInPattern(char* text, const cPatternRule& rule) {
    if (!text || !ListRefInText(text)) return kBadValue;
    char work[kTextMax] = {};
    const size_t length = strnlen(text, sizeof work - 1);
    std::memcpy(work, text, length);
    char* quote = std::strchr(work, '\'');
    if (!quote) return kBadValue;
    const size_t prefixLength = static_cast<size_t>(quote - work);
    char prefix[kTextMax] = {};
    std::memcpy(prefix, work, prefixLength);
    if (prefixLength > 0) {
        // With a prefix, any '*' or '#' anywhere in the text is rejected, including inside the
        // list name. An empty prefix skips all prefix checks.
        if (std::strchr(work, '*') || std::strchr(work, '#')) return kOutOfRange;
        if (prefixLength > rule.prefixMax) return kBadLength;
        // Rules without a test keep the prefix exactly as typed, with no validation and no
        // upper-casing.
        if (rule.test) {
            if (!rule.test(prefix)) return kOutOfRange;
            UpperCase(prefix);
        }
    }
    // Dropping the closing quote leaves quote + 1 pointing at the bare name. A text without a
    // closing quote uses everything after the quote as the name.
    if (length > 0 && work[length - 1] == '\'') work[length - 1] = 0;
    uint8_t id = 0;
    if (const int r = ListIdByName(quote + 1, &id, 0); r != kOk) return r;
    uint8_t type = 0;
    if (const int r = ListGetItemType(id, &type); r != kOk) return r;
    if (!TypeIn(type, rule.types, rule.typeCount)) return kBadListType;
    if (const int r = ListAddRef(id); r != kOk) return r;
    char stored[kTextMax + 8] = {};
    // The precision only guards the buffer; the prefix length was already checked against
    // prefixMax.
    std::snprintf(stored, sizeof stored, "%.*s'%u'", static_cast<int>(rule.prefixMax), prefix,
                  static_cast<unsigned>(id));
    // Truncation at cutAfter also applies to the id and the closing quote. With a long prefix, for
    // example 15 prefix characters plus "'123'" is exactly 20 characters and just fits.
    stored[rule.cutAfter] = 0;
    std::memcpy(text, stored, rule.cutAfter + 1);
    return kOk;
}

// One pass over a stored macro: the id of every list reference goes to
// visit, which stops the pass by answering true. 14 when a reference holds
// a character that is neither digit, quote nor dot.
template <typename Visit>
int ScanStoredMacro(const char* text, Visit visit) {
    if (!text) return kOk;
    // States: 0 outside quotes, 1 after one quote, 2 reading an id after two quotes, 3 skipping
    // from a dot to the next quote, 4 inside quoted text that is not a reference. For example,
    // "''12.x''" visits 12 at the dot, skips x, enters 4 at the quote, and returns to 0 at the
    // last quote.
    int state = 0;
    uint32_t id = 0, digits = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        switch (state) {
        case 0: state = c == '\'' ? 1 : 0; break;
        case 1:
            if (c == '\'') {
                state = 2;
                id = digits = 0;
            } else {
                state = 4;
            }
            break;
        case 2:
            if (IsDigit(c)) {
                // A fourth digit means this is not a list reference. The rest is then treated as
                // plain quoted text and nothing is visited.
                if (digits == 3) {
                    state = 4;
                } else {
                    id = id * 10 + static_cast<uint32_t>(c - '0');
                    ++digits;
                }
            } else if (digits == 0) {
                // Three quotes in a row return to the outside state; any other non-digit after the
                // two quotes is plain quoted text.
                state = c == '\'' ? 0 : 4;
            } else if (c == '\'' || c == '.') {
                // Id 0 is never visited. A visitor answering true ends the whole pass early with
                // kOk.
                if (id != 0 && visit(id)) return kOk;
                state = c == '\'' ? 4 : 3;
            } else {
                return kBadValue;
            }
            break;
        case 3: state = c == '\'' ? 4 : 3; break;
        default: state = c == '\'' ? 0 : 4; break;
        }
    }
    return kOk;
}

// Ends a display text after width characters, the last two being "..".
char* CutToWidth(char* buffer, uint32_t width) {
    // Texts within width stay untouched. For example, "abcdefg" at width 5 becomes "abc..", while
    // widths 0 and 1 truncate without dots.
    if (std::strlen(buffer) > width) {
        buffer[width] = 0;
        if (width >= 2) {
            buffer[width - 1] = '.';
            buffer[width - 2] = '.';
        }
    }
    return buffer;
}

// The text of a field: terminated within its size.
struct cFieldText {
    char text[kTextMax] = {};
    cFieldText(const char* field, uint32_t size) {
        // The field need not be terminated. At most size bytes, capped at kTextMax - 1, are copied
        // into the zeroed array.
        std::memcpy(text, field, strnlen(field, size < sizeof text ? size : sizeof text - 1));
    }
};

// Attribute letters of a value, each only when its byte is not 255.
void AppendLetters(cTextStream& out, const uint8_t* codes, bool full) {
    if (codes[0] != kNumCodeAny) out.AppendText(KwTonLetter(codes[0]));
    if (codes[1] != kNumCodeAny) out.AppendText(KwNpiLetter(codes[1]));
    if (!full) return;
    if (codes[2] != kNumCodeAny) out.AppendText(KwPresentationLetter(codes[2]));
    // The screening letter is left out when the presentation byte is kNumCodeMissing, even if the
    // screening byte is set.
    if (codes[2] != kNumCodeMissing && codes[3] != kNumCodeAny) out.AppendText(KwScreeningLetter(codes[3]));
}

using TextFormatter = char* (*)(const char* text, char* buffer, uint32_t width);

// The value is laid out as attribute bytes (2 in the short form, 4 in the full form) followed by a
// text field of textSize bytes. The letters come first, and the formatter fills what is left of
// width. For example, letters "IN" with width 10 leave 8 characters for the text. buffer must hold
// width + 1 bytes.
char* FormatValue(const void* value, char* buffer, uint32_t width, uint32_t textSize, bool full,
                  TextFormatter format) {
    if (!buffer) return buffer;
    buffer[0] = 0;
    if (!value) return buffer;
    const uint8_t* codes = static_cast<const uint8_t*>(value);
    char letters[16] = {};
    cTextStream out;
    out.Bind(letters, sizeof letters);
    AppendLetters(out, codes, full);
    out.Finish();
    const uint32_t used = static_cast<uint32_t>(std::strlen(letters));
    const cFieldText text(reinterpret_cast<const char*>(codes + (full ? 4 : 2)), textSize);
    // When the letters alone fill the width, the text is dropped and the letters are cut to width.
    if (used >= width) {
        std::memcpy(buffer, letters, width);
        buffer[width] = 0;
        return buffer;
    }
    std::memcpy(buffer, letters, used);
    format(text.text, buffer + used, width - used);
    return buffer;
}

}  // namespace

int CtiInPatternResolveList(char* text, uint16_t field) {
    // Each accepted field sets its own rule. Only kCtiFieldCdi allows a 25-character prefix cut
    // after 30 characters. The text fields test for quoted text and accept the text list types.
    cPatternRule rule{15, 20, nullptr, kNumberTypes, sizeof kNumberTypes};
    switch (field) {
    case kCtiFieldCdi: rule = {25, 30, DialPattern, kNumberTypes, sizeof kNumberTypes}; break;
    case kCtiFieldSdi: rule = {15, 20, QuotedText, kTextTypes, sizeof kTextTypes}; break;
    case kCtiFieldCgi:
    case kCtiFieldRgi: rule = {15, 20, DialPattern2, kNumberTypes, sizeof kNumberTypes}; break;
    case kCtiFieldSgi: rule = {15, 20, QuotedText2, kTextTypes, sizeof kTextTypes}; break;
    default: return kBadValue;
    }
    return ResolveInPattern(text, rule);
}

int CtiVrInPatternResolveList(char* text, uint16_t field) {
    // Every field is accepted here. Only Cgi and Cdi get a pattern test, so other fields keep
    // their prefix as typed.
    cPatternRule rule{15, 20, nullptr, kNumberTypes, sizeof kNumberTypes};
    if (field == kCtiVrFieldCgi) rule.test = DialPattern2;
    if (field == kCtiVrFieldCdi) rule.test = DialPattern;
    return ResolveInPattern(text, rule);
}

bool CtiInPatternUsesList(const char* text, uint32_t listId) {
    // Id 0 never matches, and a text without a reference matches no list.
    return text && listId != 0 && ListRefInText(text) && ListRefIdInText(text) == listId;
}

int CtiRoutingReleaseInPattern(char* text, uint16_t field) {
    // A text without a list reference is left as it is and counts as success.
    if (!text || !ListRefInText(text)) return kOk;
    // If the release fails, the text is kept so the reference is not lost.
    if (const int r = ListRelease(ListRefIdInText(text)); r != kOk) return r;
    std::strcpy(text, field == kCtiFieldCdi ? "00" : "*");
    return kOk;
}

// Reverse of the stored-macro scan: the same quote state machine, but state 2 collects a name,
// which is replaced by its id. For example, "''Foo'" with Foo as INR list 12 becomes "''12'". No
// list reference counts are changed here.
int CtiOutMacroResolveLists(const char* text, char* result, uint32_t size, uint16_t field) {
    if (!text || !result || size == 0) return kBadValue;
    char out[256] = {};
    size_t used = 0;
    char name[kMacroNameMax + 2] = {};
    uint32_t nameLength = 0;
    int state = 0;
    auto put = [&](char c) {
        // Characters past 255 are dropped silently; the length checks below then reject the
        // result.
        if (used + 1 < sizeof out) out[used++] = c;
    };
    auto writeId = [&]() -> int {
        name[nameLength] = 0;
        uint8_t id = 0, type = 0;
        // Lookup and type-read failures are all reported as kBadValue, unlike ResolveInPattern,
        // which passes their codes through.
        if (ListIdByName(name, &id, 0) != kOk) return kBadValue;
        if (ListGetItemType(id, &type) != kOk) return kBadValue;
        // Macros may reference only lists of type kListItemINR.
        if (type != kListItemINR) return kOutOfRange;
        char digits[4] = {};
        std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(id));
        for (const char* d = digits; *d; ++d) put(*d);
        return kOk;
    };
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        switch (state) {
        case 0:
            put(c);
            if (c == '\'') state = 1;
            break;
        case 1:
            put(c);
            if (c == '\'') {
                state = 2;
                nameLength = 0;
            } else {
                state = 4;
            }
            break;
        case 2:
            if (c == '\'' || c == '.') {
                if (const int r = writeId(); r != kOk) return r;
                put(c);
                state = c == '\'' ? 4 : 3;
            } else {
                // A name longer than kMacroNameMax characters is rejected before it can overflow
                // the name buffer.
                if (nameLength >= kMacroNameMax) return kBadListName;
                name[nameLength++] = c;
            }
            break;
        case 3:
            put(c);
            if (c == '\'') state = 4;
            break;
        default:
            put(c);
            if (c == '\'') state = 0;
            break;
        }
    }
    // Ending inside any quote state means unbalanced quotes, so the whole macro is rejected.
    if (state != 0) return kBadValue;
    // used excludes the terminator. The stored macro may have 30 characters for kCtiFieldCdo and
    // 20 otherwise, and it must also fit within size including the terminator.
    if (used > (field == kCtiFieldCdo ? 30u : 20u)) return kBadLength;
    if (used >= size) return kBadLength;
    // The extra byte copies the terminator, since out is zero-filled.
    std::memcpy(result, out, used + 1);
    return kOk;
}

int CtiOutMacroAddRefs(const char* text) {
    // The result of each ListAddRef is not checked, and the pass continues over every reference.
    // The return value reports only a malformed reference, by which point the earlier references
    // have already been counted.
    return ScanStoredMacro(text, [](uint32_t id) {
        ListAddRef(id);
        return false;
    });
}

int CtiOutMacroReleaseRefs(const char* text) {
    return ScanStoredMacro(text, [](uint32_t id) {
        ListRelease(id);
        return false;
    });
}

// The visitor returns the match, so the first match stops the scan with found still true. The
// scan's own error is ignored, so only references before a malformed one are considered.
bool CtiOutMacroUsesList(const char* text, uint32_t listId) {
    bool found = false;
    ScanStoredMacro(text, [&](uint32_t id) { return found = id == listId; });
    return found;
}

bool CtiNumberRefersList(const char* digits, uint32_t listId) { return CtiOutMacroUsesList(digits, listId); }

// The release errors are ignored, and the macro is always replaced by "*".
int CtiRoutingReleaseOutMacro(char* text) {
    if (!text) return kOk;
    CtiOutMacroReleaseRefs(text);
    std::strcpy(text, "*");
    return kOk;
}

// Shows an input pattern with the list name in place of the stored id. Everything from the first
// quote on is replaced by the formatted name, and the width cut is applied after that
// substitution. buffer must hold the cut text plus its terminator.
char* CtiFormatPattern(const char* text, char* buffer, uint32_t width) {
    if (!buffer) return buffer;
    char work[kTextMax + kListNameTextSize] = {};
    if (text) std::memcpy(work, text, strnlen(text, kTextMax - 1));
    if (ListRefInText(work)) {
        char* quote = std::strchr(work, '\'');
        char name[kListNameTextSize + 2] = {};
        ListFormatName(ListRefIdInText(work), name, true);
        std::snprintf(quote, sizeof work - static_cast<size_t>(quote - work), "%s", name);
    }
    CutToWidth(work, width);
    std::memcpy(buffer, work, std::strlen(work) + 1);
    return buffer;
}

char* CtiExpandListRefs(const char* text, char* buffer, uint32_t width) {
    if (!buffer) return buffer;
    // Clearing width + 1 bytes requires a buffer of at least that size.
    std::memset(buffer, 0, width + 1);
    char work[256] = {};
    size_t used = 0;
    auto put = [&](const char* piece, size_t n) {
        for (size_t i = 0; i < n && used + 1 < sizeof work; ++i) work[used++] = piece[i];
    };
    // The stored form: after two quotes, up to three digits ended by a quote
    // or a dot are a list id.
    const char* p = text ? text : "";
    int state = 0;
    while (*p) {
        const char c = *p;
        if (state == 2) {
            size_t n = 0;
            while (n < 4 && IsDigit(p[n])) ++n;
            // Only 1 to 3 digits ended by a quote or a dot become a name. For example, "''123."
            // gives the name followed by ".", while "''1234'" is copied unchanged. Either way, the
            // following characters are treated as plain quoted text.
            if (n >= 1 && n <= 3 && (p[n] == '\'' || p[n] == '.')) {
                uint32_t id = 0;
                for (size_t i = 0; i < n; ++i) id = id * 10 + static_cast<uint32_t>(p[i] - '0');
                char name[kListNameTextSize + 2] = {};
                ListFormatName(id, name, false);
                put(name, std::strlen(name));
                p += n;
            }
            state = 4;
            continue;
        }
        put(&c, 1);
        if (state == 0)
            state = c == '\'' ? 1 : 0;
        else if (state == 1)
            state = c == '\'' ? 2 : 4;
        else
            state = c == '\'' ? 0 : 4;
        ++p;
    }
    CutToWidth(work, width);
    std::memcpy(buffer, work, std::strlen(work) + 1);
    return buffer;
}

// The four formatters differ in two ways: short or full attribute letters, and whether the text is
// treated as an input pattern with one reference or as a macro with any number of references.
char* CtiFormatNumberOrList(const void* value, char* buffer, uint32_t width, uint32_t textSize) {
    return FormatValue(value, buffer, width, textSize, false, CtiFormatPattern);
}

char* CtiFormatNumberOrListFull(const void* value, char* buffer, uint32_t width, uint32_t textSize) {
    return FormatValue(value, buffer, width, textSize, true, CtiFormatPattern);
}

char* CtiFormatNumber(const void* value, char* buffer, uint32_t width, uint32_t textSize) {
    return FormatValue(value, buffer, width, textSize, false, CtiExpandListRefs);
}

char* CtiFormatNumberFull(const void* value, char* buffer, uint32_t width, uint32_t textSize) {
    return FormatValue(value, buffer, width, textSize, true, CtiExpandListRefs);
}

void CtiAppendScheduleColumn(cTextStream& out, const char* label, const cSchedule& schedule, char* scratch,
                             uint32_t scratchSize, int32_t blanks, int32_t widthNone, int32_t widthOther) {
    // Zero or negative blanks add no spaces. A missing scratch buffer gives empty schedule text
    // that is still laid out at the chosen width.
    if (blanks > 0) out.AppendSpaces(static_cast<uint32_t>(blanks));
    out.AppendText(label ? label : "");
    const char* text = scratch && scratchSize ? schedule.Format(scratch, scratchSize) : "";
    out.AppendTextWidth(text, schedule.kind == cSchedule::kNone ? widthNone : widthOther);
}
