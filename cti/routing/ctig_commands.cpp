// Hunt group commands: A, C, S and D CTIG, with the group parameter table
// that their help lists.
#include <cstdio>
#include <cstring>

#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/number_patterns.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/routing/route_target.h"
#include "cti/sys/cti_sys_service.h"
#include "lists/list_names.h"

#define CTIG_MEMBER_OUT_HELP(k) "See routing help for range. Set \"" k "\" to disable and hide."

// Each row gives keyword, help text, owning table, field ID and help section. Rows whose owner is
// 0 are section headings printed verbatim, and the null row ends the scan in
// ShowCtiGroupParamHelpNext. Section 1 IDs are group record fields as written by SetGroupParam (2,
// 3, 70, 4, 5). Sections 2 and 3 use member field IDs matching kMemberKeywords, and P1:..P64: uses
// member field 1, the target.
extern const CliParamDesc CliCtiGroupParamTable[] = {
    {"DESCR:",
     "Entry description."
     "\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\")."
     "\r\n           Note: it is displayed only when not empty.",
     4148, 2, 1},
    {"S:",
     "Scan method when the group is used for OUTPUT side of calls [R, P, M]"
     "\r\n           R=Round Robin, P=Position Priority, M=Multicast",
     4148, 3, 1},
    {"R:",
     "Rule to proceed with next port [IN, ST, EU, UN, 'listname']"
     "\r\n           IN = Internal (any cause with locations 0xF0..0xFF)"
     "\r\n           ST = Standard (any cause with locations 0xF0..0xFF + causes "
     "\r\n                0x92, 0xA2-0xAF, 0xC1-0xCF, 0xD1-0xDF with other locations)"
     "\r\n           EU = End-User (any cause except 0x91 and 0x93 with any location)"
     "\r\n           UN = Unconditional (any cause with any location)"
     "\r\n           'listname' = an ICAUSE/RU/MR list.",
     4148, 70, 1},
    {"MC:", "Maximal number of simultaneous calls [1..255, MAX]", 4148, 4, 1},
    {"P:", "Enable/disable the CTIPs in the group for call pickup [YES, NO]", 4148, 5, 1},
    {"P1:..P64:",
     "Input/output port/group/cluster [# or NONE, 1..600, Iax, Sip,"
     "\r\n           Disa, Vo, Vm, Mix, G0..G32, PBX, cluster name or EC/RU/MR list"
     "\r\n           name between single quotes]"
     "\r\n           The cluster name must correspond to an existing CTI cluster."
     "\r\n           The list name must correspond to an existing EC/RU/MR list.",
     4148, 1, 1},
    {"\r\n- Output only ----------------------------------------------------------------"
     "\r\nThe parameters of this section replace the correspondent parameters of the"
     "\r\nrouting when the group is configured in OUT: field of the routing, and when"
     "\r\nthey are enabled."
     "\r\n"
     "\r\nA parameter is enabled by setting a valid value (e.g. CDO:123) and is"
     "\r\ndisabled by setting an empty value (e.g. CDO: ).",
     "", 0, 0, 2},
    {"CDO:", CTIG_MEMBER_OUT_HELP("CDO:"), 4148, 2, 2},
    {"CGO:", CTIG_MEMBER_OUT_HELP("CGO:"), 4148, 4, 2},
    {"SDO:", CTIG_MEMBER_OUT_HELP("SDO:"), 4148, 3, 2},
    {"SGO:", CTIG_MEMBER_OUT_HELP("SGO:"), 4148, 5, 2},
    {"RGO:", CTIG_MEMBER_OUT_HELP("RGO:"), 4148, 6, 2},
    {"T301:", CTIG_MEMBER_OUT_HELP("T301:"), 4148, 11, 2},
    {"\r\n- Input or Output ------------------------------------------------------------"
     "\r\nThe parameters of this section replace the correspondent parameters of the"
     "\r\nrouting when the group is configured in any of GI:/POI:/SR: and OUT: fields of"
     "\r\nthe routing, and when they are enabled."
     "\r\n"
     "\r\nA parameter is enabled by setting a valid value (e.g. SP:6400) and is"
     "\r\ndisabled by setting an empty value (e.g. SP: )"
     "\r\n"
     "\r\nFor GI:/POI:/SR: the correspondent parameters are SP:/CODERS:/DJ:/MJ: ."
     "\r\n"
     "\r\nFor OUT: the correspondent parameters are SPOUT:/CODERSOUT:/DJOUT:/MJOUT: .",
     "", 0, 0, 3},
    {"SP:", CTIG_MEMBER_OUT_HELP("SP:"), 4148, 7, 3},
    {"CODERS:", CTIG_MEMBER_OUT_HELP("CODERS:"), 4148, 8, 3},
    {"DJ:", CTIG_MEMBER_OUT_HELP("DJ:"), 4148, 9, 3},
    {"MJ:", CTIG_MEMBER_OUT_HELP("MJ:"), 4148, 10, 3},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Message codes passed to ReportMessage; group 0 is answered with the two read-only codes.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgTableFull = 255;
constexpr CliMessageCode kMsgTableEmpty = 256;
constexpr CliMessageCode kMsgExists = 257;
constexpr CliMessageCode kMsgNotPresent = 258;
constexpr CliMessageCode kMsgReadOnlyDelete = 259;
constexpr CliMessageCode kMsgReadOnlyModify = 260;
// Help codes for ShowHelp: add, clear, set, show, and show with an ID: argument.
constexpr uint32_t kHelpAdd = 77, kHelpClear = 78, kHelpSet = 79, kHelpShow = 80, kHelpShowId = 81;
// Keyword column width given to CliAppendParamHelpLine in the parameter help.
constexpr uint32_t kHelpWidth = 10;
// Printed above and below the heading and after each group entry.
constexpr char kSeparator[] = "----------------------------------+------------------------------------------------";

// A member keyword: with colon "P" and 1 or 2 digits before it; without,
// "P" and the number as the whole rest. 0 when the token is none.
uint32_t MemberOf(const char* token, bool withColon) {
    // "P12:" with withColon gives 12, and "P12" without it gives 12. "P123:" gives 0 because the
    // loop reads a third digit and the check refuses it. "P:" gives 0, so the pickup keyword never
    // selects a member. A leading zero counts as a digit, so "P07:" gives 7. Only the text up to
    // the colon is checked here.
    if (token[0] != 'P' && token[0] != 'p') return 0;
    uint32_t n = 0, digits = 0;
    const char* p = token + 1;
    // At most three digits are read, enough to tell a two-digit number from a longer one while
    // keeping n small.
    for (; *p >= '0' && *p <= '9' && digits < 3; ++p, ++digits) n = n * 10 + static_cast<uint32_t>(*p - '0');
    if (digits == 0 || digits > 2 || n < 1 || n > kCtiGroupMembers) return 0;
    // With a colon the next character must be ':'; without one the token must end right after the
    // digits.
    return (withColon ? *p == ':' : *p == '\0') ? n : 0;
}

// Group-wide parameters; kGroupKeywords maps both the long and the short spelling to each.
enum class GroupKey { Descr, Scan, Rule, MaxCon, Pickup };
struct cGroupKeyword {
    const char* keyword;
    GroupKey key;
};
// CtigParseParams searches this in order before any member keyword, and the first keyword
// CtiTokenValue finds in the token wins.
constexpr cGroupKeyword kGroupKeywords[] = {
    {"DESCR:", GroupKey::Descr}, {"SCAN:", GroupKey::Scan},     {"S:", GroupKey::Scan},
    {"RULE:", GroupKey::Rule},   {"R:", GroupKey::Rule},        {"MAXCON:", GroupKey::MaxCon},
    {"MC:", GroupKey::MaxCon},   {"PICKUP:", GroupKey::Pickup}, {"P:", GroupKey::Pickup},
};
struct cMemberKeyword {
    const char* keyword;
    uint32_t field;
};
// Member field IDs, the same numbers as the section 2 and 3 rows of CliCtiGroupParamTable and the
// cases of ParseMemberValue.
constexpr cMemberKeyword kMemberKeywords[] = {
    {"CDO:", 2}, {"SDO:", 3}, {"CGO:", 4}, {"SGO:", 5}, {"RGO:", 6},
    {"SP:", 7},  {"CODERS:", 8}, {"DJ:", 9}, {"MJ:", 10}, {"T301:", 11},
};

// Parses one group-wide value and writes it to the group's row. A parser failure comes back as its
// CfgError code, and nothing is written.
CfgError SetGroupParam(uint32_t group, GroupKey key, const char* value) {
    switch (key) {
    case GroupKey::Descr: {
        char text[256] = {};
        // A value TxtUnquote cannot unquote is taken as typed, cut to 255 bytes by the buffer.
        if (!TxtUnquote(value, text, sizeof text)) std::snprintf(text, sizeof text, "%s", value);
        if (std::strlen(text) > 70) return CFG_INVALID_LENGTH;
        // The field is always written at its full 71 bytes, zero-padded, so the stored text keeps
        // a terminating zero.
        char field[71] = {};
        std::memcpy(field, text, std::strlen(text));
        uint32_t length = sizeof field;
        return TabSetParam(kCtiGroupTable, group, 2, field, &length);
    }
    case GroupKey::Scan: {
        uint8_t code = 0;
        if (const int r = CtiGroupParseScan(value, &code); r != 0) return static_cast<CfgError>(r);
        uint32_t length = 1;
        return TabSetParam(kCtiGroupTable, group, 3, &code, &length);
    }
    case GroupKey::Rule: {
        // Byte 0 holds a list ID for a quoted list name; otherwise byte 1 holds a built-in rule
        // code. The unused byte stays 0, which is how AppendGroup tells the two apart. Example:
        // 'name' stores {id, 0}, and ST stores {0, code}.
        uint8_t rule[2] = {0, 0};
        if (ListIsQuotedName(value)) {
            if (const int r = ListIdFromQuotedName(value, &rule[0]); r != 0) return static_cast<CfgError>(r);
        } else if (const int r = CtiGroupParseRule(value, &rule[1]); r != 0) {
            return static_cast<CfgError>(r);
        }
        uint32_t length = sizeof rule;
        return TabSetParam(kCtiGroupTable, group, 70, rule, &length);
    }
    case GroupKey::MaxCon: {
        uint8_t n = 0;
        // MAX, NOMAX and NOMX store 0, which AppendGroup prints as MAX. A typed 0 is refused, so 0
        // in the table only means no limit.
        if (!TxtEqualNoCase(value, "MAX") && !TxtEqualNoCase(value, "NOMAX") && !TxtEqualNoCase(value, "NOMX")) {
            if (!ValParseU8(value, &n)) return CFG_INVALID_VALUE;
            if (n == 0) return CFG_OUT_OF_RANGE;
        }
        uint32_t length = 1;
        return TabSetParam(kCtiGroupTable, group, 4, &n, &length);
    }
    // AppendGroup prints a stored 1 as YES and anything else as NO.
    case GroupKey::Pickup: return CliSetFieldNoYes(kCtiGroupTable, static_cast<uint16_t>(group), 5, value);
    }
    // Reached only for a key value outside the enum.
    return CFG_INVALID_VALUE;
}

// The stored form of a member field's value: 0 and the bytes, else a code.
int ParseMemberValue(uint32_t field, const char* value, uint8_t* bytes, uint32_t* length) {
    // The caller supplies a 64-byte buffer. On success the value's bytes go there and *length is
    // set to their size; on failure a nonzero code is returned and *length is left as it was.
    switch (field) {
    case 2: {
        cPartyNumber n{};
        n.InitAny();
        // An empty value, which the help describes as disabling the field, skips parsing and
        // stores the number as InitAny leaves it.
        if (value[0] != '\0') {
            // Typed text longer than 24 characters is refused before parsing; 20 is the limit
            // passed to the parser.
            if (std::strlen(value) > 24) return CFG_INVALID_LENGTH;
            if (const int r = n.ParseAlt(value, false, 20, nullptr); r != 0) return r;
        }
        std::memcpy(bytes, &n, sizeof n);
        *length = sizeof n;
        return 0;
    }
    // CGO and RGO use the full party number form with the same length rules and empty-value
    // handling.
    case 4:
    case 6: {
        cPartyNumberFull n{};
        n.Init();
        if (value[0] != '\0') {
            if (std::strlen(value) > 24) return CFG_INVALID_LENGTH;
            if (const int r = n.ParseAlt(value, false, 20, nullptr); r != 0) return r;
        }
        std::memcpy(bytes, &n, sizeof n);
        *length = sizeof n;
        return 0;
    }
    case 3:
    case 5:
        // Sub-addresses are stored as raw text. Together the two checks allow at most 20
        // characters, so the 21-byte field always ends in a zero byte, and an empty value stores
        // all zeros.
        if (std::strlen(value) > 24) return CFG_INVALID_LENGTH;
        if (std::strlen(value) > 20) return CFG_INVALID_LENGTH;
        std::memset(bytes, 0, 21);
        std::memcpy(bytes, value, std::strlen(value));
        *length = 21;
        return 0;
    case 7:
    case 9:
    case 10: {
        uint16_t v = 0;
        // Field 7 (SP) is a bit rate and fields 9 and 10 (DJ, MJ) are jitter values, all stored as
        // two bytes.
        const int r = field == 7 ? CtiGroupParseBitRate(value, &v) : CtiGroupParseJitter(value, &v);
        if (r != 0) return r;
        std::memcpy(bytes, &v, sizeof v);
        *length = sizeof v;
        return 0;
    }
    case 8: {
        cCtiCoderSet set{};
        // The whole coder set is stored as ParseOrUnset leaves it.
        if (const int r = set.ParseOrUnset(value); r != 0) return r;
        std::memcpy(bytes, &set, sizeof set);
        *length = sizeof set;
        return 0;
    }
    // Field 11, T301, is the only other field kMemberKeywords names; its value is one byte.
    default: {
        uint8_t v = 0;
        if (const int r = CtiGroupParseT301(value, &v); r != 0) return r;
        bytes[0] = v;
        *length = 1;
        return 0;
    }
    }
}

// Column heading for show, laid out as AppendGroup writes entries. It shows the ID and optional
// description, then scan, rule, MC and pickup before the bar. Member targets follow five per line,
// then the details lines.
void AppendHeading(cTextStream& out) {
    out.AppendText(kSeparator).AppendNewline();
    out.AppendText("ID: [DESCR:]").AppendNewline();
    out.AppendText("    S: R:                 MC: P:  |P1       P2       P3       P4       P5       ...").AppendNewline();
    out.AppendText("                                  |...      P62      P63      P64").AppendNewline();
    out.AppendText("    [Px:         CDO:  CGO:  SDO:  SGO:  RGO:  SP:  CODERS:  DJ:  MJ:  T301:      ]").AppendNewline();
    out.AppendText(kSeparator).AppendNewline();
}

// Items of a details line, two blanks apart, wrapped after 66 columns.
struct cWrapped {
    // width counts the columns used on the current line, and first sends the first item out
    // without leading blanks. A wrapped line is indented 17 columns, the 4 blanks plus the
    // 13-column head of AppendMemberDetails. Example: width 60 and a 7-character item give 60 + 7
    // + 2 = 69 > 66, so the item starts a new line.
    cTextStream& out;
    uint32_t width = 0;
    bool first = true;
    void Add(const char* item) {
        const uint32_t n = static_cast<uint32_t>(std::strlen(item));
        if (first) {
            out.AppendText(item);
            width = n;
            first = false;
        } else if (width + n + 2 > 66) {
            out.AppendNewline().AppendSpaces(17).AppendText(item);
            width = n + 2;
        } else {
            out.AppendSpaces(2).AppendText(item);
            width += n + 2;
        }
    }
};

// Copies a fixed-size character field into buffer and terminates it, even when the field fills all
// N bytes with no zero. buffer must hold at least N + 1 bytes.
template <size_t N>
void Terminated(char* buffer, const char (&field)[N]) {
    std::memcpy(buffer, field, strnlen(field, N));
    buffer[strnlen(field, N)] = '\0';
}

// Writes one details line for member n: "Pn:" and its target in a 13-column head. Then comes each
// override field whose bytes differ from a freshly initialised member, wrapped by cWrapped.
void AppendMemberDetails(cTextStream& out, uint32_t n, const cCtiGroupMember& m) {
    char target[40] = {};
    CtiTargetAt(m.target).ToText(target, sizeof target, false);
    char head[64] = {};
    std::snprintf(head, sizeof head, "P%u:%s", static_cast<unsigned>(n), target);
    out.AppendSpaces(4).AppendTextWidth(head, -13);
    // initial holds the member defaults; a field equal to them is taken as disabled and left out.
    cCtiGroupMember initial;
    CtiGroupMemberInit(initial);
    cWrapped items{out};
    char value[64] = {};
    char item[96] = {};
    auto add = [&](const char* keyword) {
        std::snprintf(item, sizeof item, "%s%s", keyword, value);
        items.Add(item);
    };
    // The comma operator runs the formatter first, filling value, and then passes the keyword, so
    // add joins the keyword with that field's text. 30 is the text limit given to the formatter.
    if (std::memcmp(&m.cdo, &initial.cdo, sizeof m.cdo) != 0) add((CtiFormatNumber(&m.cdo, value, 30), "CDO:"));
    if (std::memcmp(&m.cgo, &initial.cgo, sizeof m.cgo) != 0) add((CtiFormatNumberFull(&m.cgo, value, 30), "CGO:"));
    if (std::memcmp(m.sdo, initial.sdo, sizeof m.sdo) != 0) {
        char text[22] = {};
        Terminated(text, m.sdo);
        add((CtiExpandListRefs(text, value, 30), "SDO:"));
    }
    if (std::memcmp(m.sgo, initial.sgo, sizeof m.sgo) != 0) {
        char text[22] = {};
        Terminated(text, m.sgo);
        add((CtiExpandListRefs(text, value, 30), "SGO:"));
    }
    if (std::memcmp(&m.rgo, &initial.rgo, sizeof m.rgo) != 0) add((CtiFormatNumberFull(&m.rgo, value, 30), "RGO:"));
    if (m.sp != initial.sp) add((CtiGroupFormatBitRate(m.sp, value, sizeof value), "SP:"));
    if (std::memcmp(m.coders, initial.coders, sizeof m.coders) != 0) {
        cCtiCoderSet set{};
        std::memcpy(&set, m.coders, sizeof set);
        // value is emptied first because add prints whatever it holds after ToText.
        value[0] = '\0';
        set.ToText(value, sizeof value);
        add("CODERS:");
    }
    if (m.dj != initial.dj) add((CtiGroupFormatJitter(m.dj, value, sizeof value), "DJ:"));
    if (m.mj != initial.mj) add((CtiGroupFormatJitter(m.mj, value, sizeof value), "MJ:"));
    if (m.t301 != initial.t301) add((CtiGroupFormatT301(m.t301, value, sizeof value), "T301:"));
    out.AppendNewline();
}

// Writes one group entry; the description line appears only when the description is not empty.
void AppendGroup(cTextStream& out, uint32_t id, const cCtiGroupRecord& g) {
    out.AppendUIntWidth(id, -4);
    char descr[72] = {};
    Terminated(descr, g.descr);
    if (descr[0] != '\0') out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline().AppendSpaces(4);
    out.AppendTextWidth(CtiGroupScanName(g.scan), -3);
    char rule[kListNameTextSize] = {};
    // A nonzero byte 0 means a list rule, as SetGroupParam stores it; otherwise byte 1 names a
    // built-in rule.
    if (g.rule[0] != 0)
        ListFormatName(g.rule[0], rule, true);
    else
        std::snprintf(rule, sizeof rule, "%s", CtiGroupRuleName(g.rule[1]));
    out.AppendTextWidth(rule, -19);
    // 0 is what SetGroupParam stores for MAX, NOMAX and NOMX.
    if (g.maxCon == 0)
        out.AppendText("MAX");
    else
        out.AppendUIntWidth(g.maxCon, 3);
    out.AppendChar(' ').AppendTextWidth(g.pickup == 1 ? "YES" : "NO", -4).AppendChar('|');
    // lastSet is one past the highest member whose target is not NONE, or 0 when none is set.
    uint32_t lastSet = 0;
    for (uint32_t i = 0; i < kCtiGroupMembers; ++i)
        if (!CtiTargetAt(g.members[i].target).IsPortNone()) lastSet = i + 1;
    char text[40] = {};
    for (uint32_t i = 0; i < kCtiGroupMembers; ++i) {
        // Targets go five per line, and a new line starts only while a set member remains at or
        // after i. Example: if P7 is the last set member, lastSet is 7, so P6..P10 get a second
        // line and the loop stops at i = 10. With no member set, only P1..P5 are shown.
        if (i > 0 && i % 5 == 0) {
            if (i >= lastSet) break;
            out.AppendNewline().AppendSpaces(34).AppendChar('|');
        }
        CtiTargetAt(g.members[i].target).ToText(text, sizeof text, true);
        out.AppendTextWidth(text, -9);
    }
    out.AppendNewline();
    bool details = false;
    for (uint32_t i = 0; i < kCtiGroupMembers; ++i) {
        const cCtiGroupMember& m = g.members[i];
        // Only members with a target and at least one enabled override get a details line. The
        // details header is printed once, before the first of them.
        if (CtiTargetAt(m.target).IsPortNone() || !CtiGroupMemberReplacesAny(m)) continue;
        if (!details)
            out.AppendSpaces(4)
                .AppendText("- Details ---------------------------------------------------------------------")
                .AppendNewline();
        details = true;
        AppendMemberDetails(out, i + 1, m);
    }
    out.AppendText(kSeparator).AppendNewline();
}

}  // namespace

// Shared start of add, clear and set: help first, then the ID: argument, then the service and
// range checks. On 0, state.index holds the group and *idToken the ID token as typed, for error
// messages.
CliResult CCliSession::CtigCommonSteps(uint32_t helpCode, const char** idToken) {
    // The cursor steps back one token, never below 0, before the help check and the ID parse.
    if (cursor > 0) --cursor;
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(helpCode, helpPos);
    // The position is kept before ParseIdArg moves the cursor, so the reported token is the ID
    // token itself.
    const uint32_t at = cursor;
    if (const CliResult r = ParseIdArg("ID:", CliCtiGroupParamTable, "CTI group", true, nullptr)) return r;
    *idToken = Token(at);
    if (!PortTypePresent(kCtiSysPortType) || !TabExists(kCtiGroupTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (state.index > kCtiGroupMax) return ReportMessage(CLI_MSG_INVALID_VALUE, *idToken);
    return 0;
}

CliResult CCliSession::CmdAddCtig(const CliNode*) {
    const char* idToken = nullptr;
    if (const CliResult r = CtigCommonSteps(kHelpAdd, &idToken)) return r;
    const uint32_t group = state.index;
    // A full table or an existing group is reported before anything is written.
    if (TabIsFull(kCtiGroupTable)) return ReportMessage(kMsgTableFull);
    if (TabRowExists(kCtiGroupTable, group)) return ReportMessage(kMsgExists);
    // The group state is saved before the add. If a parameter then fails, the new group is deleted
    // and the state restored. If that delete fails, the collected output is cleared and the
    // delete's error is reported instead. With no parameters the group keeps its defaults.
    uint8_t saved[64] = {};
    CtiGroupSaveState(saved);
    if (const CfgError r = CtiGroupAdd(group); r != CFG_SUCCESS) return ReportStoreResult(r, idToken);
    if (cursor < tokenCount) {
        if (const CliResult r = CtigParseParams(group)) {
            if (const CfgError d = CtiGroupDelete(group); d != CFG_SUCCESS) {
                out.Clear();
                return ReportStoreResult(d, idToken);
            }
            CtiGroupRestoreState(saved);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdClearCtig(const CliNode*) {
    const char* idToken = nullptr;
    if (const CliResult r = CtigCommonSteps(kHelpClear, &idToken)) return r;
    const uint32_t group = state.index;
    // An absent group gets the table-empty or not-present message. Group 0 may exist but is never
    // deleted, and the existence check runs first.
    if (const CliResult absent = ReportRowMissing(kCtiGroupTable, group, kMsgTableEmpty, kMsgNotPresent)) return absent;
    if (group == 0) return ReportMessage(kMsgReadOnlyDelete);
    if (const CfgError r = CtiGroupDelete(group); r != CFG_SUCCESS) return ReportStoreResult(r, idToken);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdSetCtig(const CliNode*) {
    const char* idToken = nullptr;
    if (const CliResult r = CtigCommonSteps(kHelpSet, &idToken)) return r;
    const uint32_t group = state.index;
    if (const CliResult absent = ReportRowMissing(kCtiGroupTable, group, kMsgTableEmpty, kMsgNotPresent)) return absent;
    // Group 0 cannot be modified, and at least one parameter is required. Parameters apply token
    // by token with no rollback, so tokens before a failing one stay written.
    if (group == 0) return ReportMessage(kMsgReadOnlyModify);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = CtigParseParams(group)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// current is the member that member keywords apply to. It stays 0 until a Pn token appears, so a
// member keyword before one is unknown. Group keywords are tried first, so P: is pickup. Example:
// "P3:5 CDO:123 P4 SP:6400" sets P3's target and CDO, then P4's SP. On failure the cursor stays on
// the failing token.
CliResult CCliSession::CtigParseParams(uint32_t group) {
    uint32_t current = 0;
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const cGroupKeyword* key = nullptr;
        for (const cGroupKeyword& k : kGroupKeywords)
            if (CtiTokenValue(token, k.keyword)) {
                key = &k;
                break;
            }
        if (key) {
            const CfgError r = SetGroupParam(group, key->key, CtiTokenValue(token, key->keyword));
            if (r != CFG_SUCCESS) return ReportStoreResult(r, token);
            continue;
        }
        if (const uint32_t n = MemberOf(token, true)) {
            cCtiRouteTarget target{};
            // MemberOf with a colon guarantees the ':' that strchr finds; the target text after it
            // becomes member field 1.
            int r = target.ParseMember(std::strchr(token, ':') + 1);
            uint32_t length = sizeof target;
            if (r == 0) r = CtiGroupSetMemberField(group, n, 1, &target, &length);
            if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
            current = n;
            continue;
        }
        if (const uint32_t n = MemberOf(token, false)) {
            current = n;
            continue;
        }
        if (current == 0) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        if (const CliResult r = CtigParseMemberParam(group, current, token)) return r;
    }
    return 0;
}

// Parses one override for member into a 64-byte buffer and stores it with CtiGroupSetMemberField;
// an unknown keyword is reported without storing.
CliResult CCliSession::CtigParseMemberParam(uint32_t group, uint32_t member, const char* token) {
    const cMemberKeyword* key = nullptr;
    for (const cMemberKeyword& k : kMemberKeywords)
        if (CtiTokenValue(token, k.keyword)) {
            key = &k;
            break;
        }
    if (!key) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
    uint8_t bytes[64] = {};
    uint32_t length = 0;
    if (const int r = ParseMemberValue(key->field, CtiTokenValue(token, key->keyword), bytes, &length); r != 0)
        return ReportStoreResult(static_cast<uint32_t>(r), token);
    const CfgError r = CtiGroupSetMemberField(group, member, key->field, bytes, &length);
    if (r == CFG_SUCCESS) return 0;
    // This error is reported against the member name, e.g. "P4", rather than the token.
    if (r == kCtiGroupPositionNotSet) {
        char position[8] = {};
        std::snprintf(position, sizeof position, "P%u", static_cast<unsigned>(member));
        return ReportStoreResult(r, position);
    }
    return ReportStoreResult(r, token);
}

// Sets up a paged listing, by default every ID from 0 to kCtiGroupMax. An ID: argument goes
// through ParseRangeValue, which sets state.first, state.last and state.selectKind. Only that one
// token may follow the command, and with kind 14 a missing row is reported at once.
CliResult CCliSession::CmdShowCtig(const CliNode*) {
    if (!TabExists(kCtiGroupTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.selectKind = 15;
    state.first = 0;
    state.last = kCtiGroupMax;
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        if (std::strcmp(token, "?") == 0) return ShowHelp(kHelpShow, cursor);
        const char* value = CtiTokenValue(token, "ID:");
        if (!value) return ReportMessage(kMsgBadParameter, token);
        uint32_t helpPos = 0;
        if (HasHelpToken(&helpPos)) return ShowHelp(kHelpShowId, helpPos);
        const uint32_t at = cursor;
        if (const CliResult r = ParseRangeValue(token, value, 0, kCtiGroupMax)) return r;
        cursor = at + 1;
        if (cursor < tokenCount) return ReportMessage(74, Token(cursor));
        if (state.selectKind == 14 && !TabRowExists(kCtiGroupTable, state.first)) return ReportMessage(kMsgNotPresent);
    }
    // index and work1 bound the walk in CmdShowCtigNext; found records whether any group was
    // printed.
    state.index = state.first;
    state.work1 = state.last;
    state.found = 0;
    CliAppendTableStatusLine(kCtiGroupTable, out, 2);
    AppendHeading(out);
    // An empty table ends the listing here, with the centred message under the heading.
    if (TabRowCount(kCtiGroupTable) == 0) return FinishCentred(out, "*** NO CTI GROUPs DEFINED ***");
    CommitOutput();
    return MoreOutput(&CCliSession::CmdShowCtigNext);
}

// Prints at most one group per call and then registers itself again. IDs out of range, without a
// row, or whose record cannot be read are skipped. With kind 16, state.index walks positions in
// state.values rather than IDs.
CliResult CCliSession::CmdShowCtigNext(const CliNode*) {
    out.Clear();
    static cCtiGroupRecord record;
    while (state.index <= state.work1) {
        uint32_t id = state.index;
        if (state.selectKind == 16) id = state.values[state.index];
        ++state.index;
        if (id > kCtiGroupMax || !TabRowExists(kCtiGroupTable, id) ||
            TabGetRecord(kCtiGroupTable, id, &record, sizeof record) != CFG_SUCCESS)
            continue;
        state.found = 1;
        AppendGroup(out, id, record);
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowCtigNext);
    }
    // Reached when the walk ends; if no group in the range was printed, the no-groups message is
    // shown.
    if (state.found == 0) return FinishCentred(out, "*** NO CTI GROUPs DEFINED ***");
    return FinishOutput(out);
}

// Three parts: the group rows, the output-only rows, the input-or-output rows.
CliResult CCliSession::ShowCtiGroupParamHelp(const CliNode*) {
    out.AppendNewline().AppendNewline().AppendText("CTI group parameter(s):").AppendNewline().AppendNewline();
    // Each call of ShowCtiGroupParamHelpNext prints the rows of one section, 1 to 3 in turn.
    state.section = 1;
    return ShowCtiGroupParamHelpNext(nullptr);
}

CliResult CCliSession::ShowCtiGroupParamHelpNext(const CliNode*) {
    const uint8_t section = state.section;
    // Section 1 keeps the title written above. Later calls start from an empty out, because the
    // previous section was already committed.
    if (section > 1) out.Clear();
    for (const CliParamDesc* row = CliCtiGroupParamTable; row->keyword; ++row) {
        if (row->section != section) continue;
        // Rows with owner 0 are headings and are printed as they stand.
        if (row->owner == 0)
            out.AppendText(row->keyword).AppendNewline();
        else
            CliAppendParamHelpLine(out, kHelpWidth, row->keyword, row->help);
    }
    if (section >= 3) return FinishOutput(out);
    state.section = static_cast<uint8_t>(section + 1);
    CommitOutput();
    return MoreOutput(&CCliSession::ShowCtiGroupParamHelpNext);
}
