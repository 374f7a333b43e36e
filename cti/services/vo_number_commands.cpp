// Virtual office number commands A, C, S and F VO: the users' NET and USER
// numbers, their CUR, QP and SEQ marks and the users' VO preferences.
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/tree/object_tables.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/services/vo_number_commands.h"
#include "cti/services/vo_numbers.h"
#include "cti/services/vo_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// Headings shared by both tables below, so the number rows look the same in each.
constexpr char kNumbersHeading[] = "Net/User side numbers property -------------------------------------";
constexpr char kUserNumbersHeading[] = "User side numbers properties ---------------------------------------";
constexpr char kCurHelp[] = "Sets number as current number [NO, YES].";
constexpr char kQpHelp[] = "Sets number to be used by a smartphone running RivudiDevid [NO, YES].";
constexpr char kSeqHelp[] = "Sets Contact order [0, 1..3]:";

}  // namespace

// SetVoNumberParams searches this table for CUR:, QP: and SEQ:; its separator rows have parameter
// id 0 and are skipped.
extern const CliParamDesc CliVoNumberParamTable[] = {
    {kCliParamSeparator, kNumbersHeading, kCtiVoTable, 0, 0},
    {"CUR:", kCurHelp, kCtiVoTable, kVoParamCur, 0},
    {kCliParamSeparator, kUserNumbersHeading, kCtiVoTable, 0, 0},
    {"QP:", kQpHelp, kCtiVoTable, kVoParamQp, 0},
    {"SEQ:", kSeqHelp, kCtiVoTable, kVoParamSeq, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The same number rows, followed by the kVoPrefTable rows CNT: and VoIP:, whose keywords
// SetVoUserPrefs matches by name.
extern const CliParamDesc CliVoUserParamTable[] = {
    {kCliParamSeparator, kNumbersHeading, kCtiVoTable, 0, 0},
    {"CUR:", kCurHelp, kCtiVoTable, kVoParamCur, 0},
    {kCliParamSeparator, kUserNumbersHeading, kCtiVoTable, 0, 0},
    {"QP:", kQpHelp, kCtiVoTable, kVoParamQp, 0},
    {"SEQ:", kSeqHelp, kCtiVoTable, kVoParamSeq, 0},
    {kCliParamSeparator, "User VO preferences ------------------------------------------------", kVoPrefTable, 0, 0},
    {"CNT:", "Rule of contact [CUR, SEQ, FORK]:", kVoPrefTable, kVoPrefContact, 0},
    {"VoIP:", "VO uses VoIP to call the user before using normal calls [NO, YES]", kVoPrefTable, kVoPrefVoip,
     0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgParameterArgExpected = 77;
constexpr CliMessageCode kMsgVoWarning = 407;
constexpr CliMessageCode kMsgTableFull = 577;
constexpr CliMessageCode kMsgTableEmpty = 578;
constexpr char kNumberWords[] = "NET-NUM: or USER-NUM:";
// Longest user name; name buffers hold kNameMax + 1 bytes.
constexpr uint32_t kNameMax = 32;
// Help ids: a command's base id plus a number kind picks the help for its NET-NUM: or USER-NUM:
// form, so kHelpAddUser + 2 = 417 for USER-NUM:.
constexpr uint32_t kHelpAddUser = 415, kHelpAddNum = 424;
constexpr uint32_t kHelpClearUser = 418, kHelpClearNum = 427;
constexpr uint32_t kHelpSetUser = 421, kHelpSetNum = 430;
constexpr uint32_t kHelpFind = 433;
// Label column width of the find display.
constexpr uint32_t kDisplayWidth = 22;
// Results of CtiVoFindUserByNumber, shown as NO MATCH FOUND, INCOMPLETE and FULL.
constexpr int kNoMatch = 352, kPartialMatch = 353, kFullMatch = 354;
// Result codes of the CtiVo calls that get their own handling below.
constexpr int kVoNotPresent = 59, kVoExists = 60, kVoNoUser = 109, kVoUserNotActive = 107, kVoSuperRefused = 121;

// The kind a number word names: 1 NET-NUM:, 2 USER-NUM:, 0 neither.
uint8_t NumberWordKind(const char* token) {
    if (CtiTokenValue(token, "NET-NUM:")) return kCtiVoNet;
    if (CtiTokenValue(token, "USER-NUM:")) return kCtiVoUser;
    return 0;
}

// The token must contain ':', as every recognised number word does; strchr returns null otherwise.
const char* NumberWordValue(const char* token) { return std::strchr(token, ':') + 1; }

// The framed line "'KIND-NUM:text" with what follows it.
void AppendQuotedNumber(cTextStream& out, uint8_t kind, const char* text, const char* after) {
    // Two newlines, then an opening quote before the kind; every caller's after text starts with
    // the closing quote.
    out.AppendNewline().AppendNewline().AppendChar('\'').AppendText(CtiVoKindName(kind)).AppendText("-NUM:");
    out.AppendText(text).AppendText(after);
}

cTextStream& Label(cTextStream& out, const char* label) {
    return out.AppendTextWidth(label, -static_cast<int32_t>(kDisplayWidth));
}

cTextStream& Digits(cTextStream& out, const char (&digits)[21]) {
    char text[22] = {};
    // The stored digits may fill all 21 bytes without a terminator, so they are copied into a
    // 22-byte buffer.
    std::memcpy(text, digits, strnlen(digits, sizeof digits));
    return out.AppendText(text);
}

}  // namespace

// ---- the shared steps

CliResult CCliSession::VoUserWord(uint32_t at, uint32_t help, char* name) {
    // The token at 'at' must be USER:. If the name belongs to an existing user, it is copied into
    // name, which needs kNameMax + 1 bytes. Returns 0 on success, else the reported result.
    const char* token = Token(at);
    const char* value = CtiTokenValue(token, "USER:");
    if (!value) return ReportMessage(kMsgUnexpected, token);
    if (value[0] == '\0') {
        // An empty name followed by "?" shows the help; without the "?", the empty name is out of
        // range.
        if (at + 1 < tokenCount && std::strcmp(Token(at + 1), "?") == 0) return ShowHelp(help, at + 1);
        return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    }
    // A name over 32 characters is reported as no such user before it is copied, which keeps the
    // copy inside name.
    if (std::strlen(value) > kNameMax) return ReportStoreResult(kVoNoUser, value);
    std::memset(name, 0, kNameMax + 1);
    std::memcpy(name, value, std::strlen(value));
    if (!UserFindByName(name, nullptr)) return ReportStoreResult(kVoNoUser, name);
    return 0;
}

// Null or empty text is out of range. Otherwise CtiVoParseNumber decides, using
// phoneClientAllowed, and any error it returns is reported against the whole token.
CliResult CCliSession::ParseVoNumberArg(const char* token, const char* text, cPartyNumber* number,
                                        bool phoneClientAllowed) {
    if (!text || text[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (const int r = CtiVoParseNumber(text, number, phoneClientAllowed); r != 0)
        return ReportStoreResult(static_cast<uint32_t>(r), token);
    return 0;
}

CliResult CCliSession::AddVoNumber(uint8_t kind, const cPartyNumber& number, const char* userName, uint32_t userAt,
                                   const char* numberText) {
    if (!TabExists(kCtiVoTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // The row count is checked against kCtiVoRows before the add.
    if (CtiVoRowCount() >= kCtiVoRows) return ReportMessage(kMsgTableFull);
    uint8_t modified = 0, refreshed = 0;
    // The table's modified flags are saved so they can be put back if the number has to be removed
    // again below.
    TabSaveModified(kCtiVoTable, &modified, &refreshed);
    uint32_t position = 0;
    cPartyNumber excess{};
    // On a duplicate or conflict, position names the clashing row, which the message shows along
    // with its owner.
    const int r = CtiVoAddNumber(userName, &number, kind, &position, &excess);
    if (r == kVoExists || r == CFG_CONFLICTING_VALUE) {
        const cVoNumberRow* row = CtiVoTabRow(position);
        char owner[33] = {}, shown[32] = {};
        if (row) {
            UserNameById(row->user, owner);
            CtiVoRowNumberText(row, shown, sizeof shown);
        }
        // Without a row, kind 0 is shown, with an empty owner and number.
        const char* rowKind = CtiVoKindName(row ? row->kind : 0);
        out.AppendNewline().AppendNewline().AppendText("CONFLICTING VALUE '").AppendText(numberText).AppendChar('\'');
        out.AppendNewline();
        if (r == kVoExists)
            out.AppendText(rowKind).AppendText("-NUM:").AppendText(shown).AppendText(" ALREADY PRESENT");
        else
            out.AppendText("THE NUMBER CONFLICTS WITH ").AppendText(rowKind).AppendText("-NUM:").AppendText(shown);
        out.AppendText(r == kVoExists ? " FOR USER:" : " OF USER:").AppendText(owner).AppendNewline();
        return FinishOutput(out);
    }
    // User errors are reported against the name; every other error is reported against the number
    // text.
    if (r == kVoNoUser || r == kVoUserNotActive || r == kVoSuperRefused)
        return ReportStoreResult(static_cast<uint32_t>(r), userName);
    if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), numberText);
    // Tokens after the number are its parameters. If setting them fails, the new number is deleted
    // and the saved flags are restored, so a failed add leaves nothing behind. If the delete also
    // fails, the output so far is dropped and the delete error is reported.
    if (cursor < tokenCount) {
        if (const CliResult p = SetVoNumberParams(kind, number, userName, userAt, numberText, true)) {
            if (const int d = CtiVoDeleteUserNumber(userName, kind, &number); d != 0) {
                out.Clear();
                return ReportStoreResult(static_cast<uint32_t>(d), numberText);
            }
            TabRestoreModified(kCtiVoTable, modified, refreshed);
            return p;
        }
    }
    // The number stays added even when the user is not allowed VO; only a warning is shown.
    if (!UserVoAllowed(userName)) return ReportMessage(kMsgVoWarning, userName);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::ClearVoNumber(uint8_t kind, const cPartyNumber& number, const char* userName,
                                     const char* numberText) {
    if (!TabExists(kCtiVoTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (CtiVoRowCount() == 0) return ReportMessage(kMsgTableEmpty);
    // With a name, only that user's number is deleted.
    if (userName) {
        const int r = CtiVoDeleteUserNumber(userName, kind, &number);
        if (r == kVoNotPresent) {
            AppendQuotedNumber(out, kind, numberText, "' NOT PRESENT FOR USER:");
            out.AppendText(userName).AppendNewline();
            return FinishOutput(out);
        }
        if (r == kVoNoUser) return ReportStoreResult(static_cast<uint32_t>(r), userName);
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), numberText);
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    }
    // A USER number that CtiVoIsPhoneClient recognises can only be cleared together with a USER:
    // name.
    if (kind == kCtiVoUser && CtiVoIsPhoneClient(number)) {
        out.AppendNewline().AppendNewline().AppendText("THE 'USER' NAME IS REQUESTED TO CLEAR '");
        out.AppendText(CtiVoKindName(kind)).AppendText("-NUM:").AppendText(numberText).AppendChar('\'').AppendNewline();
        return FinishOutput(out);
    }
    uint32_t position = 0;
    // The kind is checked first, so a number stored under the other kind is reported as not
    // present instead of being deleted.
    if (!CtiVoNumberHasKind(&number, kind, &position)) {
        AppendQuotedNumber(out, kind, numberText, "' NOT PRESENT");
        out.AppendNewline();
        return FinishOutput(out);
    }
    if (const int r = CtiVoDeleteNumber(&number); r != 0) return ReportStoreResult(static_cast<uint32_t>(r), numberText);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetVoNumberParams(uint8_t kind, const cPartyNumber& number, const char* userName,
                                         uint32_t userAt, const char* numberText, bool inAdd) {
    // userId stays 0 when no name is given and is passed as 0 to CtiVoSetNumberParam.
    uint16_t userId = 0;
    if (userName) {
        uint32_t position = 0;
        // The user must exist and must own this number under this kind.
        if (UserIdByName(userName, &userId) != 0 || !CtiVoUserHasNumber(userId, &number, kind, &position)) {
            AppendQuotedNumber(out, kind, numberText, "' NOT PRESENT FOR USER:");
            out.AppendText(userName).AppendNewline();
            return FinishOutput(out);
        }
    } else {
        uint32_t position = 0;
        if (kind == kCtiVoUser && CtiVoIsPhoneClient(number)) {
            out.AppendNewline().AppendNewline().AppendText("THE 'USER' NAME IS REQUESTED TO SET '");
            out.AppendText(CtiVoKindName(kind)).AppendText("-NUM:").AppendText(numberText).AppendChar('\'');
            out.AppendNewline();
            return FinishOutput(out);
        }
        if (!CtiVoNumberHasKind(&number, kind, &position)) {
            AppendQuotedNumber(out, kind, numberText, "' NOT PRESENT");
            out.AppendNewline();
            return FinishOutput(out);
        }
        // Without a name, at least one parameter must follow. With a name, the check comes after
        // the loop, where inAdd allows none.
        if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    }
    bool set = false;
    // Each parameter is stored as soon as it is parsed, so a later failure leaves the earlier ones
    // set.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* param = nullptr;
        for (const CliParamDesc* row = CliVoNumberParamTable; row->keyword; ++row)
            if (row->paramId != 0 && CtiTokenValue(token, row->keyword)) {
                param = row;
                break;
            }
        if (!param) {
            // The USER: word may sit among the parameters, as in A VO NET-NUM:x USER:y, so its
            // position is skipped.
            if (userName && cursor == userAt) continue;
            // A second number word is unexpected; any other unknown word is a bad parameter.
            if (NumberWordKind(token) != 0) return ReportMessage(kMsgUnexpected, token);
            return ReportMessage(kMsgBadParameter, token);
        }
        const char* value = CtiTokenValue(token, param->keyword);
        uint8_t byte = 0;
        // CUR: takes NO or YES for either kind.
        if (param->paramId == kVoParamCur) {
            if (const int r = KwParseNoYes(value, &byte); r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
        } else {
            // QP: and SEQ: apply only to USER numbers. QP: also needs the change permission. SEQ:
            // accepts any byte here, leaving its range to CtiVoSetNumberParam.
            if (kind != kCtiVoUser) return ReportMessage(kMsgUnexpected, token);
            if (param->paramId == kVoParamQp) {
                if (!IsAllowed(CLI_CHANGE)) return ReportNotAllowed(true);
                if (const int r = KwParseNoYes(value, &byte); r != 0)
                    return ReportStoreResult(static_cast<uint32_t>(r), token);
            } else if (!ValParseU8(value, &byte)) {
                return ReportStoreResult(CFG_INVALID_VALUE, token);
            }
        }
        uint32_t length = sizeof byte;
        if (const int r = CtiVoSetNumberParam(userId, &number, param->paramId, &byte, &length); r != 0)
            return ReportStoreResult(static_cast<uint32_t>(r), token);
        set = true;
    }
    // Reaching here with nothing set is an error, except in the add path, where parameters are
    // optional.
    if (!set && !inAdd) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    return 0;
}

CliResult CCliSession::SetVoUserPrefs(const char* userName) {
    uint32_t row = 0;
    if (const int r = UserPrefFindRowByName(userName, &row); r != 0)
        return ReportStoreResult(static_cast<uint32_t>(r), userName);
    // The preference row index is passed on as 16 bits.
    const uint16_t r16 = static_cast<uint16_t>(row);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        CfgError r = CFG_SUCCESS;
        // Each token must be CNT: or VoIP: and is stored immediately; the first failure stops the
        // loop, and earlier values are kept.
        if (const char* v = CtiTokenValue(token, "CNT:"))
            r = CliSetFieldByteByParser(kVoPrefTable, r16, kVoPrefContact, v, UserParseVoContactRule);
        else if (const char* w = CtiTokenValue(token, "VoIP:"))
            r = CliSetFieldNoYes(kVoPrefTable, r16, kVoPrefVoip, w);
        else
            return ReportMessage(kMsgUnexpected, token);
        if (r != CFG_SUCCESS) return ReportStoreResult(r, token);
    }
    return 0;
}

// NUM[BERS] of A, C and S: the next word goes to the verb's table of
// NET-NUM: and USER-NUM:, which no row links.
CliResult CCliSession::VoSubCommand(const CliNode* table, uint32_t help) {
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterArgExpected, kNumberWords);
    if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(help, cursor);
    return Dispatch(table);
}

// The USER: word before the cursor and the NET-NUM: or USER-NUM: word at
// it: 0 with the name, the kind, the number and its text, else the result.
// Help: the command's, or the next one or two for a NET-NUM: or USER-NUM:.
CliResult CCliSession::VoUserAndNumber(uint32_t help, char* name, uint8_t* kind, cPartyNumber* number,
                                       const char** text) {
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt))
        return ShowHelp(help + (cursor < tokenCount ? NumberWordKind(Token(cursor)) : 0), helpAt);
    // The USER: word is the token that dispatched this command, just before the cursor.
    if (const CliResult r = VoUserWord(cursor - 1, help, name)) return r;
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterArgExpected, kNumberWords);
    const char* token = Token(cursor);
    *kind = NumberWordKind(token);
    if (*kind == 0) return ReportMessage(kMsgUnexpected, token);
    *text = NumberWordValue(token);
    // Only USER numbers may name a phone client.
    if (const CliResult r = ParseVoNumberArg(token, *text, number, *kind == kCtiVoUser)) return r;
    // The cursor moves past the number word, so parameters start at the cursor.
    ++cursor;
    return 0;
}

// The number word before the cursor of a NUM[BERS] command: 0 with the
// number and its text, else the result.
CliResult CCliSession::VoNumberWord(uint8_t kind, uint32_t help, cPartyNumber* number, const char** text) {
    // The dispatching NET-NUM: or USER-NUM: word is the token before the cursor.
    const char* token = Token(cursor - 1);
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt)) return ShowHelp(help, helpAt);
    *text = NumberWordValue(token);
    return ParseVoNumberArg(token, *text, number, kind == kCtiVoUser);
}

// ---- A VO

CliResult CCliSession::CmdAddVoUser(const CliNode*) {
    // The USER: word's position is taken before the cursor advances.
    const uint32_t userAt = cursor - 1;
    char name[33] = {};
    uint8_t kind = 0;
    cPartyNumber number{};
    const char* text = nullptr;
    if (const CliResult r = VoUserAndNumber(kHelpAddUser, name, &kind, &number, &text)) return r;
    return AddVoNumber(kind, number, name, userAt, text);
}

CliResult CCliSession::CmdAddVoNum(const CliNode*) { return VoSubCommand(CliTableACtivoNumbers, kHelpAddNum); }

CliResult CCliSession::VoAddByNumber(uint8_t kind) {
    cPartyNumber number{};
    const char* text = nullptr;
    if (const CliResult r = VoNumberWord(kind, kHelpAddNum + kind, &number, &text)) return r;
    uint32_t userAt = 0;
    // USER: is required here and may follow the number; its position lets SetVoNumberParams skip
    // it.
    if (!FindTokenPrefix("USER:", &userAt, 1)) return ReportMessage(kMsgParameterArgExpected, "USER:");
    char name[33] = {};
    if (const CliResult r = VoUserWord(userAt, kHelpAddNum + kind, name)) return r;
    return AddVoNumber(kind, number, name, userAt, text);
}

CliResult CCliSession::CmdAddVoNetNum(const CliNode*) { return VoAddByNumber(kCtiVoNet); }
CliResult CCliSession::CmdAddVoUserNum(const CliNode*) { return VoAddByNumber(kCtiVoUser); }

// ---- C VO

CliResult CCliSession::CmdClearVoUser(const CliNode*) {
    char name[33] = {};
    uint8_t kind = 0;
    cPartyNumber number{};
    const char* text = nullptr;
    if (const CliResult r = VoUserAndNumber(kHelpClearUser, name, &kind, &number, &text)) return r;
    // Nothing may follow the number.
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    return ClearVoNumber(kind, number, name, text);
}

CliResult CCliSession::CmdClearVoNum(const CliNode*) { return VoSubCommand(CliTableCCtivoNumbers, kHelpClearNum); }

CliResult CCliSession::VoClearByNumber(uint8_t kind) {
    cPartyNumber number{};
    const char* text = nullptr;
    if (const CliResult r = VoNumberWord(kind, kHelpClearNum + kind, &number, &text)) return r;
    char name[33] = {};
    const char* user = nullptr;
    // At most one more token is allowed; it must be USER: and must be the last.
    if (cursor < tokenCount) {
        if (!CtiTokenValue(Token(cursor), "USER:")) return ReportMessage(kMsgUnexpected, Token(cursor));
        if (const CliResult r = VoUserWord(cursor, kHelpClearNum + kind, name)) return r;
        user = name;
        if (++cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    return ClearVoNumber(kind, number, user, text);
}

CliResult CCliSession::CmdClearVoNetNum(const CliNode*) { return VoClearByNumber(kCtiVoNet); }
CliResult CCliSession::CmdClearVoUserNum(const CliNode*) { return VoClearByNumber(kCtiVoUser); }

// ---- S VO

CliResult CCliSession::CmdSetVoUser(const CliNode*) {
    const uint32_t userAt = cursor - 1;
    char name[33] = {};
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt)) {
        // Help is shifted by the kind of the word at the cursor, as in VoUserAndNumber.
        const uint8_t kind = cursor < tokenCount ? NumberWordKind(Token(cursor)) : 0;
        return ShowHelp(kHelpSetUser + kind, helpAt);
    }
    if (const CliResult r = VoUserWord(userAt, kHelpSetUser, name)) return r;
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const char* token = Token(cursor);
    // A number word leads to number parameters; any other word is read as one of the user's VO
    // preferences.
    if (const uint8_t kind = NumberWordKind(token)) {
        const char* text = NumberWordValue(token);
        cPartyNumber number{};
        if (const CliResult r = ParseVoNumberArg(token, text, &number, kind == kCtiVoUser)) return r;
        ++cursor;
        if (const CliResult r = SetVoNumberParams(kind, number, name, userAt, text, false)) return r;
    } else if (const CliResult r = SetVoUserPrefs(name)) {
        return r;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdSetVoNum(const CliNode*) { return VoSubCommand(CliTableSCtivoNumbers, kHelpSetNum); }

CliResult CCliSession::VoSetByNumber(uint8_t kind) {
    cPartyNumber number{};
    const char* text = nullptr;
    if (const CliResult r = VoNumberWord(kind, kHelpSetNum + kind, &number, &text)) return r;
    uint32_t userAt = 0;
    char name[33] = {};
    const char* user = nullptr;
    // Without USER:, the number is searched over all users, so the table must exist and hold rows.
    if (FindTokenPrefix("USER:", &userAt, 1)) {
        if (const CliResult r = VoUserWord(userAt, kHelpSetNum + kind, name)) return r;
        user = name;
    } else {
        if (!TabExists(kCtiVoTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        if (CtiVoRowCount() == 0) return ReportMessage(kMsgTableEmpty);
    }
    if (const CliResult r = SetVoNumberParams(kind, number, user, userAt, text, false)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdSetVoNetNum(const CliNode*) { return VoSetByNumber(kCtiVoNet); }
CliResult CCliSession::CmdSetVoUserNum(const CliNode*) { return VoSetByNumber(kCtiVoUser); }

// ---- F VO NUMBERS

CliResult CCliSession::CmdFindVoNumber(const CliNode*) {
    // The number is the value of the NUM: word that dispatched this command.
    const char* token = Token(cursor - 1);
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt)) return ShowHelp(kHelpFind, helpAt);
    cPartyNumber number{};
    if (const CliResult r = ParseVoNumberArg(token, CtiTokenValue(token, "NUM:"), &number, false)) return r;
    // PREFIX is the default. With several mode words the last one wins, so ENBLOC PREFIX searches
    // in prefix mode.
    uint32_t prefixMode = 1;
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        if (TxtEqualNoCase(Token(cursor), "PREFIX"))
            prefixMode = 1;
        else if (TxtEqualNoCase(Token(cursor), "ENBLOC"))
            prefixMode = 0;
        else
            return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    // The table check comes after parsing, so a bad argument is reported even without the service.
    if (!TabExists(kCtiVoTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    char owner[33] = {};
    uint8_t kind = 0;
    cVoNumberRow row{};
    const int r = CtiVoFindUserByNumber(prefixMode, &number, owner, &kind, &row);
    out.AppendNewline().AppendNewline();
    if (r == kNoMatch) return FinishWithLine(out, "NO MATCH FOUND");
    // Any other result is an error, shown with its code in two digits (7 as [07]) and its text.
    if (r != kPartialMatch && r != kFullMatch) {
        char code[16];
        std::snprintf(code, sizeof code, "%02d", r);
        out.AppendText("COMMAND FAIL: [").AppendText(code).AppendText("] -").AppendText(CfgErrorText(r));
        return FinishWithLine(out, " -");
    }
    out.AppendText(r == kPartialMatch ? "INCOMPLETE" : "FULL").AppendText(" MATCH FOUND:");
    out.AppendNewline().AppendNewline();
    char shown[32] = {};
    CtiVoRowNumberText(&row, shown, sizeof shown);
    Label(out, "USER:").AppendText(owner).AppendNewline();
    // The label follows the kind of the found row, not the kind searched for.
    Label(out, row.kind == kCtiVoNet ? "NET-NUM:" : "USER-NUM:").AppendText(shown).AppendNewline();
    cVoUserSummary summary;
    summary.Clear();
    // The match lines are already written when the preferences cannot be read, so the error line
    // follows them.
    if (CtiVoGetUserSummaryByName(owner, kVoFormDial, &summary, false) != 0) {
        out.AppendNewline();
        return FinishWithLine(out, "ERROR: VO PREFERENCES NOT FOUND");
    }
    // The summary is read in the dial form, and each digits field may fill all 21 bytes, which
    // Digits allows for.
    Digits(Label(out, "VO-CUR-NET-NUM:"), summary.currentNet.digits).AppendNewline();
    Digits(Label(out, "VO-CUR-USER-NUM:"), summary.currentUser.digits).AppendNewline();
    Label(out, "VO-CONTACT:").AppendText(UserVoContactRuleName(static_cast<uint8_t>(summary.contactRule)));
    out.AppendNewline();
    Digits(Label(out, "VO-CONTACT-NUM1:"), summary.contact[0].number.digits).AppendNewline();
    Digits(Label(out, "VO-CONTACT-NUM2:"), summary.contact[1].number.digits).AppendNewline();
    Digits(Label(out, "VO-CONTACT-NUM3:"), summary.contact[2].number.digits).AppendNewline();
    return FinishOutput(out);
}
