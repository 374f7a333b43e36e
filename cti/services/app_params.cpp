// S P and D P of the four telephony application resources CtiAs, CtiVm,
// CtiVr and CtiMix: their parameter rows, setters and displays.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "cti/services/cti_app_params.h"
#include "cti/services/vr_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

// Builds the help text of one message-file row by joining string literals, so the argument must be
// a literal; the continuation line starts with "\r\n" and eleven spaces to line up under the help
// column.
#define CTI_MSG_HELP(what)                                                                           \
    "File holding the " what " message."                                                          \
    "\r\n           # means no message, otherwise max 20 characters."

// Each row holds a keyword, its help text and two numbers; the second number is the parameter id
// that the setter arrays below and the pN fields read by the Show methods use. Here sesnum: (7)
// and TC-SESNUM: (8) match kCtiAsSetters and rec.p7 and rec.p8. The all-null row ends the table.
extern const CliParamDesc CliCtiAsParamTable[] = {
    {"DESCR:", kResDescrHelp, 620, 6, 0},
    {"sesnum:",
     "Number of sessions that the CTIAS can support at once [0..255]"
     "\r\n           <ReadOnly>",
     213, 7, 0},
    {"TC-SESNUM:",
     "Number of on-the-fly simultaneous transcoding session allowed"
     "\r\n           for ALL plugins [0..255]",
     213, 8, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Row order need not follow id order: wdir: (15) comes after OGM-MSG: (16) and END-MSG: (17). Each
// id still matches one entry of kCtiVmSetters and one rec.pN field in ShowCtiVmParams.
extern const CliParamDesc CliCtiVmParamTable[] = {
    {"DESCR:", kResDescrHelp, 621, 6, 0},
    {"LOG:", kResLogHelp, 214, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 214, 7, 0},
    {"sesnum:", "Number of sessions that the VM plugin can support at once [1..255]", 214, 8, 0},
    {"BUSY-NOCHAN:", "Return BUSY cause instead of NOCHAN [NO, YES]", 214, 10, 0},
    {"CONN-DELAY:", "Connection delay [0..60 s]", 214, 11, 0},
    {"MSGLEN:", "Maximum length of stored message [10..180 s]", 214, 12, 0},
    {"MAIL-TO:",
     "Default Voice Mail recipients."
     "\r\n           Max 128 ASCII characters. Space not allowed.",
     214, 13, 0},
    {"MAIL-TO-LIST:",
     "IN2T list used to select Voice Mail recipients on the base of"
     "\r\n           called numbers [#, ListName]",
     214, 14, 0},
    {"OGM-MSG:",
     "Name of the file holding the Outgoing Message."
     "\r\n           # means no message, otherwise 1 to 20 characters.",
     214, 16, 0},
    {"END-MSG:",
     "Name of the file holding the End Message."
     "\r\n           # means no message, otherwise 1 to 20 characters.",
     214, 17, 0},
    {"wdir:",
     "Directory where message files are stored."
     "\r\n           Full path with drive letter terminated by '\\'."
     "\r\n           Max 128 chars.",
     214, 15, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Help text shared by the four VR list rows; only the number kind inside the sentence differs.
#define CTI_VR_LIST_HELP(what)                                                                       \
    "IN2T list used to select Voice Mail recipients on the base"                                   \
    "\r\n           of " what " numbers [#, ListName]"

// The kCliParamSeparator rows carry id 0 and have no setter entry. Ids run out of order, with 19
// and 20 listed after 15 and 16, no row for 25, and 26 for PREFER-TDM:.
extern const CliParamDesc CliCtiVrParamTable[] = {
    {"DESCR:", kResDescrHelp, 622, 6, 0},
    {"LOG:", kResLogHelp, 215, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 215, 7, 0},
    {"sesnum:", "Number of sessions that the VR plugin can support at once [1..255]", 215, 8, 0},
    {"TC-SESNUM:",
     "Number of on-the-fly simultaneous transcoding sessions allowed"
     "\r\n           for VR plugin [0..255]",
     215, 9, 0},
    {"PREFER-TDM:",
     "Prefer TDM side recording over PACKET side recording in CSIDtoV"
     "\r\n           and VtoCSID calls [NO, YES]."
     "\r\n           YES: the call is recorded on the TDM side when possible."
     "\r\n           NO: the call is recorded on the PACKET side.",
     215, 26, 0},
    {"wdir:",
     "Directory where message files are stored."
     "\r\n           Full path with drive letter terminated by '\\'."
     "\r\n           Max 128 chars.",
     215, 17, 0},
    {kCliParamSeparator, "Programmed recording -----------------------------------------------", 215, 0, 0},
    {"MODE:", "Use stereo or mono recording [STEREO, MONO]", 215, 10, 0},
    {"MAX-RECORDING-SIZE:",
     "Maximum size of a single message [100..65535 Kibyte]."
     "\r\n           When it is reached the recording stops;"
     "\r\n           the call is closed when DROP-ON includes ERRORS.",
     215, 18, 0},
    {"DROP-ON:",
     "Drops the call if it can't be recordered [NONE, NOCHAN, ERRORS]."
     "\r\n           Values can be joined using ',' (comma).",
     215, 11, 0},
    {"DROP-IN-ACTIVE:",
     "Drops the call also while the recording is active [NO, YES]"
     "\r\n           <Only for DROP-ON not equal to NONE or NOCHAN>",
     215, 12, 0},
    {"BUSY-NOCHAN:", "Return BUSY cause instead of NOCHAN [NO, YES]", 215, 13, 0},
    {"MAIL-TO:",
     "Default Voice Mail recipients."
     "\r\n           Max 128 ASCII characters. Space not allowed.",
     215, 14, 0},
    {"MAIL-TO-LIST-CDI:", CTI_VR_LIST_HELP("input called"), 215, 15, 0},
    {"MAIL-TO-LIST-CDO:", CTI_VR_LIST_HELP("output called"), 215, 16, 0},
    {"MAIL-TO-LIST-CGI:", CTI_VR_LIST_HELP("input calling"), 215, 19, 0},
    {"MAIL-TO-LIST-CGO:", CTI_VR_LIST_HELP("output calling"), 215, 20, 0},
    {kCliParamSeparator, "On-demand recording ------------------------------------------------", 215, 0, 0},
    {"OD-MODE:", "Use stereo or mono recording [STEREO, MONO]", 215, 21, 0},
    {"OD-MAX-RECORDING-SIZE:", "Maximum size of a single message [100..65535 Kibyte].", 215, 22, 0},
    {"OD-CODE:",
     "Dialed code activating on-demand recording. DISABLED or max 2"
     "\r\n           characters in the range ['0'..'9', 'A'..'D', '*', '#']",
     215, 23, 0},
    {"OD-CONF-TONE:",
     "Enable/disable the generation of a confirmation tone [NO, YES]."
     "\r\n           If it is set to YES, the missing tone means activation failure.",
     215, 24, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Expands to the help text of a permanent-conference number row; "tail" ends the first sentence,
// so CD-FOR-MSG: can add "with messages." before the shared lines.
#define CTI_MIX_NUMBER_HELP(what, tail)                                                              \
    what " for which permament conference is activated" tail                                     \
    "\r\n           Max 20 characters in the range ['0'..'9', '*'] with the"                       \
    "\r\n           type-of-number and numbering-plan letters, or *, #, or a list"                 \
    "\r\n           name between single quotes."

// Unlike the VR separators, the separator row here carries 0 in its first number as well. CG:
// appends one more literal after the macro, which matches its setter using the fuller
// cNumberOrListFull type.
extern const CliParamDesc CliCtiMixParamTable[] = {
    {"DESCR:", kResDescrHelp, 623, 6, 0},
    {"LOG:", kResLogHelp, 223, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 223, 7, 0},
    {"sesnum:", "Number of sessions [1..255]", 223, 8, 0},
    {"hw-tc:", "Number of hardware transcoding sessions [0..255]", 223, 9, 0},
    {"CONN-DELAY:", "Time to keep connection in Alerting prior to go Connect [0..60 s]", 223, 11, 0},
    {"REQUEST-DELAY:", "It is the length of pre-REQUEST phase [0..10 s]", 223, 12, 0},
    {"ID-LENGTH:", "Length of the conference room identifier [1..8]", 223, 13, 0},
    {"WAIT-ID:", "Waiting interval for user's input [5..30 s]", 223, 14, 0},
    {"REQUEST-MSG:", CTI_MSG_HELP("Identifier Request"), 223, 15, 0},
    {"REJECT-MSG:", CTI_MSG_HELP("Identifier Reject"), 223, 16, 0},
    {"CREATE-MSG:", CTI_MSG_HELP("Conference Create"), 223, 17, 0},
    {"JOIN-MSG:", CTI_MSG_HELP("Conference Join"), 223, 18, 0},
    {"ENTER-MSG:", CTI_MSG_HELP("Participant Enter"), 223, 19, 0},
    {"LEAVE-MSG:", CTI_MSG_HELP("Participant Leave"), 223, 20, 0},
    {"MAX-DURATION:", "Maximum conference duration [15..300 min.]", 223, 22, 0},
    {"EXPIRY-MSG:", CTI_MSG_HELP("Conference Expiry"), 223, 21, 0},
    {"wdir:",
     "Directory where message files are stored."
     "\r\n           Full path with drive letter terminated by '\\'."
     "\r\n           Max 128 chars.",
     223, 10, 0},
    {kCliParamSeparator, "Permanent Conference (requires calls with SC:YES) ------------------", 0, 0, 0},
    {"CD:", CTI_MIX_NUMBER_HELP("Called number", "."), 223, 23, 0},
    {"CD-FOR-MSG:", CTI_MIX_NUMBER_HELP("Called number", " with\r\n           messages."), 223, 25, 0},
    {"CG:",
     CTI_MIX_NUMBER_HELP("Calling number", ".")
     "\r\n           Presentation and screening letters are allowed too.",
     223, 24, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Every display line starts with this many spaces through Line.
constexpr uint32_t kIndent = 7;
// The column that CliWrapText continues wrapped MAIL-TO: and wdir: text at.
constexpr uint32_t kWrapIndent = 15;
// Limits both MAIL-TO: and the wdir: text setters (VM id 15, VR id 17, MIX id 10), so those fields
// are shown through cText<129>.
constexpr uint32_t kMailToMax = 128;
// Upper bound on a list name in SetMailList; "#" and NONE also pass through this check.
constexpr uint32_t kListNameMax = 16;
// Length limit of the message file names, shown through cText<21>.
constexpr uint32_t kNameMax = 20;
// The DROP-ON byte values for which DROP-IN-ACTIVE: may be set and is shown.
constexpr uint8_t kDropErrors = 2, kDropBoth = 3;

// Copies the text into a zeroed 129-byte buffer and always stores the whole buffer, so the rest of
// the field is zero. For example, "a@b" stores 3 bytes followed by 126 zeros. An empty value is
// accepted and stores all zeros.
int SetMailTo(uint16_t port, uint16_t paramId, const char* value) {
    const size_t n = std::strlen(value);
    if (n > kMailToMax) return CFG_INVALID_LENGTH;
    char text[kMailToMax + 1] = {};
    std::memcpy(text, value, n);
    uint32_t size = sizeof text;
    return PortSetParam(port, paramId, text, &size);
}

// "#" or NONE (any case) stores list id 0, which ListText shows back as "#". Any other name must
// resolve through ListIdByName, and that call's error code is returned as it is. An empty value or
// one longer than 16 characters fails first.
int SetMailList(uint16_t port, uint16_t paramId, const char* value) {
    const size_t n = std::strlen(value);
    if (n == 0 || n > kListNameMax) return CFG_INVALID_LENGTH;
    uint8_t id = 0;
    if (std::strcmp(value, "#") != 0 && !TxtEqualNoCase(value, "NONE"))
        if (const int r = ListIdByName(value, &id, 0); r != 0) return r;
    uint32_t size = sizeof id;
    return PortSetParam(port, paramId, &id, &size);
}

// The text is parsed into a single byte by CtiParseRecMode, which is shared by MODE: and OD-MODE:.
int SetRecMode(uint16_t port, uint16_t paramId, const char* value) {
    return CliSetResParamByteParser(port, paramId, value, CtiParseRecMode);
}

// Parsing of DROP-ON: text, including comma-joined values, is left to CtiParseDropOn.
int SetDropOn(uint16_t port, uint16_t paramId, const char* value) {
    return CliSetResParamByteParser(port, paramId, value, CtiParseDropOn);
}

// DISABLED (any case) stores three zero bytes, which ShowCtiVrParams turns back into DISABLED.
// Otherwise one or two characters are stored upper-cased, so "a*" becomes 'A', '*', 0.
int SetOdCode(uint16_t port, uint16_t paramId, const char* value) {
    char code[3] = {};
    if (!TxtEqualNoCase(value, "DISABLED")) {
        const size_t n = std::strlen(value);
        if (n < 1 || n > 2) return CFG_INVALID_LENGTH;
        for (size_t i = 0; i < n; ++i) code[i] = TxtToUpper(value[i]);
    }
    uint32_t size = sizeof code;
    return PortSetParam(port, paramId, code, &size);
}

// The object starts from InitHash before Parse. A parse error is returned without writing
// anything; on success the whole object is stored as raw bytes, which ShowCtiMixParams copies back
// with memcpy.
template <typename T>
int SetNumberOrList(uint16_t port, uint16_t paramId, const char* value) {
    T number{};
    number.InitHash();
    if (const int r = number.Parse(value); r != 0) return r;
    uint32_t size = sizeof number;
    return PortSetParam(port, paramId, &number, &size);
}

// Gate for the DROP-IN-ACTIVE: setter: it reads DROP-ON (id 11) of the same port, and a failed
// read counts as not applying. It uses the same test as ShowCtiVrParams.
bool DropInActiveApplies(uint16_t port) {
    uint8_t dropOn = 0;
    uint32_t size = sizeof dropOn;
    if (PortGetParam(port, 11, &dropOn, &size) != CFG_SUCCESS) return false;
    return dropOn == kDropErrors || dropOn == kDropBoth;
}

// Each entry ties a parameter id to a set kind. Custom entries carry their handler in the sixth
// field, and Text entries carry their length limit in the third.
constexpr CliResParamSetter kCtiAsSetters[] = {
    {7, K::ReadOnly},
    {8, K::U8},
};

// Ids 13 and 14 use the handlers above; ids 15 to 17 are plain text limited to 128 or 20
// characters.
constexpr CliResParamSetter kCtiVmSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U8},
    {10, K::NoYes},
    {11, K::U8},
    {12, K::U16},
    {13, K::Custom, 0, 0, 0, SetMailTo},
    {14, K::Custom, 0, 0, 0, SetMailList},
    {15, K::Text, kMailToMax},
    {16, K::Text, kNameMax},
    {17, K::Text, kNameMax},
};

// Id 12 has no handler but a seventh-field gate, DropInActiveApplies. The four list ids (15, 16,
// 19, 20) all share SetMailList.
constexpr CliResParamSetter kCtiVrSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U8},
    {9, K::U8},
    {10, K::Custom, 0, 0, 0, SetRecMode},
    {11, K::Custom, 0, 0, 0, SetDropOn},
    {12, K::NoYes, 0, 0, 0, nullptr, DropInActiveApplies},
    {13, K::NoYes},
    {14, K::Custom, 0, 0, 0, SetMailTo},
    {15, K::Custom, 0, 0, 0, SetMailList},
    {16, K::Custom, 0, 0, 0, SetMailList},
    {17, K::Text, kMailToMax},
    {18, K::U16},
    {19, K::Custom, 0, 0, 0, SetMailList},
    {20, K::Custom, 0, 0, 0, SetMailList},
    {21, K::Custom, 0, 0, 0, SetRecMode},
    {22, K::U16},
    {23, K::Custom, 0, 0, 0, SetOdCode},
    {24, K::NoYes},
    {26, K::NoYes},
};

// CG: (24) parses into cNumberOrListFull, while CD: (23) and CD-FOR-MSG: (25) use cNumberOrList.
// ShowCtiMixParams reads the fields back into the same types.
constexpr CliResParamSetter kCtiMixSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U8},
    {9, K::U8},
    {10, K::Text, kMailToMax},
    {11, K::U16},
    {12, K::U16},
    {13, K::U8},
    {14, K::U16},
    {15, K::Text, kNameMax},
    {16, K::Text, kNameMax},
    {17, K::Text, kNameMax},
    {18, K::Text, kNameMax},
    {19, K::Text, kNameMax},
    {20, K::Text, kNameMax},
    {21, K::Text, kNameMax},
    {22, K::U16},
    {23, K::Custom, 0, 0, 0, SetNumberOrList<cNumberOrList>},
    {24, K::Custom, 0, 0, 0, SetNumberOrList<cNumberOrListFull>},
    {25, K::Custom, 0, 0, 0, SetNumberOrList<cNumberOrList>},
};

// Checks that both values fit in 16 bits before narrowing, so type 70000 fails instead of wrapping
// to 4464. Returns false when the port lookup or the record read fails, and each Show method then
// prints nothing.
template <class Rec>
bool ReadRecord(uint32_t type, uint32_t number, Rec* record) {
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        return false;
    return PortGetRecord(port, record, sizeof *record) == CFG_SUCCESS;
}

// A text field, terminated.
template <size_t N>
struct cText {
    // Copies at most N bytes, up to the first zero, into an N+1 buffer, so the text ends with a
    // terminator even when the field is full. The constructor takes the array by reference, so N
    // must equal the record field's size.
    char text[N + 1] = {};
    explicit cText(const uint8_t (&field)[N]) { std::memcpy(text, field, strnlen(reinterpret_cast<const char*>(field), N)); }
};

// A value left-aligned in a field of width characters, cut to it.
cTextStream& Field(cTextStream& out, const char* text, uint32_t width) {
    // strnlen cuts the text at width, so the padding never goes below zero; "YES" at width 7 gives
    // "YES" plus four spaces.
    const size_t n = strnlen(text, width);
    return out.AppendBytes(text, static_cast<uint32_t>(n)).AppendSpaces(width - static_cast<uint32_t>(n));
}

// Twelve bytes hold any uint32_t in decimal, which is at most ten digits. The number is formatted
// apart so that Field can pad it like text.
cTextStream& NumberField(cTextStream& out, uint32_t value, uint32_t width) {
    char text[12] = {};
    cTextStream s;
    s.Bind(text, sizeof text).AppendUInt(value);
    s.Finish();
    return Field(out, text, width);
}

const char* NoYes(uint8_t value) { return KwNoYesName(value); }

void Line(cTextStream& out) { out.AppendSpaces(kIndent); }

// Line, label, wrapped text and newline in that order; the wrapped text goes through a 512-byte
// local buffer.
void WrappedLine(cTextStream& out, const char* label, const char* text) {
    char wrapped[512] = {};
    Line(out);
    out.AppendText(label).AppendText(CliWrapText(text, kWrapIndent, wrapped, sizeof wrapped)).AppendNewline();
}

// Id 0, a failed lookup and an empty name all show as "#", the same spelling SetMailList takes for
// no list.
const char* ListText(uint8_t id, char* buffer, uint32_t size) {
    if (id == 0 || ListGetName(id, buffer, size) != 0 || buffer[0] == '\0') return "#";
    return buffer;
}

const char* LogText(uint8_t mask, char* buffer) {
    KwLogMaskText(mask, buffer);
    return buffer;
}

// The dash count is 69 minus the title length. "Programmed recording" (20 characters) gets 49
// dashes, so the line after the indent is 2 + 20 + 1 + 49 = 72 characters; the MIX title of 49
// characters gets 20.
void Ruler(cTextStream& out, const char* title) {
    Line(out);
    out.AppendText("- ").AppendText(title).AppendChar(' ');
    out.AppendRepeat('-', static_cast<uint32_t>(69 - std::strlen(title))).AppendNewline();
}

}  // namespace

// Each of the four setters hands its row table and setter array, with the array's size, to
// SetResParamsByRows.
int CCliSession::SetCtiAsParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliCtiAsParamTable, kCtiAsSetters, std::size(kCtiAsSetters));
}

int CCliSession::SetCtiVmParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliCtiVmParamTable, kCtiVmSetters, std::size(kCtiVmSetters));
}

int CCliSession::SetCtiVrParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliCtiVrParamTable, kCtiVrSetters, std::size(kCtiVrSetters));
}

int CCliSession::SetCtiMixParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliCtiMixParamTable, kCtiMixSetters, std::size(kCtiMixSetters));
}

// The first two arguments are unused, and the method returns false on every path. Width 6 after
// "sesnum:" places "TC-SESNUM:" in a fixed column.
bool CCliSession::ShowCtiAsParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    CPortRecordCTIAS rec{};
    if (!ReadRecord(type, number, &rec)) return false;
    Line(out);
    out.AppendText("sesnum:");
    NumberField(out, rec.p7, 6).AppendText("TC-SESNUM:");
    NumberField(out, rec.p8, 5).AppendNewline();
    return false;
}

// Fields are laid out in columns by Field widths. For example, "LOG:" plus a 10-wide value puts
// "ACT:" 14 characters after the indent.
bool CCliSession::ShowCtiVmParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    CPortRecordCTIVM rec{};
    if (!ReadRecord(type, number, &rec)) return false;
    // The list buffer is filled by the single ListText call on the MAIL-TO-LIST line.
    char log[kLogMaskTextSize] = {}, list[32] = {};
    Line(out);
    Field(out.AppendText("LOG:"), LogText(rec.head.logMask, log), 10);
    Field(out.AppendText("ACT:"), NoYes(rec.p7), 7).AppendText("sesnum:");
    NumberField(out, rec.p8, 5).AppendText("BUSY-NOCHAN:").AppendText(NoYes(rec.p10)).AppendNewline();
    Line(out);
    NumberField(out.AppendText("CONN-DELAY:"), rec.p11, 14).AppendText("MSGLEN:").AppendUInt(rec.p12).AppendNewline();
    WrappedLine(out, "MAIL-TO:", cText<129>(rec.p13).text);
    Line(out);
    out.AppendText("MAIL-TO-LIST:").AppendText(ListText(rec.p14, list, sizeof list)).AppendNewline();
    Line(out);
    Field(out.AppendText("OGM-MSG:"), cText<21>(rec.p16).text, 29);
    out.AppendText("END-MSG:").AppendText(cText<21>(rec.p17).text).AppendNewline();
    WrappedLine(out, "wdir:", cText<129>(rec.p15).text);
    return false;
}

// The layout matches the row table: the head values first, then the programmed and on-demand
// blocks under their rulers.
bool CCliSession::ShowCtiVrParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    CPortRecordCTIVR rec{};
    if (!ReadRecord(type, number, &rec)) return false;
    // The four ListText calls reuse one list buffer; each result is appended before the next call
    // fills it again.
    char log[kLogMaskTextSize] = {}, list[32] = {};
    Line(out);
    Field(out.AppendText("LOG:"), LogText(rec.head.logMask, log), 10);
    Field(out.AppendText("ACT:"), NoYes(rec.p7), 7).AppendText("sesnum:");
    NumberField(out, rec.p8, 5).AppendText("TC-SESNUM:");
    NumberField(out, rec.p9, 9).AppendText("PREFER-TDM:").AppendText(NoYes(rec.p26)).AppendNewline();
    WrappedLine(out, "wdir:", cText<129>(rec.p17).text);
    Ruler(out, "Programmed recording");
    Line(out);
    Field(out.AppendText("MODE:"), CtiRecModeName(rec.p10), 20);
    out.AppendText("MAX-RECORDING-SIZE:").AppendUInt(rec.p18).AppendNewline();
    Line(out);
    Field(out.AppendText("DROP-ON:"), CtiDropOnName(rec.p11), 17);
    // For the other DROP-ON values, 31 spaces take the place of "DROP-IN-ACTIVE:" (15 characters)
    // plus its 16-wide value, so BUSY-NOCHAN: stays in the same column.
    if (rec.p11 == kDropErrors || rec.p11 == kDropBoth)
        Field(out.AppendText("DROP-IN-ACTIVE:"), NoYes(rec.p12), 16);
    else
        out.AppendSpaces(31);
    out.AppendText("BUSY-NOCHAN:").AppendText(NoYes(rec.p13)).AppendNewline();
    WrappedLine(out, "MAIL-TO:", cText<129>(rec.p14).text);
    Line(out);
    Field(out.AppendText("MAIL-TO-LIST-CDI:"), ListText(rec.p15, list, sizeof list), 19);
    out.AppendText("MAIL-TO-LIST-CDO:").AppendText(ListText(rec.p16, list, sizeof list)).AppendNewline();
    Line(out);
    Field(out.AppendText("MAIL-TO-LIST-CGI:"), ListText(rec.p19, list, sizeof list), 19);
    out.AppendText("MAIL-TO-LIST-CGO:").AppendText(ListText(rec.p20, list, sizeof list)).AppendNewline();
    Ruler(out, "On-demand recording");
    Line(out);
    Field(out.AppendText("OD-MODE:"), CtiRecModeName(rec.p21), 17).AppendText("OD-MAX-RECORDING-SIZE:");
    NumberField(out, rec.p22, 9).AppendNewline();
    // An empty code, meaning the three zero bytes that SetOdCode stores for DISABLED, is shown as
    // DISABLED.
    const cText<3> code(rec.p23);
    Line(out);
    Field(out.AppendText("OD-CODE:"), code.text[0] ? code.text : "DISABLED", 17);
    Field(out.AppendText("OD-CONF-TONE:"), NoYes(rec.p24), 11).AppendNewline();
    return false;
}

// Same column approach as the other Show methods, with the six message names printed two per line
// through a local table.
bool CCliSession::ShowCtiMixParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    CPortRecordCTIMIX rec{};
    if (!ReadRecord(type, number, &rec)) return false;
    // Buffer a serves CD: and then CD-FOR-MSG:; CD: is appended before a is formatted again.
    char log[kLogMaskTextSize] = {}, a[48] = {}, b[48] = {};
    Line(out);
    Field(out.AppendText("LOG:"), LogText(rec.head.logMask, log), 12);
    Field(out.AppendText("ACT:"), NoYes(rec.p7), 14).AppendText("sesnum:");
    NumberField(out, rec.p8, 8).AppendText("hw-tc:").AppendUInt(rec.p9).AppendNewline();
    Line(out);
    NumberField(out.AppendText("CONN-DELAY:"), rec.p11, 5).AppendText("REQUEST-DELAY:");
    NumberField(out, rec.p12, 4).AppendText("ID-LENGTH:");
    NumberField(out, rec.p13, 5).AppendText("WAIT-ID:").AppendUInt(rec.p14).AppendNewline();
    // Binds references to the 21-byte name fields of rec, so each pair is printed without copying
    // the record.
    struct cPair {
        const char* left;
        const uint8_t (&leftText)[21];
        uint32_t width;
        const char* right;
        const uint8_t (&rightText)[21];
    };
    // The widths shrink as the left label grows, so each right label starts 34 characters after
    // the indent: 12 + 22, 11 + 23 and 10 + 24.
    const cPair pairs[] = {
        {"REQUEST-MSG:", rec.p15, 22, "REJECT-MSG:", rec.p16},
        {"CREATE-MSG:", rec.p17, 23, "JOIN-MSG:", rec.p18},
        {"ENTER-MSG:", rec.p19, 24, "LEAVE-MSG:", rec.p20},
    };
    for (const cPair& p : pairs) {
        Line(out);
        Field(out.AppendText(p.left), cText<21>(p.leftText).text, p.width);
        out.AppendText(p.right).AppendText(cText<21>(p.rightText).text).AppendNewline();
    }
    Line(out);
    NumberField(out.AppendText("MAX-DURATION:"), rec.p22, 21);
    out.AppendText("EXPIRY-MSG:").AppendText(cText<21>(rec.p21).text).AppendNewline();
    WrappedLine(out, "wdir:", cText<129>(rec.p10).text);
    Ruler(out, "Permanent Conference (requires calls with SC:YES)");
    cNumberOrList cd{}, cdMsg{};
    cNumberOrListFull cg{};
    // The raw stored bytes are copied into typed objects so that their Format methods can render
    // them.
    std::memcpy(&cd, rec.p23, sizeof cd);
    std::memcpy(&cg, rec.p24, sizeof cg);
    std::memcpy(&cdMsg, rec.p25, sizeof cdMsg);
    Line(out);
    Field(out.AppendText("CD:"), cd.Format(a, sizeof a), 31);
    out.AppendText("CG:").AppendText(cg.Format(b, sizeof b)).AppendNewline();
    Line(out);
    out.AppendText("CD-FOR-MSG:").AppendText(cdMsg.Format(a, sizeof a)).AppendNewline();
    return false;
}
