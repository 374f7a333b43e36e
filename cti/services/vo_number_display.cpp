// Displays of the virtual office numbers: D VO NUMBERS with its filters,
// D VO USER and DEBUG VO, one row or one user per pass.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/services/vo_number_commands.h"
#include "cti/services/vo_numbers.h"
#include "cti/services/vo_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

// Rows for the help of D VO NUMBERS, in the order they are listed; the last row is all null and
// closes the table.
extern const CliParamDesc CliVoNumberWordTable[] = {
    {"NET-NUM:", "NET side number: max 20 digits, optionally preceded by TON and NP.", kCtiVoTable, 3, 0},
    {"USER-NUM:", "USER side number: \"Rivudidevid\" or max 20 digits, optionally preceded by TON and NP.",
     kCtiVoTable, 3, 0},
    {"USER:", "User name. Max 32 ASCII characters.", kCtiVoTable, 2, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Message code reported for a word that ParseVoFilters does not recognise as a filter.
constexpr CliMessageCode kMsgUnexpected = 74;
// Table whose row count bounds the D VO USER listing of all users.
constexpr uint32_t kUserTable = 4104;
// Shown only as the denominator after the Users: count.
constexpr uint32_t kVoUserLimit = 1000;
// Width of the dash rule that closes each listing; it matches the 79-character header lines.
constexpr uint32_t kLineWidth = 79;
constexpr uint32_t kListingWidth = 10;
// Keyword column of the filter help; continuation lines in kFilterHelp start with 11 blanks, so
// they line up under the help text.
constexpr uint32_t kFilterWidth = 11;
// Longest user name accepted; name buffers here are 33 bytes to hold the terminator.
constexpr uint32_t kNameMax = 32;
// At most this many lines of one user are written per call of VoUsersNext; a longer user continues
// in the next call.
constexpr uint32_t kUserLinesPerPass = 10;
constexpr uint32_t kHelpShowAll = 413, kHelpShowNamed = 414, kHelpDebugNumbers = 434, kHelpDebugUser = 435;
// A TON or NP of 255 in the filter key matches any TON or NP of a row.
constexpr uint8_t kNoFilter = 255;
constexpr char kNoneDefined[] = "*** NO VO NUMBER DEFINED ***";
constexpr char kNoneFound[] = "*** NO VO NUMBER FOUND ***";
constexpr char kNoneMatching[] = "*** NO VO NUMBER MATCHING FILTER(s) ***";

struct cFilterHelp {
    const char* keyword;
    const char* help;
};
// Help rows of the D VO NUMBERS filters, each written after its keyword padded to kFilterWidth.
constexpr cFilterHelp kFilterHelp[] = {
    {"NUM:", "| Filter numbers by prefix.                             <Optional>"},
    {"NET-NUM:", "| Filter NET numbers by prefix.                         <Optional>\r\n"
                 "           | Max 20 digits optionally preceded by TON and NP.\r\n"
                 "           | Only one of NUM:, NET-NUM: and USER-NUM: at a time."},
    {"USER-NUM:", "| Filter USER numbers by prefix.                        <Optional>\r\n"
                  "           | Max 20 digits optionally preceded by TON and NP,\r\n"
                  "           | or \"Rivudidevid\".\r\n"
                  "           | Only one of NUM:, NET-NUM: and USER-NUM: at a time."},
    {"USER:", "Filter numbers for the specified user.                  <Optional>\r\n"
              "           Max 32 characters, or a pattern with '*' at either end."},
    {"CUR:", "Filter numbers on the current mark [NO, YES].          <Optional>"},
    {"QP:", "Filter USER numbers on the RivudiDevid mark [NO, YES]. <Optional>"},
};

cTextStream& Padded(cTextStream& out, const char* text, uint32_t width) {
    return out.AppendTextWidth(text, -static_cast<int32_t>(width));
}

// A text in a column: a text as wide as the column or wider ends the line and
// the next line starts with the column's blanks.
cTextStream& Column(cTextStream& out, const char* text, uint32_t width) {
    // Example: with width 17 and a 20-character name, the name is written whole, then a line break
    // and 17 blanks, so the next column still starts at position 17.
    if (std::strlen(text) >= width) return out.AppendText(text).AppendNewline().AppendSpaces(width);
    return Padded(out, text, width);
}

// Writes the used rows against the table capacity, then the NET and USER number counts, all on one
// line.
void AppendCounts(cTextStream& out) {
    out.AppendText("Total-numbers:").AppendUInt(CtiVoRowCount()).AppendChar('/').AppendUInt(kCtiVoRows);
    out.AppendText(" Net-numbers:").AppendUInt(CtiVoNetNumberCount());
    out.AppendText(" User-numbers:").AppendUInt(CtiVoUserNumberCount());
}

void AppendRule(cTextStream& out) { out.AppendRepeat('-', kLineWidth).AppendNewline(); }

const char* Shown(const cVoNumberRow& row, char (&text)[32]) {
    // Zeroes the buffer first, so bytes that CtiVoRowNumberText leaves unwritten read as
    // terminators.
    std::memset(text, 0, sizeof text);
    CtiVoRowNumberText(&row, text, sizeof text);
    return text;
}

char SeqMark(const cVoNumberRow& row) {
    // Only sequences 1 to 9 fit the one-character contact-order mark, e.g. 3 gives '3'; 0 and
    // anything above 9 give a blank.
    return row.sequence >= 1 && row.sequence <= 9 ? static_cast<char>('0' + row.sequence) : ' ';
}

// The NET cell (25 characters) and the USER cell (27) of a user line.
void NetCell(cTextStream& out, const cVoNumberRow& row) {
    char text[32];
    out.AppendChar(row.current ? '*' : ' ').AppendChar(' ');
    Padded(out, Shown(row, text), 23);
}

void UserCell(cTextStream& out, const cVoNumberRow& row) {
    char text[32];
    // Marks as in the header legend: '*' for current, 'A' for the RivudiDevid flag, then the
    // contact-order digit.
    out.AppendChar(row.current ? '*' : ' ').AppendChar(row.qpFlag ? 'A' : ' ').AppendChar(SeqMark(row));
    out.AppendChar(' ');
    Padded(out, Shown(row, text), 23);
}

// A row must pass every filter that was given; filters not given are not checked.
bool RowPassesFilter(const cVoNumberRow& row, const CCliSession::cVoFilter& f) {
    if (f.userGiven) {
        char owner[33] = {};
        UserNameById(row.user, owner);
        if (!ValMatchWildcard(owner, f.user)) return false;
    }
    if (f.curGiven && row.current != f.cur) return false;
    // QP: applies only to USER rows; NET rows pass it whatever its value.
    if (f.qpGiven && row.kind == kCtiVoUser && row.qpFlag != f.qp) return false;
    if (f.numberGiven) {
        // numberKind is the index of the filter word: 0 (NUM:) accepts both sides, while the other
        // indexes must equal row.kind.
        if (f.numberKind != 0 && row.kind != f.numberKind) return false;
        cPartyNumber key{};
        // The filter keeps the parsed number as raw bytes, so it is copied back into a
        // cPartyNumber.
        std::memcpy(&key, f.number, sizeof key);
        const size_t keyLength = strnlen(key.digits, sizeof key.digits);
        // The length test uses the stored digits before conversion; e.g. key "4930" rejects a row
        // holding "493" but goes on to compare "49301234".
        if (strnlen(row.number.digits, sizeof row.number.digits) < keyLength) return false;
        cPartyNumber dial{};
        bool truncated = false;
        // A row that cannot be brought to dial form is compared as stored, which is the same
        // choice ParseVoFilters makes for the key.
        if (CtiVoToDialForm(&row.number, &dial, &truncated) != 0) dial = row.number;
        if (std::memcmp(dial.digits, key.digits, keyLength) != 0) return false;
        if (key.ton != kNoFilter && dial.ton != key.ton) return false;
        if (key.npi != kNoFilter && dial.npi != key.npi) return false;
    }
    return true;
}

}  // namespace

// ---- D VO NUMBERS

CliResult CCliSession::ParseVoFilters() {
    // Resets every filter so that none carries over from an earlier command.
    voFilter = cVoFilter{};
    // Consumes all remaining tokens from the cursor, never past CLI_MAX_TOKENS.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        static constexpr const char* kNumberWords[] = {"NUM:", "NET-NUM:", "USER-NUM:"};
        int which = -1;
        // which ends as the index of the matching word, and it is stored as numberKind: 0 for
        // NUM:, 1 for NET-NUM:, 2 for USER-NUM:.
        for (int i = 0; i < 3; ++i)
            if (CtiTokenValue(token, kNumberWords[i])) which = i;
        if (which >= 0) {
            // A second number filter of any of the three words is rejected with an explanatory
            // line.
            if (voFilter.numberGiven) {
                out.AppendNewline().AppendNewline().AppendText("UNEXPECTED '").AppendText(token);
                out.AppendText("' FILTER").AppendNewline();
                return FinishWithLine(out, "ONLY ONE FILTER 'NUM' or 'NET-NUM' or 'USER-NUM' AT A TIME CAN BE SPECIFIED.");
            }
            cPartyNumber number{};
            // Only USER-NUM: passes true as the last argument, because its index equals
            // kCtiVoUser.
            if (const CliResult r = ParseVoNumberArg(token, CtiTokenValue(token, kNumberWords[which]), &number,
                                                     which == kCtiVoUser))
                return r;
            cPartyNumber dial{};
            bool truncated = false;
            // Phone-client numbers and numbers that cannot be converted are kept as typed; all
            // others are stored in dial form, the form RowPassesFilter converts rows to.
            if (CtiVoIsPhoneClient(number) || CtiVoToDialForm(&number, &dial, &truncated) != 0) dial = number;
            std::memcpy(voFilter.number, &dial, sizeof voFilter.number);
            voFilter.numberKind = static_cast<uint8_t>(which);
            voFilter.numberGiven = true;
        } else if (const char* user = CtiTokenValue(token, "USER:")) {
            // Accepts names of 1 to 32 characters.
            if (user[0] == '\0' || std::strlen(user) > kNameMax) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            // Only the name bytes are copied; the reset at the start has already zeroed the field.
            std::memcpy(voFilter.user, user, std::strlen(user));
            voFilter.userGiven = true;
        } else if (const char* cur = CtiTokenValue(token, "CUR:")) {
            // A non-zero result from KwParseNoYes is reported against the whole token, and parsing
            // stops.
            if (const int r = KwParseNoYes(cur, &voFilter.cur); r != 0)
                return ReportStoreResult(static_cast<uint32_t>(r), token);
            voFilter.curGiven = true;
        } else if (const char* qp = CtiTokenValue(token, "QP:")) {
            if (const int r = KwParseNoYes(qp, &voFilter.qp); r != 0)
                return ReportStoreResult(static_cast<uint32_t>(r), token);
            voFilter.qpGiven = true;
        } else {
            return ReportMessage(kMsgUnexpected, token);
        }
    }
    // Zero lets the caller go on; any other result ends the command.
    return 0;
}

CliResult CCliSession::CmdShowVoNumbers(const CliNode*) {
    uint32_t helpAt = 0;
    // With help requested, either only the rows named after the help word are listed, or the full
    // filter help is followed by the whole word table.
    if (HasHelpToken(&helpAt)) {
        // Rows selected by name start on a line of their own, as in the other filter helps.
        if (helpAt + 1 < tokenCount) {
            out.AppendNewline();
            return ListParamTable(CliVoNumberWordTable, helpAt, kListingWidth);
        }
        out.AppendNewline().AppendNewline();
        out.AppendText("D [CTI]VO NUM[BERS] [filter:val]           Display all VO numbers matching").AppendNewline();
        out.AppendText("                                           the specified filter(s)").AppendNewline();
        out.AppendNewline().AppendText("Allowed filters:").AppendNewline().AppendNewline();
        for (const cFilterHelp& f : kFilterHelp) Padded(out, f.keyword, kFilterWidth).AppendText(f.help).AppendNewline();
        out.AppendNewline().AppendText("VO number's parameters:").AppendNewline().AppendNewline();
        // Commits the filter help before the word table is listed.
        CommitOutput();
        return ListParamTable(CliVoNumberWordTable, helpAt, kListingWidth);
    }
    if (!TabExists(kCtiVoTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // Filters are parsed before anything is written, so a bad filter produces no header.
    if (const CliResult r = ParseVoFilters()) return r;
    CliAppendTableStatusLine(kCtiVoTable, out, 2);
    AppendCounts(out);
    out.AppendNewline().AppendNewline();
    static constexpr const char* kHeader[] = {
        "--------------------------+----------------------------+-----------------------",
        "  NET-NUM:                |    USER-NUM:               |USER:",
        "* = Current               |*   = Current               |",
        "                          | A  = RivudiDevid           |",
        "                          |  n = Contact order         |",
        "--------------------------+----------------------------+-----------------------",
    };
    for (const char* line : kHeader) out.AppendText(line).AppendNewline();
    // An empty table gets its own message; otherwise the listing restarts at slot 0 with nothing
    // yet listed.
    if (CtiVoRowCount() == 0) return FinishCentred(out, kNoneDefined);
    voList = cVoListing{};
    return VoNumbersNext(nullptr);
}

CliResult CCliSession::VoNumbersNext(const CliNode*) {
    // Writes one row per call and registers itself through MoreOutput; the next call resumes at
    // voList.next. Slots are visited in text-sorted order over the whole capacity, skipping rows
    // that cannot be read or whose used value is not 1.
    while (voList.next < kCtiVoRows) {
        cVoNumberRow row{};
        if (CtiVoGetTextSortedRow(voList.next++, &row) != 0 || row.used != 1) continue;
        if (!RowPassesFilter(row, voFilter)) continue;
        char text[32];
        if (row.kind == kCtiVoNet) {
            out.AppendChar(row.current ? '*' : ' ').AppendChar(' ');
            // NET row: 2 marks plus 24 characters fill the 26-wide NET column, then an empty
            // 28-wide USER column, matching the header.
            Padded(out, Shown(row, text), 24).AppendChar('|').AppendSpaces(28).AppendChar('|');
        } else {
            // USER row: a blank NET column, then 3 marks, a blank and 24 characters, filling the
            // 28-wide USER column.
            out.AppendSpaces(26).AppendChar('|');
            out.AppendChar(row.current ? '*' : ' ').AppendChar(row.qpFlag ? 'A' : ' ').AppendChar(SeqMark(row));
            out.AppendChar(' ');
            Padded(out, Shown(row, text), 24).AppendChar('|');
        }
        char owner[33] = {};
        UserNameById(row.user, owner);
        // Owner names longer than 22 characters wrap through Column.
        Column(out, owner, 23).AppendNewline();
        ++voList.listed;
        SetOutputLength();
        return MoreOutput(&CCliSession::VoNumbersNext);
    }
    // The table had rows, but none was readable, in use and accepted by the filters.
    if (voList.listed == 0) return FinishCentred(out, kNoneMatching);
    AppendRule(out);
    return FinishOutput(out);
}

// ---- D VO USER

CliResult CCliSession::CmdShowVoUser(bool named) {
    voList = cVoListing{};
    // single stays -1 to list all users, or holds the row index of the one user asked for.
    voList.single = -1;
    if (named) {
        // The USER: token is the one just before the cursor.
        const uint32_t at = cursor - 1;
        const char* token = Token(at);
        const char* value = CtiTokenValue(token, "USER:");
        if (const CliResult r = ReportTrailingTokens(kHelpShowNamed)) return r;
        if (!value || value[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
        // "A" or "ALL", in any case, means every user.
        if (!TxtEqualNoCase(value, "A") && !TxtEqualNoCase(value, "ALL")) {
            uint32_t row = 0;
            // A name that is too long or that is not found is reported with result 109.
            if (std::strlen(value) > kNameMax || !UserFindByName(value, &row)) return ReportStoreResult(109, value);
            voList.single = static_cast<int32_t>(row);
        }
    } else if (const CliResult r = ReportTrailingTokens(kHelpShowAll)) return r;
    if (!TabExists(kCtiVoTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kCtiVoTable, out, 2);
    out.AppendText("Users:").AppendUInt(UserVoUserCount()).AppendChar('/').AppendUInt(kVoUserLimit).AppendChar(' ');
    AppendCounts(out);
    out.AppendNewline().AppendNewline();
    static constexpr const char* kHeader[] = {
        "----------------+------------------------+--------------------------+----+-----",
        "USER:           |  NET-NUM:              |    USER-NUM:             |CNT:|VoIP:",
        "                |* = Current             |*   = Current             |    |",
        "                |                        | A  = RivudiDevid         |    |",
        "                |                        |  n = Contact order       |    |",
        "----------------+------------------------+--------------------------+----+-----",
    };
    for (const char* line : kHeader) out.AppendText(line).AppendNewline();
    // The users listed are the half-open range [next, last): one row for a single user, otherwise
    // from the first user row to the end of the user table.
    if (voList.single >= 0) {
        voList.next = static_cast<uint32_t>(voList.single);
        voList.last = voList.next + 1;
    } else {
        voList.next = UserFirstRowIndex();
        voList.last = TabRowCount(kUserTable);
    }
    return VoUsersNext(nullptr);
}

CliResult CCliSession::VoUsersNext(const CliNode*) {
    char name[33] = {};
    uint32_t first = 0, last = 0, nets = 0, users = 0;
    // lines == 0 means the next user must be found; otherwise the current user has more lines than
    // one pass could hold.
    if (voList.lines == 0) {
        // The next user to list.
        for (;;) {
            if (voList.next >= voList.last) {
                if (voList.listed == 0) return FinishCentred(out, kNoneFound);
                return FinishOutput(out);
            }
            uint16_t id = 0;
            // Skips rows with no user id or no name.
            if (UserIdByIndex(voList.next++, &id) != 0 || UserNameById(id, name) != 0) continue;
            const bool enabled = UserVoAllowed(name);
            if (CtiVoGetUserRange(id, &first, &last, &nets, &users) != 0) nets = users = 0;
            // Users without VO permission are skipped unless they still own numbers; those are
            // shown with " (!)".
            if (!enabled && nets + users == 0) continue;
            voList.user = id;
            voList.line = 0;
            // A user needs as many lines as its longer side, at least 1; e.g. 2 NET and 5 USER
            // numbers take 5 lines.
            voList.lines = nets > users ? nets : users;
            if (voList.lines == 0) voList.lines = 1;
            char shown[40] = {};
            // Copies at most 32 name bytes into 40, leaving room for " (!)" and the terminator.
            std::memcpy(shown, name, strnlen(name, kNameMax));
            if (!enabled) std::strcat(shown, " (!)");
            // The 17-character name column covers the 16-character USER: field and its separator.
            Column(out, shown, 17);
            ++voList.listed;
            break;
        }
    } else {
        UserNameById(voList.user, name);
        if (CtiVoGetUserRange(voList.user, &first, &last, &nets, &users) != 0) nets = users = 0;
    }
    for (uint32_t n = 0; n < kUserLinesPerPass && voList.line < voList.lines; ++n, ++voList.line) {
        const uint32_t line = voList.line;
        if (line > 0) out.AppendSpaces(17);
        cVoNumberRow row{};
        // The user's sorted rows start at first: NET numbers at first .. first+nets-1, then USER
        // numbers after them.
        if (line < nets && CtiVoGetSortedRow(first + line, &row) == 0)
            NetCell(out, row);
        else if (line == 0)
            Padded(out.AppendSpaces(2), "-", 23);
        else
            out.AppendSpaces(25);
        if (line < users && CtiVoGetSortedRow(first + nets + line, &row) == 0)
            UserCell(out, row);
        else if (line == 0)
            Padded(out.AppendSpaces(4), "-", 23);
        else
            out.AppendSpaces(27);
        // CNT: and VoIP: appear on the first line only.
        if (line == 0) {
            uint8_t rule = 0, voip = 0;
            uint32_t length = 1;
            UserPrefGetField(voList.user, kVoPrefContact, &rule, &length);
            // length is passed by pointer, so it is set back to 1 before the second read.
            length = 1;
            UserPrefGetField(voList.user, kVoPrefVoip, &voip, &length);
            Padded(out, UserVoContactRuleShortName(rule), 5).AppendText(voip == 1 ? "YES" : "NO");
        }
        out.AppendNewline();
    }
    // After the user's last line comes the rule, and lines is cleared so the next call picks the
    // next user.
    if (voList.line >= voList.lines) {
        AppendRule(out);
        voList.lines = 0;
    }
    SetOutputLength();
    // Always continues; the end of the range is found at the start of the next call.
    return MoreOutput(&CCliSession::VoUsersNext);
}

CliResult CCliSession::CmdShowVoUserAll(const CliNode*) { return CmdShowVoUser(false); }
CliResult CCliSession::CmdShowVoUserNamed(const CliNode*) { return CmdShowVoUser(true); }

// ---- DEBUG VO

CliResult CCliSession::VoDebugStart(bool byUser, uint32_t help) {
    // byUser chooses the row order: sorted by user, or in table record order.
    if (const CliResult r = ReportTrailingTokens(help)) return r;
    if (!TabExists(kCtiVoTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kCtiVoTable, out, 2);
    uint8_t uuid[16] = {};
    CtiVoGetTableUuid(uuid);
    out.AppendText("UUID:");
    // Prints the 16-byte table UUID as 32 hexadecimal digits.
    for (uint8_t b : uuid) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", b);
        out.AppendText(hex);
    }
    out.AppendNewline();
    AppendCounts(out);
    out.AppendNewline().AppendNewline();
    out.AppendText("NUM:                   SIDE: USER:                            CUR: SEQ: QP:").AppendNewline();
    AppendRule(out);
    if (CtiVoRowCount() == 0) return FinishCentred(out, kNoneDefined);
    voList = cVoListing{};
    voList.byUser = byUser;
    return VoDebugNext(nullptr);
}

CliResult CCliSession::VoDebugNext(const CliNode*) {
    // Positions from 0 up to the used-row count are visited, one printed row per call.
    const uint32_t count = CtiVoRowCount();
    while (voList.next < count) {
        cVoNumberRow row{};
        const uint32_t position = voList.next++;
        const int r = voList.byUser ? CtiVoGetSortedRow(position, &row)
                                    : TabGetRecord(kCtiVoTable, position, &row, sizeof row);
        if (r != 0 || row.used != 1) continue;
        char text[32] = {}, owner[33] = {};
        Padded(out, row.number.ToText(text), 23);
        Padded(out, CtiVoKindName(row.kind), 6);
        UserNameById(row.user, owner);
        Padded(out, owner, 33);
        Padded(out, row.current ? "*" : "", 5);
        char seq[4] = {};
        // Unlike SeqMark, this shows the full sequence number; 0 is left blank.
        if (row.sequence != 0) std::snprintf(seq, sizeof seq, "%u", row.sequence);
        Padded(out, seq, 5);
        Padded(out, row.qpFlag ? "A" : "", 5).AppendNewline();
        ++voList.listed;
        SetOutputLength();
        return MoreOutput(&CCliSession::VoDebugNext);
    }
    if (voList.listed == 0) return FinishCentred(out, kNoneFound);
    AppendRule(out);
    return FinishOutput(out);
}

CliResult CCliSession::CmdDebugVoNumbers(const CliNode*) { return VoDebugStart(false, kHelpDebugNumbers); }
CliResult CCliSession::CmdDebugVoUser(const CliNode*) { return VoDebugStart(true, kHelpDebugUser); }
