// The generated lists live exactly as long as the resource whose table feeds
// them: added, deleted, added again, saved and loaded, each list once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "lists/list_service.h"

namespace {

constexpr uint16_t kCtiSys = 612, kCtiIax = 616, kCtiSip = 618, kCtiVo = 624;
constexpr uint32_t kVoTable = 4181;

class SystemListsLifetime : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        const int fd = mkstemp(m_path);
        ASSERT_GE(fd, 0);
        close(fd);
        Factory();
    }
    static void Factory() {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override {
        CfgTerm();
        unlink(m_path);
    }

    // The generated lists present, in a fixed order; a doubled one says so.
    static std::string Lists() {
        std::string text;
        for (const char* name : {"PrivateIpAdd", "NumClus", "NumIax", "NumSip", "NumVoNet", "NumVoUser"}) {
            const uint32_t id = ListFindByName(name, 0);
            if (id == 0) continue;
            text += std::string(text.empty() ? "" : " ") + name;
            if (ListFindByName(name, id) != 0) text += "(twice)";
        }
        return text;
    }

    // Saved and loaded as at a new start.
    void SaveAndLoad() {
        ASSERT_EQ(CfgSave(m_path, kCfgSaveConf, true), 0);
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgLoad(m_path), CFG_SUCCESS);
    }

    char m_path[32] = "/tmp/syslistsXXXXXX";
};

struct LifetimeCase {
    uint16_t type;
    const char* lists;  // the generated lists with the resource present
};

TEST_F(SystemListsLifetime, EachListLivesWithItsResource) {
    const LifetimeCase cases[] = {
        {kCtiSys, "PrivateIpAdd NumClus"},
        {kCtiIax, "PrivateIpAdd NumClus NumIax"},
        {kCtiSip, "PrivateIpAdd NumClus NumSip"},
        {kCtiVo, "PrivateIpAdd NumClus NumVoNet NumVoUser"},
    };
    for (const LifetimeCase& c : cases) {
        Factory();
        const std::string without = c.type == kCtiSys ? "PrivateIpAdd" : "PrivateIpAdd NumClus";
        if (ResExists(c.type, 1)) ASSERT_EQ(ResRemove(c.type, 1), CFG_SUCCESS) << c.type;
        EXPECT_EQ(Lists(), without) << c.type;
        ASSERT_EQ(ResAdd(c.type, 1, 0), CFG_SUCCESS) << c.type;
        EXPECT_EQ(Lists(), c.lists) << c.type << " added";
        SaveAndLoad();
        EXPECT_EQ(Lists(), c.lists) << c.type << " loaded";
        ASSERT_EQ(ResRemove(c.type, 1), CFG_SUCCESS) << c.type;
        EXPECT_EQ(Lists(), without) << c.type << " deleted";
        ASSERT_EQ(ResAdd(c.type, 1, 0), CFG_SUCCESS) << c.type;
        EXPECT_EQ(Lists(), c.lists) << c.type << " added again";
        ASSERT_EQ(ResRemove(c.type, 1), CFG_SUCCESS) << c.type;
        SaveAndLoad();
        EXPECT_EQ(Lists(), without) << c.type << " deleted and loaded";
    }
}

// A file with the virtual office but without its number table: the load
// makes the table, and the table its lists.
TEST_F(SystemListsLifetime, TheNumberTableMadeAtLoadBringsItsLists) {
    ASSERT_EQ(ResAdd(kCtiVo, 1, 0), CFG_SUCCESS);
    ASSERT_TRUE(TabDelete(kVoTable));
    EXPECT_EQ(Lists(), "PrivateIpAdd NumClus");
    SaveAndLoad();
    EXPECT_TRUE(TabExists(kVoTable));
    EXPECT_EQ(Lists(), "PrivateIpAdd NumClus NumVoNet NumVoUser");
}

}  // namespace
