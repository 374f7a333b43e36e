// The configuration file target's mutator: a file taken apart and sealed
// again is the same file, and what the mutations make passes the reader's
// checks of lengths and FCS values (else every run would stop there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/store.h"
#include "fuzz/cfg_image.h"
#include "fuzz/cfg_mutator.h"
#include "fuzz/fuzz_support.h"

namespace {

using zvkfuzz::Bytes;

std::vector<Bytes> CorpusFiles(const char* folder = ZVK_FUZZ_CONFIG_CORPUS) {
    std::vector<Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_FALSE(files.empty()) << "no files in " << folder;
    return files;
}

// A stand-in for libFuzzer's byte mutations: one byte changed, or one put in.
uint32_t g_state = 1;
size_t FlipByte(uint8_t* data, size_t size, size_t maxSize) {
    g_state = g_state * 1103515245u + 12345u;
    if (size == 0 || (size < maxSize && g_state % 4 == 0)) {
        data[size] = static_cast<uint8_t>(g_state >> 16);
        return size + 1;
    }
    data[(g_state >> 8) % size] ^= static_cast<uint8_t>(1 + (g_state >> 24) % 255);
    return size;
}

class CfgMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        zvkfuzz::PlugSubsystems();
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        m_path = zvkfuzz::ScratchDir() + "/MUTATED.CFG";
    }
    void TearDown() override { CfgTerm(); }

    bool Verifies(const uint8_t* data, size_t size) {
        EXPECT_TRUE(zvkfuzz::WriteFile(m_path, data, size));
        return CfgFileVerify(m_path.c_str(), 8, 11) == CFGFILE_SUCCESS;
    }

    std::string m_path;
};

TEST_F(CfgMutatorTest, AFileTakenApartAndSealedIsTheSameFile) {
    for (const Bytes& file : CorpusFiles()) {
        zvkfuzz::CfgImage image;
        ASSERT_TRUE(zvkfuzz::ParseCfgImage(file.data(), file.size(), image));
        EXPECT_EQ(zvkfuzz::SealCfgImage(image), file);
    }
}

TEST_F(CfgMutatorTest, MutatedFilesPassTheReadersChecks) {
    constexpr size_t kMaxSize = 256 * 1024;
    constexpr uint32_t kRuns = 40;
    const std::vector<Bytes> files = CorpusFiles();
    uint32_t runs = 0, verified = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        Bytes buffer(kMaxSize);
        std::copy(files[f].begin(), files[f].end(), buffer.begin());
        size_t size = files[f].size();
        for (uint32_t run = 0; run < kRuns; ++run, ++runs) {
            // As libFuzzer does: a few mutations in a row, then a fresh start.
            if (run % 5 == 0) {
                std::copy(files[f].begin(), files[f].end(), buffer.begin());
                size = files[f].size();
            }
            size = zvkfuzz::MutateCfgFile(buffer.data(), size, kMaxSize, run * 31 + static_cast<uint32_t>(f), FlipByte);
            ASSERT_LE(size, kMaxSize);
            if (Verifies(buffer.data(), size)) ++verified;
        }
        Bytes crossed(kMaxSize);
        const Bytes& other = files[(f + 1) % files.size()];
        for (uint32_t seed = 0; seed < 10; ++seed) {
            const size_t made = zvkfuzz::CrossCfgFiles(files[f].data(), files[f].size(), other.data(), other.size(),
                                                       crossed.data(), kMaxSize, seed);
            if (made) {
                EXPECT_TRUE(Verifies(crossed.data(), made)) << seed;
            }
        }
    }
    // One mutation in sixteen changes the file's bytes as they are.
    EXPECT_GE(verified * 10, runs * 8) << verified << " of " << runs;
}

// What of a file names itself: ports run over themselves, rule items of a
// list name their own list.
struct SelfReferences {
    uint32_t ports = 0;
    uint32_t listItems = 0;
};

uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// The references of a file: each port record's index and lower port, and the
// bytes of each rule list's items (RU or MR), by the list's id.
struct FileReferences {
    struct Port {
        uint16_t block, index, lower;
    };
    std::vector<Port> ports;
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> ruleItems;
    struct Resource {
        uint16_t type, port;
    };
    std::vector<Resource> resources;
};

FileReferences ReferencesOf(const Bytes& file) {
    FileReferences found;
    zvkfuzz::CfgImage image;
    if (!zvkfuzz::ParseCfgImage(file.data(), file.size(), image)) return found;
    for (const auto& section : image.sections)
        for (const zvkfuzz::CfgChunk& chunk : section)
            for (const zvkfuzz::CfgRecordAt& r : zvkfuzz::CfgRecordsOf(chunk.data)) {
                const uint8_t* record = chunk.data.data() + r.offset;
                // A port record: its own index, then 4 bytes on, its lower port.
                if (r.id >= 129 && r.id <= 239 && r.length >= 14)
                    found.ports.push_back({r.id, Get16(record + 4), Get16(record + 10)});
                // A resource record: its type (the block id), number, port.
                if (r.id >= 513 && r.id <= 753 && r.length >= 8)
                    found.resources.push_back({r.id, Get16(record + 6)});
                if (r.id != 4099) continue;
                // A LIST block: entries of a 10-byte head (length, id, kind,
                // type, ...; the name's length last), the name, the
                // description (a length byte), then items of a length byte.
                for (size_t at = 13; at + 10 <= r.length;) {
                    const size_t length = Get16(record + at);
                    if (length < 10 || at + length > r.length) break;
                    const uint8_t id = record[at + 2], type = record[at + 4];
                    size_t item = at + 10 + record[at + 9];
                    if (item < at + length) item += 1 + record[item];
                    if (type == 1 || type == 2) {
                        std::vector<uint8_t> bytes;
                        for (; item < at + length && record[item] != 0; item += 1 + record[item])
                            for (size_t b = item + 1; b <= item + record[item] && b < at + length; ++b)
                                bytes.push_back(record[b]);
                        found.ruleItems.emplace_back(id, std::move(bytes));
                    }
                    at += length;
                }
            }
    return found;
}

SelfReferences SelfReferencesOf(const Bytes& file) {
    SelfReferences found;
    const FileReferences refs = ReferencesOf(file);
    for (const FileReferences::Port& port : refs.ports)
        if (port.index == port.lower) ++found.ports;
    for (const auto& [id, bytes] : refs.ruleItems)
        found.listItems += static_cast<uint32_t>(std::count(bytes.begin(), bytes.end(), id));
    return found;
}

TEST_F(CfgMutatorTest, ReferencesComeToNameTheirHolders) {
    constexpr size_t kMaxSize = 256 * 1024;
    uint32_t made = 0;
    // Counted over the files that name none of their holders: the seeds (the
    // corpus also holds inputs the fuzzer found, which may name them).
    uint32_t clean = 0;
    SelfReferences after;  // the mutated files that name more of their holders
    for (const Bytes& file : CorpusFiles()) {
        const SelfReferences original = SelfReferencesOf(file);
        if (original.ports != 0) continue;
        ++clean;
        for (uint32_t seed = 0; seed < 60; ++seed) {
            Bytes buffer(kMaxSize);
            std::copy(file.begin(), file.end(), buffer.begin());
            const size_t size = zvkfuzz::PointCfgReference(buffer.data(), file.size(), kMaxSize, seed);
            if (size == 0) continue;
            ++made;
            buffer.resize(size);
            EXPECT_TRUE(Verifies(buffer.data(), size)) << seed;
            const SelfReferences found = SelfReferencesOf(buffer);
            after.ports += found.ports > original.ports;
            after.listItems += found.listItems > original.listItems;
        }
    }
    EXPECT_GT(clean, 0u);
    EXPECT_GT(made, 0u);
    EXPECT_GT(after.ports, 0u);
    EXPECT_GT(after.listItems, 0u);
}

// Resources that name one port: two Ip resources one row of the IP port
// table, or two other resources one port block.
uint32_t SharedResourcePorts(const Bytes& file) {
    constexpr uint16_t kIp = 721, kNone = 0xFFFE;
    std::map<std::pair<bool, uint16_t>, uint32_t> named;
    for (const FileReferences::Resource& r : ReferencesOf(file).resources)
        if (r.port != kNone) ++named[{r.type == kIp, r.port}];
    uint32_t shared = 0;
    for (const auto& [port, count] : named) shared += count > 1;
    return shared;
}

// The command corpus's seed with rule lists, and the files the reference
// mutation makes of it with the seeds 0 .. count-1, each handed to visit.
Bytes SeedRules() {
    std::ifstream in(std::string(ZVK_FUZZ_COMMANDS_CORPUS) + "/seed-rules", std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename Visit>
void ForEachPointedFile(const Bytes& seed, uint32_t count, Visit visit) {
    constexpr size_t kMaxSize = 256 * 1024;
    Bytes buffer(kMaxSize);
    for (uint32_t s = 0; s < count; ++s) {
        std::copy(seed.begin(), seed.end(), buffer.begin());
        const size_t size = zvkfuzz::PointCfgReference(buffer.data(), seed.size(), kMaxSize, s);
        ASSERT_NE(size, 0u) << s;
        visit(s, Bytes(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(size)));
    }
}

// The reference mutation makes a resource name another resource's port in
// a fair share of the files of a seed (removing one of the two then meets
// the port the other names), and the files pass the reader's checks.
TEST_F(CfgMutatorTest, ResourcesComeToNameAnotherResourcesPort) {
    constexpr uint32_t kSeeds = 40;
    const Bytes seed = SeedRules();
    ASSERT_GE(ReferencesOf(seed).resources.size(), 2u);
    EXPECT_EQ(SharedResourcePorts(seed), 0u);
    uint32_t shared = 0;
    ForEachPointedFile(seed, kSeeds, [&](uint32_t s, const Bytes& file) {
        if (SharedResourcePorts(file) == 0) return;
        if (shared++ % 4 == 0) {
            EXPECT_TRUE(Verifies(file.data(), file.size())) << s;
        }
    });
    std::printf("of %u files: %u with a port that two resources name\n", kSeeds, shared);
    // One of the four kinds of reference.
    EXPECT_GE(shared * 10, kSeeds) << shared;
}

// The loops that the walks over a loaded file must end: rule lists whose
// operands lead back to one of them, PPP blocks whose lower ports lead into
// a loop of ports.
struct Loops {
    bool rules = false;
    bool pppLower = false;
};

Loops LoopsOf(const Bytes& file) {
    constexpr uint16_t kPppBlock = 146;
    Loops found;
    const FileReferences refs = ReferencesOf(file);
    std::map<uint8_t, std::vector<uint8_t>> operands;  // of each rule list: the bytes of its items
    for (const auto& [id, bytes] : refs.ruleItems) operands[id].insert(operands[id].end(), bytes.begin(), bytes.end());
    std::map<uint16_t, uint16_t> lower;                 // port index: lower port
    std::vector<uint16_t> ppp;
    for (const FileReferences::Port& port : refs.ports) {
        lower[port.index] = port.lower;
        if (port.block == kPppBlock) ppp.push_back(port.index);
    }
    // A rule list reached again from its own operands.
    for (const auto& [start, unused] : operands) {
        std::set<uint8_t> seen;
        std::vector<uint8_t> next = {start};
        while (!next.empty() && !found.rules) {
            const auto at = operands.find(next.back());
            next.pop_back();
            if (at == operands.end()) continue;
            for (uint8_t b : at->second) {
                if (b == start) found.rules = true;
                if (operands.count(b) && seen.insert(b).second) next.push_back(b);
            }
        }
    }
    for (uint16_t port : ppp) {
        std::set<uint16_t> seen;
        for (auto at = lower.find(port); at != lower.end() && !found.pppLower; at = lower.find(at->second))
            found.pppLower = !seen.insert(at->first).second;
    }
    return found;
}

// The reference mutation makes those loops of the seed with rule lists and
// an Ip over PPP in a fair share of its files (the walks that follow them
// are what the command target fuzzes), and the files pass the reader's checks.
TEST_F(CfgMutatorTest, ReferencesMakeLoopsOfRulesAndLowerPorts) {
    constexpr uint32_t kSeeds = 100;
    const Bytes seed = SeedRules();
    ASSERT_FALSE(seed.empty());
    EXPECT_FALSE(LoopsOf(seed).rules);
    EXPECT_FALSE(LoopsOf(seed).pppLower);
    uint32_t rules = 0, ppp = 0;
    ForEachPointedFile(seed, kSeeds, [&](uint32_t s, const Bytes& file) {
        if (s % 20 == 0) {
            EXPECT_TRUE(Verifies(file.data(), file.size())) << s;
        }
        const Loops loops = LoopsOf(file);
        rules += loops.rules;
        ppp += loops.pppLower;
    });
    std::printf("of %u files: %u with a rule loop, %u with a PPP block over a loop\n", kSeeds, rules, ppp);
    EXPECT_GE(rules * 20, kSeeds) << rules;
    EXPECT_GE(ppp * 50, kSeeds) << ppp;
}

// A table piece whose first row number is 65535 numbers its later rows
// past the 16 bits (0, 1 ...): pointing a row's field at a row must still
// find the row by its place, not by its wrapped number.
TEST_F(CfgMutatorTest, RowNumbersThatWrapStillPointInsideThePiece) {
    constexpr size_t kMaxSize = 256 * 1024;
    const Bytes seed = SeedRules();
    zvkfuzz::CfgImage image;
    ASSERT_TRUE(zvkfuzz::ParseCfgImage(seed.data(), seed.size(), image));
    uint32_t wrapped = 0;
    for (auto& section : image.sections)
        for (zvkfuzz::CfgChunk& chunk : section) {
            for (const zvkfuzz::CfgRecordAt& r : zvkfuzz::CfgRecordsOf(chunk.data)) {
                if (r.id < 4097 || r.id > 4188 || r.length < kCfgRecordHeadSize + kCfgTablePieceHeadSize + 6) continue;
                uint8_t* first = chunk.data.data() + r.offset + kCfgRecordHeadSize + 1;
                first[0] = 0xFF;
                first[1] = 0xFF;
                ++wrapped;
            }
            chunk.Changed();
        }
    ASSERT_GT(wrapped, 0u);
    const Bytes file = zvkfuzz::SealCfgImage(image);
    Bytes buffer(kMaxSize);
    for (uint32_t s = 0; s < 600; ++s) {
        std::copy(file.begin(), file.end(), buffer.begin());
        const size_t size = zvkfuzz::PointCfgReference(buffer.data(), file.size(), kMaxSize, s);
        ASSERT_LE(size, kMaxSize) << s;
    }
}

}  // namespace
