// The port container and the port service functions over it.
#include "confdb/ports/port_container.h"

#include "confdb/ports/port_block.h"
#include "confdb/ports/port_slots.h"

namespace {

constexpr uint16_t kIpRouterPortType = 180;
// Returned by the IP router accessors when no port of type 180 exists.
constexpr CfgError kIpRouterNotPresent = 81;

// Array of kPortSlotCount block pointers, indexed by port index; null while no list exists.
CConfBlock** g_portSlots = nullptr;

// Port types whose ports are IP services.
constexpr uint16_t kIpServiceTypes[] = {141, 142, 143, 147, 152, 153, 154, 155, 156, 157, 162, 167,
                                        170, 171, 180, 185, 187, 189, 190, 193, 197, 198, 208, 211,
                                        238, 239};

// Answers of PortFindByType, valid while no slot changes: the type lookups
// that row changes make (system defaults, list refreshes) then need not
// pass over every slot again.
struct TypeAnswer {
    uint32_t generation = 0;  // 0: empty
    uint16_t type = 0;
    uint16_t index = 0;       // kPortNone: no port of the type
};
constexpr uint32_t kTypeAnswers = 64;
TypeAnswer g_typeAnswers[kTypeAnswers];
// Starts at 1, so that the generation 0 of an empty answer never matches.
uint32_t g_slotGeneration = 1;

void SlotsChanged() {
    // On wrap-around to 0, every answer is cleared, because an entry stamped with a reused
    // generation would otherwise pass as current. The counter then restarts at 1.
    if (++g_slotGeneration == 0) {
        for (TypeAnswer& a : g_typeAnswers)
            a = TypeAnswer{};
        g_slotGeneration = 1;
    }
}

// Reads a one-byte parameter of instance 0. The ok flag reports whether GetParam answered
// CFG_SUCCESS, and the value stays 0 when it did not.
uint8_t ReadU8(CConfBlock* block, uint16_t paramId, bool* ok) {
    uint8_t value = 0;
    uint32_t length = sizeof value;
    *ok = block->GetParam(0, paramId, &value, &length) == CFG_SUCCESS;
    return value;
}

}  // namespace

bool PortListExists() {
    return g_portSlots != nullptr;
}

void PortSlotPut(uint32_t index, CConfBlock* block) {
    // The caller must have created the list and must pass an index below kPortSlotCount. Whatever
    // block was in the slot before is simply replaced.
    g_portSlots[index] = block;
    SlotsChanged();
}

// Hands the block to the caller and empties the slot, with the same preconditions as PortSlotPut.
CConfBlock* PortSlotTake(uint32_t index) {
    CConfBlock* block = g_portSlots[index];
    g_portSlots[index] = nullptr;
    SlotsChanged();
    return block;
}

bool PortListCreate() {
    // Answers false when a list already exists, and that list is kept.
    if (g_portSlots != nullptr)
        return false;
    // The brackets value-initialise the array, so every slot starts empty.
    g_portSlots = new CConfBlock*[kPortSlotCount]();
    SlotsChanged();
    return true;
}

void PortListDestroy() {
    if (g_portSlots == nullptr)
        return;
    for (uint32_t i = 0; i < kPortSlotCount; ++i)
        delete g_portSlots[i];
    delete[] g_portSlots;
    g_portSlots = nullptr;
    SlotsChanged();
}

// Unlike PortListDestroy, this deletes neither the array nor its blocks.
void PortListForget() {
    g_portSlots = nullptr;
    SlotsChanged();
}

uint16_t PortFindFree() {
    if (g_portSlots == nullptr)
        return kPortNone;
    // Returns the lowest empty slot, or kPortNone when every slot is used.
    for (uint16_t i = 0; i < kPortSlotCount; ++i)
        if (g_portSlots[i] == nullptr)
            return i;
    return kPortNone;
}

CConfBlock* PortGetBlock(uint16_t index) {
    if (g_portSlots == nullptr || index >= kPortSlotCount)
        return nullptr;
    return g_portSlots[index];
}

CConfPortBlock* PortGetPortBlock(uint16_t index) {
    // Yields null both for an empty slot and for a block that is not a CConfPortBlock.
    return dynamic_cast<CConfPortBlock*>(PortGetBlock(index));
}

bool PortExists(uint16_t index) {
    return PortGetBlock(index) != nullptr;
}

bool PortIsModified(uint16_t index) {
    CConfBlock* block = PortGetBlock(index);
    return block != nullptr && block->IsModified();
}

void PortMarkModified(uint16_t index) {
    if (CConfBlock* block = PortGetBlock(index))
        block->MarkModified();
}

uint32_t PortStampNow(uint16_t index) {
    CConfBlock* block = PortGetBlock(index);
    return block ? block->StampNow() : 0;
}

uint32_t PortGetStamp(uint16_t index) {
    CConfBlock* block = PortGetBlock(index);
    return block ? block->GetStamp() : 0;
}

CfgError PortGetResource(uint16_t index, uint16_t* type, uint16_t* number) {
    // The outputs are preset to type 512 and number 0, so they hold these values on every failure
    // path. They are overwritten only after both parameters 2 and 3 were read.
    if (type)
        *type = 512;
    if (number)
        *number = 0;
    CConfBlock* block = PortGetBlock(index);
    if (block == nullptr)
        return CFG_INVALID_PORT;
    uint16_t t = 0, n = 0;
    uint32_t length = sizeof t;
    CfgError r = block->GetParam(0, 2, &t, &length);
    if (r != CFG_SUCCESS)
        return r;
    length = sizeof n;
    r = block->GetParam(0, 3, &n, &length);
    if (r != CFG_SUCCESS)
        return r;
    if (type)
        *type = t;
    if (number)
        *number = n;
    return CFG_SUCCESS;
}

CfgError PortGetParam(uint16_t index, uint16_t paramId, void* buffer, uint32_t* length) {
    CConfBlock* block = PortGetBlock(index);
    return block ? block->GetParam(0, paramId, buffer, length) : CFG_INVALID_PORT;
}

CfgError PortSetParam(uint16_t index, uint16_t paramId, const void* data, uint32_t* length) {
    CConfBlock* block = PortGetBlock(index);
    return block ? block->SetParam(0, paramId, data, length) : CFG_INVALID_PORT;
}

CfgError PortCheckParam(uint16_t index, uint16_t paramId, const void* data, uint32_t* length) {
    CConfBlock* block = PortGetBlock(index);
    return block ? block->CheckParam(0, paramId, data, length) : CFG_INVALID_PORT;
}

CfgError PortGetRecord(uint16_t index, void* buffer, uint32_t length) {
    CConfBlock* block = PortGetBlock(index);
    return block ? block->GetRecord(0, buffer, length) : CFG_INVALID_PORT;
}

CfgError PortSetRecord(uint16_t index, const void* data, uint32_t length) {
    CConfBlock* block = PortGetBlock(index);
    return block ? block->SetRecord(0, data, length) : CFG_INVALID_PORT;
}

CfgError PortSetOwnIndex(uint16_t index) {
    // Goes through the block's full SetParam, so the class checks and the I/O-line copy of
    // parameter 1 both apply.
    uint16_t value = static_cast<uint16_t>(index);
    uint32_t length = sizeof value;
    return PortSetParam(index, 1, &value, &length);
}

CfgError PortSetDefaults(uint16_t index) {
    CConfBlock* block = PortGetBlock(index);
    if (block == nullptr)
        return CFG_INVALID_PORT;
    const CfgError r = block->SetAllDefaults();
    // The own index is written back only after the defaults succeeded; a failing answer is passed
    // on unchanged.
    return r == CFG_SUCCESS ? PortSetOwnIndex(index) : r;
}

CfgError PortGetTypeChecked(uint16_t index, uint16_t* type) {
    CConfBlock* block = PortGetBlock(index);
    if (block == nullptr)
        return CFG_INVALID_PORT;
    if (type)
        *type = static_cast<uint16_t>(block->GetBlockId());
    return CFG_SUCCESS;
}

uint16_t PortGetType(uint16_t index) {
    CConfBlock* block = PortGetBlock(index);
    return block ? static_cast<uint16_t>(block->GetBlockId()) : 0;
}

int PortFindByType(uint16_t type, uint16_t* index) {
    if (g_portSlots == nullptr)
        return 0;
    // Each type uses the entry at its value modulo 64, so types 133 and 197 share entry 5 and
    // displace each other. An answer counts only when both its generation and its type match.
    TypeAnswer& answer = g_typeAnswers[type % kTypeAnswers];
    if (answer.generation != g_slotGeneration || answer.type != type) {
        uint16_t found = kPortNone;
        // The lowest slot holding the type wins.
        for (uint16_t i = 0; i < kPortSlotCount; ++i) {
            if (g_portSlots[i] != nullptr && g_portSlots[i]->GetBlockId() == type) {
                found = i;
                break;
            }
        }
        // A miss is cached too, as kPortNone, until the next slot change.
        answer = {g_slotGeneration, type, found};
    }
    if (answer.index == kPortNone)
        return 0;
    if (index)
        *index = answer.index;
    return 1;
}

bool PortFindActiveByType(uint16_t type, uint16_t* index) {
    if (g_portSlots == nullptr)
        return false;
    for (uint16_t i = 0; i < kPortSlotCount; ++i) {
        // This search is not cached, because the active flag can change without any slot change.
        if (g_portSlots[i] != nullptr && g_portSlots[i]->GetBlockId() == type && PortIsActive(i)) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

bool PortTypePresent(uint16_t type) {
    return PortFindByType(type, nullptr) != 0;
}

bool PortTypeActive(uint16_t type) {
    return PortFindActiveByType(type, nullptr);
}

bool PortIsActive(uint16_t index) {
    CConfBlock* block = PortGetBlock(index);
    bool ok = false;
    // Parameter 5 is read as one byte, and only a successfully read 1 counts as active.
    // PortIsInactive needs exactly 0, so a failed read or any other value makes both answers
    // false.
    return block != nullptr && ReadU8(block, 5, &ok) == 1 && ok;
}

bool PortIsInactive(uint16_t index) {
    CConfBlock* block = PortGetBlock(index);
    bool ok = false;
    return block != nullptr && ReadU8(block, 5, &ok) == 0 && ok;
}

bool PortIsActiveOfType(uint16_t index, uint16_t type) {
    return PortIsActive(index) && PortGetType(index) == type;
}

bool PortIsX25EndpointType(uint16_t index) {
    const uint16_t type = PortGetType(index);
    // A missing port has type 0, so it falls outside both this range and the ranges of
    // PortIsNonEndpointType.
    return type >= 176 && type <= 191;
}

bool PortIsNonEndpointType(uint16_t index) {
    const uint16_t type = PortGetType(index);
    return (type >= 129 && type <= 175) || (type >= 192 && type <= 255);
}

bool PortIsIpServiceType(uint16_t index) {
    const uint16_t type = PortGetType(index);
    for (uint16_t t : kIpServiceTypes)
        if (t == type)
            return true;
    return false;
}

CfgError PortGetIpRouterParam(uint16_t paramId, void* buffer, uint32_t* length) {
    uint16_t index = 0;
    // Uses the lowest-indexed port of type 180, through the cached type lookup.
    if (!PortFindByType(kIpRouterPortType, &index))
        return kIpRouterNotPresent;
    return PortGetParam(index, paramId, buffer, length);
}

CfgError PortSetIpRouterParam(uint16_t paramId, const void* data, uint32_t* length) {
    uint16_t index = 0;
    if (!PortFindByType(kIpRouterPortType, &index))
        return kIpRouterNotPresent;
    return PortSetParam(index, paramId, data, length);
}
