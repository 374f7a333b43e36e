// IP routing services used by the configuration store, the session and the
// other subsystems.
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

// Registers the hooks of the IP port and OSPF tables with the table classes;
// run before any of them is built.
void IpRegisterTableHooks();

class CConfBlock;

// Rows 1..999 of the IP port table (4109), row N being the resource Ip-N.
// Create resets the row to its defaults and marks it used (column 1),
// ClearState marks it free, which releases what it refers to and restores
// its defaults: 10 without the table, 12 for a row outside 1..999.
int IpPortCreate(uint32_t row);
int IpPortClearState(uint32_t row);
// Columns of a row: the interface type (0), LANRES and LANRES-PT (0xFFFE)
// when they cannot be read.
uint8_t IpPortLowerKind(uint32_t row);
uint16_t IpPortLowerPort(uint32_t row);
uint16_t IpPortPassthroughPort(uint32_t row);
bool IpPortGetAddress(uint32_t row, uint32_t* address);
// The network of a used row with an address; both 0 and false otherwise.
bool IpPortGetNetwork(uint32_t row, uint32_t* network, uint32_t* mask);
bool IpPortIsModified(uint32_t row);
bool IpPortUsesList(uint32_t row, uint32_t listId);
void IpPortMarkModified(uint32_t row);
// The first address of a used row, in row order, that names an interface
// (none of 0, 127.0.0.1, DHCP and RETRIEVE); 0 when none does.
uint32_t IpPortFirstAddress();
// Interface type and TYPE text of a new Ip resource of a subtype.
uint8_t IpSubtypeInterfaceType(uint32_t subtype);
const char* IpSubtypeClass(uint32_t subtype);
// Sets the router's NAT zone when the address is the router id; false when
// it is not (or the router id cannot be read or is AUTO).
bool IpPortSyncRouterNat(uint32_t address, uint8_t zone);
// Every used virtual port whose primary is the row takes the IPSEC value.
void IpPortCopyIpsecToVirtuals(uint32_t row, uint8_t value);
// Whether the port under an IP port suits its interface type; no port suits
// every type.
bool IpPortLowerFits(uint8_t interfaceType, uint16_t lowerPort);
// The first existing Ip resource whose address is the one given, with its
// NAT zone (a virtual port's primary's); false for 0 and when none holds it.
bool IpPortFindByAddress(uint32_t address, uint8_t* zone, uint32_t* row);

// The router id: the first port address when it is AUTO; the code of the
// router block's read (81 without the IP router).
int IpRouterIdGet(uint32_t* address);
// The router id as three digits per byte, "AUTO (...)" around the address
// in use when it is AUTO.
int IpRouterIdText(char* buffer, uint32_t size);
// Sets the router id from "AUTO" or a dotted address; on failure the first
// byte of the value after the call goes to result (when given).
int IpRouterIdSet(const char* text, uint8_t* result);
// Converts the text of a router parameter into its stored form; length
// becomes the parameter's width.
int IprtrParseParam(uint16_t paramId, const char* text, void* buffer, uint32_t* length);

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

// Encapsulation of an IpoE port: 1 RFC1483-VCMUX, 2 RFC1483-LLCMUX; the name
// is "UNKNOWN" for another code, the parser gives 14 for an unknown name.
const char* IpoeEncapName(uint8_t code);
int IpoeParseEncap(const char* text, uint8_t* code);
bool IpoeIsValidEncap(uint32_t code);

// Parameter rows of S P and D P of the router's own resources.
struct CliParamDesc;
extern const CliParamDesc CliIprtrParamTable[];
extern const CliParamDesc CliIpoeParamTable[];
extern const CliParamDesc CliIpConfParamTable[];
extern const CliParamDesc CliVEthParamTable[];
extern const CliParamDesc CliVrrpParamTable[];

// Help of the QoS marking rows ("TOS:").
inline constexpr char kIpTosHelp[] =
    "TOS or DS field:\r\n"
    "           - p-t: PRECEDENCE-TOS, 'p' [0..7], 't' [N, D, T, R, C]\r\n"
    "           - bbbbbb: DS value bit by bit, 'b' [0, 1]";
extern const CliParamDesc CliAcntParamTable[];

// Codes of the accounting FILTER (0 ALL, 1 CONNECTED, 2 FAILED) and CR
// (0 AUTO, 1 YES): either name is parsed (14 otherwise), the description is
// the name ("UNKNOWN" for another code).
int AcntFilterParse(const char* text, uint8_t* code);
const char* AcntFilterName(uint8_t code);
bool AcntFilterIsValid(uint32_t code);
int AcntCrParse(const char* text, uint8_t* code);
const char* AcntCrName(uint8_t code);
bool AcntCrIsValid(uint32_t code);
