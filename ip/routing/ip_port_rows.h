// What the IP port table's own code shares: the table and its rows, the
// interface types and the set-time check.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/tables/rows_ip_ports.h"

class CTabConfClass;

inline constexpr uint32_t kIpPortTable = 4109;
inline constexpr uint32_t kIpPortLastRow = 999;
inline constexpr uint16_t kIpResourceType = 721;

// Interface types (column 5).
enum : uint8_t {
    kIfLan = 3,
    kIfLink = 4,
    kIfPpp = 5,
    kIfVirtual = 6,
    kIfLanPt = 7,
    kIfMipt2 = 8,
};

// Address modes and other values of the address columns.
inline constexpr uint32_t kIpAddrDhcp = 0xFFFFFFFD;
inline constexpr uint32_t kIpAddrUser = 0xFFFFFFFE;
inline constexpr uint32_t kIpAddrRetrieve = 0xFFFFFFFF;
inline constexpr uint32_t kIpMaskHost = 0xFFFFFFFF;
inline constexpr uint16_t kIpPortNone = 0xFFFE;  // LANRES, LANRES-PT, P-IP
inline constexpr uint16_t kVlanUntagged = 4095;

inline bool IpIsLanType(uint8_t type) { return type == kIfLan || type == kIfLanPt; }
inline bool IpIsRowNumber(uint32_t row) { return row >= 1 && row <= kIpPortLastRow; }

// The row record of the table; null when the row does not exist or the
// table holds records of another size.
cIpPortRecord* IpPortRow(CTabConfClass& table, uint32_t row);
// The same through the table manager; null without the table.
cIpPortRecord* IpPortRow(uint32_t row);
// A used row 1..999 of the table in the manager; null otherwise.
cIpPortRecord* IpPortUsedRow(uint32_t row);

// The set-time check of a column of row (1..999): 0 lets the store keep the
// value, any other code refuses it. It may change other columns of the row,
// other rows and the router's NAT zone, and rewrites the value in place
// where its stored form differs; a conflicting port is written into the
// first four bytes of the value.
CfgError IpPortCheckSetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length);
// Whether a LANRES port is an Eth, EthUsb or IpoE port, which carry VLANs.
bool IpPortIsVlanCapable(uint16_t port);
// Writes the default record into a row.
void IpPortWriteDefaults(cIpPortRecord& port);
