/*
 * Tests the checks of URL paths and directory paths: each check takes text and a maximum length
 * and returns 0 or an error code, and the cut function shortens a path in place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/field_codecs.h"

namespace {

TEST(UrlPaths, Checks) {
    struct Case {
        const char* text;
        int dir;
        int path;
        int file;
    } const cases[] = {
        {"/dir/", 0, 0, 14},  {"dir/", 14, 14, 14}, {"/a:b/", 15, 15, 14}, {"/", 0, 0, 14},
        {"/a/b/", 15, 0, 14},  {"/a/b.htm", 14, 14, 0}, {"/a//b", 14, 14, 14}, {"/a/", 0, 0, 14},
        {"/a/.", 14, 14, 14}, {"/a/./b", 14, 14, 14}, {"/a/../b", 14, 14, 14}, {"", 16, 16, 0},
    };
    // A directory needs a leading and a trailing '/' and only one level, so "/a/b/" gives 15 as a
    // directory but passes as a path. Empty segments, "." and ".." give 14, a ':' gives 15, and
    // empty text gives 16 except as a file.
    for (const Case& c : cases) {
        EXPECT_EQ(ValCheckUrlDir(c.text, 20), c.dir) << c.text;
        EXPECT_EQ(ValCheckUrlPath(c.text, 20), c.path) << c.text;
        EXPECT_EQ(ValCheckUrlFile(c.text, 20), c.file) << c.text;
    }
    EXPECT_EQ(ValCheckUrlDir("/abcdef/", 4), 16);
    EXPECT_EQ(ValCheckUrlFile(nullptr, 4), 14);
}

TEST(UrlPaths, CutAndDirectories) {
    char text[] = "/a/bc/";
    // The cut keeps the longest prefix ending in '/' within the limit: "/a/bc/" with 4 becomes
    // "/a/".
    EXPECT_EQ(ValCutUrlPath(text, 4), 0);
    EXPECT_STREQ(text, "/a/");
    char longer[] = "/abc/defgh/ij";
    EXPECT_EQ(ValCutUrlPath(longer, 11), 0);
    EXPECT_STREQ(longer, "/abc/defgh/");
    char empty[] = "";
    EXPECT_EQ(ValCutUrlPath(empty, 4), 16);

    // Directory paths end in a backslash, and the empty text is accepted with the flag set. The
    // NotRoot check refuses a root such as "c:\\", and comparison ignores case.
    EXPECT_EQ(ValCheckDirPath("C:\\APP\\", 20, true), 0);
    EXPECT_EQ(ValCheckDirPath("", 20, true), 0);
    EXPECT_EQ(ValCheckDirPath("C:\\APP", 20, true), 15);
    EXPECT_EQ(ValCheckDirPath("C:\\APP\\", 4, true), 16);
    EXPECT_EQ(ValCheckDirPathNotRoot("c:\\", 20), 15);
    EXPECT_EQ(ValCheckDirPathNotRoot("C:\\LOG\\", 20), 0);
    EXPECT_EQ(ValCompareDirPaths("C:\\APP\\", "c:\\app\\"), 0);
    EXPECT_NE(ValCompareDirPaths("C:\\APP\\", "c:\\ap\\"), 0);
    EXPECT_STREQ(ValRootDirText(), "C:\\");

    EXPECT_EQ(ValCheckGraphicField("abc", 3), 0);
    EXPECT_EQ(ValCheckGraphicField("abcd", 3), 16);
    EXPECT_EQ(ValCheckGraphicField("a b", 3), 15);
    EXPECT_EQ(ValCheckGraphicField("", 3), 15);
}

}  // namespace
