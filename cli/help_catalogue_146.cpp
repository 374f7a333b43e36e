// Help texts of the codes 146 to 300: the elements of each text in output order,
// read by the help engine (help_engine.cpp).
#include "cli/help_catalogue.h"

#include "cli/help_blocks.h"

#include "cli/help_owners.h"
#include "cli/session.h"

namespace {

using Op = CliHelpOp;

// Tables listed only by the help: what each column of the display shows.
constexpr CliParamDesc kHelpRowsHostAreaCost[] = {
    {"HOST:", "Host IP address", 0, 0, 0},
    {"AREA:", "Area IP address [0.0.0.0 - 255.255.255.255]", 0, 0, 0},
    {"COST:", "Cost of the route", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Neighbor-address column alone, listed by code 149 straight after its summary and empty line. Its
// one row has the same keyword and description as the first row of kHelpRowsNeighIpPrioPollCost.
constexpr CliParamDesc kHelpRowsNeigh[] = {
    {"NEIGH:", "Neighbor IP address", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the OSPF neighbor display, listed by code 151 under the title "OSPF neighbor". Codes
// 148, 150 and 152 list CliOspfNeighParamTable under the same title instead, so the two tables can
// drift apart if only one is edited.
constexpr CliParamDesc kHelpRowsNeighIpPrioPollCost[] = {
    {"NEIGH:", "Neighbor IP address", 0, 0, 0},
    {"IP:", "IP address", 0, 0, 0},
    {"PRIO:", "Router priority of the neighbor", 0, 0, 0},
    {"POLL:", "Poll interval in seconds", 0, 0, 0},
    {"COST:", "Cost of the route", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of an OSPF range, listed by code 153 without a title and by code 156 under the title
// "OSPF range". Code 154 lists CliOspfRangeParamTable instead. The ADV row gives its allowed
// values in brackets inside the description, as the other yes/no rows in this file do.
constexpr CliParamDesc kHelpRowsRangeAreaAdv[] = {
    {"RANGE:", "Range IP address and mask (x.x.x.x/yy)", 0, 0, 0},
    {"AREA:", "Area IP address [0.0.0.0 - 255.255.255.255]", 0, 0, 0},
    {"ADV:", "Range advertised [NO, YES]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Nine columns of an OSPF virtual link, listed only by code 161 after its own "OSPF virtual link's
// parameters:" heading. Code 159 lists CliOspfVlParamTable instead, so the display columns and the
// settable parameters are kept in separate tables.
constexpr CliParamDesc kHelpRowsRemRidAreaHelloRxmtTrdelDead[] = {
    {"REM-RID:", "Router ID of the remote end", 0, 0, 0},
    {"AREA:", "Area IP address [0.0.0.0 - 255.255.255.255]", 0, 0, 0},
    {"HELLO:", "Hello interval in seconds", 0, 0, 0},
    {"RXMT:", "Retransmission interval in seconds", 0, 0, 0},
    {"TRDEL:", "Transmission delay in seconds", 0, 0, 0},
    {"DEAD:", "Dead interval in seconds", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"KEYID:", "MD5 key identifier", 0, 0, 0},
    {"MD5KEY:", "MD5 key", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Fourteen columns of the all-services user view of code 177. The first three are user name,
// password and active flag, and then come two CTI rows and one enabled flag per service. The rows
// are listed whether or not a section option was given, because code 177 keeps its List after the
// elements its SkipIfNames can drop.
constexpr CliParamDesc kHelpRowsUserPwdActCtipClusChatLdapPp[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"CTIP:", "CTI port identifier", 0, 0, 0},
    {"CLUS:", "CTI cluster name", 0, 0, 0},
    {"CHAT:", "CHAT service enabled [NO, YES]", 0, 0, 0},
    {"LDAP:", "LDAP service enabled [NO, YES]", 0, 0, 0},
    {"PPP:", "PPP service enabled [NO, YES]", 0, 0, 0},
    {"FTP:", "FTP service enabled [NO, YES]", 0, 0, 0},
    {"HTTP:", "HTTP service enabled [NO, YES]", 0, 0, 0},
    {"MAIL:", "MAIL service enabled [NO, YES]", 0, 0, 0},
    {"IAX:", "IAX service enabled [NO, YES]", 0, 0, 0},
    {"SIP:", "SIP service enabled [NO, YES]", 0, 0, 0},
    {"VO:", "Virtual Office enabled [NO, YES]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the CP section of a user, listed by code 178. It shares the leading USER, PWD and ACT
// rows with every per-section table below; only the rows after ACT differ.
constexpr CliParamDesc kHelpRowsUserPwdActCpLevel[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"CP-LEVEL:", "Control port login level", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the OPC section, listed by code 179: the shared USER, PWD and ACT rows, then the CTI
// port, the cluster and the monitoring-rights rows.
constexpr CliParamDesc kHelpRowsUserPwdActCtipClusOpcMonitor[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"CTIP:", "CTI port identifier", 0, 0, 0},
    {"CLUS:", "CTI cluster name", 0, 0, 0},
    {"OPC-MONITOR:", "OPC monitoring rights", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the CHAT section, listed by code 180 after its "Allowed options:" block: the shared
// three rows, then the CHAT flag and the CHAT credentials.
constexpr CliParamDesc kHelpRowsUserPwdActChatChatUserChatPw[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"CHAT:", "CHAT service enabled [NO, YES]", 0, 0, 0},
    {"CHAT-USER:", "CHAT user name", 0, 0, 0},
    {"CHAT-PWD:", "CHAT password", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the PPP section, listed by code 181: the shared three rows, then the PPP flag, the IP
// resource and the neighbor address.
constexpr CliParamDesc kHelpRowsUserPwdActPppPppResPppNeigh[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"PPP:", "PPP service enabled [NO, YES]", 0, 0, 0},
    {"PPP-RES:", "IP resource over PPP", 0, 0, 0},
    {"PPP-NEIGH:", "PPP neighbor address", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the FTP section, listed by code 182. After the shared three rows there is only the
// FTP enabled flag.
constexpr CliParamDesc kHelpRowsUserPwdActFtp[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"FTP:", "FTP service enabled [NO, YES]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the HTTP section, listed by code 183: the shared three rows, then the flag, the
// access level, the protocol and the home URL.
constexpr CliParamDesc kHelpRowsUserPwdActHttpHttpLevelHttpP[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"HTTP:", "HTTP service enabled [NO, YES]", 0, 0, 0},
    {"HTTP-LEVEL:", "HTTP access level", 0, 0, 0},
    {"HTTP-PROT:", "HTTP protocol", 0, 0, 0},
    {"HTTP-HOME-URL:", "HTTP home URL", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the MAIL section, listed by code 184. After the shared three rows there is only the
// MAIL enabled flag.
constexpr CliParamDesc kHelpRowsUserPwdActMail[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"MAIL:", "MAIL service enabled [NO, YES]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the IAX section, listed by code 185: the shared three rows, then the flag and the IAX
// number.
constexpr CliParamDesc kHelpRowsUserPwdActIaxIaxNumber[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"IAX:", "IAX service enabled [NO, YES]", 0, 0, 0},
    {"IAX-NUMBER:", "IAX number", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the SIP section, listed by code 186: the shared three rows, then the flag, the user
// type and the SIP number.
constexpr CliParamDesc kHelpRowsUserPwdActSipSipTypeSipNumbe[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"SIP:", "SIP service enabled [NO, YES]", 0, 0, 0},
    {"SIP-TYPE:", "SIP user type", 0, 0, 0},
    {"SIP-NUMBER:", "SIP number", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the Virtual Office section, listed by code 187: the shared three rows, then the flag
// and the channel count row.
constexpr CliParamDesc kHelpRowsUserPwdActVoVoChannels[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"VO:", "Virtual Office enabled [NO, YES]", 0, 0, 0},
    {"VO-CHANNELS:", "Virtual Office channels", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the LDAP section, listed by code 188: the shared three rows, then the LDAP flag and
// the own-address-book flag.
constexpr CliParamDesc kHelpRowsUserPwdActLdapLdapOwnAddrboo[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"LDAP:", "LDAP service enabled [NO, YES]", 0, 0, 0},
    {"LDAP-OWN-ADDRBOOK:", "Own Address Book enabled [NO, YES]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the CTI-number view, listed by code 189. Every keyword is blank-padded to 18
// characters, the length of "CTIP-ADDRBOOK-NUM:" and "CLUS-ADDRBOOK-NUM:". For example "USER:" has
// 5 characters plus 13 blanks, so all descriptions start in the same column whatever the table's
// own width handling. Rows keyed by kCliParamSeparator, with a dashed description, split the table
// into user, CTI port, cluster, IAX, SIP and Virtual Office groups. A new row must be padded to
// the same 18 characters to stay aligned.
constexpr CliParamDesc kHelpRowsUserRealNameAddrbookNumberCt[] = {
    {"USER:             ", "User name", 0, 0, 0},
    {"REAL-NAME:        ", "Real name of the user", 0, 0, 0},
    {"ADDRBOOK-NUMBER:  ", "Address Book number", 0, 0, 0},
    {kCliParamSeparator, "----------", 0, 0, 0},
    {"CTIP:             ", "CTI port identifier", 0, 0, 0},
    {"CTIP-NUM:         ", "Number of the CTI port", 0, 0, 0},
    {"CTIP-ADDRBOOK-NUM:", "Address Book number of the CTI port", 0, 0, 0},
    {kCliParamSeparator, "----------", 0, 0, 0},
    {"CLUS:             ", "CTI cluster name", 0, 0, 0},
    {"CLUS-NUM:         ", "Number of the CTI cluster", 0, 0, 0},
    {"CLUS-NUMx:        ", "Additional numbers of the CTI cluster", 0, 0, 0},
    {"CLUS-ADDRBOOK-NUM:", "Address Book number of the CTI cluster", 0, 0, 0},
    {kCliParamSeparator, "----------", 0, 0, 0},
    {"IAX-NUMBER:       ", "IAX number", 0, 0, 0},
    {"IAX-NUMx:         ", "Additional IAX numbers", 0, 0, 0},
    {"IAX-ADDRBOOK-NUM: ", "Address Book number of the IAX number", 0, 0, 0},
    {kCliParamSeparator, "----------", 0, 0, 0},
    {"SIP-NUMBER:       ", "SIP number", 0, 0, 0},
    {"SIP-NUMx:         ", "Additional SIP numbers", 0, 0, 0},
    {"SIP-ADDRBOOK-NUM: ", "Address Book number of the SIP number", 0, 0, 0},
    {kCliParamSeparator, "----------", 0, 0, 0},
    {"VO-NET-NUM:       ", "Virtual Office Net side numbers", 0, 0, 0},
    {"VO-USER-NUM:      ", "Virtual Office User side numbers", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the Address Book section, listed by code 190. These keywords are not padded, unlike
// the table above, so any alignment here is left to the listing element.
constexpr CliParamDesc kHelpRowsUserPwdActAddrbookSyncAddrbo[] = {
    {"USER:", "User name", 0, 0, 0},
    {"PWD:", "Password", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"ADDRBOOK-SYNC:", "Address Book synchronization [NO, YES]", 0, 0, 0},
    {"ADDRBOOK-NUMBER:", "Address Book number", 0, 0, 0},
    {"ADDRBOOK-OUTDIAL:", "Address Book outdial prefix", 0, 0, 0},
    {"ADDRBOOK-PRIV-MAX:", "Max private Address Book entries", 0, 0, 0},
    {"ADDRBOOK-PUB-EDITABLE:", "Public Address Book editable [NO, YES]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the per-CTI-port view, listed by code 191. The port identifier comes first and the
// user second, the reverse of the user-section tables.
constexpr CliParamDesc kHelpRowsCtipUserActNumAddrbookNum[] = {
    {"CTIP:", "CTI port identifier", 0, 0, 0},
    {"USER:", "User name", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"NUM:", "Assigned number", 0, 0, 0},
    {"ADDRBOOK-NUM:", "Address Book number", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the per-cluster view, listed by code 192. It is laid out like the CTI-port table with
// an extra NUMx row for additional numbers.
constexpr CliParamDesc kHelpRowsClusUserActNumNumxAddrbookNu[] = {
    {"CLUS:", "CTI cluster name", 0, 0, 0},
    {"USER:", "User name", 0, 0, 0},
    {"ACT:", "User active [NO, YES]", 0, 0, 0},
    {"NUM:", "Assigned number", 0, 0, 0},
    {"NUMx:", "Additional number", 0, 0, 0},
    {"ADDRBOOK-NUM:", "Address Book number", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of a virtual path's rights entry. It is shared by the FTP texts 215 to 218 and the HTTP
// texts 238 to 241, so an edit here changes both protocols' displays.
constexpr CliParamDesc kHelpRowsIdPathUserFileDirRecurProt[] = {
    {"ID:", "Virtual path identifier", 0, 0, 0},
    {"PATH:", "Virtual path", 0, 0, 0},
    {"USER:", "User name", 0, 0, 0},
    {"FILE:", "File access rights", 0, 0, 0},
    {"DIR:", "Directory access rights", 0, 0, 0},
    {"RECUR:", "Rights apply to subdirectories [NO, YES]", 0, 0, 0},
    {"PROT:", "Allowed protocols", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// One user-name column, listed by codes 247 and 253 as the only parameter of an added IAX or SIP
// number.
constexpr CliParamDesc kHelpRowsUser[] = {
    {"USER:", "User name", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of an additional IAX or SIP number, used twice by each of codes 249 and 255: as the
// FilteredOnly listing and as the final List.
constexpr CliParamDesc kHelpRowsNumxUserProvenience[] = {
    {"NUMx:", "Additional number", 0, 0, 0},
    {"USER:", "User name", 0, 0, 0},
    {"PROVENIENCE:", "Where the number comes from", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Code 146 is a summary, a blank line, a heading built from "OSPF host's " and "parameters:", then
// the local host rows. The designators in every element of this file follow the member order of
// CliHelpElement, as C++ requires (op, width, width2, value, text, text2, text3, table, block,
// line, index, flagIndex), so a new field must go in its place. No element here sets mode or
// access, so each keeps kCliHelpAnyMode and CLI_ALL. Each Summary element names its own code, for
// example value 146 in kText146.
constexpr CliHelpElement kText146[] = {
    {.op = Op::Summary, .value = 146},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF host's ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsHostAreaCost},
    {.op = Op::End},
};

// The HOST row sets neither width2 nor text3. Its "<Mandatory>" marker is written into the
// description after the address range, so the row prints as keyword plus one string. The
// ListTitled element that follows ends the text and shows CliOspfHostParamTable under the title
// "OSPF host".
constexpr CliHelpElement kText147[] = {
    {.op = Op::Summary, .value = 147},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "HOST:", .text2 = "Host IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x] <Mandatory>"},
    {.op = Op::ListTitled, .text = "OSPF host", .table = CliOspfHostParamTable},
    {.op = Op::End},
};

// The NEIGH description is too long to carry the marker on the same line, so an Indented element
// prints "<Mandatory>" after 68 blanks. 68 is 11 + 57, the column where a Param row with width 11
// and width2 57 (as in code 297) puts its marker. Codes 150 and 152 repeat these elements exactly.
constexpr CliHelpElement kText148[] = {
    {.op = Op::Summary, .value = 148},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NEIGH:", .text2 = "Neighbor IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "OSPF neighbor", .table = CliOspfNeighParamTable},
    {.op = Op::End},
};

// There is no Heading element before the List, unlike code 146, so the neighbor column follows the
// summary and its empty line directly.
constexpr CliHelpElement kText149[] = {
    {.op = Op::Summary, .value = 149},
    {.op = Op::Empty},
    {.op = Op::List, .table = kHelpRowsNeigh},
    {.op = Op::End},
};

// Code 150 has the same elements as 148 and 152. A wording change to the NEIGH row has to be made
// in all three arrays.
constexpr CliHelpElement kText150[] = {
    {.op = Op::Summary, .value = 150},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NEIGH:", .text2 = "Neighbor IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "OSPF neighbor", .table = CliOspfNeighParamTable},
    {.op = Op::End},
};

// The Heading has no text2, so it prints "Allowed filters:" and its empty line. The IP filter row
// pads its description with blanks up to the "<Optional>" marker, so the marker is part of text2.
// The final listing uses the local display table rather than CliOspfNeighParamTable.
constexpr CliHelpElement kText151[] = {
    {.op = Op::Summary, .value = 151},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed filters:"},
    {.op = Op::Param, .width = 11, .text = "IP:", .text2 = "Neighbor IP resource [1..999, NONE, A]                    <Optional>"},
    {.op = Op::ListTitled, .text = "OSPF neighbor", .table = kHelpRowsNeighIpPrioPollCost},
    {.op = Op::End},
};

// Same elements as codes 148 and 150.
constexpr CliHelpElement kText152[] = {
    {.op = Op::Summary, .value = 152},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NEIGH:", .text2 = "Neighbor IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "OSPF neighbor", .table = CliOspfNeighParamTable},
    {.op = Op::End},
};

// A fixed Line stands where other texts use Summary. The command and its description are spaced
// inside the one string, so no width applies. The local range rows follow without a Heading
// element.
constexpr CliHelpElement kText153[] = {
    {.op = Op::Line, .text = "A OSPF RANGE:x.x.x.x/yy AREA:val [ADV:val]          Add an OSPF range"},
    {.op = Op::Empty},
    {.op = Op::List, .table = kHelpRowsRangeAreaAdv},
    {.op = Op::End},
};

// The clear-range text lists the session's CliOspfRangeParamTable, not kHelpRowsRangeAreaAdv as
// codes 153 and 156 do, after its fixed command line and an empty line.
constexpr CliHelpElement kText154[] = {
    {.op = Op::Line, .text = "C OSPF RANGE:x.x.x.x/yy AREA:val                    Clear an OSPF range"},
    {.op = Op::Empty},
    {.op = Op::List, .table = CliOspfRangeParamTable},
    {.op = Op::End},
};

// The whole text is the hand-over to HelpShowOspfRange. The End element only closes the array,
// because the hand-over is final.
constexpr CliHelpElement kText155[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpShowOspfRange},
    {.op = Op::End},
};

// A fixed command line is followed directly by the titled listing, with no Empty element between
// them as in code 153.
constexpr CliHelpElement kText156[] = {
    {.op = Op::Line, .text = "D OSPF RANGE                                 Display all configured OSPF ranges"},
    {.op = Op::ListTitled, .text = "OSPF range", .table = kHelpRowsRangeAreaAdv},
    {.op = Op::End},
};

// Handed over to HelpSetOspfRange; nothing else is printed from this array.
constexpr CliHelpElement kText157[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpSetOspfRange},
    {.op = Op::End},
};

// Handed over to HelpAddOspfVirtualLink with the help index.
constexpr CliHelpElement kText158[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpAddOspfVirtualLink},
    {.op = Op::End},
};

// After the summary, the virtual link's settable parameters come from CliOspfVlParamTable. Code
// 161 lists the local display columns instead.
constexpr CliHelpElement kText159[] = {
    {.op = Op::Summary, .value = 159},
    {.op = Op::Empty},
    {.op = Op::List, .table = CliOspfVlParamTable},
    {.op = Op::End},
};

// Handed over to HelpShowOspfVirtualLink.
constexpr CliHelpElement kText160[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpShowOspfVirtualLink},
    {.op = Op::End},
};

// The heading is split into "OSPF virtual link's " and "parameters:", which Heading prints one
// after the other. The listing uses the nine local display columns.
constexpr CliHelpElement kText161[] = {
    {.op = Op::Summary, .value = 161},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF virtual link's ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsRemRidAreaHelloRxmtTrdelDead},
    {.op = Op::End},
};

// Handed over to HelpSetOspfVirtualLink.
constexpr CliHelpElement kText162[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpSetOspfVirtualLink},
    {.op = Op::End},
};

// Handed over to HelpAddOspfExternal. Codes 163 to 172 each map to their own session method, five
// for OSPF externals and five for RIP externals.
constexpr CliHelpElement kText163[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpAddOspfExternal},
    {.op = Op::End},
};

// Handed over to HelpClearOspfExternal.
constexpr CliHelpElement kText164[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpClearOspfExternal},
    {.op = Op::End},
};

// Handed over to HelpShowOspfExternal; code 166 uses the plural method.
constexpr CliHelpElement kText165[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpShowOspfExternal},
    {.op = Op::End},
};

// Handed over to HelpShowOspfExternals.
constexpr CliHelpElement kText166[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpShowOspfExternals},
    {.op = Op::End},
};

// Handed over to HelpSetOspfExternal.
constexpr CliHelpElement kText167[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpSetOspfExternal},
    {.op = Op::End},
};

// Handed over to HelpAddRipExternal, the first of the five RIP counterparts of codes 163 to 167.
constexpr CliHelpElement kText168[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpAddRipExternal},
    {.op = Op::End},
};

// Handed over to HelpClearRipExternal.
constexpr CliHelpElement kText169[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpClearRipExternal},
    {.op = Op::End},
};

// Handed over to HelpShowRipExternal.
constexpr CliHelpElement kText170[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpShowRipExternal},
    {.op = Op::End},
};

// Handed over to HelpShowRipExternals.
constexpr CliHelpElement kText171[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpShowRipExternals},
    {.op = Op::End},
};

// Handed over to HelpSetRipExternal.
constexpr CliHelpElement kText172[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpSetRipExternal},
    {.op = Op::End},
};

// Codes 173 to 176 all hand over to the same ShowIpadHelp and differ only in value. Each passes
// its own code, here 173, together with the help index. The value is the only thing that tells the
// four calls apart, so it has to match the row's code.
constexpr CliHelpElement kText173[] = {
    {.op = Op::HandOverFlagIndex, .value = 173, .flagIndex = &CCliSession::ShowIpadHelp},
    {.op = Op::End},
};

// The same hand-over as code 173, with value 174.
constexpr CliHelpElement kText174[] = {
    {.op = Op::HandOverFlagIndex, .value = 174, .flagIndex = &CCliSession::ShowIpadHelp},
    {.op = Op::End},
};

// The same hand-over as code 173, with value 175.
constexpr CliHelpElement kText175[] = {
    {.op = Op::HandOverFlagIndex, .value = 175, .flagIndex = &CCliSession::ShowIpadHelp},
    {.op = Op::End},
};

// The same hand-over as code 173, with value 176.
constexpr CliHelpElement kText176[] = {
    {.op = Op::HandOverFlagIndex, .value = 176, .flagIndex = &CCliSession::ShowIpadHelp},
    {.op = Op::End},
};

// When names follow the "?", SkipIfNames drops the next 19 elements. These are the Summary, the
// Empty, the "Allowed options:" Heading, the 15 option rows from CP to VO and the Empty after
// them: 3 + 15 + 1 = 19. Only the parameters heading and the List remain. Adding or removing an
// option row means changing 19 to match, or the skip will cut into the heading or leave an option
// row behind. Each option row puts its keyword in 11 columns and its description in 58, then
// "<Optional>".
constexpr CliHelpElement kText177[] = {
    {.op = Op::SkipIfNames, .value = 19},
    {.op = Op::Summary, .value = 177},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "CP", .text2 = "Display CP related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "CTIP", .text2 = "Display the list of CTI ports in use by any user", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "CLUS", .text2 = "Display the list of CTI clusters in use by any user", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "CTINUM", .text2 = "Display CTI numbers in use by any user", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ADDRBOOK", .text2 = "Display Address Book(s) related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "OPC", .text2 = "Display CTI and OPC related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "CHAT", .text2 = "Display CHAT related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "LDAP", .text2 = "Display LDAP related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PPP", .text2 = "Display PPP related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "FTP", .text2 = "Display FTP related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "HTTP", .text2 = "Display HTTP related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "MAIL", .text2 = "Display MAIL related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "IAX", .text2 = "Display IAX related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "SIP", .text2 = "Display IAX related parameters only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "VO", .text2 = "Display Virtual Office related parameters only", .text3 = "<Optional>"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "User's syntetic ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActCtipClusChatLdapPp},
    {.op = Op::End},
};

// The CP section is the summary, an empty line, the "User's CP parameters:" heading and the four
// CP columns.
constexpr CliHelpElement kText178[] = {
    {.op = Op::Summary, .value = 178},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "User's CP ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActCpLevel},
    {.op = Op::End},
};

// The OPC section is laid out like code 178, with the OPC columns.
constexpr CliHelpElement kText179[] = {
    {.op = Op::Summary, .value = 179},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "User's OPC ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActCtipClusOpcMonitor},
    {.op = Op::End},
};

// The "ALL" description is wrapped. The Indented element prints "service disabled" after 11
// blanks, the width of the keyword column, so it lines up under the start of the description. The
// section heading then follows the wrapped line directly. Codes 181 to 188 repeat these elements
// and differ only in the heading text and the table.
constexpr CliHelpElement kText180[] = {
    {.op = Op::Summary, .value = 180},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's CHAT ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActChatChatUserChatPw},
    {.op = Op::End},
};

// The PPP section, laid out like code 180.
constexpr CliHelpElement kText181[] = {
    {.op = Op::Summary, .value = 181},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's PPP ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActPppPppResPppNeigh},
    {.op = Op::End},
};

// The FTP section, laid out like code 180.
constexpr CliHelpElement kText182[] = {
    {.op = Op::Summary, .value = 182},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's FTP ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActFtp},
    {.op = Op::End},
};

// The HTTP section, laid out like code 180.
constexpr CliHelpElement kText183[] = {
    {.op = Op::Summary, .value = 183},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's HTTP ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActHttpHttpLevelHttpP},
    {.op = Op::End},
};

// The MAIL section, laid out like code 180.
constexpr CliHelpElement kText184[] = {
    {.op = Op::Summary, .value = 184},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's MAIL ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActMail},
    {.op = Op::End},
};

// The IAX section, laid out like code 180.
constexpr CliHelpElement kText185[] = {
    {.op = Op::Summary, .value = 185},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's IAX ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActIaxIaxNumber},
    {.op = Op::End},
};

// The SIP section, laid out like code 180 with the SIP columns.
constexpr CliHelpElement kText186[] = {
    {.op = Op::Summary, .value = 186},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's SIP ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActSipSipTypeSipNumbe},
    {.op = Op::End},
};

// The Virtual Office section, laid out like code 180.
constexpr CliHelpElement kText187[] = {
    {.op = Op::Summary, .value = 187},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's VO ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActVoVoChannels},
    {.op = Op::End},
};

// The LDAP section, laid out like code 180.
constexpr CliHelpElement kText188[] = {
    {.op = Op::Summary, .value = 188},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ALL", .text2 = "displays all users, including those who have the", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "service disabled"},
    {.op = Op::Heading, .text = "User's LDAP ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActLdapLdapOwnAddrboo},
    {.op = Op::End},
};

// ClearSection comes before the listing, so the List of the CTI-number table shows every section
// rather than one picked by an earlier filter. It sits right after the Summary, ahead of every
// printing element that follows.
constexpr CliHelpElement kText189[] = {
    {.op = Op::Summary, .value = 189},
    {.op = Op::ClearSection},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "User's CTI assigned numbers ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserRealNameAddrbookNumberCt},
    {.op = Op::End},
};

// The Address Book section is a summary, an empty line, a heading and the unpadded Address Book
// columns.
constexpr CliHelpElement kText190[] = {
    {.op = Op::Summary, .value = 190},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "User's Address Book(s) ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUserPwdActAddrbookSyncAddrbo},
    {.op = Op::End},
};

// The CTI-port view is a summary, an empty line, a heading and the port-first columns of
// kHelpRowsCtipUserActNumAddrbookNum.
constexpr CliHelpElement kText191[] = {
    {.op = Op::Summary, .value = 191},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "User's assigned CTI ports ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsCtipUserActNumAddrbookNum},
    {.op = Op::End},
};

// The cluster view is laid out like code 191, with the cluster columns.
constexpr CliHelpElement kText192[] = {
    {.op = Op::Summary, .value = 192},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "User's assigned CTI clusters ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsClusUserActNumNumxAddrbookNu},
    {.op = Op::End},
};

// The USER row uses width 11 and width2 56, so its "<Mandatory>" marker follows a 56-column
// description field. The final listing uses the session's CliUserParams table under the "User's
// parameters:" heading.
constexpr CliHelpElement kText193[] = {
    {.op = Op::Summary, .value = 193},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "User's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliUserParams},
    {.op = Op::End},
};

// The same USER row as code 193, with no heading or listing after it.
constexpr CliHelpElement kText194[] = {
    {.op = Op::Summary, .value = 194},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Both rows use the keyword "USER:", one for the source and one for the new user. width2 is 60
// because the longer description, "Name of the new user to be added. Max 32 ASCII characters.",
// has 58 characters. That fits 60 columns but not the 56 used by codes 193 and 194.
constexpr CliHelpElement kText195[] = {
    {.op = Op::Summary, .value = 195},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 60, .text = "USER:", .text2 = "Name of the user to be cloned. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 60, .text = "USER:", .text2 = "Name of the new user to be added. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// When names follow the "?", SkipIfNames drops 12 elements. These are the Summary, the Empty, the
// USER row with its three Indented lines, the section row with its four Indented lines and the opt
// row: 2 + 4 + 5 + 1 = 12. Only the heading and CliUserParams remain. Descriptions are wrapped
// with Indented lines of 14 blanks, matching the keyword width of 14, and the count must track any
// line added or removed.
constexpr CliHelpElement kText196[] = {
    {.op = Op::SkipIfNames, .value = 12},
    {.op = Op::Summary, .value = 196},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 14, .text = "USER:val", .text2 = "User name."},
    {.op = Op::Indented, .width = 14, .text = "Use '*' as wildcard to select more users,"},
    {.op = Op::Indented, .width = 14, .text = "e.g. 'AB*' for all the names starting with 'AB'."},
    {.op = Op::Indented, .width = 14, .text = "A or ALL: all the users."},
    {.op = Op::Param, .width = 14, .width2 = 55, .text = "<section>", .text2 = "Select the service section to be displayed between", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 14, .text = "[CP, CTIP, CLUS, OPC, CHAT, LDAP, PPP, FTP, HTTP, MAIL,"},
    {.op = Op::Indented, .width = 14, .text = "IAX, SIP, VO]"},
    {.op = Op::Indented, .width = 14, .text = "A section is displayed only when the"},
    {.op = Op::Indented, .width = 14, .text = "user's service is enabled."},
    {.op = Op::Param, .width = 14, .width2 = 55, .text = "<opt>", .text2 = "Option: CTINUM, display user's CTI numbers.", .text3 = "<Optional>"},
    {.op = Op::Heading, .text = "User's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliUserParams},
    {.op = Op::End},
};

// SkipIfNames 6 covers the Summary, the Empty, the section row with its two Indented lines and the
// opt row. With names after the "?", only the heading and the CliUserParams listing remain.
constexpr CliHelpElement kText197[] = {
    {.op = Op::SkipIfNames, .value = 6},
    {.op = Op::Summary, .value = 197},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 14, .width2 = 55, .text = "<section>", .text2 = "Select the service section to be displayed between", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 14, .text = "[CP, CTIP, CLUS, OPC, CHAT, LDAP, PPP, FTP, HTTP, MAIL,"},
    {.op = Op::Indented, .width = 14, .text = "IAX, SIP, VO]"},
    {.op = Op::Param, .width = 14, .width2 = 55, .text = "<opt>", .text2 = "Option: CTINUM, display user's CTI numbers.", .text3 = "<Optional>"},
    {.op = Op::Heading, .text = "User's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliUserParams},
    {.op = Op::End},
};

// Same elements as code 197, including the skip count of 6.
constexpr CliHelpElement kText198[] = {
    {.op = Op::SkipIfNames, .value = 6},
    {.op = Op::Summary, .value = 198},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 14, .width2 = 55, .text = "<section>", .text2 = "Select the service section to be displayed between", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 14, .text = "[CP, CTIP, CLUS, OPC, CHAT, LDAP, PPP, FTP, HTTP, MAIL,"},
    {.op = Op::Indented, .width = 14, .text = "IAX, SIP, VO]"},
    {.op = Op::Param, .width = 14, .width2 = 55, .text = "<opt>", .text2 = "Option: CTINUM, display user's CTI numbers.", .text3 = "<Optional>"},
    {.op = Op::Heading, .text = "User's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliUserParams},
    {.op = Op::End},
};

// Columns pads the command to 40 columns before its description. The Block element calls
// CliHelpAppendUserPatterns with value 16, the same number as the keyword width of the USER[E]:val
// row above it.
constexpr CliHelpElement kText199[] = {
    {.op = Op::Columns, .width = 40, .text = "S USER[E]:val par:val [par:val]", .text2 = "Set User's parameters"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .text = "USER[E]:val", .text2 = "User name."},
    {.op = Op::Block, .value = 16, .block = CliHelpAppendUserPatterns},
    {.op = Op::Heading, .text = "User's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliUserParams},
    {.op = Op::End},
};

// Each search form is a Columns element followed by an Indented element of 31 blanks. 31 is the
// Columns width, so the wrapped description starts under the first one. The SIP-UA example escapes
// its double quotes inside the C string. The text ends with the USER and RES rows; there is no
// listing.
constexpr CliHelpElement kText200[] = {
    {.op = Op::Columns, .width = 31, .text = "F USER:val PPP [RES]", .text2 = "Find an entry in the Users table"},
    {.op = Op::Indented, .width = 31, .text = "appling the PPP search"},
    {.op = Op::Columns, .width = 31, .text = "F USER:val FTP", .text2 = "Find an entry in the Users table"},
    {.op = Op::Indented, .width = 31, .text = "appling the FTP search"},
    {.op = Op::Columns, .width = 31, .text = "F USER:val HTTP", .text2 = "Find an entry in the Users table"},
    {.op = Op::Indented, .width = 31, .text = "appling the HTTP search"},
    {.op = Op::Columns, .width = 31, .text = "F USER:val MAIL", .text2 = "Find an entry in the Users table"},
    {.op = Op::Indented, .width = 31, .text = "appling the MAIL search"},
    {.op = Op::Columns, .width = 31, .text = "F USER:val IAX", .text2 = "Find an entry in the Users table"},
    {.op = Op::Indented, .width = 31, .text = "appling the IAX search"},
    {.op = Op::Columns, .width = 31, .text = "F USER:val SIP", .text2 = "Find an entry in the Users table"},
    {.op = Op::Indented, .width = 31, .text = "appling the SIP search"},
    {.op = Op::Columns, .width = 31, .text = "F USER:val SIP-UA:val", .text2 = "Check whether SIP-UA matches configured"},
    {.op = Op::Indented, .width = 31, .text = "SIP-UA-PERMIT. Spaces require double quotes"},
    {.op = Op::Indented, .width = 31, .text = "(E.g. SIP-UA:\"str1 str2\")."},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "RES:", .text2 = "IP resource over PPP [IP-xxx, ANY]", .text3 = "<Optional>"},
    {.op = Op::End},
};

// Here the command column is 24 wide, and the Indented continuation uses the same 24 blanks to sit
// under the description.
constexpr CliHelpElement kText201[] = {
    {.op = Op::Columns, .width = 24, .text = "F USER CTIP:val", .text2 = "Find an active entry in the Users table"},
    {.op = Op::Indented, .width = 24, .text = "to which the specified CTI port is assigned"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "CTIP:", .text2 = "CTI port identifier [1..600]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The cluster-name description carries no width2, so "<Mandatory>" goes on its own line after 68
// blanks, as in code 148.
constexpr CliHelpElement kText202[] = {
    {.op = Op::Columns, .width = 24, .text = "F USER CLUS:val", .text2 = "Find an active entry in the Users table"},
    {.op = Op::Indented, .width = 24, .text = "to which the specified CTI cluster is assigned"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "CLUS:", .text2 = "CTI cluster name. Max 8 characters in [0-9, A-Z, a-z, _, :]"},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::End},
};

// The root-path rows use a 16-column keyword and a 51-column description, the layout shared by the
// FTP and HTTP path texts that follow.
constexpr CliHelpElement kText204[] = {
    {.op = Op::Summary, .value = 204},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual root path.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PHYS-PATH:", .text2 = "Physical path.", .text3 = "<Optional>"},
    {.op = Op::End},
};

// The PATH row states the 32-character limit, and the listing uses the shared
// CliVpathRootParamTable.
constexpr CliHelpElement kText206[] = {
    {.op = Op::Summary, .value = 206},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual root path. Max 32 characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual root path's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliVpathRootParamTable},
    {.op = Op::End},
};

// No PATH row here, only the heading and the root-path table after the summary.
constexpr CliHelpElement kText207[] = {
    {.op = Op::Summary, .value = 207},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "FTP virtual root path's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliVpathRootParamTable},
    {.op = Op::End},
};

// A fixed Line stands in for the summary. The PATH row and the listing are the same as in code
// 206.
constexpr CliHelpElement kText208[] = {
    {.op = Op::Line, .text = "S FTP PATH:val par:val [par:val]     Set parameters of a FTP virtual root path"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual root path. Max 32 characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual root path's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliVpathRootParamTable},
    {.op = Op::End},
};

// Each fixed Line puts its description at column 42. For example "A FTP RIGHTS PATH:val USER:val
// [par:val]" is 40 characters followed by two blanks. Indented 42 therefore continues the
// description under itself. Changing the command text means re-spacing it so the description still
// starts at 42.
constexpr CliHelpElement kText209[] = {
    {.op = Op::Line, .text = "A FTP RIGHTS PATH:val                     Add a virtual path to the FTP"},
    {.op = Op::Indented, .width = 42, .text = "Virtual path's access Rights table"},
    {.op = Op::Line, .text = "A FTP RIGHTS PATH:val USER:val [par:val]  Add a user to the FTP Virtual path's"},
    {.op = Op::Indented, .width = 42, .text = "access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliFtpRightsParamTable},
    {.op = Op::End},
};

// The ID form of adding a user, laid out like code 209. The ID row gives the range [1..128].
constexpr CliHelpElement kText210[] = {
    {.op = Op::Line, .text = "A FTP RIGHTS ID:val USER:val [par:val]    Add a user to the FTP Virtual path's"},
    {.op = Op::Indented, .width = 42, .text = "access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliFtpRightsParamTable},
    {.op = Op::End},
};

// Both the PATH and ID forms are listed, followed by PATH, ID and USER rows and the FTP rights
// table.
constexpr CliHelpElement kText211[] = {
    {.op = Op::Line, .text = "A FTP RIGHTS PATH:val USER:val [par:val]  Add a user to the FTP Virtual path's"},
    {.op = Op::Indented, .width = 42, .text = "access Rights table"},
    {.op = Op::Line, .text = "A FTP RIGHTS ID:val USER:val [par:val]    Add a user to the FTP Virtual path's"},
    {.op = Op::Indented, .width = 42, .text = "access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliFtpRightsParamTable},
    {.op = Op::End},
};

// The clear forms by PATH, wrapped at column 42 like the add forms. There is no listing, only the
// mandatory rows.
constexpr CliHelpElement kText212[] = {
    {.op = Op::Line, .text = "C FTP RIGHTS PATH:val                     Delete a path from the FTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Line, .text = "C FTP RIGHTS PATH:val USER:val            Delete a user from the FTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The clear forms by ID, with the same layout as code 212.
constexpr CliHelpElement kText213[] = {
    {.op = Op::Line, .text = "C FTP RIGHTS ID:val                       Delete a path from the FTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Line, .text = "C FTP RIGHTS ID:val USER:val              Delete a user from the FTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Clearing a user by PATH or by ID, with all three mandatory rows.
constexpr CliHelpElement kText214[] = {
    {.op = Op::Line, .text = "C FTP RIGHTS PATH:val USER:val            Delete a user from the FTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Line, .text = "C FTP RIGHTS ID:val USER:val              Delete a user from the FTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The summary is followed by the shared rights display columns of
// kHelpRowsIdPathUserFileDirRecurProt, not by the settable CliFtpRightsParamTable.
constexpr CliHelpElement kText215[] = {
    {.op = Op::Summary, .value = 215},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsIdPathUserFileDirRecurProt},
    {.op = Op::End},
};

// The display by PATH lists the display columns, as code 215 does, after its PATH row.
constexpr CliHelpElement kText216[] = {
    {.op = Op::Line, .text = "D FTP RIGHTS PATH:val                     Display the selected path entry of"},
    {.op = Op::Indented, .width = 42, .text = "the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsIdPathUserFileDirRecurProt},
    {.op = Op::End},
};

// The display by ID, with the same layout as code 216.
constexpr CliHelpElement kText217[] = {
    {.op = Op::Line, .text = "D FTP RIGHTS ID:val                       Display the selected path entry of"},
    {.op = Op::Indented, .width = 42, .text = "the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsIdPathUserFileDirRecurProt},
    {.op = Op::End},
};

// The display by USER, with the same layout as code 216.
constexpr CliHelpElement kText218[] = {
    {.op = Op::Line, .text = "D FTP RIGHTS USER:val                     Display the selected user(s) entry of"},
    {.op = Op::Indented, .width = 42, .text = "the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsIdPathUserFileDirRecurProt},
    {.op = Op::End},
};

// The set form by PATH. Setting lists the settable CliFtpRightsParamTable, while displaying lists
// the display columns.
constexpr CliHelpElement kText219[] = {
    {.op = Op::Line, .text = "S FTP RIGHTS PATH:val USER:val par:val    Set parameters of the selected user"},
    {.op = Op::Indented, .width = 42, .text = "in the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliFtpRightsParamTable},
    {.op = Op::End},
};

// The set form by ID, with the same layout as code 219.
constexpr CliHelpElement kText220[] = {
    {.op = Op::Line, .text = "S FTP RIGHTS ID:VAL USER:val par:val      Set parameters of the selected user"},
    {.op = Op::Indented, .width = 42, .text = "in the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "FTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliFtpRightsParamTable},
    {.op = Op::End},
};

// A single Param row with no summary or marker. width2 and text3 keep their defaults, so only the
// keyword and the description print.
constexpr CliHelpElement kText221[] = {
    {.op = Op::Param, .width = 16, .text = "USER:val", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::End},
};

// A single row whose bracketed description lists the three accepted protocol values.
constexpr CliHelpElement kText222[] = {
    {.op = Op::Param, .width = 16, .text = "PROT:val", .text2 = "FTP protocol ['PLAIN' or 'SSL' or 'PLAIN,SSL']"},
    {.op = Op::End},
};

// Columns pads the 39-character command to 46 columns, and the Indented continuation uses the same
// 46. The PATH limit here is 260 characters, unlike the 128 of the rights texts.
constexpr CliHelpElement kText223[] = {
    {.op = Op::Columns, .width = 46, .text = "F FTP RIGHTS PATH:val USER:val PROT:val", .text2 = "Verify access rights of the"},
    {.op = Op::Indented, .width = 46, .text = "specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 260 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PROT:", .text2 = "FTP protocol [PLAIN, SSL].", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Both filters are optional. Each is shown as keyword:val in a 16-column field.
constexpr CliHelpElement kText224[] = {
    {.op = Op::Columns, .width = 26, .text = "D DESCR [par:val]", .text2 = "Display descriptions of resources and CTI ports"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "RES:val", .text2 = "Display descriptions of resources only", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "CTIP:val", .text2 = "Display descriptions of of CTI ports only", .text3 = "<Optional>"},
    {.op = Op::End},
};

// Three Columns forms share width 26, and the one wrapped description continues after 26 blanks.
constexpr CliHelpElement kText225[] = {
    {.op = Op::Columns, .width = 26, .text = "D DESCR RES:A", .text2 = "Display descriptions of all resources"},
    {.op = Op::Columns, .width = 26, .text = "D DESCR RES:type", .text2 = "Display descriptions of all resources of the"},
    {.op = Op::Indented, .width = 26, .text = "specified type"},
    {.op = Op::Columns, .width = 26, .text = "D DESCR RES:type-n", .text2 = "Display description of the specified resource"},
    {.op = Op::End},
};

// Two Columns forms at width 26, laid out like code 225.
constexpr CliHelpElement kText226[] = {
    {.op = Op::Columns, .width = 26, .text = "D DESCR CTIP:A", .text2 = "Display descriptions of all CTI ports"},
    {.op = Op::Columns, .width = 26, .text = "D DESCR CTIP:xxx", .text2 = "Display description of the specified CTI port"},
    {.op = Op::End},
};

// The HTTP counterpart of code 204, with the same elements apart from the summary code.
constexpr CliHelpElement kText227[] = {
    {.op = Op::Summary, .value = 227},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual root path.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PHYS-PATH:", .text2 = "Physical path.", .text3 = "<Optional>"},
    {.op = Op::End},
};

// The HTTP counterpart of code 206. It uses the same CliVpathRootParamTable.
constexpr CliHelpElement kText229[] = {
    {.op = Op::Summary, .value = 229},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual root path. Max 32 characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual root path's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliVpathRootParamTable},
    {.op = Op::End},
};

// The HTTP counterpart of code 207.
constexpr CliHelpElement kText230[] = {
    {.op = Op::Summary, .value = 230},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "HTTP virtual root path's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliVpathRootParamTable},
    {.op = Op::End},
};

// The HTTP counterpart of code 208. The description in the fixed Line is placed by the blanks
// inside the string.
constexpr CliHelpElement kText231[] = {
    {.op = Op::Line, .text = "S HTTP PATH:val par:val [par:val]   Set parameters of a HTTP virtual root path"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual root path. Max 32 characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual root path's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliVpathRootParamTable},
    {.op = Op::End},
};

// The HTTP counterpart of code 209. Here the description column stays at 42 because the longer
// "HTTP" leaves one blank instead of two after the command.
constexpr CliHelpElement kText232[] = {
    {.op = Op::Line, .text = "A HTTP RIGHTS PATH:val                    Add a virtual path to the HTTP"},
    {.op = Op::Indented, .width = 42, .text = "Virtual path's access Rights table"},
    {.op = Op::Line, .text = "A HTTP RIGHTS PATH:val USER:val [par:val] Add a user to the HTTP Virtual path's"},
    {.op = Op::Indented, .width = 42, .text = "access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliHttpRightsParamTable},
    {.op = Op::End},
};

// The HTTP counterpart of code 210, listing CliHttpRightsParamTable.
constexpr CliHelpElement kText233[] = {
    {.op = Op::Line, .text = "A HTTP RIGHTS ID:val USER:val [par:val]   Add a user to the HTTP Virtual path's"},
    {.op = Op::Indented, .width = 42, .text = "access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliHttpRightsParamTable},
    {.op = Op::End},
};

// The HTTP counterpart of code 211.
constexpr CliHelpElement kText234[] = {
    {.op = Op::Line, .text = "A HTTP RIGHTS PATH:val USER:val [par:val] Add a user to the HTTP Virtual path's"},
    {.op = Op::Indented, .width = 42, .text = "access Rights table"},
    {.op = Op::Line, .text = "A HTTP RIGHTS ID:val USER:val [par:val]   Add a user to the HTTP Virtual path's"},
    {.op = Op::Indented, .width = 42, .text = "access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliHttpRightsParamTable},
    {.op = Op::End},
};

// The HTTP counterpart of code 212; there is no listing.
constexpr CliHelpElement kText235[] = {
    {.op = Op::Line, .text = "C HTTP RIGHTS PATH:val                    Delete a path from the HTTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Line, .text = "C HTTP RIGHTS PATH:val USER:val           Delete a user from the HTTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The HTTP counterpart of code 213.
constexpr CliHelpElement kText236[] = {
    {.op = Op::Line, .text = "C HTTP RIGHTS ID:val                      Delete a path from the HTTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Line, .text = "C HTTP RIGHTS ID:val USER:val             Delete a user from the HTTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The HTTP counterpart of code 214.
constexpr CliHelpElement kText237[] = {
    {.op = Op::Line, .text = "C HTTP RIGHTS PATH:val USER:val           Delete a user from the HTTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Line, .text = "C HTTP RIGHTS ID:val USER:val             Delete a user from the HTTP Virtual"},
    {.op = Op::Indented, .width = 42, .text = "path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The HTTP counterpart of code 215. It uses the same display columns as FTP.
constexpr CliHelpElement kText238[] = {
    {.op = Op::Summary, .value = 238},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsIdPathUserFileDirRecurProt},
    {.op = Op::End},
};

// The HTTP counterpart of code 216.
constexpr CliHelpElement kText239[] = {
    {.op = Op::Line, .text = "D HTTP RIGHTS PATH:val                    Display the selected path entry of"},
    {.op = Op::Indented, .width = 42, .text = "the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsIdPathUserFileDirRecurProt},
    {.op = Op::End},
};

// The HTTP counterpart of code 217.
constexpr CliHelpElement kText240[] = {
    {.op = Op::Line, .text = "D HTTP RIGHTS ID:val                      Display the selected path entry of"},
    {.op = Op::Indented, .width = 42, .text = "the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsIdPathUserFileDirRecurProt},
    {.op = Op::End},
};

// The HTTP counterpart of code 218.
constexpr CliHelpElement kText241[] = {
    {.op = Op::Line, .text = "D HTTP RIGHTS USER:val                    Display the selected user(s) entry of"},
    {.op = Op::Indented, .width = 42, .text = "the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsIdPathUserFileDirRecurProt},
    {.op = Op::End},
};

// The HTTP counterpart of code 219.
constexpr CliHelpElement kText242[] = {
    {.op = Op::Line, .text = "S HTTP RIGHTS PATH:val USER:val par:val   Set parameters of the selected user"},
    {.op = Op::Indented, .width = 42, .text = "in the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 128 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliHttpRightsParamTable},
    {.op = Op::End},
};

// The HTTP counterpart of code 220.
constexpr CliHelpElement kText243[] = {
    {.op = Op::Line, .text = "S HTTP RIGHTS ID:VAL USER:val par:val     Set parameters of the selected user"},
    {.op = Op::Indented, .width = 42, .text = "in the Virtual path's access Rights table"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ID:", .text2 = "Virtual path identifier [1..128]", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HTTP virtual path's Rights ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliHttpRightsParamTable},
    {.op = Op::End},
};

// The HTTP counterpart of code 221: a single USER row.
constexpr CliHelpElement kText244[] = {
    {.op = Op::Param, .width = 16, .text = "USER:val", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::End},
};

// The HTTP counterpart of code 222: a single PROT row.
constexpr CliHelpElement kText245[] = {
    {.op = Op::Param, .width = 16, .text = "PROT:val", .text2 = "HTTP protocol ['PLAIN' or 'SSL' or 'PLAIN,SSL']"},
    {.op = Op::End},
};

// The HTTP counterpart of code 223. The command is padded to 46 columns.
constexpr CliHelpElement kText246[] = {
    {.op = Op::Columns, .width = 46, .text = "F HTTP RIGHTS PATH:val USER:val PROT:val", .text2 = "Verify access rights of the"},
    {.op = Op::Indented, .width = 46, .text = "specified user"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PATH:", .text2 = "Virtual path. Max 260 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "PROT:", .text2 = "HTTP protocol [PLAIN, SSL].", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The keyword column is 15 wide for the NUMx rows. The long description pushes "<Mandatory>" onto
// an Indented line at column 68. The only parameter listed is the user name.
constexpr CliHelpElement kText247[] = {
    {.op = Op::Columns, .width = 42, .text = "A [CTI]IAX NUM[BERS] NUMx:val [par:val]", .text2 = "Add an additional IAX number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .text = "NUMx:", .text2 = "Additional phone number assigned to a user."},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Heading, .text = "IAX number's ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUser},
    {.op = Op::End},
};

// Clearing takes the NUMx row alone, with no heading or listing.
constexpr CliHelpElement kText248[] = {
    {.op = Op::Columns, .width = 42, .text = "C [CTI]IAX NUM[BERS] NUMx:val", .text2 = "Clear an additional IAX number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .text = "NUMx:", .text2 = "Additional phone number assigned to a user."},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::End},
};

// FilteredOnly comes first. When names follow the "?", only the "IAX number" listing of
// kHelpRowsNumxUserProvenience is shown. Otherwise the two display forms, the filter rows from
// CliIaxNumberFilterTable with keywords in 10 columns, and the same column list follow.
constexpr CliHelpElement kText249[] = {
    {.op = Op::FilteredOnly, .text = "IAX number", .table = kHelpRowsNumxUserProvenience},
    {.op = Op::Columns, .width = 42, .text = "D [CTI]IAX NUM[BERS]", .text2 = "Display all IAX numbers "},
    {.op = Op::Columns, .width = 42, .text = "D [CTI]IAX NUM[BERS] [filter:val]", .text2 = "Display filtered IAX numbers "},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed filters:"},
    {.op = Op::Rows, .width = 10, .table = CliIaxNumberFilterTable},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IAX number's ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsNumxUserProvenience},
    {.op = Op::End},
};

// The set form lists the settable CliIaxNumberParamTable, unlike the display form of code 249.
constexpr CliHelpElement kText250[] = {
    {.op = Op::Columns, .width = 42, .text = "S [CTI]IAX NUM[BERS] NUMx:val par:val", .text2 = "Set parameters of a IAX number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .text = "NUMx:", .text2 = "Additional phone number assigned to a user."},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Heading, .text = "IAX number's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliIaxNumberParamTable},
    {.op = Op::End},
};

// The NUMx and mode rows use width2 52 and 53, so their markers do not start in the same column.
constexpr CliHelpElement kText251[] = {
    {.op = Op::Columns, .width = 42, .text = "F [CTI]IAX NUM[BERS] NUMx:val [mode]", .text2 = "Verify IAX numbers searches in"},
    {.op = Op::Indented, .width = 42, .text = "ENBLOC or PREFIX mode"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 52, .text = "NUMx:", .text2 = "Number. From 1 up to 20 digits ['0'..'9']", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "mode", .text2 = "Specify ENBLOC or PREFIX mode.", .text3 = "<Optional>"},
    {.op = Op::End},
};

// The PREFIX user search takes only the NUMx row. "mode" is wrapped onto an Indented line at
// column 42.
constexpr CliHelpElement kText252[] = {
    {.op = Op::Columns, .width = 42, .text = "F [CTI]IAX USER NUMx:val", .text2 = "Verify IAX users searches in PREFIX"},
    {.op = Op::Indented, .width = 42, .text = "mode"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 52, .text = "NUMx:", .text2 = "Number. From 1 up to 20 digits ['0'..'9']", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The SIP counterpart of code 247.
constexpr CliHelpElement kText253[] = {
    {.op = Op::Columns, .width = 42, .text = "A [CTI]SIP NUM[BERS] NUMx:val [par:val]", .text2 = "Add an additional SIP number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .text = "NUMx:", .text2 = "Additional phone number assigned to a user."},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Heading, .text = "SIP number's ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsUser},
    {.op = Op::End},
};

// The SIP counterpart of code 248.
constexpr CliHelpElement kText254[] = {
    {.op = Op::Columns, .width = 42, .text = "C [CTI]SIP NUM[BERS] NUMx:val", .text2 = "Clear an additional SIP number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .text = "NUMx:", .text2 = "Additional phone number assigned to a user."},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::End},
};

// The SIP counterpart of code 249, with its FilteredOnly title "SIP number" and
// CliSipNumberFilterTable.
constexpr CliHelpElement kText255[] = {
    {.op = Op::FilteredOnly, .text = "SIP number", .table = kHelpRowsNumxUserProvenience},
    {.op = Op::Columns, .width = 42, .text = "D [CTI]SIP NUM[BERS]", .text2 = "Display all SIP numbers "},
    {.op = Op::Columns, .width = 42, .text = "D [CTI]SIP NUM[BERS] [filter:val]", .text2 = "Display filtered SIP numbers "},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Allowed filters:"},
    {.op = Op::Rows, .width = 10, .table = CliSipNumberFilterTable},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "SIP number's ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsNumxUserProvenience},
    {.op = Op::End},
};

// The SIP counterpart of code 250, listing CliSipNumberParamTable.
constexpr CliHelpElement kText256[] = {
    {.op = Op::Columns, .width = 42, .text = "S [CTI]SIP NUM[BERS] NUMx:val par:val", .text2 = "Set parameters of a SIP number"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .text = "NUMx:", .text2 = "Additional phone number assigned to a user."},
    {.op = Op::Indented, .width = 68, .text = "<Mandatory>"},
    {.op = Op::Heading, .text = "SIP number's ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliSipNumberParamTable},
    {.op = Op::End},
};

// The SIP counterpart of code 251, with the same 52 and 53 description widths.
constexpr CliHelpElement kText257[] = {
    {.op = Op::Columns, .width = 42, .text = "F [CTI]SIP NUM[BERS] NUMx:val [mode]", .text2 = "Verify SIP numbers searches in"},
    {.op = Op::Indented, .width = 42, .text = "ENBLOC or PREFIX mode"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 52, .text = "NUMx:", .text2 = "Number. From 1 up to 20 digits ['0'..'9']", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 15, .width2 = 53, .text = "mode", .text2 = "Specify ENBLOC or PREFIX mode.", .text3 = "<Optional>"},
    {.op = Op::End},
};

// The SIP counterpart of code 252.
constexpr CliHelpElement kText258[] = {
    {.op = Op::Columns, .width = 42, .text = "F [CTI]SIP USER NUMx:val", .text2 = "Verify SIP users searches in PREFIX"},
    {.op = Op::Indented, .width = 42, .text = "mode"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 15, .width2 = 52, .text = "NUMx:", .text2 = "Number. From 1 up to 20 digits ['0'..'9']", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// There is no summary; the text opens with the optional ID row. The titled listing of
// CliIpSrParamTable ends it.
constexpr CliHelpElement kText259[] = {
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "ID:", .text2 = "IP Source Routing identifier [0..254]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "IP Source Routing", .table = CliIpSrParamTable},
    {.op = Op::End},
};

// The fixed Line puts its description at column 45, since "D CODE ISDN [DEC|HEX]
// Location[,Reason]" is 39 characters followed by 6 blanks. The Indented 45 continuation lines up
// under it. The Location row uses width2 56 and the others use 57.
constexpr CliHelpElement kText260[] = {
    {.op = Op::Line, .text = "D CODE ISDN [DEC|HEX] Location[,Reason]      Display ISDN clear location and"},
    {.op = Op::Indented, .width = 45, .text = "reason description"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "Location", .text2 = "Location code value (by default assumed to be Hex.)", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "Reason", .text2 = "Reason code value (by default assumed to be Hex.)", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "DEC", .text2 = "Assume specified value(s) to be Decimal", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "HEX", .text2 = "Assume specified value(s) to be Hexadecimal", .text3 = "<Optional>"},
    {.op = Op::End},
};

// The same layout as code 260, with the continuation at column 45. The HEX row comes before the
// DEC row here, the reverse of code 260.
constexpr CliHelpElement kText261[] = {
    {.op = Op::Line, .text = "D CODE X25 [DEC|HEX] [TYPE] Cause[,Diag]     Display X.25 Clear or Reset or"},
    {.op = Op::Indented, .width = 45, .text = "Restart cause and diagnostic description"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "Cause", .text2 = "Cause code value (by default assumed to be Hex.)", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "Diag", .text2 = "Diagnostic code value (by default assumed to be Hex.)", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "TYPE", .text2 = "Code type [CLEAR, RESET, RESTART] (by default CLEAR)", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "HEX", .text2 = "Assume specified value(s) to be Hexadecimal", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "DEC", .text2 = "Assume specified value(s) to be Decimal", .text3 = "<Optional>"},
    {.op = Op::End},
};

// The SMS error code defaults to decimal, unlike the hexadecimal defaults of codes 260 and 261.
constexpr CliHelpElement kText262[] = {
    {.op = Op::Line, .text = "D CODE SMS [DEC|HEX] Error                   Display SMS error description"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "Error", .text2 = "Error code value (by default assumed to be Dec.)", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "HEX", .text2 = "Assume specified value(s) to be Hexadecimal", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "DEC", .text2 = "Assume specified value(s) to be Decimal", .text3 = "<Optional>"},
    {.op = Op::End},
};

// The resource row wraps its type list onto an Indented line of 11 blanks, although its keyword
// column is 16 wide.
constexpr CliHelpElement kText263[] = {
    {.op = Op::Param, .width = 16, .text = "RES:val", .text2 = "Resource identifier 'type-n', where 'type' can be [X25,"},
    {.op = Op::Indented, .width = 11, .text = "Pad, Knx, Xtp]"},
    {.op = Op::End},
};

// After the SUBTYPE row, PagedLine hands the rest over to ListResourceSubtypes. This element is
// final, so nothing after it but End belongs to the text.
constexpr CliHelpElement kText264[] = {
    {.op = Op::Param, .width = 16, .text = "SUBTYPE:val", .text2 = "Current subtype of the resource"},
    {.op = Op::PagedLine, .line = &CCliSession::ListResourceSubtypes},
    {.op = Op::End},
};

// A single fixed line, with no rows or listing.
constexpr CliHelpElement kText265[] = {
    {.op = Op::Line, .text = "WITH SUBTYPE:val             New subtype of the resource"},
    {.op = Op::End},
};

// The same as code 264 with the "New subtype" description, paging through ListResourceSubtypes.
constexpr CliHelpElement kText266[] = {
    {.op = Op::Param, .width = 16, .text = "SUBTYPE:val", .text2 = "New subtype of the resource"},
    {.op = Op::PagedLine, .line = &CCliSession::ListResourceSubtypes},
    {.op = Op::End},
};

// The command line is followed by the RES row, wrapped as in code 263, and a SUBTYPE row that
// points to HELP SUBTYPE.
constexpr CliHelpElement kText267[] = {
    {.op = Op::Line, .text = "X RES:val SUBTYPE:val WITH SUBTYPE:val      Change current resource subtype"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .text = "RES:val", .text2 = "Resource identifier 'type-n', where 'type' can be [X25,"},
    {.op = Op::Indented, .width = 11, .text = "Pad, Knx, Xtp]"},
    {.op = Op::Param, .width = 16, .text = "SUBTYPE:val", .text2 = "Resource subtype (see HELP SUBTYPE)."},
    {.op = Op::End},
};

// Handed over to ShowExchangeHelp with an empty line.
constexpr CliHelpElement kText268[] = {
    {.op = Op::HandOverLine, .line = &CCliSession::ShowExchangeHelp},
    {.op = Op::End},
};

// The same hand-over as code 268. No value is passed, so ShowExchangeHelp gets the same arguments
// for both codes.
constexpr CliHelpElement kText269[] = {
    {.op = Op::HandOverLine, .line = &CCliSession::ShowExchangeHelp},
    {.op = Op::End},
};

// The summary, an empty line, the security-policy heading and CliIpsecPolicyParamTable.
constexpr CliHelpElement kText270[] = {
    {.op = Op::Summary, .value = 270},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IPSEC Security Policy ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliIpsecPolicyParamTable},
    {.op = Op::End},
};

// A fixed Line prints before the summary line of the same code, and the policy heading and table
// follow.
constexpr CliHelpElement kText272[] = {
    {.op = Op::Line, .text = "D IPSEC POLICY                   Display all IPSEC Security Policies"},
    {.op = Op::Summary, .value = 272},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IPSEC Security Policy ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliIpsecPolicyParamTable},
    {.op = Op::End},
};

// The same elements as code 270, with its own summary.
constexpr CliHelpElement kText273[] = {
    {.op = Op::Summary, .value = 273},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IPSEC Security Policy ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliIpsecPolicyParamTable},
    {.op = Op::End},
};

// The security-association counterpart of code 270, listing CliIpsecSaParamTable.
constexpr CliHelpElement kText274[] = {
    {.op = Op::Summary, .value = 274},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IPSEC Security Association ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliIpsecSaParamTable},
    {.op = Op::End},
};

// The security-association counterpart of code 272: a fixed Line, then the summary of 276.
constexpr CliHelpElement kText276[] = {
    {.op = Op::Line, .text = "D IPSEC SA                       Display all IPSEC Security Associations"},
    {.op = Op::Summary, .value = 276},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IPSEC Security Association ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliIpsecSaParamTable},
    {.op = Op::End},
};

// The same elements as code 274, with its own summary.
constexpr CliHelpElement kText277[] = {
    {.op = Op::Summary, .value = 277},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IPSEC Security Association ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliIpsecSaParamTable},
    {.op = Op::End},
};

// The summary is followed directly by the titled IKE client listing, with no empty line between
// them.
constexpr CliHelpElement kText278[] = {
    {.op = Op::Summary, .value = 278},
    {.op = Op::ListTitled, .text = "IKE Client network", .table = CliIkeClientParamTable},
    {.op = Op::End},
};

// Three fixed lines put their descriptions at column 33, and the wrapped "tabular form" uses an
// Indented 33 to match. The CLI row takes a single value or an 'xxx-yyy' range.
constexpr CliHelpElement kText281[] = {
    {.op = Op::Line, .text = "D IKE CLI                        Display all IKE Client networks in tabular form"},
    {.op = Op::Line, .text = "D IKE CLI HOST:xxx               Display all IKE Clients of the specified IKE Host"},
    {.op = Op::Line, .text = "D IKE CLI:xxx                    Display the specified IKE Client networks in"},
    {.op = Op::Indented, .width = 33, .text = "tabular form"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "CLI:", .text2 = "One value in the range [0..254] or a range of values 'xxx-yyy'"},
    {.op = Op::ListTitled, .text = "IKE Client network", .table = CliIkeClientParamTable},
    {.op = Op::End},
};

// The list-form counterpart of code 281, with the CLIE keyword. The second Line is longer than the
// others because it spells out the HOST range.
constexpr CliHelpElement kText282[] = {
    {.op = Op::Line, .text = "D IKE CLIE                       Display all IKE Client networks in list form"},
    {.op = Op::Line, .text = "D IKE CLIE HOST:xxx              Display all IKE Clients of the specified HOST [0..254]"},
    {.op = Op::Line, .text = "D IKE CLIE:xxx                   Display the specified IKE Client networks in"},
    {.op = Op::Indented, .width = 33, .text = "list form"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "CLIE:", .text2 = "One value in the range [0..254] or a range of values 'xxx-yyy'"},
    {.op = Op::ListTitled, .text = "IKE Client network", .table = CliIkeClientParamTable},
    {.op = Op::End},
};

// A summary and the titled IKE client listing, as in code 278.
constexpr CliHelpElement kText283[] = {
    {.op = Op::Summary, .value = 283},
    {.op = Op::ListTitled, .text = "IKE Client network", .table = CliIkeClientParamTable},
    {.op = Op::End},
};

// A summary and the titled IKE host listing of CliIkeHostParamTable.
constexpr CliHelpElement kText284[] = {
    {.op = Op::Summary, .value = 284},
    {.op = Op::ListTitled, .text = "IKE Host connection", .table = CliIkeHostParamTable},
    {.op = Op::End},
};

// The HOST row is followed by an "Allowed options:" heading for -CLI and then the titled host
// listing. The wrapped line continues at column 33.
constexpr CliHelpElement kText287[] = {
    {.op = Op::Line, .text = "D IKE HOST                       Display all IKE Host connections in tabular form"},
    {.op = Op::Line, .text = "D IKE HOST:xxx [-CLI]            Display the specified IKE Host connections in"},
    {.op = Op::Indented, .width = 33, .text = "tabular form"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "HOST:", .text2 = "One value in the range [0..254] or a range of values 'xxx-yyy'"},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .text = "-CLI", .text2 = "Display the IKE Host connection and all relative IKE Clients."},
    {.op = Op::ListTitled, .text = "IKE Host connection", .table = CliIkeHostParamTable},
    {.op = Op::End},
};

// The list-form counterpart of code 287, with the HOSTE keyword.
constexpr CliHelpElement kText288[] = {
    {.op = Op::Line, .text = "D IKE HOSTE                      Display all IKE Host connections in list form"},
    {.op = Op::Line, .text = "D IKE HOSTE:xxx [-CLI]           Display the specified IKE Host connections in"},
    {.op = Op::Indented, .width = 33, .text = "list form"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "HOSTE:", .text2 = "One value in the range [0..254] or a range of values 'xxx-yyy'"},
    {.op = Op::Heading, .text = "Allowed options:"},
    {.op = Op::Param, .width = 11, .text = "-CLI", .text2 = "Display the IKE Host connection and all relative IKE Clients."},
    {.op = Op::ListTitled, .text = "IKE Host connection", .table = CliIkeHostParamTable},
    {.op = Op::End},
};

// A summary and the titled IKE host listing, as in code 284.
constexpr CliHelpElement kText289[] = {
    {.op = Op::Summary, .value = 289},
    {.op = Op::ListTitled, .text = "IKE Host connection", .table = CliIkeHostParamTable},
    {.op = Op::End},
};

// A summary and the titled preshared-key listing of CliIkePskParamTable.
constexpr CliHelpElement kText290[] = {
    {.op = Op::Summary, .value = 290},
    {.op = Op::ListTitled, .text = "IKE Preshared key", .table = CliIkePskParamTable},
    {.op = Op::End},
};

// The tabular preshared-key forms, with the wrap at column 33 and the PSK range row.
constexpr CliHelpElement kText292[] = {
    {.op = Op::Line, .text = "D IKE PSK                        Display all IKE preshared keys in tabular form"},
    {.op = Op::Line, .text = "D IKE PSK:xxx                    Display the specified IKE preshared keys in"},
    {.op = Op::Indented, .width = 33, .text = "tabular form"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "PSK:", .text2 = "One value in the range [0..254] or a range of values 'xxx-yyy'"},
    {.op = Op::ListTitled, .text = "IKE Preshared key", .table = CliIkePskParamTable},
    {.op = Op::End},
};

// The list-form counterpart of code 292, with the PSKE keyword.
constexpr CliHelpElement kText293[] = {
    {.op = Op::Line, .text = "D IKE PSKE                       Display all IKE preshared keys in list form"},
    {.op = Op::Line, .text = "D IKE PSKE:xx                    Display the specified IKE preshared keys in"},
    {.op = Op::Indented, .width = 33, .text = "list form"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "PSKE:", .text2 = "One value in the range [0..254] or a range of values 'xxx-yyy'"},
    {.op = Op::ListTitled, .text = "IKE Preshared key", .table = CliIkePskParamTable},
    {.op = Op::End},
};

// A summary and the titled preshared-key listing, as in code 290.
constexpr CliHelpElement kText294[] = {
    {.op = Op::Summary, .value = 294},
    {.op = Op::ListTitled, .text = "IKE Preshared key", .table = CliIkePskParamTable},
    {.op = Op::End},
};

// After the summary and an empty line, the DNS server rows come from CliDnsServerAddRows, with no
// Heading element.
constexpr CliHelpElement kText295[] = {
    {.op = Op::Summary, .value = 295},
    {.op = Op::Empty},
    {.op = Op::List, .table = CliDnsServerAddRows},
    {.op = Op::End},
};

// An optional ID row in the range [1..300] comes before the same add rows as code 295.
constexpr CliHelpElement kText296[] = {
    {.op = Op::Summary, .value = 296},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "DNS server table entry identifier [1..300]", .text3 = "<Optional>"},
    {.op = Op::List, .table = CliDnsServerAddRows},
    {.op = Op::End},
};

// Only the mandatory ID row, with width2 57, follows the summary.
constexpr CliHelpElement kText297[] = {
    {.op = Op::Summary, .value = 297},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "ID:", .text2 = "DNS server table entry identifier [1..300]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// The IP row carries its "<Mandatory>" marker inside the description, padded with blanks.
constexpr CliHelpElement kText298[] = {
    {.op = Op::Summary, .value = 298},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "IP:", .text2 = "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]     <Mandatory>"},
    {.op = Op::End},
};

// The NAME row pads "Domain name." with blanks to place the marker, as in code 298.
constexpr CliHelpElement kText299[] = {
    {.op = Op::Summary, .value = 299},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "NAME:", .text2 = "Domain name.                                             <Mandatory>"},
    {.op = Op::End},
};

// The mandatory ID row is followed by the heading and the settable CliDnsServerSetRows. The add
// texts use CliDnsServerAddRows instead.
constexpr CliHelpElement kText300[] = {
    {.op = Op::Summary, .value = 300},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "ID:", .text2 = "DNS server table entry identifier [1..300]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "DNS server table entry ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDnsServerSetRows},
    {.op = Op::End},
};
}  // namespace

// Each row pairs a code with the array named after it, in ascending code order. Codes such as 203,
// 205, 228, 271, 275, 279, 280, 285, 286 and 291 have no row. The {0, nullptr} row ends the table,
// so a new code's row goes before it. Its array needs an End element and, if it prints a summary,
// a Summary value equal to the code.
constexpr CliHelpText CliHelpTexts146[] = {
    {146, kText146},
    {147, kText147},
    {148, kText148},
    {149, kText149},
    {150, kText150},
    {151, kText151},
    {152, kText152},
    {153, kText153},
    {154, kText154},
    {155, kText155},
    {156, kText156},
    {157, kText157},
    {158, kText158},
    {159, kText159},
    {160, kText160},
    {161, kText161},
    {162, kText162},
    {163, kText163},
    {164, kText164},
    {165, kText165},
    {166, kText166},
    {167, kText167},
    {168, kText168},
    {169, kText169},
    {170, kText170},
    {171, kText171},
    {172, kText172},
    {173, kText173},
    {174, kText174},
    {175, kText175},
    {176, kText176},
    {177, kText177},
    {178, kText178},
    {179, kText179},
    {180, kText180},
    {181, kText181},
    {182, kText182},
    {183, kText183},
    {184, kText184},
    {185, kText185},
    {186, kText186},
    {187, kText187},
    {188, kText188},
    {189, kText189},
    {190, kText190},
    {191, kText191},
    {192, kText192},
    {193, kText193},
    {194, kText194},
    {195, kText195},
    {196, kText196},
    {197, kText197},
    {198, kText198},
    {199, kText199},
    {200, kText200},
    {201, kText201},
    {202, kText202},
    {204, kText204},
    {206, kText206},
    {207, kText207},
    {208, kText208},
    {209, kText209},
    {210, kText210},
    {211, kText211},
    {212, kText212},
    {213, kText213},
    {214, kText214},
    {215, kText215},
    {216, kText216},
    {217, kText217},
    {218, kText218},
    {219, kText219},
    {220, kText220},
    {221, kText221},
    {222, kText222},
    {223, kText223},
    {224, kText224},
    {225, kText225},
    {226, kText226},
    {227, kText227},
    {229, kText229},
    {230, kText230},
    {231, kText231},
    {232, kText232},
    {233, kText233},
    {234, kText234},
    {235, kText235},
    {236, kText236},
    {237, kText237},
    {238, kText238},
    {239, kText239},
    {240, kText240},
    {241, kText241},
    {242, kText242},
    {243, kText243},
    {244, kText244},
    {245, kText245},
    {246, kText246},
    {247, kText247},
    {248, kText248},
    {249, kText249},
    {250, kText250},
    {251, kText251},
    {252, kText252},
    {253, kText253},
    {254, kText254},
    {255, kText255},
    {256, kText256},
    {257, kText257},
    {258, kText258},
    {259, kText259},
    {260, kText260},
    {261, kText261},
    {262, kText262},
    {263, kText263},
    {264, kText264},
    {265, kText265},
    {266, kText266},
    {267, kText267},
    {268, kText268},
    {269, kText269},
    {270, kText270},
    {272, kText272},
    {273, kText273},
    {274, kText274},
    {276, kText276},
    {277, kText277},
    {278, kText278},
    {281, kText281},
    {282, kText282},
    {283, kText283},
    {284, kText284},
    {287, kText287},
    {288, kText288},
    {289, kText289},
    {290, kText290},
    {292, kText292},
    {293, kText293},
    {294, kText294},
    {295, kText295},
    {296, kText296},
    {297, kText297},
    {298, kText298},
    {299, kText299},
    {300, kText300},
    {0, nullptr},
};
