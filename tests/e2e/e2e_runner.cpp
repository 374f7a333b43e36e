// Runs config on each case folder and compares the output byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// Without an "args" file the run gets the default arguments; otherwise each line of that file
// becomes one argument as it stands, so spaces stay inside it and a blank line gives an empty
// argument.
std::vector<std::string> Arguments(const fs::path& caseDir)
{
    std::vector<std::string> args;
    if (!fs::exists(caseDir / "args"))
        return {"-dcs", "-iCMD.TXT", "-oOUT.TXT"};
    std::istringstream in(E2eReadFile(caseDir / "args"));
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    return args;
}

struct RunResult {
    int exitCode;
    std::string stdoutText;
};

// Splits each line on whitespace into fields and drops blank lines; a file that is not there gives
// no lines, so every optional case file can be read with this without checking first.
std::vector<std::vector<std::string>> Lines(const fs::path& path)
{
    std::vector<std::vector<std::string>> lines;
    if (!fs::exists(path))
        return lines;
    std::istringstream in(E2eReadFile(path));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;)
            fields.push_back(w);
        if (!fields.empty())
            lines.push_back(fields);
    }
    return lines;
}

// The screen output goes to a file beside the work folder, e.g. /tmp/zvk_e2e_ab12cd.stdout for
// /tmp/zvk_e2e_ab12cd, and that file is deleted once it has been read.
RunResult RunConfig(const fs::path& workDir, const std::vector<std::string>& args)
{
    fs::path stdoutPath = workDir.parent_path() / (workDir.filename().string() + ".stdout");
    RunResult result{E2eRun(workDir, ZVK_CONFIG_BIN, args, stdoutPath), E2eReadFile(stdoutPath)};
    fs::remove(stdoutPath);
    return result;
}

// Writes the configuration files that the case's "fixtures" lines name.
void MakeFixtures(const fs::path& caseDir, const fs::path& work)
{
    fs::path log = work.parent_path() / (work.filename().string() + ".fixture");
    for (const std::vector<std::string>& line : Lines(caseDir / "fixtures")) {
        // Each fixture line is passed whole as the fixture program's arguments, and its first
        // field names the line in a failure.
        EXPECT_EQ(E2eRun(work, ZVK_E2E_FIXTURE_BIN, line, log), 0) << "fixture " << line[0];
    }
    fs::remove(log);
}

// Makes the folders that the case's "dirs" lines name.
void MakeDirs(const fs::path& caseDir, const fs::path& work)
{
    for (const std::vector<std::string>& line : Lines(caseDir / "dirs"))
        EXPECT_TRUE(fs::create_directories(work / line[0])) << "dirs " << line[0];
}

using Snapshot = std::vector<std::pair<std::string, std::string>>;

// The bytes of the files that "NAME unchanged" lines name, before the run.
Snapshot TakeSnapshot(const fs::path& caseDir, const fs::path& work)
{
    Snapshot kept;
    for (const std::vector<std::string>& line : Lines(caseDir / "files")) {
        // Lines of any other shape are left to CheckFiles; the snapshot is taken after dirs and
        // fixtures, so "unchanged" means unchanged by the run itself.
        if (line.size() == 2 && line[1] == "unchanged") {
            EXPECT_TRUE(fs::exists(work / line[0])) << line[0] << " is not there before the run";
            kept.emplace_back(line[0], E2eReadFile(work / line[0]));
        }
    }
    return kept;
}

// Checks the files the run leaves: "NAME OFFSET BYTE", "NAME missing" or
// "NAME unchanged" (the same bytes as before the run).
void CheckFiles(const fs::path& caseDir, const fs::path& work, const Snapshot& kept)
{
    for (const auto& [name, bytes] : kept) {
        EXPECT_TRUE(fs::exists(work / name)) << name;
        EXPECT_TRUE(E2eReadFile(work / name) == bytes) << name << " changed";
    }
    for (const std::vector<std::string>& line : Lines(caseDir / "files")) {
        if (line.size() == 2 && line[1] == "missing") {
            EXPECT_FALSE(fs::exists(work / line[0])) << line[0];
            continue;
        }
        if (line.size() == 2 && line[1] == "unchanged")
            continue;
        // An ASSERT here leaves CheckFiles only, so the files lines after a bad one go unchecked,
        // but the test goes on.
        ASSERT_EQ(line.size(), 3u) << "bad files line " << line[0];
        std::string bytes = E2eReadFile(work / line[0]);
        // Base 0 takes "0x10" as hex, "020" as octal and "16" as decimal, so "DAVODIR.CFG 0x10
        // 255" checks that byte 16 is 255.
        size_t offset = std::stoul(line[1], nullptr, 0);
        ASSERT_LT(offset, bytes.size()) << line[0] << " has no byte " << line[1];
        EXPECT_EQ(static_cast<unsigned char>(bytes[offset]), std::stoul(line[2], nullptr, 0))
            << line[0] << " byte " << line[1];
    }
}

// Update mode: writes the run's output over an expectation file of the case
// in the source tree, keeping the file as it is where nothing changed.
void Rewrite(const fs::path& file, const std::string& runText)
{
    const std::string old = E2eReadFile(file);
    const std::string text = E2eRewrittenExpectation(runText, old);
    // When the text is unchanged nothing is written and no "rewritten" line is printed.
    if (text == old)
        return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    EXPECT_TRUE(out.good()) << "cannot write " << file;
    std::cout << "rewritten: " << file.string() << "\n";
}

// The parameter is the name of a case folder under ZVK_E2E_CASES.
class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, OutputMatches)
{
    fs::path caseDir = fs::path(ZVK_E2E_CASES) / GetParam();
    char pattern[] = "/tmp/zvk_e2e_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    fs::path work = pattern;
    // The order matters: "in" is copied first, then folders and fixtures are added on top, and
    // only then is the snapshot taken.
    if (fs::exists(caseDir / "in"))
        fs::copy(caseDir / "in", work, fs::copy_options::recursive);
    MakeDirs(caseDir, work);
    MakeFixtures(caseDir, work);
    const Snapshot kept = TakeSnapshot(caseDir, work);

    RunResult run = RunConfig(work, Arguments(caseDir));

    int expectedExit = 0;
    // atoi turns text that is not a number into 0, the same as having no "exit" file.
    if (fs::exists(caseDir / "exit"))
        expectedExit = std::atoi(E2eReadFile(caseDir / "exit").c_str());
    EXPECT_EQ(run.exitCode, expectedExit);
    const bool update = E2eUpdateMode();
    // In update mode the expectation is rewritten instead of compared, and only expectation files
    // the case already has are rewritten; a case with no "stdout" file never gets one.
    if (fs::exists(caseDir / "stdout")) {
        if (update)
            Rewrite(caseDir / "stdout", run.stdoutText);
        else
            EXPECT_EQ(E2eNormaliseClock(run.stdoutText), E2eNormaliseClock(E2eReadFile(caseDir / "stdout")));
    }
    if (fs::exists(caseDir / "expected")) {
        ASSERT_TRUE(fs::exists(work / "OUT.TXT"));
        if (update)
            Rewrite(caseDir / "expected", E2eReadFile(work / "OUT.TXT"));
        else
            EXPECT_EQ(E2eNormaliseClock(E2eReadFile(work / "OUT.TXT")),
                      E2eNormaliseClock(E2eReadFile(caseDir / "expected")));
    }
    CheckFiles(caseDir, work, kept);
    // The next start on the files the run left: it must take them.
    if (fs::exists(caseDir / "next")) {
        std::vector<std::string> args;
        for (const std::vector<std::string>& line : Lines(caseDir / "next"))
            args.insert(args.end(), line.begin(), line.end());
        const RunResult next = RunConfig(work, args);
        EXPECT_EQ(next.exitCode, 0) << next.stdoutText;
        if (fs::exists(caseDir / "next_stdout")) {
            if (update)
                Rewrite(caseDir / "next_stdout", next.stdoutText);
            else
                EXPECT_EQ(E2eNormaliseClock(next.stdoutText), E2eNormaliseClock(E2eReadFile(caseDir / "next_stdout")));
        }
    }
    // This is reached only when no ASSERT above has ended the test, so a test ended that way
    // leaves its folder in /tmp.
    fs::remove_all(work);
}

std::vector<std::string> CaseNames()
{
    std::vector<std::string> names;
    // directory_iterator gives no set order; sorting keeps the order of the instances the same
    // between runs, and each case folder's name becomes its test name.
    for (const fs::directory_entry& e : fs::directory_iterator(ZVK_E2E_CASES))
        if (e.is_directory())
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
