// Verb table of F (find). Rows without handler are commands not available in this
// build.
#include "cli/session.h"
#include "cli/tree/object_tables.h"

// Each CTI search appears twice: once as a CLI_ALIAS row with the short name and once as a CLI_ALL
// row with the CTI-prefixed name. Both rows point to the same sub-table and carry the same
// "[CTI]..." text. Rows that have a sub-table go one level deeper through Dispatch, while IPACL,
// LIST: and LISTE: run their own handlers. USER and USER: are separate keywords: USER opens the
// summary sub-table, but USER: has neither a sub-table nor a handler, which the file header
// describes as not available in this build.
constexpr CliNode CliTableF[] = {
    {CLI_ALL, "CF", "CF/DND (Call forwarding/Do-Not-Disturb) searches", CliTableFCf, &CCliSession::Dispatch, nullptr},
    {CLI_ALIAS, "DISA", "DISA searches", CliTableFCtidisa, &CCliSession::Dispatch, "[CTI]DISA"},
    {CLI_ALL, "CTIDISA", "DISA searches", CliTableFCtidisa, &CCliSession::Dispatch, "[CTI]DISA"},
    {CLI_ALIAS, "IAX", "IAX numbers search", CliTableFCtiiax, &CCliSession::Dispatch, "[CTI]IAX"},
    {CLI_ALL, "CTIIAX", "IAX numbers search", CliTableFCtiiax, &CCliSession::Dispatch, "[CTI]IAX"},
    {CLI_ALIAS, "SIP", "SIP numbers search", CliTableFCtisip, &CCliSession::Dispatch, "[CTI]SIP"},
    {CLI_ALL, "CTISIP", "SIP numbers search", CliTableFCtisip, &CCliSession::Dispatch, "[CTI]SIP"},
    {CLI_ALIAS, "VO", "VO numbers search", CliTableFCtivo, &CCliSession::Dispatch, "[CTI]VO"},
    {CLI_ALL, "CTIVO", "VO numbers search", CliTableFCtivo, &CCliSession::Dispatch, "[CTI]VO"},
    {CLI_ALL, "DNS", "DNS searches", CliTableFDns, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "FTP", "FTP Virtual root paths/path's access Rights", CliTableFFtp, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "HTTP", "HTTP Virtual root paths/path's access Rights", CliTableFHttp, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "IPACL", "IP Access List", nullptr, &CCliSession::TestIpAcl, nullptr},
    {CLI_ALL, "IPSH", "IP shaping flows/rules", CliTableFIpsh, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "LDAP", "LDAP access rights/referrals/accounts", CliTableFLdap, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "LIST:", "ZVK list name to be searched", nullptr, &CCliSession::CmdFindItem, nullptr},
    {CLI_ALL, "LISTE:", "ZVK list name to be searched in prefix mode", nullptr, &CCliSession::CmdFindItemPrefix, nullptr},
    {CLI_ALL, "SCRIPT", "Search for a file in Script configuration", CliTableFScript, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "USER", "Users summary", CliTableFUser, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "USER:", "User entry", nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
