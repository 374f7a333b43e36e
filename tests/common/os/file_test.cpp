/*
 * Exercises the file layer through gtest: the fixture makes a fresh folder under /tmp for each
 * test and deletes it afterwards, and the tests drive cFile, cFileEx and the free path functions
 * against real files, fifos, links and devices. cFile's methods return an errno value, 0 on
 * success, and pass results back through out-pointers. cFileEx instead returns counts or positions
 * and keeps the error for GetLastError. The tests check both the returned codes and the bytes left
 * on disk, read back with standard streams.
 */
#include "common/os/file.h"
#include "common/os/paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test its own empty folder, m_dir, so that names chosen by one test cannot meet
// another's files or leftovers.
class FileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the six X characters in place, so the array must be writable, and the
        // chosen name is read back from it.
        char pattern[] = "/tmp/zvkfileXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // rm -rf also removes the read-only files, fifos and links that tests leave behind; a
        // nonzero shell status fails the test.
        std::string cmd = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string Path(const char* name) const { return m_dir + "/" + name; }
    void WriteFile(const char* name, const std::string& bytes) const
    {
        // The temporary stream is flushed and closed at the end of this statement, before the code
        // under test opens the file.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadFile(const char* name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        // A missing file gives an empty string, since the stream fails at once.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static time_t Mtime(const std::string& path)
    {
        struct stat st {};
        // Only whole seconds of the modification time are compared by the tests.
        stat(path.c_str(), &st);
        return st.st_mtime;
    }

    std::string m_dir;
};

TEST_F(FileTest, OpenCloseAndArgumentErrors)
{
    cFile f;
    EXPECT_EQ(f.Close(), EBADF);
    EXPECT_EQ(f.Open(nullptr, kFileReadWrite), EINVAL);
    EXPECT_EQ(f.Open(Path("missing").c_str(), kFileReadOnly), ENOENT);
    EXPECT_EQ(f.Open(Path("missing").c_str(), kFileReadWrite), ENOENT);
    ASSERT_EQ(f.Open(Path("new").c_str(), kFileReadWriteCreate), 0);
    EXPECT_EQ(f.Open(Path("other").c_str(), kFileReadWriteCreate), EINVAL);  // already open
    // The refused Open must not create the second file either.
    EXPECT_FALSE(FileExists(Path("other").c_str(), nullptr));
    // Null out-pointers are refused with EINVAL rather than written through.
    EXPECT_EQ(f.Tell(nullptr), EINVAL);
    EXPECT_EQ(f.GetLength(nullptr), EINVAL);
    EXPECT_EQ(f.GetTime(nullptr), EINVAL);
    EXPECT_EQ(f.Close(), 0);
    EXPECT_FALSE(f.IsOpen());
}

// A pipe without a writer is refused at once instead of waiting for one.
TEST_F(FileTest, RegularOnlyModeRefusesOtherKinds)
{
    WriteFile("plain", "abc");
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    mkdir(Path("dir").c_str(), 0700);
    cFile f;
    // Non-regular files other than folders, this fifo and the character device below, give ENXIO;
    // a folder gives EISDIR instead.
    EXPECT_EQ(f.Open(Path("pipe").c_str(), kFileReadRegular), ENXIO);
    EXPECT_EQ(f.Open(Path("dir").c_str(), kFileReadRegular), EISDIR);
    EXPECT_EQ(f.Open("/dev/null", kFileReadRegular), ENXIO);
    EXPECT_EQ(f.Open(Path("missing").c_str(), kFileReadRegular), ENOENT);
    // None of the refused opens leaves the object open.
    EXPECT_FALSE(f.IsOpen());
    ASSERT_EQ(f.Open(Path("plain").c_str(), kFileReadRegular), 0);
    char buffer[4] = {};
    uint32_t done = 0;
    // Asking for 4 bytes from a 3-byte file succeeds with done set to the 3 that were there.
    EXPECT_EQ(f.Read(buffer, 4, &done), 0);
    EXPECT_EQ(std::string(buffer, done), "abc");
    // The regular-only mode does not allow writing.
    EXPECT_EQ(f.Write("x", 1, &done), EBADF);
}

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    cFile f;
    ASSERT_EQ(f.Open(Path("data").c_str(), kFileCreateTruncate), 0);
    // done starts at 99 so that the check below proves Write sets it.
    uint32_t done = 99;
    ASSERT_EQ(f.Write("0123456789", 10, &done), 0);
    EXPECT_EQ(done, 10u);
    EXPECT_EQ(f.Seek(4), 0);
    int64_t pos = -1;
    // Seek accepts offsets from 0 up to 2147483647 only; 2^31 and -1 give EINVAL and leave the
    // position at 4, as the Tell below shows.
    EXPECT_EQ(f.Seek(2147483648LL), EINVAL);
    EXPECT_EQ(f.Seek(-1), EINVAL);
    ASSERT_EQ(f.Tell(&pos), 0);
    EXPECT_EQ(pos, 4);
    char buf[16] = {};
    // Asking for 16 bytes at position 4 of a 10-byte file returns the 6 that are left; buf was
    // zeroed, so it compares as a C string.
    ASSERT_EQ(f.Read(buf, sizeof buf, &done), 0);
    EXPECT_EQ(done, 6u);
    EXPECT_STREQ(buf, "456789");
    ASSERT_EQ(f.Read(buf, sizeof buf, &done), 0);  // end of file
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(f.SetLength(3), 0);
    int64_t length = 0;
    ASSERT_EQ(f.GetLength(&length), 0);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(f.SetLength(-5), EINVAL);
    // Growing from 3 back to 8 bytes fills the new part with zeros, not the old 34567, which the
    // read-back below checks.
    EXPECT_EQ(f.SetLength(8), 0);
    EXPECT_EQ(f.Commit(), 0);
    EXPECT_EQ(f.Close(), 0);
    // The explicit length keeps the five zero bytes that a plain C string would cut off.
    EXPECT_EQ(ReadFile("data"), std::string("012\0\0\0\0\0", 8));

    // Mode 2 truncates, mode 1 keeps.
    ASSERT_EQ(f.Open(Path("data").c_str(), kFileReadWriteCreate), 0);
    ASSERT_EQ(f.GetLength(&length), 0);
    EXPECT_EQ(length, 8);
    // The close is needed before reopening, since Open on an open object fails with EINVAL.
    f.Close();
    ASSERT_EQ(f.Open(Path("data").c_str(), kFileCreateTruncate), 0);
    ASSERT_EQ(f.GetLength(&length), 0);
    EXPECT_EQ(length, 0);
    f.Close();

    // Read-only files refuse writing.
    ASSERT_EQ(f.Open(Path("data").c_str(), kFileReadOnly), 0);
    EXPECT_EQ(f.Write("x", 1, &done), EBADF);
    // A refused write still sets done, to 0.
    EXPECT_EQ(done, 0u);
}

// A write cut short by the file size limit is continued, so that it fails
// with the limit's error (as a full disk gives its own) instead of a short
// count that callers would report as some other error.
TEST_F(FileTest, WriteCutShortGivesTheErrorOfTheWriteThatFailed)
{
    // The limit is a third of the data, so the 3000-byte write stops after 1000 bytes.
    constexpr rlim_t kLimit = 1000;
    const std::string data(3000, 'x');
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The soft limit cannot be set above the hard one, so a hard limit under 1000 could not give
    // the limit this test needs.
    ASSERT_TRUE(saved.rlim_max == RLIM_INFINITY || saved.rlim_max >= kLimit) << "a file size limit below the test's";
    // Passing RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with it ignored,
    // the write fails with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {kLimit, saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    cFile f;
    uint32_t done = 99;
    int fileError = -1;
    // Nothing is asserted while the limit is lowered, so the limit and the signal handler are
    // always restored below before any check can end the test.
    if (f.Open(Path("big").c_str(), kFileCreateTruncate) == 0)
        fileError = f.Write(data.data(), static_cast<uint32_t>(data.size()), &done);
    f.Close();
    cFileEx ex;
    ex.Open(Path("bigex").c_str(), kFileCreateTruncate);
    // cFileEx reports the same failure as -1 from Write and EFBIG through GetLastError.
    const int32_t exWritten = ex.Write(data.data(), static_cast<uint32_t>(data.size()));
    const int exError = ex.GetLastError();
    ex.Close();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(fileError, EFBIG);
    // done is 0 even though the first 1000 bytes reached the file, as the read-back below shows.
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(exWritten, -1);
    EXPECT_EQ(exError, EFBIG);
    EXPECT_EQ(ReadFile("big"), data.substr(0, kLimit));
    EXPECT_EQ(ReadFile("bigex"), data.substr(0, kLimit));
}

// The name of a held descriptor opens that very file, its name gone, at a
// position of its own: the held descriptor's position does not move.
TEST_F(FileTest, HeldNameOpensTheHeldFileAtAPositionOfItsOwn)
{
    cFile held;
    ASSERT_EQ(held.Open(Path("held").c_str(), kFileCreateTruncate), 0);
    uint32_t done = 0;
    ASSERT_EQ(held.Write("0123456789", 10, &done), 0);
    // The held descriptor is left at 7 to show at the end that the other opens neither share nor
    // move its position.
    ASSERT_EQ(held.Seek(7), 0);
    // With its name removed, the file is reachable only through the open descriptor.
    ASSERT_EQ(std::remove(Path("held").c_str()), 0);
    const cFileHeldName name(held.Descriptor());
    EXPECT_EQ(std::string(name.text), "/proc/self/fd/" + std::to_string(held.Descriptor()));
    // Each of the three read modes must open the file anew, starting at position 0.
    for (int32_t mode : {kFileReadRegular, kFileReadOnly, kFileReadWrite}) {
        cFile again;
        ASSERT_EQ(again.Open(name.text, mode), 0) << mode;
        char buf[8] = {};
        int64_t pos = -1;
        ASSERT_EQ(again.Tell(&pos), 0);
        EXPECT_EQ(pos, 0) << mode;
        ASSERT_EQ(again.Read(buf, 4, &done), 0);
        EXPECT_EQ(std::string(buf, done), "0123") << mode;
        // Seeking to 8 of 10 leaves two bytes, so a request for 8 returns only 89 and ends at
        // position 10.
        ASSERT_EQ(again.Seek(8), 0);
        ASSERT_EQ(again.Read(buf, sizeof buf, &done), 0);
        EXPECT_EQ(std::string(buf, done), "89") << mode;
        ASSERT_EQ(again.Tell(&pos), 0);
        EXPECT_EQ(pos, 10) << mode;
        // Only the read-write pass writes, putting ab at offsets 1 and 2; the held descriptor
        // reads them back at the end because both reach one file.
        if (mode == kFileReadWrite) {
            ASSERT_EQ(again.Seek(1), 0);
            ASSERT_EQ(again.Write("ab", 2, &done), 0);
        }
    }
    int64_t pos = -1;
    ASSERT_EQ(held.Tell(&pos), 0);
    EXPECT_EQ(pos, 7);
    char buf[16] = {};
    ASSERT_EQ(held.Seek(0), 0);
    ASSERT_EQ(held.Read(buf, sizeof buf, &done), 0);
    EXPECT_EQ(std::string(buf, done), "0ab3456789");
}

TEST_F(FileTest, TimesAreLocal)
{
    // A zone with daylight saving makes any mix-up of local and UTC time show as an hour's
    // difference; tzset makes the C library read the new TZ.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    WriteFile("t", "x");
    cFile f;
    ASSERT_EQ(f.Open(Path("t").c_str(), kFileReadWrite), 0);
    cDateTime summer{777, 30, 15, 10, 14, 7, 2021};
    ASSERT_EQ(f.SetTime(summer), 0);
    cDateTime back{};
    // A marker value shows whether GetTime writes the millisecond field.
    back.millisecond = 5;
    ASSERT_EQ(f.GetTime(&back), 0);
    EXPECT_EQ(back.millisecond, 5u);  // untouched
    EXPECT_EQ(CalToSecs1980(&back), CalToSecs1980(&summer));
    f.Close();
    EXPECT_EQ(Mtime(Path("t")), 1626250530);  // 10:15:30 CEST is 08:15:30 UTC

    cFileEx ex;
    ex.Open(Path("t").c_str(), kFileReadWrite);
    ASSERT_EQ(ex.GetLastError(), 0);
    // SetDate changes only the date, leaving the time of day that is read back below.
    ex.SetDate(2020, 1, 31);
    ASSERT_EQ(ex.GetLastError(), 0);
    uint32_t y, mo, d, h, mi, s;
    ex.GetDate(&y, &mo, &d);
    ex.GetTime(&h, &mi, &s);
    // Packing the fields as one number, 2020-01-31 as 20200131, lets one comparison cover the
    // whole date.
    EXPECT_EQ(y * 10000 + mo * 100 + d, 20200131u);
    EXPECT_EQ(h * 10000 + mi * 100 + s, 101530u);  // the time stays local across the DST change
    ex.SetTime(23, 59, 58);
    ex.GetTime(&h, &mi, &s);
    EXPECT_EQ(h * 10000 + mi * 100 + s, 235958u);
    // The zone is set back to UTC for the tests that follow.
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST_F(FileTest, FileExKeepsTheLastError)
{
    cFileEx f;
    uint32_t y = 1, m = 1, d = 1;
    // On a closed object GetDate records EBADF and zeroes all three outputs, which started at 1.
    f.GetDate(&y, &m, &d);
    EXPECT_EQ(f.GetLastError(), EBADF);
    EXPECT_EQ(y + m + d, 0u);
    f.Close();  // nothing to do
    // Closing a closed object does not clear the stored error.
    EXPECT_EQ(f.GetLastError(), EBADF);
    char buf[4];
    EXPECT_EQ(f.Read(buf, sizeof buf), -1);
    EXPECT_EQ(f.GetLastError(), EBADF);
    // OpenEx returns the object itself, so its error can be read in the same expression.
    EXPECT_EQ(f.OpenEx(Path("missing").c_str(), kFileReadOnly).GetLastError(), ENOENT);
    f.Open(Path("e").c_str(), kFileCreateTruncate);
    EXPECT_EQ(f.GetLastError(), 0);
    EXPECT_EQ(f.Write("abcdef", 6), 6);
    // Here Seek and Tell return the position itself, 2, rather than an error code.
    EXPECT_EQ(f.Seek(2), 2);
    EXPECT_EQ(f.Tell(), 2);
    // A negative offset makes Seek return the error code and store it as the last error.
    EXPECT_EQ(f.Seek(-3), EINVAL);
    EXPECT_EQ(f.GetLastError(), EINVAL);
    // Reading from position 2 returns the 4 remaining bytes, and a call that succeeds resets the
    // stored error to 0.
    EXPECT_EQ(f.Read(buf, sizeof buf), 4);
    EXPECT_EQ(f.GetLastError(), 0);
    EXPECT_EQ(f.GetLength(), 6);
}

TEST_F(FileTest, ExistsDeleteRename)
{
    int error = 0;
    // The optional out-pointer says why the name is absent; null is accepted.
    EXPECT_FALSE(FileExists(Path("a").c_str(), &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(FileDelete(Path("a").c_str()), ENOENT);
    WriteFile("a", "1");
    EXPECT_TRUE(FileExists(Path("a").c_str(), nullptr));
    EXPECT_EQ(FileRename(Path("a").c_str(), Path("b").c_str()), 0);
    EXPECT_FALSE(FileExists(Path("a").c_str(), nullptr));
    // Deleting succeeds on a read-only file, since removal depends on the folder's permissions.
    chmod(Path("b").c_str(), S_IRUSR);
    EXPECT_EQ(FileDelete(Path("b").c_str()), 0);
    EXPECT_FALSE(FileExists(Path("b").c_str(), nullptr));
    EXPECT_EQ(FileRename(Path("b").c_str(), Path("c").c_str()), ENOENT);
    // A null folder is taken as success with nothing to change.
    EXPECT_EQ(FileChangeDir(nullptr), 0);
    EXPECT_EQ(FileChangeDir(Path("none").c_str()), ENOENT);
}

TEST_F(FileTest, FixedNameFoundWithoutRegardToCaseOnlyWhenOneMatches)
{
    // The helper copies the full path into a buffer that FileFindNoCase may rewrite and returns
    // the part after m_dir and its slash.
    auto find = [&](const char* name, int* rc, std::string* matches = nullptr) {
        char path[300];
        std::snprintf(path, sizeof(path), "%s", Path(name).c_str());
        char list[200] = "x";
        *rc = FileFindNoCase(path, sizeof(path), list, sizeof(list));
        if (matches)
            *matches = list;
        return std::string(path).substr(m_dir.size() + 1);
    };
    int rc = -1;
    EXPECT_EQ(find("FARDOX.XML", &rc), "FARDOX.XML");
    // With no match, the path is left as spelled.
    EXPECT_EQ(rc, kFileNotFound);
    WriteFile("Fardox.xml", "1");
    // A single match in another case replaces the name in the buffer.
    EXPECT_EQ(find("FARDOX.XML", &rc), "Fardox.xml");
    EXPECT_EQ(rc, kFileFoundOtherCase);
    WriteFile("ZVK.PKG", "1");
    WriteFile("zvk.pkg", "1");
    // An exact match wins even though another name matches without regard to case.
    EXPECT_EQ(find("ZVK.PKG", &rc), "ZVK.PKG");
    EXPECT_EQ(rc, kFileFoundAsSpelled);
    std::string matches;
    // With no exact match and two matches in other cases, the name is left alone and list receives
    // the candidates, each quoted, separated by commas.
    EXPECT_EQ(find("Zvk.Pkg", &rc, &matches), "Zvk.Pkg");
    EXPECT_EQ(rc, kFileNameAmbiguous);
    EXPECT_EQ(matches, "'ZVK.PKG', 'zvk.pkg'");
    // Only the name is looked up; the folder must be spelled right.
    mkdir(Path("Sub").c_str(), 0700);
    WriteFile("Sub/davodir.cfg", "1");
    EXPECT_EQ(find("Sub/DAVODIR.CFG", &rc), "Sub/davodir.cfg");
    EXPECT_EQ(rc, kFileFoundOtherCase);
    EXPECT_EQ(find("SUB/DAVODIR.CFG", &rc), "SUB/DAVODIR.CFG");
    EXPECT_EQ(rc, kFileNotFound);
}

// Two paths name one file by its device and inode when it exists, by the
// resolved folder and the name when neither exists; devices are told apart.
TEST_F(FileTest, SameFileByAnyName)
{
    WriteFile("a.txt", "1");
    WriteFile("b.txt", "1");
    mkdir(Path("sub").c_str(), 0700);
    ASSERT_EQ(link(Path("a.txt").c_str(), Path("hard.txt").c_str()), 0);
    ASSERT_EQ(symlink("a.txt", Path("soft.txt").c_str()), 0);
    ASSERT_EQ(symlink("sub", Path("subLink").c_str()), 0);
    // A missing name is compared by its resolved folder and its name as spelled: new.txt matches
    // ./new.txt, and subLink/new.txt matches sub/new.txt; NEW.TXT differs, and a missing folder
    // never matches, not even itself.
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"a.txt", "a.txt", true},
        {"a.txt", "./a.txt", true},
        {"a.txt", "sub/../a.txt", true},
        {"a.txt", "hard.txt", true},
        {"a.txt", "soft.txt", true},
        {"a.txt", "b.txt", false},
        {"a.txt", "A.TXT", false},
        {"a.txt", "new.txt", false},
        {"new.txt", "./new.txt", true},
        {"sub/new.txt", "subLink/new.txt", true},
        {"sub/new.txt", "sub/../new.txt", false},
        {"new.txt", "NEW.TXT", false},
        {"none/new.txt", "none/new.txt", false},
    };
    for (const Case& c : cases) {
        const std::string a = Path(c.a);
        const std::string b = Path(c.b);
        EXPECT_EQ(FileIsSame(a.c_str(), b.c_str()), c.same) << c.a << " " << c.b;
    }
    // Relative paths are read from the current folder.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    // chdir changes the folder for the whole process, so it is restored before later tests.
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    EXPECT_TRUE(FileIsSame("a.txt", Path("a.txt").c_str()));
    EXPECT_TRUE(FileIsSame("new.txt", Path("new.txt").c_str()));
    // An empty or null name never matches.
    EXPECT_FALSE(FileIsSame("", "a.txt"));
    EXPECT_FALSE(FileIsSame(nullptr, "a.txt"));
    ASSERT_EQ(chdir(cwd), 0);

    // Only a device counts; a file, a folder or a missing name gives false.
    EXPECT_TRUE(FileIsDevice("/dev/null"));
    EXPECT_FALSE(FileIsDevice(Path("a.txt").c_str()));
    EXPECT_FALSE(FileIsDevice(Path("sub").c_str()));
    EXPECT_FALSE(FileIsDevice(Path("new.txt").c_str()));
}

TEST_F(FileTest, CopyKeepsContentAndTimes)
{
    WriteFile("src", "0123456789");
    cFile f;
    ASSERT_EQ(f.Open(Path("src").c_str(), kFileReadWrite), 0);
    ASSERT_EQ(f.SetTime(cDateTime{0, 7, 6, 5, 4, 3, 2019}), 0);
    f.Close();
    WriteFile("dst", "old contents, longer than the source");
    // The destination is read-only and longer than the source, so the copy must replace it despite
    // its mode and leave none of the old tail.
    chmod(Path("dst").c_str(), S_IRUSR);

    // A 4-byte work buffer makes the 10 bytes pass in three rounds: 4, 4 and 2.
    char work[4];
    int side = -1;
    ASSERT_EQ(FileCopyKeepTimes(Path("src").c_str(), Path("dst").c_str(), work, sizeof work, &side), 0);
    EXPECT_EQ(ReadFile("dst"), "0123456789");
    EXPECT_EQ(Mtime(Path("dst")), Mtime(Path("src")));

    // side names the file that failed: 1 for the source, 2 for the destination, 0 for a bad
    // argument, as the three cases show.
    EXPECT_EQ(FileCopyKeepTimes(Path("none").c_str(), Path("dst2").c_str(), work, sizeof work, &side), ENOENT);
    EXPECT_EQ(side, 1);
    // A source that fails to open leaves no destination behind.
    EXPECT_FALSE(FileExists(Path("dst2").c_str(), nullptr));
    EXPECT_EQ(FileCopyKeepTimes(Path("src").c_str(), Path("dst2").c_str(), nullptr, 4, &side), EINVAL);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(FileCopyKeepTimes(Path("src").c_str(), Path("no/dir").c_str(), work, sizeof work, &side), ENOENT);
    EXPECT_EQ(side, 2);
}

// Known codes give the usual texts; 0, negative and out-of-range codes all fall back to one fixed
// text.
TEST(FileErrnoText, FixedTexts)
{
    EXPECT_STREQ(FileErrnoText(2), "No such file or directory");
    EXPECT_STREQ(FileErrnoText(13), "Permission denied");
    EXPECT_STREQ(FileErrnoText(0), "Bad address");
    EXPECT_STREQ(FileErrnoText(-4), "Bad address");
    EXPECT_STREQ(FileErrnoText(100000), "Bad address");
}

TEST(Paths, NameTexts)
{
    // Names of up to 255 characters pass and 256 fails; a byte above 0x7F passes, an empty string
    // passes, and null fails.
    EXPECT_TRUE(FileIsNameText(std::string(255, 'a').c_str()));
    EXPECT_FALSE(FileIsNameText(std::string(256, 'a').c_str()));
    EXPECT_FALSE(FileIsNameText("a:b"));
    EXPECT_TRUE(FileIsNameText("caf\xE9 menu.txt"));
    EXPECT_TRUE(FileIsNameText(""));
    EXPECT_FALSE(FileIsNameText(nullptr));
    // Each of these characters is refused: the quote, star, both slashes, colon, angle brackets,
    // question mark, bar, DEL and a control character.
    for (char c : std::string("\"*/:<>?\\|\x7F\x1F"))
        EXPECT_FALSE(FileIsNameChar(c)) << int(c);
}

TEST(Paths, DirectoryPaths)
{
    struct Case {
        const char* path;
        bool driveRequired;
        bool ok;
    };
    // A path must end in a backslash and may have no empty part and no wildcard, colon or forward
    // slash inside a part; spaces are allowed, and the drive prefix is required only when
    // driveRequired is set.
    const Case cases[] = {
        {"C:\\", true, true},          {"C:\\APP\\", true, true},     {"C:\\APP\\SUB\\", true, true},
        {"APP\\", false, true},        {"APP\\", true, false},        {"C:\\APP", true, false},
        {"C:\\APP\\\\SUB\\", true, false}, {"C:\\A*\\", true, false},  {"C:\\A?\\", true, false},
        {"C:", false, false},          {"", false, false},            {"C:\\A:B\\", true, false},
        {"C:\\A/B\\", true, false},    {"C:\\A B\\", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileIsDirPath(c.path, c.driveRequired), c.ok) << c.path;
    std::string longPath = "C:\\" + std::string(255, 'a') + "\\";
    EXPECT_EQ(longPath.size(), 259u);
    EXPECT_TRUE(FileIsDirPath(longPath.c_str(), true));
    longPath.insert(3, "b");
    EXPECT_FALSE(FileIsDirPath(longPath.c_str(), true));
}

}  // namespace
