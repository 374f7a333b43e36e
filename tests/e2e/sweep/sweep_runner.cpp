// The parameter sweep: every row of the *.tsv tables in this folder sets one
// parameter through its own command and checks the answer, the display, the
// display after SAVE CONF and CONF RELOAD, and that a refused value leaves the
// value in place. The rows of one group run in one run of config.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/run_program.h"
#include "e2e/sweep/sweep_locate.h"
#include "e2e/sweep/sweep_table.h"

namespace fs = std::filesystem;

namespace {

int RunConfig(const fs::path& workDir, const std::vector<std::string>& args)
{
    return E2eRun(workDir, ZVK_CONFIG_BIN, args, workDir / "STDOUT.TXT");
}

char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Compared without regard to case, as the program compares its texts.
bool Contains(const std::string& text, const std::string& part)
{
    const auto same = [](char a, char b) { return Up(a) == Up(b); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text.append(l).push_back('\n');
    return text;
}

// The lines of a display that name the keyword, to keep failure reports short.
std::string LinesNaming(const std::vector<std::string>& lines, const std::string& keyword)
{
    std::string found;
    for (const std::string& l : lines)
        if (Contains(l, keyword.substr(0, keyword.size() - (keyword.size() > 1 && keyword.back() == ':'))))
            found += l + "\n";
    return found.empty() ? Joined(lines) : found;
}

// The first line where two displays differ.
std::string FirstDifference(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    for (size_t i = 0; i < before.size() || i < after.size(); ++i) {
        std::string b = i < before.size() ? before[i] : "(no line)";
        std::string a = i < after.size() ? after[i] : "(no line)";
        if (a != b)
            return "line " + std::to_string(i + 1) + " was\n  " + b + "\nand is\n  " + a + "\n";
    }
    return std::string();
}

// What a valid value shows, for comparing one value's form with the next.
std::string Effective(const SweepRow& row, const SweepValue& v)
{
    const SweepShown s = SweepParseShown(row.Shown(v), v.value);
    return (s.absent ? "!" : "") + s.text + " @ " + s.place.line + " / " + s.place.column;
}

struct Step {
    std::string line;
    bool echoed;           // starts an answer of its own
    int kind;              // 0 context, 1 set valid, 2 set refused, 3 display, 4 other
    const SweepRow* row;
    size_t value;          // index into the row's values
    bool afterRefusal;     // a display right after a refused value
};

class ParameterSweep : public testing::TestWithParam<std::string> {};

TEST_P(ParameterSweep, EveryValueKeepsItsForm)
{
    const SweepTables tables = SweepTablesOfGroup(ZVK_SWEEP_DIR, GetParam());
    const SweepGroup& group = tables.groups.at(GetParam());
    std::vector<const SweepRow*> rows;
    for (const SweepRow& r : tables.rows)
        if (r.group == group.name && r.kind == SweepRowKind::Sweep)
            rows.push_back(&r);
    ASSERT_FALSE(rows.empty()) << "group " << group.name << " has no rows";

    std::vector<Step> steps;
    auto add = [&](const std::string& line, bool echoed, int kind, const SweepRow* row = nullptr, size_t value = 0,
                   bool afterRefusal = false) { steps.push_back({line, echoed, kind, row, value, afterRefusal}); };
    for (const std::string& c : group.context)
        add(c, c[0] != '=', c[0] == '?' ? 4 : 0);
    auto display = [&](const SweepRow* row, bool afterRefusal) {
        for (const std::string& d : row->display.empty() ? group.display : row->display)
            add(d, true, 3, row, 0, afterRefusal);
    };
    for (const SweepRow* row : rows) {
        for (const std::string& c : row->context)
            add(c, c[0] != '=', c[0] == '?' ? 4 : 0, row);
        // A row with refused values only is looked at before its first value too.
        if (row->valid.empty())
            display(row, false);
        for (size_t i = 0; i < row->valid.size(); ++i) {
            add(row->SetLine(group, row->valid[i].value), true, 1, row, i);
            display(row, false);
        }
        for (size_t i = 0; i < row->refused.size(); ++i) {
            add(row->SetLine(group, row->refused[i].value), true, 2, row, i);
            display(row, true);
        }
    }
    add("SAVE CONF", true, 4);
    add("CONF RELOAD", true, 4);
    add("=Y", false, 4);
    for (const SweepRow* row : rows)
        display(row, false);
    add("EXIT", true, 4);

    const fs::path work = E2eScratchFolder("sweep");
    ASSERT_FALSE(work.empty());
    std::vector<std::string> lines;
    for (const Step& s : steps)
        lines.push_back(s.line[0] == '=' || s.line[0] == '?' ? s.line.substr(1) : s.line);
    E2eWriteCommands(work / "CMD.TXT", lines);
    int rc = RunConfig(work, {"-dcs", "-cu", "-iCMD.TXT", "-oOUT.TXT"});
    EXPECT_EQ(rc, 0);
    std::string out = E2eReadFile(work / "OUT.TXT");
    std::vector<std::string> answers = E2eSplitAnswers(out);

    size_t expectedAnswers = 0;
    for (const Step& s : steps)
        expectedAnswers += s.echoed ? 1 : 0;
    ASSERT_GE(answers.size(), expectedAnswers) << "the run stopped early; output ends:\n"
                                            << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);

    // The value each row holds now, whether its form differs from the one
    // before it, and each display of the row as it was last seen.
    std::map<const SweepRow*, const SweepValue*> current;
    std::map<const SweepRow*, bool> changed;
    std::map<std::pair<const SweepRow*, std::string>, std::vector<std::string>> previous;
    bool reloaded = false;
    size_t a = 0;
    for (const Step& s : steps) {
        if (!s.echoed)
            continue;
        const std::string& answer = answers[a++];
        const SweepRow* row = s.row;
        std::string where = group.name + " " + (row ? row->keyword : std::string()) + ": " + s.line;
        switch (s.kind) {
        case 0:
            if (!Contains(answer, "COMMAND EXECUTED") && !Contains(answer, "COMMAND DONE"))
                ADD_FAILURE() << "context command refused, " << where << "\n" << answer;
            break;
        case 1: {
            const SweepValue& v = row->valid[s.value];
            std::string expect = v.answer.empty() ? "COMMAND EXECUTED" : v.answer;
            EXPECT_TRUE(Contains(answer, expect)) << where << "\nexpected \"" << expect << "\"\n" << answer;
            changed[row] = current.count(row) && Effective(*row, *current[row]) != Effective(*row, v);
            current[row] = &v;
            break;
        }
        case 2: {
            const SweepValue& v = row->refused[s.value];
            const std::string expect = row->Expand(v.answer, v.value);
            if (!expect.empty() && expect[0] == '=') {
                // The refusal line exactly, prefix or none (the table's cells
                // lose their trailing blanks, so the lines are compared without them).
                std::vector<std::string> lines = SweepDisplayLines(answer);
                for (std::string& l : lines)
                    l.erase(l.find_last_not_of(' ') + 1);
                EXPECT_TRUE(std::find(lines.begin(), lines.end(), expect.substr(1)) != lines.end())
                    << where << "\nexpected the line \"" << expect.substr(1) << "\"\n" << answer;
            } else {
                EXPECT_TRUE(Contains(answer, expect)) << where << "\nexpected \"" << expect << "\"\n" << answer;
            }
            EXPECT_FALSE(Contains(answer, "COMMAND EXECUTED")) << where << "\n" << answer;
            break;
        }
        case 3: {
            const std::vector<std::string> lines = SweepDisplayLines(answer);
            const std::string when = reloaded ? " (after SAVE CONF and CONF RELOAD)" : "";
            auto seen = previous.find({row, s.line});
            // A refused value leaves the display as it was.
            if (s.afterRefusal && seen != previous.end() && seen->second != lines) {
                EXPECT_EQ(Joined(seen->second), Joined(lines))
                    << where << ": the display changed after a refused value\n" << FirstDifference(seen->second, lines);
            }
            if (current.count(row)) {
                const SweepValue& v = *current[row];
                const SweepShown shown = SweepParseShown(row->Shown(v), v.value);
                EXPECT_TRUE(SweepShows(lines, row->keyword, shown))
                    << where << when << "\nexpected to show \"" << row->Shown(v) << "\" for " << row->keyword
                    << v.value << "\n" << LinesNaming(lines, row->keyword);
                // A new form stands on a line that changed with it.
                if (!reloaded && !s.afterRefusal && changed[row] && !shown.absent && !shown.keywordAbsent &&
                    seen != previous.end()) {
                    bool moved = false;
                    for (size_t i : SweepLocate(lines, row->keyword, shown))
                        moved = moved || i >= seen->second.size() || seen->second[i] != lines[i];
                    EXPECT_TRUE(moved) << where << ": \"" << row->Shown(v) << "\" stands only on lines that were "
                                       << "there before the value was set\n" << LinesNaming(lines, row->keyword);
                }
            } else if (row->valid.empty()) {
                // Refused values only: the untouched value is still shown.
                const SweepShown untouched = SweepParseShown(row->untouched, "");
                if (untouched.keywordAbsent) {
                    EXPECT_FALSE(SweepNamesKeyword(lines, row->keyword))
                        << where << when << ": the row says the display does not show " << row->keyword << "\n"
                        << LinesNaming(lines, row->keyword);
                } else if (untouched.place.Given()) {
                    EXPECT_TRUE(SweepPlaceExists(lines, untouched.place))
                        << where << when << ": no place \"" << row->untouched << "\"\n" << Joined(lines);
                } else {
                    EXPECT_TRUE(SweepNamesKeyword(lines, row->keyword))
                        << where << when << ": the display does not show " << row->keyword << "\n" << Joined(lines);
                }
            }
            if (!reloaded)
                previous[{row, s.line}] = lines;
            break;
        }
        default:
            if (s.line == "SAVE CONF") {
                EXPECT_TRUE(Contains(answer, "SAVE EXECUTED")) << group.name << "\n" << answer;
            }
            if (s.line == "CONF RELOAD") {
                EXPECT_TRUE(Contains(answer, "COMMAND EXECUTED")) << group.name << "\n" << answer;
                reloaded = true;
            }
            break;
        }
    }
    E2eRemoveUnlessKept(work, ::testing::Test::HasFailure(), "ZVK_SWEEP_KEEP");
}

std::vector<std::string> GroupNames()
{
    std::vector<std::string> names;
    for (const auto& [name, group] : SweepTablesOfGroup(ZVK_SWEEP_DIR, "").groups)
        names.push_back(name);
    return names;
}

std::string TestName(const testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (char c : info.param)
        name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Groups, ParameterSweep, testing::ValuesIn(GroupNames()), TestName);

}  // namespace
