// The package maker against its floor: `fardox -a` of a tree of 763 files
// (about 6.5 MB) beside `tar cf` of the same tree, and `fardox -x -y` of its
// package (which syncs what it wrote) beside `tar xf` of the tree followed by
// `sync -f` of the same file system; all run as programs and timed by the
// wall clock.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 7;
constexpr int kFilesPerFolder = 109;  // 763 files

// Bytes of one file: words repeated with numbers in them (text that packs)
// followed by a share of noise (bytes that do not).
std::string FileBytes(uint32_t seed, size_t size)
{
    static const char* const kWords[] = {"<td class=\"cell\">", "</td>", "value", "config", "\r\n", "ZVK ", "port "};
    std::string bytes;
    bytes.reserve(size);
    uint32_t x = seed * 2654435761u + 1;
    while (bytes.size() < size * 3 / 4) {
        x = x * 1103515245u + 12345u;
        bytes += kWords[(x >> 16) % 7];
        bytes += std::to_string((x >> 8) % 1000);
    }
    while (bytes.size() < size) {
        x = x * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(x >> 24));
    }
    bytes.resize(size);
    return bytes;
}

// The tree and its list, made once in a scratch folder.
struct Tree {
    fs::path dir;
    bool ready = false;
};

const Tree& TheTree()
{
    // Never destroyed, so that the removal at exit still knows the folder.
    static const Tree& tree = *new Tree([] {
        Tree t;
        std::error_code error;
        std::string name = "zvk_fardox_bench_";
        name += std::to_string(getpid());
        t.dir = fs::temp_directory_path(error) / name;
        fs::create_directories(t.dir / "web", error);
        std::string list = "<ZVKPCKCFG>\n";
        for (int f = 0; f < kFolders; ++f) {
            std::string folder = "d";
            folder += std::to_string(f);
            fs::create_directories(t.dir / "web" / folder, error);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const uint32_t n = static_cast<uint32_t>(f * kFilesPerFolder + i);
                // Mostly small files, every tenth a large one.
                const size_t size = i % 10 == 0 ? 40000 + n * 37 % 30000 : 500 + n * 131 % 5000;
                std::string file = "f";
                file += std::to_string(i);
                file += ".htm";
                std::ofstream(t.dir / "web" / folder / file, std::ios::binary)
                    << FileBytes(n, size);
            }
        }
        list += "  <file type=\"6\" recur=\"yes\" path=\"\\WEB\">web\\*.htm</file>\n</ZVKPCKCFG>\n";
        std::ofstream(t.dir / "FARDOX.XML", std::ios::binary) << list;
        t.ready = !error;
        std::atexit([] { std::error_code e; fs::remove_all(TheTree().dir, e); });
        return t;
    }());
    return tree;
}

// Runs a program in the tree's folder; true on exit 0.
bool Run(const char* program, std::initializer_list<const char*> args)
{
    return BenchRun(TheTree().dir, program, args);
}

void BM_FardoxCreate(benchmark::State& state)
{
    if (!TheTree().ready)
        return state.SkipWithError("no tree");
    for (auto _ : state)
        if (!Run(FARDOX_BIN, {"-a", "-y", "-cFARDOX.XML", "-pOUT.PKG"}))
            return state.SkipWithError("fardox failed");
}

// The floor: an archive of the same tree by tar.
void BM_FardoxCreateFloorTar(benchmark::State& state)
{
    if (!TheTree().ready)
        return state.SkipWithError("no tree");
    for (auto _ : state)
        if (!Run("tar", {"cf", "OUT.TAR", "web"}))
            return state.SkipWithError("tar failed");
}

BENCHMARK(BM_FardoxCreate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FardoxCreateFloorTar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The package and the archive of the tree that the extractions read, made
// once; false when either cannot be made.
bool ExtractInputs()
{
    static const bool made = TheTree().ready && Run(FARDOX_BIN, {"-a", "-y", "-cFARDOX.XML", "-pEXTRACT.PKG"}) &&
                             Run("tar", {"cf", "EXTRACT.TAR", "web"});
    return made;
}

// Each extraction goes into an empty folder; the removal of the last one is
// on the disk before the clock starts, so that no run syncs another's work.
bool FreshExtractDir()
{
    std::error_code error;
    const fs::path out = TheTree().dir / "OUT";
    fs::remove_all(out, error);
    fs::create_directory(out, error);
    const int fd = ::open(TheTree().dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return !error && synced;
}

// Times the extraction into an empty folder, made before each run's clock
// starts; false from extract stops the benchmark with the error.
template <typename Extract>
void TimeExtractions(benchmark::State& state, const char* failed, Extract extract)
{
    if (!ExtractInputs())
        return state.SkipWithError("no package or archive");
    for (auto _ : state) {
        state.PauseTiming();
        const bool fresh = FreshExtractDir();
        state.ResumeTiming();
        if (!fresh)
            return state.SkipWithError("no extraction folder");
        if (!extract())
            return state.SkipWithError(failed);
    }
}

void BM_FardoxExtract(benchmark::State& state)
{
    TimeExtractions(state, "fardox failed", [] { return Run(FARDOX_BIN, {"-x", "-y", "-pEXTRACT.PKG", "-dOUT"}); });
}

// The floor: the archive of the same tree extracted by tar, then its file
// system synced.
void BM_FardoxExtractFloorTarSync(benchmark::State& state)
{
    TimeExtractions(state, "tar or sync failed",
                    [] { return Run("tar", {"xf", "EXTRACT.TAR", "-C", "OUT"}) && Run("sync", {"-f", "OUT"}); });
}

BENCHMARK(BM_FardoxExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_FardoxExtractFloorTarSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
