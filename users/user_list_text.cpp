// Column helpers shared by the user displays and setters.
#include "users/user_list_text.h"

#include <cstring>

#include "common/text/text_stream.h"
#include "common/values/number_patterns.h"

bool UserPatternIsWildcard(const char* text)
{
    if (!text || text[0] == '\0')
        return false;
    return text[0] == '*' || text[std::strlen(text) - 1] == '*';
}

bool UserNameMatchesPattern(const char* name, const char* pattern)
{
    return name && pattern && ValMatchWildcard(name, pattern);
}

void UserListAppendName(cTextStream& stream, const char* name, uint32_t width)
{
    if (!name)
        return;
    const size_t length = std::strlen(name);
    stream.AppendText(name);
    if (length < width) {
        stream.AppendSpaces(static_cast<uint32_t>(width - length));
    } else {
        stream.AppendNewline();
        stream.AppendSpaces(width);
    }
}

void UserListAppendPwdMark(cTextStream& stream, bool noPassword, uint32_t width)
{
    stream.AppendText(noPassword ? "   " : "***");
    if (width > 3)
        stream.AppendSpaces(width - 3);
}

void UserShowEndLine(cTextStream& stream)
{
    stream.AppendRepeat('-', 79).AppendNewline();
}
