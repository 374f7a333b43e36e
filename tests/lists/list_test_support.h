// Lists for the tests of the tables and values that name lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "lists/list_service.h"

// A table manager with the list table, for tests without a store.
inline void ListTestCreateStore() {
    TabRegisterTableClasses();
    ASSERT_TRUE(TabManagerCreate());
    ASSERT_TRUE(TabCreate(kListTableId));
}

// Creates a user list with the id asked for: free slots below it are filled
// for the creation and freed again.
inline void ListTestDefine(uint8_t id, const char* name, uint8_t itemType) {
    std::vector<std::string> fillers;
    for (uint32_t slot = 1; slot < id; ++slot) {
        const uint8_t* row = TabGetRow(kListTableId, slot);
        ASSERT_NE(row, nullptr);
        if (row[0] != kListKindFree) continue;
        fillers.push_back("zzFiller" + std::to_string(slot));
        ASSERT_EQ(ListCreate(kListItemTXT, fillers.back().c_str(), nullptr, kListKindUser), 0);
    }
    ASSERT_EQ(ListCreate(itemType, name, nullptr, kListKindUser), 0) << name;
    uint8_t created = 0;
    ASSERT_TRUE(ListExists(name, &created));
    ASSERT_EQ(created, id) << name;
    for (const std::string& filler : fillers) ASSERT_EQ(ListDelete(filler.c_str()), 0);
}
