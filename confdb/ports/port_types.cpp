// The port type table.
#include "confdb/ports/port_types.h"

#include <algorithm>
#include <iterator>

#include "common/text/text_utils.h"
#include "confdb/ports/cp_port_record.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/hw_port_records.h"
#include "confdb/ports/ip_port_records.h"
#include "confdb/ports/srv_port_records.h"

namespace {

#define PORT_CLASS(type, name, alias, KEY, ioLine, ownCheck)                              \
    CPortClassRow { (type), (name), (alias), "CConfBlock" #KEY, kParams##KEY,             \
                    static_cast<uint16_t>(std::size(kParams##KEY)),                        \
                    static_cast<uint16_t>(sizeof(CPortRecord##KEY)), (ioLine), (ownCheck) }
#define PORT_DOMAIN_CLASS(type, name, alias, KEY) \
    CPortClassRow { (type), (name), (alias), "CConfBlock" #KEY, nullptr, 0, 0, 0, false }

constexpr CPortClassRow kPortClasses[] = {
    PORT_CLASS(133, "Async", "", ASYNC, 0, false),
    PORT_CLASS(134, "Dsl", "", DSL, 0, false),
    PORT_CLASS(135, "Rjs", "", RJS, 0, false),
    PORT_CLASS(137, "Gps", "", GPS, 0, false),
    PORT_CLASS(138, "Gpio", "", GPIO, 2934, false),
    PORT_CLASS(139, "Blusb", "", BLUSB, 0, false),
    PORT_CLASS(140, "Eth", "", ETH, 0, false),
    PORT_CLASS(141, "Smtp", "", SMTP, 0, false),
    PORT_CLASS(142, "IpSec", "", IPSEC, 0, false),
    PORT_CLASS(143, "Ike", "", IKE, 0, false),
    PORT_CLASS(146, "Ppp", "", PPP, 0, true),
    PORT_CLASS(147, "Dns", "", DNS, 0, true),
    PORT_CLASS(148, "Mlm", "", MLM, 0, true),
    PORT_CLASS(150, "CtiSLink", "SLink", CTISLINK, 0, false),
    PORT_CLASS(152, "Tcp", "", TCP, 0, false),
    PORT_CLASS(153, "Udp", "", UDP, 0, true),
    PORT_CLASS(154, "Rip", "", RIP, 0, false),
    PORT_CLASS(155, "Snmp", "", SNMP, 0, false),
    PORT_CLASS(156, "Http", "", HTTP, 0, true),
    PORT_CLASS(157, "Sntp", "", SNTP, 0, false),
    PORT_DOMAIN_CLASS(158, "GpLink", "", GPLINK),
    PORT_CLASS(159, "PLinkE", "", PLINKE, 0, true),
    PORT_CLASS(160, "LapB", "", LAPB, 0, false),
    PORT_CLASS(162, "Nat", "", NAT, 0, true),
    PORT_CLASS(164, "Ssl", "", SSL, 0, false),
    PORT_CLASS(165, "Trfa", "", TRFA, 0, false),
    PORT_CLASS(167, "Ospf", "", OSPF, 0, false),
    PORT_CLASS(168, "PoeCli", "", POECLI, 0, false),
    PORT_CLASS(169, "PoeAc", "", POEAC, 0, true),
    PORT_CLASS(170, "Dhcp", "", DHCP, 0, true),
    PORT_CLASS(171, "Ftp", "", FTPSRV, 0, true),
    PORT_CLASS(174, "CtiSys", "", CTISYS, 0, false),
    PORT_CLASS(175, "Mf", "", MF, 0, false),
    PORT_CLASS(176, "Cp", "", CP, 0, false),
    PORT_CLASS(177, "X25", "", X25, 0, false),
    PORT_DOMAIN_CLASS(180, "Iprtr", "", IPRTR),
    PORT_CLASS(182, "Sim", "", SIM, 0, false),
    PORT_CLASS(184, "Pad", "", PAD, 0, false),
    PORT_CLASS(185, "Telnet", "", TELNET, 0, false),
    PORT_CLASS(186, "LPad", "", LPAD, 0, false),
    PORT_CLASS(187, "Xtp", "", XTP, 0, false),
    PORT_DOMAIN_CLASS(188, "GpProt", "", GPPROT),
    PORT_CLASS(189, "Acnt", "", ACNT, 0, false),
    PORT_CLASS(190, "Ssh", "", SSH, 0, false),
    PORT_CLASS(193, "Pop3", "", POP3, 0, false),
    PORT_CLASS(194, "X509", "", X509, 0, false),
    PORT_CLASS(195, "CtiIax", "Iax", CTIIAX, 0, false),
    PORT_CLASS(196, "CtiDisa", "Disa", CTIDISA, 0, false),
    PORT_CLASS(197, "Radius", "", RADIUS, 0, false),
    PORT_CLASS(198, "Vrrp", "", VRRP, 0, false),
    PORT_CLASS(199, "CtiSip", "Sip", CTISIP, 0, false),
    PORT_CLASS(201, "UPnPC", "", UPNPC, 0, false),
    PORT_CLASS(202, "UPnPS", "", UPNPS, 0, false),
    PORT_CLASS(203, "Opc", "", OPC, 0, false),
    PORT_CLASS(204, "SysLog", "", SYSLOG, 0, false),
    PORT_CLASS(205, "IoHub", "", IOHUB, 0, false),
    PORT_CLASS(206, "CtiSms", "Sms", CTISMS, 0, false),
    PORT_CLASS(207, "VEth", "", VETH, 0, false),
    PORT_CLASS(208, "DhcpC", "", DHCPC, 0, false),
    PORT_CLASS(209, "DDns", "", DDNS, 0, false),
    PORT_CLASS(211, "Tftp", "", TFTP, 0, false),
    PORT_CLASS(212, "Alarm", "", ALARM, 0, false),
    PORT_CLASS(213, "CtiAs", "", CTIAS, 0, false),
    PORT_CLASS(214, "CtiVm", "Vm", CTIVM, 0, false),
    PORT_CLASS(215, "CtiVr", "Vr", CTIVR, 0, false),
    PORT_CLASS(216, "IpSh", "", IPSH, 0, false),
    PORT_CLASS(217, "Ldap", "", LDAP, 0, false),
    PORT_CLASS(219, "MfIo", "", MFIO, 860, false),
    PORT_CLASS(220, "MfTemp", "", MFTEMP, 0, false),
    PORT_CLASS(221, "SysCtl", "", SYSCTL, 0, false),
    PORT_CLASS(222, "Vs", "", VS, 0, false),
    PORT_CLASS(223, "CtiMix", "Mix", CTIMIX, 0, false),
    PORT_CLASS(224, "EthUsb", "", ETHUSB, 0, false),
    PORT_CLASS(225, "DUd", "", NPV, 0, false),
    PORT_CLASS(226, "Lua", "", LUA, 0, false),
    PORT_CLASS(227, "CtiVo", "Vo", CTIVO, 0, false),
    PORT_CLASS(228, "Script", "", SCRIPT, 0, false),
    PORT_CLASS(229, "Ups", "", UPS, 0, false),
    PORT_CLASS(230, "AsyncU", "", ASYNCU, 0, false),
    PORT_CLASS(231, "Knx", "", KNX, 0, false),
    PORT_CLASS(232, "IpoE", "", IPOE, 0, false),
    PORT_CLASS(233, "Io", "", IO, 0, false),
    PORT_CLASS(234, "IpConf", "", IPCONF, 0, false),
    PORT_CLASS(235, "Mipt2", "", MIPT2, 0, true),
    PORT_CLASS(236, "ProvC", "", PROVCLI, 0, false),
    PORT_CLASS(237, "ProvS", "", PROVSRV, 0, false),
    PORT_CLASS(238, "IpMon", "", IPMON, 0, false),
    PORT_CLASS(239, "EthMod", "", ETHMOD, 0, false),
};

#undef PORT_CLASS
#undef PORT_DOMAIN_CLASS

// A table's record ends where its last row ends, that row ends highest, and
// its ids are 1..n without holes.
constexpr bool LayoutIsSound(const CPortClassRow& row) {
    if (row.paramCount == 0)  // a domain's class
        return row.recordSize == 0;
    unsigned end = 0;
    unsigned idMask[9] = {};  // up to 288 ids
    for (unsigned i = 0; i < row.paramCount; ++i) {
        const CConfParamDesc& d = row.params[i];
        end = std::max(end, unsigned(d.offset) + d.length);
        if (d.id == 0 || d.id > row.paramCount || d.keyword == nullptr)
            return false;
        if (idMask[d.id / 32] & (1u << (d.id % 32)))
            return false;
        idMask[d.id / 32] |= 1u << (d.id % 32);
    }
    const CConfParamDesc& last = row.params[row.paramCount - 1];
    return row.paramCount <= 288 && end == row.recordSize && last.offset + last.length == end;
}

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

}  // namespace

std::span<const CPortClassRow> PortClassTable() {
    return kPortClasses;
}

const CPortClassRow* PortClassOf(unsigned type) {
    auto it = std::lower_bound(std::begin(kPortClasses), std::end(kPortClasses), type,
                               [](const CPortClassRow& r, unsigned t) { return r.type < t; });
    if (it == std::end(kPortClasses) || it->type != type)
        return nullptr;
    return &*it;
}

bool PortIsPortId(unsigned id) {
    return id >= 129 && id <= 239;
}

bool PortIsKnownType(unsigned type) {
    return PortClassOf(type) != nullptr;
}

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
