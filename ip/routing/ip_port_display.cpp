// D P on an Ip resource: the interface's own lines and the sections that
// apply to it in phase 0, then, one phase per pass, the tunnel details of
// the MIPT subtypes, the paths of MIPT2 and the resources under the
// interface with their own headers and parameters.
#include <algorithm>
#include <cstring>
#include <span>

#include "cli/session.h"
#include "cli/tree/res_type_table.h"
#include "cmd/system/resource_sections.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/values/ip_selectors.h"
#include "common/values/small_values.h"
#include "confdb/ports/ip_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ip_tunnel.h"
#include "services/srv_service.h"

namespace {

// Each body line and each heading begins with this many spaces, written by Line and Heading.
constexpr uint32_t kIndent = 7;
// The size of the one scratch buffer that ShowIpParams owns and every column formatter in a pass
// writes into.
constexpr uint32_t kScratchSize = 512;

// Ip subtypes.
enum : uint8_t {
    // The values ResGetSubtype gives for an Ip resource. ShowIpParams chooses the subtype display
    // from them, and any other value shows only the common lines.
    kSubLan = 3,
    kSubDsl = 4,
    kSubMipt = 8,
    kSubMiptBck = 9,
    kSubPpp = 10,
    kSubVirtual = 11,
    kSubLanPt = 12,
    kSubMipt2 = 13,
};

// Lower blocks: the MLM link block's lower port and back-up link, the PPP
// block's lower port.
constexpr uint16_t kMlmLowerParam = 12;
// The parameter of the MLM link block that holds the back-up port whose owner is shown as BCKRES.
constexpr uint16_t kMlmBackupParam = 16;
constexpr uint16_t kPppLowerParam = 4;
// A DSL display goes on past step 0 only when the port read from the MLM block has this port type.
constexpr uint16_t kDslPortType = 134;
// A PPP lower resource of either PoE kind shows only its header in step 1, and its own display
// starts in step 2.
constexpr uint16_t kResPoeAc = 705;
constexpr uint16_t kResPoeCli = 706;

// The lower resources whose own display follows an Ip resource's, by subtype:
// any other lower resource shows its header only, so that a stored lower port
// leading back to an Ip resource cannot start its display again.
constexpr uint16_t kResDsl = 518;
// The resource types written here have no constants elsewhere in this file; the others used in the
// lists come from the included headers.
constexpr uint16_t kResIpoE = 707;
constexpr uint16_t kResVEth = 723;
// These are the lower kinds of a LAN interface. ShowIpLowerParams searches the list with
// std::find, so order does not matter.
constexpr uint16_t kLanLowerKinds[] = {kResEth, kResEthUsb, kResIpoE, kResVEth};
constexpr uint16_t kLanPtLowerKinds[] = {kResEth, kResEthUsb};
constexpr uint16_t kDslLowerKinds[] = {kResDsl};
// A PPP interface continues into its lower resource's own display only for these types.
constexpr uint16_t kPppLowerKinds[] = {kResDsl, kResCtiSLink, kResPoeAc, kResPoeCli};

// Coded values of the row.
constexpr uint8_t kNatInside = 1;
constexpr uint8_t kNatOutside = 2;
// kSplOutspl makes the input limit follow the output limit's mode, as InputLines shows.
constexpr uint8_t kSplNo = 0;
constexpr uint8_t kSplYes = 1;
constexpr uint8_t kSplIpcos = 2;
constexpr uint8_t kSplOutspl = 3;
// rp is a bit mask, so the RIP and OSPF sections can both appear.
constexpr uint8_t kRpRip = 1;
constexpr uint8_t kRpOspf = 2;
constexpr uint8_t kTrfaIp = 1;
constexpr uint8_t kTrfaIpProt = 2;
// With either mux encapsulation the LINK-FRAG fields are left out.
constexpr uint8_t kEncVcMux = 5;
constexpr uint8_t kEncLlcMux = 6;
// A link fragmentation equal to this value is passed to the tunnel section as a flag.
constexpr uint8_t kLinkFragMipt = 3;
constexpr uint8_t kStatePing = 1;

// Stored lengths of the secrets: the OSPF password and key, the tunnel keys.
constexpr uint32_t kOspfPwdLength = 8;
constexpr uint32_t kOspfKeyLength = 16;
constexpr uint32_t kTunnelKeyLength = 16;

// The section headings are fixed texts. Heading only indents them and ends the line.
constexpr char kPingHeading[] = "- PING section ---------------------------------------------------------";
constexpr char kRipHeading[] = "- RIP section ----------------------------------------------------------";
constexpr char kOspfHeading[] = "- OSPF section ---------------------------------------------------------";
constexpr char kDdnsHeading[] = "- DDNS section ---------------------------------------------------------";
constexpr char kTrfaHeading[] = "- TRFA section ---------------------------------------------------------";
constexpr char kLanHeading[] = "- Lan ------------------------------------------------------------------";
constexpr char kTunnelHeading[] = "- IP Tunnel ------------------------------------------------------------";
constexpr char kPathsHeading[] = "- IP Tunnel Paths ------------------------------------------------------";
// The paths table has two title lines and a rule. Its second title line starts with DEPx for a
// client and with 23 spaces otherwise, and then kPathsTitleEnd.
constexpr char kPathsTitle[] = "x  MPx: OUTSPx: OUTx:  LOCIPx:         REMIPx:";
constexpr char kPathsTitleEnd[] = "GWx:                   SPL-OVHx:";
constexpr char kPathsRule[] = "--+----+-------+------+---------------+---------------------------------";

// A REMIPx text this long goes on under itself after its first 33 characters.
constexpr uint32_t kRemIpSplit = 34;
constexpr uint32_t kRemIpFirst = 33;
constexpr uint32_t kRemIpIndent = 46;

// What one display pass of an Ip resource works with.
struct cIpView {
    CCliSession& session;
    cTextStream& s;
    uint16_t ip;
    // This is a copy of the stored row, taken when the view is built.
    cIpPortRecord row;
    // This stays null unless the row is virtual and its P-IP names a row.
    const cIpPortRecord* parent;  // the primary of a virtual interface
    // This is the caller's buffer of kScratchSize bytes, shared by Col and the section formatters.
    char* scratch;
};

// The display text of a column, from the port table's column formatter.
const char* Col(const cIpView& v, uint16_t column) {
    // Every call is given the same scratch buffer, so callers use each result before the next Col.
    return IpPortFormatColumn(v.row, column, v.scratch, kScratchSize);
}

void Line(cTextStream& s) { s.AppendSpaces(kIndent); }
void Heading(cTextStream& s, const char* title) { s.AppendSpaces(kIndent).AppendText(title).AppendNewline(); }

// Label and a column's text, padded to width (0: as it is).
void Field(const cIpView& v, const char* label, uint16_t column, int32_t width = 0) {
    // A width of 0 passes 0 through, so the column text goes out unpadded; every other width is
    // passed negated, as throughout this file.
    v.s.AppendText(label).AppendTextWidth(Col(v, column), -width);
}

// The column's own keyword as the label.
void KeywordField(const cIpView& v, uint16_t column, int32_t width = 0) {
    // The label is the keyword of the column's own table entry followed by ':'. The PING table
    // writes all its fields this way.
    v.s.AppendText(IpPortColumnKeyword(column)).AppendChar(':').AppendTextWidth(Col(v, column), -width);
}

// A text in parentheses, padded.
void Parenthesised(cTextStream& s, const char* label, const char* text, int32_t width) {
    // The text is built with its parentheses in a local buffer so that the padding counts them:
    // "NO" at width 9 becomes "(NO)" and then pads to 9.
    char value[48] = {};
    cTextStream t;
    t.Bind(value, sizeof value);
    t.AppendChar('(').AppendText(text).AppendChar(')');
    t.Finish();
    s.AppendText(label).AppendTextWidth(value, -width);
}

// A secret through the session's secret writer, padded to width: its run of
// '*' below SUPER, blanks when it is not set.
void Secret(const cIpView& v, const char* label, const char* shown, uint32_t length, int32_t width) {
    // The blanks are length spaces, up to 16, and the rest of the buffer is zero so the text ends.
    // Whether the secret is set is taken from shown being non-empty.
    char blanks[kOspfKeyLength + 1] = {};
    std::memset(blanks, ' ', length < kOspfKeyLength ? length : kOspfKeyLength);
    char text[80] = {};
    cTextStream t;
    // The secret goes into a local buffer first, so the width pads its final written form.
    t.Bind(text, sizeof text);
    v.session.AppendSecret(t, shown, shown[0] != '\0', length, blanks);
    t.Finish();
    v.s.AppendText(label).AppendTextWidth(text, -width);
}

// A virtual interface counts as LAN when its primary does. With no primary row it does not.
// AddressLines uses this to leave out NEIGH.
bool IsLanLike(const cIpView& v) {
    if (IpIsLanType(v.row.ifType)) return true;
    return v.row.ifType == kIfVirtual && v.parent && IpIsLanType(v.parent->ifType);
}

// These are the NEIGH values that are not a literal address: none, and the PPP keywords RETRIEVE
// and USER that SetNeigh stores.
bool NoNeighbourAddress(uint32_t neigh) { return neigh == 0 || neigh == kIpAddrRetrieve || neigh == kIpAddrUser; }

// ---- Common lines and section writers ----

void CommonLines(const cIpView& v, uint16_t tunnelPort, uint8_t subtype) {
    // This is called only at step 0, before the subtype's own lines, for every subtype.
    cTextStream& s = v.s;
    if (subtype == kSubMipt2) {
        char location[34] = {};
        // At most 33 bytes are read, and the last byte is forced to zero, so even a full 33-byte
        // location ends.
        uint32_t length = sizeof location - 1;
        PortGetParam(tunnelPort, kMipt2Location, location, &length);
        location[sizeof location - 1] = '\0';
        Line(s);
        s.AppendText("LOCATION:").AppendText(location).AppendNewline();
    }
    Line(s);
    Field(v, "OPSTATE:", 3, 16);
    Field(v, "LOG:", 52, 14);
    // A virtual interface shows the TYPE of its primary in parentheses, and no STATE-DETECT.
    // Without a primary row the line shows "TYPE:()".
    if (v.row.ifType == kIfVirtual) {
        s.AppendTextWidth("TYPE:(", 27);
        if (v.parent) s.AppendText(IpPortFormatColumn(*v.parent, 93, v.scratch, kScratchSize));
        s.AppendChar(')');
    } else {
        Field(v, "STATE-DETECT:", 65, 8);
        Field(v, "TYPE:", 93);
    }
    s.AppendNewline();
}

void AddressLines(const cIpView& v) {
    cTextStream& s = v.s;
    const cIpPortRecord& r = v.row;
    const bool virtualPort = r.ifType == kIfVirtual;
    Line(s);
    // A LAN address from DHCP replaces the MASK and NEIGH fields with the three DHCP fields. These
    // are the columns that PreconditionHolds allows only with DHCP.
    if (IpIsLanType(r.ifType) && r.ipadd == kIpAddrDhcp) {
        s.AppendTextWidth("IPADD:DHCP", -14);
        Field(v, "DHCP-GW:", 80, 8);
        Field(v, "DHCP-GW-AD:", 83, 8);
        Field(v, "DHCP-DNS:", 79);
    } else {
        if (r.ifType == kIfPpp && r.ipadd == kIpAddrRetrieve)
            s.AppendTextWidth("IPADD:RETRIEVE", -24);
        else
            Field(v, "IPADD:", 11, 18);
        // The 23 spaces stand in for the width of "MASK:" (5) plus 18, so later fields keep their
        // columns.
        if (r.ifType == kIfPpp && NoNeighbourAddress(r.neigh))
            s.AppendSpaces(23);
        else
            Field(v, "MASK:", 12, 18);
        if (!IsLanLike(v)) Field(v, "NEIGH:", 13);
    }
    s.AppendNewline();

    Line(s);
    Field(v, "REDIS:", 14, 8);
    Field(v, "HIDE:", 15, 11);
    Field(v, "RP:", 32, 16);
    // A virtual interface shows IPSEC in parentheses and has no VRRP.
    if (virtualPort) {
        Parenthesised(s, "IPSEC:", Col(v, 53), 9);
    } else {
        Field(v, "IPSEC:", 53, 9);
        Field(v, "VRRP:", 56);
    }
    s.AppendNewline();

    Line(s);
    if (virtualPort)
        Parenthesised(s, "NAT:", Col(v, 24), 10);
    else
        Field(v, "NAT:", 24, 10);
    // The 16 spaces are "UPNP:" (5) plus 11, so DIFFSERV keeps its column when UPNP does not
    // apply.
    if (r.nat == kNatInside || r.nat == kNatOutside)
        Field(v, "UPNP:", 64, 11);
    else
        s.AppendSpaces(16);
    Field(v, "DIFFSERV:", 55, 10);
    Field(v, "DDNS:", 81);
    s.AppendNewline();

    Line(s);
    Field(v, "OUTBUF:", 85, 7);
    Field(v, "OUTQUEUE:", 23, 7);
    Field(v, "MTU:", 9, 15);
    s.AppendNewline();
}

void OutputLimitLine(const cIpView& v) {
    Line(v.s);
    Field(v, "OUTSPL:", 26, 7);
    // OUTSP needs any output limit, and OUTSP-HIGH and OUTSP-TOUT need IPCOS. These are the same
    // rules PreconditionHolds applies to columns 27, 28 and 54.
    if (v.row.outspl != kSplNo) Field(v, "OUTSP:", 27, 10);
    if (v.row.outspl == kSplIpcos) {
        Field(v, "OUTSP-HIGH:", 28, 8);
        Field(v, "OUTSP-TOUT:", 54);
    }
    v.s.AppendNewline();
}

// With INBUF 0 the 16 spaces ("INQUEUE:" plus 8) keep mru and SRCV aligned, and the second line is
// skipped.
void InputLines(const cIpView& v) {
    const cIpPortRecord& r = v.row;
    Line(v.s);
    Field(v, "INBUF:", 92, 8);
    if (r.inbuf != 0)
        Field(v, "INQUEUE:", 58, 8);
    else
        v.s.AppendSpaces(16);
    Field(v, "mru:", 59, 15);
    Field(v, "SRCV:", 25);
    v.s.AppendNewline();
    if (r.inbuf == 0) return;

    Line(v.s);
    Field(v, "INSPL:", 60, 8);
    // In OUTSPL mode the input follows the output. INSP appears only when the output is limited,
    // INSP-HIGH only when the output is IPCOS, and INSP-TOUT never.
    if (r.inspl == kSplOutspl) {
        if (r.outspl != kSplNo) Field(v, "INSP:", 61, 11);
        if (r.outspl == kSplIpcos) Field(v, "INSP-HIGH:", 62, 9);
    } else if (r.inspl == kSplYes || r.inspl == kSplIpcos) {
        Field(v, "INSP:", 61, 11);
        if (r.inspl == kSplIpcos) {
            Field(v, "INSP-HIGH:", 62, 9);
            Field(v, "INSP-TOUT:", 63);
        }
    }
    v.s.AppendNewline();
}

void SplOverheadLine(const cIpView& v) {
    const cIpPortRecord& r = v.row;
    // This line is left out when neither direction is limited. An input limit counts only while
    // INBUF is non-zero.
    if (r.outspl == kSplNo && (r.inbuf == 0 || r.inspl == kSplNo)) return;
    Line(v.s);
    Field(v, "SPL-OVERHEAD:", 84);
    v.s.AppendNewline();
}

void PingSection(const cIpView& v) {
    if (v.row.stateDetect != kStatePing) return;
    Heading(v.s, kPingHeading);
    struct Item {
        uint16_t column;
        int32_t width;
    };
    // Rows shorter than 5 entries are zero-filled. Entries with column 0 are skipped, so each row
    // writes only its listed fields.
    static constexpr Item kLines[4][5] = {
        {{66, 17}, {67, 20}, {68, 0}},
        {{78, 0}},
        {{69, 16}, {71, 4}, {73, 5}, {75, 5}, {77, 0}},
        {{70, 17}, {72, 4}, {74, 5}, {76, 0}},
    };
    for (const auto& line : kLines) {
        Line(v.s);
        for (const Item& item : line)
            if (item.column != 0) KeywordField(v, item.column, item.width);
        v.s.AppendNewline();
    }
}

void RipSection(const cIpView& v) {
    if ((v.row.rp & kRpRip) == 0) return;
    Heading(v.s, kRipHeading);
    Line(v.s);
    Field(v, "RIPSEND:", 18, 11);
    Field(v, "RIPRECV:", 19, 9);
    Field(v, "RIPNU:", 20, 15);
    Field(v, "RIPMETRIC:", 17, 3);
    v.s.AppendNewline();
}

void OspfSection(const cIpView& v) {
    const cIpPortRecord& r = v.row;
    // For OREM-RID and the secret lines, the section adds each line only when its check passes.
    if ((r.rp & kRpOspf) == 0) return;
    cTextStream& s = v.s;
    Heading(s, kOspfHeading);
    Line(s);
    Field(v, "OAREA:", 34, 20);
    Field(v, "ONETTYPE:", 41, 7);
    Field(v, "OPRIO:", 40, 7);
    Field(v, "OCOST:", 46, 7);
    s.AppendNewline();
    Line(s);
    Field(v, "ORXMT:", 36, 7);
    Field(v, "OTRDEL:", 37, 6);
    Field(v, "OHELLO:", 38, 9);
    Field(v, "ODEAD:", 39, 7);
    Field(v, "omax-nei:", 45, 3);
    s.AppendNewline();
    if (IpPortHasRemoteRouterId(r)) {
        Line(s);
        Field(v, "OREM-RID:", 35);
        s.AppendNewline();
    }
    char shown[24] = {};
    // An authentication type of 1 gives the 8-character password and 2 gives the key id and the
    // 16-character MD5 key. If neither check passes, no secret line is written.
    if (IpPortCheckOspfAuth(v.ip, 1) == CFG_SUCCESS) {
        IpPortFormatColumn(r, 42, shown, sizeof shown);
        Line(s);
        Secret(v, "OPWD:", shown, kOspfPwdLength, 0);
        s.AppendNewline();
    } else if (IpPortCheckOspfAuth(v.ip, 2) == CFG_SUCCESS) {
        IpPortFormatColumn(r, 43, shown, sizeof shown);
        Line(s);
        Field(v, "OKEYID:", 44, 6);
        Secret(v, "OMD5KEY:", shown, kOspfKeyLength, 0);
        s.AppendNewline();
    }
}

void DdnsSection(const cIpView& v) {
    if (v.row.ddns != 1) return;
    Heading(v.s, kDdnsHeading);
    Line(v.s);
    Field(v, "DDNS-FQDN:", 82);
    v.s.AppendNewline();
}

// The TRFA heading and the first line are always written, whatever the values of the row.
void TrfaSection(const cIpView& v) {
    const cIpPortRecord& r = v.row;
    cTextStream& s = v.s;
    Heading(s, kTrfaHeading);
    Line(s);
    Field(v, "TRFA:", 47, 8);
    if (r.trfa == 1) Field(v, "TRFA-MODE:", 48, 13);
    // The second line and the IP-RESERVE and TRFA-SIDE fields need TRFA on and a mode of IP or IP
    // with protocol.
    const bool byAddress = r.trfa == 1 && (r.trfaMode == kTrfaIp || r.trfaMode == kTrfaIpProt);
    if (byAddress) {
        Field(v, "IP-RESERVE:", 49, 9);
        Field(v, "TRFA-SIDE:", 50);
    }
    s.AppendNewline();
    if (!byAddress) return;
    Line(s);
    Field(v, "TRFA-IPADD:", 51);
    // A local-network filter is followed by the interface's own network, worked out from its
    // address, neighbour and mask, unless that formatting returns 0.
    if (r.trfaIpadd.kind == cTrfaAddrFilter::kLocalNet) {
        char network[48] = {};
        if (IpPortFormatNetwork(r.ifType, r.ipadd, r.neigh, r.mask, network, sizeof network) != 0)
            s.AppendChar(' ').AppendText(network);
    }
    s.AppendNewline();
}

// The address lines and the limits, PING, RIP, OSPF, DDNS and TRFA.
void StandardSections(const cIpView& v, bool withSplOverhead) {
    AddressLines(v);
    OutputLimitLine(v);
    InputLines(v);
    if (withSplOverhead) SplOverheadLine(v);
    PingSection(v);
    RipSection(v);
    OspfSection(v);
    DdnsSection(v);
    TrfaSection(v);
}

void LanSection(const cIpView& v, bool passthrough) {
    const cIpPortRecord& r = v.row;
    cTextStream& s = v.s;
    Heading(s, kLanHeading);
    Line(s);
    Field(v, "ARP-RENEWAL-TIME:", 86, 7);
    // For a passthrough interface VLAN fields show when either LAN resource is set. For other
    // interfaces they show when the LAN resource can carry VLANs.
    const bool vlan = passthrough ? (r.lanres != kIpPortNone || r.lanresPt != kIpPortNone) : IpPortIsVlanCapable(r.lanres);
    // Passthrough shows the priorities with any VLAN. Other interfaces show them only for a tagged
    // VLAN ID.
    const bool priorities = vlan && (passthrough || r.vlanId != kVlanUntagged);
    if (vlan) Field(v, "VLAN-ID:", 87, 15);
    if (priorities) Field(v, "PRIO-ARP:", 88);
    s.AppendNewline();
    if (!priorities) return;
    Line(s);
    Field(v, "PRIO-IP-LOW:", 89, 12);
    Field(v, "PRIO-IP-NORMAL:", 90, 8);
    Field(v, "PRIO-IP-HIGH:", 91);
    s.AppendNewline();
}

// This gives kIpPortNone for no port or a failed read. A chained read such as
// ReadPortParam(ReadPortParam(...)) therefore stays kIpPortNone once a link is missing.
uint16_t ReadPortParam(uint16_t port, uint16_t paramId) {
    uint16_t value = kIpPortNone;
    uint32_t length = sizeof value;
    if (port == kIpPortNone || PortGetParam(port, paramId, &value, &length) != CFG_SUCCESS) return kIpPortNone;
    return value;
}

// "label" and the owner of a port ("NONE" without one), padded.
void PortOwnerField(cTextStream& s, const char* label, uint16_t port, int32_t width) {
    char name[kResNameSize] = "NONE";
    if (port != kIpPortNone) ResPortOwnerToBuffer(port, name, sizeof name);
    s.AppendText(label).AppendTextWidth(name, -width);
}

// Only link interfaces get this line. DSL shows LINK-ENC. Other subtypes pad 24 spaces, the width
// of "LINK-ENC:" plus 15, so LINK-FRAG lines up under it.
void LinkLine(const cIpView& v, uint8_t subtype) {
    const cIpPortRecord& r = v.row;
    if (r.ifType != kIfLink) return;
    Line(v.s);
    if (subtype == kSubDsl) {
        Field(v, "LINK-ENC:", 6, 15);
    } else {
        v.s.AppendSpaces(24);
        if (r.linkEnc != kEncVcMux && r.linkEnc != kEncLlcMux) {
            Field(v, "LINK-FRAG:", 21, 13);
            // LINK-FRAGSIZE shows only with fragmentation on, the same rule PreconditionHolds
            // applies to column 22.
            if (r.linkFrag != 0) Field(v, "LINK-FRAGSIZE:", 22);
        }
    }
    v.s.AppendNewline();
}

// ---- The tunnel of MIPT2 ----

const char* IpCosText(uint8_t value) { return value == 255 ? "COPY" : IpCosName(value); }

// The section writes six lines from the tunnel record read in step 1: role and timers, local key,
// remote key, identifier and buffers, path count, and paths mode.
void Mipt2TunnelSection(const cIpView& v, const CPortRecordMIPT2& t) {
    cTextStream& s = v.s;
    char text[48] = {};
    const bool server = t.p23 == kMipt2Server;
    Heading(s, kTunnelHeading);

    Line(s);
    s.AppendText("ROLE:").AppendTextWidth(Mipt2RoleName(t.p23), -9);
    // A client pads CR and COMP with 24 spaces ("CR:" 3 + 7, "COMP:" 5 + 9) so that FRAGSIZE keeps
    // its column.
    if (server) {
        s.AppendText("CR:").AppendTextWidth(KwNoYesName(t.p27), -7);
        s.AppendText("COMP:").AppendTextWidth(KwCompressionName(t.p30), -9);
    } else {
        s.AppendSpaces(24);
    }
    s.AppendText("FRAGSIZE:").AppendUIntWidth(t.p17, -6);
    s.AppendText("TRY:").AppendUIntWidth(t.p9, -6);
    s.AppendText("TOUT:").AppendUInt(t.p8).AppendNewline();

    // The 16 stored key bytes go into a 17-byte zeroed buffer, so a full key still ends. The same
    // buffer is refilled for REMKEY.
    char key[kTunnelKeyLength + 1] = {};
    std::memcpy(key, t.p24, kTunnelKeyLength);
    Line(s);
    Secret(v, "LOCKEY:", key, kTunnelKeyLength, 17);
    s.AppendText("LOCPORT:");
    // A local port of 0 is shown as AUTO, and a remote port of 0 as "#".
    if (t.p28 == 0)
        s.AppendTextWidth("AUTO", -6);
    else
        s.AppendUIntWidth(t.p28, -6);
    cIpQos qos{};
    std::memcpy(&qos, &t.p18, sizeof qos);
    FmtQos(&qos, text);
    s.AppendText("C-TOS:").AppendTextWidth(text, -9);
    s.AppendText("DLY-UP:").AppendUIntWidth(t.p10, -3);
    s.AppendText("THR-DN:").AppendUInt(t.p14).AppendNewline();

    std::memcpy(key, t.p25, kTunnelKeyLength);
    Line(s);
    Secret(v, "REMKEY:", key, kTunnelKeyLength, 17);
    if (server) {
        // A server has no REMPORT. The 14 spaces are "REMPORT:" (8) plus 6.
        s.AppendSpaces(14);
    } else {
        s.AppendText("REMPORT:");
        if (t.p29 == 0)
            s.AppendTextWidth("#", -6);
        else
            s.AppendUIntWidth(t.p29, -6);
    }
    s.AppendText("C-IPCOS:").AppendTextWidth(IpCosText(t.p20), -7);
    s.AppendText("DLY-TOUT:").AppendUInt(t.p12).AppendNewline();

    cSplitNumber id{};
    std::memcpy(&id, &t.p26, sizeof id);
    cIpQosOrCopy data{};
    std::memcpy(&data, t.p19, sizeof data);
    Line(s);
    s.AppendText("REMMORVEK-ID:").AppendTextWidth(id.Format(text, sizeof text, false), -11);
    s.AppendText("RS-BUF:").AppendUIntWidth(t.p22, -7);
    if (data.IsCopy())
        std::strcpy(text, "COPY");
    else
        FmtQos(&data.qos, text);
    s.AppendText("D-TOS:").AppendTextWidth(text, -9);
    s.AppendText("BURST:").AppendUInt(t.p15).AppendNewline();

    Line(s);
    s.AppendText("NUMPATHS:").AppendUIntWidth(t.p35, -15);
    s.AppendText("REORDER:");
    // A REORDER of 0 reads NO and 0xFFFF reads AUTO. Any other value is a number.
    if (t.p31 == 0)
        s.AppendTextWidth("NO", -6);
    else if (t.p31 == 0xFFFF)
        s.AppendTextWidth("AUTO", -6);
    else
        s.AppendUIntWidth(t.p31, -6);
    s.AppendText("D-IPCOS:").AppendTextWidth(IpCosText(t.p21), -7);
    s.AppendText("BURST-DLY:").AppendUInt(t.p16).AppendNewline();

    Line(s);
    s.AppendText("PATHSMODE:").AppendTextWidth(Mipt2PathsModeName(t.p34), -15).AppendNewline();
}

void Mipt2PathsHeading(cTextStream& s, bool client) {
    Heading(s, kPathsHeading);
    Line(s);
    s.AppendText(kPathsTitle).AppendNewline();
    // The 23 spaces for a server are the 10 before DEPx plus its width of 13, so GWx lines up for
    // both roles.
    if (client)
        s.AppendSpaces(10).AppendTextWidth("DEPx:", -13);
    else
        s.AppendSpaces(23);
    s.AppendText(kPathsTitleEnd).AppendNewline();
    Line(s);
    s.AppendText(kPathsRule).AppendNewline();
}

void Mipt2PathLine(const cIpView& v, const CPortRecordMIPT2& t, uint32_t p, const cMipt2Path& path) {
    cTextStream& s = v.s;
    char text[96] = {};
    const bool client = t.p23 == kMipt2Client;
    Line(s);
    s.AppendUIntWidth(p, -2).AppendChar('|');
    // In mixed paths mode the MP letter stands bare. In other modes it is in parentheses, and an
    // empty "()" is shown when the path has none.
    if (t.p34 == kPathsMixed) {
        if (path.mp != 0)
            s.AppendChar(static_cast<char>(path.mp)).AppendSpaces(4);
        else
            s.AppendSpaces(5);
    } else if (path.mp != 0) {
        s.AppendChar('(').AppendChar(static_cast<char>(path.mp)).AppendChar(')').AppendSpaces(2);
    } else {
        s.AppendTextWidth("()", -5);
    }
    if (path.outsp == kPathNoMax)
        s.AppendTextWidth("NOMAX", -8);
    else
        s.AppendUIntWidth(path.outsp, -8);
    // OUT shows AUTO or "Ip-" with a number padded to 4, so both forms take 7 characters.
    if (path.out == kPathOutAuto)
        s.AppendTextWidth("AUTO", -7);
    else
        s.AppendText("Ip-").AppendUIntWidth(path.out, -4);
    s.AppendTextWidth(path.locIp.Format(text, sizeof text, false), -16);
    path.remIp.Format(text, sizeof text);
    const uint32_t length = static_cast<uint32_t>(strnlen(text, sizeof text));
    if (length >= kRemIpSplit) {
        s.AppendBytes(text, kRemIpFirst).AppendNewline().AppendSpaces(kRemIpIndent);
        s.AppendBytes(text + kRemIpFirst, length - kRemIpFirst);
    } else {
        s.AppendText(text);
    }
    s.AppendNewline();

    // The dependency field is copied into a buffer one byte longer, so a full field still ends.
    char dep[sizeof path.dep + 1] = {};
    std::memcpy(dep, path.dep, sizeof path.dep);
    const bool overhead = path.splOvh.encapsulation != 0 || path.splOvh.line != 0;
    // A second line is written only for a client with a dependency, for a fixed OUT with a
    // gateway, or for a non-zero SPL overhead.
    if (!((client && dep[0] != '\0') || (path.out != kPathOutAuto && path.gw != 0) || overhead)) return;
    s.AppendSpaces(10);
    if (client)
        s.AppendTextWidth(dep[0] != '\0' ? dep : "#", -13);
    else
        s.AppendSpaces(13);
    if (path.gw == 0) {
        s.AppendTextWidth("#", -15);
    } else if (path.gw == kPathGwDhcp) {
        s.AppendTextWidth("DHCP", -15);
    } else {
        cTextStream t;
        t.Bind(text, sizeof text);
        TxtAppendIPv4(t, path.gw, 1);
        t.Finish();
        s.AppendTextWidth(text, -15);
    }
    s.AppendSpaces(8).AppendText(IpFormatSplOverhead(path.splOvh, text, sizeof text)).AppendNewline();
}

// ---- Subtype displays and the lower resources ----

// The header of a lower resource, given by its port.
bool ShowIpLowerHeader(CCliSession& session, uint16_t port)
{
    uint16_t type = 0;
    uint16_t number = 0;
    if (PortGetResource(port, &type, &number) != CFG_SUCCESS) return false;
    session.ResCmdShowResourceHeader(type, number);
    return true;
}

// The lower resource's own display, at the phase given, for the kinds given.
bool ShowIpLowerParams(CCliSession& session, uint16_t port, uint32_t phase, uint8_t lowerLayers,
                       std::span<const uint16_t> kinds)
{
    uint16_t type = 0;
    uint16_t number = 0;
    if (PortGetResource(port, &type, &number) != CFG_SUCCESS) return false;
    if (std::find(kinds.begin(), kinds.end(), type) == kinds.end()) return false;
    const CliResTypeRow* row = CliResTypeFindRow(type);
    return row && row->display ? (session.*row->display)(phase, lowerLayers, type, number) : false;
}

// Step 0 writes the interface's own lines and reports whether a lower resource follows. Step 1
// writes that resource's header, and step n of 2 or more runs its phase n-2, so step 3 is phase 1.
bool ShowIpLanParams(const cIpView& v, uint32_t step, uint8_t lowerLayers)
{
    const uint16_t port = v.row.lanres;
    // Lower resources are shown only when lowerLayers is non-zero and the port is set and active.
    const bool lower = lowerLayers != 0 && port != kIpPortNone && PortIsActive(port);
    if (step == 0) {
        Line(v.s);
        Field(v, "LANRES:", 7);
        v.s.AppendNewline();
        StandardSections(v, true);
        LanSection(v, false);
        return lower;
    }
    if (!lower) return false;
    if (step == 1) return ShowIpLowerHeader(v.session, port);
    return ShowIpLowerParams(v.session, port, step - 2, lowerLayers, kLanLowerKinds);
}

// The steps are: 0 for own lines, 1 for the first resource's header, 2 for its phase 0 only, 3 for
// the second resource's header, and from 4 the second resource's phase step-4.
bool ShowIpLanPtParams(const cIpView& v, uint32_t step, uint8_t lowerLayers)
{
    const uint16_t first = v.row.lanres;
    const uint16_t second = v.row.lanresPt;
    const bool firstShown = lowerLayers != 0 && first != kIpPortNone && PortIsActive(first);
    const bool secondShown = lowerLayers != 0 && second != kIpPortNone && PortIsActive(second);
    switch (step) {
    case 0:
        Line(v.s);
        Field(v, "LANRES:", 7, 17);
        Field(v, "LANRES-PT:", 29, 13);
        Field(v, "ETHERTYPE-PT:", 30);
        v.s.AppendNewline();
        StandardSections(v, true);
        LanSection(v, true);
        return firstShown || secondShown;
    case 1:
        if (firstShown) ShowIpLowerHeader(v.session, first);
        // Step 1 returns true even when the first resource is not shown, so step 2 still runs to
        // report whether the second follows.
        return true;
    case 2:
        if (firstShown) ShowIpLowerParams(v.session, first, 0, lowerLayers, kLanPtLowerKinds);
        return secondShown;
    case 3:
        if (secondShown) ShowIpLowerHeader(v.session, second);
        return secondShown;
    default: return secondShown && ShowIpLowerParams(v.session, second, step - 4, lowerLayers, kLanPtLowerKinds);
    }
}

bool ShowIpDslParams(const cIpView& v, uint32_t step, uint8_t lowerLayers)
{
    const uint16_t mlm = v.row.lanres;
    // The DSL port is the lower port stored in the MLM link block that the row's lanres names.
    const uint16_t dsl = ReadPortParam(mlm, kMlmLowerParam);
    if (step == 0) {
        Line(v.s);
        PortOwnerField(v.s, "LOWRES:", dsl, 0);
        v.s.AppendNewline();
        LinkLine(v, kSubDsl);
        StandardSections(v, true);
        ResCmdShowLinkSection(mlm, v.s, v.scratch);
        return dsl != kIpPortNone;
    }
    // From step 1 on, nothing is written unless that port exists and is a DSL port.
    if (dsl == kIpPortNone || PortGetType(dsl) != kDslPortType) return false;
    if (step == 1) ResCmdShowAtmAdslSection(mlm, v.s);
    if (lowerLayers == 0 || !PortIsActive(dsl)) return false;
    if (step == 1 && !ShowIpLowerHeader(v.session, dsl)) return false;
    // Step 1 writes the ATM ADSL section, the header and phase 0. Step n of 2 or more is phase
    // n-1.
    return ShowIpLowerParams(v.session, dsl, step - 1, lowerLayers, kDslLowerKinds);
}

// MIPT uses two steps. The second writes the tunnel section of the MLM block's lower port, adds
// the back-up section for MIPT-BCK, and then ends.
bool ShowIpMiptParams(const cIpView& v, uint32_t step, bool backup)
{
    const uint16_t mlm = v.row.lanres;
    if (step == 0) {
        if (backup) {
            Line(v.s);
            PortOwnerField(v.s, "BCKRES:", ReadPortParam(mlm, kMlmBackupParam), 16);
            v.s.AppendNewline();
        }
        LinkLine(v, kSubMipt);
        StandardSections(v, true);
        ResCmdShowLinkSection(mlm, v.s, v.scratch);
        return true;
    }
    if (step == 1) {
        PlinkeShowTunnelSection(ReadPortParam(mlm, kMlmLowerParam), v.row.linkFrag == kLinkFragMipt, v.s, v.scratch);
        if (backup) ResCmdShowBackupSection(mlm, v.s, v.scratch);
    }
    return false;
}

// For a lower DSL port, step 1 writes the header and phase 0, and step 2 writes phase 1. For PoE,
// step 1 writes only the header, and phase 0 comes in step 2.
bool ShowIpPppParams(const cIpView& v, uint32_t step, uint8_t lowerLayers)
{
    const uint16_t ppp = v.row.lanres;
    const uint16_t port = ReadPortParam(ppp, kPppLowerParam);
    const bool lower = lowerLayers != 0 && port != kIpPortNone && PortIsActive(port);
    if (step == 0) {
        Line(v.s);
        PortOwnerField(v.s, "LOWRES:", port, 0);
        v.s.AppendNewline();
        StandardSections(v, true);
        PppShowSection(ppp, v.s, v.scratch);
        return lower;
    }
    if (!lower) return false;
    uint16_t type = 0;
    uint16_t number = 0;
    if (PortGetResource(port, &type, &number) != CFG_SUCCESS) return false;
    const bool poe = type == kResPoeAc || type == kResPoeCli;
    if (step == 1) {
        v.session.ResCmdShowResourceHeader(type, number);
        return poe || ShowIpLowerParams(v.session, port, 0, lowerLayers, kPppLowerKinds);
    }
    return ShowIpLowerParams(v.session, port, poe ? step - 2 : step - 1, lowerLayers, kPppLowerKinds);
}

// A virtual interface writes a single step. It has no input lines, PING, TRFA, LAN or lower
// resources.
bool ShowIpVirtualParams(const cIpView& v, uint32_t step)
{
    if (step != 0) return false;
    Line(v.s);
    Field(v, "P-IP:", 31);
    v.s.AppendNewline();
    AddressLines(v);
    OutputLimitLine(v);
    SplOverheadLine(v);
    RipSection(v);
    OspfSection(v);
    DdnsSection(v);
    return false;
}

// Step 0 writes the standard sections. Step 1 adds the tunnel section and the paths heading, and
// step k writes path k. With 3 paths, steps 1 to 3 write paths 1 to 3, and step 3 returns false.
bool ShowIpMipt2Params(const cIpView& v, uint32_t step)
{
    const uint16_t port = v.row.lanres;
    if (step == 0) {
        StandardSections(v, false);
        return true;
    }
    CPortRecordMIPT2 t{};
    if (port == kIpPortNone || PortGetRecord(port, &t, sizeof t) != CFG_SUCCESS) return false;
    // The stored path count is capped at kMipt2PathCount, so steps never ask for a path record
    // past it.
    const uint32_t paths = t.p35 < kMipt2PathCount ? t.p35 : kMipt2PathCount;
    if (step == 1) {
        Mipt2TunnelSection(v, t);
        Mipt2PathsHeading(v.s, t.p23 == kMipt2Client);
    }
    if (step <= paths) {
        cMipt2Path path{};
        // A path whose record cannot be read is skipped, but the steps go on.
        if (IpTunnelGetPathRecord(port, step, &path, sizeof path) == CFG_SUCCESS) Mipt2PathLine(v, t, step, path);
    }
    return step < paths;
}

}  // namespace

// ---- The display handler of type Ip ----

bool CCliSession::ShowIpParams(uint32_t step, uint8_t lowerLayers, uint32_t type, uint32_t number)
{
    // The display is refused when the type does not fit 16 bits, the number names no row, or the
    // subtype cannot be read.
    uint8_t subtype = 0;
    const cIpPortRecord* stored = IpIsRowNumber(number) ? IpPortRow(number) : nullptr;
    if (type > UINT16_MAX || !stored ||
        ResGetSubtype(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &subtype) != CFG_SUCCESS)
        return false;
    char scratch[kScratchSize] = {};
    // The view copies the stored row, so every writer in this step works from the same values.
    cIpView v{*this, out, static_cast<uint16_t>(number), *stored, nullptr, scratch};
    if (v.row.ifType == kIfVirtual && IpIsRowNumber(v.row.pIp)) v.parent = IpPortRow(v.row.pIp);
    const uint16_t lower = v.row.lanres;  // the subtype's own lower block or port

    // Even for a subtype not handled below, step 0 still writes the common lines before returning
    // false.
    if (step == 0) CommonLines(v, lower, subtype);
    switch (subtype) {
    case kSubLan: return ShowIpLanParams(v, step, lowerLayers);
    case kSubLanPt: return ShowIpLanPtParams(v, step, lowerLayers);
    case kSubDsl: return ShowIpDslParams(v, step, lowerLayers);
    case kSubMipt:
    case kSubMiptBck: return ShowIpMiptParams(v, step, subtype == kSubMiptBck);
    case kSubPpp: return ShowIpPppParams(v, step, lowerLayers);
    case kSubVirtual: return ShowIpVirtualParams(v, step);
    case kSubMipt2: return ShowIpMipt2Params(v, step);
    default: return false;
    }
}
