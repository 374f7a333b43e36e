// Crypto-key commands: A, S and C CRKEY:n and D CRKEY[:n]. Key values are
// never shown: a display writes eight '*' for every key, and a refused value
// is quoted by its keyword only.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/crypt_key_table.h"
#include "confdb/tables/rows_users.h"

// Rows used by ParseIdArg and by the help of the CRKEY commands: keyword, help text, table and
// parameter id, ended by the null row.
extern const CliParamDesc CliCrKeyParamTable[] = {
    {"VAL:",
     "Encryption/Decryption key value.\r\n"
     "           8..32 chars, spaces not allowed. Mandatory for A CRKEY:.",
     kTabCryptKeys, kCryptKeyParamValue, 0},
    {"DESC:",
     "Encryption/Decryption key description.\r\n"
     "           Max 64 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     kTabCryptKeys, kCryptKeyParamDesc, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// kIdKeyword is the token form of the key index, e.g. CRKEY:3. The VAL: and DESC: keywords are
// also what is quoted in place of a refused value.
constexpr char kIdKeyword[] = "CRKEY:";
constexpr char kValueKeyword[] = "VAL:";
constexpr char kDescKeyword[] = "DESC:";
constexpr char kTitle[] = "Encryption/Decryption keys";
constexpr uint32_t kHelpCryptKeys = 56;

// Message numbers given to ReportMessage. kBadDescription and kBadKeyValue are store results that
// KeyCmdReport maps to the bad-value message.
constexpr CliMessageCode kMsgBadLength = 39;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpectedParameter = 74;
constexpr CliMessageCode kMsgParameterMissing = 77;
constexpr CliMessageCode kMsgKeysFull = 191;
constexpr CliMessageCode kMsgKeysEmpty = 192;
constexpr CliMessageCode kMsgBadKeyIndex = 193;
constexpr CliMessageCode kMsgKeyExists = 194;
constexpr CliMessageCode kMsgKeyNotPresent = 195;

constexpr CfgError kBadDescription = 29;
constexpr CfgError kBadKeyValue = 43;

// Add, set and clear accept indexes from 1 to kCryptKeyRows-1 only. Row 0 is outside that range.
constexpr uint32_t kFirstKey = 1;
constexpr uint32_t kLastKey = kCryptKeyRows - 1;
constexpr uint32_t kRowWidth = 8;
constexpr uint32_t kDescShown = 60;
constexpr uint32_t kRuleWidth = 79;

// The value after a keyword at the start of a token, case ignored; null when
// the token does not start with it.
const char* ValueAfter(const char* token, const char* keyword) {
    // Compares character by character with case ignored, and stops at a short token's terminator
    // before reading past it. Example: ValueAfter("val:abcdefgh", "VAL:") returns "abcdefgh",
    // while ValueAfter("VA", "VAL:") returns null.
    const size_t n = std::strlen(keyword);
    for (size_t i = 0; i < n; ++i)
        if (token[i] == '\0' || TxtToUpper(token[i]) != TxtToUpper(keyword[i])) return nullptr;
    return token + n;
}

// Inclusive bounds on the length of a key value.
bool IsKeyLength(size_t length) { return length >= kCryptKeyMinLength && length <= kCryptKeyMaxLength; }

}  // namespace

// Turns a store result into a message, quoting argument for value and length refusals. Results not
// listed go to ReportStoreResult.
CliResult CCliSession::KeyCmdReport(uint32_t code, const char* argument) {
    switch (code) {
    case CFG_SUCCESS:
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    case CFG_INVALID_INDEX:
        return ReportMessage(kMsgBadKeyIndex);
    case CFG_INVALID_VALUE:
    case kBadDescription:
    case kBadKeyValue:
        return ReportMessage(kMsgBadValue, argument);
    case CFG_INVALID_LENGTH:
        return ReportMessage(kMsgBadLength, argument);
    case CFG_TABLE_FULL:
        return ReportMessage(kMsgKeysFull);
    case CFG_TABLE_EMPTY:
        return ReportMessage(kMsgKeysEmpty);
    default:
        return ReportStoreResult(code, argument);
    }
}

// The "CRKEY:n" argument before the cursor: n into state.index and
// state.last; 0 when read, else the result of its report.
CliResult CCliSession::ParseCryptKeyId(bool moreAllowed) {
    // The command tree has already passed the CRKEY:n token, so the cursor is stepped back for
    // ParseIdArg to read it.
    if (cursor > 0) --cursor;
    return ParseIdArg(kIdKeyword, CliCrKeyParamTable, kTitle, moreAllowed, nullptr);
}

CliResult CCliSession::CmdAddCryptKey(const CliNode*) {
    // The CRKEY:n token is kept so that refusals quote it as typed.
    const char* idToken = Token(cursor > 0 ? cursor - 1 : 0);
    if (CliResult r = ParseCryptKeyId(true)) return r;
    if (!TabExists(kTabCryptKeys)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const uint32_t row = state.index;
    if (row < kFirstKey || row > kLastKey) return ReportMessage(CLI_MSG_INVALID_VALUE, idToken);
    // The checks run in this order: slot range, table full, slot taken. Only after all three are
    // the VAL: and DESC: tokens read.
    if (TabRowCount(kTabCryptKeys) > kLastKey) return ReportMessage(kMsgKeysFull);
    if (TabRowExists(kTabCryptKeys, row)) return ReportMessage(kMsgKeyExists, idToken);

    const char* value = nullptr;
    const char* descToken = nullptr;
    char description[kCryptKeyDescSize] = {};
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        if (const char* v = ValueAfter(token, kValueKeyword)) {
            if (value) return ReportMessage(kMsgBadValue, kValueKeyword);
            // strnlen scans at most one character past the maximum, which is enough to spot an
            // overlong value. A second VAL: is refused, while a second DESC: replaces the first.
            if (!IsKeyLength(strnlen(v, kCryptKeyMaxLength + 1))) return ReportMessage(kMsgBadLength, kValueKeyword);
            value = v;
        } else if (const char* d = ValueAfter(token, kDescKeyword)) {
            TxtStripQuotes(d, scratchA, sizeof scratchA);
            if (strnlen(scratchA, sizeof scratchA) > kCryptKeyDescMaxLength) return ReportMessage(kMsgBadLength, token);
            // The copy stops one byte short of the zeroed buffer, so the description stays
            // terminated.
            std::memcpy(description, scratchA, sizeof description - 1);
            descToken = token;
        } else {
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        }
    }
    if (!value) return ReportMessage(kMsgParameterMissing, kValueKeyword);
    const CfgError r = KeyAdd(row, value, description);
    // A refused description quotes the DESC: token; every other result quotes VAL:.
    return KeyCmdReport(r, r == kBadDescription ? descToken : kValueKeyword);
}

CliResult CCliSession::CmdSetCryptKey(const CliNode*) {
    const char* idToken = Token(cursor > 0 ? cursor - 1 : 0);
    if (CliResult r = ParseCryptKeyId(true)) return r;
    if (!TabExists(kTabCryptKeys)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const uint32_t row = state.index;
    if (row < kFirstKey || row > kLastKey) return ReportMessage(CLI_MSG_INVALID_VALUE, idToken);
    // A row count of one or less is reported as no keys. CmdClearCryptKey tests the same condition
    // as < 2.
    if (TabRowCount(kTabCryptKeys) <= 1) return ReportMessage(kMsgKeysEmpty);
    if (!TabRowExists(kTabCryptKeys, row)) return ReportMessage(kMsgKeyNotPresent, idToken);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);

    // Each value is stored as it comes; a refused one ends the line and the
    // earlier ones stay.
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        if (const char* v = ValueAfter(token, kValueKeyword)) {
            // The value is copied into a zeroed buffer of kCryptKeyTextSize, and the whole buffer
            // size is passed to the store.
            char value[kCryptKeyTextSize] = {};
            const size_t length = strnlen(v, kCryptKeyMaxLength + 1);
            if (!IsKeyLength(length)) return ReportMessage(kMsgBadLength, kValueKeyword);
            std::memcpy(value, v, length);
            uint32_t size = sizeof value;
            const CfgError r = KeySetParam(row, kCryptKeyParamValue, value, &size);
            if (r != CFG_SUCCESS) return KeyCmdReport(r, kValueKeyword);
        } else if (const char* d = ValueAfter(token, kDescKeyword)) {
            TxtStripQuotes(d, scratchA, sizeof scratchA);
            if (strnlen(scratchA, sizeof scratchA) > kCryptKeyDescMaxLength) return ReportMessage(kMsgBadLength, token);
            char description[kCryptKeyDescSize] = {};
            std::memcpy(description, scratchA, sizeof description - 1);
            uint32_t size = sizeof description;
            const CfgError r = KeySetParam(row, kCryptKeyParamDesc, description, &size);
            if (r != CFG_SUCCESS) return KeyCmdReport(r, token);
        } else {
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdClearCryptKey(const CliNode*) {
    const char* idToken = Token(cursor > 0 ? cursor - 1 : 0);
    // Passes false, while add and set pass true because they go on to read VAL: and DESC: tokens.
    if (CliResult r = ParseCryptKeyId(false)) return r;
    if (!TabExists(kTabCryptKeys)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const uint32_t row = state.index;
    if (row < kFirstKey || row > kLastKey) return ReportMessage(CLI_MSG_INVALID_VALUE, idToken);
    if (TabRowCount(kTabCryptKeys) < 2) return ReportMessage(kMsgKeysEmpty);
    if (!TabRowExists(kTabCryptKeys, row)) return ReportMessage(kMsgKeyNotPresent, idToken);
    return KeyCmdReport(KeyDelete(row), idToken);
}

CliResult CCliSession::CmdShowCryptKeys(const CliNode*) {
    if (!TabExists(kTabCryptKeys)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* object = Token(cursor > 0 ? cursor - 1 : 0);
    // Without a CRKEY:n token, the whole range 0..kLastKey is listed and only trailing tokens are
    // checked.
    const bool whole = ValueAfter(object, kIdKeyword) == nullptr;
    if (whole) {
        state.index = 0;
        state.last = kLastKey;
        if (const CliResult r = ReportTrailingTokens(kHelpCryptKeys)) return r;
    } else if (CliResult r = ParseCryptKeyId(true)) {
        return r;
    }
    if (state.last > kLastKey || state.index > state.last) return ReportMessage(CLI_MSG_INVALID_VALUE, object);
    if (TabRowCount(kTabCryptKeys) == 0) return ReportMessage(kMsgKeysEmpty);
    // A missing row is refused only when a single key is asked for. In a range, ShowCryptKeysNext
    // skips missing rows.
    if (state.index == state.last && !TabRowExists(kTabCryptKeys, state.index))
        return ReportMessage(kMsgKeyNotPresent, object);
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpectedParameter, Token(cursor));

    CliAppendTableStatusLine(kTabCryptKeys, out, 2);
    out.AppendText("CRKEY:  VAL:      DESC:").AppendNewline();
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    SetOutputLength();
    // Rows are written one per call of ShowCryptKeysNext, which resumes from state.index.
    return MoreOutput(&CCliSession::ShowCryptKeysNext);
}

CliResult CCliSession::ShowCryptKeysNext(const CliNode*) {
    for (; state.index <= state.last && state.index < kCryptKeyRows; ++state.index) {
        CCryptKeyEntry entry;
        // Rows whose entry cannot be read are skipped without output.
        if (KeyGetEntry(state.index, reinterpret_cast<uint8_t*>(&entry)) != CFG_SUCCESS) continue;
        // The index is left-aligned in 8 columns, then eight '*' whatever the key length, then at
        // most 60 characters of the description.
        out.AppendUIntWidth(state.index, -static_cast<int32_t>(kRowWidth));
        out.AppendRepeat('*', 8).AppendSpaces(2);
        out.AppendBytes(entry.descr, static_cast<uint32_t>(strnlen(entry.descr, kDescShown)));
        out.AppendNewline();
        // The index is advanced before returning because the return leaves the loop before its own
        // increment. The next call starts at the following row.
        ++state.index;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowCryptKeysNext);
    }
    return FinishOutput(out);
}
