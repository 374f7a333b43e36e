// The finds: F LIST: asks one list or every list whether it holds a value,
// the way the users of the list would match it; F LISTE: searches a number
// in one number list in prefix mode.
#include <cstdio>
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_command_codes.h"
#include "lists/list_names.h"
#include "lists/list_neighbours.h"
#include "lists/list_output.h"
#include "lists/list_service.h"

using namespace lists;

namespace {

// Reasons of a miss.
enum : int {
    kReasonBadSearch = 13,
    kReasonNoService = 10,
    kReasonOutOfRange = 15,
    kReasonBadType = 23,
    kReasonNoList = 31,
    kReasonBadLength = 36,
    kReasonBadValue = 37,
    kReasonNotFound = 39,
    kReasonEmpty = 42,
    kReasonBusy = 144,
};

constexpr uint32_t kShortNumber = sizeof(cPartyNumber);
constexpr uint32_t kLongNumber = sizeof(cLongPartyNumber);
constexpr uint32_t kPairValue = kShortNumber + kLongNumber;
constexpr uint32_t kIsMax = 20;
constexpr uint32_t kClusterNameMax = 8;
// Count of IN2T text characters kept after the 33-character number column; anything beyond is
// replaced by '...'.
constexpr uint32_t kIn2tTextShown = 50;
// Compared with the item without regard to case; it asks for the empty value of the search type.
constexpr const char* kNullItem = "<null>";
constexpr const char* kBadPair = "BAD ITEM VALUE FOR TYPE 'INP' (IT MUST BE 'number,cd')";

// Types whose search needs a check-field code after the type. With no type given, a single list of
// such a type is refused. When walking all lists, such a list keeps search type 0 and reports that
// a type is expected.
bool NeedsCheckField(uint32_t type)
{
    return type == kListItemRU || type == kListItemMR || type == kListItemINR;
}

// Lists of these types never get their matched item printed, only the PRESENT line.
bool IsRuleType(uint32_t type) { return type == kListItemRU || type == kListItemMR; }

// The text of a matched item handed back by a matcher, in the plain form of
// the item type with the widest number columns.
void MatchedText(uint32_t type, const uint8_t* bytes, uint32_t length, char* text, uint32_t size)
{
    // The copy is cut to the row's value size, so a longer match is truncated rather than
    // overrunning it. A conversion failure gives empty text.
    cListItemRow row{};
    std::memcpy(row.value, bytes, length < sizeof row.value ? length : sizeof row.value);
    if (row.ToText(type, text, size, false, true, true) != 0)
        text[0] = '\0';
}

void AppendMatchingNumber(cTextStream& out, const char* text)
{
    out.AppendSpaces(5).AppendText("Matching Number:").AppendText(text).AppendNewline();
}

// The number of an IN or INP item, and its CD for a pair.
void AppendPairLines(cTextStream& out, const uint8_t* match)
{
    // Each number is rendered into its own 40-byte buffer. The header and value rows share a
    // 23-wide first column, so 'CD' sits above the called number.
    char number[40] = {};
    char cd[40] = {};
    reinterpret_cast<const cPartyNumber*>(match)->ToText(number);
    reinterpret_cast<const cLongPartyNumber*>(match + kShortNumber)->Format(cd);
    out.AppendSpaces(3).AppendTextWidth("Number", -23).AppendText("CD").AppendNewline();
    out.AppendSpaces(3).AppendTextWidth(number, -23).AppendText(cd).AppendNewline();
}

// The lines of the item that matched in a list of the given type.
void AppendMatchedItem(cTextStream& out, uint32_t type, const uint8_t* match, uint32_t length)
{
    char text[512] = {};
    switch (type) {
    // A TUPR match is two 16-bit ports, destination first. A second port of zero prints as '*'.
    case kListItemTUPR: {
        uint16_t ports[2] = {};
        std::memcpy(ports, match, length < sizeof ports ? length : sizeof ports);
        out.AppendSpaces(5).AppendText("Matching item: ");
        IpAppendServicePort(ports[0], out);
        out.AppendChar(',');
        if (ports[1] == 0)
            out.AppendChar('*');
        else
            IpAppendServicePort(ports[1], out);
        out.AppendNewline();
        return;
    }
    case kListItemIN: {
        // At most kLongNumber bytes are copied, and the last digit byte is forced to zero so
        // Format stops inside the record.
        cLongPartyNumber number{};
        std::memcpy(&number, match, length < kLongNumber ? length : kLongNumber);
        number.digits[sizeof number.digits - 1] = '\0';
        AppendMatchingNumber(out, number.Format(text));
        return;
    }
    case kListItemINN:
        MatchedText(type, match, length, text, sizeof text);
        AppendMatchingNumber(out, text);
        return;
    case kListItemCLNUM: {
        // Only the number has a width here: the item text's pad after the cluster name is dropped.
        MatchedText(type, match, length, text, sizeof text);
        size_t end = std::strlen(text);
        while (end > 0 && text[end - 1] == ' ')
            --end;
        text[end] = '\0';
        out.AppendSpaces(5).AppendTextWidth("Number", -33).AppendText("CtiCluster").AppendNewline();
        out.AppendSpaces(5).AppendText(text).AppendNewline();
        return;
    }
    case kListItemOPC:
        MatchedText(type, match, length, text, sizeof text);
        out.AppendSpaces(3).AppendTextWidth("MorvekId", -33).AppendTextWidth("User", -33).AppendText("Interface");
        out.AppendNewline().AppendSpaces(3).AppendText(text).AppendNewline();
        return;
    case kListItemINR:
        MatchedText(type, match, length, text, sizeof text);
        out.AppendSpaces(3).AppendTextWidth("Number", -33).AppendTextWidth("Chk", -4).AppendTextWidth("CD", -33);
        out.AppendText("CG").AppendNewline().AppendSpaces(3).AppendText(text).AppendNewline();
        return;
    case kListItemIN2T:
        MatchedText(type, match, length, text, sizeof text);
        // With 33 + 50 = 83 or more characters, '...' and its terminator are written at offset 83,
        // so at most 86 characters are printed.
        if (std::strlen(text) >= 33 + kIn2tTextShown)
            std::memcpy(text + 33 + kIn2tTextShown, "...", 4);
        out.AppendSpaces(3).AppendTextWidth("Number", -33).AppendText("Text").AppendNewline();
        out.AppendSpaces(3).AppendText(text).AppendNewline();
        return;
    case kListItemINP:
        // A match shorter than a full pair holds only the calling number, so only that number is
        // shown; otherwise both halves are printed.
        if (length < kPairValue) {
            char number[40] = {};
            cPartyNumber n{};
            std::memcpy(&n, match, length < kShortNumber ? length : kShortNumber);
            AppendMatchingNumber(out, n.ToText(number));
        } else {
            AppendPairLines(out, match);
        }
        return;
    // Other types print nothing after the PRESENT line.
    default:
        return;
    }
}

}  // namespace

// Runs in steps. The first call (subPos 0) parses the command and returns through MoreOutput to
// itself. Each later call checks one list id, appends its result, and either asks for another call
// or finishes.
CliResult CCliSession::CmdFindItem(const CliNode*)
{
    const Handler self = &CCliSession::CmdFindItem;
    if (state.subPos == 0) {
        listCmd = {};
        state.subPos = 1;
        // Steps back to the token before the cursor. The text after its first five characters is
        // the list selector: a token 'LIST:A' gives 'A', and a token shorter than five characters
        // gives an empty selector.
        if (cursor > 0)
            --cursor;
        const char* token = Token(cursor);
        const char* value = std::strlen(token) >= 5 ? token + 5 : "";
        // An empty selector shows help when the next token is '?'; otherwise the whole token is
        // reported as a bad value.
        if (value[0] == '\0') {
            ++cursor;
            if (std::strcmp(Token(cursor), "?") == 0)
                return ShowHelp(kHelpFind, cursor);
            return ReportMessage(kMsgBadValue, token);
        }
        // By default the walk covers ids 1 to kListMaxId; a named list narrows it to that single
        // id.
        listCmd.visited = 0;
        listCmd.listId = 1;
        listCmd.lastId = kListMaxId;
        if (!TxtEqualNoCase(value, "A") && !TxtEqualNoCase(value, "ALL")) {
            ++cursor;
            uint8_t id = 0;
            if (const CliResult r = ParseListArg(kHelpFind, nullptr, &id, false))
                return r;
            listCmd.listId = listCmd.lastId = id;
        } else {
            listCmd.allLists = true;
        }
        ++cursor;
        uint32_t help = 0;
        if (HasHelpToken(&help))
            return ShowHelp(kHelpFind, help);
        // Refused before any item parsing when no list holds any item row.
        if (ListItemUsedRows() == 0)
            return ReportMessage(kMsgNoItems);
        if (cursor >= tokenCount)
            return ReportMessage(kMsgParameterExpected, "<Item>");
        // The item is kept in listCmd without quotes, because the later per-list calls reuse it.
        TxtStripQuotes(Token(cursor++), listCmd.item, sizeof listCmd.item);
        if (listCmd.item[0] == '\0')
            return ReportMessage(kMsgBadItemValue);
        // With no type token, a single list is searched with its own type. For all lists, findType
        // stays zero, and each list falls back to its own type in the later steps.
        if (cursor >= tokenCount) {
            if (!listCmd.allLists) {
                uint8_t type = 0;
                if (ListGetItemType(listCmd.listId, &type) != 0)
                    return ReportMessage(kMsgBadConfiguration);
                if (NeedsCheckField(type))
                    return ReportMessage(kMsgParameterExpected, "<Item-Type>");
                listCmd.findType = type;
            }
        } else {
            uint8_t type = 0;
            if (ListTypeParse(Token(cursor++), &type) != 0)
                return ReportMessage(kMsgBadType);
            listCmd.findType = type;
            if (cursor >= tokenCount) {
                // The check field is required only for RU, MR and INR; other types may end here.
                if (NeedsCheckField(type))
                    return ReportMessage(kMsgParameterExpected, "<ChkField>");
            } else if (type == kListItemOPC) {
                if (!TxtEqualNoCase(Token(cursor), "Local"))
                    return ReportMessage(kMsgInvalidValue, Token(cursor));
                listCmd.local = 1;
                if (++cursor < tokenCount)
                    return ReportMessage(kMsgUnexpected, Token(cursor));
            } else if (NeedsCheckField(type)) {
                uint8_t code = 0;
                if (ListParseReplaceCode(Token(cursor), &code) != 0)
                    return ReportMessage(kMsgInvalidValue, Token(cursor));
                listCmd.checkField = code;
                if (++cursor < tokenCount)
                    return ReportMessage(kMsgUnexpected, Token(cursor));
            } else {
                return ReportMessage(kMsgUnexpected, Token(cursor));
            }
        }
        // The first step only writes a blank line. subPos is now 1, so the next call goes straight
        // to the list walk.
        out.Clear();
        out.AppendNewline();
        CommitOutput();
        return MoreOutput(self);
    }

    // Ids with no row in the list table are skipped without any output.
    while (listCmd.listId <= listCmd.lastId && !TabRowExists(kListTableId, listCmd.listId))
        ++listCmd.listId;
    // Once past the last id the command ends. visited counts every existing list tried, so the
    // 'not executed' line appears only when no list existed in the range.
    if (listCmd.listId > listCmd.lastId) {
        if (listCmd.visited == 0)
            out.AppendNewline().AppendText("FIND NOT EXECUTED ON ANY LIST");
        return FinishOutput(out);
    }
    // Post-increment, so the next call resumes at the following id.
    const uint32_t id = listCmd.listId++;
    uint8_t ownType = 0;
    ListGetItemType(id, &ownType);
    // A search type given on the command wins; otherwise the list's own type is used, except for
    // check-field types, which keep 0. Example: all lists, no type, an RU list. Type stays 0, no
    // case below runs, reason stays kReasonOutOfRange, and the default report prints PARAMETER
    // '<Type>' EXPECTED.
    uint32_t type = listCmd.findType;
    if (type == 0 && !NeedsCheckField(ownType))
        type = ownType;
    const bool oneList = !listCmd.allLists;
    // The buffer is cleared and matchLength starts as its capacity, since ListMatch gets it as an
    // in/out length.
    std::memset(listCmd.match, 0, sizeof listCmd.match);
    uint32_t matchLength = sizeof listCmd.match;
    const char* item = listCmd.item;
    bool matched = false;
    // Kept when parsing fails or no matcher runs. called marks that a service matcher ran, so its
    // own failure reason is fetched afterwards.
    int reason = kReasonOutOfRange;
    bool called = false;
    // Wraps ListMatch for the current list. Without output, a null buffer is passed and
    // matchLength is zeroed, so no matched item lines are printed later.
    auto match = [&](uint32_t kind, const void* value, uint32_t length, uint32_t flag, const void* number,
                     const void* cd, bool withOutput) {
        called = true;
        if (!withOutput)
            matchLength = 0;
        return ListMatch(id, kind, value, length, flag, number, cd, withOutput ? listCmd.match : nullptr,
                         withOutput ? &matchLength : nullptr);
    };
    // For '<null>' in any letter case, an empty value of length 0 is searched and the shown item
    // becomes '<null>'. INP has no empty form: it prints the pair error and ends the whole
    // command, even when walking all lists.
    if (TxtEqualNoCase(item, kNullItem)) {
        if (type == kListItemINP) {
            out.Clear();
            out.AppendNewline().AppendText(kBadPair).AppendNewline();
            return FinishOutput(out);
        }
        matched = match(type, "", 0, listCmd.checkField, nullptr, nullptr, true);
        item = kNullItem;
    } else {
        cListItemRow row{};
        switch (type) {
        case kListItemIN:
        case kListItemCLNUM:
        case kListItemINR:
        case kListItemIN2T:
        case kListItemINN: {
            cLongPartyNumber number{};
            if (ListParseLongNumber(item, &number) != 0) {
                reason = kReasonBadValue;
                break;
            }
            // Only the record length of the parsed number is passed, not the size of the whole
            // struct.
            const uint32_t length = ListNumberRecordLength(reinterpret_cast<const uint8_t*>(&number), kLongNumber);
            matched = match(type, &number, length, listCmd.checkField, nullptr, nullptr, true);
            break;
        }
        case kListItemIS: {
            const size_t n = std::strlen(item);
            // Texts over 20 characters fail with the length reason. Otherwise two bytes of 255
            // precede the text, so 'abc' is sent as 5 bytes.
            if (n > kIsMax) {
                reason = kReasonBadLength;
                break;
            }
            uint8_t value[kIsMax + 2] = {255, 255};
            std::memcpy(value + 2, item, n);
            matched = match(kListItemIS, value, static_cast<uint32_t>(n + 2), listCmd.checkField, nullptr, nullptr,
                            true);
            break;
        }
        case kListItemEC: {
            // A numeric item is taken as a cluster id; anything else is a name of at most eight
            // characters, looked up by name.
            uint16_t cluster = 0;
            bool known = ValParseU16(item, &cluster);
            if (!known) {
                if (std::strlen(item) > kClusterNameMax) {
                    reason = kReasonBadValue;
                    break;
                }
                known = CtiClusFindByName(item, &cluster);
            }
            // An unknown cluster ends a single-list search with its own message. When walking all
            // lists, it only marks this list as not found.
            if (!known) {
                if (oneList)
                    return ReportMessage(kMsgNoCluster);
                reason = kReasonNotFound;
                break;
            }
            called = true;
            matched = ListMatchCluster(id, cluster);
            break;
        }
        case kListItemIP:
        case kListItemIR: {
            uint32_t address = 0;
            if (!ValParseIPv4(item, &address)) {
                reason = kReasonBadValue;
                break;
            }
            called = true;
            matched = ListMatchIpAddress(id, address);
            break;
        }
        case kListItemCR: {
            uint16_t resType = 0;
            int32_t number = 0;
            // The resource number must fit in 16 bits; negative values or values above 0xFFFF
            // count as a bad value.
            if (ResParseName(item, &resType, &number, false) != 0 || number < 0 || number > 0xFFFF) {
                reason = kReasonBadValue;
                break;
            }
            called = true;
            matched = ListMatchResource(id, resType, static_cast<uint16_t>(number));
            break;
        }
        case kListItemTUP:
        case kListItemTUPR: {
            uint16_t port = 0;
            if (IpParseServicePort(item, &port) != 0) {
                reason = kReasonBadValue;
                break;
            }
            // TUPR goes through ListMatch, so its matched port pair can be printed. TUP uses the
            // port matcher, which hands back no item.
            if (type == kListItemTUPR) {
                matched = match(kListItemTUPR, &port, 2, 0, nullptr, nullptr, true);
            } else {
                called = true;
                matched = ListMatchPort(id, port);
            }
            break;
        }
        case kListItemIPT: {
            uint16_t protocol = 0;
            // The protocol must fit in one byte, so values above 255 are a bad value.
            if (IpParseProtocol(item, &protocol) != 0 || protocol > 0xFF) {
                reason = kReasonBadValue;
                break;
            }
            called = true;
            matched = ListMatchProtocol(id, static_cast<uint8_t>(protocol));
            break;
        }
        case kListItemMAC: {
            uint8_t mac[6] = {};
            if (!ValParseMac(item, mac, sizeof mac)) {
                reason = kReasonBadValue;
                break;
            }
            // MAC is matched without output, so only the PRESENT line is printed for it.
            matched = match(kListItemMAC, mac, sizeof mac, 0, nullptr, nullptr, false);
            break;
        }
        case kListItemICMPT: {
            uint8_t icmp = 0;
            if (IpParseIcmpType(item, &icmp) != 0) {
                reason = kReasonBadValue;
                break;
            }
            called = true;
            matched = ListMatchIcmpType(id, icmp);
            break;
        }
        case kListItemOPC:
        case kListItemICAUSE:
        case kListItemINP: {
            // These three types are parsed as a whole row. A bad INP pair on a single list prints
            // the pair error and ends; when walking all lists it only marks a bad value.
            if (!row.FromText(type, item, nullptr)) {
                if (type == kListItemINP && oneList) {
                    out.Clear();
                    out.AppendText("\r\n\r\n").AppendText(kBadPair).AppendNewline();
                    return FinishOutput(out);
                }
                reason = kReasonBadValue;
                break;
            }
            if (type == kListItemOPC) {
                // OPC passes a fixed 67 bytes of the row with the 'Local' flag. ICAUSE passes 5
                // bytes without output.
                matched = match(kListItemOPC, row.value, 67, listCmd.local, nullptr, nullptr, true);
            } else if (type == kListItemICAUSE) {
                matched = match(kListItemICAUSE, row.value, 5, 0, nullptr, nullptr, false);
            } else {
                // INP searches by the called number stored after the short calling number, using
                // its record length, and passes both halves as number and cd.
                const uint8_t* cd = row.value + kShortNumber;
                matched = match(kListItemINP, cd, ListNumberRecordLength(cd, kLongNumber), 0, row.value, cd, true);
            }
            break;
        }
        case kListItemRU:
        case kListItemMR:
        case kListItemXN:
        case kListItemXU:
        case kListItemTXT:
            matched = match(type, item, static_cast<uint32_t>(std::strlen(item)), listCmd.checkField, nullptr,
                            nullptr, true);
            break;
        default:
            break;
        }
    }
    // When a matcher ran and missed, its own result replaces the local reason; parse failures keep
    // the reason set above.
    if (called && !matched)
        reason = ListLastMatchResult();

    // Counted even when the item failed to parse for this list.
    ++listCmd.visited;
    char name[40] = {};
    ListGetName(id, name, sizeof name);
    // The header names the list's own type, while the failure texts below name the search type.
    out.AppendNewline().AppendText("LIST:").AppendText(name).AppendText(" (").AppendText(ListTypeShortName(ownType));
    out.AppendText("), ");
    if (matched) {
        out.AppendText("THE ITEM '").AppendText(item).AppendText("' IS PRESENT").AppendNewline();
        // Matched item lines appear only for a single list, only when the matcher returned bytes,
        // and never for rule lists.
        if (oneList && matchLength != 0 && !IsRuleType(ownType))
            AppendMatchedItem(out, ownType, listCmd.match, matchLength);
        CommitOutput();
        return MoreOutput(self);
    }
    const char* shortType = ListTypeShortName(type);
    switch (reason) {
    case kReasonBadSearch:
        out.AppendText("BAD SEARCH PARAMETERS");
        break;
    case kReasonBadType:
        out.AppendText("ITEM TYPE INCOMPATIBLE WITH LIST TYPE");
        break;
    case kReasonNoList:
        out.AppendText("LIST NOT PRESENT");
        break;
    case kReasonBadLength:
        out.AppendText("BAD ITEM LENGTH FOR TYPE '").AppendText(shortType).AppendChar('\'');
        break;
    case kReasonBadValue:
        out.AppendText("BAD ITEM VALUE FOR TYPE '").AppendText(shortType).AppendChar('\'');
        break;
    case kReasonNotFound:
        out.AppendText("ITEM '").AppendText(item).AppendText("' NOT FOUND");
        break;
    case kReasonEmpty:
        out.AppendText("ITEM '").AppendText(item).AppendText("' NOT FOUND").AppendNewline();
        out.AppendText("LIST IS EMPTY");
        break;
    // A busy service ends the whole command; every other outcome moves on to the next list.
    case kReasonBusy:
        out.AppendText("SERVICE IS BUSY, PLEASE TRY LATER").AppendNewline();
        return FinishOutput(out);
    // Any other code, including kReasonOutOfRange, lands here.
    default:
        out.AppendText(type != 0 ? "FIND NOT EXECUTED" : "PARAMETER '<Type>' EXPECTED");
        break;
    }
    out.AppendNewline();
    CommitOutput();
    return MoreOutput(self);
}

// Runs in one call for a single list. It parses the list, the item and an optional type, calls
// ListItemsMatch once and prints the outcome with any matched number.
CliResult CCliSession::CmdFindItemPrefix(const CliNode*)
{
    uint8_t id = 0;
    if (const CliResult r = ParseListArg(kHelpFindPrefix, nullptr, &id, true))
        return r;
    ++cursor;
    uint32_t help = 0;
    if (HasHelpToken(&help))
        return ShowHelp(kHelpFindPrefix, help);
    if (ListItemUsedRows() == 0)
        return ReportMessage(kMsgNoItems);
    if (cursor >= tokenCount)
        return ReportMessage(kMsgParameterExpected, "<Item>");
    // Zero-filled, then a bounded copy, so the item is always terminated even when truncated.
    std::memset(listCmd.item, 0, sizeof listCmd.item);
    std::strncpy(listCmd.item, Token(cursor++), sizeof listCmd.item - 1);
    const char* item = listCmd.item;
    uint8_t listType = 0;
    if (ListGetItemType(id, &listType) != 0)
        return ReportMessage(kMsgBadConfiguration);
    uint8_t type = 0;
    // Without a type token, only IN and INN lists may be searched, both as IN; any other list
    // needs the type named.
    if (cursor < tokenCount) {
        if (ListTypeParse(Token(cursor++), &type) != 0)
            return ReportMessage(kMsgBadType);
    } else if (listType == kListItemIN || listType == kListItemINN) {
        type = kListItemIN;
    } else {
        return ReportMessage(kMsgParameterExpected, "<Item-Type>");
    }
    if (cursor < tokenCount)
        return ReportMessage(kMsgUnexpected, Token(cursor));

    std::memset(listCmd.match, 0, sizeof listCmd.match);
    uint32_t matchLength = sizeof listCmd.match;
    int result = 0;
    // '<null>' searches a long number set by InitAny with all digits cleared. INP cannot be empty
    // and gets the pair error.
    if (TxtEqualNoCase(item, kNullItem)) {
        if (type == kListItemINP) {
            out.Clear();
            out.AppendText("\r\n\r\n").AppendText(kBadPair).AppendNewline();
            return FinishOutput(out);
        }
        cLongPartyNumber empty{};
        empty.InitAny();
        std::memset(empty.digits, 0, sizeof empty.digits);
        result = ListItemsMatch(1, reinterpret_cast<const uint8_t*>(&empty), id, nullptr, nullptr, listCmd.match,
                                &matchLength);
    } else if (type == kListItemINP) {
        cListItemRow row{};
        if (!row.FromText(kListItemINP, item, nullptr)) {
            out.Clear();
            out.AppendText("\r\n\r\n").AppendText(kBadPair).AppendNewline();
            return FinishOutput(out);
        }
        const uint8_t* cd = row.value + kShortNumber;
        result = ListItemsMatch(1, cd, id, row.value, cd, listCmd.match, &matchLength);
    } else if (type == kListItemIN) {
        cLongPartyNumber number{};
        if (ListParseLongNumber(item, &number) != 0) {
            out.Clear();
            out.AppendText("\r\n\r\nBAD ITEM VALUE FOR TYPE 'IN'").AppendNewline();
            return FinishOutput(out);
        }
        result = ListItemsMatch(1, reinterpret_cast<const uint8_t*>(&number), id, nullptr, nullptr, listCmd.match,
                                &matchLength);
    } else {
        return ReportMessage(kMsgOnlyNumberTypes);
    }

    out.Clear();
    out.AppendText("\r\n\r\n");
    // The texts map 0 to no match, 1 to full and 2 to partial; any other value prints an error
    // line.
    switch (result) {
    case 0:
        out.AppendText("NO MATCH: THE ITEM '").AppendText(item).AppendText("' IS NOT PRESENT");
        break;
    case 1:
        out.AppendText("FULL MATCH: THE ITEM '").AppendText(item).AppendText("' IS PRESENT");
        break;
    case 2:
        out.AppendText("INCOMPLETE MATCH: THE ITEM '").AppendText(item).AppendText("' IS ONLY PARTIALLY PRESENT");
        break;
    default:
        out.AppendText("ERROR: UNKNOWN RESULT");
        break;
    }
    out.AppendNewline();
    // Matched lines follow only a full or partial match whose length fits the buffer, and never
    // for rule lists.
    if ((result == 1 || result == 2) && matchLength != 0 && matchLength <= sizeof listCmd.match &&
        !IsRuleType(listType)) {
        char text[512] = {};
        // The pair layout needs both the list type and the search type to be INP. INN lists use
        // their item text; everything else is read as a long number with a forced terminator.
        if (listType == kListItemINP && type == kListItemINP) {
            AppendPairLines(out, listCmd.match);
        } else if (listType == kListItemINN) {
            MatchedText(kListItemINN, listCmd.match, matchLength, text, sizeof text);
            AppendMatchingNumber(out, text);
        } else {
            cLongPartyNumber number{};
            std::memcpy(&number, listCmd.match, matchLength < kLongNumber ? matchLength : kLongNumber);
            number.digits[sizeof number.digits - 1] = '\0';
            AppendMatchingNumber(out, number.Format(text));
        }
    }
    return FinishOutput(out);
}
