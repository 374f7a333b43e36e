// The replacement engine: sorting of the device lists, lookup of the table
// entry, the report of the ports to delete, and the one interpreter that
// carries out the steps of every entry.
//
// Before the first change every need of the entry is checked against the
// store as it will be step by step (old devices present, new ones absent,
// ports to add free, ports to re-bind or delete present); a step that still
// fails puts the devices, the CTI ports and their preferences rows back as
// they were.
#include <bitset>
#include <vector>

#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_neighbours.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/cti_port_table.h"
#include "hardware/hw_service.h"
#include "hardware/replace/dev_replace.h"

namespace {

// kHwConflict means a port to free or add already exists; kCtiServiceMissing means the CTI port
// table is absent.
constexpr CfgError kHwConflict = 57;
constexpr CfgError kCtiServiceMissing = 63;
// This preferences table is copied and restored together with the CTI port table, and its rows are
// deleted at the same row index as their port.
constexpr uint32_t kCtipPrefTable = 4153;

constexpr uint16_t kParamPortKind = 3;
constexpr uint16_t kParamPortNumber = 4;
constexpr uint16_t kParamPortPosition = 5;
constexpr uint16_t kParamHubFirstEntry = 7;

// A list is usable only when it is not null and holds 1 to kDevReplaceMaxList entries.
bool ListOk(const DevPair* list, uint32_t count) { return list && count >= 1 && count <= kDevReplaceMaxList; }

// Ascending by kind, then number; an entry without kind or number never
// moves forward.
void SortList(DevPair* list, uint32_t count) {
    // Bubble passes repeat until a pass makes no swap. RowMatches compares kinds by position, so
    // this order decides which entries can match. Example: (kind 3, number 2), (3, 1), (1, 5)
    // becomes (1, 5), (3, 1), (3, 2).
    if (count < 2) return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (uint32_t i = 0; i + 1 < count; ++i) {
            DevPair& a = list[i];
            DevPair& b = list[i + 1];
            if (b.kind == 0 || b.number == 0) continue;
            if (a.kind > b.kind || (a.kind == b.kind && a.number > b.number)) {
                std::swap(a, b);
                swapped = true;
            }
        }
    }
}

// Resolves a DevRef: 0..4 index the old list, 5..9 the new list, and anything else (DevNone) has
// no device and reads as number 0. Port evaluates mul * n + add. Old BRI2-3 with mul 2 and add 31
// gives port 37; DevNone with add 101 gives 101.
struct Lists {
    const DevPair* olds;
    const DevPair* news;

    const DevPair* Device(uint8_t ref) const {
        if (ref < DevNew0) return &olds[ref];
        if (ref <= DevNew4) return &news[ref - DevNew0];
        return nullptr;
    }
    int Number(uint8_t ref) const {
        const DevPair* pair = Device(ref);
        return pair ? pair->number : 0;
    }
    int Port(const DevPortExpr& e) const { return e.mul * Number(e.ref) + e.add; }
};

// Eq uses integer division: with old number 3, mul 1, add 1 and div 2, the target must be 2. A
// zero divisor makes the term fail instead of dividing. A zero-filled term has op None and holds,
// so unused rule slots never reject an entry.
bool TermHolds(const DevRuleTerm& t, const Lists& l) {
    const int target = l.Number(t.target);
    switch (t.op) {
    case DevRuleOp::None: return true;
    case DevRuleOp::Eq: return t.div != 0 && target == (t.mul * l.Number(t.base) + t.add) / t.div;
    case DevRuleOp::Less: return target < t.add;
    case DevRuleOp::Odd: return target % 2 == 1;
    case DevRuleOp::Even: return target % 2 == 0;
    }
    return false;
}

bool RowMatches(const cDevReplaceRow& row, const DevPair* olds, uint32_t oldCount, const DevPair* news,
                uint32_t newCount) {
    // Counts, then kinds position by position, must match before the rule is tried, so the result
    // depends on the order of the lists.
    if (row.oldCount != oldCount || row.newCount != newCount) return false;
    for (uint32_t i = 0; i < oldCount; ++i)
        if (row.oldKinds[i] != olds[i].kind) return false;
    for (uint32_t i = 0; i < newCount; ++i)
        if (row.newKinds[i] != news[i].kind) return false;
    const Lists lists{olds, news};
    for (const DevRuleTerm& term : row.rule)
        if (!TermHolds(term, lists)) return false;
    return true;
}

// The rows of the CTI port and preferences tables, to put them back.
struct TableImage {
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t rows = 0;
    std::vector<uint8_t> data;

    // Copies every record up to the table's capacity, used or not, so Restore can write the whole
    // table back row by row.
    void Take(uint32_t table) {
        id = table;
        size = TabRecordSize(table);
        rows = TabCapacity(table);
        data.assign(static_cast<size_t>(size) * rows, 0);
        for (uint32_t row = 0; row < rows; ++row) TabGetRecord(table, row, &data[size_t{row} * size], size);
    }
    void Restore() const {
        for (uint32_t row = 0; row < rows; ++row) TabSetRecord(id, row, &data[size_t{row} * size], size);
    }
};

struct StoreImage {
    HwContainerImage devices;
    TableImage ports;
    TableImage prefs;

    // Both tables are copied before the device image, and only the device image's result is
    // returned.
    CfgError Take() {
        ports.Take(kCtiPortTable);
        prefs.Take(kCtipPrefTable);
        return HwContainerTakeImage(&devices);
    }
    void Restore() const {
        HwContainerRestoreImage(devices);
        ports.Restore();
        prefs.Restore();
    }
};

bool PortInRange(int port) { return port >= 1 && port <= kCtiMaxPort; }

// The entry's needs against the CTI ports as each step leaves them.
CfgError CheckNeeds(const cDevReplaceRow& row, const Lists& l) {
    // present starts as the current CTI ports and is updated as each step would change it. Free
    // and the adds need a port to be absent, and the adds then mark it present. Rebind and Delete
    // need it present, and Delete clears it. So Free followed by AddIsdn on the same ports passes,
    // while Delete followed by Rebind of a port fails. Steps with count 0 (Create, Hub,
    // zero-filled slots) check no ports.
    for (uint32_t i = 0; i < row.oldCount; ++i)
        if (!HwFind(l.olds[i].kind, l.olds[i].number, nullptr)) return kHwDeviceMissing;
    for (uint32_t i = 0; i < row.newCount; ++i)
        if (HwFind(l.news[i].kind, l.news[i].number, nullptr)) return kHwDeviceExists;
    std::bitset<kCtiMaxPort + 1> present;
    for (uint16_t port = 1; port <= kCtiMaxPort; ++port) {
        uint32_t found = 0;
        present[port] = CtiPortFind(port, &found) != 0;
    }
    for (const DevStep& step : row.steps) {
        const int first = l.Port(step.first);
        // Example: a step at old BRI2-3 with mul 2, add 31 and count 2 checks ports 37 and 38. Any
        // port outside 1..kCtiMaxPort stops the check.
        for (int port = first; port < first + step.count; ++port) {
            if (!PortInRange(port)) return CFG_INVALID_VALUE;
            switch (step.op) {
            case DevStepOp::Free:
                if (present[port]) return kHwConflict;
                break;
            case DevStepOp::AddIsdn:
            case DevStepOp::AddAnalog:
                if (present[port]) return kHwConflict;
                present[port] = true;
                break;
            case DevStepOp::Rebind:
                if (!present[port]) return kCtiPortMissing;
                break;
            case DevStepOp::Delete:
                if (!present[port]) return kCtiPortMissing;
                present[port] = false;
                break;
            default: break;
            }
        }
        // An analogue add also needs the number length to be readable; checking it here makes that
        // failure come before any change.
        if (step.op == DevStepOp::AddAnalog) {
            uint8_t numLength = 0;
            const CfgError r = CtiSysGetNumLength(&numLength);
            if (r != CFG_SUCCESS) return r;
        }
    }
    return CFG_SUCCESS;
}

// Used for Rebind steps with position 0. Only kind and number are written, so the position stays;
// the device number is stored as one byte. If the kind write fails, the number is not written.
CfgError RebindByRow(uint16_t port, uint16_t kind, uint8_t number) {
    uint32_t row = 0;
    if (!CtiPortFind(port, &row)) return kCtiPortMissing;
    uint32_t length = sizeof kind;
    CfgError r = TabSetParam(kCtiPortTable, row, kParamPortKind, &kind, &length);
    length = sizeof number;
    if (r == CFG_SUCCESS) r = TabSetParam(kCtiPortTable, row, kParamPortNumber, &number, &length);
    return r;
}

// The preferences row with the port's row index is deleted after the port itself, and is skipped
// when the port delete fails.
CfgError DeletePort(uint16_t port) {
    uint32_t row = 0;
    if (!CtiPortFind(port, &row)) return kCtiPortMissing;
    CfgError r = CtiPortDelete(row);
    if (r == CFG_SUCCESS) r = static_cast<CfgError>(CtipPrefDelete(row));
    return r;
}

// The POTSHUB of a new POTSBOX, created when absent; its entry names the box.
CfgError SetHubEntry(uint16_t box) {
    // Each hub takes four boxes. Box 6 gives hub (6 + 3) / 4 = 2, whose boxes are 5..8, so its
    // entry is parameter kParamHubFirstEntry + 6 - 5 = 8; box 5 writes parameter 7.
    const uint32_t hub = (box + 3u) / 4u;
    uint32_t slot = 0;
    if (!HwFind(kHwTypePotsHub, hub, &slot)) {
        const CfgError r = HwCreateDevice(kHwTypePotsHub, hub, &slot);
        if (r != CFG_SUCCESS) return r;
    }
    uint8_t value = static_cast<uint8_t>(box);
    uint32_t length = 1;
    return HwSetParam(slot, static_cast<uint16_t>(kParamHubFirstEntry + box - (4 * hub - 3)), &value, &length);
}

// device is null for steps that name DevNone, but only Create, Hub, AddIsdn, AddAnalog and Rebind
// read it. Free needs nothing at run time and falls to the default. For Rebind with position 5 and
// count 4, the ports get positions 5..8; position 0 keeps each port's position through
// RebindByRow.
CfgError RunStep(const DevStep& step, const Lists& l) {
    const DevPair* device = l.Device(step.device);
    const uint32_t first = static_cast<uint32_t>(l.Port(step.first));
    switch (step.op) {
    case DevStepOp::Create: return HwCreateDevice(device->kind, device->number, nullptr);
    case DevStepOp::Hub: return SetHubEntry(device->number);
    case DevStepOp::AddIsdn:
        return HwAddCtiRun(first, step.count, device->kind, device->number, step.position, step.mode, -1);
    case DevStepOp::AddAnalog:
        return HwAddAnalogPorts(first, step.count, device->kind, device->number, step.position, step.ctipNum);
    case DevStepOp::Rebind:
        for (uint32_t i = 0; i < step.count; ++i) {
            const uint16_t port = static_cast<uint16_t>(first + i);
            const CfgError r =
                step.position != 0
                    ? DevReplaceRebindPort(port, device->kind, device->number, static_cast<uint8_t>(step.position + i))
                    : RebindByRow(port, device->kind, static_cast<uint8_t>(device->number));
            if (r != CFG_SUCCESS) return r;
        }
        return CFG_SUCCESS;
    case DevStepOp::Delete:
        for (uint32_t i = 0; i < step.count; ++i) {
            const CfgError r = DeletePort(static_cast<uint16_t>(first + i));
            if (r != CFG_SUCCESS) return r;
        }
        return CFG_SUCCESS;
    default: return CFG_SUCCESS;
    }
}

CfgError RunRow(const cDevReplaceRow& row, const Lists& l) {
    // The first None step ends the run, since unused step slots are zero and read as None. The old
    // devices are deleted only after every step has succeeded, and the first failure returns its
    // code.
    for (const DevStep& step : row.steps) {
        if (step.op == DevStepOp::None) break;
        const CfgError r = RunStep(step, l);
        if (r != CFG_SUCCESS) return r;
    }
    for (uint32_t i = 0; i < row.oldCount; ++i) {
        const CfgError r = HwDeleteDevice(l.olds[i].kind, l.olds[i].number, false, false);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

}  // namespace

void DevPairClear(DevPair* pair) {
    // A null pair is ignored.
    if (pair) *pair = DevPair{0, 0};
}

bool DevReplaceFindRow(const DevPair* oldList, uint32_t oldCount, const DevPair* newList, uint32_t newCount,
                       const cDevReplaceRow** found) {
    if (!ListOk(oldList, oldCount) || !ListOk(newList, newCount)) return false;
    uint32_t count = 0;
    const cDevReplaceRow* rows = DevReplaceRows(&count);
    // Entries are tried in table order and the first match wins. found is left untouched when
    // nothing matches.
    for (uint32_t i = 0; i < count; ++i) {
        if (!RowMatches(rows[i], oldList, oldCount, newList, newCount)) continue;
        if (found) *found = &rows[i];
        return true;
    }
    return false;
}

bool DevReplaceCheck(DevPair* oldList, uint32_t oldCount, DevPair* newList, uint32_t newCount) {
    if (!ListOk(oldList, oldCount) || !ListOk(newList, newCount)) return false;
    // The caller's arrays are reordered in place even when no entry matches.
    SortList(oldList, oldCount);
    SortList(newList, newCount);
    return DevReplaceFindRow(oldList, oldCount, newList, newCount, nullptr);
}

bool DevReplacePortMap(const DevPair* oldList, uint32_t oldCount, const DevPair* newList, uint32_t newCount,
                       uint16_t* first1, uint16_t* last1, uint16_t* first2, uint16_t* last2) {
    const cDevReplaceRow* row = nullptr;
    // Nothing is written without a match, or when the entry reports no first range. last = first +
    // count - 1, so QPRI-2 with mul 4, add -1 and count 2 gives ports 7..8.
    if (!DevReplaceFindRow(oldList, oldCount, newList, newCount, &row) || row->deleted[0].count == 0) return false;
    const Lists lists{oldList, newList};
    uint16_t* firsts[2] = {first1, first2};
    uint16_t* lasts[2] = {last1, last2};
    for (uint32_t i = 0; i < 2; ++i) {
        const DevPortRange& range = row->deleted[i];
        if (range.count == 0) continue;
        const int first = lists.Port(range.first);
        if (firsts[i]) *firsts[i] = static_cast<uint16_t>(first);
        if (lasts[i]) *lasts[i] = static_cast<uint16_t>(first + range.count - 1);
    }
    return true;
}

CfgError DevReplaceExecute(DevPair* oldList, uint32_t oldCount, DevPair* newList, uint32_t newCount) {
    // The structural checks, the match and CheckNeeds all run before the image is taken, so their
    // failures leave the store unchanged; only the order of the caller's lists has changed.
    if (!HwContainerExists()) return CFG_NOT_INITIALIZED;
    if (!TabExists(kCtiPortTable)) return kCtiServiceMissing;
    if (!ListOk(oldList, oldCount) || !ListOk(newList, newCount)) return CFG_INVALID_HW_TYPE;
    SortList(oldList, oldCount);
    SortList(newList, newCount);
    const cDevReplaceRow* row = nullptr;
    if (!DevReplaceFindRow(oldList, oldCount, newList, newCount, &row)) return kDevReplaceNotAllowed;
    const Lists lists{oldList, newList};
    CfgError r = CheckNeeds(*row, lists);
    if (r != CFG_SUCCESS) return r;
    StoreImage before;
    r = before.Take();
    if (r != CFG_SUCCESS) return r;
    r = RunRow(*row, lists);
    if (r != CFG_SUCCESS) before.Restore();
    return r;
}

CfgError DevReplaceRebindPort(uint16_t ctiPort, uint16_t kind, uint16_t number, uint8_t position) {
    uint32_t length = sizeof kind;
    // Addresses the port by number rather than by row. Kind is written as two bytes, then the
    // number truncated to one byte, then position, each only if the previous write succeeded.
    CfgError r = CtiPortSetParamByNumber(ctiPort, kParamPortKind, &kind, &length);
    uint8_t byte = static_cast<uint8_t>(number);
    length = 1;
    if (r == CFG_SUCCESS) r = CtiPortSetParamByNumber(ctiPort, kParamPortNumber, &byte, &length);
    length = 1;
    if (r == CFG_SUCCESS) r = CtiPortSetParamByNumber(ctiPort, kParamPortPosition, &position, &length);
    return r;
}
