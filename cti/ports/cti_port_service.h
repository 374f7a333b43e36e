// Telephony port and routing services used by the configuration store, the
// hardware devices and the commands.
//
// A CTI port is named by its number 1..600 or by its row 0..599 of the CTI
// port table (4152); CtiPortFind (cli/subsystem_services.h) turns a number
// into a row. Results are store codes: 10 without the table, 68 "CTI
// Port not present.", 17 for a missing pointer.
#pragma once

#include <cstdint>

#include "cli/subsystem_services.h"
#include "confdb/cfg_error.h"

struct cPartyNumberFull;

// Whether a used row of the CTI group (4148) or CTI routing (4149) table
// names the cluster; false for cluster 0, a row beyond the table or a free row.
bool CtiGroupRowRefersToCluster(uint32_t row, uint32_t clusterId);
bool CtiRoutingRowRefersToCluster(uint32_t row, uint32_t clusterId);

// Registers the hooks of the cluster tables (4146, 4147); called before
// tables are built.
void CtiClusRegisterTableHooks();

// Reference counting of the CTI clusters 1..1000: 64 for a cluster not used.
CfgError CtiClusAddRef(uint32_t clusterId);
CfgError CtiClusRelease(uint32_t clusterId);

// "a-b" with one to three digits each; the bounds are not checked.
bool CtiParsePortRange(const char* text, uint32_t* first, uint32_t* last);

// Whether the digits of a party number hold a quoted reference to the list.
bool CtiNumberRefersList(const char* digits, uint32_t listId);

// Long keyword of a pseudo-port code ("Vm", "Sip" ...); null when the code
// has no row.
const char* CtiPseudoPortName(uint32_t code);
// Short name of a voice coder code; "Unk" when absent.
const char* CtiCoderName(uint32_t code);

// ---- Switch-wide number length ----

// NUM-LENGTH of the switch-wide settings (CtiSys parameter 114): 17 for a
// null out, 51 without the settings block (the out unchanged).
CfgError CtiSysGetNumLength(uint8_t* length);

// ---- The CTI port table ----

// Registers the hooks of the CTI port table; called before tables are built.
void CtiPortRegisterTableHooks();

// Lookup and identity.
CfgError CtiPortFindCode(uint16_t ctiPort, uint32_t* row);
// 1 and the row when the port exists and is active, else 0.
int CtiPortFindActive(uint16_t ctiPort, uint32_t* row);
// 68 when the row is free or holds number 0 (the number is written still).
CfgError CtiPortGetNumber(uint32_t row, uint16_t* ctiPort);
bool CtiPortIsActive(uint32_t row);
CfgError CtiPortGetDevice(uint32_t row, int* type, int* number);
// The hardware slot of the port's card; 58 when the card is missing.
CfgError CtiPortGetDeviceSlot(uint32_t row, uint32_t* slot);
CfgError CtiPortGetDeviceByNumber(uint16_t ctiPort, int* type, int* number);
CfgError CtiPortGetPosition(uint16_t ctiPort, uint8_t* position);
// DESCR into a buffer of at least 71 bytes.
CfgError CtiPortGetDescription(uint16_t ctiPort, char* buffer, uint32_t length);
bool CtiPortIsPots(uint16_t ctiPort);
bool CtiPortIsVpots(uint16_t ctiPort);
bool CtiPortIsBri(uint16_t ctiPort);
bool CtiPortIsCell(uint16_t ctiPort);
// The CELLKEY or CELLBOX device of a CELL port, with the port's position.
bool CtiPortFindCellKey(uint16_t ctiPort, uint32_t* device, uint32_t* position);
bool CtiPortFindCellBox(uint16_t ctiPort, uint32_t* device, uint32_t* position);

// Creation, deletion, activation. Adding does not test the number against
// the other ports: 14 for a number outside 1..600, 19 when the table is full.
CfgError CtiPortAdd(uint16_t ctiPort, uint16_t cardType, uint8_t cardNumber, uint8_t position, uint8_t mode,
                    uint32_t* row);
// Frees the row and clears the port in hunt groups, routing rules, clock
// sources and X25 ports: 12, 68.
CfgError CtiPortDelete(uint32_t row);
CfgError CtiPortActivate(uint32_t row);
CfgError CtiPortDeactivate(uint32_t row);
CfgError CtiPortActivateByNumber(uint16_t ctiPort);
CfgError CtiPortDeactivateByNumber(uint16_t ctiPort);
CfgError CtiPortActivateByDevice(uint32_t type, uint32_t number);
CfgError CtiPortDeactivateByDevice(uint32_t type, uint32_t number);

// Parameters by port number, through the table's check.
CfgError CtiPortGetParamByNumber(uint16_t ctiPort, uint16_t paramId, void* buffer, uint32_t* length);
CfgError CtiPortSetParamByNumber(uint16_t ctiPort, uint16_t paramId, void* data, uint32_t* length);
// NUM as text into a buffer of at least 25 bytes.
CfgError CtiPortGetNumText(uint16_t ctiPort, char* buffer);
// ADDRBOOK-NUM as text, each "N" written "NUM"; "NUM" for the any number.
CfgError CtiPortGetAddrBookNumText(uint16_t ctiPort, char* buffer, uint32_t length);
// "#" or "NONE" 0, else a port number 1..600 (15).
CfgError CtiPortParseNumberRef(const char* text, uint16_t* ctiPort);
// A NUM text checked for the port without the scan for other holders.
CfgError CtiPortParseNumText(uint16_t ctiPort, const char* text, cPartyNumberFull* num);
// 18 and the holder when another POTS or VPOTS port has an equal NUM.
CfgError CtiPortCheckNumConflict(uint16_t ctiPort, const cPartyNumberFull* num, uint16_t* holder);

// 0 when the CTI port 1..600 can give the switch its clock: 8 for a port
// absent or inactive, 22 for a port of another kind.
CfgError CtiPortCheckClockSource(uint32_t ctiPort);
bool CtiPortIsClockSource(uint32_t ctiPort);
// The automatic NUM of a new POTS or VPOTS port for a NUM-LENGTH.
CfgError CtiPortSetAutoNum(uint16_t ctiPort, uint32_t row, uint8_t numLength);
// Every POTS and VPOTS port gets its automatic NUM; stops at an error.
CfgError CtiPortResetAutoNums(uint8_t numLength);
bool CtiPortUsesList(uint16_t ctiPort, uint32_t listId);
// Frees the ports whose number or card is no longer valid; the flag becomes
// 1 when one was freed. 10 without the table.
CfgError CtiPortPurgeOrphans(uint32_t* flag);
// 1 when every port has its card (also without the table), else 0.
int CtiPortCheckDevices();
