// S ACT and S INACT of resources (RES:) and devices (DEV:). Every object
// that cannot be changed gets its own result line in a pass of its own; the
// work goes on with the next object in the next pass.
#include <cstdio>
#include <cstring>

#include "cli/session.h"
#include "cmd/system/resource_args.h"
#include "common/text/text_utils.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "hardware/hw_service.h"

namespace {

// Help codes handed to ShowHelpAll when '?' follows the argument, one for each of the four
// commands.
constexpr uint32_t kHelpActRes = 9;
constexpr uint32_t kHelpInactRes = 10;
constexpr uint32_t kHelpActDev = 11;
constexpr uint32_t kHelpInactDev = 12;

// Message codes for ReportMessage, whose result is returned as is, without the WaitAnswer that
// ends a pass.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgTooManyDevices = 157;

// Result lines.
constexpr uint32_t kResBadResource = 80;
// Codes looked up in kResultLines by SysCmdReportActivationResult; ActResultPass reports each one
// and then ends the pass.
constexpr uint32_t kResAlreadyActive = 81;
constexpr uint32_t kResAlreadyInactive = 82;
constexpr uint32_t kResNotPresent = 53;
constexpr uint32_t kDevBad = 86;
constexpr uint32_t kDevNotPresentOrInactive = 89;
constexpr uint32_t kDevAlreadyActive = 93;
constexpr uint32_t kDevAlreadyInactive = 94;
constexpr uint32_t kCtiAsInUse = 140;
constexpr uint32_t kIpConfInUse = 139;
constexpr uint32_t kDevNotAllowed = 141;
constexpr uint32_t kResNotAllowed = 142;
constexpr uint32_t kParentInactive = 143;

// Resource types compared with the parsed type; kResMf and kResMfIo are also accepted as DEV:
// items in SetDevActivity.
constexpr uint16_t kResMf = 737;
constexpr uint16_t kResMfIo = 741;
constexpr uint16_t kResTelnet = 644;
// The login level that the S INACT refusal names as the web interface instead of a level name.
constexpr uint8_t kWebLevel = 8;

// Values of state.selectKind: kFormRange walks numbers work6 up to work7 of type work8, and
// kFormList walks the comma items of workText.
constexpr uint32_t kFormList = 4;
constexpr uint32_t kFormRange = 7;
// The 301st item of a DEV: list stops the command, so at most 300 items are handled over all
// passes, because work11 is reset only in the first pass.
constexpr uint32_t kMaxDevItems = 301;

// A null after marks the bad-resource form, which writes the text twice. An empty after writes
// only before, except for codes 139 and 140, which append the text.
struct ResultLine {
    uint16_t code;
    const char* before;  // the text given goes between before and after
    const char* after;
};
constexpr ResultLine kResultLines[] = {
    {49, "RES:", nullptr},
    {80, "RES:", nullptr},
    {52, "RES:", " RESOURCE NOT PRESENT OR INACTIVE "},
    {53, "RES:", " RESOURCE NOT PRESENT "},
    {61, "RESOURCEs TABLE IS FULL", ""},
    {81, "RES:", " ALREADY ACTIVE "},
    {82, "RES:", " ALREADY INACTIVE "},
    {85, "DEV:", " NOT PRESENT "},
    {86, "BAD HW DEVICE TYPE '", "' OR DEVICE NOT PRESENT "},
    {88, "DEV:", " ACTIVATION CONFLICTS WITH OTHER DEVICE(s) ALREADY ACTIVE"},
    {93, "DEV:", " ALREADY ACTIVE "},
    {94, "DEV:", " ALREADY INACTIVE "},
    {95, "COMMAND NOT ALLOWED FOR '", "' BLOCK TYPE"},
    {139, "COMMAND NOT ALLOWED FOR 'RES:IpConf' BECAUSE Io/Vs RESOURCEs ARE ", ""},
    {140, "COMMAND NOT ALLOWED FOR 'RES:CtiAs' BECAUSE CtiVm/CtiVr/CtiMix\r\nRESOURCEs ARE ", ""},
    {141, "COMMAND NOT ALLOWED FOR 'DEV:", "'"},
    {142, "COMMAND NOT ALLOWED FOR 'RES:", "'"},
    {143, "RES:", " COMMAND NOT ALLOWED: THE PARENT HW DEVICE IS INACTIVE"},
    {247, "CTIP:", " CTI PORT NOT PRESENT "},
    {272, "CTIP:", " ALREADY ACTIVE "},
    {273, "CTIP:", " ALREADY INACTIVE "},
    {274, "CTIP:", " COMMAND NOT ALLOWED: THE PARENT CTI CARD IS INACTIVE"},
};

// Only the exact token "?" asks for help.
bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

// kResRio and kResRvs are refused by both S ACT and S INACT of RES:.
bool IsTableResource(uint16_t type) { return type == kResRio || type == kResRvs; }

}  // namespace

// Writes one result line between newlines, commits it and returns the output length. A null text
// counts as empty. The row whose code matches chooses the form.
uint32_t CCliSession::SysCmdReportActivationResult(uint32_t code, const char* text) {
    const char* p = text ? text : "";
    out.AppendNewline();
    // The whole table is scanned without a break, so a repeated code would take its last row.
    const ResultLine* line = nullptr;
    for (const ResultLine& row : kResultLines)
        if (row.code == code) line = &row;
    // An unknown code still writes a line, "COMMAND FAIL", so every pass ends with some output.
    if (!line) {
        out.AppendText("COMMAND FAIL");
    } else if (!line->after) {
        // Codes 49 and 80: for example, text "Q7" gives RES:Q7 BAD RESOURCE TYPE 'Q7' OR RESOURCE
        // NOT PRESENT.
        out.AppendText("RES:").AppendText(p).AppendText(" BAD RESOURCE TYPE '").AppendText(p)
            .AppendText("' OR RESOURCE NOT PRESENT ");
    } else if (*line->after == '\0' && code != 139 && code != 140) {
        // Only code 61 reaches this branch; its fixed text takes no name.
        out.AppendText(line->before);
    } else {
        // Codes 139 and 140 have an empty after, so their line ends with the text, as in
        // "...RESOURCEs ARE ACTIVE".
        out.AppendText(line->before).AppendText(p).AppendText(line->after);
    }
    out.AppendNewline();
    CommitOutput();
    return out.GetLength();
}

// The next comma-separated item of the list in the work text; false at its end.
bool CCliSession::ActNextItem(char* item, uint32_t size) {
    // Reads workText from state.listPos up to the next comma or the end of the text. strnlen keeps
    // the length within the buffer even when there is no terminator.
    const uint32_t length = static_cast<uint32_t>(strnlen(workText, sizeof workText));
    if (state.listPos >= length) return false;
    const char* start = workText + state.listPos;
    const char* comma = static_cast<const char*>(std::memchr(start, ',', length - state.listPos));
    // The last item has no comma and runs to the end of the text; ",," yields an empty item.
    const uint32_t itemLength = comma ? static_cast<uint32_t>(comma - start) : length - state.listPos;
    // A longer item is cut to size - 1 characters, so size must be at least 1.
    const uint32_t copied = itemLength < size - 1 ? itemLength : size - 1;
    std::memcpy(item, start, copied);
    item[copied] = '\0';
    // listPos skips the whole item and its comma even when the copy was cut. For example, "A,B"
    // gives "A" (listPos 2), then "B" (listPos 4), then false because 4 >= 3.
    state.listPos += itemLength + 1;
    return true;
}

// self is the command handler that WaitAnswer resumes. Because state.subPos is already 1, that
// handler skips parsing and goes on with the next item; the failed item was consumed before this
// call.
CliResult CCliSession::ActResultPass(uint32_t code, const char* text, Handler self) {
    SysCmdReportActivationResult(code, text);
    return WaitAnswer(self);
}

// Parses the RES: argument, the token before cursor, into state: first as a type range, otherwise
// as a comma list copied to workText. A result of 0 lets the command go on; any other result is
// returned by the caller.
CliResult CCliSession::ParseResListArg(uint32_t helpCode) {
    const char* token = Token(cursor - 1);
    // Without a colon the value is empty and is treated like "RES:" alone.
    const char* value = std::strchr(token, ':') ? std::strchr(token, ':') + 1 : "";
    const char* next = Token(cursor);
    if (*value == '\0') {
        if (cursor < tokenCount && IsHelp(next)) return ShowHelpAll(helpCode);
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    // A local copy is parsed rather than the token. It is refilled from value before the list
    // check, whatever the range parse left in it.
    char copy[sizeof workText];
    std::strncpy(copy, value, sizeof copy - 1);
    copy[sizeof copy - 1] = '\0';
    uint16_t type = 0, first = 0, last = 0;
    if (ResCmdParseTypeRange(copy, false, true, &type, &first, &last)) {
        // For example, a range from 2 to 4 sets work6 to 2 and work7 to 4, and ActNextResource
        // then walks 2, 3 and 4.
        state.selectKind = kFormRange;
        state.work8 = type;
        state.work6 = first;
        state.work7 = last;
    } else {
        std::strncpy(copy, value, sizeof copy - 1);
        if (!DevIsResourceList(copy)) {
            if (cursor < tokenCount && IsHelp(next)) return ShowHelpAll(helpCode);
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        }
        state.selectKind = kFormList;
        // The list stays in workText so that later passes can go on reading it at listPos.
        std::strncpy(workText, value, sizeof workText - 1);
        workText[sizeof workText - 1] = '\0';
        state.listPos = 0;
    }
    // Any token after a valid argument is refused, except '?', which shows the help.
    if (cursor < tokenCount) {
        if (IsHelp(next)) return ShowHelpAll(helpCode);
        return ReportMessage(kMsgUnexpected, next);
    }
    return 0;
}

// The next resource of the selection: 1 with its type and number, 0 at the
// end, -1 with the result line of an item that is no resource.
int CCliSession::ActNextResource(uint16_t* type, uint16_t* number, char* name, uint32_t size) {
    // work6 is advanced as it is read, so a pass that ends on this resource resumes at the next
    // number.
    if (state.selectKind == kFormRange) {
        if (state.work6 > state.work7) return 0;
        *type = static_cast<uint16_t>(state.work8);
        *number = static_cast<uint16_t>(state.work6++);
    } else {
        char item[64];
        if (!ActNextItem(item, sizeof item)) return 0;
        int32_t parsed = 0;
        // An item that is not a resource name is returned in name for the kResBadResource line. A
        // parsed number of 0 is taken as 1.
        if (ResParseName(item, type, &parsed, false) != 0) {
            std::snprintf(name, size, "%s", item);
            return -1;
        }
        *number = static_cast<uint16_t>(parsed == 0 ? 1 : parsed);
    }
    // The name is rebuilt from type and number, so result lines do not show the item exactly as it
    // was typed.
    ResNameToBuffer(*type, *number, name, size);
    return 1;
}

// Both handlers also serve as the self that WaitAnswer resumes, so every pass re-enters through
// them.
CliResult CCliSession::CmdSetActiveRes(const CliNode*) { return SetResActivity(true); }

CliResult CCliSession::CmdSetInactiveRes(const CliNode*) { return SetResActivity(false); }

CliResult CCliSession::SetResActivity(bool activate) {
    const Handler self = activate ? &CCliSession::CmdSetActiveRes : &CCliSession::CmdSetInactiveRes;
    // subPos 0 marks the first pass. Only then is the argument parsed and work5, the count of
    // changed objects, reset, so work5 counts over all passes.
    if (state.subPos == 0) {
        const CliResult parsed = ParseResListArg(activate ? kHelpActRes : kHelpInactRes);
        if (parsed != 0) return parsed;
        state.subPos = 1;
        state.work5 = 0;
        out.AppendNewline();
    }
    // Successful changes stay in the same pass; only a result line or a store error ends it.
    for (;;) {
        uint16_t type = 0, number = 0;
        char name[64];
        const int next = ActNextResource(&type, &number, name, sizeof name);
        if (next == 0) return ActFinish();
        if (next < 0) return ActResultPass(kResBadResource, name, self);
        int r = 0;
        if (activate) {
            uint32_t slot = 0;
            // A resource of a hardware type can be activated only when its device is found and
            // active.
            if (ResIsHardwareType(type) &&
                (ResFindHwDevice(type, number, &slot) != CFG_SUCCESS || !HwIsActive(slot)))
                return ActResultPass(kParentInactive, name, self);
            if (IsTableResource(type)) return ActResultPass(kResNotAllowed, name, self);
            if (!ResExists(type, number)) return ActResultPass(kResNotPresent, name, self);
            if (ResIsActive(type, number)) return ActResultPass(kResAlreadyActive, name, self);
            // A nonzero r goes to ReportStoreResult below, and the resource is not counted.
            r = ResActivate(type, number);
        } else {
            // Non-super logins may not deactivate these types. The line names the user, the web
            // interface or the login level, and the pass then ends like a result line, without
            // kResultLines.
            if ((type == kResCp || type == kResPad || type == kResTelnet || type == kResSsh) &&
                login.IsNotSuper()) {
                out.AppendNewline().AppendText("COMMAND NOT ALLOWED ON RES:").AppendText(name).AppendText(" FOR ");
                if (login.HasUserName())
                    out.AppendText("USER '").AppendText(login.GetUserName()).AppendText("' LOGGED AT ")
                        .AppendText(GetLoginLevelName()).AppendText(" LEVEL");
                else if (login.GetLevel() == kWebLevel)
                    out.AppendText("WEB INTERFACE");
                else
                    out.AppendText(GetLoginLevelName()).AppendText(" LOGIN LEVEL");
                out.AppendNewline();
                CommitOutput();
                return WaitAnswer(self);
            }
            // kResMf can be activated here but not deactivated; table types are refused in both
            // directions.
            if (type == kResMf || IsTableResource(type)) return ActResultPass(kResNotAllowed, name, self);
            // Only number 1 of each CTI type is checked. The check does not depend on the CtiAs
            // number and comes before the existence check.
            if (type == kResCtiAs && (ResIsActive(kResCtiVm, 1) || ResIsActive(kResCtiVr, 1) ||
                                      ResIsActive(kResCtiMix, 1) || ResIsActive(kResCtiVo, 1)))
                return ActResultPass(kCtiAsInUse, "ACTIVE", self);
            // The same rule applies to IpConf while number 1 of Io or Vs is active.
            if (type == kResIpConf && (ResIsActive(kResIo, 1) || ResIsActive(kResVs, 1)))
                return ActResultPass(kIpConfInUse, "ACTIVE", self);
            if (!ResExists(type, number)) return ActResultPass(kResNotPresent, name, self);
            if (!ResIsActive(type, number)) return ActResultPass(kResAlreadyInactive, name, self);
            r = ResDeactivate(type, number);
        }
        // A failing store call ends the pass with its own report, and the resource is not counted.
        if (r != 0) {
            ReportStoreResult(static_cast<uint32_t>(r), name);
            return WaitAnswer(self);
        }
        ++state.work5;
    }
}

CliResult CCliSession::CmdSetActiveDev(const CliNode*) { return SetDevActivity(true); }

CliResult CCliSession::CmdSetInactiveDev(const CliNode*) { return SetDevActivity(false); }

CliResult CCliSession::SetDevActivity(bool activate) {
    const Handler self = activate ? &CCliSession::CmdSetActiveDev : &CCliSession::CmdSetInactiveDev;
    // First pass: checks and copies the DEV: list; later passes go straight on with the next item.
    if (state.subPos == 0) {
        const char* token = Token(cursor - 1);
        const char* value = DevArgValue();
        const uint32_t helpCode = activate ? kHelpActDev : kHelpInactDev;
        if (*value == '\0') {
            if (cursor < tokenCount && IsHelp(Token(cursor))) return ShowHelpAll(helpCode);
            return ReportMessage(kMsgBadParameter, token);
        }
        // A value of A, in either case, is refused as an invalid value before the list syntax
        // check.
        if (TxtEqualNoCase(value, "A")) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        if (!DevIsResListSyntax(value)) return ReportMessage(kMsgBadParameter, token);
        if (cursor < tokenCount) {
            if (IsHelp(Token(cursor))) return ShowHelpAll(helpCode);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        // The checked list goes to workText; work11 counts the items read over all passes.
        std::strncpy(workText, value, sizeof workText - 1);
        workText[sizeof workText - 1] = '\0';
        state.listPos = 0;
        state.work11 = 0;
        state.work5 = 0;
        state.subPos = 1;
        out.AppendNewline();
    }
    for (;;) {
        char item[64];
        if (!ActNextItem(item, sizeof item)) return ActFinish();
        if (++state.work11 >= kMaxDevItems) return ReportMessage(kMsgTooManyDevices);
        uint16_t resType = 0;
        int32_t resNumber = 0;
        // MF and MF-IO resources with number 0 or 1 are handled as DEV: items on number 1. Any
        // other resource name falls through to the device lookup.
        if (ResParseName(item, &resType, &resNumber, false) == 0 && (resType == kResMf || resType == kResMfIo) &&
            (resNumber == 0 || resNumber == 1)) {
            char name[64];
            ResNameToBuffer(resType, 1, name, sizeof name);
            // The not-present line names the resource; the later lines name the item as typed.
            if (!ResExists(resType, 1)) return ActResultPass(kDevNotPresentOrInactive, name, self);
            const bool active = ResIsActive(resType, 1);
            if (activate) {
                if (active) return ActResultPass(kDevAlreadyActive, item, self);
                // The result of ResActivate and ResDeactivate is not checked; the item is counted
                // either way.
                ResActivate(resType, 1);
            } else if (resType == kResMf) {
                // Through DEV:, MF can be activated but not deactivated; S INACT gets code 141.
                return ActResultPass(kDevNotAllowed, item, self);
            } else {
                if (!active) return ActResultPass(kDevAlreadyInactive, item, self);
                ResDeactivate(resType, 1);
            }
            ++state.work5;
            continue;
        }
        uint32_t slot = 0;
        // An item that names no device gets code 86 with the item text.
        if (HwFindByName(item, &slot) != CFG_SUCCESS) return ActResultPass(kDevBad, item, self);
        char name[32];
        // Lines for a found device show the name built from its slot's type and number.
        HwFormatName(HwGetType(slot), HwGetNumber(slot), name, sizeof name);
        if (activate) {
            if (HwIsActive(slot)) return ActResultPass(kDevAlreadyActive, name, self);
            // The count is raised before the slot call, whose result is not used.
            ++state.work5;
            HwActivateSlot(slot);
        } else {
            if (HwIsInactive(slot)) return ActResultPass(kDevAlreadyInactive, name, self);
            ++state.work5;
            HwDeactivateSlot(slot);
        }
    }
}

// COMMAND EXECUTED is written only when work5 counted at least one change over all passes;
// FinishOutput then ends the command.
CliResult CCliSession::ActFinish() {
    if (state.work5 != 0) out.AppendNewline().AppendText("COMMAND EXECUTED").AppendNewline();
    return FinishOutput(out);
}
