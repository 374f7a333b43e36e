// Saving and loading the whole configuration: the factory configuration
// written to a file and read back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"

namespace {

// Makes a uniquely named empty file under /tmp and returns its path; the descriptor is closed at
// once because the saves and loads open the file again by name.
std::string TempPath()
{
    char name[] = "/tmp/zvkbench_XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0)
        close(fd);
    return name;
}

void BM_SaveFactoryConfiguration(benchmark::State& state)
{
    const std::string path = TempPath();
    CfgInit();
    if (CfgSetFactoryDefaults() != 0) {
        state.SkipWithError("factory configuration failed");
        return;
    }
    // Each iteration saves the same factory store over the same file, so the timing covers the
    // save alone, not building the configuration.
    for (auto _ : state)
        benchmark::DoNotOptimize(CfgSave(path.c_str(), kCfgSaveConf, false));
    CfgTerm();
    unlink(path.c_str());
}
BENCHMARK(BM_SaveFactoryConfiguration)->Unit(benchmark::kMillisecond);

void BM_LoadFactoryConfiguration(benchmark::State& state)
{
    const std::string path = TempPath();
    CfgInit();
    if (CfgSetFactoryDefaults() != 0 || CfgSave(path.c_str(), kCfgSaveConf, true) != 0) {
        state.SkipWithError("factory configuration failed");
        return;
    }
    // The store is torn down before the loop, so each iteration times a full CfgInit, CfgLoad and
    // CfgTerm cycle from an empty store.
    CfgTerm();
    for (auto _ : state) {
        CfgInit();
        benchmark::DoNotOptimize(CfgLoad(path.c_str()));
        CfgTerm();
    }
    unlink(path.c_str());
}
BENCHMARK(BM_LoadFactoryConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace
