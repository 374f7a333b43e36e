/*
 * Writes output in pages. ConPrintPaged cuts text into pieces and counts the lines it writes in
 * g_lineCounter; when the page height is reached, it asks for more before going on. In mode 1 a
 * page is one row shorter than the screen; in mode 0 a page is 9999 lines. ALT-F8 and ALT-F9
 * switch the mode, print a message and restore the prompt of the command loop or of the login
 * dialogue. ConUpdatePageMetrics recomputes the page height and last column from the screen, and
 * the line editor wraps the cursor at that column.
 */
#include "exe/config/paging.h"

#include <cstring>

#include "cli/cp_login.h"
#include "cli/session.h"
#include "exe/config/con_state.h"
#include "exe/config/console_window.h"
#include "exe/config/login_dialogue.h"

namespace {

constexpr int kBufferHeight = 9999;
constexpr uint32_t kPieceMax = 128;
constexpr const char* kMorePrompt =
    "------------ press SPACE or RETURN to continue or press Q to break ------------";
constexpr uint32_t kMorePromptLength = 79;
static_assert(sizeof("------------ press SPACE or RETURN to continue or press Q to break ------------") - 1 ==
              kMorePromptLength);

int g_pagingMode = 0;
int g_pageHeight = kBufferHeight;
int g_maxColumn = 89;
int g_lineCounter = 0;
// Set by Q at the more prompt, and kept until ConClearBreak.
bool g_break = false;

// The next piece of the text: up to 128 bytes, ending after the first CR
// that has a byte after it (and after that byte when it is LF).
uint32_t CutPiece(const char* text, uint32_t available, int* lines)
{
    // "ab\r\ncd" gives a piece of 4 bytes and one line. A CR as the last byte does not end a
    // piece, and a NUL ends the text.
    uint32_t limit = available < kPieceMax ? available : kPieceMax;
    uint32_t size = static_cast<uint32_t>(strnlen(text, limit));
    *lines = 0;
    for (uint32_t i = 0; i + 1 < size; ++i) {
        if (text[i] == '\r') {
            *lines = 1;
            return text[i + 1] == '\n' ? i + 2 : i + 1;
        }
    }
    return size;
}

struct cAltKeyTexts {
    int mode;
    const char* changed;
    const char* cannot;
    const char* already;
};

constexpr cAltKeyTexts kAltF8 = {0, "ALT-F8: changed to non-paged output\r\n", "ALT-F8: cannot change to non-paged output\r\n",
                                 "ALT-F8: already in non-paged output\r\n"};
constexpr cAltKeyTexts kAltF9 = {1, "ALT-F9: changed to paged output\r\n", "ALT-F9: cannot change to paged output\r\n",
                                 "ALT-F9: already in paged output\r\n"};

// Joins the two strings into at most 127 bytes, cutting the second, and prints the result through
// paging.
void PrintLine(const char* first, const char* second)
{
    char text[128];
    size_t a = strnlen(first, sizeof(text) - 1);
    std::memcpy(text, first, a);
    size_t b = strnlen(second, sizeof(text) - 1 - a);
    std::memcpy(text + a, second, b);
    text[a + b] = '\0';
    ConPrintPaged(text, static_cast<uint32_t>(a + b));
}

// Returns whether the editor should drop its line: false when logged in, after the prompt is
// printed again.
bool AltKey(const cAltKeyTexts& t)
{
    const char* message;
    if (g_pagingMode != t.mode) {
        ConSetPagingMode(t.mode);
        message = g_pagingMode == t.mode ? t.changed : t.cannot;
    } else {
        ConClearScreen();
        message = t.already;
    }
    g_lineCounter = 0;
    PrintLine("\r\n", message);
    if (ConLoggedIn) {
        PrintLine("\r\n", ConCpLogin ? ConCpLogin->GetPrompt() : "");
        return false;
    }
    // A name prompt starts over at Start. An interrupted password shows its login name again, and
    // PasswordDue prompts for the password once more.
    if (ConLoginState == kLoginStateName) {
        ConLoginState = kLoginStateStart;
    } else if (ConLoginState == kLoginStatePassword) {
        PrintLine("\r\nLogin: ", ConLoginMode == kLoginLegacy ? ConLegacyName : ConPendingUser.userName);
        ConLoginState = kLoginStatePasswordDue;
    }
    return true;
}

}  // namespace

void ConPrintPaged(const char* text, uint32_t length)
{
    if (!text || length == 0)
        return;
    uint32_t offset = 0;
    for (;;) {
        // Metrics are read again for each page, so a resized screen takes effect.
        ConUpdatePageMetrics();
        // The pieces that fit the page are written together.
        const uint32_t start = offset;
        bool ended = false;
        while (g_lineCounter < g_pageHeight && offset < length) {
            int lines = 0;
            uint32_t size = CutPiece(text + offset, length - offset, &lines);
            // A NUL at the offset ends the text.
            if (size == 0) {
                ended = true;
                break;
            }
            offset += size;
            g_lineCounter += lines;
        }
        ConWriteBytes(text + start, offset - start);
        if (ended || offset >= length)
            return;
        // The more prompt appears only on an interactive console with console settings; otherwise
        // the counter restarts and writing goes on.
        if (!ConOutputFile.IsOpen() && !ConInputFile.IsOpen() && ConOptions.consoleSettings)
            g_lineCounter = ConAskMore();
        else
            g_lineCounter = 0;
        if (g_break)
            return;
    }
}

int ConAskMore()
{
    ConWriteText(kMorePrompt);
    for (;;) {
        int key = ConReadKey() & 0xFF;
        if (key == 'Q' || key == 'q') {
            g_break = true;
            return -1;
        }
        if (key == ' ' || key == '\r') {
            for (uint32_t i = 0; i < kMorePromptLength; ++i)
                ConWriteText("\b \b");
            // Space allows a full new page; Return sets the counter to one line below the page
            // height, so one more line is shown.
            return key == ' ' ? 0 : g_pageHeight - 1;
        }
    }
}

bool ConSetPagingMode(int mode)
{
    // The change is refused without console settings, for the same mode, or while the mode is 2 or
    // more.
    if (!ConOptions.consoleSettings || mode == g_pagingMode || g_pagingMode >= 2)
        return false;
    ConClearScreen();
    g_pagingMode = mode;
    ConSetCursor(0, 0);
    ConUpdatePageMetrics();
    return true;
}

int ConGetPagingMode() { return g_pagingMode; }

void ConUpdatePageMetrics()
{
    g_pageHeight = g_pagingMode == 1 ? ConScreenRows() - 1 : kBufferHeight;
    // The height is at least 1, so even a one-row screen pages.
    if (g_pageHeight < 1)
        g_pageHeight = 1;
    g_maxColumn = ConScreenColumns() - 1;
}

int ConGetPageHeight() { return g_pageHeight; }
int ConGetMaxColumn() { return g_maxColumn; }

void ConInitPaging()
{
    g_pagingMode = 0;
    ConUpdatePageMetrics();
}

void ConSetLineCounter(int count) { g_lineCounter = count; }
bool ConIsBreakSet() { return g_break; }
void ConClearBreak() { g_break = false; }

bool ConKeyAltF8() { return AltKey(kAltF8); }
bool ConKeyAltF9() { return AltKey(kAltF9); }
