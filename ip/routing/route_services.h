// Functions over the administrative distances (table 4110), the load-balancing
// entries (table 4112) and the IP monitor addresses (table 4187), by table id:
// each answers 10 while its table is absent.
#pragma once

#include <cstdint>

#include "confdb/tables/rows_ip.h"

// ---- administrative distances ----

inline constexpr uint32_t kIpadRows = 256;

// The whole table around a caller's work: the row images, the count and the
// modified mark.
struct cIpadState {
    cIpRouterAd rows[kIpadRows];
    uint32_t count;
    uint8_t modified;
};

// 0 and the position of the row equal in all five values; 20 for an empty
// table, 102 when there is none.
int IpadFind(uint32_t network, uint32_t mask, uint8_t protocol, uint8_t distance, uint16_t ip,
             uint32_t* position);
// Inserts a row in its sorted place: 19 full, 15 a bad value, 101 an equal
// row, 103 a conflicting row.
int IpadAdd(uint32_t network, uint32_t mask, uint8_t protocol, uint8_t distance, uint16_t ip, uint32_t* position);
int IpadDelete(uint32_t network, uint32_t mask, uint8_t protocol, uint8_t distance, uint16_t ip);
int IpadDeleteAll();
int IpadSaveState(cIpadState* state);
int IpadRestoreState(const cIpadState* state);
// The number of rows in use (0 without the table).
uint32_t IpadCount();

// ---- load balancing ----

inline constexpr uint32_t kIplbLastEntry = 96;
inline constexpr uint32_t kIplbStateSize = 50;

// Row n to its defaults and in use (12 for n outside 1..96).
int IplbAddEntry(uint32_t n);
// Row n to its defaults and free.
int IplbDeleteEntry(uint32_t n);
// The table's modified state and change time into and out of a 50-byte area.
int IplbSaveState(uint8_t* area);
int IplbRestoreState(const uint8_t* area);

// ---- IP address monitor ----

inline constexpr uint16_t kIpMonTable = 4187;
inline constexpr uint32_t kIpMonRows = 300;
inline constexpr uint8_t kIpMonAlarmSys = 128;
inline constexpr uint32_t kIpMonDescrMax = 32;

// Registers the hooks of table 4187; run with the other IP table hooks.
void IpMonRegisterTableHooks();

// Alarm codes of the block (NO, TRAP) and of the rows (also SYS).
int IpMonAlarmParse(const char* text, uint8_t* code);
int IpMonRowAlarmParse(const char* text, uint8_t* code);
const char* IpMonAlarmName(uint8_t code);
const char* IpMonRowAlarmName(uint8_t code);
bool IpMonAlarmIsValid(uint32_t code);
bool IpMonRowAlarmIsValid(uint32_t code);
bool IpMonDescrIsValid(const char* text);
// A row cleared: zeros and ALARM SYS.
void IpMonClearRow(cIpMonAddress& row);

// True and the position when a used row holds the address.
bool IpMonFind(uint32_t address, uint32_t* position);
// Adds a whole row in address order: 19 full, 60 present, 15 a bad value.
int IpMonAddRow(const cIpMonAddress& row, uint32_t* position);
// 59 for an absent address.
int IpMonDelete(uint32_t address);
// The number of rows in use (0 without the table).
uint32_t IpMonCount();
