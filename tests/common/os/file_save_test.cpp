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
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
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

TEST(SaveTempFiles, OnlyLeftoversOfTheTargetAreRemoved)
{
    TempDir dir;
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"DAVODIR.CFG.zvktmp.Ab12Cd", true},
        {"DAVODIR.CFG.zvktmp.zzzzzz", true},
        {"DAVODIR.CFG", false},
        {"DAVODIR.CFG.zvktmp.Ab12C", false},    // five characters
        {"DAVODIR.CFG.zvktmp.Ab12Cde", false},  // seven
        {"DAVODIR.CFG.zvktmp.Ab-2Cd", false},   // not a character mkstemp picks
        {"DAVODIR.CFG.Ab12Cd", false},          // no marker: not recognisably ours
        {"OTHER.CFG.zvktmp.Ab12Cd", false},     // another configuration
        {"XDAVODIR.CFG.zvktmp.Ab12Cd", false},
        {"DAVODIR.BCK.zvktmp.Ab12Cd", false},
        {"DAVODIR.CFG.zvknew.Ab12Cd", false},  // kept after a failed copy: it holds the new content
    };
    for (const Case& c : cases)
        Put(dir.File(c.name), "x");
    // A folder and a link with the pattern's name are not plain files.
    ASSERT_EQ(::mkdir(dir.File("DAVODIR.CFG.zvktmp.folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(dir.File("DAVODIR.CFG").c_str(), dir.File("DAVODIR.CFG.zvktmp.linked").c_str()), 0);

    EXPECT_EQ(FileRemoveStaleTemps(dir.File("DAVODIR.CFG").c_str()), 2u);
    for (const Case& c : cases)
        EXPECT_EQ(Exists(dir.File(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(Exists(dir.File("DAVODIR.CFG.zvktmp.folder")));
    EXPECT_TRUE(Exists(dir.File("DAVODIR.CFG.zvktmp.linked")));
    EXPECT_EQ(FileRemoveStaleTemps(dir.File("DAVODIR.CFG").c_str()), 0u);
}

TEST(SaveTempFiles, ATempBesideTheTargetIsRecognisedAsOurs)
{
    TempDir dir;
    const std::string target = dir.File("SITE.CFG");
    for (int i = 0; i < 3; ++i) {
        cFileSave save;
        ASSERT_EQ(FileSaveBegin(target.c_str(), &save), 0);
        EXPECT_EQ(std::string(save.temp).rfind(target + ".zvktmp.", 0), 0u) << save.temp;
    }
    EXPECT_EQ(dir.EntryCount(), 3u);
    EXPECT_EQ(FileRemoveStaleTemps(target.c_str()), 3u);
    EXPECT_EQ(dir.EntryCount(), 0u);
    // A target named without a folder is taken in the current folder.
    EXPECT_EQ(FileRemoveStaleTemps("NO-SUCH-NAME.CFG"), 0u);
    cFileSave save;
    EXPECT_EQ(FileSaveBegin(dir.File("none/SITE.CFG").c_str(), &save), ENOENT);
    EXPECT_EQ(save.temp[0], '\0');
}

// Any name the folder takes can be saved: the temporary file's name keeps
// as much of it as fits, and start-up still knows it.
TEST(SaveTempFiles, LongestNamesGetATempNameThatFits)
{
    TempDir dir;
    for (size_t length : {241u, 242u, 250u, 255u}) {
        const std::string base(length, 'L');
        cFileSave save;
        ASSERT_EQ(FileSaveBegin(dir.File(base).c_str(), &save), 0) << length;
        const std::string temp = fs::path(save.temp).filename().string();
        EXPECT_LE(temp.size(), size_t(NAME_MAX)) << length;
        EXPECT_TRUE(FileIsTempOf(temp.c_str(), base.c_str())) << length;
        Put(save.temp, "new");
        ASSERT_EQ(FileSaveFinish(&save), 0) << length;
        EXPECT_EQ(Get(dir.File(base)), "new") << length;
        // A killed save's leftover of that name is removed at start-up.
        cFileSave killed;
        ASSERT_EQ(FileSaveBegin(dir.File(base).c_str(), &killed), 0);
        EXPECT_EQ(FileRemoveStaleTemps(dir.File(base).c_str()), 1u) << length;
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
    // Start-up finds the leftover of a save through the link too.
    EXPECT_EQ(FileRemoveStaleTemps(dir.File("L1").c_str()), 1u);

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
        GTEST_SKIP() << "another group needs root";
}

// A copy into a file with several names that fails part way (here a disk
// that fills, as a file size limit makes it) keeps the new content whole in
// a file that start-up leaves, and names it.
TEST(FileSave, AFailedCopyIntoAFileWithSeveralNamesKeepsTheNewContent)
{
    TempDir dir;
    const std::string old(100, 'o');
    const std::string fresh(100000, 'n');
    Put(dir.File("A.CFG"), old);
    ASSERT_EQ(::link(dir.File("A.CFG").c_str(), dir.File("B.CFG").c_str()), 0);
    cFileSave save;
    ASSERT_EQ(FileSaveBegin(dir.File("A.CFG").c_str(), &save), 0);
    Put(save.temp, fresh);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int error = FileSaveFinish(&save);
        const std::string answer = std::to_string(error) + " " + save.temp;
        if (::write(pipeEnds[1], answer.data(), answer.size()) < 0)
            ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char text[PATH_MAX + 32] = {};
    const ssize_t got = ::read(pipeEnds[0], text, sizeof text - 1);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(got, 0);
    std::istringstream answer(text);
    int error = 0;
    std::string kept;
    answer >> error >> kept;
    EXPECT_EQ(error, EFBIG);
    if (Get(dir.File("A.CFG")) == old) {
        // The file system refused the room before the copy began.
        EXPECT_TRUE(kept.empty());
        EXPECT_EQ(dir.EntryCount(), 2u);
        return;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept.find(".zvknew."), std::string::npos) << kept;
    EXPECT_EQ(Get(kept), fresh);
    EXPECT_EQ(FileRemoveStaleTemps(dir.File("A.CFG").c_str()), 0u);
    EXPECT_TRUE(Exists(kept));
}

}  // namespace
