/*
 * Tests cFolderLock against flock on the folder itself. A helper probes the lock from a fresh
 * descriptor without waiting. The test checks that Take locks the folder that holds the last name,
 * and that Release or destroying the object frees it. It also checks that a killed child holding
 * the lock frees it, and that a missing folder fails without anything being held.
 */
#include "common/os/folder_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Whether another holder could take the folder's lock now, without waiting.
bool Free(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened counts as not free.
    if (fd < 0)
        return false;
    // flock locks belong to the open file description, so this new descriptor conflicts with a
    // held lock even within the same process; closing it drops any lock the probe took.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

}  // namespace

TEST(FolderLock, HoldsTheFolderOfTheNameUntilReleasedOrItsProcessEnds)
{
    char pattern[] = "/tmp/zvklockXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "sub");

    {
        // The folder that holds the last name, whether the name exists or not.
        cFolderLock lock;
        ASSERT_EQ(lock.Take((root / "sub" / "DAVODIR.CFG").c_str()), 0);
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_FALSE(Free(root / "sub"));
        EXPECT_TRUE(Free(root));
        lock.Release();
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_TRUE(Free(root / "sub"));
        ASSERT_EQ(lock.Take((root / "sub" / "x").c_str()), 0);
    }
    EXPECT_TRUE(Free(root / "sub")) << "the lock outlived its object";

    // A holder that is killed leaves the folder free.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child takes the lock, reports through the pipe and waits in pause until killed, so the
    // parent checks the lock while a live process holds it.
    const pid_t child = ::fork();
    if (child == 0) {
        cFolderLock lock;
        const char taken = lock.Take((root / "sub" / "DAVODIR.CFG").c_str()) == 0 ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(taken, 'y');
    EXPECT_FALSE(Free(root / "sub"));
    ::kill(child, SIGKILL);
    int status = 0;
    // The child's descriptors are closed when it dies, before waitpid returns, so its lock is gone
    // by the next check.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(Free(root / "sub"));

    // No folder: an error, and nothing held.
    cFolderLock none;
    EXPECT_EQ(none.Take((root / "missing" / "DAVODIR.CFG").c_str()), ENOENT);
    EXPECT_FALSE(none.IsHeld());
    fs::remove_all(root);
}
