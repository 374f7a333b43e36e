// The packet tracer commands: IPFLOW PARAM and IPFLOW FILTER ADD, CLEAR,
// DISPLAY and SET.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/numbered_rows.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/lb_flow_tables.h"
#include "confdb/tables/rows_ip.h"

namespace {

// Implements the IPFLOW tracer commands of the command line session. PARAM prints the tracer size
// and the recirculation setting read from the IP router port. FILTER lists, adds, clears or
// changes the filters kept as numbered rows 0..31 of a configuration table; add, clear and set go
// through the numbered-row helpers described by kFilters, which call SetIpFlowFilterParams to turn
// keyword tokens into field writes. Network and port fields come as source and destination pairs
// with a mode byte, where 0 means one value set for both sides and 1 means separate values. The
// listing is paged: ShowIpFlowFilters writes the header, then ShowIpFlowFiltersNext writes one
// filter per call.
constexpr uint16_t kTable = 4113;
// Filter ids run from 0 to 31.
constexpr uint32_t kFilterCount = 32;
// Stored in the SRES field for INT and for * or ANY, and shown again as those words.
constexpr uint16_t kResInternal = 0xFFFC;
constexpr uint16_t kResAny = 0xFFFD;

// Parameter numbers of the IP router port that ShowIpFlowParam reads; reading 32 is also the
// router presence test.
constexpr uint16_t kRouterTracerSize = 31;
constexpr uint16_t kRouterTracerRecircle = 32;

constexpr uint32_t kHelpParam = 388;
constexpr uint32_t kHelpFilter = 389;
constexpr uint32_t kHelpDisplay = 390;

constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgFull = 515;
constexpr CliMessageCode kMsgEmpty = 516;
constexpr CliMessageCode kMsgExists = 517;
constexpr CliMessageCode kMsgNotPresent = 518;

// Parameter ids of the filter table; the NET: and PO: keywords write the mode fields 2 and 6.
enum : uint16_t {
    kFieldNetMode = 2,
    kFieldSrcNet = 3,
    kFieldDstNet = 4,
    kFieldProtocol = 5,
    kFieldPortMode = 6,
    kFieldSrcPorts = 7,
    kFieldDstPorts = 8,
    kFieldSrcRes = 9,
};

constexpr char kRule[] =
    "-------------------------------------------------------------------------------";

// True when the router's recirculation parameter can be read and the filter table exists; the
// listing and kFilters use it as the presence test.
bool RouterPresent() {
    uint8_t value = 0;
    uint32_t length = sizeof value;
    return PortGetIpRouterParam(kRouterTracerRecircle, &value, &length) == CFG_SUCCESS && TabExists(kTable);
}

// Decides whether the listing prints a ports line: true for a protocol list, any, TCP/UDP, or
// codes 6 and 17.
bool CarriesPorts(const cIpProtocolSel& p) {
    return p.list != 0 || p.code == cIpProtocolSel::kAny || p.code == cIpProtocolSel::kTcpUdp || p.code == 6 ||
           p.code == 17;
}

// Stores one field from a copy, because TabSetParam takes a writable value and length; returns the
// table manager's code.
template <typename T>
int SetField(uint32_t row, uint16_t field, const T& value) {
    T copy = value;
    uint32_t length = sizeof copy;
    return TabSetParam(kTable, row, field, &copy, &length);
}

// Errors are ignored; value starts at 0, so a read that writes nothing yields 0.
uint8_t ByteOf(uint32_t row, uint16_t field) {
    uint8_t value = 0;
    uint32_t length = sizeof value;
    TabGetParam(kTable, row, field, &value, &length);
    return value;
}

// An address text: a.b.c.d/n is a subnet, else a range, a list or any.
int ParseNet(const char* text, cIpShAddr* net) {
    // Starts from any. Only text with a slash that ValParseIPv4Prefix parses with result 2 becomes
    // a subnet; any other text, including a failed prefix, goes to the range parser.
    net->SetAny();
    uint32_t addr = 0;
    uint32_t mask = 0;
    if (std::strchr(text, '/') && ValParseIPv4Prefix(text, &addr, &mask) == 2) {
        net->SetSubnet(addr, mask);
        return CFG_SUCCESS;
    }
    return net->range.Parse(text);
}

// "*" or "ANY", "INT", or an Ip resource number with or without "Ip-".
int ParseSourceRes(const char* text, uint16_t* number) {
    if (TxtEqualNoCase(text, "*") || TxtEqualNoCase(text, "ANY")) {
        *number = kResAny;
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "INT")) {
        *number = kResInternal;
        return CFG_SUCCESS;
    }
    // The three-character prefix is skipped, so Ip-12 and 12 both store 12.
    if (CliTokenHasKeyword(text, "IP-"))
        text += 3;
    return ValParseU16(text, number) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// The field's bytes are copied into a cIpShAddr. A subnet is written as a prefix, followed by a
// fixed 20-space fill when width is non-zero; any other value is formatted and padded to width.
void AppendNet(cTextStream& out, const uint8_t* field, int32_t width) {
    cIpShAddr net;
    std::memcpy(&net, field, sizeof net);
    if (net.IsSubnet()) {
        TxtAppendIPv4Prefix(out, net.range.first, net.mask);
        if (width != 0)
            out.AppendSpaces(20);
        return;
    }
    char text[64];
    out.AppendTextWidth(net.range.Format(text, sizeof text), width);
}

// Writes the id and networks, then the source resource and protocol, then the ports if the
// protocol carries them, then a rule. The destination network and the destination ports appear
// only when their mode byte is 1.
void AppendFilter(cTextStream& out, uint32_t id, const cIpFlowFilter& f) {
    out.AppendUIntFormat(id, -4, 1);
    // SNET and SPO keep their fill even when nothing follows them.
    AppendNet(out, f.srcNet, -38);
    if (f.netEither == 1)
        AppendNet(out, f.dstNet, 0);
    out.AppendNewline().AppendSpaces(4);
    if (f.srcRes == kResAny || f.srcRes == kResInternal) {
        out.AppendTextWidth(f.srcRes == kResAny ? "*" : "INT", -38);
    } else {
        // Ip- takes 3 characters, so the number is padded to 35 and ends at the same 38-character
        // mark as the other fields.
        out.AppendText("Ip-").AppendUIntFormat(f.srcRes, -35, 1);
    }
    char text[64];
    out.AppendText(cIpProtocolSel::Format(f.protocol, text, sizeof text)).AppendNewline();
    if (CarriesPorts(f.protocol)) {
        out.AppendSpaces(4);
        out.AppendTextWidth(cPortRange::Format(f.srcPorts, text, sizeof text), -38);
        if (f.portEither == 1)
            out.AppendText(cPortRange::Format(f.dstPorts, text, sizeof text));
        out.AppendNewline();
    }
    out.AppendText(kRule).AppendNewline();
}

}  // namespace

// Keyword table of the filter parameters, ended by a null entry; it gives the field each keyword
// writes and the help text. NET: and PO: name the mode fields, which SetIpFlowFilterParams turns
// into writes of both sides.
constexpr CliParamDesc CliIpFlowFilterParamTable[] = {
    {"SNET:",
     "Source Ip Network Range:\r\n"
     "           a single IP address [0.0.0.1-255.255.255.255] or subnet [x.x.x.x/y]",
     kTable, kFieldSrcNet, 0},
    {"DNET:",
     "Destination Ip Network Range:\r\n"
     "           a single IP address [0.0.0.1-255.255.255.255] or subnet [x.x.x.x/y]",
     kTable, kFieldDstNet, 0},
    {"NET:",
     "Source OR Destination Ip Network Range:\r\n"
     "           a single IP address [0.0.0.1-255.255.255.255] or subnet [x.x.x.x/y]",
     kTable, kFieldNetMode, 0},
    {"PROT:", "Internet Protocol:", kTable, kFieldProtocol, 0},
    {"SPO:", "Source Ports Range: <Optional for PROT:TCP/UDP>", kTable, kFieldSrcPorts, 0},
    {"DPO:", "Destination Ports Range: <Optional for PROT:TCP/UDP>", kTable, kFieldDstPorts, 0},
    {"PO:", "Source or Destination Ports Range: <Optional for PROT:TCP/UDP>", kTable, kFieldPortMode, 0},
    {"SRES:", "Source Ip resource [Ip-1..Ip-999, INT, *]", kTable, kFieldSrcRes, 0},
    {nullptr, nullptr, 0, 0, 0},
};

CliResult CCliSession::ShowIpFlowParam(const CliNode*)
{
    // Any token after PARAM other than ? is refused as unexpected.
    if (cursor < tokenCount && cursor < CLI_MAX_TOKENS) {
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(kHelpParam, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    uint16_t size = 0;
    uint32_t length = sizeof size;
    // A failed size read is reported as service not present.
    if (PortGetIpRouterParam(kRouterTracerSize, &size, &length) != CFG_SUCCESS)
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint8_t recircle = 0;
    length = sizeof recircle;
    // A failed read leaves 0, which prints as NO.
    PortGetIpRouterParam(kRouterTracerRecircle, &recircle, &length);
    out.AppendText("\r\n\r\n")
        .AppendText("Parameter  Value                  Description")
        .AppendNewline()
        .AppendText(kRule)
        .AppendNewline();
    out.AppendTextWidth("SIZE:", -11).AppendUIntFormat(size, -23, 1).AppendText("Tracer packets number").AppendNewline();
    out.AppendTextWidth("RECIRCLE:", -11)
        .AppendTextWidth(recircle ? "YES" : "NO", -23)
        .AppendText("Tracer packet recirculation")
        .AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::IpFlowFilter(const CliNode*)
{
    // FILTER with no further token lists every filter.
    if (cursor >= tokenCount)
        return ShowIpFlowFilters(nullptr);
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowHelp(kHelpFilter, cursor);
    // Any other token selects a subcommand from CliTableIpflowFilter.
    return Dispatch(CliTableIpflowFilter);
}

namespace {

// Describes the filter rows to the numbered-row helpers: the table, ID: keyword, parameter table,
// name, id range 0..31 and presence test, then the messages for full, empty, existing and missing
// rows, the create and delete calls and the parameter setter.
const CliNumberedRows kFilters = {
    kTable, "ID:", CliIpFlowFilterParamTable, "Ipflow filter", 0, kFilterCount - 1, RouterPresent, 0,
    kMsgFull, kMsgEmpty, kMsgExists, kMsgNotPresent, IpFlowCreate, IpFlowDelete,
    &CCliSession::SetIpFlowFilterParams,
};

}  // namespace

CliResult CCliSession::AddIpFlowFilter(const CliNode*) { return NumberedRowAdd(kFilters); }
CliResult CCliSession::ClearIpFlowFilter(const CliNode*) { return NumberedRowClear(kFilters); }
CliResult CCliSession::SetIpFlowFilter(const CliNode*) { return NumberedRowSet(kFilters); }

// Reads the remaining tokens as keyword:value pairs and writes each one to row. The first bad
// token stops the loop with its error, and the writes made for earlier tokens stay; returns 0 when
// every token is stored.
CliResult CCliSession::SetIpFlowFilterParams(uint32_t row)
{
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const char* keyword = nullptr;
        uint16_t field = 0;
        // SIP: is another spelling of SRES:; it is tested first and is not in the keyword table or
        // its help.
        if (CliTokenHasKeyword(word, "SIP:")) {
            keyword = "SIP:";
            field = kFieldSrcRes;
        } else {
            for (const CliParamDesc* p = CliIpFlowFilterParamTable; p->keyword; ++p)
                if (CliTokenHasKeyword(word, p->keyword)) {
                    keyword = p->keyword;
                    field = p->paramId;
                    break;
                }
        }
        if (!keyword)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, word);
        const char* value = word + std::strlen(keyword);
        int code = CFG_SUCCESS;
        switch (field) {
        case kFieldNetMode:
        case kFieldSrcNet:
        case kFieldDstNet: {
            cIpShAddr net;
            code = ParseNet(value, &net);
            if (code != CFG_SUCCESS)
                break;
            // NET: writes the same network to source and destination and then sets mode 0; a
            // failure partway leaves the fields already written.
            if (field == kFieldNetMode) {
                code = SetField(row, kFieldSrcNet, net);
                if (code == CFG_SUCCESS)
                    code = SetField(row, kFieldDstNet, net);
                if (code == CFG_SUCCESS)
                    code = SetField<uint8_t>(row, kFieldNetMode, 0);
                break;
            }
            code = SetField(row, field, net);
            if (code == CFG_SUCCESS && ByteOf(row, kFieldNetMode) == 0) {
                cIpShAddr any;
                any.SetAny();
                code = SetField(row, field == kFieldSrcNet ? kFieldDstNet : kFieldSrcNet, any);
                if (code == CFG_SUCCESS)
                    code = SetField<uint8_t>(row, kFieldNetMode, 1);
            }
            break;
        }
        case kFieldProtocol: {
            cIpProtocolSel protocol{};
            code = cIpProtocolSel::Parse(value, &protocol);
            if (code == CFG_SUCCESS)
                code = SetField(row, kFieldProtocol, protocol);
            break;
        }
        case kFieldPortMode:
        case kFieldSrcPorts:
        case kFieldDstPorts: {
            cPortRange ports{};
            code = cPortRange::Parse(value, &ports);
            if (code != CFG_SUCCESS)
                break;
            if (field == kFieldPortMode) {
                code = SetField(row, kFieldSrcPorts, ports);
                if (code == CFG_SUCCESS)
                    code = SetField(row, kFieldDstPorts, ports);
                if (code == CFG_SUCCESS)
                    code = SetField<uint8_t>(row, kFieldPortMode, 0);
                break;
            }
            code = SetField(row, field, ports);
            // Same rule as the networks: after PO:, a single SPO: or DPO: sets the other side to
            // all ports and the mode to 1.
            if (code == CFG_SUCCESS && ByteOf(row, kFieldPortMode) == 0) {
                cPortRange all{};
                all.InitAll();
                code = SetField(row, field == kFieldSrcPorts ? kFieldDstPorts : kFieldSrcPorts, all);
                if (code == CFG_SUCCESS)
                    code = SetField<uint8_t>(row, kFieldPortMode, 1);
            }
            break;
        }
        case kFieldSrcRes: {
            uint16_t number = 0;
            code = ParseSourceRes(value, &number);
            if (code == CFG_SUCCESS)
                code = SetField(row, kFieldSrcRes, number);
            break;
        }
        // Reached only if the keyword table names a field that is not handled here.
        default: code = CFG_INVALID_PARAM_ID; break;
        }
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), word);
    }
    return 0;
}

// Checks the router, narrows the range to one id when an ID: argument is given, writes the header
// and hands over to ShowIpFlowFiltersNext through MoreOutput.
CliResult CCliSession::ShowIpFlowFilters(const CliNode*)
{
    if (!RouterPresent())
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.first = 0;
    state.last = kFilterCount - 1;
    char word[CLI_TOKEN_SIZE] = {};
    if (cursor < tokenCount && cursor < CLI_MAX_TOKENS) {
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(kHelpDisplay, cursor);
        const CliResult r = ParseIdArgWord("ID:", nullptr, nullptr, false, word);
        if (r != 0)
            return r;
        // After a successful parse the single id is taken from state.index.
        state.first = state.last = state.index;
    }
    // An id of 32 or above is reported with the text the user gave.
    if (state.first >= kFilterCount || state.last >= kFilterCount)
        return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    // A single requested id must name an existing row; the word test limits this to the case where
    // an argument was given.
    if (state.first == state.last && word[0] != '\0' && !TabRowExists(kTable, state.first))
        return ReportMessage(kMsgNotPresent, word);
    // An empty table gives a single message instead of a header with no rows.
    if (TabIsEmpty(kTable))
        return ReportMessage(kMsgEmpty);
    CliAppendTableStatusLine(kTable, out, 2);
    out.AppendText(kRule).AppendNewline();
    out.AppendText("ID: SNET:/NET:                            DNET:").AppendNewline();
    out.AppendText("    SRES:                                 PROT:").AppendNewline();
    out.AppendText("    SPO:/PO:                              DPO:").AppendNewline();
    out.AppendText(kRule).AppendNewline();
    // The paged calls start from the first id of the range.
    state.index = state.first;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpFlowFiltersNext);
}

// Writes the next filter as one page and schedules itself again; when NumberedRowNext finds no
// further row, the output ends.
CliResult CCliSession::ShowIpFlowFiltersNext(const CliNode*)
{
    // Clears what the previous page committed, so each page holds one filter.
    out.Clear();
    cIpFlowFilter f{};
    uint32_t id = 0;
    if (!NumberedRowNext(kTable, kFilterCount, &f, sizeof f, &id))
        return FinishOutput(out);
    AppendFilter(out, id, f);
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpFlowFiltersNext);
}
