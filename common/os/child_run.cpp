// A piece of work run in a forked child, its answer read from a pipe.
#include "common/os/child_run.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdint>
#include <initializer_list>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
        // The keys and the window belong to the caller.
        for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGWINCH, SIGHUP, SIGPIPE}) ::signal(sig, SIG_IGN);
        work(context, answer, size);
        ::_exit(WriteWhole(fds[1], answer, size) ? 0 : 1);
    }
    ::close(fds[1]);
    const bool whole = ReadWhole(fds[0], answer, size);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return whole && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}
