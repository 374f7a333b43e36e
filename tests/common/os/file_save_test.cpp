// Saving a file whole: the temporary file beside the file the name leads to,
// its name at the longest names, the file put in place through links and
// into a file with several names, and the leftovers of interrupted saves.
#include "common/os/file_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "fixtures/neighbour.h"
#include "fixtures/sync_fault.h"
#include "fixtures/write_fault.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir()
    {
        char name[] = "/tmp/zvksave_XXXXXX";
        m_path = ::mkdtemp(name) ? name : "";
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    size_t EntryCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_path), {})); }

private:
    std::string m_path;
};

void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Get(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A whole save of the bytes to the name.
int Save(const std::string& name, const std::string& bytes)
{
    cFileSave save;
    if (int error = FileSaveBegin(name.c_str(), &save))
        return error;
    Put(save.temp, bytes);
    return FileSaveFinish(&save);
}

// A file is the save's own only by the identity it was made with: names of
// the temporary files' pattern that the save did not make (the user's
// notes, leftovers of an interrupted save, second names of other files)
// stay through a save that succeeds, one that fails and one given up.
TEST(SaveTempFiles, OnlyTheSavesOwnTempIsEverRemoved)
{
    TempDir dir;
    Put(dir.File("DAVODIR.CFG"), "old");
    Put(dir.File("NOTE.TXT"), "note");
    const char* const lookAlikes[] = {
        "DAVODIR.CFG.zvktmp.Ab12Cd", "DAVODIR.CFG.zvktmp.AAAAAA", "DAVODIR.CFG.zvktmp.READON",
        "DAVODIR.CFG.zvktmp.LINKED", "DAVODIR.CFG.zvknew.Ab12Cd",
    };
    for (const char* name : lookAlikes)
        if (std::strstr(name, "LINKED") == nullptr)
            Put(dir.File(name), name);
    ASSERT_EQ(::chmod(dir.File("DAVODIR.CFG.zvktmp.READON").c_str(), 0444), 0);
    ASSERT_EQ(::link(dir.File("NOTE.TXT").c_str(), dir.File("DAVODIR.CFG.zvktmp.LINKED").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File("DAVODIR.CFG.zvktmp.folder").c_str(), 0700), 0);
    const size_t entries = dir.EntryCount();

    ASSERT_EQ(Save(dir.File("DAVODIR.CFG"), "new"), 0);
    cFileSave abandoned;
    ASSERT_EQ(FileSaveBegin(dir.File("DAVODIR.CFG").c_str(), &abandoned), 0);
    FileSaveAbandon(&abandoned);
    // A rename that fails: the target became a folder meanwhile.
    Put(dir.File("GONE.CFG"), "x");
    cFileSave failed;
    ASSERT_EQ(FileSaveBegin(dir.File("GONE.CFG").c_str(), &failed), 0);
    ASSERT_EQ(::unlink(dir.File("GONE.CFG").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File("GONE.CFG").c_str(), 0700), 0);
    EXPECT_NE(FileSaveFinish(&failed), 0);
    EXPECT_EQ(failed.temp[0], '\0');

    EXPECT_EQ(dir.EntryCount(), entries + 1);
    EXPECT_EQ(Get(dir.File("DAVODIR.CFG")), "new");
    for (const char* name : lookAlikes)
        EXPECT_EQ(Get(dir.File(name)), std::strstr(name, "LINKED") ? "note" : name) << name;
    struct stat st;
    ASSERT_EQ(::stat(dir.File("NOTE.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
}

// A file that took the temporary file's name during the save is not the
// save's: it is neither put in the file's place nor removed, and the answer
// is an error whose text the message table holds (another file there).
TEST(SaveTempFiles, AFileThatTookTheTempsNameIsLeft)
{
    TempDir dir;
    Put(dir.File("A.CFG"), "old");
    for (bool finish : {false, true}) {
        cFileSave save;
        ASSERT_EQ(FileSaveBegin(dir.File("A.CFG").c_str(), &save), 0);
        Put(dir.File("OTHER"), "the user's");
        ASSERT_EQ(::rename(dir.File("OTHER").c_str(), save.temp), 0);
        const std::string temp = save.temp;
        if (finish)
            EXPECT_EQ(FileSaveFinish(&save), EEXIST);
        else
            FileSaveAbandon(&save);
        EXPECT_EQ(Get(temp), "the user's") << finish;
        EXPECT_EQ(Get(dir.File("A.CFG")), "old") << finish;
        ASSERT_EQ(::unlink(temp.c_str()), 0);
    }
}

// A save that began with no file under the name makes that file: one that
// another program put there meanwhile is not replaced.
TEST(SaveTempFiles, AFileThatCameUnderTheNameOfANewFileIsLeft)
{
    TempDir dir;
    cFileSave save;
    ASSERT_EQ(FileSaveBegin(dir.File("NEW.CFG").c_str(), &save), 0);
    Put(save.temp, "mine");
    Put(dir.File("NEW.CFG"), "theirs");
    EXPECT_EQ(FileSaveFinish(&save), EEXIST);
    EXPECT_EQ(Get(dir.File("NEW.CFG")), "theirs");
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(SaveTempFiles, ATempIsMadeBesideTheTarget)
{
    TempDir dir;
    const std::string target = dir.File("SITE.CFG");
    cFileSave saves[3];
    for (cFileSave& save : saves) {
        ASSERT_EQ(FileSaveBegin(target.c_str(), &save), 0);
        EXPECT_EQ(std::string(save.temp).rfind(target + ".zvktmp.", 0), 0u) << save.temp;
    }
    EXPECT_EQ(dir.EntryCount(), 3u);
    for (cFileSave& save : saves)
        FileSaveAbandon(&save);
    EXPECT_EQ(dir.EntryCount(), 0u);
    cFileSave save;
    EXPECT_EQ(FileSaveBegin(dir.File("none/SITE.CFG").c_str(), &save), ENOENT);
    EXPECT_EQ(save.temp[0], '\0');
}

// Any name the folder takes can be saved: the temporary file's name keeps
// as much of it as fits.
TEST(SaveTempFiles, LongestNamesGetATempNameThatFits)
{
    TempDir dir;
    for (size_t length : {241u, 242u, 250u, 255u}) {
        const std::string base(length, 'L');
        cFileSave save;
        ASSERT_EQ(FileSaveBegin(dir.File(base).c_str(), &save), 0) << length;
        const std::string temp = fs::path(save.temp).filename().string();
        EXPECT_LE(temp.size(), size_t(NAME_MAX)) << length;
        EXPECT_EQ(temp.substr(0, temp.size() - 6), base.substr(0, NAME_MAX - 14) + ".zvktmp.") << length;
        Put(save.temp, "new");
        ASSERT_EQ(FileSaveFinish(&save), 0) << length;
        EXPECT_EQ(Get(dir.File(base)), "new") << length;
    }
    // One over the longest name is the system's refusal of the name itself.
    cFileSave save;
    EXPECT_EQ(FileSaveBegin(dir.File(std::string(256, 'L')).c_str(), &save), ENAMETOOLONG);
    EXPECT_EQ(dir.EntryCount(), 4u);
}

TEST(FileSave, ThroughSymbolicLinksTheFileTheyNameIsWritten)
{
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("REAL").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dir.File("SUB").c_str(), 0700), 0);
    Put(dir.File("REAL/X.CFG"), "old");
    // A relative link is read from its own folder; links may follow links.
    ASSERT_EQ(::symlink("../REAL/X.CFG", dir.File("SUB/L2").c_str()), 0);
    ASSERT_EQ(::symlink(dir.File("SUB/L2").c_str(), dir.File("L1").c_str()), 0);

    char followed[PATH_MAX];
    ASSERT_EQ(FileFollowLinks(dir.File("L1").c_str(), followed, sizeof followed), 0);
    EXPECT_EQ(std::string(followed), dir.File("SUB/../REAL/X.CFG"));

    cFileSave save;
    ASSERT_EQ(FileSaveBegin(dir.File("L1").c_str(), &save), 0);
    EXPECT_EQ(fs::path(save.temp).parent_path(), fs::path(dir.File("SUB/../REAL")));
    FileSaveAbandon(&save);

    ASSERT_EQ(Save(dir.File("L1"), "new"), 0);
    EXPECT_EQ(Get(dir.File("REAL/X.CFG")), "new");
    EXPECT_EQ(fs::read_symlink(dir.File("L1")), fs::path(dir.File("SUB/L2")));
    EXPECT_EQ(fs::read_symlink(dir.File("SUB/L2")), fs::path("../REAL/X.CFG"));

    // A link to no file yet makes the file it names.
    ASSERT_EQ(::symlink("REAL/NEW.BCK", dir.File("B.BCK").c_str()), 0);
    ASSERT_EQ(Save(dir.File("B.BCK"), "backup"), 0);
    EXPECT_EQ(Get(dir.File("REAL/NEW.BCK")), "backup");
    EXPECT_TRUE(fs::is_symlink(dir.File("B.BCK")));

    // A loop of links saves nothing.
    ASSERT_EQ(::symlink("LOOP2", dir.File("LOOP1").c_str()), 0);
    ASSERT_EQ(::symlink("LOOP1", dir.File("LOOP2").c_str()), 0);
    EXPECT_EQ(FileSaveBegin(dir.File("LOOP1").c_str(), &save), ELOOP);
}

TEST(FileSave, AFileWithSeveralNamesStaysThatFile)
{
    TempDir dir;
    Put(dir.File("A.CFG"), std::string(5000, 'o'));
    ASSERT_EQ(::link(dir.File("A.CFG").c_str(), dir.File("B.CFG").c_str()), 0);
    struct stat before;
    ASSERT_EQ(::stat(dir.File("A.CFG").c_str(), &before), 0);

    ASSERT_EQ(Save(dir.File("B.CFG"), "shorter"), 0);
    struct stat after;
    ASSERT_EQ(::stat(dir.File("A.CFG").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(Get(dir.File("A.CFG")), "shorter");
    EXPECT_EQ(dir.EntryCount(), 2u);
}

TEST(FileSave, TheTempTakesTheOwnerGroupAndModeOfTheFile)
{
    TempDir dir;
    Put(dir.File("G.CFG"), "old");
    ASSERT_EQ(::chmod(dir.File("G.CFG").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root)
        ASSERT_EQ(::chown(dir.File("G.CFG").c_str(), static_cast<uid_t>(-1), 65534), 0);
    struct stat before;
    ASSERT_EQ(::stat(dir.File("G.CFG").c_str(), &before), 0);
    ASSERT_EQ(Save(dir.File("G.CFG"), "new"), 0);
    struct stat after;
    ASSERT_EQ(::stat(dir.File("G.CFG").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (!root)
        GTEST_SKIP() << "needs root: to give a file another group";
}

// What a save finished in a child process under a fault answered.
struct Finished {
    int error = -1;
    std::string kept, old;
};

// Finishes the save in a child process where writes fail: past the file
// size limit (as a disk that fills), or, for the writes in place, those
// that reach past the offset (as a disk that fails there); or where every
// sync fails with failSyncs. The error is -1 when the child could not set
// the fault up.
Finished FinishUnderFault(cFileSave* save, uint64_t sizeLimit, uint64_t failFrom, int failSyncs = 0)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (sizeLimit != 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit = {sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (failFrom != 0 && !FailPositionedWritesFrom(failFrom))
            ::_exit(3);
        if (failSyncs != 0 && !FailSyncs(kFailAllSyncs, failSyncs))
            ::_exit(3);
        const int error = FileSaveFinish(save);
        const std::string answer = std::to_string(error) + "\n" + save->temp + "\n" + save->old + "\n";
        if (::write(pipeEnds[1], answer.data(), answer.size()) < 0)
            ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char piece[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], piece, sizeof piece)) > 0;)
        text.append(piece, static_cast<size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Finished f;
    std::istringstream answer(text);
    std::string error;
    if (std::getline(answer, error) && !error.empty()) {
        f.error = std::stoi(error);
        std::getline(answer, f.kept);
        std::getline(answer, f.old);
    }
    return f;
}

// A copy into a file with several names that fails part-way keeps the new
// content whole in a file of its own name, and the old content in the
// file: put back from its copy, or, where the disk refuses that too, in
// the copy, named. A file size limit fails the copy past the old content;
// a disk failing at an offset fails every write that reaches past it, so
// that old content reaching that far cannot be put back.
TEST(FileSave, ACopyIntoTheFileThatFailsKeepsBothContents)
{
    struct Case {
        const char* name;
        size_t oldSize;
        uint64_t sizeLimit, failFrom;
        int error;
        bool putBack;
    };
    const Case cases[] = {
        {"file size limit", 3000, 4096, 0, EFBIG, true},
        {"disk fails past the old content", 3000, 0, 65536, EIO, true},
        {"disk fails within the old content", 90000, 0, 65536, EIO, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string old;
        for (size_t i = 0; old.size() < c.oldSize; ++i)
            old += "old line " + std::to_string(i) + "\n";
        old.resize(c.oldSize);
        const std::string fresh(200000, 'n');
        Put(dir.File("A.CFG"), old);
        ASSERT_EQ(::link(dir.File("A.CFG").c_str(), dir.File("B.CFG").c_str()), 0);
        cFileSave save;
        ASSERT_EQ(FileSaveBegin(dir.File("A.CFG").c_str(), &save), 0);
        Put(save.temp, fresh);

        const Finished f = FinishUnderFault(&save, c.sizeLimit, c.failFrom);
        EXPECT_EQ(f.error, c.error) << c.name;
        EXPECT_NE(f.kept.find(".zvknew."), std::string::npos) << c.name << ": " << f.kept;
        EXPECT_TRUE(Get(f.kept) == fresh) << c.name << ": the new content is not whole in '" << f.kept << "'";
        if (c.putBack) {
            EXPECT_TRUE(Get(dir.File("A.CFG")) == old) << c.name << ": the old content was not put back";
            EXPECT_TRUE(f.old.empty()) << c.name << ": " << f.old;
            EXPECT_EQ(dir.EntryCount(), 3u) << c.name;
        } else {
            EXPECT_NE(f.old.find(".zvkold."), std::string::npos) << c.name << ": " << f.old;
            EXPECT_TRUE(Get(f.old) == old) << c.name << ": the old content is not whole in '" << f.old << "'";
            EXPECT_EQ(dir.EntryCount(), 4u) << c.name;
        }
        EXPECT_TRUE(Get(dir.File("B.CFG")) == Get(dir.File("A.CFG"))) << c.name << ": the names hold other files";
    }
}

// A save counts as done only once the folder holding the name is synced. A
// folder sync that fails (its disk's cache cannot be written out) fails the
// save: the file that was there stays whole, the very file under its name,
// and a new one is not left; no temporary file stays. A file system that
// cannot sync folders at all (EINVAL) is no failure. The new content is
// synced before the fault, as the callers sync it before they finish.
TEST(FileSave, AFolderSyncThatFailsKeepsTheFileAsItWas)
{
    struct Case {
        const char* name;
        bool there;
        int fault;
        int error;
    };
    const Case cases[] = {
        {"a file replaced", true, EIO, EIO},
        {"a new file", false, EIO, EIO},
        {"a file system without folder syncs", true, EINVAL, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string target = dir.File("DAVODIR.CFG");
        const std::string old(5000, 'o');
        const std::string fresh(7000, 'n');
        if (c.there)
            Put(target, old);
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before) == 0, c.there) << c.name;
        cFileSave save;
        ASSERT_EQ(FileSaveBegin(target.c_str(), &save), 0) << c.name;
        Put(save.temp, fresh);
        ASSERT_EQ(::fsync(save.tempFd), 0) << c.name;

        const Finished f = FinishUnderFault(&save, 0, 0, c.fault);
        EXPECT_EQ(f.error, c.error) << c.name;
        EXPECT_TRUE(f.kept.empty() && f.old.empty()) << c.name << ": " << f.kept << " " << f.old;
        struct stat after {};
        const bool named = ::stat(target.c_str(), &after) == 0;
        if (c.error == 0) {
            EXPECT_TRUE(Get(target) == fresh) << c.name << ": the new content is not in place";
        } else if (c.there) {
            EXPECT_TRUE(named && after.st_ino == before.st_ino) << c.name << ": another file took the name";
            EXPECT_TRUE(Get(target) == old) << c.name << ": the old content is not whole";
        } else {
            EXPECT_FALSE(named) << c.name << ": a new file was left";
        }
        EXPECT_EQ(dir.EntryCount(), c.there || c.error == 0 ? 1u : 0u) << c.name << ": a temporary file was left";
    }
}

// Runs the work as the ordinary user 65534 without other groups, in a child
// process; its result (-1 when the child could not drop to the user).
template <typename Work>
int AsUser(Work work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// An ordinary user's save keeps who owns the file: where the new file
// cannot take the owner and the group, the content is written into the
// file itself, which keeps its identity, owner, group and mode.
TEST(FileSave, AUsersSaveKeepsTheOwnerAndGroupOfTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: to give files other owners and groups";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.File("").c_str(), 0777), 0);
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    const Case cases[] = {
        {"OTHER.CFG", 1234, 65534, 0664},  // another owner, the user's group may write
        {"OWN.CFG", 65534, 1234, 0660},    // the user's own, of a group the user is not in
    };
    for (const Case& c : cases) {
        Put(dir.File(c.name), std::string(3000, 'o'));
        ASSERT_EQ(::chown(dir.File(c.name).c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(dir.File(c.name).c_str(), c.mode), 0);
        struct stat before;
        ASSERT_EQ(::stat(dir.File(c.name).c_str(), &before), 0);
        const int saved = AsUser([&] { return Save(dir.File(c.name), "new"); });
        ASSERT_NE(saved, -1) << "cannot drop to an ordinary user";
        EXPECT_EQ(saved, 0) << c.name;
        struct stat after;
        ASSERT_EQ(::stat(dir.File(c.name).c_str(), &after), 0);
        EXPECT_EQ(Get(dir.File(c.name)), "new") << c.name;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_uid, c.owner) << c.name;
        EXPECT_EQ(after.st_gid, c.group) << c.name;
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
    }
    EXPECT_EQ(dir.EntryCount(), 2u);
}

// A file no save can replace is refused before the temporary file is made:
// a folder, a link to a folder, a file marked immutable, and a file of
// another owner that the user may not write.
TEST(FileSave, AFileThatCannotBeReplacedIsRefusedFirst)
{
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("FOLDER").c_str(), 0777), 0);
    ASSERT_EQ(::symlink("FOLDER", dir.File("TO_FOLDER").c_str()), 0);
    cFileSave save;
    EXPECT_EQ(FileSaveBegin(dir.File("FOLDER").c_str(), &save), EISDIR);
    EXPECT_EQ(FileSaveBegin(dir.File("TO_FOLDER").c_str(), &save), EISDIR);
    EXPECT_EQ(dir.EntryCount(), 2u);

    Put(dir.File("FIXED.PKG"), "old");
    const int fd = ::open(dir.File("FIXED.PKG").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    bool marked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (marked) {
        flags |= FS_IMMUTABLE_FL;
        marked = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (marked) {
        EXPECT_EQ(FileSaveBegin(dir.File("FIXED.PKG").c_str(), &save), EPERM);
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
    EXPECT_EQ(dir.EntryCount(), 3u);
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: to give a file another owner";
    if (!marked)
        ADD_FAILURE() << "the file system marks no file immutable";
    ASSERT_EQ(::chmod(dir.File("").c_str(), 0777), 0);
    Put(dir.File("THEIRS.CFG"), "old");
    ASSERT_EQ(::chown(dir.File("THEIRS.CFG").c_str(), 1234, 1234), 0);
    ASSERT_EQ(::chmod(dir.File("THEIRS.CFG").c_str(), 0644), 0);
    const int refused = AsUser([&] {
        cFileSave theirs;
        return FileSaveBegin(dir.File("THEIRS.CFG").c_str(), &theirs);
    });
    EXPECT_EQ(refused, EACCES);
    EXPECT_EQ(Get(dir.File("THEIRS.CFG")), "old");
    EXPECT_EQ(dir.EntryCount(), 4u);
}

// A neighbour who may rename in the folders a save uses swaps each name the
// save makes (its temporary file, the copy of the old content, a kept file)
// for a link to a third user's file the moment it appears: as root on a
// file in the neighbour's folder, put in place by a rename or copied into a
// file with two names; as the ordinary user on another user's file in a
// shared folder, and on one whose folder the user may not write, built in a
// host folder of temporary files that is a link to the neighbour's folder.
// A temporary file swapped is neither put in place nor removed (the answer:
// a link took its name); a copy of the old content swapped while the new
// content is copied in place harms nothing (the save succeeds). The third
// file stays as it was, the file holds its old content or the new one
// whole, and the only new names are the neighbour's links.
TEST(FileSave, ANeighbourWhoSwapsTheSavesNamesGetsNothingWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: to set up other users' folders and files";
    constexpr uid_t neighbour = 4321, third = 5555, user = 65534, owner = 1234;
    enum Kind { Renamed, TwoNames, UsersCopy, BuiltInTmp };
    const struct {
        const char* name;
        Kind kind;
        const char* swapped;  // the names' marker, all of the save's when null
        int error;
    } cases[] = {
        {"root's file, renamed into place", Renamed, nullptr, ELOOP},
        {"root's file of two names, copied in place", TwoNames, nullptr, ELOOP},
        {"another user's file, copied in place by the user", UsersCopy, nullptr, ELOOP},
        {"a file whose folder the user may not write, built in TMPDIR", BuiltInTmp, nullptr, ELOOP},
        {"root's file of two names, its old content's copy swapped", TwoNames, ".zvkold.", 0},
        {"another user's file, its old content's copy swapped", UsersCopy, ".zvkold.", 0},
        {"built in TMPDIR, its old content's copy swapped", BuiltInTmp, ".zvkold.", 0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const bool asUser = c.kind == UsersCopy || c.kind == BuiltInTmp;
        const std::string folder = dir.File("folder"), tmp = dir.File("tmp"), other = dir.File("third");
        const std::string target = folder + "/A.CFG", bait = other + "/BAIT.TXT";
        ASSERT_EQ(::chmod(dir.File("").c_str(), 0755), 0);
        for (const std::string& d : {folder, tmp, other})
            ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
        ASSERT_EQ(::symlink(tmp.c_str(), dir.File("TMPDIR").c_str()), 0);
        ASSERT_EQ(::chown(tmp.c_str(), neighbour, neighbour), 0);
        ASSERT_EQ(::chmod(tmp.c_str(), 0777), 0);
        Put(bait, "the third user's own file\n");
        Put(target, std::string(3000, 'o'));
        if (!asUser) {
            ASSERT_EQ(::chown(folder.c_str(), neighbour, neighbour), 0);
            ASSERT_EQ(::chown(other.c_str(), third, third), 0);
            ASSERT_EQ(::chown(bait.c_str(), third, third), 0);
        } else {
            ASSERT_EQ(::chmod(folder.c_str(), c.kind == UsersCopy ? 0777 : 0755), 0);
            ASSERT_EQ(::chown(target.c_str(), owner, user), 0);
            ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
            ASSERT_EQ(::chown(other.c_str(), user, user), 0);
            ASSERT_EQ(::chmod(other.c_str(), 0700), 0);
            ASSERT_EQ(::chown(bait.c_str(), user, user), 0);
            ASSERT_EQ(::chmod(bait.c_str(), 0600), 0);
        }
        if (c.kind == TwoNames) {
            ASSERT_EQ(::link(target.c_str(), (folder + "/B.CFG").c_str()), 0);
        }
        const auto folderBefore = NeighbourSnapshot(folder), tmpBefore = NeighbourSnapshot(tmp);
        const auto thirdBefore = NeighbourSnapshot(other);
        cNeighbourPlan plan;
        plan.folders = {folder, tmp};
        plan.patterns = {".zvktmp.", ".zvkold.", ".zvknew."};
        if (c.swapped)
            plan.patterns = {c.swapped};
        plan.bait = bait;
        plan.uid = neighbour;
        plan.gid = neighbour;
        const std::string tmpdir = dir.File("TMPDIR"), fresh(5000, 'n');
        const cNeighbourRun run =
            NeighbourRun(plan, asUser ? cNeighbourRunAs{user, user} : cNeighbourRunAs{}, [&] {
                ::setenv("TMPDIR", tmpdir.c_str(), 1);
                cFileSave save;
                int error = FileSaveBegin(target.c_str(), &save, true);
                cFile file;
                uint32_t done = 0;
                if (error == 0 && (error = FileSaveOpenTemp(save, &file)) == 0 &&
                    (error = file.Write(fresh.data(), static_cast<uint32_t>(fresh.size()), &done)) == 0)
                    error = file.Close();
                error = error != 0 ? (FileSaveAbandon(&save), error) : FileSaveFinish(&save);
                return std::to_string(error);
            });
        ASSERT_EQ(run.status, 0) << c.name;
        EXPECT_FALSE(run.swapped.empty()) << c.name;
        EXPECT_EQ(NeighbourSnapshot(other), thirdBefore) << c.name;
        const int error = std::stoi(run.output);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_TRUE(error == 0 || error == 14 || std::string(FileErrnoText(error)) != FileErrnoText(14))
            << c.name << ": " << error;
        const std::string now = Get(target);
        EXPECT_TRUE(now == (error == 0 ? fresh : std::string(3000, 'o'))) << c.name << ": " << error;
        if (c.kind == TwoNames) {
            EXPECT_TRUE(Get(folder + "/B.CFG") == now) << c.name;
        }
        const std::set<std::string> swapped(run.swapped.begin(), run.swapped.end());
        for (const auto& [place, before] : {std::pair{folder, folderBefore}, std::pair{tmp, tmpBefore}}) {
            const auto after = NeighbourSnapshot(place);
            for (const auto& [name, was] : before)
                EXPECT_TRUE(after.count(name)) << c.name << ": " << name << " was deleted";
            for (const auto& [name, is] : after) {
                if (!before.count(name)) {
                    EXPECT_TRUE(swapped.count(place + "/" + name) && is.rfind("link ", 0) == 0)
                        << c.name << ": a new name left: " << name << " " << is;
                }
            }
        }
    }
}

}  // namespace
