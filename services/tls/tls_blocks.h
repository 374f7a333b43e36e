// The port blocks of the SSL/TLS layer and of the X509 certificate manager:
// record defaults, the TLS version sets and the key passwords.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/ports/srv_port_records.h"

// Every parameter but the port index set to its default.
void SslInitRecord(CPortRecordSSL* record);

// TLS version sets: 1..6 or 255 (all).
bool SslTlsVersionsAreValid(uint32_t value);
const char* SslTlsVersionsName(uint32_t value);  // "Unknown" for another value

// A key password from its text: "DFT" stores the empty password; else 16
// for a length outside 4..64, 14 for a character outside 32..126, and the
// bytes are stored complemented after the length byte (65-byte field).
CfgError SslSetKeyPassword(uint16_t port, uint16_t paramId, const char* text, uint32_t length);
CfgError X509SetKeyPassword(uint16_t port, uint16_t paramId, const char* text, uint32_t length);
// "****" when a password is stored, "DFT" when not; 16 for a buffer that
// cannot hold "****"; the X509 one answers 13 for a parameter but 14 and 17
// for a null buffer.
CfgError SslGetKeyPasswordText(uint16_t port, uint16_t paramId, char* out, uint32_t size);
CfgError X509GetKeyPasswordText(uint16_t port, uint16_t paramId, char* out, uint32_t size);

// "SYS" for an empty path, else the path wrapped with the indent.
char* SslFormatCertPath(const char* path, uint32_t indent, char* out, uint32_t size);
