// X DEV: replaces CTI cards by other ones: the two device lists, the
// question with the CTI ports that the replacement deletes, the answer, and
// the command's help with the allowed combinations.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "cli/session.h"
#include "cmd/system/resource_args.h"
#include "common/text/text_utils.h"
#include "hardware/hw_service.h"
#include "hardware/replace/dev_replace.h"

namespace {

constexpr CliMessageCode kMsgNotFullySupported = 29;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgNotExecuted = 41;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgExpected = 77;
constexpr CliMessageCode kMsgConflict = 87;
constexpr CliMessageCode kMsgNotPresentOrInactive = 89;
constexpr CliMessageCode kMsgTooManyNew = 157;
constexpr CliMessageCode kMsgTooManyOld = 158;
constexpr CliMessageCode kMsgAskReplace = 159;
constexpr CliMessageCode kMsgReplaced = 160;
constexpr CliMessageCode kMsgNotAllowed = 161;
constexpr CliMessageCode kMsgExists = 290;
constexpr CliMessageCode kMsgNotPresent = 291;
constexpr CliMessageCode kMsgAskAgain = 296;

// Help codes for a "?" placed after the old device list or within the new one.
constexpr uint32_t kHelpOldList = 268;
constexpr uint32_t kHelpNewList = 269;

// DevReplaceExecute results that are reported against the new device list, not the whole command.
constexpr CfgError kHwConflict = 57;
constexpr CfgError kServiceMissing = 144;

constexpr char kDevKey[] = "DEV:";
constexpr char kWithDev[] = "WITH DEV:";
// Length of "DEV:" without its terminator, which is 4.
constexpr uint32_t kKeyLength = sizeof kDevKey - 1;
// Marks an unused entry of state.values. ShowExchangeHelp checks the first old slot against it to
// see whether an old device was parsed.
constexpr uint16_t kNoSlot = 0xFFFE;

// Where the command keeps its lists in the session's value array: the old
// slots, then the old and the new pairs (kind, number).
constexpr uint32_t kOldSlots = 0;
// Each pair takes two values, kind at 2*i and number at 2*i+1, as LoadPairs and StorePairs lay
// them out.
constexpr uint32_t kOldPairs = 10;
constexpr uint32_t kNewPairs = 20;

constexpr const char* kHelpLines[] = {
    "X DEV:val WITH DEV:val   Replace one or more HW devices with other ones.",
    "",
    "DEV:type-n[,type-m,...]  One or more device identifiers 'type-n', where 'type'",
    "                         can be [QPRI, PB22, PB44, BRI4, BRI8, BSE, POTS,",
    "                         POTSBOX, VPOTS] and 'n' can be [1..255], joined by ','",
    "                         character.",
    "",
    "NOTE: CTI cards exchange requires to keep the same CTI ports in old and new",
    "CTI cards, with the only exception that the new CTI card can have more CTI",
    "ports. This requirement restricts the possible exchange combinations.",
};

// One block of the combination help, keyed by the device kind of the first old device.
struct ExchangeHelpRow {
    uint32_t kind;
    const char* text;
};

constexpr ExchangeHelpRow kCombinations[] = {
    {kHwTypeBri4,
     "- BRI4:\r\n"
     "X DEV:BRI4-n WITH DEV:BRI8-[(n+1)/2]\r\n"
     "X DEV:BRI4-n,BRI4-n+1 WITH DEV:BRI8-[(n+1)/2]\r\n"
     "X DEV:BRI4-1 WITH DEV:BSE-1\r\n"
     "X DEV:BRI4-1,POTS-1[,POTS-2[,POTS-3]] WITH DEV:BSE-1\r\n"
     "X DEV:BRI4-1,POTS-1[,POTS-2],POTSBOX-2 WITH DEV:BSE-1\r\n"
     "X DEV:BRI4-1,POTSBOX-1[,POTSBOX-2] WITH DEV:BSE-1\r\n"
     "X DEV:BRI4-1,POTSBOX-1,POTS-3 WITH DEV:BSE-1\r\n"},
    {kHwTypeBri8,
     "- BRI8:\r\n"
     "X DEV:BRI8-n WITH DEV:BRI4-[(n*2)-1],BRI4-(n*2)\r\n"
     "X DEV:BRI8-1 WITH DEV:BSE-1\r\n"
     "X DEV:BRI8-1,POTS-1[,POTS-2[,POTS-3]] WITH DEV:BSE-1\r\n"
     "X DEV:BRI8-1,POTS-1[,POTS-2],POTSBOX-2 WITH DEV:BSE-1\r\n"
     "X DEV:BRI8-1,POTSBOX-1[,POTSBOX-2] WITH DEV:BSE-1\r\n"
     "X DEV:BRI8-1,POTSBOX-1,POTS-3 WITH DEV:BSE-1\r\n"},
    {kHwTypeQpri,
     "- QPRI:\r\n"
     "X DEV:QPRI-n WITH DEV:PB22-[(n*2)-1]\r\n"
     "X DEV:QPRI-n,BRI4-n WITH DEV:PB22-[(n*2)-1]\r\n"
     "X DEV:QPRI-n WITH DEV:PB44-n\r\n"
     "X DEV:QPRI-n,BRI4-n WITH DEV:PB44-n\r\n"},
    {kHwTypePb22,
     "- PB22:\r\n"
     "X DEV:PB22-n WITH DEV:QPRI-[(n+1)/2],BRI4-[(n+1)/2]\r\n"
     "X DEV:PB22-n WITH DEV:PB44-[(n+1)/2]\r\n"
     "X DEV:PB22-n,PB22-(n+1) WITH DEV:PB44-[(n+1)/2]\r\n"},
    {kHwTypePb44,
     "- PB44:\r\n"
     "X DEV:PB44-n WITH DEV:QPRI-n,BRI4-n\r\n"
     "X DEV:PB44-n WITH DEV:QPRI-n,BRI8-[(n+1)/2]\r\n"
     "X DEV:PB44-n WITH DEV:PB22-[(n*2)-1]\r\n"
     "X DEV:PB44-n WITH DEV:PB22-[(n*2)-1],PB22-(n*2)\r\n"},
    {kHwTypePots,
     "- POTS:\r\n"
     "X DEV:POTS-n WITH DEV:POTSBOX-[(n+1)/2]\r\n"
     "X DEV:POTS-n,POTS-n+1 WITH DEV:POTSBOX-[(n+1)/2]\r\n"
     "X DEV:POTS-1 WITH DEV:BSE-1\r\n"},
    {kHwTypePotsBox,
     "- POTSBOX:\r\n"
     "X DEV:POTSBOX-n WITH DEV:POTS-[(n*2)-1]\r\n"
     "X DEV:POTSBOX-n WITH DEV:POTS-[(n*2)-1],POTS-(n*2)\r\n"
     "X DEV:POTSBOX-1 WITH DEV:BSE-1\r\n"
     "X DEV:POTSBOX-1,POTSBOX-2 WITH DEV:BSE-1\r\n"},
    {kHwTypeBse,
     "- BSE:\r\n"
     "X DEV:BSE-1 WITH DEV:BRI4-1,BRI4-2,POTS-1[,POTS-2[,POTS-3]]\r\n"
     "X DEV:BSE-1 WITH DEV:BRI4-1,BRI4-2,POTS-1[,POTS-2],POTSBOX-2\r\n"
     "X DEV:BSE-1 WITH DEV:BRI4-1,BRI4-2,POTSBOX-1[,POTSBOX-2]\r\n"
     "X DEV:BSE-1 WITH DEV:BRI4-1,BRI4-2,POTSBOX-1,POTS-3[,POTS-4]\r\n"
     "X DEV:BSE-1 WITH DEV:BRI8-1,POTS-1[,POTS-2[,POTS-3]]\r\n"
     "X DEV:BSE-1 WITH DEV:BRI8-1,POTS-1[,POTS-2],POTSBOX-2\r\n"
     "X DEV:BSE-1 WITH DEV:BRI8-1,POTSBOX-1[,POTSBOX-2]\r\n"
     "X DEV:BSE-1 WITH DEV:BRI8-1,POTSBOX-1,POTS-3[,POTS-4]\r\n"},
};

bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

// Unlike the plain prefix test, this one stops at the end of the text. ShowExchangeHelp runs it at
// every position of scratchB, up to the last character.
bool StartsNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix)
        if (*text == '\0' || TxtToUpper(*text) != TxtToUpper(*prefix)) return false;
    return true;
}

// The next comma-separated item of the text from pos; false at the end.
bool NextItem(const char* text, size_t* pos, char* item, size_t size) {
    // The item is cut to size-1 characters, but pos advances over the whole item. For example, in
    // "BRI4-1,POTS-1" the first call gives "BRI4-1" with pos 7. The second gives "POTS-1" with pos
    // 13, and the third returns false.
    const size_t length = std::strlen(text);
    if (*pos >= length) return false;
    const char* start = text + *pos;
    const char* comma = std::strchr(start, ',');
    const size_t n = comma ? static_cast<size_t>(comma - start) : length - *pos;
    const size_t kept = std::min(n, size - 1);
    std::memcpy(item, start, kept);
    item[kept] = '\0';
    *pos += n + (comma ? 1 : 0);
    return true;
}

void LoadPairs(const uint16_t* from, DevPair* to) {
    // Always converts all kDevReplaceMaxList pairs, the unused ones too. The real counts are kept
    // apart in state.work12 and state.work13.
    for (uint32_t i = 0; i < kDevReplaceMaxList; ++i) to[i] = DevPair{from[2 * i], from[2 * i + 1]};
}

void StorePairs(const DevPair* from, uint16_t* to) {
    for (uint32_t i = 0; i < kDevReplaceMaxList; ++i) {
        to[2 * i] = from[i].kind;
        to[2 * i + 1] = from[i].number;
    }
}

// For first 5 and last 8 this prints "4 CTI PORTs, from CTIP:5 to CTIP:8". When first is not below
// last, only "CTIP:first" is printed.
void AppendPortRange(cTextStream& out, uint16_t first, uint16_t last) {
    if (first < last)
        out.AppendUInt(static_cast<uint32_t>(last - first + 1)).AppendText(" CTI PORTs, from CTIP:").AppendUInt(first)
            .AppendText(" to CTIP:").AppendUInt(last);
    else
        out.AppendText("CTIP:").AppendUInt(first);
}

}  // namespace

CliResult CCliSession::ParseOldDevList(uint32_t helpCode) {
    // The DEV: token sits just before cursor; its value is checked as a whole, then item by item.
    const char* token = Token(cursor - 1);
    const char* value = DevArgValue();
    if (*value == '\0') {
        if (cursor < tokenCount && IsHelp(Token(cursor))) return ShowExchangeHelpFor(helpCode);
        return ReportMessage(kMsgBadParameter, token);
    }
    // "A" for all devices is refused, because a replacement names its devices.
    if (TxtEqualNoCase(value, "A") || !DevIsResListSyntax(value)) return ReportMessage(kMsgBadParameter, token);
    size_t pos = 0;
    char item[CLI_TOKEN_SIZE];
    uint32_t count = 0;
    while (NextItem(value, &pos, item, sizeof item)) {
        // Each item must have id syntax and name a present, active device. The slots are stored in
        // order from kOldSlots, and their count goes to state.work11.
        if (count == kDevReplaceMaxList) return ReportMessage(kMsgTooManyOld);
        if (!DevIsIdSyntax(item)) return ReportMessage(kMsgBadValue, item);
        uint32_t slot = 0;
        if (HwFindByName(item, &slot) != CFG_SUCCESS) return ReportMessage(kMsgNotPresent, item);
        if (!HwIsActive(slot)) return ReportMessage(kMsgNotPresentOrInactive, item);
        state.values[kOldSlots + count++] = static_cast<uint16_t>(slot);
    }
    state.work11 = static_cast<uint16_t>(count);
    return 0;
}

CliResult CCliSession::ParseExchangeArgs() {
    uint32_t first = 0;
    while (first < tokenCount && !StartsNoCase(Token(first), kDevKey)) ++first;
    cursor = first + 1;
    const char* oldToken = Token(first);
    CliResult r = ParseOldDevList(kHelpOldList);
    if (r != 0) return r;
    if (cursor >= tokenCount) return ReportMessage(kMsgExpected, kWithDev);
    const char* with = Token(cursor);
    if (IsHelp(with)) return ShowExchangeHelpFor(kHelpOldList);
    // Only the prefix is checked, so any token starting with WITH is accepted here.
    if (!StartsNoCase(with, "WITH")) return ReportMessage(kMsgBadParameter, with);
    if (++cursor >= tokenCount) return ReportMessage(kMsgExpected, kDevKey);
    // A "?" anywhere after WITH shows the new-list help before the list is checked.
    for (uint32_t i = cursor; i < tokenCount; ++i)
        if (IsHelp(Token(i))) return ShowExchangeHelpFor(kHelpNewList);
    const char* newToken = Token(cursor);
    if (!StartsNoCase(newToken, kDevKey)) return ReportMessage(kMsgBadParameter, newToken);
    const char* value = newToken + kKeyLength;
    if (!DevIsResListSyntax(value)) return ReportMessage(kMsgBadParameter, newToken);
    DevPair news[kDevReplaceMaxList] = {};
    size_t pos = 0;
    char item[CLI_TOKEN_SIZE];
    uint32_t count = 0;
    while (NextItem(value, &pos, item, sizeof item)) {
        if (count == kDevReplaceMaxList) return ReportMessage(kMsgTooManyNew);
        uint32_t type = 0, number = 0;
        if (HwParseName(item, &type, &number, true) != CFG_SUCCESS)
            return ReportMessage(CLI_MSG_INVALID_VALUE, newToken);
        // A number may be left out only for a type that HwCountType allows once; it is then taken
        // as 1.
        if (number == 0) {
            if (HwCountType(type) > 1) return ReportMessage(CLI_MSG_INVALID_VALUE, newToken);
            number = 1;
        }
        // A new device must not exist yet.
        if (HwExists(type, number, nullptr)) return ReportMessage(kMsgExists, item);
        news[count++] = DevPair{static_cast<uint16_t>(type), static_cast<uint16_t>(number)};
    }
    // Nothing may follow the new DEV: token.
    if (++cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    StorePairs(news, &state.values[kNewPairs]);
    state.work13 = static_cast<uint16_t>(count);
    // scratchB keeps "DEV:... WITH DEV:..." upper-cased. It is quoted in the later messages and
    // searched for the new list on errors.
    cTextStream text;
    text.Bind(scratchB, sizeof scratchB);
    text.AppendText(oldToken).AppendText(" WITH ").AppendText(newToken).Finish();
    for (char* p = scratchB; *p; ++p) *p = TxtToUpper(*p);
    return 0;
}

CliResult CCliSession::CmdExchangeDev(const CliNode*) {
    // Locals do not survive between the steps, so each step rebuilds them from state.values.
    // state.subPos selects the step: 0 asks the question, 1 waits for the typed line and 2 handles
    // the answer.
    DevPair olds[kDevReplaceMaxList] = {};
    DevPair news[kDevReplaceMaxList] = {};
    switch (state.subPos) {
    case 0: {
        // All values are first marked unused, then the pair areas are zeroed.
        std::fill(std::begin(state.values), std::end(state.values), kNoSlot);
        std::fill(&state.values[kOldPairs], &state.values[kNewPairs + 2 * kDevReplaceMaxList], uint16_t{0});
        state.work11 = state.work12 = state.work13 = 0;
        const CliResult parsed = ParseExchangeArgs();
        if (parsed != 0) return parsed;
        uint32_t count = 0;
        // Old slots whose type lookup fails are skipped, so state.work12 can end up below
        // state.work11.
        for (uint32_t i = 0; i < state.work11; ++i) {
            uint32_t type = 0, number = 0;
            if (HwGetTypeAndNumber(state.values[kOldSlots + i], &type, &number) != CFG_SUCCESS) continue;
            olds[count++] = DevPair{static_cast<uint16_t>(type), static_cast<uint16_t>(number)};
        }
        state.work12 = static_cast<uint16_t>(count);
        LoadPairs(&state.values[kNewPairs], news);
        if (!DevReplaceCheck(olds, state.work12, news, state.work13)) return ReportMessage(kMsgNotAllowed, scratchB);
        StorePairs(olds, &state.values[kOldPairs]);
        StorePairs(news, &state.values[kNewPairs]);
        state.subPos = 1;
        uint16_t first1 = 0, last1 = 0, first2 = 0, last2 = 0;
        // Without a port map the plain question is asked. Otherwise the question lists the CTI
        // ports that will be deleted, with a second range only when both of its ends are nonzero.
        if (!DevReplacePortMap(olds, state.work12, news, state.work13, &first1, &last1, &first2, &last2)) {
            ReportMessage(kMsgAskReplace, scratchB);
            return WaitAnswer(&CCliSession::CmdExchangeDev);
        }
        out.Clear();
        out.AppendNewline().AppendNewline().AppendText("YOU ARE GOING TO REPLACE ").AppendText(scratchB)
            .AppendNewline().AppendText("THIS WILL CAUSE THE DELETION OF ");
        AppendPortRange(out, first1, last1);
        if (first2 != 0 && last2 != 0) {
            out.AppendNewline().AppendText("AND THE DELETION OF ");
            AppendPortRange(out, first2, last2);
        }
        out.AppendNewline().AppendText("PROCEED (N/Y)?");
        CommitOutput();
        return WaitAnswer(&CCliSession::CmdExchangeDev);
    }
    case 1:
        // Reached after the question; the next call, with the typed line, handles the answer.
        state.subPos = 2;
        return AwaitTypedLine(&CCliSession::CmdExchangeDev);
    default:
        break;
    }
    // N cancels the command. Any answer other than Y asks again from step 1, without parsing
    // again.
    if (IsNoAnswer(false)) return ReportMessage(kMsgNotExecuted);
    if (!IsYesAnswer(false)) {
        state.subPos = 1;
        ReportMessage(kMsgAskAgain);
        return WaitAnswer(&CCliSession::CmdExchangeDev);
    }
    LoadPairs(&state.values[kOldPairs], olds);
    LoadPairs(&state.values[kNewPairs], news);
    const CfgError r = DevReplaceExecute(olds, state.work12, news, state.work13);
    if (r == CFG_SUCCESS) return ReportMessage(kMsgReplaced, scratchB);
    if (r == kHwConflict || r == kServiceMissing) {
        const char* with = nullptr;
        // The match is on the upper-cased text, and with then points just past "WITH DEV:".
        for (const char* p = scratchB; *p && !with; ++p)
            if (StartsNoCase(p, kWithDev)) with = p + sizeof kWithDev - 1;
        return ReportMessage(r == kHwConflict ? kMsgConflict : kMsgNotFullySupported, with);
    }
    if (r == kDevReplaceNotAllowed) return ReportMessage(kMsgNotAllowed, scratchB);
    return ReportStoreResult(r, scratchB);
}

CliResult CCliSession::ShowExchangeHelpFor(uint32_t) {
    // The help code is ignored. Resetting state.work20 makes paging start again with the header.
    state.work20 = 0;
    return ShowExchangeHelp(nullptr);
}

// The help text first, then one combination a call: all of them, or only
// the one of the first old device's kind when the line named one.
CliResult CCliSession::ShowExchangeHelp(const CliNode*) {
    if (state.work20 == 0) {
        out.AppendNewline().AppendNewline();
        for (const char* line : kHelpLines) out.AppendText(line).AppendNewline();
        out.AppendText("Allowed CTI cards exchange combinations:").AppendNewline().AppendNewline();
        uint32_t kind = 0;
        // The first old slot, when one was parsed, picks the kind. A kind with no row in
        // kCombinations gives 0, which shows every combination.
        if (state.values[kOldSlots] != kNoSlot) kind = HwGetType(state.values[kOldSlots]);
        const bool listed = std::any_of(std::begin(kCombinations), std::end(kCombinations),
                                        [kind](const ExchangeHelpRow& row) { return row.kind == kind; });
        state.work22 = listed ? kind : 0;
        state.work21 = 0;
        state.work20 = 1;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowExchangeHelp);
    }
    // state.work21 is the next row to check; each call prints one matching row and pages, until no
    // rows remain.
    while (state.work21 < std::size(kCombinations)) {
        const ExchangeHelpRow& row = kCombinations[state.work21++];
        if (state.work22 != 0 && row.kind != state.work22) continue;
        out.AppendText(row.text);
        CommitOutput();
        return MoreOutput(&CCliSession::ShowExchangeHelp);
    }
    return FinishOutput(out);
}
