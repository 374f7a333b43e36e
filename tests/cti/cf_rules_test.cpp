// The call-forward rules table: owner and priority order, the value checks
// with their list references, the load order, and the matching of calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../users/user_store_fixture.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_cti.h"
#include "cti/services/cf_commands.h"
#include "cti/services/cf_rules_internal.h"
#include "cti/services/cf_service.h"
#include "lists/list_service.h"

namespace {

// Owner kinds of a rule; kind 3 is refused as out of range.
constexpr uint8_t kUser = 1, kGroup = 2;

// Works on rule table 4106 and table 4103 directly through the CtiCf functions and TabSetParam,
// without the command line.
class CfRulesTest : public UserStoreTest {
protected:
    void SetUp() override {
        UserStoreTest::SetUp();
        for (uint32_t id : {4103u, 4106u}) ASSERT_TRUE(TabCreate(id));
    }

    // Writable view of a rule row, used both to read results and to build load images.
    static cCfRuleRecord& Rule(uint32_t row) { return *reinterpret_cast<cCfRuleRecord*>(TabGetRow(4106, row)); }

    // The owners of the used rows in row order, as "u5 u7 g5".
    static std::string Owners() {
        // Stops at the first row whose ownerKind is 0, which relies on used rows being packed at
        // the front of the 500-row table.
        std::string text;
        for (uint32_t row = 0; row < 500 && Rule(row).ownerKind != 0; ++row)
            text += (text.empty() ? "" : " ") + std::string(Rule(row).ownerKind == kUser ? "u" : "g") +
                    std::to_string(Rule(row).ownerId);
        return text;
    }

    // The default PR 1 puts the new rule first among its owner's rules.
    static uint32_t Add(uint8_t kind, uint32_t id, uint32_t pr = 1) {
        uint32_t row = 0;
        EXPECT_EQ(CtiCfAddRule(kind, id, pr, &row), CFG_SUCCESS);
        return row;
    }

    // The value's size is passed as its length, so the template argument chooses the field width
    // (one byte for flags and codes, two for TOUT).
    template <typename T>
    static CfgError Set(uint32_t row, uint16_t id, T value) {
        uint32_t length = sizeof value;
        return TabSetParam(4106, row, id, &value, &length);
    }

    // Marks a rule by its TOUT so that its place can be followed.
    static void Mark(uint32_t row, uint16_t tout) { ASSERT_EQ(Set<uint16_t>(row, 13, tout), CFG_SUCCESS); }
};

TEST_F(CfRulesTest, RulesStandInOwnerAndPriorityOrder) {
    Add(kUser, 9);
    Add(kGroup, 5);
    Add(kUser, 5);
    Add(kUser, 7);  // the first rule of user 7 goes between users 5 and 9
    EXPECT_EQ(Owners(), "u5 u7 u9 g5");
    // Users and groups are counted apart.
    EXPECT_EQ(CtiCfUserRuleCount(), 3u);
    EXPECT_EQ(CtiCfGroupRuleCount(), 1u);

    // PR 1 goes first, a PR beyond the end is the owner's last.
    Mark(Add(kUser, 7, 1), 21);
    // PR 9 is past the end of user 7's two rules, so the rule becomes PR 3.
    Mark(Add(kUser, 7, 9), 23);
    uint32_t count = 0;
    ASSERT_EQ(CtiCfGetOwnerRuleCount(kUser, 7, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 3u);
    uint32_t row = 0;
    ASSERT_EQ(CtiCfGetRuleIndex(kUser, 7, 1, &row), CFG_SUCCESS);
    EXPECT_EQ(+Rule(row).tout, 21);
    ASSERT_EQ(CtiCfGetRuleIndex(kUser, 7, 3, &row), CFG_SUCCESS);
    EXPECT_EQ(+Rule(row).tout, 23);
    // User 7 has only three rules, so PR 4 does not exist.
    EXPECT_FALSE(CtiCfRuleExists(kUser, 7, 4, nullptr));

    // Move PR 1 to PR 99: it becomes the last; the others keep their order.
    ASSERT_EQ(CtiCfMoveRule(kUser, 7, 1, 99), CFG_SUCCESS);
    // After the move the TOUT 21 rule is PR 3 and the TOUT 23 rule slid up to PR 2.
    ASSERT_EQ(CtiCfGetRuleIndex(kUser, 7, 3, &row), CFG_SUCCESS);
    EXPECT_EQ(+Rule(row).tout, 21);
    ASSERT_EQ(CtiCfGetRuleIndex(kUser, 7, 2, &row), CFG_SUCCESS);
    EXPECT_EQ(+Rule(row).tout, 23);
    // A missing source PR gives 59, the same code as deleting the rules of an owner that has none.
    EXPECT_EQ(CtiCfMoveRule(kUser, 7, 5, 1), 59);
    // A PR beyond the owner's count is accepted, but 501 is past the 500-row table and refused.
    EXPECT_EQ(CtiCfMoveRule(kUser, 7, 1, 501), CFG_OUT_OF_RANGE);

    // Deleting keeps the rest in order and the freed record defaulted at the end.
    ASSERT_EQ(CtiCfRemoveRule(kUser, 7, 2), CFG_SUCCESS);
    // Of user 7's three rules two remain, between users 5 and 9.
    EXPECT_EQ(Owners(), "u5 u7 u7 u9 g5");
    // Five rules remain in rows 0 to 4, so row 5 is the freed record, returned to its defaults.
    EXPECT_EQ(Rule(5).ownerKind, 0);
    EXPECT_EQ(+Rule(5).tout, 15);
    EXPECT_EQ(CtiCfRemoveRuleRow(kUser, 5, 1), CFG_INVALID_INDEX);  // row 1 is user 7's
    ASSERT_EQ(CtiCfDeleteOwnerRules(kUser, 7), CFG_SUCCESS);
    EXPECT_EQ(Owners(), "u5 u9 g5");
    EXPECT_EQ(CtiCfDeleteOwnerRules(kUser, 7), 59);
    // Only the three rules of users 5 and 9 and group 5 are left.
    EXPECT_EQ(TabRowCount(4106), 3u);
}

TEST_F(CfRulesTest, OwnerChecksAndFullTable) {
    // Group 252 is out of range, while ids 1 to 250 are accepted in the fill below.
    EXPECT_EQ(CtiCfAddRule(kGroup, 252, 1, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(CtiCfAddRule(kUser, 0, 1, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(CtiCfAddRule(3, 1, 1, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(CtiCfAddRule(kUser, 1, 0, nullptr), CFG_OUT_OF_RANGE);
    uint16_t super = 0;
    ASSERT_EQ(UserIdByName("super", &super), 0);
    // The super user gives 121 both when adding a rule and when only the owner is checked.
    EXPECT_EQ(CtiCfAddRule(kUser, super, 1, nullptr), 121);
    EXPECT_EQ(CtiCfCheckOwner(kUser, super), 121);

    // 500 adds fill the table; the ids cycle through 1 to 250, so each group gets two rules.
    for (uint32_t i = 0; i < 500; ++i) ASSERT_EQ(CtiCfAddRule(kGroup, 1 + i % 250, 1, nullptr), CFG_SUCCESS) << i;
    // The table-full test comes before the owner check.
    EXPECT_EQ(CtiCfAddRule(kGroup, 252, 1, nullptr), CFG_TABLE_FULL);
    TabDelete(4106);
    // Once table 4106 is deleted, adds report it missing.
    EXPECT_EQ(CtiCfAddRule(kGroup, 1, 1, nullptr), CFG_TABLE_NOT_PRESENT);
    // Queries on the missing table give false and 0 rather than an error.
    EXPECT_FALSE(CtiCfRuleExists(kGroup, 1, 1, nullptr));
    EXPECT_EQ(CtiCfUserRuleCount(), 0u);
}

TEST_F(CfRulesTest, ValueChecksAndTheirSideEffects) {
    const uint32_t row = Add(kUser, 4);
    // ACTION resets RULE when it changes; VM allows no FORK.
    ASSERT_EQ(Set<uint8_t>(row, 9, 1), CFG_SUCCESS);
    // RULE is a bit mask: 1 ALWAYS, 2 BUSY, 4 NOANS, 16 FORK. 30 (2+4+8+16) is accepted, but 31
    // adds ALWAYS to the others and is refused.
    ASSERT_EQ(Set<uint8_t>(row, 12, 30), CFG_SUCCESS);
    EXPECT_EQ(Set<uint8_t>(row, 12, 31), CFG_INVALID_VALUE);
    // The action changes from CF (1) to VM (4), which resets RULE to 12 (4+8).
    ASSERT_EQ(Set<uint8_t>(row, 9, 4), CFG_SUCCESS);
    EXPECT_EQ(Rule(row).rule, 12);
    // 16 is the FORK bit, refused with VM; 3 combines ALWAYS with BUSY and is refused too.
    EXPECT_EQ(Set<uint8_t>(row, 12, 16), CFG_INVALID_VALUE);
    EXPECT_EQ(Set<uint8_t>(row, 12, 3), CFG_INVALID_VALUE);
    ASSERT_EQ(Set<uint8_t>(row, 12, 2), CFG_SUCCESS);
    ASSERT_EQ(Set<uint8_t>(row, 9, 4), CFG_SUCCESS);  // the same action leaves RULE
    EXPECT_EQ(Rule(row).rule, 2);
    // Action 3 is refused in a rule.
    EXPECT_EQ(Set<uint8_t>(row, 9, 3), CFG_INVALID_VALUE);

    // Clearing ENABLED clears IN-USE; setting it leaves IN-USE alone.
    ASSERT_EQ(Set<uint8_t>(row, 3, 1), CFG_SUCCESS);
    // Field 3 is ENABLED and field 4 IN-USE.
    ASSERT_EQ(Set<uint8_t>(row, 4, 1), CFG_SUCCESS);
    ASSERT_EQ(Set<uint8_t>(row, 3, 0), CFG_SUCCESS);
    EXPECT_EQ(Rule(row).inUse, 0);
    ASSERT_EQ(Set<uint8_t>(row, 3, 1), CFG_SUCCESS);
    EXPECT_EQ(Rule(row).inUse, 0);

    // Each case sets one field with an explicit length: TOUT (13) must lie in 5..180, field 15 in
    // 0..180, field 16 below 2, interface (5) 6 has no keyword, and fields 14 and 4 take no 2.
    const struct {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError rc;
    } ranges[] = {
        {13, 4, 2, CFG_OUT_OF_RANGE}, {13, 181, 2, CFG_OUT_OF_RANGE}, {13, 180, 2, CFG_SUCCESS},
        {15, 0, 1, CFG_SUCCESS},      {15, 181, 1, CFG_OUT_OF_RANGE}, {16, 2, 1, CFG_OUT_OF_RANGE},
        {5, 6, 1, CFG_INVALID_VALUE}, {14, 2, 1, CFG_INVALID_VALUE},  {4, 2, 1, CFG_INVALID_VALUE},
    };
    for (const auto& c : ranges) {
        // Copies are needed because TabSetParam takes the value and its length by pointer.
        uint32_t value = c.value, length = c.length;
        EXPECT_EQ(TabSetParam(4106, row, c.id, &value, &length), c.rc) << c.id << " " << c.value;
    }

    // CGI: a missing presentation needs screening "any".
    cPartyNumberFull cgi{};
    // Presentation 254 marks a missing presentation, and screening 255 stands for any.
    cgi.Init();
    std::strcpy(cgi.digits, "12*");
    cgi.presentation = 254;
    cgi.screening = 0;
    EXPECT_EQ(Set(row, 7, cgi), CFG_INVALID_VALUE);
    cgi.screening = 255;
    EXPECT_EQ(Set(row, 7, cgi), CFG_SUCCESS);
}

TEST_F(CfRulesTest, ListReferencesAreCountedAndNormalised) {
    // A CLNUM list usable in numbers and an IP list that is not.
    ASSERT_EQ(ListCreate(kListItemCLNUM, "nums", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(kListItemIP, "addrs", nullptr, kListKindUser), 0);
    uint8_t nums = 0;
    ASSERT_TRUE(ListExists("nums", &nums));
    const uint32_t row = Add(kUser, 4);
    cPartyNumber cdi{};
    cdi.InitAny();
    std::strcpy(cdi.digits, "123'nums'");
    // Field 6 is CDI; the stored digits keep the quotes but hold the list's id instead of its
    // name.
    ASSERT_EQ(Set(row, 6, cdi), CFG_SUCCESS);
    EXPECT_EQ(std::string(Rule(row).cdi.digits), "123'" + std::to_string(nums) + "'");
    EXPECT_TRUE(ListIsReferenced(nums));
    EXPECT_TRUE(TabGet(4106)->RowUsesList(row, nums));

    std::strcpy(cdi.digits, "1*'nums'");
    // Digits with a wildcard before a list are out of range.
    EXPECT_EQ(Set(row, 6, cdi), CFG_OUT_OF_RANGE);
    std::strcpy(cdi.digits, "'addrs'");
    EXPECT_EQ(Set(row, 6, cdi), CFG_INVALID_LIST_TYPE);
    std::strcpy(cdi.digits, "'nolist'");
    EXPECT_EQ(Set(row, 6, cdi), CFG_LIST_MISSING);
    // Each refused value leaves the earlier reference to nums in place.
    EXPECT_TRUE(ListIsReferenced(nums));

    std::strcpy(cdi.digits, "12a");
    // A letter among the digits is refused.
    ASSERT_EQ(Set(row, 6, cdi), CFG_INVALID_VALUE);
    std::strcpy(cdi.digits, "123");
    ASSERT_EQ(Set(row, 6, cdi), CFG_SUCCESS);
    // Plain digits hold no list, so setting them releases nums.
    EXPECT_FALSE(ListIsReferenced(nums));

    // Deleting the rule gives back its reference.
    std::strcpy(cdi.digits, "'nums'");
    // The reference is taken again so that deleting the rule can be seen to release it.
    ASSERT_EQ(Set(row, 6, cdi), CFG_SUCCESS);
    ASSERT_EQ(CtiCfRemoveRule(kUser, 4, 1), CFG_SUCCESS);
    EXPECT_FALSE(ListIsReferenced(nums));

    // When the old list cannot be released, the new one keeps no reference
    // and the value is refused.
    ASSERT_EQ(ListCreate(kListItemIN, "more", nullptr, kListKindUser), 0);
    // The new value names a different list of another item type.
    uint8_t more = 0;
    ASSERT_TRUE(ListExists("more", &more));
    const uint32_t again = Add(kUser, 4);
    std::strcpy(cdi.digits, "'nums'");
    ASSERT_EQ(Set(again, 6, cdi), CFG_SUCCESS);
    // Zeroing the first byte of the list's row in table 4100 makes the list look absent while the
    // rule still names it.
    TabGetRow(4100, nums)[0] = 0;  // the old list vanishes under the rule
    std::strcpy(cdi.digits, "'more'");
    // Releasing the old list fails, so the new value is refused and more is not referenced.
    EXPECT_EQ(Set(again, 6, cdi), CFG_LIST_MISSING);
    EXPECT_FALSE(ListIsReferenced(more));
}

TEST_F(CfRulesTest, LoadPacksAndSortsTheRules) {
    // The image starts as a copy of the table's current rows, so unused slots hold default
    // records.
    std::vector<cCfRuleRecord> image(500);
    for (uint32_t row = 0; row < 500; ++row) image[row] = Rule(row);
    // Writes owner and TOUT into one slot of the image, the TOUT marking where the rule ends up.
    auto put = [&](uint32_t slot, uint8_t kind, uint16_t id, uint16_t tout) {
        image[slot].ownerKind = kind;
        image[slot].ownerId = id;
        image[slot].tout = tout;
    };
    // Rules in slots 0, 2, 3 and 7: a group ahead of users, gaps between them, and user 9 ahead of
    // user 4.
    put(0, kGroup, 2, 1);
    put(2, kUser, 9, 2);
    put(3, kUser, 9, 3);
    put(7, kUser, 4, 4);
    CTabConfBlock* table = TabGet(4106);
    ASSERT_EQ(table->LoadAllRows(sizeof(cCfRuleRecord), reinterpret_cast<const uint8_t*>(image.data()),
                                 static_cast<uint32_t>(image.size() * sizeof(cCfRuleRecord))),
              CFG_SUCCESS);
    // The load packs the rules to the front and sorts them: users before groups, lower ids first.
    EXPECT_EQ(Owners(), "u4 u9 u9 g2");
    EXPECT_EQ(+Rule(1).tout, 2);  // the rules of user 9 keep their order
    EXPECT_EQ(+Rule(2).tout, 3);
    EXPECT_EQ(CtiCfUserRuleCount(), 3u);
    // Only the four filled slots count as rows.
    EXPECT_EQ(TabRowCount(4106), 4u);

    // A well-formed image loads unchanged.
    for (uint32_t row = 0; row < 500; ++row) image[row] = Rule(row);
    // An image that is already packed and sorted is reloaded to check that loading leaves it as it
    // is.
    ASSERT_EQ(table->LoadAllRows(sizeof(cCfRuleRecord), reinterpret_cast<const uint8_t*>(image.data()),
                                 static_cast<uint32_t>(image.size() * sizeof(cCfRuleRecord))),
              CFG_SUCCESS);
    // memcmp compares whole records, so every field of every row, unused ones included, must be
    // unchanged.
    for (uint32_t row = 0; row < 500; ++row)
        ASSERT_EQ(std::memcmp(&Rule(row), &image[row], sizeof(cCfRuleRecord)), 0) << row;
}

class CfMatchTest : public CfRulesTest {
protected:
    void SetUp() override {
        CfRulesTest::SetUp();
        monday.day = 7;  // 7 December 2026, a Monday
        monday.month = 12;
        monday.year = 2026;
        monday.hour = 12;
        // The calling number 123 with ton 32 (national) and the called number 456, used by every
        // ask.
        calling.Init();
        std::strcpy(calling.digits, "123");
        calling.ton = 32;
        called.InitAny();
        std::strcpy(called.digits, "456");
    }

    // An active rule of user 4 with an action and a condition mask.
    uint32_t Active(uint8_t action, uint8_t rule, uint32_t pr = 99) {
        // The default PR 99 appends each rule, so rules stand in the order the test makes them.
        const uint32_t row = Add(kUser, 4, pr);
        EXPECT_EQ(Set<uint8_t>(row, 3, 1), CFG_SUCCESS);
        EXPECT_EQ(Set<uint8_t>(row, 4, 1), CFG_SUCCESS);
        EXPECT_EQ(Set<uint8_t>(row, 9, action), CFG_SUCCESS);
        EXPECT_EQ(Set<uint8_t>(row, 12, rule), CFG_SUCCESS);
        return row;
    }

    // The length arguments are a fixed part plus the three digits of the numbers set in SetUp;
    // other lengths are tested below.
    int Ask(uint8_t reason, uint8_t kind = kUser, uint16_t owner = 4, uint8_t interface = 1) {
        target.Init();
        return CtiCfGetPreferencesForCall(kind, owner, interface, reason, monday,
                                          reinterpret_cast<const char*>(&calling), 4 + 3,
                                          reinterpret_cast<const char*>(&called), 2 + 3, &target);
    }

    // Same call shape as Ask, for the forward mask of user 4 on interface 1.
    int Mask(uint8_t* mask) {
        return CtiCfGetForwardMask(kUser, 4, 1, monday, reinterpret_cast<const char*>(&calling), 7,
                                   reinterpret_cast<const char*>(&called), 5, mask);
    }

    // Changed by single tests to move the time of the call.
    cDateTime monday{};
    cPartyNumberFull calling{};
    cPartyNumber called{};
    cCfTarget target{};
};

TEST_F(CfMatchTest, FirstApplyingRuleAnswers) {
    // DND for BUSY stands first; CF for BUSY and NOANS stands second.
    Active(2, 2);  // DND for BUSY
    const uint32_t cf = Active(1, 6);  // CF for BUSY and NOANS
    cPartyNumber cdo{};
    cdo.InitAny();
    cdo.ton = cdo.npi = 0;
    std::strcpy(cdo.digits, "123");
    // Field 10 is the CF destination (CDO), 13 TOUT and 15 the delay that comes back in
    // target.delay.
    ASSERT_EQ(Set(cf, 10, cdo), CFG_SUCCESS);
    ASSERT_EQ(Set<uint16_t>(cf, 13, 33), CFG_SUCCESS);
    ASSERT_EQ(Set<uint8_t>(cf, 15, 7), CFG_SUCCESS);

    // Reason 1 (BUSY) is covered by both rules; the first one, DND, answers.
    ASSERT_EQ(Ask(1), 0);
    EXPECT_EQ(target.action, 2);
    // Reason 2 (NOANS) is covered only by the CF rule, whose destination, timeout and delay are
    // copied into target.
    ASSERT_EQ(Ask(2), 0);
    EXPECT_EQ(target.action, 1);
    EXPECT_STREQ(target.destination.digits, "123");
    EXPECT_EQ(+target.timeout, 33);
    EXPECT_EQ(target.delay, 7);
    EXPECT_EQ(target.ownerKind, kUser);
    EXPECT_EQ(Ask(0), 196);  // ALWAYS is in no mask
    // Reason r checks bit 1<<r; reason 5 lies in no mask.
    EXPECT_EQ(Ask(5), 196);

    // Number lengths out of range give 196 at once; "super" 121.
    EXPECT_EQ(CtiCfGetPreferencesForCall(kUser, 4, 1, 1, monday, "", 3, "", 2, &target), 196);
    // A called length of 34 is refused at once.
    EXPECT_EQ(CtiCfGetPreferencesForCall(kUser, 4, 1, 1, monday, "", 4, "", 34, &target), 196);
    uint16_t super = 0;
    ASSERT_EQ(UserIdByName("super", &super), 0);
    EXPECT_EQ(Ask(1, kUser, super), 121);
}

TEST_F(CfMatchTest, ConditionsOfARule) {
    const uint32_t row = Active(2, 1);  // DND ALWAYS
    ASSERT_EQ(Ask(0), 0);
    // The ALWAYS mask covers only reason 0, so BUSY has no match.
    EXPECT_EQ(Ask(1), 196);

    // Interface: IF 3 (IAX) is not for CTIP calls.
    ASSERT_EQ(Set<uint8_t>(row, 5, 3), CFG_SUCCESS);
    EXPECT_EQ(Ask(0), 196);
    // The same rule answers when the call comes in on interface 3.
    EXPECT_EQ(Ask(0, kUser, 4, 3), 0);
    // Interface 0 matches any interface again.
    ASSERT_EQ(Set<uint8_t>(row, 5, 0), CFG_SUCCESS);

    // Times: weekdays 08:00-18:00 not on Saturday; over midnight.
    cSchedule s{};
    // Field 17 is the time schedule.
    ASSERT_EQ(s.Parse("MO-FR,08:00-18:00"), 0);
    ASSERT_EQ(Set(row, 17, s), CFG_SUCCESS);
    EXPECT_EQ(Ask(0), 0);
    monday.day = 12;  // Saturday
    EXPECT_EQ(Ask(0), 196);
    // A window over midnight: 23:00 and 05:00 match and noon does not, on any day including this
    // Saturday.
    ASSERT_EQ(s.Parse("ALL,22:00-06:00"), 0);
    ASSERT_EQ(Set(row, 17, s), CFG_SUCCESS);
    monday.hour = 23;
    EXPECT_EQ(Ask(0), 0);
    monday.hour = 5;
    EXPECT_EQ(Ask(0), 0);
    monday.hour = 12;
    EXPECT_EQ(Ask(0), 196);
    // The "#" schedule matches at no time.
    ASSERT_EQ(s.Parse("#"), 0);
    ASSERT_EQ(Set(row, 17, s), CFG_SUCCESS);
    monday.hour = 23;
    EXPECT_EQ(Ask(0), 196);
    // An always-schedule restores the rule for the number checks.
    s.InitAlways();
    ASSERT_EQ(Set(row, 17, s), CFG_SUCCESS);

    // Numbers: a partial CDI match fails; CGI attributes.
    cPartyNumber cdi{};
    cdi.InitAny();
    std::strcpy(cdi.digits, "4567");
    // The rule's 4567 does not equal the called 456, so the rule does not apply.
    ASSERT_EQ(Set(row, 6, cdi), CFG_SUCCESS);
    EXPECT_EQ(Ask(0), 196);
    std::strcpy(cdi.digits, "45*");
    ASSERT_EQ(Set(row, 6, cdi), CFG_SUCCESS);
    // The trailing wildcard makes 45* match 456.
    EXPECT_EQ(Ask(0), 0);

    cPartyNumberFull cgi{};
    cgi.Init();
    std::strcpy(cgi.digits, "123");
    cgi.ton = 32;  // national
    // The rule's CGI must match the calling number's ton and digits.
    ASSERT_EQ(Set(row, 7, cgi), CFG_SUCCESS);
    EXPECT_EQ(Ask(0), 0);
    calling.ton = 16;  // international
    EXPECT_EQ(Ask(0), 196);
    calling.ton = 32;
    std::strcpy(calling.digits, "999");
    EXPECT_EQ(Ask(0), 196);
    std::strcpy(calling.digits, "123");
    // With presentation 0 in the rule, a call with presentation 32 does not match.
    cgi.presentation = 0;
    ASSERT_EQ(Set(row, 7, cgi), CFG_SUCCESS);
    calling.presentation = 32;
    EXPECT_EQ(Ask(0), 196);
    calling.presentation = 254;  // missing: presentation and screening not tested
    EXPECT_EQ(Ask(0), 0);

    // Not in use, or no action: never.
    ASSERT_EQ(Set<uint8_t>(row, 4, 0), CFG_SUCCESS);
    // With IN-USE cleared the rule no longer answers.
    EXPECT_EQ(Ask(0), 196);
}

TEST_F(CfMatchTest, VoiceMailAndGroupAnswers) {
    const uint32_t row = Active(4, 4);  // VM for NOANS
    cPartyNumber cdo{};
    cdo.InitAny();
    std::strcpy(cdo.digits, "777");
    // The CDO is set, but the VM answer leaves the destination as "*" with ton 255.
    ASSERT_EQ(Set(row, 10, cdo), CFG_SUCCESS);
    ASSERT_EQ(Ask(2), 0);
    EXPECT_EQ(target.action, 4);
    EXPECT_STREQ(target.destination.digits, "*");
    EXPECT_EQ(target.destination.ton, 255);

    uint32_t groupRow = 0;
    ASSERT_EQ(GroupAdd("sales", &groupRow), CFG_SUCCESS);
    uint16_t group = 0;
    ASSERT_EQ(GroupGetIdByName("sales", &group), CFG_SUCCESS);
    const uint32_t g = Add(kGroup, group);
    ASSERT_EQ(Set<uint8_t>(g, 3, 1), CFG_SUCCESS);
    ASSERT_EQ(Set<uint8_t>(g, 4, 1), CFG_SUCCESS);
    // A DND rule for the group with RULE left at its default, which the reason-0 ask shows covers
    // ALWAYS.
    ASSERT_EQ(Set<uint8_t>(g, 9, 2), CFG_SUCCESS);
    ASSERT_EQ(Ask(0, kGroup, group), 0);
    EXPECT_EQ(target.ownerKind, kGroup);
    // A group answer carries the group's name as well as the owner kind.
    EXPECT_STREQ(target.groupName, "sales");
}

TEST_F(CfMatchTest, ForwardMaskOfTheApplyingCfRules) {
    // Prefilled with 0xFF to show the function writes 0 when no rule applies.
    uint8_t mask = 0xFF;
    ASSERT_EQ(Mask(&mask), 0);
    EXPECT_EQ(mask, 0);  // overwritten, no rule
    Active(1, 2);   // BUSY
    Active(1, 20);  // NOANS,FORK
    Active(2, 8);   // DND never contributes
    Active(4, 8);   // nor VM
    ASSERT_EQ(Mask(&mask), 0);
    // 22 is BUSY (2) joined with NOANS and FORK (4+16); the DND and VM rules add nothing.
    EXPECT_EQ(mask, 22);
    Active(1, 1);  // ALWAYS
    ASSERT_EQ(Mask(&mask), 0);
    // Once a CF ALWAYS rule applies the mask is 1 alone, not joined with the other bits.
    EXPECT_EQ(mask, 1);
    // A null mask pointer is refused with CFG_INVALID_VALUE.
    EXPECT_EQ(CtiCfGetForwardMask(kUser, 4, 1, monday, "", 4, "", 2, nullptr), CFG_INVALID_VALUE);
    // A calling length of 26 gives 196.
    EXPECT_EQ(CtiCfGetForwardMask(kUser, 4, 1, monday, "", 26, "", 2, &mask), 196);
}

TEST(CfCodes, KeywordsOfTheRuleFields) {
    uint8_t code = 0;
    // "*" parses to interface 0, whose name is ANY.
    EXPECT_EQ(CtiParseInterfaceType("*", &code), 0);
    EXPECT_EQ(code, 0);
    // Keywords are matched in any case.
    EXPECT_EQ(CtiParseInterfaceType("sip", &code), 0);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(CtiParseInterfaceType("X", &code), CFG_INVALID_VALUE);
    EXPECT_STREQ(CtiInterfaceTypeName(0), "ANY");
    EXPECT_STREQ(CtiInterfaceTypeName(6), "UNKNOWN");
    // A keyword may hold spaces, while a lone space is refused.
    EXPECT_EQ(CtiCfParseAction("do not disturb", &code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(CtiCfParseAction(" ", &code), CFG_INVALID_VALUE);
    EXPECT_STREQ(CtiCfActionKeyword(4), "VM");
    EXPECT_STREQ(CtiCfActionName(4), "Voice Mail");
    // An action code with no keyword gives NA, as interface 6 gives UNKNOWN.
    EXPECT_STREQ(CtiCfActionKeyword(9), "NA");
    EXPECT_EQ(CtiParseCfReason("noanswer", &code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_STREQ(CtiCfReasonName(3), "Destination unreacheable");
    EXPECT_EQ(CtiParseForkType("twin-phones", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_STREQ(CtiForkTypeKeyword(0), "STD");
    EXPECT_EQ(CtiCfParseOwnerKind("group", &code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_STREQ(CtiCfOwnerKindName(1), "USER");
    // Reason 0 is bit 1 and reason 4 bit 16; reason 5 matches no bit, not even in 0xFF.
    EXPECT_TRUE(CtiCfReasonInMask(0, 1));
    EXPECT_FALSE(CtiCfReasonInMask(0, 3));
    EXPECT_TRUE(CtiCfReasonInMask(4, 16));
    EXPECT_FALSE(CtiCfReasonInMask(5, 0xFF));
}

}  // namespace
