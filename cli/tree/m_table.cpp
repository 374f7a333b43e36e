// Verb table of M (move an entry of an ordered table).
// Rows without handler are commands not available in this build; the rows that
// lead to object tables have none until those are built.
#include "cli/session.h"

constexpr CliNode CliTableM[] = {
    {CLI_ALL, "CF", "CF/DND (Call forwarding/Do-Not-Disturb) entry", nullptr, nullptr, nullptr},
    {CLI_ALL, "CTIR", "CTI routing", nullptr, nullptr, nullptr},
    {CLI_ALL, "CTIRE", "CTI routing", nullptr, nullptr, nullptr},
    {CLI_ALL, "CTIRR", "CTI routing", nullptr, nullptr, nullptr},
    {CLI_ALIAS, "SMS", "SMS routings for incoming/outgoing messages", nullptr, nullptr, "[CTI]SMS"},
    {CLI_ALL, "CTISMS", "SMS routings for incoming/outgoing messages", nullptr, nullptr, "[CTI]SMS"},
    {CLI_ALIAS, "VR", "VR rules", nullptr, nullptr, "[CTI]VR"},
    {CLI_ALL, "CTIVR", "VR rules", nullptr, nullptr, "[CTI]VR"},
    {CLI_ALL, "IKE", "IKE Host connections and Client networks", nullptr, nullptr, nullptr},
    {CLI_ALL, "IPACL", "IP Access List", nullptr, nullptr, nullptr},
    {CLI_ALL, "IPSH", "IP shaping flows/rules", nullptr, nullptr, nullptr},
    {CLI_ALL, "NAT", "NAT alias entry", nullptr, nullptr, nullptr},
    {CLI_ALL, "NPVL", "NPV link", nullptr, nullptr, nullptr},
    {CLI_ALL, "NPVLE", "NPV link", nullptr, nullptr, nullptr},
    {CLI_ALL, "R", "SVC Routing", nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
