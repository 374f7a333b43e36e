// A, C, S, D and F of the IAX and SIP number tables: one family, one
// descriptor per gateway.
#include <cstdio>
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/cfg_error.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cdi_user_tables.h"
#include "users/user_neighbours.h"

// What differs between the IAX and the SIP number commands.
struct cGwNumbers {
    // Configuration table id passed to TabExists, TabIsFull, TabGetRecord, TabSaveModified,
    // TabRestoreModified and the status line of the show command.
    uint32_t table;
    // GwNumberWord receives helpAdd, helpClear, helpSet, helpFind or helpFindUser as the help for
    // the NUMx: word. ShowHelp receives helpShow when the show line holds a help token, and
    // helpFind when the mode word of F NUM is "?".
    uint32_t helpAdd, helpClear, helpShow, helpSet, helpFind, helpFindUser;
    // full is reported by A when Full is true. empty is reported by C, S and F when the table has
    // no used rows. notPresent is reported with the typed text when C or S finds the number in
    // neither kind.
    CliMessageCode full, empty, notPresent;
    // label is followed by the number's text and then by mustClear (from C) or cannotModify (from
    // S) when the number exists only as a kind-1 row.
    const char* label;        // "SIP NUMBER '"
    const char* mustClear;    // "' IS a SIP-NUMBER AND MUST BE CLEARED IN THE USER"
    const char* cannotModify; // "' IS a SIP-NUMBER AND CANNOT BE MODIFIED"
    // noneDefined is centred in the list when the table has no used rows. noneFound is printed
    // when the scan ends with no row shown.
    const char* noneDefined;
    const char* noneFound;
    // countLabel precedes the kind-1 count in the totals line. column heads the number column.
    // provenience is the PROVENIENCE text of kind-1 rows; the other rows show STATIC.
    const char* countLabel;   // "Sip-Number:"
    const char* column;       // "NUMx: [SIP-NUMBER:]"
    const char* provenience;  // "SIP-NUMBER"
    // Return values of findBy and findPattern. GwFindNumber maps them to "NO MATCH FOUND",
    // "INCOMPLETE MATCH FOUND:" and "MATCH FOUND:". Any other value is printed as a command
    // failure together with CfgErrorText.
    int noMatch, partial, fullMatch;
    bool findNeedsRows;       // F NUM refuses an empty table
    // The uint8_t argument of exists, add and remove selects the kind. A adds and C removes kind 0
    // only. exists writes the found row through its last argument, and add writes the new row the
    // same way. The int results are 0 or a store error code.
    bool (*exists)(const cPartyNumber*, uint8_t, uint32_t*);
    int (*add)(const cPartyNumber*, uint8_t, uint32_t*);
    int (*remove)(const cPartyNumber*, uint8_t);
    int (*setUser)(uint32_t, const char*);
    // findBy takes mode 0 (ENBLOC or no word) or 1 (PREFIX). findPattern serves the by-user form
    // with the same parsed NUMx: number.
    int (*findBy)(uint8_t, const cPartyNumber*, uint32_t*);
    int (*findPattern)(const cPartyNumber*, uint32_t*);
    // GwNumberParams reads only params[0]. GwParseFilter indexes filters with kFilterNumber and
    // kFilterUser.
    const CliParamDesc* params;   // the words of A and S
    const CliParamDesc* filters;  // the filters of D
};

namespace {

// The "\r\n" followed by spaces continues the help text on a new line under the text column.
constexpr char kUserHelp[] =
    "User to which the number is assigned.  <Only for PROVENIENCE:STATIC>"
    "\r\n           Max 32 ASCII characters. Space not allowed.";
constexpr char kNumberFilterHelp[] =
    "Number."
    "\r\n           Max 20 digits or a string preceded and/or followed by '*',"
    "\r\n           optionally preceded by TON and NP attributes.";
constexpr char kUserFilterHelp[] =
    "User name."
    "\r\n           Max 32 characters or a string preceded and/or followed by '*'.";

// Rows of the filter tables.
constexpr uint32_t kFilterNumber = 0, kFilterUser = 1;

}  // namespace

// The table holds one keyword and a null terminator. RowValue matches the keyword as a
// case-insensitive prefix of each word.
extern const CliParamDesc CliIaxNumberParamTable[] = {
    {"USER:", kUserHelp, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Row 0 must be NUMx: and row 1 must be USER:, to match kFilterNumber and kFilterUser.
extern const CliParamDesc CliIaxNumberFilterTable[] = {
    {"NUMx:", kNumberFilterHelp, 0, 0, 0},
    {"USER:", kUserFilterHelp, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Same rows as the IAX parameter table; kSipNumbers points here.
extern const CliParamDesc CliSipNumberParamTable[] = {
    {"USER:", kUserHelp, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Same rows and order as the IAX filter table, as required by kFilterNumber and kFilterUser.
extern const CliParamDesc CliSipNumberFilterTable[] = {
    {"NUMx:", kNumberFilterHelp, 0, 0, 0},
    {"USER:", kUserFilterHelp, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Message codes used for a word that is not USER: in A and S, and for a word that no filter row or
// mode keyword accepts.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
// kUserMax matches the 32-character limit stated in the help texts. kNumberMax is the digit limit
// passed to cPartyNumber::Parse.
constexpr uint32_t kUserMax = 32;
constexpr uint32_t kNumberMax = 20;
// Width of the dashed rule and of the centred "none" messages.
constexpr uint32_t kListWidth = 72;
// Fixed IAX table size. It is reported as the capacity in the totals line and is the limit Full
// tests against. The SIP capacity comes from CtiSipGetCounts instead.
constexpr uint32_t kIaxCapacity = 1501;

// CtiIaxGetCounts, as called here, takes no capacity, so the constant fills it. The capacity is
// written only when the pointer is non-null. The other three pointers are passed through
// unchanged.
int IaxCounts(uint32_t* capacity, uint32_t* used, uint32_t* kind0, uint32_t* kind1) {
    if (capacity) *capacity = kIaxCapacity;
    return CtiIaxGetCounts(used, kind0, kind1);
}

// Positional initialiser that must follow the field order of cGwNumbers: table, six help ids,
// three message codes, eight strings, three find results, findNeedsRows, six functions, two
// tables. Counts, Full and GwShowNumbers recognise SIP by this object's address, so a copy would
// be treated as IAX.
const cGwNumbers kSipNumbers = {
    kCtiSipTable, 253, 254, 255, 256, 257, 258, 428, 429, 431, "SIP NUMBER '",
    "' IS a SIP-NUMBER AND MUST BE CLEARED IN THE USER", "' IS a SIP-NUMBER AND CANNOT BE MODIFIED",
    "*** NO SIP NUMBER DEFINED ***", "*** NO SIP NUMBER FOUND ***", "Sip-Number:", "NUMx: [SIP-NUMBER:]", "SIP-NUMBER",
    185, 186, 187, false, CtiSipNumberExists, CtiSipAddNumber, CtiSipDeleteNumber, CtiSipSetUserName, CtiSipFindBy,
    CtiSipFindPattern, CliSipNumberParamTable, CliSipNumberFilterTable,
};
// Unlike SIP, findNeedsRows is true here, so F NUM on an empty IAX table reports empty instead of
// searching.
const cGwNumbers kIaxNumbers = {
    kCtiIaxTable, 247, 248, 249, 250, 251, 252, 423, 424, 426, "IAX NUMBER '",
    "' IS a IAX-NUMBER AND MUST BE CLEARED IN THE USER", "' IS a IAX-NUMBER AND CANNOT BE MODIFIED",
    "*** NO IAX NUMBER DEFINED ***", "*** NO IAX NUMBER FOUND ***", "Iax-Number:", "NUMx: [IAX-NUMBER:]", "IAX-NUMBER",
    149, 150, 151, true, CtiIaxNumberExists, CtiIaxAddNumber, CtiIaxDeleteNumber, CtiIaxSetUserName, CtiIaxFindBy,
    CtiIaxFindPattern, CliIaxNumberParamTable, CliIaxNumberFilterTable,
};

// Dispatch is by address: any descriptor other than kSipNumbers takes the IAX path.
int Counts(const cGwNumbers& f, uint32_t* capacity, uint32_t* used, uint32_t* kind0, uint32_t* kind1) {
    return &f == &kSipNumbers ? CtiSipGetCounts(capacity, used, kind0, kind1)
                              : IaxCounts(capacity, used, kind0, kind1);
}

// Returns 0 unless Counts writes the used count.
uint32_t Used(const cGwNumbers& f) {
    uint32_t used = 0;
    Counts(f, nullptr, &used, nullptr, nullptr);
    return used;
}

// SIP asks the table manager. IAX compares the used count with kIaxCapacity; for example, 1501
// used means full and A reports f.full.
bool Full(const cGwNumbers& f) {
    return &f == &kSipNumbers ? TabIsFull(f.table) : Used(f) >= kIaxCapacity;
}

// With totals set, prints "Total:" followed by "used/capacity" (for example "12/1501"), the
// countLabel with the kind-1 count, and "Static:" with the kind-0 count, then a blank line. The
// column headings and the rule are always printed.
void AppendHeader(cTextStream& out, const cGwNumbers& f, bool totals) {
    if (totals) {
        uint32_t capacity = 0, used = 0, kind0 = 0, kind1 = 0;
        Counts(f, &capacity, &used, &kind0, &kind1);
        // 32 bytes hold two 10-digit unsigned values and the slash.
        char text[32];
        std::snprintf(text, sizeof text, "%u/%u", used, capacity);
        out.AppendText("Total:").AppendTextWidth(text, -11).AppendText(f.countLabel);
        std::snprintf(text, sizeof text, "%u", kind1);
        out.AppendTextWidth(text, -11).AppendText("Static:").AppendUInt(kind0).AppendNewline().AppendNewline();
    }
    // Column widths 26 and 34 match those in AppendRow, so rows line up under the headings.
    out.AppendTextWidth(f.column, -26).AppendTextWidth("USER:", -34).AppendText("PROVENIENCE:").AppendNewline();
    out.AppendRepeat('-', kListWidth).AppendNewline();
}

// Kind-1 numbers are bracketed in a 26-wide cell. Other numbers get a leading space and a 25-wide
// cell, so the digits start in the same column: "[123]" against " 123".
void AppendRow(cTextStream& out, const cGwNumbers& f, const cCdiUserRow& row) {
    char number[40] = {};
    row.number.ToText(number);
    if (row.kind == 1) {
        char bracketed[44];
        std::snprintf(bracketed, sizeof bracketed, "[%s]", number);
        out.AppendTextWidth(bracketed, -26);
    } else {
        out.AppendChar(' ').AppendTextWidth(number, -25);
    }
    // row.user is a fixed array that may fill all its bytes. The copy adds a terminating zero
    // before the name is printed.
    char user[sizeof row.user + 1] = {};
    std::memcpy(user, row.user, sizeof row.user);
    out.AppendTextWidth(user, -34).AppendTextWidth(row.kind == 1 ? f.provenience : "STATIC", 12).AppendNewline();
}

// A filter part that is not set lets every row pass, so an empty filter matches all rows. A TON or
// NPI of 255 on either side acts as any value; for example, row ton 1 against filter ton 255
// passes.
bool Matches(const CCliSession::cCdiNumberFilter& filter, const cCdiUserRow& row) {
    if (filter.numberSet) {
        if (row.number.ton != filter.ton && row.number.ton != 255 && filter.ton != 255) return false;
        if (row.number.npi != filter.npi && row.number.npi != 255 && filter.npi != 255) return false;
        // Both digit arrays are copied into buffers one byte longer and zero-filled, so
        // ValMatchWildcard always gets terminated strings.
        char digits[sizeof row.number.digits + 1] = {};
        std::memcpy(digits, row.number.digits, sizeof row.number.digits);
        char pattern[sizeof filter.digits + 1] = {};
        std::memcpy(pattern, filter.digits, sizeof filter.digits);
        if (!ValMatchWildcard(digits, pattern)) return false;
    }
    if (filter.userSet) {
        char user[sizeof row.user + 1] = {};
        std::memcpy(user, row.user, sizeof row.user);
        if (!ValMatchWildcard(user, filter.user)) return false;
    }
    return true;
}

// The value after the row's keyword when the token begins with it (any case).
const char* RowValue(const char* token, const CliParamDesc& row) {
    const char* keyword = row.keyword;
    size_t i = 0;
    for (; keyword[i]; ++i)
        if (!token[i] || TxtToUpper(token[i]) != TxtToUpper(keyword[i])) return nullptr;
    return token + i;
}

}  // namespace

// The NUMx: word before the cursor: 0 with the number and its text, else the
// result of the report.
CliResult CCliSession::GwNumberWord(uint32_t help, bool moreAllowed, cPartyNumber* number,
                                    char* text) {
    if (cursor > 0) --cursor;
    if (const CliResult r = ParseStringArg("NUMx:", text, 301, help, moreAllowed, true)) return r;
    // The number is reset with InitAny before Parse. A Parse error is reported with the typed text
    // and returned as the result.
    number->InitAny();
    if (const int r = number->Parse(text, false, kNumberMax, nullptr); r != 0)
        return ReportStoreResult(static_cast<uint32_t>(r), text);
    return 0;
}

// Consumes every remaining word. Each word must start with USER:, and a value longer than 32 chars
// is refused. setUser writes each accepted value at once, so with two USER: words the last one
// wins. A failure leaves the writes of earlier words in place. A bare "USER:" passes its empty
// value to setUser.
CliResult CCliSession::GwNumberParams(const cGwNumbers& f, uint32_t row) {
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        const char* value = RowValue(token, f.params[0]);
        if (!value) return ReportMessage(kMsgBadParameter, token);
        if (std::strlen(value) > kUserMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
        if (const int r = f.setUser(row, value); r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return 0;
}

// Steps run in order: parse the number, check the table exists, check capacity, save the modified
// flags, add the number as kind 0, then apply any USER: words. If the words fail, the new row is
// removed and the saved flags are restored, so a failed A leaves the table as it was.
CliResult CCliSession::GwAddNumber(const cGwNumbers& f) {
    cPartyNumber number{};
    char text[301] = {};
    if (const CliResult r = GwNumberWord(f.helpAdd, true, &number, text)) return r;
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (Full(f)) return ReportMessage(f.full);
    uint8_t modified = 0, refreshed = 0;
    // The flags must be saved before add so that the restore brings back their state from before
    // the row was added.
    TabSaveModified(f.table, &modified, &refreshed);
    uint32_t row = 0;
    if (const int r = f.add(&number, 0, &row); r != 0) return ReportStoreResult(static_cast<uint32_t>(r), text);
    // A number with no further words is added without a user.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    if (const CliResult r = GwNumberParams(f, row)) {
        // If the rollback removal itself fails, its error is reported instead and the flags stay
        // as they are.
        if (const int d = f.remove(&number, 0); d != 0) return ReportStoreResult(static_cast<uint32_t>(d), text);
        TabRestoreModified(f.table, modified, refreshed);
        return r;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// moreAllowed is false, so nothing may follow the number. Only a kind-0 row is removed. A number
// found only as kind 1 prints label, number and mustClear and removes nothing. A number found in
// neither kind reports notPresent.
CliResult CCliSession::GwClearNumber(const cGwNumbers& f) {
    cPartyNumber number{};
    char text[301] = {};
    if (const CliResult r = GwNumberWord(f.helpClear, false, &number, text)) return r;
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // An empty table is reported before any lookup is made.
    if (Used(f) == 0) return ReportMessage(f.empty);
    uint32_t row = 0;
    if (f.exists(&number, 0, &row)) {
        const int r = f.remove(&number, 0);
        return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : ReportStoreResult(static_cast<uint32_t>(r), text);
    }
    if (f.exists(&number, 1, &row)) {
        char shown[40] = {};
        out.AppendText("\r\n\r\n").AppendText(f.label).AppendText(number.ToText(shown)).AppendText(f.mustClear);
        out.AppendNewline();
        return FinishOutput(out);
    }
    return ReportMessage(f.notPresent, text);
}

// Uses the same two-kind lookup as clear. A kind-0 row needs at least one USER: word, otherwise
// PARAMETER_EXPECTED is reported. A kind-1 row is refused with cannotModify, and the words after
// it are never read.
CliResult CCliSession::GwSetNumber(const cGwNumbers& f) {
    cPartyNumber number{};
    char text[301] = {};
    if (const CliResult r = GwNumberWord(f.helpSet, true, &number, text)) return r;
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (Used(f) == 0) return ReportMessage(f.empty);
    uint32_t row = 0;
    if (!f.exists(&number, 0, &row)) {
        if (!f.exists(&number, 1, &row)) return ReportMessage(f.notPresent, text);
        char shown[40] = {};
        out.AppendText("\r\n\r\n").AppendText(f.label).AppendText(number.ToText(shown)).AppendText(f.cannotModify);
        out.AppendNewline();
        return FinishOutput(out);
    }
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = GwNumberParams(f, row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Resets the filter, then reads every remaining word. A later NUMx: replaces an earlier one, and a
// later USER: replaces an earlier USER:. A word matching neither filter row is reported as
// unexpected and ends parsing.
CliResult CCliSession::GwParseFilter(const cGwNumbers& f) {
    gwList.filter = {};
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        if (const char* value = RowValue(token, f.filters[kFilterNumber])) {
            // "NUMx:" with nothing after it is refused. Otherwise the value is parsed exactly like
            // the command's number word, and only its ton, npi and digits are kept.
            if (value[0] == '\0') return ReportStoreResult(CFG_INVALID_VALUE, token);
            cPartyNumber pattern{};
            pattern.InitAny();
            if (const int r = pattern.Parse(value, false, kNumberMax, nullptr); r != 0)
                return ReportStoreResult(static_cast<uint32_t>(r), value);
            gwList.filter.ton = pattern.ton;
            gwList.filter.npi = pattern.npi;
            std::memcpy(gwList.filter.digits, pattern.digits, sizeof gwList.filter.digits);
            gwList.filter.numberSet = true;
        } else if (const char* user = RowValue(token, f.filters[kFilterUser])) {
            // An empty value, A or ALL (any case) means no user filter. The word is skipped, which
            // leaves userSet as any earlier USER: word set it.
            if (user[0] == '\0' || TxtEqualNoCase(user, "A") || TxtEqualNoCase(user, "ALL")) continue;
            if (std::strlen(user) > kUserMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            std::snprintf(gwList.filter.user, sizeof gwList.filter.user, "%s", user);
            gwList.filter.userSet = true;
        } else {
            return ReportMessage(kMsgUnexpected, token);
        }
    }
    return 0;
}

// The help token is checked before the filters are parsed. The method fills gwList, which
// GwShowNumbersNext reads on each continuation: sip picks the descriptor, next is the scan
// position, shown counts printed rows and rows is the bound. An empty table finishes at once with
// noneDefined.
CliResult CCliSession::GwShowNumbers(const cGwNumbers& f) {
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(f.helpShow, helpPos);
    if (const CliResult r = GwParseFilter(f)) return r;
    // The continuation gets no descriptor, so which table to list is kept as this flag.
    gwList.sip = &f == &kSipNumbers;
    gwList.next = CtiSipFirstIndex();
    gwList.shown = 0;
    gwList.rows = Used(f);
    CliAppendTableStatusLine(static_cast<uint16_t>(f.table), out, 2);
    AppendHeader(out, f, true);
    if (gwList.rows == 0) {
        TxtAppendCentered(out, f.noneDefined, kListWidth, ' ');
        out.AppendNewline();
        return FinishOutput(out);
    }
    // The status line and header are committed before the first continuation starts appending
    // rows.
    CommitOutput();
    return MoreOutput(&CCliSession::GwShowNumbersNext);
}

// Each call prints at most one matching row, commits it and registers itself again, so the list is
// paged one row per continuation. Records that fail to read, whose used byte is not 1, or that
// fail the filter are skipped within the same call. When the scan passes gwList.rows, noneFound is
// printed only if nothing was shown.
CliResult CCliSession::GwShowNumbersNext(const CliNode*) {
    const cGwNumbers& f = gwList.sip ? kSipNumbers : kIaxNumbers;
    // The previous call already committed its row, so the stream starts empty.
    out.Clear();
    cCdiUserRow row{};
    while (gwList.next < gwList.rows) {
        const uint32_t i = gwList.next++;
        // CfgYield runs once per record examined, including records that are skipped.
        CfgYield();
        if (TabGetRecord(f.table, i, &row, sizeof row) != CFG_SUCCESS || row.used != 1) continue;
        if (!Matches(gwList.filter, row)) continue;
        ++gwList.shown;
        AppendRow(out, f, row);
        CommitOutput();
        return MoreOutput(&CCliSession::GwShowNumbersNext);
    }
    if (gwList.shown == 0) {
        TxtAppendCentered(out, f.noneFound, kListWidth, ' ');
        out.AppendNewline();
    }
    return FinishOutput(out);
}

// The by-user form reads the number with helpFindUser and allows no further word. It always uses
// findPattern, and mode stays 0. The by-number form accepts one optional word: PREFIX gives mode
// 1, ENBLOC gives mode 0, and "?" shows help. An empty table is refused for by-user always, but
// for by-number only when findNeedsRows is set.
CliResult CCliSession::GwFindNumber(const cGwNumbers& f, bool byUser) {
    cPartyNumber number{};
    char text[301] = {};
    if (const CliResult r = GwNumberWord(byUser ? f.helpFindUser : f.helpFind, !byUser, &number, text)) return r;
    uint8_t mode = 0;
    if (!byUser && cursor < tokenCount) {
        const char* token = Token(cursor);
        // Only an exact "?" shows help; other words are compared without regard to case.
        if (std::strcmp(token, "?") == 0) return ShowHelp(f.helpFind, cursor);
        if (TxtEqualNoCase(token, "PREFIX"))
            mode = 1;
        else if (!TxtEqualNoCase(token, "ENBLOC"))
            return ReportMessage(kMsgUnexpected, token);
        // Only one word may follow the number; a second word is reported as unexpected.
        if (cursor + 1 < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor + 1));
    }
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if ((byUser || f.findNeedsRows) && Used(f) == 0) return ReportMessage(f.empty);
    uint32_t row = 0;
    // Every branch below starts with a blank line. A match prints the header without totals plus
    // the found row.
    const int r = byUser ? f.findPattern(&number, &row) : f.findBy(mode, &number, &row);
    out.AppendText("\r\n\r\n");
    if (r == f.noMatch) {
        out.AppendText("NO MATCH FOUND").AppendNewline();
    } else if (r == f.partial || r == f.fullMatch) {
        out.AppendText(r == f.partial ? "INCOMPLETE MATCH FOUND:" : "MATCH FOUND:").AppendText("\r\n\r\n");
        AppendHeader(out, f, false);
        cCdiUserRow found{};
        // If the found record cannot be read, the header is printed with no row under it.
        if (TabGetRecord(f.table, row, &found, sizeof found) == CFG_SUCCESS) AppendRow(out, f, found);
    } else {
        char code[8];
        // The result is printed as at least two digits; for example, 5 becomes "[05]", followed by
        // its CfgErrorText.
        std::snprintf(code, sizeof code, "%02d", r);
        out.AppendText("COMMAND FAIL: [").AppendText(code).AppendText("] -").AppendText(CfgErrorText(r));
        out.AppendText(" -").AppendNewline();
    }
    return FinishOutput(out);
}

// Each command entry binds one descriptor and one find form; the CliNode argument is not used.
CliResult CCliSession::AddSipNumber(const CliNode*) { return GwAddNumber(kSipNumbers); }
CliResult CCliSession::ClearSipNumber(const CliNode*) { return GwClearNumber(kSipNumbers); }
CliResult CCliSession::SetSipNumber(const CliNode*) { return GwSetNumber(kSipNumbers); }
CliResult CCliSession::ShowSipNumbers(const CliNode*) { return GwShowNumbers(kSipNumbers); }
CliResult CCliSession::FindSipNumber(const CliNode*) { return GwFindNumber(kSipNumbers, false); }
CliResult CCliSession::FindSipUser(const CliNode*) { return GwFindNumber(kSipNumbers, true); }
// The IAX entries mirror the SIP ones with kIaxNumbers.
CliResult CCliSession::AddIaxNumber(const CliNode*) { return GwAddNumber(kIaxNumbers); }
CliResult CCliSession::ClearIaxNumber(const CliNode*) { return GwClearNumber(kIaxNumbers); }
CliResult CCliSession::SetIaxNumber(const CliNode*) { return GwSetNumber(kIaxNumbers); }
CliResult CCliSession::ShowIaxNumbers(const CliNode*) { return GwShowNumbers(kIaxNumbers); }
CliResult CCliSession::FindIaxNumber(const CliNode*) { return GwFindNumber(kIaxNumbers, false); }
CliResult CCliSession::FindIaxUser(const CliNode*) { return GwFindNumber(kIaxNumbers, true); }
