// Adding and deleting items: the order inside a list, duplicates, the RU
// limit, deleting by value and by position, and the budget they keep.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lists/list_store_fixture.h"

namespace {

// Helpers shared by the tests below; a list gets the user kind unless a test passes another.
class ListItemOps : public ListStoreTest {
protected:
    uint8_t Make(const char* name, uint8_t itemType, uint32_t kind = kListKindUser) {
        EXPECT_EQ(ListCreate(itemType, name, nullptr, kind), 0) << name;
        uint8_t id = 0;
        EXPECT_TRUE(ListExists(name, &id));
        return id;
    }
    // Reads a list's items back in stored order, at positions firstItem to firstItem plus
    // itemCount minus one, as the texts ListItemText writes; a failed read still pushes the zeroed
    // buffer.
    static std::vector<std::string> Texts(uint8_t id) {
        std::vector<std::string> out;
        const cListRecord& list = Record(id);
        for (uint32_t i = 0; i < list.itemCount; ++i) {
            char text[400] = {};
            EXPECT_EQ(ListItemText(id, list.firstItem + i, text, sizeof text, true), 0);
            out.push_back(text);
        }
        return out;
    }
    static void AddAll(uint8_t id, const std::vector<const char*>& texts) {
        for (const char* text : texts) ASSERT_EQ(ListItemAdd(id, text, nullptr), 0) << text;
    }
};

TEST_F(ListItemOps, ItemsTakeTheOrderOfTheirType) {
    const uint8_t ports = Make("Ports", kListItemTUP);
    AddAll(ports, {"80", "100:200", "25"});
    // The single ports come before the range, and 25 comes before 80 whatever the order of adding;
    // known ports are written with their names.
    EXPECT_EQ(Texts(ports), (std::vector<std::string>{"smtp(25)", "http(80)", "100:200"}));

    const uint8_t opc = Make("Opc", kListItemOPC);
    AddAll(opc, {"(Local),*,*", "dev2,*,*", "*,*,SIP", "Dev1,*,*", "*,*,*"});
    const std::vector<std::string> devices = [&] {
        std::vector<std::string> out;
        for (const std::string& text : Texts(opc)) out.push_back(text.substr(0, text.find(' ')));
        return out;
    }();
    // Wildcard devices lead, Dev1 sorts before dev2 whatever the letter case, and (Local) comes
    // last.
    EXPECT_EQ(devices, (std::vector<std::string>{"*", "*", "Dev1", "dev2", "(Local)"}));
    EXPECT_EQ(Texts(opc)[0].back(), '*');  // "*,*,*" goes before "*,*,SIP"

    // Numbers: patterns first, then the exact numbers in order.
    const uint8_t numbers = Make("Nums", kListItemIN);
    AddAll(numbers, {"5551", "12*", "300", "1*", "200"});
    EXPECT_EQ(Texts(numbers), (std::vector<std::string>{"1*", "12*", "200", "300", "5551"}));

    // Pairs: plain numbers first, then patterns, the longest first.
    const uint8_t pairs = Make("Pairs", kListItemINP);
    AddAll(pairs, {"12*,1", "5,1", "12345*,1", "4,1"});
    EXPECT_EQ(Texts(pairs), (std::vector<std::string>{"4,1", "5,1", "12345*,1", "12*,1"}));
    // One count sits at index 5 and one at index 2, the digit counts before the wildcard of 12345*
    // and of 12*.
    EXPECT_EQ(+Record(pairs).lengthCounters[5], 1u);
    EXPECT_EQ(+Record(pairs).lengthCounters[2], 1u);

    // Later runs follow the inserts.
    EXPECT_EQ(+Record(opc).firstItem, Record(ports).firstItem + 3);
    // The lists share one array in creation order, so each run starts just past the items of the
    // list before it: ports holds 3 items and numbers holds 5.
    EXPECT_EQ(+Record(pairs).firstItem, Record(numbers).firstItem + 5);
}

TEST_F(ListItemOps, DuplicatesAndTheRuleLimit) {
    const uint8_t numbers = Make("Nums", kListItemIN);
    ASSERT_EQ(ListItemAdd(numbers, "i123", nullptr), 0);
    uint32_t duplicate = 0;
    // 123 equals i123 when there is no wildcard, so the add is refused with 38 and the position of
    // the existing item is handed back.
    EXPECT_EQ(ListItemAdd(numbers, "123", &duplicate), 38);
    EXPECT_EQ(duplicate, +Record(numbers).firstItem);
    // With a wildcard the codes compare exactly.
    ASSERT_EQ(ListItemAdd(numbers, "i12*", nullptr), 0);
    EXPECT_EQ(ListItemAdd(numbers, "12*", nullptr), 0);
    EXPECT_EQ(ListItemAdd(numbers, "<NULL>", nullptr), 37);

    const uint8_t rule = Make("Rule", kListItemRU);
    ASSERT_EQ(ListItemAdd(rule, "Nums", nullptr), 0);
    EXPECT_EQ(ListItemAdd(rule, "NOT.Nums", nullptr), 41);

    const uint8_t nets = Make("VNet", kListItemINN, kListKindVirtual);
    // The virtual INN list refuses both add and delete with 23, and list id 0 gives 31 on an add.
    EXPECT_EQ(ListItemAdd(nets, "123", nullptr), 23);
    EXPECT_EQ(ListItemDelete(nets, "123"), 23);
    EXPECT_EQ(ListItemAdd(0, "1", nullptr), 31);
}

TEST_F(ListItemOps, DeletingKeepsRunsCountersAndBudget) {
    const uint8_t first = Make("First", kListItemIN);
    const uint8_t replace = Make("Repl", kListItemINR);
    const uint8_t last = Make("Last", kListItemIP);
    const uint32_t emptyBudget = ListBudgetUsed();
    AddAll(first, {"11", "22"});
    AddAll(replace, {"123,CDI,456,789", "9*,CGI,1,2"});
    AddAll(last, {"10.0.0.1"});
    EXPECT_EQ(+Record(replace).zoneCount, 1u);
    // Each IN and IP item adds 5 to the budget and each INR item adds 93, giving 5+5+93+93+5 over
    // the empty lists.
    EXPECT_EQ(ListBudgetUsed(), emptyBudget + 5 + 5 + 93 + 93 + 5);

    // A replacement is deleted by its number alone.
    EXPECT_EQ(ListItemDelete(replace, "123"), 0);
    EXPECT_EQ(ListItemDelete(replace, "123"), 39);
    EXPECT_EQ(ListItemDelete(replace, "no,such"), 39);
    EXPECT_EQ(+Record(replace).itemCount, 1u);
    // First holds positions 1 and 2 and the one replacement left is at 3, so Last starts at 4.
    EXPECT_EQ(+Record(last).firstItem, 4u);
    // A position inside another list's run is refused with 12; once the last item is gone the run
    // start reads 0, and a delete on the empty list gives 42.
    EXPECT_EQ(ListItemDeleteAt(replace, +Record(last).firstItem), 12);
    EXPECT_EQ(ListItemDeleteAt(replace, +Record(replace).firstItem), 0);
    EXPECT_EQ(+Record(replace).firstItem, 0u);
    EXPECT_EQ(+Record(replace).zoneCount, 0u);
    EXPECT_EQ(ListItemDelete(replace, "1"), 42);
    EXPECT_EQ(+Record(last).firstItem, 3u);
    EXPECT_EQ(ListBudgetUsed(), emptyBudget + 5 + 5 + 5);

    uint32_t address = 0;
    EXPECT_EQ(ListItemGetIp(last, 3, &address), 0);
    EXPECT_EQ(address, 0x0A000001u);
    EXPECT_EQ(ListItemGetIp(first, 1, &address), 23);
    EXPECT_EQ(ListItemDelete(0, "1"), 27);
}

}  // namespace
