// The IP router's own settings (port block 180 of the resource Iprtr): its
// defaults and checks, and the router id with the NAT zone that follows it.
#include <cstring>

#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Checks, defaults and text parsing for the IP router's single settings record, plus lookups that
// tie the router id to a port's NAT zone. CheckRouterParam is the shared value check: CheckParam
// runs it on a copy of the record with coupling off, while ValidateParam runs it on the live
// record with coupling on, so a router id can pull in its port's zone. IpPortFindByAddress
// resolves an address to a port row and its zone, and the router-id helpers read the stored id,
// treating 0 as automatic. IprtrParseParam turns keyword or address text into the binary value of
// a parameter's stored width.
constexpr uint16_t kRouterResourceType = 641;
constexpr uint16_t kNoResourceType = 512;
constexpr CfgError kNatConflict = 182;

enum : uint16_t {
    kParamPortIndex = 1,
    kParamOwnerType = 2,
    kParamOwnerNumber = 3,
    kParamLower = 4,
    kParamActive = 5,
    kParamLog = 6,
    kParamFlag = 7,
    kParamPs = 8,
    kParamMaxRoute = 10,
    kParamCount11 = 11,
    kParamSize12 = 12,
    kParamCount13 = 13,
    kParamDftTtl = 14,
    kParamAcl = 15,
    kParamAclBypass = 16,
    kParamCos = 17,
    kParamCosDft = 18,
    kParamCosBalance = 19,
    kParamNormRate = 20,
    kParamLowRate = 21,
    kParamRouterId = 22,
    kParamNat = 23,
    kParamPppDnsPri = 24,
    kParamPppDnsSec = 25,
    kParamDefLocalAd = 26,
    kParamDefRipAd = 29,
    kParamQos = 30,
    kParamTracerSize = 31,
    kParamTracerRecircle = 32,
};

// A zone is 0 or one single bit among 1, 2, 4 and 8, so a combined value such as 3 is rejected.
bool IsZone(uint32_t v) { return v == 0 || v == 1 || v == 2 || v == 4 || v == 8; }
// Accepts only powers of two from 16 to 2048, since a power of two has one set bit and v & (v - 1)
// clears it: 512 passes, while 600 and 4096 fail.
bool IsPacketSize(uint32_t v) { return v >= 16 && v <= 2048 && (v & (v - 1)) == 0; }

struct cRange {
    uint16_t id;
    uint32_t low;
    uint32_t high;
    CfgError code;
};
// Parameters listed here are judged only by their inclusive range. The first entry with a matching
// id returns its error code, so none of them reaches the switch below.
constexpr cRange kRanges[] = {
    {kParamPortIndex, 0, 1999, CFG_OUT_OF_RANGE}, {kParamOwnerNumber, 0, 999, CFG_OUT_OF_RANGE},
    {kParamActive, 0, 1, CFG_INVALID_VALUE},      {kParamFlag, 0, 1, CFG_INVALID_VALUE},
    {kParamMaxRoute, 100, 10000, CFG_OUT_OF_RANGE}, {kParamCount11, 1, 50, CFG_OUT_OF_RANGE},
    {kParamSize12, 576, 2048, CFG_OUT_OF_RANGE},  {kParamCount13, 0, 10, CFG_OUT_OF_RANGE},
    {kParamDftTtl, 1, 255, CFG_OUT_OF_RANGE},     {kParamAcl, 0, 1, CFG_INVALID_VALUE},
    {kParamCos, 0, 1, CFG_INVALID_VALUE},         {kParamCosDft, 1, 3, CFG_INVALID_VALUE},
    {kParamCosBalance, 0, 1, CFG_INVALID_VALUE},  {kParamNormRate, 0, 100, CFG_INVALID_VALUE},
    {kParamLowRate, 0, 100, CFG_INVALID_VALUE},   {kParamTracerSize, 100, 10000, CFG_OUT_OF_RANGE},
    {kParamTracerRecircle, 0, 1, CFG_INVALID_VALUE},
};

// The value checks; with couple set, a router id takes the zone of the port
// that holds it and a NAT zone is compared with that port's.
CfgError CheckRouterParam(CPortRecordIPRTR& r, uint16_t id, const void* data, uint32_t* length, bool couple) {
    // Every check below uses this one decoded value, except the log mask and QoS cases, which read
    // the raw buffer themselves.
    const uint32_t v = CConfPortBlock::ValueOf(data, *length);
    for (const cRange& range : kRanges)
        if (range.id == id) return v >= range.low && v <= range.high ? CFG_SUCCESS : range.code;
    switch (id) {
    case kParamOwnerType:
        if (!ResIsValidType(v)) return CFG_OUT_OF_RANGE;
        return v == kNoResourceType || v == kRouterResourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // The router sits on no lower port, so only kPortNone is accepted.
    case kParamLower: return v == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamLog: return CConfPortBlock::CheckLogMask(id, data, *length);
    case kParamPs: return IsPacketSize(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamAclBypass: return v == 0xFFFFFFFF || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamPppDnsPri:
    case kParamPppDnsSec: return ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamRouterId: {
        if (!ValIsUnicastIPv4Strict(v)) return CFG_OUT_OF_RANGE;
        uint8_t zone = 0;
        // With coupling on, the record's nat is overwritten by the zone of the port that owns this
        // address. A zero id skips the lookup and leaves nat unchanged.
        if (couple && v != 0 && IpPortFindByAddress(v, &zone, nullptr)) r.nat = zone;
        return CFG_SUCCESS;
    }
    case kParamNat: {
        if (!IsZone(v)) return CFG_INVALID_VALUE;
        if (!couple) return CFG_SUCCESS;
        // A coupled NAT zone cannot be checked before a router id exists, so a zero id is reported
        // as a bad parameter.
        if (r.routerId == 0) return CFG_INVALID_PARAM_ID;
        uint8_t zone = 0;
        uint32_t row = 0;
        if (IpPortFindByAddress(r.routerId, &zone, &row) && zone != v) {
            // The caller's value buffer names the port, within its length.
            std::memcpy(const_cast<void*>(data), &row, *length < sizeof row ? *length : sizeof row);
            return kNatConflict;
        }
        return CFG_SUCCESS;
    }
    case kParamQos: {
        // The QoS block must be exactly the struct's size. It is copied into a local, so the
        // caller's buffer needs no particular alignment.
        if (*length != sizeof(cIpQos)) return CFG_INVALID_LENGTH;
        cIpQos qos;
        std::memcpy(&qos, data, sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    default: return CFG_SUCCESS;
    }
}

// Zeroes the id before and after a failed read, so callers never see a partial value. A result of
// 0 means the id is automatic.
CfgError ReadRouterId(uint32_t* id) {
    *id = 0;
    uint32_t length = sizeof *id;
    const CfgError r = PortGetIpRouterParam(kParamRouterId, id, &length);
    if (r != CFG_SUCCESS) *id = 0;
    return r;
}

// The words of the class-of-service settings.
struct cWord {
    const char* text;
    const char* alias;
    uint8_t value;
};
constexpr cWord kCosWords[] = {{"DISABLED", nullptr, 0}, {"ENABLED", nullptr, 1}};

template <size_t N>
int ParseWord(const char* text, const cWord (&words)[N], uint8_t* value) {
    for (const cWord& w : words) {
        // Matching ignores case and tries the alias only when one is set. The first matching word
        // wins.
        if (TxtEqualNoCase(text, w.text) || (w.alias && TxtEqualNoCase(text, w.alias))) {
            *value = w.value;
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_VALUE;
}

int ParseAddress(const char* text, uint32_t* value) { return ValParseIPv4(text, value) ? CFG_SUCCESS : CFG_INVALID_VALUE; }

}  // namespace

CfgError CConfBlockIPRTR::SetDefaults(uint32_t instance) {
    // Nothing is filled in if the reset fails. Every default below lies within its range in
    // kRanges; for example, maxroute 500 is inside 100 to 10000.
    const CfgError r = ResetRecord(instance, kRouterResourceType);
    if (r != CFG_SUCCESS) return r;
    CPortRecordIPRTR& rec = Rec0();
    rec.ps = 2048;
    rec.maxroute = 500;
    rec.count11 = 3;
    rec.size12 = 2048;
    rec.count13 = 2;
    rec.dfttl = 255;
    rec.aclBypass = 0xFFFFFFFF;
    rec.cosDft = 2;
    rec.normRate = 50;
    rec.lowRate = 50;
    rec.defStaticAd = 1;
    rec.defOspfAd = 110;
    rec.defRipAd = 120;
    rec.qos.SetDefault();
    rec.tracerSize = 1000;
    rec.tracerRecircle = 1;
    return CFG_SUCCESS;
}

CfgError CConfBlockIPRTR::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    CPortRecordIPRTR& rec = Rec0();
    // Keeps the old zone, because CheckRouterParam may change rec.nat as a side effect of a router
    // id. Only then is the block marked modified.
    const uint8_t nat = rec.nat;
    const CfgError r = CheckRouterParam(rec, paramId, data, length, true);
    if (rec.nat != nat) MarkModified();
    return r;
}

CfgError CConfBlockIPRTR::CheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    if (instance != 0) return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    // The length may be shorter than the descriptor's length but never longer.
    if (*length > desc->length) return CFG_INVALID_LENGTH;
    // Checks against a copy with coupling off, so this path never changes the stored record or
    // writes a conflicting row back into data.
    CPortRecordIPRTR copy = Rec0();
    return CheckRouterParam(copy, paramId, data, length, false);
}

bool IpPortFindByAddress(uint32_t address, uint8_t* zone, uint32_t* row) {
    if (address == 0) return false;
    // Rows are scanned in order, and the first row holding the address decides the result. The row
    // reported is the matching row, even when the zone comes from another row.
    for (uint32_t n = 1; n <= kIpPortLastRow; ++n) {
        if (!ResExists(kIpResourceType, static_cast<uint16_t>(n))) continue;
        const cIpPortRecord* port = IpPortRow(n);
        if (!port || port->ipadd != address) continue;
        const cIpPortRecord* source = port;
        // A virtual interface has no zone of its own, so its zone comes from the row named by pIp.
        // If that row is invalid or absent, the search fails at once and later rows are not
        // scanned.
        if (port->ifType == kIfVirtual) {
            if (!IpIsRowNumber(port->pIp) || !ResExists(kIpResourceType, port->pIp)) return false;
            source = IpPortRow(port->pIp);
            if (!source) return false;
        }
        if (zone) *zone = source->nat;
        if (row) *row = n;
        return true;
    }
    return false;
}

int IpRouterIdGet(uint32_t* address) {
    if (!address) return CFG_INVALID_POINTER;
    const CfgError r = ReadRouterId(address);
    // A stored 0 means automatic, so the first port address is returned in its place. A failed
    // read still returns 0.
    if (r == CFG_SUCCESS && *address == 0) *address = IpPortFirstAddress();
    return r;
}

int IpRouterIdText(char* buffer, uint32_t size) {
    if (!buffer) return CFG_INVALID_POINTER;
    if (size == 0) return CFG_INVALID_LENGTH;
    uint32_t id = 0;
    const CfgError r = ReadRouterId(&id);
    if (r != CFG_SUCCESS) return r;
    char address[16] = {};
    FmtIPv4Padded(id != 0 ? id : IpPortFirstAddress(), address);
    cTextStream out;
    out.Bind(buffer, size);
    if (id == 0)
        out.AppendText("AUTO (").AppendText(address).AppendChar(')');
    else
        out.AppendText(address);
    out.Finish();
    return CFG_SUCCESS;
}

int IpRouterIdSet(const char* text, uint8_t* result) {
    if (!text) return CFG_INVALID_POINTER;
    if (text[0] == 0) return CFG_INVALID_VALUE;
    uint32_t value = 0;
    // "AUTO" leaves the value at 0, which stores the automatic setting.
    if (!TxtEqualNoCase(text, "AUTO") && !ValParseIPv4(text, &value)) return CFG_INVALID_VALUE;
    uint32_t length = sizeof value;
    const CfgError r = PortSetIpRouterParam(kParamRouterId, &value, &length);
    // On failure, only the low byte of value goes back through result.
    if (r != CFG_SUCCESS && result) *result = static_cast<uint8_t>(value);
    return r;
}

int IprtrParseParam(uint16_t paramId, const char* text, void* buffer, uint32_t* length) {
    if (!text) return CFG_INVALID_VALUE;
    if (!buffer || !length) return CFG_INVALID_POINTER;
    // The stored width of the parameter decides which local is copied out at the end, and the
    // caller's buffer must hold at least that many bytes.
    const uint16_t width = CConfBlockIPRTR::ParamLength(paramId);
    if (width == 0) return CFG_INVALID_PARAM_ID;
    if (*length < width) return CFG_INVALID_LENGTH;
    uint8_t byte = 0;
    uint16_t word = 0;
    uint32_t address = 0;
    int r = CFG_SUCCESS;
    switch (paramId) {
    case kParamActive:
    case kParamAcl:
    case kParamCosBalance: r = KwParseNoYes(text, &byte); break;
    case kParamLog: {
        uint8_t current = 0;
        uint32_t n = sizeof current;
        // The current mask is read first so that the keywords edit it rather than replace it. If
        // the read fails, current stays 0.
        PortGetIpRouterParam(kParamLog, &current, &n);
        r = KwParseLogMask(current, text, &byte);
        break;
    }
    case kParamPs:
    case kParamMaxRoute: r = ValParseU16(text, &word) ? CFG_SUCCESS : CFG_INVALID_VALUE; break;
    case kParamDftTtl:
    case kParamNormRate:
    case kParamLowRate:
    case kParamDefLocalAd:
    case 27:
    case 28:
    case kParamDefRipAd: r = ValParseU8(text, &byte) ? CFG_SUCCESS : CFG_INVALID_VALUE; break;
    case kParamAclBypass:
        if (text[0] == 0) return CFG_INVALID_VALUE;
        // "*" stands for address 0 and "#" for 0xFFFFFFFF, the same value SetDefaults stores.
        if (std::strcmp(text, "*") == 0)
            address = 0;
        else if (std::strcmp(text, "#") == 0)
            address = 0xFFFFFFFF;
        else
            r = ParseAddress(text, &address);
        break;
    case kParamCos: r = ParseWord(text, kCosWords, &byte); break;
    case kParamCosDft: r = IpCosParse(text, &byte); break;
    case kParamRouterId:
        if (text[0] == 0) return CFG_INVALID_VALUE;
        if (!TxtEqualNoCase(text, "AUTO")) r = ParseAddress(text, &address);
        break;
    case kParamNat: {
        int32_t zone = 0;
        r = KwParseZone(text, &zone);
        // The zone is parsed as a 32-bit integer and then narrowed to one byte.
        byte = static_cast<uint8_t>(zone);
        break;
    }
    case kParamPppDnsPri:
    case kParamPppDnsSec: r = ParseAddress(text, &address); break;
    default: return CFG_INVALID_PARAM_ID;
    }
    if (r != CFG_SUCCESS) return r;
    // A width of 1 copies byte, a width of 2 copies word, and any other width copies the 4-byte
    // address.
    if (width == 1)
        std::memcpy(buffer, &byte, 1);
    else if (width == 2)
        std::memcpy(buffer, &word, 2);
    else
        std::memcpy(buffer, &address, 4);
    *length = width;
    return CFG_SUCCESS;
}
