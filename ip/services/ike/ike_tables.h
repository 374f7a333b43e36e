// IKE: the Ike port block (143), the pre-shared key table (4120), the host
// connection table (4121) and the client network table (4122), with the rules
// that keep hosts and clients consistent. Results are store codes.
#pragma once

#include <cstdint>

#include "common/text/keyword_table.h"
#include "common/values/record_values.h"
#include "confdb/tables/rows_ip.h"
#include "ip/services/ipsec/ipsec_tables.h"

struct CPortRecordIKE;
class cTextStream;

inline constexpr uint16_t kIkePskTable = 4120;
inline constexpr uint16_t kIkeHostTable = 4121;
inline constexpr uint16_t kIkeCliTable = 4122;
inline constexpr uint32_t kIkeRows = 255;
inline constexpr uint8_t kIkeHostNone = 255;
inline constexpr uint32_t kIkePskKeyMax = 64;
inline constexpr uint32_t kIkeXauthPwdMax = 32;
inline constexpr int kIkeRecordMissing = 59;
inline constexpr int kIkeRecordExists = 60;

// Columns of the key table.
enum : uint16_t { kIkePskUsed = 1, kIkePskType = 2, kIkePskPeerIp = 3, kIkePskPeerId = 4, kIkePskKey = 5 };

// Columns of the host table.
enum : uint16_t {
    kIkeHostUsed = 1,
    kIkeHostName = 2,
    kIkeHostLocIp = 3,
    kIkeHostRemIp = 4,
    kIkeHostCipher = 5,
    kIkeHostAuth = 6,
    kIkeHostHash = 7,
    kIkeHostDh = 8,
    kIkeHostSaTry = 9,
    kIkeHostLifetime = 10,
    kIkeHostIdType = 11,
    kIkeHostIp = 12,
    kIkeHostId = 13,
    kIkeHostPeerIdType = 14,
    kIkeHostPeerIp = 15,
    kIkeHostPeerId = 16,
    kIkeHostNatt = 17,
    kIkeHostMode = 18,
    kIkeHostSide = 19,
    kIkeHostAsn1Dn = 20,
    kIkeHostPeerAsn1Dn = 21,
    kIkeHostCertSend = 22,
    kIkeHostCertVerify = 23,
    kIkeHostCertPeer = 24,
    kIkeHostDpd = 25,
    kIkeHostDpdDelay = 26,
    kIkeHostDpdTout = 27,
    kIkeHostDpdAction = 28,
    kIkeHostXauth = 29,
    kIkeHostXauthUser = 30,
    kIkeHostXauthPwd = 31,
    kIkeHostModeCfg = 32,
    kIkeHostReserved = 33,
};

// Columns of the client table.
enum : uint16_t {
    kIkeCliUsed = 1,
    kIkeCliName = 2,
    kIkeCliHost = 3,
    kIkeCliRule = 4,
    kIkeCliPassive = 5,
    kIkeCliPermanent = 6,
    kIkeCliAh = 7,
    kIkeCliEsp = 8,
    kIkeCliTunnel = 9,
    kIkeCliEspCipher = 10,
    kIkeCliEspAuth = 11,
    kIkeCliAhAuth = 12,
    kIkeCliLifetime = 13,
    kIkeCliNetLoc = 14,
    kIkeCliNetRem = 15,
    kIkeCliPfs = 16,
    kIkeCliModeCfgDns = 17,
};

// The peer address of a host: kind 0 an address, 1 any peer ("*"), 2 a list.
struct cIkePeerAddr : cIkePeerHead {
    enum : uint8_t { kAddress = 0, kAny = 1, kList = 2 };
    // 17 null, 16 empty; a dotted address, "*" or a list name (the list
    // lookup's code, 31 for an unknown list).
    int Parse(const char* text);
    // "*", the list's name ("NONE" for list 0) or the padded address.
    char* Format(char* buffer, uint32_t size) const;
};
static_assert(sizeof(cIkePeerAddr) == 6);

extern const cIpsecCodeTable kIkeNattTable;
extern const cIpsecCodeTable kIkePeerTypeTable;
extern const cIpsecCodeTable kIkeDhTable;
extern const cIpsecCodeTable kIkeIdTable;
extern const cIpsecCodeTable kIkeModeTable;
extern const cIpsecCodeTable kIkeAuthTable;
extern const cIpsecCodeTable kIkeCertPeerTable;
extern const cIpsecCodeTable kIkeDpdActionTable;
extern const cIpsecCodeTable kIkeXauthTable;
extern const cIpsecCodeTable kIkeModeCfgTable;

// The identity type names: "LOCIP" (local) or "REMIP" (peer) for 0.
const char* IkeIdTypeName(uint32_t code, bool peer);
int IkeIdTypeFromName(const char* text, uint8_t* code, bool peer);

void IkeRecordInit(CPortRecordIKE& record);
int IkeCheckParam(uint32_t instance, uint16_t id, const void* data, uint32_t length);

void IkePskRowInit(cIkePresharedKey& row);
int IkePskCheckField(uint32_t row, uint16_t column, const void* data, uint32_t length);
int IkePskAdd(uint32_t row);
int IkePskRemove(uint32_t row);
int IkePskMove(uint32_t from, uint32_t to);
int IkePskSetKey(uint32_t row, const char* text, uint32_t length);
int IkePskGetKey(uint32_t row, char* buffer, uint32_t size);

void IkeHostRowInit(cIkeHost& row);
void IkeCliRowInit(cIkeClient& row);
// The host check, with its effects on the clients and the list references.
int IkeHostCheckField(uint32_t row, uint16_t column, void* data, uint32_t length);
int IkeCliCheckField(uint32_t row, uint16_t column, const void* data, uint32_t length);
int IkeHostAdd(uint32_t row);
int IkeHostRemove(uint32_t row);
int IkeHostMove(uint32_t from, uint32_t to);
int IkeCliAdd(uint32_t row);
int IkeCliRemove(uint32_t row);
int IkeCliMove(uint32_t from, uint32_t to);

// Display forms; each returns the stream's length. Secrets show only as a
// row of '*' when stored.
uint32_t IkePskAppendHeader(cTextStream& stream);
uint32_t IkePskAppendRow(uint32_t index, const cIkePresharedKey& row, cTextStream& stream, char* scratch,
                         uint32_t size);
uint32_t IkePskAppendList(uint32_t index, const cIkePresharedKey& row, cTextStream& stream);
uint32_t IkeCliAppendHeader(cTextStream& stream);
uint32_t IkeCliAppendRow(uint32_t index, const cIkeClient& row, cTextStream& stream, char* scratch, uint32_t size);
uint32_t IkeCliAppendList(uint32_t index, const cIkeClient& row, cTextStream& stream);
uint32_t IkeHostAppendHeader(cTextStream& stream);
uint32_t IkeHostAppendRow(uint32_t index, const cIkeHost& row, cTextStream& stream, char* scratch, uint32_t size);
uint32_t IkeHostAppendList(uint32_t index, const cIkeHost& row, cTextStream& stream, char* scratch, uint32_t size);
