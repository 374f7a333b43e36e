// The parameter commands of the Async, AsyncU, Rjs, Ups, Blusb, Gps, GpLink
// and GpProt resources: their rows, setters and displays.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/domain_port_records.h"
#include "confdb/ports/hw_port_records.h"
#include "hardware/hw_params.h"
#include "hardware/net/param_names.h"
#include "hardware/net/port_checks.h"

// Async and Gps rows carry no owner: their handlers bind them by position.
constexpr CliParamDesc CliAsyncParamTable[] = {
    {"DESCR:", kResDescrHelp, 0, 0, 0},
    {"LOG:", kResLogHelp, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// These rows carry owners (526 for DESCR:, 230 for LOG:) next to their param ids, so
// SetAsyncUParams hands this help table straight to SetResParamsByRows instead of needing a
// separate row list as Async does.
constexpr CliParamDesc CliAsyncUParamTable[] = {
    {"DESCR:", kResDescrHelp, 526, 6, 0},
    {"LOG:", kResLogHelp, 230, 6, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Rows L1: to L8: map to param ids 10..17 and L1-DESCR: to L8-DESCR: to 18..25, interleaved per
// line. kRjsSetters lists the same ids in the same order, so adding a line means editing both
// tables.
constexpr CliParamDesc CliRjsParamTable[] = {
    {"DESCR:", kResDescrHelp, 521, 6, 0},
    {"LOG:", kResLogHelp, 135, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 135, 7, 0},
    {"LIVE-EXPIRY:", "Expiry timeout programmed to RJ45 switch [10..600 sec]", 135, 8, 0},
    {"REBOOT-PROTECTION:", "Avoid transition to BACKUP during a reboot [NO, YES]", 135, 9, 0},
    {"L1:", "Define state of Line 1 at boot or upon INIT [AUTO, MAIN, BACKUP]", 135, 10, 0},
    {"L1-DESCR:", "Description for Line 1.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", 135, 18, 0},
    {"L2:", "Define state of Line 2 at boot or upon INIT [AUTO, MAIN, BACKUP]", 135, 11, 0},
    {"L2-DESCR:", "Description for Line 2.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", 135, 19, 0},
    {"L3:", "Define state of Line 3 at boot or upon INIT [AUTO, MAIN, BACKUP]", 135, 12, 0},
    {"L3-DESCR:", "Description for Line 3.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", 135, 20, 0},
    {"L4:", "Define state of Line 4 at boot or upon INIT [AUTO, MAIN, BACKUP]", 135, 13, 0},
    {"L4-DESCR:", "Description for Line 4.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", 135, 21, 0},
    {"L5:", "Define state of Line 5 at boot or upon INIT [AUTO, MAIN, BACKUP]", 135, 14, 0},
    {"L5-DESCR:", "Description for Line 5.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", 135, 22, 0},
    {"L6:", "Define state of Line 6 at boot or upon INIT [AUTO, MAIN, BACKUP]", 135, 15, 0},
    {"L6-DESCR:", "Description for Line 6.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", 135, 23, 0},
    {"L7:", "Define state of Line 7 at boot or upon INIT [AUTO, MAIN, BACKUP]", 135, 16, 0},
    {"L7-DESCR:", "Description for Line 7.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", 135, 24, 0},
    {"L8:", "Define state of Line 8 at boot or upon INIT [AUTO, MAIN, BACKUP]", 135, 17, 0},
    {"L8-DESCR:", "Description for Line 8.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", 135, 25, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The separator row and the ON1..ON4 and OFF1..OFF4 rows have param id 0 and serve only as help;
// SetUpsParams matches kUpsSetRows instead, which names each phase separately.
constexpr CliParamDesc CliUpsParamTable[] = {
    {"DESCR:", kResDescrHelp, 745, 6, 0},
    {"LOG:", kResLogHelp, 229, 6, 0},
    {"BATTERY-LOW-SHUTDOWN:",
     "Shutdown system if battery is the power source and \r\n"
     "                      battery level is low [NO, YES].",
     229, 9, 0},
    {"BATTERY-IN-USE-SOUND:",
     "Sound generated when system is powered by battery\r\n"
     "                      [DEFAULT, DISABLED, CONTINUOUS, PATTERN].",
     229, 11, 0},
    {kCliParamSeparator, "Sound pattern ------------------------------------------------------", 0, 0, 0},
    {"ON1..ON4:", "Duration of buzzer ON phase (sound is emitted) [0..300000 ms].", 229, 0, 0},
    {"OFF1..OFF4:", "Duration of buffer OFF phase (silence) [0..300000 ms].", 229, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// DESCR: is owned by 515 and LOG: by 139; with kLogOnly, LOG: is the only row that gets a setter
// entry.
constexpr CliParamDesc CliBlusbParamTable[] = {
    {"DESCR:", kResDescrHelp, 515, 6, 0},
    {"LOG:", kResLogHelp, 139, 6, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// All owners and param ids are zero here, so this table only supplies help text; kGpsSetRows
// repeats the keywords with their owners and ids for the setter.
constexpr CliParamDesc CliGpsParamTable[] = {
    {"DESCR:", kResDescrHelp, 0, 0, 0},
    {"LOG:", kResLogHelp, 0, 0, 0},
    {"ACT:", "Operation activation [NO, YES]", 0, 0, 0},
    {"STAT-NAV:", "Enable/disable static navigation [DISABLED, ENABLED]", 0, 0, 0},
    {"GGA-RATE:",
     "Rate of GGA messages delivered from GPS device to GPS driver\r\n"
     "           [1..255 sec.]. This message is always generated.",
     0, 0, 0},
    {"GLL-RATE:",
     "Rate of GLL messages delivered from GPS device to GPS driver\r\n"
     "           [DISABLED, 1..255 sec.]",
     0, 0, 0},
    {"GSA-RATE:",
     "Rate of GSA messages delivered from GPS device to GPS driver\r\n"
     "           [DISABLED, 1..255 sec.]",
     0, 0, 0},
    {"GSV-RATE:",
     "Rate of GSV messages delivered from GPS device to GPS driver\r\n"
     "           [DISABLED, 1..255 sec.]",
     0, 0, 0},
    {"RMC-RATE:",
     "Rate of RMC messages delivered from GPS device to GPS driver\r\n"
     "           [DISABLED, 1..255 sec.]",
     0, 0, 0},
    {"VTG-RATE:",
     "Rate of VTG messages delivered from GPS device to GPS driver\r\n"
     "           [1..255 sec.]. This message is always generated.",
     0, 0, 0},
    {"SAVE-PERIOD:", "Period of GPS position save [DISABLED, 1..255 sec.]", 0, 0, 0},
    {"WDIR:",
     "Directory where driver data files are stored.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// DESCR: owned by 724 and LOG: by 158; used directly as the setter rows together with kLogOnly.
constexpr CliParamDesc CliGpLinkParamTable[] = {
    {"DESCR:", kResDescrHelp, 724, 6, 0},
    {"LOG:", kResLogHelp, 158, 6, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// MCAU: (id 7) and ps: (id 24) line up with the NoYes and U16 entries of kGpProtSetters.
constexpr CliParamDesc CliGpProtParamTable[] = {
    {"DESCR:", kResDescrHelp, 585, 6, 0},
    {"LOG:", kResLogHelp, 188, 6, 0},
    {"MCAU:", "Force cause 0x00 in clear packets [NO, YES]", 188, 7, 0},
    {"ps:", "Default packet size [16..2048 bytes]", 188, 24, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Number of spaces every display line here begins with.
constexpr uint32_t kIndent = 7;
// Count of RJ45 lines, sizing both the state run and the description run copied out of the record.
constexpr uint32_t kRjsLines = 8;
// Descriptions longer than this many characters are split in ShowRjsParams, the rest going on a
// continuation line.
constexpr uint32_t kRjsDescrCut = 52;
// Continuation indent for split descriptions: 7 (kIndent) + 3 ("L1:") + 8 (state width) + 9
// ("L1-DESCR:") = 27, so the wrapped text starts under the first character of the description.
constexpr uint32_t kRjsDescrIndent = 27;
// Taken from the record field itself, so the copy buffers in ShowRjsParams follow the record if
// p18 changes size.
constexpr uint32_t kRjsDescrSize = sizeof CPortRecordRJS::p18;

// The eight line states (p10..p17) and the eight descriptions (p18..p25) lie
// back to back in the packed record, declared in order; the display copies
// each run out by its offset.
static_assert(offsetof(CPortRecordRJS, p18) == offsetof(CPortRecordRJS, p10) + kRjsLines);
// With the assert above, this makes compilation fail if any state or description field is resized,
// reordered or padded, since the single memcpy of each run in ShowRjsParams would then mix fields.
static_assert(offsetof(CPortRecordRJS, p25) + sizeof CPortRecordRJS::p25 ==
              offsetof(CPortRecordRJS, p18) + kRjsLines * kRjsDescrSize);

// The rows the Async and Gps handlers bind by position, with their owners.
constexpr CliParamDesc kAsyncSetRows[] = {
    {"DESCR:", nullptr, 514, 6, 0},
    {"LOG:", nullptr, 133, 6, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Keywords follow CliGpsParamTable's order, but the ids do not run in sequence: STAT-NAV: is 14,
// WDIR: 15 and SAVE-PERIOD: 16, matching kGpsSetters.
constexpr CliParamDesc kGpsSetRows[] = {
    {"DESCR:", nullptr, 523, 6, 0},
    {"LOG:", nullptr, 137, 6, 0},
    {"ACT:", nullptr, 137, 7, 0},
    {"STAT-NAV:", nullptr, 137, 14, 0},
    {"GGA-RATE:", nullptr, 137, 8, 0},
    {"GLL-RATE:", nullptr, 137, 9, 0},
    {"GSA-RATE:", nullptr, 137, 10, 0},
    {"GSV-RATE:", nullptr, 137, 11, 0},
    {"RMC-RATE:", nullptr, 137, 12, 0},
    {"VTG-RATE:", nullptr, 137, 13, 0},
    {"SAVE-PERIOD:", nullptr, 137, 16, 0},
    {"WDIR:", nullptr, 137, 15, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The Ups rows the setter matches: the first table without its separator
// and help-only rows, then the pattern phases.
constexpr CliParamDesc kUpsSetRows[] = {
    {"DESCR:", nullptr, 745, 6, 0},
    {"LOG:", nullptr, 229, 6, 0},
    {"BATTERY-LOW-SHUTDOWN:", nullptr, 229, 9, 0},
    {"BATTERY-IN-USE-SOUND:", nullptr, 229, 11, 0},
    {"ON1:", nullptr, 229, 12, 0},
    {"ON2:", nullptr, 229, 14, 0},
    {"ON3:", nullptr, 229, 16, 0},
    {"ON4:", nullptr, 229, 18, 0},
    {"OFF1:", nullptr, 229, 13, 0},
    {"OFF2:", nullptr, 229, 15, 0},
    {"OFF3:", nullptr, 229, 17, 0},
    {"OFF4:", nullptr, 229, 19, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The key is the stored line-state value; ParseLineState turns text into a key and ShowRjsParams
// turns a stored key back into the long name.
constexpr cKeywordRow kLineStates[] = {{0, "A", "AUTO", "AUTO"}, {1, "M", "MAIN", "MAIN"}, {2, "B", "BACKUP", "BACKUP"}};
// Codes 0..3 are what param 11 holds; HwSetByName stores the code for a name and ShowUpsParams
// prints the description for a stored code.
constexpr cCodeTableRow kBatterySounds[] = {
    {0, "DFT", "DEFAULT"}, {1, "DIS", "DISABLED"}, {2, "CON", "CONTINUOUS"}, {3, "PAT", "PATTERN"}};
// Each row's index equals its code, which ShowGpsParams relies on when it indexes this array
// directly with the stored value.
constexpr cCodeTableRow kStatNav[] = {{0, "DISABLED", "DISABLED"}, {1, "ENABLED", "ENABLED"}};

// Looks the text up among kLineStates and writes that row's key; when no row matches it returns
// CFG_INVALID_VALUE and leaves *value untouched.
int ParseLineState(const char* text, uint32_t* value)
{
    // The row count comes from the array itself, so new states are searched without editing this
    // call.
    const cKeywordRow* row = KwRowByName(text, kLineStates, static_cast<uint32_t>(std::size(kLineStates)));
    if (!row)
        return CFG_INVALID_VALUE;
    *value = static_cast<uint32_t>(row->key);
    return CFG_SUCCESS;
}

// Adapter with the Custom setter signature used in kRjsSetters; the generic parser setter calls
// ParseLineState and stores the key it yields.
int SetLineState(uint16_t port, uint16_t paramId, const char* text)
{
    return CliSetResParamByParser(port, paramId, text, ParseLineState);
}

// "DISABLED" for 0, else a decimal byte.
int ParseRate(const char* text, uint8_t* value)
{
    // Checked before the numeric parse and case-insensitive, so "disabled" stores 0.
    if (TxtEqualNoCase(text, "DISABLED")) {
        *value = 0;
        return CFG_SUCCESS;
    }
    // Any other text must parse as a byte, e.g. "30" stores 30; text that does not parse gives
    // CFG_INVALID_VALUE.
    return ValParseU8(text, value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Byte-sized setter used for GLL, GSA, GSV, RMC and SAVE-PERIOD (ids 9..12 and 16); GGA and VTG
// use plain U8 in kGpsSetters and so never accept DISABLED, as their help text says.
int SetRate(uint16_t port, uint16_t paramId, const char* text)
{
    return CliSetResParamByteParser(port, paramId, text, ParseRate);
}

// Setter list for Async, AsyncU, Blusb and GpLink, where LOG (param 6) is the only entry; DESCR:
// goes through its row's owner rather than this list.
constexpr CliResParamSetter kLogOnly[] = {
    {6, K::Log},
};

// Each line state uses SetLineState and each description is text of at most 70 characters; ids
// 10..17 pair with 18..25 line by line as in CliRjsParamTable.
constexpr CliResParamSetter kRjsSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U16},
    {9, K::NoYes},
    {10, K::Custom, 0, 0, 0, SetLineState},
    {18, K::Text, 70, kCliResSetLengthStoreReport},
    {11, K::Custom, 0, 0, 0, SetLineState},
    {19, K::Text, 70, kCliResSetLengthStoreReport},
    {12, K::Custom, 0, 0, 0, SetLineState},
    {20, K::Text, 70, kCliResSetLengthStoreReport},
    {13, K::Custom, 0, 0, 0, SetLineState},
    {21, K::Text, 70, kCliResSetLengthStoreReport},
    {14, K::Custom, 0, 0, 0, SetLineState},
    {22, K::Text, 70, kCliResSetLengthStoreReport},
    {15, K::Custom, 0, 0, 0, SetLineState},
    {23, K::Text, 70, kCliResSetLengthStoreReport},
    {16, K::Custom, 0, 0, 0, SetLineState},
    {24, K::Text, 70, kCliResSetLengthStoreReport},
    {17, K::Custom, 0, 0, 0, SetLineState},
    {25, K::Text, 70, kCliResSetLengthStoreReport},
};

// ON n is stored at id 10 + 2n and OFF n at 11 + 2n, e.g. ON3 at 16 and OFF3 at 17, matching
// kUpsSetRows and the pairs ShowUpsParams builds.
constexpr CliResParamSetter kUpsSetters[] = {
    {6, K::Log},
    {9, K::NoYes},
    {11, K::Custom, 0, 0, 0, HwSetByName<kBatterySounds>},
    {12, K::U32},
    {13, K::U32},
    {14, K::U32},
    {15, K::U32},
    {16, K::U32},
    {17, K::U32},
    {18, K::U32},
    {19, K::U32},
};

// GGA (8) and VTG (13) are plain bytes, the other rates go through SetRate, and WDIR (15) is text
// of up to 128 characters.
constexpr CliResParamSetter kGpsSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {14, K::Custom, 0, 0, 0, HwSetByName<kStatNav>},
    {8, K::U8},
    {13, K::U8},
    {9, K::Custom, 0, 0, 0, SetRate},
    {10, K::Custom, 0, 0, 0, SetRate},
    {11, K::Custom, 0, 0, 0, SetRate},
    {12, K::Custom, 0, 0, 0, SetRate},
    {16, K::Custom, 0, 0, 0, SetRate},
    {15, K::Text, 128},
};

// ps: (id 24) is set as a 16-bit value; this table does no range checking of its own.
constexpr CliResParamSetter kGpProtSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {24, K::U16},
};

// A line with "LOG:" and the mask text in the width given.
void AppendLogLine(cTextStream& out, uint8_t mask, int32_t width)
{
    // Zero-filled buffer sized by kLogMaskTextSize, which KwLogMaskText fills with the text of the
    // mask.
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(mask, log);
    // The width is passed through unchanged; the Show methods use negative widths, which pad the
    // mask text on the left-aligned column.
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(log, width).AppendNewline();
}

// Resolves type and number to a port, then reads the one-byte LOG mask (param 6); only when both
// steps succeed is a line appended, otherwise nothing is shown.
bool ShowLogLine(cTextStream& out, uint32_t type, uint32_t number, int32_t width)
{
    uint16_t port = kPortNone;
    uint8_t mask = 0;
    uint32_t length = sizeof mask;
    // The range checks come before the narrowing casts, so a type or number above 65535 shows
    // nothing instead of wrapping, e.g. 70000 would otherwise become 4464.
    if (type <= UINT16_MAX && number <= UINT16_MAX &&
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) == CFG_SUCCESS &&
        PortGetParam(port, 6, &mask, &length) == CFG_SUCCESS)
        AppendLogLine(out, mask, width);
    // Returns false on every path, like each Show method in this file.
    return false;
}

// A rate, or DISABLED for 0, left in 10.
void AppendRate(cTextStream& out, const char* label, uint8_t value)
{
    // The label is unpadded and the value is padded to 10 columns, so consecutive calls form
    // aligned columns on one line.
    out.AppendText(label);
    if (value == 0)
        out.AppendTextWidth("DISABLED", -10);
    else
        out.AppendUIntWidth(value, -10);
}

}  // namespace

// ---- Async and AsyncU ----

int CCliSession::SetAsyncParams(uint32_t type, uint32_t number)
{
    // Uses kAsyncSetRows because CliAsyncParamTable has no owners or ids for the setter to work
    // with.
    return SetResParamsByRows(type, number, kAsyncSetRows, kLogOnly, std::size(kLogOnly));
}

bool CCliSession::ShowAsyncParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    // Width -8 pads the mask text to eight columns.
    return ShowLogLine(out, type, number, -8);
}

int CCliSession::SetAsyncUParams(uint32_t type, uint32_t number)
{
    // AsyncU's help table doubles as its setter rows.
    return SetResParamsByRows(type, number, CliAsyncUParamTable, kLogOnly, std::size(kLogOnly));
}

bool CCliSession::ShowAsyncUParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    // Same LOG-only display as Async, with the same width.
    return ShowLogLine(out, type, number, -8);
}

// ---- Rjs ----

int CCliSession::SetRjsParams(uint32_t type, uint32_t number)
{
    // Line-state and description rows go through the setters of kRjsSetters in one pass over the
    // command's tokens.
    return SetResParamsByRows(type, number, CliRjsParamTable, kRjsSetters, std::size(kRjsSetters));
}

bool CCliSession::ShowRjsParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordRJS r{};
    // On a failed read nothing is displayed and the method returns.
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    // First line holds the four single-value settings, each padded so the columns line up across
    // resources.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -13)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -13)
        .AppendText("LIVE-EXPIRY:").AppendUIntWidth(r.p8, -5)
        .AppendText("REBOOT-PROTECTION:").AppendTextWidth(KwNoYesName(r.p9), -3)
        .AppendNewline();
    // Both runs are copied through a byte view at their offsets, which the static_asserts above
    // tie to the record layout.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    uint8_t states[kRjsLines];
    std::memcpy(states, bytes + offsetof(CPortRecordRJS, p10), sizeof states);
    uint8_t descriptions[kRjsLines][kRjsDescrSize];
    std::memcpy(descriptions, bytes + offsetof(CPortRecordRJS, p18), sizeof descriptions);
    for (uint32_t i = 0; i < kRjsLines; ++i) {
        // One byte longer than a stored description and zero-filled, so a description that fills
        // all kRjsDescrSize bytes still ends in a terminator.
        char text[kRjsDescrSize + 1] = {};
        std::memcpy(text, descriptions[i], kRjsDescrSize);
        const size_t length = std::strlen(text);
        out.AppendSpaces(kIndent).AppendChar('L').AppendUInt(i + 1).AppendChar(':');
        // The stored state is printed as its long name from kLineStates.
        out.AppendTextWidth(KwLongName(states[i], kLineStates, static_cast<uint32_t>(std::size(kLineStates))), -8);
        out.AppendChar('L').AppendUInt(i + 1).AppendText("-DESCR:");
        // A description longer than 52 characters is split: a 60-character text prints its first
        // 52 characters, then a new line with 27 spaces and the remaining 8.
        if (length > kRjsDescrCut) {
            char head[kRjsDescrCut + 1] = {};
            std::memcpy(head, text, kRjsDescrCut);
            out.AppendText(head).AppendNewline().AppendSpaces(kRjsDescrIndent).AppendText(text + kRjsDescrCut);
        } else {
            out.AppendText(text);
        }
        out.AppendNewline();
    }
    // Returns false like the other Show methods.
    return false;
}

// ---- Ups ----

int CCliSession::SetUpsParams(uint32_t type, uint32_t number)
{
    // Matching against kUpsSetRows keeps the separator and the combined ON1..ON4 and OFF1..OFF4
    // help rows out of the set command.
    return SetResParamsByRows(type, number, kUpsSetRows, kUpsSetters, std::size(kUpsSetters));
}

bool CCliSession::ShowUpsParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordUPS r{};
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    // The LOG line here is appended with width 0 instead of a padded column.
    AppendLogLine(out, r.head.logMask, 0);
    out.AppendSpaces(kIndent).AppendText("BATTERY-LOW-SHUTDOWN:").AppendTextWidth(KwNoYesName(r.p9), -11).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("BATTERY-IN-USE-SOUND:")
        .AppendText(TxtCodeDescription(r.p11, kBatterySounds, static_cast<uint32_t>(std::size(kBatterySounds))))
        .AppendNewline();
    // The ruler text matches the separator row of CliUpsParamTable.
    CliAppendSectionRuler(out, "Sound pattern");
    // phases[n] pairs the ON and OFF durations of phase n + 1.
    const uint32_t phases[4][2] = {{r.p12, r.p13}, {r.p14, r.p15}, {r.p16, r.p17}, {r.p18, r.p19}};
    for (uint32_t line = 0; line < 2; ++line) {
        out.AppendSpaces(kIndent);
        for (uint32_t k = 0; k < 2; ++k) {
            const uint32_t n = line * 2 + k;
            out.AppendText("ON").AppendUInt(n + 1).AppendChar(':').AppendUIntWidth(phases[n][0], -8);
            out.AppendText("OFF").AppendUInt(n + 1).AppendChar(':').AppendUIntWidth(phases[n][1], -8);
        }
        out.AppendNewline();
    }
    return false;
}

// ---- Blusb ----

int CCliSession::SetBlusbParams(uint32_t type, uint32_t number)
{
    // Blusb's help table doubles as its setter rows with only LOG settable.
    return SetResParamsByRows(type, number, CliBlusbParamTable, kLogOnly, std::size(kLogOnly));
}

bool CCliSession::ShowBlusbParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    // Blusb pads its LOG mask to 12 columns.
    return ShowLogLine(out, type, number, -12);
}

// ---- Gps ----

int CCliSession::SetGpsParams(uint32_t type, uint32_t number)
{
    // kGpsSetRows supplies owners and ids that CliGpsParamTable leaves at zero.
    return SetResParamsByRows(type, number, kGpsSetRows, kGpsSetters, std::size(kGpsSetters));
}

bool CCliSession::ShowGpsParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordGPS r{};
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    // Only 0 and 1 index kStatNav; any other stored value prints UNKNOWN instead of reading past
    // the table.
    const char* statNav = r.p14 <= 1 ? kStatNav[r.p14].description : "UNKNOWN";
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -15)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -15)
        .AppendText("STAT-NAV:").AppendTextWidth(statNav, -10)
        .AppendNewline();
    // GGA is printed as a plain number because it cannot be disabled; VTG is handled the same way
    // below.
    out.AppendSpaces(kIndent).AppendText("GGA-RATE:").AppendUIntWidth(r.p8, -10);
    AppendRate(out, "GLL-RATE:", r.p9);
    AppendRate(out, "GSA-RATE:", r.p10);
    out.AppendNewline().AppendSpaces(kIndent);
    AppendRate(out, "GSV-RATE:", r.p11);
    AppendRate(out, "RMC-RATE:", r.p12);
    out.AppendText("VTG-RATE:").AppendUInt(r.p13).AppendNewline().AppendSpaces(kIndent);
    AppendRate(out, "SAVE-PERIOD:", r.p16);
    out.AppendNewline();
    // One byte longer than the stored path and zero-filled, so a full-length WDIR is still
    // terminated.
    char wdir[sizeof r.p15 + 1] = {};
    std::memcpy(wdir, r.p15, sizeof r.p15);
    // The path goes through CliWrapText with 12 and scratchB as its buffer before it is appended.
    out.AppendSpaces(kIndent).AppendText("WDIR:").AppendText(CliWrapText(wdir, 12, scratchB, sizeof scratchB))
        .AppendNewline();
    return false;
}

// ---- GpLink and GpProt ----

int CCliSession::SetGpLinkParams(uint32_t type, uint32_t number)
{
    // GpLink's help table doubles as its setter rows with only LOG settable.
    return SetResParamsByRows(type, number, CliGpLinkParamTable, kLogOnly, std::size(kLogOnly));
}

bool CCliSession::ShowGpLinkParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    // GpLink pads its LOG mask to 14 columns.
    return ShowLogLine(out, type, number, -14);
}

int CCliSession::SetGpProtParams(uint32_t type, uint32_t number)
{
    // MCAU: and ps: are set through kGpProtSetters along with LOG.
    return SetResParamsByRows(type, number, CliGpProtParamTable, kGpProtSetters, std::size(kGpProtSetters));
}

bool CCliSession::ShowGpProtParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordGPPROT r{};
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    // All three GpProt settings fit on a single line.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -14)
        .AppendText("MCAU:").AppendTextWidth(KwNoYesName(r.mcau), -5)
        .AppendText("ps:").AppendUIntWidth(r.ps, -5)
        .AppendNewline();
    return false;
}
