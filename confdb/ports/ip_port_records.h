// Record layouts and descriptor tables of the IP routing and IP services port blocks.
// The record images are stored whole in the configuration file: every offset is file format.
#pragma once

#include "confdb/ports/port_record_head.h"

#pragma pack(push, 1)

// IpSec port, type 142.
struct CPortRecordIPSEC {
    // Under pack(1) nothing is padded, and the asserted sizes below leave 10 bytes for
    // CPortRecordHead in every record, so p7 starts at offset 10 and each later field sits at 10
    // plus the bytes declared before it; here p9 is at 12 and p14 at 18.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint16_t p14;
    uint8_t p15;
    uint16_t p16;
    // p17, p18 and p19 start at offsets 23, 27 and 31, so within the record these 32-bit values
    // are not 4-byte aligned, and the record ends at the asserted 35.
    uint32_t p17;
    uint32_t p18;
    uint32_t p19;
};

// Ike port, type 143.
struct CPortRecordIKE {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint8_t p10;
    // p11 holds 129 bytes at offsets 15 to 143; its length is part of the file image, so resizing
    // it moves p12 and every field after it.
    uint8_t p11[129];
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15;
    // p16 is a second 129-byte block at offsets 148 to 276, leaving p17 at 277.
    uint8_t p16[129];
    uint16_t p17;
    uint32_t p18;
    uint8_t p19;
    uint16_t p20;
    uint16_t p21;
    // p22 fills offsets 288 to 295, which brings the record to the asserted 296 bytes.
    uint8_t p22[8];
};

// Dns port, type 147.
struct CPortRecordDNS {
    CPortRecordHead head;
    uint8_t p7;
    // p8 and p9 are 32-bit values at offsets 11 and 15, straight after the one-byte p7.
    uint32_t p8;
    uint32_t p9;
    uint8_t p10;
    uint8_t p11;
    uint32_t p12;
    uint8_t p13;
    uint16_t p14;
    uint16_t p15;
    uint8_t p16;
    uint32_t p17;
    uint8_t p18;
    uint8_t p19;
    uint16_t p20;
    uint8_t p21;
    uint16_t p22;
    uint16_t p23;
    // p24 spans offsets 44 to 172, and p27 below spans 175 to 303, with the one-byte p25 and p26
    // between them.
    uint8_t p24[129];
    uint8_t p25;
    uint8_t p26;
    uint8_t p27[129];
    uint8_t p28;
    uint8_t p29;
    // p30 takes the last four bytes, 306 to 309, giving the asserted 310.
    uint32_t p30;
};

// Rip port, type 154.
struct CPortRecordRIP {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint8_t p10;
    uint16_t p11;
    uint16_t p12;
    uint16_t p13;
    uint8_t p14;
    // p15 is 17 bytes at offsets 22 to 38, so p16 starts at 39 and the eight one-byte fields p17
    // to p24 follow at 41 to 48.
    uint8_t p15[17];
    uint16_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    uint8_t p20;
    uint8_t p21;
    uint8_t p22;
    uint8_t p23;
    uint8_t p24;
    uint16_t p25;
    // p26 fills offsets 51 to 58; 10 head bytes plus 49 field bytes give the asserted 59.
    uint8_t p26[8];
};

// Nat port, type 162.
struct CPortRecordNAT {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    // p9 sits at offset 13, after p7 at 10 and the 16-bit p8 at 11.
    uint32_t p9;
    uint16_t p10;
    uint32_t p11;
    uint32_t p12;
    uint16_t p13;
    uint16_t p14;
    uint8_t p15;
    uint16_t p16;
    uint16_t p17;
    uint16_t p18;
    uint16_t p19;
    uint8_t p20;
    uint8_t p21;
    uint8_t p22;
    uint16_t p23;
    uint32_t p24;
    uint8_t p25;
    uint8_t p26;
    uint8_t p27;
    uint32_t p28;
    uint32_t p29;
    uint16_t p30;
    uint16_t p31;
    uint8_t p32;
    uint16_t p33;
    uint16_t p34;
    uint8_t p35;
    // p36 fills offsets 70 to 72 and closes the record at the asserted 73 bytes; kParamsNAT
    // describes it as parameter 36.
    uint8_t p36[3];
};

// Ospf port, type 167.
struct CPortRecordOSPF {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint16_t p15;
    uint16_t p16;
    uint16_t p17;
    uint16_t p18;
    // p19 is five bytes at offsets 28 to 32, so p20 lands at 33 and p21 fills 35 to 42.
    uint8_t p19[5];
    uint16_t p20;
    uint8_t p21[8];
};

// Dhcp port, type 170.
struct CPortRecordDHCP {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    // p11 spans offsets 17 to 145, after p8, p9 and p10 at 11, 13 and 15.
    uint8_t p11[129];
    uint16_t p12;
    uint16_t p13;
    // p14 fills offsets 150 to 164 to reach the asserted 165.
    uint8_t p14[15];
};

// Acnt port, type 189.
struct CPortRecordACNT {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint16_t p10;
    uint8_t p11;
    uint32_t p12;
    uint16_t p13;
    uint8_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    uint8_t p20;
    uint8_t p21;
    uint16_t p22;
    uint8_t p23;
    uint16_t p24;
    uint16_t p25;
    uint8_t p26;
    // p27 and p28 are adjacent 129-byte blocks at offsets 39 to 167 and 168 to 296; p29 and p30
    // follow at 297 and 301.
    uint8_t p27[129];
    uint8_t p28[129];
    uint32_t p29;
    uint32_t p30;
    // p31 fills offsets 305 to 354, making this 355-byte record the second largest here after
    // Mipt2.
    uint8_t p31[50];
};

// Vrrp port, type 198.
struct CPortRecordVRRP {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    // p10 fills offsets 15 to 22; the whole Vrrp record is 23 bytes.
    uint8_t p10[8];
};

// VEth port, type 207.
struct CPortRecordVETH {
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    // p7 to p12 take offsets 10 to 15, one byte each, so the 16-bit p13 and p14 sit at 16 and 18.
    uint16_t p13;
    uint16_t p14;
};

// DhcpC port, type 208.
struct CPortRecordDHCPC {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    // p11 is a 32-bit value at offset 17, between p10 at 15 and p12 at 21.
    uint32_t p11;
    uint8_t p12;
    uint16_t p13;
};

// DDns port, type 209.
struct CPortRecordDDNS {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    // p11 and p12 are 65-byte blocks at offsets 17 to 81 and 82 to 146.
    uint8_t p11[65];
    uint8_t p12[65];
    uint16_t p13;
    uint16_t p14;
    // p15 and p16 are 33-byte blocks at offsets 151 to 183 and 184 to 216.
    uint8_t p15[33];
    uint8_t p16[33];
    uint16_t p17;
    uint32_t p18;
    uint8_t p19;
    uint32_t p20;
    uint32_t p21;
    // p22 fills offsets 232 to 243 and closes the record at 244.
    uint8_t p22[12];
};

// IpSh port, type 216.
struct CPortRecordIPSH {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    // These two bytes at offsets 15 and 16 have no entry in kParamsIPSH, yet they belong to the
    // stored image and place p10 at 17; removing them would shift p10 to p15 and break the size
    // assert.
    uint8_t unused15[2];
    uint8_t p10;
    uint32_t p11;
    uint32_t p12;
    uint32_t p13;
    uint32_t p14;
    uint32_t p15;
};

// IpoE port, type 232.
struct CPortRecordIPOE {
    CPortRecordHead head;
    // Unlike the other records here, the first field after the head is 16-bit, at offsets 10 and
    // 11, so p8 starts at 12.
    uint16_t p7;
    uint8_t p8;
    uint8_t p9;
    uint16_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13[6];
    uint8_t p14;
    uint8_t p15;
    // p16 fills offsets 26 to 63 for the asserted 64 bytes.
    uint8_t p16[38];
};

// IpConf port, type 234.
struct CPortRecordIPCONF {
    CPortRecordHead head;
    uint16_t p7;
    // p8 spans offsets 12 to 41, after the 16-bit p7 at 10.
    uint8_t p8[30];
};

// Mipt2 port, type 235.
struct CPortRecordMIPT2 {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15;
    uint16_t p16;
    uint16_t p17;
    uint16_t p18;
    uint8_t p19[3];
    uint8_t p20;
    uint8_t p21;
    uint16_t p22;
    uint8_t p23;
    // p24 and p25 are 17-byte blocks at offsets 34 to 50 and 51 to 67; the 32-bit p26 follows at
    // 68.
    uint8_t p24[17];
    uint8_t p25[17];
    uint32_t p26;
    uint8_t p27;
    uint16_t p28;
    uint16_t p29;
    uint8_t p30;
    uint16_t p31;
    // p32 and p33 cover offsets 80 to 112 and 113 to 141.
    uint8_t p32[33];
    uint8_t p33[29];
    uint8_t p34;
    uint8_t p35;
    // p36 alone holds 678 bytes, offsets 144 to 821, so it makes up most of the 822-byte record.
    uint8_t p36[678];
};

// IpMon port, type 238.
struct CPortRecordIPMON {
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11;
    // p12 fills offsets 16 to 25, after p9 at 12 and p10 and p11 at 14 and 15.
    uint8_t p12[10];
};

#pragma pack(pop)

// Each assert ties one packed record to its stored size, so adding, removing or resizing a field,
// or any padding that gets in, stops the build before the stored layout can drift; every value is
// 10 head bytes plus the field bytes, e.g. Ipsec 10 + 25 = 35.
static_assert(sizeof(CPortRecordIPSEC) == 35);
static_assert(sizeof(CPortRecordIKE) == 296);
static_assert(sizeof(CPortRecordDNS) == 310);
static_assert(sizeof(CPortRecordRIP) == 59);
static_assert(sizeof(CPortRecordNAT) == 73);
static_assert(sizeof(CPortRecordOSPF) == 43);
static_assert(sizeof(CPortRecordDHCP) == 165);
static_assert(sizeof(CPortRecordACNT) == 355);
static_assert(sizeof(CPortRecordVRRP) == 23);
static_assert(sizeof(CPortRecordVETH) == 20);
static_assert(sizeof(CPortRecordDHCPC) == 24);
static_assert(sizeof(CPortRecordDDNS) == 244);
static_assert(sizeof(CPortRecordIPSH) == 38);
static_assert(sizeof(CPortRecordIPOE) == 64);
static_assert(sizeof(CPortRecordIPCONF) == 42);
// Mipt2 is the largest record: 134 bytes of fields before p36, plus its 678 bytes, plus the
// 10-byte head give 822.
static_assert(sizeof(CPortRecordMIPT2) == 822);
static_assert(sizeof(CPortRecordIPMON) == 26);

// Each descriptor table starts with the head entries from CONF_PORT_HEAD_PARAMS and then has one
// CONF_PARAM per record field in declaration order, numbered from 7 so each number matches the
// field's suffix; a field added to a record also needs an entry here with the next number.
inline constexpr CConfParamDesc kParamsIPSEC[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIPSEC, p7, ""),
    CONF_PARAM(8, CPortRecordIPSEC, p8, ""),
    CONF_PARAM(9, CPortRecordIPSEC, p9, ""),
    CONF_PARAM(10, CPortRecordIPSEC, p10, ""),
    CONF_PARAM(11, CPortRecordIPSEC, p11, ""),
    CONF_PARAM(12, CPortRecordIPSEC, p12, ""),
    CONF_PARAM(13, CPortRecordIPSEC, p13, ""),
    CONF_PARAM(14, CPortRecordIPSEC, p14, ""),
    CONF_PARAM(15, CPortRecordIPSEC, p15, ""),
    CONF_PARAM(16, CPortRecordIPSEC, p16, ""),
    CONF_PARAM(17, CPortRecordIPSEC, p17, ""),
    CONF_PARAM(18, CPortRecordIPSEC, p18, ""),
    CONF_PARAM(19, CPortRecordIPSEC, p19, ""),
};
// Array fields such as the 129-byte p11 and p16 get a single entry each, just like the scalar
// fields.
inline constexpr CConfParamDesc kParamsIKE[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIKE, p7, ""),
    CONF_PARAM(8, CPortRecordIKE, p8, ""),
    CONF_PARAM(9, CPortRecordIKE, p9, ""),
    CONF_PARAM(10, CPortRecordIKE, p10, ""),
    CONF_PARAM(11, CPortRecordIKE, p11, ""),
    CONF_PARAM(12, CPortRecordIKE, p12, ""),
    CONF_PARAM(13, CPortRecordIKE, p13, ""),
    CONF_PARAM(14, CPortRecordIKE, p14, ""),
    CONF_PARAM(15, CPortRecordIKE, p15, ""),
    CONF_PARAM(16, CPortRecordIKE, p16, ""),
    CONF_PARAM(17, CPortRecordIKE, p17, ""),
    CONF_PARAM(18, CPortRecordIKE, p18, ""),
    CONF_PARAM(19, CPortRecordIKE, p19, ""),
    CONF_PARAM(20, CPortRecordIKE, p20, ""),
    CONF_PARAM(21, CPortRecordIKE, p21, ""),
    CONF_PARAM(22, CPortRecordIKE, p22, ""),
};
// The Dns, Nat and Dhcp tables give the head macro and most entries a text, for instance "PRIMARY"
// for p8 here; the other tables give none.
inline constexpr CConfParamDesc kParamsDNS[] = {
    CONF_PORT_HEAD_PARAMS("LOG"),
    CONF_PARAM(7, CPortRecordDNS, p7, "ACT"),
    CONF_PARAM(8, CPortRecordDNS, p8, "PRIMARY"),
    CONF_PARAM(9, CPortRecordDNS, p9, "SECONDARY"),
    CONF_PARAM(10, CPortRecordDNS, p10, "TOUT"),
    CONF_PARAM(11, CPortRecordDNS, p11, ""),
    CONF_PARAM(12, CPortRecordDNS, p12, "SRCADD"),
    CONF_PARAM(13, CPortRecordDNS, p13, "RELAY"),
    CONF_PARAM(14, CPortRecordDNS, p14, "udp-locport"),
    CONF_PARAM(15, CPortRecordDNS, p15, "relay-size"),
    CONF_PARAM(16, CPortRecordDNS, p16, "RELAY-TOUT"),
    CONF_PARAM(17, CPortRecordDNS, p17, "IPSRC"),
    CONF_PARAM(18, CPortRecordDNS, p18, "IPSRCLIST"),
    CONF_PARAM(19, CPortRecordDNS, p19, "CACHE"),
    CONF_PARAM(20, CPortRecordDNS, p20, "cache-size"),
    CONF_PARAM(21, CPortRecordDNS, p21, "SERVER"),
    CONF_PARAM(22, CPortRecordDNS, p22, "TOS"),
    CONF_PARAM(23, CPortRecordDNS, p23, "SERVERS"),
    CONF_PARAM(24, CPortRecordDNS, p24, "wdir"),
    CONF_PARAM(25, CPortRecordDNS, p25, "RELAY-BLACKLIST"),
    CONF_PARAM(26, CPortRecordDNS, p26, "RELAY-BLACKLIST-BYPASS"),
    CONF_PARAM(27, CPortRecordDNS, p27, "RELAY-LOG-REQUESTERS"),
    CONF_PARAM(28, CPortRecordDNS, p28, "RELAY-WHITELIST"),
    CONF_PARAM(29, CPortRecordDNS, p29, "RELAY-WHITELIST-CLIENTS"),
    CONF_PARAM(30, CPortRecordDNS, p30, ""),
};
// Twenty entries, 7 to 26, cover every Rip field after the head.
inline constexpr CConfParamDesc kParamsRIP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordRIP, p7, ""),
    CONF_PARAM(8, CPortRecordRIP, p8, ""),
    CONF_PARAM(9, CPortRecordRIP, p9, ""),
    CONF_PARAM(10, CPortRecordRIP, p10, ""),
    CONF_PARAM(11, CPortRecordRIP, p11, ""),
    CONF_PARAM(12, CPortRecordRIP, p12, ""),
    CONF_PARAM(13, CPortRecordRIP, p13, ""),
    CONF_PARAM(14, CPortRecordRIP, p14, ""),
    CONF_PARAM(15, CPortRecordRIP, p15, ""),
    CONF_PARAM(16, CPortRecordRIP, p16, ""),
    CONF_PARAM(17, CPortRecordRIP, p17, ""),
    CONF_PARAM(18, CPortRecordRIP, p18, ""),
    CONF_PARAM(19, CPortRecordRIP, p19, ""),
    CONF_PARAM(20, CPortRecordRIP, p20, ""),
    CONF_PARAM(21, CPortRecordRIP, p21, ""),
    CONF_PARAM(22, CPortRecordRIP, p22, ""),
    CONF_PARAM(23, CPortRecordRIP, p23, ""),
    CONF_PARAM(24, CPortRecordRIP, p24, ""),
    CONF_PARAM(25, CPortRecordRIP, p25, ""),
    CONF_PARAM(26, CPortRecordRIP, p26, ""),
};
// Thirty entries, 7 to 36, cover every Nat field, including the three-byte p36.
inline constexpr CConfParamDesc kParamsNAT[] = {
    CONF_PORT_HEAD_PARAMS("LOG"),
    CONF_PARAM(7, CPortRecordNAT, p7, "ACT"),
    CONF_PARAM(8, CPortRecordNAT, p8, "dimtable"),
    CONF_PARAM(9, CPortRecordNAT, p9, "TOUT"),
    CONF_PARAM(10, CPortRecordNAT, p10, "ICMP"),
    CONF_PARAM(11, CPortRecordNAT, p11, "UDP-CONN"),
    CONF_PARAM(12, CPortRecordNAT, p12, "TCP-CONN"),
    CONF_PARAM(13, CPortRecordNAT, p13, "TCP-CLOSING"),
    CONF_PARAM(14, CPortRecordNAT, p14, "TCP-CLOSED"),
    CONF_PARAM(15, CPortRecordNAT, p15, "TCP-RST"),
    CONF_PARAM(16, CPortRecordNAT, p16, "FRAG"),
    CONF_PARAM(17, CPortRecordNAT, p17, ""),
    CONF_PARAM(18, CPortRecordNAT, p18, "DNS"),
    CONF_PARAM(19, CPortRecordNAT, p19, "SNTP"),
    CONF_PARAM(20, CPortRecordNAT, p20, "SNMP-ALG"),
    CONF_PARAM(21, CPortRecordNAT, p21, "PPTP-ALG"),
    CONF_PARAM(22, CPortRecordNAT, p22, "DNS-ALG"),
    CONF_PARAM(23, CPortRecordNAT, p23, "SNMP"),
    CONF_PARAM(24, CPortRecordNAT, p24, "PPTP-CONN"),
    CONF_PARAM(25, CPortRecordNAT, p25, "IKE-AWARE"),
    CONF_PARAM(26, CPortRecordNAT, p26, ""),
    CONF_PARAM(27, CPortRecordNAT, p27, ""),
    CONF_PARAM(28, CPortRecordNAT, p28, "TCP-OPENING"),
    CONF_PARAM(29, CPortRecordNAT, p29, "UDP-OPENING"),
    CONF_PARAM(30, CPortRecordNAT, p30, "INSIDE-MIL"),
    CONF_PARAM(31, CPortRecordNAT, p31, "OUTSIDE-MIL"),
    CONF_PARAM(32, CPortRecordNAT, p32, "MIL-TIME"),
    CONF_PARAM(33, CPortRecordNAT, p33, "VPN-MIL"),
    CONF_PARAM(34, CPortRecordNAT, p34, "DMZ-MIL"),
    CONF_PARAM(35, CPortRecordNAT, p35, "NAT-LOOPBACK"),
    CONF_PARAM(36, CPortRecordNAT, p36, ""),
};
// Entries 7 to 21 cover all fifteen Ospf fields; p19 and p21 are byte arrays.
inline constexpr CConfParamDesc kParamsOSPF[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordOSPF, p7, ""),
    CONF_PARAM(8, CPortRecordOSPF, p8, ""),
    CONF_PARAM(9, CPortRecordOSPF, p9, ""),
    CONF_PARAM(10, CPortRecordOSPF, p10, ""),
    CONF_PARAM(11, CPortRecordOSPF, p11, ""),
    CONF_PARAM(12, CPortRecordOSPF, p12, ""),
    CONF_PARAM(13, CPortRecordOSPF, p13, ""),
    CONF_PARAM(14, CPortRecordOSPF, p14, ""),
    CONF_PARAM(15, CPortRecordOSPF, p15, ""),
    CONF_PARAM(16, CPortRecordOSPF, p16, ""),
    CONF_PARAM(17, CPortRecordOSPF, p17, ""),
    CONF_PARAM(18, CPortRecordOSPF, p18, ""),
    CONF_PARAM(19, CPortRecordOSPF, p19, ""),
    CONF_PARAM(20, CPortRecordOSPF, p20, ""),
    CONF_PARAM(21, CPortRecordOSPF, p21, ""),
};
// Eight entries, 7 to 14; the 129-byte p11 is entry 11 with the text "WDIR".
inline constexpr CConfParamDesc kParamsDHCP[] = {
    CONF_PORT_HEAD_PARAMS("LOG"),
    CONF_PARAM(7, CPortRecordDHCP, p7, "ACT"),
    CONF_PARAM(8, CPortRecordDHCP, p8, "srv-udp-locport"),
    CONF_PARAM(9, CPortRecordDHCP, p9, "cli-udp-locport"),
    CONF_PARAM(10, CPortRecordDHCP, p10, "msg-len"),
    CONF_PARAM(11, CPortRecordDHCP, p11, "WDIR"),
    CONF_PARAM(12, CPortRecordDHCP, p12, "max-clients"),
    CONF_PARAM(13, CPortRecordDHCP, p13, "TOS"),
    CONF_PARAM(14, CPortRecordDHCP, p14, ""),
};
// Entries 7 to 31 describe all 25 Acnt fields; the eight one-byte fields p14 to p21 each get their
// own entry.
inline constexpr CConfParamDesc kParamsACNT[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordACNT, p7, ""),
    CONF_PARAM(8, CPortRecordACNT, p8, ""),
    CONF_PARAM(9, CPortRecordACNT, p9, ""),
    CONF_PARAM(10, CPortRecordACNT, p10, ""),
    CONF_PARAM(11, CPortRecordACNT, p11, ""),
    CONF_PARAM(12, CPortRecordACNT, p12, ""),
    CONF_PARAM(13, CPortRecordACNT, p13, ""),
    CONF_PARAM(14, CPortRecordACNT, p14, ""),
    CONF_PARAM(15, CPortRecordACNT, p15, ""),
    CONF_PARAM(16, CPortRecordACNT, p16, ""),
    CONF_PARAM(17, CPortRecordACNT, p17, ""),
    CONF_PARAM(18, CPortRecordACNT, p18, ""),
    CONF_PARAM(19, CPortRecordACNT, p19, ""),
    CONF_PARAM(20, CPortRecordACNT, p20, ""),
    CONF_PARAM(21, CPortRecordACNT, p21, ""),
    CONF_PARAM(22, CPortRecordACNT, p22, ""),
    CONF_PARAM(23, CPortRecordACNT, p23, ""),
    CONF_PARAM(24, CPortRecordACNT, p24, ""),
    CONF_PARAM(25, CPortRecordACNT, p25, ""),
    CONF_PARAM(26, CPortRecordACNT, p26, ""),
    CONF_PARAM(27, CPortRecordACNT, p27, ""),
    CONF_PARAM(28, CPortRecordACNT, p28, ""),
    CONF_PARAM(29, CPortRecordACNT, p29, ""),
    CONF_PARAM(30, CPortRecordACNT, p30, ""),
    CONF_PARAM(31, CPortRecordACNT, p31, ""),
};
// Vrrp has four fields and four entries, 7 to 10.
inline constexpr CConfParamDesc kParamsVRRP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordVRRP, p7, ""),
    CONF_PARAM(8, CPortRecordVRRP, p8, ""),
    CONF_PARAM(9, CPortRecordVRRP, p9, ""),
    CONF_PARAM(10, CPortRecordVRRP, p10, ""),
};
// Entries 7 to 14 map the six one-byte and two 16-bit Veth fields.
inline constexpr CConfParamDesc kParamsVETH[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordVETH, p7, ""),
    CONF_PARAM(8, CPortRecordVETH, p8, ""),
    CONF_PARAM(9, CPortRecordVETH, p9, ""),
    CONF_PARAM(10, CPortRecordVETH, p10, ""),
    CONF_PARAM(11, CPortRecordVETH, p11, ""),
    CONF_PARAM(12, CPortRecordVETH, p12, ""),
    CONF_PARAM(13, CPortRecordVETH, p13, ""),
    CONF_PARAM(14, CPortRecordVETH, p14, ""),
};
// Seven entries, 7 to 13, one per Dhcpc field.
inline constexpr CConfParamDesc kParamsDHCPC[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordDHCPC, p7, ""),
    CONF_PARAM(8, CPortRecordDHCPC, p8, ""),
    CONF_PARAM(9, CPortRecordDHCPC, p9, ""),
    CONF_PARAM(10, CPortRecordDHCPC, p10, ""),
    CONF_PARAM(11, CPortRecordDHCPC, p11, ""),
    CONF_PARAM(12, CPortRecordDHCPC, p12, ""),
    CONF_PARAM(13, CPortRecordDHCPC, p13, ""),
};
// Sixteen entries, 7 to 22, cover every Ddns field, including the byte blocks p11, p12, p15 and
// p16.
inline constexpr CConfParamDesc kParamsDDNS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordDDNS, p7, ""),
    CONF_PARAM(8, CPortRecordDDNS, p8, ""),
    CONF_PARAM(9, CPortRecordDDNS, p9, ""),
    CONF_PARAM(10, CPortRecordDDNS, p10, ""),
    CONF_PARAM(11, CPortRecordDDNS, p11, ""),
    CONF_PARAM(12, CPortRecordDDNS, p12, ""),
    CONF_PARAM(13, CPortRecordDDNS, p13, ""),
    CONF_PARAM(14, CPortRecordDDNS, p14, ""),
    CONF_PARAM(15, CPortRecordDDNS, p15, ""),
    CONF_PARAM(16, CPortRecordDDNS, p16, ""),
    CONF_PARAM(17, CPortRecordDDNS, p17, ""),
    CONF_PARAM(18, CPortRecordDDNS, p18, ""),
    CONF_PARAM(19, CPortRecordDDNS, p19, ""),
    CONF_PARAM(20, CPortRecordDDNS, p20, ""),
    CONF_PARAM(21, CPortRecordDDNS, p21, ""),
    CONF_PARAM(22, CPortRecordDDNS, p22, ""),
};
// Entries run 7 to 15 by field suffix, so the two bytes between p9 and p10 stay without a
// descriptor.
inline constexpr CConfParamDesc kParamsIPSH[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIPSH, p7, ""),
    CONF_PARAM(8, CPortRecordIPSH, p8, ""),
    CONF_PARAM(9, CPortRecordIPSH, p9, ""),
    CONF_PARAM(10, CPortRecordIPSH, p10, ""),
    CONF_PARAM(11, CPortRecordIPSH, p11, ""),
    CONF_PARAM(12, CPortRecordIPSH, p12, ""),
    CONF_PARAM(13, CPortRecordIPSH, p13, ""),
    CONF_PARAM(14, CPortRecordIPSH, p14, ""),
    CONF_PARAM(15, CPortRecordIPSH, p15, ""),
};
// Entries 7 to 16; p7 here is the 16-bit field at offset 10.
inline constexpr CConfParamDesc kParamsIPOE[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIPOE, p7, ""),
    CONF_PARAM(8, CPortRecordIPOE, p8, ""),
    CONF_PARAM(9, CPortRecordIPOE, p9, ""),
    CONF_PARAM(10, CPortRecordIPOE, p10, ""),
    CONF_PARAM(11, CPortRecordIPOE, p11, ""),
    CONF_PARAM(12, CPortRecordIPOE, p12, ""),
    CONF_PARAM(13, CPortRecordIPOE, p13, ""),
    CONF_PARAM(14, CPortRecordIPOE, p14, ""),
    CONF_PARAM(15, CPortRecordIPOE, p15, ""),
    CONF_PARAM(16, CPortRecordIPOE, p16, ""),
};
// Only two entries follow the head: p7 and the 30-byte p8.
inline constexpr CConfParamDesc kParamsIPCONF[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIPCONF, p7, ""),
    CONF_PARAM(8, CPortRecordIPCONF, p8, ""),
};
// Thirty entries, 7 to 36; the 678-byte p36 is a single entry like any scalar.
inline constexpr CConfParamDesc kParamsMIPT2[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordMIPT2, p7, ""),
    CONF_PARAM(8, CPortRecordMIPT2, p8, ""),
    CONF_PARAM(9, CPortRecordMIPT2, p9, ""),
    CONF_PARAM(10, CPortRecordMIPT2, p10, ""),
    CONF_PARAM(11, CPortRecordMIPT2, p11, ""),
    CONF_PARAM(12, CPortRecordMIPT2, p12, ""),
    CONF_PARAM(13, CPortRecordMIPT2, p13, ""),
    CONF_PARAM(14, CPortRecordMIPT2, p14, ""),
    CONF_PARAM(15, CPortRecordMIPT2, p15, ""),
    CONF_PARAM(16, CPortRecordMIPT2, p16, ""),
    CONF_PARAM(17, CPortRecordMIPT2, p17, ""),
    CONF_PARAM(18, CPortRecordMIPT2, p18, ""),
    CONF_PARAM(19, CPortRecordMIPT2, p19, ""),
    CONF_PARAM(20, CPortRecordMIPT2, p20, ""),
    CONF_PARAM(21, CPortRecordMIPT2, p21, ""),
    CONF_PARAM(22, CPortRecordMIPT2, p22, ""),
    CONF_PARAM(23, CPortRecordMIPT2, p23, ""),
    CONF_PARAM(24, CPortRecordMIPT2, p24, ""),
    CONF_PARAM(25, CPortRecordMIPT2, p25, ""),
    CONF_PARAM(26, CPortRecordMIPT2, p26, ""),
    CONF_PARAM(27, CPortRecordMIPT2, p27, ""),
    CONF_PARAM(28, CPortRecordMIPT2, p28, ""),
    CONF_PARAM(29, CPortRecordMIPT2, p29, ""),
    CONF_PARAM(30, CPortRecordMIPT2, p30, ""),
    CONF_PARAM(31, CPortRecordMIPT2, p31, ""),
    CONF_PARAM(32, CPortRecordMIPT2, p32, ""),
    CONF_PARAM(33, CPortRecordMIPT2, p33, ""),
    CONF_PARAM(34, CPortRecordMIPT2, p34, ""),
    CONF_PARAM(35, CPortRecordMIPT2, p35, ""),
    CONF_PARAM(36, CPortRecordMIPT2, p36, ""),
};
// Six entries, 7 to 12, one per Ipmon field.
inline constexpr CConfParamDesc kParamsIPMON[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIPMON, p7, ""),
    CONF_PARAM(8, CPortRecordIPMON, p8, ""),
    CONF_PARAM(9, CPortRecordIPMON, p9, ""),
    CONF_PARAM(10, CPortRecordIPMON, p10, ""),
    CONF_PARAM(11, CPortRecordIPMON, p11, ""),
    CONF_PARAM(12, CPortRecordIPMON, p12, ""),
};
