// Help with a table: the names after a command's "?" select rows of the
// listing its help ends with, and a name that selects none ends the help with
// "UNKNOWN PARAMETER: 'name'". A help listed whole shows the same page
// whatever names follow. Every row of helps.tsv runs in one run of config.
//
// helps.tsv, tab-separated, '#' starts a comment line:
//   SETUP  command                 run first, its answer unchecked
//   code   command  marker  name  rows  [none  [width]]
//       command ends with its "?"; marker is a text the help of the code
//       shows before its listing; rows are the keywords of the rows that
//       name selects, in order, separated by " | ", or "whole" for a help
//       that stays whole; none is a name that selects no row (FOO); width
//       is the keyword column of the listing (10): a row's help text starts
//       one blank after the column, or after a longer keyword.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

struct HelpRow {
    int line = 0;
    std::string code;
    std::string command;
    std::string marker;
    std::string name;
    std::vector<std::string> rows;  // empty: whole
    std::string none;
    size_t width = 10;
};

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// An answer without its echo line and the line end the output file puts
// before the next one.
std::string Body(const std::string& answer)
{
    const size_t nl = answer.find('\n');
    std::string body = nl == std::string::npos ? std::string() : answer.substr(nl + 1);
    if (EndsWith(body, "\r\n"))
        body.resize(body.size() - 2);
    return body;
}

// The keywords of the listed rows: lines that do not start with a blank.
// A row whose help text is not in its place is named with a "!" after it.
std::vector<std::string> RowKeywords(const std::string& rows, size_t width)
{
    std::vector<std::string> keywords;
    for (const std::string& line : E2eSplit(rows, "\r\n")) {
        if (line.empty() || line[0] == ' ')
            continue;
        const size_t blank = std::min(line.find(' '), line.size());
        const size_t help = std::max(blank, width) + 1;
        const bool placed = line.size() <= help ||
            (line.find_first_not_of(' ', blank) == help);
        keywords.push_back(line.substr(0, blank) + (placed ? "" : "!"));
    }
    return keywords;
}

TEST(HelpWithATable, NamesSelectRows)
{
    ::setenv("TZ", "UTC", 1);
    std::ifstream table(ZVK_HELPS_TABLE);
    ASSERT_TRUE(table) << ZVK_HELPS_TABLE;
    std::vector<std::string> setup;
    std::vector<HelpRow> rows;
    std::string text;
    for (int n = 1; std::getline(table, text); ++n) {
        if (text.empty() || text[0] == '#')
            continue;
        const std::vector<std::string> f = E2eSplit(text, "\t");
        if (f[0] == "SETUP" && f.size() == 2) {
            setup.push_back(f[1]);
            continue;
        }
        ASSERT_TRUE(f.size() >= 5 && f.size() <= 7) << "helps.tsv line " << n;
        HelpRow r{n, f[0], f[1], f[2], f[3], {}, f.size() >= 6 ? f[5] : "FOO"};
        if (f.size() == 7)
            r.width = std::stoul(f[6]);
        if (f[4] != "whole")
            r.rows = E2eSplit(f[4], " | ");
        rows.push_back(r);
    }
    ASSERT_FALSE(rows.empty()) << ZVK_HELPS_TABLE << " has no rows";

    // Per row two lines: the name (or nothing, for a whole help) and the name that selects none.
    std::vector<std::string> lines = setup;
    for (const HelpRow& r : rows) {
        lines.push_back(r.rows.empty() ? r.command : r.command + " " + r.name);
        lines.push_back(r.command + " " + r.none);
    }
    lines.push_back("EXIT");

    const fs::path work = E2eScratchFolder("helps");
    ASSERT_FALSE(work.empty());
    E2eWriteCommands(work / "CMD.TXT", lines);
    EXPECT_EQ(E2eRun(work, ZVK_CONFIG_BIN, {"-dcs", "-cu", "-iCMD.TXT", "-oOUT.TXT"}, work / "STDOUT.TXT"), 0);
    const std::vector<std::string> answers = E2eSplitAnswers(E2eReadFile(work / "OUT.TXT"));
    fs::remove_all(work);
    ASSERT_EQ(answers.size(), lines.size()) << "a command line did not run";

    size_t at = setup.size();
    for (const HelpRow& r : rows) {
        const std::string named = Body(answers[at++]);
        const std::string none = Body(answers[at++]);
        const std::string where = "helps.tsv line " + std::to_string(r.line) + ", code " + r.code + ": " + r.command;
        EXPECT_NE(named.find(r.marker), std::string::npos) << where << "\n" << named;
        if (r.rows.empty()) {
            EXPECT_EQ(none, named) << where << " " << r.none;
            continue;
        }
        const std::string unknown = "\r\nUNKNOWN PARAMETER: '" + r.none + "'\r\n";
        if (!EndsWith(none, unknown)) {
            ADD_FAILURE() << where << " " << r.none << ": no UNKNOWN PARAMETER\n" << none;
            continue;
        }
        const std::string page = none.substr(0, none.size() - unknown.size());
        if (named.compare(0, page.size(), page) != 0) {
            ADD_FAILURE() << where << " " << r.name << ": not the page of " << r.none << "\n" << named;
            continue;
        }
        EXPECT_EQ(RowKeywords(named.substr(page.size()), r.width), r.rows) << where << " " << r.name << "\n" << named;
    }
}

}  // namespace
