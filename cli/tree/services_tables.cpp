// Object tables of services, users, alarms and devices.
// Rows without handler are commands not available in this build.
#include "cli/session.h"
#include "cli/tree/object_tables.h"

// A FTP RIGHTS
constexpr CliNode CliTableAFtpRights[] = {
    {CLI_ALL, "ID:", "FTP Virtual identifier [1..128]", nullptr, &CCliSession::CmdAddFtpRightsId, nullptr},
    {CLI_ALL, "PATH:", "FTP Virtual path (Max 128 characters)", nullptr, &CCliSession::CmdAddFtpRightsPath, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C FTP RIGHTS
constexpr CliNode CliTableCFtpRights[] = {
    {CLI_ALL, "ID:", "FTP Virtual identifier [1..128]", nullptr, &CCliSession::CmdDeleteFtpRightsId, nullptr},
    {CLI_ALL, "PATH:", "FTP Virtual path (Max 128 characters)", nullptr, &CCliSession::CmdDeleteFtpRightsPath, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S FTP RIGHTS
constexpr CliNode CliTableSFtpRights[] = {
    {CLI_ALL, "ID:", "FTP Virtual identifier [1..128]", nullptr, &CCliSession::CmdSetFtpRightsId, nullptr},
    {CLI_ALL, "PATH:", "FTP Virtual path (Max 128 characters)", nullptr, &CCliSession::CmdSetFtpRightsPath, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F FTP RIGHTS
constexpr CliNode CliTableFFtpRights[] = {
    {CLI_ALL, "PATH:", "FTP Virtual path (Max 260 characters)", nullptr, &CCliSession::CmdFindFtpRights, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A HTTP RIGHTS
constexpr CliNode CliTableAHttpRights[] = {
    {CLI_ALL, "ID:", "HTTP Virtual identifier [1..128]", nullptr, &CCliSession::CmdAddHttpRightsId, nullptr},
    {CLI_ALL, "PATH:", "HTTP Virtual path (Max 128 characters)", nullptr, &CCliSession::CmdAddHttpRightsPath, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C HTTP RIGHTS
constexpr CliNode CliTableCHttpRights[] = {
    {CLI_ALL, "ID:", "HTTP Virtual identifier [1..128]", nullptr, &CCliSession::CmdDeleteHttpRightsId, nullptr},
    {CLI_ALL, "PATH:", "HTTP Virtual path (Max 128 characters)", nullptr, &CCliSession::CmdDeleteHttpRightsPath, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S HTTP RIGHTS
constexpr CliNode CliTableSHttpRights[] = {
    {CLI_ALL, "ID:", "HTTP Virtual identifier [1..128]", nullptr, &CCliSession::CmdSetHttpRightsId, nullptr},
    {CLI_ALL, "PATH:", "HTTP Virtual path (Max 128 characters)", nullptr, &CCliSession::CmdSetHttpRightsPath, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F HTTP RIGHTS
constexpr CliNode CliTableFHttpRights[] = {
    {CLI_ALL, "PATH:", "HTTP Virtual path (Max 260 characters)", nullptr, &CCliSession::CmdFindHttpRights, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A LDAP ACCOUNT
constexpr CliNode CliTableALdapAccount[] = {
    {CLI_ALL, "ID:", "LDAP account identifier [0..7]", nullptr, &CCliSession::AddLdapAccountById, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C LDAP ACCOUNT
constexpr CliNode CliTableCLdapAccount[] = {
    {CLI_ALL, "ID:", "LDAP account identifier [0..7]", nullptr, &CCliSession::DeleteLdapAccountById, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S LDAP ACCOUNT
constexpr CliNode CliTableSLdapAccount[] = {
    {CLI_ALL, "ID:", "LDAP account identifier [0..7]", nullptr, &CCliSession::SetLdapAccountById, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A LDAP REFERRAL
constexpr CliNode CliTableALdapReferral[] = {
    {CLI_ALL, "ID:", "LDAP referral identifier [0..15]", nullptr, &CCliSession::AddLdapReferral, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C LDAP REFERRAL
constexpr CliNode CliTableCLdapReferral[] = {
    {CLI_ALL, "ID:", "LDAP referral identifier [0..15]", nullptr, &CCliSession::DeleteLdapReferral, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S LDAP REFERRAL
constexpr CliNode CliTableSLdapReferral[] = {
    {CLI_ALL, "ID:", "LDAP referral identifier [0..15]", nullptr, &CCliSession::SetLdapReferral, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A LDAP RIGHTS
constexpr CliNode CliTableALdapRights[] = {
    {CLI_ALL, "ID:", "LDAP Address book identifier [1..128]", nullptr, &CCliSession::AddLdapBookUserById, nullptr},
    {CLI_ALL, "ADDRESSBOOK:", "LDAP Address book name (Max 32 characters)", nullptr, &CCliSession::AddLdapBook, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C LDAP RIGHTS
constexpr CliNode CliTableCLdapRights[] = {
    {CLI_ALL, "ID:", "LDAP Address book identifier [1..128]", nullptr, &CCliSession::DeleteLdapBookById, nullptr},
    {CLI_ALL, "ADDRESSBOOK:", "LDAP Address book name (Max 32 characters)", nullptr, &CCliSession::DeleteLdapBook, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S LDAP RIGHTS
constexpr CliNode CliTableSLdapRights[] = {
    {CLI_ALL, "ID:", "LDAP Address book identifier [1..128]", nullptr, &CCliSession::SetLdapBookUserById, nullptr},
    {CLI_ALL, "ADDRESSBOOK:", "LDAP Address book name (Max 32 characters)", nullptr, &CCliSession::SetLdapBookUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F LDAP RIGHTS
constexpr CliNode CliTableFLdapRights[] = {
    {CLI_ALL, "ADDRESSBOOK:", "LDAP Address book name (Max 32 characters)", nullptr, &CCliSession::FindLdapRightsByBook, nullptr},
    {CLI_ALL, "BASEDN:", "LDAP base DN (max 128 characters)", nullptr, &CCliSession::FindLdapRightsByDn, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A TRFA CTI
constexpr CliNode CliTableATrfaCti[] = {
    {CLI_ALL, "TRAP", "TRFA CTI Trap entry", nullptr, &CCliSession::TrfaTrapCtiCmdAdd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C TRFA CTI
constexpr CliNode CliTableCTrfaCti[] = {
    {CLI_ALL, "TRAP", "TRFA CTI Trap entry", nullptr, &CCliSession::TrfaTrapCtiCmdClear, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S TRFA CTI
constexpr CliNode CliTableSTrfaCti[] = {
    {CLI_ALL, "TRAP", "TRFA CTI Trap entry", nullptr, &CCliSession::TrfaTrapCtiCmdSet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D TRFA CTI
constexpr CliNode CliTableDTrfaCti[] = {
    {CLI_ALL, "TRAP", "TRFA CTI Trap entry", nullptr, &CCliSession::TrfaTrapCtiCmdDisplay, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A TRFA IP
constexpr CliNode CliTableATrfaIp[] = {
    {CLI_ALL, "TRAP", "TRFA IP Trap entry", nullptr, &CCliSession::TrfaTrapIpCmdAdd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C TRFA IP
constexpr CliNode CliTableCTrfaIp[] = {
    {CLI_ALL, "TRAP", "TRFA IP Trap entry", nullptr, &CCliSession::TrfaTrapIpCmdClear, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S TRFA IP
constexpr CliNode CliTableSTrfaIp[] = {
    {CLI_ALL, "TRAP", "TRFA IP Trap entry", nullptr, &CCliSession::TrfaTrapIpCmdSet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D TRFA IP
constexpr CliNode CliTableDTrfaIp[] = {
    {CLI_ALL, "TRAP", "TRFA IP Trap entry", nullptr, &CCliSession::TrfaTrapIpCmdDisplay, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S ACT
constexpr CliNode CliTableSAct[] = {
    {CLI_HIDDEN | CLI_CHANGE, "CARD:", "Card identifier 'type-n', where 'n' can be [1..255]", nullptr, &CCliSession::CmdCardDeprecated, nullptr},
    {CLI_ALL, "CTIP:", "CTI port identifier [1..600]", nullptr, &CCliSession::CmdSetActiveCtip, nullptr},
    {CLI_ALL, "DEV:", "HW device identifier 'type-n', where 'n' can be [1..255]", nullptr, &CCliSession::CmdSetActiveDev, nullptr},
    {CLI_ALL, "RES:", "Resource identifier 'type-n', where 'n' can be [1..999]", nullptr, &CCliSession::CmdSetActiveRes, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S INACT
constexpr CliNode CliTableSInact[] = {
    {CLI_HIDDEN | CLI_CHANGE, "CARD:", "Card identifier 'type-n', where 'n' can be [1..255]", nullptr, &CCliSession::CmdCardDeprecated, nullptr},
    {CLI_ALL, "CTIP:", "CTI port identifier [1..600]", nullptr, &CCliSession::CmdSetInactiveCtip, nullptr},
    {CLI_ALL, "DEV:", "HW device identifier 'type-n', where 'n' can be [1..255]", nullptr, &CCliSession::CmdSetInactiveDev, nullptr},
    {CLI_ALL, "RES:", "Resource identifier 'type-n', where 'n' can be [1..999]", nullptr, &CCliSession::CmdSetInactiveRes, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A ALARM
constexpr CliNode CliTableAAlarm[] = {
    {CLI_ALL, "ID:", "Identifier of Alarms management rule [0..49]", nullptr, &CCliSession::AlarmCmdAdd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C ALARM
constexpr CliNode CliTableCAlarm[] = {
    {CLI_ALL, "ID:", "Identifier of Alarms management rule [0..49]", nullptr, &CCliSession::AlarmCmdClear, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S ALARM
constexpr CliNode CliTableSAlarm[] = {
    {CLI_ALL, "ID:", "Identifier of Alarms management rule [0..49]", nullptr, &CCliSession::AlarmCmdSet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A ALERT
constexpr CliNode CliTableAAlert[] = {
    {CLI_ALL, "ID:", "Alert record index [1..255]", nullptr, &CCliSession::AlertAddCmd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C ALERT
constexpr CliNode CliTableCAlert[] = {
    {CLI_ALL, "ID:", "Alert record index [1..255]", nullptr, &CCliSession::AlertDeleteCmd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A FTP
constexpr CliNode CliTableAFtp[] = {
    {CLI_ALL, "PATH:", "FTP Virtual root path (Max 32 characters)", nullptr, &CCliSession::CmdAddFtpPath, nullptr},
    {CLI_ALL, "RIGHTS", "Virtual path's access Rights", CliTableAFtpRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C FTP
constexpr CliNode CliTableCFtp[] = {
    {CLI_ALL, "PATH:", "FTP Virtual root path", nullptr, &CCliSession::CmdDeleteFtpPath, nullptr},
    {CLI_ALL, "RIGHTS", "Virtual path's access Rights", CliTableCFtpRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S FTP
constexpr CliNode CliTableSFtp[] = {
    {CLI_ALL, "PATH:", "FTP Virtual root path", nullptr, &CCliSession::CmdSetFtpPath, nullptr},
    {CLI_ALL, "RIGHTS", "Virtual path's access Rights", CliTableSFtpRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D FTP
constexpr CliNode CliTableDFtp[] = {
    {CLI_ALL, "PATH", "FTP Virtual root paths table", nullptr, &CCliSession::CmdShowFtpPaths, nullptr},
    {CLI_ALL, "PATH:", "FTP Virtual root path", nullptr, &CCliSession::CmdShowFtpPath, nullptr},
    {CLI_ALL, "RIGHTS", "FTP Virtual path's access Rights table", nullptr, &CCliSession::CmdShowFtpRights, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F FTP
constexpr CliNode CliTableFFtp[] = {
    {CLI_ALL, "RIGHTS", "Virtual path's access Rights", CliTableFFtpRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A HTTP
constexpr CliNode CliTableAHttp[] = {
    {CLI_ALL, "PATH:", "HTTP Virtual root path (Max 32 characters)", nullptr, &CCliSession::CmdAddHttpPath, nullptr},
    {CLI_ALL, "RIGHTS", "Virtual path's access Rights", CliTableAHttpRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C HTTP
constexpr CliNode CliTableCHttp[] = {
    {CLI_ALL, "PATH:", "HTTP Virtual root path", nullptr, &CCliSession::CmdDeleteHttpPath, nullptr},
    {CLI_ALL, "RIGHTS", "Virtual path's access Rights", CliTableCHttpRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S HTTP
constexpr CliNode CliTableSHttp[] = {
    {CLI_ALL, "PATH:", "HTTP Virtual root path", nullptr, &CCliSession::CmdSetHttpPath, nullptr},
    {CLI_ALL, "RIGHTS", "Virtual path's access Rights", CliTableSHttpRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D HTTP
constexpr CliNode CliTableDHttp[] = {
    {CLI_ALL, "PATH", "HTTP Virtual root paths table", nullptr, &CCliSession::CmdShowHttpPaths, nullptr},
    {CLI_ALL, "PATH:", "HTTP Virtual root path", nullptr, &CCliSession::CmdShowHttpPath, nullptr},
    {CLI_ALL, "RIGHTS", "HTTP Virtual path's access Rights table", nullptr, &CCliSession::CmdShowHttpRights, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F HTTP
constexpr CliNode CliTableFHttp[] = {
    {CLI_ALL, "RIGHTS", "Virtual path's access Rights", CliTableFHttpRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A LDAP
constexpr CliNode CliTableALdap[] = {
    {CLI_ALL, "ACCOUNT:", "LDAP account name (max 16 characters)", nullptr, &CCliSession::AddLdapAccount, nullptr},
    {CLI_ALL, "ACCOUNT", "LDAP accounts", CliTableALdapAccount, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "REFERRAL", "LDAP referrals", CliTableALdapReferral, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "RIGHTS", "Address book's access Rights", CliTableALdapRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C LDAP
constexpr CliNode CliTableCLdap[] = {
    {CLI_ALL, "ACCOUNT", "LDAP accounts", CliTableCLdapAccount, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "ACCOUNT:", "LDAP account name (max 16 characters)", nullptr, &CCliSession::DeleteLdapAccount, nullptr},
    {CLI_ALL, "REFERRAL", "LDAP referrals", CliTableCLdapReferral, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "RIGHTS", "Address book's access Rights", CliTableCLdapRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S LDAP
constexpr CliNode CliTableSLdap[] = {
    {CLI_ALL, "ACCOUNT", "LDAP accounts", CliTableSLdapAccount, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "ACCOUNT:", "LDAP account name (max 16 characters)", nullptr, &CCliSession::SetLdapAccount, nullptr},
    {CLI_ALL, "REFERRAL", "LDAP referrals", CliTableSLdapReferral, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "RIGHTS", "Address book's access Rights", CliTableSLdapRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D LDAP
constexpr CliNode CliTableDLdap[] = {
    {CLI_ALL, "ACCOUNT", "LDAP accounts", nullptr, &CCliSession::ShowLdapAccounts, nullptr},
    {CLI_ALL, "ACCOUNT:", "LDAP account name (max 16 characters)", nullptr, &CCliSession::ShowLdapAccount, nullptr},
    {CLI_ALL, "REFERRAL", "LDAP referrals", nullptr, &CCliSession::ShowLdapReferrals, nullptr},
    {CLI_ALL, "RIGHTS", "LDAP Rights table", nullptr, &CCliSession::ShowLdapRights, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F LDAP
constexpr CliNode CliTableFLdap[] = {
    {CLI_ALL, "RIGHTS", "Address book's access Rights", CliTableFLdapRights, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S PREF
constexpr CliNode CliTableSPref[] = {
    {CLI_ALL, "CTIP:", "CTI port identifier [1..600]", nullptr, &CCliSession::CmdSetCtipPref, nullptr},
    {CLI_ALL, "USER:", "User entry", nullptr, &CCliSession::SetUserPrefCmd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D PREF
constexpr CliNode CliTableDPref[] = {
    {CLI_ALL, "CTIP", "CTI ports preferences table summary", nullptr, &CCliSession::CmdShowCtipPrefSummary, nullptr},
    {CLI_ALL, "CTIP:", "CTI port identifier [1..600]", nullptr, &CCliSession::CmdShowCtipPref, nullptr},
    {CLI_ALL, "USER", "Users preferences table summary", nullptr, &CCliSession::ShowUserPrefSummaryCmd, nullptr},
    {CLI_ALL, "USER:", "User entry", nullptr, &CCliSession::ShowUserPrefCmd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A PVC
constexpr CliNode CliTableAPvc[] = {
    {CLI_ALL, "ID:", "PVC Connection identifier [0..63]", nullptr, &CCliSession::PvcCmdAdd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C PVC
constexpr CliNode CliTableCPvc[] = {
    {CLI_ALL, "ID:", "PVC Connection identifier [0..63]", nullptr, &CCliSession::PvcCmdClear, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S PVC
constexpr CliNode CliTableSPvc[] = {
    {CLI_ALL, "ID:", "PVC Connection identifier [0..63]", nullptr, &CCliSession::PvcCmdSet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A R
constexpr CliNode CliTableAR[] = {
    {CLI_ALL, "PR:", "SVC Routing priority [0..255]", nullptr, &CCliSession::SvcCmdAddRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C R
constexpr CliNode CliTableCR[] = {
    {CLI_ALL, "PR:", "SVC Routing priority [0..255]", nullptr, &CCliSession::SvcCmdClearRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S R
constexpr CliNode CliTableSR[] = {
    {CLI_ALL, "PR:", "SVC Routing priority [0..255]", nullptr, &CCliSession::SvcCmdSetRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M R
constexpr CliNode CliTableMR[] = {
    {CLI_ALL, "PR:", "SVC Routing", nullptr, &CCliSession::SvcCmdMoveRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F SCRIPT
constexpr CliNode CliTableFScript[] = {
    {CLI_ALL, "FILE:", "Script file name.\r\n               Max 32 chars. Spaces require double quotes (E.g. \"my script\").", nullptr, &CCliSession::CmdFindScriptFile, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A TRFA
constexpr CliNode CliTableATrfa[] = {
    {CLI_ALL, "CTI", "TRFA CTI traffic", CliTableATrfaCti, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "IP", "TRFA IP traffic", CliTableATrfaIp, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C TRFA
constexpr CliNode CliTableCTrfa[] = {
    {CLI_ALL, "CTI", "TRFA CTI traffic", CliTableCTrfaCti, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "IP", "TRFA IP traffic", CliTableCTrfaIp, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S TRFA
constexpr CliNode CliTableSTrfa[] = {
    {CLI_ALL, "CTI", "TRFA CTI traffic", CliTableSTrfaCti, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "IP", "TRFA IP traffic", CliTableSTrfaIp, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D TRFA
constexpr CliNode CliTableDTrfa[] = {
    {CLI_ALL, "CTI", "TRFA CTI traffic", CliTableDTrfaCti, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "IP", "TRFA IP traffic", CliTableDTrfaIp, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D USER
constexpr CliNode CliTableDUser[] = {
    {CLI_ALL, "ALL", "Users summary", nullptr, &CCliSession::ShowUsersAll, nullptr},
    {CLI_ALL, "CP", "CP summary", nullptr, &CCliSession::ShowUsersCp, nullptr},
    {CLI_ALL, "OPC", "OPC summary", nullptr, &CCliSession::ShowUsersOpc, nullptr},
    {CLI_ALL, "CHAT", "CHAT summary", nullptr, &CCliSession::ShowUsersChat, nullptr},
    {CLI_ALL, "PPP", "PPP summary", nullptr, &CCliSession::ShowUsersPpp, nullptr},
    {CLI_ALL, "FTP", "FTP summary", nullptr, &CCliSession::ShowUsersFtp, nullptr},
    {CLI_ALL, "HTTP", "HTTP summary", nullptr, &CCliSession::ShowUsersHttp, nullptr},
    {CLI_ALL, "MAIL", "MAIL summary", nullptr, &CCliSession::ShowUsersMail, nullptr},
    {CLI_ALL, "IAX", "IAX summary", nullptr, &CCliSession::ShowUsersIax, nullptr},
    {CLI_ALL, "SIP", "SIP summary", nullptr, &CCliSession::ShowUsersSip, nullptr},
    {CLI_ALL, "VO", "VO summary", nullptr, &CCliSession::ShowUsersVo, nullptr},
    {CLI_ALL, "LDAP", "LDAP Summary", nullptr, &CCliSession::ShowUsersLdap, nullptr},
    {CLI_ALL, "CTINUM", "Assigned numbers summary", nullptr, &CCliSession::ShowUserNumbers, nullptr},
    {CLI_ALL, "ADDRBOOK", "Morvek Address book summary", nullptr, &CCliSession::ShowUsersAddrBook, nullptr},
    {CLI_ALL, "CLUS", "CLUS summary", nullptr, &CCliSession::ShowUsersByCluster, nullptr},
    {CLI_ALL, "CTIP", "CTIP summary", nullptr, &CCliSession::ShowUsersByCtiPort, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F USER
constexpr CliNode CliTableFUser[] = {
    {CLI_ALL, "CLUS:", "CTI cluster name. Max 8 characters in [0-9, A-Z, a-z, _, :]", nullptr, &CCliSession::FindUserByClusCmd, nullptr},
    {CLI_ALL, "CTIP:", "CTI port identifier [1..600]", nullptr, &CCliSession::FindUserByCtipCmd, nullptr},
    {CLI_ALL, "GROUP:", "Group name. Max 32 ASCII characters.", nullptr, &CCliSession::FindUsersOfGroupCmd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
