// A loaded configuration is a fixed point: for every file the start-up
// loads (the fuzz corpora of the configuration file, the end-to-end cases'
// files and fixtures, those of older releases once converted as the start-up
// converts them), a save right after the load passes the save's judge, and
// the load of what it wrote gives the same store, part by part and row by row
// in every table. The largest configuration is checked with the command
// sequences (save_sequences_test.cpp), which make it once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chain_run.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/conf_block.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "convert/conv_framework.h"
#include "convert/validator.h"
#include "e2e/fixture_maker.h"
#include "fixed_point_check.h"
#include "store_fixture.h"

namespace {

namespace fs = std::filesystem;

// A file as it is, or an end-to-end fixture made from its changes.
struct Source {
    std::string name;                  // shown with a failure
    std::string path;                  // a file
    std::vector<std::string> changes;  // a fixture
    bool fixture = false;
};

// Every file of the corpora of the configuration file targets.
std::vector<Source> Corpora()
{
    std::vector<Source> sources;
    for (const char* target : {"config_file", "config_commands"}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(fs::path(ZVK_FUZZ_CORPUS) / target))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            sources.push_back({std::string(target) + "/" + file.filename().string(), file.string(), {}});
    }
    return sources;
}

bool IsConfigurationFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[6] = {};
    in.read(head, sizeof head);
    // The header of every release starts so.
    return in.gcount() == sizeof head && std::memcmp(head + 1, "3 CFG", 5) == 0;
}

// The end-to-end cases' configuration files (in/) and fixtures, each set of
// changes once: those of the current release, or those of older releases.
std::vector<Source> EndToEnd(bool older)
{
    std::vector<fs::path> cases;
    for (const auto& entry : fs::directory_iterator(ZVK_E2E_CASES))
        cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    std::vector<Source> sources;
    std::set<std::vector<std::string>> made;
    for (const fs::path& folder : cases) {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder / "in", ignored))
            if (!older && entry.is_regular_file() && IsConfigurationFile(entry.path()))
                sources.push_back({folder.filename().string() + " in/" + entry.path().filename().string(),
                                   entry.path().string(), {}});
        std::ifstream fixtures(folder / "fixtures");
        for (std::string line; std::getline(fixtures, line);) {
            std::istringstream words(line);
            std::string file;
            std::vector<std::string> changes;
            words >> file;
            for (std::string change; words >> change;)
                changes.push_back(change);
            const bool ofOlder = std::any_of(changes.begin(), changes.end(), [](const std::string& c) {
                return c.rfind("release=", 0) == 0 && c != "release=8.11";
            });
            if (!file.empty() && ofOlder == older && made.insert(changes).second)
                sources.push_back({folder.filename().string() + ": " + line, {}, changes, true});
        }
    }
    return sources;
}

bool Validate()
{
    int result = CHK_CONTINUE;
    for (uint32_t step = 0; result == CHK_CONTINUE; ++step)
        result = ChkValidateStep(nullptr, nullptr, step, true);
    return result != CHK_FAILED;
}

struct Group {
    const char* name;
    std::vector<Source> (*sources)();
    bool converted;  // files of older releases, converted first
};

void PrintTo(const Group& group, std::ostream* out) { *out << group.name; }

const Group kGroups[] = {
    {"FuzzCorpora", Corpora, false},
    {"EndToEndFiles", [] { return EndToEnd(false); }, false},
    {"OlderReleases", [] { return EndToEnd(true); }, true},
};

// The folder of a factory store, for the files made and saved.
class FixedPoint : public FactoryStore, public ::testing::WithParamInterface<Group> {
protected:
    // The file as the start-up finds it; empty when a fixture cannot be made.
    std::string Prepare(const Source& source)
    {
        if (!source.fixture)
            return source.path;
        const std::string path = Path("MADE.CFG");
        CfgTerm();
        if (MakeE2eFixture(path.c_str(), source.changes))
            return path;
        ADD_FAILURE() << "the fixture cannot be made";
        return {};
    }

    // A file of an older release as the start-up takes it: converted, loaded,
    // validated and saved; the saved file, or empty when the start-up stops
    // (the conversion or the validation refuses it).
    std::string Converted(const std::string& path)
    {
        uint32_t step = 0;
        char version[16] = {};
        if (ConvCheckSourceFile(path.c_str(), &step, version, sizeof version) != CONV_SUCCESS)
            return {};
        const std::string target = Path("CONVERTED.CFG");
        cCfgConverter conv;
        char messages[5120] = {};
        bool aborted = false;
        if (RunChainInto(conv, path, target, step, &aborted, messages, sizeof messages) != CONV_SUCCESS)
            return {};
        CfgTerm();
        CfgInit();
        if (CfgLoad(target.c_str()) != CFG_SUCCESS || !Validate())
            return {};
        EXPECT_EQ(CfgSave(target.c_str(), kCfgSaveConf, true), CFGFILE_SUCCESS)
            << "the converted file is not saved, block " << CfgFileFailedBlockId();
        return target;
    }
};

// Files that the start-up refuses are counted apart; every group has files
// that it takes.
TEST_P(FixedPoint, SaveAfterTheLoadPassesAndLoadsTheSameStore)
{
    const Group& group = GetParam();
    uint32_t taken = 0;
    std::string refused;
    for (const Source& source : group.sources()) {
        SCOPED_TRACE(source.name);
        std::string path = Prepare(source);
        if (!path.empty() && group.converted)
            path = Converted(path);
        if (path.empty() || !ExpectFixedPoint(path, Path("SAVED.CFG")))
            refused += "\n  " + source.name;
        else
            ++taken;
    }
    EXPECT_GE(taken, 3u) << "refused by the start-up:" << refused;
    std::printf("%u files taken; refused by the start-up:%s\n", taken, refused.empty() ? " none" : refused.c_str());
}

// The comparison names the first part that differs, and in a table its row.
using StoreImages = FactoryStore;

TEST_F(StoreImages, NameTheFirstDifference)
{
    const cStoreImage factory = StoreImageTake();
    EXPECT_EQ(StoreImageDifference(factory, StoreImageTake()), "");

    uint8_t* row = TabGetRow(4104, 5);
    ASSERT_NE(row, nullptr);
    row[3] ^= 0x5A;
    const std::string changedRow = StoreImageDifference(factory, StoreImageTake());
    EXPECT_EQ(changedRow.rfind("table 4104 (Users) row 5, byte 3: ", 0), 0u) << changedRow;
    row[3] ^= 0x5A;

    uint16_t port = 0;
    ASSERT_EQ(ResGetPortIndex(ResTypeByName("Http"), 1, &port), CFG_SUCCESS);
    uint8_t* record = PortGetBlock(port)->GetData();
    record[7] ^= 0x5A;
    const std::string changedPort = StoreImageDifference(factory, StoreImageTake());
    const uint32_t type = PortGetBlock(port)->GetBlockId();
    EXPECT_EQ(changedPort.rfind("port of type " + std::to_string(type) + " (" + CfgGetBlockName(type) +
                                    "), index " + std::to_string(port) + ", byte 7: ",
                                0),
              0u)
        << changedPort;
    record[7] ^= 0x5A;

    cStoreImage fewer = factory;
    const cStoreImage::Part last = fewer.parts.back();
    fewer.parts.pop_back();
    EXPECT_EQ(StoreImageDifference(factory, fewer),
              "resource of type " + std::to_string(last.id) + " (" + CfgGetBlockName(last.id) + "), slot " +
                  std::to_string(last.index) + ": in the first store only");
}

INSTANTIATE_TEST_SUITE_P(Files, FixedPoint, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<Group>& info) { return std::string(info.param.name); });

}  // namespace
