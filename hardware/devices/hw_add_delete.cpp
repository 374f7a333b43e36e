// Adding and deleting a device with what belongs to it: its lower resource,
// its CTI ports with their preferences rows, and the members of the cell
// and analog extension families.
#include <array>
#include <cstring>

#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_port_neighbours.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/cti_port_table.h"
#include "hardware/devices/hw_records.h"
#include "hardware/hw_service.h"

namespace {

// ConflictOf reports an existing resource and a taken CTI port to callers of HwAddDevice as
// kHwConflict.
constexpr CfgError kResourceExists = 50;
constexpr CfgError kHwConflict = 57;
constexpr CfgError kCtiServiceMissing = 63;
constexpr CfgError kCtiPortTaken = 67;
constexpr CfgError kCardRunning = 140;

// Parameter 3 of a device record is its running byte. kParamDeviceType shares the value but is
// read from CTI port rows.
constexpr uint16_t kParamRunning = 3;
constexpr uint16_t kParamDeviceType = 3;  // of a CTI port row
constexpr uint16_t kParamDeviceNumber = 4;
constexpr uint16_t kParamHold = 49;
constexpr uint16_t kParamCt = 52;
constexpr uint16_t kParamSs = 74;
constexpr uint16_t kParamDevice = 91;
// kLineMp is written to the line field of alternating ports by SetRunLine. The modes are passed to
// CtiPortAdd for PRI, BRI, POTS, cell and VPOTS ports.
constexpr uint8_t kLineMp = 2;
constexpr uint8_t kModeE1Isdn = 3;
constexpr uint8_t kModeBri = 8;
constexpr uint8_t kModePots = 9;
constexpr uint8_t kModeCell = 10;
constexpr uint8_t kModeVpots = 12;
// The CELLBOX record names its members in parameters 5..8, the hub its
// boxes in parameters 7..10.
constexpr uint16_t kParamBoxFirstCell = 5;
constexpr uint16_t kParamHubFirstEntry = 7;
constexpr uint32_t kHubEntries = 4;
// A Cell32 port p stands for cell p - 500. Port 500 and below map to no cell.
constexpr uint32_t kCellPortBase = 500;

struct LowerResourceRow {
    uint32_t type;
    uint16_t resourceType;
};
// Only the types listed here get a lower resource on add. LowerResourceType gives 0 for every
// other type, and 0 also means none to HwGetLowerResources.
constexpr LowerResourceRow kLowerResources[] = {
    {kHwTypeAsy, 514},    {kHwTypeDslUsb, 518}, {kHwTypeEth, 516},    {kHwTypeRjs, 521},
    {kHwTypeGps, 523},    {kHwTypeGpio, 524},   {kHwTypeBlUsb, 515},  {kHwTypeEthUsb, 525},
    {kHwTypeUps, 745},    {kHwTypeAsyncU, 526},
};

uint16_t LowerResourceType(uint32_t type) {
    for (const LowerResourceRow& row : kLowerResources)
        if (row.type == type) return row.resourceType;
    return 0;
}

// Rounds up: 5 gives 3 and 6 gives 3.
uint32_t CeilHalf(uint32_t n) { return (n + 1) / 2; }

// Number 0 is taken as absent without a lookup.
bool Exists(uint32_t type, uint32_t number) { return number != 0 && HwFind(type, number, nullptr); }

// Returns 0 when the read fails, so a caller that needs to tell a stored 0 from a failure must
// pass error.
uint32_t ReadField(uint32_t slot, uint16_t paramId, uint32_t width, CfgError* error = nullptr) {
    uint32_t value = 0;
    uint32_t length = width;
    const CfgError r = HwGetParam(slot, paramId, &value, &length);
    if (error) *error = r;
    return r == CFG_SUCCESS ? value : 0;
}

CfgError WriteByte(uint32_t slot, uint16_t paramId, uint8_t value) {
    uint32_t length = 1;
    return HwSetParam(slot, paramId, &value, &length);
}

CfgError SetPortByte(uint32_t row, uint16_t paramId, uint8_t value) {
    uint32_t length = 1;
    return TabSetParam(kCtiPortTable, row, paramId, &value, &length);
}

// Every other port of a new run starts multipoint. The record is written
// whole: the port check keeps a user from setting MP on a PRI port, but a
// new run starts so.
void SetRunLine(uint32_t row) {
    cCtiPortRecord port{};
    if (TabGetRecord(kCtiPortTable, row, &port, sizeof port) != CFG_SUCCESS) return;
    port.line = kLineMp;
    TabSetRecord(kCtiPortTable, row, &port, sizeof port);
}

// A count of 0 is always free, which lets an empty PRI or BRI run pass the check in AddIsdnRuns.
bool PortsFree(uint32_t first, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t row = 0;
        if (CtiPortFind(static_cast<uint16_t>(first + i), &row)) return false;
    }
    return true;
}

// Stops at the first failure, leaving the outputs not yet read at their initial values.
CfgError Range(uint32_t slot, uint16_t* first, uint8_t* count) {
    const CfgError r = HwGetFirstCtiPort(slot, first);
    return r != CFG_SUCCESS ? r : HwGetCtiPortCount(slot, count);
}

bool IsCellMember(uint32_t type) { return type == kHwTypeCell || type == kHwTypeCodec || type == kHwTypeControl; }

uint32_t CellBoxOf(uint32_t type, uint32_t number) { return type == kHwTypeCell ? CeilHalf(number) : number; }

// ---- Add hooks ----

CfgError AddLowerResource(uint32_t type, uint32_t number, uint32_t slot) {
    const uint16_t resType = LowerResourceType(type);
    const uint16_t n = static_cast<uint16_t>(number);
    int r = ResAdd(resType, n, 0);
    if (r != CFG_SUCCESS) return static_cast<CfgError>(r);
    uint16_t port = kHwLowerPortNone;
    r = ResGetPortIndex(resType, n, &port);
    if (r != CFG_SUCCESS) return static_cast<CfgError>(r);
    uint32_t length = sizeof port;
    return HwSetParam(slot, HwLowerPortParam(type), &port, &length);
}

struct Run {
    uint32_t first;
    uint32_t count;
};

// Fixed types derive their ports from the number. For QPRI 2 that is ports 5 to 8; for device 1,
// BRI2, BRI4 and BRI8 all start at port 31. Other types read the PRI run from their own parameters
// and the BRI run from parameters 8 and 9. Both runs are checked free before either is added.
CfgError AddIsdnRuns(uint32_t type, uint32_t number, uint32_t slot, int ctipNum) {
    Run pri{0, 0}, bri{0, 0};
    switch (type) {
    case kHwTypeQpri: pri = {4 * number - 3, 4}; break;
    case kHwTypeBri2: bri = {2 * number + 29, 2}; break;
    case kHwTypeBri4: bri = {4 * number + 27, 4}; break;
    case kHwTypeBri8: bri = {8 * number + 23, 8}; break;
    default: {
        CfgError r = CFG_SUCCESS;
        pri.first = ReadField(slot, HwFirstCtiPortParam(type), 2, &r);
        if (r == CFG_SUCCESS) pri.count = ReadField(slot, HwCtiPortCountParam(type), 1, &r);
        if (r == CFG_SUCCESS) bri.first = ReadField(slot, 8, 2, &r);
        if (r == CFG_SUCCESS) bri.count = ReadField(slot, 9, 1, &r);
        if (r != CFG_SUCCESS) return r;
    }
    }
    if (!PortsFree(pri.first, pri.count) || !PortsFree(bri.first, bri.count)) return kCtiPortTaken;
    CfgError r = HwAddCtiRun(pri.first, pri.count, type, number, 1, kModeE1Isdn, ctipNum);
    // BRI positions continue after the PRI run. With 4 PRI ports the first BRI port is position 5;
    // for BRI-only types the PRI count is 0 and positions start at 1.
    if (r == CFG_SUCCESS) r = HwAddCtiRun(bri.first, bri.count, type, number, pri.count + 1, kModeBri, ctipNum);
    return r;
}

CfgError AddPotsPorts(uint32_t number, uint32_t slot, int ctipNum) {
    uint16_t first = 0;
    uint8_t count = 0;
    const CfgError r = Range(slot, &first, &count);
    if (r != CFG_SUCCESS) return r;
    if (!PortsFree(first, count)) return kCtiPortTaken;
    return HwAddAnalogPorts(first, count, kHwTypePots, number, 1, ctipNum);
}

// BSE 1 takes BRI ports 31 to 38 at positions 1 to 8 and analog ports 101 to 140 at positions 9 to
// 48. Both ranges are checked before anything is added.
CfgError AddBsePorts(uint32_t number, int ctipNum) {
    const uint32_t bri = 8 * number + 23;
    const uint32_t pots = 40 * number + 61;
    if (!PortsFree(bri, 8) || !PortsFree(pots, 40)) return kCtiPortTaken;
    const CfgError r = HwAddCtiRun(bri, 8, kHwTypeBse, number, 1, kModeBri, ctipNum);
    return r != CFG_SUCCESS ? r : HwAddAnalogPorts(pots, 40, kHwTypeBse, number, 9, ctipNum);
}

// Cell ports start inactive unless CTIP-NUM limits them; with all ports
// asked for, a port stays active when a box or key already uses it.
CfgError AddCell32Ports(uint32_t number, uint32_t slot, int ctipNum) {
    uint16_t first = 0;
    uint8_t count = 0;
    CfgError r = Range(slot, &first, &count);
    if (r != CFG_SUCCESS) return r;
    if (!PortsFree(first, count)) return kCtiPortTaken;
    for (uint32_t j = 1; j <= count; ++j) {
        const uint32_t port = first + j - 1;
        uint32_t row = 0;
        r = CtiPortAdd(static_cast<uint16_t>(port), kHwTypeCell32, static_cast<uint8_t>(number),
                       static_cast<uint8_t>(j), kModeCell, &row);
        if (r != CFG_SUCCESS) return r;
        bool active = true;
        if (ctipNum != -1) {
            active = j <= static_cast<uint32_t>(ctipNum);
        } else {
            // Port 507 gives cell 7, which stays active if cell box 4 or cell key 7 exists. With
            // ctipNum 4, positions 1 to 4 stay active and the rest are deactivated.
            const uint32_t cell = port > kCellPortBase ? port - kCellPortBase : 0;
            active = cell != 0 && (Exists(kHwTypeCellBox, CeilHalf(cell)) || Exists(kHwTypeCellKey, cell));
        }
        if (!active) CtiPortDeactivate(row);
        r = static_cast<CfgError>(CtipPrefCreate(row, static_cast<uint16_t>(port)));
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

CfgError AddVpotsPorts(uint32_t number, int ctipNum) {
    // VPOTS 1 takes ports 101 to 116; an overlap with existing rows returns kCtiPortTaken before
    // any port is added.
    const uint32_t first = 16 * number + 85;
    if (!PortsFree(first, 16)) return kCtiPortTaken;
    return HwAddAnalogPorts(first, 16, kHwTypeVpots, number, 1, ctipNum);
}

// Lower-resource types are handled before the switch. Cell-family types add nothing here; they
// only refuse when a cell key and a cell box would claim the same pair. Cell 5 gives box 3, which
// checks keys 5 and 6, and key 6 checks box 3.
CfgError RunAddHook(uint32_t type, uint32_t number, uint32_t slot, int ctipNum) {
    if (LowerResourceType(type) != 0) return AddLowerResource(type, number, slot);
    switch (type) {
    case kHwTypeQpri:
    case kHwTypeBri2:
    case kHwTypeBri4:
    case kHwTypeBri8:
    case kHwTypePb44:
    case kHwTypePb22: return AddIsdnRuns(type, number, slot, ctipNum);
    case kHwTypePots: return AddPotsPorts(number, slot, ctipNum);
    case kHwTypeVpots: return AddVpotsPorts(number, ctipNum);
    case kHwTypeBse: return AddBsePorts(number, ctipNum);
    case kHwTypeCell32: return AddCell32Ports(number, slot, ctipNum);
    case kHwTypeCell:
    case kHwTypeCodec:
    case kHwTypeControl:
    case kHwTypeCellBox: {
        const uint32_t box = CellBoxOf(type, number);
        return Exists(kHwTypeCellKey, 2 * box - 1) || Exists(kHwTypeCellKey, 2 * box) ? kHwConflict : CFG_SUCCESS;
    }
    case kHwTypeCellKey: return Exists(kHwTypeCellBox, CeilHalf(number)) ? kHwConflict : CFG_SUCCESS;
    default: return CFG_SUCCESS;
    }
}

// ---- Family steps ----

CfgError CreateMember(uint32_t type, uint32_t number, uint32_t* slot = nullptr) {
    uint32_t created = 0;
    const CfgError r = HwCreateDevice(type, number, &created);
    if (slot) *slot = created;
    return r;
}

// Every cell-family add needs Cell32 device 1. When it is missing it is created with all ports
// requested (ctipNum -1), and its slot is deleted if the ports fail.
CfgError EnsureCell32() {
    if (Exists(kHwTypeCell32, 1)) return CFG_SUCCESS;
    uint32_t slot = 0;
    CfgError r = CreateMember(kHwTypeCell32, 1, &slot);
    if (r != CFG_SUCCESS) return r;
    r = AddCell32Ports(1, slot, -1);
    if (r != CFG_SUCCESS) HwDeleteSlot(slot);
    return r;
}

// Creates the member's box if it is missing, but not the sibling members, and activates the box's
// CTI range. It then looks up the member's slot again with HwFindSlot before returning it.
CfgError AddCellFamily(uint32_t type, uint32_t number, uint32_t* slot) {
    CfgError r = EnsureCell32();
    if (r != CFG_SUCCESS) return r;
    const uint32_t box = CellBoxOf(type, number);
    if (!Exists(kHwTypeCellBox, box)) {
        uint32_t boxSlot = 0;
        r = CreateMember(kHwTypeCellBox, box, &boxSlot);
        if (r != CFG_SUCCESS) return r;
        HwActivateCtiRange(boxSlot);
    }
    return HwFindSlot(type, number, slot);
}

// Creates each missing member as a bare record, then activates the box's own CTI port range.
CfgError AddCellBoxFamily(uint32_t number, uint32_t* slot) {
    CfgError r = EnsureCell32();
    if (r != CFG_SUCCESS) return r;
    const std::array<std::pair<uint32_t, uint32_t>, 4> members{
        {{kHwTypeCell, 2 * number - 1}, {kHwTypeCell, 2 * number}, {kHwTypeCodec, number}, {kHwTypeControl, number}}};
    for (const auto& [type, n] : members) {
        if (Exists(type, n)) continue;
        r = CreateMember(type, n);
        if (r != CFG_SUCCESS) return r;
    }
    r = HwFindSlot(kHwTypeCellBox, number, slot);
    if (r != CFG_SUCCESS) return r;
    HwActivateCtiRange(*slot);
    return CFG_SUCCESS;
}

CfgError AddCellKeyFamily(uint32_t number, uint32_t* slot) {
    CfgError r = EnsureCell32();
    if (r == CFG_SUCCESS) r = HwFindSlot(kHwTypeCellKey, number, slot);
    if (r == CFG_SUCCESS) HwActivateCtiRange(*slot);
    return r;
}

// On entry *slot is the new box's slot, from which its port range is read. The ports are checked
// free before the hub is created. Box 6 lies in hub 2, whose first box is 5, so 6 is written to
// entry parameter 7 + 1 = 8.
CfgError AddPotsBoxFamily(uint32_t number, uint32_t* slot, int ctipNum) {
    uint16_t first = 0;
    uint8_t count = 0;
    CfgError r = Range(*slot, &first, &count);
    if (r != CFG_SUCCESS) return r;
    if (!PortsFree(first, count)) return kCtiPortTaken;
    const uint32_t hub = (number + 3) / 4;
    if (!Exists(kHwTypePotsHub, hub)) {
        r = CreateMember(kHwTypePotsHub, hub);
        if (r != CFG_SUCCESS) return r;
    }
    r = HwFindSlot(kHwTypePotsBox, number, slot);
    uint32_t hubSlot = 0;
    if (r == CFG_SUCCESS) r = HwFindSlot(kHwTypePotsHub, hub, &hubSlot);
    if (r == CFG_SUCCESS)
        r = WriteByte(hubSlot, static_cast<uint16_t>(kParamHubFirstEntry + number - (4 * hub - 3)),
                      static_cast<uint8_t>(number));
    return r != CFG_SUCCESS ? r : HwAddAnalogPorts(first, count, kHwTypePotsBox, number, 1, ctipNum);
}

// Hub 2 ensures box 5 exists with its ports, then rewrites entries 7 to 10 for boxes 5 to 8. A box
// that does not exist is written as 0.
CfgError AddPotsHubFamily(uint32_t number, uint32_t* slot, int ctipNum) {
    const uint32_t firstBox = 4 * number - 3;
    if (!Exists(kHwTypePotsBox, firstBox)) {
        uint32_t boxSlot = 0;
        CfgError r = CreateMember(kHwTypePotsBox, firstBox, &boxSlot);
        if (r == CFG_SUCCESS) r = AddPotsBoxFamily(firstBox, &boxSlot, ctipNum);
        if (r != CFG_SUCCESS) return r;
    }
    CfgError r = HwFindSlot(kHwTypePotsHub, number, slot);
    for (uint32_t j = 0; r == CFG_SUCCESS && j < kHubEntries; ++j) {
        const uint32_t box = firstBox + j;
        r = WriteByte(*slot, static_cast<uint16_t>(kParamHubFirstEntry + j),
                      Exists(kHwTypePotsBox, box) ? static_cast<uint8_t>(box) : 0);
    }
    return r;
}

CfgError RunFamilyStep(uint32_t type, uint32_t number, uint32_t* slot, int ctipNum) {
    if (IsCellMember(type)) return AddCellFamily(type, number, slot);
    switch (type) {
    case kHwTypeCellBox: return AddCellBoxFamily(number, slot);
    case kHwTypeCellKey: return AddCellKeyFamily(number, slot);
    case kHwTypePotsHub: return AddPotsHubFamily(number, slot, ctipNum);
    case kHwTypePotsBox: return AddPotsBoxFamily(number, slot, ctipNum);
    default: return CFG_SUCCESS;
    }
}

// What the store held before an add, so that a failed add takes back
// whatever it created.
struct AddSnapshot {
    // These flags record which slots and port rows were in use before the add; Restore removes
    // only entries created afterwards.
    std::array<bool, kHwSlotCount> slots{};
    std::array<bool, kCtiPortRows> rows{};
    uint16_t resourceType = 0;
    bool resourceExisted = false;

    void Take(uint32_t type, uint32_t number) {
        for (uint32_t i = 0; i < kHwSlotCount; ++i) slots[i] = HwSlotUsed(i);
        for (uint32_t i = 0; i < kCtiPortRows; ++i) rows[i] = TabRowExists(kCtiPortTable, i);
        resourceType = LowerResourceType(type);
        // A resource is tracked only for lower-resource types, and only when it did not exist
        // before.
        resourceExisted = resourceType != 0 && ResExists(resourceType, static_cast<uint16_t>(number));
    }

    // Restore removes new port rows together with their preference rows, then the resource if this
    // add created it, then the new slots. Values written into records that already existed, such
    // as hub entries, are left as written.
    void Restore(uint32_t number) const {
        for (uint32_t i = 0; i < kCtiPortRows; ++i) {
            if (rows[i] || !TabRowExists(kCtiPortTable, i)) continue;
            CtiPortDelete(i);
            CtipPrefDelete(i);
        }
        if (resourceType != 0 && !resourceExisted && ResExists(resourceType, static_cast<uint16_t>(number)))
            ResRemove(resourceType, static_cast<uint16_t>(number));
        for (uint32_t i = 0; i < kHwSlotCount; ++i)
            if (!slots[i] && HwSlotUsed(i)) HwDeleteSlot(i);
    }
};

// An existing resource and a taken port become kHwConflict; every other error passes through
// unchanged.
CfgError ConflictOf(CfgError r, bool hook) {
    if (r == kResourceExists || r == kCtiPortTaken || (hook && r == kHwConflict)) return kHwConflict;
    return r;
}

// ---- Deletion ----

bool IsRunningNumber(uint32_t type, uint32_t number) { return number != 0 && HwIsRunning(type, number); }

// The box is deleted only when it exists and no other member exists. The member's slot is looked
// up again afterwards for the final delete.
CfgError DeleteCellFamily(uint32_t type, uint32_t number, uint32_t* slot) {
    const uint32_t box = CellBoxOf(type, number);
    if (!Exists(kHwTypeCellBox, box)) return CFG_SUCCESS;
    const std::array<std::pair<uint32_t, uint32_t>, 4> members{
        {{kHwTypeCell, 2 * box - 1}, {kHwTypeCell, 2 * box}, {kHwTypeCodec, box}, {kHwTypeControl, box}}};
    for (const auto& [t, n] : members)
        if ((t != type || n != number) && Exists(t, n)) return CFG_SUCCESS;
    uint32_t boxSlot = 0;
    CfgError r = HwFindSlot(kHwTypeCellBox, box, &boxSlot);
    if (r == CFG_SUCCESS) r = HwDeleteSlot(boxSlot);
    return r != CFG_SUCCESS ? r : HwFindSlot(type, number, slot);
}

// Each existing member record is deleted directly with HwDeleteSlot, without removing its own CTI
// ports, before the box's range is deactivated.
CfgError DeleteCellBoxFamily(uint32_t number, uint32_t* slot) {
    const std::array<std::pair<uint32_t, uint32_t>, 4> members{
        {{kHwTypeCell, 2 * number - 1}, {kHwTypeCell, 2 * number}, {kHwTypeCodec, number}, {kHwTypeControl, number}}};
    for (const auto& [t, n] : members) {
        uint32_t memberSlot = 0;
        if (HwFind(t, n, &memberSlot)) {
            const CfgError r = HwDeleteSlot(memberSlot);
            if (r != CFG_SUCCESS) return r;
        }
    }
    const CfgError r = HwFindSlot(kHwTypeCellBox, number, slot);
    if (r == CFG_SUCCESS) HwDeactivateCtiRange(*slot);
    return r;
}

// If other boxes remain in the hub, only this box's entry is cleared to 0. Otherwise the hub is
// deleted; box 6 alone in hub 2, for example, removes hub 2.
CfgError DeletePotsBoxFamily(uint32_t number, uint32_t* slot) {
    const uint32_t hub = (number + 3) / 4;
    uint32_t hubSlot = 0;
    if (!HwFind(kHwTypePotsHub, hub, &hubSlot)) return CFG_SUCCESS;
    bool others = false;
    for (uint32_t box = 4 * hub - 3; box <= 4 * hub; ++box)
        if (box != number && Exists(kHwTypePotsBox, box)) others = true;
    if (others) return WriteByte(hubSlot, static_cast<uint16_t>(kParamHubFirstEntry + number - (4 * hub - 3)), 0);
    const CfgError r = HwDeleteSlot(hubSlot);
    return r != CFG_SUCCESS ? r : HwFindSlot(kHwTypePotsBox, number, slot);
}

// Each box's CTI ports and record go first. The hub's own slot is returned for the caller to
// delete.
CfgError DeletePotsHubFamily(uint32_t number, uint32_t* slot) {
    for (uint32_t box = 4 * number - 3; box <= 4 * number; ++box) {
        uint32_t boxSlot = 0;
        if (!HwFind(kHwTypePotsBox, box, &boxSlot)) continue;
        CfgError r = HwDeleteCtiPortsOfDevice(kHwTypePotsBox, box);
        if (r == CFG_SUCCESS) r = HwDeleteSlot(boxSlot);
        if (r != CFG_SUCCESS) return r;
    }
    return HwFindSlot(kHwTypePotsHub, number, slot);
}

CfgError RunDeleteFamilyStep(uint32_t type, uint32_t number, uint32_t* slot) {
    if (IsCellMember(type)) return DeleteCellFamily(type, number, slot);
    switch (type) {
    case kHwTypeCellBox: return DeleteCellBoxFamily(number, slot);
    case kHwTypeCellKey: HwDeactivateCtiRange(*slot); return CFG_SUCCESS;
    case kHwTypePotsBox: return DeletePotsBoxFamily(number, slot);
    case kHwTypePotsHub: return DeletePotsHubFamily(number, slot);
    default: return CFG_SUCCESS;
    }
}

// Port numbers in the range without a row are skipped.
void SetRangeActive(uint32_t slot, bool active) {
    uint16_t first = 0;
    uint8_t count = 0;
    if (Range(slot, &first, &count) != CFG_SUCCESS) return;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t row = 0;
        if (!CtiPortFind(static_cast<uint16_t>(first + i), &row)) continue;
        if (active)
            CtiPortActivate(row);
        else
            CtiPortDeactivate(row);
    }
}

}  // namespace

// Checks run in order, then a snapshot, the bare record, the type hook and the family step. A
// failure in the hook or the family step restores the snapshot. A ctiPortCount of -1 leaves every
// port active.
CfgError HwAddDevice(uint32_t type, uint32_t number, int ctiPortCount) {
    if (!HwContainerExists()) return CFG_NOT_INITIALIZED;
    if (!HwIsTypeInRange(type) || !HwIsKnownType(type)) return CFG_INVALID_HW_TYPE;
    if (HwFind(type, number, nullptr)) return kHwDeviceExists;
    if (HwTypeHasCtiPorts(type) && !TabExists(kCtiPortTable)) return kCtiServiceMissing;
    AddSnapshot before;
    before.Take(type, number);
    uint32_t slot = 0;
    CfgError r = HwCreateDevice(type, number, &slot);
    if (r != CFG_SUCCESS) return r;
    r = RunAddHook(type, number, slot, ctiPortCount);
    if (r != CFG_SUCCESS) {
        before.Restore(number);
        return ConflictOf(r, true);
    }
    r = RunFamilyStep(type, number, &slot, ctiPortCount);
    if (r != CFG_SUCCESS) {
        before.Restore(number);
        return ConflictOf(r, false);
    }
    return CFG_SUCCESS;
}

CfgError HwDeleteDevice(uint32_t type, uint32_t number, bool force, bool cascade) {
    if (!HwContainerExists()) return CFG_NOT_INITIALIZED;
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    uint32_t slot = 0;
    if (!HwFind(type, number, &slot)) return CFG_INVALID_HW_INDEX;
    return HwDeleteDeviceSlot(slot, force, cascade);
}

// Without force, a box or hub with any running member refuses, and a cascading delete also refuses
// when the device itself is running. With cascade, lower resources and CTI ports (except for CTIHA
// and pots hubs) go before the family step and the slot.
CfgError HwDeleteDeviceSlot(uint32_t slot, bool force, bool cascade) {
    if (!HwContainerExists()) return CFG_NOT_INITIALIZED;
    uint32_t type = 0, number = 0;
    if (HwGetTypeAndNumber(slot, &type, &number) != CFG_SUCCESS) return CFG_INVALID_HW_INDEX;
    if (!force && ((type == kHwTypeCellBox && HwIsCellBoxRunning(slot)) ||
                   (type == kHwTypePotsHub && HwIsPotsHubRunning(slot))))
        return kCardRunning;
    if (cascade) {
        if (!force && HwIsRunningSlot(slot)) return kCardRunning;
        // HwGetLowerResources fills at most one entry, so this buffer of 10 is never filled.
        uint16_t ports[10];
        uint32_t count = 10;
        CfgError r = HwGetLowerResources(slot, ports, &count);
        for (uint32_t i = 0; r == CFG_SUCCESS && i < count; ++i) {
            if (ports[i] == kHwLowerPortNone) continue;
            uint16_t resType = 0, resNumber = 0;
            PortGetResource(ports[i], &resType, &resNumber);
            r = static_cast<CfgError>(ResRemove(resType, resNumber));
        }
        if (r != CFG_SUCCESS) return r;
        if (HwTypeHasCtiPorts(type) && type != kHwTypeCtiha && type != kHwTypePotsHub) {
            r = HwDeleteCtiPortsOfDevice(type, number);
            if (r != CFG_SUCCESS) return r;
        }
    }
    const CfgError r = RunDeleteFamilyStep(type, number, &slot);
    return r != CFG_SUCCESS ? r : HwDeleteSlot(slot);
}

// Each pass deletes the first CTI-bearing device found and rescans from slot 0, since a family
// delete can remove other slots. Results of the deletes are ignored, and at most kHwSlotCount + 1
// passes run.
CfgError HwDeleteAllCtiDevices() {
    if (!HwContainerExists()) return CFG_NOT_INITIALIZED;
    for (uint32_t pass = 0; pass < kHwSlotCount + 1; ++pass) {
        bool found = false;
        for (uint32_t slot = 0; slot < kHwSlotCount && !found; ++slot) {
            if (!HwSlotUsed(slot) || !HwTypeHasCtiPorts(HwGetType(slot))) continue;
            found = true;
            HwDeleteDeviceSlot(slot, true, true);
        }
        if (!found) break;
    }
    return CFG_SUCCESS;
}

// Rows are matched on device type (2 bytes) and number (1 byte); any read error ends the scan with
// that error.
CfgError HwDeleteCtiPortsOfDevice(uint32_t type, uint32_t number) {
    for (uint32_t row = 0; row < kCtiPortRows; ++row) {
        if (!TabRowExists(kCtiPortTable, row)) continue;
        uint16_t rowType = 0;
        uint8_t rowNumber = 0;
        uint32_t length = sizeof rowType;
        CfgError r = TabGetParam(kCtiPortTable, row, kParamDeviceType, &rowType, &length);
        length = sizeof rowNumber;
        if (r == CFG_SUCCESS) r = TabGetParam(kCtiPortTable, row, kParamDeviceNumber, &rowNumber, &length);
        if (r != CFG_SUCCESS) return r;
        if (rowType != type || rowNumber != number) continue;
        r = CtiPortDelete(row);
        if (r == CFG_SUCCESS) r = static_cast<CfgError>(CtipPrefDelete(row));
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

// A failed read gives 0, so such a device counts as not running.
bool HwIsRunningSlot(uint32_t slot) { return HwSlotUsed(slot) && ReadField(slot, kParamRunning, 1) == 1; }

bool HwIsRunning(uint32_t type, uint32_t number) {
    uint32_t slot = 0;
    return HwIsTypeInRange(type) && HwFind(type, number, &slot) && HwIsRunningSlot(slot);
}

bool HwTypeHasRunning(uint32_t type) {
    for (uint32_t slot = 0; slot < kHwSlotCount; ++slot)
        if (HwGetType(slot) == type && HwIsRunningSlot(slot)) return true;
    return false;
}

// Parameters 5 to 8 of the box name a cell, a cell, a codec and a control. Entries of 0 never
// count as running.
bool HwIsCellBoxRunning(uint32_t slot) {
    if (HwGetType(slot) != kHwTypeCellBox) return false;
    constexpr uint32_t kMemberTypes[] = {kHwTypeCell, kHwTypeCell, kHwTypeCodec, kHwTypeControl};
    for (uint32_t i = 0; i < 4; ++i)
        if (IsRunningNumber(kMemberTypes[i], ReadField(slot, static_cast<uint16_t>(kParamBoxFirstCell + i), 1)))
            return true;
    return false;
}

bool HwIsPotsHubRunning(uint32_t slot) {
    if (HwGetType(slot) != kHwTypePotsHub) return false;
    for (uint32_t j = 0; j < kHubEntries; ++j)
        if (IsRunningNumber(kHwTypePotsBox, ReadField(slot, static_cast<uint16_t>(kParamHubFirstEntry + j), 1)))
            return true;
    return false;
}

// Positions start at firstPosition. Ports whose position is beyond ctipNum are deactivated. Each
// even index, i = 0, 2 and so on, gets a multipoint line, so ports 31 and 33 of a run from 31 to
// 34 do.
CfgError HwAddCtiRun(uint32_t first, uint32_t count, uint32_t type, uint32_t number, uint32_t firstPosition,
                     uint8_t mode, int ctipNum) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t position = firstPosition + i;
        uint32_t row = 0;
        CfgError r = CtiPortAdd(static_cast<uint16_t>(first + i), static_cast<uint16_t>(type),
                                static_cast<uint8_t>(number), static_cast<uint8_t>(position), mode, &row);
        if (r != CFG_SUCCESS) return r;
        if (ctipNum != -1 && position > static_cast<uint32_t>(ctipNum)) CtiPortDeactivate(row);
        r = static_cast<CfgError>(CtipPrefCreate(row, static_cast<uint16_t>(first + i)));
        if (r != CFG_SUCCESS) return r;
        if (i % 2 == 0) SetRunLine(row);
    }
    return CFG_SUCCESS;
}

// Fails with CFG_RESOURCE_NOT_PRESENT when the CTI number length cannot be read. Each port gets an
// automatic number and the hold, CT and SS bytes set to 1; VPOTS ports also get the device byte
// set to 1.
CfgError HwAddAnalogPorts(uint32_t first, uint32_t count, uint32_t type, uint32_t number, uint32_t firstPosition,
                          int ctipNum) {
    uint8_t numLength = 0;
    if (CtiSysGetNumLength(&numLength) != CFG_SUCCESS) return CFG_RESOURCE_NOT_PRESENT;
    const bool vpots = type == kHwTypeVpots;
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t port = static_cast<uint16_t>(first + i);
        const uint32_t position = firstPosition + i;
        uint32_t row = 0;
        CfgError r = CtiPortAdd(port, static_cast<uint16_t>(type), static_cast<uint8_t>(number),
                                static_cast<uint8_t>(position), vpots ? kModeVpots : kModePots, &row);
        if (r == CFG_SUCCESS) r = CtiPortSetAutoNum(port, row, numLength);
        if (r == CFG_SUCCESS) r = SetPortByte(row, kParamHold, 1);
        if (r == CFG_SUCCESS) r = SetPortByte(row, kParamCt, 1);
        if (r == CFG_SUCCESS) r = SetPortByte(row, kParamSs, 1);
        if (r == CFG_SUCCESS && vpots) r = SetPortByte(row, kParamDevice, 1);
        if (r != CFG_SUCCESS) return r;
        if (ctipNum != -1 && position > static_cast<uint32_t>(ctipNum)) CtiPortDeactivate(row);
        r = static_cast<CfgError>(CtipPrefCreate(row, port));
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

// The range is read here and again in SetRangeActive. The returned code comes from this first read
// only.
CfgError HwActivateCtiRange(uint32_t slot) {
    uint16_t first = 0;
    uint8_t count = 0;
    const CfgError r = Range(slot, &first, &count);
    if (r == CFG_SUCCESS) SetRangeActive(slot, true);
    return r;
}

CfgError HwDeactivateCtiRange(uint32_t slot) {
    uint16_t first = 0;
    uint8_t count = 0;
    const CfgError r = Range(slot, &first, &count);
    if (r == CFG_SUCCESS) SetRangeActive(slot, false);
    return r;
}

// Reports at most one port. *count becomes 0 for a type without a lower-port parameter or without
// an entry in the table of lower resources.
CfgError HwGetLowerResources(uint32_t slot, uint16_t* ports, uint32_t* count) {
    if (!ports || !count || *count < 1) return CFG_INVALID_POINTER;
    const uint16_t paramId = HwLowerPortParam(HwGetType(slot));
    if (paramId == 0 || LowerResourceType(HwGetType(slot)) == 0) {
        *count = 0;
        return CFG_SUCCESS;
    }
    CfgError r = CFG_SUCCESS;
    ports[0] = static_cast<uint16_t>(ReadField(slot, paramId, 2, &r));
    if (r != CFG_SUCCESS) return r;
    *count = 1;
    return CFG_SUCCESS;
}

// The whole buffer is zeroed first. Ports are stored in row order until it is full, and *count is
// set to the number stored. Rows whose device cannot be read are skipped.
CfgError HwListCtiPorts(uint32_t type, uint32_t number, uint16_t* ports, uint32_t* count) {
    if (!HwTypeHasCtiPorts(type)) return CFG_INVALID_HW_TYPE;
    if (!ports || !count) return CFG_INVALID_POINTER;
    if (*count == 0) return CFG_INVALID_LENGTH;
    std::memset(ports, 0, *count * sizeof *ports);
    uint32_t stored = 0;
    for (uint32_t row = 0; row < kCtiPortRows && stored < *count; ++row) {
        int rowType = 0, rowNumber = 0;
        if (!TabRowExists(kCtiPortTable, row) || CtiPortGetDevice(row, &rowType, &rowNumber) != CFG_SUCCESS) continue;
        if (static_cast<uint32_t>(rowType) != type || static_cast<uint32_t>(rowNumber) != number) continue;
        uint16_t port = 0;
        CtiPortGetNumber(row, &port);
        ports[stored++] = port;
    }
    *count = stored;
    return CFG_SUCCESS;
}

CfgError HwListCtiPortsOfSlot(uint32_t slot, uint16_t* ports, uint32_t* count) {
    uint32_t type = 0, number = 0;
    if (HwGetTypeAndNumber(slot, &type, &number) != CFG_SUCCESS) return CFG_INVALID_HW_INDEX;
    return HwListCtiPorts(type, number, ports, count);
}
