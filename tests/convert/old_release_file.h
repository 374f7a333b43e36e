// Configuration files of older releases for the conversion tests: a file of
// the current layout is taken apart into its block records, the records
// whose layout differs in the older release are rewritten, and the whole is
// written again with the old version digits, revision 01, state 1, chunks
// compressed or raw, the section FCS values and the fill to 1024 bytes.
//
// Each older release adds its rewrite below (ToRelease walks them down).
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "confdb/file/cfg_file_header.h"

namespace oldcfg {

using Bytes = std::vector<uint8_t>;

struct Record {
    uint16_t id;
    Bytes data;  // after the 4-byte record head
};

struct File {
    uint16_t major = 8;
    uint16_t minor = 11;
    std::vector<Record> sections[2];
};

struct WriteOptions {
    bool raw = false;             // every chunk stored raw
    uint16_t firstChunkNumber = 1;  // number written in the first chunk of section 1
};

inline uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t U32(const uint8_t* p) { return U16(p) | uint32_t(U16(p + 2)) << 16; }
inline void Put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// Takes a file apart; false when it is not a well-formed configuration file.
inline bool Parse(const Bytes& bytes, File* out) {
    if (bytes.size() < 79) return false;
    cCfgFileHeaderEx header;
    std::memcpy(&header, bytes.data(), sizeof header);
    uint16_t major = 0, minor = 0;
    HdrParseVersion(&header, &major, &minor);
    out->major = major;
    out->minor = minor;
    if (CmpInit() != kCmpOk) return false;
    size_t at = 79;
    const uint32_t lengths[2] = {header.GetBodyLength(), header.GetSect2Length()};
    for (int s = 0; s < 2; ++s) {
        const size_t end = at + lengths[s];
        if (end > bytes.size()) return false;
        while (at < end) {
            if (end - at < 6) return false;
            const uint16_t number = U16(&bytes[at]);
            const uint16_t length = U16(&bytes[at + 2]);
            const uint8_t* stored = &bytes[at + 6];
            if (end - at - 6 < length) return false;
            Bytes data;
            if (number & 0x8000) {
                data.assign(stored, stored + length);
            } else {
                data.resize(74252);
                uint32_t expanded = static_cast<uint32_t>(data.size());
                if (CmpDecompress(stored, length, data.data(), &expanded) != kCmpOk) return false;
                data.resize(expanded);
            }
            for (size_t r = 0; r < data.size();) {
                if (data.size() - r < 4) return false;
                const uint16_t recordLength = U16(&data[r]);
                if (recordLength < 4 || recordLength > data.size() - r) return false;
                out->sections[s].push_back(
                    {U16(&data[r + 2]), Bytes(data.begin() + r + 4, data.begin() + r + recordLength)});
                r += recordLength;
            }
            at += 6 + length;
        }
    }
    return true;
}

inline void AppendChunk(Bytes& section, const Bytes& blocks, uint16_t number, bool raw) {
    Bytes stored(CmpCompressBound(static_cast<uint32_t>(blocks.size())));
    uint32_t length = static_cast<uint32_t>(stored.size());
    if (raw || CmpCompress(blocks.data(), static_cast<uint32_t>(blocks.size()), stored.data(), &length) != kCmpOk) {
        stored = blocks;
        number |= 0x8000;
    } else {
        stored.resize(length);
    }
    Put16(section, number);
    Put16(section, static_cast<uint16_t>(stored.size()));
    Put16(section, Fcs16Of(stored.data(), static_cast<uint32_t>(stored.size())));
    section.insert(section.end(), stored.begin(), stored.end());
}

// Records packed into chunks of at most 32,768 bytes, as the store writes.
inline Bytes WriteSection(const std::vector<Record>& records, const WriteOptions& options, bool first,
                          uint16_t* chunks) {
    Bytes section, blocks;
    *chunks = 0;
    auto flush = [&] {
        if (blocks.empty()) return;
        ++*chunks;
        const uint16_t number = (first && *chunks == 1) ? options.firstChunkNumber : *chunks;
        AppendChunk(section, blocks, number, options.raw);
        blocks.clear();
    };
    for (const Record& record : records) {
        if (blocks.size() + record.data.size() + 4 > 32768) flush();
        Put16(blocks, static_cast<uint16_t>(record.data.size() + 4));
        Put16(blocks, record.id);
        blocks.insert(blocks.end(), record.data.begin(), record.data.end());
    }
    flush();
    return section;
}

inline Bytes Write(const File& file, const WriteOptions& options = {}) {
    uint16_t chunks[2] = {};
    const Bytes s1 = WriteSection(file.sections[0], options, true, &chunks[0]);
    const Bytes s2 = WriteSection(file.sections[1], options, false, &chunks[1]);
    cCfgFileHeaderEx header;
    header.Init();
    header.SetVersion(file.major, file.minor);
    header.SetRevision(1);
    header.SetState(1);
    header.SetFlags(0x8000);
    header.SetSect1Length(static_cast<uint32_t>(s1.size()));
    header.SetSect1Fcs(s1.empty() ? 0 : Fcs16Of(s1.data(), static_cast<uint32_t>(s1.size())));
    header.SetSect1ChunkCount(chunks[0]);
    header.SetSect2Length(static_cast<uint32_t>(s2.size()));
    header.SetSect2Fcs(s2.empty() ? 0 : Fcs16Of(s2.data(), static_cast<uint32_t>(s2.size())));
    header.SetSect2ChunkCount(chunks[1]);
    const size_t total = 79 + s1.size() + s2.size();
    const size_t rounded = (total + 1023) / 1024 * 1024;
    header.SetFileLength(static_cast<uint32_t>(rounded));
    header.SetFcs();
    Bytes out(header.Bytes(), header.Bytes() + 79);
    out.insert(out.end(), s1.begin(), s1.end());
    out.insert(out.end(), s2.begin(), s2.end());
    out.resize(rounded, 0);
    return out;
}

// ---- Tables ----

// The rows of a table gathered from all its records, by row index.
struct Table {
    uint8_t active = 0;
    uint16_t rowSize = 0;
    std::map<uint16_t, Bytes> rows;
};

inline Table GatherTable(const std::vector<Record>& records, uint16_t id) {
    Table table;
    bool first = true;
    for (const Record& record : records) {
        if (record.id != id || record.data.size() < 9) continue;
        const uint8_t* d = record.data.data();
        if (first) table.active = d[0];
        first = false;
        table.rowSize = U16(d + 5);
        size_t at = 9;
        for (uint32_t row = U16(d + 1); row <= U16(d + 3) && at + table.rowSize <= record.data.size(); ++row) {
            table.rows[static_cast<uint16_t>(row)] = Bytes(d + at, d + at + table.rowSize);
            at += table.rowSize;
        }
    }
    return table;
}

// One record {active, 0, count - 1, rowSize, count} of rows cut or padded to
// rowSize, in place of the table's first record; its other records go.
inline void ReplaceTable(std::vector<Record>& records, uint16_t id, const Table& source, uint16_t rowSize,
                         uint16_t count) {
    Bytes data{source.active};
    Put16(data, 0);
    Put16(data, static_cast<uint16_t>(count - 1));
    Put16(data, rowSize);
    Put16(data, count);
    for (uint16_t row = 0; row < count; ++row) {
        auto it = source.rows.find(row);
        Bytes bytes = it == source.rows.end() ? Bytes() : it->second;
        bytes.resize(rowSize, 0);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    bool placed = false;
    std::vector<Record> out;
    for (Record& record : records) {
        if (record.id != id) {
            out.push_back(std::move(record));
        } else if (!placed) {
            out.push_back({id, data});
            placed = true;
        }
    }
    records = std::move(out);
}

// ---- Releases ----

inline constexpr uint16_t kVsAlarmTable = 4178;

// 8.11 -> 8.10: the video alarm table had 16 rows of 132 bytes.
inline void To810(File& file) {
    for (auto& section : file.sections) {
        Table alarms = GatherTable(section, kVsAlarmTable);
        if (!alarms.rows.empty()) ReplaceTable(section, kVsAlarmTable, alarms, 132, 16);
    }
    file.major = 8;
    file.minor = 10;
}

// The rewrites from the newest release down: each turns a file of the
// release above it into one of its own release. Older releases are added at
// the end.
struct ReleaseRewrite {
    uint16_t major;
    uint16_t minor;
    void (*rewrite)(File&);
};
inline constexpr ReleaseRewrite kRewrites[] = {
    {8, 10, To810},
};

// Rewrites a file of the current layout into an older release; false for a
// release the generator cannot write.
inline bool ToRelease(File& file, uint16_t major, uint16_t minor) {
    if (major == 8 && minor == 11) return true;
    for (const ReleaseRewrite& step : kRewrites) {
        step.rewrite(file);
        if (step.major == major && step.minor == minor) return true;
    }
    return false;
}

}  // namespace oldcfg
