// The IP access-list commands: A, C, S, M, D IPACL, D IPACLE and the
// forwarding test F IPACL.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// The access-list table id, used in every TabExists, TabIsFull and parameter-table entry in this
// file.
constexpr uint16_t kTable = 4111;
constexpr uint16_t kIpRouterPortType = 180;
// Priorities run from 0 to 255. Any PR value above this is rejected as invalid before the rule
// count is consulted.
constexpr uint32_t kLastPriority = 255;
// The longest description accepted after unquoting. The stored field is one byte longer, for the
// terminator.
constexpr uint32_t kDescrMax = 70;
constexpr uint32_t kHelpShowIpAcl = 54;
constexpr uint32_t kHelpMoveIpAcl = 55;
// The column width passed to ListParamTableWithTitle for the F IPACL argument help.
constexpr uint32_t kListingWidth = 10;

constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgParameterArgExpected = 77;
constexpr CliMessageCode kMsgValueExpected = 78;
constexpr CliMessageCode kMsgConflicting = 111;
constexpr CliMessageCode kMsgListNotPresent = 168;
constexpr CliMessageCode kMsgInvalidListType = 171;
constexpr CliMessageCode kMsgFull = 237;
constexpr CliMessageCode kMsgEmpty = 238;
constexpr CliMessageCode kMsgNotPresent = 239;
constexpr CliMessageCode kMsgInvalidIndex = 240;

enum : uint16_t {
    // These ids are the parameter ids of table 4111. The same numbers appear in the switch of
    // IpAclParseField.
    kFieldSa = 2,
    kFieldDa = 3,
    kFieldProt = 4,
    kFieldSpo = 5,
    kFieldDpo = 6,
    // PO has no field of its own in IpAclParseField. Its range is stored in the SPO field, and the
    // po flag records that it applies to either port.
    kFieldPo = 7,
    kFieldType = 10,
    kFieldTosIn = 12,
    kFieldTosOut = 13,
    kFieldTi = 14,
    kFieldDescr = 15,
    kFieldIpcos = 16,
    kFieldIcmp = 17,
    kFieldSres = 18,
    kFieldDres = 19,
};

// IP router parameters shown by the listing and used by the test.
enum : uint16_t { kRtrAcl = 15, kRtrAclBypass = 16, kRtrCos = 17, kRtrCosDft = 18 };

// Shared help text. The add table and the set table both append it so their wording stays the
// same.
#define IPACL_HELP_SA                                                                                   \
    "           a single IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n"                   \
    "           or two IP addresses separated by ':' (colon) or * (any) or\r\n"                    \
    "           the name of an IP/IR/RU/MR list between single quotes."
#define IPACL_HELP_PROT                                                                                 \
    "           a protocol mnemonic or decimal value [0..255] or * (any) or\r\n"                  \
    "           TCPUDP (both TCP and UDP) or the name of an IPT/RU/MR list\r\n"                   \
    "           between single quotes."
#define IPACL_HELP_PORTS                                                                                \
    "           a single port mnemonic or decimal value [0..65535] or two port\r\n"              \
    "           values separated by ':' (colon) or * (any port) or the name\r\n"                 \
    "           of a TUP/RU/MR list between single quotes."
#define IPACL_HELP_ICMP                                                                                 \
    "           * (any), NONE or #, an ICMP type mnemonic or decimal value\r\n"                   \
    "           or the name of an ICMPT/RU/MR list between single quotes."
#define IPACL_HELP_TOS_I                                                                                \
    "           * (any) or 'p-t' where 'p' is the precedence [0..7, *] and\r\n"                  \
    "           't' up to five TOS values [D, T, R, C, N, *] or six DS bits\r\n"                  \
    "           [0, 1, x] where 'x' is not tested."
#define IPACL_HELP_TOS_O                                                                                \
    "           * (unchanged) or 'p-t' where 'p' is the precedence [0..7, *]\r\n"                \
    "           and 't' one TOS value [D, T, R, C, N, *] or six DS bits\r\n"                     \
    "           [0, 1, x] where 'x' is left unchanged."
#define IPACL_HELP_RES                                                                                  \
    "           * (any), INT (internal), an Ip resource (Ip-n) or the name\r\n"                  \
    "           of a CR/RU/MR list between single quotes."
// Describes the TI text accepted by IpParseDayTimeRange, with "MO-FR,08:00-18:00" as the example.
#define IPACL_HELP_TI                                                                                   \
    "           the format 'days,hh:mm-hh:mm']. Days are NONE, ALL, a\r\n"                        \
    "           day [MO, TU, WE, TH, FR, SA, SU], days joined by '+' or a\r\n"                    \
    "           range of days joined by '-' (E.g. MO-FR,08:00-18:00)."

// The first table (A IPACL).
constexpr CliParamDesc kIpAclAddParamTable[] = {
    {"DESCR:", "Entry description.                                      <Optional>\r\n"
               "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", kTable, kFieldDescr, 0},
    {"TYPE:", "Access list type [DENY, PERMIT]                         <Mandatory>", kTable, kFieldType, 0},
    {"SA:", "Source IP Addresses Range:                              <Mandatory>\r\n" IPACL_HELP_SA, kTable,
     kFieldSa, 0},
    {"DA:", "Destination IP Addresses Range:                         <Mandatory>\r\n" IPACL_HELP_SA, kTable,
     kFieldDa, 0},
    {"PROT:", "Internet Protocol:                                      <Mandatory>\r\n" IPACL_HELP_PROT, kTable,
     kFieldProt, 0},
    {"PO:", "Source or destination Ports Range:\r\n" IPACL_HELP_PORTS
            "\r\n                           <Mandatory for PROT:*|TCP|UDP|TCPUDP|'List'>",
     kTable, kFieldPo, 0},
    {"SPO:", "Source Ports Range:\r\n" IPACL_HELP_PORTS
             "\r\n                           <Mandatory for PROT:*|TCP|UDP|TCPUDP|'List'>",
     kTable, kFieldSpo, 0},
    {"DPO:", "Destination Ports Range:\r\n" IPACL_HELP_PORTS
             "\r\n                           <Mandatory for PROT:*|TCP|UDP|TCPUDP|'List'>",
     kTable, kFieldDpo, 0},
    {"ICMP-TYPE:", "ICMP message type:                                      <Optional>\r\n" IPACL_HELP_ICMP,
     kTable, kFieldIcmp, 0},
    {"TOS-I:", "Input TOS or DS field:                                  <Optional>\r\n" IPACL_HELP_TOS_I, kTable,
     kFieldTosIn, 0},
    {"TOS-O:", "Output TOS or DS field:                                 <Optional>\r\n" IPACL_HELP_TOS_O, kTable,
     kFieldTosOut, 0},
    {"SRES:", "Source Ip resource.                                     <Optional>\r\n" IPACL_HELP_RES, kTable,
     kFieldSres, 0},
    {"DRES:", "Destination Ip resource.                                <Optional>\r\n" IPACL_HELP_RES, kTable,
     kFieldDres, 0},
    {"IPCOS:", "Ip Class of Service [DFT, HIGH, NORMAL, LOW or D, H, N, L]  <Optional>", kTable, kFieldIpcos, 0},
    {"TI:", "Time interval for the IPACL entry validity [#, ALL, *, string in  <Optional>\r\n" IPACL_HELP_TI,
     kTable, kFieldTi, 0},
    {nullptr, nullptr, 0, 0, 0},
};

}  // namespace

// The second table (S IPACL and the help of C, M and D IPACL).
constexpr CliParamDesc CliIpAclParamTable[] = {
    {"DESCR:", "Entry description.\r\n"
               "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", kTable, kFieldDescr, 0},
    {"TYPE:", "Access list type [DENY, PERMIT]", kTable, kFieldType, 0},
    {"SA:", "Source IP Addresses Range:\r\n" IPACL_HELP_SA, kTable, kFieldSa, 0},
    {"DA:", "Destination IP Addresses Range:\r\n" IPACL_HELP_SA, kTable, kFieldDa, 0},
    {"PROT:", "Internet Protocol:\r\n" IPACL_HELP_PROT, kTable, kFieldProt, 0},
    {"PO:", "Source or destination Ports Range:\r\n" IPACL_HELP_PORTS, kTable, kFieldPo, 0},
    {"SPO:", "Source Ports Range:\r\n" IPACL_HELP_PORTS, kTable, kFieldSpo, 0},
    {"DPO:", "Destination Ports Range:\r\n" IPACL_HELP_PORTS, kTable, kFieldDpo, 0},
    {"ICMP-TYPE:", "ICMP message type.\r\n" IPACL_HELP_ICMP, kTable, kFieldIcmp, 0},
    {"TOS-I:", "Input TOS or DS field:\r\n" IPACL_HELP_TOS_I, kTable, kFieldTosIn, 0},
    {"TOS-O:", "Output TOS or DS field:\r\n" IPACL_HELP_TOS_O, kTable, kFieldTosOut, 0},
    {"SRES:", "Source Ip resource:\r\n" IPACL_HELP_RES, kTable, kFieldSres, 0},
    {"DRES:", "Destination Ip resource:\r\n" IPACL_HELP_RES, kTable, kFieldDres, 0},
    {"IPCOS:", "Ip Class of Service [DFT, HIGH, NORMAL, LOW or D, H, N, L]", kTable, kFieldIpcos, 0},
    {"TI:", "Time interval for the IPACL entry validity [#, ALL, *, string in\r\n" IPACL_HELP_TI, kTable, kFieldTi,
     0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Arguments of F IPACL, for its help.
constexpr CliParamDesc kTestArgTable[] = {
    {"SrcAddr", "Source IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kTable, 0, 0},
    {"DstAddr", "Destination IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kTable, 0, 0},
    {"TOS", "Input TOS or DS field: 'p-t' [0..7]-[D, T, R, C, N] or six DS\r\n"
            "           bits [0, 1] or a hexadecimal byte [00..FF]", kTable, 0, 0},
    {"Protocol", "Internet Protocol: a protocol mnemonic or decimal value [0..255]", kTable, 0, 0},
    {"SrcPort", "Source port mnemonic or decimal value [0..65535]\r\n"
                "           Only for TCP and UDP protocols.", kTable, 0, 0},
    {"DstPort", "Destination port mnemonic or decimal value [0..65535]\r\n"
                "           Only for TCP and UDP protocols.", kTable, 0, 0},
    {"IcmpType", "ICMP message type mnemonic or decimal value.\r\n"
                 "           Only for ICMP protocol.", kTable, 0, 0},
    {"SrcRes", "Source Ip resource [INT, Ip-n, *]", kTable, 0, 0},
    {"DstRes", "Destination Ip resource [Ip-n, *]                      <Optional>", kTable, 0, 0},
    {"Time", "Day of week and time in the format 'dd,hh:mm' where 'dd' is a\r\n"
             "           day [MO, TU, WE, TH, FR, SA, SU] (E.g. MO,08:30)      <Optional>", kTable, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

bool StartsWithNoCase(const char* token, const char* keyword) {
    for (; *keyword; ++token, ++keyword)
        if (*token == '\0' || TxtToUpper(*token) != TxtToUpper(*keyword))
            return false;
    return true;
}

const CliParamDesc* FindKeyword(const CliParamDesc* table, const char* token) {
    // The null keyword ends the table. The first entry whose keyword prefixes the token wins, so
    // the order of entries matters.
    for (; table->keyword; ++table)
        if (StartsWithNoCase(token, table->keyword))
            return table;
    return nullptr;
}

bool ProtAllowsPorts(const cIpProtocolSel& p) {
    // Ports are allowed for a list, any protocol, TCP plus UDP, or a numeric protocol that
    // IpProtocolHasPorts accepts. Codes above 255 are checked only against the two special codes.
    return p.list != 0 || p.code == cIpProtocolSel::kAny || p.code == cIpProtocolSel::kTcpUdp ||
           (p.code <= 255 && IpProtocolHasPorts(p.code));
}

bool ProtAllowsIcmp(const cIpProtocolSel& p) {
    // An ICMP type is allowed for a list, any protocol, or protocol 1.
    return p.list != 0 || p.code == cIpProtocolSel::kAny || p.code == 1;
}

uint32_t RouterParam(uint16_t id) {
    uint32_t value = 0;
    uint32_t length = sizeof value;
    // The value starts at 0 and the call's status is not checked. Callers read that 0 as NO,
    // DISABLED or the '*' bypass.
    PortGetIpRouterParam(id, &value, &length);
    return value;
}

bool RouterPresent() { return PortTypePresent(kIpRouterPortType) && TabExists(kTable); }

// Every column is written through here with the width negated for AppendTextWidth, so the
// listing's rows line up under the header.
void AppendPadded(cTextStream& out, const char* text, int32_t width) { out.AppendTextWidth(text, -width); }

// The header's three rows name the columns that AppendRule writes in the same order: type, SA,
// PROT and ICMP, then IPCOS, DA and ports, then TOS-O, TOS-I and resources, then TI.
void AppendHeader(cTextStream& out) {
    out.AppendRepeat('-', 79).AppendNewline();
    out.AppendText("PR: [DESCR:]").AppendNewline();
    out.AppendText("    TYPE:  SA:                             PROT:              ICMP-TYPE:").AppendNewline();
    out.AppendText("    IPCOS: DA:                             SPO:/PO:           DPO:").AppendNewline();
    out.AppendText("    TOS-O: TOS-I:                          SRES:              DRES:").AppendNewline();
    out.AppendText("           TI:").AppendNewline();
    out.AppendRepeat('-', 79).AppendNewline();
}

void AppendRouterLines(cTextStream& out) {
    out.AppendNewline().AppendNewline();
    AppendPadded(out, "IPRTR resource parameters:", 28);
    out.AppendText("ACL:");
    AppendPadded(out, RouterParam(kRtrAcl) ? "YES" : "NO", 10);
    out.AppendText("ACLBYPASS:");
    const uint32_t bypass = RouterParam(kRtrAclBypass);
    // A bypass of 0 is shown as '*' and all ones as '#'. Any other value is printed as an IPv4
    // address.
    if (bypass == 0)
        out.AppendChar('*');
    else if (bypass == 0xFFFFFFFF)
        out.AppendChar('#');
    else
        TxtAppendIPv4(out, bypass, 1);
    out.AppendNewline().AppendSpaces(28).AppendText("COS:");
    AppendPadded(out, RouterParam(kRtrCos) ? "ENABLED" : "DISABLED", 10);
    out.AppendText("COSDFT:").AppendText(IpCosName(RouterParam(kRtrCosDft)));
}

// The default window is every day from minute 0 to the last minute, meaning always valid.
bool TiIsDefault(const cDayTimeRange& ti) {
    return ti.days == cDayTimeRange::kAllDays && ti.from == 0 && ti.to == cDayTimeRange::kLastMinute;
}

void AppendRule(cTextStream& out, uint32_t position, const cIpAclRule& rule, bool extended) {
    char text[96] = {};
    out.AppendUIntWidth(position, -4);
    // The stored description may fill its field with no terminator. This copy is one byte longer,
    // so it can always be printed as a string.
    char descr[sizeof rule.descr + 1] = {};
    std::memcpy(descr, rule.descr, strnlen(rule.descr, sizeof rule.descr));
    if (descr[0] != '\0')
        out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline().AppendSpaces(4);
    AppendPadded(out, IpAclTypeName(rule.type), 7);
    // The single text buffer is reused for each column. This works because every formatted string
    // is appended before the next one is written into it.
    AppendPadded(out, IpFormatRangeOrList(rule.sa, text, sizeof text), 32);
    AppendPadded(out, IpFormatProtocolSel(rule.prot, text, sizeof text), 19);
    // The ICMP column is filled only when the protocol permits an ICMP type, and the ports row
    // only when ports are allowed.
    if (ProtAllowsIcmp(rule.prot))
        out.AppendText(rule.icmpType.Format(text, sizeof text));
    out.AppendNewline().AppendSpaces(4);
    AppendPadded(out, IpCosName(rule.ipcos), 7);
    AppendPadded(out, IpFormatRangeOrList(rule.da, text, sizeof text), 32);
    if (ProtAllowsPorts(rule.prot)) {
        AppendPadded(out, IpFormatPortRange(rule.spo, text, sizeof text), 19);
        // With po equal to 1 the rule holds one range for either port, kept in the SPO field, so
        // the DPO column is left blank.
        if (rule.po != 1)
            out.AppendText(IpFormatPortRange(rule.dpo, text, sizeof text));
    }
    out.AppendNewline();
    const bool tiDefault = TiIsDefault(rule.ti);
    // The TOS and resource row is printed only in the extended listing or when some field in it,
    // or the time window, differs from its default.
    if (extended || !tiDefault || rule.tosOut[0] != 0 || rule.tosIn[0] != 0 || rule.sres.kind != cIpIfSel::kAny ||
        rule.dres.kind != cIpIfSel::kAny) {
        out.AppendSpaces(4);
        AppendPadded(out, IpFormatTos(rule.tosOut, text), 7);
        AppendPadded(out, IpFormatTos(rule.tosIn, text), 32);
        AppendPadded(out, rule.sres.Format(text, sizeof text), 19);
        out.AppendText(rule.dres.Format(text, sizeof text)).AppendNewline();
    }
    if (extended || !tiDefault) {
        char window[64] = {};
        // The time window uses the short '*' form, and gets a row of its own under the TI:
        // heading.
        out.AppendSpaces(11).AppendText(IpFormatDayTimeRange(rule.ti, window, true)).AppendNewline();
    }
    out.AppendRepeat('-', 79).AppendNewline();
}

// The type-of-service byte as a precedence-TOS selector, its DS bits, its
// bits and its value.
void AppendTosByte(cTextStream& out, uint8_t b) {
    // The byte is shown as a combined precedence and TOS selector with the N bit masked off. For
    // 0xB8 the selector value stays 0xB8 and is written "5-DT".
    const uint8_t selector[3] = {1, static_cast<uint8_t>(b & 0xFE), 0};
    char text[16] = {};
    out.AppendText(IpFormatTos(selector, text)).AppendChar('/');
    // Only bits 7 to 2 form the six DS digits, so 0xB8 gives "101110". All eight bits and the hex
    // byte follow, giving "5-DT/101110 (10111000 [B8])".
    for (int bit = 7; bit >= 2; --bit)
        out.AppendChar((b >> bit) & 1 ? '1' : '0');
    out.AppendText(" (");
    for (int bit = 7; bit >= 0; --bit)
        out.AppendChar((b >> bit) & 1 ? '1' : '0');
    constexpr char kHex[] = "0123456789ABCDEF";
    out.AppendText(" [").AppendChar(kHex[b >> 4]).AppendChar(kHex[b & 0x0F]).AppendText("])");
}

}  // namespace

CliResult CCliSession::ReportIpAclResult(int code, const char* argument)
{
    // Store result codes are mapped to CLI messages. The value errors quote the offending
    // argument, and any code not listed goes through ReportStoreResult.
    switch (code) {
    case CFG_SUCCESS: return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    case CFG_TABLE_NOT_PRESENT: return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    case CFG_INVALID_INDEX: return ReportMessage(kMsgInvalidIndex);
    case CFG_INVALID_VALUE:
    case CFG_OUT_OF_RANGE: return ReportMessage(kMsgBadValue, argument);
    case CFG_CONFLICTING_VALUE: return ReportMessage(kMsgConflicting, argument);
    case CFG_TABLE_FULL: return ReportMessage(kMsgFull);
    case CFG_TABLE_EMPTY: return ReportMessage(kMsgEmpty);
    case CFG_INVALID_LIST_TYPE: return ReportMessage(kMsgInvalidListType);
    case CFG_LIST_MISSING: return ReportMessage(kMsgListNotPresent);
    default: return ReportStoreResult(static_cast<uint32_t>(code), argument);
    }
}

CliResult CCliSession::IpAclConflictText(const char* keyword, const char* value, const char* prot, const char* what)
{
    // The keyword and value are joined as given. Callers that already hold the whole token pass an
    // empty keyword.
    out.AppendNewline().AppendNewline().AppendText("CONFLICTING VALUE '").AppendText(keyword).AppendText(value);
    out.AppendText("', PROT:").AppendText(prot).AppendText(" doesn't allow ").AppendText(what).AppendNewline();
    return FinishOutput(out);
}

// Steps back to the PR:n token the dispatcher has passed and reads it.
CliResult CCliSession::IpAclParsePriority(const CliParamDesc* table, bool moreAllowed, char* prWord)
{
    // The dispatcher has already consumed the PR:n token. Stepping back one place lets
    // ParseIdArgWord read it again and copy it into prWord for later messages.
    if (cursor > 0)
        --cursor;
    return ParseIdArgWord("PR:", table, "IP Access List", moreAllowed, prWord);
}

// The PR:n of an existing rule: 0 with its position, else the report.
CliResult CCliSession::IpAclSelectRule(bool moreAllowed, char* prWord, uint32_t* position)
{
    // The checks run in this order: table missing, table empty, priority above 255, then no rule
    // at that position. Each has its own message.
    const CliResult parsed = IpAclParsePriority(CliIpAclParamTable, moreAllowed, prWord);
    if (parsed != 0)
        return parsed;
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const uint32_t count = IpAclRuleCount();
    if (count == 0)
        return ReportMessage(kMsgEmpty);
    *position = state.index;
    if (*position > kLastPriority)
        return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    if (*position >= count)
        return ReportMessage(kMsgNotPresent);
    return 0;
}

// ------------------------------------------------------------ A IPACL

CliResult CCliSession::ParseIpAclRequired(cIpAclRule& rule, const char** protToken)
{
    // Indexes 0 to 3 of given follow kRequired. Each holds the token that supplied that field, so
    // a second occurrence can be caught.
    const char* given[4] = {};
    static constexpr const char* kRequired[4] = {"TYPE:", "SA:", "DA:", "PROT:"};
    // The scan starts at cursor but does not move it, so ParseIpAclOptional can walk the same
    // tokens again.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const CliParamDesc* desc = FindKeyword(kIpAclAddParamTable, token);
        // Every token must be a known keyword, even though only the four required ones are parsed
        // in this pass.
        if (!desc)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        const char* value = token + std::strlen(desc->keyword);
        int slot = -1;
        int code = CFG_SUCCESS;
        switch (desc->paramId) {
        case kFieldType: slot = 0; code = IpAclParseType(value, &rule.type); break;
        case kFieldSa: slot = 1; code = IpParseRangeOrList(value, &rule.sa); break;
        case kFieldDa: slot = 2; code = IpParseRangeOrList(value, &rule.da); break;
        case kFieldProt: slot = 3; code = IpParseProtocolSel(value, &rule.prot); break;
        // Optional keywords are left for the second pass.
        default: continue;
        }
        // The repeat is checked before the parse status. A second TYPE: is therefore reported as
        // unexpected even when its value is also bad.
        if (given[slot])
            return ReportMessage(kMsgUnexpected, token);
        if (code != CFG_SUCCESS)
            return ReportIpAclResult(code, token);
        given[slot] = token;
    }
    // Missing fields are reported one at a time, in the order TYPE:, SA:, DA:, PROT:.
    for (int slot = 0; slot < 4; ++slot)
        if (!given[slot])
            return ReportMessage(kMsgParameterArgExpected, kRequired[slot]);
    *protToken = given[3];
    return 0;
}

CliResult CCliSession::ParseIpAclOptional(cIpAclRule& rule, const char* protToken)
{
    const char* spoToken = nullptr;
    const char* dpoToken = nullptr;
    const char* poToken = nullptr;
    const char* icmpToken = nullptr;
    // This is a second pass over the same tokens. The required keywords fall to the default case
    // because they were already parsed.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const CliParamDesc* desc = FindKeyword(kIpAclAddParamTable, token);
        if (!desc)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        const char* value = token + std::strlen(desc->keyword);
        int code = CFG_SUCCESS;
        switch (desc->paramId) {
        case kFieldSpo: code = IpParsePortRange(value, &rule.spo); spoToken = token; break;
        case kFieldDpo:
            code = IpParsePortRange(value, &rule.dpo);
            // DPO: marks the rule as having separate source and destination ranges. PO: sets po to
            // 1 and stores its range in the SPO field.
            rule.po = 0;
            dpoToken = token;
            break;
        case kFieldPo:
            code = IpParsePortRange(value, &rule.spo);
            rule.po = 1;
            poToken = token;
            break;
        case kFieldTosIn: code = IpParseTosMatch(value, rule.tosIn); break;
        case kFieldTosOut: code = IpParseTosMarking(value, rule.tosOut); break;
        case kFieldTi: code = IpParseDayTimeRange(value, &rule.ti); break;
        case kFieldIpcos: code = IpCosParse(value, &rule.ipcos); break;
        case kFieldIcmp: code = rule.icmpType.Parse(value); icmpToken = token; break;
        case kFieldSres: code = rule.sres.Parse(value); break;
        case kFieldDres: code = rule.dres.Parse(value); break;
        case kFieldDescr: {
            char text[CLI_TOKEN_SIZE] = {};
            // The unquoted text may be at most 70 characters. The field is zeroed first, so a
            // description shorter than an earlier one leaves no stale bytes.
            if (!TxtUnquote(value, text, sizeof text) || std::strlen(text) > kDescrMax)
                return ReportStoreResult(CFG_INVALID_LENGTH, token);
            std::memset(rule.descr, 0, sizeof rule.descr);
            std::memcpy(rule.descr, text, std::strlen(text));
            break;
        }
        default: break;
        }
        if (code != CFG_SUCCESS)
            return ReportIpAclResult(code, token);
    }
    // The text after "PROT:" is used only to name the protocol in conflict messages.
    const char* prot = protToken + std::strlen("PROT:");
    if (ProtAllowsPorts(rule.prot)) {
        // When ports are allowed, PO: alone or SPO: with DPO: is required. A lone DPO: is reported
        // as missing "PO: OR SPO:", and a lone SPO: as missing "DPO:".
        if (!poToken && !spoToken)
            return ReportMessage(kMsgParameterArgExpected, "PO: OR SPO:");
        if (poToken && (spoToken || dpoToken)) {
            out.AppendNewline().AppendNewline().AppendText("CONFLICTING VALUE, both PO and SPO/DPO are specifies");
            out.AppendNewline();
            return FinishOutput(out);
        }
        if (spoToken && !dpoToken)
            return ReportMessage(kMsgParameterArgExpected, "DPO:");
    } else {
        // A protocol without ports rejects whichever port keyword was given, checked in the order
        // SPO:, DPO:, PO:.
        for (const char* token : {spoToken, dpoToken, poToken})
            if (token)
                return IpAclConflictText("", token, prot, "PO/SPO/DPO");
    }
    if (!ProtAllowsIcmp(rule.prot) && icmpToken)
        return IpAclConflictText("", icmpToken, prot, "ICMP-TYPE");
    return 0;
}

CliResult CCliSession::AddIpAclRule(const CliNode*)
{
    char prWord[CLI_TOKEN_SIZE] = {};
    // PR:n may be followed by the rule's fields, hence true for moreAllowed. The add table is used
    // so its help shows which fields are mandatory.
    const CliResult parsed = IpAclParsePriority(kIpAclAddParamTable, true, prWord);
    if (parsed != 0)
        return parsed;
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // A full table is refused before any field is parsed.
    if (TabIsFull(kTable))
        return ReportMessage(kMsgFull);
    uint32_t position = state.index;
    if (position > kLastPriority)
        return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    const uint32_t count = IpAclRuleCount();
    // A priority past the end appends the rule. With 3 rules, PR:10 inserts at position 3.
    if (position > count)
        position = count;
    cIpAclRule rule{};
    // The rule is reset with Clear before the two token passes, which then overwrite only the
    // fields named on the line.
    cIpAclRule::Clear(rule);
    const char* protToken = nullptr;
    CliResult r = ParseIpAclRequired(rule, &protToken);
    if (r != 0)
        return r;
    r = ParseIpAclOptional(rule, protToken);
    if (r != 0)
        return r;
    // Nothing is stored until both passes succeed. The new rule is then inserted at the clamped
    // position.
    return ReportIpAclResult(IpAclInsertRule(position, &rule), prWord);
}

// ------------------------------------------------------------ S IPACL

CliResult CCliSession::SetIpAclRule(const CliNode*)
{
    char prWord[CLI_TOKEN_SIZE] = {};
    uint32_t n = 0;
    if (const CliResult r = IpAclSelectRule(true, prWord, &n); r != 0)
        return r;
    // S IPACL needs at least one field after PR:n.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // Each field is stored as soon as it parses. A failing token stops the loop, but fields stored
    // before it keep their new values.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* desc = FindKeyword(CliIpAclParamTable, token);
        if (!desc)
            return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        const char* value = token + std::strlen(desc->keyword);
        cIpAclRule rule{};
        // The rule is read again for every token. A PROT: earlier on the same line therefore
        // governs the port and ICMP checks of later tokens.
        IpAclGetRule(n, &rule);
        char protText[64] = {};
        IpFormatProtocolSel(rule.prot, protText, sizeof protText);
        int code = CFG_SUCCESS;
        switch (desc->paramId) {
        case kFieldSa:
        case kFieldDa: code = IpAclSetRangeOrList(n, desc->paramId, value); break;
        case kFieldProt: code = IpAclSetProtocol(n, value); break;
        case kFieldSpo:
        case kFieldDpo:
        case kFieldPo: {
            if (!ProtAllowsPorts(rule.prot))
                return IpAclConflictText(desc->keyword, value, protText, "PO/SPO/DPO");
            // PO: and SPO: both write the SPO field. Only DPO: writes the DPO field.
            code = IpAclSetPortRange(n, desc->paramId == kFieldDpo ? kFieldDpo : kFieldSpo, value);
            // PO: sets the po flag to 1 and DPO: clears it. SPO: leaves the flag as it was.
            if (code == CFG_SUCCESS && desc->paramId != kFieldSpo) {
                uint8_t po = desc->paramId == kFieldPo ? 1 : 0;
                uint32_t length = sizeof po;
                code = IpAclSetParam(n, kFieldPo, &po, &length);
            }
            break;
        }
        case kFieldIcmp: {
            if (!ProtAllowsIcmp(rule.prot))
                return IpAclConflictText(desc->keyword, value, protText, "ICMP-TYPE");
            cIcmpTypeSel sel{};
            code = sel.Parse(value);
            uint32_t length = sizeof sel;
            if (code == CFG_SUCCESS)
                code = IpAclSetParam(n, kFieldIcmp, &sel, &length);
            break;
        }
        case kFieldType:
            // Type and class of service are single bytes. Their text goes through the same parsers
            // that A IPACL uses.
            code = CliSetFieldByteByParser(kTable, static_cast<uint16_t>(n), kFieldType, value, IpAclParseType);
            break;
        case kFieldIpcos:
            code = CliSetFieldByteByParser(kTable, static_cast<uint16_t>(n), kFieldIpcos, value, IpCosParse);
            break;
        case kFieldTosIn:
        case kFieldTosOut: {
            uint8_t tos[3] = {};
            code = desc->paramId == kFieldTosIn ? IpParseTosMatch(value, tos) : IpParseTosMarking(value, tos);
            uint32_t length = sizeof tos;
            if (code == CFG_SUCCESS)
                code = IpAclSetParam(n, desc->paramId, tos, &length);
            break;
        }
        case kFieldTi: code = IpAclSetTimeRange(n, value); break;
        case kFieldDescr: {
            char text[CLI_TOKEN_SIZE] = {};
            if (!TxtUnquote(value, text, sizeof text) || std::strlen(text) > kDescrMax)
                return ReportStoreResult(CFG_INVALID_LENGTH, token);
            // The description is zero-padded to the full field size, so the stored field holds no
            // bytes from an earlier, longer text.
            char field[kDescrMax + 1] = {};
            std::memcpy(field, text, std::strlen(text));
            uint32_t length = sizeof field;
            code = IpAclSetParam(n, kFieldDescr, field, &length);
            break;
        }
        case kFieldSres:
        case kFieldDres: {
            cIpIfSel sel{};
            code = sel.Parse(value);
            uint32_t length = sizeof sel;
            if (code == CFG_SUCCESS)
                code = IpAclSetParam(n, desc->paramId, &sel, &length);
            break;
        }
        default: code = CFG_INVALID_PARAM_ID; break;
        }
        if (code != CFG_SUCCESS)
            return ReportIpAclResult(code, token);
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// ------------------------------------------------------------ C and M IPACL

CliResult CCliSession::ClearIpAclRule(const CliNode*)
{
    char prWord[CLI_TOKEN_SIZE] = {};
    uint32_t n = 0;
    // C IPACL takes nothing after PR:n, hence false for moreAllowed.
    if (const CliResult r = IpAclSelectRule(false, prWord, &n); r != 0)
        return r;
    return ReportIpAclResult(IpAclDeleteRule(n), prWord);
}

CliResult CCliSession::MoveIpAclRule(const CliNode*)
{
    CliMovePriorities m;
    if (const CliResult r = ParseMovePriorities(kHelpMoveIpAcl, &m))
        return r;
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const uint32_t count = IpAclRuleCount();
    if (count == 0)
        return ReportMessage(kMsgEmpty);
    // The source must be an existing rule, while the destination only has to lie within 0 to 255.
    if (m.from >= count)
        return ReportMessage(kMsgNotPresent);
    if (m.to > kLastPriority)
        return ReportMessage(CLI_MSG_INVALID_VALUE, Token(m.secondAt));
    if (const CliResult r = ReportTrailingTokens(kHelpMoveIpAcl))
        return r;
    // Moving a rule onto its own position reports success without calling the store.
    if (m.from == m.to)
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    return ReportIpAclResult(IpAclMoveRule(m.from, m.to), Token(m.secondAt));
}

// ------------------------------------------------------------ D IPACL

CliResult CCliSession::ShowIpAclExtended(const CliNode*)
{
    // flag1 carries the extended choice to ShowIpAclNext, which runs on later pages after this
    // call has returned.
    state.flag1 = 1;
    return ShowIpAclListing();
}

CliResult CCliSession::ShowIpAcl(const CliNode*)
{
    state.flag1 = 0;
    return ShowIpAclListing();
}

CliResult CCliSession::ShowIpAclListing()
{
    if (!RouterPresent())
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const uint32_t count = IpAclRuleCount();
    // state.index and state.work1 bound the half-open range of positions to list. By default it
    // covers every rule.
    state.index = 0;
    state.work1 = count;
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        if (std::strcmp(token, "?") == 0)
            return ShowHelp(kHelpShowIpAcl, cursor);
        const CliResult r = ParseIdArg("PR:", nullptr, nullptr, false, nullptr);
        if (r != 0)
            return r;
        // PR:n narrows the listing to that one rule, giving index n and work1 n+1.
        if (state.last > kLastPriority)
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        if (state.last >= count)
            return ReportMessage(kMsgNotPresent);
        state.index = state.last;
        state.work1 = state.last + 1;
    }
    out.Clear();
    AppendRouterLines(out);
    CliAppendTableStatusLine(kTable, out, 2);
    out.AppendText("Tot-IPACL-Number:").AppendUInt(count).AppendNewline().AppendNewline();
    AppendHeader(out);
    // An empty table ends after the header with a centred notice, and no page is scheduled.
    if (count == 0)
        return FinishCentred(out, "*** NO IP ACCESS LISTS DEFINED ***");
    CommitOutput();
    // The header and router lines are committed now. ShowIpAclNext then writes one rule per
    // further page.
    return MoreOutput(&CCliSession::ShowIpAclNext);
}

CliResult CCliSession::ShowIpAclNext(const CliNode*)
{
    out.Clear();
    if (state.index >= state.work1)
        return FinishOutput(out);
    cIpAclRule rule{};
    // A failed read ends the listing early rather than printing an empty rule.
    if (IpAclGetRule(state.index, &rule) != CFG_SUCCESS)
        return FinishOutput(out);
    AppendRule(out, state.index, rule, state.flag1 != 0);
    ++state.index;
    // Stopping here, once the last rule is written, avoids an empty extra page.
    if (state.index >= state.work1)
        return FinishOutput(out);
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpAclNext);
}

// ------------------------------------------------------------ F IPACL

CliResult CCliSession::HelpTestIpAcl(uint32_t helpIndex)
{
    out.AppendNewline().AppendNewline();
    AppendPadded(out, "F IPACL SrcAddr DstAddr TOS", 46);
    out.AppendText("Ip forwarding test using IPACL").AppendNewline();
    out.AppendText("        Protocol SrcPort DstPort IcmpType").AppendNewline();
    out.AppendText("        SrcRes [DstRes] [Time]");
    return ListParamTableWithTitle(kTestArgTable, "Find", helpIndex, kListingWidth);
}

CliResult CCliSession::TestIpAcl(const CliNode*)
{
    if (cursor >= tokenCount)
        return ReportMessage(kMsgValueExpected, "Source IP Address");
    uint32_t helpAt = 0;
    // A "?" anywhere among the arguments shows the help before anything is parsed.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        if (std::strcmp(Token(i), "?") == 0) {
            helpAt = i;
            return HelpTestIpAcl(helpAt);
        }
    }
    if (!RouterPresent())
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    cIpAclPacket packet{};
    // next takes the token at cursor and advances past it. When tokens run out it reports the
    // named value as expected.
    auto next = [&](const char* name, const char** token) -> CliResult {
        if (cursor >= tokenCount)
            return ReportMessage(kMsgValueExpected, name);
        *token = Token(cursor++);
        return 0;
    };
    const char* token = nullptr;
    CliResult r = 0;
    for (uint32_t* address : {&packet.srcAddr, &packet.dstAddr}) {
        if ((r = next(address == &packet.srcAddr ? "Source IP Address" : "Destination IP Address", &token)) != 0)
            return r;
        // Both addresses must parse, be nonzero and pass ValIsUnicastIPv4.
        if (!ValParseIPv4(token, address) || *address == 0 || !ValIsUnicastIPv4(*address))
            return ReportMessage(kMsgBadValue, token);
    }
    if ((r = next("TOS", &token)) != 0)
        return r;
    cIpQos qos{};
    // The TOS is tried first in the precedence-TOS or DS form, then as a hexadecimal byte such as
    // "B8".
    if (ValParseQos(token, &qos) == 0)
        packet.tos = qos.value;
    else if (!ValParseHexByte(token, &packet.tos))
        return ReportMessage(kMsgBadValue, token);
    // The TOS as given is kept, so the output can say whether IpAclMatch changed it.
    const uint8_t givenTos = packet.tos;
    if ((r = next("Protocol", &token)) != 0)
        return r;
    uint16_t protocol = 0;
    if (IpParseProtocol(token, &protocol) != 0)
        return ReportMessage(kMsgBadValue, token);
    packet.protocol = protocol;
    // TCP (6) and UDP (17) take two port tokens and ICMP (1) takes a type. Any other protocol
    // takes neither, and the next token is the source resource.
    if (protocol == 6 || protocol == 17) {
        if ((r = next("Source Port", &token)) != 0)
            return r;
        if (IpParseServicePort(token, &packet.srcPort) != 0)
            return ReportMessage(kMsgBadValue, token);
        if ((r = next("Destination Port", &token)) != 0)
            return r;
        if (IpParseServicePort(token, &packet.dstPort) != 0)
            return ReportMessage(kMsgBadValue, token);
    } else if (protocol == 1) {
        if ((r = next("ICMP Type", &token)) != 0)
            return r;
        if (IpParseIcmpType(token, &packet.icmpType) != 0)
            return ReportMessage(kMsgBadValue, token);
        // For ICMP the ports are set to 0 and 0xFFFF.
        packet.srcPort = 0;
        packet.dstPort = 0xFFFF;
    }
    if ((r = next("Source Ip resource", &token)) != 0)
        return r;
    cIpIfSel source{};
    if (source.Parse(token) != 0)
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    packet.inRes = source.number;
    // 0xFFFE is the outgoing resource when no destination resource, or only '*', is given.
    packet.outRes = 0xFFFE;
    cIpAclClock clock{};
    bool timeGiven = false;
    if (cursor < tokenCount) {
        token = Token(cursor++);
        cIpIfSel destination{};
        // The optional token is first tried as a destination resource. If it does not parse, it is
        // taken as the Time argument instead.
        if (destination.Parse(token) == 0) {
            if (destination.kind != cIpIfSel::kAny)
                packet.outRes = destination.number;
            if (cursor < tokenCount)
                token = Token(cursor++);
            else
                token = nullptr;
        }
        if (token) {
            if (IpParseWeekdayTime(token, &clock) != 0)
                return ReportMessage(kMsgBadValue, token);
            timeGiven = true;
        }
    }
    // At most a destination resource and a time may follow the source resource. Anything more is
    // unexpected.
    if (cursor < tokenCount)
        return ReportMessage(kMsgUnexpected, Token(cursor));
    // Without a Time argument the match uses the current day and time.
    if (!timeGiven)
        clock.SetNow();
    const uint32_t bypass = RouterParam(kRtrAclBypass);
    const uint32_t cosDefault = RouterParam(kRtrCosDft);
    const uint32_t count = IpAclRuleCount();
    const bool permitted = IpAclMatch(&packet, &clock);
    // A bypass of 0 matches every packet. Otherwise the bypass address must equal the source or
    // the destination.
    const bool bypassed = bypass == 0 || bypass == packet.srcAddr || bypass == packet.dstAddr;

    out.Clear();
    out.AppendNewline().AppendNewline();
    out.AppendText(count ? "EXTENDED SEARCH RESULT:" : "IP ACCESS LISTS TABLE IS EMPTY").AppendNewline().AppendNewline();
    auto appendMatchLine = [&] {
        // A negative position means no rule matched. The "NO MATCH FOUND" line is printed only
        // when the table has rules.
        if (packet.position >= 0)
            out.AppendText("MATCH FOUND WITH IPACL PR:").AppendUInt(static_cast<uint32_t>(packet.position));
        else if (count)
            out.AppendText("NO MATCH FOUND");
        else
            return;
        out.AppendNewline().AppendNewline();
    };
    if (permitted) {
        appendMatchLine();
        out.AppendText("IP FORWARDING IS PERMITTED:").AppendNewline();
        out.AppendText("- OUTPUT TOS/DS: ");
        AppendTosByte(out, packet.tos);
        if (packet.tos != givenTos)
            out.AppendText(" - Changed");
        out.AppendNewline().AppendText("- IP CLASS OF SERVICE: ");
        // A matching rule's own class of service is shown when it is nonzero. Otherwise the
        // router's default is shown with "(COSDFT)".
        if (packet.position >= 0 && packet.cos != 0)
            out.AppendText(IpCosName(packet.cos));
        else
            out.AppendText(IpCosName(cosDefault)).AppendText(" (COSDFT)");
        out.AppendNewline();
        if (bypassed) {
            out.AppendNewline().AppendText(
                "WARNING: SOURCE AND/OR DESTINATION IP ADDRESSES ALSO MATCH WITH 'ACLBYPASS:'");
            out.AppendNewline();
        }
    } else if (!bypassed) {
        appendMatchLine();
        out.AppendText("IP FORWARDING IS NOT PERMITTED").AppendNewline();
    } else {
        // Denied by the rules but matched by the bypass, the packet is reported as forwarded
        // through the bypass with the default class of service.
        out.AppendText("MATCH FOUND WITH 'ACLBYPASS:'").AppendNewline().AppendNewline();
        out.AppendText("IP FORWARDING IS PERMITTED:").AppendNewline();
        out.AppendText("- SOURCE AND/OR DESTINATION IP ADDRESSES MATCH WITH 'ACLBYPASS:'").AppendNewline();
        out.AppendText("- OUTPUT TOS/DS: ");
        AppendTosByte(out, packet.tos);
        out.AppendNewline().AppendText("- IP CLASS OF SERVICE: ");
        out.AppendText(IpCosName(cosDefault)).AppendText(" (COSDFT)").AppendNewline();
    }
    return FinishOutput(out);
}
