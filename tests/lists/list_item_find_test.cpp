// The duplicate search of ordered number lists (halving over the items
// without wildcards, one by one over the others) answers what a pass over
// the whole run answers, on runs mixing "any" codes, given codes, letters,
// wildcards and items of equal digits put in without the duplicate check;
// a run out of order is searched item by item. On random lists of every item
// type, each add, delete and find by value answers what the pass in order
// answers, and an add puts the item where the pass would.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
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

// ---- Every item type: the searches of a run against the pass in order ----

// A random item text of the type from a few values each, so that equal items
// come often: TON and NPI letters beside none (255), wildcards, letters of
// either case, single ports beside ranges.
std::string RandomText(uint8_t type, std::mt19937& rng) {
    const auto pick = [&rng](std::initializer_list<const char*> texts) {
        return std::string(texts.begin()[rng() % texts.size()]);
    };
    const auto number = [&]() {
        std::string digits;
        for (uint32_t n = 1 + rng() % 3; n != 0; --n) digits += pick({"1", "2", "9", "c", "C"});
        return pick({"", "", "i", "n", "u", "ie"}) + digits + pick({"", "", "", "*", "?", "_"});
    };
    const auto text = [&](std::initializer_list<const char*> letters, uint32_t longest) {
        std::string t;
        for (uint32_t n = 1 + rng() % longest; n != 0; --n) t += pick(letters);
        return t;
    };
    const auto port = [&rng]() { return std::to_string(20 + rng() % 12); };
    switch (type) {
    case kListItemIN: return number();
    case kListItemCLNUM: return number() + pick({",c1", ",C1", ",c2"});
    case kListItemINN:
        return rng() % 12 == 0 ? "#" : pick({"", "n", "u", "i"}) + text({"1", "2", "9"}, 3) + pick({"", "", "*", "?"});
    case kListItemINR: return number() + pick({",CDI,", ",CGI,"}) + pick({"1", "2"}) + "," + pick({"1", "2"});
    case kListItemIN2T: return number() + "," + pick({"a", "A", "b"});
    case kListItemINP: return number() + "," + pick({"5", "5*", "i5", "6", "u6?"});
    case kListItemIS: return rng() % 12 == 0 ? "#" : text({"a", "A", "b", "B", "1", "?"}, 3) + pick({"", "", "*"});
    case kListItemXN: return rng() % 12 == 0 ? "#" : text({"1", "2", "?"}, 3) + pick({"", "", "*"});
    case kListItemXU: return rng() % 12 == 0 ? "#" : pick({"", "", "*"}) + text({"a", "A", "b", "?", "-"}, 3);
    case kListItemTXT: return text({"a", "A", "b", "B", " "}, 3);
    case kListItemEC: return pick({"c1", "C1", "c2", "c3", "c4", "C5", "c6", "c7", "C8"});
    case kListItemIP: return "10.0.0." + std::to_string(rng() % 24);
    case kListItemIR: {
        const uint32_t a = rng() % 8, b = a + rng() % 3;
        return "10.0.0." + std::to_string(a) + ":10.0.0." + std::to_string(b);
    }
    case kListItemCR: return pick({"ip-1", "Ip-1", "cp-1", "Cp-1", "dns-1", "http-1", "smtp-1", "sntp-1"});
    case kListItemTUP: return rng() % 4 == 0 ? port() + ":" + port() : port();
    case kListItemIPT:
    case kListItemICMPT: return std::to_string(rng() % 24);
    case kListItemMAC:
        return "00:11:22:33:" + pick({"4", "5"}) + "4:" + pick({"0", "1", "2"}) + pick({"a", "A", "b", "B", "5"});
    case kListItemOPC:
        return pick({"*", "d1", "D1", "d2", "(local)", "(LOCAL)"}) + "," + pick({"*", "super", "SUPER", "u1"}) + "," +
               pick({"*", "sip", "SIP", "iax"});
    case kListItemICAUSE:
        return pick({"80", "7F", "EXT", "INT"}) + "," + pick({"1", "2", "1:2", "90:91"}) + pick({"", ",CREQ", ",ANY"});
    case kListItemTUPR: return port() + "," + (rng() % 3 == 0 ? std::string("*") : port());
    default: return "";
    }
}

// The rows in use, as bytes.
std::vector<std::string> UsedRows() {
    std::vector<std::string> rows;
    for (uint32_t i = 1; i <= ListItemUsedRows(); ++i) {
        const cListItemRow* row = lists::ItemRow(i);
        rows.emplace_back(reinterpret_cast<const char*>(row), sizeof *row);
    }
    return rows;
}

class ListItemSearch : public ListItemFind {
protected:
    // The value a text gives in a list of the type (a delete: an INR or
    // IN2T item named by its number alone); false when the text gives none.
    static bool Value(uint8_t id, uint32_t type, const std::string& text, bool deleting, cListItemRow* row) {
        if (deleting && ListItemCheckText(text.c_str(), type) != 0) {
            if ((type != kListItemINR && type != kListItemIN2T) || ListItemCheckText(text.c_str(), kListItemIN) != 0)
                return false;
            type = kListItemIN;
        }
        int code = 0;
        if (ListItemCheckText(text.c_str(), type) != 0 || !row->FromText(type, text.c_str(), &code)) return false;
        row->listId = id;
        return true;
    }
    // The add answers as the pass in order: the equal item it finds, and
    // else the place, in an array otherwise as it was.
    static bool Add(uint8_t id, uint32_t type, const std::string& text) {
        cListItemRow row;
        if (!Value(id, type, text, false, &row)) return false;
        const uint32_t equal = lists::ItemFindInOrder(id, row.value, false);
        EXPECT_EQ(lists::ItemFind(id, row.value, false), equal) << text;
        const uint32_t place = lists::ItemPlace(id, row.value, true);
        EXPECT_EQ(lists::ItemPlace(id, row.value, false), place) << text;
        row.Release(type);
        std::vector<std::string> rows = UsedRows();
        uint32_t duplicate = 0;
        const int rc = ListItemAdd(id, text.c_str(), &duplicate);
        if (equal != 0) {
            EXPECT_EQ(rc, 38) << text;
            EXPECT_EQ(duplicate, equal) << text;
            return false;
        }
        EXPECT_EQ(rc, 0) << text;
        if (rc != 0) return false;
        const cListRecord& list = Record(id);
        const uint32_t at = list.itemCount == 1 ? list.firstItem : place;
        if (at == 0 || at > rows.size() + 1) {
            ADD_FAILURE() << text << " at " << at;
            return false;
        }
        const std::vector<std::string> after = UsedRows();
        rows.insert(rows.begin() + (at - 1), after[at - 1]);
        EXPECT_EQ(after, rows) << text;
        return true;
    }
    // The delete takes away the item the pass in order finds.
    static void Delete(uint8_t id, uint32_t type, const std::string& text) {
        cListItemRow row;
        if (!Value(id, type, text, true, &row)) return;
        const uint32_t equal = lists::ItemFindInOrder(id, row.value, true);
        EXPECT_EQ(lists::ItemFind(id, row.value, true), equal) << text;
        row.Release(type);
        std::vector<std::string> rows = UsedRows();
        const int rc = ListItemDelete(id, text.c_str());
        if (equal == 0) {
            EXPECT_NE(rc, 0) << text;
            return;
        }
        EXPECT_EQ(rc, 0) << text;
        rows.erase(rows.begin() + (equal - 1));
        EXPECT_EQ(UsedRows(), rows) << text;
    }
    static void Find(uint8_t id, uint32_t type, const std::string& text) {
        cListItemRow row;
        if (!Value(id, type, text, false, &row)) return;
        for (const bool exact : {false, true})
            EXPECT_EQ(lists::ItemFind(id, row.value, exact), lists::ItemFindInOrder(id, row.value, exact))
                << text << (exact ? " exact" : " loose");
        row.Release(type);
    }
};

TEST_F(ListItemSearch, EveryTypeAnswersAsThePassInOrder) {
    for (const char* name : {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}) {
        uint16_t cluster = 0;
        ASSERT_EQ(CtiClusAdd(name, &cluster), 0) << name;
    }
    std::mt19937 rng(152);
    for (const uint8_t type : {kListItemIN, kListItemIS, kListItemEC, kListItemXN, kListItemXU, kListItemIP,
                               kListItemIR, kListItemCR, kListItemTUP, kListItemIPT, kListItemMAC, kListItemICMPT,
                               kListItemCLNUM, kListItemINR, kListItemIN2T, kListItemTXT, kListItemOPC,
                               kListItemICAUSE, kListItemINN, kListItemINP, kListItemTUPR}) {
        SCOPED_TRACE(ListTypeShortName(type));
        // The list searched lies between two others in the array.
        const uint8_t before = Make("Before", type), id = Make("Tested", type), after = Make("After", type);
        uint32_t added = 0;
        for (uint32_t step = 0; step < 400; ++step) {
            const std::string text = RandomText(type, rng);
            const uint32_t what = rng() % 20;
            if (what < 9) added += Add(id, type, text) ? 1 : 0;
            else if (what < 11) Add(rng() % 2 ? before : after, type, text);
            else if (what < 14) Delete(id, type, text);
            else if (what < 15) Delete(rng() % 2 ? before : after, type, text);
            else Find(id, type, text);
            // An item changed by parameter behind its value's fields: it sorts
            // as before but equals its text no more.
            const cListRecord& list = Record(id);
            if (step % 100 == 50 && list.itemCount != 0) {
                lists::ItemRow(list.firstItem + rng() % list.itemCount)->value[162] = 1;
                lists::ListOrderForget(0);
            }
            // Late on, a run out of order, as a file may bring it: the
            // searches pass it in order.
            if (step == 320 && list.itemCount >= 2) {
                std::swap(*lists::ItemRow(list.firstItem), *lists::ItemRow(list.firstItem + list.itemCount - 1));
                lists::ListOrderForget(0);
            }
            if (HasFailure()) return;
        }
        EXPECT_GE(added, 20u);
        for (const char* name : {"Before", "Tested", "After"}) ASSERT_EQ(ListDelete(name), 0) << name;
    }
}

}  // namespace
