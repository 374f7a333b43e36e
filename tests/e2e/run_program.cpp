/*
 * Helpers for the end-to-end runners: scratch folders, command files, splitting table cells,
 * reading files whole and recording what a run left under a name. A program runs in a forked child
 * with its folder, standard input and output set and an alarm as a guard; E2eRun adds a file size
 * limit and a write fault through the prepare hook of E2eRunPrepared. Running as another user goes
 * through setpriv and a copy of the program in a folder every user may enter, checked per user by
 * a child that drops to that user. Clock readings are normalised so that outputs compare, and
 * rewritten expectations get the old readings back.
 */
#include "e2e/run_program.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "fixtures/write_fault.h"

namespace fs = std::filesystem;

fs::path E2eScratchFolder(const std::string& name)
{
    // mkdtemp fills the Xs in the string's own buffer, so pattern holds the made name on success;
    // on failure errno is left for the caller, which For reports.
    std::string pattern = "/tmp/zvk_" + name + "_XXXXXX";
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

void E2eRemoveUnlessKept(const fs::path& work, bool failed, const char* keepVariable)
{
    // The folder is kept only for a failed run with the variable set, whatever its value.
    if (failed && std::getenv(keepVariable))
        std::cerr << "kept " << work << "\n";
    else
        fs::remove_all(work);
}

void E2eWriteCommands(const fs::path& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines)
        out << l << "\r\n";
}

std::vector<std::string> E2eSplit(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        // With "," as the separator, "a,,b" gives {"a", "", "b"} and "a," gives {"a", ""}.
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + separator.size();
    }
}

std::vector<std::string> E2eSplitList(const std::string& text, const std::string& separator)
{
    if (text.empty() || text == "-")
        return {};
    return E2eSplit(text, separator);
}

std::string E2eReadFile(const fs::path& path)
{
    // Read in one piece where the size is known (the outputs run to
    // megabytes); a device or a pipe as a stream.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at its end, the stream's tellg is the size; an unopened stream or a failed tellg
    // gives -1 and the streaming path below.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size >= 0 && in.seekg(0)) {
        std::string text(static_cast<size_t>(size), '\0');
        in.read(text.data(), size);
        // The text is cut to what was read, in case the file shrank after tellg.
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }
    std::ifstream again(path, std::ios::binary);
    std::stringstream s;
    s << again.rdbuf();
    return s.str();
}

E2eFileState E2eStateOf(const fs::path& path)
{
    struct stat st {};
    // lstat does not follow a symbolic link, so a link, a folder or a missing name all give the
    // default state.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // The mask keeps the permission, set-id and sticky bits and drops the file type.
    return {true, st.st_dev, st.st_ino, st.st_nlink, static_cast<mode_t>(st.st_mode & 07777), st.st_uid,
            E2eReadFile(path)};
}

bool E2eSameFile(const E2eFileState& a, const E2eFileState& b)
{
    // Requiring both to be regular keeps two default states, whose device and inode are both zero,
    // from counting as the same file.
    return a.regular && b.regular && a.device == b.device && a.inode == b.inode;
}

std::set<std::string> E2eNamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

namespace {

// Whether the user, without other groups, may run the file: a child that
// becomes the user asks for the right. Empty when it may, else the reason.
std::string UserCannotRun(const std::string& path, uid_t user)
{
    const std::string who = "user " + std::to_string(user);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::string("no pipe to ask as ") + who + ": " + std::strerror(errno);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // What failed (1 becoming the user, 2 the right to run) and its errno.
        int failure[2] = {0, 0};
        // The groups go first and the group id before the user id, since once the user id is
        // dropped the child may no longer change either.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
            ::setresuid(user, user, user) != 0)
            failure[0] = 1, failure[1] = errno;
        else if (::access(path.c_str(), X_OK) != 0)
            failure[0] = 2, failure[1] = errno;
        ::_exit(::write(ends[1], failure, sizeof failure) == sizeof failure ? 0 : 1);
    }
    ::close(ends[1]);
    int failure[2] = {0, 0};
    // A failed fork leaves got at -1, which the size check below reports like a child that died
    // before writing.
    const ssize_t got = child > 0 ? ::read(ends[0], failure, sizeof failure) : -1;
    ::close(ends[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    if (got != static_cast<ssize_t>(sizeof failure))
        return "no child to ask as " + who;
    if (failure[0] == 1)
        return "cannot run as " + who + ": " + std::strerror(failure[1]);
    if (failure[0] == 2)
        return who + " may not run " + path + ": " + std::strerror(failure[1]);
    return "";
}

// The copies of the build's programs that other users run, in one folder
// that every user may enter, each checked once for each user. The process
// that made the folder removes it when it ends (a child that calls exit
// leaves it).
class cProgramCopies {
public:
    // A forked child that calls exit runs this destructor too; comparing with the maker's pid
    // keeps it from removing a folder its parent still uses.
    ~cProgramCopies()
    {
        std::error_code ec;
        if (!m_folder.empty() && ::getpid() == m_maker)
            fs::remove_all(m_folder, ec);
    }

    std::string For(const std::string& program, uid_t user, std::string* why)
    {
        // Only successful checks are cached, so a user that failed is checked again at the next
        // call.
        const auto checked = m_checked.find({program, user});
        if (checked != m_checked.end())
            return checked->second;
        if (m_folder.empty()) {
            const fs::path folder = E2eScratchFolder("programs");
            if (folder.empty()) {
                *why = std::string("no folder in /tmp for copies of the programs: ") + std::strerror(errno);
                return "";
            }
            m_folder = folder;
            m_maker = ::getpid();
            // mkdtemp makes the folder for its owner alone; 0755 lets every user enter it and read
            // the copies.
            if (::chmod(folder.c_str(), 0755) != 0) {
                *why = "cannot open " + folder.string() + " to every user: " + std::strerror(errno);
                return "";
            }
        }
        // The copy keeps the program's file name, and a copy already in the folder is used as it
        // stands.
        const fs::path copy = m_folder / fs::path(program).filename();
        std::error_code ec;
        if (!fs::exists(copy, ec)) {
            fs::copy_file(program, copy, ec);
            if (!ec)
                fs::permissions(copy,
                                fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec,
                                ec);
            if (ec) {
                *why = "no copy of " + program + " in " + m_folder.string() + ": " + ec.message();
                return "";
            }
        }
        // One copy serves all users, but whether it may be run is asked as each user in turn.
        const std::string reason = UserCannotRun(copy.string(), user);
        if (!reason.empty()) {
            *why = reason;
            return "";
        }
        m_checked[{program, user}] = copy.string();
        return copy.string();
    }

private:
    fs::path m_folder;
    pid_t m_maker = 0;
    std::map<std::pair<std::string, uid_t>, std::string> m_checked;
};

}  // namespace

std::string E2eProgramForUser(const std::string& program, uid_t user, std::string* why)
{
    if (user == ::geteuid())
        return program;
    // A static instance keeps the copies across calls and removes their folder when the test
    // program ends.
    static cProgramCopies copies;
    return copies.For(program, user, why);
}

E2eCommand E2eAsUser(uid_t user, const std::string& program, const std::vector<std::string>& args, std::string* why)
{
    if (user == ::geteuid())
        return {program, args};
    std::string setpriv;
    for (const char* p : {"/usr/bin/setpriv", "/bin/setpriv"})
        if (setpriv.empty() && ::access(p, X_OK) == 0)
            setpriv = p;
    if (setpriv.empty()) {
        *why = "no setpriv to run the program as an ordinary user";
        return {};
    }
    const std::string copy = E2eProgramForUser(program, user, why);
    if (copy.empty())
        return {};
    const std::string id = std::to_string(user);
    // For user 1000 the command is setpriv --reuid=1000 --regid=1000 --clear-groups, then the copy
    // and the arguments; the user id also serves as the group id.
    E2eCommand command{setpriv, {"--reuid=" + id, "--regid=" + id, "--clear-groups", copy}};
    command.args.insert(command.args.end(), args.begin(), args.end());
    return command;
}

void E2eExecInChild(const fs::path& workDir, const std::string& program, const std::vector<std::string>& args,
                    int keyboard, const fs::path& screen, unsigned guardSeconds, bool trace)
{
    const int in = keyboard >= 0 ? keyboard : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = ::open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Any failure to set up ends the child with 127, the same code as a failed exec. dup2 gives 0
    // and 1 without O_CLOEXEC, so only the original descriptors close at the exec.
    if (::chdir(workDir.c_str()) != 0 || in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0)
        ::_exit(127);
    // execv takes mutable char pointers, so argv points into copies; argv[0] is the program path.
    std::vector<std::string> copy = args;
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::setenv("XDG_CONFIG_HOME", workDir.c_str(), 1);
    if (trace) {
        // The leak check stops the process's threads with ptrace of its own,
        // which a traced process refuses.
        std::string asan = "detect_leaks=0";
        if (const char* old = std::getenv("ASAN_OPTIONS"))
            asan = std::string(old) + ":" + asan;
        ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
    }
    ::alarm(guardSeconds);
    // With PTRACE_TRACEME the parent becomes the tracer, and the exec that follows stops the child
    // with SIGTRAP for the parent to handle.
    if (trace && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        ::_exit(126);
    ::execv(name.c_str(), argv.data());
    ::_exit(127);
}

int E2eRunPrepared(const fs::path& workDir, const std::string& program, const std::vector<std::string>& args,
                   const fs::path& stdoutPath, unsigned guardSeconds, const std::function<void()>& prepare)
{
    // argv is built before the fork; the child's copy of this frame keeps its strings alive up to
    // the exec.
    std::vector<char*> argv;
    std::string path = program;
    argv.push_back(path.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(workDir.c_str()) != 0)
            ::_exit(127);
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::setenv("XDG_CONFIG_HOME", workDir.c_str(), 1);
        // prepare runs after the redirections and XDG_CONFIG_HOME are set, so it can change them,
        // and before the alarm and the exec.
        if (prepare)
            prepare();
        // The alarm outlives the exec.
        ::alarm(guardSeconds);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit with 3 gives 3; death by SIGKILL (9) gives 137, and by SIGALRM (14), the guard, 142.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int E2eRun(const fs::path& workDir, const std::string& program, const std::vector<std::string>& args,
           const fs::path& stdoutPath, unsigned guardSeconds, uint64_t fileSizeLimit, uint64_t failWritesFrom)
{
    return E2eRunPrepared(workDir, program, args, stdoutPath, guardSeconds, [&] {
        if (fileSizeLimit != 0) {
            // An ignored signal stays ignored across the exec.
            ::signal(SIGXFSZ, SIG_IGN);
            // The soft and hard limits are equal, so the program cannot raise its own.
            const struct rlimit limit = {fileSizeLimit, fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(127);
        }
        // The filter outlives the exec too.
        if (failWritesFrom != 0 && !FailPositionedWritesFrom(failWritesFrom))
            ::_exit(127);
    });
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string E2eNormaliseClock(std::string text)
{
    // A replacement keeps the length, so i stays valid and the scan goes on past each match;
    // "[14:03:59]" becomes "[hh:mm:ss]".
    for (size_t i = 0; i + 8 <= text.size(); ++i) {
        const char* p = text.data() + i;
        if (IsDigit(p[0]) && IsDigit(p[1]) && p[2] == ':' && IsDigit(p[3]) && IsDigit(p[4]) && p[5] == ':' &&
            IsDigit(p[6]) && IsDigit(p[7]))
            text.replace(i, 8, "hh:mm:ss");
    }
    // A file's date in a listing: "dd/mm/yyyy" followed by blanks and a time.
    for (size_t i = 0; i + 10 <= text.size(); ++i) {
        const char* p = text.data() + i;
        if (!(IsDigit(p[0]) && IsDigit(p[1]) && p[2] == '/' && IsDigit(p[3]) && IsDigit(p[4]) && p[5] == '/' &&
              IsDigit(p[6]) && IsDigit(p[7]) && IsDigit(p[8]) && IsDigit(p[9])))
            continue;
        // This pass runs after the time pass, so a date counts only when one or more blanks and an
        // already normalised time follow it; a date alone stays as it is.
        size_t j = i + 10;
        while (j < text.size() && text[j] == ' ')
            ++j;
        if (j > i + 10 && text.compare(j, 8, "hh:mm:ss") == 0)
            text.replace(i, 10, "dd/mm/yyyy");
    }
    return text;
}

std::vector<std::string> E2eSplitAnswers(const std::string& text)
{
    // Each answer runs from its echoed line to the next one.
    std::vector<std::string> answers;
    size_t start = std::string::npos;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        const char* line = text.data() + pos;
        // Only '[', two digits, ':' at 3, ']' at 9 and a blank at 10 are checked, on a line longer
        // than 11 bytes counting its '\n'.
        const bool echo = end - pos > 11 && line[0] == '[' && IsDigit(line[1]) && IsDigit(line[2]) &&
                          line[3] == ':' && line[9] == ']' && line[10] == ' ';
        if (echo) {
            if (start != std::string::npos)
                answers.push_back(text.substr(start, pos - start));
            start = pos;
        }
        pos = end;
    }
    // Text before the first echoed line belongs to no answer: "intro\n[hh:mm:ss]
    // A:x\nok\n[hh:mm:ss] B:y\n" gives two answers, and the intro is dropped.
    if (start != std::string::npos)
        answers.push_back(text.substr(start));
    return answers;
}

namespace {

// The clock readings of a text as they stand, in order, each with its place
// in the normalised text; the normalised patterns keep the lengths.
std::vector<std::string> Readings(const std::string& text, const std::string& normalised, const std::string& pattern)
{
    std::vector<std::string> found;
    // Normalising keeps lengths, so a pattern's place in the normalised text is the place of its
    // reading in the original.
    for (size_t at = normalised.find(pattern); at != std::string::npos; at = normalised.find(pattern, at + 1))
        found.push_back(text.substr(at, pattern.size()));
    return found;
}

void PutReadings(std::string& text, const std::string& pattern, const std::vector<std::string>& readings)
{
    size_t rank = 0;
    // Readings go in by rank; when the text has more patterns than readings, the rest stay
    // normalised.
    for (size_t at = text.find(pattern); at != std::string::npos && rank < readings.size();
         at = text.find(pattern, at + pattern.size()))
        text.replace(at, pattern.size(), readings[rank++]);
}

}  // namespace

std::string E2eRewrittenExpectation(const std::string& runText, const std::string& oldText)
{
    const std::string oldNormalised = E2eNormaliseClock(oldText);
    std::string text = E2eNormaliseClock(runText);
    // Returning oldText as it stands leaves the file unchanged, clock readings included, when only
    // readings differ.
    if (text == oldNormalised)
        return oldText;
    PutReadings(text, "dd/mm/yyyy", Readings(oldText, oldNormalised, "dd/mm/yyyy"));
    // With old times A and B and a run that prints three times, the first two become A and B and
    // the third stays "hh:mm:ss".
    PutReadings(text, "hh:mm:ss", Readings(oldText, oldNormalised, "hh:mm:ss"));
    return text;
}

bool E2eUpdateMode()
{
    const char* value = std::getenv("ZVK_E2E_UPDATE");
    return value != nullptr && std::string(value) == "1";
}

std::string E2eEmptyTrace()
{
    // Each part is sealed with SetFcs only after its fields are written.
    cTrcFileHeader h;
    h.Init();
    h.header.SetVersion(10, 0);
    h.header.SetRevision(1);
    h.header.SetDescription("Morvek ZVK trace              ", 30);
    h.header.SetFcs();
    uint8_t* rec = h.record.data;
    rec[0] = 13, rec[1] = 12, rec[2] = 0xEA, rec[3] = 0x07, rec[4] = 3;
    rec[7] = 13, rec[8] = 12, rec[9] = 0xEA, rec[10] = 0x07, rec[11] = 4;
    for (int i = 0; i < 50; ++i)
        rec[24 + 2 * i] = rec[25 + 2 * i] = 0xFE;
    rec[124] = 13, rec[125] = 12, rec[126] = 0xEA, rec[127] = 0x07, rec[128] = 3;
    h.record.SetFcs();
    // The file is the raw bytes of the header object, so the object's layout is the file's layout;
    // the 16-byte trailer follows it.
    std::string file(sizeof h, '\0');
    std::memcpy(file.data(), &h, sizeof h);
    // The trailer: its length, 64, then the seal.
    uint8_t trailer[16] = {64, 0};
    Fcs16SealRecord(trailer, sizeof trailer);
    file.append(reinterpret_cast<const char*>(trailer), sizeof trailer);
    return file;
}
