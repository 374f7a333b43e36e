// Verb table of F (find). Rows without handler are commands not available in this
// build; the rows that lead to object tables have none until those are built.
#include "cli/session.h"

constexpr CliNode CliTableF[] = {
    {CLI_ALL, "CF", "CF/DND (Call forwarding/Do-Not-Disturb) searches", nullptr, nullptr, nullptr},
    {CLI_ALIAS, "DISA", "DISA searches", nullptr, nullptr, "[CTI]DISA"},
    {CLI_ALL, "CTIDISA", "DISA searches", nullptr, nullptr, "[CTI]DISA"},
    {CLI_ALIAS, "IAX", "IAX numbers search", nullptr, nullptr, "[CTI]IAX"},
    {CLI_ALL, "CTIIAX", "IAX numbers search", nullptr, nullptr, "[CTI]IAX"},
    {CLI_ALIAS, "SIP", "SIP numbers search", nullptr, nullptr, "[CTI]SIP"},
    {CLI_ALL, "CTISIP", "SIP numbers search", nullptr, nullptr, "[CTI]SIP"},
    {CLI_ALIAS, "VO", "VO numbers search", nullptr, nullptr, "[CTI]VO"},
    {CLI_ALL, "CTIVO", "VO numbers search", nullptr, nullptr, "[CTI]VO"},
    {CLI_ALL, "DNS", "DNS searches", nullptr, nullptr, nullptr},
    {CLI_ALL, "FTP", "FTP Virtual root paths/path's access Rights", nullptr, nullptr, nullptr},
    {CLI_ALL, "HTTP", "HTTP Virtual root paths/path's access Rights", nullptr, nullptr, nullptr},
    {CLI_ALL, "IPACL", "IP Access List", nullptr, nullptr, nullptr},
    {CLI_ALL, "IPSH", "IP shaping flows/rules", nullptr, nullptr, nullptr},
    {CLI_ALL, "LDAP", "LDAP access rights/referrals/accounts", nullptr, nullptr, nullptr},
    {CLI_ALL, "LIST:", "ZVK list name to be searched", nullptr, nullptr, nullptr},
    {CLI_ALL, "LISTE:", "ZVK list name to be searched in prefix mode", nullptr, nullptr, nullptr},
    {CLI_ALL, "SCRIPT", "Search for a file in Script configuration", nullptr, nullptr, nullptr},
    {CLI_ALL, "USER", "Users summary", nullptr, nullptr, nullptr},
    {CLI_ALL, "USER:", "User entry", nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
