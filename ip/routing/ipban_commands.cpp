// The IP ban commands: D IPBAN and S IPBAN.
#include <cstring>
#include <iterator>
#include <vector>

#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/tree/object_tables.h"
#include "cmd/system/mail_defaults.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_names.h"

namespace {

// Configuration table of the IP ban settings. Row 0 holds the global settings and rows 1..kRows-1
// the service settings.
constexpr uint16_t kTable = 4179;
// Number of rows, row 0 included. It also sizes the target row buffer of SetIpBan.
constexpr uint32_t kRows = 15;
// Stored value that prints and parses as NOMAX for BAN-TIME.
constexpr uint16_t kBanNoMax = 0xFFFF;
// Stored WHITE-LIST value that prints and parses as DFT in a service row.
constexpr uint8_t kWhiteDft = 255;

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgInvalidResType = 54;
constexpr CliMessageCode kMsgEntryNotPresent = 25;
constexpr CliMessageCode kMsgInvalidValue = 103;

// Field numbers of a row. They are the paramId values of CliIpBanParamTable, on which
// SetIpBanParams switches.
enum : uint16_t {
    kFieldAction = 3,
    kFieldMaxFail = 4,
    kFieldFindTime = 5,
    kFieldBanTime = 6,
    kFieldWdir = 8,
    kFieldMailTo = 9,
    kFieldMailToList = 10,
    kFieldMailBody = 11,
    kFieldMailInterval = 12,
    kFieldMaxItems = 13,
    kFieldWhiteList = 14,
    kFieldMailFrom = 15,
};

// The order of the full listing.
constexpr uint16_t kListingOrder[] = {649, 644, 618, 616, 624, 647, 652, 655, 656};

// Separator of the service table. Its columns match AppendServiceHeader and AppendServiceRow.
constexpr char kSeparator[] = "---------+------------+-----------+------------+-----------+-------------------";

// Case-insensitive prefix test. It is false when the token ends before the keyword, so "res:Ssh"
// matches "RES:" but "RE" does not.
bool StartsWithNoCase(const char* token, const char* keyword) {
    for (; *keyword; ++token, ++keyword)
        if (*token == '\0' || TxtToUpper(*token) != TxtToUpper(*keyword))
            return false;
    return true;
}

// "#" is accepted as a short form of NONE.
bool IsNone(const char* value) { return TxtEqualNoCase(value, "NONE") || std::strcmp(value, "#") == 0; }
// A and ALL, in any case, select every service.
bool IsAll(const char* value) { return TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL"); }

// Reads one row of kTable, and is true only on CFG_SUCCESS.
bool ReadRow(uint32_t row, cIpBanRow* ban) {
    return TabGetRecord(kTable, row, ban, sizeof *ban) == CFG_SUCCESS;
}

// A list reference of 0 prints as '#', the symbol that IsNone accepts. Other values print as the
// list name.
void AppendListRef(cTextStream& out, uint8_t ref) {
    if (ref == 0) {
        out.AppendChar('#');
        return;
    }
    char name[kListNameTextSize] = {};
    ListFormatName(ref, name, false);
    out.AppendText(name);
}

// A number of a field, "DFT" for 0 and "NOMAX" where given.
void AppendDftNumber(cTextStream& out, uint32_t value, int32_t width, bool noMax) {
    // 0 is the value SetIpBanParams stores for DFT in a service row. NOMAX applies only where
    // noMax is set, which AppendServiceRow does for BAN-TIME.
    if (value == 0)
        out.AppendTextWidth("DFT", width);
    else if (noMax && value == kBanNoMax)
        out.AppendTextWidth("NOMAX", width);
    else
        out.AppendUIntWidth(value, width);
}

// Prints the global row (max-items, working directory, mail settings, then the service defaults)
// as the head of every listing.
void AppendGlobal(cTextStream& out, const cIpBanRow& g) {
    char scratch[512] = {};
    out.AppendText("max-items:").AppendUInt(g.maxItems).AppendNewline();
    // The stored directory need not end in a terminator, so strnlen bounds the copy and the extra
    // byte keeps the copy terminated.
    char wdir[sizeof g.wdir + 1] = {};
    std::memcpy(wdir, g.wdir, strnlen(g.wdir, sizeof g.wdir));
    out.AppendText("WDIR:").AppendText(wdir).AppendNewline().AppendNewline();
    out.AppendText("- IPBAN Mail ------------------------------------------------------------------\r\n");
    out.AppendText("MAIL-FROM:");
    SysCmdAppendMailFrom(kMailOwnerIpBan, kFieldMailFrom, &g.mailFrom, out, 10, scratch, sizeof scratch);
    out.AppendNewline();
    out.AppendText("MAIL-TO:");
    char mailTo[sizeof g.mailTo + 1] = {};
    std::memcpy(mailTo, g.mailTo, strnlen(g.mailTo, sizeof g.mailTo));
    SysCmdAppendMailTo(mailTo, out, 8, scratch, sizeof scratch);
    out.AppendNewline();
    out.AppendText("MAIL-TO-LIST:");
    SysCmdAppendMailToList(g.mailToList, out, scratch, sizeof scratch, false);
    out.AppendNewline();
    out.AppendText("MAIL-BODY:");
    SysCmdAppendMailBody(kMailOwnerIpBan, g.mailBody, out);
    out.AppendNewline();
    out.AppendText("MAIL-INTERVAL:");
    // 0xFFFF is what SetIpBanParams stores for MAIL-INTERVAL:NO.
    if (g.mailInterval == 0xFFFF)
        out.AppendText("NO");
    else
        out.AppendUInt(g.mailInterval);
    out.AppendNewline().AppendNewline();
    out.AppendText("- IPBAN service defaults ------------------------------------------------------\r\n");
    // Negative widths left-align each value in its column.
    out.AppendText("ACTION:").AppendTextWidth(IpBanActionName(g.action), -13);
    out.AppendText("MAX-FAIL:").AppendUIntWidth(g.maxFail, -7);
    out.AppendText("FIND-TIME:").AppendUIntWidth(g.findTime, -9);
    out.AppendText("BAN-TIME:");
    if (g.banTime == kBanNoMax)
        out.AppendTextWidth("NOMAX", -7);
    else
        out.AppendUIntWidth(g.banTime, -7);
    out.AppendNewline();
    out.AppendText("WHITE-LIST:");
    AppendListRef(out, g.whiteList);
    out.AppendNewline();
}

void AppendServiceHeader(cTextStream& out) {
    out.AppendText("- IPBAN individual services ---------------------------------------------------\r\n");
    out.AppendText(kSeparator).AppendNewline();
    out.AppendText("RES:     | ACTION:    | MAX-FAIL: | FIND-TIME: | BAN-TIME: | WHITE-LIST:\r\n");
    out.AppendText(kSeparator).AppendNewline();
}

// Prints one service row, with widths that match the header columns.
void AppendServiceRow(cTextStream& out, const cIpBanRow& s) {
    out.AppendTextWidth(ResTypeName(s.res), -9).AppendText("| ");
    out.AppendTextWidth(IpBanActionName(s.action), -11).AppendText("| ");
    AppendDftNumber(out, s.maxFail, -10, false);
    out.AppendText("| ");
    AppendDftNumber(out, s.findTime, -11, false);
    out.AppendText("| ");
    AppendDftNumber(out, s.banTime, -10, true);
    out.AppendText("| ");
    // kWhiteDft prints as DFT, the keyword SetIpBanParams accepts for it.
    if (s.whiteList == kWhiteDft)
        out.AppendText("DFT");
    else
        AppendListRef(out, s.whiteList);
    out.AppendNewline();
    out.AppendText(kSeparator).AppendNewline();
}

// The head of every listing: status line, global block and service header.
bool AppendHead(cTextStream& out) {
    // Returns false when row 0 cannot be read, before anything is appended.
    cIpBanRow global{};
    if (!ReadRow(0, &global))
        return false;
    CliAppendTableStatusLine(kTable, out, 2);
    AppendGlobal(out, global);
    out.AppendNewline();
    AppendServiceHeader(out);
    return true;
}

}  // namespace

// Parameter table of S IPAD. SetIpBanParams matches tokens against these keywords and switches on
// paramId, so each keyword needs a case there. The help also lists it.
constexpr CliParamDesc CliIpBanParamTable[] = {
    {"max-items:", "Maximal number of simultaneously manageable IP addresses [1000..10000]", kTable, kFieldMaxItems,
     0},
    {"WDIR:", "Directory where IPBAN data file is saved.", kTable, kFieldWdir, 0},
    {"MAIL-FROM:", "E-mail sender [SYS, AUTO, e-mail]", kTable, kFieldMailFrom, 0},
    {"MAIL-TO:", "E-mail recipients [SYS, empty, e-mail]", kTable, kFieldMailTo, 0},
    {"MAIL-TO-LIST:", "E-mail recipients list [SYS, #, TXT list name]", kTable, kFieldMailToList, 0},
    {"MAIL-BODY:", "E-mail body type [SYS, STANDARD, SMS-LIKE]", kTable, kFieldMailBody, 0},
    {"MAIL-INTERVAL:", "Minimal interval between notification e-mails [NO, 1..65534 min.]", kTable,
     kFieldMailInterval, 0},
    {"ACTION:",
     "Action done when failure limit is reached [NONE, BAN, MAIL]\r\n"
     "           Values can be joined using ',' (comma).",
     kTable, kFieldAction, 0},
    {"MAX-FAIL:", "Consecutive failures within FIND-TIME that triggers the ACTION [1..255]", kTable, kFieldMaxFail,
     0},
    {"FIND-TIME:", "Time interval for counting the consecutive failures [1..10080 min.]", kTable, kFieldFindTime,
     0},
    {"BAN-TIME:", "Duration of the banning [NOMAX, 1..43200 min.]", kTable, kFieldBanTime, 0},
    {"WHITE-LIST:", "IP addresses that bypass the IPBAN control [#, IP/IR/RU/MR list name]", kTable,
     kFieldWhiteList, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The service settings, for the help only.
constexpr CliParamDesc CliIpBanServiceParamTable[] = {
    {"ACTION:",
     "Action done when failure limit is reached [DFT, NONE, BAN, MAIL]\r\n"
     "           Values can be joined using ',' (comma).",
     kTable, kFieldAction, 0},
    {"MAX-FAIL:", "Consecutive failures within FIND-TIME that triggers the ACTION\r\n           [DFT, 1..255]",
     kTable, kFieldMaxFail, 0},
    {"FIND-TIME:", "Time interval for counting the consecutive failures\r\n           [DFT, 1..10080 min.]",
     kTable, kFieldFindTime, 0},
    {"BAN-TIME:", "Duration of the bannig [DFT, NOMAX, 1..43200 min.]", kTable, kFieldBanTime, 0},
    {"WHITE-LIST:", "IP addresses that bypass the IPBAN control\r\n           [DFT, #, IP/IR/RU/MR list name]",
     kTable, kFieldWhiteList, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Help codes passed to ShowHelp by the D and S IPBAN commands.
constexpr uint32_t kHelpShowIpBan = 409;
constexpr uint32_t kHelpShowIpBanService = 410;
constexpr uint32_t kHelpSetIpBan = 411;
constexpr uint32_t kHelpSetIpBanService = 412;
// Keyword column width of the help listings.
constexpr uint32_t kHelpWidth = 10;

void AppendResArgument(cTextStream& out) {
    out.AppendText("RES:       Resource type [Telnet, Ssh, CtiSip, CtiIax, Smtp,        <Optional>").AppendNewline();
    out.AppendText("           Pop3, Http, Ftp]").AppendNewline();
}

}  // namespace

// ------------------------------------------------------------ help

// The syntax and argument lines, then, with names after the "?", the
// matching global settings; else the global and the service settings in
// the next rounds.
CliResult CCliSession::HelpShowIpBan(uint32_t helpIndex)
{
    out.AppendText("D IPBAN [[RES:]val]                      Display IPBAN configuration").AppendNewline();
    return HelpIpBanArguments(helpIndex);
}

CliResult CCliSession::HelpSetIpBan(uint32_t helpIndex)
{
    out.AppendText("S IPBAN par:val [par:val]                Set IPBAN configuration").AppendNewline();
    out.AppendText("S IPBAN [RES:]val par:val [par:val]      Set IPBAN service configuration").AppendNewline();
    return HelpIpBanArguments(helpIndex);
}

CliResult CCliSession::HelpIpBanArguments(uint32_t helpIndex)
{
    out.AppendNewline();
    AppendResArgument(out);
    // This holds only when at least one token follows the help token at helpIndex.
    if (helpIndex < tokenCount && helpIndex + 1 < tokenCount) {
        out.AppendNewline().AppendText("IPBAN ").AppendText("parameters:").AppendNewline().AppendNewline();
        return ListParamTable(CliIpBanParamTable, helpIndex, kHelpWidth);
    }
    // The syntax and RES: lines are committed before the continuation clears the buffer.
    CommitOutput();
    return MoreOutput(&CCliSession::HelpIpBanGlobalNext);
}

CliResult CCliSession::HelpIpBanGlobalNext(const CliNode*)
{
    // Each continuation starts from an empty buffer, since the previous part was committed.
    out.Clear();
    out.AppendNewline().AppendText("IPBAN parameters:").AppendNewline().AppendNewline();
    for (const CliParamDesc* row = CliIpBanParamTable; row->keyword; ++row)
        CliAppendParamHelpLine(out, kHelpWidth, row->keyword, row->help);
    CommitOutput();
    return MoreOutput(&CCliSession::HelpIpBanServicesNext);
}

CliResult CCliSession::HelpIpBanServicesNext(const CliNode*)
{
    out.Clear();
    out.AppendNewline().AppendText("IPBAN service parameters:").AppendNewline().AppendNewline();
    return ListParamTable(CliIpBanServiceParamTable, tokenCount, kHelpWidth);
}

// ------------------------------------------------------------ D IPBAN

CliResult CCliSession::ShowIpBan(const CliNode*)
{
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // With no argument, the global block and every service are listed.
    if (cursor >= tokenCount)
        return ShowIpBanAll(nullptr);
    const char* word = Token(cursor);
    if (std::strcmp(word, "?") == 0)
        return ShowHelp(kHelpShowIpBan, cursor);
    uint16_t type = 0;
    int32_t number = 0;
    // A word that is not a resource name is passed to Dispatch with the D IPBAN table instead.
    if (ResParseName(word, &type, &number, false) != 0)
        return Dispatch(CliTableDIpban);
    // Steps past the resource name, which ShowIpBanService reads back as Token(cursor - 1).
    ++cursor;
    return ShowIpBanService(nullptr);
}

CliResult CCliSession::ShowIpBanAll(const CliNode*)
{
    // Any token left over is reported with the service help code.
    if (const CliResult r = ReportTrailingTokens(kHelpShowIpBanService)) return r;
    out.Clear();
    if (!AppendHead(out))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // index walks kListingOrder, one service per continuation.
    state.index = 0;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpBanNext);
}

CliResult CCliSession::ShowIpBanNext(const CliNode*)
{
    out.Clear();
    // Prints the service at state.index in listing order. If its row is not found or cannot be
    // read, the output ends there without the remaining services.
    if (state.index < std::size(kListingOrder)) {
        uint32_t row = 0;
        cIpBanRow ban{};
        if (IpBanFindServiceRow(kListingOrder[state.index], &row) && ReadRow(row, &ban)) {
            AppendServiceRow(out, ban);
            ++state.index;
            // After the last service, the row goes out through FinishOutput instead of another
            // continuation.
            if (state.index < std::size(kListingOrder)) {
                CommitOutput();
                return MoreOutput(&CCliSession::ShowIpBanNext);
            }
        }
    }
    return FinishOutput(out);
}

// Entered with the cursor after the RES: token or the bare resource name.
CliResult CCliSession::ShowIpBanService(const CliNode*)
{
    const char* word = Token(cursor - 1);
    // Accepts both RES:name and the bare name.
    const char* value = StartsWithNoCase(word, "RES:") ? word + 4 : word;
    if (const CliResult r = ReportTrailingTokens(kHelpShowIpBanService)) return r;
    // RES:ALL gives the same output as D IPBAN with no argument.
    if (IsAll(value)) {
        return ShowIpBanAll(nullptr);
    }
    const uint16_t type = ResTypeByName(value);
    if (!IpBanIsServiceType(type))
        return ReportMessage(kMsgInvalidResType, value);
    uint32_t row = 0;
    cIpBanRow ban{};
    // The head is printed only once the service row is known, so a missing entry gives just the
    // message.
    if (!IpBanFindServiceRow(type, &row) || !ReadRow(row, &ban))
        return ReportMessage(kMsgEntryNotPresent);
    out.Clear();
    AppendHead(out);
    AppendServiceRow(out, ban);
    return FinishOutput(out);
}

// ------------------------------------------------------------ S IPBAN

namespace {

// The service row of one resource name: 0 with the row, else the message
// and the argument to report.
struct cServicePick {
    // 0 when a row was found.
    CliMessageCode message;
    uint32_t row;
};

// Resolves a resource name to its service row. asList picks the message for an unparsable name:
// kMsgInvalidValue inside a comma list, kMsgBadValue for a single name.
cServicePick PickService(const char* item, bool asList) {
    uint16_t type = 0;
    int32_t number = 0;
    if (ResParseName(item, &type, &number, false) != 0)
        return {asList ? kMsgInvalidValue : kMsgBadValue, 0};
    // Any number other than 1 parsed from the name is refused.
    if (number != 1)
        return {kMsgBadParameter, 0};
    if (!IpBanIsServiceType(type))
        return {kMsgInvalidResType, 0};
    uint32_t row = 0;
    if (!IpBanFindServiceRow(type, &row))
        return {kMsgEntryNotPresent, 0};
    return {0, row};
}

bool IsResourceName(const char* text) {
    uint16_t type = 0;
    int32_t number = 0;
    return ResParseName(text, &type, &number, false) == 0;
}

// Whether every comma-separated item names a resource.
bool IsResourceList(const char* text) {
    // A text without a comma is no list, so a single name is left to IsResourceName.
    if (!std::strchr(text, ','))
        return false;
    char item[CLI_TOKEN_SIZE] = {};
    const char* p = text;
    for (;;) {
        const char* comma = std::strchr(p, ',');
        const size_t length = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
        // An empty item (as in "Ssh,,Http" or a trailing comma) or an item too long for the buffer
        // refuses the whole list.
        if (length == 0 || length >= sizeof item)
            return false;
        std::memcpy(item, p, length);
        item[length] = '\0';
        if (!IsResourceName(item))
            return false;
        if (!comma)
            return true;
        p = comma + 1;
    }
}

}  // namespace

// Picks the target rows from the first token: row 0 for global settings, one service, a comma list
// or ALL. It then applies the same parameter tokens to each row through SetIpBanParams.
CliResult CCliSession::SetIpBan(const CliNode*)
{
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // Help is handled before the table check, so it works without the service.
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowHelp(kHelpSetIpBan, cursor);
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* first = Token(cursor);
    const bool keyword = StartsWithNoCase(first, "RES:");
    const char* value = keyword ? first + 4 : first;
    uint32_t rows[kRows] = {};
    uint32_t count = 0;
    // A bare RES: with no value is accepted only when a "?" follows it.
    if (keyword && value[0] == '\0') {
        if (cursor + 1 < tokenCount && std::strcmp(Token(cursor + 1), "?") == 0)
            return ShowHelp(kHelpSetIpBanService, cursor + 1);
        return ReportMessage(kMsgBadParameter, value);
    }
    // ALL collects each service row 1..kRows-1 for which IpBanGetRowResource is true.
    if (keyword && IsAll(value)) {
        for (uint32_t r = 1; r < kRows; ++r)
            if (IpBanGetRowResource(r, nullptr))
                rows[count++] = r;
    } else if (IsResourceName(value)) {
        const cServicePick pick = PickService(value, false);
        // A missing entry is reported without the name, and other errors with it.
        if (pick.message == kMsgEntryNotPresent)
            return ReportMessage(kMsgEntryNotPresent);
        if (pick.message != 0)
            return ReportMessage(pick.message, value);
        rows[count++] = pick.row;
    } else if (IsResourceList(value)) {
        char item[CLI_TOKEN_SIZE] = {};
        const char* p = value;
        // Bounded by kRows, so rows cannot overflow. Items after the kRows-th are not read.
        while (count < kRows) {
            const char* comma = std::strchr(p, ',');
            const size_t length = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
            std::memcpy(item, p, length);
            item[length] = '\0';
            const cServicePick pick = PickService(item, true);
            // Unlike the single-name case, a missing entry in a list prints the item in its own
            // message.
            if (pick.message == kMsgEntryNotPresent) {
                out.Clear();
                out.AppendText("\r\n\r\nENTRY '").AppendText(item).AppendText("' NOT PRESENT\r\n");
                return FinishOutput(out);
            }
            if (pick.message != 0)
                return ReportMessage(pick.message, item);
            rows[count++] = pick.row;
            if (!comma)
                break;
            p = comma + 1;
        }
    } else if (keyword) {
        return ReportMessage(kMsgBadValue, value);
    } else {
        // A first token that is neither RES: nor a resource name is a global parameter. Row 0
        // becomes the target and the token is left for SetIpBanParams.
        rows[count++] = 0;
        --cursor;  // the token is the first parameter
    }
    ++cursor;
    // A service target needs parameters after its name, while for row 0 the first token already is
    // one.
    if (rows[0] != 0 && cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t helpAt = 0;
    // A help token after the target selects the service help or the global help.
    if (HasHelpToken(&helpAt))
        return ShowHelp(rows[0] != 0 ? kHelpSetIpBanService : kHelpSetIpBan, helpAt);
    const uint32_t start = cursor;
    for (uint32_t i = 0; i < count; ++i) {
        // Service rows whose resource is absent at this point are skipped, while row 0 is always
        // applied.
        if (rows[i] != 0 && !IpBanGetRowResource(rows[i], nullptr))
            continue;
        // Each row rereads the same parameter tokens from start. For example, S IPBAN RES:ALL
        // MAX-FAIL:5 writes 5 into every present service row.
        cursor = start;
        // The first failing row stops the command. Rows handled before it have already been
        // written.
        const CliResult r = SetIpBanParams(rows[i]);
        if (r != 0)
            return r;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Applies each remaining token as keyword:value to the given row. It returns 0 after the last
// token, or the report of the first error.
CliResult CCliSession::SetIpBanParams(uint32_t row)
{
    const bool global = row == 0;
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* desc = CliIpBanParamTable;
        // Keywords match as case-insensitive prefixes in table order, and the value is the rest of
        // the token.
        for (; desc->keyword; ++desc)
            if (StartsWithNoCase(word, desc->keyword))
                break;
        if (!desc->keyword)
            return ReportMessage(kMsgBadParameter, word);
        const uint16_t id = desc->paramId;
        // Service rows take only ACTION, MAX-FAIL, FIND-TIME, BAN-TIME and WHITE-LIST, and refuse
        // any other keyword.
        if (!global && id != kFieldAction && id != kFieldMaxFail && id != kFieldFindTime && id != kFieldBanTime &&
            id != kFieldWhiteList)
            return ReportMessage(kMsgBadParameter, word);
        const char* value = word + std::strlen(desc->keyword);
        int code = CFG_SUCCESS;
        switch (id) {
        case kFieldAction: {
            uint8_t action = 0;
            code = IpBanParseAction(value, &action);
            if (code != CFG_SUCCESS)
                break;
            // The action value 128 is refused for the global row.
            if (action == 128 && global) {
                code = CFG_OUT_OF_RANGE;
                break;
            }
            uint32_t length = sizeof action;
            code = TabSetParam(kTable, row, id, &action, &length);
            break;
        }
        case kFieldMaxFail:
        case kFieldFindTime:
        case kFieldBanTime:
        case kFieldMailInterval: {
            uint32_t number = 0;
            // MAX-FAIL is stored in one byte and the others in two. The limit keeps the number
            // within its field.
            const uint32_t width = id == kFieldMaxFail ? 1 : 2;
            const uint32_t limit = id == kFieldMaxFail ? 255 : 65535;
            // DFT is stored as 0, and only in a service row. MAIL-INTERVAL has no DFT.
            if (id != kFieldMailInterval && TxtEqualNoCase(value, "DFT")) {
                if (global) {
                    code = CFG_OUT_OF_RANGE;
                    break;
                }
                number = 0;
            } else if (id == kFieldBanTime && TxtEqualNoCase(value, "NOMAX")) {
                number = kBanNoMax;
            } else if (id == kFieldMailInterval && TxtEqualNoCase(value, "NO")) {
                number = 0xFFFF;
            } else {
                if (!ValParseU32(value, &number)) {
                    code = CFG_INVALID_VALUE;
                    break;
                }
                // 0 is refused since it stores DFT, and 65535 is refused for MAIL-INTERVAL since
                // it stores NO. For example, MAX-FAIL:300 exceeds 255 and gives CFG_OUT_OF_RANGE.
                if (number == 0 || number > limit || (id == kFieldMailInterval && number == 65535)) {
                    code = CFG_OUT_OF_RANGE;
                    break;
                }
            }
            // Packs the number low byte first, and only width bytes are written. For example,
            // BAN-TIME:300 gives bytes 0x2C and 0x01 with length 2, while MAX-FAIL:5 writes the
            // single byte 5.
            uint8_t bytes[2] = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8)};
            uint32_t length = width;
            code = TabSetParam(kTable, row, id, bytes, &length);
            break;
        }
        case kFieldWdir: {
            // Unquoted into a buffer of the whole value, so that a text of 65
            // characters or more is refused rather than cut.
            std::vector<char> whole(std::strlen(value) + 1, '\0');
            // All 65 bytes are written, so a shorter directory is stored zero-padded and at most
            // 64 characters of text fit.
            char dir[65] = {};
            if (!TxtUnquote(value, whole.data(), static_cast<uint32_t>(whole.size())) ||
                std::strlen(whole.data()) >= sizeof dir) {
                code = CFG_INVALID_LENGTH;
                break;
            }
            std::memcpy(dir, whole.data(), std::strlen(whole.data()));
            uint32_t length = sizeof dir;
            code = TabSetParam(kTable, row, id, dir, &length);
            break;
        }
        case kFieldMailTo: {
            // Holds 128 characters plus a terminator, and longer values are refused.
            char to[129] = {};
            if (std::strlen(value) > 128) {
                code = CFG_INVALID_LENGTH;
                break;
            }
            // NONE, "#" and an empty value leave the buffer zeroed.
            if (!IsNone(value) && value[0] != '\0')
                std::memcpy(to, value, std::strlen(value));
            // SYS in any case is stored in upper case.
            if (TxtEqualNoCase(to, "SYS"))
                std::memcpy(to, "SYS", 3);
            uint32_t length = sizeof to;
            code = TabSetParam(kTable, row, id, to, &length);
            break;
        }
        case kFieldMailToList:
        case kFieldWhiteList: {
            uint8_t list = 0;
            // An empty value is refused with a different code for each field.
            if (value[0] == '\0') {
                code = id == kFieldMailToList ? CFG_INVALID_PARAM_ID : CFG_INVALID_LENGTH;
                break;
            }
            // Names over 16 characters are refused before any lookup.
            if (std::strlen(value) > 16) {
                code = CFG_INVALID_LENGTH;
                break;
            }
            if (IsNone(value)) {
                list = 0;
            } else if (id == kFieldMailToList && TxtEqualNoCase(value, "SYS")) {
                // SYS is stored as 254, and only in MAIL-TO-LIST.
                list = 254;
            } else if (id == kFieldWhiteList && TxtEqualNoCase(value, "DFT")) {
                // DFT is a service-row value, which the global row refuses.
                if (global) {
                    code = CFG_INVALID_VALUE;
                    break;
                }
                list = kWhiteDft;
            } else {
                // Any other text must name a list known to ListIdByName, whose error code is
                // reported as it is.
                code = ListIdByName(value, &list, 0);
                if (code != CFG_SUCCESS)
                    break;
            }
            uint32_t length = sizeof list;
            code = TabSetParam(kTable, row, id, &list, &length);
            break;
        }
        case kFieldMailBody:
            // MAIL-BODY and max-items reach here only for row 0, because of the service-row check
            // above. row is narrowed to 16 bits, which holds for every row below kRows.
            code = CliSetFieldByteByParser(kTable, static_cast<uint16_t>(row), id, value, IpBanParseMailBody);
            break;
        case kFieldMaxItems: code = CliSetFieldU16(kTable, static_cast<uint16_t>(row), id, value); break;
        case kFieldMailFrom: {
            const size_t n = std::strlen(value);
            // An empty MAIL-FROM is refused, and so is one over 128 characters.
            if (n == 0) {
                code = CFG_OUT_OF_RANGE;
                break;
            }
            if (n > 128) {
                code = CFG_INVALID_LENGTH;
                break;
            }
            // SYS and AUTO select their modes. Any other text is stored as a list mode with the
            // text copied into sel.text.
            cMailAddrSel sel{};
            if (TxtEqualNoCase(value, "SYS"))
                sel.SetSystem();
            else if (TxtEqualNoCase(value, "AUTO"))
                sel.mode = cMailAddrSel::kAuto;
            else {
                sel.mode = cMailAddrSel::kList;
                std::memcpy(sel.text, value, n);
            }
            uint32_t length = sizeof sel;
            code = TabSetParam(kTable, row, id, &sel, &length);
            break;
        }
        // Reached only for a paramId that has no case above.
        default: code = CFG_INVALID_PARAM_ID; break;
        }
        // The report names the whole token. Earlier tokens of this call have already been passed
        // to the store.
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), word);
    }
    return 0;
}
