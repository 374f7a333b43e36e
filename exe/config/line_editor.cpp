/*
 * Reads one input line into ConIoBuffer, either from the open command file or by editing keys
 * typed at the console. ConReadLine picks the source: ReadFromFile gathers bytes up to a line end,
 * while cLineEditor turns each key from ConReadKey into changes to its buffer and to the screen,
 * keeping m_cursor and m_length in step with the console cursor. Both paths copy the finished line
 * to the output file through CopyLine, with secrets masked, or with every character shown as a
 * star while a password is typed. The editor reads the login state to decide how to echo
 * characters and which keys work.
 */
#include "exe/config/line_editor.h"

#include <cstdlib>
#include <cstring>

#include "cli/secret_keywords.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "exe/config/con_front.h"
#include "exe/config/con_history.h"
#include "exe/config/con_state.h"
#include "exe/config/console_window.h"
#include "exe/config/key_codes.h"
#include "exe/config/login_dialogue.h"
#include "exe/config/paging.h"

namespace {

constexpr int kCtrlX = 24;
constexpr int kCtrlZ = 26;

// Shared by every editor; ConSetInsertMode changes it together with the cursor shape.
bool g_insertMode = true;
// The command file ended after an unfinished last line.
bool g_inputEnded = false;

// The dialogue waits for a password: such lines echo and copy as stars and are kept out of the
// history.
bool InPasswordState() { return !ConLoggedIn && ConLoginState == kLoginStatePassword; }
// In a text entry, finished lines keep their end character, and a key that does not fit ends the
// line instead of beeping.
bool InTextEntry() { return ConLoggedIn && ConSession && ConSession->request == CLI_REQ_TEXT_ENTRY; }
// Cursor and history keys work only here: logged in, or no dialogue step pending.
bool OutsideLoginDialogue() { return ConLoggedIn || ConLoginState == kLoginStateNone; }

// Copies a finished line to the output file as the screen shows it.
void CopyLine(const char* line, uint32_t length)
{
    // An empty line, or a missing output file, copies nothing.
    if (length == 0 || !ConOutputFile.IsOpen())
        return;
    char copy[kConFileLineMax + 1];
    // Longer lines are cut so the copy fits; the copy is never terminated, since its length is
    // passed along.
    if (length > kConFileLineMax)
        length = kConFileLineMax;
    if (InPasswordState())
        std::memset(copy, '*', length);
    else if (InTextEntry())
        std::memcpy(copy, line, length);
    else
        ConMaskSecrets(line, length, copy);
    // A line of the command file is not shown: it goes with the next text.
    if (ConInputFile.IsOpen())
        ConOutputFile.WriteWithNext(copy, length);
    else
        ConOutputFile.Write(copy, length);
}

// std::exit after ConExit ends the program with status 0 whatever ConExit does.
[[noreturn]] void EndOfCommands()
{
    ConExit(0, 0);
    std::exit(0);
}

// CR bytes are dropped, and LF ends the line without being stored. For example, the bytes
// "show\r\n" give "show" with length 4, or "show\r" with length 5 in a text entry. It returns 0,
// or ends the program.
int ReadFromFile(uint32_t* length)
{
    char* line = ConIoBuffer;
    uint32_t n = 0;
    // The previous call ran an unfinished last line, so this call ends the commands.
    if (g_inputEnded)
        EndOfCommands();
    for (;;) {
        ConPollCloseEvent();
        char c = 0;
        const int got = ConInputFile.NextByte(&c);
        if (got > 0) {
            if (c == '\r')
                continue;
            if (c == '\n')
                break;
            line[n++] = c;
            // A line of kConFileLineMax bytes ends here without its LF; its remaining bytes start
            // the next line.
            if (n == kConFileLineMax)
                break;
        } else if (got == 0) {
            // An unfinished last line still runs; the program ends after it.
            if (n == 0)
                EndOfCommands();
            g_inputEnded = true;
            break;
        } else {
            // A read error ends the line; one that leaves nothing to run ends
            // the commands, so that a lasting error cannot repeat for ever.
            if (n == 0)
                EndOfCommands();
            break;
        }
    }
    line[n] = '\0';
    CopyLine(line, n);
    // A text entry keeps its line ends, as the console editor gives them.
    if (InTextEntry() && n < kConFileLineMax) {
        line[n++] = '\r';
        line[n] = '\0';
    }
    *length = n;
    return 0;
}

// The console editor of one line.
class cLineEditor {
public:
    explicit cLineEditor(char* line) : m_line(line) {}

    // Keys are read until Key gives 0 or 1. The length then includes the line end that End appends
    // when logged in.
    int Run(uint32_t* length)
    {
        for (;;) {
            int32_t key = ConReadKey();
            int result = Key(key);
            if (result >= 0) {
                *length = m_length;
                return result;
            }
        }
    }

private:
    // -1 to go on editing, otherwise the result of the line.
    int Key(int32_t key)
    {
        // A line that holds kConLineMax characters refuses any further character.
        bool full = m_length >= kConLineMax;
        // Codes 0x20..0xFF are characters: printable ASCII, plus the one-byte codes that KeyDecode
        // gives for 0x80..0xFF.
        if (key >= 0x20 && key <= 0xFF) {
            if (full)
                return Refuse();
            Place(static_cast<char>(key));
            return -1;
        }
        // Ctrl-Z and Ctrl-X are stored as characters only in a text entry or before login; in
        // commands they beep.
        if (key == kCtrlZ || key == kCtrlX) {
            if (full)
                return Refuse();
            if (InTextEntry() || !ConLoggedIn)
                Place(static_cast<char>(key));
            else
                ConBeep();
            return -1;
        }
        switch (key) {
        case kKeyBackspace:
            if (m_cursor > 0)
                Backspace();
            return -1;
        case kKeyEnter:
        case kKeyLineFeed:
            return End(static_cast<char>(key));
        // Esc always clears the line. At a start-up question it also ends the read with 1 and an
        // empty line.
        case kKeyEsc:
            ClearLine();
            if (!ConLoggedIn && ConLoginState == kLoginStateNone) {
                m_line[0] = '\0';
                return 1;
            }
            return -1;
        case kKeyHome:
        case kKeyEnd:
        case kKeyLeft:
        case kKeyRight:
        case kKeyUp:
        case kKeyDown:
        case kKeyInsert:
            if (OutsideLoginDialogue())
                Move(key);
            return -1;
        case kKeyDelete:
            if (m_cursor < m_length)
                Delete();
            return -1;
        case kKeyAltF4:
            ConCleanup();
            std::exit(0);
        case kKeyAltF8:
        case kKeyAltF9:
            // The ALT handlers return true before login, which makes AltKey drop the line.
            return AltKey(key == kKeyAltF8 ? ConKeyAltF8() : ConKeyAltF9());
        case kKeyAltF10:
            ConResetWindow(false);
            return -1;
        default:
            break;
        }
        // Control codes not handled above are refused; 0, meaning no key, and other unhandled
        // codes are ignored.
        if (key > 0 && key < 0x20)
            return Refuse();
        return -1;
    }

    // A key that does not fit: a beep, except in a text entry, where it ends
    // the line as it stands.
    int Refuse()
    {
        if (InTextEntry()) {
            m_line[m_length] = '\0';
            return 0;
        }
        ConBeep();
        return -1;
    }

    // With endLine set, the read ends with an empty line. Otherwise the line is written again
    // after the new prompt, and the cursor steps back to m_cursor. For example, "abc" with the
    // cursor at 1 writes "abc" and then steps left twice.
    int AltKey(bool endLine)
    {
        if (endLine) {
            m_length = 0;
            m_cursor = 0;
            m_line[0] = '\0';
            return 0;
        }
        // Logged in: the message and the prompt were printed; the line goes
        // on after the new prompt.
        ConWriteBytes(m_line, m_length);
        for (uint32_t i = m_cursor; i < m_length; ++i)
            StepLeft();
        return -1;
    }

    void Move(int32_t key)
    {
        switch (key) {
        case kKeyHome:
            while (m_cursor > 0) {
                StepLeft();
                --m_cursor;
            }
            break;
        case kKeyEnd:
            while (m_cursor < m_length) {
                StepRight();
                ++m_cursor;
            }
            break;
        case kKeyLeft:
            if (m_cursor > 0) {
                StepLeft();
                --m_cursor;
            }
            break;
        case kKeyRight:
            if (m_cursor < m_length) {
                StepRight();
                ++m_cursor;
            }
            break;
        case kKeyUp:
            if (ConLineHistory)
                ConLineHistory->Older();
            ShowHistory();
            break;
        case kKeyDown:
            if (ConLineHistory)
                ConLineHistory->Newer();
            ShowHistory();
            break;
        case kKeyInsert:
            ConSetInsertMode(!g_insertMode);
            break;
        default:
            break;
        }
    }

    // At column 0 this wraps to the last column of the row above; with a maximum column of 89,
    // (0,5) becomes (89,4).
    static void LeftOf(int* column, int* row)
    {
        if (*column > 0) {
            --*column;
        } else {
            *column = ConGetMaxColumn();
            --*row;
        }
    }

    static void RightOf(int* column, int* row)
    {
        if (*column < ConGetMaxColumn()) {
            ++*column;
        } else {
            *column = 0;
            ++*row;
        }
    }

    // Moves only the console cursor, across row ends; the caller updates m_cursor.
    static void StepLeft()
    {
        int column = ConCursorColumn(), row = ConCursorRow();
        LeftOf(&column, &row);
        ConSetCursor(column, row);
    }

    static void StepRight()
    {
        int column = ConCursorColumn(), row = ConCursorRow();
        RightOf(&column, &row);
        ConSetCursor(column, row);
    }

    // At the end of the line the character is appended. In overwrite mode it replaces the
    // character under the cursor and keeps the length. In insert mode the tail shifts right and is
    // written again: "ac" with the cursor at 1 plus 'b' gives "abc", writes "bc", and leaves the
    // cursor at 2.
    void Place(char c)
    {
        if (InPasswordState()) {
            ConWriteChar('*');
            m_line[m_cursor++] = c;
            ++m_length;
            return;
        }
        if (m_cursor == m_length) {
            ConWriteChar(static_cast<unsigned char>(c));
            m_line[m_cursor++] = c;
            ++m_length;
            return;
        }
        if (!g_insertMode) {
            ConWriteChar(static_cast<unsigned char>(c));
            m_line[m_cursor++] = c;
            return;
        }
        std::memmove(&m_line[m_cursor + 1], &m_line[m_cursor], m_length - m_cursor);
        m_line[m_cursor] = c;
        ++m_length;
        // The target cell is taken before the tail is written, because writing moves the console
        // cursor to the tail's end.
        int column = ConCursorColumn(), row = ConCursorRow();
        RightOf(&column, &row);
        ConWriteBytes(&m_line[m_cursor], m_length - m_cursor);
        ++m_cursor;
        ConSetCursor(column, row);
    }

    // Moves the characters after the cursor one place left on the screen,
    // with a blank over the last cell; the console cursor stays.
    void CloseGap()
    {
        int column = ConCursorColumn(), row = ConCursorRow();
        std::memmove(&m_line[m_cursor], &m_line[m_cursor + 1], m_length - m_cursor - 1);
        --m_length;
        ConWriteBytes(&m_line[m_cursor], m_length - m_cursor);
        ConWriteChar(' ');
        ConSetCursor(column, row);
    }

    // Key calls this only when m_cursor > 0.
    void Backspace()
    {
        StepLeft();
        --m_cursor;
        CloseGap();
    }

    void Delete() { CloseGap(); }

    // Walks to the start of the line, blanks m_length cells and returns there; the old bytes stay
    // in m_line but no longer count.
    void ClearLine()
    {
        for (uint32_t i = 0; i < m_cursor; ++i)
            StepLeft();
        int column = ConCursorColumn(), row = ConCursorRow();
        for (uint32_t i = 0; i < m_length; ++i)
            ConWriteChar(' ');
        ConSetCursor(column, row);
        m_length = 0;
        m_cursor = 0;
    }

    // A line that carries a typed secret is not kept at all: recalled, its
    // mask would be sent as the new value.
    void AddToHistory()
    {
        if (!ConLineHistory)
            return;
        char masked[kConLineMax + 1];
        const uint32_t length = m_length < kConLineMax ? m_length : kConLineMax;
        ConMaskSecrets(m_line, length, masked);
        if (std::memcmp(masked, m_line, length) != 0) {
            ConLineHistory->StopBrowsing();
            return;
        }
        // End has terminated the line, so length + 1 bytes include the '\0'.
        ConLineHistory->Add(m_line, length + 1);
    }

    // Stored sizes count the terminator: an entry "show" of size 5 gives length 4. A missing or
    // empty entry leaves the line cleared.
    void ShowHistory()
    {
        ClearLine();
        uint32_t size = 0;
        if (!ConLineHistory || !ConLineHistory->Get(m_line, kConLineMax + 1, &size) || size == 0)
            return;
        m_length = size - 1;
        m_cursor = m_length;
        ConWriteBytes(m_line, m_length);
    }

    // The line is terminated before it is copied or added to the history. Only after that, when
    // logged in, does it get its end character for the caller.
    int End(char key)
    {
        ConWriteChar(key);
        m_line[m_length] = '\0';
        CopyLine(m_line, m_length);
        if (ConLoggedIn) {
            if (!InTextEntry())
                AddToHistory();
            m_line[m_length++] = key;
            m_line[m_length] = '\0';
        } else if (!InPasswordState()) {
            AddToHistory();
        }
        return 0;
    }

    char* m_line;
    uint32_t m_length = 0;
    uint32_t m_cursor = 0;
};

}  // namespace

// The cursor shape follows the mode, so the user can see which one is active.
void ConSetInsertMode(bool on)
{
    g_insertMode = on;
    if (on)
        ConCursorInsert();
    else
        ConCursorOverwrite();
}

bool ConGetInsertMode() { return g_insertMode; }

// Masking keeps the length, so the same length is returned.
uint32_t ConMaskSecrets(const char* line, uint32_t length, char* out)
{
    CliMaskSecrets(line, length, out);
    return length;
}

int ConReadLine(uint32_t* length)
{
    *length = 0;
    // Without a buffer, no line is read and the length stays 0.
    if (!ConIoBuffer)
        return 0;
    ConIoBuffer[0] = '\0';
    if (ConInputFile.IsOpen())
        return ReadFromFile(length);
    ConPollCloseEvent();
    // A new editor per line starts empty, with the cursor at 0.
    cLineEditor editor(ConIoBuffer);
    return editor.Run(length);
}
