// Last-calling-service group table: defaults, value checks and the named
// lists its groups hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "lists/list_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Table under test; every row read or written through the helpers below comes from it.
constexpr uint32_t kTable = 4164;
// Holds one row per defined list; Refs reads parameter 3 of a list's row as the number of
// references held on that list.
constexpr uint32_t kListTable = 4100;

// Lists of the fixture: id and item type.
constexpr uint8_t kNumbers = 3;      // item type 3
constexpr uint8_t kSubAddr = 4;      // item type 4
constexpr uint8_t kRules = 5;        // item type 2
constexpr uint8_t kCtiNumbers = 6;   // item type 23
// No list is defined under this id, so a field naming it is refused with CFG_INVALID_INDEX.
constexpr uint8_t kUndefined = 9;    // no such list

// Copies the characters and the terminating zero, so Text("A") is the two bytes 'A', 0 and
// Text("") is one zero byte.
Bytes Text(const std::string& text) { return Bytes(text.c_str(), text.c_str() + text.size() + 1); }

// A telephone number field: type, plan, digits.
Bytes Number(uint8_t ton, uint8_t npi, const std::string& digits) {
    // Two code bytes come first, then the zero-terminated digits: Number(0, 0, "0'CGO'") is 2 + 6
    // + 1 = 9 bytes.
    Bytes b = {ton, npi};
    const Bytes t = Text(digits);
    b.insert(b.end(), t.begin(), t.end());
    return b;
}

// A number-or-list field, all 24 bytes.
Bytes NumberOrList(uint8_t ton, uint8_t npi, const std::string& digits, uint8_t list = 0) {
    Bytes b = Number(ton, npi, digits);
    // Zero padding up to 24 bytes leaves 22 bytes for the digits and their terminator, starting at
    // byte 2.
    b.resize(24, 0);
    // The last byte carries the list id; 0 means the field holds a number, not a list.
    b[23] = list;
    return b;
}

class LcsGroupTest : public ::testing::Test {
protected:
    // Classes are registered before the manager is created, and both tables exist before the four
    // lists are defined; the item types given here decide which fields may name each list.
    void SetUp() override {
        TabRegisterTableClasses();
        ASSERT_TRUE(TabManagerCreate());
        ASSERT_TRUE(TabCreate(kTable));
        ASSERT_TRUE(TabCreate(kListTable));
        DefineList(kNumbers, "Numbers", 3);
        DefineList(kSubAddr, "SubAddr", 4);
        DefineList(kRules, "Rules", 2);
        DefineList(kCtiNumbers, "CtiNumbers", 23);
    }
    void TearDown() override {
        // The manager is destroyed after each test, so every test starts from fresh tables and
        // zero list references.
        TabManagerDestroy();
    }

    static void DefineList(uint8_t id, const char* name, uint8_t itemType) {
        ListTestDefine(id, name, itemType);
    }

    // EXPECT rather than ASSERT, because an ASSERT cannot return from a helper that has a return
    // value; a failed read returns 0.
    static uint16_t Refs(uint8_t listId) {
        uint16_t refs = 0;
        uint32_t length = sizeof refs;
        EXPECT_EQ(TabGetParam(kListTable, listId, 3, &refs, &length), CFG_SUCCESS);
        return refs;
    }

    // The value is taken by copy, so whatever TabSetParam writes into the buffer never reaches the
    // caller's bytes.
    static CfgError Set(uint32_t row, uint16_t paramId, Bytes value) {
        uint32_t length = static_cast<uint32_t>(value.size());
        return TabSetParam(kTable, row, paramId, value.data(), &length);
    }

    // Returns a reference into the live table, so a copy must be taken to compare a row before and
    // after a call.
    static const cLcsGroup& Group(uint32_t row) {
        return *reinterpret_cast<const cLcsGroup*>(TabGetRow(kTable, row));
    }

    static CTabConfBlock& Table() { return *TabGet(kTable); }
};

TEST_F(LcsGroupTest, NewRowsHoldTheDefaults) {
    // Zero-filling the whole struct first clears the padding too, so the memcmp calls below
    // compare every byte.
    cLcsGroup expected;
    std::memset(&expected, 0, sizeof expected);
    expected.callbackCdiEnabled = {{255, 255, "*"}, 0};
    expected.callbackCdoUnknown = {0, 0, "'CGO'"};
    expected.callbackCdoNational = {0, 0, "0'CGO'"};
    expected.callbackCdoInternational = {0, 0, "00'CGO'"};
    std::strcpy(expected.callbackSdo, "*");
    std::strcpy(expected.callbackSgo, "*");
    expected.callbackCdoNoMatch = {255, 255, "*"};
    // Row 0 can be read even though writes to it are refused, and 32 is the highest row that takes
    // writes.
    for (uint32_t row : {0u, 1u, 32u}) EXPECT_EQ(std::memcmp(&Group(row), &expected, sizeof expected), 0) << row;

    // A deleted group gets the defaults back.
    ASSERT_EQ(Set(4, 1, {1}), CFG_SUCCESS);
    // Used flag, description and a callback field are set so that the delete has values to reset.
    ASSERT_EQ(Set(4, 2, Text("Branch")), CFG_SUCCESS);
    ASSERT_EQ(Set(4, 9, Number(0, 0, "9'CGO'")), CFG_SUCCESS);
    ASSERT_EQ(Table().DeleteRow(4), CFG_SUCCESS);
    EXPECT_EQ(std::memcmp(&Group(4), &expected, sizeof expected), 0);
}

TEST_F(LcsGroupTest, ValueChecks) {
    struct Case {
        const char* name;
        uint32_t row;
        uint16_t paramId;
        Bytes value;
        CfgError expected;
    };
    // Seventy characters plus the terminator Text adds are accepted; the 71-byte case below has no
    // terminator and is refused with code 28.
    const std::string seventy(70, 'x');
    // Each case sets one field on a freshly created table and gives the code the call must return;
    // list cases use the lists defined in SetUp.
    const Case kCases[] = {
        {"group 0", 0, 2, Text("A"), CFG_INVALID_INDEX},
        {"group 33", 33, 2, Text("A"), CFG_INVALID_INDEX},
        {"group 32", 32, 2, Text("A"), CFG_SUCCESS},
        {"in use 1", 1, 1, {1}, CFG_SUCCESS},
        {"in use 2", 1, 1, {2}, CFG_INVALID_VALUE},
        {"description of 70", 1, 2, Text(seventy), CFG_SUCCESS},
        {"description of 71", 1, 2, Bytes(71, 'x'), 28},
        {"description with a control character", 1, 2, Text("a\tb"), CFG_INVALID_VALUE},
        {"description with a byte above 126", 1, 2, Text("caf\xe9"), CFG_INVALID_VALUE},
        {"enabled star", 1, 3, NumberOrList(255, 255, "*"), CFG_SUCCESS},
        {"enabled hash", 1, 3, NumberOrList(255, 255, "#"), CFG_INVALID_VALUE},
        {"enabled any", 1, 3, NumberOrList(255, 255, ""), CFG_INVALID_VALUE},
        {"enabled number", 1, 3, NumberOrList(0, 1, "0612*"), CFG_SUCCESS},
        {"enabled empty number", 1, 3, NumberOrList(0, 1, ""), CFG_SUCCESS},
        {"enabled number with a letter", 1, 3, NumberOrList(0, 1, "06a"), CFG_INVALID_VALUE},
        {"enabled number of 21 digits", 1, 3, NumberOrList(0, 1, std::string(20, '1') + "*"), CFG_INVALID_VALUE},
        {"enabled bad type", 1, 3, NumberOrList(7, 1, "06"), CFG_INVALID_VALUE},
        {"enabled bad plan", 1, 3, NumberOrList(0, 2, "06"), CFG_INVALID_VALUE},
        {"enabled list of numbers", 1, 3, NumberOrList(255, 255, "", kNumbers), CFG_SUCCESS},
        {"enabled list of CTI numbers", 1, 3, NumberOrList(255, 255, "", kCtiNumbers), CFG_SUCCESS},
        {"enabled list of rules", 1, 3, NumberOrList(255, 255, "", kRules), CFG_SUCCESS},
        {"enabled list of sub-addresses", 1, 3, NumberOrList(255, 255, "", kSubAddr), CFG_INVALID_LIST_TYPE},
        {"enabled list 251", 1, 3, NumberOrList(255, 255, "", 251), CFG_OUT_OF_RANGE},
        {"enabled missing list", 1, 3, NumberOrList(255, 255, "", kUndefined), CFG_INVALID_INDEX},
        {"preselection list of numbers", 1, 4, {kNumbers}, CFG_SUCCESS},
        {"preselection list of rules", 1, 4, {kRules}, CFG_INVALID_LIST_TYPE},
        {"preselection list 251", 1, 4, {251}, CFG_OUT_OF_RANGE},
        {"national prefix", 1, 5, Text("0"), CFG_SUCCESS},
        {"empty international prefix", 1, 6, Text(""), CFG_SUCCESS},
        {"country code with a letter", 1, 7, Text("3a"), CFG_INVALID_VALUE},
        {"prefix without terminator", 1, 5, Bytes(7, '1'), CFG_INVALID_VALUE},
        {"callback national", 1, 9, Number(0, 0, "0'CGO'"), CFG_SUCCESS},
        {"callback with part tag", 1, 8, Number(16, 1, "'CGO.L12'55"), CFG_SUCCESS},
        {"callback with two tags", 1, 8, Number(0, 0, "1'CGO.R1'2'CGO'"), CFG_SUCCESS},
        {"callback tag of two characters", 1, 9, Number(0, 0, "0'CG'"), CFG_INVALID_VALUE},
        {"callback unclosed tag", 1, 9, Number(0, 0, "0'CGO"), CFG_INVALID_VALUE},
        {"callback tag of another name", 1, 9, Number(0, 0, "0'CGI'"), CFG_INVALID_VALUE},
        {"callback tag without point", 1, 9, Number(0, 0, "0'CGOL1'"), CFG_INVALID_VALUE},
        {"callback tag of a bad part", 1, 9, Number(0, 0, "0'CGO.X1'"), CFG_INVALID_VALUE},
        {"callback tag with a letter for digits", 1, 9, Number(0, 0, "0'CGO.L1A'"), CFG_INVALID_VALUE},
        {"callback star", 1, 10, Number(0, 0, "*"), CFG_INVALID_VALUE},
        {"callback hash", 1, 10, Number(255, 255, "#"), CFG_INVALID_VALUE},
        {"callback letter", 1, 10, Number(0, 0, "00A"), CFG_INVALID_VALUE},
        {"callback bad type", 1, 10, Number(1, 0, "00"), CFG_INVALID_VALUE},
        {"callback none with any codes", 1, 10, Number(255, 255, ""), CFG_SUCCESS},
        {"callback none with type 0", 1, 10, Number(0, 255, ""), CFG_INVALID_VALUE},
        {"callback none with plan 0", 1, 10, Number(255, 0, ""), CFG_INVALID_VALUE},
        {"called sub-address", 1, 11, Text("12'sdi'"), CFG_SUCCESS},
        {"called sub-address with '?'", 1, 11, Text("12?"), CFG_INVALID_VALUE},
        {"empty called sub-address", 1, 11, Text(""), CFG_INVALID_VALUE},
        {"calling sub-address of a bad tag", 1, 12, Text("'XYZ'"), CFG_INVALID_VALUE},
        {"sub-address without terminator", 1, 12, Bytes(21, '1'), CFG_INVALID_VALUE},
        {"no-match star", 1, 13, Number(255, 255, "*"), CFG_SUCCESS},
        {"no-match star with type 0", 1, 13, Number(0, 255, "*"), CFG_INVALID_VALUE},
        {"no-match digits", 1, 13, Number(0, 1, "0123"), CFG_SUCCESS},
        {"no-match empty", 1, 13, Number(0, 1, ""), CFG_SUCCESS},
        {"no-match tag", 1, 13, Number(0, 1, "0'CGO'"), CFG_INVALID_VALUE},
        {"no-match bad plan", 1, 13, Number(0, 5, "1"), CFG_INVALID_VALUE},
        {"unchecked field", 1, 14, {9, 9, 9, 9}, CFG_SUCCESS},
    };
    for (const Case& c : kCases) {
        // Recreating the table for each case resets every row to its defaults, so no case depends
        // on what an earlier case stored.
        ASSERT_TRUE(TabDelete(kTable));
        ASSERT_TRUE(TabCreate(kTable));
        // Row 33 does not exist, so nothing is read from it, and it is skipped by the check below.
        const cLcsGroup before = c.row < 33 ? Group(c.row) : cLcsGroup{};
        const CfgError rc = Set(c.row, c.paramId, c.value);
        EXPECT_EQ(rc, c.expected) << c.name;
        // A refused value must leave the stored row byte-for-byte as it was.
        if (rc != CFG_SUCCESS && c.row < 33) {
            EXPECT_EQ(std::memcmp(&before, &Group(c.row), sizeof before), 0) << c.name << ": row changed";
        }
    }
}

TEST_F(LcsGroupTest, TagsAndSubAddressesAreStoredUpperCase) {
    // In a number, only the text inside the quotes is upper-cased; the digits around it stay as
    // given.
    ASSERT_EQ(Set(3, 9, Number(0, 0, "0'cgo'")), CFG_SUCCESS);
    EXPECT_STREQ(Group(3).callbackCdoNational.digits, "0'CGO'");
    ASSERT_EQ(Set(3, 10, Number(0, 0, "00'cgo.s3'7")), CFG_SUCCESS);
    EXPECT_STREQ(Group(3).callbackCdoInternational.digits, "00'CGO.S3'7");
    // In a sub-address the whole text is upper-cased, letters outside the tag included.
    ASSERT_EQ(Set(3, 11, Text("ab'sdi'")), CFG_SUCCESS);
    EXPECT_STREQ(Group(3).callbackSdo, "AB'SDI'");
    ASSERT_EQ(Set(3, 12, Text("x1")), CFG_SUCCESS);
    EXPECT_STREQ(Group(3).callbackSgo, "X1");

    // The caller's data is upper-cased even when the value is refused.
    Bytes refused = Number(0, 0, "0'cgo'a");
    uint32_t length = static_cast<uint32_t>(refused.size());
    EXPECT_EQ(TabSetParam(kTable, 3, 9, refused.data(), &length), CFG_INVALID_VALUE);
    // The tag is upper-cased in place, but the trailing 'a' stays lower case, and that letter is
    // why the value is refused.
    EXPECT_STREQ(reinterpret_cast<const char*>(refused.data() + 2), "0'CGO'a");
    // The refused value is not stored; the row keeps the value from the first step.
    EXPECT_STREQ(Group(3).callbackCdoNational.digits, "0'CGO'");
}

TEST_F(LcsGroupTest, ListReferencesFollowTheFields) {
    // Row 7 is put in use first, and the two list fields set afterwards each take one reference.
    ASSERT_EQ(Set(7, 1, {1}), CFG_SUCCESS);
    ASSERT_EQ(Set(7, 3, NumberOrList(255, 255, "", kCtiNumbers)), CFG_SUCCESS);
    ASSERT_EQ(Set(7, 4, {kNumbers}), CFG_SUCCESS);
    EXPECT_EQ(Refs(kCtiNumbers), 1);
    EXPECT_EQ(Refs(kNumbers), 1);
    EXPECT_TRUE(Table().RowUsesList(7, kCtiNumbers));
    EXPECT_TRUE(Table().RowUsesList(7, kNumbers));
    EXPECT_FALSE(Table().RowUsesList(7, kRules));
    // Row 8 names no list.
    EXPECT_FALSE(Table().RowUsesList(8, kNumbers));

    // The same value again takes no reference.
    ASSERT_EQ(Set(7, 3, NumberOrList(255, 255, "", kCtiNumbers)), CFG_SUCCESS);
    ASSERT_EQ(Set(7, 4, {kNumbers}), CFG_SUCCESS);
    EXPECT_EQ(Refs(kCtiNumbers), 1);
    EXPECT_EQ(Refs(kNumbers), 1);

    // A refused list keeps the stored one and its reference.
    EXPECT_EQ(Set(7, 3, NumberOrList(255, 255, "", kSubAddr)), CFG_INVALID_LIST_TYPE);
    EXPECT_EQ(Refs(kCtiNumbers), 1);
    EXPECT_EQ(Refs(kSubAddr), 0);

    // A new value gives the old list back.
    ASSERT_EQ(Set(7, 3, NumberOrList(255, 255, "", kNumbers)), CFG_SUCCESS);
    EXPECT_EQ(Refs(kCtiNumbers), 0);
    EXPECT_EQ(Refs(kNumbers), 2);
    ASSERT_EQ(Set(7, 3, NumberOrList(255, 255, "", kCtiNumbers)), CFG_SUCCESS);
    EXPECT_EQ(Refs(kNumbers), 1);

    // Leaving use gives both lists back once; the fields keep their values.
    ASSERT_EQ(Set(7, 1, {0}), CFG_SUCCESS);
    EXPECT_EQ(Refs(kCtiNumbers), 0);
    EXPECT_EQ(Refs(kNumbers), 0);
    EXPECT_EQ(Group(7).cpsList, kNumbers);
    EXPECT_FALSE(Table().RowUsesList(7, kNumbers));
    // Row 9 is not in use, yet setting its preselection list takes a reference; clearing row 7's
    // use a second time releases nothing, so the count stays 1.
    ASSERT_EQ(Set(9, 4, {kNumbers}), CFG_SUCCESS);  // another holder
    ASSERT_EQ(Set(7, 1, {0}), CFG_SUCCESS);
    EXPECT_EQ(Refs(kNumbers), 1);

    // Clearing the preselection list gives it back.
    ASSERT_EQ(Set(9, 4, {0}), CFG_SUCCESS);
    EXPECT_EQ(Refs(kNumbers), 0);
}

TEST_F(LcsGroupTest, ReleaseErrorsArePassedOn) {
    ASSERT_EQ(Set(2, 1, {1}), CFG_SUCCESS);
    ASSERT_EQ(Set(2, 4, {kNumbers}), CFG_SUCCESS);
    // With the list table gone, every release fails, and the failure is returned to the caller
    // instead of being ignored.
    ASSERT_TRUE(TabDelete(kListTable));
    EXPECT_EQ(Set(2, 4, {0}), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(Set(2, 1, {0}), CFG_TABLE_NOT_PRESENT);
    // The failed release leaves the row in use.
    EXPECT_EQ(Group(2).used, 1);
    EXPECT_EQ(Table().DeleteAllRows(), CFG_TABLE_NOT_PRESENT);
}

TEST_F(LcsGroupTest, DeleteAllRowsReleasesTheListsOfGroupsInUse) {
    // Rows 1 and 20 are in use, each with a rule list and a preselection list.
    for (uint32_t row : {1u, 20u}) {
        ASSERT_EQ(Set(row, 1, {1}), CFG_SUCCESS);
        ASSERT_EQ(Set(row, 3, NumberOrList(255, 255, "", kRules)), CFG_SUCCESS);
        ASSERT_EQ(Set(row, 4, {kNumbers}), CFG_SUCCESS);
    }
    // Row 5 is not in use, but its preselection reference still counts, bringing kNumbers to 3.
    ASSERT_EQ(Set(5, 4, {kNumbers}), CFG_SUCCESS);  // a free row
    ASSERT_EQ(Refs(kNumbers), 3);
    const cLcsGroup before = Group(20);

    EXPECT_EQ(Table().DeleteAllRows(), CFG_SUCCESS);
    EXPECT_EQ(Refs(kRules), 0);
    // Only the references of rows in use are released: kRules drops to 0, and kNumbers keeps row
    // 5's reference.
    EXPECT_EQ(Refs(kNumbers), 1);
    // The rows' contents are left as they were; only their references are given back.
    EXPECT_EQ(std::memcmp(&before, &Group(20), sizeof before), 0);
}

}  // namespace
