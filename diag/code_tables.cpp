// Lookups over the cause and error code tables, and the I/O line count table.
#include "diag/code_tables.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "common/text/text_utils.h"
#include "diag/code_table_rows.h"

namespace {

// Maps numeric protocol codes to display text by choosing a row table and searching it. Byte-code
// lookups pick a span through X25CauseRows, X25DiagRows or Q850Rows and find the row with FindRow.
// ShortName or Description then turns the row into text, returning defaults when no row matched.
// 16-bit codes go through the linear Text16 scan. kIoKindRows holds the line counts of each I/O
// kind, addressed by kind as the array index through range-checked accessors.
constexpr const char* kNotAvailable = "N/A";
constexpr const char* kNoDescription = "Description not available";

using CodeRows = std::span<const cCodeTableRow>;

const cCodeTableRow* FindRow(CodeRows rows, uint32_t code)
{
    // The code is passed as int32_t together with the span's pointer and length.
    return TxtCodeRowByCode(static_cast<int32_t>(code), rows.data(), static_cast<uint32_t>(rows.size()));
}

// The short name of a row (null when it has none); "N/A" without a row.
const char* ShortName(const cCodeTableRow* row) { return row ? row->shortName : kNotAvailable; }

// A missing row and a row with no description both give "Description not available".
const char* Description(const cCodeTableRow* row)
{
    return row && row->description ? row->description : kNoDescription;
}

CodeRows X25CauseRows(uint32_t kind)
{
    // Kinds 1 to 3 match the kind that CodeDecode derives from CLEAR, RESET and RESTART; any other
    // kind gives an empty span.
    switch (kind) {
    case 1: return kX25ClearCauseRows;
    case 2: return kX25ResetCauseRows;
    case 3: return kX25RestartCauseRows;
    default: return {};
    }
}

CodeRows X25DiagRows(uint32_t cause)
{
    // Only the low byte of the cause selects the table, so 496 (0x1F0) also selects the 240 table.
    switch (cause & 0xFF) {
    case 240: return kX25DiagZvkRows;
    case 241: return kX25DiagSimRows;
    default: return kX25DiagRows;
    }
}

CodeRows Q850Rows(uint32_t location)
{
    // The check masks to the low byte, so 511 selects the internal table just as 255 does.
    if ((location & 0xFF) == 255)
        return kQ850InternalCauseRows;
    return kQ850CauseRows;
}

template <size_t N>
const char* Text16(const cCodeText16 (&rows)[N], uint32_t code, const char* dflt)
{
    // The first row with an equal code wins, and the full code is compared rather than its low
    // byte.
    for (const cCodeText16& row : rows) {
        if (row.code == code)
            return row.text;
    }
    return dflt;
}

// Row 0 keeps the larger counts of the two line layouts of its kind.
constexpr cIoKindRow kIoKindRows[kIoKindCount] = {
    {0, std::max(16, 4), std::max(16, 4), std::max(8, 0), std::max(8, 0), nullptr},
    {1, 4, 4, 0, 0, nullptr},
    {2, 16, 0, 4, 0, nullptr},
    {3, 12, 4, 4, 0, nullptr},
    {4, 8, 8, 4, 0, nullptr},
    {5, 4, 12, 4, 0, nullptr},
    {6, 0, 16, 4, 0, nullptr},
    {7, 8, 8, 4, 4, nullptr},
    {8, 8, 8, 8, 4, nullptr},
    {9, 8, 8, 0, 0, nullptr},
    {10, 0, 1, 0, 0, nullptr},
    {11, 0, 4, 0, 0, nullptr},
    {12, 0, 1, 3, 0, "RMS Active Power"},
    {13, 0, 1, 1, 0, "Temperature"},
    {14, 0, 1, 2, 0, "Temperature"},
    {15, 0, 1, 2, 0, "Temperature"},
    {16, 16, 16, 8, 4, nullptr},
};

}  // namespace

// Both X.25 cause lookups search the same table; one returns the row's short name and the other
// its description.
const char* X25CauseText(uint32_t code, uint32_t kind) { return ShortName(FindRow(X25CauseRows(kind), code)); }

const char* X25CauseDescription(uint32_t code, uint32_t kind)
{
    return Description(FindRow(X25CauseRows(kind), code));
}

const char* X25DiagShortName(uint32_t cause, uint32_t diagnostic)
{
    return ShortName(FindRow(X25DiagRows(cause), diagnostic));
}

const char* X25DiagText(uint32_t cause, uint32_t diagnostic)
{
    return Description(FindRow(X25DiagRows(cause), diagnostic));
}

// This reports only whether a row exists, not its text.
bool LogIsCauseLocation(uint32_t code) { return FindRow(kLogCauseLocationRows, code) != nullptr; }

// Every location row has a short name.
const char* LogCauseLocationName(uint32_t code) { return ShortName(FindRow(kLogCauseLocationRows, code)); }

const char* LogCauseLocationText(uint32_t code) { return Description(FindRow(kLogCauseLocationRows, code)); }

int LogCauseLocationFromName(const char* text, uint8_t* code)
{
    return TxtCodeFromName(text, code, kLogCauseLocationRows, kLogCauseLocationQ850Rows);
}

const char* Q850CauseText(uint32_t location, uint32_t cause) { return Description(FindRow(Q850Rows(location), cause)); }

bool Q850IsCause(uint32_t location, uint32_t cause) { return FindRow(Q850Rows(location), cause) != nullptr; }

// Unknown SMS errors fall back to "UNKNOWN" and unknown SIP responses to "N/A".
const char* SmsErrorText(uint32_t code) { return Text16(kSmsErrorRows, code, "UNKNOWN"); }

const char* SipResponseText(uint32_t code) { return Text16(kSipResponseRows, code, kNotAvailable); }

// Access by position works because each row's kind field equals its index. Row 0 holds the counts
// 16, 16, 8 and 8.
const cIoKindRow* IoKindRow(uint32_t kind) { return kind < kIoKindCount ? &kIoKindRows[kind] : nullptr; }

// Kinds of 17 or above read as zero lines rather than failing.
uint32_t IoKindCount1(uint32_t kind) { return kind < kIoKindCount ? kIoKindRows[kind].count1 : 0; }
uint32_t IoKindCount2(uint32_t kind) { return kind < kIoKindCount ? kIoKindRows[kind].count2 : 0; }
uint32_t IoKindCount3(uint32_t kind) { return kind < kIoKindCount ? kIoKindRows[kind].count3 : 0; }
uint32_t IoKindCount4(uint32_t kind) { return kind < kIoKindCount ? kIoKindRows[kind].count4 : 0; }
