// Record layouts and descriptor tables of the network service, traffic analyzer and alarm port blocks.
// The record images are stored whole in the configuration file: every offset is file format.
#pragma once

#include "confdb/ports/port_record_head.h"

#pragma pack(push, 1)

// Smtp port, type 141.
struct CPortRecordSMTP {
    // Packed, so the fields follow the 10-byte head without padding: p7 at 10, p8 at 11, p16 at
    // 21, p17 at 86, p27 at 242, p31 at 383, p43 at 539 and p46 at 665, ending at 669. Changing
    // any field's width shifts every later offset of the stored image.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint16_t p13;
    uint8_t p14;
    uint8_t p15;
    uint8_t p16[65];
    uint8_t p17[129];
    uint16_t p18;
    uint8_t p19[8];
    uint8_t p20;
    uint32_t p21;
    uint16_t p22;
    uint16_t p23;
    uint16_t p24;
    uint32_t p25;
    uint16_t p26;
    // 134 bytes at 242; the Pop3 record's p16 has the same width.
    uint8_t p27[134];
    uint32_t p28;
    uint8_t p29;
    uint16_t p30;
    uint8_t p31[65];
    uint8_t p32[65];
    uint8_t p33;
    uint8_t p34;
    uint8_t p35;
    uint8_t p36;
    uint32_t p37;
    uint16_t p38;
    uint8_t p39[13];
    uint8_t p40;
    uint8_t p41;
    uint8_t p42;
    uint8_t p43[61];
    uint8_t p44[61];
    uint32_t p45;
    uint32_t p46;
};

// Ppp port, type 146.
struct CPortRecordPPP {
    // Offsets: p7 at 10, p20 at 34, p22 at 156, p30 at 198, p40 at 297, p46 at 389, p57 at 487 and
    // p62 at 499, ending at 507. The groups p30..p33 and p40..p43 have the same widths (25, 23, 21
    // and 21 bytes), starting at 198 and 297.
    CPortRecordHead head;
    uint16_t p7;
    uint8_t p8;
    uint8_t p9;
    uint16_t p10;
    uint16_t p11;
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    uint16_t p15;
    uint16_t p16;
    uint16_t p17;
    uint16_t p18;
    uint16_t p19;
    uint8_t p20[61];
    uint8_t p21[61];
    uint8_t p22[33];
    uint16_t p23;
    uint8_t p24;
    uint8_t p25;
    uint16_t p26;
    uint8_t p27;
    uint8_t p28;
    uint8_t p29;
    uint8_t p30[25];
    uint8_t p31[23];
    uint8_t p32[21];
    uint8_t p33[21];
    uint8_t p34;
    uint8_t p35;
    uint16_t p36;
    uint16_t p37;
    uint16_t p38;
    uint8_t p39;
    uint8_t p40[25];
    uint8_t p41[23];
    uint8_t p42[21];
    uint8_t p43[21];
    uint8_t p44;
    uint8_t p45;
    uint8_t p46[20];
    uint8_t p47[33];
    uint8_t p48[33];
    uint8_t p49;
    uint16_t p50;
    uint8_t p51;
    uint16_t p52;
    uint8_t p53;
    uint8_t p54;
    uint16_t p55;
    uint16_t p56;
    uint8_t p57[5];
    uint16_t p58;
    uint16_t p59;
    uint16_t p60;
    uint8_t p61;
    uint8_t p62[8];
};

// Tcp port, type 152.
struct CPortRecordTCP {
    // Traced: 10 bytes of head, p7 (2 bytes) at 10, p8 at 12, p9 (2 bytes) at 13, unaligned as
    // packing allows, and p10 (10 bytes) at 15. So 10 + 2 + 1 + 2 + 10 = 25.
    CPortRecordHead head;
    uint16_t p7;
    uint8_t p8;
    uint16_t p9;
    uint8_t p10[10];
};

// Udp port, type 153.
struct CPortRecordUDP {
    // p7 and p8 sit where they sit in the Tcp record. Then p9 (one byte) at 13 and p10 (eight
    // bytes) at 14: 10 + 2 + 1 + 1 + 8 = 22.
    CPortRecordHead head;
    uint16_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10[8];
};

// Snmp port, type 155.
struct CPortRecordSNMP {
    // p10 is 33 bytes at 14. p13 and p14 are four bytes each at 49 and 53, p18 is at 60 and p19 at
    // 64, ending at 66.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint8_t p10[33];
    uint8_t p11;
    uint8_t p12;
    uint32_t p13;
    uint32_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint32_t p18;
    uint16_t p19;
};

// Http port, type 156.
struct CPortRecordHTTP {
    // p9, p10 and p11 are 129 bytes each at 13, 142 and 271. p26 is 129 bytes at 431, p27 and p28
    // are 70 bytes each at 560 and 630, and p29 is 16 bytes at 700, ending at 716.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9[129];
    uint8_t p10[129];
    uint8_t p11[129];
    uint16_t p12;
    uint32_t p13;
    uint32_t p14;
    uint8_t p15;
    uint16_t p16;
    uint32_t p17;
    uint8_t p18;
    uint8_t p19;
    uint16_t p20;
    uint16_t p21;
    uint32_t p22;
    uint8_t p23;
    uint16_t p24;
    uint8_t p25;
    uint8_t p26[129];
    uint8_t p27[70];
    uint8_t p28[70];
    uint8_t p29[16];
};

// Sntp port, type 157.
struct CPortRecordSNTP {
    // p10 at 14, p13 at 20, p18 at 31, and p20..p22 four bytes each at 37, 41 and 45. p23 is eight
    // bytes at 49, ending at 57.
    CPortRecordHead head;
    uint16_t p7;
    uint8_t p8;
    uint8_t p9;
    uint32_t p10;
    uint8_t p11;
    uint8_t p12;
    uint32_t p13;
    uint16_t p14;
    uint8_t p15;
    uint16_t p16;
    uint16_t p17;
    uint32_t p18;
    uint16_t p19;
    uint32_t p20;
    uint32_t p21;
    uint32_t p22;
    uint8_t p23[8];
};

// PLinkE port, type 159.
struct CPortRecordPLINKE {
    // p20 and p21 are four bytes at 29 and 33, and p24 is seven bytes at 40. p28/p29 sit at 53/57
    // and p35/p36 at 70/74. p39/p40 are 9 bytes at 80/89, p42/p43 are 71 bytes at 99/170, and p44
    // is 16 bytes at 241, ending at 257.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint16_t p10;
    uint16_t p11;
    uint16_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15;
    uint16_t p16;
    uint16_t p17;
    uint16_t p18;
    uint8_t p19;
    uint32_t p20;
    uint32_t p21;
    uint16_t p22;
    uint8_t p23;
    uint8_t p24[7];
    uint16_t p25;
    uint16_t p26;
    uint16_t p27;
    uint32_t p28;
    uint32_t p29;
    uint16_t p30;
    uint8_t p31;
    uint16_t p32;
    uint16_t p33;
    uint16_t p34;
    uint32_t p35;
    uint32_t p36;
    uint8_t p37;
    uint8_t p38;
    uint8_t p39[9];
    uint8_t p40[9];
    uint8_t p41;
    uint8_t p42[71];
    uint8_t p43[71];
    uint8_t p44[16];
};

// Ssl port, type 164.
struct CPortRecordSSL {
    // p11 is 65 bytes at 16, p12 is 129 at 81, p15 is 129 at 212, and p16 is 32 bytes at 341, so
    // 341 + 32 = 373.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint16_t p9;
    uint16_t p10;
    uint8_t p11[65];
    uint8_t p12[129];
    uint8_t p13;
    uint8_t p14;
    uint8_t p15[129];
    uint8_t p16[32];
};

// Trfa port, type 165.
struct CPortRecordTRFA {
    // p9 is 129 bytes at 13. From 146 come ten pairs of a 24-byte and a 17-byte field (p13/p14 to
    // p31/p32), 41 bytes per pair, so pair k (0..9) starts at 146 + 41k and the last ends at 556.
    // p33..p37 are single bytes and p38 is seven bytes at 561, ending at 568.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9[129];
    uint8_t p10;
    uint8_t p11;
    uint16_t p12;
    // The first 24/17 pair starts here at 146; p15 starts at 187 and p17 at 228, each pair 41
    // bytes further on.
    uint8_t p13[24];
    uint8_t p14[17];
    uint8_t p15[24];
    uint8_t p16[17];
    uint8_t p17[24];
    uint8_t p18[17];
    uint8_t p19[24];
    uint8_t p20[17];
    uint8_t p21[24];
    uint8_t p22[17];
    uint8_t p23[24];
    uint8_t p24[17];
    uint8_t p25[24];
    uint8_t p26[17];
    uint8_t p27[24];
    uint8_t p28[17];
    uint8_t p29[24];
    uint8_t p30[17];
    uint8_t p31[24];
    uint8_t p32[17];
    uint8_t p33;
    uint8_t p34;
    uint8_t p35;
    uint8_t p36;
    uint8_t p37;
    uint8_t p38[7];
};

// PoeCli port, type 168.
struct CPortRecordPOECLI {
    // p18 is six bytes at 27, p21 is at 35, and p28 is eight bytes at 43, ending at 51.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint16_t p11;
    uint8_t p12;
    uint8_t p13;
    uint16_t p14;
    uint8_t p15;
    uint16_t p16;
    uint8_t p17;
    uint8_t p18[6];
    uint8_t p19;
    uint8_t p20;
    uint16_t p21;
    uint8_t p22;
    uint8_t p23;
    uint8_t p24;
    uint8_t p25;
    uint8_t p26;
    uint8_t p27;
    uint8_t p28[8];
};

// PoeAc port, type 169.
struct CPortRecordPOEAC {
    // p9 is 33 bytes at 12, p10 is at 45 and p14 at 50, and p20 is twelve bytes at 57, ending at
    // 69.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint8_t p9[33];
    uint16_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint16_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    uint8_t p20[12];
};

// Ftp port, type 171.
struct CPortRecordFTPSRV {
    // p13 is four bytes at 20, and p17..p25 are nine single bytes at 29..37. p26 is at 38, p27 is
    // 129 bytes at 40, p28 and p29 are at 169 and 173, and p30 is 16 bytes at 177, ending at 193.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint16_t p9;
    uint16_t p10;
    uint16_t p11;
    uint16_t p12;
    uint32_t p13;
    uint8_t p14;
    uint16_t p15;
    uint16_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    uint8_t p20;
    uint8_t p21;
    uint8_t p22;
    uint8_t p23;
    uint8_t p24;
    uint8_t p25;
    uint16_t p26;
    uint8_t p27[129];
    uint32_t p28;
    uint32_t p29;
    uint8_t p30[16];
};

// Telnet port, type 185.
struct CPortRecordTELNET {
    // p9 and p10 are 17 bytes at 13 and 30, and p11 is 34 bytes at 47. p16 is at 86, p17 is 13
    // bytes at 102 and p18 at 115. p25/p26 sit at 128/132, and p27 is twelve bytes at 136, ending
    // at 148. p7 to p21 have the same types and offsets as in the Ssh record.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9[17];
    uint8_t p10[17];
    uint8_t p11[34];
    uint8_t p12;
    uint8_t p13;
    uint16_t p14;
    uint8_t p15;
    uint8_t p16[16];
    uint8_t p17[13];
    uint32_t p18;
    uint8_t p19;
    uint8_t p20;
    uint16_t p21;
    uint16_t p22;
    uint8_t p23;
    uint16_t p24;
    uint32_t p25;
    uint32_t p26;
    uint8_t p27[12];
};

// Ssh port, type 190.
struct CPortRecordSSH {
    // Matches the Telnet record up to p21, which ends at 123. Then p22 at 123, p23 at 124, p24
    // (129 bytes) at 125, p25 at 254, p27..p31 two bytes each from 257, p32/p33 at 267/271, and
    // p34 (twelve bytes) at 275, ending at 287.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9[17];
    uint8_t p10[17];
    uint8_t p11[34];
    uint8_t p12;
    uint8_t p13;
    uint16_t p14;
    uint8_t p15;
    uint8_t p16[16];
    uint8_t p17[13];
    uint32_t p18;
    uint8_t p19;
    uint8_t p20;
    uint16_t p21;
    uint8_t p22;
    uint8_t p23;
    // The only wide field after the part shared with Telnet, from 125 to 254.
    uint8_t p24[129];
    uint16_t p25;
    uint8_t p26;
    uint16_t p27;
    uint16_t p28;
    uint16_t p29;
    uint16_t p30;
    uint16_t p31;
    uint32_t p32;
    uint32_t p33;
    uint8_t p34[12];
};

// Pop3 port, type 193.
struct CPortRecordPOP3 {
    // p12 is 65 bytes at 17, p13 is 129 at 82, p14 is at 211, p16 is 134 bytes at 216 and p17 at
    // 350. p20/p21 sit at 357/361, and p22 is eight bytes at 365, ending at 373. This is the same
    // total as the Ssl record with a different layout.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint16_t p10;
    uint8_t p11;
    uint8_t p12[65];
    uint8_t p13[129];
    uint32_t p14;
    uint8_t p15;
    uint8_t p16[134];
    uint32_t p17;
    uint8_t p18;
    uint16_t p19;
    uint32_t p20;
    uint32_t p21;
    uint8_t p22[8];
};

// X509 port, type 194.
struct CPortRecordX509 {
    // p11..p13 are 129 bytes each at 17, 146 and 275, and p14 is 65 bytes at 404, ending at 469.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint8_t p11[129];
    uint8_t p12[129];
    uint8_t p13[129];
    uint8_t p14[65];
};

// Radius port, type 197.
struct CPortRecordRADIUS {
    // p12 is at 17, p13 is 65 bytes at 21, p18 is 129 at 98, p19 at 227, and p21 is 129 at 233,
    // ending at 362.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11;
    uint32_t p12;
    uint8_t p13[65];
    uint32_t p14;
    uint16_t p15;
    uint32_t p16;
    uint16_t p17;
    // Parameter 18, like 21, is checked against the Radius character rule in port_secrets.cpp. Its
    // 129 bytes equal fieldSize + 1 for a fieldSize of 128.
    uint8_t p18[129];
    uint32_t p19;
    uint16_t p20;
    uint8_t p21[129];
};

// UPnPC port, type 201.
struct CPortRecordUPNPC {
    // p14/p15 sit at 21/25, and p16 is twelve bytes at 29, ending at 41.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint8_t p10;
    uint16_t p11;
    uint8_t p12;
    uint16_t p13;
    uint32_t p14;
    uint32_t p15;
    uint8_t p16[12];
};

// UPnPS port, type 202.
struct CPortRecordUPNPS {
    // p7..p11 sit where they do in the Upnpc record (10, 11, 13, 15, 16). Then p12..p14 at 18, 20
    // and 22, p15 (129 bytes) at 24, p16 at 153, p18/p19 at 158/162, and p20 (twelve bytes) at
    // 166, ending at 178.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint8_t p10;
    uint16_t p11;
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    uint8_t p15[129];
    uint32_t p16;
    uint8_t p17;
    uint32_t p18;
    uint32_t p19;
    uint8_t p20[12];
};

// Opc port, type 203.
struct CPortRecordOPC {
    // p12 is 33 bytes at 19, p15/p16 sit at 56/60, and p17 is twelve bytes at 64, ending at 76.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint16_t p11;
    uint8_t p12[33];
    uint16_t p13;
    uint16_t p14;
    uint32_t p15;
    uint32_t p16;
    uint8_t p17[12];
};

// SysLog port, type 204.
struct CPortRecordSYSLOG {
    // p12 at 18, p13 (33 bytes) at 22, p14/p15 at 55/59, and p17..p20 four bytes each from 64. p22
    // is at 81 and p23 is eight bytes at 85, ending at 93.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint16_t p10;
    uint16_t p11;
    uint32_t p12;
    uint8_t p13[33];
    uint32_t p14;
    uint32_t p15;
    uint8_t p16;
    uint32_t p17;
    uint32_t p18;
    uint32_t p19;
    uint32_t p20;
    uint8_t p21;
    uint32_t p22;
    uint8_t p23[8];
};

// Tftp port, type 211.
struct CPortRecordTFTP {
    // p13 is at 18, p15 is 129 bytes at 23, and p16 is the last byte at 152, ending at 153.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint32_t p13;
    uint8_t p14;
    uint8_t p15[129];
    uint8_t p16;
};

// Alarm port, type 212.
struct CPortRecordALARM {
    // p10 is 129 bytes at 14 and p12 is 130 at 144. p14 is 24 at 275, p15/p16 are 17 at 299/316,
    // p17 is 23 at 333 and p18 is 25 at 356. p20 is 49 at 382, ending at 431.
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint8_t p10[129];
    uint8_t p11;
    // 130 bytes, a width no other field of these records has.
    uint8_t p12[130];
    uint8_t p13;
    uint8_t p14[24];
    uint8_t p15[17];
    uint8_t p16[17];
    uint8_t p17[23];
    uint8_t p18[25];
    uint8_t p19;
    uint8_t p20[49];
};

// Ldap port, type 217.
struct CPortRecordLDAP {
    // Opens with three u16 fields at 10, 12 and 14. p13 is at 20 and p19/p20 are 129 bytes at
    // 32/161. p21 is at 290, p31/p32 at 308/312, p34/p35 at 318/322, and p36 is two bytes at 326,
    // ending at 328.
    CPortRecordHead head;
    uint16_t p7;
    uint16_t p8;
    uint16_t p9;
    uint8_t p10;
    uint8_t p11;
    uint16_t p12;
    uint32_t p13;
    uint8_t p14;
    uint16_t p15;
    uint16_t p16;
    uint16_t p17;
    uint8_t p18;
    uint8_t p19[129];
    uint8_t p20[129];
    uint32_t p21;
    uint8_t p22;
    uint8_t p23;
    uint8_t p24;
    uint16_t p25;
    uint16_t p26;
    uint16_t p27;
    uint16_t p28;
    uint8_t p29;
    uint16_t p30;
    uint32_t p31;
    uint32_t p32;
    uint16_t p33;
    uint32_t p34;
    uint32_t p35;
    uint16_t p36;
};

// Script port, type 228.
struct CPortRecordSCRIPT {
    // p8 is 129 bytes at 11, p9..p12 sit at 140..143, and p13 is 14 bytes at 144, ending at 158.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8[129];
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13[14];
};

// ProvC port, type 236.
struct CPortRecordPROVCLI {
    // After a four-byte p7 at 10 come three groups, each a 70-byte field, a 129-byte field and a
    // u16, 201 bytes per group, at 23, 224 and 425. p22 is 80 bytes at 626, ending at 706.
    CPortRecordHead head;
    // The only record here whose first field after the head is four bytes wide.
    uint32_t p7;
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint16_t p11;
    uint8_t p12;
    uint8_t p13[70];
    uint8_t p14[129];
    uint16_t p15;
    uint8_t p16[70];
    uint8_t p17[129];
    uint16_t p18;
    uint8_t p19[70];
    uint8_t p20[129];
    uint16_t p21;
    uint8_t p22[80];
};

// ProvS port, type 237.
struct CPortRecordPROVSRV {
    // p8 is 129 bytes at 11, p9 at 140, p12 at 146, and p13 is 80 bytes at 148, ending at 228.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8[129];
    uint32_t p9;
    uint8_t p10;
    uint8_t p11;
    uint16_t p12;
    uint8_t p13[80];
};

#pragma pack(pop)

// Each check pins the packed sum of its record; for example, Udp is 10 + 2 + 1 + 1 + 8 = 22. A
// width change stops the build here, and the layout check in port_types.cpp separately demands
// that the descriptor rows end at this same size.
static_assert(sizeof(CPortRecordSMTP) == 669);
static_assert(sizeof(CPortRecordPPP) == 507);
static_assert(sizeof(CPortRecordTCP) == 25);
static_assert(sizeof(CPortRecordUDP) == 22);
static_assert(sizeof(CPortRecordSNMP) == 66);
static_assert(sizeof(CPortRecordHTTP) == 716);
static_assert(sizeof(CPortRecordSNTP) == 57);
static_assert(sizeof(CPortRecordPLINKE) == 257);
static_assert(sizeof(CPortRecordSSL) == 373);
static_assert(sizeof(CPortRecordTRFA) == 568);
static_assert(sizeof(CPortRecordPOECLI) == 51);
static_assert(sizeof(CPortRecordPOEAC) == 69);
static_assert(sizeof(CPortRecordFTPSRV) == 193);
static_assert(sizeof(CPortRecordTELNET) == 148);
static_assert(sizeof(CPortRecordSSH) == 287);
static_assert(sizeof(CPortRecordPOP3) == 373);
static_assert(sizeof(CPortRecordX509) == 469);
static_assert(sizeof(CPortRecordRADIUS) == 362);
static_assert(sizeof(CPortRecordUPNPC) == 41);
static_assert(sizeof(CPortRecordUPNPS) == 178);
static_assert(sizeof(CPortRecordOPC) == 76);
static_assert(sizeof(CPortRecordSYSLOG) == 93);
static_assert(sizeof(CPortRecordTFTP) == 153);
static_assert(sizeof(CPortRecordALARM) == 431);
static_assert(sizeof(CPortRecordLDAP) == 328);
static_assert(sizeof(CPortRecordSCRIPT) == 158);
static_assert(sizeof(CPortRecordPROVCLI) == 706);
static_assert(sizeof(CPortRecordPROVSRV) == 228);

// Six head rows, then one row per field, each with its field's number as id: 46 rows. The layout
// check requires ids 1..46 without repeats, non-null keywords (empty ones pass) and the last row
// ending at 669.
inline constexpr CConfParamDesc kParamsSMTP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSMTP, p7, ""),
    CONF_PARAM(8, CPortRecordSMTP, p8, ""),
    CONF_PARAM(9, CPortRecordSMTP, p9, ""),
    CONF_PARAM(10, CPortRecordSMTP, p10, ""),
    CONF_PARAM(11, CPortRecordSMTP, p11, ""),
    CONF_PARAM(12, CPortRecordSMTP, p12, ""),
    CONF_PARAM(13, CPortRecordSMTP, p13, ""),
    CONF_PARAM(14, CPortRecordSMTP, p14, ""),
    CONF_PARAM(15, CPortRecordSMTP, p15, ""),
    CONF_PARAM(16, CPortRecordSMTP, p16, ""),
    CONF_PARAM(17, CPortRecordSMTP, p17, ""),
    CONF_PARAM(18, CPortRecordSMTP, p18, ""),
    CONF_PARAM(19, CPortRecordSMTP, p19, ""),
    CONF_PARAM(20, CPortRecordSMTP, p20, ""),
    CONF_PARAM(21, CPortRecordSMTP, p21, ""),
    CONF_PARAM(22, CPortRecordSMTP, p22, ""),
    CONF_PARAM(23, CPortRecordSMTP, p23, ""),
    CONF_PARAM(24, CPortRecordSMTP, p24, ""),
    CONF_PARAM(25, CPortRecordSMTP, p25, ""),
    CONF_PARAM(26, CPortRecordSMTP, p26, ""),
    CONF_PARAM(27, CPortRecordSMTP, p27, ""),
    CONF_PARAM(28, CPortRecordSMTP, p28, ""),
    CONF_PARAM(29, CPortRecordSMTP, p29, ""),
    CONF_PARAM(30, CPortRecordSMTP, p30, ""),
    CONF_PARAM(31, CPortRecordSMTP, p31, ""),
    CONF_PARAM(32, CPortRecordSMTP, p32, ""),
    CONF_PARAM(33, CPortRecordSMTP, p33, ""),
    CONF_PARAM(34, CPortRecordSMTP, p34, ""),
    CONF_PARAM(35, CPortRecordSMTP, p35, ""),
    CONF_PARAM(36, CPortRecordSMTP, p36, ""),
    CONF_PARAM(37, CPortRecordSMTP, p37, ""),
    CONF_PARAM(38, CPortRecordSMTP, p38, ""),
    CONF_PARAM(39, CPortRecordSMTP, p39, ""),
    CONF_PARAM(40, CPortRecordSMTP, p40, ""),
    CONF_PARAM(41, CPortRecordSMTP, p41, ""),
    CONF_PARAM(42, CPortRecordSMTP, p42, ""),
    CONF_PARAM(43, CPortRecordSMTP, p43, ""),
    CONF_PARAM(44, CPortRecordSMTP, p44, ""),
    CONF_PARAM(45, CPortRecordSMTP, p45, ""),
    CONF_PARAM(46, CPortRecordSMTP, p46, ""),
};
// 62 rows in id and offset order, so p62 at 499 + 8 = 507 is both the last row and the highest
// end.
inline constexpr CConfParamDesc kParamsPPP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordPPP, p7, ""),
    CONF_PARAM(8, CPortRecordPPP, p8, ""),
    CONF_PARAM(9, CPortRecordPPP, p9, ""),
    CONF_PARAM(10, CPortRecordPPP, p10, ""),
    CONF_PARAM(11, CPortRecordPPP, p11, ""),
    CONF_PARAM(12, CPortRecordPPP, p12, ""),
    CONF_PARAM(13, CPortRecordPPP, p13, ""),
    CONF_PARAM(14, CPortRecordPPP, p14, ""),
    CONF_PARAM(15, CPortRecordPPP, p15, ""),
    CONF_PARAM(16, CPortRecordPPP, p16, ""),
    CONF_PARAM(17, CPortRecordPPP, p17, ""),
    CONF_PARAM(18, CPortRecordPPP, p18, ""),
    CONF_PARAM(19, CPortRecordPPP, p19, ""),
    CONF_PARAM(20, CPortRecordPPP, p20, ""),
    CONF_PARAM(21, CPortRecordPPP, p21, ""),
    CONF_PARAM(22, CPortRecordPPP, p22, ""),
    CONF_PARAM(23, CPortRecordPPP, p23, ""),
    CONF_PARAM(24, CPortRecordPPP, p24, ""),
    CONF_PARAM(25, CPortRecordPPP, p25, ""),
    CONF_PARAM(26, CPortRecordPPP, p26, ""),
    CONF_PARAM(27, CPortRecordPPP, p27, ""),
    CONF_PARAM(28, CPortRecordPPP, p28, ""),
    CONF_PARAM(29, CPortRecordPPP, p29, ""),
    CONF_PARAM(30, CPortRecordPPP, p30, ""),
    CONF_PARAM(31, CPortRecordPPP, p31, ""),
    CONF_PARAM(32, CPortRecordPPP, p32, ""),
    CONF_PARAM(33, CPortRecordPPP, p33, ""),
    CONF_PARAM(34, CPortRecordPPP, p34, ""),
    CONF_PARAM(35, CPortRecordPPP, p35, ""),
    CONF_PARAM(36, CPortRecordPPP, p36, ""),
    CONF_PARAM(37, CPortRecordPPP, p37, ""),
    CONF_PARAM(38, CPortRecordPPP, p38, ""),
    CONF_PARAM(39, CPortRecordPPP, p39, ""),
    CONF_PARAM(40, CPortRecordPPP, p40, ""),
    CONF_PARAM(41, CPortRecordPPP, p41, ""),
    CONF_PARAM(42, CPortRecordPPP, p42, ""),
    CONF_PARAM(43, CPortRecordPPP, p43, ""),
    CONF_PARAM(44, CPortRecordPPP, p44, ""),
    CONF_PARAM(45, CPortRecordPPP, p45, ""),
    CONF_PARAM(46, CPortRecordPPP, p46, ""),
    CONF_PARAM(47, CPortRecordPPP, p47, ""),
    CONF_PARAM(48, CPortRecordPPP, p48, ""),
    CONF_PARAM(49, CPortRecordPPP, p49, ""),
    CONF_PARAM(50, CPortRecordPPP, p50, ""),
    CONF_PARAM(51, CPortRecordPPP, p51, ""),
    CONF_PARAM(52, CPortRecordPPP, p52, ""),
    CONF_PARAM(53, CPortRecordPPP, p53, ""),
    CONF_PARAM(54, CPortRecordPPP, p54, ""),
    CONF_PARAM(55, CPortRecordPPP, p55, ""),
    CONF_PARAM(56, CPortRecordPPP, p56, ""),
    CONF_PARAM(57, CPortRecordPPP, p57, ""),
    CONF_PARAM(58, CPortRecordPPP, p58, ""),
    CONF_PARAM(59, CPortRecordPPP, p59, ""),
    CONF_PARAM(60, CPortRecordPPP, p60, ""),
    CONF_PARAM(61, CPortRecordPPP, p61, ""),
    CONF_PARAM(62, CPortRecordPPP, p62, ""),
};
// 10 rows; the last, p10, ends at 15 + 10 = 25.
inline constexpr CConfParamDesc kParamsTCP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordTCP, p7, ""),
    CONF_PARAM(8, CPortRecordTCP, p8, ""),
    CONF_PARAM(9, CPortRecordTCP, p9, ""),
    CONF_PARAM(10, CPortRecordTCP, p10, ""),
};
// 10 rows; p10 ends at 14 + 8 = 22.
inline constexpr CConfParamDesc kParamsUDP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordUDP, p7, ""),
    CONF_PARAM(8, CPortRecordUDP, p8, ""),
    CONF_PARAM(9, CPortRecordUDP, p9, ""),
    CONF_PARAM(10, CPortRecordUDP, p10, ""),
};
// 19 rows; p19 ends at 64 + 2 = 66.
inline constexpr CConfParamDesc kParamsSNMP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSNMP, p7, ""),
    CONF_PARAM(8, CPortRecordSNMP, p8, ""),
    CONF_PARAM(9, CPortRecordSNMP, p9, ""),
    CONF_PARAM(10, CPortRecordSNMP, p10, ""),
    CONF_PARAM(11, CPortRecordSNMP, p11, ""),
    CONF_PARAM(12, CPortRecordSNMP, p12, ""),
    CONF_PARAM(13, CPortRecordSNMP, p13, ""),
    CONF_PARAM(14, CPortRecordSNMP, p14, ""),
    CONF_PARAM(15, CPortRecordSNMP, p15, ""),
    CONF_PARAM(16, CPortRecordSNMP, p16, ""),
    CONF_PARAM(17, CPortRecordSNMP, p17, ""),
    CONF_PARAM(18, CPortRecordSNMP, p18, ""),
    CONF_PARAM(19, CPortRecordSNMP, p19, ""),
};
// The head macro gives parameter 6 the keyword "LOG", and most fields carry keywords. p29, with an
// empty one, is the last row and ends at 700 + 16 = 716. 29 rows.
inline constexpr CConfParamDesc kParamsHTTP[] = {
    CONF_PORT_HEAD_PARAMS("LOG"),
    CONF_PARAM(7, CPortRecordHTTP, p7, "ACT"),
    CONF_PARAM(8, CPortRecordHTTP, p8, "LOGIN-COOKIE-TOUT"),
    CONF_PARAM(9, CPortRecordHTTP, p9, "WDIR"),
    CONF_PARAM(10, CPortRecordHTTP, p10, "START-PAGE"),
    CONF_PARAM(11, CPortRecordHTTP, p11, "SYS-CSS"),
    CONF_PARAM(12, CPortRecordHTTP, p12, "sesnum"),
    CONF_PARAM(13, CPortRecordHTTP, p13, "TCP-RWIN-D"),
    CONF_PARAM(14, CPortRecordHTTP, p14, "TCP-SWIN-D"),
    CONF_PARAM(15, CPortRecordHTTP, p15, "ACT-P"),
    CONF_PARAM(16, CPortRecordHTTP, p16, "tcp-locport-p"),
    CONF_PARAM(17, CPortRecordHTTP, p17, "IPSRC-P"),
    CONF_PARAM(18, CPortRecordHTTP, p18, "IPSRCLIST-P"),
    CONF_PARAM(19, CPortRecordHTTP, p19, "ACT-S"),
    CONF_PARAM(20, CPortRecordHTTP, p20, "tcp-locport-s"),
    CONF_PARAM(21, CPortRecordHTTP, p21, "sesnum-s"),
    CONF_PARAM(22, CPortRecordHTTP, p22, "IPSRC-S"),
    CONF_PARAM(23, CPortRecordHTTP, p23, "IPSRCLIST-S"),
    CONF_PARAM(24, CPortRecordHTTP, p24, "TOS"),
    CONF_PARAM(25, CPortRecordHTTP, p25, "CORS-LIST"),
    CONF_PARAM(26, CPortRecordHTTP, p26, "CHAT-GATEWAY-URL"),
    CONF_PARAM(27, CPortRecordHTTP, p27, "CHAT-SERVER"),
    CONF_PARAM(28, CPortRecordHTTP, p28, "CHAT-DOMAIN"),
    CONF_PARAM(29, CPortRecordHTTP, p29, ""),
};
// 23 rows; p23 ends at 49 + 8 = 57.
inline constexpr CConfParamDesc kParamsSNTP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSNTP, p7, ""),
    CONF_PARAM(8, CPortRecordSNTP, p8, ""),
    CONF_PARAM(9, CPortRecordSNTP, p9, ""),
    CONF_PARAM(10, CPortRecordSNTP, p10, ""),
    CONF_PARAM(11, CPortRecordSNTP, p11, ""),
    CONF_PARAM(12, CPortRecordSNTP, p12, ""),
    CONF_PARAM(13, CPortRecordSNTP, p13, ""),
    CONF_PARAM(14, CPortRecordSNTP, p14, ""),
    CONF_PARAM(15, CPortRecordSNTP, p15, ""),
    CONF_PARAM(16, CPortRecordSNTP, p16, ""),
    CONF_PARAM(17, CPortRecordSNTP, p17, ""),
    CONF_PARAM(18, CPortRecordSNTP, p18, ""),
    CONF_PARAM(19, CPortRecordSNTP, p19, ""),
    CONF_PARAM(20, CPortRecordSNTP, p20, ""),
    CONF_PARAM(21, CPortRecordSNTP, p21, ""),
    CONF_PARAM(22, CPortRecordSNTP, p22, ""),
    CONF_PARAM(23, CPortRecordSNTP, p23, ""),
};
// 44 rows mixing keyworded and empty rows; parameter 6 keeps an empty keyword here. p44 ends at
// 241 + 16 = 257.
inline constexpr CConfParamDesc kParamsPLINKE[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordPLINKE, p7, "MODE"),
    CONF_PARAM(8, CPortRecordPLINKE, p8, "PATH"),
    CONF_PARAM(9, CPortRecordPLINKE, p9, "MPX"),
    CONF_PARAM(10, CPortRecordPLINKE, p10, ""),
    CONF_PARAM(11, CPortRecordPLINKE, p11, ""),
    CONF_PARAM(12, CPortRecordPLINKE, p12, ""),
    CONF_PARAM(13, CPortRecordPLINKE, p13, ""),
    CONF_PARAM(14, CPortRecordPLINKE, p14, ""),
    CONF_PARAM(15, CPortRecordPLINKE, p15, ""),
    CONF_PARAM(16, CPortRecordPLINKE, p16, "RS-BUF"),
    CONF_PARAM(17, CPortRecordPLINKE, p17, "V-TOUT"),
    CONF_PARAM(18, CPortRecordPLINKE, p18, "D-TOUT"),
    CONF_PARAM(19, CPortRecordPLINKE, p19, ""),
    CONF_PARAM(20, CPortRecordPLINKE, p20, "LOCIP"),
    CONF_PARAM(21, CPortRecordPLINKE, p21, "LOCIP2"),
    CONF_PARAM(22, CPortRecordPLINKE, p22, "LOCPORT"),
    CONF_PARAM(23, CPortRecordPLINKE, p23, "V-OPT"),
    CONF_PARAM(24, CPortRecordPLINKE, p24, ""),
    CONF_PARAM(25, CPortRecordPLINKE, p25, "REMPORT"),
    CONF_PARAM(26, CPortRecordPLINKE, p26, "OUT"),
    CONF_PARAM(27, CPortRecordPLINKE, p27, "OUT2"),
    CONF_PARAM(28, CPortRecordPLINKE, p28, "ID"),
    CONF_PARAM(29, CPortRecordPLINKE, p29, "CLI-ID"),
    CONF_PARAM(30, CPortRecordPLINKE, p30, ""),
    CONF_PARAM(31, CPortRecordPLINKE, p31, ""),
    CONF_PARAM(32, CPortRecordPLINKE, p32, "V-TOS"),
    CONF_PARAM(33, CPortRecordPLINKE, p33, "D-TOS"),
    CONF_PARAM(34, CPortRecordPLINKE, p34, "C-TOS"),
    CONF_PARAM(35, CPortRecordPLINKE, p35, "GW"),
    CONF_PARAM(36, CPortRecordPLINKE, p36, "GW2"),
    CONF_PARAM(37, CPortRecordPLINKE, p37, "CR"),
    CONF_PARAM(38, CPortRecordPLINKE, p38, "CRKEY"),
    CONF_PARAM(39, CPortRecordPLINKE, p39, "IP-FILTER"),
    CONF_PARAM(40, CPortRecordPLINKE, p40, "IP-FILTER2"),
    CONF_PARAM(41, CPortRecordPLINKE, p41, "V-RED"),
    CONF_PARAM(42, CPortRecordPLINKE, p42, "REMIP"),
    CONF_PARAM(43, CPortRecordPLINKE, p43, "REMIP2"),
    CONF_PARAM(44, CPortRecordPLINKE, p44, ""),
};
// 16 rows; p16 ends at 341 + 32 = 373.
inline constexpr CConfParamDesc kParamsSSL[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSSL, p7, ""),
    CONF_PARAM(8, CPortRecordSSL, p8, ""),
    CONF_PARAM(9, CPortRecordSSL, p9, ""),
    CONF_PARAM(10, CPortRecordSSL, p10, ""),
    CONF_PARAM(11, CPortRecordSSL, p11, ""),
    CONF_PARAM(12, CPortRecordSSL, p12, ""),
    CONF_PARAM(13, CPortRecordSSL, p13, ""),
    CONF_PARAM(14, CPortRecordSSL, p14, ""),
    CONF_PARAM(15, CPortRecordSSL, p15, ""),
    CONF_PARAM(16, CPortRecordSSL, p16, ""),
};
// 38 rows; p38 ends at 561 + 7 = 568.
inline constexpr CConfParamDesc kParamsTRFA[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordTRFA, p7, ""),
    CONF_PARAM(8, CPortRecordTRFA, p8, ""),
    CONF_PARAM(9, CPortRecordTRFA, p9, ""),
    CONF_PARAM(10, CPortRecordTRFA, p10, ""),
    CONF_PARAM(11, CPortRecordTRFA, p11, ""),
    CONF_PARAM(12, CPortRecordTRFA, p12, ""),
    CONF_PARAM(13, CPortRecordTRFA, p13, ""),
    CONF_PARAM(14, CPortRecordTRFA, p14, ""),
    CONF_PARAM(15, CPortRecordTRFA, p15, ""),
    CONF_PARAM(16, CPortRecordTRFA, p16, ""),
    CONF_PARAM(17, CPortRecordTRFA, p17, ""),
    CONF_PARAM(18, CPortRecordTRFA, p18, ""),
    CONF_PARAM(19, CPortRecordTRFA, p19, ""),
    CONF_PARAM(20, CPortRecordTRFA, p20, ""),
    CONF_PARAM(21, CPortRecordTRFA, p21, ""),
    CONF_PARAM(22, CPortRecordTRFA, p22, ""),
    CONF_PARAM(23, CPortRecordTRFA, p23, ""),
    CONF_PARAM(24, CPortRecordTRFA, p24, ""),
    CONF_PARAM(25, CPortRecordTRFA, p25, ""),
    CONF_PARAM(26, CPortRecordTRFA, p26, ""),
    CONF_PARAM(27, CPortRecordTRFA, p27, ""),
    CONF_PARAM(28, CPortRecordTRFA, p28, ""),
    CONF_PARAM(29, CPortRecordTRFA, p29, ""),
    CONF_PARAM(30, CPortRecordTRFA, p30, ""),
    CONF_PARAM(31, CPortRecordTRFA, p31, ""),
    CONF_PARAM(32, CPortRecordTRFA, p32, ""),
    CONF_PARAM(33, CPortRecordTRFA, p33, ""),
    CONF_PARAM(34, CPortRecordTRFA, p34, ""),
    CONF_PARAM(35, CPortRecordTRFA, p35, ""),
    CONF_PARAM(36, CPortRecordTRFA, p36, ""),
    CONF_PARAM(37, CPortRecordTRFA, p37, ""),
    CONF_PARAM(38, CPortRecordTRFA, p38, ""),
};
// 28 rows; p28 ends at 43 + 8 = 51.
inline constexpr CConfParamDesc kParamsPOECLI[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordPOECLI, p7, ""),
    CONF_PARAM(8, CPortRecordPOECLI, p8, ""),
    CONF_PARAM(9, CPortRecordPOECLI, p9, ""),
    CONF_PARAM(10, CPortRecordPOECLI, p10, ""),
    CONF_PARAM(11, CPortRecordPOECLI, p11, ""),
    CONF_PARAM(12, CPortRecordPOECLI, p12, ""),
    CONF_PARAM(13, CPortRecordPOECLI, p13, ""),
    CONF_PARAM(14, CPortRecordPOECLI, p14, ""),
    CONF_PARAM(15, CPortRecordPOECLI, p15, ""),
    CONF_PARAM(16, CPortRecordPOECLI, p16, ""),
    CONF_PARAM(17, CPortRecordPOECLI, p17, ""),
    CONF_PARAM(18, CPortRecordPOECLI, p18, ""),
    CONF_PARAM(19, CPortRecordPOECLI, p19, ""),
    CONF_PARAM(20, CPortRecordPOECLI, p20, ""),
    CONF_PARAM(21, CPortRecordPOECLI, p21, ""),
    CONF_PARAM(22, CPortRecordPOECLI, p22, ""),
    CONF_PARAM(23, CPortRecordPOECLI, p23, ""),
    CONF_PARAM(24, CPortRecordPOECLI, p24, ""),
    CONF_PARAM(25, CPortRecordPOECLI, p25, ""),
    CONF_PARAM(26, CPortRecordPOECLI, p26, ""),
    CONF_PARAM(27, CPortRecordPOECLI, p27, ""),
    CONF_PARAM(28, CPortRecordPOECLI, p28, ""),
};
// 20 rows; p20 ends at 57 + 12 = 69.
inline constexpr CConfParamDesc kParamsPOEAC[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordPOEAC, p7, ""),
    CONF_PARAM(8, CPortRecordPOEAC, p8, ""),
    CONF_PARAM(9, CPortRecordPOEAC, p9, ""),
    CONF_PARAM(10, CPortRecordPOEAC, p10, ""),
    CONF_PARAM(11, CPortRecordPOEAC, p11, ""),
    CONF_PARAM(12, CPortRecordPOEAC, p12, ""),
    CONF_PARAM(13, CPortRecordPOEAC, p13, ""),
    CONF_PARAM(14, CPortRecordPOEAC, p14, ""),
    CONF_PARAM(15, CPortRecordPOEAC, p15, ""),
    CONF_PARAM(16, CPortRecordPOEAC, p16, ""),
    CONF_PARAM(17, CPortRecordPOEAC, p17, ""),
    CONF_PARAM(18, CPortRecordPOEAC, p18, ""),
    CONF_PARAM(19, CPortRecordPOEAC, p19, ""),
    CONF_PARAM(20, CPortRecordPOEAC, p20, ""),
};
// As in the Http table, parameter 6 gets "LOG". Parameter 12, a u16 at 18, and p30 have empty
// keywords. 30 rows; p30 ends at 177 + 16 = 193.
inline constexpr CConfParamDesc kParamsFTPSRV[] = {
    CONF_PORT_HEAD_PARAMS("LOG"),
    CONF_PARAM(7, CPortRecordFTPSRV, p7, "ACT"),
    CONF_PARAM(8, CPortRecordFTPSRV, p8, "max-cli"),
    CONF_PARAM(9, CPortRecordFTPSRV, p9, "tcp-locport-c"),
    CONF_PARAM(10, CPortRecordFTPSRV, p10, "tcp-locport-d"),
    CONF_PARAM(11, CPortRecordFTPSRV, p11, "max-ssl-cli"),
    CONF_PARAM(12, CPortRecordFTPSRV, p12, ""),
    CONF_PARAM(13, CPortRecordFTPSRV, p13, "IPSRC"),
    CONF_PARAM(14, CPortRecordFTPSRV, p14, "IPSRCLIST"),
    CONF_PARAM(15, CPortRecordFTPSRV, p15, "DATA-TOUT"),
    CONF_PARAM(16, CPortRecordFTPSRV, p16, "DT"),
    CONF_PARAM(17, CPortRecordFTPSRV, p17, "REJ-1024"),
    CONF_PARAM(18, CPortRecordFTPSRV, p18, "MAX-PWD-FAIL"),
    CONF_PARAM(19, CPortRecordFTPSRV, p19, "DELAY-PWD-FAIL"),
    CONF_PARAM(20, CPortRecordFTPSRV, p20, "SAME-IP"),
    CONF_PARAM(21, CPortRecordFTPSRV, p21, "SYSDRIVES"),
    CONF_PARAM(22, CPortRecordFTPSRV, p22, "MAX-IP-SES"),
    CONF_PARAM(23, CPortRecordFTPSRV, p23, "MAX-USER-SES"),
    CONF_PARAM(24, CPortRecordFTPSRV, p24, "ANONYMOUS-USER"),
    CONF_PARAM(25, CPortRecordFTPSRV, p25, "REGISTERED-USER"),
    CONF_PARAM(26, CPortRecordFTPSRV, p26, "TOS"),
    CONF_PARAM(27, CPortRecordFTPSRV, p27, "ANONYMOUS-HOMEDIR"),
    CONF_PARAM(28, CPortRecordFTPSRV, p28, "TCP-RWIN-D"),
    CONF_PARAM(29, CPortRecordFTPSRV, p29, "TCP-SWIN-D"),
    CONF_PARAM(30, CPortRecordFTPSRV, p30, ""),
};
// 27 rows; p27 ends at 136 + 12 = 148.
inline constexpr CConfParamDesc kParamsTELNET[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordTELNET, p7, ""),
    CONF_PARAM(8, CPortRecordTELNET, p8, ""),
    CONF_PARAM(9, CPortRecordTELNET, p9, ""),
    CONF_PARAM(10, CPortRecordTELNET, p10, ""),
    CONF_PARAM(11, CPortRecordTELNET, p11, ""),
    CONF_PARAM(12, CPortRecordTELNET, p12, ""),
    CONF_PARAM(13, CPortRecordTELNET, p13, ""),
    CONF_PARAM(14, CPortRecordTELNET, p14, ""),
    CONF_PARAM(15, CPortRecordTELNET, p15, ""),
    CONF_PARAM(16, CPortRecordTELNET, p16, ""),
    CONF_PARAM(17, CPortRecordTELNET, p17, ""),
    CONF_PARAM(18, CPortRecordTELNET, p18, ""),
    CONF_PARAM(19, CPortRecordTELNET, p19, ""),
    CONF_PARAM(20, CPortRecordTELNET, p20, ""),
    CONF_PARAM(21, CPortRecordTELNET, p21, ""),
    CONF_PARAM(22, CPortRecordTELNET, p22, ""),
    CONF_PARAM(23, CPortRecordTELNET, p23, ""),
    CONF_PARAM(24, CPortRecordTELNET, p24, ""),
    CONF_PARAM(25, CPortRecordTELNET, p25, ""),
    CONF_PARAM(26, CPortRecordTELNET, p26, ""),
    CONF_PARAM(27, CPortRecordTELNET, p27, ""),
};
// 34 rows; p34 ends at 275 + 12 = 287.
inline constexpr CConfParamDesc kParamsSSH[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSSH, p7, ""),
    CONF_PARAM(8, CPortRecordSSH, p8, ""),
    CONF_PARAM(9, CPortRecordSSH, p9, ""),
    CONF_PARAM(10, CPortRecordSSH, p10, ""),
    CONF_PARAM(11, CPortRecordSSH, p11, ""),
    CONF_PARAM(12, CPortRecordSSH, p12, ""),
    CONF_PARAM(13, CPortRecordSSH, p13, ""),
    CONF_PARAM(14, CPortRecordSSH, p14, ""),
    CONF_PARAM(15, CPortRecordSSH, p15, ""),
    CONF_PARAM(16, CPortRecordSSH, p16, ""),
    CONF_PARAM(17, CPortRecordSSH, p17, ""),
    CONF_PARAM(18, CPortRecordSSH, p18, ""),
    CONF_PARAM(19, CPortRecordSSH, p19, ""),
    CONF_PARAM(20, CPortRecordSSH, p20, ""),
    CONF_PARAM(21, CPortRecordSSH, p21, ""),
    CONF_PARAM(22, CPortRecordSSH, p22, ""),
    CONF_PARAM(23, CPortRecordSSH, p23, ""),
    CONF_PARAM(24, CPortRecordSSH, p24, ""),
    CONF_PARAM(25, CPortRecordSSH, p25, ""),
    CONF_PARAM(26, CPortRecordSSH, p26, ""),
    CONF_PARAM(27, CPortRecordSSH, p27, ""),
    CONF_PARAM(28, CPortRecordSSH, p28, ""),
    CONF_PARAM(29, CPortRecordSSH, p29, ""),
    CONF_PARAM(30, CPortRecordSSH, p30, ""),
    CONF_PARAM(31, CPortRecordSSH, p31, ""),
    CONF_PARAM(32, CPortRecordSSH, p32, ""),
    CONF_PARAM(33, CPortRecordSSH, p33, ""),
    CONF_PARAM(34, CPortRecordSSH, p34, ""),
};
// 22 rows; p22 ends at 365 + 8 = 373.
inline constexpr CConfParamDesc kParamsPOP3[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordPOP3, p7, ""),
    CONF_PARAM(8, CPortRecordPOP3, p8, ""),
    CONF_PARAM(9, CPortRecordPOP3, p9, ""),
    CONF_PARAM(10, CPortRecordPOP3, p10, ""),
    CONF_PARAM(11, CPortRecordPOP3, p11, ""),
    CONF_PARAM(12, CPortRecordPOP3, p12, ""),
    CONF_PARAM(13, CPortRecordPOP3, p13, ""),
    CONF_PARAM(14, CPortRecordPOP3, p14, ""),
    CONF_PARAM(15, CPortRecordPOP3, p15, ""),
    CONF_PARAM(16, CPortRecordPOP3, p16, ""),
    CONF_PARAM(17, CPortRecordPOP3, p17, ""),
    CONF_PARAM(18, CPortRecordPOP3, p18, ""),
    CONF_PARAM(19, CPortRecordPOP3, p19, ""),
    CONF_PARAM(20, CPortRecordPOP3, p20, ""),
    CONF_PARAM(21, CPortRecordPOP3, p21, ""),
    CONF_PARAM(22, CPortRecordPOP3, p22, ""),
};
// 14 rows; p14 ends at 404 + 65 = 469.
inline constexpr CConfParamDesc kParamsX509[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordX509, p7, ""),
    CONF_PARAM(8, CPortRecordX509, p8, ""),
    CONF_PARAM(9, CPortRecordX509, p9, ""),
    CONF_PARAM(10, CPortRecordX509, p10, ""),
    CONF_PARAM(11, CPortRecordX509, p11, ""),
    CONF_PARAM(12, CPortRecordX509, p12, ""),
    CONF_PARAM(13, CPortRecordX509, p13, ""),
    CONF_PARAM(14, CPortRecordX509, p14, ""),
};
// 21 rows; p21 ends at 233 + 129 = 362.
inline constexpr CConfParamDesc kParamsRADIUS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordRADIUS, p7, ""),
    CONF_PARAM(8, CPortRecordRADIUS, p8, ""),
    CONF_PARAM(9, CPortRecordRADIUS, p9, ""),
    CONF_PARAM(10, CPortRecordRADIUS, p10, ""),
    CONF_PARAM(11, CPortRecordRADIUS, p11, ""),
    CONF_PARAM(12, CPortRecordRADIUS, p12, ""),
    CONF_PARAM(13, CPortRecordRADIUS, p13, ""),
    CONF_PARAM(14, CPortRecordRADIUS, p14, ""),
    CONF_PARAM(15, CPortRecordRADIUS, p15, ""),
    CONF_PARAM(16, CPortRecordRADIUS, p16, ""),
    CONF_PARAM(17, CPortRecordRADIUS, p17, ""),
    CONF_PARAM(18, CPortRecordRADIUS, p18, ""),
    CONF_PARAM(19, CPortRecordRADIUS, p19, ""),
    CONF_PARAM(20, CPortRecordRADIUS, p20, ""),
    CONF_PARAM(21, CPortRecordRADIUS, p21, ""),
};
// 16 rows; p16 ends at 29 + 12 = 41.
inline constexpr CConfParamDesc kParamsUPNPC[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordUPNPC, p7, ""),
    CONF_PARAM(8, CPortRecordUPNPC, p8, ""),
    CONF_PARAM(9, CPortRecordUPNPC, p9, ""),
    CONF_PARAM(10, CPortRecordUPNPC, p10, ""),
    CONF_PARAM(11, CPortRecordUPNPC, p11, ""),
    CONF_PARAM(12, CPortRecordUPNPC, p12, ""),
    CONF_PARAM(13, CPortRecordUPNPC, p13, ""),
    CONF_PARAM(14, CPortRecordUPNPC, p14, ""),
    CONF_PARAM(15, CPortRecordUPNPC, p15, ""),
    CONF_PARAM(16, CPortRecordUPNPC, p16, ""),
};
// 20 rows; p20 ends at 166 + 12 = 178.
inline constexpr CConfParamDesc kParamsUPNPS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordUPNPS, p7, ""),
    CONF_PARAM(8, CPortRecordUPNPS, p8, ""),
    CONF_PARAM(9, CPortRecordUPNPS, p9, ""),
    CONF_PARAM(10, CPortRecordUPNPS, p10, ""),
    CONF_PARAM(11, CPortRecordUPNPS, p11, ""),
    CONF_PARAM(12, CPortRecordUPNPS, p12, ""),
    CONF_PARAM(13, CPortRecordUPNPS, p13, ""),
    CONF_PARAM(14, CPortRecordUPNPS, p14, ""),
    CONF_PARAM(15, CPortRecordUPNPS, p15, ""),
    CONF_PARAM(16, CPortRecordUPNPS, p16, ""),
    CONF_PARAM(17, CPortRecordUPNPS, p17, ""),
    CONF_PARAM(18, CPortRecordUPNPS, p18, ""),
    CONF_PARAM(19, CPortRecordUPNPS, p19, ""),
    CONF_PARAM(20, CPortRecordUPNPS, p20, ""),
};
// 17 rows; p17 ends at 64 + 12 = 76.
inline constexpr CConfParamDesc kParamsOPC[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordOPC, p7, ""),
    CONF_PARAM(8, CPortRecordOPC, p8, ""),
    CONF_PARAM(9, CPortRecordOPC, p9, ""),
    CONF_PARAM(10, CPortRecordOPC, p10, ""),
    CONF_PARAM(11, CPortRecordOPC, p11, ""),
    CONF_PARAM(12, CPortRecordOPC, p12, ""),
    CONF_PARAM(13, CPortRecordOPC, p13, ""),
    CONF_PARAM(14, CPortRecordOPC, p14, ""),
    CONF_PARAM(15, CPortRecordOPC, p15, ""),
    CONF_PARAM(16, CPortRecordOPC, p16, ""),
    CONF_PARAM(17, CPortRecordOPC, p17, ""),
};
// 23 rows; p23 ends at 85 + 8 = 93.
inline constexpr CConfParamDesc kParamsSYSLOG[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSYSLOG, p7, ""),
    CONF_PARAM(8, CPortRecordSYSLOG, p8, ""),
    CONF_PARAM(9, CPortRecordSYSLOG, p9, ""),
    CONF_PARAM(10, CPortRecordSYSLOG, p10, ""),
    CONF_PARAM(11, CPortRecordSYSLOG, p11, ""),
    CONF_PARAM(12, CPortRecordSYSLOG, p12, ""),
    CONF_PARAM(13, CPortRecordSYSLOG, p13, ""),
    CONF_PARAM(14, CPortRecordSYSLOG, p14, ""),
    CONF_PARAM(15, CPortRecordSYSLOG, p15, ""),
    CONF_PARAM(16, CPortRecordSYSLOG, p16, ""),
    CONF_PARAM(17, CPortRecordSYSLOG, p17, ""),
    CONF_PARAM(18, CPortRecordSYSLOG, p18, ""),
    CONF_PARAM(19, CPortRecordSYSLOG, p19, ""),
    CONF_PARAM(20, CPortRecordSYSLOG, p20, ""),
    CONF_PARAM(21, CPortRecordSYSLOG, p21, ""),
    CONF_PARAM(22, CPortRecordSYSLOG, p22, ""),
    CONF_PARAM(23, CPortRecordSYSLOG, p23, ""),
};
// 16 rows; p16 ends at 152 + 1 = 153.
inline constexpr CConfParamDesc kParamsTFTP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordTFTP, p7, ""),
    CONF_PARAM(8, CPortRecordTFTP, p8, ""),
    CONF_PARAM(9, CPortRecordTFTP, p9, ""),
    CONF_PARAM(10, CPortRecordTFTP, p10, ""),
    CONF_PARAM(11, CPortRecordTFTP, p11, ""),
    CONF_PARAM(12, CPortRecordTFTP, p12, ""),
    CONF_PARAM(13, CPortRecordTFTP, p13, ""),
    CONF_PARAM(14, CPortRecordTFTP, p14, ""),
    CONF_PARAM(15, CPortRecordTFTP, p15, ""),
    CONF_PARAM(16, CPortRecordTFTP, p16, ""),
};
// 20 rows; p20 ends at 382 + 49 = 431.
inline constexpr CConfParamDesc kParamsALARM[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordALARM, p7, ""),
    CONF_PARAM(8, CPortRecordALARM, p8, ""),
    CONF_PARAM(9, CPortRecordALARM, p9, ""),
    CONF_PARAM(10, CPortRecordALARM, p10, ""),
    CONF_PARAM(11, CPortRecordALARM, p11, ""),
    CONF_PARAM(12, CPortRecordALARM, p12, ""),
    CONF_PARAM(13, CPortRecordALARM, p13, ""),
    CONF_PARAM(14, CPortRecordALARM, p14, ""),
    CONF_PARAM(15, CPortRecordALARM, p15, ""),
    CONF_PARAM(16, CPortRecordALARM, p16, ""),
    CONF_PARAM(17, CPortRecordALARM, p17, ""),
    CONF_PARAM(18, CPortRecordALARM, p18, ""),
    CONF_PARAM(19, CPortRecordALARM, p19, ""),
    CONF_PARAM(20, CPortRecordALARM, p20, ""),
};
// 36 rows; p36 ends at 326 + 2 = 328.
inline constexpr CConfParamDesc kParamsLDAP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordLDAP, p7, ""),
    CONF_PARAM(8, CPortRecordLDAP, p8, ""),
    CONF_PARAM(9, CPortRecordLDAP, p9, ""),
    CONF_PARAM(10, CPortRecordLDAP, p10, ""),
    CONF_PARAM(11, CPortRecordLDAP, p11, ""),
    CONF_PARAM(12, CPortRecordLDAP, p12, ""),
    CONF_PARAM(13, CPortRecordLDAP, p13, ""),
    CONF_PARAM(14, CPortRecordLDAP, p14, ""),
    CONF_PARAM(15, CPortRecordLDAP, p15, ""),
    CONF_PARAM(16, CPortRecordLDAP, p16, ""),
    CONF_PARAM(17, CPortRecordLDAP, p17, ""),
    CONF_PARAM(18, CPortRecordLDAP, p18, ""),
    CONF_PARAM(19, CPortRecordLDAP, p19, ""),
    CONF_PARAM(20, CPortRecordLDAP, p20, ""),
    CONF_PARAM(21, CPortRecordLDAP, p21, ""),
    CONF_PARAM(22, CPortRecordLDAP, p22, ""),
    CONF_PARAM(23, CPortRecordLDAP, p23, ""),
    CONF_PARAM(24, CPortRecordLDAP, p24, ""),
    CONF_PARAM(25, CPortRecordLDAP, p25, ""),
    CONF_PARAM(26, CPortRecordLDAP, p26, ""),
    CONF_PARAM(27, CPortRecordLDAP, p27, ""),
    CONF_PARAM(28, CPortRecordLDAP, p28, ""),
    CONF_PARAM(29, CPortRecordLDAP, p29, ""),
    CONF_PARAM(30, CPortRecordLDAP, p30, ""),
    CONF_PARAM(31, CPortRecordLDAP, p31, ""),
    CONF_PARAM(32, CPortRecordLDAP, p32, ""),
    CONF_PARAM(33, CPortRecordLDAP, p33, ""),
    CONF_PARAM(34, CPortRecordLDAP, p34, ""),
    CONF_PARAM(35, CPortRecordLDAP, p35, ""),
    CONF_PARAM(36, CPortRecordLDAP, p36, ""),
};
// The rows run 7, 9, 10, 8, 11, 12, 13 rather than in id order. The layout check accepts this
// because it tracks ids in a bit mask and needs only the last row, p13, to end at 158.
inline constexpr CConfParamDesc kParamsSCRIPT[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordSCRIPT, p7, ""),
    CONF_PARAM(9, CPortRecordSCRIPT, p9, ""),
    CONF_PARAM(10, CPortRecordSCRIPT, p10, ""),
    CONF_PARAM(8, CPortRecordSCRIPT, p8, ""),
    CONF_PARAM(11, CPortRecordSCRIPT, p11, ""),
    CONF_PARAM(12, CPortRecordSCRIPT, p12, ""),
    CONF_PARAM(13, CPortRecordSCRIPT, p13, ""),
};
// 22 rows; p22 ends at 626 + 80 = 706.
inline constexpr CConfParamDesc kParamsPROVCLI[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordPROVCLI, p7, ""),
    CONF_PARAM(8, CPortRecordPROVCLI, p8, ""),
    CONF_PARAM(9, CPortRecordPROVCLI, p9, ""),
    CONF_PARAM(10, CPortRecordPROVCLI, p10, ""),
    CONF_PARAM(11, CPortRecordPROVCLI, p11, ""),
    CONF_PARAM(12, CPortRecordPROVCLI, p12, ""),
    CONF_PARAM(13, CPortRecordPROVCLI, p13, ""),
    CONF_PARAM(14, CPortRecordPROVCLI, p14, ""),
    CONF_PARAM(15, CPortRecordPROVCLI, p15, ""),
    CONF_PARAM(16, CPortRecordPROVCLI, p16, ""),
    CONF_PARAM(17, CPortRecordPROVCLI, p17, ""),
    CONF_PARAM(18, CPortRecordPROVCLI, p18, ""),
    CONF_PARAM(19, CPortRecordPROVCLI, p19, ""),
    CONF_PARAM(20, CPortRecordPROVCLI, p20, ""),
    CONF_PARAM(21, CPortRecordPROVCLI, p21, ""),
    CONF_PARAM(22, CPortRecordPROVCLI, p22, ""),
};
// 13 rows; p13 ends at 148 + 80 = 228.
inline constexpr CConfParamDesc kParamsPROVSRV[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordPROVSRV, p7, ""),
    CONF_PARAM(8, CPortRecordPROVSRV, p8, ""),
    CONF_PARAM(9, CPortRecordPROVSRV, p9, ""),
    CONF_PARAM(10, CPortRecordPROVSRV, p10, ""),
    CONF_PARAM(11, CPortRecordPROVSRV, p11, ""),
    CONF_PARAM(12, CPortRecordPROVSRV, p12, ""),
    CONF_PARAM(13, CPortRecordPROVSRV, p13, ""),
};
