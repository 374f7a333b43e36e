// S P and D P of the remote I/O devices (Rio-1 .. Rio-16, rows of the RIO
// table): the parameter rows, the set loop with its line contexts, the line
// parameter setters that the camera devices share, and the display.
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_param_help.h"

namespace {

// Turns S P tokens for a remote I/O device into changes of its RIO table row, or of one line in
// its four line groups, and prints the row and its lines for D P. Row fields are written with the
// table accessors. A group selector token such as A-IN:2 picks a line, and the line keywords that
// follow, resolved through kContextKeywords, go to SetRemoteLineParam, which parses and stores
// them with ResSetLineParam and the group setters. The display runs in steps: step 0 prints the
// general part, and each later call prints one group header or one line, keeping its place in
// ioDisplay.
constexpr uint16_t kRioTable = 4185;

}  // namespace

// Rows owned by kRioTable are row fields. The selectors D-IN to A-OUT carry paramIds 9 to 12, and
// rows owned by 9 to 12 are line fields of that group. Keywords that occur in several groups, such
// as DESCR, UNIT and MIN, are found at their first row and re-targeted by SetRioParams. Keywords
// unique to a group, such as MODE or CUT-LO, go straight to their owner.
constexpr CliParamDesc CliRioParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     kRioTable, 8, 0},
    {"LOG:",
     kResLogHelp,
     kRioTable, 7, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     kRioTable, 13, 0},
    {kCliParamSeparator,
     "IpConf parameters (Read Only) --------------------------------------",
     kRioTable, 0, 0},
    {"MAC:",
     "MAC address [00-00-00-00-00-00..FF-FF-FF-FF-FF-FF]",
     kRioTable, 2, 0},
    {"IPRES:",
     "IP resource [NONE, Ip-1..Ip-999]                                    ",
     kRioTable, 3, 0},
    {"IPADD:",
     "IP address in DDN [0.0.0.0, 0-126.x.x.x, 128-223.x.x.x]             ",
     kRioTable, 4, 0},
    {"MASK:",
     "Mask in DDN [0.0.0.0, 240.0.0.0 - 255.255.255.255]                  ",
     kRioTable, 5, 0},
    {"GW:",
     "Gateway address in DDN [0.0.0.0, 0-126.x.x.x, 128-223.x.x.x]        ",
     kRioTable, 6, 0},
    {kCliParamSeparator,
     kDigitalInSection,
     kRioTable, 0, 0},
    {"D-IN:",
     "Digital Input Line identifier [1..16]",
     kRioTable, 9, 0},
    {"DESCR:",
     IO_LINE_DESCR_HELP("Digital Input"),
     9, 2, 0},
    {kCliParamSeparator,
     kDigitalOutSection,
     kRioTable, 0, 0},
    {"D-OUT:",
     "Digital Output Line identifier [1..16]",
     kRioTable, 10, 0},
    {"DESCR:",
     IO_LINE_DESCR_HELP("Digital Output"),
     10, 2, 0},
    {"MODE:",
     kModeHelp,
     10, 3, 0},
    {"PULSE-T:",
     kPulseTimeHelp,
     10, 4, 0},
    {"PULSE-GAP:",
     kPulseGapHelp,
     10, 5, 0},
    {"START:",
     kDigitalOutStartHelp,
     10, 6, 0},
    {"DFT:",
     kDigitalOutDftHelp,
     10, 7, 0},
    {kCliParamSeparator,
     kAnalogInSection,
     kRioTable, 0, 0},
    {"A-IN:",
     "Analog Input Line identifier [1..8]",
     kRioTable, 11, 0},
    {"DESCR:",
     IO_LINE_DESCR_HELP("Analog Input"),
     11, 2, 0},
    {"UNIT:",
     "Unit of subsequent values. Empty or max 8 characters\r\n"
     "           (e.g. kWh, J, Volts, m, km, miles, myunit). ",
     11, 3, 0},
    {"MIN:",
     "Value corresponding to lowest ADC value. It must be < MAX.\r\n"
     "           String representing a floating point number from -9999 to +9999.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     11, 4, 0},
    {"MAX:",
     "Value corresponding to highest ADC value. It must be > MIN.\r\n"
     "           String representing a floating point number from -9999 to +9999.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     11, 5, 0},
    {"ALM-LO:",
     "Low threshold for alarm. It must be < ALM-HI.\r\n"
     "           String representing a floating point number from -9998 to +9998\r\n"
     "           or an empty string to disable it.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     11, 6, 0},
    {"ALM-HI:",
     "High threshold for alarm. It must be > ALM-LO.\r\n"
     "           String representing a floating point number from -9998 to +9998\r\n"
     "           or an empty string to disable it.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     11, 7, 0},
    {"HYST:",
     "Hysteresis for ALM-LO and ALM-HI for returning to NORMAL state.\r\n"
     "           String representing a floating point number from 0 to 9999.\r\n"
     "           From 1 up to 6 characters in ['+', '0'..'9', '.'].",
     11, 8, 0},
    {"UPD:",
     "Difference that must occur between the last value delivered and the\r\n"
     "           current value read in order to make a new value delivery.\r\n"
     "           Absolute value, valid for positive and negative variations.\r\n"
     "           String representing a floating point number from 0 to 9999.\r\n"
     "           From 1 up to 6 characters in ['+', '0'..'9', '.'].",
     11, 9, 0},
    {"POLL:",
     "Polling period [0.1..300.0 sec]",
     11, 10, 0},
    {kCliParamSeparator,
     kAnalogOutSection,
     kRioTable, 0, 0},
    {"A-OUT:",
     "Analog Output Line identifier [1..8]",
     kRioTable, 12, 0},
    {"DESCR:",
     IO_LINE_DESCR_HELP("Analog Output"),
     12, 2, 0},
    {"UNIT:",
     "Unit of subsequent values. Empty or MAX 8 characters\r\n"
     "           (e.g. kWh, J, Volts, m, km, miles, myunit).",
     12, 3, 0},
    {"MIN:",
     "Value corresponding to lowest DAC value. It must be < MAX.\r\n"
     "           String representing a floating point number from -9999 to +9999.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     12, 4, 0},
    {"MAX:",
     "Value corresponding to highest DAC value. It must be > MIN.\r\n"
     "           String representing a floating point number from -9999 to +9999.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     12, 5, 0},
    {"ALM-LO:",
     "Low threshold for alarm. It must be < ALM-HI.\r\n"
     "           String representing a floating point number from -9998 to +9998\r\n"
     "           or an empty string to disable it.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     12, 8, 0},
    {"ALM-HI:",
     "High threshold for alarm. It must be > ALM-LO.\r\n"
     "           String representing a floating point number from -9998 to +9998\r\n"
     "           or an empty string to disable it.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     12, 9, 0},
    {"HYST:",
     "Hysteresis for ALM-LO and ALM-HI for returning to NORMAL state.\r\n"
     "           String representing a floating point number from 0 to 9999.\r\n"
     "           From 1 up to 6 characters in ['+', '0'..'9', '.'].",
     12, 10, 0},
    {"UPD:",
     "Difference that must occur between the last value delivered and the\r\n"
     "           current value read in order to make a new value delivery.\r\n"
     "           Absolute value, valid for positive and negative variations.\r\n"
     "           String representing a floating point number from 0 to 9999.\r\n"
     "           From 1 up to 6 characters in ['+', '0'..'9', '.'].",
     12, 11, 0},
    {"POLL:",
     "Polling period [0.1..300.0 sec]",
     12, 12, 0},
    {"CUT-LO:",
     "Lowest allowed value. It must be < CUT-HI.\r\n"
     "           String representing a floating point number from -9998 to +9998,\r\n"
     "           or an empty string to disable it.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     12, 6, 0},
    {"CUT-HI:",
     "Highest allowed value. It must be > CUT-LO.\r\n"
     "           String representing a floating point number from -9998 to +9998,\r\n"
     "           or an empty string to disable it.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].",
     12, 7, 0},
    {"START:",
     "Initial value to be applied when Morvek connects to the device\r\n"
     "           [LAST, DFT].\r\n"
     "           If \"LAST\" and the last value is unknown or was lost, the value\r\n"
     "           specified in DFT will be used.",
     12, 13, 0},
    {"DFT:",
     "Default value to be used when there is not a known and valid value\r\n"
     "           to set. It must be >= MIN and =< MAX.\r\n"
     "           String representing a floating point number from -9999 to +9999.\r\n"
     "           From 1 up to 6 characters in ['+', '-', '0'..'9', '.'].\r\n"
     "           For some devices it is also the value autonomously set when\r\n"
     "           the device is powered-on or the connection to Morvek is lost.",
     12, 14, 0},
    {nullptr, nullptr, 0, 0, 0},
};


namespace {

constexpr uint32_t kIndent = 7;
// Number of dashes in the ruler that closes the line listing.
constexpr uint32_t kRuleWidth = 72;
constexpr uint32_t kUnitWidth = 9;
// UNIT holds at most 8 characters; kUnitWidth adds room for the terminating zero byte of the
// stored field.
constexpr uint32_t kUnitMax = 8;
// Longest row description passed to CliSetFieldText.
constexpr uint32_t kDescrMax = 79;
// The four line groups D-IN, D-OUT, A-IN and A-OUT, indexed from kIoGroupDigitalIn.
constexpr uint32_t kGroupCount = 4;

// Field ids of the RIO row used by the set loop. Ids 3 to 5 (IPRES, IPADD, MASK) appear only as
// numbers, and kModel is read to get the line counts.
enum RioRowParam : uint16_t {
    kMac = 2,
    kGateway = 6,
    kLog = 7,
    kDescr = 8,
    kActive = 13,
    kModel = 15,
};

enum LineKind : uint16_t {
    kKindDescr = 2,
    kKindUnit = 3,
};

// Keywords whose line kind follows the selected line: the kind in each
// group (D-IN, D-OUT, A-IN, A-OUT; 0 where the group has none).
struct ContextKeyword {
    const char* keyword;
    uint16_t kinds[kGroupCount];
};
// For example, ALM-LO: becomes kind 6 on an A-IN line but 8 on an A-OUT line. DESCR is the only
// keyword valid in every group, and the 2 in its first column is what lets a DESCR with no line
// selected fall back to the row description.
constexpr ContextKeyword kContextKeywords[] = {
    {"DESCR:", {kKindDescr, kKindDescr, kKindDescr, kKindDescr}},
    {"UNIT:", {0, 0, kKindUnit, kKindUnit}},
    {"MIN:", {0, 0, 4, 4}},
    {"MAX:", {0, 0, 5, 5}},
    {"ALM-LO:", {0, 0, 6, 8}},
    {"ALM-HI:", {0, 0, 7, 9}},
    {"HYST:", {0, 0, 8, 10}},
    {"UPD:", {0, 0, 9, 11}},
    {"POLL:", {0, 0, 10, 12}},
    {"START:", {0, 6, 0, 13}},
    {"DFT:", {0, 7, 0, 14}},
};

// Exact, case-sensitive match against the keyword of the row that CliFindParamRow returned, so the
// spelling is always the table's own.
const ContextKeyword* ContextOf(const char* keyword)
{
    for (const ContextKeyword& k : kContextKeywords)
        if (std::strcmp(k.keyword, keyword) == 0)
            return &k;
    return nullptr;
}

// A byte value from its name through the parser, or a number through the
// converter, stored as the kind of the line.
CfgError SetLineByte(uint32_t group, uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const char* text,
                     int (*parser)(const char* text, uint8_t* value))
{
    uint8_t value = 0;
    const int parsed = parser(text, &value);
    if (parsed != CFG_SUCCESS)
        return static_cast<CfgError>(parsed);
    uint32_t length = sizeof value;
    return ResSetLineParam(group, type, number, line, kind, &value, &length, true);
}

// A unit longer than 8 characters fails with CFG_INVALID_LENGTH, and NONE, compared without case,
// stores an empty unit. The zeroed 9-byte field is stored whole, so kWh is stored as three
// characters and six zero bytes.
CfgError SetLineUnit(uint32_t group, uint32_t type, uint32_t number, uint32_t line, const char* text)
{
    char unit[kUnitWidth] = {};
    const size_t length = strnlen(text, kUnitMax + 1);
    if (length > kUnitMax)
        return CFG_INVALID_LENGTH;
    if (!TxtEqualNoCase(text, "NONE"))
        std::memcpy(unit, text, length);
    uint32_t size = sizeof unit;
    return ResSetLineParam(group, type, number, line, kKindUnit, unit, &size, true);
}

void AppendAddress(cTextStream& out, const char* label, uint32_t address)
{
    out.AppendText(label);
    TxtAppendIPv4(out, address, 1);
}

}  // namespace

// ------------------------------------------------------------ line setters

CfgError IoSetRowLog(uint16_t table, uint32_t row, uint16_t field, const char* text)
{
    // Reads the stored mask first because KwParseLogMask takes it as input when deriving the new
    // mask. The result is written back only when parsing succeeds.
    uint8_t mask = 0;
    uint32_t length = sizeof mask;
    CfgError r = TabGetParam(table, row, field, &mask, &length);
    if (r != CFG_SUCCESS)
        return r;
    uint8_t updated = mask;
    const int parsed = KwParseLogMask(mask, text, &updated);
    if (parsed != CFG_SUCCESS)
        return static_cast<CfgError>(parsed);
    length = sizeof updated;
    return TabSetParam(table, row, field, &updated, &length);
}


// Parses a selector value as a line number of the group. A number from 1 to count sets *line and
// returns 0, but a selector given as the last token is refused because no line parameter follows
// it. Any other number gives the invalid-line message, or the no-lines message when the model has
// none. With count 4, D-IN:5 and D-IN:0 are both invalid lines.
int CCliSession::SelectRemoteLine(uint32_t group, uint32_t type, uint32_t number, const char* value, uint32_t count,
                                  bool last, uint32_t* line)
{
    uint8_t index = 0;
    if (!ValParseU8(value, &index))
        return ReportResTypeResult(static_cast<uint16_t>(type), static_cast<uint16_t>(number), CFG_INVALID_VALUE,
                                   scratchA, 0);
    if (index >= 1 && index <= count) {
        if (last)
            return IoMsgLineParamExpected(group, type, number);
        *line = index;
        return 0;
    }
    return count > 0 ? IoMsgInvalidLine(group, type, number) : IoMsgNoLines(group, type, number);
}

// Stores one parameter of the selected line, choosing the parser by group and kind. A line of 0
// means no line of this group is selected and gives the line-required message. Returns 0 on
// success; every failure is reported here, so the caller only has to stop.
int CCliSession::SetRemoteLineParam(uint32_t group, uint32_t type, uint32_t number, uint32_t line, uint16_t kind,
                                    const char* value, const char* token)
{
    if (line == 0)
        return IoMsgLineRequired(group, type, number, token);
    const char* quoted = token;
    CfgError r = CFG_SUCCESS;
    if (kind == kKindDescr) {
        r = SetLineDescr(group, type, number, line, value);
    } else if (group == kIoGroupDigitalOut && kind == 3) {
        r = SetLineByte(group, type, number, line, kind, value, KwParseValuePulse);
    } else if (group == kIoGroupDigitalOut && kind == 4) {
        uint32_t time = 0;
        uint32_t length = sizeof time;
        r = IoParseU32Exact(value, &time) ? ResSetDigitalOutParam(type, number, line, kind, &time, &length, true)
                                        : CFG_INVALID_VALUE;
    } else if (group == kIoGroupDigitalOut && kind == 5) {
        uint16_t gap = 0;
        uint32_t length = sizeof gap;
        r = ValParseU16(value, &gap) ? ResSetDigitalOutParam(type, number, line, kind, &gap, &length, true)
                                     : CFG_INVALID_VALUE;
    } else if (group == kIoGroupDigitalOut && kind == 6) {
        r = SetLineByte(group, type, number, line, kind, value, KwParseStartValue);
    } else if (group == kIoGroupDigitalOut && kind == 7) {
        r = SetLineByte(group, type, number, line, kind, value, KwParseOnOff);
    } else if ((group == kIoGroupAnalogIn || group == kIoGroupAnalogOut) && kind == kKindUnit) {
        r = SetLineUnit(group, type, number, line, value);
    } else if (group == kIoGroupAnalogIn && kind == 10) {
        r = SetAnalogInPoll(type, number, line, value);
    } else if (group == kIoGroupAnalogOut && kind == 12) {
        r = SetAnalogOutPoll(type, number, line, value);
    } else if (group == kIoGroupAnalogOut && kind == 13) {
        r = SetLineByte(group, type, number, line, kind, value, KwParseStartValue);
    } else if ((group == kIoGroupAnalogIn && kind >= 4 && kind <= 9) ||
               (group == kIoGroupAnalogOut && ((kind >= 4 && kind <= 11) || kind == 14))) {
        r = group == kIoGroupAnalogIn ? SetAnalogInValue(type, number, line, kind, value)
                                      : SetAnalogOutValue(type, number, line, kind, value);
        if (r != CFG_SUCCESS && scratchC[0] != '\0')
            quoted = scratchC;
    } else {
        // Any other group and kind pair gives the unknown-parameter message for that line.
        return IoMsgUnknownLineParam(group, type, number, line, token);
    }
    if (r != CFG_SUCCESS)
        return ReportResTypeResult(static_cast<uint16_t>(type), static_cast<uint16_t>(number),
                                   static_cast<uint32_t>(r), quoted, 0);
    return 0;
}

// ------------------------------------------------------------------ S P

int CCliSession::SetRioParams(uint32_t type, uint32_t number)
{
    // Resource number n addresses RIO row n - 1, so Rio-1 is row 0. The model is read once and
    // taken as 0 if the read fails; RioLineCount gives each group's line count for it.
    const uint16_t resType = static_cast<uint16_t>(type);
    const uint16_t resNumber = static_cast<uint16_t>(number);
    const uint32_t row = number - 1;
    uint16_t model = 0;
    uint32_t length = sizeof model;
    if (TabGetParam(kRioTable, row, kModel, &model, &length) != CFG_SUCCESS)
        model = 0;
    // The selected line of each group (D-IN .. A-OUT); at most one is set.
    uint32_t lines[kGroupCount] = {};
    // Returns the group constant of the one group with a selected line, or 0 when none is
    // selected.
    const auto selectedGroup = [&lines]() -> uint32_t {
        for (uint32_t g = 0; g < kGroupCount; ++g)
            if (lines[g] != 0)
                return kIoGroupDigitalIn + g;
        return 0;
    };

    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const size_t tokenLength = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, tokenLength);
        scratchA[tokenLength] = '\0';
        const CliParamDesc* desc = CliFindParamRow(CliRioParamTable, scratchA);
        // An unknown keyword ends the command with CFG_INVALID_PARAM_ID; the tokens before it stay
        // applied.
        if (!desc)
            return ReportResTypeResult(resType, resNumber, CFG_INVALID_PARAM_ID, scratchA, 0);
        const char* value = scratchA + std::strlen(desc->keyword);
        uint32_t owner = desc->owner;
        uint16_t id = desc->paramId;

        const uint32_t selected = selectedGroup();
        // Context keywords are re-targeted when a line is selected: a kind valid for that group
        // turns the token into that line parameter, e.g. after A-OUT:1, ALM-LO: becomes kind 8 of
        // group A-OUT. A kind of 0 for the selected group is an unknown line parameter. With
        // nothing selected, only DESCR passes, as the row description.
        if (const ContextKeyword* k = ContextOf(desc->keyword)) {
            const uint16_t kind = selected ? k->kinds[selected - kIoGroupDigitalIn] : 0;
            if (kind != 0) {
                owner = selected;
                id = kind;
            } else if (selected != 0) {
                return IoMsgUnknownLineParam(selected, type, number, lines[selected - kIoGroupDigitalIn], scratchA);
            } else if (k->kinds[0] != kKindDescr) {
                return ReportResTypeResult(resType, resNumber, CFG_INVALID_PARAM_ID, scratchA, 0);
            }
        }

        // Line tokens, whether re-targeted or owned by a group in the table (MODE, CUT-LO and
        // others), use that group's selected line. If another group or no group is selected, the
        // line is 0 and SetRemoteLineParam refuses the token.
        if (owner != kRioTable) {
            const uint32_t line = lines[owner - kIoGroupDigitalIn];
            if (SetRemoteLineParam(owner, type, number, line, id, value, scratchA) != 0)
                return 1;
            continue;
        }

        // Every row-level token, a selector included, clears all selections first. So at most one
        // line is selected, and ACT:YES after A-IN:2, for example, ends the line context.
        std::memset(lines, 0, sizeof lines);
        CfgError r = CFG_SUCCESS;
        switch (id) {
        case kMac:
        case 3:
        case 4:
        case 5:
        // The IpConf fields are shown but never set here: MAC, IPRES, IPADD, MASK and GW give
        // CFG_READ_ONLY.
        case kGateway: r = CFG_READ_ONLY; break;
        case kLog: r = IoSetRowLog(kRioTable, row, kLog, value); break;
        case kDescr:
            r = CliSetFieldText(kRioTable, static_cast<uint16_t>(row), kDescr, value, kDescrMax);
            break;
        case kIoGroupDigitalIn:
        case kIoGroupDigitalOut:
        case kIoGroupAnalogIn:
        case kIoGroupAnalogOut:
            // The last-token flag makes a bare selector such as D-IN:3 at the end of the command
            // an error.
            if (SelectRemoteLine(id, type, number, value, RioLineCount(id, model), i + 1 >= tokenCount,
                                 &lines[id - kIoGroupDigitalIn]) != 0)
                return 1;
            break;
        case kActive: r = CliSetFieldNoYes(kRioTable, static_cast<uint16_t>(row), kActive, value); break;
        default: r = CFG_INVALID_PARAM_ID; break;
        }
        if (r != CFG_SUCCESS)
            return ReportResTypeResult(resType, resNumber, static_cast<uint32_t>(r), scratchA, 0);
    }
    return 0;
}

// ------------------------------------------------------------------ D P

void RioShowGeneral(uint32_t row, cTextStream& out, char* scratch)
{
    // Reads the row and prints its general part; a failed read prints nothing.
    cRioDevice r{};
    if (TabGetRecord(kRioTable, row, &r, sizeof r) != CFG_SUCCESS)
        return;
    IoShowRemoteGeneral(out, r.logMask, r.active, r.mac, r.ipRes, r.ipAddress, r.mask, r.gateway, scratch);
}

// Takes the fields one by one rather than a cRioDevice, and uses scratch for the log mask text.
// Prints LOG and ACT, then a read-only ruler, then MAC with the IP resource (NONE for kPortNone,
// otherwise Ip-<n>), then IPADD, MASK and GW on one line, three spaces apart.
void IoShowRemoteGeneral(cTextStream& out, uint8_t logMask, uint8_t active, const uint8_t* mac, uint16_t ipRes,
                         uint32_t address, uint32_t mask, uint32_t gateway, char* scratch)
{
    KwLogMaskText(logMask, scratch);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(scratch, -20).AppendText("ACT:")
        .AppendText(KwNoYesName(active)).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("- IpConf parameters (Read Only) ---------------------------------------")
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("MAC:");
    TxtAppendMac(out, mac, 0);
    out.AppendSpaces(3).AppendText("IPRES:");
    if (ipRes == kPortNone)
        out.AppendTextWidth("NONE", -8);
    else
        out.AppendText("Ip-").AppendUIntWidth(ipRes, -5);
    out.AppendNewline().AppendSpaces(kIndent);
    AppendAddress(out, "IPADD:", address);
    out.AppendSpaces(3);
    AppendAddress(out, "MASK:", mask);
    out.AppendSpaces(3);
    AppendAddress(out, "GW:", gateway);
    out.AppendNewline();
}

// Step-by-step display: each call prints one piece and returns true while more remain, and false
// when done or when the record cannot be read. Step 0 resets ioDisplay and prints the general
// part. Later steps re-read the record each time, and state.flag1 selects the extended line
// format.
bool CCliSession::ShowRioParams(uint32_t step, uint8_t, uint32_t, uint32_t number)
{
    const uint32_t row = number - 1;
    if (step == 0) {
        ioDisplay = {};
        RioShowGeneral(row, out, scratchB);
        return true;
    }
    cRioDevice r{};
    if (TabGetRecord(kRioTable, row, &r, sizeof r) != CFG_SUCCESS)
        return false;
    const bool extended = state.flag1 != 0;
    IoDisplayState& d = ioDisplay;
    for (;;) {
        // When no group is open yet, or the open group's lines are used up, the next group with
        // lines is looked for, skipping groups with zero lines for this model. A model without
        // digital inputs, for example, starts at D-OUT.
        if (d.group == 0 || d.line > RioLineCount(d.group, r.model)) {
            uint32_t next = d.group == 0 ? kIoGroupDigitalIn : d.group + 1;
            while (next <= kIoGroupAnalogOut && RioLineCount(next, r.model) == 0)
                ++next;
            // After A-OUT the listing ends; the closing ruler of 72 dashes is printed only if
            // d.written is non-zero.
            if (next > kIoGroupAnalogOut) {
                if (d.written != 0)
                    out.AppendSpaces(kIndent).AppendRepeat('-', kRuleWidth).AppendNewline();
                return false;
            }
            // Opening a group prints only its header and returns true, so its lines start on the
            // next call.
            d = {next, 1, 0};
            switch (next) {
            case kIoGroupDigitalIn: IoShowDigitalInHeader(out, extended); break;
            case kIoGroupDigitalOut: IoShowDigitalOutHeader(out, false); break;
            case kIoGroupAnalogIn: IoShowAnalogInHeader(out); break;
            default: IoShowAnalogOutHeader(out); break;
            }
            return true;
        }
        // Line numbers are 1-based and index the record arrays at line - 1. The line is advanced
        // before printing, so no line is shown twice.
        const uint32_t line = d.line++;
        bool wrote = false;
        switch (d.group) {
        case kIoGroupDigitalIn: wrote = IoShowDigitalInLine(line, r.digitalIn[line - 1], out, extended); break;
        case kIoGroupDigitalOut:
            wrote = IoShowDigitalOutLine(line, r.digitalOut[line - 1], out, extended, false);
            break;
        case kIoGroupAnalogIn: wrote = IoShowAnalogInLine(line, r.analogIn[line - 1], out, extended); break;
        default: wrote = IoShowAnalogOutLine(line, r.analogOut[line - 1], out, extended); break;
        }
        // A line whose display writes nothing does not use up a step: the loop moves on to the
        // next line or group within the same call.
        if (wrote) {
            ++d.written;
            return true;
        }
    }
}
