// The IpoE port block (232) and the IP configuration block (234): their
// defaults and set-time checks, and the encapsulation names of IpoE.
#include <cstring>

#include "common/text/keyword_table.h"
#include "confdb/ports/port_classes.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/port_value_rules.h"

namespace {

constexpr uint16_t kIpoeResourceType = 707;
constexpr uint16_t kIpConfResourceType = 751;
constexpr CfgError kBadMacAddress = 318;
constexpr uint16_t kParamMac = 13;

// Each row holds a code, a short name that IpoeParseEncap accepts and a long description that
// IpoeEncapName returns.
constexpr cCodeTableRow kEncapRows[] = {{1, "VCMUX", "RFC1483-VCMUX"}, {2, "LLCMUX", "RFC1483-LLCMUX"}};
constexpr uint32_t kEncapRowCount = static_cast<uint32_t>(std::size(kEncapRows));

constexpr cIpValueRange kIpoeRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE}, {3, 0, 999, CFG_OUT_OF_RANGE}, {5, 0, 1, CFG_INVALID_VALUE},
    {7, 0, 999, CFG_OUT_OF_RANGE},  {8, 1, 2, CFG_OUT_OF_RANGE},   {11, 0, 2, CFG_INVALID_VALUE},
    {12, 0, 1, CFG_OUT_OF_RANGE},   {14, 1, 255, CFG_OUT_OF_RANGE}, {15, 1, 255, CFG_OUT_OF_RANGE},
};
constexpr cIpValueRange kIpConfRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE}, {3, 0, 999, CFG_OUT_OF_RANGE},
    {5, 0, 1, CFG_INVALID_VALUE},   {7, 1, 65535, CFG_OUT_OF_RANGE},
};

// The rules every head of these two blocks shares: owner type and lower port.
CfgError CheckHead(uint16_t id, uint32_t value, uint16_t ownType) {
    // Parameter 2 must match this block's owner type.
    if (id == 2)
        return IpCheckOwnerType(value, ownType);
    // Parameter 4, the lower port, is either kPortNone or an index below 2000.
    if (id == 4)
        return value == kPortNone || value < 2000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

}  // namespace

const char* IpoeEncapName(uint8_t code) { return TxtCodeDescription(code, kEncapRows, kEncapRowCount); }

int IpoeParseEncap(const char* text, uint8_t* code) {
    if (!text || !code)
        return CFG_INVALID_POINTER;
    return TxtCodeFromName(text, code, kEncapRows, kEncapRowCount) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Matches the two codes of kEncapRows.
bool IpoeIsValidEncap(uint32_t code) { return code >= 1 && code <= 2; }

CfgError CConfBlockIPOE::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kIpoeResourceType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordIPOE& rec = Rec0();
    // IPOE defaults; p8, p11, p14 and p15 each fall inside their kIpoeRanges bounds.
    rec.head.logMask = 3;
    rec.p8 = 2;
    rec.p9 = 8;
    rec.p10 = 35;
    rec.p11 = 1;
    rec.p14 = 25;
    rec.p15 = 5;
    return CFG_SUCCESS;
}

CfgError CConfBlockIPOE::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // The MAC is taken as raw bytes and must be exactly 6 of them.
    if (paramId == kParamMac) {
        if (*length != 6)
            return CFG_INVALID_VALUE;
        // A set low bit in the first byte is the Ethernet group (multicast) bit, and such an
        // address is rejected with kBadMacAddress.
        return (static_cast<const uint8_t*>(data)[0] & 1) != 0 ? kBadMacAddress : CFG_SUCCESS;
    }
    const uint32_t value = ValueOf(data, *length);
    bool found = false;
    const CfgError r = IpCheckRange(kIpoeRanges, paramId, value, &found);
    // The range table decides for the ids it lists; only ids it does not list fall through to the
    // shared head rules.
    return found ? r : CheckHead(paramId, value, kIpoeResourceType);
}

CfgError CConfBlockIPCONF::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kIpConfResourceType);
    if (r != CFG_SUCCESS)
        return r;
    // This default lies inside the 1..65535 bound for parameter 7.
    Rec0().p7 = 61616;
    return CFG_SUCCESS;
}

CfgError CConfBlockIPCONF::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    bool found = false;
    const CfgError r = IpCheckRange(kIpConfRanges, paramId, value, &found);
    // Same order as IPOE: ranges first, then the head rules for ids that are not listed.
    return found ? r : CheckHead(paramId, value, kIpConfResourceType);
}
