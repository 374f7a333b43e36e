// Help texts of the codes 1 to 145: the elements of each text in output order,
// read by the help engine (help_engine.cpp).
#include "cli/help_catalogue.h"

#include "cli/help_blocks.h"
#include "cli/help_owners.h"
#include "cli/session.h"

namespace {

using Op = CliHelpOp;

// Tables listed only by the help: what each column of the display shows.
constexpr CliParamDesc kHelpRowsMacIpProfName[] = {
    {"MAC:", "MAC address of the host (xx:xx:xx:xx:xx:xx)", 0, 0, 0},
    {"IP:", "IP address given to the host", 0, 0, 0},
    {"PROF:", "DHCP profile of the host [0..128]", 0, 0, 0},
    {"NAME:", "Name", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns of the DHCP subnets summary, listed by kText124 under its heading. As in every rows
// table of this file, only the tag and its description are set and the three numeric fields stay
// 0. A closing row of two null pointers and zeros marks the end of the table, so a new column goes
// before that row.
constexpr CliParamDesc kHelpRowsNetMask[] = {
    {"NET:", "Subnet IP address", 0, 0, 0},
    {"MASK:", "Subnet mask", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The single column of the DHCP profiles summary, listed by kText132. Its NAME: row repeats the
// wording of the NAME: row in kHelpRowsMacIpProfName. The two rows are separate strings, so a
// change of wording has to be made in both tables if the two displays are to read alike.
constexpr CliParamDesc kHelpRowsName[] = {
    {"NAME:", "Name", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The one row that kText139 lists right after its summary and a blank line, with no heading
// element in between. Its range text is the same as in the AREA: Param lines of kText138, kText140
// and kText142 and in the first row of kHelpRowsAreaAuttypeStubDefcost. These five copies are
// separate strings, so editing one leaves the others as they are.
constexpr CliParamDesc kHelpRowsArea[] = {
    {"AREA:", "Area IP address [0.0.0.0 - 255.255.255.255]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The four columns of the OSPF area summary, listed by kText141 after the heading "OSPF area's " /
// "parameters:". The rows come out in the order they are written here, so reordering them reorders
// the help.
constexpr CliParamDesc kHelpRowsAreaAuttypeStubDefcost[] = {
    {"AREA:", "Area IP address [0.0.0.0 - 255.255.255.255]", 0, 0, 0},
    {"AUTTYPE:", "Authentication type of the area", 0, 0, 0},
    {"STUB:", "Area is a stub area [NO, YES]", 0, 0, 0},
    {"DEFCOST:", "Cost of the default route of a stub area", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Rows of the OSPF host-route summary used by kText143, listed without a heading. The AREA: row
// repeats the wording of kHelpRowsArea.
constexpr CliParamDesc kHelpRowsHostAreaCost[] = {
    {"HOST:", "Host IP address", 0, 0, 0},
    {"AREA:", "Area IP address [0.0.0.0 - 255.255.255.255]", 0, 0, 0},
    {"COST:", "Cost of the host route", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The single HOST: row that kText144 lists. Its description is shorter than the HOST: Param of
// kText145, which also gives the allowed address ranges.
constexpr CliParamDesc kHelpRowsHost[] = {
    {"HOST:", "Host IP address", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Help of code 3 is the summary carried by code 3, a blank line, a heading, then one parameter
// line for EXT. Each Param sets a first width, a second width, the parameter tag, its description
// and a marker such as "<Optional>". Like every element array in this file, it closes with an
// Op::End element, so new elements go before that element.
constexpr CliHelpElement kText3[] = {
    {.op = Op::Summary, .value = 3},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Additional options:"},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "EXT", .text2 = "Display resorce's description (if any)", .text3 = "<Optional>"},
    {.op = Op::End},
};

// Help of code 8 has two optional positional arguments, Date and Time, and each is shown with the
// format it must be typed in. Both use width 11 with a second width of 56, like most optional
// width-11 Params in this file.
constexpr CliHelpElement kText8[] = {
    {.op = Op::Summary, .value = 8},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "Date", .text2 = "Local date in the format [dd/mm/yyyy]", .text3 = "<Optional>"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "Time", .text2 = "Local time in the format [hh:mm:ss]", .text3 = "<Optional>"},
    {.op = Op::End},
};

// Help of code 9 takes one mandatory RES: argument that holds one or more 'type-n' values. Its
// element list is the same as kText10's apart from the Summary value.
constexpr CliHelpElement kText9[] = {
    {.op = Op::Summary, .value = 9},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 55, .text = "RES:", .text2 = "One ore more resource values in the format 'type-n'", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 10. It is kept as its own array although it matches kText9 except for the summary
// code, so either text can change without touching the other.
constexpr CliHelpElement kText10[] = {
    {.op = Op::Summary, .value = 10},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 55, .text = "RES:", .text2 = "One ore more resource values in the format 'type-n'", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 13 is two summary lines back to back, for code 13 and code 14, with no blank line
// and no parameter lines. Code 14 has no row of its own in CliHelpTexts1, so this is the only text
// here that carries its summary.
constexpr CliHelpElement kText13[] = {
    {.op = Op::Summary, .value = 13},
    {.op = Op::Summary, .value = 14},
    {.op = Op::End},
};

// Help of code 15 shows the CONF SAVE/SAVE CONF lines of all four kinds, 17 to 20, in rising
// order. Each Block lambda ignores its uint32_t argument and passes a fixed kind.
// CliHelpAppendConfSave appends nothing for a kind outside 17..20, so a mistyped kind drops that
// block without any error.
constexpr CliHelpElement kText15[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(17, s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(18, s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(19, s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(20, s); }},
    {.op = Op::End},
};

// Help of code 16 matches kText15 element for element: both codes list every kind, while the texts
// of codes 17 to 20 each show only their own kind.
constexpr CliHelpElement kText16[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(17, s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(18, s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(19, s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(20, s); }},
    {.op = Op::End},
};

// Help of code 17 holds only the kind-17 block. Here and in kText18 to kText20 the kind passed
// equals the text's own code, so a change to one must go with a change to the other.
constexpr CliHelpElement kText17[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(17, s); }},
    {.op = Op::End},
};

// Help of code 18 holds only the kind-18 block, with the kind equal to the code as in kText17.
constexpr CliHelpElement kText18[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(18, s); }},
    {.op = Op::End},
};

// Help of code 19 holds only the kind-19 block.
constexpr CliHelpElement kText19[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(19, s); }},
    {.op = Op::End},
};

// Help of code 20 holds only the kind-20 block, the last kind that CliHelpAppendConfSave gives
// lines for.
constexpr CliHelpElement kText20[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendConfSave(20, s); }},
    {.op = Op::End},
};

// Help of code 23 starts straight with the optional PR: parameter, with no summary or blank line
// before it. It then lists the parameters titled "SVC Routing" from CliSvcRoutingParamTable.
// kText24, kText27 and kText54 follow the same two-element pattern, each with its own identifier,
// range and table.
constexpr CliHelpElement kText23[] = {
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "PR:", .text2 = "SVC Routing priority [0..255]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "SVC Routing", .table = CliSvcRoutingParamTable},
    {.op = Op::End},
};

// Help of code 24 has an ID: range of 0..63, followed by the PVC Connection parameter table. The
// title is written both inside the Param description and in the ListTitled element.
constexpr CliHelpElement kText24[] = {
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "ID:", .text2 = "PVC Connection identifier [0..63]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "PVC Connection", .table = CliPvcParamTable},
    {.op = Op::End},
};

// Help of code 27 has an ID: range of 0..254. As in kText24, the title "Saved static IP Routing"
// appears twice, as the start of the Param description and as the ListTitled text.
constexpr CliHelpElement kText27[] = {
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "ID:", .text2 = "Saved static IP Routing identifier [0..254]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "Saved static IP Routing", .table = CliIpRsParamTable},
    {.op = Op::End},
};

// Help of code 30 is the whole output of CliHelpAppendDebugLogDisk for code 30. That function
// writes its syntax line only for code 30 or 31, so the number passed must stay in step with this
// text's code.
constexpr CliHelpElement kText30[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendDebugLogDisk(s, 30); }},
    {.op = Op::End},
};

// Help of code 31 makes the same call with 31, the D LDDE form. Keeping the argument equal to this
// text's code is what selects that form.
constexpr CliHelpElement kText31[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendDebugLogDisk(s, 31); }},
    {.op = Op::End},
};

// Help of code 32, D L. The syntax line is written out in full, with blanks that put its
// description at a fixed column. The shared start filters follow with their leading-break flag set
// to true. Next comes LAST: with two Indented lines at width 11, the Param's own first width. Last
// comes the text filter with the flag set to false.
constexpr CliHelpElement kText32[] = {
    {.op = Op::Line, .text = "D L [dd/mm/yyyy] [hh:mm:ss] [LAST:val] [F:val]      Display System Log"},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendLogStartFilters(s, true); }},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "LAST:", .text2 = "Select the display staring position [RUN, 1..999]:", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 11, .text = "RUN: from the last restart of the system"},
    {.op = Op::Indented, .width = 11, .text = "1..999: the given number of last lines"},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendLogTextFilter(s, false); }},
    {.op = Op::End},
};

// Help of code 36 is handed over entirely to CCliSession::TrcHelpDisplay through .flagIndex, with
// value 1. Each hand-over op in this file sets the member-pointer field that matches its name:
// HandOverLine uses .line, HandOverLineArg uses .lineArg, HandOverIndex uses .index and
// HandOverFlagIndex uses .flagIndex. Keep that pairing when adding one.
constexpr CliHelpElement kText36[] = {
    {.op = Op::HandOverFlagIndex, .value = 1, .flagIndex = &CCliSession::TrcHelpDisplay},
    {.op = Op::End},
};

// Help of code 37 hands over to CCliSession::TrcHelpParam like kText36 and kText38. Unlike those
// two, which set value 1, it sets no .value.
constexpr CliHelpElement kText37[] = {
    {.op = Op::HandOverFlagIndex, .flagIndex = &CCliSession::TrcHelpParam},
    {.op = Op::End},
};

// Help of code 38 hands over to CCliSession::TrcHelpParamSet with value 1, the same value kText36
// uses.
constexpr CliHelpElement kText38[] = {
    {.op = Op::HandOverFlagIndex, .value = 1, .flagIndex = &CCliSession::TrcHelpParamSet},
    {.op = Op::End},
};

// Help of code 39 is written entirely by CCliSession::ShowListCreateHelp; no element is added
// before or after it.
constexpr CliHelpElement kText39[] = {
    {.op = Op::HandOverLine, .line = &CCliSession::ShowListCreateHelp},
    {.op = Op::End},
};

// Help of code 40, LIST DELETE. The syntax line is padded so that its description starts after 40
// characters. The Param uses width 16 with a second width of 52, like the other list-command
// texts.
constexpr CliHelpElement kText40[] = {
    {.op = Op::Line, .text = "LIST DELETE Name                        Delete a list"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Name", .text2 = "Name of the list to be deleted,", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 41 is written entirely by CCliSession::ShowListDescriptionHelp.
constexpr CliHelpElement kText41[] = {
    {.op = Op::HandOverLine, .line = &CCliSession::ShowListDescriptionHelp},
    {.op = Op::End},
};

// Help of code 42. The two Indented lines under NO|YES use width 16, the Param's first width, and
// each begins with " - " followed by one of the two values.
constexpr CliHelpElement kText42[] = {
    {.op = Op::Line, .text = "LIST EDITABLE Name NO|YES               Set/Reset a list editable flag"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Name", .text2 = "Name of the list.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "NO|YES", .text2 = "List editable flag value:", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 16, .text = " - NO: list is NOT editable by HTTP users"},
    {.op = Op::Indented, .width = 16, .text = " - YES: list is editable by HTTP users"},
    {.op = Op::End},
};

// Help of code 43 gives two syntax lines, LIST REFERENCES Name and D LIST:Name REFERENCES, over
// the same single Name argument.
constexpr CliHelpElement kText43[] = {
    {.op = Op::Line, .text = "LIST REFERENCES Name                    Show who references a list"},
    {.op = Op::Line, .text = "D LIST:Name REFERENCES                  Shoe who references a list"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Name", .text2 = "Name of the list.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 44 is written entirely by CCliSession::ShowListRenameHelp.
constexpr CliHelpElement kText44[] = {
    {.op = Op::HandOverLine, .line = &CCliSession::ShowListRenameHelp},
    {.op = Op::End},
};

// Help of code 45 hands over through .lineArg to CCliSession::ShowAddListItemsHelp, as kText48 and
// kText49 do with their own methods.
constexpr CliHelpElement kText45[] = {
    {.op = Op::HandOverLineArg, .lineArg = &CCliSession::ShowAddListItemsHelp},
    {.op = Op::End},
};

// Help of code 46. In every width-16 Param of this file, the second width plus the length of the
// marker comes to 63. That is 52 + 11 for "<Mandatory>" and 22 + 41 for the longer RU/MR marker
// here. In kText51 and kText52 it is 33 + 30, 37 + 26 and 31 + 32. A new or reworded marker keeps
// this pattern only if the second width changes by the same amount.
constexpr CliHelpElement kText46[] = {
    {.op = Op::Line, .text = "C LIST:Name Item                        Remove an item from a list"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Name", .text2 = "List name or list identifier [1..250].", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 22, .text = "Item", .text2 = "Item value", .text3 = "<Mandatory, Optional only for RU/MR list>"},
    {.op = Op::End},
};

// Help of code 47 is its summary followed by the one mandatory Name of the list whose content is
// cleared.
constexpr CliHelpElement kText47[] = {
    {.op = Op::Summary, .value = 47},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Name", .text2 = "Name of the list whose content has to be cleared.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 48 is written by CCliSession::ShowListDisplayHelp through .lineArg.
constexpr CliHelpElement kText48[] = {
    {.op = Op::HandOverLineArg, .lineArg = &CCliSession::ShowListDisplayHelp},
    {.op = Op::End},
};

// Help of code 49 is written by CCliSession::ShowListContentHelp through .lineArg.
constexpr CliHelpElement kText49[] = {
    {.op = Op::HandOverLineArg, .lineArg = &CCliSession::ShowListContentHelp},
    {.op = Op::End},
};

// Help of code 51 has two syntax lines, one searching all lists and one searching a single list.
// Four Indented lines sit at width 16 under Item. Type, ChkField and Local take smaller second
// widths than Name and Item because their markers are longer (see kText46).
constexpr CliHelpElement kText51[] = {
    {.op = Op::Line, .text = "F LIST:A|ALL Item [Type [ChkField] [Local]]     Search an item in all lists"},
    {.op = Op::Line, .text = "F LIST:Name Item [Type [ChkField] [Local]]      Search an item in a list"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Name", .text2 = "List name or list identifier [1..250].", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Item", .text2 = "Item value", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 16, .text = "Null item value can be specified using the \"<null>\" string"},
    {.op = Op::Indented, .width = 16, .text = "(Es: <null>)."},
    {.op = Op::Indented, .width = 16, .text = "Spaces require double quotes (Es: \"12aDEF 1bx4\")."},
    {.op = Op::Indented, .width = 16, .text = "IN items search applies enbloc mode."},
    {.op = Op::Param, .width = 16, .width2 = 33, .text = "Type", .text2 = "Type of the item", .text3 = "<Mandatory for INR/RU/MR list>"},
    {.op = Op::Param, .width = 16, .width2 = 33, .text = "ChkField", .text2 = "Check field [CDI, CGI, SDI, SGI]", .text3 = "<Mandatory for INR/RU/MR type>"},
    {.op = Op::Param, .width = 16, .width2 = 37, .text = "Local", .text2 = "Enable local", .text3 = "<OPC type only - Optional>"},
    {.op = Op::End},
};

// Help of code 52. The syntax line's description starts after 40 characters: 22 characters of
// syntax plus 18 blanks. The two Indented lines use width 40 so that they carry on that
// description.
constexpr CliHelpElement kText52[] = {
    {.op = Op::Line, .text = "F LISTE:Name Item Type                  Search IN/INP item in a list applying"},
    {.op = Op::Indented, .width = 40, .text = "prefix mode search and reporting"},
    {.op = Op::Indented, .width = 40, .text = "about full/partial/no match"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Name", .text2 = "List name or list identifier [1..250].", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "Item", .text2 = "IN/INP Item value", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 16, .text = "Null item value can be specified using the \"<null>\" string"},
    {.op = Op::Indented, .width = 16, .text = "(Es: <null>)."},
    {.op = Op::Param, .width = 16, .width2 = 31, .text = "Type", .text2 = "Item type", .text3 = "<Mandatory only for not IN list>"},
    {.op = Op::End},
};

// Help of code 53 is two Line elements. The second is written with leading blanks in its text
// rather than as an Indented element.
constexpr CliHelpElement kText53[] = {
    {.op = Op::Line, .text = "LIST INIT                     Refresh automatically generated lists"},
    {.op = Op::Line, .text = "                              (i.e. NumClus, NumIax and NumSip)"},
    {.op = Op::End},
};

// Help of code 54 is the optional PR: parameter followed by the IP Access List table, the same
// two-element pattern as kText23.
constexpr CliHelpElement kText54[] = {
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "PR:", .text2 = "IP Access List priority [0..255]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "IP Access List", .table = CliIpAclParamTable},
    {.op = Op::End},
};

// Help of code 56 is a two-part heading followed by the rows of CliCrKeyParamTable, with no
// summary or parameter line.
constexpr CliHelpElement kText56[] = {
    {.op = Op::Heading, .text = "Encryption/Decryption keys", .text2 = "parameters:"},
    {.op = Op::List, .table = CliCrKeyParamTable},
    {.op = Op::End},
};

// Help of code 57 is a Columns line for LEVEL at width 30, then the summaries of codes 60, 59 and
// 58 in that falling order. Elements come out in array order, so reordering them reorders the
// help.
constexpr CliHelpElement kText57[] = {
    {.op = Op::Columns, .width = 30, .text = "LEVEL", .text2 = "Display current logged user's level"},
    {.op = Op::Summary, .value = 60},
    {.op = Op::Summary, .value = 59},
    {.op = Op::Summary, .value = 58},
    {.op = Op::End},
};

// Help of code 61, LOGIN. The first Columns sets no mode, and the three Summary elements set mode
// 0. The three LOGIN <username> lines carry modes 1, 2 and 3, each with its own wording. The
// Indented line after the mode-2 line also carries mode 2 and uses the Columns width of 30, so a
// change to one of these two modes must go to the other.
constexpr CliHelpElement kText61[] = {
    {.op = Op::Columns, .width = 30, .text = "LOGIN", .text2 = "Display current login"},
    {.op = Op::Summary, .mode = 0, .value = 64},
    {.op = Op::Summary, .mode = 0, .value = 63},
    {.op = Op::Summary, .mode = 0, .value = 62},
    {.op = Op::Columns, .mode = 1, .width = 30, .text = "LOGIN <username>", .text2 = "Log-in by Morvek user name"},
    {.op = Op::Columns, .mode = 2, .width = 30, .text = "LOGIN <username>", .text2 = "Log-in by RADIUS user name or"},
    {.op = Op::Indented, .mode = 2, .width = 30, .text = "by Morvek user 'super'"},
    {.op = Op::Columns, .mode = 3, .width = 30, .text = "LOGIN <username>", .text2 = "Log-in by Morvek or RADIUS user name"},
    {.op = Op::End},
};

// Help of code 66 is one Columns line that names all three exit words.
constexpr CliHelpElement kText66[] = {
    {.op = Op::Columns, .width = 30, .text = "CLOSE/EXIT/QUIT", .text2 = "Exit program"},
    {.op = Op::End},
};

// Help of code 67 is handed over to CCliSession::HelpShowNat through .index.
constexpr CliHelpElement kText67[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpShowNat},
    {.op = Op::End},
};

// Help of code 69 is two Columns lines at width 30: the form that shows the terminal setting and
// the form that sets TTY.
constexpr CliHelpElement kText69[] = {
    {.op = Op::Columns, .width = 30, .text = "TERM", .text2 = "Display current terminal setting"},
    {.op = Op::Columns, .width = 30, .text = "TERM TTY", .text2 = "Set current terminal type to TTY"},
    {.op = Op::End},
};

// Help of code 70 is a summary, a blank line, the mandatory PR: and then the titled CTI routing
// table. Between codes 70 and 90, the texts of 70, 72, 74, 76, 77, 79, 82, 84, 85, 86, 87 and 89
// end with a titled table. The texts of 71, 73, 75, 78, 83, 88 and 90 stop after the identifier
// line.
constexpr CliHelpElement kText70[] = {
    {.op = Op::Summary, .value = 70},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "CTI routing priority [0..255]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CTI routing", .table = CliCtiRoutingParamTable},
    {.op = Op::End},
};

// Help of code 71 is kText70 without the table. Every mandatory width-11 Param of codes 70 to 90
// uses a second width of 58.
constexpr CliHelpElement kText71[] = {
    {.op = Op::Summary, .value = 71},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "CTI routing priority [0..255]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 72 matches kText70 apart from the summary code.
constexpr CliHelpElement kText72[] = {
    {.op = Op::Summary, .value = 72},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "CTI routing priority [0..255]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CTI routing", .table = CliCtiRoutingParamTable},
    {.op = Op::End},
};

// Help of code 73 matches kText71 apart from the summary code.
constexpr CliHelpElement kText73[] = {
    {.op = Op::Summary, .value = 73},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "CTI routing priority [0..255]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 74 takes a CTI link identifier in 1..1000 and lists CliCtiLinkParamTable.
constexpr CliHelpElement kText74[] = {
    {.op = Op::Summary, .value = 74},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI link [1..1000]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CTI link", .table = CliCtiLinkParamTable},
    {.op = Op::End},
};

// Help of code 75 is kText74 without the table.
constexpr CliHelpElement kText75[] = {
    {.op = Op::Summary, .value = 75},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI link [1..1000]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 76 matches kText74 apart from the summary code.
constexpr CliHelpElement kText76[] = {
    {.op = Op::Summary, .value = 76},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI link [1..1000]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CTI link", .table = CliCtiLinkParamTable},
    {.op = Op::End},
};

// Help of code 77 takes a CTI group identifier in 0..32. kText80 and kText81 state the same range
// in their own Line text, so all these copies change together.
constexpr CliHelpElement kText77[] = {
    {.op = Op::Summary, .value = 77},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI group identifier [0..32]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CTI group", .table = CliCtiGroupParamTable},
    {.op = Op::End},
};

// Help of code 78 is kText77 without the table.
constexpr CliHelpElement kText78[] = {
    {.op = Op::Summary, .value = 78},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI group identifier [0..32]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 79 matches kText77 apart from the summary code.
constexpr CliHelpElement kText79[] = {
    {.op = Op::Summary, .value = 79},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI group identifier [0..32]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CTI group", .table = CliCtiGroupParamTable},
    {.op = Op::End},
};

// Help of code 80. A FilteredOnly element with the CTI group title and table comes first, then the
// summaries of codes 80 and 81. The ID: description continues on three Line elements that start
// with 11 blanks, the same as the Param width. The text ends by handing over to
// CCliSession::ShowCtiGroupParamHelp rather than with a ListTitled element.
constexpr CliHelpElement kText80[] = {
    {.op = Op::FilteredOnly, .text = "CTI group", .table = CliCtiGroupParamTable},
    {.op = Op::Summary, .value = 80},
    {.op = Op::Summary, .value = 81},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "ID:", .text2 = "CTI group identifier.", .text3 = "<Optional>"},
    {.op = Op::Line, .text = "           One value in the range [0..32] or a range of values 'xx-yy'"},
    {.op = Op::Line, .text = "           or a list of values 'xx,yy,...' separated by ',' (comma) or"},
    {.op = Op::Line, .text = "           A or ALL."},
    {.op = Op::HandOverLine, .line = &CCliSession::ShowCtiGroupParamHelp},
    {.op = Op::End},
};

// Help of code 81 is kText80 without the Summary of code 80.
constexpr CliHelpElement kText81[] = {
    {.op = Op::FilteredOnly, .text = "CTI group", .table = CliCtiGroupParamTable},
    {.op = Op::Summary, .value = 81},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "ID:", .text2 = "CTI group identifier.", .text3 = "<Optional>"},
    {.op = Op::Line, .text = "           One value in the range [0..32] or a range of values 'xx-yy'"},
    {.op = Op::Line, .text = "           or a list of values 'xx,yy,...' separated by ',' (comma) or"},
    {.op = Op::Line, .text = "           A or ALL."},
    {.op = Op::HandOverLine, .line = &CCliSession::ShowCtiGroupParamHelp},
    {.op = Op::End},
};

// Help of code 82 takes a CTI group of links identifier in 1..256. The title string appears both
// in the Param description and in ListTitled.
constexpr CliHelpElement kText82[] = {
    {.op = Op::Summary, .value = 82},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI group of links [1..256]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CTI group of links", .table = CliCtiLinkGroupParamTable},
    {.op = Op::End},
};

// Help of code 83 is kText82 without the table.
constexpr CliHelpElement kText83[] = {
    {.op = Op::Summary, .value = 83},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI group of links [1..256]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 84 matches kText82 apart from the summary code.
constexpr CliHelpElement kText84[] = {
    {.op = Op::Summary, .value = 84},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "ID:", .text2 = "CTI group of links [1..256]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "CTI group of links", .table = CliCtiLinkGroupParamTable},
    {.op = Op::End},
};

// Help of code 85 opens like kText80, with FilteredOnly and the summaries of its own code and the
// next one. It ends with ListTitled, and FilteredOnly and ListTitled name the same title and
// table.
constexpr CliHelpElement kText85[] = {
    {.op = Op::FilteredOnly, .text = "CTI group of links", .table = CliCtiLinkGroupParamTable},
    {.op = Op::Summary, .value = 85},
    {.op = Op::Summary, .value = 86},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "ID:", .text2 = "CTI group of links [1..256]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "CTI group of links", .table = CliCtiLinkGroupParamTable},
    {.op = Op::End},
};

// Help of code 86 is kText85 without the Summary of code 85.
constexpr CliHelpElement kText86[] = {
    {.op = Op::FilteredOnly, .text = "CTI group of links", .table = CliCtiLinkGroupParamTable},
    {.op = Op::Summary, .value = 86},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "ID:", .text2 = "CTI group of links [1..256]", .text3 = "<Optional>"},
    {.op = Op::ListTitled, .text = "CTI group of links", .table = CliCtiLinkGroupParamTable},
    {.op = Op::End},
};

// Help of code 87 takes a VR rule priority in 0..63 and lists CliVrRuleParamTable.
constexpr CliHelpElement kText87[] = {
    {.op = Op::Summary, .value = 87},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "VR rule priority [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "VR rule", .table = CliVrRuleParamTable},
    {.op = Op::End},
};

// Help of code 88 is kText87 without the table.
constexpr CliHelpElement kText88[] = {
    {.op = Op::Summary, .value = 88},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "VR rule priority [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 89 matches kText87 apart from the summary code.
constexpr CliHelpElement kText89[] = {
    {.op = Op::Summary, .value = 89},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "VR rule priority [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "VR rule", .table = CliVrRuleParamTable},
    {.op = Op::End},
};

// Help of code 90 matches kText88 apart from the summary code.
constexpr CliHelpElement kText90[] = {
    {.op = Op::Summary, .value = 90},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 58, .text = "PR:", .text2 = "VR rule priority [0..63]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 91 is its summary followed by the CTIP values block, with no blank-line element
// between them.
constexpr CliHelpElement kText91[] = {
    {.op = Op::Summary, .value = 91},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendCtipValues(s); }},
    {.op = Op::End},
};

// Help of code 92 matches kText91 apart from the summary code.
constexpr CliHelpElement kText92[] = {
    {.op = Op::Summary, .value = 92},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendCtipValues(s); }},
    {.op = Op::End},
};

// Help of code 93 is entirely CliHelpAppendCtipSet, the same block that kText99 opens with.
constexpr CliHelpElement kText93[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendCtipSet(s); }},
    {.op = Op::End},
};

// Help of code 94 calls the CTIP display block with true. kText97 calls the same block with false.
constexpr CliHelpElement kText94[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendCtipDisplay(s, true); }},
    {.op = Op::End},
};

// Help of code 95 calls the CTIPE display block with true. kText97 calls it with false.
constexpr CliHelpElement kText95[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendCtipeDisplay(s, true); }},
    {.op = Op::End},
};

// Help of code 96 calls the PE CTIP display block with true. kText98 calls it with false.
constexpr CliHelpElement kText96[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendPeCtipDisplay(s, true); }},
    {.op = Op::End},
};

// Help of code 97, the D P overview. It gives the CTIP and CTIPE display blocks with false, then
// DevAppendShowHelpLines and the NPVL display block. Next is the resource display with type 0, the
// form used when no resource type was named. A fixed D P USB line at width 35 closes it.
constexpr CliHelpElement kText97[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendCtipDisplay(s, false); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendCtipeDisplay(s, false); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { DevAppendShowHelpLines(s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendNpvlDisplay(s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendResDisplay(s, 0); }},
    {.op = Op::Columns, .width = 35, .text = "D P USB", .text2 = "Display parameters of USB Server"},
    {.op = Op::End},
};

// Help of code 98, the D PE overview. It is built like kText97 from the PE CTIP block with false,
// the extended device and NPVL blocks and the extended resource display with type 0. A D PE USB
// line at width 35 closes it.
constexpr CliHelpElement kText98[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendPeCtipDisplay(s, false); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { DevAppendShowExtHelpLines(s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendNpvlDisplayExt(s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendResDisplayExt(s, 0); }},
    {.op = Op::Columns, .width = 35, .text = "D PE USB", .text2 = "Display parameters of USB Server"},
    {.op = Op::End},
};

// Help of code 99, the S P[E] overview: CTIP set, DevAppendSetHelpLine, NPVL set and resource set
// with type 0. It ends with a USB line at width 50, wider than the 35 used by kText97 and kText98.
constexpr CliHelpElement kText99[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendCtipSet(s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { DevAppendSetHelpLine(s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendNpvlSet(s); }},
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { CliHelpAppendResSet(s, 0); }},
    {.op = Op::Columns, .width = 50, .text = "S P[E] USB par:val [par:val]", .text2 = "Set parameters of USB Server"},
    {.op = Op::End},
};

// Help of code 100 is written by CCliSession::ShowAddResourceHelp through .line.
constexpr CliHelpElement kText100[] = {
    {.op = Op::HandOverLine, .line = &CCliSession::ShowAddResourceHelp},
    {.op = Op::End},
};

// Help of code 101 is written by CCliSession::ShowClearResourceHelp through .line.
constexpr CliHelpElement kText101[] = {
    {.op = Op::HandOverLine, .line = &CCliSession::ShowClearResourceHelp},
    {.op = Op::End},
};

// Help of code 102. Unlike Block, this ResBlock lambda passes its uint32_t argument on as the
// resource type, so the lines follow whatever type it is called with. Per help_blocks.h, type 0 is
// the case where the command named none.
constexpr CliHelpElement kText102[] = {
    {.op = Op::ResBlock, .block = [](cTextStream& s, uint32_t type) { CliHelpAppendResDisplay(s, type); }},
    {.op = Op::End},
};

// Help of code 103 is the same as kText102 but uses the extended display block.
constexpr CliHelpElement kText103[] = {
    {.op = Op::ResBlock, .block = [](cTextStream& s, uint32_t type) { CliHelpAppendResDisplayExt(s, type); }},
    {.op = Op::End},
};

// Help of code 104 is the same as kText102 but uses the resource set block.
constexpr CliHelpElement kText104[] = {
    {.op = Op::ResBlock, .block = [](cTextStream& s, uint32_t type) { CliHelpAppendResSet(s, type); }},
    {.op = Op::End},
};

// Help of code 105 is handed over to CCliSession::ShowSetUsbServerHelp through .index. kText106
// does the same for the show form.
constexpr CliHelpElement kText105[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowSetUsbServerHelp},
    {.op = Op::End},
};

// Help of code 106 is handed over to CCliSession::ShowShowUsbServerHelp through .index.
constexpr CliHelpElement kText106[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::ShowShowUsbServerHelp},
    {.op = Op::End},
};

// Help of code 107 is its summary followed by a hand-over to CCliSession::ShowAddDevHelp. Like
// kText80, it mixes a Summary with a hand-over.
constexpr CliHelpElement kText107[] = {
    {.op = Op::Summary, .value = 107},
    {.op = Op::HandOverLine, .line = &CCliSession::ShowAddDevHelp},
    {.op = Op::End},
};

// Help of code 108 takes a mandatory DEV: with 'n' in 1..255. The same Param line is written again
// in kText109, kText110 and kText112.
constexpr CliHelpElement kText108[] = {
    {.op = Op::Summary, .value = 108},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "DEV:", .text2 = "HW device identifier 'type-n', where 'n' can be [1..255]", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// Help of code 109 is the device set line, a blank line, DEV:, a heading and CliDevParamTable.
// kText110 and kText112 differ only in their first block.
constexpr CliHelpElement kText109[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { DevAppendSetHelpLine(s); }},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "DEV:", .text2 = "HW device identifier 'type-n', where 'n' can be [1..255]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HW device's parameters:"},
    {.op = Op::List, .table = CliDevParamTable},
    {.op = Op::End},
};

// Help of code 110 opens with DevAppendShowHelpLines, the same block that kText97 uses.
constexpr CliHelpElement kText110[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { DevAppendShowHelpLines(s); }},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "DEV:", .text2 = "HW device identifier 'type-n', where 'n' can be [1..255]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HW device's parameters:"},
    {.op = Op::List, .table = CliDevParamTable},
    {.op = Op::End},
};

// Help of code 112 opens with DevAppendShowExtHelpLines, the same block that kText98 uses.
constexpr CliHelpElement kText112[] = {
    {.op = Op::Block, .block = [](cTextStream& s, uint32_t) { DevAppendShowExtHelpLines(s); }},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 57, .text = "DEV:", .text2 = "HW device identifier 'type-n', where 'n' can be [1..255]", .text3 = "<Mandatory>"},
    {.op = Op::Heading, .text = "HW device's parameters:"},
    {.op = Op::List, .table = CliDevParamTable},
    {.op = Op::End},
};

// Help of code 114 is a single Line element.
constexpr CliHelpElement kText114[] = {
    {.op = Op::Line, .text = "BOOT DEV:type-n            Set default configuration of the specified HW device"},
    {.op = Op::End},
};

// Help of code 115 is four Columns lines at width 26. The first three share the same description,
// and only the type-n form names a single resource.
constexpr CliHelpElement kText115[] = {
    {.op = Op::Columns, .width = 26, .text = "D PSTACK", .text2 = "Display protocol stack of all resources"},
    {.op = Op::Columns, .width = 26, .text = "D PSTACK RES:A", .text2 = "Display protocol stack of all resources"},
    {.op = Op::Columns, .width = 26, .text = "D PSTACK RES:type", .text2 = "Display protocol stack of all resources"},
    {.op = Op::Columns, .width = 26, .text = "D PSTACK RES:type-n", .text2 = "Display protocol stack of the specified resource"},
    {.op = Op::End},
};

// Help of code 116 is made only of summaries: codes 116, 117, 118, 124, 125, 132 and 133, in that
// order. Each of these codes other than 116 also has its own text below, which repeats its summary
// and adds its parameter list.
constexpr CliHelpElement kText116[] = {
    {.op = Op::Summary, .value = 116},
    {.op = Op::Summary, .value = 117},
    {.op = Op::Summary, .value = 118},
    {.op = Op::Summary, .value = 124},
    {.op = Op::Summary, .value = 125},
    {.op = Op::Summary, .value = 132},
    {.op = Op::Summary, .value = 133},
    {.op = Op::End},
};

// Help of code 117 lists CliDhcpHostParamTable under the two-part heading "DHCP Hosts " /
// "parameters:".
constexpr CliHelpElement kText117[] = {
    {.op = Op::Summary, .value = 117},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Hosts ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpHostParamTable},
    {.op = Op::End},
};

// Help of code 118 matches kText117 except for the summary code and the singular heading.
constexpr CliHelpElement kText118[] = {
    {.op = Op::Summary, .value = 118},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Host ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpHostParamTable},
    {.op = Op::End},
};

// Help of code 119 lists the four-row kHelpRowsMacIpProfName rather than CliDhcpHostParamTable.
constexpr CliHelpElement kText119[] = {
    {.op = Op::Line, .text = "A DHCP HOST MAC:val [par:val]            Add DHCP host"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Host ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsMacIpProfName},
    {.op = Op::End},
};

// Help of code 120. The syntax line is padded to 41 characters (32 of syntax plus 9 blanks), and
// the Indented line uses width 41 so it carries on the description.
constexpr CliHelpElement kText120[] = {
    {.op = Op::Line, .text = "A DHCP HOST:xx MAC:val [par:val]         Add DHCP host with the specified"},
    {.op = Op::Indented, .width = 41, .text = "identifier [1..500]"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Host ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsMacIpProfName},
    {.op = Op::End},
};

// Help of code 123 puts the host identifier range in the syntax line itself and lists
// CliDhcpHostParamTable.
constexpr CliHelpElement kText123[] = {
    {.op = Op::Line, .text = "S DHCP HOST:xx par:val [par:val]        Set DHCP host parameters [1..500]"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Host ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpHostParamTable},
    {.op = Op::End},
};

// Help of code 124 lists kHelpRowsNetMask under the subnets summary heading.
constexpr CliHelpElement kText124[] = {
    {.op = Op::Summary, .value = 124},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Subnets summary ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsNetMask},
    {.op = Op::End},
};

// Help of code 125. The texts of codes 125, 126, 127, 130 and 131 differ only in their summary
// code, and all list CliDhcpSubnetParamTable.
constexpr CliHelpElement kText125[] = {
    {.op = Op::Summary, .value = 125},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Subnet ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpSubnetParamTable},
    {.op = Op::End},
};

// Help of code 126, the same as kText125 apart from the summary code.
constexpr CliHelpElement kText126[] = {
    {.op = Op::Summary, .value = 126},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Subnet ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpSubnetParamTable},
    {.op = Op::End},
};

// Help of code 127, the same as kText125 apart from the summary code.
constexpr CliHelpElement kText127[] = {
    {.op = Op::Summary, .value = 127},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Subnet ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpSubnetParamTable},
    {.op = Op::End},
};

// Help of code 130, the same as kText125 apart from the summary code.
constexpr CliHelpElement kText130[] = {
    {.op = Op::Summary, .value = 130},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Subnet ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpSubnetParamTable},
    {.op = Op::End},
};

// Help of code 131, the same as kText125 apart from the summary code.
constexpr CliHelpElement kText131[] = {
    {.op = Op::Summary, .value = 131},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Subnet ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpSubnetParamTable},
    {.op = Op::End},
};

// Help of code 132 lists the one-row kHelpRowsName.
constexpr CliHelpElement kText132[] = {
    {.op = Op::Summary, .value = 132},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Profiles summary ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsName},
    {.op = Op::End},
};

// Help of code 133. The texts of codes 133, 134 and 136 differ only in their summary code, and all
// list CliDhcpProfileParamTable.
constexpr CliHelpElement kText133[] = {
    {.op = Op::Summary, .value = 133},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Profile ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpProfileParamTable},
    {.op = Op::End},
};

// Help of code 134, the same as kText133 apart from the summary code.
constexpr CliHelpElement kText134[] = {
    {.op = Op::Summary, .value = 134},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Profile ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpProfileParamTable},
    {.op = Op::End},
};

// Help of code 136, the same as kText133 apart from the summary code.
constexpr CliHelpElement kText136[] = {
    {.op = Op::Summary, .value = 136},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "DHCP Profile ", .text2 = "parameters:"},
    {.op = Op::List, .table = CliDhcpProfileParamTable},
    {.op = Op::End},
};

// Help of code 137 has an optional filename, and its description names the file used when the
// argument is left out.
constexpr CliHelpElement kText137[] = {
    {.op = Op::Summary, .value = 137},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "filename", .text2 = "Full name of the file, if missing DAVODIR.CFG", .text3 = "<Optional>"},
    {.op = Op::End},
};

// Help of code 138. The texts of codes 138, 140 and 142 differ only in their summary code: a
// mandatory AREA: followed by CliOspfAreaParamTable.
constexpr CliHelpElement kText138[] = {
    {.op = Op::Summary, .value = 138},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "AREA:", .text2 = "Area IP address [0.0.0.0 - 255.255.255.255]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "OSPF area", .table = CliOspfAreaParamTable},
    {.op = Op::End},
};

// Help of code 139 lists kHelpRowsArea with no heading.
constexpr CliHelpElement kText139[] = {
    {.op = Op::Summary, .value = 139},
    {.op = Op::Empty},
    {.op = Op::List, .table = kHelpRowsArea},
    {.op = Op::End},
};

// Help of code 140, the same as kText138 apart from the summary code.
constexpr CliHelpElement kText140[] = {
    {.op = Op::Summary, .value = 140},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "AREA:", .text2 = "Area IP address [0.0.0.0 - 255.255.255.255]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "OSPF area", .table = CliOspfAreaParamTable},
    {.op = Op::End},
};

// Help of code 141 lists kHelpRowsAreaAuttypeStubDefcost under a two-part heading.
constexpr CliHelpElement kText141[] = {
    {.op = Op::Summary, .value = 141},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF area's ", .text2 = "parameters:"},
    {.op = Op::List, .table = kHelpRowsAreaAuttypeStubDefcost},
    {.op = Op::End},
};

// Help of code 142, the same as kText138 apart from the summary code.
constexpr CliHelpElement kText142[] = {
    {.op = Op::Summary, .value = 142},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "AREA:", .text2 = "Area IP address [0.0.0.0 - 255.255.255.255]", .text3 = "<Mandatory>"},
    {.op = Op::ListTitled, .text = "OSPF area", .table = CliOspfAreaParamTable},
    {.op = Op::End},
};

// Help of code 143 lists kHelpRowsHostAreaCost with no heading.
constexpr CliHelpElement kText143[] = {
    {.op = Op::Summary, .value = 143},
    {.op = Op::Empty},
    {.op = Op::List, .table = kHelpRowsHostAreaCost},
    {.op = Op::End},
};

// Help of code 144 lists kHelpRowsHost with no heading.
constexpr CliHelpElement kText144[] = {
    {.op = Op::Summary, .value = 144},
    {.op = Op::Empty},
    {.op = Op::List, .table = kHelpRowsHost},
    {.op = Op::End},
};

// Help of code 145. Its HOST: Param sets only width 11 and puts the "<Mandatory>" marker at the
// end of the description, leaving the second width and the third text unset. This differs from
// every other Param in this file.
constexpr CliHelpElement kText145[] = {
    {.op = Op::Summary, .value = 145},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .text = "HOST:", .text2 = "Host IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x] <Mandatory>"},
    {.op = Op::ListTitled, .text = "OSPF host", .table = CliOspfHostParamTable},
    {.op = Op::End},
};

}  // namespace

// Table from help code to its element array, with the code first, kept in rising code order and
// with no code listed twice. Codes without a text here have no row. A closing row of code 0 and
// nullptr marks the end, so new rows go before it and 0 is not available as a help code.
constexpr CliHelpText CliHelpTexts1[] = {
    {3, kText3},
    {8, kText8},
    {9, kText9},
    {10, kText10},
    {13, kText13},
    {15, kText15},
    {16, kText16},
    {17, kText17},
    {18, kText18},
    {19, kText19},
    {20, kText20},
    {23, kText23},
    {24, kText24},
    {27, kText27},
    {30, kText30},
    {31, kText31},
    {32, kText32},
    {36, kText36},
    {37, kText37},
    {38, kText38},
    {39, kText39},
    {40, kText40},
    {41, kText41},
    {42, kText42},
    {43, kText43},
    {44, kText44},
    {45, kText45},
    {46, kText46},
    {47, kText47},
    {48, kText48},
    {49, kText49},
    {51, kText51},
    {52, kText52},
    {53, kText53},
    {54, kText54},
    {56, kText56},
    {57, kText57},
    {61, kText61},
    {66, kText66},
    {67, kText67},
    {69, kText69},
    {70, kText70},
    {71, kText71},
    {72, kText72},
    {73, kText73},
    {74, kText74},
    {75, kText75},
    {76, kText76},
    {77, kText77},
    {78, kText78},
    {79, kText79},
    {80, kText80},
    {81, kText81},
    {82, kText82},
    {83, kText83},
    {84, kText84},
    {85, kText85},
    {86, kText86},
    {87, kText87},
    {88, kText88},
    {89, kText89},
    {90, kText90},
    {91, kText91},
    {92, kText92},
    {93, kText93},
    {94, kText94},
    {95, kText95},
    {96, kText96},
    {97, kText97},
    {98, kText98},
    {99, kText99},
    {100, kText100},
    {101, kText101},
    {102, kText102},
    {103, kText103},
    {104, kText104},
    {105, kText105},
    {106, kText106},
    {107, kText107},
    {108, kText108},
    {109, kText109},
    {110, kText110},
    {112, kText112},
    {114, kText114},
    {115, kText115},
    {116, kText116},
    {117, kText117},
    {118, kText118},
    {119, kText119},
    {120, kText120},
    {123, kText123},
    {124, kText124},
    {125, kText125},
    {126, kText126},
    {127, kText127},
    {130, kText130},
    {131, kText131},
    {132, kText132},
    {133, kText133},
    {134, kText134},
    {136, kText136},
    {137, kText137},
    {138, kText138},
    {139, kText139},
    {140, kText140},
    {141, kText141},
    {142, kText142},
    {143, kText143},
    {144, kText144},
    {145, kText145},
    {0, nullptr},
};
