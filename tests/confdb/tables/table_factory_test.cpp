// The factory configuration built, saved and loaded again with the store's
// own table classes only: this program registers no table class of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"

namespace {

// Scans the whole table id range in ascending order, so two snapshots compare equal only when the
// same tables exist.
std::vector<uint32_t> ExistingTables() {
    std::vector<uint32_t> ids;
    for (uint32_t id = 4097; id <= 4188; ++id)
        if (TabExists(id)) ids.push_back(id);
    return ids;
}

// The buffer starts zeroed and the length offered is one less than its size, so the last byte
// always stays a terminator.
std::string Text(uint32_t table, uint32_t row, uint16_t paramId) {
    char buffer[256] = {};
    uint32_t length = sizeof buffer - 1;
    EXPECT_EQ(TabGetParam(table, row, paramId, buffer, &length), CFG_SUCCESS);
    return buffer;
}

// width is the field's size in bytes; value starts at 0, so any bytes beyond width stay zero.
uint32_t Number(uint32_t table, uint32_t row, uint16_t paramId, uint32_t width) {
    uint32_t value = 0;
    EXPECT_EQ(TabGetParam(table, row, paramId, &value, &width), CFG_SUCCESS);
    return value;
}

TEST(FactoryConfiguration, IsSavedAndLoadedWithTheStoresOwnTables) {
    char pattern[] = "/tmp/zvktables.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/DAVODIR.CFG";

    // The first session builds the factory defaults, records which tables exist and saves them;
    // the second starts from a fresh store, loads the file and must rebuild the same tables.
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    const std::vector<uint32_t> built = ExistingTables();
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), CFGFILE_SUCCESS);
    CfgTerm();

    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    // On failure the message gives the block the loader missed and the last file error.
    ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS) << CfgGetMissingBlock() << " " << CfgGetLastFileError();
    EXPECT_EQ(ExistingTables(), built);

    // Rows of the new tables come back as the factory made them.
    EXPECT_EQ(Number(4102, 0, 1, 1), 1u);
    EXPECT_EQ(Text(4102, 0, 4), "Default_encryption/decryption_key");
    EXPECT_EQ(Text(4104, 2, 2), "super");
    EXPECT_EQ(Number(4104, 2, 19, 1), 4u);
    EXPECT_EQ(TabRowCount(4104), 3u);
    EXPECT_EQ(Number(4109, 1, 1, 1), 1u);
    EXPECT_EQ(Number(4109, 1, 9, 2), 1500u);
    EXPECT_EQ(Number(4109, 1, 11, 4), 0xC0A80101u);
    EXPECT_EQ(Number(4148, 0, 1, 1), 1u);
    EXPECT_EQ(TabRowCount(4149), 2u);
    EXPECT_EQ(Text(4179, 0, 8), "C:\\APP\\IPBAN\\");
    EXPECT_EQ(Number(4179, 8, 2, 2), 652u);
    EXPECT_EQ(Text(4188, 0, 4), "Alert \"DFT\" values");
    CfgTerm();

    // The file is removed first, because rmdir only removes an empty directory.
    std::remove(path.c_str());
    rmdir(pattern);
}

}  // namespace
