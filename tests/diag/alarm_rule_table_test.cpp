// The alarm rule table: adding and removing rules, the value checks, the
// fitting of IO and TRIGGER to RES, and the list references of a rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../convert/store_fixture.h"
#include "common/values/io_selectors.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "diag/alarm_service.h"
#include "lists/list_service.h"

namespace {

// Parameter ids of the alarm rule table's columns, as TabSetParam takes them.
constexpr uint16_t kRes = 4, kIo = 5, kTrigger = 6, kAction = 7, kDescr = 2, kMailToList = 9, kAlerts = 23;

class AlarmRules : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Creates the table only when the factory store lacks it, then adds the rule at row 3 that
        // the helpers default to.
        if (!TabExists(kAlarmRuleTable)) {
            ASSERT_TRUE(TabCreate(kAlarmRuleTable));
        }
        ASSERT_EQ(AlarmRuleAdd(3), CFG_SUCCESS);
    }

    template <typename T>
    static int Set(uint16_t param, const T& value, uint32_t row = 3)
    {
        // Copies the value into a byte buffer and passes its size as an in/out length, the form
        // TabSetParam takes.
        uint8_t copy[sizeof(T)];
        std::memcpy(copy, &value, sizeof copy);
        uint32_t length = sizeof copy;
        return TabSetParam(kAlarmRuleTable, row, param, copy, &length);
    }
    static int SetRes(const char* text)
    {
        cResPortRef ref{};
        // A parse failure is only reported, after which the zero-initialised ref is still sent.
        EXPECT_EQ(cResPortRef::Parse(text, &ref), 0) << text;
        return Set(kRes, ref);
    }
    static int SetIo(const char* text)
    {
        cIoLineSel io{};
        EXPECT_EQ(cIoLineSel::Parse(text, &io), 0) << text;
        return Set(kIo, io);
    }
    static cAlarmRule Rule(uint32_t row = 3)
    {
        cAlarmRule r{};
        EXPECT_EQ(TabGetRecord(kAlarmRuleTable, row, &r, sizeof r), CFG_SUCCESS);
        return r;
    }
    static uint16_t RefCount(uint32_t list)
    {
        // Starts at 0xFFFF so a read that fills nothing shows up as a wrong count. Field 3 is read
        // as the list's reference count.
        uint16_t count = 0xFFFF;
        uint32_t length = sizeof count;
        EXPECT_EQ(ListGetField(list, 3, &count, &length), 0);
        return count;
    }
};

TEST_F(AlarmRules, AddAndRemoveRefuseBadRows)
{
    // Row 3 already holds a rule, so adding it again returns 60. Row 50 is out of range, and row 4
    // holds no rule to remove, which returns 59.
    EXPECT_EQ(AlarmRuleAdd(3), 60);
    EXPECT_EQ(AlarmRuleAdd(50), CFG_INVALID_INDEX);
    EXPECT_EQ(AlarmRuleRemove(4), 59);
    EXPECT_EQ(AlarmRuleRemove(3), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kAlarmRuleTable, 3));
    ASSERT_EQ(AlarmRuleAdd(0), CFG_SUCCESS);
    // A new rule starts with mailTo "SYS", mailToList 254 and no resource.
    const cAlarmRule r = Rule(0);
    EXPECT_STREQ(r.mailTo, "SYS");
    EXPECT_EQ(r.mailToList, 254);
    EXPECT_TRUE(r.res.IsNone());
}

TEST_F(AlarmRules, ValueChecks)
{
    char longDescr[72] = {};
    // Seventy-one 'a's fill the whole 72-byte buffer bar the terminator and are refused for
    // length. The 71-byte badDescr fits, but its tab makes it out of range.
    std::memset(longDescr, 'a', 71);
    char badDescr[71] = "tab\there";
    uint16_t alerts[20] = {};
    alerts[19] = 256;
    EXPECT_EQ(Set(kTrigger, uint8_t(11)), CFG_INVALID_VALUE);
    EXPECT_EQ(Set(kAction, uint16_t(32)), CFG_INVALID_VALUE);
    EXPECT_EQ(Set(kDescr, longDescr), CFG_INVALID_LENGTH);
    EXPECT_EQ(Set(kDescr, badDescr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(kAlerts, alerts), CFG_OUT_OF_RANGE);
    // 251 is out of range, while 7 is within range but names no list.
    EXPECT_EQ(Set(kMailToList, uint8_t(251)), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(kMailToList, uint8_t(7)), CFG_INVALID_INDEX);  // no such list
    // TRAP and DISA-CB exclude each other, whichever comes first.
    EXPECT_EQ(Set(kAction, uint16_t(2)), CFG_SUCCESS);
    EXPECT_EQ(Set(kTrigger, uint8_t(1)), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(Set(kAction, uint16_t(1)), CFG_SUCCESS);
    EXPECT_EQ(Set(kTrigger, uint8_t(1)), CFG_SUCCESS);
    // The refused action leaves the stored action at 1.
    EXPECT_EQ(Set(kAction, uint16_t(3)), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(uint16_t(Rule().action), 1);
}

TEST_F(AlarmRules, LinesFollowTheResource)
{
    EXPECT_EQ(SetRes("Gpio-1"), CFG_SUCCESS);
    EXPECT_EQ(SetIo("D-IN-17"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetIo("D-IN-12"), CFG_SUCCESS);
    EXPECT_EQ(Set(kTrigger, uint8_t(5)), CFG_SUCCESS);               // ON
    EXPECT_EQ(Set(kTrigger, uint8_t(8)), CFG_CONFLICTING_VALUE);     // LOW on a digital line
    // An Rvs has four digital lines: line 12 goes, and its trigger with it.
    EXPECT_EQ(SetRes("Rvs-1"), CFG_SUCCESS);
    cAlarmRule r = Rule();
    EXPECT_TRUE(r.io.IsNone());
    EXPECT_EQ(r.trigger, 0);
    EXPECT_EQ(SetIo("A-IN-1"), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(SetIo("D-OUT-4"), CFG_SUCCESS);
    // A resource without lines takes none.
    EXPECT_EQ(SetRes("Ip-1"), CFG_SUCCESS);
    EXPECT_TRUE(Rule().io.IsNone());
    EXPECT_EQ(SetIo("D-IN-1"), CFG_CONFLICTING_VALUE);
    // A changed digital line turns an analog trigger into '*'.
    EXPECT_EQ(SetRes("Gpio-1"), CFG_SUCCESS);
    EXPECT_EQ(SetIo("A-IN-2"), CFG_SUCCESS);
    EXPECT_EQ(Set(kTrigger, uint8_t(9)), CFG_SUCCESS);  // HIGH
    EXPECT_EQ(SetIo("D-IN-2"), CFG_SUCCESS);
    EXPECT_EQ(Rule().trigger, 10);
}

TEST_F(AlarmRules, ListReferencesFollowTheRule)
{
    // List type 11 is accepted for RES and refused for MAIL-TO-LIST, and type 20 the other way
    // round, as the results below show.
    ASSERT_EQ(ListCreate(11, "l", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(20, "txt", nullptr, kListKindUser), 0);
    uint8_t resList = 0, txtList = 0;
    ASSERT_EQ(ListIdByName("l", &resList, 0), 0);
    ASSERT_EQ(ListIdByName("txt", &txtList, 0), 0);
    const uint16_t before = RefCount(resList);
    cResPortRef ref{};
    ref.SetList(resList);
    EXPECT_EQ(Set(kRes, ref), CFG_SUCCESS);
    // Naming a list in RES adds one reference to it, and clearing the ref later takes that
    // reference away again.
    EXPECT_EQ(RefCount(resList), before + 1);
    ref.SetList(txtList);
    EXPECT_EQ(Set(kRes, ref), CFG_INVALID_LIST_TYPE);
    EXPECT_EQ(Set(kMailToList, txtList), CFG_SUCCESS);
    EXPECT_EQ(Set(kMailToList, resList), CFG_INVALID_LIST_TYPE);
    EXPECT_EQ(RefCount(txtList), 1);
    ref.Clear();
    EXPECT_EQ(Set(kRes, ref), CFG_SUCCESS);
    EXPECT_EQ(RefCount(resList), before);
    // Removing the rule gives back what it still holds.
    EXPECT_EQ(AlarmRuleRemove(3), CFG_SUCCESS);
    // Only MAIL-TO-LIST still names txt when the rule is removed, and removing the rule gives that
    // reference back.
    EXPECT_EQ(RefCount(txtList), 0);
}

TEST(AlarmRuleCodes, TriggerAndActionTexts)
{
    uint8_t trigger = 0;
    // Parsing ignores case, so "alm-on" is accepted.
    EXPECT_EQ(AlarmTriggerParse("alm-on", &trigger), 0);
    EXPECT_EQ(trigger, 2);
    EXPECT_EQ(AlarmTriggerParse("ALARM-*", &trigger), 0);
    EXPECT_EQ(trigger, 4);
    EXPECT_EQ(AlarmTriggerParse("SOMETIMES", &trigger), CFG_INVALID_VALUE);
    // A code with no name gives "UNKNOWN" instead of failing.
    EXPECT_STREQ(AlarmTriggerName(11), "UNKNOWN");
    uint16_t action = 0;
    // Action words may be abbreviated and mixed in case, and the three together parse to 7. One
    // unknown word refuses the whole text, and an empty text is refused for length.
    EXPECT_EQ(AlarmActionParse("MAIL,s,D", &action), 0);
    EXPECT_EQ(action, 7);
    EXPECT_EQ(AlarmActionParse("MAIL,FOO", &action), CFG_INVALID_VALUE);
    EXPECT_EQ(AlarmActionParse("", &action), CFG_INVALID_LENGTH);
    char text[64] = {};
    EXPECT_STREQ(AlarmActionText(0, text, sizeof text), "NONE");
    // Code 21 is written out as three words in the same comma form that the parser reads.
    EXPECT_STREQ(AlarmActionText(21, text, sizeof text), "MAIL,SMS,ALERT");
}

}  // namespace
