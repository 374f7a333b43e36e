// The functions by owner and priority over the call-forward rules table:
// each looks the table up and forwards to the table's operation.
#include "confdb/tables/tab_conf_class.h"
#include "cti/services/cf_rules_internal.h"
#include "cti/services/cf_service.h"
#include "users/user_service.h"

namespace {

// This is the size of the group id buffer that UserGetGroupsById fills. A 0 entry ends the list
// earlier.
constexpr uint32_t kGroupsPerUser = 10;

template <typename F>
CfgError WithTable(F f) {
    // Every wrapper that uses this gives CFG_TABLE_NOT_PRESENT when the table object is absent,
    // and otherwise the table operation's own result.
    CTabConfClass* table = CtiCfTable();
    return table ? f(*table) : CFG_TABLE_NOT_PRESENT;
}

bool HasActive(uint8_t kind, uint32_t id, uint8_t interface) {
    uint32_t count = 0;
    // Any error from the count reads as false, including an owner with no rules, which the count
    // reports as not found.
    return CtiCfGetActiveRuleCount(kind, id, interface, &count) == CFG_SUCCESS && count > 0;
}

bool GroupsActive(uint16_t userId, uint8_t interface) {
    uint16_t groups[kGroupsPerUser] = {};
    // A failed group lookup reads as no active group rules.
    if (UserGetGroupsById(userId, groups, kGroupsPerUser) != 0) return false;
    for (uint32_t i = 0; i < kGroupsPerUser && groups[i] != 0; ++i)
        if (HasActive(kCtiCfOwnerGroup, groups[i], interface)) return true;
    return false;
}

bool ByName(const char* name, uint8_t interface, bool (*test)(uint16_t, uint8_t)) {
    uint16_t userId = 0;
    // A null name or an unknown user gives false without calling test.
    return name && UserIdByName(name, &userId) == 0 && test(userId, interface);
}

}  // namespace

CfgError CtiCfAddRule(uint8_t ownerKind, uint32_t ownerId, uint32_t priority, uint32_t* row) {
    // The rule is inserted at the given priority of its owner, and row receives the new rule's
    // row.
    return WithTable([&](CTabConfClass& t) { return CtiCfInsertRule(t, ownerKind, ownerId, priority, row); });
}

CfgError CtiCfRemoveRule(uint8_t ownerKind, uint32_t ownerId, uint32_t priority) {
    return WithTable([&](CTabConfClass& t) { return CtiCfDeleteRuleAtPriority(t, ownerKind, ownerId, priority); });
}

CfgError CtiCfRemoveRuleRow(uint8_t ownerKind, uint32_t ownerId, uint32_t row) {
    return WithTable([&](CTabConfClass& t) { return CtiCfDeleteOwnerRow(t, ownerKind, ownerId, row); });
}

CfgError CtiCfDeleteOwnerRules(uint8_t ownerKind, uint32_t ownerId) {
    return WithTable([&](CTabConfClass& t) { return CtiCfDeleteAllOfOwner(t, ownerKind, ownerId); });
}

CfgError CtiCfMoveRule(uint8_t ownerKind, uint32_t ownerId, uint32_t from, uint32_t to) {
    return WithTable([&](CTabConfClass& t) { return CtiCfReorderRule(t, ownerKind, ownerId, from, to); });
}

CfgError CtiCfGetRuleIndex(uint8_t ownerKind, uint32_t ownerId, uint32_t priority, uint32_t* row) {
    return WithTable([&](CTabConfClass& t) { return CtiCfFindRuleAtPriority(t, ownerKind, ownerId, priority, row); });
}

bool CtiCfRuleExists(uint8_t ownerKind, uint32_t ownerId, uint32_t priority, uint32_t* row) {
    // Any error, including a priority beyond the owner's rule count, reads as false.
    return CtiCfGetRuleIndex(ownerKind, ownerId, priority, row) == CFG_SUCCESS;
}

CfgError CtiCfFindOwnerFirstRule(uint8_t ownerKind, uint32_t ownerId, uint32_t* row) {
    return WithTable([&](CTabConfClass& t) { return CtiCfFindFirstRule(t, ownerKind, ownerId, row); });
}

CfgError CtiCfGetOwnerRuleCount(uint8_t ownerKind, uint32_t ownerId, uint32_t* count) {
    // Only the count is wanted, so the owner's last row is not asked for.
    return WithTable([&](CTabConfClass& t) { return CtiCfCountOwnerRules(t, ownerKind, ownerId, count, nullptr); });
}

CfgError CtiCfGetActiveRuleCount(uint8_t ownerKind, uint32_t ownerId, uint8_t interface, uint32_t* count) {
    return WithTable(
        [&](CTabConfClass& t) { return CtiCfCountActiveRules(t, ownerKind, ownerId, interface, count); });
}

CfgError CtiCfGetRuleStats(uint8_t ownerKind, uint32_t ownerId, uint32_t* rules, uint32_t* enabled,
                           uint32_t* inUse, uint32_t* withAction) {
    return WithTable([&](CTabConfClass& t) {
        return CtiCfGetOwnerStats(t, ownerKind, ownerId, rules, enabled, inUse, withAction);
    });
}

CfgError CtiCfGetUserGroupStats(uint16_t userId, uint32_t* rules, uint32_t* enabled, uint32_t* inUse,
                                uint32_t* withAction) {
    // The lambda's results come both from table operations and from the user service's int codes,
    // cast to CfgError.
    return WithTable([&](CTabConfClass& t) -> CfgError {
        uint16_t groups[kGroupsPerUser] = {};
        // An error from the group lookup is returned as it is, before the output pointers are
        // checked.
        if (const int r = UserGetGroupsById(userId, groups, kGroupsPerUser); r != 0) return static_cast<CfgError>(r);
        if (!rules || !enabled || !inUse || !withAction) return CFG_INVALID_PARAM_ID;
        // The counts are added to whatever the caller's values already hold, so the caller must
        // zero them. A group whose stats lookup fails is skipped.
        for (uint32_t i = 0; i < kGroupsPerUser && groups[i] != 0; ++i) {
            uint32_t a = 0, b = 0, c = 0, d = 0;
            if (CtiCfGetOwnerStats(t, kCtiCfOwnerGroup, groups[i], &a, &b, &c, &d) != CFG_SUCCESS) continue;
            *rules += a;
            *enabled += b;
            *inUse += c;
            *withAction += d;
        }
        return CFG_SUCCESS;
    });
}

CfgError CtiCfGetChangeTime(uint8_t ownerKind, uint32_t ownerId, uint32_t* time) {
    // The table must exist even though the change time comes from the owner's user or group
    // record.
    return WithTable([&](CTabConfClass&) -> CfgError { return CtiCfGetOwnerChangeTime(ownerKind, ownerId, time); });
}

CfgError CtiCfGetOwnerName(uint32_t row, char* buffer, uint32_t length) {
    return WithTable([&](CTabConfClass& t) { return CtiCfGetRowOwnerName(t, row, buffer, length); });
}

// Counts rules owned by groups, not groups. An absent table gives 0.
uint32_t CtiCfGroupRuleCount() {
    CTabConfClass* table = CtiCfTable();
    return table ? CtiCfGroupCount(*table) : 0;
}

uint32_t CtiCfUserRuleCount() {
    CTabConfClass* table = CtiCfTable();
    return table ? CtiCfUserCount(*table) : 0;
}

bool CtiCfUserHasOwnRules(uint16_t userId, uint8_t interface) {
    return HasActive(kCtiCfOwnerUser, userId, interface);
}

bool CtiCfGroupsHaveRules(uint16_t userId, uint8_t interface) { return GroupsActive(userId, interface); }

// The user's own rules are tested first. Its groups are looked up only when it has none.
bool CtiCfHasActiveRules(uint16_t userId, uint8_t interface) {
    return CtiCfUserHasOwnRules(userId, interface) || CtiCfGroupsHaveRules(userId, interface);
}

bool CtiCfHasActiveRulesByName(const char* userName, uint8_t interface) {
    return ByName(userName, interface, CtiCfHasActiveRules);
}

bool CtiCfUserHasOwnRulesByName(const char* userName, uint8_t interface) {
    return ByName(userName, interface, CtiCfUserHasOwnRules);
}

bool CtiCfGroupsHaveRulesByName(const char* userName, uint8_t interface) {
    return ByName(userName, interface, CtiCfGroupsHaveRules);
}

// The upper bound is the table's row count, so a valid priority can exceed an owner's rule count.
// Insertion then appends, and a move goes to the owner's last row.
bool CtiCfIsValidPriority(uint32_t priority) { return priority >= 1 && priority <= kCtiCfRows; }
