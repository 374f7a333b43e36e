// Setters of port block parameters and table fields from "par:val" values,
// and the token value and DESCR: parameter of the session.
#include "cli/param_setters.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"

namespace {

constexpr uint16_t kLogParam = 6;
// Read on the referenced port when the rule needs MODE 1.
constexpr uint16_t kDslModeParam = 7;
// Cap on the string length; the field buffer holds the length byte plus this many bytes.
constexpr uint32_t kStringMax = 300;
constexpr uint32_t kTextMax = 510;
// Returned when the referenced port's MODE cannot be read or is not 1.
constexpr int kDslModeRefused = 371;
constexpr char kDescrKeyword[] = "DESCR:";

// Where a setter stores: a parameter of a port block, or a field of a row.
struct Target {
    bool table;
    uint16_t id;  // port index or table id
    uint16_t row;
    uint16_t field;

    CfgError Store(const void* data, uint32_t length) const
    {
        if (table)
            return TabSetParam(id, row, field, const_cast<void*>(data), &length);
        return PortSetParam(id, field, data, &length);
    }
};

Target Port(uint16_t port, uint16_t paramId) { return {false, port, 0, paramId}; }
Target Field(uint16_t table, uint16_t row, uint16_t field) { return {true, table, row, field}; }

// A number stored in a fixed width, with up to two names of one special
// value and one number that is reserved.
struct NumberForm {
    uint8_t width;                // 1, 2 or 4 bytes
    bool (*parse)(const char* text, uint32_t* value);
    const char* names[2];         // names of the special value, or null
    uint32_t named;               // the special value
    int64_t reserved;             // a number refused with 15; -1 for none
};

// The narrow parsers range-check the text; the value is then widened to u32 for the shared path.
bool ParseU8(const char* text, uint32_t* value)
{
    uint8_t v = 0;
    if (!ValParseU8(text, &v))
        return false;
    *value = v;
    return true;
}

bool ParseU16(const char* text, uint32_t* value)
{
    uint16_t v = 0;
    if (!ValParseU16(text, &v))
        return false;
    *value = v;
    return true;
}

bool ParseU32(const char* text, uint32_t* value) { return ValParseU32(text, value); }
bool ParseIpv4(const char* text, uint32_t* value) { return ValParseIPv4(text, value); }

bool ParseDftOrU8(const char* text, uint32_t* value)
{
    uint8_t v = 0;
    if (ValParseDftOrU8(text, &v) != CFG_SUCCESS)
        return false;
    *value = v;
    return true;
}

bool ParseNoYes(const char* text, uint32_t* value)
{
    uint8_t v = 0;
    if (KwParseNoYes(text, &v) != CFG_SUCCESS)
        return false;
    *value = v;
    return true;
}

bool ParseNoYesSys(const char* text, uint32_t* value)
{
    uint8_t v = 0;
    if (KwParseNoYesSys(text, &v) != CFG_SUCCESS)
        return false;
    *value = v;
    return true;
}

constexpr NumberForm kU8{1, ParseU8, {}, 0, -1};
constexpr NumberForm kU16{2, ParseU16, {}, 0, -1};
constexpr NumberForm kU32{4, ParseU32, {}, 0, -1};
constexpr NumberForm kDftOrU8{1, ParseDftOrU8, {}, 0, -1};
constexpr NumberForm kU16NoMax{2, ParseU16, {"NOMAX", nullptr}, 0xFFFF, 0xFFFF};
constexpr NumberForm kU16NoneZero{2, ParseU16, {"NO", "NONE"}, 0, 0};
constexpr NumberForm kIpv4Any{4, ParseIpv4, {"*", nullptr}, 0, 0};
constexpr NumberForm kIpv4{4, ParseIpv4, {}, 0, -1};
constexpr NumberForm kNoYes{1, ParseNoYes, {}, 0, -1};
constexpr NumberForm kNoYesSys{1, ParseNoYesSys, {}, 0, -1};

// Copies the first width bytes, which must be 1, 2 or 4. Example: 300 with width 2 stores the
// bytes 0x2C and 0x01.
CfgError StoreNumber(const Target& target, uint32_t value, uint32_t width)
{
    uint8_t bytes[4] = {};
    std::memcpy(bytes, &value, width);  // little-endian host: the low bytes
    return target.Store(bytes, width);
}

// Null text is CFG_INVALID_VALUE; names compare case-insensitively.
CfgError ParseNumber(const NumberForm& form, const char* text, uint32_t* value)
{
    if (!text)
        return CFG_INVALID_VALUE;
    for (const char* name : form.names) {
        if (name && TxtEqualNoCase(text, name)) {
            *value = form.named;
            return CFG_SUCCESS;
        }
    }
    if (!form.parse(text, value))
        return CFG_INVALID_VALUE;
    if (form.reserved >= 0 && *value == static_cast<uint32_t>(form.reserved))
        return CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

CfgError SetNumber(const Target& target, const NumberForm& form, const char* text, uint32_t* out = nullptr)
{
    uint32_t value = 0;
    const CfgError r = ParseNumber(form, text, &value);
    if (r != CFG_SUCCESS)
        return r;
    // The parsed value is handed out before the store, so the caller sees it even when the store
    // fails.
    if (out)
        *out = value;
    return StoreNumber(target, value, form.width);
}

CfgError SetSrcAddr(const Target& target, const char* text)
{
    // The whole parsed selector struct is stored as one value.
    cSrcAddrSel sel{};
    const int r = ValParseSrcAddrSel(text, &sel);
    if (r != CFG_SUCCESS)
        return r;
    return target.Store(&sel, sizeof sel);
}

CfgError SetByte(const Target& target, const char* text, CliByteParser parser)
{
    if (!parser)
        return CFG_INVALID_POINTER;
    uint8_t value = 0;
    const int r = parser(text, &value);
    if (r != CFG_SUCCESS)
        return r;
    return target.Store(&value, sizeof value);
}

// The resource types a reference may name and how its failures read.
struct RefRule {
    // Unused type slots are zero, as aggregate initialisation leaves them; only kEthRef names
    // three types.
    uint16_t types[3];
    bool parserCodes;   // a bad name gives the name parser's code, not 13
    bool lookupIs48;    // every port lookup failure gives 48
    bool needsMode1;    // the resource's MODE must be 1
};

constexpr RefRule kPoeCliRef{{706}, false, false, false};
constexpr RefRule kPoeAcRef{{705}, false, false, false};
constexpr RefRule kDslRef{{518}, false, true, false};
constexpr RefRule kDslRefChecked{{518}, false, true, true};
constexpr RefRule kSlinkRef{{610}, false, false, false};
constexpr RefRule kAsyncRef{{514}, false, false, false};
constexpr RefRule kEthRef{{516, 723, 525}, true, false, false};

// The checks run in order. "NONE" in any case stores kPortNone without a lookup. Otherwise the
// name must parse, have a positive number, have one of the rule's types and resolve to a port
// index other than kPortNone. With needsMode1, the referenced port's MODE must also read 1. The
// 16-bit port index is what gets stored.
CfgError SetResourceRef(uint16_t port, uint16_t paramId, const char* text, const RefRule& rule)
{
    uint16_t value = kPortNone;
    if (!TxtEqualNoCase(text, "NONE")) {
        uint16_t type = 0;
        int32_t number = 0;
        const int parsed = ResParseName(text, &type, &number, false);
        // Without parserCodes, every parse failure reads CFG_INVALID_PARAM_ID.
        if (parsed != CFG_SUCCESS)
            return rule.parserCodes ? parsed : CFG_INVALID_PARAM_ID;
        if (number <= 0)
            return CFG_INVALID_RESOURCE_INDEX;
        if (std::find(std::begin(rule.types), std::end(rule.types), type) == std::end(rule.types))
            return CFG_INVALID_RESOURCE_TYPE;
        const int found = ResGetPortIndex(type, static_cast<uint16_t>(number), &value);
        if (found != CFG_SUCCESS)
            return rule.lookupIs48 ? CFG_INVALID_RESOURCE_INDEX : found;
        if (value == kPortNone)
            return CFG_INVALID_RESOURCE_INDEX;
        if (rule.needsMode1) {
            uint8_t mode = 0;
            uint32_t length = sizeof mode;
            if (PortGetParam(value, kDslModeParam, &mode, &length) != CFG_SUCCESS || mode != 1)
                return kDslModeRefused;
        }
    }
    return Port(port, paramId).Store(&value, sizeof value);
}

}  // namespace

CfgError CliSetResParamU8(uint16_t port, uint16_t paramId, const char* text)
{
    return SetNumber(Port(port, paramId), kU8, text);
}

CfgError CliSetResParamU16(uint16_t port, uint16_t paramId, const char* text)
{
    return SetNumber(Port(port, paramId), kU16, text);
}

CfgError CliSetResParamU32(uint16_t port, uint16_t paramId, const char* text)
{
    return SetNumber(Port(port, paramId), kU32, text);
}

CfgError CliSetResParamDftOrU8(uint16_t port, uint16_t paramId, const char* text)
{
    return SetNumber(Port(port, paramId), kDftOrU8, text);
}

CfgError CliSetResParamU16NoMax(uint16_t port, uint16_t paramId, const char* text)
{
    return SetNumber(Port(port, paramId), kU16NoMax, text);
}

CfgError CliSetResParamU16NoneZero(uint16_t port, uint16_t paramId, const char* text)
{
    return SetNumber(Port(port, paramId), kU16NoneZero, text);
}

CfgError CliSetResParamIpv4Any(uint16_t port, uint16_t paramId, const char* text)
{
    return SetNumber(Port(port, paramId), kIpv4Any, text);
}

CfgError CliSetResParamNoYes(uint16_t port, uint16_t paramId, const char* text)
{
    return SetNumber(Port(port, paramId), kNoYes, text);
}

// Stores a length byte, the text and zero padding: maxLength 20 and "ABC" store 3, "ABC" and 17
// zeros, 21 bytes in all. strnlen reads at most maxLength + 1 characters, enough to spot an
// over-long text.
CfgError CliSetResParamString(uint16_t port, uint16_t paramId, const char* text, uint32_t maxLength)
{
    if (!text)
        return CFG_INVALID_VALUE;
    if (maxLength > kStringMax)
        maxLength = kStringMax;
    const size_t length = strnlen(text, maxLength + 1);
    if (length > maxLength)
        return CFG_INVALID_LENGTH;
    uint8_t field[kStringMax + 1] = {};
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, text, length);
    return Port(port, paramId).Store(field, maxLength + 1);
}

// The parameter id is ignored, and the log parameter is always the one written. The current mask
// is read first and handed to KwParseLogMask, so the text is parsed against the stored mask; a
// failed read stores nothing.
CfgError CliSetResParamLog(uint16_t port, uint16_t, const char* text)
{
    uint8_t current = 0;
    uint32_t length = sizeof current;
    CfgError r = PortGetParam(port, kLogParam, &current, &length);
    if (r != CFG_SUCCESS)
        return r;
    uint8_t mask = 0;
    r = KwParseLogMask(current, text, &mask);
    if (r != CFG_SUCCESS)
        return r;
    return Port(port, kLogParam).Store(&mask, sizeof mask);
}

CfgError CliSetResParamSrcAddr(uint16_t port, uint16_t paramId, const char* text)
{
    return SetSrcAddr(Port(port, paramId), text);
}

CfgError CliSetResParamByParser(uint16_t port, uint16_t paramId, const char* text, CliNumberParser parser)
{
    if (!parser)
        return CFG_INVALID_POINTER;
    uint32_t value = 0;
    const int r = parser(text, &value);
    if (r != CFG_SUCCESS)
        return r;
    // Only the low byte of the parsed value is stored.
    return StoreNumber(Port(port, paramId), value, 1);
}

CfgError CliSetResParamByteParser(uint16_t port, uint16_t paramId, const char* text, CliByteParser parser)
{
    return SetByte(Port(port, paramId), text, parser);
}

CfgError CliSetResParamPoeCliRef(uint16_t port, uint16_t paramId, const char* text)
{
    return SetResourceRef(port, paramId, text, kPoeCliRef);
}

CfgError CliSetResParamPoeAcRef(uint16_t port, uint16_t paramId, const char* text)
{
    return SetResourceRef(port, paramId, text, kPoeAcRef);
}

CfgError CliSetResParamDslRef(uint16_t port, uint16_t paramId, const char* text)
{
    return SetResourceRef(port, paramId, text, kDslRef);
}

CfgError CliSetResParamDslRefChecked(uint16_t port, uint16_t paramId, const char* text)
{
    return SetResourceRef(port, paramId, text, kDslRefChecked);
}

CfgError CliSetResParamSlinkRef(uint16_t port, uint16_t paramId, const char* text)
{
    return SetResourceRef(port, paramId, text, kSlinkRef);
}

CfgError CliSetResParamSlinkRef2(uint16_t port, uint16_t paramId, const char* text)
{
    // Uses the same rule as CliSetResParamSlinkRef.
    return SetResourceRef(port, paramId, text, kSlinkRef);
}

CfgError CliSetResParamAsyncRef(uint16_t port, uint16_t paramId, const char* text)
{
    return SetResourceRef(port, paramId, text, kAsyncRef);
}

CfgError CliSetResParamEthRef(uint16_t port, uint16_t paramId, const char* text)
{
    return SetResourceRef(port, paramId, text, kEthRef);
}

CfgError CliSetFieldNoYes(uint16_t table, uint16_t row, uint16_t field, const char* text)
{
    return SetNumber(Field(table, row, field), kNoYes, text);
}

CfgError CliSetFieldNoYesSys(uint16_t table, uint16_t row, uint16_t field, const char* text)
{
    return SetNumber(Field(table, row, field), kNoYesSys, text);
}

CfgError CliSetFieldU8(uint16_t table, uint16_t row, uint16_t field, const char* text)
{
    return SetNumber(Field(table, row, field), kU8, text);
}

CfgError CliSetFieldU16(uint16_t table, uint16_t row, uint16_t field, const char* text)
{
    return SetNumber(Field(table, row, field), kU16, text);
}

CfgError CliSetFieldU32(uint16_t table, uint16_t row, uint16_t field, const char* text)
{
    return SetNumber(Field(table, row, field), kU32, text);
}

// address receives the parsed value even when the store fails; a null address skips it.
CfgError CliSetFieldIpv4(uint16_t table, uint16_t row, uint16_t field, const char* text, uint32_t* address)
{
    return SetNumber(Field(table, row, field), kIpv4, text, address);
}

CfgError CliSetFieldNumberByParser(uint16_t table, uint16_t row, uint16_t field, const char* text,
                                   CliNumberParser parser)
{
    if (!parser)
        return CFG_INVALID_POINTER;
    uint32_t value = 0;
    const int r = parser(text, &value);
    if (r != CFG_SUCCESS)
        return r;
    // The store's width check of the field accepts or refuses the width.
    const uint32_t width = value < 0x100 ? 1 : value < 0x10000 ? 2 : 4;
    // Example: 200 is stored in 1 byte, 300 in 2 and 70000 in 4.
    return StoreNumber(Field(table, row, field), value, width);
}

CfgError CliSetFieldByteByParser(uint16_t table, uint16_t row, uint16_t field, const char* text,
                                 CliByteParser parser)
{
    return SetByte(Field(table, row, field), text, parser);
}

CfgError CliSetFieldByConverter(uint16_t table, uint16_t row, uint16_t field, CliValueConverter converter,
                                int32_t value)
{
    if (!converter)
        return CFG_INVALID_POINTER;
    uint16_t stored = 0;
    // The converter turns the signed input into the 16-bit stored form; its failure code is
    // returned unchanged.
    const int r = converter(value, &stored);
    if (r != CFG_SUCCESS)
        return r;
    return Field(table, row, field).Store(&stored, sizeof stored);
}

// "NONE" in any case, or "#", stores -2, and "*" stores -3. Otherwise an optional "Ip-" prefix
// with letters in any case is dropped, and the number must lie in 1..999, so "ip-12" stores 12 and
// "0" gives CFG_OUT_OF_RANGE. value is written only when the store succeeds.
CfgError CliSetFieldIpRef(uint16_t table, uint16_t row, uint16_t field, const char* text, int16_t* value)
{
    constexpr size_t kPrefix = 3;  // "Ip-"
    if (!text)
        return CFG_INVALID_VALUE;
    int16_t ref = 0;
    if (TxtEqualNoCase(text, "NONE") || std::strcmp(text, "#") == 0) {
        ref = -2;
    } else if (std::strcmp(text, "*") == 0) {
        ref = -3;
    } else {
        if (strnlen(text, kPrefix) == kPrefix && (text[0] | 0x20) == 'i' && (text[1] | 0x20) == 'p' &&
            text[2] == '-')
            text += kPrefix;
        uint32_t number = 0;
        if (!ValParseU32(text, &number))
            return CFG_INVALID_VALUE;
        if (number == 0 || number > 999)
            return CFG_OUT_OF_RANGE;
        ref = static_cast<int16_t>(number);
    }
    const CfgError r = Field(table, row, field).Store(&ref, sizeof ref);
    if (r == CFG_SUCCESS && value)
        *value = ref;
    return r;
}

CfgError CliSetFieldIpv4Prefix(uint16_t table, uint16_t row, uint16_t addressField, uint16_t maskField,
                               const char* text)
{
    uint32_t address = 0;
    uint32_t mask = 0;
    // Form 0 is refused, and any form other than 2 stores the address alone; form 2 carries a mask
    // too.
    const int form = ValParseIPv4Prefix(text, &address, &mask);
    if (form == 0)
        return CFG_INVALID_VALUE;
    if (form != 2)
        return StoreNumber(Field(table, row, addressField), address, 4);
    // Address and mask are one value: a refused half leaves both as they were.
    uint32_t oldAddress = 0;
    // The old values are read first so either half can be restored; a failed read changes nothing.
    uint32_t oldMask = 0;
    uint32_t length = 4;
    CfgError r = TabGetParam(table, row, addressField, &oldAddress, &length);
    length = 4;
    if (r == CFG_SUCCESS)
        r = TabGetParam(table, row, maskField, &oldMask, &length);
    if (r != CFG_SUCCESS)
        return r;
    // Address first: when the mask is refused, the old address is put back.
    r = StoreNumber(Field(table, row, addressField), address, 4);
    if (r == CFG_SUCCESS) {
        r = StoreNumber(Field(table, row, maskField), mask, 4);
        if (r != CFG_SUCCESS)
            StoreNumber(Field(table, row, addressField), oldAddress, 4);
        return r;
    }
    // Only a conflict allows the reverse order; any other failure returns with nothing changed.
    if (r != CFG_CONFLICTING_VALUE)
        return r;
    // The old mask cuts the new address: the mask goes first.
    if (StoreNumber(Field(table, row, maskField), mask, 4) != CFG_SUCCESS)
        return r;
    // Reached only after the new mask was stored, and a refused address puts the old mask back. A
    // refused mask has already returned the first conflict code with nothing changed.
    r = StoreNumber(Field(table, row, addressField), address, 4);
    if (r != CFG_SUCCESS)
        StoreNumber(Field(table, row, maskField), oldMask, 4);
    return r;
}

// Example: maxLength 10 lets through up to 12 characters. "\"HELLO\"" unquotes to 5 characters and
// stores 11 bytes, the text followed by zeros. The store always gets maxLength + 1 bytes.
CfgError CliSetFieldText(uint16_t table, uint16_t row, uint16_t field, const char* text, uint32_t maxLength)
{
    if (!text)
        return CFG_INVALID_VALUE;
    if (maxLength > kTextMax)
        maxLength = kTextMax;
    // Two quotes at most are removed: a longer text cannot fit.
    if (strnlen(text, maxLength + 3) > maxLength + 2)
        return CFG_INVALID_LENGTH;
    char value[kTextMax + 1] = {};
    TxtUnquote(text, value, sizeof value);
    if (std::strlen(value) > maxLength)
        return CFG_INVALID_LENGTH;
    return Field(table, row, field).Store(value, maxLength + 1);
}

CfgError CliSetFieldSrcAddr(uint16_t table, uint16_t row, uint16_t field, const char* text)
{
    return SetSrcAddr(Field(table, row, field), text);
}

// *length is the capacity going in and the value length coming out; the copy includes the
// terminator, so destination needs *length + 1 bytes. Example: the token NAME:"ab" with keyLength
// 5 gives ab and 2. A keyLength past the token's end gives an empty value.
CfgError CCliSession::GetTokenValueText(uint32_t* tokenIndex, uint32_t keyLength, char* destination,
                                        uint32_t* length)
{
    if (!tokenIndex || !destination || !length)
        return CFG_INVALID_POINTER;
    const char* token = Token(*tokenIndex);
    const size_t tokenLength = strnlen(token, CLI_TOKEN_SIZE);
    const char* value = token + (keyLength < tokenLength ? keyLength : tokenLength);
    TxtStripQuotes(value, scratchB, sizeof scratchB);
    const size_t valueLength = std::strlen(scratchB);
    if (valueLength > *length)
        return CFG_INVALID_LENGTH;
    std::memcpy(destination, scratchB, valueLength + 1);
    *length = static_cast<uint32_t>(valueLength);
    return CFG_SUCCESS;
}

CfgError CCliSession::SetDescrParam(uint32_t type, uint32_t number, uint32_t* tokenIndex)
{
    if (!tokenIndex)
        return CFG_INVALID_POINTER;
    const char* token = Token(*tokenIndex);
    const size_t keyword = sizeof kDescrKeyword - 1;
    // The first six characters are skipped without comparing them; a token shorter than six
    // characters gives an empty description.
    return SetResourceDescription(type, number, strnlen(token, keyword) == keyword ? token + keyword : "");
}
