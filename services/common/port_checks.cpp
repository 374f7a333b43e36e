// Value checks shared by the network service port blocks.
#include "services/common/port_checks.h"

#include "confdb/ports/port_block.h"
#include "confdb/resources/resource_types.h"
#include "lists/list_service.h"

namespace {

constexpr uint32_t kNoResourceType = 512;
constexpr uint32_t kMaxNumber = 1000;
constexpr uint32_t kMaxListId = 250;
constexpr uint32_t kListNotPresent = 31;
// Fields of a list row: 0 kind marks a free slot.
constexpr uint16_t kListFieldKind = 1;
constexpr uint16_t kListFieldItemType = 2;

bool IsList(uint32_t id, bool anyAllowed) { return id != kListRefNone && !(anyAllowed && id == kListRefAny); }

}  // namespace

CfgError SrvCheckPortHead(uint16_t paramId, uint32_t value, uint16_t resourceType, SrvLowerPort lower)
{
    switch (paramId) {
    case 1:
        return value >= kPortSlotCount ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 2:
        if (!ResIsValidType(value))
            return CFG_OUT_OF_RANGE;
        return value == kNoResourceType || value == resourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3:
        return value >= kMaxNumber ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 4:
        if (lower == SrvLowerPort::NoneOnly)
            return value == kPortNone ? CFG_SUCCESS : CFG_INVALID_VALUE;
        return value == kPortNone || (value >= 1 && value < kPortSlotCount) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 6:
        return value <= 31 || (value >= 128 && value <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default:
        return CFG_SUCCESS;
    }
}

CfgError SrvChangeListRef(uint8_t oldId, uint32_t value, bool anyAllowed, const uint8_t* itemTypes,
                          uint32_t typeCount)
{
    if (value > kMaxListId && !(anyAllowed && value == kListRefAny))
        return CFG_OUT_OF_RANGE;
    if (value == oldId)
        return CFG_SUCCESS;
    if (IsList(value, anyAllowed)) {
        uint8_t kind = 0;
        uint8_t itemType = 0;
        uint32_t length = sizeof kind;
        int r = ListGetField(value, kListFieldKind, &kind, &length);
        if (r == CFG_SUCCESS && kind == 0)
            return kListNotPresent;
        length = sizeof itemType;
        if (r == CFG_SUCCESS)
            r = ListGetField(value, kListFieldItemType, &itemType, &length);
        if (r != CFG_SUCCESS)
            return r;
        bool accepted = false;
        for (uint32_t i = 0; itemTypes && i < typeCount; ++i)
            accepted = accepted || itemTypes[i] == itemType;
        if (!accepted)
            return CFG_INVALID_LIST_TYPE;
        const int added = ListAddRef(value);
        if (added != CFG_SUCCESS)
            return added;
    }
    if (IsList(oldId, anyAllowed)) {
        const int released = ListRelease(oldId);
        // The reference just taken on the new list is given back.
        if (released != CFG_SUCCESS && IsList(value, anyAllowed))
            ListRelease(value);
        return static_cast<CfgError>(released);
    }
    return CFG_SUCCESS;
}
