// IP routing services used by the configuration store, the session and the
// other subsystems.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/tree/res_param_tables.h"
#include "common/os/calendar.h"
#include "confdb/tables/rows_ip_ports.h"

// The IP access-list table (4111), looked up at every use; the reset has
// nothing to forget.
class CTabConfBlock;
CTabConfBlock* IpAclGetTable();
void IpAclResetTableCache();
void IpAclRegisterTableHooks();
// The any-flags word of a rule: one bit for each test the rule does not make.
uint16_t IpAclAnyFlagsOf(const cIpAclRule& rule);
void IpAclComputeAnyFlags(uint32_t row);
// The rules by position 0..count-1 (store codes; 10 without the table). An
// insertion beyond the count appends; a move beyond it moves to the last.
uint32_t IpAclRuleCount();
int IpAclCheckRule(const cIpAclRule* rule);
int IpAclInsertRule(uint32_t position, const cIpAclRule* rule);
int IpAclDeleteRule(uint32_t position);
int IpAclDeleteAllRules();
int IpAclGetRule(uint32_t position, cIpAclRule* rule);
int IpAclMoveRule(uint32_t from, uint32_t to);
int IpAclGetParam(uint32_t position, uint16_t paramId, void* buffer, uint32_t* length);
int IpAclSetParam(uint32_t position, uint16_t paramId, void* data, uint32_t* length);
// The 50-byte runtime state record.
int IpAclGetState(uint8_t* state, uint32_t length);
int IpAclSetState(const uint8_t* state, uint32_t length);
// A field of a rule from its text.
int IpAclSetRangeOrList(uint32_t position, uint16_t paramId, const char* text);
int IpAclSetProtocol(uint32_t position, const char* text);
int IpAclSetPortRange(uint32_t position, uint16_t paramId, const char* text);
int IpAclSetTimeRange(uint32_t position, const char* text);
// Width (0 unknown), descriptor keyword and id (0 unknown) of a parameter.
uint32_t IpAclParamWidth(uint16_t paramId);
const char* IpAclParamKeywordOf(uint16_t paramId);
uint16_t IpAclParamIdOf(const char* keyword);
// The text of one field as its stored form; length becomes the width.
int IpAclParseField(uint16_t paramId, const char* text, void* buffer, uint32_t* length);

// The clock a match reads: the time and its weekday bit (MO 1 .. SU 64; 0
// until set, when the match reads the local time).
struct cIpAclClock {
    cDateTime time;
    uint8_t weekday;

    void SetNow();
    void ClearWeekday() { weekday = 0; }
};
// A packet as the match sees it; cos and position are written (0 and -1
// when no rule matched). 0xFFFC is the internal interface, 0xFFFE unknown.
struct cIpAclPacket {
    uint32_t srcAddr;
    uint32_t dstAddr;
    uint32_t protocol;
    uint16_t srcPort;
    uint16_t dstPort;
    uint8_t icmpType;
    uint16_t inRes;
    uint16_t outRes;
    uint8_t tos;
    uint32_t cos;
    int32_t position;
};
// First match wins; true when the packet is permitted (also when no rule
// matches or the table is absent). The matching rule re-marks the TOS byte.
bool IpAclMatch(cIpAclPacket* packet, cIpAclClock* clock);
// "dd,hh:mm" with a two-letter day: 14 for a bad form, 15 for a time out of
// range.
int IpParseWeekdayTime(const char* text, cIpAclClock* clock);
// Address ranges or lists, protocol selectors and port ranges of the IP
// rules (the value types' own codecs).
int IpParseRangeOrList(const char* text, cIpRangeOrList* value);
char* IpFormatRangeOrList(const cIpRangeOrList& value, char* buffer, uint32_t size);
int IpParseProtocolSel(const char* text, cIpProtocolSel* value);
char* IpFormatProtocolSel(const cIpProtocolSel& value, char* buffer, uint32_t size);
int IpParsePortRange(const char* text, cPortRange* value);
char* IpFormatPortRange(const cPortRange& value, char* buffer, uint32_t size);
// Time windows days,h:mm-h:mm ("#" never, "*" or "ALL" always), weekday
// sets (NONE, ALL, a run MO-FR or names joined by '+') and the rule type
// (D/DENY 0, P/PERMIT 1): 0 or 14.
int IpAddWeekdayByName(const char* text, size_t length, uint8_t* mask);
int IpAddWeekdayRange(uint8_t firstBit, uint8_t lastBit, uint8_t* mask);
bool IpWeekdaysAreRun(uint8_t mask);
int IpAclParseDayTimeText(const char* text, cDayTimeRange* range);
int IpParseDayTimeRange(const char* text, cDayTimeRange* range);
char* IpFormatWeekdays(uint8_t mask, char* buffer, uint32_t size);
int IpAclParseType(const char* text, uint8_t* type);
const char* IpAclTypeName(uint8_t type);
// Type-of-service selectors {mode, value, mask} (mode 0 any, 1 precedence
// and TOS bits, 2 DS pattern, 3 TOS bits, 4 precedence): the match form
// (TOS-I) takes up to five TOS letters, the marking form (TOS-O) one letter
// or name. The text goes to a buffer of at least 8 bytes. The marking
// rewrites a type-of-service byte.
int IpParseTosMatch(const char* text, uint8_t* tos);
int IpParseTosMarking(const char* text, uint8_t* tos);
char* IpFormatTosLetters(uint8_t bits, char* buffer);
char* IpFormatTos(const uint8_t* tos, char* buffer);
uint8_t IpAclApplyTosMarking(const uint8_t* marking, uint8_t b);
// Sets a row of the IP ban table (4179) to its defaults, marks it used and
// stores the resource type in its parameter 2.
void IpBanInitRowForType(uint32_t row, uint16_t resourceType);

// ---- IP ban table (4179) ----
struct cMailAddrSel;
void IpBanRegisterTableHooks();
// The nine login services that have a ban row.
bool IpBanIsServiceType(uint32_t resourceType);
// The first used row 1..14 of a service type; the RES of a used row.
bool IpBanFindServiceRow(uint32_t resourceType, uint32_t* row);
bool IpBanGetRowResource(uint32_t row, uint16_t* resourceType);
// The sender of the notification mails: SYS the system's, AUTO "ipban@" and
// the mail-safe system name, or the address given.
int IpBanGetSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size);
// ACTION: 0 NONE, 1 BAN, 2 MAIL, 3 BAN,MAIL, 128 DFT. MAIL-BODY: 0 STD
// (STANDARD), 1 SMS (SMS-LIKE), 255 SYS. Either name is parsed (14 else).
bool IpBanIsValidAction(uint32_t code);
bool IpBanIsValidMailBody(uint32_t code);
int IpBanParseAction(const char* text, uint8_t* code);
const char* IpBanActionName(uint8_t code);
int IpBanParseMailBody(const char* text, uint8_t* code);
const char* IpBanMailBodyName(uint8_t code);
const char* IpBanMailBodyShortName(uint8_t code);

// Registers the hooks of the IP port and OSPF tables with the table classes;
// run before any of them is built.
void IpRegisterTableHooks();

class CConfBlock;
class cTextStream;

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

// Whether a path of a Mipt2 port block refers to the list in its REMIP.
bool Mipt2UsesList(CConfBlock* block, uint32_t instance, uint32_t listId);

// The paths 1..6 of the tunnel port at a port index: 8 when the port is no
// tunnel port, 373 for another path number, 13 for an unknown field. Get and
// Set give the field's width back in length (also with 16); Set runs the
// set-time checks and marks the block modified when the bytes change.
int IpTunnelGetPathParam(uint16_t port, uint32_t path, uint16_t id, void* buffer, uint32_t* length);
int IpTunnelSetPathParam(uint16_t port, uint32_t path, uint16_t id, const void* data, uint32_t* length);
int IpTunnelCheckPathParam(uint16_t port, uint32_t path, uint16_t id, const void* data, uint32_t length);
// The whole 113-byte path record; length must be exactly that.
int IpTunnelGetPathRecord(uint16_t port, uint32_t path, void* buffer, uint32_t length);
// The numbers of the paths in use whose dependency expression reaches
// themselves (copied when the buffer holds them; length becomes the count):
// 375 when there is one, else 0.
int IpTunnelFindCircularPaths(uint16_t port, uint8_t* buffer, uint32_t* length);

// IP protocols, ICMP types and TCP/UDP port ranges by name or number: 14 for
// a bad text, 15 for a number out of range, the output untouched on failure.
// Formats give "tcp(6)", "Echo-Request(8)", "telnet(23)" or "1024:65535" (a
// number alone without a name); IpProtocolName gives the keyword alone.
// Buffers without a size hold at least 48 bytes.
bool IpIsIcmpType(uint32_t type);
uint32_t IpFormatIcmpType(uint8_t type, char* buffer, uint32_t capacity);
int IpParseIcmpType(const char* text, uint8_t* type);
int IpParseProtocol(const char* text, uint16_t* number);
uint32_t IpFormatProtocol(uint16_t number, char* buffer, uint32_t size);
uint32_t IpProtocolName(uint16_t number, char* buffer);
int IpParseServicePortRange(const char* text, uint16_t* first, uint16_t* last);
uint32_t IpFormatServicePortRange(uint16_t first, uint16_t last, char* buffer);

// Name tables of the IP protocols, ICMP types and TCP/UDP service ports:
// "Unknown" for a number without a row. Texts go to a buffer of at least 48
// bytes and return their length.
bool IpIsProtocolNumber(uint32_t number);
uint32_t IpProtocolDescription(uint16_t number, char* buffer);
// The port fields of rules apply to TCP and UDP only.
bool IpProtocolHasPorts(uint32_t number);
const char* IpIcmpTypeName(uint32_t type);
const char* IpIcmpTypeDescription(uint32_t type);
bool IpIsServicePort(uint32_t port);
const char* IpServicePortName(uint32_t port);
// "name(port)" for a port of the table, else the number.
uint32_t IpFormatServicePort(uint16_t port, char* buffer);
// Appends the same text; the stream's length.
uint32_t IpAppendServicePort(uint16_t port, cTextStream& stream);
// A name, a number 0..65535 or name(port); at most 30 characters.
int IpParseServicePort(const char* text, uint16_t* port);
struct cDayTimeRange;
// The text of a day-time range into a buffer of at least 64 bytes: "#" for
// no day, for every day and the whole day "*" (with star) or
// "ALL,00:00-23:59", otherwise the days and ",hh:mm-hh:mm". The buffer is
// returned.
char* IpFormatDayTimeRange(const cDayTimeRange& range, char* buffer, bool star);

// ---- Values of the IP port table as texts ----

// The coded columns (interface type, LINK-ENC, REDIS, RIPSEND, RIPRECV,
// LINK-FRAG, OUTQUEUE, INQUEUE, NAT, OUTSPL, INSPL, ETHERTYPE-PT, RP,
// ONETTYPE, TRFA-MODE, TRFA-SIDE, DIFFSERV, UPNP, STATE-DETECT): whether a
// value is valid, the value of any of a row's names (14 when none matches,
// 16 for an empty RP) and the name shown ("Unknown" for a value without a
// row, "Unk" where the short name is shown, "UNKNOWN" for the code tables).
bool IpPortColumnIsValid(uint16_t column, uint32_t value);
int IpPortParseColumnName(uint16_t column, const char* text, uint8_t* value);
const char* IpPortColumnName(uint16_t column, uint32_t value);
// The class of service of the router's COSDFT and of the IPCOS values: 0 D
// DFT, 1 H HIGH, 2 N NORMAL, 3 L LOW.
bool IpCosIsValid(uint32_t value);
int IpCosParse(const char* text, uint8_t* value);
const char* IpCosName(uint32_t value);
const char* IpCosShortName(uint32_t value);
// The display text of one column of a row, addresses with three digits per
// byte; nothing without a buffer or room. The buffer is returned.
char* IpPortFormatColumn(const cIpPortRecord& row, uint16_t column, char* buffer, uint32_t size);
// The keyword of a column; null for an unknown id.
const char* IpPortColumnKeyword(uint16_t id);
// ONETTYPE PP with no address: the row shows OREM-RID.
bool IpPortHasRemoteRouterId(const cIpPortRecord& row);
// The first and last address of the network of the address (or, for 0, of
// the neighbour): 17 without outputs, 14 when both are 0.
int IpNetworkRange(uint32_t address, uint32_t neighbour, uint32_t mask, uint32_t* first, uint32_t* last);
// "(DHCP)", "(RETRIEVE)", "(first)" or "(first:last)"; the length written,
// 0 when the port has no network.
uint32_t IpPortFormatNetwork(uint8_t interfaceType, uint32_t address, uint32_t neighbour, uint32_t mask,
                             char* buffer, uint32_t size);
// The traffic-analysis address filter: "*" or "ANY", "LOCALNET", a quoted
// list name, an address or two joined by ':'. 14 for no or a bad text, 16
// for an empty one. The setter stores column 51 of a row.
int IpParseTrfaFilter(const char* text, cTrfaAddrFilter* value);
char* IpFormatTrfaFilter(const cTrfaAddrFilter& value, char* buffer, uint32_t size);
int IpPortSetTrfaFilter(uint32_t row, const char* text);
// The speed-limit overhead: "AUTO", "AUTO,AUTO" or "encapsulation,line";
// 17 for no text or more than 20 characters, 14 for a bad one.
int IpParseSplOverhead(const char* text, cSplOverhead* value);
char* IpFormatSplOverhead(const cSplOverhead& value, char* buffer, uint32_t size);

// ---- Address parameters that may name the router ----
// 0 is the router id ("R-ID"), 0xFFFFFFFF the output address ("OUT-IP"), or
// any ("*") where the any flag says so. Buffers hold at least 25 bytes (16).
int IpFormatRouterIdAddr(uint32_t value, char* buffer, uint32_t size, bool anyFlag);
int IpGetFormatRouterIdAddr(uint16_t port, uint16_t paramId, char* buffer, uint32_t size, bool anyFlag);
int IpSetRouterIdAddr(uint16_t port, uint16_t paramId, const char* text, bool anyFlag);
int IpTabSetRouterIdAddr(uint32_t table, uint32_t row, uint16_t paramId, const char* text);
// Kind 1 the router id, 2 the output address, 3 an address.
int IpGetAddrKind(uint16_t port, uint16_t paramId, uint8_t* kind);
// The address, the router id in place of 0.
int IpGetAddrOrRouterId(uint16_t port, uint16_t paramId, uint32_t* address);

// ---- Setting the parameters of Ip resources ----

// Parses the text of a column of row n (1..999), checks the column's
// preconditions (13 when one does not hold) and stores it. With an output
// stream, an address, mask or DHCP-GW-AD clash with another Ip resource
// appends its conflict line and answers 188 or 317.
int IpPortSetParamText(uint32_t n, uint16_t column, const char* text, cTextStream* out);
// 0 when the row's OSPF area has the authentication type (1 simple, 2
// cryptographic); 18 without an area or with another type.
int IpPortCheckOspfAuth(uint32_t n, uint8_t authType);
int IpPortSetSplOverhead(uint32_t n, const char* text);
// The conflict lines of an address or a mask that overlaps the network of
// another Ip resource; nothing without a stream.
void IpAppendAddrConflict(uint32_t n, uint32_t other, cTextStream* out);
void IpAppendMaskConflict(uint32_t n, uint32_t other, cTextStream* out);

// The tunnel parameters as texts: a parameter of the tunnel block, a field
// of a path, and the numbered path keywords ("OUT2:") of an upper-cased
// token (false when none matches).
int Mipt2SetParamText(uint16_t port, uint16_t paramId, const char* text);
int Mipt2SetPathParamText(uint16_t port, uint32_t path, uint16_t id, const char* text);
bool Mipt2ParsePathKeyword(const char* token, uint32_t* path, uint16_t* id, uint32_t* length);
// Names of the tunnel's ROLE (CLIENT, SERVER) and PATHSMODE (BALANCE,
// REDUNDANT, MIXED); "UNKNOWN" for another code.
const char* Mipt2RoleName(uint8_t role);
const char* Mipt2PathsModeName(uint8_t mode);

// Encapsulation of an IpoE port: 1 RFC1483-VCMUX, 2 RFC1483-LLCMUX; the name
// is "UNKNOWN" for another code, the parser gives 14 for an unknown name.
const char* IpoeEncapName(uint8_t code);
int IpoeParseEncap(const char* text, uint8_t* code);
bool IpoeIsValidEncap(uint32_t code);

// The width of a Nat setting, 0 for an unknown id.
uint32_t NatParamLength(uint16_t paramId);
// The text of one Nat setting as its stored value (ranges are the block's).
int NatParseParam(uint16_t paramId, const char* text, void* output, uint32_t* length);

// Codes of the accounting FILTER (0 ALL, 1 CONNECTED, 2 FAILED) and CR
// (0 AUTO, 1 YES): either name is parsed (14 otherwise), the description is
// the name ("UNKNOWN" for another code).
int AcntFilterParse(const char* text, uint8_t* code);
const char* AcntFilterName(uint8_t code);
bool AcntFilterIsValid(uint32_t code);
int AcntCrParse(const char* text, uint8_t* code);
const char* AcntCrName(uint8_t code);
bool AcntCrIsValid(uint32_t code);
