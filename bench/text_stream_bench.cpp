// The text stream builds every line both programs print.
#include <benchmark/benchmark.h>

#include "common/text/text_stream.h"

namespace {

// Each iteration rebinds the same buffer, so every pass writes its 64 lines from the start, and
// one item is one line.
void BM_AppendTextLine(benchmark::State& state)
{
    char buffer[5120];
    cTextStream ts;
    for (auto _ : state) {
        ts.Bind(buffer, sizeof buffer);
        for (int i = 0; i < 64; ++i)
            ts.AppendTextWidth("Eth-1", -15).AppendText("Ethernet port").AppendNewline();
        // DoNotOptimize keeps the finished text from being dropped as unused.
        benchmark::DoNotOptimize(ts.Finish());
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_AppendTextLine);

void BM_AppendNumbers(benchmark::State& state)
{
    char buffer[5120];
    cTextStream ts;
    for (auto _ : state) {
        ts.Bind(buffer, sizeof buffer);
        for (uint32_t i = 0; i < 256; ++i)
            ts.AppendUIntFormat(i * 2654435761u, 12, 1).AppendHexFormat(i, 0, 4);
        benchmark::DoNotOptimize(ts.Finish());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_AppendNumbers);

}  // namespace
