// The list displays: D LIST (LIST DISPLAY) with the table of the lists or
// their references, D LIST: with the items of one list or of all lists, and
// D ITEM with the whole item table. One row, heading or item per pass.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/text_utils.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "lists/list_command_codes.h"
#include "lists/list_neighbours.h"
#include "lists/list_output.h"
#include "lists/list_service.h"

using namespace lists;

namespace {

// Bytes counted for each item row when the Max-Resources figure is sized.
constexpr uint32_t kItemRowBytes = 163;
// Fixed overhead added to the item bytes before the total is rounded into kBudgetBlock units.
constexpr uint32_t kBudgetBase = 24500;
constexpr uint32_t kBudgetBlock = 30720;

// Legend printed under the list and item tables, one element per output line.
constexpr const char* kTypeLegend[] = {
    "IN:ISDN Numbers                 OPC:OPC Unique User IDs     CR:ZVK resources",
    "INN:ISDN Numbers Normalized     EC:CTI Clusters             TXT:Text",
    "INR:ISDN Numbers Replacements   MAC:MAC Addresses           XN:X25 NUAs",
    "INP:ISDN Number/CD Pair         IP:IP Addresses             XU:X25 UDFs",
    "IN2T:ISDN Numbers to Text       IR:IP Addresses Ranges",
    "IS:ISDN Sub Addresses           IPT:Internet Protocols      ICMPT:ICMP messages",
    "CLNUM:CTI Clusters Numbers      TUP:TCP/UDP ports ranges",
    "ICAUSE:ISDN Cause codes         TUPR:TCP/UDP ports Replacements",
    "RU:Rules                        MR:Master Rules",
};

// Formats value through FmtGroupedUInt into an 11-wide field, then appends " (byte)" and a line
// end.
void AppendBytes(cTextStream& out, uint32_t value)
{
    char text[20] = {};
    FmtGroupedUInt(value, text, sizeof text, 0);
    out.AppendTextWidth(text, 11).AppendText(" (byte)").AppendNewline();
}

// Record of a list id; false for a record that cannot be read.
bool ReadList(uint32_t listId, cListRecord* list)
{
    return TabGetRecord(kListTableId, listId, list, sizeof *list) == CFG_SUCCESS;
}

void Centred(cTextStream& out, const char* text)
{
    // Centres the text in 79 columns, padding with spaces.
    TxtAppendCentered(out, text, 79, ' ');
    out.AppendNewline();
}

// Reads the REF option and the type filter from the tokens at position on:
// false with the first other token.
bool ReadOptions(const CCliSession& s, uint32_t& position, bool& refs, uint32_t& filter)
{
    // position stops at the first unknown token so the caller can name it. REF may appear
    // anywhere, and a later type token overrides an earlier filter.
    for (; position < s.tokenCount; ++position) {
        const char* token = s.Token(position);
        uint8_t type = 0;
        if (TxtEqualNoCase(token, "REF") || TxtEqualNoCase(token, "REFERENCES"))
            refs = true;
        else if (ListTypeParse(token, &type) == 0)
            filter = type;
        else
            return false;
    }
    return true;
}

}  // namespace

// Writes three lines of used, free and maximum figures for lists, items and resource bytes. Free
// values are the maxima minus the row counts. Returns the stream length.
uint32_t AppendListUsage(cTextStream& out)
{
    const uint32_t lists = TabRowCount(kListTableId);
    const uint32_t items = TabRowCount(kListItemTableId);
    const uint32_t maxLists = TabMaxRows(kListTableId);
    const uint32_t maxItems = ListItemMaxRows();
    out.AppendText("Used-Lists:").AppendUIntWidth(lists, 4).AppendSpaces(5);
    out.AppendText("Used-Items:").AppendUIntWidth(items, 7).AppendSpaces(5).AppendText("Used-Resources:");
    AppendBytes(out, ListBudgetUsed());
    out.AppendText("Free-Lists:").AppendUIntWidth(maxLists - lists, 4).AppendSpaces(5);
    out.AppendText("Free-Items:").AppendUIntWidth(maxItems - items, 7).AppendSpaces(5).AppendText("Free-Resources:");
    AppendBytes(out, ListBudgetFree());
    out.AppendText("Max-Lists :").AppendUIntWidth(maxLists, 4).AppendSpaces(5);
    out.AppendText("Max-Items :").AppendUIntWidth(maxItems, 7).AppendSpaces(5).AppendText("Max-Resources :");
    // The maximum is item rows times 163 plus 24500, divided into 30720-byte blocks with one whole
    // block added. Example: 1000 items give 187500; 187500/30720 is 6, plus 1 makes 7 blocks, or
    // 215040.
    AppendBytes(out, ((maxItems * kItemRowBytes + kBudgetBase) / kBudgetBlock + 1) * kBudgetBlock);
    out.AppendNewline();
    return out.GetLength();
}

uint32_t AppendListTableHeading(cTextStream& out)
{
    AppendListUsage(out);
    out.AppendText(" Id Name             Type   Description                Edt St RefN. First  Numb").AppendNewline();
    out.AppendText("---+----------------+------+--------------------------+---+--+-----+------+------").AppendNewline();
    return out.GetLength();
}

// The name and descr fields may fill their arrays without a terminator. They are copied up to
// strnlen into zeroed buffers that are longer, so the copies always end.
uint32_t AppendListRow(cTextStream& out, uint32_t listId, const cListRecord& list)
{
    char name[sizeof list.name + 1] = {};
    std::memcpy(name, list.name, strnlen(list.name, sizeof list.name));
    char descr[sizeof list.descr + 4] = {};
    std::memcpy(descr, list.descr, strnlen(list.descr, sizeof list.descr));
    // Cuts descriptions longer than 26 characters to 23 plus "...", which fits the 26-wide column.
    // The 4 copied bytes include the terminator. Example: a 40-character description shows its
    // first 23 characters and then "...".
    if (std::strlen(descr) > 26)
        std::memcpy(descr + 23, "...", 4);
    out.AppendUIntWidth(listId, 3).AppendChar(' ').AppendTextWidth(name, -16).AppendChar(' ');
    out.AppendTextWidth(ListTypeShortName(list.itemType), -6).AppendChar(' ');
    out.AppendTextWidth(descr[0] ? descr : " ", -26).AppendChar(' ');
    // Y appears only when editable is exactly 1. R marks system kinds.
    out.AppendTextWidth(list.editable == 1 ? "Y" : " ", -3).AppendChar(' ');
    out.AppendTextWidth(ListIsSystemKind(list.kind) ? "R" : " ", -2).AppendChar(' ');
    out.AppendUIntWidth(ListShownRefCount(listId, list), 5).AppendChar(' ');
    out.AppendUIntWidth(list.firstItem, 6).AppendChar(' ').AppendUIntWidth(list.itemCount, 6).AppendNewline();
    return out.GetLength();
}

uint32_t AppendListTypeLegend(cTextStream& out)
{
    out.AppendRepeat('-', 81).AppendNewline();
    for (const char* line : kTypeLegend)
        out.AppendText(line).AppendNewline();
    out.AppendRepeat('-', 81).AppendNewline();
    return out.GetLength();
}

uint32_t AppendItemTableHeading(cTextStream& out)
{
    AppendListUsage(out);
    out.AppendText("Item   List Type   Value").AppendNewline();
    out.AppendRepeat('-', 81).AppendNewline();
    return out.GetLength();
}

uint32_t AppendItemRow(cTextStream& out, uint32_t index, uint32_t listId, uint32_t itemType, const char* text)
{
    out.AppendUIntWidth(index, 6).AppendChar(' ').AppendUIntWidth(listId, 4).AppendChar(' ');
    out.AppendTextWidth(ListTypeShortName(itemType), -7);
    // Values of 61 characters or more are cut to 57 characters plus "...", 60 in all.
    if (std::strlen(text) >= 61)
        out.AppendBytes(text, 57).AppendText("...");
    else
        out.AppendText(text);
    out.AppendNewline();
    return out.GetLength();
}

// Collects every existing list id from 1 to kListMaxId in sortedIds and orders them. It leaves
// count, lastPosition equal to count, and position and printed at 0, ready for a display loop.
void CCliSession::SortListIds()
{
    uint32_t count = 0;
    for (uint32_t id = 1; id <= kListMaxId; ++id) {
        if (TabRowExists(kListTableId, id))
            listCmd.sortedIds[count++] = static_cast<uint16_t>(id);
    }
    // Stable exchange sort by item type, then by name without regard to case.
    static cListRecord records[kListMaxId + 1];
    for (uint32_t i = 0; i < count; ++i) {
        // An unreadable record is zeroed, so it sorts with a zero item type and an empty name.
        if (!ReadList(listCmd.sortedIds[i], &records[listCmd.sortedIds[i]]))
            records[listCmd.sortedIds[i]] = cListRecord{};
    }
    // Returns true when a belongs after b. Names are copied into terminated buffers because the
    // record fields can be full.
    auto after = [&](uint16_t a, uint16_t b) {
        const cListRecord& x = records[a];
        const cListRecord& y = records[b];
        if (x.itemType != y.itemType)
            return x.itemType > y.itemType;
        char nx[sizeof x.name + 1] = {};
        char ny[sizeof y.name + 1] = {};
        std::memcpy(nx, x.name, strnlen(x.name, sizeof x.name));
        std::memcpy(ny, y.name, strnlen(y.name, sizeof y.name));
        return TxtCompareLowerFold(nx, ny) > 0;
    };
    // Swaps only adjacent ids and only on a strict "after", so equal entries keep their id order.
    // A count below 2 does no pass.
    for (uint32_t pass = 0; pass + 1 < count; ++pass) {
        for (uint32_t i = 0; i + 1 < count - pass; ++i) {
            if (after(listCmd.sortedIds[i], listCmd.sortedIds[i + 1])) {
                const uint16_t t = listCmd.sortedIds[i];
                listCmd.sortedIds[i] = listCmd.sortedIds[i + 1];
                listCmd.sortedIds[i + 1] = t;
            }
        }
    }
    listCmd.count = count;
    listCmd.lastPosition = static_cast<int32_t>(count);
    listCmd.position = 0;
    listCmd.printed = 0;
}

// Lays items out in a grid. m is one more than the number of items per line, and w is the column
// width, both chosen by the open list's type. When column reaches a multiple of m, a new indented
// line starts and column becomes 2, because that item is already the line's first. Example: m 4, w
// 24 gives 3 items per line, 5 + 72 = 77 columns.
void CCliSession::AppendItemColumns(cTextStream& stream, const char* itemText)
{
    uint32_t m = 4;
    int32_t w = 24;
    switch (listCmd.openType) {
    case kListItemIN: {
        cListRecord list{};
        // IN lists with wideNumbers set get two wider columns per line instead of three.
        const bool wide = ReadList(listCmd.listId, &list) && list.wideNumbers != 0;
        m = wide ? 3 : 4;
        w = wide ? 34 : 24;
        break;
    }
    case kListItemEC:
    case kListItemCR:
        m = 7;
        w = 12;
        break;
    case kListItemXN:
    case kListItemIP:
        w = 19;
        break;
    case kListItemXU:
        m = 5;
        w = 16;
        break;
    case kListItemIR:
        m = 3;
        w = 35;
        break;
    case kListItemTUP:
    case kListItemIPT:
        m = 5;
        w = 15;
        break;
    case kListItemMAC:
        w = 20;
        break;
    case kListItemICMPT:
        m = 3;
        w = 30;
        break;
    default:
        break;
    }
    if (listCmd.column % m != 0) {
        stream.AppendTextWidth(itemText, -w);
        ++listCmd.column;
    } else {
        stream.AppendNewline().AppendSpaces(5).AppendTextWidth(itemText, -w);
        listCmd.column = 2;
    }
}

// Prints each item on its own line, wrapped at 79 columns: the first piece follows firstIndent and
// later pieces follow nextIndent. column 1 means the caller has just indented the list's first
// item, so no line break is added then. Example: 100 characters at indents 5 and 24 print 74, then
// 26 on the next line.
void CCliSession::AppendWrappedItem(cTextStream& stream, const char* itemText, uint32_t firstIndent,
                                    uint32_t nextIndent)
{
    if (listCmd.column == 1)
        listCmd.column = 2;
    else
        stream.AppendNewline().AppendSpaces(firstIndent);
    uint32_t room = 79 - firstIndent;
    uint32_t used = 0;
    for (const char* p = itemText; *p; ++p) {
        if (used == room) {
            stream.AppendNewline().AppendSpaces(nextIndent);
            room = 79 - nextIndent;
            used = 0;
        }
        stream.AppendChar(*p);
        ++used;
    }
}

// Splits rule text at dots. While more than 72 characters remain, each piece ends just after the
// last "." found at positions 1 to 72, or is 73 characters long if there is no such dot.
// Continuation lines start with 5 spaces. Example: a dot at index 50 gives a 51-character piece.
void CCliSession::AppendRuleItem(cTextStream& stream, const char* itemText)
{
    if (listCmd.column == 1)
        listCmd.column = 2;
    else
        stream.AppendNewline().AppendSpaces(5);
    const char* rest = itemText;
    while (std::strlen(rest) > 72) {
        uint32_t cut = 73;
        for (uint32_t i = 72; i >= 1; --i) {
            if (rest[i] == '.') {
                cut = i + 1;
                break;
            }
        }
        stream.AppendBytes(rest, cut).AppendNewline().AppendSpaces(5);
        rest += cut;
    }
    stream.AppendText(rest);
}

// Counts the list as printed and advances position before any output, so the next pass moves on.
// Referenced lists go to ShowListReferences; the others print NOT REFERRED and wait for more.
CliResult CCliSession::ShowListWithReferences(uint32_t listId, Handler self)
{
    cListRecord list{};
    if (!ReadList(listId, &list))
        return ReportMessage(kMsgBadConfiguration);
    ++listCmd.printed;
    ++listCmd.position;
    AppendListHeading(out, listId, list, false);
    if (ListIsInUse(listId)) {
        listCmd.listId = listId;
        listCmd.refStep = 0;
        return ShowListReferences(nullptr);
    }
    out.AppendText("   NOT REFERRED.").AppendNewline();
    CommitOutput();
    return MoreOutput(self);
}

// Shows the lists across several passes. The first pass (subPos 0) parses options, sorts the ids
// and, without REF, prints the heading. Each later pass prints one row, or one list with its
// references, then asks for more. listCmd carries position and printed between passes.
CliResult CCliSession::CmdShowLists(const CliNode*)
{
    const Handler self = &CCliSession::CmdShowLists;
    if (state.subPos == 0) {
        listCmd = {};
        state.subPos = 1;
        listCmd.allLists = true;
        // A "?" directly after the command gets the command help. A help token after options
        // instead gets the display help for the filter read so far.
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(kHelpShowLists, cursor);
        uint32_t position = cursor;
        if (!ReadOptions(*this, position, listCmd.refs, listCmd.filter)) {
            if (HasHelpToken())
                return ShowListDisplayHelp(nullptr, listCmd.filter);
            return ReportMessage(kMsgUnexpected, Token(position));
        }
        if (!TabExists(kListTableId))
            return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        SortListIds();
        if (!listCmd.refs) {
            out.Clear();
            CliAppendTableStatusLine(kListTableId, out, 2);
            AppendListTableHeading(out);
            if (listCmd.count == 0) {
                Centred(out, "*** NO LISTs DEFINED ***");
                AppendListTypeLegend(out);
                return FinishOutput(out);
            }
            CommitOutput();
            return MoreOutput(self);
        }
    }
    while (listCmd.position < static_cast<int32_t>(listCmd.count)) {
        const uint32_t id = listCmd.sortedIds[listCmd.position];
        cListRecord list{};
        if (!ReadList(id, &list))
            return ReportMessage(kMsgBadConfiguration);
        // Free slots, and lists whose type differs from a nonzero filter, are skipped in the same
        // pass without output.
        if (list.kind == kListKindFree || (listCmd.filter != 0 && list.itemType != listCmd.filter)) {
            ++listCmd.position;
            continue;
        }
        if (!listCmd.refs) {
            ++listCmd.printed;
            ++listCmd.position;
            AppendListRow(out, id, list);
            CommitOutput();
            return MoreOutput(self);
        }
        // In REF mode the status line precedes only the first list; later lists are separated by a
        // blank line.
        if (listCmd.printed == 0)
            CliAppendTableStatusLine(kListTableId, out, 2);
        else
            out.AppendNewline();
        return ShowListWithReferences(id, self);
    }
    // printed still 0 here means no list matched the filter.
    if (listCmd.refs) {
        if (listCmd.printed == 0)
            return ReportMessage(kMsgListNotPresent);
        return FinishOutput(out);
    }
    if (listCmd.printed == 0)
        Centred(out, "*** NO LISTs DEFINED ***");
    AppendListTypeLegend(out);
    return FinishOutput(out);
}

// Shows the items of one list, or of all sorted lists, across several passes. Each pass opens a
// list and prints its heading, prints one item, or closes the list; listOpen tells which. For one
// list, position and lastPosition are both its id. For all lists they are indices 0 to count-1,
// both inclusive.
CliResult CCliSession::CmdShowList(const CliNode*)
{
    const Handler self = &CCliSession::CmdShowList;
    if (state.subPos == 0) {
        listCmd = {};
        state.subPos = 1;
        listCmd.showsContent = true;
        // The value is part of the command token itself. cursor steps back to that token, and the
        // text after its first five characters is taken as the name, A or ALL.
        if (cursor > 0)
            --cursor;
        const char* token = Token(cursor);
        const char* value = std::strlen(token) >= 5 ? token + 5 : "";
        ++cursor;
        if (value[0] == '\0') {
            if (std::strcmp(Token(cursor), "?") == 0)
                return ShowHelp(kHelpShowList, cursor);
            return ReportMessage(kMsgBadValue, token);
        }
        uint32_t help = 0;
        if (!TxtEqualNoCase(value, "A") && !TxtEqualNoCase(value, "ALL")) {
            uint8_t id = 0;
            const int rc = ListIdByName(value, &id, 1);
            if (rc != 0)
                return ReportListResult(static_cast<uint32_t>(rc), nullptr);
            listCmd.position = listCmd.lastPosition = id;
            if (HasHelpToken())
                return ShowListContentHelp(nullptr, id);
        } else {
            if (HasHelpToken(&help))
                return ShowHelp(kHelpShowList, help);
            listCmd.allLists = true;
            SortListIds();
            // With no lists, this becomes -1, and the loop does not run.
            listCmd.lastPosition = static_cast<int32_t>(listCmd.count) - 1;
        }
        uint32_t position = cursor;
        if (!ReadOptions(*this, position, listCmd.refs, listCmd.filter))
            return ReportMessage(kMsgUnexpected, Token(position));
        if (!TabExists(kListTableId) || !TabExists(kListItemTableId))
            return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        if (TabRowCount(kListTableId) == 0) {
            out.Clear();
            CliAppendTableStatusLine(kListTableId, out, 2);
            out.AppendText("NO LIST DEFINED").AppendNewline();
            return FinishOutput(out);
        }
    }
    while (listCmd.position <= listCmd.lastPosition) {
        const uint32_t id = listCmd.allLists ? listCmd.sortedIds[listCmd.position]
                                             : static_cast<uint32_t>(listCmd.position);
        if (!listCmd.listOpen) {
            cListRecord list{};
            if (!ReadList(id, &list))
                return ReportMessage(kMsgBadConfiguration);
            if (list.kind == kListKindFree || (listCmd.filter != 0 && list.itemType != listCmd.filter)) {
                ++listCmd.position;
                continue;
            }
            if (listCmd.printed > 0)
                out.AppendNewline();
            else
                CliAppendTableStatusLine(kListTableId, out, 2);
            if (listCmd.refs) {
                return ShowListWithReferences(id, self);
            }
            listCmd.listId = id;
            // EC items are shown as cluster names, sorted without regard to case. At most as many
            // ids as listCmd.clusters holds are collected.
            listCmd.clusterItems = list.itemType == kListItemEC && list.itemCount > 0;
            if (listCmd.clusterItems) {
                uint32_t n = 0;
                for (uint32_t i = 0; i < list.itemCount && n < std::size(listCmd.clusters); ++i) {
                    // The value field is read whole; an EC value is the cluster id in its first two bytes.
                    uint8_t value[sizeof(cListItemRow::value)] = {};
                    uint32_t length = sizeof value;
                    // Items of a list are consecutive rows from firstItem. Items whose field 2
                    // cannot be read are left out.
                    if (ListItemGetField(list.firstItem + i, 2, value, &length) == 0)
                        std::memcpy(&listCmd.clusters[n++], value, sizeof listCmd.clusters[0]);
                }
                char a[16];
                char b[16];
                for (uint32_t pass = 0; pass + 1 < n; ++pass) {
                    for (uint32_t i = 0; i + 1 < n - pass; ++i) {
                        CtiClusGetName(listCmd.clusters[i], a, sizeof a);
                        CtiClusGetName(listCmd.clusters[i + 1], b, sizeof b);
                        if (TxtCompareLowerFold(a, b) > 0) {
                            const uint16_t t = listCmd.clusters[i];
                            listCmd.clusters[i] = listCmd.clusters[i + 1];
                            listCmd.clusters[i + 1] = t;
                        }
                    }
                    ListGuard();
                }
                // For clusters, nextItem and endItem index listCmd.clusters; otherwise they are
                // item row numbers.
                listCmd.nextItem = 0;
                listCmd.endItem = n;
            } else {
                listCmd.nextItem = list.firstItem;
                listCmd.endItem = list.firstItem + list.itemCount;
            }
            listCmd.column = 0;
            AppendListHeading(out, id, list, true);
            ++listCmd.printed;
            listCmd.openType = list.itemType;
            listCmd.listOpen = true;
            CommitOutput();
            return MoreOutput(self);
        }
        // An item that cannot be fetched closes the list just as the end does, so a missing row
        // ends the list early. Items of a virtual list do not need a row in the item table.
        bool fetched = false;
        if (listCmd.nextItem < listCmd.endItem) {
            uint8_t kind = 0;
            ListGetKind(id, &kind);
            if (listCmd.clusterItems)
                fetched = CtiClusGetName(listCmd.clusters[listCmd.nextItem], scratchA, sizeof scratchA) == 0;
            else if (kind == kListKindVirtual)
                fetched = ListItemText(id, listCmd.nextItem, scratchA, sizeof scratchA, false) == 0;
            else
                fetched = TabRowExists(kListItemTableId, listCmd.nextItem) &&
                          ListItemText(id, listCmd.nextItem, scratchA, sizeof scratchA, false) == 0;
        }
        if (!fetched) {
            if (listCmd.column > 0)
                out.AppendNewline();
            ++listCmd.position;
            listCmd.listOpen = false;
            CommitOutput();
            return MoreOutput(self);
        }
        ++listCmd.nextItem;
        const uint32_t type = listCmd.openType;
        const bool narrow = type == kListItemINP || type == kListItemINR || type == kListItemIN2T ||
                            type == kListItemOPC;
        // column 0 marks the list's first item. It is indented here by 3 for the narrow types and
        // by 5 otherwise, matching the firstIndent used below.
        if (listCmd.column == 0) {
            listCmd.column = 1;
            out.AppendSpaces(narrow ? 3 : 5);
        }
        switch (type) {
        case kListItemRU:
        case kListItemMR:
            AppendRuleItem(out, scratchA);
            break;
        case kListItemCLNUM:
        case kListItemTXT:
        case kListItemICAUSE:
            AppendWrappedItem(out, scratchA, 5, 5);
            break;
        case kListItemINR:
        case kListItemINP:
            AppendWrappedItem(out, scratchA, 3, 5);
            break;
        case kListItemIN2T: {
            cListRecord list{};
            const bool wide = ReadList(id, &list) && list.wideNumbers != 0;
            // The IN2T continuation indent follows wideNumbers: 36 when set, else 26.
            AppendWrappedItem(out, scratchA, 3, wide ? 36 : 26);
            break;
        }
        case kListItemOPC:
            AppendWrappedItem(out, scratchA, 3, 33);
            break;
        case kListItemTUPR:
            AppendWrappedItem(out, scratchA, 5, 24);
            break;
        default:
            AppendItemColumns(out, scratchA);
            break;
        }
        CommitOutput();
        return MoreOutput(self);
    }
    // With a filter, the message names the type that matched nothing; otherwise the list was not
    // found.
    if (listCmd.printed == 0) {
        out.Clear();
        out.AppendText("\r\n\r\n");
        if (listCmd.filter == 0)
            out.AppendText("LIST NOT PRESENT");
        else
            out.AppendText("NO '").AppendText(ListTypeShortName(listCmd.filter)).AppendText("' LIST DEFINED");
        out.AppendNewline();
    }
    return FinishOutput(out);
}

// Walks item rows 1 to ListItemUsedRows, one printed row per pass. Rows that are missing, or whose
// list, text or type cannot be read, are skipped without output.
CliResult CCliSession::CmdShowItems(const CliNode*)
{
    const Handler self = &CCliSession::CmdShowItems;
    if (state.subPos == 0) {
        listCmd = {};
        state.subPos = 1;
        uint32_t help = 0;
        if (HasHelpToken(&help))
            return ShowHelp(kHelpShowItems, help);
        if (cursor < tokenCount)
            return ReportMessage(kMsgUnexpected, Token(cursor));
        if (!TabExists(kListTableId) || !TabExists(kListItemTableId))
            return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        out.Clear();
        CliAppendTableStatusLine(kListItemTableId, out, 2);
        AppendItemTableHeading(out);
        if (ListItemUsedRows() == 0) {
            Centred(out, "*** NO ITEMS DEFINED ***");
            return FinishOutput(out);
        }
        listCmd.nextItem = 1;
        CommitOutput();
        return MoreOutput(self);
    }
    // The row count is read again on each pass, so rows added or removed between passes move the
    // end of the walk.
    const uint32_t used = ListItemUsedRows();
    while (listCmd.nextItem <= used) {
        const uint32_t index = listCmd.nextItem++;
        uint8_t listId = 0;
        uint32_t length = 1;
        uint8_t type = 0;
        if (!TabRowExists(kListItemTableId, index) || ListItemGetField(index, 1, &listId, &length) != 0 ||
            ListItemText(listId, index, scratchA, sizeof scratchA, false) != 0 || ListGetItemType(listId, &type) != 0)
            continue;
        AppendItemRow(out, index, listId, type, scratchA);
        CommitOutput();
        return MoreOutput(self);
    }
    AppendListTypeLegend(out);
    return FinishOutput(out);
}
