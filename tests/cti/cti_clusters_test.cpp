// The CTI clusters and their additional numbers in a factory store: names,
// the name order, reference counts, the conflict tests of main and
// additional numbers, the row order of the numbers and the saved table
// state of the compiled tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/values/party_number.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_service.h"
#include "lists/list_service.h"

namespace {

// Parses a number into a cleared cPartyNumber. If Parse20 fails, the failure is recorded with the
// text as its message, but the number is still returned as InitAny and the parse left it.
cPartyNumber Num(const char* text) {
    cPartyNumber n{};
    n.InitAny();
    EXPECT_EQ(n.Parse20(text), 0) << text;
    return n;
}

class CtiClusters : public testing::Test {
protected:
    // Every test starts from a fresh factory store. CfgTerm runs first, so nothing a previous test
    // left behind carries over into CfgInit.
    void SetUp() override {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        // The cluster table must exist after factory defaults, because every helper below writes
        // to it.
        ASSERT_TRUE(TabExists(kCtiClusTable));
    }
    void TearDown() override { CfgTerm(); }

    // A failed add is recorded as a failed expectation, and 0 is returned as the id.
    static uint16_t Add(const char* name) {
        uint16_t id = 0;
        EXPECT_EQ(CtiClusAdd(name, &id), CFG_SUCCESS) << name;
        return id;
    }
    // Sets a cluster's main number. When the call returns CFG_CONFLICTING_VALUE, TabSetParam has
    // overwritten the passed number buffer. Its first four bytes hold the cluster that owns the
    // clashing number, and the next four hold the table it sits in. MainNumberConflicts checks
    // both.
    static CfgError SetNum(uint32_t id, const char* text, uint32_t* cluster = nullptr, uint32_t* table = nullptr) {
        cPartyNumber n = Num(text);
        uint32_t length = sizeof n;
        const CfgError r = TabSetParam(kCtiClusTable, id, kClusParamNum, &n, &length);
        if (r == CFG_CONFLICTING_VALUE) {
            // The bytes are copied out of the cPartyNumber buffer with memcpy, because that buffer
            // is not of the reported type.
            if (cluster) std::memcpy(cluster, &n, 4);
            if (table) std::memcpy(table, reinterpret_cast<uint8_t*>(&n) + 4, 4);
        }
        return r;
    }
    // first and second go straight to CtiClusNumAdd. On a conflict they receive the owning cluster
    // and its table, in the same way SetNum reports them.
    static CfgError AddNum(uint32_t id, const char* text, uint32_t* first = nullptr, uint32_t* second = nullptr) {
        cPartyNumber n = Num(text);
        return CtiClusNumAdd(id, &n, first, second);
    }
    // Returns the cluster names in the order of the name index. Each name goes into a 9-byte
    // buffer, which holds at most 8 characters and the terminator, since "ninechars" is refused in
    // NameRules.
    static std::vector<std::string> Order() {
        std::vector<std::string> names;
        uint32_t count = 0;
        const uint16_t* ids = CtiClusGetNameIndex(&count);
        for (uint32_t i = 0; i < count; ++i) {
            char name[9] = {};
            EXPECT_EQ(CtiClusGetName(ids[i], name, sizeof name), CFG_SUCCESS);
            names.push_back(name);
        }
        return names;
    }
    // The (cluster, digits) of the used number rows in row order.
    static std::vector<std::pair<uint16_t, std::string>> NumberRows() {
        std::vector<std::pair<uint16_t, std::string>> rows;
        for (uint32_t r = 0; r < kCtiClusNumRows; ++r) {
            cCtiClusNumRecord rec{};
            // The walk stops at the first unused row or failed read. It therefore shows every
            // number only while the used rows stay packed at the front of the table. A gap would
            // hide the rows after it.
            if (TabGetRecord(kCtiClusNumTable, r, &rec, sizeof rec) != CFG_SUCCESS || rec.used != 1) break;
            // clusterId is copied to a local first, so emplace_back, which takes references, gets
            // a plain value and not a record field.
            const uint16_t cluster = rec.clusterId;
            rows.emplace_back(cluster, rec.number.digits);
        }
        return rows;
    }
};

// CtiClusCheckName needs no store, so this test uses no fixture. Only "Abc_1:2", "1234", "G123"
// and "GA" pass, while "12", "G7" and "g42" are refused with 15. An empty name gives 14 and the
// nine-character name gives 16.
TEST(CtiClusNames, NameRules) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"Abc_1:2", 0}, {"", 14},    {"ninechars", 16}, {"a-b", 15},  {"none", 15}, {"Pbx", 15},
        {"iax", 15},    {"CtiVo", 15}, {"12", 15},      {"1234", 0},  {"G7", 15},   {"g42", 15},
        {"G123", 0},    {"GA", 0},   {"A", 15},         {"all", 15},  {"#", 15},    {"sl", 15},
    };
    for (const auto& c : cases) EXPECT_EQ(CtiClusCheckName(c.name), c.code) << c.name;
    // A null name is answered with 14, the same code as an empty one.
    EXPECT_EQ(CtiClusCheckName(nullptr), 14);
}

// Names sort without regard to case. "aaa" stands before "Alpha" even though 'A' sorts below 'a'
// in ASCII. Case is also ignored for duplicates, so "ALPHA" is refused next to "Alpha".
TEST_F(CtiClusters, AddedClustersStandInNameOrderAndRenamingMovesThem) {
    Add("beta");
    Add("Alpha");
    const uint16_t gamma = Add("gamma");
    EXPECT_EQ(Order(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(CtiClusAdd("ALPHA", nullptr), 60);
    EXPECT_EQ(CtiClusAdd("12", nullptr), 15);

    char name[9] = "aaa";
    uint32_t length = sizeof name;
    // Renaming through TabSetParam moves the entry in the name index: gamma, renamed "aaa", goes
    // from last place to first.
    ASSERT_EQ(TabSetParam(kCtiClusTable, gamma, kClusParamName, name, &length), CFG_SUCCESS);
    EXPECT_EQ(Order(), (std::vector<std::string>{"aaa", "Alpha", "beta"}));
}

// TabSetParam accepts a second cluster named "same". Deleting b must then remove b's own index
// entry and not a's, so exactly one entry, a, is left.
TEST_F(CtiClusters, DuplicateNamesLeaveNoStaleIndexEntry) {
    const uint16_t a = Add("same");
    const uint16_t b = Add("other");
    char name[9] = "same";
    uint32_t length = sizeof name;
    ASSERT_EQ(TabSetParam(kCtiClusTable, b, kClusParamName, name, &length), CFG_SUCCESS);
    ASSERT_EQ(CtiClusDelete(b), CFG_SUCCESS);
    uint32_t count = 0;
    const uint16_t* ids = CtiClusGetNameIndex(&count);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(ids[0], a);
    ASSERT_EQ(CtiClusDelete(a), CFG_SUCCESS);
    CtiClusGetNameIndex(&count);
    EXPECT_EQ(count, 0u);
}

TEST_F(CtiClusters, ReferenceCountsBlockDeletionAndSaturate) {
    const uint16_t id = Add("alpha");
    // One reference is enough to make CtiClusDelete refuse with 66. The cluster is still found by
    // a name in other case.
    ASSERT_EQ(CtiClusAddRef(id), CFG_SUCCESS);
    EXPECT_EQ(CtiClusDelete(id), 66);
    EXPECT_TRUE(CtiClusFindByName("ALPHA", nullptr));
    ASSERT_EQ(CtiClusRelease(id), CFG_SUCCESS);
    // Two releases after one AddRef leave the count at 0, so the count does not go below zero. It
    // starts at 9 so a count that was never written would show.
    ASSERT_EQ(CtiClusRelease(id), CFG_SUCCESS);
    uint16_t count = 9;
    ASSERT_EQ(CtiClusGetRefCount(id, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 0);

    uint16_t max = 0xFFFF;
    uint32_t length = sizeof max;
    // With the count forced to 0xFFFF, AddRef leaves it at 0xFFFF and does not wrap to 0. One
    // release then gives 0xFFFE.
    ASSERT_EQ(TabSetParam(kCtiClusTable, id, kClusParamRefCount, &max, &length), CFG_SUCCESS);
    CtiClusAddRef(id);
    CtiClusGetRefCount(id, &count);
    EXPECT_EQ(count, 0xFFFF);
    CtiClusRelease(id);
    CtiClusGetRefCount(id, &count);
    EXPECT_EQ(count, 0xFFFE);
    // An unknown cluster id is refused with 64.
    EXPECT_EQ(CtiClusAddRef(999), 64);
}

TEST_F(CtiClusters, MainNumberConflicts) {
    const uint16_t a = Add("alpha");
    const uint16_t b = Add("beta");
    ASSERT_EQ(SetNum(a, "12345"), CFG_SUCCESS);
    uint32_t cluster = 0, table = 0;
    // The wildcard number "123*" overlaps a's "12345". The conflict names cluster a and the
    // main-number table.
    EXPECT_EQ(SetNum(b, "123*", &cluster, &table), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(cluster, a);
    EXPECT_EQ(table, kCtiClusTable);

    ASSERT_EQ(AddNum(a, "57"), CFG_SUCCESS);
    // "5?" clashes with a's additional number "57", so the reported table is kCtiClusNumTable, the
    // table of additional numbers.
    EXPECT_EQ(SetNum(b, "5?", &cluster, &table), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(table, kCtiClusNumTable);

    // A bare "*" or "#" is accepted as a main number and clashes with neither "12345" nor "57".
    // AdditionalNumberChecks shows these same inputs refused as additional numbers.
    EXPECT_EQ(SetNum(b, "*"), CFG_SUCCESS);
    EXPECT_EQ(SetNum(b, "#"), CFG_SUCCESS);
    EXPECT_EQ(SetNum(b, "i*"), CFG_INVALID_VALUE);
    EXPECT_EQ(SetNum(b, "12a"), CFG_INVALID_VALUE);
}

TEST_F(CtiClusters, FieldChecks) {
    const uint16_t id = Add("alpha");
    cPartyNumberFull rewrite{};
    rewrite.Init();
    rewrite.ton = 0;
    rewrite.npi = 1;
    rewrite.presentation = kNumCodeMissing;
    rewrite.screening = 3;
    std::strcpy(rewrite.digits, "0039*");
    uint32_t length = sizeof rewrite;
    // The rewrite is stored with screening 3 and read back as kNumCodeAny, so the set step
    // replaces that code on its way into the record.
    ASSERT_EQ(TabSetParam(kCtiClusTable, id, kClusParamNumInRewrite, &rewrite, &length), CFG_SUCCESS);
    cCtiClusRecord rec{};
    ASSERT_EQ(TabGetRecord(kCtiClusTable, id, &rec, sizeof rec), CFG_SUCCESS);
    EXPECT_EQ(rec.numInRewrite.screening, kNumCodeAny);

    const struct {
        uint16_t param;
        uint32_t value;
        uint32_t length;
        int code;
    } cases[] = {
        {kClusParamLcsg, 33, 2, 15}, {kClusParamLcsg, 5, 2, 59}, {kClusParamLcsg, 0, 2, 0},
        {kClusParamSs, 2, 1, 14},    {kClusParamCpo, 4, 1, 15},  {kClusParamSgIn, 3, 1, 15},
        {kClusParamSgIn, 2, 1, 0},   {kClusParamUsed, 2, 1, 14}, {kClusParamRgIn, 2, 1, 15},
    };
    for (const auto& c : cases) {
        // Each value sits in a uint32_t, but length tells TabSetParam how many bytes belong to the
        // field. It is copied so the call can update value and n without touching the case table.
        uint32_t value = c.value, n = c.length;
        EXPECT_EQ(TabSetParam(kCtiClusTable, id, c.param, &value, &n), c.code) << c.param << " " << c.value;
    }
    uint32_t value = 1;
    uint32_t n = 1;
    // Row 0 is refused as a cluster index, even for a field that accepts the value 1 elsewhere.
    EXPECT_EQ(TabSetParam(kCtiClusTable, 0, kClusParamSs, &value, &n), CFG_INVALID_INDEX);
}

TEST_F(CtiClusters, NumbersStandSortedByClusterAndNumber) {
    // This relies on the seven adds receiving ids 1 to 7 in order, since the numbers below are
    // added to clusters 2 and 7 by id.
    for (int i = 1; i <= 7; ++i) Add(("c" + std::to_string(i) + "x").c_str());
    ASSERT_EQ(AddNum(7, "456"), CFG_SUCCESS);
    ASSERT_EQ(AddNum(7, "123"), CFG_SUCCESS);
    ASSERT_EQ(AddNum(2, "99"), CFG_SUCCESS);
    using Rows = std::vector<std::pair<uint16_t, std::string>>;
    // Rows sort by cluster and then by number. "123" lands before "456" although it was added
    // later, and cluster 2's row comes first.
    EXPECT_EQ(NumberRows(), (Rows{{2, "99"}, {7, "123"}, {7, "456"}}));
    ASSERT_EQ(AddNum(7, "12?"), CFG_CONFLICTING_VALUE);  // overlaps 123
    uint32_t count = 0, first = 0;
    ASSERT_EQ(CtiClusNumCount(7, &count), CFG_SUCCESS);
    // Cluster 7's two rows start at row 1, because cluster 2's "99" holds row 0.
    ASSERT_EQ(CtiClusNumFirst(7, &first), CFG_SUCCESS);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(first, 1u);

    // Deleting through another cluster changes nothing.
    cPartyNumber n = Num("99");
    // Cluster 7 does not own "99", so deleting it through 7 gives 59 and leaves the row. Deleting
    // it through 2 removes it, and the rows behind it move up.
    EXPECT_EQ(CtiClusNumDelete(7, &n), 59);
    EXPECT_EQ(CtiClusNumDelete(2, &n), CFG_SUCCESS);
    EXPECT_EQ(NumberRows(), (Rows{{7, "123"}, {7, "456"}}));
    // Cluster 2 has no numbers left, so deleting its numbers gives 59. Deleting cluster 7 takes
    // its two numbers with it.
    EXPECT_EQ(CtiClusNumDeleteCluster(2), 59);
    ASSERT_EQ(CtiClusDelete(7), CFG_SUCCESS);
    EXPECT_TRUE(NumberRows().empty());
}

TEST_F(CtiClusters, AdditionalNumberChecks) {
    const uint16_t a = Add("alpha");
    const uint16_t b = Add("beta");
    ASSERT_EQ(SetNum(a, "12"), CFG_SUCCESS);
    EXPECT_EQ(AddNum(a, "12"), CFG_SUCCESS);  // may overlap its own NUM
    // The same additional number twice in one cluster is refused with 60.
    EXPECT_EQ(AddNum(a, "12"), 60);
    uint32_t cluster = 0, table = 0;
    EXPECT_EQ(AddNum(b, "12", &cluster, &table), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(cluster, a);
    EXPECT_EQ(table, kCtiClusTable);  // the main number is tested first
    EXPECT_EQ(AddNum(b, "127", &cluster, &table), CFG_SUCCESS);
    // Once b holds "127" as an additional number, a cannot add it. The conflict names b and the
    // table of additional numbers.
    EXPECT_EQ(AddNum(a, "127", &cluster, &table), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(cluster, b);
    EXPECT_EQ(table, kCtiClusNumTable);
    EXPECT_EQ(AddNum(b, "3*"), CFG_SUCCESS);
    // b's "3*" already covers "3", so the shorter number clashes even within the same cluster.
    EXPECT_EQ(AddNum(b, "3"), CFG_CONFLICTING_VALUE);
    for (const char* bad : {"*", "#", "_"}) EXPECT_EQ(AddNum(b, bad), CFG_INVALID_VALUE) << bad;
    cPartyNumber n{};
    n.InitAny();
    // The digits are filled directly, bypassing Parse20, so all twenty places hold '1'. The number
    // is still accepted.
    std::memset(n.digits, '1', 20);
    EXPECT_EQ(CtiClusNumAdd(b, &n, nullptr, nullptr), CFG_SUCCESS);
    // Cluster 0 and 500 are both refused as indexes before any number check.
    EXPECT_EQ(AddNum(0, "77"), CFG_INVALID_INDEX);
    EXPECT_EQ(AddNum(500, "77"), CFG_INVALID_INDEX);
}

TEST_F(CtiClusters, NumberChangesMoveTheClusterStampAndFillNumClus) {
    const uint16_t a = Add("alpha");
    uint32_t before = 0;
    ASSERT_EQ(CtiClusGetStamp(&before), CFG_SUCCESS);
    // A null output pointer is answered with CFG_INVALID_PARAM_ID and not with a crash or success.
    EXPECT_EQ(CtiClusGetStamp(nullptr), CFG_INVALID_PARAM_ID);
    // Stamps are seconds: force a difference.
    CTabConfBlock* table = TabGet(kCtiClusTable);
    uint8_t state[kCtiTableStateSize] = {};
    ASSERT_EQ(CtiClusSaveState(state), CFG_SUCCESS);
    // Bytes 46 to 49 of the state hold the table stamp, as RestoringAStateGivesBackFlagAndStamp
    // reads it from there. Zeroing them and restoring sets the stamp to 0. Because stamps count
    // seconds, the add below must move the stamp even within the same second.
    state[46] = state[47] = state[48] = state[49] = 0;
    ASSERT_EQ(CtiClusRestoreState(state), CFG_SUCCESS);
    ASSERT_EQ(table->GetStamp(), 0u);
    ASSERT_EQ(AddNum(a, "4711"), CFG_SUCCESS);
    EXPECT_NE(table->GetStamp(), 0u);
    uint8_t listId = 0;
    uint32_t items = 0;
    ASSERT_TRUE(ListExists("NumClus", &listId));
    ASSERT_EQ(ListGetItemCount(listId, &items), 0);
    // The add also puts one item into the NumClus list.
    EXPECT_EQ(items, 1u);
}

TEST_F(CtiClusters, RestoringAStateGivesBackFlagAndStamp) {
    TabSetModified(kCtiClusTable, false);
    uint8_t state[kCtiTableStateSize] = {};
    ASSERT_EQ(CtiClusSaveState(state), CFG_SUCCESS);
    // Byte 0 of the saved state follows the modified flag, which was just cleared.
    EXPECT_EQ(state[0], 0);
    EXPECT_EQ(state[1], 1);
    const uint16_t id = Add("alpha");
    EXPECT_TRUE(CtiClusIsModified());
    ASSERT_EQ(CtiClusDelete(id), CFG_SUCCESS);
    ASSERT_EQ(CtiClusRestoreState(state), CFG_SUCCESS);
    // Restoring the state takes back both the modified flag that the add and delete set and the
    // stamp stored at bytes 46 to 49.
    EXPECT_FALSE(CtiClusIsModified());
    uint32_t stamp = 1;
    uint32_t saved = 0;
    std::memcpy(&saved, state + 46, 4);
    CtiClusGetStamp(&stamp);
    EXPECT_EQ(stamp, saved);
    // The group and routing tables save into a buffer of the same kCtiTableStateSize.
    for (auto save : {CtiGroupSaveState, CtiRoutingSaveState}) EXPECT_EQ(save(state), CFG_SUCCESS);
}

TEST_F(CtiClusters, LoadedNumbersAreSortedAndPacked) {
    for (int i = 1; i <= 3; ++i) Add(("k" + std::to_string(i) + "x").c_str());
    // Rows written out of order, with a gap, as a damaged file would hold them.
    const struct {
        // The rows are written straight into table rows 0, 2, 3 and 5, outside the cluster
        // functions.
        uint32_t row;
        uint16_t cluster;
        const char* digits;
    } rows[] = {{0, 3, "30"}, {2, 1, "10"}, {3, 3, "20"}, {5, 2, "40"}};
    for (const auto& r : rows) {
        cCtiClusNumRecord rec{};
        rec.used = 1;
        rec.clusterId = r.cluster;
        rec.number = Num(r.digits);
        ASSERT_EQ(TabSetRecord(kCtiClusNumTable, r.row, &rec, sizeof rec), CFG_SUCCESS);
    }
    // AfterLoad sorts by cluster and then by number, and packs out the gaps. Rows 0:3/30, 2:1/10,
    // 3:3/20 and 5:2/40 become 1/10, 2/40, 3/20, 3/30.
    ASSERT_EQ(TabGet(kCtiClusNumTable)->AfterLoad(), CFG_SUCCESS);
    using Rows = std::vector<std::pair<uint16_t, std::string>>;
    EXPECT_EQ(NumberRows(), (Rows{{1, "10"}, {2, "40"}, {3, "20"}, {3, "30"}}));
    // A later add fits into the repaired order, between 2/40 and 3/20.
    ASSERT_EQ(AddNum(2, "41"), CFG_SUCCESS);
    EXPECT_EQ(NumberRows(), (Rows{{1, "10"}, {2, "40"}, {2, "41"}, {3, "20"}, {3, "30"}}));
}

}  // namespace

namespace {

// The items of NumClus as texts, in list order.
std::vector<std::string> NumClusTexts() {
    std::vector<std::string> texts;
    uint8_t id = 0;
    // A missing list gives an empty result.
    if (!ListExists("NumClus", &id)) return texts;
    uint32_t count = 0;
    EXPECT_EQ(ListGetItemCount(id, &count), 0);
    // List positions start at 1 and run up to ListItemUsedRows. The walk keeps each position whose
    // text can be read, and stops once it has as many texts as NumClus has items.
    for (uint32_t position = 1; texts.size() < count && position <= ListItemUsedRows(); ++position) {
        char text[200] = {};
        if (ListItemText(id, position, text, sizeof text, true) == 0) texts.push_back(text);
    }
    return texts;
}

TEST_F(CtiClusters, NumberChangesLeaveNumClusAsABuildWould) {
    const uint16_t a = Add("alpha"), b = Add("beta");
    ASSERT_EQ(SetNum(a, "100"), CFG_SUCCESS);
    // Keeps the list as the updates left it, rebuilds it from the tables, and requires the two to
    // be equal. A list kept by single changes must therefore match one built from scratch.
    const auto expectBuilt = [](const std::string& step) {
        const std::vector<std::string> kept = NumClusTexts();
        ASSERT_EQ(ListBuildClusterNumbers(), 0);
        EXPECT_EQ(kept, NumClusTexts()) << step;
    };
    // Adds in and out of order, wildcards, a refused overlap and deletions.
    const struct {
        uint16_t cluster;
        const char* number;
        bool add;
    } steps[] = {{a, "4711", true}, {b, "300", true},  {a, "2*", true},   {b, "4712", true},
                 {a, "47115", true}, {b, "9_9", true}, {a, "4711", false}, {b, "300", false},
                 {a, "555", true},  {b, "2*", false},  {b, "1", true},     {a, "9_9", false}};
    // The whole run of changes from one build, then each change from a build.
    for (const bool each : {false, true}) {
        // The return codes are not checked. A step the tables refuse, such as deleting "2*"
        // through b when a holds it, just leaves them as they were. The second pass runs on the
        // tables the first pass left behind.
        for (const auto& s : steps) {
            cPartyNumber n = Num(s.number);
            if (s.add)
                AddNum(s.cluster, s.number);
            else
                CtiClusNumDelete(s.cluster, &n);
            if (each) expectBuilt(std::string(s.add ? "+" : "-") + s.number);
        }
        expectBuilt(each ? "each" : "all");
    }
    // The list must not end empty, or the comparisons above would prove nothing.
    EXPECT_FALSE(NumClusTexts().empty());
}

// A refresh after a load rebuilds the list from the tables as they are: a
// number changed behind the list's back shows, and an unchanged list stays.
TEST_F(CtiClusters, RefreshedNumClusFollowsTheNumbersTable) {
    // The build gives the two numbers, and a refresh with no change in between leaves the list as
    // built.
    const uint16_t a = Add("alpha"), b = Add("beta");
    ASSERT_EQ(AddNum(a, "4711"), CFG_SUCCESS);
    ASSERT_EQ(AddNum(b, "300"), CFG_SUCCESS);
    ASSERT_EQ(ListBuildClusterNumbers(), 0);
    const std::vector<std::string> built = NumClusTexts();
    ASSERT_EQ(built.size(), 2u);
    ASSERT_EQ(ListRefreshClusterNumbers(), 0);
    EXPECT_EQ(NumClusTexts(), built);

    // The row itself rewritten, as a load writes it.
    const cPartyNumber old = Num("4711");
    bool changed = false;
    for (uint32_t row = 0; row < TabCapacity(kCtiClusNumTable) && !changed; ++row) {
        // The row is changed through its raw pointer, so no cluster function gets to update
        // NumClus.
        auto* rec = reinterpret_cast<cCtiClusNumRecord*>(TabGetRow(kCtiClusNumTable, row));
        if (rec && rec->used == 1 && std::memcmp(&rec->number, &old, sizeof old) == 0) {
            rec->number = Num("4719");
            changed = true;
        }
    }
    ASSERT_TRUE(changed);
    // Only the refresh reads the table again. It shows "4719" in place of "4711" and keeps "300".
    ASSERT_EQ(ListRefreshClusterNumbers(), 0);
    const std::vector<std::string> refreshed = NumClusTexts();
    ASSERT_EQ(refreshed.size(), 2u);
    const auto holds = [&refreshed](const char* digits) {
        for (const std::string& text : refreshed)
            if (text.rfind(digits, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(holds("4719"));
    EXPECT_FALSE(holds("4711"));
    EXPECT_TRUE(holds("300"));
    // A full build after the refresh gives the same list, so the refresh matches a build.
    ASSERT_EQ(ListBuildClusterNumbers(), 0);
    EXPECT_EQ(NumClusTexts(), refreshed);
}

}  // namespace
