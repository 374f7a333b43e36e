// Delete and add back: every row of readd.tsv deletes one resource with
// C RES:, adds it back with A RES:, saves, shows its displays, reloads and
// shows them again; a new start of the saved file shows them a third time.
// The three must be the same: what the commands leave is what a load makes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/readd/readd_table.h"
#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// An answer without its echo line, clock readings normalised.
std::string Body(const std::string& answer)
{
    size_t nl = answer.find('\n');
    return E2eNormaliseClock(nl == std::string::npos ? std::string() : answer.substr(nl + 1));
}

std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    for (int n = 1;; ++n) {
        std::string la, lb;
        bool ga = static_cast<bool>(std::getline(x, la));
        bool gb = static_cast<bool>(std::getline(y, lb));
        if (!ga && !gb)
            return std::string();
        if (!ga || !gb || la != lb)
            return "line " + std::to_string(n) + ":\n  " + (ga ? la : "(no line)") + "\n  " + (gb ? lb : "(no line)") +
                   "\n";
    }
}

class ReAddResource : public testing::TestWithParam<size_t> {};

TEST_P(ReAddResource, LoadsAsItWasLeft)
{
    const ReAddRow& row = ReAddRowsLoaded(ZVK_READD_TABLE)[GetParam()];
    ASSERT_FALSE(row.displays.empty()) << "readd.tsv line " << row.line << " is not a row";
    ::setenv("TZ", "UTC", 1);

    const fs::path work = E2eScratchFolder("readd");
    ASSERT_FALSE(work.empty());

    // The first run: lines and the answers they are checked for.
    std::vector<std::string> lines;
    std::vector<std::string> expect;  // per echoed line: a text its answer holds, or "" for a display
    for (const std::string& s : row.setup) {
        const bool typed = s[0] == '=';
        const bool unchecked = s[0] == '?';
        lines.push_back(typed || unchecked ? s.substr(1) : s);
        if (!typed)
            expect.push_back(unchecked ? "" : "COMMAND EXECUTED");
    }
    lines.push_back("C RES:" + row.resource);
    expect.push_back("COMMAND EXECUTED");
    for (const std::string& a : row.answers)
        lines.push_back(a);
    lines.push_back("A RES:" + row.resource + (row.subtype.empty() ? "" : " SUBTYPE:" + row.subtype));
    expect.push_back("COMMAND EXECUTED");
    // Shown once saved: a display marks what is not saved yet.
    lines.push_back("SAVE CONF");
    expect.push_back("SAVE EXECUTED");
    // The row's displays; each answers what it shows.
    auto showAll = [&] {
        for (const std::string& d : row.displays) {
            lines.push_back(d);
            expect.push_back("");
        }
    };
    const size_t firstShown = expect.size();
    showAll();
    lines.push_back("CONF RELOAD");
    expect.push_back("COMMAND EXECUTED");
    lines.push_back("Y");
    const size_t reloadShown = expect.size();
    showAll();
    lines.push_back("EXIT");
    expect.push_back("");
    E2eWriteCommands(work / "CMD.TXT", lines);
    EXPECT_EQ(E2eRun(work, ZVK_CONFIG_BIN, {"-dcs", "-cu", "-iCMD.TXT", "-oOUT.TXT"}, work / "STDOUT.TXT"), 0);
    const std::string out = E2eReadFile(work / "OUT.TXT");
    const std::vector<std::string> answers = E2eSplitAnswers(out);
    ASSERT_EQ(answers.size(), expect.size()) << row.resource << ": the questions were not the row's; output:\n" << out;
    for (size_t i = 0; i < expect.size(); ++i)
        EXPECT_TRUE(Contains(answers[i], expect[i])) << row.resource << ": expected \"" << expect[i] << "\"\n"
                                                     << answers[i];

    // A new start of the saved file.
    E2eWriteCommands(work / "CMD2.TXT", [&] {
        std::vector<std::string> again = row.displays;
        again.push_back("EXIT");
        return again;
    }());
    EXPECT_EQ(E2eRun(work, ZVK_CONFIG_BIN, {"-dcs", "-iCMD2.TXT", "-oOUT2.TXT"}, work / "STDOUT2.TXT"), 0);
    const std::string started = E2eReadFile(work / "STDOUT2.TXT");
    EXPECT_FALSE(Contains(started, "ERROR")) << row.resource << ": the new start\n" << started;
    const std::vector<std::string> again = E2eSplitAnswers(E2eReadFile(work / "OUT2.TXT"));
    ASSERT_EQ(again.size(), row.displays.size() + 1) << row.resource << ": the new start stopped\n" << started;

    for (size_t i = 0; i < row.displays.size(); ++i) {
        const std::string added = Body(answers[firstShown + i]);
        const std::string reloaded = Body(answers[reloadShown + i]);
        const std::string fresh = Body(again[i]);
        EXPECT_EQ(added, fresh) << row.resource << ", " << row.displays[i]
                                << ": added back and after a new start\n" << FirstDifference(added, fresh);
        EXPECT_EQ(reloaded, fresh) << row.resource << ", " << row.displays[i]
                                   << ": after CONF RELOAD and after a new start\n"
                                   << FirstDifference(reloaded, fresh);
    }
    E2eRemoveUnlessKept(work, ::testing::Test::HasFailure(), "ZVK_READD_KEEP");
}

std::vector<size_t> RowIndexes()
{
    std::vector<size_t> all;
    for (size_t i = 0; i < ReAddRowsLoaded(ZVK_READD_TABLE).size(); ++i)
        all.push_back(i);
    return all;
}

std::string RowName(const testing::TestParamInfo<size_t>& info)
{
    std::string name;
    for (char c : ReAddRowsLoaded(ZVK_READD_TABLE)[info.param].resource)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, ReAddResource, testing::ValuesIn(RowIndexes()), RowName);

}  // namespace
