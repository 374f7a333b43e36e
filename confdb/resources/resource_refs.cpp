// References to resources and their ports from named lists, tables and
// other ports, and the named-list references that ports hold. Every search
// runs as a query or clears what it finds.
#include <bitset>
#include <cstring>
#include <iterator>

#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/field_access.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/list_services.h"
#include "confdb/subsystems/user_services.h"

namespace {

// Query returns at the first reference it finds. Clear visits every reference, removes it and
// reports whether there was any. QueryActive counts only references held by active users, as each
// search below decides.
enum class Mode { Query, Clear, QueryActive };

// Named lists are looked up by ids 1..250; kResourceListItems is the item type of lists whose
// items are resources.
constexpr uint32_t kMaxListId = 250;
constexpr uint8_t kResourceListItems = 11;
constexpr uint32_t kIpPortTable = 4109;
constexpr uint32_t kUserTable = 4104;
constexpr uint32_t kCtiLinkTable = 4150;
constexpr uint16_t kPortCtiSys = 174;
constexpr uint16_t kPortPLinkE = 159;
constexpr uint16_t kPortDUd = 225;
constexpr uint16_t kPortEthMod = 239;
constexpr uint16_t kPortMipt2 = 235;
// kNoIpRef is the value that PLinkE parameters 26 and 27 are cleared to; kIpRefUnset is the value
// that the columns of table 4115 are cleared to.
constexpr uint16_t kNoIpRef = 0xFFFF;
constexpr uint16_t kIpRefUnset = 0xFFFD;

// ---- Named lists ----

bool NamedListsHold(uint16_t type, uint16_t number, Mode mode)
{
    // The name is built once because ListItemDelete removes an item by its name. A clear goes
    // through all 250 ids, so every list that holds the resource loses it.
    char name[kResNameSize];
    ResNameToBuffer(type, number, name, sizeof(name));
    bool found = false;
    for (uint32_t id = 1; id <= kMaxListId; ++id) {
        uint8_t itemType = 0;
        if (StoreLists().ListGetItemType(id, &itemType) != CFG_SUCCESS || itemType != kResourceListItems)
            continue;
        if (!StoreLists().ListMatchResource(id, type, number))
            continue;
        found = true;
        if (mode != Mode::Clear)
            return true;
        // Only a clear reaches this line; queries have already returned at the first matching
        // list.
        StoreLists().ListItemDelete(id, name);
    }
    return found;
}

// ---- Tables that hold port indexes ----

struct PortRefTable {
    uint32_t table;
    uint32_t firstRow;
    uint32_t lastRow;  // 0: up to the row count of the table
    // A column of 0 is an unused entry and is skipped.
    uint16_t columns[2];
};
// The user table's row range is not fixed: at run time it runs from the users' first row to the
// last row of the table.
constexpr PortRefTable kPortRefTables[] = {
    {4097, 0, 255, {2, 7}},
    {4098, 0, 63, {2, 4}},
    {kUserTable, 0, 0, {7}},
    {kIpPortTable, 1, 999, {7, 29}},
    {kCtiLinkTable, 1, 1000, {2}},
};

// Rows of a table to scan, used rows only: a free row names nothing.
template <class Fn>
bool ForUsedRows(uint32_t table, uint32_t first, uint32_t last, Fn fn)
{
    // A missing table scans nothing. last is clamped to capacity - 1, so last 999 with capacity
    // 500 scans up to row 499. When fn returns true, the scan stops and the result is true.
    if (!TabExists(table))
        return false;
    const uint32_t capacity = TabCapacity(table);
    if (last >= capacity)
        last = capacity == 0 ? 0 : capacity - 1;
    for (uint32_t row = first; row <= last && row < capacity; ++row)
        if (TabRowExists(table, row) && fn(row))
            return true;
    return false;
}

// References to port p of resource (type, number) in the tables. ownIpRow is
// the resource's own row of the IP port table (0 for none), which is not a
// reference to its own ports.
bool TablesReferPort(uint16_t p, uint16_t ownIpRow, Mode mode)
{
    // Clear rewrites every matching column to kPortNone and returns whether any matched; queries
    // return at the first match.
    bool found = false;
    for (const PortRefTable& ref : kPortRefTables) {
        uint32_t first = ref.firstRow;
        uint32_t last = ref.lastRow;
        if (ref.table == kUserTable) {
            CTabConfBlock* users = TabGet(kUserTable);
            if (!users || users->GetRowCount() == 0)
                continue;
            // Rows of the user table before UserFirstRowIndex are not scanned.
            first = StoreUsers().UserFirstRowIndex();
            last = users->GetRowCount() - 1;
        }
        if (mode == Mode::QueryActive) {
            // Only the IP ports of active Ip resources and the CTI links of
            // an active switch count.
            if (ref.table != kIpPortTable && ref.table != kCtiLinkTable)
                continue;
            if (ref.table == kCtiLinkTable && !PortTypeActive(kPortCtiSys))
                continue;
        }
        // The lambda returns true only to end a query early. In Clear mode it returns false for
        // every row so the scan goes on, and found carries the result out.
        const bool hit = ForUsedRows(ref.table, first, last, [&](uint32_t row) {
            if (ref.table == kIpPortTable) {
                // A resource's own IP port row is not a reference to its own ports. In QueryActive
                // a row counts only if the Ip resource numbered by that row is active.
                if (row == ownIpRow)
                    return false;
                if (mode == Mode::QueryActive && !ResIsActive(kResIp, static_cast<uint16_t>(row)))
                    return false;
            }
            bool rowHit = false;
            for (uint16_t column : ref.columns) {
                uint32_t value = kPortNone;
                if (column == 0 || TabReadValue(ref.table, row, column, &value) != CFG_SUCCESS || value != p)
                    continue;
                rowHit = true;
                if (mode != Mode::Clear)
                    return true;
                // A CTI link that names a kPortDUd port is deactivated as a whole instead of
                // having its column cleared.
                if (ref.table == kCtiLinkTable && PortGetType(p) == kPortDUd)
                    StoreCtiServices().CtiLinkDeactivate(row);
                else
                    TabWriteValue(ref.table, row, column, kPortNone);
            }
            // found is gathered row by row so that a clear over several rows still reports a
            // match.
            found = found || rowHit;
            return false;
        });
        if (hit)
            return true;
    }
    return found;
}

// ---- Ports that name other ports ----

struct ForeignRef {
    uint16_t portType;  // 0: every other type
    uint16_t params[2];
};
// The entry with port type 0 stands for every type not listed, so it must stay last.
constexpr ForeignRef kForeignRefs[] = {
    {148, {12, 16}},  // Mlm
    {199, {9}},       // CtiSip
    {201, {9, 8}},    // UPnPC
    {202, {9, 8}},    // UPnPS
    {209, {8}},       // DDns
    {227, {4, 13}},   // CtiVo
    {0, {4}},
};

// The loop matches the first entry of the port's type or the type-0 entry, so at the latest it
// returns at the last entry.
const ForeignRef& ForeignRefOf(uint16_t portType)
{
    for (const ForeignRef& ref : kForeignRefs)
        if (ref.portType == portType || ref.portType == 0)
            return ref;
    return kForeignRefs[std::size(kForeignRefs) - 1];
}

// One parameter of port q that may name p.
bool ParamNames(uint16_t q, uint16_t paramId, uint16_t p, Mode mode)
{
    // Only an exact match of the stored value with p counts; a failed read counts as no reference.
    uint32_t value = kPortNone;
    if (PortReadValue(q, paramId, &value) != CFG_SUCCESS || value != p)
        return false;
    if (mode == Mode::Clear)
        PortWriteValue(q, paramId, kPortNone);
    return true;
}

bool ForeignPortsReferPort(uint16_t type, uint16_t number, uint16_t p, Mode mode)
{
    bool found = false;
    // Every existing port slot except p is tried. Ports of the resource itself are skipped, and so
    // are inactive ports in QueryActive.
    for (uint16_t q = 0; q < kPortSlotCount; ++q) {
        if (q == p || !PortExists(q))
            continue;
        uint16_t ownerType = kResNone;
        uint16_t ownerNumber = 0;
        PortGetResource(q, &ownerType, &ownerNumber);
        if (ownerType == type && ownerNumber == number)
            continue;
        if (mode == Mode::QueryActive && !PortIsActive(q))
            continue;
        const uint16_t portType = PortGetType(q);
        bool hit = false;
        if (portType == kPortEthMod) {
            // An Ethernet module port is asked about modems of the resource by type and number,
            // instead of comparing a port value.
            hit = StoreHardware().EthModHasModem(q, type, number);
            if (hit && mode == Mode::Clear)
                StoreHardware().EthModRemoveModemAt(q, type, number);
        } else if (portType == kPortDUd) {
            hit = ParamNames(q, 14, p, mode) || ParamNames(q, 4, p, mode);
        } else {
            for (uint16_t paramId : ForeignRefOf(portType).params)
                if (paramId != 0 && ParamNames(q, paramId, p, mode))
                    hit = true;
        }
        // Queries return at the first port that refers to p; a clear keeps going through every
        // port.
        if (hit && mode != Mode::Clear)
            return true;
        found = found || hit;
    }
    return found;
}

// ---- References to Ip resources ----

// What clearing does when the table's own check refuses the cleared value, so
// that no stored value names what is gone.
enum class Refused : uint8_t {
    Fail,        // the removal fails with the table's code
    FreeRow,     // the row would repeat another row: it goes, the row already there stays
    StoreAsIs,   // the check refuses the row for what its other fields hold: the value is stored as it is
};

// Only the first failure is kept. Later failures do not change it, and a null failure pointer
// records nothing.
void NoteFailure(int* failure, int result)
{
    if (failure && *failure == CFG_SUCCESS && result != CFG_SUCCESS)
        *failure = result;
}

// Stores a cleared value into its row past the table's check; only taking a
// reference away, it names nothing new.
int StoreClearedField(uint32_t table, uint32_t row, uint16_t column, const void* value, uint32_t length)
{
    // The field is found through the column's descriptor. OnParamChanged runs only when the bytes
    // actually change, so writing an equal value triggers nothing.
    CTabConfBlock* block = TabGet(table);
    uint8_t* record = block ? block->GetRow(row) : nullptr;
    const CConfParamDesc* desc = block ? block->FindParam(column) : nullptr;
    // A missing table, row or column, a length that differs from the descriptor, or a field past
    // the end of the record all give CFG_INVALID_PARAM_ID.
    if (!record || !desc || desc->length != length || desc->offset + length > block->GetRecordSize())
        return CFG_INVALID_PARAM_ID;
    if (memcmp(record + desc->offset, value, length) != 0) {
        memcpy(record + desc->offset, value, length);
        block->OnParamChanged(row, column);
    }
    return CFG_SUCCESS;
}

// Clears a field through the table's check, else as the rule says; *freed
// tells that the row went.
int ClearTableField(uint32_t table, uint32_t row, uint16_t column, const void* value, uint32_t length,
                    Refused refused, bool* freed = nullptr)
{
    // The value is copied into a writable 32-byte buffer for TabSetParam; a longer field is
    // refused with CFG_INVALID_LENGTH.
    uint8_t bytes[32] = {};
    if (length > sizeof(bytes))
        return CFG_INVALID_LENGTH;
    memcpy(bytes, value, length);
    uint32_t given = length;
    const int result = TabSetParam(table, row, column, bytes, &given);
    if (result == CFG_SUCCESS)
        return result;
    if (refused == Refused::StoreAsIs)
        return StoreClearedField(table, row, column, value, length);
    if (refused == Refused::FreeRow) {
        uint8_t unused = 0;
        uint32_t one = sizeof(unused);
        // Writing 0 into column 1 frees the row, and the result of that write replaces the refused
        // result.
        const int freeing = TabSetParam(table, row, 1, &unused, &one);
        if (freed)
            *freed = freeing == CFG_SUCCESS;
        // *freed tells the caller whether the row went, which IpReferences needs in order to look
        // at the same row index again.
        return freeing;
    }
    return result;
}

// A numeric field cleared at its width.
int ClearTableValue(uint32_t table, uint32_t row, uint16_t column, uint32_t value, Refused refused,
                    bool* freed = nullptr)
{
    uint8_t probe[4];
    uint32_t width = 0;
    // The field's width comes back in width. A read that fails for any reason other than length,
    // or a width of 0 or over four bytes, ends the clear with that read's code or with
    // CFG_INVALID_LENGTH.
    const int read = TabGetParam(table, row, column, probe, &width);
    if ((read != CFG_SUCCESS && read != CFG_INVALID_LENGTH) || width == 0 || width > sizeof(value))
        return read != CFG_SUCCESS ? read : CFG_INVALID_LENGTH;
    return ClearTableField(table, row, column, &value, width, refused, freed);
}

struct IpRefColumn {
    uint32_t table;
    uint32_t firstRow;
    uint32_t lastRow;
    uint16_t columns[2];
    // cleared is the value written into a matching column; refused decides what happens when the
    // table's check rejects that value.
    uint16_t cleared;
    Refused refused;
};
// Distances: a network's STATIC rows may not share an Ip value, NONE
// included. IP ports: the primary of a port that is not virtual is refused
// whatever its value, and is not in use there.
constexpr IpRefColumn kIpRefColumns[] = {
    {4107, 0, 254, {7}, kPortNone, Refused::Fail},
    {4108, 0, 254, {5}, kPortNone, Refused::Fail},
    {kIpPortTable, 1, 999, {31}, kPortNone, Refused::StoreAsIs},
    {4110, 0, 255, {5}, kPortNone, Refused::FreeRow},
    {4115, 0, 254, {8, 9}, kIpRefUnset, Refused::Fail},
    {4126, 0, 99, {1}, kPortNone, Refused::Fail},
};

// Member columns of table 4112 are kIpLbFirstMember + block * 16 + member, in seven blocks of
// eight; for example, block 2, member 3 is column 39.
constexpr uint32_t kIpLbTable = 4112;
constexpr uint32_t kIpLbGroups = 96;
constexpr uint16_t kIpLbFirstMember = 4;
constexpr uint16_t kIpLbBlockStride = 16;
constexpr uint16_t kIpLbBlocks = 7;
constexpr uint16_t kIpLbMembersPerBlock = 8;

constexpr uint32_t kIpAclTable = 4111;
constexpr uint16_t kIpAclInterfaceColumns[] = {18, 19};

// The track parameters 19 and 20 of table 4114 each hold four entries followed by one list byte,
// and they are read and written whole.
constexpr uint32_t kVrrpTable = 4114;
constexpr uint32_t kVrrpRows = 64;
constexpr uint16_t kVrrpTrackRefs = 19;
constexpr uint16_t kVrrpTrackRanges = 20;
constexpr uint32_t kTrackSetEntries = 4;

// The selectors in columns 18 and 19 name an Ip resource when their kind is kIpPort and their
// number is r; clearing sets the selector to any.
bool IpAclRefers(uint16_t r, Mode mode, int* failure)
{
    bool found = false;
    ForUsedRows(kIpAclTable, 0, 255, [&](uint32_t row) {
        for (uint16_t column : kIpAclInterfaceColumns) {
            cIpIfSel sel{};
            uint32_t length = sizeof(sel);
            if (TabGetParam(kIpAclTable, row, column, &sel, &length) != CFG_SUCCESS || length != sizeof(sel))
                continue;
            // Selectors of other kinds, and reads that return another length, are left alone.
            if (sel.kind != cIpIfSel::kIpPort || sel.number != r)
                continue;
            found = true;
            if (mode != Mode::Clear)
                return true;
            sel.InitAny();
            NoteFailure(failure, ClearTableField(kIpAclTable, row, column, &sel, sizeof(sel), Refused::Fail));
        }
        return false;
    });
    return found;
}

// A set whose other entries the router check refuses (a range of a resource
// gone, a dependency that another router controls) still loses the entry.
bool VrrpRefers(uint16_t r, Mode mode, int* failure)
{
    bool found = false;
    ForUsedRows(kVrrpTable, 0, kVrrpRows - 1, [&](uint32_t row) {
        // Four references or ranges, then a list byte.
        cResourceRef refs[kTrackSetEntries] = {};
        uint8_t refSet[sizeof(cResourceRef) * kTrackSetEntries + 1] = {};
        uint32_t length = sizeof(refSet);
        if (TabGetParam(kVrrpTable, row, kVrrpTrackRefs, refSet, &length) == CFG_SUCCESS &&
            length == sizeof(refSet)) {
            // The entries are decoded into typed copies and written back over the same bytes, so
            // the trailing list byte is stored just as it was read.
            memcpy(refs, refSet, sizeof(refs));
            bool changed = false;
            for (uint32_t i = 0; i < kTrackSetEntries; ++i)
                if (refs[i].Is(kResIp, r)) {
                    found = true;
                    if (mode != Mode::Clear)
                        return true;
                    refs[i].Clear();
                    changed = true;
                }
            if (changed) {
                memcpy(refSet, refs, sizeof(refs));
                NoteFailure(failure,
                            ClearTableField(kVrrpTable, row, kVrrpTrackRefs, refSet, sizeof(refSet), Refused::StoreAsIs));
            }
        }
        cResourceRange ranges[kTrackSetEntries] = {};
        uint8_t rangeSet[sizeof(cResourceRange) * kTrackSetEntries + 1] = {};
        length = sizeof(rangeSet);
        if (TabGetParam(kVrrpTable, row, kVrrpTrackRanges, rangeSet, &length) == CFG_SUCCESS &&
            length == sizeof(rangeSet)) {
            memcpy(ranges, rangeSet, sizeof(ranges));
            bool changed = false;
            for (cResourceRange& range : ranges)
                if (range.Contains(kResIp, r)) {
                    found = true;
                    if (mode != Mode::Clear)
                        return true;
                    // Only an entry that is not a range is cleared; a range that contains r stays
                    // as it is but still counts as found.
                    if (!range.IsRange()) {
                        range.Clear();
                        changed = true;
                    }
                }
            if (changed) {
                memcpy(rangeSet, ranges, sizeof(ranges));
                NoteFailure(failure, ClearTableField(kVrrpTable, row, kVrrpTrackRanges, rangeSet, sizeof(rangeSet),
                                                     Refused::StoreAsIs));
            }
        }
        return false;
    });
    return found;
}

// Every port slot of type kPortPLinkE is checked; its parameters 26 and 27 hold an Ip number,
// which is cleared to kNoIpRef.
bool PLinkEPortsRefer(uint16_t r, Mode mode, int* failure)
{
    bool found = false;
    for (uint16_t q = 0; q < kPortSlotCount; ++q) {
        if (PortGetType(q) != kPortPLinkE)
            continue;
        for (uint16_t paramId : {uint16_t{26}, uint16_t{27}}) {
            uint32_t value = kNoIpRef;
            if (PortReadValue(q, paramId, &value) != CFG_SUCCESS || value != r)
                continue;
            found = true;
            if (mode != Mode::Clear)
                return true;
            // The first failed write is noted, and clearing goes on with the other parameter and
            // the remaining ports.
            NoteFailure(failure, PortWriteValue(q, paramId, kNoIpRef));
        }
    }
    return found;
}

// Clearing notes in *failure the first write that left a reference behind.
bool IpReferences(uint16_t r, Mode mode, int* failure = nullptr)
{
    // The searches run in a fixed order: named lists, the kIpRefColumns tables, load-balancing
    // members, access-list selectors, router track sets and PLinkE ports.
    bool found = NamedListsHold(kResIp, r, mode);
    if (found && mode != Mode::Clear)
        return true;
    for (const IpRefColumn& ref : kIpRefColumns) {
        if (!TabExists(ref.table))
            continue;
        const uint32_t capacity = TabCapacity(ref.table);
        // A freed row takes the later rows down with it: the same row is
        // looked at again, at most once for each row the table has.
        uint32_t again = capacity;
        for (uint32_t row = ref.firstRow; row <= ref.lastRow && row < capacity;) {
            bool freed = false;
            for (uint16_t column : ref.columns) {
                uint32_t value = 0;
                if (column == 0 || !TabRowExists(ref.table, row) ||
                    TabReadValue(ref.table, row, column, &value) != CFG_SUCCESS || value != r)
                    continue;
                found = true;
                if (mode != Mode::Clear)
                    return true;
                NoteFailure(failure, ClearTableValue(ref.table, row, column, ref.cleared, ref.refused, &freed));
                // Once the row is freed its other columns are not read, because the next row has
                // moved into its place.
                if (freed)
                    break;
            }
            // again bounds the repeats: once it reaches 0 the loop moves on even after a free, so
            // the loop always ends.
            if (freed && again > 0)
                --again;
            else
                ++row;
        }
    }
    // Clearing repeats the single-member search until no member is left; a query needs only one
    // hit.
    uint32_t row = 0;
    if (mode == Mode::Clear) {
        // Each round clears one member field; a field that cannot be
        // cleared must not keep the loop going.
        for (uint32_t round = 0; round < kIpLbGroups * kIpLbBlocks * kIpLbMembersPerBlock; ++round) {
            if (!IpLbFindIpMember(r, true, &row))
                break;
            found = true;
        }
        // A member still found after clearing means a write did not hold, and this is noted as
        // CFG_CONFLICTING_VALUE.
        if (IpLbFindIpMember(r, false, &row))
            NoteFailure(failure, CFG_CONFLICTING_VALUE);
    } else if (IpLbFindIpMember(r, false, &row)) {
        return true;
    }
    // Queries return at the first hit; Clear runs all three searches so every kind of reference is
    // removed.
    for (bool (*search)(uint16_t, Mode, int*) : {IpAclRefers, VrrpRefers, PLinkEPortsRefer}) {
        const bool hit = search(r, mode, failure);
        if (hit && mode != Mode::Clear)
            return true;
        found = found || hit;
    }
    return found;
}

// ---- Named-list references held by ports ----

enum class ListForm : uint8_t { Byte, RangeOrList, NumberOrList, NumberOrListFull, IpAddrSel, PartyNumber, Links };

// size is the field's length in bytes, and listAt is the offset of the byte that holds the list
// id.
struct ListFormInfo {
    uint8_t size;
    uint8_t listAt;
};
constexpr ListFormInfo FormInfo(ListForm form)
{
    switch (form) {
    case ListForm::Byte: return {1, 0};
    case ListForm::RangeOrList: return {sizeof(cIpRangeOrList), offsetof(cIpRangeOrList, list)};
    case ListForm::NumberOrList: return {sizeof(cNumberOrList), offsetof(cNumberOrList, list)};
    case ListForm::NumberOrListFull: return {sizeof(cNumberOrListFull), offsetof(cNumberOrListFull, list)};
    case ListForm::IpAddrSel: return {sizeof(cIpAddrSel), offsetof(cIpAddrSel, list)};
    // A party number has no list byte; FieldNamesList asks the CTI service instead.
    case ListForm::PartyNumber: return {sizeof(cPartyNumber), 0};
    default: return {0, 0};
    }
}

struct ListRefRow {
    uint16_t portType;
    ListForm form;
    uint16_t params[10];
};
// A port type may have several rows, one for each form its fields take; unused parameter entries
// are 0.
constexpr ListRefRow kListRefs[] = {
    {141, ListForm::Byte, {20, 29, 35, 36}},                                    // Smtp
    {147, ListForm::Byte, {18, 26, 29}},                                        // Dns
    {155, ListForm::Byte, {15, 16}},                                            // Snmp
    {156, ListForm::Byte, {18, 23, 25}},                                        // Http
    {157, ListForm::Byte, {11}},                                                // Sntp
    {159, ListForm::RangeOrList, {39, 40}},                                     // PLinkE
    {165, ListForm::NumberOrList, {13, 15, 17, 19, 21, 23, 25, 27, 29, 31}},    // Trfa
    {171, ListForm::Byte, {14}},                                                // Ftp
    {211, ListForm::Byte, {14}},                                                // Tftp
    {214, ListForm::Byte, {14}},                                                // CtiVm
    {217, ListForm::Byte, {14}},                                                // Ldap
    {174, ListForm::IpAddrSel, {117}},                                          // CtiSys
    {174, ListForm::PartyNumber, {253}},                                        // CtiSys
    {185, ListForm::Byte, {19}},                                                // Telnet
    {190, ListForm::Byte, {19}},                                                // Ssh
    {212, ListForm::Byte, {19}},                                                // Alarm
    {187, ListForm::Byte, {15}},                                                // Xtp
    {189, ListForm::Byte, {16}},                                                // Acnt
    {204, ListForm::Byte, {16}},                                                // SysLog
    {227, ListForm::Byte, {16}},                                                // CtiVo
    {193, ListForm::Byte, {18}},                                                // Pop3
    {195, ListForm::Byte, {17}},                                                // CtiIax
    {199, ListForm::Byte, {17}},                                                // CtiSip
    {202, ListForm::Byte, {17}},                                                // UPnPS
    {208, ListForm::Byte, {12}},                                                // DhcpC
    {215, ListForm::Byte, {15, 16, 19, 20}},                                    // CtiVr
    {223, ListForm::NumberOrList, {23, 25}},                                    // CtiMix
    {223, ListForm::NumberOrListFull, {24}},                                    // CtiMix
    {kPortMipt2, ListForm::Links, {}},                                          // Mipt2
    {237, ListForm::Byte, {10}},                                                // ProvS
};

// The released form of a field.
void ReleasedValue(ListForm form, uint8_t* value)
{
    switch (form) {
    case ListForm::Byte: value[0] = 0; break;
    case ListForm::RangeOrList: reinterpret_cast<cIpRangeOrList*>(value)->InitAll(); break;
    case ListForm::NumberOrList: reinterpret_cast<cNumberOrList*>(value)->InitHash(); break;
    case ListForm::NumberOrListFull: reinterpret_cast<cNumberOrListFull*>(value)->InitHash(); break;
    case ListForm::IpAddrSel: reinterpret_cast<cIpAddrSel*>(value)->InitAny(); break;
    case ListForm::PartyNumber: reinterpret_cast<cPartyNumber*>(value)->InitHash(); break;
    default: break;
    }
}

// Whether the field names the list.
bool FieldNamesList(ListForm form, const uint8_t* value, uint32_t listId)
{
    // The digits are copied into a terminated buffer before the CTI service checks whether they
    // name the list.
    if (form == ListForm::PartyNumber) {
        char digits[sizeof(cPartyNumber::digits) + 1] = {};
        memcpy(digits, reinterpret_cast<const cPartyNumber*>(value)->digits, sizeof(cPartyNumber::digits));
        return StoreCtiPorts().CtiNumberRefersList(digits, listId);
    }
    return value[FormInfo(form).listAt] == listId;
}

// Query (listId != 0) or release (listId == 0) of the list references of a port.
bool PortListRefs(uint16_t p, uint32_t listId)
{
    // A release writes the released value into every listed field of the port, whatever the field
    // held, and not only into fields that name a list.
    const uint16_t portType = PortGetType(p);
    for (const ListRefRow& row : kListRefs) {
        if (row.portType != portType)
            continue;
        if (row.form == ListForm::Links) {
            // Mipt2 links are only queried; a release leaves them untouched.
            if (listId != 0 && StoreIpRouting().Mipt2UsesList(PortGetBlock(p), 0, listId))
                return true;
            continue;
        }
        const ListFormInfo info = FormInfo(row.form);
        for (uint16_t paramId : row.params) {
            if (paramId == 0)
                continue;
            uint8_t value[32] = {};
            uint32_t length = info.size;
            // In both modes, a field whose read fails or whose length differs from the form's size
            // is skipped.
            if (PortGetParam(p, paramId, value, &length) != CFG_SUCCESS || length != info.size)
                continue;
            if (listId != 0) {
                if (FieldNamesList(row.form, value, listId))
                    return true;
                continue;
            }
            ReleasedValue(row.form, value);
            PortSetParam(p, paramId, value, &length);
        }
    }
    return false;
}

// ---- Whole resources ----

// Ports of a chain: for Ip the first entry is its row.
struct ChainPorts {
    const uint16_t* ports;
    uint32_t count;
};

// For Ip the first entry of the chain is its IP port table row; for example, chain {5, 20, 21}
// gives ports {20, 21}.
ChainPorts PortsOf(uint16_t type, const uint16_t* chain, uint32_t count)
{
    if (type == kResIp && count > 0)
        return {chain + 1, count - 1};
    return {chain, count};
}

bool PortUsable(uint16_t p) { return p != kPortNone && p < kPortSlotCount; }

// A port made for the resource carries its type and number.
bool PortOwnedBy(uint16_t p, uint16_t type, uint16_t number)
{
    // Parameters 2 and 3 of a port hold its owner's type and number; a failed read counts as not
    // owned.
    uint32_t ownerType = 0;
    uint32_t ownerNumber = 0;
    return PortReadValue(p, 2, &ownerType) == CFG_SUCCESS && PortReadValue(p, 3, &ownerNumber) == CFG_SUCCESS &&
           ownerType == type && ownerNumber == number;
}

// The ports, and the rows of the IP port table, that the records of every
// resource but one name in their port field. The load refuses a record
// whose port (row) is missing; the other references to a port are cleared
// when it goes.
class NamedByOthers {
public:
    NamedByOthers(uint16_t type, uint16_t number)
    {
        // Records are packed in slots 0..count-1, so the scan stops at the first unused slot. An
        // Ip record's port field is a row of the IP port table and goes into the row set. A value
        // of kPortSlotCount or more is ignored.
        for (uint32_t slot = 0; slot < kResourceSlotCount && ResSlotUsed(slot); ++slot) {
            const CResourceRecord* record = ResGetSlotRecord(slot);
            if (!record || (record->image.type == type && record->image.number == number))
                continue;
            const uint16_t named = record->image.port;
            if (named < kPortSlotCount)
                (record->image.type == kResIp ? m_ipRows : m_ports).set(named);
        }
    }
    bool NamesPort(uint16_t p) const { return p < kPortSlotCount && m_ports.test(p); }
    bool NamesIpRow(uint16_t row) const { return row < kPortSlotCount && m_ipRows.test(row); }

private:
    std::bitset<kPortSlotCount> m_ports;
    std::bitset<kPortSlotCount> m_ipRows;
};

bool Referenced(uint16_t type, uint16_t number, Mode mode)
{
    uint16_t chain[kResChainRoom];
    uint32_t count = kResChainRoom;
    if (ResGetPortChain(type, number, chain, &count) != CFG_SUCCESS)
        return false;
    const uint16_t ownIpRow = type == kResIp ? chain[0] : 0;
    // Named lists and Ip references count only in Query mode; QueryActive looks only at references
    // to the resource's ports. A resource whose port chain cannot be read counts as unreferenced.
    if (mode == Mode::Query) {
        if (NamedListsHold(type, number, mode))
            return true;
        if (type == kResIp && IpReferences(number, mode))
            return true;
    }
    const ChainPorts own = PortsOf(type, chain, count);
    for (uint32_t i = 0; i < own.count; ++i) {
        const uint16_t p = own.ports[i];
        if (!PortUsable(p))
            continue;
        if (TablesReferPort(p, ownIpRow, mode) || ForeignPortsReferPort(type, number, p, mode))
            return true;
    }
    return false;
}

}  // namespace

// Named-list items are removed even when ports is null. For each usable port, its own list fields
// are released, table columns that name it are cleared, and other ports' parameters that name it
// are cleared. An own IP row of 0 excludes nothing, since the IP port table is scanned from row 1.
// The result is always CFG_SUCCESS.
int ResReleasePorts(uint16_t type, uint16_t number, const uint16_t* ports, uint32_t count)
{
    NamedListsHold(type, number, Mode::Clear);
    if (!ports)
        return CFG_SUCCESS;
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t p = ports[i];
        if (!PortUsable(p))
            continue;
        PortListRefs(p, 0);
        TablesReferPort(p, 0, Mode::Clear);
        ForeignPortsReferPort(type, number, p, Mode::Clear);
    }
    return CFG_SUCCESS;
}

int ResRemovePortsAndRefs(uint16_t type, uint16_t number, const uint16_t* chain, uint32_t count)
{
    if (!chain)
        return CFG_INVALID_POINTER;
    // Only what the resource owns goes, and nothing that another resource
    // still names: its record would no longer load.
    const NamedByOthers others(type, number);
    if (type == kResIp && count > 0) {
        // A reference that stays behind keeps the resource.
        int result = CFG_SUCCESS;
        IpReferences(number, Mode::Clear, &result);
        if (result != CFG_SUCCESS)
            return result;
        // The Ip row's state is cleared only when no other Ip record names that row.
        if (!others.NamesIpRow(chain[0])) {
            result = StoreIpRouting().IpPortClearState(chain[0]);
            if (result != CFG_SUCCESS)
                return result;
        }
    }
    const ChainPorts all = PortsOf(type, chain, count);
    uint16_t own[kResChainRoom] = {};
    uint32_t owned = 0;
    // A port is taken only if it carries the resource's type and number and no other record names
    // it; at most kResChainRoom ports are taken.
    for (uint32_t i = 0; i < all.count && owned < kResChainRoom; ++i)
        if (PortUsable(all.ports[i]) && PortOwnedBy(all.ports[i], type, number) && !others.NamesPort(all.ports[i]))
            own[owned++] = all.ports[i];
    // References are released before the ports are deleted, while the ports can still be read.
    ResReleasePorts(type, number, own, owned);
    for (uint32_t i = 0; i < owned; ++i)
        PortDeleteWithTables(own[i]);
    return CFG_SUCCESS;
}

bool ResIsReferenced(uint16_t type, uint16_t number) { return Referenced(type, number, Mode::Query); }

bool ResIsReferencedWhenActive(uint16_t type, uint16_t number)
{
    return Referenced(type, number, Mode::QueryActive);
}

// List id 0 never matches here, because PortListRefs treats 0 as a release.
bool PortUsesList(uint32_t listId, uint16_t port)
{
    return listId != 0 && PortExists(port) && PortListRefs(port, listId);
}

bool ResUsesList(uint32_t listId, uint16_t type, uint16_t number)
{
    if (listId == 0)
        return false;
    uint16_t chain[kResChainRoom];
    uint32_t count = kResChainRoom;
    if (ResGetPortChain(type, number, chain, &count) != CFG_SUCCESS)
        return false;
    const ChainPorts own = PortsOf(type, chain, count);
    for (uint32_t i = 0; i < own.count; ++i)
        if (PortUsable(own.ports[i]) && PortUsesList(listId, own.ports[i]))
            return true;
    // An Ip resource also uses the list when its IP port table row names it.
    return type == kResIp && StoreIpRouting().IpPortUsesList(chain[0], listId);
}

int ResRemoveAllIp()
{
    // Numbers are removed from 1 upward; the first failure stops the loop and is returned, leaving
    // the later Ip resources in place.
    for (uint16_t n = 1; n <= kResMaxNumber; ++n)
        if (ResExists(kResIp, n)) {
            int result = ResRemove(kResIp, n);
            if (result != CFG_SUCCESS)
                return result;
        }
    return CFG_SUCCESS;
}

// Scans the groups in rows 1..96 and stops at the first member column equal to ipNumber. With
// clear, that one column is set to kPortNone, so each call clears at most one member. row receives
// the hit row when it is not null.
bool IpLbFindIpMember(uint16_t ipNumber, bool clear, uint32_t* row)
{
    uint32_t hitRow = 0;
    const bool hit = ForUsedRows(kIpLbTable, 1, kIpLbGroups, [&](uint32_t r) {
        for (uint16_t block = 0; block < kIpLbBlocks; ++block)
            for (uint16_t member = 0; member < kIpLbMembersPerBlock; ++member) {
                const uint16_t column = kIpLbFirstMember + block * kIpLbBlockStride + member;
                uint32_t value = kPortNone;
                if (TabReadValue(kIpLbTable, r, column, &value) != CFG_SUCCESS || value != ipNumber)
                    continue;
                if (clear)
                    TabWriteValue(kIpLbTable, r, column, kPortNone);
                hitRow = r;
                return true;
            }
        return false;
    });
    if (hit && row)
        *row = hitRow;
    return hit;
}
