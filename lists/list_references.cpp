// The heading of one list and the display of the places that refer to a
// list: rule lists, resources, CTI ports, users, tables and the general
// settings, one reference or one table per pass.
#include <cstdio>
#include <cstring>

#include "cli/session.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_ip_ports.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/ports/cti_port_service.h"
#include "lists/list_neighbours.h"
#include "lists/list_output.h"
#include "lists/list_service.h"
#include "users/user_service.h"

namespace {

// Last resource slot scanned, inclusive; the scan starts at slot 0.
constexpr uint32_t kLastResourceSlot = 1999;
// CTI ports are scanned from 1 up to and including this number.
constexpr uint32_t kLastCtiPort = 600;
constexpr uint32_t kUserTable = 4104;
// Inclusive range of table ids searched in step 5.
constexpr uint32_t kFirstTable = 4096;
constexpr uint32_t kLastTable = 4188;
// Room for the row indexes TabFindListRefs can report for one table.
constexpr uint32_t kRowRoom = 1000;
// Width past which row names wrap to a new line.
constexpr uint32_t kRightEdge = 78;

// Tables whose rows are named by RowText instead of by row number, plus the rule table, which is
// shown by owner.
enum : uint32_t {
    kCfRules = 4106,
    kClusters = 4146,
    kDisaServices = 4155,
    kDisaUsers = 4156,
    kIpBan = 4179,
    kDisaSubServices = 4182,
};

// Tables the scan leaves out: the lists themselves and what other steps cover.
bool SkippedTable(uint32_t id)
{
    // Skips the list and item tables, the user table that step 4 covers, the other ids listed
    // here, and any id TabIsKnown doesn't know.
    switch (id) {
    case 4099:
    case kListTableId:
    case kListItemTableId:
    case 4104:
    case 4105:
    case 4152:
        return true;
    default:
        return !TabIsKnown(id);
    }
}

// Passes the width negated, the same convention as the negative widths in AppendListHeading; 12
// bytes hold any uint32_t in decimal with its NUL.
void AppendLeft(cTextStream& out, uint32_t value, int32_t width)
{
    char text[12];
    std::snprintf(text, sizeof text, "%u", value);
    out.AppendTextWidth(text, -width);
}

// The text naming one row of a table that refers to a list.
void RowText(uint32_t table, uint32_t row, char* text, uint32_t size)
{
    text[0] = '\0';
    const uint8_t* data = TabGetRow(table, row);
    auto copyName = [&](const char* name, uint32_t field) {
        // Bounding by both the field and the buffer keeps text NUL-terminated even for an
        // unterminated name.
        uint32_t n = static_cast<uint32_t>(strnlen(name, field));
        if (n >= size)
            n = size - 1;
        std::memcpy(text, name, n);
        text[n] = '\0';
    };
    switch (table) {
    case kClusters:
        CtiClusGetName(row, text, size);
        return;
    case kDisaServices:
        if (data)
            copyName(reinterpret_cast<const cDisaService*>(data)->name, sizeof(cDisaService::name));
        return;
    case kDisaUsers:
        if (data)
            copyName(reinterpret_cast<const cDisaUser*>(data)->name, sizeof(cDisaUser::name));
        return;
    case kDisaSubServices:
        if (data)
            copyName(reinterpret_cast<const cDisaSubService*>(data)->name, sizeof(cDisaSubService::name));
        return;
    case kIpBan:
        if (row == 0)
            copyName("Defaults", 9);
        else if (data)
            copyName(ResTypeName(reinterpret_cast<const cIpBanRow*>(data)->res), 32);
        return;
    default:
        std::snprintf(text, size, "%u", row);
        return;
    }
}

}  // namespace

// Stored reference count plus the number of rule lists that ListReferencingRules reports naming
// the list.
uint32_t ListShownRefCount(uint32_t listId, const cListRecord& list)
{
    uint32_t rules = 0;
    ListReferencingRules(listId, &rules, nullptr);
    return list.refCount + rules;
}

bool ListIsInUse(uint32_t listId)
{
    uint32_t rules = 0;
    return ListIsReferenced(listId) || ListReferencingRules(listId, &rules, nullptr);
}

// Returns the length of the whole stream, not of the heading alone. Without columns a 76-dash line
// closes the heading. With columns, the separator and column names depend on the item type, and
// the wide flags widen the Number and CD columns to 33. Both layouts, 3 spaces plus 76 dashes or 5
// plus 74, end at column 79.
uint32_t AppendListHeading(cTextStream& out, uint32_t listId, const cListRecord& list, bool withColumns)
{
    // Buffers one byte longer than the fields give an unterminated name or description its NUL.
    char name[sizeof list.name + 1] = {};
    std::memcpy(name, list.name, strnlen(list.name, sizeof list.name));
    out.AppendText("LIST:").AppendTextWidth(name, -21).AppendText("- ");
    out.AppendTextWidth(ListTypeShortName(list.itemType), -17).AppendText(" - Ref-Numb:");
    AppendLeft(out, ListShownRefCount(listId, list), 5);
    out.AppendText(" Items-Numb:");
    AppendLeft(out, list.itemCount, 6);
    out.AppendNewline();
    char descr[sizeof list.descr + 1] = {};
    std::memcpy(descr, list.descr, strnlen(list.descr, sizeof list.descr));
    // The description line is left out when the field is empty.
    if (descr[0] != '\0')
        out.AppendSpaces(5).AppendText(descr).AppendNewline();
    if (!withColumns) {
        out.AppendSpaces(3).AppendRepeat('-', 76).AppendNewline();
        return out.GetLength();
    }
    const bool wideNumbers = list.wideNumbers != 0;
    const bool wideCd = list.wideReplacements != 0;
    switch (list.itemType) {
    case kListItemINR:
        out.AppendSpaces(3).AppendRepeat('-', 76).AppendNewline().AppendSpaces(3);
        out.AppendTextWidth("Number", wideNumbers ? -33 : -23).AppendTextWidth("Chk", -4);
        out.AppendTextWidth("CD", wideCd ? -33 : -25).AppendText("CG").AppendNewline();
        break;
    case kListItemIN2T:
        out.AppendSpaces(3).AppendRepeat('-', 76).AppendNewline().AppendSpaces(3);
        out.AppendTextWidth("Number", wideNumbers ? -33 : -23).AppendText("Text").AppendNewline();
        break;
    case kListItemOPC:
        out.AppendSpaces(3).AppendRepeat('-', 76).AppendNewline().AppendSpaces(3);
        out.AppendTextWidth("MorvekId", -33).AppendTextWidth("User", -33).AppendText("Interface").AppendNewline();
        break;
    case kListItemINP:
        out.AppendSpaces(3).AppendRepeat('-', 76).AppendNewline().AppendSpaces(3);
        out.AppendTextWidth("Number", -23).AppendText("CD").AppendNewline();
        break;
    case kListItemCLNUM:
        out.AppendSpaces(5).AppendRepeat('-', 74).AppendNewline().AppendSpaces(5);
        out.AppendTextWidth("Number", -33).AppendText("CtiCluster").AppendNewline();
        break;
    case kListItemICAUSE:
        out.AppendSpaces(5).AppendRepeat('-', 74).AppendNewline().AppendSpaces(5);
        out.AppendTextWidth("Location", -12).AppendTextWidth("Reason", -12).AppendText("State").AppendNewline();
        break;
    case kListItemTUPR:
        out.AppendSpaces(5).AppendRepeat('-', 74).AppendNewline().AppendSpaces(5);
        out.AppendTextWidth("Destination Port", -25).AppendText("Alias Port (Translated)").AppendNewline();
        break;
    default:
        out.AppendSpaces(5).AppendRepeat('-', 74).AppendNewline();
        break;
    }
    return out.GetLength();
}

// Resumable handler: listCmd.refStep picks the step and listCmd.scan the position inside it. Each
// pass emits at most one reference, all referring rule lists, or one table. It then commits the
// text and returns MoreOutput(self) so the session calls it again. scan is advanced before
// returning so the next pass resumes after the hit, and a fallthrough sets up the next step's
// start. listCmd.found spans all passes and is reset only in step 0.
CliResult CCliSession::ShowListReferences(const CliNode*)
{
    const Handler self = &CCliSession::ShowListReferences;
    const uint32_t listId = listCmd.listId;
    char name[40] = {};
    switch (listCmd.refStep) {
    case 0:
        // A list whose name can't be read or is empty ends the command with message 168.
        if (ListGetName(listId, scratchB, sizeof scratchB) != 0 || scratchB[0] == '\0')
            return ReportMessage(168);
        out.AppendText("   REFERRED IN: ").AppendNewline();
        listCmd.found = false;
        [[fallthrough]];
    case 1: {
        // refStep moves to 2 before any output, so the pass after the rule lists goes straight to
        // resources.
        listCmd.refStep = 2;
        listCmd.scan = 0;
        uint8_t ids[kListMaxId] = {};
        uint32_t count = kListMaxId;
        // count goes in as the room in ids and comes back as the number of referring rule lists.
        if (ListReferencingRules(listId, &count, ids) && count > 0) {
            listCmd.found = true;
            for (uint32_t i = 0; i < count; ++i) {
                ListGetName(ids[i], name, sizeof name);
                out.AppendText("   - LIST:").AppendText(name).AppendNewline();
            }
            CommitOutput();
            return MoreOutput(self);
        }
        [[fallthrough]];
    }
    case 2:
        for (; listCmd.scan <= kLastResourceSlot; ++listCmd.scan) {
            uint16_t type = 0;
            uint16_t number = 0;
            // A slot counts only when it is in use, readable and refers to the list; CfgYield runs
            // for every slot.
            const bool uses = ResSlotUsed(listCmd.scan) && ResGetAt(listCmd.scan, &type, &number) == 0 &&
                              ResUsesList(listId, type, number);
            CfgYield();
            if (uses) {
                listCmd.found = true;
                ResNameToString(type, number, name);
                out.AppendText("   - RES:").AppendText(name).AppendNewline();
                ++listCmd.scan;
                CommitOutput();
                return MoreOutput(self);
            }
        }
        listCmd.refStep = 3;
        listCmd.scan = 1;
        [[fallthrough]];
    case 3:
        for (; listCmd.scan <= kLastCtiPort; ++listCmd.scan) {
            if (CtiPortUsesList(static_cast<uint16_t>(listCmd.scan), listId)) {
                listCmd.found = true;
                out.AppendText("   - CTIP:").AppendUInt(listCmd.scan).AppendNewline();
                ++listCmd.scan;
                CommitOutput();
                return MoreOutput(self);
            }
        }
        listCmd.refStep = 4;
        listCmd.scan = UserFirstRowIndex();
        // Users run from UserFirstRowIndex up to, not including, the user table's row count, which
        // is fixed when the step starts.
        listCmd.scanEnd = TabRowCount(kUserTable);
        [[fallthrough]];
    case 4:
        for (; listCmd.scan < listCmd.scanEnd; ++listCmd.scan) {
            if (UserNameByIndex(listCmd.scan, name) == 0 && UserUsesList(listCmd.scan, listId)) {
                listCmd.found = true;
                out.AppendText("   - USER:").AppendText(name).AppendNewline();
                ++listCmd.scan;
                CommitOutput();
                return MoreOutput(self);
            }
        }
        listCmd.refStep = 5;
        listCmd.scan = kFirstTable;
        [[fallthrough]];
    case 5:
        for (; listCmd.scan <= kLastTable; ++listCmd.scan) {
            const uint32_t table = listCmd.scan;
            if (SkippedTable(table))
                continue;
            // Text left from an earlier step, such as the REFERRED IN heading when nothing else
            // was found, is committed in a pass of its own before any table is searched. scan
            // isn't advanced, so the same table is taken up in the next pass.
            if (out.GetLength() > 0) {
                CommitOutput();
                return MoreOutput(self);
            }
            uint32_t rows[kRowRoom];
            uint32_t count = kRowRoom;
            // count goes in as kRowRoom and comes back as the number of referring rows; a
            // referring table with count 0 prints its description alone.
            const bool uses = TabFindListRefs(table, listId, rows, &count);
            CfgYield();
            if (!uses)
                continue;
            listCmd.found = true;
            out.AppendText("   - ").AppendText(TabDescription(table));
            if (count > 0) {
                out.AppendText(", ");
                const uint32_t indent = out.GetLength();
                // Rule rows are shown by owner, USER: for ownerKind 1 and GROUP: otherwise, with
                // PR giving the rule's place among its owner's rules from 1: row 12 with first
                // owner row 10 gives PR:3. Rows whose owner name or first rule can't be found are
                // left out.
                if (table == kCfRules) {
                    bool first = true;
                    for (uint32_t i = 0; i < count; ++i) {
                        const cCfRuleRecord* rule =
                            reinterpret_cast<const cCfRuleRecord*>(TabGetRow(kCfRules, rows[i]));
                        uint32_t firstRow = 0;
                        if (!rule || CtiCfGetOwnerName(rows[i], name, sizeof name) != 0 ||
                            CtiCfFindOwnerFirstRule(rule->ownerKind, rule->ownerId, &firstRow) != 0)
                            continue;
                        if (!first)
                            out.AppendNewline().AppendSpaces(indent);
                        first = false;
                        out.AppendText(rule->ownerKind == 1 ? "USER:" : "GROUP:").AppendText(name);
                        out.AppendText(", PR:").AppendUInt(rows[i] - firstRow + 1);
                    }
                } else {
                    // Other tables list row names after the key name, except IP-ban rows, which
                    // stand alone.
                    if (table != kIpBan)
                        out.AppendText(TabKeyName(table)).AppendChar(':');
                    const uint32_t column = out.GetLength();
                    uint32_t lineStart = 0;
                    char text[40];
                    for (uint32_t i = 0; i < count; ++i) {
                        RowText(table, rows[i], text, sizeof text);
                        // length counts the comma that follows every name but the last.
                        const uint32_t length = static_cast<uint32_t>(std::strlen(text)) + (i + 1 < count ? 1 : 0);
                        // A name that would pass kRightEdge starts a new line, indented to the
                        // column of the first name: 70 characters since lineStart plus "Defaults,"
                        // (9) make 79 and wrap.
                        if (out.GetLength() - lineStart + length > kRightEdge) {
                            out.AppendNewline();
                            lineStart = out.GetLength();
                            out.AppendSpaces(column);
                        }
                        out.AppendText(text);
                        if (i + 1 < count)
                            out.AppendChar(',');
                    }
                }
            }
            out.AppendNewline();
            ++listCmd.scan;
            CommitOutput();
            return MoreOutput(self);
        }
        // After the last table, the general settings are checked in this same pass.
        listCmd.refStep = 6;
        [[fallthrough]];
    default:
        break;
    }
    // Two system parameters, each read as one byte through SysGetParam, are listed when they hold
    // this list's id.
    static constexpr struct {
        uint16_t param;
        const char* line;
    } kGeneral[] = {{39, "   - System General, SYS-MAIL-TO-LIST"}, {34, "   - System General, CF-MAIL-TO-LIST"}};
    for (const auto& g : kGeneral) {
        uint8_t value = 0;
        uint32_t length = 1;
        if (SysGetParam(1, g.param, &value, &length) == CFG_SUCCESS && value == listId) {
            listCmd.found = true;
            out.AppendText(g.line).AppendNewline();
        }
    }
    // Shown only when no step in any pass found a reference.
    if (!listCmd.found)
        out.AppendText("   *** NO REFERENCEs FOUND !!! ***").AppendNewline();
    // When all lists are being shown, control returns to the list display, with or without content
    // as showsContent says; otherwise the output ends here.
    if (listCmd.allLists) {
        CommitOutput();
        return MoreOutput(listCmd.showsContent ? &CCliSession::CmdShowList : &CCliSession::CmdShowLists);
    }
    return FinishOutput(out);
}
