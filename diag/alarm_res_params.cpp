// S P and D P of the Alarm resource.
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cmd/system/mail_defaults.h"
#include "cli/resource_params.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "cti/services/disa_service.h"
#include "diag/alarm_service.h"
#include "lists/list_service.h"

namespace {

// The DESCR row is owned by kAlarmType and every other setting by kAlarmBlock; AlarmResSetParams
// branches on this owner first.
constexpr uint16_t kAlarmType = 553;
constexpr uint16_t kAlarmBlock = 212;
constexpr uint32_t kIndent = 7;
// Longest MAIL-FROM or MAIL-TO text; the fields below add one byte so the copy stays terminated.
constexpr uint32_t kAddrMax = 128;
constexpr uint32_t kNameMax = 16;

enum : uint16_t {
    // kDescr and kLog share id 6. Only the owner tells them apart, which is why the paramId switch
    // is reached only for block rows.
    kDescr = 6,
    kLog = 6,
    kAct = 7,
    kFifoSize = 8,
    kMailTo = 10,
    kMailBody = 11,
    kMailFrom = 12,
    kSmsSender = 13,
    kSmsCdo = 14,
    kDisaUser = 15,
    kDisaService = 16,
    kDisaCdo = 17,
    kDisaCgo = 18,
    kMailToList = 19,
};

// "#" must match exactly, while NONE is matched in any case.
bool IsNone(const char* value) { return std::strcmp(value, "#") == 0 || TxtEqualNoCase(value, "NONE"); }

CfgError Store(uint16_t port, uint16_t id, const void* data, uint32_t size) {
    // PortSetParam takes the length by pointer, so a local copy keeps the caller's size as passed.
    uint32_t length = size;
    return PortSetParam(port, id, data, &length);
}

// An empty value is rejected before the length check. SYS and AUTO set only the mode; any other
// text is stored as an address without further checks.
CfgError SetMailFrom(uint16_t port, const char* value) {
    const size_t n = std::strlen(value);
    if (n == 0)
        return CFG_OUT_OF_RANGE;
    if (n > kAddrMax)
        return CFG_INVALID_LENGTH;
    cMailAddrSel mail{};
    if (TxtEqualNoCase(value, "SYS")) {
        mail.SetSystem();
    } else if (TxtEqualNoCase(value, "AUTO")) {
        mail.mode = cMailAddrSel::kAuto;
    } else {
        mail.mode = cMailAddrSel::kList;
        std::memcpy(mail.text, value, n);
    }
    return Store(port, kMailFrom, &mail, sizeof mail);
}

// Unlike MAIL-FROM, an empty value is accepted: empty or "#"/NONE stores an all-zero field, and
// SYS is stored as the literal text. The full 129-byte field is always written.
CfgError SetMailTo(uint16_t port, const char* value) {
    char field[kAddrMax + 1] = {};
    if (TxtEqualNoCase(value, "SYS")) {
        std::memcpy(field, "SYS", 3);
    } else if (*value == '\0' || IsNone(value)) {
    } else {
        const size_t n = std::strlen(value);
        if (n > kAddrMax)
            return CFG_INVALID_LENGTH;
        std::memcpy(field, value, n);
    }
    return Store(port, kMailTo, field, sizeof field);
}

// Length is checked before the keywords, so a 17-character name fails with CFG_INVALID_LENGTH even
// if no list has that name. Stored ids: 0 for none, 254 for SYS, otherwise the list's id.
CfgError SetMailToList(uint16_t port, const char* value) {
    const size_t n = std::strlen(value);
    if (n == 0)
        return CFG_OUT_OF_RANGE;
    if (n > kNameMax)
        return CFG_INVALID_LENGTH;
    uint8_t id = 0;
    if (IsNone(value)) {
        id = 0;
    } else if (TxtEqualNoCase(value, "SYS")) {
        id = 254;
    } else if (const int r = ListIdByName(value, &id, 0); r != 0) {
        return static_cast<CfgError>(r);
    }
    return Store(port, kMailToList, &id, sizeof id);
}

CfgError SetSmsCdo(uint16_t port, const char* value) {
    if (*value == '\0')
        return CFG_OUT_OF_RANGE;
    cNumberOrList cdo{};
    // "#"/NONE stores this initialised value with no number parsed. Otherwise ParseAlt allows up
    // to 20 digits.
    cdo.InitHash();
    if (!IsNone(value)) {
        if (const int r = cdo.number.ParseAlt(value, false, 20, nullptr); r != 0)
            return static_cast<CfgError>(r);
    }
    return Store(port, kSmsCdo, &cdo, sizeof cdo);
}

// Serves both DISA-USER and DISA-SERVICE through id. The name is not checked against configured
// users or services here; AppendDisaName marks an unknown one with " (!)" when shown.
CfgError SetDisaName(uint16_t port, uint16_t id, const char* value) {
    const size_t n = std::strlen(value);
    if (n == 0)
        return CFG_OUT_OF_RANGE;
    if (n > kNameMax)
        return CFG_INVALID_LENGTH;
    char field[kNameMax + 1] = {};
    if (!IsNone(value))
        std::memcpy(field, value, n);
    return Store(port, id, field, sizeof field);
}

// There is no "#"/NONE test here as there is for SMS-CDO, so any special handling of "#" is left
// to ParseAlt.
CfgError SetDisaCdo(uint16_t port, const char* value) {
    if (*value == '\0')
        return CFG_OUT_OF_RANGE;
    cPartyNumber cdo{};
    if (const int r = cdo.ParseAlt(value, false, 20, nullptr); r != 0)
        return static_cast<CfgError>(r);
    return Store(port, kDisaCdo, &cdo, sizeof cdo);
}

CfgError SetDisaCgo(uint16_t port, const char* value) {
    if (*value == '\0')
        return CFG_OUT_OF_RANGE;
    // The full party-number type is used for the calling number, whose help also allows PI and SI
    // attributes.
    cPartyNumberFull cgo{};
    if (const int r = cgo.ParseAlt(value, false, 20, nullptr); r != 0)
        return static_cast<CfgError>(r);
    return Store(port, kDisaCgo, &cgo, sizeof cgo);
}

// A DISA user or service name, "#" when empty, " (!)" when not configured.
void AppendDisaName(cTextStream& out, const uint8_t (&field)[17], bool user, int width) {
    char name[kNameMax + 1] = {};
    // strnlen caps the copy at 16 bytes, so a stored field that fills all of its bytes still gives
    // a terminated name.
    std::memcpy(name, field, strnlen(reinterpret_cast<const char*>(field), kNameMax));
    // Room for a 16-character name plus " (!)" and the terminator.
    char text[kNameMax + 8] = "#";
    if (name[0] != '\0') {
        uint32_t id = 0;
        // Only the result is used: nonzero means the name is not configured. The id is discarded.
        const int found = user ? CtiDisaGetUserId(name, &id) : CtiDisaGetServiceId(name, &id);
        std::strcpy(text, name);
        if (found != 0)
            std::strcat(text, " (!)");
    }
    // Width 0 is used for the last item on a line, which needs no padding.
    if (width != 0)
        out.AppendTextWidth(text, width);
    else
        out.AppendText(text);
}

}  // namespace

// The lines that follow the first one of the number rows: the attribute
// letters a number may begin with and the pointer to their help.
#define ALARM_NUMBER_TON \
    "\r\n           optionally preceded by TON [u, i, n, o, s, h, k] and/or" \
    "\r\n           NP [x, e, d, t, l, p]"
#define ALARM_NUMBER_SEE_ALSO "\r\n           See also HELP ISDN ATTRIBUTES."
// The help rows below join these fragments into their strings; the macros are undefined right
// after the table.
#define ALARM_CALLED_NUMBER_MORE ALARM_NUMBER_TON " attributes." ALARM_NUMBER_SEE_ALSO

// Each row gives keyword, help, owner and paramId. Separator rows have owner and id 0, and the
// null row ends the table for CliFindParamRow.
constexpr CliParamDesc CliAlarmParamTable[] = {
    {"DESCR:", kResDescrHelp, kAlarmType, kDescr, 0},
    {"LOG:", kResLogHelp, kAlarmBlock, kLog, 0},
    {"ACT:", "Operation activation [NO, YES]", kAlarmBlock, kAct, 0},
    {"fifo-size:", "Notifications fifo size [10..500]", kAlarmBlock, kFifoSize, 0},
    {kCliParamSeparator, "Mail ---------------------------------------------------------------", 0, 0, 0},
    {"MAIL-FROM:",
     "Sender of e-mail. SYS or AUTO or a valid e-mail address.\r\n"
     "           SYS: the general system value SYS-MAIL-FROM is used.\r\n"
     "           AUTO: a fixed sender \"alarm@<prompt of the control port>\".\r\n"
     "           An address has max 128 characters, without spaces.",
     kAlarmBlock, kMailFrom, 0},
    {"MAIL-TO:",
     "Default e-mail recipients. SYS or empty or valid e-mail address.\r\n"
     "           SYS: the general system value SYS-MAIL-TO is used.\r\n"
     "           Empty: no e-mail is sent. Max 128 characters, without spaces.",
     kAlarmBlock, kMailTo, 0},
    {"MAIL-TO-LIST:",
     "Default e-mail recipients list. SYS or # or the name of a TXT list.\r\n"
     "           SYS: the general system value SYS-MAIL-TO-LIST is used.",
     kAlarmBlock, kMailToList, 0},
    {"MAIL-BODY:",
     "Default e-mail body type [SYS, STANDARD, SMS-LIKE].\r\n"
     "           SYS: the general system value SYS-MAIL-BODY is used.",
     kAlarmBlock, kMailBody, 0},
    {kCliParamSeparator, "SMS ----------------------------------------------------------------", 0, 0, 0},
    {"SMS-SENDER:",
     "Text to be used as sender in SMS messages [CP-PI, SYSNAME, R-ID],\r\n"
     "           CP-PI: PI parameter of the control port; SYSNAME: the general\r\n"
     "           SYSNAME parameter; R-ID: R-ID parameter of the IP router.",
     kAlarmBlock, kSmsSender, 0},
    {"SMS-CDO:", "Default Outgoing called number for SMS. # or max 20 digits" ALARM_CALLED_NUMBER_MORE, kAlarmBlock,
     kSmsCdo, 0},
    {kCliParamSeparator, "Disa Voice Call ----------------------------------------------------", 0, 0, 0},
    {"DISA-USER:",
     "Name of an existing DISA user for DISA CallBack.\r\n"
     "           # or max 16 ASCII characters. Space not allowed.\r\n"
     "           A name that is not configured is shown with the mark (!).",
     kAlarmBlock, kDisaUser, 0},
    {"DISA-SERVICE:",
     "Name of an existing DISA service for DISA CallBack.\r\n"
     "           # or max 16 ASCII characters. Space not allowed.\r\n"
     "           A name that is not configured is shown with the mark (!).",
     kAlarmBlock, kDisaService, 0},
    {"DISA-CDO:", "Outgoing called number for DISA CallBack. # or max 20 digits" ALARM_CALLED_NUMBER_MORE, kAlarmBlock,
     kDisaCdo, 0},
    {"DISA-CGO:",
     "Outgoing calling number for DISA CallBack. # or max 20 digits" ALARM_NUMBER_TON
     " and/or PI [a, r, m, q] and/or\r\n"
     "           SI [y, v, w, z] attributes." ALARM_NUMBER_SEE_ALSO,
     kAlarmBlock, kDisaCgo, 0},
    {nullptr, nullptr, 0, 0, 0},
};

#undef ALARM_CALLED_NUMBER_MORE
#undef ALARM_NUMBER_SEE_ALSO
#undef ALARM_NUMBER_TON

int CCliSession::AlarmResSetParams(uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    // Starts at the session's cursor and never reads past CLI_MAX_TOKENS, even if tokenCount is
    // larger.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const CliParamDesc* row = CliFindParamRow(CliAlarmParamTable, token);
        // An unknown keyword keeps this value and is reported as an invalid parameter.
        CfgError r = CFG_INVALID_PARAM_ID;
        if (row) {
            // The value is the text after the keyword: "fifo-size:20" gives "20".
            const char* value = token + std::strlen(row->keyword);
            if (row->owner == kAlarmType) {
                // DESCR may take more than one token; SetDescrParam moves i forward, and token is
                // re-read so an error names the token where it stopped.
                r = SetDescrParam(type, number, &i);
                token = Token(i);
            } else {
                switch (row->paramId) {
                case kLog: r = CliSetResParamLog(port, kLog, value); break;
                case kAct: r = CliSetResParamNoYes(port, kAct, value); break;
                case kFifoSize: r = CliSetResParamU16(port, kFifoSize, value); break;
                case kMailFrom: r = SetMailFrom(port, value); break;
                case kMailTo: r = SetMailTo(port, value); break;
                case kMailToList: r = SetMailToList(port, value); break;
                case kMailBody: r = CliSetResParamByteParser(port, kMailBody, value, AlarmMailBodyParse); break;
                case kSmsSender: r = CliSetResParamByteParser(port, kSmsSender, value, AlarmSmsSenderParse); break;
                case kSmsCdo: r = SetSmsCdo(port, value); break;
                case kDisaUser:
                case kDisaService: r = SetDisaName(port, row->paramId, value); break;
                case kDisaCdo: r = SetDisaCdo(port, value); break;
                case kDisaCgo: r = SetDisaCgo(port, value); break;
                // Block rows without a setter of their own are accepted without storing anything.
                default: r = CFG_SUCCESS; break;
                }
            }
        }
        // The first failure stops the loop. Settings from earlier tokens are already stored and
        // stay so.
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, token);
            return 1;
        }
    }
    return 0;
}

bool CCliSession::AlarmResShowParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordALARM r{};
    // When the port or its record cannot be read, nothing is printed.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    char scratch[512] = {};

    // Each row starts with kIndent spaces; the width arguments pad each value to its column.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(mask, -10)
        .AppendText("ACT:").AppendTextWidth(r.p7 ? "YES" : "NO", -16)
        .AppendText("fifo-size:").AppendUIntWidth(r.p8, -7)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("-- Mail ----------------------------------------------------------------")
        .AppendNewline();
    cMailAddrSel mail{};
    // The stored bytes are copied raw, and the last text byte is forced to 0 so a field without a
    // terminator cannot run on when printed.
    std::memcpy(&mail, r.p12, sizeof mail);
    mail.text[sizeof mail.text - 1] = 0;
    out.AppendSpaces(kIndent).AppendText("MAIL-FROM:");
    SysCmdAppendMailFrom(kMailOwnerAlarm, kMailFrom, &mail, out, 17, scratch, sizeof scratch);
    out.AppendNewline();
    char mailTo[kAddrMax + 1] = {};
    // strnlen bounds the copy to 128 bytes, leaving mailTo terminated.
    std::memcpy(mailTo, r.p10, strnlen(reinterpret_cast<const char*>(r.p10), kAddrMax));
    out.AppendSpaces(kIndent).AppendText("MAIL-TO:");
    SysCmdAppendMailTo(mailTo, out, 15, scratch, sizeof scratch);
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("MAIL-TO-LIST:");
    SysCmdAppendMailToList(r.p19, out, scratch, sizeof scratch, false);
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("MAIL-BODY:");
    SysCmdAppendMailBody(kMailOwnerAlarm, r.p11, out);
    out.AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("-- SMS -----------------------------------------------------------------")
        .AppendNewline();
    cPartyNumber number1{};
    std::memcpy(&number1, r.p14, sizeof number1);
    number1.digits[sizeof number1.digits - 1] = 0;
    // This buffer is shared by the SMS-CDO and DISA-CDO conversions, which happen one at a time.
    char text[64] = {};
    out.AppendSpaces(kIndent)
        .AppendText("SMS-SENDER:").AppendTextWidth(AlarmSmsSenderName(r.p13), -23)
        .AppendText("SMS-CDO:").AppendText(number1.ToText(text))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("-- Disa Voice Call -----------------------------------------------------")
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("DISA-USER:");
    // true selects the user lookup. DISA-USER is padded to a column, while DISA-SERVICE ends the
    // line and is not padded.
    AppendDisaName(out, r.p15, true, -24);
    out.AppendText("DISA-SERVICE:");
    AppendDisaName(out, r.p16, false, 0);
    out.AppendNewline();
    cPartyNumber cdo{};
    std::memcpy(&cdo, r.p17, sizeof cdo);
    cdo.digits[sizeof cdo.digits - 1] = 0;
    cPartyNumberFull cgo{};
    std::memcpy(&cgo, r.p18, sizeof cgo);
    // The same terminator guard as for cdo, applied to the wider calling-number type.
    cgo.digits[sizeof cgo.digits - 1] = 0;
    char cgoText[64] = {};
    out.AppendSpaces(kIndent)
        .AppendText("DISA-CDO:").AppendTextWidth(cdo.ToText(text), -25)
        .AppendText("DISA-CGO:").AppendText(cgo.ToText(cgoText))
        .AppendNewline();
    return false;
}
