// Replacement of CTI cards by cards of other kinds (X DEV:): the new cards
// take over the CTI port numbers of the old ones, kept ports are re-bound,
// ports only the new cards have are created, the others deleted.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// One device of a replacement list.
struct DevPair {
    uint16_t kind;
    uint16_t number;
};

constexpr uint32_t kDevReplaceMaxList = 5;
constexpr CfgError kDevReplaceNotAllowed = 145;

void DevPairClear(DevPair* pair);

// A number of a list entry: Old0..Old4 or New0..New4; DevNone reads as 0.
enum DevRef : uint8_t {
    DevOld0 = 0, DevOld1, DevOld2, DevOld3, DevOld4,
    DevNew0, DevNew1, DevNew2, DevNew3, DevNew4,
    DevNone = 0xFF,
};

// A CTI port number mul * n + add, n the number of the referred device.
struct DevPortExpr {
    uint8_t ref;
    int16_t mul;
    int16_t add;
};

// One test of a row's rule on the device numbers.
enum class DevRuleOp : uint8_t {
    None,
    Eq,    // target == (mul * base + add) / div
    Less,  // target < add
    Odd,
    Even,
};

struct DevRuleTerm {
    DevRuleOp op;
    uint8_t target;
    uint8_t base;
    int16_t mul;
    int16_t add;
    uint8_t div;
};

enum class DevStepOp : uint8_t {
    None,
    Free,       // the ports must not exist
    Create,     // the new device, without its ports
    AddIsdn,    // ports of the device in the mode, CTIP-NUM -1
    AddAnalog,  // analogue ports with the step's CTIP-NUM
    Rebind,     // kind, number and (position non-zero) position of existing ports
    Delete,     // existing ports with their preferences rows
    Hub,        // the POTSHUB of a new POTSBOX, created when absent, its entry set
};

struct DevStep {
    DevStepOp op;
    uint8_t device;  // DevNew0..DevNew4
    DevPortExpr first;
    uint8_t count;
    uint8_t position;  // of the first port; 0 keeps the positions
    uint8_t mode;
    int8_t ctipNum;
};

constexpr uint32_t kDevReplaceMaxTerms = 6;
constexpr uint32_t kDevReplaceMaxSteps = 16;

struct DevPortRange {
    DevPortExpr first;
    uint8_t count;  // 0: no range
};

// One combination of the replacement table. A row of the table may have more
// than one combination of device numbers; each is an entry with the row's
// number. Every execution ends with the deletion of the old devices.
struct cDevReplaceRow {
    uint8_t row;
    uint32_t oldCount;
    uint16_t oldKinds[kDevReplaceMaxList];
    uint32_t newCount;
    uint16_t newKinds[kDevReplaceMaxList];
    DevRuleTerm rule[kDevReplaceMaxTerms];
    DevStep steps[kDevReplaceMaxSteps];
    DevPortRange deleted[2];  // what the port map reports
};

// The table in its order; the count out.
const cDevReplaceRow* DevReplaceRows(uint32_t* count);

// True when a row matches; both lists are sorted in place first.
bool DevReplaceCheck(DevPair* oldList, uint32_t oldCount, DevPair* newList, uint32_t newCount);
// The matching entry of the lists as they are (not sorted); the out may be null.
bool DevReplaceFindRow(const DevPair* oldList, uint32_t oldCount, const DevPair* newList, uint32_t newCount,
                       const cDevReplaceRow** row);
// True with the CTI ports that the matching row deletes: first1..last1 and,
// for two rows, first2..last2; the outputs not set stay as given.
bool DevReplacePortMap(const DevPair* oldList, uint32_t oldCount, const DevPair* newList, uint32_t newCount,
                       uint16_t* first1, uint16_t* last1, uint16_t* first2, uint16_t* last2);
// Carries the replacement out: 1 without the container, 63 without the CTI
// port table, 54 for a bad list, 145 for no matching row, 58 an old device
// absent, 56 a new one present, 57 a port to add taken, 68 a port to re-bind
// or delete absent, all before any change. A failure later puts the devices,
// the CTI ports and their preferences back as they were and returns its code.
CfgError DevReplaceExecute(DevPair* oldList, uint32_t oldCount, DevPair* newList, uint32_t newCount);
// Re-binds one CTI port: device kind, number and position; 68 when absent.
CfgError DevReplaceRebindPort(uint16_t ctiPort, uint16_t kind, uint16_t number, uint8_t position);
