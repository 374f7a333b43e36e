// Row records of the crypto-key, group, user, user preference and CTI port
// preference tables, with their parameter descriptor tables. Row images are
// file format.
#pragma once

#include <cstdint>

#include "common/crypto/password_digest.h"
#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/param_desc.h"

#pragma pack(push, 1)

// Table 4102: crypto keys; row 0 holds the built-in key and is never saved.
struct CCryptKeyEntry {
    // Packing at 1 leaves no gaps between fields, so key starts at offset 1, keyLength at 34 and
    // descr at 35 of each row.
    uint8_t used;
    // A fixed 33-byte block at offsets 1 to 33. The next byte is a separate field, so the block's
    // size does not depend on the key's length.
    uint8_t key[33];  // enciphered
    uint8_t keyLength;
    char descr[65];
};
// Pins the row image at 1 + 33 + 1 + 65 = 100 bytes. If any field is resized, the build fails here
// instead of the file layout silently changing.
static_assert(sizeof(CCryptKeyEntry) == 100);

// Table 4103: user groups, packed at the front in name order.
struct cGroupRecord {
    // Field offsets in the packed row: name 1, groupId 34, act 36, pickup 39, reserved9 41,
    // reserved10 64, descr 87.
    uint8_t used;
    char name[33];
    // A 16-bit id, the same width as each entry of cUserRecord::group.
    uint16_t groupId;
    uint8_t act;
    // reserved5, reserved6 and reserved8 keep their bytes so pickup stays at offset 39. They still
    // have descriptors, as parameters 5, 6 and 8.
    uint8_t reserved5;
    uint8_t reserved6;
    uint8_t pickup;
    uint8_t reserved8;
    // reserved9 and reserved10 are two 23-byte blocks between pickup and descr. Dropping either
    // would move descr away from offset 87.
    uint8_t reserved9[23];
    uint8_t reserved10[23];
    char descr[71];
};
// 1 + 33 + 2 + 1 + 1 + 1 + 1 + 1 + 23 + 23 + 71 = 158 bytes per group row.
static_assert(sizeof(cGroupRecord) == 158);

// Table 4104: user accounts, packed at the front in name order.
struct cUserRecord {
    uint8_t used;  // 1 in use
    // With packing at 1, user covers offsets 1 to 33, id sits at 34, act at 36 and the group list
    // at 37 to 56.
    char user[33];
    uint16_t id;
    uint8_t act;
    // Ten 16-bit entries, 20 bytes in all. The single descriptor GROUP, parameter 5, covers the
    // whole array.
    uint16_t group[10];
    uint8_t ppp;
    // pppRes and pppResList are separate fields, parameters 7 and 8, of widths 2 and 1. Both
    // descriptors carry the name PPP-RES.
    uint16_t pppRes;
    uint8_t pppResList;
    uint8_t pppAuth;
    // Packing leaves the 32-bit fields off natural alignment: pppNeigh starts at offset 62,
    // pppMask at 66 and the 8-byte pppRoute at 70 to 77.
    uint32_t pppNeigh;
    uint32_t pppMask;
    uint32_t pppRoute[2];  // address, mask
    uint8_t ftp;
    // Spans offsets 79 to 207, which puts ftpProt at 208, cpLevel at 212 and mail at 213.
    char ftpHomedir[129];
    uint8_t ftpProt;
    uint8_t http;
    uint8_t httpProt;
    // reserved18, reserved73, reserved79 and reserved99 hold their place in the row so later
    // offsets stay fixed. Each still gets a descriptor.
    uint8_t reserved18;
    uint8_t cpLevel;
    uint8_t mail;
    // mailMbMaxsize sits at 214 and mailMsgLifetime at 218, both unaligned. The 16-bit
    // mailMbMaxmails follows at 222.
    uint32_t mailMbMaxsize;
    uint32_t mailMsgLifetime;
    uint16_t mailMbMaxmails;
    uint8_t mailAuth;
    uint8_t iax;
    // Summing the packed widths so far places iaxHost at offset 226. From here on, offsets depend
    // on the sizes of the value types from common/values.
    cHostOrAddr iaxHost;
    cSrcAddrSel iaxSrcadd;
    uint16_t iaxPort;
    cIpRangeOrList iaxIpPermit;
    // A cPartyNumber; the layout checks at the end of the file only hold together if that type is
    // 23 bytes.
    cPartyNumber iaxNumber;
    cPartyNumberFull iaxCgNum;
    uint8_t iaxFwdCgNum;
    char iaxContext[33];
    uint16_t iaxAuth;
    uint16_t iaxNetstats;
    uint8_t iaxTrunk;
    uint8_t iaxTrunkFreq;
    uint8_t iaxChanFreq;
    uint8_t iaxCpo;
    uint8_t iaxRemReg;
    char iaxRemUser[33];
    // iaxRemPass is 33 bytes, the same width as iaxRemUser, sipRemPass and sipRemPassTail.
    uint8_t iaxRemPass[33];  // length, complemented characters
    uint16_t iaxRemAuth;
    uint8_t iaxMaxsesBid;
    uint8_t iaxMaxsesIn;
    uint8_t iaxMaxsesOut;
    uint8_t iaxTransfer;
    uint8_t iaxCpoState;
    uint8_t iaxCpoDrop;
    uint8_t iaxProvideName;
    uint8_t iaxFlag51;
    uint8_t iaxFlag52;
    cMailAddrSel iaxHtmlIn;
    cMailAddrSel iaxHtmlOut;
    uint8_t iaxRouteBySd;
    uint8_t iaxProvideSg;
    uint8_t iaxDiscAudio;
    uint8_t iaxClipRule;
    uint8_t iaxBusyNochan;
    uint8_t iaxSs;
    uint8_t iaxSsPickup;
    uint8_t iaxSsPresCg;
    uint8_t iaxSsCfDnd;
    uint8_t iaxTrunkTs;
    uint8_t iaxRgIn;
    uint8_t iaxCtipType;
    uint8_t iaxSsVm;
    // Although named for SIP, this byte precedes sip in both the row and the table, as parameter
    // 68 before 69.
    uint8_t sipOpcAutoanswer;
    uint8_t sip;
    uint8_t sipType;
    // Checked below to start at offset 758. Any size change in the IAX block, or in the value
    // types it uses, fails the build there.
    cHostOrAddr sipHost;
    uint8_t sipProvideHi;
    uint8_t reserved73;
    uint16_t sipRemport;
    cSrcAddrSel sipSrcadd;
    uint8_t sipRccInverse;
    uint8_t sipRcc;
    cIpRangeOrList sipIpPermit;
    // Three reserved bytes between sipIpPermit and sipNumber keep sipNumber's offset stable.
    uint8_t reserved79[3];
    cPartyNumber sipNumber;
    cPartyNumberFull sipCgNum;
    uint8_t sipFwdCgNum;
    uint8_t sipRouteBySd;
    uint8_t sipProvideSg;
    // sipValue85, sipValue86 and sipValue93 are 16-bit fields. Their descriptors carry no name
    // text, unlike most neighbouring SIP fields.
    uint16_t sipValue85;
    uint16_t sipValue86;
    uint8_t sipChanFreq;
    uint8_t sipCpoRtp;
    uint8_t sipRemReg;
    char sipRemUser[33];
    // Stored as raw bytes rather than char, like iaxRemPass. It occupies 33 bytes and is followed
    // directly by sipDomain.
    uint8_t sipRemPass[33];
    char sipDomain[65];
    uint16_t sipValue93;
    uint8_t sipRemoteNat;
    uint8_t sipLocalNat;
    // A 32-bit value at an unaligned offset, like pppNeigh, because of the packing.
    uint32_t sipExternalIp;
    uint8_t sipRgIn;
    uint8_t sipDtmfMode;
    uint8_t reserved99;
    uint8_t sipDiscAudio;
    uint8_t sipClipRule;
    uint8_t sipBcTransp;
    uint8_t sipFlag103;
    uint8_t sipBusyNochan;
    uint8_t sipSs;
    uint8_t sipSsPickup;
    uint8_t sipSsPresCg;
    uint8_t sipSsCfDnd;
    uint8_t sipCpoSignalling;
    uint8_t sipCtipType;
    uint8_t sipSsVm;
    // A distinct byte from sipDisplayName further down. The two have separate descriptors,
    // parameters 112 and 172.
    uint8_t sipDisplayNameOld;
    uint8_t sipBusyInuse;
    // ctip and clus are 16-bit fields, unlike the 8-bit iax and sip enable bytes.
    uint16_t ctip;
    uint16_t clus;
    uint8_t opcMonitor;
    // Checked below to start at offset 1072. That gives iaxLcsGroup 1105, sipLcsGroup 1107 and
    // sipT38 1109.
    char realName[33];
    uint16_t iaxLcsGroup;
    uint16_t sipLcsGroup;
    uint8_t sipT38;
    uint8_t sipT38Packing;
    uint8_t sipT38Redund;
    uint8_t sipT38RedundPck;
    char sipUa[33];
    uint8_t sipUaPermit;
    uint8_t sipT38G711;
    uint8_t opcRole;
    uint8_t opcView;
    uint8_t opcHideNumbers;
    uint8_t opcPrivacy;
    uint8_t addrbookSync;
    uint8_t addrbookNumber;
    uint8_t ldap;
    uint8_t ldapOwnAddrbook;
    uint8_t ioMap;
    // iaxAddrbookNum and sipAddrbookNum are cPartyNumber values, 23 bytes each if the layout
    // checks hold.
    cPartyNumber iaxAddrbookNum;
    cPartyNumber sipAddrbookNum;
    char addrbookOutdial[9];
    uint8_t addrbookPubEditable;
    // Three raw bytes rather than a uint8_t plus a uint16_t, so a single descriptor, SIP-LOCPORT,
    // covers kind and port together.
    uint8_t sipLocport[3];  // kind, port
    uint8_t chat;
    // chatUser and chatPwd are 34-byte raw arrays, one byte longer than the 33-byte name and
    // password fields elsewhere in the row.
    uint8_t chatUser[34];  // set, name
    uint8_t chatPwd[34];  // set, length, complemented characters
    uint8_t vo;
    uint8_t voChannels;
    // voPsNum and voCbNum are 24 bytes each and voCbCgo is 26. Each has one descriptor for the
    // whole array.
    uint8_t voPsNum[24];  // kind, number
    uint8_t voCbNum[24];  // kind, number
    uint8_t voCbCgo[26];  // kind, number
    // Separate bytes from voChannels and chat, with their own parameters, 149 and 150.
    uint8_t voChannelsCopy;
    uint8_t chatCopy;
    char httpHomeUrl[129];
    uint16_t addrbookPrivMax;
    char sipRemAuthUser[33];
    uint8_t ctiRole;
    // sipMaxsesBid, sipMaxsesIn and sipMaxsesOut are 16-bit fields, whereas the matching IAX
    // limits are single bytes.
    uint16_t sipMaxsesBid;
    uint16_t sipMaxsesIn;
    uint16_t sipMaxsesOut;
    uint8_t httpLevel;
    uint16_t sipQualify;
    uint16_t sipKeepalive;
    // Seven single-byte permit settings, parameters 161 to 167, one per interface or service.
    uint8_t ctipCdiPermit;
    uint8_t clusCdiPermit;
    uint8_t iaxCdiPermit;
    uint8_t sipCdiPermit;
    uint8_t voCdiPermit;
    uint8_t sshIpPermit;
    uint8_t telnetIpPermit;
    // A 33-byte raw array, the same width as sipRemPass, with its own parameter, 168.
    uint8_t sipRemPassTail[33];
    uint8_t sipPrack;
    uint8_t sipRccDerived;
    // Checked at offset 1581. The tail then runs sipDisplayName 1585, sipDisplayNameDerived 1586,
    // sipCdiHeader 1587, sipSendQ850 1588, sipSendQ850Derived 1589 and reserved177 1590.
    uint32_t sipRemRegExpiry;
    uint8_t sipDisplayName;
    uint8_t sipDisplayNameDerived;
    uint8_t sipCdiHeader;
    uint8_t sipSendQ850;
    uint8_t sipSendQ850Derived;
    // Six reserved bytes at 1590 to 1595 close the row at its checked size.
    uint8_t reserved177[6];
};
// 1581 + 4 + 5 + 6 = 1596, which agrees with the offset check on sipRemRegExpiry further down.
static_assert(sizeof(cUserRecord) == 1596);

// Table 4105: user preferences, packed at the front in user id order.
struct cUserPrefRecord {
    uint8_t used;
    // A 16-bit id, the same width as cUserRecord::id, at offset 1. Rows are ordered by this value.
    uint16_t id;
    // With mailToDft checked at 142 and cPartyNumber at 23 bytes, this digest takes 34 bytes: 3 +
    // 34 + 4 × 26 + 1 = 142.
    cPasswordDigest pwd;
    // The ctip, clus, iax and sip blocks repeat action, forward number, cfCgo and clip. Each block
    // is 1 + 23 + 1 + 1 = 26 bytes, in that order.
    uint8_t ctipAction;
    cPartyNumber ctipCfCdo;
    uint8_t ctipCfCgo;
    uint8_t ctipClip;
    uint8_t clusAction;
    cPartyNumber clusCfCdo;
    uint8_t clusCfCgo;
    uint8_t clusClip;
    uint8_t iaxAction;
    cPartyNumber iaxCfCdo;
    uint8_t iaxCfCgo;
    uint8_t iaxClip;
    uint8_t sipAction;
    cPartyNumber sipCfCdo;
    uint8_t sipCfCgo;
    uint8_t sipClip;
    uint8_t flag20;
    // Spans 142 to 270. flag22 follows at 271 and the vo block starts at voContact 272.
    char mailToDft[129];
    uint8_t flag22;
    uint8_t voContact;
    uint8_t voQpVoipContact;
    uint8_t voClip;
    uint8_t voAction;
    uint8_t voCfRule;
    uint8_t voFixedRule;
    // Sits at 278. voCfCgo then falls at 301 and the 16-bit voCfTout at 302.
    cPartyNumber voCfCdo;
    uint8_t voCfCgo;
    uint16_t voCfTout;
    uint8_t voCfDly;
    uint8_t voCfForkType;
    uint8_t voVm;
    uint8_t voVmRule;
    uint16_t voVmTout;
    uint8_t voPcOffer;
    uint8_t voPcAccept;
    uint8_t voCallWaiting;
    uint8_t voContactSeqTout;
    uint8_t voContactForkTout;
    uint8_t voQpChat;
    uint8_t voQpChatTls;
    uint8_t voQpChatRoster;
    uint8_t voQpChatCheck;
    uint8_t voQpVoip;
    // A 21-byte list at offsets 320 to 340. voQpCell follows at 341.
    uint8_t voQpVoipCoders[21];  // 255 first: SYS
    uint8_t voQpCell;
    uint8_t voQpCb;
    uint8_t voQpPs;
    uint8_t voQpPsShort;
    uint8_t voQpPsData;
    uint8_t voQpDataMobile;
    uint8_t voQpWifi;
    uint8_t byte55;
    uint8_t voQpSosCalls;
    uint8_t voQpBoot;
    uint8_t flag58;
    uint8_t voQpCbBlind;
    uint8_t voQpCallMode;
    uint8_t voQpAddrbookSrc;
    uint8_t voQpEnc;
    uint8_t voQpTracking;
    uint8_t voQpLevel;
    // recentCalls, calls and language are 16-bit, at offsets 358, 361 and 363. callLog sits
    // between them at 360.
    uint16_t recentCalls;
    uint8_t callLog;
    uint16_t calls;
    uint16_t language;
    uint8_t flag69;
    uint8_t flag70;
    uint8_t flag71;
    uint8_t flag72;
    uint8_t flag73;
    // From here most settings come as four consecutive bytes or words in the order ctip, clus,
    // iax, sip. The vo versions were placed earlier, in the vo block.
    uint8_t ctipCfRule;
    uint8_t clusCfRule;
    uint8_t iaxCfRule;
    uint8_t sipCfRule;
    uint8_t mailToList;
    uint8_t ctiTrfa;
    // Four 16-bit timeouts at 376 to 383, then calltryTout at 384 and calltryNrty at 386.
    uint16_t ctipCfTout;
    uint16_t clusCfTout;
    uint16_t iaxCfTout;
    uint16_t sipCfTout;
    uint16_t calltryTout;
    uint16_t calltryNrty;
    uint8_t ctipVmRule;
    uint8_t clusVmRule;
    uint8_t iaxVmRule;
    uint8_t sipVmRule;
    uint8_t ctipCfDly;
    uint8_t clusCfDly;
    uint8_t iaxCfDly;
    uint8_t sipCfDly;
    uint16_t ctipVmTout;
    uint16_t clusVmTout;
    uint16_t iaxVmTout;
    uint16_t sipVmTout;
    // Spans 404 to 532. vmMailToList follows at 533 and the four vm bytes at 534 to 537.
    char vmMailTo[129];
    uint8_t vmMailToList;
    uint8_t ctipVm;
    uint8_t clusVm;
    uint8_t iaxVm;
    uint8_t sipVm;
    uint8_t ctipFixedRule;
    uint8_t clusFixedRule;
    uint8_t iaxFixedRule;
    uint8_t sipFixedRule;
    // vmOgmMsg and vmEndMsg are 21 bytes each, at 542 and 563.
    char vmOgmMsg[21];
    char vmEndMsg[21];
    // Only three entries here and in the pcAccept group: neither has a clus variant. Together the
    // six bytes run from 584 to 589.
    uint8_t ctipPcOffer;
    uint8_t iaxPcOffer;
    uint8_t sipPcOffer;
    uint8_t ctipPcAccept;
    uint8_t iaxPcAccept;
    uint8_t sipPcAccept;
    uint8_t ctipCfForkType;
    uint8_t clusCfForkType;
    uint8_t iaxCfForkType;
    uint8_t sipCfForkType;
    // Only the ctip interface has a callWaiting byte here. The vo one is voCallWaiting, in the vo
    // block.
    uint8_t ctipCallWaiting;
    uint8_t onDemandVr;
    // Spans 596 to 724. mailBody follows at 725.
    char onDemandVrMailTo[129];
    uint8_t mailBody;
    // Fifteen bytes at 726 to 740: fail, fwd and seized for each of ctip, clus, iax, sip and vo,
    // in that order.
    uint8_t ctipMailFail;
    uint8_t ctipMailFwd;
    uint8_t ctipMailSeized;
    uint8_t clusMailFail;
    uint8_t clusMailFwd;
    uint8_t clusMailSeized;
    uint8_t iaxMailFail;
    uint8_t iaxMailFwd;
    uint8_t iaxMailSeized;
    uint8_t sipMailFail;
    uint8_t sipMailFwd;
    uint8_t sipMailSeized;
    uint8_t voMailFail;
    uint8_t voMailFwd;
    uint8_t voMailSeized;
    uint8_t opcMainInterface;
    // Checked at 742. text141 follows at 775 and flag142 to flag145 at 808 to 811.
    char userName[33];
    char text141[33];
    uint8_t flag142;
    uint8_t flag143;
    uint8_t flag144;
    uint8_t flag145;
    // Seventy reserved bytes at 812 to 881 close the row at 882.
    uint8_t reserved146[70];
};
// 742 + 33 + 33 + 4 + 70 = 882, which matches the checked offset of userName.
static_assert(sizeof(cUserPrefRecord) == 882);

// Table 4153: preferences of the CTI port in the same row of table 4152.
struct cCtipPrefRecord {
    uint8_t used;
    // A 16-bit port number at offset 1. action follows at 3 and cfCdo at 4.
    uint16_t port;
    // Holds the same kinds of fields, with the same widths, as one interface's preferences in
    // cUserPrefRecord, such as the cPartyNumber forward target and the 16-bit timeouts.
    uint8_t action;
    cPartyNumber cfCdo;
    uint8_t cfCgo;
    uint8_t clip;
    uint16_t calltryTout;
    uint16_t calltryNrty;
    uint8_t cfRule;
    uint16_t cfTout;
    uint8_t cfDly;
    // Forty-one reserved bytes at 37 to 77 keep vmRule at 78.
    uint8_t reserved12[41];
    uint8_t vmRule;
    uint16_t vmTout;
    uint8_t vm;
    // Twenty-four reserved bytes at 82 to 105 keep fixedRule at its checked offset, 106.
    uint8_t reserved16[24];
    uint8_t fixedRule;
    // text18 and text19 are 21 bytes each, the width of vmOgmMsg and vmEndMsg, at 107 and 128.
    char text18[21];
    char text19[21];
    uint8_t pcOffer;
    uint8_t pcAccept;
    uint8_t cfForkType;
    uint8_t callWaiting;
    // Six reserved bytes at 153 to 158 close the row.
    uint8_t reserved24[6];
};
// 106 + 1 + 21 + 21 + 4 + 6 = 159, which matches the fixedRule offset check.
static_assert(sizeof(cCtipPrefRecord) == 159);

#pragma pack(pop)

// These checks come after pack(pop) but still measure packed offsets, because the structs were
// declared under packing 1. A layout change in the IAX block or its value types shows up here
// first.
static_assert(offsetof(cUserRecord, sipHost) == 758);
static_assert(offsetof(cUserRecord, realName) == 1072);
// Checks the tail of the user row, which the size assert also covers through 1581 + 15 = 1596.
static_assert(offsetof(cUserRecord, sipRemRegExpiry) == 1581);
// Together with the cPartyNumber size, this fixes the password digest at 34 bytes, since 3 + 34 +
// 104 + 1 = 142.
static_assert(offsetof(cUserPrefRecord, mailToDft) == 142);
// Covers the whole per-interface and vo block. Any width change between mailToDft and userName
// moves this offset.
static_assert(offsetof(cUserPrefRecord, userName) == 742);
// The bytes from cfCdo to fixedRule sum to 4 + P + 79, so P = 106 − 83 = 23. This check therefore
// fixes cPartyNumber at 23 bytes.
static_assert(offsetof(cCtipPrefRecord, fixedRule) == 106);

// One descriptor for each of the four fields, numbered 1 to 4 in declaration order. None of the
// four carries name text.
inline constexpr CConfParamDesc kCryptKeyParams[] = {
    CONF_PARAM(1, CCryptKeyEntry, used, ""),
    CONF_PARAM(2, CCryptKeyEntry, key, ""),
    CONF_PARAM(3, CCryptKeyEntry, keyLength, ""),
    CONF_PARAM(4, CCryptKeyEntry, descr, ""),
};

// Eleven descriptors, numbered 1 to 11 in field order. They include the reserved fields, so every
// byte of the 158-byte row is covered.
inline constexpr CConfParamDesc kGroupParams[] = {
    CONF_PARAM(1, cGroupRecord, used, ""),
    CONF_PARAM(2, cGroupRecord, name, ""),
    CONF_PARAM(3, cGroupRecord, groupId, ""),
    CONF_PARAM(4, cGroupRecord, act, ""),
    CONF_PARAM(5, cGroupRecord, reserved5, ""),
    CONF_PARAM(6, cGroupRecord, reserved6, ""),
    CONF_PARAM(7, cGroupRecord, pickup, ""),
    CONF_PARAM(8, cGroupRecord, reserved8, ""),
    CONF_PARAM(9, cGroupRecord, reserved9, ""),
    CONF_PARAM(10, cGroupRecord, reserved10, ""),
    CONF_PARAM(11, cGroupRecord, descr, ""),
};

// 177 descriptors, numbered 1 to 177 in the same order as the fields of cUserRecord. A field added
// to the row needs its own entry here and a new value in the size check.
inline constexpr CConfParamDesc kUserParams[] = {
CONF_PARAM(1, cUserRecord, used, ""),
    CONF_PARAM(2, cUserRecord, user, "USER"),
    CONF_PARAM(3, cUserRecord, id, "ID"),
    CONF_PARAM(4, cUserRecord, act, "ACT"),
    CONF_PARAM(5, cUserRecord, group, "GROUP"),
    CONF_PARAM(6, cUserRecord, ppp, "PPP"),
    CONF_PARAM(7, cUserRecord, pppRes, "PPP-RES"),
    CONF_PARAM(8, cUserRecord, pppResList, "PPP-RES"),
    CONF_PARAM(9, cUserRecord, pppAuth, "PPP-AUTH"),
    CONF_PARAM(10, cUserRecord, pppNeigh, "PPP-NEIGH"),
    CONF_PARAM(11, cUserRecord, pppMask, "PPP-MASK"),
    CONF_PARAM(12, cUserRecord, pppRoute, "PPP-ROUTE"),
    CONF_PARAM(13, cUserRecord, ftp, "FTP"),
    CONF_PARAM(14, cUserRecord, ftpHomedir, "FTP-HOMEDIR"),
    CONF_PARAM(15, cUserRecord, ftpProt, "FTP-PROT"),
    CONF_PARAM(16, cUserRecord, http, "HTTP"),
    CONF_PARAM(17, cUserRecord, httpProt, "HTTP-PROT"),
    CONF_PARAM(18, cUserRecord, reserved18, ""),
    CONF_PARAM(19, cUserRecord, cpLevel, "CP-LEVEL"),
    CONF_PARAM(20, cUserRecord, mail, "MAIL"),
    CONF_PARAM(21, cUserRecord, mailMbMaxsize, "MAIL-MB-MAXSIZE"),
    CONF_PARAM(22, cUserRecord, mailMsgLifetime, "MAIL-MSG-LIFETIME"),
    CONF_PARAM(23, cUserRecord, mailMbMaxmails, "MAIL-MB-MAXMAILS"),
    CONF_PARAM(24, cUserRecord, mailAuth, "MAIL-AUTH"),
    CONF_PARAM(25, cUserRecord, iax, "IAX"),
    CONF_PARAM(26, cUserRecord, iaxHost, "IAX-HOST"),
    CONF_PARAM(27, cUserRecord, iaxSrcadd, "IAX-SRCADD"),
    CONF_PARAM(28, cUserRecord, iaxPort, "IAX-PORT"),
    CONF_PARAM(29, cUserRecord, iaxIpPermit, "IAX-IP-PERMIT"),
    CONF_PARAM(30, cUserRecord, iaxNumber, "IAX-NUMBER"),
    CONF_PARAM(31, cUserRecord, iaxCgNum, "IAX-CG-NUM"),
    CONF_PARAM(32, cUserRecord, iaxFwdCgNum, "IAX-FWD-CG-NUM"),
    CONF_PARAM(33, cUserRecord, iaxContext, "IAX-CONTEXT"),
    CONF_PARAM(34, cUserRecord, iaxAuth, "IAX-AUTH"),
    CONF_PARAM(35, cUserRecord, iaxNetstats, "IAX-NETSTATS"),
    CONF_PARAM(36, cUserRecord, iaxTrunk, "IAX-TRUNK"),
    CONF_PARAM(37, cUserRecord, iaxTrunkFreq, "IAX-TRUNK-FREQ"),
    CONF_PARAM(38, cUserRecord, iaxChanFreq, "IAX-CHAN-FREQ"),
    CONF_PARAM(39, cUserRecord, iaxCpo, "IAX-CPO"),
    CONF_PARAM(40, cUserRecord, iaxRemReg, "IAX-REM-REG"),
    CONF_PARAM(41, cUserRecord, iaxRemUser, "IAX-REM-USER"),
    CONF_PARAM(42, cUserRecord, iaxRemPass, "IAX-REM-PASS"),
    CONF_PARAM(43, cUserRecord, iaxRemAuth, "IAX-REM-AUTH"),
    CONF_PARAM(44, cUserRecord, iaxMaxsesBid, "IAX-MAXSES-BID"),
    CONF_PARAM(45, cUserRecord, iaxMaxsesIn, "IAX-MAXSES-IN"),
    CONF_PARAM(46, cUserRecord, iaxMaxsesOut, "IAX-MAXSES-OUT"),
    CONF_PARAM(47, cUserRecord, iaxTransfer, "IAX-TRANSFER"),
    CONF_PARAM(48, cUserRecord, iaxCpoState, "IAX-CPO-STATE"),
    CONF_PARAM(49, cUserRecord, iaxCpoDrop, "IAX-CPO-DROP"),
    CONF_PARAM(50, cUserRecord, iaxProvideName, "IAX-PROVIDE-NAME"),
    CONF_PARAM(51, cUserRecord, iaxFlag51, ""),
    CONF_PARAM(52, cUserRecord, iaxFlag52, ""),
    CONF_PARAM(53, cUserRecord, iaxHtmlIn, "IAX-HTML-IN"),
    CONF_PARAM(54, cUserRecord, iaxHtmlOut, "IAX-HTML-OUT"),
    CONF_PARAM(55, cUserRecord, iaxRouteBySd, "IAX-ROUTE-BY-SD"),
    CONF_PARAM(56, cUserRecord, iaxProvideSg, "IAX-PROVIDE-SG"),
    CONF_PARAM(57, cUserRecord, iaxDiscAudio, "IAX-DISC-AUDIO"),
    CONF_PARAM(58, cUserRecord, iaxClipRule, "IAX-CLIP-RULE"),
    CONF_PARAM(59, cUserRecord, iaxBusyNochan, "IAX-BUSY-NOCHAN"),
    CONF_PARAM(60, cUserRecord, iaxSs, "IAX-SS"),
    CONF_PARAM(61, cUserRecord, iaxSsPickup, "IAX-SS-PICKUP"),
    CONF_PARAM(62, cUserRecord, iaxSsPresCg, "IAX-SS-PRES-CG"),
    CONF_PARAM(63, cUserRecord, iaxSsCfDnd, "IAX-SS-CF-DND"),
    CONF_PARAM(64, cUserRecord, iaxTrunkTs, "IAX-TRUNK-TS"),
    CONF_PARAM(65, cUserRecord, iaxRgIn, "IAX-RG-IN"),
    CONF_PARAM(66, cUserRecord, iaxCtipType, "IAX-CTIP-TYPE"),
    CONF_PARAM(67, cUserRecord, iaxSsVm, "IAX-SS-VM"),
    CONF_PARAM(68, cUserRecord, sipOpcAutoanswer, "SIP-OPC-AUTOANSWER"),
    CONF_PARAM(69, cUserRecord, sip, "SIP"),
    CONF_PARAM(70, cUserRecord, sipType, "SIP-TYPE"),
    CONF_PARAM(71, cUserRecord, sipHost, "SIP-HOST"),
    CONF_PARAM(72, cUserRecord, sipProvideHi, "SIP-PROVIDE-HI"),
    CONF_PARAM(73, cUserRecord, reserved73, ""),
    CONF_PARAM(74, cUserRecord, sipRemport, "SIP-REMPORT"),
    CONF_PARAM(75, cUserRecord, sipSrcadd, "SIP-SRCADD"),
    CONF_PARAM(76, cUserRecord, sipRccInverse, ""),
    CONF_PARAM(77, cUserRecord, sipRcc, "SIP-RCC"),
    CONF_PARAM(78, cUserRecord, sipIpPermit, "SIP-IP-PERMIT"),
    CONF_PARAM(79, cUserRecord, reserved79, ""),
    CONF_PARAM(80, cUserRecord, sipNumber, "SIP-NUMBER"),
    CONF_PARAM(81, cUserRecord, sipCgNum, "SIP-CG-NUM"),
    CONF_PARAM(82, cUserRecord, sipFwdCgNum, "SIP-FWD-CG-NUM"),
    CONF_PARAM(83, cUserRecord, sipRouteBySd, "SIP-ROUTE-BY-SD"),
    CONF_PARAM(84, cUserRecord, sipProvideSg, "SIP-PROVIDE-SG"),
    CONF_PARAM(85, cUserRecord, sipValue85, ""),
    CONF_PARAM(86, cUserRecord, sipValue86, ""),
    CONF_PARAM(87, cUserRecord, sipChanFreq, "SIP-CHAN-FREQ"),
    CONF_PARAM(88, cUserRecord, sipCpoRtp, "SIP-CPO-RTP"),
    CONF_PARAM(89, cUserRecord, sipRemReg, "SIP-REM-REG"),
    CONF_PARAM(90, cUserRecord, sipRemUser, "SIP-REM-USER"),
    CONF_PARAM(91, cUserRecord, sipRemPass, "SIP-REM-PASS"),
    CONF_PARAM(92, cUserRecord, sipDomain, "SIP-DOMAIN"),
    CONF_PARAM(93, cUserRecord, sipValue93, ""),
    CONF_PARAM(94, cUserRecord, sipRemoteNat, "SIP-REMOTE-NAT"),
    CONF_PARAM(95, cUserRecord, sipLocalNat, "SIP-LOCAL-NAT"),
    CONF_PARAM(96, cUserRecord, sipExternalIp, "SIP-EXTERNAL-IP"),
    CONF_PARAM(97, cUserRecord, sipRgIn, "SIP-RG-IN"),
    CONF_PARAM(98, cUserRecord, sipDtmfMode, "SIP-DTMF-MODE"),
    CONF_PARAM(99, cUserRecord, reserved99, ""),
    CONF_PARAM(100, cUserRecord, sipDiscAudio, "SIP-DISC-AUDIO"),
    CONF_PARAM(101, cUserRecord, sipClipRule, "SIP-CLIP-RULE"),
    CONF_PARAM(102, cUserRecord, sipBcTransp, "SIP-BC-TRANSP"),
    CONF_PARAM(103, cUserRecord, sipFlag103, ""),
    CONF_PARAM(104, cUserRecord, sipBusyNochan, "SIP-BUSY-NOCHAN"),
    CONF_PARAM(105, cUserRecord, sipSs, "SIP-SS"),
    CONF_PARAM(106, cUserRecord, sipSsPickup, "SIP-SS-PICKUP"),
    CONF_PARAM(107, cUserRecord, sipSsPresCg, "SIP-SS-PRES-CG"),
    CONF_PARAM(108, cUserRecord, sipSsCfDnd, "SIP-SS-CF-DND"),
    CONF_PARAM(109, cUserRecord, sipCpoSignalling, "SIP-CPO-SIGNALLING"),
    CONF_PARAM(110, cUserRecord, sipCtipType, "SIP-CTIP-TYPE"),
    CONF_PARAM(111, cUserRecord, sipSsVm, "SIP-SS-VM"),
    CONF_PARAM(112, cUserRecord, sipDisplayNameOld, ""),
    CONF_PARAM(113, cUserRecord, sipBusyInuse, "SIP-BUSY-INUSE"),
    CONF_PARAM(114, cUserRecord, ctip, "CTIP"),
    CONF_PARAM(115, cUserRecord, clus, "CLUS"),
    CONF_PARAM(116, cUserRecord, opcMonitor, "OPC-MONITOR"),
    CONF_PARAM(117, cUserRecord, realName, "REAL-NAME"),
    CONF_PARAM(118, cUserRecord, iaxLcsGroup, "IAX-LCS-GROUP"),
    CONF_PARAM(119, cUserRecord, sipLcsGroup, "SIP-LCS-GROUP"),
    CONF_PARAM(120, cUserRecord, sipT38, "SIP-T38"),
    CONF_PARAM(121, cUserRecord, sipT38Packing, "SIP-T38-PACKING"),
    CONF_PARAM(122, cUserRecord, sipT38Redund, "SIP-T38-REDUND"),
    CONF_PARAM(123, cUserRecord, sipT38RedundPck, "SIP-T38-REDUND-PCK"),
    CONF_PARAM(124, cUserRecord, sipUa, "SIP-UA"),
    CONF_PARAM(125, cUserRecord, sipUaPermit, "SIP-UA-PERMIT"),
    CONF_PARAM(126, cUserRecord, sipT38G711, "SIP-T38-G711"),
    CONF_PARAM(127, cUserRecord, opcRole, "OPC-ROLE"),
    CONF_PARAM(128, cUserRecord, opcView, "OPC-VIEW"),
    CONF_PARAM(129, cUserRecord, opcHideNumbers, "OPC-HIDE-NUMBERS"),
    CONF_PARAM(130, cUserRecord, opcPrivacy, "OPC-PRIVACY"),
    CONF_PARAM(131, cUserRecord, addrbookSync, "ADDRBOOK-SYNC"),
    CONF_PARAM(132, cUserRecord, addrbookNumber, "ADDRBOOK-NUMBER"),
    CONF_PARAM(133, cUserRecord, ldap, "LDAP"),
    CONF_PARAM(134, cUserRecord, ldapOwnAddrbook, "LDAP-OWN-ADDRBOOK"),
    CONF_PARAM(135, cUserRecord, ioMap, "IO-MAP"),
    CONF_PARAM(136, cUserRecord, iaxAddrbookNum, "IAX-ADDRBOOK-NUM"),
    CONF_PARAM(137, cUserRecord, sipAddrbookNum, "SIP-ADDRBOOK-NUM"),
    CONF_PARAM(138, cUserRecord, addrbookOutdial, "ADDRBOOK-OUTDIAL"),
    CONF_PARAM(139, cUserRecord, addrbookPubEditable, "ADDRBOOK-PUB-EDITABLE"),
    CONF_PARAM(140, cUserRecord, sipLocport, "SIP-LOCPORT"),
    CONF_PARAM(141, cUserRecord, chat, "CHAT"),
    CONF_PARAM(142, cUserRecord, chatUser, "CHAT-USER"),
    CONF_PARAM(143, cUserRecord, chatPwd, "CHAT-PWD"),
    CONF_PARAM(144, cUserRecord, vo, "VO"),
    CONF_PARAM(145, cUserRecord, voChannels, "VO-CHANNELS"),
    CONF_PARAM(146, cUserRecord, voPsNum, "VO-PS-NUM"),
    CONF_PARAM(147, cUserRecord, voCbNum, "VO-CB-NUM"),
    CONF_PARAM(148, cUserRecord, voCbCgo, "VO-CB-CGO"),
    CONF_PARAM(149, cUserRecord, voChannelsCopy, ""),
    CONF_PARAM(150, cUserRecord, chatCopy, ""),
    CONF_PARAM(151, cUserRecord, httpHomeUrl, "HTTP-HOME-URL"),
    CONF_PARAM(152, cUserRecord, addrbookPrivMax, "ADDRBOOK-PRIV-MAX"),
    CONF_PARAM(153, cUserRecord, sipRemAuthUser, "SIP-REM-AUTH-USER"),
    CONF_PARAM(154, cUserRecord, ctiRole, "CTI-ROLE"),
    CONF_PARAM(155, cUserRecord, sipMaxsesBid, "SIP-MAXSES-BID"),
    CONF_PARAM(156, cUserRecord, sipMaxsesIn, "SIP-MAXSES-IN"),
    CONF_PARAM(157, cUserRecord, sipMaxsesOut, "SIP-MAXSES-OUT"),
    CONF_PARAM(158, cUserRecord, httpLevel, "HTTP-LEVEL"),
    CONF_PARAM(159, cUserRecord, sipQualify, "SIP-QUALIFY"),
    CONF_PARAM(160, cUserRecord, sipKeepalive, "SIP-KEEPALIVE"),
    CONF_PARAM(161, cUserRecord, ctipCdiPermit, "CTIP-CDI-PERMIT"),
    CONF_PARAM(162, cUserRecord, clusCdiPermit, "CLUS-CDI-PERMIT"),
    CONF_PARAM(163, cUserRecord, iaxCdiPermit, "IAX-CDI-PERMIT"),
    CONF_PARAM(164, cUserRecord, sipCdiPermit, "SIP-CDI-PERMIT"),
    CONF_PARAM(165, cUserRecord, voCdiPermit, "VO-CDI-PERMIT"),
    CONF_PARAM(166, cUserRecord, sshIpPermit, "SSH-IP-PERMIT"),
    CONF_PARAM(167, cUserRecord, telnetIpPermit, "TELNET-IP-PERMIT"),
    CONF_PARAM(168, cUserRecord, sipRemPassTail, ""),
    CONF_PARAM(169, cUserRecord, sipPrack, "SIP-PRACK"),
    CONF_PARAM(170, cUserRecord, sipRccDerived, ""),
    CONF_PARAM(171, cUserRecord, sipRemRegExpiry, "SIP-REM-REG-EXPIRY"),
    CONF_PARAM(172, cUserRecord, sipDisplayName, "SIP-DISPLAY-NAME"),
    CONF_PARAM(173, cUserRecord, sipDisplayNameDerived, ""),
    CONF_PARAM(174, cUserRecord, sipCdiHeader, "SIP-CDI-HEADER"),
    CONF_PARAM(175, cUserRecord, sipSendQ850, "SIP-SEND-Q850"),
    CONF_PARAM(176, cUserRecord, sipSendQ850Derived, ""),
    CONF_PARAM(177, cUserRecord, reserved177, ""),
};

// 146 descriptors, numbered in the field order of cUserPrefRecord. Every entry passes empty name
// text.
inline constexpr CConfParamDesc kUserPrefParams[] = {
CONF_PARAM(1, cUserPrefRecord, used, ""),
    CONF_PARAM(2, cUserPrefRecord, id, ""),
    CONF_PARAM(3, cUserPrefRecord, pwd, ""),
    CONF_PARAM(4, cUserPrefRecord, ctipAction, ""),
    CONF_PARAM(5, cUserPrefRecord, ctipCfCdo, ""),
    CONF_PARAM(6, cUserPrefRecord, ctipCfCgo, ""),
    CONF_PARAM(7, cUserPrefRecord, ctipClip, ""),
    CONF_PARAM(8, cUserPrefRecord, clusAction, ""),
    CONF_PARAM(9, cUserPrefRecord, clusCfCdo, ""),
    CONF_PARAM(10, cUserPrefRecord, clusCfCgo, ""),
    CONF_PARAM(11, cUserPrefRecord, clusClip, ""),
    CONF_PARAM(12, cUserPrefRecord, iaxAction, ""),
    CONF_PARAM(13, cUserPrefRecord, iaxCfCdo, ""),
    CONF_PARAM(14, cUserPrefRecord, iaxCfCgo, ""),
    CONF_PARAM(15, cUserPrefRecord, iaxClip, ""),
    CONF_PARAM(16, cUserPrefRecord, sipAction, ""),
    CONF_PARAM(17, cUserPrefRecord, sipCfCdo, ""),
    CONF_PARAM(18, cUserPrefRecord, sipCfCgo, ""),
    CONF_PARAM(19, cUserPrefRecord, sipClip, ""),
    CONF_PARAM(20, cUserPrefRecord, flag20, ""),
    CONF_PARAM(21, cUserPrefRecord, mailToDft, ""),
    CONF_PARAM(22, cUserPrefRecord, flag22, ""),
    CONF_PARAM(23, cUserPrefRecord, voContact, ""),
    CONF_PARAM(24, cUserPrefRecord, voQpVoipContact, ""),
    CONF_PARAM(25, cUserPrefRecord, voClip, ""),
    CONF_PARAM(26, cUserPrefRecord, voAction, ""),
    CONF_PARAM(27, cUserPrefRecord, voCfRule, ""),
    CONF_PARAM(28, cUserPrefRecord, voFixedRule, ""),
    CONF_PARAM(29, cUserPrefRecord, voCfCdo, ""),
    CONF_PARAM(30, cUserPrefRecord, voCfCgo, ""),
    CONF_PARAM(31, cUserPrefRecord, voCfTout, ""),
    CONF_PARAM(32, cUserPrefRecord, voCfDly, ""),
    CONF_PARAM(33, cUserPrefRecord, voCfForkType, ""),
    CONF_PARAM(34, cUserPrefRecord, voVm, ""),
    CONF_PARAM(35, cUserPrefRecord, voVmRule, ""),
    CONF_PARAM(36, cUserPrefRecord, voVmTout, ""),
    CONF_PARAM(37, cUserPrefRecord, voPcOffer, ""),
    CONF_PARAM(38, cUserPrefRecord, voPcAccept, ""),
    CONF_PARAM(39, cUserPrefRecord, voCallWaiting, ""),
    CONF_PARAM(40, cUserPrefRecord, voContactSeqTout, ""),
    CONF_PARAM(41, cUserPrefRecord, voContactForkTout, ""),
    CONF_PARAM(42, cUserPrefRecord, voQpChat, ""),
    CONF_PARAM(43, cUserPrefRecord, voQpChatTls, ""),
    CONF_PARAM(44, cUserPrefRecord, voQpChatRoster, ""),
    CONF_PARAM(45, cUserPrefRecord, voQpChatCheck, ""),
    CONF_PARAM(46, cUserPrefRecord, voQpVoip, ""),
    CONF_PARAM(47, cUserPrefRecord, voQpVoipCoders, ""),
    CONF_PARAM(48, cUserPrefRecord, voQpCell, ""),
    CONF_PARAM(49, cUserPrefRecord, voQpCb, ""),
    CONF_PARAM(50, cUserPrefRecord, voQpPs, ""),
    CONF_PARAM(51, cUserPrefRecord, voQpPsShort, ""),
    CONF_PARAM(52, cUserPrefRecord, voQpPsData, ""),
    CONF_PARAM(53, cUserPrefRecord, voQpDataMobile, ""),
    CONF_PARAM(54, cUserPrefRecord, voQpWifi, ""),
    CONF_PARAM(55, cUserPrefRecord, byte55, ""),
    CONF_PARAM(56, cUserPrefRecord, voQpSosCalls, ""),
    CONF_PARAM(57, cUserPrefRecord, voQpBoot, ""),
    CONF_PARAM(58, cUserPrefRecord, flag58, ""),
    CONF_PARAM(59, cUserPrefRecord, voQpCbBlind, ""),
    CONF_PARAM(60, cUserPrefRecord, voQpCallMode, ""),
    CONF_PARAM(61, cUserPrefRecord, voQpAddrbookSrc, ""),
    CONF_PARAM(62, cUserPrefRecord, voQpEnc, ""),
    CONF_PARAM(63, cUserPrefRecord, voQpTracking, ""),
    CONF_PARAM(64, cUserPrefRecord, voQpLevel, ""),
    CONF_PARAM(65, cUserPrefRecord, recentCalls, ""),
    CONF_PARAM(66, cUserPrefRecord, callLog, ""),
    CONF_PARAM(67, cUserPrefRecord, calls, ""),
    CONF_PARAM(68, cUserPrefRecord, language, ""),
    CONF_PARAM(69, cUserPrefRecord, flag69, ""),
    CONF_PARAM(70, cUserPrefRecord, flag70, ""),
    CONF_PARAM(71, cUserPrefRecord, flag71, ""),
    CONF_PARAM(72, cUserPrefRecord, flag72, ""),
    CONF_PARAM(73, cUserPrefRecord, flag73, ""),
    CONF_PARAM(74, cUserPrefRecord, ctipCfRule, ""),
    CONF_PARAM(75, cUserPrefRecord, clusCfRule, ""),
    CONF_PARAM(76, cUserPrefRecord, iaxCfRule, ""),
    CONF_PARAM(77, cUserPrefRecord, sipCfRule, ""),
    CONF_PARAM(78, cUserPrefRecord, mailToList, ""),
    CONF_PARAM(79, cUserPrefRecord, ctiTrfa, ""),
    CONF_PARAM(80, cUserPrefRecord, ctipCfTout, ""),
    CONF_PARAM(81, cUserPrefRecord, clusCfTout, ""),
    CONF_PARAM(82, cUserPrefRecord, iaxCfTout, ""),
    CONF_PARAM(83, cUserPrefRecord, sipCfTout, ""),
    CONF_PARAM(84, cUserPrefRecord, calltryTout, ""),
    CONF_PARAM(85, cUserPrefRecord, calltryNrty, ""),
    CONF_PARAM(86, cUserPrefRecord, ctipVmRule, ""),
    CONF_PARAM(87, cUserPrefRecord, clusVmRule, ""),
    CONF_PARAM(88, cUserPrefRecord, iaxVmRule, ""),
    CONF_PARAM(89, cUserPrefRecord, sipVmRule, ""),
    CONF_PARAM(90, cUserPrefRecord, ctipCfDly, ""),
    CONF_PARAM(91, cUserPrefRecord, clusCfDly, ""),
    CONF_PARAM(92, cUserPrefRecord, iaxCfDly, ""),
    CONF_PARAM(93, cUserPrefRecord, sipCfDly, ""),
    CONF_PARAM(94, cUserPrefRecord, ctipVmTout, ""),
    CONF_PARAM(95, cUserPrefRecord, clusVmTout, ""),
    CONF_PARAM(96, cUserPrefRecord, iaxVmTout, ""),
    CONF_PARAM(97, cUserPrefRecord, sipVmTout, ""),
    CONF_PARAM(98, cUserPrefRecord, vmMailTo, ""),
    CONF_PARAM(99, cUserPrefRecord, vmMailToList, ""),
    CONF_PARAM(100, cUserPrefRecord, ctipVm, ""),
    CONF_PARAM(101, cUserPrefRecord, clusVm, ""),
    CONF_PARAM(102, cUserPrefRecord, iaxVm, ""),
    CONF_PARAM(103, cUserPrefRecord, sipVm, ""),
    CONF_PARAM(104, cUserPrefRecord, ctipFixedRule, ""),
    CONF_PARAM(105, cUserPrefRecord, clusFixedRule, ""),
    CONF_PARAM(106, cUserPrefRecord, iaxFixedRule, ""),
    CONF_PARAM(107, cUserPrefRecord, sipFixedRule, ""),
    CONF_PARAM(108, cUserPrefRecord, vmOgmMsg, ""),
    CONF_PARAM(109, cUserPrefRecord, vmEndMsg, ""),
    CONF_PARAM(110, cUserPrefRecord, ctipPcOffer, ""),
    CONF_PARAM(111, cUserPrefRecord, iaxPcOffer, ""),
    CONF_PARAM(112, cUserPrefRecord, sipPcOffer, ""),
    CONF_PARAM(113, cUserPrefRecord, ctipPcAccept, ""),
    CONF_PARAM(114, cUserPrefRecord, iaxPcAccept, ""),
    CONF_PARAM(115, cUserPrefRecord, sipPcAccept, ""),
    CONF_PARAM(116, cUserPrefRecord, ctipCfForkType, ""),
    CONF_PARAM(117, cUserPrefRecord, clusCfForkType, ""),
    CONF_PARAM(118, cUserPrefRecord, iaxCfForkType, ""),
    CONF_PARAM(119, cUserPrefRecord, sipCfForkType, ""),
    CONF_PARAM(120, cUserPrefRecord, ctipCallWaiting, ""),
    CONF_PARAM(121, cUserPrefRecord, onDemandVr, ""),
    CONF_PARAM(122, cUserPrefRecord, onDemandVrMailTo, ""),
    CONF_PARAM(123, cUserPrefRecord, mailBody, ""),
    CONF_PARAM(124, cUserPrefRecord, ctipMailFail, ""),
    CONF_PARAM(125, cUserPrefRecord, ctipMailFwd, ""),
    CONF_PARAM(126, cUserPrefRecord, ctipMailSeized, ""),
    CONF_PARAM(127, cUserPrefRecord, clusMailFail, ""),
    CONF_PARAM(128, cUserPrefRecord, clusMailFwd, ""),
    CONF_PARAM(129, cUserPrefRecord, clusMailSeized, ""),
    CONF_PARAM(130, cUserPrefRecord, iaxMailFail, ""),
    CONF_PARAM(131, cUserPrefRecord, iaxMailFwd, ""),
    CONF_PARAM(132, cUserPrefRecord, iaxMailSeized, ""),
    CONF_PARAM(133, cUserPrefRecord, sipMailFail, ""),
    CONF_PARAM(134, cUserPrefRecord, sipMailFwd, ""),
    CONF_PARAM(135, cUserPrefRecord, sipMailSeized, ""),
    CONF_PARAM(136, cUserPrefRecord, voMailFail, ""),
    CONF_PARAM(137, cUserPrefRecord, voMailFwd, ""),
    CONF_PARAM(138, cUserPrefRecord, voMailSeized, ""),
    CONF_PARAM(139, cUserPrefRecord, opcMainInterface, ""),
    CONF_PARAM(140, cUserPrefRecord, userName, ""),
    CONF_PARAM(141, cUserPrefRecord, text141, ""),
    CONF_PARAM(142, cUserPrefRecord, flag142, ""),
    CONF_PARAM(143, cUserPrefRecord, flag143, ""),
    CONF_PARAM(144, cUserPrefRecord, flag144, ""),
    CONF_PARAM(145, cUserPrefRecord, flag145, ""),
    CONF_PARAM(146, cUserPrefRecord, reserved146, ""),
};

// 24 descriptors in the field order of cCtipPrefRecord, including the three reserved blocks. Every
// entry passes empty name text.
inline constexpr CConfParamDesc kCtipPrefParams[] = {
CONF_PARAM(1, cCtipPrefRecord, used, ""),
    CONF_PARAM(2, cCtipPrefRecord, port, ""),
    CONF_PARAM(3, cCtipPrefRecord, action, ""),
    CONF_PARAM(4, cCtipPrefRecord, cfCdo, ""),
    CONF_PARAM(5, cCtipPrefRecord, cfCgo, ""),
    CONF_PARAM(6, cCtipPrefRecord, clip, ""),
    CONF_PARAM(7, cCtipPrefRecord, calltryTout, ""),
    CONF_PARAM(8, cCtipPrefRecord, calltryNrty, ""),
    CONF_PARAM(9, cCtipPrefRecord, cfRule, ""),
    CONF_PARAM(10, cCtipPrefRecord, cfTout, ""),
    CONF_PARAM(11, cCtipPrefRecord, cfDly, ""),
    CONF_PARAM(12, cCtipPrefRecord, reserved12, ""),
    CONF_PARAM(13, cCtipPrefRecord, vmRule, ""),
    CONF_PARAM(14, cCtipPrefRecord, vmTout, ""),
    CONF_PARAM(15, cCtipPrefRecord, vm, ""),
    CONF_PARAM(16, cCtipPrefRecord, reserved16, ""),
    CONF_PARAM(17, cCtipPrefRecord, fixedRule, ""),
    CONF_PARAM(18, cCtipPrefRecord, text18, ""),
    CONF_PARAM(19, cCtipPrefRecord, text19, ""),
    CONF_PARAM(20, cCtipPrefRecord, pcOffer, ""),
    CONF_PARAM(21, cCtipPrefRecord, pcAccept, ""),
    CONF_PARAM(22, cCtipPrefRecord, cfForkType, ""),
    CONF_PARAM(23, cCtipPrefRecord, callWaiting, ""),
    CONF_PARAM(24, cCtipPrefRecord, reserved24, ""),
};
