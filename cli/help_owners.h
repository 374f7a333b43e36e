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
extern const CliParamDesc CliDevPciHelpTable[];         // "?" of a PCI device, "PCI devices"
extern const CliParamDesc CliDhcpHostParamTable[];      // DHCP HOST commands
extern const CliParamDesc CliDhcpSubnetParamTable[];    // DHCP LAN commands
extern const CliParamDesc CliDhcpProfileParamTable[];   // DHCP PROF commands
extern const CliParamDesc CliOspfAreaParamTable[];      // OSPF AREA commands, "OSPF area"
extern const CliParamDesc CliOspfHostParamTable[];      // OSPF HOST commands, "OSPF host"
extern const CliParamDesc CliIpBanServiceParamTable[];  // D and S IPBAN of a service
extern const CliParamDesc CliOspfNeighParamTable[];   // OSPF NEIGH commands, "OSPF neighbor"
extern const CliParamDesc CliOspfRangeParamTable[];   // C OSPF RANGE
extern const CliParamDesc CliOspfVlParamTable[];      // C OSPF VL
extern const CliParamDesc CliUserParams[];            // USER: commands, "User's"
extern const CliParamDesc CliUserPrefParams[];        // S PREF USER:
extern const CliParamDesc CliVpathRootParamTable[];   // FTP and HTTP PATH commands
extern const CliParamDesc CliFtpRightsParamTable[];   // FTP RIGHTS commands
extern const CliParamDesc CliHttpRightsParamTable[];  // HTTP RIGHTS commands
extern const CliParamDesc CliIaxNumberParamTable[];   // S IAX NUMBERS
extern const CliParamDesc CliIaxNumberFilterTable[];  // filters of D IAX NUMBERS
extern const CliParamDesc CliSipNumberParamTable[];   // S SIP NUMBERS
extern const CliParamDesc CliSipNumberFilterTable[];  // filters of D SIP NUMBERS
extern const CliParamDesc CliIpSrParamTable[];        // IPSR commands, "IP Source Routing"
extern const CliParamDesc CliIpsecPolicyParamTable[]; // IPSEC POLICY commands
extern const CliParamDesc CliIpsecSaParamTable[];     // IPSEC SA commands
extern const CliParamDesc CliIkeClientParamTable[];   // IKE CLI commands, "IKE Client network"
extern const CliParamDesc CliIkeHostParamTable[];     // IKE HOST commands, "IKE Host connection"
extern const CliParamDesc CliIkePskParamTable[];      // IKE PSK commands, "IKE Preshared key"
extern const CliParamDesc CliDnsServerAddRows[];      // A DNS SERVER
extern const CliParamDesc CliDnsServerSetRows[];      // S DNS SERVER
extern const CliParamDesc CliDnsDomainAddRows[];      // A DNS RESOLVER DOMAIN
extern const CliParamDesc CliDnsDomainSetRows[];      // S DNS RESOLVER DOMAIN
extern const CliParamDesc CliDnsReverseAddRows[];     // A DNS RESOLVER REVERSE
extern const CliParamDesc CliDnsReverseSetRows[];     // S DNS RESOLVER REVERSE
extern const CliParamDesc CliDisaServiceParamTable[];         // DISA SERVICE commands, "DISA service"
extern const CliParamDesc CliDisaServiceFindParamTable[];     // F DISA SERVICE
extern const CliParamDesc CliDisaSubServiceFindParamTable[];  // F DISA SUB-SERVICE
extern const CliParamDesc CliDisaUserParamTable[];            // DISA USER commands, "DISA user"
extern const CliParamDesc CliDisaUserFindParamTable[];        // F DISA USER
extern const CliParamDesc CliDisaCgiFindParamTable[];         // F DISA CGI
extern const CliParamDesc CliDisaCgiFilterTable[];            // filters of D DISA CGI
extern const CliParamDesc CliGroupParamTable[];       // GROUP: commands
extern const CliParamDesc CliCtipPrefParamTable[];    // PREF CTIP commands
extern const CliParamDesc CliCfRuleParamTable[];      // CF commands, "CF/DND ... entry"
extern const CliParamDesc CliCfFindParamTable[];      // F CF USER/GROUP, "Find"
extern const CliParamDesc CliIpShRuleParamTable[];    // IPSH RULE commands, "IP Shaping rule"
extern const CliParamDesc CliIplbParamTable[];        // IPLB commands, "IP Load Balancing entry"
extern const CliParamDesc CliAlarmRuleParamTable[];   // ALARM RULE commands, "Alarm management rule"
extern const CliParamDesc CliLcsGroupParamTable[];    // LCSG commands, "LCS group"
extern const CliParamDesc CliSmsInRouteParamTable[];  // SMS IN commands, "SMS routings for incoming messages"
extern const CliParamDesc CliSmsOutRouteParamTable[]; // SMS OUT commands, "SMS routings for outgoing messages"
extern const CliParamDesc CliIpFlowFilterParamTable[];  // IPFLOW FILTER commands, "Ipflow filter"
extern const CliParamDesc CliVoNumberParamTable[];    // VO numbers
extern const CliParamDesc CliVoUserParamTable[];      // S VO USER:
extern const CliParamDesc CliIpMonParamTable[];       // IPMON commands

// Syntax lines of S [P[E]] DEV:, D [P] DEV: and D PE DEV:.
void DevAppendSetHelpLine(cTextStream& stream);
void DevAppendShowHelpLines(cTextStream& stream);
void DevAppendShowExtHelpLines(cTextStream& stream);
