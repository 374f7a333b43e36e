// Text forms of the values of the general settings.
#include "confdb/general/sys_values.h"

#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/general/general_blocks.h"

namespace {

// One row per debug class: its name as parsed and printed, and its bit in the 16-bit mask.
struct DebugClassRow {
    const char* name;
    uint16_t mask;
};
// "ALL" comes first: it is written alone for the full mask.
constexpr DebugClassRow kDebugClasses[] = {
    {"ALL", 0xFF00},  {"DIAG", 0x0100}, {"COR", 0x0200}, {"MLM", 0x0400}, {"CTIR", 0x0800},
    {"SMS", 0x1000},  {"PPP", 0x2000},  {"SIP", 0x4000}, {"Q931", 0x8000},
};
// Equals the OR of the eight single-class bits, so a mask with every class set prints as "ALL"
// alone.
constexpr uint16_t kAllClasses = 0xFF00;
constexpr uint32_t kDebugClassTextMax = 128;

constexpr cCodeTableRow kSounds[] = {{0, "OFF", "OFF"}, {1, "ON", "ON"}};
// Code 255 sits apart from 0 and 1, which is why SysIsMailBodyFormatOrSystem tests it separately.
constexpr cCodeTableRow kMailBodyFormats[] = {{0, "STD", "STANDARD"}, {1, "SMS", "SMS-LIKE"}, {255, "SYS", "SYS"}};
constexpr cCodeTableRow kLanguages[] = {
    {0, "SYS", "SYSTEM"}, {1, "EN", "ENGLISH"}, {2, "IT", "ITALIAN"}, {3, "DE", "GERMAN"},
    {4, "FR", "FRENCH"},  {5, "CZ", "CZECH"},   {6, "ES", "SPANISH"},
};

// Local part of the system's own sender address.
constexpr char kSenderLocalPart[] = "zvk";
constexpr char kCfSenderLocalPart[] = "cf";

constexpr int kInvalidValue = 14;
constexpr int kMissingPointer = 17;

template <size_t N>
uint32_t RowCount(const cCodeTableRow (&)[N]) {
    return static_cast<uint32_t>(N);
}

// A code of a byte table; larger values name no row.
template <size_t N>
const cCodeTableRow* RowOf(uint32_t code, const cCodeTableRow (&table)[N]) {
    // Values above 0xFF get null without a lookup, so SysSoundName(256) answers "UNKNOWN".
    return code <= 0xFF ? TxtCodeRowByCode(static_cast<int32_t>(code), table, RowCount(table)) : nullptr;
}

template <size_t N>
int ParseCode(const char* text, uint8_t* code, const cCodeTableRow (&table)[N]) {
    // The code is written only on success, so a failed parse leaves it as it was; a null pointer
    // just validates the text.
    uint8_t found = 0;
    if (!TxtCodeFromName(text, &found, table, RowCount(table))) return kInvalidValue;
    if (code) *code = found;
    return kOk;
}

// Checks shape only: non-empty, only commas and characters ValIsAlnum accepts, and no two commas
// in a row. Leading or trailing commas pass, and the names are checked later.
bool IsClassListText(const char* text) {
    if (!text || !*text) return false;
    char previous = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c == ',' && previous == ',') return false;
        if (c != ',' && !ValIsAlnum(static_cast<unsigned char>(c))) return false;
        previous = c;
    }
    return true;
}

const DebugClassRow* FindDebugClass(const char* name) {
    for (const DebugClassRow& row : kDebugClasses)
        if (TxtEqualNoCase(row.name, name)) return &row;
    return nullptr;
}

// Writes a local part, "@" and the mail-safe system name.
int WriteAutoAddress(const char* localPart, char* buffer, uint32_t size) {
    cTextStream out;
    out.Bind(buffer, size);
    out.AppendText(localPart).AppendChar('@');
    out.Finish();
    const uint32_t used = out.GetLength();
    // The system name goes into the bytes after "localPart@", e.g. from buffer + 4 for "zvk", and
    // its result becomes this function's.
    return PortGetMailSafeSystemName(buffer + used, size - used);
}

void CopyAddressText(const cMailAddrSel& selector, char* buffer, uint32_t size) {
    const size_t n = strnlen(selector.text, sizeof selector.text);
    // The NUL is written only when the text is shorter than the buffer; both callers then set
    // buffer[size - 1], so a full-length copy still ends in NUL.
    std::memcpy(buffer, selector.text, n < size ? n : size);
    if (n < size) buffer[n] = 0;
}

int ReadSelector(uint16_t paramId, cMailAddrSel* selector) {
    uint32_t length = sizeof *selector;
    return SysGetParam(kSysGeneralBlock, paramId, selector, &length);
}

}  // namespace

// ---- Debug classes ----

int SysParseDebugClasses(const char* text, uint16_t* mask) {
    // Shape is checked before the pointer, so a bad text with a null mask answers 14, not 17.
    if (!IsClassListText(text)) return kInvalidValue;
    if (!mask) return kMissingPointer;
    // Zero-filled with one spare byte, so the copy stays NUL-terminated when a longer text is cut
    // to 128 characters.
    char list[kDebugClassTextMax + 1] = {};
    std::memcpy(list, text, strnlen(text, kDebugClassTextMax));
    uint16_t result = 0;
    char* name = list;
    // Splits in place by overwriting each comma with NUL; e.g. "diag,COR" gives 0x0100 | 0x0200 =
    // 0x0300, and "ALL,SIP" stays 0xFF00. Empty pieces are skipped.
    while (name) {
        char* comma = std::strchr(name, ',');
        if (comma) *comma = 0;
        if (*name) {
            const DebugClassRow* row = FindDebugClass(name);
            // One unknown name fails the whole list and leaves *mask untouched.
            if (!row) return kInvalidValue;
            result |= row->mask;
        }
        name = comma ? comma + 1 : nullptr;
    }
    *mask = result;
    return kOk;
}

int SysFormatDebugClasses(uint16_t mask, char* buffer) {
    if (!buffer) return kMissingPointer;
    cTextStream out;
    // The caller's buffer must hold kSysDebugClassesTextSize bytes; its real length is not known
    // here.
    out.Bind(buffer, kSysDebugClassesTextSize);
    if (mask == kAllClasses) {
        out.AppendText(kDebugClasses[0].name);
    } else {
        bool first = true;
        for (const DebugClassRow& row : kDebugClasses) {
            // The ALL row is skipped, and a class is listed only when all its bits are set; other
            // bits are ignored, so 0x0300 prints "DIAG,COR" and 0 prints an empty string.
            if (row.mask == kAllClasses || (mask & row.mask) != row.mask) continue;
            if (!first) out.AppendChar(',');
            out.AppendText(row.name);
            first = false;
        }
    }
    out.Finish();
    return kOk;
}

// ---- Code tables ----

int SysParseSound(const char* text, uint8_t* sound) { return ParseCode(text, sound, kSounds); }

const char* SysSoundName(uint32_t sound) {
    const cCodeTableRow* row = RowOf(sound, kSounds);
    return row ? row->description : "UNKNOWN";
}

// Mirrors the table's rows 0 and 1; the ranges are written out, so a new row needs these tests
// changed too.
bool SysIsMailBodyFormat(uint32_t format) { return format <= 1; }

bool SysIsMailBodyFormatOrSystem(uint32_t format) { return format <= 1 || format == 255; }

int SysParseMailBodyFormat(const char* text, uint8_t* format) { return ParseCode(text, format, kMailBodyFormats); }

const char* SysMailBodyFormatName(uint32_t format) {
    const cCodeTableRow* row = RowOf(format, kMailBodyFormats);
    return row ? row->description : "UNKNOWN";
}

// Excludes 0 ("SYS"), which SysIsLanguageOrSystem admits.
bool SysIsLanguage(uint32_t language) { return language >= 1 && language <= 6; }

bool SysIsLanguageOrSystem(uint32_t language) { return language <= 6; }

int SysParseLanguage(const char* text, uint8_t* language) { return ParseCode(text, language, kLanguages); }

const char* SysLanguageName(uint32_t language, bool shortName) {
    const cCodeTableRow* row = RowOf(language, kLanguages);
    if (!row) return "Unknown";
    return shortName ? row->shortName : row->description;
}

// ---- Change dates ----

char* SysFormatChangeTime(const uint8_t* date, char* buffer, uint32_t size, const char* name) {
    if (!buffer || size == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, size);
    cTzChangeDate change{};
    // A null date leaves the record zeroed, which prints as not set.
    if (date) std::memcpy(&change, date, sizeof change);
    // Counts as set when month or day is non-zero, unlike cTzChangeDate::IsSet, which needs both;
    // the year is never printed.
    if (change.month != 0 || change.day != 0) {
        out.AppendUIntFormat(change.day, 2, 2).AppendChar('/').AppendUIntFormat(change.month, 2, 2);
        out.AppendChar(' ');
        out.AppendUIntFormat(change.hour, 2, 2).AppendChar(':').AppendUIntFormat(change.minute, 2, 2);
    } else if (name) {
        // For example, name "DST" with a zero date gives "# (Change to DST time not set)".
        out.AppendText("# (Change to ").AppendText(name).AppendText(" time not set)");
    } else {
        out.AppendText("# (not set)");
    }
    out.Finish();
    return buffer;
}

// ---- Sender addresses ----

int SysGetSenderAddress(char* buffer, uint32_t size) {
    if (!buffer || size == 0) return kMissingPointer;
    cMailAddrSel selector;
    int r = ReadSelector(kSysMailFrom, &selector);
    if (r == kOk) {
        // Only list mode copies configured text; any other mode builds "zvk@" plus the system
        // name.
        if (selector.mode == cMailAddrSel::kList)
            CopyAddressText(selector, buffer, size);
        else
            r = WriteAutoAddress(kSenderLocalPart, buffer, size);
    }
    // Set even after a failed read, so the text always ends within size.
    buffer[size - 1] = 0;
    return r;
}

int SysGetCfMailSender(char* buffer, uint32_t size) {
    if (!buffer || size == 0) return kMissingPointer;
    // Cleared first, so a failed read or an unknown mode leaves an empty string.
    buffer[0] = 0;
    cMailAddrSel selector;
    int r = ReadSelector(kSysCfMailFrom, &selector);
    if (r == kOk) {
        switch (selector.mode) {
        case cMailAddrSel::kSys:
            // System mode reuses the system's sender, which reads its own parameter.
            r = SysGetSenderAddress(buffer, size);
            break;
        case cMailAddrSel::kAuto:
            r = WriteAutoAddress(kCfSenderLocalPart, buffer, size);
            break;
        case cMailAddrSel::kList:
            CopyAddressText(selector, buffer, size);
            break;
        default:
            r = kOutOfRange;
            break;
        }
    }
    buffer[size - 1] = 0;
    return r;
}
