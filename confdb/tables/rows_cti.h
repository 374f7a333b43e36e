// Row records of the telephony tables of the switch: call-forward rules,
// clusters and their numbers, hunt groups, routing rules and CTI ports, with
// their parameter descriptor tables. Row images are file format.
#pragma once

#include <cstdint>

#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/param_desc.h"

#pragma pack(push, 1)

// Calling number of a forwarded call: a number, or the user's own (flag 1).
struct cCallingSel {
    // 25 bytes. The check below gives the record 26 bytes and the flag takes one, which fixes
    // cPartyNumberFull at 25 for every row that embeds it.
    cPartyNumberFull number;
    // Flag byte at offset 25, right after the number.
    uint8_t user;
};
// Checks the 25 + 1 byte sum; every later offset trace in this header relies on that 25.
static_assert(sizeof(cCallingSel) == 26);

// Table 4106: call-forward and do-not-disturb rules, user rules first, then
// group rules, each owner's rules together in priority order.
struct cCfRuleRecord {
    uint8_t ownerKind;  // 0 free, 1 user, 2 group
    // 16-bit id at offset 1, right after ownerKind; packing leaves it unaligned.
    uint16_t ownerId;
    uint8_t enabled;
    uint8_t inUse;
    uint8_t ifType;
    // cPartyNumber takes 23 bytes (see the cCtiClusNumRecord check), so cdi covers offsets 6..28
    // and cgi starts at 29.
    cPartyNumber cdi;
    cPartyNumberFull cgi;
    // Five spare bytes at 54..58, named after their parameter number 8. They keep action at 59 and
    // cdo at 60.
    uint8_t reserved8[5];
    uint8_t action;
    cPartyNumber cdo;
    // 26-byte cCallingSel at 83..108, which puts rule at offset 109, as checked after the pack
    // block.
    cCallingSel cgo;
    uint8_t rule;
    // tout is 16-bit at 110..111, so admin lands at 112, dly at 113 and forkType at 114.
    uint16_t tout;
    uint8_t admin;
    uint8_t dly;
    uint8_t forkType;
    // Five schedules starting at offset 115. With 179 - 115 - 4 = 60 bytes left for them, each
    // cSchedule is 12 bytes.
    cSchedule time[5];
    uint8_t reserved22[4];
};
// 179-byte row. Together with the two offset checks below, this pins both the position and the
// total width of the schedule block.
static_assert(sizeof(cCfRuleRecord) == 179);

// Table 4146: clusters; the row index is the cluster id, row 0 is never used.
struct cCtiClusRecord {
    uint8_t used;
    // 16-bit count at offset 1, unaligned under packing; parameter 2 in kCtiClusParams.
    uint16_t refCount;
    // Nine-byte name at 3..11, followed by a 71-byte description at 12..82.
    char name[9];
    char descr[71];
    cPartyNumber num;
    cPartyNumberFull numInRewrite;
    uint8_t clipRule;
    uint8_t ss;
    uint8_t busyOnMax;
    // 16-bit value at 134..135. num (23 bytes) and numInRewrite (25 bytes) end at 131, then come
    // three single bytes.
    uint16_t lcsGroup;
    uint8_t rgIn;
    uint8_t cpo;
    cPartyNumber addrbookNum;
    uint8_t pc;
    uint8_t sgIn;
    // Seven spare bytes at 163..169 close the 170-byte row; the 16 in the name is their parameter
    // number.
    uint8_t reserved16[7];
};
static_assert(sizeof(cCtiClusRecord) == 170);

// Table 4147: additional cluster numbers, packed at the front in cluster order.
struct cCtiClusNumRecord {
    uint8_t used;
    uint16_t clusterId;
    cPartyNumber number;
};
// 1 + 2 + cPartyNumber = 26, which fixes cPartyNumber at 23 bytes, the width every other offset
// trace here uses.
static_assert(sizeof(cCtiClusNumRecord) == 26);

// One member of a hunt group: a route target and the output values that
// replace those of the routing rule.
struct cCtiGroupMember {
    uint8_t target[3];  // kind, u16 value
    cPartyNumber cdo;
    char sdo[21];
    cPartyNumberFull cgo;
    char sgo[21];
    cPartyNumberFull rgo;
    uint16_t sp;
    // 12 bytes, the same width as the coders members of cCtiRoutingRule.
    uint8_t coders[12];
    uint16_t dj;
    uint16_t mj;
    uint8_t t301;
};
// 137 = 3 + 23 + 21 + 25 + 21 + 25 + 2 + 12 + 2 + 2 + 1. The group record multiplies this width by
// 64.
static_assert(sizeof(cCtiGroupMember) == 137);

// Table 4148: hunt groups G0..G32; G0 is the system's own.
struct cCtiGroupRecord {
    uint8_t used;
    char descr[71];
    // scan, maxCon and pickup are single bytes at 72, 73 and 74, just before the member array.
    uint8_t scan;
    uint8_t maxCon;
    uint8_t pickup;
    // Sixty-four members of 137 bytes (8768 in all) starting at offset 75 (used 1, descr 71, three
    // single bytes). This puts rule at 8843.
    cCtiGroupMember members[64];
    uint8_t rule[2];  // list id, rule code
    // 32 spare bytes after rule: 8845 + 32 = 8877.
    uint8_t reserved[32];
};
// 8877-byte row, by far the widest here; almost all of it is the member array.
static_assert(sizeof(cCtiGroupRecord) == 8877);

// Table 4149: routing rules, packed at the front in priority order.
struct cCtiRoutingRule {
    uint8_t used;
    uint8_t bci;
    // Two bytes at 2..3. gi, poi and sr follow as three 3-byte targets at 4, 7 and 10.
    uint8_t next[2];  // list id, code
    uint8_t gi[3];  // route targets: kind, u16 value
    uint8_t poi[3];
    uint8_t sr[3];
    // cLongPartyNumber is 33 bytes. ti1 is checked at 216; the 13 bytes before cdi plus the 137
    // bytes of the other input and output fields leave 66 for cdi and cdo together.
    cLongPartyNumber cdi;
    // 21-byte field; sdi, sgi, sdo and sgo all share this width.
    char sdi[21];
    cPartyNumberFull cgi;
    char sgi[21];
    uint8_t out[3];
    cLongPartyNumber cdo;
    char sdo[21];
    cPartyNumberFull cgo;
    char sgo[21];
    // Five 12-byte schedules at 216..275, each its own parameter (16..20).
    cSchedule ti1;
    cSchedule ti2;
    cSchedule ti3;
    cSchedule ti4;
    cSchedule ti5;
    uint8_t coders[12];  // coder set: kind, 11 coders
    uint8_t fmrly;
    // sp, dj and mj are 16-bit at 289, 293 and 295. Their output counterparts spout, djout and
    // mjout sit at 319, 321 and 323.
    uint16_t sp;
    uint8_t faxsp;
    uint8_t modsp;
    uint16_t dj;
    uint16_t mj;
    uint8_t sc;
    // Six signed 8-bit values, ig through sg at 298..303, each in the range -128..127.
    int8_t ig;
    int8_t og;
    int8_t dh;
    int8_t dl;
    int8_t fmlvl;
    int8_t sg;
    uint8_t t301;
    // 16-bit at 305..306. codersout follows at 307..318 as a second 12-byte coder set.
    uint16_t udt;
    uint8_t codersout[12];
    uint16_t spout;
    uint16_t djout;
    uint16_t mjout;
    uint8_t scout;
    uint16_t fmdj;
    uint16_t fmmj;
    uint8_t ecm;
    uint8_t edt;
    char descr[71];
    uint8_t eec;
    uint8_t lcs;
    // 16-bit at 405..406; last then takes 407..408.
    uint16_t lcst;
    uint8_t last[2];  // list id, code
    uint8_t act;
    uint8_t bco;
    cPartyNumberFull rgi;
    cPartyNumberFull rgo;
    // Two 32-bit halves at 461..464 and 465..468, parameters 55 and 56, each with its own
    // descriptor.
    uint32_t editMaskLow;
    uint32_t editMaskHigh;
    // Sixteen spare bytes at 469..484 close the 485-byte row.
    uint8_t reserved57[16];
};
// 485-byte row. The ti1 and descr offset checks below break this total into three checked spans.
static_assert(sizeof(cCtiRoutingRule) == 485);

// Table 4152: CTI ports; the row index has no fixed relation to the port.
struct cCtiPortRecord {
    uint8_t used;
    // ctip and cardType are 16-bit at 1..2 and 3..4, unaligned under packing.
    uint16_t ctip;
    uint16_t cardType;
    uint8_t cardNumber;
    uint8_t position;
    // 71-byte description at 7..77. With the ten single bytes after it, num begins at 88, as the
    // check below the pack block confirms.
    char descr[71];
    uint8_t act;
    uint8_t state;
    uint8_t opstate;
    uint8_t log;
    uint8_t mode;
    uint8_t side;
    uint8_t line;
    uint8_t signalling;
    uint8_t bchans;
    uint8_t type;
    cPartyNumberFull num;
    uint8_t tei;
    uint8_t channels[32];  // channel n in byte n
    uint8_t framing;
    uint8_t bus;
    // value22, value23, value24 and reserved25 are named after their parameter numbers, 22..25;
    // value22 is 16-bit at 148..149.
    uint16_t value22;
    uint8_t value23;
    uint8_t value24;
    // Eleven spare bytes at 152..162, parameter 25.
    uint8_t reserved25[11];
    uint8_t q931;
    uint8_t qtei;
    uint8_t qk;
    uint8_t qt200;
    uint8_t qt202;
    uint8_t qt203;
    uint8_t qn200;
    // qn201 and qn202 are the only 16-bit members of the run from q931 to orcd, at 170..171 and
    // 172..173.
    uint16_t qn201;
    uint16_t qn202;
    uint8_t tdisc;
    uint8_t qt301;
    uint8_t qt302;
    uint8_t qt303;
    uint8_t qt304;
    uint8_t qt305;
    uint8_t qt308;
    uint8_t qt310;
    uint8_t qt313;
    uint8_t qt316;
    uint8_t dialt;
    uint8_t scrst;
    uint8_t orcd;
    // Three spare bytes at 187..189, parameter 48.
    uint8_t reserved48[3];
    uint8_t hold;
    uint16_t ictT1;
    uint16_t ictT2;
    uint8_t ct;
    uint8_t potsLoop;
    uint8_t test;
    uint8_t sensing;
    uint8_t clip;
    uint8_t debounce;
    uint16_t minFlash;
    uint16_t maxFlash;
    char country[6];
    uint8_t abf;
    // inGainAdj and outGainAdj are signed bytes at 212 and 213, as are the four gain values at
    // 232..235 further down.
    int8_t inGainAdj;
    int8_t outGainAdj;
    uint8_t hpf;
    uint8_t clipStd;
    uint8_t clipTas;
    uint8_t at;
    uint8_t atCode;
    uint16_t atDuration;
    uint8_t bc;
    uint8_t clipRule;
    uint8_t busyNochan;
    uint8_t l12Act;
    uint8_t ss;
    uint8_t ssPickup;
    uint8_t ring;
    uint8_t ssPresCg;
    uint8_t ssCfDnd;
    uint8_t ssVm;
    uint8_t cellLoop;
    int8_t codecGainIn;
    int8_t codecGainOut;
    int8_t gainOut;
    int8_t gainIn;
    // Two nine-byte fields, at 236..244 and 245..253.
    char pin[9];
    char pin2[9];
    uint8_t voiceRoaming;
    uint8_t pdnRoaming;
    uint8_t pdnMode;
    // 64-byte field at 257..320, the widest char array of the row after descr.
    char pdnApn[64];
    uint8_t device;
    // Signed 16-bit value at 322..323, the only int16_t in the record.
    int16_t clipLevel;
    uint8_t simSel;
    uint8_t dt;
    uint8_t dtCode;
    uint16_t dtDuration;
    uint16_t lcsGroup;
    uint8_t outdialTone;
    // 94 spare bytes at 332..425. Their width places netSel at 426, the second offset checked
    // below.
    uint8_t reserved99[94];
    uint8_t netSel;
    char net[17];
    cPartyNumber addrbookNum;
    uint8_t holdEnableList;
    uint8_t dialInList;
    uint8_t netMode;
    // cIpAddrSel takes 10 bytes, since 470 + 10 + 2 + 1 + 23 + 2 + 1 + 1 + 14 must reach the 524
    // total.
    cIpAddrSel ipPermit;
    uint16_t sp;
    uint8_t ac;
    cPartyNumber cdo;
    uint16_t acDly;
    uint8_t npooCt;
    uint8_t hotelAlarmSet;
    // Fourteen spare bytes at 510..523 close the row.
    uint8_t reserved113[14];
};
// 524-byte row. The two offsetof checks below split it, so a size change can be traced to the part
// before num, the part before netSel, or the part after it.
static_assert(sizeof(cCtiPortRecord) == 524);

#pragma pack(pop)

// 109 = 6 header bytes + cdi 23 + cgi 25 + reserved8 5 + action 1 + cdo 23 + cgo 26.
static_assert(offsetof(cCfRuleRecord, rule) == 109);
// 115 = 109 + rule 1 + tout 2 + 3 bytes for admin, dly and forkType.
static_assert(offsetof(cCfRuleRecord, time) == 115);
// 8843 = 75 bytes before the member array + 64 × 137.
static_assert(offsetof(cCtiGroupRecord, rule) == 8843);
// 216 = 13 + 2 × 33 (cdi, cdo) + 137 for sdi, cgi, sgi, out, sdo, cgo and sgo (21 + 25 + 21 + 3 +
// 21 + 25 + 21).
static_assert(offsetof(cCtiRoutingRule, ti1) == 216);
// 332 = 216 + 60 bytes of schedules + 56 bytes of coder sets and one- and two-byte values.
static_assert(offsetof(cCtiRoutingRule, descr) == 332);
// 88 = used 1 + ctip 2 + cardType 2 + two single bytes + descr 71 + ten single bytes.
static_assert(offsetof(cCtiPortRecord, num) == 88);
// 426 = 332 + 94 spare bytes. The 332 itself follows from num 25, channels 32, the timer bytes and
// the text fields between them.
static_assert(offsetof(cCtiPortRecord, netSel) == 426);

// Numbers 1..22 follow cCfRuleRecord member for member; the five schedules are separate parameters
// 17..21.
inline constexpr CConfParamDesc kCfRuleParams[] = {
    CONF_PARAM(1, cCfRuleRecord, ownerKind, ""),
    CONF_PARAM(2, cCfRuleRecord, ownerId, ""),
    CONF_PARAM(3, cCfRuleRecord, enabled, ""),
    CONF_PARAM(4, cCfRuleRecord, inUse, ""),
    CONF_PARAM(5, cCfRuleRecord, ifType, ""),
    CONF_PARAM(6, cCfRuleRecord, cdi, ""),
    CONF_PARAM(7, cCfRuleRecord, cgi, ""),
    CONF_PARAM(8, cCfRuleRecord, reserved8, ""),
    CONF_PARAM(9, cCfRuleRecord, action, ""),
    CONF_PARAM(10, cCfRuleRecord, cdo, ""),
    CONF_PARAM(11, cCfRuleRecord, cgo, ""),
    CONF_PARAM(12, cCfRuleRecord, rule, ""),
    CONF_PARAM(13, cCfRuleRecord, tout, ""),
    CONF_PARAM(14, cCfRuleRecord, admin, ""),
    CONF_PARAM(15, cCfRuleRecord, dly, ""),
    CONF_PARAM(16, cCfRuleRecord, forkType, ""),
    CONF_PARAM(17, cCfRuleRecord, time[0], ""),
    CONF_PARAM(18, cCfRuleRecord, time[1], ""),
    CONF_PARAM(19, cCfRuleRecord, time[2], ""),
    CONF_PARAM(20, cCfRuleRecord, time[3], ""),
    CONF_PARAM(21, cCfRuleRecord, time[4], ""),
    CONF_PARAM(22, cCfRuleRecord, reserved22, ""),
};

// Numbers 1..16 cover the sixteen members of cCtiClusRecord in order, in 17 entries because pc
// appears twice.
inline constexpr CConfParamDesc kCtiClusParams[] = {
    CONF_PARAM(1, cCtiClusRecord, used, ""),
    CONF_PARAM(2, cCtiClusRecord, refCount, ""),
    CONF_PARAM(3, cCtiClusRecord, name, ""),
    CONF_PARAM(4, cCtiClusRecord, descr, ""),
    CONF_PARAM(5, cCtiClusRecord, num, ""),
    CONF_PARAM(6, cCtiClusRecord, numInRewrite, ""),
    CONF_PARAM(7, cCtiClusRecord, clipRule, ""),
    CONF_PARAM(8, cCtiClusRecord, ss, ""),
    CONF_PARAM(9, cCtiClusRecord, busyOnMax, ""),
    CONF_PARAM(10, cCtiClusRecord, lcsGroup, ""),
    CONF_PARAM(11, cCtiClusRecord, rgIn, ""),
    CONF_PARAM(12, cCtiClusRecord, cpo, ""),
    CONF_PARAM(13, cCtiClusRecord, addrbookNum, ""),
    CONF_PARAM(14, cCtiClusRecord, pc, ""),
    CONF_PARAM(14, cCtiClusRecord, pc, ""),  // stands twice; a lookup takes the first
    CONF_PARAM(15, cCtiClusRecord, sgIn, ""),
    CONF_PARAM(16, cCtiClusRecord, reserved16, ""),
};

// Three entries, one per member, numbered 1..3.
inline constexpr CConfParamDesc kCtiClusNumParams[] = {
    CONF_PARAM(1, cCtiClusNumRecord, used, ""),
    CONF_PARAM(2, cCtiClusNumRecord, clusterId, ""),
    CONF_PARAM(3, cCtiClusNumRecord, number, ""),
};

// Member n of the array is parameter n + 6, so members[0] is 6 and members[63] is 69. rule and
// reserved follow as 70 and 71.
inline constexpr CConfParamDesc kCtiGroupParams[] = {
    CONF_PARAM(1, cCtiGroupRecord, used, ""),
    CONF_PARAM(2, cCtiGroupRecord, descr, ""),
    CONF_PARAM(3, cCtiGroupRecord, scan, ""),
    CONF_PARAM(4, cCtiGroupRecord, maxCon, ""),
    CONF_PARAM(5, cCtiGroupRecord, pickup, ""),
    CONF_PARAM(6, cCtiGroupRecord, members[0], ""),
    CONF_PARAM(7, cCtiGroupRecord, members[1], ""),
    CONF_PARAM(8, cCtiGroupRecord, members[2], ""),
    CONF_PARAM(9, cCtiGroupRecord, members[3], ""),
    CONF_PARAM(10, cCtiGroupRecord, members[4], ""),
    CONF_PARAM(11, cCtiGroupRecord, members[5], ""),
    CONF_PARAM(12, cCtiGroupRecord, members[6], ""),
    CONF_PARAM(13, cCtiGroupRecord, members[7], ""),
    CONF_PARAM(14, cCtiGroupRecord, members[8], ""),
    CONF_PARAM(15, cCtiGroupRecord, members[9], ""),
    CONF_PARAM(16, cCtiGroupRecord, members[10], ""),
    CONF_PARAM(17, cCtiGroupRecord, members[11], ""),
    CONF_PARAM(18, cCtiGroupRecord, members[12], ""),
    CONF_PARAM(19, cCtiGroupRecord, members[13], ""),
    CONF_PARAM(20, cCtiGroupRecord, members[14], ""),
    CONF_PARAM(21, cCtiGroupRecord, members[15], ""),
    CONF_PARAM(22, cCtiGroupRecord, members[16], ""),
    CONF_PARAM(23, cCtiGroupRecord, members[17], ""),
    CONF_PARAM(24, cCtiGroupRecord, members[18], ""),
    CONF_PARAM(25, cCtiGroupRecord, members[19], ""),
    CONF_PARAM(26, cCtiGroupRecord, members[20], ""),
    CONF_PARAM(27, cCtiGroupRecord, members[21], ""),
    CONF_PARAM(28, cCtiGroupRecord, members[22], ""),
    CONF_PARAM(29, cCtiGroupRecord, members[23], ""),
    CONF_PARAM(30, cCtiGroupRecord, members[24], ""),
    CONF_PARAM(31, cCtiGroupRecord, members[25], ""),
    CONF_PARAM(32, cCtiGroupRecord, members[26], ""),
    CONF_PARAM(33, cCtiGroupRecord, members[27], ""),
    CONF_PARAM(34, cCtiGroupRecord, members[28], ""),
    CONF_PARAM(35, cCtiGroupRecord, members[29], ""),
    CONF_PARAM(36, cCtiGroupRecord, members[30], ""),
    CONF_PARAM(37, cCtiGroupRecord, members[31], ""),
    CONF_PARAM(38, cCtiGroupRecord, members[32], ""),
    CONF_PARAM(39, cCtiGroupRecord, members[33], ""),
    CONF_PARAM(40, cCtiGroupRecord, members[34], ""),
    CONF_PARAM(41, cCtiGroupRecord, members[35], ""),
    CONF_PARAM(42, cCtiGroupRecord, members[36], ""),
    CONF_PARAM(43, cCtiGroupRecord, members[37], ""),
    CONF_PARAM(44, cCtiGroupRecord, members[38], ""),
    CONF_PARAM(45, cCtiGroupRecord, members[39], ""),
    CONF_PARAM(46, cCtiGroupRecord, members[40], ""),
    CONF_PARAM(47, cCtiGroupRecord, members[41], ""),
    CONF_PARAM(48, cCtiGroupRecord, members[42], ""),
    CONF_PARAM(49, cCtiGroupRecord, members[43], ""),
    CONF_PARAM(50, cCtiGroupRecord, members[44], ""),
    CONF_PARAM(51, cCtiGroupRecord, members[45], ""),
    CONF_PARAM(52, cCtiGroupRecord, members[46], ""),
    CONF_PARAM(53, cCtiGroupRecord, members[47], ""),
    CONF_PARAM(54, cCtiGroupRecord, members[48], ""),
    CONF_PARAM(55, cCtiGroupRecord, members[49], ""),
    CONF_PARAM(56, cCtiGroupRecord, members[50], ""),
    CONF_PARAM(57, cCtiGroupRecord, members[51], ""),
    CONF_PARAM(58, cCtiGroupRecord, members[52], ""),
    CONF_PARAM(59, cCtiGroupRecord, members[53], ""),
    CONF_PARAM(60, cCtiGroupRecord, members[54], ""),
    CONF_PARAM(61, cCtiGroupRecord, members[55], ""),
    CONF_PARAM(62, cCtiGroupRecord, members[56], ""),
    CONF_PARAM(63, cCtiGroupRecord, members[57], ""),
    CONF_PARAM(64, cCtiGroupRecord, members[58], ""),
    CONF_PARAM(65, cCtiGroupRecord, members[59], ""),
    CONF_PARAM(66, cCtiGroupRecord, members[60], ""),
    CONF_PARAM(67, cCtiGroupRecord, members[61], ""),
    CONF_PARAM(68, cCtiGroupRecord, members[62], ""),
    CONF_PARAM(69, cCtiGroupRecord, members[63], ""),
    CONF_PARAM(70, cCtiGroupRecord, rule, ""),
    CONF_PARAM(71, cCtiGroupRecord, reserved, ""),
};

// 57 entries numbered 1..57 in member order; reserved57 carries its own parameter number in its
// name.
inline constexpr CConfParamDesc kCtiRoutingParams[] = {
    CONF_PARAM(1, cCtiRoutingRule, used, ""),
    CONF_PARAM(2, cCtiRoutingRule, bci, ""),
    CONF_PARAM(3, cCtiRoutingRule, next, ""),
    CONF_PARAM(4, cCtiRoutingRule, gi, ""),
    CONF_PARAM(5, cCtiRoutingRule, poi, ""),
    CONF_PARAM(6, cCtiRoutingRule, sr, ""),
    CONF_PARAM(7, cCtiRoutingRule, cdi, ""),
    CONF_PARAM(8, cCtiRoutingRule, sdi, ""),
    CONF_PARAM(9, cCtiRoutingRule, cgi, ""),
    CONF_PARAM(10, cCtiRoutingRule, sgi, ""),
    CONF_PARAM(11, cCtiRoutingRule, out, ""),
    CONF_PARAM(12, cCtiRoutingRule, cdo, ""),
    CONF_PARAM(13, cCtiRoutingRule, sdo, ""),
    CONF_PARAM(14, cCtiRoutingRule, cgo, ""),
    CONF_PARAM(15, cCtiRoutingRule, sgo, ""),
    CONF_PARAM(16, cCtiRoutingRule, ti1, ""),
    CONF_PARAM(17, cCtiRoutingRule, ti2, ""),
    CONF_PARAM(18, cCtiRoutingRule, ti3, ""),
    CONF_PARAM(19, cCtiRoutingRule, ti4, ""),
    CONF_PARAM(20, cCtiRoutingRule, ti5, ""),
    CONF_PARAM(21, cCtiRoutingRule, coders, ""),
    CONF_PARAM(22, cCtiRoutingRule, fmrly, ""),
    CONF_PARAM(23, cCtiRoutingRule, sp, ""),
    CONF_PARAM(24, cCtiRoutingRule, faxsp, ""),
    CONF_PARAM(25, cCtiRoutingRule, modsp, ""),
    CONF_PARAM(26, cCtiRoutingRule, dj, ""),
    CONF_PARAM(27, cCtiRoutingRule, mj, ""),
    CONF_PARAM(28, cCtiRoutingRule, sc, ""),
    CONF_PARAM(29, cCtiRoutingRule, ig, ""),
    CONF_PARAM(30, cCtiRoutingRule, og, ""),
    CONF_PARAM(31, cCtiRoutingRule, dh, ""),
    CONF_PARAM(32, cCtiRoutingRule, dl, ""),
    CONF_PARAM(33, cCtiRoutingRule, fmlvl, ""),
    CONF_PARAM(34, cCtiRoutingRule, sg, ""),
    CONF_PARAM(35, cCtiRoutingRule, t301, ""),
    CONF_PARAM(36, cCtiRoutingRule, udt, ""),
    CONF_PARAM(37, cCtiRoutingRule, codersout, ""),
    CONF_PARAM(38, cCtiRoutingRule, spout, ""),
    CONF_PARAM(39, cCtiRoutingRule, djout, ""),
    CONF_PARAM(40, cCtiRoutingRule, mjout, ""),
    CONF_PARAM(41, cCtiRoutingRule, scout, ""),
    CONF_PARAM(42, cCtiRoutingRule, fmdj, ""),
    CONF_PARAM(43, cCtiRoutingRule, fmmj, ""),
    CONF_PARAM(44, cCtiRoutingRule, ecm, ""),
    CONF_PARAM(45, cCtiRoutingRule, edt, ""),
    CONF_PARAM(46, cCtiRoutingRule, descr, ""),
    CONF_PARAM(47, cCtiRoutingRule, eec, ""),
    CONF_PARAM(48, cCtiRoutingRule, lcs, ""),
    CONF_PARAM(49, cCtiRoutingRule, lcst, ""),
    CONF_PARAM(50, cCtiRoutingRule, last, ""),
    CONF_PARAM(51, cCtiRoutingRule, act, ""),
    CONF_PARAM(52, cCtiRoutingRule, bco, ""),
    CONF_PARAM(53, cCtiRoutingRule, rgi, ""),
    CONF_PARAM(54, cCtiRoutingRule, rgo, ""),
    CONF_PARAM(55, cCtiRoutingRule, editMaskLow, ""),
    CONF_PARAM(56, cCtiRoutingRule, editMaskHigh, ""),
    CONF_PARAM(57, cCtiRoutingRule, reserved57, ""),
};

// 113 entries numbered 1..113 in member order. Each reservedNN and valueNN member is parameter NN;
// for example, reserved99 is 99 and reserved113 is 113.
inline constexpr CConfParamDesc kCtiPortParams[] = {
    CONF_PARAM(1, cCtiPortRecord, used, ""),
    CONF_PARAM(2, cCtiPortRecord, ctip, ""),
    CONF_PARAM(3, cCtiPortRecord, cardType, ""),
    CONF_PARAM(4, cCtiPortRecord, cardNumber, ""),
    CONF_PARAM(5, cCtiPortRecord, position, ""),
    CONF_PARAM(6, cCtiPortRecord, descr, ""),
    CONF_PARAM(7, cCtiPortRecord, act, ""),
    CONF_PARAM(8, cCtiPortRecord, state, ""),
    CONF_PARAM(9, cCtiPortRecord, opstate, ""),
    CONF_PARAM(10, cCtiPortRecord, log, ""),
    CONF_PARAM(11, cCtiPortRecord, mode, ""),
    CONF_PARAM(12, cCtiPortRecord, side, ""),
    CONF_PARAM(13, cCtiPortRecord, line, ""),
    CONF_PARAM(14, cCtiPortRecord, signalling, ""),
    CONF_PARAM(15, cCtiPortRecord, bchans, ""),
    CONF_PARAM(16, cCtiPortRecord, type, ""),
    CONF_PARAM(17, cCtiPortRecord, num, ""),
    CONF_PARAM(18, cCtiPortRecord, tei, ""),
    CONF_PARAM(19, cCtiPortRecord, channels, ""),
    CONF_PARAM(20, cCtiPortRecord, framing, ""),
    CONF_PARAM(21, cCtiPortRecord, bus, ""),
    CONF_PARAM(22, cCtiPortRecord, value22, ""),
    CONF_PARAM(23, cCtiPortRecord, value23, ""),
    CONF_PARAM(24, cCtiPortRecord, value24, ""),
    CONF_PARAM(25, cCtiPortRecord, reserved25, ""),
    CONF_PARAM(26, cCtiPortRecord, q931, ""),
    CONF_PARAM(27, cCtiPortRecord, qtei, ""),
    CONF_PARAM(28, cCtiPortRecord, qk, ""),
    CONF_PARAM(29, cCtiPortRecord, qt200, ""),
    CONF_PARAM(30, cCtiPortRecord, qt202, ""),
    CONF_PARAM(31, cCtiPortRecord, qt203, ""),
    CONF_PARAM(32, cCtiPortRecord, qn200, ""),
    CONF_PARAM(33, cCtiPortRecord, qn201, ""),
    CONF_PARAM(34, cCtiPortRecord, qn202, ""),
    CONF_PARAM(35, cCtiPortRecord, tdisc, ""),
    CONF_PARAM(36, cCtiPortRecord, qt301, ""),
    CONF_PARAM(37, cCtiPortRecord, qt302, ""),
    CONF_PARAM(38, cCtiPortRecord, qt303, ""),
    CONF_PARAM(39, cCtiPortRecord, qt304, ""),
    CONF_PARAM(40, cCtiPortRecord, qt305, ""),
    CONF_PARAM(41, cCtiPortRecord, qt308, ""),
    CONF_PARAM(42, cCtiPortRecord, qt310, ""),
    CONF_PARAM(43, cCtiPortRecord, qt313, ""),
    CONF_PARAM(44, cCtiPortRecord, qt316, ""),
    CONF_PARAM(45, cCtiPortRecord, dialt, ""),
    CONF_PARAM(46, cCtiPortRecord, scrst, ""),
    CONF_PARAM(47, cCtiPortRecord, orcd, ""),
    CONF_PARAM(48, cCtiPortRecord, reserved48, ""),
    CONF_PARAM(49, cCtiPortRecord, hold, ""),
    CONF_PARAM(50, cCtiPortRecord, ictT1, ""),
    CONF_PARAM(51, cCtiPortRecord, ictT2, ""),
    CONF_PARAM(52, cCtiPortRecord, ct, ""),
    CONF_PARAM(53, cCtiPortRecord, potsLoop, ""),
    CONF_PARAM(54, cCtiPortRecord, test, ""),
    CONF_PARAM(55, cCtiPortRecord, sensing, ""),
    CONF_PARAM(56, cCtiPortRecord, clip, ""),
    CONF_PARAM(57, cCtiPortRecord, debounce, ""),
    CONF_PARAM(58, cCtiPortRecord, minFlash, ""),
    CONF_PARAM(59, cCtiPortRecord, maxFlash, ""),
    CONF_PARAM(60, cCtiPortRecord, country, ""),
    CONF_PARAM(61, cCtiPortRecord, abf, ""),
    CONF_PARAM(62, cCtiPortRecord, inGainAdj, ""),
    CONF_PARAM(63, cCtiPortRecord, outGainAdj, ""),
    CONF_PARAM(64, cCtiPortRecord, hpf, ""),
    CONF_PARAM(65, cCtiPortRecord, clipStd, ""),
    CONF_PARAM(66, cCtiPortRecord, clipTas, ""),
    CONF_PARAM(67, cCtiPortRecord, at, ""),
    CONF_PARAM(68, cCtiPortRecord, atCode, ""),
    CONF_PARAM(69, cCtiPortRecord, atDuration, ""),
    CONF_PARAM(70, cCtiPortRecord, bc, ""),
    CONF_PARAM(71, cCtiPortRecord, clipRule, ""),
    CONF_PARAM(72, cCtiPortRecord, busyNochan, ""),
    CONF_PARAM(73, cCtiPortRecord, l12Act, ""),
    CONF_PARAM(74, cCtiPortRecord, ss, ""),
    CONF_PARAM(75, cCtiPortRecord, ssPickup, ""),
    CONF_PARAM(76, cCtiPortRecord, ring, ""),
    CONF_PARAM(77, cCtiPortRecord, ssPresCg, ""),
    CONF_PARAM(78, cCtiPortRecord, ssCfDnd, ""),
    CONF_PARAM(79, cCtiPortRecord, ssVm, ""),
    CONF_PARAM(80, cCtiPortRecord, cellLoop, ""),
    CONF_PARAM(81, cCtiPortRecord, codecGainIn, ""),
    CONF_PARAM(82, cCtiPortRecord, codecGainOut, ""),
    CONF_PARAM(83, cCtiPortRecord, gainOut, ""),
    CONF_PARAM(84, cCtiPortRecord, gainIn, ""),
    CONF_PARAM(85, cCtiPortRecord, pin, ""),
    CONF_PARAM(86, cCtiPortRecord, pin2, ""),
    CONF_PARAM(87, cCtiPortRecord, voiceRoaming, ""),
    CONF_PARAM(88, cCtiPortRecord, pdnRoaming, ""),
    CONF_PARAM(89, cCtiPortRecord, pdnMode, ""),
    CONF_PARAM(90, cCtiPortRecord, pdnApn, ""),
    CONF_PARAM(91, cCtiPortRecord, device, ""),
    CONF_PARAM(92, cCtiPortRecord, clipLevel, ""),
    CONF_PARAM(93, cCtiPortRecord, simSel, ""),
    CONF_PARAM(94, cCtiPortRecord, dt, ""),
    CONF_PARAM(95, cCtiPortRecord, dtCode, ""),
    CONF_PARAM(96, cCtiPortRecord, dtDuration, ""),
    CONF_PARAM(97, cCtiPortRecord, lcsGroup, ""),
    CONF_PARAM(98, cCtiPortRecord, outdialTone, ""),
    CONF_PARAM(99, cCtiPortRecord, reserved99, ""),
    CONF_PARAM(100, cCtiPortRecord, netSel, ""),
    CONF_PARAM(101, cCtiPortRecord, net, ""),
    CONF_PARAM(102, cCtiPortRecord, addrbookNum, ""),
    CONF_PARAM(103, cCtiPortRecord, holdEnableList, ""),
    CONF_PARAM(104, cCtiPortRecord, dialInList, ""),
    CONF_PARAM(105, cCtiPortRecord, netMode, ""),
    CONF_PARAM(106, cCtiPortRecord, ipPermit, ""),
    CONF_PARAM(107, cCtiPortRecord, sp, ""),
    CONF_PARAM(108, cCtiPortRecord, ac, ""),
    CONF_PARAM(109, cCtiPortRecord, cdo, ""),
    CONF_PARAM(110, cCtiPortRecord, acDly, ""),
    CONF_PARAM(111, cCtiPortRecord, npooCt, ""),
    CONF_PARAM(112, cCtiPortRecord, hotelAlarmSet, ""),
    CONF_PARAM(113, cCtiPortRecord, reserved113, ""),
};
