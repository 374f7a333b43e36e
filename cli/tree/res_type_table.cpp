// The resource-type table and the subtype tables. Types whose own handlers
// are not built yet show the resource header only and set their description.
#include "cli/tree/res_type_table.h"

#include "cli/login_commands.h"
#include "cli/session.h"
#include "cmd/system/resource_params.h"
#include "services/srv_params.h"
#include "ip/services/ip_service.h"
#include "ip/routing/ip_routing_service.h"
#include "cti/sys/cti_sys_param_table.h"

constexpr CliResTypeRow CliResTypeTable[kCliResTypeCount] = {
    // Control port
    {545, &CCliSession::ShowCpParams, &CCliSession::SetCpParams, CliCpParamTable},  // Cp
    // Hardware devices and I/O
    {514, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Async
    {515, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Blusb
    {516, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Eth
    {518, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Dsl
    {521, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Rjs
    {523, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Gps
    {524, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Gpio
    {525, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // EthUsb
    {526, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // AsyncU
    {552, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // IoHub
    {554, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Lua
    {555, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Script
    {577, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, nullptr},  // X25
    {580, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Pad
    {581, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Xtp
    {583, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Sim
    {584, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // LPad
    {585, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // GpProt
    {667, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // EthMod
    {724, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // GpLink
    {737, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Mf
    {741, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // MfIo
    {742, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // MfTemp
    {743, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // SysCtl
    {744, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Vs
    {745, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Ups
    {746, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Knx
    {747, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Io
    {748, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Rio
    {749, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Rvs
    // Telephony ports and routing
    {610, &CCliSession::ShowCtiSLinkParams, &CCliSession::SetCtiSLinkParams, CliCtiSLinkParamTable},  // CtiSLink
    {612, &CCliSession::ShowCtiSysParams, &CCliSession::SetCtiSysParams, CliCtiSysParamTable},  // CtiSys
    // Telephony services
    {616, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiIax
    {617, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiDisa
    {618, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiSip
    {619, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiSms
    {620, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiAs
    {621, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiVm
    {622, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiVr
    {623, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiMix
    {624, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // CtiVo
    {691, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // DUd
    // IP routing and filtering
    {548, &CCliSession::ShowAcntParams, &CCliSession::SetAcntParams, CliAcntParamTable},  // Acnt
    {641, &CCliSession::ShowIprtrParams, &CCliSession::SetIprtrParams, CliIprtrParamTable},  // Iprtr
    {645, &CCliSession::ShowRipParams, &CCliSession::SetRipParams, CliRipParamTable},  // Rip
    {648, &CCliSession::ShowNatParams, &CCliSession::SetNatParams, CliNatParamTable},  // Nat
    {650, &CCliSession::ShowOspfParams, &CCliSession::SetOspfParams, CliOspfParamTable},  // Ospf
    {658, &CCliSession::ShowVrrpParams, &CCliSession::SetVrrpParams, CliVrrpParamTable},  // Vrrp
    {664, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // IpSh
    {666, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // IpMon
    {707, &CCliSession::ShowIpoeParams, &CCliSession::SetIpoeParams, CliIpoeParamTable},  // IpoE
    {721, &CCliSession::ShowIpParams, &CCliSession::SetIpParams, nullptr},  // Ip
    {723, &CCliSession::ShowVEthParams, &CCliSession::SetVEthParams, CliVEthParamTable},  // VEth
    {751, &CCliSession::ShowIpConfParams, &CCliSession::SetIpConfParams, CliIpConfParamTable},  // IpConf
    // IP services
    {646, &CCliSession::ShowDnsParams, &CCliSession::SetDnsParams, CliDnsParamTable},  // Dns
    {651, &CCliSession::ShowDhcpParams, &CCliSession::SetDhcpParams, CliDhcpParamTable},  // Dhcp
    {653, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // IpSec
    {654, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Ike
    {660, &CCliSession::ShowDhcpCParams, &CCliSession::SetDhcpCParams, CliDhcpCParamTable},  // DhcpC
    {661, &CCliSession::ShowDDnsParams, &CCliSession::SetDDnsParams, CliDDnsParamTable},  // DDns
    // Network services
    {546, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Snmp
    {547, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Sntp
    {550, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // SysLog
    {551, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Opc
    {642, &CCliSession::ShowTcpParams, &CCliSession::SetTcpParams, CliTcpParamTable},  // Tcp
    {643, &CCliSession::ShowUdpParams, &CCliSession::SetUdpParams, CliUdpParamTable},  // Udp
    {644, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Telnet
    {647, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Http
    {649, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Ssh
    {652, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Ftp
    {655, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Smtp
    {656, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Pop3
    {657, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Radius
    {663, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Tftp
    {665, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Ldap
    {689, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, nullptr},  // Pv
    {705, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // PoeAc
    {706, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // PoeCli
    {736, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Ssl
    {738, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // X509
    {739, &CCliSession::ShowUPnPCParams, &CCliSession::SetUPnPCParams, CliUPnPCParamTable},  // UPnPC
    {740, &CCliSession::ShowUPnPSParams, &CCliSession::SetUPnPSParams, CliUPnPSParamTable},  // UPnPS
    {752, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // ProvC
    {753, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // ProvS
    // Alarms, logs and diagnostics
    {549, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Trfa
    {553, &CCliSession::ShowResHeaderOnly, &CCliSession::SetResDescrOnly, CliResDescrOnlyParamTable},  // Alarm
};

// Ip: LAN, DSL, MIPT, MIPT-BCK, PPP, VIRTUAL, LAN-PT, MIPT2.
constexpr CliSubtypeRow CliIpSubtypeTable[kCliIpSubtypeCount] = {
    {3, CliIpLanParamTable, nullptr, &CCliSession::SetIpLanParams},
    {4, CliIpDslParamTable, nullptr, &CCliSession::SetIpDslParams},
    {8, CliIpMiptParamTable, nullptr, &CCliSession::SetIpMiptParams},
    {9, CliIpMiptBckParamTable, nullptr, &CCliSession::SetIpMiptBckParams},
    {10, CliIpPppParamTable, nullptr, &CCliSession::SetIpPppParams},
    {11, CliIpVirtualParamTable, nullptr, &CCliSession::SetIpVirtualParams},
    {12, CliIpLanPtParamTable, nullptr, &CCliSession::SetIpLanPtParams},
    {13, CliIpMipt2ParamTable, nullptr, &CCliSession::SetIpMipt2Params},
};

// Pv: BCH, IP, IP-BCK.
constexpr CliSubtypeRow CliPvSubtypeTable[kCliPvSubtypeCount] = {
    {3, CliResDescrOnlyParamTable, nullptr, nullptr},
    {8, CliResDescrOnlyParamTable, nullptr, nullptr},
    {9, CliResDescrOnlyParamTable, nullptr, nullptr},
};

// X25: BCH.
constexpr CliSubtypeRow CliX25SubtypeTable[kCliX25SubtypeCount] = {
    {3, CliResDescrOnlyParamTable, nullptr, nullptr},
};

const CliResTypeRow* CliResTypeFindRow(uint32_t type)
{
    for (const CliResTypeRow& row : CliResTypeTable) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}
