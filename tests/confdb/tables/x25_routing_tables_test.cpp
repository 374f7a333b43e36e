// The X.25 routing tables: defaults, value checks, list references and the
// order of the rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tables/x25_routing_tables.h"
#include "lists/list_test_support.h"

namespace {

// The row of a list in this table is its id, and field 3 of that row is its reference count, read
// by RefCount.
constexpr uint32_t kListTable = 4100;
// Port indexes made in SetUp; kMissing is never created, so a port reference to it is refused.
constexpr uint16_t kX25 = 10, kXtp = 11, kTelnet = 12, kOther = 13, kMissing = 14;
// New rows hold kNone in their port fields; kAny is accepted as a rule's input port but refused as
// an output port.
constexpr uint16_t kNone = 0xFFFE, kAny = 0xFFFD;

// Field ids of a routing rule.
enum : uint16_t {
    // Each enumerator is the param id passed to TabSetParam and TabGetParam for that field of a
    // rule.
    kUsed = 1, kIn = 2, kCgi = 3, kCdi = 4, kInText = 5, kUdi = 6, kOut = 7, kCgo = 8, kCdo = 9, kFfo = 10,
    kUdo = 11, kNext = 12, kIpDest = 13, kIpSrc = 14, kIpSrcList = 15, kPidi = 16, kPido = 17,
};
// Field ids of a circuit.
enum : uint16_t { kPvcUsed = 1, kPvcIn = 2, kPvcSesI = 3, kPvcOut = 4, kPvcPwi = 6, kPvcPwo = 7 };

// Lists of the tests: id, name, item type.
struct ListDef {
    uint8_t id;
    const char* name;
    uint8_t itemType;
};
// Names match without regard to case, as 'nuas' finds list 12. Item type decides which fields
// accept a list: kCgi accepts list 12 of type 6 but refuses list 3 of type 3.
constexpr ListDef kLists[] = {
    {12, "Nuas", 6}, {5, "Udfs", 7}, {9, "Rules", 1}, {3, "Phones", 3}, {7, "Nets", 8}, {8, "Ranges", 9},
    {25, "Q", 6},
};

class X25RoutingTest : public ::testing::Test {
protected:
    // Each test gets a new manager and port list; the three tables are created only if missing,
    // then the lists are defined and four ports made, each from a type and an index.
    void SetUp() override {
        TabRegisterTableClasses();
        ASSERT_TRUE(TabManagerCreate());
        ASSERT_TRUE(PortListCreate());
        for (uint32_t id : {kTabX25Svc, kTabX25Pvc, kListTable}) {
            if (!TabExists(id)) {
                ASSERT_TRUE(TabCreate(id));
            }
        }
        for (const ListDef& l : kLists) ListTestDefine(l.id, l.name, l.itemType);
        const std::pair<uint16_t, uint16_t> kPorts[] = {{177, kX25}, {187, kXtp}, {185, kTelnet}, {140, kOther}};
        for (const auto& [type, index] : kPorts) ASSERT_EQ(PortCreate(type, index), CFG_SUCCESS);
    }
    // The port list goes first, then the manager with every table in it.
    void TearDown() override {
        PortListDestroy();
        TabManagerDestroy();
    }

    static uint16_t RefCount(uint8_t listId) {
        uint16_t count = 0;
        uint32_t length = sizeof count;
        EXPECT_EQ(TabGetParam(kListTable, listId, 3, &count, &length), CFG_SUCCESS);
        return count;
    }

    // Offers no room and ignores the result; the length written back is taken as the field's full
    // size, which SetText passes on.
    static uint32_t FieldLength(uint16_t paramId) {
        uint8_t buffer[16] = {};
        uint32_t length = 0;
        TabGetParam(kTabX25Svc, 0, paramId, buffer, &length);
        return length;
    }

    // Sets a counted text field with the whole field as the caller's data.
    static CfgError SetText(uint32_t row, uint16_t paramId, const std::string& text) {
        uint8_t field[16] = {};
        uint32_t length = FieldLength(paramId);
        field[0] = static_cast<uint8_t>(text.size());
        std::memcpy(field + 1, text.data(), std::min<size_t>(text.size(), sizeof field - 1));
        return TabSetParam(kTabX25Svc, row, paramId, field, &length);
    }

    // The text is limited both by the stored count and by the length written back minus the count
    // byte, so a count is not followed past the data read.
    static std::string Text(uint32_t row, uint16_t paramId) {
        uint8_t field[16] = {};
        uint32_t length = sizeof field;
        EXPECT_EQ(TabGetParam(kTabX25Svc, row, paramId, field, &length), CFG_SUCCESS);
        return std::string(reinterpret_cast<const char*>(field + 1), std::min<size_t>(field[0], length - 1));
    }

    // Passes the first length bytes of value; the tests give 1, 2 or 4 to match the field's size.
    static CfgError SetNumber(uint32_t table, uint32_t row, uint16_t paramId, uint32_t value, uint32_t length) {
        return TabSetParam(table, row, paramId, &value, &length);
    }

    // The call's result is ignored; a length above four gives 0, otherwise the written bytes go
    // into a zeroed uint32_t, so a one- or two-byte field comes back widened.
    static uint32_t Number(uint32_t table, uint32_t row, uint16_t paramId) {
        uint32_t value = 0;
        uint32_t length = 4;
        uint8_t buffer[4] = {};
        TabGetParam(table, row, paramId, buffer, &length);
        if (length > 4) return 0;
        std::memcpy(&value, buffer, length);
        return value;
    }

    // Inserts rules tagged A, B, C ... in field 5.
    static void AddRules(uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) {
            ASSERT_EQ(X25SvcInsertRow(i), CFG_SUCCESS);
            ASSERT_EQ(SetText(i, kInText, std::string(1, static_cast<char>('A' + i))), CFG_SUCCESS);
        }
    }

    // The tags of the rows in use, in row order, and '.' for a free row.
    static std::string Order(uint32_t rows) {
        std::string order;
        for (uint32_t row = 0; row < rows; ++row)
            order += TabGetRow(kTabX25Svc, row)[0] == 1 ? Text(row, kInText) : ".";
        return order;
    }
};

TEST_F(X25RoutingTest, NewRowsHoldTheirDefaults) {
    // Row 255 is the last rule and row 63 the last circuit; nothing in this test has written
    // either.
    cX25SvcRule rule{};
    ASSERT_EQ(TabGetRecord(kTabX25Svc, 255, &rule, sizeof rule), CFG_SUCCESS);
    EXPECT_EQ(uint32_t{rule.used}, 0);
    EXPECT_EQ(uint32_t{rule.inPort}, kNone);
    EXPECT_EQ(uint32_t{rule.outPort}, kNone);
    const struct {
        uint16_t paramId;
        const char* text;
    } kTexts[] = {{kCgi, "*"}, {kCdi, "00"}, {kInText, ""}, {kUdi, "*"}, {kCgo, "*"}, {kCdo, "*"},
                  {kFfo, "*"}, {kUdo, "*"}, {kPidi, "*"}, {kPido, "*"}};
    for (const auto& t : kTexts) EXPECT_EQ(Text(255, t.paramId), t.text) << t.paramId;

    cX25PvcRow pvc{};
    ASSERT_EQ(TabGetRecord(kTabX25Pvc, 63, &pvc, sizeof pvc), CFG_SUCCESS);
    EXPECT_EQ(uint32_t{pvc.inPort}, kNone);
    EXPECT_EQ(uint32_t{pvc.outPort}, kNone);
    EXPECT_EQ(uint32_t{pvc.inWindow}, 2);
    EXPECT_EQ(uint32_t{pvc.outWindow}, 2);
    EXPECT_EQ(pvc.inSession + pvc.outSession + pvc.used, 0);
}

TEST_F(X25RoutingTest, InsertRemoveAndMoveKeepRowsTogether) {
    AddRules(7);
    // Seven inserts fill rows 0 to 6; row 7 stays free.
    ASSERT_EQ(Order(8), "ABCDEFG.");
    struct Step {
        char op;  // i insert, r remove, m move
        uint32_t a, b;
        CfgError expected;
        const char* order;
    };
    // Traced: moving 5 to 9 puts F at row 6, the last used row; moving from free row 7, or to 256,
    // past the 256 rows, is refused and changes nothing; removing row 1 drops A and closes the
    // gap; inserting at 0 shifts every rule down one row.
    const Step kSteps[] = {
        {'m', 5, 9, CFG_SUCCESS, "ABCDEGF."},   // beyond the used rows: to the last one
        {'m', 7, 0, CFG_INVALID_INDEX, "ABCDEGF."},
        {'m', 0, 256, CFG_INVALID_INDEX, "ABCDEGF."},
        {'m', 3, 3, CFG_SUCCESS, "ABCDEGF."},
        {'m', 6, 0, CFG_SUCCESS, "FABCDEG."},
        {'r', 1, 0, CFG_SUCCESS, "FBCDEG.."},
        {'r', 256, 0, CFG_INVALID_INDEX, "FBCDEG.."},
        {'i', 200, 0, CFG_SUCCESS, "FBCDEG*."},  // beyond the used rows: appended
        {'i', 256, 0, CFG_INVALID_INDEX, "FBCDEG*."},
        {'i', 0, 0, CFG_SUCCESS, "*FBCDEG*"},
    };
    for (const Step& s : kSteps) {
        CfgError r = CFG_SUCCESS;
        if (s.op == 'i') {
            r = X25SvcInsertRow(s.a);
            // An insert past the used rows lands at the first free row, row 6 in this sequence, so
            // the tag is written there.
            if (r == CFG_SUCCESS) SetText(std::min<uint32_t>(s.a, 6), kInText, "*");
        } else if (s.op == 'r') {
            r = X25SvcRemoveRow(s.a);
        } else {
            r = X25SvcMoveRow(s.a, s.b);
        }
        EXPECT_EQ(r, s.expected) << s.op << s.a << "," << s.b;
        EXPECT_EQ(Order(8), s.order) << s.op << s.a << "," << s.b;
    }
}

TEST_F(X25RoutingTest, FullAndEmptyTables) {
    // Removing from an empty table is refused in both tables.
    EXPECT_EQ(X25SvcRemoveRow(0), CFG_INVALID_INDEX);
    EXPECT_EQ(X25PvcRemoveRow(0), CFG_INVALID_INDEX);
    // The rule table takes 256 rows and the circuit table 64; one more insert gives
    // CFG_TABLE_FULL.
    for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(X25SvcInsertRow(i), CFG_SUCCESS);
    EXPECT_EQ(X25SvcInsertRow(0), CFG_TABLE_FULL);
    for (uint32_t i = 0; i < 64; ++i) ASSERT_EQ(X25PvcInsertRow(0), CFG_SUCCESS);
    EXPECT_EQ(X25PvcInsertRow(0), CFG_TABLE_FULL);
    // Removing the last circuit frees only that row; row 62 stays used.
    EXPECT_EQ(X25PvcRemoveRow(63), CFG_SUCCESS);
    EXPECT_EQ(TabGetRow(kTabX25Pvc, 63)[0], 0);
    EXPECT_EQ(TabGetRow(kTabX25Pvc, 62)[0], 1);

    // With the rule table deleted, insert and move report a missing table rather than an index
    // error.
    TabDelete(kTabX25Svc);
    EXPECT_EQ(X25SvcInsertRow(0), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(X25SvcMoveRow(0, 1), CFG_TABLE_NOT_PRESENT);
}

TEST_F(X25RoutingTest, RemovedRowKeepsItsTextsUntilInsertedAgain) {
    AddRules(2);
    ASSERT_EQ(SetText(1, kCgo, "123"), CFG_SUCCESS);
    ASSERT_EQ(X25SvcRemoveRow(1), CFG_SUCCESS);
    // The removed row travelled to the last position.
    EXPECT_EQ(Text(255, kCgo), "123");
    EXPECT_EQ(TabGetRow(kTabX25Svc, 255)[0], 0);
    // Inserting at row 1 again gives a row with default texts, not the removed row's "123".
    ASSERT_EQ(X25SvcInsertRow(1), CFG_SUCCESS);
    EXPECT_EQ(Text(1, kCgo), "*");
    EXPECT_EQ(Text(1, kInText), "");
}

// A row marked in use behind a free row is never taken for a new row.
TEST_F(X25RoutingTest, InsertNeverOverwritesARowInUse) {
    // Row 1 is marked used directly while row 0 stays free; the insert at 200 takes row 0, the
    // first free row, and row 1 keeps its text.
    ASSERT_EQ(SetNumber(kTabX25Svc, 1, kUsed, 1, 1), CFG_SUCCESS);
    ASSERT_EQ(SetText(1, kInText, "KEEP"), CFG_SUCCESS);
    ASSERT_EQ(X25SvcInsertRow(200), CFG_SUCCESS);
    EXPECT_EQ(TabGetRow(kTabX25Svc, 0)[0], 1);
    EXPECT_EQ(Text(1, kInText), "KEEP");
}

TEST_F(X25RoutingTest, TextChecks) {
    struct Case {
        uint16_t paramId;
        std::string value;
        CfgError expected;
        std::string stored;  // when accepted
    };
    // Traced from the cases: kCgi takes digits, '?' and a leading '*', but no inner '*' and no
    // empty text; kUdi, kInText and kUdo are stored upper-case; kPidi takes '*' or exactly four
    // bytes kept as given; kCgo refuses '?', kUdo '?' and '*'; kPido takes '#' but not '1'.
    const Case kCases[] = {
        {kCgi, "12?4", CFG_SUCCESS, "12?4"},
        {kCgi, "*123", CFG_SUCCESS, "*123"},
        {kCgi, "1*23", CFG_INVALID_VALUE, ""},
        {kCgi, "", CFG_INVALID_VALUE, ""},
        {kCdi, "0123456789012345", CFG_INVALID_LENGTH, ""},
        {kUdi, "ab?c*", CFG_SUCCESS, "AB?C*"},
        {kUdi, "1234567890123", CFG_INVALID_LENGTH, ""},
        {kInText, "free text", CFG_SUCCESS, "FREE TEXT"},
        {kInText, "'Nuas'", CFG_INVALID_VALUE, ""},
        {kPidi, "*", CFG_SUCCESS, "*"},
        {kPidi, "ab\x01z", CFG_SUCCESS, "ab\x01z"},  // four bytes, kept as given
        {kPidi, "ab", CFG_INVALID_VALUE, ""},
        {kPidi, "'ab'", CFG_INVALID_VALUE, ""},
        {kPidi, "abcde", CFG_INVALID_LENGTH, ""},
        {kCgo, "0123", CFG_SUCCESS, "0123"},
        {kCgo, "12?", CFG_INVALID_VALUE, ""},
        {kCdo, "'Nuas'", CFG_INVALID_VALUE, ""},  // no lists in output fields
        {kFfo, "a'b'", CFG_SUCCESS, "a'b'"},
        {kUdo, "abc", CFG_SUCCESS, "ABC"},
        {kUdo, "a?c", CFG_INVALID_VALUE, ""},
        {kUdo, "a*", CFG_INVALID_VALUE, ""},
        {kPido, "#", CFG_SUCCESS, "#"},
        {kPido, "1", CFG_INVALID_VALUE, ""},
    };
    for (const Case& c : kCases) {
        // Each case starts from a reset row, so a value an earlier case stored does not become the
        // before-value.
        ASSERT_EQ(TabResetRow(kTabX25Svc, 0), CFG_SUCCESS);
        const std::string before = Text(0, c.paramId);
        EXPECT_EQ(SetText(0, c.paramId, c.value), c.expected) << c.paramId << " " << c.value;
        // A refused value must leave the field as it was.
        EXPECT_EQ(Text(0, c.paramId), c.expected == CFG_SUCCESS ? c.stored : before) << c.paramId << " " << c.value;
    }
}

// A count beyond the caller's data is refused before a byte past it is read.
TEST_F(X25RoutingTest, CountBeyondTheCallersDataIsRefused) {
    uint8_t data[3] = {9, '1', '2'};
    uint32_t length = sizeof data;
    // The count 9 claims more than the two text bytes given.
    EXPECT_EQ(TabSetParam(kTabX25Svc, 0, kCgi, data, &length), CFG_INVALID_LENGTH);
    length = 0;
    // With a length of 0 even the count byte lies past the data.
    EXPECT_EQ(TabSetParam(kTabX25Svc, 0, kCgo, data, &length), CFG_INVALID_LENGTH);
    // The stored form of list 25 needs five bytes where the name took four.
    uint8_t shortName[4] = {3, '\'', 'Q', '\''};
    length = sizeof shortName;
    EXPECT_EQ(TabSetParam(kTabX25Svc, 0, kCgi, shortName, &length), CFG_INVALID_LENGTH);
    // The refusal takes no reference on list 25.
    EXPECT_EQ(RefCount(25), 0);
}

TEST_F(X25RoutingTest, InputTextsTakeAndReleaseListReferences) {
    // A list name is stored as its id in quotes, so 'nuas' becomes '12' and takes one reference.
    ASSERT_EQ(SetText(0, kCgi, "'nuas'"), CFG_SUCCESS);
    EXPECT_EQ(Text(0, kCgi), "'12'");
    EXPECT_EQ(RefCount(12), 1);
    // The same list again: one reference taken, one given back.
    ASSERT_EQ(SetText(0, kCgi, "'Nuas'"), CFG_SUCCESS);
    EXPECT_EQ(RefCount(12), 1);
    // Plain text gives back the list the field held.
    ASSERT_EQ(SetText(0, kCgi, "123"), CFG_SUCCESS);
    EXPECT_EQ(Text(0, kCgi), "123");
    EXPECT_EQ(RefCount(12), 0);

    struct Case {
        uint16_t paramId;
        const char* value;
        CfgError expected;
        uint8_t list;  // its count rises by one when accepted
    };
    const Case kCases[] = {
        {kCdi, "'Rules'", CFG_SUCCESS, 9},      {kUdi, "'Udfs'", CFG_SUCCESS, 5},
        {kUdi, "'Nuas'", CFG_INVALID_LIST_TYPE, 12}, {kCgi, "'Phones'", CFG_INVALID_LIST_TYPE, 3},
        {kCgi, "'Nobody'", CFG_LIST_MISSING, 0},
    };
    for (const Case& c : kCases) {
        // List 0 marks the undefined name, which has no count to read.
        const uint16_t before = c.list ? RefCount(c.list) : 0;
        EXPECT_EQ(SetText(1, c.paramId, c.value), c.expected) << c.value;
        if (c.list) {
            // The count rises by one only when the value is accepted.
            EXPECT_EQ(RefCount(c.list), before + (c.expected == CFG_SUCCESS ? 1 : 0)) << c.value;
        }
    }
}

TEST_F(X25RoutingTest, NewUserDataReleasesItsListAndLeavesTheRestOfTheRow) {
    // Output port and kCgo are set first, so the checks below show they survive a change of kUdi.
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kOut, kX25, 2), CFG_SUCCESS);
    ASSERT_EQ(SetText(0, kCgo, "55"), CFG_SUCCESS);
    ASSERT_EQ(SetText(0, kUdi, "'Udfs'"), CFG_SUCCESS);
    // Plain text replacing the list releases list 5 and is stored upper-case.
    ASSERT_EQ(SetText(0, kUdi, "x*"), CFG_SUCCESS);
    EXPECT_EQ(RefCount(5), 0);
    EXPECT_EQ(Text(0, kUdi), "X*");
    EXPECT_EQ(Number(kTabX25Svc, 0, kOut), kX25);
    EXPECT_EQ(Text(0, kCgo), "55");
}

TEST_F(X25RoutingTest, SourceAddressAndItsList) {
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIn, kXtp, 2), CFG_SUCCESS);
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIpSrcList, 7, 1), CFG_SUCCESS);
    EXPECT_EQ(RefCount(7), 1);
    // Setting an address gives back the list and zeroes the list field; setting list 0 afterwards
    // leaves the address alone.
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIpSrc, 0x0A000001, 4), CFG_SUCCESS);
    EXPECT_EQ(RefCount(7), 0);
    EXPECT_EQ(Number(kTabX25Svc, 0, kIpSrcList), 0u);
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIpSrcList, 0, 1), CFG_SUCCESS);
    EXPECT_EQ(Number(kTabX25Svc, 0, kIpSrc), 0x0A000001u);

    // A list replaces the address, and another list the first.
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIpSrcList, 8, 1), CFG_SUCCESS);
    EXPECT_EQ(Number(kTabX25Svc, 0, kIpSrc), 0u);
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIpSrcList, 9, 1), CFG_SUCCESS);
    EXPECT_EQ(RefCount(8), 0);
    EXPECT_EQ(RefCount(9), 1);
    // List 12 has an item type this field refuses, id 251 is out of range, and list 44, defined
    // nowhere in the test, gives 12.
    EXPECT_EQ(SetNumber(kTabX25Svc, 0, kIpSrcList, 12, 1), CFG_INVALID_LIST_TYPE);
    EXPECT_EQ(SetNumber(kTabX25Svc, 0, kIpSrcList, 251, 1), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetNumber(kTabX25Svc, 0, kIpSrcList, 44, 1), 12);

    // An input port that is not a tunnel clears the source.
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIn, kX25, 2), CFG_SUCCESS);
    EXPECT_EQ(RefCount(9), 0);
    EXPECT_EQ(Number(kTabX25Svc, 0, kIpSrcList), 0u);
}

TEST_F(X25RoutingTest, NumberChecks) {
    struct Case {
        uint32_t table;
        uint16_t paramId;
        uint32_t value;
        uint32_t length;
        CfgError expected;
    };
    // Cases run in order on row 0 without a reset, so accepted values stay: kIpDest is checked
    // after kOut was set to kXtp. Used and next take only 0 or 1; kAny passes as an input but not
    // as an output; kXtp is refused as a circuit input; windows of 0 and 8 are refused, 7
    // accepted.
    const Case kCases[] = {
        {kTabX25Svc, kUsed, 2, 1, CFG_INVALID_VALUE},
        {kTabX25Svc, kNext, 1, 1, CFG_SUCCESS},
        {kTabX25Svc, kNext, 2, 1, CFG_INVALID_VALUE},
        {kTabX25Svc, kIn, 2000, 2, CFG_OUT_OF_RANGE},
        {kTabX25Svc, kIn, kAny, 2, CFG_SUCCESS},
        {kTabX25Svc, kIn, kMissing, 2, CFG_INVALID_PORT},
        {kTabX25Svc, kIn, kOther, 2, CFG_INVALID_PORT_TYPE},
        {kTabX25Svc, kIn, kTelnet, 2, CFG_SUCCESS},
        {kTabX25Svc, kOut, kAny, 2, CFG_OUT_OF_RANGE},
        {kTabX25Svc, kOut, kOther, 2, CFG_INVALID_PORT_TYPE},
        {kTabX25Svc, kOut, kXtp, 2, CFG_SUCCESS},
        {kTabX25Svc, kIpDest, 0x7F000001, 4, CFG_SUCCESS},
        {kTabX25Svc, kIpDest, 0x7F000002, 4, CFG_OUT_OF_RANGE},
        {kTabX25Svc, kIpDest, 0xE0000001, 4, CFG_OUT_OF_RANGE},
        {kTabX25Svc, kIpSrc, 0x00020304, 4, CFG_OUT_OF_RANGE},
        {kTabX25Pvc, kPvcUsed, 2, 1, CFG_INVALID_VALUE},
        {kTabX25Pvc, kPvcIn, kXtp, 2, CFG_INVALID_PORT_TYPE},
        {kTabX25Pvc, kPvcIn, kMissing, 2, CFG_INVALID_PORT},
        {kTabX25Pvc, kPvcOut, kAny, 2, CFG_OUT_OF_RANGE},
        {kTabX25Pvc, kPvcOut, kX25, 2, CFG_SUCCESS},
        {kTabX25Pvc, kPvcSesI, 255, 1, CFG_SUCCESS},
        {kTabX25Pvc, kPvcPwi, 0, 1, CFG_OUT_OF_RANGE},
        {kTabX25Pvc, kPvcPwo, 8, 1, CFG_OUT_OF_RANGE},
        {kTabX25Pvc, kPvcPwo, 7, 1, CFG_SUCCESS},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(SetNumber(c.table, 0, c.paramId, c.value, c.length), c.expected)
            << c.table << " " << c.paramId << " " << c.value;
}

TEST_F(X25RoutingTest, OutputPortLeavingATunnelClearsTheDestination) {
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kOut, kXtp, 2), CFG_SUCCESS);
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIpDest, 0x0A000002, 4), CFG_SUCCESS);
    // Setting the same tunnel port again keeps the destination; the non-tunnel port below clears
    // it.
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kOut, kXtp, 2), CFG_SUCCESS);
    EXPECT_EQ(Number(kTabX25Svc, 0, kIpDest), 0x0A000002u);
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kOut, kX25, 2), CFG_SUCCESS);
    EXPECT_EQ(Number(kTabX25Svc, 0, kIpDest), 0u);
}

TEST_F(X25RoutingTest, DeletingARuleReleasesEveryList) {
    AddRules(1);
    ASSERT_EQ(SetText(0, kCgi, "'Nuas'"), CFG_SUCCESS);
    ASSERT_EQ(SetText(0, kCdi, "'Nuas'"), CFG_SUCCESS);
    ASSERT_EQ(SetText(0, kUdi, "'Udfs'"), CFG_SUCCESS);
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kIpSrcList, 7, 1), CFG_SUCCESS);
    // kCgi and kCdi both name list 12, so it holds two references.
    ASSERT_EQ(RefCount(12), 2);

    CTabConfBlock* table = TabGet(kTabX25Svc);
    EXPECT_TRUE(table->RowUsesList(0, 12));
    EXPECT_TRUE(table->RowUsesList(0, 5));
    EXPECT_TRUE(table->RowUsesList(0, 7));
    EXPECT_FALSE(table->RowUsesList(0, 9));
    // List 0 is never reported as in use.
    EXPECT_FALSE(table->RowUsesList(0, 0));

    // Setting the row free deletes it.
    ASSERT_EQ(SetNumber(kTabX25Svc, 0, kUsed, 0, 1), CFG_SUCCESS);
    // Freeing the row gives back every reference, two on list 12 included, and restores the
    // default texts.
    for (uint8_t list : {12, 5, 7}) EXPECT_EQ(RefCount(list), 0) << int(list);
    EXPECT_EQ(Text(0, kCgi), "*");
    EXPECT_EQ(Text(0, kCdi), "00");
    EXPECT_EQ(Text(0, kUdi), "*");
    EXPECT_FALSE(table->RowUsesList(0, 7));
}

// A release that fails stops the removal, and the rules stay in order.
TEST_F(X25RoutingTest, FailedReleaseStopsTheRemoval) {
    AddRules(2);
    ASSERT_EQ(SetText(0, kCgi, "'Nuas'"), CFG_SUCCESS);
    // Clearing the first byte of the list's row makes list 12 look undefined while the rule still
    // refers to it.
    TabGetRow(kListTable, 12)[0] = 0;  // the list is gone
    EXPECT_EQ(X25SvcRemoveRow(0), CFG_LIST_MISSING);
    // The failed removal leaves both rules in place.
    EXPECT_EQ(Order(3), "AB.");
    // A refused new list keeps no reference.
    EXPECT_EQ(SetText(0, kCgi, "'Rules'"), CFG_LIST_MISSING);
    // Releasing list 12 from the field fails, so the new value is refused and list 9 keeps no
    // reference.
    EXPECT_EQ(RefCount(9), 0);
    // Deleting all rows stops with the same error.
    EXPECT_EQ(TabGet(kTabX25Svc)->DeleteAllRows(), CFG_LIST_MISSING);
}

}  // namespace
