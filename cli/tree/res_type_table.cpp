// The resource-type table and the subtype tables.
#include "cli/tree/res_type_table.h"

#include "cli/login_commands.h"
#include "cli/resource_params.h"
#include "cli/session.h"
#include "cli/tree/res_param_tables.h"

// Each row binds a resource type code to its display handler, its set handler and its parameter
// rows. Rows are grouped by subsystem, not sorted by code, so a lookup cannot bisect and
// CliResTypeFindRow scans linearly. The bound kCliResTypeCount (87) must equal the row count: one
// row too many fails to compile, while one too few leaves a trailing value-initialized row with
// type 0 and null handlers, which CliResTypeFindRow(0) would return. X25 (577), Ip (721) and Pv
// (689) carry null params; their rows come from the subtype tables below, keyed by the subtype
// code.
constexpr CliResTypeRow CliResTypeTable[kCliResTypeCount] = {
    // Control port
    {545, &CCliSession::ShowCpParams, &CCliSession::SetCpParams, CliCpParamTable},  // Cp
    // Hardware devices and I/O
    {514, &CCliSession::ShowAsyncParams, &CCliSession::SetAsyncParams, CliAsyncParamTable},  // Async
    {515, &CCliSession::ShowBlusbParams, &CCliSession::SetBlusbParams, CliBlusbParamTable},  // Blusb
    {516, &CCliSession::ShowEthParams, &CCliSession::SetEthParams, CliEthParamTable},  // Eth
    {518, &CCliSession::ShowDslParams, &CCliSession::SetDslParams, CliDslParamTable},  // Dsl
    {521, &CCliSession::ShowRjsParams, &CCliSession::SetRjsParams, CliRjsParamTable},  // Rjs
    {523, &CCliSession::ShowGpsParams, &CCliSession::SetGpsParams, CliGpsParamTable},  // Gps
    {524, &CCliSession::ShowGpioParams, &CCliSession::SetGpioParams, CliGpioParamTable},  // Gpio
    {525, &CCliSession::ShowEthUsbParams, &CCliSession::SetEthUsbParams, CliEthUsbParamTable},  // EthUsb
    {526, &CCliSession::ShowAsyncUParams, &CCliSession::SetAsyncUParams, CliAsyncUParamTable},  // AsyncU
    {552, &CCliSession::ShowIoHubParams, &CCliSession::SetIoHubParams, CliIoHubParamTable},  // IoHub
    {554, &CCliSession::ShowLuaParams, &CCliSession::SetLuaParams, CliLuaParamTable},  // Lua
    {555, &CCliSession::ShowScriptParams, &CCliSession::SetScriptParams, CliScriptParamTable},  // Script
    {577, &CCliSession::ShowX25Params, &CCliSession::SetX25Params, nullptr},  // X25
    {580, &CCliSession::ShowPadParams, &CCliSession::SetPadParams, CliPadParamTable},  // Pad
    {581, &CCliSession::ShowXtpParams, &CCliSession::SetXtpParams, CliXtpParamTable},  // Xtp
    {583, &CCliSession::ShowSimParams, &CCliSession::SetSimParams, CliSimParamTable},  // Sim
    {584, &CCliSession::ShowLPadParams, &CCliSession::SetLPadParams, CliLPadParamTable},  // LPad
    {585, &CCliSession::ShowGpProtParams, &CCliSession::SetGpProtParams, CliGpProtParamTable},  // GpProt
    {667, &CCliSession::ShowEthModParams, &CCliSession::SetEthModParams, CliEthModParamTable},  // EthMod
    {724, &CCliSession::ShowGpLinkParams, &CCliSession::SetGpLinkParams, CliGpLinkParamTable},  // GpLink
    {737, &CCliSession::ShowMfParams, &CCliSession::SetMfParams, CliMfParamTable},  // Mf
    {741, &CCliSession::ShowMfIoParams, &CCliSession::SetMfIoParams, CliMfIoParamTable},  // MfIo
    {742, &CCliSession::ShowMfTempParams, &CCliSession::SetMfTempParams, CliMfTempParamTable},  // MfTemp
    {743, &CCliSession::ShowSysCtlParams, &CCliSession::SetSysCtlParams, CliSysCtlParamTable},  // SysCtl
    {744, &CCliSession::ShowVsParams, &CCliSession::SetVsParams, CliVsParamTable},  // Vs
    {745, &CCliSession::ShowUpsParams, &CCliSession::SetUpsParams, CliUpsParamTable},  // Ups
    {746, &CCliSession::ShowKnxParams, &CCliSession::SetKnxParams, CliKnxParamTable},  // Knx
    {747, &CCliSession::ShowIoParams, &CCliSession::SetIoParams, CliIoParamTable},  // Io
    {748, &CCliSession::ShowRioParams, &CCliSession::SetRioParams, CliRioParamTable},  // Rio
    {749, &CCliSession::ShowRvsParams, &CCliSession::SetRvsParams, CliRvsParamTable},  // Rvs
    // Telephony ports and routing
    {610, &CCliSession::ShowCtiSLinkParams, &CCliSession::SetCtiSLinkParams, CliCtiSLinkParamTable},  // CtiSLink
    {612, &CCliSession::ShowCtiSysParams, &CCliSession::SetCtiSysParams, CliCtiSysParamTable},  // CtiSys
    // Telephony services
    {616, &CCliSession::ShowCtiIaxParams, &CCliSession::SetCtiIaxParams, CliCtiIaxParamTable},  // CtiIax
    {617, &CCliSession::ShowCtiDisaParams, &CCliSession::SetCtiDisaParams, CliCtiDisaParamTable},  // CtiDisa
    {618, &CCliSession::ShowCtiSipParams, &CCliSession::SetCtiSipParams, CliCtiSipParamTable},  // CtiSip
    {619, &CCliSession::ShowCtiSmsParams, &CCliSession::SetCtiSmsParams, CliCtiSmsParamTable},  // CtiSms
    {620, &CCliSession::ShowCtiAsParams, &CCliSession::SetCtiAsParams, CliCtiAsParamTable},  // CtiAs
    {621, &CCliSession::ShowCtiVmParams, &CCliSession::SetCtiVmParams, CliCtiVmParamTable},  // CtiVm
    {622, &CCliSession::ShowCtiVrParams, &CCliSession::SetCtiVrParams, CliCtiVrParamTable},  // CtiVr
    {623, &CCliSession::ShowCtiMixParams, &CCliSession::SetCtiMixParams, CliCtiMixParamTable},  // CtiMix
    {624, &CCliSession::ShowCtiVoParams, &CCliSession::SetCtiVoParams, CliCtiVoParamTable},  // CtiVo
    {691, &CCliSession::ShowNpvParams, &CCliSession::SetNpvParams, CliNpvParamTable},  // DUd
    // IP routing and filtering
    {548, &CCliSession::ShowAcntParams, &CCliSession::SetAcntParams, CliAcntParamTable},  // Acnt
    {641, &CCliSession::ShowIprtrParams, &CCliSession::SetIprtrParams, CliIprtrParamTable},  // Iprtr
    {645, &CCliSession::ShowRipParams, &CCliSession::SetRipParams, CliRipParamTable},  // Rip
    {648, &CCliSession::ShowNatParams, &CCliSession::SetNatParams, CliNatParamTable},  // Nat
    {650, &CCliSession::ShowOspfParams, &CCliSession::SetOspfParams, CliOspfParamTable},  // Ospf
    {658, &CCliSession::ShowVrrpParams, &CCliSession::SetVrrpParams, CliVrrpParamTable},  // Vrrp
    {664, &CCliSession::ShowIpShParams, &CCliSession::SetIpShParams, CliIpShParamTable},  // IpSh
    {666, &CCliSession::ShowIpMonParams, &CCliSession::SetIpMonParams, CliIpMonParamTable},  // IpMon
    {707, &CCliSession::ShowIpoeParams, &CCliSession::SetIpoeParams, CliIpoeParamTable},  // IpoE
    {721, &CCliSession::ShowIpParams, &CCliSession::SetIpParams, nullptr},  // Ip
    {723, &CCliSession::ShowVEthParams, &CCliSession::SetVEthParams, CliVEthParamTable},  // VEth
    {751, &CCliSession::ShowIpConfParams, &CCliSession::SetIpConfParams, CliIpConfParamTable},  // IpConf
    // IP services
    {646, &CCliSession::ShowDnsParams, &CCliSession::SetDnsParams, CliDnsParamTable},  // Dns
    {651, &CCliSession::ShowDhcpParams, &CCliSession::SetDhcpParams, CliDhcpParamTable},  // Dhcp
    {653, &CCliSession::ShowIpSecParams, &CCliSession::SetIpSecParams, CliIpSecParamTable},  // IpSec
    {654, &CCliSession::ShowIkeParams, &CCliSession::SetIkeParams, CliIkeParamTable},  // Ike
    {660, &CCliSession::ShowDhcpCParams, &CCliSession::SetDhcpCParams, CliDhcpCParamTable},  // DhcpC
    {661, &CCliSession::ShowDDnsParams, &CCliSession::SetDDnsParams, CliDDnsParamTable},  // DDns
    // Network services
    {546, &CCliSession::ShowSnmpParams, &CCliSession::SetSnmpParams, CliSnmpParamTable},  // Snmp
    {547, &CCliSession::ShowSntpParams, &CCliSession::SetSntpParams, CliSntpParamTable},  // Sntp
    {550, &CCliSession::ShowSysLogParams, &CCliSession::SetSysLogParams, CliSysLogParamTable},  // SysLog
    {551, &CCliSession::ShowOpcParams, &CCliSession::SetOpcParams, CliOpcParamTable},  // Opc
    {642, &CCliSession::ShowTcpParams, &CCliSession::SetTcpParams, CliTcpParamTable},  // Tcp
    {643, &CCliSession::ShowUdpParams, &CCliSession::SetUdpParams, CliUdpParamTable},  // Udp
    {644, &CCliSession::ShowTelnetParams, &CCliSession::SetTelnetParams, CliTelnetParamTable},  // Telnet
    {647, &CCliSession::ShowHttpParams, &CCliSession::SetHttpParams, CliHttpParamTable},  // Http
    {649, &CCliSession::ShowSshParams, &CCliSession::SetSshParams, CliSshParamTable},  // Ssh
    {652, &CCliSession::ShowFtpParams, &CCliSession::SetFtpParams, CliFtpParamTable},  // Ftp
    {655, &CCliSession::ShowSmtpParams, &CCliSession::SetSmtpParams, CliSmtpParamTable},  // Smtp
    {656, &CCliSession::ShowPop3Params, &CCliSession::SetPop3Params, CliPop3ParamTable},  // Pop3
    {657, &CCliSession::ShowRadiusParams, &CCliSession::SetRadiusParams, CliRadiusParamTable},  // Radius
    {663, &CCliSession::ShowTftpParams, &CCliSession::SetTftpParams, CliTftpParamTable},  // Tftp
    {665, &CCliSession::ShowLdapParams, &CCliSession::SetLdapParams, CliLdapParamTable},  // Ldap
    {689, &CCliSession::ShowPvParams, &CCliSession::SetPvParams, nullptr},  // Pv
    {705, &CCliSession::ShowPoeAcParams, &CCliSession::SetPoeAcParams, CliPoeAcParamTable},  // PoeAc
    {706, &CCliSession::ShowPoeCliParams, &CCliSession::SetPoeCliParams, CliPoeCliParamTable},  // PoeCli
    {736, &CCliSession::ShowSslParams, &CCliSession::SetSslParams, CliSslParamTable},  // Ssl
    {738, &CCliSession::ShowX509Params, &CCliSession::SetX509Params, CliX509ParamTable},  // X509
    {739, &CCliSession::ShowUPnPCParams, &CCliSession::SetUPnPCParams, CliUPnPCParamTable},  // UPnPC
    {740, &CCliSession::ShowUPnPSParams, &CCliSession::SetUPnPSParams, CliUPnPSParamTable},  // UPnPS
    {752, &CCliSession::ShowProvCParams, &CCliSession::SetProvCParams, CliProvCParamTable},  // ProvC
    {753, &CCliSession::ShowProvSParams, &CCliSession::SetProvSParams, CliProvSParamTable},  // ProvS
    // Alarms, logs and diagnostics
    {549, &CCliSession::TrfaResShowParams, &CCliSession::TrfaResSetParams, CliTrfaParamTable},  // Trfa
    {553, &CCliSession::AlarmResShowParams, &CCliSession::AlarmResSetParams, CliAlarmParamTable},  // Alarm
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
    {3, CliPvIsdnParamTable, &CCliSession::ShowPvIsdnParams, &CCliSession::SetPvIsdnParams},
    {8, CliPvTunnelParamTable, &CCliSession::ShowPvTunnelParams, &CCliSession::SetPvTunnelParams},
    {9, CliPvTunnelBackupParamTable, &CCliSession::ShowPvTunnelBackupParams, &CCliSession::SetPvTunnelBackupParams},
};

// X25: BCH.
constexpr CliSubtypeRow CliX25SubtypeTable[kCliX25SubtypeCount] = {
    {3, CliX25BchParamTable, &CCliSession::ShowX25BchParams, &CCliSession::SetX25BchParams},
};

// Walks CliResTypeTable from its first entry and stops at the first row whose code equals type.
// The returned pointer points into the static constexpr table, so it stays valid for the whole run
// and is never freed by the caller. Cost grows with position: type 545 (Cp) matches on the first
// comparison, while type 553 (Alarm), the last row, matches only after all 87. Every row's
// handlers must match CliResDisplayHandler and CliResSetHandler exactly, including Trfa and Alarm,
// whose members are named TrfaResShowParams and AlarmResSetParams.
const CliResTypeRow* CliResTypeFindRow(uint32_t type)
{
    // The range-for takes its length from the array's declared bound, so it visits exactly
    // kCliResTypeCount rows and needs no end marker. The CliNode tables, by contrast, close with
    // an all-zero row.
    for (const CliResTypeRow& row : CliResTypeTable) {
        // row.type is uint16_t and is widened for the comparison, so a type above 65535 never
        // matches; for example, 66081 (65536 + 545) returns null rather than the Cp row. If two
        // rows shared a code, only the earlier one could ever be returned, so a new row needs a
        // code not already in the table.
        if (row.type == type)
            return &row;
    }
    // Null means no row has this code, and callers must test for it before calling through display
    // or set. Those are pointers to CCliSession members, so they are invoked on a session, as in
    // (session.*row->set)(type, number). A non-null row can still have null params (X25, Ip, Pv).
    // In that case the subtype table applies, where codes are local to each table: 3 is LAN in
    // CliIpSubtypeTable but BCH in the Pv and X25 tables, and every Ip subtype row has a null
    // display handler.
    return nullptr;
}
