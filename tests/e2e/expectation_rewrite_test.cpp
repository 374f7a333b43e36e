// The text that update mode writes over an expectation file.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_program.h"

namespace {

// One case: the output of a run, the expectation file as it stood, and the text update mode must
// write over it.
struct RewriteCase {
    const char* name;
    std::string run;
    std::string old;
    std::string written;
};

TEST(EndToEndRewrite, KeepsWhatDidNotChange)
{
    // In the third case, the old file holds one clock reading and the run holds two, so the first
    // keeps 10:00:00 and the second, having no old reading to take, becomes [hh:mm:ss].
    const RewriteCase cases[] = {
        {"same but the clock: the old file stays", "[11:11:11] P:A\r\nX\r\n", "[10:00:00] P:A\r\nX\r\n",
         "[10:00:00] P:A\r\nX\r\n"},
        {"a changed line: the old readings by rank",
         "[11:11:11] P:A\r\nY\r\n[11:11:12] P:B\r\n", "[10:00:00] P:A\r\nX\r\n[10:00:01] P:B\r\n",
         "[10:00:00] P:A\r\nY\r\n[10:00:01] P:B\r\n"},
        {"more readings than before: the rest normalised", "[11:11:11] A\r\n[11:11:12] B\r\n", "[10:00:00] A\r\n",
         "[10:00:00] A\r\n[hh:mm:ss] B\r\n"},
        {"a file's date before a time", "F 05/06/2021  12:00:00 2\r\n", "F 01/02/2020  10:00:00 1\r\n",
         "F 01/02/2020  10:00:00 2\r\n"},
        {"a date alone is no clock reading", "v. 13/02/2020\r\n", "v. 12/02/2020\r\n", "v. 13/02/2020\r\n"},
        {"an empty old file", "[11:11:11] A\r\n", "", "[hh:mm:ss] A\r\n"},
    };
    for (const RewriteCase& c : cases) {
        EXPECT_EQ(E2eRewrittenExpectation(c.run, c.old), c.written) << c.name;
        // Once clocks are normalised, the written text must equal the run, so keeping old readings
        // never hides a changed line.
        EXPECT_EQ(E2eNormaliseClock(c.written), E2eNormaliseClock(c.run)) << c.name;
    }
}

}  // namespace
