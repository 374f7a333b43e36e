// Stand-ins of what the help takes from the subsystems still to come: empty
// parameter tables, device syntax lines that add nothing, and help functions
// that end the help as it stands. Each is weak, so the owner's definition
// takes its place once it is linked; the owner then deletes its lines here.
#include "cli/help_owners.h"
#include "cli/session.h"

#define STANDIN [[gnu::weak]]

#define EMPTY_TABLE(name) STANDIN extern const CliParamDesc name[] = {{nullptr, nullptr, 0, 0, 0}}

EMPTY_TABLE(CliDisaServiceParamTable);
EMPTY_TABLE(CliDisaServiceFindParamTable);
EMPTY_TABLE(CliDisaSubServiceFindParamTable);
EMPTY_TABLE(CliDisaUserParamTable);
EMPTY_TABLE(CliDisaUserFindParamTable);
EMPTY_TABLE(CliDisaCgiFindParamTable);
EMPTY_TABLE(CliDisaCgiFilterTable);
