// The IP load-balancing groups (table 4112) and the IP flow filters (table
// 4113): their row defaults, value checks, list references, change path and
// compiled state.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CTabConfClass;

// Size of the state record of a compiled table.
inline constexpr uint32_t kIpCompiledStateRecordSize = 50;

// Registers the class hooks of both tables; run before the tables are built.
void IpLbFlowRegisterHooks();

// A flow filter row put in use with its defaults, or freed (its list
// references given back): 10 without the table, 12 for a row above 31.
CfgError IpFlowCreate(uint32_t row);
CfgError IpFlowDelete(uint32_t row);

// State of a compiled table around the IP routing's own work: byte 0 the
// modified flag, byte 1 = 1, bytes 2..17 the runtime state, 18..45 the
// compiled-state block, 46..49 the class stamp. SetState leaves the rows
// alone. Both answer 0 (17 for a null record).
CfgError IpCompiledGetState(CTabConfClass& table, uint8_t* state);
CfgError IpCompiledSetState(CTabConfClass& table, const uint8_t* state);
