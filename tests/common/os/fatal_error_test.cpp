#include "common/os/fatal_error.h"

#include "common/os/file.h"
#include "common/os/made_file_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

const char* TestBlockName(uint32_t id) { return id == 0x1005 ? "CtiSys" : nullptr; }

struct Case {
    uint32_t code;
    uint32_t detail;
    const char* line;
};

const Case kCases[] = {
    {200, 7, "ERROR: GC8 00000007 \\(Generic SW error\\)\r\n"},
    {0x1FF, 0xABCDEF, "ERROR: G1FF 00ABCDEF \\(Generic SW error\\)\r\n"},
    {144, 0x1005, "ERROR: M01 00001005 \\(Not enought memory to load the program\\)\r\n"},
    {4, 0xFFFFFFFF, "ERROR: M01 FFFFFFFF \\(Not enought memory"},
    {18, 19, "ERROR: Invalid DAVODIR.CFG file version.\r\n\r\n"},
    {18, 0, "ERROR: Unable to load DAVODIR.CFG\r\n\r\n"},
    {19, 0, "ERROR: Unable to restore DAVODIR.BCK\r\n\r\n"},
    {20, 0, "ERROR: Missing DAVODIR.BCK and DAVODIR.CFG\r\n\r\n"},
    {21, 0, "ERROR: Missing DAVODIR.CFG\r\n\r\n"},
    {177, 0x51005, "ERROR: B01 \\(Missing configuration block: 1005 - CtiSys\\)\r\n"},
    {178, 0x0042, "ERROR: B02 \\(Invalid configuration block: 0042 - UNKNOWN\\)\r\n"},
};

// The matcher of a death test reads stderr; the child sends its stdout there.
TEST(FatalErrorDeathTest, PrintsTheLineOfTheCodeAndExitsWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : kCases) {
        EXPECT_EXIT(
            {
                OsSetBlockNameSource(TestBlockName);
                std::fflush(stdout);
                dup2(2, 1);
                OsFatalError(c.code, c.detail);
            },
            testing::ExitedWithCode(0), c.line)
            << c.code;
    }
}

// The first characters of the names in a folder.
std::string FirstCharacters(const std::string& folder)
{
    std::string firsts;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        firsts += entry.path().filename().string()[0];
    std::sort(firsts.begin(), firsts.end());
    return firsts;
}

// Before its line, the fatal path removes the files the run made and still
// guards, each while its name leads to the file made: a file that another
// put under the name stays, as does one whose guard was forgotten. The line
// goes to the echo too.
TEST(FatalErrorDeathTest, RemovesTheGuardedFilesAndEchoesItsLine)
{
    // The child forked at the statement shares the folder made here.
    GTEST_FLAG_SET(death_test_style, "fast");
    char dir[] = "/tmp/zvk_fatal_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    static std::string s_folder;
    s_folder = dir;
    EXPECT_EXIT(
        {
            // 0 stays guarded, 1 has its name taken by another file, 2 is
            // forgotten; the run made each.
            static char names[3][256];
            static cFileId ids[3];
            static cMadeFileGuard guards[3];
            for (int i = 0; i < 3; ++i) {
                std::snprintf(names[i], sizeof names[i], "%s/%d_XXXXXX", s_folder.c_str(), i);
                int fd = -1;
                if (FileMakeUnique(names[i], &fd, &ids[i]) != 0)
                    std::abort();
                ::close(fd);
                guards[i].Guard(names[i], &ids[i]);
            }
            const std::string theirs = s_folder + "/theirs";
            std::FILE* other = std::fopen(theirs.c_str(), "w");
            if (!other || std::fclose(other) != 0 || std::rename(theirs.c_str(), names[1]) != 0)
                std::abort();
            guards[2].Forget();
            OsSetFatalEcho([](const char* line, uint32_t length) {
                if (::write(2, "echo:", 5) != 5 || ::write(2, line, length) != static_cast<ssize_t>(length))
                    std::abort();
            });
            std::fflush(stdout);
            dup2(2, 1);
            OsFatalError(144, 0x1009);
        },
        testing::ExitedWithCode(0), "echo:ERROR: M01 00001009 \\(Not enought memory to load the program\\)\r\n");
    EXPECT_EQ(FirstCharacters(s_folder), "12");
    std::filesystem::remove_all(s_folder);
}

}  // namespace
