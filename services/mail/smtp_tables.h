// The Smtp resource: its record defaults and the keyword tables of its
// security, authentication and SMS-PERMIT values.
#pragma once

#include <cstdint>

struct CPortRecordSMTP;

// Every parameter but the port index set to its default.
void SmtpInitRecord(CPortRecordSMTP* record);

// SERVER-SECURITY 0..2, RELAY-AUTH 0..3, SERVER-AUTH 0..2, SMS-PERMIT 0..7.
bool SmtpSecurityIsValid(uint32_t value);
bool SmtpRelayAuthIsValid(uint32_t value);
bool SmtpServerAuthIsValid(uint32_t value);
bool SmtpSmsPermitIsValid(uint32_t value);

// The code of the row named by the text (any case): 0, else 14.
int SmtpParseSecurity(const char* text, uint8_t* value);
int SmtpParseRelayAuth(const char* text, uint8_t* value);
int SmtpParseServerAuth(const char* text, uint8_t* value);
// "UNKNOWN" for a code without a row.
const char* SmtpSecurityName(uint32_t code);
const char* SmtpRelayAuthName(uint32_t code);
const char* SmtpServerAuthName(uint32_t code);

// One SMS-PERMIT item (NONE, RELAY, IP, SENDER): 0 with its flag, else 14.
int SmtpParseSmsPermitItem(const char* text, uint8_t* value);
// Items joined by ',' into a flag set: 14 for a null or empty text, an
// unknown item or a text longer than the longest valid set.
int SmtpParseSmsPermit(const char* text, uint8_t* value);
// "NONE" .. "RELAY,IP,SENDER" for 0..7, "Unknown" otherwise.
const char* SmtpSmsPermitName(uint32_t value);

// RELAY-NET: 8 bytes, the address and the mask; both all ones is none.
void SmtpRelayNetSetNone(uint8_t* value);
bool SmtpRelayNetIsNone(const uint8_t* value);
// The relay network rule: 0, or the code of the refusal (14, 15, 18).
int SmtpCheckRelayNet(uint32_t address, uint32_t mask);
