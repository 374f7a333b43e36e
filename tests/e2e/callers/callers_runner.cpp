// The commands that ask whether a user is enabled, or has an interface, tried
// on disabled users, guest, admin and absent users: each case checks its
// answer, what its displays hold after it, and that an answer other than
// COMMAND EXECUTED leaves the displays as they were. At the end of a group
// its displays are shown again before and after SAVE CONF and after
// CONF RELOAD, and must not change. The cases of one group run in one run of
// config. Table format: the top of user_state_callers.tsv.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// One CASE row: the table line for messages, a command cell whose parts are split at " ; " (a part
// starting with '=' answers a prompt), the expected answer (with a leading '=' it must equal a
// whole line, otherwise it is found anywhere in the joined answer), the displays run before and
// after it, and line prefixes that some line of those displays must begin with, or with a leading
// '!' must not.
struct CallerCase {
    int line = 0;
    std::string command;
    std::string answer;
    std::vector<std::string> displays;
    std::vector<std::string> holds;
};

struct CallerGroup {
    // Commands run before the first case; each one not starting with '=' must answer COMMAND
    // EXECUTED.
    std::vector<std::string> context;
    std::vector<CallerCase> cases;
};

std::map<std::string, CallerGroup> LoadTable()
{
    // Tab-separated rows: a GROUP with 3 cells sets that group's context, and a repeat replaces
    // it. A CASE with 5 or 6 cells is taken only once its group exists. Any other line is a
    // failure, but reading goes on. A file that cannot be opened gives an empty map.
    std::map<std::string, CallerGroup> groups;
    std::ifstream in(ZVK_CALLERS_TABLE);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> cells = E2eSplitList(line, "\t");
        if (cells[0] == "GROUP" && cells.size() == 3) {
            groups[cells[1]].context = E2eSplitList(cells[2], " ; ");
        } else if (cells[0] == "CASE" && (cells.size() == 5 || cells.size() == 6) && groups.count(cells[1])) {
            groups[cells[1]].cases.push_back(
                {n, cells[2], cells[3], E2eSplitList(cells[4], " ; "), cells.size() == 6 ? E2eSplitList(cells[5], " | ") : std::vector<std::string>{}});
        } else {
            ADD_FAILURE() << ZVK_CALLERS_TABLE << ":" << n << ": cannot read the line\n" << line;
        }
    }
    return groups;
}

const std::map<std::string, CallerGroup>& Table()
{
    // Loaded once on first use and shared by GroupNames and every instance of the test.
    static const std::map<std::string, CallerGroup> table = LoadTable();
    return table;
}

// The lines of an answer after its echo line, clock readings normalised and
// trailing blanks taken off.
std::vector<std::string> Lines(const std::string& answer)
{
    std::vector<std::string> lines;
    std::istringstream in(E2eNormaliseClock(answer));
    std::string line;
    // The first line is the echo of the command and is dropped; lines left empty after trimming
    // are dropped too.
    std::getline(in, line);
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// A display without the table status line, which a save changes.
std::string Shown(const std::string& answer)
{
    std::string text;
    // Lines that mention SAVE CONF or begin with "- Saved" are left out, so the comparisons across
    // SAVE CONF and CONF RELOAD see only the table contents.
    for (const std::string& l : Lines(answer))
        if (l.find("SAVE CONF") == std::string::npos && l.rfind("- Saved", 0) != 0)
            text += l + "\n";
    return text;
}

bool HoldsLine(const std::string& text, const std::string& begin)
{
    std::istringstream in(text);
    // rfind with position 0 only matches at the start of the line, so this is a prefix test.
    for (std::string l; std::getline(in, l);)
        if (l.rfind(begin, 0) == 0)
            return true;
    return false;
}

class UserStateCallers : public testing::TestWithParam<std::string> {};

TEST_P(UserStateCallers, AnswerAsTheirTestAndKeepWhatTheyRefuse)
{
    const CallerGroup& group = Table().at(GetParam());
    ASSERT_FALSE(group.cases.empty()) << "group " << GetParam() << " has no cases";
    // The command list runs the context, then for each case its displays, its command parts and
    // its displays again, then each distinct display, SAVE CONF, the displays, CONF RELOAD with
    // its "=Y", the displays and EXIT. For one case with displays D1 and D2 this gives ctx, D1,
    // D2, cmd, D1, D2, D1, D2, SAVE CONF, D1, D2, CONF RELOAD, =Y, D1, D2, EXIT.
    std::vector<std::string> commands = group.context;
    std::vector<std::string> displays;  // of the group, in first use order
    for (const CallerCase& c : group.cases) {
        for (const std::string& d : c.displays) {
            commands.push_back(d);
            if (std::find(displays.begin(), displays.end(), d) == displays.end())
                displays.push_back(d);
        }
        // A question's answer ("=Y") follows its command on the same cell.
        for (const std::string& part : E2eSplitList(c.command, " ; "))
            commands.push_back(part);
        commands.insert(commands.end(), c.displays.begin(), c.displays.end());
    }
    commands.insert(commands.end(), displays.begin(), displays.end());
    commands.push_back("SAVE CONF");
    commands.insert(commands.end(), displays.begin(), displays.end());
    commands.push_back("CONF RELOAD");
    commands.push_back("=Y");
    commands.insert(commands.end(), displays.begin(), displays.end());
    commands.push_back("EXIT");

    const fs::path work = E2eScratchFolder("callers");
    ASSERT_FALSE(work.empty());
    std::vector<std::string> lines;
    for (const std::string& c : commands)
        lines.push_back(c[0] == '=' ? c.substr(1) : c);
    E2eWriteCommands(work / "CMD.TXT", lines);
    EXPECT_EQ(E2eRun(work, ZVK_CONFIG_BIN, {"-dcs", "-cu", "-iCMD.TXT", "-oOUT.TXT"}, work / "STDOUT.TXT"), 0);
    const std::string out = E2eReadFile(work / "OUT.TXT");
    const std::vector<std::string> answers = E2eSplitAnswers(out);
    size_t expected = 0;
    for (const std::string& c : commands)
        expected += c[0] == '=' ? 0 : 1;
    // Every read of answers below relies on this count; on failure the last 3000 characters of the
    // output are shown.
    ASSERT_GE(answers.size(), expected) << "the run stopped early; output ends:\n"
                                        << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);

    // a walks the answers in command order. A case's command cell takes one answer, so it must
    // hold one command plus '=' replies.
    size_t a = 0;
    for (const std::string& c : group.context) {
        if (c[0] == '=')
            continue;
        const std::string& answer = answers[a++];
        EXPECT_NE(answer.find("COMMAND EXECUTED"), std::string::npos) << "context refused: " << c << "\n" << answer;
    }
    for (const CallerCase& c : group.cases) {
        const std::string where = std::string(ZVK_CALLERS_TABLE) + ":" + std::to_string(c.line) + ": " + c.command;
        std::vector<std::string> before, after;
        for (size_t i = 0; i < c.displays.size(); ++i)
            before.push_back(Shown(answers[a++]));
        const std::vector<std::string> answer = Lines(answers[a++]);
        for (size_t i = 0; i < c.displays.size(); ++i)
            after.push_back(Shown(answers[a++]));
        std::string joined;
        for (const std::string& l : answer)
            joined += l + "\n";
        const bool exact = c.answer[0] == '=';
        const bool answered = exact ? std::find(answer.begin(), answer.end(), c.answer.substr(1)) != answer.end()
                                    : joined.find(c.answer) != std::string::npos;
        EXPECT_TRUE(answered) << where << "\nexpected \"" << c.answer << "\"\n" << joined;
        // Any answer other than COMMAND EXECUTED must not contain it, and each display must read
        // the same before and after the command.
        if (c.answer != "COMMAND EXECUTED") {
            EXPECT_EQ(joined.find("COMMAND EXECUTED"), std::string::npos) << where << "\n" << joined;
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(before[i], after[i]) << where << ": " << c.displays[i] << " changed";
        }
        for (const std::string& h : c.holds) {
            std::string all;
            // Prefixes are checked against all of the case's after-displays joined together.
            for (const std::string& d : after)
                all += d;
            if (h[0] == '!') {
                EXPECT_FALSE(HoldsLine(all, h.substr(1))) << where << ": a line begins with \"" << h.substr(1)
                                                          << "\"\n" << all;
            } else {
                EXPECT_TRUE(HoldsLine(all, h)) << where << ": no line begins with \"" << h << "\"\n" << all;
            }
        }
    }
    // The final displays are the reference that SAVE CONF and CONF RELOAD must leave unchanged;
    // the "=Y" after CONF RELOAD has no answer, so the displays follow at once.
    std::vector<std::string> last;
    for (size_t i = 0; i < displays.size(); ++i)
        last.push_back(Shown(answers[a++]));
    EXPECT_NE(answers[a++].find("SAVE EXECUTED"), std::string::npos) << GetParam();
    for (size_t i = 0; i < displays.size(); ++i)
        EXPECT_EQ(last[i], Shown(answers[a++])) << GetParam() << ": " << displays[i] << " after SAVE CONF";
    EXPECT_NE(answers[a++].find("COMMAND EXECUTED"), std::string::npos) << GetParam() << ": CONF RELOAD";
    for (size_t i = 0; i < displays.size(); ++i)
        EXPECT_EQ(last[i], Shown(answers[a++])) << GetParam() << ": " << displays[i] << " after CONF RELOAD";

    // Whether the test failed and the name ZVK_SWEEP_KEEP are passed on to decide if the scratch
    // folder is removed.
    E2eRemoveUnlessKept(work, ::testing::Test::HasFailure(), "ZVK_SWEEP_KEEP");
}

std::vector<std::string> GroupNames()
{
    std::vector<std::string> names;
    // Groups come in the map's name order.
    for (const auto& [name, group] : Table())
        names.push_back(name);
    return names;
}

std::string TestName(const testing::TestParamInfo<std::string>& info)
{
    std::string name;
    // Every character other than a letter or digit becomes '_', since test names may hold only
    // those and '_'.
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Groups, UserStateCallers, testing::ValuesIn(GroupNames()), TestName);

}  // namespace
