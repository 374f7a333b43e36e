// SAVE CONF (and CONF SAVE), SAVE CONF TEST, SAVE CONF BACKUP and SAVE CONF
// PREFERENCES. A configuration is written only after a validation without
// errors; the validation's messages are shown step by step first.
#include <algorithm>
#include <cstring>

#include "cli/session.h"
#include "common/os/file.h"
#include "confdb/console_services.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/store.h"
#include "convert/save_commands.h"
#include "convert/validator.h"

namespace {

constexpr int kFileBusy = 15;

// What differs between SAVE CONF and SAVE CONF TEST.
struct SaveKindRow {
    uint32_t kind;  // save kind of CfgSave: 0 ordinary, 2 for test
    const char* notExecuted;
    const char* unexpectedEnd;
    const char* executed;
    CliHandler steps;
};

constexpr SaveKindRow kSaveKinds[] = {
    {0, "SAVE NOT EXECUTED\r\n", "\r\nSAVE NOT EXECUTED\r\n", "SAVE EXECUTED\r\n",
     &CCliSession::SaveConfiguration},
    {2, "SAVE TEST NOT EXECUTED\r\n", "\r\nSAVE TEST NOT EXECUTED\r\n", "SAVE TEST EXECUTED\r\n",
     &CCliSession::SaveTest},
};

const SaveKindRow& SaveKind(uint32_t kind)
{
    for (const SaveKindRow& row : kSaveKinds) {
        if (row.kind == kind)
            return row;
    }
    return kSaveKinds[0];
}

}  // namespace

// "ERROR SAVING" for a failed write of a file: the host's error when there is
// one, else the file engine's result and the block the check of the written
// file refused. A save whose copy into a file with several names failed
// names the file that holds the new content, and the one that holds the old
// content when it could not be put back.
CliResult CCliSession::ReportSaveError(const char* path, int result, int osError)
{
    out.Clear();
    out.AppendText("\r\n\r\nERROR SAVING '").AppendText(path ? path : "").AppendText("' : [");
    if (osError != 0)
        out.AppendInt(osError).AppendText("] - ").AppendText(FileErrnoText(osError));
    else
        out.AppendInt(result).AppendText("] - ").AppendText(CfgFileErrorText(result));
    out.AppendText(" -").AppendNewline();
    // A file that the load would refuse names the block as the load does.
    if (const uint32_t block = static_cast<uint16_t>(CfgFileFailedBlockId()); osError == 0 && block != 0)
        out.AppendText("       Block: ")
            .AppendHexFormat(block, 4, 4)
            .AppendText(" - ")
            .AppendText(CfgGetBlockName(block))
            .AppendNewline();
    if (const char* kept = CfgFileKeptTemp(); kept[0] != '\0')
        out.AppendText("THE NEW CONTENT IS KEPT IN '").AppendText(kept).AppendText("'").AppendNewline();
    if (const char* kept = CfgFileKeptOld(); kept[0] != '\0')
        out.AppendText("THE OLD CONTENT IS KEPT IN '").AppendText(kept).AppendText("'").AppendNewline();
    return FinishOutput(out);
}

// The validation, one step a pass while a step has text to show, then the
// save. The step counter counts the validation steps; the state word holds
// the last validation result (1 before the first).
CliResult CCliSession::RunSaveSteps(uint32_t kind)
{
    const SaveKindRow& k = SaveKind(kind);
    if (state.subPos == 0) {
        state.work1 = CHK_CONTINUE;
        // A run still open here was left by a listing the user quit.
        if (ChkIsRunning())
            ChkValidateAbort();
    }

    char text[kValidationTextSize];
    while (state.work1 != CHK_SUCCESS) {
        uint32_t length = std::min(kValidationTextSize, outCapacity);
        const int r = ChkValidateStep(text, &length, state.subPos, true);
        state.work1 = static_cast<uint32_t>(r);
        ++state.subPos;
        if (r == CHK_SUCCESS || r == CHK_CONTINUE) {
            if (length == 0)
                continue;
            out.Clear();
            out.AppendBytes(text, length);
            return FinishAndContinue(k.steps);
        }
        if (r == CHK_BUSY)
            return ReportMessage(27);
        out.Clear();
        out.AppendBytes(text, length);
        if (r == CHK_FAILED)
            out.AppendText(k.notExecuted);
        else
            out.AppendText("UNEXPECTED ERROR: ").AppendText(ChkMsgText(r)).AppendText(k.unexpectedEnd);
        return FinishOutput(out);
    }

    const int r = CfgSave(ConConfigPath(), k.kind, 1);
    if (r == 0) {
        out.Clear();
        out.AppendText(k.executed);
        return FinishOutput(out);
    }
    if (r == kFileBusy)
        return ReportMessage(190);
    return ReportSaveError(ConConfigPath(), r, CfgGetLastFileErrno());
}

CliResult CCliSession::SaveConfiguration(const CliNode*)
{
    return RunSaveSteps(0);
}

CliResult CCliSession::SaveConf(const CliNode*)
{
    if (state.subPos == 0) {
        const char* next = Token(cursor);
        if (std::strcmp(next, "?") == 0)
            return ShowHelp(kHelpSaveConf, cursor);
        if (next[0] != '\0')
            return Dispatch(CliTableSaveConf);
    }
    return SaveConfiguration(nullptr);
}

CliResult CCliSession::ConfSave(const CliNode* table)
{
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowHelp(kHelpConfSave, cursor);
    return SaveConf(table);
}

CliResult CCliSession::SaveTest(const CliNode*)
{
    if (state.subPos == 0) {
        const CliResult refused = RefuseUnexpectedToken(kHelpSaveTest);
        if (refused != 0)
            return refused;
    }
    return RunSaveSteps(2);
}

CliResult CCliSession::SavePreferences(const CliNode*)
{
    const CliResult refused = RefuseUnexpectedToken(kHelpSavePreferences);
    if (refused != 0)
        return refused;
    const int r = CfgSaveBigTables();
    if (r == 0) {
        out.Clear();
        out.AppendText("\r\n\r\nSAVE PREFERENCES EXECUTED\r\n");
        return FinishOutput(out);
    }
    if (r == kFileBusy)
        return ReportMessage(190);
    return ReportSaveError(ConConfigPath(), r, CfgGetLastFileErrno());
}

// A question, then the copy of the configuration file to the backup name.
CliResult CCliSession::SaveBackup(const CliNode*)
{
    switch (state.subPos) {
    case 0: {
        const CliResult refused = RefuseUnexpectedToken(kHelpSaveBackup);
        if (refused != 0)
            return refused;
        state.subPos = 1;
        ReportMessage(196);
        return WaitAnswer(&CCliSession::SaveBackup);
    }
    case 1:
        state.subPos = 2;
        return AwaitTypedLine(&CCliSession::SaveBackup);
    case 2:
        if (IsNoAnswer(false))
            return ReportMessage(198);
        if (IsYesAnswer(false)) {
            // The backup is put in place of what bears its name: never the
            // configuration, the command file or the output file.
            if (ConIsHeldFile(ConBackupPath(), kConHeldConfig | kConHeldInput | kConHeldOutput))
                return ReportMessage(198);
            state.subPos = 3;
            ReportMessage(199);
            return WaitAnswer(&CCliSession::SaveBackup);
        }
        state.subPos = 1;
        ReportMessage(0);
        return WaitAnswer(&CCliSession::SaveBackup);
    default:
        break;
    }

    const int r = CfgSaveBackup(ConConfigPath(), ConBackupPath(), nullptr);
    if (r == 0)
        return ReportMessage(197);
    if (r == kFileBusy)
        return ReportMessage(190);
    return ReportSaveError(ConBackupPath(), r, CfgGetLastFileErrno());
}
