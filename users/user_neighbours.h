// Services of the telephony subsystems that the user accounts use, defined by
// their owners.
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
// The CtiSip resource's local ports: its LOCPORT (0; 51 without the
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
// The virtual office table's user-sorted view: the user's rows (first and
// last position, NET and USER counts): 0, 59 when the user has none; one
// row of the view (58 bytes): 0 or 12; the used rows; the display text of a
// row's number.
int CtiVoGetUserRange(uint16_t userId, uint32_t* first, uint32_t* last, uint32_t* netCount, uint32_t* userCount);
int CtiVoGetSortedRow(uint32_t position, void* buffer);
uint32_t CtiVoRowCount();
int CtiVoRowNumberText(const void* row, char* buffer, uint32_t size);
// The virtual office numbers (table 4181) of a user: a number text (14
// empty, 15 the phone-client entry where it is not allowed), the current
// NET and USER numbers and the USER numbers by contact position 1..3; 59
// when the user has no such number.
int CtiVoParseNumber(const char* text, cPartyNumber* number, bool phoneClientAllowed);
int CtiVoSetNetNumberCurrent(uint16_t userId, const cPartyNumber* number);
int CtiVoSetUserNumberCurrent(uint16_t userId, const cPartyNumber* number);
int CtiVoSetUserNumberSeq(uint16_t userId, const cPartyNumber* number, uint8_t position);
int CtiVoClearUserSeq(uint16_t userId, uint8_t position);
