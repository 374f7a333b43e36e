// Defaults, value checks and text conversions of the Eth, EthUsb and Dsl
// port blocks.
#include <cstring>
#include <iterator>

#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/hw_port_records.h"
#include "confdb/ports/port_classes.h"
#include "hardware/net/eth_texts.h"
#include "hardware/net/port_checks.h"

namespace {

constexpr uint16_t kEthType = 516;
constexpr uint16_t kEthUsbType = 525;
constexpr uint16_t kDslType = 518;
constexpr uint8_t kDefaultLog = 3;
// Returned for a six-byte MAC address whose first byte has its low bit set.
constexpr CfgError kCfgBadMacAddress = 318;

// The defaults of the settings Eth and EthUsb share, by field.
template <class Rec>
void InitEthCommon(Rec& r, uint16_t type)
{
    // Sets up the shared resource head with the block's type code and the default log value of 3.
    HwInitResRecord(r, type, kDefaultLog);
    r.p12 = 2;
}

// The checks of an Eth parameter by its Eth id; bigMax is the top of the
// two 16-bit values without keyword (1024 for Eth, 512 for EthUsb).
CfgError CheckEthById(uint16_t ethId, const void* data, uint32_t length, uint16_t type, uint32_t bigMax)
{
    // ValueOf reads the parameter as a single number at the given length; cases 25 and 26 need the
    // raw bytes instead.
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (ethId) {
    case 8:
    // Ids 8 and 11 take only 0 or 1.
    case 11: return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 9:
    // Ids 9 and 10 take only 0.
    case 10: return value != 0 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 12: return value > 3 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: return HwCheckRange(value, 1, 255);
    case 19: return value > 3 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 20:
    case 21: return value > 2 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 22:
    // The limit comes from bigMax, so EthUsb's top is half of Eth's.
    case 23: return HwCheckRange(value, 1, bigMax);
    case 24: return value >= 1000 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 25:
        // The MAC address must be exactly six bytes; any other length is refused before the bytes
        // are read.
        if (length != 6)
            return CFG_INVALID_VALUE;
        // An address with the low bit of its first octet set is a group (multicast) address under
        // the Ethernet standard. Such an address gets its own error code.
        return (static_cast<const uint8_t*>(data)[0] & 1) != 0 ? kCfgBadMacAddress : CFG_SUCCESS;
    case 7:
    // Ids 7 and 26 are accepted without a check.
    case 26: return CFG_SUCCESS;
    // Any other id, including the shared head ids, is checked by the common head rules for this
    // block's type.
    default: return HwCheckResPortHead(ethId, value, type);
    }
}

// EthUsb ids 13 to 23 hold the Eth settings in another order.
uint16_t EthIdOfEthUsb(uint16_t id)
{
    // EthUsb ids 13 and 14 become Eth ids 22 and 23; for example 13 becomes 22.
    if (id == 13 || id == 14)
        return static_cast<uint16_t>(id + 9);
    // EthUsb ids 15 to 23 move down by two to Eth ids 13 to 21; for example 19 becomes 17, the Eth
    // mode id.
    if (id >= 15 && id <= 23)
        return static_cast<uint16_t>(id - 2);
    // All other ids, such as the head ids and the MAC id 25, are the same in both blocks.
    return id;
}

const CConfParamDesc* FindDesc(const CConfParamDesc* table, size_t count, uint16_t id)
{
    // This is a linear search. A null result makes Prepare report CFG_INVALID_PARAM_ID.
    for (size_t i = 0; i < count; ++i)
        if (table[i].id == id)
            return &table[i];
    return nullptr;
}

template <size_t N>
int ByName(const char* text, uint8_t* out, const cCodeTableRow (&table)[N])
{
    // Looks up the name across all N rows of the table. A name not in the table gives
    // CFG_INVALID_VALUE.
    return TxtCodeFromName(text, out, table, static_cast<uint32_t>(N)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// A decimal number of the field's width (one or two bytes).
int Decimal(const char* text, uint8_t* out, uint32_t width)
{
    if (width == 1)
        return ValParseU8(text, out) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Any width other than 1 is parsed as a 16-bit number. The caller's memset has already zeroed
    // the rest of a wider field.
    uint16_t value = 0;
    if (!ValParseU16(text, &value))
        return CFG_INVALID_VALUE;
    // Copies the value in host byte order into a field that may not be aligned.
    std::memcpy(out, &value, sizeof value);
    return CFG_SUCCESS;
}

// The checks every conversion makes first; the field's descriptor, or null
// with the code in *r.
const CConfParamDesc* Prepare(const CConfParamDesc* desc, const char* text, void* field, uint32_t* length, int* r)
{
    *r = CFG_SUCCESS;
    // The checks run in a fixed order, so a missing descriptor wins over a null text, and a null
    // text wins over null pointers. Only a length below the field's is refused; a larger buffer is
    // fine.
    if (!desc)
        *r = CFG_INVALID_PARAM_ID;
    else if (!text)
        *r = CFG_INVALID_VALUE;
    else if (!field || !length)
        *r = CFG_INVALID_POINTER;
    else if (*length < desc->length)
        *r = CFG_INVALID_LENGTH;
    return *r == CFG_SUCCESS ? desc : nullptr;
}

// The text of an Eth parameter by its Eth id, into a field of the given
// descriptor.
int EthFromTextById(uint16_t ethId, const CConfParamDesc* desc, const char* text, void* field, uint32_t* length)
{
    // Eth id 7 and ids outside 5..25 have no text form. Clearing the descriptor makes Prepare
    // return CFG_INVALID_PARAM_ID.
    if (ethId == 7 || ethId < 5 || ethId > 25)
        desc = nullptr;
    int r = CFG_SUCCESS;
    if (!Prepare(desc, text, field, length, &r))
        return r;
    uint8_t* out = static_cast<uint8_t*>(field);
    // Zeroes the whole field first, so a parser that writes fewer bytes leaves zeros behind.
    // "FACTORY" leaves the MAC field all zero.
    std::memset(out, 0, desc->length);
    switch (ethId) {
    case 5:
    case 11: r = KwParseNoYes(text, out); break;
    // Any failure code from the log-mask parser is reported as CFG_INVALID_VALUE.
    case 6: r = KwParseLogMask(0, text, out) == CFG_SUCCESS ? CFG_SUCCESS : CFG_INVALID_VALUE; break;
    case 8: r = ByName(text, out, kDuplexes); break;
    case 19: r = ByName(text, out, kEthModes); break;
    case 25:
        // "FACTORY" in any case is accepted as it is; otherwise the text must parse as a MAC
        // address of the field's length.
        if (!TxtEqualNoCase(text, "FACTORY") && !ValParseMac(text, out, desc->length))
            r = CFG_INVALID_VALUE;
        break;
    default: r = Decimal(text, out, desc->length); break;
    }
    // The length becomes the field's only on success, so a failed conversion leaves the caller's
    // length as it was.
    if (r == CFG_SUCCESS)
        *length = desc->length;
    return r;
}

}  // namespace

int EthParamFromText(uint16_t id, const char* text, void* field, uint32_t* length)
{
    // For Eth, the descriptor lookup and the conversion use the same id.
    return EthFromTextById(id, FindDesc(kParamsETH, std::size(kParamsETH), id), text, field, length);
}

int EthUsbParamFromText(uint16_t id, const char* text, void* field, uint32_t* length)
{
    // The descriptor is found by the EthUsb id, but the conversion is chosen by the mapped Eth id.
    // For example, EthUsb 19 is converted as Eth mode 19 only after mapping to 17. Wait: EthUsb 21
    // maps to 19 and is converted with the mode names.
    return EthFromTextById(EthIdOfEthUsb(id), FindDesc(kParamsETHUSB, std::size(kParamsETHUSB), id), text, field,
                           length);
}

int DslParamFromText(uint16_t id, const char* text, void* field, uint32_t* length)
{
    // Only Dsl ids 5..21 have a text form; any other id gets a null descriptor.
    const CConfParamDesc* desc = id >= 5 && id <= 21 ? FindDesc(kParamsDSL, std::size(kParamsDSL), id) : nullptr;
    int r = CFG_SUCCESS;
    if (!Prepare(desc, text, field, length, &r))
        return r;
    uint8_t* out = static_cast<uint8_t*>(field);
    // As in the Eth conversion, the field is zeroed before parsing so the unused bytes stay zero.
    std::memset(out, 0, desc->length);
    switch (id) {
    case 5:
    case 18: r = KwParseNoYes(text, out); break;
    case 6: r = KwParseLogMask(0, text, out) == CFG_SUCCESS ? CFG_SUCCESS : CFG_INVALID_VALUE; break;
    case 7: r = ByName(text, out, kDslModes); break;
    case 8: r = ByName(text, out, kDslTransfers); break;
    case 9: r = ByName(text, out, kModulations); break;
    case 21: r = DslParseAnnexList(text, out, desc->length); break;
    default: r = Decimal(text, out, desc->length); break;
    }
    if (r == CFG_SUCCESS)
        *length = desc->length;
    return r;
}

// ---- Eth ----

CfgError CConfBlockETH::SetDefaults(uint32_t instance)
{
    // Each of these blocks has a single record, so any instance other than 0 is refused.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordETH& r = Rec0();
    InitEthCommon(r, kEthType);
    r.p13 = 25;
    r.p14 = 5;
    r.p15 = 3;
    r.p16 = 25;
    r.p17 = 5;
    r.p18 = 25;
    r.p22 = 250;
    r.p23 = 25;
    return CFG_SUCCESS;
}

CfgError CConfBlockETH::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    // Eth ids go straight to the shared checks, with the 16-bit top at 1024.
    return CheckEthById(paramId, data, *length, kEthType, 1024);
}

// ---- EthUsb ----

CfgError CConfBlockETHUSB::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordETHUSB& r = Rec0();
    InitEthCommon(r, kEthUsbType);
    r.p13 = 250;
    r.p14 = 25;
    r.p15 = 25;
    r.p16 = 5;
    r.p17 = 3;
    r.p18 = 25;
    r.p19 = 5;
    r.p20 = 25;
    return CFG_SUCCESS;
}

CfgError CConfBlockETHUSB::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    // EthUsb ids are first mapped to their Eth ids, so the same rules apply, with the 16-bit top
    // at 512.
    return CheckEthById(EthIdOfEthUsb(paramId), data, *length, kEthUsbType, 512);
}

// ---- Dsl ----

CfgError CConfBlockDSL::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordDSL& r = Rec0();
    HwInitResRecord(r, kDslType, kDefaultLog);
    r.p7 = 1;
    r.p8 = 1;
    // Parameters 10, 12 and 13 get their only allowed values here, matching the fixed checks in
    // ValidateParam.
    r.p10 = 1550;
    r.p11 = 30;
    r.p12 = 1728;
    r.p13 = 2100;
    r.p14 = 3;
    r.p15 = 1;
    r.p16 = 15;
    r.p17 = 15;
    r.p18 = 1;
    r.p19 = 300;
    r.p20 = 1;
    // Packs the character 'L' into the low byte and 'M' into the next byte of p21.
    r.p21 = 'L' | ('M' << 8);
    return CFG_SUCCESS;
}

CfgError CConfBlockDSL::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    CPortRecordDSL& r = Rec0();
    switch (paramId) {
    case 7:
        if (value < 1 || value > 2)
            return CFG_INVALID_VALUE;
        // A new line mode brings its transfer mode: PTM for VDSL, ATM else.
        if (value != r.p7) {
            // This runs during validation, so the record's p8 changes, and the block is marked
            // modified, before the new p7 itself is stored. For example, p7 of 1 with value 2 sets
            // p8 to 2.
            r.p8 = value == 2 ? 2 : 1;
            MarkModified();
        }
        return CFG_SUCCESS;
    case 8: return value < 1 || value > 2 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 9: return value > 3 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    // Ids 10, 12 and 13 each accept only their single default value.
    case 10: return value != 1550 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 11: return HwCheckRange(value, 1, 255);
    case 12: return value != 1728 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 13: return value != 2100 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 14:
    case 16: return HwCheckRange(value, 3, 255);
    case 15: return HwCheckRange(value, 1, 16);
    case 17: return HwCheckRange(value, 1, 50);
    case 18: return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 19: return HwCheckRange(value, 180, 600);
    case 20: return HwCheckRange(value, 1, 16);
    // The annex list is checked as raw bytes at the given length, not as a number.
    case 21: return DslCheckAnnexList(static_cast<const uint8_t*>(data), *length);
    case 22: return CFG_SUCCESS;
    default: return HwCheckResPortHead(paramId, value, kDslType);
    }
}
