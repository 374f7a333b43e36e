// Texts shared by the user commands.
#include "users/user_command_text.h"

void CliAppendUserNotice(cTextStream& stream, const char* userName, const char* text)
{
    stream.AppendText("\r\n\r\nUSER:").AppendText(userName).AppendChar(' ').AppendText(text).AppendNewline();
}

// With ask, the lines are framed by an introduction naming the user and by the N/Y question;
// without it, only the two warning lines are written. The returned value is the whole stream
// length, including text the stream held before.
uint32_t UserDeleteWarning(cTextStream& stream, const char* userName, bool ask)
{
    if (ask)
        stream.AppendText("\r\n\r\nYOU ASKED TO DELETE USER '").AppendText(userName).AppendText("'.\r\n\r\n");
    stream.AppendText("ALL OCCURRENCES OF THIS USER IN Http/Ftp/Ldap Rights, VR Routings,\r\n");
    stream.AppendText("IAX/SIP/VO Numbers AND OPC Lists WILL BE REMOVED.\r\n");
    if (ask)
        stream.AppendText("\r\nPROCEED ANYWAY (N/Y)?");
    return stream.GetLength();
}

bool UserTokenHasKey(const char* token, const char* key)
{
    // Only the key's length is compared. A token shorter than the key fails at its terminator,
    // because that NUL differs from the key character there. An empty key matches any token. Only
    // ASCII A to Z are folded.
    for (; *key; ++token, ++key) {
        char a = *token;
        char b = *key;
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}
