// Table block base class.
#include "confdb/tab_conf_block.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "common/os/big_block.h"
#include "common/os/out_of_memory.h"
#include "confdb/conf_block.h"
#include "confdb/store_containers.h"
#include "confdb/store_support.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/srv_services.h"
#include "confdb/subsystems/user_services.h"

namespace {

// In this table SetParam runs IpAclComputeAnyFlags after every accepted set, whether or not the
// bytes changed.
constexpr uint32_t kTabIpAcl = 4111;
// In this table a set of this parameter is stored but OnParamChanged stops there: no flag, owner
// port or stamp follows.
constexpr uint32_t kTabCtiPort = 4152;
constexpr uint16_t kCtiPortQuietParam = 8;
// A changed row of this table names its owner: byte 0 is the owner kind, bytes 1..2 the id; kind 1
// stamps a user, any other kind touches a group.
constexpr uint32_t kTabAdvRules = 4106;
constexpr uint8_t kOwnerKindUser = 1;

// Tables that keep a modified flag per row, and the rows that have one.
struct RowFlagRange {
    uint32_t tableId;
    uint32_t first;
    uint32_t last;
};
// The bounds are inclusive and the flag array gets last+1 bytes, so a row number indexes it
// directly; for {4109, 1, 999} there are 1000 bytes, rows 1..999 are tracked and byte 0 is never
// read or written.
constexpr RowFlagRange kRowFlagTables[] = {
    {4109, 1, 999},
    {4152, 0, 599},
    {4185, 0, 15},
    {4186, 0, 15},
};

// Tables that belong to a port: a change marks the first port of the type.
struct OwnerPortRow {
    uint32_t tableId;
    uint16_t portType;
};
// Several tables may point at one port type (4173 and 4184 both at 165); only the first port of
// that type is marked.
constexpr OwnerPortRow kOwnerPorts[] = {
    {4142, 174}, {4143, 174}, {4163, 203}, {4171, 212}, {4173, 165}, {4184, 165}, {4183, 228},
};

// Linked pairs: a change of one table counts as a change of the other.
struct LinkedPair {
    uint32_t a;
    uint32_t b;
};
// The HTTP path and rights tables, whose changes the OPC service follows.
constexpr uint32_t kHttpPathTable = 4137;
constexpr uint32_t kHttpRightsTable = 4138;

// Each pair works both ways: a change in 4134 passes 4135 to TabNotifyChanged, and a change in
// 4135 passes 4134.
constexpr LinkedPair kLinkedTables[] = {{4134, 4135}, {4137, 4138}, {4172, 4174}};

// Tables whose rows may name a CTI cluster, with the domain's row test
// (null: the table class answers RowUsesCluster itself).
struct ClusterTestRow {
    uint32_t tableId;
    bool (*refersTo)(uint32_t row, uint32_t clusterId);
};
// 4150 has an entry with a null test so that ClusterTestOf still finds it and FindClusterRefs
// scans its rows; the answer then comes from that class's own RowUsesCluster override.
constexpr ClusterTestRow kClusterTables[] = {
    {4148, [](uint32_t row, uint32_t id) { return StoreCtiPorts().CtiGroupRowRefersToCluster(row, id); }},
    {4149, [](uint32_t row, uint32_t id) { return StoreCtiPorts().CtiRoutingRowRefersToCluster(row, id); }},
    {4150, nullptr},
    {4162, [](uint32_t row, uint32_t id) { return StoreCtiServices().CtiVrRowRefersToCluster(row, id); }},
    {4180, [](uint32_t row, uint32_t id) { return StoreCtiServices().NpvLinkRowRefersToCluster(row, id); }},
};

// A linear search; null for a table not listed, which FindClusterRefs takes as "nothing to scan".
const ClusterTestRow* ClusterTestOf(uint32_t tableId) {
    for (const ClusterTestRow& row : kClusterTables)
        if (row.tableId == tableId) return &row;
    return nullptr;
}

// The record ends where the last descriptor's field ends, so the descriptors must be ordered with
// the last field last in the record; a last field at offset 10 of length 4 gives 14 bytes. No
// descriptors give 0.
uint32_t RecordSizeOf(const CConfParamDesc* table, uint32_t count) {
    if (!table || count == 0) return 0;
    const CConfParamDesc& last = table[count - 1];
    return static_cast<uint32_t>(last.offset) + last.length;
}

}  // namespace

// The count is forced to 0 when there are no descriptors, so FindParam never reads a null table;
// no rows are allocated here.
CTabConfBlock::CTabConfBlock(uint32_t tableId, const CConfParamDesc* descriptors, uint32_t descriptorCount,
                             uint8_t** rows, uint32_t capacity)
    : m_tableId(tableId),
      m_descriptors(descriptors),
      m_descriptorCount(descriptors ? descriptorCount : 0),
      m_rows(rows),
      m_capacity(capacity),
      m_recordSize(RecordSizeOf(descriptors, descriptorCount)) {
    // The loop does not stop at a match: if a table id were listed twice, the later range would
    // replace the earlier flags.
    for (const RowFlagRange& range : kRowFlagTables) {
        if (range.tableId != tableId) continue;
        m_rowFlags.reset(OsNewArrayOrFatal<uint8_t>(range.last + 1, true, tableId));
        m_flagFirst = range.first;
        m_flagLast = range.last;
    }
}

// The slab itself is freed afterwards, when m_slab is destroyed; the row array must still be
// valid, or null, by the time this base destructor runs.
CTabConfBlock::~CTabConfBlock() { ReleaseRowsForGood(); }

// Each array index is visited once, so the block turns do not matter here; pieces waiting in
// m_slabFree are no longer in the array and go with the slab.
void CTabConfBlock::ReleaseRowsForGood() {
    if (!m_rows) return;
    // Read only: after a copy of the process (fork) a write would cost a
    // fault per page of the array.
    for (uint32_t slot = 0; slot < m_capacity; ++slot) {
        uint8_t* record = m_rows[slot];
        // Slab pieces are never freed one by one; only rows allocated on their own are deleted.
        if (record && !InSlab(record)) delete[] record;
    }
}

// The base keeps one 16-byte buffer for the whole table whatever the row; since SetRuntimeState
// ignores its data, the buffer changes only through the pointer handed out.
uint8_t* CTabConfBlock::GetRowRuntimeState(uint32_t) { return RuntimeState(); }
uint8_t* CTabConfBlock::RuntimeState() { return m_runtimeState; }
void CTabConfBlock::SetRowRuntimeState(uint32_t, const uint8_t* state) { SetRuntimeState(state); }
void CTabConfBlock::SetRuntimeState(const uint8_t*) {}

// With per-row flags, rows outside the tracked range answer false; without them, every row answers
// the table's flag.
bool CTabConfBlock::IsRowModified(uint32_t row) {
    // Asking the table here would loop back through IsModified.
    if (HasRowFlags()) return GetRowFlag(row);
    return IsModified();
}

// The only exception is parameter 8 of table 4152, which is stored without any change bookkeeping.
void CTabConfBlock::OnParamChanged(uint32_t row, uint16_t paramId) {
    if (m_tableId == kTabCtiPort && paramId == kCtiPortQuietParam) return;
    OnRowChanged(row);
}

// Tables with row flags stop after the flag: no whole-table mark, owner port, stamp or rule
// handling. A row outside the flag range still sets the table's flag.
void CTabConfBlock::OnRowChanged(uint32_t row) {
    if (HasRowFlags()) {
        SetRowFlag(row, true);
        m_modified = 1;
        return;
    }
    // Without row flags one changed row marks every row modified, then touches the table, marks
    // the owner port and stamps the row.
    OnTableChanged();
    NotifyOwnerPort();
    TouchRow(row);
    if (m_tableId == kTabAdvRules) {
        const uint8_t* rule = GetRow(row);
        // The owner needs bytes 0..2 of the record; a shorter record or an unallocated row is
        // skipped.
        if (rule && m_recordSize >= 3) {
            const uint8_t kind = rule[0];
            uint16_t owner;
            // The id is copied byte by byte because offset 1 is not aligned for a uint16_t; it is
            // read in host byte order.
            std::memcpy(&owner, rule + 1, sizeof owner);
            if (StoreCtiServices().CtiCfCheckOwner(kind, owner) == CFG_SUCCESS) {
                if (kind == kOwnerKindUser)
                    StoreUsers().UserStampById(owner);
                else
                    GroupTouchById(owner);
            }
        }
    }
}

// Marks every flagged row too, so IsModified and IsRowModified both answer true afterwards.
void CTabConfBlock::OnTableChanged() {
    MarkAllModified();
    Touch();
}

// In the base, Rebuild reaches only the empty Touch and the stamp is always 0; classes that keep a
// stamp override them.
void CTabConfBlock::Rebuild() { Touch(); }
void CTabConfBlock::Touch() {}
uint32_t CTabConfBlock::GetStamp() { return 0; }

// *length comes in as the buffer's size and goes out as the field's length once the row and
// parameter are found, even on failure, so a caller learns the size it needs: with a 4-byte buffer
// and an 8-byte field it gets 8 and CFG_INVALID_LENGTH, and nothing is copied.
CfgError CTabConfBlock::GetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) {
    if (!buffer || !length) return CFG_INVALID_POINTER;
    uint8_t* record = GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    const uint32_t given = *length;
    *length = desc->length;
    if (given < desc->length) return CFG_INVALID_LENGTH;
    std::memcpy(buffer, record + desc->offset, desc->length);
    return CFG_SUCCESS;
}

// The checks run in this order: pointers, row, parameter, typed length, then the class check, and
// only after all of them is anything written.
CfgError CTabConfBlock::SetParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    if (!GetRow(row)) return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    // The first limit is TypedLength, which may exceed the field length; a value that is too long
    // gets *length set to the field length.
    if (*length > TypedLength(paramId, desc->length)) {
        *length = desc->length;
        return CFG_INVALID_LENGTH;
    }
    // The check may rewrite data and *length; CFG_SET_WITH_CHANGES goes on like success and is
    // returned to the caller.
    const CfgError checked = ValidateParam(row, paramId, data, length);
    if (checked != CFG_SUCCESS && checked != CFG_SET_WITH_CHANGES) return checked;
    // After the check the value has to fit the field itself, since only the field's bytes are
    // kept.
    if (*length > desc->length) {  // the check changed the length
        *length = desc->length;
        return CFG_INVALID_LENGTH;
    }
    // The pointer is taken again only after the class check has run its own code on the row.
    uint8_t* record = GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    uint8_t* field = record + desc->offset;
    // Only *length bytes are compared and written, so a shorter value leaves the tail of the field
    // as it was; storing equal bytes is not a change and notifies nothing.
    if (std::memcmp(field, data, *length) != 0) {
        std::memcpy(field, data, *length);
        OnParamChanged(row, paramId);
        SyncLinkedTable();
    }
    if (m_tableId == kTabIpAcl) StoreIpRouting().IpAclComputeAnyFlags(row);
    return checked;
}

CfgError CTabConfBlock::CheckParam(uint32_t, uint16_t, void*, uint32_t*) { return CFG_SUCCESS; }
uint32_t CTabConfBlock::TypedLength(uint16_t, uint32_t fieldLength) { return fieldLength; }
CfgError CTabConfBlock::ValidateParam(uint32_t, uint16_t, void*, uint32_t*) { return CFG_SUCCESS; }

// A trailing partial record is left over: with recordSize 10 and *length 25, count is 2 and
// *length becomes 20.
CfgError CTabConfBlock::LoadRows(uint32_t* position, uint32_t recordSize, const uint8_t* data, uint32_t* length) {
    if (!position || !data || !length) return CFG_INVALID_POINTER;
    if (recordSize == 0 || *length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t count = *length / recordSize;
    // The sum is taken in 64 bits so that a large *position cannot wrap past the capacity check.
    if (static_cast<uint64_t>(*position) + count > m_capacity) return CFG_INVALID_LENGTH;
    // File records longer than the row are cut; shorter ones leave the rest of the row unchanged,
    // not zeroed.
    const uint32_t copy = std::min(recordSize, m_recordSize);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t row = *position + i;
        uint8_t* record = GetRow(row);
        // An unallocated row still uses up its record in the data.
        if (!record) continue;
        std::memcpy(record, data + static_cast<size_t>(i) * recordSize, copy);
        FixRowAfterLoad(row, record);
    }
    const uint32_t next = *position + count;
    // AfterLoad runs only in the call that reaches the last slot: with capacity 100, position 90
    // and count 10, next is 100, so the position goes back to 0 and AfterLoad runs; a load ending
    // earlier leaves it for a later call.
    if (next < m_capacity) {
        *position = next;
    } else {
        *position = 0;
        AfterLoad();
    }
    *length = count * recordSize;
    return CFG_SUCCESS;
}

// Unlike LoadRows this always starts at row 0 and runs AfterLoad on every success.
CfgError CTabConfBlock::LoadAllRows(uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (recordSize == 0 || length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t count = length / recordSize;
    if (m_capacity < count) return CFG_INVALID_LENGTH;
    // Only the records the data holds are copied; the other rows keep theirs.
    const uint32_t copy = std::min(recordSize, m_recordSize);
    for (uint32_t row = 0; row < count; ++row) {
        uint8_t* record = GetRow(row);
        if (!record) continue;
        std::memcpy(record, data + static_cast<size_t>(row) * recordSize, copy);
        FixRowAfterLoad(row, record);
    }
    AfterLoad();
    return CFG_SUCCESS;
}

// Virtual entry points that forward to the row loaders, so a class can override either layer.
CfgError CTabConfBlock::LoadChunk(uint32_t* position, uint32_t recordSize, const uint8_t* data, uint32_t* length) {
    return LoadRows(position, recordSize, data, length);
}

CfgError CTabConfBlock::LoadAll(uint32_t recordSize, const uint8_t* data, uint32_t length) {
    return LoadAllRows(recordSize, data, length);
}

// In the base, deleting a row only resets its defaults and keeps its buffer; allocation allocates
// nothing.
CfgError CTabConfBlock::SetRowDefaults(uint32_t) { return CFG_SUCCESS; }
CfgError CTabConfBlock::AllocRow(uint32_t) { return CFG_SUCCESS; }
CfgError CTabConfBlock::DeleteRow(uint32_t row) { return SetRowDefaults(row); }

// AllocRow's result is ignored, and every row is processed even after a failure; the last failing
// SetRowDefaults code is returned.
CfgError CTabConfBlock::AllocAllRows() {
    CfgError result = CFG_SUCCESS;
    for (uint32_t row = 0; row < m_capacity; ++row) {
        AllocRow(row);
        const CfgError r = SetRowDefaults(row);
        if (r != CFG_SUCCESS) result = r;
    }
    return result;
}

// The qualified call uses the base FreeRow even where a class overrides it; slab rows go to the
// free list for reuse by AllocRowBuffer.
void CTabConfBlock::FreeAllRows() {
    if (!m_rows) return;
    for (uint32_t row = 0; row < m_capacity; ++row) CTabConfBlock::FreeRow(row);
}

// An out-of-range slot or a missing array counts as success; the slot number is mapped through the
// block turns to its array index.
CfgError CTabConfBlock::FreeRow(uint32_t row) {
    if (row >= m_capacity || !m_rows) return CFG_SUCCESS;
    row = Physical(row);
    uint8_t* record = m_rows[row];
    // The slot is cleared before the memory goes, so GetRow answers null for it from now on; an
    // empty slot ends as delete[] of null, which does nothing.
    m_rows[row] = nullptr;
    if (InSlab(record))
        m_slabFree.push_back(record);
    else
        delete[] record;
    return CFG_SUCCESS;
}

// Copies exactly the record size; a larger buffer is accepted and its excess left untouched.
CfgError CTabConfBlock::GetRecord(uint32_t row, void* buffer, uint32_t length) {
    if (!buffer) return CFG_INVALID_POINTER;
    const uint8_t* record = GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    if (length < m_recordSize) return CFG_INVALID_LENGTH;
    std::memcpy(buffer, record, m_recordSize);
    return CFG_SUCCESS;
}

// A whole-record change goes through OnRowChanged, so the table-4152 parameter-8 exemption of
// OnParamChanged does not apply here.
CfgError CTabConfBlock::SetRecord(uint32_t row, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    uint8_t* record = GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    if (length < m_recordSize) return CFG_INVALID_LENGTH;
    if (std::memcmp(record, data, m_recordSize) != 0) {
        std::memcpy(record, data, m_recordSize);
        OnRowChanged(row);
        SyncLinkedTable();
    }
    return CFG_SUCCESS;
}

CfgError CTabConfBlock::DeleteAllRows() { return CFG_SUCCESS; }
bool CTabConfBlock::RowUsesList(uint32_t, uint32_t) { return false; }
// The base counts every slot, used or not.
uint32_t CTabConfBlock::GetRowCount() { return m_capacity; }
CfgError CTabConfBlock::AfterLoad() { return CFG_SUCCESS; }

// A record of size 0 has no first byte and is never used.
bool CTabConfBlock::IsRowUsed(uint32_t row) {
    const uint8_t* record = GetRow(row);
    return record && m_recordSize > 0 && record[0] == 1;
}

// False for a table not listed and for a listed table with a null test.
bool CTabConfBlock::RowUsesCluster(uint32_t row, uint32_t clusterId) {
    const ClusterTestRow* test = ClusterTestOf(m_tableId);
    return test && test->refersTo && test->refersTo(row, clusterId);
}

void CTabConfBlock::TouchRow(uint32_t) {}

// Any modified flagged row answers true, asking the virtual IsRowModified, so an override's answer
// counts; otherwise the table's flag decides.
bool CTabConfBlock::IsModified() {
    if (HasRowFlags()) {
        for (uint32_t row = m_flagFirst; row <= m_flagLast; ++row)
            if (IsRowModified(row)) return true;
    }
    return m_modified != 0;
}

// Only the tracked range is written; for 4109 that is 999 bytes from index 1.
void CTabConfBlock::MarkAllModified() {
    if (HasRowFlags()) std::memset(m_rowFlags.get() + m_flagFirst, 1, m_flagLast - m_flagFirst + 1);
    m_modified = 1;
}

void CTabConfBlock::ClearModified() {
    if (HasRowFlags()) std::memset(m_rowFlags.get() + m_flagFirst, 0, m_flagLast - m_flagFirst + 1);
    m_modified = 0;
}

// Rows outside the tracked range are ignored.
void CTabConfBlock::SetRowFlag(uint32_t row, bool value) {
    if (RowFlagInRange(row)) m_rowFlags[row] = value ? 1 : 0;
}

// Setting the value it already has marks nothing.
void CTabConfBlock::SetActive(uint8_t value) {
    if (value == m_active) return;
    m_active = value;
    MarkAllModified();
}

// Null both for an out-of-range slot and for a slot with no row allocated.
uint8_t* CTabConfBlock::GetRow(uint32_t row) const {
    if (!m_rows || row >= m_capacity) return nullptr;
    return m_rows[Physical(row)];
}

namespace {

// Moves count pointers of a ring of 2^shift (turned by turn) one place up
// (from the places first.. to first+1..) or down (first+1.. to first..), in
// at most three moves of pieces that do not wrap.
void ShiftInRing(uint8_t** ring, uint32_t mask, uint32_t turn, uint32_t first, uint32_t count, bool up) {
    // A place p sits at index (turn + p) & mask. Going up, each pass moves the highest run that
    // wraps in neither source nor destination; with mask 7, turn 6, first 0 and count 3 the passes
    // move index 0 to 1, then 7 to 0, then 6 to 7. Going down, each pass starts at place first+1
    // and is cut at the ring's end of either run.
    while (count != 0) {
        uint32_t from, to, n;
        if (up) {
            // The highest pointers first.
            const uint32_t top = (turn + first + count - 1) & mask;
            const uint32_t dest = (top + 1) & mask;
            n = std::min({count, top + 1, dest + 1});
            from = top + 1 - n;
            to = dest + 1 - n;
        } else {
            from = (turn + first + 1) & mask;
            to = (from + mask) & mask;
            n = std::min({count, mask + 1 - from, mask + 1 - to});
            first += n;
        }
        std::memmove(ring + to, ring + from, n * sizeof *ring);
        count -= n;
    }
}

}  // namespace

// The method is const, but it rewrites the row pointers and the mutable turn state.
void CTabConfBlock::MoveRowInBlocks(uint32_t from, uint32_t to) const {
    if (!m_rows || from == to || from >= m_capacity || to >= m_capacity) return;
    if (m_turns.empty()) {
        // Blocks of about twice the square root of the capacity: a move
        // shifts a few pieces of pointers in the two end blocks, and hands one
        // pointer on in each block between.
        uint32_t shift = 3;
        while (shift < 16 && (uint64_t{1} << (2 * shift)) < 4 * uint64_t{m_capacity}) ++shift;
        m_blockShift = shift;
        m_turns.assign(((m_capacity - 1) >> shift) + 1, 0);
    }
    // From here on, Physical applies the turns.
    m_turned = true;
    const uint32_t shift = m_blockShift;
    const uint32_t mask = (1u << shift) - 1;
    uint8_t** const rows = m_rows;
    uint32_t* const turns = m_turns.data();
    // Each call reads the current turns, so slots are resolved correctly while the turns change
    // below.
    const auto at = [rows, turns, shift, mask](uint32_t slot) -> uint8_t*& {
        return rows[(slot & ~mask) | ((turns[slot >> shift] + slot) & mask)];
    };
    const auto ring = [rows, shift](uint32_t block) { return rows + (size_t{block} << shift); };
    // The moving row is saved first because the shifts write over its place.
    uint8_t* const moving = at(from);
    const uint32_t first = from >> shift, last = to >> shift;
    const uint32_t fromPlace = from & mask, toPlace = to & mask;
    if (from > to) {
        // The rows to..from-1 one slot up.
        if (first == last) {
            // Within one block, places toPlace..fromPlace-1 move up one, covering from's place.
            ShiftInRing(ring(first), mask, turns[first], toPlace, fromPlace - toPlace, true);
        } else {
            // Places 0..fromPlace-1 of from's block move up one; place 0 now holds a stale copy
            // and becomes the hole.
            ShiftInRing(ring(first), mask, turns[first], 0, fromPlace, true);
            // Each block between hands its last row on to the next block's
            // first slot and turns by one place back: the place of the row
            // handed on is then its own first slot.
            uint32_t hole = (first << shift) | (turns[first] & mask);
            for (uint32_t b = first - 1; b > last; --b) {
                const uint32_t turn = (turns[b] - 1) & mask;
                const uint32_t handed = (b << shift) | turn;
                rows[hole] = rows[handed];
                turns[b] = turn;
                hole = handed;
            }
            // The last row of to's block fills the last hole, then its places toPlace..mask-1 move
            // up, freeing to's place.
            rows[hole] = at((last << shift) | mask);
            ShiftInRing(ring(last), mask, turns[last], toPlace, mask - toPlace, true);
        }
    } else {
        // The rows from+1..to one slot down.
        if (first == last) {
            // Within one block, places fromPlace+1..toPlace move down one.
            ShiftInRing(ring(first), mask, turns[first], fromPlace, toPlace - fromPlace, false);
        } else {
            ShiftInRing(ring(first), mask, turns[first], fromPlace, mask - fromPlace, false);
            // Each block between hands its first row back to the previous
            // block's last slot and turns by one place on: the place of the
            // row handed back is then its own last slot.
            uint32_t hole = (first << shift) | ((turns[first] + mask) & mask);
            for (uint32_t b = first + 1; b < last; ++b) {
                const uint32_t handed = (b << shift) | (turns[b] & mask);
                rows[hole] = rows[handed];
                turns[b] = (turns[b] + 1) & mask;
                hole = handed;
            }
            // The first row of to's block fills the last hole, then its places 1..toPlace move
            // down, freeing to's place.
            rows[hole] = at(last << shift);
            ShiftInRing(ring(last), mask, turns[last], 0, toPlace, false);
        }
    }
    at(to) = moving;
}

// Rotating by the turn puts index turn first, which holds place 0: with turn 3 in a block of 8,
// places 0..4 sit at 3..7 and 5..7 at 0..2. Only blocks strictly between two ends are turned, so
// the final, possibly shorter block keeps turn 0 and is never rotated past the capacity.
void CTabConfBlock::PutPointersInSlotOrder() const {
    if (!m_turned) return;
    const uint32_t size = 1u << m_blockShift;
    for (uint32_t b = 0; b < m_turns.size(); ++b) {
        if (m_turns[b] == 0) continue;
        uint8_t** const start = m_rows + (size_t{b} << m_blockShift);
        std::rotate(start, start + m_turns[b], start + size);
        m_turns[b] = 0;
    }
    m_turned = false;
}

const CConfParamDesc* CTabConfBlock::FindParam(uint16_t paramId) const {
    return CfgFindParamDesc(m_descriptors, m_descriptorCount, paramId);
}

// The return value tells whether any row matched, even beyond the room; *count gives only those
// stored. With room 2 and matches in rows 3, 7 and 9, rows gets {3, 7}, *count 2, and the answer
// is true; list 0 never matches.
bool CTabConfBlock::FindListRefs(uint32_t listId, uint32_t* rows, uint32_t* count) {
    const bool store = rows && count;
    const uint32_t room = store ? *count : 0;
    uint32_t stored = 0;
    bool matched = false;
    if (listId != 0) {
        for (uint32_t row = 0; row < m_capacity; ++row) {
            if (!RowUsesList(row, listId)) continue;
            matched = true;
            if (store && stored < room) rows[stored++] = row;
        }
    }
    if (store) *count = stored;
    return matched;
}

// The scan stops when the room is full, and the answer counts only stored rows, so a caller must
// give room to learn of any reference.
bool CTabConfBlock::FindClusterRefs(uint32_t clusterId, uint32_t* rows, uint32_t* count) {
    const bool store = rows && count;
    const uint32_t room = store ? *count : 0;
    uint32_t stored = 0;
    if (clusterId != 0 && ClusterTestOf(m_tableId)) {
        for (uint32_t row = 0; row < m_capacity && stored < room; ++row)
            if (RowUsesCluster(row, clusterId)) rows[stored++] = row;
    }
    if (store) *count = stored;
    return stored > 0;
}

// For the HTTP path and rights tables the OPC service is also told; with no service registered
// that hook does nothing.
void CTabConfBlock::SyncLinkedTable() {
    for (const LinkedPair& pair : kLinkedTables) {
        if (pair.a == m_tableId) TabNotifyChanged(pair.b);
        if (pair.b == m_tableId) TabNotifyChanged(pair.a);
    }
    if (m_tableId == kHttpPathTable || m_tableId == kHttpRightsTable) StoreServices().OpcOnHttpRightsChanged();
}

// The first entry for the table decides; when no port of its type exists, nothing is marked.
void CTabConfBlock::NotifyOwnerPort() {
    for (const OwnerPortRow& owner : kOwnerPorts) {
        if (owner.tableId != m_tableId) continue;
        uint16_t port = 0;
        if (PortFindByType(owner.portType, &port)) PortMarkModified(port);
        return;
    }
}

// Frees the block with the size it was made with, which the deleter keeps.
void CTabConfBlock::SlabFree::operator()(uint8_t* p) const { OsBlockFree(p, bytes); }

bool CTabConfBlock::InSlab(const uint8_t* p) const {
    const uint8_t* first = m_slab.get();
    if (!p || !first) return false;
    // std::less orders any two pointers, where a plain < between pointers of different allocations
    // has no specified result.
    const std::less<const uint8_t*> below;
    return !below(p, first) && below(p, first + m_slabRows * SlabStride());
}

size_t CTabConfBlock::SlabStride() const {
    constexpr size_t align = alignof(std::max_align_t);
    // Rounds the record size up to the alignment of max_align_t: with 16, a 14-byte record takes
    // 16 bytes and a 17-byte one 32.
    return (static_cast<size_t>(m_recordSize) + align - 1) / align * align;
}

CfgError CTabConfBlock::AllocRowBuffer(uint32_t row) {
    if (!m_rows || row >= m_capacity) return CFG_INVALID_INDEX;
    row = Physical(row);
    if (m_rows[row]) return CFG_SUCCESS;
    // One zeroed block for all the rows instead of one allocation per row.
    if (!m_slab && m_recordSize != 0 && m_capacity > 1) {
        const size_t bytes = static_cast<size_t>(m_capacity) * SlabStride();
        m_slab = std::unique_ptr<uint8_t, SlabFree>(static_cast<uint8_t*>(OsBlockAlloc(bytes, true)), SlabFree{bytes});
        if (!m_slab) OsFatalError(kFatalNoMemory, m_tableId);
        m_slabRows = m_capacity;
    }
    // Freed pieces are reused first and zeroed here, since they still hold their old row; fresh
    // pieces come already zeroed with the block.
    if (!m_slabFree.empty()) {
        m_rows[row] = m_slabFree.back();
        m_slabFree.pop_back();
        std::memset(m_rows[row], 0, m_recordSize);
        return CFG_SUCCESS;
    }
    if (m_slab && m_slabNext < m_slabRows) {
        m_rows[row] = m_slab.get() + m_slabNext++ * SlabStride();
        return CFG_SUCCESS;
    }
    // At least one byte is allocated, so even a zero-size record leaves a non-null pointer that
    // marks the slot as allocated.
    m_rows[row] = OsNewArrayOrFatal<uint8_t>(m_recordSize ? m_recordSize : 1, true, m_tableId);
    return CFG_SUCCESS;
}
