// CP levels, the lookups the services make by user name, the remote
// passwords, and the repairs of the user rows after a load.
#include "users/user_service.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "lists/list_service.h"
#include "users/user_internal.h"

using namespace users;

namespace {

// CP levels: short and long keyword.
constexpr cKeywordRow kCpLevels[] = {
    {kUserCpLevelNo, nullptr, "NO", "NO"},
    {kUserCpLevelUser, nullptr, "USER", "USER"},
    {kUserCpLevelAdmin, nullptr, "ADMIN", "ADMINISTRATOR"},
    {kUserCpLevelSuper, nullptr, "SUPER", "SUPERUSER"},
};
// Four rows, one per CP level; both keyword lookups below search exactly this many.
constexpr uint32_t kCpLevelCount = sizeof(kCpLevels) / sizeof(kCpLevels[0]);

// A PPP-RES of this value matches every port, whether it is stored on the user or asked for by the
// caller.
constexpr uint16_t kAnyPppRes = 0xFFFD;
constexpr uint16_t kOpcMainInterface = 139;
constexpr uint16_t kSipRemPassParam = 91;
// Each stored half of SIP-REM-PASS is a count byte and up to 32 complemented characters, so the
// whole password holds at most 64.
constexpr uint32_t kRemPassPart = 32;
constexpr uint16_t kCtiSipType = 618;

// Copies exactly min(N - 1, inSize) bytes after zero-filling, so the result is always terminated.
// For example, N = 33 and inSize = 40 copy 32 bytes and leave out[32] as 0. The source must have
// that many readable bytes.
template <size_t N>
void CopyName(char (&out)[N], const char* in, size_t inSize) {
    std::memset(out, 0, N);
    std::memcpy(out, in, std::min(N - 1, inSize));
}

// The found, enabled user of a record's name: 0 and the row.
int FindEnabled(const char* name, CTabConfClass** table, uint32_t* row) {
    *table = UserTable();
    if (!*table) return kTableNotPresent;
    // The record's name is bounded to 32 characters and terminated before the search, since the
    // caller's field may lack a terminator.
    char copy[33];
    CopyName(copy, name, 32);
    if (UserFindRowByName(copy, row) != kOk) return kNoUser;
    // An existing but disabled user gives the same code as an unknown name.
    return UserRowIsActive(*UserRowAt(**table, *row)) ? kOk : kNoUser;
}

// Reads parameter param of resource number 1 of the type. Any nonzero result returns the fallback,
// whatever the call left in value.
uint8_t ReadByte(uint16_t type, uint16_t param, uint8_t fallback) {
    uint8_t value = fallback;
    uint32_t length = sizeof value;
    if (ResGetPortParam(type, 1, param, &value, &length) != 0) value = fallback;
    return value;
}

uint16_t ReadU16(uint16_t type, uint16_t param, uint16_t fallback) {
    uint16_t value = fallback;
    uint32_t length = sizeof value;
    if (ResGetPortParam(type, 1, param, &value, &length) != 0) value = fallback;
    return value;
}

// Complemented text {count; bytes} back to plain text; returns the count.
uint32_t PlainPart(const uint8_t* stored, char* out) {
    // A count byte above 32 reads as 32, so each half writes at most 32 characters plus a
    // terminator into out.
    const uint32_t count = std::min<uint32_t>(stored[0], kRemPassPart);
    uint32_t size = count;
    IkeComplementCopy(stored + 1, count, out, &size);
    // The terminator goes at the size the copy reports, so a following half can start writing
    // exactly there.
    out[size] = '\0';
    return size;
}

}  // namespace

const char* UserCpLevelName(uint8_t level) {
    // Unknown levels give "UNKNOWN" here and "NA" in the short form below.
    const cKeywordRow* row = KwRowByKey(level, kCpLevels, kCpLevelCount);
    return row ? row->longKeyword : "UNKNOWN";
}

const char* UserCpLevelShortName(uint8_t level) {
    const cKeywordRow* row = KwRowByKey(level, kCpLevels, kCpLevelCount);
    return row ? row->shortKeyword : "NA";
}

// Accepts a level by either keyword but refuses NO, since NO can never be a login level; *level is
// untouched on failure.
bool UserCpLevelParseLogin(const char* text, uint8_t* level) {
    if (!text || !level) return false;
    const cKeywordRow* row = KwRowByName(text, kCpLevels, kCpLevelCount);
    if (!row || row->key == kUserCpLevelNo) return false;
    *level = static_cast<uint8_t>(row->key);
    return true;
}

// Unlike the login parse, this accepts NO; *level is written only on success.
int UserCpLevelParse(const char* text, uint8_t* level) {
    if (!text || !level) return kBadValue;
    const cKeywordRow* row = KwRowByName(text, kCpLevels, kCpLevelCount);
    if (!row) return kBadValue;
    *level = static_cast<uint8_t>(row->key);
    return kOk;
}

int UserLookupCp(cUserLoginRecord* record, uint32_t* index) {
    if (!record) return kBadPointer;
    CTabConfClass* table = nullptr;
    uint32_t row = 0;
    const int rc = FindEnabled(record->userName, &table, &row);
    if (rc != kOk) return rc;
    const cUserRecord& user = *UserRowAt(*table, row);
    const bool super = UserNameIs(user.user, "super");
    // The NO-level check applies even to "super".
    if (user.cpLevel == kUserCpLevelNo) return kNoUser;
    // "super" with an empty password passes: the way in once LOGIN-MODE
    // leaves LEGACY; every other user needs a password.
    if (!super && (UserPrefPasswordIsEmpty(user.id) || !UserPrefFind(user.id, nullptr))) return kNoUser;
    // Looked up again because "super" may pass without a preference row, leaving pref null.
    const cUserPrefRecord* pref = UserPrefFind(user.id, nullptr);
    record->userId = user.id;
    CopyName(record->realName, user.realName, sizeof user.realName);
    std::memset(record->password, 0, sizeof record->password);
    // Only kind 2 holds complemented text that can be turned back to plain text. For any other
    // kind, and for "super", password stays empty and the digest below carries the secret.
    if (!super && pref && pref->pwd.kind == 2) {
        // Clamping to 32 keeps the zeroed last byte as the terminator.
        uint32_t size = std::min<uint32_t>(pref->pwd.length, sizeof record->password - 1);
        ValComplementCopy(pref->pwd.value, size, record->password, &size);
    }
    record->cpLevel = user.cpLevel;
    record->pref1 = user.sshIpPermit;
    record->pref2 = user.telnetIpPermit;
    // The whole stored password record is copied, whatever its kind; without a preference row the
    // digest is initialised instead.
    if (pref)
        record->digest = pref->pwd;
    else
        record->digest.Init();
    if (index) *index = row;
    return kOk;
}

bool users::UserPppResMatches(const cUserRecord& user, uint16_t port) {
    // With PPP-RES ANY on either side, any port matches. With no list, the port must equal the
    // stored value exactly: a stored 5 matches port 5 only.
    if (user.pppRes == kAnyPppRes || port == kAnyPppRes) return true;
    if (user.pppResList == 0) return port == user.pppRes;
    uint16_t type = 0;
    uint16_t number = 0;
    // A port without a resource fails the list match.
    if (PortGetResource(port, &type, &number) != CFG_SUCCESS) return false;
    return ListMatchResource(user.pppResList, type, number);
}

int UserLookupPpp(cUserPppRecord* record, uint32_t* index) {
    if (!record) return kBadPointer;
    CTabConfClass* table = nullptr;
    uint32_t row = 0;
    const int rc = FindEnabled(record->userName, &table, &row);
    if (rc != kOk) return rc;
    const cUserRecord& user = *UserRowAt(*table, row);
    if (user.ppp != 1) return kNoUser;
    // The asked protocols must be a subset of the user's. Asking 0x03 of a user with 0x01 gives
    // 0x01 != 0x03 and is refused; asking 0 skips the test.
    if (record->pppAuth != 0 && (record->pppAuth & user.pppAuth) != record->pppAuth) return kNoUser;
    if (!UserPppResMatches(user, record->pppRes)) return kNoUser;
    record->userId = user.id;
    CopyName(record->realName, user.realName, sizeof user.realName);
    std::memset(record->password, 0, sizeof record->password);
    // "super" always gets an empty password here.
    if (!UserNameIs(user.user, "super")) {
        if (const cUserPrefRecord* pref = UserPrefFind(user.id, nullptr)) {
            uint32_t size = std::min<uint32_t>(pref->pwd.length, sizeof record->password - 1);
            // Kind 2 is decoded back to text; any other kind is copied as raw bytes, bounded to
            // 32.
            if (pref->pwd.kind == 2)
                ValComplementCopy(pref->pwd.value, size, record->password, &size);
            else
                std::memcpy(record->password, pref->pwd.value, size);
        }
    }
    record->ppp = user.ppp;
    record->pppResList = user.pppResList;
    record->pppAuth = user.pppAuth;
    record->pppNeigh = user.pppNeigh;
    record->pppMask = user.pppMask;
    record->pppRoute[0] = user.pppRoute[0];
    record->pppRoute[1] = user.pppRoute[1];
    if (index) *index = row;
    return kOk;
}

int UserSetSipRemPass(uint32_t row, const char* text) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    if (row >= table->GetCapacity() || !table->GetRow(row)) return kBadIndex;
    if (!text) return kBadValue;
    // The scan stops after 65 bytes, so an unterminated text is read no further, and a length of
    // 65 means it is too long.
    const size_t length = strnlen(text, 2 * kRemPassPart + 1);
    if (length > 2 * kRemPassPart) return kBadLength;
    for (size_t i = 0; i < length; ++i)
        if (text[i] < 33 || text[i] > 126) return kBadValue;
    // Zero-filled so unused bytes are zero and the byte-wise compare below sees equal passwords as
    // equal.
    uint8_t first[33] = {};
    uint8_t second[33] = {};
    // 40 characters split as head 32 and tail 8; 20 characters give head 20 and tail 0, which
    // stores an empty second half.
    const uint32_t head = static_cast<uint32_t>(std::min<size_t>(length, kRemPassPart));
    const uint32_t tail = static_cast<uint32_t>(length - head);
    uint32_t size = head;
    IkeComplementCopy(text, head, first + 1, &size);
    first[0] = static_cast<uint8_t>(head);
    size = tail;
    IkeComplementCopy(text + head, tail, second + 1, &size);
    second[0] = static_cast<uint8_t>(tail);
    cUserRecord& user = *UserRowAt(*table, row);
    // Storing the same value again returns without a change notification.
    if (std::memcmp(user.sipRemPass, first, sizeof first) == 0 &&
        std::memcmp(user.sipRemPassTail, second, sizeof second) == 0)
        return kOk;
    std::memcpy(user.sipRemPass, first, sizeof first);
    std::memcpy(user.sipRemPassTail, second, sizeof second);
    // One notification under SIP-REM-PASS covers both halves.
    table->OnParamChanged(row, kSipRemPassParam);
    return kOk;
}

int UserGetSipRemPass(uint32_t row, char* buffer, uint32_t length) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    if (row >= table->GetCapacity() || !table->GetRow(row)) return kBadIndex;
    // 65 bytes hold two full halves and the terminator.
    if (!buffer || length < 2 * kRemPassPart + 1) return kBadPointer;
    const cUserRecord& user = *UserRowAt(*table, row);
    const uint32_t head = PlainPart(user.sipRemPass, buffer);
    // The tail starts on the head's terminator, joining the halves into one text.
    PlainPart(user.sipRemPassTail, buffer + head);
    return kOk;
}

int UserPrefGetField(uint16_t userId, uint16_t paramId, void* buffer, uint32_t* length) {
    uint32_t row = 0;
    // A missing preference row returns the find's code; the table call is not reached.
    const int rc = UserPrefFindRow(userId, &row);
    return rc != kOk ? rc : TabGetParam(kUserPrefTableId, row, paramId, buffer, length);
}

int UserPrefSetField(uint16_t userId, uint16_t paramId, void* data, uint32_t* length) {
    uint32_t row = 0;
    const int rc = UserPrefFindRow(userId, &row);
    return rc != kOk ? rc : TabSetParam(kUserPrefTableId, row, paramId, data, length);
}

namespace {

// The first interface of the user other than the current one, or 255.
uint8_t NextOpcInterface(const cUserRecord& user, uint8_t current) {
    // Candidates are tried in the order 1, 4, 2, 3, 5. A user with services 2 and 4 whose current
    // interface is 4 gets 2.
    for (uint8_t candidate : {1, 4, 2, 3, 5})
        if (candidate != current && UserRowHasService(user, candidate)) return candidate;
    return 255;
}

}  // namespace

int UserOpcInterfaceReadable(uint32_t row) {
    CTabConfClass* table = UserTable();
    if (!table || row >= table->GetCapacity() || !table->GetRow(row)) return kBadPointer;
    uint8_t current = 0;
    uint32_t length = 1;
    // The value read is discarded; only the read's result code is returned.
    return UserPrefGetField(UserRowAt(*table, row)->id, kOpcMainInterface, &current, &length);
}

int UserChooseOpcInterface(uint32_t row, uint8_t interface) {
    CTabConfClass* table = UserTable();
    if (!table || row >= table->GetCapacity() || !table->GetRow(row)) return kBadPointer;
    const cUserRecord& user = *UserRowAt(*table, row);
    uint8_t current = 0;
    uint32_t length = 1;
    int rc = UserPrefGetField(user.id, kOpcMainInterface, &current, &length);
    if (rc != kOk) return rc;
    // The stored choice is kept unless it is the interface being given up or is unset (255).
    if (current != interface && current != 255) return kOk;
    // The result may be 255 when the user has no other service; it is stored all the same.
    uint8_t chosen = NextOpcInterface(user, current);
    // Reset because the read may have changed length.
    length = 1;
    return UserPrefSetField(user.id, kOpcMainInterface, &chosen, &length);
}

int UserSipAfterLoad() {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    // The three SIP system values are read once, before the loop; the fallbacks apply when a read
    // fails.
    const uint8_t rccInverse = ReadByte(kCtiSipType, 67, 0);
    const uint16_t expiry = ReadU16(kCtiSipType, 29, 120);
    const uint8_t displayName = ReadByte(kCtiSipType, 25, 0);
    // Every slot up to the capacity is repaired, used or not.
    for (uint32_t i = 0; i < table->GetCapacity(); ++i) {
        cUserRecord& user = *UserRowAt(*table, i);
        // The derived flags make each repair happen once per row, so running again leaves repaired
        // rows unchanged.
        if (user.sipRccDerived == 0) {
            if (user.sipRccInverse == 255) user.sipRccInverse = rccInverse;
            // RCC is the inverse of the old field: 0 gives 1, and any other value gives 0.
            user.sipRcc = user.sipRccInverse == 0 ? 1 : 0;
            user.sipPrack = 1;
            user.sipRccDerived = 1;
        }
        // An expiry of 0 counts as unset and takes the system value, or 120 when that read fails.
        if (user.sipRemRegExpiry == 0) user.sipRemRegExpiry = expiry;
        if (user.sipDisplayNameDerived == 0) {
            // An old display-name value of 255 takes the system value before it is copied across.
            if (user.sipDisplayNameOld == 255) user.sipDisplayNameOld = displayName;
            user.sipDisplayName = user.sipDisplayNameOld;
            user.sipDisplayNameDerived = 1;
        }
        if (user.sipSendQ850Derived == 0) {
            user.sipSendQ850 = 1;
            user.sipSendQ850Derived = 1;
        }
    }
    return kOk;
}

int UserOpcAfterLoad() {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    // The one-byte length passed to TabSetParam below relies on this field width.
    static_assert(sizeof(cUserPrefRecord::opcMainInterface) == 1);
    // Only rows below the domain's count are visited, and of those only enabled users.
    for (uint32_t i = 0; i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& user = *UserRowAt(*table, i);
        if (!UserRowIsActive(user)) continue;
        uint32_t prefRow = 0;
        const cUserPrefRecord* pref = UserPrefFind(user.id, &prefRow);
        // Only users that have a preference row whose main interface is still unset are chosen
        // for.
        if (!pref || pref->opcMainInterface != 255) continue;
        // 255 stored over 255 changes nothing; any other choice goes
        // through the checked setter with its change marks.
        uint8_t chosen = NextOpcInterface(user, 255);
        if (chosen == 255) continue;
        uint32_t length = 1;
        // A failing set is ignored, and the loop goes on with the next user.
        TabSetParam(kUserPrefTableId, prefRow, kOpcMainInterface, &chosen, &length);
    }
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    // The big tables are saved only when the table save succeeds and reports a modification.
    if (TabSaveModified(kUserPrefTableId, &modified, &refreshed) && modified) CfgSaveBigTables();
    return kOk;
}
