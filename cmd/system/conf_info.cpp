// CONF INFO and CONF INFO SET: the notes kept with the configuration in
// general block 2, shown and typed over several lines ended by CTRL+Z.
#include <cstring>

#include "cli/messages.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/general/general_blocks.h"

namespace {

// Help and message numbers passed to ShowHelp, ShowHelpAll and ReportMessage; kNotesParam is the
// parameter holding the notes inside the configuration-info block.
constexpr uint32_t kHelpConfInfo = 13;
constexpr uint32_t kHelpConfInfoSet = 14;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr uint16_t kNotesParam = 1;
constexpr uint32_t kNotesMax = 1024;

// Control characters looked for in a typed line: CTRL+Z ends the text, while CTRL+X or CTRL+C
// aborts it.
constexpr char kCtrlZ = 0x1A;
constexpr char kCtrlX = 0x18;
constexpr char kCtrlC = 0x03;

// The text being typed; it lives from the prompt until it is stored.
char g_notes[kNotesMax + 1];

// Values of state.subPos for CmdConfInfoSet. The step is kept across calls because each typed line
// re-enters the method.
enum : uint32_t { kStepStart, kStepPrompt, kStepArm, kStepLine, kStepEnd };

}  // namespace

CliResult CCliSession::CmdConfInfo(const CliNode*)
{
    // A token after CONF INFO must be help or SET, and SET is handed on with the cursor past it.
    // Any other token is refused. With no token, the stored notes are shown.
    if (cursor < tokenCount) {
        if (IsHelpToken())
            return ShowHelp(kHelpConfInfo, cursor);
        if (TxtEqualNoCase(Token(cursor), "SET")) {
            ++cursor;
            return CmdConfInfoSet(nullptr);
        }
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    CCxConfInfoRecord notes{};
    uint32_t length = sizeof notes.notes;
    CommitOutput();
    const CfgError r = SysGetParam(kSysConfInfoBlock, kNotesParam, notes.notes, &length);
    if (r != CFG_SUCCESS) {
        AppendResultText(r);
        return Done();
    }
    // The last byte is forced to zero, so the walk below stops even when the stored text fills the
    // record.
    notes.notes[kNotesMax] = '\0';
    out.AppendText("\r\n\r\n");
    if (notes.notes[0] == '\0') {
        out.AppendText("NO CONFIGURATION INFO ARE CURRENTRY SET").AppendNewline();
        return FinishOutput(out);
    }
    // Line ends are normalised: a CR followed by LF or by the end is dropped, and a lone CR or
    // each LF becomes one newline. Example: "ab\r\ncd\r" prints ab, a newline, cd, then the
    // closing newline.
    for (const char* p = notes.notes; *p != '\0'; ++p) {
        if (*p == '\r') {
            if (p[1] != '\n' && p[1] != '\0')
                out.AppendNewline();
        } else if (*p == '\n') {
            out.AppendNewline();
        } else {
            out.AppendChar(*p);
        }
    }
    out.AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::CmdConfInfoSet(const CliNode*)
{
    switch (state.subPos) {
    case kStepStart:
        // state.work5 counts the characters held in g_notes. It carries over from line to line
        // until the text is stored or dropped.
        state.work5 = 0;
        if (cursor < tokenCount) {
            if (IsHelpToken())
                return ShowHelpAll(kHelpConfInfoSet);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        [[fallthrough]];
    case kStepPrompt:
        state.work5 = 0;
        // g_notes is zeroed here, so the stored buffer is zero-padded after the text whatever its
        // length.
        std::memset(g_notes, 0, sizeof g_notes);
        out.AppendText("\r\n\r\nPlease enter the text (max 1024 characters) and terminate with CTRL+Z + ENTER\r\n");
        out.AppendText("(type CTRL+X + ENTER to abort):\r\n\r\n");
        CommitOutput();
        // After the prompt is sent, the next call arms text entry. kStepLine is then reached once
        // per typed line.
        state.subPos = kStepArm;
        return WaitAnswer(&CCliSession::CmdConfInfoSet);
    case kStepArm:
        state.subPos = kStepLine;
        // Asks the caller for one line of text and to call this method again with that line in
        // outBuffer.
        request = CLI_REQ_TEXT_ENTRY;
        continuation = &CCliSession::CmdConfInfoSet;
        CommitOutput();
        return CLI_RESULT_REQUEST;
    case kStepLine:
        break;
    default:
        request = CLI_REQ_NONE;
        CommitOutput();
        return Done();
    }

    // The line is in the output buffer: read it whole before writing.
    const uint32_t lineLength = outLength ? *outLength : 0;
    const char* line = outBuffer;
    bool ended = false;
    bool aborted = false;
    bool tooLong = false;
    // Order matters here. CTRL+Z is looked for before the length check, so it still ends a text of
    // exactly 1024 characters. The length is checked before CTRL+X or CTRL+C. CR and LF are kept
    // in the text, which is how the display later splits it into lines.
    for (uint32_t i = 0; i < lineLength; ++i) {
        const char c = line[i];
        if (c == kCtrlZ) {
            ended = true;
            break;
        }
        if (state.work5 >= kNotesMax) {
            tooLong = true;
            break;
        }
        if (c == kCtrlX || c == kCtrlC) {
            aborted = true;
            break;
        }
        g_notes[state.work5++] = c;
    }
    const char last = lineLength > 0 ? line[lineLength - 1] : '\0';
    out.Clear();
    if (tooLong || aborted) {
        out.AppendText("\r\n\r\n");
        if (tooLong)
            out.AppendText("TOO LONG CONFIGURATION INFO (Max 1024 ASCII characters)\r\n");
        out.AppendText(CliFindMessage(CLI_MSG_COMMAND_ABORTED)->text).AppendNewline();
        CommitOutput();
        request = CLI_REQ_NONE;
        // kStepEnd lands in the default case on the next call, which clears the request and ends
        // the command.
        state.subPos = kStepEnd;
        return WaitAnswer(&CCliSession::CmdConfInfoSet);
    }
    if (ended) {
        g_notes[state.work5] = '\0';
        // The whole 1025-byte buffer is passed to the store: the text and its zero padding.
        uint32_t length = sizeof g_notes;
        const CfgError r = SysSetParam(kSysConfInfoBlock, kNotesParam, g_notes, &length);
        if (r != CFG_SUCCESS) {
            CommitOutput();
            AppendResultText(r);
        } else {
            ReportMessage(CLI_MSG_COMMAND_EXECUTED);
        }
        request = CLI_REQ_NONE;
        state.subPos = kStepEnd;
        return WaitAnswer(&CCliSession::CmdConfInfoSet);
    }
    // A line ended by CR or LF re-arms entry for the next line. Otherwise the partial input is
    // requested again without writing a new line.
    if (lineLength > 0 && (last == '\r' || last == '\n')) {
        out.AppendNewline();
        CommitOutput();
        state.subPos = kStepArm;
        return WaitAnswer(&CCliSession::CmdConfInfoSet);
    }
    request = CLI_REQ_TEXT_ENTRY;
    continuation = &CCliSession::CmdConfInfoSet;
    CommitOutput();
    return CLI_RESULT_REQUEST;
}
