// Matching of a call against the call-forward rules of an owner: the test
// of one rule, the first applying rule of an owner and the combined
// condition mask of the owner's forwarding rules.
#include <cstring>

#include "common/values/party_number.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/services/cf_rules_internal.h"
#include "cti/services/cf_service.h"
#include "lists/list_service.h"

namespace {

// A rule whose action is kActionNone never matches. CtiCfGetForwardMask counts only kActionCf
// rules. A kActionVm rule yields a star destination instead of the rule's own outputs.
constexpr uint8_t kActionNone = 0, kActionCf = 1, kActionVm = 4;
// This mask value stands alone rather than as a reason bit. CtiCfReasonInMask lets reason 0 match
// only a mask equal to 1, and CtiCfGetForwardMask returns it on its own.
constexpr uint8_t kMaskAlways = 1;
// When the call's third calling code byte holds this value, CtiCfCallingAttrsMatch stops testing
// and skips the last two codes.
constexpr uint8_t kPresentationMissing = 254;
// In a rule's code bytes this value accepts any value of the call.
constexpr uint8_t kAnyCode = 255;
// A calling buffer starts with 4 code bytes and a called buffer with 2 (type of number, numbering
// plan) before the digits. At most 20 calling and 30 called digits are kept.
constexpr uint32_t kCallingDigitsMax = 20;
constexpr uint32_t kCalledDigitsMax = 30;
constexpr uint32_t kCallingHead = 4, kCalledHead = 2;

// The digits of a number given by length, cut to a maximum.
template <size_t N>
void CopyDigits(char (&out)[N], const char* digits, uint32_t count, uint32_t maximum) {
    // There are two caps: the caller's maximum and the room left for a terminator in out. Example:
    // 25 bytes with maximum 20 into a 21-byte out copies 20.
    if (count > maximum) count = maximum;
    if (count > N - 1) count = N - 1;
    std::memset(out, 0, N);
    // Copying stops at a NUL inside the first count bytes. The rest of out stays zero, so the
    // result is always terminated.
    const void* end = std::memchr(digits, '\0', count);
    const uint32_t n = end ? static_cast<uint32_t>(static_cast<const char*>(end) - digits) : count;
    std::memcpy(out, digits, n);
}

// The stored text of a rule's number field, terminated.
struct cRuleText {
    // The buffer is one byte longer than the stored field, so a field filled to its full size
    // still ends in a terminator.
    char text[sizeof(cPartyNumber::digits) + 1] = {};
    explicit cRuleText(const char (&digits)[sizeof(cPartyNumber::digits)]) {
        std::memcpy(text, digits, strnlen(digits, sizeof digits));
    }
    uint32_t ListId() const { return ListRefInText(text) ? ListRefIdInText(text) : 0; }
};

// Each length is its head bytes plus its digits: calling 4 plus up to 21, called 2 plus up to 31.
// A length out of range gives kCtiCfNoMatch before any rule is read.
bool LengthsInRange(uint32_t callingLength, uint32_t calledLength) {
    return callingLength >= 4 && callingLength <= 25 && calledLength >= 2 && calledLength <= 33;
}

// The rule test; the reason is tested when given (>= 0).
int Matches(const cCfRuleRecord& rule, uint8_t interface, int reason, const cDateTime& when, const char* calling,
            uint32_t callingLength, const char* called, uint32_t calledLength) {
    // The result is 0 on a match and kCtiCfNoMatch otherwise. The tests run in this order: rule
    // state, interface type (0 in the rule accepts any interface), time, reason, then both
    // numbers.
    if (rule.enabled != 1 || rule.inUse != 1 || rule.action == kActionNone) return kCtiCfNoMatch;
    if (rule.ifType != 0 && rule.ifType != interface) return kCtiCfNoMatch;
    if (!CtiCfRuleInTime(when, &rule)) return kCtiCfNoMatch;
    // A negative reason skips this test. CtiCfRuleMatchesCallAnyReason and CtiCfGetForwardMask
    // pass -1.
    if (reason >= 0 && !CtiCfReasonInMask(static_cast<uint8_t>(reason), rule.rule)) return kCtiCfNoMatch;
    // A buffer shorter than its head bytes gives no match, so the digit counts below can never
    // wrap below zero.
    if (!calling || !called || callingLength < kCallingHead || calledLength < kCalledHead) return kCtiCfNoMatch;

    cLongPartyNumber cd{};
    cd.ton = static_cast<uint8_t>(called[0]);
    cd.npi = static_cast<uint8_t>(called[1]);
    // Example: a calledLength of 9 gives the 7 digits that follow the type and plan bytes.
    CopyDigits(cd.digits, called + kCalledHead, calledLength - kCalledHead, kCalledDigitsMax);
    cPartyNumber cg{};
    cg.ton = static_cast<uint8_t>(calling[0]);
    cg.npi = static_cast<uint8_t>(calling[1]);
    CopyDigits(cg.digits, calling + kCallingHead, callingLength - kCallingHead, kCallingDigitsMax);

    const cRuleText cdi(rule.cdi.digits);
    int result = 0;
    // With a list reference, the list test gets both the called and the calling number. Without
    // one, type and plan are compared (255 accepts any), then the digits against the pattern.
    if (ListRefInText(cdi.text)) {
        const uint32_t id = cdi.ListId();
        result = id == 0 ? 0
                         : ListItemsMatch(0, reinterpret_cast<const uint8_t*>(&cd), id,
                                          reinterpret_cast<const uint8_t*>(&cg), nullptr, nullptr, nullptr);
    } else {
        if (rule.cdi.ton != kAnyCode && rule.cdi.ton != cd.ton) return kCtiCfNoMatch;
        if (rule.cdi.npi != kAnyCode && rule.cdi.npi != cd.npi) return kCtiCfNoMatch;
        result = ListMatchNumberPattern(false, cd.digits, cdi.text);
    }
    // Only a result of exactly 1, from either the list test or the pattern test, counts as a
    // match.
    if (result != 1) return kCtiCfNoMatch;

    const cRuleText cgi(rule.cgi.digits);
    if (ListRefInText(cgi.text)) {
        if (const uint32_t id = cgi.ListId())
            result = ListItemsMatch(0, reinterpret_cast<const uint8_t*>(&cg), id, nullptr, nullptr, nullptr, nullptr);
    } else {
        // The four calling codes are the number record's first bytes.
        const auto* codes = reinterpret_cast<const uint8_t*>(&rule.cgi);
        // The rule's four codes are checked against the calling buffer's first four bytes before
        // the digit pattern is tried.
        if (!CtiCfCallingAttrsMatch(reinterpret_cast<const uint8_t*>(calling), codes)) return kCtiCfNoMatch;
        result = ListMatchNumberPattern(false, cg.digits, cgi.text);
    }
    return result == 1 ? 0 : kCtiCfNoMatch;
}

}  // namespace

void cCfTarget::Init() {
    *this = cCfTarget{};
    // A target starts with a '#' destination, a '*' calling number, timeout 15, delay 10 and a
    // user owner. CtiCfGetPreferencesForCall keeps these values wherever the rule supplies none.
    destination.InitHash();
    calling.number.InitStar();
    calling.user = 0;
    timeout = 15;
    ownerKind = kCtiCfOwnerUser;
    delay = 10;
}

bool CtiCfReasonInMask(uint8_t reason, uint8_t mask) {
    // Examples: reason 0 matches only mask 1. Reason 2 with mask 12 tests bit value 4 and matches.
    // Reason 1 with mask 1 does not match. Reasons above 4 never match.
    if (reason == 0) return mask == kMaskAlways;
    return reason <= 4 && (mask & (1u << reason)) != 0;
}

bool CtiCfRuleInTime(const cDateTime& when, const cCfRuleRecord* rule) {
    if (!rule) return false;
    // One interval of the rule containing the time is enough. A null rule, or one with no interval
    // containing the time, gives false.
    for (const cSchedule& interval : rule->time)
        if (interval.Contains(when)) return true;
    return false;
}

bool CtiCfCallingAttrsMatch(const uint8_t* call, const uint8_t* rule) {
    if (!call || !rule) return false;
    if (rule[0] != kAnyCode && rule[0] != call[0]) return false;
    if (rule[1] != kAnyCode && rule[1] != call[1]) return false;
    if (call[2] == kPresentationMissing) return true;
    if (rule[2] != kAnyCode && rule[2] != call[2]) return false;
    return rule[3] == kAnyCode || rule[3] == call[3];
}

int CtiCfRuleMatchesCall(const cCfRuleRecord& rule, uint8_t interface, uint8_t reason, const cDateTime& when,
                         const char* calling, uint32_t callingLength, const char* called, uint32_t calledLength) {
    return Matches(rule, interface, reason, when, calling, callingLength, called, calledLength);
}

int CtiCfRuleMatchesCallAnyReason(const cCfRuleRecord& rule, uint8_t interface, const cDateTime& when,
                                  const char* calling, uint32_t callingLength, const char* called,
                                  uint32_t calledLength) {
    return Matches(rule, interface, -1, when, calling, callingLength, called, calledLength);
}

int CtiCfGetPreferencesForCall(uint8_t ownerKind, uint16_t ownerId, uint8_t interface, uint8_t reason,
                               const cDateTime& when, const char* calling, uint32_t callingLength,
                               const char* called, uint32_t calledLength, cCfTarget* target) {
    // The checks run in this order: owner, lengths, table and first rule, then target. A null
    // target is therefore reported only when the owner has rules.
    if (const CfgError r = CtiCfCheckOwner(ownerKind, ownerId); r != CFG_SUCCESS) return r;
    if (!LengthsInRange(callingLength, calledLength)) return kCtiCfNoMatch;
    CTabConfClass* table = CtiCfTable();
    uint32_t row = 0;
    if (!table || CtiCfFindFirstRule(*table, ownerKind, ownerId, &row) != CFG_SUCCESS) return kCtiCfNoMatch;
    if (!target) return CFG_INVALID_POINTER;
    // An owner's rows are contiguous and in priority order, so the first matching row is the
    // highest-priority applying rule. The loop ends at a row of another owner or past the last
    // row.
    for (const cCfRuleRecord* rule = CtiCfRow(*table, row);
         rule && rule->ownerKind == ownerKind && rule->ownerId == ownerId; rule = CtiCfRow(*table, ++row)) {
        if (Matches(*rule, interface, reason, when, calling, callingLength, called, calledLength) != 0) continue;
        target->Init();
        target->action = rule->action;
        target->timeout = rule->tout;
        // For kActionVm only the action and timeout come from the rule. Calling number, delay and
        // fork type keep the defaults from Init.
        if (rule->action == kActionVm) {
            target->destination.InitStar();
        } else {
            target->destination = rule->cdo;
            target->calling = rule->cgo;
            target->delay = rule->dly;
            target->forkType = rule->forkType;
        }
        // A group owner also gets its group's name filled in. A user owner keeps the ownerKind set
        // by Init.
        if (ownerKind == kCtiCfOwnerGroup) {
            target->ownerKind = kCtiCfOwnerGroup;
            GroupGetNameById(ownerId, target->groupName, sizeof target->groupName);
        }
        return 0;
    }
    return kCtiCfNoMatch;
}

int CtiCfGetForwardMask(uint8_t ownerKind, uint16_t ownerId, uint8_t interface, const cDateTime& when,
                        const char* calling, uint32_t callingLength, const char* called, uint32_t calledLength,
                        uint8_t* mask) {
    // A null mask is refused first. When there is no table or the owner has no rules, the function
    // still returns 0 with a mask of 0.
    if (!mask) return CFG_INVALID_VALUE;
    if (const CfgError r = CtiCfCheckOwner(ownerKind, ownerId); r != CFG_SUCCESS) return r;
    if (!LengthsInRange(callingLength, calledLength)) return kCtiCfNoMatch;
    uint8_t result = 0;
    CTabConfClass* table = CtiCfTable();
    uint32_t row = 0;
    if (table && CtiCfFindFirstRule(*table, ownerKind, ownerId, &row) == CFG_SUCCESS) {
        for (const cCfRuleRecord* rule = CtiCfRow(*table, row);
             rule && rule->ownerKind == ownerKind && rule->ownerId == ownerId; rule = CtiCfRow(*table, ++row)) {
            // Only forwarding rules that match the call for any reason contribute.
            if (rule->action != kActionCf ||
                Matches(*rule, interface, -1, when, calling, callingLength, called, calledLength) != 0)
                continue;
            // An always rule ends the scan and gives exactly 1. Bits already gathered from
            // earlier, higher-priority rules are dropped.
            if (rule->rule == kMaskAlways) {
                result = kMaskAlways;
                break;
            }
            // Bits 1 to 4 of every other matching rule are combined. Example: masks 6 and 8 give
            // 14.
            result |= rule->rule & 0x1E;
        }
    }
    *mask = result;
    return 0;
}
