// Call-forward commands A, C, M, S and F CF of users and groups, with the
// rule parameter words and their setters.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/os/calendar.h"
#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_cti.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/services/cf_commands.h"
#include "cti/services/cf_service.h"
#include "users/user_service.h"

// Each row gives the keyword, help text, table, parameter id and a zero. FindRuleWord scans the
// rows until the null keyword. The TI1:..TI5: row stands for ids 17 to 21, and SetRuleWord
// dispatches on these ids.
extern const CliParamDesc CliCfRuleParamTable[] = {
    {"ADMIN:", "Entry reserved to the Administrator [NO, YES]", kCtiCfTable, 14, 0},
    {"ENABLED:", "Enable/disable this entry [NO, YES]", kCtiCfTable, 3, 0},
    {"IN-USE:", "Activate/deactivate the rule [NO, YES]", kCtiCfTable, 4, 0},
    {"IF:", "Interface type [ANY, CTIP, CLUS, SIP, IAX, VO]", kCtiCfTable, 5, 0},
    {"ACTION:", "Action [NONE, DND, CF, VM]", kCtiCfTable, 9, 0},
    {"CGI:",
     "Incoming Calling Number. Max 20 characters in the range [C, 0..9, *,"
     "\r\n           ?, ^, #] optionally preceded by TON [u, i, n, o, s, h, k], NP"
     "\r\n           [x, e, d, t, l, p], PI [a, r, m, q] and SI [y, v, w, z, j]."
     "\r\n           E.g. 123, 123*, 12?, 12?*, *, #, 'listname', 123'listname'",
     kCtiCfTable, 7, 0},
    {"CDI:",
     "Incoming Called Number. Max 20 characters in the range [C, 0..9, *,"
     "\r\n           ?, ^, #] optionally preceded by TON [u, i, n, o, s, h, k] and"
     "\r\n           NP [x, e, d, t, l, p]."
     "\r\n           E.g. 123, 123*, 12?, 12?*, *, #, 'listname', 123'listname'",
     kCtiCfTable, 6, 0},
    {"RULE:",
     "Rule for call forwarding [ALWAYS, BUSY, NOANS, OTHERS, FORK]. "
     "\r\n           ALWAYS alone, or the others joined by ','.",
     kCtiCfTable, 12, 0},
    {"TOUT:", "Time-out for the 'NOANS' rule [5..180 s]", kCtiCfTable, 13, 0},
    {"DLY:", "Delay for the 'FORK' rule [0..180 s]", kCtiCfTable, 15, 0},
    {"FORK-TYPE:", "Type of the 'FORK' rule [STD, TWIN]", kCtiCfTable, 16, 0},
    {"CGO:",
     "Outgoing Calling Number. USER or max 20 characters optionally"
     "\r\n           preceded by TON, NP, PI and SI attributes."
     "\r\n           E.g. USER, ie123, *, #, 123'cdi', 'cdi'123'cgi.s5', 'sdi'",
     kCtiCfTable, 11, 0},
    {"CDO:",
     "Outgoing Called Number. Max 20 characters in the range [c, C, 0..9, *,"
     "\r\n           #] optionally preceded by TON and NP attributes.",
     kCtiCfTable, 10, 0},
    {"TI1:..TI5:", "Time interval during which the rule has to be applied", kCtiCfTable, 17, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The find words of F CF USER: and GROUP:, in the order CfParseFindArgs reads them.
extern const CliParamDesc CliCfFindParamTable[] = {
    {"IF:", "Interface type [CTIP, CLUS, SIP, IAX, VO]                <Mandatory>", 0, 0, 0},
    {"RULE:",
     "Rule for CF application [ALWAYS, BUSY, NOANS, OTHERS, FORK]."
     "\r\n                                                                     <Optional>",
     0, 0, 0},
    {"CGI:",
     "Incoming Calling Number. Max 20 digits [c, C, 0..9] optionally"
     "\r\n           preceded by TON [u, i, n, o, s, h, k], NP [x, e, d, t, l, p],"
     "\r\n           PI [a, r, m, q] and SI [y, v, w, z, j]."
     "\r\n                                                                     <Optional>",
     0, 0, 0},
    {"CDI:",
     "Incoming Called Number. Max 20 digits [c, C, 0..9] optionally"
     "\r\n           preceded by TON [u, i, n, o, s, h, k] and NP [x, e, d, t, l, p]."
     "\r\n                                                                     <Optional>",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Four words: the table size minus its terminator row. The word's index here selects the slot in
// given[] and the case in CfParseFindArgs, in the order IF, RULE, CGI, CDI.
constexpr size_t kFindWordCount = std::size(CliCfFindParamTable) - 1;

// Reported, together with the keyword, when a PR: or IF: argument is missing.
constexpr CliMessageCode kMsgParameterArgExpected = 77;
// 14 is the ADMIN: parameter id. 17 is the id of TI1:, the first of five schedule ids.
constexpr uint16_t kParamAdmin = 14, kParamTi1 = 17;
// Upper limit on the length of a typed number text, and the cap for strnlen.
constexpr uint32_t kNumberTextMax = 24;
constexpr char kTitle[] = "CF/DND (Call forwarding/Do-Not-Disturb) entry";
// Marks request.reason as "no RULE: given", so that CfFind tries every reason from 0 to
// kLastFindReason (ALWAYS through FORK).
constexpr int32_t kNoReason = -1;
constexpr uint8_t kLastFindReason = 4;

// Group help ids are the user id plus 6. For example, the add help 356 becomes 362 for groups.
uint32_t HelpOf(uint8_t kind, uint32_t userHelp) { return kind == kCtiCfOwnerUser ? userHelp : userHelp + 6; }
uint32_t FindHelp(uint8_t kind) { return kind == kCtiCfOwnerUser ? 368 : 369; }

// Copies length bytes into a zeroed 32-byte buffer, so length must not exceed 32.
CfgError SetBytes(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    uint8_t value[32] = {};
    std::memcpy(value, data, length);
    return TabSetParam(kCtiCfTable, row, id, value, &length);
}

// CDI and CGI: the parsed attribute bytes, then the text as typed. A text
// that holds a list name may be longer than the field; the table's check
// turns it into the stored form.
CfgError SetTypedNumber(uint32_t row, uint16_t id, const void* attrs, uint32_t attrCount, const char* text,
                        uint32_t textSize) {
    // The buffer is zeroed, so the bytes after the copied text stay zero.
    uint8_t value[32] = {};
    // Capping at kNumberTextMax keeps a list-name text from being read past 24 characters.
    const size_t n = strnlen(text, kNumberTextMax);
    std::memcpy(value, attrs, attrCount);
    std::memcpy(value + attrCount, text, n);
    // The stored length is the attribute bytes plus the larger of the field size and the text with
    // its terminating zero. A text longer than the field therefore keeps all its characters for
    // the table's check.
    uint32_t length = attrCount + std::max<uint32_t>(textSize, static_cast<uint32_t>(n) + 1);
    return TabSetParam(kCtiCfTable, row, id, value, &length);
}

// The rest of a typed number after its attribute letters.
const char* RestAfter(const char* text, uint32_t digitPos) {
    // Clamping the position to the text length makes an out-of-range position yield the empty
    // string. For example, with "ie123" and digitPos 2 the result is "123".
    const size_t n = std::strlen(text);
    return text + (digitPos < n ? digitPos : n);
}

// The word's keyword row; TI1: to TI5: by their four characters.
const CliParamDesc* FindRuleWord(const char* word, uint16_t* id, const char** value) {
    for (const CliParamDesc* row = CliCfRuleParamTable; row->keyword; ++row) {
        // The TI row is matched by shape, not by its literal keyword: "TI", a digit 1 to 5, then
        // ':'. For example, "TI3:..." gives id 19, and its value starts after four characters.
        if (row->paramId == kParamTi1) {
            if (CtiTokenValue(word, "TI") && word[2] >= '1' && word[2] <= '5' && word[3] == ':') {
                *id = static_cast<uint16_t>(kParamTi1 + (word[2] - '1'));
                *value = word + 4;
                return row;
            }
            // A TI-shaped word that fails the check moves on to the other rows and so ends up
            // unknown.
            continue;
        }
        // Every other row is matched through CtiTokenValue, which gives the text after the
        // keyword.
        if (const char* v = CtiTokenValue(word, row->keyword)) {
            *id = row->paramId;
            *value = v;
            return row;
        }
    }
    return nullptr;
}

CfgError SetRuleWord(uint32_t row, uint16_t id, const char* v) {
    // The CliSetField setters take a 16-bit row, so the row index is narrowed here.
    const uint16_t r16 = static_cast<uint16_t>(row);
    switch (id) {
    case 3:
    case 4:
    // ENABLED:, IN-USE: and ADMIN: take NO/YES.
    case 14: return CliSetFieldNoYes(kCtiCfTable, r16, id, v);
    case 5: return CliSetFieldByteByParser(kCtiCfTable, r16, id, v, CtiParseInterfaceType);
    case 9: return CliSetFieldByteByParser(kCtiCfTable, r16, id, v, CtiCfParseAction);
    case 6:
    // CDI: (6) and CDO: (10) are plain called numbers. CGI: (7) and CGO: (11) use the full calling
    // form.
    case 10: return CliCfSetNumber(row, id, v);
    case 7:
    case 11: return CliCfSetFullNumber(row, id, v);
    case 12: {
        // RULE: is stored as a one-byte mask. A nonzero return from UserCfCondParse is passed on
        // as the store error.
        uint8_t mask = 0;
        if (const int r = UserCfCondParse(v, &mask); r != 0) return static_cast<CfgError>(r);
        return SetBytes(row, id, &mask, sizeof mask);
    }
    // TOUT: is stored as a 16-bit value, DLY: as 8 bits.
    case 13: return CliSetFieldU16(kCtiCfTable, r16, id, v);
    case 15: return CliSetFieldU8(kCtiCfTable, r16, id, v);
    case 16: return CliSetFieldByteByParser(kCtiCfTable, r16, id, v, CtiParseForkType);
    // FindRuleWord gives every id an explicit case except 17 to 21, so only the TI1: to TI5:
    // schedules reach this branch. Each is parsed into a cSchedule and stored as raw bytes.
    default: {
        cSchedule s{};
        if (const int r = s.Parse(v); r != 0) return static_cast<CfgError>(r);
        return SetBytes(row, id, &s, sizeof s);
    }
    }
}

// Whether a rule is reserved to the administrator.
bool AdminOnly(uint32_t row) {
    // A missing row counts as not reserved.
    const cCfRuleRecord* rule = reinterpret_cast<const cCfRuleRecord*>(TabGetRow(kCtiCfTable, row));
    return rule && rule->admin == 1;
}

}  // namespace

CfgError CliCfSetNumber(uint32_t row, uint16_t paramId, const char* text) {
    // Empty texts and texts over 24 characters fail with CFG_INVALID_LENGTH before any parsing.
    if (!text || text[0] == '\0' || std::strlen(text) > kNumberTextMax) return CFG_INVALID_LENGTH;
    cPartyNumber number{};
    // Starting from "any" means that fields the parse does not set keep that default.
    number.InitAny();
    uint32_t digitPos = 0;
    // For CDI: the parsed attribute bytes are stored together with the text as typed. Text made
    // only of attribute letters leaves nothing after them and is rejected.
    if (paramId == 6) {
        if (const int r = number.Parse(text, false, kNumberTextMax, &digitPos); r != 0) return static_cast<CfgError>(r);
        const char* rest = RestAfter(text, digitPos);
        if (rest[0] == '\0') return CFG_INVALID_VALUE;
        // offsetof gives the number of attribute bytes that come before the digits.
        return SetTypedNumber(row, paramId, &number, offsetof(cPartyNumber, digits), rest, sizeof number.digits);
    } else {
        // For CDO: the alternate parse is limited to 20 characters. It must produce at least one
        // digit, and the whole number is then stored.
        if (const int r = number.ParseAlt(text, false, 20, &digitPos); r != 0) return static_cast<CfgError>(r);
        if (number.digits[0] == '\0') return CFG_INVALID_VALUE;
    }
    return SetBytes(row, paramId, &number, sizeof number);
}

CfgError CliCfSetFullNumber(uint32_t row, uint16_t paramId, const char* text) {
    if (!text || text[0] == '\0' || std::strlen(text) > kNumberTextMax) return CFG_INVALID_LENGTH;
    // CGI: is stored like CDI: but in the full calling form. CGO: becomes a cCallingSel.
    if (paramId == 7) {
        cPartyNumberFull number{};
        number.Init();
        uint32_t digitPos = 0;
        if (const int r = number.Parse(text, false, kNumberTextMax, &digitPos); r != 0) return static_cast<CfgError>(r);
        const char* rest = RestAfter(text, digitPos);
        if (rest[0] == '\0') return CFG_INVALID_VALUE;
        return SetTypedNumber(row, paramId, &number, offsetof(cPartyNumberFull, digits), rest, sizeof number.digits);
    }
    cCallingSel sel{};
    // "USER" is matched without regard to case and becomes a star number with the user flag set.
    // Any other text must parse to digits and clears the flag.
    if (TxtCompareNoCase(text, "USER") == 0) {
        sel.number.InitStar();
        sel.user = 1;
    } else {
        sel.number.Init();
        uint32_t digitPos = 0;
        if (const int r = sel.number.ParseAlt(text, false, 20, &digitPos); r != 0) return static_cast<CfgError>(r);
        if (sel.number.digits[0] == '\0') return CFG_INVALID_VALUE;
        sel.user = 0;
    }
    return SetBytes(row, paramId, &sel, sizeof sel);
}

CliResult CCliSession::CfApplyParams(uint32_t row) {
    // The words are applied one at a time and stop at the first failure. Words stored before the
    // failure stay stored, which is why CfAdd undoes the whole row itself.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        uint16_t id = 0;
        const char* value = nullptr;
        if (!FindRuleWord(word, &id, &value)) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, word);
        // Setting ADMIN: requires CLI_CHANGE rights, whatever the value.
        if (id == kParamAdmin && !IsAllowed(CLI_CHANGE)) return ReportNotAllowed(true);
        if (const CfgError r = SetRuleWord(row, id, value); r != CFG_SUCCESS) return ReportStoreResult(r, word);
    }
    return 0;
}

// The cursor is stepped back one token before the USER: or GROUP: word is read. tableFirst chooses
// the order of the checks: with true, a missing table is reported before the owner lookup; with
// false (add), an unknown owner is reported first.
CliResult CCliSession::CfOwnerWord(uint8_t kind, bool tableFirst, uint32_t help, char* name, uint16_t* ownerId) {
    if (cursor > 0) --cursor;
    const char* key = kind == kCtiCfOwnerUser ? "USER:" : "GROUP:";
    if (const CliResult r = ParseStringArg(key, name, 33, help, true, true)) return r;
    if (tableFirst && !TabExists(kCtiCfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const int r = kind == kCtiCfOwnerUser ? UserIdByName(name, ownerId) : GroupGetIdByName(name, ownerId);
    if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), name);
    if (!tableFirst && !TabExists(kCtiCfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    return 0;
}

// CfAdd snapshots the table's modified flags before the rule is added. If applying the following
// words fails, the new row is removed and the flags are restored, so a failed add leaves the table
// as it was. If that removal itself fails, the output is cleared and the removal error is reported
// instead.
CliResult CCliSession::CfAdd(uint8_t kind) {
    char name[33] = {};
    uint16_t owner = 0;
    if (const CliResult r = CfOwnerWord(kind, false, HelpOf(kind, 356), name, &owner)) return r;
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterArgExpected, "PR:");
    const uint32_t prAt = cursor;
    // state.index then holds the priority that is checked and used below.
    if (const CliResult r = ParseIdArg("PR:", CliCfRuleParamTable, kTitle, true, nullptr)) return r;
    if (!CtiCfIsValidPriority(state.index)) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(prAt));
    uint8_t modified = 0, refreshed = 0;
    TabSaveModified(kCtiCfTable, &modified, &refreshed);
    uint32_t row = 0;
    if (const CfgError r = CtiCfAddRule(kind, owner, state.index, &row); r != CFG_SUCCESS)
        return ReportStoreResult(r, name);
    if (cursor < tokenCount) {
        if (const CliResult r = CfApplyParams(row)) {
            if (const CfgError d = CtiCfRemoveRuleRow(kind, owner, row); d != CFG_SUCCESS) {
                out.Clear();
                return ReportStoreResult(d, Token(prAt));
            }
            TabRestoreModified(kCtiCfTable, modified, refreshed);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Reads PR:, checks the priority and maps it to the row of this owner's rule. For set (forSet), at
// least one parameter word must follow. A rule reserved to the administrator needs CLI_CHANGE
// rights.
CliResult CCliSession::CfPrRule(uint8_t kind, uint16_t owner, bool forSet, uint32_t* row) {
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterArgExpected, "PR:");
    const uint32_t prAt = cursor;
    if (const CliResult r = ParseIdArg("PR:", CliCfRuleParamTable, kTitle, forSet, nullptr)) return r;
    const char* prWord = Token(prAt);
    if (!CtiCfIsValidPriority(state.index)) return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    if (forSet && cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CfgError r = CtiCfGetRuleIndex(kind, owner, state.index, row); r != CFG_SUCCESS)
        return ReportStoreResult(r, prWord);
    if (AdminOnly(*row) && !IsAllowed(CLI_CHANGE)) return ReportNotAllowed(true);
    return 0;
}

CliResult CCliSession::CfClear(uint8_t kind) {
    char name[33] = {};
    uint16_t owner = 0;
    uint32_t row = 0;
    if (const CliResult r = CfOwnerWord(kind, true, HelpOf(kind, 357), name, &owner)) return r;
    const uint32_t prAt = cursor;
    // The row found here is used only for the existence and admin checks; removal goes by
    // priority.
    if (const CliResult r = CfPrRule(kind, owner, false, &row)) return r;
    if (const CfgError r = CtiCfRemoveRule(kind, owner, state.index); r != CFG_SUCCESS)
        return ReportStoreResult(r, Token(prAt));
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Reads two priorities (from, to) and rejects any trailing words.
CliResult CCliSession::CfMove(uint8_t kind) {
    char name[33] = {};
    uint16_t owner = 0;
    if (const CliResult r = CfOwnerWord(kind, true, HelpOf(kind, 358), name, &owner)) return r;
    const uint32_t help = HelpOf(kind, 358);
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterArgExpected, "PR:");
    const uint32_t firstAt = cursor;
    if (const CliResult r = ParsePriorityArg(help, false)) return r;
    const uint32_t from = state.index;
    if (!CtiCfIsValidPriority(from)) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(firstAt));
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterArgExpected, "PR:");
    const uint32_t secondAt = cursor;
    if (const CliResult r = ParsePriorityArg(help, false)) return r;
    const uint32_t to = state.index;
    if (!CtiCfIsValidPriority(to)) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(secondAt));
    if (const CliResult r = ReportTrailingTokens(help)) return r;
    uint32_t row = 0;
    // The admin check runs only when the source rule exists. Otherwise CtiCfMoveRule reports the
    // lookup error against the second priority word.
    if (CtiCfGetRuleIndex(kind, owner, from, &row) == CFG_SUCCESS && AdminOnly(row) && !IsAllowed(CLI_CHANGE))
        return ReportNotAllowed(true);
    if (const CfgError r = CtiCfMoveRule(kind, owner, from, to); r != CFG_SUCCESS)
        return ReportStoreResult(r, Token(secondAt));
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CfSet(uint8_t kind) {
    char name[33] = {};
    uint16_t owner = 0;
    uint32_t row = 0;
    if (const CliResult r = CfOwnerWord(kind, true, HelpOf(kind, 361), name, &owner)) return r;
    if (const CliResult r = CfPrRule(kind, owner, true, &row)) return r;
    if (const CliResult r = CfApplyParams(row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The find words may come in any order, but each may appear only once; a repeat fails with
// CFG_CONFLICTING_VALUE. IF: is required. CGI: and CDI: default to an initialised and an "any"
// number when absent.
CliResult CCliSession::CfParseFindArgs(uint32_t help, cCfFindRequest* request) {
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(help, helpPos);
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterArgExpected, "IF:");
    bool given[kFindWordCount] = {};
    cPartyNumberFull calling{};
    calling.Init();
    cPartyNumber called{};
    called.InitAny();
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        size_t which = kFindWordCount;
        const char* value = nullptr;
        for (size_t i = 0; i < kFindWordCount && !value; ++i)
            if ((value = CtiTokenValue(word, CliCfFindParamTable[i].keyword))) which = i;
        if (which == kFindWordCount) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, word);
        if (given[which]) return ReportStoreResult(CFG_CONFLICTING_VALUE, word);
        given[which] = true;
        int r = 0;
        switch (which) {
        case 0:
            r = CtiParseInterfaceType(value, &request->interface);
            // ANY (0) parses but is refused, because a find needs a concrete interface.
            if (r == 0 && request->interface == 0) r = CFG_OUT_OF_RANGE;
            break;
        case 1: {
            uint8_t reason = 0;
            r = CtiParseCfReason(value, &reason);
            request->reason = reason;
            break;
        }
        // An empty CGI: or CDI: value is rejected before parsing. Both are limited to 20
        // characters.
        case 2: r = value[0] == '\0' ? CFG_INVALID_VALUE : calling.Parse(value, false, 20, nullptr); break;
        default: r = value[0] == '\0' ? CFG_INVALID_VALUE : called.Parse(value, false, 20, nullptr); break;
        }
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), word);
    }
    // This check also catches a word list that has no IF: in it.
    if (!given[0]) return ReportMessage(kMsgParameterArgExpected, "IF:");
    // The numbers are handed over as raw bytes in the request.
    std::memcpy(request->calling, &calling, sizeof calling);
    std::memcpy(request->called, &called, sizeof called);
    return 0;
}

CliResult CCliSession::CfFind(uint8_t kind) {
    char name[33] = {};
    uint16_t owner = 0;
    if (const CliResult r = CfOwnerWord(kind, true, FindHelp(kind), name, &owner)) return r;
    if (const CfgError r = CtiCfCheckOwner(kind, owner); r != CFG_SUCCESS) return ReportStoreResult(r, name);
    cCfFindRequest request{};
    request.reason = kNoReason;
    if (const CliResult r = CfParseFindArgs(FindHelp(kind), &request)) return r;
    const char* calling = reinterpret_cast<const char*>(request.calling);
    const char* called = reinterpret_cast<const char*>(request.called);
    // The lengths count the leading attribute bytes (4 for calling, 2 for called) plus up to 21
    // digit bytes. For example, a called "123" gives 2 + 3 = 5.
    const uint32_t callingLength = 4 + static_cast<uint32_t>(strnlen(calling + 4, 21));
    const uint32_t calledLength = 2 + static_cast<uint32_t>(strnlen(called + 2, 21));
    auto ask = [&](uint8_t reason, cCfTarget* target) {
        return kind == kCtiCfOwnerUser
                   ? USER_GetPreferencesForCall(name, request.interface, reason, calling, callingLength, called,
                                                calledLength, target)
                   : GroupGetPreferencesForCall(name, request.interface, reason, calling, callingLength, called,
                                                calledLength, target);
    };
    bool found = false;
    // With RULE:BUSY only reason 1 is tried. Without RULE:, reasons 0 to 4 are each tried in turn.
    const uint8_t first = request.reason >= 0 ? static_cast<uint8_t>(request.reason) : 0;
    const uint8_t last = request.reason >= 0 ? first : kLastFindReason;
    for (uint8_t reason = first; reason <= last; ++reason) {
        cCfTarget target{};
        target.Init();
        const int r = ask(reason, &target);
        // No match for one reason is skipped. Any other error clears the output, discarding
        // results already printed for earlier reasons.
        if (r == kCtiCfNoMatch) continue;
        if (r != 0) {
            out.Clear();
            return ReportStoreResult(static_cast<uint32_t>(r));
        }
        if (kind == kCtiCfOwnerUser)
            CliCfShowFoundUser(out, target, reason);
        else
            CliCfShowFoundGroup(out, target, reason);
        found = true;
    }
    // The no-match text is shown once, only after every tried reason failed to match.
    if (!found) CliCfShowNoMatch(out);
    return FinishOutput(out);
}

// Each command entry point passes the owner kind to the shared handler.
CliResult CCliSession::CmdAddCfUser(const CliNode*) { return CfAdd(kCtiCfOwnerUser); }
CliResult CCliSession::CmdAddCfGroup(const CliNode*) { return CfAdd(kCtiCfOwnerGroup); }
CliResult CCliSession::CmdClearCfUser(const CliNode*) { return CfClear(kCtiCfOwnerUser); }
CliResult CCliSession::CmdClearCfGroup(const CliNode*) { return CfClear(kCtiCfOwnerGroup); }
CliResult CCliSession::CmdMoveCfUser(const CliNode*) { return CfMove(kCtiCfOwnerUser); }
CliResult CCliSession::CmdMoveCfGroup(const CliNode*) { return CfMove(kCtiCfOwnerGroup); }
CliResult CCliSession::CmdSetCfUser(const CliNode*) { return CfSet(kCtiCfOwnerUser); }
CliResult CCliSession::CmdSetCfGroup(const CliNode*) { return CfSet(kCtiCfOwnerGroup); }
CliResult CCliSession::CmdFindCfUser(const CliNode*) { return CfFind(kCtiCfOwnerUser); }
CliResult CCliSession::CmdFindCfGroup(const CliNode*) { return CfFind(kCtiCfOwnerGroup); }
