// The phases of a validation, run in order by the checking steps.
//
// Every phase takes the step's buffer (null when the messages are only
// counted) and the running count of bytes appended in this step. A phase
// loops from its cursor to its end and returns non-zero as soon as one of
// its units appended messages or stopped on an error, so that the next step
// resumes with the following unit; 0 when it has nothing (more) to do.
#pragma once

#include <cstdint>

// Runs the phases in order; the first non-zero phase result, or 0 when no
// phase has anything left to do.
uint32_t ChkRunPhases(char* buffer, uint32_t* count);

uint32_t ChkPhaseCtiSystem(char* buffer, uint32_t* count);   // 1: CTI system, once
uint32_t ChkPhasePorts(char* buffer, uint32_t* count);       // 2: ports by type
uint32_t ChkPhaseMlm(char* buffer, uint32_t* count);         // 3: multilink ports
uint32_t ChkPhaseTypes(char* buffer, uint32_t* count);       // 4: ports not yet visited
uint32_t ChkPhasePoeCliRefs(char* buffer, uint32_t* count);  // 5: PPPoE client references
uint32_t ChkPhaseDsl(char* buffer, uint32_t* count);         // 6: DSL lines
uint32_t ChkPhaseDevices(char* buffer, uint32_t* count);     // 7: hardware devices
