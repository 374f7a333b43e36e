// What the help texts take from the subsystems that own the commands: their
// parameter tables and the syntax lines of the device commands. Each is
// defined by its owner.
#pragma once

#include "cli/param_desc.h"
#include "common/text/text_stream.h"

extern const CliParamDesc CliSvcRoutingParamTable[];    // R commands, "SVC Routing"
extern const CliParamDesc CliPvcParamTable[];           // PVC commands, "PVC Connection"
extern const CliParamDesc CliIpRsParamTable[];          // IPRS commands, "Saved static IP Routing"
extern const CliParamDesc CliIpAclParamTable[];         // IPACL commands, "IP Access List"
extern const CliParamDesc CliCrKeyParamTable[];         // CRKEY commands
extern const CliParamDesc CliCtiRoutingParamTable[];    // CTIR commands, "CTI routing"
extern const CliParamDesc CliCtiLinkParamTable[];       // CTIL commands, "CTI link"
extern const CliParamDesc CliCtiGroupParamTable[];      // CTIG commands, "CTI group"
extern const CliParamDesc CliCtiLinkGroupParamTable[];  // CTILG commands, "CTI group of links"
extern const CliParamDesc CliVrRuleParamTable[];        // CTIVR commands, "VR rule"
extern const CliParamDesc CliDevParamTable[];           // DEV: commands
extern const CliParamDesc CliDhcpHostParamTable[];      // DHCP HOST commands
extern const CliParamDesc CliDhcpSubnetParamTable[];    // DHCP LAN commands
extern const CliParamDesc CliDhcpProfileParamTable[];   // DHCP PROF commands
extern const CliParamDesc CliOspfAreaParamTable[];      // OSPF AREA commands, "OSPF area"
extern const CliParamDesc CliOspfHostParamTable[];      // OSPF HOST commands, "OSPF host"
extern const CliParamDesc CliIpBanServiceParamTable[];  // D and S IPBAN of a service

// Syntax lines of S [P[E]] DEV:, D [P] DEV: and D PE DEV:.
void DevAppendSetHelpLine(cTextStream& stream);
void DevAppendShowHelpLines(cTextStream& stream);
void DevAppendShowExtHelpLines(cTextStream& stream);
