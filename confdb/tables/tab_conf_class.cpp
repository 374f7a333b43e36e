// The frame shared by the table block classes.
#include "confdb/tables/tab_conf_class.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/os/out_of_memory.h"
#include "confdb/store_containers.h"
#include "confdb/store_support.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/crypt_key_table.h"
#include "confdb/tables/cti_link_tables.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/lb_flow_tables.h"
#include "confdb/tables/lcs_group_table.h"
#include "confdb/tables/route_tables.h"
#include "confdb/tables/x25_routing_tables.h"
#include "confdb/subsystems/subsystem.h"

namespace {

// System id passed to SysGetParam to read the general block settings below.
constexpr uint32_t kGeneralBlockSystem = 1;
constexpr uint16_t kParamListItems = 24;
constexpr uint16_t kParamMaxUserThousands = 37;
constexpr uint16_t kParamMaxSipThousands = 42;
// The capacity parameters hold thousands of rows: a stored 5 gives 5000 rows.
constexpr uint32_t kRowsPerUnit = 1000;
constexpr uint32_t kSipDefaultRows = 3000;
constexpr uint32_t kUserDefaultRows = 1000;

// Bound of the per-class hook and stamp arrays. A registry row at index 96 or later is treated as
// having no class, so it gets no hooks, stamp or run-time capacity.
constexpr size_t kMaxClasses = 96;

// Tables whose capacity is taken when they are built. The general block may
// come from a file: a capacity is never taken above the largest one its
// setting allows.
struct RunTimeCapacity {
    uint32_t tableId;
    // Read when the table is built, so a changed setting only affects tables built afterwards.
    uint32_t (*capacity)();
    // Upper clamp on the value from capacity(). For example, a user setting of 20 gives 20000
    // rows, which is cut to 10000.
    uint32_t limit;
};
// Looked up by a linear scan. An id that is absent gets capacity 0 from RunTimeCapacityOf.
constexpr RunTimeCapacity kRunTimeCapacities[] = {
    {4101, TabListItemSlots, 200001},
    {4104, TabUserCapacity, 10000},
    {4105, TabUserCapacity, 10000},
    {kTabIdCtiSip, TabSipCapacity, 30000},
};

uint32_t RunTimeCapacityOf(uint32_t tableId) {
    for (const RunTimeCapacity& r : kRunTimeCapacities)
        if (r.tableId == tableId) return std::min(r.capacity(), r.limit);
    return 0;
}

// Per class of the registry: the domain hooks and the class stamp.
const CTabClassHooks* g_classHooks[kMaxClasses] = {};
// One stamp per registry index, so every object of a class sees the same value. Stays 0 until
// SetClassStamp runs.
uint32_t g_classStamps[kMaxClasses] = {};

// Index of a table id in the class registry; kMaxClasses when it has no class.
size_t ClassIndexOf(uint32_t tableId) {
    // TabClassTable reports its row count through this out-parameter. Only the returned pointer is
    // used afterwards.
    size_t count = 0;
    const CTabClassInfo* table = TabClassTable(&count);
    // The scan stops at kMaxClasses even when the registry is longer. The first match wins if an
    // id appears twice.
    for (size_t i = 0; i < count && i < kMaxClasses; ++i)
        if (table[i].tableId == tableId) return i;
    return kMaxClasses;
}

// Returns a reference into the registry or to a function-local static. Both outlive any table, so
// CTabConfClass can keep it as m_info.
const CTabClassInfo& InfoOf(uint32_t tableId) {
    // An id without a class gets a table without rows.
    static constexpr CTabClassInfo kNoClass = {
        0, "", nullptr, 0, 0, 0, 0, TabLoad::Frame, TabClassBase::Frame, {TabPresence::Domain, 0, 0, 0}};
    // Each call repeats the linear search. The constructor calls this three times, plus one
    // ClassIndexOf call of its own.
    const size_t index = ClassIndexOf(tableId);
    size_t count = 0;
    return index < kMaxClasses ? TabClassTable(&count)[index] : kNoClass;
}

const CTabClassHooks kNoHooks = {};

}  // namespace

bool TabRegisterClassHooks(uint32_t tableId, const CTabClassHooks* hooks) {
    // Hooks are only read in the CTabConfClass constructor, so tables built before this call keep
    // their earlier hooks.
    const size_t index = ClassIndexOf(tableId);
    if (index >= kMaxClasses) return false;
    g_classHooks[index] = hooks;
    return true;
}

CTabConfBlock* TabClassCreate(uint32_t tableId) {
    // The class check comes first so that an unknown id returns null instead of building a rowless
    // kNoClass table.
    if (ClassIndexOf(tableId) >= kMaxClasses) return nullptr;
    return OsNewOrNull<CTabConfClass>(tableId);
}

void TabRegisterTableClasses() {
    // The domain hooks of the tables whose logic lives with the store.
    CtiLinkTablesRegister();
    // Domain hooks must be registered before any table is built, because each table copies the
    // hook pointer once, at construction.
    X25RegisterTableHooks();
    IpLbFlowRegisterHooks();
    TabRegisterRouteTableHooks();
    TabRegisterLcsGroupHooks();
    TabRegisterGroupHooks();
    TabRegisterCryptKeyHooks();
    // Then the hooks of the registered subsystems, in their order.
    for (size_t i = 0; i < StoreSubsystemCount(); ++i)
        if (auto registerHooks = StoreSubsystemAt(i).registerTableHooks) registerHooks();
    // Factories are registered only after all hooks are in place, so a table created through the
    // manager finds its domain's hooks.
    size_t count = 0;
    const CTabClassInfo* table = TabClassTable(&count);
    // A class registered before (a domain's own, or a test's) is kept.
    for (size_t i = 0; i < count; ++i)
        if (!TabHasClass(table[i].tableId)) TabRegisterClass(table[i].tableId, TabClassCreate);
}

uint32_t TabSipCapacity() {
    // The parameter is read as a single byte, so the result is at most 255000 rows before
    // RunTimeCapacityOf clamps it to 30000.
    uint8_t thousands = 0;
    uint32_t length = sizeof thousands;
    if (SysGetParam(kGeneralBlockSystem, kParamMaxSipThousands, &thousands, &length) != CFG_SUCCESS)
        return kSipDefaultRows;
    // For example, a stored 0 gives 0 rows, because only a failed read falls back to 3000.
    return thousands * kRowsPerUnit;
}

uint32_t TabListItemSlots() {
    uint32_t items = 0;
    uint32_t length = sizeof items;
    // A stored 0 is treated like a failed read and gives no slots.
    if (SysGetParam(kGeneralBlockSystem, kParamListItems, &items, &length) != CFG_SUCCESS || items == 0) return 0;
    // One slot is added for the unused slot 0; for example, 500 items give 501 slots. At
    // UINT32_MAX no slot is added, so the addition cannot wrap to 0.
    return items < UINT32_MAX ? items + 1 : items;
}

uint32_t TabCapacityOnCreation(uint32_t tableId) { return RunTimeCapacityOf(tableId); }

uint32_t TabUserCapacity() {
    uint8_t thousands = 0;
    uint32_t length = sizeof thousands;
    if (SysGetParam(kGeneralBlockSystem, kParamMaxUserThousands, &thousands, &length) != CFG_SUCCESS)
        return kUserDefaultRows;
    return thousands * kRowsPerUnit;
}

CTabConfClass::CTabConfClass(uint32_t tableId)
    : CTabConfBlock(tableId, InfoOf(tableId).params, InfoOf(tableId).paramCount, nullptr, 0),
      m_info(InfoOf(tableId)),
      m_classIndex(ClassIndexOf(tableId)) {
    // The hooks its domain registered, if any.
    const CTabClassHooks* hooks = m_classIndex < kMaxClasses ? g_classHooks[m_classIndex] : nullptr;
    // After this line m_hooks is never null, so every later method only tests the individual hook
    // member.
    m_hooks = hooks ? hooks : &kNoHooks;

    uint32_t capacity = m_info.capacity;
    // Settings are consulted only for a registered class whose registry capacity is 0. The
    // kNoClass case keeps capacity 0 and gets no row array.
    if (m_classIndex < kMaxClasses && capacity == 0) capacity = RunTimeCapacityOf(tableId);
    if (capacity) {
        m_rowArray = OsNewArrayOrFatal<uint8_t*>(capacity, true, tableId);
    }
    // The base class is given null when capacity is 0.
    SetRowArray(m_rowArray);
    SetCapacity(capacity);

    // beforeAlloc sees the row array and capacity but no rows. afterAlloc runs once AllocAllRows
    // has allocated and defaulted every row.
    if (m_hooks->beforeAlloc) m_hooks->beforeAlloc(*this);
    AllocAllRows();
    if (m_hooks->afterAlloc) m_hooks->afterAlloc(*this);
}

CTabConfClass::~CTabConfClass() {
    // beforeFree runs while rows and DomainData still exist, so the domain can release what they
    // refer to.
    if (m_hooks->beforeFree) m_hooks->beforeFree(*this);
    ReleaseRowsForGood();
    // The base class's pointer is cleared before the array is deleted, so the base never holds a
    // freed array.
    SetRowArray(nullptr);
    delete[] m_rowArray;
}

void CTabConfClass::OnParamChanged(uint32_t row, uint16_t paramId) {
    // In a compiled table, a change to one field or row counts as a change of the whole table, so
    // the onTableChanged hook can recompile.
    if (Has(kTabCompiled))
        OnTableChanged();
    else
        CTabConfBlock::OnParamChanged(row, paramId);
}

void CTabConfClass::OnRowChanged(uint32_t row) {
    if (Has(kTabCompiled))
        OnTableChanged();
    else
        CTabConfBlock::OnRowChanged(row);
}

void CTabConfClass::OnTableChanged() {
    // The base reaction runs first, then the domain's hook.
    CTabConfBlock::OnTableChanged();
    if (m_hooks->onTableChanged) m_hooks->onTableChanged(*this);
}

void CTabConfClass::Rebuild() {
    if (m_hooks->rebuild)
        m_hooks->rebuild(*this);
    else
        CTabConfBlock::Rebuild();
}

void CTabConfClass::Touch() {
    // Classes without the stamp flag ignore touches, and GetStamp returns 0 for them.
    if (!Has(kTabStamp)) return;
    if (Has(kTabDomainTouch)) {
        if (m_hooks->touch) m_hooks->touch(*this);
        return;
    }
    // The stamp is set per class, so touching one table changes the stamp seen by every table of
    // its class.
    SetClassStamp(CalNowSecs1980(nullptr));
}

uint32_t CTabConfClass::GetStamp() {
    return Has(kTabStamp) && m_classIndex < kMaxClasses ? g_classStamps[m_classIndex] : 0;
}

void CTabConfClass::SetClassStamp(uint32_t stamp) {
    if (m_classIndex < kMaxClasses) g_classStamps[m_classIndex] = stamp;
}

CfgError CTabConfClass::SetParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // The order sets the precedence: a setParam hook overrides kTabOwnSetParam, which overrides
    // the frame's own check and store.
    if (m_hooks->setParam) return m_hooks->setParam(*this, row, paramId, data, length);
    if (Has(kTabOwnSetParam)) return StoreOwnParam(row, paramId, data, length);
    // The parameter and its length are checked before anything else; a value
    // longer than the field leaves the caller's length as it was.
    if (data && length) {
        const CConfParamDesc* desc = FindParam(paramId);
        if (!desc) return CFG_INVALID_PARAM_ID;
        // Compared against the typed length, not the field length. For a 4-byte field whose
        // typedLength hook gives 8, a 6-byte value passes this check.
        if (*length > TypedLength(paramId, desc->length)) return CFG_INVALID_LENGTH;
    }
    return CTabConfBlock::SetParam(row, paramId, data, length);
}

uint32_t CTabConfClass::TypedLength(uint16_t paramId, uint32_t fieldLength) {
    const uint32_t typed = m_hooks->typedLength ? m_hooks->typedLength(paramId) : 0;
    // For example, typed 0 with field 4 gives 4, and typed 8 with field 4 gives 8.
    return typed > fieldLength ? typed : fieldLength;
}

// A class that stores a checked value itself and counts every change as a
// change of the whole table.
CfgError CTabConfClass::StoreOwnParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row >= GetCapacity()) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    // The first check accepts the longer typed form, which ValidateParam may rewrite in place
    // through data and length.
    if (*length > TypedLength(paramId, desc->length)) return CFG_INVALID_LENGTH;
    const CfgError checked = ValidateParam(row, paramId, data, length);
    if (checked != CFG_SUCCESS && checked != CFG_SET_WITH_CHANGES) return checked;
    uint8_t* record = GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    // After validation the value must fit the field itself. For example, a 10-byte typed value for
    // a 4-byte field must have been shortened to at most 4 bytes.
    if (*length > desc->length) return CFG_INVALID_LENGTH;  // the check changed the length
    uint8_t* field = record + desc->offset;
    // The value is written and the table change raised only when the bytes differ, so rewriting an
    // equal value triggers no OnTableChanged.
    if (std::memcmp(field, data, *length) != 0) {
        std::memcpy(field, data, *length);
        OnTableChanged();
    }
    // Returns the validation result, so CFG_SET_WITH_CHANGES reaches the caller even after a
    // successful store.
    return checked;
}

CfgError CTabConfClass::CheckParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (m_hooks->checkParam) return m_hooks->checkParam(*this, row, paramId, data, length);
    return CTabConfBlock::CheckParam(row, paramId, data, length);
}

CfgError CTabConfClass::ValidateParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // The row is range-checked even without a hook. Without a hook, every in-range value is
    // accepted.
    if (row >= GetCapacity()) return CFG_INVALID_INDEX;
    if (m_hooks->validateParam) return m_hooks->validateParam(*this, row, paramId, data, length);
    return CFG_SUCCESS;
}

CfgError CTabConfClass::LoadRows(uint32_t* position, uint32_t recordSize, const uint8_t* data,
                                 uint32_t* length) {
    // Whole-loaded classes accept a partial load as success without touching their rows.
    switch (m_info.load) {
    case TabLoad::WholeExact:
    case TabLoad::WholeNeighbour:
    case TabLoad::WholeByDomain:
        return CFG_SUCCESS;  // these tables are only loaded whole
    case TabLoad::Domain:
        if (m_hooks->loadRows) return m_hooks->loadRows(*this, position, recordSize, data, length);
        break;
    case TabLoad::Frame:
        break;
    }
    return CTabConfBlock::LoadRows(position, recordSize, data, length);
}

CfgError CTabConfClass::LoadAllRows(uint32_t recordSize, const uint8_t* data, uint32_t length) {
    switch (m_info.load) {
    case TabLoad::WholeExact:
        // WholeExact requires exactly capacity records. WholeNeighbour accepts trailing bytes
        // after the last whole record.
        return LoadWholeExact(recordSize, data, length, false);
    case TabLoad::WholeNeighbour:
        return LoadWholeExact(recordSize, data, length, true);
    case TabLoad::WholeByDomain:
    case TabLoad::Domain:
        if (m_hooks->loadAllRows) return m_hooks->loadAllRows(*this, recordSize, data, length);
        break;
    case TabLoad::Frame:
        break;
    }
    return CTabConfBlock::LoadAllRows(recordSize, data, length);
}

CfgError CTabConfClass::LoadAll(uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (m_hooks->loadAll) return m_hooks->loadAll(*this, recordSize, data, length);
    return CTabConfBlock::LoadAll(recordSize, data, length);
}

// Whole-table load of capacity records, counting the rows present. With a
// tail allowed, bytes after the last whole record are ignored.
CfgError CTabConfClass::LoadWholeExact(uint32_t recordSize, const uint8_t* data, uint32_t length,
                                       bool allowTail) {
    if (!data) return CFG_INVALID_POINTER;
    const uint32_t capacity = GetCapacity();
    if (recordSize == 0 || length < recordSize) return CFG_INVALID_LENGTH;
    // The exact product is computed in 64 bits so capacity times recordSize cannot wrap. For
    // capacity 10 and recordSize 8, exact mode needs 80 bytes, while tail mode accepts 80 to 87.
    if (allowTail ? length / recordSize != capacity : static_cast<uint64_t>(capacity) * recordSize != length)
        return CFG_INVALID_LENGTH;
    // Copies the shorter of the incoming and stored record sizes. When incoming records are
    // shorter, the rest of each stored record keeps its previous bytes.
    const uint32_t copy = recordSize < GetRecordSize() ? recordSize : GetRecordSize();
    uint32_t present = 0;
    for (uint32_t row = 0; row < capacity; ++row) {
        uint8_t* record = GetRow(row);
        // A slot without a row buffer is skipped, and its record's bytes in data are not read.
        if (!record) continue;
        std::memcpy(record, data + static_cast<size_t>(row) * recordSize, copy);
        if (IsRowUsed(row)) ++present;
    }
    // Replaces the kept count that GetRowCount returns for kTabKeptCount classes.
    m_keptCount = present;
    return CFG_SUCCESS;
}

CfgError CTabConfClass::SetRowDefaults(uint32_t row) {
    if (row >= GetCapacity()) return CFG_INVALID_INDEX;
    if (m_hooks->setRowDefaults) return m_hooks->setRowDefaults(*this, row);
    // The frame's default row is all zero bytes. A slot without a buffer is left alone, and the
    // call still succeeds.
    if (uint8_t* record = GetRow(row)) std::memset(record, 0, GetRecordSize());
    return CFG_SUCCESS;
}

CfgError CTabConfClass::AllocRow(uint32_t row) {
    if (row >= GetCapacity()) return CFG_INVALID_INDEX;
    return AllocRowBuffer(row);
}

CfgError CTabConfClass::DeleteRow(uint32_t row) {
    if (row >= GetCapacity()) return CFG_INVALID_INDEX;
    if (m_hooks->deleteRow) return m_hooks->deleteRow(*this, row);
    return CTabConfBlock::DeleteRow(row);
}

CfgError CTabConfClass::AllocAllRows() {
    if (m_hooks->allocAllRows) return m_hooks->allocAllRows(*this);
    // With a setRowDefaults hook, the base routine is used so domain defaults can be written.
    if (m_hooks->setRowDefaults) return CTabConfBlock::AllocAllRows();
    // The frame's default row is all zero, as a row is when it is made: only
    // a row that was there already is cleared.
    CfgError result = CFG_SUCCESS;
    for (uint32_t row = 0; row < GetCapacity(); ++row) {
        const bool made = GetRow(row) == nullptr;
        // The result of AllocRow is not checked here.
        AllocRow(row);
        const CfgError r = made ? CFG_SUCCESS : SetRowDefaults(row);
        // Later rows are still processed after an error. The last failing result is returned.
        if (r != CFG_SUCCESS) result = r;
    }
    return result;
}

CfgError CTabConfClass::DeleteAllRows() {
    if (m_hooks->deleteAllRows) return m_hooks->deleteAllRows(*this);
    return CTabConfBlock::DeleteAllRows();
}

bool CTabConfClass::RowUsesList(uint32_t row, uint32_t listId) {
    // List id 0 never counts as used, and out-of-range rows never use a list.
    if (listId == 0 || row >= GetCapacity()) return false;
    if (m_hooks->rowUsesList) return m_hooks->rowUsesList(*this, row, listId);
    return false;
}

bool CTabConfClass::RowUsesCluster(uint32_t row, uint32_t clusterId) {
    if (m_hooks->rowUsesCluster) return m_hooks->rowUsesCluster(*this, row, clusterId);
    return CTabConfBlock::RowUsesCluster(row, clusterId);
}

uint32_t CTabConfClass::GetRowCount() {
    // Only counted classes override the base count. Kept counts return m_keptCount; the others
    // scan every slot, which costs time proportional to capacity.
    if (!Has(kTabCounted)) return CTabConfBlock::GetRowCount();
    if (Has(kTabKeptCount)) return m_keptCount;
    uint32_t count = 0;
    for (uint32_t row = 0; row < GetCapacity(); ++row)
        if (IsRowUsed(row)) ++count;
    return count;
}

CfgError CTabConfClass::AfterLoad() {
    if (m_hooks->afterLoad) return m_hooks->afterLoad(*this);
    return CFG_SUCCESS;
}

bool CTabConfClass::IsRowUsed(uint32_t row) {
    const uint8_t* record = GetRow(row);
    if (!record) return false;
    // When the registry gives a presence rule, that rule decides and any isRowUsed hook is not
    // consulted.
    if (m_info.presence.kind != TabPresence::Domain)
        return TabClassRowPresent(m_info, record, GetRecordSize());
    if (m_hooks->isRowUsed) return m_hooks->isRowUsed(*this, row);
    return CTabConfBlock::IsRowUsed(row);
}

CfgError CTabConfClass::InsertRow(uint32_t position) {
    // Returns CFG_INVALID_INDEX when the class is not ordered or supplies no hook. The same
    // applies to RemoveRow and MoveRow.
    if (Has(kTabOrdered) && m_hooks->insertRow) return m_hooks->insertRow(*this, position);
    return CFG_INVALID_INDEX;
}

CfgError CTabConfClass::RemoveRow(uint32_t position) {
    if (Has(kTabOrdered) && m_hooks->removeRow) return m_hooks->removeRow(*this, position);
    return CFG_INVALID_INDEX;
}

CfgError CTabConfClass::MoveRow(uint32_t from, uint32_t to) {
    if (Has(kTabOrdered) && m_hooks->moveRow) return m_hooks->moveRow(*this, from, to);
    return CFG_INVALID_INDEX;
}

void CTabConfClass::MoveRowsInBlocks(bool on) {
    // Pointers are put back in slot order before the mode changes, so both modes start from slot
    // order.
    PutPointersInSlotOrder();
    m_inBlocks = on;
}

bool CTabConfClass::MoveRowPointer(uint32_t from, uint32_t to) {
    const uint32_t capacity = GetCapacity();
    if (!m_rowArray || from >= capacity || to >= capacity) return false;
    if (m_inBlocks) {
        // Block mode does not call PutPointersInSlotOrder here.
        MoveRowInBlocks(from, to);
        return true;
    }
    PutPointersInSlotOrder();
    uint8_t* moving = m_rowArray[from];
    if (from < to)
        std::memmove(&m_rowArray[from], &m_rowArray[from + 1], (to - from) * sizeof m_rowArray[0]);
    else if (from > to)
        std::memmove(&m_rowArray[to + 1], &m_rowArray[to], (from - to) * sizeof m_rowArray[0]);
    m_rowArray[to] = moving;
    return true;
}

bool CTabConfClass::RotateRowPointers(uint32_t first, uint32_t middle, uint32_t last) {
    // last may equal capacity because the range is end-exclusive.
    if (!m_rowArray || first > middle || middle > last || last > GetCapacity()) return false;
    PutPointersInSlotOrder();
    // For example, first 0, middle 2 and last 5 turn pointers a b c d e into c d e a b.
    std::rotate(m_rowArray + first, m_rowArray + middle, m_rowArray + last);
    return true;
}

void CTabConfClass::StableSortRows(uint32_t first, uint32_t count,
                                   bool (*before)(const uint8_t* a, const uint8_t* b)) {
    const uint32_t capacity = GetCapacity();
    if (!m_rowArray || !before || first >= capacity) return;
    PutPointersInSlotOrder();
    // Written as a comparison against capacity minus first so that first plus count cannot
    // overflow. For capacity 10, first 7 and count 5, end is 10.
    const uint32_t end = count < capacity - first ? first + count : capacity;
    // An empty slot sorts after every row.
    const auto order = [before](const uint8_t* a, const uint8_t* b) {
        // Two empty slots compare as equal, so they keep their relative order.
        return a && b ? before(a, b) : a != nullptr && b == nullptr;
    };
    // Rows loaded in their order stay as they are without the sort's passes.
    if (std::is_sorted(m_rowArray + first, m_rowArray + end, order)) return;
    std::stable_sort(m_rowArray + first, m_rowArray + end, order);
}
