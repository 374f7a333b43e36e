// Opening a file under a name the program chooses, in a folder another user
// may write: a link under the name is followed only when the running user
// owns it, the folders the program chooses are never links, a new file is
// made without following anything, and nothing is emptied by the open.
#include "common/os/file.h"
#include "common/os/file_chosen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns the links that the running user must not follow.
constexpr uid_t kNeighbour = 1234;

// A scratch folder that another user may write, holding the running user's
// private file VICTIM.
class cScratch {
public:
    // Makes a fresh folder under /tmp for each use and opens it as the descriptor every
    // FileOpenChosen call in these tests resolves its path against. When mkdtemp fails, m_dir
    // stays empty, the open fails and Ready reports false, so each test asserts Ready before use.
    cScratch()
    {
        char pattern[] = "/tmp/zvkchosenXXXXXX";
        // mkdtemp swaps the XXXXXX for a unique suffix in place and makes the folder with mode
        // 0700; the chmod to 0777 that follows lets any user write it, which is the folder the
        // cases model.
        if (::mkdtemp(pattern))
            m_dir = pattern;
        ::chmod(m_dir.c_str(), 0777);
        // An O_PATH descriptor needs no read permission on the folder and serves only as the base
        // of the *at calls made through it.
        m_fd = ::open(m_dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Every case later checks that VICTIM still holds exactly "victim", whether its open
        // succeeded or failed.
        Write("VICTIM", "victim");
    }
    ~cScratch()
    {
        ::close(m_fd);
        // A shell rm -rf removes what the cases leave: links of another owner, links in a loop,
        // links to nothing and nested folders.
        std::string cmd = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    bool Ready() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream truncates or makes the file and flushes when it is destroyed at the
        // end of the statement.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        // A missing file leaves the stream failed, so the answer is an empty string rather than an
        // error.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A symbolic link of that owner (the running user for -1).
    void Link(const std::string& target, const std::string& name, uid_t owner = static_cast<uid_t>(-1)) const
    {
        // A relative target is resolved from the scratch folder, where the link sits; the target
        // need not exist.
        ASSERT_EQ(::symlink(target.c_str(), Path(name).c_str()), 0);
        // lchown changes the owner of the link itself, not of its target, and only root may do it,
        // so cases using kNeighbour are skipped when not running as root.
        if (owner != static_cast<uid_t>(-1))
            ASSERT_EQ(::lchown(Path(name).c_str(), owner, static_cast<gid_t>(-1)), 0);
    }
    void Folder(const std::string& name) const { ASSERT_EQ(::mkdir(Path(name).c_str(), 0777), 0); }
    bool IsLinkTo(const std::string& name, const std::string& target) const
    {
        char text[256];
        // readlink does not terminate the text, so only the n bytes it returns are compared.
        const ssize_t n = ::readlink(Path(name).c_str(), text, sizeof text);
        return n >= 0 && std::string(text, static_cast<size_t>(n)) == target;
    }
    bool There(const std::string& name) const
    {
        struct stat st;
        // lstat counts a link as there even when it leads nowhere, as with a link to NONE.
        return ::lstat(Path(name).c_str(), &st) == 0;
    }

private:
    std::string m_dir;
    int m_fd = -1;
};

bool AsRoot() { return ::geteuid() == 0; }

// One case: setup runs on a fresh scratch folder, path and how go to FileOpenChosen, error is its
// expected answer, made the expected Made(), and written the name, relative to the scratch folder,
// whose file the opened descriptor must change.
struct ChosenCase {
    const char* what;
    bool neighbour;  // plants a link of another user: needs root
    std::function<void(const cScratch&)> setup;
    const char* path;
    unsigned how;
    int error;
    bool made;
    const char* written;  // the file the descriptor writes, when opened
};

// The running user's links and files, and the neighbour's links, under the
// name and as the folders of the path.
const std::vector<ChosenCase>& Cases()
{
    // Built once, on the first call.
    static const std::vector<ChosenCase> cases = {
        {"missing: made", false, [](const cScratch&) {}, "LOG", kChosenCreate, 0, true, "LOG"},
        {"missing, not to be made", false, [](const cScratch&) {}, "LOG", 0, ENOENT, false, nullptr},
        {"existing: opened", false, [](const cScratch& t) { t.Write("LOG", "old"); }, "LOG", kChosenCreate, 0, false, "LOG"},
        {"the neighbour's link", true, [](const cScratch& t) { t.Link("VICTIM", "LOG", kNeighbour); }, "LOG",
         kChosenCreate, ELOOP, false, nullptr},
        {"the neighbour's link to no file", true, [](const cScratch& t) { t.Link("NONE", "LOG", kNeighbour); }, "LOG",
         kChosenCreate, ELOOP, false, nullptr},
        {"the user's own link", false, [](const cScratch& t) { t.Link("VICTIM", "LOG"); }, "LOG", kChosenCreate, 0,
         false, "VICTIM"},
        {"the user's own link to no file: its target made", false, [](const cScratch& t) { t.Link("NEW", "LOG"); },
         "LOG", kChosenCreate, 0, true, "NEW"},
        {"the user's link to the neighbour's", true,
         [](const cScratch& t) {
             // LOG is the user's own link, but it leads to the neighbour's link OTHER; the refusal
             // at the second hop gives ELOOP for the whole open.
             t.Link("VICTIM", "OTHER", kNeighbour);
             t.Link("OTHER", "LOG");
         },
         "LOG", kChosenCreate, ELOOP, false, nullptr},
        {"the user's link to the user's link", false,
         [](const cScratch& t) {
             // Both hops belong to the user, so the open goes through two links to reach VICTIM.
             t.Link("VICTIM", "MINE");
             t.Link("MINE", "LOG");
         },
         "LOG", kChosenCreate, 0, false, "VICTIM"},
        {"links in a loop", false,
         [](const cScratch& t) {
             // LOG and B lead to each other, so following never ends and the open answers ELOOP.
             t.Link("B", "LOG");
             t.Link("LOG", "B");
         },
         "LOG", kChosenCreate, ELOOP, false, nullptr},
        {"the user's own link to a folder", false,
         [](const cScratch& t) {
             // Following the user's own link ends at a folder, which cannot be opened as a file,
             // so the answer is EISDIR.
             t.Folder("D");
             t.Link("D", "LOG");
         },
         "LOG", kChosenCreate, EISDIR, false, nullptr},
        {"own folders: a folder that is the user's link", false,
         [](const cScratch& t) {
             // With kChosenOwnFolders a link in place of a folder is refused even when the running
             // user owns it; compare the last case, which lacks that flag.
             t.Folder("D");
             t.Link("D", "SUB");
         },
         "SUB/LOG", kChosenCreate | kChosenOwnFolders | kChosenMakeFolders, ELOOP, false, nullptr},
        {"own folders: a folder that is the neighbour's link", true,
         [](const cScratch& t) {
             t.Folder("D");
             t.Link("D", "SUB", kNeighbour);
         },
         "SUB/LOG", kChosenCreate | kChosenOwnFolders, ELOOP, false, nullptr},
        {"own folders: a folder that is a file", false, [](const cScratch& t) { t.Write("SUB", "x"); }, "SUB/LOG",
         kChosenCreate | kChosenOwnFolders | kChosenMakeFolders, ENOTDIR, false, nullptr},
        {"own folders made", false, [](const cScratch&) {}, "SUB/IN/LOG",
         kChosenCreate | kChosenOwnFolders | kChosenMakeFolders, 0, true, "SUB/IN/LOG"},
        {"own folders missing, not to be made", false, [](const cScratch&) {}, "SUB/LOG",
         kChosenCreate | kChosenOwnFolders, ENOENT, false, nullptr},
        {"own folders never climb", false, [](const cScratch&) {}, "../LOG", kChosenCreate | kChosenOwnFolders, EINVAL,
         false, nullptr},
        {"the user's folders are followed", true,
         [](const cScratch& t) {
             // Without kChosenOwnFolders the folder link is followed even though the neighbour
             // owns it, so the file is made as D/LOG.
             t.Folder("D");
             t.Link("D", "SUB", kNeighbour);
         },
         "SUB/LOG", kChosenCreate, 0, true, "D/LOG"},
    };
    return cases;
}

TEST(ChosenFile, LinksFollowedOnlyWhenTheUserOwnsThem)
{
    for (const ChosenCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A case that plants the neighbour's link cannot be set up without root.
        if (c.neighbour && !AsRoot())
            continue;  // giving a link another owner needs root
        cScratch t;
        ASSERT_TRUE(t.Ready());
        c.setup(t);
        // Keeps LOG's earlier content only when the case writes LOG and LOG already exists, for
        // example "old" in the "existing: opened" case.
        const std::string old = c.written && std::string(c.written) == "LOG" && t.There("LOG") ? t.Read("LOG") : "";
        cChosenFile file;
        ASSERT_EQ(FileOpenChosen(t.Fd(), c.path, c.how, &file), c.error);
        // VICTIM must survive every case, including the ones that fail.
        EXPECT_EQ(t.Read("VICTIM"), "victim");
        if (c.error != 0) {
            EXPECT_FALSE(file.IsOpen());
            // Nothing made.
            EXPECT_FALSE(t.There("NEW") || t.There("NONE") || t.There("D/LOG") || t.There("SUB/LOG"));
            continue;
        }
        EXPECT_EQ(file.Made(), c.made);
        // Opened, not emptied: the descriptor writes the file named.
        const std::string before = c.made ? "" : std::string(c.written) == "VICTIM" ? "victim" : old;
        // pwrite at the old size does not depend on the descriptor's offset or on O_APPEND.
        EXPECT_EQ(::pwrite(file.Descriptor(), "+", 1, static_cast<off_t>(before.size())), 1);
        EXPECT_EQ(t.Read(c.written), before + "+");
    }
}

// Read only: only a regular file is taken, a pipe without waiting for its
// writer; nothing is made, and the links are those of any open.
TEST(ChosenFile, ReadOnlyTakesRegularFilesAlone)
{
    cScratch t;
    ASSERT_TRUE(t.Ready());
    t.Write("PLAIN", "plain");
    // Mode 0444 shows, for a user who is not root, that a read-only open needs no write
    // permission.
    ASSERT_EQ(::chmod(t.Path("PLAIN").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(t.Path("PIPE").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(t.Path("DIR").c_str(), 0700), 0);
    t.Link("PLAIN", "MINE");
    // Read-only combined with create or with make-writable is refused with EINVAL, and nothing is
    // made.
    struct Case {
        const char* path;
        unsigned how;
        int error;
    } const cases[] = {
        {"PLAIN", kChosenReadOnly, 0},
        {"MINE", kChosenReadOnly, 0},
        {"PIPE", kChosenReadOnly, ENXIO},
        {"DIR", kChosenReadOnly, EISDIR},
        {"NONE", kChosenReadOnly, ENOENT},
        {"NONE", kChosenReadOnly | kChosenCreate, EINVAL},
        {"PLAIN", kChosenReadOnly | kChosenMakeWritable, EINVAL},
    };
    for (const Case& c : cases) {
        cChosenFile file;
        EXPECT_EQ(FileOpenChosen(t.Fd(), c.path, c.how, &file), c.error) << c.path << " " << c.how;
        EXPECT_EQ(file.IsOpen(), c.error == 0) << c.path;
        if (c.error != 0)
            continue;
        // Zeroed and longer than the five bytes read, so the text is terminated for EXPECT_STREQ.
        char text[8] = {};
        EXPECT_EQ(::read(file.Descriptor(), text, sizeof text), 5) << c.path;
        EXPECT_STREQ(text, "plain") << c.path;
        EXPECT_LT(::write(file.Descriptor(), "x", 1), 0) << c.path;
        // The descriptor must be plain O_RDONLY, with O_NONBLOCK clear, whichever way the pipe
        // check opened it.
        EXPECT_EQ(::fcntl(file.Descriptor(), F_GETFL) & (O_ACCMODE | O_NONBLOCK), O_RDONLY) << c.path;
    }
    EXPECT_FALSE(t.There("NONE"));
    if (!AsRoot())
        return;  // giving a link another owner needs root
    // Read-only opens refuse a neighbour's link just as write opens do.
    t.Link("PLAIN", "THEIRS", kNeighbour);
    cChosenFile file;
    EXPECT_EQ(FileOpenChosen(t.Fd(), "THEIRS", kChosenReadOnly, &file), ELOOP);
}

TEST(ChosenFile, RelativeToTheFolderDescriptor)
{
    cScratch t;
    ASSERT_TRUE(t.Ready());
    // The folder was renamed after it was opened: the file lands in it, not
    // under its old name.
    ASSERT_EQ(::mkdir(t.Path("A").c_str(), 0777), 0);
    // A descriptor opened before the rename stays on the same folder under its new name MOVED.
    const int a = ::open(t.Path("A").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(a, 0);
    ASSERT_EQ(::rename(t.Path("A").c_str(), t.Path("MOVED").c_str()), 0);
    // A new A takes the old name, so an open that went by path would land in it instead.
    ASSERT_EQ(::mkdir(t.Path("A").c_str(), 0777), 0);
    cChosenFile file;
    ASSERT_EQ(FileOpenChosen(a, "LOG", kChosenCreate, &file), 0);
    ::close(a);
    EXPECT_TRUE(t.There("MOVED/LOG"));
    EXPECT_FALSE(t.There("A/LOG"));
}

TEST(ChosenFile, OnlyTheFileMadeIsDeleted)
{
    cScratch t;
    ASSERT_TRUE(t.Ready());
    cChosenFile made;
    ASSERT_EQ(FileOpenChosen(t.Fd(), "LOG", kChosenCreate, &made), 0);
    ASSERT_TRUE(made.Made());
    // Swapped for another file: left.
    ASSERT_EQ(::rename(t.Path("LOG").c_str(), t.Path("AWAY").c_str()), 0);
    t.Write("LOG", "other");
    EXPECT_FALSE(made.DeleteMade());
    EXPECT_EQ(t.Read("LOG"), "other");
    ASSERT_EQ(::rename(t.Path("AWAY").c_str(), t.Path("LOG").c_str()), 0);
    // With the made file back under LOG, the name leads to it again and it is removed.
    EXPECT_TRUE(made.DeleteMade());
    EXPECT_FALSE(t.There("LOG"));

    // A file that was there is never deleted.
    t.Write("LOG", "old");
    cChosenFile existing;
    ASSERT_EQ(FileOpenChosen(t.Fd(), "LOG", kChosenCreate, &existing), 0);
    // This open found LOG already there, so Made() is false and DeleteMade removes nothing.
    EXPECT_FALSE(existing.DeleteMade());
    EXPECT_EQ(t.Read("LOG"), "old");
}

TEST(ChosenFile, TheFileOpenedIsDeletedWhileItsNameLeadsToIt)
{
    cScratch t;
    ASSERT_TRUE(t.Ready());
    // Made or there before: each is the file the open took.
    t.Write("OLD", "old");
    // Unlike DeleteMade, DeleteOpened also removes a file that existed before the open, but only
    // while its name still leads to the file the open took.
    for (const char* name : {"NEW", "OLD"}) {
        cChosenFile opened;
        ASSERT_EQ(FileOpenChosen(t.Fd(), name, kChosenCreate, &opened), 0) << name;
        ASSERT_EQ(::rename(t.Path(name).c_str(), t.Path("AWAY").c_str()), 0) << name;
        t.Write(name, "other");
        EXPECT_FALSE(opened.DeleteOpened()) << name;
        EXPECT_EQ(t.Read(name), "other") << name;
        ASSERT_EQ(::rename(t.Path("AWAY").c_str(), t.Path(name).c_str()), 0) << name;
        EXPECT_TRUE(opened.DeleteOpened()) << name;
        EXPECT_FALSE(t.There(name)) << name;
    }
}

TEST(ChosenFile, NamedByTheUserIsFollowedAndCheckedByWhatWasOpened)
{
    if (!AsRoot())
        GTEST_SKIP() << "needs root: to give a link another owner";
    cScratch t;
    ASSERT_TRUE(t.Ready());
    t.Link(t.Path("VICTIM"), "OUT", kNeighbour);
    cChosenFile file;
    // FileOpenNamed follows the neighbour's link that FileOpenChosen refuses, and FileIsOpenFile
    // then shows that the descriptor holds VICTIM itself.
    ASSERT_EQ(FileOpenNamed(t.Path("OUT").c_str(), &file), 0);
    EXPECT_FALSE(file.Made());
    EXPECT_TRUE(FileIsOpenFile(file.Descriptor(), t.Path("VICTIM").c_str()));
    EXPECT_FALSE(FileIsOpenFile(file.Descriptor(), t.Path("NONE").c_str()));
    EXPECT_EQ(t.Read("VICTIM"), "victim");

    t.Write("Davodir.Cfg", "cfg");
    cChosenFile other;
    ASSERT_EQ(FileOpenNamed(t.Path("Davodir.Cfg").c_str(), &other), 0);
    // The NoCase check matches Davodir.Cfg against DAVODIR.CFG; the same name fails for the
    // descriptor holding VICTIM.
    EXPECT_TRUE(FileIsOpenFileNoCase(other.Descriptor(), t.Path("DAVODIR.CFG").c_str()));
    EXPECT_FALSE(FileIsOpenFileNoCase(file.Descriptor(), t.Path("DAVODIR.CFG").c_str()));

    cChosenFile made;
    ASSERT_EQ(FileOpenNamed(t.Path("NEW").c_str(), &made), 0);
    EXPECT_TRUE(made.Made());
}

TEST(ChosenFile, CopyKeepingTimesRefusesTheNeighboursLink)
{
    if (!AsRoot())
        GTEST_SKIP() << "needs root: to give a link another owner";
    cScratch t;
    ASSERT_TRUE(t.Ready());
    t.Write("SRC", "source bytes");
    t.Link("VICTIM", "DST", kNeighbour);
    // A four-byte work buffer makes the twelve bytes of "source bytes" go over in several rounds.
    char work[4];
    int side = -1;
    EXPECT_EQ(FileCopyKeepTimes(t.Path("SRC").c_str(), t.Path("DST").c_str(), work, sizeof work, &side), ELOOP);
    // side comes back as 2 when the refusal was at DST.
    EXPECT_EQ(side, 2);
    EXPECT_EQ(t.Read("VICTIM"), "victim");
    // The refused copy leaves the neighbour's link in place, still leading to VICTIM.
    EXPECT_TRUE(t.IsLinkTo("DST", "VICTIM"));

    // The user's own link is followed; the file it leads to is emptied first.
    ASSERT_EQ(::unlink(t.Path("DST").c_str()), 0);
    // The longer text shows that the file was emptied before the copy: nothing of it remains after
    // "source bytes".
    t.Write("VICTIM", "a longer victim text");
    t.Link("VICTIM", "DST");
    EXPECT_EQ(FileCopyKeepTimes(t.Path("SRC").c_str(), t.Path("DST").c_str(), work, sizeof work, &side), 0);
    EXPECT_EQ(t.Read("VICTIM"), "source bytes");
}

}  // namespace
