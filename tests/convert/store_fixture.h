// A factory configuration in the store, saved under a fresh temporary
// folder that the commands take as the configuration in use.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tables/table_classes.h"
#include "confdb/load/cfg_load.h"
#include "convert/validator.h"
#include "exe/config/con_state.h"

// A table of an id that has no class yet: rows large enough for a list row;
// the IP port table gets the columns the factory configuration writes.
class AnyTable : public CTabConfBlock {
public:
    static constexpr CConfParamDesc kParams[] = {{1, 0, 1, ""}, {2, 1, 2, ""}, {3, 3, 107, ""}};
    static constexpr CConfParamDesc kIpPortParams[] = {
        {1, 0, 1, ""},   {5, 1, 1, ""},   {6, 2, 1, ""},   {7, 3, 2, ""},   {11, 5, 4, ""},
        {12, 9, 4, ""},  {21, 13, 1, ""}, {22, 14, 2, ""}, {29, 16, 2, ""}, {93, 18, 5, ""},
    };
    explicit AnyTable(uint32_t id)
        : CTabConfBlock(id, id == kIpPorts ? kIpPortParams : kParams,
                        id == kIpPorts ? std::size(kIpPortParams) : std::size(kParams), nullptr, 0),
          m_rows(CapacityOf(id), nullptr)
    {
        SetRowArray(m_rows.data());
        SetCapacity(static_cast<uint32_t>(m_rows.size()));
        AllocAllRows();
    }
    ~AnyTable() override
    {
        FreeAllRows();
        SetRowArray(nullptr);
    }
    CfgError AllocRow(uint32_t row) override { return AllocRowBuffer(row); }
    static CTabConfBlock* Make(uint32_t id) { return new (std::nothrow) AnyTable(id); }

private:
    static constexpr uint32_t kIpPorts = 4109;
    static size_t CapacityOf(uint32_t id)
    {
        return id == 4104 || id == 4105 || id == kIpPorts ? 1000 : id == 4100 ? 251 : 16;
    }
    std::vector<uint8_t*> m_rows;
};

class FactoryStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ResTypeHasName(545))
            GTEST_SKIP() << "no resource list linked";
        char pattern[] = "/tmp/zvkconvert.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        for (uint32_t id = 4097; id <= 4188; ++id) {
            if (TabIsKnown(id))
                TabRegisterClass(id, TabClassById(static_cast<uint16_t>(id)) ? TabClassCreate : AnyTable::Make);
        }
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
