#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/filefmt/file_header.h"
#include "exe/config/con_state.h"
#include "exe/config/console_files.h"
#include "exe/config/line_editor.h"

namespace {

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/zvk_files_XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WindowSettings, TextIsScannedAsTheSettingsFormat)
{
    struct Case {
        const char* text;
        bool valid;
        int columns, rows;
        unsigned maximised;
    } cases[] = {
        {"; Config.exe settings\r\n\r\n[Window]\r\nCol=89\r\nRow=49\r\nMax=0\r\n", true, 89, 49, 0},
        {"; Config.exe settings [Window] Col=80 Row=40 Max=1", true, 80, 40, 1},
        {"; Config.exe settings\n[Window]\nCol=90\nRow=90\nMax=0", true, 90, 90, 0},
        {"; Config.exe settings\n[Window]\nCol=+5\nRow= 7\nMax=0", true, 5, 7, 0},
        {"; config.exe settings\n[Window]\nCol=80\nRow=40\nMax=0", false, 0, 0, 0},
        {"; Config.exe settings\n[Window]\nCol=91\nRow=40\nMax=0", false, 0, 0, 0},
        {"; Config.exe settings\n[Window]\nCol=80\nRow=0\nMax=0", false, 0, 0, 0},
        {"; Config.exe settings\n[Window]\nCol=80\nRow=40\nMax=2", false, 0, 0, 0},
        {"; Config.exe settings\n[Window]\nCol=80\nRow=40\nMax=-1", false, 0, 0, 0},
        {"; Config.exe settings\n[Window]\nCol=99999999999999999999\nRow=40\nMax=0", false, 0, 0, 0},
        {"; Config.exe settings\n[Window]\nCol=80\nRow=40", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t columns = 0, rows = 0;
        uint32_t maximised = 0;
        EXPECT_EQ(cConfigSettings::ParseText(c.text, &columns, &rows, &maximised), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(columns, c.columns) << c.text;
            EXPECT_EQ(rows, c.rows) << c.text;
            EXPECT_EQ(maximised, c.maximised) << c.text;
        }
    }
}

TEST(WindowSettings, SavedInTheUserConfigurationFolderAndLoadedBack)
{
    TempDir dir;
    ::setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
    cConfigSettings settings;
    ASSERT_TRUE(settings.SetPathFromProgram("config"));
    EXPECT_EQ(std::string(settings.GetPath()), dir.File("zvk/config.ini"));
    uint16_t columns = 0, rows = 0;
    uint8_t maximised = 9;
    EXPECT_FALSE(settings.Load(&columns, &rows, &maximised));
    EXPECT_EQ(maximised, 9);

    ASSERT_TRUE(settings.Save(70, 100, 0));
    EXPECT_EQ(ReadAll(settings.GetPath()), "; Config.exe settings\r\n\r\n[Window]\r\nCol=70\r\nRow=100\r\nMax=0\r\n");
    // Row=100 is refused, and the file deleted.
    EXPECT_FALSE(settings.Load(&columns, &rows, &maximised));
    EXPECT_NE(::access(settings.GetPath(), F_OK), 0);

    ASSERT_TRUE(settings.Close());
    ASSERT_TRUE(settings.Load(&columns, &rows, &maximised));
    EXPECT_EQ(columns, 89);
    EXPECT_EQ(rows, 49);
    EXPECT_EQ(maximised, 0);

    // Only the first 80 bytes count.
    WriteAll(settings.GetPath(), "; Config.exe settings\r\n\r\n[Window]\r\nCol=80\r\nRow=40\r\nMax=1\r\n" + std::string(30, ' ') + "X");
    EXPECT_TRUE(settings.Load(&columns, &rows, &maximised));
    WriteAll(settings.GetPath(), std::string(60, ' ') + "; Config.exe settings [Window] Col=80 Row=40 Max=1");
    EXPECT_FALSE(settings.Load(&columns, &rows, &maximised));
    ::unsetenv("XDG_CONFIG_HOME");
}

// Folders of the settings path that are missing are made by a save, with
// mode 0700, and only by a save; folders
// that are there keep their mode. A relative XDG_CONFIG_HOME is not used.
// A folder that cannot be made fails the save and makes nothing.
TEST(WindowSettings, SaveMakesMissingFoldersPrivate)
{
    struct Case {
        const char* name;
        const char* xdg;  // nullptr: unset; "@" is the scratch folder
        std::vector<std::string> made;  // below the scratch folder, in path order
        bool saved;
    } cases[] = {
        {"XDG_CONFIG_HOME missing, several levels", "@/a/b/c", {"a", "a/b", "a/b/c", "a/b/c/zvk"}, true},
        {"HOME/.config missing", nullptr, {"home/.config", "home/.config/zvk"}, true},
        {"XDG_CONFIG_HOME there with its own mode", "@/open", {"open/zvk"}, true},
        {"relative XDG_CONFIG_HOME", "rel/cfg", {"home/.config", "home/.config/zvk"}, true},
        {"a file in the path", "@/file/cfg", {}, false},
    };
    const mode_t umask = ::umask(022);
    const char* oldHome = std::getenv("HOME");
    const std::string home = oldHome ? oldHome : "";
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof(cwd)), nullptr);
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_EQ(::mkdir(dir.File("home").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(dir.File("open").c_str(), 0751), 0);
        WriteAll(dir.File("file"), "");
        ::setenv("HOME", dir.File("home").c_str(), 1);
        std::string xdg = c.xdg ? c.xdg : "";
        if (xdg.starts_with("@"))
            xdg = dir.path + xdg.substr(1);
        if (c.xdg)
            ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        ASSERT_EQ(::chdir(dir.path.c_str()), 0);
        cConfigSettings settings;
        EXPECT_TRUE(settings.SetPathFromProgram("config")) << c.name;
        uint16_t columns = 0, rows = 0;
        uint8_t maximised = 0;
        EXPECT_FALSE(settings.Load(&columns, &rows, &maximised)) << c.name;
        EXPECT_NE(::access(dir.File(c.made.empty() ? "file/cfg" : c.made.front()).c_str(), F_OK), 0)
            << c.name << ": made by a load";
        EXPECT_EQ(settings.Save(70, 40, 1), c.saved) << c.name;
        ASSERT_EQ(::chdir(cwd), 0);
        for (const std::string& folder : c.made) {
            struct stat st {};
            ASSERT_EQ(::lstat(dir.File(folder).c_str(), &st), 0) << c.name << ": " << folder;
            EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.name << ": " << folder;
            EXPECT_EQ(st.st_mode & 07777, 0700u) << c.name << ": " << folder;
        }
        if (c.saved)
            EXPECT_EQ(ReadAll(dir.File(c.made.back() + "/config.ini")),
                      "; Config.exe settings\r\n\r\n[Window]\r\nCol=70\r\nRow=40\r\nMax=1\r\n")
                << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(dir.File("open").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0751u) << c.name;
        ASSERT_EQ(::stat(dir.File("home").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0755u) << c.name;
        EXPECT_NE(::access(dir.File("rel").c_str(), F_OK), 0) << c.name;
    }
    ::umask(umask);
    ::unsetenv("XDG_CONFIG_HOME");
    if (oldHome)
        ::setenv("HOME", home.c_str(), 1);
    else
        ::unsetenv("HOME");
}

// A pipe in place of the settings file is not read, even when it holds
// valid settings: its writer could keep the start-up waiting.
TEST(WindowSettings, PipeIsNotRead)
{
    TempDir dir;
    ::setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
    cConfigSettings settings;
    ASSERT_TRUE(settings.SetPathFromProgram("config"));
    ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(::mkdir(dir.File("zvk").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(settings.GetPath(), 0600), 0);
    const int pipe = ::open(settings.GetPath(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    const std::string text = "; Config.exe settings [Window] Col=80 Row=40 Max=1";
    ASSERT_EQ(::write(pipe, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    uint16_t columns = 0, rows = 0;
    uint8_t maximised = 0;
    EXPECT_FALSE(settings.Load(&columns, &rows, &maximised));
    // Nothing was read from it: the name is deleted, as any refused file's.
    EXPECT_NE(::access(settings.GetPath(), F_OK), 0);
    ::close(pipe);
}

// A settings file that the load refuses is deleted by its name in the
// settings folder: a link loses its name and what it leads to keeps every
// byte; a folder at the name stays with what it holds. A valid file is kept
// as it is, and nothing is made where the folder is missing.
TEST(WindowSettings, RefusedFileIsDeletedByItsName)
{
    const std::string valid = "; Config.exe settings [Window] Col=80 Row=40 Max=1";
    const std::string target = "; Config.exe settings\r\n\r\n[Window]\r\nCol=91\r\nRow=40\r\nMax=0\r\n";
    // 80 bytes that end on "Max=": its value lies beyond them.
    const std::string cut = std::string(80 - 47, ' ') + "; Config.exe settings [Window] Col=8 Row=4 Max=1";
    ASSERT_EQ(cut.find("Max=") + 4, 80u);
    enum Kind { kFile, kLink, kFolder, kNoFolder };
    struct Case {
        const char* name;
        Kind kind;
        std::string text;
        bool loaded;
    } const cases[] = {
        {"one line", kFile, valid, true},
        {"the saved form", kFile, "; Config.exe settings\r\n\r\n[Window]\r\nCol=90\r\nRow=90\r\nMax=0\r\n", true},
        {"small c", kFile, "; config.exe settings [Window] Col=80 Row=40 Max=1", false},
        {"Col=91", kFile, "; Config.exe settings [Window] Col=91 Row=40 Max=1", false},
        {"Row=0", kFile, "; Config.exe settings [Window] Col=80 Row=0 Max=1", false},
        {"Max=2", kFile, "; Config.exe settings [Window] Col=80 Row=40 Max=2", false},
        {"empty", kFile, "", false},
        {"value cut at 80 bytes", kFile, cut, false},
        {"link to a refused file", kLink, target, false},
        {"link to a valid file", kLink, valid, true},
        {"folder", kFolder, "", false},
        {"no settings folder", kNoFolder, "", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ::setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
        cConfigSettings settings;
        ASSERT_TRUE(settings.SetPathFromProgram("config")) << c.name;
        ::unsetenv("XDG_CONFIG_HOME");
        const std::string path = settings.GetPath();
        if (c.kind != kNoFolder)
            ASSERT_EQ(::mkdir(dir.File("zvk").c_str(), 0700), 0) << c.name;
        if (c.kind == kFile) {
            WriteAll(path, c.text);
        } else if (c.kind == kLink) {
            WriteAll(dir.File("TARGET"), c.text);
            ASSERT_EQ(::symlink(dir.File("TARGET").c_str(), path.c_str()), 0) << c.name;
        } else if (c.kind == kFolder) {
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << c.name;
            WriteAll(path + "/KEPT", "kept");
        }
        uint16_t columns = 0, rows = 0;
        uint8_t maximised = 7;
        EXPECT_EQ(settings.Load(&columns, &rows, &maximised), c.loaded) << c.name;
        if (c.loaded) {
            EXPECT_EQ(columns, c.text == valid ? 80 : 90) << c.name;
            EXPECT_EQ(rows, c.text == valid ? 40 : 90) << c.name;
            EXPECT_EQ(maximised, c.text == valid ? 1 : 0) << c.name;
        } else {
            EXPECT_EQ(maximised, 7) << c.name;
        }
        struct stat st {};
        const bool named = ::lstat(path.c_str(), &st) == 0;
        EXPECT_EQ(named, c.loaded || c.kind == kFolder) << c.name;
        if (c.kind == kFile && c.loaded)
            EXPECT_EQ(ReadAll(path), c.text) << c.name;
        if (c.kind == kLink) {
            EXPECT_EQ(ReadAll(dir.File("TARGET")), c.text) << c.name;
            if (named)
                EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.name;
        }
        if (c.kind == kFolder) {
            EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.name;
            EXPECT_EQ(ReadAll(path + "/KEPT"), "kept") << c.name;
        }
        if (c.kind == kNoFolder)
            EXPECT_NE(::access(dir.File("zvk").c_str(), F_OK), 0) << c.name << ": made by a load";
    }

    // Without the path flag (-dcs) nothing is read and nothing deleted.
    TempDir dir;
    ::setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
    cConfigSettings settings;
    ASSERT_TRUE(settings.SetPathFromProgram("config"));
    ::unsetenv("XDG_CONFIG_HOME");
    settings.SetPathFlag(false);
    ASSERT_EQ(::mkdir(dir.File("zvk").c_str(), 0700), 0);
    WriteAll(settings.GetPath(), "Col=91");
    uint16_t columns = 0, rows = 0;
    uint8_t maximised = 0;
    EXPECT_FALSE(settings.Load(&columns, &rows, &maximised));
    EXPECT_EQ(ReadAll(settings.GetPath()), "Col=91");
}

// The settings folder and file are the program's names in the user's
// configuration folder: a link there that another user planted is not
// followed (40) and nothing is written; the user's own link is.
TEST(WindowSettings, AnotherUsersLinkIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: to give a link another owner";
    constexpr uid_t kNeighbour = 1234;
    TempDir dir;
    ::chmod(dir.path.c_str(), 0777);
    ::setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
    cConfigSettings settings;
    ASSERT_TRUE(settings.SetPathFromProgram("config"));
    ::unsetenv("XDG_CONFIG_HOME");
    WriteAll(dir.File("VICTIM"), "victim");
    ASSERT_EQ(::mkdir(dir.File("OTHER").c_str(), 0777), 0);

    // The settings folder itself a link of the neighbour's: never followed.
    ASSERT_EQ(::symlink("OTHER", dir.File("zvk").c_str()), 0);
    ASSERT_EQ(::lchown(dir.File("zvk").c_str(), kNeighbour, kNeighbour), 0);
    EXPECT_FALSE(settings.Save(70, 40, 0));
    EXPECT_EQ(settings.GetLastError(), 40);
    EXPECT_NE(::access(dir.File("OTHER/config.ini").c_str(), F_OK), 0);
    ASSERT_EQ(::unlink(dir.File("zvk").c_str()), 0);

    ASSERT_EQ(::mkdir(dir.File("zvk").c_str(), 0777), 0);
    ASSERT_EQ(::symlink(dir.File("VICTIM").c_str(), settings.GetPath()), 0);
    ASSERT_EQ(::lchown(settings.GetPath(), kNeighbour, kNeighbour), 0);
    EXPECT_FALSE(settings.Save(70, 40, 0));
    EXPECT_EQ(settings.GetLastError(), 40);
    EXPECT_EQ(ReadAll(dir.File("VICTIM")), "victim");

    // Nor read by a load, which deletes the link alone.
    WriteAll(dir.File("VICTIM"), "; Config.exe settings [Window] Col=80 Row=40 Max=1");
    uint16_t columns = 0, rows = 0;
    uint8_t maximised = 0;
    EXPECT_FALSE(settings.Load(&columns, &rows, &maximised));
    EXPECT_EQ(settings.GetLastError(), 40);
    struct stat st {};
    EXPECT_NE(::lstat(settings.GetPath(), &st), 0);
    EXPECT_EQ(ReadAll(dir.File("VICTIM")), "; Config.exe settings [Window] Col=80 Row=40 Max=1");

    ASSERT_EQ(::symlink(dir.File("VICTIM").c_str(), settings.GetPath()), 0);
    ASSERT_TRUE(settings.Save(70, 40, 0));
    EXPECT_EQ(ReadAll(dir.File("VICTIM")), "; Config.exe settings\r\n\r\n[Window]\r\nCol=70\r\nRow=40\r\nMax=0\r\n");
}

TEST(ConsoleFiles, OutputFileIsCreatedPrivateAndEmptied)
{
    TempDir dir;
    std::string path = dir.File("OUT.TXT");
    WriteAll(path, "old content");
    ::chmod(path.c_str(), 0644);
    cConfigOutput out;
    EXPECT_FALSE(out.Write("x", 1));
    out.SetPath(path.c_str());
    EXPECT_FALSE(out.Open());  // no path flag yet
    out.SetPathFlag(true);
    ASSERT_TRUE(out.Open());
    EXPECT_FALSE(out.WasCreated());
    EXPECT_TRUE(out.Write("abc", 3));
    EXPECT_FALSE(out.Write("abc", 0));
    // Kept in memory until settled: the old bytes are still there.
    EXPECT_EQ(ReadAll(path), "old content");
    EXPECT_TRUE(out.Close());
    EXPECT_FALSE(out.Close());
    EXPECT_EQ(ReadAll(path), "abc");

    std::string fresh = dir.File("NEW.TXT");
    cConfigOutput created;
    created.SetPath(fresh.c_str());
    created.SetPathFlag(true);
    ASSERT_TRUE(created.Open());
    EXPECT_TRUE(created.WasCreated());
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    cConfigOutput bad;
    bad.SetPath(dir.File("missing/OUT.TXT").c_str());
    bad.SetPathFlag(true);
    EXPECT_FALSE(bad.Open());
    EXPECT_EQ(bad.GetLastError(), ENOENT);
}

TEST(ConsoleFiles, OutputFileKeepsItsBytesUntilSettled)
{
    TempDir dir;
    const std::string old(300, 'o');
    struct Case {
        const char* name;
        bool abandon;  // closed unwritten instead of settled
        const char* expected;
    } cases[] = {
        {"settled", false, "before|after|line|shown|last"},
        {"abandoned", true, nullptr},
    };
    for (const Case& c : cases) {
        std::string path = dir.File(c.name);
        WriteAll(path, old);
        cConfigOutput out;
        out.SetPath(path.c_str());
        out.SetPathFlag(true);
        ASSERT_TRUE(out.Open()) << c.name;
        EXPECT_TRUE(out.Write("before|", 7)) << c.name;
        if (c.abandon) {
            out.Abandon();
            EXPECT_FALSE(out.IsOpen()) << c.name;
            EXPECT_FALSE(out.Write("after", 5)) << c.name;
        } else {
            EXPECT_TRUE(out.Settle()) << c.name;
            EXPECT_EQ(ReadAll(path), "before|") << c.name;
            // Later writes reach the file at once; a text not shown goes
            // with the next one, or at the close.
            EXPECT_TRUE(out.Write("after|", 6)) << c.name;
            EXPECT_EQ(ReadAll(path), "before|after|") << c.name;
            out.WriteWithNext("line|", 5);
            EXPECT_EQ(ReadAll(path), "before|after|") << c.name;
            EXPECT_TRUE(out.Write("shown|", 6)) << c.name;
            EXPECT_EQ(ReadAll(path), "before|after|line|shown|") << c.name;
            out.WriteWithNext("last", 4);
        }
        out.Close();
        EXPECT_EQ(ReadAll(path), c.expected ? std::string(c.expected) : old) << c.name;
    }

    // A device has no length to cut.
    cConfigOutput device;
    device.SetPath("/dev/null");
    device.SetPathFlag(true);
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.Write("x", 1));
    EXPECT_TRUE(device.Settle());
    EXPECT_TRUE(device.Close());
}

// A configuration file named as the output file is told by its header, of
// any release and checked or not; reading it leaves the file where writing
// starts.
TEST(ConsoleFiles, OutputFileTellsAConfigurationByItsHeader)
{
    TempDir dir;
    cCfgFileHeader header;
    header.Init();
    const std::string unsealed(reinterpret_cast<const char*>(&header), sizeof(header));
    header.SetVersion(8, 10);
    header.SetFcs();
    const std::string sealed(reinterpret_cast<const char*>(&header), sizeof(header));
    struct Case {
        const char* name;
        const char* path;  // a file of the folder unless absolute
        bool there;        // made with these bytes before the open
        std::string before;
        bool configuration;
    } cases[] = {
        {"new", "NEW.TXT", false, "", false},
        {"empty", "EMPTY.TXT", true, "", false},
        {"text", "TEXT.TXT", true, std::string(200, 'o'), false},
        {"configuration", "DAVODIR.CFG", true, sealed + std::string(40, '\0'), true},
        {"unsealed header", "OTHER.CFG", true, unsealed, true},
        {"header cut short", "SHORT.CFG", true, sealed.substr(0, sizeof(header) - 1), false},
        {"device", "/dev/null", false, "", false},
    };
    for (const Case& c : cases) {
        const bool inFolder = c.path[0] != '/';
        const std::string path = inFolder ? dir.File(c.path) : std::string(c.path);
        if (c.there)
            WriteAll(path, c.before);
        cConfigOutput out;
        out.SetPath(path.c_str());
        out.SetPathFlag(true);
        ASSERT_TRUE(out.Open()) << c.name;
        EXPECT_EQ(out.HeldConfiguration(), c.configuration) << c.name;
        EXPECT_EQ(ReadAll(path), c.before) << c.name;
        EXPECT_TRUE(out.Write("abc", 3)) << c.name;
        EXPECT_TRUE(out.Close()) << c.name;
        if (inFolder) {
            EXPECT_EQ(ReadAll(path), "abc") << c.name;
        }
    }
}

TEST(ConsoleFiles, CommandFileReadsToItsEnd)
{
    TempDir dir;
    std::string path = dir.File("CMD.TXT");
    WriteAll(path, "ab");
    cConfigInput in;
    char c = 0;
    EXPECT_EQ(in.NextByte(&c), -1);  // not open
    in.SetPath(path.c_str());
    in.SetPathFlag(true);
    ASSERT_TRUE(in.Open());
    EXPECT_EQ(in.NextByte(&c), 1);
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(in.NextByte(&c), 1);
    EXPECT_EQ(c, 'b');
    EXPECT_EQ(in.NextByte(&c), 0);  // end of the file
    EXPECT_EQ(in.NextByte(&c), 0);
    // Opened again, the file is read from its start.
    EXPECT_TRUE(in.Close());
    ASSERT_TRUE(in.Open());
    EXPECT_EQ(in.NextByte(&c), 1);
    EXPECT_EQ(c, 'a');
    std::string longPath(300, 'p');
    EXPECT_TRUE(in.SetPath(longPath.c_str()));
    EXPECT_EQ(std::string(in.GetPath()).size(), 260u);
}

// Lines of a command file, each ended with '\n': what ConReadLine gives
// for a file until the program ends (exit code 0), with the command file's
// reads failing from the line breakAt on (none when -1).
std::string LinesRead(const TempDir& dir, const std::string& text, int breakAt)
{
    const std::string cmd = dir.File("LINES.TXT");
    const std::string record = dir.File("LINES.REC");
    WriteAll(cmd, text);
    WriteAll(record, "");
    EXPECT_EXIT(
        {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ConIoBuffer = new char[kConIoBufferSize]();
            ConInputFile.SetPath(cmd.c_str());
            ConInputFile.SetPathFlag(true);
            if (!ConInputFile.Open())
                std::_Exit(3);
            const int out = ::open(record.c_str(), O_WRONLY | O_APPEND);
            for (int i = 0;; ++i) {
                if (i == breakAt) {
                    // The command file's descriptor becomes one that cannot be read.
                    for (int fd = 3; fd < 256; ++fd) {
                        char link[512] = {};
                        const std::string name = "/proc/self/fd/" + std::to_string(fd);
                        if (::readlink(name.c_str(), link, sizeof link - 1) > 0 && cmd == link)
                            ::dup2(quiet, fd);
                    }
                }
                uint32_t length = 0;
                if (ConReadLine(&length) != 0)
                    std::_Exit(4);
                std::string line(ConIoBuffer, length);
                line += '\n';
                if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                    std::_Exit(5);
            }
        },
        testing::ExitedWithCode(0), "");
    return ReadAll(record);
}

// Lines of LF-ended filler that take exactly size bytes.
std::string Filler(size_t size)
{
    std::string text;
    while (text.size() < size) {
        const size_t line = std::min<size_t>(1000, size - text.size());
        text.append(line - 1, 'f').push_back('\n');
    }
    return text;
}

// A byte at a time through the buffer: a CR is dropped wherever it stands,
// an LF ends the line, at most 5,119 bytes make a line and the rest of a
// longer one is the next line; the end of the file ends the program, after
// an unfinished last line; a read error ends the line it falls in.
TEST(CommandFileLines, AsTheFileHoldsThem)
{
    const uint32_t buffer = cConfigInput::kBufferSize;
    const std::string full(5119, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::string lines;
        int breakAt;
    } cases[] = {
        {"empty file", "", "", -1},
        {"CR dropped", "A\rB\r\n\r\rC\n\r", "AB\nC\n", -1},
        {"LF ends a line", "\n\nX\nY\n", "\n\nX\nY\n", -1},
        {"unfinished last line", "X\r\nlast", "X\nlast\n", -1},
        {"a CR alone at the end", "X\n\r", "X\n", -1},
        {"longer line", full + "bc\n", full + "\nbc\n", -1},
        {"full line and its LF", full + "\nnext\n", full + "\n\nnext\n", -1},
        {"CRs do not count", std::string(5000, 'a') + std::string(300, '\r') + std::string(119, 'b') + "c\n",
         std::string(5000, 'a') + std::string(119, 'b') + "\nc\n", -1},
        {"line over the buffer's end", Filler(buffer - 2) + "xyz\r\n", Filler(buffer - 2) + "xyz\n", -1},
        {"CR LF over the buffer's end", Filler(buffer - 3) + "xy\r\nz\n", Filler(buffer - 3) + "xy\nz\n", -1},
        {"full line over the buffer's end", Filler(buffer - 100) + full + "d\n",
         Filler(buffer - 100) + full + "\nd\n", -1},
        {"read error", "first\n" + Filler(buffer - 8) + "ab" + "cd\n", "first\n" + Filler(buffer - 8) + "ab\n", 1},
        {"read error at a line's start", "first\n" + Filler(buffer - 6) + "cd\n", "first\n" + Filler(buffer - 6),
         1},
    };
    TempDir dir;
    for (const Case& c : cases)
        EXPECT_EQ(LinesRead(dir, c.text, c.breakAt), c.lines) << c.name;
}
}  // namespace
