/*
 * Turns a fatal code into one error line and ends the process. Other modules install three hooks:
 * one that replaces the exit, one that echoes the line, and one that names configuration blocks.
 * OsFatalError frees the reserve and lets the exit hook act first. It then removes the guarded
 * files, builds the line in a 256-byte stack buffer, echoes it, writes it to standard output and
 * exits with 0.
 */
#include "common/os/fatal_error.h"

#include "common/os/made_file_guard.h"
#include "common/text/text_stream.h"

#include <cstdio>
#include <cstdlib>

namespace {

OsBlockNameFn g_blockName = nullptr;
OsFatalExitFn g_fatalExit = nullptr;
OsFatalEchoFn g_fatalEcho = nullptr;

constexpr size_t kReserveBytes = 64 * 1024;
void* g_reserve = nullptr;

const char* BlockName(uint32_t id)
{
    const char* name = g_blockName ? g_blockName(id) : nullptr;
    return name ? name : "UNKNOWN";
}

struct FixedMessage {
    uint32_t code;
    const char* text;
};

// Fixed texts are written as lines: one more line end follows their own.
constexpr FixedMessage kFixedMessages[] = {
    {19, "ERROR: Unable to restore DAVODIR.BCK\r\n"},
    {20, "ERROR: Missing DAVODIR.BCK and DAVODIR.CFG\r\n"},
    {21, "ERROR: Missing DAVODIR.CFG\r\n"},
};

void BlockMessage(cTextStream& ts, const char* tag, const char* what, uint32_t detail)
{
    ts.AppendText("ERROR: ").AppendText(tag).AppendText(" (").AppendText(what).AppendText(" configuration block: ");
    // Only the low 16 bits of detail are shown and named, so detail 0x00120034 is reported as
    // block 0x34.
    ts.AppendHexFormat(detail & 0xFFFFu, 0, 4).AppendText(" - ").AppendText(BlockName(detail & 0xFFFFu));
    ts.AppendText(")\r\n");
}

}  // namespace

void OsSetBlockNameSource(OsBlockNameFn fn) { g_blockName = fn; }

void OsSetFatalExit(OsFatalExitFn fn) { g_fatalExit = fn; }

void OsSetFatalEcho(OsFatalEchoFn fn) { g_fatalEcho = fn; }

void OsReserveFatalMemory()
{
    if (!g_reserve)
        g_reserve = std::malloc(kReserveBytes);
}

void OsFatalError(uint32_t code, uint32_t detail)
{
    // Freed before anything else, so the later steps still find memory when the code itself
    // reports that memory ran out.
    std::free(g_reserve);
    g_reserve = nullptr;
    // A hook that ends the process, such as the forked child's, skips the file removal, the
    // message and the exit below.
    if (g_fatalExit)
        g_fatalExit(code);
    OsRemoveGuardedFiles();
    char line[256];
    cTextStream ts;
    ts.Bind(line, sizeof line);
    const char* fixed = nullptr;
    // Code 18 picks its text by detail: detail 19 gives the version message, and any other detail
    // gives the load message.
    if (code == 18)
        fixed = detail == 19 ? "ERROR: Invalid DAVODIR.CFG file version.\r\n" : "ERROR: Unable to load DAVODIR.CFG\r\n";
    for (const FixedMessage& m : kFixedMessages)
        if (m.code == code)
            fixed = m.text;

    if (fixed) {
        ts.AppendText(fixed).AppendNewline();
    } else if (code == 4 || code == 5 || code == 27 || code == 144) {
        ts.AppendText("ERROR: M01 ").AppendHexFormat(detail, 0, 8);
        ts.AppendText(" (Not enought memory to load the program)\r\n");
    } else if (code == 177) {
        BlockMessage(ts, "B01", "Missing", detail);
    } else if (code == 178) {
        BlockMessage(ts, "B02", "Invalid", detail);
    } else {
        ts.AppendText("ERROR: G").AppendHexFormat(code, 0, 2).AppendChar(' ').AppendHexFormat(detail, 0, 8);
        ts.AppendText(" (Generic SW error)\r\n");
    }
    if (g_fatalEcho)
        g_fatalEcho(line, ts.GetLength());
    std::fwrite(line, 1, ts.GetLength(), stdout);
    std::exit(0);
}
