// Helpers of the file engine tests: a temporary folder, a small store of test
// tables, a builder of configuration files from chunks of block records and
// a reader that takes a saved file apart.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_header.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/test_table.h"

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline uint16_t U16At(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
inline uint32_t U32At(const Bytes& b, size_t at) { return U16At(b, at) | uint32_t(U16At(b, at + 2)) << 16; }
inline void PutU16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(Bytes& b, size_t at, uint32_t v) {
    PutU16(b, at, static_cast<uint16_t>(v));
    PutU16(b, at + 2, static_cast<uint16_t>(v >> 16));
}
inline void Add16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void AddBytes(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
inline Bytes Concat(Bytes a, const Bytes& b) {
    AddBytes(a, b);
    return a;
}

// Deterministic bytes that do not compress.
inline Bytes NoiseBytes(size_t count, uint32_t seed) {
    Bytes out(count);
    for (uint8_t& byte : out) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    return out;
}

// A fresh folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/cfgfile_XXXXXX";
        m_path = mkdtemp(name) ? name : "";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }
    std::string File(const char* name) const { return m_path + "/" + name; }
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_path), {}));
    }

private:
    std::string m_path;
};

// ---- Block records and files built by hand ----

inline Bytes Record(uint16_t id, const Bytes& data) {
    Bytes out;
    Add16(out, static_cast<uint16_t>(4 + data.size()));
    Add16(out, id);
    AddBytes(out, data);
    return out;
}

inline Bytes TablePiece(uint16_t id, uint16_t first, uint16_t last, uint16_t recordSize, uint16_t capacity,
                        const Bytes& rows, uint8_t active = 1) {
    Bytes data{active};
    Add16(data, first);
    Add16(data, last);
    Add16(data, recordSize);
    Add16(data, capacity);
    AddBytes(data, rows);
    return Record(id, data);
}

// One chunk of a hand-made file; the head fields can be spoiled.
struct ChunkPlan {
    Bytes data;
    bool raw = false;
    int number = -1;          // -1: its place in the section
    int lengthField = -1;     // -1: the payload length
    bool spoilFcs = false;
};

// A chunk as the engine writes it: compressed, or raw when asked or when the
// data does not get shorter.
inline Bytes ChunkBytes(const ChunkPlan& chunk, uint16_t place) {
    Bytes payload = chunk.data;
    bool raw = chunk.raw;
    if (!raw) {
        EXPECT_EQ(CmpInit(), kCmpOk);
        payload.resize(CmpCompressBound(static_cast<uint32_t>(chunk.data.size())));
        uint32_t length = static_cast<uint32_t>(payload.size());
        raw = CmpCompress(chunk.data.data(), static_cast<uint32_t>(chunk.data.size()), payload.data(), &length) !=
              kCmpOk;
        payload.resize(length);
        if (raw) payload = chunk.data;
    }
    Bytes out;
    const uint16_t number = static_cast<uint16_t>(chunk.number < 0 ? place : chunk.number);
    Add16(out, static_cast<uint16_t>(number | (raw ? 0x8000 : 0)));
    Add16(out, static_cast<uint16_t>(chunk.lengthField < 0 ? payload.size() : chunk.lengthField));
    Add16(out, static_cast<uint16_t>(Fcs16Of(payload.data(), static_cast<uint32_t>(payload.size())) ^
                                     (chunk.spoilFcs ? 1 : 0)));
    AddBytes(out, payload);
    return out;
}

// A whole file with a sealed header, both sections and the padding.
inline Bytes BuildFile(const std::vector<ChunkPlan>& section1, const std::vector<ChunkPlan>& section2 = {}) {
    Bytes s1, s2;
    for (size_t i = 0; i < section1.size(); ++i) AddBytes(s1, ChunkBytes(section1[i], static_cast<uint16_t>(i + 1)));
    for (size_t i = 0; i < section2.size(); ++i) AddBytes(s2, ChunkBytes(section2[i], static_cast<uint16_t>(i + 1)));
    cCfgFileHeaderEx header;
    header.Init();
    header.SetVersion(8, 11);
    header.SetRevision(1);
    header.SetState(1);
    header.SetFlags(0x8000);
    header.SetSect1Length(static_cast<uint32_t>(s1.size()));
    header.SetSect1Fcs(s1.empty() ? 0 : Fcs16Of(s1.data(), static_cast<uint32_t>(s1.size())));
    header.SetSect1ChunkCount(static_cast<uint16_t>(section1.size()));
    header.SetSect2Length(static_cast<uint32_t>(s2.size()));
    header.SetSect2Fcs(s2.empty() ? 0 : Fcs16Of(s2.data(), static_cast<uint32_t>(s2.size())));
    header.SetSect2ChunkCount(static_cast<uint16_t>(section2.size()));
    const size_t total = 79 + s1.size() + s2.size();
    const size_t rounded = (total + 1023) / 1024 * 1024;
    header.SetFileLength(static_cast<uint32_t>(rounded));
    header.SetFcs();
    Bytes file(header.Bytes(), header.Bytes() + 79);
    AddBytes(file, s1);
    AddBytes(file, s2);
    file.resize(rounded, 0);
    return file;
}

// Reseals the header FCS after a test changed bytes 0..68.
inline void ResealHeader(Bytes& file) { PutU16(file, 69, Fcs16SealRecord(file.data(), 71)); }

// ---- A saved file taken apart ----

struct ParsedRecord {
    uint16_t id;
    Bytes data;  // after the 4-byte head
};

struct ParsedSection {
    uint32_t chunks = 0;
    uint32_t rawChunks = 0;
    std::vector<ParsedRecord> records;
};

// Walks the chunks of a section and checks each one's number and FCS.
inline ParsedSection ParseSection(const Bytes& file, size_t offset, uint32_t length) {
    ParsedSection out;
    size_t at = offset;
    while (at < offset + length) {
        const uint16_t index = U16At(file, at);
        const uint16_t payloadLength = U16At(file, at + 2);
        const uint8_t* payload = file.data() + at + 6;
        EXPECT_EQ(index & 0x7FFF, out.chunks + 1);
        EXPECT_EQ(U16At(file, at + 4), Fcs16Of(payload, payloadLength));
        Bytes data;
        if (index & 0x8000) {
            data.assign(payload, payload + payloadLength);
            ++out.rawChunks;
        } else {
            data.resize(37126);
            uint32_t expanded = static_cast<uint32_t>(data.size());
            EXPECT_EQ(CmpDecompress(payload, payloadLength, data.data(), &expanded), kCmpOk);
            EXPECT_LT(expanded, 32769u);
            EXPECT_LT(payloadLength, expanded);
            data.resize(expanded);
        }
        for (size_t r = 0; r + 4 <= data.size();) {
            const uint16_t recordLength = U16At(data, r);
            if (recordLength < 4 || r + recordLength > data.size()) {
                ADD_FAILURE() << "bad record at " << r;
                break;
            }
            out.records.push_back({U16At(data, r + 2), Bytes(data.begin() + r + 4, data.begin() + r + recordLength)});
            r += recordLength;
        }
        ++out.chunks;
        at += 6 + payloadLength;
    }
    EXPECT_EQ(at, offset + length);
    return out;
}

// ---- The store ----

inline constexpr uint32_t kSmallTable = 4097;   // section 1, one piece
inline constexpr uint32_t kSplitTable = 4103;   // section 1, two pieces
inline constexpr uint32_t kBigTable = 4106;     // section 2
inline constexpr uint32_t kNoiseTable = 4153;   // section 2, rows that do not compress
inline constexpr uint32_t kSplitCapacity = 3000;
inline constexpr uint32_t kGeneralBlock = 1;
inline constexpr uint32_t kPortType = 133;
inline constexpr uint32_t kPortIndex = 5;

// A store of test tables, empty until a test creates them.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        CfgTerm();
        RegisterTestTable<kSmallTable, 64>();
        RegisterTestTable<kSplitTable, kSplitCapacity>();
        RegisterTestTable<kBigTable, 40>();
        RegisterTestTable<kNoiseTable, 2000>();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        g_testHooks = {};
        CfgFileUnlock();
    }
    void TearDown() override { CfgTerm(); }

    static void SetRow(uint32_t table, uint32_t row, const Bytes& bytes) {
        ASSERT_EQ(TabSetRecord(table, row, bytes.data(), static_cast<uint32_t>(bytes.size())), CFG_SUCCESS);
    }
    static Bytes GetRow(uint32_t table, uint32_t row) {
        Bytes out(TabRecordSize(table));
        EXPECT_EQ(TabGetRecord(table, row, out.data(), static_cast<uint32_t>(out.size())), CFG_SUCCESS);
        return out;
    }
    static Bytes RowOf(uint8_t used, uint16_t key) {
        Bytes row(sizeof(TestRow), 0);
        row[0] = used;
        row[1] = static_cast<uint8_t>(key);
        row[2] = static_cast<uint8_t>(key >> 8);
        return row;
    }

    // The general block, a port and a couple of tables in each section, one
    // of them in two pieces and one whose rows do not compress.
    static void BuildStore() {
        ASSERT_EQ(CfgCreateBlock(kGeneralBlock, 0, 0), CFG_SUCCESS);
        ASSERT_EQ(CfgCreateBlock(kPortType, kPortIndex, 0), CFG_SUCCESS);
        for (uint32_t id : {kSmallTable, kSplitTable, kBigTable, kNoiseTable}) ASSERT_TRUE(TabCreate(id));
        SetRow(kSmallTable, 3, RowOf(1, 0x1234));
        SetRow(kSplitTable, 0, RowOf(1, 7));
        SetRow(kSplitTable, kSplitCapacity - 1, RowOf(1, 9));
        SetRow(kBigTable, 39, RowOf(1, 0xBEEF));
        ASSERT_EQ(TabDeactivate(kBigTable), CFG_SUCCESS);
        const Bytes noise = NoiseBytes(2000 * sizeof(TestRow), 7);
        for (uint32_t row = 0; row < 2000; ++row)
            SetRow(kNoiseTable, row, Bytes(noise.begin() + row * 15, noise.begin() + row * 15 + 15));
    }
};
