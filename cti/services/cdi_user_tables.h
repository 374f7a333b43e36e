// The IAX (4158) and SIP (4159) number tables: called numbers routed to
// users. Results are store codes; without the table 10, the finds no match.
// Kind 0 is an additional number, kind 1 a user's main number.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct cPartyNumber;
struct cCdiUserRow;

inline constexpr uint32_t kCtiIaxTable = 4158;
inline constexpr uint32_t kCtiSipTable = 4159;
// Parameter ids of a row.
inline constexpr uint16_t kCdiUserUsed = 1;
inline constexpr uint16_t kCdiUserKind = 2;
inline constexpr uint16_t kCdiUserNumber = 3;
inline constexpr uint16_t kCdiUserName = 4;

// Row order: below zero when a sorts before b (the longer number before its
// prefix, a digit before a wildcard), zero for the same number and kind.
int CtiCdiCompareRows(const cCdiUserRow& a, const cCdiUserRow& b);
// A free row: zeros and the number "any".
void CtiCdiInitRow(cCdiUserRow* row);
// Registers the table class hooks of both tables.
void CtiCdiRegisterTableHooks();

// Used, kind-0 and kind-1 counts (each pointer may be null); the SIP form
// gives the capacity first.
int CtiIaxGetCounts(uint32_t* used, uint32_t* kind0, uint32_t* kind1);
int CtiSipGetCounts(uint32_t* capacity, uint32_t* used, uint32_t* kind0, uint32_t* kind1);
uint32_t CtiSipGetCapacity();
uint32_t CtiSipFirstIndex();
uint32_t CtiSipLastIndex();
// Exact find of a number and kind: 0 and the row; 148 / 184 absent.
int CtiIaxFindNumber(const cPartyNumber* number, uint8_t kind, uint32_t* row);
int CtiSipFindNumber(const cPartyNumber* number, uint8_t kind, uint32_t* row);
int CtiIaxDeleteAll();
int CtiSipDeleteAll();
// 148 / 184 when the row is not used.
int CtiIaxGetKind(uint32_t row, uint8_t* kind);
int CtiSipGetKind(uint32_t row, uint8_t* kind);
// Every row of a user: 0; 17 without a name, 14 for an empty one.
int CtiIaxDeleteUserRows(const char* name);
int CtiSipDeleteUserRows(const char* name);
// Routing finds: 149 / 185 no match, 150 / 186 partial, 151 / 187 full,
// with the row; the user forms copy the row's user (33 bytes).
int CtiIaxFind(const cPartyNumber* number, uint32_t* row);
int CtiSipFind(const cPartyNumber* number, uint32_t* row);
int CtiIaxFindUser(const cPartyNumber* number, char* name);
int CtiSipFindUser(const cPartyNumber* number, char* name);
// Mode 0 by number, mode 1 by pattern.
int CtiIaxFindBy(uint8_t mode, const cPartyNumber* number, uint32_t* row);
int CtiSipFindBy(uint8_t mode, const cPartyNumber* number, uint32_t* row);
int CtiIaxFindUserBy(uint8_t mode, const cPartyNumber* number, char* name);
int CtiSipFindUserBy(uint8_t mode, const cPartyNumber* number, char* name);
// By pattern, a stored number without any digit never matching.
int CtiIaxFindPattern(const cPartyNumber* number, uint32_t* row);
int CtiSipFindPattern(const cPartyNumber* number, uint32_t* row);
int CtiIaxFindPatternUser(const cPartyNumber* number, char* name);
int CtiSipFindPatternUser(const cPartyNumber* number, char* name);
