// The USB server setting of general block 1 and its S P USB and D P USB
// commands.
#include <cstring>
#include <iterator>

#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/general/general_blocks.h"
#include "confdb/store_containers.h"
#include "hardware/hw_params.h"

// Implements the S P USB and D P USB commands for a single setting, UHCI-OHCI support, which is
// stored as one byte in general block 1. SetUsbServerParams first scans the command for a "?"
// token. It then reads each remaining token as keyword:value, finds the keyword in this table and
// writes the byte immediately. ShowUsbServerParams reads the byte back and prints it under a
// header that also shows whether the block has unsaved changes. Both help methods print their
// syntax line and then list this same table.
constexpr CliParamDesc CliUsbServerParamTable[] = {
    {"uhci-ohci:", "Enable/disable support of UHCI-OHCI [ENABLED, DISABLED]", 1, 31, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr uint32_t kGeneralBlock = 1;
// The display reads this id, but setting takes the id from the table row, so the two must stay
// equal.
constexpr uint16_t kUhciOhciParam = 31;
constexpr uint32_t kHelpSetUsb = 105;
constexpr uint32_t kHelpShowUsb = 106;
constexpr CliMessageCode kMsgExecuted = 42;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgInvalidValue = 103;
constexpr uint32_t kSyntaxWidth = 35;
constexpr uint32_t kListingWidth = 10;

}  // namespace

CliResult CCliSession::SetUsbServerParams(const CliNode*)
{
    // The whole remaining command is searched for "?" before anything is written, so help wins
    // even when the earlier tokens are valid settings.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i)
        if (std::strcmp(Token(i), "?") == 0)
            return ShowHelp(kHelpSetUsb, i);
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const CliParamDesc* row = CliFindParamRow(CliUsbServerParamTable, token);
        if (!row)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        // The value is the text after the keyword. For example, "uhci-ohci:disabled" gives
        // "disabled", which matches case-insensitively and stores 1; ENABLED stores 0.
        const char* value = token + std::strlen(row->keyword);
        uint8_t disabled = 0;
        if (TxtEqualNoCase(value, "DISABLED"))
            disabled = 1;
        else if (!TxtEqualNoCase(value, "ENABLED"))
            return ReportMessage(kMsgInvalidValue, token);
        uint32_t length = sizeof disabled;
        // Each token is stored as soon as it is checked, so a bad later token leaves the earlier
        // ones written. With no tokens nothing is written, and the executed message is still
        // reported.
        const CfgError r = SysSetParam(kGeneralBlock, row->paramId, &disabled, &length);
        if (r != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return ReportMessage(kMsgExecuted);
}

CliResult CCliSession::ShowUsbServerParams(const CliNode*)
{
    if (cursor < tokenCount) {
        for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i)
            if (std::strcmp(Token(i), "?") == 0)
                return ShowHelp(kHelpShowUsb, i);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    uint8_t disabled = 0;
    uint32_t length = sizeof disabled;
    // A failed read is shown as ENABLED, and so is any stored value other than 1.
    if (SysGetParam(kGeneralBlock, kUhciOhciParam, &disabled, &length) != CFG_SUCCESS)
        disabled = 0;
    out.AppendNewline().AppendNewline();
    if (SysIsModified(kGeneralBlock)) {
        out.AppendText("USB    - Not Saved (SAVE CONF) ").AppendRepeat('-', 46).AppendNewline();
        out.AppendText("       - USB subsystem ").AppendRepeat('-', 54).AppendNewline();
    } else {
        out.AppendText("USB    - USB subsystem ").AppendRepeat('-', 54).AppendNewline();
    }
    out.AppendText("       uhci-ohci:").AppendText(disabled == 1 ? "DISABLED" : "ENABLED").AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::ShowSetUsbServerHelp(uint32_t helpIndex)
{
    out.AppendTextWidth("S P[E] USB par:val [par:val]", -static_cast<int32_t>(kSyntaxWidth));
    out.AppendText("Set parameter(s) of USB Server");
    return ListParamTableWithTitle(CliUsbServerParamTable, "USB", helpIndex, kListingWidth);
}

CliResult CCliSession::ShowShowUsbServerHelp(uint32_t helpIndex)
{
    out.AppendTextWidth("D P[E] USB", -static_cast<int32_t>(kSyntaxWidth));
    out.AppendText("Display parameter(s) of USB Server");
    return ListParamTableWithTitle(CliUsbServerParamTable, "USB", helpIndex, kListingWidth);
}
