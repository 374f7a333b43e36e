// A, C, S and D CTICL over a factory configuration: their answers, the
// conflict reports, a failed A that leaves no trace, the reference lister
// and the listings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_clusters.h"

namespace {

// Every single-pass answer in this file has this frame: two leading CRLFs and one trailing CRLF.
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }
const std::string kExecuted = Framed("COMMAND EXECUTED ");

class CticlCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // CfgTerm runs first so any store left from an earlier test is dropped before the factory
        // defaults are rebuilt.
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    // A command can produce several passes, and their outputs are joined into one text.
    std::string Run(const std::string& line) {
        std::string text;
        for (const CliPass& pass : d.RunAll(line)) text += pass.output;
        return text;
    }

    CliDriver d{CLI_SUPER};
};

TEST_F(CticlCommands, AddSetAndClearAnswers) {
    // The steps run in order and build on each other: alpha and beta exist from earlier steps.
    // Once alpha holds NUM:12*, beta's NUM:123 and NUMx:1299 both start with 12 and conflict.
    // NUMx:555,555 fails on its second 555. CLUS:12 is refused while CLUS:1234 is taken.
    const struct {
        const char* line;
        std::string output;
    } steps[] = {
        {"A CTICL CLUS:1234", kExecuted},
        {"A CTICL CLUS:alpha", kExecuted},
        {"A CTICL CLUS:alpha", Framed("CTI CLUSTER ALREADY EXISTS ")},
        {"A CTICL CLUS:12", Framed("INVALID VALUE 'CLUS:12'")},
        {"A CTICL CLUS:", Framed("BAD PARAMETER 'CLUS:'")},
        {"S CTICL CLUS:alpha NUM:12*", kExecuted},
        {"A CTICL CLUS:beta", kExecuted},
        {"S CTICL CLUS:beta NUM:123",
         Framed("CONFLICTING VALUE. VALUE 'NUM:123' CONFLICTS WITH 'NUM:12*' OF CTI CLUS:alpha")},
        {"S CTICL CLUS:beta NUMx:555,555", Framed("'NUMx:555' ALREADY PRESENT")},
        {"S CTICL CLUS:beta NUMx:-999", Framed("ENTRY NOT PRESENT ")},
        {"S CTICL CLUS:beta NUMx:1299",
         Framed("CONFLICTING VALUE. VALUE 'NUMx:1299' CONFLICTS WITH 'NUM:12*' OF CTI CLUS:alpha")},
        {"S CTICL CLUS:beta NUM-IN-REWRITE:0", Framed("BAD VALUE 'NUM-IN-REWRITE:0'")},
        {"S CTICL CLUS:beta CLUS:alpha", Framed("CONFLICTING VALUE. CTI CLUS:alpha ALREADY EXISTS ")},
        {"S CTICL CLUS:beta", Framed("PARAMETER EXPECTED ")},
        {"S CTICL CLUS:nobody SS:YES", Framed("CTI CLUSTER NOT PRESENT ")},
        {"S CTICL ID:2 SS:YES CPO:BID LCSG:NONE ADDRBOOK-NUM:0'NUM'", kExecuted},
        {"C CTICL ID:x", Framed("BAD PARAMETER 'ID:x'")},
        {"C CTICL CLUS:1234 more", Framed("BAD PARAMETER 'more'")},
        {"C CTICL CLUS:1234", kExecuted},
    };
    for (const auto& s : steps) EXPECT_EQ(Run(s.line), s.output) << s.line;
}

TEST_F(CticlCommands, FailedAddLeavesNoClusterAndTheTableStateAsBefore) {
    ASSERT_EQ(Run("A CTICL CLUS:alpha NUM:12*"), kExecuted);
    // The modified flag is cleared and the stamp saved after the one good add. The checks at the
    // end can then see whether any of the three failing adds touched the table.
    TabSetModified(kCtiClusTable, false);
    uint32_t stamp = 0;
    ASSERT_EQ(CtiClusGetStamp(&stamp), CFG_SUCCESS);
    // The three adds fail for different reasons: a number conflict, an unknown keyword, and a name
    // refused as a value. None of them may leave a cluster behind.
    EXPECT_EQ(Run("A CTICL CLUS:beta SS:YES NUM:123"),
              Framed("CONFLICTING VALUE. VALUE 'NUM:123' CONFLICTS WITH 'NUM:12*' OF CTI CLUS:alpha"));
    EXPECT_EQ(Run("A CTICL CLUS:gamma BAD:1"), Framed("BAD PARAMETER 'BAD:1'"));
    EXPECT_EQ(Run("A CTICL CLUS:G12"), Framed("INVALID VALUE 'CLUS:G12'"));
    EXPECT_FALSE(CtiClusFindByName("beta", nullptr));
    EXPECT_FALSE(CtiClusFindByName("gamma", nullptr));
    EXPECT_FALSE(CtiClusIsModified());
    uint32_t after = 1;
    CtiClusGetStamp(&after);
    EXPECT_EQ(after, stamp);
}

TEST_F(CticlCommands, ClusterNamedByALinkCannotBeDeleted) {
    ASSERT_EQ(Run("A CTICL CLUS:alpha"), kExecuted);
    uint16_t id = 0;
    ASSERT_TRUE(CtiClusFindByName("alpha", &id));
    uint8_t used = 1;
    uint32_t length = 1;
    // Row 5 of table 4150, which the answer names as CTI Links, is marked used through parameter
    // 1, and its parameter 4 is given alpha's id. That makes alpha referred to.
    ASSERT_EQ(TabSetParam(4150, 5, 1, &used, &length), CFG_SUCCESS);
    length = sizeof id;
    ASSERT_EQ(TabSetParam(4150, 5, 4, &id, &length), CFG_SUCCESS);
    // The clear is refused, and the answer names each referrer. The cluster stays, and D CTICL REF
    // shows it with one reference.
    EXPECT_EQ(Run("C CTICL CLUS:alpha"),
              "\r\n\r\nCTI CLUS:alpha CANNOT BE DELETED BECAUSE IT IS STILL REFERRED IN: \r\n"
              " - CTI Links, ID:5\r\n");
    EXPECT_TRUE(CtiClusFindByName("alpha", nullptr));
    const std::string refs = Run("D CTICL REF");
    EXPECT_NE(refs.find("CLUS:alpha                - Ref-Numb:1\r\n"), std::string::npos) << refs;
    EXPECT_NE(refs.find(" - CTI Links, ID:5\r\n"), std::string::npos) << refs;
}

TEST_F(CticlCommands, ListingsInNameOrderWithNumbers) {
    // The clusters are added as beta, Alpha, gamma but listed as Alpha, beta, gamma, so the name
    // order ignores case.
    for (const char* line : {"A CTICL CLUS:beta", "A CTICL CLUS:Alpha", "A CTICL CLUS:gamma"})
        ASSERT_EQ(Run(line), kExecuted);
    ASSERT_EQ(Run("S CTICL CLUS:beta NUMx:5,1,2,3,4"), kExecuted);
    const std::string all = Run("D CTICL");
    const size_t a = all.find("Alpha     "), b = all.find("beta      "), g = all.find("gamma     ");
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, g);
    // The numbers are added as 5,1,2,3,4 but listed sorted, three to a line. Each line is indented
    // 10 spaces and each number padded to 23 columns: "1" plus 22 spaces.
    const std::string numbers = std::string(10, ' ') + "1" + std::string(22, ' ') + "2" + std::string(22, ' ') +
                                "3" + std::string(22, ' ') + "\r\n" + std::string(10, ' ') + "4" +
                                std::string(22, ' ') + "5" + std::string(22, ' ') + "\r\n";
    EXPECT_NE(all.find(numbers), std::string::npos) << all;

    const std::string filtered = Run("D CTICL CLUS:g*");
    EXPECT_NE(filtered.find("gamma"), std::string::npos);
    EXPECT_EQ(filtered.find("beta"), std::string::npos);
    // "**" is refused as a filter, while a plain absent name gives the not-present answer that
    // quotes the filter.
    EXPECT_EQ(Run("D CTICL CLUS:**"), Framed("BAD VALUE 'CLUS:**'"));
    EXPECT_EQ(Run("D CTICL CLUS:abc"), Framed("CTI CLUSTER NOT PRESENT 'CLUS:abc'"));
    // A NUM: filter selects the cluster holding that number, and a DESCR: filter that matches
    // nothing prints the banner rather than an error.
    EXPECT_NE(Run("D CTICL NUM:4").find("beta"), std::string::npos);
    EXPECT_NE(Run("D CTICL ID:9").find("CTI CLUSTER NOT PRESENT"), std::string::npos);
    const std::string none = Run("D CTICL DESCR:zzz");
    EXPECT_NE(none.find("*** NO CTI CLUSTERs MATCHING FILTER(s) ***"), std::string::npos);

    const std::string list = Run("D CTICL NUMBERS");
    // The NUMBERS view counts all five numbers of beta and lists them one per line with the owning
    // cluster.
    EXPECT_NE(list.find("CLUS-Numbers:5         "), std::string::npos) << list;
    EXPECT_NE(list.find("[1]                       beta            #\r\n"), std::string::npos) << list;
}

}  // namespace
