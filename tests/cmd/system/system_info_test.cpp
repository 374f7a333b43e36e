// D I, D VER and the configuration notes: the readers of the appliance's
// files, the version marker of the boot image, the listing's lines, and the
// text entry of CONF INFO SET.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/session_driver.h"
#include "cmd/system/system_info.h"
#include "common/filefmt/file_header.h"
#include "confdb/general/general_blocks.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"

namespace fs = std::filesystem;

namespace {

// Joins the output of every pass RunAll returns for one command line, so a command answered over
// several passes compares as one text.
std::string RunLine(CliDriver& d, const std::string& line)
{
    std::string text;
    for (const CliPass& pass : d.RunAll(line))
        text += pass.output;
    return text;
}

// Frames a one-line answer as the command layer does: two line ends before the text and one after
// it.
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

void WriteFile(const std::string& name, const std::string& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next command reads the file.
    std::ofstream(name, std::ios::binary) << bytes;
}

// Each test runs in a folder of its own.
class InFolder : public ::testing::Test {
protected:
    // Each test gets a fresh folder from mkdtemp and makes it current, so the relative names the
    // tests write are the files the listing finds.
    void SetUp() override
    {
        char pattern[] = "/tmp/zvk_sysinfo_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        previous = fs::current_path();
        fs::current_path(folder);
        // The store is opened before its factory defaults are set, so every test starts from the
        // same configuration.
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override
    {
        // Reverses SetUp: the store is closed first, then the old folder is made current again so
        // the temporary one can be removed.
        CfgTerm();
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path previous;
};

using VersionMarker = InFolder;
using InfoListing = InFolder;
using ConfNotes = InFolder;

// The line of a file in the listing, its date and time left out.
std::string RowOf(const std::string& text, const std::string& name)
{
    // A row is found by a line end followed by the name, so a name that appears only inside
    // another row is not taken; an absent row gives an empty text.
    const size_t at = text.find("\r\n" + name);
    if (at == std::string::npos)
        return "";
    const size_t end = text.find("\r\n", at + 2);
    const std::string line = text.substr(at + 2, end - at - 2);
    // The name takes 15 columns and the version 10, so the date starts at column 25, and date and
    // time with their gaps fill up to column 48, as the dotted rows show. A digit at column 25
    // marks a real date: those columns become one bar so rows compare on any day. An undated row,
    // such as a missing file's, is kept whole.
    const bool dated = line.size() > 49 && line[25] >= '0' && line[25] <= '9';
    return dated ? line.substr(0, 25) + "|" + line.substr(49) : line;
}

// Head and tail of the version marker; the version text sits between them and a zero byte must
// follow the tail.
const std::string kTail = "__BMBMBMBM";
const std::string kHead = "BMBMBMBM__";

TEST_F(VersionMarker, FindsTheVersionBetweenHeadAndTail)
{
    // Each case gives a file body, whether a version is expected, and the major, minor and number
    // of parts read: 2.5 gives 2, 5 and two parts; 2057 gives 2057, 0 and one part. With no zero
    // byte after the tail, with 26 digits, or with no digits at all, no version is taken.
    struct Case {
        std::string bytes;
        bool found;
        int major, minor;
        uint8_t parts;
    } const cases[] = {
        {"xx" + kHead + "2.5" + kTail + std::string(1, '\0') + "yy", true, 2, 5, 2},
        {kHead + "2057" + kTail + std::string(1, '\0'), true, 2057, 0, 1},
        {kHead + "2.5" + kTail + "z", false, 0, 0, 0},
        {kHead + "2.5" + kTail, false, 0, 0, 0},
        // A reset drops the byte that caused it, in every state: that byte
        // does not begin the marker again.
        {"B" + kHead + "3.1" + kTail + std::string(1, '\0'), false, 0, 0, 0},
        {"BB" + kHead + "3.1" + kTail + std::string(1, '\0'), true, 3, 1, 2},
        {kHead + "2.5" + kHead + "3.1" + kTail + std::string(1, '\0'), false, 0, 0, 0},
        {kHead + "2.5" + "_" + kHead + "3.1" + kTail + std::string(1, '\0'), false, 0, 0, 0},
        {kHead + "2.5" + kTail + kHead + "3.1" + kTail + std::string(1, '\0'), false, 0, 0, 0},
        {kHead + "2.5" + kTail + "x" + kHead + "3.1" + kTail + std::string(1, '\0'), true, 3, 1, 2},
        {kHead + "." + kTail + "x" + kHead + "4" + kTail + std::string(1, '\0'), true, 4, 0, 1},
        {kHead + std::string(26, '1') + kTail + std::string(1, '\0'), false, 0, 0, 0},
        {std::string(4090, 'q') + kHead + "7.2" + kTail + std::string(1, '\0'), true, 7, 2, 2},
        {"", false, 0, 0, 0},
    };
    // One scan object serves every case and the missing file, so each call must start matching
    // afresh, not from where the previous file left it.
    static cVersionMarkerScan scan;
    // After a tail, a byte other than zero resets the scan and is itself dropped, so a head that
    // starts right there is missed; one byte between the two markers lets the second be found. The
    // 4090-byte prefix puts the head across offset 4096.
    for (const Case& c : cases) {
        WriteFile("BOOT", c.bytes);
        int major = 0, minor = 0, error = -1;
        uint8_t parts = 0;
        EXPECT_EQ(SysInfoScanVersionMarker(&scan, "BOOT", &major, &minor, &parts, &error), c.found) << c.bytes;
        // A file that opens but holds no marker is not an error: error stays 0, and only a file
        // that cannot be opened sets it, here to ENOENT.
        EXPECT_EQ(error, 0);
        if (c.found) {
            EXPECT_EQ(major, c.major) << c.bytes;
            EXPECT_EQ(minor, c.minor) << c.bytes;
            EXPECT_EQ(parts, c.parts) << c.bytes;
        }
    }
    int major = 0, minor = 0, error = 0;
    uint8_t parts = 0;
    EXPECT_FALSE(SysInfoScanVersionMarker(&scan, "MISSING", &major, &minor, &parts, &error));
    EXPECT_EQ(error, ENOENT);

    // A boot image whose marker is not found shows no version.
    WriteFile("ZVKBOOT.IMG", "B" + kHead + "2.5" + kTail + std::string(1, '\0'));
    CliDriver d(CLI_USER);
    // The leading B resets the scan and is dropped, so the head is missed and the version stays
    // dotted; the size is the file length, 1 + 10 + 3 + 10 + 1 = 25.
    EXPECT_EQ(RowOf(RunLine(d, "D I"), "ZVKBOOT.IMG"), "ZVKBOOT.IMG    .......   |        25    ");
}

TEST_F(InfoListing, EachFileOnItsLine)
{
    // The three leading bytes make the size 27, while the marker still gives version 2.5.
    WriteFile("ZVKBOOT.IMG", "..." + kHead + "2.5" + kTail + std::string(1, '\0'));
    WriteFile("DAVODIR.CFG", "0123456789");
    WriteFile("ZVK.XCP", "12345");
    cSysLogHeader log{};
    log.Init();
    std::memcpy(log.fileSize, "0000009999", 10);
    // The header is written alone while its size field claims 9999 bytes, and the row reads
    // Invalid format with every column dotted.
    WriteFile("ZVK.LOG", std::string(reinterpret_cast<const char*>(&log), sizeof log));
    cFileHeader firmware{};
    firmware.InitKind(5);
    firmware.SetVersion(3, 7);
    firmware.SetFcs();
    WriteFile("FWCPU.BIN", std::string(reinterpret_cast<const char*>(&firmware), sizeof firmware));
    // The same header bytes go to both firmware files: FWCPU.BIN shows 3.7 and size 66, the length
    // of cFileHeader, while FWISDN.BIN is listed as Invalid format.
    WriteFile("FWISDN.BIN", std::string(reinterpret_cast<const char*>(&firmware), sizeof firmware));

    CliDriver d(CLI_USER);
    const std::string text = RunLine(d, "D I");
    EXPECT_NE(text.find("\r\nFile           Version   Date         Time             Size   Note\r\n" +
                        std::string(79, '-') + "\r\n"),
              std::string::npos);
    EXPECT_EQ(RowOf(text, "ZVKRUN.IMG"), "ZVKRUN.IMG     .......   ..........   ........   ..........   Not found");
    EXPECT_EQ(RowOf(text, "ZVKBOOT.IMG"), "ZVKBOOT.IMG    2.5       |        27    ");
    // Ten bytes of no known form: the version reads Unknown and the note Invalid format, but the
    // size is still shown.
    EXPECT_EQ(RowOf(text, "DAVODIR.CFG"), "DAVODIR.CFG    Unknown   |        10   Invalid format");
    EXPECT_EQ(RowOf(text, "ZVK.XCP"), "ZVK.XCP        .......   |         5    ");
    EXPECT_EQ(RowOf(text, "ZVK.LOG"), "ZVK.LOG        .......   ..........   ........   ..........   Invalid format");
    EXPECT_EQ(RowOf(text, "FWCPU.BIN"), "FWCPU.BIN      3.7       |        66    ");
    EXPECT_EQ(RowOf(text, "FWISDN.BIN"),
              "FWISDN.BIN     .......   ..........   ........   ..........   Invalid format");
    // The CLISSL.KEY row, which no test writes, must end the listing.
    const std::string last = "\r\nCLISSL.KEY     .......   ..........   ........   ..........   Not found\r\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

// The size field of the system log and the version fields of a header are
// read whole: a value beyond 16 or 32 bits is not taken for its remainder.
TEST_F(InfoListing, HeaderNumbersAreReadWhole)
{
    const std::string invalid = "ZVK.LOG        .......   ..........   ........   ..........   Invalid format";
    struct Case {
        const char* fileSize;
        const char* major;
        std::string row;
    };
    // Each log file is padded to 51200 bytes. A size field of 51200 or of zero is accepted; any
    // other value is refused, including 51200 plus 2^32 or 2^31, whose low bits equal 51200. A
    // major of 65537 is shown whole, not as 1.
    const Case cases[] = {
        {"0000051200", "00001", "ZVK.LOG        1.0       |     51200    "},
        {"0000000000", "00001", "ZVK.LOG        1.0       |     51200    "},
        {"0000051201", "00001", invalid},
        {"4295018496", "00001", invalid}, // 51200 + 2^32
        {"2147534848", "00001", invalid}, // 51200 + 2^31
        {"4294967295", "00001", invalid},
        {"9999999999", "00001", invalid},
        {"0000051200", "65537", "ZVK.LOG        65537.0   |     51200    "},
    };
    for (const Case& c : cases) {
        cSysLogHeader log{};
        log.Init();
        std::memcpy(log.major, c.major, 5);
        std::memcpy(log.fileSize, c.fileSize, 10);
        std::string file(reinterpret_cast<const char*>(&log), sizeof log);
        file.resize(51200, '\0');
        WriteFile("ZVK.LOG", file);
        CliDriver d(CLI_USER);
        EXPECT_EQ(RowOf(RunLine(d, "D I"), "ZVK.LOG"), c.row) << c.fileSize << " " << c.major;
    }

    cFileHeader firmware{};
    firmware.InitKind(5);
    // 65539 does not fit in 16 bits; the listing must show it whole, not as 3.
    firmware.SetVersion(65539, 7);
    firmware.SetFcs();
    WriteFile("FWCPU.BIN", std::string(reinterpret_cast<const char*>(&firmware), sizeof firmware));
    CliDriver d(CLI_USER);
    EXPECT_EQ(RowOf(RunLine(d, "D I"), "FWCPU.BIN"), "FWCPU.BIN      65539.7   |        66    ");
}

TEST_F(InfoListing, ArgumentsOfDIAndDVer)
{
    CliDriver d(CLI_USER);
    EXPECT_EQ(RunLine(d, "D I X"), Framed("UNEXPECTED PARAMETER 'X'"));
    EXPECT_EQ(RunLine(d, "D VER X"), Framed("UNEXPECTED PARAMETER 'X'"));
    // Only the text from the first module line onward is compared; the lines before it are not
    // checked.
    const std::string version = RunLine(d, "D VER");
    const size_t modules = version.find("CX        : ");
    ASSERT_NE(modules, std::string::npos);
    EXPECT_EQ(version.substr(modules),
              "CX        : v. 3045.13 - 09/05/2023       CP        : v. 7765.55 - 05/12/2023 \r\n"
              "CNFG      : v. 5597.45 - 31/07/2023       COMMON    : v. 4233.20 - 25/08/2023 \r\n\r\n");
}

std::string Notes()
{
    CCxConfInfoRecord notes{};
    // length carries the room of the notes field in and the stored length out; the record starts
    // zeroed and the text is read up to its first zero byte.
    uint32_t length = sizeof notes.notes;
    EXPECT_EQ(SysGetParam(kSysConfInfoBlock, 1, notes.notes, &length), CFG_SUCCESS);
    return notes.notes;
}

// CONF INFO SET with the typed lines, each as the console gives it.
void TypeNotes(CliDriver& d, const std::vector<std::string>& lines, const std::string& last)
{
    // The command answers first with the prompt and waits; before each typed line, an empty run
    // must come back as a text-entry request.
    CliPass pass = d.Run("CONF INFO SET");
    EXPECT_EQ(pass.result, CLI_RESULT_WAIT_ANSWER);
    EXPECT_EQ(pass.output, "\r\n\r\nPlease enter the text (max 1024 characters) and terminate with CTRL+Z + ENTER\r\n"
                           "(type CTRL+X + ENTER to abort):\r\n\r\n");
    for (const std::string& line : lines) {
        EXPECT_EQ(d.Run("").result, CLI_RESULT_REQUEST);
        EXPECT_EQ(d.session.request, CLI_REQ_TEXT_ENTRY);
        pass = d.Run(line);
        // The last line is told apart by address, not by text, so two equal lines still count as
        // two; only the earlier lines must echo a bare line end.
        if (&line != &lines.back()) {
            EXPECT_EQ(pass.output, "\r\n") << line;
        }
    }
    EXPECT_EQ(pass.output, last);
    EXPECT_EQ(pass.result, CLI_RESULT_WAIT_ANSWER);
    // After the final answer, one more empty run ends the command with no output and clears the
    // pending request.
    pass = d.Run("");
    EXPECT_EQ(pass.result, CLI_RESULT_DONE);
    EXPECT_EQ(pass.output, "");
    EXPECT_EQ(d.session.request, CLI_REQ_NONE);
}

TEST_F(ConfNotes, TypedLinesAreStoredAndShown)
{
    CliDriver d(CLI_SUPER);
    EXPECT_EQ(RunLine(d, "CONF INFO"), Framed("NO CONFIGURATION INFO ARE CURRENTRY SET"));
    // A line holding only Ctrl+Z ends the entry and adds nothing; the carriage returns of the
    // earlier lines are stored as typed.
    TypeNotes(d, {"one\r", "two\r", "\x1a\r"}, Framed("COMMAND EXECUTED "));
    EXPECT_EQ(Notes(), "one\rtwo\r");
    // When shown, each stored carriage return becomes a line end.
    EXPECT_EQ(RunLine(d, "CONF INFO"), "\r\n\r\none\r\ntwo\r\n");
    EXPECT_EQ(RunLine(d, "CONF INFO X"), Framed("UNEXPECTED PARAMETER 'X'"));
    EXPECT_EQ(RunLine(d, "CONF INFO SET X"), Framed("UNEXPECTED PARAMETER 'X'"));
}

TEST_F(ConfNotes, AbortedOrTooLongTextLeavesTheNotes)
{
    CliDriver d(CLI_SUPER);
    TypeNotes(d, {"kept\x1a\r"}, Framed("COMMAND EXECUTED "));
    // Ctrl+X within a line aborts the whole entry, the line typed before it included, so the notes
    // stay as kept.
    TypeNotes(d, {"new\r", "ab\x18" "c\r"}, "\r\n\r\nCOMMAND ABORTED\r\n");
    // 1025 characters are refused with their own message before the abort; the 1024 below are
    // stored whole.
    TypeNotes(d, {std::string(1025, 'x') + "\x1a\r"},
              "\r\n\r\nTOO LONG CONFIGURATION INFO (Max 1024 ASCII characters)\r\nCOMMAND ABORTED\r\n");
    EXPECT_EQ(Notes(), "kept");
    TypeNotes(d, {std::string(1024, 'y') + "\x1a\r"}, Framed("COMMAND EXECUTED "));
    EXPECT_EQ(Notes(), std::string(1024, 'y'));
}

}  // namespace
