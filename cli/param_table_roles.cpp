// The parameter tables whose selective listing has rows of its own kind.
// Each table's owner adds its row here. Weak, so that a test can give its
// own tables in its place.
#include "cli/help_owners.h"
#include "cli/param_listings.h"

// The CtiSys resource's rows (telephony subsystem).
extern const CliParamDesc CliCtiSysParamTable[];

[[gnu::weak]] extern const CliParamTableRole CliParamTableRoles[] = {
    {CliDhcpSubnetParamTable, CliParamTableKind::Dhcp, nullptr},
    {CliCtiSysParamTable, CliParamTableKind::CtiSys, nullptr},
    {nullptr, CliParamTableKind::Plain, nullptr},
};
