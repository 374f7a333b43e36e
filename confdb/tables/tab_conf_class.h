// The table block classes: one frame over CTabConfBlock that every table class
// of the registry shares, driven by the class's registry row, with the hooks
// through which a domain adds its defaults, value checks and row operations.
#pragma once

#include <cstddef>
#include <cstdint>

#include "confdb/tab_conf_block.h"
#include "confdb/tables/table_classes.h"

class CTabConfClass;

// What the domain of a table supplies; every member may be null, which keeps
// the frame's behaviour.
struct CTabClassHooks {
    // The value check run before a field is stored (0 or 21 store).
    CfgError (*validateParam)(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data,
                              uint32_t* length);
    // Writes the default row image; the frame has checked the row index.
    CfgError (*setRowDefaults)(CTabConfClass& table, uint32_t row);
    CfgError (*checkParam)(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data,
                           uint32_t* length);
    // Releases what a row refers to and returns it to defaults or to free.
    CfgError (*deleteRow)(CTabConfClass& table, uint32_t row);
    CfgError (*deleteAllRows)(CTabConfClass& table);
    bool (*rowUsesList)(CTabConfClass& table, uint32_t row, uint32_t listId);
    // Whether a row refers to a CTI cluster, for the tables that hold clusters.
    bool (*rowUsesCluster)(CTabConfClass& table, uint32_t row, uint32_t clusterId);
    // Presence of a row of a class whose registry leaves the test to its domain.
    bool (*isRowUsed)(CTabConfClass& table, uint32_t row);
    // Loads of the classes that load their rows in their own way.
    CfgError (*loadRows)(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                         uint32_t* length);
    CfgError (*loadAllRows)(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length);
    CfgError (*afterLoad)(CTabConfClass& table);
    // Compiled tables: what follows the frame's table change, and the rebuild.
    void (*onTableChanged)(CTabConfClass& table);
    void (*rebuild)(CTabConfClass& table);
    // The stamp of the classes whose domain sets it.
    void (*touch)(CTabConfClass& table);
    // Ordered tables.
    CfgError (*insertRow)(CTabConfClass& table, uint32_t position);
    CfgError (*removeRow)(CTabConfClass& table, uint32_t position);
    CfgError (*moveRow)(CTabConfClass& table, uint32_t from, uint32_t to);
    // Construction and destruction steps: before the rows are allocated,
    // after they are allocated and defaulted, and before they are freed.
    void (*beforeAlloc)(CTabConfClass& table);
    void (*afterAlloc)(CTabConfClass& table);
    void (*beforeFree)(CTabConfClass& table);
    // Allocation of all rows in the domain's way (replaces AllocRow for each).
    CfgError (*allocAllRows)(CTabConfClass& table);
    // A set of the classes that check and store their values themselves
    // (replaces the frame's SetParam).
    CfgError (*setParam)(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length);
    // The whole-table load of a reload (replaces LoadAllRows there).
    CfgError (*loadAll)(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length);
    // The longest typed value of a field that validateParam rewrites into
    // the field; 0 keeps the field's own length.
    uint32_t (*typedLength)(uint16_t paramId);
};

// Registers the domain hooks of a table id; the table object reads them when
// it is built. False for an id without a table class. The hooks must outlive
// every table built with them; null removes them.
bool TabRegisterClassHooks(uint32_t tableId, const CTabClassHooks* hooks);

// Registers the factory of every table class with the table manager.
void TabRegisterTableClasses();

// Builds the table of an id with its rows allocated and defaulted; null for an
// id without a class or when the object cannot be allocated.
CTabConfBlock* TabClassCreate(uint32_t tableId);

// Capacity of the SIP number table: general parameter 42 (thousands of rows),
// 3000 rows when it cannot be read.
uint32_t TabSipCapacity();
// Row slots of the list item table: the item capacity of general parameter 24
// and the unused slot 0; none when the parameter cannot be read.
uint32_t TabListItemSlots();
// Capacity of the user and user preference tables: general parameter 37
// (thousands of rows), 1000 rows when it cannot be read.
uint32_t TabUserCapacity();
// The capacity a table of the id is made with now, from the general settings;
// 0 for a table whose capacity no setting gives.
uint32_t TabCapacityOnCreation(uint32_t tableId);

class CTabConfClass : public CTabConfBlock {
public:
    static constexpr uint32_t kCompiledStateSize = 28;

    // The class of a table id of the registry, its rows allocated and
    // defaulted; an id without a class gets a table without rows.
    explicit CTabConfClass(uint32_t tableId);
    ~CTabConfClass() override;

    const CTabClassInfo& Info() const { return m_info; }

    void OnParamChanged(uint32_t row, uint16_t paramId) override;
    void OnRowChanged(uint32_t row) override;
    void OnTableChanged() override;
    void Rebuild() override;
    void Touch() override;
    uint32_t GetStamp() override;

    CfgError SetParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) override;
    CfgError CheckParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) override;
    uint32_t TypedLength(uint16_t paramId, uint32_t fieldLength) override;
    CfgError LoadRows(uint32_t* position, uint32_t recordSize, const uint8_t* data,
                      uint32_t* length) override;
    CfgError LoadAllRows(uint32_t recordSize, const uint8_t* data, uint32_t length) override;
    CfgError LoadAll(uint32_t recordSize, const uint8_t* data, uint32_t length) override;
    CfgError SetRowDefaults(uint32_t row) override;
    CfgError AllocRow(uint32_t row) override;
    CfgError DeleteRow(uint32_t row) override;
    CfgError AllocAllRows() override;
    CfgError DeleteAllRows() override;
    bool RowUsesList(uint32_t row, uint32_t listId) override;
    bool RowUsesCluster(uint32_t row, uint32_t clusterId) override;
    uint32_t GetRowCount() override;
    CfgError AfterLoad() override;
    CfgError ValidateParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) override;
    bool IsRowUsed(uint32_t row) override;

    // Operations of the ordered tables; 12 in a table that keeps no order.
    virtual CfgError InsertRow(uint32_t position);
    virtual CfgError RemoveRow(uint32_t position);
    virtual CfgError MoveRow(uint32_t from, uint32_t to);

    // The row count that the counted tables keep.
    uint32_t KeptCount() const { return m_keptCount; }
    void SetKeptCount(uint32_t count) { m_keptCount = count; }
    // The compiled state of the compiled tables, zero at construction.
    uint8_t* CompiledState() { return m_compiledState; }
    // The class stamp, shared by every table of the class.
    void SetClassStamp(uint32_t stamp);
    // Data the domain keeps beside the rows (sorted views and their counters);
    // null at construction, released by the domain's beforeFree hook.
    void* DomainData() const { return m_domainData; }
    void SetDomainData(void* data) { m_domainData = data; }
    // Reorders row pointers: the row at from moves to to, the rows between
    // shift by one. False for a position beyond the capacity.
    bool MoveRowPointer(uint32_t from, uint32_t to);
    // For a table whose rows move between slots far apart (a row put in at
    // any place from the first free slot, one taken out to the last used
    // one): MoveRowPointer moves the row pointers in blocks, about the square
    // root of the capacity in pointer moves whatever the distance; the
    // pointers are put in slot order again when the array is read whole.
    void MoveRowsInBlocks(bool on);
    // Rotates the row pointers of slots first..last-1 so that slot middle
    // comes to first (as count moves of MoveRowPointer, in one pass).
    bool RotateRowPointers(uint32_t first, uint32_t middle, uint32_t last);
    // Orders the row pointers of rows first..first+count-1 by a comparison of
    // their records; rows that compare equal keep their order. Rows beyond
    // the capacity are left out.
    void StableSortRows(uint32_t first, uint32_t count, bool (*before)(const uint8_t* a, const uint8_t* b));

private:
    bool Has(uint32_t flag) const { return (m_info.flags & flag) != 0; }
    CfgError LoadWholeExact(uint32_t recordSize, const uint8_t* data, uint32_t length, bool allowTail);
    CfgError StoreOwnParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length);

    const CTabClassInfo& m_info;
    size_t m_classIndex;
    const CTabClassHooks* m_hooks;
    uint8_t** m_rowArray = nullptr;
    bool m_inBlocks = false;
    uint32_t m_keptCount = 0;
    uint8_t m_compiledState[kCompiledStateSize] = {};
    void* m_domainData = nullptr;
};
