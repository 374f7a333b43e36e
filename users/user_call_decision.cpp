// What happens to a call for a user, a group or a CTI port: forward, do not
// disturb or voice mail, from the simple per-interface preferences or the
// call-forward rules of the user and its groups.
#include <cstring>

#include "common/os/calendar.h"
#include "common/result_codes.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "cti/ports/cti_port_service.h"
#include "cti/services/cti_service.h"
#include "users/user_internal.h"
#include "users/user_service.h"

using namespace users;

namespace {

// Result codes: rule and group tables missing, and no decision reached.
constexpr int kServiceMissing = 195;
constexpr int kNoPreferences = 196;
constexpr uint32_t kRulesTable = 4106;
constexpr uint32_t kGroupTable = 4103;
constexpr uint32_t kCtipPrefTable = 4153;
// Owner kinds passed to the CTI call-forward lookups and stored in target->ownerKind.
constexpr uint8_t kOwnerUser = 1, kOwnerGroup = 2, kOwnerPort = 0;
constexpr uint8_t kNone = 0, kCf = 1, kDnd = 2, kVm = 4;
// kMaskAlways is not combined as a bit. A mask equal to it stands for every reason.
constexpr uint8_t kMaskAlways = 1, kMaskBusy = 2, kMaskOthers = 8;
constexpr uint8_t kVmAlwaysReasons = 14;  // BUSY, NOANS, OTHERS
// Groups read per user, matching the 10-group limit in the group commands.
constexpr uint32_t kGroupsPerUser = 10;

// The preferences of one interface, whoever owns them.
struct cIfPrefs {
    uint8_t action;
    uint8_t cfRule;
    uint8_t fixedRule;
    uint16_t cfTout;
    uint8_t cfDly;
    uint8_t cfForkType;
    cPartyNumber cfCdo;
    uint8_t cfCgo;
    uint8_t vm;
    uint8_t vmRule;
    uint16_t vmTout;
};

// Interfaces 1 to 5 select the ctip, clus, iax, sip and vo fields. Any other value returns false,
// which UserDecision turns into kBadValue.
bool PrefsOf(const cUserPrefRecord& p, uint8_t interface, cIfPrefs* out) {
    switch (interface) {
    case 1:
        *out = {p.ctipAction, p.ctipCfRule, p.ctipFixedRule, p.ctipCfTout, p.ctipCfDly, p.ctipCfForkType,
                p.ctipCfCdo, p.ctipCfCgo, p.ctipVm, p.ctipVmRule, p.ctipVmTout};
        return true;
    case 2:
        *out = {p.clusAction, p.clusCfRule, p.clusFixedRule, p.clusCfTout, p.clusCfDly, p.clusCfForkType,
                p.clusCfCdo, p.clusCfCgo, p.clusVm, p.clusVmRule, p.clusVmTout};
        return true;
    case 3:
        *out = {p.iaxAction, p.iaxCfRule, p.iaxFixedRule, p.iaxCfTout, p.iaxCfDly, p.iaxCfForkType,
                p.iaxCfCdo, p.iaxCfCgo, p.iaxVm, p.iaxVmRule, p.iaxVmTout};
        return true;
    case 4:
        *out = {p.sipAction, p.sipCfRule, p.sipFixedRule, p.sipCfTout, p.sipCfDly, p.sipCfForkType,
                p.sipCfCdo, p.sipCfCgo, p.sipVm, p.sipVmRule, p.sipVmTout};
        return true;
    case 5:
        *out = {p.voAction, p.voCfRule, p.voFixedRule, p.voCfTout, p.voCfDly, p.voCfForkType,
                p.voCfCdo, p.voCfCgo, p.voVm, p.voVmRule, p.voVmTout};
        return true;
    default: return false;
    }
}

cIfPrefs PrefsOf(const cCtipPrefRecord& p) {
    return {p.action, p.cfRule, p.fixedRule, p.cfTout, p.cfDly, p.cfForkType,
            p.cfCdo, p.cfCgo, p.vm, p.vmRule, p.vmTout};
}

// Voice mail with a forward mask: passes with the time-out it gives.
bool VoiceMailTest(uint8_t reason, uint8_t forwardMask, const cIfPrefs& p, uint16_t* timeout) {
    *timeout = p.vmTout;
    // A rule other than ALWAYS is a mask, and the reason is tested against it directly.
    if (p.vmRule != kMaskAlways) return CtiCfReasonInMask(reason, p.vmRule);
    // An ALWAYS voice-mail rule covers only the reasons in kVmAlwaysReasons. A forward mask of
    // BUSY, OTHERS or both then sets the time-out to 0. For example, a forward mask of 2 gives
    // time-out 0, while a mask of 1 keeps vmTout.
    if (!CtiCfReasonInMask(reason, kVmAlwaysReasons)) return false;
    if (forwardMask == kMaskBusy || forwardMask == kMaskOthers || forwardMask == (kMaskBusy | kMaskOthers))
        *timeout = 0;
    return true;
}

// Returns 0 so callers can return its result directly. The destination is filled in later by
// Finish.
int VoiceMail(cCfTarget* target, uint16_t timeout) {
    target->action = kVm;
    target->timeout = timeout;
    return 0;
}

// The forward branch of CF, CF-ALWAYS and CF-FORK with its rule mask.
int Forward(const cIfPrefs& p, uint8_t rule, uint8_t reason, cCfTarget* target) {
    // A reason in the rule mask forwards the call with the CF fields. cfCgo 1 replaces the calling
    // number with a star and marks it as a user. A ton or npi of 255 becomes 0. Otherwise the same
    // rule mask is used as the forward mask for the voice-mail test. If that also fails, the
    // result is kNoPreferences.
    if (CtiCfReasonInMask(reason, rule)) {
        target->action = kCf;
        target->timeout = p.cfTout;
        target->delay = p.cfDly;
        target->forkType = p.cfForkType;
        target->destination = p.cfCdo;
        if (p.cfCgo == 1) {
            target->calling.number.InitStar();
            target->calling.user = 1;
        }
        if (target->destination.ton == 255) target->destination.ton = 0;
        if (target->destination.npi == 255) target->destination.npi = 0;
        return 0;
    }
    uint16_t timeout = 0;
    if (p.vm == 1 && VoiceMailTest(reason, rule, p, &timeout)) return VoiceMail(target, timeout);
    return kNoPreferences;
}

int Dnd(const cIfPrefs& p, cCfTarget* target) {
    target->action = kDnd;
    // VoiceMail overwrites the action. For example, with vm 1 and vmRule 2 (BUSY), the result is
    // voice mail with vmTout, not DND.
    if (p.vm == 1 && (p.vmRule == kMaskAlways || (p.vmRule & kMaskBusy) != 0)) VoiceMail(target, p.vmTout);
    return 0;
}

// The simple preferences of a user's interface (ACTION not ADVANCED).
int SimpleDecision(const cIfPrefs& p, uint8_t reason, cCfTarget* target) {
    // Action 0 never reaches here, because UserDecision takes the rule path for it. Actions 1 to 4
    // map to CF with cfRule, DND, and forward with fixedRule. Any other action gives no decision.
    switch (p.action) {
    case 1: return Forward(p, p.cfRule, reason, target);
    case 2: return Dnd(p, target);
    case 3:
    case 4: return Forward(p, p.fixedRule, reason, target);
    default: return kNoPreferences;
    }
}

// Holds the call facts, with the time read once, so that every rule lookup for a call sees the
// same moment.
struct cCall {
    uint8_t interface;
    uint8_t reason;
    cDateTime when;
    const char* calling;
    uint32_t callingLength;
    const char* called;
    uint32_t calledLength;
};

int RulesOf(uint8_t kind, uint16_t id, const cCall& call, cCfTarget* target) {
    return CtiCfGetPreferencesForCall(kind, id, call.interface, call.reason, call.when, call.calling,
                                      call.callingLength, call.called, call.calledLength, target);
}

int ForwardMaskOf(uint8_t kind, uint16_t id, const cCall& call, uint8_t* mask) {
    return CtiCfGetForwardMask(kind, id, call.interface, call.when, call.calling, call.callingLength, call.called,
                               call.calledLength, mask);
}

// Voice mail of a user in ADVANCED mode when no rule decided.
int VoiceMailFallback(uint16_t userId, const uint16_t* groups, const cIfPrefs& p, const cCall& call,
                      cCfTarget* target) {
    // Masks are read for the user, then for each group until a 0 id, and combined. Any lookup
    // error is returned as it is. For example, user mask 2 and group mask 8 give 10, which is
    // BUSY|OTHERS, so an ALWAYS voice-mail rule passes with time-out 0. A combined mask of ALWAYS
    // gives no voice mail. A zero mask tests vmRule directly.
    if (!TabExists(kRulesTable) || p.vm != 1) return kNoPreferences;
    // Each owner answers its own mask; an ALWAYS mask of any owner wins.
    uint8_t mask = 0;
    auto combine = [&mask](uint8_t owner) {
        // Once the combined mask is ALWAYS it stays ALWAYS; otherwise the bits are ORed in.
        mask = mask == kMaskAlways || owner == kMaskAlways ? kMaskAlways : static_cast<uint8_t>(mask | owner);
    };
    uint8_t owner = 0;
    int rc = ForwardMaskOf(kOwnerUser, userId, call, &owner);
    if (rc == 0) combine(owner);
    for (uint32_t i = 0; rc == 0 && i < kGroupsPerUser && groups[i] != 0; ++i) {
        rc = ForwardMaskOf(kOwnerGroup, groups[i], call, &owner);
        if (rc == 0) combine(owner);
    }
    if (rc != 0) return rc;
    if (mask == kMaskAlways) return kNoPreferences;
    uint16_t timeout = 0;
    if (mask != 0)
        return VoiceMailTest(call.reason, mask, p, &timeout) ? VoiceMail(target, timeout) : kNoPreferences;
    return CtiCfReasonInMask(call.reason, p.vmRule) ? VoiceMail(target, p.vmTout) : kNoPreferences;
}

// A non-zero simple action decides alone. Otherwise the user's rules are tried, then each group's
// rules in order, and the first answer other than kNoPreferences wins. If none answers,
// VoiceMailFallback decides.
int UserDecision(uint16_t userId, const cCall& call, cCfTarget* target) {
    const cUserPrefRecord* pref = UserPrefFind(userId, nullptr);
    if (!pref) return kNoUser;
    cIfPrefs p{};
    if (!PrefsOf(*pref, call.interface, &p)) return kBadValue;
    if (p.action != 0) return SimpleDecision(p, call.reason, target);
    int rc = RulesOf(kOwnerUser, userId, call, target);
    if (rc != kNoPreferences) return rc;
    uint16_t groups[kGroupsPerUser] = {};
    if (UserGetGroupsById(userId, groups, kGroupsPerUser) == kOk) {
        for (uint32_t i = 0; i < kGroupsPerUser && groups[i] != 0; ++i) {
            rc = RulesOf(kOwnerGroup, groups[i], call, target);
            if (rc != kNoPreferences) return rc;
        }
    } else {
        // Zeroed after a failed lookup, so the fallback sees no groups.
        std::memset(groups, 0, sizeof groups);
    }
    return VoiceMailFallback(userId, groups, p, call, target);
}

// Every VM answer goes to voice mail as "*".
int Finish(int rc, cCfTarget* target) {
    // A voice-mail answer gets a star destination here, whichever path produced it.
    if (rc == 0 && target->action == kVm) target->destination.InitStar();
    return rc;
}

cCall CallNow(uint8_t interface, uint8_t reason, const char* calling, uint32_t callingLength, const char* called,
              uint32_t calledLength) {
    cCall call{interface, reason, {}, calling, callingLength, called, calledLength};
    // The local time is taken once, when the call is built.
    CalLocalNow(&call.when);
    return call;
}

}  // namespace

int USER_GetPreferencesForCall(const char* name, uint8_t interface, uint8_t reason, const char* calling,
                               uint32_t callingLength, const char* called, uint32_t calledLength,
                               cCfTarget* target) {
    // The user, preference, rule and group tables must all be present. Interface 0, an interface
    // the CTI service does not accept, or user id 0 gives kBadValue. The target is initialised
    // before any decision.
    if (!UserTable() || !UserPrefTable() || !TabExists(kRulesTable) || !TabExists(kGroupTable))
        return kServiceMissing;
    if (!target) return kBadPointer;
    uint16_t userId = 0;
    const int rc = UserIdByName(name, &userId);
    if (rc != kOk) return rc;
    if (interface == 0 || !CtiIsValidInterfaceType(interface) || userId == 0) return kBadValue;
    target->Init();
    const cCall call = CallNow(interface, reason, calling, callingLength, called, calledLength);
    return Finish(UserDecision(userId, call, target), target);
}

// A group has only rules: no simple preferences and no voice-mail fallback.
int GroupGetPreferencesForCall(const char* name, uint8_t interface, uint8_t reason, const char* calling,
                               uint32_t callingLength, const char* called, uint32_t calledLength,
                               cCfTarget* target) {
    if (!TabExists(kRulesTable) || !TabExists(kGroupTable)) return kServiceMissing;
    if (!target) return kBadPointer;
    uint16_t groupId = 0;
    const CfgError rc = GroupGetIdByName(name, &groupId);
    if (rc != CFG_SUCCESS) return rc;
    target->Init();
    target->ownerKind = kOwnerGroup;
    const cCall call = CallNow(interface, reason, calling, callingLength, called, calledLength);
    return Finish(RulesOf(kOwnerGroup, groupId, call, target), target);
}

// The port needs a preference row with used set to 1. If a user name is found for the port, the
// function returns kNoPreferences without reading the port's preferences.
int CtipPrefGetPreferencesForCall(uint16_t port, uint8_t reason, cCfTarget* target) {
    if (!TabExists(kCtipPrefTable)) return kServiceMissing;
    if (!target) return kBadPointer;
    uint32_t row = 0;
    if (!CtiPortFind(port, &row)) return kNoRecord;
    const cCtipPrefRecord* pref = reinterpret_cast<const cCtipPrefRecord*>(TabGetRow(kCtipPrefTable, row));
    if (!pref || pref->used != 1) return kNoRecord;
    char user[33] = {};
    if (UserNameByCtiPort(port, user, sizeof user) == kOk) return kNoPreferences;
    target->Init();
    target->ownerKind = kOwnerPort;
    const cIfPrefs p = PrefsOf(*pref);
    int rc = kNoPreferences;
    switch (p.action) {
    // Unlike a user, action 0 on a port is a decision of its own: no action, or voice mail when
    // the reason is in vmRule.
    case 0:
        target->action = kNone;
        rc = 0;
        if (p.vm == 1 && CtiCfReasonInMask(reason, p.vmRule)) VoiceMail(target, p.vmTout);
        break;
    case 1: rc = Forward(p, p.cfRule, reason, target); break;
    case 2: rc = Dnd(p, target); break;
    case 3:
    case 4: rc = Forward(p, p.fixedRule, reason, target); break;
    default: break;
    }
    return Finish(rc, target);
}
