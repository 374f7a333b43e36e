// Value rules and text forms shared by the device resources' port blocks.
#include "hardware/net/port_checks.h"

#include <cstring>

#include "common/text/text_utils.h"
#include "confdb/ports/port_block.h"
#include "confdb/resources/resource_types.h"

namespace {

// Annex codes are stored as the letters themselves, and 0 marks an empty slot. For example "L,M"
// is stored as 'L','M',0,0.
constexpr uint8_t kAnnexL = 'L';
constexpr uint8_t kAnnexM = 'M';
constexpr uint32_t kAnnexBytes = 4;

// FULL is every filter bit (1|2|4 = 7) and DFT is ERR plus INFO (1|2 = 3). The formatter checks
// for these two exact values before it lists single names.
constexpr uint8_t kFilterFull = 7;
constexpr uint8_t kFilterDft = 3;

struct FilterName {
    uint8_t bit;
    const char* shortName;
    const char* longName;
};
// Each entry pairs one bit with the short and long name the parser accepts. The formatter writes
// only the long names, in this order.
constexpr FilterName kFilterNames[] = {{1, "E", "ERR"}, {2, "I", "INFO"}, {4, "D", "DBG"}};

// At most size-1 characters are copied and the result is always terminated, so a long text is cut.
// A null buffer or a zero size writes nothing.
void Copy(char* buffer, uint32_t size, const char* text)
{
    if (!buffer || size == 0)
        return;
    const size_t n = strnlen(text, size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

// Code 0 shows as NONE, and any byte other than 0, 'L' or 'M' shows as NA rather than as its raw
// value.
const char* AnnexName(uint8_t code)
{
    switch (code) {
    case 0: return "NONE";
    case kAnnexL: return "L";
    case kAnnexM: return "M";
    default: return "NA";
    }
}

}  // namespace

// Ids above 6 pass here, so a block can add its own checks for them. For example, with id 2 type
// 512 or the block's own type passes, another valid type gives CFG_INVALID_VALUE, and an unknown
// type gives CFG_OUT_OF_RANGE.
CfgError HwCheckResPortHead(uint16_t paramId, uint32_t value, uint16_t resourceType)
{
    switch (paramId) {
    case 1: return value >= kPortSlotCount ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 2:
        if (!ResIsValidType(value))
            return CFG_OUT_OF_RANGE;
        return value == 512 || value == resourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return value > 999 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 4: return value != kPortNone ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 5: return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    // A value with 0x20 or 0x40 set, or above one byte, is refused. For example 0x1F passes and
    // 0x21 fails.
    case 6: return (value & 0x60) != 0 || value > 0xFF ? CFG_INVALID_VALUE : CFG_SUCCESS;
    default: return CFG_SUCCESS;
    }
}

CfgError HwCheckRange(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

CfgError DslParseAnnexList(const char* text, uint8_t* field, uint32_t length)
{
    if (!text || !field)
        return CFG_INVALID_POINTER;
    if (length < kAnnexBytes)
        return CFG_INVALID_LENGTH;
    // The codes are built locally, so a refused text leaves the field untouched. On success all
    // four bytes are rewritten, which clears any former second code.
    uint8_t codes[kAnnexBytes] = {};
    if (TxtEqualNoCase(text, "#") || TxtEqualNoCase(text, "NONE")) {
        // all zero
    } else if (TxtEqualNoCase(text, "L,M") || TxtEqualNoCase(text, "M,L")) {
        codes[0] = kAnnexL;
        codes[1] = kAnnexM;
    } else if (TxtEqualNoCase(text, "L")) {
        codes[0] = kAnnexL;
    } else if (TxtEqualNoCase(text, "M")) {
        codes[0] = kAnnexM;
    } else {
        return CFG_INVALID_VALUE;
    }
    std::memcpy(field, codes, kAnnexBytes);
    return CFG_SUCCESS;
}

const char* DslFormatAnnexList(const uint8_t* field, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return "";
    // field[0] is read unconditionally. Example: 'L','M',0,0 gives "L", then at i=1 both field[0]
    // and field[1] are non-zero and ",M" is added; at i=2 field[2] is 0, so the loop stops at
    // "L,M".
    Copy(buffer, size, AnnexName(field[0]));
    for (uint32_t i = 1; i < kAnnexBytes && field[i - 1] != 0 && field[i] != 0; ++i) {
        const size_t used = std::strlen(buffer);
        // The check keeps room for the comma, at least one character and the terminator. Otherwise
        // the text stays cut after the last complete name.
        if (used + 3 > size)
            break;
        buffer[used] = ',';
        Copy(buffer + used + 1, static_cast<uint32_t>(size - used - 1), AnnexName(field[i]));
    }
    return buffer;
}

CfgError DslCheckAnnexList(const uint8_t* field, uint32_t length)
{
    bool seenL = false;
    bool seenM = false;
    // Only the first four bytes are checked, whatever length is given. Zero bytes are skipped
    // anywhere, so 0,'L',0,0 passes, while a byte other than 'L' or 'M', or a repeated letter,
    // fails.
    for (uint32_t i = 0; i < length && i < kAnnexBytes; ++i) {
        const uint8_t c = field[i];
        if (c == 0)
            continue;
        // For a byte that is neither letter, seen refers to seenM, but the test below rejects that
        // byte before any flag is set.
        bool& seen = c == kAnnexL ? seenL : seenM;
        if ((c != kAnnexL && c != kAnnexM) || seen)
            return CFG_OUT_OF_RANGE;
        seen = true;
    }
    return CFG_SUCCESS;
}

CfgError EthModParseLogFilter(const char* text, uint8_t* bits)
{
    if (!text || !bits)
        return CFG_INVALID_POINTER;
    if (TxtEqualNoCase(text, "FULL")) {
        *bits = kFilterFull;
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "DFT")) {
        *bits = kFilterDft;
        return CFG_SUCCESS;
    }
    // Example: "e,info" gives 1|2 = 3. Repeats are accepted ("E,E" gives 1), and *bits is written
    // only once every name has matched.
    if (*text == '\0')
        return CFG_INVALID_VALUE;
    uint8_t set = 0;
    const char* p = text;
    for (;;) {
        const char* comma = std::strchr(p, ',');
        const size_t n = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
        char name[8] = {};
        // An empty name (as in "E,,I" or a trailing comma) is refused. So is one of 8 or more
        // characters, which is longer than any name in the table, so the copy stays inside name.
        if (n == 0 || n >= sizeof name)
            return CFG_INVALID_VALUE;
        std::memcpy(name, p, n);
        bool found = false;
        for (const FilterName& f : kFilterNames) {
            if (TxtEqualNoCase(name, f.shortName) || TxtEqualNoCase(name, f.longName)) {
                set |= f.bit;
                found = true;
                break;
            }
        }
        if (!found)
            return CFG_INVALID_VALUE;
        if (!comma)
            break;
        p = comma + 1;
    }
    *bits = set;
    return CFG_SUCCESS;
}

// Example: bits 5 gives "ERR,DBG". Exactly 7 or 3 gives FULL or DFT, and no set bits gives an
// empty text.
const char* EthModFormatLogFilter(uint8_t bits, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return "";
    if (bits == kFilterFull) {
        Copy(buffer, size, "FULL");
        return buffer;
    }
    if (bits == kFilterDft) {
        Copy(buffer, size, "DFT");
        return buffer;
    }
    buffer[0] = '\0';
    for (const FilterName& f : kFilterNames) {
        if ((bits & f.bit) == 0)
            continue;
        const size_t used = std::strlen(buffer);
        const size_t n = std::strlen(f.longName) + (used ? 1 : 0);
        // n already counts the comma, and the +1 keeps room for the terminator. A name that does
        // not fit ends the list there.
        if (used + n + 1 > size)
            break;
        if (used)
            buffer[used] = ',';
        std::memcpy(buffer + used + (used ? 1 : 0), f.longName, std::strlen(f.longName) + 1);
    }
    return buffer;
}

CfgError GpCheckText(const void* data, uint32_t length)
{
    if (length == 0)
        return CFG_INVALID_LENGTH;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Only length-1 bytes are scanned, so the last byte given is never text. With length 1, n is 0
    // and the check passes. Allowed characters are 33..126, which excludes space and control
    // codes.
    const uint32_t n = static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(bytes), length - 1));
    if (n > 20)
        return CFG_INVALID_LENGTH;
    for (uint32_t i = 0; i < n; ++i)
        if (bytes[i] < 33 || bytes[i] > 126)
            return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}
