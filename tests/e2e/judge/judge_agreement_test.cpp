// The judge that every save runs on its new file agrees with the start-up:
// on every configuration file of the fuzz corpora and of the end-to-end
// cases' fixtures (those of the current release: an older one is converted
// at start-up, and a save never writes one), CfgJudgeFile takes the file
// exactly when config, started on it, loads it and logs in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/os/calendar.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

struct Sample {
    std::string name;
    fs::path file;
};

// The fixture lines of every case, each made once.
std::vector<Sample> Fixtures(const fs::path& scratch)
{
    std::vector<Sample> samples;
    std::set<std::string> seen;
    std::vector<fs::path> cases;
    for (const fs::directory_entry& e : fs::directory_iterator(ZVK_E2E_CASES))
        cases.push_back(e.path());
    std::sort(cases.begin(), cases.end());
    for (const fs::path& dir : cases) {
        std::istringstream in(E2eReadFile(dir / "fixtures"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::vector<std::string> args;
            for (std::string w; words >> w;)
                args.push_back(w);
            if (args.empty())
                continue;
            std::string changes;
            for (size_t i = 1; i < args.size(); ++i)
                changes += " " + args[i];
            if (!seen.insert(changes).second)
                continue;
            const fs::path work = scratch / ("fixture" + std::to_string(samples.size()));
            fs::create_directory(work);
            args[0] = "F.CFG";
            EXPECT_EQ(E2eRun(work, ZVK_E2E_FIXTURE_BIN, args, work / "log"), 0) << line;
            samples.push_back({dir.filename().string() + ":" + changes, work / "F.CFG"});
        }
    }
    return samples;
}

std::vector<Sample> Corpus(const char* target)
{
    std::vector<Sample> samples;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(ZVK_FUZZ_CORPUS) / target))
        samples.push_back({std::string(target) + "/" + e.path().filename().string(), e.path()});
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
    return samples;
}

bool CurrentRelease(const fs::path& file)
{
    uint32_t major = 0, minor = 0;
    cDateTime time{};
    uint64_t length = 0;
    uint8_t state = 0;
    return CfgFileReadInfo(file.c_str(), &major, &minor, &time, &length, &state) == CFGFILE_SUCCESS &&
           major == kCfgFileMajor && minor == kCfgFileMinor;
}

// A start of config on the file in a folder of its own: it loaded the file
// when it showed its banner, which follows the load and the control port's
// check.
bool StartUpLoads(const fs::path& file, const fs::path& work)
{
    fs::create_directory(work);
    fs::copy_file(file, work / "DAVODIR.CFG");
    E2eWriteCommands(work / "CMD.TXT", {"EXIT"});
    const fs::path out = work / "stdout";
    E2eRun(work, ZVK_CONFIG_BIN, {"-dcs", "-iCMD.TXT"}, out, 120);
    const std::string text = E2eReadFile(out);
    return text.find("CONFIG ERROR") == std::string::npos &&
           text.find(" - CONFIG (Off-line configurator") != std::string::npos;
}

TEST(JudgeAgreement, TheJudgeTakesAFileExactlyWhenTheStartUpLoadsIt)
{
    const fs::path scratch = E2eScratchFolder("judge");
    ASSERT_FALSE(scratch.empty());
    std::vector<Sample> samples = Fixtures(scratch);
    for (const char* target : {"config_file", "config_commands"})
        for (const Sample& s : Corpus(target))
            samples.push_back(s);
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    int judged = 0, refused = 0;
    for (const Sample& s : samples) {
        if (!CurrentRelease(s.file))
            continue;
        const fs::path copy = scratch / ("judged" + std::to_string(judged));
        fs::copy_file(s.file, copy);
        const bool takes = CfgJudgeFile(copy.c_str()) == CFGFILE_SUCCESS;
        const bool loads = StartUpLoads(s.file, scratch / ("start" + std::to_string(judged)));
        EXPECT_EQ(takes, loads) << s.name;
        ++judged;
        refused += loads ? 0 : 1;
    }
    CfgTerm();
    std::printf("%d files judged, %d of them refused\n", judged, refused);
    // The samples hold files of both kinds.
    EXPECT_GT(judged, 30);
    EXPECT_GT(refused, 0);
    E2eRemoveUnlessKept(scratch, HasFailure(), "ZVK_JUDGE_KEEP");
}

}  // namespace
