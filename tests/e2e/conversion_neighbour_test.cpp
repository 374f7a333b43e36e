// The conversion at start-up beside a neighbour: a second user who may write
// the configuration's folder replaces each file the conversion makes (the
// converted file DAVODIR_8-11.NEW, the step files TmpV88_ and TmpV89_) with a
// symbolic link to a third file the moment it is made, or just before the
// original is renamed, or plants links beforehand under the names the
// conversion chooses. The conversion writes nothing through those links: the
// third file is not even opened, the configuration is either the original
// kept whole or a regular converted file, the neighbour's links stay, and the
// folder holds no other file.
//
// config runs under ptrace, as root and as the ordinary user (setpriv); the
// test stops it at each system call and swaps a made name when the open that
// made it returns, so that the swap lands before any later step of the
// program, on every run. An inotify watch on the third file's folder sees any
// open of that file.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// A run that lasts longer is taken as hanging and killed.
constexpr unsigned kGuardSeconds = 300;

constexpr uid_t kUser = 65534;       // the ordinary user who runs config
constexpr uid_t kNeighbour = 65533;  // owns the folder and the links
constexpr uid_t kThird = 65532;      // owns the third file of a run as root

constexpr const char* kConverted = "DAVODIR_8-11.NEW";
constexpr const char* kThirdText = "a third user's own file\n";

// What the configuration's folder holds after the run.
enum class Outcome {
    Kept,       // DAVODIR.CFG as it was; no preserved copy
    Converted,  // DAVODIR.CFG a regular converted file; the original preserved
    Preserved,  // no DAVODIR.CFG; the original preserved
};

struct NeighbourCase {
    const char* name;
    const char* release;                 // the original's release
    bool user;                           // run as the ordinary user
    std::vector<std::string> swapMade;   // names (or their beginnings) swapped when made
    bool swapBeforeRename;               // the converted file swapped before the first rename
    std::vector<std::string> planted;    // links planted beforehand
    std::string shown;                   // the screen holds this text
    Outcome outcome;
};

std::string PreservedName(const std::string& release)
{
    std::string dashed = release;
    std::replace(dashed.begin(), dashed.end(), '.', '-');
    return "DAVODIR_" + dashed + ".CFG";
}

bool IsRename(long nr)
{
#ifdef SYS_rename
    if (nr == SYS_rename)
        return true;
#endif
    return nr == SYS_renameat || nr == SYS_renameat2;
}

// The name of a file the program opened with creation: the path and flags
// of an open call, or false.
bool CreatingOpen(const __ptrace_syscall_info& entry, uint64_t* path)
{
    const long nr = static_cast<long>(entry.entry.nr);
    const auto* a = entry.entry.args;
    if (nr == SYS_openat && (a[2] & O_CREAT)) {
        *path = a[1];
        return true;
    }
#ifdef SYS_open
    if (nr == SYS_open && (a[1] & O_CREAT)) {
        *path = a[0];
        return true;
    }
#endif
#ifdef SYS_creat
    if (nr == SYS_creat) {
        *path = a[0];
        return true;
    }
#endif
    return false;
}

// A text of the traced program's memory, up to its NUL or 4096 bytes.
std::string PeekText(pid_t pid, uint64_t address)
{
    std::string text;
    while (text.size() < 4096) {
        errno = 0;
        const long word = ::ptrace(PTRACE_PEEKDATA, pid, reinterpret_cast<void*>(address + text.size()), nullptr);
        if (errno != 0)
            break;
        char bytes[sizeof word];
        std::memcpy(bytes, &word, sizeof word);
        for (char c : bytes) {
            if (c == '\0')
                return text;
            text += c;
        }
    }
    return text;
}

// The neighbour: replaces a name of the folder with its link to the third
// file, owned by the neighbour.
struct Neighbour {
    fs::path folder;
    fs::path third;
    std::vector<std::string> linked;  // every name it linked, in order

    bool Link(const std::string& name)
    {
        const fs::path at = folder / name;
        ::unlink(at.c_str());
        if (::symlink(third.c_str(), at.c_str()) != 0 || ::lchown(at.c_str(), kNeighbour, kNeighbour) != 0)
            return false;
        linked.push_back(name);
        return true;
    }
    // A regular file just made under a name to swap.
    void Made(const std::string& path, const std::vector<std::string>& swap)
    {
        const std::string name = fs::path(path).filename().string();
        const bool wanted = std::any_of(swap.begin(), swap.end(), [&](const std::string& s) {
            return name.compare(0, s.size(), s) == 0;
        });
        struct stat st;
        if (wanted && ::lstat((folder / name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            Link(name);
    }
};

// Runs config under ptrace to its end, the neighbour swapping as the case
// says; the exit code, or -1 with the reason.
int RunBeside(const fs::path& work, const fs::path& screen, const NeighbourCase& c, Neighbour& neighbour,
              std::string* why)
{
    const E2eCommand command = E2eAsUser(c.user ? kUser : 0, ZVK_CONFIG_BIN, {"-dcs", "-iCMD.TXT", "-oOUT.TXT"}, why);
    if (command.program.empty())
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        E2eExecInChild(work, command.program, command.args, -1, screen, kGuardSeconds, true);
    }
    if (pid < 0) {
        *why = "no fork";
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status)) {
        *why = WIFEXITED(status) && WEXITSTATUS(status) == 126 ? "ptrace refused" : "not started";
        return -1;
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
    __ptrace_syscall_info entry{};
    bool renamed = false;
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0 || ::waitpid(pid, &status, 0) != pid) {
            *why = "lost the program";
            return -1;
        }
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) {
            *why = "killed by signal " + std::to_string(WTERMSIG(status));
            return -1;
        }
        signal = 0;
        if (status >> 16 != 0)
            continue;  // an exec
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof(info), &info) <= 0)
            continue;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            entry = info;
            if (c.swapBeforeRename && !renamed && IsRename(static_cast<long>(info.entry.nr))) {
                renamed = true;
                neighbour.Link(kConverted);
            }
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && info.exit.rval >= 0 && !c.swapMade.empty()) {
            uint64_t path = 0;
            if (entry.op == PTRACE_SYSCALL_INFO_ENTRY && CreatingOpen(entry, &path))
                neighbour.Made(PeekText(pid, path), c.swapMade);
        }
    }
}

// The events the watch saw, as text; empty when none.
std::string WatchEvents(int watch)
{
    std::string seen;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n <= 0)
            return seen;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            seen += "mask " + std::to_string(e->mask) + " on '" + (e->len ? e->name : "") + "'; ";
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool IsRegular(const fs::path& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void CheckCase(const NeighbourCase& c)
{
    SCOPED_TRACE(c.name);
    const fs::path root = E2eScratchFolder("neighbour");
    ASSERT_FALSE(root.empty());
    const fs::path work = root / "cfg";
    const fs::path home = root / "home";
    const fs::path third = home / "PRIVATE.CFG";
    const fs::path screen = root / "screen";
    fs::create_directories(work);
    fs::create_directories(home);
    // The folder is the neighbour's and anyone may write it; the third file
    // is a third user's, or the ordinary user's own private file.
    const uid_t owner = c.user ? kUser : kThird;
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    ASSERT_EQ(E2eRun(work, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG", std::string("release=") + c.release}, screen), 0);
    E2eWriteCommands(work / "CMD.TXT", {"EXIT"});
    {
        std::FILE* f = std::fopen(third.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(kThirdText, f);
        std::fclose(f);
    }
    ASSERT_EQ(::chown(third.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(third.c_str(), 0600), 0);
    ASSERT_EQ(::chown(home.c_str(), owner, owner), 0);
    if (c.user) {
        ASSERT_EQ(::chown((work / "DAVODIR.CFG").c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chown((work / "CMD.TXT").c_str(), kUser, kUser), 0);
    }
    ASSERT_EQ(::chown(work.c_str(), kNeighbour, kNeighbour), 0);
    ASSERT_EQ(::chmod(work.c_str(), 0777), 0);
    struct stat thirdBefore;
    ASSERT_EQ(::stat(third.c_str(), &thirdBefore), 0);
    const std::string original = E2eReadFile(work / "DAVODIR.CFG");

    Neighbour neighbour{work, third, {}};
    for (const std::string& name : c.planted)
        ASSERT_TRUE(neighbour.Link(name)) << name;
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, home.c_str(), IN_ALL_EVENTS), 0);

    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    const int failuresBefore = result->total_part_count();
    std::string why;
    EXPECT_EQ(RunBeside(work, screen, c, neighbour, &why), 0) << why;
    const std::string events = WatchEvents(watch);
    ::close(watch);

    // The third file was neither opened nor changed.
    EXPECT_EQ(events, "");
    struct stat thirdAfter;
    ASSERT_EQ(::lstat(third.c_str(), &thirdAfter), 0);
    EXPECT_TRUE(S_ISREG(thirdAfter.st_mode));
    EXPECT_EQ(thirdAfter.st_ino, thirdBefore.st_ino);
    EXPECT_EQ(thirdAfter.st_mode, thirdBefore.st_mode);
    EXPECT_EQ(thirdAfter.st_uid, thirdBefore.st_uid);
    EXPECT_TRUE(E2eReadFile(third) == kThirdText) << "the third file was written";
    EXPECT_EQ(Names(home), std::set<std::string>{"PRIVATE.CFG"});

    const std::string shown = E2eReadFile(screen);
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    EXPECT_NE(E2eReadFile(work / "OUT.TXT").find(c.shown), std::string::npos);

    // The configuration: the original whole, or a regular converted file.
    const fs::path cfg = work / "DAVODIR.CFG";
    const fs::path preserved = work / PreservedName(c.release);
    std::set<std::string> expected = {"CMD.TXT", "OUT.TXT"};
    switch (c.outcome) {
    case Outcome::Kept:
        EXPECT_TRUE(IsRegular(cfg));
        EXPECT_TRUE(E2eReadFile(cfg) == original) << "DAVODIR.CFG changed";
        expected.insert("DAVODIR.CFG");
        break;
    case Outcome::Converted: {
        EXPECT_TRUE(IsRegular(cfg));
        const std::string converted = E2eReadFile(cfg);
        EXPECT_TRUE(converted.size() > 79 && converted.compare(16, 3, "011") == 0) << "not of 8.11";
        EXPECT_TRUE(IsRegular(preserved));
        EXPECT_TRUE(E2eReadFile(preserved) == original) << "the preserved original changed";
        expected.insert({"DAVODIR.CFG", PreservedName(c.release)});
        break;
    }
    case Outcome::Preserved:
        EXPECT_TRUE(IsRegular(preserved));
        EXPECT_TRUE(E2eReadFile(preserved) == original) << "the preserved original changed";
        expected.insert(PreservedName(c.release));
        break;
    }
    // The neighbour's links made during the run stay, still its links to the
    // third file; the planted ones are the names the conversion removes.
    for (size_t i = c.planted.size(); i < neighbour.linked.size(); ++i) {
        const fs::path link = work / neighbour.linked[i];
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink(link, ec), third) << neighbour.linked[i];
        expected.insert(neighbour.linked[i]);
    }
    EXPECT_EQ(neighbour.linked.size() - c.planted.size(),
              c.swapMade.size() + (c.swapBeforeRename ? 1u : 0u))
        << "the neighbour did not swap every name it was to swap";
    EXPECT_EQ(Names(work), expected);

    E2eRemoveUnlessKept(root, result->total_part_count() > failuresBefore, "ZVK_NEIGHBOUR_KEEP");
}

const std::string kFrom810 = "\r\n\r\nConverting file 'DAVODIR.CFG' from v.8.10 to v.8.11...\r\n";
const std::string kFrom88 = "\r\n\r\nConverting file 'DAVODIR.CFG' from v.8.8 to v.8.11...\r\n";
const std::string kTargetFailed =
    "\r\n[Error: 04] - Unable to open/create target file.\r\n\r\nConversion unsuccessful.\r\n\r\nProgram exits.\r\n";
const std::string kTempFailed =
    "\r\n[Error: 03] - Unable to create unique temporary filename.\r\n\r\nConversion unsuccessful.\r\n\r\n"
    "Program exits.\r\n";
const std::string kSaved =
    "\r\nConversion successfully completed.\r\n\r\nValidation successfully completed.\r\n\r\n"
    "Configuration successfully saved.\r\n";

}  // namespace

TEST(ConversionBesideANeighbour, WritesNothingThroughItsLinks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: to set up the neighbour, the third user and the ordinary user";
    std::string why;
    ASSERT_FALSE(E2eAsUser(kUser, ZVK_CONFIG_BIN, {}, &why).program.empty()) << why;
    const NeighbourCase cases[] = {
        {"8.10 as root, the converted file swapped when made", "8.10", false, {kConverted}, false, {},
         kFrom810 + kTargetFailed, Outcome::Kept},
        {"8.10 as the user, the converted file swapped when made", "8.10", true, {kConverted}, false, {},
         kFrom810 + kTargetFailed, Outcome::Kept},
        {"8.8 as root, the first step file swapped when made", "8.8", false, {"TmpV88_"}, false, {},
         kFrom88 + kTempFailed, Outcome::Kept},
        {"8.8 as the user, every file made swapped when made", "8.8", true, {"TmpV88_", "TmpV89_", kConverted},
         false, {}, kFrom88 + kTempFailed, Outcome::Kept},
        {"8.10 as root, the converted file swapped before the original is renamed", "8.10", false, {}, true, {},
         kFrom810 + kSaved + "\r\nCONFIG ERROR: Failed to rename 'DAVODIR_8-11.NEW' to 'DAVODIR.CFG'.\r\n",
         Outcome::Preserved},
        {"8.10 as the user, links planted under the converted and the preserved names", "8.10", true, {}, false,
         {kConverted, "DAVODIR_8-10.CFG"}, "\r\n\r\nAlready present file 'DAVODIR_8-10.CFG' deleted." + kFrom810 + kSaved,
         Outcome::Converted},
    };
    for (const NeighbourCase& c : cases)
        CheckCase(c);
}
