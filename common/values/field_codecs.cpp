/*
 * Converts bit-mask settings to and from text: log masks, authentication protocol sets, log level
 * sets, file and directory rights, versions packed as 4-bit parts, and a byte that may be written
 * as "DFT". Small tables of letters, names and bits in the anonymous namespace drive both
 * directions, so a changed row changes parsing and formatting together. Formatters mostly bind a
 * cTextStream to the caller's buffer and end with Finish; parsers return kOk, kBadValue,
 * kBadPointer or kBadLength and often write partial results into *out while they go. ForEachPiece
 * splits the comma lists read by the protocol and log level parsers.
 */
#include "common/values/field_codecs.h"

#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"

namespace {


// Log mask letters in text order, and the named masks.
struct MaskLetter {
    // One letter and its bit; the array order is the order in which letters are written for a mask
    // that has no name.
    char letter;
    uint8_t bit;
};
// Bits 32 and 64 have no letter and no name, so they produce no text. 'E' has a letter for
// parsing, but formatting writes it as a trailing "+E".
constexpr MaskLetter kLogMaskLetters[] = {{'D', 1}, {'S', 2}, {'A', 4}, {'L', 8}, {'T', 16}, {'E', 128}};
constexpr uint8_t kLogMaskE = 128;

struct NamedMask {
    uint8_t mask;
    const char* name;
};
// Exact values printed as names; any other mask is built from letters, so 3 prints as "DS" and 131
// as "DS+E".
constexpr NamedMask kNamedLogMasks[] = {
    {0, "NO"},     {1, "D"},     {2, "S"},     {4, "A"},     {8, "L"},     {16, "T"},     {31, "ALL"},
    {128, "NO+E"}, {129, "D+E"}, {130, "S+E"}, {132, "A+E"}, {136, "L+E"}, {144, "T+E"}, {159, "ALL+E"},
};
// Whole-text log mask keywords.
constexpr NamedMask kLogMaskWords[] = {
    {0, "NO"}, {0, "NO-E"}, {128, "NO+E"}, {31, "ALL"}, {31, "ALL-E"}, {159, "ALL+E"},
};

// Each code is a single bit; 15 is all four together and is printed as "ALL".
constexpr cCodeTableRow kAuthProtocolRows[] = {
    {1, "PAP", nullptr}, {2, "CHAP", nullptr}, {4, "MSCHAPV1", nullptr}, {8, "MSCHAPV2", nullptr},
};
constexpr uint8_t kAuthNone = 0;
constexpr uint8_t kAuthAll = 15;
constexpr uint8_t kLogLevelsFull = 7;
constexpr uint8_t kLogLevelsDft = 3;
// Longest list text the parsers accept, and the length of the piece buffer in ForEachPiece less
// its NUL.
constexpr size_t kMaxListText = 128;

// File rights use the low four bits and directory rights the high four; "d" and "n" appear in both
// tables, so each lookup is limited to one table.
constexpr cKeywordRow kFileRightRows[] = {
    {1, "r", nullptr, nullptr}, {2, "w", nullptr, nullptr}, {4, "d", nullptr, nullptr}, {8, "n", nullptr, nullptr},
};
constexpr cKeywordRow kDirRightRows[] = {
    {16, "l", nullptr, nullptr}, {32, "c", nullptr, nullptr}, {64, "d", nullptr, nullptr}, {128, "n", nullptr, nullptr},
};

// All ones means no version ("NONE"); a nibble of 0xF also ends the parts of a version, so a part
// can only be 0..14.
constexpr uint32_t kNibbleNone = 0xFFFFFFFFu;
// Eight 4-bit parts fill 32 bits.
constexpr uint32_t kMaxNibbleParts = 8;
constexpr uint32_t kMaxNibbleText = 20;

template <class Row, size_t N>
constexpr uint32_t Count(const Row (&)[N]) {
    return static_cast<uint32_t>(N);
}

// Calls fn for each non-empty piece of a ","-separated text; stops with the
// first code that is not 0.
template <class Fn>
int ForEachPiece(const char* text, size_t length, bool skipEmpty, Fn fn) {
    // Callers keep length at or below kMaxListText, so any piece fits here with its NUL.
    char piece[kMaxListText + 1];
    // The loop also runs when start equals length, so a trailing comma yields a final empty piece.
    // "A,,B" gives "A" and "B" with skipEmpty, and "A", "" and "B" without it.
    for (size_t start = 0; start <= length;) {
        const char* comma = static_cast<const char*>(std::memchr(text + start, ',', length - start));
        size_t end = comma != nullptr ? static_cast<size_t>(comma - text) : length;
        size_t n = end - start;
        if (n > 0 || !skipEmpty) {
            std::memcpy(piece, text + start, n);
            piece[n] = 0;
            int rc = fn(piece);
            if (rc != kOk) return rc;
        }
        start = end + 1;
    }
    return kOk;
}

// Writes one character per row: the row's letter when its bit is set, otherwise '-' unless compact
// drops it. File rights 5 give "r-d-", or "rd" in compact form. The buffer must hold
// kRightsTextSize bytes.
template <size_t N>
char* FormatRights(uint16_t rights, char* buffer, bool compact, const cKeywordRow (&rows)[N]) {
    if (buffer == nullptr) return nullptr;
    cTextStream out;
    out.Bind(buffer, kRightsTextSize);
    for (const cKeywordRow& row : rows) {
        if ((rights & row.key) != 0) {
            out.AppendText(row.letter);
        } else if (!compact) {
            out.AppendChar('-');
        }
    }
    out.Finish();
    return buffer;
}

template <size_t N>
int ParseRights(const char* text, uint16_t* out, uint16_t current, uint16_t nibble, const cKeywordRow (&rows)[N]) {
    if (text == nullptr) return kBadValue;
    if (out == nullptr) return kBadPointer;
    // An empty text clears only this table's bits (the nibble argument) and keeps the other
    // table's bits in current.
    if (text[0] == 0) {
        *out = static_cast<uint16_t>(current & ~nibble);
        return kOk;
    }
    uint16_t rights = current;
    *out = rights;
    char sign = 0;
    // Letters add their bit; a letter right after '-' removes it, and a sign applies to that one
    // letter only. From current 0x0F, "-wn" gives 0x0D, since n is added again. Two signs in a row
    // fail, and *out holds the rights up to the last good letter.
    for (const char* p = text; *p != 0; ++p) {
        if (*p == '+' || *p == '-') {
            if (sign != 0) return kBadValue;
            sign = *p;
            continue;
        }
        char letter[2] = {*p, 0};
        const cKeywordRow* row = KwRowByName(letter, rows, N);
        if (row == nullptr) return kBadValue;
        if (sign == '-') {
            rights = static_cast<uint16_t>(rights & ~row->key);
        } else {
            rights = static_cast<uint16_t>(rights | row->key);
        }
        sign = 0;
        *out = rights;
    }
    return kOk;
}

template <size_t N>
int RightBit(const char* text, uint16_t* out, const cKeywordRow (&rows)[N]) {
    // Exactly one character must be given.
    if (text == nullptr || text[0] == 0 || text[1] != 0) return kBadValue;
    const cKeywordRow* row = KwRowByName(text, rows, N);
    if (row == nullptr) return kBadValue;
    if (out != nullptr) *out = static_cast<uint16_t>(row->key);
    return kOk;
}

}  // namespace

// ---- log mask ----

bool KwIsValidLogMask(uint32_t value) { return value <= 31 || (value >= 128 && value <= 159); }

// Named masks are written as their name; otherwise letters in table order, then "+E". The buffer
// must hold kLogMaskTextSize bytes.
int KwLogMaskText(uint8_t mask, char* buffer) {
    if (buffer == nullptr) return kBadPointer;
    cTextStream out;
    out.Bind(buffer, kLogMaskTextSize);
    const char* name = nullptr;
    for (const NamedMask& m : kNamedLogMasks) {
        if (m.mask == mask) {
            name = m.name;
            break;
        }
    }
    if (name != nullptr) {
        out.AppendText(name);
    } else {
        for (const MaskLetter& l : kLogMaskLetters) {
            if (l.bit != kLogMaskE && (mask & l.bit) != 0) out.AppendChar(l.letter);
        }
        if ((mask & kLogMaskE) != 0) out.AppendText("+E");
    }
    out.Finish();
    return kOk;
}

char* KwLogMaskTextIf(uint8_t mask, char* buffer, bool flag) {
    // With flag false the buffer is returned untouched; otherwise it is cleared first, and the
    // result code of KwLogMaskText is not passed on.
    if (buffer != nullptr && flag) {
        buffer[0] = 0;
        KwLogMaskText(mask, buffer);
    }
    return buffer;
}

int KwParseLogMask(uint8_t current, const char* text, uint8_t* out) {
    if (text == nullptr || out == nullptr) return kBadPointer;
    if (text[0] == 0) return kBadLength;
    // Whole-text keywords such as "ALL+E" are matched first, without regard to case.
    for (const NamedMask& w : kLogMaskWords) {
        if (TxtCompareNoCase(text, w.name) == 0) {
            *out = w.mask;
            return kOk;
        }
    }
    // Only a text that starts with a sign edits current; any other text builds a mask from 0. A
    // sign sets the mode for all following letters until the next sign: from current 1, "+SE"
    // gives 1 | 2 | 128 = 131, and "DS" gives 3.
    uint8_t work = (text[0] == '+' || text[0] == '-') ? current : 0;
    bool add = true;
    for (const char* p = text; *p != 0; ++p) {
        char c = TxtToUpper(*p);
        if (c == '+' || c == '-') {
            add = c == '+';
        } else {
            uint8_t bit = 0;
            for (const MaskLetter& l : kLogMaskLetters) {
                if (l.letter == c) bit = l.bit;
            }
            // Any character that is neither a sign nor a mask letter fails, leaving in *out the
            // mask built so far.
            if (bit == 0) return kBadValue;
            work = add ? static_cast<uint8_t>(work | bit) : static_cast<uint8_t>(work & ~bit);
        }
        *out = work;
    }
    return kOk;
}

// ---- authentication protocols ----

bool KwIsValidAuthProtocols(uint32_t value) { return value < 16; }

const char* KwAuthProtocolName(uint32_t bit) {
    // 0 and 15 are named before the table is searched; other combinations of bits fall through to
    // "UNK".
    if (bit == kAuthNone) return "NONE";
    if (bit == kAuthAll) return "ALL";
    for (const cCodeTableRow& row : kAuthProtocolRows) {
        if (row.code == bit) return row.shortName;
    }
    return "UNK";
}

uint8_t KwAuthProtocolBit(const char* name) {
    const cCodeTableRow* row = TxtCodeRowByName(name, kAuthProtocolRows, Count(kAuthProtocolRows));
    // 0 means not found, since no row has code 0.
    return row != nullptr ? row->code : 0;
}

int KwParseAuthProtocols(const char* text, uint8_t* out) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    if (out == nullptr) return kBadPointer;
    // "NONE" and "ALL" are matched only as whole texts; inside a list they are not row names and
    // fail.
    if (TxtCompareNoCase(text, "NONE") == 0) {
        *out = kAuthNone;
        return kOk;
    }
    if (TxtCompareNoCase(text, "ALL") == 0) {
        *out = kAuthAll;
        return kOk;
    }
    size_t length = strnlen(text, kMaxListText + 1);
    if (length > kMaxListText) return kBadValue;
    *out = 0;
    // Empty pieces are skipped, so "PAP,,CHAP" gives 3; *out starts at 0, and a bad name leaves
    // the bits gathered before it.
    return ForEachPiece(text, length, true, [out](const char* piece) {
        uint8_t bit = KwAuthProtocolBit(piece);
        if (bit == 0) return kBadValue;
        *out = static_cast<uint8_t>(*out | bit);
        return kOk;
    });
}

char* KwAuthProtocolsText(uint8_t value, char* buffer, uint32_t* length) {
    if (buffer == nullptr) return nullptr;
    cTextStream out;
    out.Bind(buffer, kAuthProtocolsTextSize);
    if (value == kAuthNone || value == kAuthAll) {
        out.AppendText(KwAuthProtocolName(value));
    } else {
        bool any = false;
        // Rows are walked backward, so higher bits are listed first: 6 gives "MSCHAPV1,CHAP". Bits
        // above 15 are ignored.
        for (size_t i = std::size(kAuthProtocolRows); i-- > 0;) {
            if ((value & kAuthProtocolRows[i].code) == 0) continue;
            if (any) out.AppendChar(',');
            out.AppendText(kAuthProtocolRows[i].shortName);
            any = true;
        }
    }
    out.Finish();
    if (length != nullptr) *length = static_cast<uint32_t>(strnlen(buffer, kAuthProtocolsTextSize));
    return buffer;
}

// ---- log levels ----

bool KwIsValidLogLevels(uint32_t value) { return value >= 1 && value <= 7; }

uint8_t KwLogLevelBit(const char* name) {
    // Looks the name up in the shared log level table; 0 means not found.
    const cCodeTableRow* row = TxtCodeRowByName(name, kKwLogLevelRows, kKwLogLevelRowCount);
    return row != nullptr ? row->code : 0;
}

int KwParseLogLevels(const char* text, uint8_t* out) {
    if (text == nullptr || out == nullptr || text[0] == 0) return kBadValue;
    if (TxtCompareNoCase(text, "FULL") == 0) {
        *out = kLogLevelsFull;
        return kOk;
    }
    if (TxtCompareNoCase(text, "DFT") == 0) {
        *out = kLogLevelsDft;
        return kOk;
    }
    size_t length = strnlen(text, kMaxListText + 1);
    if (length > kMaxListText) return kBadValue;
    *out = 0;
    // Empty pieces are not skipped here; each one goes to KwLogLevelBit and passes only if it
    // yields a non-zero bit.
    return ForEachPiece(text, length, false, [out](const char* piece) {
        uint8_t bit = KwLogLevelBit(piece);
        if (bit == 0) return kBadValue;
        *out = static_cast<uint8_t>(*out | bit);
        return kOk;
    });
}

char* FmtLogLevels(uint8_t value, char* buffer, uint32_t size) {
    // A buffer under 8 bytes is returned without any write, not even a NUL.
    if (buffer == nullptr || size < 8) return buffer;
    cTextStream out;
    out.Bind(buffer, size);
    if (value == kLogLevelsFull) {
        out.AppendText("FULL");
    } else if (value == kLogLevelsDft) {
        out.AppendText("DFT");
    } else {
        bool any = false;
        for (const cCodeTableRow& row : kKwLogLevelRows) {
            if ((value & row.code) == 0) continue;
            if (any) out.AppendChar(',');
            // Writes each row's description, not its short name, in table order.
            out.AppendText(row.description);
            any = true;
        }
    }
    out.Finish();
    return buffer;
}

const char* KwLogLevelName(uint32_t code) {
    // Codes above 255 are rejected before the cast to int32_t.
    if (code > 255) return "UNKNOWN";
    return TxtCodeDescription(static_cast<int32_t>(code), kKwLogLevelRows, kKwLogLevelRowCount);
}

// ---- rights ----

const char* KwRightsLetter(uint32_t bit) {
    // The two tables hold different bits (1..8 and 16..128), so at most one of them can match.
    for (const cKeywordRow& row : kFileRightRows) {
        if (static_cast<uint32_t>(row.key) == bit) return row.letter;
    }
    for (const cKeywordRow& row : kDirRightRows) {
        if (static_cast<uint32_t>(row.key) == bit) return row.letter;
    }
    return "Unknown";
}

char* FmtFileRights(uint16_t rights, char* buffer, bool compact) {
    return FormatRights(rights, buffer, compact, kFileRightRows);
}

char* FmtDirRights(uint16_t rights, char* buffer, bool compact) {
    return FormatRights(rights, buffer, compact, kDirRightRows);
}

int KwParseFileRights(const char* text, uint16_t* out, uint16_t current) {
    // The nibble 0x0F makes an empty text clear only file rights; directory rights pass 0xF0 for
    // the same purpose.
    return ParseRights(text, out, current, 0x0F, kFileRightRows);
}

int KwParseDirRights(const char* text, uint16_t* out, uint16_t current) {
    return ParseRights(text, out, current, 0xF0, kDirRightRows);
}

int KwFileRightBit(const char* text, uint16_t* out) { return RightBit(text, out, kFileRightRows); }
int KwDirRightBit(const char* text, uint16_t* out) { return RightBit(text, out, kDirRightRows); }

// ---- weekdays ----

bool KwIsWeekdayRun(uint8_t mask) {
    // Only the seven low bits count as days.
    uint8_t days = mask & 0x7F;
    if (days == 0) return false;
    // days & -days isolates the lowest set bit, and dividing by it moves the run down to bit 0:
    // 0x1C gives lowest 4 and shifted 7, which passes; 0x15 gives shifted 0x15, which fails; one
    // day gives shifted 1, which fails.
    uint8_t lowest = static_cast<uint8_t>(days & -days);
    uint8_t shifted = static_cast<uint8_t>(days / lowest);
    // one unbroken run is 2^n - 1 after shifting down; two days at least
    return (shifted & (shifted + 1)) == 0 && shifted >= 3;
}

// ---- versions and small numbers ----

int FmtNibbleVersion(uint32_t version, char* buffer, uint32_t* length) {
    // On entry *length is the buffer size; on return it is the length of the written text.
    if (buffer == nullptr || length == nullptr || *length == 0) return kBadPointer;
    cTextStream out;
    out.Bind(buffer, *length);
    if (version == kNibbleNone) {
        out.AppendText("NONE");
    } else {
        // Parts are read from the top nibble down and the first 0xF ends the text: 0x12FFFFFF
        // prints "1.2", and a top nibble of 0xF that is not the whole of kNibbleNone prints
        // nothing.
        for (int shift = 28; shift >= 0; shift -= 4) {
            uint32_t part = (version >> shift) & 0xF;
            if (part == 0xF) break;
            if (shift != 28) out.AppendChar('.');
            out.AppendUInt(part);
        }
    }
    out.Finish();
    *length = static_cast<uint32_t>(strnlen(buffer, *length));
    return kOk;
}

bool FmtParseNibblePart(const char* text, uint32_t& pos, uint8_t* out) {
    if (text == nullptr || out == nullptr) return false;
    // Up to five characters are copied; if the next one is not '.' or NUL the part is too long and
    // fails.
    char part[6] = {};
    uint32_t n = 0;
    while (n < 5 && text[pos + n] != 0 && text[pos + n] != '.') {
        part[n] = text[pos + n];
        ++n;
    }
    char next = text[pos + n];
    if (next != '.' && next != 0) return false;
    uint8_t value = 0;
    // 15 is refused because a nibble of 0xF marks the end of a version. "10.3" at pos 0 gives 10
    // and moves pos to 3, past the dot.
    if (!ValParseU8(part, &value) || value >= 15) return false;
    *out = value;
    pos += n + (next == '.' ? 1 : 0);
    return true;
}

int FmtParseNibbleVersion(const char* text, uint32_t* out) {
    if (text == nullptr) return kBadPointer;
    uint32_t version = kNibbleNone;
    if (TxtCompareNoCase(text, "NONE") != 0) {
        size_t length = strnlen(text, kMaxNibbleText + 1);
        if (length == 0 || length > kMaxNibbleText) return kBadValue;
        uint32_t dots = 0;
        // Checks the whole text before parsing: only digits and single dots, no dot at either end,
        // at most 20 characters and at most eight parts.
        for (size_t i = 0; i < length; ++i) {
            char c = text[i];
            if (c == '.') {
                if (i == 0 || i + 1 == length || text[i + 1] == '.') return kBadValue;
                ++dots;
            } else if (!ValIsDigit(c)) {
                return kBadValue;
            }
        }
        if (dots > kMaxNibbleParts - 1) return kBadValue;
        uint32_t pos = 0;
        for (uint32_t k = 0; k < kMaxNibbleParts && text[pos] != 0; ++k) {
            uint8_t part = 0;
            if (!FmtParseNibblePart(text, pos, &part)) return kBadValue;
            uint32_t shift = 28 - 4 * k;
            // Each part replaces one nibble of the all-ones start, so unused low nibbles stay 0xF:
            // "1.2" gives 0x12FFFFFF.
            version = (version & ~(0xFu << shift)) | (static_cast<uint32_t>(part) << shift);
        }
    }
    // A null out is allowed, which makes the call a pure check.
    if (out != nullptr) *out = version;
    return kOk;
}

int ValParseDftOrU8(const char* text, uint8_t* out) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    if (out == nullptr) return kBadPointer;
    *out = 0;
    if (TxtCompareNoCase(text, "DFT") == 0) return kOk;
    uint8_t value = 0;
    // "0" is refused so that 0 in *out always means "DFT"; *out was zeroed first, so any failure
    // also leaves 0.
    if (!ValParseU8(text, &value) || value == 0) return kBadValue;
    *out = value;
    return kOk;
}

bool ValIsU8(int value) { return value >= 0 && value <= 255; }
