// Row records of the telephony tables (clock sources, links, DSP settings,
// DISA, IAX and SIP numbers, SMS routing, recording rules, virtual office,
// NPV links, last-calling-service groups), with their parameter descriptor
// tables. Row images are file format.
#pragma once

#include <cstdint>

#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "common/values/small_values.h"
#include "confdb/param_desc.h"

#pragma pack(push, 1)

// Table 4142: clock-source positions.
struct cCtiClockSource {
    // The whole row is one 16-bit port value, so each row of the table stores nothing but a
    // position.
    uint16_t port;
};
static_assert(sizeof(cCtiClockSource) == 2);

// Table 4143: C6412 DSP configurations.
struct cCtiDspConfig {
    // 1 + 31 + 9 + four single bytes gives the 45 bytes checked below.
    uint8_t number;
    char descr[31];
    char firmware[9];
    uint8_t hdlcChannels;
    uint8_t g729a;
    uint8_t echoTail;
    uint8_t voiceChannels;
};
static_assert(sizeof(cCtiDspConfig) == 45);

// Table 4150: CTI links.
struct cCtiLink {
    uint8_t used;
    uint16_t port;
    // maxBandwidth is 32 bits here as in cCtiLinkGroup and cNpvLink; 1 + 2 + 4 + 2 + 2 + 2 + 4
    // gives 17.
    uint32_t maxBandwidth;
    uint16_t cluster;
    uint16_t group;
    uint16_t maxConnections;
    uint8_t reserved[4];
};
static_assert(sizeof(cCtiLink) == 17);

// Table 4151: CTI link groups.
struct cCtiLinkGroup {
    uint8_t used;
    // 1 + 4 + 71 + 2 gives 78.
    uint32_t maxBandwidth;
    char descr[71];
    uint16_t maxConnections;
};
static_assert(sizeof(cCtiLinkGroup) == 78);

// Table 4155: DISA services.
struct cDisaService {
    uint8_t used;
    uint16_t id;
    char name[17];
    char descr[71];
    // cNumberOrList is 24 bytes, a width fixed by cDisaUser, so calledNumber spans bytes 91..114.
    cNumberOrList calledNumber;
    uint16_t callingCount;
    uint16_t maxCalls;
    cNumberOrList permit;
    uint8_t connDelay;
    uint8_t bearer;
    uint8_t transfer;
    uint8_t maxLoops;
    uint8_t loopBusy;
    uint8_t loopNoAnswer;
    uint8_t loopDenied;
    uint8_t loopFlag;
    uint8_t loopOther;
    uint8_t routing;
    uint8_t dialTimeout;
    uint8_t pinTimeout;
    uint8_t numberTimeout;
    uint8_t busyDisconnect;
    // The twelve 9-byte names take 108 bytes, starting at byte 157 after the fourteen single-byte
    // settings.
    char message[12][9];
    // cPartyNumber is 23 bytes, a width fixed by cDisaCallingNumber, so autoCdo spans 265..287.
    cPartyNumber autoCdo;
    cPartyNumber timeoutCdo;
    uint8_t trafficAnalysis;
    uint8_t acdInterval;
    uint8_t callBack;
    uint8_t callBackDelay;
    uint8_t callBackRetries;
    cPartyNumber callBackUnknownCdo;
    cPartyNumber callBackNationalCdo;
    cPartyNumber callBackInternationalCdo;
    uint8_t portTypeOut;
    // cPartyNumberFull is 25 bytes, a width fixed by cCtiVrRule.
    cPartyNumberFull callBackCgo;
    uint8_t mode;
    uint8_t introState;
    char introMessage[9];
    uint8_t discCause[2];
    // The row reaches byte 424 before this member, and 80 bytes follow it (1 + 3 + 23 + 23 + 30).
    // The 508-byte total therefore leaves cResourceRef 4 bytes.
    cResourceRef dataCallRes;
    uint8_t precedenceOffer;
    uint8_t reserved1[3];
    cPartyNumber maxLoopsCdo;
    cPartyNumber endCdo;
    uint8_t reserved2[30];
};
static_assert(sizeof(cDisaService) == 508);

// Table 4156: DISA users.
struct cDisaUser {
    uint8_t used;
    uint16_t id;
    char name[17];
    uint16_t service;
    char pin[18];
    uint16_t callingCount;
    uint16_t maxCalls;
    // The members other than permit and deny take 45 bytes. The 93-byte total leaves 48, so each
    // cNumberOrList is 24 bytes, the same width the service and sub-service rows hold.
    cNumberOrList permit;
    cNumberOrList deny;
    uint8_t callBack;
};
static_assert(sizeof(cDisaUser) == 93);

// Table 4157: calling numbers of DISA services and users.
struct cDisaCallingNumber {
    uint8_t used;
    uint8_t ownerKind;
    // The owner is stored as a kind byte plus a 16-bit id, the same width as id in cDisaService
    // and cDisaUser.
    uint16_t ownerId;
    cPartyNumber number;
};
// 1 + 1 + 2 + cPartyNumber = 27 fixes cPartyNumber at 23 bytes.
static_assert(sizeof(cDisaCallingNumber) == 27);

// Tables 4158 and 4159: IAX and SIP numbers of the users.
struct cCdiUserRow {
    uint8_t used;
    // 1 + 1 + 23 + 33 gives 58. One layout serves both table 4158 and table 4159.
    uint8_t kind;
    cPartyNumber number;
    char user[33];
};
static_assert(sizeof(cCdiUserRow) == 58);

// Table 4160: routing of incoming short messages.
struct cSmsInRule {
    uint8_t used;
    uint8_t active;
    // The plain members take 47 bytes, leaving 156 of the 203. defaultMailTo takes 130, the
    // cMailAddrSel width fixed by cIpBanRow, so cNumberOrListFull is 26 bytes.
    cNumberOrListFull calling;
    uint8_t rule;
    char text[21];
    char dest[7];
    uint8_t header;
    uint32_t lifetime;
    // inPort and outPort are 3-byte arrays here and in cSmsOutRule and cCtiVrRule alike.
    uint8_t inPort[3];
    cMailAddrSel defaultMailTo;
    uint8_t reserved[8];
};
static_assert(sizeof(cSmsInRule) == 203);

// Table 4161: routing of outgoing short messages.
struct cSmsOutRule {
    uint8_t used;
    uint8_t active;
    // called is a 24-byte cNumberOrList; 1 + 1 + 24 + 7 + 66 + 3 + 4 + 2 + 1 + 1 + 8 gives the 118
    // checked below.
    cNumberOrList called;
    char source[7];
    uint8_t senderId[66];
    uint8_t outPort[3];
    uint32_t lifetime;
    uint16_t delay;
    uint8_t split;
    uint8_t unicode;
    uint8_t reserved[8];
};
static_assert(sizeof(cSmsOutRule) == 118);

// Table 4162: voice recording rules.
struct cCtiVrRule {
    uint8_t used;
    char descr[71];
    uint8_t record;
    uint8_t mode;
    uint8_t inPort[3];
    uint8_t inCluster[3];
    char userIn[33];
    // The other members take 352 bytes, leaving 50 of the 402. That makes each of the two
    // cPartyNumberFull members 25 bytes.
    cPartyNumberFull cgi;
    cPartyNumber cdi;
    uint8_t outPort[3];
    uint8_t outCluster[3];
    char userOut[33];
    cPartyNumberFull cgo;
    cPartyNumber cdo;
    // mailTo has the same 129-byte width as mailTo in cIpBanRow.
    char mailTo[129];
    uint8_t mailListCdi;
    uint8_t mailListCdo;
    // active sits between mailListCdo and mailListCgi, and kCtiVrRuleParams keeps that order, so
    // it is parameter 18.
    uint8_t active;
    uint8_t mailListCgi;
    uint8_t mailListCgo;
    uint8_t reserved[20];
};
static_assert(sizeof(cCtiVrRule) == 402);

// Table 4164: last-calling-service groups.
struct cLcsGroup {
    uint8_t used;
    char descr[71];
    // 1 + 71 + 24 + 1, three 7-byte prefixes, four 23-byte numbers, two 21-byte strings and 4
    // reserved bytes give 256.
    cNumberOrList callbackCdiEnabled;
    uint8_t cpsList;
    char nationalPrefix[7];
    char internationalPrefix[7];
    char countryCode[7];
    cPartyNumber callbackCdoUnknown;
    cPartyNumber callbackCdoNational;
    cPartyNumber callbackCdoInternational;
    char callbackSdo[21];
    char callbackSgo[21];
    cPartyNumber callbackCdoNoMatch;
    uint8_t reserved[4];
};
static_assert(sizeof(cLcsGroup) == 256);

// Table 4180: NPV links.
struct cNpvLink {
    uint8_t used;
    uint8_t active;
    uint32_t maxBandwidth;
    uint16_t cluster;
    uint16_t group;
    uint16_t maxConnections;
    uint8_t logMask;
    // cIpQos is 2 bytes, a width fixed by cOpcRemote. The 455-byte total then leaves 165 bytes for
    // the two cIpEndpoint members, the cDayTimeRange, the cSplitNumber and the two cHostSel
    // members together.
    cIpQos voiceTos;
    cIpQos controlTos;
    uint16_t voiceTimeoutSp;
    uint8_t voiceRedundancy;
    uint8_t role;
    uint8_t linkCheckValues;
    uint16_t timeout;
    uint8_t tries;
    uint8_t delayUp;
    uint8_t checkCount;
    uint8_t checkThreshold;
    uint8_t thresholdDown;
    uint8_t burst;
    uint16_t burstDelay;
    cIpEndpoint localIp1;
    cIpEndpoint localIp2;
    // reserved1 sits between the local endpoints and remotePort, and kNpvLinkParams still gives it
    // number 24.
    uint8_t reserved1[12];
    uint16_t remotePort;
    uint8_t backup;
    cDayTimeRange timeRange;
    uint16_t bootDelay;
    uint16_t downDelay;
    uint8_t retry;
    uint16_t retries;
    uint8_t backupTime;
    uint8_t autoConnect;
    uint16_t voiceDetectTime;
    cPartyNumberFull cgi;
    cPartyNumber cdi;
    char sgi[21];
    char sdi[21];
    cPartyNumberFull cgo;
    cPartyNumber cdo;
    char sgo[21];
    char sdo[21];
    uint8_t callRequest;
    uint8_t delayTimeout;
    cSplitNumber remoteId;
    char remoteKey[17];
    char localKey[17];
    uint16_t voiceTimeoutDp;
    cHostSel remoteIp1;
    cHostSel remoteIp2;
    uint8_t voiceOptions;
    uint8_t reserved2[13];
};
static_assert(sizeof(cNpvLink) == 455);

// Table 4181: virtual-office numbers.
struct cVoNumberRow {
    uint8_t used;
    // user is 16 bits; 1 + 2 + 23 + four single bytes + 28 reserved gives 58.
    uint16_t user;
    cPartyNumber number;
    uint8_t kind;
    uint8_t qpFlag;
    uint8_t current;
    uint8_t sequence;
    uint8_t reserved[28];
};
static_assert(sizeof(cVoNumberRow) == 58);

// Table 4182: DISA sub-services.
struct cDisaSubService {
    uint8_t used;
    // service is 16 bits, the width of id in cDisaService; 1 + 2 + 17 + 24 + 4 gives 48.
    uint16_t service;
    char name[17];
    cNumberOrList calledNumber;
    uint8_t reserved[4];
};
static_assert(sizeof(cDisaSubService) == 48);

#pragma pack(pop)

// Each descriptor table here numbers its members from 1 upward in declaration order, reserved
// members included.
inline constexpr CConfParamDesc kCtiClockSourceParams[] = {
    CONF_PARAM(1, cCtiClockSource, port, ""),
};

inline constexpr CConfParamDesc kCtiDspConfigParams[] = {
    CONF_PARAM(1, cCtiDspConfig, number, ""),
    CONF_PARAM(2, cCtiDspConfig, descr, ""),
    CONF_PARAM(3, cCtiDspConfig, firmware, ""),
    CONF_PARAM(4, cCtiDspConfig, hdlcChannels, ""),
    CONF_PARAM(5, cCtiDspConfig, g729a, ""),
    CONF_PARAM(6, cCtiDspConfig, echoTail, ""),
    CONF_PARAM(7, cCtiDspConfig, voiceChannels, ""),
};

inline constexpr CConfParamDesc kCtiLinkParams[] = {
    CONF_PARAM(1, cCtiLink, used, ""),
    CONF_PARAM(2, cCtiLink, port, ""),
    CONF_PARAM(3, cCtiLink, maxBandwidth, ""),
    CONF_PARAM(4, cCtiLink, cluster, ""),
    CONF_PARAM(5, cCtiLink, group, ""),
    CONF_PARAM(6, cCtiLink, maxConnections, ""),
    CONF_PARAM(7, cCtiLink, reserved, ""),
};

inline constexpr CConfParamDesc kCtiLinkGroupParams[] = {
    CONF_PARAM(1, cCtiLinkGroup, used, ""),
    CONF_PARAM(2, cCtiLinkGroup, maxBandwidth, ""),
    CONF_PARAM(3, cCtiLinkGroup, descr, ""),
    CONF_PARAM(4, cCtiLinkGroup, maxConnections, ""),
};

// The message array is split so that each of its 12 slots is its own parameter. Every later member
// is therefore numbered 11 above its position in the member list: autoCdo is the 24th member and
// parameter 35.
inline constexpr CConfParamDesc kDisaServiceParams[] = {
    CONF_PARAM(1, cDisaService, used, ""),
    CONF_PARAM(2, cDisaService, id, ""),
    CONF_PARAM(3, cDisaService, name, ""),
    CONF_PARAM(4, cDisaService, descr, ""),
    CONF_PARAM(5, cDisaService, calledNumber, ""),
    CONF_PARAM(6, cDisaService, callingCount, ""),
    CONF_PARAM(7, cDisaService, maxCalls, ""),
    CONF_PARAM(8, cDisaService, permit, ""),
    CONF_PARAM(9, cDisaService, connDelay, ""),
    CONF_PARAM(10, cDisaService, bearer, ""),
    CONF_PARAM(11, cDisaService, transfer, ""),
    CONF_PARAM(12, cDisaService, maxLoops, ""),
    CONF_PARAM(13, cDisaService, loopBusy, ""),
    CONF_PARAM(14, cDisaService, loopNoAnswer, ""),
    CONF_PARAM(15, cDisaService, loopDenied, ""),
    CONF_PARAM(16, cDisaService, loopFlag, ""),
    CONF_PARAM(17, cDisaService, loopOther, ""),
    CONF_PARAM(18, cDisaService, routing, ""),
    CONF_PARAM(19, cDisaService, dialTimeout, ""),
    CONF_PARAM(20, cDisaService, pinTimeout, ""),
    CONF_PARAM(21, cDisaService, numberTimeout, ""),
    CONF_PARAM(22, cDisaService, busyDisconnect, ""),
    CONF_PARAM(23, cDisaService, message[0], ""),
    CONF_PARAM(24, cDisaService, message[1], ""),
    CONF_PARAM(25, cDisaService, message[2], ""),
    CONF_PARAM(26, cDisaService, message[3], ""),
    CONF_PARAM(27, cDisaService, message[4], ""),
    CONF_PARAM(28, cDisaService, message[5], ""),
    CONF_PARAM(29, cDisaService, message[6], ""),
    CONF_PARAM(30, cDisaService, message[7], ""),
    CONF_PARAM(31, cDisaService, message[8], ""),
    CONF_PARAM(32, cDisaService, message[9], ""),
    CONF_PARAM(33, cDisaService, message[10], ""),
    CONF_PARAM(34, cDisaService, message[11], ""),
    CONF_PARAM(35, cDisaService, autoCdo, ""),
    CONF_PARAM(36, cDisaService, timeoutCdo, ""),
    CONF_PARAM(37, cDisaService, trafficAnalysis, ""),
    CONF_PARAM(38, cDisaService, acdInterval, ""),
    CONF_PARAM(39, cDisaService, callBack, ""),
    CONF_PARAM(40, cDisaService, callBackDelay, ""),
    CONF_PARAM(41, cDisaService, callBackRetries, ""),
    CONF_PARAM(42, cDisaService, callBackUnknownCdo, ""),
    CONF_PARAM(43, cDisaService, callBackNationalCdo, ""),
    CONF_PARAM(44, cDisaService, callBackInternationalCdo, ""),
    CONF_PARAM(45, cDisaService, portTypeOut, ""),
    CONF_PARAM(46, cDisaService, callBackCgo, ""),
    CONF_PARAM(47, cDisaService, mode, ""),
    CONF_PARAM(48, cDisaService, introState, ""),
    CONF_PARAM(49, cDisaService, introMessage, ""),
    CONF_PARAM(50, cDisaService, discCause, ""),
    CONF_PARAM(51, cDisaService, dataCallRes, ""),
    CONF_PARAM(52, cDisaService, precedenceOffer, ""),
    CONF_PARAM(53, cDisaService, reserved1, ""),
    CONF_PARAM(54, cDisaService, maxLoopsCdo, ""),
    CONF_PARAM(55, cDisaService, endCdo, ""),
    CONF_PARAM(56, cDisaService, reserved2, ""),
};

// Ten entries cover all members of cDisaUser in order, including both number lists.
inline constexpr CConfParamDesc kDisaUserParams[] = {
    CONF_PARAM(1, cDisaUser, used, ""),
    CONF_PARAM(2, cDisaUser, id, ""),
    CONF_PARAM(3, cDisaUser, name, ""),
    CONF_PARAM(4, cDisaUser, service, ""),
    CONF_PARAM(5, cDisaUser, pin, ""),
    CONF_PARAM(6, cDisaUser, callingCount, ""),
    CONF_PARAM(7, cDisaUser, maxCalls, ""),
    CONF_PARAM(8, cDisaUser, permit, ""),
    CONF_PARAM(9, cDisaUser, deny, ""),
    CONF_PARAM(10, cDisaUser, callBack, ""),
};

inline constexpr CConfParamDesc kDisaCallingNumberParams[] = {
    CONF_PARAM(1, cDisaCallingNumber, used, ""),
    CONF_PARAM(2, cDisaCallingNumber, ownerKind, ""),
    CONF_PARAM(3, cDisaCallingNumber, ownerId, ""),
    CONF_PARAM(4, cDisaCallingNumber, number, ""),
};

// One descriptor table serves both tables that share cCdiUserRow.
inline constexpr CConfParamDesc kCdiUserParams[] = {
    CONF_PARAM(1, cCdiUserRow, used, ""),
    CONF_PARAM(2, cCdiUserRow, kind, ""),
    CONF_PARAM(3, cCdiUserRow, number, ""),
    CONF_PARAM(4, cCdiUserRow, user, ""),
};

inline constexpr CConfParamDesc kSmsInRuleParams[] = {
    CONF_PARAM(1, cSmsInRule, used, ""),
    CONF_PARAM(2, cSmsInRule, active, ""),
    CONF_PARAM(3, cSmsInRule, calling, ""),
    CONF_PARAM(4, cSmsInRule, rule, ""),
    CONF_PARAM(5, cSmsInRule, text, ""),
    CONF_PARAM(6, cSmsInRule, dest, ""),
    CONF_PARAM(7, cSmsInRule, header, ""),
    CONF_PARAM(8, cSmsInRule, lifetime, ""),
    CONF_PARAM(9, cSmsInRule, inPort, ""),
    CONF_PARAM(10, cSmsInRule, defaultMailTo, ""),
    CONF_PARAM(11, cSmsInRule, reserved, ""),
};

inline constexpr CConfParamDesc kSmsOutRuleParams[] = {
    CONF_PARAM(1, cSmsOutRule, used, ""),
    CONF_PARAM(2, cSmsOutRule, active, ""),
    CONF_PARAM(3, cSmsOutRule, called, ""),
    CONF_PARAM(4, cSmsOutRule, source, ""),
    CONF_PARAM(5, cSmsOutRule, senderId, ""),
    CONF_PARAM(6, cSmsOutRule, outPort, ""),
    CONF_PARAM(7, cSmsOutRule, lifetime, ""),
    CONF_PARAM(8, cSmsOutRule, delay, ""),
    CONF_PARAM(9, cSmsOutRule, split, ""),
    CONF_PARAM(10, cSmsOutRule, unicode, ""),
    CONF_PARAM(11, cSmsOutRule, reserved, ""),
};

// 21 entries cover every member of cCtiVrRule in order, ending with reserved.
inline constexpr CConfParamDesc kCtiVrRuleParams[] = {
    CONF_PARAM(1, cCtiVrRule, used, ""),
    CONF_PARAM(2, cCtiVrRule, descr, ""),
    CONF_PARAM(3, cCtiVrRule, record, ""),
    CONF_PARAM(4, cCtiVrRule, mode, ""),
    CONF_PARAM(5, cCtiVrRule, inPort, ""),
    CONF_PARAM(6, cCtiVrRule, inCluster, ""),
    CONF_PARAM(7, cCtiVrRule, userIn, ""),
    CONF_PARAM(8, cCtiVrRule, cgi, ""),
    CONF_PARAM(9, cCtiVrRule, cdi, ""),
    CONF_PARAM(10, cCtiVrRule, outPort, ""),
    CONF_PARAM(11, cCtiVrRule, outCluster, ""),
    CONF_PARAM(12, cCtiVrRule, userOut, ""),
    CONF_PARAM(13, cCtiVrRule, cgo, ""),
    CONF_PARAM(14, cCtiVrRule, cdo, ""),
    CONF_PARAM(15, cCtiVrRule, mailTo, ""),
    CONF_PARAM(16, cCtiVrRule, mailListCdi, ""),
    CONF_PARAM(17, cCtiVrRule, mailListCdo, ""),
    CONF_PARAM(18, cCtiVrRule, active, ""),
    CONF_PARAM(19, cCtiVrRule, mailListCgi, ""),
    CONF_PARAM(20, cCtiVrRule, mailListCgo, ""),
    CONF_PARAM(21, cCtiVrRule, reserved, ""),
};

inline constexpr CConfParamDesc kLcsGroupParams[] = {
    CONF_PARAM(1, cLcsGroup, used, ""),
    CONF_PARAM(2, cLcsGroup, descr, ""),
    CONF_PARAM(3, cLcsGroup, callbackCdiEnabled, ""),
    CONF_PARAM(4, cLcsGroup, cpsList, ""),
    CONF_PARAM(5, cLcsGroup, nationalPrefix, ""),
    CONF_PARAM(6, cLcsGroup, internationalPrefix, ""),
    CONF_PARAM(7, cLcsGroup, countryCode, ""),
    CONF_PARAM(8, cLcsGroup, callbackCdoUnknown, ""),
    CONF_PARAM(9, cLcsGroup, callbackCdoNational, ""),
    CONF_PARAM(10, cLcsGroup, callbackCdoInternational, ""),
    CONF_PARAM(11, cLcsGroup, callbackSdo, ""),
    CONF_PARAM(12, cLcsGroup, callbackSgo, ""),
    CONF_PARAM(13, cLcsGroup, callbackCdoNoMatch, ""),
    CONF_PARAM(14, cLcsGroup, reserved, ""),
};

// 52 entries, one for each member of cNpvLink in order, including both reserved blocks.
inline constexpr CConfParamDesc kNpvLinkParams[] = {
    CONF_PARAM(1, cNpvLink, used, ""),
    CONF_PARAM(2, cNpvLink, active, ""),
    CONF_PARAM(3, cNpvLink, maxBandwidth, ""),
    CONF_PARAM(4, cNpvLink, cluster, ""),
    CONF_PARAM(5, cNpvLink, group, ""),
    CONF_PARAM(6, cNpvLink, maxConnections, ""),
    CONF_PARAM(7, cNpvLink, logMask, ""),
    CONF_PARAM(8, cNpvLink, voiceTos, ""),
    CONF_PARAM(9, cNpvLink, controlTos, ""),
    CONF_PARAM(10, cNpvLink, voiceTimeoutSp, ""),
    CONF_PARAM(11, cNpvLink, voiceRedundancy, ""),
    CONF_PARAM(12, cNpvLink, role, ""),
    CONF_PARAM(13, cNpvLink, linkCheckValues, ""),
    CONF_PARAM(14, cNpvLink, timeout, ""),
    CONF_PARAM(15, cNpvLink, tries, ""),
    CONF_PARAM(16, cNpvLink, delayUp, ""),
    CONF_PARAM(17, cNpvLink, checkCount, ""),
    CONF_PARAM(18, cNpvLink, checkThreshold, ""),
    CONF_PARAM(19, cNpvLink, thresholdDown, ""),
    CONF_PARAM(20, cNpvLink, burst, ""),
    CONF_PARAM(21, cNpvLink, burstDelay, ""),
    CONF_PARAM(22, cNpvLink, localIp1, ""),
    CONF_PARAM(23, cNpvLink, localIp2, ""),
    CONF_PARAM(24, cNpvLink, reserved1, ""),
    CONF_PARAM(25, cNpvLink, remotePort, ""),
    CONF_PARAM(26, cNpvLink, backup, ""),
    CONF_PARAM(27, cNpvLink, timeRange, ""),
    CONF_PARAM(28, cNpvLink, bootDelay, ""),
    CONF_PARAM(29, cNpvLink, downDelay, ""),
    CONF_PARAM(30, cNpvLink, retry, ""),
    CONF_PARAM(31, cNpvLink, retries, ""),
    CONF_PARAM(32, cNpvLink, backupTime, ""),
    CONF_PARAM(33, cNpvLink, autoConnect, ""),
    CONF_PARAM(34, cNpvLink, voiceDetectTime, ""),
    CONF_PARAM(35, cNpvLink, cgi, ""),
    CONF_PARAM(36, cNpvLink, cdi, ""),
    CONF_PARAM(37, cNpvLink, sgi, ""),
    CONF_PARAM(38, cNpvLink, sdi, ""),
    CONF_PARAM(39, cNpvLink, cgo, ""),
    CONF_PARAM(40, cNpvLink, cdo, ""),
    CONF_PARAM(41, cNpvLink, sgo, ""),
    CONF_PARAM(42, cNpvLink, sdo, ""),
    CONF_PARAM(43, cNpvLink, callRequest, ""),
    CONF_PARAM(44, cNpvLink, delayTimeout, ""),
    CONF_PARAM(45, cNpvLink, remoteId, ""),
    CONF_PARAM(46, cNpvLink, remoteKey, ""),
    CONF_PARAM(47, cNpvLink, localKey, ""),
    CONF_PARAM(48, cNpvLink, voiceTimeoutDp, ""),
    CONF_PARAM(49, cNpvLink, remoteIp1, ""),
    CONF_PARAM(50, cNpvLink, remoteIp2, ""),
    CONF_PARAM(51, cNpvLink, voiceOptions, ""),
    CONF_PARAM(52, cNpvLink, reserved2, ""),
};

inline constexpr CConfParamDesc kVoNumberParams[] = {
    CONF_PARAM(1, cVoNumberRow, used, ""),
    CONF_PARAM(2, cVoNumberRow, user, ""),
    CONF_PARAM(3, cVoNumberRow, number, ""),
    CONF_PARAM(4, cVoNumberRow, kind, ""),
    CONF_PARAM(5, cVoNumberRow, qpFlag, ""),
    CONF_PARAM(6, cVoNumberRow, current, ""),
    CONF_PARAM(7, cVoNumberRow, sequence, ""),
    CONF_PARAM(8, cVoNumberRow, reserved, ""),
};

// Five entries cover cDisaSubService; the 16-bit service member is parameter 2.
inline constexpr CConfParamDesc kDisaSubServiceParams[] = {
    CONF_PARAM(1, cDisaSubService, used, ""),
    CONF_PARAM(2, cDisaSubService, service, ""),
    CONF_PARAM(3, cDisaSubService, name, ""),
    CONF_PARAM(4, cDisaSubService, calledNumber, ""),
    CONF_PARAM(5, cDisaSubService, reserved, ""),
};
