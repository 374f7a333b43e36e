// The block stream of the conversion steps: reading and expanding chunks of
// the source, dispatching their block records, writing chunks of the target
// and the standard procedure of a step.
#include <algorithm>
#include <cstring>
#include <new>

#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "common/os/out_of_memory.h"
#include "confdb/file/cfg_file_header.h"
#include "convert/conv_framework.h"

namespace {

// Converts the two sections of an older configuration file chunk by chunk. ConvReadChunk checks a
// stored chunk, ConvExpandChunk restores its records, and ConvDispatch hands each record to the
// step's handlers or copies it. ConvAppendRecord, ConvCopyBlock and ConvWriteTable gather output
// records in the block buffer, which ConvFlushBlocks compresses into target chunks. The four
// buffers and their fills live in cCfgConverter: ConvAllocBuffers must run first, and BufferScope
// frees them when a pass ends. ConvRunStandardStep writes a provisional header, runs
// ConvSectionPass per section, then rewrites the header with lengths, checksums and chunk counts.
constexpr uint16_t kRawFlag = 0x8000;
// A chunk head's first word holds the chunk number in these 15 bits, and kRawFlag marks a body
// stored without compression.
constexpr uint16_t kNumberMask = 0x7FFF;
// A chunk head holds three little-endian words: number with flag, stored length, and FCS-16 of the
// stored bytes. A record head holds two: the record length including the head, and the block id.
constexpr uint32_t kChunkHeadSize = 6;
constexpr uint32_t kRecordHeadSize = 4;

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void PutU16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Succeeds only when the call returns 0 and the whole count was transferred, so a short read
// counts as failure.
bool ReadAll(cFile& file, void* buffer, uint32_t count)
{
    uint32_t done = 0;
    return file.Read(buffer, count, &done) == 0 && done == count;
}

bool WriteAll(cFile& file, const void* buffer, uint32_t count)
{
    uint32_t done = 0;
    return file.Write(buffer, count, &done) == 0 && done == count;
}

// Buffers of one pass, freed on every way out.
class BufferScope {
public:
    explicit BufferScope(cCfgConverter& conv) : m_conv(conv) {}
    // Runs on every return of ConvSectionPass and ConvPreScan, so early error returns also release
    // the buffers and reset the fills.
    ~BufferScope() { ConvFreeBuffers(m_conv); }

private:
    cCfgConverter& m_conv;
};

}  // namespace

// Frees any earlier buffers first, so a second pass does not leak them and starts with empty
// fills. If any of the four allocations fails, all are freed again.
int ConvAllocBuffers(cCfgConverter& conv)
{
    ConvFreeBuffers(conv);
    conv.input = OsNewArrayOrNull<uint8_t>(kConvInputSize);
    conv.expanded = OsNewArrayOrNull<uint8_t>(kConvExpandedSize);
    conv.output = OsNewArrayOrNull<uint8_t>(kConvOutputSize);
    conv.blocks = OsNewArrayOrNull<uint8_t>(kConvBlockSize);
    if (!conv.input || !conv.expanded || !conv.output || !conv.blocks) {
        ConvFreeBuffers(conv);
        return CONV_NO_COMPRESSION;
    }
    return CONV_SUCCESS;
}

// delete[] on null does nothing, so this may run on partly allocated or already freed buffers.
void ConvFreeBuffers(cCfgConverter& conv)
{
    delete[] conv.input;
    delete[] conv.expanded;
    delete[] conv.output;
    delete[] conv.blocks;
    conv.input = conv.expanded = conv.output = conv.blocks = nullptr;
    conv.expandedFill = conv.outputLength = conv.blockFill = 0;
}

// The number must equal expected, ignoring kRawFlag; chunks count from 1 within a section. The
// length must fit conv.input. A zero length succeeds without a body or checksum test; otherwise
// the body's FCS-16 must match head[2].
int ConvReadChunk(cCfgConverter& conv, cFile& source, uint16_t expected, uint16_t head[3])
{
    uint8_t bytes[kChunkHeadSize];
    if (!ReadAll(source, bytes, sizeof bytes))
        return CONV_READ_SOURCE;
    for (int i = 0; i < 3; ++i)
        head[i] = U16(bytes + 2 * i);
    if ((head[0] & kNumberMask) != expected || head[1] > kConvInputSize)
        return CONV_BAD_SOURCE;
    if (head[1] == 0)
        return CONV_SUCCESS;
    if (!ReadAll(source, conv.input, head[1]))
        return CONV_READ_SOURCE;
    return Fcs16Of(conv.input, head[1]) == head[2] ? CONV_SUCCESS : CONV_BAD_SOURCE;
}

int ConvExpandChunk(cCfgConverter& conv, const uint16_t head[3])
{
    if (head[0] & kRawFlag) {
        std::memcpy(conv.expanded, conv.input, head[1]);
        conv.expandedFill = head[1];
        return CONV_SUCCESS;
    }
    // length goes in as the room in conv.expanded and comes back as the expanded size. On failure
    // expandedFill is left at 0, so no records remain to dispatch.
    uint32_t length = kConvExpandedSize;
    if (CmpDecompress(conv.input, head[1], conv.expanded, &length) != kCmpOk || length > kConvExpandedSize) {
        conv.expandedFill = 0;
        return CONV_BAD_SOURCE;
    }
    conv.expandedFill = length;
    return CONV_SUCCESS;
}

// The number is the section's running chunk count after the increment, so the first chunk written
// is 1, as ConvReadChunk expects on reading back. Incompressible records are stored raw with
// kRawFlag set.
int ConvFlushBlocks(cCfgConverter& conv, ConvOutput& out)
{
    ++out.chunks;
    uint8_t* head = conv.output;
    std::memset(head, 0, kChunkHeadSize);
    uint16_t number = static_cast<uint16_t>(out.chunks);
    uint8_t* stored = conv.output + kChunkHeadSize;
    uint32_t length = kConvOutputSize - kChunkHeadSize;
    int rc = CmpCompress(conv.blocks, conv.blockFill, stored, &length);
    if (rc == kCmpNotCompressible) {
        std::memcpy(stored, conv.blocks, conv.blockFill);
        length = conv.blockFill;
        number |= kRawFlag;
    } else if (rc != kCmpOk) {
        return CONV_COMPRESSION;
    }
    conv.outputLength = length;
    PutU16(head, number);
    PutU16(head + 2, length);
    PutU16(head + 4, Fcs16Of(stored, length));
    if (!WriteAll(*out.file, conv.output, length + kChunkHeadSize))
        return CONV_WRITE_TARGET;
    // out.length counts head and body; it later becomes the section length in the header.
    out.length += length + kChunkHeadSize;
    conv.blockFill = 0;
    return CONV_SUCCESS;
}

// Copies a whole source record, head included. When it does not fit the room left, the gathered
// records are flushed first, so a record never spans two chunks.
int ConvCopyBlock(cCfgConverter& conv, ConvOutput& out, const uint8_t* record, uint32_t recordLength)
{
    if (recordLength > kConvBlockSize)
        return CONV_BAD_SOURCE;
    if (kConvBlockSize - conv.blockFill < recordLength) {
        int rc = ConvFlushBlocks(conv, out);
        if (rc != CONV_SUCCESS)
            return rc;
    }
    std::memcpy(conv.blocks + conv.blockFill, record, recordLength);
    conv.blockFill += recordLength;
    return CONV_SUCCESS;
}

int ConvAppendRecord(cCfgConverter& conv, ConvOutput& out, uint16_t id, const uint8_t* data, uint32_t dataLength)
{
    // dataLength 10 gives recordLength 14, written as length 14 and the id before the 10 data
    // bytes.
    const uint32_t recordLength = dataLength + kRecordHeadSize;
    if (recordLength > kConvBlockSize)
        return CONV_BAD_SOURCE;
    if (kConvBlockSize - conv.blockFill < recordLength) {
        int rc = ConvFlushBlocks(conv, out);
        if (rc != CONV_SUCCESS)
            return rc;
    }
    uint8_t* at = conv.blocks + conv.blockFill;
    PutU16(at, recordLength);
    PutU16(at + 2, id);
    if (dataLength > 0)
        std::memcpy(at + kRecordHeadSize, data, dataLength);
    conv.blockFill += recordLength;
    return CONV_SUCCESS;
}

// The table ends at the first row with a null name.
const ConvBlockRow* ConvFindBlockRow(const ConvBlockRow* rows, uint16_t id)
{
    for (const ConvBlockRow* row = rows; row && row->name; ++row)
        if (row->id == id)
            return row;
    return nullptr;
}

// Reads length bytes back from offset and returns their FCS-16; an empty section gives 0 without
// touching the file. Each error closes the file before returning.
int ConvSectionFcs(cFile& file, uint32_t offset, uint32_t length, uint16_t* fcs)
{
    *fcs = 0;
    if (length == 0)
        return CONV_SUCCESS;
    if (file.Seek(offset) != 0) {
        file.Close();
        return CONV_SEEK;
    }
    uint8_t* data = OsNewArrayOrNull<uint8_t>(length);
    if (data == nullptr) {
        file.Close();
        return CONV_READ_SOURCE;
    }
    bool read = ReadAll(file, data, length);
    if (read)
        *fcs = Fcs16Of(data, length);
    delete[] data;
    if (!read) {
        file.Close();
        return CONV_READ_SOURCE;
    }
    return CONV_SUCCESS;
}

// ConvRunStandardStep passes a count below 1024, which stays within kZeros.
int ConvPadTo1024(cFile& target, uint32_t count)
{
    int64_t length = 0;
    if (target.GetLength(&length) != 0) {
        target.Close();
        return CONV_TARGET_LENGTH;
    }
    if (target.Seek(length) != 0) {
        target.Close();
        return CONV_SEEK;
    }
    static const uint8_t kZeros[1024] = {};
    if (!WriteAll(target, kZeros, count)) {
        target.Close();
        return CONV_WRITE_TARGET;
    }
    return CONV_SUCCESS;
}

// A record is rejected when its length is under four, beyond the bytes left or beyond the block
// buffer. It is named after its block row when its id can be read. Each good record goes first to
// def.special, which may claim it, then to its row's handler; otherwise it is copied unchanged.
int ConvDispatch(cCfgConverter& conv, ConvOutput& out, const ConvStepDef& def, bool collecting)
{
    bool refused = false;
    for (uint32_t at = 0; at < conv.expandedFill;) {
        const uint8_t* record = conv.expanded + at;
        const uint32_t left = conv.expandedFill - at;
        const uint32_t recordLength = left < kRecordHeadSize ? 0 : U16(record);
        if (recordLength < kRecordHeadSize || recordLength > left || recordLength > kConvBlockSize) {
            const ConvBlockRow* row = left < kRecordHeadSize ? nullptr : ConvFindBlockRow(def.rows, U16(record + 2));
            ConvBlockFailure(conv, CONV_BAD_SOURCE, row ? row->name : "UNKNOWN");
            return CONV_BAD_SOURCE;
        }
        const uint16_t id = U16(record + 2);
        // at passes the record before any handler runs, so each continue resumes at the next
        // record.
        at += recordLength;
        if (def.special) {
            bool handled = false;
            int rc = def.special(conv, out, id, record, recordLength, &handled);
            // In a collecting section a refusal does not stop the walk; the remaining records are
            // handled and CONV_REFUSED is returned at the end.
            if (rc == CONV_REFUSED && collecting) {
                refused = true;
                continue;
            }
            if (rc != CONV_SUCCESS)
                return rc;
            if (handled)
                continue;
        }
        if (const ConvBlockRow* row = ConvFindBlockRow(def.rows, id)) {
            int rc = row->fn(conv, out, id, recordLength, record + kRecordHeadSize, recordLength - kRecordHeadSize);
            if (rc == CONV_REFUSED && collecting) {
                refused = true;
                continue;
            }
            if (rc != CONV_SUCCESS) {
                ConvBlockFailure(conv, rc, row->name);
                return rc;
            }
            continue;
        }
        int rc = ConvCopyBlock(conv, out, record, recordLength);
        if (rc != CONV_SUCCESS)
            return rc;
    }
    return refused ? CONV_REFUSED : CONV_SUCCESS;
}

// Buffers are allocated anew for each section, so the block buffer starts empty and chunk numbers
// restart at 1.
int ConvSectionPass(cCfgConverter& conv, cFile& source, uint32_t length, uint32_t chunkCount, ConvOutput& out,
                    const ConvStepDef& def, int section)
{
    if (CmpInit() != kCmpOk)
        return CONV_NO_COMPRESSION;
    int rc = ConvAllocBuffers(conv);
    if (rc != CONV_SUCCESS)
        return rc;
    BufferScope scope(conv);
    const bool collecting = def.collecting[section];
    bool refused = false;
    uint32_t remaining = length;
    for (uint32_t n = 0; remaining != 0 && n < chunkCount;) {
        ++n;
        uint16_t head[3] = {};
        rc = ConvReadChunk(conv, source, static_cast<uint16_t>(n), head);
        if (rc != CONV_SUCCESS)
            return rc;
        const uint32_t used = head[1] + kChunkHeadSize;
        // With length 100, a 60-byte chunk uses 66 and leaves 34. A following 40-byte chunk uses
        // 46, which clamps remaining to 0 and ends the loop.
        remaining = used > remaining ? 0 : remaining - used;
        rc = ConvExpandChunk(conv, head);
        if (rc != CONV_SUCCESS)
            return rc;
        rc = ConvDispatch(conv, out, def, collecting);
        if (rc == CONV_REFUSED && collecting) {
            refused = true;
            continue;
        }
        if (rc != CONV_SUCCESS)
            return rc;
    }
    // The hook runs after every chunk, so it can append records built from what the handlers
    // gathered. The final flush writes what is left before BufferScope frees the buffers.
    if (def.sectionEnd[section]) {
        rc = def.sectionEnd[section](conv, out);
        if (rc != CONV_SUCCESS)
            return rc;
    }
    if (conv.blockFill > 0) {
        rc = ConvFlushBlocks(conv, out);
        if (rc != CONV_SUCCESS)
            return rc;
    }
    return refused ? CONV_REFUSED : CONV_SUCCESS;
}

int ConvRunStandardStep(cCfgConverter& conv, cFile& source, cFile& target, const ConvStepDef& def)
{
    cCfgFileHeaderEx in;
    if (source.Seek(0) != 0)
        return CONV_SEEK;
    if (!ReadAll(source, &in, sizeof in))
        return CONV_READ_SOURCE;

    cCfgFileHeaderEx header;
    header.Init();
    header.SetVersion(def.major, def.minor);
    header.SetRevision(1);
    header.SetState(1);
    header.SetFileLength(kConvHeaderSize);
    header.SetFlags(0x8000);
    header.SetFcs();
    if (target.Seek(0) != 0)
        return CONV_SEEK;
    if (!WriteAll(target, &header, sizeof header))
        return CONV_WRITE_TARGET;

    ConvOutput sections[2];
    // Section 2 is written right after section 1, both at the target's current position.
    const uint32_t lengths[2] = {in.GetBodyLength(), in.GetSect2Length()};
    const uint32_t counts[2] = {HdrGetSection1Chunks(in), in.GetSect2ChunkCount()};
    // Section 2 of the source follows its section 1 whatever the chunks
    // read: position it explicitly.
    for (int s = 0; s < 2; ++s) {
        if (s == 1 && source.Seek(kConvHeaderSize + lengths[0]) != 0)
            return CONV_SEEK;
        sections[s].file = &target;
        int rc = ConvSectionPass(conv, source, lengths[s], counts[s], sections[s], def, s);
        if (rc != CONV_SUCCESS)
            return rc;
    }

    // Checksums come from the bytes actually written. Section 1 starts at kConvHeaderSize and
    // section 2 right after it.
    uint16_t fcs[2] = {};
    if (ConvSectionFcs(target, kConvHeaderSize, sections[0].length, &fcs[0]) != CONV_SUCCESS ||
        ConvSectionFcs(target, kConvHeaderSize + sections[0].length, sections[1].length, &fcs[1]) != CONV_SUCCESS)
        return CONV_WRITE_TARGET;
    const uint32_t total = kConvHeaderSize + sections[0].length + sections[1].length;
    // A total of 5000 gives 5120 and 120 bytes of padding; a total that is already a multiple
    // needs none.
    const uint32_t rounded = (total + 1023) / 1024 * 1024;
    if (rounded != total && ConvPadTo1024(target, rounded - total) != CONV_SUCCESS)
        return CONV_WRITE_TARGET;

    header.SetFileLength(rounded);
    header.SetSect1Length(sections[0].length);
    header.SetSect1Fcs(fcs[0]);
    header.SetSect1ChunkCount(static_cast<uint16_t>(sections[0].chunks));
    header.SetSect2Length(sections[1].length);
    header.SetSect2Fcs(fcs[1]);
    header.SetSect2ChunkCount(static_cast<uint16_t>(sections[1].chunks));
    // SetFcs comes after all other fields, so the checksum covers their final values.
    header.SetFcs();
    if (target.Seek(0) != 0)
        return CONV_SEEK;
    if (!WriteAll(target, &header, sizeof header))
        return CONV_WRITE_TARGET;
    return CONV_SUCCESS;
}

// Reads section 1 only, with the same chunk checks as a pass. Every record, head included, goes to
// visit with its id and length. Nothing is written, and a non-success result from visit ends the
// scan.
int ConvPreScan(cCfgConverter& conv, cFile& source, ConvVisitFn visit, void* context)
{
    cCfgFileHeaderEx in;
    if (source.Seek(0) != 0)
        return CONV_SEEK;
    if (!ReadAll(source, &in, sizeof in))
        return CONV_READ_SOURCE;
    if (CmpInit() != kCmpOk)
        return CONV_NO_COMPRESSION;
    int rc = ConvAllocBuffers(conv);
    if (rc != CONV_SUCCESS)
        return rc;
    BufferScope scope(conv);
    uint32_t remaining = in.GetBodyLength();
    const uint32_t count = HdrGetSection1Chunks(in);
    for (uint32_t n = 0; remaining != 0 && n < count;) {
        ++n;
        uint16_t head[3] = {};
        rc = ConvReadChunk(conv, source, static_cast<uint16_t>(n), head);
        if (rc != CONV_SUCCESS)
            return rc;
        const uint32_t used = head[1] + kChunkHeadSize;
        remaining = used > remaining ? 0 : remaining - used;
        rc = ConvExpandChunk(conv, head);
        if (rc != CONV_SUCCESS)
            return rc;
        for (uint32_t at = 0; at < conv.expandedFill;) {
            const uint8_t* record = conv.expanded + at;
            if (conv.expandedFill - at < kRecordHeadSize)
                return CONV_BAD_SOURCE;
            const uint32_t recordLength = U16(record);
            if (recordLength < kRecordHeadSize || recordLength > conv.expandedFill - at)
                return CONV_BAD_SOURCE;
            at += recordLength;
            rc = visit(context, U16(record + 2), record, recordLength);
            if (rc != CONV_SUCCESS)
                return rc;
        }
    }
    return CONV_SUCCESS;
}

// The data starts with an active byte, then first row, last row, record size and capacity as
// words. Rows go to work.rows at their own index; with first 3 and rowSize 8 they land at offsets
// 24, 32 and on. The copy stops quietly where the data ends, but a partial row or a row at or
// beyond work.rowCount is refused.
int ConvGatherRows(ConvTableWork& work, uint32_t recordLength, const uint8_t* data, uint32_t dataLength,
                   ConvTableHead* head)
{
    if (recordLength < work.rowSize || dataLength < work.rowSize || dataLength < kConvTableHeadSize)
        return CONV_BAD_SOURCE;
    head->active = data[0];
    head->first = U16(data + 1);
    head->last = U16(data + 3);
    head->recordSize = U16(data + 5);
    head->capacity = U16(data + 7);
    uint32_t offset = kConvTableHeadSize;
    for (uint32_t row = head->first; offset < dataLength && row <= head->last; ++row) {
        if (row >= work.rowCount || dataLength - offset < work.rowSize)
            return CONV_BAD_SOURCE;
        std::memcpy(work.rows + size_t(row) * work.rowSize, data + offset, work.rowSize);
        offset += work.rowSize;
    }
    return CONV_SUCCESS;
}

// The table is flushed first when it does not fit the room left, unless the buffer is empty.
// perPiece, the rows fitting the room then left, stays fixed for every piece. Zero perPiece writes
// nothing.
int ConvWriteTable(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint8_t active, const uint8_t* rows,
                   uint32_t rowSize, uint32_t rowCount)
{
    const uint64_t total = uint64_t(rowCount) * rowSize + kConvTableOverhead;
    if (conv.blockFill > 0 && kConvBlockSize - conv.blockFill < total) {
        int rc = ConvFlushBlocks(conv, out);
        if (rc != CONV_SUCCESS)
            return rc;
    }
    uint32_t free = kConvBlockSize - conv.blockFill;
    uint32_t perPiece = free > kConvTableOverhead ? (free - kConvTableOverhead) / rowSize : 0;
    if (perPiece == 0)
        return CONV_BAD_SOURCE;
    for (uint32_t first = 0; first < rowCount;) {
        const uint32_t k = std::min(rowCount - first, perPiece);
        uint8_t* at = conv.blocks + conv.blockFill;
        // Each piece carries record length, id, active byte, its first and last row, row size and
        // the whole row count, the layout ConvGatherRows reads.
        PutU16(at, k * rowSize + kConvTableOverhead);
        PutU16(at + 2, id);
        at[4] = active;
        PutU16(at + 5, first);
        PutU16(at + 7, first + k - 1);
        PutU16(at + 9, rowSize);
        PutU16(at + 11, rowCount);
        std::memcpy(at + kConvTableOverhead, rows + size_t(first) * rowSize, size_t(k) * rowSize);
        conv.blockFill += k * rowSize + kConvTableOverhead;
        first += k;
        // With room for 10 rows, 25 rows go out as rows 0–9, 10–19 and 20–24, with a flush after
        // the first two pieces.
        if (first < rowCount) {
            int rc = ConvFlushBlocks(conv, out);
            if (rc != CONV_SUCCESS)
                return rc;
        }
    }
    return CONV_SUCCESS;
}
