#include "fuzz/cfg_mutator.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "confdb/file/cfg_file_internal.h"
#include "fuzz/cfg_image.h"

namespace zvkfuzz {
namespace {

constexpr size_t kMaxRecord = 0xFFFF;
constexpr uint16_t kListBlock = 4099;
constexpr uint16_t kListTable = 4100;
constexpr uint16_t kItemTable = 4101;
constexpr uint16_t kSkippedBlock = 4177;  // read and passed over by the loader
constexpr size_t kListEntriesAt = kCfgRecordHeadSize + kCfgTablePieceHeadSize;
constexpr size_t kEntryFixed = 10;  // length, id, kind, type, references, two bytes, name length
constexpr size_t kStateByte = 54;
constexpr size_t kMaxNewPieces = 4;
// Port records, their head (own index, owner, lower port) first.
constexpr uint16_t kFirstPortBlock = 129;
constexpr uint16_t kLastPortBlock = 239;
constexpr size_t kPortHeadSize = 10;
constexpr size_t kLowerPortAt = kCfgRecordHeadSize + 6;
constexpr uint16_t kNoPort = 0xFFFE;
// Resource records: the type (the block id), the number, then the port
// index, for Ip the row of the IP port table.
constexpr uint16_t kFirstResourceBlock = 513;
constexpr uint16_t kLastResourceBlock = 753;
constexpr size_t kResourcePortAt = kCfgRecordHeadSize + 2;
constexpr uint16_t kIpResource = 721;
// A list entry's id and item type; the rule item types, whose values hold
// list ids and the operators.
constexpr size_t kEntryIdAt = 2;
constexpr size_t kEntryTypeAt = 4;
constexpr uint8_t kRuleTypes[] = {1, 2};
constexpr uint8_t kRuleOperators[] = {252, 253, 254, 255};

// Block ids the loader treats apart.
constexpr uint16_t kSpecialIds[] = {1, 2, 7, 9, 17, 161, 4099, 4100, 4101, 4177, 4188, 4189, 8193, 8194, 0, 0xFFFF};
// Chunk data sizes at the reader's bounds.
constexpr size_t kChunkSizes[] = {0, 1, 4, 32767, 32768, 32769, 37125, 37126, 37127};
// Capacities at the loader's rules (users 1000..10000, CTISIP 1501 or
// 3000..30000, older fixed capacities) and beside them.
constexpr uint16_t kCapacities[] = {0,    1,    16,   17,   20,   63,    64,    999,   1000,  1001,
                                    1500, 1501, 2000, 2999, 3000, 9999, 10000, 10001, 30000, 30001};

bool IsTablePiece(uint16_t id) {
    return id >= 4097 && id <= 4188 && id != kListBlock && id != kListTable && id != kItemTable;
}

uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
void Set16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

struct RecordRef {
    int section;
    size_t chunk;
    CfgRecordAt record;
};

// The table piece head of a block record.
CfgTablePieceHead ReadPiece(const uint8_t* record) {
    CfgTablePieceHead head;
    std::memcpy(&head, record + kCfgRecordHeadSize, sizeof head);
    return head;
}

void WritePiece(uint8_t* record, const CfgTablePieceHead& head) {
    std::memcpy(record + kCfgRecordHeadSize, &head, sizeof head);
}

class Mutator {
public:
    Mutator(CfgImage& image, uint32_t seed, ByteMutator bytes) : m_image(image), m_rng(seed), m_bytes(bytes) {}

    // One structured mutation; false when the image has nothing it applies
    // to. References pointed at objects of the file make the loops that the
    // walks over the loaded data must end, hence their larger share.
    bool Structured() {
        switch (Pick(28)) {
        case 22: case 23: case 24: case 25: case 26: case 27: return PointReference();
        case 19: case 20: return RepeatPiece();
        case 21: return FillTable();
        case 0: case 1: return DuplicateRecord();
        case 2: return MoveRecord();
        case 3: return DropRecord();
        case 4: return SwapRecords();
        case 5: case 6: return EditPieceHead();
        case 7: return ResizeTable();
        case 8: return EditRows();
        case 9: case 10: return EditList();
        case 11: return EditRecordHead();
        case 12: case 13: return MutateRecordBytes();
        case 14: return SplitChunk();
        case 15: return MergeChunks();
        case 16: return EmptyChunk();
        case 17: return ChunkAtBound();
        default: return EditChunks();
        }
    }

    // Byte mutation of the records of one chunk.
    bool ChunkBytes() {
        const auto chunks = Chunks(true);
        if (chunks.empty()) return false;
        const auto [s, c] = chunks[Pick(chunks.size())];
        Bytes& data = Chunk(s, c).data;
        const size_t size = data.size();
        const size_t room = std::min<size_t>(size + 256, kMaxRecord);
        if (size > room) return false;
        data.resize(room);
        data.resize(m_bytes(data.data(), size, room));
        Chunk(s, c).Changed();
        return true;
    }

    uint32_t Pick(size_t n) { return n ? static_cast<uint32_t>(m_rng() % n) : 0; }
    bool Chance(uint32_t in) { return Pick(in) == 0; }

    bool Reference() { return PointReference(); }

private:
    CfgImage& m_image;
    std::mt19937 m_rng;
    ByteMutator m_bytes;

    CfgChunk& Chunk(int s, size_t c) { return m_image.sections[s][c]; }

    std::vector<std::pair<int, size_t>> Chunks(bool decoded) {
        std::vector<std::pair<int, size_t>> out;
        for (int s = 0; s < 2; ++s)
            for (size_t c = 0; c < m_image.sections[s].size(); ++c)
                if (!decoded || !m_image.sections[s][c].opaque) out.push_back({s, c});
        return out;
    }

    template <typename Keep>
    std::vector<RecordRef> Records(Keep keep) {
        std::vector<RecordRef> out;
        for (auto [s, c] : Chunks(true))
            for (const CfgRecordAt& r : CfgRecordsOf(Chunk(s, c).data))
                if (keep(r)) out.push_back({s, c, r});
        return out;
    }
    std::vector<RecordRef> AllRecords() {
        return Records([](const CfgRecordAt&) { return true; });
    }
    std::vector<RecordRef> Pieces() {
        return Records([](const CfgRecordAt& r) {
            return IsTablePiece(r.id) && r.length >= kCfgRecordHeadSize + kCfgTablePieceHeadSize;
        });
    }

    template <typename T>
    T PickOf(const std::vector<T>& from) { return from[Pick(from.size())]; }

    // A 16-bit value at the edges of the one given.
    uint16_t Near(uint16_t v) {
        switch (Pick(10)) {
        case 0: return 0;
        case 1: return 1;
        case 2: return static_cast<uint16_t>(v - 1);
        case 3: return static_cast<uint16_t>(v + 1);
        case 4: return 0x7FFF;
        case 5: return 0xFFFF;
        case 6: return static_cast<uint16_t>(v + 1 + Pick(16));
        case 7: return static_cast<uint16_t>(v - 1 - Pick(16));
        case 8: return static_cast<uint16_t>(v * 2);
        default: return static_cast<uint16_t>(m_rng());
        }
    }

    // A place between whole records (or at a random byte) of a chunk.
    size_t Boundary(const Bytes& data, bool anyByte = false) {
        if (anyByte) return Pick(data.size() + 1);
        const auto records = CfgRecordsOf(data);
        const size_t k = Pick(records.size() + 1);
        return k == records.size() ? (records.empty() ? 0 : records.back().offset + records.back().length)
                                   : records[k].offset;
    }

    // Puts a record into a chunk at a record boundary (or at the offset
    // given); a chunk that would outgrow the reader's bound mostly gets it in
    // a new chunk of its own, before or after it.
    void PutRecord(int s, size_t c, const Bytes& record, size_t offset = SIZE_MAX) {
        std::vector<CfgChunk>& chunks = m_image.sections[s];
        if (chunks.empty() || chunks[c].opaque ||
            (chunks[c].data.size() + record.size() > kCfgBlockBufferSize && !Chance(8))) {
            CfgChunk fresh;
            fresh.data = record;
            const size_t after = offset == SIZE_MAX ? Pick(2) : 1;
            chunks.insert(chunks.begin() + static_cast<ptrdiff_t>(chunks.empty() ? 0 : c + after), fresh);
            return;
        }
        Bytes& data = chunks[c].data;
        const size_t at = offset == SIZE_MAX ? Boundary(data) : offset;
        data.insert(data.begin() + static_cast<ptrdiff_t>(at), record.begin(), record.end());
        chunks[c].Changed();
    }

    // A chunk to put a record in: the same section mostly, often the same chunk.
    std::pair<int, size_t> Target(int s, size_t c) {
        if (Chance(3)) return {s, c};
        const int section = Chance(3) ? 1 - s : s;
        const size_t count = m_image.sections[section].size();
        return {section, count ? Pick(count) : 0};
    }

    Bytes RecordBytes(const RecordRef& r) {
        const Bytes& data = Chunk(r.section, r.chunk).data;
        return Bytes(data.begin() + static_cast<ptrdiff_t>(r.record.offset),
                     data.begin() + static_cast<ptrdiff_t>(r.record.offset + r.record.length));
    }

    void EraseRecord(const RecordRef& r) {
        Bytes& data = Chunk(r.section, r.chunk).data;
        data.erase(data.begin() + static_cast<ptrdiff_t>(r.record.offset),
                   data.begin() + static_cast<ptrdiff_t>(r.record.offset + r.record.length));
        Chunk(r.section, r.chunk).Changed();
    }

    // Replaces the bytes of a record; false when the record would not fit
    // its 16-bit length.
    bool ReplaceRecord(const RecordRef& r, Bytes record, bool sealLength = true) {
        if (record.size() > kMaxRecord || record.size() < kCfgRecordHeadSize) return false;
        if (sealLength) Set16(record.data(), static_cast<uint16_t>(record.size()));
        Bytes& data = Chunk(r.section, r.chunk).data;
        const auto at = data.begin() + static_cast<ptrdiff_t>(r.record.offset);
        data.erase(at, at + static_cast<ptrdiff_t>(r.record.length));
        data.insert(data.begin() + static_cast<ptrdiff_t>(r.record.offset), record.begin(), record.end());
        Chunk(r.section, r.chunk).Changed();
        return true;
    }

    // ---- Records ----

    bool DuplicateRecord() {
        const auto records = AllRecords();
        if (records.empty()) return false;
        const RecordRef r = PickOf(records);
        const Bytes record = RecordBytes(r);
        const auto [s, c] = Target(r.section, r.chunk);
        PutRecord(s, c, record);
        return true;
    }

    bool MoveRecord() {
        const auto records = AllRecords();
        if (records.empty()) return false;
        const RecordRef r = PickOf(records);
        const Bytes record = RecordBytes(r);
        EraseRecord(r);
        const auto [s, c] = Target(r.section, r.chunk);
        PutRecord(s, c, record);
        return true;
    }

    bool DropRecord() {
        const auto records = AllRecords();
        if (records.empty()) return false;
        EraseRecord(PickOf(records));
        return true;
    }

    bool SwapRecords() {
        const auto records = AllRecords();
        if (records.size() < 2) return false;
        size_t i = Pick(records.size()), j = Pick(records.size());
        if (i == j) j = (i + 1) % records.size();
        if (i > j) std::swap(i, j);
        const Bytes first = RecordBytes(records[i]), second = RecordBytes(records[j]);
        // The later one first: the offsets of the earlier stay good.
        ReplaceRecord(records[j], first, false);
        ReplaceRecord(records[i], second, false);
        return true;
    }

    // Record id or length field.
    bool EditRecordHead() {
        const auto records = AllRecords();
        if (records.empty()) return false;
        const RecordRef r = PickOf(records);
        uint8_t* at = Chunk(r.section, r.chunk).data.data() + r.record.offset;
        if (Chance(3)) {
            const size_t left = Chunk(r.section, r.chunk).data.size() - r.record.offset;
            const uint16_t values[] = {0, 1, 3, 4, 5, static_cast<uint16_t>(left), static_cast<uint16_t>(left + 1)};
            Set16(at, Chance(2) ? values[Pick(std::size(values))] : Near(Get16(at)));
        } else {
            uint16_t id;
            switch (Pick(3)) {
            case 0: id = kSpecialIds[Pick(std::size(kSpecialIds))]; break;
            case 1: id = PickOf(records).record.id; break;
            default: id = static_cast<uint16_t>(r.record.id + (Chance(2) ? 1 : -1)); break;
            }
            Set16(at + 2, id);
        }
        Chunk(r.section, r.chunk).Changed();
        return true;
    }

    // Byte mutation of a record's data (a window of it when it is long); the
    // record length follows the new size.
    bool MutateRecordBytes() {
        const auto records = AllRecords();
        if (records.empty()) return false;
        const RecordRef r = PickOf(records);
        Bytes record = RecordBytes(r);
        const size_t dataSize = record.size() - kCfgRecordHeadSize;
        const size_t window = std::min<size_t>(dataSize, Chance(3) ? dataSize : 64 + Pick(448));
        const size_t from = kCfgRecordHeadSize + Pick(dataSize - window + 1);
        Bytes part(record.begin() + static_cast<ptrdiff_t>(from),
                   record.begin() + static_cast<ptrdiff_t>(from + window));
        const size_t room = std::min<size_t>(window * 2 + 16, kMaxRecord - (record.size() - window));
        part.resize(std::max(room, window));
        part.resize(m_bytes(part.data(), window, part.size()));
        record.erase(record.begin() + static_cast<ptrdiff_t>(from),
                     record.begin() + static_cast<ptrdiff_t>(from + window));
        record.insert(record.begin() + static_cast<ptrdiff_t>(from), part.begin(), part.end());
        return ReplaceRecord(r, record);
    }

    // ---- Tables ----

    bool EditPieceHead() {
        const auto pieces = Pieces();
        if (pieces.empty()) return false;
        const RecordRef r = PickOf(pieces);
        uint8_t* record = Chunk(r.section, r.chunk).data.data() + r.record.offset;
        CfgTablePieceHead head = ReadPiece(record);
        switch (Pick(5)) {
        case 0: head.active = Chance(2) ? static_cast<uint8_t>(!head.active) : static_cast<uint8_t>(m_rng()); break;
        case 1: head.first = Chance(2) ? Near(head.first) : (Chance(2) ? head.last : head.capacity); break;
        case 2: head.last = Chance(2) ? Near(head.last) : static_cast<uint16_t>(head.capacity - Pick(2)); break;
        case 3: {
            const uint16_t sizes[] = {0, 1, 132, 358, static_cast<uint16_t>(head.recordSize - 71)};
            head.recordSize = Chance(2) ? sizes[Pick(std::size(sizes))] : Near(head.recordSize);
            break;
        }
        default:
            head.capacity = Chance(2) ? kCapacities[Pick(std::size(kCapacities))] : Near(head.capacity);
            break;
        }
        WritePiece(record, head);
        Chunk(r.section, r.chunk).Changed();
        return true;
    }

    // A piece of a table stored once more, its rows given to another place
    // of the table: its own, another piece's, right after the table's last
    // row, or somewhere near; the copy goes after the table's last piece or
    // elsewhere.
    bool RepeatPiece(int tableId = -1) {
        const auto pieces = Pieces();
        std::vector<RecordRef> mine;
        const int id = tableId >= 0 || pieces.empty() ? tableId : PickOf(pieces).record.id;
        for (const RecordRef& p : pieces)
            if (p.record.id == id) mine.push_back(p);
        if (mine.empty()) return false;
        const RecordRef r = PickOf(mine);
        Bytes record = RecordBytes(r);
        CfgTablePieceHead head = ReadPiece(record.data());
        const uint16_t rows = static_cast<uint16_t>(head.last - head.first);
        uint16_t end = 0;
        for (const RecordRef& p : mine)
            end = std::max<uint16_t>(end, static_cast<uint16_t>(ReadPiece(Chunk(p.section, p.chunk).data.data() + p.record.offset).last + 1));
        switch (Pick(5)) {
        case 0: break;
        case 1: head.first = ReadPiece(RecordBytes(PickOf(mine)).data()).first; break;
        case 2: head.first = end; break;
        case 3: head.first = static_cast<uint16_t>(end - 1 - rows); break;
        default: head.first = Near(head.first); break;
        }
        head.last = static_cast<uint16_t>(head.first + rows);
        WritePiece(record.data(), head);
        if (Chance(2)) {
            const RecordRef& last = mine.back();
            PutRecord(last.section, last.chunk, record, last.record.offset + last.record.length);
        } else {
            const auto [s, c] = Target(r.section, r.chunk);
            PutRecord(s, c, record);
        }
        return true;
    }

    // A run of letters and digits of a row (a name, mostly the first one),
    // where the row number can go to tell copies of the row apart: its end
    // and length, 0 when there is none.
    std::pair<size_t, size_t> NameRun(const Bytes& row) {
        std::vector<std::pair<size_t, size_t>> runs;
        for (size_t at = 0; at < row.size();) {
            size_t end = at;
            while (end < row.size() && std::isalnum(row[end])) ++end;
            if (end > at) runs.push_back({end, end - at});
            at = end + 1;
        }
        if (runs.empty()) return {0, 0};
        return Chance(2) ? runs.front() : PickOf(runs);
    }

    // Every row of a table in use: each row of its pieces a copy of one of
    // its rows in use, most often with the row number in base 36 at the end
    // of one of its names. Often a piece of the full table is then stored
    // again, where its rows overflow the table.
    bool FillTable() {
        const auto pieces = Pieces();
        if (pieces.empty()) return false;
        const uint16_t id = PickOf(pieces).record.id;
        std::vector<RecordRef> mine;
        Bytes model;
        for (const RecordRef& r : pieces) {
            if (r.record.id != id) continue;
            mine.push_back(r);
            const Bytes record = RecordBytes(r);
            const size_t size = ReadPiece(record.data()).recordSize;
            const size_t rowsAt = kCfgRecordHeadSize + kCfgTablePieceHeadSize;
            for (size_t at = rowsAt; size && model.empty() && at + size <= record.size(); at += size)
                if (record[at] != 0) model.assign(record.begin() + static_cast<ptrdiff_t>(at), record.begin() + static_cast<ptrdiff_t>(at + size));
        }
        if (model.empty()) return false;
        const auto [nameEnd, nameLength] = Chance(4) ? std::pair<size_t, size_t>{0, 0} : NameRun(model);
        const size_t digits = std::min<size_t>(nameLength, 3);
        for (size_t k = mine.size(); k-- > 0;) {
            Bytes record = RecordBytes(mine[k]);
            const CfgTablePieceHead head = ReadPiece(record.data());
            if (head.recordSize != model.size()) continue;
            const size_t rowsAt = kCfgRecordHeadSize + kCfgTablePieceHeadSize;
            uint32_t row = head.first;
            for (size_t at = rowsAt; at + model.size() <= record.size(); at += model.size(), ++row) {
                std::memcpy(&record[at], model.data(), model.size());
                for (size_t d = 0, n = row; d < digits; ++d, n /= 36)
                    record[at + nameEnd - 1 - d] = static_cast<uint8_t>("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36]);
            }
            ReplaceRecord(mine[k], record);
        }
        if (Chance(2)) RepeatPiece(id);
        return true;
    }

    // A table stored with another capacity: its pieces cut or extended with
    // empty rows, every piece head given the new capacity.
    bool ResizeTable() {
        const auto pieces = Pieces();
        if (pieces.empty()) return false;
        const uint16_t id = PickOf(pieces).record.id;
        std::vector<RecordRef> mine;
        for (const RecordRef& r : pieces)
            if (r.record.id == id) mine.push_back(r);
        const CfgTablePieceHead firstHead = ReadPiece(Chunk(mine[0].section, mine[0].chunk).data.data() + mine[0].record.offset);
        const uint32_t size = firstHead.recordSize;
        if (size == 0) return false;
        const uint16_t capacity =
            Chance(2) ? kCapacities[Pick(std::size(kCapacities))] : Near(firstHead.capacity);
        uint32_t end = 0;  // one past the last row stored
        // From the last piece back, so that the offsets of the earlier stay good.
        for (size_t k = mine.size(); k-- > 0;) {
            const RecordRef& r = mine[k];
            Bytes record = RecordBytes(r);
            CfgTablePieceHead head = ReadPiece(record.data());
            head.capacity = capacity;
            if (head.first >= capacity && capacity != 0) {
                EraseRecord(r);
                continue;
            }
            if (head.last >= capacity && capacity != 0 && head.recordSize == size) {
                head.last = static_cast<uint16_t>(capacity - 1);
                const size_t keep = kCfgRecordHeadSize + kCfgTablePieceHeadSize + size_t(size) * (head.last - head.first + 1);
                if (keep < record.size()) record.resize(keep);
            }
            end = std::max<uint32_t>(end, uint32_t(head.last) + 1);
            WritePiece(record.data(), head);
            ReplaceRecord(r, record);
        }
        // Missing rows go in new pieces, each in a chunk of its own after the
        // last one of the table; a few at a time (each chunk is compressed),
        // the next resize of the table goes on from there.
        const RecordRef& last = mine.back();
        const size_t perPiece = std::max<size_t>(1, (kCfgBlockBufferSize - kCfgRecordHeadSize - kCfgTablePieceHeadSize) / size);
        size_t after = last.chunk + 1;
        for (uint32_t first = end; first < capacity && after < last.chunk + 1 + kMaxNewPieces;) {
            const uint32_t lastRow = std::min<uint32_t>(capacity - 1, first + static_cast<uint32_t>(perPiece) - 1);
            Bytes record(kCfgRecordHeadSize + kCfgTablePieceHeadSize + size_t(size) * (lastRow - first + 1), 0);
            if (record.size() > kMaxRecord) break;
            Set16(record.data(), static_cast<uint16_t>(record.size()));
            Set16(record.data() + 2, id);
            WritePiece(record.data(), {firstHead.active, static_cast<uint16_t>(first), static_cast<uint16_t>(lastRow),
                                       static_cast<uint16_t>(size), capacity});
            CfgChunk fresh;
            fresh.data = std::move(record);
            m_image.sections[last.section].insert(m_image.sections[last.section].begin() + static_cast<ptrdiff_t>(after++),
                                                  std::move(fresh));
            first = lastRow + 1;
        }
        return true;
    }

    // The rows of a table piece: their size (none below minSize), how many
    // whole ones follow the head, and the places of those in use.
    struct PieceRows {
        size_t size = 0;
        size_t count = 0;
        std::vector<size_t> used;
    };
    static constexpr size_t kPieceRowsAt = kCfgRecordHeadSize + kCfgTablePieceHeadSize;
    static PieceRows RowsOf(const Bytes& record, size_t minSize) {
        PieceRows rows;
        rows.size = ReadPiece(record.data()).recordSize;
        if (rows.size < minSize || rows.size == 0) return rows;
        rows.count = (record.size() - kPieceRowsAt) / rows.size;
        for (size_t i = 0; i < rows.count; ++i)
            if (record[kPieceRowsAt + i * rows.size] != 0) rows.used.push_back(i);
        return rows;
    }

    // Rows of a piece: one copied over another, the last one cut off, or one
    // more row than the head says.
    bool EditRows() {
        const auto pieces = Pieces();
        if (pieces.empty()) return false;
        const RecordRef r = PickOf(pieces);
        Bytes record = RecordBytes(r);
        const PieceRows rowsOf = RowsOf(record, 1);
        const size_t size = rowsOf.size, rowsAt = kPieceRowsAt, rows = rowsOf.count;
        if (rows == 0) return false;
        switch (Pick(3)) {
        case 0: {
            // Rows in use are the ones that make keys meet.
            const std::vector<size_t>& used = rowsOf.used;
            const size_t from = used.empty() || Chance(4) ? Pick(rows) : PickOf(used);
            const size_t to = Pick(rows);
            std::memmove(&record[rowsAt + to * size], &record[rowsAt + from * size], size);
            break;
        }
        case 1: record.resize(record.size() - size); break;
        default: {
            const Bytes row(record.end() - static_cast<ptrdiff_t>(size), record.end());
            record.insert(record.end(), row.begin(), row.end());
            break;
        }
        }
        return ReplaceRecord(r, record);
    }

    // ---- LIST blocks ----

    struct Entry {
        size_t at;      // in the record
        size_t length;  // as its field says, bounded by the block
    };

    static std::vector<Entry> Entries(const Bytes& record) {
        std::vector<Entry> out;
        for (size_t at = kListEntriesAt; record.size() - at >= 2;) {
            const size_t length = Get16(&record[at]);
            if (length == 0) break;
            out.push_back({at, std::min(length, record.size() - at)});
            if (length < 2) break;
            at += out.back().length;
        }
        return out;
    }

    // Offsets of the items of an entry (each a length byte and its value).
    static std::vector<size_t> Items(const Bytes& record, const Entry& e) {
        std::vector<size_t> out;
        if (e.length < kEntryFixed + 1) return out;
        size_t at = e.at + kEntryFixed + record[e.at + 9];
        if (at >= e.at + e.length) return out;
        at += 1 + record[at];
        while (at < e.at + e.length && record[at] != 0 && at + 1 + record[at] <= e.at + e.length) {
            out.push_back(at);
            at += 1 + record[at];
        }
        return out;
    }

    // Bytes put into or taken out of an entry: its length follows, and the
    // block keeps its size where its zero tail allows.
    void Resized(Bytes& record, const Entry& e, ptrdiff_t delta, bool sealEntry) {
        if (sealEntry) Set16(&record[e.at], static_cast<uint16_t>(Get16(&record[e.at]) + delta));
        if (delta > 0 && Chance(4) == false) {
            size_t zeros = 0;
            while (zeros < size_t(delta) && zeros < record.size() && record[record.size() - 1 - zeros] == 0) ++zeros;
            if (zeros == size_t(delta)) record.resize(record.size() - zeros);
        } else if (delta < 0 && !Chance(4)) {
            record.resize(record.size() + size_t(-delta), 0);
        }
    }

    bool EditList() {
        auto blocks = Records([](const CfgRecordAt& r) {
            return r.id == kListBlock && r.length > kListEntriesAt;
        });
        if (blocks.empty()) return false;
        const RecordRef r = PickOf(blocks);
        Bytes record = RecordBytes(r);
        const auto entries = Entries(record);
        if (entries.empty() || Chance(16)) {
            // Random bytes where the entries start or after the last one.
            const size_t at = entries.empty() ? kListEntriesAt : entries.back().at + entries.back().length;
            Bytes noise(1 + Pick(64));
            for (uint8_t& b : noise) b = static_cast<uint8_t>(m_rng());
            record.insert(record.begin() + static_cast<ptrdiff_t>(std::min(at, record.size())), noise.begin(), noise.end());
            return ReplaceRecord(r, record);
        }
        // Entries with a whole head; the one after the last may be short.
        std::vector<Entry> whole;
        for (const Entry& entry : entries)
            if (entry.length >= kEntryFixed) whole.push_back(entry);
        const Entry e = whole.empty() ? entries.back() : PickOf(whole);
        const auto items = Items(record, e);
        switch (Pick(8)) {
        case 0: {  // a field of the entry head
            const size_t field = e.length < kEntryFixed ? 0 : Pick(6);
            uint8_t* at = &record[e.at];
            if (field == 0) Set16(at, Near(static_cast<uint16_t>(e.length)));
            else if (field == 1) at[2] = Chance(2) ? record[PickOf(whole).at + 2] : static_cast<uint8_t>(Near(at[2]));
            else if (field == 2) at[3] = static_cast<uint8_t>(Pick(5));
            else if (field == 3) at[4] = Chance(2) ? record[PickOf(whole).at + 4] : static_cast<uint8_t>(m_rng());
            else if (field == 4) at[9] = static_cast<uint8_t>(Near(at[9]));
            else if (e.length > kEntryFixed + at[9]) at[kEntryFixed + at[9]] = static_cast<uint8_t>(Near(at[kEntryFixed + at[9]]));
            break;
        }
        case 1: {  // an item's length byte
            if (items.empty()) return false;
            const size_t at = PickOf(items);
            record[at] = static_cast<uint8_t>(Chance(2) ? Near(record[at]) : m_rng());
            break;
        }
        case 2: case 3: {  // an item's value, its length byte following
            if (items.empty()) return false;
            const size_t at = PickOf(items);
            const size_t size = record[at];
            Bytes value(record.begin() + static_cast<ptrdiff_t>(at + 1), record.begin() + static_cast<ptrdiff_t>(at + 1 + size));
            value.resize(255);
            value.resize(m_bytes(value.data(), size, value.size()));
            if (value.empty()) value.push_back(static_cast<uint8_t>(m_rng()));
            record.erase(record.begin() + static_cast<ptrdiff_t>(at + 1), record.begin() + static_cast<ptrdiff_t>(at + 1 + size));
            record.insert(record.begin() + static_cast<ptrdiff_t>(at + 1), value.begin(), value.end());
            record[at] = static_cast<uint8_t>(value.size());
            Resized(record, e, ptrdiff_t(value.size()) - ptrdiff_t(size), !Chance(8));
            break;
        }
        case 4: {  // random bytes among the items
            Bytes noise(1 + Pick(48));
            for (uint8_t& b : noise) b = static_cast<uint8_t>(m_rng());
            const size_t at = items.empty() ? e.at + e.length : PickOf(items);
            record.insert(record.begin() + static_cast<ptrdiff_t>(at), noise.begin(), noise.end());
            Resized(record, e, ptrdiff_t(noise.size()), !Chance(4));
            break;
        }
        case 5: {  // an item twice, or one dropped
            if (items.empty()) return false;
            const size_t at = PickOf(items);
            const Bytes item(record.begin() + static_cast<ptrdiff_t>(at), record.begin() + static_cast<ptrdiff_t>(at + 1 + record[at]));
            if (Chance(2)) {
                record.insert(record.begin() + static_cast<ptrdiff_t>(PickOf(items)), item.begin(), item.end());
                Resized(record, e, ptrdiff_t(item.size()), true);
            } else {
                record.erase(record.begin() + static_cast<ptrdiff_t>(at), record.begin() + static_cast<ptrdiff_t>(at + item.size()));
                Resized(record, e, -ptrdiff_t(item.size()), true);
            }
            break;
        }
        default: {  // an entry twice, moved or dropped
            const Bytes entry(record.begin() + static_cast<ptrdiff_t>(e.at), record.begin() + static_cast<ptrdiff_t>(e.at + e.length));
            if (Chance(3)) {
                record.erase(record.begin() + static_cast<ptrdiff_t>(e.at), record.begin() + static_cast<ptrdiff_t>(e.at + e.length));
                if (!Chance(3)) record.resize(record.size() + entry.size(), 0);
                break;
            }
            const Entry to = PickOf(entries);
            const size_t at = Chance(2) ? to.at : to.at + to.length;
            record.insert(record.begin() + static_cast<ptrdiff_t>(at), entry.begin(), entry.end());
            break;
        }
        }
        return ReplaceRecord(r, record);
    }

    // ---- References ----

    // A reference made to name an object the file holds, often the one that
    // holds it: a port's lower port (or a field of a port record holding a
    // port index of the file), a list id in a list item (the operands of the
    // rules), a field of a table row holding a row number of its table or a
    // port index, a resource's port the port of another resource. Walks over
    // the loaded data follow these; the commands that remove a resource and
    // its ports meet the ports that another resource still names.
    bool PointReference() {
        constexpr uint32_t kKinds = 4;
        const uint32_t first = Pick(kKinds);
        for (uint32_t k = 0; k < kKinds; ++k) {
            switch ((first + k) % kKinds) {
            case 0: if (PointPort()) return true; break;
            case 1: if (PointListItem()) return true; break;
            case 2: if (PointResourcePort()) return true; break;
            default: if (PointTableRow()) return true; break;
            }
        }
        return false;
    }

    std::vector<RecordRef> Ports() {
        return Records([](const CfgRecordAt& r) {
            return r.id >= kFirstPortBlock && r.id <= kLastPortBlock && r.length >= kCfgRecordHeadSize + kPortHeadSize;
        });
    }

    std::vector<uint16_t> PortIndexes(const std::vector<RecordRef>& ports) {
        std::vector<uint16_t> out;
        for (const RecordRef& r : ports) out.push_back(Get16(Chunk(r.section, r.chunk).data.data() + r.record.offset + kCfgRecordHeadSize));
        return out;
    }

    // Offsets in [from, to) of the 16-bit values that are in the set.
    static std::vector<size_t> FieldsHolding(const Bytes& bytes, size_t from, size_t to, const std::vector<uint16_t>& set) {
        std::vector<size_t> out;
        for (size_t at = from; at + 2 <= to; ++at)
            if (std::find(set.begin(), set.end(), Get16(&bytes[at])) != set.end()) out.push_back(at);
        return out;
    }

    bool PointPort() {
        const auto ports = Ports();
        if (ports.empty()) return false;
        const std::vector<uint16_t> indexes = PortIndexes(ports);
        if (Chance(8)) {
            // Every port's lower port at once, mostly the port itself: the
            // walk down from any resource meets a loop.
            for (size_t k = ports.size(); k-- > 0;) {
                Bytes record = RecordBytes(ports[k]);
                Set16(&record[kLowerPortAt], Chance(4) ? PickOf(indexes) : indexes[k]);
                ReplaceRecord(ports[k], record);
            }
            return true;
        }
        const size_t k = Pick(ports.size());
        Bytes record = RecordBytes(ports[k]);
        size_t field = kLowerPortAt;
        if (Chance(3)) {
            std::vector<uint16_t> named = indexes;
            named.push_back(kNoPort);
            const auto fields = FieldsHolding(record, kCfgRecordHeadSize + kPortHeadSize, record.size(), named);
            if (!fields.empty()) field = PickOf(fields);
        }
        Set16(&record[field], Chance(2) ? indexes[k] : PickOf(indexes));
        return ReplaceRecord(ports[k], record);
    }

    // A resource record's port made the port of another resource: an Ip's
    // row of the IP port table another Ip's, any other resource's port block
    // another's; at times any port index of the file.
    bool PointResourcePort() {
        const auto resources = Records([](const CfgRecordAt& r) {
            return r.id >= kFirstResourceBlock && r.id <= kLastResourceBlock && r.length >= kResourcePortAt + 2;
        });
        const auto portOf = [&](const RecordRef& r) {
            return Get16(Chunk(r.section, r.chunk).data.data() + r.record.offset + kResourcePortAt);
        };
        std::vector<RecordRef> withPort;
        for (const RecordRef& r : resources)
            if (portOf(r) != kNoPort) withPort.push_back(r);
        if (withPort.size() < 2) return false;
        const RecordRef r = PickOf(withPort);
        const bool ip = r.record.id == kIpResource;
        std::vector<uint16_t> others;
        for (const RecordRef& o : withPort)
            if ((o.record.id == kIpResource) == ip && portOf(o) != portOf(r)) others.push_back(portOf(o));
        if (!ip && Chance(4)) {
            const std::vector<uint16_t> ports = PortIndexes(Ports());
            others.insert(others.end(), ports.begin(), ports.end());
        }
        if (others.empty()) return false;
        Bytes record = RecordBytes(r);
        Set16(&record[kResourcePortAt], PickOf(others));
        return ReplaceRecord(r, record);
    }

    bool PointListItem() {
        auto blocks = Records([](const CfgRecordAt& r) { return r.id == kListBlock && r.length > kListEntriesAt; });
        if (blocks.empty()) return false;
        // The ids of every list of the file; the rule lists with items, whose
        // operands are what the walks over rules follow, half of the time.
        std::vector<uint8_t> ids;
        std::vector<std::pair<RecordRef, Entry>> withItems, rules;
        for (const RecordRef& r : blocks) {
            const Bytes record = RecordBytes(r);
            for (const Entry& e : Entries(record)) {
                if (e.length < kEntryFixed) continue;
                ids.push_back(record[e.at + kEntryIdAt]);
                if (Items(record, e).empty()) continue;
                withItems.push_back({r, e});
                if (std::find(std::begin(kRuleTypes), std::end(kRuleTypes), record[e.at + kEntryTypeAt]) != std::end(kRuleTypes))
                    rules.push_back({r, e});
            }
        }
        if (withItems.empty()) return false;
        const auto [r, e] = rules.empty() || Chance(2) ? PickOf(withItems) : PickOf(rules);
        Bytes record = RecordBytes(r);
        const uint8_t own = record[e.at + kEntryIdAt];
        const auto id = [&] { return Chance(2) ? own : PickOf(ids); };
        const size_t at = PickOf(Items(record, e));
        const size_t size = record[at];
        if (Chance(4)) record[e.at + kEntryTypeAt] = kRuleTypes[Pick(std::size(kRuleTypes))];
        if (size == 0 || Chance(2)) {
            // A rule of its own: a list, two joined, or one negated.
            Bytes rule;
            switch (Pick(3)) {
            case 0: rule = {id()}; break;
            case 1: rule = {id(), kRuleOperators[2 + Pick(2)], id()}; break;
            default: rule = {kRuleOperators[Pick(2)], id()}; break;
            }
            if (Chance(4)) rule.push_back(0);
            record.erase(record.begin() + static_cast<ptrdiff_t>(at + 1), record.begin() + static_cast<ptrdiff_t>(at + 1 + size));
            record.insert(record.begin() + static_cast<ptrdiff_t>(at + 1), rule.begin(), rule.end());
            record[at] = static_cast<uint8_t>(rule.size());
            Resized(record, e, ptrdiff_t(rule.size()) - ptrdiff_t(size), true);
        } else {
            // A byte that names a list names another, or its own list.
            std::vector<size_t> named;
            for (size_t b = at + 1; b < at + 1 + size; ++b)
                if (std::find(ids.begin(), ids.end(), record[b]) != ids.end()) named.push_back(b);
            record[named.empty() ? at + 1 + Pick(size) : PickOf(named)] = id();
        }
        return ReplaceRecord(r, record);
    }

    bool PointTableRow() {
        const auto pieces = Pieces();
        if (pieces.empty()) return false;
        const RecordRef r = PickOf(pieces);
        Bytes record = RecordBytes(r);
        const CfgTablePieceHead head = ReadPiece(record.data());
        const PieceRows rowsOf = RowsOf(record, 3);
        const size_t size = rowsOf.size;
        // The used rows by their place in the piece, and the numbers they
        // go by (which wrap past 65535 in a damaged head).
        const std::vector<size_t>& places = rowsOf.used;
        std::vector<uint16_t> used;
        for (size_t i : places) used.push_back(static_cast<uint16_t>(head.first + i));
        if (used.empty()) return false;
        const size_t pick = Pick(used.size());
        const uint16_t own = used[pick];
        const size_t row = kPieceRowsAt + places[pick] * size;
        // The fields holding a row number of the table or a port index.
        std::vector<uint16_t> named = used;
        const std::vector<uint16_t> ports = PortIndexes(Ports());
        named.insert(named.end(), ports.begin(), ports.end());
        const auto fields = FieldsHolding(record, row + 1, row + size, named);
        const size_t field = fields.empty() ? row + 1 + Pick(size - 2) : PickOf(fields);
        const uint16_t held = Get16(&record[field]);
        uint16_t to = Chance(3) ? own : PickOf(used);
        if (!ports.empty() && std::find(ports.begin(), ports.end(), held) != ports.end() && Chance(2)) to = PickOf(ports);
        Set16(&record[field], to);
        return ReplaceRecord(r, record);
    }

    // ---- Chunks ----

    bool SplitChunk() {
        const auto chunks = Chunks(true);
        if (chunks.empty()) return false;
        const auto [s, c] = PickOf(chunks);
        CfgChunk& chunk = Chunk(s, c);
        const size_t at = Boundary(chunk.data, Chance(4));
        CfgChunk tail;
        tail.raw = Chance(4) ? !chunk.raw : chunk.raw;
        tail.data.assign(chunk.data.begin() + static_cast<ptrdiff_t>(at), chunk.data.end());
        chunk.data.resize(at);
        chunk.Changed();
        m_image.sections[s].insert(m_image.sections[s].begin() + static_cast<ptrdiff_t>(c + 1), std::move(tail));
        return true;
    }

    bool MergeChunks() {
        std::vector<std::pair<int, size_t>> pairs;
        for (auto [s, c] : Chunks(true))
            if (c + 1 < m_image.sections[s].size() && !Chunk(s, c + 1).opaque) pairs.push_back({s, c});
        if (pairs.empty()) return false;
        const auto [s, c] = PickOf(pairs);
        Bytes& data = Chunk(s, c).data;
        const Bytes& next = Chunk(s, c + 1).data;
        data.insert(data.end(), next.begin(), next.end());
        Chunk(s, c).Changed();
        m_image.sections[s].erase(m_image.sections[s].begin() + static_cast<ptrdiff_t>(c + 1));
        return true;
    }

    // A chunk of length 0, raw or marked compressed, first in a section or
    // anywhere.
    bool EmptyChunk() {
        const int s = static_cast<int>(Pick(2));
        std::vector<CfgChunk>& chunks = m_image.sections[s];
        CfgChunk empty;
        empty.raw = Chance(2);
        empty.opaque = !empty.raw;
        empty.storedValid = true;
        const size_t at = Chance(2) ? 0 : Pick(chunks.size() + 1);
        chunks.insert(chunks.begin() + static_cast<ptrdiff_t>(at), std::move(empty));
        return true;
    }

    // A chunk's data brought to a size at the reader's bounds: records of
    // the next chunk pulled in, then a record the loader skips, or the data
    // cut.
    bool ChunkAtBound() {
        const auto chunks = Chunks(true);
        if (chunks.empty()) return false;
        const auto [s, c] = PickOf(chunks);
        const size_t target = kChunkSizes[Pick(std::size(kChunkSizes))];
        CfgChunk& chunk = Chunk(s, c);
        if (Chance(3)) chunk.raw = !chunk.raw;
        if (c + 1 < m_image.sections[s].size() && !Chunk(s, c + 1).opaque) {
            CfgChunk& next = Chunk(s, c + 1);
            const auto records = CfgRecordsOf(next.data);
            size_t take = 0;
            while (take < records.size() && chunk.data.size() + records[take].offset + records[take].length <= target)
                ++take;
            if (take) {
                const size_t bytes = records[take - 1].offset + records[take - 1].length;
                chunk.data.insert(chunk.data.end(), next.data.begin(), next.data.begin() + static_cast<ptrdiff_t>(bytes));
                next.data.erase(next.data.begin(), next.data.begin() + static_cast<ptrdiff_t>(bytes));
                next.Changed();
            }
        }
        if (chunk.data.size() > target && Chance(2)) {
            // Whole records off the end first; the filler below makes up the rest.
            const auto records = CfgRecordsOf(chunk.data);
            size_t keep = records.size();
            while (keep > 0 && records[keep - 1].offset + records[keep - 1].length > target) --keep;
            chunk.data.resize(keep ? records[keep - 1].offset + records[keep - 1].length : 0);
        }
        while (chunk.data.size() < target) {
            const size_t gap = target - chunk.data.size();
            if (gap < kCfgRecordHeadSize) {
                chunk.data.resize(target, 0);  // a short tail the walk refuses
                break;
            }
            Bytes filler(std::min(gap, kMaxRecord), 0);
            if (gap - filler.size() < kCfgRecordHeadSize && gap > filler.size()) filler.resize(filler.size() - kCfgRecordHeadSize);
            Set16(filler.data(), static_cast<uint16_t>(filler.size()));
            Set16(filler.data() + 2, kSkippedBlock);
            chunk.data.insert(chunk.data.end(), filler.begin(), filler.end());
        }
        chunk.data.resize(target);
        chunk.Changed();
        return true;
    }

    // Raw against compressed, chunks moved across sections, doubled or
    // dropped, chunk numbers and counts that do not match.
    bool EditChunks() {
        const auto chunks = Chunks(false);
        if (chunks.empty()) return false;
        const auto [s, c] = PickOf(chunks);
        std::vector<CfgChunk>& section = m_image.sections[s];
        switch (Pick(8)) {
        case 0: case 1: {
            CfgChunk& chunk = section[c];
            if (chunk.opaque) {
                chunk.opaque = false;
                chunk.data = chunk.stored;
            }
            chunk.raw = !chunk.raw;
            chunk.Changed();
            break;
        }
        case 2: {
            CfgChunk moved = section[c];
            section.erase(section.begin() + static_cast<ptrdiff_t>(c));
            std::vector<CfgChunk>& to = m_image.sections[Chance(2) ? 1 - s : s];
            to.insert(to.begin() + static_cast<ptrdiff_t>(Pick(to.size() + 1)), std::move(moved));
            break;
        }
        case 3: {
            CfgChunk copy = section[c];
            std::vector<CfgChunk>& to = m_image.sections[Chance(3) ? 1 - s : s];
            to.insert(to.begin() + static_cast<ptrdiff_t>(Pick(to.size() + 1)), std::move(copy));
            break;
        }
        case 4: section.erase(section.begin() + static_cast<ptrdiff_t>(c)); break;
        case 5: {
            const int place = static_cast<int>(c + 1);
            const int numbers[] = {0, place - 1, place + 1, 0x7FFF, -1};
            section[c].number = numbers[Pick(std::size(numbers))];
            break;
        }
        case 6: {
            const int count = static_cast<int>(section.size());
            const int counts[] = {0, count - 1, count + 1, 0xFFFF, -1, -1};
            m_image.chunkCount[s] = std::max(-1, counts[Pick(std::size(counts))]);
            break;
        }
        default: m_image.header[kStateByte] = static_cast<uint8_t>(Chance(2) ? Pick(6) : m_rng()); break;
        }
        return true;
    }
};

// The image of the last file this process made, reused when that file comes
// back as the next input (libFuzzer mutates its own output in a row).
struct LastImage {
    Bytes file;
    CfgImage image;
};

LastImage& Last() {
    static LastImage last;
    return last;
}

// The image of a file: the last one made, taken over, or the file taken apart.
bool ImageOf(const uint8_t* data, size_t size, CfgImage& image) {
    LastImage& last = Last();
    if (size == last.file.size() && size && std::memcmp(data, last.file.data(), size) == 0) {
        image = std::move(last.image);
        last.file.clear();
        return true;
    }
    return ParseCfgImage(data, size, image);
}

// Seals the image into out; its size, 0 when it does not fit.
size_t Emit(CfgImage&& image, uint8_t* out, size_t maxSize) {
    Bytes file = SealCfgImage(image);
    if (file.size() > maxSize) return 0;
    std::memcpy(out, file.data(), file.size());
    LastImage& last = Last();
    last.file = std::move(file);
    last.image = std::move(image);
    return last.file.size();
}

}  // namespace

size_t MutateCfgFile(uint8_t* data, size_t size, size_t maxSize, uint32_t seed, ByteMutator bytes) {
    std::mt19937 rng(seed);
    // Mostly mutations that know the layout, some byte mutations of one
    // chunk's records, and a few of the file's bytes as they are.
    const uint32_t kind = rng() % 16;
    for (uint32_t attempt = 0; kind < 15 && attempt < 4; ++attempt) {
        CfgImage image;
        if (!ImageOf(data, size, image)) break;
        Mutator mutator(image, static_cast<uint32_t>(rng()), bytes);
        const bool done = kind < 13 ? mutator.Structured() : mutator.ChunkBytes();
        if (!done) continue;
        if (mutator.Chance(4)) mutator.Structured();
        if (const size_t written = Emit(std::move(image), data, maxSize)) return written;
    }
    return bytes(data, size, maxSize);
}

size_t PointCfgReference(uint8_t* data, size_t size, size_t maxSize, uint32_t seed) {
    CfgImage image;
    if (!ImageOf(data, size, image)) return 0;
    Mutator mutator(image, seed, nullptr);
    if (!mutator.Reference()) return 0;
    return Emit(std::move(image), data, maxSize);
}

size_t CrossCfgFiles(const uint8_t* first, size_t firstSize, const uint8_t* second, size_t secondSize, uint8_t* out,
                     size_t maxSize, uint32_t seed) {
    CfgImage image, other;
    // Only the chunk taken from the second is expanded.
    if (!ParseCfgImage(second, secondSize, other, false)) return 0;
    std::mt19937 rng(seed);
    std::vector<CfgChunk>& from = other.sections[rng() % 2];
    if (from.empty()) return 0;
    CfgChunk& chunk = from[rng() % from.size()];
    const uint32_t how = rng() % 3;
    if (how == 2) {
        for (CfgChunk& each : from) ExpandCfgChunk(each);
    } else if (!ExpandCfgChunk(chunk) && how == 0) {
        return 0;
    }
    if (!ImageOf(first, firstSize, image)) return 0;
    const int s = static_cast<int>(rng() % 2);
    std::vector<CfgChunk>& to = image.sections[s];
    switch (how) {
    case 0: {  // a record of the second into a chunk of the first
        const auto records = CfgRecordsOf(chunk.data);
        if (records.empty() || to.empty()) return 0;
        const CfgRecordAt& r = records[rng() % records.size()];
        CfgChunk& into = to[rng() % to.size()];
        if (into.opaque) return 0;
        const auto boundaries = CfgRecordsOf(into.data);
        const size_t at = boundaries.empty() ? 0 : boundaries[rng() % boundaries.size()].offset;
        into.data.insert(into.data.begin() + static_cast<ptrdiff_t>(at), chunk.data.begin() + static_cast<ptrdiff_t>(r.offset),
                         chunk.data.begin() + static_cast<ptrdiff_t>(r.offset + r.length));
        into.Changed();
        break;
    }
    case 1: to.insert(to.begin() + static_cast<ptrdiff_t>(rng() % (to.size() + 1)), chunk); break;
    default: to = from; break;
    }
    return Emit(std::move(image), out, maxSize);
}

}  // namespace zvkfuzz
