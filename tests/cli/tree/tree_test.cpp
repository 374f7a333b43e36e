/*
 * Drives whole command lines through CliDriver and checks how the command tree answers listing
 * requests and refused verbs at each login level. RunAll collects one CliPass per call. A listing
 * gives one row per pass with CLI_RESULT_MORE_OUTPUT and ends with an empty CLI_RESULT_DONE pass,
 * so the pass count is the row count plus one. Only the first pass carries the leading blank-line
 * header.
 */
#include <gtest/gtest.h>

#include <string>

#include "../session_driver.h"

namespace {

// Joins the outputs of all passes, so text can be searched without caring where a pass ended.
std::string Joined(const std::vector<CliPass>& passes)
{
    std::string all;
    for (const CliPass& p : passes)
        all += p.output;
    return all;
}

TEST(Tree, RootListingShowsTheAllowedRowsOnePerPass)
{
    // At user level the root lists 11 rows, one per pass.
    CliDriver d(CLI_USER);
    std::vector<CliPass> passes = d.RunAll("?");
    const char* rows[] = {
        "CLOSE          Exit program\r\n",
        "D              Display operations\r\n",
        "EXIT           Exit program\r\n",
        "F              Find operations\r\n",
        "HELP           Display detailed help on a specified topic\r\n",
        "LOGIN          Log-in operations\r\n",
        "LOGOUT         Log-out operations\r\n",
        "QUIT           Exit program\r\n",
        "?              List of allowed commands\r\n",
        "??             Full list of allowed commands\r\n",
        "|              Command output filtering\r\n",
    };
    // The extra pass is the empty closing pass that reports CLI_RESULT_DONE.
    ASSERT_EQ(passes.size(), std::size(rows) + 1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(passes[i].result, CLI_RESULT_MORE_OUTPUT);
        EXPECT_EQ(passes[i].output, (i == 0 ? "\r\n\r\n" : "") + std::string(rows[i]));
    }
    EXPECT_EQ(passes.back().result, CLI_RESULT_DONE);
    EXPECT_EQ(passes.back().output, "");
}

TEST(Tree, RootListingAtAdministratorLevelHasEveryVerb)
{
    CliDriver d(CLI_ADMIN);
    std::vector<CliPass> passes = d.RunAll("?");
    // At administrator level the root lists 25 rows, and the X verb is the 22nd.
    EXPECT_EQ(passes.size(), 25u + 1);
    EXPECT_EQ(passes[0].output, "\r\n\r\nA              Add operations\r\n");
    EXPECT_EQ(passes[21].output,
              "X              Exchange HW device configurations and resource subtypes\r\n");
}

TEST(Tree, VerbTablesListTheirVisibleRowsAtEveryLevel)
{
    // The D and F listings hold the same number of rows at all four levels. The lowercase "f"
    // reaches the same table as F.
    for (uint8_t level : {CLI_USER, CLI_ADMIN, CLI_SUPER, CLI_WEB}) {
        CliDriver d(level);
        EXPECT_EQ(d.RunAll("D ?").size(), 79u + 1) << int(level);
        EXPECT_EQ(d.RunAll("f ?").size(), 16u + 1) << int(level);
    }
    CliDriver d(CLI_USER);
    std::string all = Joined(d.RunAll("D ?"));
    // The listing shows the display text [CTI]VO, and no CARD row is listed.
    EXPECT_NE(all.find("[CTI]VO        VO numbers management\r\n"), std::string::npos);
    EXPECT_EQ(all.find("CARD "), std::string::npos);
}

TEST(Tree, RowsOutsideTheLevelAreNeitherListedNorRun)
{
    CliDriver d(CLI_USER);
    std::string all = Joined(d.RunAll("?"));
    // The leading "\n" ties each match to the start of a line. The padding after "A" and "X"
    // matches only the single-letter verb, not a longer keyword that begins with the same letter.
    for (const char* verb : {"A  ", "BOOT", "SAVE", "VALIDATE", "X  "})
        EXPECT_EQ(all.find(std::string("\n") + verb), std::string::npos) << verb;
    // Running these verbs, "S P" included, returns 1 with the level refusal, not the
    // unknown-parameter message.
    for (const char* line : {"A", "boot x", "SAVE CONF", "VALIDATE", "X", "S P"}) {
        CliPass p = d.Run(line);
        EXPECT_EQ(p.result, 1);
        EXPECT_EQ(p.output, "\r\n\r\nCOMMAND NOT ALLOWED FOR USER LOGIN LEVEL\r\n") << line;
    }
}

TEST(Tree, FullListingAtUserLevel)
{
    CliDriver d(CLI_USER);
    std::vector<CliPass> passes = d.RunAll("??");
    ASSERT_GT(passes.size(), 4u);
    EXPECT_EQ(passes[0].output, "\r\n\r\nList of commands allowed for USER login:\r\n");
    EXPECT_EQ(passes[1].output, "\r\nCLOSE                Exit program.\r\n");
    EXPECT_EQ(passes[2].output,
              "\r\nDisplay operations:\r\nD ACT                Active HW device/resource/CTI port\r\n");
    EXPECT_EQ(passes[3].output, "D ALARM              Alarms management rules\r\n");
    std::string all = Joined(passes);
    EXPECT_NE(all.find("D [CTI]VO            VO numbers management\r\n"), std::string::npos);
    // Only the display form appears. The keyword VO, CARD rows and the Add group are all left out
    // at user level.
    EXPECT_EQ(all.find("D VO "), std::string::npos);
    EXPECT_EQ(all.find("D CARD"), std::string::npos);
    EXPECT_EQ(all.find("Add operations"), std::string::npos);
    EXPECT_NE(all.find("\r\nFind operations:\r\nF CF "), std::string::npos);
    const std::string tail =
        "\r\nQUIT                 Exit program.\r\n"
        "\r\nComments:\r\n#                    Commands starting with this character will be ignored\r\n"
        "\r\nCommand output filtering:\r\n|                    Executes the command";
    EXPECT_NE(all.find(tail), std::string::npos);
    // The last seven characters close the filtering help.
    EXPECT_EQ(all.substr(all.size() - 7), "<sN>.\r\n");
    EXPECT_EQ(passes.back().result, CLI_RESULT_DONE);
}

TEST(Tree, FullListingOnlyAtTheRoot)
{
    CliDriver d(CLI_USER);
    EXPECT_EQ(d.Run("D ??").output, "\r\n\r\nUNKNOWN PARAMETER '\?\?'\r\n");
}

}  // namespace
