// Value keywords of the CTI port fields: for each set a validity test, a
// parser (0 and the code, or 14) and a namer; the number texts with special
// words; the mode and signalling a port's card allows.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct cCtiPortRecord;

// Port modes and signalling codes.
enum : uint8_t {
    kCtiModeNone = 0,
    kCtiModeE1Isdn = 3,
    kCtiModeT1 = 4,  // primary rate with 24 channels, no keyword
    kCtiModeBri = 8,
    kCtiModePots = 9,
    kCtiModeCell = 10,
    kCtiModeVpots = 12,
};
enum : uint8_t {
    kCtiSigDss1 = 1,
    kCtiSigQsig = 2,
    kCtiSigPots = 7,
    kCtiSigCell = 8,
    kCtiSigVpots = 10,
};
// Channel use of a channel byte.
enum : uint8_t { kCtiChFree = 0, kCtiChIn = 1, kCtiChOut = 2, kCtiChBid = 3, kCtiChSig = 8 };

bool CtiIsValidPortMode(uint32_t code);
int CtiParsePortMode(const char* text, uint8_t* code);
const char* CtiPortModeName(uint32_t code);

bool CtiIsValidSide(uint32_t code);
int CtiParseSide(const char* text, uint8_t* code);
const char* CtiSideName(uint32_t code);

bool CtiIsValidLine(uint32_t code);
int CtiParseLine(const char* text, uint8_t* code);
const char* CtiLineName(uint32_t code);

bool CtiIsValidSignalling(uint32_t code);
int CtiParseSignalling(const char* text, uint8_t* code);
const char* CtiSignallingName(uint32_t code);

bool CtiIsValidBchans(uint32_t code);
int CtiParseBchans(const char* text, uint8_t* code);
const char* CtiBchansName(uint32_t code);

bool CtiIsValidTeiMgmt(uint32_t code);
int CtiParseTeiMgmt(const char* text, uint8_t* code);
const char* CtiTeiMgmtName(uint32_t code);

bool CtiIsValidChannelUse(uint32_t code);
int CtiParseChannelUse(const char* text, uint8_t* code);
const char* CtiChannelUseName(uint32_t code);

bool CtiIsValidFraming(uint32_t code);
int CtiParseFraming(const char* text, uint8_t* code);
const char* CtiFramingName(uint32_t code);

bool CtiIsValidBus(uint32_t code);
int CtiParseBus(const char* text, uint8_t* code);
const char* CtiBusName(uint32_t code);

bool CtiIsValidScrst(uint32_t code);
int CtiParseScrst(const char* text, uint8_t* code);
const char* CtiScrstName(uint32_t code);

bool CtiIsValidCtMode(uint32_t code);
int CtiParseCtMode(const char* text, uint8_t* code);
const char* CtiCtModeName(uint32_t code);

bool CtiIsValidPotsLoop(uint32_t code);
int CtiParsePotsLoop(const char* text, uint8_t* code);
const char* CtiPotsLoopName(uint32_t code);

bool CtiPortIsValidNoYesSys(uint32_t code);  // 0, 1, 255
bool CtiIsValidTest(uint32_t code);          // 0, 1
int CtiPortParseNoYesSys(const char* text, uint8_t* code);
const char* CtiPortNoYesSysName(uint32_t code);

bool CtiIsValidClip(uint32_t code);
int CtiParseClip(const char* text, uint8_t* code);
const char* CtiClipName(uint32_t code);

bool CtiIsValidClipStd(uint32_t code);
int CtiParseClipStd(const char* text, uint8_t* code);
const char* CtiClipStdName(uint32_t code);

bool CtiIsValidClipTas(uint32_t code);
int CtiParseClipTas(const char* text, uint8_t* code);
const char* CtiClipTasName(uint32_t code);

bool CtiIsValidCellLoop(uint32_t code);
int CtiParseCellLoop(const char* text, uint8_t* code);
const char* CtiCellLoopName(uint32_t code);

bool CtiIsValidSimSel(uint32_t code);
int CtiParseSimSel(const char* text, uint8_t* code);
const char* CtiSimSelName(uint32_t code);

bool CtiIsValidNetSel(uint32_t code);
int CtiParseNetSel(const char* text, uint8_t* code);
const char* CtiNetSelName(uint32_t code);

bool CtiIsValidNetMode(uint32_t code);
int CtiParseNetMode(const char* text, uint8_t* code);
const char* CtiNetModeName(uint32_t code);

bool CtiIsValidPdnMode(uint32_t code);
int CtiParsePdnMode(const char* text, uint8_t* code);
const char* CtiPdnModeName(uint32_t code);

bool CtiIsValidRoaming(uint32_t code);
int CtiParseRoaming(const char* text, uint8_t* code);
const char* CtiRoamingName(uint32_t code);

int CtiParseDtmfCode(const char* text, uint8_t* code);
const char* CtiDtmfCodeName(uint32_t code);

bool CtiIsValidBc(uint32_t code);     // 0, 1, 255
bool CtiIsValid0To1(uint32_t code);   // 0, 1
bool CtiIsValid0To2(uint32_t code);   // 0..2
int CtiParseBc(const char* text, uint8_t* code);
const char* CtiBcName(uint32_t code);

bool CtiIsValidL12Act(uint32_t code);
int CtiParseL12Act(const char* text, uint8_t* code);
const char* CtiL12ActName(uint32_t code);

bool CtiIsValidPotsDevice(uint32_t code);
int CtiParsePotsDevice(const char* text, uint8_t* code);
const char* CtiPotsDeviceName(uint32_t code);

bool CtiIsValidAutoConnect(uint32_t code);
int CtiParseAutoConnect(const char* text, uint8_t* code);
const char* CtiAutoConnectName(uint32_t code);

bool CtiIsValidRing(uint32_t code);
int CtiParseRing(const char* text, uint8_t* code);
const char* CtiRingName(uint32_t code);

// Gains: "SYS" -128 and "MUTE" -127 when the special words are allowed (the
// two values typed as numbers then give 15), else a signed decimal; 14 for
// an empty or bad text. The text has an explicit sign, 0 is "0".
int CtiParseGain(const char* text, bool specialWords, int8_t* value);
const char* CtiGainText(int8_t value, bool specialWords, char* buffer, uint32_t size);
// Gain adjustments: "SYS" -128, "MUTE" -127, "COUNTRY" 0, else a signed
// decimal other than those three (15); 14 for an empty or bad text.
int CtiParseGainAdj(const char* text, int8_t* value);
const char* CtiGainAdjText(int8_t value, char* buffer, uint32_t size);
// "SYS" 255 or a decimal byte; "SYS" 0xFFFF or a decimal 16-bit number.
int CtiParseByteSys(const char* text, uint8_t* value);
const char* CtiByteSysText(uint8_t value, char* buffer, uint32_t size);
int CtiParseWordSys(const char* text, uint16_t* value);
const char* CtiWordSysText(uint16_t value, char* buffer, uint32_t size);
// A filter set name: at most 5 characters (16), each of 33..126 (14).
int CtiCheckCountry(const char* text);

// 0 when the card of the port allows the mode or the signalling, else 18.
CfgError CtiCheckModeForDevice(const cCtiPortRecord& port, uint32_t mode);
CfgError CtiCheckSignallingForDevice(const cCtiPortRecord& port, uint32_t signalling);
