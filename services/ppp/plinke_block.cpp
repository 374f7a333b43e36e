// The link-over-IP (PLINKE) port block: defaults, value checks with their
// side effects and list references, the setter from command text, the IP
// Tunnel display section and the keyword operations other tables reuse.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/store_containers.h"
#include "ip/routing/ip_routing_service.h"
#include "services/common/port_checks.h"
#include "services/ppp/ppp_shared.h"
#include "services/srv_service.h"

using namespace ppp;

namespace {

// The mode decides which parameters PlinkeSetParamText accepts and which lines the display shows.
// Every mode except STD counts as extended.
enum : uint8_t { kModeStd = 0, kModeExt = 1, kModeServer = 2, kModeClient = 3 };
constexpr uint8_t kPathDouble = 1;
// OUT and OUT2 store 0xFFFF for AUTO.
constexpr uint16_t kOutAuto = 0xFFFF;
// LOCIP and LOCIP2 accept this value besides 0 and unicast addresses.
constexpr uint32_t kOutIp = 0xFFFFFFFF;
// V-TOS and C-TOS default to this TOS value, and D-TOS defaults to 0.
constexpr uint8_t kTosDelay = 16;
constexpr uint8_t kMaxCryptKey = 63;
// A REMIP text longer than 30 characters is shown as its first 28 characters plus "..", which
// makes 30 in total.
constexpr uint32_t kRemipShown = 30;
constexpr uint32_t kRemipCut = 28;

// Item types of the lists an IP filter may name: IP and IR.
constexpr uint8_t kFilterListTypes[] = {8, 9};

constexpr cKeywordRow kModeRows[] = {{kModeStd, "STD", "STD", "STD"},
                                     {kModeExt, "EXT", "EXT", "EXT"},
                                     {kModeServer, "SERVER", "SERVER", "EXT-SERVER"},
                                     {kModeClient, "CLIENT", "CLIENT", "EXT-CLIENT"}};
constexpr cKeywordRow kPathRows[] = {{0, "SINGLE", "SINGLE", "SINGLE"}, {1, "DOUBLE", "DOUBLE", "DOUBLE"}};
constexpr cKeywordRow kCryptRows[] = {{0, "NO", "NO", "NO"}, {1, "YES", "YES", "YES"}};
constexpr cCodeTableRow kVoiceRedRows[] = {{0, "NONE", "NONE"}, {1, "FM", "FM"}, {2, "VOICE", "VOICE"}, {3, "ALL", "ALL"}};

// Both ends of the range are inclusive, and the caller picks the error code.
CfgError Range(uint32_t value, uint32_t low, uint32_t high, CfgError code)
{
    return value < low || value > high ? code : CFG_SUCCESS;
}

CfgError UnicastOrZero(uint32_t value, bool zeroAllowed)
{
    if (value == 0)
        return zeroAllowed ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// Data shorter than cIpQos leaves the rest of it zeroed.
CfgError CheckQos(const void* data, uint32_t length)
{
    cIpQos qos{};
    std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
    return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

cIpRangeOrList RangeOf(const void* data, uint32_t length)
{
    cIpRangeOrList value{};
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

CfgError CheckFilter(const cIpRangeOrList& v)
{
    if (cIpNetUnset(&v, sizeof v))
        return CFG_SUCCESS;
    if (v.list != 0) {
        if (v.first != 0 || v.last != 0)
            return CFG_CONFLICTING_VALUE;
        return v.list > 250 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    }
    return v.first == v.last && ValIsUnicastIPv4(v.first) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// "Any" and list selectors are refused. A host name passes the set check only in CLIENT mode,
// while the validation pass skips that mode test.
CfgError CheckRemote(const void* data, uint32_t length, uint8_t mode, bool validation)
{
    cHostSel v{};
    std::memcpy(&v, data, length < sizeof v ? length : sizeof v);
    if (v.IsAny() || v.kind == cHostSel::kList)
        return CFG_OUT_OF_RANGE;
    const int r = v.Validate();
    if (r != CFG_SUCCESS)
        return static_cast<CfgError>(r);
    if (!validation && v.IsHostName() && mode != kModeClient)
        return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// The checks that the set and the validation share.
CfgError CheckPlinke(const CPortRecordPLINKE& rec, uint16_t id, const void* data, uint32_t length, bool validation)
{
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 1: return Range(v, 0, kPortSlotCount - 1, CFG_OUT_OF_RANGE);
    case 2: return v >= 512 && v <= 753 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 3: return Range(v, 0, 999, CFG_OUT_OF_RANGE);
    case 4: return v == kPortNone || v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5: case 9: case 19: case 23: case 37: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case 6: return v <= 31 || (v >= 128 && v <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 7: return Range(v, 0, 3, CFG_INVALID_VALUE);
    case 8: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case 10: case 11: case 12: return Range(v, 64, 2100, CFG_OUT_OF_RANGE);
    case 13: return Range(v, 1, 255, CFG_OUT_OF_RANGE);
    case 14: case 15: return Range(v, 1, 50, CFG_OUT_OF_RANGE);
    case 16: return Range(v, 1, 1000, CFG_OUT_OF_RANGE);
    case 17: return Range(v, 0, 500, CFG_OUT_OF_RANGE);
    case 18: return Range(v, 0, 10000, CFG_OUT_OF_RANGE);
    case 20: case 21: return v == 0 || v == kOutIp || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 22: case 25: return Range(v, 1, 65535, CFG_OUT_OF_RANGE);
    case 26: case 27: return v == kOutAuto || (v >= 1 && v <= 999) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 28: case 29: case 35: case 36: return UnicastOrZero(v, true);
    case 30: return Range(v, 30, 65535, CFG_OUT_OF_RANGE);
    case 31: return Range(v, 5, 255, CFG_OUT_OF_RANGE);
    case 32: case 33: case 34: return CheckQos(data, length);
    case 38:
        if (v > kMaxCryptKey)
            return CFG_INVALID_VALUE;
        // On a set, a non-zero CRKEY needs CR already stored as YES, so CR must be set before
        // CRKEY.
        return !validation && v != 0 && rec.p37 == 0 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 39: case 40: return CheckFilter(RangeOf(data, length));
    case 41: return Range(v, 0, 3, CFG_INVALID_VALUE);
    case 42: case 43: return CheckRemote(data, length, rec.p7, validation);
    default: return CFG_SUCCESS;
    }
}

// Only a host-name selector is replaced with none, and addresses are kept.
void ResetHostName(uint8_t* field)
{
    cHostSel v{};
    std::memcpy(&v, field, sizeof v);
    if (!v.IsHostName())
        return;
    v.Clear();
    v.InitNone();
    std::memcpy(field, &v, sizeof v);
}

void ResetRemote(uint8_t* field)
{
    cHostSel v{};
    v.InitNone();
    std::memcpy(field, &v, sizeof v);
}

}  // namespace

// This is true only for no list, first 0 and last all ones. Null or short input gives false.
bool cIpNetUnset(const void* value, uint32_t length)
{
    if (!value || length < sizeof(cIpRangeOrList))
        return false;
    const cIpRangeOrList v = RangeOf(value, length);
    return v.list == 0 && v.first == 0 && v.last == 0xFFFFFFFF;
}

bool PlinkeIsValidCrypt(uint32_t value) { return value <= 1; }

const char* PlinkeCryptName(uint32_t value)
{
    // Values 0 and 1 index kCryptRows directly, and any other value gives "Unknown".
    return value <= 1 ? kCryptRows[value].shortKeyword : "Unknown";
}

int PlinkeParseCrypt(const char* text, uint8_t* value)
{
    int32_t key = 0;
    if (!text || !value || KwParse(text, &key, kCryptRows, std::size(kCryptRows)) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    *value = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

bool PlinkeIsValidVoiceRed(uint32_t value) { return value <= 3; }

int PlinkeParseVoiceRed(const char* text, uint8_t* value)
{
    // A null text leaves row null and is refused the same way as an unknown name.
    const cCodeTableRow* row = text ? TxtCodeRowByName(text, kVoiceRedRows, std::size(kVoiceRedRows)) : nullptr;
    if (!row || !value)
        return CFG_INVALID_VALUE;
    *value = row->code;
    return CFG_SUCCESS;
}

const char* PlinkeVoiceRedName(uint32_t value)
{
    // Unlike PlinkeCryptName, an unknown code is spelled "UNKNOWN" here.
    return value <= 3 ? kVoiceRedRows[value].shortName : "UNKNOWN";
}

// ---- The block ----

CfgError CConfBlockPLINKE::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordPLINKE& r = Rec0();
    // The port index is kept across the memset.
    const uint16_t index = r.head.portIndex;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    r.head.resType = 512;
    r.head.lowerPort = kPortNone;
    r.head.active = 1;
    r.p10 = 2100;
    r.p11 = 64;
    r.p12 = 265;
    r.p13 = 2;
    r.p14 = 2;
    r.p15 = 2;
    r.p16 = 10;
    r.p17 = 100;
    r.p18 = 1000;
    r.p19 = 1;
    r.p22 = 2100;
    r.p25 = 2100;
    r.p26 = kOutAuto;
    r.p27 = kOutAuto;
    r.p30 = 180;
    r.p31 = 15;
    cIpQos qos{};
    // V-TOS and C-TOS get TOS 16, and then D-TOS is reset to 0.
    qos.SetPrecTos(0, kTosDelay);
    std::memcpy(&r.p32, &qos, sizeof qos);
    std::memcpy(&r.p34, &qos, sizeof qos);
    qos.SetPrecTos(0, 0);
    std::memcpy(&r.p33, &qos, sizeof qos);
    cIpRangeOrList any{};
    // Both filters start as "all" and both remotes start as none.
    any.InitAll();
    std::memcpy(r.p39, &any, sizeof any);
    std::memcpy(r.p40, &any, sizeof any);
    ResetRemote(r.p42);
    ResetRemote(r.p43);
    return CFG_SUCCESS;
}

CfgError CConfBlockPLINKE::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    CPortRecordPLINKE& r = Rec0();
    // Side effects below run only after the shared check passes, and they act on the stored record
    // before the new value lands.
    const CfgError checked = CheckPlinke(r, paramId, data, *length, false);
    if (checked != CFG_SUCCESS)
        return checked;
    const uint32_t v = ValueOf(data, *length);
    switch (paramId) {
    case 5:
        if (v == 0) {
            ResetRemote(r.p42);
            ResetRemote(r.p43);
        }
        break;
    case 7:
        // r.p7 still holds the stored mode, so host names are dropped only when leaving CLIENT,
        // the one mode that accepts them.
        if (r.p7 == kModeClient && v != kModeClient) {
            ResetHostName(r.p42);
            ResetHostName(r.p43);
        }
        break;
    case 37:
        // Turning CR off clears CRKEY, which keeps the CRKEY rule in CheckPlinke true.
        if (v == 0)
            r.p38 = 0;
        break;
    case 39:
    case 40: {
        const cIpRangeOrList next = RangeOf(data, *length);
        const cIpRangeOrList stored = RangeOf(paramId == 39 ? r.p39 : r.p40, sizeof r.p39);
        // The filter's list reference moves from the stored list id to the new one. The result of
        // that change is the result of the check.
        return SrvChangeListRef(stored.list, next.list, false, kFilterListTypes, std::size(kFilterListTypes));
    }
    default: break;
    }
    return CFG_SUCCESS;
}

// This is the validation pass: instance 0 only, pointers required, and the relaxed rules of
// CheckPlinke.
CfgError CConfBlockPLINKE::CheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    if (!data || !length)
        return CFG_INVALID_POINTER;
    return CheckPlinke(Rec0(), paramId, data, *length, true);
}

// ---- Setter from command text ----

namespace {

int SetByKeyword(uint16_t port, uint16_t paramId, const char* text, const cKeywordRow* rows, uint32_t count)
{
    int32_t key = 0;
    if (KwParse(text, &key, rows, count) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    // The keyword's code is stored as a one-byte value.
    return SetValue(port, paramId, static_cast<uint32_t>(key), 1);
}

int SetOut(uint16_t port, uint16_t paramId, const char* text)
{
    uint32_t value = kOutAuto;
    if (!TxtEqualNoCase(text, "AUTO")) {
        // An "Ip-" prefix is skipped, so "Ip-3" and "3" both store 3.
        const char* digits = CliTokenHasKeyword(text, "Ip-") ? text + 3 : text;
        // A typed 65535 stores the same value as AUTO.
        if (!ValParseU32(digits, &value) || value > UINT16_MAX)
            return CFG_INVALID_VALUE;
    }
    return SetValue(port, paramId, value, 2);
}

int SetAddressOrNone(uint16_t port, uint16_t paramId, const char* text)
{
    uint32_t value = 0;
    // "#" stores 0, which the display shows as "#" again.
    if (std::strcmp(text, "#") != 0 && !ValParseIPv4(text, &value))
        return CFG_INVALID_VALUE;
    return SetValue(port, paramId, value, 4);
}

int SetFilter(uint16_t port, uint16_t paramId, const char* text)
{
    cIpRangeOrList value{};
    const int r = value.Parse(text);
    if (r != CFG_SUCCESS)
        return r;
    // "Any" is stored as the all pattern. A list or a single address (first equals last) is kept,
    // and a range is refused.
    if (value.IsAny())
        value.InitAll();
    else if (value.list == 0 && value.first != value.last)
        return CFG_INVALID_VALUE;
    uint32_t length = sizeof value;
    return PortSetParam(port, paramId, &value, &length);
}

int SetRemote(uint16_t port, uint16_t paramId, const char* text)
{
    cHostSel value{};
    const int r = value.Parse(text);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof value;
    return PortSetParam(port, paramId, &value, &length);
}

}  // namespace

int PlinkeSetParamText(uint16_t port, uint16_t paramId, const char* text)
{
    if (!text)
        return CFG_INVALID_VALUE;
    // The stored record is read first because the current mode and path decide which ids are
    // accepted. An id that is not accepted in the current mode gives CFG_INVALID_PARAM_ID, so MODE
    // and PATH must be set before the parameters that depend on them.
    CPortRecordPLINKE r{};
    const CfgError read = PortGetRecord(port, &r, sizeof r);
    if (read != CFG_SUCCESS)
        return read;
    const bool extended = r.p7 != kModeStd;
    const bool server = r.p7 == kModeServer;
    // A second path exists only in an extended mode with PATH DOUBLE, and OUT2, LOCIP2, GW2,
    // IP-FILTER2 and REMIP2 depend on it.
    const bool twoPaths = extended && r.p8 == kPathDouble;
    switch (paramId) {
    case 7: return SetByKeyword(port, paramId, text, kModeRows, std::size(kModeRows));
    case 8: return extended ? SetByKeyword(port, paramId, text, kPathRows, std::size(kPathRows)) : CFG_INVALID_PARAM_ID;
    case 9: case 23: return CliSetResParamNoYes(port, paramId, text);
    case 16: case 22: case 25: return CliSetResParamU16(port, paramId, text);
    case 17: case 18: return extended ? CliSetResParamU16(port, paramId, text) : CFG_INVALID_PARAM_ID;
    // An empty text is refused before the address parser sees it. SERVER mode passes true as its
    // flag.
    case 20: return text[0] == '\0' ? CFG_INVALID_VALUE : IpSetRouterIdAddr(port, paramId, text, server);
    case 21:
        if (!twoPaths)
            return CFG_INVALID_PARAM_ID;
        return text[0] == '\0' ? CFG_INVALID_VALUE : IpSetRouterIdAddr(port, paramId, text, server);
    case 26: return SetOut(port, paramId, text);
    case 27: return twoPaths ? SetOut(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 28: return r.p7 == kModeClient ? IpSetRouterIdAddr(port, paramId, text, false) : CFG_INVALID_PARAM_ID;
    case 29: return server ? SetAddressOrNone(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 32: case 33: case 34: {
        cIpQos qos{};
        // The QoS starts from its default, so the parser fills in what the text gives over that
        // base.
        qos.SetDefault();
        const int parsed = ValParseQos(text, &qos);
        if (parsed != CFG_SUCCESS)
            return parsed;
        uint32_t length = sizeof qos;
        return PortSetParam(port, paramId, &qos, &length);
    }
    // GW is accepted only while OUT is not AUTO, and GW2 also needs the second path.
    case 35: return r.p26 != kOutAuto ? SetAddressOrNone(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 36: return r.p27 != kOutAuto && twoPaths ? SetAddressOrNone(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 37: return SetByKeyword(port, paramId, text, kCryptRows, std::size(kCryptRows));
    case 38: return CliSetResParamDftOrU8(port, paramId, text);
    case 39: return server ? SetFilter(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 40: return server && twoPaths ? SetFilter(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 41: {
        uint8_t value = 0;
        return PlinkeParseVoiceRed(text, &value) != CFG_SUCCESS ? CFG_INVALID_VALUE : SetValue(port, paramId, value, 1);
    }
    // REMIP is accepted only outside SERVER mode, while IP-FILTER is accepted only in it.
    case 42: return !server ? SetRemote(port, paramId, text) : CFG_INVALID_PARAM_ID;
    case 43: return !server && twoPaths ? SetRemote(port, paramId, text) : CFG_INVALID_PARAM_ID;
    default: return CFG_INVALID_PARAM_ID;
    }
}

// ---- Display ----

namespace {

const char* QosText(uint16_t field, char* buffer)
{
    cIpQos qos{};
    std::memcpy(&qos, &field, sizeof qos);
    FmtQos(&qos, buffer);
    return buffer;
}

// A formatting failure gives an empty column.
const char* LocalText(uint32_t value, bool server, char* buffer, uint32_t size)
{
    if (IpFormatRouterIdAddr(value, buffer, size, server) != CFG_SUCCESS)
        buffer[0] = '\0';
    return buffer;
}

// 0 returns the literal "#" and leaves the buffer untouched.
const char* AddressOrNone(uint32_t value, char* buffer)
{
    if (value == 0)
        return "#";
    FmtIPv4Padded(value, buffer);
    return buffer;
}

// Any value other than 0xFFFF is written as "Ip-N" into the caller's buffer.
const char* OutText(uint16_t value, char* buffer, uint32_t size)
{
    if (value == kOutAuto)
        return "AUTO";
    cTextStream s;
    s.Bind(buffer, size);
    s.AppendText("Ip-").AppendUInt(value);
    s.Finish();
    return buffer;
}

// IP-FILTER in SERVER mode, REMIP in the others.
void AppendFarEnd(cTextStream& s, bool server, const char* filterKey, const uint8_t* filter, const char* remoteKey,
                  const uint8_t* remote, char* work, uint32_t size)
{
    if (server) {
        const cIpRangeOrList v = RangeOf(filter, sizeof(cIpRangeOrList));
        s.AppendText(filterKey);
        if (cIpNetUnset(&v, sizeof v))
            s.AppendChar('*');
        else
            s.AppendText(v.Format(work, size));
        return;
    }
    cHostSel v{};
    std::memcpy(&v, remote, sizeof v);
    v.Format(work, size);
    s.AppendText(remoteKey);
    // For example, a 35-character remote is cut to 28 characters and shown with "..".
    if (std::strlen(work) > kRemipShown) {
        work[kRemipCut] = '\0';
        s.AppendText(work).AppendText("..");
    } else {
        s.AppendText(work);
    }
}

}  // namespace

// Nothing is written when the record cannot be read. Every line starts with kIndent spaces, and
// the lines after the first two depend on the mode and the path.
void PlinkeShowTunnelSection(uint16_t port, bool hideDataTimeout, cTextStream& s, char* scratch)
{
    CPortRecordPLINKE r{};
    if (PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return;
    constexpr uint32_t kWork = 96;
    char a[kWork] = {};
    char b[kWork] = {};
    const bool extended = r.p7 != kModeStd;
    const bool server = r.p7 == kModeServer;
    AppendHeading(s, "IP Tunnel");

    s.AppendSpaces(kIndent).AppendText("MODE:").AppendTextWidth(KwShortName(r.p7, kModeRows, std::size(kModeRows)), -9);
    s.AppendText("V-OPT:").AppendTextWidth(KwNoYesName(r.p23), -11);
    // Buffer a is reused for each TOS, and each text is appended before the next call overwrites
    // it.
    s.AppendText("D-TOS:").AppendTextWidth(QosText(r.p33, a), -9);
    s.AppendText("V-TOS:").AppendTextWidth(QosText(r.p32, a), -8);
    // Padded to 5 but never cut: a DS value has six digits.
    const char* control = QosText(r.p34, a);
    s.AppendText("C-TOS:").AppendTextWidth(control, -static_cast<int32_t>(std::max<size_t>(5, std::strlen(control))));
    s.AppendNewline();

    s.AppendSpaces(kIndent).AppendText("MPX:").AppendTextWidth(KwNoYesName(r.p9), -10);
    s.AppendText("RS-BUF:").AppendUIntWidth(r.p16, -10);
    if (extended) {
        // The 15 spaces match "D-TOUT:" (7 characters) plus its width of 8, so V-TOUT keeps its
        // column.
        if (hideDataTimeout)
            s.AppendSpaces(15);
        else
            s.AppendText("D-TOUT:").AppendUIntWidth(r.p18, -8);
        s.AppendText("V-TOUT:").AppendUIntWidth(r.p17, -7);
        s.AppendText("V-RED:").AppendText(PlinkeVoiceRedName(r.p41));
    }
    s.AppendNewline();

    s.AppendSpaces(kIndent);
    if (extended)
        s.AppendText("PATH:").AppendTextWidth(KwShortName(r.p8, kPathRows, std::size(kPathRows)), -9);
    else
        s.AppendSpaces(14);
    s.AppendText("LOCPORT:").AppendUIntWidth(r.p22, -9);
    s.AppendText("REMPORT:").AppendUIntWidth(r.p25, -7);
    s.AppendText("CR:").AppendTextWidth(PlinkeCryptName(r.p37), -11);
    FmtCryptKeyIndex(r.p38, a);
    s.AppendText("CRKEY:").AppendText(a).AppendNewline();

    // SERVER shows CLI-ID and CLIENT shows ID, while STD and EXT show neither line.
    if (server) {
        s.AppendSpaces(kIndent).AppendText("CLI-ID:").AppendText(AddressOrNone(r.p29, a)).AppendNewline();
    } else if (r.p7 == kModeClient) {
        s.AppendSpaces(kIndent).AppendText("ID:").AppendText(LocalText(r.p28, false, a, kWork)).AppendNewline();
    }

    s.AppendSpaces(kIndent).AppendText("OUT:").AppendTextWidth(OutText(r.p26, a, kWork), -27);
    if (r.p26 != kOutAuto)
        s.AppendText("GW:").AppendText(AddressOrNone(r.p35, b));
    s.AppendNewline();
    s.AppendSpaces(kIndent).AppendText("LOCIP:").AppendTextWidth(LocalText(r.p20, server, a, kWork), -25);
    // A caller's scratch is used with 512 bytes; without one, b and its 96 bytes are used.
    AppendFarEnd(s, server, "IP-FILTER:", r.p39, "REMIP:", r.p42, scratch ? scratch : b, scratch ? 512 : kWork);
    s.AppendNewline();

    // The second-path lines appear only in an extended mode with PATH DOUBLE.
    if (extended && r.p8 == kPathDouble) {
        s.AppendSpaces(kIndent).AppendText("OUT2:").AppendTextWidth(OutText(r.p27, a, kWork), -26);
        if (r.p27 != kOutAuto)
            s.AppendText("GW2:").AppendText(AddressOrNone(r.p36, b));
        s.AppendNewline();
        s.AppendSpaces(kIndent).AppendText("LOCIP2:").AppendTextWidth(LocalText(r.p21, server, a, kWork), -24);
        AppendFarEnd(s, server, "IP-FILTER2:", r.p40, "REMIP2:", r.p43, scratch ? scratch : b, scratch ? 512 : kWork);
        s.AppendNewline();
    }
}

void PlinkeShowSection(uint16_t port, cTextStream& s, char* scratch)
{
    // The full section always shows D-TOUT in extended modes.
    PlinkeShowTunnelSection(port, false, s, scratch);
}
