// The X.25 packet layer of an X25 resource: its DTE/DCE vocabulary (the one
// of the LAPB layer), the channel-range rule and the setter from text.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "hardware/x25/lapb.h"

struct CPortRecordX25;

inline bool X25IsDteDce(uint32_t value) { return LapbIsDteDce(value); }
inline int X25ParseDteDce(const char* text, uint8_t* value) { return LapbParseDteDce(text, value); }
inline const char* X25DteDceName(uint32_t value) { return LapbDteDceName(value); }

// Packet sizes of X.25: 16, 32, 64, ..., 2048 bytes.
bool X25IsPacketSize(uint32_t value);

// The four channel ranges PVC, ISVC, BSVC, OSVC of a record: first channels
// (15), counts (15), last channels (18), order without overlap (18).
CfgError X25CheckChannelRanges(const CPortRecordX25& r);

// One X.25 parameter from its text: the ranges, PS and the timers in 2
// bytes, PW and N3 in 1 byte, the log text, MCAU NO/YES, DTE/DCE; 13 for
// another id. The block check applies.
int X25SetParamText(uint16_t port, uint16_t paramId, const char* text);
