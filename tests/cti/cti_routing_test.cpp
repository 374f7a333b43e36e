// Route targets, the routing rule and hunt group tables, and the CTIR and
// CTIG commands over a factory configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cli/session_driver.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_service.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/routing/route_target.h"
#include "lists/list_service.h"

namespace {

// Framed builds the frame every reply below is compared against: two line ends, the text, then one
// line end. For example, Framed("X") gives "\r\n\r\nX\r\n".
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }
// The reply to every accepted command in these tests. The trailing space is part of the expected
// text.
const std::string kExecuted = Framed("COMMAND EXECUTED ");

// Each test starts from a freshly initialised store holding the factory defaults. So every test
// sees the two factory routing rules at priorities 0 and 1 and the read-only group 0.
class CtiRouting : public ::testing::Test {
protected:
    void SetUp() override {
        // Terminating first means CfgInit starts from an empty store. The ASSERTs stop the test
        // before its body if init or the defaults fail.
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    // A command may answer over several driver passes. Joining every pass lets one expected string
    // cover the whole reply.
    std::string Run(const std::string& line) {
        std::string text;
        for (const CliPass& pass : d.RunAll(line)) text += pass.output;
        return text;
    }

    // The read status is not checked, so callers pass only ids they created or that the defaults
    // hold. The zeroed copy keeps unread bytes at zero.
    cCtiGroupRecord Group(uint32_t id) {
        cCtiGroupRecord g{};
        TabGetRecord(kCtiGroupTable, id, &g, sizeof g);
        return g;
    }
    // The routing table is indexed by priority, so Rule(1) reads the rule shown as priority 1.
    cCtiRoutingRule Rule(uint32_t priority) {
        cCtiRoutingRule r{};
        TabGetRecord(kCtiRoutingTable, priority, &r, sizeof r);
        return r;
    }
    // The member position n is one-based, like the P1..P12 command words, so P7 reads members[6].
    // Its stored target is read back as a cCtiRouteTarget through CtiTargetAt.
    cCtiRouteTarget Member(uint32_t group, uint32_t n) { return CtiTargetAt(Group(group).members[n - 1].target); }

    // One driver per fixture, so session state carries across the Run calls of a single test.
    CliDriver d{CLI_SUPER};
};

// With dot set, an empty port is written as '.' instead of '#', as the texts test shows.
std::string Text(const cCtiRouteTarget& t, bool dot = false) {
    char text[40] = {};
    t.ToText(text, sizeof text, dot);
    return text;
}

// Picks which of the target's five parse methods a table row goes through, so one table covers all
// of them.
enum class Parser { Gi, Poi, Cluster, Out, Member };

int Parse(Parser p, cCtiRouteTarget& t, const char* text) {
    switch (p) {
    case Parser::Gi: return t.ParseGi(text);
    case Parser::Poi: return t.ParsePoi(text);
    case Parser::Cluster: return t.ParseClusterSel(text);
    case Parser::Out: return t.ParseOut(text);
    default: return t.ParseMember(text);
    }
}

// Each row gives a parser, an input, the expected return code and, for code 0 only, the text shown
// afterwards. Cluster alpha is added first so "ALPHA" resolves to it and shows in its stored lower
// case. The same text can pass one parser and fail another: "G*" is taken as a POI but refused as
// OUT with 64, and "G 12" gives 14 for Gi but 64 for the cluster selector.
TEST_F(CtiRouting, TargetParsersReadEachTextOfTheirUse) {
    ASSERT_EQ(CtiClusAdd("alpha", nullptr), CFG_SUCCESS);
    const struct {
        Parser parser;
        const char* text;
        int result;
        const char* shown;
    } cases[] = {
        {Parser::Gi, "g12", 0, "G12"},         {Parser::Gi, "G 12", 14, ""},
        {Parser::Gi, "G33", 15, ""},           {Parser::Gi, "NONE", 0, "#"},
        {Parser::Poi, "G*", 0, "G*"},          {Parser::Poi, "**", 0, "**"},
        {Parser::Poi, "ctisip", 0, "Sip"},     {Parser::Poi, "17", 0, "17"},
        {Parser::Poi, "PBX", 0, "PBX"},        {Parser::Cluster, "G 12", 64, ""},
        {Parser::Cluster, "ALPHA", 0, "alpha"}, {Parser::Cluster, "G33", 15, ""},
        {Parser::Out, "G*", 64, ""},           {Parser::Out, "*", 0, "*"},
        {Parser::Out, "<auto-i>", 0, "<AUTO-I>"}, {Parser::Out, "'somelist'", 15, ""},
        {Parser::Member, "Vm", 0, "Vm"},       {Parser::Member, "g12", 0, "G12"},
    };
    // A fresh zeroed target for each case, so no value carries over from the row before.
    for (const auto& c : cases) {
        cCtiRouteTarget t{};
        EXPECT_EQ(Parse(c.parser, t, c.text), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(Text(t), c.shown) << c.text;
        }
    }
}

// Each Check method tests the current value for one use, and 0 accepts it. The port marked Sl
// passes the POI and OUT checks but gets 15 as a port-or-group or a member; the port marked Vr
// gets 15 from all four.
TEST_F(CtiRouting, TargetChecksAcceptTheValuesOfTheirUse) {
    cCtiRouteTarget t{};
    t.SetPort(0xFFFE);  // Sl
    EXPECT_EQ(t.CheckPoi(), 0);
    EXPECT_EQ(t.CheckOut(), 0);
    EXPECT_EQ(t.CheckPortOrGroup(), 15);
    EXPECT_EQ(t.CheckMember(), 15);
    t.SetPort(0xFFF6);  // Vr
    for (int r : {t.CheckPoi(), t.CheckOut(), t.CheckPortOrGroup(), t.CheckMember()}) EXPECT_EQ(r, 15);
    // Any-port is refused as an outgoing target. A cluster is refused as OUT with 64 and as a
    // group input with 14.
    t.SetPortAny();
    EXPECT_EQ(t.CheckOut(), 15);
    t.SetCluster(5);
    EXPECT_EQ(t.CheckOut(), 64);
    EXPECT_EQ(t.CheckGi(), 14);
    // Group 0 separates the two input checks: CheckInputNoG0 refuses it with 15 while CheckInput
    // accepts it.
    t.SetGroup(0);
    EXPECT_EQ(t.CheckInputNoG0(), 15);
    EXPECT_EQ(t.CheckInput(), 0);
}

// A port with no name prints as its decimal value (0xFFF7 gives "65527"). Cluster 5 was never
// added, so it prints "<Unk>".
TEST_F(CtiRouting, TargetTextsOfPortsAndClusters) {
    cCtiRouteTarget t{};
    t.SetPortNone();
    EXPECT_EQ(Text(t), "#");
    EXPECT_EQ(Text(t, true), ".");
    t.SetPort(0xFFF7);
    EXPECT_EQ(Text(t), "65527");
    t.SetCluster(5);
    EXPECT_EQ(Text(t), "<Unk>");
    // The buffer is filled with 'x' first to show that ToText writes no more than the size given
    // and still ends with a NUL. The auto text is cut to "<A" in a 3-byte buffer.
    char small[3] = {'x', 'x', 'x'};
    t.SetAutoOut();
    t.ToText(small, sizeof small, false);
    EXPECT_EQ(std::string(small, 2), "<A");
    EXPECT_EQ(small[2], '\0');
}

// The cluster's reference count follows stored targets one by one. A rule naming alpha as both SR
// and OUT counts 2, and clearing that rule and the group brings the count back to 0.
TEST_F(CtiRouting, ClusterCountsFollowTheStoredTargets) {
    uint16_t id = 0;
    ASSERT_EQ(CtiClusAdd("alpha", &id), CFG_SUCCESS);
    ASSERT_EQ(Run("S CTIR PR:1 SR:alpha OUT:alpha"), kExecuted);
    uint16_t count = 0;
    ASSERT_EQ(CtiClusGetRefCount(id, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(CtiRoutingRowRefersToCluster(1, id));
    ASSERT_EQ(Run("A CTIG ID:4 P1:alpha"), kExecuted);
    EXPECT_TRUE(CtiGroupRowRefersToCluster(4, id));
    ASSERT_EQ(Run("C CTIR PR:1"), kExecuted);
    ASSERT_EQ(Run("C CTIG ID:4"), kExecuted);
    ASSERT_EQ(CtiClusGetRefCount(id, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 0);
}

// Inserting at priority 200, past the end, appends, so after three inserts the rows are F0, F1, n,
// n, n with F1 still at row 1. Moving row 0 to 250 puts F0 last (bci 253 at row 4). Deleting row 0
// then shifts everything up, leaving n, n, n, F0. With four rows left, index 4 is invalid. Filling
// up to kCtiRoutingRows makes one more insert fail with CFG_TABLE_FULL.
TEST_F(CtiRouting, RuleOperationsKeepTheRulesPackedInOrder) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(CtiRoutingInsertRule(200), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(kCtiRoutingTable), 5u);
    EXPECT_EQ(Rule(1).bci, 254);  // the second factory rule stays in place
    EXPECT_EQ(CtiRoutingMoveRule(0, 250), CFG_SUCCESS);
    EXPECT_EQ(Rule(4).bci, 253);
    EXPECT_EQ(CtiRoutingDeleteRule(0), CFG_SUCCESS);
    EXPECT_EQ(Rule(0).bci, 254 /* defaults */);
    EXPECT_EQ(CtiRoutingDeleteRule(4), CFG_INVALID_INDEX);
    EXPECT_EQ(Rule(3).bci, 253);
    for (uint32_t i = TabRowCount(kCtiRoutingTable); i < kCtiRoutingRows; ++i) CtiRoutingInsertRule(0);
    EXPECT_EQ(CtiRoutingInsertRule(0), CFG_TABLE_FULL);
}

// The steps run in order on the same rule. Every refusal quotes the word that failed. A numeric MJ
// of 100 conflicts with DJ:200, while MJ:SYS accepts the same DJ. M CTIR needs a second PR: as the
// target priority, and 999 is out of range.
TEST_F(CtiRouting, RuleValueChecks) {
    const struct {
        std::string line;
        std::string output;
    } steps[] = {
        {"S CTIR PR:1 MJ:100 DJ:200", Framed("CONFLICTING VALUE 'DJ:200'")},
        {"S CTIR PR:1 MJ:SYS DJ:200", kExecuted},
        {"S CTIR PR:1 IG:MUTE OG:31", kExecuted},
        {"S CTIR PR:1 IG:32", Framed("INVALID VALUE 'IG:32'")},
        {"S CTIR PR:1 DESCR:" + std::string(71, 'a'), Framed("BAD LENGTH '" + std::string(71, 'a') + "'")},
        {"S CTIR PR:2 ACT:NO", Framed("CTI ROUTING NOT PRESENT ")},
        {"S CTIR PR:1 ACT:NO BCI:XYZ", Framed("BAD VALUE 'BCI:XYZ'")},
        {"M CTIR PR:1", Framed("PARAMETER 'PR:' EXPECTED ")},
        {"M CTIR PR:1 PR:999", Framed("INVALID VALUE 'PR:999'")},
        {"A CTIR PR:0 OUT:G40", Framed("INVALID VALUE 'OUT:G40'")},
        {"D CTIR PR:7", Framed("CTI ROUTING NOT PRESENT ")},
    };
    for (const auto& s : steps) EXPECT_EQ(Run(s.line), s.output) << s.line;
    EXPECT_EQ(Rule(1).act, 0);  // set before the failing word
    // None of the refused add, move or display steps changed the number of rows.
    EXPECT_EQ(TabRowCount(kCtiRoutingTable), 2u);
}

// The modified flag is cleared first so that any write by the failed adds would show. The
// unchanged stamp and row count confirm that neither refused add touched the table.
TEST_F(CtiRouting, FailedAddLeavesTheTableAsBefore) {
    TabSetModified(kCtiRoutingTable, false);
    const uint32_t stamp = TabGet(kCtiRoutingTable)->GetStamp();
    EXPECT_EQ(Run("A CTIR PR:5 FOO:1"), Framed("UNKNOWN PARAMETER 'FOO:1'"));
    EXPECT_EQ(Run("A CTIR PR:300"), Framed("INVALID VALUE 'PR:300'"));
    EXPECT_EQ(TabRowCount(kCtiRoutingTable), 2u);
    EXPECT_EQ(TabGet(kCtiRoutingTable)->GetStamp(), stamp);
    EXPECT_FALSE(TabIsModified(kCtiRoutingTable));
    // Priority 200 is past the end, so the rule lands at row 2, and BCI:DATA is stored as 253, the
    // same value factory rule 0 holds.
    EXPECT_EQ(Run("A CTIR PR:200 BCI:DATA"), kExecuted);
    EXPECT_EQ(Rule(2).bci, 253);
}

// Group 0's first member holds 0xFFFC. Deleting the group and writing its fields directly are
// refused with 61, or 62 for a member field, and both commands answer with their own fixed texts.
TEST_F(CtiRouting, GroupZeroIsReadOnly) {
    EXPECT_EQ(int{Member(0, 1).value}, 0xFFFC);
    EXPECT_EQ(CtiGroupDelete(0), 61);
    uint8_t zero = 0;
    uint32_t length = 1;
    EXPECT_EQ(TabSetParam(kCtiGroupTable, 0, 1, &zero, &length), 61);
    cCtiRouteTarget t{};
    t.SetPort(0xFFF8);
    length = sizeof t;
    EXPECT_EQ(CtiGroupSetMemberField(0, 5, 1, &t, &length), 62);
    EXPECT_EQ(Run("S CTIG ID:0 DESCR:x"), Framed("CTI GROUP ID:0 IS READY-ONLY AND CANNOT BE MODIFIED"));
    EXPECT_EQ(Run("C CTIG ID:0"), Framed("CTI GROUP ID:0 IS READ-ONLY AND CANNOT BE DELETED"));
}

// Group 5 already points at 3, so pointing 3 at 5 would close a loop and gets a different message
// from a direct self reference. P1:PBX is still accepted afterwards, so the refusals left group 3
// editable.
TEST_F(CtiRouting, GroupLoopsAreRefused) {
    ASSERT_EQ(Run("A CTIG ID:3"), kExecuted);
    ASSERT_EQ(Run("A CTIG ID:5 P1:G3"), kExecuted);
    EXPECT_EQ(Run("S CTIG ID:3 P1:G3"), Framed("INVALID VALUE 'P1:G3', CTI GROUP CANNOT REFERENCE ITSELF"));
    EXPECT_EQ(Run("S CTIG ID:3 P1:G5"), Framed("INVALID VALUE 'P1:G5', CTI GROUP INDIRECTLY REFERENCES ITSELF"));
    EXPECT_EQ(Run("S CTIG ID:3 P1:PBX"), kExecuted);
}

// Groups 1 and 2 are made to point at each other through whole-member writes (param 6), which skip
// the loop check. Adding G1 to group 3 still finishes, and CtiGroupCheckNoLoop(1, 3) returns 79
// instead of following the 1-2 cycle forever.
TEST_F(CtiRouting, LoopTestEndsOnACycleHeldByTheTable) {
    ASSERT_EQ(Run("A CTIG ID:1"), kExecuted);
    ASSERT_EQ(Run("A CTIG ID:2"), kExecuted);
    ASSERT_EQ(Run("A CTIG ID:3"), kExecuted);
    // Whole members are written without check, as a loaded file holds them.
    for (auto [group, other] : {std::pair{1u, 2u}, std::pair{2u, 1u}}) {
        cCtiGroupMember m = Group(group).members[0];
        CtiTargetAt(m.target).SetGroup(static_cast<uint16_t>(other));
        uint32_t length = sizeof m;
        ASSERT_EQ(TabSetParam(kCtiGroupTable, group, 6, &m, &length), CFG_SUCCESS);
    }
    EXPECT_EQ(Run("S CTIG ID:3 P1:G1"), kExecuted);
    EXPECT_EQ(CtiGroupCheckNoLoop(1, 3), 79);
}

// The steps run in order: group 5 is never created because port 99 is missing, id 33 is out of
// range, and CDO without a position is unknown. The P2 step fails only on MJ:50, below DJ:100, yet
// the fields before it are still stored, as the checks on CDO, SP and DJ below show.
TEST_F(CtiRouting, MemberFieldsAndGroupDeletion) {
    const struct {
        const char* line;
        std::string output;
    } steps[] = {
        {"A CTIG ID:5 P1:99 CDO:1", Framed("CTI PORT 'P1:99' NOT PRESENT OR INACTIVE ")},
        {"A CTIG ID:4", kExecuted},
        {"A CTIG ID:4", Framed("CTI GROUP ALREADY EXISTS ")},
        {"A CTIG ID:33", Framed("INVALID VALUE 'ID:33'")},
        {"S CTIG ID:4", Framed("PARAMETER EXPECTED ")},
        {"S CTIG ID:4 CDO:123", Framed("UNKNOWN PARAMETER 'CDO:123'")},
        {"S CTIG ID:4 P3 CDO:123", Framed("CONFLICTING VALUE: POSITION 'P3' EMPTY")},
        {"S CTIG ID:4 MC:0", Framed("INVALID VALUE 'MC:0'")},
        {"S CTIG ID:4 P2:Iax CDO:123 SP:6400 DJ:100 MJ:50", Framed("CONFLICTING VALUE 'MJ:50'")},
        {"A CTIG ID:6 P1:G4 P7:Vo", kExecuted},
        {"S CTIG ID:4 MC:MAX", kExecuted},
    };
    for (const auto& s : steps) EXPECT_EQ(Run(s.line), s.output) << s.line;
    EXPECT_FALSE(TabRowExists(kCtiGroupTable, 5));
    const cCtiGroupMember p2 = Group(4).members[1];
    EXPECT_STREQ(p2.cdo.digits, "123");
    EXPECT_EQ(int{p2.sp}, 6400);
    EXPECT_EQ(int{p2.dj}, 100);
    // Setting P2 to '#' clears the member: CDO becomes empty and SP returns to 0xFFFD.
    EXPECT_EQ(Run("S CTIG ID:4 P2:#"), kExecuted);
    EXPECT_EQ(Group(4).members[1].cdo.digits[0], '\0');
    EXPECT_EQ(int{Group(4).members[1].sp}, 0xFFFD);
    // The flag is cleared so the delete's own writes can be seen. Deleting group 4 also resets
    // group 6's P1, which pointed at G4, while P7, set from Vo, keeps 0xFFF4.
    TabSetModified(kCtiGroupTable, false);
    EXPECT_EQ(Run("C CTIG ID:4"), kExecuted);
    EXPECT_TRUE(Member(6, 1).IsPortNone());
    EXPECT_EQ(int{Member(6, 7).value}, 0xFFF4);
    EXPECT_TRUE(TabIsModified(kCtiGroupTable));
}

// Members are shown five to a row, so P1 falls in row one, column one, and P12 in row three,
// column two. The details line lists only the fields that were set: P12, CDO and T301.
TEST_F(CtiRouting, GroupDisplay) {
    ASSERT_EQ(Run("A CTIG ID:7 S:P P1:Iax P12:Sip CDO:55 T301:30"), kExecuted);
    const std::string all = Run("D CTIG");
    EXPECT_NE(all.find("0   [Iax/Sip/Disa/Vo group (Read Only)]\r\n"
                       "    R  ST                 MAX NO  |Iax      Sip      Disa     Vo       .        \r\n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("7   P  ST                 MAX NO  |Iax      .        .        .        .        \r\n"
                       "                                  |.        .        .        .        .        \r\n"
                       "                                  |.        Sip      .        .        .        \r\n"
                       "    - Details -"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("    P12:Sip      CDO:55  T301:30\r\n"), std::string::npos) << all;
    EXPECT_EQ(Run("D CTIG ID:9"), Framed("CTI GROUP NOT PRESENT "));
    EXPECT_EQ(Run("D CTIG X:1"), Framed("BAD PARAMETER 'X:1'"));
}

// Each rule line begins with its priority and BCI name, and the table ends with a line of 81
// dashes. IN is exclusive with GI/POI/SR, and the message depends on which filter comes first.
// OUT:S* matches only rule 0, whose output is Sl, and IN:PB* matches rule 1.
TEST_F(CtiRouting, RuleDisplayAndFilters) {
    const std::string all = Run("D CTIR");
    const std::string closing = "\r\n" + std::string(81, '-') + "\r\n";
    EXPECT_NE(all.find("0   DATA   *    #        #   Sl         *"), std::string::npos) << all;
    EXPECT_NE(all.find("1   VOICE  PBX  #        #   PBX        ??"), std::string::npos) << all;
    EXPECT_NE(all.find("??                   *                   " + closing), std::string::npos) << all;
    const std::string in = Run("D CTIR IN:G1 POI:5");
    EXPECT_EQ(in, "\r\n\r\nUNEXPECTED 'POI:5' FILTER\r\nFILTER 'GI'/'POI'/'SR' IS ALTERNATIVE TO 'IN'.\r\n");
    const std::string poi = Run("D CTIR POI:5 IN:G1");
    EXPECT_NE(poi.find("FILTER 'IN' IS ALTERNATIVE TO 'GI'/'POI'/'SR'.\r\n"), std::string::npos);
    const std::string sl = Run("D CTIR OUT:S*");
    EXPECT_NE(sl.find("0   DATA"), std::string::npos);
    EXPECT_EQ(sl.find("1   VOICE"), std::string::npos);
    EXPECT_NE(Run("D CTIR IN:PB*").find("1   VOICE"), std::string::npos);
    EXPECT_NE(Run("D CTIR BCI:TR").find("*** NO CTI ROUTING MATCHING FILTER(s) ***"), std::string::npos);
    EXPECT_NE(Run("D CTIRE PR:1").find("PR:1  "), std::string::npos);
}

// The extended display ends an empty result with its text and one line end.
TEST_F(CtiRouting, ExtendedDisplayEndsWithOneLineEnd) {
    // Checks the tail only, because the extended display may print headers before its closing
    // text.
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    // The extended display's no-match text and empty-table text each end in a single line end. The
    // table is emptied by clearing both factory rules.
    const std::string none = Run("D CTIRE OUT:zz*");
    EXPECT_TRUE(endsWith(none, "\r\n\r\nNO CTI ROUTING MATCHING FILTER(s)\r\n")) << none;
    ASSERT_EQ(Run("C CTIR PR:1"), kExecuted);
    ASSERT_EQ(Run("C CTIR PR:0"), kExecuted);
    const std::string empty = Run("D CTIRE");
    EXPECT_TRUE(endsWith(empty, "\r\n\r\nCTI ROUTINGs TABLE IS EMPTY\r\n")) << empty;
}

}  // namespace

namespace {

// Adds three user lists, including one of kind kListItemINR and one with a 15-character name.
// Their ids are kept so tests can check stored numbers and reference flags.
class CtiRoutingNumbers : public CtiRouting {
protected:
    void SetUp() override {
        CtiRouting::SetUp();
        ASSERT_EQ(ListCreate(kListItemIN, "L1", nullptr, kListKindUser), 0);
        ASSERT_EQ(ListCreate(kListItemINR, "L2", nullptr, kListKindUser), 0);
        ASSERT_EQ(ListCreate(kListItemIN, "NUMBERSOFROME01", nullptr, kListKindUser), 0);
        ASSERT_TRUE(ListExists("L1", &l1));
        ASSERT_TRUE(ListExists("L2", &l2));
        ASSERT_TRUE(ListExists("NUMBERSOFROME01", &rome));
    }
    // A list name inside a number is stored as its id in single quotes, so Quoted(3) gives "'3'".
    static std::string Quoted(uint8_t id) { return "'" + std::to_string(id) + "'"; }
    uint8_t l1 = 0, l2 = 0, rome = 0;
};

// Plain digits are accepted in every number field, and a typed number with no prefix keeps ton
// 255. The prefixes "ie" and "ia" give ton 16, npi 1 and presentation 0 for these inputs.
TEST_F(CtiRoutingNumbers, EveryNumberFieldTakesANumber) {
    ASSERT_EQ(Run("A CTIR PR:10 CDI:123 CGI:5 RGI:5 SDI:5 SGI:5 CDO:123 CGO:123 RGO:5 SDO:5 SGO:5"), kExecuted);
    const cCtiRoutingRule r = Rule(2);
    EXPECT_STREQ(r.cdi.digits, "123");
    EXPECT_EQ(r.cdi.ton, 255);
    EXPECT_STREQ(r.cgi.digits, "5");
    EXPECT_STREQ(r.rgi.digits, "5");
    EXPECT_STREQ(r.sdi, "5");
    EXPECT_STREQ(r.sgi, "5");
    EXPECT_STREQ(r.cdo.digits, "123");
    EXPECT_STREQ(r.cgo.digits, "123");
    EXPECT_STREQ(r.rgo.digits, "5");
    EXPECT_STREQ(r.sdo, "5");
    EXPECT_STREQ(r.sgo, "5");
    ASSERT_EQ(Run("S CTIR PR:2 CDI:ie390612345 CGI:ia77"), kExecuted);
    EXPECT_EQ(Rule(2).cdi.ton, 16);
    EXPECT_EQ(Rule(2).cdi.npi, 1);
    EXPECT_STREQ(Rule(2).cdi.digits, "390612345");
    EXPECT_EQ(Rule(2).cgi.presentation, 0);
    EXPECT_STREQ(Rule(2).cgi.digits, "77");
}

// CDI takes 30 digits and refuses 31. CGI refuses 21 and SDI refuses 25. A list after '*' and a
// macro naming L1 are invalid, and an unclosed macro is a bad value. The refusals leave CDO at its
// "*" and no list referenced.
TEST_F(CtiRoutingNumbers, NumberFieldLimitsAndRefusals) {
    const struct {
        std::string line;
        std::string output;
    } steps[] = {
        {"S CTIR PR:1 CDI:" + std::string(30, '1'), kExecuted},
        {"S CTIR PR:1 CDI:" + std::string(31, '1'), Framed("BAD LENGTH 'CDI:" + std::string(31, '1') + "'")},
        {"S CTIR PR:1 CDI:" + std::string(46, '1'), Framed("BAD LENGTH 'CDI:" + std::string(46, '1') + "'")},
        {"S CTIR PR:1 CGI:" + std::string(21, '1'), Framed("BAD LENGTH 'CGI:" + std::string(21, '1') + "'")},
        {"S CTIR PR:1 SDI:" + std::string(25, '1'), Framed("BAD LENGTH 'SDI:" + std::string(25, '1') + "'")},
        {"S CTIR PR:1 CDI:i", Framed("BAD VALUE 'CDI:i'")},
        {"S CTIR PR:1 CDI:1*'L1'", Framed("INVALID VALUE 'CDI:1*'L1''")},
        {"S CTIR PR:1 CDO:''L1''", Framed("INVALID VALUE 'CDO:''L1'''")},
        {"S CTIR PR:1 CDO:''L2", Framed("BAD VALUE 'CDO:''L2'")},
    };
    for (const auto& s : steps) EXPECT_EQ(Run(s.line), s.output) << s.line;
    EXPECT_EQ(std::string(Rule(1).cdi.digits), std::string(30, '1'));
    EXPECT_STREQ(Rule(1).cdo.digits, "*");
    EXPECT_FALSE(ListIsReferenced(l1) || ListIsReferenced(l2));
}

// Names are stored as ids and shown by name again, and macro tags are stored upper case. The 42
// typed characters of 25 digits plus the long name are accepted because the stored form uses the
// id. Replacing CDI drops L1's reference, and clearing the rule drops L2 and the long-named list.
TEST_F(CtiRoutingNumbers, ListNamesAreStoredAsIdsAndCountedOnce) {
    ASSERT_EQ(Run("A CTIR PR:2 CDI:123'L1' CDO:''L2.cd''"), kExecuted);
    EXPECT_EQ(std::string(Rule(2).cdi.digits), "123" + Quoted(l1));
    // The check writes the tags of a macro in upper case.
    EXPECT_EQ(std::string(Rule(2).cdo.digits), "''" + std::to_string(l2) + ".CD''");
    EXPECT_TRUE(ListIsReferenced(l1) && ListIsReferenced(l2));
    const std::string shown = Run("D CTIRE PR:2");
    EXPECT_NE(shown.find("CDI:123'L1' "), std::string::npos) << shown;
    EXPECT_NE(shown.find("CDO:''L2.CD''\r\n"), std::string::npos) << shown;
    // A typed value longer than the field, with a long list name.
    ASSERT_EQ(Run("S CTIR PR:2 CGI:123456'NUMBERSOFROME01' RGO:'cdi'123'cgi.s5'"), kExecuted);
    EXPECT_EQ(std::string(Rule(2).cgi.digits), "123456" + Quoted(rome));
    EXPECT_STREQ(Rule(2).rgo.digits, "'CDI'123'CGI.S5'");
    ASSERT_EQ(Run("S CTIR PR:2 CDI:" + std::string(25, '1') + "'NUMBERSOFROME01'"), kExecuted);
    EXPECT_EQ(std::string(Rule(2).cdi.digits), std::string(25, '1') + Quoted(rome));
    EXPECT_FALSE(ListIsReferenced(l1));
    ASSERT_EQ(Run("C CTIR PR:2"), kExecuted);
    EXPECT_FALSE(ListIsReferenced(l2) || ListIsReferenced(rome));
}

// Param 7 is written with two leading bytes of 255 and "123". A length of 2+43+2 is refused and
// 2+43+1 is accepted, after which the length is cut back to 33. A length of 2 on param 2 and 20 on
// param 7 are both refused.
TEST_F(CtiRoutingNumbers, TypedValuesAreBoundedAndCutBackToTheField) {
    uint8_t value[64] = {255, 255, '1', '2', '3'};
    uint32_t length = 2 + 43 + 2;
    EXPECT_EQ(TabSetParam(kCtiRoutingTable, 1, 7, value, &length), CFG_INVALID_LENGTH);
    length = 2 + 43 + 1;
    ASSERT_EQ(TabSetParam(kCtiRoutingTable, 1, 7, value, &length), CFG_SUCCESS);
    EXPECT_EQ(length, 33u);
    EXPECT_STREQ(Rule(1).cdi.digits, "123");
    length = 2;
    EXPECT_EQ(TabSetParam(kCtiRoutingTable, 1, 2, value, &length), CFG_INVALID_LENGTH);
    length = 20;
    EXPECT_EQ(TabSetParam(kCtiRoutingTable, 1, 7, value, &length), CFG_INVALID_LENGTH);
}

TEST_F(CtiRoutingNumbers, FactoryVoiceRuleKeepsItsCalledPattern) {
    EXPECT_STREQ(Rule(1).cdi.digits, "??");
    EXPECT_EQ(Rule(1).cdi.ton, 255);
    EXPECT_EQ(Rule(1).cdi.npi, 255);
    EXPECT_STREQ(Rule(0).cdi.digits, "*");
}

// SGO stores a macro with L2's id, and CDO stores digits followed by an upper-case macro. SDO
// refuses the macro form. Clearing the group drops L2's reference.
TEST_F(CtiRoutingNumbers, GroupMemberSubAddressesTakeTheirText) {
    ASSERT_EQ(Run("A CTIG ID:6 P1:Vm SDO:7 SGO:''L2'' CDO:12''L2.cd''"), kExecuted);
    const cCtiGroupMember m = Group(6).members[0];
    EXPECT_STREQ(m.sdo, "7");
    EXPECT_EQ(std::string(m.sgo), "''" + std::to_string(l2) + "''");
    EXPECT_EQ(std::string(m.cdo.digits), "12''" + std::to_string(l2) + ".CD''");
    EXPECT_EQ(Run("S CTIG ID:6 P1 SDO:''L1''"), Framed("INVALID VALUE 'SDO:''L1'''"));
    ASSERT_EQ(Run("C CTIG ID:6"), kExecuted);
    EXPECT_FALSE(ListIsReferenced(l2));
}

}  // namespace
