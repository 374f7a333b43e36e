// Field codecs that read or write the configuration through the store:
// log masks of ports and rows, crypto-key index texts and number setters.
#include <cstring>

#include "common/result_codes.h"
#include "common/text/text_stream.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "common/values/value_services.h"

namespace {


// Port parameter that LogMaskOfPort reads as a single byte.
constexpr uint16_t kLogMaskParam = 6;
constexpr uint16_t kCtiPortTable = 4152;
constexpr uint16_t kCtiPortLogField = 10;
constexpr uint16_t kIpPortTable = 4109;
constexpr uint16_t kIpPortLogField = 52;
constexpr uint16_t kNpvLinkTable = 4180;
constexpr uint16_t kNpvLinkLogField = 7;
// A link's stored mask byte of 255 means the link has no mask of its own and uses its port's mask
// instead; LogMaskNpvLinkHas and LogMaskNpvLinkIsOff both apply this.
constexpr uint8_t kNpvUsesPortMask = 255;
constexpr uint16_t kCryptKeyTable = 4102;
// Size of the digits buffer that SetDigits stores, counting its NUL, so at most 20 characters are
// accepted.
constexpr uint32_t kDigitsField = 21;

// True only when every requested bit is set; with bits 0 it is true for any mask, including a port
// whose logging is off.
bool HasAll(uint8_t mask, uint8_t bits) { return (mask & bits) == bits; }

// Reads a one-byte field of a table row; false when it cannot be read.
bool ReadRowByte(uint16_t table, uint32_t row, uint16_t field, uint8_t* value) {
    // A length of 1 tells the store that the destination holds one byte.
    uint32_t length = 1;
    return ValueServices().TabGetParam(table, row, field, value, &length) == kOk;
}

// Where a number setter stores its record.
struct Target {
    // Selects PortSetParam when true and TabSetParam when false; row is only used for table
    // targets.
    bool port;
    uint16_t id;  // port index or table id
    uint32_t row;
    uint16_t paramId;
};

int Store(const Target& t, void* data, uint32_t length) {
    // Length is passed as a pointer to a local copy, so anything the store writes back is dropped.
    if (t.port) return ValueServices().PortSetParam(static_cast<uint16_t>(t.id), t.paramId, data, &length);
    return ValueServices().TabSetParam(t.id, t.row, t.paramId, data, &length);
}

enum class Parser { kParse, kParseAlt };

// A null text returns kBadValue and an empty one returns kOutOfRange, both before parsing; a parse
// error is returned unchanged and nothing is stored. The whole record object is written as raw
// bytes.
int SetNumber(const char* text, const Target& t, Parser parser, const char* marker) {
    if (text == nullptr) return kBadValue;
    if (text[0] == 0) return kOutOfRange;
    cPartyNumber number;
    number.InitAny();
    int rc = parser == Parser::kParse ? number.Parse(text, false, 20, nullptr) : number.ParseAlt(text, false, 20, nullptr);
    if (rc != kOk) return rc;
    // The marker is compared with the parsed digits, not with the raw text, so "*" or "#" clears
    // the digits only when the parser leaves it as the entire digits.
    if (std::strcmp(number.digits, marker) == 0) std::memset(number.digits, 0, sizeof number.digits);
    return Store(t, &number, sizeof number);
}

// Same flow as SetNumber, but for the full record type, which is initialised with Init instead of
// InitAny.
int SetNumberFull(const char* text, const Target& t, Parser parser, const char* marker) {
    if (text == nullptr) return kBadValue;
    if (text[0] == 0) return kOutOfRange;
    cPartyNumberFull number;
    number.Init();
    int rc = parser == Parser::kParse ? number.Parse(text, false, 20, nullptr) : number.ParseAlt(text, false, 20, nullptr);
    if (rc != kOk) return rc;
    if (std::strcmp(number.digits, marker) == 0) std::memset(number.digits, 0, sizeof number.digits);
    return Store(t, &number, sizeof number);
}

// Stores the raw text without parsing. For example, "12345" gives n = 5 and is copied into the
// zeroed 21-byte buffer. A text of 21 or more characters gives n = 21 and returns kBadLength. All
// 21 bytes are always stored, so the field is NUL padded.
int SetDigits(const char* text, const Target& t, const char* marker) {
    if (text == nullptr) return kBadValue;
    if (text[0] == 0) return kOutOfRange;
    size_t n = strnlen(text, kDigitsField);
    if (n >= kDigitsField) return kBadLength;
    char digits[kDigitsField] = {};
    // Only a text exactly equal to the marker leaves the buffer all zero; "**" is stored as it is.
    if (std::strcmp(text, marker) != 0) std::memcpy(digits, text, n);
    return Store(t, digits, sizeof digits);
}

Target PortTarget(uint16_t port, uint16_t paramId) { return {true, port, 0, paramId}; }
Target TabTarget(uint16_t table, uint32_t row, uint16_t paramId) { return {false, table, row, paramId}; }

}  // namespace

// ---- log masks of ports and rows ----

uint8_t LogMaskOfPort(uint16_t port) {
    // A failed read returns 0, so an unreadable port looks the same as one with logging off, and
    // LogMaskPortIsOff reports true for it.
    uint8_t mask = 0;
    uint32_t length = 1;
    if (ValueServices().PortGetParam(port, kLogMaskParam, &mask, &length) != kOk) return 0;
    return mask;
}

bool LogMaskPortHas(uint16_t port, uint8_t bits) { return HasAll(LogMaskOfPort(port), bits); }
bool LogMaskPortIsOff(uint16_t port) { return LogMaskOfPort(port) == 0; }

uint8_t LogMaskOfCtiPort(uint16_t ctiPort) {
    uint32_t row = 0;
    uint8_t mask = 0;
    // Short-circuit order: the field is read only after the CTI port has been mapped to a row, and
    // either failure gives mask 0.
    if (!ValueServices().CtiPortFind(ctiPort, &row) || !ReadRowByte(kCtiPortTable, row, kCtiPortLogField, &mask))
        return 0;
    return mask;
}

bool LogMaskCtiPortHas(uint16_t ctiPort, uint8_t bits) { return HasAll(LogMaskOfCtiPort(ctiPort), bits); }
bool LogMaskCtiPortIsOff(uint16_t ctiPort) { return LogMaskOfCtiPort(ctiPort) == 0; }

uint8_t LogMaskOfIpPort(uint32_t row) {
    uint8_t mask = 0;
    // The row is checked to exist before its field is read; a missing row gives mask 0.
    if (!ValueServices().TabRowExists(kIpPortTable, row) || !ReadRowByte(kIpPortTable, row, kIpPortLogField, &mask))
        return 0;
    return mask;
}

bool LogMaskIpPortHas(uint32_t row, uint8_t bits) { return HasAll(LogMaskOfIpPort(row), bits); }
bool LogMaskIpPortIsOff(uint32_t row) { return LogMaskOfIpPort(row) == 0; }

bool LogMaskNpvLinkHas(uint16_t port, uint32_t linkRow, uint8_t bits) {
    uint8_t mask = 0;
    // An unreadable link row reports false for every bits value, including 0, unlike HasAll on a
    // mask of 0.
    if (!ReadRowByte(kNpvLinkTable, linkRow, kNpvLinkLogField, &mask)) return false;
    if (mask == kNpvUsesPortMask) mask = LogMaskOfPort(port);
    return HasAll(mask, bits);
}

bool LogMaskNpvLinkIsOff(uint16_t port, uint32_t linkRow) {
    uint8_t mask = 0;
    // An unreadable link counts as off, which matches LogMaskNpvLinkHas returning false.
    if (!ReadRowByte(kNpvLinkTable, linkRow, kNpvLinkLogField, &mask)) return true;
    if (mask == kNpvUsesPortMask) return LogMaskPortIsOff(port);
    return mask == 0;
}

// ---- crypto-key index ----

uint32_t FmtCryptKeyIndex(uint8_t index, char* buffer) {
    // Writes into at most kCryptKeyIndexTextSize (8) bytes. Index 0 gives "DFT". An index with an
    // existing key row gives its number, for example 3 gives "3". Any other index is bracketed,
    // for example 7 gives "[7]".
    if (buffer == nullptr) return 0;
    cTextStream out;
    out.Bind(buffer, kCryptKeyIndexTextSize);
    if (index == 0) {
        out.AppendText("DFT");
    } else if (ValueServices().TabRowExists(kCryptKeyTable, index)) {
        out.AppendUInt(index);
    } else {
        out.AppendChar('[').AppendUInt(index).AppendChar(']');
    }
    out.Finish();
    // The length is measured with strnlen bounded by 8, so "[255]" returns 5.
    return static_cast<uint32_t>(strnlen(buffer, kCryptKeyIndexTextSize));
}

// ---- number setters ----

int PortSetNumberFullStar(const char* text, uint16_t port, uint16_t paramId) {
    // Variants ending in Star parse with Parse and treat "*" as empty digits; variants ending in
    // Hash parse with ParseAlt and treat "#" as empty digits.
    return SetNumberFull(text, PortTarget(port, paramId), Parser::kParse, "*");
}

int PortSetNumberStar(const char* text, uint16_t port, uint16_t paramId) {
    return SetNumber(text, PortTarget(port, paramId), Parser::kParse, "*");
}

int ValStorePortNumberFull(const char* text, uint16_t port, uint16_t paramId) {
    // This is the port form of TabSetNumberFullHash: it uses ParseAlt with the "#" marker.
    return SetNumberFull(text, PortTarget(port, paramId), Parser::kParseAlt, "#");
}

int PortSetNumberHash(const char* text, uint16_t port, uint16_t paramId) {
    return SetNumber(text, PortTarget(port, paramId), Parser::kParseAlt, "#");
}

int PortSetDigitsStar(const char* text, uint16_t port, uint16_t paramId) {
    // The Digits variants skip number parsing and store the raw text.
    return SetDigits(text, PortTarget(port, paramId), "*");
}

int PortSetDigitsHash(const char* text, uint16_t port, uint16_t paramId) {
    return SetDigits(text, PortTarget(port, paramId), "#");
}

int TabSetNumberFullStar(const char* text, uint16_t table, uint32_t row, uint16_t paramId) {
    return SetNumberFull(text, TabTarget(table, row, paramId), Parser::kParse, "*");
}

int TabSetNumberStar(const char* text, uint16_t table, uint32_t row, uint16_t paramId) {
    return SetNumber(text, TabTarget(table, row, paramId), Parser::kParse, "*");
}

int TabSetNumberFullHash(const char* text, uint16_t table, uint32_t row, uint16_t paramId) {
    return SetNumberFull(text, TabTarget(table, row, paramId), Parser::kParseAlt, "#");
}

int TabSetNumberHash(const char* text, uint16_t table, uint32_t row, uint16_t paramId) {
    return SetNumber(text, TabTarget(table, row, paramId), Parser::kParseAlt, "#");
}

int TabSetDigitsStar(const char* text, uint16_t table, uint32_t row, uint16_t paramId) {
    return SetDigits(text, TabTarget(table, row, paramId), "*");
}

int TabSetDigitsHash(const char* text, uint16_t table, uint32_t row, uint16_t paramId) {
    return SetDigits(text, TabTarget(table, row, paramId), "#");
}
