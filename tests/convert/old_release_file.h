// Configuration files of older releases for the conversion tests: a file of
// the current layout is taken apart into its block records, the records
// whose layout differs in the older release are rewritten, and the whole is
// written again with the old version digits, revision 01, state 1, chunks
// compressed or raw, the section FCS values and the fill to 1024 bytes.
//
// Each older release adds its rewrite below (ToRelease walks them down).
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <initializer_list>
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
    uint32_t major = 0, minor = 0;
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

// Records {active, first, last, rowSize, count} of rows cut or padded to
// rowSize, each within one chunk as the store writes them, in place of the
// table's first record; its other records go.
inline void ReplaceTable(std::vector<Record>& records, uint16_t id, const Table& source, uint16_t rowSize,
                         uint16_t count) {
    const uint32_t perRecord = (32768 - 13) / rowSize;
    std::vector<Record> pieces;
    for (uint32_t first = 0; first < count; first += perRecord) {
        const uint32_t last = std::min<uint32_t>(count, first + perRecord) - 1;
        Bytes data{source.active};
        Put16(data, static_cast<uint16_t>(first));
        Put16(data, static_cast<uint16_t>(last));
        Put16(data, rowSize);
        Put16(data, count);
        for (uint32_t row = first; row <= last; ++row) {
            auto it = source.rows.find(static_cast<uint16_t>(row));
            Bytes bytes = it == source.rows.end() ? Bytes() : it->second;
            bytes.resize(rowSize, 0);
            data.insert(data.end(), bytes.begin(), bytes.end());
        }
        pieces.push_back({id, data});
    }
    bool placed = false;
    std::vector<Record> out;
    for (Record& record : records) {
        if (record.id != id) {
            out.push_back(std::move(record));
        } else if (!placed) {
            out.insert(out.end(), pieces.begin(), pieces.end());
            placed = true;
        }
    }
    records = std::move(out);
}

// ---- Record edits ----

inline void Put16At(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// A piece of an old record taken from the newer one: old[to..] = new[from..].
struct Move {
    uint16_t to;
    uint16_t from;
    uint16_t size;
};

inline Bytes Moved(const Bytes& newer, size_t size, std::initializer_list<Move> moves) {
    Bytes old(size, 0);
    for (const Move& m : moves)
        for (uint32_t i = 0; i < m.size && size_t(m.from) + i < newer.size() && size_t(m.to) + i < size; ++i)
            old[m.to + i] = newer[m.from + i];
    return old;
}

// Every record of that id is changed by fn.
template <typename Fn>
inline void EditRecords(File& file, uint16_t id, Fn fn) {
    for (auto& section : file.sections)
        for (Record& record : section)
            if (record.id == id) fn(record.data);
}

inline void ResizeRecords(File& file, uint16_t id, size_t size) {
    EditRecords(file, id, [size](Bytes& data) { data.resize(size, 0); });
}

inline void DropRecords(File& file, uint16_t id) {
    for (auto& section : file.sections)
        std::erase_if(section, [id](const Record& r) { return r.id == id; });
}

// The table's rows changed by fn(row, bytes) and written again as count
// rows of rowSize bytes.
template <typename Fn>
inline void EditTable(File& file, uint16_t id, uint16_t rowSize, uint16_t count, Fn fn) {
    for (auto& section : file.sections) {
        Table table = GatherTable(section, id);
        if (table.rows.empty()) continue;
        for (auto& [row, bytes] : table.rows) fn(row, bytes);
        ReplaceTable(section, id, table, rowSize, count);
    }
}

inline void ResizeTable(File& file, uint16_t id, uint16_t rowSize, uint16_t count) {
    EditTable(file, id, rowSize, count, [](uint16_t, Bytes&) {});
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

// 8.10 -> 8.9: no TCP windows in the service ports, 21-digit numbers in the
// call routing table, 16 VRRP routers, no source route description.
inline void To89(File& file) {
    EditRecords(file, 156, [](Bytes& d) {
        d = Moved(d, 706, {{0, 0, 400}, {400, 410, 1}, {401, 411, 2}, {403, 400, 1}, {404, 413, 4}, {408, 417, 1},
                           {409, 418, 1}, {410, 419, 2}, {412, 421, 1}, {413, 423, 4}, {417, 427, 1}, {418, 428, 2},
                           {619, 430, 1}, {420, 431, 129}, {549, 560, 70}, {620, 630, 70}});
    });
    const struct {
        uint16_t id;
        uint16_t size;
    } kSizes[] = {{185, 140}, {190, 279}, {187, 32},  {189, 347}, {171, 185}, {201, 21}, {202, 158},
                  {141, 661}, {193, 365}, {203, 68},  {209, 231}, {217, 316}, {222, 775}, {233, 175}, {226, 32}};
    for (const auto& r : kSizes) ResizeRecords(file, r.id, r.size);
    EditRecords(file, 239, [](Bytes& d) {
        Bytes old = Moved(d, 296, {{0, 0, 14}, {23, 34, 1}});
        for (uint16_t i = 0; i < 16; ++i)
            for (uint16_t b = 0; b < 17; ++b)
                if (35u + 17 * i + b < d.size()) old[24 + 17 * i + b] = d[35 + 17 * i + b];
        d = old;
    });
    EditTable(file, 4149, 465, 256, [](uint16_t, Bytes& row) {
        row = Moved(row, 465, {{0, 0, 15}, {15, 15, 20}, {36, 46, 21}, {57, 67, 25}, {82, 92, 21}, {103, 113, 5},
                               {108, 118, 20}, {129, 149, 21}, {150, 170, 25}, {175, 195, 21}, {196, 216, 72},
                               {268, 288, 44}, {312, 332, 71}, {383, 403, 66}});
    });
    ResizeTable(file, 4114, 113, 16);
    EditTable(file, 4107, 33, 255, [](uint16_t, Bytes& row) { row = Moved(row, 33, {{0, 0, 25}}); });
    file.minor = 9;
}

// 17-byte password {length; 16 digest bytes} of a 34-byte digest.
inline void NarrowPassword(const Bytes& d, size_t from, Bytes& old, size_t to) {
    old[to] = d[from + 1];
    for (size_t i = 0; i < 16; ++i) old[to + 1 + i] = d[from + 2 + i];
}

// 8.9 -> 8.8: 17-byte passwords, no reserved user "super", shorter user
// rows and preference rows of 900 bytes.
inline void To88(File& file) {
    ResizeRecords(file, 1, 1089);
    EditRecords(file, 189, [](Bytes& d) {
        d = Moved(d, 46, {{0, 0, 10}, {11, 10, 1}, {16, 11, 2}, {18, 13, 1}, {44, 14, 2}, {30, 16, 1}, {19, 17, 4},
                          {23, 21, 2}, {26, 24, 1}, {27, 25, 1}, {39, 28, 3}, {42, 31, 2}});
    });
    EditRecords(file, 176, [](Bytes& d) {
        Bytes old = Moved(d, 215, {{0, 0, 28}, {79, 28, 2}, {213, 30, 2}, {81, 32, 65}, {146, 97, 65}});
        NarrowPassword(d, 163, old, 28);
        NarrowPassword(d, 197, old, 45);
        NarrowPassword(d, 231, old, 62);
        d = old;
    });
    for (uint16_t id : {185, 190}) {
        EditRecords(file, id, [id](Bytes& d) {
            Bytes old = Moved(d, id == 185 ? 148 : 307,
                              {{0, 0, 13}, {13, 13, 17}, {30, 30, 17}, {64, 81, 1}, {65, 82, 1}, {66, 83, 2},
                               {68, 85, 1}, {98, 86, 16}, {114, 102, 13}, {127, 115, 4}, {131, 119, 1},
                               {132, 120, 1}, {133, 121, 2}});
            NarrowPassword(d, 47, old, 47);
            if (old[65] == 6) old[65] = 3;
            if (U16(&old[66]) == 512) Put16At(&old[66], 128);
            const Bytes tail = id == 185 ? Moved(d, 148, {{135, 123, 2}, {137, 125, 1}, {138, 126, 2}})
                                         : Moved(d, 307, {{145, 123, 1}, {146, 124, 1}, {153, 125, 129},
                                                          {282, 254, 2}, {284, 256, 1}, {287, 257, 2}, {289, 259, 2},
                                                          {291, 261, 2}, {293, 263, 2}, {297, 265, 2}});
            for (size_t i = 135; i < old.size(); ++i) old[i] |= tail[i];
            d = old;
        });
    }
    ResizeRecords(file, 182, 42);
    ResizeRecords(file, 204, 90);
    std::vector<uint16_t> superIds;
    EditTable(file, 4104, 1587, 1000, [&superIds](uint16_t, Bytes& row) {
        if (row[0] == 1 && std::strncmp(reinterpret_cast<const char*>(&row[1]), "super", 33) == 0) {
            superIds.push_back(U16(&row[34]));
            std::fill(row.begin(), row.end(), 0);
        }
        row.resize(1587);
    });
    EditTable(file, 4105, 900, 1000, [&superIds](uint16_t, Bytes& row) {
        if (row[0] == 1 && std::find(superIds.begin(), superIds.end(), U16(&row[1])) != superIds.end())
            std::fill(row.begin(), row.end(), 0);
        Bytes old = Moved(row, 900, {{0, 0, 3}, {36, 37, 321}, {398, 358, 2}, {400, 360, 1}, {401, 361, 2},
                                     {405, 363, 2}, {407, 365, 11}, {418, 376, 12}, {431, 388, 8}, {439, 396, 8},
                                     {447, 404, 129}, {576, 533, 5}, {677, 538, 4}, {681, 542, 21}, {702, 563, 21},
                                     {723, 584, 12}, {735, 596, 129}, {864, 725, 17}});
        old[3] = row[4];
        for (size_t i = 0; i < 32; ++i) old[4 + i] = row[5 + i];
        row = old;
    });
    ResizeTable(file, 4120, 136, 64);
    ResizeTable(file, 4159, 58, 1501);
    file.minor = 8;
}

// 8.8 -> 8.7: no Ethernet modem control, VRRP rows of 87 bytes.
inline void To87(File& file) {
    DropRecords(file, 239);
    DropRecords(file, 667);
    EditTable(file, 4114, 87, 16, [](uint16_t, Bytes& row) {
        row = Moved(row, 87, {{0, 0, 34}, {34, 34, 2}, {36, 36, 1}, {39, 37, 1}, {37, 38, 1}, {40, 39, 1},
                              {38, 40, 1}, {57, 41, 10}, {41, 51, 4}, {83, 55, 1}, {45, 56, 4}, {84, 60, 1},
                              {49, 61, 4}, {85, 65, 1}, {53, 66, 4}, {86, 70, 1}, {67, 71, 16}});
    });
    file.minor = 7;
}

// 8.7 -> 8.6: the DHCP relay settings in the DHCP block, DHCP LAN rows of
// 103 bytes, 251 IP port rows of 314 bytes, 8 load-balancing members.
inline void To86(File& file) {
    ResizeRecords(file, 1, 526);
    EditRecords(file, 170, [](Bytes& d) {
        d = Moved(d, 165, {{0, 0, 11}, {12, 11, 2}, {14, 13, 2}, {16, 15, 2}, {34, 17, 129}, {28, 146, 2},
                           {163, 148, 2}});
    });
    ResizeTable(file, 4131, 103, 129);
    ResizeTable(file, 4109, 314, 251);
    ResizeTable(file, 4112, 121, 97);
    EditRecords(file, 235, [](Bytes& d) {
        Bytes old = Moved(d, 788, {{0, 0, 109}, {109, 143, 1}});
        for (uint16_t i = 0; i < 6; ++i)
            for (uint16_t b = 0; b < 113; ++b)
                if (144u + 113 * i + b < d.size()) old[110 + 113 * i + b] = d[144 + 113 * i + b];
        d = old;
    });
    EditRecords(file, 199, [](Bytes& d) {
        Bytes old = Moved(d, 423, {{0, 0, 23}, {23, 23, 1}, {24, 25, 1}, {25, 27, 237}, {262, 264, 2},
                                   {276, 266, 129}, {405, 395, 2}});
        d = old;
    });
    EditRecords(file, 180, [](Bytes& d) {
        d = Moved(d, 87, {{0, 0, 13}, {13, 13, 1}, {14, 15, 1}, {15, 17, 1}, {47, 19, 1}, {16, 21, 2}, {18, 23, 1},
                          {19, 24, 2}, {21, 26, 1}, {22, 27, 1}, {24, 28, 1}, {25, 29, 4}, {29, 33, 5}, {34, 38, 4},
                          {38, 42, 1}, {39, 43, 4}, {43, 47, 4}, {48, 51, 4}, {52, 55, 2}, {54, 57, 2}, {56, 59, 1}});
    });
    EditRecords(file, 169, [](Bytes& d) { d = Moved(d, 69, {{0, 0, 45}, {49, 45, 1}, {50, 47, 10}}); });
    file.minor = 6;
}

// 8.6 -> 8.5: IP port rows of 310 bytes, a DNS block of 181 bytes.
inline void To85(File& file) {
    ResizeTable(file, 4109, 310, 251);
    ResizeRecords(file, 147, 181);
    file.minor = 5;
}

// 8.5 -> 8.4: shorter user rows, the phone-client auto answer the other way round.
inline void To84(File& file) {
    EditTable(file, 4104, 1575, 1000, [](uint16_t, Bytes& row) {
        if (row[755] <= 1) row[755] ^= 1;
        row.resize(1575);
    });
    ResizeRecords(file, 164, 222);
    file.minor = 4;
}

// 8.4 -> 8.3: the telephony system block of 1168 bytes, alarm blocks and
// rows of the older layout, NPV links of 313 bytes.
inline void To83(File& file) {
    ResizeRecords(file, 174, 1168);
    EditRecords(file, 212, [](Bytes& d) {
        d = Moved(d, 428, {{0, 0, 14}, {143, 14, 129}, {297, 143, 131}, {272, 274, 25}});
    });
    EditTable(file, 4171, 356, 20, [](uint16_t, Bytes& row) {
        row = Moved(row, 356, {{0, 0, 216}, {336, 217, 1}, {312, 218, 24}, {217, 243, 17}, {247, 261, 17},
                               {264, 278, 23}, {287, 301, 25}});
    });
    EditTable(file, 4180, 313, 1001, [](uint16_t, Bytes& row) {
        row = Moved(row, 313, {{0, 0, 46}, {58, 58, 241}});
    });
    file.minor = 3;
}

// 8.3 -> 8.2: Ethernet blocks of 40 bytes, user rows of 1542 bytes.
inline void To82(File& file) {
    EditRecords(file, 140, [](Bytes& d) { d = Moved(d, 40, {{0, 0, 16}, {18, 16, 9}, {28, 25, 6}}); });
    EditTable(file, 4104, 1542, 1000, [](uint16_t, Bytes& row) { row = Moved(row, 1542, {{0, 0, 1494}}); });
    file.minor = 2;
}

// 8.2 -> 8.1: group rows of 8845 bytes.
inline void To81(File& file) {
    ResizeTable(file, 4148, 8845, 33);
    file.minor = 1;
}

// The telephony system block of 8.0 from the one of 8.1: {to in 8.1, from in 8.0, size}.
inline constexpr Move kCtiSys81[] = {
    {0, 0, 19},      {20, 19, 88},    {108, 107, 10},  {118, 117, 6},    {124, 123, 52},   {176, 176, 1},
    {177, 177, 9},   {186, 186, 5},   {191, 191, 9},   {200, 209, 186},  {386, 476, 12},   {398, 488, 129},
    {527, 617, 75},  {602, 692, 7},   {609, 699, 7},   {616, 706, 7},    {623, 713, 129},  {752, 842, 9},
    {761, 851, 3},   {764, 867, 53},  {817, 920, 65},  {882, 985, 17},   {899, 1002, 1},   {900, 1003, 7},
    {907, 1010, 6},  {913, 1016, 129}, {1042, 1145, 21}, {1063, 1166, 1},
};

// 8.1 -> 8.0: user rows of 1401 bytes, groups of member codes, routing
// rules of 457 bytes, the older telephony system block.
inline void To80(File& file) {
    EditTable(file, 4104, 1401, 1000, [](uint16_t, Bytes& row) { row = Moved(row, 1401, {{0, 0, 1363}}); });
    EditTable(file, 4148, 205, 33, [](uint16_t row, Bytes& bytes) {
        Bytes old = Moved(bytes, 205, {{0, 0, 73}, {74, 74, 1}, {203, 8843, 2}});
        for (uint16_t k = 0; k < 64 && row != 0; ++k) Put16At(&old[75 + 2 * k], U16(&bytes[75 + 137 * k + 1]));
        bytes = old;
    });
    EditTable(file, 4149, 457, 256, [](uint16_t, Bytes& row) { row = Moved(row, 457, {{0, 0, 1}}); });
    EditRecords(file, 174, [](Bytes& d) {
        Bytes old(1171, 0);
        for (const Move& m : kCtiSys81)
            for (uint16_t i = 0; i < m.size; ++i) old[m.from + i] = d[m.to + i];
        d = old;
    });
    file.minor = 0;
}

// 8.0 -> 7.10: the older sizes of the telephony system, HTTP server, routes
// and preferences, time windows in place of intervals.
inline void To710(File& file) {
    ResizeRecords(file, 174, 1170);
    ResizeRecords(file, 156, 623);
    ResizeTable(file, 4108, 87, 255);
    ResizeTable(file, 4107, 25, 255);
    ResizeTable(file, 4105, 872, 1000);
    ResizeTable(file, 4106, 118, 500);
    file.major = 7;
    file.minor = 10;
}

// 7.10 -> 7.9: the same layout.
inline void To79(File& file) { file.minor = 9; }

// The rewrites from the newest release down: each turns a file of the
// release above it into one of its own release. Older releases are added at
// the end.
struct ReleaseRewrite {
    uint16_t major;
    uint16_t minor;
    void (*rewrite)(File&);
};
inline constexpr ReleaseRewrite kRewrites[] = {
    {8, 10, To810}, {8, 9, To89}, {8, 8, To88}, {8, 7, To87}, {8, 6, To86}, {8, 5, To85},
    {8, 4, To84},   {8, 3, To83}, {8, 2, To82}, {8, 1, To81}, {8, 0, To80}, {7, 10, To710}, {7, 9, To79},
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
