// The link-layer (Mlm) port block under X25, Pv and DSL links: defaults, the
// value checks with their timer and key coupling, and the value vocabularies
// of the MPX mode, the encryption and the autoconnection.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "hardware/hw_service.h"

namespace {

// Checks and fills the link-layer port record, and turns its MPX, encryption and autoconnection
// codes into keywords and back. CConfBlockMLM::CheckParam first tests the pointer and the length,
// then MlmCheckValue tests the value alone and the resource type of a referenced lower or back-up
// port. ValidateParam then runs MlmCheckParam against the stored record. That check may write a
// coupled field (t3 or the key) straight into the record, and the block is then marked modified.
// Both paths share CheckFieldValue for the per-field ranges, and the keyword tables serve both the
// parsers and the name lookups.
constexpr uint16_t kNoMax = 0xFFFF;
constexpr uint16_t kPlinkeType = 159;
constexpr uint16_t kDslType = 134;
constexpr uint16_t kCtiSlinkType = 150;
// MlmCheckValue returns this when field 12 names a kDslType port whose block is missing, cannot be
// read, or has a mode field other than 1.
constexpr CfgError kDslVdslRefused = static_cast<CfgError>(371);

// The codes in each table run from 0 without gaps, the same sets that MlmIsMpxMode (0..2),
// MlmIsAutoconnectMode (0..1) and MlmIsEncryptionMode (0..3) accept.
constexpr cKeywordRow kMpxRows[] = {{0, "NO", "NO", "NO"}, {1, "YES", "YES", "YES"}, {2, "EXT", "EXT", "EXT"}};
constexpr cKeywordRow kAutoconnectRows[] = {{0, "DOD", "DOD", "DOD"}, {1, "NAILED-UP", "NAILED-UP", "NAILED-UP"}};
constexpr cKeywordRow kEncryptionRows[] = {
    {0, "NO", "NO", "NO"}, {1, "DATA", "DATA", "DATA"}, {2, "VOICE", "VOICE", "VOICE"}, {3, "ALL", "ALL", "ALL"}};

// Shared by the three Mlm parsers. A null argument, or text that matches no row, gives
// CFG_INVALID_VALUE and leaves *value unchanged. Otherwise the row's code is narrowed to a byte,
// which holds every code these tables use.
int ParseRow(const char* text, uint8_t* value, const cKeywordRow* rows, uint32_t count)
{
    int32_t key = 0;
    if (!text || !value || KwParse(text, &key, rows, count) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    *value = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

// The value of a numeric field: the first bytes of the data, up to 4.
uint32_t NumberOf(const void* data, uint32_t length)
{
    // A 2-byte field gives its own 2 bytes. A longer field, such as a party number, gives only its
    // first 4, so only the numeric cases use this value.
    return CConfPortBlock::ValueOf(data, std::min<uint32_t>(length, 4));
}

CfgError Range(uint32_t value, uint32_t low, uint32_t high, CfgError code)
{
    // Both bounds are inclusive: Range(200, 200, 15000, code) succeeds, and Range(199, 200, 15000,
    // code) returns code.
    return value < low || value > high ? code : CFG_SUCCESS;
}

CfgError NoMaxOrRange(uint32_t value, uint32_t low, uint32_t high)
{
    // kNoMax (0xFFFF) passes beside the range. For example, NoMaxOrRange(v, 10, 65534) accepts
    // 10..65534 or 65535, and that last value only as the sentinel.
    return value == kNoMax ? CFG_SUCCESS : Range(value, low, high, CFG_OUT_OF_RANGE);
}

// A field given in fewer bytes than its size reads as zero-filled.
template <class T>
T FieldOf(const void* data, uint32_t length)
{
    T field{};
    // At most sizeof(T) bytes are copied, so an overlong length cannot overrun the local. A
    // shorter input leaves the rest zero from the value-initialisation.
    std::memcpy(static_cast<void*>(&field), data, std::min<uint32_t>(length, sizeof field));
    return field;
}

bool DigitsOk(const char* digits)
{
    char field[21] = {};
    std::memcpy(field, digits, sizeof field);
    // An empty digit string passes without calling ValNormDigits20.
    return field[0] == '\0' || ValNormDigits20(field);
}

CfgError CheckCallingNumber(const void* data, uint32_t length, bool input)
{
    const auto n = FieldOf<cPartyNumberFull>(data, length);
    // Input numbers accept the wider screening set of KwIsValidScreeningAny. Output numbers accept
    // only the set of KwIsValidScreening.
    const bool screening = input ? KwIsValidScreeningAny(n.screening) : KwIsValidScreening(n.screening);
    if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi) || !KwIsValidPresentation(n.presentation) || !screening)
        return CFG_INVALID_VALUE;
    // A number whose presentation is kNumCodeMissing must carry the screening kNumCodeAny,
    // whatever its other attributes are.
    if (n.presentation == kNumCodeMissing && n.screening != kNumCodeAny)
        return CFG_INVALID_VALUE;
    return DigitsOk(n.digits) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError CheckCalledNumber(const void* data, uint32_t length)
{
    const auto n = FieldOf<cPartyNumber>(data, length);
    if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi))
        return CFG_INVALID_VALUE;
    return DigitsOk(n.digits) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError CheckSubaddress(const void* data, uint32_t length)
{
    char field[21] = {};
    // The copy is bounded by both the given length and the 21-byte local, so a short value reads
    // as zero-filled. A leading zero byte means no sub-address and passes.
    std::memcpy(field, data, std::min<uint32_t>(length, sizeof field));
    if (field[0] == '\0')
        return CFG_SUCCESS;
    return ValNormToken20(field) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError CheckPortOrNone(uint32_t value, CfgError code)
{
    // kPortNone passes, and so does any slot index below kPortSlotCount. The port's type is tested
    // only in MlmCheckValue.
    return value == kPortNone || value < kPortSlotCount ? CFG_SUCCESS : code;
}

// The rules that need no stored record. Fields 8, 9, 33 and 34 test their
// ranges only; the coupled rules are the stored record's.
CfgError CheckFieldValue(uint16_t paramId, const void* data, uint32_t length)
{
    // v is read for every field but used only by the numeric cases. The party-number, sub-address
    // and time-range cases decode their own structures from data.
    const uint32_t v = NumberOf(data, length);
    switch (paramId) {
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2: return ResIsValidType(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return v < 1000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Field 4 accepts only kPortNone.
    case 4: return v == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 6: return v <= 31 || (v >= 128 && v <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 7: return MlmIsMpxMode(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 8: return Range(v, 200, 15000, CFG_OUT_OF_RANGE);
    case 9: return Range(v, 600, 45000, CFG_OUT_OF_RANGE);
    case 10: return Range(v, 1, 99, CFG_OUT_OF_RANGE);
    case 11: return Range(v, 64, 2100, CFG_OUT_OF_RANGE);
    // Here only the slot range of these port references is tested. MlmCheckValue adds the type of
    // the referenced port.
    case 12:
    case 16: return CheckPortOrNone(v, CFG_INVALID_VALUE);
    case 14: return v <= 5 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Field 17 is checked with the input screening set and field 21 with the output set.
    case 17: return CheckCallingNumber(data, length, true);
    case 21: return CheckCallingNumber(data, length, false);
    case 18:
    case 22: return CheckCalledNumber(data, length);
    case 19:
    case 20:
    case 23:
    case 24: return CheckSubaddress(data, length);
    case 25:
    case 26: return v <= 2 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 28: return v >= 3 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 29: return NoMaxOrRange(v, 10, 65534);
    case 30: return NoMaxOrRange(v, 5, 900);
    case 31: return MlmIsAutoconnectMode(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 33: return MlmIsEncryptionMode(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 34: return v <= 63 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 35: return v <= 1 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 38: return NoMaxOrRange(v, 60, 65534);
    case 39: return FieldOf<cDayTimeRange>(data, length).IsValid() ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 40:
    case 41: return v <= 3600 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Unlisted ids pass here. CheckParam rejects an id whose ParamLength is 0 before it gets this
    // far.
    default: return CFG_SUCCESS;
    }
}

// The value check before a store, against the record: LT1 raises LT3 to
// twice its value, LT3 may not fall below that, LCR NO clears the key and a
// key needs an encryption.
CfgError MlmCheckParam(CPortRecordMLM& r, uint16_t paramId, const void* data, uint32_t length, bool* changed)
{
    // The plain range test runs first, so the couplings below only ever see in-range values.
    const CfgError base = CheckFieldValue(paramId, data, length);
    if (base != CFG_SUCCESS)
        return base;
    const uint32_t v = NumberOf(data, length);
    switch (paramId) {
    case 8:
        // Example: t1 set to 2000 with t3 at 3000 raises t3 to 4000, while t3 at 5000 is left
        // alone. The largest t1, 15000, gives 30000, which fits the uint16_t field.
        if (r.t3 < 2 * v) {
            r.t3 = static_cast<uint16_t>(2 * v);
            *changed = true;
        }
        return CFG_SUCCESS;
    // This uses the stored t1. With t1 at 1000, a t3 of 1999 is refused with CFG_CONFLICTING_VALUE
    // and 2000 passes.
    case 9: return v < 2u * r.t1 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 33:
        // Storing 0 here also clears a stored key in the same check.
        if (v == 0 && r.cryptKey != 0) {
            r.cryptKey = 0;
            *changed = true;
        }
        return CFG_SUCCESS;
    // A nonzero key is refused while the record's callType is 0. A key of 0 always passes.
    case 34: return v != 0 && r.callType == 0 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    default: return CFG_SUCCESS;
    }
}

// Fields 12 and 16 name a port of the right kind; a DSL port only in its
// ADSL mode.
CfgError MlmCheckValue(uint16_t paramId, const void* data, uint32_t length)
{
    const uint32_t v = NumberOf(data, length);
    // Only a real port reference enters this branch. kPortNone falls through to CheckFieldValue,
    // which accepts it.
    if ((paramId == 12 || paramId == 16) && v != kPortNone) {
        if (v >= kPortSlotCount)
            return paramId == 12 ? CFG_OUT_OF_RANGE : CFG_INVALID_VALUE;
        const uint16_t port = static_cast<uint16_t>(v);
        const uint16_t type = PortGetType(port);
        // Field 16 accepts only a port of type kCtiSlinkType.
        if (paramId == 16)
            return type == kCtiSlinkType ? CFG_SUCCESS : CFG_INVALID_RESOURCE_TYPE;
        if (type == kPlinkeType)
            return CFG_SUCCESS;
        // Field 12 accepts a kPlinkeType port outright, and a kDslType port only after its mode is
        // read.
        if (type != kDslType)
            return CFG_INVALID_RESOURCE_TYPE;
        uint8_t mode = 0;
        uint32_t size = sizeof mode;
        CConfPortBlock* dsl = PortGetPortBlock(port);
        // Field 7 of instance 0 of the DSL block is read into one byte.
        if (!dsl || dsl->GetParam(0, 7, &mode, &size) != CFG_SUCCESS || mode != 1)
            return kDslVdslRefused;
        return CFG_SUCCESS;
    }
    switch (paramId) {
    // Field 5 differs from CheckFieldValue only in its error code: a value of 2 gives
    // CFG_OUT_OF_RANGE here but CFG_INVALID_VALUE there.
    case 5: return v <= 1 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CheckFieldValue(paramId, data, length);
    }
}

}  // namespace

bool MlmIsMpxMode(uint32_t value) { return value <= 2; }
bool MlmIsEncryptionMode(uint32_t value) { return value <= 3; }
bool MlmIsAutoconnectMode(uint32_t value) { return value <= 1; }

const char* MlmMpxModeName(uint32_t value)
{
    // An out-of-range code returns "Unk" without a table lookup. MPX and autoconnection use the
    // short name; encryption uses the long name and falls back to "Unknown".
    return MlmIsMpxMode(value) ? KwShortName(static_cast<int32_t>(value), kMpxRows, std::size(kMpxRows)) : "Unk";
}

const char* MlmEncryptionModeName(uint32_t value)
{
    return MlmIsEncryptionMode(value)
               ? KwLongName(static_cast<int32_t>(value), kEncryptionRows, std::size(kEncryptionRows))
               : "Unknown";
}

const char* MlmAutoconnectModeName(uint32_t value)
{
    return MlmIsAutoconnectMode(value)
               ? KwShortName(static_cast<int32_t>(value), kAutoconnectRows, std::size(kAutoconnectRows))
               : "Unk";
}

int MlmParseMpxMode(const char* text, uint8_t* value)
{
    return ParseRow(text, value, kMpxRows, std::size(kMpxRows));
}

int MlmParseEncryptionMode(const char* text, uint8_t* value)
{
    return ParseRow(text, value, kEncryptionRows, std::size(kEncryptionRows));
}

int MlmParseAutoconnectMode(const char* text, uint8_t* value)
{
    return ParseRow(text, value, kAutoconnectRows, std::size(kAutoconnectRows));
}

CfgError CConfBlockMLM::SetDefaults(uint32_t instance)
{
    // The block holds one record, so instance 0 is the only valid instance.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordMLM& r = Rec0();
    // The port index is saved across the memset, so the record stays bound to its slot.
    const uint16_t index = r.head.portIndex;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    r.head.resType = 512;
    r.head.lowerPort = kPortNone;
    r.head.active = 1;
    r.head.logMask = 3;
    r.mpx = 1;
    // t3 starts at three times t1, above the 2 * t1 floor that the checks of fields 8 and 9 keep.
    r.t1 = 1000;
    r.t3 = 3000;
    r.n2 = 3;
    r.p11 = 64;
    r.lowerResPort = kPortNone;
    r.backupResPort = kPortNone;
    // The party-number and time-range fields are raw byte arrays in the record, so they are
    // initialised through their structure types.
    reinterpret_cast<cPartyNumberFull*>(r.cgi)->Init();
    reinterpret_cast<cPartyNumber*>(r.cdi)->InitAny();
    reinterpret_cast<cPartyNumberFull*>(r.cgo)->Init();
    reinterpret_cast<cPartyNumber*>(r.cdo)->InitAny();
    r.qos = 1;
    r.maxRetries = 5;
    r.retryBase = 3;
    r.dataDownTime = 220;
    r.voiceDownTime = 10;
    r.compressionOn = 1;
    r.vpi = 8;
    r.vci = 35;
    r.upDownTime = kNoMax;
    reinterpret_cast<cDayTimeRange*>(r.timeRange)->InitAlways();
    return CFG_SUCCESS;
}

CfgError CConfBlockMLM::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    bool changed = false;
    // MlmCheckParam may write t3 or cryptKey into the record during the check, before the checked
    // value itself is stored. changed reports that write, so the block is marked modified.
    const CfgError r = MlmCheckParam(Rec0(), paramId, data, *length, &changed);
    if (changed)
        MarkModified();
    return r;
}

CfgError CConfBlockMLM::CheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    if (!data || !length)
        return CFG_INVALID_POINTER;
    const uint16_t size = ParamLength(paramId);
    if (size == 0)
        return CFG_INVALID_PARAM_ID;
    // A length shorter than the field passes, and the checks read the missing bytes as zero.
    if (*length > size)
        return CFG_INVALID_LENGTH;
    return MlmCheckValue(paramId, data, *length);
}
