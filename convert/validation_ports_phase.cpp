// The ports phase: every active port of the types that start a chain or a
// service check, visited or not, in index order.
#include "convert/validation_checks.h"
#include "convert/validation_phases.h"

uint32_t ChkPhasePorts(char* buffer, uint32_t* count)
{
    return ChkWalkPorts(CHK_CUR_PORT, false, ChkPickPorts, buffer, count);
}
