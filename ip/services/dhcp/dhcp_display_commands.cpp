// D DHCP: the summary of the DHCP tables, the host, profile and sub-net
// lists and the parameter blocks of chosen profiles and sub-nets. Listings
// write one row per continuation step.
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "cli/tree/object_tables.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/services/dhcp/dhcp_commands.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "lists/list_names.h"

namespace {

// Serves the D DHCP commands: a summary of the three table sizes, the host, profile and sub-net
// listings and the detailed blocks of chosen profiles and sub-nets. Each listing command checks
// its tokens, records in the session state the first and last index, an optional filter and any
// list of chosen rows, prints the header and passes control to a Next method through MoreOutput.
// Each call of a Next method prints at most one row, moves state.index past it and schedules
// itself again, until FinishOutput ends the listing. ParseDhcpRowList fills state.values with the
// rows asked for.
constexpr uint16_t kDhcpPortType = 170;
// Width of the dashed rule under headers and detail blocks.
constexpr uint32_t kRuleWidth = 79;
constexpr uint32_t kLabelWidth = 15;
constexpr uint32_t kTextPiece = 64;
// Host names longer than 31 characters go on to a second line indented 48 blanks.
constexpr uint32_t kHostNamePiece = 31;
constexpr uint32_t kHostNameIndent = 48;
// Most rows a profile or sub-net list may name.
constexpr uint32_t kListMax = 301;
// Lease time and hop count a short detail block leaves out when a sub-net holds them.
constexpr uint32_t kDefaultLease = 36000;
constexpr uint8_t kDefaultMaxHops = 4;

// Help codes.
constexpr uint32_t kHelpDhcp = 116, kHelpHosts = 117, kHelpHost = 118, kHelpLans = 124, kHelpLan = 125,
                   kHelpProfiles = 132, kHelpProfile = 133;

// Message codes.
constexpr CliMessageCode kMsgBadParameter = 38, kMsgBadValue = 40, kMsgUnexpected = 74, kMsgExpected = 77,
                         kMsgHostNotPresent = 310, kMsgProfNotPresent = 314, kMsgProfListFull = 316,
                         kMsgBadProf = 317, kMsgLanNotPresent = 322, kMsgLanListFull = 323, kMsgBadLan = 324;

// Listing state kept in the session between steps.
enum : uint8_t { kFilterNone = 0, kFilterMac = 1, kFilterNet = 2 };

// Writes a label padded to the 15-column label field that the detail lines share.
void Label(cTextStream& s, const char* label) { s.AppendTextWidth(label, -static_cast<int32_t>(kLabelWidth)); }

// A text in pieces of 64 characters, each further piece on a line of its
// own after 15 blanks.
void AppendPieces(cTextStream& s, const char* text, uint32_t length) {
    // Example: 150 characters give pieces of 64, 64 and 22 on three lines; 0 characters print no
    // text and end the line at once.
    for (uint32_t at = 0;; at += kTextPiece) {
        const uint32_t n = length - at < kTextPiece ? length - at : kTextPiece;
        s.AppendBytes(text + at, n);
        if (at + kTextPiece >= length) break;
        s.AppendNewline().AppendSpaces(kLabelWidth);
    }
    s.AppendNewline();
}

void DhcpAppendCountedLine(cTextStream& s, const char* label, const uint8_t* counted, uint32_t max, bool longForm) {
    // The first byte is the length, cut to max; in the short form an empty text prints no line.
    const uint32_t n = counted[0] < max ? counted[0] : max;
    if (!longForm && n == 0) return;
    Label(s, label);
    AppendPieces(s, reinterpret_cast<const char*>(counted + 1), n);
}

void DhcpAppendNumberLine(cTextStream& s, const char* label, uint32_t value, bool shown) {
    if (!shown) return;
    Label(s, label);
    s.AppendUInt(value).AppendNewline();
}

void DhcpAppendOptionLine(cTextStream& s, const char* label, const cAddrOrIpPort& server, bool longForm) {
    // In the short form an unset server is left out; in the long form an unset address shows #.
    if (!longForm && server.IsUnset()) return;
    Label(s, label);
    if (server.kind == cAddrOrIpPort::kAddress) {
        if (server.IsUnset()) s.AppendChar('#');
        else TxtAppendIPv4(s, server.address, 1);
    } else if (server.kind == cAddrOrIpPort::kIpPort) {
        s.AppendText("Ip-").AppendUInt(server.ipRes);
    } else {
        s.AppendText("Unknown");
    }
    s.AppendNewline();
}

void DhcpAppendSummary(cTextStream& s) {
    struct Line {
        const char* label;
        uint32_t table;
        const char* remark;
    };
    // The three tables and the range of rows each may hold.
    static constexpr Line kLines[] = {
        {"Subnets:", kDhcpLanTable, "   (number of configured subnets [0..128])"},
        {"Profiles:", kDhcpProfTable, "   (number of configured profiles [1..128])"},
        {"Hosts:", kDhcpHostTable, "   (number of hosts configured for static leases [0..500])"},
    };
    s.AppendNewline().AppendNewline().AppendText("DHCP summary:").AppendNewline().AppendNewline();
    for (const Line& l : kLines)
        s.AppendTextWidth(l.label, -10).AppendUIntWidth(TabRowCount(l.table), 4).AppendText(l.remark).AppendNewline();
}

void DhcpAppendHostRow(cTextStream& s, uint32_t row, const cDhcpHost& h) {
    s.AppendUIntWidth(row, 3).AppendSpaces(3);
    TxtAppendMac(s, h.mac, -19);
    char ip[16] = {};
    FmtIPv4Padded(h.ip, ip);
    s.AppendTextWidth(ip, -17);
    // Profile 0 is shown as LAN, any other value as its number in a four-byte buffer.
    char prof[4] = "LAN";
    if (h.profile != 0) {
        cTextStream p;
        p.Bind(prof, sizeof prof);
        p.AppendUInt(h.profile).Finish();
    }
    s.AppendTextWidth(prof, -6);
    const uint32_t n = static_cast<uint32_t>(strnlen(h.name, sizeof h.name));
    // A name over 31 characters is split after character 31, the rest on a new indented line.
    if (n > kHostNamePiece) {
        s.AppendBytes(h.name, kHostNamePiece).AppendNewline().AppendSpaces(kHostNameIndent);
        s.AppendBytes(h.name + kHostNamePiece, n - kHostNamePiece);
    } else {
        s.AppendBytes(h.name, n);
    }
    s.AppendNewline();
}

void DhcpAppendProfDetail(cTextStream& s, uint32_t row, const cDhcpProfile& p, bool longForm) {
    static constexpr const char* kServerLabels[] = {"GW1:",  "GW2:",  "GW3:",    "DNS1:", "DNS2:",
                                                    "SMTP:", "POP3:", "NNTP:",   "WWW:",  "FINGER:",
                                                    "IRC:",  "NTP:",  "TIME:",   "WINS1:", "WINS2:"};
    Label(s, "PROF:");
    s.AppendUInt(row).AppendNewline();
    // NAME: is always shown; the following lines appear in the long form or when their value is
    // set.
    DhcpAppendCountedLine(s, "NAME:", p.name, 32, true);
    DhcpAppendNumberLine(s, "TTL:", p.ttl, longForm || p.ttl != 0);
    DhcpAppendNumberLine(s, "KEEPALIVE:", p.keepalive, longForm || p.keepalive != 0);
    DhcpAppendCountedLine(s, "NB-SCOPE-ID:", p.nbScopeId, 32, longForm);
    if (longForm || p.nbNodeType != 0) {
        Label(s, "NB-NODE-TYPE:");
        s.AppendText(DhcpNodeTypeName(p.nbNodeType)).AppendNewline();
    }
    DhcpAppendCountedLine(s, "DOMAIN:", p.domain, 32, longForm);
    // One line per server option, in the order of kServerLabels, which also gives the count.
    for (uint32_t i = 0; i < std::size(kServerLabels); ++i) DhcpAppendOptionLine(s, kServerLabels[i], p.server[i], longForm);
    DhcpAppendCountedLine(s, "TFTP:", p.tftpServer, 64, longForm);
    DhcpAppendCountedLine(s, "BOOTFILE:", p.bootFile, 128, longForm);
    s.AppendRepeat('-', kRuleWidth).AppendNewline();
}

// "Ip-n (" what the Ip port gives or "Not Available" ")".
void AppendIpPortPart(cTextStream& s, uint16_t ipRes, bool available, uint32_t value, bool prefix, uint32_t mask) {
    s.AppendText("Ip-").AppendUInt(ipRes).AppendText(" (");
    if (!available) s.AppendText("Not Available");
    else if (prefix) TxtAppendIPv4Prefix(s, value, mask);
    else TxtAppendIPv4(s, value, 1);
    s.AppendChar(')');
}

void DhcpAppendLanRow(cTextStream& s, uint32_t row, const cDhcpSubnet& lan) {
    s.AppendUIntWidth(row, -5);
    // For an Ip port the network and mask come from that port; the network part is first built in
    // a small buffer so it can be padded to 35 columns.
    if (lan.net.kind == cIpSubnetOrPort::kIpPort) {
        uint32_t network = 0, mask = 0;
        const bool available = IpPortGetNetwork(lan.net.ipRes, &network, &mask);
        char text[48] = {};
        cTextStream part;
        part.Bind(text, sizeof text);
        AppendIpPortPart(part, lan.net.ipRes, available, network, false, 0);
        part.Finish();
        s.AppendTextWidth(text, -35);
        AppendIpPortPart(s, lan.net.ipRes, available, mask, false, 0);
    } else {
        // A fixed sub-net prints its address and mask 20 blanks apart.
        TxtAppendIPv4(s, lan.net.address, 1);
        s.AppendSpaces(20);
        TxtAppendIPv4(s, lan.net.mask, 1);
    }
    s.AppendNewline();
}

void DhcpAppendLanDetail(cTextStream& s, uint32_t row, const cDhcpSubnet& lan, bool longForm) {
    static constexpr const char* kPoolLabels[] = {"POOL1:", "POOL2:", "POOL3:", "POOL4:", "POOL5:"};
    Label(s, "LAN:");
    s.AppendUInt(row).AppendNewline();
    DhcpAppendCountedLine(s, "NAME:", lan.name, 32, true);
    uint32_t address = 0, mask = 0;
    // Resolves the network and mask for either kind; when an Ip port can't give them, its lines
    // read Not Available.
    const bool available = DhcpLanNetwork(lan.net, &address, &mask);
    const bool ipPort = lan.net.kind == cIpSubnetOrPort::kIpPort;
    Label(s, "NET:");
    if (ipPort) AppendIpPortPart(s, lan.net.ipRes, available, address, true, mask);
    else TxtAppendIPv4Prefix(s, address, mask);
    s.AppendNewline();
    Label(s, "MASK:");
    if (ipPort) AppendIpPortPart(s, lan.net.ipRes, available, mask, false, 0);
    else TxtAppendIPv4(s, mask, 1);
    s.AppendNewline();
    if (longForm || lan.macFilter != 0) {
        Label(s, "MAC-FILTER:");
        if (lan.macFilter != 0) ListAppendName(lan.macFilter, s);
        else s.AppendChar('#');
        s.AppendNewline();
    }
    Label(s, "MODE:");
    s.AppendText(DhcpModeName(lan.mode)).AppendNewline();
    // Mode 0 shows pools, profile, leases and ARP check; any other mode shows the relay server,
    // hop count and local address.
    if (lan.mode == 0) {
        for (uint32_t k = 0; k < kDhcpPoolCount; ++k) {
            if (!longForm && lan.pool[k].IsEmpty()) continue;
            Label(s, kPoolLabels[k]);
            DhcpPoolFormat(lan.pool[k], s, address, mask, available);
            s.AppendNewline();
        }
        if (longForm || lan.profile != 0) {
            Label(s, "PROF:");
            if (lan.profile == 0) s.AppendText("NONE");
            else s.AppendUInt(lan.profile);
            s.AppendNewline();
        }
        // In the short form a lease line is shown only when it differs from 36000.
        DhcpAppendNumberLine(s, "DEF-LEASE:", lan.defaultLease, longForm || lan.defaultLease != kDefaultLease);
        DhcpAppendNumberLine(s, "MAX-LEASE:", lan.maxLease, longForm || lan.maxLease != kDefaultLease);
        if (longForm || lan.arpCheck == 1) {
            Label(s, "ARPCHK:");
            s.AppendText(KwNoYesName(lan.arpCheck)).AppendNewline();
        }
    } else {
        Label(s, "SERVER:");
        // A server list is named before an address; # when neither is set.
        if (lan.relayServer.list != 0) ListAppendName(lan.relayServer.list, s);
        else if (lan.relayServer.address != 0) TxtAppendIPv4(s, lan.relayServer.address, 1);
        else s.AppendChar('#');
        s.AppendNewline();
        DhcpAppendNumberLine(s, "MAX-HOPS:", lan.maxHops, longForm || lan.maxHops != kDefaultMaxHops);
        // LOCIPADD: is left out of the short form only when it is the outgoing IP; an Ip resource
        // adds its current address in parentheses.
        if (longForm || !lan.localIp.IsOutIp()) {
            Label(s, "LOCIPADD:");
            char text[48] = {};
            s.AppendText(lan.localIp.Format(text, sizeof text, true));
            uint32_t ip = 0;
            if (lan.localIp.IsIpResource() && IpPortGetAddress(lan.localIp.ipRes, &ip)) {
                s.AppendText(" (");
                TxtAppendIPv4(s, ip, 1);
                s.AppendChar(')');
            }
            s.AppendNewline();
        }
    }
    s.AppendRepeat('-', kRuleWidth).AppendNewline();
}

// Reads a table row only when it exists; false lets the listings skip missing or unreadable rows.
template <class T>
bool ReadRow(uint32_t table, uint32_t row, T* record) {
    return TabRowExists(table, row) && TabGetRecord(table, row, record, sizeof *record) == CFG_SUCCESS;
}

}  // namespace

// With further tokens: help, a check that the service is present, then dispatch to the D DHCP
// subcommands. Without: the summary.
CliResult CCliSession::ShowDhcp(const CliNode*) {
    if (cursor < tokenCount) {
        if (IsHelpToken()) return ShowHelp(kHelpDhcp, cursor);
        if (!PortTypePresent(kDhcpPortType)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        return Dispatch(CliTableDDhcp);
    }
    if (!PortTypePresent(kDhcpPortType)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    DhcpAppendSummary(out);
    return FinishOutput(out);
}

// Parses a comma-separated list of row numbers into state.values in the given order, keeping
// duplicates, and sets *count. Example: "3,7" gives values 3 and 7 and count 2. Returns 0 when the
// list is read, else the result of the message reported.
CliResult CCliSession::ParseDhcpRowList(const char* token, const char* value, uint32_t* count, bool lans) {
    if (!CliIsNumberList(value, true)) return ReportMessage(kMsgBadParameter, token);
    uint32_t n = 0;
    for (const char* item = value; *item != '\0';) {
        const char* comma = std::strchr(item, ',');
        const size_t length = comma ? static_cast<size_t>(comma - item) : std::strlen(item);
        char digits[4] = {};
        uint8_t number = 0;
        // An item of four or more characters is refused before it is copied into the four-byte
        // buffer.
        if (length >= sizeof digits) return ReportMessage(kMsgBadParameter, token);
        std::memcpy(digits, item, length);
        if (!ValParseU8(digits, &number)) return ReportMessage(kMsgBadParameter, token);
        // The upper bound depends on the table: sub-nets or profiles.
        if (number > (lans ? kDhcpLastLan : kDhcpLastProf)) return ReportMessage(lans ? kMsgBadLan : kMsgBadProf, digits);
        if (n >= kListMax) return ReportMessage(lans ? kMsgLanListFull : kMsgProfListFull);
        state.values[n++] = number;
        item = comma ? comma + 1 : item + length;
    }
    *count = n;
    return 0;
}

CliResult CCliSession::ParseProfList(const char* token, const char* value, uint32_t* count) {
    return ParseDhcpRowList(token, value, count, false);
}

CliResult CCliSession::ParseLanList(const char* token, const char* value, uint32_t* count) {
    return ParseDhcpRowList(token, value, count, true);
}

// ---- Hosts ----

CliResult CCliSession::ShowDhcpHosts(const CliNode*) {
    // Resets the filter so that a MAC filter of an earlier listing is not carried over.
    state.flag1 = kFilterNone;
    if (cursor < tokenCount) {
        if (HasHelpToken()) return ShowHelp(kHelpHosts, cursor);
        const char* token = Token(cursor);
        if (!DhcpStartsWithNoCase(token, "MAC:")) return ReportMessage(kMsgUnexpected, token);
        const char* value = token + 4;
        if (*value == '\0') return ReportMessage(kMsgBadParameter, token);
        uint8_t mac[6] = {};
        if (!ValParseMac(value, mac, sizeof mac) || !DhcpMacIsSet(mac, sizeof mac))
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        if (cursor + 1 < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor + 1));
        state.flag1 = kFilterMac;
        // The MAC filter is kept in state.values for ShowDhcpHostsNext to compare with each host.
        std::memcpy(state.values, mac, sizeof mac);
    }
    if (!TabExists(kDhcpHostTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.index = 1;
    state.last = kDhcpLastHost;
    CliAppendTableStatusLine(kDhcpHostTable, out, 2);
    out.AppendText("HOST:|MAC:              |IP:             |PROF:|NAME:").AppendNewline();
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    // An empty table ends the listing with a centred line and no continuation step.
    if (TabRowCount(kDhcpHostTable) == 0) return FinishCentred(out, "*** NO DHCP HOSTs DEFINED ***");
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowDhcpHostsNext);
}

CliResult CCliSession::ShowDhcpHost(const CliNode*) {
    // The HOST: token is the one before the cursor.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (!DhcpStartsWithNoCase(token, "HOST:")) return ReportMessage(kMsgBadParameter, token);
    if (HasHelpToken()) return ShowHelp(kHelpHost, cursor);
    if (!TabExists(kDhcpHostTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* value = token + 5;
    state.flag1 = kFilterNone;
    if (DhcpIsAllText(value)) {
        state.index = 1;
        state.last = kDhcpLastHost;
    } else {
        uint16_t row = 0;
        if (!ValParseU16(value, &row)) return ReportMessage(kMsgBadValue, token);
        if (row < 1 || row > kDhcpLastHost) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        if (!TabRowExists(kDhcpHostTable, row)) return ReportMessage(kMsgHostNotPresent);
        // A single host is listed as a range of one row.
        state.index = state.last = row;
    }
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    CliAppendTableStatusLine(kDhcpHostTable, out, 2);
    out.AppendText("HOST:|MAC:              |IP:             |PROF:|NAME:").AppendNewline();
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    if (TabRowCount(kDhcpHostTable) == 0) return FinishCentred(out, "*** NO DHCP HOSTs DEFINED ***");
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowDhcpHostsNext);
}

CliResult CCliSession::ShowDhcpHostsNext(const CliNode*) {
    // Skips rows that are missing or don't match the MAC filter; after printing one row it moves
    // the index past it itself, because the return leaves the loop before its own increment.
    for (; state.index <= state.last; ++state.index) {
        cDhcpHost h;
        if (!ReadRow(kDhcpHostTable, state.index, &h)) continue;
        if (state.flag1 == kFilterMac && std::memcmp(h.mac, state.values, sizeof h.mac) != 0) continue;
        DhcpAppendHostRow(out, state.index, h);
        ++state.index;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowDhcpHostsNext);
    }
    return FinishOutput(out);
}

// ---- Profiles ----

CliResult CCliSession::ShowDhcpProfiles(const CliNode*) {
    if (cursor < tokenCount) {
        if (IsHelpToken()) return ShowHelp(kHelpProfiles, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    if (!TabExists(kDhcpProfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // Profile rows are walked from 0, while hosts and sub-nets start at 1.
    state.index = 0;
    state.last = kDhcpLastProf;
    CliAppendTableStatusLine(kDhcpProfTable, out, 2);
    out.AppendText("PROF: |NAME:").AppendNewline();
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    if (TabRowCount(kDhcpProfTable) == 0) return FinishCentred(out, "*** NO DHCP PROFILEs DEFINED ***");
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowDhcpProfilesNext);
}

CliResult CCliSession::ShowDhcpProfilesNext(const CliNode*) {
    for (; state.index <= state.last; ++state.index) {
        cDhcpProfile p;
        if (!ReadRow(kDhcpProfTable, state.index, &p)) continue;
        out.AppendUIntWidth(state.index, 3).AppendSpaces(4);
        out.AppendBytes(reinterpret_cast<const char*>(p.name + 1), p.name[0] < 32 ? p.name[0] : 32).AppendNewline();
        ++state.index;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowDhcpProfilesNext);
    }
    return FinishOutput(out);
}

CliResult CCliSession::ShowDhcpProfile(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (!DhcpStartsWithNoCase(token, "PROF:")) return ReportMessage(kMsgBadParameter, token);
    if (HasHelpToken()) return ShowHelp(kHelpProfile, cursor);
    const char* value = DhcpValueAfterColon(token);
    if (*value == '\0') return ReportMessage(kMsgBadValue, token);
    uint32_t count = 0;
    // Kind 1 walks every row from index to last; kind 0 walks the positions of state.values, each
    // giving a row number.
    state.selectKind = DhcpIsAllText(value) ? 1 : 0;
    if (state.selectKind == 0)
        if (CliResult r = ParseProfList(token, value, &count)) return r;
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    if (!TabExists(kDhcpProfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kDhcpProfTable, out, 2);
    if (TabRowCount(kDhcpProfTable) == 0) return FinishWithLine(out, "DHCP PROFILEs TABLE IS EMPTY");
    // Only a single chosen profile is checked up front; in a longer list a missing row is skipped
    // by ShowDhcpProfileNext.
    if (state.selectKind == 0 && count == 1 && !TabRowExists(kDhcpProfTable, state.values[0]))
        return ReportMessage(kMsgProfNotPresent, token);
    state.index = 0;
    state.last = state.selectKind == 1 ? kDhcpLastProf : count - 1;
    CliAppendParamValueHeader(out, kLabelWidth);
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowDhcpProfileNext);
}

CliResult CCliSession::ShowDhcpProfileNext(const CliNode*) {
    for (; state.index <= state.last; ++state.index) {
        // Maps the step to a row: the index itself for ALL, else the row stored at that position
        // of the list.
        const uint32_t row = state.selectKind == 1 ? state.index : state.values[state.index];
        cDhcpProfile p;
        if (!ReadRow(kDhcpProfTable, row, &p)) continue;
        // Rows named in a list get the long form; ALL gets the short form, which leaves out empty
        // and default lines.
        DhcpAppendProfDetail(out, row, p, state.selectKind == 0);
        ++state.index;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowDhcpProfileNext);
    }
    return FinishOutput(out);
}

// ---- Sub-nets ----

CliResult CCliSession::ShowDhcpLans(const CliNode*) {
    state.flag1 = kFilterNone;
    if (HasHelpToken()) return ShowHelp(kHelpLans, cursor);
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        if (!DhcpStartsWithNoCase(token, "NET:")) return ReportMessage(kMsgUnexpected, token);
        const char* value = token + 4;
        if (*value == '\0') return ReportMessage(kMsgBadParameter, token);
        cIpSubnetOrPort net{};
        net.Clear();
        uint32_t address = 0, mask = 0;
        uint16_t ipRes = 0;
        uint32_t next = cursor + 1;
        // Form 2 gives an address with its mask at once; an Ip resource name is tried next; form
        // 1, a bare address, needs a MASK: token after it; anything else is refused.
        const int form = ValParseIPv4Prefix(value, &address, &mask);
        if (form == 2) {
            net.address = address;
            net.mask = mask;
        } else if (ValParseIpResName(value, &ipRes)) {
            net.SetIpPort(ipRes);
            // A sub-net given as an Ip port takes no MASK: token.
            if (next < tokenCount && DhcpStartsWithNoCase(Token(next), "MASK:"))
                return ReportMessage(kMsgUnexpected, Token(next));
        } else if (form == 1) {
            if (next >= tokenCount) return ReportMessage(kMsgExpected, "MASK:");
            const char* maskToken = Token(next);
            if (!DhcpStartsWithNoCase(maskToken, "MASK:")) return ReportMessage(kMsgBadParameter, maskToken);
            // The mask text begins after the five characters of MASK:.
            if (maskToken[5] == '\0') return ReportMessage(kMsgBadParameter, maskToken);
            if (!ValParseIPv4(maskToken + 5, &mask)) return ReportMessage(CLI_MSG_INVALID_VALUE, maskToken);
            net.address = address;
            net.mask = mask;
            ++next;
        } else {
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        }
        if (next < tokenCount) return ReportMessage(kMsgUnexpected, Token(next));
        state.flag1 = kFilterNet;
        // The filter is kept as bytes in state.values; ShowDhcpLansNext copies it back before
        // comparing.
        std::memcpy(state.values, &net, sizeof net);
    }
    if (!TabExists(kDhcpLanTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.index = 1;
    state.last = kDhcpLastLan;
    static constexpr char kRule[] = "----+----------------------------------+----------------------------------";
    CliAppendTableStatusLine(kDhcpLanTable, out, 2);
    out.AppendText(kRule).AppendNewline();
    out.AppendText("LAN:|NET:                              |MASK:").AppendNewline();
    out.AppendText(kRule).AppendNewline();
    if (TabRowCount(kDhcpLanTable) == 0) return FinishCentred(out, "*** NO DHCP SUBNETs DEFINED ***");
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowDhcpLansNext);
}

CliResult CCliSession::ShowDhcpLansNext(const CliNode*) {
    cIpSubnetOrPort filter{};
    std::memcpy(&filter, state.values, sizeof filter);
    for (; state.index <= state.last; ++state.index) {
        cDhcpSubnet lan;
        if (!ReadRow(kDhcpLanTable, state.index, &lan)) continue;
        if (state.flag1 == kFilterNet) {
            // An Ip port filter matches by resource; a fixed filter needs kind, address and mask
            // all equal.
            const bool same = filter.kind == cIpSubnetOrPort::kIpPort
                                  ? lan.net.kind == filter.kind && lan.net.ipRes == filter.ipRes
                                  : lan.net.kind == filter.kind && lan.net.address == filter.address &&
                                        lan.net.mask == filter.mask;
            if (!same) continue;
        }
        DhcpAppendLanRow(out, state.index, lan);
        ++state.index;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowDhcpLansNext);
    }
    return FinishOutput(out);
}

CliResult CCliSession::ShowDhcpLan(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (!DhcpStartsWithNoCase(token, "LAN:")) return ReportMessage(kMsgBadParameter, token);
    if (HasHelpToken()) return ShowHelp(kHelpLan, cursor);
    const char* value = DhcpValueAfterColon(token);
    if (*value == '\0') return ReportMessage(kMsgBadValue, token);
    uint32_t count = 0;
    state.selectKind = DhcpIsAllText(value) ? 1 : 0;
    if (state.selectKind == 0)
        if (CliResult r = ParseLanList(token, value, &count)) return r;
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    if (!TabExists(kDhcpLanTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kDhcpLanTable, out, 2);
    if (TabRowCount(kDhcpLanTable) == 0) return FinishWithLine(out, "DHCP SUBNETs TABLE IS EMPTY");
    if (state.selectKind == 0 && count == 1 && !TabRowExists(kDhcpLanTable, state.values[0]))
        return ReportMessage(kMsgLanNotPresent, token);
    // ALL starts at sub-net row 1; a list starts at position 0 of state.values.
    state.index = state.selectKind == 1 ? 1 : 0;
    state.last = state.selectKind == 1 ? kDhcpLastLan : count - 1;
    CliAppendParamValueHeader(out, kLabelWidth);
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowDhcpLanNext);
}

CliResult CCliSession::ShowDhcpLanNext(const CliNode*) {
    for (; state.index <= state.last; ++state.index) {
        const uint32_t row = state.selectKind == 1 ? state.index : state.values[state.index];
        cDhcpSubnet lan;
        if (!ReadRow(kDhcpLanTable, row, &lan)) continue;
        DhcpAppendLanDetail(out, row, lan, state.selectKind == 0);
        ++state.index;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowDhcpLanNext);
    }
    return FinishOutput(out);
}

bool DhcpStartsWithNoCase(const char* text, const char* prefix) {
    // The whole prefix must match, case ignored; a text that ends first gives false, and an empty
    // prefix gives true.
    for (; *prefix; ++text, ++prefix)
        if (*text == '\0' || TxtToUpper(*text) != TxtToUpper(*prefix)) return false;
    return true;
}

const CliParamDesc* DhcpFindParamRow(const CliParamDesc* table, const char* token) {
    // Separator rows are skipped; the first row whose keyword begins the token wins.
    for (const CliParamDesc* row = table; row->keyword; ++row)
        if (!CliIsParamSeparator(*row) && DhcpStartsWithNoCase(token, row->keyword)) return row;
    return nullptr;
}

const char* DhcpValueAfterColon(const char* token) {
    // Without a colon the result points at the terminating zero, so it reads as the empty text.
    const char* colon = std::strchr(token, ':');
    return colon ? colon + 1 : token + std::strlen(token);
}

// The whole value must be A or ALL, case ignored.
bool DhcpIsAllText(const char* value) { return TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL"); }
