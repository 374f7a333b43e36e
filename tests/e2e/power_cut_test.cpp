// A power cut right after a writer's success text (as root): the writer runs
// on an ext4 file system of its own, on a loop device over an image file,
// mounted with a long commit interval in a private mount namespace, so that
// only what the writer synced has reached the image when it ends. The image
// is copied at once, before the unmount, and the copy mounted again as a
// restart mounts it (its journal replayed): each file written must be there
// whole, with the very bytes the writer wrote.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kGuardSeconds = 120;
// Large enough for ext4's journal and the files; sparse on the host.
constexpr off_t kImageSize = 32 << 20;
// Seconds between the journal's commits: longer than any run here.
constexpr char kMountOptions[] = "loop,commit=300";

// The first of the paths that is a program.
std::string ProgramOf(std::initializer_list<const char*> paths)
{
    for (const char* path : paths)
        if (::access(path, X_OK) == 0)
            return path;
    return "";
}

const std::string& Mkfs()
{
    static const std::string path = ProgramOf({"/usr/sbin/mkfs.ext4", "/sbin/mkfs.ext4"});
    return path;
}

const std::string& Mount()
{
    static const std::string path = ProgramOf({"/usr/bin/mount", "/bin/mount"});
    return path;
}

// A run of a program in the folder, its screen in the file; true for exit
// code 0.
bool RunOk(const fs::path& work, const std::string& program, const std::vector<std::string>& args,
           const fs::path& screen)
{
    return E2eRun(work, program, args, screen, kGuardSeconds) == 0;
}

// ---- The writers ----

// A set-up in the mounted folder, before the writer runs; true when done.
using SetUp = bool (*)(const fs::path& folder, const fs::path& screen);

bool Configuration(const fs::path& folder, const fs::path& screen)
{
    E2eWriteCommands(folder / "CMD.TXT", {"S P Alarm fifo-size:500", "SAVE CONF", "EXIT"});
    return RunOk(folder, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG"}, screen);
}

bool PackageList(const fs::path& folder, const fs::path&)
{
    E2eWriteCommands(folder / "FARDOX.XML", {"<zvkpckcfg>", "  <file type=\"1\">main.bin</file>",
                                             "  <file type=\"5\" path=\"C:\\CFG\">cfg\\*.ini</file>", "</zvkpckcfg>"});
    std::error_code ec;
    fs::create_directory(folder / "cfg", ec);
    E2eWriteCommands(folder / "main.bin", {std::string(30000, 'm')});
    E2eWriteCommands(folder / "cfg" / "boot.ini", {"[boot]"});
    E2eWriteCommands(folder / "cfg" / "net.ini", {"[net]", "ip=1"});
    return !ec;
}

// The package, and one of its files already in the folder extracted into.
bool Package(const fs::path& folder, const fs::path& screen)
{
    std::error_code ec;
    if (!PackageList(folder, screen) || !RunOk(folder, ZVK_FARDOX_BIN, {"-a", "-y"}, screen) ||
        !fs::create_directory(folder / "OUT", ec))
        return false;
    E2eWriteCommands(folder / "OUT" / "main.bin", {"an older file"});
    return true;
}

struct Writer {
    const char* name;
    SetUp setUp;
    bool fardox;
    std::vector<std::string> args;
    std::vector<std::string> files;  // the files written, from the folder
    const char* text;                // the success text
};

const Writer kWriters[] = {
    {"SaveConf", Configuration, false, {"-dcs", "-iCMD.TXT", "-oOUT.TXT"}, {"DAVODIR.CFG"}, "SAVE EXECUTED\r\n"},
    {"NewPackage", PackageList, true, {"-a", "-y"}, {"ZVK.PKG"}, " Package file successfully created.\r\n"},
    {"Extraction", Package, true, {"-x", "-y", "-dOUT"}, {"OUT/main.bin", "OUT/C/CFG/boot.ini", "OUT/C/CFG/net.ini"},
     " Package file successfully extracted.\r\n"},
};

void PrintTo(const Writer& w, std::ostream* out) { *out << w.name; }

// ---- The cut, in a child process of its own mount namespace ----

// What the child leaves in the scratch folder: before/<i> the file before
// the run (when there), written/<i> the file as the writer left it,
// after/<i> the file after the cut (when there), and failed.txt, the step
// that failed, when one did.
class Cut {
public:
    Cut(const fs::path& scratch, const Writer& w) : m_scratch(scratch), m_w(w) {}

    // In the child: 0, or 1 with failed.txt written.
    int Through()
    {
        const fs::path image = m_scratch / "disk.img", copy = m_scratch / "copy.img";
        const fs::path folder = m_scratch / "mnt", screen = m_scratch / "screen.txt";
        std::error_code ec;
        fs::create_directories(m_scratch / "before", ec);
        fs::create_directories(m_scratch / "written", ec);
        fs::create_directories(m_scratch / "after", ec);
        fs::create_directories(folder, ec);
        if (ec)
            return Fail("scratch folders: " + ec.message());
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Fail(std::string("private mount namespace: ") + std::strerror(errno));
        if (!RunOk(m_scratch, Mount(), {"-o", kMountOptions, image.string(), folder.string()}, screen))
            return Fail("mount of the image: " + E2eReadFile(screen));
        // The set-up is on disk before the writer starts.
        if (!m_w.setUp(folder, screen))
            return Fail("set-up: " + E2eReadFile(screen));
        if (!SyncFileSystem(folder))
            return Fail(std::string("sync of the set-up: ") + std::strerror(errno));
        Keep(folder, "before");
        const int exit = E2eRun(folder, m_w.fardox ? ZVK_FARDOX_BIN : ZVK_CONFIG_BIN, m_w.args, screen, kGuardSeconds);
        // The cut: the image as the disk holds it now.
        fs::copy_file(image, copy, ec);
        if (ec)
            return Fail("copy of the image: " + ec.message());
        const std::string said = E2eReadFile(screen);
        if (exit != 0 || said.find(m_w.text) == std::string::npos)
            return Fail("the writer ended with " + std::to_string(exit) + ":\n" + said);
        Keep(folder, "written");
        if (::umount2(folder.c_str(), 0) != 0)
            return Fail(std::string("unmount: ") + std::strerror(errno));
        // The restart: the journal of the copy replayed as the mount does.
        if (!RunOk(m_scratch, Mount(), {"-o", "loop", copy.string(), folder.string()}, screen))
            return Fail("mount of the copy: " + E2eReadFile(screen));
        Keep(folder, "after");
        ::umount2(folder.c_str(), 0);
        return 0;
    }

private:
    int Fail(const std::string& step)
    {
        E2eWriteCommands(m_scratch / "failed.txt", {step});
        return 1;
    }
    static bool SyncFileSystem(const fs::path& folder)
    {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::syncfs(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        return synced;
    }
    // The files of the writer as they stand, by their rank.
    void Keep(const fs::path& folder, const char* under)
    {
        std::error_code ec;
        for (size_t i = 0; i < m_w.files.size(); ++i)
            if (fs::is_regular_file(folder / m_w.files[i], ec))
                fs::copy_file(folder / m_w.files[i], m_scratch / under / std::to_string(i), ec);
    }

    fs::path m_scratch;
    const Writer& m_w;
};

class PowerCut : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override
    {
        m_scratch = E2eScratchFolder("powercut");
        ASSERT_FALSE(m_scratch.empty());
    }
    void TearDown() override
    {
        // A mount left by a failed child went with its namespace.
        E2eRemoveUnlessKept(m_scratch, HasFailure(), "ZVK_POWERCUT_KEEP");
    }
    fs::path m_scratch;
};

TEST_P(PowerCut, TheFilesWrittenAreWholeAfterACutRightAfterTheSuccessText)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: to mount a file system on a loop device in a mount namespace";
    const Writer& w = GetParam();
    ASSERT_FALSE(Mkfs().empty()) << "mkfs.ext4 is needed (make deps installs e2fsprogs)";
    ASSERT_FALSE(Mount().empty()) << "mount is needed (make deps installs it)";
    const fs::path image = m_scratch / "disk.img";
    {
        const int fd = ::open(image.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kImageSize), 0);
        ::close(fd);
    }
    // Inode tables and journal made now, not by the kernel once mounted.
    ASSERT_TRUE(RunOk(m_scratch, Mkfs(), {"-q", "-F", "-E", "lazy_itable_init=0,lazy_journal_init=0", image.string()},
                    m_scratch / "mkfs.txt"))
        << E2eReadFile(m_scratch / "mkfs.txt");

    Cut cut(m_scratch, w);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(cut.Through());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << E2eReadFile(m_scratch / "failed.txt");

    for (size_t i = 0; i < w.files.size(); ++i) {
        const std::string rank = std::to_string(i);
        const E2eFileState written = E2eStateOf(m_scratch / "written" / rank);
        ASSERT_TRUE(written.regular && !written.bytes.empty()) << w.files[i] << ": not written";
        ASSERT_TRUE(written.bytes != E2eReadFile(m_scratch / "before" / rank)) << w.files[i] << ": not changed by the run";
        const E2eFileState before = E2eStateOf(m_scratch / "before" / rank);
        const E2eFileState after = E2eStateOf(m_scratch / "after" / rank);
        if (!after.regular)
            ADD_FAILURE() << w.files[i] << ": missing after the cut";
        else
            EXPECT_TRUE(after.bytes == written.bytes)
                << w.files[i] << ": " << after.bytes.size() << " bytes after the cut, " << written.bytes.size()
                << " written" << (before.regular && after.bytes == before.bytes ? " (the old content)" : "");
    }
    if (w.fardox || HasFailure())
        return;
    // The configuration after the cut is one the program loads.
    const fs::path again = m_scratch / "again";
    fs::create_directory(again);
    fs::copy_file(m_scratch / "after" / "0", again / "DAVODIR.CFG");
    E2eWriteCommands(again / "CMD.TXT", {"EXIT"});
    EXPECT_TRUE(RunOk(again, ZVK_CONFIG_BIN, {"-dcs", "-iCMD.TXT", "-oOUT.TXT"}, m_scratch / "again.txt"));
    const std::string screen = E2eReadFile(m_scratch / "again.txt");
    EXPECT_NE(screen.find("\r\nLogged as SUPERUSER\r\n"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(Writers, PowerCut, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
