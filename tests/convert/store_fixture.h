// A factory configuration in the store, saved under a fresh temporary
// folder that the commands take as the configuration in use.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/load/cfg_load.h"
#include "convert/validator.h"
#include "exe/config/con_state.h"

class FactoryStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zvkconvert.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ConCopyText(ConCfgFileName, sizeof(ConCfgFileName), Path("DAVODIR.CFG").c_str());
        ConCopyText(ConBackupFileName, sizeof(ConBackupFileName), Path("DAVODIR.BCK").c_str());
        ChkValidateAbort();
    }

    void TearDown() override
    {
        ChkValidateAbort();
        if (dir.empty())
            return;
        CfgTerm();
        ConCopyText(ConCfgFileName, sizeof(ConCfgFileName), "DAVODIR.CFG");
        ConCopyText(ConBackupFileName, sizeof(ConBackupFileName), "DAVODIR.BCK");
        std::filesystem::remove_all(dir);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }

    static std::vector<uint8_t> ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The state byte of a configuration file's header; -1 without a file.
    static int FileState(const std::string& path)
    {
        const std::vector<uint8_t> bytes = ReadAll(path);
        return bytes.size() > 54 ? bytes[54] : -1;
    }

    std::string dir;
};

// A factory configuration as the program holds it after creating it: the
// start-up validation has made its corrections.
class ValidatedFactoryStore : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (uint32_t step = 0; ChkValidateStep(nullptr, nullptr, step, true) == CHK_CONTINUE; ++step) {
        }
    }
};
