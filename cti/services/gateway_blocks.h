// The IAX (port type 195) and SIP (port type 199) gateway blocks: value
// codecs of their enumerated parameters, and the SIP local port range that
// the SIP block shares with the users' SIP-LOCPORT.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

inline constexpr uint16_t kCtiIaxPortType = 195;
inline constexpr uint16_t kCtiSipPortType = 199;

// Each parse takes a text (any case) and gives 0 and the code or 14; each
// name gives the text of a code.
bool CtiIaxIsValidAuth(uint32_t code);
int CtiIaxParseAuth(const char* text, uint8_t* code);
const char* CtiIaxAuthName(uint32_t code);  // "Unknown"
bool CtiIaxIsValidRouting(uint32_t code);
int CtiIaxParseRouting(const char* text, uint8_t* code);
const char* CtiIaxRoutingName(uint32_t code);  // "Unk"
bool CtiIaxIsValidTransfer(uint32_t code);
int CtiIaxParseTransfer(const char* text, uint8_t* code);
const char* CtiIaxTransferName(uint32_t code);  // "Unknown"
bool CtiIaxIsValidCpoState(uint32_t code);
int CtiIaxParseCpoState(const char* text, uint8_t* code);
const char* CtiIaxCpoStateName(uint32_t code);  // "UNKNOWN"
// ROUTE-BY-SD and PROVIDE-SG: NO 0, YES 1, USER 2.
int CtiIaxParseNoYesUser(const char* text, uint8_t* code);
const char* CtiIaxNoYesUserName(uint32_t code);  // "Unk"

bool CtiSipIsValidTrace(uint32_t code);
int CtiSipParseTrace(const char* text, uint8_t* code);
const char* CtiSipTraceName(uint32_t code);
bool CtiSipIsValidRouting(uint32_t code);
int CtiSipParseRouting(const char* text, uint8_t* code);
const char* CtiSipRoutingName(uint32_t code);
bool CtiSipIsValidAuth(uint32_t code);
int CtiSipParseAuth(const char* text, uint8_t* code);
const char* CtiSipAuthName(uint32_t code);  // "Unk"
bool CtiSipIsValidCpoSignalling(uint32_t code);
int CtiSipParseCpoSignalling(const char* text, uint8_t* code);
const char* CtiSipCpoSignallingName(uint32_t code);  // "UNKNOWN"
bool CtiSipIsValidCpoState(uint32_t code);
int CtiSipParseCpoState(const char* text, uint8_t* code);
const char* CtiSipCpoStateName(uint32_t code);
// DTMF-MODE and T38-REDUND parse with the users' tables (SYS included);
// the block itself accepts 1..3 and 1..2.
bool CtiSipIsValidDtmfMode(uint32_t code);
int CtiSipParseDtmfMode(const char* text, uint8_t* code);
const char* CtiSipDtmfModeName(uint32_t code);
bool CtiSipIsValidT38Redund(uint32_t code);
int CtiSipParseT38Redund(const char* text, uint8_t* code);
const char* CtiSipT38RedundName(uint32_t code);
int CtiSipParseNoYesUser(const char* text, uint8_t* code);
const char* CtiSipNoYesUserName(uint32_t code);
// siplog: ERR 1, REG 2, INFO 4 and their sums.
bool CtiSipIsValidLogFilter(uint32_t code);
int CtiSipParseLogFilter(const char* text, uint8_t* code);
const char* CtiSipLogFilterName(uint32_t code);

// The SIP local port range. Results are store codes. CtiSipGetLocPort,
// CtiSipGetLocPortRange and CtiSipFindFreeLocPort are declared with the
// users' services (users/user_neighbours.h).
// LOCPORT-BASE, LOCPORT-RANGE and LOCPORT of the block at a port index: 0;
// 51 for an index of 2000 or above or no SIP block there.
int CtiSipGetLocPortSettings(uint16_t portIndex, uint16_t* base, uint16_t* range, uint16_t* locport);
// Whether another used user row than userRow holds the port as explicit
// SIP-LOCPORT, or the port is LOCPORT.
bool CtiSipLocPortInUse(uint16_t port, uint32_t userRow);
// Checks a proposed base, range and LOCPORT: 0 when no user's port has to
// move; 18 an end above 65535, 387 (with the SERVER user's id), 388, 389,
// 392, 393.
int CtiSipCheckLocPortChange(uint16_t portIndex, uint16_t base, uint16_t range, uint16_t locport,
                             uint16_t* userId);
// Writes the triple and moves the users' ports that no longer fit: 0; 51,
// 392, 394 (while one runs), 395 (no free port for a SERVER user).
int CtiSipApplyLocPortRange(uint16_t portIndex, uint16_t base, uint16_t range, uint16_t locport);
