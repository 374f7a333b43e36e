// The IAX and SIP number tables in a factory store with both gateways: row
// order, exact and routing finds, the number checks, deletes, the user
// field, and a save and load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/values/party_number.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/rows_users.h"
#include "cti/services/cdi_user_tables.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// Resource types added in SetUp; adding one of each makes the IAX and SIP number tables exist.
constexpr uint16_t kCtiIaxType = 616;
constexpr uint16_t kCtiSipType = 618;

// A number with ton and npi 0; strncpy into the zeroed digits never writes the last byte, so
// over-long input is cut and stays terminated.
cPartyNumber Num(const char* digits) {
    cPartyNumber n{};
    n.ton = 0;
    n.npi = 0;
    std::strncpy(n.digits, digits, sizeof n.digits - 1);
    return n;
}

// mkstemp replaces the XXXXXX with a unique name and creates the file; only the descriptor is
// closed, so the file stays for CfgSave to write, and it is removed in the destructor.
struct cTempFile {
    char path[32] = "/tmp/cditestXXXXXX";
    cTempFile() {
        const int fd = mkstemp(path);
        if (fd >= 0) close(fd);
    }
    ~cTempFile() { unlink(path); }
};

class CdiTables : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // CfgTerm first clears a store left by an earlier test, or by the previous case when a
        // test calls TearDown and SetUp itself.
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(kCtiIaxType, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(kCtiSipType, 1, 0), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kCtiIaxTable));
        ASSERT_TRUE(TabExists(kCtiSipTable));
    }
    void TearDown() override { CfgTerm(); }

    // Reads a raw table row in place as a number-table row.
    static const cCdiUserRow& Row(uint32_t table, uint32_t row) {
        return *reinterpret_cast<const cCdiUserRow*>(TabGetRow(table, row));
    }
    // The used rows as "digits/kind".
    static std::vector<std::string> Rows(uint32_t table) {
        std::vector<std::string> rows;
        // Used rows sit together at the front of the table, so the walk stops at the first row
        // whose used byte is not 1.
        for (uint32_t i = 0; i < TabCapacity(table) && Row(table, i).used == 1; ++i)
            rows.push_back(std::string(Row(table, i).number.digits) + "/" + std::to_string(Row(table, i).kind));
        return rows;
    }
    static void Add(const char* digits, uint8_t kind = 0, bool sip = false) {
        const cPartyNumber n = Num(digits);
        // Adds to the SIP table when sip is set, else to the IAX table; passing null asks for no
        // row index.
        EXPECT_EQ(sip ? CtiSipAddNumber(&n, kind, nullptr) : CtiIaxAddNumber(&n, kind, nullptr), 0) << digits;
    }
};

// Rows are ordered by digit string from highest to lowest, with kind 1 before kind 0 for the same
// digits: "77" comes before "5551", "5551*" before its prefix "5551", and "1234" before "123"
// before "12".
TEST_F(CdiTables, RowsStaySortedMostSpecificFirst) {
    Add("12");
    Add("1234");
    uint32_t row = 99;
    const cPartyNumber n = Num("123");
    EXPECT_EQ(CtiIaxAddNumber(&n, 0, &row), 0);
    // "123" is placed after "1234" and before "12", so the add reports row 1.
    EXPECT_EQ(row, 1u);
    Add("5551");
    Add("5551*");
    Add("77", 0);
    Add("77", 1);
    EXPECT_EQ(Rows(kCtiIaxTable),
              (std::vector<std::string>{"77/1", "77/0", "5551*/0", "5551/0", "1234/0", "123/0", "12/0"}));
    // Adding the same number and kind a second time returns 147 instead of 0.
    EXPECT_EQ(CtiIaxAddNumber(&n, 0, nullptr), 147);
    // The IAX counts are used rows, kind 0 rows and kind 1 rows: 7 in all, 6 and 1; the SIP call
    // takes the capacity first and shows its table still empty.
    uint32_t used = 0, k0 = 0, k1 = 0, capacity = 0;
    EXPECT_EQ(CtiIaxGetCounts(&used, &k0, &k1), 0);
    EXPECT_EQ(used, 7u);
    EXPECT_EQ(k0, 6u);
    EXPECT_EQ(k1, 1u);
    EXPECT_EQ(CtiSipGetCounts(&capacity, &used, nullptr, nullptr), 0);
    EXPECT_EQ(capacity, 3000u);
    EXPECT_EQ(used, 0u);
    // An exact find needs the digits and the kind: "123" with kind 0 is row 5 of the order above;
    // with kind 1 there is no row and 148 comes back.
    EXPECT_EQ(CtiIaxFindNumber(&n, 0, &row), 0);
    EXPECT_EQ(row, 5u);
    EXPECT_EQ(CtiIaxFindNumber(&n, 1, &row), 148);
}

// Both tables in turn, each with its own result codes for no match, a partial match and a full
// match.
TEST_F(CdiTables, FullMatchAnywhereWinsOverAnEarlierPartial) {
    for (bool sip : {false, true}) {
        const uint32_t table = sip ? kCtiSipTable : kCtiIaxTable;
        auto find = sip ? CtiSipFind : CtiIaxFind;
        const int partial = sip ? 186 : 150, full = sip ? 187 : 151, none = sip ? 185 : 149;
        const cPartyNumber called = Num("12");
        uint32_t row = 99;
        EXPECT_EQ(find(&called, &row), none);
        Add("1234", 0, sip);
        // "1234" begins with the called "12", which counts as a partial match at row 0.
        EXPECT_EQ(find(&called, &row), partial);
        EXPECT_EQ(row, 0u);
        Add("12*", 0, sip);
        // "12*" sorts after "1234", at row 1, yet the full match it gives wins over the partial
        // match in the earlier row.
        EXPECT_EQ(find(&called, &row), full);
        EXPECT_EQ(std::string(Row(table, row).number.digits), "12*");
    }
}

TEST_F(CdiTables, PatternFindAndTheDigitRequirement) {
    Add("*", 0, true);
    const cPartyNumber called = Num("4711");
    uint32_t row = 99;
    // With only "*" in the SIP table, CtiSipFindPattern finds no row for "4711", while
    // CtiSipFindBy with 1 returns a full match at row 0.
    EXPECT_EQ(CtiSipFindPattern(&called, &row), 185);
    EXPECT_EQ(CtiSipFindBy(1, &called, &row), 187);
    EXPECT_EQ(row, 0u);
}

TEST_F(CdiTables, NumberChecks) {
    struct Case {
        const char* digits;
        bool sip;
        int result;
    } cases[] = {
        {"", false, 16},   {"12a", false, 14},  {"1*2", false, 14}, {"123*", false, 0}, {"#", true, 37},
        {"1*2", true, 15}, {"12?^*", true, 0},  {"1?2", true, 15},  {"1_", true, 0},    {"1_2", true, 15},
        {"^^", true, 0},   {"A1", true, 15},
    };
    // A "*" in the middle fails for both tables, with 14 for IAX and 15 for SIP, while a trailing
    // "*" passes both; the SIP check also accepts "?", "^" and "_" where these cases place them.
    for (const Case& c : cases) {
        const cPartyNumber n = Num(c.digits);
        EXPECT_EQ(CtiCdiValidateNumber(&n, c.sip), c.result) << c.digits << " " << c.sip;
    }
    cPartyNumber bad = Num("12");
    bad.ton = 7;
    // A ton of 7 fails with 14 even though the digits pass; a null number gives 17.
    EXPECT_EQ(CtiCdiValidateNumber(&bad, false), 14);
    EXPECT_EQ(CtiCdiValidateNumber(nullptr, false), 17);
}

TEST_F(CdiTables, AFullTableRefusesBeforeTheNumberIsChecked) {
    char digits[8];
    // Fills every IAX row with numbers from 10000 upward, which all pass the check.
    for (uint32_t i = 0; i < TabCapacity(kCtiIaxTable); ++i) {
        std::snprintf(digits, sizeof digits, "%u", 10000 + i);
        const cPartyNumber n = Num(digits);
        ASSERT_EQ(CtiIaxAddNumber(&n, 0, nullptr), 0);
    }
    const cPartyNumber bad = Num("x");
    // "x" would fail the number check, but the full table is reported first, with 19.
    EXPECT_EQ(CtiIaxAddNumber(&bad, 0, nullptr), 19);
}

TEST_F(CdiTables, DeletesKeepOrderAndTheOtherKind) {
    Add("30");
    Add("20", 0);
    Add("20", 1);
    Add("10");
    const cPartyNumber twenty = Num("20");
    // Deleting "20" with kind 1 leaves the kind 0 row with the same digits; a second delete finds
    // nothing and returns 148.
    EXPECT_EQ(CtiIaxDeleteNumber(&twenty, 1), 0);
    EXPECT_EQ(CtiIaxDeleteNumber(&twenty, 1), 148);
    EXPECT_EQ(Rows(kCtiIaxTable), (std::vector<std::string>{"30/0", "20/0", "10/0"}));
    // Writing 0 into the used byte deletes the row like a delete.
    uint8_t zero = 0;
    uint32_t length = 1;
    // Row 0 holds "30"; clearing its used byte through the generic table setter removes it and
    // moves the rows behind it up, as the Rows walk from row 0 shows.
    EXPECT_EQ(TabSetParam(kCtiIaxTable, 0, kCdiUserUsed, &zero, &length), 0);
    EXPECT_EQ(Rows(kCtiIaxTable), (std::vector<std::string>{"20/0", "10/0"}));
    uint32_t used = 0;
    CtiIaxGetCounts(&used, nullptr, nullptr);
    // The used count follows the removal made through the setter.
    EXPECT_EQ(used, 2u);
    EXPECT_EQ(CtiIaxDeleteAll(), 0);
    // DeleteAll on an already empty table returns 20 instead of 0.
    EXPECT_EQ(CtiIaxDeleteAll(), 20);
}

// Adds and deletes at the front, middle and end in turn: the used rows stay
// in order and every slot behind them holds a row as fresh as a new one.
TEST_F(CdiTables, ChangesAnywhereLeaveOnlyFreshRowsBehindTheUsedOnes) {
    // After the adds the order is 90 70 60 50 30 10; the deletes take the front, the end and the
    // middle, leaving 70 50 30.
    for (const char* digits : {"50", "10", "90", "30", "70", "60"}) Add(digits);
    for (const char* digits : {"90", "10", "60"}) {
        const cPartyNumber n = Num(digits);
        EXPECT_EQ(CtiIaxDeleteNumber(&n, 0), 0) << digits;
    }
    // "20" goes to the end and "95" to the front; then "50" leaves the middle and "40" with kind 1
    // goes between 70 and 30.
    Add("20");
    Add("95");
    const cPartyNumber fifty = Num("50");
    EXPECT_EQ(CtiIaxDeleteNumber(&fifty, 0), 0);
    Add("40", 1);
    EXPECT_EQ(Rows(kCtiIaxTable), (std::vector<std::string>{"95/0", "70/0", "40/1", "30/0", "20/0"}));
    // CtiCdiInitRow gives the state of a never-used row; memcmp compares every byte, padding
    // included, so any leftover of a moved or deleted row in slot 5 or above fails the test.
    cCdiUserRow fresh;
    CtiCdiInitRow(&fresh);
    for (uint32_t i = 5; i < TabCapacity(kCtiIaxTable); ++i)
        ASSERT_EQ(std::memcmp(&Row(kCtiIaxTable, i), &fresh, sizeof fresh), 0) << "slot " << i;
}

TEST_F(CdiTables, UserFieldChecksAndDeleteByUser) {
    uint32_t userRow = 0;
    // "Anna" exists as a user; the number rows are 22 then 11.
    ASSERT_EQ(UserAdd("Anna", &userRow), 0);
    Add("11");
    Add("22");
    // Naming an existing user in other letters stores that user's own spelling, "Anna".
    EXPECT_EQ(CtiIaxSetUserName(0, "anna"), 0);
    EXPECT_STREQ(Row(kCtiIaxTable, 0).user, "Anna");
    // The same name in other letters is stored without the user checks.
    EXPECT_EQ(CtiIaxSetUserName(0, "ANNA"), 0);
    EXPECT_STREQ(Row(kCtiIaxTable, 0).user, "ANNA");
    // Each of these names is refused, each with its own nonzero code.
    EXPECT_EQ(CtiIaxSetUserName(0, "GUEST"), 118);
    EXPECT_EQ(CtiIaxSetUserName(0, "super"), 121);
    EXPECT_EQ(CtiIaxSetUserName(0, "anonymous"), 106);
    EXPECT_EQ(CtiIaxSetUserName(0, "nobody"), 109);
    // Row 5 is past the two used rows, so 148 comes back.
    EXPECT_EQ(CtiIaxSetUserName(5, "Anna"), 148);
    EXPECT_EQ(CtiIaxSetUserName(1, "Anna"), 0);
    // FindUser copies the user field of the matching row into name, which holds 32 characters and
    // a terminator.
    char name[33] = {};
    const cPartyNumber eleven = Num("11");
    // The rows run from the highest number down: 11 is in row 1, whose user
    // field holds "Anna".
    EXPECT_EQ(CtiIaxFindUser(&eleven, name), 151);
    EXPECT_STREQ(name, "Anna");
    // "ANNA" removes both rows, the one spelled "ANNA" and the one spelled "Anna", so the user
    // match ignores case.
    EXPECT_EQ(CtiIaxDeleteUserRows("ANNA"), 0);
    EXPECT_TRUE(Rows(kCtiIaxTable).empty());
    // An empty user name is refused with 14.
    EXPECT_EQ(CtiIaxDeleteUserRows(""), 14);
}

// A user's rows side by side, in the middle and last are all removed in one
// delete; the other user's rows stay in their order.
TEST_F(CdiTables, DeleteByUserRemovesEveryRowOfTheUserOnly) {
    uint32_t userRow = 0;
    ASSERT_EQ(UserAdd("Anna", &userRow), 0);
    // Both users must exist before rows can be named after them.
    ASSERT_EQ(UserAdd("Bob", &userRow), 0);
    // The same script runs on the IAX table and then on the SIP table; the IAX rows left by the
    // first pass stay untouched by the second.
    for (bool sip : {false, true}) {
        const uint32_t table = sip ? kCtiSipTable : kCtiIaxTable;
        auto setUser = sip ? CtiSipSetUserName : CtiIaxSetUserName;
        for (const char* digits : {"10", "20", "30", "40", "50", "60", "70", "80"}) Add(digits, 0, sip);
        // Rows 80 70 60 50 40 30 20 10: Anna has 80, 70, 40 and 10.
        for (uint32_t row = 0; row < 8; ++row)
            ASSERT_EQ(setUser(row, row == 0 || row == 1 || row == 4 || row == 7 ? "Anna" : "Bob"), 0) << row;
        // One call removes all four of Anna's rows: two adjacent at the front, one in the middle
        // and one last.
        EXPECT_EQ(sip ? CtiSipDeleteUserRows("ANNA") : CtiIaxDeleteUserRows("ANNA"), 0);
        EXPECT_EQ(Rows(table), (std::vector<std::string>{"60/0", "50/0", "30/0", "20/0"})) << sip;
        for (uint32_t row = 0; row < 4; ++row) EXPECT_STREQ(Row(table, row).user, "Bob") << sip << row;
        uint32_t used = 0;
        if (sip)
            CtiSipGetCounts(nullptr, &used, nullptr, nullptr);
        else
            CtiIaxGetCounts(&used, nullptr, nullptr);
        // The used count drops from 8 to 4.
        EXPECT_EQ(used, 4u) << sip;
    }
}

// A user whose IAX or SIP service goes off, or whose number changes, while
// the number table is full frees a row: the refill gives it to a user who
// waits for one, never back to the user it came from.
TEST_F(CdiTables, AFreedRowGoesToAWaitingUserNotBackToItsOldOwner) {
    // The user table, whose number and service flag fields are written below through the generic
    // table setter.
    constexpr uint16_t kUserTable = 4104;
    struct Case {
        bool sip;
        bool numberChange;
    };
    // Both tables, each with the row freed once by switching the service off and once by changing
    // the number.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        // Each case restarts from a fresh factory store through the fixture's own TearDown and
        // SetUp.
        TearDown();
        SetUp();
        const uint16_t flagId = c.sip ? 69 : 25;
        const uint16_t numberId = c.sip ? 80 : 30;
        const uint32_t table = c.sip ? kCtiSipTable : kCtiIaxTable;
        auto setNumber = [&](uint32_t row, const char* digits) {
            cPartyNumber n = Num(digits);
            uint32_t length = sizeof n;
            return TabSetParam(kUserTable, row, numberId, &n, &length);
        };
        auto setFlag = [&](uint32_t row, uint8_t on) {
            uint32_t length = 1;
            return TabSetParam(kUserTable, row, flagId, &on, &length);
        };
        auto registered = [&](const char* digits) {
            const cPartyNumber n = Num(digits);
            uint32_t row = 0;
            return c.sip ? CtiSipNumberExists(&n, 1, &row) : CtiIaxNumberExists(&n, 1, &row);
        };
        uint32_t bob = 0;
        uint32_t carl = 0;
        ASSERT_EQ(UserAdd("bob", &bob), 0);
        ASSERT_EQ(UserAdd("carl", &carl), 0);
        // Both users' act field is set to 1 by writing their user records directly.
        for (uint32_t row : {bob, carl}) reinterpret_cast<cUserRecord*>(TabGetRow(kUserTable, row))->act = 1;
        ASSERT_EQ(setNumber(bob, "500"), 0);
        setFlag(bob, 1);
        // Setting bob's number and service flag enters "500" in the number table.
        ASSERT_TRUE(registered("500"));
        char digits[8];
        // Fills the rows left after bob's with numbers from 10000 upward until the table is full.
        for (uint32_t i = static_cast<uint32_t>(Rows(table).size()); i < TabCapacity(table); ++i) {
            std::snprintf(digits, sizeof digits, "%u", 10000 + i);
            Add(digits, 0, c.sip);
        }
        // carl gets "600" and the service while no row is free, so his number is not entered.
        ASSERT_EQ(setNumber(carl, "600"), 0);
        setFlag(carl, 1);
        ASSERT_FALSE(registered("600"));  // no room

        // Either change frees the row holding bob's "500".
        if (c.numberChange)
            EXPECT_EQ(setNumber(bob, "501"), 0);
        else
            setFlag(bob, 0);
        // "500" is gone and "600" took its row while the table stays full; in the number change
        // case that also means "501" got no row for bob.
        EXPECT_FALSE(registered("500")) << c.sip << c.numberChange;
        EXPECT_TRUE(registered("600")) << c.sip << c.numberChange;
        EXPECT_EQ(Rows(table).size(), TabCapacity(table)) << c.sip << c.numberChange;
    }
}

// Three SIP rows are saved with the configuration, the store is restarted, and the rows are read
// back from the file.
TEST_F(CdiTables, SaveAndLoadKeepTheRows) {
    Add("12", 0, true);
    Add("1234", 0, true);
    Add("55?", 0, true);
    cTempFile file;
    ASSERT_EQ(CfgSave(file.path, kCfgSaveConf, true), 0);
    // The store is ended and started again, so the rows checked after the load come through the
    // file.
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(file.path), CFG_SUCCESS);
    // The loaded rows come back in the same order, and the used count matches.
    EXPECT_EQ(Rows(kCtiSipTable), (std::vector<std::string>{"55?/0", "1234/0", "12/0"}));
    uint32_t used = 0;
    CtiSipGetCounts(nullptr, &used, nullptr, nullptr);
    EXPECT_EQ(used, 3u);
}

}  // namespace
