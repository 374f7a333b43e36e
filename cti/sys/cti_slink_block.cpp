// The signalling-link block: the record head only.
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "cti/sys/cti_sys_service.h"

// A failing reset returns before the head is touched. Otherwise the head gets resource number 1
// and log mask 3.
CfgError CConfBlockCTISLINK::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kCtiSLinkResType);
    if (r != CFG_SUCCESS) return r;
    Rec0().head.resNumber = 1;
    Rec0().head.logMask = 3;
    return CFG_SUCCESS;
}

// Ids 1..5 check the head values: slot below kPortSlotCount, the link's own or the 512 resource
// type, number up to 999, kPortNone, and a flag of 0 or 1. Every other id passes.
CfgError CConfBlockCTISLINK::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1: return value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(value)) return CFG_OUT_OF_RANGE;
        return value == kCtiSLinkResType || value == 512 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return value <= 999 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5: return value <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return CFG_SUCCESS;
    }
}
