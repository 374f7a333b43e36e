// Operations of the call-forward rules table object (4106). The rules stand
// packed at the front: user rules, then group rules, each part in ascending
// owner id, the rules of one owner together in priority order.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/tables/rows_cti.h"

class CTabConfClass;

// The table object; null when absent.
CTabConfClass* CtiCfTable();
// The record of a row below 500; null otherwise.
cCfRuleRecord* CtiCfRow(CTabConfClass& table, uint32_t row);
// Numbers of rules, of user rules and of group rules.
uint32_t CtiCfRuleCount(CTabConfClass& table);
uint32_t CtiCfUserCount(CTabConfClass& table);
uint32_t CtiCfGroupCount(CTabConfClass& table);

CfgError CtiCfFindFirstRule(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t* row);
CfgError CtiCfFindRuleAtPriority(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t priority,
                                 uint32_t* row);
CfgError CtiCfCountOwnerRules(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t* count, uint32_t* last);
CfgError CtiCfInsertRule(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t priority, uint32_t* row);
CfgError CtiCfDeleteRule(CTabConfClass& table, uint32_t row);
CfgError CtiCfDeleteRuleAtPriority(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t priority);
CfgError CtiCfDeleteOwnerRow(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t row);
CfgError CtiCfDeleteAllOfOwner(CTabConfClass& table, uint8_t kind, uint32_t id);
CfgError CtiCfReorderRule(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t from, uint32_t to);
CfgError CtiCfCountActiveRules(CTabConfClass& table, uint8_t kind, uint32_t id, uint8_t interface,
                               uint32_t* count);
CfgError CtiCfGetOwnerStats(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t* rules, uint32_t* enabled,
                            uint32_t* inUse, uint32_t* withAction);
CfgError CtiCfGetRowOwnerName(CTabConfClass& table, uint32_t row, char* buffer, uint32_t length);
void CtiCfStampOwner(uint8_t kind, uint32_t id);
void CtiCfStampRowOwner(CTabConfClass& table, uint32_t row);
CfgError CtiCfGetOwnerChangeTime(uint8_t kind, uint32_t id, uint32_t* time);
// -1, 0 or 1 by owner kind, then owner id.
int CtiCfCompareOwner(const cCfRuleRecord& a, const cCfRuleRecord& b);
// Used rows to the front, ordered by owner; the rules of one owner keep
// their order.
void CtiCfSortRows(CTabConfClass& table);

// Registers the hooks of the table; called before tables are built.
void CtiCfRegisterTableHooks();
