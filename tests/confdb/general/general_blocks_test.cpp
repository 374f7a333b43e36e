/*
 * Tests the two system general blocks, ids 1 and 2, through the Sys* calls of the store. The
 * fixture initialises the store and creates both blocks before each test and ends the store after
 * it, so every test starts from the default records. Values are set per parameter id together with
 * a length, and the tests check both the returned code and that a refused value leaves the stored
 * one as it was. Further tests cover the reference counts of lists in table 4100, trace defaults
 * that depend on a port, and loading whole record images.
 */
#include "confdb/general/general_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "lists/list_test_support.h"

namespace {

class GeneralBlocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(SysCreateBlock(kSysGeneralBlock), CFG_SUCCESS);
        ASSERT_EQ(SysCreateBlock(kSysConfInfoBlock), CFG_SUCCESS);
    }
    void TearDown() override {
        CfgTerm();
    }

    // Reads the parameter into a 1200-byte buffer; the length SysGetParam writes back is the
    // field's size, which the setters reuse.
    static uint32_t FieldLength(uint16_t id) {
        uint8_t buffer[1200];
        uint32_t length = sizeof buffer;
        EXPECT_EQ(SysGetParam(kSysGeneralBlock, id, buffer, &length), CFG_SUCCESS) << id;
        return length;
    }
    // Numbers travel with the length of their field.
    static CfgError SetNumber(uint16_t id, uint32_t value) {
        uint32_t length = FieldLength(id);
        return SysSetParam(kSysGeneralBlock, id, &value, &length);
    }
    static uint32_t GetNumber(uint16_t id) {
        uint32_t value = 0;
        uint32_t length = sizeof value;
        EXPECT_EQ(SysGetParam(kSysGeneralBlock, id, &value, &length), CFG_SUCCESS) << id;
        return value;
    }
    template <typename T>
    static CfgError SetValue(uint16_t id, const T& value) {
        // sizeof value is passed, so T must have the field's size; the calls with lengths 2 and
        // 100 below show that other lengths are refused with CFG_INVALID_LENGTH.
        uint32_t length = sizeof value;
        return SysSetParam(kSysGeneralBlock, id, &value, &length);
    }
    static CfgError SetText(uint16_t id, const char* text) {
        // The text is copied into a zero-filled buffer of the field's length, so it arrives NUL
        // terminated whenever it is shorter than the field.
        std::vector<char> field(FieldLength(id), 0);
        std::memcpy(field.data(), text, std::strlen(text));
        uint32_t length = static_cast<uint32_t>(field.size());
        return SysSetParam(kSysGeneralBlock, id, field.data(), &length);
    }
    static CCxGenRecord Record() {
        CCxGenRecord record{};
        EXPECT_EQ(SysGetRecord(kSysGeneralBlock, &record, sizeof record), CFG_SUCCESS);
        return record;
    }
};

// Names and descriptions are looked up by id, and an unknown id gives "Unk" or "Unknown".
// SysGeneralIdByName matches names in any letter case but not descriptions, and returns 0 for no
// match and for nullptr.
TEST_F(GeneralBlocksTest, RegistryNamesAndCodes) {
    EXPECT_STREQ(SysGeneralName(1), "CxGen");
    EXPECT_STREQ(SysGeneralName(2), "ConfInfo");
    EXPECT_STREQ(SysGeneralName(3), "Unk");
    EXPECT_STREQ(SysGeneralDescription(2), "Configuration file informative notes");
    EXPECT_STREQ(SysGeneralDescription(0), "Unknown");
    EXPECT_EQ(SysGeneralIdByName("cxgen"), 1u);
    EXPECT_EQ(SysGeneralIdByName("CONFINFO"), 2u);
    EXPECT_EQ(SysGeneralIdByName("System general configuration parameters"), 0u);
    EXPECT_EQ(SysGeneralIdByName(nullptr), 0u);
    EXPECT_TRUE(SysIsKnownGeneralId(2));
    EXPECT_FALSE(SysIsKnownGeneralId(3));

    // Creating a block that is present, deleting one that is missing, or naming an unknown id each
    // fails with its own code; once block 2 is deleted, every call on it reports it missing.
    EXPECT_EQ(SysCreateBlock(1), CFG_GENERAL_PRESENT);
    EXPECT_EQ(SysCreateBlock(3), CFG_INVALID_GENERAL_TYPE);
    EXPECT_EQ(SysDeleteBlock(0), CFG_INVALID_GENERAL_TYPE);
    EXPECT_EQ(SysDeleteBlock(2), CFG_SUCCESS);
    EXPECT_EQ(SysDeleteBlock(2), CFG_GENERAL_NOT_PRESENT);
    EXPECT_FALSE(SysBlockExists(2));
    uint8_t buffer[1100];
    uint32_t length = sizeof buffer;
    EXPECT_EQ(SysGetParam(2, 1, buffer, &length), CFG_GENERAL_NOT_PRESENT);
    EXPECT_EQ(SysSetParam(2, 1, buffer, &length), CFG_GENERAL_NOT_PRESENT);
    EXPECT_EQ(SysGetRecord(2, buffer, sizeof buffer), CFG_GENERAL_NOT_PRESENT);
    EXPECT_FALSE(SysIsModified(2));
    // A 1168-byte buffer is refused for the record of block 1.
    EXPECT_EQ(SysGetRecord(1, buffer, 1168), CFG_INVALID_LENGTH);

    // After CfgTerm each call reports the store as not initialised and the lookups give false or
    // nullptr; TearDown calls CfgTerm once more afterwards.
    CfgTerm();
    EXPECT_EQ(SysCreateBlock(1), CFG_NOT_INITIALIZED);
    EXPECT_EQ(SysDeleteBlock(1), CFG_NOT_INITIALIZED);
    EXPECT_EQ(SysGetParam(1, 1, buffer, &length), CFG_NOT_INITIALIZED);
    EXPECT_EQ(SysSetRecord(1, buffer, sizeof buffer), CFG_NOT_INITIALIZED);
    EXPECT_FALSE(SysBlockExists(1));
    EXPECT_EQ(SysGetBlock(1), nullptr);
}

TEST_F(GeneralBlocksTest, DefaultsOfTheGeneralRecord) {
    const struct {
        uint16_t id;
        uint32_t value;
    } numbers[] = {
        {1, 1},     {2, 1},      {3, 0},   {5, 0xFFFF}, {6, 100},  {7, 60},  {8, 255},  {9, 2},    {10, 50},
        {11, 0xFF00}, {15, 4},   {20, 1},  {21, 1},     {22, 1},   {23, 0xFF00}, {24, 4000}, {26, 0}, {27, 0},
        {28, 50},   {31, 1},     {34, 254}, {36, 255},  {37, 1},   {39, 0},  {40, 0},   {42, 3},
    };
    // Each numeric parameter must start at these values right after SysCreateBlock.
    for (const auto& n : numbers) EXPECT_EQ(GetNumber(n.id), n.value) << n.id;

    const CCxGenRecord r = Record();
    // Every trace port slot defaults to 0xFFFE.
    for (uint32_t i = 0; i < kSysTracePortCount; ++i) {
        const uint16_t port = r.tracePorts[i];
        EXPECT_EQ(port, 0xFFFE) << i;
    }
    const uint8_t utc[4] = {1, 0, 0, 0};
    const uint8_t shift[4] = {1, 1, 0, 0};
    const uint8_t unset[7] = {};
    // Time zone offsets and change dates are compared as raw bytes.
    EXPECT_EQ(std::memcmp(&r.tzOffset, utc, 4), 0);
    EXPECT_EQ(std::memcmp(&r.dstOffset, shift, 4), 0);
    EXPECT_EQ(std::memcmp(&r.toStdTime, unset, 7), 0);
    EXPECT_EQ(std::memcmp(&r.toDstTime, unset, 7), 0);
    EXPECT_STREQ(r.cfMailTo, "SYS");
    EXPECT_EQ(r.sysMailFrom.mode, cMailAddrSel::kAuto);
    EXPECT_EQ(r.cfMailFrom.mode, cMailAddrSel::kSys);
    EXPECT_EQ(r.contact[0], 0);
    // The repository text has a default value and is NUL terminated within its field.
    EXPECT_NE(r.repository[0], 0);
    EXPECT_NE(std::memchr(r.repository, 0, sizeof r.repository), nullptr);
    EXPECT_EQ(r.cfMirror[0] | r.cfMirror[1] | r.cfMirror[2], 0);

    char notes[1025];
    uint32_t length = sizeof notes;
    ASSERT_EQ(SysGetParam(2, 1, notes, &length), CFG_SUCCESS);
    // The notes field of block 2 is 1025 bytes long and starts empty.
    EXPECT_EQ(length, 1025u);
    EXPECT_EQ(notes[0], 0);
}

TEST_F(GeneralBlocksTest, NumericChecksStoreOrRefuse) {
    const struct {
        uint16_t id;
        uint32_t value;
        CfgError code;
    } cases[] = {
        {1, 2, 15},         {1, 0, 0},          {2, 2, 15},         {3, 1, 0},          {6, 2, 15},
        {6, 262145, 15},    {6, 262144, 0},     {7, 9, 15},         {7, 2101, 15},      {8, 3, 14},
        {8, 1, 0},          {9, 6, 14},         {9, 5, 0},          {10, 49, 15},       {10, 1025, 15},
        {11, 0xFF, 14},     {11, 0xFF01, 14},   {11, 0x0600, 0},    {15, 17, 14},       {15, 9, 0},
        {20, 2, 14},        {21, 0, 15},        {22, 0, 14},        {22, 7, 14},        {22, 6, 0},
        {23, 0x00FF, 14},   {24, 4500, 14},     {24, 3000, 15},     {24, 201000, 15},   {24, 5000, 0},
        {26, 255, 15},      {26, 100000, 15},   {26, 256, 0},       {27, 2, 15},        {28, 0, 15},
        {31, 2, 15},        {36, 2, 15},        {36, 1, 0},         {37, 0, 15},        {37, 11, 15},
        {40, 255, 15},      {40, 1, 0},         {42, 2, 15},        {42, 31, 15},
    };
    // A value is stored only when the expected code is 0; on any refusal the value read back must
    // still be the one from before the call.
    for (const auto& c : cases) {
        const uint32_t before = GetNumber(c.id);
        EXPECT_EQ(SetNumber(c.id, c.value), c.code) << c.id << " " << c.value;
        EXPECT_EQ(GetNumber(c.id), c.code == 0 ? c.value : before) << c.id << " " << c.value;
    }
    // The repository field refuses every write, and its text stays as it was.
    EXPECT_EQ(SetText(kSysRepository, "http://elsewhere.example/"), CFG_READ_ONLY);
    EXPECT_STRNE(Record().repository, "http://elsewhere.example/");
    const uint8_t reserved[79] = {1, 2, 3};
    // The reserved field takes any bytes.
    EXPECT_EQ(SetValue(kSysReserved, reserved), CFG_SUCCESS);
}

TEST_F(GeneralBlocksTest, OnlyChangedValuesMarkTheBlock) {
    // Clears the flags first, so only the sets below can mark a block.
    SysClearModified();
    EXPECT_FALSE(SysAnyModified());
    EXPECT_EQ(SetNumber(kSysSound, 1), CFG_SUCCESS);  // the default
    // Setting the value already stored does not mark block 1.
    EXPECT_FALSE(SysIsModified(1));
    EXPECT_EQ(SetNumber(kSysSound, 2), CFG_OUT_OF_RANGE);
    // A refused set marks nothing either.
    EXPECT_FALSE(SysAnyModified());
    EXPECT_EQ(SetNumber(kSysSound, 0), CFG_SUCCESS);
    EXPECT_TRUE(SysIsModified(1));
    // A real change marks only the block it was made in; SysMarkAllModified then marks block 2 as
    // well.
    EXPECT_FALSE(SysIsModified(2));
    SysMarkAllModified();
    EXPECT_TRUE(SysIsModified(2));
}

TEST_F(GeneralBlocksTest, TextChecks) {
    const struct {
        uint16_t id;
        const char* text;
        CfgError code;
    } cases[] = {
        {12, "ops-desk", 0},    {12, "ops desk", 14},    {13, "gw1.example.com", 0}, {14, "room\x7f", 14},
        {29, "Rack 4 \xfc", 0}, {30, "tab\there", 14},   {33, "sys", 0},             {33, "", 0},
        {33, "a@b.it;c@d.it", 0}, {33, "nobody", 14},    {38, "", 0},                {38, "x@y.org", 0},
        {38, "x@", 14},
    };
    // Each text field has its own character rules: some fields refuse spaces, 0x7F or tabs, field
    // 29 accepts a byte above 0x7F, and field 33 takes empty text, "sys" or a semicolon-separated
    // list of addresses but not a bare word.
    for (const auto& c : cases) EXPECT_EQ(SetText(c.id, c.text), c.code) << c.id << " " << c.text;
    // The system name read back is the text the id 13 case stored.
    EXPECT_STREQ(Record().sysName, "gw1.example.com");

    // A text that fills its field without a terminating NUL is refused.
    char field[65];
    std::memset(field, 'A', sizeof field);
    uint32_t length = sizeof field;
    EXPECT_EQ(SysSetParam(1, kSysContact, field, &length), CFG_INVALID_LENGTH);
    // The refused call writes back 65, and the contact keeps the text from the first case above.
    EXPECT_EQ(length, 65u);
    EXPECT_STREQ(Record().contact, "ops-desk");
}

// Offsets and change dates are refused as conflicting until the time zone is set to 0.
TEST_F(GeneralBlocksTest, ZoneFieldsOnlyForTheUserDefinedZone) {
    const cTzOffset offset = {255, 5, 30, 0};
    const cTzChangeDate autumn = {0, 10, 27, 3, 0, 0};
    EXPECT_EQ(SetValue(kSysTzOffset, offset), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(SetValue(kSysToStdTime, autumn), CFG_CONFLICTING_VALUE);
    ASSERT_EQ(SetNumber(kSysTimeZone, 0), CFG_SUCCESS);

    const struct {
        cTzOffset offset;
        CfgError code;
    } offsets[] = {
        {{255, 5, 30, 0}, 0}, {{255, 5, 20, 0}, 14}, {{2, 1, 0, 0}, 14}, {{1, 13, 0, 0}, 14}, {{1, 12, 45, 0}, 0},
    };
    // Both offsets follow the same rules, so each value must get the same code for both.
    for (const auto& c : offsets) {
        EXPECT_EQ(SetValue(kSysTzOffset, c.offset), c.code) << int(c.offset.minutes);
        EXPECT_EQ(SetValue(kSysDstOffset, c.offset), c.code) << int(c.offset.minutes);
    }
    uint32_t shortLength = 2;
    // A 2-byte length is refused, and the field's length, 4, is written back.
    EXPECT_EQ(SysSetParam(1, kSysTzOffset, &offset, &shortLength), CFG_INVALID_LENGTH);
    EXPECT_EQ(shortLength, 4u);

    const struct {
        cTzChangeDate date;
        CfgError code;
    } dates[] = {
        {{0, 2, 30, 10, 0, 0}, 14}, {{0, 4, 31, 10, 0, 0}, 14}, {{0, 13, 1, 0, 0, 0}, 14}, {{0, 1, 1, 24, 0, 0}, 14},
        {{0, 1, 1, 0, 60, 0}, 14},  {{0, 0, 35, 0, 0, 0}, 14},  {{0, 0, 5, 1, 0, 0}, 0},   {{0, 2, 29, 23, 59, 0}, 0},
    };
    // Each change date is checked on its own; only the last two cases pass.
    for (const auto& c : dates)
        EXPECT_EQ(SetValue(kSysToStdTime, c.date), c.code) << int(c.date.day) << "/" << int(c.date.month);

    ASSERT_EQ(SetValue(kSysToStdTime, autumn), CFG_SUCCESS);
    // Once one change date is set, the other may not be the same date; the all-zero date can be
    // set for both.
    EXPECT_EQ(SetValue(kSysToDstTime, autumn), CFG_CONFLICTING_VALUE);
    const cTzChangeDate spring = {0, 3, 31, 2, 0, 0};
    ASSERT_EQ(SetValue(kSysToDstTime, spring), CFG_SUCCESS);
    EXPECT_EQ(SetValue(kSysToStdTime, spring), CFG_CONFLICTING_VALUE);
    const cTzChangeDate unset = {};
    EXPECT_EQ(SetValue(kSysToStdTime, unset), CFG_SUCCESS);
    EXPECT_EQ(SetValue(kSysToDstTime, unset), CFG_SUCCESS);
}

// The SIP number and list item sizes follow the user count: after 5 users they read 7 and 8000.
// Smaller values are refused, setting 8000 again is accepted, and 10 SIP numbers lift the list
// items to 11000.
TEST_F(GeneralBlocksTest, TableSizesFollowEachOther) {
    ASSERT_EQ(SetNumber(kSysMaxUsers, 5), CFG_SUCCESS);
    EXPECT_EQ(GetNumber(kSysMaxSipNumbers), 7u);
    EXPECT_EQ(GetNumber(kSysListItems), 8000u);
    EXPECT_EQ(SetNumber(kSysMaxSipNumbers, 4), 403);
    EXPECT_EQ(SetNumber(kSysListItems, 7000), 405);
    EXPECT_EQ(SetNumber(kSysListItems, 8000), CFG_SUCCESS);  // unchanged
    ASSERT_EQ(SetNumber(kSysMaxSipNumbers, 10), CFG_SUCCESS);
    EXPECT_EQ(GetNumber(kSysListItems), 11000u);
    EXPECT_EQ(SetNumber(kSysListItems, 20000), CFG_SUCCESS);
    // Raising the user count leaves sizes that are already large enough, so 10 and 20000 stay.
    ASSERT_EQ(SetNumber(kSysMaxUsers, 6), CFG_SUCCESS);  // the SIP size already suffices
    EXPECT_EQ(GetNumber(kSysMaxSipNumbers), 10u);
    EXPECT_EQ(GetNumber(kSysListItems), 20000u);
}

TEST_F(GeneralBlocksTest, MailSelectors) {
    // Builds a selector with a mode and a text copied without its NUL into the zero-filled field.
    auto selector = [](uint8_t mode, const char* text) {
        cMailAddrSel s{};
        s.mode = mode;
        std::memcpy(s.text, text, std::strlen(text));
        return s;
    };
    const struct {
        uint16_t id;
        cMailAddrSel value;
        CfgError code;
    } cases[] = {
        {25, selector(255, ""), 15},         {25, selector(2, ""), 15},  {25, selector(1, "a@b.it"), 0},
        {25, selector(1, ""), 14},           {25, selector(9, ""), 14},  {25, selector(0, "a@b.it"), 14},
        {25, selector(0, ""), 0},            {35, selector(255, ""), 0}, {35, selector(2, ""), 15},
        {35, selector(1, "cf@b.it,x@y.it"), 0},
    };
    // Ids 25 and 35 accept different modes: 255 is refused for 25 and taken for 35. For 25, mode 1
    // needs an address and mode 0 needs empty text.
    for (const auto& c : cases) EXPECT_EQ(SetValue(c.id, c.value), c.code) << c.id << " " << int(c.value.mode);
    EXPECT_STREQ(Record().cfMailFrom.text, "cf@b.it,x@y.it");
    const cMailAddrSel part = selector(1, "a@b.it");
    uint32_t length = 100;
    // A length of 100 is not the selector's size and is refused.
    EXPECT_EQ(SysSetParam(1, kSysMailFrom, &part, &length), CFG_INVALID_LENGTH);
}

class GeneralListRefTest : public GeneralBlocksTest {
protected:
    // Creates list table 4100 if it does not exist yet, then defines lists 5 and 7 of type 20 and
    // list 6 of type 3.
    void SetUp() override {
        GeneralBlocksTest::SetUp();
        if (!TabExists(4100)) {
            ASSERT_TRUE(TabCreate(4100));
        }
        DefineList(5, "MailA", 20);
        DefineList(6, "Numbers", 3);
        DefineList(7, "MailB", 20);
    }
    static void DefineList(uint8_t id, const char* name, uint8_t type) {
        ListTestDefine(id, name, type);
    }
    static void SetKind(uint8_t id, uint8_t kind) {
        uint32_t length = 1;
        ASSERT_EQ(TabSetParam(4100, id, 1, &kind, &length), CFG_SUCCESS);
    }
    // Reads parameter 3 of a list row, the reference count.
    static uint16_t Refs(uint32_t id) {
        uint16_t refs = 0;
        uint32_t length = sizeof refs;
        EXPECT_EQ(TabGetParam(4100, id, 3, &refs, &length), CFG_SUCCESS);
        return refs;
    }
};

// Only an existing list of a fitting type is taken. The chosen list gets one reference, choosing
// it again adds none, choosing another list moves the reference, and 0 releases it.
TEST_F(GeneralListRefTest, DefaultRecipientListIsCounted) {
    EXPECT_EQ(SetNumber(kSysMailToList, 251), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetNumber(kSysMailToList, 6), CFG_INVALID_LIST_TYPE);
    EXPECT_EQ(SetNumber(kSysMailToList, 9), CFG_INVALID_INDEX);  // no such list
    ASSERT_EQ(SetNumber(kSysMailToList, 5), CFG_SUCCESS);
    EXPECT_EQ(Refs(5), 1);
    ASSERT_EQ(SetNumber(kSysMailToList, 5), CFG_SUCCESS);
    EXPECT_EQ(Refs(5), 1);
    ASSERT_EQ(SetNumber(kSysMailToList, 7), CFG_SUCCESS);
    EXPECT_EQ(Refs(5), 0);
    EXPECT_EQ(Refs(7), 1);
    ASSERT_EQ(SetNumber(kSysMailToList, 0), CFG_SUCCESS);
    EXPECT_EQ(Refs(7), 0);
}

TEST_F(GeneralListRefTest, MirrorRecipientListKeepsSys) {
    ASSERT_EQ(SetNumber(kSysCfMailToList, 5), CFG_SUCCESS);  // from SYS: nothing to release
    EXPECT_EQ(Refs(5), 1);
    // 254 releases the reference held on list 5; 255 is refused and the value stays 254.
    ASSERT_EQ(SetNumber(kSysCfMailToList, 254), CFG_SUCCESS);
    EXPECT_EQ(Refs(5), 0);
    EXPECT_EQ(SetNumber(kSysCfMailToList, 255), CFG_OUT_OF_RANGE);
    EXPECT_EQ(GetNumber(kSysCfMailToList), 254u);
}

// When releasing the old list fails, the reference just taken on list 7 is released again and the
// old value is kept.
TEST_F(GeneralListRefTest, FailedReleaseGivesTheNewReferenceBack) {
    ASSERT_EQ(SetNumber(kSysMailToList, 5), CFG_SUCCESS);
    SetKind(5, 0);  // the old list is gone
    EXPECT_EQ(SetNumber(kSysMailToList, 7), CFG_LIST_MISSING);
    EXPECT_EQ(Refs(7), 0);
    EXPECT_EQ(GetNumber(kSysMailToList), 5u);
}

// SysUpdateTraceDefaults changes nothing while no port of type 174 exists or while trace data
// holds the user's 100. With port 12 and the value 60, it turns on trace at boot and saving, sets
// 200 and 8192, and puts port 12 in the first trace slot only.
TEST_F(GeneralBlocksTest, TraceDefaultsFollowTheSwitchPort) {
    EXPECT_EQ(SysUpdateTraceDefaults(), CFG_SUCCESS);  // no CtiSys port
    EXPECT_EQ(GetNumber(kSysTraceAtBoot), 0u);
    ASSERT_EQ(PortCreateBlock(174, 12), CFG_SUCCESS);
    ASSERT_EQ(SetNumber(kSysTraceData, 100), CFG_SUCCESS);  // settings of the user's own
    EXPECT_EQ(SysUpdateTraceDefaults(), CFG_SUCCESS);
    EXPECT_EQ(GetNumber(kSysTraceAtBoot), 0u);
    ASSERT_EQ(SetNumber(kSysTraceData, 60), CFG_SUCCESS);
    EXPECT_EQ(SysUpdateTraceDefaults(), CFG_SUCCESS);
    const CCxGenRecord r = Record();
    EXPECT_EQ(r.traceAtBoot, 1);
    EXPECT_EQ(r.traceSave, 1);
    EXPECT_EQ(GetNumber(kSysTraceData), 200u);
    EXPECT_EQ(GetNumber(kSysTraceSize), 8192u);
    const uint16_t first = r.tracePorts[0];
    const uint16_t second = r.tracePorts[1];
    const uint16_t last = r.tracePorts[kSysTracePortCount - 1];
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 0xFFFE);
    EXPECT_EQ(last, 0xFFFE);
}

// The notes take 1025 bytes ending in a NUL; 1025 bytes without a NUL, 1026 bytes or parameter 2
// are refused.
TEST_F(GeneralBlocksTest, ConfigurationNotes) {
    std::vector<char> text(1026, 'n');
    uint32_t length = 1025;
    EXPECT_EQ(SysSetParam(2, 1, text.data(), &length), CFG_INVALID_LENGTH);
    length = 1026;
    EXPECT_EQ(SysSetParam(2, 1, text.data(), &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(SysSetParam(2, 2, text.data(), &length), CFG_INVALID_PARAM_ID);
    text[1024] = 0;
    length = 1025;
    ASSERT_EQ(SysSetParam(2, 1, text.data(), &length), CFG_SUCCESS);
    std::vector<char> back(1025);
    ASSERT_EQ(SysGetParam(2, 1, back.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(std::string(back.data()), std::string(1024, 'n'));
}

// SysLoadBlock refuses a block that is present. After a load with a short image fails, block 1
// reads with its defaults, as the time zone of 4 shows. SysReloadBlock replaces the contents, and
// for a deleted block 2 it creates the block from the image.
TEST_F(GeneralBlocksTest, LoadAndReloadImages) {
    CCxGenRecord image = Record();
    image.sound = 0;
    image.timeZone = 9;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&image);
    EXPECT_EQ(SysLoadBlock(1, bytes, sizeof image), CFG_GENERAL_PRESENT);
    ASSERT_EQ(SysDeleteBlock(1), CFG_SUCCESS);
    EXPECT_EQ(SysLoadBlock(1, bytes, sizeof image - 1), CFG_INVALID_LENGTH);
    EXPECT_EQ(GetNumber(kSysTimeZone), 4u);  // created with its defaults
    ASSERT_EQ(SysReloadBlock(1, bytes, sizeof image), CFG_SUCCESS);
    EXPECT_EQ(GetNumber(kSysTimeZone), 9u);
    EXPECT_EQ(GetNumber(kSysSound), 0u);
    EXPECT_EQ(SysReloadBlock(3, bytes, sizeof image), CFG_INVALID_GENERAL_TYPE);

    ASSERT_EQ(SysDeleteBlock(2), CFG_SUCCESS);
    CCxConfInfoRecord notes{};
    std::memcpy(notes.notes, "moved", 5);
    ASSERT_EQ(SysReloadBlock(2, reinterpret_cast<const uint8_t*>(&notes), sizeof notes), CFG_SUCCESS);
    char back[1025];
    uint32_t length = sizeof back;
    ASSERT_EQ(SysGetParam(2, 1, back, &length), CFG_SUCCESS);
    EXPECT_STREQ(back, "moved");
}

}  // namespace
