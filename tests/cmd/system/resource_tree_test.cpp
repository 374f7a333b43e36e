// D TREE over a factory configuration: its arguments, the validation before
// the tree, the sections and their children, the descriptions of EXT and the
// sub-tree that does not fit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "cmd/system/resource_tree.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "convert/store_fixture.h"
#include "convert/validation_phases.h"
#include "convert/validator.h"

namespace {

// When set, g_failValidation makes ChkPhaseDevices report an error. g_failureReported limits that
// to one report. SetUp clears both for each test.
bool g_failValidation = false;
bool g_failureReported = false;

// Every pass of a line, as the command loop runs them.
std::string RunPasses(CliDriver& d, const std::string& line)
{
    CliPass p = d.Run(line);
    std::string all = p.output;
    for (int n = 0; (p.result == CLI_RESULT_MORE_OUTPUT || p.result == CLI_RESULT_WAIT_ANSWER) && n < 5000; ++n) {
        p = d.Run("");
        all += p.output;
    }
    // Unlike the parameter tests' copy, this also demands that the last pass reports done, so
    // hitting the cap fails here.
    EXPECT_EQ(p.result, CLI_RESULT_DONE) << line;
    return all;
}

// The text is split at each CRLF, and text after the last CRLF is dropped. "a\r\nb" gives {"a"}.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string Banner(const std::string& title)
{
    // The title is centred in 79 columns of dashes, with an odd leftover dash on the right. " CTI
    // Resource(s) " is 17 columns, leaving 62 dashes, so 31 go on each side.
    const size_t left = (79 - title.size()) / 2;
    return std::string(left, '-') + title + std::string(79 - left - title.size(), '-');
}

// A resource name takes a 15-column field, as the tree prints it.
std::string Name(const std::string& name) { return name + std::string(15 - name.size(), ' '); }

class ResourceTree : public ValidatedFactoryStore {
protected:
    void SetUp() override
    {
        // The store is validated before each test, and then the failure switches are reset.
        ValidatedFactoryStore::SetUp();
        g_failValidation = false;
        g_failureReported = false;
    }

    std::string Run(const std::string& line)
    {
        CliDriver d(CLI_SUPER);
        return RunPasses(d, line);
    }
};

TEST_F(ResourceTree, ArgumentsOtherThanExtAreRefused)
{
    struct Case {
        const char* line;
        const char* output;
    };
    const Case cases[] = {
        {"D TREE EXT X", "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n"},
        {"D TREE X", "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n"},
        {"D TREE X EXT", "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.line), c.output) << c.line;
    // Every form with "?" gives the syntax help, even after an argument that would be refused.
    for (const char* line : {"D TREE ?", "D TREE EXT ?", "D TREE X ?"}) {
        EXPECT_EQ(Run(line).rfind("\r\n\r\nD TREE [EXT]", 0), 0u) << line;
    }
    // A refused line must not leave a validation running.
    EXPECT_FALSE(ChkIsRunning());
}

TEST_F(ResourceTree, FactoryTreeByClass)
{
    const std::vector<std::string> lines = Lines(Run("D TREE"));
    ASSERT_GE(lines.size(), 6u);
    // The tree's validation messages come first. The banner of system resources starts at the
    // seventh line.
    EXPECT_EQ(lines[2], "VALIDATION IN PROGRESS...");
    EXPECT_EQ(lines[3], "VALIDATION SUCCESSFULLY EXECUTED");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], Banner(" System Resource(s) "));
    // The lines are joined with "\n", so the expectations below use "\n" where the output has
    // CRLF.
    std::ostringstream joined;
    for (const std::string& l : lines)
        joined << l << '\n';
    const std::string text = joined.str();
    // Ip resources stand only under the Iprtr, with what each runs over.
    EXPECT_NE(text.find(Banner(" IP Resource(s) ") + "\n" + Name("Iprtr") + "\n  \\---" + Name("Ip-1") +
                        "\n      \\---" + Name("Eth-1") + "\n" + Name("Tcp") + "\n"),
              std::string::npos)
        << text;
    // Ip-1 must appear only indented under Iprtr, never at the start of a line.
    EXPECT_EQ(text.find("\nIp-1"), std::string::npos);
    EXPECT_NE(text.find(Name("Telnet") + "\n  \\---" + Name("Tcp") + "\n"), std::string::npos);
    // The unconnected links always have their section; the physical ones
    // are all in use.
    EXPECT_NE(text.find(Banner(" Unconnected PoeCli, IpoE and Pv Resource(s) ") + "\n" + Name("DUd") + "\n"),
              std::string::npos);
    const std::string none = "*** NO ACTIVE UNCONNECTED PHYSICAL RESOURCEs PRESENT ***";
    // The 56-character message is centred in 79 columns, with 11 blanks on the left and 12 on the
    // right.
    EXPECT_EQ(lines.back(), std::string(11, ' ') + none + std::string(12, ' '));
    EXPECT_EQ(lines[lines.size() - 2], Banner(" Unconnected Physical Communication Resource(s) "));
    // No description without EXT.
    EXPECT_EQ(text.find(". "), std::string::npos);
    EXPECT_EQ(text.find("PPPoE"), std::string::npos);
}

TEST_F(ResourceTree, InactiveResourcesLeaveTheTree)
{
    ASSERT_EQ(ResDeactivate(644, 1), CFG_SUCCESS);  // Telnet
    // With Telnet inactive, Ssh is still drawn over Tcp.
    const std::string text = Run("D TREE");
    EXPECT_NE(text.find("VALIDATION SUCCESSFULLY EXECUTED"), std::string::npos) << text;
    EXPECT_EQ(text.find(Name("Telnet")), std::string::npos) << text;
    EXPECT_NE(text.find(Name("Ssh") + "\r\n  \\---" + Name("Tcp") + "\r\n"), std::string::npos) << text;
}

TEST_F(ResourceTree, ExtAddsDescriptionsCutToTheLine)
{
    const std::string long79(79, 'd');
    ASSERT_EQ(ResSetDescription(545, 1, long79.c_str(), 79), CFG_SUCCESS);  // Cp
    ASSERT_EQ(ResSetDescription(516, 1, long79.c_str(), 79), CFG_SUCCESS);  // Eth-1, two levels deep
    ASSERT_EQ(ResSetDescription(642, 1, "", 0), CFG_SUCCESS);               // Tcp: nothing to show
    const std::vector<std::string> lines = Lines(Run("D tree ext"));
    auto find = [&](const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0)
                return l;
        return std::string("(none)");
    };
    // 15 columns of name, ". " and 60 characters leave room only for "..", which ends the line at
    // column 79.
    EXPECT_EQ(find("Cp "), Name("Cp") + ". " + std::string(60, 'd') + "..");
    EXPECT_EQ(find("Cp ").size(), 79u);
    // At depth two, the 10-column prefix reduces the kept text to 50 characters, again ending at
    // column 79.
    EXPECT_EQ(find("      \\---Eth-1"), "      \\---" + Name("Eth-1") + ". " + std::string(50, 'd') + "..");
    // An empty description prints nothing after the padded name.
    EXPECT_EQ(find("Tcp"), Name("Tcp"));
    EXPECT_EQ(find("Mf "), Name("Mf") + ". Morvek_Multi_Function_Interface");
}

TEST_F(ResourceTree, FailedValidationDrawsNoTree)
{
    // The validation hook reports one error, so the command must stop before any tree section.
    g_failValidation = true;
    const std::string text = Run("D TREE");
    EXPECT_NE(text.find("ERROR: RES:"), std::string::npos) << text;
    const std::string end = "VALIDATION FAILED\r\n\r\nTREE COMMAND NOT EXECUTED\r\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_EQ(text.find("Resource(s)"), std::string::npos);
    EXPECT_FALSE(ChkIsRunning());
}

// A CTI link names the resource it uses under CtiSys, with what that
// resource runs over; the resource is then connected.
TEST_F(ResourceTree, CtiLinkUnderCtiSystem)
{
    uint16_t port = 0;
    ASSERT_EQ(ResGetPortIndex(691, 1, &port), CFG_SUCCESS);  // DUd
    // The 17-byte record starts with 1, followed by DUd's port index, low byte first. The record
    // is written to row 5 of the table.
    uint8_t link[17] = {1};
    link[1] = static_cast<uint8_t>(port);
    link[2] = static_cast<uint8_t>(port >> 8);
    ASSERT_EQ(TabSetRecord(4150, 5, link, sizeof link), CFG_SUCCESS);
    ASSERT_TRUE(CliTreeHasCtiLinks());
    const std::string text = Run("D TREE");
    EXPECT_NE(text.find("\r\n" + Name("CtiSys") + "\r\n  \\---(CTIL:   5) DUd (NPVL:   5) \r\n" +
                        std::string(18, ' ') + "\\---" + Name("Udp") + "\r\n" + Name("CtiAs") + "\r\n"),
              std::string::npos)
        << text;
    // Now that DUd is used by the link, the PoeCli, IpoE and Pv section prints its centred empty
    // message.
    EXPECT_NE(text.find(Banner(" Unconnected PoeCli, IpoE and Pv Resource(s) ") + "\r\n" + std::string(6, ' ') +
                        "*** NO ACTIVE UNCONNECTED PoeCli, IpoE and Pv RESOURCEs PRESENT ***" + std::string(6, ' ')),
              std::string::npos)
        << text;
}

// A card's CTI port text stands left-aligned in 8 columns: padded when
// shorter, written whole when longer.
TEST_F(ResourceTree, CtiPortTextIsPaddedButNeverCut)
{
    struct Case {
        const char* device;
        const char* line;
    };
    const Case cases[] = {
        {"BRI2-1", "  \\---CTIP:31,32    [BRI2-1]"},
        {"BRI4-1", "  \\---CTIP:31,32,33,34 [BRI4-1]"},
    };
    for (const Case& c : cases) {
        CliDriver d(CLI_SUPER);
        ASSERT_EQ(d.Run(std::string("A DEV:") + c.device).output, "\r\n\r\nCOMMAND EXECUTED \r\n") << c.device;
        const std::vector<std::string> lines = Lines(Run("D TREE"));
        std::string found = "(none)";
        for (const std::string& l : lines)
            if (l.find("CTIP:") != std::string::npos)
                found = l;
        EXPECT_EQ(found, c.line) << c.device;
        // The device is deleted after confirmation and any continuation is drained, so the next
        // case sees only its own device.
        d.Run(std::string("C DEV:") + c.device);
        d.Run("Y");
        for (int n = 0; n < 100 && d.session.continuation; ++n)
            d.Run("");
    }
}

// A pass whose output has no room for another line writes the error line in
// place of the sub-tree, and the section goes on with the next child.
TEST_F(ResourceTree, SubtreeWithoutRoomEndsWithItsErrorLine)
{
    CliDriver d(CLI_SUPER);
    CliPass p = d.Run("D TREE");
    // Passes are run until one begins with the X25-999 line. The tree then still has more output
    // to come.
    for (int n = 0; n < 500 && p.output.rfind(Name("X25-999") + "\r\n", 0) != 0; ++n)
        p = d.Run("");
    ASSERT_EQ(p.result, CLI_RESULT_MORE_OUTPUT);
    const std::string error = "\r\nERROR: reached maximal sub-tree dimension.\r\n\r\n";
    // This pass is given CLI_OUTPUT_RESERVE + 79 as its second argument. Its output must be only
    // the error line, not X25-999's sub-tree.
    p = d.Run("", CLI_OUTPUT_RESERVE + 79);
    EXPECT_EQ(p.output, error);
    p = d.Run("");
    // The next pass continues the section with Pad-1, and the command must still end as done.
    EXPECT_EQ(p.output, Name("Pad-1") + "\r\n");
    while (p.result == CLI_RESULT_MORE_OUTPUT)
        p = d.Run("");
    EXPECT_EQ(p.result, CLI_RESULT_DONE);
}

TEST(ResourceTreeParts, BannerAndUnconnectedLinkTypes)
{
    char buffer[256] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    // The banner is written with a line end before and after it: 2 + 79 + 2 = 83 characters.
    EXPECT_EQ(CliTreeBanner(" CTI Resource(s) ", s), 83u);
    EXPECT_EQ(std::string(buffer, 83), "\r\n" + Banner(" CTI Resource(s) ") + "\r\n");
    EXPECT_EQ(Banner(" CTI Resource(s) ").find(" CTI"), 31u);
    EXPECT_FALSE(CliTreeIsUnconnectedLink(642, 1));
}

}  // namespace

// A validation phase that reports one error when the test asks for it.
uint32_t ChkPhaseDevices(char* buffer, uint32_t* count)
{
    // No error is reported unless a test asked for one, and at most one error is reported per
    // test. The phase returns 1 after reporting it and 0 otherwise.
    if (!g_failValidation || g_failureReported)
        return 0;
    g_failureReported = true;
    ChkResError(4, buffer, count, 1, "LOWPO");
    return 1;
}
