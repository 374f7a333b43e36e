// D USER and its summary forms: one line per user, one user per pass, and
// the views by CTI port and by CTI cluster.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_service.h"
#include "cti/sys/cti_sys_service.h"
#include "users/user_list_text.h"
#include "users/user_service.h"

namespace {

// Same table number as the user table; the row reads and counts below use it.
constexpr uint32_t kUserTable = 4104;
constexpr CliMessageCode kMsgUnexpectedParameter = 74;
constexpr uint32_t kBadValue = 14;
constexpr uint16_t kEveryType = 6;
// Last CTI port and last cluster number visited by the by-port and by-cluster views, whose maps
// are indexed directly by number starting at 1.
constexpr uint32_t kLastPort = 600;
constexpr uint32_t kLastCluster = 1000;
// Map entry that means no user holds that port or cluster.
constexpr uint16_t kMapNone = 0xFFFF;

// Indexes kForms and selects the row layout in AppendRow and the filter in ServiceOf.
enum UserForm : uint32_t {
    kFormAll, kFormCp, kFormOpc, kFormChat, kFormPpp, kFormFtp, kFormHttp, kFormMail,
    kFormIax, kFormSip, kFormVo, kFormLdap, kFormAddrBook,
};

// How the words after the form's keyword are read.
enum WordRule : uint8_t { kWordsNone, kWordsAll, kWordsVo, kWordsSip };

// Indexes userShow.counters, the totals printed after the last row.
enum Counter : uint32_t { kCountCtip, kCountClus, kCountIax, kCountSip, kCountVo };

// help is the form's help code, also passed to ReportTrailingTokens; header holds up to four lines
// printed in order, and a null entry ends it early.
struct cUserForm {
    uint32_t help;
    WordRule words;
    const char* header[4];
};

constexpr const char* kAllRule = "------------------------+-------------+----------------------------------------";
constexpr const char* kCpRule = "--------------------------------------+----------------------------------------";
constexpr const char* kOpcRule = "--------------------------------------+--------------+-------------------------";
constexpr const char* kChatRule = "------------------------------+-----+--------------------------------+---------";
constexpr const char* kPppRule = "--------------------------+----+------------------+----------------------------";
constexpr const char* kFtpRule = "------------------------------------------+------------------------------------";
constexpr const char* kIaxRule = "------------------------------------------+----+-------------------------------";
constexpr const char* kSipRule = "-------------------------------------+----+-----------+------------------------";
constexpr const char* kVoRule = "---------------------------+-----+---------------------------------------------";
constexpr const char* kLdapRule = "------------------------------------------+-----+-----------------------------";
constexpr const char* kAddrBookRule = "--------------------------------+------+-------+--------+---------+------------";

// Indexed by UserForm.
constexpr cUserForm kForms[] = {
    {177, kWordsNone, {kAllRule, "USER             PWD ACT|CTIP CLUS    |CHAT LDAP PPP FTP HTTP MAIL IAX SIP VO", kAllRule}},
    {178, kWordsNone, {kCpRule, "USER:                        PWD: ACT:|CP-LEVEL:", kCpRule}},
    {179, kWordsNone, {kOpcRule, "USER:                        PWD: ACT:|CTIP: CLUS:   |OPC-MONITOR:", kOpcRule}},
    {180, kWordsAll,
     {kChatRule, "USER:                PWD: ACT:|CHAT:|CHAT-USER:                      |CHAT-PWD:", kChatRule}},
    {181, kWordsAll, {kPppRule, "USER:            PWD: ACT:|PPP:|PPP-RES:          |PPP-NEIGH:", kPppRule}},
    {182, kWordsAll, {kFtpRule, "USER:                            PWD: ACT:|FTP: ", kFtpRule}},
    {183, kWordsAll,
     {"------------------------------------------+-----+---------------+--------------",
      "USER:                            PWD: ACT:|HTTP:|HTTP-LEVEL:    |HTTP-PROT:",
      "                                          |     |HTTP-HOME-URL:",
      "------------------------------------------+-----+------------------------------"}},
    {184, kWordsAll, {kFtpRule, "USER:                            PWD: ACT:|MAIL:", kFtpRule}},
    {185, kWordsAll, {kIaxRule, "USER:                            PWD: ACT:|IAX:|IAX-NUMBER:", kIaxRule}},
    {186, kWordsSip, {kSipRule, "USER:                       PWD: ACT:|SIP:|SIP-TYPE:  |SIP-NUMBER:", kSipRule}},
    {187, kWordsVo, {kVoRule, "USER:             PWD: ACT:| VO: | VO-CHANNELS:", kVoRule}},
    {188, kWordsAll, {kLdapRule, "USER:                            PWD: ACT:|LDAP:|LDAP-OWN-ADDRBOOK:", kLdapRule}},
    {190, kWordsNone,
     {kAddrBookRule, "                                |               ADDRBOOK-",
      "USER:                  PWD: ACT:|SYNC: |NUMBER:|OUTDIAL:|PRIV-MAX:|PUB-EDITABLE:", kAddrBookRule}},
};
// Keeps kForms in step with the enum, because forms are looked up by UserForm.
static_assert(std::size(kForms) == kFormAddrBook + 1);

constexpr const char* kPortRule = "--------+--------------------------------+--------------------------------+----";
constexpr const char* kClusRule = "---------+--------------------------------+-------------------------------+----";

// True when word starts with prefix as TxtEqualNoCase compares them; a prefix of 16 or more
// characters never matches. The head is copied so that whole strings are compared: SIP-type:phone
// against SIP-TYPE: compares SIP-type: with the prefix.
bool StartsNoCase(const char* word, const char* prefix) {
    const size_t n = std::strlen(prefix);
    char head[16] = {};
    if (n >= sizeof head || std::strlen(word) < n)
        return false;
    std::memcpy(head, word, n);
    return TxtEqualNoCase(head, prefix);
}

// Accepts ALL or A as TxtEqualNoCase compares them.
bool IsAllWord(const char* word) { return TxtEqualNoCase(word, "ALL") || TxtEqualNoCase(word, "A"); }

// Left-aligned in width columns, cut when longer; width 0 unpadded.
void Col(cTextStream& s, const char* text, uint32_t width) { s.AppendTextWidth(text, -static_cast<int32_t>(width)); }
void NumCol(cTextStream& s, uint32_t value, uint32_t width) {
    char text[12];
    std::snprintf(text, sizeof text, "%u", value);
    Col(s, text, width);
}
void NoYesCol(cTextStream& s, uint8_t value, uint32_t width) { Col(s, KwNoYesName(value), width); }
void NoYesSysCol(cTextStream& s, uint8_t value, uint32_t width) { Col(s, KwNoYesSysName(value), width); }

// Port 0 means none and shows as #.
void PortCol(cTextStream& s, uint16_t port, uint32_t width) {
    if (port == 0)
        Col(s, "#", width);
    else
        NumCol(s, port, width);
}

// Cluster 0 shows #, and a failed name lookup leaves the column blank.
void ClusterCol(cTextStream& s, uint16_t cluster, uint32_t width) {
    char name[40] = {};
    if (cluster == 0)
        std::strcpy(name, "#");
    else if (CtiClusGetName(cluster, name, sizeof name) != 0)
        name[0] = '\0';
    Col(s, name, width);
}

// Row fields are fixed arrays copied whole and then terminated, so buffer must hold N + 1 bytes.
template <size_t N>
void FieldText(const char (&field)[N], char* buffer) {
    std::memcpy(buffer, field, N);
    buffer[N] = '\0';
}

// The password column comes from the preference row with the same id and marks whether its
// password is empty.
void PwdCol(cTextStream& s, const cUserRecord& u, uint32_t width) {
    UserListAppendPwdMark(s, UserPrefPasswordIsEmpty(u.id), width);
}

// Name, password and ACT: the start of most rows.
void Head(cTextStream& s, const cUserRecord& u, uint32_t nameWidth, uint32_t actWidth) {
    char name[34];
    FieldText(u.user, name);
    UserListAppendName(s, name, nameWidth);
    PwdCol(s, u, 5);
    NoYesCol(s, u.act, actWidth);
}

// One five-column flag per bit, from bit 0 CTIP up to bit 4 VO; bits 0b00101 show CTIP, -, SIP, -,
// -.
void OpcMonitor(cTextStream& s, uint8_t bits) {
    static constexpr const char* kNames[] = {"CTIP", "IAX", "SIP", "CLUS", "VO"};
    for (uint32_t i = 0; i < std::size(kNames); ++i)
        Col(s, (bits & (1u << i)) ? kNames[i] : "-", 5);
}

// Writes one row in the form's layout and ends it with a newline. text is a scratch buffer shared
// by the formatted fields, so each value is appended before the next call overwrites it.
void AppendRow(cTextStream& s, const cUserRecord& u, uint32_t form) {
    char text[320] = {};
    char name[34];
    FieldText(u.user, name);
    switch (form) {
    case kFormAll:
        UserListAppendName(s, name, 17);
        PwdCol(s, u, 4);
        NoYesCol(s, u.act, 4);
        PortCol(s, u.ctip, 5);
        ClusterCol(s, u.clus, 9);
        NoYesCol(s, u.chat, 5);
        NoYesCol(s, u.ldap, 5);
        NoYesCol(s, u.ppp, 4);
        NoYesCol(s, u.ftp, 4);
        NoYesCol(s, u.http, 5);
        NoYesCol(s, u.mail, 5);
        NoYesCol(s, u.iax, 4);
        NoYesCol(s, u.sip, 4);
        NoYesCol(s, u.vo, 0);
        break;
    case kFormCp:
        UserListAppendName(s, name, 29);
        PwdCol(s, u, 5);
        NoYesCol(s, u.act, 5);
        Col(s, UserCpLevelShortName(u.cpLevel), 29);
        if (UserRowIsGuest(u) || UserRowIsSuper(u))
            s.AppendText("<Read Only>");
        break;
    case kFormOpc:
        UserListAppendName(s, name, 29);
        PwdCol(s, u, 5);
        NoYesCol(s, u.act, 5);
        PortCol(s, u.ctip, 6);
        ClusterCol(s, u.clus, 9);
        OpcMonitor(s, u.opcMonitor);
        break;
    case kFormChat:
        Col(s, name, 21);
        PwdCol(s, u, 5);
        NoYesCol(s, u.act, 5);
        NoYesCol(s, u.chat, 6);
        // Parameter 142 is formatted into text through UserFieldFormat.
        Col(s, UserFieldFormat(&u, 142, text, sizeof text), 33);
        // A zero first byte shows SYS; otherwise a non-zero second byte shows three stars and a
        // zero second byte shows a blank.
        if (u.chatPwd[0] == 0)
            s.AppendText("SYS");
        else
            s.AppendText(u.chatPwd[1] != 0 ? "***" : " ");
        break;
    case kFormPpp:
        Head(s, u, 17, 5);
        NoYesCol(s, u.ppp, 5);
        Col(s, UserFieldFormat(&u, 7, text, sizeof text), 19);
        s.AppendText(UserFieldFormat(&u, 10, text, sizeof text));
        break;
    case kFormFtp:
        Head(s, u, 33, 5);
        NoYesCol(s, u.ftp, 6);
        break;
    case kFormHttp:
        Head(s, u, 33, 5);
        NoYesCol(s, u.http, 6);
        Col(s, UserHttpLevelIsValid(u.httpLevel) ? UserHttpLevelName(u.httpLevel) : "NA", 16);
        s.AppendText(UserProtModeIsValid(u.httpProt) ? UserProtModeName(u.httpProt) : "Unknown");
        // The home URL goes on a second line under the HTTP-HOME-URL heading, and only when it is
        // not empty.
        UserFieldFormat(&u, 151, text, sizeof text);
        if (text[0] != '\0') {
            s.AppendNewline().AppendSpaces(49);
            // A URL longer than 29 characters is cut to 26 plus three dots, so the column stays 29
            // wide; a 40-character URL shows its first 26 characters.
            if (std::strlen(text) > 29)
                s.AppendBytes(text, 26).AppendText("...");
            else
                s.AppendText(text);
        }
        break;
    case kFormMail:
        Head(s, u, 33, 5);
        NoYesCol(s, u.mail, 6);
        break;
    case kFormIax:
        Head(s, u, 33, 5);
        NoYesCol(s, u.iax, 5);
        s.AppendText(u.iaxNumber.FormatBounded(text, sizeof text));
        break;
    case kFormSip:
        Head(s, u, 28, 5);
        NoYesCol(s, u.sip, 5);
        Col(s, UserSipTypeIsValid(u.sipType) ? UserSipTypeName(u.sipType) : "UNKNOWN", 12);
        s.AppendText(u.sipNumber.FormatBounded(text, sizeof text));
        break;
    case kFormVo:
        Head(s, u, 18, 6);
        NoYesCol(s, u.vo, 6);
        NumCol(s, u.voChannels, 3);
        break;
    case kFormLdap:
        Head(s, u, 33, 5);
        NoYesCol(s, u.ldap, 6);
        NoYesCol(s, u.ldapOwnAddrbook, 0);
        break;
    case kFormAddrBook:
        Head(s, u, 23, 5);
        Col(s, CtiAddrBookName(u.addrbookSync), 7);
        Col(s, UserAddrbookNumberIsValid(u.addrbookNumber) ? UserAddrbookNumberName(u.addrbookNumber) : "UNKNOWN",
            8);
        FieldText(u.addrbookOutdial, text);
        Col(s, text, 9);
        // 0xFFFF shows SYS; any other value shows its number.
        if (u.addrbookPrivMax == 0xFFFF)
            Col(s, "SYS", 10);
        else
            NumCol(s, u.addrbookPrivMax, 10);
        NoYesSysCol(s, u.addrbookPubEditable, 0);
        break;
    default: break;
    }
    s.AppendNewline();
}

// The service byte that the form's filter looks at; null for the forms that
// show every used row.
const uint8_t* ServiceOf(const cUserRecord& u, uint32_t form) {
    switch (form) {
    case kFormChat: return &u.chat;
    case kFormPpp: return &u.ppp;
    case kFormFtp: return &u.ftp;
    case kFormHttp: return &u.http;
    case kFormMail: return &u.mail;
    case kFormIax: return &u.iax;
    case kFormSip: return &u.sip;
    case kFormVo: return &u.vo;
    case kFormLdap: return &u.ldap;
    default: return nullptr;
    }
}

// Only used rows count, and a failed read is treated like an unused row.
bool ReadUser(uint32_t row, cUserRecord* u) {
    return TabGetRecord(kUserTable, row, u, sizeof *u) == CFG_SUCCESS && u->used == 1;
}

// Prints the form's first rule, a blank line, then Total: with the used row count and the
// capacity, as in Total:12/500.
void AppendTotalsHead(cTextStream& s, uint32_t form) {
    s.AppendText(kForms[form].header[0]).AppendNewline().AppendNewline();
    char text[24];
    std::snprintf(text, sizeof text, "%u/", TabRowCount(kUserTable));
    s.AppendText("Total:").AppendText(text);
    NumCol(s, TabCapacity(kUserTable), 7);
}

}  // namespace

// With no word left the ALL form runs; a help token shows help 177; any other word is passed to
// Dispatch for the named form.
CliResult CCliSession::ShowUsers(const CliNode* table)
{
    if (cursor >= tokenCount)
        return ShowUsersAll(table);
    if (IsHelpToken())
        return ShowHelp(177, cursor);
    return Dispatch(table);
}

CliResult CCliSession::ShowUsersAll(const CliNode*) { return StartUserSummary(kFormAll); }
CliResult CCliSession::ShowUsersCp(const CliNode*) { return StartUserSummary(kFormCp); }
CliResult CCliSession::ShowUsersOpc(const CliNode*) { return StartUserSummary(kFormOpc); }
CliResult CCliSession::ShowUsersChat(const CliNode*) { return StartUserSummary(kFormChat); }
CliResult CCliSession::ShowUsersPpp(const CliNode*) { return StartUserSummary(kFormPpp); }
CliResult CCliSession::ShowUsersFtp(const CliNode*) { return StartUserSummary(kFormFtp); }
CliResult CCliSession::ShowUsersHttp(const CliNode*) { return StartUserSummary(kFormHttp); }
CliResult CCliSession::ShowUsersMail(const CliNode*) { return StartUserSummary(kFormMail); }
CliResult CCliSession::ShowUsersIax(const CliNode*) { return StartUserSummary(kFormIax); }
CliResult CCliSession::ShowUsersSip(const CliNode*) { return StartUserSummary(kFormSip); }
CliResult CCliSession::ShowUsersVo(const CliNode*) { return StartUserSummary(kFormVo); }
CliResult CCliSession::ShowUsersLdap(const CliNode*) { return StartUserSummary(kFormLdap); }
CliResult CCliSession::ShowUsersAddrBook(const CliNode*) { return StartUserSummary(kFormAddrBook); }

// Resets userShow, reads the words after the form keyword by the form's rule, prints the table
// status and header, and starts paging with ShowUsersNext. mode 1 makes forms with a service byte
// also show rows whose service is off. typeFilter stays kEveryType unless a SIP-TYPE: word names a
// type.
CliResult CCliSession::StartUserSummary(uint32_t form)
{
    userShow = CUserShowState{};
    userShow.form = form;
    userShow.typeFilter = kEveryType;
    userShow.step = 1;
    const cUserForm& f = kForms[form];
    uint32_t helpPos = 0;
    switch (f.words) {
    case kWordsNone:
        if (const CliResult r = ReportTrailingTokens(f.help)) return r;
        break;
    case kWordsAll:
        if (HasHelpToken(&helpPos))
            return ShowHelp(f.help, helpPos);
        // For these forms only the word at the cursor is read, and it must be ALL or A.
        if (cursor < tokenCount) {
            if (!IsAllWord(Token(cursor)))
                return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
            userShow.mode = 1;
        }
        break;
    case kWordsVo:
        if (HasHelpToken(&helpPos))
            return ShowHelp(f.help, helpPos);
        // Every remaining word must be ALL or A.
        for (uint32_t i = cursor; i < tokenCount; ++i) {
            if (!IsAllWord(Token(i)))
                return ReportMessage(kMsgUnexpectedParameter, Token(i));
            userShow.mode = 1;
        }
        break;
    case kWordsSip:
        if (HasHelpToken(&helpPos))
            return ShowHelp(f.help, helpPos);
        // Words may come in any order. SIP-TYPE: takes the value after its nine characters, so
        // SIP-TYPE:ALL clears the filter, and a value that UserSipTypeParse rejects is reported as
        // a bad value. A later SIP-TYPE: overrides an earlier one.
        for (uint32_t i = cursor; i < tokenCount; ++i) {
            const char* word = Token(i);
            if (StartsNoCase(word, "SIP-TYPE:")) {
                uint8_t type = 0;
                if (IsAllWord(word + 9))
                    userShow.typeFilter = kEveryType;
                else if (UserSipTypeParse(word + 9, &type) == 0)
                    userShow.typeFilter = type;
                else
                    return ReportStoreResult(kBadValue, word);
            } else if (IsAllWord(word)) {
                userShow.mode = 1;
            } else {
                return ReportMessage(kMsgUnexpectedParameter, word);
            }
        }
        break;
    }
    // The table is checked after the words, so a syntax error is reported even when the table is
    // absent.
    if (!TabExists(kUserTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kUserTable, out, 2);
    for (const char* line : f.header)
        if (line)
            out.AppendText(line).AppendNewline();
    const uint32_t used = TabRowCount(kUserTable);
    // With no used row the header is followed by NO USER DEFINED and paging does not start.
    if (used == 0)
        return FinishCentred(out, "*** NO USER DEFINED ***");
    // Rows 0 through the used count are visited, and ReadUser skips any row that is not used.
    userShow.current = 0;
    userShow.last = static_cast<int32_t>(used);
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUsersNext);
}

// Runs once per paging step: reads rows until one passes the filters, appends it and asks to be
// called again. Counters are added before the filters, so active rows hidden by the service or
// type filter are still counted. When the rows run out it prints the totals for ALL, IAX, SIP and
// VO, or NO USER FOUND when nothing was shown.
CliResult CCliSession::ShowUsersNext(const CliNode*)
{
    const uint32_t form = userShow.form;
    while (userShow.current <= userShow.last) {
        cUserRecord u;
        if (!ReadUser(static_cast<uint32_t>(userShow.current++), &u))
            continue;
        const bool active = u.act == 1;
        if (form == kFormAll) {
            // Each bool adds 1 only for an active row with the feature; with three active users of
            // whom two have SIP on, Sip shows 2.
            userShow.counters[kCountCtip] += active && u.ctip != 0;
            userShow.counters[kCountClus] += active && u.clus != 0;
        }
        if (form == kFormAll || form == kFormIax)
            userShow.counters[kCountIax] += active && u.iax == 1;
        if (form == kFormAll || form == kFormSip)
            userShow.counters[kCountSip] += active && u.sip == 1;
        if (form == kFormAll || form == kFormVo)
            userShow.counters[kCountVo] += active && u.vo == 1;
        const uint8_t* service = ServiceOf(u, form);
        // A row whose service byte is not 1 is hidden unless ALL was given.
        if (service && *service != 1 && userShow.mode != 1)
            continue;
        // With a type filter set, only rows of that SIP-TYPE are shown.
        if (form == kFormSip && userShow.typeFilter != kEveryType && userShow.typeFilter != u.sipType)
            continue;
        ++userShow.shown;
        AppendRow(out, u, form);
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowUsersNext);
    }
    if (userShow.shown == 0)
        return FinishCentred(out, "*** NO USER FOUND ***");
    switch (form) {
    case kFormAll:
        AppendTotalsHead(out, form);
        out.AppendText("Ctip:");
        NumCol(out, static_cast<uint32_t>(userShow.counters[kCountCtip]), 6);
        out.AppendText("Clus:");
        NumCol(out, static_cast<uint32_t>(userShow.counters[kCountClus]), 6);
        out.AppendText("Iax:");
        NumCol(out, static_cast<uint32_t>(userShow.counters[kCountIax]), 6);
        out.AppendText("Sip:");
        NumCol(out, static_cast<uint32_t>(userShow.counters[kCountSip]), 6);
        // The VO total is printed against a fixed 1000.
        out.AppendText("Vo:").AppendUInt(static_cast<uint32_t>(userShow.counters[kCountVo])).AppendText("/1000");
        out.AppendNewline();
        break;
    case kFormIax:
        AppendTotalsHead(out, form);
        out.AppendText("Iax:");
        NumCol(out, static_cast<uint32_t>(userShow.counters[kCountIax]), 6);
        out.AppendNewline();
        break;
    case kFormSip:
        AppendTotalsHead(out, form);
        out.AppendText("Sip:");
        NumCol(out, static_cast<uint32_t>(userShow.counters[kCountSip]), 6);
        out.AppendNewline();
        break;
    case kFormVo:
        AppendTotalsHead(out, form);
        out.AppendText("Vo:").AppendUInt(static_cast<uint32_t>(userShow.counters[kCountVo])).AppendText("/1000");
        out.AppendNewline();
        break;
    default: break;
    }
    return FinishOutput(out);
}

// ---- By CTI port and by CTI cluster.

CliResult CCliSession::ShowUsersByCtiPort(const CliNode*)
{
    // Resets userShow so that counters and the shown count from an earlier view do not carry over;
    // this view takes no further words, and help code 191 is used to report any.
    userShow = CUserShowState{};
    if (const CliResult r = ReportTrailingTokens(191)) return r;
    if (!TabExists(kUserTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kUserTable, out, 2);
    out.AppendText(kPortRule).AppendNewline();
    out.AppendText("CTIP:   |USER:                           |NUM:                            |ACT:").AppendNewline();
    out.AppendText("        |                                |ADDRBOOK-NUM:                   |    ").AppendNewline();
    out.AppendText(kPortRule).AppendNewline();
    // Ports 1 to 600 are visited, with the port map indexed by port number.
    userShow.current = 1;
    userShow.last = kLastPort;
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUsersByCtiPortNext);
}

// Skips ports whose map entry is kMapNone, then prints one port per call: its number, the user of
// the row the map gives, the port's number text and ACT, and on a second line the address book
// number when there is one. A missing map makes every port count as unassigned.
CliResult CCliSession::ShowUsersByCtiPortNext(const CliNode*)
{
    const uint16_t* map = UserCtiPortMap();
    while (userShow.current <= userShow.last && (!map || map[userShow.current] == kMapNone))
        ++userShow.current;
    if (userShow.current > userShow.last) {
        if (userShow.shown > 0)
            return FinishOutput(out);
        return FinishCentred(out, "*** NO CTIP ASSIGNED TO ANY USER ***");
    }
    const uint16_t port = static_cast<uint16_t>(userShow.current++);
    ++userShow.shown;
    NumCol(out, port, 9);
    cUserRecord u;
    // The map holds a row index; if that row is not used, an invalid index line is printed instead
    // of the user.
    if (!ReadUser(map[port], &u)) {
        out.AppendText("*** Invalid user index ***").AppendNewline();
    } else {
        char name[34];
        char text[128] = {};
        FieldText(u.user, name);
        Col(out, name, 33);
        if (CtiPortGetNumText(port, text) != CFG_SUCCESS)
            text[0] = '\0';
        Col(out, text, 33);
        out.AppendText(KwNoYesName(u.act)).AppendNewline();
        text[0] = '\0';
        if (CtiPortGetAddrBookNumText(port, text, sizeof text) == CFG_SUCCESS && text[0] != '\0') {
            out.AppendSpaces(42);
            Col(out, text, 33);
            out.AppendNewline();
        }
    }
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUsersByCtiPortNext);
}

CliResult CCliSession::ShowUsersByCluster(const CliNode*)
{
    // Same reset as the port view, with help code 192 for trailing words.
    userShow = CUserShowState{};
    if (const CliResult r = ReportTrailingTokens(192)) return r;
    if (!TabExists(kUserTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kUserTable, out, 2);
    out.AppendText(kClusRule).AppendNewline();
    out.AppendText("CLUS:    |USER:                           |NUM:                           |ACT:").AppendNewline();
    out.AppendText("         |                                |ADDRBOOK-NUM:                  |").AppendNewline();
    out.AppendText("         |                                |NUMx:                          |").AppendNewline();
    out.AppendText(kClusRule).AppendNewline();
    // Clusters 1 to 1000 are visited; step 1 prints a cluster and step 2 prints its additional
    // numbers.
    userShow.current = 1;
    userShow.last = kLastCluster;
    userShow.step = 1;
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUsersByClusterNext);
}

// Works in two steps kept in userShow.step. Step 1 skips unassigned clusters and prints the
// cluster name, user, number text, ACT and address book number. If the cluster has additional
// numbers, it stores their row range in position and lastPosition and switches to step 2;
// otherwise it moves to the next cluster. Step 2 prints one number per call and, when the range is
// done, returns to step 1 at the next cluster.
CliResult CCliSession::ShowUsersByClusterNext(const CliNode*)
{
    const uint16_t* map = UserClusterMap();
    if (userShow.step == 2) {
        // The cluster's additional numbers, one per pass.
        while (userShow.position < userShow.lastPosition) {
            const uint32_t row = userShow.position++;
            uint8_t raw[26];
            // Rows that fail to read are skipped, and the party number is copied out of the raw
            // row starting at byte 3.
            if (TabGetRecord(kCtiClusNumTable, row, raw, sizeof raw) != CFG_SUCCESS)
                continue;
            cPartyNumber number;
            std::memcpy(&number, raw + 3, sizeof number);
            char text[64] = {};
            out.AppendSpaces(43).AppendText(number.FormatBounded(text, sizeof text)).AppendNewline();
            SetOutputLength();
            return MoreOutput(&CCliSession::ShowUsersByClusterNext);
        }
        // For a cluster with numbers, current is advanced only here, so step 1 does not print the
        // same cluster again.
        userShow.step = 1;
        ++userShow.current;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowUsersByClusterNext);
    }
    while (userShow.current <= userShow.last && (!map || map[userShow.current] == kMapNone))
        ++userShow.current;
    if (userShow.current > userShow.last) {
        if (userShow.shown >= 1)
            return FinishOutput(out);
        return FinishCentred(out, "*** NO CTI CLUS ASSIGNED TO ANY USER ***");
    }
    const uint16_t cluster = static_cast<uint16_t>(userShow.current);
    // A rule separates each cluster from the one before it, starting with the second cluster.
    if (++userShow.shown > 1)
        out.AppendText(kClusRule).AppendNewline();
    char text[128] = {};
    if (CtiClusGetName(cluster, text, sizeof text) != 0)
        text[0] = '\0';
    Col(out, text, 10);
    cUserRecord u;
    if (!ReadUser(map[cluster], &u)) {
        out.AppendText("*** Invalid user index ***").AppendNewline();
        // Advancing here keeps the next call from repeating the cluster whose row is invalid.
        ++userShow.current;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowUsersByClusterNext);
    }
    char name[34];
    FieldText(u.user, name);
    Col(out, name, 33);
    if (CtiClusGetNumText(cluster, text, sizeof text) != CFG_SUCCESS)
        text[0] = '\0';
    Col(out, text, 32);
    out.AppendText(KwNoYesName(u.act)).AppendNewline();
    if (CtiClusGetAddrBookNumText(cluster, text, sizeof text) != CFG_SUCCESS)
        text[0] = '\0';
    out.AppendSpaces(43);
    Col(out, text, 32);
    out.AppendNewline();
    uint32_t first = 0;
    uint32_t count = 0;
    // The first row and the count must both be read and the count must be non-zero; with first 40
    // and count 3, step 2 prints rows 40, 41 and 42.
    if (CtiClusNumFirst(cluster, &first) == CFG_SUCCESS && CtiClusNumCount(cluster, &count) == CFG_SUCCESS &&
        count > 0) {
        userShow.position = first;
        userShow.lastPosition = first + count;
        userShow.step = 2;
    } else {
        ++userShow.current;
    }
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUsersByClusterNext);
}
