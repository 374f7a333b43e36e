// The programs under an unusual but ordinary process environment: standard
// descriptors closed at start, an output whose reader went away, a file size
// limit with its signal as a shell leaves it, a umask that takes every bit
// (as an ordinary user: root would read and write the files whatever their
// mode). Each run is a process of its own that gets its conditions before the
// exec, several at once where they meet different files; the files it leaves
// are checked by their bytes and by their identity.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// A run that lasts longer is taken as hanging.
constexpr unsigned kGuardSeconds = 30;

// Who runs the program under the full umask: the ordinary user when the
// tests run as root, else the tests' own user.
uid_t User() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }

struct Environment {
    bool closed = false;         // descriptors 0, 1 and 2 closed
    bool readerGone = false;     // standard output and error: a pipe whose reader is closed
    uint64_t fileSizeLimit = 0;  // with SIGXFSZ as a shell leaves it
    bool fullUmask = false;      // umask 0777, as User()
};

// Runs the program in the folder under the environment (its standard
// output, when open, the null device); the exit code, or 128 + the signal
// that ended it.
int RunUnder(const fs::path& work, const std::string& program, const std::vector<std::string>& args,
             const Environment& env)
{
    return E2eRunPrepared(work, program, args, "/dev/null", kGuardSeconds, [&] {
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        if (env.readerGone) {
            int fds[2];
            if (::pipe(fds) != 0)
                ::_exit(127);
            ::close(fds[0]);
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
        }
        if (env.fileSizeLimit != 0) {
            const struct rlimit limit = {env.fileSizeLimit, env.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(127);
        }
        if (env.fullUmask) {
            ::umask(0777);
            const uid_t user = User();
            if (user != ::geteuid() && (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
                                        ::setresuid(user, user, user) != 0))
                ::_exit(127);
        }
        for (int fd = 3; fd < 64; ++fd)
            ::close(fd);
        if (env.closed)
            for (int fd = 0; fd <= 2; ++fd)
                ::close(fd);
    });
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A configuration file of the current release (8.11) and its state byte.
bool IsCurrentRelease(const std::string& file) { return file.size() > 79 && file.compare(16, 3, "011") == 0; }
constexpr size_t kStateOffset = 54;

const std::string kAsksToConvert =
    "\r\nFile 'DAVODIR.CFG' is of v.8.8 and must be converted to v.8.11.\r\n"
    "The original 'DAVODIR.CFG' will be preserved as 'DAVODIR_8-8.CFG'.\r\nProceed with conversion (N/Y)? ";
const std::string kConverted =
    "\r\n\r\nConverting file 'DAVODIR.CFG' from v.8.8 to v.8.11...\r\n\r\nConversion successfully completed.\r\n"
    "\r\nValidation successfully completed.\r\n\r\nConfiguration successfully saved.\r\n";
const std::string kExits = "\r\n\r\nProgram exits.\r\n";

// Each test's folder (the ordinary user's too).
class UnusualEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = E2eScratchFolder("environment");
        ASSERT_FALSE(m_root.empty());
        // The ordinary user reaches the folders below.
        fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override
    {
        E2eRemoveUnlessKept(m_root, HasFailure(), "ZVK_ENVIRONMENT_KEEP");
    }
    // A file or a new folder of the test, User()'s.
    static void Own(const fs::path& path)
    {
        if (::chown(path.c_str(), User(), User()) != 0)
            ADD_FAILURE() << "chown " << path;
    }
    fs::path Folder(const std::string& name)
    {
        const fs::path folder = m_root / name;
        fs::create_directory(folder);
        Own(folder);
        return folder;
    }
    static void Put(const fs::path& path, const std::string& bytes)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
        Own(path);
    }
    static void Commands(const fs::path& path, const std::vector<std::string>& lines)
    {
        E2eWriteCommands(path, lines);
        Own(path);
    }
    // A file the program made under the full umask: its owner's alone.
    static E2eFileState Made(const fs::path& path)
    {
        const E2eFileState s = E2eStateOf(path);
        EXPECT_TRUE(s.regular && s.mode == (S_IRUSR | S_IWUSR) && s.owner == User()) << path << " mode " << s.mode;
        return s;
    }

    // The program where User() may run it; empty, the test failed, when
    // there is none.
    static std::string ForUser(const std::string& program)
    {
        std::string why;
        const std::string found = E2eProgramForUser(program, User(), &why);
        if (found.empty())
            ADD_FAILURE() << why;
        return found;
    }

    // A file of release 8.8.
    std::string OldFile()
    {
        const fs::path made = Folder("fixture");
        E2eRun(made, ZVK_E2E_FIXTURE_BIN, {"OLD.CFG", "release=8.8"}, made / "STDOUT.TXT");
        return E2eReadFile(made / "OLD.CFG");
    }

    fs::path m_root;
};

// An older file's conversion whatever becomes of the standard descriptors.
// Closed at start, they are the null device: the question ends the session
// at once, the file left as it was, and no file the program opens takes the
// numbers of the closed output and error. With the output's reader gone and
// the full umask, writes to the screen fail and are lost, and the files the
// conversion makes are their owner's: the conversion ends with the converted
// file under the configuration's name and the original under its preserved
// name, and the command file runs to its end.
TEST_F(UnusualEnvironment, ConversionWhateverBecomesOfTheStandardDescriptors)
{
    const std::string config = ForUser(ZVK_CONFIG_BIN);
    ASSERT_FALSE(config.empty());
    const std::string old = OldFile();
    ASSERT_TRUE(old.size() > 79) << "no file of release 8.8";
    {
        SCOPED_TRACE("closed");
        const fs::path work = Folder("closed");
        Put(work / "DAVODIR.CFG", old);
        const E2eFileState before = E2eStateOf(work / "DAVODIR.CFG");
        Environment env;
        env.closed = true;
        EXPECT_EQ(RunUnder(work, config, {"-dcs", "-oOUT.TXT"}, env), 0);
        EXPECT_EQ(E2eReadFile(work / "OUT.TXT"), kAsksToConvert);
        const E2eFileState after = E2eStateOf(work / "DAVODIR.CFG");
        EXPECT_TRUE(E2eSameFile(before, after));
        EXPECT_TRUE(after.bytes == old) << "DAVODIR.CFG changed";
        EXPECT_EQ(E2eNamesIn(work), (std::set<std::string>{"DAVODIR.CFG", "OUT.TXT"}));
    }
    SCOPED_TRACE("the reader gone, the full umask");
    const fs::path work = Folder("convert");
    Put(work / "DAVODIR.CFG", old);
    Commands(work / "CMD.TXT", {"EXIT"});
    const E2eFileState original = E2eStateOf(work / "DAVODIR.CFG");
    Environment env;
    env.readerGone = true;
    env.fullUmask = true;
    EXPECT_EQ(RunUnder(work, config, {"-dcs", "-iCMD.TXT", "-oOUT.TXT"}, env), 0);
    const std::string out = E2eReadFile(work / "OUT.TXT");
    EXPECT_NE(out.find(kConverted), std::string::npos) << out;
    EXPECT_TRUE(EndsWith(out, "MORVEK_ZVK:EXIT" + kExits)) << out;
    const E2eFileState preserved = E2eStateOf(work / "DAVODIR_8-8.CFG");
    EXPECT_TRUE(E2eSameFile(original, preserved));
    EXPECT_TRUE(preserved.bytes == old) << "the preserved original changed";
    const E2eFileState converted = Made(work / "DAVODIR.CFG");
    EXPECT_FALSE(E2eSameFile(original, converted));
    EXPECT_TRUE(IsCurrentRelease(converted.bytes) && converted.bytes[kStateOffset] == 1) << "not saved in 8.11";
    EXPECT_EQ(E2eNamesIn(work), (std::set<std::string>{"CMD.TXT", "DAVODIR.CFG", "DAVODIR_8-8.CFG", "OUT.TXT"}));
}

// Under a file size limit below the log's size and the output's length, and
// the full umask: C L answers the error of the log's write, the output
// file's writes fail without a word, and the commands after them still run;
// the new configuration and its backup are their owner's.
TEST_F(UnusualEnvironment, CommandsGoOnPastTheFileSizeLimit)
{
    constexpr uint64_t kLimit = 50000;
    const std::string config = ForUser(ZVK_CONFIG_BIN);
    ASSERT_FALSE(config.empty());
    const fs::path work = Folder("limit");
    Put(work / "ZVK.LOG", std::string(51200, 'L'));
    const E2eFileState log = E2eStateOf(work / "ZVK.LOG");
    // "??" lists every command of the level: four of them run past the limit.
    Commands(work / "CMD.TXT", {"C L", "??", "??", "??", "??", "SAVE CONF BACKUP", "Y", "EXIT"});
    Environment env;
    env.fileSizeLimit = kLimit;
    env.fullUmask = true;
    EXPECT_EQ(RunUnder(work, config, {"-dcs", "-cu", "-iCMD.TXT", "-oOUT.TXT"}, env), 0);
    const E2eFileState out = Made(work / "OUT.TXT");
    EXPECT_EQ(out.bytes.size(), kLimit);
    EXPECT_NE(out.bytes.find("MORVEK_ZVK:C L\r\n\r\nLOG ERROR : [27] - File too large -\r\n"), std::string::npos)
        << out.bytes;
    // The log was emptied when opened to be made again, and is the same file.
    const E2eFileState logAfter = E2eStateOf(work / "ZVK.LOG");
    EXPECT_TRUE(E2eSameFile(log, logAfter));
    EXPECT_EQ(logAfter.bytes.size(), 0u);
    // The backup made after the output's limit: the saved file, state 0.
    const E2eFileState cfg = Made(work / "DAVODIR.CFG");
    const E2eFileState backup = Made(work / "DAVODIR.BCK");
    EXPECT_TRUE(IsCurrentRelease(cfg.bytes) && cfg.bytes[kStateOffset] == 1);
    EXPECT_TRUE(IsCurrentRelease(backup.bytes) && backup.bytes[kStateOffset] == 0) << "SAVE CONF BACKUP did not run";
    EXPECT_EQ(E2eNamesIn(work), (std::set<std::string>{"CMD.TXT", "DAVODIR.BCK", "DAVODIR.CFG", "OUT.TXT", "ZVK.LOG"}));
}

// fardox under the same guard: a package made with the standard descriptors
// closed, then its files extracted into a new folder with the output's
// reader gone, both under the full umask.
TEST_F(UnusualEnvironment, FardoxMakesAndExtractsWhateverTheEnvironment)
{
    const std::string fardox = ForUser(ZVK_FARDOX_BIN);
    ASSERT_FALSE(fardox.empty());
    const fs::path pk = Folder("pk");
    Put(pk / "A.TXT", "packed text\r\n");
    Put(pk / "B.BIN", "packed b.bin\r\n");
    Put(pk / "L.XML", "<zvkpckcfg>\r\n<file type=\"1\">A.TXT</file>\r\n<file type=\"1\">B.BIN</file>\r\n</zvkpckcfg>\r\n");
    Environment env;
    env.fullUmask = true;
    env.closed = true;
    EXPECT_EQ(RunUnder(pk, fardox, {"-a", "-y", "-cL.XML", "-pT.PKG"}, env), 0);
    Made(pk / "T.PKG");
    EXPECT_EQ(E2eNamesIn(pk), (std::set<std::string>{"A.TXT", "B.BIN", "L.XML", "T.PKG"}));
    const fs::path x = Folder("x");
    env.closed = false;
    env.readerGone = true;
    EXPECT_EQ(RunUnder(x, fardox, {"-x", "-y", "-p../pk/T.PKG", "-dSUB"}, env), 0);
    struct stat st {};
    EXPECT_TRUE(::stat((x / "SUB").c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 07777) == S_IRWXU);
    EXPECT_EQ(Made(x / "SUB" / "A.TXT").bytes, "packed text\r\n");
    EXPECT_EQ(Made(x / "SUB" / "B.BIN").bytes, "packed b.bin\r\n");
}

}  // namespace
