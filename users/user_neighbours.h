// Services of the telephony subsystems that the user accounts use. Their
// owners define them; weak stand-ins answer until then.
#pragma once

#include <cstdint>

struct cPartyNumber;

// The IAX number table: kind 0 an additional number, 1 a user's main
// number. Add: 0 and the new row, 147 present; set name: 0, 148 no row.
bool CtiIaxNumberExists(const cPartyNumber* number, uint8_t kind, uint32_t* row);
int CtiIaxAddNumber(const cPartyNumber* number, uint8_t kind, uint32_t* row);
int CtiIaxSetUserName(uint32_t row, const char* userName);
int CtiIaxDeleteNumber(const cPartyNumber* number, uint8_t kind);
// The SIP number table, likewise (183 present, 184 no row).
bool CtiSipNumberExists(const cPartyNumber* number, uint8_t kind, uint32_t* row);
int CtiSipAddNumber(const cPartyNumber* number, uint8_t kind, uint32_t* row);
int CtiSipSetUserName(uint32_t row, const char* userName);
int CtiSipDeleteNumber(const cPartyNumber* number, uint8_t kind);
// The CtiSip resource's local ports: its LOCPORT (0; 386 without the
// resource), its LOCPORT-BASE .. LOCPORT-BASE + LOCPORT-RANGE (0; 386), and
// the first port of that range that neither it nor a user holds (0; 384
// none free, 385 without the resource).
int CtiSipGetLocPort(uint16_t* port);
int CtiSipGetLocPortRange(uint16_t* first, uint16_t* last);
int CtiSipFindFreeLocPort(uint16_t* port, bool flag);
// A called number of the IAX and SIP tables: 0 or a store code.
int CtiCdiValidateNumber(const cPartyNumber* number, bool flag);
// The virtual office's normalisation of a number to international form:
// 0 and the number, the flag set when digits were cut; a store code.
int CtiVoNormalizeNumber(const cPartyNumber* number, cPartyNumber* out, bool* truncated);
// The HTTP rights of a user (or else "anonymous") on a path or a parent:
// 0 and the level when the rights hold every bit of the mask (else level
// 0), 1 without the paths table, another code when nothing applies.
int HttpCheckPathRights(const char* path, const char* userName, uint32_t mask, uint16_t* level, uint32_t* row);
