// S G and D G: the general system parameters of general block 1, set one
// token at a time through the store and shown in three sections.
#include "cmd/system/general_params.h"

#include <cstdio>
#include <cstring>

#include "cli/param_printers.h"
#include "cli/session.h"
#include "cmd/system/mail_defaults.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/values/record_values.h"
#include "confdb/general/general_blocks.h"
#include "confdb/general/sys_values.h"
#include "confdb/general/time_zones.h"
#include "confdb/tab_manager.h"
#include "lists/list_names.h"

// An example of the automatic sender address in the help of the senders.
#define kAutoSenderExample "zvk@<prompt>"

// Rows for help listing and token lookup: keyword, help text, owning block and parameter id. Rows
// keyed kCliParamSeparator are section headings in the help and are skipped by
// CliFindParamDescByToken. The null row ends the table.
extern const CliParamDesc CliGeneralParamTable[] = {
    {kCliParamSeparator,
     "Setup and debug ----------------------------------------------------",
     kSysGeneralBlock, 0, 0},
    {"tact:",
     "TRACE activation at boot [NO, YES]",
     kSysGeneralBlock, 3, 0},
    {"TSAVE:",
     "Automatic TRACE saving [NO, YES]",
     kSysGeneralBlock, 2, 0},
    {"ldmsize:",
     "Size of Debug Log in Memory [50..1024 Kibyte]",
     kSysGeneralBlock, 10, 0},
    {"listitems:",
     "Number of ZVK list items [4000..200000].\r\n"
     "           It must be multiple of 1000 and not less than 'maxsipnumbers'+1000.\r\n"
     "           The value in brackets is the one currently in use.",
     kSysGeneralBlock, 24, 0},
    {"maxusers:",
     "Maximum number of Users [1000..10000].\r\n"
     "           It must be multiple of 1000.\r\n"
     "           The value in brackets is the one currently in use.",
     kSysGeneralBlock, 37, 0},
    {"maxsipnumbers:",
     "Maximum number of Sip numbers [3000..30000].\r\n"
     "           It must be multiple of 1000 and not less than 'maxusers'.\r\n"
     "           The value in brackets is the one currently in use.",
     kSysGeneralBlock, 42, 0},
    {"sound:",
     "Alarm sound enable/disable [OFF, ON]",
     kSysGeneralBlock, 1, 0},
    {"stackovh:",
     "Task stack overhead [0, 256..99999 byte].\r\n"
     "           The default value is 0 and should be changed only in case of special\r\n"
     "           debug needs by Morvek developers.",
     kSysGeneralBlock, 26, 0},
    {"hookact:",
     "Task hook activation at boot [NO, YES]",
     kSysGeneralBlock, 27, 0},
    {"HOOKTHR:",
     "Threshold of the execution time without task triggered by task hook\r\n"
     "           [1..255 ms]",
     kSysGeneralBlock, 28, 0},
    {"LDM-FILTER:",
     "Filter events registered in Debug Log [DIAG, COR, Q931, CTIR, SIP,\r\n"
     "           SMS, PPP, MLM, ALL]. Filters can be joined using ',' (comma)\r\n"
     "           (i.e.: COR,MLM,...).",
     kSysGeneralBlock, 11, 0},
    {"LDM-SYSLOG:",
     "Filter debug events sent to SYSLOG [DIAG, COR, Q931, CTIR, SIP, SMS,\r\n"
     "           PPP, MLM, ALL]. Filters can be joined using ',' (comma)\r\n"
     "           (i.e.: COR,MLM,...).",
     kSysGeneralBlock, 23, 0},
    {kCliParamSeparator,
     "Settings e identification ------------------------------------------",
     kSysGeneralBlock, 0, 0},
    {"TIMEZONE:",
     "Time zone [UDF, GMT, ICE, WET, CET, EET, MSK, ICT, AST, EST,\r\n"
     "           CST, MST, PST, WAT, CAT, SAST, EAT]\r\n"
     "           See also HELP TIMEZONES.",
     kSysGeneralBlock, 15, 0},
    {"TZOFFSET:",
     "Time zone offset vs. UTC [UTC+hh.mm or UTC-hh.mm]\r\n"
     "                                                        <Only for TIMEZONE:UDF>",
     kSysGeneralBlock, 16, 0},
    {"DSTOFFSET:",
     "Time changes offset [+hh:mm]                 <Only for TIMEZONE:UDF>",
     kSysGeneralBlock, 19, 0},
    {"TODSTTIME:",
     "Change to Daylight Savings Time [# or dd/mm hh:mm]\r\n"
     "                                                        <Only for TIMEZONE:UDF>",
     kSysGeneralBlock, 18, 0},
    {"TOSTDTIME:",
     "Change to Standard Time [# or dd/mm hh:mm]\r\n"
     "                                                        <Only for TIMEZONE:UDF>",
     kSysGeneralBlock, 17, 0},
    {"SYSNAME:",
     "This Morvek fully qualified domain name.\r\n"
     "           Max 64 ASCII characters. Space not allowed.",
     kSysGeneralBlock, 13, 0},
    {"LOCATION:",
     "Physical location of this Morvek.\r\n"
     "           Max 64 ASCII characters. Space not allowed.",
     kSysGeneralBlock, 14, 0},
    {"CONTACT:",
     "Name of contact person and how to contact them.\r\n"
     "           Max 64 ASCII characters. Space not allowed.",
     kSysGeneralBlock, 12, 0},
    {"USER1:",
     "User defined string #1.\r\n"
     "           Max 64 ASCII extended characters. Spaces require double quotes.",
     kSysGeneralBlock, 29, 0},
    {"USER2:",
     "User defined string #2.\r\n"
     "           Max 64 ASCII extended characters. Spaces require double quotes.",
     kSysGeneralBlock, 30, 0},
    {kCliParamSeparator,
     "Mail defaults ------------------------------------------------------",
     kSysGeneralBlock, 0, 0},
    {"SYS-MAIL-FROM:",
     "Default e-mail sender. AUTO or a valid e-mail address.\r\n"
     "           - AUTO : a fixed value is used (e.g. " kAutoSenderExample ")\r\n"
     "           - e-mail address : max 128 ASCII chars. Space not allowed.",
     kSysGeneralBlock, 25, 0},
    {"SYS-MAIL-TO:",
     "Default e-mail recipients.\r\n"
     "           Empty or max 128 ASCII characters. Space not allowed.",
     kSysGeneralBlock, 38, 0},
    {"SYS-MAIL-TO-LIST:",
     "Default E-mail recipients list.\r\n"
     "           # or the name of a TXT list.",
     kSysGeneralBlock, 39, 0},
    {"SYS-MAIL-BODY:",
     "Default e-mail body type [STANDARD, SMS-LIKE]",
     kSysGeneralBlock, 40, 0},
    {kCliParamSeparator,
     "Compact Flash ------------------------------------------------------",
     kSysGeneralBlock, 0, 0},
    {"CF-MIRROR:",
     "Schedule mirror of the system disk C:\r\n"
     "           [# or hh:mm]:\r\n"
     "           - # or NONE: system mirror schedule not set;\r\n"
     "           - hh:mm: the system mirror will be executed every day at\r\n"
     "                    the specified time 'hh' [0..23], 'mm' [0..59]",
     kSysGeneralBlock, 32, 0},
    {"CF-MAIL-FROM:",
     "E-mail sender [SYS, AUTO, e-mail]\r\n"
     "           - SYS: use value configured in 'SYS-MAIL-FROM';\r\n"
     "           - AUTO: a fixed value is used (e.g. " kAutoSenderExample ");\r\n"
     "           - e-mail address: max 128 ASCII characters. Space not allowed.",
     kSysGeneralBlock, 35, 0},
    {"CF-MAIL-TO:",
     "E-mail recipients [SYS, empty, e-mail]\r\n"
     "           - SYS: use value configured in 'SYS-MAIL-TO';\r\n"
     "           - empty: mail will not be sent;\r\n"
     "           - e-mail address: max 128 ASCII characters. Space not allowed.",
     kSysGeneralBlock, 33, 0},
    {"CF-MAIL-TO-LIST:",
     "E-mail recipients list [SYS, #, TXT list name]\r\n"
     "           - SYS: use value configured in 'SYS-MAIL-TO-LIST'.",
     kSysGeneralBlock, 34, 0},
    {"CF-MAIL-BODY:",
     "E-mail body type [SYS, STANDARD, SMS-LIKE]\r\n"
     "           - SYS: use value configured in 'SYS-MAIL-BODY'.",
     kSysGeneralBlock, 36, 0},
    {kCliParamSeparator,
     "System update ------------------------------------------------------",
     kSysGeneralBlock, 0, 0},
    {"REPOSITORY:",
     "Repository of latest Morvek releses list.                <Read Only>",
     kSysGeneralBlock, 41, 0},
    {nullptr, nullptr, 0, 0, 0},
};

#undef kAutoSenderExample

namespace {

// Message numbers given to ReportMessage. kMsgNotMultiple is shown when the store refuses
// listitems with kBadValue.
constexpr CliMessageCode kMsgBadLength = 39;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgReadOnly = 75;
constexpr CliMessageCode kMsgNotMultiple = 104;

// Store result codes passed to ReportStoreResult as the reason when a value is refused before it
// reaches the store.
constexpr uint32_t kBadParameter = 13;
constexpr uint32_t kBadValue = 14;
constexpr uint32_t kOutOfRange = 15;
constexpr uint32_t kTooLong = 16;
constexpr uint32_t kReadOnly = 45;

// Maximum lengths of identification texts, mail addresses and list names. Text fields are stored
// with one extra byte for the terminator.
constexpr uint32_t kTextMax = 64;
constexpr uint32_t kMailTextMax = 128;
constexpr uint32_t kListNameMax = 16;
// Byte values stored in a mail list field: no list, or the system list chosen by SYS.
constexpr uint8_t kNoList = 0;
constexpr uint8_t kSystemList = 254;
// Zone key of TIMEZONE:UDF. Offsets and change times can be set only while the stored zone has
// this key.
constexpr uint16_t kUserDefinedZone = 0;

// Table numbers whose in-use row counts are shown next to listitems, maxusers and maxsipnumbers.
constexpr uint32_t kTabListItems = 4101;
constexpr uint32_t kTabUsers = 4104;
constexpr uint32_t kTabSipNumbers = 4159;

constexpr char kTitle[] = "General system";
// Keyword column width passed to ListParamTableWithTitle.
constexpr uint32_t kKeywordWidth = 10;

// An unsigned decimal of 1 to maxDigits digits and nothing else.
bool ParseDigits(const char* text, uint32_t maxDigits, uint32_t* value)
{
    // Reads at most one digit past maxDigits, so an overlong token is refused without scanning all
    // of it.
    const size_t n = strnlen(text, maxDigits + 1);
    if (n == 0 || n > maxDigits)
        return false;
    // Accumulates in 64 bits, so ten nines (9999999999) are caught by the check below instead of
    // wrapping. Example: "00123" with maxDigits 5 gives 123, while "123456" is refused.
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    if (v > 0xFFFFFFFFu)
        return false;
    *value = static_cast<uint32_t>(v);
    return true;
}

// "#" must match exactly; NONE matches in any case.
bool IsNoneText(const char* text) { return std::strcmp(text, "#") == 0 || TxtEqualNoCase(text, "NONE"); }

// "dd/mm hh:mm" values of a change time.
bool ScanPair(const char* text, const char* format, unsigned* a, unsigned* b)
{
    // sscanf returns the number of fields it filled, so both numbers must be read. Each %2u takes
    // at most two digits.
    return std::sscanf(text, format, a, b) == 2;
}

}  // namespace

int CliFindParamDescByToken(const CliParamDesc* rows, const char* token, uint16_t* owner, uint16_t* paramId,
                            int* keywordLength)
{
    // Returns 0 when a row is found, and kBadParameter when an argument is null or no row matches.
    // Any output pointer may be null.
    if (!rows || !token)
        return kBadParameter;
    for (const CliParamDesc* row = rows; row->keyword; ++row) {
        if (std::strcmp(row->keyword, kCliParamSeparator) == 0)
            continue;
        const size_t n = std::strlen(row->keyword);
        size_t i = 0;
        // A row matches when the token starts with its keyword, case ignored, and the first such
        // row wins. Example: "sys-mail-to-list:#" fails SYS-MAIL-TO: at the '-' where that keyword
        // has ':', so the search reaches SYS-MAIL-TO-LIST:.
        while (i < n && token[i] != '\0' && TxtToUpper(token[i]) == TxtToUpper(row->keyword[i]))
            ++i;
        if (i != n)
            continue;
        if (owner)
            *owner = row->owner;
        if (paramId)
            *paramId = row->paramId;
        if (keywordLength)
            *keywordLength = static_cast<int>(n);
        return 0;
    }
    return kBadParameter;
}

CliResult CCliSession::CmdSetGeneral(const CliNode*)
{
    // subPos 0 marks the first call, so help and an empty line are handled only once.
    if (state.subPos == 0) {
        state.subPos = 1;
        uint32_t help = 0;
        if (HasHelpToken(&help))
            return ListParamTableWithTitle(CliGeneralParamTable, kTitle, help, kKeywordWidth);
        if (cursor >= tokenCount)
            return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    }
    while (cursor < tokenCount) {
        // The token is copied into zeroed scratchA, bounded to leave room for a terminator.
        // SetGeneralValue and its refusals quote scratchA as the token.
        std::memset(scratchA, 0, sizeof scratchA);
        std::memcpy(scratchA, Token(cursor), strnlen(Token(cursor), sizeof scratchA - 1));
        uint16_t owner = 0;
        uint16_t paramId = 0;
        int keywordLength = 0;
        if (CliFindParamDescByToken(CliGeneralParamTable, scratchA, &owner, &paramId, &keywordLength) != 0)
            return ReportStoreResult(kBadParameter, scratchA);
        // Values are stored one token at a time, in order. The first refusal ends the line, and
        // earlier values stay stored. SetGeneralValue may move cursor past a second token it has
        // consumed.
        if (CliResult r = SetGeneralValue(paramId, scratchA + keywordLength))
            return r;
        ++cursor;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Reads the zone key; 0 when the zone is user-defined, else the result of
// the refusal reported for the token.
CliResult CCliSession::CheckUserDefinedZone()
{
    uint16_t zone = 0;
    uint32_t length = sizeof zone;
    // The stored zone is read, not the typed line. So "S G TIMEZONE:UDF TZOFFSET:UTC+01.00" works,
    // because TIMEZONE: is stored before TZOFFSET: is checked.
    const CfgError r = SysGetParam(kSysGeneralBlock, kSysTimeZone, &zone, &length);
    if (r != CFG_SUCCESS)
        return ReportStoreResult(r, scratchA);
    if (zone != kUserDefinedZone)
        return ReportMessage(kMsgReadOnly, scratchA);
    return 0;
}

CliResult CCliSession::SetGeneralChangeTime(uint16_t paramId, uint32_t& position, const char* value)
{
    if (CliResult r = CheckUserDefinedZone())
        return r;
    // A zeroed date is stored when the value is "#".
    cTzChangeDate date{};
    if (std::strcmp(value, "#") != 0) {
        char dayMonth[CLI_TOKEN_SIZE] = {};
        std::memcpy(dayMonth, value, strnlen(value, sizeof dayMonth - 1));
        // A change time takes two tokens: dd/mm in this one and hh:mm in the next. For example,
        // "TODSTTIME:31/03 02:00" gives day 31, month 3, hour 2 and minute 0.
        if (position + 1 >= tokenCount)
            return ReportMessage(CLI_MSG_INVALID_VALUE, dayMonth);
        const char* time = Token(position + 1);
        unsigned day = 0, month = 0, hour = 0, minute = 0;
        if (!ScanPair(dayMonth, "%2u/%2u", &day, &month))
            return ReportMessage(CLI_MSG_INVALID_VALUE, dayMonth);
        if (!ScanPair(time, "%2u:%2u", &hour, &minute))
            return ReportMessage(CLI_MSG_INVALID_VALUE, time);
        // scratchA is rebuilt as "dd/mm hh:mm", so a store refusal quotes both tokens.
        cTextStream s;
        s.Bind(scratchA, sizeof scratchA);
        s.AppendText(dayMonth).AppendChar(' ').AppendText(time);
        s.Finish();
        // position is the caller's cursor. Advancing it here makes the caller's own increment skip
        // the time token.
        ++position;
        date.month = static_cast<uint8_t>(month);
        date.day = static_cast<uint8_t>(day);
        date.hour = static_cast<uint8_t>(hour);
        date.minute = static_cast<uint8_t>(minute);
    }
    uint32_t length = sizeof date;
    const CfgError r = SysSetParam(kSysGeneralBlock, paramId, &date, &length);
    return r == CFG_SUCCESS ? 0 : ReportStoreResult(r, scratchA);
}

// Parses one value as its parameter requires and stores it; 0 when stored.
CliResult CCliSession::SetGeneralValue(uint16_t paramId, const char* value)
{
    // token is the whole keyword:value text in scratchA and is quoted in refusals. value points
    // past the keyword into the same buffer.
    const char* token = scratchA;
    // Zeroed staging area for the encoded value; 130 bytes hold the largest value, a 128-character
    // mail text plus its terminator. length is the byte count passed to the store.
    uint8_t bytes[130] = {};
    uint32_t length = 0;
    uint32_t number = 0;
    const size_t valueLength = std::strlen(value);
    // Each case encodes the value into bytes and sets length. Cases that are refused outright, or
    // that store the value themselves, return directly.
    switch (paramId) {
    case kSysSound:
        if (SysParseSound(value, bytes) != 0)
            return ReportStoreResult(kBadValue, token);
        length = 1;
        break;
    case kSysTraceSave:
    case kSysTraceAtBoot:
    case kSysHookAtBoot:
        if (KwParseNoYes(value, bytes) != 0)
            return ReportStoreResult(kBadValue, token);
        length = 1;
        break;
    case kSysLdmSize: {
        if (!ParseDigits(value, 5, &number) || number > 0xFFFF)
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        const uint16_t v = static_cast<uint16_t>(number);
        std::memcpy(bytes, &v, sizeof v);
        length = sizeof v;
        break;
    }
    case kSysLdmFilter:
    case kSysLdmSyslog: {
        uint16_t mask = 0;
        if (SysParseDebugClasses(value, &mask) != 0)
            return ReportStoreResult(kBadValue, token);
        std::memcpy(bytes, &mask, sizeof mask);
        length = sizeof mask;
        break;
    }
    // These texts are copied as typed, without unquoting, and stored as the full 65-byte field
    // padded by the zeroed bytes.
    case kSysContact:
    case kSysName:
    case kSysLocation:
        if (valueLength > kTextMax)
            return ReportMessage(kMsgBadLength, token);
        std::memcpy(bytes, value, valueLength);
        length = kTextMax + 1;
        break;
    case kSysUser1:
    case kSysUser2: {
        // User strings may be quoted. TxtUnquote writes the plain text into zeroed scratchB, and
        // the length is checked after the quotes are removed.
        std::memset(scratchB, 0, sizeof scratchB);
        TxtUnquote(value, scratchB, sizeof scratchB);
        const size_t n = strnlen(scratchB, sizeof scratchB);
        if (n > kTextMax)
            return ReportMessage(kMsgBadLength, token);
        std::memcpy(bytes, scratchB, n);
        length = kTextMax + 1;
        break;
    }
    case kSysTimeZone: {
        // The zone name maps to a key stored in 16 bits; unknown names are refused.
        const uint32_t key = TzKeyFromName(value);
        if (key == kTzUnknownKey)
            return ReportMessage(kMsgBadValue, token);
        const uint16_t v = static_cast<uint16_t>(key);
        std::memcpy(bytes, &v, sizeof v);
        length = sizeof v;
        break;
    }
    case kSysTzOffset:
    case kSysDstOffset: {
        if (CliResult r = CheckUserDefinedZone())
            return r;
        char prefix[4] = {};
        char sign = 0;
        unsigned hours = 0, minutes = 0;
        cTzOffset offset{};
        // Example: "UTC+01.30" fills prefix UTC, sign '+', hours 1 and minutes 30. Without the
        // ".mm" part, the second scan reads "GMT-5" as hours 5 and minutes 0. Any sign other than
        // '-' counts as east.
        if (paramId == kSysTzOffset) {
            int fields = std::sscanf(value, "%3s%c%2u.%2u", prefix, &sign, &hours, &minutes);
            if (fields != 4) {
                minutes = 0;
                fields = std::sscanf(value, "%3s%c%2u", prefix, &sign, &hours);
            }
            if (fields < 3 || (!TxtEqualNoCase(prefix, "GMT") && !TxtEqualNoCase(prefix, "UTC")))
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            offset.sign = sign == '-' ? kTzSignWest : kTzSignEast;
        } else {
            // DSTOFFSET accepts only "+hh:mm" or "+hh"; for example, "+1" gives one hour and zero
            // minutes.
            int fields = std::sscanf(value, "%c%2u:%2u", &sign, &hours, &minutes);
            if (fields != 3) {
                minutes = 0;
                fields = std::sscanf(value, "%c%2u", &sign, &hours);
            }
            if (fields < 2 || sign != '+')
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            offset.sign = kTzSignEast;
        }
        offset.hours = static_cast<uint8_t>(hours);
        offset.minutes = static_cast<uint8_t>(minutes);
        std::memcpy(bytes, &offset, sizeof offset);
        length = sizeof offset;
        break;
    }
    case kSysToStdTime:
    case kSysToDstTime: {
        // value points into scratchA, which SetGeneralChangeTime overwrites when it builds the
        // quoted text, so a copy is passed instead. That method stores the value itself, and its
        // result is returned directly.
        char copy[CLI_TOKEN_SIZE] = {};
        std::memcpy(copy, value, strnlen(value, sizeof copy - 1));
        return SetGeneralChangeTime(paramId, cursor, copy);
    }
    case kSysListItems:
    case kSysStackOverhead:
        // Up to ten digits are accepted. The range and the multiple-of-1000 rule are left to the
        // store.
        if (!ParseDigits(value, 10, &number))
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        std::memcpy(bytes, &number, sizeof number);
        length = sizeof number;
        break;
    case kSysMailFrom:
    case kSysCfMailFrom: {
        // Empty and too-long values are refused first. AUTO clears the selector, SYS is accepted
        // only for CF-MAIL-FROM, and any other text of up to 128 characters is kept as an address.
        if (valueLength == 0)
            return ReportStoreResult(kOutOfRange, token);
        if (valueLength > kMailTextMax)
            return ReportStoreResult(kTooLong, token);
        cMailAddrSel sender{};
        if (TxtEqualNoCase(value, "AUTO"))
            sender.Clear();
        else if (paramId == kSysCfMailFrom && TxtEqualNoCase(value, "SYS"))
            sender.SetSystem();
        else
            sender.SetText(value);
        std::memcpy(bytes, &sender, sizeof sender);
        length = sizeof sender;
        break;
    }
    case kSysHookThreshold:
        // Up to three digits and no more than 255, stored as one byte.
        if (!ParseDigits(value, 3, &number) || number > 0xFF)
            return ReportStoreResult(kBadValue, token);
        bytes[0] = static_cast<uint8_t>(number);
        length = 1;
        break;
    case kSysCfMirror: {
        cTimeOfDayOpt mirror{};
        // "#" or NONE stores the zeroed record with set flag 0. Otherwise an hh:mm within 0..23
        // and 0..59 sets the flag, hour and minute.
        if (!IsNoneText(value)) {
            unsigned hour = 0, minute = 0;
            if (!ScanPair(value, "%2u:%2u", &hour, &minute) || hour > 23 || minute > 59)
                return ReportStoreResult(kOutOfRange, token);
            mirror.set = 1;
            mirror.hour = static_cast<uint8_t>(hour);
            mirror.minute = static_cast<uint8_t>(minute);
        }
        std::memcpy(bytes, &mirror, sizeof mirror);
        length = sizeof mirror;
        break;
    }
    case kSysCfMailTo:
    case kSysMailTo:
        // For CF-MAIL-TO, SYS is stored as those three letters. An empty value, "#" or NONE leaves
        // the zeroed bytes as an empty recipient field. In every case the full 129-byte field is
        // stored.
        if (paramId == kSysCfMailTo && TxtEqualNoCase(value, "SYS")) {
            std::memcpy(bytes, "SYS", 3);
        } else if (valueLength != 0 && !IsNoneText(value)) {
            if (valueLength > kMailTextMax)
                return ReportStoreResult(kTooLong, token);
            std::memcpy(bytes, value, valueLength);
        }
        length = kMailTextMax + 1;
        break;
    case kSysCfMailToList:
    case kSysMailToList: {
        if (valueLength == 0)
            return ReportStoreResult(kOutOfRange, token);
        if (valueLength > kListNameMax)
            return ReportStoreResult(kTooLong, token);
        // One byte is stored: 0 for "#" or NONE, 254 for SYS on CF-MAIL-TO-LIST, and otherwise the
        // list id found by name. A failed lookup's result is reported as the reason.
        if (IsNoneText(value)) {
            bytes[0] = kNoList;
        } else if (paramId == kSysCfMailToList && TxtEqualNoCase(value, "SYS")) {
            bytes[0] = kSystemList;
        } else if (int r = ListIdByName(value, bytes, 0)) {
            return ReportStoreResult(static_cast<uint32_t>(r), token);
        }
        length = 1;
        break;
    }
    case kSysCfMailBody:
    case kSysMailBody:
        if (SysParseMailBodyFormat(value, bytes) != 0)
            return ReportStoreResult(kBadValue, token);
        length = 1;
        break;
    case kSysMaxUsers:
    case kSysMaxSipNumbers: {
        const uint32_t low = paramId == kSysMaxUsers ? 1000 : 3000;
        const uint32_t high = paramId == kSysMaxUsers ? 10000 : 30000;
        if (!ParseDigits(value, 5, &number) || number < low || number > high)
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        // Stored in thousands, rounded up: 2500 becomes 3 and is later shown as 3000.
        bytes[0] = static_cast<uint8_t>((number + 999) / 1000);
        length = 1;
        break;
    }
    case kSysRepository:
        // REPOSITORY is listed in the table but is always refused here.
        return ReportStoreResult(kReadOnly, token);
    default:
        return ReportStoreResult(kBadParameter, token);
    }
    const CfgError r = SysSetParam(kSysGeneralBlock, paramId, bytes, &length);
    if (r == CFG_SUCCESS)
        return 0;
    // For listitems, the store's kBadValue is reported as the not-a-multiple message.
    if (paramId == kSysListItems && r == kBadValue)
        return ReportMessage(kMsgNotMultiple, token);
    return ReportStoreResult(r, token);
}

namespace {

// A label padded to its width, then a value right-aligned in its width.
void AppendCell(cTextStream& s, const char* label, int32_t labelWidth, const char* value, int32_t valueWidth)
{
    // A negative width pads after the text (left-aligned), and a positive one pads before it.
    s.AppendTextWidth(label, -labelWidth).AppendTextWidth(value, valueWidth);
}

void AppendNumberCell(cTextStream& s, const char* label, int32_t labelWidth, uint32_t value, int32_t valueWidth)
{
    s.AppendTextWidth(label, -labelWidth).AppendUIntWidth(value, valueWidth);
}

// The value in use, "(n)" right-aligned in 10, and the column's end.
void AppendInUse(cTextStream& s, uint32_t value)
{
    // Builds "(n)" in a small buffer first so the whole text is right-aligned in 10 columns. For
    // example, 4000 gives four blanks and "(4000)", then " | ".
    char text[16];
    cTextStream t;
    t.Bind(text, sizeof text);
    t.AppendChar('(').AppendUInt(value).AppendChar(')');
    t.Finish();
    s.AppendTextWidth(text, 10).AppendText(" | ");
}

void AppendClasses(cTextStream& s, const char* label, uint16_t mask)
{
    // SysFormatDebugClasses turns the mask into class names, which are left-aligned in 42 columns.
    char names[kSysDebugClassesTextSize] = {};
    SysFormatDebugClasses(mask, names);
    s.AppendTextWidth(label, -12).AppendTextWidth(names, -42).AppendText(" | ");
}

void AppendSetupSection(cTextStream& s, const CCxGenRecord& g)
{
    // Three rows of three cells: trace and debug settings, then table sizes with their in-use
    // counts, then alarm, stack and hook values.
    s.AppendText("---------------------+-------- Setup and debug --------+------------------------\r\n");
    const char* end1 = "        | ";  // 7 blanks, then " | "
    AppendCell(s, "tact:", 9, KwNoYesName(g.traceAtBoot), 4);
    s.AppendText(end1);
    AppendNumberCell(s, "listitems:", 15, g.listItems, 6);
    AppendInUse(s, TabMaxRows(kTabListItems));
    AppendCell(s, "sound:", 9, SysSoundName(g.sound), 6);
    s.AppendSpaces(8).AppendNewline();

    AppendCell(s, "TSAVE:", 9, KwNoYesName(g.traceSave), 4);
    s.AppendText(end1);
    // maxusers and maxsipnumbers are stored in thousands and are multiplied back for display.
    AppendNumberCell(s, "maxusers:", 15, g.maxUsers * 1000u, 6);
    AppendInUse(s, TabMaxRows(kTabUsers));
    AppendNumberCell(s, "stackovh:", 9, g.stackOverhead, 6);
    s.AppendSpaces(8).AppendNewline();

    AppendNumberCell(s, "ldmsize:", 9, g.ldmSize, 4);
    s.AppendText(end1);
    AppendNumberCell(s, "maxsipnumbers:", 15, g.maxSipNumbers * 1000u, 6);
    // When the SIP table reports no rows, the configured size is shown as the value in use.
    const uint32_t sipRows = TabMaxRows(kTabSipNumbers);
    AppendInUse(s, sipRows != 0 ? sipRows : g.maxSipNumbers * 1000u);
    AppendCell(s, "hookact:", 9, KwNoYesName(g.hookAtBoot), 6);
    s.AppendSpaces(8).AppendNewline();

    // Each filter mask takes its own line, and HOOKTHR shares the first one.
    AppendClasses(s, "LDM-FILTER:", g.ldmFilter);
    AppendNumberCell(s, "HOOKTHR:", 9, g.hookThreshold, 6);
    s.AppendSpaces(8).AppendNewline();
    AppendClasses(s, "LDM-SYSLOG:", g.ldmSyslog);
    s.AppendNewline();
}

// A text field of the record, bounded by its size.
void AppendField(cTextStream& s, const char* field, size_t size)
{
    // Bounded by the field size, so a field filled to its size without a terminator prints without
    // reading past it.
    s.AppendBytes(field, static_cast<uint32_t>(strnlen(field, size)));
}

void AppendLabel(cTextStream& s, const char* label, int32_t width) { s.AppendTextWidth(label, -width); }

void AppendZoneLines(cTextStream& s, const CCxGenRecord& g)
{
    AppendLabel(s, "TIMEZONE:", 12);
    // The zone name is left-aligned in 3 columns, followed by the zone's description.
    s.AppendTextWidth(TzName(g.timeZone), -3).AppendText(" - ").AppendText(TzDescription(g.timeZone)).AppendNewline();
    // Offsets and change times are shown only for the user-defined zone, which is the only zone
    // where S G accepts them.
    if (g.timeZone != kUserDefinedZone)
        return;
    AppendLabel(s, "TZOFFSET:", 12);
    TxtAppendUtcTzOffset(s, reinterpret_cast<const uint8_t*>(&g.tzOffset));
    s.AppendNewline();
    AppendLabel(s, "DSTOFFSET:", 12);
    TxtAppendTzOffset(s, reinterpret_cast<const uint8_t*>(&g.dstOffset));
    s.AppendNewline();
    char text[40];
    AppendLabel(s, "TODSTTIME:", 12);
    // text is reused for both change times; each one is appended before the buffer is overwritten.
    s.AppendText(SysFormatChangeTime(reinterpret_cast<const uint8_t*>(&g.toDstTime), text, sizeof text, "DST"));
    s.AppendNewline();
    AppendLabel(s, "TOSTDTIME:", 12);
    s.AppendText(SysFormatChangeTime(reinterpret_cast<const uint8_t*>(&g.toStdTime), text, sizeof text, "STD"));
    s.AppendNewline();
}

}  // namespace

CliResult CCliSession::CmdShowGeneral(const CliNode*)
{
    CCxGenRecord record{};
    // state.subPos counts the calls: step 0 writes the header, step 1 the setup section, and any
    // later step writes the rest and finishes.
    const uint32_t step = state.subPos++;
    if (step == 0) {
        // Only help may follow D G; any other token is refused.
        if (cursor < tokenCount) {
            uint32_t help = 0;
            if (HasHelpToken(&help))
                return ListParamTableWithTitle(CliGeneralParamTable, kTitle, help, kKeywordWidth);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        out.AppendText("\r\n\r\n");
        // The not-saved banner appears when SysIsModified reports changes to the general block.
        if (SysIsModified(kSysGeneralBlock))
            out.AppendText("- Not Saved (SAVE CONF) --------------------------------------------------------\r\n");
        out.AppendText("------------------------ System General Parameters -----------------------------\r\n");
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowGeneral);
    }
    // The record is read again on every call, since it lives only for the duration of the call.
    const bool read = SysGetRecord(kSysGeneralBlock, &record, sizeof record) == CFG_SUCCESS;
    if (step == 1) {
        if (read)
            AppendSetupSection(out, record);
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowGeneral);
    }
    // When the record cannot be read, step 1 writes nothing and this step ends the output.
    if (!read)
        return FinishOutput(out);
    const CCxGenRecord& g = record;
    out.AppendText("---------------------- Settings and identification -----------------------------\r\n");
    AppendZoneLines(out, g);
    const struct {
        const char* label;
        const char* field;
    } texts[] = {{"SYSNAME:", g.sysName}, {"LOCATION:", g.location}, {"CONTACT:", g.contact},
                 {"USER1:", g.user1},     {"USER2:", g.user2}};
    for (const auto& t : texts) {
        AppendLabel(out, t.label, 12);
        AppendField(out, t.field, kTextMax + 1);
        out.AppendNewline();
    }

    out.AppendText("----------------------------- Mail defaults ------------------------------------\r\n");
    AppendLabel(out, "SYS-MAIL-FROM:", 18);
    SysCmdAppendMailFrom(kMailOwnerGeneral, kSysMailFrom, &g.sysMailFrom, out, 18, scratchA, sizeof scratchA);
    out.AppendNewline();
    AppendLabel(out, "SYS-MAIL-TO:", 18);
    char mailTo[sizeof g.sysMailTo] = {};
    // The copy stops one byte short of the field, so mailTo is terminated even when the field is
    // full. An empty field prints nothing after the label.
    std::memcpy(mailTo, g.sysMailTo, strnlen(g.sysMailTo, sizeof g.sysMailTo - 1));
    if (mailTo[0] != '\0')
        out.AppendText(CliWrapText(mailTo, 18, scratchA, sizeof scratchA));
    out.AppendNewline();
    AppendLabel(out, "SYS-MAIL-TO-LIST:", 18);
    char listName[kListNameTextSize] = {};
    // List id 0 is shown as "#"; any other id is shown as the list's name.
    if (g.sysMailToList == kNoList)
        out.AppendChar('#');
    else {
        ListFormatName(g.sysMailToList, listName, false);
        out.AppendText(listName);
    }
    out.AppendNewline();
    AppendLabel(out, "SYS-MAIL-BODY:", 18);
    out.AppendText(SysMailBodyFormatName(g.sysMailBody)).AppendNewline();

    out.AppendText("----------------------------- Compact Flash ------------------------------------\r\n");
    AppendLabel(out, "CF-MIRROR:", 18);
    // Byte 0 is the set flag, and bytes 1 and 2 are the hour and minute.
    if (g.cfMirror[0] != 0)
        out.AppendUIntFormat(g.cfMirror[1], 2, 2).AppendChar(':').AppendUIntFormat(g.cfMirror[2], 2, 2);
    else
        out.AppendText("# (Mirror schedule not set)");
    out.AppendNewline();
    AppendLabel(out, "CF-MAIL-FROM:", 18);
    SysCmdAppendMailFrom(kMailOwnerGeneral, kSysCfMailFrom, &g.cfMailFrom, out, 18, scratchA, sizeof scratchA);
    out.AppendNewline();
    AppendLabel(out, "CF-MAIL-TO:", 18);
    char cfMailTo[sizeof g.cfMailTo] = {};
    std::memcpy(cfMailTo, g.cfMailTo, strnlen(g.cfMailTo, sizeof g.cfMailTo - 1));
    SysCmdAppendMailTo(cfMailTo, out, 18, scratchA, sizeof scratchA);
    out.AppendNewline();
    AppendLabel(out, "CF-MAIL-TO-LIST:", 18);
    SysCmdAppendMailToList(g.cfMailToList, out, scratchA, sizeof scratchA, false);
    out.AppendNewline();
    AppendLabel(out, "CF-MAIL-BODY:", 18);
    SysCmdAppendMailBody(kMailOwnerGeneral, g.cfMailBody, out);
    out.AppendNewline();

    out.AppendText("------------------------ System update -----------------------------------------\r\n");
    // One byte larger than the field, so a full repository text still ends in a terminator. It is
    // left-aligned in 55 columns before the read-only tag.
    char repository[sizeof g.repository + 1] = {};
    std::memcpy(repository, g.repository, strnlen(g.repository, sizeof g.repository));
    out.AppendText("REPOSITORY:").AppendChar(' ').AppendTextWidth(repository, -55).AppendChar(' ');
    out.AppendText("<Read Only>").AppendNewline();
    return FinishOutput(out);
}
