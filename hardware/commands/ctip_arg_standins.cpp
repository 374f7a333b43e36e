// Stand-in of the CTI card argument parser of the telephony port commands,
// until those commands define it. It is weak, so the owner's definition
// takes its place once linked.
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "hardware/hw_service.h"

namespace {

constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgNotAllowedForCard = 96;
constexpr CliMessageCode kMsgCardMissing = 97;
constexpr CliMessageCode kMsgNoCardsOfType = 98;

}  // namespace

// KIND or KIND-n of a card with CTI ports other than CTIHA, present and
// active: the kind goes to work14, the number (0 for every card) to work15.
[[gnu::weak]] CliResult CCliSession::ParseCtipArg(uint32_t helpCode, bool moreAllowed) {
    const char* token = Token(cursor - 1);
    const char* colon = std::strchr(token, ':');
    const char* value = colon ? colon + 1 : token;
    uint32_t type = 0, number = 0;
    if (!DevIsIdSyntax(value) || HwParseName(value, &type, &number, true) != CFG_SUCCESS || !HwTypeHasCtiPorts(type))
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (type == kHwTypeCtiha) return ReportMessage(kMsgNotAllowedForCard);
    if (number != 0) {
        uint32_t slot = 0;
        if (!HwFind(type, number, &slot) || !HwIsActive(slot)) return ReportMessage(kMsgCardMissing);
    } else if (!HwTypeHasActive(type)) {
        return ReportMessage(kMsgNoCardsOfType, HwTypeName(type));
    }
    state.work14 = type;
    state.work15 = number;
    if (cursor < tokenCount) {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelpAll(helpCode);
        if (!moreAllowed) return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    return 0;
}
