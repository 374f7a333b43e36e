// S P and D P of the Gpio and MfIo resources, the setters of line parameters
// by resource and the messages of line handling.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_list.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_analog_text.h"
#include "hardware/io/io_display_rows.h"
#include "hardware/io/io_param_help.h"

namespace {

// Owner values of the parameter rows. The resource types are 524 and 741, and the port block ids
// 138 and 219 are the ones the line tables of the port blocks also use. The owners 8193 and 8194
// belong to the line description rows.
constexpr uint16_t kGpioType = 524;
constexpr uint16_t kMfIoType = 741;
constexpr uint16_t kGpioPort = 138;
constexpr uint16_t kMfIoPort = 219;
constexpr uint16_t kGpioInfo = 8193;
constexpr uint16_t kMfIoInfo = 8194;

// A line description holds at most 60 characters in a 61-byte element, so the stored text always
// ends with a NUL.
constexpr uint32_t kDescrWidth = 61;
constexpr uint32_t kDescrMax = 60;
// A unit holds at most 8 characters in a 9-byte element.
constexpr uint32_t kUnitWidth = 9;
constexpr uint32_t kUnitMax = 8;
// Indent and width of the rule that closes the line display.
constexpr uint32_t kIndent = 7;
constexpr uint32_t kRuleWidth = 72;
// Size of each message buffer; snprintf cuts longer messages.
constexpr uint32_t kMessageSize = 512;

// Ids of the line keywords in the parameter tables.
constexpr uint16_t kDigitalInKey = 65535;
// The line keywords use ids at the top of the 16-bit range, away from the parameter ids of the
// tables.
constexpr uint16_t kDigitalOutKey = 65534;
constexpr uint16_t kAnalogInKey = 65533;

// The help macros are joined to the texts before them by literal concatenation.
#define IO_FLOAT_HELP \
    "\r\n           String representing a floating point number from -9999 to +9999.\r\n" \
    "           From 1 to 6 characters in ['+', '-', '0'..'9', '.']."
#define IO_THRESHOLD_HELP \
    "\r\n           String representing a floating point number from -9998 to +9998\r\n" \
    "           or an empty string to disable it.\r\n" \
    "           From 1 to 6 characters in ['+', '-', '0'..'9', '.']."
#define IO_POSITIVE_HELP \
    "\r\n           String representing a floating point number from 0 to 9999.\r\n" \
    "           From 1 to 6 characters in ['+', '0'..'9', '.']."

// What a keyword of the Gpio and MfIo tables does.
enum class Action : uint8_t { None, Log, Act, LiveExpiry, Mode, PulseTime, PulseGap, Unit, Value, Poll };
// Maps a keyword of the tables to what SetIoLineParams does with it.
struct KeywordAction {
    const char* keyword;
    Action action;
    uint16_t kind;  // line kind of the group
};
// The kind is 0 for the port keywords. For line keywords it is the kind sent to the line setter,
// so MODE and UNIT both have 3 but in different groups.
constexpr KeywordAction kActions[] = {
    {"LOG:", Action::Log, 0},          {"ACT:", Action::Act, 0},           {"LIVE-EXPIRY:", Action::LiveExpiry, 0},
    {"MODE:", Action::Mode, 3},        {"PULSE-T:", Action::PulseTime, 4}, {"PULSE-GAP:", Action::PulseGap, 5},
    {"UNIT:", Action::Unit, 3},        {"MIN:", Action::Value, 4},         {"MAX:", Action::Value, 5},
    {"ALM-LO:", Action::Value, 6},     {"ALM-HI:", Action::Value, 7},      {"HYST:", Action::Value, 8},
    {"UPD:", Action::Value, 9},        {"POLL:", Action::Poll, 10},
};

// Linear search by exact keyword. DESCR and the line index keywords are not listed and give null.
const KeywordAction* ActionOf(const char* keyword)
{
    for (const KeywordAction& a : kActions)
        if (std::strcmp(a.keyword, keyword) == 0)
            return &a;
    return nullptr;
}

// Any code other than the first three names the analog output group.
const char* GroupText(uint32_t group)
{
    switch (group) {
    case kIoGroupDigitalIn: return "DIGITAL INPUT";
    case kIoGroupDigitalOut: return "DIGITAL OUTPUT";
    case kIoGroupAnalogIn: return "ANALOG INPUT";
    default: return "ANALOG OUTPUT";
    }
}

const char* GroupKeyword(uint32_t group)
{
    switch (group) {
    case kIoGroupDigitalIn: return "D-IN:";
    case kIoGroupDigitalOut: return "D-OUT:";
    case kIoGroupAnalogIn: return "A-IN:";
    default: return "A-OUT:";
    }
}

// Rows shown at step 0 of D P, with ACT formatted as NO or YES by IoNoYesText.
constexpr CliParamDisplayRow kGpioRows[] = {
    {6, 1, "LOG:", -17, nullptr, 0},
    {7, 1, "ACT:", -17, IoNoYesText, 0},
    {8, 2, "LIVE-EXPIRY:", -5, nullptr, 1},
};
constexpr CliParamDisplayRow kMfIoRows[] = {
    {6, 1, "LOG:", -10, nullptr, 0},
    {7, 1, "ACT:", -5, IoNoYesText, 1},
};

// Index into the selected lines of SetIoLineParams, in the order of the group codes so that
// kIoGroupDigitalIn plus the selection is the group. kSelCount matches no slot, so
// keepOnly(kSelCount) clears them all.
enum Selection : uint32_t { kSelIn, kSelOut, kSelAnalog, kSelCount };

}  // namespace

// Rows end at a null keyword. SetIoLineParams compares the owner column with the resource type,
// and the line keyword rows carry the ids above.
constexpr CliParamDesc CliGpioParamTable[] = {
    {"DESCR:", kResDescrHelp, kGpioType, 6, 0},
    {"LOG:", kResLogHelp, kGpioPort, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kGpioPort, 7, 0},
    {"LIVE-EXPIRY:", "Expiry timeout programmed to GPIO device [10..600 s]", kGpioPort, 8, 0},
    {kCliParamSeparator, kDigitalInSection, kGpioPort, 0, 0},
    {"D-IN:", "Digital Input Line identifier [1..16]", kGpioPort, kDigitalInKey, 0},
    {"DESCR:", IO_LINE_DESCR_HELP("Digital Input"), kGpioInfo, 4, 0},
    {kCliParamSeparator, kDigitalOutSection, kGpioPort, 0, 0},
    {"D-OUT:", "Digital Output Line identifier [1..16]", kGpioPort, kDigitalOutKey, 0},
    {"DESCR:", IO_LINE_DESCR_HELP("Digital Output"), kGpioInfo, 5, 0},
    {"MODE:", kModeHelp, kGpioPort, 18, 0},
    {"PULSE-T:", kPulseTimeHelp, kGpioPort, 19, 0},
    {"PULSE-GAP:", kPulseGapHelp, kGpioPort, 20, 0},
    {kCliParamSeparator, kAnalogInSection, kGpioPort, 0, 0},
    {"A-IN:", "Analog Input Line identifier [1..8]", kGpioPort, kAnalogInKey, 0},
    {"DESCR:", IO_LINE_DESCR_HELP("Analog Input"), kGpioInfo, 6, 0},
    {"UNIT:",
     "Unit of subsequent values. Empty or max 8 characters\r\n           (e.g. kWh, J, Volts, m, km, miles, myunit).",
     kGpioPort, 21, 0},
    {"MIN:", "Value corresponding lowest ADC value. It must be < MAX." IO_FLOAT_HELP, kGpioPort, 22, 0},
    {"MAX:", "Value corresponding to the highest ADC value. It must be > MIN." IO_FLOAT_HELP, kGpioPort, 23, 0},
    {"ALM-LO:", "Low threshold for alarm. It must be < ALM-HI." IO_THRESHOLD_HELP, kGpioPort, 24, 0},
    {"ALM-HI:", "High threshold for alarm. It must be > ALM-LO." IO_THRESHOLD_HELP, kGpioPort, 25, 0},
    {"HYST:", "Hysteresis for ALM-LO and ALM-HI for returning to NORMAL state." IO_POSITIVE_HELP, kGpioPort, 26, 0},
    {"UPD:",
     "Difference that must occur between the last value delivered and the\r\n"
     "           current value read in order to make a new value delivery.\r\n"
     "           Absolute value, valid for positive and negative variations." IO_POSITIVE_HELP,
     kGpioPort, 27, 0},
    {"POLL:", "Polling period [0.1..300.0 s]", kGpioPort, 28, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc CliMfIoParamTable[] = {
    {"DESCR:", kResDescrHelp, kMfIoType, 6, 0},
    {"LOG:", kResLogHelp, kMfIoPort, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kMfIoPort, 7, 0},
    {kCliParamSeparator, kDigitalInSection, kMfIoPort, 0, 0},
    {"D-IN:", "Digital Input Line identifier [1..7]", kMfIoPort, kDigitalInKey, 0},
    {"DESCR:", IO_LINE_DESCR_HELP("Digital Input"), kMfIoInfo, 4, 0},
    {kCliParamSeparator, kDigitalOutSection, kMfIoPort, 0, 0},
    {"D-OUT:", "Digital Output Line identifier [1..7]", kMfIoPort, kDigitalOutKey, 0},
    {"DESCR:", IO_LINE_DESCR_HELP("Digital Output"), kMfIoInfo, 5, 0},
    {"MODE:", kModeHelp, kMfIoPort, 10, 0},
    {"PULSE-T:", kPulseTimeHelp, kMfIoPort, 11, 0},
    {"PULSE-GAP:", kPulseGapHelp, kMfIoPort, 12, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Buffer and size are unused; the name comes from KwNoYesName.
const char* IoNoYesText(uint32_t value, char*, uint32_t) { return KwNoYesName(static_cast<int32_t>(value)); }

// ------------------------------------------------------------ line setters

CfgError CCliSession::SetLineDescr(uint32_t group, uint32_t type, uint32_t number, uint32_t line, const char* text)
{
    // A null text is refused before the buffer is touched.
    if (!text)
        return CFG_INVALID_VALUE;
    // scratchB is cleared first so the bytes after the unquoted text are zero. The whole 61-byte
    // element sent below therefore also clears the tail of a longer stored description.
    std::memset(scratchB, 0, sizeof scratchB);
    TxtUnquote(text, scratchB, sizeof scratchB);
    // More than 60 characters after unquoting are refused.
    if (strnlen(scratchB, sizeof scratchB) > kDescrMax)
        return CFG_INVALID_LENGTH;
    uint32_t length = kDescrWidth;
    return ResSetLineParam(group, type, number, line, 2, scratchB, &length, true);
}

CfgError CCliSession::SetDigitalInDescr(uint32_t type, uint32_t number, uint32_t line, const char* text)
{
    return SetLineDescr(kIoGroupDigitalIn, type, number, line, text);
}
CfgError CCliSession::SetDigitalOutDescr(uint32_t type, uint32_t number, uint32_t line, const char* text)
{
    return SetLineDescr(kIoGroupDigitalOut, type, number, line, text);
}
CfgError CCliSession::SetAnalogInDescr(uint32_t type, uint32_t number, uint32_t line, const char* text)
{
    return SetLineDescr(kIoGroupAnalogIn, type, number, line, text);
}
CfgError CCliSession::SetAnalogOutDescr(uint32_t type, uint32_t number, uint32_t line, const char* text)
{
    return SetLineDescr(kIoGroupAnalogOut, type, number, line, text);
}

// The poll text is parsed to a 16-bit number and sent as kind 10, the POLL kind of the analog
// input lines.
CfgError CCliSession::SetAnalogInPoll(uint32_t type, uint32_t number, uint32_t line, const char* text)
{
    uint16_t poll = 0;
    const CfgError r = IoParsePollText(text, &poll);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof poll;
    return ResSetAnalogInParam(type, number, line, 10, &poll, &length, true);
}

CfgError CCliSession::SetAnalogOutPoll(uint32_t type, uint32_t number, uint32_t line, const char* text)
{
    uint16_t poll = 0;
    const CfgError r = IoParsePollText(text, &poll);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof poll;
    return ResSetAnalogOutParam(type, number, line, 12, &poll, &length, true);
}

// scratchC is cleared so that it holds a partner text only when this call met a conflict. ALM-LO
// (6) and ALM-HI (7) are the thresholds. get maps a conflict partner to its kind: Min 4, Max 5,
// AlmLo 6, AlmHi 7, and no kind for CutLo or CutHi.
CfgError CCliSession::SetAnalogInValue(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const char* text)
{
    scratchC[0] = '\0';
    const IoThreshold role = kind == 6 ? IoThreshold::Low : kind == 7 ? IoThreshold::High : IoThreshold::None;
    auto set = [&](const char* value, uint32_t width) {
        uint32_t length = width;
        return ResSetAnalogInParam(type, number, line, kind, value, &length, true);
    };
    auto get = [&](IoAnalogField field, char* buffer, uint32_t* length) {
        static constexpr uint16_t kKinds[] = {0, 4, 5, 6, 7, 0, 0};
        const uint16_t k = kKinds[static_cast<uint8_t>(field)];
        return k ? ResGetAnalogInParam(type, number, line, k, buffer, length) : CFG_INVALID_PARAM_ID;
    };
    return IoSetAnalogText(text, role, set, get, scratchC);
}

// For analog outputs, kinds 6 and 8 are low thresholds and 7 and 9 are high ones. get maps Min to
// 4, Max to 5, AlmLo to 8, AlmHi to 9, CutLo to 6 and CutHi to 7.
CfgError CCliSession::SetAnalogOutValue(uint32_t type, uint32_t number, uint32_t line, uint16_t kind,
                                        const char* text)
{
    scratchC[0] = '\0';
    const IoThreshold role = (kind == 6 || kind == 8)   ? IoThreshold::Low
                             : (kind == 7 || kind == 9) ? IoThreshold::High
                                                        : IoThreshold::None;
    auto set = [&](const char* value, uint32_t width) {
        uint32_t length = width;
        return ResSetAnalogOutParam(type, number, line, kind, value, &length, true);
    };
    auto get = [&](IoAnalogField field, char* buffer, uint32_t* length) {
        static constexpr uint16_t kKinds[] = {0, 4, 5, 8, 9, 6, 7};
        const uint16_t k = kKinds[static_cast<uint8_t>(field)];
        return k ? ResGetAnalogOutParam(type, number, line, k, buffer, length) : CFG_INVALID_PARAM_ID;
    };
    return IoSetAnalogText(text, role, set, get, scratchC);
}

// ---------------------------------------------------------------- messages

CliResult CCliSession::IoMsgWrite(const char* text)
{
    // Writes only when an output length is held, appending at that length and advancing it; the
    // result is CLI_RESULT_DONE either way.
    if (outLength)
        *outLength += WriteOutputAt(*outLength, "%s", text, 0);
    return CLI_RESULT_DONE;
}

CliResult CCliSession::IoMsgLineRequired(uint32_t group, uint32_t type, uint32_t number, const char* token)
{
    char text[kMessageSize] = {};
    char shown[CLI_TOKEN_SIZE];
    std::snprintf(text, sizeof text, "\r\nRES:%s-%u %s LINE INDEX IS REQUIRED TO SET '%s'\r\n", ResTypeName(type),
                  number, GroupText(group), QuoteOf(token ? token : "", shown, sizeof shown));
    return IoMsgWrite(text);
}

CliResult CCliSession::IoMsgInvalidLine(uint32_t group, uint32_t type, uint32_t number)
{
    char text[kMessageSize] = {};
    std::snprintf(text, sizeof text, "\r\nRES:%s-%u INVALID %s LINE INDEX\r\n", ResTypeName(type), number,
                  GroupText(group));
    return IoMsgWrite(text);
}

CliResult CCliSession::IoMsgNoLines(uint32_t group, uint32_t type, uint32_t number)
{
    char text[kMessageSize] = {};
    std::snprintf(text, sizeof text, "\r\nRES:%s-%u DOES NOT SUPPORT %s LINEs\r\n", ResTypeName(type), number,
                  GroupText(group));
    return IoMsgWrite(text);
}

CliResult CCliSession::IoMsgLineParamExpected(uint32_t group, uint32_t type, uint32_t number)
{
    char text[kMessageSize] = {};
    std::snprintf(text, sizeof text, "\r\nRES:%s-%u %s LINE PARAMETER EXPECTED\r\n", ResTypeName(type), number,
                  GroupText(group));
    return IoMsgWrite(text);
}

CliResult CCliSession::IoMsgUnknownLineParam(uint32_t group, uint32_t type, uint32_t number, uint32_t line,
                                             const char* token)
{
    char text[kMessageSize] = {};
    char shown[CLI_TOKEN_SIZE];
    QuoteOf(token ? token : "", shown, sizeof shown);
    if (line != 0)
        std::snprintf(text, sizeof text, "\r\nRES:%s-%u %s%u UNKNOWN PARAMETER '%s'\r\n", ResTypeName(type), number,
                      GroupKeyword(group), line, shown);
    else
        std::snprintf(text, sizeof text, "\r\nRES:%s-%u UNKNOWN PARAMETER '%s'\r\n", ResTypeName(type), number,
                      shown);
    return IoMsgWrite(text);
}

// ------------------------------------------------------------------ S P

int CCliSession::SetGpioParams(uint32_t type, uint32_t number)
{
    // Gpio allows 16 digital lines and 8 analog lines.
    return SetIoLineParams(type, number, CliGpioParamTable, 16, 8);
}

int CCliSession::SetMfIoParams(uint32_t type, uint32_t number)
{
    // MfIo allows 7 digital lines and no analog line, so any A-IN index would be out of range.
    return SetIoLineParams(type, number, CliMfIoParamTable, 7, 0);
}

int CCliSession::SetIoLineParams(uint32_t type, uint32_t number, const CliParamDesc* rows, uint32_t digitalLines,
                                 uint32_t analogLines)
{
    // The port stays kPortNone when type or number does not fit in 16 bits or the lookup fails;
    // errors are then reported against kPortNone.
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    // Holds the line selected in each group, 0 when none. keepOnly clears all but one slot, so at
    // most one line stays selected.
    uint32_t selected[kSelCount] = {};
    const auto keepOnly = [&selected](uint32_t keep) {
        for (uint32_t s = 0; s < kSelCount; ++s)
            if (s != keep)
                selected[s] = 0;
    };

    // Tokens are handled in order from cursor. Each is copied into scratchA and cut to fit with
    // its NUL.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const size_t tokenLength = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, tokenLength);
        scratchA[tokenLength] = '\0';
        const CliParamDesc* row = CliFindParamRow(rows, scratchA);
        // An unknown keyword stops the loop; tokens before it stay applied.
        if (!row)
            return ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
        // The value is the token past the keyword, for example "5.0" for "MIN:5.0".
        const char* value = scratchA + std::strlen(row->keyword);
        const char* quoted = scratchA;
        CfgError r = CFG_SUCCESS;

        // A description row owned by the resource type. With a line selected, it sets that line's
        // description, checking digital input first, then output, then analog. With none selected,
        // it sets the resource description through SetDescrParam, which gets the loop index by
        // pointer.
        if (row->owner == type) {
            if (selected[kSelIn]) {
                r = SetDigitalInDescr(type, number, selected[kSelIn], value);
                keepOnly(kSelIn);
            } else if (selected[kSelOut]) {
                r = SetDigitalOutDescr(type, number, selected[kSelOut], value);
                keepOnly(kSelOut);
            } else if (selected[kSelAnalog]) {
                r = SetAnalogInDescr(type, number, selected[kSelAnalog], value);
                keepOnly(kSelAnalog);
            } else {
                r = SetDescrParam(type, number, &i);
                keepOnly(kSelCount);
            }
        } else if (row->paramId == kDigitalInKey || row->paramId == kDigitalOutKey || row->paramId == kAnalogInKey) {
            const Selection sel = row->paramId == kDigitalInKey    ? kSelIn
                                  : row->paramId == kDigitalOutKey ? kSelOut
                                                                   : kSelAnalog;
            const uint32_t group = kIoGroupDigitalIn + static_cast<uint32_t>(sel);
            uint8_t line = 0;
            if (!ValParseU8(value, &line))
                return ReportResResult(CFG_INVALID_VALUE, port, quoted);
            if (line < 1 || line > (sel == kSelAnalog ? analogLines : digitalLines))
                return IoMsgInvalidLine(group, type, number);
            if (i + 1 >= tokenCount)
                return IoMsgLineParamExpected(group, type, number);
            // Selecting a line drops the selection of the other groups.
            selected[sel] = line;
            keepOnly(sel);
        } else if (const KeywordAction* a = ActionOf(row->keyword)) {
            switch (a->action) {
            case Action::Log: r = CliSetResParamLog(port, row->paramId, value); break;
            case Action::Act: r = CliSetResParamNoYes(port, row->paramId, value); break;
            case Action::LiveExpiry: r = CliSetResParamU16(port, row->paramId, value); break;
            case Action::Mode:
            case Action::PulseTime:
            case Action::PulseGap: {
                // Digital output keywords need a selected output line.
                if (!selected[kSelOut])
                    return IoMsgLineRequired(kIoGroupDigitalOut, type, number, quoted);
                uint32_t v = 0;
                uint32_t length = 0;
                // The length sent is the byte width of the kind's element: 1 for mode, 4 for pulse
                // time, 2 for gap.
                if (a->action == Action::Mode) {
                    uint8_t mode = 0;
                    r = static_cast<CfgError>(KwParseValuePulse(value, &mode));
                    v = mode;
                    length = 1;
                } else if (a->action == Action::PulseTime) {
                    r = IoParseU32Exact(value, &v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
                    length = 4;
                } else {
                    uint16_t gap = 0;
                    r = ValParseU16(value, &gap) ? CFG_SUCCESS : CFG_INVALID_VALUE;
                    v = gap;
                    length = 2;
                }
                if (r == CFG_SUCCESS)
                    r = ResSetDigitalOutParam(type, number, selected[kSelOut], a->kind, &v, &length, true);
                if (r == CFG_SUCCESS)
                    keepOnly(kSelOut);
                break;
            }
            case Action::Unit:
            case Action::Value:
            case Action::Poll: {
                // Analog keywords need a selected analog input line, and only the Gpio table lists
                // them.
                if (!selected[kSelAnalog])
                    return IoMsgLineRequired(kIoGroupAnalogIn, type, number, quoted);
                const uint32_t line = selected[kSelAnalog];
                if (a->action == Action::Unit) {
                    // "NONE" in any case stores an empty unit, and the zeroed 9-byte buffer is
                    // always sent whole.
                    char unit[kUnitWidth] = {};
                    const size_t length = strnlen(value, kUnitMax + 1);
                    if (length > kUnitMax) {
                        r = CFG_INVALID_LENGTH;
                    } else {
                        if (!TxtEqualNoCase(value, "NONE"))
                            std::memcpy(unit, value, length);
                        uint32_t size = sizeof unit;
                        r = ResSetAnalogInParam(type, number, line, a->kind, unit, &size, true);
                    }
                } else if (a->action == Action::Value) {
                    r = SetAnalogInValue(type, number, line, a->kind, value);
                    // On a pair conflict, the report quotes the stored partner text found by
                    // SetAnalogInValue instead of the token.
                    if (r != CFG_SUCCESS && scratchC[0] != '\0')
                        quoted = scratchC;
                } else {
                    r = SetAnalogInPoll(type, number, line, value);
                }
                if (r == CFG_SUCCESS)
                    keepOnly(kSelAnalog);
                break;
            }
            case Action::None: break;
            }
            // A successful port-wide keyword (LOG, ACT, LIVE-EXPIRY) clears every line selection,
            // so later line keywords need a new index.
            if (r == CFG_SUCCESS && a->action <= Action::LiveExpiry)
                keepOnly(kSelCount);
        }
        // The first failure is reported and stops the loop; whatever was set before it stays.
        if (r != CFG_SUCCESS)
            return ReportResResult(static_cast<uint32_t>(r), port, quoted);
    }
    return 0;
}

// ------------------------------------------------------------------ D P

bool CCliSession::ShowGpioParams(uint32_t step, uint8_t, uint32_t type, uint32_t number)
{
    // Step 0 resets the line display state and shows the port rows; later steps go to the line
    // display.
    if (step == 0) {
        ioDisplay = {};
        ShowResParamRows(type, number, kGpioRows, std::size(kGpioRows));
        return true;
    }
    return ShowIoLineParams(step, type, number, true);
}

bool CCliSession::ShowMfIoParams(uint32_t step, uint8_t, uint32_t type, uint32_t number)
{
    if (step == 0) {
        ioDisplay = {};
        ShowResParamRows(type, number, kMfIoRows, std::size(kMfIoRows));
        return true;
    }
    return ShowIoLineParams(step, type, number, false);
}

// Each call writes at most one header or one line and returns true to be called again; false ends
// the display. The state in ioDisplay moves from digital inputs to digital outputs and, for Gpio
// only, on to analog inputs.
bool CCliSession::ShowIoLineParams(uint32_t, uint32_t type, uint32_t number, bool gpio)
{
    const bool extended = state.flag1 != 0;
    uint16_t port = kPortNone;
    // Without a port the display ends at once.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        return false;
    IoDisplayState& d = ioDisplay;
    // Group 0 marks a fresh display, so the digital input header comes first.
    if (d.group == 0) {
        IoShowDigitalInHeader(out, extended);
        d = {kIoGroupDigitalIn, 1, 0};
        return true;
    }
    const uint32_t digitalLines = gpio ? 16 : 7;
    // Analog input groups have 8 lines; digital groups have 16 on Gpio and 7 on MfIo.
    const uint32_t count = d.group == kIoGroupAnalogIn ? 8 : digitalLines;
    // Lines the show function does not write are skipped within this call, so one call may pass
    // several lines before it writes one.
    while (d.line <= count) {
        const uint32_t line = d.line++;
        bool wrote = false;
        if (d.group == kIoGroupDigitalIn) {
            cIoDigitalInLine rec{};
            ValInitIoLineRecord(&rec, true);
            // Records start from defaults and read results are ignored, so a line that fails to
            // read shows its defaults.
            gpio ? GpioReadDigitalInLine(port, line, &rec) : MfIoReadDigitalInLine(port, line, &rec);
            wrote = IoShowDigitalInLine(line, rec, out, extended);
        } else if (d.group == kIoGroupDigitalOut) {
            cIoDigitalOutLine rec{};
            ValInitDigitalOutputLine(&rec, true);
            gpio ? GpioReadDigitalOutLine(port, line, &rec) : MfIoReadDigitalOutLine(port, line, &rec);
            wrote = IoShowDigitalOutLine(line, rec, out, extended, true);
        } else {
            cIoAnalogInLine rec{};
            ValInitAnalogInputLine(&rec, true);
            // Only Gpio reaches the analog group.
            GpioReadAnalogInLine(port, line, &rec);
            wrote = IoShowAnalogInLine(line, rec, out, extended);
        }
        if (wrote) {
            ++d.written;
            return true;
        }
    }
    if (d.group == kIoGroupDigitalIn) {
        IoShowDigitalOutHeader(out, true);
        d = {kIoGroupDigitalOut, 1, 0};
        return true;
    }
    if (d.group == kIoGroupDigitalOut && gpio) {
        IoShowAnalogInHeader(out);
        d = {kIoGroupAnalogIn, 1, 0};
        return true;
    }
    // written is cleared at each header, so the rule is drawn only when the last group wrote a
    // line.
    if (d.written != 0)
        out.AppendSpaces(kIndent).AppendRepeat('-', kRuleWidth).AppendNewline();
    return false;
}
