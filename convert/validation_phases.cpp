// The order of the validation phases.
#include "convert/validation_phases.h"

namespace {

using ChkPhaseFn = uint32_t (*)(char* buffer, uint32_t* count);

// ChkRunPhases calls these in this order and stops at the first non-zero result, so a later phase
// runs only after all earlier ones return 0.
constexpr ChkPhaseFn kPhases[] = {
    ChkPhaseCtiSystem, ChkPhasePorts,   ChkPhaseMlm,     ChkPhaseTypes,
    ChkPhasePoeCliRefs, ChkPhaseDsl,    ChkPhaseDevices,
};

}  // namespace

uint32_t ChkRunPhases(char* buffer, uint32_t* count)
{
    for (ChkPhaseFn phase : kPhases) {
        const uint32_t r = phase(buffer, count);
        if (r != 0)
            return r;
    }
    return 0;
}
