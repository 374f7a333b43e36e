// The PPP port block of the Ip resources of the PPP kind: defaults, value
// checks, the setter from command text and the display section.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "cli/param_setters.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "ip/routing/ip_routing_service.h"
#include "services/ppp/ppp_shared.h"
#include "services/srv_service.h"

using namespace ppp;

namespace {

// Parameter id that case 4 of CheckPpp reads from a DSL lower port; any readable value there other
// than kDslModeAdsl makes the check return kDslModeVdsl as its error code.
constexpr uint16_t kDslModeParam = 7;
constexpr uint8_t kDslModeAdsl = 1;
constexpr int kDslModeVdsl = 371;
constexpr uint16_t kMaxResNumber = 1000;
constexpr uint16_t kMru = 1500;

// Longest texts accepted for the user name (20), password (21), service name (22) and PoE names
// (47, 48); the display buffers for 20 and 22 are one byte larger so the copied text stays
// NUL-terminated.
constexpr uint32_t kUserNameMax = 60;
constexpr uint32_t kPasswordMax = 60;
constexpr uint32_t kServNameMax = 32;
constexpr uint32_t kPoeNameMax = 32;

// Each row is a code and its names: SetByKeyword parses a name to the code for parameter 28 and
// the display turns the code back with KwLongName; codes 0 to 2 match the range CheckPpp allows
// for 28.
constexpr cKeywordRow kDnsModeRows[] = {
    {0, "NO", "NO", "NO"}, {1, "PROVIDE", "PROVIDE", "PROVIDE"}, {2, "RETRIEVE", "RETRIEVE", "RETRIEVE"}};
// Codes 1 to 4 match the range CheckPpp allows for parameter 53, which SetByKeyword fills from
// these names.
constexpr cKeywordRow kEncapRows[] = {{1, "RAW-PPP", "RAW-PPP", "RAW-PPP"},
                                      {2, "RFC2364-VCMUX", "RFC2364-VCMUX", "RFC2364-VCMUX"},
                                      {3, "RFC2364-LLCMUX", "RFC2364-LLCMUX", "RFC2364-LLCMUX"},
                                      {4, "FR-IETF", "FR-IETF", "FR-IETF"}};
// YES stores 0 and NO stores 1 for parameter 45, inside the 0 to 1 range CheckPpp allows.
constexpr cCodeTableRow kLcpEchoRows[] = {{0, "YES", "YES"}, {1, "NO", "NO"}};

// Both bounds are inclusive and the caller picks the error: Range(2, 2, 255, ...) succeeds,
// Range(256, 2, 255, ...) returns the given code.
CfgError Range(uint32_t value, uint32_t low, uint32_t high, CfgError code)
{
    return value < low || value > high ? code : CFG_SUCCESS;
}

// Accepts the kNoMax value or 60 to 65534: the default 300 passes, 59 and 65535 are out of range
// unless 65535 is kNoMax itself.
CfgError Timeout(uint32_t value)
{
    return value == kNoMax || (value >= 60 && value <= 65534) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// Text of up to size bytes: at most max characters (16), graphic (14).
CfgError GraphicField(const void* data, uint32_t length, uint32_t max)
{
    // strnlen is bounded by length, so data without a NUL is scanned no further than its own size;
    // 61 characters with max 60 give CFG_INVALID_LENGTH before the graphic check runs.
    const char* text = static_cast<const char*>(data);
    const size_t count = strnlen(text, length);
    if (count > max)
        return CFG_INVALID_LENGTH;
    return ValIsGraphicBytes(text, static_cast<uint32_t>(count)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// A length byte and bytes: at most max (16), graphic (14).
CfgError CountedField(const void* data, uint32_t length, uint32_t max)
{
    // Empty input passes; otherwise the first byte counts the bytes after it.
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (length == 0)
        return CFG_SUCCESS;
    // The count must not exceed max and must fit after the length byte: with length 33, a count of
    // 32 passes, while with length 5 a count of 5 fails because only 4 bytes follow.
    if (bytes[0] > max || bytes[0] >= length)
        return CFG_INVALID_LENGTH;
    return ValIsGraphicBytes(bytes + 1, bytes[0]) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

bool DigitsValid(const char* digits, uint32_t size)
{
    // Stops at the first NUL or after size bytes, so an empty or all-NUL digit field counts as
    // valid.
    for (uint32_t i = 0; i < size && digits[i] != '\0'; ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    return true;
}

CfgError NumberFull(const void* data, uint32_t length, bool screeningAny)
{
    // Copies at most the size of the struct; shorter input leaves the rest zero from the
    // value-initialisation above.
    cPartyNumberFull n{};
    std::memcpy(&n, data, length < sizeof n ? length : sizeof n);
    // Type, plan and presentation codes must each be known keywords before screening is looked at.
    if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi) || !KwIsValidPresentation(n.presentation))
        return CFG_INVALID_VALUE;
    if (!KwIsValidScreening(n.screening) && !(screeningAny && n.screening == kNumCodeMissing))
        return CFG_INVALID_VALUE;
    // With screeningAny a missing screening code is also accepted; a missing presentation is
    // allowed only together with screening kNumCodeAny.
    if (n.presentation == kNumCodeMissing && n.screening != kNumCodeAny)
        return CFG_INVALID_VALUE;
    return DigitsValid(n.digits, sizeof n.digits) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError Number(const void* data, uint32_t length)
{
    cPartyNumber n{};
    std::memcpy(&n, data, length < sizeof n ? length : sizeof n);
    if (n.CheckCodes() != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    return DigitsValid(n.digits, sizeof n.digits) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Empty, or a token of at most 20 characters: graphic, without '#' or '?'.
CfgError Subaddress(const void* data, uint32_t length)
{
    // The buffer is zeroed and at most 21 bytes are copied, so the last byte stays NUL and strlen
    // always stops inside it; a 21-character token gives count 21 and fails the 20 limit.
    char field[22] = {};
    std::memcpy(field, data, length < sizeof field - 1 ? length : sizeof field - 1);
    const size_t count = std::strlen(field);
    if (count == 0)
        return CFG_SUCCESS;
    return count <= 20 && ValIsTokenText(field) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError DayTime(const void* data, uint32_t length)
{
    // Short input leaves the remaining fields zero, which then pass the day and minute limits.
    cDayTimeRange range{};
    std::memcpy(&range, data, length < sizeof range ? length : sizeof range);
    return range.days <= cDayTimeRange::kAllDays && range.from <= cDayTimeRange::kLastMinute &&
                   range.to <= cDayTimeRange::kLastMinute
               ? CFG_SUCCESS
               : CFG_INVALID_VALUE;
}

// The checks that the set and the validation share; validation changes a
// few of them.
CfgError CheckPpp(const CPortRecordPPP& rec, uint16_t id, const void* data, uint32_t length, bool validation)
{
    // Numeric cases test v; the text and record cases ignore it and read data themselves.
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    // A port slot index from 0 up to kPortSlotCount - 1.
    case 1: return Range(v, 0, kPortSlotCount - 1, CFG_OUT_OF_RANGE);
    case 2: return v >= 512 && v <= 753 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return Range(v, 0, kMaxResNumber - 1, CFG_OUT_OF_RANGE);
    // Lower port: kPortNone means none; CheckParam also requires the port to be of one of the four
    // block kinds below, while ValidateParam stops after the slot range.
    case 4: {
        if (v == kPortNone)
            return CFG_SUCCESS;
        if (v >= kPortSlotCount)
            return CFG_INVALID_VALUE;
        if (!validation)
            return CFG_SUCCESS;
        const uint16_t block = PortGetType(static_cast<uint16_t>(v));
        if (block != kBlockCtiSlink && block != kBlockPoeCli && block != kBlockPoeAc && block != kBlockDsl)
            return CFG_INVALID_RESOURCE_TYPE;
        if (block == kBlockDsl) {
            uint8_t mode = 0;
            uint32_t size = sizeof mode;
            // A DSL port whose mode cannot be read is accepted; only a readable mode other than
            // kDslModeAdsl is rejected.
            if (PortGetParam(static_cast<uint16_t>(v), kDslModeParam, &mode, &size) == CFG_SUCCESS &&
                mode != kDslModeAdsl)
                return static_cast<CfgError>(kDslModeVdsl);
        }
        return CFG_SUCCESS;
    }
    case 5: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case 6: return v <= 31 || (v >= 128 && v <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 7: return v == kMru ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 8:
    // Same 0 to 1 range for both callers; only the returned error differs.
    case 9: return Range(v, 0, 1, validation ? CFG_INVALID_VALUE : CFG_OUT_OF_RANGE);
    // CheckParam accepts any value for 13, ValidateParam applies the 1 to 65535 range shared with
    // 10 to 17, so 0 passes CheckParam but is rejected by ValidateParam.
    case 13:
        if (validation)
            return CFG_SUCCESS;
        [[fallthrough]];
    case 10: case 11: case 12: case 14: case 15: case 16: case 17: return Range(v, 1, 65535, CFG_OUT_OF_RANGE);
    case 18: case 19: case 55: case 56: return Timeout(v);
    case 20: return GraphicField(data, length, kUserNameMax);
    // Only the first byte, read as the password length, is compared with 60; the remaining bytes
    // are not inspected here.
    case 21: {
        const uint8_t count = length > 0 ? *static_cast<const uint8_t*>(data) : 0;
        return count > kPasswordMax ? CFG_INVALID_LENGTH : CFG_SUCCESS;
    }
    // Only the first 32 bytes, or fewer if length is shorter, are checked for graphic characters;
    // ValidateParam then cuts a longer name at 32.
    case 22: {
        const char* text = static_cast<const char*>(data);
        const size_t count = strnlen(text, length < kServNameMax ? length : kServNameMax);
        return ValIsGraphicBytes(text, static_cast<uint32_t>(count)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // Zero or at least 60; values 1 to 59 are out of range.
    case 23: return v == 0 || v >= 60 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 24: case 25: return Range(v, 0, 3, CFG_OUT_OF_RANGE);
    case 26: return v == 0 || v == 45 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 27: return Range(v, 2, 255, CFG_OUT_OF_RANGE);
    case 28: return Range(v, 0, 2, CFG_INVALID_VALUE);
    case 29: case 34: return Range(v, 0, 1, CFG_OUT_OF_RANGE);
    case 30: return NumberFull(data, length, true);
    case 40: return NumberFull(data, length, false);
    case 31: case 41: return Number(data, length);
    case 32: case 33: case 42: case 43: return Subaddress(data, length);
    case 35: return Range(v, 0, 2, CFG_INVALID_VALUE);
    case 37: case 38: return Range(v, 3, 65535, CFG_INVALID_VALUE);
    case 39: return Range(v, 3, 255, CFG_OUT_OF_RANGE);
    case 45: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case 47: case 48: return CountedField(data, length, kPoeNameMax);
    case 49: case 54: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case 50: return Range(v, 496, 1452, CFG_OUT_OF_RANGE);
    case 53: return Range(v, 1, 4, CFG_OUT_OF_RANGE);
    case 57: return DayTime(data, length);
    case 58: case 60: return Range(v, 0, 3600, CFG_OUT_OF_RANGE);
    // Dependency on another Ip resource: kPortNone means none, otherwise a number from 1 to 999.
    case 59:
        if (v == kPortNone)
            return CFG_SUCCESS;
        if (v == 0 || v >= kMaxResNumber)
            return CFG_INVALID_VALUE;
        // A resource cannot depend on itself: with resNumber 5, the value 5 returns
        // CFG_OUT_OF_RANGE.
        return v == rec.head.resNumber ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 61: return Range(v, 0, 2, CFG_INVALID_VALUE);
    // Ids with no case here are accepted without any check.
    default: return CFG_SUCCESS;
    }
}

}  // namespace

// ---- The block ----

CfgError CConfBlockPPP::SetDefaults(uint32_t instance)
{
    // The block holds a single record, so only instance 0 exists.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordPPP& r = Rec0();
    // The memset below wipes the whole record, so the port index is saved first and written back
    // afterwards.
    const uint16_t index = r.head.portIndex;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    r.head.resType = 512;
    r.head.lowerPort = kPortNone;
    r.head.active = 1;
    r.head.logMask = 3;
    r.p7 = kMru;
    r.p8 = 1;
    r.p9 = 1;
    // Assigned pairwise in order, so p10 = 1, p11 = 8, p12 = 3 and so on up to p17 = 3; every
    // value lies in the 1 to 65535 range CheckPpp applies to 10 to 17.
    const uint16_t counters[] = {1, 8, 3, 10, 10, 16, 10, 3};
    uint16_t* fields[] = {&r.p10, &r.p11, &r.p12, &r.p13, &r.p14, &r.p15, &r.p16, &r.p17};
    for (size_t i = 0; i < std::size(counters); ++i)
        *fields[i] = counters[i];
    r.p18 = 300;
    r.p19 = 300;
    r.p24 = 3;
    r.p27 = 16;
    r.p29 = 1;
    // The initialised number structs are copied byte for byte into the record's raw arrays, which
    // are the layout NumberFull and Number read back.
    cPartyNumberFull full{};
    full.Init();
    std::memcpy(r.p30, &full, sizeof full);
    std::memcpy(r.p40, &full, sizeof full);
    cPartyNumber number{};
    number.InitAny();
    std::memcpy(r.p31, &number, sizeof number);
    std::memcpy(r.p41, &number, sizeof number);
    // Copies the 8 letters without a terminator; the byte after them is still zero from the
    // memset.
    std::memcpy(r.p32, "DISABLED", 8);
    r.p34 = 1;
    r.p36 = 5;
    r.p37 = 3;
    r.p38 = 3;
    r.p39 = 3;
    r.p50 = 1414;
    r.p51 = 8;
    r.p52 = 35;
    r.p53 = 1;
    // kNoMax passes Timeout, the check applied to 55 and 56.
    r.p55 = kNoMax;
    r.p56 = kNoMax;
    cDayTimeRange range{};
    range.InitAlways();
    std::memcpy(r.p57, &range, sizeof range);
    r.p59 = kPortNone;
    r.p61 = 1;
    return CFG_SUCCESS;
}

// Runs the checks with validation false against the current record, then applies the side effects
// of parameters 22 and 4; the instance argument is not used here.
CfgError CConfBlockPPP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    CPortRecordPPP& r = Rec0();
    const CfgError checked = CheckPpp(r, paramId, data, *length, false);
    if (checked != CFG_SUCCESS)
        return checked;
    // CheckPpp examined at most 32 bytes of a longer name; the NUL written at index 32 of the
    // caller's buffer cuts the stored value there, so a 40-byte name is kept as its first 32
    // characters.
    if (paramId == 22 && *length > kServNameMax) {
        // The name keeps at most 32 characters: the last byte is forced to 0.
        static_cast<char*>(const_cast<void*>(data))[kServNameMax] = '\0';
        return CFG_SUCCESS;
    }
    // Only a change of the lower port has further effects on the record.
    if (paramId != 4)
        return CFG_SUCCESS;
    const uint16_t lower = static_cast<uint16_t>(ValueOf(data, *length));
    const uint16_t old = r.head.lowerPort;
    if (lower == old)
        return CFG_SUCCESS;
    // Removing the lower port always clears the PoE names; setting one where none was set keeps
    // them.
    bool clearNames = lower == kPortNone;
    uint8_t clamp = 0;
    if (lower != kPortNone) {
        uint16_t block = 0;
        const CfgError read = PortGetTypeChecked(lower, &block);
        if (read != CFG_SUCCESS)
            return read;
        // TCP MSS clamping (49) is switched on for a PoE lower port of either kind and off for
        // every other kind.
        clamp = block == kBlockPoeCli || block == kBlockPoeAc ? 1 : 0;
        // Names are cleared only when moving between lower ports of different block types, for
        // example from DSL to PoE client, which also sets the clamp to 1.
        clearNames = old != kPortNone && PortGetType(old) != block;
    }
    // The clamp is rewritten on every change of lower port, so removing it sets p49 to 0.
    r.p49 = clamp;
    if (clearNames) {
        std::memset(r.p47, 0, sizeof r.p47);
        std::memset(r.p48, 0, sizeof r.p48);
    }
    return CFG_SUCCESS;
}

// Checks a value with validation true without changing the record; the pointer checks happen only
// on this path.
CfgError CConfBlockPPP::CheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    if (!data || !length)
        return CFG_INVALID_POINTER;
    // These ids are accepted without any check.
    if (paramId == 44 || paramId == 46 || paramId == 62)
        return CFG_SUCCESS;
    return CheckPpp(Rec0(), paramId, data, *length, true);
}

// ---- Setter from command text ----

namespace {

// Returns 0 when the lower port cannot be read or is kPortNone; callers compare the result with
// block constants, so 0 matches none of them.
uint16_t LowerBlock(uint16_t port)
{
    uint16_t lower = kPortNone;
    uint32_t length = sizeof lower;
    if (PortGetParam(port, 4, &lower, &length) != CFG_SUCCESS || lower == kPortNone)
        return 0;
    return PortGetType(lower);
}

// A failed read leaves the value at 0.
uint8_t ReadByte(uint16_t port, uint16_t paramId)
{
    uint8_t value = 0;
    uint32_t length = sizeof value;
    PortGetParam(port, paramId, &value, &length);
    return value;
}

// The parsed code is stored in one byte.
int SetByKeyword(uint16_t port, uint16_t paramId, const char* text, const cKeywordRow* rows, uint32_t count)
{
    int32_t key = 0;
    if (KwParse(text, &key, rows, count) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    return SetValue(port, paramId, static_cast<uint32_t>(key), 1);
}

// ParseU16NoMax errors are returned as they are; the value is stored in two bytes.
int SetNoMax(uint16_t port, uint16_t paramId, const char* text)
{
    uint16_t value = 0;
    const int r = ParseU16NoMax(text, &value);
    return r != CFG_SUCCESS ? r : SetValue(port, paramId, value, 2);
}

// A number above max is out of range, for example 300 with max 255; the value is stored in width
// bytes.
int SetDecimal(uint16_t port, uint16_t paramId, const char* text, uint32_t max, uint32_t width)
{
    uint32_t value = 0;
    if (!ValParseU32(text, &value))
        return CFG_INVALID_VALUE;
    if (value > max)
        return CFG_OUT_OF_RANGE;
    return SetValue(port, paramId, value, width);
}

// A text stored as {length; bytes} in 33 zeroed bytes.
int SetCounted(uint16_t port, uint16_t paramId, const char* text)
{
    // strnlen is bounded one past the limit, so a 33-character text is rejected without scanning
    // further.
    const size_t length = strnlen(text, kPoeNameMax + 1);
    if (length > kPoeNameMax)
        return CFG_INVALID_LENGTH;
    uint8_t field[kPoeNameMax + 1] = {};
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, text, length);
    uint32_t size = sizeof field;
    return PortSetParam(port, paramId, field, &size);
}

// A text copied zero-filled into a field of size bytes.
int SetPlainText(uint16_t port, uint16_t paramId, const char* text, uint32_t max)
{
    // The size passed on is max + 1, so the field always ends with the zero from initialisation;
    // the buffer is sized for the larger of the two limits used.
    const size_t length = strnlen(text, max + 1);
    if (length > max)
        return CFG_INVALID_LENGTH;
    char field[kUserNameMax + 1] = {};
    std::memcpy(field, text, length);
    uint32_t size = max + 1;
    return PortSetParam(port, paramId, field, &size);
}

// NONE, in any case, clears the lower port; other names must parse as a resource with a positive
// number.
int SetLower(uint16_t port, const char* text)
{
    if (TxtEqualNoCase(text, "NONE"))
        return SetValue(port, 4, kPortNone, 2);
    uint16_t type = 0;
    int32_t number = 0;
    // An unparseable name is reported as an invalid parameter id, not as an invalid value.
    if (ResParseName(text, &type, &number, false) != CFG_SUCCESS)
        return CFG_INVALID_PARAM_ID;
    if (number <= 0)
        return CFG_INVALID_RESOURCE_INDEX;
    switch (type) {
    case kResDslType: return CliSetResParamDslRefChecked(port, 4, text);
    case kResPoeAcType: return CliSetResParamPoeAcRef(port, 4, text);
    case kResPoeCliType: return CliSetResParamPoeCliRef(port, 4, text);
    case kResCtiSLink: return CliSetResParamSlinkRef2(port, 4, text);
    default: return CFG_INVALID_RESOURCE_TYPE;
    }
}

// Accepts NONE or a name of an Ip resource and stores only its number in parameter 59.
int SetDependency(uint16_t port, const char* text)
{
    if (TxtEqualNoCase(text, "NONE"))
        return SetValue(port, 59, kPortNone, 2);
    uint16_t type = 0;
    int32_t number = 0;
    if (ResParseName(text, &type, &number, false) != CFG_SUCCESS)
        return CFG_INVALID_PARAM_ID;
    if (number <= 0)
        return CFG_INVALID_RESOURCE_INDEX;
    // Only Ip resources are accepted here, matching the dependency range CheckPpp checks for 59.
    if (type != kResIp)
        return CFG_INVALID_RESOURCE_TYPE;
    return SetValue(port, 59, static_cast<uint32_t>(number), 2);
}

}  // namespace

// The block type of the current lower port decides which parameters may be set: most call
// parameters need an slink lower port, VPI, VCI and QoS need DSL, and the PoE names need PoE;
// otherwise the id is reported as invalid.
int PppSetParamText(uint16_t port, uint16_t paramId, const char* text)
{
    if (!text)
        return CFG_INVALID_VALUE;
    // Read once before the switch, so a call that changes parameter 4 does not affect the other
    // checks within the same call.
    const uint16_t lower = LowerBlock(port);
    const bool slink = lower == kBlockCtiSlink;
    const bool dsl = lower == kBlockDsl;
    switch (paramId) {
    case 4: return SetLower(port, text);
    case 6: return CliSetResParamLog(port, paramId, text);
    case 7: case 23: case 50: return CliSetResParamU16(port, paramId, text);
    // The inbound timeouts are settable only on an slink lower port while parameter 54 is 0; the
    // display also hides DT-IN and UDT-IN when 54 is nonzero.
    case 18: case 55:
        if (!slink || ReadByte(port, 54) != 0)
            return CFG_INVALID_PARAM_ID;
        return SetNoMax(port, paramId, text);
    case 19: case 56: return slink ? SetNoMax(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 20: return SetPlainText(port, paramId, text, kUserNameMax);
    case 21: return PortSetSecretText(port, paramId, kPasswordMax, text);
    case 22: return SetPlainText(port, paramId, text, kServNameMax);
    case 24: case 25: {
        uint8_t bits = 0;
        if (KwParseAuthProtocols(text, &bits) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        return SetValue(port, paramId, bits, 1);
    }
    case 28: return SetByKeyword(port, paramId, text, kDnsModeRows, std::size(kDnsModeRows));
    case 29: case 34: return slink ? CliSetResParamNoYes(port, paramId, text) : CFG_INVALID_PARAM_ID;
    // The marker character passed here is the one the display uses for the same field: '*' in the
    // Dial-in section and '#' in Dial-out.
    case 30: return slink ? StoreNumberFull(port, paramId, text, '*') : CFG_INVALID_PARAM_ID;
    case 40: return slink ? StoreNumberFull(port, paramId, text, '#') : CFG_INVALID_PARAM_ID;
    case 31: return slink ? StoreNumber(port, paramId, text, '*') : CFG_INVALID_PARAM_ID;
    case 41: return slink ? StoreNumber(port, paramId, text, '#') : CFG_INVALID_PARAM_ID;
    case 32: case 33: return slink ? StoreSubaddress(port, paramId, text, '*') : CFG_INVALID_PARAM_ID;
    case 42: case 43: return slink ? StoreSubaddress(port, paramId, text, '#') : CFG_INVALID_PARAM_ID;
    case 35: {
        if (!slink)
            return CFG_INVALID_PARAM_ID;
        int32_t law = 0;
        if (KwParseLinIncUs(text, &law) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        return SetValue(port, paramId, static_cast<uint32_t>(law), 1);
    }
    case 36: case 37: return slink ? SetNoMax(port, paramId, text) : CFG_INVALID_PARAM_ID;
    // Unlike 36 and 37, parameter 38 can be set whatever the lower port.
    case 38: return SetNoMax(port, paramId, text);
    case 39: return slink ? SetDecimal(port, paramId, text, 255, 1) : CFG_INVALID_PARAM_ID;
    case 45: {
        const cCodeTableRow* row = TxtCodeRowByName(text, kLcpEchoRows, std::size(kLcpEchoRows));
        return row ? SetValue(port, paramId, row->code, 1) : CFG_INVALID_VALUE;
    }
    // The service name applies to both PoE kinds, the AC name (48) only to the PoE client,
    // matching what the display shows for each.
    case 47:
        return lower == kBlockPoeCli || lower == kBlockPoeAc ? SetCounted(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 48: return lower == kBlockPoeCli ? SetCounted(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 49: case 54: return CliSetResParamNoYes(port, paramId, text);
    case 51: return dsl ? SetDecimal(port, paramId, text, 255, 1) : CFG_INVALID_PARAM_ID;
    case 52: return dsl ? SetDecimal(port, paramId, text, 65535, 2) : CFG_INVALID_PARAM_ID;
    // Encapsulation can be set for any lower port except the PoE client, whose display section
    // does not show it.
    case 53:
        if (lower == kBlockPoeCli)
            return CFG_INVALID_PARAM_ID;
        return SetByKeyword(port, paramId, text, kEncapRows, std::size(kEncapRows));
    case 57: {
        if (!slink)
            return CFG_INVALID_PARAM_ID;
        cDayTimeRange range{};
        const int r = IpParseDayTimeRange(text, &range);
        if (r != CFG_SUCCESS)
            return r;
        uint32_t length = sizeof range;
        return PortSetParam(port, paramId, &range, &length);
    }
    case 58: case 60: return slink ? SetDecimal(port, paramId, text, 65535, 2) : CFG_INVALID_PARAM_ID;
    case 59: return slink ? SetDependency(port, text) : CFG_INVALID_PARAM_ID;
    case 61: {
        if (!dsl)
            return CFG_INVALID_PARAM_ID;
        uint8_t priority = 0;
        if (KwParsePriority(text, &priority) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        return SetValue(port, paramId, priority, 1);
    }
    default: return CFG_INVALID_PARAM_ID;
    }
}

// ---- Display ----

namespace {

// Writes the Dial-in and Dial-out sections; work is the caller's scratch buffer used for the
// day-time range text.
void AppendCallSections(cTextStream& s, const CPortRecordPPP& r, char* work)
{
    // Two buffers let the two fields of one line be formatted before either is overwritten; each
    // text is appended before its buffer is reused on the next line.
    char a[64] = {};
    char b[64] = {};
    AppendHeading(s, "Dial-in");
    s.AppendSpaces(kIndent).AppendText("DIAL-IN:").AppendTextWidth(KwNoYesName(r.p29), -6).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("CGI:").AppendTextWidth(NumberFullText(r.p30, a, '*'), -25);
    s.AppendText("SGI:").AppendTextWidth(FieldText(r.p32, sizeof r.p32, b, "*"), -25).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("CDI:").AppendTextWidth(NumberText(r.p31, a, '*'), -25);
    s.AppendText("SDI:").AppendTextWidth(FieldText(r.p33, sizeof r.p33, b, "*"), -25).AppendNewline();

    AppendHeading(s, "Dial-out");
    cDayTimeRange range{};
    std::memcpy(&range, r.p57, sizeof range);
    s.AppendSpaces(kIndent).AppendText("TI:").AppendTextWidth(IpFormatDayTimeRange(range, work, false), -26);
    s.AppendText("BOOT-DLY:").AppendUIntWidth(r.p58, -5).AppendNewline();
    // "Ip-" and the number padded to 18 take the 21 columns of "NONE".
    s.AppendSpaces(kIndent).AppendText("DEP-RES:");
    // Both branches take the same number of columns, so DEP-RES-DOWN-DLY starts in the same place.
    if (r.p59 == kPortNone)
        s.AppendTextWidth("NONE", -21);
    else
        s.AppendText("Ip-").AppendUIntWidth(r.p59, -18);
    s.AppendText("DEP-RES-DOWN-DLY:").AppendUInt(r.p60).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("DIAL-OUT:").AppendTextWidth(KwNoYesName(r.p34), -8);
    s.AppendText("RTY:").AppendTextWidth(KwLinIncUsShortName(r.p35), -8);
    s.AppendText("NRTY:").AppendTextWidth(NoMaxText(r.p36, a), -7);
    s.AppendText("NRTY2:").AppendTextWidth(NoMaxText(r.p37, b), -7);
    s.AppendText("TB:").AppendUIntWidth(r.p39, -5).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("CGO:").AppendTextWidth(NumberFullText(r.p40, a, '#'), -25);
    s.AppendText("SGO:").AppendTextWidth(FieldText(r.p42, sizeof r.p42, b, "#"), -25).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("CDO:").AppendTextWidth(NumberText(r.p41, a, '#'), -25);
    s.AppendText("SDO:").AppendTextWidth(FieldText(r.p43, sizeof r.p43, b, "#"), -25).AppendNewline();
}

// buffer must hold at least size bytes: up to size - 1 text bytes plus the terminator.
const char* CountedText(const uint8_t* field, uint32_t size, char* buffer)
{
    // A count that does not fit is clamped: with field[0] = 40 and size 33, 32 bytes are copied.
    const uint32_t length = field[0] < size ? field[0] : size - 1;
    std::memcpy(buffer, field + 1, length);
    buffer[length] = '\0';
    return buffer;
}

}  // namespace

// Works on a copy of the record; lines common to all ports come first, then a part chosen by the
// lower port's block type, then the MSS, DNS and authentication lines.
void PppShowSection(uint16_t port, cTextStream& s, char* scratch)
{
    CPortRecordPPP r{};
    // When the record cannot be read nothing is appended.
    if (PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return;
    char a[72] = {};
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    AppendHeading(s, "Ppp");
    s.AppendSpaces(kIndent).AppendText("PPPLOG:").AppendTextWidth(log, -10);
    s.AppendText("NRTY3:").AppendTextWidth(NoMaxText(r.p38, a), -10);
    s.AppendText("RADIUS:").AppendTextWidth(KwNoYesName(r.p54), -19);
    s.AppendText("LCP-ECHO:").AppendText(TxtCodeShortName(r.p45, kLcpEchoRows, std::size(kLcpEchoRows)));
    s.AppendNewline();

    const char* encap = KwLongName(r.p53, kEncapRows, std::size(kEncapRows));
    // With no lower port, or one of another type, the default case adds nothing between the common
    // sections.
    const uint16_t lower = r.head.lowerPort == kPortNone ? 0 : PortGetType(r.head.lowerPort);
    switch (lower) {
    case kBlockDsl:
        s.AppendSpaces(kIndent).AppendText("PPP-ENC:").AppendTextWidth(encap, -18).AppendNewline();
        s.AppendSpaces(kIndent).AppendText("VPI:").AppendUIntWidth(r.p51, -13);
        s.AppendText("VCI:").AppendUIntWidth(r.p52, -12);
        s.AppendText("QOS:").AppendText(KwPriorityName(r.p61)).AppendNewline();
        break;
    case kBlockCtiSlink: {
        s.AppendSpaces(kIndent).AppendText("PPP-ENC:").AppendTextWidth(encap, -18).AppendNewline();
        s.AppendSpaces(kIndent);
        // When parameter 54 is nonzero the two inbound timeouts are left out and one space is
        // added between DT-OUT and UDT-OUT.
        if (r.p54 == 0)
            s.AppendText("DT-IN:").AppendTextWidth(NoMaxText(r.p18, a), -11);
        s.AppendText("DT-OUT:").AppendTextWidth(NoMaxText(r.p19, a), -9);
        if (r.p54 != 0)
            s.AppendChar(' ');
        else
            s.AppendText("UDT-IN:").AppendTextWidth(NoMaxText(r.p55, a), -19);
        s.AppendText("UDT-OUT:").AppendText(NoMaxText(r.p56, a)).AppendNewline();
        AppendCallSections(s, r, scratch);
        break;
    }
    case kBlockPoeCli:
        s.AppendSpaces(kIndent).AppendText("SERVICENAME:").AppendText(CountedText(r.p47, sizeof r.p47, a));
        s.AppendNewline();
        s.AppendSpaces(kIndent).AppendText("ACNAME:").AppendText(CountedText(r.p48, sizeof r.p48, a));
        s.AppendNewline();
        break;
    case kBlockPoeAc:
        s.AppendSpaces(kIndent).AppendText("PPP-ENC:").AppendTextWidth(encap, -18).AppendNewline();
        s.AppendSpaces(kIndent).AppendText("SERVICENAME:").AppendText(CountedText(r.p47, sizeof r.p47, a));
        s.AppendNewline();
        break;
    default: break;
    }

    AppendHeading(s, "Tcp-MSS/Lcp/IpCp");
    s.AppendSpaces(kIndent).AppendText("TCP-MSS-CLAMP:").AppendTextWidth(KwNoYesName(r.p49), -19);
    // The 26 spaces equal the 14 characters of TCP-MSS-VALUE: plus its 12-column field, so DNS
    // lines up either way.
    if (r.p49 == 1)
        s.AppendText("TCP-MSS-VALUE:").AppendUIntWidth(r.p50, -12);
    else
        s.AppendSpaces(26);
    s.AppendText("DNS:").AppendText(KwLongName(r.p28, kDnsModeRows, std::size(kDnsModeRows))).AppendNewline();

    AppendHeading(s, "Authentication");
    char name[kUserNameMax + 1] = {};
    // At most 60 bytes go into a zeroed 61-byte buffer, so the text is terminated even when the
    // stored field is full.
    std::memcpy(name, r.p20, strnlen(reinterpret_cast<const char*>(r.p20), kUserNameMax));
    s.AppendSpaces(kIndent).AppendText("USERNAME:").AppendText(name).AppendNewline();
    uint32_t length = 0;
    // Only whether the first byte, the password length, is nonzero is shown; the password bytes
    // are never appended, and the length written by KwAuthProtocolsText is not used.
    s.AppendSpaces(kIndent).AppendText("PASSWORD:").AppendTextWidth(r.p21[0] != 0 ? "********" : "", -34);
    s.AppendText("LOCAL:").AppendText(KwAuthProtocolsText(r.p24, a, &length)).AppendNewline();
    char serv[kServNameMax + 1] = {};
    std::memcpy(serv, r.p22, strnlen(reinterpret_cast<const char*>(r.p22), kServNameMax));
    s.AppendSpaces(kIndent).AppendText("SERVNAME:").AppendTextWidth(serv, -34);
    s.AppendText("REMOTE:").AppendText(KwAuthProtocolsText(r.p25, a, &length)).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("REPEAT:").AppendUInt(r.p23).AppendNewline();
}
