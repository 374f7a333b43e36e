// The DHCP server's tables: profiles (4130), sub-nets (4131) and static hosts
// (4132), with their value types, checks and row operations. Results are
// store codes; 10 when the table is absent.
#pragma once

#include <cstdint>

#include "common/values/ip_values.h"
#include "confdb/tables/rows_ip.h"

struct CliParamDesc;

class cTextStream;
struct CPortRecordDHCP;
struct CPortRecordDHCPC;

inline constexpr uint32_t kDhcpProfTable = 4130;
inline constexpr uint32_t kDhcpLanTable = 4131;
inline constexpr uint32_t kDhcpHostTable = 4132;
inline constexpr uint32_t kDhcpLastProf = 128;
inline constexpr uint32_t kDhcpLastLan = 128;
inline constexpr uint32_t kDhcpLastHost = 500;
inline constexpr uint32_t kDhcpPoolCount = 5;
inline constexpr uint32_t kDhcpStateSize = 18;

// Codes of the DHCP tables.
inline constexpr int kDhcpRecordExists = 60;
inline constexpr int kDhcpLanNetConflict = 320;
inline constexpr int kDhcpNetPoolConflict = 321;
inline constexpr int kDhcpPoolNetConflict = 322;
inline constexpr int kDhcpPoolPoolConflict = 323;
inline constexpr int kDhcpHostMacConflict = 324;
inline constexpr int kDhcpHostIpConflict = 325;

// Column ids of the profile table.
enum : uint16_t {
    kDhcpProfUsed = 1,
    kDhcpProfName = 2,
    kDhcpProfTtl = 3,
    kDhcpProfKeepalive = 4,
    kDhcpProfNbScope = 5,
    kDhcpProfNodeType = 6,
    kDhcpProfDomain = 7,
    kDhcpProfGw1 = 8,
    kDhcpProfDns1 = 11,
    kDhcpProfNtp = 19,
    kDhcpProfWins2 = 22,
    kDhcpProfTftp = 23,
    kDhcpProfBootFile = 24,
};

// Column ids of the sub-net table.
enum : uint16_t {
    kDhcpLanUsed = 1,
    kDhcpLanName = 2,
    kDhcpLanNet = 3,
    kDhcpLanPool1 = 4,
    kDhcpLanPool5 = 8,
    kDhcpLanProf = 9,
    kDhcpLanDefLease = 10,
    kDhcpLanMaxLease = 11,
    kDhcpLanArpChk = 12,
    kDhcpLanMacFilter = 13,
    kDhcpLanMode = 14,
    kDhcpLanMaxHops = 15,
    kDhcpLanServer = 16,
    kDhcpLanLocIpAdd = 17,
};

// Column ids of the host table.
enum : uint16_t { kDhcpHostMac = 1, kDhcpHostIp = 2, kDhcpHostProf = 3, kDhcpHostName = 4 };

// Check of a counted text column: 16 when the length byte is above max or
// beyond the data, 14 for a character outside 33..126.
int DhcpCheckCounted(const void* data, uint32_t length, uint32_t max);
// Writes a text as a counted text into a field of size bytes, zero filled;
// 16 when it does not fit.
int DhcpPutCounted(const char* text, void* field, uint32_t size);
// The first four bytes of a value buffer receive the conflicting row.
void DhcpPutOther(void* data, uint32_t length, uint32_t other);

// Check of parameters 1 to 6 of a DHCP port record owned by a resource of
// the given type; v is the value read little-endian.
int DhcpCheckPortHead(uint16_t id, uint32_t v, uint16_t ownType);

// ---- The port blocks of Dhcp-1 and DhcpC-1 ----
// Defaults of parameters 2 to 14 (the port index is kept).
void DhcpRecordInit(CPortRecordDHCP& record);
const char* DhcpParamKeyword(uint16_t id);
int DhcpParseParam(uint16_t id, const char* text, void* out, uint32_t* length);
char* DhcpFormatParam(const CPortRecordDHCP& record, uint16_t id, char* out, uint32_t size);
void DhcpCRecordInit(CPortRecordDHCPC& record);
// The value check of the client block; stored is the list it names now.
int DhcpCCheckParam(uint8_t stored, uint16_t id, const void* data, uint32_t length);

// ---- Profiles ----
void DhcpProfRowInit(cDhcpProfile& row);
int DhcpProfCheckParam(uint32_t row, uint16_t id, const void* data, uint32_t length);
int DhcpProfParseParam(uint16_t id, const char* text, void* out, uint32_t* length);
// The text of a column value of the layout the parser writes.
char* DhcpProfFormatParam(uint16_t id, const void* value, char* out, uint32_t size);
const char* DhcpProfParamKeyword(uint16_t id);
uint16_t DhcpProfParamOffset(uint16_t id);
uint16_t DhcpProfParamLength(uint16_t id);
uint16_t DhcpProfParamId(const char* keyword);
int DhcpProfSetRow(uint32_t row, const cDhcpProfile& record);
int DhcpProfAdd(uint32_t row);
int DhcpProfDelete(uint32_t row);
bool DhcpNodeTypeIsValid(uint32_t code);
int DhcpNodeTypeParse(const char* text, uint8_t* code);
const char* DhcpNodeTypeName(uint32_t code);
// Edit state of a table: modified flag, marker and runtime state.
int DhcpProfSaveState(uint8_t (&block)[kDhcpStateSize]);
int DhcpProfRestoreState(const uint8_t (&block)[kDhcpStateSize]);
int DhcpLanSaveState(uint8_t (&block)[kDhcpStateSize]);
int DhcpLanRestoreState(const uint8_t (&block)[kDhcpStateSize]);
int DhcpHostSaveState(uint8_t (&block)[kDhcpStateSize]);
int DhcpHostRestoreState(const uint8_t (&block)[kDhcpStateSize]);

// ---- Sub-nets and pools ----
void DhcpPoolAutoRange(uint32_t address, uint32_t mask, uint32_t* first, uint32_t* last);
void DhcpPoolFormat(const cDhcpPool& pool, cTextStream& out, uint32_t address, uint32_t mask, bool available);
int DhcpPoolParse(const char* text, cDhcpPool* pool);
bool DhcpLanNetIsValid(const cIpSubnetOrPort& net);
// Two networks are the same: one Ip resource, or equal address AND mask.
bool DhcpLanSameNetwork(const cIpSubnetOrPort& a, const cIpSubnetOrPort& b);
void DhcpLanRowInit(cDhcpSubnet& row);
int DhcpLanCheckParam(uint32_t row, uint16_t id, const void* data, uint32_t length);
int DhcpLanParseParam(uint16_t id, const char* text, void* out, uint32_t* length);
const char* DhcpLanParamKeyword(uint16_t id);
uint16_t DhcpLanParamOffset(uint16_t id);
uint16_t DhcpLanParamLength(uint16_t id);
uint16_t DhcpLanParamId(const char* keyword);
int DhcpLanAdd(uint32_t row);
int DhcpLanDelete(uint32_t row);
int DhcpLanFindNet(const cIpSubnetOrPort& net, uint32_t* row);
int DhcpLanAddNet(const cIpSubnetOrPort& net, uint32_t* row);
int DhcpLanUpdate(uint32_t row, const cDhcpSubnet& record, uint16_t* column, uint32_t* other);
int DhcpLanSetRow(uint32_t row, const cDhcpSubnet& record);
int DhcpLanAddRow(const cDhcpSubnet& record, uint32_t* row);
int DhcpModeParse(const char* text, uint8_t* mode);
const char* DhcpModeName(uint32_t mode);
// The network a sub-net serves: its own address and mask, or those of its
// Ip resource; false when the Ip port gives none.
bool DhcpLanNetwork(const cIpSubnetOrPort& net, uint32_t* address, uint32_t* mask);

// ---- Hosts ----
bool DhcpMacIsSet(const uint8_t* mac, uint32_t length);
int DhcpHostCheckParam(uint32_t row, uint16_t id, void* data, uint32_t length);
int DhcpHostFindConflict(uint32_t row, const uint8_t* mac, uint32_t ip, uint32_t* other);
int DhcpHostSetRow(uint32_t row, const cDhcpHost& record);
int DhcpHostAddRow(const cDhcpHost& record, uint32_t* row);
int DhcpHostSetMac(uint32_t row, const uint8_t* mac, uint32_t length);
int DhcpHostAddMac(const uint8_t* mac, uint32_t length, uint32_t* row);
int DhcpHostFindMac(const uint8_t* mac, uint32_t length, uint32_t* row);
int DhcpHostDelete(uint32_t row);
int DhcpHostDeleteMac(const uint8_t* mac, uint32_t length);
int DhcpHostParseParam(uint16_t id, const char* text, void* out, uint32_t* length);
char* DhcpHostFormatParam(uint16_t id, const void* value, char* out, uint32_t size);
const char* DhcpHostParamKeyword(uint16_t id);
uint16_t DhcpHostParamLength(uint16_t id);
uint16_t DhcpHostParamId(const char* keyword);

// Hooks of the three tables.
void DhcpProfRegisterHooks();
void DhcpLanRegisterHooks();
void DhcpHostRegisterHooks();

// The parameter rows of the pools of A and S DHCP LAN.
extern const CliParamDesc CliDhcpPoolParamTable[];
