// A, C, S, D and F LDAP RIGHTS: the address books of the LDAP server and the
// grants of users on them.
#include <cstring>

#include "cli/help_catalogue.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "services/common/sorted_rows.h"
#include "services/common/delete_question.h"
#include "services/common/table_commands.h"
#include "services/ldap/ldap_tables.h"

namespace {

using srvcmd::AppendRule;
using srvcmd::IsHelp;
using srvcmd::KeyValue;
using srvcmd::ParseId;
using srvcmd::ReadRow;
using srvrows::FieldText;

// Message codes passed to ReportMessage. kMsgServiceMissing is reported whenever the LDAP block
// port type, the book table or the grant table is absent.
constexpr CliMessageCode kMsgServiceMissing = 30;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgExpected = 77;
// kMsgBooksFull and kMsgGrantsFull are reported once a table's row count reaches kLdapBookRows or
// kLdapGrantRows. The two Empty codes are reported when C, S or F finds no rows to work on.
constexpr CliMessageCode kMsgBooksFull = 551;
constexpr CliMessageCode kMsgBooksEmpty = 552;
constexpr CliMessageCode kMsgBookMissing = 553;
constexpr CliMessageCode kMsgBookExists = 554;
// Printed as the question before WaitAnswer hands the reply to DeleteLdapBookAnswer.
constexpr CliMessageCode kMsgDeleteBook = 555;
constexpr CliMessageCode kMsgGrantsFull = 557;
constexpr CliMessageCode kMsgGrantsEmpty = 558;
constexpr CliMessageCode kMsgUserMissing = 559;

// Help codes of the commands.
enum : uint32_t {
    // Each code has one entry in kRightsHelp at the end of the file. ShowLdapRightsHelp falls back
    // to AppendHelpSummary for any code missing there. kHelpShow and kHelpFindForms print only the
    // summary of their own code.
    kHelpShow = 391,
    kHelpShowBook = 392,
    kHelpShowId = 393,
    kHelpShowUser = 394,
    kHelpSetBook = 395,
    kHelpSetId = 396,
    kHelpAddBook = 397,
    kHelpAddId = 398,
    kHelpDeleteBook = 399,
    kHelpDeleteId = 400,
    kHelpFindForms = 401,
    kHelpFind = 402,
    kHelpFindDn = 403,
    kHelpFindBook = 404,
};

// Printed centred under the header by FinishCentred in place of rows when the listing has nothing
// to show.
constexpr char kNoRights[] = "*** NO LDAP RIGHTs DEFINED ***";

// Lines of the rights entry's help behind their first line.
#define LDAP_HELP_BOOK_MORE                                                                             \
    "\r\n           "                                                                                   \
    "  Max 32 ASCII characters.\r\n           "                                                         \
    "  Spaces require double quotes (E.g. \"my addrbook\")."
// Each continuation begins with CRLF and spaces, so the extra lines sit under the description
// column of the parameter they extend.
#define LDAP_HELP_USER_MORE                                                                             \
    "\r\n           "                                                                                   \
    "  Allowed values:\r\n           "                                                                  \
    "  - the name of a configured user;\r\n           "                                                 \
    "  - 'anonymous': anyone, open access;\r\n           "                                              \
    "  - 'any-authenticated': any authenticated user."
#define LDAP_HELP_GRANTS_MORE                                                                           \
    "\r\n           "                                                                                   \
    "- r: read/view contacts properties\r\n           "                                                 \
    "- w: write/edit contacts properties\r\n           "                                                \
    "- c: create a contact\r\n           "                                                              \
    "- d: delete a contact"

}  // namespace

// The rows of an address book's rights, as the help lists them.
constexpr CliParamDesc CliLdapRightsParamTable[] = {
    {"ID:", "  Address book identifier [1..128]", 0, 0, 0},
    {"ADDRESSBOOK:", "Address book name." LDAP_HELP_BOOK_MORE, 0, 0, 0},
    {"USER:", "  User name. Max 32 ASCII characters. Space not allowed." LDAP_HELP_USER_MORE, 0, 0, 0},
    {"GRANTS:", "  Access rights [+/-r, +/-w, +/-c, +/-d], where:" LDAP_HELP_GRANTS_MORE, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// The parameters after USER: of A and S LDAP RIGHTS.
constexpr CliParamDesc kGrantRows[] = {
    {"GRANTS:", "  Access rights [+/-r, +/-w, +/-c, +/-d], where:" LDAP_HELP_GRANTS_MORE, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};
// Listed by the help of A LDAP RIGHTS ADDRESSBOOK. Only the book name is mandatory, because USER:
// and GRANTS: may be left out there.
constexpr CliParamDesc kAddByNameRows[] = {
    {"ADDRESSBOOK:", "Address book name.                                     <Mandatory>" LDAP_HELP_BOOK_MORE, 0, 0, 0},
    {"USER:", "  User name. Max 32 ASCII characters. Space not allowed.  <Optional>" LDAP_HELP_USER_MORE, 0, 0, 0},
    {"GRANTS:", "  Access rights [+/-r, +/-w, +/-c, +/-d], where:          <Optional>" LDAP_HELP_GRANTS_MORE, 0, 0,
     0},
    {nullptr, nullptr, 0, 0, 0},
};
// Listed by the help of A LDAP RIGHTS ID. Here USER: is mandatory, since AddLdapBookUserById
// reports kMsgExpected without it.
constexpr CliParamDesc kAddByIdRows[] = {
    {"ID:", "  Address book identifier [1..128]                       <Mandatory>", 0, 0, 0},
    {"USER:", "  User name. Max 32 ASCII characters. Space not allowed. <Mandatory>" LDAP_HELP_USER_MORE, 0, 0, 0},
    {"GRANTS:", "  Access rights [+/-r, +/-w, +/-c, +/-d], where:          <Optional>" LDAP_HELP_GRANTS_MORE, 0, 0,
     0},
    {nullptr, nullptr, 0, 0, 0},
};
// Shared by both C LDAP RIGHTS help codes, the name form and the ID form.
constexpr CliParamDesc kDeleteRows[] = {
    {"ADDRESSBOOK:", "Address book name.                                     <Mandatory>" LDAP_HELP_BOOK_MORE, 0, 0, 0},
    {"USER:", "  User name. Max 32 ASCII characters. Space not allowed. <Mandatory>" LDAP_HELP_USER_MORE, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

#undef LDAP_HELP_BOOK_MORE
#undef LDAP_HELP_USER_MORE
#undef LDAP_HELP_GRANTS_MORE

// The value of a token without its surrounding quotes, in a buffer of 512.
const char* Unquoted(const char* token, char* buffer) {
    // The callers in this file pass local char[512] buffers or scratchC. Returning the buffer lets
    // a call nest directly, as in LdapCheckBookName(Unquoted(token, name)).
    TxtStripQuotes(KeyValue(token), buffer, 512);
    return buffer;
}

// Used as the first availability check by every handler that reads books. The grant table is
// checked separately and only where it is needed.
bool BooksPresent() { return PortTypePresent(kLdapBlockCode) && TabExists(kLdapBookTable); }

// The two header lines mirror AppendBookLine and AppendGrantLine: ID and name on one line, then
// the indented user and grants on the next.
void AppendHeader(cTextStream& out) {
    AppendRule(out);
    out.AppendText("ID: ADDRESSBOOK:").AppendNewline();
    out.AppendText("       USER:                            GRANTS:").AppendNewline();
    AppendRule(out);
}

void AppendBookLine(cTextStream& out, const CLdapAddrBookEntry& row) {
    // One byte more than the stored field, so FieldText can terminate a name that fills the whole
    // field.
    char name[sizeof row.name + 1];
    FieldText(row.name, name);
    // The id is right-aligned in 3 columns, so id 7 prints as "  7" under "ID:".
    out.AppendUIntWidth(row.id, 3).AppendText(" ").AppendText(name).AppendNewline();
}

void AppendGrantLine(cTextStream& out, const CLdapUserGrantEntry& row) {
    char user[sizeof row.user + 1];
    FieldText(row.user, user);
    // The 7 spaces plus 33 left-aligned columns for the user (negative width) start the grants
    // text 40 characters into the line, whatever the user's length.
    out.AppendSpaces(7).AppendTextWidth(user, -33).AppendText(LdapGrantsText(row.grants)).AppendNewline();
}

// The book line and the user line of a rights row.
void AppendGrantEntry(cTextStream& out, uint32_t grantRow) {
    // Resolves the grant row's bookId to a book position and reads both rows. If any of the three
    // lookups fails, nothing is written, so a dangling grant prints no half entry.
    CLdapUserGrantEntry grant{};
    CLdapAddrBookEntry book{};
    uint32_t bookRow = 0;
    if (!ReadRow(kLdapGrantTable, grantRow, &grant) || LdapBookFindById(grant.bookId, &bookRow) != CFG_SUCCESS ||
        !ReadRow(kLdapBookTable, bookRow, &book))
        return;
    AppendBookLine(out, book);
    AppendGrantLine(out, grant);
}

// The name of the book at a position, in a buffer of 34; false when it
// cannot be read.
bool BookNameAt(uint32_t position, char (&name)[34]) {
    // Zeroing the buffer and capping length at 33 keep byte 33 zero, so the name stays terminated
    // whatever TabGetParam copies. Parameter 2 of a book row is the one read as the name.
    std::memset(name, 0, sizeof name);
    uint32_t length = sizeof name - 1;
    return TabGetParam(kLdapBookTable, position, 2, name, &length) == CFG_SUCCESS;
}

}  // namespace

// ---- shared steps ----

// An empty "KEY:" value of the handler's token: help for a "?" behind it,
// else the message; 0 when the value is there.
CliResult CCliSession::LdapEmptyKey(uint32_t help, CliMessageCode message)
{
    // Handlers run with the cursor just past the KEY:value token that selected them, so that token
    // is at cursor - 1. The guard reads token 0 when cursor is 0.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    // Returning 0 lets callers use the "if (const CliResult r = ...) return r;" pattern and carry
    // on only when a value is present.
    if (*KeyValue(token) != '\0') return 0;
    if (IsHelp(Token(cursor))) return ShowHelp(help, cursor);
    return ReportMessage(message, token);
}

// The second parameter is accepted but not read.
CliResult CCliSession::SetLdapGrantParams(uint32_t row, uint32_t)
{
    // Every token from the cursor on must match kGrantRows, whose only row is GRANTS:. Anything
    // else stops the loop with CLI_MSG_UNKNOWN_PARAMETER, and earlier tokens already written stay
    // stored.
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        if (!CliFindParamRow(kGrantRows, token)) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        uint8_t grants = 0;
        uint32_t length = sizeof grants;
        // Parameter 3 of the grant row holds the grants byte. It is read first and passed to
        // LdapParseGrants as the starting value, so two GRANTS: tokens each work on the result of
        // the one before.
        int r = TabGetParam(kLdapGrantTable, row, 3, &grants, &length);
        if (r == CFG_SUCCESS) r = LdapParseGrants(KeyValue(token), &grants, grants);
        if (r == CFG_SUCCESS) {
            // length is reset because TabGetParam may have changed it.
            length = sizeof grants;
            r = TabSetParam(kLdapGrantTable, row, 3, &grants, &length);
        }
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return 0;
}

// The user part of A LDAP RIGHTS, the cursor on the USER: token.
CliResult CCliSession::AddLdapBookUser(uint32_t bookPosition, uint32_t help)
{
    // Reached with the cursor on the USER: token. A following "?" token is at cursor + 1.
    const char* userToken = Token(cursor);
    if (*KeyValue(userToken) == '\0') {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(help, cursor + 1);
        return ReportMessage(kMsgBadParameter, userToken);
    }
    // The grant table is checked only here, after BooksPresent, because adding just a book needs
    // no grant table.
    if (!TabExists(kLdapGrantTable)) return ReportMessage(kMsgServiceMissing);
    if (TabRowCount(kLdapGrantTable) >= kLdapGrantRows) return ReportMessage(kMsgGrantsFull);
    uint32_t helpAt = 0;
    // A "?" anywhere in the command shows help before any row is written.
    if (HasHelpToken(&helpAt)) return ShowHelp(help, helpAt);
    char book[34];
    // The grant is added by book name, so the name is read back from the position found by the
    // caller, whether that was by name or by id.
    if (!BookNameAt(bookPosition, book)) return ReportStoreResult(CFG_INVALID_INDEX, Token(0));
    uint8_t modified = 0, refreshed = 0;
    // Saves the grant table's modified and refreshed flags, so a rolled-back add can put them back
    // as they were.
    TabSaveModified(kLdapGrantTable, &modified, &refreshed);
    const char* user = Unquoted(userToken, scratchC);
    uint32_t row = 0;
    int r = LdapGrantAddToBook(book, user, &row);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), userToken);
    // Moves past USER:, so SetLdapGrantParams starts at the first GRANTS: token.
    ++cursor;
    if (cursor < tokenCount) {
        const CliResult applied = SetLdapGrantParams(row, help);
        if (applied != 0) {
            // The new row goes again.
            user = Unquoted(userToken, scratchC);
            // Only the grant row is undone. A book that AddLdapBook created for this same command
            // has already been stored and stays.
            r = LdapGrantDeleteFromBook(book, user);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), userToken);
            TabRestoreModified(kLdapGrantTable, modified, refreshed);
            return applied;
        }
    }
    // With no tokens after USER:, the row keeps whatever grants LdapGrantAddToBook gave it.
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// ---- A LDAP RIGHTS ----

CliResult CCliSession::AddLdapBook(const CliNode*)
{
    // Example: "A LDAP RIGHTS ADDRESSBOOK:x USER:bob". If x exists, bob is added to it. If not, x
    // is created first and then bob is added. "ADDRESSBOOK:x" alone on an existing x reports
    // kMsgBookExists.
    if (const CliResult r = LdapEmptyKey(kHelpAddBook, kMsgBadParameter)) return r;
    if (!BooksPresent()) return ReportMessage(kMsgServiceMissing);
    const char* token = Token(cursor - 1);
    char name[512];
    Unquoted(token, name);
    if (const int r = LdapCheckBookName(name)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    uint32_t position = 0;
    if (LdapBookFind(name, &position) == CFG_SUCCESS) {
        // For an existing book, a help token is left to AddLdapBookUser, which calls HasHelpToken
        // itself.
        if (cursor >= tokenCount) return ReportMessage(kMsgBookExists);
    } else {
        uint32_t helpAt = 0;
        // The help and capacity checks come before LdapBookAdd, so neither leaves a new book
        // behind.
        if (HasHelpToken(&helpAt)) return ShowHelp(kHelpAddBook, helpAt);
        if (TabRowCount(kLdapBookTable) >= kLdapBookRows) return ReportMessage(kMsgBooksFull);
        const int r = LdapBookAdd(name, &position);
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
        if (cursor >= tokenCount) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    }
    // From here on, a book created above is already stored, even if the next token turns out to be
    // unexpected.
    if (CliTokenHasKeyword(Token(cursor), "USER:")) return AddLdapBookUser(position, kHelpAddBook);
    if (IsHelp(Token(cursor))) return ShowHelp(kHelpAddBook, cursor);
    return ReportMessage(kMsgUnexpected, Token(cursor));
}

// The ID form never creates a book. LdapBookFindById must succeed, or its result is reported
// against the ID: token.
CliResult CCliSession::AddLdapBookUserById(const CliNode*)
{
    if (const CliResult r = LdapEmptyKey(kHelpAddId, kMsgBadParameter)) return r;
    if (!BooksPresent()) return ReportMessage(kMsgServiceMissing);
    const char* token = Token(cursor - 1);
    uint16_t id = 0;
    if (const int r = ParseId(KeyValue(token), &id)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    // USER: is mandatory in this form and must be the very next token.
    if (cursor >= tokenCount) return ReportMessage(kMsgExpected, "USER:");
    if (!CliTokenHasKeyword(Token(cursor), "USER:")) {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpAddId, cursor);
        return ReportMessage(kMsgBadParameter, Token(cursor));
    }
    uint32_t position = 0;
    if (const int r = LdapBookFindById(id, &position)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    return AddLdapBookUser(position, kHelpAddId);
}

// ---- C LDAP RIGHTS ----

CliResult CCliSession::DeleteLdapBookCommon(bool byId)
{
    // Both C forms share this path. byId selects the help code, the id or name parsing, and the
    // lookup.
    const uint32_t help = byId ? kHelpDeleteId : kHelpDeleteBook;
    if (const CliResult r = LdapEmptyKey(help, kMsgBadParameter)) return r;
    if (!BooksPresent()) return ReportMessage(kMsgServiceMissing);
    const char* token = Token(cursor - 1);
    char name[512];
    uint16_t id = 0;
    if (byId) {
        if (const int r = ParseId(KeyValue(token), &id)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    } else if (const int r = LdapCheckBookName(Unquoted(token, name))) {
        return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    // Only a USER: token may follow the book. The syntax is checked before the table is examined.
    if (cursor < tokenCount && !CliTokenHasKeyword(Token(cursor), "USER:")) {
        if (IsHelp(Token(cursor))) return ShowHelp(help, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    if (TabIsEmpty(kLdapBookTable)) return ReportMessage(kMsgBooksEmpty);
    uint32_t position = 0;
    const int found = byId ? LdapBookFindById(id, &position) : LdapBookFind(name, &position);
    if (found != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(found), token);
    // With USER:, only that user's grant is removed and the book stays, with no confirmation
    // asked.
    if (cursor < tokenCount) return DeleteLdapBookUser(position, help);
    char stored[34];
    if (!BookNameAt(position, stored)) return ReportStoreResult(CFG_INVALID_INDEX, token);
    // A protected book is refused before the question is asked, so it never reaches
    // DeleteLdapBookAnswer.
    if (LdapIsProtectedBook(stored)) return ReportStoreResult(kLdapBookProtected, stored);
    // The whole book goes with its rights: asked first.
    state.index = position;
    state.subPos = 1;
    ReportMessage(kMsgDeleteBook);
    return WaitAnswer(&CCliSession::DeleteLdapBookAnswer);
}

CliResult CCliSession::DeleteLdapBookAnswer(const CliNode*)
{
    // Goes on only when srvcmd::AwaitYes returns true. Otherwise its result r is returned as it
    // stands.
    if (CliResult r = 0; !srvcmd::AwaitYes(*this, &CCliSession::DeleteLdapBookAnswer, &r)) return r;
    char name[34];
    // The name is read again from the saved position at answer time, and the book is deleted by
    // that name.
    if (!BookNameAt(state.index, name)) return ReportStoreResult(CFG_INVALID_INDEX, Token(0));
    const int r = LdapBookDelete(name);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), name);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The user part of C LDAP RIGHTS, the cursor on the USER: token.
CliResult CCliSession::DeleteLdapBookUser(uint32_t bookPosition, uint32_t help)
{
    // Reached with the cursor on USER:, which must be the last token. Anything after it is
    // reported as a bad parameter, or help for "?".
    const char* userToken = Token(cursor);
    if (*KeyValue(userToken) == '\0') {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(help, cursor + 1);
        return ReportMessage(kMsgBadParameter, userToken);
    }
    if (!TabExists(kLdapGrantTable)) return ReportMessage(kMsgServiceMissing);
    if (TabIsEmpty(kLdapGrantTable)) return ReportMessage(kMsgGrantsEmpty);
    if (cursor + 1 < tokenCount) {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(help, cursor + 1);
        return ReportMessage(kMsgBadParameter, userToken);
    }
    char book[34];
    if (!BookNameAt(bookPosition, book)) return ReportStoreResult(CFG_INVALID_INDEX, Token(cursor - 1));
    const char* user = Unquoted(userToken, scratchC);
    // The comparison ignores case, so "ADMIN" is refused on a protected book just as "admin" is.
    if (TxtEqualNoCase(user, "admin") && LdapIsProtectedBook(book)) return ReportStoreResult(kLdapGrantProtected, "admin");
    const int r = LdapGrantDeleteFromBook(book, user);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), user);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::DeleteLdapBook(const CliNode*) { return DeleteLdapBookCommon(false); }
CliResult CCliSession::DeleteLdapBookById(const CliNode*) { return DeleteLdapBookCommon(true); }

// ---- S LDAP RIGHTS ----

CliResult CCliSession::SetLdapBookUserCommon(bool byId)
{
    // All four table checks run before the arguments are parsed, so an empty grant table is
    // reported even for a malformed command.
    const uint32_t help = byId ? kHelpSetId : kHelpSetBook;
    if (const CliResult r = LdapEmptyKey(help, kMsgBadParameter)) return r;
    if (!BooksPresent()) return ReportMessage(kMsgServiceMissing);
    if (TabIsEmpty(kLdapBookTable)) return ReportMessage(kMsgBooksEmpty);
    if (!TabExists(kLdapGrantTable)) return ReportMessage(kMsgServiceMissing);
    if (TabIsEmpty(kLdapGrantTable)) return ReportMessage(kMsgGrantsEmpty);
    const char* token = Token(cursor - 1);
    char name[512];
    uint16_t id = 0;
    if (byId) {
        if (const int r = ParseId(KeyValue(token), &id)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    } else if (const int r = LdapCheckBookName(Unquoted(token, name))) {
        return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    if (cursor >= tokenCount) return ReportMessage(kMsgExpected, "USER:");
    const char* userToken = Token(cursor);
    if (!CliTokenHasKeyword(userToken, "USER:")) {
        if (IsHelp(userToken)) return ShowHelp(help, cursor);
        return ReportMessage(kMsgBadParameter, userToken);
    }
    // In the ID form an empty USER: value is a bad value. In the name form it allows help for a
    // following "?", and only after the book lookup.
    const bool emptyUser = *KeyValue(userToken) == '\0';
    uint32_t helpAt = 0;
    if (byId) {
        if (emptyUser) return ReportMessage(kMsgBadValue, userToken);
        if (HasHelpToken(&helpAt)) return ShowHelp(help, helpAt);
        if (!LdapBookIdExists(id)) return ReportMessage(kMsgBookMissing);
    } else {
        // The name form checks for help before looking the book up. The ID form first rejects an
        // empty user.
        if (HasHelpToken(&helpAt)) return ShowHelp(help, helpAt);
        uint32_t position = 0;
        int r = LdapBookFind(name, &position);
        uint32_t length = sizeof id;
        // The grant lookup works by id, so the name form reads parameter 1 of the book row as that
        // id.
        if (r == CFG_SUCCESS) r = TabGetParam(kLdapBookTable, position, 1, &id, &length);
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
        if (emptyUser) {
            if (IsHelp(Token(cursor + 1))) return ShowHelp(help, cursor + 1);
            return ReportMessage(kMsgBadParameter, userToken);
        }
    }
    const char* user = Unquoted(userToken, scratchC);
    uint32_t row = 0;
    // The user must already have a grant on this book. S never creates one.
    if (const int r = LdapGrantFind(id, user, &row)) return ReportStoreResult(static_cast<uint32_t>(r), user);
    ++cursor;
    // At least one parameter must follow USER:. Without one, nothing is changed.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = SetLdapGrantParams(row, help)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetLdapBookUser(const CliNode*) { return SetLdapBookUserCommon(false); }
CliResult CCliSession::SetLdapBookUserById(const CliNode*) { return SetLdapBookUserCommon(true); }

// ---- D LDAP RIGHTS ----

CliResult CCliSession::ShowLdapRights(const CliNode*)
{
    // With no arguments, every book is listed. ID:, ADDRESSBOOK: and USER: each pass the cursor
    // past their token to a narrower listing.
    if (!BooksPresent() || !TabExists(kLdapGrantTable)) return ReportMessage(kMsgServiceMissing);
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        const bool byId = CliTokenHasKeyword(token, "ID:");
        if (byId || CliTokenHasKeyword(token, "ADDRESSBOOK:")) {
            ++cursor;
            return ShowLdapBookRange(byId ? kHelpShowId : kHelpShowBook, byId);
        }
        if (CliTokenHasKeyword(token, "USER:")) {
            ++cursor;
            return ShowLdapUserRights();
        }
        if (IsHelp(token)) return ShowHelp(kHelpShow, cursor);
        return ReportMessage(kMsgUnexpected, token);
    }
    CliAppendTableStatusLine(static_cast<uint16_t>(kLdapBookTable), out, 2);
    AppendHeader(out);
    if (TabIsEmpty(kLdapBookTable)) return FinishCentred(out, kNoRights);
    state.index = 0;
    // The range runs over every book position, 0 up to kLdapBookRows. Empty positions are skipped
    // by ListLdapRights.
    state.last = kLdapBookRows;
    return ListLdapRights(nullptr);
}

CliResult CCliSession::ShowLdapBookRange(uint32_t help, bool byId)
{
    if (const CliResult r = LdapEmptyKey(help, kMsgBadParameter)) return r;
    const char* token = Token(cursor - 1);
    // An empty table prints the header and kNoRights before the value is parsed, so even "ID:abc"
    // gives that listing and not a parse error.
    if (TabIsEmpty(kLdapBookTable)) {
        CliAppendTableStatusLine(static_cast<uint16_t>(kLdapBookTable), out, 2);
        AppendHeader(out);
        return FinishCentred(out, kNoRights);
    }
    char name[512];
    uint16_t id = 0;
    if (byId) {
        if (const int r = ParseId(KeyValue(token), &id)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    } else if (const int r = LdapCheckBookName(Unquoted(token, name))) {
        return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(help, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    uint32_t position = 0;
    const int found = byId ? LdapBookFindById(id, &position) : LdapBookFind(name, &position);
    if (found != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(found), token);
    CliAppendTableStatusLine(static_cast<uint16_t>(kLdapBookTable), out, 2);
    AppendHeader(out);
    state.index = position;
    // The half-open range [position, position + 1) limits ListLdapRights to the one book found.
    state.last = position + 1;
    return ListLdapRights(nullptr);
}

// One address book per pass: its line, the lines of its rights rows and the
// rule.
CliResult CCliSession::ListLdapRights(const CliNode*)
{
    // Each pass prints one book and returns MoreOutput with this method, so the session calls back
    // for the next. state.index records where to resume. When no row is left, the output ends.
    for (uint32_t position = state.index; position < state.last && position < kLdapBookRows; ++position) {
        CLdapAddrBookEntry book{};
        if (!TabRowExists(kLdapBookTable, position) || !ReadRow(kLdapBookTable, position, &book)) continue;
        AppendBookLine(out, book);
        uint32_t first = 0;
        // Grant rows are read from the book's first row until a missing row or one of another
        // book. This stops early if a book's rows are not consecutive in the table.
        if (LdapGrantFindFirstOfBook(book.id, &first) == CFG_SUCCESS) {
            for (uint32_t r = first; r < kLdapGrantRows; ++r) {
                CLdapUserGrantEntry grant{};
                if (!TabRowExists(kLdapGrantTable, r) || !ReadRow(kLdapGrantTable, r, &grant) || grant.bookId != book.id)
                    break;
                AppendGrantLine(out, grant);
            }
        }
        AppendRule(out);
        state.index = position + 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::ListLdapRights);
    }
    FinishOutput(out);
    return Done();
}

CliResult CCliSession::ShowLdapUserRights()
{
    // Reached with the cursor already past the USER: token.
    const char* token = Token(cursor - 1);
    if (*KeyValue(token) == '\0') {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpShowUser, cursor);
        return ReportMessage(kMsgBadParameter, token);
    }
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpShowUser, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    // The status line here is that of the grant table, not the book table as in the other
    // listings.
    CliAppendTableStatusLine(static_cast<uint16_t>(kLdapGrantTable), out, 2);
    AppendHeader(out);
    if (TabIsEmpty(kLdapBookTable) || TabIsEmpty(kLdapGrantTable)) return FinishCentred(out, kNoRights);
    char user[512];
    Unquoted(token, user);
    // The name is copied into the member userText, truncated to fit, because the listing runs over
    // several calls and needs the name on each one.
    const size_t n = strnlen(user, sizeof userText - 1);
    std::memcpy(userText, user, n);
    userText[n] = '\0';
    state.index = 0;
    state.found = 0;
    return ListLdapUserRights(nullptr);
}

CliResult CCliSession::ListLdapUserRights(const CliNode*)
{
    // Scans every grant row and compares user names without regard to case. Each match prints its
    // book and user lines and ends the pass.
    for (uint32_t r = state.index; r < kLdapGrantRows; ++r) {
        CLdapUserGrantEntry grant{};
        if (!TabRowExists(kLdapGrantTable, r) || !ReadRow(kLdapGrantTable, r, &grant)) continue;
        char user[sizeof grant.user + 1];
        FieldText(grant.user, user);
        if (!TxtEqualNoCase(user, userText)) continue;
        AppendGrantEntry(out, r);
        AppendRule(out);
        state.index = r + 1;
        // state.found records that one match was printed, so kMsgUserMissing is reported only when
        // the whole scan found none.
        state.found = 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::ListLdapUserRights);
    }
    if (state.found == 0) return ReportMessage(kMsgUserMissing, userText);
    FinishOutput(out);
    return Done();
}

// ---- F LDAP RIGHTS ----

// The USER: argument of F LDAP RIGHTS, unquoted into a buffer of 512; 0
// with the cursor behind it, else the result of the report.
static CliResult FindLdapUserArg(CCliSession& s, uint32_t userHelp, char* user)
{
    // Returns 0 only with the cursor moved past USER:. userHelp is used only for a "?" after an
    // empty value, and other help uses kHelpFind. An empty user without "?" is accepted and
    // searched as it is.
    if (s.cursor >= s.tokenCount) return s.ReportMessage(kMsgExpected, "USER:");
    const char* userToken = s.Token(s.cursor);
    if (!CliTokenHasKeyword(userToken, "USER:")) {
        if (IsHelp(userToken)) return s.ShowHelp(kHelpFind, s.cursor);
        return s.ReportMessage(kMsgBadParameter, userToken);
    }
    Unquoted(userToken, user);
    if (user[0] != '\0') {
        if (const int r = LdapCheckUserName(user)) return s.ReportStoreResult(static_cast<uint32_t>(r), userToken);
    } else if (IsHelp(s.Token(s.cursor + 1))) {
        return s.ShowHelp(userHelp, s.cursor + 1);
    }
    ++s.cursor;
    return 0;
}

// Handles the BASEDN: form of F LDAP RIGHTS. It prints the search result and has no effect on the
// tables.
CliResult CCliSession::FindLdapRightsByDn(const CliNode*)
{
    if (const CliResult r = LdapEmptyKey(kHelpFind, kMsgBadParameter)) return r;
    if (!BooksPresent()) return ReportMessage(kMsgServiceMissing);
    if (TabIsEmpty(kLdapBookTable)) return ReportMessage(kMsgBooksEmpty);
    const char* token = Token(cursor - 1);
    char dn[512];
    Unquoted(token, dn);
    if (const int r = LdapCheckBookDnText(dn)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    char user[512];
    if (const CliResult r = FindLdapUserArg(*this, kHelpFindDn, user)) return r;
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpFindDn, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    uint8_t grants = 0;
    uint32_t row = kLdapNoGrantRow;
    // On 0, row holds the matching grant row, or stays kLdapNoGrantRow when no row matched. In
    // that case only the grants are printed.
    const int result = LdapGrantsForDn(dn, user, &grants, &row);
    out.AppendNewline().AppendNewline();
    if (result == 0) {
        out.AppendText("SUCCESSFUL LDAP ACCESS CONTROL SEARCH:").AppendNewline();
        out.AppendText(" Base DN: ").AppendText(dn).AppendNewline();
        out.AppendText(" User   : ").AppendText(user).AppendNewline();
        out.AppendText(" Rights : ").AppendText(LdapGrantsText(grants)).AppendNewline();
        if (row < kLdapNoGrantRow) {
            out.AppendText("matching table entry: ").AppendNewline().AppendNewline();
            AppendHeader(out);
            AppendGrantEntry(out, row);
            AppendRule(out);
        }
    } else if (result >= 1 && result <= 6) {
        out.AppendText("LDAP ACCESS CONTROL SEARCH FAIL:");
        if (result == 5) out.AppendText(" USER NOT ENABLED or NOT FOUND");
        if (result == 3) out.AppendText(" BASE DN NOT FOUND");
        out.AppendNewline();
        out.AppendText(" Base DN: ").AppendText(dn).AppendNewline();
        out.AppendText(" User   : ").AppendText(user).AppendNewline();
        out.AppendText("ACCESS DENIED").AppendNewline();
    } else {
        out.AppendText("UNEXPECTED ERROR: [").AppendUInt(static_cast<uint32_t>(result)).AppendText("]").AppendNewline();
    }
    return FinishOutput(out);
}

CliResult CCliSession::FindLdapRightsByBook(const CliNode*)
{
    if (const CliResult r = LdapEmptyKey(kHelpFind, kMsgBadParameter)) return r;
    if (!BooksPresent()) return ReportMessage(kMsgServiceMissing);
    if (TabIsEmpty(kLdapBookTable)) return ReportMessage(kMsgBooksEmpty);
    const char* token = Token(cursor - 1);
    char name[512];
    Unquoted(token, name);
    if (const int r = LdapCheckBookName(name)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    char user[512];
    if (const CliResult r = FindLdapUserArg(*this, kHelpFindBook, user)) return r;
    bool personal = false;
    if (cursor < tokenCount) {
        const char* kind = Token(cursor);
        // An optional MAIN or PERSONAL word, matched without regard to case. When it is absent,
        // personal stays false. Example: "... USER:bob personal" sets personal to true and
        // consumes the word.
        if (TxtEqualNoCase(kind, "MAIN") || TxtEqualNoCase(kind, "PERSONAL")) {
            personal = TxtEqualNoCase(kind, "PERSONAL");
            ++cursor;
        }
    }
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(kHelpFindBook, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    uint8_t grants = 0;
    uint32_t row = kLdapNoGrantRow;
    const int result = LdapGrantsForBook(name, personal, user, &grants, &row);
    out.AppendNewline().AppendNewline();
    if (result == 0) {
        out.AppendText("SUCCESSFUL LDAP ACCESS CONTROL SEARCH: ").AppendNewline();
        out.AppendText(" Address book: ").AppendText(name).AppendNewline();
        out.AppendText(" User        : ").AppendText(user).AppendNewline();
        out.AppendText(" Grants      : ").AppendText(LdapGrantsText(grants)).AppendNewline();
        if (row < kLdapNoGrantRow) {
            out.AppendText("matching table entry: ").AppendNewline().AppendNewline();
            AppendHeader(out);
            AppendGrantEntry(out, row);
            AppendRule(out);
        }
    } else if (result == 1 || (result >= 3 && result <= 8)) {
        out.AppendText("LDAP ACCESS CONTROL SEARCH FAIL: ");
        if (result == 5) out.AppendText("USER NOT ENABLED or NOT FOUND");
        if (result == 8) out.AppendText("ADDRESS BOOK NOT FOUND");
        out.AppendNewline();
        out.AppendText(" Address book: ").AppendText(name).AppendNewline();
        out.AppendText(" User        : ").AppendText(user).AppendNewline();
        out.AppendText("ACCESS DENIED").AppendNewline();
    } else {
        out.AppendText("UNEXPECTED ERROR: [").AppendUInt(static_cast<uint32_t>(result)).AppendText("]").AppendNewline();
    }
    return FinishOutput(out);
}

// ---- help ----

namespace {

using Op = CliHelpOp;

// Syntax lines: the command in 50 columns, further lines of its
// description indented to them.
constexpr uint8_t kCommandWidth = 50;

// Appended after a code's own lines when its entry names it as the heading, just before the
// parameter table is listed.
constexpr CliHelpElement kRightsListing[] = {
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "LDAP Rights entry's ", .text2 = "parameters:"},
    {.op = Op::End},
};

// kHelpShow prints only the summary of its own code, with the full rights table listed after it.
constexpr CliHelpElement kHelpLines391[] = {
    {.op = Op::Summary, .value = kHelpShow},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines392[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "D LDAP RIGHTS ADDRESSBOOK:val", .text2 = "Display the selected entry of"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "the LDAP Rights table."},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines393[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "D LDAP RIGHTS ID:val", .text2 = "Display the selected entry of"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "the LDAP Rights table."},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines394[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "D LDAP RIGHTS USER:val", .text2 = "Display the selected user(s)"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "entry of the LDAP Rights table."},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines395[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "S LDAP RIGHTS ADDRESSBOOK:val USER:val par:val", .text2 = "Set parameters of the selected"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "user of the LDAP Rigths table."},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines396[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "S LDAP RIGHTS ID:VAL USER:val par:val", .text2 = "Set parameters of the selected"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "user of the LDAP Rigths table."},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines397[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "A LDAP RIGHTS ADDRESSBOOK:val", .text2 = "Add an entry to the LDAP"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "Rights table"},
    {.op = Op::Columns, .width = kCommandWidth, .text = "A LDAP RIGHTS ADDRESSBOOK:val USER:val [par:val]", .text2 = "Add a user to the LDAP Rights"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "table for the specified"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "address book. If the address"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "book doesn't exist it is"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "automatically added."},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines398[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "A LDAP RIGHTS ID:val USER:val [par:val]", .text2 = "Add a user to the LDAP Rights"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "table for the specified"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "address book."},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines399[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "C LDAP RIGHTS ADDRESSBOOK:val", .text2 = "Delete an entry from the LDAP"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "Rights table and all related"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "users."},
    {.op = Op::Columns, .width = kCommandWidth, .text = "C LDAP RIGHTS ADDRESSBOOK:val USER:val", .text2 = "Delete a user from the LDAP"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "Rights table for the"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "specified address book."},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines400[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "C LDAP RIGHTS ID:val", .text2 = "Delete an entry from the LDAP"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "Rights table and all related"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "users."},
    {.op = Op::Columns, .width = kCommandWidth, .text = "C LDAP RIGHTS ID:val USER:val", .text2 = "Delete a user from the LDAP"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "Rights table for the"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "specified address book."},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines401[] = {
    {.op = Op::Summary, .value = kHelpFindForms},
    {.op = Op::End},
};

// kHelpFind, used by FindLdapUserArg and by the empty-value checks of both F forms, prints only
// the USER: line.
constexpr CliHelpElement kHelpLines402[] = {
    {.op = Op::Param, .width = 16, .text = "USER:val", .text2 = "User name. Max 32 ASCII characters."},
    {.op = Op::End},
};

constexpr CliHelpElement kHelpLines403[] = {
    {.op = Op::Columns, .width = kCommandWidth, .text = "F LDAP RIGHTS BASEDN:val USER:val", .text2 = "Verify access rights of the selected"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "user for the specified address book"},
    {.op = Op::Indented, .width = kCommandWidth, .text = "base DN in the LDAP Rights table."},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "BASEDN:", .text2 = "LDAP base DN. Max 64 chars.", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 16, .text = "Spaces require double quotes"},
    {.op = Op::Indented, .width = 16, .text = "(E.g. \"addressBook=my contacts,dc=addressBooks\")."},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::End},
};

// This form takes 56 columns for its command.
constexpr CliHelpElement kHelpLines404[] = {
    {.op = Op::Columns, .width = 56, .text = "F LDAP RIGHTS ADDRESSBOOK:val USER:val [MAIN|PERSONAL]", .text2 = "Verify access rights of"},
    {.op = Op::Indented, .width = 56, .text = "the selected user for"},
    {.op = Op::Indented, .width = 56, .text = "the specified address"},
    {.op = Op::Indented, .width = 56, .text = "book in the LDAP Rights"},
    {.op = Op::Indented, .width = 56, .text = "table."},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "ADDRESSBOOK:", .text2 = "LDAP Address book name (Max 32 characters)", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 51, .text = "USER:", .text2 = "User name. Max 32 ASCII characters.", .text3 = "<Mandatory>"},
    {.op = Op::Param, .width = 16, .width2 = 52, .text = "MAIN|PERSONAL", .text2 = "Specify whether the address book is main or personal.", .text3 = "<Optional>"},
    {.op = Op::Indented, .width = 16, .text = "By default it is supposed to be a main address book."},
    {.op = Op::End},
};

// A help code's lines, the heading before its listing (none: an empty line
// alone) and the table it lists (none: the text ends the command).
struct LdapRightsHelp {
    uint32_t code;
    const CliHelpElement* lines;
    const CliHelpElement* heading;
    const CliParamDesc* rows;
};

// Searched in order by ShowLdapRightsHelp, so each code should appear once. The Set codes list
// only kGrantRows, because GRANTS: is the only parameter S accepts.
constexpr LdapRightsHelp kRightsHelp[] = {
    {kHelpShow, kHelpLines391, kRightsListing, CliLdapRightsParamTable},
    {kHelpShowBook, kHelpLines392, kRightsListing, CliLdapRightsParamTable},
    {kHelpShowId, kHelpLines393, kRightsListing, CliLdapRightsParamTable},
    {kHelpShowUser, kHelpLines394, kRightsListing, CliLdapRightsParamTable},
    {kHelpSetBook, kHelpLines395, kRightsListing, kGrantRows},
    {kHelpSetId, kHelpLines396, kRightsListing, kGrantRows},
    {kHelpAddBook, kHelpLines397, nullptr, kAddByNameRows},
    {kHelpAddId, kHelpLines398, nullptr, kAddByIdRows},
    {kHelpDeleteBook, kHelpLines399, nullptr, kDeleteRows},
    {kHelpDeleteId, kHelpLines400, nullptr, kDeleteRows},
    {kHelpFindForms, kHelpLines401, nullptr, nullptr},
    {kHelpFind, kHelpLines402, nullptr, nullptr},
    {kHelpFindDn, kHelpLines403, nullptr, nullptr},
    {kHelpFindBook, kHelpLines404, nullptr, nullptr},
};

}  // namespace

// The help of the LDAP RIGHTS commands: the code's lines, then the rows of
// its table from the "?" on, or the end of the command.
CliResult CCliSession::ShowLdapRightsHelp(uint32_t helpCode, uint32_t helpIndex)
{
    for (const LdapRightsHelp& help : kRightsHelp) {
        if (help.code != helpCode) continue;
        AppendHelpLines(help.lines);
        if (help.heading) AppendHelpLines(help.heading);
        // The lines are committed before ListParamTable, which prints the table's rows starting
        // from helpIndex.
        CommitOutput();
        if (!help.rows) return FinishOutput(out);
        return ListParamTable(help.rows, helpIndex, 10);
    }
    // A code missing from kRightsHelp still gets the generic summary line, and the output ends
    // there.
    AppendHelpSummary(helpCode);
    return FinishOutput(out);
}
