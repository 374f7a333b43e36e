// The duplicate search of ordered number lists (halving over the items
// without wildcards, one by one over the others) answers what a pass over
// the whole run answers, on runs mixing "any" codes, given codes, letters,
// wildcards and items of equal digits put in without the duplicate check;
// a run out of order is searched item by item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cti/ports/cti_clusters.h"
#include "lists/list_internal.h"
#include "lists/list_store_fixture.h"

namespace {

class ListItemFind : public ListStoreTest {
protected:
    uint8_t Make(const char* name, uint8_t itemType) {
        EXPECT_EQ(ListCreate(itemType, name, nullptr, kListKindUser), 0) << name;
        uint8_t id = 0;
        EXPECT_TRUE(ListExists(name, &id));
        return id;
    }
    // An item put in its ordered place without the duplicate check.
    static void Force(uint8_t id, uint32_t type, const char* text) {
        cListItemRow row;
        int code = 0;
        if (!row.FromText(type, text, &code)) return;  // not a number of the type
        row.listId = id;
        ASSERT_EQ(lists::ItemInsert(row, true, false), 0) << text;
    }
    static void ExpectSameAnswers(uint8_t id, uint32_t type, const std::vector<const char*>& asked) {
        for (const char* text : asked) {
            cListItemRow row;
            int code = 0;
            if (!row.FromText(type, text, &code)) continue;  // not a number of the type
            for (const bool exact : {false, true})
                EXPECT_EQ(lists::ItemFind(id, row.value, exact), lists::ItemFindInOrder(id, row.value, exact))
                    << text << (exact ? " exact" : " loose");
            row.Release(type);
        }
    }
};

const std::vector<const char*> kAsked = {"123",  "i123", "n123",  "u123", "1234", "12",   "12*", "13_",
                                         "i12?", "999",  "i999",  "u999", "5",    "55",   "0",   "1?",
                                         "9999", "i1",   "u1234", "n12",  "77*",  "i77*", "123456789012345"};

TEST_F(ListItemFind, HalvingAnswersAsThePassInOrder) {
    uint16_t cluster = 0;
    ASSERT_EQ(CtiClusAdd("c1", &cluster), 0);  // named by the cluster number items
    for (const uint32_t type : {kListItemIN, kListItemCLNUM}) {
        const bool cluster = type == kListItemCLNUM;
        const uint8_t id = Make(cluster ? "Clus" : "Nums", static_cast<uint8_t>(type));
        const auto text = [cluster](const char* number) {
            return cluster ? std::string(number) + ",c1" : std::string(number);
        };
        // Equal digits under any, given and other codes, wildcards among them.
        for (const char* number : {"123", "i123", "n123", "u999", "999", "i999", "12*", "13_", "i12?", "1234",
                                   "5", "55", "9999", "n12", "77*", "i77*", "1?"})
            Force(id, type, text(number).c_str());
        ASSERT_GE(+Record(id).itemCount, 14u);
        std::vector<std::string> asked;
        for (const char* number : kAsked) asked.push_back(text(number));
        std::vector<const char*> pointers;
        for (const std::string& s : asked) pointers.push_back(s.c_str());
        ExpectSameAnswers(id, type, pointers);
        // Items added and taken away keep the answers equal.
        for (const char* number : {"123", "9999", "12*"}) ASSERT_EQ(ListItemDelete(id, text(number).c_str()), 0) << number;
        ASSERT_EQ(ListItemAdd(id, text("4321").c_str(), nullptr), 0);
        ExpectSameAnswers(id, type, pointers);
    }
}

TEST_F(ListItemFind, RunOutOfOrderIsPassedInOrder) {
    const uint8_t id = Make("Nums", kListItemIN);
    for (const char* number : {"100", "200", "300", "i200"}) Force(id, kListItemIN, number);
    // A run as a file may bring it (first and last swapped), known anew.
    const cListRecord& list = Record(id);
    std::swap(*lists::ItemRow(list.firstItem), *lists::ItemRow(list.firstItem + list.itemCount - 1));
    lists::ListOrderForget(0);
    ExpectSameAnswers(id, kListItemIN, {"100", "200", "300", "i200", "400"});
}

}  // namespace
