// Object tables of IP services: DHCP, DNS, IKE and IPSEC.
// Rows without handler are commands not available in this build.
#include "cli/session.h"
#include "cli/tree/object_tables.h"

// A DNS RESOLVER DOMAIN
constexpr CliNode CliTableADnsResolverDomain[] = {
    {CLI_ALL, "ID:", "DNS domain entry identifier [1..64]                   <Optional>", nullptr, &CCliSession::CmdAddDnsDomainById, nullptr},
    {CLI_ALL, "NAME:", "Domain name suffix.\r\n                Max 64 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.']", nullptr, &CCliSession::CmdAddDnsDomain, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C DNS RESOLVER DOMAIN
constexpr CliNode CliTableCDnsResolverDomain[] = {
    {CLI_ALL, "ID:", "DNS domain table entry identifier [1..64]", nullptr, &CCliSession::CmdClearDnsDomainById, nullptr},
    {CLI_ALL, "NAME:", "Domain name suffix.\r\n                Max 64 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.']", nullptr, &CCliSession::CmdClearDnsDomainByName, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S DNS RESOLVER DOMAIN
constexpr CliNode CliTableSDnsResolverDomain[] = {
    {CLI_ALL, "ID:", "DNS domain table entry identifier [1..64]", nullptr, &CCliSession::CmdSetDnsDomainById, nullptr},
    {CLI_ALL, "NAME:", "Domain name suffix.\r\n                Max 64 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.']", nullptr, &CCliSession::CmdSetDnsDomainByName, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F DNS RESOLVER DOMAIN
constexpr CliNode CliTableFDnsResolverDomain[] = {
    {CLI_ALL, "NAME:", "Domain name suffix.\r\n                Max 64 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.']", nullptr, &CCliSession::CmdFindDnsDomain, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A DNS RESOLVER REVERSE
constexpr CliNode CliTableADnsResolverReverse[] = {
    {CLI_ALL, "ID:", "DNS reverse table entry identifier [1..64]            <Optional>", nullptr, &CCliSession::CmdAddDnsReverseById, nullptr},
    {CLI_ALL, "NET:", "Domain network IP address and mask in Slash Notation\r\n               [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", nullptr, &CCliSession::CmdAddDnsReverse, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C DNS RESOLVER REVERSE
constexpr CliNode CliTableCDnsResolverReverse[] = {
    {CLI_ALL, "ID:", "DNS reverse table entry identifier [1..64]", nullptr, &CCliSession::CmdClearDnsReverseById, nullptr},
    {CLI_ALL, "NET:", "Domain network IP address and mask in Slash Notation\r\n               [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", nullptr, &CCliSession::CmdClearDnsReverseByNet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S DNS RESOLVER REVERSE
constexpr CliNode CliTableSDnsResolverReverse[] = {
    {CLI_ALL, "ID:", "DNS reverse table entry identifier [1..64]", nullptr, &CCliSession::CmdSetDnsReverseById, nullptr},
    {CLI_ALL, "NET:", "Domain network IP address and mask in Slash Notation\r\n               [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", nullptr, &CCliSession::CmdSetDnsReverseByNet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F DNS RESOLVER REVERSE
constexpr CliNode CliTableFDnsResolverReverse[] = {
    {CLI_ALL, "IP:", "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::CmdFindDnsReverse, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C DHCP HOST
constexpr CliNode CliTableCDhcpHost[] = {
    {CLI_ALL, "MAC:", "MAC address [00-00-00-00-00-01..FF-FF-FF-FF-FF-FF]", nullptr, &CCliSession::ClearDhcpHostMac, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A DHCP LAN
constexpr CliNode CliTableADhcpLan[] = {
    {CLI_ALL, "NET:", "Network address in DDN or network address and mask in Slash\r\n               Notation [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", nullptr, &CCliSession::AddDhcpLanNet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C DHCP LAN
constexpr CliNode CliTableCDhcpLan[] = {
    {CLI_ALL, "NET:", "Network address in DDN or network address and mask in Slash\r\n               Notation [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", nullptr, &CCliSession::ClearDhcpLanNet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S DHCP LAN
constexpr CliNode CliTableSDhcpLan[] = {
    {CLI_ALL, "NET:", "Network address in DDN or network address and mask in Slash\r\n               Notation [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", nullptr, &CCliSession::SetDhcpLanNet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A DNS RESOLVER
constexpr CliNode CliTableADnsResolver[] = {
    {CLI_ALL, "DOMAIN", "DNS resolver domain table", CliTableADnsResolverDomain, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "REVERSE", "DNS resolver reverse table", CliTableADnsResolverReverse, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C DNS RESOLVER
constexpr CliNode CliTableCDnsResolver[] = {
    {CLI_ALL, "DOMAIN", "DNS resolver domain table", CliTableCDnsResolverDomain, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "REVERSE", "DNS resolver reverse table", CliTableCDnsResolverReverse, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S DNS RESOLVER
constexpr CliNode CliTableSDnsResolver[] = {
    {CLI_ALL, "DOMAIN", "DNS resolver domain table", CliTableSDnsResolverDomain, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "REVERSE", "DNS resolver reverse table", CliTableSDnsResolverReverse, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F DNS RESOLVER
constexpr CliNode CliTableFDnsResolver[] = {
    {CLI_ALL, "DOMAIN", "DNS resolver domain table", CliTableFDnsResolverDomain, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "REVERSE", "DNS resolver reverse table", CliTableFDnsResolverReverse, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D DNS RESOLVER
constexpr CliNode CliTableDDnsResolver[] = {
    {CLI_ALL, "DOMAIN", "DNS resolver domain table", nullptr, &CCliSession::CmdShowDnsDomain, nullptr},
    {CLI_ALL, "REVERSE", "DNS resolver reverse table", nullptr, &CCliSession::CmdShowDnsReverse, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A DNS SERVER
constexpr CliNode CliTableADnsServer[] = {
    {CLI_ALL, "ID:", "DNS server table entry identifier [1..300]            <Optional>", nullptr, &CCliSession::CmdAddDnsServerById, nullptr},
    {CLI_ALL, "IP:", "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::CmdAddDnsServer, nullptr},
    {CLI_ALL, "NAME:", "Domain name.\r\n               Max 128 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.']", nullptr, &CCliSession::CmdAddDnsServer, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C DNS SERVER
constexpr CliNode CliTableCDnsServer[] = {
    {CLI_ALL, "ID:", "DNS server table entry identifier [1..300]", nullptr, &CCliSession::CmdClearDnsServerById, nullptr},
    {CLI_ALL, "IP:", "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::CmdClearDnsServerByIp, nullptr},
    {CLI_ALL, "NAME:", "Domain name.\r\n               Max 128 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.']", nullptr, &CCliSession::CmdClearDnsServerByName, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S DNS SERVER
constexpr CliNode CliTableSDnsServer[] = {
    {CLI_ALL, "ID:", "DNS server table entry identifier [1..300]", nullptr, &CCliSession::CmdSetDnsServerById, nullptr},
    {CLI_ALL, "IP:", "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::CmdSetDnsServerByIp, nullptr},
    {CLI_ALL, "NAME:", "Domain name.\r\n               Max 128 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.']", nullptr, &CCliSession::CmdSetDnsServerByName, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F DNS SERVER
constexpr CliNode CliTableFDnsServer[] = {
    {CLI_ALL, "IP:", "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", nullptr, &CCliSession::CmdFindDnsServerByIp, nullptr},
    {CLI_ALL, "NAME:", "Domain name.\r\n               Max 128 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.']", nullptr, &CCliSession::CmdFindDnsServerByName, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A DHCP
constexpr CliNode CliTableADhcp[] = {
    {CLI_ALL, "HOST", "DHCP host", nullptr, &CCliSession::AddDhcpHost, nullptr},
    {CLI_ALL, "HOST:", "DHCP host [1..500]", nullptr, &CCliSession::AddDhcpHost, nullptr},
    {CLI_ALL, "LAN", "DHCP subnet", CliTableADhcpLan, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "LAN:", "DHCP subnet [1..128]", nullptr, &CCliSession::AddDhcpLan, nullptr},
    {CLI_ALL, "PROF:", "DHCP profile [1..128]", nullptr, &CCliSession::AddDhcpProf, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C DHCP
constexpr CliNode CliTableCDhcp[] = {
    {CLI_ALL, "HOST", "DHCP host", CliTableCDhcpHost, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "HOST:", "DHCP host [1..500]", nullptr, &CCliSession::ClearDhcpHost, nullptr},
    {CLI_ALL, "LAN", "DHCP subnet", CliTableCDhcpLan, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "LAN:", "DHCP subnet [1..128]", nullptr, &CCliSession::ClearDhcpLan, nullptr},
    {CLI_ALL, "PROF:", "DHCP profile [1..128]", nullptr, &CCliSession::ClearDhcpProf, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S DHCP
constexpr CliNode CliTableSDhcp[] = {
    {CLI_ALL, "HOST:", "DHCP host [1..500]", nullptr, &CCliSession::SetDhcpHost, nullptr},
    {CLI_ALL, "LAN", "DHCP subnet", CliTableSDhcpLan, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "LAN:", "DHCP subnet [1..128]", nullptr, &CCliSession::SetDhcpLan, nullptr},
    {CLI_ALL, "PROF:", "DHCP profile [0..128]", nullptr, &CCliSession::SetDhcpProf, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D DHCP
constexpr CliNode CliTableDDhcp[] = {
    {CLI_ALL, "HOST", "DHCP hosts table", nullptr, &CCliSession::ShowDhcpHosts, nullptr},
    {CLI_ALL, "HOST:", "DHCP host [1..500, A]", nullptr, &CCliSession::ShowDhcpHost, nullptr},
    {CLI_ALL, "LAN", "DHCP subnets table summary", nullptr, &CCliSession::ShowDhcpLans, nullptr},
    {CLI_ALL, "LAN:", "DHCP subnet [1..128, A]", nullptr, &CCliSession::ShowDhcpLan, nullptr},
    {CLI_ALL, "PROF", "DHCP profiles table summary", nullptr, &CCliSession::ShowDhcpProfiles, nullptr},
    {CLI_ALL, "PROF:", "DHCP profile [0..128, A]", nullptr, &CCliSession::ShowDhcpProfile, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A DNS
constexpr CliNode CliTableADns[] = {
    {CLI_ALL, "RESOLVER", "DNS resolver domain and reverse tables", CliTableADnsResolver, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "SERVER", "DNS server table", CliTableADnsServer, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C DNS
constexpr CliNode CliTableCDns[] = {
    {CLI_ALL, "RESOLVER", "DNS resolver domain and reverse tables", CliTableCDnsResolver, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "SERVER", "DNS server table", CliTableCDnsServer, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S DNS
constexpr CliNode CliTableSDns[] = {
    {CLI_ALL, "RESOLVER", "DNS resolver domain and reverse tables", CliTableSDnsResolver, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "SERVER", "DNS server table", CliTableSDnsServer, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F DNS
constexpr CliNode CliTableFDns[] = {
    {CLI_ALL, "RESOLVER", "DNS resolver domain and reverse tables", CliTableFDnsResolver, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "SERVER", "DNS server table", CliTableFDnsServer, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D DNS
constexpr CliNode CliTableDDns[] = {
    {CLI_ALL, "RESOLVER", "DNS resolver domain and reverse tables", CliTableDDnsResolver, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "SERVER", "DNS server table", nullptr, &CCliSession::CmdShowDnsServer, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IKE
constexpr CliNode CliTableAIke[] = {
    {CLI_ALL, "CLI:", "IKE Client network identifier [0..254]", nullptr, &CCliSession::AddIkeClient, nullptr},
    {CLI_ALIAS, "CLIE:", "IKE Client network identifier [0..254]", nullptr, &CCliSession::AddIkeClient, nullptr},
    {CLI_ALL, "HOST:", "IKE Host connection identifier [0..254]", nullptr, &CCliSession::AddIkeHost, nullptr},
    {CLI_ALIAS, "HOSTE:", "IKE Host connection identifier [0..254]", nullptr, &CCliSession::AddIkeHost, nullptr},
    {CLI_ALL, "PSKE:", "IKE Preshared key identifier [0..254", nullptr, &CCliSession::AddIkePsk, nullptr},
    {CLI_ALIAS, "PSK:", "IKE Preshared key identifier [0..254", nullptr, &CCliSession::AddIkePsk, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IKE
constexpr CliNode CliTableCIke[] = {
    {CLI_ALL, "CLI:", "IKE Client network identifier [0..254]", nullptr, &CCliSession::ClearIkeClient, nullptr},
    {CLI_ALIAS, "CLIE:", "IKE Client network identifier [0..254]", nullptr, &CCliSession::ClearIkeClient, nullptr},
    {CLI_ALL, "HOST:", "IKE Host connection identifier [0..254]", nullptr, &CCliSession::ClearIkeHost, nullptr},
    {CLI_ALIAS, "HOSTE:", "IKE Host connection identifier [0..254]", nullptr, &CCliSession::ClearIkeHost, nullptr},
    {CLI_ALL, "PSK:", "IKE Preshared key identifier [0..254", nullptr, &CCliSession::ClearIkePsk, nullptr},
    {CLI_ALIAS, "PSKE:", "IKE Preshared key identifier [0..254", nullptr, &CCliSession::ClearIkePsk, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IKE
constexpr CliNode CliTableSIke[] = {
    {CLI_ALL, "CLI:", "IKE Client network identifier [0..254]", nullptr, &CCliSession::SetIkeClient, nullptr},
    {CLI_ALIAS, "CLIE:", "IKE Client network identifier [0..254]", nullptr, &CCliSession::SetIkeClient, nullptr},
    {CLI_ALL, "HOST:", "IKE Host connection identifier [0..254]", nullptr, &CCliSession::SetIkeHost, nullptr},
    {CLI_ALIAS, "HOSTE:", "IKE Host connection identifier [0..254]", nullptr, &CCliSession::SetIkeHost, nullptr},
    {CLI_ALL, "PSK:", "IKE Preshared key identifier [0..254", nullptr, &CCliSession::SetIkePsk, nullptr},
    {CLI_ALIAS, "PSKE:", "IKE Preshared key identifier [0..254", nullptr, &CCliSession::SetIkePsk, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M IKE
constexpr CliNode CliTableMIke[] = {
    {CLI_ALL, "CLI:", "IKE Client network identifier [0..254]", nullptr, &CCliSession::MoveIkeClient, nullptr},
    {CLI_ALIAS, "CLIE:", "IKE Client network identifier [0..254]", nullptr, &CCliSession::MoveIkeClient, nullptr},
    {CLI_ALL, "HOST:", "IKE Host connection identifier [0..254]", nullptr, &CCliSession::MoveIkeHost, nullptr},
    {CLI_ALIAS, "HOSTE:", "IKE Host connection identifier [0..254]", nullptr, &CCliSession::MoveIkeHost, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D IKE
constexpr CliNode CliTableDIke[] = {
    {CLI_ALL, "CLI", "IKE Client networks in tabular form", nullptr, &CCliSession::ShowIkeClients, nullptr},
    {CLI_ALL, "CLI:", "IKE Client network identifier [0..254, A]", nullptr, &CCliSession::ShowIkeClientRange, nullptr},
    {CLI_ALL, "CLIE", "IKE Client networks in list form", nullptr, &CCliSession::ShowIkeClientsList, nullptr},
    {CLI_ALL, "CLIE:", "IKE Client network identifier [0..254, A]", nullptr, &CCliSession::ShowIkeClientRangeList, nullptr},
    {CLI_ALL, "HOST", "IKE Host connections in tabular form", nullptr, &CCliSession::ShowIkeHosts, nullptr},
    {CLI_ALL, "HOST:", "IKE Host connection identifier [0..254, A]", nullptr, &CCliSession::ShowIkeHostRange, nullptr},
    {CLI_ALL, "HOSTE", "IKE Host connections in list form", nullptr, &CCliSession::ShowIkeHostsList, nullptr},
    {CLI_ALL, "HOSTE:", "IKE Host connection identifier [0..254, A]", nullptr, &CCliSession::ShowIkeHostRangeList, nullptr},
    {CLI_ALL, "PSK", "IKE Preshared keys in tabular form", nullptr, &CCliSession::ShowIkePsks, nullptr},
    {CLI_ALL, "PSK:", "IKE Preshared key identifier [0..254, A]", nullptr, &CCliSession::ShowIkePskRange, nullptr},
    {CLI_ALL, "PSKE", "IKE Preshared keys in list form", nullptr, &CCliSession::ShowIkePsksList, nullptr},
    {CLI_ALL, "PSKE:", "IKE Preshared key identifier [0..254, A]", nullptr, &CCliSession::ShowIkePskRangeList, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A IPSEC
constexpr CliNode CliTableAIpsec[] = {
    {CLI_ALL, "POLICY:", "IPSEC Security Policy identifier [0..255]", nullptr, &CCliSession::AddIpsecPolicy, nullptr},
    {CLI_ALL, "SA:", "IPSEC Security Association identifier [0..1199]", nullptr, &CCliSession::AddIpsecSa, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C IPSEC
constexpr CliNode CliTableCIpsec[] = {
    {CLI_ALL, "POLICY:", "IPSEC Security Policy identifier [0..255]", nullptr, &CCliSession::ClearIpsecPolicy, nullptr},
    {CLI_ALL, "SA:", "IPSEC Security Association identifier [0..1199]", nullptr, &CCliSession::ClearIpsecSa, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S IPSEC
constexpr CliNode CliTableSIpsec[] = {
    {CLI_ALL, "POLICY:", "IPSEC Security Policy identifier [0..255]", nullptr, &CCliSession::SetIpsecPolicy, nullptr},
    {CLI_ALL, "SA:", "IPSEC Security Association identifier [0..1199]", nullptr, &CCliSession::SetIpsecSa, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D IPSEC
constexpr CliNode CliTableDIpsec[] = {
    {CLI_ALL, "POLICY", "IPSEC Security Policies", nullptr, &CCliSession::ShowIpsecPolicies, nullptr},
    {CLI_ALL, "POLICY:", "IPSEC Security Policy identifier [0..255]", nullptr, &CCliSession::ShowIpsecPolicy, nullptr},
    {CLI_ALL, "SA", "IPSEC Security Associations", nullptr, &CCliSession::ShowIpsecSas, nullptr},
    {CLI_ALL, "SA:", "IPSEC Security Association identifier [0..1199]", nullptr, &CCliSession::ShowIpsecSa, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
