/*
 * Checks the case-blind wildcard matcher against a table of name and pattern pairs, and checks
 * turning a package path into a host path and splitting it into folder and file.
 */
#include "exe/fardox/pkg_dir.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* name;
    const char* pattern;
    bool match;
};

// A trailing ".*" also accepts a name with no dot ("x" ~ "x.*"), and an empty pattern rejects any
// non-empty name.
const MatchCase kMatchCases[] = {
    {"A.BIN", "*.bin", true},    {"a.bin", "A.BIN", true},  {"a.bin", "?.BIN", true},
    {"ab.bin", "?.BIN", false},  {"README", "*.*", true},   {"README", "*", true},
    {"a.b.c", "*.c", true},      {"a.b.c", "*.b", false},   {"abc", "a*c*", true},
    {"abd", "a*c", false},       {"x.txt", "x.*", true},    {"x", "x.*", true},
    {"x", "y.*", false},         {"", "*", true},           {"ab", "", false},
};

TEST(PkgDir, WildcardMatchWithoutCase)
{
    for (const MatchCase& c : kMatchCases)
        EXPECT_EQ(PkgMatchName(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(PkgDir, HostPathSplit)
{
    std::string dir, file;
    // Backslashes become slashes, and the folder part keeps its trailing slash; a name with no
    // slash gives an empty folder.
    PkgSplitHost(PkgHostPath("CFG\\SUB\\*.BIN"), dir, file);
    EXPECT_EQ(dir, "CFG/SUB/");
    EXPECT_EQ(file, "*.BIN");
    PkgSplitHost("A.BIN", dir, file);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(file, "A.BIN");
    PkgSplitHost("X/", dir, file);
    EXPECT_EQ(dir, "X/");
    EXPECT_EQ(file, "");
}

} // namespace
