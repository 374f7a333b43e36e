// Benchmark entry: the subsystems plug into the store as the program's
// start-up does.
#include <benchmark/benchmark.h>

#include "exe/config/register_subsystems.h"

int main(int argc, char** argv) {
    RegisterSubsystems();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
