#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_header.h"
#include "exe/config/register_subsystems.h"

namespace zvkfuzz {
namespace {

constexpr size_t kHeaderSize = 79;
constexpr size_t kChunkData = 32768;
constexpr size_t kMaxChunks = 0x7FFF;
constexpr size_t kPadUnit = 1024;
constexpr uint16_t kRawFlag = 0x8000;

void Put16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// Raw chunks of whole records, each at most 32768 bytes; a record whose
// length does not hold ends the walk and the rest goes as it is.
struct Section {
    Bytes bytes;
    uint16_t chunks = 0;
};

Section PackSection(const uint8_t* data, size_t size) {
    Section out;
    size_t at = 0;
    while (at < size && out.chunks < kMaxChunks) {
        size_t end = at;
        while (end < size) {
            const size_t left = size - end;
            const size_t length = left >= 2 ? Get16(data + end) : left;
            if (length < 4 || length > left) {
                end = size;
                break;
            }
            if (end + length - at > kChunkData) break;
            end += length;
        }
        if (end == at || end - at > kChunkData) end = at + std::min(kChunkData, size - at);
        const uint16_t length = static_cast<uint16_t>(end - at);
        ++out.chunks;
        Put16(out.bytes, static_cast<uint16_t>(out.chunks | kRawFlag));
        Put16(out.bytes, length);
        Put16(out.bytes, Fcs16Of(data + at, length));
        out.bytes.insert(out.bytes.end(), data + at, data + end);
        at = end;
    }
    return out;
}

// The records are stored whole, most of them zero or repeated table rows,
// so the input form packs them: a byte other than 0 stands for itself; a 0
// byte starts a token, a number v (7-bit groups, low first, bit 7 on all but
// the last): v even is a run of v/2 + 1 zero bytes; v odd copies v/2 + 4
// bytes from a distance that follows as a second number (1 is the byte just
// written; copies may overlap). Unpacking never makes more than this:
constexpr size_t kMaxRecordBytes = 16u << 20;
constexpr size_t kMinCopy = 4;

bool ReadNumber(const uint8_t* data, size_t size, size_t& at, uint64_t& value) {
    value = 0;
    for (int shift = 0; at < size && shift < 42; shift += 7) {
        const uint8_t group = data[at++];
        value |= uint64_t(group & 0x7F) << shift;
        if (!(group & 0x80)) return true;
    }
    return false;
}

void PutNumber(Bytes& out, uint64_t value) {
    do {
        const uint8_t group = value & 0x7F;
        value >>= 7;
        out.push_back(static_cast<uint8_t>(group | (value != 0 ? 0x80 : 0)));
    } while (value != 0);
}

Bytes ExpandRecords(const uint8_t* data, size_t size) {
    Bytes out;
    for (size_t at = 0; at < size && out.size() < kMaxRecordBytes;) {
        const uint8_t byte = data[at++];
        if (byte != 0) {
            out.push_back(byte);
            continue;
        }
        uint64_t v = 0, distance = 0;
        if (!ReadNumber(data, size, at, v)) break;
        const uint64_t room = kMaxRecordBytes - out.size();
        if (!(v & 1)) {
            out.resize(out.size() + std::min<uint64_t>(v / 2 + 1, room), 0);
            continue;
        }
        if (!ReadNumber(data, size, at, distance) || distance == 0 || distance > out.size()) break;
        const uint64_t length = std::min<uint64_t>(v / 2 + kMinCopy, room);
        for (uint64_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
    return out;
}

Bytes PackRecords(const Bytes& data) {
    Bytes out;
    std::unordered_map<uint32_t, size_t> last;  // 4 bytes -> where they last began
    auto key = [&](size_t at) {
        uint32_t k;
        std::memcpy(&k, &data[at], sizeof k);
        return k;
    };
    for (size_t at = 0; at < data.size();) {
        if (data[at] == 0) {
            size_t end = at;
            while (end < data.size() && data[end] == 0) ++end;
            out.push_back(0);
            PutNumber(out, uint64_t(end - at - 1) * 2);
            at = end;
            continue;
        }
        size_t length = 0, from = 0;
        if (at + kMinCopy <= data.size()) {
            const auto found = last.find(key(at));
            if (found != last.end()) {
                from = found->second;
                while (at + length < data.size() && data[from + length] == data[at + length]) ++length;
            }
            last[key(at)] = at;
        }
        if (length >= 8) {
            out.push_back(0);
            PutNumber(out, uint64_t(length - kMinCopy) * 2 + 1);
            PutNumber(out, at - from);
            for (size_t i = at + 1; i < at + length && i + kMinCopy <= data.size(); ++i) last[key(i)] = i;
            at += length;
        } else {
            out.push_back(data[at++]);
        }
    }
    return out;
}

std::string g_scratch;

void RemoveScratch() {
    std::error_code ec;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}

}  // namespace

const std::string& ScratchDir() {
    if (g_scratch.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zvkfuzz_XXXXXX";
        if (!mkdtemp(pattern.data())) Finding("cannot make a scratch folder", 0);
        g_scratch = pattern;
        std::atexit(RemoveScratch);
    }
    return g_scratch;
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

void EmptyDir(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
}

Bytes PackConfigFile(const uint8_t* input, size_t inputSize) {
    const Bytes records = ExpandRecords(input, inputSize);
    const uint8_t* data = records.data();
    size_t size = records.size();
    uint32_t length1 = 0;
    if (size >= 4) std::memcpy(&length1, data, sizeof length1);
    data += std::min<size_t>(size, 4);
    size -= std::min<size_t>(size, 4);
    const size_t split = std::min<size_t>(length1, size);
    const Section s1 = PackSection(data, split);
    const Section s2 = PackSection(data + split, size - split);
    cCfgFileHeaderEx header;
    header.Init();
    header.SetVersion(kCfgFileMajor, kCfgFileMinor);
    header.SetRevision(kCfgFileRevision);
    header.SetState(kCfgStateSaved);
    header.SetFlags(0x8000);
    header.SetSect1Length(static_cast<uint32_t>(s1.bytes.size()));
    header.SetSect1Fcs(s1.bytes.empty() ? 0 : Fcs16Of(s1.bytes.data(), static_cast<uint32_t>(s1.bytes.size())));
    header.SetSect1ChunkCount(s1.chunks);
    header.SetSect2Length(static_cast<uint32_t>(s2.bytes.size()));
    header.SetSect2Fcs(s2.bytes.empty() ? 0 : Fcs16Of(s2.bytes.data(), static_cast<uint32_t>(s2.bytes.size())));
    header.SetSect2ChunkCount(s2.chunks);
    const size_t total = kHeaderSize + s1.bytes.size() + s2.bytes.size();
    const size_t rounded = (total + kPadUnit - 1) / kPadUnit * kPadUnit;
    header.SetFileLength(static_cast<uint32_t>(rounded));
    header.SetFcs();
    Bytes file(header.Bytes(), header.Bytes() + kHeaderSize);
    file.insert(file.end(), s1.bytes.begin(), s1.bytes.end());
    file.insert(file.end(), s2.bytes.begin(), s2.bytes.end());
    file.resize(rounded, 0);
    return file;
}

Bytes UnpackConfigFile(const Bytes& file) {
    if (file.size() < kHeaderSize || CmpInit() != kCmpOk) return {};
    cCfgFileHeaderEx header;
    header.Init();
    std::memcpy(header.Bytes(), file.data(), kHeaderSize);
    if (!header.IsValid()) return {};
    const size_t lengths[2] = {header.GetBodyLength(), header.GetSect2Length()};
    Bytes records[2];
    size_t at = kHeaderSize;
    for (int s = 0; s < 2; ++s) {
        const size_t end = at + lengths[s];
        if (end > file.size()) return {};
        while (at + 6 <= end) {
            const uint16_t index = Get16(&file[at]);
            const uint16_t length = Get16(&file[at + 2]);
            if (at + 6 + length > end) return {};
            const uint8_t* payload = &file[at + 6];
            if (index & kRawFlag) {
                records[s].insert(records[s].end(), payload, payload + length);
            } else {
                Bytes out(kChunkData + 4096);
                uint32_t expanded = static_cast<uint32_t>(out.size());
                if (CmpDecompress(payload, length, out.data(), &expanded) != kCmpOk) return {};
                records[s].insert(records[s].end(), out.begin(), out.begin() + expanded);
            }
            at += 6 + length;
        }
        at = end;
    }
    Bytes input(4);
    const uint32_t length1 = static_cast<uint32_t>(records[0].size());
    std::memcpy(input.data(), &length1, sizeof length1);
    input.insert(input.end(), records[0].begin(), records[0].end());
    input.insert(input.end(), records[1].begin(), records[1].end());
    return PackRecords(input);
}

void SealPackage(Bytes& package) {
    cPkgFileHeader header;
    if (package.size() < sizeof header) return;
    std::memcpy(&header, package.data(), sizeof header);
    const size_t dataEnd = sizeof header + std::min<size_t>(header.dataLength, package.size() - sizeof header);
    for (size_t at = sizeof header; at + sizeof(cPkgBlockHeader) <= dataEnd;) {
        cPkgBlockHeader block;
        std::memcpy(&block, &package[at], sizeof block);
        const size_t data = at + sizeof block;
        if (block.dataLength <= dataEnd - data)
            block.dataFcs = Fcs16Of(&package[data], block.dataLength);
        block.SetFcs();
        std::memcpy(&package[at], &block, sizeof block);
        if (block.blockLength < sizeof block || block.blockLength > dataEnd - at) break;
        at += block.blockLength;
    }
    header.fileLength = static_cast<uint32_t>(package.size());
    header.dataFcs = Fcs16Of(&package[sizeof header], static_cast<uint32_t>(dataEnd - sizeof header));
    header.SetFcs();
    std::memcpy(package.data(), &header, sizeof header);
}

void Finding(const char* what, int code) {
    std::fprintf(stderr, "fuzz finding: %s (%d)\n", what, code);
    std::fflush(stderr);
    std::abort();
}

void PlugSubsystems() {
    static const bool plugged = (RegisterSubsystems(), true);
    (void)plugged;
}

}  // namespace zvkfuzz
