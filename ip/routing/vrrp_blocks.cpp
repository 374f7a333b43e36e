// The virtual Ethernet port block (207) and the VRRP service block (198):
// their defaults and set-time checks.
#include <cstring>

#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "ip/routing/port_value_rules.h"

namespace {

constexpr uint16_t kVEthResourceType = 723;
constexpr uint16_t kVrrpResourceType = 658;
constexpr uint16_t kVrrpParamTos = 9;

// Each row is a parameter id, the lowest value, the highest value, and the error returned for a
// value outside that range. Ids 8 to 10 are receive buffers [1..255], 13 is max-vlans [0..999],
// and ids 1, 3 and 5 are head fields that the VRRP table also checks.
constexpr cIpValueRange kVEthRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE},  {3, 0, 999, CFG_OUT_OF_RANGE},  {5, 0, 1, CFG_INVALID_VALUE},
    {8, 1, 255, CFG_OUT_OF_RANGE},   {9, 1, 255, CFG_OUT_OF_RANGE},  {10, 1, 255, CFG_OUT_OF_RANGE},
    {13, 0, 999, CFG_OUT_OF_RANGE},
};
// VRRP adds ACT (7) as a 0/1 flag and mxps (8) within 64..1024. TOS (9) has no row here because
// ValidateParam checks it separately.
constexpr cIpValueRange kVrrpRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE}, {3, 0, 999, CFG_OUT_OF_RANGE},    {5, 0, 1, CFG_INVALID_VALUE},
    {7, 0, 1, CFG_INVALID_VALUE},   {8, 64, 1024, CFG_OUT_OF_RANGE},
};

// The head rules of both blocks: the owner type, and no lower port.
CfgError CheckHead(uint16_t id, uint32_t value, uint16_t ownType) {
    // Id 2 must name the block's own resource type, as IpCheckOwnerType decides.
    if (id == 2)
        return IpCheckOwnerType(value, ownType);
    // Id 4 accepts only kPortNone, so neither block can be given a lower port.
    if (id == 4)
        return value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

}  // namespace

// ResetRecord must succeed first. If it fails, its error is returned and no defaults are written.
CfgError CConfBlockVETH::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kVEthResourceType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordVETH& rec = Rec0();
    rec.head.logMask = 3;
    // The defaults 25, 5, 5 and 25 for p8 to p11 lie inside the 1..255 range that kVEthRanges sets
    // for the receive buffers.
    rec.p8 = 25;
    rec.p9 = 5;
    rec.p10 = 5;
    rec.p11 = 25;
    return CFG_SUCCESS;
}

// The range table is consulted first, and only an id it lacks falls through to CheckHead. For
// example, id 8 with value 0 gives CFG_OUT_OF_RANGE, while id 2 goes to the owner-type check.
CfgError CConfBlockVETH::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    bool found = false;
    const CfgError r = IpCheckRange(kVEthRanges, paramId, value, &found);
    return found ? r : CheckHead(paramId, value, kVEthResourceType);
}

CfgError CConfBlockVRRP::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kVrrpResourceType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordVRRP& rec = Rec0();
    rec.head.logMask = 3;
    rec.p7 = 1;
    rec.p8 = 256;
    cIpQos qos;
    qos.SetDefault();
    // The static_assert ties the size of cIpQos to p9, so the memcpy fills p9 exactly and
    // ShowVrrpParams can copy it back out.
    static_assert(sizeof qos == sizeof rec.p9);
    std::memcpy(&rec.p9, &qos, sizeof qos);
    return CFG_SUCCESS;
}

CfgError CConfBlockVRRP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // TOS is a struct, so it is handled before ValueOf. The length must equal sizeof(cIpQos), and
    // ValQosIsValid judges the contents.
    if (paramId == kVrrpParamTos) {
        if (*length != sizeof(cIpQos))
            return CFG_INVALID_VALUE;
        cIpQos qos;
        std::memcpy(&qos, data, sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    const uint32_t value = ValueOf(data, *length);
    bool found = false;
    const CfgError r = IpCheckRange(kVrrpRanges, paramId, value, &found);
    return found ? r : CheckHead(paramId, value, kVrrpResourceType);
}
