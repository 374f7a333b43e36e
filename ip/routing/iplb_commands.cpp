// The IP load-balancing commands: A, C, S IPLB ID: and D IPLB.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/route_services.h"

namespace {

constexpr uint16_t kTable = 4112;
constexpr uint16_t kIpType = 721;
// Marks an empty resource slot. SetIplbResource stores it for NONE or #, and AppendPair prints it
// as "#".
constexpr uint16_t kNoRes = 0xFFFE;
// There are 50 pairs, stored in blocks of eight, so pairs 49 and 50 sit in the seventh block.
constexpr uint32_t kPairs = 50;
// The length limit that ApplyIplbParams passes to CliSetFieldText for DESCR:.
constexpr uint32_t kDescrMax = 70;
// The width of each dashed separator line that D IPLB prints.
constexpr uint32_t kRuleWidth = 82;
constexpr uint32_t kHelpShow = 371;

constexpr uint16_t kFieldDescr = 2;
constexpr uint16_t kFieldRule = 3;
// Parameter ids of the pairs: RESn and GWn, in blocks of eight resources
// followed by their eight gateways.
constexpr uint16_t ResField(uint32_t pair) { return static_cast<uint16_t>(4 + 16 * ((pair - 1) / 8) + (pair - 1) % 8); }
// A gateway id is eight above its resource id in the same block, so pair 9 has resource field 20
// and gateway field 28.
constexpr uint16_t GwField(uint32_t pair) { return static_cast<uint16_t>(ResField(pair) + 8); }
// Checks the id formula at compile time, across the block boundary at pair 9 and at the last slot
// of the seventh block.
static_assert(ResField(1) == 4 && GwField(1) == 12 && ResField(9) == 20 && GwField(56) == 115);

constexpr CliMessageCode kMsgEmpty = 512;
constexpr CliMessageCode kMsgExists = 513;
constexpr CliMessageCode kMsgNotPresent = 514;

// The keywords matched by the set commands, in order: DESCR:, RULE:,
// RES1:..RES50:, GW1:..GW50: (the colon keeps RES1: from taking RES10:).
struct IplbKeywords {
    // Eight bytes fit the longest keywords, "DESCR:" and "RES50:", with their terminator.
    char text[2 + 2 * kPairs][8];
};

// Writes the prefix, one or two decimal digits, a colon and a terminator, so n must stay below
// 100. For example, "RES" with 12 gives "RES12:".
constexpr void PutKeyword(char* out, const char* prefix, uint32_t n) {
    uint32_t i = 0;
    for (; prefix[i] != '\0'; ++i)
        out[i] = prefix[i];
    if (n >= 10)
        out[i++] = static_cast<char>('0' + n / 10);
    out[i++] = static_cast<char>('0' + n % 10);
    out[i++] = ':';
    out[i] = '\0';
}

// The table is built at compile time. Index 0 is DESCR:, 1 is RULE:, 1+n is RESn: and 1+kPairs+n
// is GWn:, and ApplyIplbParams turns an index back into a field with this layout.
constexpr IplbKeywords MakeKeywords() {
    IplbKeywords k{};
    const char descr[] = "DESCR:";
    const char rule[] = "RULE:";
    // sizeof counts the terminator, so each copied keyword stays terminated.
    for (uint32_t i = 0; i < sizeof descr; ++i)
        k.text[0][i] = descr[i];
    for (uint32_t i = 0; i < sizeof rule; ++i)
        k.text[1][i] = rule[i];
    for (uint32_t n = 1; n <= kPairs; ++n) {
        PutKeyword(k.text[1 + n], "RES", n);
        PutKeyword(k.text[1 + kPairs + n], "GW", n);
    }
    return k;
}

constexpr IplbKeywords kKeywords = MakeKeywords();
constexpr uint32_t kKeywordCount = 2 + 2 * kPairs;

// NONE matches in any letter case, while "#" must match exactly.
bool IsNone(const char* value) { return TxtEqualNoCase(value, "NONE") || std::strcmp(value, "#") == 0; }

// One pair of a display line.
void AppendPair(cTextStream& out, uint32_t pair, uint16_t res, uint32_t gateway) {
    out.AppendText("RES").AppendUInt(pair).AppendChar(':');
    // A two-digit pair number takes one more column, so the resource field is one narrower.
    // "RES9:" plus 8 columns and "RES11:" plus 7 columns both give 13.
    const int32_t narrow = pair >= 10 ? 1 : 0;
    if (res == kNoRes)
        out.AppendTextWidth("#", -(8 - narrow));
    else
        out.AppendText("Ip-").AppendUIntWidth(res, -(5 - narrow));
    out.AppendText("GW").AppendUInt(pair).AppendChar(':');
    // A zero gateway is what NONE or # stores, and it shows as "#".
    if (gateway == 0) {
        out.AppendTextWidth("#", -15);
    } else {
        // Sixteen bytes hold a dotted IPv4 address and its terminator.
        char text[16] = {};
        FmtIPv4Padded(gateway, text);
        out.AppendTextWidth(text, -15);
    }
}

// Maps a pair to its block and slot. For example, pair 50 is block 6, slot 1.
uint16_t ResOf(const cIpLbGroup& g, uint32_t pair) { return g.block[(pair - 1) / 8].res[(pair - 1) % 8]; }
uint32_t GwOf(const cIpLbGroup& g, uint32_t pair) { return g.block[(pair - 1) / 8].gateway[(pair - 1) % 8]; }

void AppendEntry(cTextStream& out, uint32_t id, const cIpLbGroup& g) {
    out.AppendUIntWidth(id, -4);
    // The stored description may fill its whole array with no terminator, so it is copied up to
    // strnlen into a buffer one byte larger.
    char descr[sizeof g.descr + 1] = {};
    std::memcpy(descr, g.descr, strnlen(g.descr, sizeof g.descr));
    // The description gets its own line only when it is non-empty, and the next line is indented
    // four spaces to line up with the text under ID:.
    if (descr[0] != '\0')
        out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline().AppendSpaces(4);
    // A rule code that KwRrWqName does not name prints as blank.
    const char* rule = KwRrWqName(g.rule);
    out.AppendTextWidth(rule ? rule : "", -8);
    // The last line holding a member; the lines before it are all written.
    uint32_t lastLine = 0;
    for (uint32_t pair = 1; pair <= kPairs; ++pair)
        if (ResOf(g, pair) != kNoRes || GwOf(g, pair) != 0)
            lastLine = (pair - 1) / 2;
    for (uint32_t line = 0; line <= lastLine; ++line) {
        if (line > 0)
            out.AppendSpaces(12);
        const uint32_t first = 2 * line + 1;
        AppendPair(out, first, ResOf(g, first), GwOf(g, first));
        out.AppendSpaces(line <= 4 ? 4 : 3);
        AppendPair(out, first + 1, ResOf(g, first + 1), GwOf(g, first + 1));
        out.AppendNewline();
    }
    // Each entry ends with its own separator line.
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
}

}  // namespace

// The RES and GW rows name the first field ids of their series, which are ResField(1) and
// GwField(1). The all-null row ends the table.
constexpr CliParamDesc CliIplbParamTable[] = {
    {"RULE:", "Ip resources scanning rule [RR, WQ]", kTable, kFieldRule, 0},
    {"DESCR:", "Entry description.\r\n           Max 70 ASCII characters. Spaces require double quotes.", kTable,
     kFieldDescr, 0},
    {"RES1:..RES50:", "Ip resources in the group [# or NONE, Ip-nnn], where 'nnn'\r\n"
                      "           is an IP resource index [1..999].", kTable, 4, 0},
    {"GW1:..GW50:", "Gateway IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kTable, 12, 0},
    {nullptr, nullptr, 0, 0, 0},
};

CliResult CCliSession::IplbParseId(bool moreAllowed, char* idWord)
{
    // Accepts IDs from 1 to kIplbLastEntry and leaves the parsed ID in state.index. The ID text
    // goes into idWord for later messages, and moreAllowed lets further words follow.
    return TableParseId(CliIplbParamTable, "IP Load Balancing entry", kTable, 1, kIplbLastEntry, moreAllowed, idWord);
}

CliResult CCliSession::AddIplbEntry(const CliNode*)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    const CliResult r = IplbParseId(true, idWord);
    if (r != 0)
        return r;
    const uint32_t id = state.index;
    if (TabRowExists(kTable, id))
        return ReportMessage(kMsgExists);
    // A snapshot is taken so that a failed parameter leaves no half-built entry: the new row is
    // deleted and the state restored.
    uint8_t saved[kIplbStateSize] = {};
    IplbSaveState(saved);
    int code = IplbAddEntry(id);
    if (code != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(code), idWord);
    // With no words after the ID, A creates an entry with default fields only.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // A result of zero means every word was applied. Any other result has already been reported.
    const CliResult applied = ApplyIplbParams(id);
    if (applied == 0)
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // If the rollback delete itself fails, its result is reported in place of the parameter error.
    code = IplbDeleteEntry(id);
    IplbRestoreState(saved);
    if (code != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(code), idWord);
    return applied;
}

CliResult CCliSession::DeleteIplbEntry(const CliNode*)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    const CliResult r = IplbParseId(false, idWord);
    if (r != 0)
        return r;
    const uint32_t id = state.index;
    // Reports whether the table is empty or just lacks this ID.
    if (!TabRowExists(kTable, id))
        return ReportMessage(TabIsEmpty(kTable) ? kMsgEmpty : kMsgNotPresent);
    const int code = IplbDeleteEntry(id);
    if (code != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(code), idWord);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetIplbEntry(const CliNode*)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    const CliResult r = IplbParseId(true, idWord);
    if (r != 0)
        return r;
    const uint32_t id = state.index;
    if (!TabRowExists(kTable, id))
        return ReportMessage(TabIsEmpty(kTable) ? kMsgEmpty : kMsgNotPresent);
    // Unlike A, S needs at least one parameter word.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const CliResult applied = ApplyIplbParams(id);
    return applied == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : applied;
}

CliResult CCliSession::ApplyIplbParams(uint32_t id)
{
    // Each remaining word is handled once, and cursor moves past it. The walk is bounded by both
    // the token count and CLI_MAX_TOKENS.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        uint32_t key = 0;
        // The first keyword that matches wins, and the colon stops RES1: from matching RES10:.
        while (key < kKeywordCount && !CliTokenHasKeyword(token, kKeywords.text[key]))
            ++key;
        if (key == kKeywordCount)
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = token + std::strlen(kKeywords.text[key]);
        int code = CFG_SUCCESS;
        if (key == 0) {
            // The description is limited to kDescrMax characters.
            code = CliSetFieldText(kTable, static_cast<uint16_t>(id), kFieldDescr, value, kDescrMax);
        } else if (key == 1) {
            uint8_t rule = 0;
            // Any failure from KwParseRrWq is reported as an invalid value, whatever its code.
            code = KwParseRrWq(value, &rule);
            if (code == CFG_SUCCESS) {
                uint32_t length = sizeof rule;
                // The length is passed by address, as TabSetParam expects.
                code = TabSetParam(kTable, id, kFieldRule, &rule, &length);
            } else {
                code = CFG_INVALID_VALUE;
            }
        } else if (key < 2 + kPairs) {
            // key-1 is the pair number. For example, key 2 is RES1: and goes to field 4.
            const int r = SetIplbResource(id, ResField(key - 1), token, value);
            // kIpParamReported means SetIplbResource has already printed its own message, so the
            // loop stops without a second report.
            if (r == kIpParamReported)
                return CLI_RESULT_DONE;
            code = r;
        } else {
            uint32_t address = 0;
            if (!IsNone(value)) {
                if (!ValParseIPv4(value, &address))
                    code = CFG_INVALID_VALUE;
                else if (address == 0)
                    code = CFG_OUT_OF_RANGE;
            }
            if (code == CFG_SUCCESS) {
                uint32_t length = sizeof address;
                // key-1-kPairs is the pair number. For example, key 52 is GW1: and goes to field
                // 12.
                code = TabSetParam(kTable, id, GwField(key - 1 - kPairs), &address, &length);
            }
        }
        // The first failing word stops the loop. Words before it stay applied unless AddIplbEntry
        // rolls the entry back.
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), token);
    }
    return 0;
}

int CCliSession::SetIplbResource(uint32_t id, uint16_t field, const char*, const char* value)
{
    uint16_t number = 0;
    // NONE or # empties the slot.
    if (IsNone(value)) {
        number = kNoRes;
    } else if (strnlen(value, 3) == 3 && TxtToUpper(value[0]) == 'I' && TxtToUpper(value[1]) == 'P' &&
               value[2] == '-') {
        uint16_t n = 0;
        // The digits after "Ip-" are parsed as a 16-bit number and then checked against the
        // numbering of the kIpType resources.
        if (!ValParseU16(value + 3, &n))
            return CFG_INVALID_VALUE;
        if (!ResIsValidNumber(kIpType, n))
            return CFG_OUT_OF_RANGE;
        number = n;
    }
    uint16_t stored = 0;
    uint32_t length = sizeof stored;
    // When the slot already holds the value, the command succeeds without calling TabSetParam. If
    // the read fails, the value is written anyway.
    if (TabGetParam(kTable, id, field, &stored, &length) == CFG_SUCCESS && stored == number)
        return CFG_SUCCESS;
    uint16_t data = number;
    length = sizeof data;
    const int code = TabSetParam(kTable, id, field, &data, &length);
    // A conflict and a missing resource get their own message text. kIpParamReported tells
    // ApplyIplbParams not to report them again.
    if (code == CFG_CONFLICTING_VALUE) {
        out.Clear();
        out.AppendText("\r\n\r\nCONFLICTING VALUE. '").AppendText(value).AppendText("' ALREADY SET IN IPLB ENTRY ID:");
        out.AppendUInt(data).AppendChar('.').AppendNewline();
        FinishOutput(out);
        return kIpParamReported;
    }
    if (code == CFG_RESOURCE_NOT_PRESENT) {
        out.Clear();
        out.AppendText("\r\n\r\nINVALID VALUE. RESOURCE '").AppendText(value).AppendText("' NOT PRESENT.").AppendNewline();
        FinishOutput(out);
        return kIpParamReported;
    }
    return code;
}

CliResult CCliSession::ShowIplbEntries(const CliNode*)
{
    // A missing table is reported before any help request is looked at.
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos))
        return ShowHelp(kHelpShow, helpPos);
    // By default the whole ID range is shown.
    state.first = 1;
    state.last = kIplbLastEntry;
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        if (!CliTokenHasKeyword(token, "ID:"))
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        // Skips the three characters of "ID:".
        const char* value = token + 3;
        const char* dash = std::strchr(value, '-');
        uint32_t first = 0;
        uint32_t last = 0;
        // A value such as "ID:3-7" is split at the dash into "3" and "7".
        if (dash) {
            char low[16] = {};
            const size_t n = static_cast<size_t>(dash - value);
            // A low part of 16 or more characters is refused before it is copied.
            if (n >= sizeof low)
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            std::memcpy(low, value, n);
            if (!ValParseU32(low, &first) || !ValParseU32(dash + 1, &last))
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        } else {
            if (!ValParseU32(value, &first))
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            last = first;
        }
        // Both ends must lie between 1 and kIplbLastEntry and be in order, so "ID:7-3" is refused.
        if (first == 0 || first > kIplbLastEntry || last == 0 || last > kIplbLastEntry || first > last)
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        // A single ID must exist. A range may have gaps, which ShowIplbEntriesNext skips.
        if (!dash && !TabRowExists(kTable, first))
            return ReportMessage(kMsgNotPresent);
        if (cursor + 1 < tokenCount)
            return ReportMessage(74, Token(cursor + 1));
        state.first = first;
        state.last = last;
    }
    CliAppendTableStatusLine(kTable, out, 2);
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    out.AppendText("ID: [DESCR:]").AppendNewline();
    out.AppendText("    RULE:   RES1..49:    GW1..49:               RES2..50:    GW2..50:").AppendNewline();
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    // The header is printed even when the table is empty.
    if (TabIsEmpty(kTable))
        return FinishCentred(out, "*** NO IPLB ENTRY DEFINED ***");
    // Each pass of ShowIplbEntriesNext prints at most one entry, starting at state.first.
    state.index = state.first;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIplbEntriesNext);
}

CliResult CCliSession::ShowIplbEntriesNext(const CliNode*)
{
    out.Clear();
    for (; state.index <= state.last; ++state.index) {
        cIpLbGroup g{};
        // Rows that are missing or whose record cannot be read are skipped.
        if (!TabRowExists(kTable, state.index) || TabGetRecord(kTable, state.index, &g, sizeof g) != CFG_SUCCESS)
            continue;
        AppendEntry(out, state.index, g);
        // The index is advanced here because the return skips the loop's own increment. The next
        // pass then resumes after this entry.
        ++state.index;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowIplbEntriesNext);
    }
    // The range is done, so the remaining output is flushed and the command ends.
    return FinishOutput(out);
}
