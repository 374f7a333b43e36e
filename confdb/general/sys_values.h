// Text forms of the values of the general settings: debug classes, sound,
// mail body formats, languages, the change dates of the user-defined time
// zone, and the sender addresses of the system's mails.
#pragma once

#include <cstdint>

// Room for the longest debug-class text and its NUL.
inline constexpr uint32_t kSysDebugClassesTextSize = 40;

// 0 with the ORed class masks of a comma-separated list of class names; 14
// for an empty or malformed text or an unknown name, 17 without a mask.
int SysParseDebugClasses(const char* text, uint16_t* mask);
// "ALL", or the names of the set classes joined by ","; the buffer holds
// kSysDebugClassesTextSize bytes. 17 without a buffer.
int SysFormatDebugClasses(uint16_t mask, char* buffer);

// Parsers answer 0 with the code stored, or 14 for an unknown name.
int SysParseSound(const char* text, uint8_t* sound);
const char* SysSoundName(uint32_t sound);  // "UNKNOWN" for other codes

bool SysIsMailBodyFormat(uint32_t format);          // 0, 1
bool SysIsMailBodyFormatOrSystem(uint32_t format);  // 0, 1, 255
int SysParseMailBodyFormat(const char* text, uint8_t* format);
const char* SysMailBodyFormatName(uint32_t format);  // "UNKNOWN" for other codes

bool SysIsLanguage(uint32_t language);          // 1..6
bool SysIsLanguageOrSystem(uint32_t language);  // 0..6
int SysParseLanguage(const char* text, uint8_t* language);
const char* SysLanguageName(uint32_t language, bool shortName);  // "Unknown" for other codes

// "dd/mm hh:mm" of a 7-byte change date, or its not-set text naming the kind
// of time; always terminated within size. Returns the buffer.
char* SysFormatChangeTime(const uint8_t* date, char* buffer, uint32_t size, const char* name);

// Sender addresses, terminated within size: the system's, and that of the
// mirror mails. 17 without a buffer or room.
int SysGetSenderAddress(char* buffer, uint32_t size);
int SysGetCfMailSender(char* buffer, uint32_t size);
