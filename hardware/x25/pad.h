// The PAD of a serial line (Pad-n): the vocabularies of its X.28 line values
// and the check of its X.3 parameters.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Range tests: parity 0..4, flow control 0..3, speed code 0..25, connect
// indication 0..3.
bool PadIsParity(uint32_t value);
bool PadIsFlow(uint32_t value);
bool PadIsSpeed(uint32_t value);
bool PadIsConnect(uint32_t value);

// Parsers by name, any case: 0 with the code, else 14. Names of the codes,
// "Unknown" for another value.
int PadParseSpeed(const char* text, uint8_t* value);
const char* PadSpeedName(uint32_t value);
int PadParseParity(const char* text, uint8_t* value);
const char* PadParityName(uint32_t value);
int PadParseFlow(const char* text, uint8_t* value);
const char* PadFlowName(uint32_t value);
int PadParseConnect(const char* text, uint8_t* value);
const char* PadConnectName(uint32_t value);
// VC type BSVC/PVC and auto-connect mode NO/DCD/DATA.
int PadParseVcType(const char* text, uint8_t* value);
const char* PadVcTypeName(uint32_t value);
int PadParseAutoConnect(const char* text, uint8_t* value);
const char* PadAutoConnectName(uint32_t value);

// The check of X.3 parameter 1..22 with a value: 0, 14 or 15 as the
// parameter's rule says; 13 for another parameter number.
CfgError PadCheckX3Param(uint32_t parameter, uint32_t value);
