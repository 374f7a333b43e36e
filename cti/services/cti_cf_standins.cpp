// Stand-in of the call-forward rules: a store without rules. It is weak; the
// telephony services' own definition replaces it.
#include "cti/services/cti_service.h"

#define STANDIN [[gnu::weak]]

STANDIN CfgError CtiCfDeleteOwnerRules(uint8_t, uint32_t) { return CFG_TABLE_EMPTY; }
