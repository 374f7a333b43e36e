// What the DISA files share: typed row access, the row storage of the DISA
// tables (used rows first, in order, with a count), the number rules and the
// cascades between the tables.
#pragma once

#include <cstdint>

#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/services/disa_service.h"

// The table of an id; null when absent.
CTabConfClass* DisaTable(uint32_t tableId);

template <typename Row>
Row* DisaRow(CTabConfClass& table, uint32_t row) {
    if (table.GetRecordSize() != sizeof(Row)) return nullptr;
    return reinterpret_cast<Row*>(table.GetRow(row));
}
// The row when it is one of the used rows at the front; null otherwise.
template <typename Row>
Row* DisaUsedRow(CTabConfClass& table, uint32_t row) {
    if (row >= table.KeptCount()) return nullptr;
    Row* record = DisaRow<Row>(table, row);
    return record && record->used == 1 ? record : nullptr;
}

// A fixed name field as a terminated text.
struct cDisaName {
    char text[kDisaNameMax + 1] = {};
    explicit cDisaName(const char (&field)[17]);
};

// Row storage: the free row at position count, filled by the caller, goes to
// its sorted place; a removed row goes back to its empty state behind the
// used rows.
using DisaBefore = bool (*)(const uint8_t* a, const uint8_t* b);
uint32_t DisaInsertRow(CTabConfClass& table, DisaBefore before);
void DisaRemoveRow(CTabConfClass& table, uint32_t row);
// After a load: the used rows to the front, sorted, and counted.
void DisaSortLoaded(CTabConfClass& table, DisaBefore before);

// Empty records.
void DisaServiceEmpty(cDisaService& record);
void DisaUserEmpty(cDisaUser& record);
void DisaCgiEmpty(cDisaCallingNumber& record);
void DisaSubServiceEmpty(cDisaSubService& record);

// Table orders.
bool DisaServiceBefore(const uint8_t* a, const uint8_t* b);
bool DisaUserBefore(const uint8_t* a, const uint8_t* b);
bool DisaCgiBefore(const uint8_t* a, const uint8_t* b);
bool DisaSubServiceBefore(const uint8_t* a, const uint8_t* b);
int DisaCgiNumberCompare(const cPartyNumber& a, const cPartyNumber& b);

// Lookups by name (bisection) and by id (scan): 0 and the row, or 59.
CfgError DisaFindServiceRow(CTabConfClass& table, const char* name, uint32_t* row);
CfgError DisaFindServiceById(CTabConfClass& table, uint32_t id, uint32_t* row);
CfgError DisaFindUserRow(CTabConfClass& table, const char* name, uint32_t* row);
CfgError DisaFindUserById(CTabConfClass& table, uint32_t id, uint32_t* row);

// Name checks of services (14, 15, 16, 170) and users (14, 16, 173).
CfgError DisaCheckServiceName(const char* name);
CfgError DisaCheckUserName(const char* name);

// Numbers: the overlap of two numbers, the match of a stored entry against a
// presented number, and the match of an exact entry in the four variants of
// type of number and numbering plan.
bool DisaNumbersOverlap(const cPartyNumber& a, const cPartyNumber& b);
bool DisaNumbersSame(const cPartyNumber& a, const cPartyNumber& b);
bool DisaNumberMatches(const cPartyNumber& stored, const cPartyNumber& presented);
bool DisaExactMatches(const cPartyNumber& stored, const cPartyNumber& presented);
bool DisaIsPrefixPattern(const cPartyNumber& number);

// Views.
void DisaRebuildCdiView();
void DisaRebuildUserViews();  // PIN index and the calling-number views
void DisaRebuildCgiViews();
void DisaResetViews(uint32_t tableId);
// The used user holding that PIN, except the row given; false when none.
bool DisaPinHolder(const char* pin, uint32_t exceptRow, uint32_t* row);

// Calling numbers of an owner: add, delete one, delete all.
CfgError DisaCgiAdd(uint8_t kind, uint32_t ownerId, const cPartyNumber& number, uint32_t* row);
CfgError DisaCgiDelete(uint8_t kind, uint32_t ownerId, const cPartyNumber& number);
CfgError DisaCgiDeleteOwner(uint8_t kind, uint32_t ownerId);
// Whether one of a user's calling numbers is "*" (strict: with type of
// number and numbering plan 255).
bool DisaUserHoldsStarId(uint32_t userId, bool strict);

// Cascading deletes.
CfgError DisaServiceDeleteRow(uint32_t row);
CfgError DisaUserDeleteRow(uint32_t row);
CfgError DisaSubServiceDeleteRow(CTabConfClass& table, uint32_t row);
CfgError DisaSubServicesDeleteOf(uint32_t serviceId);
// Adds a sub-service: 14, 181, 15, 175, 176, 178, 179, 177, 180.
CfgError DisaSubServiceAdd(uint32_t serviceId, const char* name, const cNumberOrList* number, uint32_t* row);

// Lists of number fields: 15 outside 1..250, 23 for another item type than
// those given, the lookup's own code; otherwise a reference is counted.
CfgError DisaTakeList(uint8_t listId, const uint8_t* types, uint32_t typeCount, CfgError badType);
void DisaReleaseList(const cNumberOrList& value);
