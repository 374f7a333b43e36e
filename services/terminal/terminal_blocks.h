// The port blocks of the terminal servers (Ssh, Telnet) and of the TFTP
// server: record defaults, the auto-connect, write-permission, cipher and
// authentication keyword sets.
#pragma once

#include <cstdint>

#include "confdb/ports/srv_port_records.h"

// Every parameter but the port index set to its default.
void SshInitRecord(CPortRecordSSH* record);
void TelnetInitRecord(CPortRecordTELNET* record);
// Clears the whole record, port index included, then writes the defaults.
void TftpInitRecord(CPortRecordTFTP* record);

// Auto-connect of the servers: 0 NO, 1 YES, 2 CP.
bool SshAcIsValid(uint32_t value);
bool TelnetAcIsValid(uint32_t value);
// 0 with the code of the row named by the text; 14 when none.
int SshParseAc(const char* text, uint8_t* code);
int TelnetParseAc(const char* text, uint8_t* code);
const char* SshAcName(uint32_t code);     // "UNKNOWN" without a row
const char* TelnetAcName(uint32_t code);  // "NA" without a row

// TFTP write permissions: 0 NO, 1 YES, 2 IF-EXISTS.
bool TftpWritePermIsValid(uint32_t value);
int TftpParseWritePerm(const char* text, uint8_t* code);
const char* TftpWritePermName(uint32_t code);  // "NA" without a row

// Cipher sets of the Ssh server and client: one bit per cipher.
inline constexpr uint16_t kSshCiphersAll = 0xFFFF;
inline constexpr uint16_t kSshCiphersDft = 0x0770;
// The longest list of distinct cipher names with its commas.
inline constexpr uint32_t kSshCiphersTextMax = 83;
bool SshCiphersAreValid(uint32_t set);
// The bit of the cipher named by the text; false for an empty or unknown one.
bool SshParseCipherName(const char* text, uint16_t* bit);
const char* SshCipherName(uint32_t bit);  // "Unknown" for anything but one bit
// "ALL", "DFT", one name or names joined by ','. 14 for a null text, an
// unknown name or a text longer than any valid list; 15 for an empty one.
int SshParseCiphers(const char* text, uint16_t* set);
// The set as text for a display: one name, "ALL (...)", "DFT (...)" or the
// names; a line break and the indent (5 more for ALL and DFT) before a name
// that would reach the right margin. The buffer stays empty when too small.
char* SshFormatCiphers(uint16_t set, char* buffer, uint32_t size, uint32_t margin, uint32_t indent);

// Authentication methods: 1 = PWD.
bool SshAuthIsValid(uint32_t set);
// "PWD" gives 1; 14 for a null text, 15 for any other.
int SshParseAuth(const char* text, uint32_t* set);
const char* SshAuthName(uint32_t set);  // "Unknown" but for 1
