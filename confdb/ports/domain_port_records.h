// Records of the port classes whose layout belongs to their own domain
// (general-purpose link and protocol layers, IP router). Until a domain
// lays them out, the bytes after the head are one parameter of their own.
#pragma once

#include "common/values/ip_selectors.h"
#include "confdb/ports/port_record_head.h"

#pragma pack(push, 1)

struct CPortRecordGPLINK {
    CPortRecordHead head;
    uint8_t p7[70];
};

// The IP router's own settings.
struct CPortRecordIPRTR {
    CPortRecordHead head;
    uint8_t flag;
    uint16_t ps;
    uint8_t reserved9[8];
    uint16_t maxroute;
    uint8_t count11;
    uint16_t size12;
    uint8_t count13;
    uint8_t dfttl;
    uint8_t acl;
    uint32_t aclBypass;
    uint8_t cos;
    uint8_t cosDft;
    uint8_t cosBalance;
    uint8_t normRate;
    uint8_t lowRate;
    uint32_t routerId;
    uint8_t nat;
    uint32_t pppDnsPri;
    uint32_t pppDnsSec;
    uint8_t defLocalAd;
    uint8_t defStaticAd;
    uint8_t defOspfAd;
    uint8_t defRipAd;
    cIpQos qos;
    uint16_t tracerSize;
    uint8_t tracerRecircle;
    uint8_t reserved33[30];
};

struct CPortRecordGPPROT {
    CPortRecordHead head;
    uint8_t p7[75];
};

#pragma pack(pop)

static_assert(sizeof(CPortRecordGPLINK) == 80);
static_assert(sizeof(CPortRecordIPRTR) == 90);
static_assert(offsetof(CPortRecordIPRTR, ps) == 11);
static_assert(offsetof(CPortRecordIPRTR, routerId) == 38);
static_assert(offsetof(CPortRecordIPRTR, qos) == 55);
static_assert(offsetof(CPortRecordIPRTR, reserved33) == 60);
static_assert(sizeof(CPortRecordGPPROT) == 85);

inline constexpr CConfParamDesc kParamsGPLINK[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordGPLINK, p7, ""),
};
inline constexpr CConfParamDesc kParamsIPRTR[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIPRTR, flag, ""),
    CONF_PARAM(8, CPortRecordIPRTR, ps, "ps"),
    CONF_PARAM(9, CPortRecordIPRTR, reserved9, ""),
    CONF_PARAM(10, CPortRecordIPRTR, maxroute, "maxroute"),
    CONF_PARAM(11, CPortRecordIPRTR, count11, ""),
    CONF_PARAM(12, CPortRecordIPRTR, size12, ""),
    CONF_PARAM(13, CPortRecordIPRTR, count13, ""),
    CONF_PARAM(14, CPortRecordIPRTR, dfttl, "DFTTTL"),
    CONF_PARAM(15, CPortRecordIPRTR, acl, "ACL"),
    CONF_PARAM(16, CPortRecordIPRTR, aclBypass, "ACLBYPASS"),
    CONF_PARAM(17, CPortRecordIPRTR, cos, "COS"),
    CONF_PARAM(18, CPortRecordIPRTR, cosDft, "COSDFT"),
    CONF_PARAM(19, CPortRecordIPRTR, cosBalance, "COSBALANCE"),
    CONF_PARAM(20, CPortRecordIPRTR, normRate, "NORMRATE"),
    CONF_PARAM(21, CPortRecordIPRTR, lowRate, "LOWRATE"),
    CONF_PARAM(22, CPortRecordIPRTR, routerId, "R-ID"),
    CONF_PARAM(23, CPortRecordIPRTR, nat, "NAT"),
    CONF_PARAM(24, CPortRecordIPRTR, pppDnsPri, "PPP-DNS-PRI"),
    CONF_PARAM(25, CPortRecordIPRTR, pppDnsSec, "PPP-DNS-SEC"),
    CONF_PARAM(26, CPortRecordIPRTR, defLocalAd, "DEF-LOCAL-AD"),
    CONF_PARAM(27, CPortRecordIPRTR, defStaticAd, "DEF-STATIC-AD"),
    CONF_PARAM(28, CPortRecordIPRTR, defOspfAd, "DEF-OSPF-AD"),
    CONF_PARAM(29, CPortRecordIPRTR, defRipAd, "DEF-RIP-AD"),
    CONF_PARAM(30, CPortRecordIPRTR, qos, ""),
    CONF_PARAM(31, CPortRecordIPRTR, tracerSize, ""),
    CONF_PARAM(32, CPortRecordIPRTR, tracerRecircle, ""),
    CONF_PARAM(33, CPortRecordIPRTR, reserved33, ""),
};
inline constexpr CConfParamDesc kParamsGPPROT[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordGPPROT, p7, ""),
};
