// A DEV:, C DEV: and BOOT DEV:, the parser of the DEV: argument shared by
// the device commands, and the help body of A DEV:.
#include <cstring>
#include <iterator>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "hardware/commands/dev_command_state.h"
#include "hardware/hw_service.h"

namespace {

// Implements the device commands on a DEV:type-n argument. ParseDevArg turns that argument into a
// selection in session state: selectKind, the slot in work8, the kind in work9, the range
// index..last and the number range first..work10. C DEV: and BOOT DEV: use that selection, while A
// DEV: parses its own argument plus an optional CTIP-NUM:. C DEV: runs as a state machine over
// subPos, asking for a yes or no answer before deleting. ShowAddDevHelp writes the A DEV: help one
// line group per call.
constexpr CliMessageCode kMsgNotFullySupported = 29;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgNotExecuted = 41;
constexpr CliMessageCode kMsgFailed = 44;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgIdRequired = 83;
constexpr CliMessageCode kMsgMaximum = 84;
constexpr CliMessageCode kMsgConflict = 87;
constexpr CliMessageCode kMsgNotPresentOrInactive = 89;
constexpr CliMessageCode kMsgNoneOfType = 90;
constexpr CliMessageCode kMsgNotAllowed = 95;
constexpr CliMessageCode kMsgExists = 290;
constexpr CliMessageCode kMsgNotPresent = 291;
constexpr CliMessageCode kMsgAskDelete = 292;
constexpr CliMessageCode kMsgAskDeleteCellBox = 293;
constexpr CliMessageCode kMsgAskDeletePotsHub = 294;
constexpr CliMessageCode kMsgDeleting = 295;
constexpr CliMessageCode kMsgAskAgain = 296;

constexpr uint32_t kHelpAddDev = 107;
constexpr uint32_t kHelpClearDev = 108;
constexpr uint32_t kHelpBootDev = 114;

// Store errors from HwAddDevice that CmdAddDev maps to its own messages; any other error goes to
// ReportStoreResult.
constexpr CfgError kHwConflict = 57;
constexpr CfgError kCtiServiceMissing = 63;
constexpr CfgError kServiceMissing = 144;

// C DEV: gives up after this many unrecognised answers.
constexpr uint32_t kMaxRetries = 3;
constexpr char kDevKey[] = "DEV:";
constexpr char kCtipNumKey[] = "CTIP-NUM:";

// Kinds in the order of the A DEV: help (BRI2 is not listed).
constexpr uint32_t kAddHelpOrder[] = {
    kHwTypeBri4,   kHwTypeBri8,   kHwTypeQpri,    kHwTypePb22,    kHwTypePb44,    kHwTypeCtiha,  kHwTypePots,
    kHwTypePotsHub, kHwTypePotsBox, kHwTypeVpots,  kHwTypeBse,     kHwTypeAsy,     kHwTypeEth,    kHwTypeCell32,
    kHwTypeUps,    kHwTypeEthUsb, kHwTypeDslUsb,  kHwTypeAsyncU,  kHwTypeCell,    kHwTypeCodec,  kHwTypeControl,
    kHwTypeCellBox, kHwTypeCellKey, kHwTypeRjs,   kHwTypeGps,     kHwTypeGpio,    kHwTypeBlUsb,
};
// The same 27 kinds as kDevDisplayOrder, in a different order.
static_assert(std::size(kAddHelpOrder) == 27);

bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

// True when text begins with prefix, ignoring case; a shorter text stops at its terminator, which
// never equals a prefix character.
bool StartsNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix)
        if (TxtToUpper(*text) != TxtToUpper(*prefix)) return false;
    return true;
}

}  // namespace

const uint32_t kDevDisplayOrder[kDevDisplayKinds] = {
    kHwTypeAsy,  kHwTypeAsyncU,  kHwTypeEth,     kHwTypeEthUsb,  kHwTypeQpri,   kHwTypeBri4,    kHwTypeBri8,
    kHwTypePb22, kHwTypePb44,    kHwTypeCtiha,   kHwTypePots,    kHwTypePotsHub, kHwTypePotsBox, kHwTypeVpots,
    kHwTypeBse,  kHwTypeCell32,  kHwTypeUps,     kHwTypeDslUsb,  kHwTypeCell,   kHwTypeCodec,   kHwTypeControl,
    kHwTypeCellBox, kHwTypeCellKey, kHwTypeRjs,  kHwTypeGps,     kHwTypeGpio,   kHwTypeBlUsb,
};

// Accepts KIND or KIND-digits, where KIND is non-empty alphanumerics. POTS and POTS-3 pass; POTS-,
// -3 and POTS-3A fail. Only the first dash splits the text, so A-1-2 fails on the second dash.
bool DevIsIdSyntax(const char* text) {
    if (!text || *text == '\0') return false;
    const size_t length = std::strlen(text);
    const char* dash = static_cast<const char*>(std::memchr(text, '-', length));
    const size_t kindLength = dash ? static_cast<size_t>(dash - text) : length;
    if (kindLength == 0 || (dash && dash + 1 == text + length)) return false;
    for (size_t i = 0; i < kindLength; ++i)
        if (!ValIsAlnum(static_cast<unsigned char>(text[i]))) return false;
    for (const char* p = dash ? dash + 1 : text + length; p < text + length; ++p)
        if (!ValIsDigit(*p)) return false;
    return true;
}

// Parses text and stores the low byte of the result as a one-byte parameter; a nonzero parser
// result is returned as the error and nothing is stored.
CfgError HwSetByteParamFromText(uint32_t slot, uint16_t paramId, int (*parser)(const char*, uint32_t*),
                                const char* text) {
    uint32_t value = 0;
    const int r = parser(text, &value);
    if (r != 0) return static_cast<CfgError>(r);
    uint8_t byte = static_cast<uint8_t>(value);
    uint32_t length = 1;
    return HwSetParam(slot, paramId, &byte, &length);
}

const char* CCliSession::DevArgValue() const {
    const char* token = Token(cursor - 1);
    // Skips the first four characters, the length of DEV:, without comparing them, and a shorter
    // token gives an empty value. DEV:ASY-2 gives ASY-2, and DEV: gives an empty value.
    return strnlen(token, sizeof kDevKey) >= sizeof kDevKey - 1 ? token + sizeof kDevKey - 1 : "";
}

// work5 is zeroed on every parse. A, in any case, selects every kind (index 0..27 over
// kDevDisplayOrder, numbers 1..255) and is tested before the id syntax, which A would also pass.
// KIND-n needs an existing device and fills in its slot. KIND alone needs allowAll and an active
// device of the kind, and stores the kind itself as index with last one past it.
CliResult CCliSession::ParseDevArg(uint32_t helpCode, bool allowAll) {
    const char* token = Token(cursor - 1);
    const char* value = DevArgValue();
    state.work5 = 0;
    if (*value == '\0') {
        if (cursor < tokenCount && IsHelp(Token(cursor))) return ShowHelpAll(helpCode);
        return ReportMessage(kMsgBadParameter, token);
    }
    if (TxtEqualNoCase(value, "A")) {
        if (!allowAll) return ReportMessage(kMsgBadParameter, token);
        state.selectKind = kDevSelectAll;
        state.work9 = 0;
        state.index = 0;
        state.last = kDevDisplayKinds;
        state.first = 1;
        state.work10 = kDevMaxNumber;
        return 0;
    }
    if (!DevIsIdSyntax(value)) return ReportMessage(kMsgBadParameter, token);
    uint32_t type = 0, number = 0;
    if (HwParseName(value, &type, &number, true) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (number != 0) {
        uint32_t slot = 0;
        if (!HwFind(type, number, &slot)) return ReportMessage(kMsgNotPresent, value);
        state.selectKind = kDevSelectOne;
        state.work8 = slot;
        state.work9 = type;
        state.first = number;
        state.work10 = number;
        return 0;
    }
    if (!allowAll) return ReportMessage(kMsgIdRequired, value);
    if (!HwTypeHasActive(type)) return ReportMessage(kMsgNoneOfType, HwTypeName(type));
    state.selectKind = kDevSelectKind;
    state.work9 = type;
    state.index = type;
    state.last = type + 1;
    state.first = 1;
    state.work10 = kDevMaxNumber;
    return 0;
}

// Any ? after the value shows help before anything else is checked. A number is required unless
// the kind allows one device, in which case a bare kind means 1. With maximum 1, the bare kind
// adds number 1; with maximum 4, the bare kind is refused and number 5 reports 4.
CliResult CCliSession::CmdAddDev(const CliNode*) {
    const char* token = Token(cursor - 1);
    const char* value = DevArgValue();
    if (*value == '\0') {
        if (cursor < tokenCount && IsHelp(Token(cursor))) return ShowHelpAll(kHelpAddDev);
        return ReportMessage(kMsgBadParameter, token);
    }
    for (uint32_t i = cursor; i < tokenCount; ++i)
        if (IsHelp(Token(i))) return ShowHelpAll(kHelpAddDev);
    if (!DevIsIdSyntax(value)) return ReportMessage(kMsgBadParameter, token);
    uint32_t type = 0, number = 0;
    if (HwParseName(value, &type, &number, true) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (HwExists(type, number, nullptr)) return ReportMessage(kMsgExists, value);
    const uint32_t maximum = HwMaxNumber(type);
    if (number == 0) {
        if (maximum > 1) return ReportMessage(kMsgIdRequired, value);
        number = 1;
    }
    if (number > maximum) {
        char text[12];
        cTextStream digits;
        digits.Bind(text, sizeof text).AppendUInt(maximum).Finish();
        return ReportMessage(kMsgMaximum, text);
    }
    // -1 tells HwAddDevice that no CTIP-NUM: was given. The option is accepted only for kinds with
    // CTI ports other than CTIHA and POTSHUB; it must be the last token, and its value is
    // range-checked per kind.
    int count = -1;
    if (cursor < tokenCount) {
        const char* option = Token(cursor);
        if (type == kHwTypeCtiha || type == kHwTypePotsHub || !HwTypeHasCtiPorts(type))
            return ReportMessage(kMsgUnexpected, option);
        if (!StartsNoCase(option, kCtipNumKey)) return ReportMessage(kMsgBadParameter, option);
        uint8_t active = 0;
        if (!ValParseU8(option + sizeof kCtipNumKey - 1, &active) || !HwIsCtiPositionInRange(type, active))
            return ReportMessage(CLI_MSG_INVALID_VALUE, option);
        if (cursor + 1 < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor + 1));
        count = active;
    }
    const CfgError r = HwAddDevice(type, number, count);
    if (r == CFG_SUCCESS) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    if (r == kHwConflict) return ReportMessage(kMsgConflict, value);
    if (r == kCtiServiceMissing || r == kServiceMissing) return ReportMessage(kMsgNotFullySupported, HwTypeName(type));
    return ReportStoreResult(r, token);
}

// subPos 0 parses and asks, 1 waits for the typed line, 2 judges it, and 3 deletes. A bare kind is
// accepted only when the kind allows a single device, and then means number 1. work13 counts
// unclear answers, so the third one ends the command unexecuted.
CliResult CCliSession::CmdClearDev(const CliNode*) {
    switch (state.subPos) {
    case 0: {
        const CliResult parsed = ParseDevArg(kHelpClearDev, true);
        if (parsed != 0) return parsed;
        if (cursor < tokenCount) {
            if (IsHelp(Token(cursor))) return ShowHelpAll(kHelpClearDev);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        // Deleting every device is not offered: "A" is refused at once.
        if (state.selectKind == kDevSelectAll) return ReportMessage(kMsgBadParameter, Token(cursor - 1));
        if (state.selectKind == kDevSelectKind) {
            if (HwMaxNumber(state.work9) > 1) return ReportMessage(kMsgIdRequired, Token(cursor - 1));
            uint32_t slot = 0;
            char name[32];
            if (!HwFind(state.work9, 1, &slot))
                return ReportMessage(kMsgNotPresent, HwFormatName(state.work9, 1, name, sizeof name));
            state.work8 = slot;
        }
        state.subPos = 1;
        state.work13 = 0;
        const uint32_t type = HwGetType(state.work8);
        ReportMessage(type == kHwTypeCellBox   ? kMsgAskDeleteCellBox
                      : type == kHwTypePotsHub ? kMsgAskDeletePotsHub
                                               : kMsgAskDelete);
        return WaitAnswer(&CCliSession::CmdClearDev);
    }
    case 1:
        state.subPos = 2;
        return AwaitTypedLine(&CCliSession::CmdClearDev);
    case 2:
        if (IsNoAnswer(false)) return ReportMessage(kMsgNotExecuted);
        if (IsYesAnswer(false)) {
            state.subPos = 3;
            ReportMessage(kMsgDeleting);
            return WaitAnswer(&CCliSession::CmdClearDev);
        }
        if (++state.work13 >= kMaxRetries) return ReportMessage(kMsgNotExecuted);
        state.subPos = 1;
        ReportMessage(kMsgAskAgain);
        return WaitAnswer(&CCliSession::CmdClearDev);
    // Reached on the call after the deleting notice; it removes the selected slot.
    default: {
        const CfgError r = HwDeleteDeviceSlot(state.work8, true, true);
        return ReportMessage(r == CFG_SUCCESS ? CLI_MSG_COMMAND_EXECUTED : kMsgFailed);
    }
    }
}

// allowAll false makes a bare kind report that an id is required and A a bad parameter, so only
// KIND-n reaches the slot checks. The device must be in use and active, and PCI devices are
// refused.
CliResult CCliSession::CmdBootDev(const CliNode*) {
    const CliResult parsed = ParseDevArg(kHelpBootDev, false);
    if (parsed != 0) return parsed;
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelpAll(kHelpBootDev);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    const uint32_t slot = state.work8;
    if (!HwSlotUsed(slot) || !HwIsActive(slot)) return ReportMessage(kMsgNotPresentOrInactive);
    if (HwIsPciDevice(slot, nullptr)) return ReportMessage(kMsgNotAllowed);
    const CfgError r = HwApplyPreset(slot);
    return r == CFG_SUCCESS ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : ReportStoreResult(r);
}

// One call a step: the syntax, then the PCI kinds one by one, then the USB
// kinds one by one.
CliResult CCliSession::ShowAddDevHelp(const CliNode*) {
    // work20 is the step (0 syntax, 1 PCI heading, 2 PCI kinds, 3 USB kinds) and work21 the
    // position in kAddHelpOrder; each call writes one line group.
    const uint32_t step = state.work20;
    if (step == 0) {
        out.AppendTextWidth("A DEV:type-n CTIP-NUM:val", -30).AppendText("Add a CTI card, setting active only the")
            .AppendNewline();
        out.AppendSpaces(30).AppendText("specified number of CTI ports.").AppendNewline();
        out.AppendSpaces(30).AppendText("By default all ports are set active.").AppendNewline();
        out.AppendNewline();
        out.AppendTextWidth("DEV:", -11)
            .AppendTextWidth("HW device identifier 'type-n', where 'n' can be [1..255]", -57)
            .AppendTextWidth("<Mandatory>", 11)
            .AppendNewline();
        out.AppendTextWidth("CTIP-NUM:", -11)
            .AppendTextWidth("Number of CTI ports to be set active [1..40]", -57)
            .AppendTextWidth("<Optional>", 11)
            .AppendNewline();
        out.AppendNewline().AppendText("Available hardware device's types:").AppendNewline().AppendNewline();
        state.work20 = 1;
    } else if (step == 1) {
        out.AppendText("- PCI devices:").AppendNewline();
        state.work20 = 2;
        state.work21 = 0;
    } else {
        const bool usb = step == 3;
        uint32_t& i = state.work21;
        while (i < std::size(kAddHelpOrder) && HwTypeIsUsb(kAddHelpOrder[i]) != usb) ++i;
        // At the end of the order, the PCI pass writes the USB heading and restarts the scan at 0;
        // the USB pass finishes the help.
        if (i == std::size(kAddHelpOrder)) {
            if (usb) return FinishOutput(out);
            out.AppendText("- USB devices:").AppendNewline();
            state.work20 = 3;
            state.work21 = 0;
        } else {
            const uint32_t type = kAddHelpOrder[i++];
            out.AppendSpaces(2).AppendTextWidth(HwTypeName(type), -9).AppendText(HwTypeDescription(type))
                .AppendNewline();
        }
    }
    CommitOutput();
    return MoreOutput(&CCliSession::ShowAddDevHelp);
}
