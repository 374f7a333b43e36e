#include <cstring>

#include "cli/messages.h"
#include "cli/secret_keywords.h"
#include "cli/session.h"
#include "confdb/tab_manager.h"

namespace {

constexpr const char* kFamilyEndings[] = {
    "",                                      // Standard
    "",                                      // Whole
    "TABLE IS FULL, COMMAND NOT EXECUTED ",  // TableFull
    "TABLE IS EMPTY ",                       // TableEmpty
    "ALREADY EXISTS ",                       // Exists
    "NOT PRESENT ",                          // NotPresent
    "NOT PRESENT OR INACTIVE ",              // NotPresentOrInactive
};

constexpr const char* kDefaultText = "COMMAND FAILED ";

// Longest text with its argument and frame, with room to spare.
constexpr uint32_t kMessageRoom = 1024;

// Appends a text, putting the argument in place of its "%s".
void AppendWithSlot(cTextStream& s, const char* text, const char* argument)
{
    const char* slot = std::strstr(text, "%s");
    if (!slot) {
        s.AppendText(text);
        return;
    }
    s.AppendBytes(text, static_cast<uint32_t>(slot - text));
    s.AppendText(argument);
    s.AppendText(slot + 2);
}

}  // namespace

CliResult CCliSession::ReportMessage(CliMessageCode code, const char* argument)
{
    continuation = nullptr;

    // The argument goes through a work copy of at most 300 characters; with
    // no argument the slot shows a blank.
    std::memset(m_argument, 0, sizeof(m_argument));
    m_argument[0] = ' ';
    if (argument && *argument)
        QuoteOf(argument, m_argument, sizeof(m_argument));

    const CliMessageRow* row = CliFindMessage(code);
    const char* text = kDefaultText;
    CliMsgForm form = CliMsgForm::Standard;
    if (row) {
        form = row->form;
        text = (!argument && row->textWithoutArgument) ? row->textWithoutArgument : row->text;
    }

    if (!outBuffer || !outLength)
        return CLI_RESULT_DONE;

    char message[kMessageRoom];
    cTextStream msg;
    msg.Bind(message, sizeof(message));
    if (form != CliMsgForm::Whole)
        msg.AppendText("\r\n\r\n");
    AppendWithSlot(msg, text, m_argument);
    msg.AppendText(kFamilyEndings[static_cast<int>(form)]);
    if (form != CliMsgForm::Whole)
        msg.AppendText("\r\n");

    // The message replaces the output. It may use the room above the output
    // capacity; the session's stream holds it too, so that text appended
    // afterwards follows the message.
    uint32_t length = msg.GetLength();
    uint32_t room = outCapacity + CLI_OUTPUT_RESERVE - 1;
    if (length > room)
        length = room;
    std::memcpy(outBuffer, message, length);
    outBuffer[length] = '\0';
    *outLength = length;
    out.Clear();
    out.AppendBytes(message, length);
    return CLI_RESULT_DONE;
}

// A user's line: "USER:<name> " and the catalogue's text of 113 or 30
// without the frame's trailing blank, in place of the output.
CliResult CCliSession::ReportUserMessage(const char* userName, CliMessageCode code, const char* text)
{
    if (code != CLI_MSG_UNKNOWN_PARAMETER && code != CLI_MSG_SERVICE_NOT_PRESENT)
        return ReportMessage(code, text);
    const CliMessageRow* row = CliFindMessage(code);
    const char* form = (!text && row->textWithoutArgument) ? row->textWithoutArgument : row->text;
    char line[kMessageRoom];
    cTextStream msg;
    msg.Bind(line, sizeof(line));
    AppendWithSlot(msg, form, text ? text : "");
    uint32_t lineLength = msg.GetLength();
    if (lineLength > 0 && line[lineLength - 1] == ' ')
        --lineLength;
    out.Clear();
    out.AppendText("\r\n\r\nUSER:").AppendText(userName ? userName : "").AppendChar(' ');
    out.AppendBytes(line, lineLength);
    out.AppendNewline();
    CommitOutput();
    return CLI_RESULT_DONE;
}

const char* CCliSession::QuoteOf(const char* text, char* buffer, uint32_t size) const
{
    const bool keyLine = inputCopy && CliNamesCryptKey(inputCopy, static_cast<uint32_t>(strnlen(inputCopy, inputCapacity)));
    CliQuoteWithoutSecrets(text, keyLine, buffer, size);
    return buffer;
}

CliResult CCliSession::ReportRowMissing(uint32_t table, uint32_t row, CliMessageCode empty, CliMessageCode missing)
{
    if (TabIsEmpty(table))
        return ReportMessage(empty);
    if (!TabRowExists(table, row))
        return ReportMessage(missing);
    return 0;
}
