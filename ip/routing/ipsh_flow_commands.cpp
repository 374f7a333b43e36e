// S P and D P of the IpSh resource, and A, C, M, S and D IPSH FLOW.
#include <cstring>

#include "cli/numbered_rows.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_values.h"
#include "confdb/ports/ip_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ipsh.h"

namespace {

// Owner type given to the DESCR row of the resource parameter table, while the other rows belong
// to the port block.
constexpr uint16_t kIpShType = 664;
constexpr uint16_t kTable = kIpShFlowTable;
// With kIpShFlowRows of 255, priorities run from 0 to 254.
constexpr uint32_t kLastPriority = 254;
constexpr size_t kDescrMax = 70;

constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgParamExpectedArg = 77;
constexpr CliMessageCode kMsgFull = 526;
constexpr CliMessageCode kMsgEmpty = 527;
constexpr CliMessageCode kMsgNotPresent = 529;
constexpr uint32_t kHelpMove = 26;
constexpr uint32_t kListingWidth = 10;

// Field ids of a flow row; they are used in CliIpShFlowParamTable and in SetIpShFlowParams.
enum : uint16_t {
    kFieldDescr = 2,
    kFieldDir = 3,
    kFieldRule = 4,
    kFieldLowBw = 5,
    kFieldHighBw = 6,
    kFieldIp = 7,
    kFieldCheck = 8,
};

// Flow commands need both the IpSh port type and the flow table.
bool FlowsPresent() { return PortTypePresent(kIpShBlock) && TabExists(kTable); }

void CopyWord(char* destination, const char* token) {
    // Copies at most CLI_TOKEN_SIZE - 1 characters, so the terminator always fits a CLI_TOKEN_SIZE
    // buffer.
    const size_t length = strnlen(token, CLI_TOKEN_SIZE - 1);
    std::memcpy(destination, token, length);
    destination[length] = '\0';
}

// The column widths here match the widths AppendFlow uses.
void AppendHeader(cTextStream& out) {
    out.AppendText("---+---------------------------------------------------------------------------").AppendNewline();
    out.AppendText("PR:|[DESCR:]").AppendNewline();
    out.AppendText("   |DIR:|RULE:| LOWBW:|HIGHBW:|CHECK:    |IP:").AppendNewline();
    out.AppendText("---+----+-----+-------+-------+----------+-------------------------------------").AppendNewline();
}

void AppendFlow(cTextStream& out, uint32_t priority, const cIpShFlow& f) {
    // Priority left-aligned in 4 columns, under "PR:|".
    out.AppendUIntFormat(priority, -4, 1);
    // The extra byte keeps the copy terminated even when descr fills its field.
    char descr[sizeof f.descr + 1] = {};
    std::memcpy(descr, f.descr, strnlen(f.descr, sizeof f.descr));
    // A description goes on its own line in brackets, followed by four spaces so that DIR lines up
    // under its header column.
    if (descr[0] != '\0')
        out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline().AppendSpaces(4);
    // Holds the number of a dynamic rule, or a rule name, written by IpShFormatFlowRule.
    char rule[8];
    out.AppendTextWidth(IpShDirectionName(f.direction), -5)
        .AppendTextWidth(IpShFormatFlowRule(f.rule, rule, sizeof rule), -6)
        .AppendUIntWidth(f.lowBw, 7)
        .AppendChar(' ')
        .AppendUIntWidth(f.highBw, 7)
        .AppendChar(' ')
        .AppendTextWidth(IpShCheckPointName(f.check), -11);
    cIpShAddr a;
    // The stored address is copied as raw bytes into a local cIpShAddr before it is read.
    std::memcpy(&a, f.address, sizeof a);
    // Checked in this order: none prints '#', any prints '*', a subnet prints as a prefix, and
    // anything else prints as a range.
    if (a.IsNone()) {
        out.AppendChar('#');
    } else if (a.IsAny()) {
        out.AppendChar('*');
    } else if (a.IsSubnet()) {
        TxtAppendIPv4Prefix(out, a.range.first, a.mask);
    } else {
        char text[64];
        out.AppendText(a.range.Format(text, sizeof text));
    }
    out.AppendNewline();
}

}  // namespace

// Resource parameters for S P and D P. DESCR belongs to the resource type; the others belong to
// the IpSh block, and IpShSetToken switches on their ids.
constexpr CliParamDesc CliIpShParamTable[] = {
    {"DESCR:", kResDescrHelp, kIpShType, 6, 0},
    {"LOG:", kResLogHelp, kIpShBlock, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kIpShBlock, 7, 0},
    {"buf:",
     "Maximum number of packets which can be hold in shaping queues\r\n"
     "           [500..10000]",
     kIpShBlock, 8, 0},
    {"maxuser:", "Maximum number of simultaneous processable users [100..1000]", kIpShBlock, 9, 0},
    {"MAXUSER-EXCEED:",
     "      How to behave when 'maxuser' limit is exceeded\r\n"
     "                      [DROP, BYPASS, LIMIT]",
     kIpShBlock, 10, 0},
    {"MAXUSER-EXCEED-LIMIT:",
     "Throughput limitation for packets that exceeds\r\n"
     "                      'maxuser' limit [64..100000 Kbit/sec]\r\n"
     "                                                <Only for MAXUSER-EXCEED:LIMIT>",
     kIpShBlock, 11, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The id in each row is what SetIpShFlowParams switches on.
constexpr CliParamDesc CliIpShFlowParamTable[] = {
    {"DESCR:",
     "Entry description.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").\r\n"
     "           It is displayed only when not empty.",
     kTable, kFieldDescr, 0},
    {"DIR:",
     "Flow direction [IN, OUT]\r\n"
     "           When 'IN', the shaping in made by checking the source IP of\r\n"
     "           packets received by Morvek ZVK.\r\n"
     "           When 'OUT', the shaping in made by checking the destination IP of\r\n"
     "           packets transmitted by Morvek ZVK.",
     kTable, kFieldDir, 0},
    {"RULE:",
     "Rule assigned to current flow [#, LOWBW, HIGHBW, 1..32]\r\n"
     "           When '#', rule is not assigned.\r\n"
     "           When 'LOWBW', bandwidth is limited to LOWBW: value.\r\n"
     "           When 'HIGHBW', bandwidth is limited to HIGHBW: value.\r\n"
     "           When 1..32, identifier of a dynamic rule in the IPSH RULE table.",
     kTable, kFieldRule, 0},
    {"LOWBW:",
     "Lower bandwidth limit [64..100000 Kbit/sec].\r\n"
     "           The actual bandwidth limit will be modulated between LOWBW: and\r\n"
     "           HIGHBW: according to the RULE: algorithm.",
     kTable, kFieldLowBw, 0},
    {"HIGHBW:",
     "Higher bandwidth limit [64..100000 Kbit/sec]\r\n"
     "           The actual bandwidth limit will be modulated between LOWBW: and\r\n"
     "           HIGHBW: according to the RULE: algorithm.",
     kTable, kFieldHighBw, 0},
    {"CHECK:",
     "Where to check IP address [PRE-NAT, POST-NAT, PRE-IPSEC,\r\n"
     "           POST-IPSEC].\r\n"
     "           When 'PRE-NAT', the analysis is performed before NAT.\r\n"
     "           When 'POST-NAT', the analysis is performed after NAT.\r\n"
     "           When 'PRE-IPSEC', the analysis is performed before IPSEC.\r\n"
     "           When 'POST-IPSEC', the analysis is performed after IPSEC.",
     kTable, kFieldCheck, 0},
    {"IP:",
     "IP address filter.\r\n"
     "           For DIR:IN the filter is applied on SOURCE IP.\r\n"
     "           For DIR:OUT the filter is applied on DESTINATION IP.\r\n"
     "           Single IP address [0.0.0.1-255.255.255.255] or subnet [x.x.x.x/y]\r\n"
     "           or IP addresses range separated by ':' (colon) or the name of\r\n"
     "           an IP/IR/RU/MR list between single quotes or # or *.",
     kTable, kFieldIp, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ------------------------------------------------------------ S P and D P

int CCliSession::IpShSetToken(uint32_t, uint32_t, uint16_t port, const CliParamDesc& row, const char* value,
                              uint32_t*)
{
    // Sends each block parameter to the setter for its value kind; parameter 10 is parsed by name
    // into an exceed-mode code.
    switch (row.paramId) {
    case 6: return CliSetResParamLog(port, 6, value);
    case 7: return CliSetResParamNoYes(port, 7, value);
    case 8:
    case 9: return CliSetResParamU16(port, row.paramId, value);
    case 10: return CliSetResParamByteParser(port, 10, value, IpShParseExceedMode);
    case 11: return CliSetResParamU32(port, 11, value);
    default: return CFG_INVALID_PARAM_ID;
    }
}

int CCliSession::SetIpShParams(uint32_t type, uint32_t number)
{
    return IpSetResParamTokens(type, number, CliIpShParamTable, &CCliSession::IpShSetToken);
}

// If the port or its record cannot be read, the function returns false without printing; after
// printing it also returns false.
bool CCliSession::ShowIpShParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordIPSH r{};
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    // buf and maxuser are printed left-aligned in 7 columns.
    out.AppendSpaces(7)
        .AppendText("LOG:")
        .AppendTextWidth(mask, -10)
        .AppendText("ACT:")
        .AppendTextWidth(r.p7 ? "YES" : "NO", -7)
        .AppendText("buf:")
        .AppendUIntWidth(r.p8, -7)
        .AppendText("maxuser:")
        .AppendUIntWidth(r.p9, -7)
        .AppendNewline();
    out.AppendSpaces(7).AppendText("MAXUSER-EXCEED:").AppendTextWidth(IpShFormatExceedMode(r.p10), -21);
    // The limit is shown only for exceed mode 2, the only mode the help text says it applies to.
    if (r.p10 == 2)
        out.AppendText("MAXUSER-EXCEED-LIMIT:").AppendUInt(r.p11);
    out.AppendNewline();
    return false;
}

// ------------------------------------------------------------ A, C, M, S

namespace {

// Descriptor for the generic numbered-row commands: priorities 0 to kLastPriority, with
// IpShFlowInsert and IpShFlowRemove shifting rows and SetIpShFlowParams applying the remaining
// tokens.
const CliNumberedRows kFlows = {
    kTable, "PR:", CliIpShFlowParamTable, "IP Shaping flow", 0, kLastPriority, FlowsPresent, kIpShFlowRows,
    kMsgFull, kMsgEmpty, 0, kMsgNotPresent, IpShFlowInsert, IpShFlowRemove,
    &CCliSession::SetIpShFlowParams,
};

}  // namespace

// A flow goes in at its priority, or after the last flow; the flows from
// there on move one down.
CliResult CCliSession::AddIpShFlow(const CliNode*)
{
    char prWord[CLI_TOKEN_SIZE] = {};
    // NumberedRowId parses PR: into state.index and keeps the raw word for messages.
    if (const CliResult r = NumberedRowId(kFlows, 0, true, prWord))
        return r;
    const uint32_t used = TabRowCount(kTable);
    if (used >= kIpShFlowRows)
        return ReportMessage(kMsgFull);
    // A priority past the used flows is pulled back to the end. Example: with 5 flows, PR:9
    // creates the flow at priority 5.
    return NumberedRowCreate(kFlows, state.index < used ? state.index : used, prWord);
}

CliResult CCliSession::ClearIpShFlow(const CliNode*) { return NumberedRowClear(kFlows); }
CliResult CCliSession::SetIpShFlow(const CliNode*) { return NumberedRowSet(kFlows); }

CliResult CCliSession::MoveIpShFlow(const CliNode*)
{
    if (cursor > 0)
        --cursor;
    char firstWord[CLI_TOKEN_SIZE] = {};
    // The raw word is saved before ParsePriorityArg moves the cursor on, so an error can quote it.
    CopyWord(firstWord, Token(cursor));
    CliResult r = ParsePriorityArg(kHelpMove, false);
    if (r != 0)
        return r;
    const uint32_t from = state.index;
    if (cursor >= tokenCount)
        return ReportMessage(kMsgParamExpectedArg, "PR:");
    char secondWord[CLI_TOKEN_SIZE] = {};
    CopyWord(secondWord, Token(cursor));
    r = ParsePriorityArg(kHelpMove, false);
    if (r != 0)
        return r;
    const uint32_t to = state.index;
    // Presence is checked only after both priorities have parsed, so syntax errors are reported
    // first.
    if (!FlowsPresent())
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (from > kLastPriority)
        return ReportMessage(CLI_MSG_INVALID_VALUE, firstWord);
    if (to > kLastPriority)
        return ReportMessage(CLI_MSG_INVALID_VALUE, secondWord);
    // The source flow must exist; the destination priority only has to be in range.
    if (const CliResult absent = ReportRowMissing(kTable, from, kMsgEmpty, kMsgNotPresent)) return absent;
    if (const CliResult r = ReportTrailingTokens(kHelpMove)) return r;
    const int moved = IpShFlowMove(from, to);
    if (moved != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(moved), secondWord);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetIpShFlowParams(uint32_t row)
{
    // Each token is keyword:value. The first failure stops the loop, and tokens already applied
    // stay stored.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* p = CliFindParamRow(CliIpShFlowParamTable, word);
        if (!p)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, word);
        // The value starts right after the matched keyword.
        const char* value = word + std::strlen(p->keyword);
        const auto r16 = static_cast<uint16_t>(row);
        int code = CFG_SUCCESS;
        switch (p->paramId) {
        case kFieldDescr: code = CliSetFieldText(kTable, r16, kFieldDescr, value, kDescrMax); break;
        case kFieldDir: code = CliSetFieldByteByParser(kTable, r16, kFieldDir, value, IpShParseDirection); break;
        case kFieldRule: code = CliSetFieldByteByParser(kTable, r16, kFieldRule, value, IpShParseFlowRule); break;
        case kFieldCheck: code = CliSetFieldByteByParser(kTable, r16, kFieldCheck, value, IpShParseCheckPoint); break;
        case kFieldLowBw:
        case kFieldHighBw: code = CliSetFieldU32(kTable, r16, p->paramId, value); break;
        case kFieldIp: {
            cIpShAddr a;
            uint32_t addr = 0;
            uint32_t mask = 0;
            // NONE and ANY match without regard to case; the # and * forms must match exactly.
            if (TxtEqualNoCase(value, "NONE") || std::strcmp(value, "#") == 0) {
                a.SetNone();
            } else if (TxtEqualNoCase(value, "ANY") || std::strcmp(value, "*") == 0) {
                a.SetAny();
            } else if (std::strchr(value, '/') && ValParseIPv4Prefix(value, &addr, &mask) == 2) {
                a.SetSubnet(addr, mask);
            } else {
                // Starts from the any form before the range parser fills in the value.
                a.SetAny();
                code = a.range.Parse(value);
                if (code != CFG_SUCCESS)
                    break;
            }
            uint32_t length = sizeof a;
            // The whole cIpShAddr is stored as one parameter.
            code = TabSetParam(kTable, row, kFieldIp, &a, &length);
            break;
        }
        default: code = CFG_INVALID_PARAM_ID; break;
        }
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), word);
    }
    return 0;
}

// ------------------------------------------------------------ D IPSH FLOW

CliResult CCliSession::ShowIpShFlows(const CliNode*)
{
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // By default every priority is shown.
    state.first = 0;
    state.last = kLastPriority;
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt))
        return HelpShowIpShFlow(helpAt);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        if (!CliTokenHasKeyword(word, "PR:"))
            return ReportMessage(kMsgUnexpected, word);
        const char* value = word + 3;
        uint16_t number = 0;
        // PR:n narrows the list to that one existing flow, and PR:A keeps all; when several
        // filters are given, the last one wins.
        if (ValParseU16(value, &number)) {
            if (number > kLastPriority)
                return ReportStoreResult(CFG_OUT_OF_RANGE, word);
            if (!TabRowExists(kTable, number))
                return ReportMessage(kMsgNotPresent);
            state.first = state.last = number;
        } else if (!TxtEqualNoCase(value, "A")) {
            return ReportStoreResult(CFG_INVALID_VALUE, word);
        }
    }
    // Counts the flows printed by the paged continuation.
    state.found = 0;
    out.AppendText("\r\n\r\n");
    CliAppendTableStatusLine(kTable, out, 0);
    AppendHeader(out);
    if (TabIsEmpty(kTable))
        return FinishCentred(out, "*** NO IP SHAPING FLOWs DEFINED ***");
    // Paging starts at the first priority of the filter; ShowIpShFlowsNext prints one flow per
    // call.
    state.index = state.first;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpShFlowsNext);
}

CliResult CCliSession::ShowIpShFlowsNext(const CliNode*)
{
    // Each call prints one flow and ends the output once NumberedRowNext finds no more.
    out.Clear();
    cIpShFlow f{};
    uint32_t pr = 0;
    if (!NumberedRowNext(kTable, kIpShFlowRows, &f, sizeof f, &pr))
        return FinishOutput(out);
    AppendFlow(out, pr, f);
    ++state.found;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpShFlowsNext);
}

CliResult CCliSession::HelpShowIpShFlow(uint32_t helpIndex)
{
    out.AppendText("\r\n\r\n")
        .AppendText("D IPSH FLOW                          Display all IPSH flows")
        .AppendNewline()
        .AppendText("D IPSH FLOW filter:val [filter:val]  Display any IPSH flow matching the")
        .AppendNewline()
        .AppendText("                                     specified filter(s)")
        .AppendText("\r\n\r\n")
        .AppendText("Allowed filters:")
        .AppendText("\r\n\r\n")
        .AppendTextWidth("PR:", -11)
        .AppendText("Priority of IPSH flow [A, 0..254]")
        .AppendNewline()
        .AppendNewline()
        .AppendText("IP Shaping flow parameters:")
        .AppendText("\r\n\r\n");
    // Lists the flow parameters after the fixed text, starting from the help token's position.
    return ListParamTable(CliIpShFlowParamTable, helpIndex, kListingWidth);
}
