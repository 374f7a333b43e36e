// The console front end on a pseudo-terminal: line editor, paged output and
// the login dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/cp_login.h"
#include "cli/session.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "exe/config/command_loop.h"
#include "exe/config/con_history.h"
#include "exe/config/con_state.h"
#include "exe/config/console_window.h"
#include "exe/config/line_editor.h"
#include "exe/config/login_dialogue.h"
#include "exe/config/paging.h"

namespace {

// Each test drives the real console through a pseudo-terminal. The console is attached to the
// slave side, so it reads keys and writes screen output there. The test types on the master side
// and reads back from it what was shown.
class ConsoleOnPty : public testing::Test {
protected:
    // Every test starts with a 90×50 window, a zeroed I/O buffer, an empty history, insert mode on
    // and a console already logged in. ReadLine therefore edits plain command lines unless a test
    // changes the login globals first.
    void SetUp() override
    {
        winsize ws{};
        ws.ws_col = 90;
        ws.ws_row = 50;
        // The 50 rows set here are why PagedOutputStopsAtEveryPage expects a page height of 49.
        ASSERT_EQ(::openpty(&m_master, &m_slave, nullptr, nullptr, &ws), 0);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        // Input and output both go through the slave descriptor, so everything the console echoes
        // or prints arrives at m_master.
        ConTerminalAttach(m_slave, m_slave);
        ConOptions = cConOptions{false, false, false, false, true};
        // The buffer is value-initialised to zeros, so a line read into it is followed by a NUL.
        // The tests that build std::string(ConIoBuffer) without a length rely on that NUL.
        ConIoBuffer = new char[kConIoBufferSize]();
        // Its second argument, 522, is the same size as the buffer the secrets test uses to read
        // history entries back. The line limit test also sees 521 characters plus the line ending.
        ConLineHistory = new ConHistory(20, 522);
        ConLoggedIn = 1;
        ConLoginState = kLoginStateNone;
        ConInitPaging();
        ConSetInsertMode(true);
        // Drains whatever the setup itself printed, so each test's first Screen() holds only its
        // own output.
        Screen();
    }

    // The console is detached before the pty descriptors are closed. Each global is reset to
    // nullptr after it is deleted, so the next test's SetUp and TearDown never see a dangling
    // pointer. Deleting a session or login that a test never created is a delete of nullptr and
    // does nothing.
    void TearDown() override
    {
        ConTerminalDetach();
        ConOutputFile.Close();
        ConOutputFile.SetPathFlag(false);
        ConInputFile.Close();
        ConInputFile.SetPathFlag(false);
        delete ConSession;
        ConSession = nullptr;
        delete ConCpLogin;
        ConCpLogin = nullptr;
        delete ConLineHistory;
        ConLineHistory = nullptr;
        delete[] ConIoBuffer;
        ConIoBuffer = nullptr;
        ::close(m_slave);
        ::close(m_master);
    }

    // Bytes written to the master side reach the console as keyboard input on the slave side. A
    // short write fails the test at once.
    void Type(const std::string& keys) { ASSERT_EQ(::write(m_master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // What the program wrote to the screen since the last call.
    std::string Screen()
    {
        // The master is non-blocking, so read returns -1 once nothing is pending and the loop ends
        // without waiting. The result is only what the console has written so far.
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_master, buffer, sizeof(buffer))) > 0)
            text.append(buffer, static_cast<size_t>(n));
        return text;
    }

    // Returns exactly the length bytes ConReadLine reports. This includes the key that ended the
    // line when the console keeps it, as the "\r" and "\n" in the expected values show.
    std::string ReadLine(int* result = nullptr)
    {
        uint32_t length = 0;
        int r = ConReadLine(&length);
        if (result)
            *result = r;
        return std::string(ConIoBuffer, length);
    }

    // The lines read while the pieces are typed gapMs apart, each piece at
    // once, as a slow link delivers them. Lines the pieces do not end are
    // ended by Enter after a while, so that a lost Enter fails the test.
    std::vector<std::string> ReadLinesTypedApart(const std::vector<std::string>& pieces, int gapMs, int lines = 1)
    {
        // The typist thread sends the pieces and then sleeps in 20 ms steps until the reader is
        // done. At i = 99, 199, … it sends a spare Enter, so the first spare comes about 2 s after
        // the last piece. A line the pieces did not end then still returns, and the comparison
        // fails instead of hanging.
        std::atomic<bool> done = false;
        std::thread typist([&] {
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
                Type(pieces[i]);
            }
            for (int i = 0; !done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (i % 100 == 99)
                    Type("\r");
            }
        });
        // Lines are read on the test thread while the typist thread writes. done is only set after
        // all lines are read, and the join must come before returning because the lambda holds
        // references to locals.
        std::vector<std::string> read;
        for (int i = 0; i < lines; ++i)
            read.push_back(ReadLine());
        done = true;
        typist.join();
        return read;
    }

    // mkstemp replaces the XXXXXX with a unique name and creates the file. The console's output
    // file is pointed at it, one line is typed and read, and the file is closed before its bytes
    // are read back and it is unlinked.
    std::string OutputFileWith(const std::string& keys)
    {
        char path[] = "/tmp/zvk_out_XXXXXX";
        int fd = ::mkstemp(path);
        ::close(fd);
        ConOutputFile.SetPath(path);
        ConOutputFile.SetPathFlag(true);
        EXPECT_TRUE(ConOutputFile.Open());
        Type(keys);
        ReadLine();
        ConOutputFile.Close();
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        ::unlink(path);
        return s.str();
    }

    int m_master = -1;
    int m_slave = -1;
};

TEST_F(ConsoleOnPty, EditingKeys)
{
    // Insert mode is on from SetUp, so a typed key goes in before the cursor. For example, ABCD,
    // Left, Left, X gives ABXCD. Insert (ESC[2~) switches to overwrite, so X replaces C in the
    // second case, and the next Insert switches back. Backspace at Home and Delete at End change
    // nothing. A lone Esc empties the line. Ctrl+Z, Ctrl+X and Ctrl+A are dropped, and a line feed
    // ends the line and is kept.
    struct Case {
        const char* keys;
        const char* line;
    } cases[] = {
        {"ABCD\x1b[D\x1b[DX\r", "ABXCD\r"},
        {"ABCD\x1b[D\x1b[D\x1b[2~X\x1b[2~\r", "ABXD\r"},
        {"AB\x1b[H\x7f\x1b[F\x1b[3~\r", "AB\r"},
        {"ABC\x1b[H\x1b[3~\r", "BC\r"},
        {"ABC\x1b[D\x7f\r", "AC\r"},
        {"ABC\x1b[H\x1b[C\x1b[CZ\x1b[4~!\r", "ABZC!\r"},
        {"abc\x1b\r", "\r"},
        {"a\x1a\x18\x01" "b\n", "ab\n"},
    };
    // All cases share one console, so each line also goes into the history; no case here uses it.
    for (const Case& c : cases) {
        Type(c.keys);
        EXPECT_EQ(ReadLine(), c.line) << testing::PrintToString(std::string(c.keys));
    }
}

// The pieces of bytes typed a byte at a time: the first goes with the first
// byte, the last with the last.
std::vector<std::string> ByteByByte(const std::string& first, const std::string& bytes, const std::string& last)
{
    // Example: first "ab", bytes "\x1b[H", last "X\r" gives the pieces {"ab\x1b", "[", "HX\r"}.
    // bytes must not be empty, because front() and back() need at least one piece.
    std::vector<std::string> pieces;
    for (char c : bytes)
        pieces.emplace_back(1, c);
    pieces.front().insert(0, first);
    pieces.back() += last;
    return pieces;
}

// Each stray byte or cut-off UTF-8 lead arrives alone and is followed 10 ms later by another key.
// That key must still act as itself and not be swallowed as the stray's continuation. The line
// keeps the stray bytes unchanged.
TEST_F(ConsoleOnPty, NoByteTakesTheKeyAfterIt)
{
    // Bytes that are no UTF-8 (what a Latin-1 terminal sends, a UTF-8
    // character cut short) and the characters the line keeps of them.
    const struct {
        const char* bytes;
        const char* kept;
    } strays[] = {
        {"\xe9", "\xe9"}, {"\xff", "\xff"}, {"\xc3", "\xc3"}, {"\xe2\x82", "\xe2\x82"}, {"\xf0\x9f\x98", "\xf0\x9f\x98"},
    };
    for (const auto& stray : strays) {
        const std::string bytes = stray.bytes, kept = stray.kept;
        // A byte at a time, 10 ms apart: a letter, Enter and Home after it.
        EXPECT_EQ(ReadLinesTypedApart(ByteByByte("S G USER1:a", bytes + "b", "\r"), 10),
                  std::vector<std::string>{"S G USER1:a" + kept + "b\r"})
            << testing::PrintToString(bytes);
        // Two lines are read here: the Enter right after the stray must end the first line, and "#
        // next" must arrive as a line of its own.
        EXPECT_EQ(ReadLinesTypedApart(ByteByByte("S G USER1:z", bytes + "\r", "# next\r"), 10, 2),
                  (std::vector<std::string>{"S G USER1:z" + kept + "\r", "# next\r"}))
            << testing::PrintToString(bytes);
        // The Home sequence after the stray must move the cursor to the start, so X goes in before
        // "ab" and not after the stray.
        EXPECT_EQ(ReadLinesTypedApart(ByteByByte("ab", bytes + "\x1b[H", "X\r"), 10),
                  std::vector<std::string>{"Xab" + kept + "\r"})
            << testing::PrintToString(bytes);
    }
}

// Each key sequence is cut into single bytes with a gap between them and must act as if it had
// come at once. The cases share one history and run in order. The Up case recalls "B" only because
// the Delete case before it entered "B". The Down case (Up, Up, Down) gives "AX" because the two
// lines before it were "B" and then "AX". Reordering the table breaks these expectations.
TEST_F(ConsoleOnPty, KeySequencesSplitInTimeActAsTheirKeys)
{
    // Typed before the key, the key a byte at a time, typed after it.
    struct Case {
        const char* before;
        const char* key;
        const char* after;
        const char* line;
    } cases[] = {
        {"AB", "\x1b[D", "X\r", "AXB\r"},
        {"AB\x1b[H", "\x1b[C", "X\r", "AXB\r"},
        {"AB", "\x1b[H", "X\r", "XAB\r"},
        {"AB", "\x1b[1~", "X\r", "XAB\r"},
        {"AB", "\x1b[7~", "X\r", "XAB\r"},
        {"AB", "\x1bOH", "X\r", "XAB\r"},
        {"AB\x1b[H", "\x1b[F", "X\r", "ABX\r"},
        {"AB\x1b[H", "\x1b[4~", "X\r", "ABX\r"},
        {"AB\x1b[H", "\x1b[8~", "X\r", "ABX\r"},
        {"AB\x1b[H", "\x1bOF", "X\r", "ABX\r"},
        {"AB\x1b[H", "\x1b[3~", "\r", "B\r"},
        // Up shows the line before, Down the newer one again.
        {"", "\x1b[A", "\r", "B\r"},
        {"AB\x1b[D", "\x1b[2~", "X\x1b[2~\r", "AX\r"},
        {"\x1b[A\x1b[A", "\x1b[B", "\r", "AX\r"},
        // The line goes on after ALT-F9, ALT-F8 and ALT-F10.
        {"ab", "\x1b[20;3~", "c\r", "abc\r"},
        {"ab", "\x1b[19;3~", "c\r", "abc\r"},
        {"ab", "\x1b\x1b[20~", "c\r", "abc\r"},
        {"ab", "\x1b[21;3~", "c\r", "abc\r"},
    };
    // Every case is run with a 10 ms and an 80 ms gap between bytes, and the history built in the
    // first pass carries into the second.
    for (int gap : {10, 80}) {
        for (const Case& c : cases) {
            EXPECT_EQ(ReadLinesTypedApart(ByteByByte(c.before, c.key, c.after), gap), std::vector<std::string>{c.line})
                << gap << " ms " << testing::PrintToString(std::string(c.key));
        }
    }
}

// A lone Esc, or a lead byte no UTF-8 character follows, acts once the wait
// for the rest is over, before another key comes.
TEST_F(ConsoleOnPty, LoneKeyActsWhenTheWaitIsOver)
{
    // The typist waits up to 5 s for the shown text to appear before it types the rest. The test
    // passes only if the lone key acted on its own, without a later key to end the wait. Esc
    // blanks the three letters, so three spaces appear. A lone 0xE9 is shown as 0xC3 0xA9, the two
    // bytes KeysOfWord builds for it. A cut-off 0xF0 0x9F 0x98 is shown as the 0xF0 pair followed
    // by one '?' for each trailing byte. In both cases the line keeps the raw bytes.
    struct Case {
        const char* typed;
        const char* shown;   // on the screen without another key
        const char* after;
        const char* line;
    } cases[] = {
        {"abc\x1b", "   ", "d\r", "d\r"},
        {"ab\xe9", "\xc3\xa9", "\r", "ab\xe9\r"},
        {"ab\xf0\x9f\x98", "\xc3\xb0??", "\r", "ab\xf0\x9f\x98\r"},
    };
    for (const Case& c : cases) {
        std::string screen;
        std::thread typist([&] {
            Type(c.typed);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (screen.find(c.shown) == std::string::npos && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                screen += Screen();
            }
            Type(c.after);
        });
        // Only the typist thread writes screen, and it is read after the join, so the two threads
        // never touch it at once.
        EXPECT_EQ(ReadLine(), c.line) << testing::PrintToString(std::string(c.typed));
        typist.join();
        EXPECT_NE(screen.find(c.shown), std::string::npos) << testing::PrintToString(screen);
    }
}

TEST_F(ConsoleOnPty, LineLimitAndWrapping)
{
    // 530 'a's are typed, but the line takes only 521 of them plus the Enter. Each of the 530 −
    // 521 = 9 refused keys rings the bell once, which gives the 9 '\a' counted below.
    Type(std::string(530, 'a') + "\r");
    EXPECT_EQ(ReadLine(), std::string(521, 'a') + "\r");
    std::string screen = Screen();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\a'), 9);

    // Moving over the wrapped rows of a long line.
    Type(std::string(100, 'b') + "\x1b[H" + "X" + "\x1b[F" + "Y\r");
    // 100 'b's in a 90-column window wrap onto a second row. Home and End must still reach the
    // very start and end of the whole line across the wrapped rows.
    EXPECT_EQ(ReadLine(), "X" + std::string(100, 'b') + "Y\r");
}

// Two Ups after "two" already give "d g", so the test expects "D G", which differs only in case,
// not to take a history place of its own. Three Ups and three Downs come back to the new, empty
// line, which is read as just "\r".
TEST_F(ConsoleOnPty, HistoryRecallsTypedLines)
{
    Type("d g\r");
    ReadLine();
    Type("D G\r");
    ReadLine();
    Type("two\r");
    ReadLine();
    Type("\x1b[A\x1b[A\r");
    EXPECT_EQ(ReadLine(), "d g\r");
    Type("\x1b[A\x1b[A\x1b[A\x1b[B\x1b[B\x1b[B\r");
    EXPECT_EQ(ReadLine(), "\r");
    EXPECT_EQ(ConLineHistory->GetCount(), 4u);
}

TEST_F(ConsoleOnPty, StartupQuestionEndsWithEsc)
{
    // Logged out with no login step under way, the console asks the start-up question. Esc ends
    // that read with an empty line and result 1. An ordinary answer gives result 0, and its Enter
    // is not kept in the line.
    ConLoggedIn = 0;
    ConLoginState = kLoginStateNone;
    int result = 0;
    Type("abc\x1b");
    EXPECT_EQ(ReadLine(&result), "");
    EXPECT_EQ(result, 1);
    Type("y\r");
    EXPECT_EQ(ReadLine(&result), "y");
    EXPECT_EQ(result, 0);
}

// Before the configuration file is settled the output file keeps its old
// bytes; Ctrl+C ends the program with what was kept written, as Esc does.
TEST_F(ConsoleOnPty, CtrlCWritesWhatTheOutputFileKept)
{
    // The file starts with 15 old bytes so the test can see whether any of them survive the run.
    char path[] = "/tmp/zvk_out_XXXXXX";
    int fd = ::mkstemp(path);
    ASSERT_EQ(::write(fd, "old output file", 15), 15);
    ::close(fd);
    ConOptions.consoleSettings = false;
    // EXPECT_EXIT runs the block in a child process, which must die by SIGINT when Ctrl+C (0x03)
    // arrives. The parent then finds only "prompt:" in the file: the old bytes are gone, and the
    // unfinished "ab" was never written.
    EXPECT_EXIT(
        {
            ConOutputFile.SetPath(path);
            ConOutputFile.SetPathFlag(true);
            ConOutputFile.Open();
            ConOutputFile.Write("prompt:", 7);
            Type("ab\x03");
            ReadLine();
        },
        testing::KilledBySignal(SIGINT), "");
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    ::unlink(path);
    EXPECT_EQ(s.str(), "prompt:");
}

// A text reaches the output file when it is written, before the program
// waits for a key; the line typed follows when it is ended.
TEST_F(ConsoleOnPty, OutputFileHoldsWhatWasShownWhileKeysAreAwaited)
{
    // Unlike the Ctrl+C test, the file is settled before anything is written, so writes go
    // straight to it.
    char path[] = "/tmp/zvk_out_XXXXXX";
    ::close(::mkstemp(path));
    ConOutputFile.SetPath(path);
    ConOutputFile.SetPathFlag(true);
    ASSERT_TRUE(ConOutputFile.Open());
    ASSERT_TRUE(ConOutputFile.Settle());
    auto file = [&path] {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    ConOutputFile.Write("prompt:", 7);
    // The text must already be in the file while no key has been read yet.
    EXPECT_EQ(file(), "prompt:");
    Type("ab\r");
    EXPECT_EQ(ReadLine(), "ab\r");
    // The typed text is appended after the prompt once the line ends; the '\r' that ended it is
    // not written.
    EXPECT_EQ(file(), "prompt:ab");
    ::unlink(path);
}

TEST_F(ConsoleOnPty, PasswordIsMaskedOnScreenInTheFileAndKeptOutOfTheHistory)
{
    // In the password state, the screen and the output file show one '*' for each character,
    // whatever the cursor keys do. The buffer still holds the real text, and the line goes nowhere
    // into the history.
    ConLoggedIn = 0;
    ConLoginState = kLoginStatePassword;
    Screen();
    EXPECT_EQ(OutputFileWith("s3cret\x1b[D\x1b[H\r"), "******");
    EXPECT_EQ(std::string(ConIoBuffer), "s3cret");
    EXPECT_EQ(Screen(), "******\r");
    EXPECT_EQ(ConLineHistory->GetCount(), 0u);

    ConLoggedIn = 1;
    ConLoginState = kLoginStateNone;
    // Once logged in, only the values of password-like parameters are masked, one '*' per
    // character. Quotes stay, and the space inside "1 2" is masked too, giving three stars.
    EXPECT_EQ(OutputFileWith("S USER:bob PWD:abc pin:\"1 2\" NAME:x\r"), "S USER:bob PWD:*** pin:\"***\" NAME:x");
}

TEST_F(ConsoleOnPty, SecretsAreMaskedInTheFileAndTheirLinesKeptOutOfTheHistory)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The same parameter name is masked in one command and not in another: VAL is masked after A
    // CRKEY but not after A TRFA IP TRAP. Cases whose kept text equals the typed text are the
    // lines with nothing to mask.
    const Case cases[] = {
        {"A CRKEY:1 VAL:12345678", "A CRKEY:1 VAL:********"},
        {"A IKE PSK:3 KEY:abc", "A IKE PSK:3 KEY:***"},
        {"S IKE PSKE:3 KEY:\"a b\"", "S IKE PSKE:3 KEY:\"***\""},
        {"S IPSEC SA:0 AUTHKEY:abc ENCKEY:\"x y\" SPI:100", "S IPSEC SA:0 AUTHKEY:*** ENCKEY:\"***\" SPI:100"},
        {"S IKE HOST:1 XAUTH-PWD:pw NAME:h", "S IKE HOST:1 XAUTH-PWD:** NAME:h"},
        {"A TRFA IP TRAP VAL:5", "A TRFA IP TRAP VAL:5"},
        {"S P Cp-1 PWDU:secret LOG:D", "S P Cp-1 PWDU:****** LOG:D"},
        {"S P Snmp COMMUNITY:pub AUTH-DATA:x PRI-SECRET:y SEC-SECRET:zz",
         "S P Snmp COMMUNITY:*** AUTH-DATA:* PRI-SECRET:* SEC-SECRET:**"},
        {"S P Ip-1 LCRKEY:2", "S P Ip-1 LCRKEY:2"},
        {"S DISA USER:bob PIN:1234 CB:Y", "S DISA USER:bob PIN:**** CB:Y"},
        {"F DISA USER PIN:98765 CGI:#", "F DISA USER PIN:***** CGI:#"},
    };
    for (const Case& c : cases) {
        // "D G" is entered before each case so the line before the case is always known for the Up
        // check below.
        Type("D G\r");
        ReadLine();
        EXPECT_EQ(OutputFileWith(std::string(c.typed) + "\r"), c.kept) << c.typed;
        // The console itself still receives the unmasked line with its Enter; only the file copy
        // is masked.
        EXPECT_EQ(std::string(ConIoBuffer), std::string(c.typed) + "\r");
        // Up gives the line itself when it carries no secret, otherwise the
        // line before it: never the mask.
        const bool secret = std::string(c.typed) != c.kept;
        Type("\x1b[A\r");
        EXPECT_EQ(ReadLine(), (secret ? std::string("D G") : std::string(c.typed)) + "\r") << c.typed;
    }

    // The case of the report: Up after a password line recalls the line
    // before it, and no line kept holds a secret or its mask.
    Type("S USER:bob NAME:b\r");
    ReadLine();
    Type("S USER:bob PWD:Newpass3\r");
    EXPECT_EQ(ReadLine(), "S USER:bob PWD:Newpass3\r");
    Type("\x1b[A\r");
    EXPECT_EQ(ReadLine(), "S USER:bob NAME:b\r");
    // Each history entry is fetched into a 522-byte buffer. The loop steps Older() once per stored
    // entry and checks that none of them contains a '*', which would mean a mask had been stored.
    char kept[522];
    uint32_t size = 0;
    for (uint32_t i = 0; i < ConLineHistory->GetCount(); ++i) {
        ConLineHistory->Older();
        ASSERT_TRUE(ConLineHistory->Get(kept, sizeof(kept), &size));
        EXPECT_EQ(std::string(kept).find('*'), std::string::npos) << kept;
    }
}

TEST_F(ConsoleOnPty, TextEntryTakesControlKeysOrEndsTheLine)
{
    // With the session asking for free text, Ctrl+Z goes into the line instead of being dropped as
    // in EditingKeys. A Tab ends the line without being kept, so "c\r" is read as a second line,
    // and neither line goes into the history.
    ConSession = new CCliSession(0, nullptr);
    ConSession->request = CLI_REQ_TEXT_ENTRY;
    Type("a\x1a" "b\tc\r");
    EXPECT_EQ(ReadLine(), "a\x1a" "b");
    EXPECT_EQ(ReadLine(), "c\r");
    EXPECT_EQ(ConLineHistory->GetCount(), 0u);
}

std::string Lines(int count)
{
    std::string text;
    // Every line is "L" followed by 1000 + i, so all lines have the same width. Counting "L1" in
    // the output therefore counts printed lines.
    for (int i = 1; i <= count; ++i)
        text += "L" + std::to_string(1000 + i) + "\r\n";
    return text;
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    // Matches are counted without overlap, because the search goes on after the end of each match.
    for (size_t p = 0; (p = text.find(what, p)) != std::string::npos; p += what.size())
        ++n;
    return n;
}

TEST_F(ConsoleOnPty, PagedOutputStopsAtEveryPage)
{
    // 50 rows give a page height of 49, one row less, which leaves the last row for the prompt.
    ASSERT_TRUE(ConSetPagingMode(1));
    EXPECT_EQ(ConGetPageHeight(), 49);
    std::string text = Lines(120);
    // The three answers are queued before printing: Return, then Space, then q.
    Type("\r q");
    ConSetLineCounter(0);
    ConClearBreak();
    ConPrintPaged(text.data(), static_cast<uint32_t>(text.size()));
    std::string screen = Screen();
    EXPECT_EQ(Count(screen, "press SPACE or RETURN to continue or press Q to break"), 3);
    // The first page shows 49 lines. Return lets one more line through, and Space a whole new page
    // of 49. q then stops the output, so 99 lines appear and L1100 never does.
    EXPECT_EQ(Count(screen, "L1"), 49 + 1 + 49);
    EXPECT_NE(screen.find("L1099"), std::string::npos);
    EXPECT_EQ(screen.find("L1100"), std::string::npos);
    EXPECT_TRUE(ConIsBreakSet());
    // The test expects switching on paging while it is already on to return false, and switching
    // it off to return true.
    EXPECT_FALSE(ConSetPagingMode(1));
    EXPECT_TRUE(ConSetPagingMode(0));
}

TEST_F(ConsoleOnPty, NoPauseWithACommandFile)
{
    char path[] = "/tmp/zvk_cmd_XXXXXX";
    ::close(::mkstemp(path));
    // With a command file open, the console must not stop for a key: all 120 lines come out with
    // no prompt.
    ConInputFile.SetPath(path);
    ConInputFile.SetPathFlag(true);
    ASSERT_TRUE(ConInputFile.Open());
    ConSetPagingMode(1);
    std::string text = Lines(120);
    ConSetLineCounter(0);
    ConClearBreak();
    ConPrintPaged(text.data(), static_cast<uint32_t>(text.size()));
    std::string screen = Screen();
    EXPECT_EQ(Count(screen, "press SPACE"), 0);
    EXPECT_NE(screen.find("L1120"), std::string::npos);
    ConSetPagingMode(0);
    ::unlink(path);
}

TEST_F(ConsoleOnPty, AltF9WithoutConsoleSettingsCannotChange)
{
    // This test is logged out, waiting for a name, with the console settings option off. ALT-F9
    // then ends the read with an empty line and result 0, prints the refusal, and sends the login
    // back to its start state.
    ConOptions.consoleSettings = false;
    ConLoggedIn = 0;
    ConLoginState = kLoginStateName;
    Type("ab\x1b[20;3~");
    int result = -1;
    EXPECT_EQ(ReadLine(&result), "");
    EXPECT_EQ(result, 0);
    std::string screen = Screen();
    EXPECT_NE(screen.find("ALT-F9: cannot change to paged output"), std::string::npos) << testing::PrintToString(screen);
    EXPECT_EQ(ConLoginState, kLoginStateStart);
}

TEST_F(ConsoleOnPty, MorePromptIsErasedInANarrowWindow)
{
    // The window is narrowed through the master and the console is attached again so it picks up
    // the new width. A queued Space answers each prompt.
    for (int columns : {60, 79, 90}) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = 20;
        ASSERT_EQ(::ioctl(m_master, TIOCSWINSZ, &ws), 0);
        ConTerminalAttach(m_slave, m_slave);
        ConSetPagingMode(1);
        Type(" ");
        ConWriteText("\r\n");
        const int row = ConCursorRow();
        ConAskMore();
        EXPECT_EQ(ConCursorColumn(), 0) << columns;
        EXPECT_EQ(ConCursorRow(), row) << columns;
        // The row the prompt wrapped into is left by a move up.
        EXPECT_EQ(Screen().find("\x1b[A") != std::string::npos, columns < 80) << columns;
        ConSetPagingMode(0);
    }
}

// ---- Login dialogue ----

struct Passwords {
    // Each level's password text; nullptr leaves that level's digest empty, that is, without a
    // password.
    const char* user;
    const char* admin;
    const char* super;
    // Legacy mode unless a test names another.
    uint8_t mode = kLoginLegacy;
};

// Builds a control-port record by hand so the login dialogue can be driven line by line through
// Step, with no terminal input involved.
class LoginDialogue : public ConsoleOnPty {
protected:
    void Start(const Passwords& p)
    {
        CPortRecordCP record{};
        // The record's prompt is length-prefixed: byte 0 holds the 11 characters of "MORVEK_ZVK:"
        // and the text follows from byte 1.
        const char pi[] = "MORVEK_ZVK:";
        record.prompt[0] = sizeof(pi) - 1;
        std::memcpy(&record.prompt[1], pi, sizeof(pi) - 1);
        record.sessions = 7;
        record.loginMode = p.mode;
        SetDigest(record.pwdUser, p.user);
        SetDigest(record.pwdAdmin, p.admin);
        SetDigest(record.pwdSuper, p.super);
        // Start replaces ConCpLogin and ConSession without freeing them. A test that starts more
        // than once deletes both first, as LegacyLogsInAtTheHighestLevelWithoutPassword does.
        ConCpLogin = new CCpLogin(0);
        ConCpLogin->UseRecord(record);
        ConSession = new CCliSession(0, nullptr);
        ConSession->Reset();
        ConResetLogin();
    }

    // The digest is always initialised. It is only filled from text when text is non-null, so
    // nullptr yields the initialised, empty digest.
    static void SetDigest(uint8_t (&field)[34], const char* text)
    {
        cPasswordDigest d;
        d.Init();
        if (text)
            d.SetFromText(text, true);
        std::memcpy(field, &d, sizeof(d));
    }

    // Copies the line into the shared buffer without a terminator and makes one login step. Each
    // step must report 1. The buffer is then overwritten with the console's reply, whose length
    // comes back through length.
    std::string Step(const std::string& line)
    {
        std::memcpy(ConIoBuffer, line.data(), line.size());
        uint32_t length = static_cast<uint32_t>(line.size());
        EXPECT_EQ(ConLoginStep(ConIoBuffer, &length, kConIoBufferSize), 1);
        return std::string(ConIoBuffer, length);
    }
};

// Legacy mode logs in at once at the highest level with no password. With none set that is
// SUPERUSER. A superuser password gives ADMINISTRATOR, and an administrator password gives USER.
// Only a user password makes the dialogue ask for a login name.
TEST_F(LoginDialogue, LegacyLogsInAtTheHighestLevelWithoutPassword)
{
    struct Case {
        Passwords passwords;
        const char* status;
    } cases[] = {
        {{nullptr, nullptr, nullptr}, "\r\nLogged as SUPERUSER\r\n"},
        {{nullptr, nullptr, "s"}, "\r\nLogged as ADMINISTRATOR\r\n"},
        {{nullptr, "a", "s"}, "\r\nLogged as USER\r\n"},
        {{nullptr, "a", nullptr}, "\r\nLogged as USER\r\n"},
        {{"u", nullptr, nullptr}, "\r\nLogin: "},
    };
    for (const Case& c : cases) {
        Start(c.passwords);
        EXPECT_EQ(Step(""), c.status);
        // Start allocates new objects, so each case frees the previous ones first.
        delete ConSession;
        ConSession = nullptr;
        delete ConCpLogin;
        ConCpLogin = nullptr;
    }
}

TEST_F(LoginDialogue, LegacyLevelNamesAndPasswords)
{
    Start({"Secret", nullptr, "Top"});
    EXPECT_EQ(Step(""), "\r\nLogin: ");
    // Unknown names are refused and the name is asked again. A known level name such as
    // "superuser" asks for that level's password.
    EXPECT_EQ(Step("NO"), "\r\n\r\nPERMISSION DENIED\r\n\r\nLogin: ");
    EXPECT_EQ(Step("guest"), "\r\n\r\nPERMISSION DENIED\r\n\r\nLogin: ");
    EXPECT_EQ(Step("superuser"), "\r\nPassword: ");
    EXPECT_EQ(Step("wrong"), "\r\n\r\nINVALID PASSWORD\r\n\r\nPassword: ");
    EXPECT_EQ(Step("wrong"), "\r\n\r\nINVALID PASSWORD\r\n\r\nPassword: ");
    // The password was set as "Top", so the check ignores case. A successful login sets
    // ConLoggedIn and session level 4.
    EXPECT_EQ(Step("tOP"), "\r\nLogged as SUPERUSER\r\n");
    EXPECT_EQ(ConLoggedIn, 1);
    EXPECT_EQ(ConSession->login.GetLevel(), 4);

    ConResetLogin();
    EXPECT_EQ(Step(""), "\r\nLogin: ");
    // With no administrator password, naming that level logs in without a password question.
    EXPECT_EQ(Step("Admin"), "\r\nLogged as ADMINISTRATOR\r\n");
    // The first 9 prompt characters are skipped, the "[hh:mm:ss" part that WithoutClock blanks
    // out; the port's text follows the closing bracket.
    EXPECT_STREQ(ConCpLogin->GetPrompt() + 9, "] MORVEK_ZVK:");
}

TEST_F(LoginDialogue, LevelChangeKeepsThePreviousLoginAfterThreeFailures)
{
    Start({nullptr, "Adm", nullptr});
    EXPECT_EQ(Step(""), "\r\nLogged as USER\r\n");
    // The globals are set by hand to look as if a logged-in user asked to change to level 2, so
    // the next step asks for the password.
    ConSession->request = CLI_REQ_LOGIN_ADMIN;
    ConLoggedIn = 0;
    ConLoginMode = kLoginLegacy;
    ConLoginLevel = 2;
    ConLoginState = kLoginStatePasswordDue;
    EXPECT_EQ(Step(""), "\r\nPassword: ");
    Step("x");
    Step("y");
    // After the third wrong password there is no new question. The console stays logged in at the
    // earlier level 1, instead of ending as in ThreeFailuresEndTheProgram.
    EXPECT_EQ(Step("z"), "\r\n\r\nINVALID PASSWORD\r\n");
    EXPECT_EQ(ConLoggedIn, 1);
    EXPECT_EQ(ConSession->login.GetLevel(), 1);
}

TEST_F(LoginDialogue, UserModesCheckAccountsAfterThePassword)
{
    // In users mode a password is asked for any name, known or not. Refusal only comes after the
    // password.
    Start({nullptr, nullptr, nullptr, kLoginUsers});
    EXPECT_EQ(Step(""), "\r\nLogin: ");
    EXPECT_EQ(Step("bob"), "\r\nPassword: ");
    EXPECT_EQ(Step("pw"), "\r\n\r\nPERMISSION DENIED\r\n\r\nLogin: ");
    EXPECT_EQ(Step(std::string(40, 'n')), "\r\nPassword: ");
    // After the 40-character name the pending user name is still empty, so the over-long name is
    // not stored.
    EXPECT_STREQ(ConPendingUser.userName, "");
    EXPECT_EQ(Step("pw"), "\r\n\r\nPERMISSION DENIED\r\n\r\nLogin: ");
}

TEST_F(LoginDialogue, ThreeFailuresEndTheProgram)
{
    Start({"u", nullptr, nullptr});
    Step("");
    // Three wrong login names end a child process with code 5. The child's failures do not reach
    // this process, so the parent's dialogue is still waiting for a name.
    EXPECT_EXIT(
        {
            Step("a");
            Step("b");
            Step("c");
        },
        testing::ExitedWithCode(5), "");
    // Here a valid name is given in the parent, and then three wrong passwords end a second child
    // with code 6.
    Step("user");
    EXPECT_EXIT(
        {
            Step("a");
            Step("b");
            Step("c");
        },
        testing::ExitedWithCode(6), "");
}

}  // namespace

// ---- Command loop over a command file ----

namespace {

// Runs the whole command loop over a command file in a death-test child. It compares the output
// file, which is settled first as the start-up would do, byte for byte.
class CommandLoop : public LoginDialogue {
protected:
    // Runs the loop over the commands until the program ends; returns the
    // output file.
    std::string RunLoop(const std::string& commands, int exitCode)
    {
        char cmd[] = "/tmp/zvk_loop_cmd_XXXXXX";
        int fd = ::mkstemp(cmd);
        EXPECT_EQ(::write(fd, commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
        ::close(fd);
        char out[] = "/tmp/zvk_loop_out_XXXXXX";
        ::close(::mkstemp(out));
        ConInputFile.SetPath(cmd);
        ConInputFile.SetPathFlag(true);
        ConOutputFile.SetPath(out);
        ConOutputFile.SetPathFlag(true);
        EXPECT_TRUE(ConInputFile.Open());
        EXPECT_TRUE(ConOutputFile.Open());
        // The start-up settles the output file before the loop runs.
        EXPECT_TRUE(ConOutputFile.Settle());
        // The loop ends the process itself, so it can only be checked through its exit code in a
        // child.
        EXPECT_EXIT(ConCommandLoop(), testing::ExitedWithCode(exitCode), "");
        ConInputFile.Close();
        ConOutputFile.Close();
        std::ifstream in(out, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        ::unlink(cmd);
        ::unlink(out);
        return s.str();
    }

    static std::string WithoutClock(std::string text)
    {
        // A prompt "[12:34:56] MORVEK…" becomes "[hh:mm:ss] MORVEK…". The 8 characters before "]
        // MORVEK" are only replaced when a '[' stands 9 before it, so other text ending in "]
        // MORVEK" is left as it was.
        for (size_t p = 0; (p = text.find("] MORVEK", p)) != std::string::npos; p += 8)
            if (p >= 9 && text[p - 9] == '[')
                text.replace(p - 8, 8, "hh:mm:ss");
        return text;
    }
};

TEST_F(CommandLoop, ScriptedSessionEchoesCommandsAfterThePrompt)
{
    Start({nullptr, nullptr, nullptr});
    ConLoggedIn = 0;
    ConLoginState = kLoginStateStart;
    // Lines may end with "\r\n" or "\n", and the last line needs no ending. A "# …" line is echoed
    // after the prompt but gets no answer. The end of the file shows one more prompt and then
    // "Program exits.", with exit code 0.
    std::string out = WithoutClock(RunLoop("BOGUS\r\n# note\nlast", 0));
    EXPECT_EQ(out,
              "\r\nLogged as SUPERUSER\r\n"
              "\r\n[hh:mm:ss] MORVEK_ZVK:BOGUS\r\n\r\nBAD COMMAND 'BOGUS'\r\n"
              "\r\n[hh:mm:ss] MORVEK_ZVK:# note"
              "\r\n[hh:mm:ss] MORVEK_ZVK:last\r\n\r\nBAD COMMAND 'last'\r\n"
              "\r\n[hh:mm:ss] MORVEK_ZVK:\r\n\r\nProgram exits.\r\n");
}

// The rows a terminal shows after these bytes: text, carriage returns, line
// feeds and cursor moves; other escape sequences change nothing.
std::vector<std::string> ScreenRows(const std::string& bytes)
{
    // Only '\r', '\n' and ESC [ … A/B/C/D are treated as moves. For example, "\x1b[2;5C" moves 5
    // columns right, because ';' resets n and the last parameter counts. A missing or zero count
    // moves by 1.
    std::vector<std::string> rows(1);
    size_t row = 0, column = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            size_t j = i + 2;
            int n = 0;
            for (; j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';'); ++j)
                n = bytes[j] == ';' ? 0 : n * 10 + (bytes[j] - '0');
            // Example: "\x1b[A" has no digits, so n stays 0 and the move is one step.
            const size_t steps = n > 0 ? static_cast<size_t>(n) : 1;
            switch (j < bytes.size() ? bytes[j] : 0) {
            case 'A': row = row >= steps ? row - steps : 0; break;
            case 'B': row += steps; break;
            case 'C': column += steps; break;
            case 'D': column = column >= steps ? column - steps : 0; break;
            default: break;
            }
            // i stops on the final byte, and the for loop's ++i steps past it. Sequences with
            // other final bytes are skipped whole.
            i = j;
        } else if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            ++row;
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            if (row >= rows.size())
                rows.resize(row + 1);
            std::string& line = rows[row];
            // Writing beyond the row's end pads it with spaces. Writing inside the row overwrites,
            // as a terminal does.
            if (line.size() <= column)
                line.resize(column + 1, ' ');
            line[column++] = c;
        }
        // Keeps a row for the cursor even if nothing has been written to it yet.
        if (row >= rows.size())
            rows.resize(row + 1);
    }
    return rows;
}

TEST_F(CommandLoop, AnswersStayAfterTheirQuestionOnTheScreen)
{
    // Starting from factory defaults with every item marked modified makes leaving ask whether to
    // save.
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    CfgMarkAllModified();
    Start({nullptr, nullptr, nullptr});
    ConLoggedIn = 0;
    ConLoginState = kLoginStateStart;
    // Answers the question does not take end EXIT and LOGOUT; N leaves.
    Type("EXIT\rmaybe\rLOGOUT\rx y\rQUIT\r\rA USER:bob\rC USER:bob\rperhaps\rn\rEXIT\rA\rEXIT\rn\r");
    // The keys are queued before the child starts the loop. std::exit passes the loop's return
    // value on as the exit code, and the parent then reads everything the child showed.
    EXPECT_EXIT(std::exit(ConCommandLoop()), testing::ExitedWithCode(0), "");
    CfgTerm();
    std::vector<std::string> questions;
    // The bytes are replayed into rows. Each answer must therefore stand on the same row right
    // after its question, instead of being moved or erased. Rows without "(N/Y" are ignored.
    for (const std::string& row : ScreenRows(Screen())) {
        if (row.find("(N/Y") != std::string::npos)
            questions.push_back(row);
    }
    const std::vector<std::string> expected = {
        "PROCEED WITH 'SAVE CONF' COMMAND (N/Y/A)?maybe",
        "PROCEED WITH 'SAVE CONF' COMMAND (N/Y/A)?x y",
        "PROCEED WITH 'SAVE CONF' COMMAND (N/Y/A)?",
        "PROCEED ANYWAY (N/Y)?perhaps",
        "PROCEED (N/Y)?n",
        "PROCEED WITH 'SAVE CONF' COMMAND (N/Y/A)?A",
        "PROCEED WITH 'SAVE CONF' COMMAND (N/Y/A)?n",
    };
    EXPECT_EQ(questions, expected);
}

// One key a piece: a Latin-1 keyboard sends a byte for each letter, a UTF-8
// keyboard two for one beyond ASCII.
std::vector<std::string> KeysOfWord(const std::string& latin1, bool utf8)
{
    std::vector<std::string> keys;
    for (char c : latin1) {
        // Example: for 0xFC the UTF-8 keyboard sends 0xC0 | (0xFC >> 6) = 0xC3 and then 0x80 |
        // (0xFC & 0x3F) = 0xBC. This two-byte form covers every code from 0x80 to 0xFF.
        const auto code = static_cast<unsigned char>(c);
        if (utf8 && code >= 0x80)
            keys.push_back({static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))});
        else
            keys.emplace_back(1, c);
    }
    return keys;
}

// A word typed on a Latin-1 keyboard and on a UTF-8 one is stored, displayed
// and shown alike.
TEST_F(CommandLoop, Latin1AndUtf8KeyboardsGiveTheSameLetters)
{
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    Start({nullptr, nullptr, nullptr});
    ASSERT_EQ(Step(""), "\r\nLogged as SUPERUSER\r\n");
    // What the session answers to a line, all its passes.
    auto run = [](const std::string& line) {
        std::memcpy(ConIoBuffer, line.data(), line.size());
        uint32_t length = static_cast<uint32_t>(line.size());
        std::string answer;
        CliResult result;
        do {
            result = ConSession->ExecuteLine(ConIoBuffer, &length, kConIoBufferSize, nullptr, 0);
            answer.append(ConIoBuffer, length);
            length = 0;
        } while (result == CLI_RESULT_MORE_OUTPUT);
        EXPECT_EQ(result, CLI_RESULT_DONE);
        return answer;
    };
    // The literal is split after \xed because a hex escape would otherwise also take the 'a' that
    // follows.
    for (const std::string word : {"M\xfcller", "Jos\xe9 Mar\xed" "a", "\xc4rger"}) {
        // The screen shows the letters in UTF-8.
        std::string shown;
        for (const std::string& key : KeysOfWord(word, true))
            shown += key;
        std::string display[2];
        std::vector<std::string> screen[2];
        for (bool utf8 : {false, true}) {
            std::vector<std::string> keys = KeysOfWord(word, utf8);
            keys.front().insert(0, "S G USER1:\"");
            keys.back() += "\"\r";
            const std::vector<std::string> line = ReadLinesTypedApart(keys, 10);
            // Both keyboards must give the same Latin-1 bytes in the line read, so UTF-8 input is
            // turned into one byte per letter.
            EXPECT_EQ(line[0], "S G USER1:\"" + word + "\"\r") << utf8;
            EXPECT_NE(run(line[0]).find("COMMAND EXECUTED"), std::string::npos);
            Screen();
            // display is indexed by the bool: 0 for the Latin-1 keyboard, 1 for UTF-8.
            display[utf8] = run("D G\r");
            ConPrintPaged(display[utf8].data(), static_cast<uint32_t>(display[utf8].size()));
            screen[utf8] = ScreenRows(Screen());
        }
        EXPECT_NE(display[0].find("\r\nUSER1:      " + word + "\r\n"), std::string::npos);
        EXPECT_EQ(display[1], display[0]);
        // The stored text holds Latin-1 bytes, but the screen shows them as UTF-8, the same bytes
        // KeysOfWord builds for a UTF-8 keyboard.
        EXPECT_NE(std::find(screen[0].begin(), screen[0].end(), "USER1:      " + shown), screen[0].end());
        EXPECT_EQ(screen[1], screen[0]);
    }
    CfgTerm();
}

TEST_F(CommandLoop, LoginFailuresFromTheCommandFile)
{
    Start({"Secret", nullptr, nullptr});
    ConLoggedIn = 0;
    ConLoginState = kLoginStateStart;
    // A password read from the command file is written as one '*' per character: 3 for "bad", 5
    // for "worse". After three wrong passwords the loop exits with code 6.
    EXPECT_EQ(RunLoop("user\nbad\nworse\nwrong\n", 6),
              "\r\nLogin: user\r\nPassword: ***"
              "\r\n\r\nINVALID PASSWORD\r\n\r\nPassword: *****"
              "\r\n\r\nINVALID PASSWORD\r\n\r\nPassword: *****"
              "\r\n\r\nINVALID PASSWORD\r\n\r\n\r\nProgram exits.\r\n");
    // The login globals are reset before the second run so it starts again at the name question.
    ConLoginState = kLoginStateStart;
    ConLoginFailures = 0;
    // Three unknown names each get PERMISSION DENIED, and the third ends the loop with code 5.
    EXPECT_EQ(RunLoop("guest\nroot\nadmin!\n", 5),
              "\r\nLogin: guest\r\n\r\nPERMISSION DENIED\r\n\r\nLogin: root\r\n\r\nPERMISSION DENIED\r\n\r\nLogin: admin!"
              "\r\n\r\nPERMISSION DENIED\r\n\r\n\r\nProgram exits.\r\n");
}

}  // namespace

namespace {

TEST(ControlPortLogin, ReadsTheControlPortOfTheStore)
{
    ASSERT_EQ(CfgInit(), 0);
    // The test store holds one control port, created at index 7 with the defaults, which the login
    // object below reads.
    ASSERT_EQ(PortCreateBlock(176, 7), 0);
    PortSetDefaults(7);
    // The text parameter is length-prefixed: byte 0 gives 4, and "TEST" follows.
    uint8_t pi[17] = {4, 'T', 'E', 'S', 'T'};
    uint32_t length = sizeof(pi);
    ASSERT_EQ(PortSetParam(7, 8, pi, &length), 0);
    CCpLogin login(7);
    EXPECT_STREQ(login.GetPiText(), "TEST");
    EXPECT_EQ(login.GetLoginMode(), 0);
    // With no password set, the highest level, 4, is entered automatically.
    EXPECT_EQ(login.GetAutoLoginLevel(0), 4);

    cPasswordDigest digest;
    digest.Init();
    digest.SetFromText("Pass", true);
    length = sizeof(digest);
    // After the digest is written under parameter 15, the checks below show it acting as the
    // level-2 password.
    ASSERT_EQ(PortSetParam(7, 15, &digest, &length), 0);
    uint8_t other[17] = {2, 'X', 'Y'};
    length = sizeof(other);
    ASSERT_EQ(PortSetParam(7, 8, other, &length), 0);
    // Store changes are not seen until Refresh: the password still counts as empty, and the text
    // is still "TEST", until Refresh reads the port again.
    EXPECT_TRUE(login.IsPwdaEmpty());
    EXPECT_TRUE(login.Refresh());
    EXPECT_FALSE(login.IsPwdaEmpty());
    // Once level 2 has a password, the automatic level drops to 1, as in the legacy table where
    // only an administrator password was set.
    EXPECT_EQ(login.GetAutoLoginLevel(0), 1);
    // The digest was built from "Pass", so the check ignores case. The password is also only
    // accepted for level 2, not level 3.
    EXPECT_TRUE(login.CheckLevelPassword(0, 2, "pASS"));
    EXPECT_FALSE(login.CheckLevelPassword(0, 2, "other"));
    EXPECT_FALSE(login.CheckLevelPassword(0, 3, "pASS"));
    EXPECT_STREQ(login.GetPiText(), "XY");
    CfgTerm();
}

}  // namespace
