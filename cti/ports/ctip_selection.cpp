// The port selection of D CTIP, D CTIPE and S CTIP: all ports, one port, a
// list, a range or the ports of a card, and the "?" of a single port.
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "cti/ports/ctip_commands.h"
#include "cti/ports/cti_port_help_tables.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/cti_port_table.h"
#include "hardware/hw_service.h"

namespace {

// Turns the object token of a CTIP or CTIPE command into a port selection kept in session state:
// selectKind gives its shape, work6 and work7 the first and last port or, for a list, the read
// index and count into state.values, and work14 and work15 a card type and number.
// ParseCtipSelection fills this state and uses ParseCtipArg for card names. NextCtipOfSelection
// then yields the ports, and CtipPassesCardFilter drops rows of other cards.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgNotAllowedForCard = 96;
constexpr CliMessageCode kMsgCardMissing = 97;
constexpr CliMessageCode kMsgNoCardsOfType = 98;
constexpr CliMessageCode kMsgPortMissing = 247;

constexpr uint32_t kParamKeywordWidth = 10;
constexpr uint32_t kMaxCardPorts = 301;

constexpr const char* kCardPrefixes[] = {"CARD:", "CTIP:", "CTIPE:"};

bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

bool InRange(uint32_t port) { return port >= 1 && port <= kCtiMaxPort; }

// Case-insensitive prefix test that fails as soon as text ends early or a character differs, so
// "ctip:5" starts with "CTIP:".
bool StartsNoCase(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix)
        if (*text == '\0' || TxtToUpper(*text) != TxtToUpper(*prefix)) return false;
    return true;
}

}  // namespace

// Splits at the first dash, and each side must be one to three characters that ValParseU16
// accepts, so "5-12" gives 5 and 12 while "1000-2" or "-4" fail. Order and range are left to the
// caller.
bool CtiParsePortRange(const char* text, uint32_t* first, uint32_t* last) {
    const char* dash = std::strchr(text, '-');
    if (!dash) return false;
    char a[4] = {}, b[4] = {};
    const size_t na = static_cast<size_t>(dash - text);
    const size_t nb = std::strlen(dash + 1);
    if (na == 0 || na > 3 || nb == 0 || nb > 3) return false;
    std::memcpy(a, text, na);
    std::memcpy(b, dash + 1, nb);
    uint16_t x = 0, y = 0;
    if (!ValParseU16(a, &x) || !ValParseU16(b, &y)) return false;
    *first = x;
    *last = y;
    return true;
}

// Reads the token before the cursor as a card, optionally after CARD:, CTIP: or CTIPE:. Success
// leaves the card type and number in work14 and work15, with number zero meaning every card of the
// type. A zero result with work14 still zero means an unprefixed token that is not a card, which
// the caller may read otherwise.
CliResult CCliSession::ParseCtipArg(uint32_t helpCode, bool moreAllowed) {
    const char* token = Token(cursor - 1);
    state.work14 = 0;
    state.work15 = 0;
    if (IsHelp(token)) return ShowHelpAll(helpCode);
    const char* value = token;
    bool prefixed = false;
    for (const char* prefix : kCardPrefixes) {
        if (StartsNoCase(token, prefix)) {
            value = token + std::strlen(prefix);
            prefixed = true;
            break;
        }
    }
    // A bare prefix names no card: a following "?" shows help, another token is unexpected, and
    // nothing at all is a bad parameter.
    if (prefixed && *value == '\0') {
        if (cursor < tokenCount && IsHelp(Token(cursor))) return ShowHelpAll(helpCode);
        if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
        return ReportMessage(kMsgBadParameter, token);
    }
    uint32_t type = 0, number = 0;
    if (!DevIsIdSyntax(value) || HwParseName(value, &type, &number, true) != CFG_SUCCESS ||
        !HwTypeHasCtiPorts(type)) {
        if (!prefixed && moreAllowed) return 0;
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    if (type == kHwTypeCtiha) return ReportMessage(kMsgNotAllowedForCard, token);
    // A numbered card must sit in an active slot, and a type alone needs at least one active card
    // of that type.
    if (number != 0) {
        uint32_t slot = 0;
        if (!HwFind(type, number, &slot) || !HwIsActive(slot)) return ReportMessage(kMsgCardMissing);
    } else if (!HwTypeHasActive(type)) {
        return ReportMessage(kMsgNoCardsOfType, HwTypeName(type));
    }
    state.work14 = type;
    state.work15 = number;
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelpAll(helpCode);
        if (!moreAllowed) return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    return 0;
}

CliResult CCliSession::ParseCtipSelection(uint32_t helpCode, bool forSet) {
    const char* token = Token(cursor - 1);
    const char* colon = std::strchr(token, ':');
    state.work14 = 0;
    state.work15 = 0;
    state.selectKind = kCtipSelectAll;
    state.work6 = 1;
    state.work7 = kCtiMaxPort;
    if (!colon) {
        // CTIP or CTIPE alone: every port, or the card named next.
        if (cursor >= tokenCount) return 0;
        const char* next = Token(cursor);
        // A "?" stays for the caller. For display commands NUM or NUMBERS are options rather than
        // cards, so every port stays selected.
        if (IsHelp(next) || (!forSet && (TxtEqualNoCase(next, "NUM") || TxtEqualNoCase(next, "NUMBERS"))))
            return 0;
        ++cursor;
        const CliResult r = ParseCtipArg(helpCode, true);
        if (r != 0) return r;
        // Not a card: step back so the token is read as an argument, keeping every port.
        if (state.work14 == 0) {
            --cursor;
            return 0;
        }
    } else {
        const char* value = colon + 1;
        uint16_t number = 0;
        uint32_t first = 0, last = 0;
        if (TxtEqualNoCase(value, "A")) return 0;
        // A single port must be within 1..kCtiMaxPort and present in the port table.
        if (ValParseU16(value, &number)) {
            if (!InRange(number)) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            uint32_t row = 0;
            if (!CtiPortFind(number, &row)) return ReportMessage(kMsgPortMissing, value);
            state.selectKind = kCtipSelectOne;
            state.work6 = number;
            state.work7 = number;
            return 0;
        }
        if (CliIsNumberList(value, true)) {
            uint32_t count = 0;
            const CliResult r = ParseNumberList(value, &count, token, true);
            if (r != 0) return r;
            // Each listed number must be a valid port number. Then work6 becomes the read index
            // into state.values and work7 the count.
            for (uint32_t i = 0; i < count; ++i)
                if (!InRange(state.values[i])) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            state.selectKind = kCtipSelectList;
            state.work6 = 0;
            state.work7 = count;
            return 0;
        }
        if (CtiParsePortRange(value, &first, &last)) {
            // Both ends must be valid ports and the first strictly lower than the last, so 4-4 is
            // refused.
            if (!InRange(first) || !InRange(last) || first >= last)
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            state.selectKind = kCtipSelectRange;
            state.work6 = first;
            state.work7 = last;
            return 0;
        }
        const CliResult r = ParseCtipArg(helpCode, true);
        if (r != 0) return r;
    }
    state.selectKind = kCtipSelectCard;
    // Set commands turn one numbered card into the list of its own ports, at most kMaxCardPorts,
    // and if listing fails the list is empty. Display commands keep the card filter over all
    // ports.
    if (forSet && state.work15 != 0) {
        // One card: its own port numbers, as a list.
        uint32_t count = kMaxCardPorts;
        if (HwListCtiPorts(state.work14, state.work15, state.values, &count) != CFG_SUCCESS) count = 0;
        state.selectKind = kCtipSelectList;
        state.work6 = 0;
        state.work7 = count;
    }
    return 0;
}

// Lists are read by index until the count is reached, and every other shape counts work6 up to
// work7 inclusive, so a single port yields once. Returns false when exhausted.
bool CCliSession::NextCtipOfSelection(uint16_t* ctiPort) {
    if (state.selectKind == kCtipSelectList) {
        if (state.work6 >= state.work7) return false;
        *ctiPort = state.values[state.work6++];
        return true;
    }
    if (state.work6 > state.work7) return false;
    *ctiPort = static_cast<uint16_t>(state.work6++);
    return true;
}

// Without a card every row passes. Otherwise the row's device must have the chosen type and, when
// a number was given, that number. A row whose device cannot be read fails.
bool CCliSession::CtipPassesCardFilter(uint32_t row) const {
    if (state.work14 == 0) return true;
    int type = 0, number = 0;
    if (CtiPortGetDevice(row, &type, &number) != CFG_SUCCESS) return false;
    return static_cast<uint32_t>(type) == state.work14 &&
           (state.work15 == 0 || static_cast<uint32_t>(number) == state.work15);
}

// Picks the parameter table of the port's mode. When the mode cannot be read or has no table, the
// generic help at helpIndex is shown instead.
CliResult CCliSession::ShowCtipParamHelp(uint16_t ctiPort, uint32_t helpCode, uint32_t helpIndex) {
    uint8_t mode = 0;
    uint32_t length = sizeof mode;
    const CliParamDesc* table = nullptr;
    if (CtiPortGetParamByNumber(ctiPort, kCtipParamMode, &mode, &length) == CFG_SUCCESS)
        table = CtiPortHelpTable(mode);
    if (!table) return ShowHelp(helpCode, helpIndex);
    out.AppendText("\r\n\r\n").AppendText("CTI port").AppendChar(' ').AppendText("parameters:");
    out.AppendText("\r\n\r\n");
    CommitOutput();
    return ListParamTable(table, helpIndex, kParamKeywordWidth);
}
