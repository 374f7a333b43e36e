// The checks of the phases are not built yet: each phase has nothing to
// check. The hooks are weak, so a phase's own definition takes the place of
// its hook as soon as it is linked.
#include "convert/validation_phases.h"

#define HOOK [[gnu::weak]]

HOOK uint32_t ChkPhaseCtiSystem(char*, uint32_t*) { return 0; }
HOOK uint32_t ChkPhasePorts(char*, uint32_t*) { return 0; }
HOOK uint32_t ChkPhaseMlm(char*, uint32_t*) { return 0; }
HOOK uint32_t ChkPhaseTypes(char*, uint32_t*) { return 0; }
HOOK uint32_t ChkPhasePoeCliRefs(char*, uint32_t*) { return 0; }
HOOK uint32_t ChkPhaseDsl(char*, uint32_t*) { return 0; }
HOOK uint32_t ChkPhaseDevices(char*, uint32_t*) { return 0; }
