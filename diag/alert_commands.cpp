// D, A, C and S ALERT: the alerts and their defaults in table 4188.
#include <cstdio>
#include <cstring>

#include "cli/messages.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/argument_parsers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cmd/system/mail_defaults.h"
#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "cti/services/disa_service.h"
#include "diag/alert_service.h"
#include "lists/list_names.h"

namespace {

// Message codes for ReportMessage: not executed (no row changed), unexpected token, table full,
// row exists, and row not present.
constexpr CliMessageCode kMsgNotExecuted = 41;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgFull = 523;
constexpr CliMessageCode kMsgExists = 524;
constexpr CliMessageCode kMsgNotPresent = 525;
// Alert records are rows 1..255. Row 0 holds the defaults, which are read and set through the same
// table.
constexpr uint32_t kFirstAlert = 1;
constexpr uint32_t kLastAlert = 255;
// Width of the label column on every displayed line. kHeaderWidth sizes the value header and the
// section rules.
constexpr uint32_t kLabelWidth = 18;
constexpr uint32_t kHeaderWidth = 16;
// Longest message text shown before "..." is appended.
constexpr size_t kShownMax = 55;
// Parameter id of MAIL-TO-LIST in both parameter tables; AlertSetParams treats it specially.
constexpr uint16_t kMailToList = 8;
// MAIL-TO-LIST value that a record shows as DFT.
constexpr uint8_t kListDft = 254;

// Help texts printed for "?" and ahead of parameter listings; each begins with two line breaks.
constexpr char kDisplayHelp[] =
    "\r\n\r\nD ALERT                                  Display Alerts defaults and records\r\n"
    "D ALERT DFT                              Display Alert defaults\r\n"
    "D ALERT ID:val                           Display Alert record\r\n\r\n"
    "ID:        Alert record index [A, 1..255]                            <Mandatory>";
constexpr char kDisplayDftHelp[] =
    "\r\n\r\nD ALERT DFT                              Display Alert defaults";
constexpr char kDisplayIdHelp[] =
    "\r\n\r\nD ALERT ID:val                           Display Alert record\r\n\r\nID:        Alert record index [A, 1..255]                            <Mandatory>";
constexpr char kAddHelp[] =
    "\r\n\r\nA ALERT ID:val [par:val]                 Add new record and set eventually\r\n                                         given parameters\r\n\r\nID:        Alert record index [1..255]                              <Mandatory>";
constexpr char kDeleteHelp[] =
    "\r\n\r\nC ALERT ID:val                           Delete existing Alert record\r\n\r\nID:        Alert record index [1..255]                           <Mandatory>";
constexpr char kSetHelp[] =
    "\r\n\r\nS ALERT [DFT] par:val [par:val]          Set ALERT defaults\r\n"
    "S ALERT ID:val par:val [par:val]         Set ALERT records\r\n\r\n"
    "ID:        Alert record index [A, 1..255]                            <Mandatory>";
constexpr char kSetDftHelp[] =
    "\r\n\r\nS ALERT [DFT] par:val [par:val]          Set ALERT defaults";
constexpr char kSetIdHelp[] =
    "\r\n\r\nS ALERT ID:val par:val [par:val]         Set ALERT records\r\n\r\nID:        Alert record index [A, 1..255]                            <Mandatory>";

}  // namespace

// Parameters of an alert record: keyword with colon, help text, table, parameter id and 0.
// Separator rows only group the help by message type, and the null row ends the table for lookups
// and listings.
constexpr CliParamDesc CliAlertParamTable[] = {
    {"ENABLED:",
     "Enable/disable this entry usage [NO, YES]",
     kAlertTable, 3, 0},
    {"DESCR:",
     "Entry description." "\r\n"
     "           Max 70 chars.  Spaces require double quotes (E.g. \"str1 str2\").",
     kAlertTable, 4, 0},
    {"MESSAGE-TYPE:",
     "Message type [NONE, MAIL, SMS, DISA-CB, TURN-ON-DOUT]",
     kAlertTable, 5, 0},
    {kCliParamSeparator, "Only for MESSAGE-TYPE:MAIL -----------------------------------------", 0, 0, 0},
    {"MAIL-TO:",
     "E-mail recipients." "\r\n"
     "           DFT or empty or max 128 ASCII chars. Space not allowed.",
     kAlertTable, 7, 0},
    {"MAIL-TO-LIST:",
     "E-mail recipients list." "\r\n"
     "           DFT or # or the name of a TXT list between single quotes (e.g." "\r\n"
     "           'mylist').",
     kAlertTable, 8, 0},
    {"MAIL-MESSAGE:",
     "E-mail body text." "\r\n"
     "           DFT or # or max 310 ASCII chars. Spaces require double quotes.",
     kAlertTable, 18, 0},
    {kCliParamSeparator, "Only for MESSAGE-TYPE:SMS ------------------------------------------", 0, 0, 0},
    {"SMS-CDO:",
     "Outgoing called number for SMS." "\r\n"
     "           DFT or # or max 20 digits optionally preceded by TON [u, i, n, o, s," "\r\n"
     "           h, k] and/or NP [x, e, d, t, l, p] attributes or the name of an IN" "\r\n"
     "           list between single quotes (e.g. 'mylist')" "\r\n"
     "           See also HELP ISDN ATTRIBUTES.",
     kAlertTable, 11, 0},
    {"SMS-MESSAGE:",
     "SMS text." "\r\n"
     "           DFT or # or max 160 ASCII chars. Spaces require double quotes.",
     kAlertTable, 19, 0},
    {kCliParamSeparator, "Only for MESSAGE-TYPE:DISA-CB --------------------------------------", 0, 0, 0},
    {"DISA-USER:",
     "Name of an existing DISA user for DISA CallBack." "\r\n"
     "           DFT or # or max 16 ASCII characters. Space not allowed." "\r\n"
     "           If the user is not configured, the (!) mark is displayed" "\r\n"
     "           beside the name.",
     kAlertTable, 12, 0},
    {"DISA-SERVICE:",
     "Name of an existing DISA service for DISA CallBack." "\r\n"
     "           DFT or # or max 16 ASCII characters. Space not allowed." "\r\n"
     "           If the service is not configured, the (!) mark is displayed" "\r\n"
     "           beside the name.",
     kAlertTable, 13, 0},
    {"DISA-CDO:",
     "Outgoing called number for DISA CallBack." "\r\n"
     "           DFT or # or max 20 digits optionally preceded by TON [u, i, n, o, s," "\r\n"
     "           h, k] and/or NP [x, e, d, t, l, p] attributes." "\r\n"
     "           See also HELP ISDN ATTRIBUTES.",
     kAlertTable, 14, 0},
    {"DISA-CGO:",
     "Outgoing calling number for DISA CallBack." "\r\n"
     "           DFT or # or max 20 digits optionally preceded by TON [u, i, n, o, s," "\r\n"
     "           h, k] and/or NP [x, e, d, t, l, p] and/or PI [a, r, m, q] and/or" "\r\n"
     "           SI [y, v, w, z] attributes." "\r\n"
     "           See also HELP ISDN ATTRIBUTES.",
     kAlertTable, 15, 0},
    {"DISA-MESSAGE:",
     "Name of the file holding the voice message to be played." "\r\n"
     "           DFT or # or max 20 valid for long file name chars.",
     kAlertTable, 20, 0},
    {kCliParamSeparator, "Only for MESSAGE-TYPE:TURN-ON-DOUT ---------------------------------", 0, 0, 0},
    {"TURN-ON-RES:",
     "The resource whose output is set." "\r\n"
     "           # or type-nnn, where 'type' can be [Gpio, Mfio, Rio, Rvs].",
     kAlertTable, 16, 0},
    {"TURN-ON-IO:",
     "The digital output that is set." "\r\n"
     "           # or D-OUT-n, where 'n' can be:" "\r\n"
     "           - for Gpio, [1..16]" "\r\n"
     "           - for Mfio, [1..7]" "\r\n"
     "           - for Rio, [1..16]" "\r\n"
     "           - for Rvs, [1..4].",
     kAlertTable, 17, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Parameters of defaults row 0. The mail, SMS and DISA rows share the record table's ids, while
// wdir, MAIL-FROM and SMS-FROM appear only here.
constexpr CliParamDesc CliAlertDefaultParamTable[] = {
    {"wdir:",
     "Directory where message files are stored." "\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'." "\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     kAlertTable, 2, 0},
    {"MAIL-FROM:",
     "Sender of e-mail." "\r\n"
     "           SYS or AUTO or a valid e-mail address." "\r\n"
     "           - SYS: use value configured in System general 'SYS-MAIL-FROM';" "\r\n"
     "           - AUTO: a fixed value is used (e.g. alert@<cp-prompt>);" "\r\n"
     "           - e-mail address: max 128 ASCII characters. Space not allowed.",
     kAlertTable, 6, 0},
    {"SMS-FROM:",
     "Text to be used as sender in SMS messages [CP-PI, SYSNAME, R-ID]," "\r\n"
     "           where:" "\r\n"
     "           - CP-PI: is the Control Port 'PI' parameter;" "\r\n"
     "           - SYSNAME: is the value configured in System general 'SYSNAME';" "\r\n"
     "           - R-ID: is the current value of IP Router 'R-ID' parameter.",
     kAlertTable, 10, 0},
    {kCliParamSeparator, "Mail defaults ------------------------------------------------------", 0, 0, 0},
    {"MAIL-TO:",
     "Default e-mail recipients." "\r\n"
     "           SYS or empty or valid e-mail address." "\r\n"
     "           - SYS: use value configured in System general 'SYS-MAIL-TO';" "\r\n"
     "           - empty: e-mails are not sent;" "\r\n"
     "           - e-mail address: max 128 ASCII characters. Space not allowed.",
     kAlertTable, 7, 0},
    {"MAIL-TO-LIST:",
     "Default e-mail recipients list." "\r\n"
     "           SYS or # or the name of a TXT list between single quotes (e.g." "\r\n"
     "           'mylist')." "\r\n"
     "           - SYS: use value configured in System general 'SYS-MAIL-TO-LIST'.",
     kAlertTable, 8, 0},
    {"MAIL-MESSAGE:",
     "Default e-mail body text." "\r\n"
     "           # or max 310 ASCII chars. Spaces require double quotes.",
     kAlertTable, 18, 0},
    {kCliParamSeparator, "SMS defaults -------------------------------------------------------", 0, 0, 0},
    {"SMS-CDO:",
     "Default outgoing called number for SMS." "\r\n"
     "           # or max 20 digits optionally preceded by TON [u, i, n, o, s," "\r\n"
     "           h, k] and/or NP [x, e, d, t, l, p] attributes or the name of an IN" "\r\n"
     "           list between single quotes (e.g. 'mylist')" "\r\n"
     "           See also HELP ISDN ATTRIBUTES.",
     kAlertTable, 11, 0},
    {"SMS-MESSAGE:",
     "Default SMS text." "\r\n"
     "          # or max 160 ASCII chars. Spaces require double quotes.",
     kAlertTable, 19, 0},
    {kCliParamSeparator, "Disa Voice call defaults -------------------------------------------", 0, 0, 0},
    {"DISA-USER:",
     "Default DISA user for DISA CallBack." "\r\n"
     "           # or max 16 ASCII characters. Space not allowed." "\r\n"
     "           If the user is not configured, the (!) mark is displayed" "\r\n"
     "           beside the name.",
     kAlertTable, 12, 0},
    {"DISA-SERVICE:",
     "Default DISA service for DISA CallBack." "\r\n"
     "           # or max 16 ASCII characters. Space not allowed." "\r\n"
     "           If the service is not configured, the (!) mark is displayed" "\r\n"
     "           beside the name.",
     kAlertTable, 13, 0},
    {"DISA-CDO:",
     "Default outgoing called number for DISA CallBack." "\r\n"
     "           # or max 20 digits optionally preceded by TON [u, i, n, o, s," "\r\n"
     "           h, k] and/or NP [x, e, d, t, l, p] attributes." "\r\n"
     "           See also HELP ISDN ATTRIBUTES.",
     kAlertTable, 14, 0},
    {"DISA-CGO:",
     "Default outgoing calling number for DISA CallBack." "\r\n"
     "           # or max 20 digits optionally preceded by TON [u, i, n, o, s," "\r\n"
     "           h, k] and/or NP [x, e, d, t, l, p] and/or PI [a, r, m, q] and/or" "\r\n"
     "           SI [y, v, w, z] attributes." "\r\n"
     "           See also HELP ISDN ATTRIBUTES.",
     kAlertTable, 15, 0},
    {"DISA-MESSAGE:",
     "Name of the default file holding the voice message to be played." "\r\n"
     "           # or max 20 valid for long file name chars.",
     kAlertTable, 20, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

// The ID: value of a token, or null when the token is not an ID: argument.
const char* IdValue(const char* token) {
    // The value text starts after the three characters of "ID:".
    return CliTokenHasKeyword(token, "ID:") ? token + 3 : nullptr;
}

// "A" or "ALL", in any case, selects every row.
bool IsAll(const char* value) { return TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL"); }

// Writes a label padded to the kLabelWidth column so the values line up.
cTextStream& Label(cTextStream& s, const char* label) { return s.AppendTextWidth(label, -static_cast<int>(kLabelWidth)); }

// A message text: 56 characters or more are cut to 55 and "...".
void AppendMessage(cTextStream& s, const char* text) {
    // Example: a 60-character text shows its first 55 characters and then "...", 58 characters in
    // all.
    if (std::strlen(text) > kShownMax)
        s.AppendBytes(text, kShownMax).AppendText("...");
    else
        s.AppendText(text);
}

// A DISA name: "#" when empty, " (!)" after a name the DISA tables lack.
void AppendDisaName(cTextStream& s, const cDftName16& name, bool user) {
    // The buffer has one byte beyond kMaxText and starts zeroed, so a name that fills the whole
    // field is still terminated.
    char text[cDftName16::kMaxText + 1] = {};
    std::memcpy(text, name.text, strnlen(name.text, cDftName16::kMaxText));
    if (text[0] == '\0') {
        s.AppendText("#");
        return;
    }
    uint32_t id = 0;
    // The DISA user or service table is asked for the name, and a nonzero result marks it as
    // missing. The id found is not used.
    const int found = user ? CtiDisaGetUserId(text, &id) : CtiDisaGetServiceId(text, &id);
    s.AppendText(text);
    if (found != 0)
        s.AppendText(" (!)");
}

// The number is taken by value, so terminating its last digit byte changes only this copy.
void AppendNumber(cTextStream& s, cPartyNumber number) {
    char text[64] = {};
    number.digits[sizeof number.digits - 1] = 0;
    s.AppendText(number.ToText(text));
}

void AppendNumber(cTextStream& s, cPartyNumberFull number) {
    char text[64] = {};
    number.digits[sizeof number.digits - 1] = 0;
    s.AppendText(number.ToText(text));
}

// A list reference is shown by its formatted list name, anything else as a number.
void AppendSmsCdo(cTextStream& s, const cNumberOrList& cdo) {
    if (cdo.IsList()) {
        char name[kListNameTextSize] = {};
        ListFormatName(cdo.list, name, true);
        s.AppendText(name);
        return;
    }
    AppendNumber(s, cdo.number);
}

// Copies a field that may lack a terminator, stopping at its first NUL, at size bytes or at N-1,
// and always terminates out. Example: a 20-byte field without NUL copied into a 512-byte buffer
// gives 20 characters.
template <size_t N>
void CopyText(char (&out)[N], const char* field, size_t size) {
    const size_t n = strnlen(field, size < N ? size : N - 1);
    std::memcpy(out, field, n);
    out[n] = '\0';
}

}  // namespace

// Shows row 0: the general lines, then the mail, SMS and DISA voice-call sections. Nothing is
// printed when the row cannot be read.
void CCliSession::AlertShowDefaults(cTextStream& s)
{
    cAlertRecord rec{};
    if (AlertGetRecord(0, &rec) != CFG_SUCCESS)
        return;
    // scratch is working space for the system mail formatters. text is reused for each field, and
    // each use overwrites the last.
    char scratch[512] = {};
    char text[512] = {};
    CliAppendParamValueHeader(s, kHeaderWidth);
    CopyText(text, rec.wdir, sizeof rec.wdir);
    Label(s, "wdir:").AppendText(text).AppendNewline();
    Label(s, "MAIL-FROM:");
    // 6 is the MAIL-FROM parameter id in the defaults table.
    SysCmdAppendMailFrom(kMailOwnerAlert, 6, &rec.mailFrom, s, kLabelWidth, scratch, sizeof scratch);
    s.AppendNewline();
    Label(s, "SMS-FROM:").AppendText(AlertSmsFromName(rec.smsFrom)).AppendNewline();
    s.AppendRepeat('-', kHeaderWidth).AppendText("+-- Mail defaults ---------------------------------------------").AppendNewline();
    CopyText(text, rec.mailTo, sizeof rec.mailTo);
    Label(s, "MAIL-TO:");
    SysCmdAppendMailTo(text, s, kLabelWidth, scratch, sizeof scratch);
    s.AppendNewline();
    Label(s, "MAIL-TO-LIST:");
    SysCmdAppendMailToList(rec.mailToList, s, scratch, sizeof scratch, true);
    s.AppendNewline();
    Label(s, "MAIL-MESSAGE:");
    AppendMessage(s, AlertMailMessageText(rec.mailMessage, text, sizeof text));
    s.AppendNewline();
    s.AppendRepeat('-', kHeaderWidth).AppendText("+-- SMS defaults ----------------------------------------------").AppendNewline();
    Label(s, "SMS-CDO:");
    AppendSmsCdo(s, rec.smsCdo);
    s.AppendNewline();
    Label(s, "SMS-MESSAGE:");
    AppendMessage(s, AlertSmsMessageText(rec.smsMessage, text, sizeof text));
    s.AppendNewline();
    s.AppendRepeat('-', kHeaderWidth).AppendText("+-- Disa Voice call defaults ----------------------------------").AppendNewline();
    Label(s, "DISA-USER:");
    AppendDisaName(s, rec.disaUser, true);
    s.AppendNewline();
    Label(s, "DISA-SERVICE:");
    AppendDisaName(s, rec.disaService, false);
    s.AppendNewline();
    Label(s, "DISA-CDO:");
    AppendNumber(s, rec.disaCdo);
    s.AppendNewline();
    Label(s, "DISA-CGO:");
    AppendNumber(s, rec.disaCgo);
    s.AppendNewline();
    Label(s, "DISA-MESSAGE:");
    AppendMessage(s, AlertDisaMessageText(rec.disaMessage, text, sizeof text));
    s.AppendNewline();
    s.AppendRepeat('-', 79).AppendNewline();
}

// Common lines come first, then only those of the record's message type. A value in its any or
// default form prints "DFT" instead of the value.
void CCliSession::AlertShowRecord(uint32_t row, const cAlertRecord& rec, cTextStream& s)
{
    char text[512] = {};
    Label(s, "ID:").AppendUIntWidth(row, -5).AppendNewline();
    CopyText(text, rec.descr, sizeof rec.descr);
    Label(s, "DESCR:").AppendText(text).AppendNewline();
    Label(s, "ENABLED:").AppendText(rec.enabled ? "YES" : "NO").AppendNewline();
    Label(s, "MESSAGE-TYPE:").AppendText(AlertMessageTypeText(rec.messageType)).AppendNewline();
    // Type 1 shows the mail fields, 2 SMS, 3 DISA callback and 4 the digital output. Any other
    // type shows no further lines.
    switch (rec.messageType) {
    case 1: {
        CopyText(text, rec.mailTo, sizeof rec.mailTo);
        Label(s, "MAIL-TO:").AppendText(text).AppendNewline();
        Label(s, "MAIL-TO-LIST:");
        // 254 is shown as DFT, 0 as "#", and any other id by its list name.
        if (rec.mailToList == kListDft) {
            s.AppendText("DFT");
        } else if (rec.mailToList == 0) {
            s.AppendText("#");
        } else {
            char name[kListNameTextSize] = {};
            ListFormatName(rec.mailToList, name, false);
            s.AppendText(name);
        }
        s.AppendNewline();
        Label(s, "MAIL-MESSAGE:");
        AppendMessage(s, AlertMailMessageText(rec.mailMessage, text, sizeof text));
        s.AppendNewline();
        break;
    }
    case 2:
        Label(s, "SMS-CDO:");
        if (rec.smsCdo.IsAny())
            s.AppendText("DFT");
        else
            AppendSmsCdo(s, rec.smsCdo);
        s.AppendNewline();
        Label(s, "SMS-MESSAGE:");
        AppendMessage(s, AlertSmsMessageText(rec.smsMessage, text, sizeof text));
        s.AppendNewline();
        break;
    case 3:
        Label(s, "DISA-USER:");
        if (rec.disaUser.IsDefault())
            s.AppendText("DFT");
        else
            AppendDisaName(s, rec.disaUser, true);
        s.AppendNewline();
        Label(s, "DISA-SERVICE:");
        if (rec.disaService.IsDefault())
            s.AppendText("DFT");
        else
            AppendDisaName(s, rec.disaService, false);
        s.AppendNewline();
        Label(s, "DISA-CDO:");
        if (rec.disaCdo.IsAny())
            s.AppendText("DFT");
        else
            AppendNumber(s, rec.disaCdo);
        s.AppendNewline();
        Label(s, "DISA-CGO:");
        // DISA-CGO counts as default only when its codes are any and it has no digits.
        if (rec.disaCgo.IsAnyCodes() && rec.disaCgo.digits[0] == 0)
            s.AppendText("DFT");
        else
            AppendNumber(s, rec.disaCgo);
        s.AppendNewline();
        Label(s, "DISA-MESSAGE:");
        AppendMessage(s, AlertDisaMessageText(rec.disaMessage, text, sizeof text));
        s.AppendNewline();
        break;
    case 4:
        Label(s, "TURN-ON-RES:").AppendText(AlertResourceText(rec.turnOnRes, text, sizeof text, true)).AppendNewline();
        Label(s, "TURN-ON-IO:").AppendText(AlertOutputText(rec.turnOnIo, text, sizeof text, true)).AppendNewline();
        break;
    default: break;
    }
    s.AppendRepeat('-', 79).AppendNewline();
}

// Applies the remaining tokens to one row, each through AlertParseParam and then TabSetParam, and
// returns 0 when all succeed.
CliResult CCliSession::AlertSetParams(uint32_t row)
{
    // Row 0 is the defaults row and is matched against its own parameter table.
    const CliParamDesc* table = row == 0 ? CliAlertDefaultParamTable : CliAlertParamTable;
    // The cursor moves past each applied token, so callers that apply the same tokens to several
    // rows must reset it first.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* desc = CliFindParamRow(table, word);
        if (!desc)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, word);
        char value[512] = {};
        // The value starts right after the matched keyword. Quoted text is unquoted; otherwise the
        // raw text is copied, cut at 511 characters.
        const char* raw = word + std::strlen(desc->keyword);
        if (!TxtUnquote(raw, value, sizeof value))
            std::snprintf(value, sizeof value, "%s", raw);
        // A parsed field may be as large as a whole record; length tells TabSetParam how much of
        // it was written.
        uint8_t field[sizeof(cAlertRecord)] = {};
        uint32_t length = sizeof field;
        int code = AlertParseParam(desc->paramId, value, field, &length);
        // "DFT" and "SYS" both parse to list 254, but the defaults row accepts only SYS and a
        // record only DFT. The other spelling is refused as out of range.
        if (code == CFG_SUCCESS && desc->paramId == kMailToList && field[0] == kListDft &&
            TxtEqualNoCase(value, row == 0 ? "DFT" : "SYS"))
            code = CFG_OUT_OF_RANGE;
        if (code == CFG_SUCCESS)
            code = TabSetParam(kAlertTable, row, desc->paramId, field, &length);
        // The first failing token is reported and ends the call. Parameters already set in this
        // call stay set.
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), word);
    }
    return 0;
}

CliResult CCliSession::AlertDisplayHelp() { return FinishWithLine(out, kDisplayHelp); }
CliResult CCliSession::AlertSetHelp() { return FinishWithLine(out, kSetHelp); }

CliResult CCliSession::AlertDisplayDefaultsCmd()
{
    uint32_t helpPos = 0;
    // A help token lists the defaults parameters instead of showing their values.
    if (HasHelpToken(&helpPos)) {
        out.AppendText(kDisplayDftHelp);
        return ListParamTableWithTitle(CliAlertDefaultParamTable, "Alert defaults", helpPos, 10);
    }
    // D ALERT DFT takes no further arguments.
    if (cursor < tokenCount)
        return ReportMessage(kMsgUnexpected, Token(cursor));
    if (!TabExists(kAlertTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "ALERT");
    CliAppendTableStatusLine(kAlertTable, out, 2);
    AlertShowDefaults(out);
    return FinishOutput(out);
}

// D ALERT: shows help, the defaults alone with DFT, or the defaults followed by all rows or by one
// row.
CliResult CCliSession::AlertDisplayCmd(const CliNode*)
{
    if (cursor < tokenCount && IsHelp(Token(cursor)))
        return AlertDisplayHelp();
    if (cursor < tokenCount && TxtEqualNoCase(Token(cursor), "DFT")) {
        ++cursor;
        return AlertDisplayDefaultsCmd();
    }
    // Without ID:, or with ID:A, every row 1..255 is scanned. flag1 selects the "no alert defined"
    // message when nothing is shown.
    state.first = kFirstAlert;
    state.last = kLastAlert;
    state.flag1 = 1;
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        const char* value = IdValue(token);
        if (!value)
            return ReportMessage(kMsgUnexpected, token);
        if (IsAll(value)) {
            ++cursor;
        } else {
            if (const CliResult r = AlertParseUsedId(kDisplayIdHelp); r != 0)
                return r;
            // A single used row narrows the range to itself, and clearing flag1 selects the "not
            // found" message.
            state.first = state.last = state.index;
            state.flag1 = 0;
        }
        uint32_t helpPos = 0;
        if (HasHelpToken(&helpPos)) {
            out.AppendText(kDisplayIdHelp);
            return ListParamTableWithTitle(CliAlertParamTable, "Alert record", helpPos, 10);
        }
    }
    if (!TabExists(kAlertTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "ALERT");
    CliAppendTableStatusLine(kAlertTable, out, 2);
    // The defaults are printed ahead of the records.
    AlertShowDefaults(out);
    out.AppendNewline();
    CliAppendParamValueHeader(out, kHeaderWidth);
    // work5 counts the records shown, and index is where the scan starts.
    state.work5 = 0;
    state.index = state.first;
    CommitOutput();
    // Output is paged: this block is committed, and each call of AlertDisplayNext then shows one
    // record.
    return MoreOutput(&CCliSession::AlertDisplayNext);
}

CliResult CCliSession::AlertDisplayNext(const CliNode*)
{
    out.Clear();
    // Rows that do not exist or cannot be read are skipped.
    for (; state.index <= state.last && state.index <= kLastAlert; ++state.index) {
        cAlertRecord rec{};
        if (!TabRowExists(kAlertTable, state.index) || AlertGetRecord(state.index, &rec) != CFG_SUCCESS)
            continue;
        AlertShowRecord(state.index, rec, out);
        // The return bypasses the loop step, so index is advanced here and the next call resumes
        // after this record.
        ++state.index;
        ++state.work5;
        CommitOutput();
        return MoreOutput(&CCliSession::AlertDisplayNext);
    }
    // If records were shown the output simply ends; otherwise the message depends on whether all
    // rows or one row was asked for.
    if (state.work5 != 0)
        return FinishOutput(out);
    return FinishCentred(out, state.flag1 ? "*** NO ALERT DEFINED ***" : "*** ALERT NOT FOUND ****");
}

// The ID: argument of A and C ALERT, whose handlers sit on the ID: row.
CliResult CCliSession::AlertParseRowId(bool moreAllowed, const char* help, char* word)
{
    // The handler is reached with the ID: token already consumed, so the cursor steps back to
    // parse it.
    if (cursor > 0)
        --cursor;
    // word keeps the token, cut to CLI_TOKEN_SIZE-1 characters, for error messages; callers pass a
    // buffer of CLI_TOKEN_SIZE.
    const size_t length = strnlen(Token(cursor), CLI_TOKEN_SIZE - 1);
    std::memcpy(word, Token(cursor), length);
    word[length] = '\0';
    if (const CliResult r = ParseIdArg("ID:", CliAlertParamTable, "Alert record", moreAllowed, help); r != 0)
        return r;
    if (!TabExists(kAlertTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "ALERT");
    // Ids outside 1..255 are refused, including 0, the defaults row.
    if (state.index < kFirstAlert || state.index > kLastAlert)
        return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    return 0;
}

// ID:n of D and S ALERT: a row in use, left in state.index.
CliResult CCliSession::AlertParseUsedId(const char* help)
{
    char word[CLI_TOKEN_SIZE] = {};
    // The token is copied before ParseIdArg so that an error can name it.
    CopyText(word, Token(cursor), CLI_TOKEN_SIZE);
    if (const CliResult r = ParseIdArg("ID:", CliAlertParamTable, "Alert record", true, help); r != 0)
        return r;
    // The range is checked first, then the table's presence, and finally the row must exist.
    if (state.index < kFirstAlert || state.index > kLastAlert)
        return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    if (!TabExists(kAlertTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "ALERT");
    if (!TabRowExists(kAlertTable, state.index))
        return ReportMessage(kMsgNotPresent);
    return 0;
}

// A ALERT ID:n adds row n, which must still be free, and sets any parameters given after it.
CliResult CCliSession::AlertAddCmd(const CliNode*)
{
    char word[CLI_TOKEN_SIZE] = {};
    CliResult r = AlertParseRowId(true, kAddHelp, word);
    if (r != 0)
        return r;
    const uint32_t row = state.index;
    // A full table is reported before the row itself is checked.
    if (TabIsFull(kAlertTable))
        return ReportMessage(kMsgFull);
    if (TabRowExists(kAlertTable, row))
        return ReportMessage(kMsgExists);
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    // The table's modified flags are saved before the row is added so that a failed add can put
    // them back.
    TabSaveModified(kAlertTable, &modified, &refreshed);
    if (const int added = AlertAddRow(row); added != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(added), word);
    // If a given parameter fails, the row is deleted again and the flags restored, leaving the
    // table as it was before the command.
    if (cursor < tokenCount) {
        r = AlertSetParams(row);
        if (r != 0) {
            // If that delete fails too, the partial output is dropped and the delete error is
            // reported instead.
            if (const int removed = AlertDeleteRow(row); removed != CFG_SUCCESS) {
                out.Clear();
                return ReportStoreResult(static_cast<uint32_t>(removed), word);
            }
            TabRestoreModified(kAlertTable, modified, refreshed);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::AlertDeleteCmd(const CliNode*)
{
    char word[CLI_TOKEN_SIZE] = {};
    // C ALERT allows no arguments after ID:.
    if (const CliResult r = AlertParseRowId(false, kDeleteHelp, word); r != 0)
        return r;
    if (TabIsEmpty(kAlertTable) || !TabRowExists(kAlertTable, state.index))
        return ReportMessage(kMsgNotPresent);
    if (const int removed = AlertDeleteRow(state.index); removed != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(removed), word);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::AlertSetDefaults()
{
    // At least one parameter must follow.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) {
        out.AppendText(kSetDftHelp);
        return ListParamTableWithTitle(CliAlertDefaultParamTable, "Alert defaults", helpPos, 10);
    }
    if (!TabExists(kAlertTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "ALERT");
    // Row 0 receives the defaults.
    if (const CliResult r = AlertSetParams(0); r != 0)
        return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::AlertSetCmd(const CliNode*)
{
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const char* token = Token(cursor);
    if (IsHelp(token))
        return AlertSetHelp();
    // Both S ALERT DFT and S ALERT par:val set the defaults; a first token that is not ID: is
    // taken as a parameter.
    if (TxtEqualNoCase(token, "DFT")) {
        ++cursor;
        return AlertSetDefaults();
    }
    const char* value = IdValue(token);
    if (!value)
        return AlertSetDefaults();
    // ID:A covers rows 1..255, and ID:n only a row in use.
    uint32_t first = kFirstAlert, last = kLastAlert;
    if (IsAll(value)) {
        ++cursor;
    } else {
        if (const CliResult r = AlertParseUsedId(kSetIdHelp); r != 0)
            return r;
        first = last = state.index;
    }
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) {
        out.AppendText(kSetIdHelp);
        return ListParamTableWithTitle(CliAlertParamTable, "Alert record", helpPos, 10);
    }
    if (!TabExists(kAlertTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "ALERT");
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // Position of the first parameter, restored before each row because AlertSetParams moves the
    // cursor.
    const uint32_t params = cursor;
    uint32_t changed = 0;
    // Rows that do not exist are skipped. The first error stops the loop, and rows already changed
    // keep their new values.
    for (uint32_t row = first; row <= last; ++row) {
        if (!TabRowExists(kAlertTable, row))
            continue;
        cursor = params;
        if (const CliResult r = AlertSetParams(row); r != 0)
            return r;
        ++changed;
    }
    // When no row existed nothing changed, and kMsgNotExecuted is reported.
    return ReportMessage(changed == 0 ? kMsgNotExecuted : CLI_MSG_COMMAND_EXECUTED);
}
