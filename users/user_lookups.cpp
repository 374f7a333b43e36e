// The lookups the services make of a user: one record per service with the
// fields it needs, the IAX peers and remote registrations, the SIP servers
// and the user-agent permits.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_internal.h"
#include "users/user_service.h"

using namespace users;

namespace {

// The most characters one stored remote-password part holds; PlainPart caps the stored count byte
// to this, so its output buffer needs this plus one.
constexpr uint32_t kRemPassPart = 32;
// The sipType value that UserFindSipServer accepts; rows of any other type are skipped.
constexpr uint8_t kSipTypeServer = 2;
// List item types that PermitsAt tells apart: the two rule kinds are evaluated by PermitsByRule,
// the text kind is matched item by item, and any other type refuses.
constexpr uint8_t kRuleList = 1;
constexpr uint8_t kMatchRuleList = 2;
constexpr uint8_t kTextList = 20;
// Field of a rule list's first item that holds its compiled rule bytes.
constexpr uint16_t kRuleField = 2;
// The most rule bytes read; the buffer is one byte longer and zeroed, so the scan still stops when
// all bytes are used.
constexpr uint32_t kRuleMax = 163;
constexpr uint32_t kItemTextMax = 129;
// Operator codes in a compiled rule; every other nonzero byte is read as the id of an operand
// list, so operand ids fit in one byte.
constexpr uint8_t kRuleSkip = 252;
constexpr uint8_t kRuleNot = 253;
constexpr uint8_t kRuleAnd = 254;
constexpr uint8_t kRuleOr = 255;
// Rule lists name other lists; a chain deeper than this is refused.
constexpr uint32_t kRuleDepthMax = 16;
// Shown in the HTTP lookup in place of a stored home URL of "SYS".
constexpr const char* kSharedHome = "/sys/user/sharedhome/home.html";

// Copies at most min(N - 1, inSize) bytes after zero-filling the whole buffer, so the result is
// always terminated and holds no stale bytes; with N = 33 and inSize = 40, 32 bytes are copied and
// out[32] is 0.
template <size_t N>
void CopyText(char (&out)[N], const char* in, size_t inSize) {
    std::memset(out, 0, N);
    std::memcpy(out, in, std::min(N - 1, inSize));
    out[N - 1] = '\0';
    out[strnlen(out, N - 1)] = '\0';
}

// Copies the run of neighbouring fields at [first, end) of one user record
// to another, by their offsets in the record.
void CopyFieldRun(cUserRecord& to, const cUserRecord& from, size_t first, size_t end) {
    // Copies raw bytes, so the run must lie inside the record with end not before first; the
    // static_asserts below pin the runs this file uses.
    std::memcpy(reinterpret_cast<uint8_t*>(&to) + first, reinterpret_cast<const uint8_t*>(&from) + first, end - first);
}

// The IAX peer lookup copies two runs of one-byte flags:
// iaxMaxsesBid..iaxFlag52 and iaxRouteBySd..iaxSsCfDnd.
static_assert(offsetof(cUserRecord, iaxFlag52) == offsetof(cUserRecord, iaxMaxsesBid) + 8);
// Each run ends at the field after its last flag: iaxMaxsesBid to iaxHtmlIn is 9 bytes, and
// iaxRouteBySd to iaxTrunkTs is 9 bytes. Moving or adding a field inside either run fails the
// build rather than copying the wrong bytes.
static_assert(offsetof(cUserRecord, iaxHtmlIn) == offsetof(cUserRecord, iaxFlag52) + 1);
static_assert(offsetof(cUserRecord, iaxSsCfDnd) == offsetof(cUserRecord, iaxRouteBySd) + 8);
static_assert(offsetof(cUserRecord, iaxTrunkTs) == offsetof(cUserRecord, iaxSsCfDnd) + 1);

// The enabled user of a name: 0, the table and the row.
int FindEnabled(const char* name, size_t nameSize, CTabConfClass** table, uint32_t* row) {
    *table = UserTable();
    // On this path *table is null and *row is untouched.
    if (!*table) return kTableNotPresent;
    char copy[33];
    // The name need not be terminated within nameSize; at most 32 characters are taken, so a
    // 40-byte field is cut to its first 32.
    CopyText(copy, name, std::min<size_t>(nameSize, 32));
    if (UserFindRowByName(copy, row) != kOk) return kNoUser;
    // A disabled row gives the same kNoUser as an unknown name, but *table and *row are already
    // set.
    return UserRowIsActive(*UserRowAt(**table, *row)) ? kOk : kNoUser;
}

// The stored password as UserPrefGetPassword gives it; empty for "super".
void FillPassword(const cUserRecord& user, char (&password)[33]) {
    // Cleared first, so that "super" and a failed read both leave an empty password.
    std::memset(password, 0, sizeof password);
    if (UserNameIs(user.user, "super")) return;
    // In: the buffer size. Out: what UserPrefGetPassword reports.
    uint32_t length = sizeof password;
    // A failed read may have written part of the buffer, so it is cleared again.
    if (UserPrefGetPassword(user.id, password, &length) != kOk) std::memset(password, 0, sizeof password);
    // Terminated even when all 33 bytes were filled.
    password[sizeof password - 1] = '\0';
}

// The user name in the head is the caller's input and is left as given; realName is copied
// terminated.
void FillHead(cUserLookupHead& head, const cUserRecord& user) {
    head.userId = user.id;
    CopyText(head.realName, user.realName, sizeof user.realName);
    FillPassword(user, head.password);
}

// row is itself a cUserRecord, so realName copies one-to-one without termination. Fields of row
// that neither this nor the lookup sets keep the caller's values.
void FillRowHead(cUserRowLookup& record, const cUserRecord& user) {
    record.row.id = user.id;
    std::memcpy(record.row.realName, user.realName, sizeof user.realName);
    FillPassword(user, record.password);
}

// Complemented {count; bytes} back to text; the count of characters.
uint32_t PlainPart(const uint8_t* stored, char* out) {
    // The count byte is capped, so a stored count of 40 decodes 32 bytes and the terminator lands
    // at most at out[32].
    const uint32_t count = std::min<uint32_t>(stored[0], kRemPassPart);
    uint32_t size = count;
    // size goes in as the count and comes back as the number written, which places the terminator.
    IkeComplementCopy(stored + 1, count, out, &size);
    out[size] = '\0';
    return size;
}

// Finds the enabled user of a record and tests its service: 0 and the row.
template <typename Test>
int Qualify(const char* name, size_t nameSize, Test test, const cUserRecord** user, uint32_t* row) {
    CTabConfClass* table = nullptr;
    // The test runs only on an enabled user of that name. A failing test returns kNoUser like an
    // unknown name, though *user and *row are already set.
    const int rc = FindEnabled(name, nameSize, &table, row);
    if (rc != kOk) return rc;
    *user = UserRowAt(*table, *row);
    return test(**user) ? kOk : kNoUser;
}

// Copies the chat flags and credentials as stored, with no termination added.
void FillChat(cUserChatPart& chat, const cUserRecord& user) {
    chat.chat = user.chat;
    chat.chatCopy = user.chatCopy;
    std::memcpy(chat.chatUser, user.chatUser, sizeof chat.chatUser);
    std::memcpy(chat.chatPwd, user.chatPwd, sizeof chat.chatPwd);
}

// Declared ahead because PermitsAt and PermitsByRule call each other.
bool PermitsByRule(uint32_t listId, uint8_t ruleType, const char* agent, uint32_t length, uint32_t depth);

bool PermitsAt(uint32_t listId, const char* agent, uint32_t length, uint32_t depth) {
    // The agent is checked before the list id, so an empty agent is refused even when no list is
    // set.
    if (!agent || length == 0) return false;
    // List 0 means no restriction: every non-empty agent is permitted.
    if (listId == 0) return true;
    // Depth starts at 0 and rises by one per rule operand, so a list that names itself ends false
    // at depth 17 instead of recursing without end.
    if (depth > kRuleDepthMax) return false;
    uint8_t type = 0;
    if (ListGetItemType(listId, &type) != kOk) return false;
    if (type == kRuleList || type == kMatchRuleList) return PermitsByRule(listId, type, agent, length, depth);
    if (type != kTextList) return false;
    uint32_t first = 0;
    uint32_t count = 0;
    // Items are read as the ids first to first + count - 1; a first id of 0 counts as an empty
    // list and refuses.
    if (ListGetFirstItem(listId, &first) != kOk || ListGetItemCount(listId, &count) != kOk || first == 0)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        char text[kItemTextMax] = {};
        // A failed read of any item refuses, even if a later item would have matched.
        if (ListItemText(listId, first + i, text, sizeof text, false) != kOk) return false;
        text[sizeof text - 1] = '\0';
        // The first item that ValMatchWildcardN matches against the agent permits it; a list with
        // no match refuses.
        if (ValMatchWildcardN(agent, length, text, static_cast<uint32_t>(std::strlen(text)))) return true;
    }
    return false;
}

// The compiled expression of a rule list, read from left to right. An operand
// that no rule of this type may name (a file can hold one, naming the rule
// itself) is stepped over as the list matchers step over it.
bool PermitsByRule(uint32_t listId, uint8_t ruleType, const char* agent, uint32_t length, uint32_t depth) {
    uint32_t first = 0;
    uint32_t count = 0;
    // An empty list or a rule that cannot be read refuses; so does a rule whose first byte is 0,
    // since result stays false.
    if (ListGetFirstItem(listId, &first) != kOk || ListGetItemCount(listId, &count) != kOk || first == 0 ||
        count == 0)
        return false;
    uint8_t rule[kRuleMax + 1] = {};
    uint32_t size = kRuleMax;
    if (ListItemGetField(first, kRuleField, rule, &size) != kOk) return false;
    // Evaluated strictly left to right, with no precedence: for bytes 5, 254, 253, 7, 255, 9 the
    // result is ((P5 and not P7) or P9). An operand with no operator before it replaces the
    // result, so bytes 5, 7 give just P7.
    bool result = false;
    uint8_t pending = 0;
    bool negate = false;
    for (uint32_t i = 0; i < kRuleMax && rule[i] != 0; ++i) {
        const uint8_t b = rule[i];
        if (b == kRuleSkip) continue;
        // NOT applies only to the next evaluated operand; it survives a following operator byte
        // and is cleared after that operand.
        if (b == kRuleNot) {
            negate = true;
            continue;
        }
        if (b == kRuleAnd || b == kRuleOr) {
            pending = b;
            continue;
        }
        uint8_t operandType = 0;
        // A stepped operand leaves any pending operator and NOT for the next operand. If its type
        // cannot be read it is evaluated, and PermitsAt then refuses it.
        if (ListGetItemType(b, &operandType) == kOk && ListRuleOperandStepped(ruleType, operandType)) continue;
        bool d = PermitsAt(b, agent, length, depth + 1);
        if (negate) d = !d;
        negate = false;
        result = pending == kRuleAnd ? (result && d) : pending == kRuleOr ? (result || d) : d;
        pending = 0;
    }
    return result;
}

}  // namespace

int UserLookupFtp(cUserFtpRecord* record, uint32_t* index) {
    if (!record) return kBadPointer;
    const cUserRecord* user = nullptr;
    uint32_t row = 0;
    // The name in the head is the input. Only ftp == 1 qualifies, and on any failure the record is
    // left as given.
    const int rc = Qualify(record->head.userName, sizeof record->head.userName,
                           [](const cUserRecord& u) { return u.ftp == 1; }, &user, &row);
    if (rc != kOk) return rc;
    FillHead(record->head, *user);
    std::memcpy(record->ftpHomedir, user->ftpHomedir, sizeof record->ftpHomedir);
    // Terminated here, since the stored home directory is copied raw.
    record->ftpHomedir[sizeof record->ftpHomedir - 1] = '\0';
    record->ftpProt = user->ftpProt;
    if (index) *index = row;
    return kOk;
}

int UserLookupHttp(cUserHttpRecord* record, uint32_t* index) {
    if (!record) return kBadPointer;
    const cUserRecord* user = nullptr;
    uint32_t row = 0;
    const int rc = Qualify(record->head.userName, sizeof record->head.userName,
                           [](const cUserRecord& u) { return u.http == 1; }, &user, &row);
    if (rc != kOk) return rc;
    FillHead(record->head, *user);
    record->http = user->http;
    record->httpProt = user->httpProt;
    char url[sizeof user->httpHomeUrl];
    // Copied terminated first, so the "SYS" test cannot read past the field.
    CopyText(url, user->httpHomeUrl, sizeof user->httpHomeUrl);
    if (std::strcmp(url, "SYS") == 0)
        std::snprintf(record->httpHomeUrl, sizeof record->httpHomeUrl, "SYS (%s)", kSharedHome);
    else
        CopyText(record->httpHomeUrl, url, sizeof url);
    record->httpLevel = user->httpLevel;
    if (index) *index = row;
    return kOk;
}

int UserLookupMail(cUserRowLookup* record, uint32_t* index) {
    if (!record) return kBadPointer;
    const cUserRecord* user = nullptr;
    uint32_t row = 0;
    // The name is read from row.user; only mail == 1 qualifies.
    const int rc = Qualify(record->row.user, sizeof record->row.user,
                           [](const cUserRecord& u) { return u.mail == 1; }, &user, &row);
    if (rc != kOk) return rc;
    FillRowHead(*record, *user);
    record->row.mailMbMaxsize = user->mailMbMaxsize;
    record->row.mailMsgLifetime = user->mailMsgLifetime;
    record->row.mailMbMaxmails = user->mailMbMaxmails;
    record->row.mailAuth = user->mailAuth;
    if (index) *index = row;
    return kOk;
}

int UserLookupLdap(cUserRowLookup* record, uint32_t* index) {
    if (!record) return kBadPointer;
    const cUserRecord* user = nullptr;
    uint32_t row = 0;
    // Only ldap == 1 qualifies; ldap itself is then copied, so it is always 1 in the result.
    const int rc = Qualify(record->row.user, sizeof record->row.user,
                           [](const cUserRecord& u) { return u.ldap == 1; }, &user, &row);
    if (rc != kOk) return rc;
    FillRowHead(*record, *user);
    record->row.ldap = user->ldap;
    record->row.ldapOwnAddrbook = user->ldapOwnAddrbook;
    if (index) *index = row;
    return kOk;
}

int UserLookupIax(cUserRowLookup* record, uint32_t* index) {
    if (!record) return kBadPointer;
    const cUserRecord* found = nullptr;
    uint32_t row = 0;
    // Only iax == 1 qualifies; the fields below are copied one by one onto the caller's row.
    const int rc = Qualify(record->row.user, sizeof record->row.user,
                           [](const cUserRecord& u) { return u.iax == 1; }, &found, &row);
    if (rc != kOk) return rc;
    const cUserRecord& u = *found;
    cUserRecord& r = record->row;
    FillRowHead(*record, u);
    r.iaxHost = u.iaxHost;
    r.iaxSrcadd = u.iaxSrcadd;
    r.iaxPort = u.iaxPort;
    r.iaxIpPermit = u.iaxIpPermit;
    r.iaxNumber = u.iaxNumber;
    r.iaxCgNum = u.iaxCgNum;
    r.iaxFwdCgNum = u.iaxFwdCgNum;
    std::memcpy(r.iaxContext, u.iaxContext, sizeof r.iaxContext);
    r.iaxAuth = u.iaxAuth;
    r.iaxNetstats = u.iaxNetstats;
    r.iaxTrunk = u.iaxTrunk;
    r.iaxTrunkFreq = u.iaxTrunkFreq;
    r.iaxTrunkTs = u.iaxTrunkTs;
    r.iaxChanFreq = u.iaxChanFreq;
    r.iaxCpo = u.iaxCpo;
    r.iaxRemReg = u.iaxRemReg;
    std::memcpy(r.iaxRemUser, u.iaxRemUser, sizeof r.iaxRemUser);
    // The remote password as text in place of its stored form.
    char plain[kRemPassPart + 1] = {};
    // The plain buffer is zeroed and one byte longer than a part, so an empty or short password
    // leaves zeros after the text.
    PlainPart(u.iaxRemPass, plain);
    std::memcpy(r.iaxRemPass, plain, sizeof r.iaxRemPass);
    r.iaxRemAuth = u.iaxRemAuth;
    // Copies iaxMaxsesBid through iaxFlag52, as pinned by the asserts above.
    CopyFieldRun(r, u, offsetof(cUserRecord, iaxMaxsesBid), offsetof(cUserRecord, iaxHtmlIn));
    r.iaxHtmlIn = u.iaxHtmlIn;
    r.iaxHtmlOut = u.iaxHtmlOut;
    // Copies iaxRouteBySd through iaxSsCfDnd; iaxTrunkTs, just after the run, was already set
    // above.
    CopyFieldRun(r, u, offsetof(cUserRecord, iaxRouteBySd), offsetof(cUserRecord, iaxTrunkTs));
    r.iaxLcsGroup = u.iaxLcsGroup;
    r.iaxRgIn = u.iaxRgIn;
    r.iaxCtipType = u.iaxCtipType;
    r.iaxSsVm = u.iaxSsVm;
    r.iaxCdiPermit = u.iaxCdiPermit;
    if (index) *index = row;
    return kOk;
}

int UserLookupSip(cUserSipRecord* record, uint32_t* index) {
    if (!record) return kBadPointer;
    const cUserRecord* found = nullptr;
    uint32_t row = 0;
    const int rc = Qualify(record->head.userName, sizeof record->head.userName,
                           [](const cUserRecord& u) { return u.sip == 1; }, &found, &row);
    if (rc != kOk) return rc;
    const cUserRecord& u = *found;
    cUserSipRecord& r = *record;
    FillHead(r.head, u);
    r.sip = u.sip;
    r.sipType = u.sipType;
    r.sipHost = u.sipHost;
    r.sipRemport = u.sipRemport;
    r.sipSrcadd = u.sipSrcadd;
    r.sipIpPermit = u.sipIpPermit;
    r.sipMaxsesBid = u.sipMaxsesBid;
    r.sipMaxsesIn = u.sipMaxsesIn;
    r.sipMaxsesOut = u.sipMaxsesOut;
    r.sipNumber = u.sipNumber;
    r.sipCgNum = u.sipCgNum;
    r.sipFwdCgNum = u.sipFwdCgNum;
    r.sipRouteBySd = u.sipRouteBySd;
    r.sipProvideSg = u.sipProvideSg;
    r.sipValue86 = u.sipValue86;
    r.sipChanFreq = u.sipChanFreq;
    r.sipCpoRtp = u.sipCpoRtp;
    r.sipRemReg = u.sipRemReg;
    std::memcpy(r.sipRemUser, u.sipRemUser, sizeof r.sipRemUser);
    // Zeroed first because two parts are written one after the other.
    std::memset(r.sipRemPass, 0, sizeof r.sipRemPass);
    const uint32_t head = PlainPart(u.sipRemPass, r.sipRemPass);
    // The tail starts right after the head's characters, so a head of 32 and a tail of 5 give one
    // 37-character password.
    PlainPart(u.sipRemPassTail, r.sipRemPass + head);
    std::memcpy(r.sipDomain, u.sipDomain, sizeof r.sipDomain);
    std::memcpy(r.sipRemAuthUser, u.sipRemAuthUser, sizeof r.sipRemAuthUser);
    r.sipRemRegExpiry = u.sipRemRegExpiry;
    r.sipRemoteNat = u.sipRemoteNat;
    r.sipLocalNat = u.sipLocalNat;
    r.sipExternalIp = u.sipExternalIp;
    r.sipRgIn = u.sipRgIn;
    r.sipDtmfMode = u.sipDtmfMode;
    r.sipQualify = u.sipQualify;
    r.sipKeepalive = u.sipKeepalive;
    r.sipDiscAudio = u.sipDiscAudio;
    r.sipClipRule = u.sipClipRule;
    r.sipBcTransp = u.sipBcTransp;
    r.sipFlag103 = u.sipFlag103;
    r.sipBusyNochan = u.sipBusyNochan;
    r.sipProvideHi = u.sipProvideHi;
    r.sipSs = u.sipSs;
    r.sipSsPickup = u.sipSsPickup;
    r.sipSsPresCg = u.sipSsPresCg;
    r.sipSsCfDnd = u.sipSsCfDnd;
    r.sipCpoSignalling = u.sipCpoSignalling;
    r.sipCtipType = u.sipCtipType;
    r.sipSsVm = u.sipSsVm;
    r.sipLcsGroup = u.sipLcsGroup;
    r.sipT38 = u.sipT38;
    r.sipT38Packing = u.sipT38Packing;
    r.sipT38Redund = u.sipT38Redund;
    r.sipT38RedundPck = u.sipT38RedundPck;
    std::memcpy(r.sipUa, u.sipUa, sizeof r.sipUa);
    r.sipUaPermit = u.sipUaPermit;
    r.sipT38G711 = u.sipT38G711;
    r.sipRcc = u.sipRcc;
    r.sipPrack = u.sipPrack;
    r.sipDisplayName = u.sipDisplayName;
    r.sipBusyInuse = u.sipBusyInuse;
    std::memcpy(r.sipLocport, u.sipLocport, sizeof r.sipLocport);
    r.sipOpcAutoanswer = u.sipOpcAutoanswer;
    r.sipCdiPermit = u.sipCdiPermit;
    r.sipSendQ850 = u.sipSendQ850;
    if (index) *index = row;
    return kOk;
}

int UserLookupChat(cUserChatRecord* record, uint32_t* index) {
    if (!record) return kBadPointer;
    const cUserRecord* user = nullptr;
    uint32_t row = 0;
    const int rc = Qualify(record->head.userName, sizeof record->head.userName,
                           [](const cUserRecord& u) { return u.chat == 1 && u.chatCopy == 1; }, &user, &row);
    if (rc != kOk) return rc;
    FillHead(record->head, *user);
    FillChat(record->chat, *user);
    if (index) *index = row;
    return kOk;
}

int UserLookupVo(cUserVoRecord* record, uint32_t* index) {
    if (!record) return kBadPointer;
    const cUserRecord* found = nullptr;
    uint32_t row = 0;
    // Only vo == 1 qualifies; the chat part is copied whatever its flags.
    const int rc = Qualify(record->head.userName, sizeof record->head.userName,
                           [](const cUserRecord& u) { return u.vo == 1; }, &found, &row);
    if (rc != kOk) return rc;
    const cUserRecord& u = *found;
    FillHead(record->head, u);
    FillChat(record->chat, u);
    record->vo = u.vo;
    record->voChannels = u.voChannels;
    record->voChannelsCopy = u.voChannelsCopy;
    std::memcpy(record->voPsNum, u.voPsNum, sizeof record->voPsNum);
    std::memcpy(record->voCbNum, u.voCbNum, sizeof record->voCbNum);
    std::memcpy(record->voCbCgo, u.voCbCgo, sizeof record->voCbCgo);
    record->voCdiPermit = u.voCdiPermit;
    if (index) *index = row;
    return kOk;
}

int UserCheckCpLoginById(uint16_t userId, uint32_t* index) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    uint32_t row = 0;
    // Looked up by id, not by name; an unknown id, a disabled row or a control-port level of
    // kUserCpLevelNo all give kNoUser.
    if (UserRowOfUserId(userId, &row) != kOk) return kNoUser;
    const cUserRecord& user = *UserRowAt(*table, row);
    if (!UserRowIsActive(user) || user.cpLevel == kUserCpLevelNo) return kNoUser;
    // As the control-port lookup: only "super" may have no password.
    if (!UserNameIs(user.user, "super") && (!UserPrefFind(user.id, nullptr) || UserPrefPasswordIsEmpty(user.id)))
        return kNoUser;
    if (index) *index = row;
    return kOk;
}

int UserFindIaxPeer(cUserRowLookup* record, uint32_t address, uint16_t port) {
    if (!record) return kBadPointer;
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    // Linear scan returning the first enabled IAX user whose host is a literal address equal to
    // address and whose port is port; hosts given as names never match.
    for (uint32_t i = 0; i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& u = *UserRowAt(*table, i);
        if (!UserRowIsActive(u) || u.iax != 1 || u.iaxHost.kind != cHostOrAddr::kAddress ||
            u.iaxHost.address != address || u.iaxPort != port)
            continue;
        // Only the name, id, real name and the IAX host fields are written; the rest of the row
        // keeps the caller's values.
        cUserRecord& r = record->row;
        std::memcpy(r.user, u.user, sizeof r.user);
        r.id = u.id;
        std::memcpy(r.realName, u.realName, sizeof r.realName);
        r.iax = u.iax;
        r.iaxHost = u.iaxHost;
        r.iaxPort = u.iaxPort;
        return kOk;
    }
    return kNoUser;
}

int UserListIaxRemReg(uint16_t* rows, uint32_t capacity, uint32_t* count) {
    if (!rows || !count) return kBadPointer;
    *count = 0;
    CTabConfClass* table = UserTable();
    if (!table) return kOk;
    // Stops silently once capacity rows are stored; later matches are not counted.
    for (uint32_t i = 0; i < UserDomainOf(*table)->count && *count < capacity; ++i) {
        const cUserRecord& u = *UserRowAt(*table, i);
        if (UserRowIsActive(u) && u.iax == 1 && u.iaxRemReg == 1) rows[(*count)++] = static_cast<uint16_t>(i);
    }
    return kOk;
}

uint32_t UserCountIax() {
    CTabConfClass* table = UserTable();
    uint32_t n = 0;
    // Without a table the count is 0.
    for (uint32_t i = 0; table && i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& u = *UserRowAt(*table, i);
        if (UserRowIsActive(u) && u.iax == 1) ++n;
    }
    return n;
}

bool UserIsSipByIndex(uint32_t row) {
    CTabConfClass* table = UserTable();
    // Rows past the table end give false rather than an error.
    if (!table || row >= UserDomainOf(*table)->count) return false;
    const cUserRecord& u = *UserRowAt(*table, row);
    return UserRowIsActive(u) && u.sip == 1;
}

bool UserIsSipByName(const char* name) {
    uint32_t row = 0;
    // The name goes to UserFindRowByName as given, with no length cap, so it must be terminated.
    return UserFindRowByName(name, &row) == kOk && UserIsSipByIndex(row);
}

bool UserIsSipById(uint16_t userId) {
    uint32_t row = 0;
    return UserRowOfUserId(userId, &row) == kOk && UserIsSipByIndex(row);
}

bool UserListPermitsUa(uint32_t listId, const char* agent, uint32_t length) {
    // The chain starts at depth 0.
    return PermitsAt(listId, agent, length, 0);
}

bool UserSipUaPermitted(const char* name, const char* agent, uint32_t length) {
    if (!name || !agent || length == 0) return false;
    CTabConfClass* table = UserTable();
    uint32_t row = 0;
    // The row's own sipUaPermit list is used; its enabled state and sip flag are not tested here,
    // and a list id of 0 permits any agent.
    if (!table || UserFindRowByName(name, &row) != kOk) return false;
    return UserListPermitsUa(UserRowAt(*table, row)->sipUaPermit, agent, length);
}

const char* UserFindSipServer(const char* domain, const char* remoteUser) {
    CTabConfClass* table = UserTable();
    if (!table || !domain || !remoteUser) return nullptr;
    uint32_t domainAddress = 0;
    // The domain may be a dotted IPv4 address, which lets it match a server by its host address as
    // well as by name.
    const bool domainIsAddress = ValParseIPv4(domain, &domainAddress);
    for (uint32_t i = 0; i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& u = *UserRowAt(*table, i);
        if (!UserRowIsActive(u) || u.sip != 1 || u.sipType != kSipTypeServer) continue;
        char remote[sizeof u.sipRemUser];
        CopyText(remote, u.sipRemUser, sizeof u.sipRemUser);
        char stored[sizeof u.sipDomain];
        CopyText(stored, u.sipDomain, sizeof u.sipDomain);
        // The remote user must match first; rows whose domain is "SYS" never match by domain or
        // address.
        if (UserNameCompare(remote, remoteUser) != 0 || std::strcmp(stored, "SYS") == 0) continue;
        if (UserNameCompare(stored, domain) == 0 ||
            (domainIsAddress && u.sipHost.kind == cHostOrAddr::kAddress && u.sipHost.address == domainAddress))
            return u.user;
    }
    return nullptr;
}
