// Work run in a copy of the process: its answer, and how a copy that ends
// without one is reported.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "common/os/child_run.h"
#include "common/os/fatal_error.h"

namespace {

void Answers(void*, void* answer, size_t size) { std::memset(answer, 'a', size); }
void RunsOutOfMemory(void*, void*, size_t) { throw std::bad_alloc(); }
void EndsWithAMemoryError(void*, void*, size_t) { OsFatalError(144, 0); }
void EndsWithAnotherError(void*, void*, size_t) { OsFatalError(18, 19); }
void IsKilled(void*, void*, size_t) { ::raise(SIGKILL); }
void Crashes(void*, void*, size_t) { ::raise(SIGSEGV); }

// Writes to every stream it has before it answers.
void Talks(void*, void* answer, size_t size)
{
    std::printf("to the output\n");
    std::fprintf(stderr, "to the errors\n");
    ::write(1, "raw output\n", 11);
    ::write(2, "raw errors\n", 11);
    std::memset(answer, 't', size);
}

TEST(ChildRun, AnswersOrTellsWhyNot)
{
    struct Case {
        const char* name;
        void (*work)(void*, void*, size_t);
        int result;
    };
    const Case cases[] = {
        {"answers", Answers, 0},
        {"out of memory", RunsOutOfMemory, ENOMEM},
        {"a fatal memory error", EndsWithAMemoryError, ENOMEM},
        {"another fatal error", EndsWithAnotherError, EINTR},
        {"killed", IsKilled, EINTR},
        {"crashed", Crashes, EINTR},
    };
    for (const Case& c : cases) {
        char answer[8] = {};
        EXPECT_EQ(OsRunInChild(c.work, nullptr, answer, sizeof answer), c.result) << c.name;
    }
}

// Nothing the copy writes reaches this process's output or errors, even
// through text waiting in this process's buffers.
TEST(ChildRun, WritesNothingToTheCallersStreams)
{
    std::fflush(nullptr);
    char path[] = "/tmp/zvkchildXXXXXX";
    const int capture = ::mkstemp(path);
    ASSERT_GE(capture, 0);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    ::dup2(capture, 1);
    ::dup2(capture, 2);
    std::printf("pending");  // left in the buffer the copy inherits
    char answer[4] = {};
    const int result = OsRunInChild(Talks, nullptr, answer, sizeof answer);
    std::fflush(stdout);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    char text[256] = {};
    const ssize_t n = ::pread(capture, text, sizeof text - 1, 0);
    ::close(capture);
    ::unlink(path);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::string(answer, sizeof answer), "tttt");
    EXPECT_EQ(std::string(text, n > 0 ? static_cast<size_t>(n) : 0), "pending");
}

}  // namespace
