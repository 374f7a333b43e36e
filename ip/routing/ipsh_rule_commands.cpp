// A, C, S, D and F IPSH RULE: the dynamic rules of IP shaping.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/numbered_rows.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/os/calendar.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/schedule.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ipsh.h"

namespace {

// The rule table id is used both for the numbered-row helpers below and for the direct table reads
// in the show and find commands.
constexpr uint16_t kTable = kIpShRuleTable;
// Passed to CliSetFieldText as the DESCR: limit; CheckDescr on the table side also rejects any
// text longer than 70.
constexpr size_t kDescrMax = 70;
constexpr uint32_t kHelpShow = 370;
constexpr uint32_t kHelpFind = 372;

constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgFull = 530;
constexpr CliMessageCode kMsgEmpty = 531;
constexpr CliMessageCode kMsgExists = 532;
constexpr CliMessageCode kMsgNotPresent = 533;
constexpr CliMessageCode kMsgInUse = 534;
// Value IpShRuleDelete returns when a flow still refers to the rule; ClearIpShRule tests for it
// before the general error report so it can name the flow.
constexpr int kRuleInUse = 327;

// Parameter ids of the rule row; SetIpShRuleParams switches on them and the table's RuleValidate
// checks the same ids.
enum : uint16_t {
    kFieldDescr = 2,
    kFieldTime1 = 3,
    kFieldTime2 = 4,
    kFieldType = 5,
    kFieldPeriod = 6,
    kFieldThreshold = 7,
    kFieldStepDown = 8,
    kFieldStepUp = 9,
    kFieldWorkTime1 = 10,
    kFieldWorkTime2 = 11,
    kFieldWorkLowBw = 12,
    kFieldWorkHighBw = 13,
};

// Shared help lines appended to every time-window description in the parameter table.
#define IPSH_DAY_LINES                                                                                  \
    "\r\n           Value 'day' can be:"                                                               \
    "\r\n           - a single day of the week [MO, TU, WE, TH, FR, SA, SU] or"                        \
    "\r\n           - a set of days of the week (E.g. MO+TH or TU+TH+SU) or"                           \
    "\r\n           - an interval of days of the week (E.g. MO-WE or TH-SU) or"                        \
    "\r\n           - ALL."

// True only when the IpSh port block type is configured.
bool ServicePresent() { return PortTypePresent(kIpShBlock); }

// The 64-byte scratch buffer is filled by IpFormatDayTimeRange and then padded or cut to width by
// AppendTextWidth.
void AppendWindow(cTextStream& out, const cDayTimeRange& range, int32_t width) {
    char text[64] = {};
    out.AppendTextWidth(IpFormatDayTimeRange(range, text, false), width);
}

// Layout grows with the rule type: type 0 prints only TYPE:, types 1 and 2 add the variance
// parameters, and type 2 also adds the working-hours windows and bandwidth cuts; continuation
// lines are indented 7 or 26 spaces.
void AppendRule(cTextStream& out, uint32_t id, const cIpShRule& r) {
    // The stored description may fill its whole array with no terminator, so it is copied into a
    // buffer one byte larger that stays zero-terminated.
    char descr[sizeof r.descr + 1] = {};
    std::memcpy(descr, r.descr, strnlen(r.descr, sizeof r.descr));
    out.AppendText("ID:").AppendUIntFormat(id, -4, 1).AppendText("DESCR:").AppendText(descr);
    out.AppendNewline().AppendSpaces(7).AppendText("TI1:");
    AppendWindow(out, r.time1, -32);
    out.AppendText("TI2:");
    AppendWindow(out, r.time2, 0);
    out.AppendNewline().AppendSpaces(7).AppendText("TYPE:").AppendTextWidth(IpShRuleTypeName(r.type), -14);
    if (r.type != 0) {
        out.AppendText("PERIOD:")
            .AppendUIntWidth(r.period, -10)
            .AppendText("THRESHOLD:")
            .AppendUIntWidth(r.threshold, -3)
            .AppendNewline()
            .AppendSpaces(26)
            .AppendText("STEP-DOWN:")
            .AppendUIntWidth(r.stepDown, -7)
            .AppendText("STEP-UP:")
            .AppendUIntWidth(r.stepUp, -3);
        if (r.type == 2) {
            out.AppendNewline().AppendSpaces(26).AppendText("WH-TI1:");
            AppendWindow(out, r.workTime1, 0);
            out.AppendNewline().AppendSpaces(26).AppendText("WH-TI2:");
            AppendWindow(out, r.workTime2, 0);
            out.AppendNewline()
                .AppendSpaces(26)
                .AppendText("WH-LOWBW:")
                .AppendUIntWidth(r.workLowBw, -8)
                .AppendText("WH-HIGHBW:")
                .AppendUIntWidth(r.workHighBw, -3);
        }
    }
    out.AppendNewline();
}

}  // namespace

// Keyword table for the rule commands: each row pairs a keyword with its help text and the table
// and field it sets; the all-null row ends the table for CliFindParamRow.
constexpr CliParamDesc CliIpShRuleParamTable[] = {
    {"DESCR:",
     "Entry description.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").\r\n"
     "           It is displayed only when not empty.",
     kTable, kFieldDescr, 0},
    {"TI1:",
     "Time interval within which the rule is active\r\n"
     "           [#, ALL, *, string in format day,hh:mm-hh:mm],\r\n"
     "           # = never, ALL and * = always." IPSH_DAY_LINES,
     kTable, kFieldTime1, 0},
    {"TI2:",
     "Time interval within which the rule is active\r\n"
     "           [#, ALL, *, string in format day,hh:mm-hh:mm],\r\n"
     "           # = disabled/ignored, ALL and * = always." IPSH_DAY_LINES,
     kTable, kFieldTime2, 0},
    {"TYPE:",
     "Rule type [#, VARIANCE, VARIANCE-WH]\r\n"
     "           # : rule type is not defined.\r\n"
     "           VARIANCE : rule must follow variance algorithm.\r\n"
     "           VARIANCE-WH : rule must follow variance algorithm. Bandwidth\r\n"
     "                         range is affected by working hours (WH-TI).",
     kTable, kFieldType, 0},
    {"PERIOD:", "Time interval used for algorithm rule calculation [30..1800 sec]", kTable, kFieldPeriod, 0},
    {"THRESHOLD:",
     "Variance threshold: above or equal threshold the traffic is\r\n"
     "           interactive, below it is stream. [0..20]",
     kTable, kFieldThreshold, 0},
    {"STEP-DOWN:",
     "Reduction percentage for each reduction step, calculated respect to\r\n"
     "           current bandwidth limit. [0..90]",
     kTable, kFieldStepDown, 0},
    {"STEP-UP:",
     "Increasing percentage for each increase step, calculated respect to\r\n"
     "           current bandwidth limit. [110..500]",
     kTable, kFieldStepUp, 0},
    {"WH-TI1:",
     "Time interval during which the WH-LOWBW: and WH-HIGHBW: reductions\r\n"
     "           take place [#, ALL, *, string in format day,hh:mm-hh:mm],\r\n"
     "           # = never, ALL and * = always." IPSH_DAY_LINES
     "\r\n                                                    <Only for TYPE:VARIANCE-HW>",
     kTable, kFieldWorkTime1, 0},
    {"WH-TI2:",
     "Time interval during which the WH-LOWBW: and WH-HIGHBW: reductions\r\n"
     "           take place [#, ALL, *, string in format day,hh:mm-hh:mm],\r\n"
     "           # = disabled/ignored, ALL and * = always." IPSH_DAY_LINES
     "\r\n                                                    <Only for TYPE:VARIANCE-HW>",
     kTable, kFieldWorkTime2, 0},
    {"WH-LOWBW:",
     "Reduction percentage during working hours applied to LOWBW: value\r\n"
     "           specified in the IPSH FLOW that references this rule. [10..90]\r\n"
     "                                                    <Only for TYPE:VARIANCE-HW>",
     kTable, kFieldWorkLowBw, 0},
    {"WH-HIGHBW:",
     "Reduction percentage during working hours applied to HIGHBW: value\r\n"
     "           specified in the IPSH FLOW that references this rule. [10..90]\r\n"
     "                                                    <Only for TYPE:VARIANCE-HW>",
     kTable, kFieldWorkHighBw, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Rules can be handled only when both the IpSh block and the rule table exist.
bool RulesPresent() { return ServicePresent() && TabExists(kTable); }
// A null priority pointer is passed because the numbered-row delete path does not report which
// flow uses the rule.
int RemoveRule(uint32_t id) { return IpShRuleDelete(id, nullptr); }

// Descriptor for the generic numbered-row add and set commands: ids run from 1 to kIpShLastRule,
// rows are created and removed through IpShRuleCreate and RemoveRule, and keyword tokens go to
// SetIpShRuleParams.
const CliNumberedRows kRules = {
    kTable, "ID:", CliIpShRuleParamTable, "IP Shaping rule", 1, kIpShLastRule, RulesPresent, kIpShLastRule,
    kMsgFull, kMsgEmpty, kMsgExists, kMsgNotPresent, IpShRuleCreate, RemoveRule,
    &CCliSession::SetIpShRuleParams,
};

}  // namespace

// Add and set share the generic numbered-row flow; both end in SetIpShRuleParams for the keyword
// tokens.
CliResult CCliSession::AddIpShRule(const CliNode*) { return NumberedRowAdd(kRules); }
CliResult CCliSession::SetIpShRule(const CliNode*) { return NumberedRowSet(kRules); }

// A rule a flow refers to stays; the answer names the flow's priority.
CliResult CCliSession::ClearIpShRule(const CliNode*)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    // A non-zero result from the id check ends the command; otherwise state.index holds the id
    // used for the delete below.
    if (const CliResult r = NumberedRowInUse(kRules, 0, false, idWord))
        return r;
    uint32_t priority = 0;
    // The delete is done here instead of through kRules so that, when the rule is in use, the
    // priority of the flow that refers to it can be reported.
    const int removed = IpShRuleDelete(state.index, &priority);
    if (removed == kRuleInUse) {
        // Twelve bytes hold the ten digits of any 32-bit value plus the terminator.
        char number[12] = {};
        cTextStream text;
        text.Bind(number, sizeof number);
        text.AppendUInt(priority);
        text.Finish();
        return ReportMessage(kMsgInUse, number);
    }
    if (removed != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(removed), idWord);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Each remaining token is matched against the keyword table and its value is written to row id;
// the first token that fails to parse or store ends the command with its error, after the earlier
// tokens have already been passed to the table.
CliResult CCliSession::SetIpShRuleParams(uint32_t id)
{
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* p = CliFindParamRow(CliIpShRuleParamTable, word);
        if (!p)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, word);
        // The value is whatever follows the keyword, so "PERIOD:600" yields "600".
        const char* value = word + std::strlen(p->keyword);
        const auto row = static_cast<uint16_t>(id);
        int code = CFG_SUCCESS;
        switch (p->paramId) {
        case kFieldDescr: code = CliSetFieldText(kTable, row, kFieldDescr, value, kDescrMax); break;
        case kFieldTime1:
        case kFieldTime2:
        case kFieldWorkTime1:
        case kFieldWorkTime2: {
            // The range starts as always before parsing, so IpParseDayTimeRange begins from that
            // value.
            cDayTimeRange range{};
            range.InitAlways();
            code = IpParseDayTimeRange(value, &range);
            if (code != CFG_SUCCESS)
                break;
            // The table's RuleValidate accepts a time window only when its length equals the size
            // of cDayTimeRange.
            uint32_t length = sizeof range;
            code = TabSetParam(kTable, id, p->paramId, &range, &length);
            break;
        }
        case kFieldType: code = CliSetFieldByteByParser(kTable, row, kFieldType, value, IpShParseRuleType); break;
        // PERIOD and STEP-UP are 16-bit because their ranges reach 1800 and 500; every other
        // numeric field is a single byte.
        case kFieldPeriod:
        case kFieldStepUp: code = CliSetFieldU16(kTable, row, p->paramId, value); break;
        default: code = CliSetFieldU8(kTable, row, p->paramId, value); break;
        }
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), word);
    }
    return 0;
}

// With no argument the listing covers ids 1 to kIpShLastRule; an ID: argument narrows it to that
// one rule, and "?" shows help instead.
CliResult CCliSession::ShowIpShRules(const CliNode*)
{
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.first = 1;
    state.last = kIpShLastRule;
    char word[CLI_TOKEN_SIZE] = {};
    if (cursor < tokenCount && cursor < CLI_MAX_TOKENS) {
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(kHelpShow, cursor);
        const CliResult r = ParseIdArgWord("ID:", CliIpShRuleParamTable, "IP Shaping rule", false, word);
        if (r != 0)
            return r;
        state.first = state.last = state.index;
    }
    if (state.first < 1 || state.last > kIpShLastRule)
        return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    // The existence check is made only when an id was given, so a listing of every rule is not
    // refused for a missing row.
    if (word[0] != '\0' && !TabRowExists(kTable, state.first))
        return ReportMessage(kMsgNotPresent);
    if (TabIsEmpty(kTable))
        return ReportMessage(kMsgEmpty);
    state.found = 0;
    out.AppendText("\r\n\r\n");
    CliAppendTableStatusLine(kTable, out, 0);
    // Paging starts from state.first; each later page is produced by ShowIpShRulesNext.
    state.index = state.first;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpShRulesNext);
}

// Prints one rule per call and asks for another call until NumberedRowNext finds no more rows;
// state.found tells whether the closing line is the no-rules banner or a plain finish.
CliResult CCliSession::ShowIpShRulesNext(const CliNode*)
{
    out.Clear();
    cIpShRule r{};
    uint32_t id = 0;
    if (NumberedRowNext(kTable, kIpShLastRule + 1, &r, sizeof r, &id)) {
        AppendRule(out, id, r);
        ++state.found;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowIpShRulesNext);
    }
    if (state.found == 0)
        return FinishCentred(out, "*** NO IP SHAPING RULEs DEFINED ***");
    return FinishOutput(out);
}

// Lists every rule whose active windows contain the current local day and minute, or the day and
// time given as the argument.
CliResult CCliSession::FindIpShRules(const CliNode*)
{
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt))
        return ShowHelp(kHelpFind, helpAt);
    if (!ServicePresent())
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    cDateTime now{};
    CalLocalNow(&now);
    // The weekday becomes a single bit so it can be tested against a window's day set; weekday 3
    // gives bit 0x08, and weekday 7 folds onto bit 0 through the modulo.
    uint8_t dayBit = static_cast<uint8_t>(1u << (CalWeekday(now.year, now.month, now.day) % 7));
    // The time of day is counted in minutes, so 14:30 gives 870.
    uint16_t minute = static_cast<uint16_t>(now.hour * 60 + now.minute);
    if (cursor < tokenCount && cursor < CLI_MAX_TOKENS) {
        cIpAclClock clock{};
        if (IpParseWeekdayTime(Token(cursor), &clock) != CFG_SUCCESS)
            return ReportMessage(kMsgBadValue, Token(cursor));
        dayBit = clock.weekday;
        minute = static_cast<uint16_t>(clock.time.hour * 60 + clock.time.minute);
    }
    out.Clear();
    out.AppendNewline();
    bool matched = false;
    for (uint32_t id = 1; id <= kIpShLastRule; ++id) {
        cIpShRule r{};
        if (!TabRowExists(kTable, id) || TabGetRecord(kTable, id, &r, sizeof r) != CFG_SUCCESS)
            continue;
        // A rule matches when either window is always on or the moment falls inside one of them; a
        // second window with no days set is never tested for containment.
        if (!(r.time1.IsAlways() || r.time2.IsAlways() || r.time1.Contains(dayBit, minute) ||
              (r.time2.days != 0 && r.time2.Contains(dayBit, minute))))
            continue;
        // A blank line goes before the first match only.
        if (!matched)
            out.AppendNewline();
        matched = true;
        out.AppendText("MATCH FOUND with IPSH RULE ID:").AppendUInt(id).AppendNewline();
    }
    if (!matched)
        out.AppendNewline().AppendText("NO MATCH FOUND").AppendNewline();
    return FinishOutput(out);
}
