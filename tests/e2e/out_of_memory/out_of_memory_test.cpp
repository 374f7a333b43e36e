// The programs out of memory at every moment of a run: config and fardox,
// built with the tests' fault-injecting allocator (fixtures/alloc_fault.cpp),
// run once to count the allocations of a whole run, then again with the Nth
// allocation failing, N swept over the count (every other run fails every
// allocation from the Nth on). Each run must end whole (the output of the run
// without a fault), with the fatal line (on the screen and in the output
// file), or with the action's own failure; never by a signal or an exception,
// never with a sanitizer's report, never with a memory failure told as
// something else ("Invalid configuration", "File NOT found"). The files are
// checked afterwards: no temporary file left, the original whole.
//
// The sweeps: the load of the largest configuration; the conversion of a file
// of release 8.8, its validation, save and a SAVE CONF; fardox -a of a file
// larger than fardox reads whole, over an existing package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "confdb/file/cfg_file.h"
#include "confdb/store.h"
#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// A run that lasts longer is taken as hanging and killed.
constexpr unsigned kGuardSeconds = 120;

constexpr char kFatalLine[] = "(Not enought memory to load the program)\r\n";

// A memory failure told as another.
const char* const kMisleading[] = {"Invalid configuration", "not found", "NOT found"};

// A run of a program given little memory.
struct cStarved {
    uint64_t failAt = 0;
    bool onward = false;
    int exitCode = -1;
    std::string out;  // the screen
    std::string err;  // the standard error
};

std::string Describe(const cStarved& run)
{
    return "allocation " + std::to_string(run.failAt) + (run.onward ? " and every later one" : "") +
           " failing, exit " + std::to_string(run.exitCode) + ", screen:\n" + run.out + "\nstandard error:\n" + run.err;
}

// Runs the program in the folder: failing the allocation (none for 0),
// counting into the file when given.
cStarved RunStarved(const fs::path& work, const std::string& program, const std::vector<std::string>& args,
                    uint64_t failAt, bool onward, const fs::path& countFile = {})
{
    cStarved run;
    run.failAt = failAt;
    run.onward = onward;
    const fs::path out = work.parent_path() / (work.filename().string() + ".out");
    const fs::path err = work.parent_path() / (work.filename().string() + ".err");
    run.exitCode = E2eRunPrepared(work, program, args, out, kGuardSeconds, [&] {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::dup2(fd, 2) < 0)
            ::_exit(127);
        ::setenv("TZ", "UTC", 1);
        // A run that ends by the fatal path leaves its memory to the system.
        std::string asan = "detect_leaks=0";
        if (const char* old = std::getenv("ASAN_OPTIONS"))
            asan = std::string(old) + ":" + asan;
        ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
        if (failAt != 0)
            ::setenv("ZVK_FAIL_ALLOCATION", (std::to_string(failAt) + (onward ? "+" : "")).c_str(), 1);
        if (!countFile.empty())
            ::setenv("ZVK_COUNT_ALLOCATIONS", countFile.c_str(), 1);
    });
    run.out = E2eReadFile(out);
    run.err = E2eReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

// A run's fault: the allocation that fails, and whether every later one
// fails too.
struct cFault {
    uint64_t at;
    bool onward;
};

// The faults of a sweep over a run of total allocations: each allocation
// both ways when they are few; otherwise half of the points spread evenly
// over the run (the middle of equal parts) and half at growing distances
// from its start, where every part of the program begins, one way and the
// other in turn.
std::vector<cFault> SweepFaults(uint64_t total, uint64_t count)
{
    std::vector<cFault> faults;
    if (2 * total <= count) {
        for (uint64_t n = 1; n <= total; ++n)
            faults.insert(faults.end(), {{n, false}, {n, true}});
        return faults;
    }
    std::set<uint64_t> points;
    const uint64_t even = count / 2;
    for (uint64_t k = 0; k < even; ++k)
        points.insert(1 + (2 * k + 1) * total / (2 * even));
    const uint64_t growing = count - even;
    for (uint64_t k = 0; k < growing; ++k)
        points.insert(static_cast<uint64_t>(
            std::llround(std::pow(static_cast<double>(total), static_cast<double>(k) / growing))));
    for (uint64_t n : points)
        faults.push_back({n, faults.size() % 2 == 1});
    return faults;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The line the fatal path ends a run with, or empty.
std::string FatalLine(const std::string& out)
{
    if (!EndsWith(out, kFatalLine))
        return {};
    const size_t start = out.rfind("ERROR: M01 ");
    const size_t lineStart = out.rfind('\n', out.size() - 3);
    return start != std::string::npos && (lineStart == std::string::npos || start > lineStart) ? out.substr(start)
                                                                                             : std::string();
}

// One sweep: a folder made for each run, the program and its arguments, and
// what a run must have left.
struct cSweep {
    std::string name;
    std::string program;
    std::vector<std::string> args;
    uint64_t runs = 0;  // at most this many runs with a fault
    std::function<void(const fs::path&)> make;
    // The output file of the run, if any (in the run's folder).
    std::string outputFile;
    // True when a run that ended with the screen's text ended as the
    // action's own failure.
    std::function<bool(const std::string&)> ownFailure;
    // Checks the folder after a run: empty, or what is wrong.
    std::function<std::string(const fs::path&, bool whole)> leftOver;
};

struct cTally {
    uint32_t whole = 0, fatal = 0, failed = 0;
};

// Runs the sweep; the failures, one message each.
std::vector<std::string> RunSweep(const cSweep& sweep, cTally* tally)
{
    std::vector<std::string> failures;
    const fs::path root = E2eScratchFolder("oom_" + sweep.name);
    if (root.empty())
        return {"no scratch folder"};
    const fs::path countFile = root / "count";
    const fs::path first = root / "whole";
    fs::create_directory(first);
    sweep.make(first);
    const cStarved whole = RunStarved(first, sweep.program, sweep.args, 0, false, countFile);
    const uint64_t total = std::strtoull(E2eReadFile(countFile).c_str(), nullptr, 10);
    if (whole.exitCode != 0 || !whole.err.empty() || total == 0)
        failures.push_back("the run without a fault: " + Describe(whole));
    if (const std::string wrong = sweep.leftOver(first, true); !wrong.empty())
        failures.push_back("the run without a fault: " + wrong);
    const std::string wholeOut = E2eNormaliseClock(whole.out);

    const std::vector<cFault> faults = SweepFaults(total, sweep.runs);
    for (size_t i = 0; i < faults.size() && failures.size() < 10; ++i) {
        const fs::path work = root / ("run" + std::to_string(i));
        fs::create_directory(work);
        sweep.make(work);
        const cStarved run = RunStarved(work, sweep.program, sweep.args, faults[i].at, faults[i].onward);
        std::string wrong;
        const std::string fatal = FatalLine(run.out);
        const bool isWhole = E2eNormaliseClock(run.out) == wholeOut;
        if (run.exitCode >= 128 || !run.err.empty())
            wrong = "it ended by a signal or wrote to standard error";
        for (const char* text : kMisleading)
            if (wrong.empty() && !isWhole && run.out.find(text) != std::string::npos)
                wrong = std::string("it told a memory failure as \"") + text + "\"";
        if (wrong.empty() && isWhole) {
            ++tally->whole;
        } else if (wrong.empty() && !fatal.empty()) {
            ++tally->fatal;
            // The output file holds what the screen showed, the fatal line
            // too, once it is open.
            if (!sweep.outputFile.empty() && run.out.find("Going to save output results") != std::string::npos &&
                !EndsWith(E2eReadFile(work / sweep.outputFile), fatal))
                wrong = "the output file does not end with the fatal line";
        } else if (wrong.empty() && sweep.ownFailure(run.out)) {
            ++tally->failed;
        } else if (wrong.empty()) {
            wrong = "it ended neither whole, nor with the fatal line, nor with its own failure";
        }
        if (wrong.empty())
            wrong = sweep.leftOver(work, isWhole);
        if (!wrong.empty())
            failures.push_back(wrong + "; " + Describe(run));
        else
            fs::remove_all(work);
    }
    E2eRemoveUnlessKept(root, !failures.empty(), "ZVK_OOM_KEEP");
    return failures;
}

// The names a folder may hold after a run, and those it must.
std::string NamesWrong(const fs::path& folder, const std::set<std::string>& allowed,
                       const std::set<std::string>& required)
{
    for (const std::string& name : E2eNamesIn(folder))
        if (!allowed.count(name))
            return "the run left '" + name + "'";
    for (const std::string& name : required)
        if (!fs::exists(folder / name))
            return "the run left no '" + name + "'";
    return {};
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())) << path;
    ::close(fd);
}

// A source file of the package, its modification time fixed, so that every
// package made of it holds the same dates.
void WriteSource(const fs::path& path, const std::string& bytes)
{
    WriteBytes(path, bytes);
    const struct timespec times[2] = {{1709618828, 0}, {1709618828, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

void ExpectClean(const std::vector<std::string>& failures, const cTally& tally)
{
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    // The sweep reached the fatal path.
    EXPECT_GT(tally.fatal, 0u);
}

const std::string kConfigProgram = ZVK_CONFIG_ALLOC_FAULT_BIN;

TEST(OutOfMemory, LoadOfTheLargestConfiguration)
{
    // Made once for the run by the set-up LargestConfiguration.Make.
    const std::string original = E2eReadFile(ZVK_LARGEST_CFG);
    ASSERT_FALSE(original.empty()) << ZVK_LARGEST_CFG;

    cSweep sweep;
    sweep.name = "load";
    sweep.program = kConfigProgram;
    sweep.args = {"-dcs", "-iCMD.TXT", "-oOUT.TXT"};
    sweep.runs = 16;
    sweep.outputFile = "OUT.TXT";
    sweep.make = [&](const fs::path& work) {
        WriteBytes(work / "DAVODIR.CFG", original);
        E2eWriteCommands(work / "CMD.TXT", {"EXIT"});
    };
    sweep.ownFailure = [](const std::string&) { return false; };
    sweep.leftOver = [&](const fs::path& work, bool) {
        std::string wrong = NamesWrong(work, {"DAVODIR.CFG", "CMD.TXT", "OUT.TXT"}, {"DAVODIR.CFG"});
        if (wrong.empty() && E2eReadFile(work / "DAVODIR.CFG") != original)
            wrong = "the configuration changed";
        return wrong;
    };
    cTally tally;
    ExpectClean(RunSweep(sweep, &tally), tally);
}

TEST(OutOfMemory, ConversionOfAnOlderFile)
{
    const fs::path made = E2eScratchFolder("oom_older");
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(E2eRun(made, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG", "release=8.8"}, made / "fixture.screen"), 0);
    const std::string original = E2eReadFile(made / "DAVODIR.CFG");
    fs::remove_all(made);
    ASSERT_FALSE(original.empty());
    // The check of a converted file reads it through the store's buffers.
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);

    cSweep sweep;
    sweep.name = "conversion";
    sweep.program = kConfigProgram;
    sweep.args = {"-dcs", "-iCMD.TXT", "-oOUT.TXT"};
    sweep.runs = 24;
    sweep.outputFile = "OUT.TXT";
    sweep.make = [&](const fs::path& work) {
        WriteBytes(work / "DAVODIR.CFG", original);
        E2eWriteCommands(work / "CMD.TXT", {"SAVE CONF", "EXIT"});
    };
    // The conversion's failures and the save's, each ending the program or
    // leading to its session; a failed check of the file ends it silently.
    sweep.ownFailure = [](const std::string& out) {
        return out.find("Conversion aborted.") != std::string::npos ||
               out.find("Conversion unsuccessful.") != std::string::npos ||
               out.find("UNEXPECTED SAVE ERROR") != std::string::npos ||
               out.find("ERROR SAVING 'DAVODIR.CFG' : [12] - Not enough space -") != std::string::npos ||
               EndsWith(out, "Going to input commands from 'CMD.TXT'...\r\n\r\n\r\nProgram exits.\r\n");
    };
    // The original whole under its name or the preserved one; a
    // configuration under its name otherwise is the converted one, complete.
    sweep.leftOver = [&](const fs::path& work, bool whole) {
        const std::string preserved = "DAVODIR_8-8.CFG";
        std::string wrong = NamesWrong(work, {"DAVODIR.CFG", preserved, "CMD.TXT", "OUT.TXT"},
                                       whole ? std::set<std::string>{"DAVODIR.CFG", preserved} : std::set<std::string>{});
        const std::string current = E2eReadFile(work / "DAVODIR.CFG");
        const bool kept = current == original && !fs::exists(work / preserved);
        if (wrong.empty() && !kept && E2eReadFile(work / preserved) != original)
            wrong = "the original is not whole under either name";
        if (wrong.empty() && !kept && fs::exists(work / "DAVODIR.CFG") &&
            CfgFileVerify((work / "DAVODIR.CFG").c_str(), kCfgFileMajor, kCfgFileMinor) != CFGFILE_SUCCESS)
            wrong = "the configuration is not a complete converted file";
        return wrong;
    };
    cTally tally;
    ExpectClean(RunSweep(sweep, &tally), tally);
    EXPECT_GT(tally.failed, 0u);
}

TEST(OutOfMemory, PackageOfALargeFileOverAnOldOne)
{
    // Larger than fardox reads whole (4 MiB), with a small file after it.
    std::string big(5u << 20, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string oldPackage = "the package made before\n";

    cSweep sweep;
    sweep.name = "package";
    sweep.program = ZVK_FARDOX_ALLOC_FAULT_BIN;
    sweep.args = {"-a", "-y"};
    sweep.runs = 60;
    sweep.make = [&](const fs::path& work) {
        WriteSource(work / "BIG.BIN", big);
        WriteSource(work / "SMALL.BIN", "small\r\n");
        WriteBytes(work / "FARDOX.XML",
                   "<zvkpckcfg>\r\n  <file type=\"1\">BIG.BIN</file>\r\n  <file type=\"1\">SMALL.BIN</file>\r\n"
                   "</zvkpckcfg>\r\n");
        WriteBytes(work / "ZVK.PKG", oldPackage);
    };
    // The creation's failure, reported once under the heading of its part.
    sweep.ownFailure = [](const std::string& out) {
        return EndsWith(out, " Package file creation ERROR:\r\n [000E] - Package creation aborted.\r\n") ||
               EndsWith(out, " Configuration file ERROR:\r\n [000E] - Package creation aborted.\r\n");
    };
    std::string newPackage;
    sweep.leftOver = [&](const fs::path& work, bool whole) {
        std::string wrong = NamesWrong(work, {"BIG.BIN", "SMALL.BIN", "FARDOX.XML", "ZVK.PKG"}, {"ZVK.PKG"});
        const std::string package = E2eReadFile(work / "ZVK.PKG");
        if (whole && newPackage.empty())
            newPackage = package;
        if (wrong.empty() && package != (whole ? newPackage : oldPackage))
            wrong = whole ? "the package differs from the one made without a fault" : "the old package changed";
        return wrong;
    };
    cTally tally;
    const std::vector<std::string> failures = RunSweep(sweep, &tally);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    EXPECT_GT(tally.failed, 0u);
}

}  // namespace
