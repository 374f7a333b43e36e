// Files that config and fardox write in a folder another user may write:
// the logs that C L and C LE re-create and the targets of fardox -x, names
// the programs choose, and the files of TRACE DISPLAY F: and -o, names the
// user gives. That other user, the neighbour, plants a symbolic link under such a
// name beforehand, or swaps one in at the very moment the program opens or
// makes the name: the test traces the program (ptrace) and does the swap at
// that system call, before it runs or just after. Every case runs as root and
// as an ordinary user.
//
// A link of the neighbour's under a name the program chooses is never
// followed: the program answers with the system's error and writes nothing;
// a link of the running user's own is followed, as the kernel would. A file
// the user names may be a link, but never one to a file the program holds.
// No file but the one named is written, followed or deleted: every other
// name in the folder is as it was, and the running user's private file that
// the links lead to (VICTIM, in a folder of its own) is untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// A run that lasts longer is taken as hanging and killed.
constexpr unsigned kGuardSeconds = 300;
constexpr uid_t kUser = 65534;
constexpr uid_t kNeighbour = 1234;

enum class Owner : uint8_t { Neighbour, Runner };

// A link planted before the run: name (in the folder) -> target ("{V}"
// stands for the victim's folder).
struct Plant {
    std::string name, target;
    Owner owner;
};

// The neighbour's swap: at the first system call that opens or makes a name
// whose last part is `when` (before it runs, or after with atExit), `name` is
// moved to `aside` (when given and there) and a link of the neighbour's to
// `target` takes its place.
struct Swap {
    std::string when;
    bool atExit;
    std::string name, aside, target;
};

struct Case {
    const char* name;
    bool fardox;
    std::vector<std::string> setup;  // "cfg", "trc NAME", "text NAME", "dir NAME", "pkg"
    std::vector<std::string> commands;
    std::vector<std::string> args;  // config's, after -dcs -iCMD.TXT
    std::vector<Plant> plants;
    std::vector<Swap> swaps;  // none or one
    std::string expect;       // in the standard output
    std::vector<std::string> written;  // names of the folder that may change
    bool victimWritten;                // through the running user's own link
};

const std::string kLinkRefused = "LOG ERROR : [40] - Too many levels of symbolic links -";
const std::string kTargetRefused = " Package file extraction ERROR:\r\n [001F] - Target file open fail.\r\n";

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        // C L and C LE: the logs' names are the program's.
        {"cl_neighbours_link_planted", false, {"cfg"}, {"C L"}, {}, {{"ZVK.LOG", "{V}/VICTIM", Owner::Neighbour}}, {},
         kLinkRefused, {}, false},
        {"cle_neighbours_link_planted", false, {"cfg"}, {"C LE"}, {}, {{"ZVK.XCP", "{V}/VICTIM", Owner::Neighbour}}, {},
         kLinkRefused, {}, false},
        {"cl_own_link_followed", false, {"cfg"}, {"C L"}, {}, {{"ZVK.LOG", "{V}/VICTIM", Owner::Runner}}, {},
         "COMMAND EXECUTED", {}, true},
        {"cl_swapped_at_open", false, {"cfg"}, {"C L"}, {}, {}, {{"ZVK.LOG", false, "ZVK.LOG", "", "{V}/VICTIM"}},
         kLinkRefused, {}, false},
        {"cl_old_log_swapped_at_open", false, {"cfg", "text ZVK.LOG"}, {"C L"}, {}, {},
         {{"ZVK.LOG", false, "ZVK.LOG", "ZVK.OLD", "{V}/VICTIM"}}, kLinkRefused, {}, false},
        {"cle_swapped_at_open", false, {"cfg"}, {"C LE"}, {}, {}, {{"ZVK.XCP", false, "ZVK.XCP", "", "{V}/VICTIM"}},
         kLinkRefused, {}, false},
        // Swapped once made: the program goes on through what it opened.
        {"cl_made_then_swapped", false, {"cfg"}, {"C L"}, {}, {}, {{"ZVK.LOG", true, "ZVK.LOG", "ZVK.MADE", "{V}/VICTIM"}},
         "COMMAND EXECUTED", {"ZVK.MADE"}, false},
        // TRACE DISPLAY F:, the user's name: never the configuration it holds.
        {"trace_f_swapped_for_config", false, {"cfg", "trc x.trc"}, {"TRACE DISPLAY x.trc F:NEW.TXT"}, {}, {},
         {{"NEW.TXT", false, "NEW.TXT", "", "DAVODIR.CFG"}}, "ERROR CREATING FILE 'NEW.TXT'", {}, false},
        {"trace_f_existing_swapped_for_config", false, {"cfg", "trc x.trc", "text LIST.TXT"},
         {"TRACE DISPLAY x.trc F:LIST.TXT"}, {}, {}, {{"LIST.TXT", false, "LIST.TXT", "LIST.OLD", "DAVODIR.CFG"}},
         "ERROR CREATING FILE 'LIST.TXT'", {}, false},
        // -o, the user's name: never the configuration's backup.
        {"o_swapped_for_backup", false, {"cfg", "text DAVODIR.BCK"}, {"EXIT"}, {"-oOUT.TXT"}, {},
         {{"OUT.TXT", false, "OUT.TXT", "", "DAVODIR.BCK"}}, "CONFIG ERROR: Impossible to create output file 'OUT.TXT'.",
         {}, false},
        // fardox -x: the targets and the folders below the extraction folder.
        {"fardox_neighbours_link_planted", true, {"pkg"}, {}, {}, {{"OUT/B.BIN", "{V}/VICTIM", Owner::Neighbour}}, {},
         "  File 'B.BIN' skipped.\r\n", {"OUT/SUB", "OUT/SUB/C.BIN"}, false},
        {"fardox_existing_target_swapped", true, {"pkg", "text OUT/B.BIN"}, {}, {}, {},
         {{"B.BIN", false, "OUT/B.BIN", "OUT/B.OLD", "{V}/VICTIM"}}, kTargetRefused, {}, false},
        {"fardox_missing_target_swapped", true, {"pkg"}, {}, {}, {}, {{"B.BIN", false, "OUT/B.BIN", "", "{V}/VICTIM"}},
         kTargetRefused, {}, false},
        {"fardox_sub_folder_swapped_at_target", true, {"pkg", "dir OUT/SUB"}, {}, {}, {},
         {{"C.BIN", false, "OUT/SUB", "OUT/SUB.OLD", "{V}"}}, "  File 'SUB\\C.BIN' extracted.\r\n",
         {"OUT/B.BIN", "OUT/SUB.OLD/C.BIN"}, false},
        {"fardox_sub_folder_swapped_when_made", true, {"pkg"}, {}, {}, {}, {{"SUB", true, "OUT/SUB", "OUT/SUB.OLD", "{V}"}},
         "  File 'SUB\\C.BIN' skipped.\r\n", {"OUT/B.BIN"}, false},
    };
    return cases;
}

// ---- The folders ----

// What a name is, a link not followed: its kind, owner, mode, link text or
// bytes.
std::string Look(const fs::path& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return "none";
    std::string what = std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " ";
    if (S_ISLNK(st.st_mode))
        return what + "link " + fs::read_symlink(path).string();
    if (S_ISREG(st.st_mode))
        return what + "file " + E2eReadFile(path);
    return what + "other";
}

std::map<std::string, std::string> Names(const fs::path& folder)
{
    std::map<std::string, std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names[it->path().lexically_relative(folder).string()] = Look(it->path());
    return names;
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file made once by a tool of the build and kept beside the test program
// for later runs (a new build of the tool makes it anew); empty when it
// cannot be made. make writes the file into the folder it is given.
fs::path Kept(const std::string& name, const char* tool, const std::function<void(const fs::path&)>& make)
{
    struct stat st;
    if (::stat(tool, &st) != 0)
        return {};
    const fs::path kept = fs::path(ZVK_NEIGHBOUR_CACHE) / (name + "-" + std::to_string(st.st_mtime));
    if (fs::exists(kept))
        return kept;
    std::string pattern = (fs::path(ZVK_NEIGHBOUR_CACHE) / "making-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return {};
    const fs::path dir = pattern;
    make(dir);
    std::error_code ec;
    // Those of older tools go; another test may have made this one meanwhile.
    for (const fs::directory_entry& e : fs::directory_iterator(ZVK_NEIGHBOUR_CACHE, ec)) {
        if (e.path().filename().string().rfind(name + "-", 0) == 0 && e.path() != kept)
            fs::remove(e.path(), ec);
    }
    fs::rename(dir / name, kept, ec);
    fs::remove_all(dir, ec);
    return fs::exists(kept) ? kept : fs::path();
}

fs::path Configuration()
{
    return Kept("DAVODIR.CFG", ZVK_E2E_FIXTURE_BIN, [](const fs::path& dir) {
        E2eRun(dir, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG"}, dir / "STDOUT.TXT");
    });
}

// A package of B.BIN (type 1) and SUB\C.BIN (type 6).
fs::path Package()
{
    return Kept("T.PKG", ZVK_FARDOX_BIN, [](const fs::path& dir) {
        WriteBytes(dir / "B.BIN", "packed B.BIN\r\n");
        WriteBytes(dir / "C.BIN", "packed C.BIN\r\n");
        WriteBytes(dir / "L.XML", "<zvkpckcfg>\r\n<file type=\"1\">B.BIN</file>\r\n"
                                  "<file type=\"6\" path=\"SUB\">C.BIN</file>\r\n</zvkpckcfg>\r\n");
        E2eRun(dir, ZVK_FARDOX_BIN, {"-a", "-y", "-cL.XML", "-pT.PKG"}, dir / "STDOUT.TXT");
    });
}

// The folder's files for the case, the running user's; false with a reason.
bool MakeSetup(const fs::path& work, const Case& c, uid_t runner, std::string* why)
{
    std::vector<fs::path> made;
    for (const std::string& item : c.setup) {
        const size_t blank = item.find(' ');
        const std::string verb = item.substr(0, blank);
        const fs::path target = work / (blank == std::string::npos ? "" : item.substr(blank + 1));
        if (verb == "cfg" || verb == "pkg") {
            const fs::path from = verb == "cfg" ? Configuration() : Package();
            const fs::path to = work / (verb == "cfg" ? "DAVODIR.CFG" : "T.PKG");
            std::error_code ec;
            if (from.empty() || !fs::copy_file(from, to, ec)) {
                *why = "no " + to.filename().string();
                return false;
            }
            made.push_back(to);
            if (verb == "pkg") {
                // The extraction folder, which the neighbour may write too.
                fs::create_directory(work / "OUT");
                fs::permissions(work / "OUT", fs::perms::all);
            }
        } else if (verb == "trc") {
            WriteBytes(target, E2eEmptyTrace());
            made.push_back(target);
        } else if (verb == "text") {
            WriteBytes(target, "text of " + target.filename().string() + "\r\n");
            made.push_back(target);
        } else if (verb == "dir") {
            fs::create_directory(target);
            made.push_back(target);
        } else {
            *why = "bad setup '" + item + "'";
            return false;
        }
    }
    if (!c.commands.empty()) {
        E2eWriteCommands(work / "CMD.TXT", c.commands);
        made.push_back(work / "CMD.TXT");
    }
    for (const fs::path& p : made) {
        if (::chown(p.c_str(), runner, runner) != 0) {
            *why = "chown " + p.string();
            return false;
        }
    }
    return true;
}

std::string Placed(const std::string& text, const fs::path& victims)
{
    std::string out = text;
    const size_t at = out.find("{V}");
    if (at != std::string::npos)
        out.replace(at, 3, victims.string());
    return out;
}

// A link of that owner in place of the name, made beside it and renamed
// over it in one step.
bool PutLink(const fs::path& work, const std::string& name, const std::string& target, uid_t owner)
{
    const fs::path link = work / name;
    const fs::path beside = work / (name + ".lnk");
    return ::symlink(target.c_str(), beside.c_str()) == 0 && ::lchown(beside.c_str(), owner, owner) == 0 &&
           ::rename(beside.c_str(), link.c_str()) == 0;
}

void DoSwap(const fs::path& work, const Swap& swap, const fs::path& victims)
{
    struct stat st;
    if (!swap.aside.empty() && ::lstat((work / swap.name).c_str(), &st) == 0)
        ::rename((work / swap.name).c_str(), (work / swap.aside).c_str());
    PutLink(work, swap.name, Placed(swap.target, victims), kNeighbour);
}

// ---- The trace ----

// The system calls that open or make a name, and which argument is the name.
int PathArgument(long nr)
{
    switch (nr) {
#ifdef SYS_open
    case SYS_open:
#endif
#ifdef SYS_creat
    case SYS_creat:
#endif
#ifdef SYS_mkdir
    case SYS_mkdir:
#endif
        return 0;
    case SYS_openat:
#ifdef SYS_openat2
    case SYS_openat2:
#endif
    case SYS_mkdirat:
        return 1;
    default:
        return -1;
    }
}

// The text at an address of the traced process, up to its NUL.
std::string PeekText(pid_t pid, uint64_t address)
{
    std::string text;
    char piece[256];
    while (text.size() < 4096) {
        iovec local{piece, sizeof piece};
        iovec remote{reinterpret_cast<void*>(address + text.size()), sizeof piece};
        const ssize_t n = ::process_vm_readv(pid, &local, 1, &remote, 1, 0);
        if (n <= 0)
            break;
        const void* end = std::memchr(piece, '\0', static_cast<size_t>(n));
        if (end) {
            text.append(piece, static_cast<const char*>(end) - piece);
            break;
        }
        text.append(piece, static_cast<size_t>(n));
    }
    return text;
}

std::string LastPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs the program with its arguments in the folder under ptrace, the screen
// a file; calls swap once at the first system call (entry, or exit with
// atExit) that opens or makes a name whose last part is `when`. The exit
// code, or -1 with a reason.
int RunTraced(const fs::path& work, const E2eCommand& command, const fs::path& screen, const Swap* swap,
              const std::function<void()>& doSwap, bool* swapped, std::string* why)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("TZ", "UTC", 1);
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
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE | PTRACE_O_TRACEFORK |
                 PTRACE_O_TRACEVFORK);
    ::ptrace(swap ? PTRACE_SYSCALL : PTRACE_CONT, pid, nullptr, 0);
    std::map<pid_t, bool> matched;  // a thread's call in progress opens the name
    int exitCode = -1;
    for (;;) {
        const pid_t w = ::waitpid(-1, &status, __WALL);
        if (w < 0)
            break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (w == pid)
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            continue;
        }
        if (!WIFSTOPPED(status))
            continue;
        int signal = 0;
        const int stop = WSTOPSIG(status);
        if (stop == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            if (swap && !*swapped && ::ptrace(PTRACE_GET_SYSCALL_INFO, w, sizeof info, &info) > 0) {
                if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
                    const int arg = PathArgument(static_cast<long>(info.entry.nr));
                    matched[w] = arg >= 0 && LastPart(PeekText(w, info.entry.args[arg])) == swap->when;
                    if (matched[w] && !swap->atExit) {
                        doSwap();
                        *swapped = true;
                    }
                } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && matched[w] && swap->atExit) {
                    doSwap();
                    *swapped = true;
                }
            }
        } else if (stop != SIGTRAP && stop != SIGSTOP && (status >> 16) == 0) {
            signal = stop;
        }
        // Once swapped, the rest runs without stopping at each call.
        ::ptrace(swap && !*swapped ? PTRACE_SYSCALL : PTRACE_CONT, w, nullptr, signal);
    }
    if (exitCode < 0)
        *why = "no exit";
    return exitCode;
}

// ---- The cases ----

class NeighbourLink : public testing::TestWithParam<std::tuple<size_t, bool>> {};

TEST_P(NeighbourLink, WritesOnlyTheFileNamed)
{
    const Case& c = Cases()[std::get<0>(GetParam())];
    const bool asUser = std::get<1>(GetParam());
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: to plant links of another user and run as an ordinary user";
    const uid_t runner = asUser ? kUser : 0;
    std::vector<std::string> args;
    if (c.fardox) {
        args = {"-x", "-y", "-pT.PKG", "-dOUT"};
    } else {
        args = {"-dcs", "-iCMD.TXT"};
        args.insert(args.end(), c.args.begin(), c.args.end());
    }
    std::string why;
    const E2eCommand command = E2eAsUser(runner, c.fardox ? ZVK_FARDOX_BIN : ZVK_CONFIG_BIN, args, &why);
    ASSERT_FALSE(command.program.empty()) << why;

    // The folder another user may write; the running user's private file
    // in a folder of its own.
    const fs::path work = E2eScratchFolder("neighbour");
    const fs::path victims = E2eScratchFolder("victims");
    ASSERT_FALSE(work.empty() || victims.empty());
    fs::permissions(work, fs::perms::all);
    WriteBytes(victims / "VICTIM", "the user's private file\r\n");
    ASSERT_EQ(::chown(victims.c_str(), runner, runner), 0);
    ASSERT_EQ(::chown((victims / "VICTIM").c_str(), runner, runner), 0);
    fs::permissions(victims / "VICTIM", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(MakeSetup(work, c, runner, &why)) << why;
    for (const Plant& p : c.plants)
        ASSERT_TRUE(PutLink(work, p.name, Placed(p.target, victims), p.owner == Owner::Neighbour ? kNeighbour : runner))
            << p.name;
    const std::map<std::string, std::string> before = Names(work);
    const std::map<std::string, std::string> victimsBefore = Names(victims);

    const fs::path screen = work.parent_path() / (work.filename().string() + ".screen");
    const Swap* swap = c.swaps.empty() ? nullptr : &c.swaps[0];
    bool swapped = false;
    const int exit = RunTraced(
        work, command, screen, swap, [&] { DoSwap(work, *swap, victims); }, &swapped, &why);
    ASSERT_GE(exit, 0) << why;
    const std::string shown = E2eReadFile(screen);
    fs::remove(screen);
    EXPECT_EQ(swapped, swap != nullptr) << "the program never opened the name";
    EXPECT_NE(shown.find(c.expect), std::string::npos) << "expected \"" << c.expect << "\" in:\n" << shown;

    // Every name of the folder as it was, but those the case writes and the
    // neighbour's swap: the link it put is still there, as it put it.
    std::vector<std::string> free = c.written;
    if (swap) {
        free.push_back(swap->name);
        free.push_back(swap->name + ".lnk");
        if (!swap->aside.empty())
            free.push_back(swap->aside);
        EXPECT_EQ(Look(work / swap->name),
                  std::to_string(kNeighbour) + " " + std::to_string(S_IFLNK | 0777) + " link " +
                      Placed(swap->target, victims))
            << swap->name;
    }
    const std::map<std::string, std::string> after = Names(work);
    for (const auto& [name, what] : before) {
        if (std::find(free.begin(), free.end(), name) != free.end())
            continue;
        const auto now = after.find(name);
        EXPECT_TRUE(now != after.end() && now->second == what) << "'" << name << "' changed";
    }
    for (const auto& [name, what] : after) {
        const bool allowed = before.count(name) || std::find(free.begin(), free.end(), name) != free.end();
        EXPECT_TRUE(allowed) << "'" << name << "' was made";
    }
    for (const std::string& name : c.written)
        EXPECT_NE(after.count(name), 0u) << "'" << name << "' was not written";

    // The running user's private file: written only through the user's own
    // link, as the log's whole length.
    const std::map<std::string, std::string> victimsAfter = Names(victims);
    if (c.victimWritten) {
        EXPECT_EQ(fs::file_size(victims / "VICTIM"), 51200u);
        EXPECT_EQ(victimsAfter.size(), victimsBefore.size());
    } else {
        EXPECT_EQ(victimsAfter, victimsBefore) << "the victim's folder changed";
    }
    const bool failed = HasFailure();
    E2eRemoveUnlessKept(work, failed, "ZVK_NEIGHBOUR_KEEP");
    E2eRemoveUnlessKept(victims, failed, "ZVK_NEIGHBOUR_KEEP");
}

std::string CaseName(const testing::TestParamInfo<std::tuple<size_t, bool>>& info)
{
    return std::string(Cases()[std::get<0>(info.param)].name) + (std::get<1>(info.param) ? "_as_user" : "_as_root");
}

std::vector<size_t> CaseIndexes()
{
    std::vector<size_t> all;
    for (size_t i = 0; i < Cases().size(); ++i)
        all.push_back(i);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Cases, NeighbourLink, testing::Combine(testing::ValuesIn(CaseIndexes()), testing::Bool()),
                         CaseName);

}  // namespace
