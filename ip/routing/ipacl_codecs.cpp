// Text forms of the access-list fields shared by the IP tables: the time
// window, the weekday sets and the rule type.
#include <bit>
#include <cstring>

#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/values/schedule.h"
#include "confdb/cfg_error.h"
#include "confdb/tables/rows_ip_ports.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// At most seven '+' signs are accepted in one weekday list, so a '+'-joined list can name at most
// eight days.
constexpr uint32_t kMaxPlus = 7;

// The weekday bit of a two-letter name; 0 when none.
uint8_t WeekdayBit(const char* text, size_t length) {
    if (length != 2) return 0;
    // Only the input letters are upper-cased before each comparison; the table's short names are
    // compared exactly as stored, and the first row whose two letters match supplies the bit.
    for (const cCodeTableRow& day : kKwWeekdayRows)
        if (TxtToUpper(text[0]) == day.shortName[0] && TxtToUpper(text[1]) == day.shortName[1])
            return static_cast<uint8_t>(day.code);
    return 0;
}

// One or two digits as a number.
bool ReadSmall(const char*& p, uint32_t* value) {
    // Reads at most two digits. A third digit stays under p, so the caller then fails on the ':'
    // or end-of-text test that follows.
    if (*p < '0' || *p > '9') return false;
    // The pointer is advanced past each digit consumed, which is how ReadTime and the callers keep
    // their place in the text.
    uint32_t n = static_cast<uint32_t>(*p++ - '0');
    if (*p >= '0' && *p <= '9') n = n * 10 + static_cast<uint32_t>(*p++ - '0');
    *value = n;
    return true;
}

bool ReadTime(const char*& p, uint32_t* hour, uint32_t* minute) {
    // Accepts one or two digits on each side of the colon, so "8:5" and "08:05" both give hour 8
    // and minute 5, and p is left just after the minutes.
    if (!ReadSmall(p, hour) || *p != ':') return false;
    ++p;
    return ReadSmall(p, minute);
}

}  // namespace

int IpAddWeekdayByName(const char* text, size_t length, uint8_t* mask) {
    // A zero bit means the name was not a two-letter weekday. The mask is then left unchanged.
    const uint8_t bit = WeekdayBit(text, length);
    if (bit == 0) return CFG_INVALID_VALUE;
    *mask = static_cast<uint8_t>(*mask | bit);
    return CFG_SUCCESS;
}

int IpAddWeekdayRange(uint8_t firstBit, uint8_t lastBit, uint8_t* mask) {
    // A zero bit comes from an unknown name, and a range must run forward. "MO-MO" and "FR-MO" are
    // both rejected here.
    if (firstBit == 0 || lastBit == 0 || lastBit <= firstBit) return CFG_INVALID_VALUE;
    // Every bit from firstBit up to lastBit is set by doubling. With bits 0x01 and 0x10 the loop
    // sets 0x01, 0x02, 0x04, 0x08 and 0x10, giving 0x1F.
    for (uint32_t bit = firstBit; bit <= lastBit; bit <<= 1) *mask = static_cast<uint8_t>(*mask | bit);
    return CFG_SUCCESS;
}

// A run is of days: a bit above Sunday names none and makes no run.
bool IpWeekdaysAreRun(uint8_t mask) {
    if (mask == 0 || mask > cDayTimeRange::kAllDays) return false;
    // The two's complement of the mask, ANDed with it, isolates the lowest set bit. For 0x1C this
    // gives 0x04.
    const uint32_t low = mask & (~static_cast<uint32_t>(mask) + 1);
    const uint32_t shifted = mask / low;  // the run starts at bit 0
    // The bits form one run exactly when the shifted value plus one is a power of two. 0x1C shifts
    // to 7 and 7 & 8 is 0, so it is a run. 0x15 stays 0x15 and 0x15 & 0x16 is 0x14, so it is not.
    return (shifted & (shifted + 1)) == 0;
}

// Parses "days,hh:mm-hh:mm" into a weekday mask plus start and end minutes after midnight. The
// range is written only after every part has parsed.
int IpAclParseDayTimeText(const char* text, cDayTimeRange* range) {
    if (!text || !range) return CFG_INVALID_POINTER;
    // Any character outside letters, digits and ",:-+" rejects the whole text before any field is
    // split out.
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ',' ||
                        c == ':' || c == '-' || c == '+';
        if (!ok) return CFG_INVALID_VALUE;
    }
    const char* comma = std::strchr(text, ',');
    if (!comma) return CFG_INVALID_VALUE;
    const size_t daysLength = static_cast<size_t>(comma - text);
    char days[32] = {};
    // The days part must be 1 to 31 characters. The zeroed 32-byte buffer then always keeps a
    // terminator after the memcpy.
    if (daysLength == 0 || daysLength >= sizeof days) return CFG_INVALID_VALUE;
    std::memcpy(days, text, daysLength);
    uint8_t mask = 0;
    const char* plus = std::strchr(days, '+');
    const char* dash = std::strchr(days, '-');
    // A day list may use '+' or '-' but not both, so "MO+TU-FR" is rejected here.
    if (plus && dash) return CFG_INVALID_VALUE;
    // NONE gives an empty mask, which IpFormatDayTimeRange later writes back as '#'.
    if (TxtEqualNoCase(days, "NONE")) {
        mask = 0;
    } else if (TxtEqualNoCase(days, "ALL")) {
        mask = cDayTimeRange::kAllDays;
    } else if (dash) {
        // A second dash in the days part, as in "MO-WE-FR", is rejected.
        if (std::strchr(dash + 1, '-')) return CFG_INVALID_VALUE;
        const uint8_t first = WeekdayBit(days, static_cast<size_t>(dash - days));
        const uint8_t last = WeekdayBit(dash + 1, std::strlen(dash + 1));
        if (IpAddWeekdayRange(first, last, &mask) != CFG_SUCCESS) return CFG_INVALID_VALUE;
    } else {
        // Each '+'-separated piece must be exactly one two-letter day. An empty piece, as in
        // "MO++TU", fails in IpAddWeekdayByName.
        uint32_t plusCount = 0;
        const char* p = days;
        for (;;) {
            const char* next = std::strchr(p, '+');
            const size_t length = next ? static_cast<size_t>(next - p) : std::strlen(p);
            if (IpAddWeekdayByName(p, length, &mask) != CFG_SUCCESS) return CFG_INVALID_VALUE;
            if (!next) break;
            // The count is checked only after the name before the '+' has been added. The ninth
            // name is therefore never reached.
            if (++plusCount > kMaxPlus) return CFG_INVALID_VALUE;
            p = next + 1;
        }
    }
    const char* p = comma + 1;
    uint32_t fromHour = 0, fromMinute = 0, toHour = 0, toMinute = 0;
    // After the days, the text must hold exactly one "h:mm-h:mm" with nothing trailing.
    // "08:00-18:00x" fails on the final terminator test.
    if (!ReadTime(p, &fromHour, &fromMinute) || *p++ != '-' || !ReadTime(p, &toHour, &toMinute) || *p != '\0')
        return CFG_INVALID_VALUE;
    range->days = mask;
    // Stored as minutes since midnight. For "MO-FR,08:00-18:00", from is 8*60+0=480 and to is
    // 18*60+0=1080.
    range->from = static_cast<uint16_t>(fromHour * 60 + fromMinute);
    range->to = static_cast<uint16_t>(toHour * 60 + toMinute);
    return CFG_SUCCESS;
}

int IpParseDayTimeRange(const char* text, cDayTimeRange* range) {
    if (!text || !range) return CFG_INVALID_POINTER;
    // "#" means the rule never applies. It is handled here because the text parser would reject it
    // for lacking a comma.
    if (std::strcmp(text, "#") == 0) {
        range->InitNever();
        return CFG_SUCCESS;
    }
    // These spellings all mean always-valid. The bare "ALL" must be caught here because
    // IpAclParseDayTimeText requires a comma.
    if (std::strcmp(text, "*") == 0 || TxtEqualNoCase(text, "ALL") || TxtEqualNoCase(text, "ALL,00:00-23:59")) {
        range->InitAlways();
        return CFG_SUCCESS;
    }
    return IpAclParseDayTimeText(text, range);
}

// Names come from the weekday table, whose unknown name ("NA") stands for a
// bit above Sunday that a loaded file may hold; such a set is written name
// by name.
char* IpFormatWeekdays(uint8_t mask, char* buffer, uint32_t size) {
    cTextStream s;
    // The output is bounded by size through the bound stream, so the caller's buffer length limits
    // the text.
    s.Bind(buffer, size);
    if (mask == 0) {
        s.AppendText("NONE");
    } else if (mask == cDayTimeRange::kAllDays) {
        s.AppendText("ALL");
    } else if (IpWeekdaysAreRun(mask)) {
        // first is the lowest set bit and last the highest. For a run mask 0x1C these are 0x04 and
        // 0x10, written as the two day names joined by '-'.
        const uint32_t first = mask & (~static_cast<uint32_t>(mask) + 1);
        const uint32_t last = std::bit_floor(static_cast<uint32_t>(mask));
        s.AppendText(KwWeekdayName(static_cast<int32_t>(first)));
        // A single day is also a run, with first equal to last, so it is written as one name with
        // no dash.
        if (last != first) s.AppendChar('-').AppendText(KwWeekdayName(static_cast<int32_t>(last)));
    } else {
        bool firstDay = true;
        // All eight bit positions are visited, including the one above Sunday, so a non-run set is
        // written as names joined by '+' from the low bit up.
        for (uint32_t bit = 1; bit <= 0x80; bit <<= 1) {
            if ((mask & bit) == 0) continue;
            if (!firstDay) s.AppendChar('+');
            s.AppendText(KwWeekdayName(static_cast<int32_t>(bit)));
            firstDay = false;
        }
    }
    s.Finish();
    return buffer;
}

char* IpFormatDayTimeRange(const cDayTimeRange& range, char* buffer, bool star) {
    // The caller's buffer is assumed to hold at least 64 bytes, since no size is passed in.
    constexpr uint32_t kRoom = 64;
    cTextStream s;
    s.Bind(buffer, kRoom);
    // An empty day set is written as '#' whatever its times are, so a parsed "NONE,08:00-09:00"
    // reads back as '#'.
    if (range.days == 0) {
        s.AppendChar('#');
    } else if (range.IsAlways()) {
        // The star flag chooses between the short "*" used in listings and the full
        // "ALL,00:00-23:59" spelling. Both parse back to always.
        s.AppendText(star ? "*" : "ALL,00:00-23:59");
    } else {
        char days[32] = {};
        // Each hour and minute goes through AppendUIntFormat with width 2. A from of 510 minutes
        // gives hour 510/60=8 and minute 510%60=30.
        s.AppendText(IpFormatWeekdays(range.days, days, sizeof days))
            .AppendChar(',')
            .AppendUIntFormat(range.from / 60, 0, 2)
            .AppendChar(':')
            .AppendUIntFormat(range.from % 60, 0, 2)
            .AppendChar('-')
            .AppendUIntFormat(range.to / 60, 0, 2)
            .AppendChar(':')
            .AppendUIntFormat(range.to % 60, 0, 2);
    }
    s.Finish();
    return buffer;
}

int IpAclParseType(const char* text, uint8_t* type) {
    if (!text || !type) return CFG_INVALID_POINTER;
    // The one-letter and full keywords are matched case-insensitively. Deny is stored as 0 and
    // permit as 1.
    if (TxtEqualNoCase(text, "D") || TxtEqualNoCase(text, "DENY")) {
        *type = 0;
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "P") || TxtEqualNoCase(text, "PERMIT")) {
        *type = 1;
        return CFG_SUCCESS;
    }
    return CFG_INVALID_VALUE;
}

// Any stored value other than 1 is shown as DENY.
const char* IpAclTypeName(uint8_t type) { return type == 1 ? "PERMIT" : "DENY"; }

// ---- Type-of-service selectors {mode, value, mask} ----

namespace {

// Each TOS selector is three bytes: mode, value and mask. Mode 0, with value and mask zero, stands
// for any or unchanged.
constexpr uint8_t kTosModeAny = 0, kTosModePrecTos = 1, kTosModeDs = 2, kTosModeTos = 3, kTosModePrec = 4;

struct cTosLetter {
    char letter;
    uint8_t bit;
    const char* name;
};
// Each letter names one bit in the low five bits of the TOS byte. The same table serves parsing,
// marking and formatting, and its order fixes the letter order on output.
constexpr cTosLetter kTosLetters[] = {
    {'D', 0x10, "MIN-DELAY"},         {'T', 0x08, "MAX-THROUGHPUT"}, {'R', 0x04, "MAX-RELIABILITY"},
    {'C', 0x02, "MIN-MONETARY-COST"}, {'N', 0x01, "NONE"},
};

uint8_t TosLetterBit(char c) {
    for (const cTosLetter& l : kTosLetters)
        if (TxtToUpper(c) == l.letter) return l.bit;
    return 0;
}

// The six-character DS pattern, 'x' marking an untested position.
int ParseDsPattern(const char* text, uint8_t* tos) {
    // The pattern covers the six high bits 0x80 down to 0x04. Its value byte holds the '1'
    // positions and its mask byte the 'x' positions, so "10xx01" gives value 0x84 and mask 0x30.
    if (std::strlen(text) != 6) return CFG_INVALID_VALUE;
    uint8_t value = 0, mask = 0;
    for (uint32_t i = 0; i < 6; ++i) {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> i);
        if (text[i] == '1')
            value = static_cast<uint8_t>(value | bit);
        else if (text[i] == 'x' || text[i] == 'X')
            mask = static_cast<uint8_t>(mask | bit);
        else if (text[i] != '0')
            return CFG_INVALID_VALUE;
    }
    tos[0] = kTosModeDs;
    tos[1] = value;
    tos[2] = mask;
    return CFG_SUCCESS;
}

// The part before the '-': a precedence 0..7 (true) or '*' (false).
int ParsePrecedence(const char* text, const char* dash, bool* given, uint8_t* precedence) {
    // The precedence must be exactly one character before the dash, so "10-D" and "-D" are
    // rejected.
    if (dash - text != 1) return CFG_INVALID_VALUE;
    if (text[0] == '*') {
        *given = false;
        return CFG_SUCCESS;
    }
    // The digits 8 and 9 are reported as out of range, apart from other characters, which are
    // invalid.
    if (text[0] == '8' || text[0] == '9') return CFG_OUT_OF_RANGE;
    if (text[0] < '0' || text[0] > '7') return CFG_INVALID_VALUE;
    *given = true;
    *precedence = static_cast<uint8_t>(text[0] - '0');
    return CFG_SUCCESS;
}

void PutTos(uint8_t* tos, bool precedenceGiven, uint8_t precedence, bool tosGiven, uint8_t bits) {
    tos[2] = 0;
    if (precedenceGiven && tosGiven) {
        tos[0] = kTosModePrecTos;
        // The precedence fills the top three bits above the letter bits. "5-DT" gives 5<<5=0xA0 |
        // 0x18 = 0xB8 in mode PrecTos.
        tos[1] = static_cast<uint8_t>(precedence << 5 | bits);
    } else if (tosGiven) {
        tos[0] = kTosModeTos;
        tos[1] = bits;
    } else if (precedenceGiven) {
        tos[0] = kTosModePrec;
        tos[1] = static_cast<uint8_t>(precedence << 5);
    } else {
        tos[0] = kTosModeAny;
        tos[1] = 0;
    }
}

}  // namespace

int IpParseTosMatch(const char* text, uint8_t* tos) {
    if (!text || !tos) return CFG_INVALID_POINTER;
    // Both spellings of "match anything" produce the all-zero Any selector.
    if (std::strcmp(text, "*") == 0 || std::strcmp(text, "*-*") == 0) {
        tos[0] = tos[1] = tos[2] = 0;
        return CFG_SUCCESS;
    }
    const char* dash = std::strchr(text, '-');
    // Text with no dash can only be a six-character DS pattern.
    if (!dash) return ParseDsPattern(text, tos);
    bool precedenceGiven = false;
    uint8_t precedence = 0;
    if (const int code = ParsePrecedence(text, dash, &precedenceGiven, &precedence); code != CFG_SUCCESS)
        return code;
    const char* letters = dash + 1;
    const size_t n = std::strlen(letters);
    // Up to five letters may follow the dash, one per TOS letter. Repeated letters are simply ORed
    // together.
    if (n == 0 || n > 5) return CFG_INVALID_VALUE;
    // "p-*" tests only the precedence. With a '*' precedence as well this becomes the Any selector
    // through PutTos.
    if (std::strcmp(letters, "*") == 0) {
        PutTos(tos, precedenceGiven, precedence, false, 0);
        return CFG_SUCCESS;
    }
    uint8_t bits = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t bit = TosLetterBit(letters[i]);
        if (bit == 0) return CFG_INVALID_VALUE;
        bits = static_cast<uint8_t>(bits | bit);
    }
    PutTos(tos, precedenceGiven, precedence, true, bits);
    return CFG_SUCCESS;
}

int IpParseTosMarking(const char* text, uint8_t* tos) {
    if (!text || !tos) return CFG_INVALID_POINTER;
    if (std::strcmp(text, "*") == 0 || std::strcmp(text, "*-*") == 0) {
        tos[0] = tos[1] = tos[2] = 0;
        return CFG_SUCCESS;
    }
    const char* dash = std::strchr(text, '-');
    if (!dash) return ParseDsPattern(text, tos);
    bool precedenceGiven = false;
    uint8_t precedence = 0;
    if (const int code = ParsePrecedence(text, dash, &precedenceGiven, &precedence); code != CFG_SUCCESS)
        return code;
    const char* value = dash + 1;
    if (std::strcmp(value, "*") == 0) {
        PutTos(tos, precedenceGiven, precedence, false, 0);
        return CFG_SUCCESS;
    }
    for (const cTosLetter& l : kTosLetters) {
        // A marking takes a single letter or its full name, such as "D" or "MIN-DELAY". Unlike a
        // match, it takes only one value, so "DT" is rejected.
        if ((value[0] != '\0' && value[1] == '\0' && TxtToUpper(value[0]) == l.letter) || TxtEqualNoCase(value, l.name)) {
            PutTos(tos, precedenceGiven, precedence, true, l.bit);
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_VALUE;
}

// The buffer needs room for up to five letters and a terminator. Letters come out in the table
// order D, T, R, C, N.
char* IpFormatTosLetters(uint8_t bits, char* buffer) {
    size_t n = 0;
    for (const cTosLetter& l : kTosLetters)
        if (bits & l.bit) buffer[n++] = l.letter;
    // A zero bit set is written as 'N', so it reads back as the N letter.
    if (n == 0) buffer[n++] = 'N';
    buffer[n] = '\0';
    return buffer;
}

char* IpFormatTos(const uint8_t* tos, char* buffer) {
    char letters[8] = {};
    switch (tos[0]) {
    // TOS-only selectors are written as "*-" and the letters of their low five bits.
    case kTosModeTos:
        std::strcpy(buffer, "*-");
        std::strcat(buffer, IpFormatTosLetters(tos[1] & 0x1F, letters));
        break;
    case kTosModePrec:
        // The precedence digit is taken from the top three bits of the value, so 0xA0 writes '5'.
        buffer[0] = static_cast<char>('0' + (tos[1] >> 5));
        std::strcpy(buffer + 1, "-*");
        break;
    case kTosModePrecTos:
        buffer[0] = static_cast<char>('0' + (tos[1] >> 5));
        buffer[1] = '-';
        std::strcpy(buffer + 2, IpFormatTosLetters(tos[1] & 0x1F, letters));
        break;
    case kTosModeDs:
        // Positions marked in the mask show 'x' whatever the value bit holds, so mask 0x30 with
        // value 0x84 writes "10xx01".
        for (uint32_t i = 0; i < 6; ++i) {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> i);
            buffer[i] = (tos[2] & bit) ? 'x' : (tos[1] & bit) ? '1' : '0';
        }
        buffer[6] = '\0';
        break;
    default:
        // Mode Any, and any mode not listed, is written as "*".
        std::strcpy(buffer, "*");
        break;
    }
    return buffer;
}

// Applies a TOS-O selector to a packet's TOS byte b and returns the new byte. Mode Any returns b
// untouched.
uint8_t IpAclApplyTosMarking(const uint8_t* marking, uint8_t b) {
    const uint8_t value = marking[1];
    switch (marking[0]) {
    // The TOS bits 0x1E are taken from the marking, and the precedence bits of b are kept. The N
    // bit 0x01 is not carried over.
    case kTosModeTos: return static_cast<uint8_t>((b & 0xE0) | (value & 0x1E));
    // The marking's precedence bits replace those of b, and b's low five bits are kept.
    case kTosModePrec: return static_cast<uint8_t>((value & 0xE0) | (b & 0x1F));
    // A combined marking whose value has the N bit set keeps only its precedence bits. Otherwise
    // the whole stored value becomes the byte.
    case kTosModePrecTos: return (value & 0x01) ? static_cast<uint8_t>(value & 0xE0) : value;
    case kTosModeDs: {
        // Tested bits are the six DS positions not marked 'x'. With value 0x84, mask 0x30 and b
        // 0xFF, tested is 0xCC and the result is (0xFF & 0x33) | (0x84 & 0xCC) = 0xB7.
        const uint8_t tested = static_cast<uint8_t>(~marking[2] & 0xFC);
        return static_cast<uint8_t>((b & ~tested) | (value & tested));
    }
    default: return b;
    }
}

// ---- Addresses, protocols and ports ----

int IpParseRangeOrList(const char* text, cIpRangeOrList* value) {
    if (!text) return CFG_INVALID_VALUE;
    if (!value) return CFG_INVALID_POINTER;
    // Parsing goes into a zeroed local, so a failed parse leaves the caller's value as it was.
    cIpRangeOrList parsed{};
    const int code = parsed.Parse(text);
    if (code == CFG_SUCCESS) *value = parsed;
    return code;
}

char* IpFormatRangeOrList(const cIpRangeOrList& value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    constexpr uint32_t kListRoom = 19;
    // A list reference is not written into a buffer of 19 bytes or fewer. The caller then gets an
    // empty string.
    if (value.list != 0 && size <= kListRoom) {
        buffer[0] = '\0';
        return buffer;
    }
    return value.Format(buffer, size);
}

int IpParseProtocolSel(const char* text, cIpProtocolSel* value) { return cIpProtocolSel::Parse(text, value); }

char* IpFormatProtocolSel(const cIpProtocolSel& value, char* buffer, uint32_t size) {
    return cIpProtocolSel::Format(value, buffer, size);
}

int IpParsePortRange(const char* text, cPortRange* value) { return cPortRange::Parse(text, value); }

char* IpFormatPortRange(const cPortRange& value, char* buffer, uint32_t size) {
    return cPortRange::Format(value, buffer, size);
}

int IpParseWeekdayTime(const char* text, cIpAclClock* clock) {
    if (!text) return CFG_INVALID_VALUE;
    if (!clock) return CFG_INVALID_POINTER;
    const char* comma = std::strchr(text, ',');
    if (!comma) return CFG_INVALID_VALUE;
    // Only letters may precede the comma, so a digit or space in the day part is rejected before
    // the day lookup.
    for (const char* p = text; p < comma; ++p)
        if (!((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))) return CFG_INVALID_VALUE;
    const uint8_t bit = WeekdayBit(text, static_cast<size_t>(comma - text));
    if (bit == 0) return CFG_INVALID_VALUE;
    const char* p = comma + 1;
    uint32_t hour = 0, minute = 0;
    // The time must end the text, as in "MO,08:30".
    if (!ReadTime(p, &hour, &minute) || *p != '\0') return CFG_INVALID_VALUE;
    // Bad digits or layout give an invalid value, while a well-formed hour above 23 or minute
    // above 59 gives out-of-range.
    if (hour > 23 || minute > 59) return CFG_OUT_OF_RANGE;
    clock->time.hour = hour;
    clock->time.minute = minute;
    clock->weekday = bit;
    return CFG_SUCCESS;
}

int IpAclParseField(uint16_t paramId, const char* text, void* buffer, uint32_t* length) {
    if (!text) return CFG_INVALID_VALUE;
    if (!buffer || !length) return CFG_INVALID_POINTER;
    // The width of the stored field is looked up first. An id with no width is unknown, and a
    // buffer shorter than the width is refused before any parsing.
    const uint32_t width = IpAclParamWidth(paramId);
    if (width == 0) return CFG_INVALID_PARAM_ID;
    if (*length < width) return CFG_INVALID_LENGTH;
    // Each field is parsed into a zeroed rule, so only the chosen member is filled and its bytes
    // are then copied out.
    cIpAclRule rule{};
    void* field = nullptr;
    int code = CFG_SUCCESS;
    switch (paramId) {
    case 2: code = IpParseRangeOrList(text, &rule.sa); field = &rule.sa; break;
    case 3: code = IpParseRangeOrList(text, &rule.da); field = &rule.da; break;
    case 4: code = IpParseProtocolSel(text, &rule.prot); field = &rule.prot; break;
    case 5: code = IpParsePortRange(text, &rule.spo); field = &rule.spo; break;
    case 6: code = IpParsePortRange(text, &rule.dpo); field = &rule.dpo; break;
    case 10: code = IpAclParseType(text, &rule.type); field = &rule.type; break;
    case 12: code = IpParseTosMatch(text, rule.tosIn); field = rule.tosIn; break;
    case 13: code = IpParseTosMarking(text, rule.tosOut); field = rule.tosOut; break;
    case 14: code = IpParseDayTimeRange(text, &rule.ti); field = &rule.ti; break;
    case 15:
        // The description must leave room for a terminating zero in the field. Since the rule is
        // zeroed, the bytes after the copied text stay zero.
        if (std::strlen(text) >= sizeof rule.descr) return 28;  // description longer than 70
        std::memcpy(rule.descr, text, std::strlen(text));
        field = rule.descr;
        break;
    case 16: code = IpCosParse(text, &rule.ipcos); field = &rule.ipcos; break;
    case 17: code = rule.icmpType.Parse(text); field = &rule.icmpType; break;
    case 18: code = rule.sres.Parse(text); field = &rule.sres; break;
    case 19: code = rule.dres.Parse(text); field = &rule.dres; break;
    default: return CFG_INVALID_PARAM_ID;
    }
    if (code != CFG_SUCCESS) return code;
    // Exactly width bytes of the parsed field are copied, and length reports how many were
    // written.
    std::memcpy(buffer, field, width);
    *length = width;
    return CFG_SUCCESS;
}
