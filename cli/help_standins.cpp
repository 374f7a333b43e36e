// Stand-ins of what the help takes from the subsystems still to come: empty
// parameter tables, device syntax lines that add nothing, and help functions
// that end the help as it stands. Each is weak, so the owner's definition
// takes its place once it is linked; the owner then deletes its lines here.
#include "cli/help_owners.h"
#include "cli/session.h"

#define STANDIN [[gnu::weak]]

#define EMPTY_TABLE(name) STANDIN extern const CliParamDesc name[] = {{nullptr, nullptr, 0, 0, 0}}

EMPTY_TABLE(CliFtpPathParamTable);
EMPTY_TABLE(CliFtpRightsParamTable);
EMPTY_TABLE(CliHttpPathParamTable);
EMPTY_TABLE(CliHttpRightsParamTable);
EMPTY_TABLE(CliIaxNumberParamTable);
EMPTY_TABLE(CliIaxNumberFilterTable);
EMPTY_TABLE(CliSipNumberParamTable);
EMPTY_TABLE(CliSipNumberFilterTable);
EMPTY_TABLE(CliCfFindParamTable);
EMPTY_TABLE(CliSmsInParamTable);
EMPTY_TABLE(CliSmsOutParamTable);

STANDIN CliResult CCliSession::ShowLdapRightsHelp(uint32_t, uint32_t)
{
    return FinishOutput(out);
}

STANDIN CliResult CCliSession::ShowLdapAccountHelp(uint32_t, uint32_t)
{
    return FinishOutput(out);
}
