// A, C, S, D and F of FTP and HTTP PATH and RIGHTS: the virtual roots, the
// rights paths and the rights by user of the file and web servers. One
// engine serves both servers; each has its own tables, texts and help codes.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/argument_parsers.h"
#include "cli/help_owners.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "services/common/sorted_rows.h"
#include "services/common/delete_question.h"
#include "services/common/table_commands.h"
#include "services/files/vpath_tables.h"
#include "services/srv_service.h"
#include "users/user_service.h"

// Parameters after the first token of the root and rights commands, matched
// as prefixes in this order; the help lists the same rows.
extern const CliParamDesc CliVpathRootParamTable[] = {
    {"PATH:", "Virtual root path.", 0, 0, 0},
    {"PHYS-PATH:", "Physical path.", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The rows must stay in the order of RightsParam: VpApplyRightsParams takes the row index from
// ParamPlace and compares it with kRightsFile through kRightsProt. For example, a "DIR:+l" token
// matches row 1, which is kRightsDir.
extern const CliParamDesc CliFtpRightsParamTable[] = {
    {"FILE:", "File's rights [+/-r, +/-w, +/-d, +/-n], where:", 0, 0, 0},
    {"DIR:", "Directory's rights [+/-l, +/-c, +/-d, +/-n], where:", 0, 0, 0},
    {"RECUR:", "Propagate user's rights to all the sub-directories [NO, YES]", 0, 0, 0},
    {"PROT:", "FTP protocol [PLAIN, SSL]. Values can be joined using ','", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// This table must have the same row order as the FTP table, because both are read through the same
// RightsParam places. Only the PROT: text differs, so each server can show its own help for the
// protocol.
extern const CliParamDesc CliHttpRightsParamTable[] = {
    {"FILE:", "File's rights [+/-r, +/-w, +/-d, +/-n], where:", 0, 0, 0},
    {"DIR:", "Directory's rights [+/-l, +/-c, +/-d, +/-n], where:", 0, 0, 0},
    {"RECUR:", "Propagate user's rights to all the sub-directories [NO, YES]", 0, 0, 0},
    {"PROT:", "HTTP protocol [PLAIN, SSL]. Values can be joined using ','", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using srvcmd::AppendRule;
using srvcmd::IsHelp;
using srvcmd::KeyValue;
using srvcmd::ParseId;
using srvcmd::ReadRow;
using srvrows::FieldText;

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgExpected = 77;
constexpr CliMessageCode kMsgRootsFull = 409;
constexpr CliMessageCode kMsgRootsEmpty = 410;
constexpr CliMessageCode kMsgPathsFull = 414;
constexpr CliMessageCode kMsgPathsEmpty = 415;
constexpr CliMessageCode kMsgPathMissing = 416;
constexpr CliMessageCode kMsgPathExists = 417;
constexpr CliMessageCode kMsgDeletePath = 418;
constexpr CliMessageCode kMsgRightsFull = 419;
constexpr CliMessageCode kMsgRightsEmpty = 420;

// VpAddRightsPath compares the result of vpath::FindPath with this code. It tells a path that is
// simply missing, which is then added, apart from any other failure, which is reported.
constexpr CfgError kPathMissing = 133;
// The most roots one server can hold. VpAddRoot refuses a new root at this count, and VpNextRoot
// scans rows 0 to 63 only.
constexpr uint32_t kRootRows = 64;
// The most rights paths one server can hold. VpAddRightsPath refuses a new path at this count, and
// VpShowRights sets it as the end of the listing scan in state.last.
constexpr uint32_t kPathRows = 128;
// The most rights rows one server can hold. VpAddUserRights refuses a new row at this count, and
// it bounds the row scans in VpNextRightsPath and VpNextUserRights.
constexpr uint32_t kRightsRows = 1000;
// AppendRightsPathLine splits a path text longer than this. For example, a 100-character path
// prints its first 75 characters after the id, then a newline, 4 spaces and the remaining 25
// characters.
constexpr uint32_t kPathLineBreak = 75;

// Places of the rows in the root and rights parameter tables.
enum RootParam : ptrdiff_t { kRootPath, kRootPhysPath };
// These values are row indexes in CliFtpRightsParamTable and CliHttpRightsParamTable, as
// ParamPlace returns them, so they must follow the tables' row order.
enum RightsParam : ptrdiff_t { kRightsFile, kRightsDir, kRightsRecur, kRightsProt };

// Help codes of one server's commands.
struct Helps {
    // kServers gives these fields in the order they are declared here. Adding or moving a field
    // shifts every code after it in both server rows.
    uint32_t addRoot, deleteRoot, showRoot, showRoots, setRoot;
    uint32_t addPath, addId, addUser, deletePath, deleteId, deleteUser;
    uint32_t show, showPath, showId, showUser, setPath, setId, find, findUser, findProt;
};

// This holds everything that differs between the two servers. Each Vp method takes a server index
// and reads this through Srv, so the command logic is written once.
struct Server {
    const char* name;  // "FTP" or "HTTP"
    // Present and VpShowRights pass this to PortTypePresent, so a server whose port type is absent
    // reports CLI_MSG_SERVICE_NOT_PRESENT.
    uint16_t portType;
    // These are table ids for the Tab and vpath calls. Where a 16-bit id is needed, the rights and
    // roots ids are narrowed with a cast.
    uint32_t roots, paths, rights;
    const CliParamDesc* rightsParams;
    Helps help;
};

// The row order must match kFtp and kHttp. The second brace list of each row fills Helps field by
// field, starting with addRoot.
constexpr Server kServers[] = {
    {"FTP", 171, kFtpRootTable, kFtpPathTable, kFtpRightsTable, CliFtpRightsParamTable,
     {204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223}},
    {"HTTP", 156, kHttpRootTable, kHttpPathTable, kHttpRightsTable, CliHttpRightsParamTable,
     {227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246}},
};
// This is an index into kServers. VpFindRights calls FtpCheckAccess only when the server equals
// kFtp and calls HttpCheckAccess for any other value.
constexpr uint32_t kFtp = 0;
constexpr uint32_t kHttp = 1;

// An index beyond kServers falls back to row 0. For example, server 5 gives the FTP tables rather
// than reading past the end of the array.
const Server& Srv(uint32_t server) { return kServers[server < std::size(kServers) ? server : 0]; }

// The place of the token's row in a parameter table; -1 for none.
ptrdiff_t ParamPlace(const CliParamDesc* table, const char* token) {
    // A null result means no row matched. Otherwise the pointer difference is the row index:
    // "PROT:SSL" gives 3 in a rights table.
    const CliParamDesc* row = CliFindParamRow(table, token);
    return row ? row - table : -1;
}

// A command goes ahead only when both the server's port type and the given table are present.
bool Present(const Server& s, uint32_t table) { return PortTypePresent(s.portType) && TabExists(table); }

// The header's columns line up with the widths used in AppendRightsUserLine: 7 spaces, then 33 for
// the user, 6 for FILE, 6 for DIR and 7 for RECUR. The rights listings and the access lookup all
// use it.
void AppendRightsHeader(cTextStream& out) {
    AppendRule(out);
    out.AppendText("ID: PATH:").AppendNewline();
    out.AppendText("       USER:                            FILE: DIR:  RECUR: PROT:").AppendNewline();
    AppendRule(out);
}

void AppendRightsPathLine(cTextStream& out, const CRightsPathEntry& row) {
    // The buffer has one byte more than the field, so a field filled to its full length still gets
    // a terminator.
    char path[sizeof row.path + 1];
    FieldText(row.path, path);
    // The path id comes first at width 3, so the user lines below, indented by 7, stand apart from
    // it.
    out.AppendUIntWidth(row.pathId, 3).AppendText(" ");
    // Only paths longer than kPathLineBreak wrap, and the continuation is indented by 4.
    if (std::strlen(path) > kPathLineBreak) {
        out.AppendBytes(path, kPathLineBreak).AppendNewline().AppendSpaces(4).AppendText(path + kPathLineBreak);
    } else {
        out.AppendText(path);
    }
    out.AppendNewline();
}

void AppendRightsUserLine(cTextStream& out, const CUserRightsEntry& row) {
    char user[sizeof row.user + 1];
    FieldText(row.user, user);
    // Both buffers start zeroed and are sized by kRightsTextSize for the formatters. The same
    // rights word fills the file column and the dir column.
    char file[kRightsTextSize] = {}, dir[kRightsTextSize] = {};
    FmtFileRights(row.rights, file, false);
    FmtDirRights(row.rights, dir, false);
    // The widths are 7 spaces, then 33, 6, 6 and 7, matching the header in AppendRightsHeader.
    // PROT comes last, with no width.
    out.AppendSpaces(7)
        .AppendTextWidth(user, -33)
        .AppendTextWidth(file, -6)
        .AppendTextWidth(dir, -6)
        .AppendTextWidth(KwNoYesName(row.recursive), -7)
        .AppendText(UserProtModeName(row.protocols))
        .AppendNewline();
}

// The physical path goes through CliWrapText with an indent of 14 and uses the caller's scratch
// buffer, so scratch must not hold anything the caller still needs. Each root ends with a rule.
void AppendRoot(cTextStream& out, const CVirtualRootEntry& row, char* scratch, uint32_t size) {
    char path[sizeof row.virtualPath + 1];
    char real[sizeof row.realPath + 1];
    FieldText(row.virtualPath, path);
    FieldText(row.realPath, real);
    out.AppendTextWidth("PATH:", -14).AppendText(path).AppendNewline();
    out.AppendTextWidth("PHYS-PATH:", -14).AppendText(CliWrapText(real, 14, scratch, size));
    out.AppendNewline();
    AppendRule(out);
}

// The text of a path row; false when it cannot be read.
bool PathText(const Server& s, uint32_t row, char (&text)[130]) {
    // The entry starts zeroed. A row that ReadRow cannot read leaves text untouched and returns
    // false, and callers report CFG_INVALID_INDEX.
    CRightsPathEntry entry{};
    if (!ReadRow(s.paths, row, &entry)) return false;
    FieldText(entry.path, text);
    return true;
}

}  // namespace

// ---- shared steps ----

// The value of the key token before the cursor, without quotes, in scratchB.
const char* CCliSession::VpKeyValue()
{
    // The key token sits one place before the cursor, because the command tree has already stepped
    // past it. A cursor of 0 reads token 0 instead of index -1. The result lives in scratchB, so
    // the next call overwrites it.
    TxtStripQuotes(KeyValue(Token(cursor > 0 ? cursor - 1 : 0)), scratchB, CLI_TOKEN_SIZE);
    return scratchB;
}

// An empty "KEY:" value: help for a "?" behind it, else the message; 0 when
// the value is there.
CliResult CCliSession::VpEmptyKey(uint32_t help, CliMessageCode message)
{
    // The check uses the raw value, with quotes still on. A value of "" therefore passes here, and
    // callers that need it non-empty check VpKeyValue again.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    // A return of 0 lets callers write if (r = VpEmptyKey(...)) return r and carry on otherwise.
    if (*KeyValue(token) != '\0') return 0;
    if (IsHelp(Token(cursor))) return ShowHelp(help, cursor);
    return ReportMessage(message, token);
}

// *row must name the root's row on entry. A PATH: rename writes the root's new row back through
// it, so the caller keeps track of the root.
CliResult CCliSession::VpApplyRootParams(uint32_t server, uint32_t* row)
{
    const Server& s = Srv(server);
    // Every token from the cursor to the end is applied in order. The first refusal returns at
    // once, and the tokens before it stay stored.
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const ptrdiff_t place = ParamPlace(CliVpathRootParamTable, token);
        if (place == kRootPhysPath) {
            TxtStripQuotes(KeyValue(token), scratchC, sizeof scratchC);
            // The physical path field is 129 bytes, so at most 128 characters are allowed. The
            // zeroed field pads the rest and keeps a terminator.
            if (std::strlen(scratchC) >= 129) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            char field[129] = {};
            std::memcpy(field, scratchC, std::strlen(scratchC));
            uint32_t length = sizeof field;
            // Column 3 of the root row holds the physical path. length carries the field size to
            // TabSetParam.
            const CfgError r = TabSetParam(s.roots, *row, 3, field, &length);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
        } else if (place == kRootPath) {
            TxtStripQuotes(KeyValue(token), scratchC, sizeof scratchC);
            // A rename may move the root to another row. The new row comes back through row for
            // any tokens that follow and for the caller.
            const CfgError r = vpath::RenameRoot(s.roots, *row, scratchC, row);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), scratchC);
        } else {
            // An unknown token stops the loop and is reported. Roots set through VpSetRoot keep
            // the tokens already applied.
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        }
    }
    return 0;
}

// ---- virtual roots ----

CliResult CCliSession::VpAddRoot(uint32_t server)
{
    const Server& s = Srv(server);
    // An empty "PATH:" value is handled before anything else, even before checking that the server
    // is present.
    if (const CliResult r = VpEmptyKey(s.help.addRoot, kMsgBadParameter)) return r;
    if (!Present(s, s.roots)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t help = 0;
    // A help token anywhere in the rest of the command shows help at its position, before any row
    // is added.
    if (HasHelpToken(&help)) return ShowHelp(s.help.addRoot, help);
    if (TabRowCount(s.roots) >= kRootRows) return ReportMessage(kMsgRootsFull);
    const char* root = VpKeyValue();
    uint8_t modified = 0, refreshed = 0;
    // The table's modified and refreshed flags are saved so that a rolled-back add can put them
    // back as they were.
    TabSaveModified(s.roots, &modified, &refreshed);
    uint32_t row = 0;
    const CfgError added = vpath::AddRoot(s.roots, root, &row);
    if (added != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(added), root);
    // The parameters after the root are optional. Without them the root is added with only its
    // virtual path.
    if (cursor < tokenCount) {
        // A refused parameter takes the new root back, by its row: a rename
        // before the failure may have changed its name.
        const CliResult r = VpApplyRootParams(server, &row);
        if (r != 0) {
            // The flags are restored only when the delete succeeds. If it fails, the error from
            // the parameters is still returned and the flags stay changed.
            if (vpath::DeleteRootRow(s.roots, row) == CFG_SUCCESS) TabRestoreModified(s.roots, modified, refreshed);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The root's name must be the last token. Anything after it is either a help request or an
// unexpected token.
CliResult CCliSession::VpDeleteRoot(uint32_t server)
{
    const Server& s = Srv(server);
    if (const CliResult r = VpEmptyKey(s.help.deleteRoot, kMsgBadParameter)) return r;
    if (!Present(s, s.roots)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabIsEmpty(s.roots)) return ReportMessage(kMsgRootsEmpty);
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(s.help.deleteRoot, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    const char* root = VpKeyValue();
    // vpath::DeleteRoot finds the root by its name, and any failure is reported against that name.
    const CfgError r = vpath::DeleteRoot(s.roots, root);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), root);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// At least one parameter must follow the root name. A refused parameter has no rollback, so the
// tokens before it stay stored.
CliResult CCliSession::VpSetRoot(uint32_t server)
{
    const Server& s = Srv(server);
    if (const CliResult r = VpEmptyKey(s.help.setRoot, kMsgBadParameter)) return r;
    if (!Present(s, s.roots)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabIsEmpty(s.roots)) return ReportMessage(kMsgRootsEmpty);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t help = 0;
    if (HasHelpToken(&help)) return ShowHelp(s.help.setRoot, help);
    const char* root = VpKeyValue();
    uint32_t row = 0;
    const CfgError found = vpath::FindRoot(s.roots, root, &row);
    if (found != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(found), root);
    // The row found by name is passed by address, so a PATH: rename inside VpApplyRootParams can
    // move it.
    if (const CliResult r = VpApplyRootParams(server, &row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// This writes the table status line and the parameter/value header that both root displays print
// before the roots.
void CCliSession::VpAppendRootStatus(uint32_t server)
{
    const Server& s = Srv(server);
    CliAppendTableStatusLine(static_cast<uint16_t>(s.roots), out, 2);
    CliAppendParamValueHeader(out, 12);
}

CliResult CCliSession::VpShowRoot(uint32_t server)
{
    const Server& s = Srv(server);
    if (const CliResult r = VpEmptyKey(s.help.showRoot, kMsgBadParameter)) return r;
    if (!Present(s, s.roots)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // The longest text, with HTTP, is 42 characters plus the terminator, within the 48 bytes.
    char none[48];
    std::snprintf(none, sizeof none, "*** NO %s VIRTUAL ROOT PATHs DEFINED ***", s.name);
    // When the table is empty, the status and the notice are shown even though a root was named,
    // and no lookup is done.
    if (TabIsEmpty(s.roots)) {
        VpAppendRootStatus(server);
        return FinishCentred(out, none);
    }
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(s.help.showRoot, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    const char* root = VpKeyValue();
    uint32_t row = 0;
    CVirtualRootEntry entry{};
    CfgError r = vpath::FindRoot(s.roots, root, &row);
    // The record is read only when the lookup succeeds. A failure at either step is reported
    // against the root name.
    if (r == CFG_SUCCESS) r = TabGetRecord(s.roots, row, &entry, sizeof entry);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), root);
    VpAppendRootStatus(server);
    AppendRoot(out, entry, scratchC, sizeof scratchC);
    return FinishOutput(out);
}

CliResult CCliSession::VpShowRoots(uint32_t server)
{
    const Server& s = Srv(server);
    // Extra tokens are checked before the server is, so a "?" gives help even when the service is
    // absent.
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(s.help.showRoots, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    if (!Present(s, s.roots)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    VpAppendRootStatus(server);
    if (TabIsEmpty(s.roots)) {
        char none[48];
        std::snprintf(none, sizeof none, "*** NO %s VIRTUAL ROOT PATHs DEFINED ***", s.name);
        return FinishCentred(out, none);
    }
    // The server and the next row to read are kept in state, because the listing goes on in later
    // calls to VpNextRoot.
    state.work1 = server;
    state.index = 0;
    return VpNextRoot(nullptr);
}

// Each pass appends one root and hands control back through MoreOutput. Rows that do not exist or
// cannot be read are skipped.
CliResult CCliSession::VpNextRoot(const CliNode*)
{
    const Server& s = Srv(state.work1);
    for (uint32_t row = state.index; row < kRootRows; ++row) {
        CVirtualRootEntry entry{};
        if (!TabRowExists(s.roots, row) || !ReadRow(s.roots, row, &entry)) continue;
        AppendRoot(out, entry, scratchC, sizeof scratchC);
        // Resuming at row + 1 makes the next pass start after the root just shown, so no root
        // appears twice.
        state.index = row + 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::VpNextRoot);
    }
    // This point is reached when no row is left below kRootRows, and it ends the paged listing.
    FinishOutput(out);
    return Done();
}

// ---- rights paths and rights ----

CliResult CCliSession::VpApplyRightsParams(uint32_t server, uint32_t row)
{
    // row is a rights row. The first refusal returns, and the tokens applied before it stay
    // written unless the caller removes the row.
    const Server& s = Srv(server);
    const uint16_t table = static_cast<uint16_t>(s.rights);
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const char* value = KeyValue(token);
        CfgError r = CFG_SUCCESS;
        const ptrdiff_t place = ParamPlace(s.rightsParams, token);
        // FILE: and DIR: share the rights word in column 3. It is read first, parsed with the
        // stored value passed in, then written back, so a FILE: token and a DIR: token on one line
        // both reach the same word.
        const bool file = place == kRightsFile;
        if (file || place == kRightsDir) {
            uint16_t rights = 0;
            uint32_t length = sizeof rights;
            r = TabGetParam(s.rights, row, 3, &rights, &length);
            if (r == CFG_SUCCESS)
                r = file ? KwParseFileRights(value, &rights, rights) : KwParseDirRights(value, &rights, rights);
            if (r == CFG_SUCCESS) {
                // length is reset to the word's size before writing, because TabGetParam above may
                // have changed it.
                length = sizeof rights;
                r = TabSetParam(s.rights, row, 3, &rights, &length);
            }
        } else if (place == kRightsRecur) {
            // RECUR: goes through CliSetFieldNoYes into column 4, with the table and row narrowed
            // to 16 bits.
            r = CliSetFieldNoYes(table, static_cast<uint16_t>(row), 4, value);
        } else if (place == kRightsProt) {
            uint8_t prot = 0;
            // PROT: is parsed into one byte, which may join several protocols, and is stored in
            // column 5 only if the parse succeeds.
            r = UserProtModeParse(value, &prot);
            if (r == CFG_SUCCESS) {
                uint32_t length = sizeof prot;
                r = TabSetParam(s.rights, row, 5, &prot, &length);
            }
        } else {
            // An unknown token ends the loop before anything is stored for it.
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        }
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return 0;
}

// The user part of A RIGHTS, the cursor on the USER: token.
CliResult CCliSession::VpAddUserRights(uint32_t server, uint32_t pathRow, const char* pathToken)
{
    // The cursor sits on the USER: token. pathRow is a path row that already exists, and pathToken
    // is the token that errors about the path are reported against.
    const Server& s = Srv(server);
    const char* userToken = Token(cursor);
    const char* user = KeyValue(userToken);
    // An empty USER: value shows help if a "?" follows it, and is otherwise a bad parameter.
    if (*user == '\0') {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(s.help.addUser, cursor + 1);
        return ReportMessage(kMsgBadParameter, userToken);
    }
    if (!TabExists(s.rights)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // The rights table is checked for being full before help, so a full table reports
    // kMsgRightsFull even when help was asked for.
    if (TabRowCount(s.rights) >= kRightsRows) return ReportMessage(kMsgRightsFull);
    uint32_t help = 0;
    if (HasHelpToken(&help)) return ShowHelp(s.help.addUser, help);
    char path[130] = {};
    // The path row must still be readable. If not, the error is reported against the path token.
    if (!PathText(s, pathRow, path)) return ReportStoreResult(CFG_INVALID_INDEX, pathToken);
    uint16_t id = 0;
    // Rights rows point to their path by the path id, not by its row. The id is fetched before the
    // add.
    CfgError r = vpath::GetPathId(s.paths, pathRow, &id);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), pathToken);
    uint8_t modified = 0, refreshed = 0;
    // The flags are saved so that a rolled-back add leaves the rights table's modified and
    // refreshed state as it was.
    TabSaveModified(s.rights, &modified, &refreshed);
    uint32_t row = 0;
    r = vpath::AddEntry(s.rights, id, user, &row);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), userToken);
    // Stepping past the USER: token makes VpApplyRightsParams start on the first FILE:, DIR:,
    // RECUR: or PROT: token.
    ++cursor;
    if (cursor < tokenCount) {
        const CliResult applied = VpApplyRightsParams(server, row);
        if (applied != 0) {
            // The new row goes again.
            r = vpath::DeleteEntry(s.rights, id, user);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), userToken);
            TabRestoreModified(s.rights, modified, refreshed);
            return applied;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::VpAddRightsPath(uint32_t server)
{
    const Server& s = Srv(server);
    // An empty value here reports kMsgBadValue, not the kMsgBadParameter used by the root
    // commands.
    if (const CliResult r = VpEmptyKey(s.help.addPath, kMsgBadValue)) return r;
    if (!Present(s, s.paths)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* token = Token(cursor - 1);
    const char* path = VpKeyValue();
    // The value may be only quotes, which VpEmptyKey lets through. Once the quotes are stripped it
    // is empty and reports CFG_OUT_OF_RANGE.
    if (*path == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    uint32_t row = 0;
    // A path that already exists and has nothing after it reports kMsgPathExists. A newly added
    // path reports success.
    CliMessageCode word = kMsgPathExists;
    const CfgError found = vpath::FindPath(s.paths, path, &row);
    // Help and the row limit are checked only when the path is missing, that is, only when a row
    // will be added.
    if (found == kPathMissing) {
        uint32_t help = 0;
        if (HasHelpToken(&help)) return ShowHelp(s.help.addPath, help);
        if (TabRowCount(s.paths) >= kPathRows) return ReportMessage(kMsgPathsFull);
        // Any failure from vpath::AddPath is reported against the stripped path text, not against
        // the token.
        const CfgError added = vpath::AddPath(s.paths, path, &row);
        if (added != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(added), path);
        word = CLI_MSG_COMMAND_EXECUTED;
    } else if (found != CFG_SUCCESS) {
        return ReportStoreResult(static_cast<uint32_t>(found), token);
    }
    // A USER: token adds a user's rights to the row just found or added. A path added above stays
    // even if the user part then fails.
    if (cursor < tokenCount) {
        if (CliTokenHasKeyword(Token(cursor), "USER:")) return VpAddUserRights(server, row, token);
        if (IsHelp(Token(cursor))) return ShowHelp(s.help.addPath, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    return ReportMessage(word);
}

// An ID: cannot create a path. The path must already exist, and USER: is required.
CliResult CCliSession::VpAddRightsId(uint32_t server)
{
    const Server& s = Srv(server);
    if (const CliResult r = VpEmptyKey(s.help.addId, kMsgBadParameter)) return r;
    if (!Present(s, s.paths)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* token = Token(cursor - 1);
    uint16_t id = 0;
    // ParseId returns 0 on success. Any other code is reported against the ID: token.
    if (const CfgError r = ParseId(KeyValue(token), &id)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    if (cursor >= tokenCount) return ReportMessage(kMsgExpected, "USER:");
    if (!CliTokenHasKeyword(Token(cursor), "USER:")) {
        if (IsHelp(Token(cursor))) return ShowHelp(s.help.addId, cursor);
        return ReportMessage(kMsgBadParameter, Token(cursor));
    }
    uint32_t row = 0;
    // The lookup comes after the USER: check, so an unknown id with a bad next token reports the
    // token first.
    const CfgError found = vpath::FindPathById(s.paths, id, &row);
    if (found != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(found), token);
    return VpAddUserRights(server, row, token);
}

// The path row a C, S or D RIGHTS command names by PATH: or ID:; 0 and the
// row, else the result of the report.
CliResult CCliSession::VpFindPathArg(uint32_t server, bool byId, uint32_t* row)
{
    // The key token is at cursor - 1. ID: values are parsed as numbers, and PATH: values are
    // looked up with their quotes stripped.
    const Server& s = Srv(server);
    const char* token = Token(cursor - 1);
    CfgError r = CFG_SUCCESS;
    if (byId) {
        uint16_t id = 0;
        r = ParseId(KeyValue(token), &id);
        if (r == CFG_SUCCESS) r = vpath::FindPathById(s.paths, id, row);
    } else {
        r = vpath::FindPath(s.paths, VpKeyValue(), row);
    }
    // Any failure is reported against the key token, and the report's result is returned in place
    // of 0.
    return r != CFG_SUCCESS ? ReportStoreResult(static_cast<uint32_t>(r), token) : 0;
}

// Both forms use the same steps. byId chooses the help codes and how the path is found.
CliResult CCliSession::VpDeleteRights(uint32_t server, bool byId)
{
    const Server& s = Srv(server);
    const uint32_t help = byId ? s.help.deleteId : s.help.deletePath;
    if (const CliResult r = VpEmptyKey(help, kMsgBadValue)) return r;
    if (!Present(s, s.paths)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* token = Token(cursor - 1);
    uint16_t id = 0;
    // The value is checked before the paths table is, so a malformed id is reported even when the
    // table is empty.
    if (byId) {
        if (const CfgError r = ParseId(KeyValue(token), &id))
            return ReportStoreResult(static_cast<uint32_t>(r), token);
    } else if (*VpKeyValue() == '\0') {
        return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    }
    uint32_t row = 0;
    // A USER: token removes only that user's rights from the path. Any other token is either help
    // or unexpected.
    if (cursor < tokenCount) {
        if (!CliTokenHasKeyword(Token(cursor), "USER:")) {
            if (IsHelp(Token(cursor))) return ShowHelp(help, cursor);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        if (TabIsEmpty(s.paths)) return ReportMessage(kMsgPathsEmpty);
        if (const CliResult r = VpFindPathArg(server, byId, &row)) return r;
        // VpRemoveUser reads the user from the cursor, which is still on the USER: token.
        return VpRemoveUser(server, row, token);
    }
    if (TabIsEmpty(s.paths)) return ReportMessage(kMsgPathsEmpty);
    if (const CliResult r = VpFindPathArg(server, byId, &row)) return r;
    // The whole path goes with its rights: asked first.
    state.work1 = server;
    state.index = row;
    state.subPos = 1;
    // The question is shown, and the delete is left to the answer handler.
    ReportMessage(kMsgDeletePath);
    return WaitAnswer(&CCliSession::VpDeleteRightsAnswer);
}

CliResult CCliSession::VpDeleteRightsAnswer(const CliNode*)
{
    // AwaitYes returns false when the answer is not a yes to go on with, and its result r is
    // returned as it is.
    if (CliResult r = 0; !srvcmd::AwaitYes(*this, &CCliSession::VpDeleteRightsAnswer, &r)) return r;
    const Server& s = Srv(state.work1);
    char path[130] = {};
    // The path text is read again from the saved row, because the delete goes by text. Errors are
    // reported against token 0.
    if (!PathText(s, state.index, path)) return ReportStoreResult(CFG_INVALID_INDEX, Token(0));
    // vpath::DeletePathWithRights removes the path and its rights rows from both tables in one
    // call.
    const CfgError r = vpath::DeletePathWithRights(s.paths, s.rights, path);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), Token(0));
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The user part of C RIGHTS, the cursor on the USER: token.
CliResult CCliSession::VpRemoveUser(uint32_t server, uint32_t pathRow, const char* pathToken)
{
    // The cursor sits on the USER: token, and nothing may follow it.
    const Server& s = Srv(server);
    const char* userToken = Token(cursor);
    const char* user = KeyValue(userToken);
    if (*user == '\0') {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(s.help.deleteUser, cursor + 1);
        return ReportMessage(kMsgBadParameter, userToken);
    }
    if (!TabExists(s.rights)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabIsEmpty(s.rights)) return ReportMessage(kMsgRightsEmpty);
    // Help or an unexpected token after the user value is handled before any lookup is done.
    if (cursor + 1 < tokenCount) {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(s.help.deleteUser, cursor + 1);
        return ReportMessage(kMsgUnexpected, Token(cursor + 1));
    }
    uint16_t id = 0;
    // The rights row is found by the path's id and the user name, so the id is fetched from the
    // path row first.
    const CfgError got = vpath::GetPathId(s.paths, pathRow, &id);
    if (got != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(got), pathToken);
    const CfgError r = vpath::DeleteEntry(s.rights, id, user);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), userToken);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The command needs a path, given by PATH: or ID:, then USER:, then at least one rights parameter.
CliResult CCliSession::VpSetRights(uint32_t server, bool byId)
{
    const Server& s = Srv(server);
    const uint32_t help = byId ? s.help.setId : s.help.setPath;
    if (const CliResult r = VpEmptyKey(help, kMsgBadParameter)) return r;
    // Both the paths table and the rights table are needed, and either one being empty ends the
    // command with its own message.
    if (!Present(s, s.paths) || !TabExists(s.rights)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabIsEmpty(s.paths)) return ReportMessage(kMsgPathsEmpty);
    if (TabIsEmpty(s.rights)) return ReportMessage(kMsgRightsEmpty);
    const char* token = Token(cursor - 1);
    uint16_t id = 0;
    if (byId) {
        if (const CfgError r = ParseId(KeyValue(token), &id))
            return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    if (cursor >= tokenCount) return ReportMessage(kMsgExpected, "USER:");
    if (!CliTokenHasKeyword(Token(cursor), "USER:")) {
        if (IsHelp(Token(cursor))) return ShowHelp(help, cursor);
        return ReportMessage(kMsgBadParameter, Token(cursor));
    }
    uint32_t helpAt = 0;
    // A help token anywhere after USER: is handled before the path or user is looked up.
    if (HasHelpToken(&helpAt)) return ShowHelp(help, helpAt);
    uint32_t pathRow = 0;
    if (byId) {
        // An unknown id reports kMsgPathMissing instead of the store's own error.
        if (vpath::FindPathById(s.paths, id, &pathRow) != CFG_SUCCESS) return ReportMessage(kMsgPathMissing);
    } else {
        CfgError r = vpath::FindPath(s.paths, VpKeyValue(), &pathRow);
        // The PATH: form looks up the path id, which the rights row lookup needs, as the ID: form
        // already has it from parsing.
        if (r == CFG_SUCCESS) r = vpath::GetPathId(s.paths, pathRow, &id);
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    const char* userToken = Token(cursor);
    const char* user = KeyValue(userToken);
    // An empty user value is reported only here, because the help check above has already looked
    // for a "?".
    if (*user == '\0') return ReportMessage(CLI_MSG_INVALID_VALUE, userToken);
    uint32_t row = 0;
    const CfgError found = vpath::FindEntry(s.rights, id, user, &row);
    if (found != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(found), userToken);
    ++cursor;
    // Stepping past USER: leaves the rights parameters. At least one is needed, and there is no
    // rollback if one is refused.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = VpApplyRightsParams(server, row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// ---- rights displays ----

void CCliSession::VpAppendRightsStatus(uint32_t table)
{
    // VpShowRights and VpShowRightsOf pass the paths table, and VpShowUserRights passes the rights
    // table, so the status line follows the table being listed.
    CliAppendTableStatusLine(static_cast<uint16_t>(table), out, 2);
    AppendRightsHeader(out);
}

CliResult CCliSession::VpNoRights(uint32_t server)
{
    // With HTTP the notice is 45 characters plus the terminator, within the 56 bytes.
    char none[56];
    std::snprintf(none, sizeof none, "*** NO %s VIRTUAL PATH'S RIGHTs DEFINED ***", Srv(server).name);
    return FinishCentred(out, none);
}

CliResult CCliSession::VpShowRights(uint32_t server)
{
    const Server& s = Srv(server);
    // Presence is tested directly here, not through Present, because all three conditions are
    // needed before anything is shown.
    if (!PortTypePresent(s.portType) || !TabExists(s.paths) || !TabExists(s.rights))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // work1 is set before the branches, because each listing's continuation reads the server from
    // it.
    state.work1 = server;
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        // The cursor steps past the key token, so the called method finds it at cursor - 1, the
        // same place a command node would leave it.
        if (CliTokenHasKeyword(token, "PATH:") || CliTokenHasKeyword(token, "ID:")) {
            const bool byId = CliTokenHasKeyword(token, "ID:");
            ++cursor;
            return VpShowRightsOf(server, byId);
        }
        if (CliTokenHasKeyword(token, "USER:")) {
            ++cursor;
            return VpShowUserRights(server);
        }
        if (IsHelp(token)) return ShowHelp(s.help.show, cursor);
        return ReportMessage(kMsgUnexpected, token);
    }
    VpAppendRightsStatus(s.paths);
    if (TabIsEmpty(s.paths)) return VpNoRights(server);
    state.index = 0;
    // The full listing covers path rows 0 up to kPathRows.
    state.last = kPathRows;
    return VpNextRightsPath(nullptr);
}

CliResult CCliSession::VpShowRightsOf(uint32_t server, bool byId)
{
    const Server& s = Srv(server);
    const uint32_t help = byId ? s.help.showId : s.help.showPath;
    if (const CliResult r = VpEmptyKey(help, kMsgBadParameter)) return r;
    // With an empty paths table, the status, the notice and a newline are appended, and the value
    // is not looked at.
    if (TabIsEmpty(s.paths)) {
        VpAppendRightsStatus(s.paths);
        VpNoRights(server);
        out.AppendNewline();
        return FinishOutput(out);
    }
    const char* token = Token(cursor - 1);
    uint16_t id = 0;
    if (byId) {
        if (const CfgError r = ParseId(KeyValue(token), &id))
            return ReportStoreResult(static_cast<uint32_t>(r), token);
    } else if (*VpKeyValue() == '\0') {
        return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    }
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(help, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    uint32_t row = 0;
    if (const CliResult r = VpFindPathArg(server, byId, &row)) return r;
    VpAppendRightsStatus(s.paths);
    state.index = row;
    // last = row + 1 limits VpNextRightsPath to this one path.
    state.last = row + 1;
    return VpNextRightsPath(nullptr);
}

// One path of the rights listing per pass: its line, the lines of its
// rights rows and the rule.
CliResult CCliSession::VpNextRightsPath(const CliNode*)
{
    // Each pass shows one path and all its rights, then hands back through MoreOutput. Path rows
    // that do not exist or cannot be read are skipped.
    const Server& s = Srv(state.work1);
    for (uint32_t row = state.index; row < state.last && row < kPathRows; ++row) {
        CRightsPathEntry path{};
        if (!TabRowExists(s.paths, row) || !ReadRow(s.paths, row, &path)) continue;
        AppendRightsPathLine(out, path);
        uint32_t first = 0;
        // Rights are listed from the first row with this path id. The scan stops at the first row
        // that is absent, unreadable or for another id, so only that consecutive run is shown.
        if (vpath::FindEntryByPathId(s.rights, path.pathId, &first) == CFG_SUCCESS) {
            for (uint32_t r = first; r < kRightsRows; ++r) {
                CUserRightsEntry rights{};
                if (!TabRowExists(s.rights, r) || !ReadRow(s.rights, r, &rights) || rights.pathId != path.pathId)
                    break;
                AppendRightsUserLine(out, rights);
            }
        }
        AppendRule(out);
        // Resuming at row + 1 stops a path from being listed twice across passes.
        state.index = row + 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::VpNextRightsPath);
    }
    FinishOutput(out);
    return Done();
}

CliResult CCliSession::VpShowUserRights(uint32_t server)
{
    const Server& s = Srv(server);
    // VpShowRights has stepped past the USER: token, so it sits at cursor - 1.
    const char* token = Token(cursor - 1);
    const char* user = KeyValue(token);
    if (*user == '\0') {
        if (IsHelp(Token(cursor))) return ShowHelp(s.help.showUser, cursor);
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(s.help.showUser, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    VpAppendRightsStatus(s.rights);
    // The status and header are appended before this check, so an empty table shows them above the
    // notice.
    if (TabIsEmpty(s.paths) || TabIsEmpty(s.rights)) return VpNoRights(server);
    // The user is copied into userText so that later passes can compare against it. At most sizeof
    // userText - 1 bytes are kept, and a longer value is cut to that length.
    const size_t n = strnlen(user, sizeof userText - 1);
    std::memcpy(userText, user, n);
    userText[n] = '\0';
    state.index = 0;
    // found records across passes whether any row matched, so the "none found" notice is shown
    // only when none did.
    state.found = 0;
    return VpNextUserRights(nullptr);
}

// Each pass shows one matching rights row with its path line and a rule, then resumes after that
// row.
CliResult CCliSession::VpNextUserRights(const CliNode*)
{
    const Server& s = Srv(state.work1);
    for (uint32_t r = state.index; r < kRightsRows; ++r) {
        CUserRightsEntry rights{};
        if (!TabRowExists(s.rights, r) || !ReadRow(s.rights, r, &rights)) continue;
        char user[sizeof rights.user + 1];
        FieldText(rights.user, user);
        uint32_t pathRow = 0;
        CRightsPathEntry path{};
        // Users are compared without regard to case. A rights row whose path id has no readable
        // path row is skipped.
        if (!TxtEqualNoCase(user, userText) || vpath::FindPathById(s.paths, rights.pathId, &pathRow) != CFG_SUCCESS ||
            !ReadRow(s.paths, pathRow, &path))
            continue;
        AppendRightsPathLine(out, path);
        AppendRightsUserLine(out, rights);
        AppendRule(out);
        state.index = r + 1;
        state.found = 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::VpNextUserRights);
    }
    // The notice replaces the normal finish only when no pass found a match.
    if (state.found == 0) {
        char none[56];
        std::snprintf(none, sizeof none, "*** NO %s RIGHT's ENTRY FOUND FOR THIS USER ***", s.name);
        return FinishCentred(out, none);
    }
    FinishOutput(out);
    return Done();
}

// ---- access lookup ----

CliResult CCliSession::VpFindRights(uint32_t server)
{
    const Server& s = Srv(server);
    if (const CliResult r = VpEmptyKey(s.help.find, kMsgBadParameter)) return r;
    if (!Present(s, s.paths)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabIsEmpty(s.paths)) return ReportMessage(kMsgPathsEmpty);
    const char* token = Token(cursor - 1);
    char path[CLI_TOKEN_SIZE] = {};
    TxtStripQuotes(KeyValue(token), path, sizeof path);
    // The path's quotes are stripped and the path is checked by ValCheckUrlPath with a limit of
    // 260. A nonzero result is the error reported.
    if (const int r = ValCheckUrlPath(path, 260)) return ReportStoreResult(static_cast<uint32_t>(r), token);

    // The tokens must come in a fixed order: the path, then USER:, then PROT:, and nothing after.
    if (cursor >= tokenCount) return ReportMessage(kMsgExpected, "USER:");
    const char* userToken = Token(cursor);
    if (!CliTokenHasKeyword(userToken, "USER:")) {
        if (IsHelp(userToken)) return ShowHelp(s.help.find, cursor);
        return ReportMessage(kMsgBadParameter, userToken);
    }
    const char* user = KeyValue(userToken);
    if (*user == '\0') {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(s.help.findUser, cursor + 1);
        return ReportMessage(CLI_MSG_INVALID_VALUE, userToken);
    }
    // The user value is checked by ValCheckGraphicField with a limit of 32 before PROT: is read.
    if (const int r = ValCheckGraphicField(user, 32)) return ReportStoreResult(static_cast<uint32_t>(r), userToken);
    ++cursor;

    // After USER: is accepted the cursor moves on, so PROT: is expected as the very next token.
    if (cursor >= tokenCount) return ReportMessage(kMsgExpected, "PROT:");
    const char* protToken = Token(cursor);
    if (!CliTokenHasKeyword(protToken, "PROT:")) {
        if (IsHelp(protToken)) return ShowHelp(s.help.findUser, cursor);
        return ReportMessage(kMsgBadParameter, protToken);
    }
    const char* protText = KeyValue(protToken);
    if (*protText == '\0') {
        if (IsHelp(Token(cursor + 1))) return ShowHelp(s.help.findProt, cursor + 1);
        return ReportMessage(CLI_MSG_INVALID_VALUE, protToken);
    }
    uint8_t prot = 0;
    // A protocol text that cannot be parsed is reported against the PROT: token.
    if (const int r = UserProtModeParse(protText, &prot)) return ReportStoreResult(static_cast<uint32_t>(r), protToken);
    ++cursor;
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelp(s.help.findProt, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }

    uint16_t rights = 0;
    uint32_t row = 0;
    // The check gives the rights word and the matching rights row. A nonzero result means access
    // is denied.
    const int result = server == kFtp ? FtpCheckAccess(path, user, prot, &rights, &row)
                                      : HttpCheckAccess(path, user, prot, &rights, &row);
    out.AppendNewline().AppendNewline();
    if (result != 0) {
        out.AppendText(s.name).AppendText(" ACCESS CONTROL SEARCH FAIL, ACCESS DENIED").AppendNewline();
        return FinishOutput(out);
    }
    // The same rights word is shown twice, once formatted as file rights and once as directory
    // rights.
    char file[kRightsTextSize] = {}, dir[kRightsTextSize] = {};
    FmtFileRights(rights, file, false);
    FmtDirRights(rights, dir, false);
    out.AppendText("SUCCESSFUL ").AppendText(s.name).AppendText(" ACCESS CONTROL SEARCH:").AppendNewline();
    out.AppendText(" FILE rights: ").AppendTextWidth(file, -4).AppendNewline();
    out.AppendText(" DIR rights:  ").AppendTextWidth(dir, -4).AppendNewline();
    out.AppendText("matching table entry: ").AppendNewline().AppendNewline();
    AppendRightsHeader(out);
    CUserRightsEntry entry{};
    uint32_t pathRow = 0;
    CRightsPathEntry pathEntry{};
    // The matching row is shown with its path line only if the rights row, its path id and the
    // path row can all be read. Otherwise only the header and the rule appear.
    if (ReadRow(s.rights, row, &entry) && vpath::FindPathById(s.paths, entry.pathId, &pathRow) == CFG_SUCCESS &&
        ReadRow(s.paths, pathRow, &pathEntry)) {
        AppendRightsPathLine(out, pathEntry);
        AppendRightsUserLine(out, entry);
    }
    AppendRule(out);
    return FinishOutput(out);
}

// ---- the commands ----

CliResult CCliSession::CmdAddFtpPath(const CliNode*) { return VpAddRoot(kFtp); }
// Each FTP command handler passes kFtp, plus the ID: flag for the rights forms, to the shared
// engine.
CliResult CCliSession::CmdDeleteFtpPath(const CliNode*) { return VpDeleteRoot(kFtp); }
CliResult CCliSession::CmdShowFtpPath(const CliNode*) { return VpShowRoot(kFtp); }
CliResult CCliSession::CmdShowFtpPaths(const CliNode*) { return VpShowRoots(kFtp); }
CliResult CCliSession::CmdSetFtpPath(const CliNode*) { return VpSetRoot(kFtp); }
CliResult CCliSession::CmdAddFtpRightsPath(const CliNode*) { return VpAddRightsPath(kFtp); }
CliResult CCliSession::CmdAddFtpRightsId(const CliNode*) { return VpAddRightsId(kFtp); }
CliResult CCliSession::CmdDeleteFtpRightsPath(const CliNode*) { return VpDeleteRights(kFtp, false); }
CliResult CCliSession::CmdDeleteFtpRightsId(const CliNode*) { return VpDeleteRights(kFtp, true); }
CliResult CCliSession::CmdShowFtpRights(const CliNode*) { return VpShowRights(kFtp); }
CliResult CCliSession::CmdSetFtpRightsPath(const CliNode*) { return VpSetRights(kFtp, false); }
CliResult CCliSession::CmdSetFtpRightsId(const CliNode*) { return VpSetRights(kFtp, true); }
CliResult CCliSession::CmdFindFtpRights(const CliNode*) { return VpFindRights(kFtp); }

// The HTTP handlers do the same with kHttp, so both servers run the same steps on their own
// tables.
CliResult CCliSession::CmdAddHttpPath(const CliNode*) { return VpAddRoot(kHttp); }
CliResult CCliSession::CmdDeleteHttpPath(const CliNode*) { return VpDeleteRoot(kHttp); }
CliResult CCliSession::CmdShowHttpPath(const CliNode*) { return VpShowRoot(kHttp); }
CliResult CCliSession::CmdShowHttpPaths(const CliNode*) { return VpShowRoots(kHttp); }
CliResult CCliSession::CmdSetHttpPath(const CliNode*) { return VpSetRoot(kHttp); }
CliResult CCliSession::CmdAddHttpRightsPath(const CliNode*) { return VpAddRightsPath(kHttp); }
CliResult CCliSession::CmdAddHttpRightsId(const CliNode*) { return VpAddRightsId(kHttp); }
CliResult CCliSession::CmdDeleteHttpRightsPath(const CliNode*) { return VpDeleteRights(kHttp, false); }
CliResult CCliSession::CmdDeleteHttpRightsId(const CliNode*) { return VpDeleteRights(kHttp, true); }
CliResult CCliSession::CmdShowHttpRights(const CliNode*) { return VpShowRights(kHttp); }
CliResult CCliSession::CmdSetHttpRightsPath(const CliNode*) { return VpSetRights(kHttp, false); }
CliResult CCliSession::CmdSetHttpRightsId(const CliNode*) { return VpSetRights(kHttp, true); }
CliResult CCliSession::CmdFindHttpRights(const CliNode*) { return VpFindRights(kHttp); }
