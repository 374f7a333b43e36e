// What the store, the session and the tests use of the traffic analyzer: the
// checks and defaults of its port block, and its two trap tables, kept sorted
// by key and compact so that a trap's identifier is its current position.
#pragma once

#include <cstdint>

#include "cli/tree/res_param_tables.h"

struct CPortRecordTRFA;
struct cTrfaIpTrap;
struct cTrfaCtiTrap;
struct CliParamDesc;
struct cTimeOfDayOpt;

inline constexpr uint16_t kTrfaResType = 549;
inline constexpr uint16_t kTrfaBlock = 165;
inline constexpr uint32_t kTrfaIpTrapTable = 4173;
inline constexpr uint32_t kTrfaCtiTrapTable = 4184;
inline constexpr uint32_t kTrfaTrapRows = 300;

// The value check of a parameter of the Trfa record: 0 or a store code. A
// numbers set moves its list references; a set name used by another set
// gives 18 (TrfaResNameClash names that set).
int TrfaResCheckParam(CPortRecordTRFA& rec, uint16_t paramId, const void* data, uint32_t length);
// The number (1..10) of a set other than setNumber whose name equals name,
// case ignored; 0 when none.
uint32_t TrfaResNameClash(CPortRecordTRFA& rec, const char* name, uint32_t setNumber);
// The default record (the head is left as it is).
void TrfaResDefaults(CPortRecordTRFA& rec);

void TrfaRegisterTableHooks();

// Entry defaults: IP all zero with no resource, START-DAY 1 and START-TIME
// set to 00:00; CTI all zero.
void TrfaTrapIpInit(cTrfaIpTrap& trap);
void TrfaTrapCtiClear(cTrfaCtiTrap& trap);
// Key order: negative, zero or positive.
int TrfaTrapIpCompare(const cTrfaIpTrap& a, const cTrfaIpTrap& b);
int TrfaTrapCtiCompare(const cTrfaCtiTrap& a, const cTrfaCtiTrap& b);
bool TrfaTrapIpIsThroughput(const cTrfaIpTrap& trap);
bool TrfaTrapCtiIsTimeVar(const cTrfaCtiTrap& trap);

// Inserts an entry at its key's place: 0 and its position; else the code and,
// for a refused field, its parameter id in *field (60 gives the position of
// the entry with that key). 10 without the table.
int TrfaTrapIpAdd(const cTrfaIpTrap& trap, uint32_t* position, uint16_t* field = nullptr);
int TrfaTrapCtiAdd(const cTrfaCtiTrap& trap, uint32_t* position, uint16_t* field = nullptr);
// Removes the entry with the record's key (59 when absent) or at a position
// (12 beyond the table, 20 empty, 59 not in use).
int TrfaTrapIpDelete(const cTrfaIpTrap& trap);
int TrfaTrapCtiDelete(const cTrfaCtiTrap& trap);
int TrfaTrapIpDeleteAt(uint32_t position);
int TrfaTrapCtiDeleteAt(uint32_t position);
// The position of the entry with the record's key; 59 when absent.
int TrfaTrapIpLookup(const cTrfaIpTrap& trap, uint32_t* position);
int TrfaTrapCtiLookup(const cTrfaCtiTrap& trap, uint32_t* position);
// The number of entries in use (0 without the table).
uint32_t TrfaTrapIpCount();
uint32_t TrfaTrapCtiCount();

// START-DAY ("MO".."SU", "NA", the day of the month) and START-TIME ("hh:mm")
// texts of an IP trap; buffers of at least 8 bytes.
const char* TrfaTrapIpStartDayText(const cTrfaIpTrap& trap, char* buffer);
const char* TrfaTrapIpStartTimeText(const cTrfaIpTrap& trap, char* buffer);

// Keyword tables: parse by short or long keyword (14 when unknown), names
// are the short keywords.
int TrfaIpVarParse(const char* text, uint16_t* value);
const char* TrfaIpVarName(uint32_t value);
int TrfaIpIntParse(const char* text, uint16_t* value);
const char* TrfaIpIntName(uint32_t value);
int TrfaCallsParse(const char* text, uint16_t* value);
const char* TrfaCallsName(uint32_t value);
int TrfaCtiIntParse(const char* text, uint16_t* value);
const char* TrfaCtiIntName(uint32_t value);
int TrfaCtiVarParse(const char* text, uint16_t* value);
const char* TrfaCtiVarName(uint32_t value);
bool TrfaIpVarIsValid(uint32_t value);
bool TrfaIpIntIsValid(uint32_t value);
bool TrfaCallsIsValid(uint32_t value);
bool TrfaCtiIntIsValid(uint32_t value);
bool TrfaCtiVarIsValid(uint32_t value);
// Weekday bits MO 1 .. SU 64.
int TrfaWeekdayParse(const char* text, uint8_t* bit);
const char* TrfaWeekdayName(uint32_t bit);  // "NA" for anything but one bit
bool TrfaIsWeekdayBit(uint32_t value);
// A START-DAY of a monthly trap: 1..31.
bool TrfaIsMonthDay(uint32_t value);

// IP trap interval and CTI interval codes the commands test.
inline constexpr uint16_t kTrfaIpIntDay = 1, kTrfaIpIntWeek = 2, kTrfaIpIntMonth = 3;
inline constexpr uint16_t kTrfaCtiIntNow = 1;
inline constexpr uint16_t kTrfaCallsUserIn = 3, kTrfaCallsUserOut = 4;

// Modes of reading the CTI trap fields of a command line.
inline constexpr uint32_t kTrfaModeAdd = 0, kTrfaModeDelete = 1, kTrfaModeSet = 2;
// A START-TIME: "#" or "NONE" clears it, else "hh:mm" (15 when not a time).
int TrfaParseTimeOfDay(cTimeOfDayOpt& time, const char* text);

// The parameter rows of A and S TRFA CTI TRAP.
extern const CliParamDesc CliTrfaCtiTrapParamTable[];

// The parameter rows of A and S TRFA IP TRAP.
extern const CliParamDesc CliTrfaIpTrapParamTable[];
