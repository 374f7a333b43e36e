// The real config and fardox with a neighbour (fixtures/neighbour.h) in the
// folders they write: another user who swaps each name the program makes
// for a symbolic link to a third file the moment it appears. SAVE CONF as
// root on root's file in the neighbour's folder and, through setpriv, as
// the ordinary user on another user's group-writable file in a shared
// folder; fardox -a -y beside the package as root, and in a TMPDIR that is
// a link to the neighbour's folder as the ordinary user whose package's
// folder takes no new file. The third file stays as it was, the
// configuration loads and the package lists as before, the answer is the
// failure to write (a system error with its text from the table), and the
// only new names are the neighbour's links.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/os/file.h"
#include "e2e/run_program.h"
#include "fixtures/neighbour.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNeighbour = 4321;
constexpr uid_t kThird = 5555;
constexpr uid_t kUser = 65534;
constexpr uid_t kFileOwner = 1234;

const std::vector<std::string> kSaveNames = {".zvktmp.", ".zvkold.", ".zvknew."};

void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class EndToEndNeighbour : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root: to set up other users' folders and files";
        work = E2eScratchFolder("neighbour");
        ASSERT_FALSE(work.empty());
        ASSERT_EQ(::chmod(work.c_str(), 0755), 0);
        for (const char* d : {"tmp", "third", "home"})
            fs::create_directory(work / d);
        ASSERT_EQ(::chmod((work / "home").c_str(), 0777), 0);
        ASSERT_EQ(::symlink((work / "tmp").c_str(), (work / "TMPDIR").c_str()), 0);
        bait = work / "third" / "BAIT.TXT";
    }

    void TearDown() override
    {
        if (!work.empty())
            E2eRemoveUnlessKept(work, HasFailure(), "ZVK_NEIGHBOUR_KEEP");
    }

    // The third file, the user's own private file when the program runs as
    // the user, another user's otherwise.
    void ThirdFileOf(uid_t owner, mode_t folderMode, mode_t mode)
    {
        // Its bytes anew: a run before may have written them.
        Put(bait, "the third user's own file\n");
        ASSERT_EQ(::chown((work / "third").c_str(), owner, owner), 0);
        ASSERT_EQ(::chmod((work / "third").c_str(), folderMode), 0);
        ASSERT_EQ(::chown(bait.c_str(), owner, owner), 0);
        ASSERT_EQ(::chmod(bait.c_str(), mode), 0);
    }

    // Runs the command in the folder, watched by the neighbour who swaps
    // the save's names in the folders.
    cNeighbourRun Watched(const std::vector<std::string>& folders, const fs::path& in, const E2eCommand& command,
                          const std::vector<std::string>& variables = {})
    {
        cNeighbourPlan plan;
        plan.folders = folders;
        plan.patterns = kSaveNames;
        plan.bait = bait.string();
        plan.uid = kNeighbour;
        plan.gid = kNeighbour;
        std::vector<std::string> env = variables;
        env.push_back("XDG_CONFIG_HOME=" + (work / "home").string());
        const std::string screen = (work / "STDOUT.TXT").string();
        return NeighbourRun(plan, {}, [&]() -> std::string {
            NeighbourExec(in.string(), command.program, command.args, screen, env);
        });
    }

    // Every name of the folder as it was, and the only new names the
    // neighbour's links; the name written is compared by the caller.
    void OnlyLinksAdded(const std::map<std::string, std::string>& before, const fs::path& folder,
                        const cNeighbourRun& run, const std::set<std::string>& written)
    {
        const std::set<std::string> swapped(run.swapped.begin(), run.swapped.end());
        const auto after = NeighbourSnapshot(folder.string());
        for (const auto& [name, was] : before) {
            const auto now = after.find(name);
            ASSERT_NE(now, after.end()) << name << " was deleted";
            if (!written.count(name)) {
                EXPECT_EQ(now->second, was) << name;
            }
        }
        for (const auto& [name, is] : after) {
            if (!before.count(name) && !written.count(name)) {
                EXPECT_TRUE(swapped.count((folder / name).string()) && is.rfind("link ", 0) == 0)
                    << "a new name left: " << name << " " << is;
            }
        }
    }

    fs::path work, bait;
};

// The answer of a failed write of the configuration: a system error whose
// text is the table's.
void ExpectSystemError(const std::string& output)
{
    std::smatch error;
    ASSERT_TRUE(std::regex_search(output, error,
                                  std::regex("ERROR SAVING 'DAVODIR.CFG' : \\[([0-9]+)\\] - ([^\r]*) -\r\n")))
        << output;
    const int number = std::stoi(error[1]);
    EXPECT_EQ(error[2].str(), FileErrnoText(number));
    EXPECT_TRUE(number == 14 || std::string(FileErrnoText(number)) != FileErrnoText(14)) << output;
}

TEST_F(EndToEndNeighbour, SaveConfWritesNoOtherFile)
{
    for (const bool asUser : {false, true}) {
        SCOPED_TRACE(asUser ? "as the ordinary user" : "as root");
        const fs::path folder = work / (asUser ? "shared" : "theirs");
        fs::create_directory(folder);
        E2eRun(folder, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG"}, work / "FIXTURE.TXT");
        ASSERT_TRUE(fs::exists(folder / "DAVODIR.CFG"));
        E2eWriteCommands(folder / "CMD.TXT", {"SAVE CONF"});
        E2eWriteCommands(folder / "EXIT.TXT", {"EXIT"});
        if (asUser) {
            // Another user's file that the user's group may write, in a
            // folder every user may write.
            ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
            ASSERT_EQ(::chown((folder / "DAVODIR.CFG").c_str(), kFileOwner, kUser), 0);
            ASSERT_EQ(::chmod((folder / "DAVODIR.CFG").c_str(), 0664), 0);
            ThirdFileOf(kUser, 0700, 0600);
        } else {
            ASSERT_EQ(::chown(folder.c_str(), kNeighbour, kNeighbour), 0);
            ThirdFileOf(kThird, 0755, 0644);
        }
        fs::remove(folder / "OUT.TXT");
        const auto before = NeighbourSnapshot(folder.string());
        const auto third = NeighbourSnapshot((work / "third").string());
        std::string why;
        const E2eCommand save =
            E2eAsUser(asUser ? kUser : 0, ZVK_CONFIG_BIN, {"-dcs", "-iCMD.TXT", "-oOUT.TXT"}, &why);
        ASSERT_FALSE(save.program.empty()) << why;
        const cNeighbourRun run = Watched({folder.string()}, folder, save);
        ASSERT_NE(run.status, -1) << "the neighbour could not watch the run";
        EXPECT_FALSE(run.swapped.empty());
        EXPECT_EQ(NeighbourSnapshot((work / "third").string()), third);
        ExpectSystemError(E2eReadFile(folder / "OUT.TXT"));
        OnlyLinksAdded(before, folder, run, {"OUT.TXT"});
        // The configuration loads at the next start.
        EXPECT_EQ(E2eRun(folder, ZVK_CONFIG_BIN, {"-dcs", "-iEXIT.TXT", "-oNEXT.TXT"}, work / "NEXT.TXT"), 0);
    }
}

TEST_F(EndToEndNeighbour, FardoxPackageWritesNoOtherFile)
{
    for (const bool inTmp : {false, true}) {
        SCOPED_TRACE(inTmp ? "as the ordinary user, built in TMPDIR" : "as root, beside the package");
        const fs::path folder = work / (inTmp ? "packages" : "theirs");
        fs::create_directory(folder);
        Put(folder / "a.bin", "packed a.bin\r\n");
        Put(folder / "L.XML", "<zvkpckcfg>\r\n<file type=\"1\">a.bin</file>\r\n</zvkpckcfg>\r\n");
        const std::vector<std::string> create = {"-a", "-y", "-cL.XML", "-pZVK.PKG"};
        ASSERT_EQ(E2eRun(folder, ZVK_FARDOX_BIN, create, work / "FIRST.TXT"), 0);
        Put(folder / "a.bin", "packed a.bin again\r\n");
        const fs::path tmp = work / "tmp";
        ASSERT_EQ(::chown(tmp.c_str(), kNeighbour, kNeighbour), 0);
        ASSERT_EQ(::chmod(tmp.c_str(), 0777), 0);
        if (inTmp) {
            // A package the user may write, in a folder the user may not.
            ASSERT_EQ(::chown((folder / "ZVK.PKG").c_str(), kFileOwner, kUser), 0);
            ASSERT_EQ(::chmod((folder / "ZVK.PKG").c_str(), 0664), 0);
            ThirdFileOf(kUser, 0700, 0600);
        } else {
            ASSERT_EQ(::chown(folder.c_str(), kNeighbour, kNeighbour), 0);
            ThirdFileOf(kThird, 0755, 0644);
        }
        const std::string listed = E2eReadFile(work / "FIRST.TXT");
        const auto before = NeighbourSnapshot(folder.string());
        const auto beforeTmp = NeighbourSnapshot(tmp.string());
        const auto third = NeighbourSnapshot((work / "third").string());
        std::string why;
        const E2eCommand package = E2eAsUser(inTmp ? kUser : 0, ZVK_FARDOX_BIN, create, &why);
        ASSERT_FALSE(package.program.empty()) << why;
        const cNeighbourRun run =
            Watched({folder.string(), tmp.string()}, folder, package, {"TMPDIR=" + (work / "TMPDIR").string()});
        ASSERT_NE(run.status, -1) << "the neighbour could not watch the run";
        EXPECT_FALSE(run.swapped.empty());
        EXPECT_EQ(NeighbourSnapshot((work / "third").string()), third);
        const std::string out = E2eReadFile(work / "STDOUT.TXT");
        EXPECT_NE(out.find(" [0009] - Package file write fail.\r\n"), std::string::npos) << out;
        EXPECT_EQ(run.status, 1) << out;
        // The old package whole: the same bytes, and it lists.
        OnlyLinksAdded(before, folder, run, {});
        OnlyLinksAdded(beforeTmp, tmp, run, {});
        EXPECT_EQ(E2eRun(folder, ZVK_FARDOX_BIN, {"-l", "-pZVK.PKG"}, work / "LIST.TXT"), 0)
            << E2eReadFile(work / "LIST.TXT");
    }
}

}  // namespace
