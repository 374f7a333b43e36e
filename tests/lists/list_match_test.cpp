// Item matching and number search: the value checks, the matchers of each
// kind of list, rule expressions and the three-valued number search.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lists/list_store_fixture.h"

namespace {

class ListMatchTest : public ListStoreTest {
protected:
    // Creates a user list, looks up its id and adds each item text. The EXPECT checks let a test
    // go on after a failure, returning whatever id the lookup left.
    uint8_t Make(const char* name, uint8_t itemType, const std::vector<const char*>& items) {
        EXPECT_EQ(ListCreate(itemType, name, nullptr, kListKindUser), 0) << name;
        uint8_t id = 0;
        EXPECT_TRUE(ListExists(name, &id));
        for (const char* item : items) EXPECT_EQ(ListItemAdd(id, item, nullptr), 0) << item;
        return id;
    }
    // A number record {any; any; digits}.
    static std::string Number(const char* digits, uint8_t ton = 0xFF) {
        // The record is built from two chars so the 0xFF bytes stay inside the string; the digits
        // follow. size() excludes the terminator that c_str() adds for Search.
        std::string record = {static_cast<char>(ton), static_cast<char>(0xFF)};
        return record + digits;
    }
    static int MatchText(uint8_t id, uint32_t kind, const std::string& value) {
        // Passes the bytes and their length as given, a 0 flag and null for every optional output.
        return ListMatchValue(id, kind, value.data(), static_cast<uint32_t>(value.size()), 0, nullptr, nullptr,
                              nullptr, nullptr);
    }
    static int Search(uint8_t id, const char* digits) {
        const std::string record = Number(digits);
        // The search answers 0, 1 or 2 rather than true or false. The record is passed as a C
        // string with no separate length.
        return ListItemsMatch(1, reinterpret_cast<const uint8_t*>(record.c_str()), id, nullptr, nullptr, nullptr,
                              nullptr);
    }
};

TEST_F(ListMatchTest, TextPatternsAndExactItems) {
    const uint8_t xn = Make("Nua", kListItemXN, {"12*", "345"});
    // "12*" takes any digits after 12, while the exact item 345 does not take the longer 3456.
    EXPECT_EQ(MatchText(xn, kListItemXN, "12999"), 1);
    EXPECT_EQ(MatchText(xn, kListItemXN, "345"), 1);
    EXPECT_EQ(MatchText(xn, kListItemXN, "3456"), 0);
    // The last result is 39 after this miss and also after a hit further down; the other codes
    // come from values or calls that are refused.
    EXPECT_EQ(ListLastMatchResult(), 39);
    // A letter makes the value invalid for this kind, giving 37, the code the fixture's Append
    // returns when item text does not parse.
    EXPECT_EQ(MatchText(xn, kListItemXN, "12a"), 0);
    EXPECT_EQ(ListLastMatchResult(), 37);
    // A kind other than the list's own gives 23, and the unknown id 77 gives 31.
    EXPECT_EQ(MatchText(xn, kListItemIP, "1234"), 0);
    EXPECT_EQ(ListLastMatchResult(), 23);
    EXPECT_EQ(MatchText(77, kListItemXN, "1"), 0);
    EXPECT_EQ(ListLastMatchResult(), 31);
    // A valid call after the failures sets the last result back to 39.
    EXPECT_EQ(MatchText(xn, kListItemXN, "345"), 1);
    EXPECT_EQ(ListLastMatchResult(), 39);
    const uint8_t empty = Make("Empty", kListItemXN, {});
    // A list with no items gives 42 rather than the plain-miss result.
    EXPECT_EQ(MatchText(empty, kListItemXN, "1"), 0);
    EXPECT_EQ(ListLastMatchResult(), 42);
}

TEST_F(ListMatchTest, AddressesPortsCausesAndOpc) {
    const uint8_t ranges = Make("Nets", kListItemIR, {"10.0.0.0:10.255.255.255"});
    const uint8_t hosts = Make("Hosts", kListItemIP, {"10.0.0.9", "10.0.0.1"});
    EXPECT_TRUE(ListMatchIpAddress(ranges, 0x0A123456));
    EXPECT_FALSE(ListMatchIpAddress(ranges, 0x0B000000));
    EXPECT_TRUE(ListMatchIpAddress(hosts, 0x0A000009));
    EXPECT_FALSE(ListMatchIpAddress(hosts, 0x0A000002));

    const uint8_t ports = Make("Ports", kListItemTUP, {"1000:2000", "80"});
    // 1500 falls in the range 1000:2000, while 81 is neither in the range nor the single port 80.
    EXPECT_TRUE(ListMatchPort(ports, 1500));
    EXPECT_FALSE(ListMatchPort(ports, 81));
    const uint8_t aliases = Make("Alias", kListItemTUPR, {"8080,*", "443,8443"});
    uint16_t port = 0;
    // A "*" replacement hands back the incoming port unchanged, and "443,8443" maps 443 to 8443. A
    // port named on the left of no item gives false.
    EXPECT_TRUE(ListMatchPortReplace(aliases, 8080, &port));
    EXPECT_EQ(port, 8080);
    EXPECT_TRUE(ListMatchPortReplace(aliases, 443, &port));
    EXPECT_EQ(port, 8443);
    EXPECT_FALSE(ListMatchPortReplace(aliases, 80, &port));

    const uint8_t causes = Make("Causes", kListItemICAUSE, {"INT,10:20"});
    // The bounds 10:20 are read as hex: 0x15 and 0x10 match but 0x21 does not. Read as decimal,
    // 0x15 would be 21, past 20.
    EXPECT_TRUE(ListMatchCause(causes, 255, 0x15, 0));
    EXPECT_TRUE(ListMatchCause(causes, 240, 0x10, 0));
    EXPECT_FALSE(ListMatchCause(causes, 1, 0x15, 0));
    EXPECT_FALSE(ListMatchCause(causes, 255, 0x21, 0));

    const uint8_t opc = Make("Opc", kListItemOPC, {"(Local),*,*", "dev1,bob,SIP"});
    // With the last argument 1 a call for any device matches, and with 0 it does not. Device and
    // user names compare without case, and the fourth argument 4 passes the SIP item where 3 does
    // not.
    EXPECT_TRUE(ListMatchOpc(opc, "any", "joe", 1, 1));
    EXPECT_FALSE(ListMatchOpc(opc, "any", "joe", 1, 0));
    EXPECT_TRUE(ListMatchOpc(opc, "(local)", "joe", 1, 0));
    EXPECT_TRUE(ListMatchOpc(opc, "DEV1", "Bob", 4, 0));
    EXPECT_FALSE(ListMatchOpc(opc, "dev1", "bob", 3, 0));
}

TEST_F(ListMatchTest, NumberListsAndRules) {
    const uint8_t numbers = Make("Nums", kListItemIN, {"*", "123"});
    // The matched item comes back in out as a number record, with its text at offset 2.
    uint8_t out[33] = {};
    uint32_t outLength = sizeof out;
    const std::string value = Number("123");
    EXPECT_EQ(ListMatchValue(numbers, kListItemIN, value.data(), static_cast<uint32_t>(value.size()), 0, nullptr,
                             nullptr, out, &outLength),
              1);
    EXPECT_STREQ(reinterpret_cast<const char*>(out + 2), "*");  // the pattern zone comes first

    const uint8_t exact = Make("Exact", kListItemIN, {"123", "i55"});
    EXPECT_EQ(MatchText(exact, kListItemIN, Number("123", 16)), 1);  // the stored any code
    EXPECT_EQ(MatchText(exact, kListItemIN, Number("55", 32)), 0);   // i does not take n
    EXPECT_EQ(MatchText(exact, kListItemIN, Number("55", 16)), 1);

    const uint8_t replace = Make("Repl", kListItemINR, {"77,CDI,1,2"});
    const std::string seventySeven = Number("77");
    // Length 4 covers the two code bytes and "77". With the fifth argument 1 the item no longer
    // matches as INR, but the same call with kind IN still matches.
    EXPECT_TRUE(ListMatch(replace, kListItemINR, seventySeven.data(), 4, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(ListMatch(replace, kListItemINR, seventySeven.data(), 4, 1, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(ListMatch(replace, kListItemIN, seventySeven.data(), 4, 1, nullptr, nullptr, nullptr, nullptr));

    // Rules: NOT. and AND. over other lists; an AND. with a false left side ends.
    const uint8_t notRule = Make("NotNums", kListItemRU, {"NOT.Exact"});
    // 123 is in Exact, so its NOT is false; 999 is not in Exact, so its NOT is true.
    EXPECT_EQ(MatchText(notRule, kListItemIN, Number("123")), 0);
    EXPECT_EQ(MatchText(notRule, kListItemIN, Number("999")), 1);
    const uint8_t andRule = Make("Both", kListItemRU, {"Exact.AND.Nums"});
    // 123 is in both lists; 999 is not in Exact, so the AND fails on its left side.
    EXPECT_EQ(MatchText(andRule, kListItemIN, Number("123")), 1);
    EXPECT_EQ(MatchText(andRule, kListItemIN, Number("999")), 0);
    // An operand whose list is gone is stepped over with the marks kept: the
    // NOT. before it applies to the next operand, and "NOT." alone before it
    // leaves no operand that counts, which matches every value.
    const uint8_t gone = Make("Gone", kListItemIN, {"5"});
    const uint8_t skip = Make("Skip", kListItemRU, {"NOT.Gone.AND.Exact"});
    const uint8_t alone = Make("Alone", kListItemRU, {"NOT.Gone"});
    ASSERT_EQ(ListClear(gone), 0);
    // ListClear empties the run first, so no item rows stay with the record. Its kind is then set
    // to 0 directly in the table, leaving both rules naming a list that no longer exists.
    cListRecord& goneRecord = const_cast<cListRecord&>(Record(gone));
    goneRecord.kind = 0;
    EXPECT_EQ(MatchText(skip, kListItemIN, Number("123")), 0);
    EXPECT_EQ(MatchText(skip, kListItemIN, Number("999")), 1);
    EXPECT_EQ(MatchText(alone, kListItemIN, Number("123")), 1);
    EXPECT_EQ(MatchText(alone, kListItemIN, Number("5")), 1);
}

TEST_F(ListMatchTest, NumberSearchGivesPartialMatches) {
    const uint8_t numbers = Make("Nums", kListItemIN, {"02^", "0212"});
    // 021 and 0212 give 1, the shorter 02 gives 2 and 03 gives 0, so the search has a third answer
    // besides match and miss.
    EXPECT_EQ(Search(numbers, "021"), 1);
    EXPECT_EQ(Search(numbers, "0212"), 1);
    EXPECT_EQ(Search(numbers, "02"), 2);
    EXPECT_EQ(Search(numbers, "03"), 0);

    Make("Full", kListItemIN, {"1234"});
    const uint8_t notFull = Make("NotFull", kListItemRU, {"NOT.Full"});
    // Under NOT, a full match of 1234 becomes 0 and a miss of 99 becomes 1, but the partial result
    // for 12 stays 2.
    EXPECT_EQ(Search(notFull, "1234"), 0);
    EXPECT_EQ(Search(notFull, "12"), 2);
    EXPECT_EQ(Search(notFull, "99"), 1);
    const uint8_t partialAnd = Make("PartAnd", kListItemRU, {"Nums.AND.Full"});
    // 0212 is in Nums but not in Full, so the AND gives 0.
    EXPECT_EQ(Search(partialAnd, "0212"), 0);
}

TEST_F(ListMatchTest, LongPairPatternsAreFoundFirst) {
    const uint8_t pairs = Make("Pairs", kListItemINP, {"123*,*", "1234567890123456789*,*"});
    uint8_t out[56] = {};
    uint32_t outLength = sizeof out;
    const std::string value = Number("12345678901234567890123");
    // Both items match the 23-digit value, yet the longer pattern is returned, even though it was
    // added second.
    EXPECT_EQ(ListMatchValue(pairs, kListItemIN, value.data(), static_cast<uint32_t>(value.size()), 0, nullptr,
                             nullptr, out, &outLength),
              1);
    // outLength stays at the full 56 bytes.
    EXPECT_EQ(outLength, 56u);
    EXPECT_STREQ(reinterpret_cast<const char*>(out + 2), "1234567890123456789*");
}

}  // namespace
