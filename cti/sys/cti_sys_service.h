// The switch-wide settings of the telephone switch (CtiSys-1, port type 174)
// and the signalling link (CtiSLink-1, port type 150). Results are store
// codes; 63 when the settings block does not exist.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct cMailAddrSel;

inline constexpr uint16_t kCtiSysPortType = 174;
inline constexpr uint16_t kCtiSysResType = 612;
inline constexpr uint16_t kCtiSLinkPortType = 150;
inline constexpr uint16_t kCtiSLinkResType = 610;
inline constexpr uint32_t kCtiSysRecordSize = 1359;

// TONESET codes.
inline constexpr uint8_t kToneSetUserDef = 1;
inline constexpr uint8_t kToneSetItaly = 2;
inline constexpr uint8_t kToneSetMorvek = 3;

// The stored parameter; the phases of DIAL, OUTDIAL, ALERT, BUSY and DISC
// come from the predefined tone set unless TONESET is USERDEF.
CfgError CtiSysGetParamEffective(uint16_t paramId, void* buffer, uint32_t* length);
// The whole record with the phases of the predefined tone set.
CfgError CtiSysGetRecordEffective(void* buffer, uint32_t size);
CfgError CtiSysSetParam(uint16_t paramId, const void* data, uint32_t* length);
// DFT-CALL-LOG as stored (0 YES, 1 NO); 0 without the block.
uint8_t CtiSysGetDftCallLog();
// The sender address a CtiSys MAIL-FROM selector stands for.
int CtiSysResolveMailFrom(const cMailAddrSel* value, char* buffer, uint32_t size);

// Address-book selectors: 0 NO, 1 LDAP, 2 MORVEK, 254 ALL, 255 SYS.
bool CtiIsValidAddrBookSel(uint32_t code);
int CtiParseAddrBookSel(const char* text, uint8_t* code);
const char* CtiAddrBookName(uint32_t code);
bool CtiIsValidOneToThree(uint32_t value);
bool CtiSysIsValidNoYes(uint32_t value);
int CtiSysParseNoYesSys(const char* text, uint8_t* code);
const char* CtiSysYesNoSysName(uint32_t code);
bool CtiIsValidMohSource(uint32_t code);
// The 30 phase times (DIAL, OUTDIAL, ALERT, BUSY, DISC) of a predefined set;
// null for a key without one.
const uint16_t* CtiToneSetFind(uint8_t key);

// The text shown for a COUNTRY value: "IT (SL-IT.BIN)", "SYS", "DFT".
char* CtiSysCountryText(const char* name, char* buffer, uint32_t size);

// ---- Services of other subsystems ----

// The mail-body code table of the user accounts.
int UserMailBodyParse(const char* text, uint32_t* code);
const char* UserMailBodyName(uint32_t code);
