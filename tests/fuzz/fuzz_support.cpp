/*
 * Helpers shared by the fuzz targets: a scratch folder made on first use and removed at exit, file
 * writing, folder emptying, re-sealing a package's checksums after mutation, reporting a finding
 * by aborting, and one-time subsystem registration. Paths under ScratchDir are valid only after
 * its first call creates the folder.
 */
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "exe/config/register_subsystems.h"

namespace zvkfuzz {
namespace {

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
        // mkdtemp replaces XXXXXX in place, so pattern then holds the real folder name.
        if (!mkdtemp(pattern.data())) Finding("cannot make a scratch folder", 0);
        g_scratch = pattern;
        std::atexit(RemoveScratch);
    }
    return g_scratch;
}

void EnterScratchDir() {
    // The static runs chdir once per process; later calls only repeat its first result.
    static const bool inScratch = ::chdir(ScratchDir().c_str()) == 0;
    if (!inScratch) Finding("cannot enter the scratch folder", 0);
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

void SealPackage(Bytes& package) {
    cPkgFileHeader header;
    if (package.size() < sizeof header) return;
    std::memcpy(&header, package.data(), sizeof header);
    // dataEnd clamps dataLength to the bytes present: a dataLength of 1000 in a 100-byte package
    // ends the data at byte 100.
    const size_t dataEnd = sizeof header + std::min<size_t>(header.dataLength, package.size() - sizeof header);
    for (size_t at = sizeof header; at + sizeof(cPkgBlockHeader) <= dataEnd;) {
        cPkgBlockHeader block;
        std::memcpy(&block, &package[at], sizeof block);
        const size_t data = at + sizeof block;
        // Block data FCS is recomputed only when its data fits before dataEnd, but the block
        // header FCS is always reset.
        if (block.dataLength <= dataEnd - data)
            block.dataFcs = Fcs16Of(&package[data], block.dataLength);
        block.SetFcs();
        std::memcpy(&package[at], &block, sizeof block);
        // A blockLength shorter than its header or past dataEnd stops the walk, so it cannot loop
        // or overrun.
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
    // Aborting makes libFuzzer keep the input as a crash.
    std::abort();
}

void PlugSubsystems() {
    // The comma expression runs RegisterSubsystems once, through the static's initializer.
    static const bool plugged = (RegisterSubsystems(), true);
    (void)plugged;
}

}  // namespace zvkfuzz
