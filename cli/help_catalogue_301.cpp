// Help texts of the codes 301 to 441: the elements of each text in output order,
// read by the help engine (help_engine.cpp).
#include "cli/help_catalogue.h"

#include "cli/help_blocks.h"

#include "cli/help_owners.h"
#include "cli/session.h"

namespace {

using Op = CliHelpOp;

// Tables listed only by the help: what each column of the display shows.
constexpr CliParamDesc kHelpRowsGroupActPickupUsers[] = {
    {"GROUP:", "Group name", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"PICKUP:", "Pickup group", 0, 0, 0},
    {"USERS:", "Users of the group", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// User preference summary rows listed by kText349. Like every help-only row table in this file, it
// ends with a row whose name and description are null and whose three numeric fields are zero. New
// rows belong above that closing row.
constexpr CliParamDesc kHelpRowsUserActionVoiceMail[] = {
    {"USER:", "User name", 0, 0, 0},
    {"ACTION:", "Preference action", 0, 0, 0},
    {"VOICE-MAIL:", "Voice mail preference", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Rows for the CTI port preference summary in kText352. The ACTION and VOICE-MAIL rows repeat
// those of kHelpRowsUserActionVoiceMail, keyed here by CTIP and card instead of USER. The two
// arrays are separate, so a wording change has to be made in both.
constexpr CliParamDesc kHelpRowsCtipCardActionVoiceMail[] = {
    {"CTIP:", "CTI port identifier", 0, 0, 0},
    {"card:", "CTI card of the port", 0, 0, 0},
    {"ACTION:", "Preference action", 0, 0, 0},
    {"VOICE-MAIL:", "Voice mail preference", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Column names are padded with spaces to 13 characters instead of ending in a colon: "RECORDs" is
// 7 characters plus 6 spaces, and "VALID-ACTION" is 12 plus 1. The CF/DND summaries kText360
// (users) and kText366 (groups) both list this table.
constexpr CliParamDesc kHelpRowsRecordsEnabledInUseValidActi[] = {
    {"RECORDs      ", "Number of CF/DND records", 0, 0, 0},
    {"ENABLED      ", "Number of enabled CF/DND records", 0, 0, 0},
    {"IN-USE       ", "Number of CF/DND records in use", 0, 0, 0},
    {"VALID-ACTION ", "Number of records with a valid action", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Six named rows split by one kCliParamSeparator row whose description is a dash line. The rows
// before it describe a user's numbers; CNT and VoIP after it describe the user's call limits.
// kText413 and kText414 both list it.
constexpr CliParamDesc kHelpRowsUserNetNumUserNumCntVoip[] = {
    {"USER:", "User name", 0, 0, 0},
    {"NET-NUM:", "NET side number", 0, 0, 0},
    {"USER-NUM:", "USER side number", 0, 0, 0},
    {kCliParamSeparator, "----------", 0, 0, 0},
    {"CNT:", "Max concurrent calls", 0, 0, 0},
    {"VoIP:", "VoIP calls allowed [NO, YES]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The one attribute row for Net side numbers, listed by kText416, kText425 and kText431. It copies
// the first row of kHelpRowsCurQpSeq but is kept as its own array.
constexpr CliParamDesc kHelpRowsCur[] = {
    {"CUR:", "Current number [NO, YES]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// User side number attributes: CUR plus queue position and sequence number. Listed by kText417,
// kText426 and kText432.
constexpr CliParamDesc kHelpRowsCurQpSeq[] = {
    {"CUR:", "Current number [NO, YES]", 0, 0, 0},
    {"QP:", "Queue position", 0, 0, 0},
    {"SEQ:", "Sequence number", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns shown for S IPMON in kText439. The IPMON add and display texts, kText437 and kText440,
// list CliIpMonParamTable instead.
constexpr CliParamDesc kHelpRowsIpAlarmDescr[] = {
    {"IP:", "IP address", 0, 0, 0},
    {"ALARM:", "Alarm when unreachable [NO, YES]", 0, 0, 0},
    {"DESCR:", "Description", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliHelpElement kText301[] = {
    {.op = Op::Summary, .value = 301},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "IP:", .text2 = "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]     <Mandatory>"},
    {.op = Op::Heading, .text = "DNS server table entry ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDnsServerSetRows},
    {.op = Op::End},
};

// Same shape as kText301, with NAME in place of IP and the same DNS server rows. The marker's
// position comes only from the spaces typed inside text2, so rewording the description moves it
// unless the spaces are changed too.
constexpr CliHelpElement kText302[] = {
    {.op = Op::Summary, .value = 302},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NAME:", .text2 = "Domain name.                                             <Mandatory>"},
    {.op = Op::Heading, .text = "DNS server table entry ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDnsServerSetRows},
    {.op = Op::End},
};

// Code 303 holds no printable elements of its own: only a HandOverIndex naming the session member
// ShowDnsServerHelp, then End.
constexpr CliHelpElement kText303[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowDnsServerHelp},
    {.op = Op::End},
};

// Element for element the same as kText303. Neither hand-over element carries a code value, unlike
// the HandOverFlagIndex texts from 391 on, which pass their own code.
constexpr CliHelpElement kText304[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowDnsServerHelp},
    {.op = Op::End},
};

// Summary, blank line and one mandatory NAME parameter. No parameter table follows, unlike
// kText302.
constexpr CliHelpElement kText305[] = {
    {.op = Op::Summary, .value = 305},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NAME:", .text2 = "Domain name.                                             <Mandatory>"},
    {.op = Op::End},
};

// IP form of kText305. Its text2 literal matches the IP descriptions of kText301 and kText324.
constexpr CliHelpElement kText306[] = {
    {.op = Op::Summary, .value = 306},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "IP:", .text2 = "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]     <Mandatory>"},
    {.op = Op::End},
};

// The only listing is CliDnsDomainAddRows, after the blank line. No Param or Heading comes before
// it.
constexpr CliHelpElement kText307[] = {
    {.op = Op::Summary, .value = 307},
    {.op = Op::Empty},
    {.op = Op::List, .table = CliDnsDomainAddRows},
    {.op = Op::End},
};

// The ID row puts its marker in text3 with width2 58. Worked sum: 11 + 58 + 10 characters of
// "<Optional>" gives 79, the same as 11 + 57 + 11 characters of "<Mandatory>" in kText309.
constexpr CliHelpElement kText308[] = {
    {.op = Op::Summary, .value = 308},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "DNS domain table entry identifier [1..64]", .text3 = "<Optional>"},
    {.op = Op::List, .table = CliDnsDomainAddRows},
    {.op = Op::End},
};

// The mandatory ID uses width2 57, one less than the optional ID of kText308, which offsets the
// one extra character of "<Mandatory>".
constexpr CliHelpElement kText309[] = {
    {.op = Op::Summary, .value = 309},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "ID:", .text2 = "DNS domain table entry identifier [1..64]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Single mandatory parameter for the domain name suffix. The same Param element appears again in
// kText312 and kText315.
constexpr CliHelpElement kText310[] = {
    {.op = Op::Summary, .value = 310},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NAME", .text2 = "Domain name suffix.                                      <Mandatory>"},
    {.op = Op::End},
};

// After the mandatory ID, a two-part Heading introduces CliDnsDomainSetRows. Every Heading in this
// file that has a text2 uses "parameters:" there.
constexpr CliHelpElement kText311[] = {
    {.op = Op::Summary, .value = 311},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "ID:", .text2 = "DNS domain table entry identifier [1..64]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "DNS domain table entry ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDnsDomainSetRows},
    {.op = Op::End},
};

// Lists the same CliDnsDomainSetRows as kText311, but selects the entry by name suffix instead of
// by ID.
constexpr CliHelpElement kText312[] = {
    {.op = Op::Summary, .value = 312},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NAME", .text2 = "Domain name suffix.                                      <Mandatory>"},
    {.op = Op::Heading, .text = "DNS domain table entry ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDnsDomainSetRows},
    {.op = Op::End},
};

// Hand-over to ShowDnsDomainHelp with no code value, following the pattern of kText303.
constexpr CliHelpElement kText313[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowDnsDomainHelp},
    {.op = Op::End},
};

// Same as kText313. Codes 313 and 314 reach the same session member.
constexpr CliHelpElement kText314[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowDnsDomainHelp},
    {.op = Op::End},
};

// Copy of kText310's elements under code 315. Both must be edited together to stay alike.
constexpr CliHelpElement kText315[] = {
    {.op = Op::Summary, .value = 315},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NAME", .text2 = "Domain name suffix.                                      <Mandatory>"},
    {.op = Op::End},
};

// DNS reverse table counterpart of kText307, listing only CliDnsReverseAddRows.
constexpr CliHelpElement kText316[] = {
    {.op = Op::Summary, .value = 316},
    {.op = Op::Empty},
    {.op = Op::List, .table = CliDnsReverseAddRows},
    {.op = Op::End},
};

// Reverse table counterpart of kText308, with the same [1..64] range and the same 11 + 58 + 10 =
// 79 layout for the optional ID.
constexpr CliHelpElement kText317[] = {
    {.op = Op::Summary, .value = 317},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "DNS reverse table entry identifier [1..64]", .text3 = "<Optional>"},
    {.op = Op::List, .table = CliDnsReverseAddRows},
    {.op = Op::End},
};

// Reverse table counterpart of kText309: mandatory ID with width2 57, no table.
constexpr CliHelpElement kText318[] = {
    {.op = Op::Summary, .value = 318},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "ID:", .text2 = "DNS reverse table entry identifier [1..64]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

constexpr CliHelpElement kText319[] = {
    {.op = Op::Summary, .value = 319},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NET:", .text2 = "Domain network IP address and mask in Slash Notation     <Mandatory>"},
    {.op = Op::End},
};

// Reverse table counterpart of kText311: mandatory ID, then CliDnsReverseSetRows under a two-part
// heading.
constexpr CliHelpElement kText320[] = {
    {.op = Op::Summary, .value = 320},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "ID:", .text2 = "DNS reverse table entry identifier [1..64]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "DNS reverse table entry ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDnsReverseSetRows},
    {.op = Op::End},
};

// Same table as kText320, with the entry chosen by its NET value instead of by ID.
constexpr CliHelpElement kText321[] = {
    {.op = Op::Summary, .value = 321},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NET:", .text2 = "Domain network IP address and mask in Slash Notation     <Mandatory>"},
    {.op = Op::Heading, .text = "DNS reverse table entry ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDnsReverseSetRows},
    {.op = Op::End},
};

// Hand-over to ShowDnsReverseHelp, with no code value in the element.
constexpr CliHelpElement kText322[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowDnsReverseHelp},
    {.op = Op::End},
};

// Identical to kText322, so codes 322 and 323 reach the same member.
constexpr CliHelpElement kText323[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowDnsReverseHelp},
    {.op = Op::End},
};

// Same IP element as kText306 under code 324, with no parameter table.
constexpr CliHelpElement kText324[] = {
    {.op = Op::Summary, .value = 324},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "IP:", .text2 = "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]     <Mandatory>"},
    {.op = Op::End},
};

// DISA rows use width 15 and width2 54: 15 + 54 + 11 = 80, one more than the 79 of the width-11
// DNS rows. ListTitled carries the title "DISA service" and the table in a single element, where
// kText327 uses a Heading plus a List.
constexpr CliHelpElement kText325[] = {
    {.op = Op::Summary, .value = 325},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 54, .text = "SERVICE:", .text2 = "DISA Service name. Max 16 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "DISA service", .table = CliDisaServiceParamTable},
    {.op = Op::End},
};

// Service name only, with no parameter listing.
constexpr CliHelpElement kText326[] = {
    {.op = Op::Summary, .value = 326},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 54, .text = "SERVICE:", .text2 = "DISA Service name. Max 16 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Lists the DISA service parameters with no SERVICE row before them, using a Heading and List pair
// rather than ListTitled.
constexpr CliHelpElement kText327[] = {
    {.op = Op::Summary, .value = 327},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DISA service", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDisaServiceParamTable},
    {.op = Op::End},
};

// Element for element the same as kText325.
constexpr CliHelpElement kText328[] = {
    {.op = Op::Summary, .value = 328},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 54, .text = "SERVICE:", .text2 = "DISA Service name. Max 16 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "DISA service", .table = CliDisaServiceParamTable},
    {.op = Op::End},
};

// Also the same as kText325. Codes 325, 328 and 329 share identical content held in three separate
// arrays.
constexpr CliHelpElement kText329[] = {
    {.op = Op::Summary, .value = 329},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 54, .text = "SERVICE:", .text2 = "DISA Service name. Max 16 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "DISA service", .table = CliDisaServiceParamTable},
    {.op = Op::End},
};

// Lists CliDisaServiceFindParamTable under a pre-identification heading, with no name parameter.
constexpr CliHelpElement kText330[] = {
    {.op = Op::Summary, .value = 330},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DISA service pre-identification ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDisaServiceFindParamTable},
    {.op = Op::End},
};

// Same layout as kText330 for sub-services, listing CliDisaSubServiceFindParamTable.
constexpr CliHelpElement kText331[] = {
    {.op = Op::Summary, .value = 331},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DISA sub-service identification ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDisaSubServiceFindParamTable},
    {.op = Op::End},
};

// DISA user row with the same 15 and 54 widths as the SERVICE rows, then ListTitled over
// CliDisaUserParamTable.
constexpr CliHelpElement kText332[] = {
    {.op = Op::Summary, .value = 332},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 54, .text = "USER:", .text2 = "DISA User name.", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "DISA user", .table = CliDisaUserParamTable},
    {.op = Op::End},
};

// User name only, with no table.
constexpr CliHelpElement kText333[] = {
    {.op = Op::Summary, .value = 333},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 54, .text = "USER:", .text2 = "DISA User name.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Parameters of a DISA user with no USER row, shown as a Heading plus List.
constexpr CliHelpElement kText334[] = {
    {.op = Op::Summary, .value = 334},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DISA user", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDisaUserParamTable},
    {.op = Op::End},
};

// Same elements as kText332.
constexpr CliHelpElement kText335[] = {
    {.op = Op::Summary, .value = 335},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 54, .text = "USER:", .text2 = "DISA User name.", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "DISA user", .table = CliDisaUserParamTable},
    {.op = Op::End},
};

// Same elements as kText332. Codes 332, 335 and 336 print identical content.
constexpr CliHelpElement kText336[] = {
    {.op = Op::Summary, .value = 336},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 54, .text = "USER:", .text2 = "DISA User name.", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "DISA user", .table = CliDisaUserParamTable},
    {.op = Op::End},
};

// Lists CliDisaUserFindParamTable under a user identification heading.
constexpr CliHelpElement kText337[] = {
    {.op = Op::Summary, .value = 337},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DISA user identification ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDisaUserFindParamTable},
    {.op = Op::End},
};

// Lists CliDisaCgiFindParamTable under a calling number search heading.
constexpr CliHelpElement kText338[] = {
    {.op = Op::Summary, .value = 338},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DISA calling number search ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDisaCgiFindParamTable},
    {.op = Op::End},
};

// The only DISA heading here with no text2; its whole wording sits in text. It lists
// CliDisaCgiFilterTable.
constexpr CliHelpElement kText339[] = {
    {.op = Op::Summary, .value = 339},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DISA calling number display filters:"},
    {.op = Op::List, .table = CliDisaCgiFilterTable},
    {.op = Op::End},
};

// GROUP uses width 11 and width2 56: 11 + 56 + 11 = 78. CliGroupParamTable follows under "Group's
// parameters:".
constexpr CliHelpElement kText342[] = {
    {.op = Op::Summary, .value = 342},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "GROUP:", .text2 = "Group name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "Group's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliGroupParamTable},
    {.op = Op::End},
};

// Same elements as kText342.
constexpr CliHelpElement kText343[] = {
    {.op = Op::Summary, .value = 343},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "GROUP:", .text2 = "Group name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "Group's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliGroupParamTable},
    {.op = Op::End},
};

// The one text that lists kHelpRowsGroupActPickupUsers, the help-only table at the top of this
// file.
constexpr CliHelpElement kText344[] = {
    {.op = Op::Summary, .value = 344},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Group's syntetic ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsGroupActPickupUsers},
    {.op = Op::End},
};

// Three width-14 rows give the name, short A and long ALL forms. A and ALL share one description.
// "GROUP:name" is 10 characters, inside the width of 14.
constexpr CliHelpElement kText345[] = {
    {.op = Op::Summary, .value = 345},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 14, .text = "GROUP:name", .text2 = "Group name. Max 32 ASCII characters."},
    {.op = Op::Param, .width = 14, .text = "GROUP:A", .text2 = "All entries of the Groups table"},
    {.op = Op::Param, .width = 14, .text = "GROUP:ALL", .text2 = "All entries of the Groups table"},
    {.op = Op::Heading, .text = "Group's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliGroupParamTable},
    {.op = Op::End},
};

// Here the Heading comes before the GROUP[E] row, while kText345 and kText347 put their GROUP rows
// first. The GROUP[E] row has no marker.
constexpr CliHelpElement kText346[] = {
    {.op = Op::Summary, .value = 346},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Group's ", .text2 = "parameters:"},
    {.op = Op::Param, .width = 11, .text = "GROUP[E]:", .text2 = "Group name. Max 32 ASCII characters."},
    {.op = Op::List, .table = CliGroupParamTable},
    {.op = Op::End},
};

// GROUPE form of kText345. "GROUPE:name" is 11 characters and still fits the width of 14.
constexpr CliHelpElement kText347[] = {
    {.op = Op::Summary, .value = 347},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 14, .text = "GROUPE:name", .text2 = "Group name. Max 32 ASCII characters."},
    {.op = Op::Param, .width = 14, .text = "GROUPE:A", .text2 = "All entries of the Groups table"},
    {.op = Op::Param, .width = 14, .text = "GROUPE:ALL", .text2 = "All entries of the Groups table"},
    {.op = Op::Heading, .text = "Group's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliGroupParamTable},
    {.op = Op::End},
};

// Starts with Columns instead of Summary. text holds the command syntax and text2 its description.
// The syntax "S GROUP[E]:val par:val [par:val]" is 32 characters, within the width of 37.
constexpr CliHelpElement kText348[] = {
    {.op = Op::Columns, .width = 37, .text = "S GROUP[E]:val par:val [par:val]", .text2 = "Set parameters of a group"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "GROUP[E]:", .text2 = "Group name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "Group's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliGroupParamTable},
    {.op = Op::End},
};

// The only SkipIfNames element in the file. It carries 2 and comes before the Summary, so it is
// the first element the engine reads for code 349.
constexpr CliHelpElement kText349[] = {
    {.op = Op::SkipIfNames, .value = 2},
    {.op = Op::Summary, .value = 349},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "User's preferences summary:"},
    {.op = Op::List, .table = kHelpRowsUserActionVoiceMail},
    {.op = Op::End},
};

// Hand-over to ShowUserPrefHelp, with nothing else printed by this array.
constexpr CliHelpElement kText350[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowUserPrefHelp},
    {.op = Op::End},
};

// The Columns syntax "S PREF USER:val par:val [par:val]" is 33 characters against width 37. The
// only Block element in the file passes 15, equal to the USER row's width, along with
// CliHelpAppendUserPatterns. The preference parameters from CliUserPrefParams follow.
constexpr CliHelpElement kText351[] = {
    {.op = Op::Columns, .width = 37, .text = "S PREF USER:val par:val [par:val]", .text2 = "Set preferences of the specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .text = "USER:val", .text2 = "User name."},
    {.op = Op::Block, .value = 15, .block = CliHelpAppendUserPatterns},
    {.op = Op::Heading, .text = "User's preferences:"},
    {.op = Op::List, .table = CliUserPrefParams},
    {.op = Op::End},
};

// CTI port preference summary listing kHelpRowsCtipCardActionVoiceMail.
constexpr CliHelpElement kText352[] = {
    {.op = Op::Summary, .value = 352},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "CTI port's preferences summary:"},
    {.op = Op::List, .table = kHelpRowsCtipCardActionVoiceMail},
    {.op = Op::End},
};

// CTIP rows at width 14 for a port number in [1..600], or A or ALL for the whole table, then
// CliCtipPrefParamTable.
constexpr CliHelpElement kText353[] = {
    {.op = Op::Summary, .value = 353},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 14, .text = "CTIP:val", .text2 = "CTI port identifier [1..600]"},
    {.op = Op::Param, .width = 14, .text = "CTIP:A", .text2 = "All entries of the CTI ports preferences table"},
    {.op = Op::Param, .width = 14, .text = "CTIP:ALL", .text2 = "All entries of the CTI ports preferences table"},
    {.op = Op::Heading, .text = "CTI port's preferences:"},
    {.op = Op::List, .table = CliCtipPrefParamTable},
    {.op = Op::End},
};

// Columns syntax of 33 characters against width 37. The mandatory CTIP row has 11 + 56 + 11 = 78,
// like the GROUP rows of kText342.
constexpr CliHelpElement kText354[] = {
    {.op = Op::Columns, .width = 37, .text = "S PREF CTIP:val par:val [par:val]", .text2 = "Set preferences of the specified CTI port"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "CTIP:", .text2 = "CTI port identifier [1..600]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "CTI port's preferences:"},
    {.op = Op::List, .table = CliCtipPrefParamTable},
    {.op = Op::End},
};

// Command and description share one literal Line. The RULE description is too long for its marker,
// so "<Optional>" goes on an Indented line at 69: 69 + 10 = 79, the same total as the single-line
// optional rows.
constexpr CliHelpElement kText355[] = {
    {.op = Op::Line, .text = "F CF CTIP:val [RULE:val]      Find call forward preferences for the specified CTI port"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "CTIP:", .text2 = "CTI port identifier [1..600]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "RULE:", .text2 = "Rule for CF application [ALWAYS, BUSY, NOANS, OTHERS, FORK]."},
    {.op = Op::Indented, .width = 69, .text = "<Optional>"},
    {.op = Op::End},
};

// USER and PR rows with width 15 and width2 53: 15 + 53 + 11 = 79. The CF/DND rule parameters
// follow under a ListTitled.
constexpr CliHelpElement kText356[] = {
    {.op = Op::Summary, .value = 356},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CF/DND (Call forwarding/Do-Not-Disturb) entry", .table = CliCfRuleParamTable},
    {.op = Op::End},
};

// USER and PR only, with no table.
constexpr CliHelpElement kText357[] = {
    {.op = Op::Summary, .value = 357},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Same elements as kText357.
constexpr CliHelpElement kText358[] = {
    {.op = Op::Summary, .value = 358},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Five Line literals spell out the A, ALL and single-priority forms. The USER and PR rows after
// them carry no text3, so no marker is printed for either.
constexpr CliHelpElement kText359[] = {
    {.op = Op::Line, .text = "D CF USER:A               Display all CF/DND entries defined for Users"},
    {.op = Op::Line, .text = "D CF USER:ALL             Display all CF/DND entries defined for Users"},
    {.op = Op::Line, .text = "D CF USER:name PR:A       Display all CF/DND entries of the specified user"},
    {.op = Op::Line, .text = "D CF USER:name PR:ALL     Display all CF/DND entries of the specified user"},
    {.op = Op::Line, .text = "D CF USER:name PR:val     Display selected CF/DND entry of the specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "USER:", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]"},
    {.op = Op::ListTitled, .text = "CF/DND (Call forwarding/Do-Not-Disturb) entry", .table = CliCfRuleParamTable},
    {.op = Op::End},
};

// No Empty between the Line and the ListTitled, unlike most texts here. It lists the CF/DND
// summary rows for users.
constexpr CliHelpElement kText360[] = {
    {.op = Op::Line, .text = "D CF USER                 Display a summary of CF/DND defined for Users"},
    {.op = Op::ListTitled, .text = "CF/DND summary", .table = kHelpRowsRecordsEnabledInUseValidActi},
    {.op = Op::End},
};

// Same elements as kText356, under code 361.
constexpr CliHelpElement kText361[] = {
    {.op = Op::Summary, .value = 361},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CF/DND (Call forwarding/Do-Not-Disturb) entry", .table = CliCfRuleParamTable},
    {.op = Op::End},
};

// Group counterpart of kText356, with GROUP in place of USER at the same widths.
constexpr CliHelpElement kText362[] = {
    {.op = Op::Summary, .value = 362},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "GROUP:", .text2 = "Group name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CF/DND (Call forwarding/Do-Not-Disturb) entry", .table = CliCfRuleParamTable},
    {.op = Op::End},
};

// Group counterpart of kText357: two mandatory rows, no table.
constexpr CliHelpElement kText363[] = {
    {.op = Op::Summary, .value = 363},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "GROUP:", .text2 = "Group name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Same elements as kText363.
constexpr CliHelpElement kText364[] = {
    {.op = Op::Summary, .value = 364},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "GROUP:", .text2 = "Group name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Group counterpart of kText359, with five Line forms and unmarked GROUP and PR rows.
constexpr CliHelpElement kText365[] = {
    {.op = Op::Line, .text = "D CF GROUP:A              Display all CF/DND entries defined for Groups"},
    {.op = Op::Line, .text = "D CF GROUP:ALL            Display all CF/DND entries defined for Groups"},
    {.op = Op::Line, .text = "D CF GROUP:name PR:A      Display all CF/DND entries of the specified group"},
    {.op = Op::Line, .text = "D CF GROUP:name PR:ALL    Display all CF/DND entries of the specified group"},
    {.op = Op::Line, .text = "D CF GROUP:name PR:val    Display selected CF/DND entry of the specified group"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "GROUP:", .text2 = "Group name. Max 32 ASCII characters."},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]"},
    {.op = Op::ListTitled, .text = "CF/DND (Call forwarding/Do-Not-Disturb) entry", .table = CliCfRuleParamTable},
    {.op = Op::End},
};

// Group counterpart of kText360, with the same summary table and no blank line.
constexpr CliHelpElement kText366[] = {
    {.op = Op::Line, .text = "D CF GROUP                Display a summary of CF/DND defined for Groups"},
    {.op = Op::ListTitled, .text = "CF/DND summary", .table = kHelpRowsRecordsEnabledInUseValidActi},
    {.op = Op::End},
};

// Same elements as kText362, under code 367.
constexpr CliHelpElement kText367[] = {
    {.op = Op::Summary, .value = 367},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "GROUP:", .text2 = "Group name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "PR:", .text2 = "CF/DND entry priority [1..500]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CF/DND (Call forwarding/Do-Not-Disturb) entry", .table = CliCfRuleParamTable},
    {.op = Op::End},
};

// Find for a user: the USER row has no marker. The rest of the parameters come from
// CliCfFindParamTable under the title "Find".
constexpr CliHelpElement kText368[] = {
    {.op = Op::Line, .text = "F CF USER:name IF:val [par:val]   Find call forward preferences for the specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "USER:", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::ListTitled, .text = "Find", .table = CliCfFindParamTable},
    {.op = Op::End},
};

// Group counterpart of kText368, with the same find table.
constexpr CliHelpElement kText369[] = {
    {.op = Op::Line, .text = "F CF GROUP:name IF:val [par:val]  Find call forward preferences for the specified group"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "GROUP:", .text2 = "Group name. Max 32 ASCII characters."},
    {.op = Op::ListTitled, .text = "Find", .table = CliCfFindParamTable},
    {.op = Op::End},
};

// Begins directly with the ID row, with no Summary, Line or Empty. The ID range is [1..32], laid
// out as 11 + 58 + 10 = 79.
constexpr CliHelpElement kText370[] = {
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "IP Shaping rule identifier [1..32]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "IP Shaping rule", .table = CliIpShRuleParamTable},
    {.op = Op::End},
};

// Same shape as kText370, with the ID range [1..96] and CliIplbParamTable.
constexpr CliHelpElement kText371[] = {
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "IP Load Balancing entry identifier [1..96]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "IP Load Balancing entry", .table = CliIplbParamTable},
    {.op = Op::End},
};

// The Time row's marker sits inside text2 after spaces. Four Indented lines at width 11 continue
// the description. By the format given, TH,10:53 means Thursday at hour 10, minute 53.
constexpr CliHelpElement kText372[] = {
    {.op = Op::Summary, .value = 372},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .text = "Time", .text2 = "Time stamp in the format day,hh:mm, where:                <Optional>"},
    {.op = Op::Indented, .width = 11, .text = " - 'day' is the day of the week [MO, TU, WE, TH, FR, SA, SU]"},
    {.op = Op::Indented, .width = 11, .text = " - 'hh' is the hour value in [00..23]"},
    {.op = Op::Indented, .width = 11, .text = " - 'mm' is the minute value in [00..59]"},
    {.op = Op::Indented, .width = 11, .text = "(E.g. TH,10:53). By default the current time stamp is used."},
    {.op = Op::End},
};

// Same shape as kText370, except that the ID range [0..49] starts at zero.
constexpr CliHelpElement kText373[] = {
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "Identifier of Alarms management rule [0..49]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "Alarm management rule", .table = CliAlarmRuleParamTable},
    {.op = Op::End},
};

// The mandatory LCS group ID uses width2 58, so 11 + 58 + 11 = 80, one over the 79 of the optional
// IDs in kText378 and kText379.
constexpr CliHelpElement kText375[] = {
    {.op = Op::Summary, .value = 375},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "LCS group identifier [1..32]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "LCS group", .table = CliLcsGroupParamTable},
    {.op = Op::End},
};

// LCS group ID only, with no table.
constexpr CliHelpElement kText376[] = {
    {.op = Op::Summary, .value = 376},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "LCS group identifier [1..32]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Same elements as kText375, under code 377.
constexpr CliHelpElement kText377[] = {
    {.op = Op::Summary, .value = 377},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "LCS group identifier [1..32]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "LCS group", .table = CliLcsGroupParamTable},
    {.op = Op::End},
};

// The only array with two Summary elements, 378 then 379. The rest matches kText379.
constexpr CliHelpElement kText378[] = {
    {.op = Op::Summary, .value = 378},
    {.op = Op::Summary, .value = 379},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "LCS group identifier [1..32]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "LCS group", .table = CliLcsGroupParamTable},
    {.op = Op::End},
};

// One Summary for 379, an optional ID, then CliLcsGroupParamTable.
constexpr CliHelpElement kText379[] = {
    {.op = Op::Summary, .value = 379},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "LCS group identifier [1..32]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "LCS group", .table = CliLcsGroupParamTable},
    {.op = Op::End},
};

// The PR range [0..63] includes zero. The mandatory marker at width2 58 sums to 11 + 58 + 11 = 80.
constexpr CliHelpElement kText380[] = {
    {.op = Op::Summary, .value = 380},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "Priority of SMS routings for incoming messages [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "SMS routings for incoming messages", .table = CliSmsInRouteParamTable},
    {.op = Op::End},
};

// Incoming SMS route priority only, with no table.
constexpr CliHelpElement kText381[] = {
    {.op = Op::Summary, .value = 381},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "Priority of SMS routings for incoming messages [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Same elements as kText380.
constexpr CliHelpElement kText382[] = {
    {.op = Op::Summary, .value = 382},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "Priority of SMS routings for incoming messages [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "SMS routings for incoming messages", .table = CliSmsInRouteParamTable},
    {.op = Op::End},
};

// Same elements as kText381.
constexpr CliHelpElement kText383[] = {
    {.op = Op::Summary, .value = 383},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "Priority of SMS routings for incoming messages [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Outgoing counterpart of kText380, listing CliSmsOutRouteParamTable.
constexpr CliHelpElement kText384[] = {
    {.op = Op::Summary, .value = 384},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "Priority of SMS routings for outgoing messages [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "SMS routings for outgoing messages", .table = CliSmsOutRouteParamTable},
    {.op = Op::End},
};

// Outgoing priority only, with no table.
constexpr CliHelpElement kText385[] = {
    {.op = Op::Summary, .value = 385},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "Priority of SMS routings for outgoing messages [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Same elements as kText384.
constexpr CliHelpElement kText386[] = {
    {.op = Op::Summary, .value = 386},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "Priority of SMS routings for outgoing messages [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "SMS routings for outgoing messages", .table = CliSmsOutRouteParamTable},
    {.op = Op::End},
};

// Same elements as kText385.
constexpr CliHelpElement kText387[] = {
    {.op = Op::Summary, .value = 387},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "Priority of SMS routings for outgoing messages [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Of the five Line forms, ADD, CLEAR and SET set access to CLI_CHANGE, while DISPLAY and USED
// leave access at its default. The filter ID range is [0..31].
constexpr CliHelpElement kText389[] = {
    {.op = Op::Line, .text = "IPFLOW FILTER [DISPLAY [ID:val]]                  Display trace filter(s)"},
    {.op = Op::Line, .access = CLI_CHANGE, .text = "IPFLOW FILTER ADD ID:val [par:val]                Add new trace filter"},
    {.op = Op::Line, .access = CLI_CHANGE, .text = "IPFLOW FILTER CLEAR ID:val                        Clear existing trace filter"},
    {.op = Op::Line, .text = "IPFLOW FILTER USED                                Display used trace filters"},
    {.op = Op::Line, .access = CLI_CHANGE, .text = "IPFLOW FILTER SET ID:val par:val [par:val]        Set trace filter parameters"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "Ipflow filter identifier [0..31]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "Ipflow filter", .table = CliIpFlowFilterParamTable},
    {.op = Op::End},
};

// kText389 without its Line list and blank line: only the ID row and the filter parameters.
constexpr CliHelpElement kText390[] = {
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "Ipflow filter identifier [0..31]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "Ipflow filter", .table = CliIpFlowFilterParamTable},
    {.op = Op::End},
};

// Passes its own code, 391, as value together with ShowLdapRightsHelp. Codes 391 to 404, fourteen
// arrays, name that member and differ only in value, which equals each array's code in the
// registry.
constexpr CliHelpElement kText391[] = {
    {.op = Op::HandOverFlagIndex, .value = 391, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 392, matching its registry row.
constexpr CliHelpElement kText392[] = {
    {.op = Op::HandOverFlagIndex, .value = 392, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 393, matching its registry row.
constexpr CliHelpElement kText393[] = {
    {.op = Op::HandOverFlagIndex, .value = 393, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 394, matching its registry row.
constexpr CliHelpElement kText394[] = {
    {.op = Op::HandOverFlagIndex, .value = 394, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 395, matching its registry row.
constexpr CliHelpElement kText395[] = {
    {.op = Op::HandOverFlagIndex, .value = 395, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 396, matching its registry row.
constexpr CliHelpElement kText396[] = {
    {.op = Op::HandOverFlagIndex, .value = 396, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 397, matching its registry row.
constexpr CliHelpElement kText397[] = {
    {.op = Op::HandOverFlagIndex, .value = 397, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 398, matching its registry row.
constexpr CliHelpElement kText398[] = {
    {.op = Op::HandOverFlagIndex, .value = 398, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 399, matching its registry row.
constexpr CliHelpElement kText399[] = {
    {.op = Op::HandOverFlagIndex, .value = 399, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 400, matching its registry row.
constexpr CliHelpElement kText400[] = {
    {.op = Op::HandOverFlagIndex, .value = 400, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 401, matching its registry row.
constexpr CliHelpElement kText401[] = {
    {.op = Op::HandOverFlagIndex, .value = 401, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 402, matching its registry row.
constexpr CliHelpElement kText402[] = {
    {.op = Op::HandOverFlagIndex, .value = 402, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 403, matching its registry row.
constexpr CliHelpElement kText403[] = {
    {.op = Op::HandOverFlagIndex, .value = 403, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// value 404, the last code handed to ShowLdapRightsHelp.
constexpr CliHelpElement kText404[] = {
    {.op = Op::HandOverFlagIndex, .value = 404, .flagIndex = &CCliSession::ShowLdapRightsHelp},
    {.op = Op::End},
};

// From 405 to 408 the hand-over names ShowLdapAccountHelp instead, again passing the array's own
// code as value.
constexpr CliHelpElement kText405[] = {
    {.op = Op::HandOverFlagIndex, .value = 405, .flagIndex = &CCliSession::ShowLdapAccountHelp},
    {.op = Op::End},
};

// value 406 for ShowLdapAccountHelp.
constexpr CliHelpElement kText406[] = {
    {.op = Op::HandOverFlagIndex, .value = 406, .flagIndex = &CCliSession::ShowLdapAccountHelp},
    {.op = Op::End},
};

// value 407 for ShowLdapAccountHelp.
constexpr CliHelpElement kText407[] = {
    {.op = Op::HandOverFlagIndex, .value = 407, .flagIndex = &CCliSession::ShowLdapAccountHelp},
    {.op = Op::End},
};

// value 408, the last of the four ShowLdapAccountHelp codes.
constexpr CliHelpElement kText408[] = {
    {.op = Op::HandOverFlagIndex, .value = 408, .flagIndex = &CCliSession::ShowLdapAccountHelp},
    {.op = Op::End},
};

// HandOverStoredIndex naming HelpShowIpBan. The only other array using this op is kText411, with
// HelpSetIpBan.
constexpr CliHelpElement kText409[] = {
    {.op = Op::HandOverStoredIndex, .index = &CCliSession::HelpShowIpBan},
    {.op = Op::End},
};

// The RES resource list runs past text2 and continues on an Indented line whose width, 11, equals
// the RES row's width.
constexpr CliHelpElement kText410[] = {
    {.op = Op::Line, .text = "D IPBAN [RES:]val                        Display IPBAN service configuration"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "RES:", .text2 = "Resource type [Telnet, Ssh, CtiSip, CtiIax, Smtp, Pop3,"},
    {.op = Op::Indented, .width = 11, .text = "Http, Ftp, CtiVo]"},
    {.op = Op::Heading, .text = "IPBAN service parameters:"},
    {.op = Op::List, .table = CliIpBanServiceParamTable},
    {.op = Op::End},
};

// Set counterpart of kText409, handing over to HelpSetIpBan.
constexpr CliHelpElement kText411[] = {
    {.op = Op::HandOverStoredIndex, .index = &CCliSession::HelpSetIpBan},
    {.op = Op::End},
};

// Set form of kText410. Its RES list is a single text2 with no Indented continuation.
constexpr CliHelpElement kText412[] = {
    {.op = Op::Line, .text = "S IPBAN [RES:]val par:val [par:val]      Set IPBAN service configuration"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "RES:", .text2 = "Resource type [Telnet, Ssh, CtiSip, CtiIax, Smtp, Pop3, Http"},
    {.op = Op::Heading, .text = "IPBAN service parameters:"},
    {.op = Op::List, .table = CliIpBanServiceParamTable},
    {.op = Op::End},
};

// The Line's description continues on an Indented line at width 39. It lists the help-only table
// kHelpRowsUserNetNumUserNumCntVoip.
constexpr CliHelpElement kText413[] = {
    {.op = Op::Line, .text = "D [CTI]VO USER                         Display Net/User side numbers and"},
    {.op = Op::Indented, .width = 39, .text = "VO preferences of users"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Displayed parameters:"},
    {.op = Op::List, .table = kHelpRowsUserNetNumUserNumCntVoip},
    {.op = Op::End},
};

// kText413 plus a mandatory USER row: 11 + 56 + 11 = 78.
constexpr CliHelpElement kText414[] = {
    {.op = Op::Line, .text = "D [CTI]VO USER:val                     Display Net/User side numbers and"},
    {.op = Op::Indented, .width = 39, .text = "VO preferences of users"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "Displayed parameters:"},
    {.op = Op::List, .table = kHelpRowsUserNetNumUserNumCntVoip},
    {.op = Op::End},
};

// USER uses width2 57, so 11 + 57 + 11 = 79. The number rows are too long for a marker, which goes
// on an Indented line at 68: 68 + 11 = 79. The \" escapes in the USER-NUM literal put plain quote
// marks into the printed text.
constexpr CliHelpElement kText415[] = {
    {.op = Op::Line, .text = "A [CTI]VO USER:val NET-NUM:val [par:val]               Add Net side number"},
    {.op = Op::Line, .text = "A [CTI]VO USER:val USER-NUM:val [par:val]              Add User side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Heading, .text = "Net/User side numbers properties:"},
    {.op = Op::List, .table = CliVoNumberParamTable},
    {.op = Op::End},
};

// Net side form of kText415. The description continues on an Indented line at 55, and kHelpRowsCur
// gives the attributes.
constexpr CliHelpElement kText416[] = {
    {.op = Op::Line, .text = "A [CTI]VO USER:val NET-NUM:val [par:val]               Add Net side number for"},
    {.op = Op::Indented, .width = 55, .text = "the specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Heading, .text = "Net side numbers attributes:"},
    {.op = Op::List, .table = kHelpRowsCur},
    {.op = Op::End},
};

// User side form of kText415, using kHelpRowsCurQpSeq for the attributes.
constexpr CliHelpElement kText417[] = {
    {.op = Op::Line, .text = "A [CTI]VO USER:val USER-NUM:val [par:val]              Add User side number for"},
    {.op = Op::Indented, .width = 55, .text = "the specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Heading, .text = "User side numbers attributes:"},
    {.op = Op::List, .table = kHelpRowsCurQpSeq},
    {.op = Op::End},
};

// Both clear forms, with NET-NUM and USER-NUM each marked mandatory on their own Indented line. No
// table follows.
constexpr CliHelpElement kText418[] = {
    {.op = Op::Line, .text = "C [CTI]VO USER:val NET-NUM:val                       Clear Net side number"},
    {.op = Op::Line, .text = "C [CTI]VO USER:val USER-NUM:val                      Clear User side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::End},
};

// Net side clear only.
constexpr CliHelpElement kText419[] = {
    {.op = Op::Line, .text = "C [CTI]VO USER:val NET-NUM:val                       Clear Net side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::End},
};

// User side clear only.
constexpr CliHelpElement kText420[] = {
    {.op = Op::Line, .text = "C [CTI]VO USER:val USER-NUM:val                      Clear User side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::End},
};

// Three set forms share one table, CliVoUserParamTable.
constexpr CliHelpElement kText421[] = {
    {.op = Op::Line, .text = "S [CTI]VO USER:val [CNT:val] [VoIP:val]            Set user VO preferences"},
    {.op = Op::Line, .text = "S [CTI]VO USER:val NET-NUM:val par:val [par:val]   Set user NET-NUM attributes"},
    {.op = Op::Line, .text = "S [CTI]VO USER:val USER-NUM:val par:val [par:val]  Set user USER-NUM attributes"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Command parameters:"},
    {.op = Op::List, .table = CliVoUserParamTable},
    {.op = Op::End},
};

// Same elements as kText421.
constexpr CliHelpElement kText422[] = {
    {.op = Op::Line, .text = "S [CTI]VO USER:val [CNT:val] [VoIP:val]            Set user VO preferences"},
    {.op = Op::Line, .text = "S [CTI]VO USER:val NET-NUM:val par:val [par:val]   Set user NET-NUM attributes"},
    {.op = Op::Line, .text = "S [CTI]VO USER:val USER-NUM:val par:val [par:val]  Set user USER-NUM attributes"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Command parameters:"},
    {.op = Op::List, .table = CliVoUserParamTable},
    {.op = Op::End},
};

// Same elements as kText421. Codes 421 to 423 print identical content from three arrays.
constexpr CliHelpElement kText423[] = {
    {.op = Op::Line, .text = "S [CTI]VO USER:val [CNT:val] [VoIP:val]            Set user VO preferences"},
    {.op = Op::Line, .text = "S [CTI]VO USER:val NET-NUM:val par:val [par:val]   Set user NET-NUM attributes"},
    {.op = Op::Line, .text = "S [CTI]VO USER:val USER-NUM:val par:val [par:val]  Set user USER-NUM attributes"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Command parameters:"},
    {.op = Op::List, .table = CliVoUserParamTable},
    {.op = Op::End},
};

// NUM[BERS] forms put USER last, both in the Line syntax and in the Param order below. Rows and
// widths match kText415.
constexpr CliHelpElement kText424[] = {
    {.op = Op::Line, .text = "A [CTI]VO NUM[BERS] NET-NUM:val [par:val] USER:val       Add Net side number"},
    {.op = Op::Line, .text = "A [CTI]VO NUM[BERS] USER-NUM:val [par:val] USER:val      Add User side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "Net/User side numbers properties:"},
    {.op = Op::List, .table = CliVoNumberParamTable},
    {.op = Op::End},
};

// Net side add by number. The description continues at Indented width 57, and kHelpRowsCur gives
// the attributes.
constexpr CliHelpElement kText425[] = {
    {.op = Op::Line, .text = "A [CTI]VO NUM[BERS] NET-NUM:val [par:val] USER:val       Add Net side number for"},
    {.op = Op::Indented, .width = 57, .text = "the specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "Net side numbers attributes:"},
    {.op = Op::List, .table = kHelpRowsCur},
    {.op = Op::End},
};

// User side add by number, using kHelpRowsCurQpSeq.
constexpr CliHelpElement kText426[] = {
    {.op = Op::Line, .text = "A [CTI]VO NUM[BERS] USER-NUM:val [par:val] USER:val      Add User side number for"},
    {.op = Op::Indented, .width = 57, .text = "the specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "User side numbers attributes:"},
    {.op = Op::List, .table = kHelpRowsCurQpSeq},
    {.op = Op::End},
};

// Here USER is optional, matching [USER:val] in the syntax. Its "<Optional>" marker goes on an
// Indented line at 69: 69 + 10 = 79.
constexpr CliHelpElement kText427[] = {
    {.op = Op::Line, .text = "C [CTI]VO NUM[BERS] NET-NUM:val [USER:val]               Clear Net side number"},
    {.op = Op::Line, .text = "C [CTI]VO NUM[BERS] USER-NUM:val [USER:val]              Clear User side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER:", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::Indented, .width = 69, .text = "<Optional>"},
    {.op = Op::End},
};

// Net side clear by number, with an optional USER.
constexpr CliHelpElement kText428[] = {
    {.op = Op::Line, .text = "C [CTI]VO NUM[BERS] NET-NUM:val [USER:val]               Clear Net side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER:", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::Indented, .width = 69, .text = "<Optional>"},
    {.op = Op::End},
};

// User side clear by number, with an optional USER.
constexpr CliHelpElement kText429[] = {
    {.op = Op::Line, .text = "C [CTI]VO NUM[BERS] USER-NUM:val [USER:val]              Clear User side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER:", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::Indented, .width = 69, .text = "<Optional>"},
    {.op = Op::End},
};

// Both set forms, with the number rows mandatory and USER optional, followed by
// CliVoNumberParamTable.
constexpr CliHelpElement kText430[] = {
    {.op = Op::Line, .text = "S [CTI]VO NUM[BERS] NET-NUM:val par:val [par:val] [USER:val]   Set Net side number"},
    {.op = Op::Line, .text = "S [CTI]VO NUM[BERS] USER-NUM:val par:val [par:val] [USER:val]  Set User side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER:", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::Indented, .width = 69, .text = "<Optional>"},
    {.op = Op::Heading, .text = "Net/User side numbers properties:"},
    {.op = Op::List, .table = CliVoNumberParamTable},
    {.op = Op::End},
};

// Net side set by number, followed by the kHelpRowsCur attributes.
constexpr CliHelpElement kText431[] = {
    {.op = Op::Line, .text = "S [CTI]VO NUM[BERS] NET-NUM:val par:val [par:val] [USER:val]   Set Net side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NET-NUM:", .text2 = "NET side number. Max 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 69, .text = "<Optional>"},
    {.op = Op::Heading, .text = "Net side numbers attributes:"},
    {.op = Op::List, .table = kHelpRowsCur},
    {.op = Op::End},
};

// User side set by number. USER has no text3; its optional marker sits only on the Indented line
// at 69.
constexpr CliHelpElement kText432[] = {
    {.op = Op::Line, .text = "S [CTI]VO NUM[BERS] USER-NUM:val par:val [par:val] [USER:val]  Set User side number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "USER-NUM:", .text2 = "USER side number. \"Rivudidevid\" or max 20 digits"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .text = "USER:", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::Indented, .width = 69, .text = "<Optional>"},
    {.op = Op::Heading, .text = "User side numbers attributes:"},
    {.op = Op::List, .table = kHelpRowsCurQpSeq},
    {.op = Op::End},
};

// NUM takes 1 to 20 digits, with its marker at Indented 68. mode is written without a colon and
// takes ENBLOC or PREFIX: 11 + 58 + 10 = 79.
constexpr CliHelpElement kText433[] = {
    {.op = Op::Line, .text = "F [CTI]VO NUM[BERS] NUM:<number> [mode]               Search for a user in"},
    {.op = Op::Indented, .width = 54, .text = "the VO numbers table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NUM:", .text2 = "Number. From 1 up to 20 digits ['0'..'9']"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "mode", .text2 = "Specify ENBLOC or PREFIX mode.", .text3 = "<Optional>"},
    {.op = Op::End},
};

// A single Line and End, with no parameters.
constexpr CliHelpElement kText434[] = {
    {.op = Op::Line, .text = "DEBUG [CTI]VO NUM[BERS]             Display VO numbers sorted by number"},
    {.op = Op::End},
};

// Same one-line layout as kText434, for the by-user listing.
constexpr CliHelpElement kText435[] = {
    {.op = Op::Line, .text = "DEBUG [CTI]VO USER                  Display VO numbers sorted by user"},
    {.op = Op::End},
};

// FILE takes 1 to 32 characters. Its row has no marker and no width2.
constexpr CliHelpElement kText436[] = {
    {.op = Op::Line, .text = "F SCRIPT FILE:val         Look for the the specified file in Background"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "FILE:", .text2 = "File name. From 1 up to 32 characters."},
    {.op = Op::End},
};

// The description continues at Indented width 44. CliIpMonParamTable is listed directly, with no
// heading or title.
constexpr CliHelpElement kText437[] = {
    {.op = Op::Line, .text = "A IPMON IP:val [par:val]                    Add one or more IP address to"},
    {.op = Op::Indented, .width = 44, .text = "the IP monitor table"},
    {.op = Op::Empty},
    {.op = Op::List, .table = CliIpMonParamTable},
    {.op = Op::End},
};

// The IP row's marker sits inside text2 after spaces. The list form of the value is described on
// an Indented line at width 11.
constexpr CliHelpElement kText438[] = {
    {.op = Op::Line, .text = "C IPMON IP:val                              Delete one or more IP address from"},
    {.op = Op::Indented, .width = 44, .text = "the IP monitor table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "IP:", .text2 = "A single IP address [1-126.x.x.x, 127.0.0.1,             <Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "128-223.x.x.x] or a list of them"},
    {.op = Op::End},
};

// Lists the help-only kHelpRowsIpAlarmDescr, the columns S IPMON can set.
constexpr CliHelpElement kText439[] = {
    {.op = Op::Line, .text = "S IPMON IP:val par:val [par:val]            Set parameters of one or more IP"},
    {.op = Op::Indented, .width = 44, .text = "addresses of the IP monitor table"},
    {.op = Op::Empty},
    {.op = Op::List, .table = kHelpRowsIpAlarmDescr},
    {.op = Op::End},
};

// Unlike kText438, the IP filter puts "<Optional>" in text3 with width2 58, so 11 + 58 + 10 = 79.
// ListTitled then shows CliIpMonParamTable.
constexpr CliHelpElement kText440[] = {
    {.op = Op::Line, .text = "D IPMON [filter:val]                        Display IP monitor table content"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed filters:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "IP:", .text2 = "A single IP address [1-126.x.x.x, 127.0.0.1,", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "128-223.x.x.x] or a list of them"},
    {.op = Op::ListTitled, .text = "IP Monitor IP address", .table = CliIpMonParamTable},
    {.op = Op::End},
};
}  // namespace

// Registry pairing each code with its element array, in ascending code order and closed by a {0,
// nullptr} row. Codes 340, 341, 374 and 388 have no row here. Adding a text takes both a kText
// array and a row; arrays with equal content, such as 303 and 304 or 421 to 423, each still need
// their own row.
constexpr CliHelpText CliHelpTexts301[] = {
    {301, kText301},
    {302, kText302},
    {303, kText303},
    {304, kText304},
    {305, kText305},
    {306, kText306},
    {307, kText307},
    {308, kText308},
    {309, kText309},
    {310, kText310},
    {311, kText311},
    {312, kText312},
    {313, kText313},
    {314, kText314},
    {315, kText315},
    {316, kText316},
    {317, kText317},
    {318, kText318},
    {319, kText319},
    {320, kText320},
    {321, kText321},
    {322, kText322},
    {323, kText323},
    {324, kText324},
    {325, kText325},
    {326, kText326},
    {327, kText327},
    {328, kText328},
    {329, kText329},
    {330, kText330},
    {331, kText331},
    {332, kText332},
    {333, kText333},
    {334, kText334},
    {335, kText335},
    {336, kText336},
    {337, kText337},
    {338, kText338},
    {339, kText339},
    {342, kText342},
    {343, kText343},
    {344, kText344},
    {345, kText345},
    {346, kText346},
    {347, kText347},
    {348, kText348},
    {349, kText349},
    {350, kText350},
    {351, kText351},
    {352, kText352},
    {353, kText353},
    {354, kText354},
    {355, kText355},
    {356, kText356},
    {357, kText357},
    {358, kText358},
    {359, kText359},
    {360, kText360},
    {361, kText361},
    {362, kText362},
    {363, kText363},
    {364, kText364},
    {365, kText365},
    {366, kText366},
    {367, kText367},
    {368, kText368},
    {369, kText369},
    {370, kText370},
    {371, kText371},
    {372, kText372},
    {373, kText373},
    {375, kText375},
    {376, kText376},
    {377, kText377},
    {378, kText378},
    {379, kText379},
    {380, kText380},
    {381, kText381},
    {382, kText382},
    {383, kText383},
    {384, kText384},
    {385, kText385},
    {386, kText386},
    {387, kText387},
    {389, kText389},
    {390, kText390},
    {391, kText391},
    {392, kText392},
    {393, kText393},
    {394, kText394},
    {395, kText395},
    {396, kText396},
    {397, kText397},
    {398, kText398},
    {399, kText399},
    {400, kText400},
    {401, kText401},
    {402, kText402},
    {403, kText403},
    {404, kText404},
    {405, kText405},
    {406, kText406},
    {407, kText407},
    {408, kText408},
    {409, kText409},
    {410, kText410},
    {411, kText411},
    {412, kText412},
    {413, kText413},
    {414, kText414},
    {415, kText415},
    {416, kText416},
    {417, kText417},
    {418, kText418},
    {419, kText419},
    {420, kText420},
    {421, kText421},
    {422, kText422},
    {423, kText423},
    {424, kText424},
    {425, kText425},
    {426, kText426},
    {427, kText427},
    {428, kText428},
    {429, kText429},
    {430, kText430},
    {431, kText431},
    {432, kText432},
    {433, kText433},
    {434, kText434},
    {435, kText435},
    {436, kText436},
    {437, kText437},
    {438, kText438},
    {439, kText439},
    {440, kText440},
    {0, nullptr},
};
