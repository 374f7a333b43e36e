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
