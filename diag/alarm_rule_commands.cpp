// A, C, S and D ALARM: the alarm rules of table 4171.
#include <cstdio>
#include <cstring>

#include "cli/help_owners.h"
#include "cli/messages.h"
#include "cli/numbered_rows.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cmd/system/mail_defaults.h"
#include "common/text/text_utils.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "cti/services/disa_service.h"
#include "diag/alarm_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

constexpr uint16_t kTable = kAlarmRuleTable;
// Rule ids run from 0 to 49, the range kRuleRows gives.
constexpr uint32_t kRules = 50;
// Resource types whose rules carry an IO line, as tested by ShowsIo.
constexpr uint16_t kGpio = 524, kMfIo = 741, kRio = 748, kRvs = 749;
// Action bits, combined when ACTIONs are joined with commas, e.g. MAIL,SMS gives 5.
constexpr uint16_t kActionMail = 1, kActionDisa = 2, kActionSms = 4;
// Same length limits as the Alarm resource checks: 128 for addresses, 16 for names.
constexpr uint32_t kAddrMax = 128;
constexpr uint32_t kNameMax = 16;
constexpr uint32_t kHelpAlarm = 373;

// Messages the numbered-row helpers show for a full table, an empty table, an existing id and a
// missing id.
constexpr CliMessageCode kMsgFull = 519;
constexpr CliMessageCode kMsgEmpty = 520;
constexpr CliMessageCode kMsgExists = 521;
constexpr CliMessageCode kMsgNotPresent = 522;

// Parameter ids, starting at 2 in table order up to kDisaCgo = 15. They serve both as TabSetParam
// ids and as the switch cases of AlarmParseRuleParams.
enum : uint16_t {
    kDescr = 2, kEnabled, kRes, kIo, kTrigger, kAction, kMailTo, kMailToList, kMailBody, kSmsCdo, kDisaUser,
    kDisaService, kDisaCdo, kDisaCgo,
};

constexpr char kLine79[] = "-------------------------------------------------------------------------------";

// "#" must match exactly; NONE in any case.
bool IsNone(const char* value) { return std::strcmp(value, "#") == 0 || TxtEqualNoCase(value, "NONE"); }

// Any or list references count as well. The result both rejects IO: when parsing and blanks the IO
// column when displaying.
bool ShowsIo(const cResPortRef& res) {
    return res.IsAny() || res.IsList() || res.type == kGpio || res.type == kMfIo || res.type == kRio ||
           res.type == kRvs;
}

// TabSetParam takes the length by pointer, so a local copy is passed.
CfgError Store(uint32_t row, uint16_t id, void* data, uint32_t size) {
    uint32_t length = size;
    return TabSetParam(kTable, row, id, data, &length);
}

// Readers of the values that are more than a keyword or a number.
CfgError SetMailTo(uint32_t row, const char* value) {
    // The stored field is always the full 129 zeroed bytes. SYS is written in upper case whatever
    // the input case; empty, "#" and NONE store all zeros. Text over 128 characters is refused
    // before storing, and the address syntax is not checked here.
    char field[kAddrMax + 1] = {};
    if (TxtEqualNoCase(value, "SYS")) {
        std::memcpy(field, "SYS", 3);
    } else if (*value != '\0' && !IsNone(value)) {
        const size_t n = std::strlen(value);
        if (n > kAddrMax) return CFG_INVALID_LENGTH;
        std::memcpy(field, value, n);
    }
    return Store(row, kMailTo, field, sizeof field);
}

CfgError SetMailToList(uint32_t row, const char* value) {
    const size_t n = std::strlen(value);
    // The length check comes before the keyword checks, so an empty value fails with
    // CFG_INVALID_LENGTH rather than being taken as none.
    if (n == 0 || n > kNameMax) return CFG_INVALID_LENGTH;
    uint8_t id = 0;
    if (TxtEqualNoCase(value, "SYS"))
        id = 254;
    else if (!IsNone(value))
        if (const int r = ListIdByName(value, &id, 0); r != 0) return static_cast<CfgError>(r);
    return Store(row, kMailToList, &id, sizeof id);
}

// Four forms: "#"/NONE gives hash, SYS gives any (shown as the resource's p14), a quoted name
// gives a list, and anything else is parsed as a number of at most 20 digits.
CfgError SetSmsCdo(uint32_t row, const char* value) {
    cNumberOrList cdo{};
    if (IsNone(value)) {
        cdo.InitHash();
    } else if (TxtEqualNoCase(value, "SYS")) {
        cdo.InitAny();
    } else if (ListIsQuotedName(value)) {
        uint8_t id = 0;
        if (const int r = ListIdFromQuotedName(value, &id); r != 0) return static_cast<CfgError>(r);
        cdo.SetList(id);
    } else {
        cdo.InitHash();
        if (const int r = cdo.number.ParseAlt(value, false, 20, nullptr); r != 0) return static_cast<CfgError>(r);
        // list is cleared so that the number form carries no list id.
        cdo.list = 0;
    }
    return Store(row, kSmsCdo, &cdo, sizeof cdo);
}

// SYS marks the name as default, "#"/NONE leaves it empty, and any other text of up to 16
// characters is copied.
CfgError SetDisaName(uint32_t row, uint16_t id, const char* value) {
    cDftName16 name{};
    if (TxtEqualNoCase(value, "SYS")) {
        name.SetDefault();
    } else if (!IsNone(value)) {
        const size_t n = std::strlen(value);
        if (n > kNameMax) return CFG_INVALID_LENGTH;
        std::memcpy(name.text, value, n);
    }
    return Store(row, id, &name, sizeof name);
}

CfgError SetDisaCdo(uint32_t row, const char* value) {
    cPartyNumber cdo{};
    // There is no "#" branch here; "#" and NONE reach ParseAlt as they are.
    if (TxtEqualNoCase(value, "SYS"))
        cdo.InitAny();
    else if (const int r = cdo.ParseAlt(value, false, 20, nullptr); r != 0)
        return static_cast<CfgError>(r);
    return Store(row, kDisaCdo, &cdo, sizeof cdo);
}

CfgError SetDisaCgo(uint32_t row, const char* value) {
    cPartyNumberFull cgo{};
    // SYS sets the any form, which AlarmShowRule detects through IsAnyCodes with empty digits.
    if (TxtEqualNoCase(value, "SYS"))
        cgo.SetAny();
    else if (const int r = cgo.ParseAlt(value, false, 20, nullptr); r != 0)
        return static_cast<CfgError>(r);
    return Store(row, kDisaCgo, &cgo, sizeof cgo);
}

// A DISA name as the rule shows it: "#" empty, " (!)" when not configured.
void FormatDisaName(const char* name, bool user, char* text, size_t size) {
    if (name[0] == '\0') {
        std::snprintf(text, size, "#");
        return;
    }
    uint32_t id = 0;
    // The id is discarded; the lookup only decides whether " (!)" is appended.
    const int found = user ? CtiDisaGetUserId(name, &id) : CtiDisaGetServiceId(name, &id);
    std::snprintf(text, size, "%s%s", name, found != 0 ? " (!)" : "");
}

// A default name shows the resource's name from dft inside "SYS (...)". Both paths copy at most 16
// characters into a zeroed 17-byte buffer, so the name is always terminated.
void FormatRuleName(const cDftName16& rule, const uint8_t (&dft)[17], bool user, char* text, size_t size) {
    char name[kNameMax + 1] = {};
    if (rule.IsDefault()) {
        std::memcpy(name, dft, strnlen(reinterpret_cast<const char*>(dft), kNameMax));
        // 48 bytes holds 16 characters plus " (!)".
        char inner[48] = {};
        FormatDisaName(name, user, inner, sizeof inner);
        std::snprintf(text, size, "SYS (%s)", inner);
        return;
    }
    std::memcpy(name, rule.text, strnlen(rule.text, kNameMax));
    FormatDisaName(name, user, text, size);
}

}  // namespace

// Rows give keyword, help, table and parameter id. Separator rows only print headings and have
// table 0. The null row ends the search done by CliFindParamRow. The order matches the D ALARM
// layout.
constexpr CliParamDesc CliAlarmRuleParamTable[] = {
    {"DESCR:",
     "Entry description.\r\n"
     "           Max 70 characters. Spaces require double quotes (E.g. \"str1 str2\").\r\n"
     "           Shown only when not empty.",
     kTable, kDescr, 0},
    {"ENABLED:", "Enable/disable this entry usage [NO, YES]", kTable, kEnabled, 0},
    {"RES:",
     "Resource for which the alarm/event is monitored.\r\n"
     "           # or * or type-nnn or type-* or CtiP-nnn or CtiP-* or\r\n"
     "           'name' of a ZVK resources list.",
     kTable, kRes, 0},
    {"IO:",
     "Input/output line for which the alarm/event is monitored. # or \r\n"
     "           D-IN-n, D-OUT-n, A-IN-n, A-OUT-n or with n '*'.\r\n"
     "           Only for Gpio, MfIo, Rio and Rvs resources.",
     kTable, kIo, 0},
    {"TRIGGER:",
     "Alarm/event to be monitored [NONE, TRAP, ALARM-ON, ALARM-OFF,\r\n"
     "           ALARM-*, ON, OFF, NORMAL, LOW, HIGH, *].\r\n"
     "           TRAP only when ACTION is not DISA-CB.",
     kTable, kTrigger, 0},
    {"ACTION:",
     "Action to be executed when the monitored alarm/event occurs\r\n"
     "           [NONE, MAIL, DISA-CB, SMS], joinable with commas.\r\n"
     "           DISA-CB only when TRIGGER is not TRAP.",
     kTable, kAction, 0},
    {kCliParamSeparator, "Mail ---------------------------------------------------------------", 0, 0, 0},
    {"MAIL-TO:", "E-mail recipients.\r\n           SYS or empty or valid e-mail address.     <Only for ACTION:MAIL>",
     kTable, kMailTo, 0},
    {"MAIL-TO-LIST:", "E-mail recipients list. SYS or # or the name of a TXT list.\r\n"
                      "                                                     <Only for ACTION:MAIL>",
     kTable, kMailToList, 0},
    {"MAIL-BODY:", "E-mail body type [SYS, STANDARD, SMS-LIKE]\r\n"
                   "                                                     <Only for ACTION:MAIL>",
     kTable, kMailBody, 0},
    {kCliParamSeparator, "SMS ----------------------------------------------------------------", 0, 0, 0},
    {"SMS-CDO:", "Outgoing called number for SMS. SYS or # or max 20 digits\r\n"
                 "           or 'name' of an IN list.                  <Only for ACTION:SMS>",
     kTable, kSmsCdo, 0},
    {kCliParamSeparator, "Disa Voice Call ----------------------------------------------------", 0, 0, 0},
    {"DISA-USER:", "Name of an existing DISA user for DISA CallBack.\r\n"
                   "           SYS or # or max 16 ASCII characters.  <Only for ACTION:DISA-CB>",
     kTable, kDisaUser, 0},
    {"DISA-SERVICE:", "Name of an existing DISA service for DISA CallBack.\r\n"
                      "           SYS or # or max 16 ASCII characters.  <Only for ACTION:DISA-CB>",
     kTable, kDisaService, 0},
    {"DISA-CDO:", "Outgoing called number for DISA CallBack. SYS or # or\r\n"
                  "           max 20 digits.                        <Only for ACTION:DISA-CB>",
     kTable, kDisaCdo, 0},
    {"DISA-CGO:", "Outgoing calling number for DISA CallBack. SYS or # or\r\n"
                  "           max 20 digits.                        <Only for ACTION:DISA-CB>",
     kTable, kDisaCgo, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Hands the table, the ID: keyword, ids 0 to 49, the messages, the add/remove callbacks and the
// parameter parser to the generic numbered-row commands.
const CliNumberedRows kRuleRows = {
    kTable, "ID:", CliAlarmRuleParamTable, "Alarm management rule", 0, kRules - 1, nullptr, 0,
    kMsgFull, kMsgEmpty, kMsgExists, kMsgNotPresent, AlarmRuleAdd, AlarmRuleRemove,
    &CCliSession::AlarmParseRuleParams,
};

}  // namespace

// A, C and S ALARM are handled entirely by the generic numbered-row code using kRuleRows.
CliResult CCliSession::AlarmCmdAdd(const CliNode*) { return NumberedRowAdd(kRuleRows); }
CliResult CCliSession::AlarmCmdClear(const CliNode*) { return NumberedRowClear(kRuleRows); }
CliResult CCliSession::AlarmCmdSet(const CliNode*) { return NumberedRowSet(kRuleRows); }

// Consumes KEYWORD:value tokens from cursor until the first error. Values stored before an error
// stay stored. The rule is re-read for each token, so ACTION:MAIL earlier in the same command lets
// a later MAIL-TO: through, while the reverse order fails if the stored action lacks MAIL. RES:
// before IO: works the same way.
CliResult CCliSession::AlarmParseRuleParams(uint32_t id)
{
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(CliAlarmRuleParamTable, word);
        if (!row)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, word);
        // The keyword includes its colon, so the value starts right after it.
        const char* value = word + std::strlen(row->keyword);
        cAlarmRule rule{};
        TabGetRecord(kTable, id, &rule, sizeof rule);
        const bool mail = rule.action & kActionMail, sms = rule.action & kActionSms,
                   disa = rule.action & kActionDisa;
        CfgError code = CFG_SUCCESS;
        switch (row->paramId) {
        case kDescr: {
            char text[CLI_TOKEN_SIZE] = {};
            // Quotes are removed when present; otherwise the token is taken as it is. The text
            // must leave room for a NUL in descr.
            if (!TxtUnquote(value, text, sizeof text))
                std::snprintf(text, sizeof text, "%s", value);
            if (std::strlen(text) >= sizeof rule.descr) {
                code = CFG_INVALID_LENGTH;
                break;
            }
            char field[sizeof rule.descr] = {};
            std::memcpy(field, text, std::strlen(text));
            code = Store(id, kDescr, field, sizeof field);
            break;
        }
        case kEnabled: code = CliSetFieldNoYes(kTable, static_cast<uint16_t>(id), kEnabled, value); break;
        case kRes: {
            cResPortRef res{};
            const int parsed = cResPortRef::Parse(value, &res);
            // A type given without its number ends the command with an ID-required report instead
            // of a store error.
            if (parsed == cResPortRef::kNeedsNumber)
                return ReportIdRequired(res.type);
            code = parsed != 0 ? static_cast<CfgError>(parsed) : Store(id, kRes, &res, sizeof res);
            break;
        }
        case kIo: {
            // IO: is accepted only when the stored RES is one that has IO lines.
            if (!ShowsIo(rule.res)) {
                code = CFG_INVALID_PARAM_ID;
                break;
            }
            // An empty IO value is out of range rather than being passed to the parser.
            if (*value == '\0') {
                code = CFG_OUT_OF_RANGE;
                break;
            }
            cIoLineSel io{};
            const int parsed = cIoLineSel::Parse(value, &io);
            code = parsed != 0 ? static_cast<CfgError>(parsed) : Store(id, kIo, &io, sizeof io);
            break;
        }
        case kTrigger:
            code = CliSetFieldByteByParser(kTable, static_cast<uint16_t>(id), kTrigger, value, AlarmTriggerParse);
            break;
        case kAction: {
            uint16_t action = 0;
            const int parsed = AlarmActionParse(value, &action);
            code = parsed != 0 ? static_cast<CfgError>(parsed) : Store(id, kAction, &action, sizeof action);
            break;
        }
        // Mail, SMS and DISA parameters are refused as unknown unless the stored action has the
        // matching bit.
        case kMailTo: code = mail ? SetMailTo(id, value) : CFG_INVALID_PARAM_ID; break;
        case kMailToList: code = mail ? SetMailToList(id, value) : CFG_INVALID_PARAM_ID; break;
        case kMailBody:
            code = mail ? CliSetFieldByteByParser(kTable, static_cast<uint16_t>(id), kMailBody, value,
                                                  AlarmMailBodyParse)
                        : CFG_INVALID_PARAM_ID;
            break;
        case kSmsCdo: code = sms ? SetSmsCdo(id, value) : CFG_INVALID_PARAM_ID; break;
        case kDisaUser:
        case kDisaService:
        case kDisaCdo:
        case kDisaCgo:
            if (!disa)
                code = CFG_INVALID_PARAM_ID;
            else if (*value == '\0')
                code = CFG_OUT_OF_RANGE;
            else if (row->paramId == kDisaCdo)
                code = SetDisaCdo(id, value);
            else if (row->paramId == kDisaCgo)
                code = SetDisaCgo(id, value);
            else
                code = SetDisaName(id, row->paramId, value);
            break;
        default: break;
        }
        // The first failing token is reported with its text, and the remaining tokens are left
        // unread.
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), word);
    }
    return 0;
}

// ------------------------------------------------------------------ D ALARM

void CCliSession::AlarmShowRuleHeader()
{
    // The column layout here matches the widths AlarmShowRule writes.
    out.AppendText(kLine79).AppendNewline();
    out.AppendText("ID: |[DESCR:]").AppendNewline();
    out.AppendText("    |ENABLED:|RES:              |IO:         |TRIGGER: |ACTION:").AppendNewline();
    out.AppendText("     - Mail -------------------------------------------------------------------").AppendNewline();
    out.AppendText("    |MAIL-TO:").AppendNewline();
    out.AppendText("    |MAIL-TO-LIST:").AppendNewline();
    out.AppendText("    |MAIL-BODY:").AppendNewline();
    out.AppendText("     - SMS --------------------------------------------------------------------").AppendNewline();
    out.AppendText("    |SMS-CDO:").AppendNewline();
    out.AppendText("     - Disa Voice Call --------------------------------------------------------").AppendNewline();
    out.AppendText("    |DISA-USER:                 |DISA-SERVICE:").AppendNewline();
    out.AppendText("    |DISA-CDO:                  |DISA-CGO:").AppendNewline();
    out.AppendText(kLine79).AppendNewline();
}

// res is the Alarm resource record that supplies the values a SYS setting stands for. Where res
// holds SYS too, the system-level value is shown. Widths 5, 9, 19, 13 and 10 line up with the
// header.
void CCliSession::AlarmShowRule(uint32_t id, const CPortRecordALARM& res, const cAlarmRule& rule)
{
    char text[512] = {};
    out.AppendUIntWidth(id, -5);
    char descr[sizeof rule.descr] = {};
    // At most size - 1 bytes are copied, so a full description is still terminated.
    std::memcpy(descr, rule.descr, strnlen(rule.descr, sizeof rule.descr - 1));
    if (descr[0] != '\0')
        out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline().AppendSpaces(5);
    out.AppendTextWidth(rule.enabled ? "YES" : "NO", -9);
    out.AppendTextWidth(cResPortRef::Format(rule.res, text, sizeof text), -19);
    // Types without IO lines get 13 blanks so TRIGGER stays aligned.
    if (ShowsIo(rule.res))
        out.AppendTextWidth(cIoLineSel::Format(rule.io, text, sizeof text), -13);
    else
        out.AppendSpaces(13);
    out.AppendTextWidth(AlarmTriggerName(rule.trigger), -10);
    out.AppendText(AlarmActionText(rule.action, text, sizeof text)).AppendNewline();

    if (rule.action & kActionMail) {
        out.AppendSpaces(5)
            .AppendText("- Mail -------------------------------------------------------------------")
            .AppendNewline();
        char mailTo[kAddrMax + 1] = {};
        std::memcpy(mailTo, rule.mailTo, strnlen(rule.mailTo, kAddrMax));
        out.AppendSpaces(5);
        // SYS shows the resource's p10; if that is SYS as well, the system mail-to is appended
        // instead.
        if (TxtEqualNoCase(mailTo, "SYS")) {
            char own[kAddrMax + 1] = {};
            std::memcpy(own, res.p10, strnlen(reinterpret_cast<const char*>(res.p10), kAddrMax));
            out.AppendText("SYS (");
            if (!TxtEqualNoCase(own, "SYS"))
                out.AppendText(own);
            else
                SysCmdAppendMailTo(own, out, 10, text, sizeof text);
            out.AppendChar(')');
        } else {
            out.AppendText(mailTo);
        }
        out.AppendNewline().AppendSpaces(5);
        char name[kListNameTextSize] = {};
        // 254 means SYS and 0 means "#"; any other value is a list id shown by name. res.p19 is
        // resolved the same way.
        if (rule.mailToList != 254) {
            if (rule.mailToList == 0)
                out.AppendText("#");
            else {
                ListFormatName(rule.mailToList, name, false);
                out.AppendText(name);
            }
        } else {
            out.AppendText("SYS (");
            if (res.p19 != 254) {
                if (res.p19 == 0)
                    out.AppendText("#");
                else {
                    ListFormatName(res.p19, name, false);
                    out.AppendText(name);
                }
            } else {
                SysCmdAppendMailToList(254, out, text, sizeof text, false);
            }
            out.AppendChar(')');
        }
        out.AppendNewline().AppendSpaces(5);
        // 255 means SYS, resolved first from res.p11 and then from the system.
        if (rule.mailBody != 255) {
            out.AppendText(AlarmMailBodyName(rule.mailBody));
        } else {
            out.AppendText("SYS (");
            if (res.p11 != 255)
                out.AppendText(AlarmMailBodyName(res.p11));
            else
                SysCmdAppendMailBody(kMailOwnerAlarm, 255, out);
            out.AppendChar(')');
        }
        out.AppendNewline();
    }
    if (rule.action & kActionSms) {
        out.AppendSpaces(5)
            .AppendText("- SMS --------------------------------------------------------------------")
            .AppendNewline()
            .AppendSpaces(5);
        // The resource's p14 is read as a cPartyNumber from its first bytes, and the last digit
        // byte is forced to NUL before printing.
        if (rule.smsCdo.IsAny()) {
            cPartyNumber own{};
            std::memcpy(&own, res.p14, sizeof own);
            own.digits[sizeof own.digits - 1] = 0;
            out.AppendText("SYS (").AppendText(own.ToText(text)).AppendChar(')');
        } else if (rule.smsCdo.IsList()) {
            char name[kListNameTextSize] = {};
            ListFormatName(rule.smsCdo.list, name, true);
            out.AppendText(name);
        } else {
            // A copy is made because rule is const and the digits must be terminated before
            // ToText.
            cPartyNumber number = rule.smsCdo.number;
            number.digits[sizeof number.digits - 1] = 0;
            out.AppendText(number.ToText(text));
        }
        out.AppendNewline();
    }
    if (rule.action & kActionDisa) {
        out.AppendSpaces(5)
            .AppendText("- Disa Voice Call --------------------------------------------------------")
            .AppendNewline()
            .AppendSpaces(5);
        // User and service names each get a 28-wide column.
        FormatRuleName(rule.disaUser, res.p15, true, text, sizeof text);
        out.AppendTextWidth(text, -28);
        FormatRuleName(rule.disaService, res.p16, false, text, sizeof text);
        out.AppendText(text).AppendNewline().AppendSpaces(5);
        char number[64] = {};
        if (rule.disaCdo.IsAny()) {
            cPartyNumber own{};
            std::memcpy(&own, res.p17, sizeof own);
            own.digits[sizeof own.digits - 1] = 0;
            std::snprintf(text, sizeof text, "SYS (%s)", own.ToText(number));
        } else {
            cPartyNumber cdo = rule.disaCdo;
            cdo.digits[sizeof cdo.digits - 1] = 0;
            std::snprintf(text, sizeof text, "%s", cdo.ToText(number));
        }
        out.AppendTextWidth(text, -28);
        // The CGO default is the any codes with empty digits, the form SetDisaCgo stores for SYS.
        if (rule.disaCgo.IsAnyCodes() && rule.disaCgo.digits[0] == 0) {
            cPartyNumberFull own{};
            std::memcpy(&own, res.p18, sizeof own);
            own.digits[sizeof own.digits - 1] = 0;
            out.AppendText("SYS (").AppendText(own.ToText(number)).AppendChar(')');
        } else {
            cPartyNumberFull cgo = rule.disaCgo;
            cgo.digits[sizeof cgo.digits - 1] = 0;
            out.AppendText(cgo.ToText(number));
        }
        out.AppendNewline();
    }
    out.AppendText(kLine79).AppendNewline();
}

CliResult CCliSession::AlarmCmdDisplay(const CliNode*)
{
    // "?" right after the command shows help instead of the table.
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowHelp(kHelpAlarm, cursor);
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // Without an ID the whole range 0 to 49 is shown.
    state.first = 0;
    state.last = kRules - 1;
    if (cursor < tokenCount) {
        char idWord[CLI_TOKEN_SIZE] = {};
        ++cursor;  // the ID: token is not a node of D ALARM
        const CliResult r = NumberedRowId(kRuleRows, 0, false, idWord);
        if (r != 0)
            return r;
        // The single requested row must exist, or kMsgNotPresent is shown.
        if (!TabRowExists(kTable, state.index))
            return ReportMessage(kMsgNotPresent);
        state.first = state.last = state.index;
    }
    // The status line and header are written even when the table is empty.
    CliAppendTableStatusLine(kTable, out, 2);
    AlarmShowRuleHeader();
    if (TabIsEmpty(kTable))
        return FinishCentred(out, "*** ALARM TABLE IS EMPTY ***");
    // Paging starts at state.first; CommitOutput sends the header before the first rule.
    state.index = state.first;
    CommitOutput();
    return MoreOutput(&CCliSession::AlarmCmdDisplayNext);
}

CliResult CCliSession::AlarmCmdDisplayNext(const CliNode*)
{
    // Each page holds one rule; false from NumberedRowNext ends the paging.
    out.Clear();
    cAlarmRule rule{};
    uint32_t id = 0;
    if (!NumberedRowNext(kTable, kRules, &rule, sizeof rule, &id))
        return FinishOutput(out);
    CPortRecordALARM res{};
    uint16_t port = kPortNone;
    // The resource record is read for each rule. If the port or its record cannot be found, a
    // zeroed record is used, so SYS values show what a zeroed record holds.
    if (ResGetPortIndex(553, 1, &port) != CFG_SUCCESS || PortGetRecord(port, &res, sizeof res) != CFG_SUCCESS)
        res = CPortRecordALARM{};
    AlarmShowRule(id, res, rule);
    CommitOutput();
    return MoreOutput(&CCliSession::AlarmCmdDisplayNext);
}
