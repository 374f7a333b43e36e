// The parameter rows of the network service resources, for the
// resource-type table.
#pragma once

#include "cli/param_desc.h"

extern const CliParamDesc CliTcpParamTable[];
extern const CliParamDesc CliUdpParamTable[];
extern const CliParamDesc CliUPnPCParamTable[];
extern const CliParamDesc CliUPnPSParamTable[];
extern const CliParamDesc CliPoeAcParamTable[];
extern const CliParamDesc CliPoeCliParamTable[];
extern const CliParamDesc CliPvIsdnParamTable[];
extern const CliParamDesc CliPvTunnelParamTable[];
extern const CliParamDesc CliPvTunnelBackupParamTable[];
extern const CliParamDesc CliFtpParamTable[];
extern const CliParamDesc CliHttpParamTable[];
extern const CliParamDesc CliLdapParamTable[];
extern const CliParamDesc CliOpcParamTable[];
extern const CliParamDesc CliSysLogParamTable[];
extern const CliParamDesc CliSmtpParamTable[];
extern const CliParamDesc CliSnmpParamTable[];
extern const CliParamDesc CliSntpParamTable[];
extern const CliParamDesc CliSshParamTable[];
extern const CliParamDesc CliTelnetParamTable[];
extern const CliParamDesc CliTftpParamTable[];
extern const CliParamDesc CliSslParamTable[];
extern const CliParamDesc CliX509ParamTable[];
extern const CliParamDesc CliPop3ParamTable[];
extern const CliParamDesc CliProvCParamTable[];
extern const CliParamDesc CliProvSParamTable[];
extern const CliParamDesc CliRadiusParamTable[];
