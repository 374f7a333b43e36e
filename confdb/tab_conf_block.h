// Base class of the table blocks (table ids 4097..4188).
//
// A table is an array of row slots of one record type; each row is a
// separately allocated packed record laid out by the table's descriptors.
// The row pointer array belongs to the subclass (normally inside the object;
// the dynamic tables set it at run time with SetRowArray and SetCapacity).
// Rows are allocated by the subclass's AllocRow, normally through
// AllocRowBuffer, and freed by FreeRow. A class whose row array lives outside
// the object frees the rows (ReleaseRowsForGood) and clears the array
// (SetRowArray(nullptr)) in its destructor before it releases the array.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "confdb/cfg_error.h"
#include "confdb/param_desc.h"

class CTabConfBlock {
public:
    static constexpr uint32_t kRuntimeStateSize = 16;

    // Active and modified after construction; no row is allocated (the
    // subclass constructor calls AllocAllRows).
    CTabConfBlock(uint32_t tableId, const CConfParamDesc* descriptors, uint32_t descriptorCount,
                  uint8_t** rows, uint32_t capacity);
    // Frees every row.
    virtual ~CTabConfBlock();
    CTabConfBlock(const CTabConfBlock&) = delete;
    CTabConfBlock& operator=(const CTabConfBlock&) = delete;

    // Opaque per-table state kept for the front end.
    virtual uint8_t* GetRowRuntimeState(uint32_t row);
    virtual uint8_t* RuntimeState();
    virtual void SetRowRuntimeState(uint32_t row, const uint8_t* state);
    virtual void SetRuntimeState(const uint8_t* state);

    // Change bookkeeping.
    virtual bool IsRowModified(uint32_t row);
    virtual void OnParamChanged(uint32_t row, uint16_t paramId);
    virtual void OnRowChanged(uint32_t row);
    virtual void OnTableChanged();
    virtual void Rebuild();
    virtual void Touch();
    virtual uint32_t GetStamp();

    // Parameter access; length is in/out as in CConfBlock.
    virtual CfgError GetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length);
    // Checks the arguments, runs ValidateParam, then stores the value when its
    // bytes differ from the stored ones and runs the change notifications.
    virtual CfgError SetParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length);
    virtual CfgError CheckParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length);
    // The longest value SetParam takes for a field: a field whose value is
    // typed in a longer form than the row keeps (a list name where the row
    // holds the list's id) is rewritten into the field by the class's check.
    // The base: the field's own length.
    virtual uint32_t TypedLength(uint16_t paramId, uint32_t fieldLength);

    // Loading of rows from the configuration file. LoadRows loads whole
    // records of recordSize bytes from row *position on and advances it (0
    // when the load reached the last row); *length becomes the bytes used.
    virtual CfgError LoadRows(uint32_t* position, uint32_t recordSize, const uint8_t* data, uint32_t* length);
    virtual CfgError LoadAllRows(uint32_t recordSize, const uint8_t* data, uint32_t length);
    virtual CfgError LoadChunk(uint32_t* position, uint32_t recordSize, const uint8_t* data, uint32_t* length);
    virtual CfgError LoadAll(uint32_t recordSize, const uint8_t* data, uint32_t length);

    // Rows.
    virtual CfgError SetRowDefaults(uint32_t row);
    virtual CfgError AllocRow(uint32_t row);
    virtual CfgError DeleteRow(uint32_t row);
    virtual CfgError AllocAllRows();
    virtual void FreeAllRows();
    virtual CfgError FreeRow(uint32_t row);
    virtual CfgError GetRecord(uint32_t row, void* buffer, uint32_t length);
    virtual CfgError SetRecord(uint32_t row, const void* data, uint32_t length);
    virtual CfgError DeleteAllRows();
    virtual bool RowUsesList(uint32_t row, uint32_t listId);
    virtual uint32_t GetRowCount();
    virtual CfgError AfterLoad();

    // The value check of the class, run by SetParam before anything is
    // stored: 0 stores, 21 stores and is passed on to the caller, any other
    // code refuses the value and nothing is stored. It may rewrite the data
    // in place and change other fields of the row. SetParam has checked the
    // row, the pointers, the parameter id and the length before. The base
    // accepts every value; table classes override it.
    virtual CfgError ValidateParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length);
    // Presence of a row; the base: the row's first byte is 1.
    virtual bool IsRowUsed(uint32_t row);
    // Whether a row refers to a CTI cluster (FindClusterRefs asks it for the
    // tables that hold clusters).
    virtual bool RowUsesCluster(uint32_t row, uint32_t clusterId);
    // Stamps a row with the current time, in the tables that keep a stamp per
    // row; the base keeps none.
    virtual void TouchRow(uint32_t row);

    uint32_t GetBlockId() const { return m_tableId; }
    bool IsModified();
    void MarkAllModified();
    void ClearModified();
    bool IsActive() const { return m_active == 1; }
    uint8_t GetActive() const { return m_active; }
    void SetActive(uint8_t value);
    uint32_t GetRecordSize() const { return m_recordSize; }
    uint32_t GetImageSize() const { return m_recordSize * m_capacity; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint8_t* GetRow(uint32_t row) const;
    // The row pointers of slots 0..capacity-1, for searches that read them in place.
    uint8_t* const* RowArray() const {
        PutPointersInSlotOrder();
        return m_rows;
    }
    const CConfParamDesc* FindParam(uint16_t paramId) const;
    void SetRowArray(uint8_t** rows) {
        m_rows = rows;
        m_turned = false;
        m_turns.clear();
    }
    void SetCapacity(uint32_t capacity) {
        PutPointersInSlotOrder();
        m_turns.clear();
        m_capacity = capacity;
    }
    // Rows that use a list or a cluster, up to *count of them stored; *count
    // becomes the number stored.
    bool FindListRefs(uint32_t listId, uint32_t* rows, uint32_t* count);
    bool FindClusterRefs(uint32_t clusterId, uint32_t* rows, uint32_t* count);
    void SyncLinkedTable();
    void NotifyOwnerPort();
    // Load-time corrections of one row of this table.
    void FixRowAfterLoad(uint32_t row, uint8_t* record);

protected:
    // Allocates a zeroed row of the record size in an empty slot (a filled
    // slot is kept); ends the program when memory is exhausted.
    CfgError AllocRowBuffer(uint32_t row);
    // For a destructor: frees the rows allocated one by one (those of the slab
    // go with it) and writes nothing into the row array, which goes next.
    void ReleaseRowsForGood();

    // Rows moved in blocks (for a table whose rows move one slot at a time
    // between slots far apart): the slots are cut into blocks of 2^shift, the
    // pointers of each block a ring turned by the block's own count, so that
    // a slot's array index is its block's start plus its place in the block
    // turned. A row moved from one slot to another shifts the pointers inside
    // the two blocks at the ends and turns each block between by one place:
    // about twice the square root of the capacity in pointer moves, where a
    // plain array moves every pointer between. The last block, which may be
    // shorter, is never turned.
    // The array index of a slot.
    uint32_t Physical(uint32_t row) const {
        if (!m_turned) return row;
        const uint32_t mask = (1u << m_blockShift) - 1;
        return (row & ~mask) | ((m_turns[row >> m_blockShift] + row) & mask);
    }
    // The row at slot from moves to slot to, the rows between shift by one.
    void MoveRowInBlocks(uint32_t from, uint32_t to) const;
    // Puts the pointers in slot order again (no block turned).
    void PutPointersInSlotOrder() const;
    // Per-row modified flags, kept for the tables that have them.
    bool HasRowFlags() const { return m_rowFlags != nullptr; }
    bool RowFlagInRange(uint32_t row) const { return m_rowFlags && row >= m_flagFirst && row <= m_flagLast; }
    bool GetRowFlag(uint32_t row) const { return RowFlagInRange(row) && m_rowFlags[row] != 0; }
    void SetRowFlag(uint32_t row, bool value);

private:
    uint32_t m_tableId;
    uint8_t m_active = 1;
    uint8_t m_modified = 1;
    uint8_t m_runtimeState[kRuntimeStateSize] = {};
    const CConfParamDesc* m_descriptors;
    uint32_t m_descriptorCount;
    uint8_t** m_rows;
    mutable std::vector<uint32_t> m_turns;  // places each block is turned by
    mutable uint32_t m_blockShift = 0;
    mutable bool m_turned = false;          // false: the pointers in slot order
    uint32_t m_capacity;
    uint32_t m_recordSize;
    std::unique_ptr<uint8_t[]> m_rowFlags;
    uint32_t m_flagFirst = 0;
    uint32_t m_flagLast = 0;
    // Rows come from one block of capacity records, made at the first
    // allocation: pieces never handed out from m_slabNext on, freed ones
    // from m_slabFree. Each piece starts on the alignment a row of its own
    // allocation would have, as the record classes take references to their
    // fields.
    size_t SlabStride() const;
    struct SlabFree {
        size_t bytes;  // what the block was made with
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t, SlabFree> m_slab;
    size_t m_slabRows = 0;
    size_t m_slabNext = 0;
    std::vector<uint8_t*> m_slabFree;
    bool InSlab(const uint8_t* p) const;
};
