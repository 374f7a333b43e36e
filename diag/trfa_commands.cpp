// A, C, S and D TRFA IP TRAP and TRFA CTI TRAP: the trap tables of the
// traffic analyzer, addressed by key or by their current position (ID:).
#include <cstdio>
#include <cstring>

#include "cli/messages.h"
#include "cli/param_desc.h"
#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "diag/trfa_service.h"

namespace {

// Resource type that RES: must name. ResParseName must return exactly this type, or the value is
// reported as an invalid resource type. The same number goes to ReportIdRequired when no positive
// resource number follows.
constexpr uint16_t kIpType = 721;
// Width of the keyword column, given to CliAppendParamHelpLine and to ListParamTable in every help
// listing of this file.
constexpr uint32_t kHelpWidth = 10;
// Longest NAME: value accepted for a CTI trap. A longer one is reported as CFG_INVALID_LENGTH, and
// TrfaTrapCtiSetParams sizes its buffer as this plus one terminating zero.
constexpr uint32_t kNameMax = 40;
// Longest resource description the IP display shows. A longer one is cut to 66 characters followed
// by "..", 68 in all.
constexpr uint32_t kDescrMax = 68;

// Reported without a token when the ID: filter of a display names a row that does not exist.
constexpr CliMessageCode kMsgEntryNotPresent = 25;
// Reported for a keyword given twice, or given where the command or the chosen INT does not allow
// it. In the IP parsers it is also reported for a keyword that is not known at all.
constexpr CliMessageCode kMsgUnexpected = 74;
// Reported with the keyword of the first mandatory field that a line left out.
constexpr CliMessageCode kMsgExpected = 77;

// Field (parameter) ids of the two rows.
enum : uint16_t { kFAct = 2, kFRes = 3, kFIpVar = 4, kFIpInt = 5, kFVal = 6, kFStartDay = 7, kFStartTime = 8 };
// The CTI ids overlap the IP ones: 3 is both CALLS and RES, 4 is both NAME and the IP VAR, 5 is
// INT in both, and ACT is 2 in both. TrfaTrapParseFilters switches on these shared values. Every
// id of the two enums is below 32, so it can serve as a bit of the seen masks.
enum : uint16_t { kFCalls = 3, kFName = 4, kFCtiInt = 5, kFCtiVar = 6, kFCtiVal = 7 };
// Not a table field. Only the ID: filter rows carry it, and it is never shifted into a seen mask.
constexpr uint16_t kFId = 100;

// Optional fields an IP line gave.
enum : uint8_t { kGivenAct = 1, kGivenVal = 2, kGivenDay = 4, kGivenTime = 8 };

// Separator of the CTI display, drawn above and below its header and after the last row.
constexpr char kCtiLine[] = "---+----+---------+--------------------+-------+--------------+----------------";
// Separator of the IP display; it is also drawn between groups of rows that belong to different
// resources.
constexpr char kIpLine[] = "---+----+----------------------------------------------------------------------";

// Continuation lines of these help texts start after "\r\n" with eleven spaces, so they line up
// under the first line of text.
constexpr char kCallsHelp[] = "Calls category [Service, Number, User-In, User-Out]";
constexpr char kCtiNameHelp[] =
    "Service name, numbers set name or user name.\r\n"
    "           Max 40 characters without blanks. An entry with an empty name\r\n"
    "           is ignored.";
constexpr char kCtiIntHelp[] =
    "Monitored interval [Now, 5Min, 30Min, 2Hr, 1Day]\r\n"
    "           Now only with CALLS Service or Number.";
constexpr char kCtiVarHelp[] =
    "Monitored variable [Waiting, Answered, Abandoned, Busy, Failed,\r\n"
    "           Forwarded, Seized, TimePending, TimeToAnswer, TimeToAbandon,\r\n"
    "           Duration]. INT Now: Waiting, Answered, Abandoned, TimePending.\r\n"
    "           Other INT: Service: Answered, Abandoned, TimeToAnswer,\r\n"
    "           TimeToAbandon, Duration; Number: also Busy, Failed;\r\n"
    "           User-In: also Busy, Failed, Forwarded, Seized;\r\n"
    "           User-Out: Answered, Failed, TimeToAnswer, Duration.";
constexpr char kActHelp[] = "Entry activation [NO, YES]";
constexpr char kCtiValHelp[] =
    "Threshold [0..4294967295]: number of calls, or seconds for\r\n"
    "           TimePending, TimeToAnswer, TimeToAbandon and Duration.";
constexpr char kResHelp[] = "IP resource Ip-n, n in [1..999]";
constexpr char kIpVarHelp[] =
    "Monitored variable [THR-IN, THR-OUT, THR-TOT, CHR-IN, CHR-OUT,\r\n"
    "           CHR-TOT]. THR: throughput in Kbit/sec; CHR: charge in Mbyte.";
constexpr char kIpIntHelp[] =
    "Monitored interval [Day, Week, Month, 5Min, 30Min, 2Hr]\r\n"
    "           THR variables: 5Min, 30Min, 2Hr; CHR variables: Day, Week, Month.";
constexpr char kIpValHelp[] = "Threshold [0..4294967295]: Kbit/sec for THR, Mbyte for CHR variables.";
constexpr char kStartDayHelp[] =
    "Monitor starting day: [MO, TU, WE, TH, FR, SA, SU] for INT Week,\r\n"
    "           [1..31] for INT Month.";
constexpr char kStartTimeHelp[] = "Monitor starting time [hh:mm], for INT Day, Week and Month.";

// Builds one parameter row; the fifth member is zero for every row of this file.
#define ROW(keyword, help, table, id) CliParamDesc{keyword, help, table, id, 0}

// Searched for A, C and S by key alike, so ACT: and VAL: are recognised in every mode.
// TrfaTrapCtiParseFields then refuses them when the mode is not add. The help column marks what A
// needs.
constexpr CliParamDesc kCtiAddRows[] = {
    ROW("CALLS:", "Calls category [Service, Number, User-In, User-Out]      <Mandatory>", kTrfaCtiTrapTable,
        kFCalls),
    ROW("INT:", "Monitored interval [Now, 5Min, 30Min, 2Hr, 1Day]         <Mandatory>", kTrfaCtiTrapTable,
        kFCtiInt),
    ROW("VAR:", "Monitored variable (see the parameters below)            <Mandatory>", kTrfaCtiTrapTable,
        kFCtiVar),
    ROW("NAME:", "Service, numbers set or user name, max 40 characters     <Optional>", kTrfaCtiTrapTable,
        kFName),
    ROW("ACT:", "Entry activation [NO, YES]                               <Optional>", kTrfaCtiTrapTable,
        kFAct),
    ROW("VAL:", "Threshold [0..4294967295]                                <Optional>", kTrfaCtiTrapTable,
        kFCtiVal),
    {nullptr, nullptr, 0, 0, 0},
};
// Help only, for C and S by key, where all four key fields are mandatory; no parser searches it.
constexpr CliParamDesc kCtiKeyRows[] = {
    ROW("CALLS:", "Calls category [Service, Number, User-In, User-Out]      <Mandatory>", kTrfaCtiTrapTable,
        kFCalls),
    ROW("NAME:", "Service, numbers set or user name, max 40 characters     <Mandatory>", kTrfaCtiTrapTable,
        kFName),
    ROW("INT:", "Monitored interval [Now, 5Min, 30Min, 2Hr, 1Day]         <Mandatory>", kTrfaCtiTrapTable,
        kFCtiInt),
    ROW("VAR:", "Monitored variable (see the parameters below)            <Mandatory>", kTrfaCtiTrapTable,
        kFCtiVar),
    {nullptr, nullptr, 0, 0, 0},
};
// Limits what S can change after the key or ID to NAME, ACT and VAL. A key field given again at
// that point is an unknown parameter.
constexpr CliParamDesc kCtiSetRows[] = {
    ROW("NAME:", kCtiNameHelp, kTrfaCtiTrapTable, kFName),
    ROW("ACT:", kActHelp, kTrfaCtiTrapTable, kFAct),
    ROW("VAL:", kCtiValHelp, kTrfaCtiTrapTable, kFCtiVal),
    {nullptr, nullptr, 0, 0, 0},
};
// Filters of D TRFA CTI TRAP. Like every table here, it ends at the row with a null keyword.
constexpr CliParamDesc kCtiFilterRows[] = {
    ROW("ID:", "Identifier of the entry [0..299]                         <Optional>", kTrfaCtiTrapTable, kFId),
    ROW("ACT:", "Entry activation [NO, YES]                               <Optional>", kTrfaCtiTrapTable, kFAct),
    ROW("CALLS:", "Calls category; by default all categories are shown      <Optional>", kTrfaCtiTrapTable,
        kFCalls),
    ROW("INT:", "Interval; by default all intervals are shown             <Optional>", kTrfaCtiTrapTable,
        kFCtiInt),
    ROW("VAR:", "Variable; by default all variables are shown             <Optional>", kTrfaCtiTrapTable,
        kFCtiVar),
    {nullptr, nullptr, 0, 0, 0},
};

}  // namespace

// Full parameter help of a CTI trap entry, listed at the end of the D help.
constexpr CliParamDesc CliTrfaCtiTrapParamTable[] = {
    ROW("ACT:", kActHelp, kTrfaCtiTrapTable, kFAct),
    ROW("CALLS:", kCallsHelp, kTrfaCtiTrapTable, kFCalls),
    ROW("NAME:", kCtiNameHelp, kTrfaCtiTrapTable, kFName),
    ROW("INT:", kCtiIntHelp, kTrfaCtiTrapTable, kFCtiInt),
    ROW("VAR:", kCtiVarHelp, kTrfaCtiTrapTable, kFCtiVar),
    ROW("VAL:", kCtiValHelp, kTrfaCtiTrapTable, kFCtiVal),
    {nullptr, nullptr, 0, 0, 0},
};

namespace {


// Searched by TrfaTrapIpParseFields for A, C and S by key. For C the parser, not this table,
// refuses the optional rows.
constexpr CliParamDesc kIpAddRows[] = {
    ROW("RES:", "IP resource Ip-n, n in [1..999]                          <Mandatory>", kTrfaIpTrapTable, kFRes),
    ROW("VAR:", "Monitored variable (see the parameters below)            <Mandatory>", kTrfaIpTrapTable,
        kFIpVar),
    ROW("INT:", "Monitored interval (see the parameters below)            <Mandatory>", kTrfaIpTrapTable,
        kFIpInt),
    ROW("VAL:", "Threshold [0..4294967295]                                <Optional>", kTrfaIpTrapTable, kFVal),
    ROW("ACT:", "Entry activation [NO, YES]                               <Optional>", kTrfaIpTrapTable, kFAct),
    ROW("START-DAY:", "Monitor starting day, for INT Week and Month             <Optional>", kTrfaIpTrapTable,
        kFStartDay),
    ROW("START-TIME:", "Monitor starting time [hh:mm]                            <Optional>", kTrfaIpTrapTable,
        kFStartTime),
    {nullptr, nullptr, 0, 0, 0},
};
// Help only, listing the three key fields that C and S by key need.
constexpr CliParamDesc kIpKeyRows[] = {
    ROW("RES:", "IP resource Ip-n, n in [1..999]                          <Mandatory>", kTrfaIpTrapTable, kFRes),
    ROW("VAR:", "Monitored variable (see the parameters below)            <Mandatory>", kTrfaIpTrapTable,
        kFIpVar),
    ROW("INT:", "Monitored interval (see the parameters below)            <Mandatory>", kTrfaIpTrapTable,
        kFIpInt),
    {nullptr, nullptr, 0, 0, 0},
};
// Parameters S may change once the entry is found by ID. INT is absent, so the stored interval
// stays fixed while these are set.
constexpr CliParamDesc kIpSetRows[] = {
    ROW("ACT:", kActHelp, kTrfaIpTrapTable, kFAct),
    ROW("START-DAY:", kStartDayHelp, kTrfaIpTrapTable, kFStartDay),
    ROW("START-TIME:", kStartTimeHelp, kTrfaIpTrapTable, kFStartTime),
    ROW("VAL:", kIpValHelp, kTrfaIpTrapTable, kFVal),
    {nullptr, nullptr, 0, 0, 0},
};
// Filters of D TRFA IP TRAP.
constexpr CliParamDesc kIpFilterRows[] = {
    ROW("ID:", "Identifier of the entry [0..299]                         <Optional>", kTrfaIpTrapTable, kFId),
    ROW("ACT:", "Entry activation [NO, YES]                               <Optional>", kTrfaIpTrapTable, kFAct),
    ROW("RES:", "IP resource; by default all resources are shown          <Optional>", kTrfaIpTrapTable, kFRes),
    ROW("VAR:", "Variable; by default all variables are shown             <Optional>", kTrfaIpTrapTable,
        kFIpVar),
    ROW("INT:", "Interval; by default all intervals are shown             <Optional>", kTrfaIpTrapTable,
        kFIpInt),
    {nullptr, nullptr, 0, 0, 0},
};

}  // namespace

// Full parameter help of an IP trap entry, listed at the end of the D help.
constexpr CliParamDesc CliTrfaIpTrapParamTable[] = {
    ROW("ACT:", kActHelp, kTrfaIpTrapTable, kFAct),
    ROW("RES:", kResHelp, kTrfaIpTrapTable, kFRes),
    ROW("VAR:", kIpVarHelp, kTrfaIpTrapTable, kFIpVar),
    ROW("INT:", kIpIntHelp, kTrfaIpTrapTable, kFIpInt),
    ROW("START-DAY:", kStartDayHelp, kTrfaIpTrapTable, kFStartDay),
    ROW("START-TIME:", kStartTimeHelp, kTrfaIpTrapTable, kFStartTime),
    ROW("VAL:", kIpValHelp, kTrfaIpTrapTable, kFVal),
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

#undef ROW

// The help texts of the commands, by kind (0 CTI, 1 IP) and verb.
struct TrapHelp {
    // Printed first. TrfaTrapShowHelp then adds the ID: line for C and S, then the rows, then
    // between, and last the listing.
    const char* lines;  // the syntax and the lines up to the first listing
    const CliParamDesc* rows;  // rows written keyword and help, or null
    const char* between;       // text after those rows
    // Parameter table handed to ListParamTable, which ends the help; it is non-null in every entry
    // below.
    const CliParamDesc* listing;
};

// Indexed by the verb argument of TrfaTrapShowHelp: 0 A, 1 C, 2 S, 3 D. C has no rows, so its key
// syntax sits in between and its key fields in listing.
constexpr TrapHelp kCtiHelp[4] = {
    {"A TRFA CTI TRAP CALLS:val INT:val VAR:val [par:val]    Add an entry to the TRFA\r\n"
     "                                                       CTI Traps table\r\n\r\n"
     "TRFA CTI Trap entry parameters:\r\n\r\n",
     nullptr, nullptr, kCtiAddRows},
    {"C TRFA CTI TRAP ID:val                            Delete an entry from the TRFA\r\n"
     "                                                  CTI Traps table\r\n\r\n",
     nullptr,
     "\r\n\r\nC TRFA CTI TRAP CALLS:val NAME:val INT:val VAR:val    Delete an entry from the\r\n"
     "                                                      TRFA CTI Traps table\r\n\r\n",
     kCtiKeyRows},
    {"S TRFA CTI TRAP ID:val par:val [par:val]          Set parameters of an entry of\r\n"
     "                                                  the TRFA CTI Traps table\r\n\r\n",
     kCtiKeyRows, "\r\nTRFA CTI Trap entry parameters:\r\n\r\n", kCtiSetRows},
    {"D TRFA CTI TRAP                            Display all TRFA CTI trap entries\r\n"
     "D TRFA CTI TRAP filter:val [filter:val]    Display any TRFA CTI trap entry\r\n"
     "                                           matching the specified filter(s)\r\n\r\n"
     "Allowed filters:\r\n\r\n",
     kCtiFilterRows, "\r\nTRFA CTI Trap entry parameters:\r\n\r\n", CliTrfaCtiTrapParamTable},
};

// Same layout as kCtiHelp, for the IP table.
constexpr TrapHelp kIpHelp[4] = {
    {"A TRFA IP TRAP RES:val VAR:val INT:val [par:val]       Add an entry to the TRFA\r\n"
     "                                                       IP Traps table\r\n\r\n"
     "TRFA IP Trap entry parameters:\r\n\r\n",
     nullptr, nullptr, kIpAddRows},
    {"C TRFA IP TRAP ID:val                             Delete an entry from the TRFA\r\n"
     "                                                  IP Traps table\r\n\r\n",
     nullptr,
     "\r\n\r\nC TRFA IP TRAP RES:val VAR:val INT:val            Delete an entry from the TRFA\r\n"
     "                                                  IP Traps table\r\n\r\n",
     kIpKeyRows},
    {"S TRFA IP TRAP ID:val par:val [par:val]           Set parameters of an entry of\r\n"
     "                                                  the TRFA IP Traps table\r\n\r\n",
     kIpKeyRows, "\r\nTRFA IP Trap entry parameters:\r\n\r\n", kIpSetRows},
    {"D TRFA IP TRAP                             Display all TRFA IP trap entries\r\n"
     "D TRFA IP TRAP filter:val [filter:val]     Display any TRFA IP trap entry\r\n"
     "                                           matching the specified filter(s)\r\n\r\n"
     "Allowed filters:\r\n\r\n",
     kIpFilterRows, "\r\nTRFA IP Trap entry parameters:\r\n\r\n", CliTrfaIpTrapParamTable},
};

// Appended for S after the ID: line and before the key rows that h.rows lists.
constexpr char kCtiSetKeySyntax[] =
    "\r\nS TRFA CTI TRAP CALLS:val NAME:val INT:val VAR:val  Set parameters of an entry\r\n"
    "                          par:val [par:val]         of the TRFA CTI Traps table\r\n\r\n";
// IP counterpart of kCtiSetKeySyntax.
constexpr char kIpSetKeySyntax[] =
    "\r\nS TRFA IP TRAP RES:val VAR:val INT:val            Set parameters of an entry of\r\n"
    "               par:val [par:val]                  the TRFA IP Traps table\r\n\r\n";

// N, NO, Y or YES in any case become 0 or 1. Any other text returns false and leaves *value as it
// was.
bool ParseNoYes(const char* text, uint8_t* value) {
    if (TxtEqualNoCase(text, "N") || TxtEqualNoCase(text, "NO")) {
        *value = 0;
        return true;
    }
    if (TxtEqualNoCase(text, "Y") || TxtEqualNoCase(text, "YES")) {
        *value = 1;
        return true;
    }
    return false;
}

// Accepts only one to ten decimal digits, with no sign or blank. Ten digits fit in 64 bits, so the
// sum cannot wrap before the range check. For example, "4294967295" passes, while "4294967296"
// reaches 4294967296 and is refused.
bool ParseU32(const char* text, uint32_t* value) {
    const size_t n = std::strlen(text);
    if (n == 0 || n > 10) return false;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + uint64_t(text[i] - '0');
    }
    if (v > UINT32_MAX) return false;
    *value = static_cast<uint32_t>(v);
    return true;
}

// Parses into a field of a packed row, which may be unaligned.
template <typename T>
int ParseTo(int (*parse)(const char*, T*), const char* text, void* field) {
    // Parsing into an aligned local and copying only when the parser returns 0 leaves the field
    // unchanged on any failure. The parser's own code is returned.
    T v{};
    const int r = parse(text, &v);
    if (r == 0) std::memcpy(field, &v, sizeof v);
    return r;
}

// Same copy step for a threshold; any rejected text becomes CFG_INVALID_VALUE.
int ParseU32To(const char* text, void* field) {
    uint32_t v = 0;
    if (!ParseU32(text, &v)) return CFG_INVALID_VALUE;
    std::memcpy(field, &v, sizeof v);
    return 0;
}

// One to maxDigits decimal digits.
bool ParseDigits(const char* text, uint32_t maxDigits, uint32_t* value) {
    // The length bound counts leading zeros. With three digits allowed, "031" gives 31 but "0031"
    // is refused.
    const size_t n = std::strlen(text);
    return n >= 1 && n <= maxDigits && ParseU32(text, value);
}

// Thin wrapper so the command handlers read as keyword tests on a token.
bool Begins(const char* token, const char* keyword) { return CliTokenHasKeyword(token, keyword); }

// The value of a token after the keyword of its row.
const char* ValueOf(const char* token, const CliParamDesc* row) { return token + std::strlen(row->keyword); }

// Maps a field id returned by the add service back to its CTI keyword, so a failure can point at
// the token the user typed. Returns null for ids that have no CTI keyword.
const char* CtiFieldKeyword(uint16_t field) {
    switch (field) {
    case kFAct: return "ACT:";
    case kFCalls: return "CALLS:";
    case kFName: return "NAME:";
    case kFCtiInt: return "INT:";
    case kFCtiVar: return "VAR:";
    case kFCtiVal: return "VAL:";
    default: return nullptr;
    }
}

// IP counterpart of CtiFieldKeyword, using the IP meanings of the shared ids.
const char* IpFieldKeyword(uint16_t field) {
    switch (field) {
    case kFAct: return "ACT:";
    case kFRes: return "RES:";
    case kFIpVar: return "VAR:";
    case kFIpInt: return "INT:";
    case kFVal: return "VAL:";
    case kFStartDay: return "START-DAY:";
    case kFStartTime: return "START-TIME:";
    default: return nullptr;
    }
}

// START-DAY is allowed only for these two intervals, both when a line is parsed and when S sets
// it.
bool IsWeekOrMonth(uint16_t interval) { return interval == kTrfaIpIntWeek || interval == kTrfaIpIntMonth; }
// START-TIME is allowed for Day as well as for Week and Month.
bool HasStartTime(uint16_t interval) { return interval == kTrfaIpIntDay || IsWeekOrMonth(interval); }

// A START-DAY for an interval: a weekday for Week, a day number for Month.
// Whether a month has the day is checked where the day is stored.
int ParseStartDay(uint16_t interval, const char* text, uint8_t* day) {
    // Week takes a weekday name through TrfaWeekdayParse. Every other interval is read as a day
    // number, so callers must have checked IsWeekOrMonth first.
    if (interval == kTrfaIpIntWeek) return TrfaWeekdayParse(text, day) == 0 ? 0 : CFG_INVALID_VALUE;
    uint32_t v = 0;
    // Up to three digits are read so that 256..999 reach the range check as CFG_OUT_OF_RANGE
    // rather than CFG_INVALID_VALUE. For example, "0" and "300" are out of range, "1000" is
    // invalid, and "31" is stored.
    if (!ParseDigits(text, 3, &v)) return CFG_INVALID_VALUE;
    // A day the row's byte could not hold would be stored as another one.
    if (v == 0 || v > UINT8_MAX) return CFG_OUT_OF_RANGE;
    *day = static_cast<uint8_t>(v);
    return 0;
}

// An empty value is spelt either as "#" exactly or as NONE in any case.
bool IsNone(const char* text) { return std::strcmp(text, "#") == 0 || TxtEqualNoCase(text, "NONE"); }

// Both the TRFA port block and the given table must exist before any command of this file touches
// the table.
bool TrapServicePresent(uint32_t table) { return PortTypePresent(kTrfaBlock) && TabExists(table); }

}  // namespace

// On failure time keeps its old value, because the new value is built in a copy that is assigned
// only after Set accepts it.
int TrfaParseTimeOfDay(cTimeOfDayOpt& time, const char* text) {
    if (!text) return CFG_INVALID_POINTER;
    // The START-TIME callers in this file refuse NONE before calling, so for them this branch is
    // never taken.
    if (IsNone(text)) {
        time.Clear();
        return 0;
    }
    unsigned h = 0, m = 0;
    // Each %2u reads at most two digits. "7:05" gives 7 and 5, while "123:00" reads 12, fails on
    // '3' and gives CFG_OUT_OF_RANGE. Digits after the first two of the minutes are not checked.
    if (std::sscanf(text, "%2u:%2u", &h, &m) != 2) return CFG_OUT_OF_RANGE;
    cTimeOfDayOpt v = time;
    // Set decides which hours and minutes are valid; nothing before it bounds them.
    if (!v.Set(h, m)) return CFG_OUT_OF_RANGE;
    time = v;
    return 0;
}

// ------------------------------------------------------------------ help

CliResult CCliSession::TrfaTrapShowHelp(bool ip, uint32_t verb, uint32_t helpIndex)
{
    // Picks the help of verb 0 A, 1 C, 2 S or 3 D from the table of the chosen kind.
    const TrapHelp& h = ip ? kIpHelp[verb] : kCtiHelp[verb];
    out.AppendText("\r\n\r\n").AppendText(h.lines);
    // C and S can both address an entry by position, so their help gets the ID: line right after
    // the syntax. S then shows its second, key-based syntax before the key rows.
    if (verb == 1 || verb == 2) {
        CliAppendParamHelpLine(out, kHelpWidth, "ID:",
                               ip ? "Identifier of TRFA IP Trap entry [0..299]                <Mandatory>"
                                  : "Identifier of TRFA CTI Trap entry [0..299]               <Mandatory>");
        if (verb == 2) out.AppendText(ip ? kIpSetKeySyntax : kCtiSetKeySyntax);
    }
    // Rows are optional: A and C put all their parameters in the listing instead.
    if (h.rows)
        for (const CliParamDesc* row = h.rows; row->keyword; ++row)
            CliAppendParamHelpLine(out, kHelpWidth, row->keyword, row->help);
    if (h.between) out.AppendText(h.between);
    // Called once all fixed text is in out, just before ListParamTable appends the listing and
    // supplies the command result.
    SetOutputLength();
    return ListParamTable(h.listing, helpIndex, kHelpWidth);
}

// ------------------------------------------------------------ CTI fields

CliResult CCliSession::TrfaTrapCtiParseFields(cTrfaCtiTrap& rec, uint32_t mode)
{
    // Reads the CTI key, and for A also ACT and VAL, into rec from cursor on. Bit n of seen marks
    // that field id n was read, which is how duplicates are refused.
    uint32_t seen = 0;
    // Mask of the key fields CALLS, NAME, INT and VAR, bits 3 to 6.
    constexpr uint32_t kKey = (1u << kFCalls) | (1u << kFName) | (1u << kFCtiInt) | (1u << kFCtiVar);
    // cursor is the session's token index, so the caller sees where parsing stopped.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        // In set mode parsing stops at the first token after a complete key, leaving cursor on the
        // parameters for TrfaTrapCtiSetParams. The key must therefore come first: an ACT: or VAL:
        // met earlier falls to the mode check below and is reported as unknown.
        if (mode == kTrfaModeSet && (seen & kKey) == kKey) break;
        const char* token = Token(cursor);
        // The add rows are searched in every mode so the key fields are known; the mode decides
        // below what else is allowed.
        const CliParamDesc* row = CliFindParamRow(kCtiAddRows, token);
        if (!row) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const uint16_t field = row->paramId;
        if (seen & (1u << field)) return ReportMessage(kMsgUnexpected, token);
        seen |= 1u << field;
        const char* value = ValueOf(token, row);
        int r = 0;
        switch (field) {
        case kFCalls: r = ParseTo(TrfaCallsParse, value, &rec.calls); break;
        case kFCtiInt: r = ParseTo(TrfaCtiIntParse, value, &rec.interval); break;
        case kFCtiVar: r = ParseTo(TrfaCtiVarParse, value, &rec.variable); break;
        // The name is zero-filled before copying, so a shorter name leaves no bytes of an earlier
        // one behind it.
        case kFName: {
            const size_t n = std::strlen(value);
            if (n > kNameMax) {
                r = CFG_INVALID_LENGTH;
                break;
            }
            std::memset(rec.name, 0, sizeof rec.name);
            std::memcpy(rec.name, value, n);
            break;
        }
        case kFAct:
        case kFCtiVal:
            // ACT: and VAL: belong only to A; C and S by key treat them here as unknown
            // parameters.
            if (mode != kTrfaModeAdd) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
            if (field == kFAct)
                r = ParseNoYes(value, &rec.active) ? 0 : CFG_INVALID_VALUE;
            else
                r = ParseU32To(value, &rec.value);
            break;
        default: break;
        }
        // The report names the failing token, keyword included.
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    // Mandatory fields are checked in this order, and the first missing one is reported. NAME is
    // optional only for A.
    if (!(seen & (1u << kFCalls))) return ReportMessage(kMsgExpected, "CALLS:");
    if (mode != kTrfaModeAdd && !(seen & (1u << kFName))) return ReportMessage(kMsgExpected, "NAME:");
    if (!(seen & (1u << kFCtiInt))) return ReportMessage(kMsgExpected, "INT:");
    if (!(seen & (1u << kFCtiVar))) return ReportMessage(kMsgExpected, "VAR:");
    return 0;
}

// Applies the NAME, ACT and VAL tokens from cursor on to the entry at position, one at a time. A
// later token therefore overrides an earlier one of the same field, and fields stored before a
// failure stay stored.
CliResult CCliSession::TrfaTrapCtiSetParams(uint32_t position)
{
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(kCtiSetRows, token);
        if (!row) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = ValueOf(token, row);
        int r = 0;
        switch (row->paramId) {
        case kFName: {
            const size_t n = std::strlen(value);
            if (n > kNameMax) {
                r = CFG_INVALID_LENGTH;
                break;
            }
            // A zeroed buffer of kNameMax + 1 bytes; all of it, terminator included, is passed as
            // the new value.
            char name[kNameMax + 1] = {};
            std::memcpy(name, value, n);
            // The record is read before the name changes, so its other key fields are the current
            // ones for the lookup below.
            cTrfaCtiTrap entry{};
            TabGetRecord(kTrfaCtiTrapTable, position, &entry, sizeof entry);
            uint32_t length = sizeof name;
            r = TabSetParam(kTrfaCtiTrapTable, position, kFName, name, &length);
            // The entry moved to its new key's place.
            std::memcpy(entry.name, name, sizeof entry.name);
            // Later tokens of the same command use the position found here. If the set failed, the
            // old position is kept.
            if (r == 0) TrfaTrapCtiLookup(entry, &position);
            break;
        }
        case kFAct: {
            uint8_t v = 0;
            if (!ParseNoYes(value, &v)) {
                r = CFG_INVALID_VALUE;
                break;
            }
            uint32_t length = sizeof v;
            r = TabSetParam(kTrfaCtiTrapTable, position, kFAct, &v, &length);
            break;
        }
        case kFCtiVal: {
            uint32_t v = 0;
            if (!ParseU32(value, &v)) {
                r = CFG_INVALID_VALUE;
                break;
            }
            uint32_t length = sizeof v;
            r = TabSetParam(kTrfaCtiTrapTable, position, kFCtiVal, &v, &length);
            break;
        }
        default: break;
        }
        // CFG_SET_WITH_CHANGES counts as success; any other nonzero result stops the command and
        // names the token.
        if (r != 0 && r != CFG_SET_WITH_CHANGES) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return 0;
}

// ------------------------------------------------------------- IP fields

CliResult CCliSession::TrfaTrapIpParseFields(cTrfaIpTrap& rec, bool optionalAllowed, uint8_t* given)
{
    // Reads the IP key, and the optional fields when optionalAllowed, into rec from cursor on. A
    // and S by key allow the optional fields; C refuses them. given, when not null, receives the
    // kGiven bits of the optional fields that were read.
    uint32_t seen = 0;
    uint8_t optional = 0;
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(kIpAddRows, token);
        // Unlike the CTI parser, this one reports an unknown keyword as unexpected, not as an
        // unknown parameter.
        if (!row) return ReportMessage(kMsgUnexpected, token);
        const uint16_t field = row->paramId;
        if (seen & (1u << field)) return ReportMessage(kMsgUnexpected, token);
        const bool isOptional = field == kFAct || field == kFVal || field == kFStartDay || field == kFStartTime;
        if (isOptional && !optionalAllowed) return ReportMessage(kMsgUnexpected, token);
        // START-DAY and START-TIME depend on the INT already read, so INT must come before them.
        // "INT:Week START-DAY:MO" is accepted, but "START-DAY:MO INT:Week" is refused as
        // unexpected.
        const bool intRead = (seen & (1u << kFIpInt)) != 0;
        if (field == kFStartDay && !(intRead && IsWeekOrMonth(rec.interval)))
            return ReportMessage(kMsgUnexpected, token);
        if (field == kFStartTime && !(intRead && HasStartTime(rec.interval)))
            return ReportMessage(kMsgUnexpected, token);
        seen |= 1u << field;
        const char* value = ValueOf(token, row);
        int r = 0;
        switch (field) {
        case kFRes: {
            uint16_t type = 0;
            int32_t number = 0;
            // A name ResParseName cannot read is an invalid value. A name of another resource type
            // is reported below against the value itself.
            if (ResParseName(value, &type, &number, false) != 0) {
                r = CFG_INVALID_VALUE;
                break;
            }
            if (type != kIpType) {
                r = CFG_INVALID_RESOURCE_TYPE;
                break;
            }
            // A name without a positive number gets its own report instead of a store code.
            if (number <= 0) return ReportIdRequired(kIpType);
            rec.res.Set(type, static_cast<uint16_t>(number));
            break;
        }
        case kFIpVar: r = ParseTo(TrfaIpVarParse, value, &rec.variable); break;
        case kFIpInt: r = ParseTo(TrfaIpIntParse, value, &rec.interval); break;
        // Each optional field also sets its kGiven bit, which lets S by key store only the fields
        // that were typed.
        case kFVal: r = ParseU32To(value, &rec.value); optional |= kGivenVal; break;
        case kFAct: r = ParseNoYes(value, &rec.active) ? 0 : CFG_INVALID_VALUE; optional |= kGivenAct; break;
        case kFStartDay: r = ParseStartDay(rec.interval, value, &rec.startDay); optional |= kGivenDay; break;
        case kFStartTime:
            // START-TIME cannot be cleared here, because NONE is treated as out of range.
            r = IsNone(value) ? CFG_OUT_OF_RANGE : TrfaParseTimeOfDay(rec.startTime, value);
            optional |= kGivenTime;
            break;
        default: break;
        }
        // A resource of another type is named by itself.
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), r == CFG_INVALID_RESOURCE_TYPE ? value : token);
    }
    // Written once all tokens are read, before the mandatory checks.
    if (given) *given = optional;
    // Checked in the order RES, VAR, INT, and the first missing one is reported.
    if (!(seen & (1u << kFRes))) return ReportMessage(kMsgExpected, "RES:");
    if (!(seen & (1u << kFIpVar))) return ReportMessage(kMsgExpected, "VAR:");
    if (!(seen & (1u << kFIpInt))) return ReportMessage(kMsgExpected, "INT:");
    return 0;
}

// Sets ACT, VAL, START-DAY and START-TIME for S by ID, parsing and storing each token as it is
// met.
CliResult CCliSession::TrfaTrapIpSetParams(uint32_t position)
{
    cTrfaIpTrap entry{};
    // The interval is read only once. S cannot change it, so it stays valid for every token of the
    // command.
    TabGetRecord(kTrfaIpTrapTable, position, &entry, sizeof entry);
    const uint16_t interval = entry.interval;
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(kIpSetRows, token);
        if (!row) return ReportMessage(kMsgUnexpected, token);
        const char* value = ValueOf(token, row);
        int r = 0;
        uint8_t byte = 0;
        uint32_t word = 0;
        // A fresh copy of the stored time for each token; TrfaParseTimeOfDay writes to it only on
        // success.
        cTimeOfDayOpt time = entry.startTime;
        void* data = nullptr;
        uint32_t length = 0;
        switch (row->paramId) {
        case kFAct:
            r = ParseNoYes(value, &byte) ? 0 : CFG_INVALID_VALUE;
            // ACT and START-DAY pass one byte, VAL four bytes, and START-TIME the whole
            // cTimeOfDayOpt.
            data = &byte, length = 1;
            break;
        case kFVal:
            r = ParseU32(value, &word) ? 0 : CFG_INVALID_VALUE;
            data = &word, length = 4;
            break;
        case kFStartDay:
            if (!IsWeekOrMonth(interval)) return ReportMessage(kMsgUnexpected, token);
            r = ParseStartDay(interval, value, &byte);
            data = &byte, length = 1;
            break;
        case kFStartTime:
            if (!HasStartTime(interval)) return ReportMessage(kMsgUnexpected, token);
            r = IsNone(value) ? CFG_OUT_OF_RANGE : TrfaParseTimeOfDay(time, value);
            data = &time, length = sizeof time;
            break;
        default: break;
        }
        // TabSetParam runs only after a successful parse and only when a known field set data.
        if (r == 0 && data) r = TabSetParam(kTrfaIpTrapTable, position, row->paramId, data, &length);
        // As in the CTI setter, CFG_SET_WITH_CHANGES counts as success.
        if (r != 0 && r != CFG_SET_WITH_CHANGES) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return 0;
}

// --------------------------------------------------------------- A, C, S

CliResult CCliSession::TrfaTrapCtiCmdAdd(const CliNode*)
{
    // Help is checked before the service, so it is shown even when the table is absent.
    if (uint32_t help = 0; HasHelpToken(&help)) return TrfaTrapShowHelp(false, 0, help);
    if (!TrapServicePresent(kTrfaCtiTrapTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    cTrfaCtiTrap rec{};
    // TrfaTrapCtiClear fills the record first; the parser then overwrites only the fields the line
    // gives.
    TrfaTrapCtiClear(rec);
    if (const CliResult r = TrfaTrapCtiParseFields(rec, kTrfaModeAdd)) return r;
    uint32_t position = 0;
    uint16_t field = 0;
    // On failure the service reports the offending field's id through field.
    const int r = TrfaTrapCtiAdd(rec, &position, &field);
    if (r == 0) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // field is used only for these result codes. Its keyword is searched among the tokens so the
    // report points at what the user typed. Without a keyword or a matching token, the bare code
    // is reported.
    if (r == 14 || r == 15 || r == 18 || r == 337 || r == 338) {
        uint32_t at = 0;
        const char* keyword = CtiFieldKeyword(field);
        if (keyword && FindTokenPrefix(keyword, &at, 1)) return ReportStoreResult(static_cast<uint32_t>(r), Token(at));
    }
    return ReportStoreResult(static_cast<uint32_t>(r));
}

CliResult CCliSession::TrfaTrapIpCmdAdd(const CliNode*)
{
    if (uint32_t help = 0; HasHelpToken(&help)) return TrfaTrapShowHelp(true, 0, help);
    if (!TrapServicePresent(kTrfaIpTrapTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    cTrfaIpTrap rec{};
    // TrfaTrapIpInit fills the record first; the parser then overwrites only the fields the line
    // gives.
    TrfaTrapIpInit(rec);
    if (const CliResult r = TrfaTrapIpParseFields(rec, true, nullptr)) return r;
    // The insertion does not check the start day: a day no month has is
    // refused here as a set refuses it.
    if (uint32_t at = 0; rec.interval == kTrfaIpIntMonth && !TrfaIsMonthDay(rec.startDay) &&
                         FindTokenPrefix("START-DAY:", &at, 1))
        return ReportStoreResult(CFG_OUT_OF_RANGE, Token(at));
    uint32_t position = 0;
    uint16_t field = 0;
    // As for CTI, field returns the offending field's id on failure.
    const int r = TrfaTrapIpAdd(rec, &position, &field);
    if (r == 0) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // Same mapping as the CTI add, with the IP set of codes that use field.
    if (r == 14 || r == 15 || r == 18 || r == 336 || r == 409 || r == 410) {
        uint32_t at = 0;
        const char* keyword = IpFieldKeyword(field);
        if (keyword && FindTokenPrefix(keyword, &at, 1)) return ReportStoreResult(static_cast<uint32_t>(r), Token(at));
    }
    return ReportStoreResult(static_cast<uint32_t>(r));
}

// The identifier after "ID:": one to five digits; 14 reported with the text.
CliResult CCliSession::TrfaTrapParseId(uint32_t* position)
{
    // Skips the three characters of "ID:"; every caller has already checked that the token begins
    // with it.
    const char* text = Token(cursor) + 3;
    uint32_t v = 0;
    // Five digits admit values up to 99999. Whether that position exists is left to the caller or
    // the service.
    if (!ParseDigits(text, 5, &v)) return ReportStoreResult(CFG_INVALID_VALUE, text);
    *position = v;
    // Moves past the ID token so cursor points at the first parameter, just as after the key
    // parser.
    ++cursor;
    return 0;
}

CliResult CCliSession::TrfaTrapCtiCmdClear(const CliNode*)
{
    // Verb 1 selects the C help.
    if (uint32_t help = 0; HasHelpToken(&help)) return TrfaTrapShowHelp(false, 1, help);
    if (!TrapServicePresent(kTrfaCtiTrapTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    int r = 0;
    // An ID: first token selects deletion by position; anything else is read as the full key.
    if (Begins(Token(cursor), "ID:")) {
        uint32_t position = 0;
        if (const CliResult p = TrfaTrapParseId(&position)) return p;
        r = TrfaTrapCtiDeleteAt(position);
    } else {
        cTrfaCtiTrap rec{};
        // Delete mode requires all four key fields and refuses ACT: and VAL:.
        if (const CliResult p = TrfaTrapCtiParseFields(rec, kTrfaModeDelete)) return p;
        r = TrfaTrapCtiDelete(rec);
    }
    // A service failure is reported by its code alone, without a token.
    return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : ReportStoreResult(static_cast<uint32_t>(r));
}

CliResult CCliSession::TrfaTrapIpCmdClear(const CliNode*)
{
    if (uint32_t help = 0; HasHelpToken(&help)) return TrfaTrapShowHelp(true, 1, help);
    if (!TrapServicePresent(kTrfaIpTrapTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    int r = 0;
    // As for CTI, an ID: first token deletes by position.
    if (Begins(Token(cursor), "ID:")) {
        uint32_t position = 0;
        if (const CliResult p = TrfaTrapParseId(&position)) return p;
        r = TrfaTrapIpDeleteAt(position);
    } else {
        cTrfaIpTrap rec{};
        TrfaTrapIpInit(rec);
        // Passing false refuses the optional fields, leaving only RES, VAR and INT.
        if (const CliResult p = TrfaTrapIpParseFields(rec, false, nullptr)) return p;
        r = TrfaTrapIpDelete(rec);
    }
    return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : ReportStoreResult(static_cast<uint32_t>(r));
}

CliResult CCliSession::TrfaTrapCtiCmdSet(const CliNode*)
{
    if (uint32_t help = 0; HasHelpToken(&help)) return TrfaTrapShowHelp(false, 2, help);
    if (!TrapServicePresent(kTrfaCtiTrapTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t position = 0;
    if (Begins(Token(cursor), "ID:")) {
        // Taken before TrfaTrapParseId moves cursor, so a position out of range is reported with
        // the digits as typed.
        const char* text = Token(cursor) + 3;
        if (const CliResult p = TrfaTrapParseId(&position)) return p;
        // A position is valid only below the current number of entries; with 3 entries, ID:3 is
        // refused.
        if (position >= TrfaTrapCtiCount()) return ReportStoreResult(59, text);
    } else {
        cTrfaCtiTrap rec{};
        // Set mode stops after the key and leaves the parameters for TrfaTrapCtiSetParams.
        if (const CliResult p = TrfaTrapCtiParseFields(rec, kTrfaModeSet)) return p;
        if (const int r = TrfaTrapCtiLookup(rec, &position); r != 0) return ReportStoreResult(static_cast<uint32_t>(r));
    }
    // On both paths at least one parameter must follow the key or ID.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = TrfaTrapCtiSetParams(position)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::TrfaTrapIpCmdSet(const CliNode*)
{
    if (uint32_t help = 0; HasHelpToken(&help)) return TrfaTrapShowHelp(true, 2, help);
    if (!TrapServicePresent(kTrfaIpTrapTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t position = 0;
    // By ID, each parameter is parsed and stored as it is met, and is checked against the stored
    // interval.
    if (Begins(Token(cursor), "ID:")) {
        const char* text = Token(cursor) + 3;
        if (const CliResult p = TrfaTrapParseId(&position)) return p;
        if (position >= TrfaTrapIpCount()) return ReportStoreResult(59, text);
        if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
        if (const CliResult r = TrfaTrapIpSetParams(position)) return r;
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    }
    cTrfaIpTrap rec{};
    TrfaTrapIpInit(rec);
    uint8_t given = 0;
    // By key, the whole line is parsed first. INT is part of the key, so START-DAY and START-TIME
    // are checked against the same interval the found entry has.
    if (const CliResult p = TrfaTrapIpParseFields(rec, true, &given)) return p;
    // The lookup runs before the check for parameters, so a key with no entry is reported even
    // when nothing was given to set.
    if (const int r = TrfaTrapIpLookup(rec, &position); r != 0) return ReportStoreResult(static_cast<uint32_t>(r));
    if (given == 0) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    char text[48] = {};
    // Stores one field of the found entry. CFG_SET_WITH_CHANGES becomes 0 so that a single test
    // decides whether to go on.
    auto store = [&](uint16_t id, void* data, uint32_t length) {
        const int r = TabSetParam(kTrfaIpTrapTable, position, id, data, &length);
        return r == CFG_SET_WITH_CHANGES ? 0 : r;
    };
    // Fields are stored in the fixed order ACT, VAL, START-DAY, START-TIME, whatever order they
    // were typed in, and each runs only while the earlier ones succeeded. After each store, text
    // is rebuilt from rec. For example, if ACT was stored and VAL:5 then failed, text is "VAL:5".
    int r = 0;
    if (r == 0 && (given & kGivenAct)) {
        r = store(kFAct, &rec.active, 1);
        std::snprintf(text, sizeof text, "ACT:%s", rec.active ? "YES" : "NO");
    }
    if (r == 0 && (given & kGivenVal)) {
        r = store(kFVal, &rec.value, 4);
        std::snprintf(text, sizeof text, "VAL:%u", static_cast<unsigned>(rec.value));
    }
    if (r == 0 && (given & kGivenDay)) {
        r = store(kFStartDay, &rec.startDay, 1);
        char day[8] = {};
        std::snprintf(text, sizeof text, "START-DAY:%s", TrfaTrapIpStartDayText(rec, day));
    }
    if (r == 0 && (given & kGivenTime)) {
        r = store(kFStartTime, &rec.startTime, sizeof rec.startTime);
        char time[8] = {};
        std::snprintf(text, sizeof text, "START-TIME:%s", TrfaTrapIpStartTimeText(rec, time));
    }
    // text holds the field stored last, which is the one that failed.
    if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), text);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// --------------------------------------------------------------------- D

void CCliSession::TrfaTrapCtiShowHeader()
{
    // Separator, column titles, separator; rows follow under these columns.
    out.AppendText(kCtiLine).AppendNewline();
    out.AppendText("ID: ACT: CALLS:    NAME:                INT:    VAR:           VAL:").AppendNewline();
    out.AppendText(kCtiLine).AppendNewline();
}

// Prints one CTI row in columns of widths 4, 5, 10, 21, 8, 15 and 11, which line up under the
// header.
void CCliSession::TrfaTrapCtiShowRow(uint32_t position, const cTrfaCtiTrap& entry)
{
    char name[sizeof entry.name] = {};
    // Copies at most one byte less than the field into a zeroed buffer, so the copy is terminated
    // even when the stored name fills the whole field.
    std::memcpy(name, entry.name, strnlen(entry.name, sizeof entry.name - 1));
    out.AppendUIntWidth(position, -4).AppendTextWidth(entry.active ? "YES" : "NO", -5);
    out.AppendTextWidth(TrfaCallsName(entry.calls), -10);
    // A name wider than its column is printed whole, and the row continues on the next line after
    // 40 spaces. That is 4 + 5 + 10 + 21, the start of the INT column.
    if (std::strlen(name) > 20)
        out.AppendText(name).AppendNewline().AppendSpaces(40);
    else
        out.AppendTextWidth(name, -21);
    out.AppendTextWidth(TrfaCtiIntName(entry.interval), -8).AppendTextWidth(TrfaCtiVarName(entry.variable), -15);
    out.AppendUIntWidth(entry.value, -11);
    // Time variables hold seconds, so their value gets a unit mark.
    if (TrfaTrapCtiIsTimeVar(entry)) out.AppendText("(sec)");
    out.AppendNewline();
}

void CCliSession::TrfaTrapIpShowHeader()
{
    out.AppendText(kIpLine).AppendNewline();
    // A resource description, when shown, sits on a line of its own in brackets, as this header
    // line indicates.
    out.AppendText("         [Res DESCR]").AppendNewline();
    out.AppendText("ID: ACT: RES:   VAR:     INT:     START-DAY: START-TIME:         VAL:").AppendNewline();
    out.AppendText(kIpLine).AppendNewline();
}

// previous is the resource number of the row shown before, and 0 before the first row. Consecutive
// rows of one resource therefore form a group, with the separator and the description only at its
// top.
void CCliSession::TrfaTrapIpShowRow(uint32_t position, const cTrfaIpTrap& entry, uint32_t previous)
{
    if (previous != 0 && previous != entry.res.number) out.AppendText(kIpLine).AppendNewline();
    out.AppendUIntWidth(position, -4).AppendTextWidth(entry.active ? "YES" : "NO", -5);
    if (previous == 0 || previous != entry.res.number) {
        char descr[128] = {};
        if (ResGetDescription(entry.res.type, entry.res.number, descr, sizeof descr) == 0 && descr[0] != '\0') {
            // For a description over 68 characters, ".." and the terminator are written from index
            // 66, leaving 66 characters of text and two dots.
            if (std::strlen(descr) > kDescrMax) std::memcpy(descr + kDescrMax - 2, "..", 3);
            // The 9 spaces bring the next line to the RES column, past the 4 + 5 columns of ID and
            // ACT.
            out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline().AppendSpaces(9);
        }
    }
    char text[16] = {};
    std::snprintf(text, sizeof text, "Ip-%u", static_cast<unsigned>(entry.res.number));
    out.AppendTextWidth(text, -7);
    out.AppendTextWidth(TrfaIpVarName(entry.variable), -9).AppendTextWidth(TrfaIpIntName(entry.interval), -9);
    char day[8] = {}, time[8] = {};
    // Week and Month show both day and time, and Day shows only time. Other intervals leave 23
    // columns, 11 + 12, blank.
    if (IsWeekOrMonth(entry.interval))
        out.AppendTextWidth(TrfaTrapIpStartDayText(entry, day), -11)
            .AppendTextWidth(TrfaTrapIpStartTimeText(entry, time), -12);
    else if (entry.interval == kTrfaIpIntDay)
        out.AppendSpaces(11).AppendTextWidth(TrfaTrapIpStartTimeText(entry, time), -12);
    else
        out.AppendSpaces(23);
    // The unit follows the variable: Kbit/sec for throughput, Mbytes otherwise.
    out.AppendUIntWidth(entry.value, 11).AppendText(TrfaTrapIpIsThroughput(entry) ? " (Kbit/sec)" : " (Mbytes)");
    out.AppendNewline();
}

// Reads the display filters; 0 or the reported failure.
CliResult CCliSession::TrfaTrapParseFilters(bool ip)
{
    // Writes the filters into the session buffer trfaFilter: a record of the chosen kind at its
    // start, and four flags after sizeof(cTrfaCtiTrap) bytes for both kinds. The display
    // continuations read both back. state.first and state.last bound the rows to walk.
    const uint32_t table = ip ? kTrfaIpTrapTable : kTrfaCtiTrapTable;
    // Zeroing clears all four flags left from any earlier display.
    std::memset(trfaFilter, 0, sizeof trfaFilter);
    cTrfaIpTrap ipFilter{};
    cTrfaCtiTrap ctiFilter{};
    // Flag 0 is ACT, 1 is CALLS or RES, 2 is CTI INT or IP VAR, and 3 is CTI VAR or IP INT. The
    // display loops test the same slots.
    uint8_t* flags = trfaFilter + sizeof(cTrfaCtiTrap);
    state.first = 0;
    // Without ID:, the whole table is walked.
    state.last = kTrfaTrapRows - 1;
    // Filters are not checked for repeats, so a later value of the same keyword replaces an
    // earlier one.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(ip ? kIpFilterRows : kCtiFilterRows, token);
        if (!row) return ReportMessage(kMsgUnexpected, token);
        const char* value = ValueOf(token, row);
        int r = 0;
        switch (row->paramId) {
        case kFId: {
            uint32_t v = 0;
            if (!ParseDigits(value, 5, &v)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            // The range is checked before existence, and an empty row is reported with
            // kMsgEntryNotPresent without a token.
            if (v >= kTrfaTrapRows) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
            if (!TabRowExists(table, v)) return ReportMessage(kMsgEntryNotPresent);
            // ID: narrows the walk to one row and sets no flag.
            state.first = state.last = v;
            break;
        }
        case kFAct:
            r = ParseNoYes(value, ip ? &ipFilter.active : &ctiFilter.active) ? 0 : CFG_INVALID_VALUE;
            flags[0] = 1;
            break;
        case kFRes: {  // also kFCalls (same field id)
            if (!ip) {
                r = ParseTo(TrfaCallsParse, value, &ctiFilter.calls);
                flags[1] = 1;
                break;
            }
            uint16_t type = 0;
            int32_t number = 0;
            if (ResParseName(value, &type, &number, false) != 0) {
                r = CFG_INVALID_VALUE;
            } else if (type != kIpType) {
                r = CFG_INVALID_RESOURCE_TYPE;
            } else if (number <= 0) {
                return ReportIdRequired(kIpType);
            } else {
                ipFilter.res.Set(type, static_cast<uint16_t>(number));
                flags[1] = 1;
            }
            break;
        }
        case kFIpVar:  // kFIpVar (4) is the CTI NAME id, never a filter
            r = ParseTo(TrfaIpVarParse, value, &ipFilter.variable);
            flags[2] = 1;
            break;
        case kFIpInt:  // IP INT and CTI INT share the id 5
            if (ip) {
                r = ParseTo(TrfaIpIntParse, value, &ipFilter.interval);
                flags[3] = 1;
            } else {
                r = ParseTo(TrfaCtiIntParse, value, &ctiFilter.interval);
                flags[2] = 1;
            }
            break;
        case kFCtiVar:
            r = ParseTo(TrfaCtiVarParse, value, &ctiFilter.variable);
            flags[3] = 1;
            break;
        default: break;
        }
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), r == CFG_INVALID_RESOURCE_TYPE ? value : token);
    }
    // The parsed record is copied in only once every token has passed.
    if (ip)
        std::memcpy(trfaFilter, &ipFilter, sizeof ipFilter);
    else
        std::memcpy(trfaFilter, &ctiFilter, sizeof ctiFilter);
    return 0;
}

CliResult CCliSession::TrfaTrapCtiCmdDisplay(const CliNode*)
{
    // Verb 3 selects the D help.
    if (uint32_t help = 0; HasHelpToken(&help)) return TrfaTrapShowHelp(false, 3, help);
    if (!TrapServicePresent(kTrfaCtiTrapTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (const CliResult r = TrfaTrapParseFilters(false)) return r;
    // The table status line comes before the header.
    CliAppendTableStatusLine(kTrfaCtiTrapTable, out, 2);
    TrfaTrapCtiShowHeader();
    // An empty table ends with its own message right after the header.
    if (TrfaTrapCtiCount() == 0) return FinishCentred(out, "*** NO TRFA CTI TRAPs DEFINED ***");
    // state.index is the next row to look at, and work5 counts the rows shown. Both persist
    // between calls of TrfaTrapCtiDisplayNext.
    state.index = state.first;
    state.work5 = 0;
    CommitOutput();
    // Rows are produced one per call of TrfaTrapCtiDisplayNext, registered here as the
    // continuation.
    return MoreOutput(&CCliSession::TrfaTrapCtiDisplayNext);
}

CliResult CCliSession::TrfaTrapCtiDisplayNext(const CliNode*)
{
    out.Clear();
    cTrfaCtiTrap filter{};
    // The filter is copied out of the byte buffer into an aligned record before comparing.
    std::memcpy(&filter, trfaFilter, sizeof filter);
    const uint8_t* flags = trfaFilter + sizeof(cTrfaCtiTrap);
    // Missing or unreadable rows are skipped. The kTrfaTrapRows bound also ends the walk whatever
    // state.last holds.
    for (; state.index <= state.last && state.index < kTrfaTrapRows; ++state.index) {
        cTrfaCtiTrap entry{};
        if (!TabRowExists(kTrfaCtiTrapTable, state.index) ||
            TabGetRecord(kTrfaCtiTrapTable, state.index, &entry, sizeof entry) != CFG_SUCCESS)
            continue;
        // Only the fields whose flag is set are compared.
        if ((flags[0] && entry.active != filter.active) || (flags[1] && entry.calls != filter.calls) ||
            (flags[2] && entry.interval != filter.interval) || (flags[3] && entry.variable != filter.variable))
            continue;
        TrfaTrapCtiShowRow(state.index, entry);
        // index moves past the shown row before returning, so the next call resumes after it.
        ++state.index;
        ++state.work5;
        CommitOutput();
        return MoreOutput(&CCliSession::TrfaTrapCtiDisplayNext);
    }
    // The no-match message needs at least one flag. A walk limited only by ID:, or one with no
    // filter at all, ends with the separator even if no row was shown.
    if (state.work5 == 0 && (flags[0] | flags[1] | flags[2] | flags[3]))
        return FinishCentred(out, "*** NO TRFA CTI TRAPs MATCHING FILTER(s) ***");
    out.AppendText(kCtiLine).AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::TrfaTrapIpCmdDisplay(const CliNode*)
{
    if (uint32_t help = 0; HasHelpToken(&help)) return TrfaTrapShowHelp(true, 3, help);
    if (!TrapServicePresent(kTrfaIpTrapTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (const CliResult r = TrfaTrapParseFilters(true)) return r;
    CliAppendTableStatusLine(kTrfaIpTrapTable, out, 2);
    TrfaTrapIpShowHeader();
    if (TrfaTrapIpCount() == 0) return FinishCentred(out, "*** NO TRFA IP TRAPs DEFINED ***");
    // index and work5 work as in the CTI display.
    state.index = state.first;
    state.work5 = 0;
    // work11 holds the resource number of the last row shown. Starting at 0 makes the first row
    // open a group.
    state.work11 = 0;
    CommitOutput();
    return MoreOutput(&CCliSession::TrfaTrapIpDisplayNext);
}

CliResult CCliSession::TrfaTrapIpDisplayNext(const CliNode*)
{
    out.Clear();
    cTrfaIpTrap filter{};
    std::memcpy(&filter, trfaFilter, sizeof filter);
    // Flags are read after sizeof(cTrfaCtiTrap) bytes here too, where TrfaTrapParseFilters put
    // them for both kinds.
    const uint8_t* flags = trfaFilter + sizeof(cTrfaCtiTrap);
    for (; state.index <= state.last && state.index < kTrfaTrapRows; ++state.index) {
        cTrfaIpTrap entry{};
        if (!TabRowExists(kTrfaIpTrapTable, state.index) ||
            TabGetRecord(kTrfaIpTrapTable, state.index, &entry, sizeof entry) != CFG_SUCCESS)
            continue;
        // RES compares both type and number through Is; the other filters compare single fields.
        if ((flags[0] && entry.active != filter.active) ||
            (flags[1] && !entry.res.Is(filter.res.type, filter.res.number)) ||
            (flags[2] && entry.variable != filter.variable) || (flags[3] && entry.interval != filter.interval))
            continue;
        // The row receives the previous resource number before work11 takes this row's number.
        TrfaTrapIpShowRow(state.index, entry, state.work11);
        state.work11 = entry.res.number;
        ++state.index;
        ++state.work5;
        CommitOutput();
        return MoreOutput(&CCliSession::TrfaTrapIpDisplayNext);
    }
    // As in the CTI display, the no-match message needs a flag.
    if (state.work5 == 0 && (flags[0] | flags[1] | flags[2] | flags[3]))
        return FinishCentred(out, "*** NO TRFA IP TRAPs MATCHING FILTER(s) ***");
    out.AppendText(kIpLine).AppendNewline();
    return FinishOutput(out);
}
