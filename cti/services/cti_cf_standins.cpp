// Stand-ins of the call-forward rules: a store without rules, so no rule
// applies to a call; the answer record and the code tests. Each is weak;
// the telephony services' own definitions replace them.
#include "cti/services/cti_service.h"

#define STANDIN [[gnu::weak]]

namespace {
constexpr int kNoPreferences = 196;
}  // namespace

STANDIN CfgError CtiCfDeleteOwnerRules(uint8_t, uint32_t) { return CFG_TABLE_EMPTY; }
STANDIN int CtiCfGetPreferencesForCall(uint8_t, uint16_t, uint8_t, uint8_t, const cDateTime&, const char*, uint32_t,
                                       const char*, uint32_t, cCfTarget*) {
    return kNoPreferences;
}
STANDIN int CtiCfGetForwardMask(uint8_t, uint16_t, uint8_t, const cDateTime&, const char*, uint32_t, const char*,
                                uint32_t, uint8_t*) {
    return 0;
}

STANDIN void cCfTarget::Init() {
    *this = cCfTarget{};
    destination.InitHash();
    calling.number.InitStar();
    timeout = 15;
    ownerKind = 1;
    delay = 10;
}

STANDIN bool CtiIsValidInterfaceType(uint32_t code) { return code <= 5; }

STANDIN bool CtiCfReasonInMask(uint8_t reason, uint8_t mask) {
    if (reason == 0) return mask == 1;
    return reason <= 4 && (mask & (1u << reason)) != 0;
}
