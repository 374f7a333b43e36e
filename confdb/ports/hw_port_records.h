// Record layouts and descriptor tables of the hardware and I/O port blocks.
// The record images are stored whole in the configuration file: every offset is file format.
#pragma once

#include "confdb/ports/port_record_head.h"

#pragma pack(push, 1)

// Async port, type 133.
struct CPortRecordASYNC {
    // The record is the head alone, 10 bytes, and its table lists only head entries. The same
    // holds for BLUSB and MF.
    CPortRecordHead head;
};

// Dsl port, type 134.
struct CPortRecordDSL {
    CPortRecordHead head;
    // p10 and p12 are 16-bit values at the odd offsets 13 and 16. p21 is a 32-bit value at 29, and
    // the 20-byte p22 fills 33 to 52.
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint16_t p10;
    uint8_t p11;
    uint16_t p12;
    uint16_t p13;
    uint8_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint8_t p18;
    uint16_t p19;
    uint16_t p20;
    uint32_t p21;
    uint8_t p22[20];
};

// Rjs port, type 135.
struct CPortRecordRJS {
    CPortRecordHead head;
    // After p7, p8 sits at 11 and nine single bytes, p9 to p17, fill 13 to 21. Eight 71-byte
    // blocks start at 22, so p25 begins at 22 + 7×71 = 519 and ends the record at 590.
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint8_t p18[71];
    uint8_t p19[71];
    uint8_t p20[71];
    uint8_t p21[71];
    uint8_t p22[71];
    uint8_t p23[71];
    uint8_t p24[71];
    uint8_t p25[71];
};

// Gps port, type 137.
struct CPortRecordGPS {
    CPortRecordHead head;
    // Eight single bytes fill 10 to 17. The 129-byte p15 runs 18 to 146, p16 sits at 147, and the
    // 32-bit p17 fills 148 to 151.
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15[129];
    uint8_t p16;
    uint32_t p17;
};

// Gpio port, type 138.
struct CPortRecordGPIO {
    CPortRecordHead head;
    // The scalars p7 to p17 fill 10 to 28. The arrays then follow from 29: 16, 64, 32 and 72
    // bytes, six of 56, three of 16 and finally 144. Together these give 29 + 712 = 741.
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint8_t p11;
    uint8_t p12;
    uint16_t p13;
    uint16_t p14;
    uint16_t p15;
    uint16_t p16;
    uint16_t p17;
    uint8_t p18[16];
    uint8_t p19[64];
    uint8_t p20[32];
    uint8_t p21[72];
    uint8_t p22[56];
    uint8_t p23[56];
    uint8_t p24[56];
    uint8_t p25[56];
    uint8_t p26[56];
    uint8_t p27[56];
    uint8_t p28[16];
    uint8_t p29[16];
    uint8_t p30[16];
    uint8_t p31[144];
};

// Blusb port, type 139.
struct CPortRecordBLUSB {
    CPortRecordHead head;
};

// Eth port, type 140.
struct CPortRecordETH {
    CPortRecordHead head;
    // Fifteen single bytes, p7 to p21, fill 10 to 24. The 16-bit p22 to p24 sit at 25, 27 and 29,
    // the 6-byte p25 at 31, and the 12-byte p26 at 37.
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    uint8_t p20;
    uint8_t p21;
    uint16_t p22;
    uint16_t p23;
    uint16_t p24;
    uint8_t p25[6];
    uint8_t p26[12];
};

// Mlm port, type 148: the link layer below X25, Pv and Ip resources. The
// named fields are those the link, back-up, B-channel and ATM sections show.
struct CPortRecordMLM {
    CPortRecordHead head;  // LLOG: head.logMask
    // mpx sits directly after the head at offset 10. The asserts pin the offset of nearly every
    // named field, so a size change in any earlier member fails the build.
    uint8_t mpx;  // LMPX
    uint16_t t1;  // LT1
    uint16_t t3;  // LT3
    uint8_t n2;  // LN2
    // Neither p11 (16) nor lowerResPort (18) has its own offset assert. Their positions are held
    // only by the total up to compression at 36: 16 + 2 + 2 + 16 = 36.
    uint16_t p11;
    uint16_t lowerResPort;  // LOWRES
    uint8_t p13[16];
    uint8_t compression;  // LCOMP
    // p15 and backupResPort occupy 37 to 40, bounded on the other side by the cgi assert at 41.
    uint16_t p15;
    uint16_t backupResPort;  // BCKRES
    // The four incoming arrays are 25, 23, 21 and 21 bytes long and fill 41 to 130. The outgoing
    // four repeat these lengths from 131 to 220.
    uint8_t cgi[25];  // CGI
    uint8_t cdi[23];  // CDI
    uint8_t sgi[21];  // SGI
    uint8_t sdi[21];  // SDI
    uint8_t cgo[25];  // CGO
    uint8_t cdo[23];  // CDO
    uint8_t sgo[21];  // SGO
    uint8_t sdo[21];  // SDO
    uint8_t qos;  // QOS
    uint8_t retryMode;  // BRTY
    uint16_t maxRetries;  // BNRTY
    uint8_t retryBase;  // BTB
    uint16_t dataDownTime;  // DDT
    uint16_t voiceDownTime;  // VDT
    uint8_t autoconnect;  // BAC
    // These 8 bytes fill 231 to 238, between autoconnect at 230 and callType at 239.
    uint8_t p32[8];
    uint8_t callType;  // LCR
    uint8_t cryptKey;  // LCRKEY
    uint8_t compressionOn;  // LC
    uint8_t vpi;  // VPI
    uint16_t vci;  // VCI
    uint16_t upDownTime;  // UDT
    // The 5 bytes fill 247 to 251, which puts bootDelay at 252.
    uint8_t timeRange[5];  // TI
    uint16_t bootDelay;  // BOOT-DLY
    uint16_t downDelay;  // DOWN-DLY
    // These 12 trailing bytes run from 256 to 267 and bring the record to its asserted 268.
    uint8_t p42[12];
};

// LapB port, type 160.
struct CPortRecordLAPB {
    CPortRecordHead head;
    // Five single bytes fill 10 to 14. Four 16-bit values follow at 15, 17, 19 and 21, and then
    // p16 and p17 at 23 and 24, for 25 bytes.
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    uint16_t p15;
    uint8_t p16;
    uint8_t p17;
};

// Mf port, type 175.
struct CPortRecordMF {
    CPortRecordHead head;
};

// X25 port, type 177.
struct CPortRecordX25 {
    CPortRecordHead head;
    // Byte values and 16-bit values alternate in runs. For example, p9 to p16 fill 12 to 27, p20
    // and p21 sit at 31 and 33, and p28 is the 16-bit value at 45 that ends the record at 47.
    uint8_t p7;
    uint8_t p8;
    uint16_t p9;
    uint16_t p10;
    uint16_t p11;
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    uint16_t p15;
    uint16_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    uint16_t p20;
    uint16_t p21;
    uint8_t p22;
    uint16_t p23;
    uint16_t p24;
    uint16_t p25;
    uint16_t p26;
    uint8_t p27;
    uint16_t p28;
};

// Sim port, type 182.
struct CPortRecordSIM {
    CPortRecordHead head;
    // The three 32-bit values p16 to p18 sit at 23, 27 and 31. The 12-byte p27 fills 48 to 59,
    // giving the asserted 60.
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint16_t p14;
    uint8_t p15;
    uint32_t p16;
    uint32_t p17;
    uint32_t p18;
    uint16_t p19;
    uint16_t p20;
    uint8_t p21;
    uint16_t p22;
    uint8_t p23;
    uint8_t p24;
    uint16_t p25;
    uint16_t p26;
    uint8_t p27[12];
};

// Pad port, type 184.
struct CPortRecordPAD {
    CPortRecordHead head;
    // Twenty-eight single bytes, p10 to p37, fill 14 to 41. Later, the 16-byte p54 sits at 65, the
    // 65-byte p56 at 82 and the 17-byte p57 at 147, giving 164.
    uint8_t p7;
    uint8_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    uint8_t p20;
    uint8_t p21;
    uint8_t p22;
    uint8_t p23;
    uint8_t p24;
    uint8_t p25;
    uint8_t p26;
    uint8_t p27;
    uint8_t p28;
    uint8_t p29;
    uint8_t p30;
    uint8_t p31;
    uint8_t p32;
    uint8_t p33;
    uint8_t p34;
    uint8_t p35;
    uint8_t p36;
    uint8_t p37;
    uint16_t p38;
    uint16_t p39;
    uint8_t p40;
    uint8_t p41;
    uint16_t p42;
    uint16_t p43;
    uint16_t p44;
    uint8_t p45;
    uint8_t p46;
    uint8_t p47;
    uint8_t p48;
    uint16_t p49;
    uint8_t p50;
    uint8_t p51;
    uint8_t p52;
    uint16_t p53;
    uint8_t p54[16];
    uint8_t p55;
    uint8_t p56[65];
    uint8_t p57[17];
};

// LPad port, type 186.
struct CPortRecordLPAD {
    CPortRecordHead head;
    // The record is the head, one byte at 10 and a 16-bit value at 11, for 13 bytes.
    uint8_t p7;
    uint16_t p8;
};

// Xtp port, type 187.
struct CPortRecordXTP {
    CPortRecordHead head;
    // The 32-bit fields p14, p16, p18 and p19 sit at 21, 26, 32 and 36. The 12-byte p20 fills 40
    // to 51.
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint16_t p11;
    uint8_t p12;
    uint8_t p13;
    uint32_t p14;
    uint8_t p15;
    uint32_t p16;
    uint16_t p17;
    uint32_t p18;
    uint32_t p19;
    uint8_t p20[12];
};

// IoHub port, type 205.
struct CPortRecordIOHUB {
    CPortRecordHead head;
    // The 129-byte p11 starts at 17 here but at 16 in CPortRecordIO. That record has two 16-bit
    // values and a byte where this one has three 16-bit values, so the two layouts differ from p10
    // onward.
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint8_t p11[129];
    uint8_t p12;
    uint32_t p13;
    uint8_t p14[25];
};

// MfIo port, type 219.
struct CPortRecordMFIO {
    CPortRecordHead head;
    // The arrays of 7, 28, 14, 7 and 7 bytes fill 13 to 75, and the 16-bit p15 ends the record at
    // 78.
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10[7];
    uint8_t p11[28];
    uint8_t p12[14];
    uint8_t p13[7];
    uint8_t p14[7];
    uint16_t p15;
};

// MfTemp port, type 220.
struct CPortRecordMFTEMP {
    CPortRecordHead head;
    // Three 5-byte arrays fill 11 to 25, and the 32-bit p11 occupies 26 to 29.
    uint8_t p7;
    uint8_t p8[5];
    uint8_t p9[5];
    uint8_t p10[5];
    uint32_t p11;
};

// SysCtl port, type 221.
struct CPortRecordSYSCTL {
    CPortRecordHead head;
    // p8 is a 32-bit value at offset 11, which gives 15 bytes.
    uint8_t p7;
    uint32_t p8;
};

// Vs port, type 222.
struct CPortRecordVS {
    CPortRecordHead head;
    // The two 129-byte arrays start at 16 and 145, and the 16-bit values p14 to p20 fill 274 to
    // 287. The 367-byte p21 runs to 654, then p22 and p23 sit at 655 and 659, and the 120-byte p24
    // ends the record at 783.
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint16_t p11;
    uint8_t p12[129];
    uint8_t p13[129];
    uint16_t p14;
    uint16_t p15;
    uint16_t p16;
    uint16_t p17;
    uint16_t p18;
    uint16_t p19;
    uint16_t p20;
    uint8_t p21[367];
    uint32_t p22;
    uint32_t p23;
    uint8_t p24[120];
};

// EthUsb port, type 224.
struct CPortRecordETHUSB {
    CPortRecordHead head;
    // This record is the same 49 bytes as CPortRecordETH, and p25 and p26 sit at the same 31 and
    // 37. Its 16-bit values, though, sit at 16, 18 and 29 instead of 25, 27 and 29, so a
    // field-by-field copy between the two does not line up.
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint16_t p13;
    uint16_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    uint8_t p20;
    uint8_t p21;
    uint8_t p22;
    uint8_t p23;
    uint16_t p24;
    uint8_t p25[6];
    uint8_t p26[12];
};

// Lua port, type 226.
struct CPortRecordLUA {
    CPortRecordHead head;
    // This record opens with a 16-bit value at 10, not a byte. The 24-byte p11 fills 16 to 39.
    uint16_t p7;
    uint8_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11[24];
};

// Ups port, type 229.
struct CPortRecordUPS {
    CPortRecordHead head;
    // After five short fields, eight 32-bit values run from 17 to 48. The 32-byte p20 fills 49 to
    // 80.
    uint16_t p7;
    uint16_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint32_t p12;
    uint32_t p13;
    uint32_t p14;
    uint32_t p15;
    uint32_t p16;
    uint32_t p17;
    uint32_t p18;
    uint32_t p19;
    uint8_t p20[32];
};

// AsyncU port, type 230.
struct CPortRecordASYNCU {
    CPortRecordHead head;
    // The record is a single 32-byte block right after the head, giving 42 bytes.
    uint8_t p7[32];
};

// Knx port, type 231.
struct CPortRecordKNX {
    CPortRecordHead head;
    // One byte at 10 is followed by a 32-byte block from 11 to 42.
    uint8_t p7;
    uint8_t p8[32];
};

// Io port, type 233.
struct CPortRecordIO {
    CPortRecordHead head;
    // The 129-byte p11 spans 16 to 144. The 32-bit p12 and p13 sit at 145 and 149, and the 30-byte
    // p14 ends at 182.
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11[129];
    uint32_t p12;
    uint32_t p13;
    uint8_t p14[30];
};

// EthMod port, type 239.
struct CPortRecordETHMOD {
    CPortRecordHead head;
    // The 20-byte p10 fills 14 to 33 and p11 sits at 34. The 272-byte p12 runs 35 to 306.
    uint8_t p7;
    uint8_t p8;
    uint16_t p9;
    uint8_t p10[20];
    uint8_t p11;
    uint8_t p12[272];
};

#pragma pack(pop)

// Most records here are checked by total size alone. A reordering that keeps the total, such as
// swapping a uint16_t with two uint8_t fields, still compiles, so field order has to be kept by
// hand.
static_assert(sizeof(CPortRecordASYNC) == 10);
static_assert(sizeof(CPortRecordDSL) == 53);
static_assert(sizeof(CPortRecordRJS) == 590);
static_assert(sizeof(CPortRecordGPS) == 152);
static_assert(sizeof(CPortRecordGPIO) == 741);
static_assert(sizeof(CPortRecordBLUSB) == 10);
static_assert(sizeof(CPortRecordETH) == 49);
static_assert(sizeof(CPortRecordMLM) == 268);
// The offset asserts for MLM hold nearly each named field where the stored image expects it.
static_assert(offsetof(CPortRecordMLM, mpx) == 10);
static_assert(offsetof(CPortRecordMLM, t1) == 11);
static_assert(offsetof(CPortRecordMLM, t3) == 13);
static_assert(offsetof(CPortRecordMLM, n2) == 15);
static_assert(offsetof(CPortRecordMLM, compression) == 36);
static_assert(offsetof(CPortRecordMLM, cgi) == 41);
static_assert(offsetof(CPortRecordMLM, cdi) == 66);
static_assert(offsetof(CPortRecordMLM, sgi) == 89);
static_assert(offsetof(CPortRecordMLM, sdi) == 110);
static_assert(offsetof(CPortRecordMLM, cgo) == 131);
static_assert(offsetof(CPortRecordMLM, cdo) == 156);
static_assert(offsetof(CPortRecordMLM, sgo) == 179);
static_assert(offsetof(CPortRecordMLM, sdo) == 200);
static_assert(offsetof(CPortRecordMLM, qos) == 221);
static_assert(offsetof(CPortRecordMLM, retryMode) == 222);
static_assert(offsetof(CPortRecordMLM, maxRetries) == 223);
static_assert(offsetof(CPortRecordMLM, retryBase) == 225);
static_assert(offsetof(CPortRecordMLM, dataDownTime) == 226);
static_assert(offsetof(CPortRecordMLM, voiceDownTime) == 228);
static_assert(offsetof(CPortRecordMLM, autoconnect) == 230);
static_assert(offsetof(CPortRecordMLM, callType) == 239);
static_assert(offsetof(CPortRecordMLM, cryptKey) == 240);
static_assert(offsetof(CPortRecordMLM, compressionOn) == 241);
static_assert(offsetof(CPortRecordMLM, vpi) == 242);
static_assert(offsetof(CPortRecordMLM, vci) == 243);
static_assert(offsetof(CPortRecordMLM, upDownTime) == 245);
static_assert(offsetof(CPortRecordMLM, timeRange) == 247);
static_assert(offsetof(CPortRecordMLM, bootDelay) == 252);
static_assert(offsetof(CPortRecordMLM, downDelay) == 254);
static_assert(sizeof(CPortRecordLAPB) == 25);
static_assert(sizeof(CPortRecordMF) == 10);
static_assert(sizeof(CPortRecordX25) == 47);
static_assert(sizeof(CPortRecordSIM) == 60);
static_assert(sizeof(CPortRecordPAD) == 164);
static_assert(sizeof(CPortRecordLPAD) == 13);
static_assert(sizeof(CPortRecordXTP) == 52);
static_assert(sizeof(CPortRecordIOHUB) == 176);
static_assert(sizeof(CPortRecordMFIO) == 78);
static_assert(sizeof(CPortRecordMFTEMP) == 30);
static_assert(sizeof(CPortRecordSYSCTL) == 15);
static_assert(sizeof(CPortRecordVS) == 783);
static_assert(sizeof(CPortRecordETHUSB) == 49);
static_assert(sizeof(CPortRecordLUA) == 40);
static_assert(sizeof(CPortRecordUPS) == 81);
static_assert(sizeof(CPortRecordASYNCU) == 42);
static_assert(sizeof(CPortRecordKNX) == 43);
static_assert(sizeof(CPortRecordIO) == 183);
static_assert(sizeof(CPortRecordETHMOD) == 307);

// Like BLUSB and MF, this table has only the head entries, matching a record that is just the
// head.
inline constexpr CConfParamDesc kParamsASYNC[] = {
    CONF_PORT_HEAD_PARAMS(""),
};
// The table has 16 entries, numbered 7 to 22 in field order.
inline constexpr CConfParamDesc kParamsDSL[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordDSL, p7, ""),
    CONF_PARAM(8, CPortRecordDSL, p8, ""),
    CONF_PARAM(9, CPortRecordDSL, p9, ""),
    CONF_PARAM(10, CPortRecordDSL, p10, ""),
    CONF_PARAM(11, CPortRecordDSL, p11, ""),
    CONF_PARAM(12, CPortRecordDSL, p12, ""),
    CONF_PARAM(13, CPortRecordDSL, p13, ""),
    CONF_PARAM(14, CPortRecordDSL, p14, ""),
    CONF_PARAM(15, CPortRecordDSL, p15, ""),
    CONF_PARAM(16, CPortRecordDSL, p16, ""),
    CONF_PARAM(17, CPortRecordDSL, p17, ""),
    CONF_PARAM(18, CPortRecordDSL, p18, ""),
    CONF_PARAM(19, CPortRecordDSL, p19, ""),
    CONF_PARAM(20, CPortRecordDSL, p20, ""),
    CONF_PARAM(21, CPortRecordDSL, p21, ""),
    CONF_PARAM(22, CPortRecordDSL, p22, ""),
};
// The table has 19 entries. Each 71-byte block is one parameter, numbered 18 to 25.
inline constexpr CConfParamDesc kParamsRJS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordRJS, p7, ""),
    CONF_PARAM(8, CPortRecordRJS, p8, ""),
    CONF_PARAM(9, CPortRecordRJS, p9, ""),
    CONF_PARAM(10, CPortRecordRJS, p10, ""),
    CONF_PARAM(11, CPortRecordRJS, p11, ""),
    CONF_PARAM(12, CPortRecordRJS, p12, ""),
    CONF_PARAM(13, CPortRecordRJS, p13, ""),
    CONF_PARAM(14, CPortRecordRJS, p14, ""),
    CONF_PARAM(15, CPortRecordRJS, p15, ""),
    CONF_PARAM(16, CPortRecordRJS, p16, ""),
    CONF_PARAM(17, CPortRecordRJS, p17, ""),
    CONF_PARAM(18, CPortRecordRJS, p18, ""),
    CONF_PARAM(19, CPortRecordRJS, p19, ""),
    CONF_PARAM(20, CPortRecordRJS, p20, ""),
    CONF_PARAM(21, CPortRecordRJS, p21, ""),
    CONF_PARAM(22, CPortRecordRJS, p22, ""),
    CONF_PARAM(23, CPortRecordRJS, p23, ""),
    CONF_PARAM(24, CPortRecordRJS, p24, ""),
    CONF_PARAM(25, CPortRecordRJS, p25, ""),
};
// The table has 11 entries, numbered 7 to 17, and the 129-byte p15 is a single parameter.
inline constexpr CConfParamDesc kParamsGPS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordGPS, p7, ""),
    CONF_PARAM(8, CPortRecordGPS, p8, ""),
    CONF_PARAM(9, CPortRecordGPS, p9, ""),
    CONF_PARAM(10, CPortRecordGPS, p10, ""),
    CONF_PARAM(11, CPortRecordGPS, p11, ""),
    CONF_PARAM(12, CPortRecordGPS, p12, ""),
    CONF_PARAM(13, CPortRecordGPS, p13, ""),
    CONF_PARAM(14, CPortRecordGPS, p14, ""),
    CONF_PARAM(15, CPortRecordGPS, p15, ""),
    CONF_PARAM(16, CPortRecordGPS, p16, ""),
    CONF_PARAM(17, CPortRecordGPS, p17, ""),
};
// The table has 25 entries, numbered 7 to 31, and each array is one parameter.
inline constexpr CConfParamDesc kParamsGPIO[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordGPIO, p7, ""),
    CONF_PARAM(8, CPortRecordGPIO, p8, ""),
    CONF_PARAM(9, CPortRecordGPIO, p9, ""),
    CONF_PARAM(10, CPortRecordGPIO, p10, ""),
    CONF_PARAM(11, CPortRecordGPIO, p11, ""),
    CONF_PARAM(12, CPortRecordGPIO, p12, ""),
    CONF_PARAM(13, CPortRecordGPIO, p13, ""),
    CONF_PARAM(14, CPortRecordGPIO, p14, ""),
    CONF_PARAM(15, CPortRecordGPIO, p15, ""),
    CONF_PARAM(16, CPortRecordGPIO, p16, ""),
    CONF_PARAM(17, CPortRecordGPIO, p17, ""),
    CONF_PARAM(18, CPortRecordGPIO, p18, ""),
    CONF_PARAM(19, CPortRecordGPIO, p19, ""),
    CONF_PARAM(20, CPortRecordGPIO, p20, ""),
    CONF_PARAM(21, CPortRecordGPIO, p21, ""),
    CONF_PARAM(22, CPortRecordGPIO, p22, ""),
    CONF_PARAM(23, CPortRecordGPIO, p23, ""),
    CONF_PARAM(24, CPortRecordGPIO, p24, ""),
    CONF_PARAM(25, CPortRecordGPIO, p25, ""),
    CONF_PARAM(26, CPortRecordGPIO, p26, ""),
    CONF_PARAM(27, CPortRecordGPIO, p27, ""),
    CONF_PARAM(28, CPortRecordGPIO, p28, ""),
    CONF_PARAM(29, CPortRecordGPIO, p29, ""),
    CONF_PARAM(30, CPortRecordGPIO, p30, ""),
    CONF_PARAM(31, CPortRecordGPIO, p31, ""),
};
inline constexpr CConfParamDesc kParamsBLUSB[] = {
    CONF_PORT_HEAD_PARAMS(""),
};
// The table has 20 entries, numbered 7 to 26 in field order.
inline constexpr CConfParamDesc kParamsETH[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordETH, p7, ""),
    CONF_PARAM(8, CPortRecordETH, p8, ""),
    CONF_PARAM(9, CPortRecordETH, p9, ""),
    CONF_PARAM(10, CPortRecordETH, p10, ""),
    CONF_PARAM(11, CPortRecordETH, p11, ""),
    CONF_PARAM(12, CPortRecordETH, p12, ""),
    CONF_PARAM(13, CPortRecordETH, p13, ""),
    CONF_PARAM(14, CPortRecordETH, p14, ""),
    CONF_PARAM(15, CPortRecordETH, p15, ""),
    CONF_PARAM(16, CPortRecordETH, p16, ""),
    CONF_PARAM(17, CPortRecordETH, p17, ""),
    CONF_PARAM(18, CPortRecordETH, p18, ""),
    CONF_PARAM(19, CPortRecordETH, p19, ""),
    CONF_PARAM(20, CPortRecordETH, p20, ""),
    CONF_PARAM(21, CPortRecordETH, p21, ""),
    CONF_PARAM(22, CPortRecordETH, p22, ""),
    CONF_PARAM(23, CPortRecordETH, p23, ""),
    CONF_PARAM(24, CPortRecordETH, p24, ""),
    CONF_PARAM(25, CPortRecordETH, p25, ""),
    CONF_PARAM(26, CPortRecordETH, p26, ""),
};
// The 36 entries, numbered 7 to 42, follow field order, not the labels in the struct comments. For
// example, mpx is 7, compression is 14 and cgi is 17, and every entry here passes an empty name
// string.
inline constexpr CConfParamDesc kParamsMLM[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordMLM, mpx, ""),
    CONF_PARAM(8, CPortRecordMLM, t1, ""),
    CONF_PARAM(9, CPortRecordMLM, t3, ""),
    CONF_PARAM(10, CPortRecordMLM, n2, ""),
    CONF_PARAM(11, CPortRecordMLM, p11, ""),
    CONF_PARAM(12, CPortRecordMLM, lowerResPort, ""),
    CONF_PARAM(13, CPortRecordMLM, p13, ""),
    CONF_PARAM(14, CPortRecordMLM, compression, ""),
    CONF_PARAM(15, CPortRecordMLM, p15, ""),
    CONF_PARAM(16, CPortRecordMLM, backupResPort, ""),
    CONF_PARAM(17, CPortRecordMLM, cgi, ""),
    CONF_PARAM(18, CPortRecordMLM, cdi, ""),
    CONF_PARAM(19, CPortRecordMLM, sgi, ""),
    CONF_PARAM(20, CPortRecordMLM, sdi, ""),
    CONF_PARAM(21, CPortRecordMLM, cgo, ""),
    CONF_PARAM(22, CPortRecordMLM, cdo, ""),
    CONF_PARAM(23, CPortRecordMLM, sgo, ""),
    CONF_PARAM(24, CPortRecordMLM, sdo, ""),
    CONF_PARAM(25, CPortRecordMLM, qos, ""),
    CONF_PARAM(26, CPortRecordMLM, retryMode, ""),
    CONF_PARAM(27, CPortRecordMLM, maxRetries, ""),
    CONF_PARAM(28, CPortRecordMLM, retryBase, ""),
    CONF_PARAM(29, CPortRecordMLM, dataDownTime, ""),
    CONF_PARAM(30, CPortRecordMLM, voiceDownTime, ""),
    CONF_PARAM(31, CPortRecordMLM, autoconnect, ""),
    CONF_PARAM(32, CPortRecordMLM, p32, ""),
    CONF_PARAM(33, CPortRecordMLM, callType, ""),
    CONF_PARAM(34, CPortRecordMLM, cryptKey, ""),
    CONF_PARAM(35, CPortRecordMLM, compressionOn, ""),
    CONF_PARAM(36, CPortRecordMLM, vpi, ""),
    CONF_PARAM(37, CPortRecordMLM, vci, ""),
    CONF_PARAM(38, CPortRecordMLM, upDownTime, ""),
    CONF_PARAM(39, CPortRecordMLM, timeRange, ""),
    CONF_PARAM(40, CPortRecordMLM, bootDelay, ""),
    CONF_PARAM(41, CPortRecordMLM, downDelay, ""),
    CONF_PARAM(42, CPortRecordMLM, p42, ""),
};
// The table has 11 entries, numbered 7 to 17.
inline constexpr CConfParamDesc kParamsLAPB[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordLAPB, p7, ""),
    CONF_PARAM(8, CPortRecordLAPB, p8, ""),
    CONF_PARAM(9, CPortRecordLAPB, p9, ""),
    CONF_PARAM(10, CPortRecordLAPB, p10, ""),
    CONF_PARAM(11, CPortRecordLAPB, p11, ""),
    CONF_PARAM(12, CPortRecordLAPB, p12, ""),
    CONF_PARAM(13, CPortRecordLAPB, p13, ""),
    CONF_PARAM(14, CPortRecordLAPB, p14, ""),
    CONF_PARAM(15, CPortRecordLAPB, p15, ""),
    CONF_PARAM(16, CPortRecordLAPB, p16, ""),
    CONF_PARAM(17, CPortRecordLAPB, p17, ""),
};
inline constexpr CConfParamDesc kParamsMF[] = {
    CONF_PORT_HEAD_PARAMS(""),
};
// The table has 22 entries, numbered 7 to 28.
inline constexpr CConfParamDesc kParamsX25[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordX25, p7, ""),
    CONF_PARAM(8, CPortRecordX25, p8, ""),
    CONF_PARAM(9, CPortRecordX25, p9, ""),
    CONF_PARAM(10, CPortRecordX25, p10, ""),
    CONF_PARAM(11, CPortRecordX25, p11, ""),
    CONF_PARAM(12, CPortRecordX25, p12, ""),
    CONF_PARAM(13, CPortRecordX25, p13, ""),
    CONF_PARAM(14, CPortRecordX25, p14, ""),
    CONF_PARAM(15, CPortRecordX25, p15, ""),
    CONF_PARAM(16, CPortRecordX25, p16, ""),
    CONF_PARAM(17, CPortRecordX25, p17, ""),
    CONF_PARAM(18, CPortRecordX25, p18, ""),
    CONF_PARAM(19, CPortRecordX25, p19, ""),
    CONF_PARAM(20, CPortRecordX25, p20, ""),
    CONF_PARAM(21, CPortRecordX25, p21, ""),
    CONF_PARAM(22, CPortRecordX25, p22, ""),
    CONF_PARAM(23, CPortRecordX25, p23, ""),
    CONF_PARAM(24, CPortRecordX25, p24, ""),
    CONF_PARAM(25, CPortRecordX25, p25, ""),
    CONF_PARAM(26, CPortRecordX25, p26, ""),
    CONF_PARAM(27, CPortRecordX25, p27, ""),
    CONF_PARAM(28, CPortRecordX25, p28, ""),
};
// The table has 21 entries, numbered 7 to 27.
inline constexpr CConfParamDesc kParamsSIM[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSIM, p7, ""),
    CONF_PARAM(8, CPortRecordSIM, p8, ""),
    CONF_PARAM(9, CPortRecordSIM, p9, ""),
    CONF_PARAM(10, CPortRecordSIM, p10, ""),
    CONF_PARAM(11, CPortRecordSIM, p11, ""),
    CONF_PARAM(12, CPortRecordSIM, p12, ""),
    CONF_PARAM(13, CPortRecordSIM, p13, ""),
    CONF_PARAM(14, CPortRecordSIM, p14, ""),
    CONF_PARAM(15, CPortRecordSIM, p15, ""),
    CONF_PARAM(16, CPortRecordSIM, p16, ""),
    CONF_PARAM(17, CPortRecordSIM, p17, ""),
    CONF_PARAM(18, CPortRecordSIM, p18, ""),
    CONF_PARAM(19, CPortRecordSIM, p19, ""),
    CONF_PARAM(20, CPortRecordSIM, p20, ""),
    CONF_PARAM(21, CPortRecordSIM, p21, ""),
    CONF_PARAM(22, CPortRecordSIM, p22, ""),
    CONF_PARAM(23, CPortRecordSIM, p23, ""),
    CONF_PARAM(24, CPortRecordSIM, p24, ""),
    CONF_PARAM(25, CPortRecordSIM, p25, ""),
    CONF_PARAM(26, CPortRecordSIM, p26, ""),
    CONF_PARAM(27, CPortRecordSIM, p27, ""),
};
// The table has 51 entries, numbered 7 to 57, one per field in order.
inline constexpr CConfParamDesc kParamsPAD[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordPAD, p7, ""),
    CONF_PARAM(8, CPortRecordPAD, p8, ""),
    CONF_PARAM(9, CPortRecordPAD, p9, ""),
    CONF_PARAM(10, CPortRecordPAD, p10, ""),
    CONF_PARAM(11, CPortRecordPAD, p11, ""),
    CONF_PARAM(12, CPortRecordPAD, p12, ""),
    CONF_PARAM(13, CPortRecordPAD, p13, ""),
    CONF_PARAM(14, CPortRecordPAD, p14, ""),
    CONF_PARAM(15, CPortRecordPAD, p15, ""),
    CONF_PARAM(16, CPortRecordPAD, p16, ""),
    CONF_PARAM(17, CPortRecordPAD, p17, ""),
    CONF_PARAM(18, CPortRecordPAD, p18, ""),
    CONF_PARAM(19, CPortRecordPAD, p19, ""),
    CONF_PARAM(20, CPortRecordPAD, p20, ""),
    CONF_PARAM(21, CPortRecordPAD, p21, ""),
    CONF_PARAM(22, CPortRecordPAD, p22, ""),
    CONF_PARAM(23, CPortRecordPAD, p23, ""),
    CONF_PARAM(24, CPortRecordPAD, p24, ""),
    CONF_PARAM(25, CPortRecordPAD, p25, ""),
    CONF_PARAM(26, CPortRecordPAD, p26, ""),
    CONF_PARAM(27, CPortRecordPAD, p27, ""),
    CONF_PARAM(28, CPortRecordPAD, p28, ""),
    CONF_PARAM(29, CPortRecordPAD, p29, ""),
    CONF_PARAM(30, CPortRecordPAD, p30, ""),
    CONF_PARAM(31, CPortRecordPAD, p31, ""),
    CONF_PARAM(32, CPortRecordPAD, p32, ""),
    CONF_PARAM(33, CPortRecordPAD, p33, ""),
    CONF_PARAM(34, CPortRecordPAD, p34, ""),
    CONF_PARAM(35, CPortRecordPAD, p35, ""),
    CONF_PARAM(36, CPortRecordPAD, p36, ""),
    CONF_PARAM(37, CPortRecordPAD, p37, ""),
    CONF_PARAM(38, CPortRecordPAD, p38, ""),
    CONF_PARAM(39, CPortRecordPAD, p39, ""),
    CONF_PARAM(40, CPortRecordPAD, p40, ""),
    CONF_PARAM(41, CPortRecordPAD, p41, ""),
    CONF_PARAM(42, CPortRecordPAD, p42, ""),
    CONF_PARAM(43, CPortRecordPAD, p43, ""),
    CONF_PARAM(44, CPortRecordPAD, p44, ""),
    CONF_PARAM(45, CPortRecordPAD, p45, ""),
    CONF_PARAM(46, CPortRecordPAD, p46, ""),
    CONF_PARAM(47, CPortRecordPAD, p47, ""),
    CONF_PARAM(48, CPortRecordPAD, p48, ""),
    CONF_PARAM(49, CPortRecordPAD, p49, ""),
    CONF_PARAM(50, CPortRecordPAD, p50, ""),
    CONF_PARAM(51, CPortRecordPAD, p51, ""),
    CONF_PARAM(52, CPortRecordPAD, p52, ""),
    CONF_PARAM(53, CPortRecordPAD, p53, ""),
    CONF_PARAM(54, CPortRecordPAD, p54, ""),
    CONF_PARAM(55, CPortRecordPAD, p55, ""),
    CONF_PARAM(56, CPortRecordPAD, p56, ""),
    CONF_PARAM(57, CPortRecordPAD, p57, ""),
};
inline constexpr CConfParamDesc kParamsLPAD[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordLPAD, p7, ""),
    CONF_PARAM(8, CPortRecordLPAD, p8, ""),
};
// The table has 14 entries, numbered 7 to 20.
inline constexpr CConfParamDesc kParamsXTP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordXTP, p7, ""),
    CONF_PARAM(8, CPortRecordXTP, p8, ""),
    CONF_PARAM(9, CPortRecordXTP, p9, ""),
    CONF_PARAM(10, CPortRecordXTP, p10, ""),
    CONF_PARAM(11, CPortRecordXTP, p11, ""),
    CONF_PARAM(12, CPortRecordXTP, p12, ""),
    CONF_PARAM(13, CPortRecordXTP, p13, ""),
    CONF_PARAM(14, CPortRecordXTP, p14, ""),
    CONF_PARAM(15, CPortRecordXTP, p15, ""),
    CONF_PARAM(16, CPortRecordXTP, p16, ""),
    CONF_PARAM(17, CPortRecordXTP, p17, ""),
    CONF_PARAM(18, CPortRecordXTP, p18, ""),
    CONF_PARAM(19, CPortRecordXTP, p19, ""),
    CONF_PARAM(20, CPortRecordXTP, p20, ""),
};
// The table has 8 entries, numbered 7 to 14.
inline constexpr CConfParamDesc kParamsIOHUB[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIOHUB, p7, ""),
    CONF_PARAM(8, CPortRecordIOHUB, p8, ""),
    CONF_PARAM(9, CPortRecordIOHUB, p9, ""),
    CONF_PARAM(10, CPortRecordIOHUB, p10, ""),
    CONF_PARAM(11, CPortRecordIOHUB, p11, ""),
    CONF_PARAM(12, CPortRecordIOHUB, p12, ""),
    CONF_PARAM(13, CPortRecordIOHUB, p13, ""),
    CONF_PARAM(14, CPortRecordIOHUB, p14, ""),
};
// The table has 9 entries, numbered 7 to 15.
inline constexpr CConfParamDesc kParamsMFIO[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordMFIO, p7, ""),
    CONF_PARAM(8, CPortRecordMFIO, p8, ""),
    CONF_PARAM(9, CPortRecordMFIO, p9, ""),
    CONF_PARAM(10, CPortRecordMFIO, p10, ""),
    CONF_PARAM(11, CPortRecordMFIO, p11, ""),
    CONF_PARAM(12, CPortRecordMFIO, p12, ""),
    CONF_PARAM(13, CPortRecordMFIO, p13, ""),
    CONF_PARAM(14, CPortRecordMFIO, p14, ""),
    CONF_PARAM(15, CPortRecordMFIO, p15, ""),
};
// The table has 5 entries, numbered 7 to 11.
inline constexpr CConfParamDesc kParamsMFTEMP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordMFTEMP, p7, ""),
    CONF_PARAM(8, CPortRecordMFTEMP, p8, ""),
    CONF_PARAM(9, CPortRecordMFTEMP, p9, ""),
    CONF_PARAM(10, CPortRecordMFTEMP, p10, ""),
    CONF_PARAM(11, CPortRecordMFTEMP, p11, ""),
};
inline constexpr CConfParamDesc kParamsSYSCTL[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSYSCTL, p7, ""),
    CONF_PARAM(8, CPortRecordSYSCTL, p8, ""),
};
// This is the only table in this file that passes a non-empty argument to CONF_PORT_HEAD_PARAMS.
// Among its 18 entries, only p21 and p24 carry empty name strings.
inline constexpr CConfParamDesc kParamsVS[] = {
    CONF_PORT_HEAD_PARAMS("LOG"),
    CONF_PARAM(7, CPortRecordVS, p7, "ACT"),
    CONF_PARAM(8, CPortRecordVS, p8, "max-rvs"),
    CONF_PARAM(9, CPortRecordVS, p9, "max-cam"),
    CONF_PARAM(10, CPortRecordVS, p10, "max-live"),
    CONF_PARAM(11, CPortRecordVS, p11, "TOS"),
    CONF_PARAM(12, CPortRecordVS, p12, "wdir"),
    CONF_PARAM(13, CPortRecordVS, p13, "storage-wdir"),
    CONF_PARAM(14, CPortRecordVS, p14, "SRORAGE"),
    CONF_PARAM(15, CPortRecordVS, p15, "REC-MAXAGE"),
    CONF_PARAM(16, CPortRecordVS, p16, "IDLE-REC-INTERVAL"),
    CONF_PARAM(17, CPortRecordVS, p17, "LIVE-REC-DURATION"),
    CONF_PARAM(18, CPortRecordVS, p18, "MIN-ALARM-DURATION"),
    CONF_PARAM(19, CPortRecordVS, p19, "MAX-ALARM-DURATION"),
    CONF_PARAM(20, CPortRecordVS, p20, "ALARM-HOLDOFF"),
    CONF_PARAM(21, CPortRecordVS, p21, ""),
    CONF_PARAM(22, CPortRecordVS, p22, "tcp-rwin"),
    CONF_PARAM(23, CPortRecordVS, p23, "tcp-swin"),
    CONF_PARAM(24, CPortRecordVS, p24, ""),
};
// The table has 20 entries, numbered 7 to 26, in this record's own field order, not ETH's.
inline constexpr CConfParamDesc kParamsETHUSB[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordETHUSB, p7, ""),
    CONF_PARAM(8, CPortRecordETHUSB, p8, ""),
    CONF_PARAM(9, CPortRecordETHUSB, p9, ""),
    CONF_PARAM(10, CPortRecordETHUSB, p10, ""),
    CONF_PARAM(11, CPortRecordETHUSB, p11, ""),
    CONF_PARAM(12, CPortRecordETHUSB, p12, ""),
    CONF_PARAM(13, CPortRecordETHUSB, p13, ""),
    CONF_PARAM(14, CPortRecordETHUSB, p14, ""),
    CONF_PARAM(15, CPortRecordETHUSB, p15, ""),
    CONF_PARAM(16, CPortRecordETHUSB, p16, ""),
    CONF_PARAM(17, CPortRecordETHUSB, p17, ""),
    CONF_PARAM(18, CPortRecordETHUSB, p18, ""),
    CONF_PARAM(19, CPortRecordETHUSB, p19, ""),
    CONF_PARAM(20, CPortRecordETHUSB, p20, ""),
    CONF_PARAM(21, CPortRecordETHUSB, p21, ""),
    CONF_PARAM(22, CPortRecordETHUSB, p22, ""),
    CONF_PARAM(23, CPortRecordETHUSB, p23, ""),
    CONF_PARAM(24, CPortRecordETHUSB, p24, ""),
    CONF_PARAM(25, CPortRecordETHUSB, p25, ""),
    CONF_PARAM(26, CPortRecordETHUSB, p26, ""),
};
// The table has 5 entries, numbered 7 to 11.
inline constexpr CConfParamDesc kParamsLUA[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordLUA, p7, ""),
    CONF_PARAM(8, CPortRecordLUA, p8, ""),
    CONF_PARAM(9, CPortRecordLUA, p9, ""),
    CONF_PARAM(10, CPortRecordLUA, p10, ""),
    CONF_PARAM(11, CPortRecordLUA, p11, ""),
};
// The table has 14 entries, numbered 7 to 20.
inline constexpr CConfParamDesc kParamsUPS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordUPS, p7, ""),
    CONF_PARAM(8, CPortRecordUPS, p8, ""),
    CONF_PARAM(9, CPortRecordUPS, p9, ""),
    CONF_PARAM(10, CPortRecordUPS, p10, ""),
    CONF_PARAM(11, CPortRecordUPS, p11, ""),
    CONF_PARAM(12, CPortRecordUPS, p12, ""),
    CONF_PARAM(13, CPortRecordUPS, p13, ""),
    CONF_PARAM(14, CPortRecordUPS, p14, ""),
    CONF_PARAM(15, CPortRecordUPS, p15, ""),
    CONF_PARAM(16, CPortRecordUPS, p16, ""),
    CONF_PARAM(17, CPortRecordUPS, p17, ""),
    CONF_PARAM(18, CPortRecordUPS, p18, ""),
    CONF_PARAM(19, CPortRecordUPS, p19, ""),
    CONF_PARAM(20, CPortRecordUPS, p20, ""),
};
// The single entry, number 7, covers the whole 32-byte block.
inline constexpr CConfParamDesc kParamsASYNCU[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordASYNCU, p7, ""),
};
inline constexpr CConfParamDesc kParamsKNX[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordKNX, p7, ""),
    CONF_PARAM(8, CPortRecordKNX, p8, ""),
};
// The table has 8 entries, numbered 7 to 14, over a layout that differs from IOHUB's.
inline constexpr CConfParamDesc kParamsIO[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIO, p7, ""),
    CONF_PARAM(8, CPortRecordIO, p8, ""),
    CONF_PARAM(9, CPortRecordIO, p9, ""),
    CONF_PARAM(10, CPortRecordIO, p10, ""),
    CONF_PARAM(11, CPortRecordIO, p11, ""),
    CONF_PARAM(12, CPortRecordIO, p12, ""),
    CONF_PARAM(13, CPortRecordIO, p13, ""),
    CONF_PARAM(14, CPortRecordIO, p14, ""),
};
// The table has 6 entries, numbered 7 to 12, and the 272-byte p12 is one parameter.
inline constexpr CConfParamDesc kParamsETHMOD[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordETHMOD, p7, ""),
    CONF_PARAM(8, CPortRecordETHMOD, p8, ""),
    CONF_PARAM(9, CPortRecordETHMOD, p9, ""),
    CONF_PARAM(10, CPortRecordETHMOD, p10, ""),
    CONF_PARAM(11, CPortRecordETHMOD, p11, ""),
    CONF_PARAM(12, CPortRecordETHMOD, p12, ""),
};
