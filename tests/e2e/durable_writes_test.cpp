// What the programs report as written is on disk when they say so: each
// writer runs under strace, and the calls it made show whether its success
// text came after (a) a sync of the file written (fsync or fdatasync, or a
// syncfs) and (b) a sync of each folder where it made, renamed or linked a
// name of that file or of a folder above it, after the last such change.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kGuardSeconds = 120;
constexpr char kStrace[] = "/usr/bin/strace";
// The calls that write, make, rename or sync; '?' for a call the host's
// architecture may not have.
constexpr char kTracedCalls[] =
    "trace=?open,openat,?openat2,?creat,write,pwrite64,writev,pwritev,?pwritev2,ftruncate,?truncate,fallocate,"
    "copy_file_range,?sendfile,fsync,fdatasync,syncfs,sync,?rename,renameat,?renameat2,?link,linkat,?symlink,"
    "symlinkat,?mkdir,mkdirat,?unlink,unlinkat,?rmdir,chdir,fchdir";

// ---- The calls, as strace -f -y prints them ----

struct Call {
    std::string name;
    std::vector<std::string> args;
    std::string result;  // the text after " = "
    std::string line;
};

// A quoted string of strace's, unescaped; the quotes included in text.
std::string Unquote(const std::string& text)
{
    std::string out;
    for (size_t i = 1; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'v': out.push_back('\v'); break;
        case 'f': out.push_back('\f'); break;
        case 'x': {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
            break;
        }
        default:
            if (c >= '0' && c <= '7') {
                int value = 0;
                size_t n = 0;
                for (; n < 3 && i + n < text.size() && text[i + n] >= '0' && text[i + n] <= '7'; ++n)
                    value = value * 8 + (text[i + n] - '0');
                out.push_back(static_cast<char>(value));
                i += n - 1;
            } else {
                out.push_back(c);
            }
        }
    }
    return out;
}

// The arguments of a call at the top level; a descriptor's "<path>" and a
// quoted string are kept whole. pos ends after the closing parenthesis.
std::vector<std::string> SplitArgs(const std::string& text, size_t* pos)
{
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    size_t i = *pos;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            current += text.substr(start, i - start + 1);
            continue;
        }
        if (c == '<' && !current.empty() && (std::isdigit(static_cast<unsigned char>(current.back())) ||
                                              current.back() == 'D')) {
            const size_t end = text.find('>', i);
            current += text.substr(i, end - i + 1);
            i = end;
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        if (c == ']' || c == '}')
            --depth;
        if (c == ')' && depth-- == 0)
            break;
        if (c == ',' && depth == 0) {
            args.push_back(current);
            current.clear();
            while (i + 1 < text.size() && text[i + 1] == ' ')
                ++i;
            continue;
        }
        current.push_back(c);
    }
    if (!current.empty())
        args.push_back(current);
    *pos = i + 1;
    return args;
}

// The calls of a trace in their order, a call that strace printed in two
// pieces (another process's call in between) joined again.
std::vector<Call> ReadCalls(const std::string& trace)
{
    std::vector<Call> calls;
    std::map<std::string, std::string> unfinished;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        const std::string pid = line.substr(0, blank);
        std::string rest = line.substr(line.find_first_not_of(' ', blank));
        const std::string cut = " <unfinished ...>";
        if (rest.size() > cut.size() && rest.compare(rest.size() - cut.size(), cut.size(), cut) == 0) {
            unfinished[pid] = rest.substr(0, rest.size() - cut.size());
            continue;
        }
        if (rest.rfind("<... ", 0) == 0) {
            const size_t resumed = rest.find(" resumed>");
            if (resumed == std::string::npos)
                continue;
            rest = unfinished[pid] + rest.substr(resumed + 9);
            unfinished.erase(pid);
        }
        const size_t open = rest.find('(');
        if (open == std::string::npos || rest[0] == '-' || rest[0] == '+')
            continue;
        Call call;
        call.name = rest.substr(0, open);
        size_t pos = open + 1;
        call.args = SplitArgs(rest, &pos);
        const size_t equals = rest.find(" = ", pos);
        call.result = equals == std::string::npos ? "" : rest.substr(equals + 3);
        call.line = line;
        calls.push_back(call);
    }
    return calls;
}

// The path of an annotated descriptor ("7</a/b>", "AT_FDCWD</a>"); empty
// for none.
std::string PathOf(const std::string& annotated)
{
    const size_t open = annotated.find('<');
    const size_t close = annotated.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return "";
    std::string path = annotated.substr(open + 1, close - open - 1);
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path[0] == '/' ? path : "";
}

// ---- What is durable, call by call ----

// Names are absolute paths, made plain (no ".", ".." or doubled '/').
class DiskModel {
public:
    explicit DiskModel(const fs::path& cwd) : m_cwd(cwd) {}

    void Apply(const Call& c)
    {
        const bool failed = c.result.rfind("-1", 0) == 0 || c.result.empty();
        const std::string& n = c.name;
        if (failed)
            return;
        if (n == "open" || n == "creat" || n == "openat" || n == "openat2") {
            const std::string path = PathOf(c.result);
            // The flags follow the path, which follows the folder of the
            // *at calls.
            const size_t at = n == "openat" || n == "openat2" ? 2 : 1;
            const std::string flags = c.args.size() > at ? c.args[at] : "";
            if (path.empty())
                return;
            if (n == "creat" || flags.find("O_CREAT") != std::string::npos) {
                m_durable[path] = false;
                m_pending.insert(path);
            } else if (flags.find("O_TRUNC") != std::string::npos) {
                m_durable[path] = false;
            }
        } else if (n == "write" || n == "pwrite64" || n == "writev" || n == "pwritev" || n == "pwritev2" ||
                   n == "ftruncate" || n == "fallocate") {
            Changed(PathOf(c.args[0]));
        } else if (n == "copy_file_range") {
            Changed(PathOf(c.args.size() > 2 ? c.args[2] : ""));
        } else if (n == "sendfile") {
            Changed(PathOf(c.args[0]));
        } else if (n == "truncate") {
            Changed(Resolve("", c.args[0]));
        } else if (n == "fsync" || n == "fdatasync") {
            const std::string path = PathOf(c.args[0]);
            if (path.empty())
                return;
            m_durable[path] = true;
            // A folder's own sync makes the names in it durable.
            if (n == "fsync")
                for (auto it = m_pending.begin(); it != m_pending.end();)
                    it = fs::path(*it).parent_path() == path ? m_pending.erase(it) : std::next(it);
        } else if (n == "syncfs" || n == "sync") {
            for (auto& entry : m_durable)
                entry.second = true;
            m_pending.clear();
        } else if (n == "rename" || n == "renameat" || n == "renameat2") {
            const bool at = n != "rename";
            const std::string from = at ? Resolve(c.args[0], c.args[1]) : Resolve("", c.args[0]);
            const std::string to = at ? Resolve(c.args[2], c.args[3]) : Resolve("", c.args[1]);
            const bool exchange = c.args.size() > 4 && c.args[4].find("RENAME_EXCHANGE") != std::string::npos;
            const bool fromDurable = Durable(from), toDurable = Durable(to);
            m_durable[to] = fromDurable;
            if (exchange) {
                m_durable[from] = toDurable;
                m_pending.insert(from);
            } else {
                m_durable.erase(from);
            }
            m_pending.insert(to);
        } else if (n == "link" || n == "linkat" || n == "symlink" || n == "symlinkat" || n == "mkdir" ||
                   n == "mkdirat") {
            std::string made;
            if (n == "link" || n == "symlink")
                made = Resolve("", c.args[1]);
            else if (n == "linkat")
                made = Resolve(c.args[2], c.args[3]);
            else if (n == "symlinkat")
                made = Resolve(c.args[1], c.args[2]);
            else if (n == "mkdir")
                made = Resolve("", c.args[0]);
            else
                made = Resolve(c.args[0], c.args[1]);
            m_pending.insert(made);
        } else if (n == "unlink" || n == "rmdir" || n == "unlinkat") {
            m_durable.erase(n == "unlinkat" ? Resolve(c.args[0], c.args[1]) : Resolve("", c.args[0]));
        } else if (n == "chdir") {
            m_cwd = Resolve("", c.args[0]);
        } else if (n == "fchdir") {
            m_cwd = PathOf(c.args[0]);
        }
    }

    // Why the file at the path is not durable now, below the folder top
    // (whose own name is not the writer's); empty when it is.
    std::string NotDurable(const fs::path& file, const fs::path& top) const
    {
        const auto data = m_durable.find(file.string());
        if (data == m_durable.end())
            return "the run neither wrote nor renamed it";
        if (!data->second)
            return "its data was not synced (fsync, fdatasync or syncfs) after its last write";
        for (fs::path name = file; name != top && name.has_parent_path() && name != name.parent_path();
             name = name.parent_path())
            if (m_pending.count(name.string()))
                return "the folder " + name.parent_path().string() + " was not synced after '" +
                       name.filename().string() + "' was made or renamed there";
        return "";
    }

private:
    bool Durable(const std::string& path) const
    {
        // A file the run did not touch was on disk before it.
        const auto it = m_durable.find(path);
        return it == m_durable.end() || it->second;
    }
    void Changed(const std::string& path)
    {
        if (!path.empty())
            m_durable[path] = false;
    }
    // A path argument against its folder argument ("AT_FDCWD</a>", "5</a>",
    // or none: the current folder).
    std::string Resolve(const std::string& folder, const std::string& quoted) const
    {
        const std::string name = Unquote(quoted);
        const std::string base = folder.empty() ? m_cwd.string() : PathOf(folder);
        return (name[0] == '/' ? fs::path(name) : fs::path(base) / name).lexically_normal().string();
    }

    fs::path m_cwd;
    std::map<std::string, bool> m_durable;  // data synced since the last write
    std::set<std::string> m_pending;        // names made or renamed, their folder not synced since
};

// The bytes a write-like call wrote, as far as strace printed them.
std::string WrittenText(const Call& c)
{
    std::string text;
    for (size_t i = 1; i < c.args.size(); ++i)
        for (size_t at = c.args[i].find('"'); at != std::string::npos;) {
            size_t end = at + 1;
            for (; end < c.args[i].size() && c.args[i][end] != '"'; ++end)
                if (c.args[i][end] == '\\')
                    ++end;
            text += Unquote(c.args[i].substr(at, end - at + 1));
            at = c.args[i].find('"', end + 1);
        }
    return text;
}

bool IsWrite(const std::string& name)
{
    return name == "write" || name == "pwrite64" || name == "writev" || name == "pwritev" || name == "pwritev2";
}

// ---- The writers ----

// Set-ups of a writer's folder, run before the trace.
using SetUp = bool (*)(const fs::path& work);

bool Run(const fs::path& work, const std::string& program, const std::vector<std::string>& args)
{
    return E2eRun(work, program, args, work.parent_path() / (work.filename().string() + ".setup")) == 0;
}

bool Nothing(const fs::path&) { return true; }

bool Configuration(const fs::path& work) { return Run(work, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG"}); }

bool OldConfiguration(const fs::path& work) { return Run(work, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG", "release=8.8"}); }

// The configuration in a folder of its own, its name there a symbolic link.
bool ConfigurationBehindALink(const fs::path& work)
{
    std::error_code ec;
    return fs::create_directory(work / "REAL", ec) && Run(work / "REAL", ZVK_E2E_FIXTURE_BIN, {"MAIN.CFG"}) &&
           ::symlink("REAL/MAIN.CFG", (work / "DAVODIR.CFG").c_str()) == 0;
}

bool ConfigurationAndLog(const fs::path& work)
{
    E2eWriteCommands(work / "ZVK.XCP", {"an older log"});
    return Configuration(work);
}

// A package list of a file of its own and two in a folder below.
bool PackageList(const fs::path& work)
{
    E2eWriteCommands(work / "FARDOX.XML", {"<zvkpckcfg>", "  <file type=\"1\">main.bin</file>",
                                           "  <file type=\"5\" path=\"C:\\CFG\">cfg\\*.ini</file>", "</zvkpckcfg>"});
    std::error_code ec;
    fs::create_directory(work / "cfg", ec);
    E2eWriteCommands(work / "main.bin", {std::string(3000, 'm')});
    E2eWriteCommands(work / "cfg" / "boot.ini", {"[boot]"});
    E2eWriteCommands(work / "cfg" / "net.ini", {"[net]", "ip=1"});
    return !ec;
}

bool PackageListAndPackage(const fs::path& work)
{
    E2eWriteCommands(work / "ZVK.PKG", {"an older package"});
    return PackageList(work);
}

// The package of the list, and a folder to extract it into that holds one
// of its files already: the others are made, with two folders.
bool Package(const fs::path& work)
{
    std::error_code ec;
    if (!PackageList(work) || !Run(work, ZVK_FARDOX_BIN, {"-a", "-y"}) || !fs::create_directory(work / "OUT", ec))
        return false;
    E2eWriteCommands(work / "OUT" / "main.bin", {"an older file"});
    return true;
}

struct Writer {
    const char* name;
    bool fardox;
    SetUp setUp;
    std::vector<std::string> args;      // config: before -iCMD.TXT -oOUT.TXT
    std::vector<std::string> commands;  // config's command file
    std::vector<std::string> files;     // the files written, from the run's folder
    const char* text;                   // the success text, as the program prints it
};

const Writer kWriters[] = {
    {"SaveConf", false, Configuration, {"-dcs"}, {"SAVE CONF", "EXIT"}, {"DAVODIR.CFG"}, "SAVE EXECUTED\r\n"},
    {"SaveConfTest", false, Configuration, {"-dcs"}, {"SAVE CONF TEST", "EXIT"}, {"DAVODIR.CFG"},
     "SAVE TEST EXECUTED\r\n"},
    {"SaveConfPreferences", false, Configuration, {"-dcs"}, {"SAVE CONF PREFERENCES", "EXIT"}, {"DAVODIR.CFG"},
     "SAVE PREFERENCES EXECUTED\r\n"},
    {"SaveConfBackup", false, Configuration, {"-dcs"}, {"SAVE CONF BACKUP", "Y", "EXIT"}, {"DAVODIR.BCK"},
     "SAVE BACKUP EXECUTED \r\n"},
    {"ExitSaves", false, Configuration, {"-dcs"}, {"S P Alarm fifo-size:500", "EXIT", "Y"}, {"DAVODIR.CFG"},
     "SAVE EXECUTED\r\n"},
    {"SaveThroughALink", false, ConfigurationBehindALink, {"-dcs"}, {"SAVE CONF", "EXIT"}, {"REAL/MAIN.CFG"},
     "SAVE EXECUTED\r\n"},
    {"NewConfigurationOverAFile", false, Configuration, {"-dcs", "-cu"}, {"EXIT"}, {"DAVODIR.CFG"},
     "Logged as SUPERUSER\r\n"},
    {"NewConfigurationInAnEmptyFolder", false, Nothing, {"-dcs", "-cu"}, {"EXIT"}, {"DAVODIR.CFG"},
     "Logged as SUPERUSER\r\n"},
    {"ClearSystemLog", false, Configuration, {"-dcs"}, {"C L", "EXIT"}, {"ZVK.LOG"}, "COMMAND EXECUTED \r\n"},
    {"ClearExceptionsLog", false, ConfigurationAndLog, {"-dcs"}, {"C LE", "EXIT"}, {"ZVK.XCP"},
     "COMMAND EXECUTED \r\n"},
    // The session starts once the old configuration is kept under its
    // preserved name and the converted one under the configuration's.
    {"Conversion", false, OldConfiguration, {"-dcs"}, {"EXIT"}, {"DAVODIR.CFG", "DAVODIR_8-8.CFG"},
     " - CONFIG (Off-line configurator for Morvek ZVK) - "},
    {"NewPackage", true, PackageList, {"-a", "-y"}, {}, {"ZVK.PKG"}, " Package file successfully created.\r\n"},
    {"PackageOverAnOlderOne", true, PackageListAndPackage, {"-a", "-y"}, {}, {"ZVK.PKG"},
     " Package file successfully created.\r\n"},
    {"Extraction", true, Package, {"-x", "-y", "-dOUT"}, {}, {"OUT/main.bin", "OUT/C/CFG/boot.ini", "OUT/C/CFG/net.ini"},
     " Package file successfully extracted.\r\n"},
};

void PrintTo(const Writer& w, std::ostream* out) { *out << w.name; }

// The calls up to the success text that name one of the files, or a folder
// on their way, for a failure's message.
std::string CallsNaming(const std::vector<Call>& calls, size_t end, const std::vector<std::string>& files)
{
    std::string text;
    for (size_t i = 0; i < end; ++i) {
        const Call& c = calls[i];
        const bool sync = c.name.find("sync") != std::string::npos || c.name.find("mkdir") != std::string::npos;
        for (const std::string& file : files)
            if (sync || c.line.find(fs::path(file).filename().string()) != std::string::npos) {
                text += c.line.substr(0, 200) + "\n";
                break;
            }
    }
    return text;
}

class DurableWrites : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override
    {
        m_work = E2eScratchFolder("durable");
        ASSERT_FALSE(m_work.empty());
        m_work = fs::canonical(m_work);
    }
    void TearDown() override
    {
        for (const char* end : {".stdout", ".strace", ".setup"})
            fs::remove(m_work.parent_path() / (m_work.filename().string() + end));
        E2eRemoveUnlessKept(m_work, HasFailure(), "ZVK_DURABLE_KEEP");
    }
    fs::path Beside(const char* end) const { return m_work.parent_path() / (m_work.filename().string() + end); }
    fs::path m_work;
};

TEST_P(DurableWrites, SuccessTextComesAfterTheFileAndItsNameAreSynced)
{
    const Writer& w = GetParam();
    ASSERT_EQ(::access(kStrace, X_OK), 0) << kStrace << " is needed (make deps installs it)";
    ASSERT_TRUE(w.setUp(m_work)) << "set-up of " << w.name << ": " << E2eReadFile(Beside(".setup"));

    std::vector<std::string> args = {"-f", "--seccomp-bpf", "-y", "-s", "4096", "-o", Beside(".strace").string(),
                                     "-e", kTracedCalls, "--", w.fardox ? ZVK_FARDOX_BIN : ZVK_CONFIG_BIN};
    args.insert(args.end(), w.args.begin(), w.args.end());
    if (!w.fardox) {
        E2eWriteCommands(m_work / "CMD.TXT", w.commands);
        args.insert(args.end(), {"-iCMD.TXT", "-oOUT.TXT"});
    }
    const int exit = E2eRunPrepared(m_work, kStrace, args, Beside(".stdout"), kGuardSeconds, [] {
        // The leak check stops the threads with ptrace of its own, which a
        // traced process refuses.
        std::string asan = "detect_leaks=0";
        if (const char* old = std::getenv("ASAN_OPTIONS"))
            asan = std::string(old) + ":" + asan;
        ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
    });
    const std::string screen = E2eReadFile(Beside(".stdout"));
    ASSERT_EQ(exit, 0) << screen;
    ASSERT_NE(screen.find(w.text), std::string::npos) << screen;

    // The model of the disk at the first write of the success text.
    DiskModel disk(m_work);
    const std::vector<Call> calls = ReadCalls(E2eReadFile(Beside(".strace")));
    size_t at = 0;
    for (; at < calls.size() && !(IsWrite(calls[at].name) && WrittenText(calls[at]).find(w.text) != std::string::npos);
         ++at)
        disk.Apply(calls[at]);
    ASSERT_LT(at, calls.size()) << "the trace holds no write of the success text";
    std::string faults;
    for (const std::string& file : w.files) {
        EXPECT_TRUE(fs::is_regular_file(m_work / file)) << file;
        if (const std::string why = disk.NotDurable(m_work / file, m_work); !why.empty())
            faults += file + ": " + why + "\n";
    }
    EXPECT_TRUE(faults.empty()) << "Not durable when the program says they are written:\n"
                                << faults << "The calls before:\n"
                                << CallsNaming(calls, at, w.files);
}

INSTANTIATE_TEST_SUITE_P(Writers, DurableWrites, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
