// Records of the port classes whose layout belongs to their own domain:
// the general-purpose link and protocol layers and the IP router.
#pragma once

#include "common/values/ip_selectors.h"
#include "confdb/ports/port_record_head.h"

#pragma pack(push, 1)

// General-purpose link layer: bytes, 16-bit and 32-bit values and two
// texts of at most 20 characters that no command sets.
struct CPortRecordGPLINK {
    // Every record in this file begins with the shared port head. The asserts below put GPLINK's
    // p11 at 14 after four one-byte fields, so the head takes offsets 0 to 9 and p7 starts at 10.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    // With one-byte packing nothing is aligned to its own size. The 16-bit values p11 to p14 fill
    // 14 to 21, and the 32-bit values p15 to p18 fill 22 to 37, so p15 starts at an offset that is
    // not a multiple of four.
    uint16_t p11;
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    uint32_t p15;
    uint32_t p16;
    uint32_t p17;
    uint32_t p18;
    // Each text takes 21 bytes, one more than its 20-character limit. p19 spans 38 to 58 and p20
    // spans 59 to 79, which brings the record to its asserted 80 bytes.
    char p19[21];
    char p20[21];
};

// The IP router's own settings.
struct CPortRecordIPRTR {
    CPortRecordHead head;
    uint8_t flag;
    // ps starts at the odd offset 11 because flag is one byte and no padding is inserted.
    uint16_t ps;
    // These eight bytes hold maxroute at offset 21. They also keep parameter number 9 in
    // kParamsIPRTR, so the numbering of every later entry depends on this field staying.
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
    // The asserts put qos at 55 and reserved33 at 60. That leaves five bytes for qos, tracerSize
    // and tracerRecircle, so cIpQos must stay exactly 2 bytes for this layout to compile.
    cIpQos qos;
    uint16_t tracerSize;
    uint8_t tracerRecircle;
    // The 30 trailing bytes run from 60 to 89 and fill the record to 90.
    uint8_t reserved33[30];
};

// General-purpose protocol layer: the GpLink fields after the clear-cause
// option, then two bytes and the default packet size.
struct CPortRecordGPPROT {
    CPortRecordHead head;
    // mcau at offset 10 pushes every later field one byte past its GPLINK counterpart. For
    // example, GPLINK's p11 at 14 becomes p12 at 15 here, and p19 at 38 becomes p20 at 39. A
    // GPLINK image therefore cannot be reused as a GPPROT one.
    uint8_t mcau;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    uint16_t p15;
    uint32_t p16;
    uint32_t p17;
    uint32_t p18;
    uint32_t p19;
    char p20[21];
    char p21[21];
    uint8_t p22;
    uint8_t p23;
    // ps follows p22 and p23 at 81 and 82, so it sits at 83 to 84 and ends the record at 85.
    uint16_t ps;
};

#pragma pack(pop)

// These asserts turn any change to a field's type or array length, and any reordering that moves a
// checked offset, into a compile error instead of silently shifting the stored data.
static_assert(sizeof(CPortRecordGPLINK) == 80);
static_assert(offsetof(CPortRecordGPLINK, p11) == 14);
static_assert(offsetof(CPortRecordGPLINK, p15) == 22);
static_assert(offsetof(CPortRecordGPLINK, p19) == 38);
static_assert(offsetof(CPortRecordGPLINK, p20) == 59);
static_assert(sizeof(CPortRecordIPRTR) == 90);
static_assert(offsetof(CPortRecordIPRTR, ps) == 11);
static_assert(offsetof(CPortRecordIPRTR, routerId) == 38);
static_assert(offsetof(CPortRecordIPRTR, qos) == 55);
static_assert(offsetof(CPortRecordIPRTR, reserved33) == 60);
static_assert(sizeof(CPortRecordGPPROT) == 85);
static_assert(offsetof(CPortRecordGPPROT, p12) == 15);
static_assert(offsetof(CPortRecordGPPROT, p16) == 23);
static_assert(offsetof(CPortRecordGPPROT, p20) == 39);
static_assert(offsetof(CPortRecordGPPROT, p21) == 60);
static_assert(offsetof(CPortRecordGPPROT, ps) == 83);

// Each entry's first argument matches the field's pN suffix, and the list runs 7 to 20 in field
// order straight after the head entries. That gives 14 entries, one per field after the head.
inline constexpr CConfParamDesc kParamsGPLINK[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordGPLINK, p7, ""),
    CONF_PARAM(8, CPortRecordGPLINK, p8, ""),
    CONF_PARAM(9, CPortRecordGPLINK, p9, ""),
    CONF_PARAM(10, CPortRecordGPLINK, p10, ""),
    CONF_PARAM(11, CPortRecordGPLINK, p11, ""),
    CONF_PARAM(12, CPortRecordGPLINK, p12, ""),
    CONF_PARAM(13, CPortRecordGPLINK, p13, ""),
    CONF_PARAM(14, CPortRecordGPLINK, p14, ""),
    CONF_PARAM(15, CPortRecordGPLINK, p15, ""),
    CONF_PARAM(16, CPortRecordGPLINK, p16, ""),
    CONF_PARAM(17, CPortRecordGPLINK, p17, ""),
    CONF_PARAM(18, CPortRecordGPLINK, p18, ""),
    CONF_PARAM(19, CPortRecordGPLINK, p19, ""),
    CONF_PARAM(20, CPortRecordGPLINK, p20, ""),
};
// The reserved areas still have numbered entries, 9 and 33, and only some entries carry a
// non-empty name string. There are 27 entries, numbered 7 to 33.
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
// mcau takes number 7, so each field inherited from the link layer gets a number one higher than
// in kParamsGPLINK; for example, GPLINK p7 (7) corresponds to GPPROT p8 (8). The table has 18
// entries, numbered 7 to 24.
inline constexpr CConfParamDesc kParamsGPPROT[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordGPPROT, mcau, ""),
    CONF_PARAM(8, CPortRecordGPPROT, p8, ""),
    CONF_PARAM(9, CPortRecordGPPROT, p9, ""),
    CONF_PARAM(10, CPortRecordGPPROT, p10, ""),
    CONF_PARAM(11, CPortRecordGPPROT, p11, ""),
    CONF_PARAM(12, CPortRecordGPPROT, p12, ""),
    CONF_PARAM(13, CPortRecordGPPROT, p13, ""),
    CONF_PARAM(14, CPortRecordGPPROT, p14, ""),
    CONF_PARAM(15, CPortRecordGPPROT, p15, ""),
    CONF_PARAM(16, CPortRecordGPPROT, p16, ""),
    CONF_PARAM(17, CPortRecordGPPROT, p17, ""),
    CONF_PARAM(18, CPortRecordGPPROT, p18, ""),
    CONF_PARAM(19, CPortRecordGPPROT, p19, ""),
    CONF_PARAM(20, CPortRecordGPPROT, p20, ""),
    CONF_PARAM(21, CPortRecordGPPROT, p21, ""),
    CONF_PARAM(22, CPortRecordGPPROT, p22, ""),
    CONF_PARAM(23, CPortRecordGPPROT, p23, ""),
    CONF_PARAM(24, CPortRecordGPPROT, ps, ""),
};
