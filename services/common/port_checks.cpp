// Value checks shared by the network service port blocks.
#include "services/common/port_checks.h"

#include <cstring>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_block.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "lists/list_service.h"

namespace {

// Checks the values of network service port blocks before they are stored, and converts
// host-or-address values. SrvCheckPortHead judges the shared head parameters 1 to 6.
// SrvCheckListRef validates a one-byte list reference by reading the list's kind and item type,
// and SrvChangeListRef builds on it to move a reference from the old list to the new one. The
// host-or-address functions parse text into a cHostOrAddr, lower-case its name and check the
// stored value.
constexpr uint32_t kNoResourceType = 512;
constexpr uint32_t kMaxNumber = 1000;
// List ids above 250 are out of range, except the any id when it is allowed.
constexpr uint32_t kMaxListId = 250;
// Returned, as a CfgError, for a list id whose slot is free.
constexpr uint32_t kListNotPresent = 31;
constexpr size_t kHostNameMax = 64;
// Fields of a list row: 0 kind marks a free slot.
constexpr uint16_t kListFieldKind = 1;
constexpr uint16_t kListFieldItemType = 2;

// A host name: letters, digits, '-' and '.'; empty admitted.
bool IsHostNameText(const char* name, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '.';
        if (!ok) return false;
    }
    return true;
}

// False for kListRefNone, and for kListRefAny when anyAllowed; such ids need no list lookup or
// reference.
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
        // An invalid type fails first as out of range, so only a valid but foreign type gets
        // CFG_INVALID_VALUE.
        return value == kNoResourceType || value == resourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3:
        return value >= kMaxNumber ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 4:
        if (lower == SrvLowerPort::NoneOnly)
            return value == kPortNone ? CFG_SUCCESS : CFG_INVALID_VALUE;
        if (value == kPortNone || (value >= 1 && value < kPortSlotCount))
            return CFG_SUCCESS;
        // 0 passes only under SlotOrNone; under IndexOrNone it is out of range, as is any index at
        // or above kPortSlotCount.
        return value == 0 && lower == SrvLowerPort::SlotOrNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 6:
        return value <= 31 || (value >= 128 && value <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default:
        return CFG_SUCCESS;
    }
}

CfgError SrvCheckListRef(uint32_t value, bool anyAllowed, const uint8_t* itemTypes, uint32_t typeCount)
{
    if (value > kMaxListId && !(anyAllowed && value == kListRefAny))
        return CFG_OUT_OF_RANGE;
    if (!IsList(value, anyAllowed))
        return CFG_SUCCESS;
    uint8_t kind = 0;
    uint8_t itemType = 0;
    uint32_t length = sizeof kind;
    // The kind is read first, and a kind of 0 marks a free slot. The item type is read only when
    // that first read worked, and a failed read is returned unchanged.
    int r = ListGetField(value, kListFieldKind, &kind, &length);
    if (r == CFG_SUCCESS && kind == 0)
        return kListNotPresent;
    length = sizeof itemType;
    if (r == CFG_SUCCESS)
        r = ListGetField(value, kListFieldItemType, &itemType, &length);
    if (r != CFG_SUCCESS)
        return static_cast<CfgError>(r);
    // With null itemTypes or typeCount 0 no type matches, so every existing list is
    // CFG_INVALID_LIST_TYPE.
    for (uint32_t i = 0; itemTypes && i < typeCount; ++i)
        if (itemTypes[i] == itemType)
            return CFG_SUCCESS;
    return CFG_INVALID_LIST_TYPE;
}

CfgError SrvChangeListRef(uint8_t oldId, uint32_t value, bool anyAllowed, const uint8_t* itemTypes,
                          uint32_t typeCount)
{
    if (value > kMaxListId && !(anyAllowed && value == kListRefAny))
        return CFG_OUT_OF_RANGE;
    // Setting the same id again returns before any reference is taken or released, so the counts
    // do not drift.
    if (value == oldId)
        return CFG_SUCCESS;
    // The new reference is taken before the old one is released, so a failed check or ListAddRef
    // leaves the old list referenced and nothing changed.
    if (IsList(value, anyAllowed)) {
        if (const CfgError checked = SrvCheckListRef(value, anyAllowed, itemTypes, typeCount))
            return checked;
        const int added = ListAddRef(value);
        if (added != CFG_SUCCESS)
            return static_cast<CfgError>(added);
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

CfgError SrvCheckHostOrAddr(const void* data, uint32_t length, bool autoAllowed)
{
    cHostOrAddr host{};
    // Data shorter than cHostOrAddr leaves the rest zero; a kind outside the three handled ones is
    // CFG_INVALID_VALUE.
    std::memcpy(&host, data, length < sizeof host ? length : sizeof host);
    switch (host.kind) {
    case cHostOrAddr::kAuto: return autoAllowed ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case cHostOrAddr::kAddress:
        return host.address != 0 && ValIsUnicastIPv4(host.address) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case cHostOrAddr::kHostName: {
        const size_t n = strnlen(host.name, sizeof host.name);
        // A name with no terminator inside the field is too long; an empty name passes
        // IsHostNameText.
        if (n >= sizeof host.name) return CFG_INVALID_LENGTH;
        return IsHostNameText(host.name, n) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    default: return CFG_INVALID_VALUE;
    }
}

void SrvLowerHostName(void* data, uint32_t length)
{
    // Nothing changes unless the data covers a whole cHostOrAddr and holds a host name. The loop
    // stops at the terminator or the field end, and adding 32 maps 'A'..'Z' to 'a'..'z'.
    if (length < sizeof(cHostOrAddr)) return;
    auto* host = static_cast<cHostOrAddr*>(data);
    if (host->kind != cHostOrAddr::kHostName) return;
    for (size_t i = 0; i < sizeof host->name && host->name[i] != '\0'; ++i)
        if (host->name[i] >= 'A' && host->name[i] <= 'Z') host->name[i] = static_cast<char>(host->name[i] + 32);
}

CfgError SrvParseHostOrAddr(const char* text, bool autoAllowed, cHostOrAddr* host)
{
    if (!text || !host) return CFG_INVALID_POINTER;
    uint32_t address = 0;
    if (autoAllowed && TxtEqualNoCase(text, "AUTO")) {
        host->SetAuto();
    } else if (ValParseIPv4(text, &address)) {
        host->ClearAll();
        host->SetAddress(address);
    } else if (strnlen(text, kHostNameMax + 1) > kHostNameMax) {
        return CFG_INVALID_LENGTH;
    } else if (text[0] != '\0') {
        host->ClearAll();
        host->SetName(text);
    } else {
        // An empty text keeps the host name kind through SetNameKind, without the ClearAll that
        // the address and name branches run first.
        host->SetNameKind();
    }
    return CFG_SUCCESS;
}
