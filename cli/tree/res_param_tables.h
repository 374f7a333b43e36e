// The parameter rows of the resource types that the resource-type table and
// the help list; each table is defined by the subsystem of its type.
#pragma once

// Only declared here: the tables below are arrays of unknown bound, so a file that includes this
// header can take their address, as CliResTypeTable does, but cannot apply sizeof to them. Nothing
// in this header gives how many rows each one holds.
struct CliParamDesc;

// IP routing
extern const CliParamDesc CliAcntParamTable[];
// Feeds the params field of the type-751 row (IpConf) in CliResTypeTable. IpMon (666), IpSh (664),
// Ipoe (707), Iprtr (641), Nat (648), Ospf (650), Rip (645), VEth (723) and Vrrp (658) below each
// likewise feed the one row of their type code.
extern const CliParamDesc CliIpConfParamTable[];
extern const CliParamDesc CliIpMonParamTable[];
extern const CliParamDesc CliIpShParamTable[];
extern const CliParamDesc CliIpoeParamTable[];
extern const CliParamDesc CliIprtrParamTable[];
extern const CliParamDesc CliNatParamTable[];
extern const CliParamDesc CliOspfParamTable[];
extern const CliParamDesc CliRipParamTable[];
extern const CliParamDesc CliVEthParamTable[];
extern const CliParamDesc CliVrrpParamTable[];

// Alarms
extern const CliParamDesc CliAlarmParamTable[];

// Hardware devices
extern const CliParamDesc CliAsyncParamTable[];
extern const CliParamDesc CliAsyncUParamTable[];
extern const CliParamDesc CliBlusbParamTable[];
extern const CliParamDesc CliDslParamTable[];
extern const CliParamDesc CliEthModParamTable[];
extern const CliParamDesc CliEthParamTable[];
extern const CliParamDesc CliEthUsbParamTable[];
extern const CliParamDesc CliGpLinkParamTable[];
extern const CliParamDesc CliGpProtParamTable[];
extern const CliParamDesc CliGpsParamTable[];
extern const CliParamDesc CliKnxParamTable[];
extern const CliParamDesc CliPadParamTable[];
extern const CliParamDesc CliRjsParamTable[];
// Script sits here and Lua under I/O ports, but in CliResTypeTable both rows are among the
// hardware devices. The grouping of this header does not follow that table, and neither order
// affects lookup.
extern const CliParamDesc CliScriptParamTable[];
extern const CliParamDesc CliSimParamTable[];
extern const CliParamDesc CliUpsParamTable[];
// Not named by any CliResTypeTable row: the X25 row (type 577) has null params, and this table is
// reached through CliX25SubtypeTable, as its only row, code 3 (BCH).
extern const CliParamDesc CliX25BchParamTable[];
extern const CliParamDesc CliXtpParamTable[];

// Telephony applications
extern const CliParamDesc CliCtiAsParamTable[];
extern const CliParamDesc CliCtiMixParamTable[];
extern const CliParamDesc CliCtiSmsParamTable[];
extern const CliParamDesc CliCtiVmParamTable[];
extern const CliParamDesc CliCtiVrParamTable[];
// Feeds the row of type 691, whose trailing comment reads DUd rather than Npv.
extern const CliParamDesc CliNpvParamTable[];

// DISA
extern const CliParamDesc CliCtiDisaParamTable[];

// Telephony gateways
extern const CliParamDesc CliCtiIaxParamTable[];
extern const CliParamDesc CliCtiSipParamTable[];

// Switch settings
extern const CliParamDesc CliCtiSLinkParamTable[];
extern const CliParamDesc CliCtiSysParamTable[];

// Video
extern const CliParamDesc CliCtiVoParamTable[];

// IP services
extern const CliParamDesc CliDDnsParamTable[];
extern const CliParamDesc CliDhcpCParamTable[];
extern const CliParamDesc CliDhcpParamTable[];
extern const CliParamDesc CliDnsParamTable[];
extern const CliParamDesc CliIkeParamTable[];
extern const CliParamDesc CliIpSecParamTable[];

// Network services
extern const CliParamDesc CliFtpParamTable[];
extern const CliParamDesc CliHttpParamTable[];
extern const CliParamDesc CliLdapParamTable[];
extern const CliParamDesc CliOpcParamTable[];
extern const CliParamDesc CliPoeAcParamTable[];
extern const CliParamDesc CliPoeCliParamTable[];
extern const CliParamDesc CliPop3ParamTable[];
extern const CliParamDesc CliProvCParamTable[];
extern const CliParamDesc CliProvSParamTable[];
// Like the two tunnel tables after it, not named by any CliResTypeTable row, because the Pv row
// (type 689) has null params. CliPvSubtypeTable maps code 3 to this table, code 8 to
// CliPvTunnelParamTable and code 9 to CliPvTunnelBackupParamTable.
extern const CliParamDesc CliPvIsdnParamTable[];
extern const CliParamDesc CliPvTunnelBackupParamTable[];
extern const CliParamDesc CliPvTunnelParamTable[];
extern const CliParamDesc CliRadiusParamTable[];
extern const CliParamDesc CliSmtpParamTable[];
extern const CliParamDesc CliSnmpParamTable[];
extern const CliParamDesc CliSntpParamTable[];
extern const CliParamDesc CliSshParamTable[];
extern const CliParamDesc CliSslParamTable[];
extern const CliParamDesc CliSysLogParamTable[];
extern const CliParamDesc CliTcpParamTable[];
extern const CliParamDesc CliTelnetParamTable[];
extern const CliParamDesc CliTftpParamTable[];
extern const CliParamDesc CliUPnPCParamTable[];
extern const CliParamDesc CliUPnPSParamTable[];
extern const CliParamDesc CliUdpParamTable[];
extern const CliParamDesc CliX509ParamTable[];

// I/O ports
extern const CliParamDesc CliGpioParamTable[];
extern const CliParamDesc CliIoHubParamTable[];
extern const CliParamDesc CliIoParamTable[];
extern const CliParamDesc CliLPadParamTable[];
extern const CliParamDesc CliLuaParamTable[];
extern const CliParamDesc CliMfIoParamTable[];
extern const CliParamDesc CliMfParamTable[];
extern const CliParamDesc CliMfTempParamTable[];
extern const CliParamDesc CliRioParamTable[];
extern const CliParamDesc CliRvsParamTable[];
extern const CliParamDesc CliSysCtlParamTable[];
extern const CliParamDesc CliVsParamTable[];

// Traffic analysis
extern const CliParamDesc CliTrfaParamTable[];
