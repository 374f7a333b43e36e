// Items added one by one (ListItemAdd, as A LIST: adds them) to one IP or IS
// list in random order, beside the same items spread over every free list:
// each add finds an equal item and the new item's place in its run, then
// opens a slot in the array that all lists share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "lists/list_service.h"
#include "run_program.h"

namespace {

constexpr uint32_t kLargestAdds = 200000;

// A configuration that takes the largest adds, made by config.
const std::string& ItemsFile()
{
    static const std::string file = []() -> std::string {
        char pattern[] = "/tmp/zvkbench_items_XXXXXX";
        if (!mkdtemp(pattern))
            return {};
        static std::string removed;
        removed = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        const std::string dir = pattern;
        FILE* f = std::fopen((dir + "/SETUP.TXT").c_str(), "wb");
        if (!f)
            return {};
        std::fputs("S G listitems:200000\r\nSAVE CONF\r\n", f);
        std::fclose(f);
        if (!BenchRun(dir, CONFIG_BIN, {"-cc", "-dcs", "-iSETUP.TXT", "-oSETUP.OUT"}))
            return {};
        return dir + "/DAVODIR.CFG";
    }();
    return file;
}

// A bijection of 32-bit numbers: distinct items in an order with no pattern.
uint32_t Mix(uint32_t x)
{
    x = (x ^ (x >> 16)) * 0x7feb352du;
    x = (x ^ (x >> 15)) * 0x846ca68bu;
    return x ^ (x >> 16);
}

// n distinct item texts of the type in random order: addresses, or texts of
// letters and digits whose letters take either case.
const std::vector<std::string>& Items(uint8_t type, uint32_t n)
{
    static std::map<std::pair<uint8_t, uint32_t>, std::vector<std::string>> made;
    std::vector<std::string>& items = made[{type, n}];
    if (!items.empty())
        return items;
    char text[32];
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t x = Mix(i + 1);
        if (type == kListItemIP) {
            std::snprintf(text, sizeof text, "%u.%u.%u.%u", x >> 24, (x >> 16) & 255, (x >> 8) & 255, x & 255);
        } else {
            const uint32_t cases = Mix(x);
            size_t k = 0;
            for (int d = 0; d < 7; ++d, x /= 36) {
                const uint32_t digit = x % 36;
                char c = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
                if (c >= 'a' && ((cases >> d) & 1))
                    c = static_cast<char>(c - 'a' + 'A');
                text[k++] = c;
            }
            text[k] = '\0';
        }
        items.emplace_back(text);
    }
    return items;
}

// A fresh load of the configuration with lists of the type: one, or every
// free one up to count; their ids, none when the load fails.
std::vector<uint32_t> FreshLists(uint8_t type, uint32_t count)
{
    std::vector<uint32_t> ids;
    CfgInit();
    if (CfgLoad(ItemsFile().c_str()) != 0 || ListItemMaxRows() < kLargestAdds)
        return ids;
    char name[17];
    for (uint32_t l = 0; l < count; ++l) {
        std::snprintf(name, sizeof name, "big%u", l);
        uint8_t id = 0;
        if (ListCreate(type, name, nullptr, kListKindUser) != 0 || !ListExists(name, &id))
            break;
        ids.push_back(id);
    }
    return ids;
}

// range(0) items of the type (as many as the table still takes: the factory
// lists hold a few) added to range(1) lists, item k to list k mod lists.
void AddItems(benchmark::State& state, uint8_t type)
{
    if (ItemsFile().empty())
        return state.SkipWithError("no configuration");
    const std::vector<std::string>& items = Items(type, static_cast<uint32_t>(state.range(0)));
    uint32_t n = 0;
    size_t lists = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<uint32_t> ids = FreshLists(type, static_cast<uint32_t>(state.range(1)));
        n = std::min(static_cast<uint32_t>(items.size()), ListItemMaxRows() - ListItemUsedRows());
        lists = ids.size();
        state.ResumeTiming();
        if (ids.empty()) {
            state.SkipWithError("no lists");
            break;
        }
        int refused = 0;
        for (uint32_t k = 0; k < n && refused == 0; ++k)
            refused = ListItemAdd(ids[k % ids.size()], items[k].c_str(), nullptr);
        if (refused != 0) {
            state.SkipWithError("an add was refused");
            break;
        }
        state.PauseTiming();
        CfgTerm();
        state.ResumeTiming();
    }
    CfgTerm();
    state.counters["items"] = n;
    state.counters["lists"] = static_cast<double>(lists);
}

void BM_ListAddIp(benchmark::State& state) { AddItems(state, kListItemIP); }
void BM_ListAddIs(benchmark::State& state) { AddItems(state, kListItemIS); }

// One list, and every free list (248 in the factory configuration).
void Sizes(benchmark::internal::Benchmark* b)
{
    for (int64_t lists : {1, 250})
        for (int64_t n : {25000, 50000, 100000, 200000})
            b->Args({n, lists});
}

BENCHMARK(BM_ListAddIp)->Apply(Sizes)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAddIs)->Apply(Sizes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
