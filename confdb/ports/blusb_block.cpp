// The Blusb port block: defaults and value check of the port head.
#include "confdb/ports/port_classes.h"

// Only instance 0 exists; any other index returns CFG_INVALID_INDEX before the record is touched.
// Only the record head is reset, and it gets the block's own resource type.
CfgError CConfBlockBLUSB::SetDefaults(uint32_t instance) {
    if (instance != 0)
        return CFG_INVALID_INDEX;
    SetHeadDefaults(Rec0().head, kResourceType);
    return CFG_SUCCESS;
}

CfgError CConfBlockBLUSB::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1:
        return value >= kPortSlotCount ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 2:
        // Parameter 2 must be 512 or fall in 513..753 to be in range, and even then only 512 or
        // kResourceType is accepted. For example, 600 is in range but gives CFG_INVALID_VALUE.
        if (value != 512 && (value < 513 || value > 753))
            return CFG_OUT_OF_RANGE;
        return value == 512 || value == kResourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3:
        return value > 999 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 4:
        return value != kPortNone ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 5:
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    default:
        return CheckLogMask(paramId, data, *length);
    }
}
