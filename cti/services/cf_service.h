// The call-forward and do-not-disturb rules (table 4106) as the rest of the
// program reaches them: the keywords of the rule fields, the functions by
// owner and priority, and the matching of a call against an owner's rules.
// Owner kind 1 is a user (owner id a user id), 2 a group (id 1..251).
//
// Every function by owner looks the table up and answers 10 when it is
// absent (the tests answer false); the other codes are the store's.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "cti/services/cti_service.h"

struct cCfRuleRecord;

inline constexpr uint32_t kCtiCfTable = 4106;
inline constexpr uint32_t kCtiCfRows = 500;
inline constexpr uint8_t kCtiCfOwnerUser = 1;
inline constexpr uint8_t kCtiCfOwnerGroup = 2;
// Answer of the call matching when no rule applies.
inline constexpr int kCtiCfNoMatch = 196;

// ---- Keywords of the code tables: IsValid, Parse (0 or 14, the output
// unchanged on failure), the short name ("NA") and the long name
// ("UNKNOWN") for a code without a row.
bool CtiCfIsValidOwnerKind(uint32_t code);
int CtiCfParseOwnerKind(const char* text, uint8_t* code);
const char* CtiCfOwnerKindName(uint32_t code);
// Interface types 0 any ("*"), 1 CTIP, 2 CLUS, 3 IAX, 4 SIP, 5 VO.
int CtiParseInterfaceType(const char* text, uint8_t* code);
const char* CtiInterfaceTypeName(uint32_t code);
// Actions 0 NONE, 1 CF, 2 DND, 4 VM.
bool CtiCfIsValidAction(uint32_t code);
int CtiCfParseAction(const char* text, uint8_t* code);
const char* CtiCfActionKeyword(uint32_t code);
const char* CtiCfActionName(uint32_t code);
// Reasons 0..8 (5..8 are reasons no rule applies to).
bool CtiCfIsValidReason(uint32_t code);
int CtiParseCfReason(const char* text, uint8_t* code);
const char* CtiCfReasonName(uint32_t code);
// Fork types 0 STD (STANDARD), 1 TWIN (TWIN-PHONES).
bool CtiIsValidForkType(uint32_t code);
int CtiParseForkType(const char* text, uint8_t* code);
const char* CtiForkTypeKeyword(uint32_t code);

// ---- Rules by owner and priority (PR 1..500, 1 the first rule).
CfgError CtiCfAddRule(uint8_t ownerKind, uint32_t ownerId, uint32_t priority, uint32_t* row);
CfgError CtiCfRemoveRule(uint8_t ownerKind, uint32_t ownerId, uint32_t priority);
// Deletes the rule in a row when it belongs to the owner: 20 without rules,
// 12 for a row that is not the owner's.
CfgError CtiCfRemoveRuleRow(uint8_t ownerKind, uint32_t ownerId, uint32_t row);
CfgError CtiCfMoveRule(uint8_t ownerKind, uint32_t ownerId, uint32_t from, uint32_t to);
// The row of the owner's PR-th rule; 59 when the owner has fewer rules.
CfgError CtiCfGetRuleIndex(uint8_t ownerKind, uint32_t ownerId, uint32_t priority, uint32_t* row);
bool CtiCfRuleExists(uint8_t ownerKind, uint32_t ownerId, uint32_t priority, uint32_t* row);
// The row of the owner's first rule; 59 when it has none.
CfgError CtiCfFindOwnerFirstRule(uint8_t ownerKind, uint32_t ownerId, uint32_t* row);
CfgError CtiCfGetOwnerRuleCount(uint8_t ownerKind, uint32_t ownerId, uint32_t* count);
// Rules enabled, in use, with an action, for the interface type (0 any).
CfgError CtiCfGetActiveRuleCount(uint8_t ownerKind, uint32_t ownerId, uint8_t interface, uint32_t* count);
// Counts of the owner's rules: all, ENABLED, IN-USE, with an action.
CfgError CtiCfGetRuleStats(uint8_t ownerKind, uint32_t ownerId, uint32_t* rules, uint32_t* enabled,
                           uint32_t* inUse, uint32_t* withAction);
// Adds to the counts the statistics of the user's groups.
CfgError CtiCfGetUserGroupStats(uint16_t userId, uint32_t* rules, uint32_t* enabled, uint32_t* inUse,
                                uint32_t* withAction);
// Time of the last change of the owner's rules, seconds since 1980.
CfgError CtiCfGetChangeTime(uint8_t ownerKind, uint32_t ownerId, uint32_t* time);
// The user or group name of the owner of a rule row (buffer of 33 bytes at
// least: 17 otherwise; 59 for a free row).
CfgError CtiCfGetOwnerName(uint32_t row, char* buffer, uint32_t length);
// Numbers of group rules and of user rules (0 without the table).
uint32_t CtiCfGroupRuleCount();
uint32_t CtiCfUserRuleCount();
bool CtiCfHasActiveRules(uint16_t userId, uint8_t interface);
bool CtiCfHasActiveRulesByName(const char* userName, uint8_t interface);
bool CtiCfUserHasOwnRules(uint16_t userId, uint8_t interface);
bool CtiCfUserHasOwnRulesByName(const char* userName, uint8_t interface);
bool CtiCfGroupsHaveRules(uint16_t userId, uint8_t interface);
bool CtiCfGroupsHaveRulesByName(const char* userName, uint8_t interface);
bool CtiCfIsValidPriority(uint32_t priority);

// ---- Call matching. The calling number is the bytes of a cPartyNumberFull
// with length 4 + digits (4..25), the called number those of a cPartyNumber
// with length 2 + digits (2..33).
// 0 when the rule applies to the call, else 196.
int CtiCfRuleMatchesCall(const cCfRuleRecord& rule, uint8_t interface, uint8_t reason, const cDateTime& when,
                         const char* calling, uint32_t callingLength, const char* called, uint32_t calledLength);
int CtiCfRuleMatchesCallAnyReason(const cCfRuleRecord& rule, uint8_t interface, const cDateTime& when,
                                  const char* calling, uint32_t callingLength, const char* called,
                                  uint32_t calledLength);
bool CtiCfRuleInTime(const cDateTime& when, const cCfRuleRecord* rule);
// The four attribute bytes of a call's calling number against a rule's CGI.
bool CtiCfCallingAttrsMatch(const uint8_t* call, const uint8_t* rule);
