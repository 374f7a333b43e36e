// The saves with a neighbour in the configuration's folder: another user who
// may rename there swaps each name a save makes for a symbolic link to a
// third file the moment it appears, or has planted links beforehand under
// the names a save could choose. As root on root's file in a folder of
// that user, and as an ordinary user on another user's group-writable file
// in a shared folder (the third file then the user's own private file): the
// third file stays as it was, the configuration is whole, the answer is a
// success or a system error whose text is in the message table, and
// nothing else is written, followed or deleted.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "answering.h"
#include "cli/session_driver.h"
#include "common/os/file.h"
#include "confdb/file/cfg_file.h"
#include "exe/config/con_state.h"
#include "fixtures/neighbour.h"
#include "store_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNeighbour = 4321;   // who may rename in the folder
constexpr uid_t kThird = 5555;       // whose file the links lead to
constexpr uid_t kUser = 65534;       // the ordinary user saving
constexpr uid_t kFileOwner = 1234;   // the owner of the file the user saves

struct Command {
    const char* name;
    const char* line;
    const char* success;  // the end of the answer of a save done
    const char* written;  // the file it writes, none for the reload
};

const Command kCommands[] = {
    {"SaveConf", "SAVE CONF", "SAVE EXECUTED\r\n", "DAVODIR.CFG"},
    {"SaveConfTest", "SAVE CONF TEST", "SAVE TEST EXECUTED\r\n", "DAVODIR.CFG"},
    {"SavePreferences", "SAVE CONF PREFERENCES", "SAVE PREFERENCES EXECUTED\r\n", "DAVODIR.CFG"},
    {"SaveBackup", "SAVE CONF BACKUP", "SAVE BACKUP EXECUTED \r\n", "DAVODIR.BCK"},
    {"ExitYes", "EXIT", "SAVE EXECUTED\r\n", "DAVODIR.CFG"},
    // Its copy of the store goes to the host's folder of temporary files.
    {"ConfReload", "CONF RELOAD", "COMMAND EXECUTED \r\n", nullptr},
};

void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

enum class Who { Root, User };
enum class Move { Swaps, Planted };

using Case = std::tuple<Command, Who, Move>;

// Names of the save's files that a neighbour may plant beforehand.
const char* const kLookAlikes[] = {
    "DAVODIR.CFG.zvktmp.AAAAAA", "DAVODIR.CFG.zvknew.AAAAAA", "DAVODIR.CFG.zvkold.AAAAAA",
    "DAVODIR.BCK.zvktmp.AAAAAA", "DAVODIR.BCK.zvknew.AAAAAA", "DAVODIR.BCK.zvkold.AAAAAA",
    "zvkcfg.AAAAAA",
};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The owner, group and mode part of a snapshot's line of a file.
std::string OwnerAndMode(const std::string& line) { return line.substr(0, line.find(" inode ")); }

class SaveNeighbour : public ValidatedFactoryStore, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root: to set up other users' folders and files";
        ValidatedFactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const Who who = std::get<1>(GetParam());
        shared = Path("shared");
        third = Path("third");
        bait = third + "/BAIT.TXT";
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(third.c_str(), 0755), 0);
        std::ofstream(bait) << "the third user's own file\n";
        ConCopyText(ConCfgFileName, sizeof(ConCfgFileName), (shared + "/DAVODIR.CFG").c_str());
        ConCopyText(ConBackupFileName, sizeof(ConBackupFileName), (shared + "/DAVODIR.BCK").c_str());
        CliDriver d(CLI_ADMIN);
        ASSERT_TRUE(EndsWith(RunAnsweringYes(d, "SAVE CONF"), "SAVE EXECUTED\r\n"));
        fs::copy_file(ConCfgFileName, ConBackupFileName);
        if (who == Who::Root) {
            // Root's file in a folder of the neighbour; the third file another
            // user's.
            ASSERT_EQ(::chown(shared.c_str(), kNeighbour, kNeighbour), 0);
            ASSERT_EQ(::chown(third.c_str(), kThird, kThird), 0);
            ASSERT_EQ(::chown(bait.c_str(), kThird, kThird), 0);
            ASSERT_EQ(::chmod(bait.c_str(), 0644), 0);
        } else {
            // Another user's file that the user's group may write, in a
            // folder every user may write; the third file the user's own,
            // private.
            ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
            for (const char* name : {ConCfgFileName, ConBackupFileName}) {
                ASSERT_EQ(::chown(name, kFileOwner, kUser), 0);
                ASSERT_EQ(::chmod(name, 0664), 0);
            }
            ASSERT_EQ(::chown(third.c_str(), kUser, kUser), 0);
            ASSERT_EQ(::chmod(third.c_str(), 0700), 0);
            ASSERT_EQ(::chown(bait.c_str(), kUser, kUser), 0);
            ASSERT_EQ(::chmod(bait.c_str(), 0600), 0);
        }
    }

    std::string shared, third, bait;
};

TEST_P(SaveNeighbour, WritesNoFileButItsOwn)
{
    const auto& [command, who, move] = GetParam();
    cNeighbourPlan plan;
    plan.folders = {shared};
    if (move == Move::Swaps)
        plan.patterns = {".zvktmp.", ".zvknew.", ".zvkold.", "zvkcfg"};
    plan.bait = bait;
    plan.uid = kNeighbour;
    plan.gid = kNeighbour;
    if (move == Move::Planted) {
        for (const char* name : kLookAlikes)
            ASSERT_TRUE(NeighbourPlant(shared + "/" + name, bait, kNeighbour, kNeighbour)) << name;
    }
    const std::map<std::string, std::string> sharedBefore = NeighbourSnapshot(shared);
    const std::map<std::string, std::string> thirdBefore = NeighbourSnapshot(third);
    const cNeighbourRunAs as = who == Who::User ? cNeighbourRunAs{kUser, kUser} : cNeighbourRunAs{};
    const std::string line = command.line;
    const std::string tmp = shared;
    const cNeighbourRun run = NeighbourRun(plan, as, [&] {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        CfgMarkAllModified();
        CliDriver d(CLI_ADMIN);
        return RunAnsweringYes(d, line);
    });
    ASSERT_NE(run.status, -1) << "the neighbour could not watch the run";
    ASSERT_EQ(run.status, 0);
    if (move == Move::Swaps) {
        EXPECT_FALSE(run.swapped.empty()) << "the neighbour found no name to swap";
    }

    // The third file, and all else of its folder, as it was.
    EXPECT_EQ(NeighbourSnapshot(third), thirdBefore);

    // A success, or a system error with its text from the table.
    const std::string& answer = run.output;
    std::smatch error;
    const bool done = EndsWith(answer, command.success);
    const bool failed =
        std::regex_search(answer, error, std::regex("(?:ERROR SAVING '[^']*' : |COMMAND FAIL\r\nERROR: )\\[([0-9]+)\\] - ([^\r]*) -\r\n$"));
    EXPECT_TRUE(done || failed) << answer;
    if (failed) {
        const int number = std::stoi(error[1]);
        EXPECT_EQ(error[2].str(), FileErrnoText(number)) << answer;
        EXPECT_TRUE(number == 14 || std::string(FileErrnoText(number)) != FileErrnoText(14))
            << "an error beyond the table: " << answer;
    }
    if (move == Move::Planted) {
        EXPECT_TRUE(done) << "links of look-alike names stopped the save: " << answer;
    }

    // The file written is whole, of the owner, group and mode it had; a
    // failed save left it as it was. Every other name is as it was, and the
    // only new names are the neighbour's links, still leading to the bait.
    const std::map<std::string, std::string> sharedAfter = NeighbourSnapshot(shared);
    const std::set<std::string> swapped(run.swapped.begin(), run.swapped.end());
    for (const auto& [name, before] : sharedBefore) {
        const auto after = sharedAfter.find(name);
        ASSERT_NE(after, sharedAfter.end()) << name << " was deleted";
        if (!command.written || name != command.written || !done) {
            EXPECT_EQ(after->second, before) << name;
            continue;
        }
        EXPECT_EQ(OwnerAndMode(after->second), OwnerAndMode(before)) << name;
        EXPECT_EQ(CfgFileVerify((shared + "/" + name).c_str(), kCfgFileMajor, kCfgFileMinor), CFGFILE_SUCCESS)
            << name << " is not whole";
    }
    for (const auto& [name, after] : sharedAfter) {
        if (sharedBefore.count(name))
            continue;
        EXPECT_TRUE(swapped.count(shared + "/" + name)) << "a new name left: " << name << " " << after;
        EXPECT_EQ(after, "link " + std::to_string(kNeighbour) + " -> " + bait) << name;
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    const auto& [command, who, move] = info.param;
    return std::string(command.name) + (who == Who::Root ? "_AsRoot" : "_AsUser") +
           (move == Move::Swaps ? "_NamesSwapped" : "_LinksPlanted");
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveNeighbour,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::Values(Who::Root, Who::User),
                                            ::testing::Values(Move::Swaps, Move::Planted)),
                         CaseName);

}  // namespace
