// The Opc port block with its table of remote collectors, and the SysLog
// port block: row operations, identifier rules and the severity and source
// sets.
#pragma once

#include <cstdint>

struct cOpcRemote;

// ---- Opc and its remote collectors (table 4163) ----

inline constexpr uint16_t kOpcResType = 551;
inline constexpr uint16_t kOpcPortType = 203;
inline constexpr uint32_t kOpcRemTable = 4163;
inline constexpr uint32_t kOpcRemRows = 50;
// The index a conflict names when the block's own identifier holds it.
inline constexpr uint32_t kOpcLocalHolder = 50;

// Zeroes the row, then the defaults: not available, not enabled, a host
// name server with an empty name, RETRY-DELAY 60, SRCADD R-ID, TOS NONE.
void OpcRemInitRow(cOpcRemote* row);
// An identifier: 17 null, 16 above 32 characters, 14 unless letters and
// digits only (empty passes), else 0.
int OpcCheckId(const char* text);
// The first available row whose non-empty identifier equals the text (any
// case); false for a null or empty text or without the table.
bool OpcRemFindById(const char* text, uint32_t* row);
// True when the Opc block's own non-empty identifier equals the text (any case).
bool OpcLocalIdEquals(const char* text);
// Marks rows 0..count-1 available and resets the others: 10 without the
// table, else the first error of the rows, else 0.
int OpcRemRefresh(uint32_t count);

// ---- SysLog ----

inline constexpr uint8_t kSyslogAllSeverities = 255;
inline constexpr uint32_t kSyslogAllSources = 0xFFFFFFFF;
inline constexpr uint32_t kSyslogSourceBits = 0x1FF;

// "ALL" (255) or severity names joined by ','; a name given twice counts
// once. 14 for a null or empty text or an unknown name.
int SyslogParseSeverities(const char* text, uint8_t* set);
// "ALL" for 255, else the names of the set bits in table order joined by ','.
char* SyslogSeveritiesText(uint8_t set, char* buffer, uint32_t size);
bool SyslogSeverityIsValid(uint32_t value);
const char* SyslogSeverityName(uint32_t code);  // "UNKNOWN" when absent
// "#" or "NONE" (0), "ALL" (0xFFFFFFFF) or source names joined by ','; a
// name given twice counts once; all nine names give 0xFFFFFFFF. 14 for a
// null or empty text or an unknown name.
int SyslogParseSources(const char* text, uint32_t* set);
// "#" for 0, "ALL" for 0xFFFFFFFF, else the names in table order joined by ','.
char* SyslogSourcesText(uint32_t set, char* buffer, uint32_t size);
bool SyslogSourcesAreValid(uint32_t set);
const char* SyslogSourceName(uint32_t bit);  // "Unknown" when absent
bool SyslogIsSourceBit(uint32_t value);
// A receiver address: a dotted address (0.0.0.0 15) or "#" (0), else 14;
// stored as the 4-byte parameter of the port.
int SyslogSetReceiver(uint16_t port, uint16_t paramId, const char* text);
