// Command files run by config in a process of its own (-i, -o), timed by the
// processor time of that process: a long file of settings, D I on a large boot
// image, files of adds that fill a quarter, a half and the whole of a table,
// and SAVE CONF beside EXIT alone, quiet and with every core busy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "lists/list_service.h"
#include "run_program.h"

namespace {

constexpr uint32_t kUserTable = 4104;
constexpr uint32_t kSipTable = 4159;
// As the maximum configuration fills them: 16 lines of 50 numbers a list.
constexpr uint32_t kItemsPerLine = 50;
constexpr uint32_t kLinesPerList = 16;

std::string ScratchRoot()
{
    static const std::string root = [] {
        char pattern[] = "/tmp/zvkbench_cmd_XXXXXX";
        if (!mkdtemp(pattern))
            return std::string();
        static std::string removed;
        removed = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return std::string(pattern);
    }();
    return root;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// A folder with a configuration made by config from the commands given
// (each run from a new command file, with -cc on the first).
std::string MakeFolder(const std::string& name, std::initializer_list<const char*> commands)
{
    const std::string dir = ScratchRoot() + "/" + name;
    std::filesystem::create_directories(dir);
    std::string text;
    for (const char* c : commands)
        text.append(c).append("\r\n");
    if (!WriteFile(dir + "/SETUP.TXT", text) || !WriteFile(dir + "/EMPTY.TXT", "") ||
        !BenchRun(dir, CONFIG_BIN, {"-cc", "-dcs", "-iSETUP.TXT", "-oSETUP.OUT"}))
        return std::string();
    return dir;
}

// 50,000 settings of 44 characters and CR LF (2.3 MB): no table grows, so
// the file costs its reading, its commands and their output at an even rate.
std::string SettingsFile()
{
    std::string text;
    char line[64];
    for (int i = 0; i < 50000; ++i) {
        static const char* const forms[] = {
            "S G LOCATION:Building-07/Floor-03/Rack-%05d\r\n",
            "S P RES:Cp-1 DESCR:\"Control port site %05d\"\r\n",
            "S G CONTACT:net-ops@example.org/ext-44-%05d\r\n",
            "S G SYSNAME:zvk-%05d.branch-007.example.org\r\n",
        };
        std::snprintf(line, sizeof line, forms[i % 4], i);
        text += line;
    }
    return text;
}

const std::string& SettingsFolder()
{
    static const std::string dir = [] {
        std::string d = MakeFolder("settings", {"SAVE CONF"});
        if (!d.empty() && !WriteFile(d + "/CMD.TXT", SettingsFile()))
            d.clear();
        return d;
    }();
    return dir;
}

// Runs config on a command file of the folder; false (and the benchmark
// skipped) when it fails.
bool RunFile(benchmark::State& state, const std::string& dir, const char* input, BenchCpu* cpu)
{
    const std::string option = std::string("-i") + input;
    if (BenchRunCpu(dir, CONFIG_BIN, {"-dcs", option.c_str(), "-oOUT.TXT"}, cpu))
        return true;
    state.SkipWithError("config failed");
    return false;
}

// The 50,000-line file; the time is config's processor time.
void BM_CommandFile50k(benchmark::State& state)
{
    const std::string& dir = SettingsFolder();
    if (dir.empty())
        return state.SkipWithError("no folder");
    BenchCpu cpu, sum;
    for (auto _ : state) {
        if (!RunFile(state, dir, "CMD.TXT", &cpu))
            return;
        state.SetIterationTime(cpu.Total());
        sum.user += cpu.user;
        sum.system += cpu.system;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["user_s"] = sum.user / n;
    state.counters["system_s"] = sum.system / n;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(dir + "/CMD.TXT"));
    state.counters["out_bytes"] = static_cast<double>(std::filesystem::file_size(dir + "/OUT.TXT"));
}

// The floor of the above: start-up and end with an empty command file.
void BM_CommandFileEmpty(benchmark::State& state)
{
    const std::string& dir = SettingsFolder();
    if (dir.empty())
        return state.SkipWithError("no folder");
    BenchCpu cpu;
    for (auto _ : state) {
        if (!RunFile(state, dir, "EMPTY.TXT", &cpu))
            return;
        state.SetIterationTime(cpu.Total());
    }
}

// D I on a boot image of 64 MiB without the version marker: the whole image
// is scanned for it.
void BM_ShowInfoBootImage(benchmark::State& state)
{
    static const std::string dir = [] {
        std::string d = MakeFolder("info", {"SAVE CONF"});
        std::string image(64u << 20, '\0');
        uint32_t x = 12345;
        for (char& c : image) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
        if (d.empty() || !WriteFile(d + "/ZVKBOOT.IMG", image) || !WriteFile(d + "/CMD.TXT", "D I\r\n"))
            d.clear();
        return d;
    }();
    if (dir.empty())
        return state.SkipWithError("no folder");
    BenchCpu cpu;
    for (auto _ : state) {
        if (!RunFile(state, dir, "CMD.TXT", &cpu))
            return;
        state.SetIterationTime(cpu.Total());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (64 << 20));
}

// ---- Bulk adds ----

// The configuration with the largest tables and the services the adds need;
// how many rows each table still takes, read from its load.
struct BulkFolder {
    std::string dir;
    uint32_t freeUsers = 0;
    uint32_t freeSip = 0;
    uint32_t freeItems = 0;
};

const BulkFolder& Bulk()
{
    static const BulkFolder bulk = [] {
        BulkFolder b;
        b.dir = MakeFolder("bulk", {"S G maxusers:10000 maxsipnumbers:30000 listitems:200000", "SAVE CONF"});
        if (b.dir.empty())
            return b;
        const std::string setup = b.dir + "/SETUP.TXT";
        if (!WriteFile(setup, "A RES:CtiSip\r\nSAVE CONF\r\n") ||
            !BenchRun(b.dir, CONFIG_BIN, {"-dcs", "-iSETUP.TXT", "-oSETUP.OUT"})) {
            b.dir.clear();
            return b;
        }
        CfgTerm();
        CfgInit();
        if (CfgLoad((b.dir + "/DAVODIR.CFG").c_str()) != 0) {
            b.dir.clear();
            return b;
        }
        b.freeUsers = TabCapacity(kUserTable) - TabRowCount(kUserTable);
        b.freeSip = TabCapacity(kSipTable) - TabRowCount(kSipTable);
        b.freeItems = ListItemMaxRows() - ListItemUsedRows();
        CfgTerm();
        return b;
    }();
    return bulk;
}

std::string UserAdds(uint32_t n)
{
    std::string text;
    char line[32];
    for (uint32_t i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "A USER:u%05u\r\n", i);
        text += line;
    }
    return text;
}

std::string SipAdds(uint32_t n)
{
    std::string text;
    char line[48];
    for (uint32_t i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "A SIP NUM NUMx:%u\r\n", 50000000 + i);
        text += line;
    }
    return text;
}

// Lists created as needed, 50 numbers a line.
std::string ListItemAdds(uint32_t n)
{
    std::string text;
    char word[32];
    uint32_t number = 10000000;
    for (uint32_t list = 1, done = 0; done < n; ++list) {
        std::snprintf(word, sizeof word, "l%05u", list);
        const std::string name = word;
        text += "LIST CREATE " + name + " IN\r\n";
        for (uint32_t line = 0; line < kLinesPerList && done < n; ++line) {
            text += "A LIST:" + name;
            for (uint32_t k = 0; k < kItemsPerLine && done < n; ++k, ++done) {
                std::snprintf(word, sizeof word, " %u", number++);
                text += word;
            }
            text += "\r\n";
        }
    }
    return text;
}

// The least processor time of a few runs of config on a command file: the
// machine's other work adds to a run, never takes away.
bool LeastCpu(benchmark::State& state, const std::string& dir, const char* input, double* seconds)
{
    *seconds = 1e9;
    for (int i = 0; i < 3; ++i) {
        BenchCpu cpu;
        if (!RunFile(state, dir, input, &cpu))
            return false;
        *seconds = std::min(*seconds, cpu.Total());
    }
    return true;
}

// Adds that fill range(0) quarters of a table; the time is the processor
// time of config less that of an empty command file (the start-up on the
// largest tables and the end).
void BulkAdds(benchmark::State& state, const char* name, uint32_t BulkFolder::*free,
              std::string (*make)(uint32_t))
{
    const BulkFolder& b = Bulk();
    if (b.dir.empty())
        return state.SkipWithError("no folder");
    const uint32_t n = static_cast<uint32_t>(static_cast<uint64_t>(b.*free) * state.range(0) / 4);
    const std::string input = std::string(name) + ".TXT";
    if (!WriteFile(b.dir + "/" + input, make(n)))
        return state.SkipWithError("no command file");
    for (auto _ : state) {
        double adds = 0, floor = 0;
        if (!LeastCpu(state, b.dir, input.c_str(), &adds) || !LeastCpu(state, b.dir, "EMPTY.TXT", &floor))
            return;
        state.SetIterationTime(std::max(adds - floor, 1e-6));
    }
    state.SetComplexityN(n);
    state.counters["rows"] = n;
}

void BM_BulkAddUsers(benchmark::State& state) { BulkAdds(state, "USERS", &BulkFolder::freeUsers, UserAdds); }
void BM_BulkAddSipNumbers(benchmark::State& state) { BulkAdds(state, "SIP", &BulkFolder::freeSip, SipAdds); }
void BM_BulkAddListItems(benchmark::State& state)
{
    BulkAdds(state, "ITEMS", &BulkFolder::freeItems, ListItemAdds);
}

// ---- The save's judge beside the start-up ----

// Busy loops on every core while it lives: a machine under load.
class BusyCores {
public:
    explicit BusyCores(bool on)
    {
        const long cores = on ? ::sysconf(_SC_NPROCESSORS_ONLN) : 0;
        for (long i = 0; i < cores; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                volatile uint64_t spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyCores()
    {
        for (pid_t pid : m_pids)
            ::kill(pid, SIGKILL);
        for (pid_t pid : m_pids)
            ::waitpid(pid, nullptr, 0);
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<pid_t> m_pids;
};

// Processor time of this process and of its children that ended.
double SpentCpu()
{
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        ::getrusage(who, &usage);
        total += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

// The three configurations: the factory one, one of about 440 KB with the
// largest settings and its tables partly filled, and one with the users, SIP
// numbers and list items at their largest.
const std::string& JudgeFolder(int64_t kind)
{
    static std::string dirs[3];
    std::string& dir = dirs[kind];
    if (!dir.empty())
        return dir;
    static const char* const kNames[] = {"judge-factory", "judge-partial", "judge-largest"};
    static const uint32_t kUsers[] = {0, 2500, 10000};
    static const uint32_t kSip[] = {0, 9000, 29990};
    static const uint32_t kItems[] = {0, 36000, 160000};
    if (kind == 0)
        dir = MakeFolder(kNames[kind], {"SAVE CONF"});
    else
        dir = MakeFolder(kNames[kind], {"S G maxusers:10000 maxsipnumbers:30000 listitems:200000", "SAVE CONF"});
    if (dir.empty())
        return dir;
    if (kind != 0 &&
        (!WriteFile(dir + "/FILL.TXT", "A RES:CtiSip\r\n" + UserAdds(kUsers[kind]) + SipAdds(kSip[kind]) +
                                           ListItemAdds(kItems[kind]) + "SAVE CONF\r\n") ||
         !BenchRun(dir, CONFIG_BIN, {"-dcs", "-iFILL.TXT", "-oFILL.OUT"})))
        dir.clear();
    if (!dir.empty() && (!WriteFile(dir + "/EXIT.TXT", "EXIT\r\n") ||
                         !WriteFile(dir + "/SAVE.TXT", "SAVE CONF\r\nEXIT\r\n")))
        dir.clear();
    return dir;
}

// range(0): the configuration (0 factory, 1 about 440 KB, 2 the largest);
// range(1): 1 with every core busy. The time is the processor time of
// config running SAVE CONF then EXIT; beside it, the same of EXIT alone (the
// start-up's load and the end), and the judge alone (this process loads the
// file, then judges it: its time and its child's), each the least of three
// runs. judge_per_exit is the judge's time in loads of the same file as the
// start-up makes them.
void BM_SaveJudgeBesideStartUp(benchmark::State& state)
{
    const std::string& dir = JudgeFolder(state.range(0));
    if (dir.empty())
        return state.SkipWithError("no folder");
    const std::string file = dir + "/DAVODIR.CFG";
    double exits = 0, judges = 0;
    {
        BusyCores busy(state.range(1) != 0);
        for (auto _ : state) {
            double save = 0, exit = 0;
            if (!LeastCpu(state, dir, "SAVE.TXT", &save) || !LeastCpu(state, dir, "EXIT.TXT", &exit))
                return;
            state.SetIterationTime(save);
            exits += exit;
            CfgTerm();
            CfgInit();
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (CfgLoad(file.c_str()) != 0 || fd < 0) {
                if (fd >= 0)
                    ::close(fd);
                return state.SkipWithError("no load");
            }
            // The least of three, as for the runs of config.
            double judge = 1e9;
            int judged = 0;
            for (int i = 0; i < 3 && judged == 0; ++i) {
                const double before = SpentCpu();
                judged = CfgJudgeOpenFile(fd);
                judge = std::min(judge, SpentCpu() - before);
            }
            judges += judge;
            ::close(fd);
            CfgTerm();
            if (judged != 0)
                return state.SkipWithError("judge refused the file");
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["exit_s"] = exits / n;
    state.counters["judge_s"] = judges / n;
    state.counters["judge_per_exit"] = judges / exits;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

BENCHMARK(BM_CommandFile50k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_CommandFileEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ShowInfoBootImage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_BulkAddUsers)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BulkAddSipNumbers)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(2)->Complexity(benchmark::oN);
BENCHMARK(BM_BulkAddListItems)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(2)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveJudgeBesideStartUp)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"config", "busy"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

}  // namespace
