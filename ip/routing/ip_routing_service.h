// IP routing services used by the configuration store.
#pragma once

#include <cstdint>

// Forgets the cached pointer to the IP access-list table (4111) and fetches
// it again through the table manager.
void IpAclResetTableCache();
// Recomputes the summary flag word of an access-list row from its fields.
void IpAclRecomputeFlags(uint32_t row);
// Sets a row of the IP ban table (4179) to its defaults, marks it used and
// stores the resource type in its parameter 2.
void IpBanInitRowForType(uint32_t row, uint16_t resourceType);
// The first address of the IP port table that names an interface; 0 when none.
uint32_t IpPortFirstAddress();

class CConfBlock;

// Rows 1..999 of the IP port table (4109): 10 without the table, 12 for a
// row outside 1..999. CreateRow resets the row to its defaults and marks it
// in use (column 1), ClearState marks it not in use.
int IpPortCreateRow(uint32_t row);
int IpPortClearState(uint32_t row);
// Column 5 of the row (the lower kind); 0 when it cannot be read.
uint8_t IpPortLowerKind(uint32_t row);
// Lower kind and interface class text (column 93) of an Ip subtype.
uint8_t IpLowerKindOfSubtype(uint32_t subtype);
const char* IpInterfaceClassText(uint32_t subtype);
bool IpPortRowModified(uint32_t row);
bool IpPortRowUsesList(uint32_t row, uint32_t listId);
// Whether a link record of a Mipt2 port block refers to the list.
bool Mipt2UsesList(CConfBlock* block, uint32_t instance, uint32_t listId);

// Name tables of the IP protocols, ICMP types and TCP/UDP service ports.
// "Unknown" for a number without a row; IpProtocolName writes the decimal
// number instead. The two protocol texts go to a buffer of at least 32 bytes
// and return their length.
const char* IpIcmpTypeName(uint32_t type);
const char* IpIcmpTypeDescription(uint32_t type);
bool IpIsServicePort(uint32_t port);
const char* IpServicePortName(uint32_t port);
uint32_t IpProtocolName(uint16_t number, char* buffer);
uint32_t IpProtocolDescription(uint16_t number, char* buffer);
struct cDayTimeRange;
// The text of a day-time range into a buffer of at least 64 bytes: "#" for
// no day, for every day and the whole day "*" (with star) or
// "ALL,00:00-23:59", otherwise the days and ",hh:mm-hh:mm". The buffer is
// returned.
char* IpFormatDayTimeRange(const cDayTimeRange& range, char* buffer, bool star);
