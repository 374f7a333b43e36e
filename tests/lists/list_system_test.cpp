// The lists the system builds: taking over lists of older names or of a
// wrong shape, filling from the source tables, dropping while referenced,
// the virtual lists over the virtual office arrays, and number macros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/values/party_number.h"
#include "confdb/tables/rows_telephony.h"
#include "lists/list_internal.h"
#include "lists/list_store_fixture.h"

namespace {

class ListSystemTest : public ListStoreTest {
protected:
    static uint32_t Id(const char* name) { return ListFindByName(name, 0); }
    static std::vector<std::string> Texts(uint32_t id) {
        std::vector<std::string> out;
        const uint32_t first = Record(id).firstItem, count = Record(id).itemCount;
        for (uint32_t i = 0; i < count; ++i) {
            char text[200] = {};
            EXPECT_EQ(ListItemText(id, first + i, text, sizeof text, true), 0);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(ListSystemTest, PrivateNetworksTakeOverTheName) {
    for (uint32_t table : {kListTableId, kListItemTableId}) TabGet(table)->ClearModified();
    ASSERT_EQ(ListBuildPrivateNetworks(), 0);
    EXPECT_FALSE(TabGet(kListTableId)->IsModified());
    const uint32_t id = Id("PrivateIpAdd");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(Texts(id).size(), 4u);
    EXPECT_EQ(Texts(id)[3], "192.168.000.000:192.168.255.255");
    EXPECT_EQ(ListBuildPrivateNetworks(), 0);  // built again in place
    EXPECT_EQ(Id("PrivateIpAdd"), id);
    EXPECT_EQ(+Record(id).itemCount, 4u);
    // A change made before stays a change.
    ASSERT_EQ(ListCreate(kListItemIP, "Mine", nullptr, kListKindUser), 0);
    EXPECT_EQ(ListBuildPrivateNetworks(), 0);
    EXPECT_TRUE(TabGet(kListTableId)->IsModified());

    // A list of another shape keeps its items under another name.
    ASSERT_EQ(ListDelete("PrivateIpAdd"), 0);
    ASSERT_EQ(ListCreate(kListItemIP, "PrivateIpAdd", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListItemAdd(Id("PrivateIpAdd"), "1.2.3.4", nullptr), 0);
    EXPECT_EQ(ListBuildPrivateNetworks(), 0);
    EXPECT_EQ(Record(Id("__Renamed_By_Sys")).itemType, kListItemIP);
    EXPECT_EQ(Record(Id("PrivateIpAdd")).itemType, kListItemIR);
    uint8_t listId = 0;
    EXPECT_EQ(ListGetPrivateNetworksId(&listId), 0);
    EXPECT_EQ(listId, Id("PrivateIpAdd"));

    // The second renaming fails: the name is taken.
    ASSERT_EQ(ListDelete("PrivateIpAdd"), 0);
    ASSERT_EQ(ListCreate(kListItemIP, "PrivateIpAdd", nullptr, kListKindUser), 0);
    EXPECT_EQ(ListBuildPrivateNetworks(), 30);
    EXPECT_EQ(Record(Id("PrivateIpAdd")).itemType, kListItemIP);
}

TEST_F(ListSystemTest, GatewayNumbersFromTheTranslationTable) {
    ASSERT_TRUE(TabExists(4158) || TabCreate(4158));
    ASSERT_EQ(TabRecordSize(4158), sizeof(cCdiUserRow));
    uint32_t row = 0;
    for (const char* digits : {"200", "100"}) {
        cCdiUserRow record{};
        record.used = 1;
        record.number.ton = record.number.npi = 0xFF;
        std::strcpy(record.number.digits, digits);
        std::memcpy(TabGetRow(4158, row++), &record, sizeof record);
    }
    // A list of the former name is taken over and filled again.
    ASSERT_EQ(ListCreate(kListItemIN, "CtiIaxNumbers", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListItemAdd(Id("CtiIaxNumbers"), "999", nullptr), 0);
    EXPECT_EQ(ListBuildIaxNumbers(), 0);
    EXPECT_EQ(Id("CtiIaxNumbers"), 0u);
    EXPECT_EQ(Texts(Id("NumIax")), (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(ListAddIaxNumber("300"), 0);
    EXPECT_EQ(ListDeleteIaxNumber("100"), 0);
    EXPECT_EQ(Texts(Id("NumIax")), (std::vector<std::string>{"200", "300"}));
    EXPECT_EQ(ListAddSipNumber("1"), 31);

    // A referenced list stays, empty; without references it goes.
    ASSERT_EQ(ListAddRef(Id("NumIax")), 0);
    EXPECT_EQ(ListDropIaxNumbers(), 0);
    ASSERT_NE(Id("NumIax"), 0u);
    EXPECT_EQ(+Record(Id("NumIax")).itemCount, 0u);
    ASSERT_EQ(ListRelease(Id("NumIax")), 0);
    EXPECT_EQ(ListDropIaxNumbers(), 0);
    EXPECT_EQ(Id("NumIax"), 0u);
    EXPECT_EQ(ListDropIaxNumbers(), 31);
}

// A generated list is filled in one run: each answer and the final order
// are those of the items added one by one, with duplicates told apart by
// their codes, wildcard numbers in their own zone, and wide numbers counted.
TEST_F(ListSystemTest, OneRunFillEqualsAddingOneByOne) {
    const std::vector<std::string> texts = {
        "300", "i300", "100", "12*", "i12*", "12*", "200", "n200", "1?3", "100", "<null>", "x1", "99",
        "1234567890123456789012345678", "i1234567890123456789012345678", "5", "12_", "0#", "7", "i7", "70", "1^"};
    ASSERT_EQ(ListCreate(kListItemIN, "Single", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(kListItemIN, "Run", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(kListItemIN, "Later", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListItemAdd(Id("Later"), "555", nullptr), 0);
    const uint32_t budget = ListBudgetUsed();
    std::vector<int> single, run;
    for (const std::string& text : texts) single.push_back(ListItemAdd(Id("Single"), text.c_str(), nullptr));
    const uint32_t singleBytes = ListBudgetUsed() - budget;
    lists::cItemRunBuilder builder(Id("Run"));
    for (const std::string& text : texts) run.push_back(builder.Add(text.c_str()));
    EXPECT_EQ(ListBudgetUsed() - budget, singleBytes);  // taken when the run is written
    ASSERT_EQ(builder.Finish(), 0);
    EXPECT_EQ(run, single);
    EXPECT_NE(std::count(single.begin(), single.end(), 38), 0);
    EXPECT_EQ(Texts(Id("Run")), Texts(Id("Single")));
    EXPECT_EQ(+Record(Id("Run")).zoneCount, +Record(Id("Single")).zoneCount);
    EXPECT_EQ(+Record(Id("Run")).wideNumbers, +Record(Id("Single")).wideNumbers);
    EXPECT_EQ(ListBudgetUsed() - budget, 2 * singleBytes);
    EXPECT_EQ(Texts(Id("Later")), std::vector<std::string>{"555"});

    // Clearing a run in one move keeps the runs behind it in place.
    const uint32_t used = ListItemUsedRows();
    const uint32_t cleared = Record(Id("Single")).itemCount;
    ASSERT_EQ(ListClear(Id("Single")), 0);
    EXPECT_EQ(ListItemUsedRows(), used - cleared);
    EXPECT_EQ(Texts(Id("Run")).size(), single.size() - std::count_if(single.begin(), single.end(), [](int rc) {
                                           return rc != 0;
                                       }));
    EXPECT_EQ(Texts(Id("Later")), std::vector<std::string>{"555"});
    EXPECT_EQ(ListBudgetUsed() - budget, singleBytes);
    EXPECT_EQ(ListItemAdd(Id("Later"), "556", nullptr), 0);
    EXPECT_EQ(Texts(Id("Later")), (std::vector<std::string>{"555", "556"}));
}

// A generated list built again over the items it holds ends as a build into
// an empty list would leave it: its rows, counters and bytes, the runs of the
// later lists, and the modified state.
TEST_F(ListSystemTest, BuildingAgainOverHeldItemsEqualsABuildFromEmpty) {
    ASSERT_TRUE(TabExists(4158) || TabCreate(4158));
    ASSERT_EQ(TabRecordSize(4158), sizeof(cCdiUserRow));
    auto setNumbers = [](std::vector<const char*> texts) {
        for (uint32_t row = 0; row < 8; ++row) {
            cCdiUserRow record{};
            if (row < texts.size()) {
                record.used = 1;
                record.number.ton = record.number.npi = 0xFF;
                std::strcpy(record.number.digits, texts[row]);
            }
            std::memcpy(TabGetRow(4158, row), &record, sizeof record);
        }
    };
    auto rows = [](uint32_t id) {
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < Record(id).itemCount; ++i) {
            const uint8_t* row = TabGetRow(kListItemTableId, Record(id).firstItem + i);
            bytes.insert(bytes.end(), row, row + sizeof(cListItemRow));
        }
        return bytes;
    };
    // What a build into an empty list leaves, for the numbers given.
    struct Built {
        std::vector<std::string> texts;
        std::vector<uint8_t> rows;
        cListRecord record;
        uint32_t budget;
    };
    auto fromEmpty = [&](std::vector<const char*> texts) {
        setNumbers(texts);
        if (Id("NumIax") != 0) {
            ListClear(Id("NumIax"));
            EXPECT_EQ(+Record(Id("NumIax")).itemCount, 0u);
        }
        EXPECT_EQ(ListBuildIaxNumbers(), 0);
        return Built{Texts(Id("NumIax")), rows(Id("NumIax")), Record(Id("NumIax")), ListBudgetUsed()};
    };
    auto expectAs = [&](const Built& want) {
        const uint32_t id = Id("NumIax");
        EXPECT_EQ(Texts(id), want.texts);
        EXPECT_EQ(rows(id), want.rows);
        EXPECT_EQ(std::memcmp(&Record(id), &want.record, sizeof want.record), 0);
        EXPECT_EQ(ListBudgetUsed(), want.budget);
        EXPECT_EQ(Texts(Id("After")), (std::vector<std::string>{"555", "556"}));
    };
    const std::vector<const char*> first = {"200", "100", "12*", "300", "12345678901234567890", "1?3"};
    const Built firstBuilt = fromEmpty(first);
    ASSERT_EQ(firstBuilt.texts.size(), first.size());
    ASSERT_EQ(ListCreate(kListItemIN, "After", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListItemAdd(Id("After"), "555", nullptr), 0);
    ASSERT_EQ(ListItemAdd(Id("After"), "556", nullptr), 0);
    const Built held = {firstBuilt.texts, firstBuilt.rows, firstBuilt.record, ListBudgetUsed()};

    // The same numbers: nothing changes, and no change is reported.
    for (uint32_t table : {kListTableId, kListItemTableId}) TabGet(table)->ClearModified();
    const uint32_t used = ListItemUsedRows();
    EXPECT_EQ(ListBuildIaxNumbers(), 0);
    expectAs(held);
    EXPECT_EQ(ListItemUsedRows(), used);
    EXPECT_FALSE(TabGet(kListTableId)->IsModified());
    EXPECT_FALSE(TabGet(kListItemTableId)->IsModified());

    // Counters that do not match the items are counted again.
    const_cast<cListRecord&>(Record(Id("NumIax"))).zoneCount += 1;
    const_cast<cListRecord&>(Record(Id("NumIax"))).wideNumbers = 0;
    EXPECT_EQ(ListBuildIaxNumbers(), 0);
    expectAs(held);

    // Other numbers, more and fewer of them: the run of a build from empty.
    for (const std::vector<const char*>& next : {std::vector<const char*>{"50", "200", "12*", "300", "7", "1^", "99"},
                                                 std::vector<const char*>{"300"}}) {
        setNumbers(next);
        EXPECT_EQ(ListBuildIaxNumbers(), 0);
        const std::vector<std::string> texts = Texts(Id("NumIax"));
        const std::vector<uint8_t> bytes = rows(Id("NumIax"));
        const cListRecord record = Record(Id("NumIax"));
        const uint32_t budget = ListBudgetUsed();
        EXPECT_EQ(ListItemUsedRows(), next.size() + 2);
        const Built again = fromEmpty(next);
        EXPECT_EQ(texts, again.texts);
        EXPECT_EQ(bytes, again.rows);
        EXPECT_EQ(std::memcmp(&record, &again.record, sizeof record), 0);
        EXPECT_EQ(budget, again.budget);
        EXPECT_EQ(Texts(Id("After")), (std::vector<std::string>{"555", "556"}));
    }
    // No numbers left: the list is emptied.
    setNumbers({});
    EXPECT_EQ(ListBuildIaxNumbers(), 0);
    EXPECT_EQ(+Record(Id("NumIax")).itemCount, 0u);
    EXPECT_EQ(Texts(Id("After")), (std::vector<std::string>{"555", "556"}));
}

TEST_F(ListSystemTest, VirtualOfficeListsReadTheArraysInPlace) {
    std::vector<cPartyNumber> numbers(3);
    std::vector<const uint8_t*> slots(4001, nullptr);
    for (size_t i = 1; i < numbers.size(); ++i) {
        numbers[i].ton = 16;
        numbers[i].npi = 0xFF;
        std::strcpy(numbers[i].digits, i == 1 ? "39021" : "39022");
        slots[i] = reinterpret_cast<const uint8_t*>(&numbers[i]);
    }
    ASSERT_EQ(ListEnsureVoNetNumbers(slots.data(), 1, 2), 0);
    const uint32_t id = Id("NumVoNet");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(Record(id).kind, kListKindVirtual);
    EXPECT_EQ(Texts(id), (std::vector<std::string>{"021", "022"}));  // the INN text form
    const uint8_t probe[] = {16, 0xFF, '3', '9', '0', '2', '2'};
    EXPECT_EQ(ListMatchValue(id, kListItemINN, probe, sizeof probe, 0, nullptr, nullptr, nullptr, nullptr), 1);

    // With the option off the list yields no entries.
    ASSERT_EQ(ListEnsureVoNetNumbers(slots.data(), 0, 0), 0);
    EXPECT_EQ(Id("NumVoNet"), id);
    EXPECT_EQ(ListVirtualEntry(id, 1), nullptr);
    EXPECT_EQ(ListDropVoNetNumbers(), 0);
    EXPECT_EQ(Id("NumVoNet"), 0u);
}

TEST(ListMacros, NumberTokens) {
    const struct {
        const char* macro;
        const char* digits;
        uint8_t ton;
        const char* built;
    } cases[] = {
        {"u0'NUM.S3'", "39055123", 0, "0055123"},
        {"'NUM.R3'", "123", 16, ""},
        {"'NUM.L9'", "123", 16, "123"},
        {"'NUM.R2'9'NUM'", "123", 16, "239123"},
        {"'NUM.S0'", "123", 16, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.macro);
        uint8_t number[33] = {16, 0xFF};
        std::strcpy(reinterpret_cast<char*>(number + 2), c.digits);
        uint8_t built[33] = {};
        uint32_t capacity = sizeof built;
        ASSERT_TRUE(lists::BuildMacroNumber(reinterpret_cast<const uint8_t*>(c.macro),
                                            static_cast<uint32_t>(std::strlen(c.macro)), number,
                                            2 + static_cast<uint32_t>(std::strlen(c.digits)), built, &capacity));
        EXPECT_EQ(built[0], c.ton);
        EXPECT_STREQ(reinterpret_cast<const char*>(built + 2), c.built);
    }
    uint8_t built[33] = {};
    uint32_t capacity = sizeof built;
    const uint8_t number[] = {0, 0, '1'};
    EXPECT_FALSE(lists::BuildMacroNumber(reinterpret_cast<const uint8_t*>("1#"), 2, number, 3, built, &capacity));
}

}  // namespace
