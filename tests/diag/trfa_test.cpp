// The traffic analyzer: the checks of its record, the sorted trap tables, the
// load of old rows and the commands that change them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "diag/trfa_service.h"
#include "lists/list_service.h"

namespace {

// Access level handed to each CliDriver that Command creates.
constexpr uint8_t kSuper = 4;
// Resource type that IpTrap passes to res.Set with the trap's resource number; IpEntryChecks swaps
// it for 516 to get a refusal.
constexpr uint16_t kIp = 721;

// TrfaTrapIpInit fills the fields this helper leaves alone, such as startDay and startTime; only
// resource, variable and interval are set here, so a trap's key comes from the three arguments.
cTrfaIpTrap IpTrap(uint16_t number, uint16_t var, uint16_t interval) {
    cTrfaIpTrap t{};
    TrfaTrapIpInit(t);
    t.res.Set(kIp, number);
    t.variable = var;
    t.interval = interval;
    return t;
}

// No init call here: every field but the four set below stays zero from the value-initialisation.
// strncpy copies at most sizeof name - 1 bytes, so the last byte keeps that zero and a longer name
// is cut but still terminated.
cTrfaCtiTrap CtiTrap(uint16_t calls, const char* name, uint16_t interval, uint16_t var) {
    cTrfaCtiTrap t{};
    t.calls = calls;
    std::strncpy(t.name, name, sizeof t.name - 1);
    t.interval = interval;
    t.variable = var;
    return t;
}

class Trfa : public FactoryStore {
protected:
    // Each test gets resource 1 of kTrfaResType, whose port index is kept in port for Record and
    // SetBytes, and both trap tables.
    void SetUp() override {
        FactoryStore::SetUp();
        // The base SetUp may skip the test or fail fatally; returning here keeps the asserts below
        // from running against a store that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // The factory store may already hold the resource, so it is added only when the first
        // lookup fails; the second lookup must then succeed either way.
        if (ResGetPortIndex(kTrfaResType, 1, &port) != CFG_SUCCESS) {
            ASSERT_EQ(ResAdd(kTrfaResType, 1, 0), CFG_SUCCESS);
        }
        ASSERT_EQ(ResGetPortIndex(kTrfaResType, 1, &port), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kTrfaIpTrapTable));
        ASSERT_TRUE(TabExists(kTrfaCtiTrapTable));
    }

    // A new driver per call, so no state is carried from one command to the next; the output of
    // all passes is joined, which the tests compare with Framed.
    std::string Command(const std::string& line) {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        return text;
    }

    // A failed read is only a non-fatal expectation, so the caller then gets the zeroed record.
    CPortRecordTRFA Record() {
        CPortRecordTRFA r{};
        EXPECT_EQ(PortGetRecord(port, &r, sizeof r), CFG_SUCCESS);
        return r;
    }

    // PortSetParam gets a private copy of the bytes and of the length, so nothing it does with its
    // buffer or length argument reaches the caller's value.
    int SetBytes(uint16_t id, const void* data, uint32_t size) {
        std::vector<uint8_t> copy(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        uint32_t length = size;
        return PortSetParam(port, id, copy.data(), &length);
    }
    // Both pass the value's bytes in host order; SetU16 always sends exactly two.
    int SetByte(uint16_t id, uint8_t v) { return SetBytes(id, &v, 1); }
    int SetU16(uint16_t id, uint16_t v) { return SetBytes(id, &v, 2); }
    // Builds a zero-padded field of exactly size bytes: "abc" with size 17 sends 3 letters and 14
    // zeros. Text of size bytes or more is cut to size and then has no terminator.
    int SetText(uint16_t id, const std::string& text, uint32_t size) {
        std::vector<char> field(size, 0);
        std::memcpy(field.data(), text.data(), std::min<size_t>(text.size(), size));
        return SetBytes(id, field.data(), size);
    }

    // Reads rows 0 to count - 1, so it relies on the used rows lying together at the front of the
    // table, which IpTrapsStaySortedAndCompact checks after deletes.
    static std::vector<cTrfaIpTrap> IpRows() {
        std::vector<cTrfaIpTrap> rows(TrfaTrapIpCount());
        for (uint32_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(TabGetRecord(kTrfaIpTrapTable, i, &rows[i], sizeof rows[i]), CFG_SUCCESS);
        return rows;
    }
    // Names come back in table order, which lets the rename test check where a renamed row moved.
    static std::vector<std::string> CtiNames() {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < TrfaTrapCtiCount(); ++i) {
            cTrfaCtiTrap t{};
            EXPECT_EQ(TabGetRecord(kTrfaCtiTrapTable, i, &t, sizeof t), CFG_SUCCESS);
            names.emplace_back(t.name);
        }
        return names;
    }
    // Field 3 of the list is read as a 16-bit count; starting at 0xFFFF makes a read that writes
    // nothing show up as a mismatch rather than as zero.
    static uint16_t RefCount(uint32_t list) {
        uint16_t count = 0xFFFF;
        uint32_t length = sizeof count;
        EXPECT_EQ(ListGetField(list, 3, &count, &length), 0);
        return count;
    }

    uint16_t port = 0;
};

TEST_F(Trfa, DefaultRecord) {
    // p31 is copied into a cNumberOrList before IsHash is called on it; the other fields are
    // compared as plain numbers and text.
    const CPortRecordTRFA r = Record();
    EXPECT_EQ(r.head.resType, kTrfaResType);
    EXPECT_EQ(r.p7, 1);
    EXPECT_EQ(int(r.p8), 1000);
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p9), "C:\\APP\\TRFA\\");
    EXPECT_EQ(r.p10, 10);
    EXPECT_EQ(r.p11, 1);
    EXPECT_EQ(int(r.p12), 20);
    cNumberOrList n10{};
    std::memcpy(&n10, r.p31, sizeof n10);
    EXPECT_TRUE(n10.IsHash());
    EXPECT_EQ(r.p32[0], 0);
    EXPECT_EQ(r.p33, 1);
    EXPECT_EQ(r.p34, 1);
    EXPECT_EQ(r.p35, 0);
    EXPECT_EQ(r.p36, 1);
}

// Each case sends the first size bytes of value, which on a little-endian host are its low bytes,
// so {4, 0xFFFE, 2, 0} sends 0xFFFE. Neighbouring cases pin each bound: parameter 12 takes 50 but
// refuses 51, and parameter 8 takes 2 but refuses 1 and 8001.
TEST_F(Trfa, RecordChecks) {
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t size;
        int code;
    };
    const Case cases[] = {
        {4, 0xFFFE, 2, 0},  {4, 3, 2, 14},     {6, 159, 1, 0},   {6, 100, 1, 14},  {7, 2, 1, 14},
        {8, 2, 2, 0},       {8, 8001, 2, 15},  {8, 1, 2, 15},    {10, 20, 1, 0},   {10, 0, 1, 15},
        {11, 255, 1, 0},    {11, 11, 1, 15},   {36, 10, 1, 0},   {36, 0, 1, 15},   {12, 50, 2, 0},
        {12, 51, 2, 15},    {33, 2, 1, 14},    {37, 1, 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SetBytes(c.id, &c.value, c.size), c.code) << c.id << " " << c.value;
    // Parameter 9 is a 129-byte path field; a deeper path is taken, while the bare drive root and
    // an empty text are refused.
    EXPECT_EQ(SetText(9, "D:\\DATA\\", 129), 0);
    EXPECT_NE(SetText(9, "C:\\", 129), 0);
    EXPECT_NE(SetText(9, "", 129), 0);
}

TEST_F(Trfa, SetNamesMustDifferAndBePrintable) {
    // Names are compared without regard to case, so "ABC" clashes with "abc". TrfaResNameClash
    // returns the number of the field that already holds the name, 5 here, and 0 when the name is
    // checked against its own field.
    ASSERT_EQ(SetText(22, "abc", 17), 0);  // N5-NAME
    EXPECT_EQ(SetText(16, "ABC", 17), CFG_CONFLICTING_VALUE);  // N2-NAME
    CPortRecordTRFA r = Record();
    EXPECT_EQ(TrfaResNameClash(r, "ABC", 2), 5u);
    EXPECT_EQ(TrfaResNameClash(r, "abc", 5), 0u);
    // Storing a field's current name again is no clash; a blank inside a name is out of range, but
    // an empty name is accepted.
    EXPECT_EQ(SetText(22, "abc", 17), 0);  // its own name again
    EXPECT_EQ(SetText(16, "a b", 17), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetText(16, "", 17), 0);
}

TEST_F(Trfa, NumbersSetMovesListReferences) {
    ASSERT_EQ(ListCreate(kListItemIN, "nums", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(kListItemIN, "more", nullptr, kListKindUser), 0);
    uint8_t a = 0, b = 0;
    ASSERT_EQ(ListIdByName("nums", &a, 0), 0);
    ASSERT_EQ(ListIdByName("more", &b, 0), 0);
    // Base counts are taken because the lists need not start with zero references; each
    // expectation below is relative to them.
    const uint16_t baseA = RefCount(a), baseB = RefCount(b);
    cNumberOrList set{};
    set.SetList(a);
    // Field 13 takes a cNumberOrList; pointing it at list a adds exactly one reference to a.
    ASSERT_EQ(SetBytes(13, &set, sizeof set), 0);
    EXPECT_EQ(RefCount(a), baseA + 1);
    ASSERT_EQ(SetBytes(13, &set, sizeof set), 0);  // unchanged: no second reference
    EXPECT_EQ(RefCount(a), baseA + 1);
    // Switching the field to list b moves the reference: a drops back to its base and b gains one.
    set.SetList(b);
    ASSERT_EQ(SetBytes(13, &set, sizeof set), 0);
    EXPECT_EQ(RefCount(a), baseA);
    EXPECT_EQ(RefCount(b), baseB + 1);
    cNumberOrList bad{};
    bad.SetList(200);  // no such list
    // A set naming a list that does not exist is refused and leaves b's reference in place.
    EXPECT_NE(SetBytes(13, &bad, sizeof bad), 0);
    EXPECT_EQ(RefCount(b), baseB + 1);
    cNumberOrList number{};
    number.InitHash();
    ASSERT_EQ(number.Parse("123*"), 0);
    // Replacing the list with a number pattern releases the last reference, so b returns to its
    // base.
    ASSERT_EQ(SetBytes(13, &number, sizeof number), 0);
    EXPECT_EQ(RefCount(b), baseB);
}

TEST_F(Trfa, IpTrapsStaySortedAndCompact) {
    uint32_t at = 99;
    // Add reports through at the index where the row now sits. Trace: (2,1) goes to 0; (1,1) sorts
    // before it and goes to 0, pushing (2,1) to 1; (1,4) lands between them at 1. The table is
    // then (1,1), (1,4), (2,1).
    ASSERT_EQ(TrfaTrapIpAdd(IpTrap(2, 1, 5), &at), 0);
    EXPECT_EQ(at, 0u);
    ASSERT_EQ(TrfaTrapIpAdd(IpTrap(1, 1, 5), &at), 0);
    EXPECT_EQ(at, 0u);
    ASSERT_EQ(TrfaTrapIpAdd(IpTrap(1, 4, 2), &at), 0);
    EXPECT_EQ(at, 1u);
    // A duplicate key is refused with 60, and at then names the existing row, index 2.
    EXPECT_EQ(TrfaTrapIpAdd(IpTrap(2, 1, 5), &at), 60);
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(TrfaTrapIpCount(), 3u);
    std::vector<cTrfaIpTrap> rows = IpRows();
    EXPECT_EQ(rows[0].res.number, 1);
    EXPECT_EQ(rows[1].variable, 4);
    EXPECT_EQ(rows[2].res.number, 2);
    EXPECT_EQ(rows[0].used, 1);

    EXPECT_EQ(TrfaTrapIpLookup(IpTrap(2, 1, 5), &at), 0);
    EXPECT_EQ(at, 2u);
    // Deleting row 0 shifts the others up, so Lookup now finds (2,1) at 1.
    EXPECT_EQ(TrfaTrapIpDeleteAt(0), 0);
    EXPECT_EQ(TrfaTrapIpLookup(IpTrap(2, 1, 5), &at), 0);
    EXPECT_EQ(at, 1u);
    // With two rows left, index 2 gives 59 while 300 gives CFG_INVALID_INDEX, so a row past the
    // count and an index past the table fail differently; deleting the absent key (1,1) also gives
    // 59.
    EXPECT_EQ(TrfaTrapIpDeleteAt(2), 59);
    EXPECT_EQ(TrfaTrapIpDeleteAt(300), CFG_INVALID_INDEX);
    EXPECT_EQ(TrfaTrapIpDelete(IpTrap(1, 1, 5)), 59);
    EXPECT_EQ(TrfaTrapIpDelete(IpTrap(2, 1, 5)), 0);
    EXPECT_EQ(TrfaTrapIpCount(), 1u);
    // After the last delete only (1,4) remains at row 0, and row 1 no longer exists: deletes keep
    // the rows packed at the front.
    EXPECT_FALSE(TabRowExists(kTrfaIpTrapTable, 1));
}

TEST_F(Trfa, IpEntryChecks) {
    struct Case {
        cTrfaIpTrap trap;
        int code;
        uint16_t field;
    };
    // Three variants of a valid trap: an active value of 2, a cleared resource and a resource of
    // another type. The list below adds resource number 0.
    cTrfaIpTrap active = IpTrap(1, 1, 5);
    active.active = 2;
    cTrfaIpTrap none = IpTrap(1, 1, 5);
    none.res.Clear();
    cTrfaIpTrap eth = IpTrap(1, 1, 5);
    eth.res.type = 516;
    const Case cases[] = {
        {IpTrap(1, 1, 1), 336, 5}, {IpTrap(1, 4, 5), 336, 5}, {IpTrap(1, 7, 5), 14, 4}, {IpTrap(1, 1, 4), 336, 5},
        {IpTrap(1, 1, 8), 14, 5},  {active, 14, 2},           {none, 14, 3},            {eth, 47, 3},
        {IpTrap(0, 1, 5), 48, 3},
    };
    for (const Case& c : cases) {
        uint16_t field = 0;
        // Each refused trap reports the number of the field the error is charged to, such as 5 for
        // the interval and 3 for the resource. No case may add a row, as the final count checks.
        EXPECT_EQ(TrfaTrapIpAdd(c.trap, nullptr, &field), c.code) << c.trap.variable << "/" << c.trap.interval;
        EXPECT_EQ(field, c.field) << c.trap.variable << "/" << c.trap.interval;
    }
    EXPECT_EQ(TrfaTrapIpCount(), 0u);
}

TEST_F(Trfa, TableFullAt300) {
    uint32_t n = 0;
    for (uint16_t number = 1; number <= 100; ++number)
        for (uint16_t var = 1; var <= 3; ++var) n += TrfaTrapIpAdd(IpTrap(number, var, 5), nullptr) == 0;
    EXPECT_EQ(n, 300u);
    EXPECT_EQ(TrfaTrapIpAdd(IpTrap(101, 1, 5), nullptr), CFG_TABLE_FULL);
    std::vector<cTrfaIpTrap> rows = IpRows();
    // Every neighbouring pair must compare strictly less, so even the full table is sorted and
    // holds no equal keys.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(TrfaTrapIpCompare(rows[i - 1], rows[i]), 0) << i;
}

TEST_F(Trfa, IpSetParamChecks) {
    uint32_t at = 0;
    // Row (1,4,2): interval 2 is Week, per KeywordTables, so this row takes a start day (field 7)
    // and a start time (field 8).
    ASSERT_EQ(TrfaTrapIpAdd(IpTrap(1, 4, 2), &at), 0);
    uint8_t day = 8;
    uint32_t length = 1;
    ASSERT_EQ(TabSetParam(kTrfaIpTrapTable, at, 7, &day, &length), 0);
    day = 3;
    EXPECT_EQ(TabSetParam(kTrfaIpTrapTable, at, 7, &day, &length), CFG_OUT_OF_RANGE);
    cTimeOfDayOpt time{};
    ASSERT_TRUE(time.Set(6, 30));
    length = sizeof time;
    ASSERT_EQ(TabSetParam(kTrfaIpTrapTable, at, 8, &time, &length), 0);
    uint16_t interval = 3;  // Week to Month
    length = 2;
    // Changing the interval to 3 resets the start day to 1 and the start time to 00:00 with its
    // set flag on, as the reads below show.
    ASSERT_EQ(TabSetParam(kTrfaIpTrapTable, at, 5, &interval, &length), 0);
    cTrfaIpTrap t = IpRows()[0];
    EXPECT_EQ(t.startDay, 1);
    EXPECT_EQ(t.startTime.hour, 0);
    EXPECT_EQ(t.startTime.set, 1);
    day = 32;
    length = 1;
    // With interval 3 the start day 32 is refused, and interval 5 is refused for this row with
    // 336.
    EXPECT_EQ(TabSetParam(kTrfaIpTrapTable, at, 7, &day, &length), CFG_OUT_OF_RANGE);
    interval = 5;
    length = 2;
    EXPECT_EQ(TabSetParam(kTrfaIpTrapTable, at, 5, &interval, &length), 336);

    // A row with interval 5 takes neither a start day nor a start time; each refusal has its own
    // code.
    ASSERT_EQ(TrfaTrapIpAdd(IpTrap(1, 1, 5), &at), 0);
    day = 1;
    length = 1;
    EXPECT_EQ(TabSetParam(kTrfaIpTrapTable, at, 7, &day, &length), 409);
    length = sizeof time;
    EXPECT_EQ(TabSetParam(kTrfaIpTrapTable, at, 8, &time, &length), 410);
    // Set accepts hours 0 to 23 and minutes 0 to 59 only.
    EXPECT_FALSE(time.Set(24, 0));
    EXPECT_FALSE(time.Set(0, 60));
}

TEST_F(Trfa, CtiEntryChecks) {
    struct Case {
        cTrfaCtiTrap trap;
        int code;
        uint16_t field;
    };
    // Fields go by number: 3 calls, 4 name, 5 interval, 6 variable, as the out-of-range cases
    // show. Some calls and variable pairs are refused on the interval or variable field with their
    // own codes, and names holding '#', '*' or a blank are refused.
    const Case cases[] = {
        {CtiTrap(3, "u", 1, 2), 337, 5},     {CtiTrap(4, "u", 1, 2), 337, 5},  {CtiTrap(1, "s", 4, 1), 338, 6},
        {CtiTrap(4, "u", 2, 3), 338, 6},     {CtiTrap(1, "#", 1, 1), 15, 4},   {CtiTrap(1, "*", 1, 1), 15, 4},
        {CtiTrap(5, "s", 1, 1), 15, 3},      {CtiTrap(1, "s", 6, 1), 15, 5},   {CtiTrap(1, "s", 1, 12), 15, 6},
        {CtiTrap(1, "a b", 1, 1), 15, 4},
    };
    for (const Case& c : cases) {
        uint16_t field = 0;
        EXPECT_EQ(TrfaTrapCtiAdd(c.trap, nullptr, &field), c.code) << c.trap.name;
        EXPECT_EQ(field, c.field) << c.trap.name;
    }
    // An empty name passes for calls 1, and calls 3 with interval 2 and variable 6 is a pair that
    // is accepted.
    EXPECT_EQ(TrfaTrapCtiAdd(CtiTrap(1, "", 1, 1), nullptr), 0);
    EXPECT_EQ(TrfaTrapCtiAdd(CtiTrap(3, "u", 2, 6), nullptr), 0);
    EXPECT_EQ(TrfaTrapCtiCount(), 2u);
}

TEST_F(Trfa, RenamingACtiTrapKeepsKeyOrder) {
    // Rows are kept in name order: b, d, f.
    for (const char* name : {"b", "d", "f"}) ASSERT_EQ(TrfaTrapCtiAdd(CtiTrap(1, name, 2, 2), nullptr), 0);
    char name[41] = "z";
    uint32_t length = sizeof name;
    // Renaming row 0 from "b" to "z" moves it to the end, giving d, f, z.
    ASSERT_EQ(TabSetParam(kTrfaCtiTrapTable, 0, 4, name, &length), 0);
    EXPECT_EQ(CtiNames(), (std::vector<std::string>{"d", "f", "z"}));
    uint32_t at = 9;
    // Lookup ignores case in the name: "Z" finds row 2.
    EXPECT_EQ(TrfaTrapCtiLookup(CtiTrap(1, "Z", 2, 2), &at), 0);
    EXPECT_EQ(at, 2u);
    std::strcpy(name, "D");  // the key of the entry at 0
    // Renaming "f" to "D" would equal the key "d" at row 0 once case is ignored; the rename is
    // refused with 60 and no row changes.
    EXPECT_EQ(TabSetParam(kTrfaCtiTrapTable, 1, 4, name, &length), 60);
    EXPECT_EQ(CtiNames(), (std::vector<std::string>{"d", "f", "z"}));
    std::strcpy(name, "a");
    // Renaming the last row to "a" moves it to the front: a, d, f.
    ASSERT_EQ(TabSetParam(kTrfaCtiTrapTable, 2, 4, name, &length), 0);
    EXPECT_EQ(CtiNames(), (std::vector<std::string>{"a", "d", "f"}));
}

TEST_F(Trfa, LoadSortsRowsAndMendsOldStartDays) {
    // A whole-table image with every row zeroed; only the four slots below are marked used, with
    // unused slots between them.
    std::vector<cTrfaIpTrap> image(kTrfaTrapRows);
    for (cTrfaIpTrap& t : image) std::memset(&t, 0, sizeof t);
    struct Row {
        uint32_t slot;
        uint16_t number, var, interval;
        uint8_t day;
        uint8_t timeSet;
    };
    const Row rows[] = {
        {0, 3, 4, 2, 3, 0},  // Week, old index 3 (WE), time unset
        {5, 1, 4, 2, 6, 1},  // Week, old index 6 (SA); a gap before it
        {9, 2, 4, 2, 9, 1},  // Week, no weekday: reset
        {12, 2, 4, 3, 0, 1}, // Month, day 0
    };
    for (const Row& r : rows) {
        cTrfaIpTrap& t = image[r.slot];
        t.used = 1;
        t.res.Set(kIp, r.number);
        t.variable = r.var;
        t.interval = r.interval;
        t.startDay = r.day;
        t.startTime.set = r.timeSet;
        t.startTime.hour = 7;
    }
    CTabConfBlock* table = TabGet(kTrfaIpTrapTable);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->LoadAllRows(sizeof(cTrfaIpTrap), reinterpret_cast<const uint8_t*>(image.data()), 10),
              CFG_INVALID_LENGTH);
    ASSERT_EQ(table->LoadAllRows(sizeof(cTrfaIpTrap), reinterpret_cast<const uint8_t*>(image.data()),
                                 uint32_t(image.size() * sizeof(cTrfaIpTrap))),
              CFG_SUCCESS);
    // The four rows come back packed and sorted by number, variable, then interval: slot 5, slot
    // 9, slot 12, slot 0. The two rows of number 2 differ only in interval, and 2 sorts before 3.
    const std::vector<cTrfaIpTrap> loaded = IpRows();
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(loaded[0].res.number, 1);
    // Old start days are mapped: 6 becomes 32 and, below, 3 becomes 4, shown as "WE". Day 9 on a
    // Week row and day 0 on a Month row are both reset to 1.
    EXPECT_EQ(loaded[0].startDay, 32);
    EXPECT_EQ(loaded[1].res.number, 2);
    EXPECT_EQ(loaded[1].interval, 2);
    EXPECT_EQ(loaded[1].startDay, 1);
    // A reset start day also clears the hour to 0, although slot 9 was loaded with hour 7 and its
    // set flag on.
    EXPECT_EQ(loaded[1].startTime.hour, 0);
    EXPECT_EQ(loaded[2].interval, 3);
    EXPECT_EQ(loaded[2].startDay, 1);
    EXPECT_EQ(loaded[3].res.number, 3);
    EXPECT_EQ(loaded[3].startDay, 4);
    // Slot 0 was loaded with its time unset; after the load the flag is set and the hour is 0.
    EXPECT_EQ(loaded[3].startTime.set, 1);
    EXPECT_EQ(loaded[3].startTime.hour, 0);
    char text[8] = {};
    // text is an 8-byte buffer, reused for both calls.
    EXPECT_STREQ(TrfaTrapIpStartDayText(loaded[3], text), "WE");
    // Slot 5 keeps its stored time, since its start day was mapped rather than reset.
    EXPECT_STREQ(TrfaTrapIpStartTimeText(loaded[0], text), "07:00");

    // The chunked form: two runs of 150 rows.
    uint32_t position = 0;
    // Each run passes 150 rows, and LoadRows moves position on. After the two runs it is back at
    // 0, and the load gives the same four sorted rows.
    for (int run = 0; run < 2; ++run) {
        uint32_t length = 150 * sizeof(cTrfaIpTrap);
        ASSERT_EQ(table->LoadRows(&position, sizeof(cTrfaIpTrap),
                                  reinterpret_cast<const uint8_t*>(image.data() + run * 150), &length),
                  CFG_SUCCESS);
    }
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(TrfaTrapIpCount(), 4u);
    EXPECT_EQ(IpRows()[0].res.number, 1);
}

TEST_F(Trfa, KeywordTables) {
    struct Case {
        int (*parse)(const char*, uint16_t*);
        const char* (*name)(uint32_t);
        const char* text;
        uint16_t code;
        const char* shortName;
    };
    // Parsing ignores case and takes long forms such as "Weekly" or "Numbers set"; the name
    // function returns the short form for the parsed code.
    const Case cases[] = {
        {TrfaIpVarParse, TrfaIpVarName, "chr-tot", 6, "CHR-TOT"},
        {TrfaIpIntParse, TrfaIpIntName, "Weekly", 2, "Week"},
        {TrfaIpIntParse, TrfaIpIntName, "2 Hours", 7, "2Hr"},
        {TrfaCallsParse, TrfaCallsName, "Numbers set", 2, "Number"},
        {TrfaCtiIntParse, TrfaCtiIntName, "1day", 5, "1Day"},
        {TrfaCtiVarParse, TrfaCtiVarName, "LongestPendingCall", 8, "TimePending"},
        {TrfaCtiVarParse, TrfaCtiVarName, "Duration", 11, "Duration"},
    };
    for (const Case& c : cases) {
        uint16_t v = 0;
        ASSERT_EQ(c.parse(c.text, &v), 0) << c.text;
        EXPECT_EQ(v, c.code) << c.text;
        EXPECT_STREQ(c.name(v), c.shortName);
    }
    uint16_t v = 0;
    // An IP interval given as a bare number and an unknown CTI variable are both refused with 14.
    EXPECT_EQ(TrfaIpIntParse("4", &v), 14);
    EXPECT_EQ(TrfaCtiVarParse("Idle", &v), 14);
    // TrfaWeekdayName gives "NA" for 3 and "SU" for 64.
    EXPECT_STREQ(TrfaWeekdayName(3), "NA");
    EXPECT_STREQ(TrfaWeekdayName(64), "SU");
}

// The frame of a single-answer command: two CRLF pairs before the text and one after it.
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

TEST_F(Trfa, TrapCommandErrors) {
    // One IP trap exists before the error cases, so each case can check that the count stays at 1.
    ASSERT_EQ(Command("A TRFA IP TRAP RES:Ip-1 VAR:THR-IN INT:5Min"), Framed("COMMAND EXECUTED "));
    struct Case {
        const char* line;
        std::string output;
    };
    // START-DAY is accepted only after INT; a resource of the wrong type, a missing resource
    // number, an absent ID and an out-of-range day each have their own message.
    const Case cases[] = {
        {"A TRFA IP TRAP RES:Ip-1 VAR:CHR-IN INT:Week START-DAY:XX", Framed("BAD VALUE 'START-DAY:XX'")},
        {"A TRFA IP TRAP RES:Ip-1 VAR:CHR-IN START-DAY:WE INT:Week", Framed("UNEXPECTED PARAMETER 'START-DAY:WE'")},
        {"A TRFA IP TRAP RES:Eth-1 VAR:CHR-IN INT:Week", Framed("RES:Eth-1 INVALID RESOURCE TYPE")},
        {"A TRFA IP TRAP VAR:CHR-IN INT:Week RES:Ip",
         Framed("'RES:Ip' RESOURCE IDENTIFIER IN THE RANGE [1..999] IS REQUIRED")},
        {"C TRFA CTI TRAP CALLS:Service INT:Now VAR:Waiting", Framed("PARAMETER 'NAME:' EXPECTED ")},
        {"C TRFA CTI TRAP CALLS:Service NAME:x INT:Now VAR:Waiting ACT:YES", Framed("UNKNOWN PARAMETER 'ACT:YES'")},
        {"S TRFA IP TRAP RES:Ip-1 VAR:THR-IN INT:5Min", Framed("PARAMETER EXPECTED ")},
        {"S TRFA IP TRAP ID:3 ACT:YES", Framed("ENTRY NOT PRESENT ")},
        {"A TRFA IP TRAP RES:Ip-1 VAR:CHR-IN INT:Month START-DAY:32", Framed("INVALID VALUE 'START-DAY:32'")},
        {"D TRFA IP TRAP ID:300", Framed("INVALID VALUE 'ID:300'")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Command(c.line), c.output) << c.line;
        EXPECT_EQ(TrfaTrapIpCount(), 1u) << c.line;
    }
    EXPECT_EQ(TrfaTrapCtiCount(), 0u);

    // In the key form a later set replaces ACT and keeps the VAL stored by the earlier one.
    ASSERT_EQ(Command("S TRFA IP TRAP RES:Ip-1 VAR:THR-IN INT:5Min ACT:YES VAL:77"), Framed("COMMAND EXECUTED "));
    ASSERT_EQ(Command("S TRFA IP TRAP RES:Ip-1 VAR:THR-IN INT:5Min ACT:NO"), Framed("COMMAND EXECUTED "));
    const cTrfaIpTrap t = IpRows()[0];
    const uint32_t value = t.value;
    EXPECT_EQ(t.active, 0);
    EXPECT_EQ(value, 77u);
    // The C form with an ID removes the entry, which empties the table.
    ASSERT_EQ(Command("C TRFA IP TRAP ID:0"), Framed("COMMAND EXECUTED "));
    EXPECT_EQ(TrfaTrapIpCount(), 0u);
}

// Every set form stores its values in order: a refused value ends the
// command, and what was stored before it stays.
TEST_F(Trfa, RefusedSetKeepsTheValuesStoredBeforeIt) {
    // One IP trap and one CTI trap, so row 0 of each table is the entry that the set lines
    // address.
    ASSERT_EQ(Command("A TRFA IP TRAP RES:Ip-1 VAR:CHR-TOT INT:Month VAL:4"), Framed("COMMAND EXECUTED "));
    ASSERT_EQ(Command("A TRFA CTI TRAP CALLS:Service NAME:x INT:5Min VAR:Answered VAL:4"), Framed("COMMAND EXECUTED "));
    struct Ip {
        uint8_t active;
        uint32_t value;
        uint8_t day;
        uint8_t hour;
    };
    // The Month row starts with start day 1 and hour 0; each case compares against the state left
    // by the case before it.
    auto ip = [] {
        const cTrfaIpTrap t = IpRows().at(0);
        return Ip{t.active, t.value, t.startDay, t.startTime.hour};
    };
    auto cti = [] {
        cTrfaCtiTrap t{};
        EXPECT_EQ(TabGetRecord(kTrfaCtiTrapTable, 0, &t, sizeof t), CFG_SUCCESS);
        const uint32_t value = t.value;
        return std::pair<uint8_t, uint32_t>{t.active, value};
    };
    const std::string ipKey = "S TRFA IP TRAP RES:Ip-1 VAR:CHR-TOT INT:Month ";
    const std::string ctiKey = "S TRFA CTI TRAP CALLS:Service NAME:x INT:5Min VAR:Answered ";
    // 41 letters, one more than a 41-byte name field can hold with its terminator.
    const std::string longName = "NAME:" + std::string(41, 'n');
    struct IpCase {
        std::string line;
        std::string output;
        Ip after;
    } const ipCases[] = {
        // The key form stores ACT, VAL, START-DAY and START-TIME in that order.
        {ipKey + "ACT:YES VAL:6 START-DAY:99 START-TIME:1:2", Framed("INVALID VALUE 'START-DAY:99'"), {1, 6, 1, 0}},
        {ipKey + "START-TIME:3:00 START-DAY:32 VAL:7 ACT:NO", Framed("INVALID VALUE 'START-DAY:32'"), {0, 7, 1, 0}},
        // A value that does not read stops the line before anything is stored.
        {ipKey + "ACT:NO VAL:8 START-TIME:25:00", Framed("INVALID VALUE 'START-TIME:25:00'"), {0, 7, 1, 0}},
        {ipKey + "ACT:YES VAL:8 START-DAY:0", Framed("INVALID VALUE 'START-DAY:0'"), {0, 7, 1, 0}},
        // A day no byte can hold is refused as it is read.
        {ipKey + "ACT:YES VAL:8 START-DAY:300", Framed("INVALID VALUE 'START-DAY:300'"), {0, 7, 1, 0}},
        {ipKey + "ACT:YES START-DAY:31 START-TIME:4:05", Framed("COMMAND EXECUTED "), {1, 7, 31, 4}},
        // The ID form stores the tokens in their order.
        {"S TRFA IP TRAP ID:0 ACT:NO VAL:9 START-DAY:99 VAL:10", Framed("INVALID VALUE 'START-DAY:99'"),
         {0, 9, 31, 4}},
        {"S TRFA IP TRAP ID:0 START-DAY:2 START-TIME:1:99 ACT:YES", Framed("INVALID VALUE 'START-TIME:1:99'"),
         {0, 9, 2, 4}},
    };
    // Trace of the second case: whatever their order in the line, ACT:NO and VAL:7 are stored
    // first and START-DAY:32 is refused, so START-TIME:3:00 is never stored and the row reads {0,
    // 7, 1, 0}.
    for (const IpCase& c : ipCases) {
        EXPECT_EQ(Command(c.line), c.output) << c.line;
        const Ip now = ip();
        EXPECT_EQ(now.active, c.after.active) << c.line;
        EXPECT_EQ(now.value, c.after.value) << c.line;
        EXPECT_EQ(now.day, c.after.day) << c.line;
        EXPECT_EQ(now.hour, c.after.hour) << c.line;
    }
    struct CtiCase {
        std::string line;
        std::string output;
        std::pair<uint8_t, uint32_t> after;
    } const ctiCases[] = {
        {ctiKey + "ACT:YES VAL:5 FOO:1", Framed("UNKNOWN PARAMETER 'FOO:1'"), {1, 5}},
        {ctiKey + "VAL:6 ACT:X", Framed("BAD VALUE 'ACT:X'"), {1, 6}},
        {"S TRFA CTI TRAP ID:0 ACT:NO VAL:7 " + longName, Framed("BAD LENGTH '" + longName + "'"), {0, 7}},
    };
    // In the ID form, ACT:NO and VAL:7 are stored before the too-long name is refused, so the row
    // reads {0, 7}.
    for (const CtiCase& c : ctiCases) {
        EXPECT_EQ(Command(c.line), c.output) << c.line;
        EXPECT_EQ(cti(), c.after) << c.line;
    }
    // The resource's own parameters, token by token too.
    EXPECT_EQ(Command("S P Trfa ACT:YES max-png:7 MAX-HISTORY-IP:1234"),
              "\r\n\r\nRES:Trfa BAD VALUE 'MAX-HISTORY-IP:1234'\r\n");
    EXPECT_EQ(Record().p7, 1);
    EXPECT_EQ(Record().p10, 7);
}

TEST_F(Trfa, ResourceParams) {
    // Resource commands answer "COMMAND EXECUTED" with no trailing blank, unlike the trap
    // commands. NOMAX is stored as 255, and the quoted path is stored without its quotes.
    EXPECT_EQ(Command("S P Trfa N5-NAME:abc MAX-HISTORY-IP:NOMAX WDIR:\"D:\\TRAFFIC\\\""),
              "\r\n\r\nCOMMAND EXECUTED\r\n");
    const CPortRecordTRFA r = Record();
    EXPECT_EQ(r.p11, 255);
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p9), "D:\\TRAFFIC\\");
    // The same name in N2 and N5 is a conflict even when set by command, and p16 stays empty.
    EXPECT_NE(Command("S P Trfa N2-NAME:abc").find(
                  "RES:Trfa CONFLICTING VALUE 'N2-NAME:abc', ALREADY SET IN 'N5-NAME'."),
              std::string::npos);
    EXPECT_EQ(Record().p16[0], 0);
    // "C:\" plus 127 letters is 130 characters, more than the 129-byte path field.
    const std::string wdir = "S P Trfa WDIR:C:\\" + std::string(127, 'A');
    EXPECT_NE(Command(wdir).find("BAD LENGTH"), std::string::npos);
    const std::string shown = Command("D P Trfa");
    // Display checks include column spacing, so a change in field widths fails here.
    EXPECT_NE(shown.find("MAX-HISTORY-IP:NOMAX      AUTO-ERASE-IP:NO"), std::string::npos) << shown;
    EXPECT_NE(shown.find("         N5:#                              N5-NAME:abc\r\n"), std::string::npos) << shown;
}

TEST_F(Trfa, DisplayFiltersAndHelp) {
    ASSERT_EQ(TrfaTrapCtiAdd(CtiTrap(1, "sales", 2, 2), nullptr), 0);
    ASSERT_EQ(TrfaTrapCtiAdd(CtiTrap(2, "a-very-long-numbers-set-name", 1, 8), nullptr), 0);
    const std::string all = Command("D TRFA CTI TRAP");
    // Calls 1 shows as Service, interval 2 as 5Min and variable 2 as Answered.
    EXPECT_NE(all.find("0   NO   Service   sales                5Min    Answered       0          \r\n"),
              std::string::npos)
        << all;
    // A name wider than its column ends the line; the rest of the row continues after 40 blanks.
    EXPECT_NE(all.find("1   NO   Number    a-very-long-numbers-set-name\r\n" + std::string(40, ' ') +
                       "Now     TimePending    0          (sec)\r\n"),
              std::string::npos)
        << all;
    // The CALLS filter keeps only matching rows; Number is calls 2, so "sales" is left out. A
    // filter that matches nothing prints the no-match message, and an unknown filter is refused.
    const std::string number = Command("D TRFA CTI TRAP CALLS:Number");
    EXPECT_EQ(number.find("sales"), std::string::npos);
    EXPECT_NE(number.find("TimePending"), std::string::npos);
    EXPECT_NE(Command("D TRFA CTI TRAP CALLS:User-In").find("*** NO TRFA CTI TRAPs MATCHING FILTER(s) ***"),
              std::string::npos);
    EXPECT_EQ(Command("D TRFA CTI TRAP FOO:1"), "\r\n\r\nUNEXPECTED PARAMETER 'FOO:1'\r\n");

    struct HelpCase {
        const char* line;
        const char* part;
    };
    // Each case checks that one part of the help text appears somewhere in the output.
    const HelpCase cases[] = {
        {"C TRFA CTI TRAP ?", "\r\n\r\nC TRFA CTI TRAP ID:val                            Delete an entry from the TRFA\r\n"},
        {"C TRFA CTI TRAP ?",
         "ID:        Identifier of TRFA CTI Trap entry [0..299]               <Mandatory>\r\n\r\n\r\n"
         "C TRFA CTI TRAP CALLS:val NAME:val INT:val VAR:val    Delete an entry from the\r\n"},
        {"S TRFA IP TRAP ?", "               par:val [par:val]                  the TRFA IP Traps table\r\n"},
        {"S TRFA IP TRAP ?", "START-TIME: Monitor starting time [hh:mm], for INT Day, Week and Month.\r\n"},
        {"A TRFA CTI TRAP ?", "TRFA CTI Trap entry parameters:\r\n\r\nCALLS:     Calls category"},
    };
    for (const HelpCase& c : cases) EXPECT_NE(Command(c.line).find(c.part), std::string::npos) << c.line;
}

}  // namespace
