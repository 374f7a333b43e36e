// The temporary files of saves: named after their target, and removed when
// an interrupted save left them behind.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "confdb/file/cfg_file_fixture.h"

namespace {

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

TEST(SaveTempFiles, OnlyLeftoversOfTheTargetAreRemoved) {
    TempDir dir;
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"DAVODIR.CFG.zvktmp.Ab12Cd", true},
        {"DAVODIR.CFG.zvktmp.zzzzzz", true},
        {"DAVODIR.CFG", false},
        {"DAVODIR.CFG.zvktmp.Ab12C", false},     // five characters
        {"DAVODIR.CFG.zvktmp.Ab12Cde", false},   // seven
        {"DAVODIR.CFG.zvktmp.Ab-2Cd", false},    // not a character mkstemp picks
        {"DAVODIR.CFG.Ab12Cd", false},           // no marker: not recognisably ours
        {"OTHER.CFG.zvktmp.Ab12Cd", false},      // another configuration
        {"XDAVODIR.CFG.zvktmp.Ab12Cd", false},
        {"DAVODIR.BCK.zvktmp.Ab12Cd", false},
    };
    for (const Case& c : cases) Touch(dir.File(c.name));
    // A folder and a link with the pattern's name are not plain files.
    ASSERT_EQ(::mkdir(dir.File("DAVODIR.CFG.zvktmp.folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(dir.File("DAVODIR.CFG").c_str(), dir.File("DAVODIR.CFG.zvktmp.linked").c_str()), 0);

    EXPECT_EQ(CfgFileRemoveStaleTemps(dir.File("DAVODIR.CFG").c_str()), 2u);
    for (const Case& c : cases) EXPECT_EQ(Exists(dir.File(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(Exists(dir.File("DAVODIR.CFG.zvktmp.folder")));
    EXPECT_TRUE(Exists(dir.File("DAVODIR.CFG.zvktmp.linked")));
    EXPECT_EQ(CfgFileRemoveStaleTemps(dir.File("DAVODIR.CFG").c_str()), 0u);
}

TEST(SaveTempFiles, ATempBesideTheTargetIsRecognisedAsOurs) {
    TempDir dir;
    const std::string target = dir.File("SITE.CFG");
    char temp[512];
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(CfgFileMakeTempBeside(target.c_str(), temp, sizeof temp));
    EXPECT_EQ(std::string(temp).rfind(target + ".zvktmp.", 0), 0u) << temp;
    EXPECT_EQ(dir.EntryCount(), 3u);
    EXPECT_EQ(CfgFileRemoveStaleTemps(target.c_str()), 3u);
    EXPECT_EQ(dir.EntryCount(), 0u);
    // A target named without a folder is taken in the current folder.
    EXPECT_EQ(CfgFileRemoveStaleTemps("NO-SUCH-NAME.CFG"), 0u);
    EXPECT_FALSE(CfgFileMakeTempBeside(dir.File("none/SITE.CFG").c_str(), temp, sizeof temp));
    EXPECT_FALSE(CfgFileMakeTempBeside(target.c_str(), temp, 8));
}

}  // namespace
