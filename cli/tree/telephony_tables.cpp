// Object tables of telephony: call forwarding, CTI clusters, groups, links
// and routing, DISA, IAX, SIP and VO numbers, SMS routings, VR rules, LCS groups and NPV links.
// Rows without handler are commands not available in this build.
#include "cli/session.h"
#include "cli/tree/object_tables.h"

// F CTIDISA SUB-SERVICE
constexpr CliNode CliTableFCtidisaSubService[] = {
    {CLI_ALL, "SERVICE:", "DISA Service name. Max 16 ASCII characters.\r\n               Space \\ / : * ? \" < > | are not allowed.           ", nullptr, &CCliSession::CmdFindDisaSubService, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIIAX NUMBERS
constexpr CliNode CliTableACtiiaxNumbers[] = {
    {CLI_ALL, "NUMx:", "Additional phone number assigned to a user.\r\n               From 1 up to 20 characters [0..9, *] optionally preceded by TON\r\n               [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n               The '*' is allowed only alone or at number end.\r\n               See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.", nullptr, &CCliSession::AddIaxNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIIAX NUMBERS
constexpr CliNode CliTableCCtiiaxNumbers[] = {
    {CLI_ALL, "NUMx:", "Additional phone number assigned to a user.\r\n               From 1 up to 20 characters [0..9, *] optionally preceded by TON\r\n               [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n               The '*' is allowed only alone or at number end.\r\n               See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.", nullptr, &CCliSession::ClearIaxNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIIAX NUMBERS
constexpr CliNode CliTableSCtiiaxNumbers[] = {
    {CLI_ALL, "NUMx:", "Additional phone number assigned to a user.\r\n               From 1 up to 20 characters [0..9, *] optionally preceded by TON\r\n               [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n               The '*' is allowed only alone or at number end.\r\n               See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.", nullptr, &CCliSession::SetIaxNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTIIAX NUMBERS
constexpr CliNode CliTableFCtiiaxNumbers[] = {
    {CLI_ALL, "NUMx:", "Number. From 1 up to 20 digits [0..9] optionally\r\n               preceded by TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t,\r\n               l, p] attributes.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::FindIaxNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTIIAX USER
constexpr CliNode CliTableFCtiiaxUser[] = {
    {CLI_ALL, "NUMx:", "Number. From 1 up to 20 digits [0..9] optionally\r\n               preceded by TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t,\r\n               l, p] attributes.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::FindIaxUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTISIP NUMBERS
constexpr CliNode CliTableACtisipNumbers[] = {
    {CLI_ALL, "NUMx:", "Additional phone number assigned to a user.\r\n               From 1 up to 20 characters [0..9, ^, ?, _, *] optionally preceded by\r\n               TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n               Any number of '^' and '?' is allowed, but only alone or at end of\r\n               the number or after digits and before '*' or '-'.\r\n               The '_' is allowed only alone or at number end.\r\n               The '*' is allowed only alone or at number end.\r\n               See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.", nullptr, &CCliSession::AddSipNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTISIP NUMBERS
constexpr CliNode CliTableCCtisipNumbers[] = {
    {CLI_ALL, "NUMx:", "Additional phone number assigned to a user.\r\n               From 1 up to 20 characters [0..9, ^, ?, _, *] optionally preceded by\r\n               TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n               Any number of '^' and '?' is allowed, but only alone or at end of\r\n               the number or after digits and before '*' or '-'.\r\n               The '_' is allowed only alone or at number end.\r\n               The '*' is allowed only alone or at number end.\r\n               See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.", nullptr, &CCliSession::ClearSipNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTISIP NUMBERS
constexpr CliNode CliTableSCtisipNumbers[] = {
    {CLI_ALL, "NUMx:", "Additional phone number assigned to a user.\r\n               From 1 up to 20 characters [0..9, ^, ?, _, *] optionally preceded by\r\n               TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n               Any number of '^' and '?' is allowed, but only alone or at end of\r\n               the number or after digits and before '*' or '-'.\r\n               The '_' is allowed only alone or at number end.\r\n               The '*' is allowed only alone or at number end.\r\n               See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.", nullptr, &CCliSession::SetSipNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTISIP NUMBERS
constexpr CliNode CliTableFCtisipNumbers[] = {
    {CLI_ALL, "NUMx:", "Number. From 1 up to 20 digits [0..9] optionally\r\n               preceded by TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t,\r\n               l, p] attributes.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::FindSipNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTISIP USER
constexpr CliNode CliTableFCtisipUser[] = {
    {CLI_ALL, "NUMx:", "Number. From 1 up to 20 digits [0..9] optionally\r\n               preceded by TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t,\r\n               l, p] attributes.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::FindSipUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTISMS IN
constexpr CliNode CliTableACtismsIn[] = {
    {CLI_ALL, "PR:", "Priority of SMS routings for incoming messages [0..63]", nullptr, &CCliSession::AddSmsInRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTISMS IN
constexpr CliNode CliTableCCtismsIn[] = {
    {CLI_ALL, "PR:", "Priority of SMS routings for incoming messages [0..63]", nullptr, &CCliSession::ClearSmsInRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M CTISMS IN
constexpr CliNode CliTableMCtismsIn[] = {
    {CLI_ALL, "PR:", "Priority of SMS routings for incoming messages [0..63]", nullptr, &CCliSession::MoveSmsInRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTISMS IN
constexpr CliNode CliTableSCtismsIn[] = {
    {CLI_ALL, "PR:", "Priority of SMS routings for incoming messages [0..63]", nullptr, &CCliSession::SetSmsInRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTISMS OUT
constexpr CliNode CliTableACtismsOut[] = {
    {CLI_ALL, "PR:", "Priority of SMS routings for outgoing messages [0..63]", nullptr, &CCliSession::AddSmsOutRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTISMS OUT
constexpr CliNode CliTableCCtismsOut[] = {
    {CLI_ALL, "PR:", "Priority of SMS routings for outgoing messages [0..63]", nullptr, &CCliSession::ClearSmsOutRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M CTISMS OUT
constexpr CliNode CliTableMCtismsOut[] = {
    {CLI_ALL, "PR:", "Priority of SMS routings for outgoing messages [0..63]", nullptr, &CCliSession::MoveSmsOutRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTISMS OUT
constexpr CliNode CliTableSCtismsOut[] = {
    {CLI_ALL, "PR:", "Priority of SMS routings for outgoing messages [0..63]", nullptr, &CCliSession::SetSmsOutRoute, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIVO NUMBERS
constexpr CliNode CliTableACtivoNumbers[] = {
    {CLI_CHANGE, "NET-NUM:", "NET side number. Max 20 digits ['0'..'9']\r\n               optionally preceded by TON [u, i, n, o,s, h, k] and/or\r\n               NP [x, e, d, t, l, p] attributes.\r\n               Omitted TON is set it to 'u', omitted NP is set to 'x'.\r\n               The number will be normalized to 'i' (International) TON,\r\n               therefore the resulting number length depends from\r\n               configured International/National prefixes and Country code.\r\n               Valid E.164 numbers are limited to a maximum of 15 digits.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::CmdAddVoNetNum, nullptr},
    {CLI_CHANGE, "USER-NUM:", "USER side number. \"Rivudidevid\" or max 20 digits\r\n               ['0'..'9'] optionally preceded by TON [u, i, n, o,s, h, k]\r\n                and/or NP [x, e, d, t, l, p] attributes.\r\n               Omitted TON is set it to 'u', omitted NP is set to 'x'.\r\n               The number will be normalized to 'i' (International) TON,\r\n               therefore the resulting number length depends from\r\n               configured International/National prefixes and Country code.\r\n               Valid E.164 numbers are limited to a maximum of 15 digits.\r\n               \"Rivudidevid\" is used to indicate VoIP-only entry.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::CmdAddVoUserNum, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIVO NUMBERS
constexpr CliNode CliTableCCtivoNumbers[] = {
    {CLI_CHANGE, "NET-NUM:", "NET side number. Max 20 digits ['0'..'9']\r\n               optionally preceded by TON [u, i, n, o,s, h, k] and/or\r\n               NP [x, e, d, t, l, p] attributes.\r\n               Omitted TON is set it to 'u', omitted NP is set to 'x'.\r\n               The number will be normalized to 'i' (International) TON,\r\n               therefore the resulting number length depends from\r\n               configured International/National prefixes and Country code.\r\n               Valid E.164 numbers are limited to a maximum of 15 digits.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::CmdClearVoNetNum, nullptr},
    {CLI_CHANGE, "USER-NUM:", "USER side number. \"Rivudidevid\" or max 20 digits\r\n               ['0'..'9'] optionally preceded by TON [u, i, n, o,s, h, k]\r\n                and/or NP [x, e, d, t, l, p] attributes.\r\n               Omitted TON is set it to 'u', omitted NP is set to 'x'.\r\n               The number will be normalized to 'i' (International) TON,\r\n               therefore the resulting number length depends from\r\n               configured International/National prefixes and Country code.\r\n               Valid E.164 numbers are limited to a maximum of 15 digits.\r\n               \"Rivudidevid\" is used to indicate VoIP-only entry.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::CmdClearVoUserNum, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIVO NUMBERS
constexpr CliNode CliTableSCtivoNumbers[] = {
    {CLI_CHANGE, "NET-NUM:", "NET side number. Max 20 digits ['0'..'9']\r\n               optionally preceded by TON [u, i, n, o,s, h, k] and/or\r\n               NP [x, e, d, t, l, p] attributes.\r\n               Omitted TON is set it to 'u', omitted NP is set to 'x'.\r\n               The number will be normalized to 'i' (International) TON,\r\n               therefore the resulting number length depends from\r\n               configured International/National prefixes and Country code.\r\n               Valid E.164 numbers are limited to a maximum of 15 digits.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::CmdSetVoNetNum, nullptr},
    {CLI_CHANGE, "USER-NUM:", "USER side number. \"Rivudidevid\" or max 20 digits\r\n               ['0'..'9'] optionally preceded by TON [u, i, n, o,s, h, k]\r\n                and/or NP [x, e, d, t, l, p] attributes.\r\n               Omitted TON is set it to 'u', omitted NP is set to 'x'.\r\n               The number will be normalized to 'i' (International) TON,\r\n               therefore the resulting number length depends from\r\n               configured International/National prefixes and Country code.\r\n               Valid E.164 numbers are limited to a maximum of 15 digits.\r\n               \"Rivudidevid\" is used to indicate VoIP-only entry.\r\n               See also HELP ISDN ATTRIBUTES.", nullptr, &CCliSession::CmdSetVoUserNum, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTIVO NUMBERS
constexpr CliNode CliTableFCtivoNumbers[] = {
    {CLI_ALL, "NUM:", "VO number", nullptr, &CCliSession::CmdFindVoNumber, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CF
constexpr CliNode CliTableACf[] = {
    {CLI_ALL, "GROUP:", "Group name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdAddCfGroup, nullptr},
    {CLI_ALL, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdAddCfUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CF
constexpr CliNode CliTableCCf[] = {
    {CLI_ALL, "GROUP:", "Group name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdClearCfGroup, nullptr},
    {CLI_ALL, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdClearCfUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M CF
constexpr CliNode CliTableMCf[] = {
    {CLI_ALL, "GROUP:", "Group name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdMoveCfGroup, nullptr},
    {CLI_ALL, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdMoveCfUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CF
constexpr CliNode CliTableSCf[] = {
    {CLI_ALL, "GROUP:", "Group name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdSetCfGroup, nullptr},
    {CLI_ALL, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdSetCfUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D CF
constexpr CliNode CliTableDCf[] = {
    {CLI_ALL, "GROUP", "CF/DND (Call forwarding/Do-Not-Disturb) summary for Groups", nullptr, &CCliSession::CmdShowCfGroupSummary, nullptr},
    {CLI_ALL, "GROUP:", "Group name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdShowCfGroup, nullptr},
    {CLI_ALL, "USER", "CF/DND (Call forwarding/Do-Not-Disturb) summary for Users", nullptr, &CCliSession::CmdShowCfUserSummary, nullptr},
    {CLI_ALL, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdShowCfUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CF
constexpr CliNode CliTableFCf[] = {
    {CLI_ALL, "CTIP:", "CTI port [1..600]", nullptr, &CCliSession::CmdFindCfCtip, nullptr},
    {CLI_ALL, "GROUP:", "Group name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdFindCfGroup, nullptr},
    {CLI_ALL, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdFindCfUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTICL
constexpr CliNode CliTableACticl[] = {
    {CLI_ALL, "CLUS:", "CTI cluster name. Max 8 characters in [0-9, A-Z, a-z, _, :]\r\n               It must be unique among clusters. Case insensitive match.\r\n               Some names are not allowed because reserved to the system:\r\n               *, #, NONE, A, ALL, PBX, Iax, Sip, Disa, Vo, Vm, Vr, Mix,\r\n               Sl, Slink). Names composed by just 1,2,3 numbers (e.g. 1,21,999)\r\n               and names in the format 'Gn' and 'Gnn' and 'gn' and 'gnn',\r\n               where 'n' is a number (e.g. G1 and g99) are not allowed.", nullptr, &CCliSession::CmdAddCticl, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTICL
constexpr CliNode CliTableCCticl[] = {
    {CLI_ALL, "CLUS:", "CTI cluster name. Max 8 characters in [0-9, A-Z, a-z, _, :]", nullptr, &CCliSession::CmdClearCticlByName, nullptr},
    {CLI_ALL, "ID:", "CTI cluster internal index [1..1000]", nullptr, &CCliSession::CmdClearCticlById, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTICL
constexpr CliNode CliTableSCticl[] = {
    {CLI_ALL, "CLUS:", "CTI cluster name. Max 8 characters in [0-9, A-Z, a-z, _, :]", nullptr, &CCliSession::CmdSetCticlByName, nullptr},
    {CLI_ALL, "ID:", "CTI cluster internal index [1..1000]", nullptr, &CCliSession::CmdSetCticlById, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIDISA
constexpr CliNode CliTableACtidisa[] = {
    {CLI_ALL, "SERVICE:", "DISA Service name. Max 16 ASCII characters.\r\n               Space \\ / : * ? \" < > | are not allowed.           ", nullptr, &CCliSession::CmdAddDisaService, nullptr},
    {CLI_ALL, "USER:", "DISA User name.\r\n               Max 16 ASCII characters. Space not allowed.          ", nullptr, &CCliSession::CmdAddDisaUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIDISA
constexpr CliNode CliTableCCtidisa[] = {
    {CLI_ALL, "SERVICE:", "DISA Service name. Max 16 ASCII characters.\r\n               Space \\ / : * ? \" < > | are not allowed.           ", nullptr, &CCliSession::CmdClearDisaService, nullptr},
    {CLI_ALL, "USER:", "DISA User name.\r\n               Max 16 ASCII characters. Space not allowed.          ", nullptr, &CCliSession::CmdClearDisaUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIDISA
constexpr CliNode CliTableSCtidisa[] = {
    {CLI_ALL, "SERVICE:", "DISA Service name. Max 16 ASCII characters.\r\n               Space \\ / : * ? \" < > | are not allowed.           ", nullptr, &CCliSession::CmdSetDisaService, nullptr},
    {CLI_ALL, "USER:", "DISA User name.\r\n               Max 16 ASCII characters. Space not allowed.          ", nullptr, &CCliSession::CmdSetDisaUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D CTIDISA
constexpr CliNode CliTableDCtidisa[] = {
    {CLI_ALL, "CDI", "All Called Numbers defined in DISA Services", nullptr, &CCliSession::CmdShowDisaCdis, nullptr},
    {CLI_ALL, "CGI", "All Calling Numbers defined in DISA Services and Users", nullptr, &CCliSession::CmdShowDisaCgis, nullptr},
    {CLI_CHANGE, "PIN", "All Personal Identification Numbers defined in DISA Users", nullptr, &CCliSession::CmdShowDisaPins, nullptr},
    {CLI_ALL, "SERVICE", "All DISA Services", nullptr, &CCliSession::CmdShowDisaService, nullptr},
    {CLI_ALL, "SERVICE:", "DISA Service name. Max 16 ASCII characters.\r\n               Space \\ / : * ? \" < > | are not allowed.           ", nullptr, &CCliSession::CmdShowDisaService, nullptr},
    {CLI_ALL, "USER", "All DISA Users", nullptr, &CCliSession::CmdShowDisaUsers, nullptr},
    {CLI_ALL, "USER:", "DISA User name.\r\n               Max 16 ASCII characters. Space not allowed.          ", nullptr, &CCliSession::CmdShowDisaUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTIDISA
constexpr CliNode CliTableFCtidisa[] = {
    {CLI_ALL, "CGI:", "Restricted-calling identification", nullptr, &CCliSession::CmdFindDisaCgi, nullptr},
    {CLI_ALL, "SERVICE", "Service pre-idenfication", nullptr, &CCliSession::CmdFindDisaService, nullptr},
    {CLI_ALL, "SUB-SERVICE", "Sub-service identification", CliTableFCtidisaSubService, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "USER", "User identification", nullptr, &CCliSession::CmdFindDisaUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIG
constexpr CliNode CliTableACtig[] = {
    {CLI_ALL, "ID:", "CTI group identifier [0..32]", nullptr, &CCliSession::CmdAddCtig, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIG
constexpr CliNode CliTableCCtig[] = {
    {CLI_ALL, "ID:", "CTI group identifier [0..32]", nullptr, &CCliSession::CmdClearCtig, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIG
constexpr CliNode CliTableSCtig[] = {
    {CLI_ALL, "ID:", "CTI group identifier [0..32]", nullptr, &CCliSession::CmdSetCtig, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIIAX
constexpr CliNode CliTableACtiiax[] = {
    {CLI_ALIAS, "NUM", "IAX numbers", CliTableACtiiaxNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "IAX numbers", CliTableACtiiaxNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIIAX
constexpr CliNode CliTableCCtiiax[] = {
    {CLI_ALIAS, "NUM", "IAX numbers", CliTableCCtiiaxNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "IAX numbers", CliTableCCtiiaxNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIIAX
constexpr CliNode CliTableSCtiiax[] = {
    {CLI_ALIAS, "NUM", "IAX numbers", CliTableSCtiiaxNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "IAX numbers", CliTableSCtiiaxNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D CTIIAX
constexpr CliNode CliTableDCtiiax[] = {
    {CLI_ALIAS, "NUM", "IAX numbers", nullptr, &CCliSession::ShowIaxNumbers, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "IAX numbers", nullptr, &CCliSession::ShowIaxNumbers, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTIIAX
constexpr CliNode CliTableFCtiiax[] = {
    {CLI_ALIAS, "NUM", "IAX numbers", CliTableFCtiiaxNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "IAX numbers", CliTableFCtiiaxNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "USER", "IAX users", CliTableFCtiiaxUser, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIL
constexpr CliNode CliTableACtil[] = {
    {CLI_ALL, "ID:", "CTI link [1..1000]", nullptr, &CCliSession::CmdAddCtil, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIL
constexpr CliNode CliTableCCtil[] = {
    {CLI_ALL, "ID:", "CTI link [1..1000]", nullptr, &CCliSession::CmdClearCtil, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIL
constexpr CliNode CliTableSCtil[] = {
    {CLI_ALL, "ID:", "CTI link [1..1000]", nullptr, &CCliSession::CmdSetCtil, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTILG
constexpr CliNode CliTableACtilg[] = {
    {CLI_ALL, "ID:", "CTI group of links [1..256]", nullptr, &CCliSession::CmdAddCtilg, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTILG
constexpr CliNode CliTableCCtilg[] = {
    {CLI_ALL, "ID:", "CTI group of links [1..256]", nullptr, &CCliSession::CmdClearCtilg, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTILG
constexpr CliNode CliTableSCtilg[] = {
    {CLI_ALL, "ID:", "CTI group of links [1..256]", nullptr, &CCliSession::CmdSetCtilg, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIR
constexpr CliNode CliTableACtir[] = {
    {CLI_ALL, "PR:", "CTI routing priority [0..255]", nullptr, &CCliSession::CmdAddCtir, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIR
constexpr CliNode CliTableCCtir[] = {
    {CLI_ALL, "PR:", "CTI routing priority [0..255]", nullptr, &CCliSession::CmdClearCtir, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M CTIR
constexpr CliNode CliTableMCtir[] = {
    {CLI_ALL, "PR:", "CTI routing priority [0..255]", nullptr, &CCliSession::CmdMoveCtir, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIR
constexpr CliNode CliTableSCtir[] = {
    {CLI_ALL, "PR:", "CTI routing priority [0..255]", nullptr, &CCliSession::CmdSetCtir, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTISIP
constexpr CliNode CliTableACtisip[] = {
    {CLI_ALIAS, "NUM", "SIP numbers", CliTableACtisipNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "SIP numbers", CliTableACtisipNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTISIP
constexpr CliNode CliTableCCtisip[] = {
    {CLI_ALIAS, "NUM", "SIP numbers", CliTableCCtisipNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "SIP numbers", CliTableCCtisipNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTISIP
constexpr CliNode CliTableSCtisip[] = {
    {CLI_ALIAS, "NUM", "SIP numbers", CliTableSCtisipNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "SIP numbers", CliTableSCtisipNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D CTISIP
constexpr CliNode CliTableDCtisip[] = {
    {CLI_ALIAS, "NUM", "SIP numbers", nullptr, &CCliSession::ShowSipNumbers, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "SIP numbers", nullptr, &CCliSession::ShowSipNumbers, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTISIP
constexpr CliNode CliTableFCtisip[] = {
    {CLI_ALIAS, "NUM", "SIP numbers", CliTableFCtisipNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "SIP numbers", CliTableFCtisipNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "USER", "SIP users", CliTableFCtisipUser, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTISMS
constexpr CliNode CliTableACtisms[] = {
    {CLI_ALL, "IN", "SMS routings for incoming messages", CliTableACtismsIn, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "OUT", "SMS routings for outgoing messages", CliTableACtismsOut, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTISMS
constexpr CliNode CliTableCCtisms[] = {
    {CLI_ALL, "IN", "SMS routings for incoming messages", CliTableCCtismsIn, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "OUT", "SMS routings for outgoing messages", CliTableCCtismsOut, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M CTISMS
constexpr CliNode CliTableMCtisms[] = {
    {CLI_ALL, "IN", "SMS routings for incoming messages", CliTableMCtismsIn, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "OUT", "SMS routings for outgoing messages", CliTableMCtismsOut, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTISMS
constexpr CliNode CliTableSCtisms[] = {
    {CLI_ALL, "IN", "SMS routings for incoming messages", CliTableSCtismsIn, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "OUT", "SMS routings for outgoing messages", CliTableSCtismsOut, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D CTISMS
constexpr CliNode CliTableDCtisms[] = {
    {CLI_ALL, "IN", "SMS routings for incoming messages", nullptr, &CCliSession::ShowSmsInRoutes, nullptr},
    {CLI_ALL, "OUT", "SMS routings for outgoing messages", nullptr, &CCliSession::ShowSmsOutRoutes, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIVO
constexpr CliNode CliTableACtivo[] = {
    {CLI_HIDDEN | CLI_CHANGE, "NUM", "VO NET/USER side numbers", nullptr, &CCliSession::CmdAddVoNum, "NUM[BERS]"},
    {CLI_CHANGE, "NUMBERS", "VO NET/USER side numbers", nullptr, &CCliSession::CmdAddVoNum, "NUM[BERS]"},
    {CLI_CHANGE, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdAddVoUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIVO
constexpr CliNode CliTableCCtivo[] = {
    {CLI_HIDDEN | CLI_CHANGE, "NUM", "VO NET/USER side numbers", nullptr, &CCliSession::CmdClearVoNum, "NUM[BERS]"},
    {CLI_CHANGE, "NUMBERS", "VO NET/USER side numbers", nullptr, &CCliSession::CmdClearVoNum, "NUM[BERS]"},
    {CLI_CHANGE, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdClearVoUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIVO
constexpr CliNode CliTableSCtivo[] = {
    {CLI_HIDDEN | CLI_CHANGE, "NUM", "VO NET/USER side numbers", nullptr, &CCliSession::CmdSetVoNum, "NUM[BERS]"},
    {CLI_CHANGE, "NUMBERS", "VO NET/USER side numbers", nullptr, &CCliSession::CmdSetVoNum, "NUM[BERS]"},
    {CLI_CHANGE, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdSetVoUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// D CTIVO
constexpr CliNode CliTableDCtivo[] = {
    {CLI_ALIAS, "NUM", "VO NET/USER side numbers", nullptr, &CCliSession::CmdShowVoNumbers, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "VO NET/USER side numbers", nullptr, &CCliSession::CmdShowVoNumbers, "NUM[BERS]"},
    {CLI_ALL, "USER", "VO NET/USER side numbers", nullptr, &CCliSession::CmdShowVoUserAll, nullptr},
    {CLI_ALL, "USER:", "User name. Max 32 ASCII characters.", nullptr, &CCliSession::CmdShowVoUserNamed, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// F CTIVO
constexpr CliNode CliTableFCtivo[] = {
    {CLI_ALIAS, "NUM", "VO NET/USER side numbers", CliTableFCtivoNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "VO NET/USER side numbers", CliTableFCtivoNumbers, &CCliSession::Dispatch, "NUM[BERS]"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// DEBUG CTIVO
constexpr CliNode CliTableDebugCtivo[] = {
    {CLI_ALIAS, "NUM", "Display VO numbers sorted per number", nullptr, &CCliSession::CmdDebugVoNumbers, "NUM[BERS]"},
    {CLI_ALL, "NUMBERS", "Display VO numbers sorted per number", nullptr, &CCliSession::CmdDebugVoNumbers, "NUM[BERS]"},
    {CLI_ALL, "USER", "Display VO numbers sorted per user", nullptr, &CCliSession::CmdDebugVoUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A CTIVR
constexpr CliNode CliTableACtivr[] = {
    {CLI_ALL, "PR:", "VR rule priority [0..63]", nullptr, &CCliSession::CmdAddVr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C CTIVR
constexpr CliNode CliTableCCtivr[] = {
    {CLI_ALL, "PR:", "VR rule priority [0..63]", nullptr, &CCliSession::CmdClearVr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M CTIVR
constexpr CliNode CliTableMCtivr[] = {
    {CLI_ALL, "PR:", "VR rule priority [0..63]", nullptr, &CCliSession::CmdMoveVr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S CTIVR
constexpr CliNode CliTableSCtivr[] = {
    {CLI_ALL, "PR:", "VR rule priority [0..63]", nullptr, &CCliSession::CmdSetVr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A LCSG
constexpr CliNode CliTableALcsg[] = {
    {CLI_ALL, "ID:", "LCS group identifier [1..32]", nullptr, &CCliSession::AddLcsGroup, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C LCSG
constexpr CliNode CliTableCLcsg[] = {
    {CLI_ALL, "ID:", "LCS group identifier [1..32]", nullptr, &CCliSession::DeleteLcsGroup, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S LCSG
constexpr CliNode CliTableSLcsg[] = {
    {CLI_ALL, "ID:", "LCS group identifier [1..32]", nullptr, &CCliSession::SetLcsGroup, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A NPVL
constexpr CliNode CliTableANpvl[] = {
    {CLI_ALL, "ID:", "NPV link identifier [1..1000]", nullptr, &CCliSession::AddNpvLink, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// C NPVL
constexpr CliNode CliTableCNpvl[] = {
    {CLI_ALL, "ID:", "NPV link identifier [1..1000]", nullptr, &CCliSession::DeleteNpvLink, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// M NPVL
constexpr CliNode CliTableMNpvl[] = {
    {CLI_ALL, "ID:", "NPV link identifier [1..1000]", nullptr, &CCliSession::MoveNpvLink, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// S NPVL
constexpr CliNode CliTableSNpvl[] = {
    {CLI_ALL, "ID:", "NPV link identifier.\r\n               One value in the range [1..1000] or a range of values 'xxx-yyy'\r\n               or a list of values 'xxx,yyy,...' separated by ',' (comma) or\r\n               A or ALL.", nullptr, &CCliSession::SetNpvLinks, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
