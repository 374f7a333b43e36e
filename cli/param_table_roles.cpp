// The parameter tables whose selective listing has rows of its own kind.
// Each table's owner adds its row here. Weak, so that a test can give its
// own tables in its place.
#include "cli/help_owners.h"
#include "cli/param_listings.h"
#include "cli/tree/res_param_tables.h"
#include "cli/tree/res_type_table.h"

// The CtiSys resource's rows (telephony subsystem).
extern const CliParamDesc CliCtiSysParamTable[];
// The CTI port help tables by port mode (telephony subsystem).
extern const CliParamDesc CliCtiPortE1IsdnParamTable[];
extern const CliParamDesc CliCtiPortBriParamTable[];
extern const CliParamDesc CliCtiPortPotsParamTable[];
extern const CliParamDesc CliCtiPortVpotsParamTable[];
extern const CliParamDesc CliCtiPortCellParamTable[];
// The DISA announcement list (telephony services).
extern const CliParamDesc CliDisaAnnouncementParamTable[];

[[gnu::weak]] extern const CliParamTableRole CliParamTableRoles[] = {
    {CliDhcpSubnetParamTable, CliParamTableKind::Dhcp, nullptr},
    {CliCtiSysParamTable, CliParamTableKind::CtiSys, nullptr},
    {CliCtiPortE1IsdnParamTable, CliParamTableKind::CtiPort, nullptr},
    {CliCtiPortBriParamTable, CliParamTableKind::CtiPort, nullptr},
    {CliCtiPortPotsParamTable, CliParamTableKind::CtiPort, nullptr},
    {CliCtiPortVpotsParamTable, CliParamTableKind::CtiPort, nullptr},
    {CliCtiPortCellParamTable, CliParamTableKind::CtiPort, nullptr},
    {CliCtiRoutingParamTable, CliParamTableKind::CtiRouting, nullptr},
    {CliCtiGroupParamTable, CliParamTableKind::CtiGroup, nullptr},
    {CliDisaServiceParamTable, CliParamTableKind::Disa, CliDisaAnnouncementParamTable},
    {CliTrfaParamTable, CliParamTableKind::Trfa, nullptr},
    {CliIpLanParamTable, CliParamTableKind::IpSubtype, nullptr},
    {CliIpDslParamTable, CliParamTableKind::IpSubtype, nullptr},
    {CliIpMiptParamTable, CliParamTableKind::IpSubtype, nullptr},
    {CliIpMiptBckParamTable, CliParamTableKind::IpSubtype, nullptr},
    {CliIpPppParamTable, CliParamTableKind::IpSubtype, nullptr},
    {CliIpVirtualParamTable, CliParamTableKind::IpSubtype, nullptr},
    {CliIpLanPtParamTable, CliParamTableKind::IpSubtype, nullptr},
    {CliIpMipt2ParamTable, CliParamTableKind::IpSubtype, nullptr},
    {CliDevPciHelpTable, CliParamTableKind::Device, nullptr},
    {nullptr, CliParamTableKind::Plain, nullptr},
};
