// The port type table.
#include "confdb/ports/port_types.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "common/text/text_utils.h"
#include <new>

#include "confdb/ports/port_classes.h"

namespace {

// paramCount and recordSize come from the descriptor array and sizeof of the record struct. The
// className is the stringised key, for example "CConfBlockASYNC". create stays null until
// PortRegisterClass binds it.
#define PORT_CLASS(type, name, alias, KEY)                                                 \
    CPortClassRow { (type), (name), (alias), "CConfBlock" #KEY, kParams##KEY,             \
                    static_cast<uint16_t>(std::size(kParams##KEY)),                        \
                    static_cast<uint16_t>(sizeof(CPortRecord##KEY)),                       \
                    CConfBlock##KEY::kIoLineSize, nullptr }
// The store's own class, made here.
#define PORT_CLASS_OWN(type, name, alias, KEY)                                             \
    CPortClassRow { (type), (name), (alias), "CConfBlock" #KEY, kParams##KEY,             \
                    static_cast<uint16_t>(std::size(kParams##KEY)),                        \
                    static_cast<uint16_t>(sizeof(CPortRecord##KEY)),                       \
                    CConfBlock##KEY::kIoLineSize, &PortNew<CConfBlock##KEY> }
// The factories of the other classes come with their subsystems
// (PortRegisterClass).
constexpr CPortClassRow kPortClasses[] = {
    PORT_CLASS(133, "Async", "", ASYNC),
    PORT_CLASS(134, "Dsl", "", DSL),
    PORT_CLASS(135, "Rjs", "", RJS),
    PORT_CLASS(137, "Gps", "", GPS),
    PORT_CLASS(138, "Gpio", "", GPIO),
    PORT_CLASS(139, "Blusb", "", BLUSB),
    PORT_CLASS(140, "Eth", "", ETH),
    PORT_CLASS(141, "Smtp", "", SMTP),
    PORT_CLASS(142, "IpSec", "", IPSEC),
    PORT_CLASS(143, "Ike", "", IKE),
    PORT_CLASS(146, "Ppp", "", PPP),
    PORT_CLASS(147, "Dns", "", DNS),
    PORT_CLASS(148, "Mlm", "", MLM),
    PORT_CLASS(150, "CtiSLink", "SLink", CTISLINK),
    PORT_CLASS(152, "Tcp", "", TCP),
    PORT_CLASS(153, "Udp", "", UDP),
    PORT_CLASS(154, "Rip", "", RIP),
    PORT_CLASS(155, "Snmp", "", SNMP),
    PORT_CLASS(156, "Http", "", HTTP),
    PORT_CLASS(157, "Sntp", "", SNTP),
    PORT_CLASS(158, "GpLink", "", GPLINK),
    PORT_CLASS(159, "PLinkE", "", PLINKE),
    PORT_CLASS(160, "LapB", "", LAPB),
    PORT_CLASS(162, "Nat", "", NAT),
    PORT_CLASS(164, "Ssl", "", SSL),
    PORT_CLASS(165, "Trfa", "", TRFA),
    PORT_CLASS(167, "Ospf", "", OSPF),
    PORT_CLASS(168, "PoeCli", "", POECLI),
    PORT_CLASS(169, "PoeAc", "", POEAC),
    PORT_CLASS(170, "Dhcp", "", DHCP),
    PORT_CLASS(171, "Ftp", "", FTPSRV),
    PORT_CLASS(174, "CtiSys", "", CTISYS),
    PORT_CLASS(175, "Mf", "", MF),
    PORT_CLASS_OWN(176, "Cp", "", CP),
    PORT_CLASS(177, "X25", "", X25),
    PORT_CLASS(180, "Iprtr", "", IPRTR),
    PORT_CLASS(182, "Sim", "", SIM),
    PORT_CLASS(184, "Pad", "", PAD),
    PORT_CLASS(185, "Telnet", "", TELNET),
    PORT_CLASS(186, "LPad", "", LPAD),
    PORT_CLASS(187, "Xtp", "", XTP),
    PORT_CLASS(188, "GpProt", "", GPPROT),
    PORT_CLASS(189, "Acnt", "", ACNT),
    PORT_CLASS(190, "Ssh", "", SSH),
    PORT_CLASS(193, "Pop3", "", POP3),
    PORT_CLASS(194, "X509", "", X509),
    PORT_CLASS(195, "CtiIax", "Iax", CTIIAX),
    PORT_CLASS(196, "CtiDisa", "Disa", CTIDISA),
    PORT_CLASS(197, "Radius", "", RADIUS),
    PORT_CLASS(198, "Vrrp", "", VRRP),
    PORT_CLASS(199, "CtiSip", "Sip", CTISIP),
    PORT_CLASS(201, "UPnPC", "", UPNPC),
    PORT_CLASS(202, "UPnPS", "", UPNPS),
    PORT_CLASS(203, "Opc", "", OPC),
    PORT_CLASS(204, "SysLog", "", SYSLOG),
    PORT_CLASS(205, "IoHub", "", IOHUB),
    PORT_CLASS(206, "CtiSms", "Sms", CTISMS),
    PORT_CLASS(207, "VEth", "", VETH),
    PORT_CLASS(208, "DhcpC", "", DHCPC),
    PORT_CLASS(209, "DDns", "", DDNS),
    PORT_CLASS(211, "Tftp", "", TFTP),
    PORT_CLASS(212, "Alarm", "", ALARM),
    PORT_CLASS(213, "CtiAs", "", CTIAS),
    PORT_CLASS(214, "CtiVm", "Vm", CTIVM),
    PORT_CLASS(215, "CtiVr", "Vr", CTIVR),
    PORT_CLASS(216, "IpSh", "", IPSH),
    PORT_CLASS(217, "Ldap", "", LDAP),
    PORT_CLASS(219, "MfIo", "", MFIO),
    PORT_CLASS(220, "MfTemp", "", MFTEMP),
    PORT_CLASS(221, "SysCtl", "", SYSCTL),
    PORT_CLASS(222, "Vs", "", VS),
    PORT_CLASS(223, "CtiMix", "Mix", CTIMIX),
    PORT_CLASS(224, "EthUsb", "", ETHUSB),
    PORT_CLASS(225, "DUd", "", NPV),
    PORT_CLASS(226, "Lua", "", LUA),
    PORT_CLASS(227, "CtiVo", "Vo", CTIVO),
    PORT_CLASS(228, "Script", "", SCRIPT),
    PORT_CLASS(229, "Ups", "", UPS),
    PORT_CLASS(230, "AsyncU", "", ASYNCU),
    PORT_CLASS(231, "Knx", "", KNX),
    PORT_CLASS(232, "IpoE", "", IPOE),
    PORT_CLASS(233, "Io", "", IO),
    PORT_CLASS(234, "IpConf", "", IPCONF),
    PORT_CLASS(235, "Mipt2", "", MIPT2),
    PORT_CLASS(236, "ProvC", "", PROVCLI),
    PORT_CLASS(237, "ProvS", "", PROVSRV),
    PORT_CLASS(238, "IpMon", "", IPMON),
    PORT_CLASS(239, "EthMod", "", ETHMOD),
};

#undef PORT_CLASS
#undef PORT_CLASS_OWN

// A table's record ends where its last row ends, that row ends highest, and
// its ids are 1..n without holes.
constexpr bool LayoutIsSound(const CPortClassRow& row) {
    // A row without descriptors passes only if its record size is also 0.
    if (row.paramCount == 0)  // a domain's class
        return row.recordSize == 0;
    unsigned end = 0;
    // Nine 32-bit words form a bit set of ids. For example, id 33 is word 1, bit 1.
    unsigned idMask[9] = {};  // up to 288 ids
    for (unsigned i = 0; i < row.paramCount; ++i) {
        const CConfParamDesc& d = row.params[i];
        // end tracks the highest end of any row, whatever the row order.
        end = std::max(end, unsigned(d.offset) + d.length);
        // Ids must lie in 1..paramCount, and the duplicate test below rejects repeats. Together
        // these force the ids to be exactly 1..n in some order.
        if (d.id == 0 || d.id > row.paramCount || d.keyword == nullptr)
            return false;
        if (idMask[d.id / 32] & (1u << (d.id % 32)))
            return false;
        idMask[d.id / 32] |= 1u << (d.id % 32);
    }
    const CConfParamDesc& last = row.params[row.paramCount - 1];
    // The last row must end at that maximum. The Script table lists its ids out of order and still
    // passes, since its last row, p13, ends at 144 + 14 = 158.
    return row.paramCount <= 288 && end == row.recordSize && last.offset + last.length == end;
}

// Types must rise strictly, because FindRow binary-searches them. Each row's layout must also pass
// LayoutIsSound.
constexpr bool TableIsSound() {
    for (size_t i = 0; i < std::size(kPortClasses); ++i) {
        if (i > 0 && kPortClasses[i - 1].type >= kPortClasses[i].type)
            return false;
        if (!LayoutIsSound(kPortClasses[i]))
            return false;
    }
    return true;
}

static_assert(std::size(kPortClasses) == 88);
static_assert(TableIsSound());

// Copies the constant rows into a mutable array at compile time, so g_classes can be constinit
// while PortRegisterClass still writes the create fields.
constexpr std::array<CPortClassRow, std::size(kPortClasses)> CopyOfClasses() {
    std::array<CPortClassRow, std::size(kPortClasses)> rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = kPortClasses[i];
    return rows;
}

// The table with the factories the subsystems registered.
constinit std::array<CPortClassRow, std::size(kPortClasses)> g_classes = CopyOfClasses();

// Binary search by type. Type 136 lands on the 137 row, the type differs, so it returns null; type
// 240 runs to the end and also returns null.
CPortClassRow* FindRow(unsigned type) {
    auto it = std::lower_bound(g_classes.begin(), g_classes.end(), type,
                               [](const CPortClassRow& r, unsigned t) { return r.type < t; });
    if (it == g_classes.end() || it->type != type)
        return nullptr;
    return &*it;
}

}  // namespace

// The span covers g_classes, so callers see the factories registered so far.
std::span<const CPortClassRow> PortClassTable() {
    return g_classes;
}

const CPortClassRow* PortClassOf(unsigned type) {
    return FindRow(type);
}

// Overwrites whatever factory the row had; a later call for the same type replaces an earlier one.
bool PortRegisterClass(uint16_t type, CConfBlock* (*create)()) {
    CPortClassRow* row = FindRow(type);
    if (row == nullptr)
        return false;
    row->create = create;
    return true;
}

// A pure range test. Ids inside it without a row, such as 129..132 or 136, still pass.
bool PortIsPortId(unsigned id) {
    return id >= 129 && id <= 239;
}

bool PortIsKnownType(unsigned type) {
    return PortClassOf(type) != nullptr;
}

// Scans the constant rows, whose names equal those of g_classes. An alias is compared only when
// non-empty, and the first match wins. For example, "sip" matches alias "Sip" and gives 199.
uint16_t PortTypeByName(const char* text) {
    if (text == nullptr)
        return 0;
    for (const CPortClassRow& row : kPortClasses)
        if (TxtEqualNoCase(text, row.name) || (row.alias[0] != '\0' && TxtEqualNoCase(text, row.alias)))
            return row.type;
    return 0;
}

const char* PortTypeName(unsigned type) {
    const CPortClassRow* row = PortClassOf(type);
    return row ? row->name : "Unknown";
}
