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
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/run_program.h"
#include "e2e/sweep/sweep_table.h"

namespace fs = std::filesystem;

namespace {

int RunConfig(const fs::path& workDir, const std::vector<std::string>& args)
{
    return E2eRun(workDir, ZVK_CONFIG_BIN, args, workDir / "STDOUT.TXT");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The answers of the output file, one per echoed command line
// ("[hh:mm:ss] PROMPT:command" starts each).
std::vector<std::string> SplitAnswers(const std::string& text)
{
    std::vector<std::string> answers;
    size_t pos = 0;
    bool started = false;
    std::string current;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        else
            ++end;
        std::string line = text.substr(pos, end - pos);
        pos = end;
        bool echo = line.size() > 11 && line[0] == '[' && IsDigit(line[1]) && IsDigit(line[2]) && line[3] == ':' &&
                    line[9] == ']' && line[10] == ' ';
        if (echo) {
            if (started)
                answers.push_back(current);
            started = true;
            current = line;
        } else if (started) {
            current += line;
        }
    }
    if (started)
        answers.push_back(current);
    return answers;
}

bool IsBoundary(char c) { return c == ' ' || c == '|' || c == '\r' || c == '\n' || c == '\t'; }

// The shown form stands in the display as a whole word.
bool Shows(const std::string& display, const std::string& shown)
{
    if (shown.empty() || shown == "~")
        return true;
    for (size_t at = display.find(shown); at != std::string::npos; at = display.find(shown, at + 1)) {
        bool before = at == 0 || IsBoundary(display[at - 1]);
        size_t after = at + shown.size();
        bool behind = after >= display.size() || IsBoundary(display[after]);
        if (before && behind)
            return true;
    }
    return false;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Compared without regard to case, as the program compares its texts.
bool Contains(const std::string& text, const std::string& part) { return Upper(text).find(Upper(part)) != std::string::npos; }

// The lines of a display that name the keyword, to keep failure reports short.
std::string LinesNaming(const std::string& display, const std::string& keyword)
{
    std::string found;
    std::istringstream in(display);
    for (std::string line; std::getline(in, line);)
        if (Contains(line, keyword))
            found += line + "\n";
    return found.empty() ? display : found;
}

struct Step {
    std::string line;
    bool echoed;           // starts an answer of its own
    int kind;              // 0 context, 1 set valid, 2 set refused, 3 display, 4 other
    const SweepRow* row;
    size_t value;          // index into the row's values
};

class ParameterSweep : public testing::TestWithParam<std::string> {};

TEST_P(ParameterSweep, EveryValueKeepsItsForm)
{
    const SweepTables& tables = SweepTablesLoaded(ZVK_SWEEP_DIR);
    const SweepGroup& group = tables.groups.at(GetParam());
    if (!group.pending.empty())
        GTEST_SKIP() << group.pending;
    std::vector<const SweepRow*> rows;
    for (const SweepRow& r : tables.rows)
        if (r.group == group.name && r.kind == SweepRowKind::Sweep)
            rows.push_back(&r);
    ASSERT_FALSE(rows.empty()) << "group " << group.name << " has no rows";

    std::vector<Step> steps;
    auto add = [&](const std::string& line, bool echoed, int kind, const SweepRow* row = nullptr, size_t value = 0) {
        steps.push_back({line, echoed, kind, row, value});
    };
    for (const std::string& c : group.context)
        add(c, c[0] != '=', c[0] == '?' ? 4 : 0);
    auto display = [&](const SweepRow* row) {
        for (const std::string& d : row->display.empty() ? group.display : row->display)
            add(d, true, 3, row);
    };
    for (const SweepRow* row : rows) {
        for (const std::string& c : row->context)
            add(c, c[0] != '=', c[0] == '?' ? 4 : 0, row);
        for (size_t i = 0; i < row->valid.size(); ++i) {
            add(row->SetLine(group, row->valid[i].value), true, 1, row, i);
            display(row);
        }
        for (size_t i = 0; i < row->refused.size(); ++i) {
            add(row->SetLine(group, row->refused[i].value), true, 2, row, i);
            display(row);
        }
    }
    add("SAVE CONF", true, 4);
    add("CONF RELOAD", true, 4);
    add("=Y", false, 4);
    for (const SweepRow* row : rows)
        display(row);
    add("EXIT", true, 4);

    char pattern[] = "/tmp/zvk_sweep_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    fs::path work = pattern;
    {
        std::ofstream cmd(work / "CMD.TXT", std::ios::binary);
        for (const Step& s : steps)
            cmd << (s.line[0] == '=' || s.line[0] == '?' ? s.line.substr(1) : s.line) << "\r\n";
    }
    int rc = RunConfig(work, {"-dcs", "-cu", "-iCMD.TXT", "-oOUT.TXT"});
    EXPECT_EQ(rc, 0);
    std::string out = E2eReadFile(work / "OUT.TXT");
    std::vector<std::string> answers = SplitAnswers(out);

    size_t expectedAnswers = 0;
    for (const Step& s : steps)
        expectedAnswers += s.echoed ? 1 : 0;
    ASSERT_GE(answers.size(), expectedAnswers) << "the run stopped early; output ends:\n"
                                            << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);

    // What the display of each row must show now, and after the reload.
    std::map<const SweepRow*, std::string> current;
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
            current[row] = row->Shown(v);
            break;
        }
        case 2: {
            const SweepValue& v = row->refused[s.value];
            const std::string expect = row->Expand(v.answer, v.value);
            EXPECT_TRUE(Contains(answer, expect)) << where << "\nexpected \"" << expect << "\"\n" << answer;
            EXPECT_FALSE(Contains(answer, "COMMAND EXECUTED")) << where << "\n" << answer;
            break;
        }
        case 3:
            if (current.count(row)) {
                EXPECT_TRUE(Shows(answer, current[row]))
                    << where << (reloaded ? " (after SAVE CONF and CONF RELOAD)" : "") << "\nexpected to show \""
                    << current[row] << "\"\n" << LinesNaming(answer, row->keyword);
            }
            break;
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
    if (::testing::Test::HasFailure() && std::getenv("ZVK_SWEEP_KEEP"))
        std::cerr << "kept " << work << "\n";
    else
        fs::remove_all(work);
}

std::vector<std::string> GroupNames()
{
    std::vector<std::string> names;
    for (const auto& [name, group] : SweepTablesLoaded(ZVK_SWEEP_DIR).groups)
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
