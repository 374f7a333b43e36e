/*
 * Checks one head parameter of an I/O port record from its number value, each id from 1 to 6
 * mapping to a range or value test while any other id passes. The block's own type, whether a
 * lower port index is allowed and the code for a bad active flag come from the caller.
 */
#include "hardware/io/io_port_head.h"

#include "confdb/ports/port_block.h"
#include "confdb/resources/resource_types.h"

CfgError IoCheckPortHead(uint16_t paramId, uint32_t value, uint16_t resourceType, bool lowerIndexAllowed,
                         CfgError activeCode)
{
    switch (paramId) {
    case 1: return value >= kPortSlotCount ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 2:
        if (!ResIsValidType(value))
            return CFG_OUT_OF_RANGE;
        return value == kResNone || value == resourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return value > kResMaxNumber ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 4:
        if (value == kPortNone || (lowerIndexAllowed && value < kPortSlotCount))
            return CFG_SUCCESS;
        return CFG_OUT_OF_RANGE;
    case 5: return value > 1 ? activeCode : CFG_SUCCESS;
    case 6: return CConfPortBlock::CheckLogMask(paramId, &value, sizeof value);
    default: return CFG_SUCCESS;
    }
}
