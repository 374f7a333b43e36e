// The numbers assigned to each user (CTINUM): the CTI port and cluster
// numbers, the cluster's additional numbers, the IAX and SIP numbers and the
// virtual office numbers, one block or one line per pass.
#include <cstdio>
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_service.h"
#include "cti/sys/cti_sys_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

constexpr uint32_t kUserTable = 4104;
constexpr uint32_t kIaxNumberTable = 4158;
constexpr uint32_t kSipNumberTable = 4159;
constexpr uint32_t kVoTable = 4181;
// Last row scanned in the IAX number table. The SIP table is scanned instead up to TabCapacity
// minus one.
constexpr uint32_t kLastIaxRow = 1500;
// When userShow.mode holds this value, the act, iax, sip and vo tests below are skipped, so
// inactive users and interfaces that are off are listed too.
constexpr int32_t kNumbersExtended = 18;
// Width of each number column on a pair line. The 18-character label plus two columns of 28 gives
// 74 characters.
constexpr uint32_t kNumberWidth = 28;
// Values of cVoRow::kind. The walk reads net rows from the start of the user's range, then reads
// user rows from where the net rows stopped, so it expects net rows to come first.
constexpr uint8_t kVoNet = 1;
constexpr uint8_t kVoUser = 2;

// Printed above the header and above each user's block. Its segments of 32, 32, 4 and 8 dashes
// line up with the header's columns.
constexpr const char* kRule = "--------------------------------+--------------------------------+----+--------";

// Steps kept in userShow.step. A user's block runs User, ClusNumbers (only when the cluster has
// extra numbers), IaxMain, IaxNumbers, SipMain, SipNumbers, Vo, VoNet, VoUser, then User for the
// next row. kStateFirst has no case, so a step left at it ends the output through the default
// branch.
enum NumberState : int32_t {
    kStateFirst, kStateUser, kStateClusNumbers, kStateIaxMain, kStateIaxNumbers, kStateSipMain, kStateSipNumbers,
    kStateVo, kStateVoNet, kStateVoUser,
};

#pragma pack(push, 1)
// A row of the IAX and SIP number tables.
struct cNumberRow {
    // ReadNumberRow accepts a row only when this is 1.
    uint8_t used;
    // Only kind 0 rows are listed. The main IAX and SIP numbers come from the user record instead.
    uint8_t kind;  // 0 additional, 1 a user's main number
    cPartyNumber number;
    // Not always terminated. It is copied into a buffer one byte longer before it is compared.
    char user[33];
};
// A row of the virtual office table's sorted view.
struct cVoRow {
    uint8_t used;
    uint16_t user;
    cPartyNumber number;
    // Compared with kVoNet and kVoUser to decide where each kind of number ends.
    uint8_t kind;
    // Pads the row to the same 58 bytes as cNumberRow.
    uint8_t rest[31];
};
#pragma pack(pop)
// Packing to 1 makes these sizes exact. 1 + 1 + 23 + 33 and 1 + 2 + 23 + 1 + 31 both give 58 when
// cPartyNumber is 23 bytes, which is the size the asserts demand.
static_assert(sizeof(cNumberRow) == 58);
static_assert(sizeof(cVoRow) == 58);

// Every table cell goes through this helper, so the widths passed below have to match the header's
// column widths.
void Col(cTextStream& s, const char* text, uint32_t width) { s.AppendTextWidth(text, -static_cast<int32_t>(width)); }

// The caller writes the table status line first. The header's widths (32, 32, 4, 8) are the Col
// widths 33, 33, 5 and 8 minus the separator.
void UserNumbersAppendHeader(cTextStream& s) {
    s.AppendText(kRule).AppendNewline();
    s.AppendText("USER                            |REAL-NAME                       |CTIP|CLUS").AppendNewline();
}

// "any" as the keyword, else the number with each macro letter N as the keyword.
void AddrBookText(cTextStream& s, const cPartyNumber& number, const char* keyword) {
    if (number.IsAny()) {
        s.AppendText(keyword);
        return;
    }
    // Formatted into a zeroed 64-byte buffer, so the scan below always finds a terminator.
    char text[64] = {};
    number.FormatBounded(text, sizeof text);
    for (const char* p = text; *p; ++p) {
        if (*p == 'N')
            s.AppendText(keyword);
        else
            s.AppendChar(*p);
    }
}

// One line of a list of numbers in pairs: the label on the first line,
// 18 blanks on the others.
void AppendPairLine(cTextStream& s, const char* label, uint16_t written, const char (*texts)[64], uint32_t count) {
    // All labels passed here are 18 characters long. Continuation lines therefore start with 18
    // blanks, and their numbers line up under those of the first line.
    if (written == 0)
        s.AppendText(label);
    else
        s.AppendSpaces(18);
    // count is 1 or 2, since callers gather at most two numbers per pass.
    for (uint32_t i = 0; i < count; ++i)
        Col(s, texts[i], kNumberWidth);
    s.AppendNewline();
}

// A failed read and an unused row give the same false result. The callers skip both alike and
// still advance their position.
bool ReadNumberRow(uint32_t table, uint32_t row, cNumberRow* r) {
    return TabGetRecord(table, row, r, sizeof *r) == CFG_SUCCESS && r->used == 1;
}

}  // namespace

CliResult CCliSession::ShowUserNumbers(const CliNode*)
{
    // Resets all per-command listing state before the walk over every user.
    userShow = CUserShowState{};
    return StartUserNumbersForAll();
}

CliResult CCliSession::StartUserNumbersForAll()
{
    // A nonzero result from the trailing-token check is returned as is, so the listing starts only
    // when nothing follows the command.
    if (const CliResult r = ReportTrailingTokens(189)) return r;
    if (!TabExists(kUserTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kUserTable, out, 2);
    UserNumbersAppendHeader(out);
    // current and last bound the rows walked by ShowUserNumbersNext. Rows that fail to read or are
    // not in use are passed over in the User step.
    const uint32_t used = TabRowCount(kUserTable);
    // An empty table ends the command with the centred message and registers no continuation.
    if (used == 0)
        return FinishCentred(out, "*** NO USER DEFINED ***");
    userShow.shown = 0;
    userShow.current = 0;
    userShow.last = static_cast<int32_t>(used);
    userShow.step = kStateUser;
    // Every pass ends with SetOutputLength followed by MoreOutput naming ShowUserNumbersNext. The
    // next call resumes from the state saved in userShow.
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUserNumbersNext);
}

// Lists a single row: current and last are equal, so the loop handles only that row. Unlike the
// all-users start, it checks neither the table nor trailing tokens.
CliResult CCliSession::StartUserNumbersForRow(uint32_t row)
{
    CliAppendTableStatusLine(kUserTable, out, 2);
    UserNumbersAppendHeader(out);
    userShow.shown = 0;
    userShow.current = userShow.last = static_cast<int32_t>(row);
    userShow.step = kStateUser;
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUserNumbersNext);
}

CliResult CCliSession::ShowUserNumbersNext(const CliNode*)
{
    // Extended mode is read on each pass from the mode stored in userShow.
    const bool extended = userShow.mode == kNumbersExtended;
    // Holds up to two formatted numbers for one pair line. It is shared by the cluster, IAX/SIP
    // and VO steps.
    char texts[2][64];
    // Steps that change the state without output go on in the same pass.
    while (userShow.current <= userShow.last) {
        const uint32_t row = static_cast<uint32_t>(userShow.current);
        cUserRecord u;
        // The user record is read again on each pass, because the block may span many calls.
        const bool readable = TabGetRecord(kUserTable, row, &u, sizeof u) == CFG_SUCCESS && u.used == 1;
        // If the row stops being readable while its block is still in progress, the rest of the
        // block is dropped and the walk goes on to the next row from the User step.
        if (!readable && userShow.step != kStateUser) {
            userShow.step = kStateUser;
            ++userShow.current;
            continue;
        }
        switch (userShow.step) {
        case kStateUser: {
            char name[34] = {};
            char realName[34] = {};
            // An unreadable row, an inactive user outside extended mode, or a failed name lookup
            // skips the row with no output.
            if (!readable || (u.act != 1 && !extended) || UserNameByIndex(row, name) != 0 ||
                UserRealNameByIndex(row, realName, sizeof realName) != 0) {
                ++userShow.current;
                continue;
            }
            // The name is kept for the IAX and SIP list steps, which match number rows against it
            // by name.
            std::memcpy(userShow.blockUser, name, sizeof userShow.blockUser);
            ++userShow.shown;
            out.AppendText(kRule).AppendNewline();
            Col(out, name, 33);
            Col(out, realName, 33);
            char text[64] = {};
            // A user with no CTI port shows "#" in the CTIP column.
            if (u.ctip != 0)
                std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(u.ctip));
            else
                std::strcpy(text, "#");
            Col(out, text, 5);
            // No cluster shows "#". A cluster whose name lookup fails leaves the column blank.
            if (u.clus == 0)
                std::strcpy(text, "#");
            else if (CtiClusGetName(u.clus, text, sizeof text) != 0)
                text[0] = '\0';
            Col(out, text, 8);
            out.AppendNewline();
            out.AppendText("  ADDRBOOK-SYNC:");
            Col(out, CtiAddrBookName(u.addrbookSync), 30);
            out.AppendText("ADDRBOOK-NUMBER:");
            // An address-book number that fails the validity check is shown as UNKNOWN, not by its
            // name.
            out.AppendText(UserAddrbookNumberIsValid(u.addrbookNumber) ? UserAddrbookNumberName(u.addrbookNumber)
                                                                        : "UNKNOWN");
            out.AppendNewline();
            // The CTIP numbers line appears only when a port is assigned. Lookups that fail leave
            // their field empty.
            if (u.ctip != 0) {
                char num[64] = {};
                if (CtiPortGetNumText(u.ctip, num) != CFG_SUCCESS)
                    num[0] = '\0';
                out.AppendText("  CTIP-NUM:       ");
                Col(out, num, 26);
                if (CtiPortGetAddrBookNumText(u.ctip, num, sizeof num) != CFG_SUCCESS)
                    num[0] = '\0';
                out.AppendText("  CTIP-ADDRBOOK-NUM:").AppendText(num).AppendNewline();
            }
            // IaxMain is the default next step. It is replaced by ClusNumbers only when the
            // cluster reports a first position and a count above zero.
            userShow.step = kStateIaxMain;
            if (u.clus != 0) {
                char num[64] = {};
                if (CtiClusGetNumText(u.clus, num, sizeof num) != CFG_SUCCESS)
                    num[0] = '\0';
                out.AppendText("  CLUS-NUM:       ");
                Col(out, num, 26);
                if (CtiClusGetAddrBookNumText(u.clus, num, sizeof num) != CFG_SUCCESS)
                    num[0] = '\0';
                out.AppendText("  CLUS-ADDRBOOK-NUM:").AppendText(num).AppendNewline();
                uint32_t first = 0;
                uint32_t count = 0;
                if (CtiClusNumFirst(u.clus, &first) == CFG_SUCCESS && CtiClusNumCount(u.clus, &count) == CFG_SUCCESS &&
                    count > 0) {
                    userShow.position = first;
                    // The range is inclusive. For example, first 10 and count 3 give positions 10
                    // to 12.
                    userShow.lastPosition = first + count - 1;
                    userShow.numberCount = 0;
                    userShow.step = kStateClusNumbers;
                }
            }
            // The user's header lines end the pass, so each user's block starts with its own
            // output chunk.
            SetOutputLength();
            return MoreOutput(&CCliSession::ShowUserNumbersNext);
        }
        // Each pass reads cluster-number rows until two are found or the range ends. A row that
        // fails to read still uses up its position.
        case kStateClusNumbers: {
            uint32_t found = 0;
            while (found < 2 && userShow.position <= userShow.lastPosition) {
                uint8_t raw[26];
                const uint32_t position = userShow.position++;
                if (TabGetRecord(kCtiClusNumTable, position, raw, sizeof raw) != CFG_SUCCESS)
                    continue;
                cPartyNumber number;
                // The number is copied from byte offset 3 of the raw 26-byte row.
                std::memcpy(&number, raw + 3, sizeof number);
                number.FormatBounded(texts[found++], sizeof texts[0]);
            }
            // With count 3, the first pass finds two numbers and stays at position 12. The second
            // pass finds one, and fewer than two moves the step on to IaxMain.
            if (found < 2 || userShow.position > userShow.lastPosition)
                userShow.step = kStateIaxMain;
            // If nothing was found, the IaxMain step runs in the same pass without writing a line.
            if (found == 0)
                continue;
            AppendPairLine(out, "  CLUS-NUMx:      ", userShow.numberCount, texts, found);
            // The running count decides whether AppendPairLine prints the label or blanks.
            userShow.numberCount = static_cast<uint16_t>(userShow.numberCount + found);
            SetOutputLength();
            return MoreOutput(&CCliSession::ShowUserNumbersNext);
        }
        case kStateIaxMain:
        case kStateSipMain: {
            const bool iax = userShow.step == kStateIaxMain;
            const uint8_t on = iax ? u.iax : u.sip;
            const uint32_t table = iax ? kIaxNumberTable : kSipNumberTable;
            // A missing table counts as zero rows, so the list step is skipped.
            const uint32_t rows = TabExists(table) ? TabRowCount(table) : 0;
            const int32_t next = iax ? kStateSipMain : kStateVo;
            const int32_t list = iax ? kStateIaxNumbers : kStateSipNumbers;
            // An interface that is off for this user is skipped silently unless the listing is
            // extended.
            if (on == 0 && !extended) {
                userShow.step = next;
                continue;
            }
            const char* keyword = iax ? "IAX-NUMBER" : "SIP-NUMBER";
            const cPartyNumber& number = iax ? u.iaxNumber : u.sipNumber;
            char text[64] = {};
            out.AppendText(iax ? "  IAX-NUMBER:     " : "  SIP-NUMBER:     ");
            Col(out, number.FormatBounded(text, sizeof text), 26);
            out.AppendText(iax ? "  IAX-ADDRBOOK-NUM:" : "  SIP-ADDRBOOK-NUM:");
            // The address-book number is shown with its N letters replaced by the interface
            // keyword.
            AddrBookText(out, iax ? u.iaxAddrbookNum : u.sipAddrbookNum, keyword);
            out.AppendNewline();
            // The list step is entered only when the number table has rows. IAX is scanned from
            // row 0 to kLastIaxRow, SIP to the table's capacity.
            if (rows > 0) {
                userShow.numberCount = 0;
                userShow.position = 0;
                userShow.lastPosition = iax ? kLastIaxRow : TabCapacity(table) - 1;
                userShow.step = list;
            } else {
                userShow.step = next;
            }
            SetOutputLength();
            return MoreOutput(&CCliSession::ShowUserNumbersNext);
        }
        // Lists the additional numbers (kind 0) whose user field equals the block's user name,
        // ignoring case. One pass may read many rows before it finds two matches.
        case kStateIaxNumbers:
        case kStateSipNumbers: {
            const bool iax = userShow.step == kStateIaxNumbers;
            const uint32_t table = iax ? kIaxNumberTable : kSipNumberTable;
            uint32_t found = 0;
            while (found < 2 && userShow.position <= userShow.lastPosition) {
                cNumberRow r;
                if (!ReadNumberRow(table, userShow.position++, &r) || r.kind != 0)
                    continue;
                // One byte longer than the field and zeroed, so a 33-byte name is always
                // terminated.
                char user[sizeof r.user + 1] = {};
                std::memcpy(user, r.user, sizeof r.user);
                if (!TxtEqualNoCase(user, userShow.blockUser))
                    continue;
                r.number.FormatBounded(texts[found++], sizeof texts[0]);
            }
            // Unlike the cluster step, the step moves on only when the range is used up. Two
            // matches found just before the end leave a pass that finds none and continues.
            if (userShow.position > userShow.lastPosition)
                userShow.step = iax ? kStateSipMain : kStateVo;
            if (found == 0)
                continue;
            AppendPairLine(out, iax ? "  IAX-NUMx:       " : "  SIP-NUMx:       ", userShow.numberCount, texts,
                           found);
            userShow.numberCount = static_cast<uint16_t>(userShow.numberCount + found);
            SetOutputLength();
            return MoreOutput(&CCliSession::ShowUserNumbersNext);
        }
        case kStateVo: {
            // Without the VO table or any VO rows, the block ends here and the walk moves to the
            // next user.
            if (!TabExists(kVoTable) || CtiVoRowCount() == 0) {
                userShow.step = kStateUser;
                ++userShow.current;
                continue;
            }
            uint32_t first = 0;
            uint32_t last = 0;
            uint32_t nets = 0;
            uint32_t users = 0;
            // The VO part is skipped when VO is off (unless extended) or when the user's range
            // lookup fails.
            if ((u.vo == 0 && !extended) || CtiVoGetUserRange(u.id, &first, &last, &nets, &users) != 0) {
                userShow.step = kStateUser;
                ++userShow.current;
                continue;
            }
            // The VO range is set up without output, and the net numbers are read in the same
            // pass.
            userShow.numberCount = 0;
            userShow.position = first;
            userShow.lastPosition = last;
            userShow.step = kStateVoNet;
            continue;
        }
        case kStateVoNet:
        case kStateVoUser: {
            const bool net = userShow.step == kStateVoNet;
            const uint8_t kind = net ? kVoNet : kVoUser;
            uint32_t found = 0;
            bool ended = false;
            while (found < 2) {
                cVoRow r;
                // A kind ends at the end of the range, at a failed read, or at a row of the other
                // kind. That row is not consumed, so the user numbers start from it.
                if (userShow.position > userShow.lastPosition ||
                    CtiVoGetSortedRow(userShow.position, &r) != 0 || r.kind != kind) {
                    ended = true;
                    break;
                }
                ++userShow.position;
                // A number whose text cannot be produced still fills a column, left blank.
                if (CtiVoRowNumberText(&r, texts[found], sizeof texts[0]) != 0)
                    texts[found][0] = '\0';
                ++found;
            }
            if (found > 0)
                AppendPairLine(out, net ? "  VO-NET-NUM:     " : "  VO-USER-NUM:    ", userShow.numberCount, texts,
                               found);
            userShow.numberCount = static_cast<uint16_t>(userShow.numberCount + found);
            // A kind is finished when the walk ended or found fewer than two numbers. The count
            // reset makes the VO-USER-NUM label print on that kind's first line. After VoUser, the
            // walk moves to the next row.
            if (ended || found < 2) {
                userShow.numberCount = 0;
                if (net) {
                    userShow.step = kStateVoUser;
                } else {
                    userShow.step = kStateUser;
                    ++userShow.current;
                }
            }
            // When a kind ends with nothing found, the pass goes straight on to the next kind or
            // the next user.
            if (found == 0)
                continue;
            SetOutputLength();
            return MoreOutput(&CCliSession::ShowUserNumbersNext);
        }
        default:
            return FinishOutput(out);
        }
    }
    // All rows are walked, so the final chunk is flushed and no continuation is registered.
    return FinishOutput(out);
}
