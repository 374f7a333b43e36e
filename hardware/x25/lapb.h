// The LAPB data-link layer of an X25 resource: its DTE/DCE vocabulary, the
// setter from command text and the layer-2 display section.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class cTextStream;

// DTE/DCE addressing: 0 DTE, 1 DCE.
bool LapbIsDteDce(uint32_t value);
// "DTE" or "DCE" in any case: 0 with the value, else 14.
int LapbParseDteDce(const char* text, uint8_t* value);
// "DTE", "DCE", else "Unknown".
const char* LapbDteDceName(uint32_t value);

// One LAPB parameter from its text: T1, T2, T3, N1 in 2 bytes, FW and N2 in
// 1 byte, the log text, DTE/DCE; 13 for another id. The block check applies.
int LapbSetParamText(uint16_t port, uint16_t paramId, const char* text);

// The "- Layer 2" section of the X25 display; scratch is not used.
void LapbShowLayer2Section(uint16_t port, cTextStream& out, char* scratch);
