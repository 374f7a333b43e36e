// The NAT alias commands: A, C, S, M and D NAT, and the help of D NAT.
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/nat_alias.h"
#include "lists/list_names.h"

namespace {

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgFull = 204;
constexpr CliMessageCode kMsgEmpty = 205;
constexpr CliMessageCode kMsgNotPresent = 206;
constexpr uint32_t kHelpShowNat = 67;
constexpr uint32_t kHelpMoveNat = 68;
constexpr uint32_t kListingWidth = 10;
constexpr uint16_t kNatPortType = 162;
constexpr uint32_t kLastPriority = 254;
constexpr uint32_t kDescrMax = 70;

}  // namespace

// Each row gives a keyword, its help text, the table and a field number; the all-null row ends the
// list. The table feeds ParseIdArgWord in NatParsePriority and ListParamTable in HelpShowNat.
constexpr CliParamDesc CliNatAliasParamTable[] = {
    {"DESCR:", "Entry description.\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").\r\n           Note: it is displayed only when not empty.", kNatAliasTable, 2, 0},
    {"INAT:", "Input NAT [NONE, IN (or INSIDE), OUT (or OUTSIDE), VPN, DMZ]\r\n           Values can be joined using ',' (comma) and must be different\r\n           from ONAT zones.", kNatAliasTable, 3, 0},
    {"ONAT:", "Output NAT [NONE, IN (or INSIDE), OUT (or OUTSIDE), VPN, DMZ]\r\n           Values can be joined using ',' (comma) and must be different\r\n           from INAT zones.", kNatAliasTable, 16, 0},
    {"ADD:", "Address translation type [SRC, DST]", kNatAliasTable, 4, 0},
    {"SNET:", "Source Network IP address [0.0.0.0, 1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x] and mask length [0-32] or * or the name of\r\n           an IP/IR/RU/MR list for network IP addresses between single quotes\r\n           or \"Ip-nnn\", where 'nnn' is an IP resource index in [1..999].\r\n           (E.g. * or 192.168.0.1/32 or 'ListName' or Ip-23)", kNatAliasTable, 5, 0},
    {"DNET:", "Destination Network IP address [0.0.0.0, 1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x] and mask length [0-32] or * or the name of\r\n           an IP/IR/RU/MR list for network IP addresses between single quotes\r\n           or \"Ip-nnn\", where 'nnn' is an IP resource index in [1..999].\r\n           (E.g. * or 192.168.0.1/32 or 'ListName' or Ip-23)", kNatAliasTable, 6, 0},
    {"ANET:", "Alias network IP address [0.0.0.0, 1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x] and mask length [0-32] or \"OUT-IP\" or \"Ip-nnn\",\r\n           where 'nnn' is an IP resource index in [1..999].\r\n           (E.g. 192.168.0.1/32 or OUT-IP or Ip-1).\r\n           Value \"OUT-IP\" is allowed only for ADD:SRC.", kNatAliasTable, 7, 0},
    {"SRES:", "Source IP resource [Ip-1..Ip-999, *, NONE]", kNatAliasTable, 8, 0},
    {"DRES:", "Destination IP resource [Ip-1..Ip-999, *, NONE]", kNatAliasTable, 9, 0},
    {"PAT:", "Port address translation [NO, YES]", kNatAliasTable, 10, 0},
    {"PROT:", "Allowed IP protocols [ICMP, TCP, UDP, *, NONE].   <Only for PAT:YES>\r\n           Values can be joined using ',' (comma).", kNatAliasTable, 11, 0},
    {"SPO:", "Allowed source TCP/UDP port(s):            <Only for PROT:*|TCP|UDP>\r\n           a single port mnemonic or decimal value [1..65535] or two port\r\n           values separated by ':' (colon) or * (Any port) or the name of a\r\n           TUP/RU/MR list between single quotes.\r\n           (E.g. 22 or SSH or 1:1024 or * or 'List')", kNatAliasTable, 12, 0},
    {"DPO:", "Allowed destination TCP/UDP port(s):       <Only for PROT:*|TCP|UDP>\r\n           a single port mnemonic or decimal value [1..65535] or two port\r\n           values separated by ':' (colon) or * (Any port) or the name of a\r\n           TUP/RU/MR list between single quotes or the name of a TUPR list\r\n           between double single quotes.\r\n           (E.g. 22 or SSH or 1:1024 or * or 'List' or ''tupr-list'')\r\n           TUPR lists can be used only when ADD:DST.\r\n           When 'DPO' refer to a TUPR list, 'APO' is not allowed.", kNatAliasTable, 13, 0},
    {"APO:", "Alias source or destination TCP/UDP port:  <Only for PROT:*|TCP|UDP>\r\n           a single port mnemonic or decimal value [1..65535] or * (leaves\r\n           the port unchanged) or AUTO (for ADD:SRC assigns a dynamic and\r\n           currently unused port number, for ADD:DST behaves like *)\r\n           (E.g. SSH or 22 or * or AUTO)\r\n           The aliased port is 'SPO' for ADD:SRC records and 'DPO' for ADD:DST.\r\n           When 'DPO' refer to a TUPR list, 'APO' is not allowed.", kNatAliasTable, 14, 0},
    {"TOUT:", "Translation time-out [SYS, 60..65535 sec]", kNatAliasTable, 15, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Only the keywords and help texts of these rows are used, by HelpShowNat; the actual filter
// parsing is done token by token in ParseNatFilters.
constexpr CliParamDesc kNatFilterTable[] = {
    {"PR:", "NAT alias entry priority                                  <Optional>\r\n           One value in the range [0..254] or a range of values 'xx-yy'\r\n           or a list of values 'xx,yy,...' separated by ',' (comma) or\r\n           A or ALL.", kNatAliasTable, 0, 0},
    {"DESCR:", "Scan the description for the occurrence of the given      <Optional>\r\n           substring. Case-insensitive match.\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").", kNatAliasTable, 0, 0},
    {"INAT:", "Input NAT [NONE, IN (or INSIDE), OUT (or OUTSIDE), VPN, DMZ]\r\n           Values can be joined using ',' (comma).                   <Optional>", kNatAliasTable, 0, 0},
    {"ONAT:", "Output NAT [NONE, IN (or INSIDE), OUT (or OUTSIDE), VPN, DMZ]\r\n           Values can be joined using ',' (comma).                   <Optional>", kNatAliasTable, 0, 0},
    {"ADD:", "Address translation type [SRC, DST]                       <Optional>", kNatAliasTable, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};
// Maps an argument keyword to the record field its value goes to. SIP: and SRES: both map to
// kNatSres, and DIP: and DRES: both map to kNatDres, so either spelling sets the same field.
struct ArgKeyword {
    const char* keyword;
    uint16_t field;
};
// SetNatAliasParams takes the first row whose keyword is a prefix of the token. Every keyword ends
// in ':' and none is the start of another, so the order of rows does not change which one matches.
constexpr ArgKeyword kArgKeywords[] = {
    {"DESCR:", kNatDescr}, {"INAT:", kNatInZones}, {"ONAT:", kNatOutZones}, {"ADD:", kNatAddKind},
    {"SNET:", kNatSnet},   {"DNET:", kNatDnet},    {"ANET:", kNatAnet},     {"SIP:", kNatSres},
    {"SRES:", kNatSres},   {"DIP:", kNatDres},     {"DRES:", kNatDres},     {"PAT:", kNatPat},
    {"PROT:", kNatProt},   {"SPO:", kNatSpo},      {"DPO:", kNatDpo},       {"APO:", kNatApo},
    {"TOUT:", kNatTout},
};

// Compares the start of text with prefix, folding only text to upper case, so prefix must be upper
// case: HasPrefix("inat:in", "INAT:") is true. A text shorter than prefix stops at its terminating
// zero, which differs from any prefix character, so nothing past the end is read.
bool HasPrefix(const char* text, const char* prefix) {
    for (; *prefix; ++prefix, ++text) {
        const char c = *text >= 'a' && *text <= 'z' ? static_cast<char>(*text - 'a' + 'A') : *text;
        if (c != *prefix)
            return false;
    }
    // Reached when every prefix character matched; whatever follows the prefix in text is left for
    // the caller to parse.
    return true;
}

// The D NAT filter kept in the session between the pieces of output.
struct cNatFilter {
    // Holds the filter values in the same fields a row uses, so Matches can compare them field by
    // field.
    cNatAlias image;
    // The PR: range; Clear sets it to 0..kLastPriority so a command without PR: covers every
    // priority.
    uint16_t first;
    uint16_t last;
    // Flags telling which of the image fields came from the command; fields without a flag are
    // ignored by Matches.
    uint8_t inGiven, outGiven, addGiven, descrGiven;

    // Called at the start of each D NAT parse, so no filter value from an earlier command survives
    // into the next listing.
    void Clear() {
        first = 0;
        last = kLastPriority;
        NatAliasSetDefaults(image, 0);
        inGiven = outGiven = addGiven = descrGiven = 0;
    }
    // Only the field filters count here; a PR: range alone leaves this false, so
    // ShowNatAliasesNext prints no no-match message for it.
    bool IsSet() const { return inGiven || outGiven || addGiven || descrGiven; }
    // A row must pass every given filter. Zones and kind are compared as whole values, not for
    // overlap.
    bool Matches(const cNatAlias& row) const {
        if (inGiven && row.inZones != image.inZones)
            return false;
        if (outGiven && row.outZones != image.outZones)
            return false;
        if (addGiven && row.addKind != image.addKind)
            return false;
        if (descrGiven) {
            // row.descr may fill its whole array with no terminating zero, so it is copied into a
            // zeroed buffer one byte longer before the text search.
            char text[sizeof row.descr + 1] = {};
            std::memcpy(text, row.descr, strnlen(row.descr, sizeof row.descr));
            // An empty DESCR: filter selects only rows with no description rather than every row.
            if (image.descr[0] == '\0')
                return text[0] == '\0';
            // Otherwise the row matches when the filter text occurs anywhere in the description,
            // ignoring case.
            return TxtFindNoCase(text, image.descr) != nullptr;
        }
        return true;
    }
};
// A single file-scope object: ParseNatFilters refills it, and every later ShowNatAliasesNext call
// of the same paged listing reads it.
cNatFilter g_filter;

// Copies a raw byte array of exactly sizeof(T) bytes into a T with memcpy, so packed record fields
// can be read regardless of alignment; the array-reference parameter makes a size mismatch fail to
// compile.
template <typename T>
T Get(const uint8_t (&bytes)[sizeof(T)]) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Writes one network column; last marks the alias (ANET:) column, which ends the line. The checks
// run in a fixed order: an any network outside the alias column, then list name, then IP resource,
// then an any network in the alias column, then address and mask.
void AppendNet(cTextStream& out, const cNatNet& net, bool last) {
    char text[32] = {};
    if (net.IsAny() && !last) {
        out.AppendTextWidth("*", -19);
        return;
    }
    if (net.list != 0) {
        char name[kListNameTextSize] = {};
        ListFormatName(net.list, name, true);
        out.AppendTextWidth(name, -19);
        return;
    }
    if (net.ipRes != kNatResNone) {
        std::snprintf(text, sizeof text, "Ip-%u", net.ipRes);
        if (last)
            out.AppendText(text);
        else
            out.AppendTextWidth(text, -16);
        return;
    }
    // In the alias column an any network without a list or resource is shown as OUT-IP, the ANET:
    // value its help describes.
    if (last && net.IsAny()) {
        out.AppendText("OUT-IP");
        return;
    }
    TxtAppendIPv4Prefix(out, net.address, net.mask);
    // Only columns that are followed by another one get the separating space.
    if (!last)
        out.AppendChar(' ');
}

// The three label lines match the three lines NatAppendAliasRow writes for each entry, and both
// end with the same 79-dash separator.
void NatAppendListHeader(cTextStream& out) {
    out.AppendRepeat('-', 79).AppendNewline();
    out.AppendText("PR: [DESCR:]").AppendNewline();
    out.AppendText("    INAT:         ADD: SNET:              DNET:              ANET:").AppendNewline();
    out.AppendText("    ONAT:              SPO:               DPO:               APO:          PAT:").AppendNewline();
    out.AppendText("    SRES:   DRES:      PROT:              TOUT:").AppendNewline();
    out.AppendRepeat('-', 79).AppendNewline();
}

// Writes one entry as up to three lines plus a separator: priority and optional description, then
// zones, kind and networks, then output zones, ports and PAT, and a third line only when the test
// further down finds a non-default value.
void NatAppendAliasRow(uint32_t priority, const cNatAlias& row, cTextStream& out) {
    char text[64] = {};
    out.AppendUIntWidth(priority, -4);
    char descr[sizeof row.descr + 1] = {};
    std::memcpy(descr, row.descr, strnlen(row.descr, sizeof row.descr));
    // With a description the priority line ends here and the next line is indented four columns;
    // without one, the INAT column follows the four-column priority on the same line.
    if (descr[0] != '\0')
        out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline().AppendSpaces(4);
    NatFormatZones(row.inZones, text, sizeof text, false);
    out.AppendTextWidth(text, -14).AppendTextWidth(NatAddKindName(row.addKind), -5);
    AppendNet(out, Get<cNatNet>(row.srcNet), false);
    AppendNet(out, Get<cNatNet>(row.dstNet), false);
    AppendNet(out, Get<cNatNet>(row.aliasNet), true);
    out.AppendNewline();
    out.AppendSpaces(4);
    NatFormatZones(row.outZones, text, sizeof text, false);
    out.AppendTextWidth(text, -19);
    const cNatPorts dpo = Get<cNatPorts>(row.dstPorts);
    // Port columns are filled only when pat is 1 and protocols has any of the bits in 6. Otherwise
    // 52 spaces (19 + 19 + 14) stand in for them so that PAT: stays under its header.
    if (row.pat == 1 && (row.protocols & 6) != 0) {
        NatAliasFormatPorts(Get<cNatPorts>(row.srcPorts), text);
        out.AppendTextWidth(text, -19);
        NatAliasFormatPorts(dpo, text);
        out.AppendTextWidth(text, -19);
        // The alias port column is left blank when DPO: names a TUPR list, since APO: is not
        // allowed then.
        if (dpo.IsTuprList())
            text[0] = '\0';
        else
            NatAliasFormatAliasPort(Get<cNatAliasPort>(row.aliasPort), text);
        out.AppendTextWidth(text, -14);
    } else {
        out.AppendSpaces(52);
    }
    out.AppendText(KwNoYesName(row.pat)).AppendNewline();
    // The third line is written when srcRes or dstRes is not kNatResAny, when a PAT entry has
    // protocols other than 7, or when timeout is non-zero; an entry without any of these takes
    // only two lines.
    if (row.srcRes != kNatResAny || row.dstRes != kNatResAny || (row.pat == 1 && row.protocols != 7) ||
        row.timeout != 0) {
        out.AppendSpaces(4);
        NatAliasFormatRes(row.srcRes, text);
        out.AppendTextWidth(text, -8);
        NatAliasFormatRes(row.dstRes, text);
        out.AppendTextWidth(text, -11);
        // PROT: is shown only for PAT entries; 19 spaces otherwise keep TOUT: in its column.
        if (row.pat == 1) {
            NatAliasFormatProt(row.protocols, text);
            out.AppendTextWidth(text, -19);
        } else {
            out.AppendSpaces(19);
        }
        // A timeout of 0 is shown as SYS, the word the TOUT: help uses for the system value.
        if (row.timeout == 0)
            out.AppendText("SYS");
        else
            out.AppendUInt(row.timeout);
        out.AppendNewline();
    }
    out.AppendRepeat('-', 79).AppendNewline();
}

void NatAppendShowSyntax(cTextStream& out) {
    out.AppendText("D NAT                                Display all NAT alias entries").AppendNewline();
    out.AppendText("D NAT filter:val [filter:val]        Display any NAT alias entry matching").AppendNewline();
    out.AppendText("                                     the specified filter(s)").AppendNewline().AppendNewline();
}

}  // namespace

// Steps the cursor back one token so ParseIdArgWord reads the priority word there. The parsed
// number is left in state.index, which every caller reads next, and prWord receives the word for
// error messages; moreAllowed tells whether parameter tokens may follow it. The cursor > 0 test
// keeps the unsigned cursor from wrapping at the first token.
CliResult CCliSession::NatParsePriority(bool moreAllowed, char* prWord)
{
    if (cursor > 0)
        --cursor;
    return ParseIdArgWord("PR:", CliNatAliasParamTable, "NAT alias entry", moreAllowed, prWord);
}

// A NAT inserts a new entry at the given priority and then applies any parameters that follow. If
// a parameter fails, the entry is removed again, so the table is left as it was.
CliResult CCliSession::AddNatAlias(const CliNode*)
{
    if (!TabExists(kNatAliasTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    char prWord[CLI_TOKEN_SIZE] = {};
    const CliResult parsed = NatParsePriority(true, prWord);
    if (parsed != 0)
        return parsed;
    uint32_t n = state.index;
    // Priorities above kLastPriority are refused before the table is touched.
    if (n > kLastPriority)
        return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    const uint32_t count = TabRowCount(kNatAliasTable);
    // The capacity check comes before clamping, so a full table reports kMsgFull whatever priority
    // was given.
    if (count >= kNatAliasRows)
        return ReportMessage(kMsgFull);
    // A priority past the end appends: with 3 entries, A NAT 10 inserts at 3, and that clamped
    // index is used from here on.
    if (n > count)
        n = count;
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    // The table's modified and refreshed flags are saved before the insert so a failed add can put
    // them back.
    TabSaveModified(kNatAliasTable, &modified, &refreshed);
    if (NatAliasInsert(n) != CFG_SUCCESS)
        return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    // With no parameters the new entry keeps whatever NatAliasInsert stored in it.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // newEntry is true here, which turns on the SNET default rule in SetNatAliasParams.
    const CliResult r = SetNatAliasParams(n, true);
    if (r == 0)
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // A parameter error undoes the insert. If the removal also fails, the parameter error output
    // is dropped and an invalid-value message is shown instead.
    if (NatAliasRemove(n) != CFG_SUCCESS) {
        out.Clear();
        return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    }
    // The flags are restored only after a successful removal, so the table reads as unchanged to
    // anything checking them.
    TabRestoreModified(kNatAliasTable, modified, refreshed);
    return r;
}

// C NAT removes the entry at the given priority; moreAllowed is false, so no tokens may follow it.
CliResult CCliSession::ClearNatAlias(const CliNode*)
{
    char prWord[CLI_TOKEN_SIZE] = {};
    const CliResult parsed = NatParsePriority(false, prWord);
    if (parsed != 0)
        return parsed;
    const uint32_t count = TabRowCount(kNatAliasTable);
    if (count == 0)
        return ReportMessage(kMsgEmpty);
    const uint32_t n = state.index;
    // The priority must be within the allowed range and below the current row count.
    if (n > kLastPriority || n >= count)
        return ReportMessage(kMsgNotPresent);
    if (NatAliasRemove(n) != CFG_SUCCESS)
        return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// S NAT changes the parameters of an existing entry. Unlike A NAT it requires at least one
// parameter, and there is no rollback: tokens stored before a failing one stay stored.
CliResult CCliSession::SetNatAlias(const CliNode*)
{
    if (!TabExists(kNatAliasTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    char prWord[CLI_TOKEN_SIZE] = {};
    const CliResult parsed = NatParsePriority(true, prWord);
    if (parsed != 0)
        return parsed;
    const uint32_t n = state.index;
    if (n > kLastPriority || n >= TabRowCount(kNatAliasTable))
        return ReportMessage(kMsgNotPresent);
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const CliResult r = SetNatAliasParams(n, false);
    return r != 0 ? r : ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// M NAT moves an entry to another priority. The checks run in order: parse, service present, both
// priorities in range, source row present, no trailing tokens, then the move itself, whose failure
// is blamed on the target word.
CliResult CCliSession::MoveNatAlias(const CliNode*)
{
    CliMovePriorities m;
    if (const CliResult r = ParseMovePriorities(kHelpMoveNat, &m))
        return r;
    if (!TabExists(kNatAliasTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (m.from > kLastPriority)
        return ReportMessage(CLI_MSG_INVALID_VALUE, Token(m.firstAt));
    if (m.to > kLastPriority)
        return ReportMessage(CLI_MSG_INVALID_VALUE, Token(m.secondAt));
    if (!TabRowExists(kNatAliasTable, m.from))
        return ReportMessage(kMsgNotPresent);
    if (const CliResult r = ReportTrailingTokens(kHelpMoveNat))
        return r;
    if (NatAliasMove(m.from, m.to) != CFG_SUCCESS)
        return ReportMessage(CLI_MSG_INVALID_VALUE, Token(m.secondAt));
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Parses the text into the record's binary form with NatAliasParseField and then stores it. length
// goes into the parse as the buffer size and is passed on by pointer, so the store receives
// whatever size the parse left. The result is 0 on success, otherwise the result of the reported
// message, so callers only test for non-zero.
CliResult CCliSession::NatSetAliasText(uint32_t row, uint16_t field, const char* value, const char* token)
{
    uint8_t data[512] = {};
    uint32_t length = sizeof data;
    int r = NatAliasParseField(field, value, data, &length);
    if (r == CFG_SUCCESS)
        r = TabSetParam(kNatAliasTable, row, field, data, &length);
    return r == CFG_SUCCESS ? 0 : ReportStoreResult(static_cast<uint32_t>(r), token);
}

// Applies the parameter tokens from cursor onwards to row. The zones go first, in a pass of their
// own, so INAT: and ONAT: are checked against each other before anything is stored. Every other
// token is then stored in command order, and a failing token returns with the earlier ones already
// stored.
CliResult CCliSession::SetNatAliasParams(uint32_t row, bool newEntry)
{
    const char* inToken = nullptr;
    const char* outToken = nullptr;
    // Only the zone tokens are picked out here; if one is given twice, the last occurrence wins.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        if (HasPrefix(Token(i), "INAT:"))
            inToken = Token(i);
        if (HasPrefix(Token(i), "ONAT:"))
            outToken = Token(i);
    }
    cNatAlias current{};
    // The stored zones are the baseline, so giving only one of INAT: or ONAT: is checked against
    // the stored value of the other.
    TabGetRecord(kNatAliasTable, row, &current, sizeof current);
    uint8_t inZones = current.inZones;
    uint8_t outZones = current.outZones;
    if (inToken) {
        // The offset of 5 skips the five characters of "INAT:" (and of "ONAT:" below), leaving a
        // value such as "IN,VPN".
        const int r = NatParseZones(inToken + 5, &inZones);
        if (r != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(r), inToken);
    }
    if (outToken) {
        const int r = NatParseZones(outToken + 5, &outZones);
        if (r != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(r), outToken);
    }
    // The overlap test runs only when a zone value changes. Nothing has been stored yet when it
    // fails, so a conflicting command leaves the row untouched.
    if (inZones != current.inZones || outZones != current.outZones) {
        // Any bit shared by the input and output zones is a conflict; the message shows both full
        // zone lists.
        if ((inZones & outZones) != 0) {
            char inText[32] = {};
            char outText[32] = {};
            NatFormatZones(inZones, inText, sizeof inText, false);
            NatFormatZones(outZones, outText, sizeof outText, false);
            out.AppendNewline().AppendNewline().AppendText("CONFLICTING VALUE. 'INAT:").AppendText(inText);
            out.AppendText("' CONFLICTS WITH 'ONAT:").AppendText(outText).AppendText("'").AppendNewline();
            return FinishOutput(out);
        }
        // length is set again before each store because TabSetParam takes it by pointer.
        uint32_t length = 1;
        if (inZones != current.inZones) {
            const int r = TabSetParam(kNatAliasTable, row, kNatInZones, &inZones, &length);
            if (r != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(r), inToken);
        }
        length = 1;
        if (outZones != current.outZones) {
            const int r = TabSetParam(kNatAliasTable, row, kNatOutZones, &outZones, &length);
            if (r != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(r), outToken);
        }
    }
    // For a new entry, an ADD: of kind 1 that comes before any SNET: token also sets SNET to "*".
    // An SNET: token earlier in the command turns this rule off, and one later overwrites the "*".
    bool snetRule = newEntry;
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const ArgKeyword* arg = nullptr;
        for (const ArgKeyword& k : kArgKeywords)
            if (HasPrefix(token, k.keyword)) {
                arg = &k;
                break;
            }
        if (!arg)
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = token + std::strlen(arg->keyword);
        // The record is read again for each token so the checks see earlier tokens of the same
        // command: "PAT:YES PROT:TCP" passes on a non-PAT row, while "PROT:TCP PAT:YES" is refused
        // at PROT:.
        cNatAlias now{};
        TabGetRecord(kNatAliasTable, row, &now, sizeof now);
        const bool pat = now.pat == 1;
        CliResult r = 0;
        switch (arg->field) {
        case kNatDescr: {
            char text[512] = {};
            // A quoted value is unquoted; an unquoted one is copied as it stands, cut to the
            // buffer.
            if (!TxtUnquote(value, text, sizeof text))
                std::strncpy(text, value, sizeof text - 1);
            if (std::strlen(text) > kDescrMax)
                return ReportStoreResult(CFG_INVALID_LENGTH, token);
            // The description is stored zero-padded in 71 bytes, so even a 70-character text keeps
            // a terminating zero.
            char field[71] = {};
            std::memcpy(field, text, std::strlen(text));
            uint32_t length = sizeof field;
            const int s = TabSetParam(kNatAliasTable, row, kNatDescr, field, &length);
            if (s != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(s), token);
            break;
        }
        case kNatInZones:
        // Both zone keywords were already handled in the first pass.
        case kNatOutZones: break;
        case kNatAddKind: {
            uint8_t kind = 0;
            int s = NatParseAddKind(value, &kind);
            uint32_t length = 1;
            if (s == CFG_SUCCESS)
                s = TabSetParam(kNatAliasTable, row, kNatAddKind, &kind, &length);
            if (s != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(s), token);
            if (kind == 1 && snetRule) {
                snetRule = false;
                r = NatSetAliasText(row, kNatSnet, "*", token);
            }
            break;
        }
        case kNatSnet:
            snetRule = false;
            r = NatSetAliasText(row, kNatSnet, value, token);
            break;
        case kNatDnet:
        case kNatAnet: r = NatSetAliasText(row, arg->field, value, token); break;
        case kNatSres:
        case kNatDres: {
            const int s = NatAliasSetRes(row, arg->field, value);
            if (s != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(s), token);
            break;
        }
        case kNatPat: {
            uint8_t yes = 0;
            if (KwParseNoYes(value, &yes) != CFG_SUCCESS)
                return ReportMessage(kMsgBadValue, token);
            uint32_t length = 1;
            const int s = TabSetParam(kNatAliasTable, row, kNatPat, &yes, &length);
            if (s != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(s), token);
            break;
        }
        case kNatProt: {
            if (!pat)
                return ReportMessage(kMsgBadParameter, token);
            const int s = NatAliasSetProt(row, value);
            if (s != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(s), token);
            break;
        }
        case kNatSpo:
        case kNatDpo:
        case kNatApo: {
            if (!pat)
                return ReportMessage(kMsgBadParameter, token);
            // APO: is refused while the stored DPO: names a TUPR list.
            if (arg->field == kNatApo && Get<cNatPorts>(now.dstPorts).IsTuprList())
                return ReportMessage(kMsgBadParameter, token);
            uint8_t data[16] = {};
            uint32_t length = sizeof data;
            int s = NatAliasParseField(arg->field, value, data, &length);
            // A TUPR list in DPO: is accepted only when the stored kind is 1; otherwise it is
            // reported as CFG_OUT_OF_RANGE.
            if (s == CFG_SUCCESS && arg->field == kNatDpo && now.addKind != 1) {
                cNatPorts ports{};
                std::memcpy(&ports, data, sizeof ports);
                if (ports.IsTuprList())
                    s = CFG_OUT_OF_RANGE;
            }
            if (s == CFG_SUCCESS)
                s = TabSetParam(kNatAliasTable, row, arg->field, data, &length);
            if (s != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(s), token);
            break;
        }
        case kNatTout: r = NatSetAliasText(row, kNatTout, value, token); break;
        default: break;
        }
        if (r != 0)
            return r;
    }
    return 0;
}

// Parses the D NAT filter tokens into g_filter and the PR: selection into state; 0 means the
// listing may start.
CliResult CCliSession::ParseNatFilters()
{
    // The listing needs both the Nat port type and the alias table.
    if (!PortTypePresent(kNatPortType) || !TabExists(kNatAliasTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    g_filter.Clear();
    // selectKind is reset so a selection from an earlier command does not carry over.
    state.selectKind = 0;
    bool prGiven = false;
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        if (HasPrefix(token, "PR:")) {
            // PR: may appear only once; the other filters may be repeated, and the last value
            // wins.
            if (prGiven)
                return ReportMessage(kMsgUnexpected, token);
            prGiven = true;
            const uint32_t at = cursor;
            // ParseRangeValue fills state.first, state.last and selectKind and may move the
            // cursor. The cursor is put back afterwards so the loop steps to the next token.
            const CliResult r = ParseRangeValue(token, token + 3, 0, kLastPriority);
            if (r != 0)
                return r;
            cursor = at;
            // With selectKind 14, the single priority given must name an existing row.
            if (state.selectKind == 14 && !TabRowExists(kNatAliasTable, state.first))
                return ReportMessage(kMsgNotPresent);
            g_filter.first = static_cast<uint16_t>(state.first);
            g_filter.last = static_cast<uint16_t>(state.last);
        } else if (HasPrefix(token, "DESCR:")) {
            char text[512] = {};
            if (!TxtUnquote(token + 6, text, sizeof text))
                std::strncpy(text, token + 6, sizeof text - 1);
            if (std::strlen(text) > kDescrMax)
                return ReportStoreResult(CFG_INVALID_LENGTH, token);
            // The field is cleared first so a shorter value leaves no bytes of a longer earlier
            // one.
            std::memset(g_filter.image.descr, 0, sizeof g_filter.image.descr);
            std::memcpy(g_filter.image.descr, text, std::strlen(text));
            g_filter.descrGiven = 1;
        } else if (HasPrefix(token, "INAT:") || HasPrefix(token, "ONAT:")) {
            const bool in = HasPrefix(token, "INAT:");
            // Only the zone field named by the keyword is parsed into the image.
            const int r = NatParseZones(token + 5, in ? &g_filter.image.inZones : &g_filter.image.outZones);
            if (r != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(r), token);
            (in ? g_filter.inGiven : g_filter.outGiven) = 1;
        } else if (HasPrefix(token, "ADD:")) {
            const int r = NatParseAddKind(token + 4, &g_filter.image.addKind);
            if (r != CFG_SUCCESS)
                return ReportStoreResult(static_cast<uint32_t>(r), token);
            g_filter.addGiven = 1;
        } else if (std::strcmp(token, "?") == 0) {
            // A '?' anywhere stops parsing and shows the D NAT help.
            return ShowHelp(kHelpShowNat, cursor);
        } else {
            return ReportMessage(kMsgUnexpected, token);
        }
    }
    return 0;
}

// D NAT writes the status line and the column header, then lets ShowNatAliasesNext produce the
// entries one per page through MoreOutput.
CliResult CCliSession::ShowNatAliases(const CliNode*)
{
    const CliResult r = ParseNatFilters();
    if (r != 0)
        return r;
    state.found = 0;
    // state.index walks from the first to the last position, which is kept in work1; PR:3-5 gives
    // 3..5, and no PR: gives 0..254.
    state.index = g_filter.first;
    state.work1 = g_filter.last;
    CliAppendTableStatusLine(kNatAliasTable, out, 2);
    NatAppendListHeader(out);
    // An empty table ends the listing here with a message, after the header.
    if (TabRowCount(kNatAliasTable) == 0)
        return FinishCentred(out, "*** NO NAT ALIAS ENTRIES CONFIGURED ***");
    CommitOutput();
    return MoreOutput(&CCliSession::ShowNatAliasesNext);
}

// Writes at most one matching entry per call and re-arms itself with MoreOutput. Once the range is
// used up it ends the listing.
CliResult CCliSession::ShowNatAliasesNext(const CliNode*)
{
    out.Clear();
    while (state.index <= state.work1) {
        uint32_t row = state.index;
        // With selectKind 16, state.index is a position in state.values, which holds the priority
        // to show; otherwise the index is the priority itself.
        if (state.selectKind == 16)
            row = state.values[state.index];
        // The index advances before the checks, so skipped rows and shown rows both move the walk
        // on.
        ++state.index;
        cNatAlias entry{};
        // Rows that are out of range, missing, unreadable or not matching are skipped without any
        // output.
        if (row > kLastPriority || !TabRowExists(kNatAliasTable, row) ||
            TabGetRecord(kNatAliasTable, row, &entry, sizeof entry) != CFG_SUCCESS || !g_filter.Matches(entry))
            continue;
        ++state.found;
        NatAppendAliasRow(row, entry, out);
        CommitOutput();
        return MoreOutput(&CCliSession::ShowNatAliasesNext);
    }
    // The no-match message appears only when a field filter was given; a PR: range with no rows
    // just ends the list.
    if (state.found == 0 && g_filter.IsSet())
        return FinishCentred(out, "*** NO NAT ALIAS ENTRY MATCHING FILTER(s) ***");
    return FinishOutput(out);
}

// Writes the D NAT help: the syntax, the filter keywords of kNatFilterTable, then the entry
// parameters, which ListParamTable lists starting at helpIndex.
CliResult CCliSession::HelpShowNat(uint32_t helpIndex)
{
    NatAppendShowSyntax(out);
    out.AppendText("Allowed filters:").AppendNewline().AppendNewline();
    for (const CliParamDesc* row = kNatFilterTable; row->keyword; ++row)
        out.AppendTextWidth(row->keyword, -11).AppendText(row->help).AppendNewline();
    out.AppendNewline().AppendText("NAT alias entry").AppendChar(' ').AppendText("parameters:").AppendNewline().AppendNewline();
    return ListParamTable(CliNatAliasParamTable, helpIndex, kListingWidth);
}
