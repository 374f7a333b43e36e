// The CTI port table (4152): one telephone port per used row, the row index
// having no fixed relation to the port number. The table is the store's
// frame with this module's hooks; its own operations take the table object.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CTabConfBlock;
struct cCtiPortRecord;
struct cPartyNumberFull;

inline constexpr uint32_t kCtiPortTable = 4152;
inline constexpr uint32_t kCtiPortRows = 600;
inline constexpr uint16_t kCtiMaxPort = 600;

// Result codes of the port table.
inline constexpr CfgError kCtiDescrTooLong = 28;
inline constexpr CfgError kCtiRecordMissing = 59;
inline constexpr CfgError kCtiPortMissing = 68;
inline constexpr CfgError kCtiNumLengthConflict = 70;
inline constexpr CfgError kCtiTeiConflict = 84;

// The table object of the store; null without it.
CTabConfBlock* CtiPortTableGet();
// The record of a row 0..599; null beyond or when the row has no record.
cCtiPortRecord* CtiPortRecordOf(CTabConfBlock& table, uint32_t row);
// The record of a used row; null otherwise.
cCtiPortRecord* CtiPortUsedRecord(CTabConfBlock& table, uint32_t row);

// The default image of a row.
void CtiPortDefaultRecord(cCtiPortRecord& port);
// The corrections every loaded row gets.
void CtiPortNormaliseRecord(cCtiPortRecord& port);

// The check of a new NUM of the port without the scan for other ports
// holding it: codes and digits, the length of POTS and VPOTS numbers.
CfgError CtiPortCheckNumText(const cCtiPortRecord& port, const cPartyNumberFull& num);

// Takes the lowest free row for a port: 14 for a number outside 1..600, 19
// when no row is free.
CfgError CtiPortTableAdd(CTabConfBlock& table, uint16_t number, uint16_t cardType, uint8_t cardNumber,
                         uint8_t position, uint8_t mode, uint32_t* row);
// Clears the port's references elsewhere and frees its row: 12, 68.
CfgError CtiPortTableDelete(CTabConfBlock& table, uint32_t row);
// 1 and the lowest used row that holds the number; 0 for number 0 or none.
int CtiPortTableFind(CTabConfBlock& table, uint16_t number, uint32_t* row);
// Frees the used rows whose number or card is not valid; the flag becomes 1
// when a row was freed.
CfgError CtiPortTablePurgeOrphans(CTabConfBlock& table, uint32_t* flag);
// 1 when no used row would be purged, else 0.
int CtiPortTableCheckDevices(CTabConfBlock& table);
