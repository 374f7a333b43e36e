// Help of the LIST commands: LIST CREATE, DESCRIPTION and RENAME, A LIST:
// with the item values of each type, D LIST and D LIST: with the list types.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/session.h"
#include "lists/list_output.h"
#include "lists/list_service.h"

namespace {

// A type code with up to six help lines. Entries not written are null, and the first null ends the
// lines AppendTypeRow prints.
struct cTypeHelp {
    uint8_t type;
    const char* lines[6];
};

// The item values of each type, as A LIST: takes them.
constexpr cTypeHelp kItemValues[] = {
    {kListItemIN, {"String of max 30 characters in the range [C, 0..9, ^, ?, _, *, #]",
                   "optionally preceded by TON [u, i, n, o, s, h, k] and NP [x, e, d, t, l, p].",
                   "See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.", "Case insensitive match."}},
    {kListItemINN, {"String of max 20 characters in the range [0..9, ^, ?, _, *, #]",
                    "normalized to the international form.", "See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES."}},
    {kListItemIS, {"String of max 20 ASCII characters, excluded ' (quote) and $ (dollar).",
                   "Case insensitive match."}},
    {kListItemEC, {"String of max 8 characters in the range [0..9, a..z, A..Z, _]", "naming a CTI cluster."}},
    {kListItemXN, {"String of max 15 characters in the range [0..9, ?, *, #]."}},
    {kListItemXU, {"String of max 12 characters in the range [0..9, a..z, A..Z, ?,", "*]."}},
    {kListItemIP, {"IP address in the range [000.000.000.000..255.255.255.255]."}},
    {kListItemIR, {"Two IP addresses in the range [000.000.000.000..255.255.255.255]",
                   "separated by '-' (dash), e.g. '10.0.0.1-10.0.0.9'."}},
    {kListItemCR, {"ZVK resource, 'type-n' where 'n' [1..999]."}},
    {kListItemTUP, {"A single TCP or UDP port mnemonic or decimal value [1..65535]",
                    "or a range of ports 'p1-p2'.", "See also HELP INTERNET PORTS."}},
    {kListItemTUPR, {"Sequence of two values separated by ',' (comma) e.g. 'dpo,apo',",
                     "where 'dpo' is the destination port and 'apo' the alias port.",
                     "See also HELP INTERNET PORTS."}},
    {kListItemIPT, {"An Internet protocol mnemonic or decimal value [0..255].", "See also HELP INTERNET PROTOCOLS."}},
    {kListItemMAC, {"A single MAC address in the form XX-XX-XX-XX-XX-XX."}},
    {kListItemICMPT, {"An ICMP message type mnemonic or decimal value [0..255].", "See also HELP INTERNET ICMP."}},
    {kListItemCLNUM, {"Sequence of two values separated by ',' (comma) e.g. 'num,clus',",
                      "where 'num' is an ISDN number and 'clus' a CTI cluster name.",
                      "See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES."}},
    {kListItemINR, {"Sequence of four values separated by ',' (comma) e.g.",
                    "'num,chk,cd,cg', where 'num' is an ISDN number, 'chk' the check",
                    "field [CDI, CGI, SDI, SGI, RGI], 'cd' and 'cg' the replacing numbers.",
                    "See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES."}},
    {kListItemIN2T, {"Sequence of two values separated by ',' (comma) e.g. 'num,text',",
                     "where 'num' is an ISDN number and 'text' its text.", "Case insensitive match."}},
    {kListItemINP, {"Sequence of two values separated by ',' (comma) e.g. 'num,cd',",
                    "where 'num' is the calling and 'cd' the called ISDN number.",
                    "See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES."}},
    {kListItemTXT, {"String of max 128 ASCII printable characters.", "Case insensitive match."}},
    {kListItemOPC, {"Sequence of three values separated by ',' (comma) e.g. 'a,u,i',",
                    "where 'a' is the MorvekId, 'u' the user name and 'i' the interface",
                    "type [*, CTIP, CLUS, SIP, IAX, VO]."}},
    {kListItemICAUSE, {"Sequence of three values separated by ',' (comma) e.g. 'l,r,s',",
                       "where 'l' is the location, 'r' the reason range and 's' the phase",
                       "[CREQ, ALERT, ANY], \"CREQ\" by default."}},
    {kListItemRU, {"Expression with Lists names and operators (AND, OR, NOT, NORM),",
                   "the named lists cannot be Rules lists; a macro may begin it.", "E.g. 'list1 AND NOT list2'."}},
    {kListItemMR, {"Expression with Lists names and operators (AND, OR, NOT, NORM),",
                   "the named lists cannot be Master Rules lists; a macro may begin it.",
                   "E.g. 'rule1 OR rule2'."}},
};

// The list types, as D LIST and D LIST: explain them.
constexpr cTypeHelp kListTypes[] = {
    {kListItemIN, {"ISDN Number, max 30 characters [C, 0..9, ^, ?, _, *, #]"}},
    {kListItemINN, {"ISDN Number Normalized, max 20 characters [0..9, ^, ?, _, *, #]"}},
    {kListItemIS, {"ISDN Sub Address, max 20 ASCII characters, excluded ' (quote)", "and $ (dollar)."}},
    {kListItemEC, {"CTI Cluster, max 8 characters [0..9, a..z, A..Z, _]"}},
    {kListItemXN, {"X25 NUA, max 15 characters [0..9, ?, *, #]."}},
    {kListItemXU, {"X25 UDF, max 12 characters [0..9, a..z, A..Z, ?, *]."}},
    {kListItemIP, {"IP Address, in DDN [000.000.000.000..255.255.255.255]."}},
    {kListItemIR, {"IP Addresses Range, two IP addresses in DDN [000.000.000.000..",
                   "255.255.255.255] separated by '-'."}},
    {kListItemCR, {"ZVK resource, 'type-n' where 'n' can be [1..999]."}},
    {kListItemTUP, {"TCP/UDP ports range, a single TCP or UDP port mnemonic or",
                    "decimal value [1..65535] or a range of ports."}},
    {kListItemTUPR, {"TCP/UDP ports Replacement:", "- Destination port: TCP or UDP port mnemonic or decimal value.",
                     "- Alias port: TCP or UDP port mnemonic or decimal value."}},
    {kListItemIPT, {"Internet Protocol, mnemonic or decimal value [0..255]."}},
    {kListItemMAC, {"MAC Address, in the form XX-XX-XX-XX-XX-XX."}},
    {kListItemICMPT, {"ICMP message Type, mnemonic or decimal value [0..255]."}},
    {kListItemCLNUM, {"CTI Clusters Number:", "- Number: ISDN Number.", "- CtiCluster: CTI cluster name."}},
    {kListItemINR, {"ISDN Numbers Replacement:", "- Number: ISDN Number.", "- Chk: check field [CDI, CGI, SDI, SGI, RGI].",
                    "- CD: called number, PI letters [a, r, m, q].",
                    "- CG: calling number, PI letters [a, r, m, q] and SI letters [y, v, w, z]."}},
    {kListItemIN2T, {"ISDN Numbers to Text:", "- Number: ISDN Number.", "- Text: text of the number."}},
    {kListItemINP, {"ISDN Number/CD Pairs:", "- Number: calling ISDN Number.", "- CD: called ISDN Number."}},
    {kListItemTXT, {"Text, string of max 128 ASCII printable characters."}},
    {kListItemOPC, {"OPC Unique User ID:", "- MorvekId: Morvek ZVK serial number, max 32 characters",
                    "- User: user name.", "- Interface: * or CTIP, CLUS, SIP, IAX, VO."}},
    {kListItemICAUSE, {"ISDN Cause code:", "- Location: cause location.", "- Reason: cause value or range.",
                       "- State: connection state/phase [CREQ, ALERT, ANY]."}},
    {kListItemRU, {"Rule, expression with List names and operators (AND, OR, NOT, NORM),",
                   "the named lists cannot be of the Rules type; a macro may begin it."}},
    {kListItemMR, {"Master Rule, expression with List names and operators (AND, OR, NOT,",
                   "NORM), the named lists cannot be of the Master Rules type."}},
};

// Linear search returning the first row of that type, or nullptr when no row has it; callers then
// fall back to printing every row.
const cTypeHelp* FindTypeHelp(const cTypeHelp* rows, size_t count, uint32_t type)
{
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].type == type)
            return &rows[i];
    }
    return nullptr;
}

// The label fills a column of width characters before the first line. Later lines are indented by
// the same width so they line up under it. The loop stops after six lines or at the first null.
void AppendTypeRow(cTextStream& out, const char* label, int32_t width, const cTypeHelp& row)
{
    out.AppendTextWidth(label, -width).AppendText(row.lines[0]).AppendNewline();
    for (size_t i = 1; i < std::size(row.lines) && row.lines[i]; ++i)
        out.AppendSpaces(static_cast<uint32_t>(width)).AppendText(row.lines[i]).AppendNewline();
}

// Three columns: a 16-character label, the text padded to width characters, then the tail, which
// the callers pass as a Mandatory or Optional mark.
void AppendRow(cTextStream& out, const char* label, const char* text, int32_t width, const char* tail)
{
    out.AppendTextWidth(label, -16).AppendTextWidth(text, -width).AppendText(tail).AppendNewline();
}

// The rule lines are indented 16 so they sit under the text column that AppendRow starts after the
// label.
void AppendListNameHelp(cTextStream& out, const char* label, const char* text, bool mandatory)
{
    AppendRow(out, label, text, 52, mandatory ? "<Mandatory>" : "<Optional>");
    // These per-type name limits are help text only; nothing in this function checks a name.
    static constexpr const char* kLines[] = {
        "For 'EC' (CTI Clusters) list type, max 6 characters",
        "are allowed; for 'ICAUSE' (ISDN Cause codes) list type,",
        "max 10 characters are allowed; for any other list type,",
        "max 16 characters are allowed.",
        "Valid characters range is [0..9, A..Z, a..z, -, _].",
        "Space not allowed. The name cannot start with a digit.",
    };
    for (const char* line : kLines)
        out.AppendSpaces(16).AppendText(line).AppendNewline();
}

void AppendListDescriptionHelp(cTextStream& out, bool mandatory)
{
    // The 70-character limit line is printed under the row whether the description is mandatory or
    // not.
    AppendRow(out, "Description", "List description.", 52, mandatory ? "<Mandatory>" : " <Optional>");
    out.AppendSpaces(16).AppendText("Max 70 chars. Spaces require double quotes (E.g. \"str str\").").AppendNewline();
}

// The first line of types is shared. Callers pass the two continuation lines, which differ between
// D LIST and D LIST: (only the latter names TUPR).
void AppendTypeFilterRows(cTextStream& out, const char* second, const char* third)
{
    out.AppendText("Allowed filters:").AppendNewline().AppendNewline();
    // Uses a 53-wide text column, one wider than the 52 of the name and description rows.
    AppendRow(out, "Type", "List type [IN, IS, EC, XN, XU, IP, IR, CR,", 53, "<Optional>");
    out.AppendSpaces(16).AppendText(second).AppendNewline();
    out.AppendSpaces(16).AppendText(third).AppendNewline().AppendNewline();
}

}  // namespace

// Writes the type's short name, followed by ':' in short form or ' item:' otherwise. snprintf cuts
// the label to size. A null buffer or zero size is left untouched and returned as given.
char* FormatItemTypeLabel(uint32_t itemType, char* buffer, uint32_t size, bool shortForm)
{
    if (buffer && size > 0)
        std::snprintf(buffer, size, "%s%s", ListTypeShortName(itemType), shortForm ? ":" : " item:");
    return buffer;
}

// Spread over three calls. The first (continuation not yet this handler) resets position and
// prints the header, name and type rows. The second lists the types. The third adds the
// description help and finishes.
CliResult CCliSession::ShowListCreateHelp(const CliNode*)
{
    const Handler self = &CCliSession::ShowListCreateHelp;
    if (continuation != self) {
        listCmd.position = 0;
        out.AppendText("LIST CREATE Name Type [Description]     Create a new list").AppendNewline().AppendNewline();
        AppendListNameHelp(out, "Name", "List name.", true);
        AppendRow(out, "Type", "List type. Allowed list types are:", 52, "<Mandatory>");
        CommitOutput();
        return MoreOutput(self);
    }
    // position counts the calls after the first. 0 means the type list is still to be printed; any
    // later value moves to the description.
    if (listCmd.position++ == 0) {
        uint32_t inLine = 0;
        char entry[64];
        // Only codes 3 to 25 that ListCheckItemType accepts are listed, two per line in 33-wide
        // columns. RU and MR are always added after them.
        for (uint32_t type = 3; type <= 25; ++type) {
            if (ListCheckItemType(type) != 0)
                continue;
            std::snprintf(entry, sizeof entry, "%s: %s,", ListTypeShortName(type), ListTypeLongName(type));
            if (inLine == 0)
                out.AppendSpaces(16);
            out.AppendTextWidth(entry, -33);
            if (++inLine == 2) {
                out.AppendNewline();
                inLine = 0;
            }
        }
        // An odd count leaves a half-filled line that still needs its line end.
        if (inLine != 0)
            out.AppendNewline();
        out.AppendSpaces(16).AppendTextWidth("RU: Rules,", -33).AppendTextWidth("MR: Master Rules.", -31);
        out.AppendNewline();
        CommitOutput();
        return MoreOutput(self);
    }
    AppendListDescriptionHelp(out, false);
    return FinishOutput(out);
}

CliResult CCliSession::ShowListDescriptionHelp(const CliNode*)
{
    out.AppendText("LIST DESCRIPTION Name Description       Change/Set a list description").AppendNewline();
    out.AppendNewline();
    AppendRow(out, "Name", "Name of the list whose description has to be set.", 52, "<Mandatory>");
    AppendListDescriptionHelp(out, true);
    return FinishOutput(out);
}

CliResult CCliSession::ShowListRenameHelp(const CliNode*)
{
    out.AppendText("LIST RENAME Name NewName                Change/Set a list name").AppendNewline().AppendNewline();
    AppendRow(out, "Name", "Current list name.", 52, "<Mandatory>");
    AppendListNameHelp(out, "NewName", "New list name.", true);
    return FinishOutput(out);
}

// Type 0 when no list id is given or its type lookup fails; with no matching row,
// ShowItemValuesHelp then prints every type.
CliResult CCliSession::ShowAddListItemsHelp(const CliNode*, uint32_t listId)
{
    uint8_t type = 0;
    if (listId == 0 || ListGetItemType(listId, &type) != 0)
        type = 0;
    out.Clear();
    out.AppendText("\r\n\r\n");
    out.AppendText("A LIST:Name Item1 Item2 ...             Add one or more items to a list").AppendNewline();
    out.AppendNewline();
    AppendRow(out, "Name", "List name or list identifier [1..250].", 52, "<Mandatory>");
    AppendRow(out, "Item1 Item2 ...", "Item values separated by space", 52, "<Mandatory>");
    out.AppendNewline();
    // itemType and position hand state to ShowItemValuesHelp; position -1 marks its first call.
    listCmd.itemType = type;
    listCmd.position = -1;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowItemValuesHelp);
}

// When a row for listCmd.itemType exists, the first call prints only that row and finishes.
// Otherwise it prints a heading, and each later call prints one row of kItemValues in table order
// until the last.
CliResult CCliSession::ShowItemValuesHelp(const CliNode*)
{
    const Handler self = &CCliSession::ShowItemValuesHelp;
    char label[24];
    if (listCmd.position < 0) {
        listCmd.position = 0;
        const cTypeHelp* row = FindTypeHelp(kItemValues, std::size(kItemValues), listCmd.itemType);
        if (row) {
            out.AppendText("Possible Item values for ").AppendText(ListTypeShortName(row->type));
            out.AppendText(" list Type:").AppendNewline().AppendNewline();
            AppendTypeRow(out, FormatItemTypeLabel(row->type, label, sizeof label, false), 13, *row);
            return FinishOutput(out);
        }
        out.AppendText("Possible Item values for each list Type:").AppendNewline().AppendNewline();
        CommitOutput();
        return MoreOutput(self);
    }
    // position indexes kItemValues and is advanced before the end check. With 23 rows, the call
    // printing index 22 finishes.
    const cTypeHelp& row = kItemValues[listCmd.position++];
    AppendTypeRow(out, FormatItemTypeLabel(row.type, label, sizeof label, false), 13, row);
    if (static_cast<size_t>(listCmd.position) >= std::size(kItemValues))
        return FinishOutput(out);
    CommitOutput();
    return MoreOutput(self);
}

// typeFilter becomes the one type ShowListTypesHelp explains alone; a filter with no row there
// shows every type.
CliResult CCliSession::ShowListDisplayHelp(const CliNode*, uint32_t typeFilter)
{
    out.Clear();
    out.AppendText("\r\n\r\n");
    out.AppendText("LIST DISPLAY [REF] [Type]     Display currently configured lists information").AppendNewline();
    out.AppendText("D LIST [REF] [Type]           Display currently configured lists information").AppendNewline();
    out.AppendNewline().AppendText("Allowed options:").AppendNewline().AppendNewline();
    AppendRow(out, "REF", "Display all places where configured lists are used", 53, "<Optional>");
    out.AppendSpaces(16).AppendText("and not configured lists information").AppendNewline().AppendNewline();
    AppendTypeFilterRows(out, "TUP, IPT, MAC, CLNUM, INR, IN2T, TXT, OPC,", "ICAUSE, INN, INP, RU, MR]");
    listCmd.itemType = typeFilter;
    listCmd.position = -1;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowListTypesHelp);
}

// Works like ShowListDisplayHelp, but the type comes from the named list. It is 0 when no id is
// given or its lookup fails.
CliResult CCliSession::ShowListContentHelp(const CliNode*, uint32_t listId)
{
    uint8_t type = 0;
    if (listId == 0 || ListGetItemType(listId, &type) != 0)
        type = 0;
    out.Clear();
    out.AppendText("\r\n\r\n");
    out.AppendText("D LIST:Name [REF] [Type]            Display the content of the selected list(s)").AppendNewline();
    out.AppendNewline();
    AppendRow(out, "Name", "List name or list identifier [1..250] or 'A'.", 52, "<Mandatory>");
    out.AppendNewline().AppendText("Allowed options:").AppendNewline().AppendNewline();
    AppendRow(out, "REF", "Display all places where a list is used", 53, "<Optional>");
    out.AppendSpaces(16).AppendText("and not the list content").AppendNewline().AppendNewline();
    AppendTypeFilterRows(out, "TUP, TUPR, IPT, MAC, CLNUM, INR, IN2T, TXT,", "OPC, ICAUSE, INN, INP, RU, MR]");
    listCmd.itemType = type;
    listCmd.position = -1;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowListTypesHelp);
}

// Same paging as ShowItemValuesHelp, but over kListTypes, with the short label ending in ':' in a
// 9-wide column.
CliResult CCliSession::ShowListTypesHelp(const CliNode*)
{
    const Handler self = &CCliSession::ShowListTypesHelp;
    char label[24];
    if (listCmd.position < 0) {
        listCmd.position = 0;
        const cTypeHelp* row = FindTypeHelp(kListTypes, std::size(kListTypes), listCmd.itemType);
        if (row) {
            out.AppendText("List type:").AppendNewline().AppendNewline();
            AppendTypeRow(out, FormatItemTypeLabel(row->type, label, sizeof label, true), 9, *row);
            return FinishOutput(out);
        }
        out.AppendText("Available list types:").AppendNewline().AppendNewline();
        CommitOutput();
        return MoreOutput(self);
    }
    const cTypeHelp& row = kListTypes[listCmd.position++];
    AppendTypeRow(out, FormatItemTypeLabel(row.type, label, sizeof label, true), 9, row);
    // Finishes on the call that prints the last of the 23 rows.
    if (static_cast<size_t>(listCmd.position) >= std::size(kListTypes))
        return FinishOutput(out);
    CommitOutput();
    return MoreOutput(self);
}
