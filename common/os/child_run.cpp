// A piece of work run in a forked child, its answer read from a pipe.
#include "common/os/child_run.h"

#include "common/os/big_block.h"
#include "common/os/fatal_error.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <initializer_list>
#include <new>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit statuses of the child that ended without its answer.
constexpr int kChildNoMemory = 3;
constexpr int kChildFatal = 4;

// The fatal error codes that mean memory ran out.
bool IsMemoryCode(uint32_t code) { return code == 4 || code == 5 || code == 27 || code == 144; }

[[noreturn]] void EndChild(uint32_t code) { ::_exit(IsMemoryCode(code) ? kChildNoMemory : kChildFatal); }

[[noreturn]] void ChildOutOfMemory() { ::_exit(kChildNoMemory); }

// The child's own setting: nothing reaches the terminal, and memory that runs
// out ends it with a status of its own.
void PrepareChild() {
    for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGWINCH, SIGHUP, SIGPIPE}) ::signal(sig, SIG_IGN);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd)
        if (null >= 0 && null != fd) ::dup2(null, fd);
    if (null > 2) ::close(null);
    std::set_new_handler(ChildOutOfMemory);
    OsSetFatalExit(EndChild);
}

// All of a buffer through a descriptor; false when it ended first.
bool WriteWhole(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size != 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadWhole(int fd, void* data, size_t size) {
    auto* bytes = static_cast<uint8_t*>(data);
    while (size != 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int OsRunInChild(void (*work)(void*, void*, size_t), void* context, void* answer, size_t size) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return error;
    }
    if (pid == 0) {
        ::close(fds[0]);
        PrepareChild();
        try {
            work(context, answer, size);
        } catch (const std::bad_alloc&) {
            ChildOutOfMemory();
        } catch (...) {
            ::_exit(kChildFatal);
        }
        ::_exit(WriteWhole(fds[1], answer, size) ? 0 : 1);
    }
    // The big blocks kept for reuse go to the child: given up here, they are
    // its own, and it fills them without a copy or a clear of their pages
    // (only a block it writes before this gets copied).
    OsBlockReleaseKept();
    ::close(fds[1]);
    const bool whole = ReadWhole(fds[0], answer, size);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (whole && WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == kChildNoMemory ? ENOMEM : EINTR;
}
