// Finding, adding, cloning, deleting, enabling and disabling users, their
// group lists, and the names of the users that hold a CTI port or cluster.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/os/calendar.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_service.h"
#include "lists/list_service.h"
#include "users/user_internal.h"
#include "users/user_service.h"
#include "cti/services/cti_service.h"
#include "services/srv_service.h"

namespace users {

namespace {

// UserDelete returns the entry at the index UserBuiltInIndex gives for a built-in user, so each
// deletable-protected built-in gets its own refusal code here, one per index 0 to 2.
constexpr int kCannotDelete[] = {110, 112, 114};
constexpr int kNameConflictsRealName = 199;
constexpr int kSuperNoClone = 411;
constexpr int kVoLimitOff = 406;
constexpr int kGroupListed = 193;
constexpr int kGroupAbsent = 194;
constexpr int kGroupsFull = 41;
constexpr int kReservedName = 104;
constexpr int kAnonymousName = 105;
// Names run from 1 to 32 characters; UserCheckName reads at most 33 bytes with strnlen, so an
// over-long or unterminated name is caught without scanning it all.
constexpr uint32_t kNameMax = 32;
// Parameter index of the act flag, passed to OnParamChanged and SetParam.
constexpr uint8_t kActParam = 4;
// Parameter index of the group list, passed to OnParamChanged.
constexpr uint16_t kGroupParam = 5;

// Binary search over the first count entries of an order; the hit or the
// lower bound.
bool Search(const uint8_t* const* order, uint32_t count, size_t fieldOffset, const char* text, uint32_t* at) {
    // Half-open range [low, high): the result is the first position whose name does not compare
    // below text, from 0 up to count.
    uint32_t low = 0;
    uint32_t high = count;
    while (low < high) {
        // Written as low plus half the gap so low + high cannot overflow.
        const uint32_t middle = low + (high - low) / 2;
        const int c = UserNameCompare(reinterpret_cast<const char*>(order[middle] + fieldOffset), text);
        if (c < 0)
            low = middle + 1;
        else
            high = middle;
    }
    *at = low;
    // With equal names the lower bound lands on the first of them; e.g. names ann, bob, carl:
    // "bob" gives 1 and true, "bill" gives 1 and false, "zed" gives 3 and false.
    return low < count && UserNameCompare(reinterpret_cast<const char*>(order[low] + fieldOffset), text) == 0;
}

// The rows in the order of the names: the table's own row array, read in
// place (no copy per search).
const uint8_t* const* RowOrder(CTabConfClass& table, uint32_t count) {
    // Returns null when count exceeds the table's capacity; FindRow then reports kNoUser and
    // InsertSorted keeps position 0.
    return count <= table.GetCapacity() ? table.RowArray() : nullptr;
}

// The row returned is the position of the name in the table's row array, found by binary search
// over the first count entries.
int FindRow(CTabConfClass& table, const char* name, uint32_t* row) {
    const cUserDomain& domain = *UserDomainOf(table);
    // A null or empty name or an empty table is kNoUser before any search.
    if (!name || !*name || domain.count == 0) return kNoUser;
    const uint8_t* const* order = RowOrder(table, domain.count);
    uint32_t at = 0;
    if (!order || !Search(order, domain.count, offsetof(cUserRecord, user), name, &at)) return kNoUser;
    if (row) *row = at;
    return kOk;
}

int FindRealName(CTabConfClass& table, const char* text, uint32_t* row) {
    const cUserDomain& domain = *UserDomainOf(table);
    if (!text || !*text || domain.count == 0) return kNoUser;
    uint32_t at = 0;
    // realNames holds row pointers kept in REAL-NAME order; the hit is mapped back to a row number
    // by a second search on that record's user name.
    if (!Search(domain.realNames.data(), domain.count, offsetof(cUserRecord, realName), text, &at)) return kNoUser;
    return FindRow(table, reinterpret_cast<const cUserRecord*>(domain.realNames[at])->user, row);
}

// Puts the prepared row at position count into both orders.
uint32_t InsertSorted(CTabConfClass& table, cUserDomain& domain) {
    // The caller has already filled the row at position count; count itself is raised only after
    // both orders have taken it in.
    const uint32_t count = domain.count;
    uint8_t* row = table.GetRow(count);
    const cUserRecord& user = *reinterpret_cast<const cUserRecord*>(row);
    uint32_t p = 0;
    if (count > 0) {
        if (const uint8_t* const* order = RowOrder(table, count))
            Search(order, count, offsetof(cUserRecord, user), user.user, &p);
        // The new row's pointer moves from the end to p, shifting rows p..count-1 up one; the
        // stamps are rotated the same way so stamp p follows it.
        table.MoveRowPointer(count, p);
        std::rotate(domain.stamps.begin() + p, domain.stamps.begin() + count, domain.stamps.begin() + count + 1);
        uint32_t q = 0;
        // Lower bound q in the real-name order, found with the new user's name as the search text.
        Search(domain.realNames.data(), count, offsetof(cUserRecord, realName), user.user, &q);
        auto free = std::find(domain.realNames.begin() + count, domain.realNames.end(), row);
        // The new row's pointer is somewhere in the unused tail; swapping it to position count
        // lets the rotate carry exactly that pointer to q.
        if (free != domain.realNames.end()) std::iter_swap(free, domain.realNames.begin() + count);
        // E.g. count 3, q 1: a, b, c, new becomes a, new, b, c.
        std::rotate(domain.realNames.begin() + q, domain.realNames.begin() + count,
                    domain.realNames.begin() + count + 1);
    }
    // With count 0 nothing moves and the row stays at position 0, with p 0.
    ++domain.count;
    domain.stamps[p] = CalNowSecs1980(nullptr);
    // Called after count has risen, with the insert position, so the domain's maps can follow the
    // rows moved up from p.
    UserMapsShiftUp(domain, p);
    return p;
}

// Steps common to adding and cloning: the name rules and a free id.
int PrepareNew(CTabConfClass& table, const char* name, uint32_t* row, uint16_t* id) {
    // Order of checks: name rules, an existing user name, a clash with another user's REAL-NAME,
    // the preference table, then a free id.
    const int rc = UserCheckName(name);
    if (rc != kOk) return rc;
    if (FindRow(table, name, nullptr) == kOk) return kUserExists;
    uint32_t other = 0;
    if (FindRealName(table, name, &other) == kOk) {
        // On a REAL-NAME clash the caller's row output receives the row of the user holding that
        // real name.
        if (row) *row = other;
        return kNameConflictsRealName;
    }
    if (!UserPrefTable()) return kTableNotPresent;
    *id = UserTableFirstFreeId();
    // A free id of 0 means none is left, reported as a full table.
    return *id == 0 ? kTableFull : kOk;
}

void SetVoOff(cUserRecord& user) {
    // VO is switched off and the current voChannels value is kept in voChannelsCopy.
    user.vo = 0;
    user.voChannelsCopy = user.voChannels;
}

int Activate(CTabConfClass& table, uint32_t row) {
    cUserDomain& domain = *UserDomainOf(table);
    // Only rows below count are users; others are kBadIndex.
    if (row >= domain.count) return kBadIndex;
    cUserRecord& user = *UserRowAt(table, row);
    // An already active row changes nothing and counts nothing twice.
    if (user.act != 0) return kOk;
    user.act = 1;
    table.OnParamChanged(row, kActParam);
    // The super user only has its SSH and Telnet permits cleared; it is not counted for VO and
    // gets no IAX or SIP number.
    if (UserNameIs(user.user, "super")) {
        user.sshIpPermit = user.telnetIpPermit = 0;
        return kOk;
    }
    int result = kOk;
    // With voCount already at kVoUserLimit the user is still activated, but with VO off and code
    // kVoLimitOff returned.
    if (user.vo == 1 && domain.voCount >= kVoUserLimit) {
        SetVoOff(user);
        result = kVoLimitOff;
    }
    // Tested again after the limit check, so only a user still on VO is counted.
    if (user.vo == 1) {
        ++domain.voCount;
        CtiVoSetRuntimeState();
        CtiVoRebuildNumberLists();
    }
    // Registration follows setting act, since the registration's Qualifies test requires
    // UserRowIsActive.
    UserIaxNumberAdd(row);
    UserSipNumberAdd(row);
    return result;
}

int Deactivate(CTabConfClass& table, uint32_t row) {
    cUserDomain& domain = *UserDomainOf(table);
    if (row >= domain.count) return kBadIndex;
    cUserRecord& user = *UserRowAt(table, row);
    // An inactive row returns kOk without touching the counter or the registrations.
    if (!UserRowIsActive(user)) return kOk;
    // VO state is read while the user is still active, so the counter drop matches what Activate
    // counted.
    const bool counted = UserRowVoActive(user);
    user.act = 0;
    table.OnParamChanged(row, kActParam);
    if (UserNameIs(user.user, "super")) {
        user.sshIpPermit = user.telnetIpPermit = 0;
        return kOk;
    }
    // The guard keeps voCount from wrapping below zero.
    if (counted && domain.voCount > 0) --domain.voCount;
    CtiVoSetRuntimeState();
    CtiVoRebuildNumberLists();
    UserIaxNumberRemove(row);
    UserSipNumberRemove(row);
    return kOk;
}

}  // namespace

namespace {

// The group list of a row, read and written whole.
struct cGroups {
    // Up to ten group ids; the first 0 ends the list.
    uint16_t ids[10];
};
cGroups GroupsOf(const cUserRecord& user) {
    cGroups groups;
    std::memcpy(groups.ids, user.group, sizeof groups.ids);
    return groups;
}

int AddGroup(CTabConfClass& table, uint32_t row, uint16_t group) {
    // The row is checked against the capacity, not the user count.
    if (row >= table.GetCapacity()) return kBadIndex;
    cUserRecord& user = *UserRowAt(table, row);
    // An unused row is left alone and reported as kOk.
    if (user.used != 1) return kOk;
    cGroups groups = GroupsOf(user);
    uint32_t i = 0;
    // Stops at the first 0; a group already listed before it gives kGroupListed.
    for (; i < std::size(groups.ids) && groups.ids[i] != 0; ++i)
        if (groups.ids[i] == group) return kGroupListed;
    // All ten slots filled gives kGroupsFull.
    if (i == std::size(groups.ids)) return kGroupsFull;
    groups.ids[i] = group;
    // Everything after the new entry is zeroed, so the list stays terminated; e.g. 3, 7, 0 … plus
    // 9 gives 3, 7, 9, 0 ….
    std::fill(groups.ids + i + 1, std::end(groups.ids), 0);
    std::memcpy(user.group, groups.ids, sizeof groups.ids);
    table.OnParamChanged(row, kGroupParam);
    return kOk;
}

int RemoveGroup(CTabConfClass& table, uint32_t row, uint16_t group) {
    if (row >= table.GetCapacity()) return kBadIndex;
    cUserRecord& user = *UserRowAt(table, row);
    if (user.used != 1) return kOk;
    const cGroups groups = GroupsOf(user);
    // Kept entries are packed forward into a zeroed array, removing every copy of the group.
    uint16_t kept[std::size(groups.ids)] = {};
    uint32_t n = 0;
    for (uint16_t g : groups.ids)
        if (g != group) kept[n++] = g;
    // n counts every kept slot, zeros included, so 10 means nothing matched; e.g. 3, 7, 9, 0 …
    // minus 7 gives 3, 9, 0 … with n 9.
    if (n == std::size(groups.ids)) return kGroupAbsent;
    std::memcpy(user.group, kept, sizeof kept);
    table.OnParamChanged(row, kGroupParam);
    return kOk;
}

}  // namespace

int UserReleaseListRefs(const cUserRecord& user) {
    // Room for the twelve list references a user row can hold: seven single fields and five CDI
    // permits.
    uint8_t ids[12] = {};
    uint32_t n = 0;
    const auto add = [&](uint8_t id, bool holds) {
        if (holds) ids[n++] = id;
    };
    add(user.pppResList, user.pppResList != 0);
    // For the SSH and Telnet permits only ids 1 to 250 count as list references.
    add(user.sshIpPermit, user.sshIpPermit >= 1 && user.sshIpPermit <= 250);
    add(user.telnetIpPermit, user.telnetIpPermit >= 1 && user.telnetIpPermit <= 250);
    add(user.iaxIpPermit.list, user.iaxIpPermit.list != 0);
    add(user.sipIpPermit.list, user.sipIpPermit.list != 0);
    add(user.sipUaPermit, user.sipUaPermit != 0);
    // An OPC view of 0 or 255 holds no list.
    add(user.opcView, user.opcView != 0 && user.opcView != 255);
    for (uint8_t id : {user.ctipCdiPermit, user.clusCdiPermit, user.iaxCdiPermit, user.sipCdiPermit,
                       user.voCdiPermit})
        add(id, id != 0);
    // Every reference goes, the first failure is reported.
    int first = kOk;
    // Every collected reference is released even after a failure; only the first failure code is
    // returned.
    for (uint32_t i = 0; i < n; ++i) {
        const int rc = ListRelease(ids[i]);
        if (rc != kOk && first == kOk) first = rc;
    }
    return first;
}

int UserDeleteRow(CTabConfClass& table, uint32_t row) {
    cUserDomain& domain = *UserDomainOf(table);
    // Checks run capacity first, then an empty table, then a row beyond the users.
    if (row >= table.GetCapacity()) return kBadIndex;
    if (domain.count == 0) return kTableEmpty;
    if (row >= domain.count) return kBadIndex;
    uint8_t* rowPtr = table.GetRow(row);
    cUserRecord& user = *reinterpret_cast<cUserRecord*>(rowPtr);
    UserReleaseListRefs(user);
    // The port map and cluster map slots of this user are cleared only for indexes inside the
    // maps.
    if (user.ctip >= 1 && user.ctip < kPortMapEntries) domain.portMap[user.ctip] = kMapNone;
    if (user.clus >= 1 && user.clus < kClusMapEntries) {
        domain.clusMap[user.clus] = kMapNone;
        CtiClusRelease(user.clus);
    }
    UserPrefDelete(user.id);
    // Name, id and VO state are taken now because UserRowSetDefaults below wipes the row, and the
    // cleanup calls at the end need them.
    char name[sizeof user.user];
    std::memcpy(name, user.user, sizeof name);
    name[sizeof name - 1] = '\0';
    const uint16_t id = user.id;
    const bool counted = UserRowVoActive(user);
    const uint32_t count = domain.count;
    // The row leaves both orders by pointer, so equal REAL-NAMEs do not matter.
    auto real = std::find(domain.realNames.begin(), domain.realNames.begin() + count, rowPtr);
    // The row's pointer is rotated to the last used position of the real-name order.
    if (real != domain.realNames.begin() + count) std::rotate(real, real + 1, domain.realNames.begin() + count);
    std::rotate(domain.stamps.begin() + row, domain.stamps.begin() + row + 1, domain.stamps.begin() + count);
    // The deleted row goes to the last used position; rowPtr and user still address its bytes,
    // which are then reset and fall outside the lowered count.
    table.MoveRowPointer(row, count - 1);
    UserRowSetDefaults(user);
    --domain.count;
    if (counted && domain.voCount > 0) --domain.voCount;
    // Signalled after count has dropped, so the table is seen without the deleted row.
    table.OnTableChanged();
    // Maps adjusted with the removed position, after the count change, mirroring UserMapsShiftUp
    // in InsertSorted.
    UserMapsShiftDown(domain, row);
    CtiCfDeleteOwnerRules(1, id);
    CtiIaxDeleteUser(name);
    CtiSipDeleteUser(name);
    CtiVrForgetUser(name);
    CtiVoSetRuntimeState();
    CtiVoDeleteUser(id);
    FtpRightsDeleteUser(name);
    HttpRightsDeleteUser(name);
    LdapRightsDeleteUser(name);
    ListDropLocalOpcUser(name);
    return kOk;
}

}  // namespace users

using namespace users;

int UserCheckName(const char* text) {
    if (!text) return kBadValue;
    // The reserved names and the anonymous names are rejected with their own codes before the
    // length and character tests.
    for (const char* reserved : {"*", "#", "N/A", "A", "ALL"})
        if (UserNameIs(text, reserved)) return kReservedName;
    for (const char* dropped : {"anonymous", "any-authenticated"})
        if (UserNameIs(text, dropped)) return kAnonymousName;
    const size_t length = strnlen(text, kNameMax + 1);
    if (length == 0 || length > kNameMax) return kBadLength;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Only printable ASCII 33 to 126 passes, minus the listed punctuation; e.g. "a b" fails at
        // the space, code 32.
        if (c < 33 || c > 126 || std::strchr("\"*/:<>?\\|", c)) return kOutOfRange;
    }
    return kOk;
}

int UserFindRowByName(const char* name, uint32_t* row) {
    CTabConfClass* table = UserTable();
    return table ? FindRow(*table, name, row) : kTableNotPresent;
}

bool UserFindByName(const char* name, uint32_t* row) { return UserFindRowByName(name, row) == kOk; }

int UserFindByRealName(const char* text, uint32_t* row) {
    CTabConfClass* table = UserTable();
    return table ? FindRealName(*table, text, row) : kTableNotPresent;
}

int UserRowOfUserId(uint16_t id, uint32_t* row) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    const cUserPrefRecord* pref = UserPrefFind(id, nullptr);
    if (!pref) return kNoUser;
    char name[sizeof pref->userName];
    // The preference record's name is copied and terminated at the last byte before the name
    // search.
    std::memcpy(name, pref->userName, sizeof name);
    name[sizeof name - 1] = '\0';
    return FindRow(*table, name, row);
}

cUserIdFinder::cUserIdFinder(uint32_t lookups) {
    CTabConfClass* table = UserTable();
    if (!table) return;
    const uint32_t count = UserDomainOf(*table)->count;
    // The index costs a pass over the users; a search, a dozen compares of
    // names here and there.
    if (count == 0 || count > table->GetCapacity() || static_cast<uint64_t>(lookups) * 4 < count) return;
    const uint8_t* const* order = table->RowArray();
    uint16_t top = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // A missing row pointer leaves the finder unindexed, so every lookup searches.
        if (!order[i]) return;
        const cUserRecord& user = *reinterpret_cast<const cUserRecord*>(order[i]);
        // The search by name finds the first of equal names only in the name order.
        if (i > 0 && UserNameCompare(reinterpret_cast<const cUserRecord*>(order[i - 1])->user, user.user) > 0) return;
        top = std::max(top, user.id);
    }
    // One slot per id up to the largest seen; UINT32_MAX marks ids without a row.
    m_rows.assign(top + 1u, UINT32_MAX);
    // If two rows share an id, the later row wins.
    for (uint32_t i = 0; i < count; ++i) m_rows[reinterpret_cast<const cUserRecord*>(order[i])->id] = i;
    // Set only after a complete pass, so an early return leaves lookups on FindRow.
    m_indexed = true;
}

int cUserIdFinder::RowOfName(uint16_t userId, const char* name, uint32_t* row) const {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    // The index is used only for a non-empty name and an id with a recorded row; anything else
    // falls to the binary search.
    if (m_indexed && name && *name && userId < m_rows.size() && m_rows[userId] != UINT32_MAX) {
        // The row of the id holds the name and the row before it another:
        // in the name order that row is the first of the name, the search's hit.
        const uint32_t at = m_rows[userId];
        // The shortcut is accepted only when it gives the same row FindRow would: the row holds
        // the name and the row before it does not.
        if (UserNameCompare(UserRowAt(*table, at)->user, name) == 0 &&
            (at == 0 || UserNameCompare(UserRowAt(*table, at - 1)->user, name) != 0)) {
            if (row) *row = at;
            return kOk;
        }
    }
    return FindRow(*table, name, row);
}

int cUserIdFinder::RowOfUserId(uint16_t userId, uint32_t* row) const {
    // Without an index this is the plain UserRowOfUserId lookup.
    if (!m_indexed || !UserTable()) return UserRowOfUserId(userId, row);
    const cUserPrefRecord* pref = UserPrefFind(userId, nullptr);
    if (!pref) return kNoUser;
    char name[sizeof pref->userName];
    std::memcpy(name, pref->userName, sizeof name);
    name[sizeof name - 1] = '\0';
    return RowOfName(userId, name, row);
}

int UserNameByIndex(uint32_t row, char* buffer) {
    if (!buffer) return kBadPointer;
    // The buffer is cleared first, so every failure after the pointer check leaves an empty
    // string.
    buffer[0] = '\0';
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    if (row >= UserDomainOf(*table)->count) return kNoUser;
    const cUserRecord& user = *UserRowAt(*table, row);
    // The caller's buffer must hold the whole user field; its last byte is forced to a terminator.
    std::memcpy(buffer, user.user, sizeof user.user);
    buffer[sizeof user.user - 1] = '\0';
    return kOk;
}

int UserAdd(const char* name, uint32_t* newRow) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    cUserDomain& domain = *UserDomainOf(*table);
    // A full table is refused before the name checks run.
    if (domain.count >= table->GetCapacity()) return kTableFull;
    uint16_t id = 0;
    // On a REAL-NAME clash newRow receives the clashing user's row rather than a new one.
    const int rc = PrepareNew(*table, name, newRow, &id);
    if (rc != kOk) return rc;
    // The new row is prepared in the first unused position, count, which InsertSorted then moves
    // into place.
    cUserRecord& user = *UserRowAt(*table, domain.count);
    const int builtIn = UserBuiltInIndex(name);
    if (builtIn >= 0) {
        UserRowSetBuiltIn(user, static_cast<uint32_t>(builtIn));
    } else {
        UserRowSetDefaults(user);
        std::strncpy(user.user, name, sizeof user.user - 1);
        // The REAL-NAME starts as the user name.
        std::strncpy(user.realName, name, sizeof user.realName - 1);
    }
    user.used = 1;
    user.id = id;
    // The VO counter is raised here for a new row whose settings leave VO active.
    if (UserRowVoActive(user)) ++domain.voCount;
    const uint32_t row = InsertSorted(*table, domain);
    if (newRow) *newRow = row;
    table->OnTableChanged();
    // The preference entry is created under the new id after the row is in place.
    UserPrefCreate(id, name);
    return kOk;
}

int UserClone(const char* source, const char* name, uint32_t* newRow) {
    // Null names or a source equal to the new name give kBadValue.
    if (!source || !name || UserNameIs(source, name)) return kBadValue;
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    cUserDomain& domain = *UserDomainOf(*table);
    if (domain.count >= table->GetCapacity()) return kTableFull;
    uint32_t sourceRow = 0;
    if (FindRow(*table, source, &sourceRow) != kOk) return kNoUser;
    // Tested after the source lookup, so an absent super user gives kNoUser.
    if (UserNameIs(source, "super")) return kSuperNoClone;
    uint16_t id = 0;
    const int rc = PrepareNew(*table, name, newRow, &id);
    if (rc != kOk) return rc;
    const cUserRecord& from = *UserRowAt(*table, sourceRow);
    // The source id is taken before InsertSorted, which changes which row sits at sourceRow.
    const uint16_t sourceId = from.id;
    cUserRecord& user = *UserRowAt(*table, domain.count);
    UserRowSetDefaults(user);
    std::strncpy(user.user, name, sizeof user.user - 1);
    std::strncpy(user.realName, name, sizeof user.realName - 1);
    user.used = 1;
    user.id = id;
    // The source's settings are copied onto the freshly named row before it is inserted.
    UserRowCopySettings(user, &from);
    const uint32_t row = InsertSorted(*table, domain);
    if (newRow) *newRow = row;
    table->OnTableChanged();
    UserPrefClone(sourceId, id, name);
    int result = kOk;
    // The new row is read at the position InsertSorted returned.
    cUserRecord& added = *UserRowAt(*table, row);
    if (UserRowVoActive(added)) {
        // At the VO limit the clone keeps existing with VO off, and kVoLimitOff is returned; under
        // it the clone is counted.
        if (domain.voCount >= kVoUserLimit) {
            SetVoOff(added);
            result = kVoLimitOff;
        } else {
            ++domain.voCount;
        }
    }
    // FTP, HTTP and LDAP rights are copied by name after the row and preferences exist.
    FtpRightsCopyUser(source, name);
    HttpRightsCopyUser(source, name);
    LdapRightsCopyUser(source, name);
    return result;
}

int UserDelete(const char* name) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    uint32_t row = 0;
    const int rc = FindRow(*table, name, &row);
    if (rc != kOk) return rc;
    const int builtIn = UserBuiltInIndex(UserRowAt(*table, row)->user);
    // Built-in users are never deleted; each gets its code from kCannotDelete.
    if (builtIn >= 0) return kCannotDelete[builtIn];
    return UserDeleteRow(*table, row);
}

int UserEnableByName(const char* name) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    uint32_t row = 0;
    const int rc = FindRow(*table, name, &row);
    if (rc != kOk) return rc;
    // An already active user gives kOk without a SetParam call.
    if (UserRowIsActive(*UserRowAt(*table, row))) return kOk;
    uint8_t act = 1;
    uint32_t length = 1;
    // Enabling goes through the table's SetParam for the act parameter with a one-byte value of 1.
    return table->SetParam(row, kActParam, &act, &length);
}

int UserDisableByName(const char* name) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    uint32_t row = 0;
    const int rc = FindRow(*table, name, &row);
    if (rc != kOk) return rc;
    // An already disabled user gives kOk without a SetParam call.
    if (!UserRowIsActive(*UserRowAt(*table, row))) return kOk;
    uint8_t act = 0;
    uint32_t length = 1;
    return table->SetParam(row, kActParam, &act, &length);
}

bool UserIsEnabledByName(const char* name, uint16_t* id) {
    CTabConfClass* table = UserTable();
    uint32_t row = 0;
    if (!table || FindRow(*table, name, &row) != kOk) return false;
    const cUserRecord& user = *UserRowAt(*table, row);
    // The id is written only for an enabled user.
    if (!UserRowIsActive(user)) return false;
    if (id) *id = user.id;
    return true;
}

void UserStampById(uint32_t userId) {
    uint32_t row = 0;
    // Ids above 16 bits cannot belong to a user and are ignored.
    if (userId <= 0xFFFF && UserRowOfUserId(static_cast<uint16_t>(userId), &row) == kOk) UserStampRow(row);
}

int UserAddGroup(uint16_t userId, uint16_t group) {
    uint32_t row = 0;
    const int rc = UserRowOfUserId(userId, &row);
    // UserRowOfUserId fails with kTableNotPresent without a table, so UserTable is not null here.
    return rc != kOk ? rc : AddGroup(*UserTable(), row, group);
}

int UserRemoveGroup(uint16_t userId, uint16_t group) {
    uint32_t row = 0;
    const int rc = UserRowOfUserId(userId, &row);
    return rc != kOk ? rc : RemoveGroup(*UserTable(), row, group);
}

int UserDropGroupRef(uint16_t group) {
    CTabConfClass* table = UserTable();
    // Group 0 is the list terminator and is never removed; the call then changes nothing.
    if (!table || group == 0) return kOk;
    for (uint32_t i = 0; i < UserDomainOf(*table)->count; ++i) RemoveGroup(*table, i, group);
    return kOk;
}

int UserAddGroupToAll(uint16_t group) {
    CTabConfClass* table = UserTable();
    if (!table || group == 0) return kOk;
    // Per-row results such as kGroupsFull or kGroupListed are not reported.
    for (uint32_t i = 0; i < UserDomainOf(*table)->count; ++i) AddGroup(*table, i, group);
    return kOk;
}

int UserListGroupMembers(uint16_t group, uint16_t* userIds, uint32_t* count) {
    CTabConfClass* table = UserTable();
    // On entry *count is the room in userIds; on return it is the number stored.
    if (group == 0 || !userIds || !count) return kOk;
    uint32_t stored = 0;
    // Stops once the array is full; e.g. room for 2 and three members stores the first two in row
    // order and sets count to 2.
    for (uint32_t i = 0; table && i < UserDomainOf(*table)->count && stored < *count; ++i) {
        const cUserRecord& user = *UserRowAt(*table, i);
        const cGroups groups = GroupsOf(user);
        if (std::find(std::begin(groups.ids), std::end(groups.ids), group) != std::end(groups.ids))
            userIds[stored++] = user.id;
    }
    *count = stored;
    return kOk;
}

int UserCountGroupMembers(uint16_t group, uint32_t* count) {
    if (group == 0 || !count) return kOk;
    CTabConfClass* table = UserTable();
    uint32_t n = 0;
    for (uint32_t i = 0; table && i < UserDomainOf(*table)->count; ++i) {
        const cGroups groups = GroupsOf(*UserRowAt(*table, i));
        // Counts entries rather than users, so a user listing the group twice counts twice.
        n += static_cast<uint32_t>(std::count(std::begin(groups.ids), std::end(groups.ids), group));
    }
    *count = n;
    return kOk;
}

namespace {

// The name of the enabled user a map entry names.
int NameOfMapped(bool found, uint32_t row, char* buffer, uint32_t length) {
    CTabConfClass* table = UserTable();
    // A map miss, a row past the capacity or a disabled user is kNoUser.
    if (!table || !found || row >= table->GetCapacity()) return kNoUser;
    const cUserRecord& user = *UserRowAt(*table, row);
    if (!UserRowIsActive(user)) return kNoUser;
    // The name is written only when the buffer is longer than 31 bytes; at most length bytes are
    // copied and the last copied byte becomes the terminator.
    if (buffer && length > 31) {
        const uint32_t size = std::min<uint32_t>(length, sizeof user.user);
        std::memcpy(buffer, user.user, size);
        buffer[size - 1] = '\0';
    }
    return kOk;
}

}  // namespace

int UserNameByCtiPort(uint32_t port, char* buffer, uint32_t length) {
    uint32_t row = 0;
    const bool found = UserPortMapFind(port, &row);
    return NameOfMapped(found, row, buffer, length);
}

int UserNameByCluster(uint32_t cluster, char* buffer, uint32_t length) {
    uint32_t row = 0;
    const bool found = UserClusMapFind(cluster, &row);
    return NameOfMapped(found, row, buffer, length);
}

int UserNormaliseRow(uint32_t row) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    if (row >= table->GetCapacity()) return kBadIndex;
    // Rows up to the capacity, used or not, may be normalised.
    UserRowNormalise(*UserRowAt(*table, row));
    return kOk;
}

int UserFixRowsAfterLoad() {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    // Only the SIP part of the after-load fix runs here.
    UserSipAfterLoad();
    return kOk;
}

int UserFixCallPrefsAfterLoad() {
    if (!UserTable()) return kTableNotPresent;
    return UserOpcAfterLoad();
}

int UserActivateRow(uint32_t row) {
    CTabConfClass* table = UserTable();
    // Activation reports kBadIndex for a row at or past the user count.
    return table ? Activate(*table, row) : kTableNotPresent;
}

int UserDeactivateRow(uint32_t row) {
    CTabConfClass* table = UserTable();
    return table ? Deactivate(*table, row) : kTableNotPresent;
}
