// Writing of the configuration file: the section writers gather block
// records in the block buffer, each full buffer becomes one compressed (or
// raw) chunk, and the header is written again last with the section lengths,
// FCS values and chunk counts.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "common/os/file_save.h"
#include "common/text/text_stream.h"
#include "confdb/conf_block.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/ports/port_classes.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_lists.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/list_services.h"

namespace {

// Set while a save writes its chunks unpacked.
bool g_unpacked = false;

// Block ids of section 1's first records, written by CfgFileWriteGeneral in this order; an id that
// has no block is skipped.
constexpr uint32_t kGeneralIds[] = {1, 2};
// Port indexes 0..1999 are scanned both for the port records of section 1 and for the I/O-line
// records of section 2.
constexpr uint32_t kPortSlots = 2000;
constexpr uint32_t kAllTables = 4096;
constexpr uint32_t kFirstTableId = 4097;
constexpr uint32_t kLastTableId = 4188;
// The record head stores the length in 16 bits; AddBlock refuses any block whose head plus image
// is longer than this.
constexpr uint32_t kMaxRecordLength = 32767;
// Record size and capacity go into 16-bit fields of the piece head, so WriteTable refuses larger
// values instead of letting the casts in AppendPieceHead cut them.
constexpr uint32_t kMaxPieceField = 0xFFFF;

// Id written in the head of each LIST record built by CfgFileWriteLists.
constexpr uint32_t kListBlockId = 4099;
// The list table reaches the file only through CfgFileWriteLists, never through WriteTable.
constexpr uint32_t kListTable = 4100;
// The item table is skipped by the all-tables loop; its rows are written only as items inside the
// LIST entries.
constexpr uint32_t kItemTable = 4101;
// Row 0 of this table is written as zeros by AppendRow.
constexpr uint32_t kCryptKeyTable = 4102;
// Rows of this table go through CtiDisaUserEncodeRow instead of being copied.
constexpr uint32_t kDisaUserTable = 4156;

// I/O-line blocks of section 2 and the port types they come from.
struct IoLineKind {
    // Block id written in the record head of each I/O-line record.
    uint16_t blockId;
    // Only ports whose own block id equals this value give records of this kind.
    uint16_t portType;
    uint32_t recordSize;
    // Returns the record of one I/O line of the port, or null; CfgFileWriteSection2 asks only for
    // instance 0.
    uint8_t* (*record)(CConfBlock* block, uint32_t instance);
};
constexpr IoLineKind kIoLineKinds[] = {
    {8193, 138, CConfBlockGPIO::kIoLineSize,
     [](CConfBlock* block, uint32_t instance) { return static_cast<CConfPortBlock*>(block)->IoLineRecord(instance); }},
    {8194, 219, CConfBlockMFIO::kIoLineSize,
     [](CConfBlock* block, uint32_t instance) { return static_cast<CConfPortBlock*>(block)->IoLineRecord(instance); }},
};

// LIST block: record head, a table header and a fixed room for entries.
constexpr uint32_t kListEntryRoom = 30720;
// Every LIST record has exactly this length: whatever the entries leave of kListEntryRoom is
// filled with zeros.
constexpr uint32_t kListBlockLength = kCfgRecordHeadSize + kCfgTablePieceHeadSize + kListEntryRoom;
// List rows 1..250 are scanned; row 0 is never written as an entry.
constexpr uint32_t kLastListId = 250;
// Written as the capacity field of each LIST piece head, one more than the last list id.
constexpr uint16_t kListCapacityField = 251;
// Marks that the next list entry starts at its list's own first item rather than resuming a list
// cut off by a full block.
constexpr uint32_t kNoPendingItem = UINT32_MAX;

// Fields of a row of the LIST table that its entry carries.
constexpr uint32_t kListRowKind = 0;
constexpr uint32_t kListRowItemType = 1;
constexpr uint32_t kListRowRefCount = 2;
// Name and description are NUL-terminated text fields of the row; they are stored with a length
// byte and only up to these maxima.
constexpr uint32_t kListRowName = 4;
constexpr uint32_t kListNameMax = 16;
constexpr uint32_t kListRowDescription = 21;
constexpr uint32_t kListDescriptionMax = 71;
constexpr uint32_t kListRowParam8 = 101;
constexpr uint32_t kListRowParam9 = 102;
constexpr uint32_t kListRowMinSize = 103;
// An item's stored size includes one byte that is not written, so at most 255 value bytes follow
// its one-byte length.
constexpr uint32_t kMaxItemStoredSize = 256;

#pragma pack(push, 1)
// Packed to 9 bytes so that it can be copied straight into the block buffer; length is first set
// to the head's own size, then patched with the whole entry's length once its items are written.
struct ListEntryHead {
    uint16_t length;
    uint8_t listId;
    uint8_t kind;
    uint8_t itemType;
    uint16_t refCount;
    uint8_t param8;
    uint8_t param9;
};
#pragma pack(pop)
// Any padding in the struct would shift every field after it in the file, so the layout is checked
// at compile time.
static_assert(sizeof(ListEntryHead) == 9);

// Nothing here checks bounds: callers must first make room with Reserve, Room or a flush.
void Append(CfgFileSection& section, const void* data, uint32_t count) {
    std::memcpy(CfgFileBlockBuffer() + section.used, data, count);
    section.used += count;
}

void AppendZeros(CfgFileSection& section, uint32_t count) {
    std::memset(CfgFileBlockBuffer() + section.used, 0, count);
    section.used += count;
}

// The length is cut to 16 bits, so callers keep it at or below kMaxRecordLength or a piece's room.
void AppendRecordHead(CfgFileSection& section, uint32_t length, uint32_t id) {
    const CfgRecordHead head = {static_cast<uint16_t>(length), static_cast<uint16_t>(id)};
    Append(section, &head, sizeof head);
}

// first and last are the indexes of the first and last row this piece carries; capacity is the row
// count of the whole stored table.
void AppendPieceHead(CfgFileSection& section, uint8_t active, uint32_t first, uint32_t last, uint32_t recordSize,
                     uint32_t capacity) {
    const CfgTablePieceHead head = {active, static_cast<uint16_t>(first), static_cast<uint16_t>(last),
                                    static_cast<uint16_t>(recordSize), static_cast<uint16_t>(capacity)};
    Append(section, &head, sizeof head);
}

// Bytes still free in the block buffer.
uint32_t Room(const CfgFileSection& section) { return kCfgBlockBufferSize - section.used; }

// Flushes the buffer first when a record of the length does not fit.
CfgFileError Reserve(CfgFileSection& section, uint32_t length) {
    // After a flush the record gets the whole buffer; only one flush is done, so the length must
    // not exceed kCfgBlockBufferSize.
    return length > Room(section) ? CfgFileFlushChunk(section) : CFGFILE_SUCCESS;
}

// A block record that cannot be written is not left out: the save fails.
CfgFileError Refuse(uint32_t id, CfgFileError code) {
    // Records the failing block id for the caller's report before passing the error code on.
    CfgFileSetFailedBlockId(static_cast<int>(id));
    return code;
}

// A short write that returns no error code is reported as ENOSPC.
CfgFileError WriteAll(cFile& file, const void* data, uint32_t count) {
    uint32_t done = 0;
    const int error = file.Write(data, count, &done);
    if (error != 0 || done != count) {
        CfgFileSetErrno(error != 0 ? error : ENOSPC);
        return CFGFILE_WRITE;
    }
    return CFGFILE_SUCCESS;
}

// The record of a single-record block: its whole image.
CfgFileError AddBlock(CfgFileSection& section, CConfBlock& block) {
    const uint32_t id = block.GetBlockId();
    // Computed in 64 bits so that a huge image size cannot wrap when the head is added; for
    // example an image of 200 bytes gives 200 + kCfgRecordHeadSize.
    const uint64_t length = uint64_t(kCfgRecordHeadSize) + block.GetImageSize();
    // Both checks come before Reserve, so a refused block neither flushes the buffer nor appends
    // any byte.
    if (length > kMaxRecordLength) return Refuse(id, CFGFILE_BAD_BLOCK_LENGTH);
    if (!block.GetData()) return Refuse(id, CFGFILE_BAD_BLOCK_POINTER);
    const CfgFileError r = Reserve(section, static_cast<uint32_t>(length));
    if (r != CFGFILE_SUCCESS) return r;
    AppendRecordHead(section, static_cast<uint32_t>(length), id);
    Append(section, block.GetData(), block.GetImageSize());
    return CFGFILE_SUCCESS;
}

// One row in its stored form.
CfgFileError AppendRow(CfgFileSection& section, CTabConfBlock& table, uint32_t row) {
    const uint32_t id = table.GetBlockId();
    const uint32_t size = table.GetRecordSize();
    // Written straight into the buffer at section.used; WriteTable has already sized the piece so
    // that all its rows fit.
    const uint8_t* data = table.GetRow(row);
    uint8_t* out = CfgFileBlockBuffer() + section.used;
    // A missing row is stored as recordSize zeros, which keeps every later row at its place in the
    // piece.
    if (!data || (id == kCryptKeyTable && row == 0)) {
        std::memset(out, 0, size);  // the built-in key of row 0 is never written
    } else if (id == kDisaUserTable) {
        // The encoder fills exactly size bytes in place; a failure refuses the table as a whole.
        if (StoreCtiServices().CtiDisaUserEncodeRow(data, out, size) != CFG_SUCCESS)
            return Refuse(id, CFGFILE_BAD_BLOCK_LENGTH);
    } else {
        std::memcpy(out, data, size);
    }
    section.used += size;
    return CFGFILE_SUCCESS;
}

// The capacity a table is stored with. A table whose capacity a general
// setting gives keeps the one it was made with until it is made again; when
// the setting was lowered since, the next load makes it smaller and takes no
// row beyond: stored with that capacity when every row in use lies below it
// (a row in use beyond is stored, and the load then refuses the file).
uint32_t StoredCapacity(const CTabConfBlock& table) {
    const uint32_t id = table.GetBlockId();
    // Example: capacity 500 and a setting of 300 give 300 when the highest row in use lies below
    // 300; with rows in use up to 350 they give 500. A setting of 0 means none, and the capacity
    // is kept.
    const uint32_t capacity = table.GetCapacity();
    const uint32_t next = TabCapacityOnCreation(id);
    return next != 0 && next < capacity && TabRowsSpan(id) <= next ? next : capacity;
}

// A table stored whole, rows 0..capacity-1, in as many pieces as it needs;
// every piece after the first opens a new chunk.
CfgFileError WriteTable(CfgFileSection& section, CTabConfBlock& table) {
    const uint32_t id = table.GetBlockId();
    const uint32_t recordSize = table.GetRecordSize();
    const uint32_t capacity = StoredCapacity(table);
    if (recordSize == 0 || recordSize > kMaxPieceField || capacity > kMaxPieceField)
        return Refuse(id, CFGFILE_BAD_BLOCK_LENGTH);
    // The size of the table as a single piece, in 64 bits because recordSize * capacity can reach
    // about 2^32.
    const uint64_t size = uint64_t(recordSize) * capacity + kCfgRecordHeadSize + kCfgTablePieceHeadSize;
    uint32_t room = Room(section);
    // A table that fits in the room left stays in the current chunk; otherwise the buffer is
    // flushed so that the pieces start in an empty buffer. In both cases every piece of the table
    // gets the same room.
    if (section.used != 0 && room < size) {
        const CfgFileError r = CfgFileFlushChunk(section);
        if (r != CFGFILE_SUCCESS) return r;
        room = kCfgBlockBufferSize;
    }
    const uint32_t heads = kCfgRecordHeadSize + kCfgTablePieceHeadSize;
    // The room must hold at least the two heads and one row, or no piece could be made.
    if (room < heads + recordSize) return Refuse(id, CFGFILE_BAD_BLOCK_LENGTH);
    // Example: a room of 32000 bytes and 100-byte rows give (32000 - heads) / 100 rows per piece;
    // the last piece takes whatever is left.
    const uint32_t rowsPerPiece = (room - heads) / recordSize;
    uint32_t next = 0;
    uint32_t left = capacity;
    // A capacity of 0 writes no record at all.
    while (left != 0) {
        CfgYield();
        const uint32_t count = std::min(rowsPerPiece, left);
        AppendRecordHead(section, heads + count * recordSize, id);
        // Each piece repeats the active flag and the full capacity, so a reader can place rows
        // first..last of any piece by itself.
        AppendPieceHead(section, table.GetActive(), next, next + count - 1, recordSize, capacity);
        cYieldCounter yield(10);
        for (uint32_t row = next; row < next + count; ++row) {
            const CfgFileError r = AppendRow(section, table, row);
            if (r != CFGFILE_SUCCESS) return r;
            yield.Tick();
        }
        next += count;
        left -= count;
        // No flush follows the last piece: the next record goes on in the same buffer.
        if (left != 0) {
            const CfgFileError r = CfgFileFlushChunk(section);
            if (r != CFGFILE_SUCCESS) return r;
        }
    }
    return CFGFILE_SUCCESS;
}

// Bounded length of a NUL-terminated text field of a row.
uint8_t FieldTextLength(const uint8_t* field, uint32_t max) {
    // A field with no NUL within max bytes gives max; every max used here is at most 71, so the
    // result fits in a byte.
    return static_cast<uint8_t>(strnlen(reinterpret_cast<const char*>(field), max));
}

// Entry layout: the 9-byte head, a name length byte and the name, then a description length byte
// and the description; CfgFileWriteLists computes headSize from this same layout.
void AppendListEntryHead(CfgFileSection& section, uint32_t listId, const uint8_t* row, uint32_t headSize) {
    ListEntryHead head = {};
    head.length = static_cast<uint16_t>(headSize);
    head.listId = static_cast<uint8_t>(listId);
    head.kind = row[kListRowKind];
    head.itemType = row[kListRowItemType];
    // Copied bytewise because the count lies at byte offset 2 of the row and may not be aligned
    // for a uint16_t.
    std::memcpy(&head.refCount, row + kListRowRefCount, sizeof head.refCount);
    head.param8 = row[kListRowParam8];
    head.param9 = row[kListRowParam9];
    Append(section, &head, sizeof head);
    const uint8_t nameLength = FieldTextLength(row + kListRowName, kListNameMax);
    Append(section, &nameLength, 1);
    Append(section, row + kListRowName, nameLength);
    const uint8_t descriptionLength = FieldTextLength(row + kListRowDescription, kListDescriptionMax);
    Append(section, &descriptionLength, 1);
    Append(section, row + kListRowDescription, descriptionLength);
}

// A list counts as used when its kind byte is not 0; row 0 is not looked at.
bool AnyListUsed(CTabConfBlock& lists) {
    for (uint32_t id = 1; id <= kLastListId; ++id) {
        const uint8_t* row = lists.GetRow(id);
        if (row && row[kListRowKind] != 0) return true;
    }
    return false;
}

// Writes the items of a list from *item on while they fit in the entry room
// left; *item becomes the first item not written, *full tells that the room
// ran out.
CfgFileError AppendListItems(CfgFileSection& section, CTabConfBlock* items, uint32_t listId, const uint8_t* row,
                             uint32_t* item, uint32_t* count, bool* full) {
    // Without an item table the entry holds only its head.
    if (!items) return CFGFILE_SUCCESS;
    const uint32_t itemRowSize = items->GetRecordSize();
    const CStoreLists& lists = StoreLists();
    // The end stops at the item table's capacity; it is taken in 64 bits so first + count cannot
    // wrap. Example: first 10, count 5, capacity 12 give 12.
    const uint64_t end =
        std::min<uint64_t>(uint64_t(lists.ListFirstItemOf(row)) + lists.ListItemCountOf(row), items->GetCapacity());
    for (; *item < end; ++*item) {
        const uint8_t* itemRow = items->GetRow(*item);
        // The first byte of an item row is the id of its list; a row of another list or a missing
        // row ends the items early.
        if (!itemRow || itemRow[0] != listId) break;
        const uint32_t stored = lists.ListItemStoredSize(itemRow, row[kListRowItemType]);
        if (stored == 0 || stored > itemRowSize || stored > kMaxItemStoredSize)
            return Refuse(kItemTable, CFGFILE_BAD_BLOCK_LENGTH);
        // The item that does not fit stays in *item, so the next LIST block resumes with it.
        if (stored > kListEntryRoom - *count) {
            *full = true;
            return CFGFILE_SUCCESS;
        }
        // Example: a stored size of 5 writes a length byte of 4 and 4 value bytes from itemRow +
        // 1, and adds 5 to *count, the same as the bytes appended.
        const uint8_t valueLength = static_cast<uint8_t>(stored - 1);
        Append(section, &valueLength, 1);
        Append(section, itemRow + 1, valueLength);
        *count += stored;
    }
    return CFGFILE_SUCCESS;
}

}  // namespace

// ---- Chunks ----

CfgFileError CfgFileBuildChunk(CfgFileSection& section, uint32_t* size) {
    *size = 0;
    // An empty buffer makes no chunk and does not raise the chunk count.
    if (section.used == 0) return CFGFILE_SUCCESS;
    CfgYield();
    // The chunk number shares the index field with kCfgChunkRawFlag, so it must stay below the
    // mask; numbers start at 1.
    if (section.chunks >= kCfgChunkNumberMask) return CFGFILE_WRITE;
    ++section.chunks;
    uint8_t* chunk = CfgFileChunkBuffer();
    uint8_t* payload = chunk + kCfgChunkHeadSize;
    const uint8_t* data = CfgFileBlockBuffer();
    CfgChunkHead head = {static_cast<uint16_t>(section.chunks), 0, 0};
    // Passed in as the room for compressed output and given back as the compressed length.
    uint32_t length = kCfgChunkBufferSize - kCfgChunkHeadSize;
    // In unpacked mode the compressor is not called, and every chunk takes the raw path below.
    const int r = g_unpacked ? kCmpNotCompressible : CmpCompress(data, section.used, payload, &length);
    if (r == kCmpNotCompressible) {
        std::memcpy(payload, data, section.used);
        length = section.used;
        // Data that does not compress is stored as it is, and the flag tells the reader not to
        // decompress it.
        head.index |= kCfgChunkRawFlag;
    } else if (r != kCmpOk) {
        return CFGFILE_UCL_ERROR;
    }
    head.length = static_cast<uint16_t>(length);
    // The FCS covers only the payload, not the chunk head.
    head.fcs = Fcs16Of(payload, length);
    std::memcpy(chunk, &head, sizeof head);
    *size = kCfgChunkHeadSize + length;
    return CFGFILE_SUCCESS;
}

// The chunk is built in the chunk buffer and then written; used is cleared only after a full
// write, and length grows by the chunk's size on disk, which later gives the section length and
// the range read back for its FCS.
CfgFileError CfgFileFlushChunk(CfgFileSection& section) {
    if (section.used == 0) return CFGFILE_SUCCESS;
    uint32_t size = 0;
    CfgFileError r = CfgFileBuildChunk(section, &size);
    if (r != CFGFILE_SUCCESS) return r;
    // The section's file is set by WriteSection before any writer runs.
    if (!section.file) return CFGFILE_WRITE;
    r = WriteAll(*section.file, CfgFileChunkBuffer(), size);
    if (r != CFGFILE_SUCCESS) return r;
    section.length += size;
    section.used = 0;
    CfgYield();
    return CFGFILE_SUCCESS;
}

// ---- Section writers ----

CfgFileError CfgFileWriteGeneral(CfgFileSection& section) {
    cYieldCounter yield(10);
    for (uint32_t id : kGeneralIds) {
        CConfBlock* block = SysGetBlock(id);
        if (!block) continue;
        const CfgFileError r = AddBlock(section, *block);
        if (r != CFGFILE_SUCCESS) return r;
        yield.Tick();
    }
    CfgYield();
    return CFGFILE_SUCCESS;
}

CfgFileError CfgFileWriteHardware(CfgFileSection& section) {
    cYieldCounter yield(10);
    // Only slots marked used are asked for a block.
    for (uint32_t slot = 0; slot < kStoreHwSlotCount; ++slot) {
        CConfBlock* block = StoreHardware().HwSlotUsed(slot) ? StoreHardware().HwGetBlock(slot) : nullptr;
        if (!block) continue;
        const CfgFileError r = AddBlock(section, *block);
        if (r != CFGFILE_SUCCESS) return r;
        yield.Tick();
    }
    CfgYield();
    return CFGFILE_SUCCESS;
}

CfgFileError CfgFileWritePorts(CfgFileSection& section) {
    cYieldCounter yield(10);
    for (uint32_t index = 0; index < kPortSlots; ++index) {
        CConfBlock* block = PortGetBlock(static_cast<uint16_t>(index));
        if (!block) continue;
        const CfgFileError r = AddBlock(section, *block);
        if (r != CFGFILE_SUCCESS) return r;
        yield.Tick();
    }
    CfgYield();
    return CFGFILE_SUCCESS;
}

CfgFileError CfgFileWriteResources(CfgFileSection& section) {
    // Each resource record is a 16-bit length followed by the fixed-size image, with no separate
    // id field.
    constexpr uint32_t length = sizeof(uint16_t) + kResourceImageSize;
    cYieldCounter yield(10);
    for (uint32_t slot = 0; slot < kResourceSlotCount; ++slot) {
        const CResourceRecord* record = ResSlotUsed(slot) ? ResGetSlotRecord(slot) : nullptr;
        if (!record) continue;
        const CfgFileError r = Reserve(section, length);
        if (r != CFGFILE_SUCCESS) return r;
        // The record's first field, its type, is the block id of the record.
        const uint16_t recordLength = length;
        Append(section, &recordLength, sizeof recordLength);
        Append(section, record, kResourceImageSize);
        yield.Tick();
    }
    CfgYield();
    return CFGFILE_SUCCESS;
}

CfgFileError CfgFileWriteTables(CfgFileSection& section, uint32_t firstId) {
    // With kAllTables every table id in the range is visited; otherwise only firstId is.
    const bool all = firstId == kAllTables;
    const uint32_t first = all ? kFirstTableId : firstId;
    const uint32_t last = all ? kLastTableId : firstId;
    for (uint32_t id = first; id <= last; ++id) {
        // Big tables are left to section 2, and the LIST id and the item table are written inside
        // CfgFileWriteLists.
        if (all && (CfgIsBigTable(id) || id == kListBlockId || id == kItemTable)) continue;
        CTabConfBlock* table = TabGet(id);
        if (!table) continue;
        CfgYield();
        // The list table is written as LIST blocks, every other table as table pieces.
        const CfgFileError r = id == kListTable ? CfgFileWriteLists(section) : WriteTable(section, *table);
        if (r != CFGFILE_SUCCESS) return r;
    }
    return CFGFILE_SUCCESS;
}

// The named lists in LIST blocks of a fixed size: one entry per used list
// with its items; a list that does not fit goes on in the next block.
CfgFileError CfgFileWriteLists(CfgFileSection& section) {
    CTabConfBlock* lists = TabGet(kListTable);
    if (!lists) return CFGFILE_SUCCESS;
    // AppendListEntryHead reads row fields up to offset 102, so shorter rows are refused.
    if (lists->GetRecordSize() < kListRowMinSize) return Refuse(kListTable, CFGFILE_BAD_BLOCK_LENGTH);
    CTabConfBlock* items = TabGet(kItemTable);
    const bool anyList = AnyListUsed(*lists);
    // When no list is used, listId starts beyond the last id, and the do-while still writes one
    // LIST block holding only zeros.
    uint32_t listId = anyList ? 1 : kLastListId + 1;
    uint32_t pending = kNoPendingItem;
    do {
        // A LIST record is never split: the buffer is flushed unless the whole fixed-length record
        // fits.
        if (Room(section) < kListBlockLength) {
            const CfgFileError r = CfgFileFlushChunk(section);
            if (r != CFGFILE_SUCCESS) return r;
        }
        CfgYield();
        AppendRecordHead(section, kListBlockLength, kListBlockId);
        // The row range 0..250 and a record size of 0 mark this piece as the LIST layout and not
        // as rows.
        AppendPieceHead(section, lists->GetActive(), 0, kLastListId, 0, kListCapacityField);
        uint32_t count = 0;
        bool full = false;
        for (; listId <= kLastListId; ++listId) {
            const uint8_t* row = lists->GetRow(listId);
            if (!row || row[kListRowKind] == 0) continue;
            // headSize counts the 9-byte head, the two length bytes, the name and the description,
            // which is at most 9 + 2 + 16 + 71 = 98 bytes.
            const uint32_t headSize = sizeof(ListEntryHead) + 2 + FieldTextLength(row + kListRowName, kListNameMax) +
                                      FieldTextLength(row + kListRowDescription, kListDescriptionMax);
            // A head that does not fit leaves listId unchanged, so that list opens the next LIST
            // block.
            if (headSize > kListEntryRoom - count) break;
            const uint32_t entryStart = section.used;
            AppendListEntryHead(section, listId, row, headSize);
            count += headSize;
            if (StoreLists().ListItemCountOf(row) != 0 && !StoreLists().ListIsVirtual(row)) {
                // A list cut off in the previous block writes its entry head again here and
                // resumes from the pending item.
                uint32_t item = pending != kNoPendingItem ? pending : StoreLists().ListFirstItemOf(row);
                const CfgFileError r = AppendListItems(section, items, listId, row, &item, &count, &full);
                if (r != CFGFILE_SUCCESS) return r;
                // When the room ran out, the unwritten item is kept for the next block; otherwise
                // the next list starts at its own first item.
                pending = full ? item : kNoPendingItem;
            }
            const uint16_t entryLength = static_cast<uint16_t>(section.used - entryStart);
            // Replaces the provisional length in the entry head with the full length of head plus
            // items.
            std::memcpy(CfgFileBlockBuffer() + entryStart, &entryLength, sizeof entryLength);
            // listId is not advanced on a full block, so the do-while opens another block for the
            // rest of this list.
            if (full) break;
            CfgYield();
        }
        // Pads the entry room to its fixed size, so every record is exactly kListBlockLength.
        AppendZeros(section, kListEntryRoom - count);
    } while (listId <= kLastListId);
    return CFGFILE_SUCCESS;
}

CfgFileError CfgFileWriteSection2(CfgFileSection& section) {
    // Each big table is flushed right after it, so the next one starts a new chunk.
    for (uint32_t id : kCfgBigTables) {
        if (!TabExists(id)) continue;
        CfgFileError r = CfgFileWriteTables(section, id);
        if (r == CFGFILE_SUCCESS) r = CfgFileFlushChunk(section);
        if (r != CFGFILE_SUCCESS) return r;
        CfgYield();
    }
    for (const IoLineKind& kind : kIoLineKinds) {
        const uint32_t length = kCfgRecordHeadSize + kind.recordSize;
        cYieldCounter yield(10);
        for (uint32_t index = 0; index < kPortSlots; ++index) {
            CConfBlock* port = PortGetBlock(static_cast<uint16_t>(index));
            // Only ports of the kind's port type give I/O-line records; other ports are passed
            // over.
            if (!port || port->GetBlockId() != kind.portType) continue;
            const uint8_t* record = kind.record(port, 0);
            // A port of the right type with no record refuses the save instead of being left out.
            if (!record) return Refuse(kind.blockId, CFGFILE_BAD_BLOCK_POINTER);
            const CfgFileError r = Reserve(section, length);
            if (r != CFGFILE_SUCCESS) return r;
            AppendRecordHead(section, length, kind.blockId);
            Append(section, record, kind.recordSize);
            yield.Tick();
        }
        CfgYield();
    }
    return CFGFILE_SUCCESS;
}

// Writes count zeros after the sections; it overwrites the block buffer, so it runs only after the
// last flush.
CfgFileError CfgFileWritePadding(cFile& file, uint32_t count) {
    uint8_t* zeros = CfgFileBlockBuffer();
    std::memset(zeros, 0, kCfgBlockBufferSize);
    // The first write takes the remainder, and every later one a full buffer. Example: with count
    // = 2 * kCfgBlockBufferSize + 5, the writes are 5 bytes, then two full buffers.
    uint32_t step = count % kCfgBlockBufferSize;
    while (count != 0) {
        if (step == 0) step = kCfgBlockBufferSize;
        CfgYield();
        const CfgFileError r = WriteAll(file, zeros, step);
        if (r != CFGFILE_SUCCESS) return r;
        count -= step;
        step = kCfgBlockBufferSize;
    }
    return CFGFILE_SUCCESS;
}

// ---- Whole file ----

namespace {

using SectionWriter = CfgFileError (*)(CfgFileSection&);

// Fits CfgFileWriteTables to the one-argument form of a section writer.
CfgFileError WriteAllTables(CfgFileSection& section) { return CfgFileWriteTables(section, kAllTables); }

// The order of these writers is the order of the records in section 1.
constexpr SectionWriter kSection1Writers[] = {
    CfgFileWriteGeneral, CfgFileWriteHardware, WriteAllTables, CfgFileWritePorts, CfgFileWriteResources,
};
constexpr SectionWriter kSection2Writers[] = {CfgFileWriteSection2};

// Writes the section at the file's end and reads it back for its FCS.
template <size_t N>
CfgFileError WriteSection(cFile& file, uint32_t offset, const SectionWriter (&writers)[N], CfgFileSection& section,
                          uint16_t* fcs) {
    // Set before the writers run, since every flush writes through section.file.
    section.file = &file;
    for (SectionWriter writer : writers) {
        const CfgFileError r = writer(section);
        if (r != CFGFILE_SUCCESS) return r;
    }
    // The last, partly filled buffer becomes the section's last chunk before the FCS is read back
    // from the file.
    const CfgFileError r = CfgFileFlushChunk(section);
    if (r != CFGFILE_SUCCESS) return r;
    return CfgFileSectionFcs(file, offset, section.length, fcs);
}

// The header is written first with the header size as the file length, so the section offsets are
// fixed. The sections follow, then the padding, and last the header is written again at offset 0
// with the final values and a new FCS.
CfgFileError WriteFile(cFile& file, uint8_t state) {
    cCfgFileHeaderEx header;
    header.Init();
    header.SetVersion(kCfgFileMajor, kCfgFileMinor);
    header.SetRevision(kCfgFileRevision);
    header.SetState(state);
    header.SetFileLength(kCfgHeaderSize);
    header.SetFlags(kCfgHeaderFlags);
    header.SetFcs();
    CfgFileError r = WriteAll(file, header.Bytes(), kCfgHeaderSize);
    if (r != CFGFILE_SUCCESS) return r;
    // The compressor is set up only after the placeholder header is written; CfgFileBuildChunk
    // depends on it even in unpacked mode setup order.
    if (CmpInit() != kCmpOk) return CFGFILE_UCL_UNAVAILABLE;

    CfgFileSection section1;
    uint16_t fcs = 0;
    r = WriteSection(file, kCfgHeaderSize, kSection1Writers, section1, &fcs);
    if (r != CFGFILE_SUCCESS) return r;
    header.SetSect1Length(section1.length);
    header.SetSect1Fcs(fcs);
    header.SetSect1ChunkCount(static_cast<uint16_t>(section1.chunks));
    CfgYield();

    CfgFileSection section2;
    // Section 2 starts right after section 1, at kCfgHeaderSize + section1.length.
    r = WriteSection(file, kCfgHeaderSize + section1.length, kSection2Writers, section2, &fcs);
    if (r != CFGFILE_SUCCESS) return r;
    header.SetSect2Length(section2.length);
    header.SetSect2Fcs(fcs);
    header.SetSect2ChunkCount(static_cast<uint16_t>(section2.chunks));

    const uint64_t total = uint64_t(kCfgHeaderSize) + section1.length + section2.length;
    // Rounds up to a whole number of kCfgPadUnit bytes. Example: with a unit of 512, a total of
    // 1300 becomes 1536, and 236 zero bytes are written.
    const uint64_t rounded = (total + kCfgPadUnit - 1) / kCfgPadUnit * kCfgPadUnit;
    // The file length field is 32 bits.
    if (rounded > UINT32_MAX) return CFGFILE_WRITE;
    if (rounded != total) {
        r = CfgFileWritePadding(file, static_cast<uint32_t>(rounded - total));
        if (r != CFGFILE_SUCCESS) return r;
    }
    header.SetFileLength(static_cast<uint32_t>(rounded));
    header.SetFcs();
    // Back to the start, to write the final header over the placeholder.
    const int error = file.Seek(0);
    if (error != 0) {
        CfgFileSetErrno(error);
        return CFGFILE_SEEK;
    }
    return WriteAll(file, header.Bytes(), kCfgHeaderSize);
}

// The save; without commit the file is not forced to the disk.
CfgFileError SaveFile(const char* path, uint8_t state, bool clearModified, bool commit, CfgFileJudge judge) {
    // Both shared buffers must exist, since every writer and chunk uses them.
    if (!CfgFileBlockBuffer() || !CfgFileChunkBuffer()) return CFGFILE_BAD_BUFFER;
    if (!path || !*path) return CFGFILE_OPEN;
    // The new file is built beside the file the path leads to and replaces
    // it when complete.
    cFileSave save;
    int error = FileSaveBegin(path, &save);
    if (error != 0) {
        CfgFileSetErrno(error);
        return CFGFILE_OPEN;
    }

    // Written, synced and judged through the descriptor it was made with.
    cFile file;
    error = FileSaveOpenTemp(save, &file);
    CfgFileError r = CFGFILE_OPEN;
    if (error == 0) {
        r = WriteFile(file, state);
        // Forcing to disk comes before the judge, so the judge sees the file as committed.
        if (r == CFGFILE_SUCCESS && commit && (error = file.Commit()) != 0) r = CFGFILE_WRITE;
        // A file the judge refuses never replaces the target.
        if (r == CFGFILE_SUCCESS && judge) r = judge(file.Descriptor());
        // The temporary file is closed on every path once it is open; a close error counts only
        // when all before it succeeded.
        const int closeError = file.Close();
        if (r == CFGFILE_SUCCESS && closeError != 0) {
            error = closeError;
            r = CFGFILE_CLOSE;
        }
    }
    if (r != CFGFILE_SUCCESS) {
        CfgFileSetErrno(error);
        // On any failure the temporary file is dropped, and the target is left as it was.
        FileSaveAbandon(&save);
        return r;
    }
    if ((error = FileSaveFinish(&save)) != 0) {
        CfgFileSetErrno(error);
        // When the replacement fails, the paths of the kept temporary and old files are recorded
        // for the caller.
        CfgFileSetKept(save.temp, save.old);
        return CFGFILE_RENAME;
    }
    // The modified state is cleared only once the new file has replaced the target.
    if (clearModified) CfgClearModified();
    return CFGFILE_SUCCESS;
}

}  // namespace

// Packed save, forced to disk and open to a judge before it replaces the target.
CfgFileError CfgFileSave(const char* path, uint8_t state, bool clearModified, CfgFileJudge judge) {
    return SaveFile(path, state, clearModified, true, judge);
}

CfgFileError CfgFileSaveUnpacked(const char* path, uint8_t state) {
    // The mode is global, so it is reset right after the save whether it failed or not; this save
    // does not commit, judge or clear the modified state.
    g_unpacked = true;
    const CfgFileError r = SaveFile(path, state, false, false, nullptr);
    g_unpacked = false;
    return r;
}

// Writes into a descriptor the caller owns, with no temporary file, no rename and no judge.
CfgFileError CfgFileSaveInto(int fd, uint8_t state, bool packed) {
    if (!CfgFileBlockBuffer() || !CfgFileChunkBuffer()) return CFGFILE_BAD_BUFFER;
    cFile file;
    // Works on a duplicate, so closing the cFile leaves the caller's descriptor open; the two
    // share one file offset, which ends just after the header written last.
    const int copy = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (copy < 0 || file.Attach(copy) != 0) {
        if (copy >= 0) ::close(copy);
        // errno of the failed fcntl when fd was valid; EBADF for a negative fd or a failed Attach.
        CfgFileSetErrno(copy < 0 && fd >= 0 ? errno : EBADF);
        return CFGFILE_OPEN;
    }
    int error = file.Seek(0);
    CfgFileError r = error != 0 ? CFGFILE_SEEK : CFGFILE_SUCCESS;
    // The file is cut to zero length, so no bytes of an older, longer file remain past the new
    // end.
    if (r == CFGFILE_SUCCESS && (error = file.SetLength(0)) != 0) r = CFGFILE_WRITE;
    g_unpacked = !packed;
    if (r == CFGFILE_SUCCESS) r = WriteFile(file, state);
    g_unpacked = false;
    const int closeError = file.Close();
    if (r == CFGFILE_SUCCESS && closeError != 0) {
        error = closeError;
        r = CFGFILE_CLOSE;
    }
    if (error != 0) CfgFileSetErrno(error);
    return r;
}
