// Codecs between the command-line text of small configuration fields and
// their stored form: log masks, authentication protocols, log levels,
// rights, weekday runs, nibble versions, paths and number setters.
#pragma once

#include <cstdint>

// Buffer sizes of the unbounded formatters.
inline constexpr uint32_t kLogMaskTextSize = 8;
inline constexpr uint32_t kAuthProtocolsTextSize = 32;
inline constexpr uint32_t kLogLevelsTextSize = 9;
inline constexpr uint32_t kRightsTextSize = 5;
inline constexpr uint32_t kNibbleVersionTextSize = 24;
inline constexpr uint32_t kCryptKeyIndexTextSize = 8;

// Log mask: D 1, S 2, A 4, L 8, T 16, E 128.
bool KwIsValidLogMask(uint32_t value);
int KwLogMaskText(uint8_t mask, char* buffer);
char* KwLogMaskTextIf(uint8_t mask, char* buffer, bool flag);
int KwParseLogMask(uint8_t current, const char* text, uint8_t* out);

// Log mask of a port, a CTI port, an IP port row and an NPV link.
uint8_t LogMaskOfPort(uint16_t port);
bool LogMaskPortHas(uint16_t port, uint8_t bits);
bool LogMaskPortIsOff(uint16_t port);
uint8_t LogMaskOfCtiPort(uint16_t ctiPort);
bool LogMaskCtiPortHas(uint16_t ctiPort, uint8_t bits);
bool LogMaskCtiPortIsOff(uint16_t ctiPort);
uint8_t LogMaskOfIpPort(uint32_t row);
bool LogMaskIpPortHas(uint32_t row, uint8_t bits);
bool LogMaskIpPortIsOff(uint32_t row);
bool LogMaskNpvLinkHas(uint16_t port, uint32_t linkRow, uint8_t bits);
bool LogMaskNpvLinkIsOff(uint16_t port, uint32_t linkRow);

// Authentication protocols: PAP 1, CHAP 2, MSCHAPV1 4, MSCHAPV2 8.
bool KwIsValidAuthProtocols(uint32_t value);
const char* KwAuthProtocolName(uint32_t bit);
uint8_t KwAuthProtocolBit(const char* name);
int KwParseAuthProtocols(const char* text, uint8_t* out);
char* KwAuthProtocolsText(uint8_t value, char* buffer, uint32_t* length);

// Log levels: ERR 1, INFO 2, DBG 4.
bool KwIsValidLogLevels(uint32_t value);
int KwParseLogLevels(const char* text, uint8_t* out);
uint8_t KwLogLevelBit(const char* name);
char* FmtLogLevels(uint8_t value, char* buffer, uint32_t size);
const char* KwLogLevelName(uint32_t code);

// File rights in the low nibble, directory rights in the high nibble.
const char* KwRightsLetter(uint32_t bit);
char* FmtFileRights(uint16_t rights, char* buffer, bool compact);
char* FmtDirRights(uint16_t rights, char* buffer, bool compact);
int KwParseFileRights(const char* text, uint16_t* out, uint16_t current);
int KwParseDirRights(const char* text, uint16_t* out, uint16_t current);
int KwFileRightBit(const char* text, uint16_t* out);
int KwDirRightBit(const char* text, uint16_t* out);

// True when the day bits form one run of two or more days, Monday first.
bool KwIsWeekdayRun(uint8_t mask);

// Versions of up to eight parts 0..14 held as nibbles from the top.
int FmtNibbleVersion(uint32_t version, char* buffer, uint32_t* length);
int FmtParseNibbleVersion(const char* text, uint32_t* out);
bool FmtParseNibblePart(const char* text, uint32_t& pos, uint8_t* out);
int ValParseDftOrU8(const char* text, uint8_t* out);
uint32_t FmtCryptKeyIndex(uint8_t index, char* buffer);
bool ValIsU8(int value);

// Directory, URL and field text checks.
int ValCheckDirPath(const char* text, uint32_t maxLength, bool driveRequired);
int ValCheckDirPathNotRoot(const char* text, uint32_t maxLength);
const char* ValRootDirText();
int ValCompareDirPaths(const char* a, const char* b);
int ValCheckUrlDir(const char* text, uint32_t maxLength);
int ValCheckUrlPath(const char* text, uint32_t maxLength);
int ValCutUrlPath(char* text, uint32_t maxLength);
int ValCheckUrlFile(const char* text, uint32_t maxLength);
int ValCheckGraphicField(const char* text, uint32_t maxLength);

// Parse a telephone number and store it in a port or table field; "*" or
// "#" as the whole digits stores empty digits.
int PortSetNumberFullStar(const char* text, uint16_t port, uint16_t paramId);
int PortSetNumberStar(const char* text, uint16_t port, uint16_t paramId);
int ValStorePortNumberFull(const char* text, uint16_t port, uint16_t paramId);
int PortSetNumberHash(const char* text, uint16_t port, uint16_t paramId);
int PortSetDigitsStar(const char* text, uint16_t port, uint16_t paramId);
int PortSetDigitsHash(const char* text, uint16_t port, uint16_t paramId);
int TabSetNumberFullStar(const char* text, uint16_t table, uint32_t row, uint16_t paramId);
int TabSetNumberStar(const char* text, uint16_t table, uint32_t row, uint16_t paramId);
int TabSetNumberFullHash(const char* text, uint16_t table, uint32_t row, uint16_t paramId);
int TabSetNumberHash(const char* text, uint16_t table, uint32_t row, uint16_t paramId);
int TabSetDigitsStar(const char* text, uint16_t table, uint32_t row, uint16_t paramId);
int TabSetDigitsHash(const char* text, uint16_t table, uint32_t row, uint16_t paramId);
