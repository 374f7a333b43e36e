/*
 * Drives the terminal for the console front end. ConTerminalAttach switches a terminal keyboard to
 * raw mode, and ConReadKey takes keys through KeyDecode over cKeyboardSource, or as plain bytes
 * when the input is not a terminal. Every output call goes through a short-lived cScreenWriter
 * that follows the cursor in g_term and sends its bytes in few writes. Close signals only record
 * the signal and wake a self-pipe; the keyboard wait or ConPollCloseEvent then runs the close
 * path, which settles the output file, restores the keyboard and ends the process. ConConsoleSetup
 * and ConConsoleRestore bracket a session: the first applies the saved window settings and
 * installs the signals, the second saves the settings, puts the window back and removes the
 * signals.
 */
#include "exe/config/console_window.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "common/text/text_stream.h"
#include "exe/config/con_front.h"
#include "exe/config/con_state.h"
#include "exe/config/key_codes.h"
#include "exe/config/key_decoder.h"
#include "exe/config/paging.h"

namespace {

// Width used when the output is not a terminal or its size cannot be read (see ReadSize).
constexpr int kBufferColumns = 90;
constexpr int kDefaultColumns = 90;
constexpr int kDefaultRows = 50;
// Wait for the next byte of a key sequence or of a UTF-8 character: a slow
// link may split them; a lone Esc acts when it is over.
constexpr int kSequenceGapMs = 200;
constexpr int kCtrlC = 3;

// Console state.
struct cTerminal {
    bool initialised = false;
    int inFd = 0;
    int outFd = 1;
    bool inTty = false;
    bool outTty = false;
    bool rawSet = false;
    termios saved{};
    // Cursor as the program moved it; row 0 is the top after a clear.
    int column = 0;
    int row = 0;
    int columns = kDefaultColumns;
    int rows = kDefaultRows;
};

// Window values of the settings file and of the set-up.
struct cWindow {
    int columns = kDefaultColumns;
    int rows = kDefaultRows;
    bool maximise = false;
    int savedColumns = 0;
    int savedRows = 0;
    bool shaped = false;
};

cTerminal g_term;
cWindow g_window;
ConCtrlHandler g_ctrlHandler = nullptr;
bool g_signalsSet = false;
// OnCloseSignal writes a byte here, so a poll on the keyboard also wakes for a signal that arrives
// just before it starts waiting. Both ends are set non-blocking, so neither the handler's write
// nor the drain loop can block.
int g_selfPipe[2] = {-1, -1};
volatile sig_atomic_t g_pendingSignal = 0;
// Starts at 1 so that the first size query asks the terminal; each SIGWINCH sets it again.
volatile sig_atomic_t g_sizeChanged = 1;

void OnCloseSignal(int sig)
{
    // write may change errno, and the interrupted code must see its own errno. The handler does
    // only a flag store and a write, because nothing more is allowed inside a signal handler.
    int saved = errno;
    g_pendingSignal = sig;
    if (g_selfPipe[1] >= 0) {
        char b = 1;
        [[maybe_unused]] ssize_t n = ::write(g_selfPipe[1], &b, 1);
    }
    errno = saved;
}

void OnSizeSignal(int) { g_sizeChanged = 1; }

void RestoreKeyboard()
{
    // rawSet is cleared after the first restore, so the atexit hook, ConTerminalDetach and the
    // close path can each call this without effect after the first call.
    if (g_term.rawSet) {
        ::tcsetattr(g_term.inFd, TCSADRAIN, &g_term.saved);
        g_term.rawSet = false;
    }
}

void EnsureInit()
{
    if (g_term.initialised)
        return;
    g_term.initialised = true;
    // These two flags decide raw mode, size queries and whether any escape sequence is sent.
    g_term.inTty = ::isatty(g_term.inFd) == 1;
    g_term.outTty = ::isatty(g_term.outFd) == 1;
}

void RawWrite(const char* p, size_t n)
{
    // A partial write continues from where it stopped, and EINTR retries. Any other error or a
    // zero-byte write drops the rest of the text silently.
    while (n > 0) {
        ssize_t w = ::write(g_term.outFd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void Control(const char* sequence)
{
    EnsureInit();
    if (g_term.outTty)
        RawWrite(sequence, std::strlen(sequence));
}

void ReadSize()
{
    if (!g_sizeChanged)
        return;
    g_sizeChanged = 0;
    winsize ws{};
    // For example, when the ioctl fails or reports 0 columns, the screen counts as 90 x 50.
    if (g_term.outTty && ::ioctl(g_term.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        g_term.columns = ws.ws_col;
        g_term.rows = ws.ws_row;
    } else {
        g_term.columns = kBufferColumns;
        g_term.rows = kDefaultRows;
    }
}

// Output to a terminal: the cursor is followed, a character in the last
// column wraps at once, control characters the console does not act on and
// bytes the terminal could take as its own sequences are shown as '?', and
// bytes 0xA0..0xFF are sent as their UTF-8 characters.
class cScreenWriter {
public:
    void Put(unsigned char c)
    {
        int width = ConScreenColumns();
        switch (c) {
        case '\r':
            g_term.column = 0;
            Emit(c);
            return;
        case '\n':
            g_term.column = 0;
            ++g_term.row;
            Emit(c);
            return;
        case '\b':
            // On a non-terminal, or on the top row, the backspace is sent as it is; at column 0
            // the recorded column stays 0.
            if (g_term.column > 0 || !g_term.outTty || g_term.row == 0) {
                if (g_term.column > 0)
                    --g_term.column;
                Emit(c);
                return;
            }
            // Back over a wrapped row: the terminal's backspace stops at
            // column 0, so the cursor goes to the last column of the row above.
            g_term.column = width - 1;
            --g_term.row;
            EmitText("\x1b[A\r");
            // For example, at width 80 and row 3 column 0, the cursor goes to row 2 column 79
            // through "\x1b[A\r\x1b[79C".
            if (width > 1) {
                EmitText("\x1b[");
                EmitNumber(width - 1);
                Emit('C');
            }
            return;
        case 7:
            Emit(c);
            return;
        case '\t': {
            // For example, column 13 gives next 16, so three spaces are printed. Column 77 at
            // width 80 gives 80, which is clipped to 79, so the tab never causes a wrap.
            int next = (g_term.column / 8 + 1) * 8;
            if (next >= width)
                next = width - 1;
            while (g_term.column < next)
                Printable(' ', width);
            return;
        }
        default:
            break;
        }
        // Bytes go out unchanged when the output is not a terminal, but the column still advances,
        // so the recorded position stays consistent.
        if (!g_term.outTty) {
            Emit(c);
            Advance(width);
            return;
        }
        Printable(c, width);
    }

    void Flush()
    {
        RawWrite(m_buffer, m_length);
        m_length = 0;
    }

private:
    void Printable(unsigned char c, int width)
    {
        if (!g_term.outTty) {
            Emit(c);
        } else if (c >= 0xA0) {
            // Bytes 0xA0..0xFF are treated as Latin-1: 0xE9 becomes 0xC3 0xA9.
            Emit(static_cast<char>(0xC0 | (c >> 6)));
            Emit(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x20 || c >= 0x7F) {
            Emit('?');
        } else {
            Emit(c);
        }
        Advance(width);
    }

    void Advance(int width)
    {
        // For example, at width 80 a character in column 79 moves the cursor to column 0 of the
        // next row, and CR LF is sent so the terminal's cursor moves there at once instead of
        // waiting to wrap.
        if (++g_term.column < width)
            return;
        g_term.column = 0;
        ++g_term.row;
        if (g_term.outTty) {
            Emit('\r');
            Emit('\n');
        }
    }

    void EmitText(const char* text)
    {
        while (*text)
            Emit(*text++);
    }

    void EmitNumber(int n)
    {
        char digits[12];
        cTextStream s;
        s.Bind(digits, sizeof(digits));
        s.AppendInt(n);
        EmitText(s.Finish());
    }

    void Emit(char c)
    {
        // When the 512-byte buffer is full, it is written out, so a long text goes out in several
        // writes; the caller's Flush sends the remainder.
        if (m_length == sizeof(m_buffer))
            Flush();
        m_buffer[m_length++] = c;
    }

    char m_buffer[512];
    size_t m_length = 0;
};

// The keyboard is restored here because std::_Exit skips the atexit hooks. For a signal, the
// default action is put back and the signal is raised again, so the process ends with that
// signal's status; sig 0 exits with status 0.
[[noreturn]] void EndByEvent(int sig)
{
    // What the output file kept before the configuration was settled.
    ConOutputFile.Settle();
    RestoreKeyboard();
    if (sig != 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    std::_Exit(0);
}

// The console was closed: the handler runs the cleanup, then the process ends.
[[noreturn]] void CloseConsole(int sig)
{
    if (g_ctrlHandler)
        g_ctrlHandler(kConCloseEvent);
    EndByEvent(sig);
}

void HandlePendingSignal()
{
    // The flag is cleared before acting. SIGINT ends the program without calling the close
    // handler; SIGHUP and SIGTERM go through CloseConsole.
    int sig = g_pendingSignal;
    if (sig == 0)
        return;
    g_pendingSignal = 0;
    if (sig == SIGINT)
        EndByEvent(SIGINT);
    CloseConsole(sig);
}

// Keyboard bytes: waits on the keyboard and the close events together.
class cKeyboardSource : public cKeyByteSource {
protected:
    int ReadByte(bool wait) override
    {
        // The byte is returned from an unsigned char buffer, so a key byte is 0..255 and never
        // collides with -1.
        if (m_pos < m_length)
            return m_buffer[m_pos++];
        for (;;) {
            HandlePendingSignal();
            pollfd fds[2] = {{g_term.inFd, POLLIN, 0}, {g_selfPipe[0], POLLIN, 0}};
            // With wait false, the poll gives up after kSequenceGapMs and -1 is returned. When the
            // pipe could not be made, only the keyboard is watched.
            int n = ::poll(fds, g_selfPipe[0] >= 0 ? 2 : 1, wait ? -1 : kSequenceGapMs);
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
                return -1;
            // The wake-up bytes are drained; the loop then goes back to HandlePendingSignal, which
            // runs the close path.
            if (n > 0 && (fds[1].revents & POLLIN)) {
                char drain[16];
                while (::read(g_selfPipe[0], drain, sizeof(drain)) > 0) {
                }
                continue;
            }
            // r = -1 also covers a failed poll, so errno comes from poll in that case.
            ssize_t r = n > 0 ? ::read(g_term.inFd, m_buffer, sizeof(m_buffer)) : -1;
            if (r > 0) {
                m_length = static_cast<int>(r);
                m_pos = 0;
                return m_buffer[m_pos++];
            }
            if (r < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            // End of input or a read error: a sequence wait just reports -1, while a key wait
            // treats it as the console closing.
            if (!wait)
                return -1;
            // The keyboard is gone: the console counts as closed.
            CloseConsole(0);
        }
    }

private:
    unsigned char m_buffer[64] = {};
    int m_length = 0;
    int m_pos = 0;
};

cKeyboardSource g_keyboard;
// Remembers a CR across calls, so a CR LF split over two reads still counts once.
bool g_lastWasCr = false;

void InstallSignals()
{
    if (g_signalsSet)
        return;
    // The pipe is made once and kept across RemoveSignals. If pipe() fails, the ends stay -1 and
    // the signals still record themselves.
    if (g_selfPipe[0] < 0 && ::pipe(g_selfPipe) == 0) {
        for (int fd : g_selfPipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction sa{};
    // The close signals get sa_flags 0; only SIGWINCH below uses SA_RESTART.
    sa.sa_handler = OnCloseSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGHUP, SIGTERM, SIGINT})
        ::sigaction(sig, &sa, nullptr);
    sa.sa_handler = OnSizeSignal;
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &sa, nullptr);
    g_signalsSet = true;
}

void RemoveSignals()
{
    if (!g_signalsSet)
        return;
    for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGWINCH})
        std::signal(sig, SIG_DFL);
    g_signalsSet = false;
}

void ResizeWindow(int columns, int rows)
{
    EnsureInit();
    // For example, 90 x 50 sends "\x1b[8;50;90t". Setting g_sizeChanged makes the next query read
    // the size the terminal now reports.
    if (!g_term.outTty || (columns == g_term.columns && rows == g_term.rows))
        return;
    char text[32];
    cTextStream s;
    s.Bind(text, sizeof(text));
    s.AppendText("\x1b[8;").AppendInt(rows).AppendChar(';').AppendInt(columns).AppendChar('t');
    Control(s.Finish());
    g_sizeChanged = 1;
}

void SaveWindowSettings()
{
    int columns = kDefaultColumns;
    int rows = kDefaultRows;
    uint32_t maximised = 0;
    // When maximised, the loaded size is saved rather than the maximised one, so the next start
    // still knows the normal size. A non-terminal saves the defaults.
    if (g_window.maximise) {
        columns = g_window.columns;
        rows = g_window.rows;
        maximised = 1;
    } else if (g_term.outTty) {
        g_sizeChanged = 1;
        columns = ConScreenColumns();
        rows = ConScreenRows();
    }
    ConSettingsFile.Save(columns, rows, maximised);
}

}  // namespace

void ConTerminalAttach(int inFd, int outFd)
{
    // The previous keyboard gets its modes back before the state is reset, so attaching to other
    // descriptors does not leave a terminal in raw mode.
    RestoreKeyboard();
    g_term = cTerminal{};
    g_term.inFd = inFd;
    g_term.outFd = outFd;
    g_sizeChanged = 1;
    EnsureInit();
    static bool exitHook = false;
    if (!exitHook) {
        // The keyboard gets its modes back however the process ends.
        std::atexit(RestoreKeyboard);
        exitHook = true;
    }
    // When the input is not a terminal or its modes cannot be read, rawSet stays false and the
    // restores do nothing.
    if (!g_term.inTty || ::tcgetattr(inFd, &g_term.saved) != 0)
        return;
    termios raw = g_term.saved;
    // Every key arrives as it is typed, Ctrl+C and Ctrl+Z included.
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    // read returns as soon as one byte is there, with no timer; timeouts come from poll.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(inFd, TCSADRAIN, &raw) == 0)
        g_term.rawSet = true;
}

void ConTerminalDetach() { RestoreKeyboard(); }

void ConConsoleSetup()
{
    ConTerminalAttach(0, 1);
    if (ConOptions.consoleSettings) {
        // The size before any change is kept, so ConConsoleRestore can put the window back.
        g_window.savedColumns = ConScreenColumns();
        g_window.savedRows = ConScreenRows();
        uint16_t columns = 0, rows = 0;
        uint8_t maximised = 0;
        // When Load fails, the defaults are used and the maximise request is not sent.
        if (ConSettingsFile.Load(&columns, &rows, &maximised)) {
            g_window.columns = columns;
            g_window.rows = rows;
            g_window.maximise = maximised == 1;
        } else {
            g_window.columns = kDefaultColumns;
            g_window.rows = kDefaultRows;
            g_window.maximise = false;
        }
        ResizeWindow(g_window.columns, g_window.rows);
        if (g_window.maximise)
            Control("\x1b[9;1t");
        ConInitPaging();
    }
    ConClearScreen();
    ConSetCtrlHandler(ConCloseHandler, true);
    InstallSignals();
}

void ConConsoleRestore()
{
    if (ConOptions.consoleSettings) {
        // The settings are saved first, while the window still has the user's size; only then is
        // it unmaximised and resized back.
        SaveWindowSettings();
        if (g_window.maximise)
            Control("\x1b[9;0t");
        if (g_window.savedColumns > 0)
            ResizeWindow(g_window.savedColumns, g_window.savedRows);
        if (g_window.shaped)
            Control("\x1b[0 q");
        Control("\x1b[?25h");
    }
    RestoreKeyboard();
    RemoveSignals();
    g_ctrlHandler = nullptr;
}

bool ConResetWindow(bool clearScreen)
{
    if (!ConOptions.consoleSettings)
        return false;
    if (clearScreen)
        ConClearScreen();
    ResizeWindow(kDefaultColumns, kDefaultRows);
    ConUpdatePageMetrics();
    return true;
}

void ConClearScreen()
{
    Control("\x1b[H\x1b[2J");
    g_term.column = 0;
    g_term.row = 0;
}

void ConCursorInsert()
{
    if (!ConOptions.consoleSettings)
        return;
    g_window.shaped = true;
    Control("\x1b[4 q\x1b[?25h");
}

void ConCursorOverwrite()
{
    if (!ConOptions.consoleSettings)
        return;
    g_window.shaped = true;
    Control("\x1b[2 q\x1b[?25h");
}

int32_t ConReadKey()
{
    EnsureInit();
    for (;;) {
        int32_t key;
        if (g_term.inTty) {
            key = KeyDecode(g_keyboard);
            // Without console settings Ctrl+C ends the program, as the
            // system does by default.
            if (key == kCtrlC && !ConOptions.consoleSettings)
                EndByEvent(SIGINT);
        } else {
            // Plain bytes: a line end of CR and LF counts once.
            key = g_keyboard.NextByte(true);
            // Only a LF directly after a CR is dropped; a lone LF or a lone CR is returned.
            bool afterCr = g_lastWasCr;
            g_lastWasCr = key == '\r';
            if (key == '\n' && afterCr)
                continue;
        }
        // Values of 0 and below are skipped, so the caller only ever gets a key.
        if (key > 0)
            return key;
    }
}

int ConWriteChar(int c)
{
    EnsureInit();
    cScreenWriter w;
    w.Put(static_cast<unsigned char>(c));
    w.Flush();
    return c & 0xFF;
}

void ConWriteText(const char* text)
{
    if (text)
        ConWriteBytes(text, static_cast<uint32_t>(std::strlen(text)));
}

void ConWriteBytes(const char* text, uint32_t length)
{
    EnsureInit();
    if (!text)
        return;
    cScreenWriter w;
    for (uint32_t i = 0; i < length; ++i)
        w.Put(static_cast<unsigned char>(text[i]));
    w.Flush();
}

void ConBeep() { ConWriteChar(7); }

void ConSetCursor(int column, int row)
{
    EnsureInit();
    if (g_term.outTty && (column != g_term.column || row != g_term.row)) {
        char text[40];
        cTextStream s;
        s.Bind(text, sizeof(text));
        // The moves are relative to the recorded position. For example, going from row 5 to row 2,
        // column 10 sends "\x1b[3A\r\x1b[10C". On a non-terminal only the recorded position
        // changes.
        if (row < g_term.row)
            s.AppendText("\x1b[").AppendInt(g_term.row - row).AppendChar('A');
        else if (row > g_term.row)
            s.AppendText("\x1b[").AppendInt(row - g_term.row).AppendChar('B');
        s.AppendChar('\r');
        if (column > 0)
            s.AppendText("\x1b[").AppendInt(column).AppendChar('C');
        RawWrite(text, s.GetLength());
    }
    g_term.column = column;
    g_term.row = row;
}

int ConCursorColumn() { return g_term.column; }
int ConCursorRow() { return g_term.row; }

int ConScreenColumns()
{
    EnsureInit();
    ReadSize();
    return g_term.columns;
}

int ConScreenRows()
{
    EnsureInit();
    ReadSize();
    return g_term.rows;
}

void ConSetCtrlHandler(ConCtrlHandler handler, bool add)
{
    // Only one handler is held. Removing a handler that is not the current one does nothing.
    if (add)
        g_ctrlHandler = handler;
    else if (g_ctrlHandler == handler)
        g_ctrlHandler = nullptr;
}

// Lets code that is not waiting on the keyboard run the close path for a signal that has arrived.
void ConPollCloseEvent() { HandlePendingSignal(); }
