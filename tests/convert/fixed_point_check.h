// The fixed point of a loaded configuration, for the save tests: the file
// loaded as at start-up, the store saved at once through the save's judge,
// and the load of what it wrote compared with the first load part by part
// and row by row in every table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "tests/fixtures/store_image.h"

// False when the start-up does not take the file (its load fails or it has
// no control port); the failures of a file it takes are reported. The store
// holds the second load afterwards.
inline bool ExpectFixedPoint(const std::string& path, const std::string& saved)
{
    CfgTerm();
    CfgInit();
    const int loaded = CfgLoad(path.c_str());
    uint16_t controlPort = 0;
    if (loaded != CFG_SUCCESS || !CfgControlPort(&controlPort))
        return false;
    const cStoreImage first = StoreImageTake();
    const int written = CfgSave(saved.c_str(), kCfgSaveConf, true);
    const int block = CfgFileFailedBlockId();
    EXPECT_EQ(written, CFGFILE_SUCCESS) << "the save right after the load is refused, block " << block << " ("
                                        << CfgGetBlockName(static_cast<uint32_t>(block)) << ")";
    if (written != CFGFILE_SUCCESS)
        return true;
    CfgTerm();
    CfgInit();
    const int again = CfgLoad(saved.c_str());
    EXPECT_EQ(again, CFG_SUCCESS) << "the saved file does not load, file error " << CfgGetLastFileError();
    if (again == CFG_SUCCESS)
        EXPECT_EQ(StoreImageDifference(first, StoreImageTake()), "") << "the load of the saved file differs";
    return true;
}
