// A store with the user tables built, and helpers that load a stored image
// of the user table.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confdb/general/general_blocks.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "confdb/tables/tab_conf_class.h"
#include "users/user_service.h"

class UserStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(SysCreateBlock(1), CFG_SUCCESS);
        for (uint32_t id : {4100u, 4101u, 4104u, 4105u}) ASSERT_TRUE(TabCreate(id));
        ASSERT_EQ(UserPrefSync(), 0);
    }
    void TearDown() override { CfgTerm(); }

    // Rebuilds both user tables with maxusers thousand slots.
    static void Resize(uint8_t thousands) {
        uint32_t length = sizeof thousands;
        ASSERT_EQ(SysSetParam(1, 37, &thousands, &length), CFG_SUCCESS);
        for (uint32_t id : {4104u, 4105u}) ASSERT_TRUE(TabDelete(id) && TabCreate(id));
        ASSERT_EQ(UserPrefSync(), 0);
    }

    static cUserRecord& Row(uint32_t row) { return *reinterpret_cast<cUserRecord*>(TabGetRow(4104, row)); }
    static std::string Name(uint32_t row) { return Row(row).user; }

    // A used row image of a user with the defaults of a new user.
    static cUserRecord Stored(const char* name, uint16_t id) {
        cUserRecord user = Row(TabCapacity(4104) - 1);  // a free default row
        std::strncpy(user.user, name, sizeof user.user - 1);
        std::strncpy(user.realName, name, sizeof user.realName - 1);
        user.used = 1;
        user.id = id;
        return user;
    }

    // Loads the user table from an image whose slots hold the given rows.
    static void Load(const std::vector<std::pair<uint32_t, cUserRecord>>& rows) {
        CTabConfBlock* table = TabGet(4104);
        std::vector<cUserRecord> image(table->GetCapacity());
        std::memset(image.data(), 0, image.size() * sizeof(cUserRecord));
        for (const auto& [slot, row] : rows) image[slot] = row;
        ASSERT_EQ(table->LoadAllRows(sizeof(cUserRecord), reinterpret_cast<const uint8_t*>(image.data()),
                                     static_cast<uint32_t>(image.size() * sizeof(cUserRecord))),
                  CFG_SUCCESS);
        ASSERT_EQ(UserPrefSync(), 0);
    }
};
