// The sample session of README.md is what config prints: the commands after
// its prompts run once in an empty folder, and the output file must be the
// sample, clock readings aside.
#include <gtest/gtest.h>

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

constexpr char kRun[] = "`config -cc -iFIRST.TXT -oFIRST.OUT`";
constexpr char kSampleStart[] = "FIRST.OUT reads:";
constexpr char kIndent[] = "    ";

// The indented block after the line that announces it, unindented, with the
// program's line ends.
std::string Sample(const std::string& readme)
{
    const size_t at = readme.find(kSampleStart);
    if (at == std::string::npos)
        return "";
    std::istringstream in(readme.substr(readme.find('\n', at) + 1));
    std::string sample;
    std::string blanks;  // empty lines, kept only when more of the block follows
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            if (!sample.empty())
                blanks += "\r\n";
            continue;
        }
        if (line.compare(0, 4, kIndent) != 0)
            break;
        sample += blanks + line.substr(4) + "\r\n";
        blanks.clear();
    }
    return sample;
}

// The command of each echoed line "[hh:mm:ss] PROMPT:command"; a masked
// value ("PWD:*******") becomes a secret of its length.
std::string Commands(const std::string& sample)
{
    std::istringstream in(sample);
    std::string commands;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 11 || line[0] != '[' || line[9] != ']' || line.find(':', 11) == std::string::npos)
            continue;
        std::string command = line.substr(line.find(':', 11) + 1);
        if (!command.empty() && command.back() == '\r')
            command.pop_back();
        for (size_t i = 1; i < command.size(); ++i) {
            if (command[i] == '*' && command[i - 1] == ':') {
                for (size_t j = i; j < command.size() && command[j] == '*'; ++j)
                    command[j] = "Secret1234567890"[(j - i) % 16];
            }
        }
        commands += command + "\n";
    }
    return commands;
}

TEST(ReadmeSample, IsWhatConfigPrints)
{
    const std::string readme = E2eReadFile(ZVK_README);
    ASSERT_NE(readme.find(kRun), std::string::npos) << "README.md no longer names the sample's run";
    const std::string sample = Sample(readme);
    ASSERT_FALSE(sample.empty()) << "no sample after \"" << kSampleStart << "\"";

    char pattern[] = "/tmp/zvk_readme_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path work = pattern;
    std::ofstream(work / "FIRST.TXT", std::ios::binary) << Commands(sample);
    const fs::path out = work.parent_path() / (work.filename().string() + ".stdout");
    EXPECT_EQ(E2eRun(work, ZVK_CONFIG_BIN, {"-cc", "-iFIRST.TXT", "-oFIRST.OUT"}, out), 0);
    EXPECT_EQ(E2eNormaliseClock(E2eReadFile(work / "FIRST.OUT")), E2eNormaliseClock(sample));
    fs::remove(out);
    fs::remove_all(work);
}

}  // namespace
