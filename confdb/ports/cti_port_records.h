// Record layouts and descriptor tables of the telephony port blocks.
// The record images are stored whole in the configuration file: every offset is file format.
#pragma once

#include "confdb/ports/port_record_head.h"

#pragma pack(push, 1)

// CtiSLink port, type 150.
struct CPortRecordCTISLINK {
    // The head is the whole record: 10 bytes, as the static_assert below fixes. Every other record
    // here begins with the same head, so its own fields start at byte 10.
    CPortRecordHead head;
};

// CtiSys port, type 174.
struct CPortRecordCTISYS {
    // Under pack(1) each field follows the previous one without padding, so every offset is the
    // running sum of the sizes before it. Here p7 through p15 are single bytes at 10..18.
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15;
    // This field takes bytes 19..30, which puts p17 at 31 and p18 at 32..33.
    uint8_t p16[12];
    uint8_t p17;
    uint16_t p18;
    uint16_t p19;
    uint8_t p20;
    // This field lands at byte 37, an odd offset that pack(1) leaves in place. Changing the size
    // of any field above it shifts this offset and every later one in the stored images.
    uint16_t p21;
    uint8_t p22;
    uint8_t p23;
    // After p22 at 39 and p23 at 40, this field takes 41..42. The fields p25 to p33 then run
    // through byte 53.
    uint16_t p24;
    uint8_t p25;
    uint8_t p26;
    uint16_t p27;
    uint8_t p28;
    uint8_t p29;
    uint16_t p30;
    uint8_t p31;
    uint8_t p32;
    uint8_t p33;
    // p34 through p59 are 26 two-byte fields that fill bytes 54..105.
    uint16_t p34;
    uint16_t p35;
    uint16_t p36;
    uint16_t p37;
    uint16_t p38;
    uint16_t p39;
    uint16_t p40;
    uint16_t p41;
    uint16_t p42;
    uint16_t p43;
    uint16_t p44;
    uint16_t p45;
    uint16_t p46;
    uint16_t p47;
    uint16_t p48;
    uint16_t p49;
    uint16_t p50;
    uint16_t p51;
    uint16_t p52;
    uint16_t p53;
    uint16_t p54;
    uint16_t p55;
    uint16_t p56;
    uint16_t p57;
    uint16_t p58;
    uint16_t p59;
    // p60 is at 106, p61 at 107 and p62 at 108..109.
    uint8_t p60;
    uint8_t p61;
    uint16_t p62;
    // p63 to p66 take 110..113, p67 and p68 take 114..117, and the 6-byte p69 takes 118..123.
    uint8_t p63;
    uint8_t p64;
    uint8_t p65;
    uint8_t p66;
    uint16_t p67;
    uint16_t p68;
    uint8_t p69[6];
    // p70 through p75 are single bytes at 124..129.
    uint8_t p70;
    uint8_t p71;
    uint8_t p72;
    uint8_t p73;
    uint8_t p74;
    uint8_t p75;
    // p76 through p93 are 18 two-byte fields at 130..165.
    uint16_t p76;
    uint16_t p77;
    uint16_t p78;
    uint16_t p79;
    uint16_t p80;
    uint16_t p81;
    uint16_t p82;
    uint16_t p83;
    uint16_t p84;
    uint16_t p85;
    uint16_t p86;
    uint16_t p87;
    uint16_t p88;
    uint16_t p89;
    uint16_t p90;
    uint16_t p91;
    uint16_t p92;
    uint16_t p93;
    // p94 is at 166, p95 at 167, p96 at 168..169, p97 to p100 at 170..173, p101 at 174..175 and
    // p102 at 176. The 9-byte p103 then takes 177..185.
    uint8_t p94;
    uint8_t p95;
    uint16_t p96;
    uint8_t p97;
    uint8_t p98;
    uint8_t p99;
    uint8_t p100;
    uint16_t p101;
    uint8_t p102;
    uint8_t p103[9];
    // p104 is at 186, p105 at 187..188, p106 at 189..190 and the 9-byte p107 at 191..199.
    uint8_t p104;
    uint16_t p105;
    uint16_t p106;
    uint8_t p107[9];
    // p108 through p114 take 200..206, and p115 takes 207..208.
    uint8_t p108;
    uint8_t p109;
    uint8_t p110;
    uint8_t p111;
    uint8_t p112;
    uint8_t p113;
    uint8_t p114;
    uint16_t p115;
    // This 130-byte field takes 209..338. It is followed by p117 at 339..348 and p118 at 349.
    uint8_t p116[130];
    uint8_t p117[10];
    uint8_t p118;
    // p119 through p136 are 18 two-byte fields at 350..385.
    uint16_t p119;
    uint16_t p120;
    uint16_t p121;
    uint16_t p122;
    uint16_t p123;
    uint16_t p124;
    uint16_t p125;
    uint16_t p126;
    uint16_t p127;
    uint16_t p128;
    uint16_t p129;
    uint16_t p130;
    uint16_t p131;
    uint16_t p132;
    uint16_t p133;
    uint16_t p134;
    uint16_t p135;
    uint16_t p136;
    // p137 is at 386 and p138 at 387, and the pattern of two bytes then a two-byte field repeats
    // up to p145 at 396..397.
    uint8_t p137;
    uint8_t p138;
    uint16_t p139;
    uint8_t p140;
    uint8_t p141;
    uint16_t p142;
    uint8_t p143;
    uint8_t p144;
    uint16_t p145;
    // This 129-byte field takes bytes 398..526.
    uint8_t p146[129];
    // p147 is at 527..528, p148 through p155 at 529..536, p156 at 537..538 and p157 to p159 at
    // 539..541.
    uint16_t p147;
    uint8_t p148;
    uint8_t p149;
    uint8_t p150;
    uint8_t p151;
    uint8_t p152;
    uint8_t p153;
    uint8_t p154;
    uint8_t p155;
    uint16_t p156;
    uint8_t p157;
    uint8_t p158;
    uint8_t p159;
    // p160 through p189 are 30 two-byte fields at 542..601.
    uint16_t p160;
    uint16_t p161;
    uint16_t p162;
    uint16_t p163;
    uint16_t p164;
    uint16_t p165;
    uint16_t p166;
    uint16_t p167;
    uint16_t p168;
    uint16_t p169;
    uint16_t p170;
    uint16_t p171;
    uint16_t p172;
    uint16_t p173;
    uint16_t p174;
    uint16_t p175;
    uint16_t p176;
    uint16_t p177;
    uint16_t p178;
    uint16_t p179;
    uint16_t p180;
    uint16_t p181;
    uint16_t p182;
    uint16_t p183;
    uint16_t p184;
    uint16_t p185;
    uint16_t p186;
    uint16_t p187;
    uint16_t p188;
    uint16_t p189;
    // The three 7-byte fields p190 to p192 take 602..622. The 129-byte p193 follows at 623..751
    // and the 9-byte p194 at 752..760.
    uint8_t p190[7];
    uint8_t p191[7];
    uint8_t p192[7];
    uint8_t p193[129];
    uint8_t p194[9];
    // p195 through p197 are single bytes at 761..763.
    uint8_t p195;
    uint8_t p196;
    uint8_t p197;
    // p198 through p216 are 19 two-byte fields at 764..801.
    uint16_t p198;
    uint16_t p199;
    uint16_t p200;
    uint16_t p201;
    uint16_t p202;
    uint16_t p203;
    uint16_t p204;
    uint16_t p205;
    uint16_t p206;
    uint16_t p207;
    uint16_t p208;
    uint16_t p209;
    uint16_t p210;
    uint16_t p211;
    uint16_t p212;
    uint16_t p213;
    uint16_t p214;
    uint16_t p215;
    uint16_t p216;
    // p217 to p220 take 802..805 and p221 takes 806..807. The single bytes p222 to p230 take
    // 808..816.
    uint8_t p217;
    uint8_t p218;
    uint8_t p219;
    uint8_t p220;
    uint16_t p221;
    uint8_t p222;
    uint8_t p223;
    uint8_t p224;
    uint8_t p225;
    uint8_t p226;
    uint8_t p227;
    uint8_t p228;
    uint8_t p229;
    uint8_t p230;
    // This 65-byte field takes 817..881. It is followed by the 17-byte p232 at 882..898, p233 at
    // 899, the 7-byte p234 at 900..906 and p235 at 907.
    uint8_t p231[65];
    uint8_t p232[17];
    uint8_t p233;
    uint8_t p234[7];
    uint8_t p235;
    // p236 is at 908 and p237 at 910, then p238 at 912, the 129-byte p239 at 913..1041 and the
    // 21-byte p240 at 1042..1062.
    uint16_t p236;
    uint16_t p237;
    uint8_t p238;
    uint8_t p239[129];
    uint8_t p240[21];
    // p241 is at 1063, p242 at 1064..1065, p243 at 1066..1067 and p244 at 1068.
    uint8_t p241;
    uint16_t p242;
    uint16_t p243;
    uint8_t p244;
    // This is the only four-byte field of the record and sits at the odd offset 1069..1072.
    uint32_t p245;
    // This 129-byte field takes 1073..1201. It is followed by p247 at 1202..1218, p248 at
    // 1219..1235 and the 23-byte p249 at 1236..1258.
    uint8_t p246[129];
    uint8_t p247[17];
    uint8_t p248[17];
    uint8_t p249[23];
    // p250 is at 1259, p251 at 1260, p252 at 1261..1262, the 23-byte p253 at 1263..1285, p254 at
    // 1286, p255 at 1287..1289 and p256 at 1290.
    uint8_t p250;
    uint8_t p251;
    uint16_t p252;
    uint8_t p253[23];
    uint8_t p254;
    uint8_t p255[3];
    uint8_t p256;
    // These final 68 bytes take 1291..1358, so the record ends at 1359, the size the static_assert
    // requires.
    uint8_t p257[68];
};

// CtiIax port, type 195.
struct CPortRecordCTIIAX {
    CPortRecordHead head;
    // p7 is at 10, p8 at 11..12 and p9 at 13. The six two-byte fields p10 to p15 then take 14..25.
    uint8_t p7;
    uint16_t p8;
    uint8_t p9;
    uint16_t p10;
    uint16_t p11;
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    uint16_t p15;
    // This four-byte field sits at 26..29. The fields from p17 through p34 then run up to byte 55.
    uint32_t p16;
    uint8_t p17;
    uint16_t p18;
    uint16_t p19;
    uint16_t p20;
    uint8_t p21;
    uint8_t p22;
    uint8_t p23;
    uint8_t p24;
    uint16_t p25;
    uint8_t p26;
    uint8_t p27;
    uint8_t p28;
    uint8_t p29;
    uint16_t p30;
    uint16_t p31;
    uint16_t p32;
    uint16_t p33;
    uint8_t p34;
    // This 7-byte field takes 56..62, and the single bytes p36 to p40 follow at 63..67.
    uint8_t p35[7];
    uint8_t p36;
    uint8_t p37;
    uint8_t p38;
    uint8_t p39;
    uint8_t p40;
    // The two 129-byte fields take 68..196 and 197..325.
    uint8_t p41[129];
    uint8_t p42[129];
    uint8_t p43;
    uint8_t p44;
    uint8_t p45;
    uint8_t p46;
    uint8_t p47;
    uint16_t p48;
    uint8_t p49;
    uint8_t p50;
    // After p43 to p47 at 326..330, p48 at 331..332, p49 at 333 and p50 at 334, this field takes
    // 335..341 and the record ends at 342.
    uint8_t p51[7];
};

// CtiDisa port, type 196.
struct CPortRecordCTIDISA {
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    // This 129-byte field takes 12..140, after p7 at 10 and p8 at 11.
    uint8_t p9[129];
    // p10 and p11 take 141..143 and 144..146, and the single bytes p12 to p19 take 147..154.
    uint8_t p10[3];
    uint8_t p11[3];
    uint8_t p12;
    uint8_t p13;
    uint8_t p14;
    uint8_t p15;
    uint8_t p16;
    uint8_t p17;
    uint8_t p18;
    uint8_t p19;
    // This last field takes 155..161, which brings the record to 162.
    uint8_t p20[7];
};

// CtiSip port, type 199.
struct CPortRecordCTISIP {
    CPortRecordHead head;
    uint8_t p7;
    // p8 through p15 are eight two-byte fields at 11..26, following p7 at 10.
    uint16_t p8;
    uint16_t p9;
    uint16_t p10;
    uint16_t p11;
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    uint16_t p15;
    // This four-byte field takes 27..30, and the 7-byte p18 takes 32..38 after p17 at 31.
    uint32_t p16;
    uint8_t p17;
    uint8_t p18[7];
    uint16_t p19;
    uint16_t p20;
    uint8_t p21;
    uint8_t p22;
    uint8_t p23;
    uint8_t p24;
    uint8_t p25;
    uint8_t p26;
    uint8_t p27;
    uint16_t p28;
    uint16_t p29;
    uint16_t p30;
    uint16_t p31;
    uint16_t p32;
    uint8_t p33;
    uint8_t p34;
    uint16_t p35;
    uint8_t p36;
    uint16_t p37;
    uint16_t p38;
    uint8_t p39;
    uint8_t p40;
    uint8_t p41;
    uint8_t p42;
    uint8_t p43;
    uint16_t p44;
    uint16_t p45;
    uint16_t p46;
    uint16_t p47;
    uint8_t p48;
    uint8_t p49;
    uint8_t p50;
    // The two 65-byte fields take 85..149 and 150..214, and the four-byte p53 follows at 215..218.
    uint8_t p51[65];
    uint8_t p52[65];
    uint32_t p53;
    uint8_t p54;
    uint16_t p55;
    uint8_t p56;
    uint8_t p57;
    uint8_t p58;
    uint8_t p59;
    uint8_t p60;
    uint8_t p61;
    uint8_t p62;
    uint16_t p63;
    // This 33-byte field takes 231..263. It is followed by p65 at 264..265 and the 129-byte p66 at
    // 266..394.
    uint8_t p64[33];
    uint16_t p65;
    uint8_t p66[129];
    uint8_t p67;
    uint8_t p68;
    uint8_t p69;
    uint16_t p70;
    uint16_t p71;
    uint16_t p72;
    uint16_t p73;
    uint8_t p74;
    uint8_t p75;
    uint8_t p76;
    uint8_t p77;
    // This last field takes 410..424, which brings the record to 425.
    uint8_t p78[15];
};

// CtiSms port, type 206.
struct CPortRecordCTISMS {
    CPortRecordHead head;
    uint8_t p7;
    // The two 129-byte fields take 11..139 and 141..269, with p9 between them at 140.
    uint8_t p8[129];
    uint8_t p9;
    uint8_t p10[129];
    uint8_t p11;
    uint8_t p12;
    // After p11 at 270 and p12 at 271, this field takes 272..279, which brings the record to 280.
    uint8_t p13[8];
};

// CtiAs port, type 213.
struct CPortRecordCTIAS {
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    // After p7 at 10 and p8 at 11, this field takes 12..27, so the record totals 10 + 1 + 1 + 16 =
    // 28.
    uint8_t p9[16];
};

// CtiVm port, type 214.
struct CPortRecordCTIVM {
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    uint8_t p10;
    uint8_t p11;
    // This field takes 15..16, after the single bytes p7 to p11 at 10..14.
    uint16_t p12;
    // This field takes 17..145. p14 follows at 146, and the 129-byte p15 at 147..275.
    uint8_t p13[129];
    uint8_t p14;
    uint8_t p15[129];
    // The two 21-byte fields take 276..296 and 297..317. The 30-byte p18 takes 318..347.
    uint8_t p16[21];
    uint8_t p17[21];
    uint8_t p18[30];
};

// CtiVr port, type 215.
struct CPortRecordCTIVR {
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    // This 129-byte field takes 17..145, after the single bytes p7 to p13 at 10..16.
    uint8_t p10;
    uint8_t p11;
    uint8_t p12;
    uint8_t p13;
    uint8_t p14[129];
    uint8_t p15;
    uint8_t p16;
    // This 129-byte field takes 148..276, after p15 at 146 and p16 at 147.
    uint8_t p17[129];
    uint16_t p18;
    uint8_t p19;
    uint8_t p20;
    uint8_t p21;
    uint16_t p22;
    uint8_t p23[3];
    uint8_t p24;
    uint8_t p25;
    uint8_t p26;
    // This last field takes 290..299, which brings the record to 300.
    uint8_t p27[10];
};

// CtiMix port, type 223.
struct CPortRecordCTIMIX {
    CPortRecordHead head;
    uint8_t p7;
    uint8_t p8;
    uint8_t p9;
    // This 129-byte field takes 13..141, after p7 to p9 at 10..12.
    uint8_t p10[129];
    uint16_t p11;
    uint16_t p12;
    uint8_t p13;
    uint16_t p14;
    // The seven 21-byte fields p15 to p21 take 149..295 together.
    uint8_t p15[21];
    uint8_t p16[21];
    uint8_t p17[21];
    uint8_t p18[21];
    uint8_t p19[21];
    uint8_t p20[21];
    uint8_t p21[21];
    uint16_t p22;
    // p23, p24, p25 and p26 take 298..321, 322..347, 348..371 and 372..377.
    uint8_t p23[24];
    uint8_t p24[26];
    uint8_t p25[24];
    uint8_t p26[6];
};

// DUd port, type 225.
struct CPortRecordNPV {
    CPortRecordHead head;
    uint8_t p7;
    // The two 7-byte fields take 11..17 and 18..24. The two-byte p10 to p12 then take 25..30.
    uint8_t p8[7];
    uint8_t p9[7];
    uint16_t p10;
    uint16_t p11;
    uint16_t p12;
    uint8_t p13;
    uint16_t p14;
    uint8_t p15;
    uint16_t p16;
    uint16_t p17;
    uint16_t p18;
    uint16_t p19;
    uint16_t p20;
    uint16_t p21;
    uint8_t p22;
    uint8_t p23;
    uint16_t p24;
    uint8_t p25;
    uint8_t p26;
    uint8_t p27;
    uint8_t p28;
    uint8_t p29;
    uint8_t p30;
    uint16_t p31;
    // This 5-byte field takes 59..63, after p31 at 57..58.
    uint8_t p32[5];
    uint16_t p33;
    uint16_t p34;
    uint8_t p35;
    uint16_t p36;
    uint8_t p37;
    uint8_t p38;
    uint16_t p39;
    uint8_t p40;
    uint16_t p41;
    uint8_t p42;
    uint16_t p43;
    uint8_t p44;
    // This last field takes 82..106, which brings the record to 107.
    uint8_t p45[25];
};

// CtiVo port, type 227.
struct CPortRecordCTIVO {
    CPortRecordHead head;
    uint8_t p7;
    uint16_t p8;
    // The 23-, 23- and 25-byte fields take 13..35, 36..58 and 59..83.
    uint8_t p9[23];
    uint8_t p10[23];
    uint8_t p11[25];
    uint16_t p12;
    uint16_t p13;
    uint16_t p14;
    // This four-byte field takes 90..93, after the two-byte p12 to p14 at 84..89.
    uint32_t p15;
    uint8_t p16;
    uint16_t p17;
    uint8_t p18;
    uint8_t p19;
    uint8_t p20;
    uint8_t p21;
    uint8_t p22;
    uint16_t p23;
    uint16_t p24;
    uint8_t p25;
    uint8_t p26;
    uint8_t p27;
    uint8_t p28[21];
    uint8_t p29[7];
    uint16_t p30;
    uint16_t p31;
    uint16_t p32;
    uint16_t p33;
    uint16_t p34;
    uint8_t p35;
    uint16_t p36;
    uint16_t p37;
    uint8_t p38;
    uint8_t p39;
    uint16_t p40;
    uint8_t p41[23];
    uint8_t p42;
    uint8_t p43[65];
    // p43 takes 180..244 and this 129-byte field takes 245..373. The 23-byte p45 follows at
    // 374..396.
    uint8_t p44[129];
    uint8_t p45[23];
    uint16_t p46;
    uint16_t p47;
    // This last field takes 401..448, which brings the record to 449.
    uint8_t p48[48];
};

#pragma pack(pop)

// Each record's size is 10 for the head plus the sum of its field sizes. A size change anywhere
// stops the build here instead of silently shifting stored images.
static_assert(sizeof(CPortRecordCTISLINK) == 10);
// This is the running sum through p257, which ends at byte 1358.
static_assert(sizeof(CPortRecordCTISYS) == 1359);
// This is the running sum through p51, which ends at byte 341.
static_assert(sizeof(CPortRecordCTIIAX) == 342);
static_assert(sizeof(CPortRecordCTIDISA) == 162);
// This is the running sum through p78, which ends at byte 424.
static_assert(sizeof(CPortRecordCTISIP) == 425);
static_assert(sizeof(CPortRecordCTISMS) == 280);
static_assert(sizeof(CPortRecordCTIAS) == 28);
static_assert(sizeof(CPortRecordCTIVM) == 348);
static_assert(sizeof(CPortRecordCTIVR) == 300);
static_assert(sizeof(CPortRecordCTIMIX) == 378);
static_assert(sizeof(CPortRecordNPV) == 107);
static_assert(sizeof(CPortRecordCTIVO) == 449);

// Every table first expands the head entries. Because this record is only the head, nothing else
// follows here.
inline constexpr CConfParamDesc kParamsCTISLINK[] = {
    CONF_PORT_HEAD_PARAMS(""),
};
// Each id equals the number in its field's name. Every field after the head appears exactly once,
// ids 7 to 257, for 251 entries.
inline constexpr CConfParamDesc kParamsCTISYS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTISYS, p7, ""),
    CONF_PARAM(8, CPortRecordCTISYS, p8, ""),
    CONF_PARAM(9, CPortRecordCTISYS, p9, ""),
    CONF_PARAM(10, CPortRecordCTISYS, p10, ""),
    CONF_PARAM(11, CPortRecordCTISYS, p11, ""),
    CONF_PARAM(12, CPortRecordCTISYS, p12, ""),
    CONF_PARAM(13, CPortRecordCTISYS, p13, ""),
    CONF_PARAM(14, CPortRecordCTISYS, p14, ""),
    CONF_PARAM(15, CPortRecordCTISYS, p15, ""),
    CONF_PARAM(16, CPortRecordCTISYS, p16, ""),
    CONF_PARAM(17, CPortRecordCTISYS, p17, ""),
    CONF_PARAM(18, CPortRecordCTISYS, p18, ""),
    CONF_PARAM(19, CPortRecordCTISYS, p19, ""),
    CONF_PARAM(20, CPortRecordCTISYS, p20, ""),
    CONF_PARAM(21, CPortRecordCTISYS, p21, ""),
    CONF_PARAM(22, CPortRecordCTISYS, p22, ""),
    CONF_PARAM(23, CPortRecordCTISYS, p23, ""),
    CONF_PARAM(24, CPortRecordCTISYS, p24, ""),
    CONF_PARAM(25, CPortRecordCTISYS, p25, ""),
    CONF_PARAM(26, CPortRecordCTISYS, p26, ""),
    CONF_PARAM(27, CPortRecordCTISYS, p27, ""),
    CONF_PARAM(28, CPortRecordCTISYS, p28, ""),
    CONF_PARAM(29, CPortRecordCTISYS, p29, ""),
    CONF_PARAM(30, CPortRecordCTISYS, p30, ""),
    CONF_PARAM(31, CPortRecordCTISYS, p31, ""),
    CONF_PARAM(32, CPortRecordCTISYS, p32, ""),
    CONF_PARAM(33, CPortRecordCTISYS, p33, ""),
    CONF_PARAM(34, CPortRecordCTISYS, p34, ""),
    CONF_PARAM(35, CPortRecordCTISYS, p35, ""),
    CONF_PARAM(36, CPortRecordCTISYS, p36, ""),
    CONF_PARAM(37, CPortRecordCTISYS, p37, ""),
    CONF_PARAM(38, CPortRecordCTISYS, p38, ""),
    CONF_PARAM(39, CPortRecordCTISYS, p39, ""),
    CONF_PARAM(40, CPortRecordCTISYS, p40, ""),
    CONF_PARAM(41, CPortRecordCTISYS, p41, ""),
    CONF_PARAM(42, CPortRecordCTISYS, p42, ""),
    CONF_PARAM(43, CPortRecordCTISYS, p43, ""),
    CONF_PARAM(44, CPortRecordCTISYS, p44, ""),
    CONF_PARAM(45, CPortRecordCTISYS, p45, ""),
    CONF_PARAM(46, CPortRecordCTISYS, p46, ""),
    CONF_PARAM(47, CPortRecordCTISYS, p47, ""),
    CONF_PARAM(48, CPortRecordCTISYS, p48, ""),
    CONF_PARAM(49, CPortRecordCTISYS, p49, ""),
    CONF_PARAM(50, CPortRecordCTISYS, p50, ""),
    CONF_PARAM(51, CPortRecordCTISYS, p51, ""),
    CONF_PARAM(52, CPortRecordCTISYS, p52, ""),
    CONF_PARAM(53, CPortRecordCTISYS, p53, ""),
    CONF_PARAM(54, CPortRecordCTISYS, p54, ""),
    CONF_PARAM(55, CPortRecordCTISYS, p55, ""),
    CONF_PARAM(56, CPortRecordCTISYS, p56, ""),
    CONF_PARAM(57, CPortRecordCTISYS, p57, ""),
    CONF_PARAM(58, CPortRecordCTISYS, p58, ""),
    CONF_PARAM(59, CPortRecordCTISYS, p59, ""),
    CONF_PARAM(60, CPortRecordCTISYS, p60, ""),
    CONF_PARAM(61, CPortRecordCTISYS, p61, ""),
    CONF_PARAM(62, CPortRecordCTISYS, p62, ""),
    CONF_PARAM(63, CPortRecordCTISYS, p63, ""),
    CONF_PARAM(64, CPortRecordCTISYS, p64, ""),
    CONF_PARAM(65, CPortRecordCTISYS, p65, ""),
    CONF_PARAM(66, CPortRecordCTISYS, p66, ""),
    CONF_PARAM(67, CPortRecordCTISYS, p67, ""),
    CONF_PARAM(68, CPortRecordCTISYS, p68, ""),
    CONF_PARAM(69, CPortRecordCTISYS, p69, ""),
    CONF_PARAM(70, CPortRecordCTISYS, p70, ""),
    CONF_PARAM(71, CPortRecordCTISYS, p71, ""),
    CONF_PARAM(72, CPortRecordCTISYS, p72, ""),
    CONF_PARAM(73, CPortRecordCTISYS, p73, ""),
    CONF_PARAM(74, CPortRecordCTISYS, p74, ""),
    CONF_PARAM(75, CPortRecordCTISYS, p75, ""),
    CONF_PARAM(76, CPortRecordCTISYS, p76, ""),
    CONF_PARAM(77, CPortRecordCTISYS, p77, ""),
    CONF_PARAM(78, CPortRecordCTISYS, p78, ""),
    CONF_PARAM(79, CPortRecordCTISYS, p79, ""),
    CONF_PARAM(80, CPortRecordCTISYS, p80, ""),
    CONF_PARAM(81, CPortRecordCTISYS, p81, ""),
    CONF_PARAM(82, CPortRecordCTISYS, p82, ""),
    CONF_PARAM(83, CPortRecordCTISYS, p83, ""),
    CONF_PARAM(84, CPortRecordCTISYS, p84, ""),
    CONF_PARAM(85, CPortRecordCTISYS, p85, ""),
    CONF_PARAM(86, CPortRecordCTISYS, p86, ""),
    CONF_PARAM(87, CPortRecordCTISYS, p87, ""),
    CONF_PARAM(88, CPortRecordCTISYS, p88, ""),
    CONF_PARAM(89, CPortRecordCTISYS, p89, ""),
    CONF_PARAM(90, CPortRecordCTISYS, p90, ""),
    CONF_PARAM(91, CPortRecordCTISYS, p91, ""),
    CONF_PARAM(92, CPortRecordCTISYS, p92, ""),
    CONF_PARAM(93, CPortRecordCTISYS, p93, ""),
    CONF_PARAM(94, CPortRecordCTISYS, p94, ""),
    CONF_PARAM(95, CPortRecordCTISYS, p95, ""),
    CONF_PARAM(96, CPortRecordCTISYS, p96, ""),
    CONF_PARAM(97, CPortRecordCTISYS, p97, ""),
    CONF_PARAM(98, CPortRecordCTISYS, p98, ""),
    CONF_PARAM(99, CPortRecordCTISYS, p99, ""),
    CONF_PARAM(100, CPortRecordCTISYS, p100, ""),
    CONF_PARAM(101, CPortRecordCTISYS, p101, ""),
    CONF_PARAM(102, CPortRecordCTISYS, p102, ""),
    CONF_PARAM(103, CPortRecordCTISYS, p103, ""),
    CONF_PARAM(107, CPortRecordCTISYS, p107, ""),
    CONF_PARAM(104, CPortRecordCTISYS, p104, ""),
    CONF_PARAM(105, CPortRecordCTISYS, p105, ""),
    CONF_PARAM(106, CPortRecordCTISYS, p106, ""),
    CONF_PARAM(108, CPortRecordCTISYS, p108, ""),
    CONF_PARAM(109, CPortRecordCTISYS, p109, ""),
    CONF_PARAM(110, CPortRecordCTISYS, p110, ""),
    CONF_PARAM(111, CPortRecordCTISYS, p111, ""),
    CONF_PARAM(112, CPortRecordCTISYS, p112, ""),
    CONF_PARAM(113, CPortRecordCTISYS, p113, ""),
    CONF_PARAM(114, CPortRecordCTISYS, p114, ""),
    CONF_PARAM(115, CPortRecordCTISYS, p115, ""),
    CONF_PARAM(116, CPortRecordCTISYS, p116, ""),
    CONF_PARAM(117, CPortRecordCTISYS, p117, ""),
    CONF_PARAM(118, CPortRecordCTISYS, p118, ""),
    CONF_PARAM(119, CPortRecordCTISYS, p119, ""),
    CONF_PARAM(120, CPortRecordCTISYS, p120, ""),
    CONF_PARAM(121, CPortRecordCTISYS, p121, ""),
    CONF_PARAM(122, CPortRecordCTISYS, p122, ""),
    CONF_PARAM(123, CPortRecordCTISYS, p123, ""),
    CONF_PARAM(124, CPortRecordCTISYS, p124, ""),
    CONF_PARAM(125, CPortRecordCTISYS, p125, ""),
    CONF_PARAM(126, CPortRecordCTISYS, p126, ""),
    CONF_PARAM(127, CPortRecordCTISYS, p127, ""),
    CONF_PARAM(128, CPortRecordCTISYS, p128, ""),
    CONF_PARAM(129, CPortRecordCTISYS, p129, ""),
    CONF_PARAM(130, CPortRecordCTISYS, p130, ""),
    CONF_PARAM(131, CPortRecordCTISYS, p131, ""),
    CONF_PARAM(132, CPortRecordCTISYS, p132, ""),
    CONF_PARAM(133, CPortRecordCTISYS, p133, ""),
    CONF_PARAM(134, CPortRecordCTISYS, p134, ""),
    CONF_PARAM(135, CPortRecordCTISYS, p135, ""),
    CONF_PARAM(136, CPortRecordCTISYS, p136, ""),
    CONF_PARAM(137, CPortRecordCTISYS, p137, ""),
    CONF_PARAM(138, CPortRecordCTISYS, p138, ""),
    CONF_PARAM(139, CPortRecordCTISYS, p139, ""),
    CONF_PARAM(140, CPortRecordCTISYS, p140, ""),
    CONF_PARAM(141, CPortRecordCTISYS, p141, ""),
    CONF_PARAM(142, CPortRecordCTISYS, p142, ""),
    CONF_PARAM(143, CPortRecordCTISYS, p143, ""),
    CONF_PARAM(144, CPortRecordCTISYS, p144, ""),
    CONF_PARAM(145, CPortRecordCTISYS, p145, ""),
    CONF_PARAM(146, CPortRecordCTISYS, p146, ""),
    CONF_PARAM(147, CPortRecordCTISYS, p147, ""),
    CONF_PARAM(148, CPortRecordCTISYS, p148, ""),
    CONF_PARAM(149, CPortRecordCTISYS, p149, ""),
    CONF_PARAM(150, CPortRecordCTISYS, p150, ""),
    CONF_PARAM(151, CPortRecordCTISYS, p151, ""),
    CONF_PARAM(152, CPortRecordCTISYS, p152, ""),
    CONF_PARAM(153, CPortRecordCTISYS, p153, ""),
    CONF_PARAM(154, CPortRecordCTISYS, p154, ""),
    CONF_PARAM(155, CPortRecordCTISYS, p155, ""),
    CONF_PARAM(156, CPortRecordCTISYS, p156, ""),
    CONF_PARAM(157, CPortRecordCTISYS, p157, ""),
    CONF_PARAM(158, CPortRecordCTISYS, p158, ""),
    CONF_PARAM(159, CPortRecordCTISYS, p159, ""),
    CONF_PARAM(160, CPortRecordCTISYS, p160, ""),
    CONF_PARAM(161, CPortRecordCTISYS, p161, ""),
    CONF_PARAM(162, CPortRecordCTISYS, p162, ""),
    CONF_PARAM(163, CPortRecordCTISYS, p163, ""),
    CONF_PARAM(164, CPortRecordCTISYS, p164, ""),
    CONF_PARAM(165, CPortRecordCTISYS, p165, ""),
    CONF_PARAM(166, CPortRecordCTISYS, p166, ""),
    CONF_PARAM(167, CPortRecordCTISYS, p167, ""),
    CONF_PARAM(168, CPortRecordCTISYS, p168, ""),
    CONF_PARAM(169, CPortRecordCTISYS, p169, ""),
    CONF_PARAM(170, CPortRecordCTISYS, p170, ""),
    CONF_PARAM(171, CPortRecordCTISYS, p171, ""),
    CONF_PARAM(172, CPortRecordCTISYS, p172, ""),
    CONF_PARAM(173, CPortRecordCTISYS, p173, ""),
    CONF_PARAM(174, CPortRecordCTISYS, p174, ""),
    CONF_PARAM(175, CPortRecordCTISYS, p175, ""),
    CONF_PARAM(176, CPortRecordCTISYS, p176, ""),
    CONF_PARAM(177, CPortRecordCTISYS, p177, ""),
    CONF_PARAM(178, CPortRecordCTISYS, p178, ""),
    CONF_PARAM(179, CPortRecordCTISYS, p179, ""),
    CONF_PARAM(180, CPortRecordCTISYS, p180, ""),
    CONF_PARAM(181, CPortRecordCTISYS, p181, ""),
    CONF_PARAM(182, CPortRecordCTISYS, p182, ""),
    CONF_PARAM(183, CPortRecordCTISYS, p183, ""),
    CONF_PARAM(184, CPortRecordCTISYS, p184, ""),
    CONF_PARAM(185, CPortRecordCTISYS, p185, ""),
    CONF_PARAM(186, CPortRecordCTISYS, p186, ""),
    CONF_PARAM(187, CPortRecordCTISYS, p187, ""),
    CONF_PARAM(188, CPortRecordCTISYS, p188, ""),
    CONF_PARAM(189, CPortRecordCTISYS, p189, ""),
    CONF_PARAM(190, CPortRecordCTISYS, p190, ""),
    CONF_PARAM(191, CPortRecordCTISYS, p191, ""),
    CONF_PARAM(192, CPortRecordCTISYS, p192, ""),
    CONF_PARAM(193, CPortRecordCTISYS, p193, ""),
    CONF_PARAM(194, CPortRecordCTISYS, p194, ""),
    CONF_PARAM(195, CPortRecordCTISYS, p195, ""),
    CONF_PARAM(196, CPortRecordCTISYS, p196, ""),
    CONF_PARAM(197, CPortRecordCTISYS, p197, ""),
    CONF_PARAM(198, CPortRecordCTISYS, p198, ""),
    CONF_PARAM(199, CPortRecordCTISYS, p199, ""),
    CONF_PARAM(200, CPortRecordCTISYS, p200, ""),
    CONF_PARAM(201, CPortRecordCTISYS, p201, ""),
    CONF_PARAM(202, CPortRecordCTISYS, p202, ""),
    CONF_PARAM(203, CPortRecordCTISYS, p203, ""),
    CONF_PARAM(204, CPortRecordCTISYS, p204, ""),
    CONF_PARAM(205, CPortRecordCTISYS, p205, ""),
    CONF_PARAM(206, CPortRecordCTISYS, p206, ""),
    CONF_PARAM(207, CPortRecordCTISYS, p207, ""),
    CONF_PARAM(208, CPortRecordCTISYS, p208, ""),
    CONF_PARAM(209, CPortRecordCTISYS, p209, ""),
    CONF_PARAM(210, CPortRecordCTISYS, p210, ""),
    CONF_PARAM(211, CPortRecordCTISYS, p211, ""),
    CONF_PARAM(212, CPortRecordCTISYS, p212, ""),
    CONF_PARAM(213, CPortRecordCTISYS, p213, ""),
    CONF_PARAM(214, CPortRecordCTISYS, p214, ""),
    CONF_PARAM(215, CPortRecordCTISYS, p215, ""),
    CONF_PARAM(216, CPortRecordCTISYS, p216, ""),
    CONF_PARAM(217, CPortRecordCTISYS, p217, ""),
    CONF_PARAM(218, CPortRecordCTISYS, p218, ""),
    CONF_PARAM(219, CPortRecordCTISYS, p219, ""),
    CONF_PARAM(220, CPortRecordCTISYS, p220, ""),
    CONF_PARAM(221, CPortRecordCTISYS, p221, ""),
    CONF_PARAM(222, CPortRecordCTISYS, p222, ""),
    CONF_PARAM(223, CPortRecordCTISYS, p223, ""),
    CONF_PARAM(224, CPortRecordCTISYS, p224, ""),
    CONF_PARAM(225, CPortRecordCTISYS, p225, ""),
    CONF_PARAM(226, CPortRecordCTISYS, p226, ""),
    CONF_PARAM(227, CPortRecordCTISYS, p227, ""),
    CONF_PARAM(228, CPortRecordCTISYS, p228, ""),
    CONF_PARAM(229, CPortRecordCTISYS, p229, ""),
    CONF_PARAM(230, CPortRecordCTISYS, p230, ""),
    CONF_PARAM(231, CPortRecordCTISYS, p231, ""),
    CONF_PARAM(232, CPortRecordCTISYS, p232, ""),
    CONF_PARAM(233, CPortRecordCTISYS, p233, ""),
    CONF_PARAM(234, CPortRecordCTISYS, p234, ""),
    CONF_PARAM(235, CPortRecordCTISYS, p235, ""),
    CONF_PARAM(236, CPortRecordCTISYS, p236, ""),
    CONF_PARAM(237, CPortRecordCTISYS, p237, ""),
    CONF_PARAM(238, CPortRecordCTISYS, p238, ""),
    CONF_PARAM(239, CPortRecordCTISYS, p239, ""),
    CONF_PARAM(240, CPortRecordCTISYS, p240, ""),
    CONF_PARAM(241, CPortRecordCTISYS, p241, ""),
    CONF_PARAM(242, CPortRecordCTISYS, p242, ""),
    CONF_PARAM(243, CPortRecordCTISYS, p243, ""),
    CONF_PARAM(244, CPortRecordCTISYS, p244, ""),
    CONF_PARAM(245, CPortRecordCTISYS, p245, ""),
    CONF_PARAM(246, CPortRecordCTISYS, p246, ""),
    CONF_PARAM(247, CPortRecordCTISYS, p247, ""),
    CONF_PARAM(248, CPortRecordCTISYS, p248, ""),
    CONF_PARAM(249, CPortRecordCTISYS, p249, ""),
    CONF_PARAM(250, CPortRecordCTISYS, p250, ""),
    CONF_PARAM(251, CPortRecordCTISYS, p251, ""),
    CONF_PARAM(252, CPortRecordCTISYS, p252, ""),
    CONF_PARAM(253, CPortRecordCTISYS, p253, ""),
    CONF_PARAM(254, CPortRecordCTISYS, p254, ""),
    CONF_PARAM(255, CPortRecordCTISYS, p255, ""),
    CONF_PARAM(256, CPortRecordCTISYS, p256, ""),
    CONF_PARAM(257, CPortRecordCTISYS, p257, ""),
};
// This table has 45 entries, ids 7 to 51, one for each field after the head.
inline constexpr CConfParamDesc kParamsCTIIAX[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTIIAX, p7, ""),
    CONF_PARAM(8, CPortRecordCTIIAX, p8, ""),
    CONF_PARAM(9, CPortRecordCTIIAX, p9, ""),
    CONF_PARAM(10, CPortRecordCTIIAX, p10, ""),
    CONF_PARAM(11, CPortRecordCTIIAX, p11, ""),
    CONF_PARAM(12, CPortRecordCTIIAX, p12, ""),
    CONF_PARAM(13, CPortRecordCTIIAX, p13, ""),
    CONF_PARAM(14, CPortRecordCTIIAX, p14, ""),
    CONF_PARAM(15, CPortRecordCTIIAX, p15, ""),
    CONF_PARAM(16, CPortRecordCTIIAX, p16, ""),
    CONF_PARAM(17, CPortRecordCTIIAX, p17, ""),
    CONF_PARAM(18, CPortRecordCTIIAX, p18, ""),
    CONF_PARAM(19, CPortRecordCTIIAX, p19, ""),
    CONF_PARAM(20, CPortRecordCTIIAX, p20, ""),
    CONF_PARAM(21, CPortRecordCTIIAX, p21, ""),
    CONF_PARAM(22, CPortRecordCTIIAX, p22, ""),
    CONF_PARAM(23, CPortRecordCTIIAX, p23, ""),
    CONF_PARAM(24, CPortRecordCTIIAX, p24, ""),
    CONF_PARAM(25, CPortRecordCTIIAX, p25, ""),
    CONF_PARAM(26, CPortRecordCTIIAX, p26, ""),
    CONF_PARAM(27, CPortRecordCTIIAX, p27, ""),
    CONF_PARAM(28, CPortRecordCTIIAX, p28, ""),
    CONF_PARAM(29, CPortRecordCTIIAX, p29, ""),
    CONF_PARAM(30, CPortRecordCTIIAX, p30, ""),
    CONF_PARAM(31, CPortRecordCTIIAX, p31, ""),
    CONF_PARAM(32, CPortRecordCTIIAX, p32, ""),
    CONF_PARAM(33, CPortRecordCTIIAX, p33, ""),
    CONF_PARAM(34, CPortRecordCTIIAX, p34, ""),
    CONF_PARAM(35, CPortRecordCTIIAX, p35, ""),
    CONF_PARAM(36, CPortRecordCTIIAX, p36, ""),
    CONF_PARAM(37, CPortRecordCTIIAX, p37, ""),
    CONF_PARAM(38, CPortRecordCTIIAX, p38, ""),
    CONF_PARAM(39, CPortRecordCTIIAX, p39, ""),
    CONF_PARAM(40, CPortRecordCTIIAX, p40, ""),
    CONF_PARAM(41, CPortRecordCTIIAX, p41, ""),
    CONF_PARAM(42, CPortRecordCTIIAX, p42, ""),
    CONF_PARAM(43, CPortRecordCTIIAX, p43, ""),
    CONF_PARAM(44, CPortRecordCTIIAX, p44, ""),
    CONF_PARAM(45, CPortRecordCTIIAX, p45, ""),
    CONF_PARAM(46, CPortRecordCTIIAX, p46, ""),
    CONF_PARAM(47, CPortRecordCTIIAX, p47, ""),
    CONF_PARAM(48, CPortRecordCTIIAX, p48, ""),
    CONF_PARAM(49, CPortRecordCTIIAX, p49, ""),
    CONF_PARAM(50, CPortRecordCTIIAX, p50, ""),
    CONF_PARAM(51, CPortRecordCTIIAX, p51, ""),
};
// This table has 14 entries, ids 7 to 20, one for each field after the head.
inline constexpr CConfParamDesc kParamsCTIDISA[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTIDISA, p7, ""),
    CONF_PARAM(8, CPortRecordCTIDISA, p8, ""),
    CONF_PARAM(9, CPortRecordCTIDISA, p9, ""),
    CONF_PARAM(10, CPortRecordCTIDISA, p10, ""),
    CONF_PARAM(11, CPortRecordCTIDISA, p11, ""),
    CONF_PARAM(12, CPortRecordCTIDISA, p12, ""),
    CONF_PARAM(13, CPortRecordCTIDISA, p13, ""),
    CONF_PARAM(14, CPortRecordCTIDISA, p14, ""),
    CONF_PARAM(15, CPortRecordCTIDISA, p15, ""),
    CONF_PARAM(16, CPortRecordCTIDISA, p16, ""),
    CONF_PARAM(17, CPortRecordCTIDISA, p17, ""),
    CONF_PARAM(18, CPortRecordCTIDISA, p18, ""),
    CONF_PARAM(19, CPortRecordCTIDISA, p19, ""),
    CONF_PARAM(20, CPortRecordCTIDISA, p20, ""),
};
// This table has 72 entries, ids 7 to 78, one for each field after the head.
inline constexpr CConfParamDesc kParamsCTISIP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTISIP, p7, ""),
    CONF_PARAM(8, CPortRecordCTISIP, p8, ""),
    CONF_PARAM(9, CPortRecordCTISIP, p9, ""),
    CONF_PARAM(10, CPortRecordCTISIP, p10, ""),
    CONF_PARAM(11, CPortRecordCTISIP, p11, ""),
    CONF_PARAM(12, CPortRecordCTISIP, p12, ""),
    CONF_PARAM(13, CPortRecordCTISIP, p13, ""),
    CONF_PARAM(14, CPortRecordCTISIP, p14, ""),
    CONF_PARAM(15, CPortRecordCTISIP, p15, ""),
    CONF_PARAM(16, CPortRecordCTISIP, p16, ""),
    CONF_PARAM(17, CPortRecordCTISIP, p17, ""),
    CONF_PARAM(18, CPortRecordCTISIP, p18, ""),
    CONF_PARAM(19, CPortRecordCTISIP, p19, ""),
    CONF_PARAM(20, CPortRecordCTISIP, p20, ""),
    CONF_PARAM(21, CPortRecordCTISIP, p21, ""),
    CONF_PARAM(22, CPortRecordCTISIP, p22, ""),
    CONF_PARAM(23, CPortRecordCTISIP, p23, ""),
    CONF_PARAM(24, CPortRecordCTISIP, p24, ""),
    CONF_PARAM(25, CPortRecordCTISIP, p25, ""),
    CONF_PARAM(26, CPortRecordCTISIP, p26, ""),
    CONF_PARAM(27, CPortRecordCTISIP, p27, ""),
    CONF_PARAM(28, CPortRecordCTISIP, p28, ""),
    CONF_PARAM(29, CPortRecordCTISIP, p29, ""),
    CONF_PARAM(30, CPortRecordCTISIP, p30, ""),
    CONF_PARAM(31, CPortRecordCTISIP, p31, ""),
    CONF_PARAM(32, CPortRecordCTISIP, p32, ""),
    CONF_PARAM(33, CPortRecordCTISIP, p33, ""),
    CONF_PARAM(34, CPortRecordCTISIP, p34, ""),
    CONF_PARAM(35, CPortRecordCTISIP, p35, ""),
    CONF_PARAM(36, CPortRecordCTISIP, p36, ""),
    CONF_PARAM(37, CPortRecordCTISIP, p37, ""),
    CONF_PARAM(38, CPortRecordCTISIP, p38, ""),
    CONF_PARAM(39, CPortRecordCTISIP, p39, ""),
    CONF_PARAM(40, CPortRecordCTISIP, p40, ""),
    CONF_PARAM(41, CPortRecordCTISIP, p41, ""),
    CONF_PARAM(42, CPortRecordCTISIP, p42, ""),
    CONF_PARAM(43, CPortRecordCTISIP, p43, ""),
    CONF_PARAM(44, CPortRecordCTISIP, p44, ""),
    CONF_PARAM(45, CPortRecordCTISIP, p45, ""),
    CONF_PARAM(46, CPortRecordCTISIP, p46, ""),
    CONF_PARAM(47, CPortRecordCTISIP, p47, ""),
    CONF_PARAM(48, CPortRecordCTISIP, p48, ""),
    CONF_PARAM(49, CPortRecordCTISIP, p49, ""),
    CONF_PARAM(50, CPortRecordCTISIP, p50, ""),
    CONF_PARAM(51, CPortRecordCTISIP, p51, ""),
    CONF_PARAM(52, CPortRecordCTISIP, p52, ""),
    CONF_PARAM(53, CPortRecordCTISIP, p53, ""),
    CONF_PARAM(54, CPortRecordCTISIP, p54, ""),
    CONF_PARAM(55, CPortRecordCTISIP, p55, ""),
    CONF_PARAM(56, CPortRecordCTISIP, p56, ""),
    CONF_PARAM(57, CPortRecordCTISIP, p57, ""),
    CONF_PARAM(58, CPortRecordCTISIP, p58, ""),
    CONF_PARAM(59, CPortRecordCTISIP, p59, ""),
    CONF_PARAM(60, CPortRecordCTISIP, p60, ""),
    CONF_PARAM(61, CPortRecordCTISIP, p61, ""),
    CONF_PARAM(62, CPortRecordCTISIP, p62, ""),
    CONF_PARAM(63, CPortRecordCTISIP, p63, ""),
    CONF_PARAM(64, CPortRecordCTISIP, p64, ""),
    CONF_PARAM(65, CPortRecordCTISIP, p65, ""),
    CONF_PARAM(66, CPortRecordCTISIP, p66, ""),
    CONF_PARAM(67, CPortRecordCTISIP, p67, ""),
    CONF_PARAM(68, CPortRecordCTISIP, p68, ""),
    CONF_PARAM(69, CPortRecordCTISIP, p69, ""),
    CONF_PARAM(70, CPortRecordCTISIP, p70, ""),
    CONF_PARAM(71, CPortRecordCTISIP, p71, ""),
    CONF_PARAM(72, CPortRecordCTISIP, p72, ""),
    CONF_PARAM(73, CPortRecordCTISIP, p73, ""),
    CONF_PARAM(74, CPortRecordCTISIP, p74, ""),
    CONF_PARAM(75, CPortRecordCTISIP, p75, ""),
    CONF_PARAM(76, CPortRecordCTISIP, p76, ""),
    CONF_PARAM(77, CPortRecordCTISIP, p77, ""),
    CONF_PARAM(78, CPortRecordCTISIP, p78, ""),
};
// This table has 7 entries, ids 7 to 13, one for each field after the head.
inline constexpr CConfParamDesc kParamsCTISMS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTISMS, p7, ""),
    CONF_PARAM(8, CPortRecordCTISMS, p8, ""),
    CONF_PARAM(9, CPortRecordCTISMS, p9, ""),
    CONF_PARAM(10, CPortRecordCTISMS, p10, ""),
    CONF_PARAM(11, CPortRecordCTISMS, p11, ""),
    CONF_PARAM(12, CPortRecordCTISMS, p12, ""),
    CONF_PARAM(13, CPortRecordCTISMS, p13, ""),
};
// This table has three entries, ids 7 to 9, matching the three fields after the head.
inline constexpr CConfParamDesc kParamsCTIAS[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTIAS, p7, ""),
    CONF_PARAM(8, CPortRecordCTIAS, p8, ""),
    CONF_PARAM(9, CPortRecordCTIAS, p9, ""),
};
// This table has 12 entries, ids 7 to 18, one for each field after the head.
inline constexpr CConfParamDesc kParamsCTIVM[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTIVM, p7, ""),
    CONF_PARAM(8, CPortRecordCTIVM, p8, ""),
    CONF_PARAM(9, CPortRecordCTIVM, p9, ""),
    CONF_PARAM(10, CPortRecordCTIVM, p10, ""),
    CONF_PARAM(11, CPortRecordCTIVM, p11, ""),
    CONF_PARAM(12, CPortRecordCTIVM, p12, ""),
    CONF_PARAM(13, CPortRecordCTIVM, p13, ""),
    CONF_PARAM(14, CPortRecordCTIVM, p14, ""),
    CONF_PARAM(15, CPortRecordCTIVM, p15, ""),
    CONF_PARAM(16, CPortRecordCTIVM, p16, ""),
    CONF_PARAM(17, CPortRecordCTIVM, p17, ""),
    CONF_PARAM(18, CPortRecordCTIVM, p18, ""),
};
// This table has 21 entries, ids 7 to 27, one for each field after the head.
inline constexpr CConfParamDesc kParamsCTIVR[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTIVR, p7, ""),
    CONF_PARAM(8, CPortRecordCTIVR, p8, ""),
    CONF_PARAM(9, CPortRecordCTIVR, p9, ""),
    CONF_PARAM(10, CPortRecordCTIVR, p10, ""),
    CONF_PARAM(11, CPortRecordCTIVR, p11, ""),
    CONF_PARAM(12, CPortRecordCTIVR, p12, ""),
    CONF_PARAM(13, CPortRecordCTIVR, p13, ""),
    CONF_PARAM(14, CPortRecordCTIVR, p14, ""),
    CONF_PARAM(15, CPortRecordCTIVR, p15, ""),
    CONF_PARAM(16, CPortRecordCTIVR, p16, ""),
    CONF_PARAM(17, CPortRecordCTIVR, p17, ""),
    CONF_PARAM(18, CPortRecordCTIVR, p18, ""),
    CONF_PARAM(19, CPortRecordCTIVR, p19, ""),
    CONF_PARAM(20, CPortRecordCTIVR, p20, ""),
    CONF_PARAM(21, CPortRecordCTIVR, p21, ""),
    CONF_PARAM(22, CPortRecordCTIVR, p22, ""),
    CONF_PARAM(23, CPortRecordCTIVR, p23, ""),
    CONF_PARAM(24, CPortRecordCTIVR, p24, ""),
    CONF_PARAM(25, CPortRecordCTIVR, p25, ""),
    CONF_PARAM(26, CPortRecordCTIVR, p26, ""),
    CONF_PARAM(27, CPortRecordCTIVR, p27, ""),
};
// This table has 20 entries, ids 7 to 26, one for each field after the head.
inline constexpr CConfParamDesc kParamsCTIMIX[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTIMIX, p7, ""),
    CONF_PARAM(8, CPortRecordCTIMIX, p8, ""),
    CONF_PARAM(9, CPortRecordCTIMIX, p9, ""),
    CONF_PARAM(10, CPortRecordCTIMIX, p10, ""),
    CONF_PARAM(11, CPortRecordCTIMIX, p11, ""),
    CONF_PARAM(12, CPortRecordCTIMIX, p12, ""),
    CONF_PARAM(13, CPortRecordCTIMIX, p13, ""),
    CONF_PARAM(14, CPortRecordCTIMIX, p14, ""),
    CONF_PARAM(15, CPortRecordCTIMIX, p15, ""),
    CONF_PARAM(16, CPortRecordCTIMIX, p16, ""),
    CONF_PARAM(17, CPortRecordCTIMIX, p17, ""),
    CONF_PARAM(18, CPortRecordCTIMIX, p18, ""),
    CONF_PARAM(19, CPortRecordCTIMIX, p19, ""),
    CONF_PARAM(20, CPortRecordCTIMIX, p20, ""),
    CONF_PARAM(21, CPortRecordCTIMIX, p21, ""),
    CONF_PARAM(22, CPortRecordCTIMIX, p22, ""),
    CONF_PARAM(23, CPortRecordCTIMIX, p23, ""),
    CONF_PARAM(24, CPortRecordCTIMIX, p24, ""),
    CONF_PARAM(25, CPortRecordCTIMIX, p25, ""),
    CONF_PARAM(26, CPortRecordCTIMIX, p26, ""),
};
// This table has 39 entries, ids 7 to 45, one for each field after the head.
inline constexpr CConfParamDesc kParamsNPV[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordNPV, p7, ""),
    CONF_PARAM(8, CPortRecordNPV, p8, ""),
    CONF_PARAM(9, CPortRecordNPV, p9, ""),
    CONF_PARAM(10, CPortRecordNPV, p10, ""),
    CONF_PARAM(11, CPortRecordNPV, p11, ""),
    CONF_PARAM(12, CPortRecordNPV, p12, ""),
    CONF_PARAM(13, CPortRecordNPV, p13, ""),
    CONF_PARAM(14, CPortRecordNPV, p14, ""),
    CONF_PARAM(15, CPortRecordNPV, p15, ""),
    CONF_PARAM(16, CPortRecordNPV, p16, ""),
    CONF_PARAM(17, CPortRecordNPV, p17, ""),
    CONF_PARAM(18, CPortRecordNPV, p18, ""),
    CONF_PARAM(19, CPortRecordNPV, p19, ""),
    CONF_PARAM(20, CPortRecordNPV, p20, ""),
    CONF_PARAM(21, CPortRecordNPV, p21, ""),
    CONF_PARAM(22, CPortRecordNPV, p22, ""),
    CONF_PARAM(23, CPortRecordNPV, p23, ""),
    CONF_PARAM(24, CPortRecordNPV, p24, ""),
    CONF_PARAM(25, CPortRecordNPV, p25, ""),
    CONF_PARAM(26, CPortRecordNPV, p26, ""),
    CONF_PARAM(27, CPortRecordNPV, p27, ""),
    CONF_PARAM(28, CPortRecordNPV, p28, ""),
    CONF_PARAM(29, CPortRecordNPV, p29, ""),
    CONF_PARAM(30, CPortRecordNPV, p30, ""),
    CONF_PARAM(31, CPortRecordNPV, p31, ""),
    CONF_PARAM(32, CPortRecordNPV, p32, ""),
    CONF_PARAM(33, CPortRecordNPV, p33, ""),
    CONF_PARAM(34, CPortRecordNPV, p34, ""),
    CONF_PARAM(35, CPortRecordNPV, p35, ""),
    CONF_PARAM(36, CPortRecordNPV, p36, ""),
    CONF_PARAM(37, CPortRecordNPV, p37, ""),
    CONF_PARAM(38, CPortRecordNPV, p38, ""),
    CONF_PARAM(39, CPortRecordNPV, p39, ""),
    CONF_PARAM(40, CPortRecordNPV, p40, ""),
    CONF_PARAM(41, CPortRecordNPV, p41, ""),
    CONF_PARAM(42, CPortRecordNPV, p42, ""),
    CONF_PARAM(43, CPortRecordNPV, p43, ""),
    CONF_PARAM(44, CPortRecordNPV, p44, ""),
    CONF_PARAM(45, CPortRecordNPV, p45, ""),
};
// This table has 42 entries, ids 7 to 48, one for each field after the head.
inline constexpr CConfParamDesc kParamsCTIVO[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCTIVO, p7, ""),
    CONF_PARAM(8, CPortRecordCTIVO, p8, ""),
    CONF_PARAM(9, CPortRecordCTIVO, p9, ""),
    CONF_PARAM(10, CPortRecordCTIVO, p10, ""),
    CONF_PARAM(11, CPortRecordCTIVO, p11, ""),
    CONF_PARAM(12, CPortRecordCTIVO, p12, ""),
    CONF_PARAM(13, CPortRecordCTIVO, p13, ""),
    CONF_PARAM(14, CPortRecordCTIVO, p14, ""),
    CONF_PARAM(15, CPortRecordCTIVO, p15, ""),
    CONF_PARAM(16, CPortRecordCTIVO, p16, ""),
    CONF_PARAM(17, CPortRecordCTIVO, p17, ""),
    CONF_PARAM(18, CPortRecordCTIVO, p18, ""),
    CONF_PARAM(19, CPortRecordCTIVO, p19, ""),
    CONF_PARAM(20, CPortRecordCTIVO, p20, ""),
    CONF_PARAM(21, CPortRecordCTIVO, p21, ""),
    CONF_PARAM(22, CPortRecordCTIVO, p22, ""),
    CONF_PARAM(23, CPortRecordCTIVO, p23, ""),
    CONF_PARAM(24, CPortRecordCTIVO, p24, ""),
    CONF_PARAM(25, CPortRecordCTIVO, p25, ""),
    CONF_PARAM(26, CPortRecordCTIVO, p26, ""),
    CONF_PARAM(27, CPortRecordCTIVO, p27, ""),
    CONF_PARAM(28, CPortRecordCTIVO, p28, ""),
    CONF_PARAM(29, CPortRecordCTIVO, p29, ""),
    CONF_PARAM(30, CPortRecordCTIVO, p30, ""),
    CONF_PARAM(31, CPortRecordCTIVO, p31, ""),
    CONF_PARAM(32, CPortRecordCTIVO, p32, ""),
    CONF_PARAM(33, CPortRecordCTIVO, p33, ""),
    CONF_PARAM(34, CPortRecordCTIVO, p34, ""),
    CONF_PARAM(35, CPortRecordCTIVO, p35, ""),
    CONF_PARAM(36, CPortRecordCTIVO, p36, ""),
    CONF_PARAM(37, CPortRecordCTIVO, p37, ""),
    CONF_PARAM(38, CPortRecordCTIVO, p38, ""),
    CONF_PARAM(39, CPortRecordCTIVO, p39, ""),
    CONF_PARAM(40, CPortRecordCTIVO, p40, ""),
    CONF_PARAM(41, CPortRecordCTIVO, p41, ""),
    CONF_PARAM(42, CPortRecordCTIVO, p42, ""),
    CONF_PARAM(43, CPortRecordCTIVO, p43, ""),
    CONF_PARAM(44, CPortRecordCTIVO, p44, ""),
    CONF_PARAM(45, CPortRecordCTIVO, p45, ""),
    CONF_PARAM(46, CPortRecordCTIVO, p46, ""),
    CONF_PARAM(47, CPortRecordCTIVO, p47, ""),
    CONF_PARAM(48, CPortRecordCTIVO, p48, ""),
};
