// Object tables of IP routing: access lists, load balancing, monitors, static
// and source routes, shaping, NAT, OSPF, RIP, VRRP and address bans.
// Rows without handler are commands not available in this build.
#include "cli/session.h"
#include "cli/tree/object_tables.h"

// A IPSH FLOW
constexpr CliNode CliTableAIpshFlow[] = {
    {CLI_ALL, "PR:", "IP Shaping flow priority [0..254]", nullptr, &CCliSession::AddIpShFlow, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPSH FLOW
constexpr CliNode CliTableCIpshFlow[] = {
    {CLI_ALL, "PR:", "IP Shaping flow priority [0..254]", nullptr, &CCliSession::ClearIpShFlow, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M IPSH FLOW
constexpr CliNode CliTableMIpshFlow[] = {
    {CLI_ALL, "PR:", "IP Shaping flow priority [0..254]", nullptr, &CCliSession::MoveIpShFlow, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPSH FLOW
constexpr CliNode CliTableSIpshFlow[] = {
    {CLI_ALL, "PR:", "IP Shaping flow priority [0..254]", nullptr, &CCliSession::SetIpShFlow, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IPSH RULE
constexpr CliNode CliTableAIpshRule[] = {
    {CLI_ALL, "ID:", "IP Shaping rule identifier [1..32]", nullptr, &CCliSession::AddIpShRule, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPSH RULE
constexpr CliNode CliTableCIpshRule[] = {
    {CLI_ALL, "ID:", "IP Shaping rule identifier [1..32]", nullptr, &CCliSession::ClearIpShRule, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPSH RULE
constexpr CliNode CliTableSIpshRule[] = {
    {CLI_ALL, "ID:", "IP Shaping rule identifier [1..32]", nullptr, &CCliSession::SetIpShRule, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A OSPF VL
constexpr CliNode CliTableAOspfVl[] = {
    {CLI_ALL, "REM-RID:", "Remote Router Id [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::AddOspfVirtualLink, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C OSPF VL
constexpr CliNode CliTableCOspfVl[] = {
    {CLI_ALL, "REM-RID:", "Remote Router Id [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::ClearOspfVirtualLink, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S OSPF VL
constexpr CliNode CliTableSOspfVl[] = {
    {CLI_ALL, "REM-RID:", "Remote Router Id [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::SetOspfVirtualLink, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IPACL
constexpr CliNode CliTableAIpacl[] = {
    {CLI_ALL, "PR:", "IP Access List priority [0..255]", nullptr, &CCliSession::AddIpAclRule, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPACL
constexpr CliNode CliTableCIpacl[] = {
    {CLI_ALL, "PR:", "IP Access List priority [0..255]", nullptr, &CCliSession::ClearIpAclRule, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M IPACL
constexpr CliNode CliTableMIpacl[] = {
    {CLI_ALL, "PR:", "IP Access List priority [0..255]", nullptr, &CCliSession::MoveIpAclRule, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPACL
constexpr CliNode CliTableSIpacl[] = {
    {CLI_ALL, "PR:", "IP Access List priority [0..255]", nullptr, &CCliSession::SetIpAclRule, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IPLB
constexpr CliNode CliTableAIplb[] = {
    {CLI_ALL, "ID:", "IP Load Balancing entry identifier [1..96]", nullptr, &CCliSession::AddIplbEntry, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPLB
constexpr CliNode CliTableCIplb[] = {
    {CLI_ALL, "ID:", "IP Load Balancing entry identifier [1..96]", nullptr, &CCliSession::DeleteIplbEntry, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPLB
constexpr CliNode CliTableSIplb[] = {
    {CLI_ALL, "ID:", "IP Load Balancing entry identifier [1..96]", nullptr, &CCliSession::SetIplbEntry, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IPMON
constexpr CliNode CliTableAIpmon[] = {
    {CLI_ALL, "IP:", "A single IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n               or two IP addresses separated by ':' (colon)", nullptr, &CCliSession::AddIpMonAddress, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPMON
constexpr CliNode CliTableCIpmon[] = {
    {CLI_ALL, "IP:", "A single IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n               or two IP addresses separated by ':' (colon)", nullptr, &CCliSession::ClearIpMonAddress, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPMON
constexpr CliNode CliTableSIpmon[] = {
    {CLI_ALL, "IP:", "A single IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n               or two IP addresses separated by ':' (colon)", nullptr, &CCliSession::SetIpMonAddress, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IPRS
constexpr CliNode CliTableAIprs[] = {
    {CLI_ALL, "ID:", "Saved static IP Routing identifier [0..254]", nullptr, &CCliSession::AddStaticRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPRS
constexpr CliNode CliTableCIprs[] = {
    {CLI_ALL, "ID:", "Saved static IP Routing identifier [0..254]", nullptr, &CCliSession::ClearStaticRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPRS
constexpr CliNode CliTableSIprs[] = {
    {CLI_ALL, "ID:", "Saved static IP Routing identifier [0..254]", nullptr, &CCliSession::SetStaticRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IPSH
constexpr CliNode CliTableAIpsh[] = {
    {CLI_ALL, "FLOW", "IP Shaping flow", CliTableAIpshFlow, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "RULE", "IP Shaping rule", CliTableAIpshRule, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPSH
constexpr CliNode CliTableCIpsh[] = {
    {CLI_ALL, "FLOW", "IP Shaping flow", CliTableCIpshFlow, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "RULE", "IP Shaping rule", CliTableCIpshRule, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPSH
constexpr CliNode CliTableSIpsh[] = {
    {CLI_ALL, "FLOW", "IP Shaping flow", CliTableSIpshFlow, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "RULE", "IP Shaping rule", CliTableSIpshRule, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M IPSH
constexpr CliNode CliTableMIpsh[] = {
    {CLI_ALL, "FLOW", "IP Shaping flow", CliTableMIpshFlow, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D IPSH
constexpr CliNode CliTableDIpsh[] = {
    {CLI_ALL, "FLOW", "IP Shaping flow", nullptr, &CCliSession::ShowIpShFlows, nullptr},
    {CLI_ALL, "RULE", "IP Shaping rule", nullptr, &CCliSession::ShowIpShRules, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F IPSH
constexpr CliNode CliTableFIpsh[] = {
    {CLI_ALL, "RULE", "IP Shaping rule", nullptr, &CCliSession::FindIpShRules, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IPSR
constexpr CliNode CliTableAIpsr[] = {
    {CLI_ALL, "ID:", "IP Source Routing identifier [0..254]", nullptr, &CCliSession::AddSourceRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPSR
constexpr CliNode CliTableCIpsr[] = {
    {CLI_ALL, "ID:", "IP Source Routing identifier [0..254]", nullptr, &CCliSession::ClearSourceRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPSR
constexpr CliNode CliTableSIpsr[] = {
    {CLI_ALL, "ID:", "IP Source Routing identifier [0..254]", nullptr, &CCliSession::SetSourceRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A NAT
constexpr CliNode CliTableANat[] = {
    {CLI_ALL, "PR:", "NAT alias entry priority [0..254]", nullptr, &CCliSession::AddNatAlias, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C NAT
constexpr CliNode CliTableCNat[] = {
    {CLI_ALL, "PR:", "NAT alias entry priority [0..254]", nullptr, &CCliSession::ClearNatAlias, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M NAT
constexpr CliNode CliTableMNat[] = {
    {CLI_ALL, "PR:", "NAT alias entry priority [0..254]", nullptr, &CCliSession::MoveNatAlias, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S NAT
constexpr CliNode CliTableSNat[] = {
    {CLI_ALL, "PR:", "NAT alias entry priority [0..254]", nullptr, &CCliSession::SetNatAlias, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A OSPF
constexpr CliNode CliTableAOspf[] = {
    {CLI_ALL, "AREA:", "Area [0.0.0.0 - 255.255.255.255]", nullptr, &CCliSession::AddOspfArea, nullptr},
    {CLI_ALL, "EXTERNAL:", "External route address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::AddOspfExternal, nullptr},
    {CLI_ALL, "HOST:", "Host [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::AddOspfHost, nullptr},
    {CLI_ALL, "NEIGH:", "Neighbour [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::AddOspfNeighbour, nullptr},
    {CLI_ALL, "RANGE:", "Range address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::AddOspfRange, nullptr},
    {CLI_ALL, "VL", "Virtual link(s)", CliTableAOspfVl, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C OSPF
constexpr CliNode CliTableCOspf[] = {
    {CLI_ALL, "AREA:", "Area [0.0.0.0 - 255.255.255.255]", nullptr, &CCliSession::ClearOspfArea, nullptr},
    {CLI_ALL, "EXTERNAL:", "External route address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::ClearOspfExternal, nullptr},
    {CLI_ALL, "HOST:", "Host [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::ClearOspfHost, nullptr},
    {CLI_ALL, "NEIGH:", "Neighbour [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::ClearOspfNeighbour, nullptr},
    {CLI_ALL, "RANGE:", "Range address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::ClearOspfRange, nullptr},
    {CLI_ALL, "VL", "Virtual link(s)", CliTableCOspfVl, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S OSPF
constexpr CliNode CliTableSOspf[] = {
    {CLI_ALL, "AREA:", "Area [0.0.0.0 - 255.255.255.255]", nullptr, &CCliSession::SetOspfArea, nullptr},
    {CLI_ALL, "EXTERNAL:", "External route address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::SetOspfExternal, nullptr},
    {CLI_ALL, "HOST:", "Host [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::SetOspfHost, nullptr},
    {CLI_ALL, "NEIGH:", "Neighbour [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::SetOspfNeighbour, nullptr},
    {CLI_ALL, "RANGE:", "Range address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::SetOspfRange, nullptr},
    {CLI_ALL, "VL", "Virtual link(s)", CliTableSOspfVl, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D OSPF
constexpr CliNode CliTableDOspf[] = {
    {CLI_ALL, "AREA", "Configured areas", nullptr, &CCliSession::ShowOspfAreas, nullptr},
    {CLI_ALL, "AREA:", "Area [0.0.0.0 - 255.255.255.255]", nullptr, &CCliSession::ShowOspfArea, nullptr},
    {CLI_ALL, "EXTERNAL", "Configured external routes", nullptr, &CCliSession::ShowOspfExternals, nullptr},
    {CLI_ALL, "EXTERNAL:", "External route address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::ShowOspfExternal, nullptr},
    {CLI_ALL, "HOST", "Configured hosts", nullptr, &CCliSession::ShowOspfHosts, nullptr},
    {CLI_ALL, "HOST:", "Host [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::ShowOspfHost, nullptr},
    {CLI_ALL, "NEIGH", "Configured neighbors", nullptr, &CCliSession::ShowOspfNeighbours, nullptr},
    {CLI_ALL, "NEIGH:", "Neighbour [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::ShowOspfNeighbour, nullptr},
    {CLI_ALL, "RANGE", "Configured ranges", nullptr, &CCliSession::ShowOspfRanges, nullptr},
    {CLI_ALL, "RANGE:", "Range address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::ShowOspfRange, nullptr},
    {CLI_ALL, "VL", "Virtual link(s)", nullptr, &CCliSession::ShowOspfVirtualLinks, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A RIP
constexpr CliNode CliTableARip[] = {
    {CLI_ALL, "EXTERNAL:", "External route address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::AddRipExternal, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C RIP
constexpr CliNode CliTableCRip[] = {
    {CLI_ALL, "EXTERNAL:", "External route address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::ClearRipExternal, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S RIP
constexpr CliNode CliTableSRip[] = {
    {CLI_ALL, "EXTERNAL:", "External route address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::SetRipExternal, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D RIP
constexpr CliNode CliTableDRip[] = {
    {CLI_ALL, "EXTERNAL", "Configured external routes", nullptr, &CCliSession::ShowRipExternals, nullptr},
    {CLI_ALL, "EXTERNAL:", "External route address and mask in Slash Notation [x.x.x.x/yy]", nullptr, &CCliSession::ShowRipExternal, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A VRRP
constexpr CliNode CliTableAVrrp[] = {
    {CLI_ALL, "ID:", "VRRP Router entry identifier [0..63]", nullptr, &CCliSession::AddVrrpRouter, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C VRRP
constexpr CliNode CliTableCVrrp[] = {
    {CLI_ALL, "ID:", "VRRP Router entry identifier [0..63]", nullptr, &CCliSession::ClearVrrpRouter, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S VRRP
constexpr CliNode CliTableSVrrp[] = {
    {CLI_ALL, "ID:", "VRRP Router entry identifier [0..63]", nullptr, &CCliSession::SetVrrpRouter, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D IPBAN
constexpr CliNode CliTableDIpban[] = {
    {CLI_ALL, "RES:", "Resource type [Telnet, Ssh, CtiIax, CtiSip, ...]", nullptr, &CCliSession::ShowIpBanService, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
