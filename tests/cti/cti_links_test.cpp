// CTI links and link groups with their commands, the NPV links coupled with
// them, the SMS gateway rule tables and the last-calling-service groups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/rows_users.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_service.h"
#include "cti/services/cti_service.h"
#include "users/user_service.h"

namespace {

// CLI answers start with two CRLFs and end with one. kExecuted is the full answer for success,
// including its trailing space.
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }
const std::string kExecuted = Framed("COMMAND EXECUTED ");
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// A field of a packed record, by value.
template <typename T>
T V(T value) {
    // EXPECT_EQ takes its arguments by reference. Passing a field through V hands it a temporary
    // value instead.
    return value;
}

class CtiLinks : public ::testing::Test {
protected:
    // Each test gets a fresh factory store, and the driver runs with CLI_SUPER.
    void SetUp() override {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    // RunAll can answer a line in several passes, so their outputs are joined into one text.
    std::string Run(const std::string& line) {
        std::string text;
        for (const CliPass& pass : d.RunAll(line)) text += pass.output;
        return text;
    }
    // Returns a copy of the row, so later changes to the table do not show in it.
    static cCtiLink Link(uint32_t n) {
        cCtiLink link{};
        EXPECT_EQ(TabGetRecord(kCtiTabLinks, n, &link, sizeof link), CFG_SUCCESS);
        return link;
    }
    // Returns a pointer into the live row, so its fields show every later change without a new
    // read.
    static cNpvLink* Npv(uint32_t n) { return reinterpret_cast<cNpvLink*>(TabGetRow(kCtiTabNpvLinks, n)); }
    template <typename T>
    static CfgError SetNpv(uint32_t n, uint16_t id, T value) {
        // The length comes from T, so the template type sets how many bytes reach the field.
        // SetNpv<uint8_t> sends one byte.
        uint32_t length = sizeof value;
        return CtiNpvlSetParam(n, id, &value, &length);
    }

    CliDriver d{CLI_SUPER};
};

std::string Centred(const std::string& text) {
    // Pads the text to the middle of a 79-column line. The 28-character "*** NO CTI LINKs DEFINED
    // ***" gets (79 - 28) / 2 = 25 spaces.
    return std::string((79 - text.size()) / 2, ' ') + text;
}

TEST_F(CtiLinks, EmptyListingsAndCommandAnswers) {
    const bool modified = TabIsModified(kCtiTabLinks);
    const std::string empty = Run("D CTIL");
    EXPECT_TRUE(Has(empty, "ID:  RES:       CLUS:    MAXBW:     MAXCON: GROUP: (GROUP-MAXBW: GROUP-MAXCON:)\r\n" +
                               std::string(79, '-') + "\r\n" + Centred("*** NO CTI LINKs DEFINED ***")))
        << empty;
    // A value that fails to parse leaves no row 5 and leaves the table's modified flag as it was.
    EXPECT_EQ(Run("A CTIL ID:5 MAXBW:abc"), Framed("BAD VALUE 'MAXBW:abc'"));
    EXPECT_FALSE(TabRowExists(kCtiTabLinks, 5));
    EXPECT_EQ(TabIsModified(kCtiTabLinks), modified);

    const struct {
        const char* line;
        std::string output;
    } steps[] = {
        {"A CTIL ID:7", kExecuted},
        {"A CTIL ID:7", Framed("CTI LINK ALREADY EXISTS ")},
        {"A CTIL ID:1001", Framed("INVALID VALUE 'ID:1001'")},
        {"S CTIL ID:7 GROUP-MAXBW:5", Framed("READ ONLY PARAMETER 'GROUP-MAXBW:5'")},
        {"S CTIL ID:7 SPEED:5", Framed("UNKNOWN PARAMETER 'SPEED:5'")},
        {"S CTIL ID:7", Framed("PARAMETER EXPECTED ")},
        {"S CTIL ID:8 MAXBW:5", Framed("CTI LINK NOT PRESENT ")},
        {"S CTIL ID:7 MAXBW:64000 MAXCON:NOMAX GROUP:3", kExecuted},
        {"S CTIL ID:7 MAXCON:4097", Framed("BAD VALUE 'MAXCON:4097'")},
        {"S CTIL ID:7 CLUS:nobody", Framed("CTI CLUSTER NOT PRESENT 'CLUS:nobody'")},
        {"S CTIL ID:7 RES:Ip", Framed("Ip RESOURCE NOT PRESENT ")},
        {"S CTIL ID:7 RES:Eth-1", Framed("RES:Eth-1 INVALID RESOURCE TYPE")},
        {"S CTIL ID:7 RES:#?", Framed("BAD VALUE 'RES:#?'")},
        {"A CTILG ID:3 GROUP-MAXBW:1000 DESCR:\"third group\"", kExecuted},
        {"A CTILG ID:4", kExecuted},
        {"A CTILG ID:257", Framed("INVALID VALUE 'ID:257'")},
        {"S CTILG ID:5 GROUP-MAXCON:5", Framed("CTI LINKS GROUP NOT PRESENT ")},
        {"D CTILG NR:3", Framed("BAD PARAMETER 'NR:3'")},
    };
    // Each command's whole answer must match, so one wrong CRLF or space fails the step.
    for (const auto& step : steps) EXPECT_EQ(Run(step.line), step.output) << step.line;
    const cCtiLink link = Link(7);
    EXPECT_EQ(V(link.maxBandwidth), 64000u);
    EXPECT_EQ(V(link.group), 3);

    const std::string links = Run("D CTIL");
    EXPECT_TRUE(Has(links, "Configured Links:1         \r\n")) << links;
    // Link 7 belongs to group 3, so the parentheses show that group's limits: 1000, and NOMAX
    // because no GROUP-MAXCON was set.
    EXPECT_TRUE(Has(links, "   7 NONE       NONE          64000   NOMAX      3 (        1000         NOMAX)\r\n"))
        << links;
    const std::string group = Run("D CTILG ID:3");
    EXPECT_TRUE(Has(group, "ID:  GROUP-MAXBW:  GROUP-MAXCON:  DESCR:\r\n")) << group;
    EXPECT_TRUE(Has(group, "  3          1000          NOMAX  third group\r\n")) << group;
    // With ID:3 as a filter, group 4 does not appear.
    EXPECT_FALSE(Has(group, "  4  ")) << group;
    EXPECT_TRUE(Has(Run("D CTILG"), "  4         NOMAX          NOMAX  \r\n"));

    EXPECT_EQ(Run("C CTILG ID:3"), kExecuted);
    // C removes group 3, yet link 7 still holds the number 3.
    EXPECT_EQ(V(Link(7).group), 3);  // links keep the number
    EXPECT_EQ(Run("C CTIL ID:7"), kExecuted);
    // A second C on the only link is answered with the empty-table text and not the not-present
    // text.
    EXPECT_EQ(Run("C CTIL ID:7"), Framed("CTI LINKs TABLE IS EMPTY "));
}

TEST_F(CtiLinks, FiltersOfTheListing) {
    ASSERT_EQ(Run("A CTICL CLUS:zzab"), kExecuted);
    ASSERT_EQ(Run("A CTICL CLUS:other"), kExecuted);
    ASSERT_EQ(Run("A CTIL ID:1 CLUS:zzab MAXCON:10"), kExecuted);
    ASSERT_EQ(Run("A CTIL ID:2 CLUS:other MAXCON:10"), kExecuted);
    ASSERT_EQ(Run("A CTIL ID:3"), kExecuted);
    // "*AB" matches "zzab" without regard to case, and link 2 with "other" is left out.
    const std::string ab = Run("D CTIL CLUS:*AB");
    EXPECT_TRUE(Has(ab, "   1 NONE       zzab")) << ab;
    EXPECT_FALSE(Has(ab, "   2 ")) << ab;
    const std::string con = Run("D CTIL MAXCON:10 CLUS:#");
    // No link has both MAXCON:10 and a cluster matching "#", so the no-match line comes centred.
    EXPECT_TRUE(Has(con, Centred("*** NO CTI LINK MATCHING FILTER(s) ***"))) << con;
    EXPECT_TRUE(Has(Run("D CTIL ID:3"), "   3 NONE       NONE          NOMAX   NOMAX   NONE\r\n"));
    EXPECT_EQ(Run("D CTIL ID:9"), Framed("CTI LINK NOT PRESENT "));
    EXPECT_EQ(Run("D CTIL SPEED:1"), Framed("UNEXPECTED PARAMETER 'SPEED:1'"));
    // A cluster named by a link counts a reference until the link goes.
    uint16_t cluster = 0;
    ASSERT_TRUE(CtiClusFindByName("zzab", &cluster));
    // Link 1 holds a reference to zzab, so deleting the cluster is refused and names the link.
    // Once the link is gone, the delete runs.
    EXPECT_TRUE(Has(Run("C CTICL CLUS:zzab"), " - CTI Links, ID:1"));
    EXPECT_EQ(Run("C CTIL ID:1"), kExecuted);
    EXPECT_EQ(Run("C CTICL CLUS:zzab"), kExecuted);
}

TEST_F(CtiLinks, FunctionsOfTheLinkTables) {
    EXPECT_EQ(CtiLinkActivate(0), CFG_INVALID_INDEX);
    // Link ids run from 1 to 1000, and group ids are refused from 257 up.
    EXPECT_EQ(CtiLinkActivate(1001), CFG_INVALID_INDEX);
    EXPECT_EQ(CtiLinkGroupActivate(257), CFG_INVALID_INDEX);
    ASSERT_EQ(CtiLinkActivate(1000), CFG_SUCCESS);
    uint16_t maxcon = 12;
    uint32_t length = sizeof maxcon;
    // Parameter 6 is the link's maximum connections, as the copy shows when read back through
    // maxConnections.
    ASSERT_EQ(TabSetParam(kCtiTabLinks, 1000, 6, &maxcon, &length), CFG_SUCCESS);
    // The copy moves the row: row 1000 is gone afterwards and row 4 holds its values.
    ASSERT_EQ(CtiLinkCopyRow(1000, 4), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kCtiTabLinks, 1000));
    EXPECT_EQ(V(Link(4).maxConnections), 12);
    EXPECT_FALSE(CtiLinkIsOverNpv(4));
    EXPECT_FALSE(CtiLinkIsOverNpv(1001));
    EXPECT_EQ(CtiLinkDeactivate(4), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kCtiTabLinks, 4));
}

class NpvLinks : public CtiLinks {
protected:
    void SetUp() override {
        CtiLinks::SetUp();
        // The NPV link table comes with a DUd resource, so one is added only when the table is
        // missing.
        if (!TabExists(kCtiTabNpvLinks)) {
            ASSERT_TRUE(Has(Run("A RES:DUd-1"), "COMMAND EXECUTED"));
        }
        ASSERT_TRUE(TabExists(kCtiTabNpvLinks));
        // dud is the port index of DUd-1, which the CTI links made for NPV links carry in their
        // port field.
        ASSERT_EQ(ResGetPortIndex(kResDUdType, 1, &dud), 0);
    }
    static constexpr uint16_t kResDUdType = 691;
    uint16_t dud = 0;
};

TEST_F(NpvLinks, AddMoveAndDeleteCarryTheCtiLink) {
    ASSERT_EQ(Run("A CTIL ID:5"), kExecuted);
    // An existing CTI link with the same id makes the NPV add fail with 350 and leaves no NPV row
    // in use.
    EXPECT_EQ(CtiNpvlAdd(5), 350);
    EXPECT_NE(Npv(5)->used, 1);
    ASSERT_EQ(Run("C CTIL ID:5"), kExecuted);

    ASSERT_EQ(CtiNpvlAdd(5), CFG_SUCCESS);
    // A second add of the same id is refused with 60. The first add created CTI link 5 on the DUd
    // port.
    EXPECT_EQ(CtiNpvlAdd(5), 60);
    EXPECT_EQ(V(Link(5).port), dud);
    EXPECT_TRUE(CtiLinkIsOverNpv(5));
    EXPECT_EQ(Run("A CTIL ID:5"),
              "\r\n\r\nCTIL:5 is already occupied by NPVL ID:5\r\nCOMMAND NOT EXECUTED\r\n");
    // Parameter 3 of the NPV link is copied into the linked CTI link's maxBandwidth.
    ASSERT_EQ(SetNpv<uint32_t>(5, 3, 128000), CFG_SUCCESS);
    EXPECT_EQ(V(Link(5).maxBandwidth), 128000u);

    // The move carries the CTI link along. Row 5 goes in both tables, and row 7 holds the port and
    // bandwidth in both.
    ASSERT_EQ(CtiNpvlMove(5, 7), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kCtiTabLinks, 5));
    EXPECT_NE(Npv(5)->used, 1);
    EXPECT_EQ(V(Link(7).port), dud);
    EXPECT_EQ(V(Link(7).maxBandwidth), 128000u);
    EXPECT_EQ(V(Npv(7)->maxBandwidth), 128000u);
    // The CLI will not remove a CTI link that an NPV link holds, and the listing points to that
    // NPV link instead of showing limits.
    EXPECT_EQ(Run("C CTIL ID:7"), "\r\n\r\nCTIL:7 is occupied by NPVL ID:7\r\nCOMMAND NOT EXECUTED\r\n");
    EXPECT_TRUE(Has(Run("D CTIL"), "   7 DUd        NONE     (See NPVL ID:7)\r\n")) << Run("D CTIL");
    // Moving from the now-empty 5 gives 59, and a target of 1001 is out of range.
    EXPECT_EQ(CtiNpvlMove(5, 8), 59);
    EXPECT_EQ(CtiNpvlMove(7, 1001), CFG_INVALID_INDEX);

    // Deleting the NPV link also deletes its CTI link. A second delete gives 59.
    EXPECT_EQ(CtiNpvlDelete(7), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kCtiTabLinks, 7));
    EXPECT_EQ(CtiNpvlDelete(7), 59);
}

TEST_F(NpvLinks, RoleAndAddresses) {
    ASSERT_EQ(CtiNpvlAdd(1000), CFG_SUCCESS);
    cNpvLink* link = Npv(1000);
    // A new NPV link starts with role 2, which CtiNpvlModeName names "PEER", and with sgi
    // "DISABLED".
    EXPECT_EQ(link->role, 2);
    EXPECT_STREQ(link->sgi, "DISABLED");
    // A host name needs ROLE CLIENT: refused, the link unchanged.
    cHostSel host{};
    ASSERT_EQ(host.Parse("peer.example.com"), 0);
    const cNpvLink before = *link;
    uint32_t length = sizeof host;
    // Parameter 49 is refused outside role 0, and the memcmp shows that no byte of the row
    // changed.
    EXPECT_EQ(CtiNpvlSetParam(1000, 49, &host, &length), CFG_OUT_OF_RANGE);
    EXPECT_EQ(std::memcmp(&before, link, sizeof before), 0);

    ASSERT_EQ(SetNpv<uint8_t>(1000, 12, 0), CFG_SUCCESS);
    length = sizeof host;
    ASSERT_EQ(CtiNpvlSetParam(1000, 49, &host, &length), CFG_SUCCESS);
    ASSERT_EQ(SetNpv<uint16_t>(1000, 25, 4000), CFG_SUCCESS);
    // Switching the role to 1 resets the addresses and clears the remote port 4000 set just
    // before. Role 2 resets them to other values, and role 3 is out of range.
    ASSERT_EQ(SetNpv<uint8_t>(1000, 12, 1), CFG_SUCCESS);
    EXPECT_TRUE(link->localIp1.IsAny());
    EXPECT_TRUE(link->localIp2.IsAny());
    EXPECT_TRUE(link->remoteIp1.IsAny());
    EXPECT_TRUE(link->remoteIp2.IsNone());
    EXPECT_EQ(V(link->remotePort), 0);
    ASSERT_EQ(SetNpv<uint8_t>(1000, 12, 2), CFG_SUCCESS);
    EXPECT_TRUE(link->localIp1.IsSys());
    EXPECT_TRUE(link->remoteIp1.IsNone());
    EXPECT_EQ(SetNpv<uint8_t>(1000, 12, 3), CFG_OUT_OF_RANGE);
}

TEST_F(NpvLinks, RemoteIdentificationIsUnique) {
    ASSERT_EQ(CtiNpvlAdd(1), CFG_SUCCESS);
    ASSERT_EQ(CtiNpvlAdd(1000), CFG_SUCCESS);
    auto key = [&](uint32_t n, const char* text) {
        char field[17] = {};
        std::strncpy(field, text, 16);
        uint32_t length = sizeof field;
        return CtiNpvlSetParam(n, 46, field, &length);
    };
    cSplitNumber id{};
    ASSERT_EQ(id.Set(5, 7), 0);
    // Parameter 45 must be unique. On a conflict, the first four bytes of the passed buffer are
    // overwritten with the number of the clashing link.
    ASSERT_EQ(SetNpv(1, 45, id), CFG_SUCCESS);
    cSplitNumber same = id;
    uint32_t length = sizeof same;
    EXPECT_EQ(CtiNpvlSetParam(1000, 45, &same, &length), CFG_CONFLICTING_VALUE);
    uint32_t other = 0;
    std::memcpy(&other, &same, sizeof other);
    EXPECT_EQ(other, 1u);  // the conflicting link
    ASSERT_EQ(key(1, "a"), CFG_SUCCESS);
    ASSERT_EQ(key(1000, "b"), CFG_SUCCESS);
    // With keys "a" and "b" set under parameter 46, the same id is accepted, so uniqueness covers
    // the id and key together.
    EXPECT_EQ(SetNpv(1000, 45, id), CFG_SUCCESS);
    // "A" clashes with "a", so keys are compared without regard to case. "a b" is refused as out
    // of range.
    EXPECT_EQ(key(1000, "A"), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(key(1000, "a b"), CFG_OUT_OF_RANGE);
}

TEST(NpvCodecs, RolesLinkValuesAndLogFilters) {
    uint8_t code = 0;
    EXPECT_EQ(CtiParseNpvlMode("server", &code), 0);
    EXPECT_EQ(code, 1);
    // An unknown word gives 14, and CtiNpvlModeName answers "NA" for code 7.
    EXPECT_EQ(CtiParseNpvlMode("boss", &code), 14);
    EXPECT_STREQ(CtiNpvlModeName(2), "PEER");
    EXPECT_STREQ(CtiNpvlModeName(7), "NA");
    EXPECT_EQ(CtiParseLinkSys("sys", &code), 0);
    EXPECT_EQ(code, 255);
    EXPECT_STREQ(CtiLinkSysName(1), "LINK");
    const struct {
        const char* text;
        int result;
        uint8_t mask;
    } filters[] = {{"ERR,DBG", 0, 5}, {"ERR,ERR", 0, 1}, {"FULL", 0, 7}, {"DFT", 0, 3}, {"ERR,BAD", 14, 0}};
    for (const auto& f : filters) {
        uint8_t mask = 0;
        EXPECT_EQ(CtiNpvParseLogFilter(f.text, &mask), f.result) << f.text;
        if (f.result == 0) {
            EXPECT_EQ(mask, f.mask) << f.text;
        }
    }
    char text[16] = "untouched";
    // "ERR,DBG" needs 8 bytes with its terminator, so a 7-byte buffer is left untouched.
    CtiNpvLogFilterText(5, text, 7);
    EXPECT_STREQ(text, "untouched");
    EXPECT_STREQ(CtiNpvLogFilterText(5, text, sizeof text), "ERR,DBG");
    // Mask 3 is written as "DFT" and not as a list of words.
    EXPECT_STREQ(CtiNpvLogFilterText(3, text, sizeof text), "DFT");
}

class SmsRules : public CtiLinks {
protected:
    void SetUp() override {
        CtiLinks::SetUp();
        // The SMS rule tables come with a CtiSms resource, so one is added only when they are
        // missing.
        if (!TabExists(kCtiTabSmsIn)) {
            ASSERT_TRUE(Has(Run("A RES:CtiSms-1"), "COMMAND EXECUTED"));
        }
        ASSERT_TRUE(TabExists(kCtiTabSmsIn));
    }
    static cSmsInRule* In(uint32_t row) { return reinterpret_cast<cSmsInRule*>(TabGetRow(kCtiTabSmsIn, row)); }
    static cSmsOutRule* Out(uint32_t row) { return reinterpret_cast<cSmsOutRule*>(TabGetRow(kCtiTabSmsOut, row)); }
    // Counts the leading rows whose first byte is 1, up to 64. It stops at the first row without
    // it.
    static uint32_t Used(uint32_t table) {
        uint32_t n = 0;
        while (n < 64 && TabGetRow(table, n)[0] == 1) ++n;
        return n;
    }
    template <size_t N>
    static CfgError SetText(uint32_t table, uint32_t row, uint16_t id, const char* text) {
        // The field is zeroed and the copy keeps at most N - 1 characters, so the text is always
        // terminated. N sets the field width the table expects for each parameter.
        char field[N] = {};
        std::strncpy(field, text, N - 1);
        uint32_t length = N;
        return TabSetParam(table, row, id, field, &length);
    }
    static CfgError SetPort(uint32_t row, const char* text) {
        cCtiSmsPortSel sel{};
        // A selector that fails to parse returns its own code, before the table is touched.
        if (const CfgError r = CtiSmsParsePortSel(&sel, text); r != CFG_SUCCESS) return r;
        uint32_t length = sizeof sel;
        return TabSetParam(kCtiTabSmsOut, row, 6, &sel, &length);
    }
};

TEST_F(SmsRules, DefaultsAndOrderedOperations) {
    // The factory defaults hold one incoming and two outgoing rules.
    EXPECT_EQ(Used(kCtiTabSmsIn), 1u);
    EXPECT_EQ(Used(kCtiTabSmsOut), 2u);
    EXPECT_STREQ(Out(1)->source, "FILE");
    EXPECT_STREQ(In(0)->text, "#!disabled!#");
    ASSERT_EQ(CtiSmsInInsert(0), CFG_SUCCESS);
    ASSERT_EQ(CtiSmsInInsert(1), CFG_SUCCESS);
    ASSERT_EQ(Used(kCtiTabSmsIn), 3u);
    uint32_t lifetime = 999;
    uint32_t length = sizeof lifetime;
    // Parameter 8 is the lifetime. Marking row 2 with 999 lets the later inserts show how rows
    // shift.
    ASSERT_EQ(TabSetParam(kCtiTabSmsIn, 2, 8, &lifetime, &length), CFG_SUCCESS);
    ASSERT_EQ(CtiSmsInInsert(10), CFG_SUCCESS);
    EXPECT_EQ(Used(kCtiTabSmsIn), 4u);
    EXPECT_EQ(V(In(2)->lifetime), 999u);
    EXPECT_EQ(V(In(3)->lifetime), 21600u);  // the new rule went to position 3
    ASSERT_EQ(CtiSmsInInsert(0), CFG_SUCCESS);
    // Insert(0) pushed the 999 rule to row 3. A move target past the end is clamped to the last
    // row.
    ASSERT_EQ(CtiSmsInMove(3, 40), CFG_SUCCESS);  // five rules: the last is 4
    EXPECT_EQ(V(In(4)->lifetime), 999u);
    // With five rules in rows 0 to 4, source 5 is refused, and so is an insert at 64.
    EXPECT_EQ(CtiSmsInMove(5, 0), CFG_INVALID_INDEX);
    EXPECT_EQ(CtiSmsInInsert(64), CFG_INVALID_INDEX);
    ASSERT_EQ(CtiSmsInDelete(0), CFG_SUCCESS);
    EXPECT_EQ(Used(kCtiTabSmsIn), 4u);
    // Deleting row 0 pulls the rows behind it up, so the 999 rule is back at row 3.
    EXPECT_EQ(V(In(3)->lifetime), 999u);
    while (Used(kCtiTabSmsOut) < 64) ASSERT_EQ(CtiSmsOutInsert(0), CFG_SUCCESS);
    // Outgoing rules stop at 64 rows, and a further insert gives CFG_TABLE_FULL.
    EXPECT_EQ(CtiSmsOutInsert(0), CFG_TABLE_FULL);
}

TEST_F(SmsRules, IncomingDestinationAndText) {
    cSmsInRule* rule = In(0);
    // Parameter 5 is refused while the rule is still disabled. It is accepted once parameter 6 is
    // "SMTP".
    ASSERT_EQ(SetText<21>(kCtiTabSmsIn, 0, 5, "ABC"), CFG_OUT_OF_RANGE);
    ASSERT_EQ(SetText<7>(kCtiTabSmsIn, 0, 6, "DISA"), CFG_SUCCESS);
    // Setting the destination to "DISA" also set the rule to 1, the lifetime to 70 and the header
    // to 0.
    EXPECT_EQ(rule->rule, 1);
    EXPECT_STREQ(rule->text, "DISA");
    EXPECT_EQ(V(rule->lifetime), 70u);
    EXPECT_EQ(rule->header, 0);
    uint8_t value = 0;
    uint32_t length = 1;
    // Parameters 4 and 7 are refused with these values while the destination is "DISA".
    EXPECT_EQ(TabSetParam(kCtiTabSmsIn, 0, 4, &value, &length), CFG_CONFLICTING_VALUE);
    value = 1;
    EXPECT_EQ(TabSetParam(kCtiTabSmsIn, 0, 7, &value, &length), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(SetText<7>(kCtiTabSmsIn, 0, 6, "FAX"), CFG_INVALID_VALUE);
    ASSERT_EQ(SetText<7>(kCtiTabSmsIn, 0, 6, "SMTP"), CFG_SUCCESS);
    EXPECT_EQ(SetText<21>(kCtiTabSmsIn, 0, 5, "ABC"), CFG_SUCCESS);
    value = 0;
    // With parameter 4 back to 0, the text returns to "#!disabled!#".
    ASSERT_EQ(TabSetParam(kCtiTabSmsIn, 0, 4, &value, &length), CFG_SUCCESS);
    EXPECT_STREQ(rule->text, "#!disabled!#");
}

TEST_F(SmsRules, OutgoingPortsAndSelectors) {
    ASSERT_EQ(Run("A DEV:POTS-1"), kExecuted);
    EXPECT_EQ(SetPort(0, "G5"), CFG_SUCCESS);
    EXPECT_EQ(SetPort(0, "*"), CFG_OUT_OF_RANGE);
    // 101 is the port that POTS-1 gets, as LcsGroupDeleteClearsItsMembers finds, yet it is refused
    // with CFG_INVALID_PORT_TYPE. "G33" is out of range, while "G5" and "G12" pass.
    EXPECT_EQ(SetPort(0, "101"), CFG_INVALID_PORT_TYPE);
    EXPECT_EQ(SetPort(0, "NONE"), CFG_SUCCESS);
    EXPECT_EQ(SetPort(0, "G33"), CFG_OUT_OF_RANGE);
    cCtiSmsPortSel sel{};
    EXPECT_EQ(CtiSmsParsePortSel(&sel, ""), CFG_OUT_OF_RANGE);
    EXPECT_EQ(CtiSmsParsePortSel(&sel, "Gx"), CFG_INVALID_VALUE);
    char text[32] = {};
    ASSERT_EQ(CtiSmsParsePortSel(&sel, "g12"), CFG_SUCCESS);
    // Parsing ignores case, and formatting writes the capital "G".
    EXPECT_STREQ(CtiSmsFormatPortSel(sel, text, sizeof text), "G12");
    EXPECT_STREQ(CtiSmsFormatPortSel({7, 1}, text, sizeof text), "Invalid value");
    cMailAddrSel mail{};
    EXPECT_EQ(CtiSmsParseMailTo(&mail, "SYS"), CFG_SUCCESS);
    EXPECT_STREQ(CtiSmsFormatMailTo(mail, text, sizeof text), "SYS");
    EXPECT_EQ(CtiSmsParseMailTo(&mail, "nobody"), CFG_OUT_OF_RANGE);
    cCtiSmsSenderSel sender{};
    // A 65-character sender is refused with CFG_INVALID_LENGTH.
    EXPECT_EQ(CtiSmsParseSenderId(&sender, std::string(65, 'x').c_str()), CFG_INVALID_LENGTH);
    ASSERT_EQ(CtiSmsParseSenderId(&sender, "Operator"), CFG_SUCCESS);
    char senderText[80] = {};
    EXPECT_STREQ(CtiSmsFormatSenderId(sender, senderText), "Operator");
    EXPECT_STREQ(CtiSmsRuleName(1), "PREFIX");
    uint8_t code = 9;
    EXPECT_EQ(CtiSmsParseHeader("keep", &code), 0);
    EXPECT_EQ(code, 1);
}

TEST_F(CtiLinks, LcsGroupDeleteClearsItsMembers) {
    EXPECT_EQ(CtiLcsgCreate(0), CFG_INVALID_INDEX);
    // LCS group ids 0 and 33 are refused.
    EXPECT_EQ(CtiLcsgCreate(33), CFG_INVALID_INDEX);
    ASSERT_EQ(CtiLcsgCreate(5), CFG_SUCCESS);
    ASSERT_EQ(CtiLcsgCreate(7), CFG_SUCCESS);
    ASSERT_EQ(Run("A DEV:POTS-1"), kExecuted);
    uint32_t portRow = 0;
    ASSERT_TRUE(CtiPortFind(101, &portRow));
    uint16_t group = 5;
    uint32_t length = sizeof group;
    // The port row of POTS-1 is put into group 5 through parameter 97 of table 4152.
    ASSERT_EQ(TabSetParam(4152, portRow, 97, &group, &length), CFG_SUCCESS);
    ASSERT_EQ(Run("A CTICL CLUS:lcs LCSG:5"), kExecuted);
    uint32_t userRow = 0;
    ASSERT_EQ(UserAdd("bob", &userRow), 0);
    cUserRecord* user = reinterpret_cast<cUserRecord*>(TabGetRow(4104, userRow));
    const uint16_t iax = 5, sip = 7;
    // The two group fields of the user record are written byte by byte at their offsets, straight
    // into the live row.
    std::memcpy(reinterpret_cast<uint8_t*>(user) + offsetof(cUserRecord, iaxLcsGroup), &iax, sizeof iax);
    std::memcpy(reinterpret_cast<uint8_t*>(user) + offsetof(cUserRecord, sipLcsGroup), &sip, sizeof sip);

    uint16_t members[1001] = {};
    uint32_t count = 599;
    members[0] = 4242;
    // count is the room given to the call and then the number of entries. With room 599 the call
    // is refused and the buffer stays untouched. With room 600 it answers one port, 101.
    EXPECT_EQ(CtiLcsgListPorts(5, members, &count), CFG_INVALID_VALUE);
    EXPECT_EQ(members[0], 4242);
    count = 600;
    ASSERT_EQ(CtiLcsgListPorts(5, members, &count), CFG_SUCCESS);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(members[0], 101);
    count = 1001;
    ASSERT_EQ(CtiLcsgListClusters(5, members, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 1u);
    count = 1001;
    ASSERT_EQ(CtiLcsgListIaxUsers(5, members, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 1u);
    count = 1001;
    // Group 5 has one IAX user and no SIP users, because bob's SIP group is 7.
    ASSERT_EQ(CtiLcsgListSipUsers(5, members, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 0u);

    // Deleting group 5 clears every reference to it: the port's lcsGroup, the cluster made with
    // LCSG:5, and bob's IAX group. bob's SIP group 7 is left as it was.
    ASSERT_EQ(CtiLcsgDelete(5), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kCtiTabLcsGroups, 5));
    const cCtiPortRecord* port = reinterpret_cast<const cCtiPortRecord*>(TabGetRow(4152, portRow));
    EXPECT_EQ(V(port->lcsGroup), 0);
    count = 1001;
    ASSERT_EQ(CtiLcsgListClusters(5, members, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(V(user->iaxLcsGroup), 0);
    EXPECT_EQ(V(user->sipLcsGroup), 7);
}

}  // namespace
