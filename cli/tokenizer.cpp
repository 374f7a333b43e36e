// Normalising a typed line and splitting it into tokens.
#include <cstring>

#include "cli/session.h"

// NormaliseLine rewrites outBuffer in place and stores the new length in *outLength. The order of
// steps matters: CR and LF become spaces, backspaces are applied, tabs become spaces, and finally
// leading and trailing spaces are trimmed.
void CCliSession::NormaliseLine()
{
    char* line = outBuffer;
    uint32_t length = *outLength;

    for (uint32_t i = 0; i < length; ++i) {
        if (line[i] == '\r' || line[i] == '\n')
            line[i] = ' ';
    }

    // Backspaces remove the character kept before them.
    uint32_t kept = 0;
    // Scanning stops at the first NUL, so nothing after it is kept. For example, "ab\bc" becomes
    // "ac", and a backspace with nothing kept before it is simply dropped.
    for (uint32_t i = 0; i < length && line[i] != '\0'; ++i) {
        if (line[i] == '\b') {
            if (kept > 0)
                --kept;
        } else {
            line[kept++] = line[i];
        }
    }
    length = kept;

    for (uint32_t i = 0; i < length; ++i) {
        if (line[i] == '\t')
            line[i] = ' ';
    }

    uint32_t start = 0;
    while (start < length && line[start] == ' ')
        ++start;
    if (start > 0) {
        std::memmove(line, line + start, length - start);
        length -= start;
    }
    while (length > 0 && line[length - 1] == ' ')
        --length;

    line[length] = '\0';
    *outLength = length;
}

// Tokenise works on a copy of the line in inputCopy, capped at CLI_INPUT_SIZE - 1 characters. It
// splits on spaces outside double quotes, and the quotes stay in the token, so a "b c" d gives the
// tokens a, "b c" and d.
CliResult CCliSession::Tokenise()
{
    uint32_t lineLength = static_cast<uint32_t>(strnlen(outBuffer, CLI_INPUT_SIZE - 1));
    std::memcpy(inputCopy, outBuffer, lineLength);
    inputCopy[lineLength] = '\0';

    uint32_t count = 0;
    uint32_t start = 0;
    uint32_t tokenLength = 0;
    bool quoted = false;
    // The loop runs up to and including lineLength, so the final NUL closes the last token just as
    // a space would.
    for (uint32_t i = 0; i <= lineLength; ++i) {
        char c = inputCopy[i];
        bool ends = (c == '\0') || (c == ' ' && !quoted);
        if (!ends) {
            if (c == '"')
                quoted = !quoted;
            if (tokenLength == 0)
                start = i;
            ++tokenLength;
            continue;
        }
        if (tokenLength == 0)
            continue;
        // On either error, tokenCount still counts the tokens stored so far, and the value from
        // ReportMessage is returned.
        if (count == CLI_MAX_TOKENS) {
            tokenCount = count;
            return ReportMessage(CLI_MSG_TOO_MANY_PARAMETERS);
        }
        if (tokenLength > CLI_TOKEN_SIZE - 1) {
            tokenCount = count;
            return ReportMessage(CLI_MSG_PARAMETER_TOO_LONG, inputCopy + start);
        }
        std::memcpy(tokens[count], inputCopy + start, tokenLength);
        tokens[count][tokenLength] = '\0';
        ++count;
        tokenLength = 0;
    }
    tokenCount = count;
    return 0;
}
