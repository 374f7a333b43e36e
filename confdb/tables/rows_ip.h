// Row records of the IP routing, filtering and IP service tables, with their
// parameter descriptor tables. Row images are stored in the configuration
// file as they are, so every offset and width here is file format.
#pragma once

#include <cstdint>

#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/record_values.h"
#include "common/values/schedule.h"
#include "confdb/param_desc.h"

#pragma pack(push, 1)

// Table 4107: source routings.
struct cIpSourceRoute {
    uint8_t used;
    // Five 32-bit values (net, mask, srcNet, srcMask, gateway) occupy offsets 1 to 20, and with
    // one-byte packing each is unaligned, so copy them out by value. ipRes follows at 21 and descr
    // spans 25..95.
    uint32_t net;
    uint32_t mask;
    uint32_t srcNet;
    uint32_t srcMask;
    uint32_t gateway;
    uint16_t ipRes;
    uint8_t unconditional;
    uint8_t srcOutIp;
    char descr[71];
    uint8_t reserved[8];
};
// Every static_assert in this file fixes a row width stored in the configuration file. A layout
// change that alters the sum is a file format change.
static_assert(sizeof(cIpSourceRoute) == 104);

// Table 4108: static routes saved with the configuration.
struct cIpStaticRoute {
    // Only the used, net and mask offsets match cIpSourceRoute. gateway is at 9 here, and distance
    // sits at 87, after the 71-byte descr.
    uint8_t used;
    uint32_t net;
    uint32_t mask;
    uint32_t gateway;
    uint16_t ipRes;
    uint8_t hide;
    char descr[71];
    uint16_t distance;
    uint8_t reserved[8];
};
static_assert(sizeof(cIpStaticRoute) == 97);

// Table 4110: administrative distances by route origin.
struct cIpRouterAd {
    // network is an 8-byte field taken as a whole; ipRes is the last field, at offset 11.
    uint8_t used;
    uint8_t origin;
    uint8_t network[8];
    uint8_t distance;
    uint16_t ipRes;
};
static_assert(sizeof(cIpRouterAd) == 13);

// Table 4112: load-balancing groups; members come in seven blocks of eight
// resources followed by their eight gateways.
struct cIpLbMembers {
    // res[j] and gateway[j] belong to the same member: MakeIpLbParams gives both of them member
    // number 8k+j+1 within block k.
    uint16_t res[8];
    uint32_t gateway[8];
};
// Eight 2-byte resources are followed by eight 4-byte gateways, so gateway starts at offset 16 of
// the block and the block is 48 bytes.
static_assert(sizeof(cIpLbMembers) == 48);

struct cIpLbGroup {
    uint8_t used;
    char descr[71];
    uint8_t rule;
    // block starts at offset 73 (after used, descr and rule), and block k starts at 73 + 48k.
    // Seven blocks give 56 members and end exactly at 409.
    cIpLbMembers block[7];
};
static_assert(sizeof(cIpLbGroup) == 409);

// Table 4113: flow filters.
struct cIpFlowFilter {
    uint8_t used;
    uint8_t netEither;
    // srcNet and dstNet are 13-byte fields at offsets 2 and 15. The protocol selector, portEither
    // and the two port ranges then fill 28..41, which leaves srcRes at 42.
    uint8_t srcNet[13];
    uint8_t dstNet[13];
    cIpProtocolSel protocol;
    uint8_t portEither;
    cPortRange srcPorts;
    cPortRange dstPorts;
    uint16_t srcRes;
    uint8_t reserved[4];
};
static_assert(sizeof(cIpFlowFilter) == 48);

// Table 4114: VRRP routers.
struct cVrrpRouter {
    // The fields before the addresses end at offset 50. Each virtual address is a 32-bit ip
    // followed by its hide byte, five bytes per pair from 51, so ip4 is at 66 and depRes starts at
    // 71.
    uint8_t used;
    char name[33];
    uint16_t ipRes;
    uint8_t vrid;
    uint8_t state;
    uint8_t priority;
    uint8_t preempt;
    uint8_t advInterval;
    uint8_t auth;
    uint8_t authData[9];
    uint32_t ip1;
    uint8_t hide1;
    uint32_t ip2;
    uint8_t hide2;
    uint32_t ip3;
    uint8_t hide3;
    uint32_t ip4;
    uint8_t hide4;
    uint8_t depRes[17];
    uint8_t ctrlRes[25];
};
static_assert(sizeof(cVrrpRouter) == 113);

// Table 4115: NAT alias entries.
struct cNatAlias {
    // srcNet, dstNet and aliasNet are 11 bytes each, at offsets 74, 85 and 96. The port fields are
    // 5, 5 and 3 bytes wide, and inZones and outZones are separate bytes at 72 and 128.
    uint8_t used;
    char descr[71];
    uint8_t inZones;
    uint8_t addKind;
    uint8_t srcNet[11];
    uint8_t dstNet[11];
    uint8_t aliasNet[11];
    uint16_t srcRes;
    uint16_t dstRes;
    uint8_t pat;
    uint8_t protocols;
    uint8_t srcPorts[5];
    uint8_t dstPorts[5];
    uint8_t aliasPort[3];
    uint16_t timeout;
    uint8_t outZones;
    uint32_t reserved;
};
static_assert(sizeof(cNatAlias) == 133);

// Table 4116: shaping flows.
struct cIpShFlow {
    uint8_t used;
    char descr[71];
    uint8_t direction;
    uint8_t rule;
    // The bandwidths are 32-bit here, at offsets 74 and 78, while cIpShRule's work bandwidths are
    // single bytes. address is 13 bytes at 82 and check is at 95.
    uint32_t lowBw;
    uint32_t highBw;
    uint8_t address[13];
    uint8_t check;
    // The four reserved words fill 96..111, and each has its own parameter number, 9 to 12.
    uint32_t reserved1;
    uint32_t reserved2;
    uint32_t reserved3;
    uint32_t reserved4;
};
static_assert(sizeof(cIpShFlow) == 112);

// Table 4117: shaping rules.
struct cIpShRule {
    uint8_t used;
    char descr[71];
    // From the 117-byte assert, the fields other than the four cDayTimeRange values take 97 bytes,
    // so each range is 5 bytes: time1 is at 72 and time2 at 77.
    cDayTimeRange time1;
    cDayTimeRange time2;
    uint8_t type;
    // period and stepUp are 16-bit while threshold and stepDown are single bytes, so their ranges
    // differ: 0..65535 against 0..255.
    uint16_t period;
    uint8_t threshold;
    uint8_t stepDown;
    uint16_t stepUp;
    cDayTimeRange workTime1;
    cDayTimeRange workTime2;
    uint8_t workLowBw;
    uint8_t workHighBw;
    uint32_t reserved1;
    uint32_t reserved2;
    uint32_t reserved3;
    uint32_t reserved4;
};
static_assert(sizeof(cIpShRule) == 117);

// Table 4118: IPsec security policies.
struct cIpSecPolicy {
    uint8_t used;
    char name[33];
    uint8_t direction;
    uint8_t rule;
    // srcNet and dstNet are 8-byte fields at offsets 36 and 44; the three 16-bit values follow at
    // 52, 54 and 56.
    uint8_t srcNet[8];
    uint8_t dstNet[8];
    uint16_t srcPort;
    uint16_t dstPort;
    uint16_t bundle;
};
static_assert(sizeof(cIpSecPolicy) == 58);

// Table 4119: IPsec security associations.
struct cIpSecAssoc {
    uint8_t used;
    char name[33];
    uint8_t protocol;
    // spi is at offset 35. authKey (21 bytes) and encKey (33 bytes) are byte arrays, not char
    // text, at offsets 49 and 70.
    uint32_t spi;
    uint32_t srcIp;
    uint32_t dstIp;
    uint8_t auth;
    uint8_t cipher;
    uint8_t authKey[21];
    uint8_t encKey[33];
    uint8_t tunnel;
    uint16_t bundle;
    uint16_t unnamed;
    uint8_t side;
};
static_assert(sizeof(cIpSecAssoc) == 109);

// Table 4120: IKE pre-shared keys.
struct cIkePresharedKey {
    uint8_t used;
    uint8_t peerIdType;
    // peerIp is at offset 2. peerId is char text and key is a byte array, both 65 bytes.
    uint32_t peerIp;
    char peerId[65];
    uint8_t key[65];
};
static_assert(sizeof(cIkePresharedKey) == 136);

// Table 4121: IKE host connections.
struct cIkeHost {
    uint8_t used;
    char name[33];
    // localIp is 7 bytes, the size that cDhcpProfile's assert implies for cAddrOrIpPort, so
    // remoteIp starts at 41 and lifetime at 52.
    cAddrOrIpPort localIp;
    uint8_t remoteIp[6];
    uint8_t cipher;
    uint8_t auth;
    uint8_t hash;
    uint8_t dhGroup;
    uint8_t saTry;
    uint32_t lifetime;
    // id and peerId are each 65-byte text that follows a type byte and a 32-bit address. asn1Dn
    // and peerAsn1Dn, 129 bytes each, start at 199 and 328.
    uint8_t idType;
    uint32_t idIp;
    char id[65];
    uint8_t peerIdType;
    uint32_t peerIdIp;
    char peerId[65];
    uint8_t natTraversal;
    uint8_t mode;
    uint8_t side;
    char asn1Dn[129];
    char peerAsn1Dn[129];
    uint8_t certSend;
    uint8_t certVerify;
    uint8_t certPeer;
    uint8_t dpd;
    // dpdDelay and dpdTimeout are 16-bit, at offsets 461 and 463. xauthPassword is a byte array
    // while xauthUser is char text, both 33 bytes.
    uint16_t dpdDelay;
    uint16_t dpdTimeout;
    uint8_t dpdAction;
    uint8_t xauth;
    char xauthUser[33];
    uint8_t xauthPassword[33];
    uint8_t modeCfg;
    uint32_t reserved;
};
static_assert(sizeof(cIkeHost) == 538);

// Table 4122: IKE client networks.
struct cIkeClient {
    // All options up to ahAuth are single bytes, so lifetime lands at 44 and localNet and
    // remoteNet at 48 and 56. modeCfgDns takes the last four bytes, 65..68.
    uint8_t used;
    char name[33];
    uint8_t host;
    uint8_t rule;
    uint8_t passive;
    uint8_t permanent;
    uint8_t ah;
    uint8_t esp;
    uint8_t tunnel;
    uint8_t espCipher;
    uint8_t espAuth;
    uint8_t ahAuth;
    uint32_t lifetime;
    uint8_t localNet[8];
    uint8_t remoteNet[8];
    uint8_t pfs;
    uint32_t modeCfgDns;
};
static_assert(sizeof(cIkeClient) == 69);

// Table 4123: RIP external route filters.
struct cRipExternalRoute {
    // The first four fields and their offsets match cOspfExternalRoute. The rows differ from
    // metric on: a byte here, against 16 bits plus a type byte there.
    uint8_t used;
    uint8_t network[8];
    uint8_t action;
    uint8_t protocol;
    uint8_t metric;
};
static_assert(sizeof(cRipExternalRoute) == 12);

// Table 4124: OSPF areas.
struct cOspfArea {
    // areaId is 32-bit at offset 1. cOspfRange, cOspfHost and cOspfVirtualLink also hold a 32-bit
    // areaId, and none of them has a used byte.
    uint8_t used;
    uint32_t areaId;
    uint8_t authType;
    uint8_t stub;
    uint16_t defaultCost;
};
static_assert(sizeof(cOspfArea) == 9);

// Table 4125: OSPF area ranges.
struct cOspfRange {
    // This row has no used byte; network is a cIpAddrMask of 8 bytes, as the 13-byte assert
    // implies.
    uint32_t areaId;
    cIpAddrMask network;
    uint8_t advertise;
};
static_assert(sizeof(cOspfRange) == 13);

// Table 4126: OSPF neighbours.
struct cOspfNeighbour {
    // The row starts with ipRes, not a used byte; address is at 2, pollInterval at 7 and cost at
    // 9.
    uint16_t ipRes;
    uint32_t address;
    uint8_t priority;
    uint16_t pollInterval;
    uint16_t cost;
};
static_assert(sizeof(cOspfNeighbour) == 11);

// Table 4127: OSPF host routes.
struct cOspfHost {
    uint32_t address;
    uint32_t areaId;
    uint16_t cost;
};
static_assert(sizeof(cOspfHost) == 10);

// Table 4128: OSPF external route filters.
struct cOspfExternalRoute {
    uint8_t used;
    uint8_t network[8];
    uint8_t action;
    uint8_t protocol;
    uint16_t metric;
    uint8_t type;
};
static_assert(sizeof(cOspfExternalRoute) == 14);

// Table 4129: OSPF virtual links.
struct cOspfVirtualLink {
    // The four 16-bit intervals fill offsets 8..15. They are followed by the 9-byte password, the
    // 17-byte md5Key and keyId as the last byte, at 42.
    uint32_t remoteRouterId;
    uint32_t areaId;
    uint16_t helloInterval;
    uint16_t retransmitInterval;
    uint16_t transmitDelay;
    uint16_t deadInterval;
    uint8_t password[9];
    uint8_t md5Key[17];
    uint8_t keyId;
};
static_assert(sizeof(cOspfVirtualLink) == 43);

// Table 4130: DHCP profiles.
struct cDhcpProfile {
    uint8_t used;
    uint8_t name[33];
    uint8_t ttl;
    uint16_t keepalive;
    uint8_t nbScopeId[33];
    uint8_t nbNodeType;
    uint8_t domain[33];
    // server holds 15 cAddrOrIpPort values at 7 bytes each, spanning 104..208. kDhcpProfileParams
    // gives each slot its own parameter and keyword, so the slot order is fixed.
    cAddrOrIpPort server[15];
    uint8_t tftpServer[65];
    uint8_t bootFile[129];
    uint32_t reserved;
};
static_assert(sizeof(cDhcpProfile) == 407);

// Table 4131: DHCP sub-nets.
struct cDhcpSubnet {
    uint8_t used;
    uint8_t name[33];
    cIpSubnetOrPort net;
    // pool and relayServer are composite values; the five pool slots become parameters 4 to 8 in
    // kDhcpSubnetParams.
    cDhcpPool pool[5];
    uint8_t profile;
    uint32_t defaultLease;
    uint32_t maxLease;
    uint8_t arpCheck;
    uint8_t macFilter;
    uint8_t mode;
    uint8_t maxHops;
    cFlagAddr5 relayServer;
    cIpEndpoint localIp;
    uint8_t reserved[14];
};
static_assert(sizeof(cDhcpSubnet) == 129);

// Table 4132: DHCP static hosts.
struct cDhcpHost {
    // There is no used byte: the row starts with the 6-byte mac, and ip follows at 6.
    uint8_t mac[6];
    uint32_t ip;
    uint8_t profile;
    char name[33];
};
static_assert(sizeof(cDhcpHost) == 44);

// Table 4139: DNS server entries.
struct cDnsServerEntry {
    // id takes the place of a used byte. name is 129 bytes, so address is at 132 and ttl at 136.
    uint16_t id;
    uint8_t kind;
    char name[129];
    uint32_t address;
    uint32_t ttl;
};
static_assert(sizeof(cDnsServerEntry) == 140);

// Table 4140: DNS resolver reverse entries.
struct cDnsReverseEntry {
    // id is followed by four 32-bit values at offsets 2, 6, 10 and 14.
    uint16_t id;
    uint32_t net;
    uint32_t mask;
    uint32_t primary;
    uint32_t secondary;
};
static_assert(sizeof(cDnsReverseEntry) == 18);

// Table 4141: DNS resolver domain entries.
struct cDnsSuffixEntry {
    // suffix is 65 bytes from offset 2, so primary is at 67 and secondary at 71.
    uint16_t id;
    char suffix[65];
    uint32_t primary;
    uint32_t secondary;
};
static_assert(sizeof(cDnsSuffixEntry) == 75);

// Table 4187: monitored IP addresses.
struct cIpMonAddress {
    // ip is at offset 1, alarm at 5 and descr at 6..38, and four reserved bytes close the row.
    uint8_t used;
    uint32_t ip;
    uint8_t alarm;
    char descr[33];
    uint8_t reserved[4];
};
static_assert(sizeof(cIpMonAddress) == 43);

#pragma pack(pop)

// Parameter numbers run 1 to 11 in field order, one entry per field, reserved included.
inline constexpr CConfParamDesc kIpSourceRouteParams[] = {
    CONF_PARAM(1, cIpSourceRoute, used, ""),
    CONF_PARAM(2, cIpSourceRoute, net, ""),
    CONF_PARAM(3, cIpSourceRoute, mask, ""),
    CONF_PARAM(4, cIpSourceRoute, srcNet, ""),
    CONF_PARAM(5, cIpSourceRoute, srcMask, ""),
    CONF_PARAM(6, cIpSourceRoute, gateway, ""),
    CONF_PARAM(7, cIpSourceRoute, ipRes, ""),
    CONF_PARAM(8, cIpSourceRoute, unconditional, ""),
    CONF_PARAM(9, cIpSourceRoute, srcOutIp, ""),
    CONF_PARAM(10, cIpSourceRoute, descr, ""),
    CONF_PARAM(11, cIpSourceRoute, reserved, ""),
};

inline constexpr CConfParamDesc kIpStaticRouteParams[] = {
    CONF_PARAM(1, cIpStaticRoute, used, ""),
    CONF_PARAM(2, cIpStaticRoute, net, ""),
    CONF_PARAM(3, cIpStaticRoute, mask, ""),
    CONF_PARAM(4, cIpStaticRoute, gateway, ""),
    CONF_PARAM(5, cIpStaticRoute, ipRes, ""),
    CONF_PARAM(6, cIpStaticRoute, hide, ""),
    CONF_PARAM(7, cIpStaticRoute, descr, ""),
    CONF_PARAM(8, cIpStaticRoute, distance, ""),
    CONF_PARAM(9, cIpStaticRoute, reserved, ""),
};

// Here each field after used gets a keyword text, and the texts are not the field names: origin is
// PROT and ipRes is IP.
inline constexpr CConfParamDesc kIpRouterAdParams[] = {
    CONF_PARAM(1, cIpRouterAd, used, ""),
    CONF_PARAM(2, cIpRouterAd, origin, "PROT"),
    CONF_PARAM(3, cIpRouterAd, network, "NET"),
    CONF_PARAM(4, cIpRouterAd, distance, "DISTANCE"),
    CONF_PARAM(5, cIpRouterAd, ipRes, "IP"),
};

// The load-balancing descriptors follow the member blocks: block k holds
// RES(8k+1..8k+8) as parameters 4+16k.. and GW(8k+1..8k+8) as 12+16k..
namespace tabrows_detail {

// This holds the generated keyword strings. Six bytes fit the longest one, RES56 plus its
// terminator, and five bytes fit GW56.
struct cIpLbKeywords {
    char res[56][6];
    char gw[56][5];
};

// Copies prefix, then writes n in decimal: a tens digit only when n is at least 10, then the units
// digit and a terminator. For example, n=7 with RES gives RES7 and n=23 with GW gives GW23. n must
// stay below 100, and out must hold the prefix plus three bytes.
constexpr void PutMemberKeyword(char* out, const char* prefix, unsigned n) {
    unsigned i = 0;
    for (; prefix[i] != '\0'; ++i) out[i] = prefix[i];
    if (n >= 10) out[i++] = static_cast<char>('0' + n / 10);
    out[i++] = static_cast<char>('0' + n % 10);
    out[i] = '\0';
}

// Fills slot n-1 of both arrays for n = 1..56. kw is value-initialised so that every byte is
// defined during constant evaluation.
constexpr cIpLbKeywords MakeIpLbKeywords() {
    cIpLbKeywords kw{};
    for (unsigned n = 1; n <= 56; ++n) {
        PutMemberKeyword(kw.res[n - 1], "RES", n);
        PutMemberKeyword(kw.gw[n - 1], "GW", n);
    }
    return kw;
}

// It has static storage, so the descriptors built below can point into it at compile time; inline
// keeps a single object across translation units.
inline constexpr cIpLbKeywords kIpLbKeywords = MakeIpLbKeywords();

// The 115 rows are three header fields plus 16 per block for seven blocks. Wrapping the array in a
// struct lets a constexpr function return it by value.
struct cIpLbParamTable {
    CConfParamDesc rows[115];
};

// The row index equals the parameter number minus one throughout. Block k starts at 73 + 48k; its
// RES entries are 2 bytes wide at +2j and its GW entries 4 bytes wide at +16 + 4j. For k=2, j=3,
// RES20 is parameter 39 at offset 175 and GW20 is parameter 47 at 197. The last row, GW56, is
// parameter 115 at 405..408, ending at sizeof(cIpLbGroup).
constexpr cIpLbParamTable MakeIpLbParams() {
    cIpLbParamTable t{};
    t.rows[0] = CONF_PARAM(1, cIpLbGroup, used, "");
    t.rows[1] = CONF_PARAM(2, cIpLbGroup, descr, "DESCR");
    t.rows[2] = CONF_PARAM(3, cIpLbGroup, rule, "RULE");
    // base is 73, resAt 0 and gwAt 16, all taken from the packed layouts, so the offsets follow
    // any change to the structs.
    constexpr uint16_t base = static_cast<uint16_t>(offsetof(cIpLbGroup, block));
    constexpr uint16_t resAt = static_cast<uint16_t>(offsetof(cIpLbMembers, res));
    constexpr uint16_t gwAt = static_cast<uint16_t>(offsetof(cIpLbMembers, gateway));
    for (unsigned k = 0; k < 7; ++k) {
        for (unsigned j = 0; j < 8; ++j) {
            const unsigned n = 8 * k + j;
            const uint16_t blockAt = static_cast<uint16_t>(base + k * sizeof(cIpLbMembers));
            // The descriptor fields here are parameter number, row offset, width and keyword; the
            // width is sizeof(uint16_t) because each resource is 16-bit.
            t.rows[3 + 16 * k + j] = CConfParamDesc{
                static_cast<uint16_t>(4 + 16 * k + j),
                static_cast<uint16_t>(blockAt + resAt + j * sizeof(uint16_t)),
                static_cast<uint16_t>(sizeof(uint16_t)), kIpLbKeywords.res[n]};
            // The gateway entry for the same member sits eight rows later, and its parameter
            // number is eight higher.
            t.rows[11 + 16 * k + j] = CConfParamDesc{
                static_cast<uint16_t>(12 + 16 * k + j),
                static_cast<uint16_t>(blockAt + gwAt + j * sizeof(uint32_t)),
                static_cast<uint16_t>(sizeof(uint32_t)), kIpLbKeywords.gw[n]};
        }
    }
    return t;
}

// This is evaluated at compile time, so an index or offset that overruns the 115 rows is a compile
// error rather than a runtime write.
inline constexpr cIpLbParamTable kIpLbParamTable = MakeIpLbParams();

}  // namespace tabrows_detail

// A reference to the array, so kIpLbParams has the same array type, with extent 115, as the other
// descriptor tables and works with std::size and range-for.
inline constexpr const CConfParamDesc (&kIpLbParams)[115] = tabrows_detail::kIpLbParamTable.rows;

// protocol, srcPorts and dstPorts are composite values, each described as one parameter over its
// whole width.
inline constexpr CConfParamDesc kIpFlowFilterParams[] = {
    CONF_PARAM(1, cIpFlowFilter, used, ""),
    CONF_PARAM(2, cIpFlowFilter, netEither, ""),
    CONF_PARAM(3, cIpFlowFilter, srcNet, "SNET"),
    CONF_PARAM(4, cIpFlowFilter, dstNet, "DNET"),
    CONF_PARAM(5, cIpFlowFilter, protocol, "PROT"),
    CONF_PARAM(6, cIpFlowFilter, portEither, ""),
    CONF_PARAM(7, cIpFlowFilter, srcPorts, "SPO"),
    CONF_PARAM(8, cIpFlowFilter, dstPorts, "DPO"),
    CONF_PARAM(9, cIpFlowFilter, srcRes, "SRES"),
    CONF_PARAM(10, cIpFlowFilter, reserved, ""),
};

// The ip and hide pairs alternate, from ip1 at 11 through hide4 at 18, following the field order.
inline constexpr CConfParamDesc kVrrpRouterParams[] = {
    CONF_PARAM(1, cVrrpRouter, used, ""),
    CONF_PARAM(2, cVrrpRouter, name, ""),
    CONF_PARAM(3, cVrrpRouter, ipRes, ""),
    CONF_PARAM(4, cVrrpRouter, vrid, ""),
    CONF_PARAM(5, cVrrpRouter, state, ""),
    CONF_PARAM(6, cVrrpRouter, priority, ""),
    CONF_PARAM(7, cVrrpRouter, preempt, ""),
    CONF_PARAM(8, cVrrpRouter, advInterval, ""),
    CONF_PARAM(9, cVrrpRouter, auth, ""),
    CONF_PARAM(10, cVrrpRouter, authData, ""),
    CONF_PARAM(11, cVrrpRouter, ip1, ""),
    CONF_PARAM(12, cVrrpRouter, hide1, ""),
    CONF_PARAM(13, cVrrpRouter, ip2, ""),
    CONF_PARAM(14, cVrrpRouter, hide2, ""),
    CONF_PARAM(15, cVrrpRouter, ip3, ""),
    CONF_PARAM(16, cVrrpRouter, hide3, ""),
    CONF_PARAM(17, cVrrpRouter, ip4, ""),
    CONF_PARAM(18, cVrrpRouter, hide4, ""),
    CONF_PARAM(19, cVrrpRouter, depRes, ""),
    CONF_PARAM(20, cVrrpRouter, ctrlRes, ""),
};

// Every field except used and reserved has a keyword; srcPorts, dstPorts and aliasPort map to SPO,
// DPO and APO.
inline constexpr CConfParamDesc kNatAliasParams[] = {
    CONF_PARAM(1, cNatAlias, used, ""),
    CONF_PARAM(2, cNatAlias, descr, "DESCR"),
    CONF_PARAM(3, cNatAlias, inZones, "INAT"),
    CONF_PARAM(4, cNatAlias, addKind, "ADD"),
    CONF_PARAM(5, cNatAlias, srcNet, "SNET"),
    CONF_PARAM(6, cNatAlias, dstNet, "DNET"),
    CONF_PARAM(7, cNatAlias, aliasNet, "ANET"),
    CONF_PARAM(8, cNatAlias, srcRes, "SRES"),
    CONF_PARAM(9, cNatAlias, dstRes, "DRES"),
    CONF_PARAM(10, cNatAlias, pat, "PAT"),
    CONF_PARAM(11, cNatAlias, protocols, "PROT"),
    CONF_PARAM(12, cNatAlias, srcPorts, "SPO"),
    CONF_PARAM(13, cNatAlias, dstPorts, "DPO"),
    CONF_PARAM(14, cNatAlias, aliasPort, "APO"),
    CONF_PARAM(15, cNatAlias, timeout, "TOUT"),
    CONF_PARAM(16, cNatAlias, outZones, "ONAT"),
    CONF_PARAM(17, cNatAlias, reserved, ""),
};

inline constexpr CConfParamDesc kIpShFlowParams[] = {
    CONF_PARAM(1, cIpShFlow, used, ""),
    CONF_PARAM(2, cIpShFlow, descr, ""),
    CONF_PARAM(3, cIpShFlow, direction, ""),
    CONF_PARAM(4, cIpShFlow, rule, ""),
    CONF_PARAM(5, cIpShFlow, lowBw, ""),
    CONF_PARAM(6, cIpShFlow, highBw, ""),
    CONF_PARAM(7, cIpShFlow, address, ""),
    CONF_PARAM(8, cIpShFlow, check, ""),
    CONF_PARAM(9, cIpShFlow, reserved1, ""),
    CONF_PARAM(10, cIpShFlow, reserved2, ""),
    CONF_PARAM(11, cIpShFlow, reserved3, ""),
    CONF_PARAM(12, cIpShFlow, reserved4, ""),
};

// The two time ranges and the two work ranges are separate parameters, numbered 3, 4, 10 and 11.
inline constexpr CConfParamDesc kIpShRuleParams[] = {
    CONF_PARAM(1, cIpShRule, used, ""),
    CONF_PARAM(2, cIpShRule, descr, ""),
    CONF_PARAM(3, cIpShRule, time1, ""),
    CONF_PARAM(4, cIpShRule, time2, ""),
    CONF_PARAM(5, cIpShRule, type, ""),
    CONF_PARAM(6, cIpShRule, period, ""),
    CONF_PARAM(7, cIpShRule, threshold, ""),
    CONF_PARAM(8, cIpShRule, stepDown, ""),
    CONF_PARAM(9, cIpShRule, stepUp, ""),
    CONF_PARAM(10, cIpShRule, workTime1, ""),
    CONF_PARAM(11, cIpShRule, workTime2, ""),
    CONF_PARAM(12, cIpShRule, workLowBw, ""),
    CONF_PARAM(13, cIpShRule, workHighBw, ""),
    CONF_PARAM(14, cIpShRule, reserved1, ""),
    CONF_PARAM(15, cIpShRule, reserved2, ""),
    CONF_PARAM(16, cIpShRule, reserved3, ""),
    CONF_PARAM(17, cIpShRule, reserved4, ""),
};

inline constexpr CConfParamDesc kIpSecPolicyParams[] = {
    CONF_PARAM(1, cIpSecPolicy, used, ""),
    CONF_PARAM(2, cIpSecPolicy, name, ""),
    CONF_PARAM(3, cIpSecPolicy, direction, ""),
    CONF_PARAM(4, cIpSecPolicy, rule, ""),
    CONF_PARAM(5, cIpSecPolicy, srcNet, ""),
    CONF_PARAM(6, cIpSecPolicy, dstNet, ""),
    CONF_PARAM(7, cIpSecPolicy, srcPort, ""),
    CONF_PARAM(8, cIpSecPolicy, dstPort, ""),
    CONF_PARAM(9, cIpSecPolicy, bundle, ""),
};

inline constexpr CConfParamDesc kIpSecAssocParams[] = {
    CONF_PARAM(1, cIpSecAssoc, used, ""),
    CONF_PARAM(2, cIpSecAssoc, name, ""),
    CONF_PARAM(3, cIpSecAssoc, protocol, ""),
    CONF_PARAM(4, cIpSecAssoc, spi, ""),
    CONF_PARAM(5, cIpSecAssoc, srcIp, ""),
    CONF_PARAM(6, cIpSecAssoc, dstIp, ""),
    CONF_PARAM(7, cIpSecAssoc, auth, ""),
    CONF_PARAM(8, cIpSecAssoc, cipher, ""),
    CONF_PARAM(9, cIpSecAssoc, authKey, ""),
    CONF_PARAM(10, cIpSecAssoc, encKey, ""),
    CONF_PARAM(11, cIpSecAssoc, tunnel, ""),
    CONF_PARAM(12, cIpSecAssoc, bundle, ""),
    CONF_PARAM(13, cIpSecAssoc, unnamed, ""),
    CONF_PARAM(14, cIpSecAssoc, side, ""),
};

inline constexpr CConfParamDesc kIkePresharedKeyParams[] = {
    CONF_PARAM(1, cIkePresharedKey, used, ""),
    CONF_PARAM(2, cIkePresharedKey, peerIdType, ""),
    CONF_PARAM(3, cIkePresharedKey, peerIp, ""),
    CONF_PARAM(4, cIkePresharedKey, peerId, ""),
    CONF_PARAM(5, cIkePresharedKey, key, ""),
};

// There are 33 entries, one per field in order, ending with reserved.
inline constexpr CConfParamDesc kIkeHostParams[] = {
    CONF_PARAM(1, cIkeHost, used, ""),
    CONF_PARAM(2, cIkeHost, name, ""),
    CONF_PARAM(3, cIkeHost, localIp, ""),
    CONF_PARAM(4, cIkeHost, remoteIp, ""),
    CONF_PARAM(5, cIkeHost, cipher, ""),
    CONF_PARAM(6, cIkeHost, auth, ""),
    CONF_PARAM(7, cIkeHost, hash, ""),
    CONF_PARAM(8, cIkeHost, dhGroup, ""),
    CONF_PARAM(9, cIkeHost, saTry, ""),
    CONF_PARAM(10, cIkeHost, lifetime, ""),
    CONF_PARAM(11, cIkeHost, idType, ""),
    CONF_PARAM(12, cIkeHost, idIp, ""),
    CONF_PARAM(13, cIkeHost, id, ""),
    CONF_PARAM(14, cIkeHost, peerIdType, ""),
    CONF_PARAM(15, cIkeHost, peerIdIp, ""),
    CONF_PARAM(16, cIkeHost, peerId, ""),
    CONF_PARAM(17, cIkeHost, natTraversal, ""),
    CONF_PARAM(18, cIkeHost, mode, ""),
    CONF_PARAM(19, cIkeHost, side, ""),
    CONF_PARAM(20, cIkeHost, asn1Dn, ""),
    CONF_PARAM(21, cIkeHost, peerAsn1Dn, ""),
    CONF_PARAM(22, cIkeHost, certSend, ""),
    CONF_PARAM(23, cIkeHost, certVerify, ""),
    CONF_PARAM(24, cIkeHost, certPeer, ""),
    CONF_PARAM(25, cIkeHost, dpd, ""),
    CONF_PARAM(26, cIkeHost, dpdDelay, ""),
    CONF_PARAM(27, cIkeHost, dpdTimeout, ""),
    CONF_PARAM(28, cIkeHost, dpdAction, ""),
    CONF_PARAM(29, cIkeHost, xauth, ""),
    CONF_PARAM(30, cIkeHost, xauthUser, ""),
    CONF_PARAM(31, cIkeHost, xauthPassword, ""),
    CONF_PARAM(32, cIkeHost, modeCfg, ""),
    CONF_PARAM(33, cIkeHost, reserved, ""),
};

inline constexpr CConfParamDesc kIkeClientParams[] = {
    CONF_PARAM(1, cIkeClient, used, ""),
    CONF_PARAM(2, cIkeClient, name, ""),
    CONF_PARAM(3, cIkeClient, host, ""),
    CONF_PARAM(4, cIkeClient, rule, ""),
    CONF_PARAM(5, cIkeClient, passive, ""),
    CONF_PARAM(6, cIkeClient, permanent, ""),
    CONF_PARAM(7, cIkeClient, ah, ""),
    CONF_PARAM(8, cIkeClient, esp, ""),
    CONF_PARAM(9, cIkeClient, tunnel, ""),
    CONF_PARAM(10, cIkeClient, espCipher, ""),
    CONF_PARAM(11, cIkeClient, espAuth, ""),
    CONF_PARAM(12, cIkeClient, ahAuth, ""),
    CONF_PARAM(13, cIkeClient, lifetime, ""),
    CONF_PARAM(14, cIkeClient, localNet, ""),
    CONF_PARAM(15, cIkeClient, remoteNet, ""),
    CONF_PARAM(16, cIkeClient, pfs, ""),
    CONF_PARAM(17, cIkeClient, modeCfgDns, ""),
};

inline constexpr CConfParamDesc kRipExternalRouteParams[] = {
    CONF_PARAM(1, cRipExternalRoute, used, ""),
    CONF_PARAM(2, cRipExternalRoute, network, ""),
    CONF_PARAM(3, cRipExternalRoute, action, ""),
    CONF_PARAM(4, cRipExternalRoute, protocol, ""),
    CONF_PARAM(5, cRipExternalRoute, metric, ""),
};

inline constexpr CConfParamDesc kOspfAreaParams[] = {
    CONF_PARAM(1, cOspfArea, used, ""),
    CONF_PARAM(2, cOspfArea, areaId, ""),
    CONF_PARAM(3, cOspfArea, authType, ""),
    CONF_PARAM(4, cOspfArea, stub, ""),
    CONF_PARAM(5, cOspfArea, defaultCost, ""),
};

inline constexpr CConfParamDesc kOspfRangeParams[] = {
    CONF_PARAM(1, cOspfRange, areaId, ""),
    CONF_PARAM(2, cOspfRange, network, ""),
    CONF_PARAM(3, cOspfRange, advertise, ""),
};

inline constexpr CConfParamDesc kOspfNeighbourParams[] = {
    CONF_PARAM(1, cOspfNeighbour, ipRes, ""),
    CONF_PARAM(2, cOspfNeighbour, address, ""),
    CONF_PARAM(3, cOspfNeighbour, priority, ""),
    CONF_PARAM(4, cOspfNeighbour, pollInterval, ""),
    CONF_PARAM(5, cOspfNeighbour, cost, ""),
};

inline constexpr CConfParamDesc kOspfHostParams[] = {
    CONF_PARAM(1, cOspfHost, address, ""),
    CONF_PARAM(2, cOspfHost, areaId, ""),
    CONF_PARAM(3, cOspfHost, cost, ""),
};

inline constexpr CConfParamDesc kOspfExternalRouteParams[] = {
    CONF_PARAM(1, cOspfExternalRoute, used, ""),
    CONF_PARAM(2, cOspfExternalRoute, network, ""),
    CONF_PARAM(3, cOspfExternalRoute, action, ""),
    CONF_PARAM(4, cOspfExternalRoute, protocol, ""),
    CONF_PARAM(5, cOspfExternalRoute, metric, ""),
    CONF_PARAM(6, cOspfExternalRoute, type, ""),
};

inline constexpr CConfParamDesc kOspfVirtualLinkParams[] = {
    CONF_PARAM(1, cOspfVirtualLink, remoteRouterId, ""),
    CONF_PARAM(2, cOspfVirtualLink, areaId, ""),
    CONF_PARAM(3, cOspfVirtualLink, helloInterval, ""),
    CONF_PARAM(4, cOspfVirtualLink, retransmitInterval, ""),
    CONF_PARAM(5, cOspfVirtualLink, transmitDelay, ""),
    CONF_PARAM(6, cOspfVirtualLink, deadInterval, ""),
    CONF_PARAM(7, cOspfVirtualLink, password, ""),
    CONF_PARAM(8, cOspfVirtualLink, md5Key, ""),
    CONF_PARAM(9, cOspfVirtualLink, keyId, ""),
};

inline constexpr CConfParamDesc kDhcpProfileParams[] = {
    CONF_PARAM(1, cDhcpProfile, used, ""),
    CONF_PARAM(2, cDhcpProfile, name, "NAME"),
    CONF_PARAM(3, cDhcpProfile, ttl, "TTL"),
    CONF_PARAM(4, cDhcpProfile, keepalive, "KEEPALIVE"),
    CONF_PARAM(5, cDhcpProfile, nbScopeId, "NB-SCOPE-ID"),
    CONF_PARAM(6, cDhcpProfile, nbNodeType, "NB-NODE-TYPE"),
    CONF_PARAM(7, cDhcpProfile, domain, "DOMAIN"),
    CONF_PARAM(8, cDhcpProfile, server[0], "GW1"),
    CONF_PARAM(9, cDhcpProfile, server[1], "GW2"),
    CONF_PARAM(10, cDhcpProfile, server[2], "GW3"),
    CONF_PARAM(11, cDhcpProfile, server[3], "DNS1"),
    CONF_PARAM(12, cDhcpProfile, server[4], "DNS2"),
    CONF_PARAM(13, cDhcpProfile, server[5], "SMTP"),
    CONF_PARAM(14, cDhcpProfile, server[6], "POP3"),
    CONF_PARAM(15, cDhcpProfile, server[7], "NNTP"),
    CONF_PARAM(16, cDhcpProfile, server[8], "WWW"),
    CONF_PARAM(17, cDhcpProfile, server[9], "FINGER"),
    CONF_PARAM(18, cDhcpProfile, server[10], "IRC"),
    CONF_PARAM(19, cDhcpProfile, server[11], "NTP"),
    CONF_PARAM(20, cDhcpProfile, server[12], "TIME"),
    CONF_PARAM(21, cDhcpProfile, server[13], "WINS1"),
    CONF_PARAM(22, cDhcpProfile, server[14], "WINS2"),
    CONF_PARAM(23, cDhcpProfile, tftpServer, "TFTP"),
    CONF_PARAM(24, cDhcpProfile, bootFile, "BOOTFILE"),
    CONF_PARAM(25, cDhcpProfile, reserved, ""),
};

// Pool slot i is parameter 4 + i with keyword POOL(i+1); pool[4] is parameter 8, POOL5.
inline constexpr CConfParamDesc kDhcpSubnetParams[] = {
    CONF_PARAM(1, cDhcpSubnet, used, ""),
    CONF_PARAM(2, cDhcpSubnet, name, "NAME"),
    CONF_PARAM(3, cDhcpSubnet, net, "NET"),
    CONF_PARAM(4, cDhcpSubnet, pool[0], "POOL1"),
    CONF_PARAM(5, cDhcpSubnet, pool[1], "POOL2"),
    CONF_PARAM(6, cDhcpSubnet, pool[2], "POOL3"),
    CONF_PARAM(7, cDhcpSubnet, pool[3], "POOL4"),
    CONF_PARAM(8, cDhcpSubnet, pool[4], "POOL5"),
    CONF_PARAM(9, cDhcpSubnet, profile, "PROF"),
    CONF_PARAM(10, cDhcpSubnet, defaultLease, "DEF-LEASE"),
    CONF_PARAM(11, cDhcpSubnet, maxLease, "MAX-LEASE"),
    CONF_PARAM(12, cDhcpSubnet, arpCheck, "ARPCHK"),
    CONF_PARAM(13, cDhcpSubnet, macFilter, "MAC-FILTER"),
    CONF_PARAM(14, cDhcpSubnet, mode, "MODE"),
    CONF_PARAM(15, cDhcpSubnet, maxHops, "MAX-HOPS"),
    CONF_PARAM(16, cDhcpSubnet, relayServer, "SERVER"),
    CONF_PARAM(17, cDhcpSubnet, localIp, "LOCIPADD"),
    CONF_PARAM(18, cDhcpSubnet, reserved, ""),
};

// Numbering starts at mac because the row has no used byte.
inline constexpr CConfParamDesc kDhcpHostParams[] = {
    CONF_PARAM(1, cDhcpHost, mac, "MAC"),
    CONF_PARAM(2, cDhcpHost, ip, "IP"),
    CONF_PARAM(3, cDhcpHost, profile, "PROF"),
    CONF_PARAM(4, cDhcpHost, name, "NAME"),
};

// id is parameter 1 in all three DNS tables.
inline constexpr CConfParamDesc kDnsServerParams[] = {
    CONF_PARAM(1, cDnsServerEntry, id, ""),
    CONF_PARAM(2, cDnsServerEntry, kind, ""),
    CONF_PARAM(3, cDnsServerEntry, name, ""),
    CONF_PARAM(4, cDnsServerEntry, address, ""),
    CONF_PARAM(5, cDnsServerEntry, ttl, ""),
};

inline constexpr CConfParamDesc kDnsReverseParams[] = {
    CONF_PARAM(1, cDnsReverseEntry, id, ""),
    CONF_PARAM(2, cDnsReverseEntry, net, ""),
    CONF_PARAM(3, cDnsReverseEntry, mask, ""),
    CONF_PARAM(4, cDnsReverseEntry, primary, ""),
    CONF_PARAM(5, cDnsReverseEntry, secondary, ""),
};

inline constexpr CConfParamDesc kDnsSuffixParams[] = {
    CONF_PARAM(1, cDnsSuffixEntry, id, ""),
    CONF_PARAM(2, cDnsSuffixEntry, suffix, ""),
    CONF_PARAM(3, cDnsSuffixEntry, primary, ""),
    CONF_PARAM(4, cDnsSuffixEntry, secondary, ""),
};

inline constexpr CConfParamDesc kIpMonAddressParams[] = {
    CONF_PARAM(1, cIpMonAddress, used, ""),
    CONF_PARAM(2, cIpMonAddress, ip, ""),
    CONF_PARAM(3, cIpMonAddress, alarm, ""),
    CONF_PARAM(4, cIpMonAddress, descr, ""),
    CONF_PARAM(5, cIpMonAddress, reserved, ""),
};
