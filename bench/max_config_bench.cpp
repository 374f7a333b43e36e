// The maximum configuration: its load, checks, saves, reload, listings, a
// find and the add of one row to a full table, each beside its floor: the
// same chunks expanded and copied (load) or compressed and written (save).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/crypto/compress.h"
#include "common/os/big_block.h"
#include "common/os/file.h"
#include "common/os/file_save.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_header.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "convert/validator.h"
#include "exe/config/con_state.h"
#include "tests/cli/session_driver.h"
#include "tests/fixtures/max_configuration.h"
#include "run_program.h"

namespace {

struct MaxFile {
    std::string dir;
    std::string path;  // the maximum configuration
    std::string error;
    cMaxConfiguration made;
    std::vector<uint8_t> bytes;
    std::vector<std::vector<uint8_t>> chunks;  // expanded payloads
};

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        bytes.clear();
    std::fclose(f);
    return bytes;
}

// Walks the chunks of both sections: fn(payload, length, raw).
template <typename Fn>
bool ForEachChunk(const std::vector<uint8_t>& bytes, Fn fn)
{
    if (bytes.size() < kCfgHeaderSize)
        return false;
    cCfgFileHeaderEx header;
    std::memcpy(header.Bytes(), bytes.data(), kCfgHeaderSize);
    size_t at = kCfgHeaderSize;
    const size_t end = at + header.GetBodyLength() + header.GetSect2Length();
    if (end > bytes.size())
        return false;
    while (at + kCfgChunkHeadSize <= end) {
        CfgChunkHead head;
        std::memcpy(&head, bytes.data() + at, sizeof head);
        at += kCfgChunkHeadSize;
        if (at + head.length > end)
            return false;
        fn(bytes.data() + at, head.length, (head.index & kCfgChunkRawFlag) != 0);
        at += head.length;
    }
    return true;
}

const MaxFile& Max()
{
    static MaxFile* max = [] {
        auto* m = new MaxFile;
        char pattern[] = "/tmp/zvkbench_max_XXXXXX";
        if (!mkdtemp(pattern)) {
            m->error = "no temporary folder";
            return m;
        }
        m->dir = pattern;
        m->path = m->dir + "/DAVODIR.CFG";
        // The folder goes when the run ends.
        static std::string removed;
        removed = m->dir;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        ConCopyText(ConCfgFileName, sizeof(ConCfgFileName), m->path.c_str());
        ConCopyText(ConBackupFileName, sizeof(ConBackupFileName), (m->dir + "/DAVODIR.BCK").c_str());
        // A file made before (ZVK_BENCH_MAX_CONFIG) is copied instead of
        // making it again, so that two builds can be measured on one file.
        const char* given = std::getenv("ZVK_BENCH_MAX_CONFIG");
        std::error_code copyError;
        if (given && *given) {
            std::filesystem::copy_file(given, m->path, std::filesystem::copy_options::overwrite_existing, copyError);
            if (copyError)
                m->error = "cannot copy " + std::string(given);
        } else if (!MakeMaxConfiguration(m->path, &m->made, &m->error)) {
            std::fprintf(stderr, "maximum configuration: %s\n%s\n", m->error.c_str(), m->made.refusals.c_str());
            return m;
        }
        if (!m->error.empty())
            return m;
        if (const char* keep = std::getenv("ZVK_BENCH_KEEP_MAX_CONFIG"); keep && *keep)
            std::filesystem::copy_file(m->path, keep, std::filesystem::copy_options::overwrite_existing, copyError);
        CfgTerm();
        m->bytes = ReadAll(m->path);
        CmpInit();
        std::vector<uint8_t> out(kCfgChunkBufferSize);
        ForEachChunk(m->bytes, [&](const uint8_t* data, uint32_t length, bool raw) {
            uint32_t produced = kCfgChunkBufferSize;
            if (raw) {
                m->chunks.emplace_back(data, data + length);
            } else if (CmpDecompress(data, length, out.data(), &produced) == kCmpOk) {
                m->chunks.emplace_back(out.begin(), out.begin() + produced);
            }
        });
        std::fprintf(stderr,
                     "maximum configuration: %zu bytes, %zu chunks; users %u, SIP %u, IAX %u, lists %u, items %u, "
                     "clusters %u, cluster numbers %u, VO %u, DHCP hosts %u; %u commands refused\n%s%s\n",
                     m->bytes.size(), m->chunks.size(), m->made.users, m->made.sipNumbers, m->made.iaxNumbers,
                     m->made.lists, m->made.listItems, m->made.clusters, m->made.clusterNumbers, m->made.voNumbers,
                     m->made.dhcpHosts, m->made.commandsRefused, m->made.refusals.c_str(), m->made.phases.c_str());
        return m;
    }();
    return *max;
}

bool Ready(benchmark::State& state)
{
    if (!Max().error.empty()) {
        state.SkipWithError(("maximum configuration: " + Max().error).c_str());
        return false;
    }
    return true;
}

// The store loaded with the maximum configuration, for the benchmarks that
// work on it; loaded again only when a benchmark changed it.
void LoadMax()
{
    CfgTerm();
    CfgInit();
    CfgLoad(Max().path.c_str());
}

void SetBytes(benchmark::State& state)
{
    state.counters["file_bytes"] = static_cast<double>(Max().bytes.size());
}

// ---- Load ----

void BM_MaxLoad(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        CfgTerm();
        CfgInit();
        if (CfgLoad(Max().path.c_str()) != 0)
            state.SkipWithError("load failed");
    }
    SetBytes(state);
}

// Reading the file, expanding its chunks and copying the expanded bytes.
void ReadExpandCopy(std::vector<uint8_t>& expanded, std::vector<uint8_t>& copy)
{
    const std::vector<uint8_t> bytes = ReadAll(Max().path);
    copy.clear();
    ForEachChunk(bytes, [&](const uint8_t* data, uint32_t length, bool raw) {
        uint32_t produced = kCfgChunkBufferSize;
        if (raw)
            std::memcpy(expanded.data(), data, produced = length);
        else
            CmpDecompress(data, length, expanded.data(), &produced);
        copy.insert(copy.end(), expanded.begin(), expanded.begin() + produced);
    });
    benchmark::DoNotOptimize(copy.data());
}

// The floor of a load, the copy made into memory reserved once.
void BM_MaxLoadFloor(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CmpInit();
    std::vector<uint8_t> expanded(kCfgChunkBufferSize);
    std::vector<uint8_t> copy;
    copy.reserve(Max().chunks.size() * kCfgChunkBufferSize);
    for (auto _ : state)
        ReadExpandCopy(expanded, copy);
    SetBytes(state);
}

// The same, the copy made into fresh memory each time as a load's store is
// (its page faults and its release counted too).
void BM_MaxLoadFloorFresh(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CmpInit();
    std::vector<uint8_t> expanded(kCfgChunkBufferSize);
    for (auto _ : state) {
        std::vector<uint8_t> copy;
        copy.reserve(Max().chunks.size() * kCfgChunkBufferSize);
        ReadExpandCopy(expanded, copy);
    }
    SetBytes(state);
}

// The program started on the maximum configuration with no commands to run:
// its start-up load in a process of its own, fresh memory and all.
void BM_MaxStartUp(benchmark::State& state)
{
    if (!Ready(state))
        return;
    static const std::string folder = [] {
        const std::string dir = Max().dir + "/startup";
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(Max().path, dir + "/DAVODIR.CFG",
                                   std::filesystem::copy_options::overwrite_existing);
        std::fclose(std::fopen((dir + "/CMD.TXT").c_str(), "wb"));
        return dir;
    }();
    for (auto _ : state)
        if (!BenchRun(folder, CONFIG_BIN, {"-cc", "-iCMD.TXT", "-oOUT.TXT"}))
            return state.SkipWithError("config failed");
    SetBytes(state);
}

// The bytes of every table of the loaded maximum configuration, each row at
// its record size: what a load writes into the store at the least.
size_t StoreTableBytes()
{
    static const size_t bytes = [] {
        LoadMax();
        size_t total = 0;
        for (uint32_t id = 0; id <= 0xFFFF; ++id)
            if (TabIsTableId(id) && TabExists(id))
                total += static_cast<size_t>(TabCapacity(id)) * TabRecordSize(id);
        return total;
    }();
    return bytes;
}

// The fresh-memory floor and, beside it, the store's tables taken as the
// store takes them (cleared) and written once.
void BM_MaxLoadFloorStore(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CmpInit();
    const size_t tableBytes = StoreTableBytes();
    std::vector<uint8_t> expanded(kCfgChunkBufferSize);
    for (auto _ : state) {
        std::vector<uint8_t> copy;
        copy.reserve(Max().chunks.size() * kCfgChunkBufferSize);
        ReadExpandCopy(expanded, copy);
        void* tables = OsBlockAlloc(tableBytes, true);
        if (!tables) {
            state.SkipWithError("no memory");
            break;
        }
        std::memset(tables, 0x5A, tableBytes);
        benchmark::DoNotOptimize(tables);
        OsBlockFree(tables, tableBytes);
    }
    SetBytes(state);
    state.counters["table_bytes"] = static_cast<double>(tableBytes);
}

// ---- Checks, saves and reload ----

void BM_MaxValidate(benchmark::State& state)
{
    if (!Ready(state))
        return;
    LoadMax();
    for (auto _ : state) {
        uint32_t step = 0;
        int result;
        do {
            result = ChkValidateStep(nullptr, nullptr, step++, true);
        } while (result == CHK_CONTINUE);
        benchmark::DoNotOptimize(result);
    }
}

// Every pass of a command, as the command loop runs them (a continuation
// gets an empty line); a closing question is answered yes.
std::string RunFull(CliDriver& d, const char* line)
{
    std::string text;
    const char* next = line;
    for (int lines = 0; next && lines < 2; ++lines) {
        CliPass pass = d.Run(next);
        text += pass.output;
        for (int passes = 0; (pass.result == CLI_RESULT_MORE_OUTPUT || pass.result == CLI_RESULT_WAIT_ANSWER) &&
                             passes < 100000;
             ++passes) {
            pass = d.Run("");
            text += pass.output;
        }
        const bool asks = text.size() >= 6 && text.compare(text.size() - 6, 6, "(N/Y)?") == 0;
        next = asks ? "Y" : nullptr;
    }
    return text;
}

// Shows the start of a command's answer once, so that a run shows what
// was measured.
void ShowOnce(const char* line, const std::string& text)
{
    std::fprintf(stderr, "%s -> %zu bytes: %s\n", line, text.size(), text.substr(0, 160).c_str());
}

// The file as it was made: a save of an earlier benchmark changed it.
void RestoreMax()
{
    FILE* f = std::fopen(Max().path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(Max().bytes.data(), 1, Max().bytes.size(), f);
    std::fclose(f);
}

void RunCommand(benchmark::State& state, const char* line)
{
    if (!Ready(state))
        return;
    RestoreMax();
    LoadMax();
    CliDriver d(CLI_SUPER);
    bool shown = false;
    for (auto _ : state) {
        const std::string text = RunFull(d, line);
        benchmark::DoNotOptimize(text.data());
        if (!shown) {
            state.PauseTiming();
            ShowOnce(line, text);
            shown = true;
            state.ResumeTiming();
        }
    }
}

void BM_MaxSaveConf(benchmark::State& state)
{
    if (!Ready(state))
        return;
    LoadMax();
    const std::string target = Max().dir + "/SAVED.CFG";
    for (auto _ : state)
        if (CfgSave(target.c_str(), kCfgSaveConf, false) != 0)
            state.SkipWithError("save failed");
    SetBytes(state);
}

// SAVE CONF's sequence as it was before the folder sync: the new file made
// beside the target, written through the engine, synced and judged as the
// save judges it, then renamed over the target; the folder is not synced.
// Beside BM_MaxSaveConf (the same, the names exchanged, the folder synced,
// the old file removed), the difference is what the folder sync costs.
bool SaveBeforeFolderSync(const std::string& target)
{
    cFileSave save;
    if (FileSaveBegin(target.c_str(), &save) != 0)
        return false;
    const bool saved = CfgFileSaveInto(save.tempFd, kCfgStateSaved, true) == CFGFILE_SUCCESS &&
                       ::fsync(save.tempFd) == 0 && CfgJudgeOpenFile(save.tempFd) == CFGFILE_SUCCESS &&
                       ::rename(save.temp, save.target) == 0;
    if (!saved)
        FileSaveAbandon(&save);
    return saved;
}

void BM_MaxSaveConfNoFolderSync(benchmark::State& state)
{
    if (!Ready(state))
        return;
    LoadMax();
    const std::string target = Max().dir + "/UNSYNCED.CFG";
    for (auto _ : state)
        if (!SaveBeforeFolderSync(target))
            state.SkipWithError("save failed");
    SetBytes(state);
}

// The folder sync alone, right after the rename of the sequence above (not
// timed), as the save syncs it.
void BM_MaxSaveFolderSync(benchmark::State& state)
{
    if (!Ready(state))
        return;
    LoadMax();
    const std::string target = Max().dir + "/SYNCED.CFG";
    for (auto _ : state) {
        state.PauseTiming();
        const bool saved = SaveBeforeFolderSync(target);
        state.ResumeTiming();
        if (!saved || FileSyncFolderOf(target.c_str()) != 0)
            state.SkipWithError("save or sync failed");
    }
    SetBytes(state);
}

// The judge every save runs on its new file before it replaces the old one:
// the start-up's load of the file in a child process (within BM_MaxSaveConf).
// The child's processor time is not the benchmark's: both are timed by the
// clock.
void BM_MaxSaveCheck(benchmark::State& state)
{
    if (!Ready(state))
        return;
    LoadMax();
    const std::string target = Max().dir + "/CHECKED.CFG";
    if (CfgSave(target.c_str(), kCfgSaveConf, false) != 0) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state)
        if (CfgJudgeFile(target.c_str()) != CFGFILE_SUCCESS)
            state.SkipWithError("check failed");
    SetBytes(state);
}

void BM_MaxSaveConfCommand(benchmark::State& state) { RunCommand(state, "SAVE CONF"); }
void BM_MaxSaveConfTestCommand(benchmark::State& state) { RunCommand(state, "SAVE CONF TEST"); }
void BM_MaxConfReloadCommand(benchmark::State& state) { RunCommand(state, "CONF RELOAD"); }

// Compressing the expanded chunks and writing them in one sequential pass.
void BM_MaxSaveFloor(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CmpInit();
    const std::string target = Max().dir + "/FLOOR.CFG";
    std::vector<uint8_t> out;
    for (auto _ : state) {
        out.clear();
        std::vector<uint8_t> packed(CmpCompressBound(kCfgChunkBufferSize));
        for (const std::vector<uint8_t>& chunk : Max().chunks) {
            uint32_t length = static_cast<uint32_t>(packed.size());
            CmpCompress(chunk.data(), static_cast<uint32_t>(chunk.size()), packed.data(), &length);
            out.insert(out.end(), packed.begin(), packed.begin() + length);
        }
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size()) || ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        if (fd >= 0)
            ::close(fd);
    }
    SetBytes(state);
}

// ---- Listings, finds, adds ----

void FirstPage(benchmark::State& state, const char* line)
{
    if (!Ready(state))
        return;
    LoadMax();
    CliDriver d(CLI_SUPER);
    bool shown = false;
    for (auto _ : state) {
        const CliPass pass = d.Run(line);
        benchmark::DoNotOptimize(pass.output.size());
        if (!shown) {
            state.PauseTiming();
            ShowOnce(line, pass.output);
            shown = true;
            state.ResumeTiming();
        }
    }
}

void BM_MaxFirstPageDUser(benchmark::State& state) { FirstPage(state, "D USER"); }
void BM_MaxFirstPageDList(benchmark::State& state) { FirstPage(state, "D LIST:l00001"); }
void BM_MaxFirstPageDListAll(benchmark::State& state) { FirstPage(state, "D LIST"); }
void BM_MaxFirstPageDSipNum(benchmark::State& state) { FirstPage(state, "D SIP NUM"); }
void BM_MaxFirstPageDCtiCl(benchmark::State& state) { FirstPage(state, "D CTICL NUMBERS"); }
void BM_MaxFirstPageDCtip(benchmark::State& state) { FirstPage(state, "D CTIP"); }
void BM_MaxWholeDUser(benchmark::State& state) { RunCommand(state, "D USER"); }
void BM_MaxWholeDList(benchmark::State& state) { RunCommand(state, "D LIST:NumSip"); }
void BM_MaxWholeDSipNum(benchmark::State& state) { RunCommand(state, "D SIP NUM"); }
void BM_MaxFindUser(benchmark::State& state) { RunCommand(state, "F USER CTIP:700"); }
void BM_MaxFindSipNum(benchmark::State& state) { RunCommand(state, "F SIP NUM NUMx:50029999"); }
void BM_MaxFindListItem(benchmark::State& state) { RunCommand(state, "F LIST:NumSip 50029999"); }

// Adding one row and taking it away again (the removal not timed), on the
// full configuration (one row taken away first, so that the add fits) and on
// the factory one with the services the row needs.
struct AddCase {
    const char* add;
    const char* remove;
    const char* makeRoom;       // on the full configuration
    const char* prepare[4];     // on the factory configuration
};

void AddOneRow(benchmark::State& state, const AddCase& c)
{
    if (!Ready(state))
        return;
    const bool full = state.range(0) != 0;
    if (full) {
        LoadMax();
    } else {
        CfgTerm();
        CfgInit();
        CfgSetFactoryDefaults();
    }
    CliDriver d(CLI_SUPER);
    if (full && c.makeRoom)
        RunFull(d, c.makeRoom);
    if (!full)
        for (const char* line : c.prepare)
            if (line)
                RunFull(d, line);
    bool shown = false;
    for (auto _ : state) {
        const std::string text = RunFull(d, c.add);
        benchmark::DoNotOptimize(text.data());
        state.PauseTiming();
        if (!shown) {
            ShowOnce(c.add, text);
            shown = true;
        }
        RunFull(d, c.remove);
        state.ResumeTiming();
    }
}

constexpr AddCase kAddUser = {"A USER:zz", "C USER:zz", "C USER:u09999", {}};
constexpr AddCase kAddSipNumber = {"A SIP NUM NUMx:49999999", "C SIP NUM NUMx:49999999", "C SIP NUM NUMx:50029999",
                                   {"A RES:CtiSip"}};
// A number that sorts before every other one: the whole table lies behind it.
constexpr AddCase kAddSipNumberFirst = {"A SIP NUM NUMx:59999999", "C SIP NUM NUMx:59999999",
                                        "C SIP NUM NUMx:50029999", {"A RES:CtiSip"}};
constexpr AddCase kAddListItem = {"A LIST:l00001 99999999", "C LIST:l00001 99999999", "C LIST:l00001 10000000",
                                  {"LIST CREATE l00001 IN"}};
constexpr AddCase kAddClusterNumber = {"S CTICL CLUS:c00999 NUMx:69999999", "S CTICL CLUS:c00999 NUMx:-69999999",
                                       "S CTICL CLUS:c00999 NUMx:-70009994", {"A CTICL CLUS:c00999"}};
constexpr AddCase kAddVoNumber = {"A VO USER:u00003 NET-NUM:79999999", "C VO USER:u00003 NET-NUM:79999999",
                                  "C VO USER:u00003 NET-NUM:80000003",
                                  {"A RES:CtiVo-1", "A USER:u00003", "S USER:u00003 VO:YES"}};

void BM_AddUser(benchmark::State& state) { AddOneRow(state, kAddUser); }
void BM_AddSipNumber(benchmark::State& state) { AddOneRow(state, kAddSipNumber); }
void BM_AddSipNumberFirst(benchmark::State& state) { AddOneRow(state, kAddSipNumberFirst); }
void BM_AddListItem(benchmark::State& state) { AddOneRow(state, kAddListItem); }
void BM_AddClusterNumber(benchmark::State& state) { AddOneRow(state, kAddClusterNumber); }
void BM_AddVoNumber(benchmark::State& state) { AddOneRow(state, kAddVoNumber); }

// Creating the factory configuration and saving it, as a first start does.
void BM_CreateAndSaveFactory(benchmark::State& state)
{
    char pattern[] = "/tmp/zvkbench_XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0)
        close(fd);
    for (auto _ : state) {
        CfgTerm();
        CfgInit();
        CfgSetFactoryDefaults();
        uint32_t step = 0;
        while (ChkValidateStep(nullptr, nullptr, step++, true) == CHK_CONTINUE) {
        }
        CfgSave(pattern, kCfgSaveConf, true);
    }
    unlink(pattern);
}

constexpr int kReps = 3;

BENCHMARK(BM_MaxLoad)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxLoadFloor)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxLoadFloorFresh)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxLoadFloorStore)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxStartUp)->Unit(benchmark::kMillisecond)->Iterations(kReps)->UseRealTime();
BENCHMARK(BM_MaxValidate)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxSaveConf)->Unit(benchmark::kMillisecond)->Iterations(kReps)->UseRealTime();
BENCHMARK(BM_MaxSaveConfNoFolderSync)->Unit(benchmark::kMillisecond)->Iterations(kReps)->UseRealTime();
BENCHMARK(BM_MaxSaveFolderSync)->Unit(benchmark::kMillisecond)->Iterations(kReps)->UseRealTime();
BENCHMARK(BM_MaxSaveCheck)->Unit(benchmark::kMillisecond)->Iterations(kReps)->UseRealTime();
BENCHMARK(BM_MaxSaveFloor)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxSaveConfCommand)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxSaveConfTestCommand)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxConfReloadCommand)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFirstPageDUser)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFirstPageDList)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFirstPageDListAll)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFirstPageDSipNum)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFirstPageDCtiCl)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFirstPageDCtip)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxWholeDUser)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxWholeDList)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxWholeDSipNum)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFindUser)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFindSipNum)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_MaxFindListItem)->Unit(benchmark::kMillisecond)->Iterations(kReps);
BENCHMARK(BM_AddUser)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_AddSipNumber)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_AddSipNumberFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_AddListItem)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_AddClusterNumber)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_AddVoNumber)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_CreateAndSaveFactory)->Unit(benchmark::kMillisecond)->Iterations(kReps);

}  // namespace
