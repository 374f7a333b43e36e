// Small keyword sets shared by several fields, and the TLS version set.
#pragma once

#include <cstdint>

// Login mode: 0 "N" "NORMAL", 1 "T" "TRANSPARENT".
bool KwIsValidLoginMode(uint32_t value);
int KwParseLoginMode(const char* text, int32_t* value);
const char* KwLoginModeName(int32_t value);

// Address scope: 0 "PRIVATE", 1 "PUBLIC", 255 "SYS".
bool KwIsValidBoolOrSys(uint32_t value);
int KwParsePrivPubSys(const char* text, uint8_t* value);
const char* KwPrivPubSysName(int32_t value);

// Network kind: 0 "*", 1 "USER", 3 "NET-PRIVATE", 4 "NET-PUBLIC", 255 "SYS".
bool KwIsValidNetKind(uint32_t value);
bool KwIsValidNetKindPeer(uint32_t value);
bool KwIsValidNetKindOrSys(uint32_t value);
bool KwIsNetPrivate(uint32_t value);
int KwParseNetKind(const char* text, uint8_t* value);
const char* KwNetKindName(int32_t value);

// Direction: 0 "NO", 1 "IN", 2 "OUT", 3 "BOTH".
bool KwIsValid0To3(uint32_t value);
int KwParseDirection(const char* text, int32_t* value);
const char* KwDirectionName(int32_t value);

// Group scope: 0 "NO", 1 "GROUPS", 2 "ANY".
bool KwIsValid0To2(uint32_t value);
int KwParseNoGroupsAny(const char* text, int32_t* value);
const char* KwNoGroupsAnyName(int32_t value);

bool KwIsValidBool(uint32_t value);

// TLS versions: bit 0 1.0, bit 1 1.1, bit 2 1.2; 255 all.
inline constexpr uint8_t kTlsAllVersions = 255;
int KwParseTlsVersions(const char* text, uint8_t* value);
uint8_t KwAllTlsVersions();
