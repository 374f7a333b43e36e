/*
 * Tests the list table. Refused creations must leave every row and the byte budget unchanged,
 * freed slots are reused, and entry sizes add up in the budget. Other tests reach the 250-list and
 * budget limits, check reference counts and rule references that block deletion, run calls with
 * the tables deleted, and read the type and name tables. Snapshot captures all rows plus the used
 * byte count, so a refused call can be compared byte for byte with the state before it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "list_store_fixture.h"

namespace {

class ListTableTest : public ListStoreTest {
protected:
    // The whole list table and the budget, to show that a refusal changes nothing.
    static std::vector<uint8_t> Snapshot() {
        std::vector<uint8_t> bytes;
        // Ids 0 through kListMaxId inclusive are copied, each as sizeof(cListRecord) bytes, so a
        // change to any slot, slot 0 included, shows up in the comparison.
        for (uint32_t id = 0; id <= kListMaxId; ++id) {
            const uint8_t* row = TabGetRow(kListTableId, id);
            bytes.insert(bytes.end(), row, row + sizeof(cListRecord));
        }
        // The used byte count goes last, so a refusal that leaves the rows alone but still charges
        // the budget also fails the equality.
        const uint32_t used = ListBudgetUsed();
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&used),
                     reinterpret_cast<const uint8_t*>(&used) + sizeof used);
        return bytes;
    }
};

// With nothing created, ListBudgetFits is true for 706559 and false for 706560, so a size fits
// only while it stays strictly below the free byte count.
TEST_F(ListTableTest, EmptyTableBudget) {
    EXPECT_EQ(ListItemMaxRows(), 4000u);
    EXPECT_EQ(ListBudgetUsed(), 0u);
    EXPECT_EQ(ListBudgetFree(), 706560u);
    EXPECT_FALSE(ListBudgetFits(706560));
    EXPECT_TRUE(ListBudgetFits(706559));
}

// "Alpha" is made first so the "ALPHA" case meets a duplicate that differs only in letter case
// (30). Reserved words, a one-letter name, a leading digit, kind 4 and a null name all give 27. A
// tab in the description gives 29 and a 72-character description 28. The 17-character name is
// refused with 24, while the 16-character rule list name is accepted.
TEST_F(ListTableTest, RefusedCreationsChangeNothing) {
    ASSERT_EQ(ListCreate(kListItemIN, "Alpha", "numbers", kListKindUser), 0);
    static const std::string kLong(72, 'd');
    struct Case {
        uint32_t type;
        const char* name;
        const char* description;
        uint32_t kind;
        int rc;
    } const cases[] = {
        {kListItemIN, "And", nullptr, 1, 27},
        {kListItemIN, "NoNe", nullptr, 1, 27},
        {kListItemIN, "a", nullptr, 1, 27},
        {kListItemIN, "NumSip", nullptr, 1, 0},  // reserved for the commands only
        {kListItemIN, "ALPHA", nullptr, 1, 30},
        {kListItemEC, "Cluster", nullptr, 1, 26},
        {kListItemICAUSE, "CauseCodes1", nullptr, 1, 25},
        {kListItemRU, "Rule456789012345", nullptr, 1, 0},
        {kListItemIN, "Rule4567890123456", nullptr, 1, 24},
        {kListItemIP, "Virtual", nullptr, 3, 23},
        {10, "Ten", nullptr, 1, 23},
        {kListItemIN, "1st", nullptr, 1, 27},
        {kListItemIN, "Kind", nullptr, 4, 27},
        {kListItemIN, "Described", "tab\there", 1, 29},
        {kListItemIN, "Long", kLong.c_str(), 1, 28},
        {kListItemIN, nullptr, nullptr, 1, 27},
    };
    // Each case takes its own snapshot, and an accepted case is deleted at once, so every case
    // starts from a table holding only "Alpha".
    for (const Case& c : cases) {
        const std::vector<uint8_t> before = Snapshot();
        const int rc = ListCreate(c.type, c.name, c.description, c.kind);
        // The name is streamed with a "null" fallback because the last case passes nullptr.
        EXPECT_EQ(rc, c.rc) << (c.name ? c.name : "null");
        if (rc != 0) {
            EXPECT_EQ(Snapshot(), before) << c.name;
        } else {
            ASSERT_EQ(ListDelete(c.name), 0);
        }
    }
}

// Each entry costs 11 bytes plus the name length, plus the description length and one more byte
// when a description is given. "One" with "d" is 11+3+1 = 15, "Three" is 17, and later "Again"
// without a description is 11+5 = 16.
TEST_F(ListTableTest, SlotsBudgetAndRename) {
    for (const char* name : {"One", "Two", "Three"}) ASSERT_EQ(ListCreate(kListItemTXT, name, "d", 1), 0);
    EXPECT_EQ(ListBudgetUsed(), (11u + 3 + 1) * 2 + 11 + 5 + 1);
    // The deletion matches "two" to "Two" ignoring letter case and leaves slot 2 with kind 0; the
    // next creation reuses that slot, as the id check shows.
    ASSERT_EQ(ListDelete("two"), 0);
    EXPECT_EQ(+Record(2).kind, 0);
    ASSERT_EQ(ListCreate(kListItemTXT, "Again", nullptr, 1), 0);
    uint8_t id = 0;
    ASSERT_TRUE(ListExists("AGAIN", &id));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(ListBudgetUsed(), 15u + 17 + 16);

    // Parameter 4 renames, and the length counts the terminator (13 for the 12 letters). The entry
    // grows from 15 to 11+12+1 = 24, so the budget rises by 9.
    EXPECT_EQ(ListSetParam("One", 4, "ALPHA_LONGER", 13), 0);
    EXPECT_EQ(ListBudgetUsed(), 15u + 17 + 16 + 9);
    // A rename that changes only the letter case is allowed and stored as given, while another
    // list's name in any case is refused with 30.
    EXPECT_EQ(ListSetParam("alpha_longer", 4, "Alpha_Longer", 13), 0);  // the letter case alone
    EXPECT_STREQ(Record(1).name, "Alpha_Longer");
    EXPECT_EQ(ListSetParam("Alpha_Longer", 4, "three", 6), 30);
    EXPECT_EQ(ListSetParam("Alpha_Longer", 4, "Not", 4), 27);
    EXPECT_EQ(ListSetParam("Missing", 4, "X", 2), 31);
    // The refused settings (29, 15, 14, 13) leave the budget at its value after the rename.
    EXPECT_EQ(ListSetParam("Again", 5, "x\x7f", 3), 29);
    const uint8_t two = 2;
    EXPECT_EQ(ListSetParam("Again", 8, &two, 1), 15);
    EXPECT_EQ(ListSetParam("Again", 1, "\x04", 1), 14);
    EXPECT_EQ(ListSetParam("Again", 15, "\x01", 1), 13);
    EXPECT_EQ(ListBudgetUsed(), 15u + 17 + 16 + 9);
    // Slot 1, now carrying a description, costs the 24 computed above; slot 7, never created,
    // costs 0.
    EXPECT_EQ(ListEntrySize(1, true), 11u + 12 + 1);
    EXPECT_EQ(ListEntrySize(2, false), 16u);
    EXPECT_EQ(ListEntrySize(7, false), 0u);
    EXPECT_EQ(ListEntrySize(251, false), 12u);
}

// Names L1..L9 have 2 characters, L10..L99 have 3 and L100..L250 have 4, which gives 250·11 + 9·2
// + 90·3 + 151·4 bytes. A 251st creation is refused with 19.
TEST_F(ListTableTest, TableFullAndBudgetFull) {
    for (int i = 1; i <= 250; ++i)
        ASSERT_EQ(ListCreate(kListItemTXT, ("L" + std::to_string(i)).c_str(), nullptr, 1), 0) << i;
    EXPECT_EQ(ListCreate(kListItemTXT, "L251", nullptr, 1), 19);
    EXPECT_EQ(ListBudgetUsed(), 250u * 11 + 9 * 2 + 90 * 3 + 151 * 4);
    for (int i = 1; i <= 250; ++i) ASSERT_EQ(ListDelete(("L" + std::to_string(i)).c_str()), 0);
    EXPECT_EQ(ListBudgetUsed(), 0u);

    // A creation that would make the used bytes reach the limit is refused.
    ASSERT_EQ(ListBudgetTake(706560 - 13), 0);
    const std::vector<uint8_t> before = Snapshot();
    EXPECT_EQ(ListCreate(kListItemTXT, "AB", nullptr, 1), 40);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(ListCreate(kListItemTXT, "Z", nullptr, 1), 0);
}

TEST_F(ListTableTest, ReferencesAndDeletion) {
    ASSERT_EQ(ListCreate(kListItemIP, "Hosts", nullptr, 1), 0);
    ASSERT_EQ(ListCreate(kListItemRU, "Rules", nullptr, 1), 0);
    EXPECT_EQ(ListAddRef(1), 0);
    EXPECT_TRUE(ListIsReferenced(1));
    EXPECT_EQ(ListDelete("Hosts"), 32);
    EXPECT_EQ(ListRelease(1), 0);
    EXPECT_EQ(ListRelease(1), 0);  // at 0 it stays 0
    EXPECT_EQ(+Record(1).refCount, 0);
    EXPECT_EQ(ListAddRef(3), 31);
    EXPECT_EQ(ListRelease(251), 31);
    uint16_t top = 65535;
    // Field 3 is set to 65535 so that the next ListAddRef is refused with 34 and the count stays
    // unchanged. It is reset to 0 afterwards so that this count does not block the deletions
    // below.
    ASSERT_EQ(ListSetField(1, 3, &top, sizeof top), 0);
    EXPECT_EQ(ListAddRef(1), 34);
    EXPECT_EQ(+Record(1).refCount, 65535);
    top = 0;
    ASSERT_EQ(ListSetField(1, 3, &top, sizeof top), 0);

    // A rule list that names Hosts holds no count, but keeps it from deletion.
    cListItemRow rule;
    // The rule row stored in list 2 adds no reference count. ListReferencingRules still finds list
    // 2: count goes in as the capacity of ids (4) and comes out as 1. Hosts cannot be deleted
    // until Rules and its rows are gone.
    ASSERT_TRUE(rule.FromText(kListItemRU, "NOT.Hosts", nullptr));
    rule.listId = 2;
    ASSERT_EQ(ListItemInsertRow(1, reinterpret_cast<const uint8_t*>(&rule)), 0);
    uint32_t count = 4;
    uint8_t ids[4] = {};
    EXPECT_TRUE(ListReferencingRules(1, &count, ids));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ListDelete("Hosts"), 32);
    EXPECT_EQ(ListDelete("Rules"), 0);
    EXPECT_EQ(ListItemUsedRows(), 0u);
    // Deleting Rules emptied the item rows, so Hosts can now go; the repeated deletion finds no
    // list and returns 31.
    EXPECT_EQ(ListDelete("Hosts"), 0);
    EXPECT_EQ(ListDelete("Hosts"), 31);
}

// With both tables deleted, each call that needs them returns 10, the free budget reads 0, and no
// list counts as referenced.
TEST_F(ListTableTest, WithoutTheTables) {
    ASSERT_TRUE(TabDelete(kListItemTableId));
    ASSERT_TRUE(TabDelete(kListTableId));
    uint8_t id = 0;
    EXPECT_EQ(ListCreate(kListItemIN, "Alpha", nullptr, 1), 10);
    EXPECT_EQ(ListDelete("Alpha"), 10);
    EXPECT_EQ(ListIdByName("Alpha", &id, 0), 10);
    EXPECT_EQ(ListAddRef(1), 10);
    EXPECT_EQ(ListBudgetFree(), 0u);
    EXPECT_FALSE(ListIsReferenced(1));
}

// Unknown type codes give "Unk", "Unknown" and a maximum text length of 0, and 23 of the codes
// 0..29 are known. ListTypeParse accepts long and short names in any letter case. Reserved names
// match in any case, but only as whole names, so "NumClus2" is not reserved.
TEST(ListTypes, NamesAndLimits) {
    EXPECT_STREQ(ListTypeShortName(25), "TUPR");
    EXPECT_STREQ(ListTypeLongName(1), "Rules");
    EXPECT_STREQ(ListTypeLongName(23), "ISDN Numbers Normalized");
    EXPECT_STREQ(ListTypeShortName(10), "Unk");
    EXPECT_STREQ(ListTypeLongName(15), "Unknown");
    uint8_t type = 0;
    EXPECT_EQ(ListTypeParse("icmp message types", &type), 0);
    EXPECT_EQ(type, 16);
    EXPECT_EQ(ListTypeParse("clnum", &type), 0);
    EXPECT_EQ(type, 17);
    EXPECT_EQ(ListTypeParse("XX", &type), 14);
    EXPECT_EQ(ListTypeMaxTextLength(18), 77u);
    EXPECT_EQ(ListTypeMaxTextLength(10), 0u);
    int known = 0;
    for (uint32_t code = 0; code < 30; ++code) known += ListCheckItemType(code) == 0;
    EXPECT_EQ(known, 23);
    EXPECT_TRUE(ListIsReservedName("numclus"));
    EXPECT_FALSE(ListIsReservedName("NumClus2"));
    EXPECT_EQ(ListCheckName(nullptr), 13);
    EXPECT_EQ(ListCheckName("a-b_C9"), 0);
    EXPECT_EQ(ListCheckName("a.b"), 27);
}

}  // namespace
