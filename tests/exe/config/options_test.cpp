/*
 * Tests the command-line parser of config through ConParseOptions, with the program name put in
 * front and stdout captured. The test reads the parsed values back from globals such as
 * ConCfgFileName, ConOptions and the file objects. Each call parses again, so one run's options do
 * not carry into the next. A result of -1 means the run goes on, and 0 means it stops after
 * printing a report or the help.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exe/config/con_front.h"
#include "exe/config/con_state.h"

namespace {

struct ParseRun {
    int result;
    std::string printed;
};

// The vector is taken by value, so the char pointers into its strings stay valid for the whole
// parse.
ParseRun Parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "config");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStdout();
    int result = ConParseOptions(static_cast<int>(argv.size()), argv.data());
    return {result, testing::internal::GetCapturedStdout()};
}

constexpr const char* kBanner =
    "\r\n - CONFIG (Off-line configurator for Morvek ZVK) - v. 2108    - 13/02/2020\r\n"
    " - Morvek ZVK - Ver. 8.11.13 - Build 4715.56 - Branch 8.11\r\n\r\n";
constexpr const char* kAltLine =
    "ALT-F8 non-paged output (default) | ALT-F9 paged output | ALT-F10 reset window size\r\n";

TEST(ConfigOptions, ValuesAndFlagsOfTheCommandLine)
{
    // For a repeated -c or -p the first value is kept, and repeating -cc is no conflict.
    ParseRun run = Parse({"-cfoo", "-cbar", "-pDIR", "-pOTHER", "-iIN.TXT", "-oOUT.TXT", "-cc", "-cc"});
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.printed, "");
    EXPECT_STREQ(ConCfgFileName, "foo");
    EXPECT_STREQ(ConCfgDir, "DIR");
    EXPECT_TRUE(ConOptions.createIfMissing);
    EXPECT_FALSE(ConOptions.createNew);
    EXPECT_TRUE(ConOptions.consoleSettings);
    EXPECT_TRUE(ConInputFile.HasPath());
    EXPECT_STREQ(ConInputFile.GetPath(), "IN.TXT");
    EXPECT_STREQ(ConOutputFile.GetPath(), "OUT.TXT");

    // A bare -C gives an empty name but still marks the file as given. The option letters match in
    // any case.
    run = Parse({"-C", "-DCS", "-CU"});
    EXPECT_EQ(run.result, -1);
    EXPECT_STREQ(ConCfgFileName, "");
    EXPECT_TRUE(ConOptions.cfgFileGiven);
    EXPECT_TRUE(ConOptions.createNew);
    EXPECT_FALSE(ConOptions.consoleSettings);
    EXPECT_FALSE(ConSettingsFile.HasPath());
    EXPECT_FALSE(ConInputFile.HasPath());

    std::string longName(300, 'a');
    // A 300-character value is cut to 259 characters.
    run = Parse({"-c" + longName, "-p" + longName});
    EXPECT_EQ(std::string(ConCfgFileName), std::string(259, 'a'));
    EXPECT_EQ(std::string(ConCfgDir), std::string(259, 'a'));
}

TEST(ConfigOptions, RefusedOptionsPrintTheirReport)
{
    struct Case {
        std::vector<std::string> args;
        const char* printed;
    } cases[] = {
        {{"-x"}, "\r\nCONFIG: INVALID OPTION '-x'\r\nUse 'CONFIG -?' for help.\r\n"},
        {{"-d"}, "\r\nCONFIG: INVALID OPTION '-d'\r\nUse 'CONFIG -?' for help.\r\n"},
        {{"-cc", "-cu"}, "\r\nCONFIG: CONFLICTING OPTION '-cu'\r\nUse 'CONFIG -?' for help.\r\n"},
        {{"-CU", "-cC"}, "\r\nCONFIG: CONFLICTING OPTION '-cC'\r\nUse 'CONFIG -?' for help.\r\n"},
        {{"-cfile", "bare"}, "\r\nCONFIG: INVALID OPTION 'bare'\r\nUse 'CONFIG -?' for help.\r\n"},
    };
    // Each refused option stops the parse with 0 and prints a report naming the option.
    for (const Case& c : cases) {
        ParseRun run = Parse(c.args);
        EXPECT_EQ(run.result, 0) << c.args[0];
        EXPECT_EQ(run.printed, c.printed) << c.args[0];
    }
}

TEST(ConfigOptions, UsageTextAndBanner)
{
    // With -? first, the help is printed and the later -x gets no report.
    ParseRun run = Parse({"-?", "-x"});
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.printed.rfind(std::string(kBanner) + kAltLine + "\r\n Usage: CONFIG [-?]", 0), 0u);
    // The usage text: 28 lines after its first line end, and one more.
    std::string usage = run.printed.substr(std::string(kBanner).size() + std::string(kAltLine).size());
    int lines = 0;
    // The search starts at 2 so that the CRLF opening the usage text is not counted.
    for (size_t p = 2; (p = usage.find("\r\n", p)) != std::string::npos; p += 2)
        ++lines;
    EXPECT_EQ(lines, 29);
    EXPECT_NE(usage.find("\r\n                        Es.: CONFIG -pA:\r\n"), std::string::npos);
    const std::string last = "\r\n -dcs                   Disables modification of console settings.\r\n\r\n";
    EXPECT_EQ(usage.substr(usage.size() - last.size()), last);

    // Without console settings the banner has no ALT-F8 line.
    run = Parse({"-dcs", "-?"});
    // Here -dcs comes before -?, so the banner is printed without the ALT line.
    EXPECT_EQ(run.printed.rfind(std::string(kBanner) + "\r\n Usage", 0), 0u);

    char banner[256];
    // ConBuildBanner returns the length of the text it wrote.
    EXPECT_EQ(ConBuildBanner(banner, sizeof(banner)), std::string(kBanner).size());
    EXPECT_STREQ(banner, kBanner);
}

}  // namespace
