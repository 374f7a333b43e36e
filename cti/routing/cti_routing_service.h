// Call routing rules (table 4149) and hunt groups (table 4148): the table
// hooks, the row operations and the functions by table id. Results are store
// codes; 10 when the table is absent.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

inline constexpr uint32_t kCtiGroupTable = 4148;
inline constexpr uint32_t kCtiRoutingTable = 4149;
inline constexpr uint32_t kCtiGroupMax = 32;
inline constexpr uint32_t kCtiGroupRows = 33;
inline constexpr uint32_t kCtiRoutingRows = 256;
inline constexpr uint32_t kCtiGroupMembers = 64;

// Store codes of the groups.
inline constexpr CfgError kCtiDescrTooLong = static_cast<CfgError>(28);
inline constexpr CfgError kCtiRecordCannotDelete = static_cast<CfgError>(61);
inline constexpr CfgError kCtiRecordCannotModify = static_cast<CfgError>(62);
inline constexpr CfgError kCtiPortNotPresent = static_cast<CfgError>(68);
inline constexpr CfgError kCtiPortNotActive = static_cast<CfgError>(69);
inline constexpr CfgError kCtiGroupNotPresent = static_cast<CfgError>(77);
inline constexpr CfgError kCtiGroupSelfRef = static_cast<CfgError>(78);
inline constexpr CfgError kCtiGroupIndirectRef = static_cast<CfgError>(79);
inline constexpr CfgError kCtiGroupPositionNotSet = static_cast<CfgError>(80);

// Registers the hooks of tables 4148 and 4149; run before tables are built.
void CtiRoutingRegisterTableHooks();

// ---- Routing rules ----
CfgError CtiRoutingInsertRule(uint32_t priority);
CfgError CtiRoutingDeleteRule(uint32_t priority);
CfgError CtiRoutingMoveRule(uint32_t from, uint32_t to);
bool CtiRoutingIsRowEditable(uint32_t row);
bool CtiRoutingIsParamEditable(uint32_t row, uint16_t paramId);
bool CtiRoutingAnyRowEditable();
// The editable-fields mask: bit of a parameter or keyword, keyword of a bit.
bool CtiRoutingEditBit(uint16_t paramId, uint32_t* bit);
bool CtiRoutingEditBitByKeyword(const char* keyword, uint32_t* bit);
const char* CtiRoutingEditKeyword(uint32_t bit);
bool CtiRoutingIsEditBit(uint32_t bit);
// A bit rate of SP.
bool CtiRouteSpIsValid(uint16_t value);

// ---- Hunt groups ----
CfgError CtiGroupAdd(uint32_t group);
CfgError CtiGroupDelete(uint32_t group);
// Field 1 target, 2 CDO, 3 SDO, 4 CGO, 5 SGO, 6 RGO, 7 SP, 8 CODERS, 9 DJ,
// 10 MJ, 11 T301; a length below the field's size is set to it with 16.
CfgError CtiGroupSetMemberField(uint32_t group, uint32_t member, uint32_t field, const void* value,
                                uint32_t* length);
// 0, 78 (the same group) or 79 (the group is reached through members).
CfgError CtiGroupCheckNoLoop(uint32_t group, uint32_t other);
bool CtiGroupIsUsed(uint32_t group);

bool CtiGroupIsValidScan(uint32_t code);
int CtiGroupParseScan(const char* text, uint8_t* code);
const char* CtiGroupScanName(uint32_t code);
bool CtiGroupIsValidRule(uint32_t code);
int CtiGroupParseRule(const char* text, uint8_t* code);
const char* CtiGroupRuleName(uint32_t code);
// Member values: an empty text is "not set" (0xFFFD, 253).
int CtiGroupParseBitRate(const char* text, uint16_t* value);
char* CtiGroupFormatBitRate(uint16_t value, char* buffer, uint32_t size);
int CtiGroupParseJitter(const char* text, uint16_t* value);
char* CtiGroupFormatJitter(uint16_t value, char* buffer, uint32_t size);
int CtiGroupParseT301(const char* text, uint8_t* value);
char* CtiGroupFormatT301(uint8_t value, char* buffer, uint32_t size);

// The record of a new rule (size at least 485 bytes).
CfgError CtiRoutingDefaultRule(void* record, uint32_t size);
