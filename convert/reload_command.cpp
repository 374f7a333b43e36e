// CONF RELOAD: a question, then the configuration in memory is replaced by a
// file's contents once the file has passed its checks.
#include <cstring>

#include "cli/session.h"
#include "common/os/file.h"
#include "common/os/paths.h"
#include "common/text/text_utils.h"
#include "confdb/cfg_error.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "convert/save_commands.h"

namespace {

// Checks a file name and, after a confirmed question, loads the configuration from that file or
// from the file in use. SaveCheckFileName splits the text into drive, directory, name and
// extension and grades it. ConfReload is a state machine over state.subPos that is re-entered
// after each answer.
constexpr uint32_t kFileNameSize = 261;
constexpr int kLoadNoMemory = 40;

bool HasWildcard(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '*' || text[i] == '?')
            return true;
    }
    return false;
}

}  // namespace

// Returns -1 for empty or overlong text, a wildcard before the name, or a name failing
// FileIsNameText. Returns -2 for a wildcard in the name or extension, 2 when the text ends in a
// separator, 1 with a drive or directory, and 0 for a bare name. For C:\CFG\NEW.CFG, nameStart is
// 7, extStart is 10, NEW is checked and 1 is returned.
int SaveCheckFileName(const char* text)
{
    if (!text || text[0] == '\0' || strnlen(text, kFileNameSize) >= kFileNameSize)
        return -1;

    // Drive, directory, name and extension, as the runtime splits a path.
    const size_t length = std::strlen(text);
    const size_t driveLength = (length >= 2 && text[1] == ':') ? 2 : 0;
    size_t nameStart = driveLength;
    for (size_t i = driveLength; i < length; ++i) {
        if (text[i] == '\\' || text[i] == '/')
            nameStart = i + 1;
    }
    size_t extStart = length;
    // Only the last dot after the final separator starts the extension, and the extension is not
    // passed to FileIsNameText.
    for (size_t i = length; i > nameStart; --i) {
        if (text[i - 1] == '.') {
            extStart = i - 1;
            break;
        }
    }

    if (HasWildcard(text, nameStart))
        return -1;
    if (nameStart == length)
        return 2;
    if (HasWildcard(text + nameStart, length - nameStart))
        return -2;

    char name[kFileNameSize] = {};
    std::memcpy(name, text + nameStart, extStart - nameStart);
    if (!FileIsNameText(name))
        return -1;
    return nameStart > 0 ? 1 : 0;
}

CliResult CCliSession::ConfReload(const CliNode*)
{
    // The name is written only in case 0 and stays in scratchC for the final load after the
    // answers.
    char* fileName = scratchC;
    switch (state.subPos) {
    case 0: {
        fileName[0] = '\0';
        const char* next = Token(cursor);
        if (next[0] != '\0') {
            if (std::strcmp(next, "?") == 0)
                return ShowHelp(kHelpConfReload, cursor);
            TxtStripQuotes(next, fileName, kFileNameSize);
            const int check = SaveCheckFileName(fileName);
            // Only 0 and 1 are accepted, so a bare directory or any wildcard gets message 40.
            if (check != 0 && check != 1)
                return ReportMessage(40, fileName);
            ++cursor;
            const CliResult refused = RefuseUnexpectedToken(kHelpConfReload);
            if (refused != 0)
                return refused;
        }
        state.subPos = 1;
        ReportMessage(329);
        return WaitAnswer(&CCliSession::ConfReload);
    }
    case 1:
        state.subPos = 2;
        return AwaitTypedLine(&CCliSession::ConfReload);
    case 2:
        if (IsNoAnswer(false))
            return ReportMessage(330);
        if (IsYesAnswer(false)) {
            state.subPos = 3;
            ReportMessage(331);
            return WaitAnswer(&CCliSession::ConfReload);
        }
        // Any answer that is neither yes nor no asks again.
        state.subPos = 1;
        ReportMessage(0);
        return WaitAnswer(&CCliSession::ConfReload);
    default:
        break;
    }

    // Without a name the configuration file in use is reloaded.
    const int r = CfgLoadChecked(fileName[0] != '\0' ? fileName : nullptr);
    if (r == 0)
        return ReportMessage(42);
    if (r == kLoadNoMemory)
        return ReportMessage(32);

    out.Clear();
    out.AppendText("\r\n\r\nCOMMAND FAIL\r\nERROR: [");
    const int fileResult = CfgGetLastFileError();
    const int osError = CfgGetLastFileErrno();
    // The host's error number is shown when the file engine failed with one; otherwise the file
    // engine's result, and failing that the load's own result.
    if (fileResult != 0 && osError != 0)
        out.AppendInt(osError).AppendText("] - ").AppendText(FileErrnoText(osError));
    else if (fileResult != 0)
        out.AppendInt(fileResult).AppendText("] - ").AppendText(CfgFileErrorText(fileResult));
    else
        out.AppendInt(r).AppendText("] - ").AppendText(CfgErrorText(r));
    out.AppendText(" -").AppendNewline();
    return FinishOutput(out);
}
