// A factory store for the list tests: the list and item tables exist, the
// item capacity is 4000, and the lists the factory made are gone.
#pragma once

#include <gtest/gtest.h>

#include "confdb/load/cfg_load.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_lists.h"
#include "lists/list_service.h"

class ListStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        // The default prefixes in the switch settings.
        uint16_t port = 0;
        ASSERT_EQ(ResGetPortIndex(612, 1, &port), 0);
        const struct {
            uint16_t id;
            char text[7];
        } prefixes[] = {{190, "0"}, {191, "00"}, {192, "39"}};
        for (const auto& prefix : prefixes) {
            uint32_t length = sizeof prefix.text;
            ASSERT_EQ(PortSetParam(port, prefix.id, prefix.text, &length), 0) << prefix.id;
        }
        ASSERT_EQ(NumPrefixReload(), 0);
        // Dns-1 holds a reference on the private networks list.
        uint16_t dns = 0;
        if (ResGetPortIndex(646, 1, &dns) == 0) {
            uint8_t none = 0;
            uint32_t width = sizeof none;
            ASSERT_EQ(PortSetParam(dns, 18, &none, &width), 0);
        }
        // So does Http-1, by its two source lists.
        uint16_t http = 0;
        if (ResGetPortIndex(647, 1, &http) == 0) {
            for (uint16_t param : {18, 23}) {
                uint8_t none = 0;
                uint32_t width = sizeof none;
                ASSERT_EQ(PortSetParam(http, param, &none, &width), 0) << param;
            }
        }
        // And Smtp-1 and Sntp-1, by their source and sender lists.
        const struct {
            uint16_t type, param;
        } mailAndTime[] = {{655, 20}, {655, 29}, {655, 35}, {655, 36}, {547, 11}};
        for (const auto& ref : mailAndTime) {
            uint16_t port = 0;
            if (ResGetPortIndex(ref.type, 1, &port) != 0) continue;
            uint8_t none = 0;
            uint32_t width = sizeof none;
            ASSERT_EQ(PortSetParam(port, ref.param, &none, &width), 0) << ref.type << ":" << ref.param;
        }
        for (uint32_t id = 1; id <= kListMaxId; ++id) {
            char name[17] = {};
            if (Record(id).kind != 0 && ListGetName(id, name, sizeof name) == 0) {
                ASSERT_EQ(ListDelete(name), 0);
            }
        }
    }
    void TearDown() override { CfgTerm(); }

    static const cListRecord& Record(uint32_t id) {
        return *reinterpret_cast<const cListRecord*>(TabGetRow(kListTableId, id));
    }
    static const cListItemRow& Item(uint32_t position) {
        return *reinterpret_cast<const cListItemRow*>(TabGetRow(kListItemTableId, position));
    }
    // Appends an item made from its text at the end of the list's run.
    static int Append(uint8_t listId, const char* text) {
        cListItemRow row;
        if (!row.FromText(Record(listId).itemType, text, nullptr)) return 37;
        row.listId = listId;
        const cListRecord& list = Record(listId);
        return ListItemInsertRow(list.firstItem + list.itemCount, reinterpret_cast<const uint8_t*>(&row));
    }
};
