/*
 * A session object handles one pass per typed line. ExecuteLine bounds the caller's buffer,
 * normalises and tokenises the line, then either resumes the armed continuation or starts a new
 * command from the root table through RunPending. Handlers end a pass with WaitAnswer or
 * MoreOutput, which arm the next handler, or with Done or a Finish method, which clear it. Token
 * text lives in one session-owned block split into fixed slots that tokens[] points into.
 */
#include "cli/session.h"

#include <cstring>

#include "cli/cp_login.h"
#include "cli/tree/answer_handlers.h"
#include "common/text/formatting.h"
#include "confdb/store_containers.h"

namespace {
// Resource types whose identifiers have a range of their own.
constexpr uint32_t kResTypeIp = 721;
constexpr uint32_t kResTypeRio = 748;
constexpr uint32_t kResTypeRvs = 749;
}  // namespace

// Each token slot is CLI_TOKEN_SIZE bytes, so 60 slots of 301 bytes take one zeroed block of 18060
// bytes.
CCliSession::CCliSession(uint32_t kind, CCpLogin* loginObject)
    : inputCapacity(CLI_INPUT_SIZE), interfaceKind(kind), cpLogin(loginObject)
{
    login.Clear();
    inputCopy = new char[CLI_INPUT_SIZE]();
    m_tokenStore = new char[CLI_MAX_TOKENS * CLI_TOKEN_SIZE]();
    for (uint32_t i = 0; i < CLI_MAX_TOKENS; ++i)
        tokens[i] = m_tokenStore + i * CLI_TOKEN_SIZE;
    state.Reset();
}

// Copying is deleted, so each block has exactly one owner and is freed once here.
CCliSession::~CCliSession()
{
    delete[] m_tokenStore;
    delete[] inputCopy;
    inputCapacity = 0;
}

// Drops any armed continuation and pending request, so the next ExecuteLine starts a new command.
void CCliSession::Reset()
{
    state.Reset();
    continuation = nullptr;
    request = CLI_REQ_NONE;
    login.Clear();
    userText[0] = '\0';
}

CliResult CCliSession::ExecuteLine(char* buffer, uint32_t* length, uint32_t capacity, char* copy,
                                   uint32_t copySize)
{
    // The capacity must exceed the reserve. For example, a capacity of 1024 is rejected with
    // result 0 and nothing is written.
    if (!buffer || !length || capacity <= CLI_OUTPUT_RESERVE)
        return CLI_RESULT_REQUEST;

    outBuffer = buffer;
    outLength = length;
    // With a capacity of 4096, handlers get 3072 bytes. The top 1024 bytes stay free for
    // WriteOutputAt, which may write up to the full capacity.
    outCapacity = capacity - CLI_OUTPUT_RESERVE;
    out.Bind(buffer, outCapacity);
    // The line and its terminator stay within the buffer.
    if (*length > capacity - 1)
        *length = capacity - 1;

    // An empty line (Enter on a prompt) resumes the armed handler before any normalisation.
    if (*length == 0 && continuation)
        return RunPending(continuation);

    // Text entry: the line goes as typed to the continuation.
    if (request == CLI_REQ_TEXT_ENTRY && continuation) {
        // The request is cleared first, so only this one line bypasses parsing.
        request = CLI_REQ_NONE;
        return RunPending(continuation);
    }

    NormaliseLine();
    // A comment line gives empty output and drops any continuation.
    if (buffer[0] != '\0' && buffer[0] == CommentChar()) {
        *length = 0;
        return Done();
    }

    for (uint32_t i = 0; i < CLI_MAX_TOKENS; ++i)
        tokens[i][0] = '\0';
    tokenCount = 0;
    cursor = 0;

    // A line that is blank after normalising still reaches an answer handler as an empty answer.
    // Any other continuation is dropped.
    if (*length == 0) {
        if (continuation && IsAnswerHandler())
            return RunPending(continuation);
        return Done();
    }

    CliResult result = Tokenise();
    if (result != 0)
        return result;

    // Only handlers listed in CliAnswerHandlers take a parsed line. Any other armed continuation
    // is discarded by the new command below.
    if (continuation && IsAnswerHandler())
        return RunPending(continuation);

    // A new command.
    if (copy && copySize > 0) {
        // Only new commands are copied out, cut to copySize - 1 characters and terminated.
        std::strncpy(copy, inputCopy, copySize - 1);
        copy[copySize - 1] = '\0';
    }
    // The state is reset before SetupFilter, so the previous command's filter never applies to
    // this one.
    state.Reset();
    continuation = nullptr;

    result = SetupFilter();
    if (result != 0)
        return result;
    return RunPending(nullptr);
}

CliResult CCliSession::RunPending(Handler handler)
{
    // A null handler starts at the root table. The filter runs after every pass, continuation
    // passes included.
    CliResult result = handler ? (this->*handler)(nullptr) : Dispatch(CliRootTable);
    if (state.filter.filterState != 0)
        FilterOutput();
    return result;
}

bool CCliSession::IsAnswerHandler() const
{
    if (!continuation)
        return false;
    for (Handler h : CliAnswerHandlers) {
        if (h == continuation)
            return true;
    }
    return false;
}

CliResult CCliSession::WaitAnswer(Handler next)
{
    continuation = next;
    return CLI_RESULT_WAIT_ANSWER;
}

CliResult CCliSession::MoreOutput(Handler next)
{
    continuation = next;
    return CLI_RESULT_MORE_OUTPUT;
}

CliResult CCliSession::Done()
{
    continuation = nullptr;
    return CLI_RESULT_DONE;
}

// An overflowed stream loses its last character, so the terminator still lands inside the buffer.
// For example, 3072 becomes 3071.
CliResult CCliSession::FinishOutput(cTextStream& stream)
{
    uint32_t length = stream.GetLength();
    if (stream.IsOverflowed() && length > 0)
        --length;
    if (outLength)
        *outLength = length;
    if (outBuffer)
        outBuffer[length] = '\0';
    return Done();
}

CliResult CCliSession::FinishEmptyLine()
{
    out.Clear();
    out.AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::FinishWithLine(cTextStream& stream, const char* text)
{
    stream.AppendText(text).AppendNewline();
    return FinishOutput(stream);
}

CliResult CCliSession::FinishCentred(cTextStream& stream, const char* text)
{
    // The text is centred in 79 columns.
    TxtAppendCentered(stream, text, 79, ' ');
    stream.AppendNewline();
    return FinishOutput(stream);
}

void CCliSession::SetOutputLength()
{
    if (outLength)
        *outLength = out.GetLength();
}

CliResult CCliSession::ReportBadCommand()
{
    return ReportMessage(CLI_MSG_BAD_COMMAND, inputCopy);
}

CliResult CCliSession::ReportIdRequired(uint32_t resourceType)
{
    CliMessageCode code = CLI_MSG_ID_REQUIRED;
    // Ip, Rio and Rvs have messages of their own; other types get the generic one. The argument is
    // the type's name.
    if (resourceType == kResTypeIp)
        code = CLI_MSG_IP_ID_REQUIRED;
    else if (resourceType == kResTypeRio)
        code = CLI_MSG_RIO_ID_REQUIRED;
    else if (resourceType == kResTypeRvs)
        code = CLI_MSG_RVS_ID_REQUIRED;
    return ReportMessage(code, ResTypeName(resourceType));
}

const char* CCliSession::Token(uint32_t position) const
{
    // Positions past the line, or past the array, read as "" and never as a slot left over from an
    // older line.
    if (position >= tokenCount || position >= CLI_MAX_TOKENS)
        return "";
    return tokens[position];
}

void CCliSession::SetLevelLogin(uint8_t mode, uint8_t level, uint32_t a, uint32_t b)
{
    login.SetLevelLogin(mode, level, a, b);
}

void CCliSession::SetUserLogin(uint8_t mode, uint8_t level, const char* userName, uint8_t flag,
                               uint32_t a, uint32_t b)
{
    login.SetLogin(mode, level, userName, flag, a, b);
}

char CCliSession::CommentChar() const
{
    // Without a control-port login object, '#' is the comment character.
    return cpLogin ? cpLogin->GetCommentChar() : '#';
}
