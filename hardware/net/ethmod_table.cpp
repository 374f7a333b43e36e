// The EthMod port block and its modem table: one entry for each active Eth
// and EthUsb resource, kept in step with them by the resource list.
#include <cstring>
#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "hardware/hw_service.h"
#include "hardware/net/port_checks.h"

namespace {

constexpr uint16_t kEthModType = 667;
constexpr uint16_t kEthType = 516;
constexpr uint16_t kEthUsbType = 525;
// The type code that marks a free table entry, both in the modem table and in the block's own
// head.
constexpr uint16_t kNoType = 512;
constexpr uint32_t kModemEntries = 16;
// Rebuild probes resource numbers 1 to this value for each type.
constexpr uint32_t kHighestScanned = 255;

constexpr CfgError kCfgTableFull = 49;
constexpr CfgError kCfgAlreadyPresent = 50;
constexpr CfgError kCfgNotActive = 52;

#pragma pack(push, 1)
// A packed 17-byte entry. Sixteen of them fill the p12 byte array exactly, which the
// static_asserts enforce.
struct cEthModemEntry {
    uint16_t resType;
    uint16_t resNumber;
    uint8_t present;
    uint8_t vpi;
    uint16_t vci;
    uint8_t reserved[9];
};
#pragma pack(pop)
static_assert(sizeof(cEthModemEntry) == 17);
static_assert(sizeof(cEthModemEntry) * kModemEntries == sizeof(CPortRecordETHMOD::p12));

struct FieldDesc {
    uint16_t offset;
    uint16_t length;
};
// Field ids 1 to 5 index this table at id minus 1. Field 1 spans resType and resNumber together as
// four bytes.
constexpr FieldDesc kFields[] = {
    {offsetof(cEthModemEntry, resType), 4},
    {offsetof(cEthModemEntry, present), 1},
    {offsetof(cEthModemEntry, vpi), 1},
    {offsetof(cEthModemEntry, vci), 2},
    {offsetof(cEthModemEntry, reserved), 9},
};

uint8_t* EntryAt(CPortRecordETHMOD& r, uint32_t index)
{
    // Returns a raw pointer into p12 with no bounds check, so callers keep index below
    // kModemEntries.
    return r.p12 + index * sizeof(cEthModemEntry);
}

void FreeEntry(uint8_t* at)
{
    // A free entry has the free type, number 0, not present, vpi 8, vci 35 and zeroed reserved
    // bytes.
    cEthModemEntry e{};
    e.resType = kNoType;
    e.vpi = 8;
    e.vci = 35;
    std::memcpy(at, &e, sizeof e);
}

cEthModemEntry ReadEntry(CPortRecordETHMOD& r, uint32_t index)
{
    cEthModemEntry e{};
    // Entries are copied out with memcpy because the packed fields may not be aligned.
    std::memcpy(&e, EntryAt(r, index), sizeof e);
    return e;
}

// Clamps the stored count to 16, so a larger p11 never walks past the table.
uint32_t Count(const CPortRecordETHMOD& r) { return r.p11 < kModemEntries ? r.p11 : kModemEntries; }

CConfBlockETHMOD* EthModBlock(uint16_t port)
{
    CConfPortBlock* block = PortGetPortBlock(port);
    // Returns null when the port has no block or holds a block of another type.
    return block && block->GetBlockId() == CConfBlockETHMOD::kPortType ? static_cast<CConfBlockETHMOD*>(block)
                                                                         : nullptr;
}

bool IsEthType(uint16_t type) { return type == kEthType || type == kEthUsbType; }

bool Find(CPortRecordETHMOD& r, uint16_t type, uint16_t number, uint32_t* index)
{
    // Scans only the counted entries and returns the first one that matches.
    for (uint32_t i = 0; i < Count(r); ++i) {
        const cEthModemEntry e = ReadEntry(r, i);
        if (e.resType == type && e.resNumber == number) {
            *index = i;
            return true;
        }
    }
    return false;
}

void RemoveAt(CPortRecordETHMOD& r, uint32_t index)
{
    const uint32_t count = Count(r);
    // Shifts the later entries down by one and frees the last slot. For example, with count 3,
    // removing index 0 moves entries 1 and 2 to 0 and 1, frees slot 2, and sets the count to 2.
    for (uint32_t i = index; i + 1 < count; ++i)
        std::memcpy(EntryAt(r, i), EntryAt(r, i + 1), sizeof(cEthModemEntry));
    FreeEntry(EntryAt(r, count - 1));
    r.p11 = static_cast<uint8_t>(count - 1);
}

// Every entry free, then the active Eth and then EthUsb resources by number.
void Rebuild(CPortRecordETHMOD& r)
{
    for (uint32_t i = 0; i < kModemEntries; ++i)
        FreeEntry(EntryAt(r, i));
    r.p11 = 0;
    for (uint16_t type : {kEthType, kEthUsbType}) {
        // Stops early once all 16 entries are taken. Resources that have no port, or whose port is
        // inactive, are skipped.
        for (uint16_t n = 1; n <= kHighestScanned && r.p11 < kModemEntries; ++n) {
            uint16_t port = kPortNone;
            if (ResGetPortIndex(type, n, &port) != CFG_SUCCESS || !PortIsActive(port))
                continue;
            // Reads back the freshly freed slot, so a new entry keeps the free defaults for
            // present, vpi and vci.
            cEthModemEntry e = ReadEntry(r, r.p11);
            e.resType = type;
            e.resNumber = n;
            std::memcpy(EntryAt(r, r.p11), &e, sizeof e);
            ++r.p11;
        }
    }
}

bool Before(const cEthModemEntry& a, const cEthModemEntry& b)
{
    // Orders by type and then by number. Because 516 is below 525, all Eth entries come before
    // EthUsb entries, which is the same order Rebuild produces.
    return a.resType < b.resType || (a.resType == b.resType && a.resNumber < b.resNumber);
}

}  // namespace

// ---- The block ----

CfgError CConfBlockETHMOD::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordETHMOD& r = Rec0();
    // Zeroing the whole record also sets the entry count p11 to 0.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = kPortNone;
    r.head.resType = kNoType;
    r.head.lowerPort = kPortNone;
    r.head.active = 1;
    r.head.logMask = 3;
    r.p7 = 1;
    r.p8 = 3;
    r.p9 = 100;
    for (uint32_t i = 0; i < kModemEntries; ++i)
        FreeEntry(EntryAt(r, i));
    return CFG_SUCCESS;
}

CfgError CConfBlockETHMOD::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    CPortRecordETHMOD& r = Rec0();
    switch (paramId) {
    case 1: return value >= kPortSlotCount ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 2: return value != kEthModType ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 3: return value > 999 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 4: return value < kPortSlotCount || value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
        if (value > 1)
            return CFG_INVALID_VALUE;
        // Switching the block from inactive to active rebuilds the table from the current
        // resources. Setting it active when it is already active does not.
        if (r.head.active == 0 && value == 1) {
            Rebuild(r);
            MarkModified();
        }
        return CFG_SUCCESS;
    // Refuses any value that has bit 0x20 or bit 0x40 set.
    case 6: return (value & 0x60) != 0 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 7: return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 8: return HwCheckRange(value, 1, 7);
    case 9: return HwCheckRange(value, 20, 1000);
    // The count may go up to the full table of 16.
    case 11: return value > kModemEntries ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    // Any other id, including the table p12, is accepted without a check.
    default: return CFG_SUCCESS;
    }
}

// ---- The modem-table operations ----

CfgError EthModRebuild(uint16_t port)
{
    CConfBlockETHMOD* block = EthModBlock(port);
    if (!block)
        return CFG_INVALID_PORT;
    Rebuild(block->Rec0());
    block->MarkModified();
    return CFG_SUCCESS;
}

CfgError EthModGetModem(uint16_t port, uint32_t entry, void* buffer, uint32_t length)
{
    if (!buffer)
        return CFG_INVALID_POINTER;
    // Needs a buffer of exactly one entry, 17 bytes.
    if (length != sizeof(cEthModemEntry))
        return CFG_INVALID_LENGTH;
    // The entry is checked against the capacity, not the count, so free slots can also be read.
    if (entry >= kModemEntries)
        return CFG_INVALID_INDEX;
    CConfBlockETHMOD* block = EthModBlock(port);
    if (!block)
        return CFG_INVALID_PORT;
    std::memcpy(buffer, EntryAt(block->Rec0(), entry), sizeof(cEthModemEntry));
    return CFG_SUCCESS;
}

CfgError EthModGetModemField(uint16_t port, uint32_t entry, uint16_t fieldId, void* buffer, uint32_t* length)
{
    if (!buffer || !length)
        return CFG_INVALID_POINTER;
    if (entry >= kModemEntries)
        return CFG_INVALID_INDEX;
    if (fieldId < 1 || fieldId > std::size(kFields))
        return CFG_INVALID_PARAM_ID;
    const FieldDesc& f = kFields[fieldId - 1];
    // If the buffer is too small, the call reports the field's length so the caller can retry.
    if (*length < f.length) {
        *length = f.length;
        return CFG_INVALID_LENGTH;
    }
    CConfBlockETHMOD* block = EthModBlock(port);
    if (!block)
        return CFG_INVALID_PORT;
    std::memcpy(buffer, EntryAt(block->Rec0(), entry) + f.offset, f.length);
    *length = f.length;
    return CFG_SUCCESS;
}

CfgError EthModSetModemField(uint16_t port, uint32_t entry, uint16_t fieldId, const void* value, uint32_t* length)
{
    if (!value || !length)
        return CFG_INVALID_POINTER;
    if (entry >= kModemEntries)
        return CFG_INVALID_INDEX;
    if (fieldId < 1 || fieldId > std::size(kFields))
        return CFG_INVALID_PARAM_ID;
    const FieldDesc& f = kFields[fieldId - 1];
    // A length above the field's is refused and the field's length is reported back. A shorter
    // length writes only that many leading bytes.
    if (*length > f.length) {
        *length = f.length;
        return CFG_INVALID_LENGTH;
    }
    const uint32_t v = CConfPortBlock::ValueOf(value, *length);
    CfgError check = CFG_SUCCESS;
    // Only field 2 (present), field 3 (vpi) and field 4 (vci) are range-checked. Fields 1 and 5
    // are written as given, and nothing re-sorts the table after a write.
    switch (fieldId) {
    case 2: check = v > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; break;
    case 3: check = HwCheckRange(v, 0, 255); break;
    case 4: check = HwCheckRange(v, 32, 65535); break;
    default: break;
    }
    if (check != CFG_SUCCESS)
        return check;
    CConfBlockETHMOD* block = EthModBlock(port);
    if (!block)
        return CFG_INVALID_PORT;
    uint8_t* at = EntryAt(block->Rec0(), entry) + f.offset;
    // The block is marked modified only when the bytes actually change.
    if (std::memcmp(at, value, *length) != 0) {
        std::memcpy(at, value, *length);
        block->MarkModified();
    }
    return CFG_SUCCESS;
}

CfgError EthModFindModem(uint16_t port, uint16_t type, uint16_t number, uint32_t* index)
{
    CConfBlockETHMOD* block = EthModBlock(port);
    if (!block)
        return CFG_INVALID_PORT;
    uint32_t found = 0;
    if (!Find(block->Rec0(), type, number, &found))
        return CFG_RESOURCE_NOT_PRESENT;
    // The index is optional, which lets EthModHasModem pass null.
    if (index)
        *index = found;
    return CFG_SUCCESS;
}

bool EthModHasModem(uint16_t port, uint16_t type, uint16_t number)
{
    return EthModFindModem(port, type, number, nullptr) == CFG_SUCCESS;
}

CfgError EthModRemoveModemAt(uint16_t port, uint16_t type, uint16_t number)
{
    CConfBlockETHMOD* block = EthModBlock(port);
    // Reports a missing block as CFG_INVALID_RESOURCE_TYPE, which EthModRemoveModem then turns
    // into CFG_RESOURCE_NOT_PRESENT.
    if (!block)
        return CFG_INVALID_RESOURCE_TYPE;
    uint32_t index = 0;
    if (!Find(block->Rec0(), type, number, &index))
        return CFG_RESOURCE_NOT_PRESENT;
    RemoveAt(block->Rec0(), index);
    block->MarkModified();
    return CFG_SUCCESS;
}

CfgError EthModAddModem(uint16_t type, uint16_t number)
{
    if (!IsEthType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    uint16_t port = kPortNone;
    CConfBlockETHMOD* block = nullptr;
    // Uses the EthMod port only when PortFindByType returns exactly 1.
    if (PortFindByType(CConfBlockETHMOD::kPortType, &port) == 1)
        block = EthModBlock(port);
    // New modems are refused unless the block exists and is active.
    if (!block || block->Rec0().head.active != 1)
        return kCfgNotActive;
    CPortRecordETHMOD& r = block->Rec0();
    const uint32_t count = Count(r);
    if (count >= kModemEntries)
        return kCfgTableFull;
    uint32_t index = 0;
    if (Find(r, type, number, &index))
        return kCfgAlreadyPresent;
    // Appends the new entry at the end over a freshly freed slot, so it starts with the free
    // defaults.
    FreeEntry(EntryAt(r, count));
    cEthModemEntry e = ReadEntry(r, count);
    e.resType = type;
    e.resNumber = number;
    std::memcpy(EntryAt(r, count), &e, sizeof e);
    r.p11 = static_cast<uint8_t>(count + 1);
    // Bubble-sorts the table back into type-then-number order. For example, (516,1), (525,2) plus
    // a new (516,3) becomes (516,1), (516,3), (525,2).
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (uint32_t i = 0; i + 1 < r.p11; ++i) {
            const cEthModemEntry a = ReadEntry(r, i);
            const cEthModemEntry b = ReadEntry(r, i + 1);
            if (Before(b, a)) {
                std::memcpy(EntryAt(r, i), &b, sizeof b);
                std::memcpy(EntryAt(r, i + 1), &a, sizeof a);
                swapped = true;
            }
        }
    }
    block->MarkModified();
    return CFG_SUCCESS;
}

CfgError EthModRemoveModem(uint16_t type, uint16_t number)
{
    if (!IsEthType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    uint16_t port = kPortNone;
    // Like EthModAddModem, this acts only when PortFindByType returns exactly 1.
    if (PortFindByType(CConfBlockETHMOD::kPortType, &port) != 1)
        return CFG_RESOURCE_NOT_PRESENT;
    const CfgError r = EthModRemoveModemAt(port, type, number);
    // A missing block is reported the same way as a missing entry.
    return r == CFG_INVALID_RESOURCE_TYPE ? CFG_RESOURCE_NOT_PRESENT : r;
}
