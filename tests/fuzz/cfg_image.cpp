/*
 * Parses configuration file bytes into a CfgImage and seals an image back into file bytes. Parsing
 * splits the data after the header into two sections of chunks and keeps the bytes after the last
 * whole chunk as each section's rest. It records chunk numbers and counts only where they differ
 * from what sealing would write, and expands compressed payloads through one cache shared by the
 * whole process. Sealing reuses each chunk's stored payload until Changed clears storedValid, then
 * recompresses it. It also recomputes every length, FCS and count in the header and pads with
 * zeros when the input was padded.
 */
#include "fuzz/cfg_image.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "confdb/file/cfg_file_header.h"
#include "confdb/file/cfg_file_internal.h"

namespace zvkfuzz {
namespace {

// The header array must cover the whole header, since it is copied with kCfgHeaderSize.
static_assert(sizeof(CfgImage::header) == kCfgHeaderSize);

// Room for the expansion of a payload: more than a reader takes, so that an
// oversized chunk is kept as it is.
constexpr uint32_t kExpandRoom = 65536;
// A chunk head stores the payload length in 16 bits.
constexpr size_t kMaxPayload = 0xFFFF;

uint16_t FcsOf(const Bytes& bytes) {
    // An empty byte string gets FCS 0 without calling Fcs16Of.
    return bytes.empty() ? 0 : Fcs16Of(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// The payload of a chunk, compressed when it is not raw and compresses.
const Bytes& Payload(CfgChunk& chunk) {
    // Opaque chunks never have usable data, so their payload read from the file is always reused.
    if (chunk.opaque || chunk.storedValid) return chunk.stored;
    if (chunk.data.size() > kMaxPayload) chunk.data.resize(kMaxPayload);
    chunk.stored.clear();
    if (!chunk.raw && !chunk.data.empty() && CmpInit() == kCmpOk) {
        const uint32_t length = static_cast<uint32_t>(chunk.data.size());
        chunk.stored.resize(CmpCompressBound(length));
        uint32_t packed = static_cast<uint32_t>(chunk.stored.size());
        // When compression fails or gives more than 0xFFFF bytes, the chunk falls back to raw. Its
        // raw flag stays set for later seals.
        if (CmpCompress(chunk.data.data(), length, chunk.stored.data(), &packed) == kCmpOk && packed <= kMaxPayload)
            chunk.stored.resize(packed);
        else
            chunk.raw = true;
    } else {
        chunk.raw = true;
    }
    if (chunk.raw) chunk.stored = chunk.data;
    chunk.storedValid = true;
    return chunk.stored;
}

// Expanded chunks by their payload: the files of a corpus share most of
// their chunks, so that taking a file apart rarely expands one again.
class ExpandedChunks {
public:
    // The expanded data of a payload; false when it does not expand.
    bool Expand(const uint8_t* payload, uint16_t length, Bytes& data) {
        // The cache is keyed by the hash of the payload bytes alone.
        const size_t key = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(payload), length));
        const auto found = m_chunks.find(key);
        if (found != m_chunks.end()) {
            data = found->second;
            return true;
        }
        // On input, out is the buffer's capacity; on return, it is the expanded length.
        uint32_t out = kExpandRoom;
        m_buffer.resize(kExpandRoom);
        if (CmpInit() != kCmpOk || CmpDecompress(payload, length, m_buffer.data(), &out) != kCmpOk) return false;
        data.assign(m_buffer.begin(), m_buffer.begin() + out);
        // When the cache would pass 256 MiB (256 << 20 bytes), it is emptied entirely before the
        // new entry goes in.
        if (m_bytes + out > kMaxBytes) {
            m_chunks.clear();
            m_bytes = 0;
        }
        m_chunks.emplace(key, data);
        m_bytes += out;
        return true;
    }

private:
    static constexpr size_t kMaxBytes = size_t{256} << 20;
    std::unordered_map<size_t, Bytes> m_chunks;
    size_t m_bytes = 0;
    Bytes m_buffer;
};

ExpandedChunks& Expanded() {
    static ExpandedChunks chunks;
    return chunks;
}

}  // namespace

bool ExpandCfgChunk(CfgChunk& chunk) {
    // Chunks that are not opaque already have data. An opaque raw chunk is left as it is and
    // reports false.
    if (!chunk.opaque || chunk.raw) return !chunk.opaque;
    chunk.opaque = !Expanded().Expand(chunk.stored.data(), static_cast<uint16_t>(chunk.stored.size()), chunk.data);
    return !chunk.opaque;
}

bool ParseCfgImage(const uint8_t* data, size_t size, CfgImage& image, bool expand) {
    if (size < kCfgHeaderSize) return false;
    cCfgFileHeaderEx header;
    std::memcpy(header.Bytes(), data, kCfgHeaderSize);
    image = CfgImage{};
    std::memcpy(image.header, data, kCfgHeaderSize);
    // A padded input is sealed with padding again.
    image.padded = size % kCfgPadUnit == 0;
    const uint32_t lengths[2] = {header.GetBodyLength(), header.GetSect2Length()};
    const uint16_t counts[2] = {HdrGetSection1Chunks(header), header.GetSect2ChunkCount()};
    size_t at = kCfgHeaderSize;
    for (int s = 0; s < 2; ++s) {
        // The header's section length is capped by the bytes left. With a 100-byte file, at at 79
        // and a stated length of 500, end becomes 79 + min(500, 21) = 100.
        const size_t end = at + std::min<size_t>(lengths[s], size - at);
        std::vector<CfgChunk>& chunks = image.sections[s];
        while (end - at >= kCfgChunkHeadSize) {
            CfgChunkHead head;
            std::memcpy(&head, data + at, sizeof head);
            const uint16_t index = head.index;
            const uint16_t length = head.length;
            // A payload running past the section ends the chunk walk, and the remaining bytes go
            // to rest.
            if (length > end - at - kCfgChunkHeadSize) break;
            CfgChunk chunk;
            const uint8_t* payload = data + at + kCfgChunkHeadSize;
            chunk.raw = (index & kCfgChunkRawFlag) != 0;
            chunk.stored.assign(payload, payload + length);
            chunk.storedValid = true;
            // Chunk numbers are 1-based by place. Only one that differs from its place is kept, so
            // edits that add or remove chunks get numbers renumbered in order.
            if ((index & kCfgChunkNumberMask) != chunks.size() + 1) chunk.number = index & kCfgChunkNumberMask;
            if (chunk.raw)
                chunk.data = chunk.stored;
            else
                chunk.opaque = !expand || !Expanded().Expand(payload, length, chunk.data);
            chunks.push_back(std::move(chunk));
            at += kCfgChunkHeadSize + length;
        }
        image.rest[s].assign(data + at, data + end);
        // -1 is left when the count matches, so sealing writes the real chunk count.
        if (counts[s] != chunks.size()) image.chunkCount[s] = counts[s];
        at = end;
    }
    return true;
}

Bytes SealCfgImage(CfgImage& image) {
    Bytes sections[2];
    uint16_t counts[2];
    for (int s = 0; s < 2; ++s) {
        uint16_t place = 0;
        for (CfgChunk& chunk : image.sections[s]) {
            const Bytes& payload = Payload(chunk);
            ++place;
            // A chunk with no kept number gets its 1-based place in the section.
            const uint16_t number = static_cast<uint16_t>(chunk.number < 0 ? place : chunk.number);
            const CfgChunkHead head = {
                static_cast<uint16_t>((number & kCfgChunkNumberMask) | (chunk.raw ? kCfgChunkRawFlag : 0)),
                static_cast<uint16_t>(payload.size()), FcsOf(payload)};
            const auto* bytes = reinterpret_cast<const uint8_t*>(&head);
            sections[s].insert(sections[s].end(), bytes, bytes + sizeof head);
            sections[s].insert(sections[s].end(), payload.begin(), payload.end());
        }
        // The unparsed tail is written after the chunks, so sections keep any trailing bytes they
        // had.
        sections[s].insert(sections[s].end(), image.rest[s].begin(), image.rest[s].end());
        counts[s] = static_cast<uint16_t>(image.chunkCount[s] < 0 ? place : image.chunkCount[s]);
    }
    cCfgFileHeaderEx header;
    std::memcpy(header.Bytes(), image.header, kCfgHeaderSize);
    header.SetSect1Length(static_cast<uint32_t>(sections[0].size()));
    header.SetSect1Fcs(FcsOf(sections[0]));
    header.SetSect1ChunkCount(counts[0]);
    header.SetSect2Length(static_cast<uint32_t>(sections[1].size()));
    header.SetSect2Fcs(FcsOf(sections[1]));
    header.SetSect2ChunkCount(counts[1]);
    const size_t total = kCfgHeaderSize + sections[0].size() + sections[1].size();
    // When padded, the length rounds up to the next multiple of kCfgPadUnit. For example, a total
    // of 1100 with a unit of 1024 gives 2048.
    const size_t length = image.padded ? (total + kCfgPadUnit - 1) / kCfgPadUnit * kCfgPadUnit : total;
    header.SetFileLength(static_cast<uint32_t>(length));
    // This is set last, once every other header field holds its final value.
    header.SetFcs();
    // The image keeps the sealed header, so it matches the file that is returned.
    std::memcpy(image.header, header.Bytes(), kCfgHeaderSize);
    Bytes file(header.Bytes(), header.Bytes() + kCfgHeaderSize);
    file.reserve(length);
    for (const Bytes& section : sections) file.insert(file.end(), section.begin(), section.end());
    // This zero-fills the padding between total and length.
    file.resize(length, 0);
    return file;
}

std::vector<CfgRecordAt> CfgRecordsOf(const Bytes& data) {
    std::vector<CfgRecordAt> records;
    // at never exceeds data.size(), so the subtraction cannot wrap.
    for (size_t at = 0; data.size() - at >= kCfgRecordHeadSize;) {
        CfgRecordHead head;
        std::memcpy(&head, &data[at], sizeof head);
        // A length below the record head size would make no progress, and one past the data would
        // overrun it. Either ends the walk. For example, 10 bytes left with a stated length of 12
        // stops there.
        if (head.length < kCfgRecordHeadSize || head.length > data.size() - at) break;
        records.push_back({at, head.length, head.id});
        at += head.length;
    }
    return records;
}

}  // namespace zvkfuzz
