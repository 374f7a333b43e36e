#include "common/os/fatal_error.h"

#include <gtest/gtest.h>

#include <cstdio>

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

}  // namespace
