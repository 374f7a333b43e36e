// Verification and loading of the configuration file. Every length, count
// and number read from the file is checked against the data it lives in
// before it is used.
#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstring>

#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "common/text/text_stream.h"
#include "confdb/console_services.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/general/general_blocks.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/ports/port_types.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/front_services.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/list_services.h"

namespace {

uint32_t g_listBlockOrdinal = 0;

// Block records that stop a load, and the one that is skipped silently.
constexpr uint16_t kObsoleteIds[] = {7, 9, 17, 34, 35, 36, 37, 161};
constexpr uint16_t kSilentlySkippedId = 4177;

constexpr uint32_t kListBlockId = 4099;
constexpr uint32_t kListTable = 4100;
constexpr uint32_t kItemTable = 4101;
constexpr uint32_t kFirstTableId = 4097;
constexpr uint32_t kLastTableId = 4188;
constexpr uint16_t kFirstPortId = 129, kLastPortId = 239;
constexpr uint16_t kFirstResourceId = 513, kLastResourceId = 753;

// How far the pieces of each table have come in one walk of a file. The
// pieces of a table follow one another from row 0 up to the capacity its
// first piece gives, each row once. A piece out of that order (a table or a
// piece that stands twice, a gap) would load rows over rows already loaded,
// after the table's end-of-load step or counted twice by the tables that
// count their rows as they load them.
class cTablePieceOrder {
public:
    void Begin() { m_tables.fill({}); }
    // 6 when the piece does not continue its table, 32 when its rows pass
    // the capacity the table was stored with.
    CfgFileError Check(uint32_t tableId, const CfgTablePieceHead& head) const {
        const Progress& table = m_tables[tableId - kFirstTableId];
        const bool continues = head.first == 0 ? !table.begun
                                               : table.begun && head.first == table.next &&
                                                     head.capacity == table.capacity;
        if (!continues) return CFGFILE_BAD_BLOCK_TYPE;
        return head.last < head.capacity ? CFGFILE_SUCCESS : CFGFILE_BAD_BLOCK_LENGTH;
    }
    void Loaded(uint32_t tableId, const CfgTablePieceHead& head) {
        Progress& table = m_tables[tableId - kFirstTableId];
        table.begun = true;
        table.capacity = head.capacity;
        table.next = uint32_t(head.last) + 1;
    }
    // The first table whose pieces stop before its last row; 0 when none.
    uint32_t Unfinished() const {
        for (uint32_t i = 0; i < m_tables.size(); ++i)
            if (m_tables[i].begun && m_tables[i].next < m_tables[i].capacity) return kFirstTableId + i;
        return 0;
    }

private:
    struct Progress {
        bool begun;
        uint32_t capacity;
        uint32_t next;
    };
    std::array<Progress, kLastTableId - kFirstTableId + 1> m_tables{};
};

cTablePieceOrder g_pieceOrder;

// The ports whose I/O-line block (8193, 8194) the walk has loaded.
constexpr uint16_t kGpioLinesBlock = 8193, kMfIoLinesBlock = 8194;
std::bitset<kPortSlotCount> g_ioLinesLoaded[2];

// The u16 at the start of a block's data (a port index, a resource number);
// false when the data is shorter.
bool LeadingIndex(const uint8_t* data, uint32_t length, uint16_t* index) {
    if (length < sizeof *index) return false;
    std::memcpy(index, data, sizeof *index);
    return true;
}

// A walk ends with every table it began complete: 6 with the table's id.
CfgFileError TablesComplete(const cTablePieceOrder& order) {
    const uint32_t unfinished = order.Unfinished();
    if (unfinished == 0) return CFGFILE_SUCCESS;
    CfgFileSetFailedBlockId(static_cast<int>(unfinished));
    return CFGFILE_BAD_BLOCK_TYPE;
}

// Record sizes a table piece may carry besides the table's own: a size
// smaller by a fixed amount, or one fixed older size.
struct StoredRecordSize {
    uint32_t tableId;
    uint32_t shorterBy;
    uint32_t size;
};
constexpr StoredRecordSize kStoredRecordSizes[] = {
    {4107, 71, 0},
    {4171, 0, 358},
    {4178, 0, 132},
};

// Capacities a table piece may carry besides the table's own. A resizable
// table accepts one value (0: none) or a range instead of its own capacity;
// another table accepts one older capacity beside its own.
struct StoredCapacity {
    uint32_t tableId;
    bool resizable;
    uint32_t single;
    uint32_t low;
    uint32_t high;
};
constexpr StoredCapacity kStoredCapacities[] = {
    {4104, true, 0, 1000, 10000},
    {4105, true, 0, 1000, 10000},
    {4159, true, 1501, 3000, 30000},
    {4114, false, 16, 0, 0},
    {4178, false, 16, 0, 0},
    {4120, false, 64, 0, 0},
    {4171, false, 20, 0, 0},
};

const StoredCapacity* StoredCapacityOf(uint32_t tableId) {
    for (const StoredCapacity& rule : kStoredCapacities)
        if (rule.tableId == tableId) return &rule;
    return nullptr;
}

bool RecordSizeAccepted(uint32_t tableId, uint32_t stored, uint32_t current) {
    if (stored == current) return true;
    for (const StoredRecordSize& rule : kStoredRecordSizes) {
        if (rule.tableId != tableId) continue;
        return rule.size != 0 ? stored == rule.size : current > rule.shorterBy && stored == current - rule.shorterBy;
    }
    return false;
}

bool CapacityAccepted(const StoredCapacity* rule, uint32_t stored, uint32_t current) {
    if (!rule) return stored == current;
    if (rule->resizable)
        return (rule->single != 0 && stored == rule->single) || (stored >= rule->low && stored <= rule->high);
    return stored == rule->single || stored == current;
}

bool IsObsoleteId(uint16_t id) {
    for (uint16_t obsolete : kObsoleteIds)
        if (obsolete == id) return true;
    return false;
}

// Reads exactly count bytes: 9 on an error or a short read.
CfgFileError ReadExact(cFile& file, void* buffer, uint32_t count) {
    uint8_t* at = static_cast<uint8_t*>(buffer);
    while (count != 0) {
        uint32_t done = 0;
        const int error = file.Read(at, count, &done);
        if (error != 0) {
            CfgFileSetErrno(error);
            return CFGFILE_READ;
        }
        if (done == 0) return CFGFILE_READ;
        at += done;
        count -= done;
    }
    return CFGFILE_SUCCESS;
}

// Only a regular file is a configuration: a pipe would keep the open waiting.
CfgFileError OpenForReading(cFile& file, const char* path) {
    const int error = path ? file.Open(path, kFileReadRegular) : ENOENT;
    if (error == 0) return CFGFILE_SUCCESS;
    CfgFileSetErrno(error);
    return error == ENOENT ? CFGFILE_OPEN : CFGFILE_OPEN_ERROR;
}

// Closes after a failure; the failure stays the result.
CfgFileError CloseWith(cFile& file, CfgFileError result) {
    const int error = file.Close();
    if (result != CFGFILE_SUCCESS) return result;
    if (error != 0) {
        CfgFileSetErrno(error);
        return CFGFILE_CLOSE;
    }
    return CFGFILE_SUCCESS;
}

CfgFileError VerifyOpen(cFile& file, uint32_t major, uint32_t minor) {
    int64_t fileLength = 0;
    int error = file.GetLength(&fileLength);
    if (error != 0) {
        CfgFileSetErrno(error);
        return CFGFILE_TELL;
    }
    if (fileLength < int64_t(kCfgHeaderSize)) return CFGFILE_BAD_LENGTH;
    cCfgFileHeaderEx header;
    CfgFileError r = CfgFileReadHeader(file, header);
    if (r != CFGFILE_SUCCESS) return r;
    if (!header.IsValid()) return CFGFILE_BAD_STRUCTURE;
    if (major != 0 && !header.HasVersion(major, minor)) return CFGFILE_BAD_VERSION;
    if (header.GetRevision() != kCfgFileRevision) return CFGFILE_BAD_STRUCTURE;
    if (int64_t(header.GetFileLength()) != fileLength) return CFGFILE_BAD_LENGTH;
    const uint64_t length1 = header.GetBodyLength();
    const uint64_t length2 = header.GetSect2Length();
    if (uint64_t(fileLength) - kCfgHeaderSize < length1 + length2) return CFGFILE_BAD_STRUCTURE;
    uint16_t fcs = 0;
    r = CfgFileSectionFcs(file, kCfgHeaderSize, header.GetBodyLength(), &fcs);
    if (r != CFGFILE_SUCCESS) return r;
    if (fcs != header.GetBodyFcs()) return CFGFILE_BAD_CRC;
    r = CfgFileSectionFcs(file, kCfgHeaderSize + header.GetBodyLength(), header.GetSect2Length(), &fcs);
    if (r != CFGFILE_SUCCESS) return r;
    return fcs == header.GetSect2Fcs() ? CFGFILE_SUCCESS : CFGFILE_BAD_CRC;
}

// Loads the chunks of one section from the file's current position.
CfgFileError LoadSection(cFile& file, uint32_t length, uint32_t chunkCount) {
    return CfgFileForEachChunk(file, length, chunkCount, CfgFileLoadBlocks);
}

CfgFileError LoadOpen(cFile& file, const char* path) {
    cCfgFileHeaderEx header;
    CfgFileError r = CfgFileReadHeader(file, header);
    if (r != CFGFILE_SUCCESS) return r;
    if (CmpInit() != kCmpOk) return CFGFILE_UCL_UNAVAILABLE;
    g_listBlockOrdinal = 0;
    CfgFileBlockWalkBegin();
    // The chunks the scan of this file expanded are not read again.
    int kept = CFGFILE_SUCCESS;
    if (CfgFileWalkKept(path, header, CfgFileLoadBlocks, &kept))
        return kept != CFGFILE_SUCCESS ? static_cast<CfgFileError>(kept) : CfgFileBlockWalkEnd();
    r = LoadSection(file, header.GetBodyLength(), HdrGetSection1Chunks(header));
    if (r == CFGFILE_SUCCESS) r = LoadSection(file, header.GetSect2Length(), header.GetSect2ChunkCount());
    return r != CFGFILE_SUCCESS ? r : CfgFileBlockWalkEnd();
}

}  // namespace

void CfgFileBlockWalkBegin() {
    g_pieceOrder.Begin();
    for (auto& ports : g_ioLinesLoaded) ports.reset();
}

CfgFileError CfgFileBlockWalkEnd() { return TablesComplete(g_pieceOrder); }

// A walk starts on an empty store: a block that exists was loaded by it.
// The load's own forms refuse to make such a block again; the reload's would
// fill it in place, and the I/O-line blocks overwrite a port's lines.
bool CfgFileLoadedBefore(uint16_t id, const uint8_t* data, uint32_t length) {
    uint16_t index = 0;
    if (id >= 1 && id <= 2) return SysBlockExists(id);
    if (id >= 6 && id <= 54) return length != 0 && CfgBlockExists(id, data[0]);
    if (id >= kFirstPortId && id <= kLastPortId) return LeadingIndex(data, length, &index) && PortExists(index);
    // The resource record's number follows its type, the record's id.
    if (id >= kFirstResourceId && id <= kLastResourceId)
        return LeadingIndex(data, length, &index) && CfgBlockExists(id, index);
    if (id == kGpioLinesBlock || id == kMfIoLinesBlock) {
        if (!LeadingIndex(data, length, &index) || index >= kPortSlotCount) return false;
        auto& ports = g_ioLinesLoaded[id - kGpioLinesBlock];
        const bool loaded = ports.test(index);
        ports.set(index);
        return loaded;
    }
    return false;
}

CfgFileError CfgFileReadHeader(cFile& file, cCfgFileHeaderEx& header) {
    header.Init();
    header.Clear();
    return ReadExact(file, header.Bytes(), kCfgHeaderSize);
}

CfgFileError CfgFileSectionFcs(cFile& file, uint32_t offset, uint32_t length, uint16_t* fcs) {
    *fcs = 0;
    if (length == 0) return CFGFILE_SUCCESS;
    const int error = file.Seek(offset);
    if (error != 0) {
        CfgFileSetErrno(error);
        return CFGFILE_SEEK;
    }
    uint8_t* buffer = CfgFileBlockBuffer();
    cFcs16 sum;
    sum.Init();
    uint32_t step = length % kCfgBlockBufferSize;
    while (length != 0) {
        if (step == 0) step = kCfgBlockBufferSize;
        CfgYield();
        const CfgFileError r = ReadExact(file, buffer, step);
        if (r != CFGFILE_SUCCESS) return r;
        sum.AddBytes(buffer, step);
        length -= step;
        step = kCfgBlockBufferSize;
    }
    *fcs = sum.Final();
    return CFGFILE_SUCCESS;
}

CfgFileError CfgFileVerify(const char* path, uint32_t major, uint32_t minor) {
    if (!CfgFileBlockBuffer()) return CFGFILE_BAD_BUFFER;
    cFile file;
    const CfgFileError r = OpenForReading(file, path);
    if (r != CFGFILE_SUCCESS) return r;
    return CloseWith(file, VerifyOpen(file, major, minor));
}

CfgFileError CfgFileLoad(const char* path) {
    CfgFileError r = CfgFileVerify(path, kCfgFileMajor, kCfgFileMinor);
    if (r != CFGFILE_SUCCESS) return r;
    cFile file;
    r = OpenForReading(file, path);
    if (r != CFGFILE_SUCCESS) return CFGFILE_OPEN;
    return CloseWith(file, LoadOpen(file, path));
}

CfgFileError CfgFileLoadLocked(const char* path) {
    CfgFileError r = CfgFileLock();
    if (r != CFGFILE_SUCCESS) return r;
    CfgFileClearErrno();
    r = CfgFileLoad(path);
    if (r == CFGFILE_SUCCESS) CfgClearModified();
    CfgFileUnlock();
    return r;
}

// ---- Chunks ----

CfgFileError CfgFileReadChunk(cFile& file, uint32_t expected, CfgFileChunkIn& chunk) {
    CfgChunkHead head;
    CfgFileError r = ReadExact(file, &head, sizeof head);
    if (r != CFGFILE_SUCCESS) return r;
    if ((head.index & kCfgChunkNumberMask) != expected || head.length > kCfgBlockBufferSize)
        return CFGFILE_BAD_STRUCTURE;
    r = ReadExact(file, CfgFileBlockBuffer(), head.length);
    if (r != CFGFILE_SUCCESS) return r;
    if (Fcs16Of(CfgFileBlockBuffer(), head.length) != head.fcs) return CFGFILE_BAD_STRUCTURE;
    chunk.index = head.index;
    chunk.length = head.length;
    chunk.expanded = 0;
    return CFGFILE_SUCCESS;
}

CfgFileError CfgFileExpandChunk(CfgFileChunkIn& chunk) {
    uint8_t* out = CfgFileChunkBuffer();
    if (chunk.index & kCfgChunkRawFlag) {
        std::memcpy(out, CfgFileBlockBuffer(), chunk.length);
        chunk.expanded = chunk.length;
        return CFGFILE_SUCCESS;
    }
    uint32_t length = kCfgChunkBufferSize;
    if (CmpDecompress(CfgFileBlockBuffer(), chunk.length, out, &length) != kCmpOk) return CFGFILE_UCL_ERROR;
    chunk.expanded = length;
    return CFGFILE_SUCCESS;
}

// ---- Block records ----

CfgFileError CfgFileLoadBlocks(const uint8_t* data, uint32_t length) {
    CfgFileSetFailedBlockId(0);
    uint32_t offset = 0;
    while (offset < length) {
        const uint32_t left = length - offset;
        if (left < kCfgRecordHeadSize) return CFGFILE_BAD_BLOCK_TYPE;
        CfgRecordHead head;
        std::memcpy(&head, data + offset, sizeof head);
        if (head.length < kCfgRecordHeadSize || head.length > left) {
            CfgFileSetFailedBlockId(head.id);
            return CFGFILE_BAD_BLOCK_TYPE;
        }
        if (CfgIsBlockId(head.id)) {
            const CfgFileError r = CfgFileLoadRecord(head.id, data + offset, head.length);
            if (r != CFGFILE_SUCCESS) {
                CfgFileSetFailedBlockId(head.id);
                return r;
            }
        } else if (IsObsoleteId(head.id)) {
            CfgFileSetFailedBlockId(head.id);
            return CFGFILE_BAD_BLOCK_TYPE;
        } else if (head.id != kSilentlySkippedId) {
            CfgFileWarnUnknownBlock(head.id);
        }
        offset += head.length;
        CfgYield();
    }
    return CFGFILE_SUCCESS;
}

void CfgFileWarnUnknownBlock(uint16_t id) {
    char text[64];
    cTextStream out;
    out.Bind(text, sizeof text);
    out.AppendText("\r\nWARNING: UNKNOWN-BLOCK (").AppendHexFormat(id, 0, 4).AppendText(") NOT LOADED.\r\n");
    StoreFront().ConWriteText(out.Finish());
}

CfgFileError CfgFileLoadRecord(uint16_t id, const uint8_t* record, uint32_t recordLength) {
    if (recordLength <= kCfgRecordHeadSize) return CFGFILE_SUCCESS;
    const uint8_t* data = record + kCfgRecordHeadSize;
    const uint32_t length = recordLength - kCfgRecordHeadSize;
    if (CfgFileLoadedBefore(id, data, length)) return CFGFILE_BAD_BLOCK_TYPE;
    int r;
    if (id >= 1 && id <= 2) {
        r = SysLoadBlock(id, data, length);
    } else if (id >= 6 && id <= 54) {
        r = StoreHardware().HwLoadRecord(id, data, length);
    } else if (id == kListTable || id == kItemTable) {
        r = CFGFILE_BAD_BLOCK_TYPE;
    } else if (id == kListBlockId) {
        r = StoreLists().ListBlockLoad(data, length, g_listBlockOrdinal);
        if (r == 0) ++g_listBlockOrdinal;
    } else if (id >= kFirstTableId && id <= kLastTableId) {
        return CfgFileLoadTableBlock(id, data, length);
    } else if (id >= kFirstPortId && id <= kLastPortId) {
        r = PortLoad(id, data, length);
    } else if (id >= kFirstResourceId && id <= kLastResourceId) {
        // The block id is the resource record's first field.
        r = ResLoadRecord(record + sizeof(uint16_t), recordLength - sizeof(uint16_t));
    } else if (id >= 8193 && id <= 8194) {
        r = CfgLoadSpecialBlock(id, data, length);
    } else {
        r = CFGFILE_BAD_BLOCK_TYPE;
    }
    return r == 0 ? CFGFILE_SUCCESS : CFGFILE_BAD_BLOCK_TYPE;
}

namespace {

// One table piece into its table. The load form creates the table with its
// first piece and fills it with LoadRows and LoadAllRows; the reload form
// fills a table that exists already with LoadChunk and LoadAll.
CfgFileError LoadTablePiece(uint32_t tableId, const uint8_t* data, uint32_t length, bool reload) {
    if (length < kCfgTablePieceHeadSize) return CFGFILE_BAD_BLOCK_TYPE;
    CfgTablePieceHead head;
    std::memcpy(&head, data, sizeof head);
    const uint8_t* rows = data + kCfgTablePieceHeadSize;
    const uint32_t remaining = length - kCfgTablePieceHeadSize;
    const bool firstPiece = head.first == 0;

    CTabConfBlock* table = nullptr;
    if (firstPiece && !reload) {
        if (!TabCreate(tableId)) return CFGFILE_BAD_BLOCK_TYPE;
        table = TabGet(tableId);
        if (!table) return CFGFILE_BAD_BLOCK_POINTER;
    } else {
        table = TabGet(tableId);
        if (!table) return CFGFILE_BAD_BLOCK_TYPE;
    }

    const uint32_t recordSize = head.recordSize;
    const uint32_t capacity = head.capacity;
    const uint32_t tableCapacity = table->GetCapacity();
    const StoredCapacity* capacityRule = StoredCapacityOf(tableId);
    if (!RecordSizeAccepted(tableId, recordSize, table->GetRecordSize())) return CFGFILE_BAD_BLOCK_LENGTH;
    if (!CapacityAccepted(capacityRule, capacity, tableCapacity)) return CFGFILE_BAD_BLOCK_LENGTH;
    if (recordSize == 0 || head.last < head.first) return CFGFILE_BAD_BLOCK_LENGTH;
    const uint64_t pieceBytes = uint64_t(recordSize) * (uint32_t(head.last) - head.first + 1);
    if (remaining < pieceBytes) return CFGFILE_BAD_BLOCK_LENGTH;
    const CfgFileError order = g_pieceOrder.Check(tableId, head);
    if (order != CFGFILE_SUCCESS) return order;

    uint32_t start = head.first;
    uint32_t bytes = static_cast<uint32_t>(pieceBytes);
    CfgError loaded;
    CfgFileError failure = CFGFILE_BAD_BLOCK_LENGTH;
    if (firstPiece) {
        table->SetActive(head.active);
        if (uint32_t(head.last) + 1 < tableCapacity) {
            loaded = reload ? table->LoadChunk(&start, recordSize, rows, &bytes)
                            : table->LoadRows(&start, recordSize, rows, &bytes);
        } else {
            loaded = reload ? table->LoadAll(recordSize, rows, bytes) : table->LoadAllRows(recordSize, rows, bytes);
            if (reload) failure = CFGFILE_BAD_BLOCK_TYPE;
            start = uint32_t(head.last) + 1;
        }
    } else {
        loaded = reload ? table->LoadChunk(&start, recordSize, rows, &bytes)
                        : table->LoadRows(&start, recordSize, rows, &bytes);
        if (reload) failure = CFGFILE_BAD_BLOCK_TYPE;
    }
    if (loaded != CFG_SUCCESS) return failure;
    g_pieceOrder.Loaded(tableId, head);

    // Tables stored with another capacity end when their last stored row is in.
    if (capacityRule && start >= capacity) {
        if (capacityRule->resizable && capacity != tableCapacity) {
            table->AfterLoad();
        } else if (!capacityRule->resizable && capacity == capacityRule->single) {
            table->AfterLoad();
        }
    }
    return CFGFILE_SUCCESS;
}

}  // namespace

CfgFileError CfgFileLoadTableBlock(uint32_t tableId, const uint8_t* data, uint32_t length) {
    return LoadTablePiece(tableId, data, length, false);
}

CfgFileError CfgFileReloadTableBlock(uint32_t tableId, const uint8_t* data, uint32_t length) {
    if (length < kCfgTablePieceHeadSize) return CFGFILE_BAD_BLOCK_TYPE;
    if (!TabExists(tableId)) return CfgFileLoadTableBlock(tableId, data, length);
    return LoadTablePiece(tableId, data, length, true);
}
