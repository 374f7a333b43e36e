// Verb table of M (move an entry of an ordered table).
// Rows without handler are commands not available in this build.
#include "cli/session.h"
#include "cli/tree/object_tables.h"

// Each row passes a per-object table to Dispatch. CTIR, CTIRE and CTIRR all lead to CliTableMCtir,
// and NPVL and NPVLE both lead to CliTableMNpvl, so each spelling moves the same entries. SMS and
// VR are CLI_ALIAS rows (0xFF, which includes the hidden bit), so they stay out of listings while
// CTISMS and CTIVR show. Each pair shares the same display string. CliTableMIke has rows only for
// CLI/CLIE and HOST/HOSTE, so preshared keys cannot be moved.
constexpr CliNode CliTableM[] = {
    {CLI_ALL, "CF", "CF/DND (Call forwarding/Do-Not-Disturb) entry", CliTableMCf, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "CTIR", "CTI routing", CliTableMCtir, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "CTIRE", "CTI routing", CliTableMCtir, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "CTIRR", "CTI routing", CliTableMCtir, &CCliSession::Dispatch, nullptr},
    {CLI_ALIAS, "SMS", "SMS routings for incoming/outgoing messages", CliTableMCtisms, &CCliSession::Dispatch, "[CTI]SMS"},
    {CLI_ALL, "CTISMS", "SMS routings for incoming/outgoing messages", CliTableMCtisms, &CCliSession::Dispatch, "[CTI]SMS"},
    {CLI_ALIAS, "VR", "VR rules", CliTableMCtivr, &CCliSession::Dispatch, "[CTI]VR"},
    {CLI_ALL, "CTIVR", "VR rules", CliTableMCtivr, &CCliSession::Dispatch, "[CTI]VR"},
    {CLI_ALL, "IKE", "IKE Host connections and Client networks", CliTableMIke, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "IPACL", "IP Access List", CliTableMIpacl, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "IPSH", "IP shaping flows/rules", CliTableMIpsh, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "NAT", "NAT alias entry", CliTableMNat, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "NPVL", "NPV link", CliTableMNpvl, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "NPVLE", "NPV link", CliTableMNpvl, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "R", "SVC Routing", CliTableMR, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
