// A, C, S and D LDAP ACCOUNT and LDAP REFERRAL: the remote accounts of the
// LDAP client and the referrals of the LDAP server.
#include <cstring>

#include "cli/help_catalogue.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "ip/routing/ip_routing_service.h"
#include "services/common/sorted_rows.h"
#include "services/common/table_commands.h"
#include "services/ldap/ldap_tables.h"
#include "services/srv_service.h"

namespace {

using srvcmd::IsHelp;
using srvcmd::KeyValue;
using srvrows::FieldText;

}  // namespace

// Each row gives a keyword, its help text, the table, the field the value goes to and a zero. The
// field numbers 2 to 8 are the cases SetLdapAccountParams switches on. Field 1 is not listed
// because it is the used flag that SetUsed writes. The list ends with an all-null row.
constexpr CliParamDesc CliLdapAccountParamTable[] = {
    {"ENABLED:",
     "Enable/disable this entry [NO, YES]",
     4175, 2, 0},
    {"DESCR:",
     "Entry description.\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     4175, 3, 0},
    {"ACCOUNT:",
     "LDAP Account name.\r\n           Max 16 ASCII chars. Spaces require double quotes (E.g. \"My Account\").",
     4175, 4, 0},
    {"HOST:",
     "IP address of the remote LDAP host [1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x] or FQDN host name of max 64 characters in the range\r\n           ['0'..'9', 'a'..'z', '-', '.' ]. FQDN name is forced to lower case.",
     4175, 5, 0},
    {"PORT:",
     "TCP port of the remote LDAP host [1..65535, DFT], where 'DFT' value\r\n           corresponds to 'ldap(389)' protocol port.",
     4175, 6, 0},
    {"USER:",
     "Username of the account on the remote server.\r\n           Max 32 ASCII chars. Spaces require double quotes (E.g. \"My user\").",
     4175, 7, 0},
    {"PWD:",
     "Password of the account on the remote server.\r\n           Max 32 ASCII chars. Space not allowed.",
     4175, 8, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The field numbers 2 to 6 are the cases of SetLdapReferralParams. ENABLED (2) and CHAIN (6) are
// both NO/YES fields and share one setter there.
constexpr CliParamDesc CliLdapReferralParamTable[] = {
    {"ENABLED:",
     "Enable/disable this entry [NO, YES]",
     4176, 2, 0},
    {"DESCR:",
     "Entry description.\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     4176, 3, 0},
    {"BASE-DN:",
     "LDAP Base-DN.\r\n           Max 64 alphanumeric, '=' and ',' characters.\r\n           Spaces require double quotes (E.g. \"dc=addr book,dc=net\").",
     4176, 4, 0},
    {"ACCOUNT:",
     "LDAP Account name. Max 16 ASCII characters.\r\n           Spaces require double quotes (E.g. \"My Account\").",
     4176, 5, 0},
    {"CHAIN:",
     "Enable/Disable the chaining [NO, YES].\r\n           Chaining uses a client session to resolve the request to an\r\n           external server.",
     4176, 6, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Message codes handed to ReportMessage, each named for the condition it reports.
constexpr CliMessageCode kMsgServiceMissing = 30;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgExpected = 77;
constexpr CliMessageCode kMsgReferralsFull = 562;
constexpr CliMessageCode kMsgReferralsEmpty = 563;
constexpr CliMessageCode kMsgReferralExists = 564;
constexpr CliMessageCode kMsgReferralMissing = 565;
constexpr CliMessageCode kMsgAccountsFull = 566;
constexpr CliMessageCode kMsgAccountsEmpty = 567;
constexpr CliMessageCode kMsgAccountExists = 568;
constexpr CliMessageCode kMsgAccountMissing = 569;

// Help codes that ShowHelp receives and that kAccountHelp matches to their syntax lines.
enum : uint32_t {
    kHelpAddAccount = 405,
    kHelpDeleteAccount = 406,
    kHelpShowAccount = 407,
    kHelpSetAccount = 408,
};

// DFT is stored as 389. The listing prints 389 as "DFT (389)", so a port typed as 389 shows the
// same as DFT.
constexpr uint16_t kDefaultPort = 389;
// Length limit of account names. The add commands, the ACCOUNT: setter and the ACCOUNT: listing
// filter all apply it.
constexpr size_t kNameMax = 16;
constexpr char kAccountTitle[] = "LDAP account entry";
constexpr char kReferralTitle[] = "LDAP referral entry";
constexpr char kAccountRule[] = "--------+------------------+----------------------------------+----------------";
constexpr char kReferralRule[] = "--------+-------------------------------------+--------------------------------";

// The two tables of the listings, by the kind kept in state.work1.
enum : uint32_t { kAccounts = 0, kReferrals = 1 };

// What a listing needs for one kind: the table, its row count and the two centred texts for no
// rows and no matching rows.
struct EntryKind {
    uint32_t table;
    uint32_t rows;
    const char* none;
    const char* noneMatching;
};
// Indexed by kAccounts and kReferrals, so the order of the rows must follow those enum values.
constexpr EntryKind kKinds[] = {
    {kLdapAccountTable, kLdapAccountRows, "*** NO LDAP ACCOUNTs DEFINED ***",
     "*** NO LDAP ACCOUNTs MATCHING FILTER(s) ***"},
    {kLdapReferralTable, kLdapReferralRows, "*** NO LDAP REFERRALs DEFINED ***",
     "*** NO LDAP REFERRALs MATCHING FILTER(s) ***"},
};

// Both the LDAP port block type and the table must be present; otherwise the commands report
// kMsgServiceMissing.
bool Present(uint32_t table) { return PortTypePresent(kLdapBlockCode) && TabExists(table); }

// The value of a token without its surrounding quotes, cut to 300
// characters, in a buffer of 512.
const char* Unquoted(const char* value, char* buffer) {
    // Returning the buffer lets a call site pass the unquoted text straight into SetTextField.
    TxtUnquote(value, buffer, 301);
    return buffer;
}

// A text field stored zero-filled in limit + 1 bytes; 16 when longer.
CfgError SetTextField(uint32_t table, uint32_t row, uint16_t field, const char* text, size_t limit) {
    // The length is checked before copying, so value[72] only has to hold the largest limit passed
    // here (70) plus a terminator. The written length is always limit + 1 bytes, whatever the
    // text's length. For example, "abc" with limit 16 writes 17 bytes, three letters and fourteen
    // zeros, which also wipes the tail of a longer old value.
    const size_t n = std::strlen(text);
    if (n > limit) return CFG_INVALID_LENGTH;
    char value[72] = {};
    std::memcpy(value, text, n);
    uint32_t length = static_cast<uint32_t>(limit + 1);
    return TabSetParam(table, row, field, value, &length);
}

// Field 1 marks a row in use. The add commands write 1 when they claim a row and 0 to drop a row
// whose parameters failed.
CfgError SetUsed(uint32_t table, uint32_t row, uint8_t used) {
    uint32_t length = sizeof used;
    return TabSetParam(table, row, 1, &used, &length);
}

// The tables the commands by ID: work on.
struct IdTable {
    // The ID commands of both tables share one path through this record: the table, its row count,
    // the parameter rows for ParseIdArg, the title, and the messages for an empty table and an
    // absent row.
    uint32_t table;
    uint32_t rows;
    const CliParamDesc* entryRows;
    const char* title;
    CliMessageCode empty;
    CliMessageCode missing;
};
// Accounts and referrals differ only in their tables, parameter rows, titles and messages;
// FindById, DeleteById and SetById do the rest.
constexpr IdTable kAccountIds{kLdapAccountTable, kLdapAccountRows, CliLdapAccountParamTable, kAccountTitle, kMsgAccountsEmpty,
                              kMsgAccountMissing};
constexpr IdTable kReferralIds{kLdapReferralTable, kLdapReferralRows, CliLdapReferralParamTable, kReferralTitle,
                               kMsgReferralsEmpty, kMsgReferralMissing};

// The existing entry an ID: names, in state.index; 0 when there is one.
CliResult FindById(CCliSession& s, const IdTable& t, bool withParams, CfgError outOfRange)
{
    // The command node has already moved past the ID: token. Stepping back puts the cursor on it,
    // so ParseIdArg and the error echo both see the ID value.
    if (s.cursor > 0) --s.cursor;
    const char* idToken = s.Token(s.cursor);
    if (const CliResult r = s.ParseIdArg("ID:", t.entryRows, t.title, withParams, nullptr)) return r;
    if (!Present(t.table)) return s.ReportMessage(kMsgServiceMissing);
    // An ID at or past the row count is reported one of two ways. The set commands pass
    // CFG_INVALID_VALUE and get the plain invalid-value message. The delete commands pass
    // CFG_OUT_OF_RANGE, which goes through ReportStoreResult.
    if (s.state.index >= t.rows) {
        if (outOfRange == CFG_INVALID_VALUE) return s.ReportMessage(CLI_MSG_INVALID_VALUE, idToken);
        return s.ReportStoreResult(outOfRange, idToken);
    }
    // ReportRowMissing is nonzero when the row is absent. It then reports the empty-table message
    // or the missing-entry message, which ends the command.
    if (const CliResult absent = s.ReportRowMissing(t.table, s.state.index, t.empty, t.missing)) return absent;
    return 0;
}

CliResult DeleteById(CCliSession& s, const IdTable& t)
{
    // The ID token is taken before FindById moves the cursor back; cursor - 1 here is the token
    // FindById will read.
    const char* idToken = s.Token(s.cursor > 0 ? s.cursor - 1 : 0);
    if (const CliResult r = FindById(s, t, false, CFG_OUT_OF_RANGE)) return r;
    // TabResetRow clears the row. Its failure is shown as an invalid ID value.
    if (TabResetRow(t.table, s.state.index) != CFG_SUCCESS) return s.ReportMessage(CLI_MSG_INVALID_VALUE, idToken);
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// apply is SetLdapAccountParams or SetLdapReferralParams. At least one par:val token must follow
// the ID, or the command reports that a parameter is expected.
CliResult SetById(CCliSession& s, const IdTable& t, CliResult (CCliSession::*apply)(uint32_t))
{
    if (const CliResult r = FindById(s, t, true, CFG_INVALID_VALUE)) return r;
    if (s.cursor >= s.tokenCount) return s.ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = (s.*apply)(s.state.index)) return r;
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The lines an account or referral entry begins with: the id, the
// description when there is one, ENABLED and the entry's name, up to the
// column of its second value.
void AppendEntryHead(cTextStream& out, uint32_t index, const char* descr, uint8_t enabled, const char* name) {
    // Every column is padded to 9 so it lines up under "ID:     |". With descr "Main", enabled YES
    // and name "acc" the lines are "0        Main", "YES      acc" and then 9 spaces. With an
    // empty descr they are "0        acc" and then "YES      ". Either way the next value starts
    // at column 9 of the third or second line.
    out.AppendUIntWidth(index, -9);
    if (descr[0] != '\0') out.AppendText(descr).AppendNewline().AppendTextWidth(KwNoYesName(enabled), -9);
    out.AppendText(name).AppendNewline();
    if (descr[0] != '\0')
        out.AppendSpaces(9);
    else
        out.AppendTextWidth(KwNoYesName(enabled), -9);
}

// The column widths here match the padding in AppendAccountRow: 9 for the ID column, 19 for PORT
// and 35 for USER.
void AppendAccountHeader(cTextStream& out) {
    out.AppendText(kAccountRule).AppendNewline();
    out.AppendText("ID:     |[DESCR:]").AppendNewline();
    out.AppendText("ENABLED:|ACCOUNT:").AppendNewline();
    out.AppendText("        |HOST:").AppendNewline();
    out.AppendText("        |PORT:             |USER:                             |PWD:").AppendNewline();
    out.AppendText(kAccountRule).AppendNewline();
}

void AppendAccountRow(cTextStream& out, uint32_t index, const CLdapAccountEntry& row) {
    // Each buffer is one byte longer than its stored field, so a field filled to its full size
    // still becomes a terminated string.
    char descr[sizeof row.descr + 1], account[sizeof row.account + 1], user[sizeof row.user + 1];
    FieldText(row.descr, descr);
    FieldText(row.account, account);
    FieldText(row.user, user);
    AppendEntryHead(out, index, descr, row.enabled, account);
    // A host name is printed as text and an address as dotted IPv4. Any other kind prints as
    // address 0.
    if (row.host.kind == cHostOrAddr::kHostName) {
        char host[sizeof row.host.name + 1];
        FieldText(row.host.name, host);
        out.AppendText(host);
    } else {
        TxtAppendIPv4(out, row.host.kind == cHostOrAddr::kAddress ? row.host.address : 0, 1);
    }
    out.AppendNewline();
    out.AppendSpaces(9);
    if (row.port == kDefaultPort)
        out.AppendTextWidth("DFT (389)", -19);
    else
        out.AppendUIntWidth(row.port, -19);
    out.AppendTextWidth(user, -35);
    // The password itself is never shown. "***" appears only when one is set, and an empty
    // password leaves the column blank.
    if (row.password[0] != 0) out.AppendText("***");
    out.AppendNewline();
    out.AppendText(kAccountRule).AppendNewline();
}

void AppendReferralHeader(cTextStream& out) {
    out.AppendText(kReferralRule).AppendNewline();
    out.AppendText("ID:     |[DESCR:]").AppendNewline();
    out.AppendText("ENABLED:|BASE-DN:").AppendNewline();
    out.AppendText("        |ACCOUNT:                             |CHAIN").AppendNewline();
    out.AppendText(kReferralRule).AppendNewline();
}

void AppendReferralRow(cTextStream& out, uint32_t index, const CLdapReferralEntry& row) {
    char descr[sizeof row.descr + 1], dn[sizeof row.baseDn + 1], account[sizeof row.account + 1];
    FieldText(row.descr, descr);
    FieldText(row.baseDn, dn);
    FieldText(row.account, account);
    AppendEntryHead(out, index, descr, row.enabled, dn);
    // The 16 extra bytes hold " (Not Present)", which is 14 characters, and its terminator.
    char shown[sizeof account + 16];
    std::strcpy(shown, account);
    // A referral whose account name matches no LDAP account is flagged in its row. An empty
    // account name skips the lookup.
    if (account[0] != '\0' && !LdapAccountExists(account, nullptr)) std::strcat(shown, " (Not Present)");
    out.AppendTextWidth(shown, -38).AppendText(KwNoYesName(row.chain)).AppendNewline();
    out.AppendText(kReferralRule).AppendNewline();
}

void AppendHeader(cTextStream& out, uint32_t kind) {
    // kind must be kAccounts or kReferrals, since it indexes kKinds. The status line is followed
    // by the matching column header.
    CliAppendTableStatusLine(static_cast<uint16_t>(kKinds[kind].table), out, 2);
    if (kind == kAccounts)
        AppendAccountHeader(out);
    else
        AppendReferralHeader(out);
}

// A listing filter: which fields are set and their values.
struct ListFilter {
    // enabled only counts when enabledSet is true. The ACCOUNT and BASE-DN values themselves stay
    // in userText and workText.
    bool enabledSet;
    uint8_t enabled;
    bool accountSet;
    bool dnSet;
};

}  // namespace

// ---- setters ----

CliResult CCliSession::SetLdapAccountParams(uint32_t row)
{
    const uint16_t table = static_cast<uint16_t>(kLdapAccountTable);
    // Tokens are applied one by one from the cursor to the end, and the loop stops at the first
    // failure. Fields stored before that token stay stored. Only the add commands undo the row, by
    // releasing it.
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* desc = CliFindParamRow(CliLdapAccountParamTable, token);
        if (!desc) return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        // The value starts right after the keyword that CliFindParamRow matched.
        const char* value = token + std::strlen(desc->keyword);
        // quoted is the text echoed with an error. It defaults to the whole token.
        const char* quoted = token;
        CfgError r = CFG_SUCCESS;
        switch (desc->paramId) {
        case 2: r = CliSetFieldNoYes(table, static_cast<uint16_t>(row), 2, value); break;
        case 3: r = SetTextField(table, row, 3, Unquoted(value, scratchB), 70); break;
        // ACCOUNT: renames the entry, with the same 16-character limit as the add commands.
        case 4: r = SetTextField(table, row, 4, Unquoted(value, scratchB), kNameMax); break;
        case 5: {
            // Taken as typed: a quote is no host name character.
            cHostOrAddr host{};
            uint32_t address = 0;
            // A value that parses as IPv4 is stored as an address. Anything else is taken as a
            // host name of 1 to 64 characters. strnlen stops at 65, so a 65-character name gives n
            // = 65 and is refused with CFG_INVALID_LENGTH, as is an empty value.
            if (ValParseIPv4(value, &address)) {
                host.SetAddress(address);
            } else {
                const size_t n = strnlen(value, 65);
                if (n == 0 || n > 64) {
                    r = CFG_INVALID_LENGTH;
                    break;
                }
                host.SetName(value);
            }
            // The whole cHostOrAddr is written, so the kind and its address or name replace the
            // old ones together.
            uint32_t length = sizeof host;
            r = TabSetParam(table, row, 5, &host, &length);
            break;
        }
        case 6: {
            uint16_t port = kDefaultPort;
            // "DFT" in any letter case keeps 389. Any other value goes through IpParseServicePort,
            // and a nonzero result skips the write and is reported.
            if (!TxtEqualNoCase(value, "DFT")) r = static_cast<CfgError>(IpParseServicePort(value, &port));
            if (r == CFG_SUCCESS) {
                uint32_t length = sizeof port;
                r = TabSetParam(table, row, 6, &port, &length);
            }
            break;
        }
        case 7:
            // USER: is stored without quotes, and a failure echoes the unquoted text rather than
            // the token.
            Unquoted(value, scratchB);
            quoted = scratchB;
            r = SetTextField(table, row, 7, scratchB, 32);
            break;
        case 8:
            // A refused password is quoted by its keyword only.
            quoted = desc->keyword;
            // The password is passed as typed, without unquoting, to the secret setter with a
            // limit of 32.
            r = TabSetSecretText(table, row, 8, 32, value);
            break;
        default: r = CFG_INVALID_PARAM_ID; break;
        }
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), quoted);
    }
    return 0;
}

CliResult CCliSession::SetLdapReferralParams(uint32_t row)
{
    const uint16_t table = static_cast<uint16_t>(kLdapReferralTable);
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* desc = CliFindParamRow(CliLdapReferralParamTable, token);
        if (!desc) return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        const char* value = token + std::strlen(desc->keyword);
        CfgError r = CFG_SUCCESS;
        switch (desc->paramId) {
        case 2:
        // CHAIN uses the same NO/YES setter as ENABLED, with paramId as the field number.
        case 6: r = CliSetFieldNoYes(table, static_cast<uint16_t>(row), desc->paramId, value); break;
        case 3: r = SetTextField(table, row, 3, Unquoted(value, scratchB), 70); break;
        // BASE-DN is limited to 64 characters, the same limit the BASE-DN listing filter checks.
        case 4: r = SetTextField(table, row, 4, Unquoted(value, scratchB), 64); break;
        case 5: r = SetTextField(table, row, 5, Unquoted(value, scratchB), kNameMax); break;
        default: r = CFG_INVALID_PARAM_ID; break;
        }
        // Referral failures always echo the whole token, including its keyword.
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return 0;
}

// ---- accounts ----

CliResult CCliSession::AddLdapAccount(const CliNode*)
{
    // The token before the cursor is ACCOUNT:val. With no value, a help token after it shows the
    // help; anything else is an invalid value.
    const char* token = Token(cursor - 1);
    if (*KeyValue(token) == '\0') {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpAddAccount, cursor);
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    if (!Present(kLdapAccountTable)) return ReportMessage(kMsgServiceMissing);
    // The table-full check comes before any name parsing, so a full table refuses even a bad name
    // with kMsgAccountsFull.
    if (TabRowCount(kLdapAccountTable) >= kLdapAccountRows) return ReportMessage(kMsgAccountsFull);
    char name[512];
    Unquoted(KeyValue(token), name);
    // A value made only of quotes unquotes to an empty name and is refused.
    if (name[0] == '\0') return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (std::strlen(name) > kNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
    if (LdapAccountExists(name, nullptr)) return ReportMessage(kMsgAccountExists);
    uint32_t helpAt = 0;
    // A help token anywhere in the rest of the command shows the help at its place instead of
    // adding the entry.
    if (HasHelpToken(&helpAt)) return ShowHelp(kHelpAddAccount, helpAt);
    uint8_t modified = 0, refreshed = 0;
    // The table's modified and refreshed flags are saved so that a failed add leaves them as they
    // were.
    TabSaveModified(kLdapAccountTable, &modified, &refreshed);
    uint32_t row = 0;
    const int added = LdapAccountAdd(name, &row);
    // LdapAccountAdd gives the new row. Its errors are reported against the ACCOUNT: token.
    if (added != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(added), token);
    if (cursor < tokenCount) {
        const CliResult applied = SetLdapAccountParams(row);
        if (applied != 0) {
            // The new account goes again, by its row: an ACCOUNT: token may
            // have renamed it before the failure.
            const CfgError r = SetUsed(kLdapAccountTable, row, 0);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
            // The flags are restored only after the row is released. If the release fails, the
            // function returns before the restore.
            TabRestoreModified(kLdapAccountTable, modified, refreshed);
            return applied;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::AddLdapAccountById(const CliNode*)
{
    if (cursor > 0) --cursor;
    const char* idToken = Token(cursor);
    if (const CliResult r = ParseIdArg("ID:", CliLdapAccountParamTable, kAccountTitle, true, nullptr)) return r;
    if (!Present(kLdapAccountTable)) return ReportMessage(kMsgServiceMissing);
    if (TabRowCount(kLdapAccountTable) >= kLdapAccountRows) return ReportMessage(kMsgAccountsFull);
    // state.index is the ID that ParseIdArg read. Unlike AddLdapAccount, this command chooses the
    // row itself, and the row must be unused.
    const uint32_t row = state.index;
    if (row >= kLdapAccountRows) return ReportStoreResult(CFG_OUT_OF_RANGE, idToken);
    if (TabRowExists(kLdapAccountTable, row)) return ReportMessage(kMsgAccountExists);
    const char* token = Token(cursor);
    // The first token after the ID must be ACCOUNT:; the name is required even when picking the
    // row by ID.
    if (cursor >= tokenCount || !CliTokenHasKeyword(token, "ACCOUNT:")) return ReportMessage(kMsgExpected, "ACCOUNT:");
    if (*KeyValue(token) == '\0') {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(kHelpAddAccount, cursor + 1);
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    char name[512];
    Unquoted(KeyValue(token), name);
    if (name[0] == '\0') return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (std::strlen(name) > kNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
    if (LdapAccountExists(name, nullptr)) return ReportMessage(kMsgAccountExists);
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt)) return ShowHelp(kHelpAddAccount, helpAt);
    uint8_t modified = 0, refreshed = 0;
    TabSaveModified(kLdapAccountTable, &modified, &refreshed);
    // The row is cleared, marked used, and then given its name in field 4. The field setters then
    // work on a fresh entry.
    if (TabResetRow(kLdapAccountTable, row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, idToken);
    CfgError r = SetUsed(kLdapAccountTable, row, 1);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), idToken);
    r = SetTextField(kLdapAccountTable, row, 4, name, kNameMax);
    // Skipping the ACCOUNT: token makes SetLdapAccountParams start at the first par:val after it.
    ++cursor;
    CliResult result = 0;
    if (r != CFG_SUCCESS)
        result = ReportStoreResult(static_cast<uint32_t>(r), token);
    else if (cursor < tokenCount)
        result = SetLdapAccountParams(row);
    // Either a failed name write or a failed parameter releases the row and restores the saved
    // flags. The error already reported is returned.
    if (result != 0) {
        SetUsed(kLdapAccountTable, row, 0);
        TabRestoreModified(kLdapAccountTable, modified, refreshed);
        return result;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::DeleteLdapAccount(const CliNode*)
{
    const char* token = Token(cursor - 1);
    if (*KeyValue(token) == '\0') {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpDeleteAccount, cursor);
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    if (!Present(kLdapAccountTable)) return ReportMessage(kMsgServiceMissing);
    // An empty table is reported before the name is parsed.
    if (TabIsEmpty(kLdapAccountTable)) return ReportMessage(kMsgAccountsEmpty);
    char name[512];
    Unquoted(KeyValue(token), name);
    if (name[0] == '\0') return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    // C LDAP ACCOUNT takes nothing after the name except a help token.
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpDeleteAccount, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    // The entry is found and deleted by name, and any store error is shown against the ACCOUNT:
    // token.
    const int r = LdapAccountDelete(name);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::DeleteLdapAccountById(const CliNode*) { return DeleteById(*this, kAccountIds); }

CliResult CCliSession::SetLdapAccount(const CliNode*)
{
    const char* token = Token(cursor - 1);
    if (*KeyValue(token) == '\0') {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpSetAccount, cursor);
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    if (!Present(kLdapAccountTable)) return ReportMessage(kMsgServiceMissing);
    char name[512];
    Unquoted(KeyValue(token), name);
    // The name is unquoted before the empty check but only looked up after the parameter and help
    // checks. An unknown name is therefore reported last.
    if (TabIsEmpty(kLdapAccountTable)) return ReportMessage(kMsgAccountsEmpty);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt)) return ShowHelp(kHelpSetAccount, helpAt);
    uint32_t row = 0;
    // The lookup gives the row that the par:val tokens are applied to.
    if (!LdapAccountExists(name, &row)) return ReportMessage(kMsgAccountMissing);
    if (const CliResult r = SetLdapAccountParams(row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetLdapAccountById(const CliNode*)
{
    return SetById(*this, kAccountIds, &CCliSession::SetLdapAccountParams);
}

CliResult CCliSession::ShowLdapAccount(const CliNode*)
{
    const char* token = Token(cursor - 1);
    if (*KeyValue(token) == '\0') {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpShowAccount, cursor);
        return ReportMessage(kMsgBadParameter, token);
    }
    if (!Present(kLdapAccountTable)) return ReportMessage(kMsgServiceMissing);
    // An empty table still prints the header, with the centred "none" line instead of an error.
    if (TabIsEmpty(kLdapAccountTable)) {
        AppendHeader(out, kAccounts);
        return FinishCentred(out, kKinds[kAccounts].none);
    }
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpShowAccount, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    char name[512];
    Unquoted(KeyValue(token), name);
    uint32_t row = 0;
    if (!LdapAccountExists(name, &row)) return ReportMessage(kMsgAccountMissing);
    CLdapAccountEntry entry{};
    // The whole record is read at once for AppendAccountRow.
    const CfgError r = TabGetRecord(kLdapAccountTable, row, &entry, sizeof entry);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    AppendHeader(out, kAccounts);
    AppendAccountRow(out, row, entry);
    return FinishOutput(out);
}

// ---- listings ----

namespace {

// The filter of a listing lives in the session state: flag1 ENABLED set,
// flag2 its value, flag3 ACCOUNT set (the name in userText), found BASE-DN
// set (the DN in workText).
ListFilter FilterOf(const CliCommandState& s) { return ListFilter{s.flag1 != 0, s.flag2, s.flag3 != 0, s.found != 0}; }

}  // namespace

CliResult CCliSession::ListLdapEntries(const CliNode*)
{
    // Any work1 other than kReferrals is listed as accounts.
    const uint32_t kind = state.work1 == kReferrals ? kReferrals : kAccounts;
    const EntryKind& k = kKinds[kind];
    const ListFilter filter = FilterOf(state);
    // Each call prints at most one row and returns through MoreOutput, which calls this method
    // again. state.index carries the next row between calls and state.last bounds the walk. For
    // example, filter ID:3 sets index and last to 3, so at most row 3 is printed.
    for (uint32_t row = state.index; row <= state.last && row < k.rows; ++row) {
        if (!TabRowExists(k.table, row)) continue;
        if (kind == kAccounts) {
            CLdapAccountEntry entry{};
            // A row that cannot be read is skipped like a row that does not match.
            if (TabGetRecord(k.table, row, &entry, sizeof entry) != CFG_SUCCESS) continue;
            char account[sizeof entry.account + 1];
            FieldText(entry.account, account);
            // Both the ENABLED and ACCOUNT tests must pass. Account names are compared without
            // regard to letter case.
            if ((filter.enabledSet && entry.enabled != filter.enabled) ||
                (filter.accountSet && !TxtEqualNoCase(account, userText)))
                continue;
            AppendAccountRow(out, row, entry);
        } else {
            CLdapReferralEntry entry{};
            if (TabGetRecord(k.table, row, &entry, sizeof entry) != CFG_SUCCESS) continue;
            char account[sizeof entry.account + 1], dn[sizeof entry.baseDn + 1];
            FieldText(entry.account, account);
            FieldText(entry.baseDn, dn);
            if ((filter.enabledSet && entry.enabled != filter.enabled) ||
                (filter.accountSet && !TxtEqualNoCase(account, userText)) ||
                (filter.dnSet && !TxtEqualNoCase(dn, workText)))
                continue;
            AppendReferralRow(out, row, entry);
        }
        // work6 counts the rows printed over all calls, so the end knows whether any filter
        // matched.
        ++state.work6;
        // The next call resumes after this row.
        state.index = row + 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::ListLdapEntries);
    }
    // An ID filter alone is not counted here. ShowEntries has already refused an ID whose row does
    // not exist.
    if (state.work6 == 0 && (filter.enabledSet || filter.accountSet || filter.dnSet))
        return FinishCentred(out, k.noneMatching);
    // The result of FinishOutput is not used; the listing ends with Done.
    FinishOutput(out);
    return Done();
}

namespace {

// Printed before the parameter rows when D LDAP ACCOUNT carries a help token.
constexpr char kAccountFilterHelp[] =
    "\r\n\r\n"
    "D LDAP ACCOUNT                             Display all LDAP accounts\r\n"
    "D LDAP ACCOUNT filter:val [filter:val]     Display any LDAP account entry\r\n"
    "                                           matching the specified filter(s)\r\n"
    "\r\n"
    "Allowed filters:\r\n"
    "\r\n"
    "ID:        LDAP account identifier [0..7]                  <Optional>\r\n"
    "ENABLED:   Enable/disable this entry [NO, YES]             <Optional>\r\n"
    "ACCOUNT:   LDAP Account name                               <Optional>\r\n";

constexpr char kReferralFilterHelp[] =
    "\r\n\r\n"
    "D LDAP REFERRAL                            Display all LDAP referrals\r\n"
    "D LDAP REFERRAL filter:val [filter:val]    Display any LDAP referral entry\r\n"
    "                                           matching the specified filter(s)\r\n"
    "\r\n"
    "Allowed filters:\r\n"
    "\r\n"
    "ID:        LDAP referral identifier [0..15]                <Optional>\r\n"
    "ENABLED:   Enable/disable this entry [NO, YES]             <Optional>\r\n"
    "BASE-DN:   LDAP Base-DN                                    <Optional>\r\n"
    "ACCOUNT:   LDAP Account name                               <Optional>\r\n";

}  // namespace

// The filter summary is appended first and the account parameter rows are listed after it from
// helpIndex.
CliResult CCliSession::ShowLdapAccountFilterHelp(uint32_t helpIndex)
{
    out.AppendText(kAccountFilterHelp);
    return ListParamTableWithTitle(CliLdapAccountParamTable, kAccountTitle, helpIndex, 10);
}

CliResult CCliSession::ShowLdapReferralFilterHelp(uint32_t helpIndex)
{
    out.AppendText(kReferralFilterHelp);
    return ListParamTableWithTitle(CliLdapReferralParamTable, kReferralTitle, helpIndex, 10);
}

namespace {

using Op = CliHelpOp;

// Syntax lines: the command in 44 columns, further lines of its
// description indented to them.
constexpr uint8_t kCommandWidth = 44;

// Each command's syntax goes in a first column of kCommandWidth. Its description continues in the
// second column and then on indented lines.
constexpr CliHelpElement kAddAccountLines[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "A LDAP ACCOUNT:val [par:val]", .text2 = "Add an entry to the LDAP accounts"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "table."},
    {.op = Op::End},
};

constexpr CliHelpElement kDeleteAccountLines[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "C LDAP ACCOUNT:val", .text2 = "Delete the selected entry from the"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "LDAP account table."},
    {.op = Op::End},
};

constexpr CliHelpElement kShowAccountLines[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "D LDAP ACCOUNT:val", .text2 = "Display the selected entry of the"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "LDAP account table."},
    {.op = Op::End},
};

constexpr CliHelpElement kSetAccountLines[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "S LDAP ACCOUNT:val par:val [par:val]", .text2 = "Set parameters of the selected entry"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "of the LDAP accounts table."},
    {.op = Op::End},
};

constexpr CliHelpElement kAccountListing[] = {
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "LDAP account entry ", .text2 = "parameters:"},
    {.op = Op::End},
};

// A help code's lines and whether the account entry's rows follow them.
struct LdapAccountHelp {
    uint32_t code;
    const CliHelpElement* lines;
    bool listed;
};

// Only the delete help has no parameter rows, since C LDAP ACCOUNT takes only the name.
constexpr LdapAccountHelp kAccountHelp[] = {
    {kHelpAddAccount, kAddAccountLines, true},
    {kHelpDeleteAccount, kDeleteAccountLines, false},
    {kHelpShowAccount, kShowAccountLines, true},
    {kHelpSetAccount, kSetAccountLines, true},
};

}  // namespace

// The help of the LDAP ACCOUNT commands: the code's lines, then the rows of
// the account entry from the "?" on, or the end of the command.
CliResult CCliSession::ShowLdapAccountHelp(uint32_t helpCode, uint32_t helpIndex)
{
    // The codes are searched in order. A code not in kAccountHelp falls through to
    // AppendHelpSummary.
    for (const LdapAccountHelp& help : kAccountHelp) {
        if (help.code != helpCode) continue;
        AppendHelpLines(help.lines);
        // The output is committed before it is finished or before the parameter rows are listed
        // after it.
        if (!help.listed) {
            CommitOutput();
            return FinishOutput(out);
        }
        AppendHelpLines(kAccountListing);
        CommitOutput();
        return ListParamTable(CliLdapAccountParamTable, helpIndex, 10);
    }
    AppendHelpSummary(helpCode);
    return FinishOutput(out);
}

// D LDAP ACCOUNT and D LDAP REFERRAL with their filters.
static CliResult ShowEntries(CCliSession& s, uint32_t kind)
{
    const EntryKind& k = kKinds[kind];
    if (!Present(k.table)) return s.ReportMessage(kMsgServiceMissing);
    // The kind and the reset filter flags live in the session state, because ListLdapEntries reads
    // them on every later call.
    s.state.work1 = kind;
    s.state.flag1 = s.state.flag2 = s.state.flag3 = s.state.found = 0;
    s.state.index = 0;
    // Without an ID filter the listing runs from row 0 to the last row.
    s.state.last = k.rows - 1;
    s.state.work6 = 0;
    // A help token anywhere in the command shows the filter help before any filter is checked.
    if (uint32_t help = 0; s.HasHelpToken(&help))
        return kind == kAccounts ? s.ShowLdapAccountFilterHelp(help) : s.ShowLdapReferralFilterHelp(help);
    // A later filter of the same keyword overwrites an earlier one.
    for (uint32_t i = s.cursor; i < s.tokenCount; ++i) {
        const char* token = s.Token(i);
        const char* value = KeyValue(token);
        if (CliTokenHasKeyword(token, "ID:")) {
            uint16_t id = 0;
            if (!ValParseU16(value, &id)) return s.ReportStoreResult(CFG_INVALID_VALUE, token);
            // The ID must parse as a 16-bit number, be below the row count and name an existing
            // row. It then narrows the listing to that row.
            if (id >= k.rows) return s.ReportStoreResult(CFG_OUT_OF_RANGE, token);
            if (!TabRowExists(k.table, id))
                return s.ReportMessage(kind == kAccounts ? kMsgAccountMissing : kMsgReferralMissing);
            s.state.index = s.state.last = id;
        } else if (CliTokenHasKeyword(token, "ENABLED:")) {
            if (KwParseNoYes(value, &s.state.flag2) != CFG_SUCCESS)
                return s.ReportStoreResult(CFG_INVALID_VALUE, token);
            s.state.flag1 = 1;
        } else if (CliTokenHasKeyword(token, "ACCOUNT:")) {
            char name[512];
            Unquoted(value, name);
            // The name is checked against the 16-character limit and later matched regardless of
            // letter case.
            if (std::strlen(name) > kNameMax) return s.ReportStoreResult(CFG_INVALID_LENGTH, token);
            std::strcpy(s.userText, name);
            s.state.flag3 = 1;
        } else if (kind == kReferrals && CliTokenHasKeyword(token, "BASE-DN:")) {
            char dn[512];
            Unquoted(value, dn);
            if (std::strlen(dn) > 64) return s.ReportStoreResult(CFG_INVALID_LENGTH, token);
            std::strcpy(s.workText, dn);
            s.state.found = 1;
        } else {
            return s.ReportMessage(kMsgUnexpected, token);
        }
    }
    // The header is appended before the empty check, so an empty table shows the header with the
    // "none" line.
    AppendHeader(s.out, kind);
    if (TabIsEmpty(k.table)) return s.FinishCentred(s.out, k.none);
    // The first row is printed by calling the listing directly; later rows come through
    // MoreOutput.
    return s.ListLdapEntries(nullptr);
}

CliResult CCliSession::ShowLdapAccounts(const CliNode*) { return ShowEntries(*this, kAccounts); }
CliResult CCliSession::ShowLdapReferrals(const CliNode*) { return ShowEntries(*this, kReferrals); }

// ---- referrals ----

CliResult CCliSession::AddLdapReferral(const CliNode*)
{
    // As in FindById, the cursor steps back onto the ID: token before ParseIdArg reads it.
    if (cursor > 0) --cursor;
    const char* idToken = Token(cursor);
    if (const CliResult r = ParseIdArg("ID:", CliLdapReferralParamTable, kReferralTitle, true, nullptr)) return r;
    if (!Present(kLdapReferralTable)) return ReportMessage(kMsgServiceMissing);
    const uint32_t row = state.index;
    // The checks run in this order: ID range, then table full, then ID in use. The in-use message
    // echoes the ID token.
    if (row >= kLdapReferralRows) return ReportStoreResult(CFG_OUT_OF_RANGE, idToken);
    if (TabRowCount(kLdapReferralTable) >= kLdapReferralRows) return ReportMessage(kMsgReferralsFull);
    if (TabRowExists(kLdapReferralTable, row)) return ReportMessage(kMsgReferralExists, idToken);
    uint8_t modified = 0, refreshed = 0;
    // The flags are saved so that a failed parameter can put the table back as it was.
    TabSaveModified(kLdapReferralTable, &modified, &refreshed);
    if (TabResetRow(kLdapReferralTable, row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, idToken);
    // A new referral starts from a cleared row marked used. Every field the command does not set
    // keeps its cleared value.
    CfgError r = SetUsed(kLdapReferralTable, row, 1);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), idToken);
    if (cursor < tokenCount) {
        const CliResult applied = SetLdapReferralParams(row);
        if (applied != 0) {
            // A failed parameter releases the row, and the saved flags are restored unless the
            // release itself fails.
            r = SetUsed(kLdapReferralTable, row, 0);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), idToken);
            TabRestoreModified(kLdapReferralTable, modified, refreshed);
            return applied;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Delete and set of referrals are by ID only and share the account ID paths with the referral
// table's record.
CliResult CCliSession::DeleteLdapReferral(const CliNode*) { return DeleteById(*this, kReferralIds); }

CliResult CCliSession::SetLdapReferral(const CliNode*)
{
    return SetById(*this, kReferralIds, &CCliSession::SetLdapReferralParams);
}
