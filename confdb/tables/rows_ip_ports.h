// Row records of the IP port, IP access-list and IP ban tables, with their
// parameter descriptor tables. Row images are file format.
#pragma once

#include <cstdint>

#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/record_values.h"
#include "common/values/schedule.h"
#include "common/values/small_values.h"
#include "confdb/param_desc.h"

#pragma pack(push, 1)

// Overhead taken into account by the speed limits: both AUTO (0), or an
// encapsulation and a line.
struct cSplOverhead {
    // With pack(1) in force, the two bytes sit back to back, as the size check holds.
    // cIpPortRecord stores this pair as its member splOverhead, which is parameter 84.
    uint8_t encapsulation;
    uint8_t line;
};
// Changing this size moves every later member of cIpPortRecord, so the checks that put type at 284
// and the row at 319 bytes would stop the build.
static_assert(sizeof(cSplOverhead) == 2);

// Table 4109: IP ports; row N is the resource Ip-N, row 0 is never used.
struct cIpPortRecord {
    // Members are stored in declaration order with no padding. kIpPortParams numbers them in the
    // same order, from 1 for used to 94 for reserved94.
    uint8_t used;
    uint8_t active;
    uint8_t opstate;
    uint8_t reserved4;
    uint8_t ifType;
    uint8_t linkEnc;
    uint16_t lanres;
    // These 38 bytes carry no name in the descriptor table. Six single bytes and lanres (bytes
    // 6..7) come before them, so this block spans 8..45, mtu spans 46..47 and reserved10 is byte
    // 48, which puts ipadd at the checked offset 49.
    uint8_t reserved8[38];
    uint16_t mtu;
    uint8_t reserved10;
    uint32_t ipadd;
    uint32_t mask;
    uint32_t neigh;
    uint8_t redis;
    uint8_t hide;
    uint8_t reserved16;
    uint8_t ripmetric;
    uint8_t ripsend;
    uint8_t riprecv;
    uint8_t ripnu;
    uint8_t linkFrag;
    uint16_t linkFragsize;
    uint8_t outqueue;
    uint8_t nat;
    uint8_t srcv;
    uint8_t outspl;
    uint32_t outsp;
    uint32_t outspHigh;
    uint16_t lanresPt;
    uint8_t ethertypePt;
    uint16_t pIp;
    uint8_t rp;
    uint8_t ospfAreaSet;
    uint32_t oarea;
    uint32_t oremRid;
    uint16_t orxmt;
    uint16_t otrdel;
    uint16_t ohello;
    uint16_t odead;
    uint8_t oprio;
    uint8_t onettype;
    // With one length byte in front, the 9 bytes leave room for up to 8 characters; omd5key below
    // likewise holds one length byte and up to 16.
    uint8_t opwd[9];  // length, characters
    uint8_t omd5key[17];  // length, characters
    uint8_t okeyid;
    uint8_t omaxNei;
    uint16_t ocost;
    uint8_t trfa;
    uint8_t trfaMode;
    uint16_t ipReserve;
    uint8_t trfaSide;
    // The offset checks fix this member at 143 and type at 284. The members from log through inbuf
    // take 131 bytes between them, so cTrfaAddrFilter must be exactly 10 bytes or the build fails.
    cTrfaAddrFilter trfaIpadd;
    uint8_t log;
    uint8_t ipsec;
    uint8_t outspTout;
    uint8_t diffserv;
    uint8_t vrrp;
    uint8_t reserved57;
    uint8_t inqueue;
    uint16_t mru;
    uint8_t inspl;
    uint32_t insp;
    uint32_t inspHigh;
    uint8_t inspTout;
    uint8_t upnp;
    uint8_t stateDetect;
    uint32_t pLoc;
    uint32_t pDst1;
    uint32_t pDst2;
    uint16_t pTout;
    uint8_t pTry;
    uint8_t pDlyUp;
    uint8_t pDlyDn;
    uint8_t pThrUp;
    uint8_t pThrDn;
    uint8_t pBurst;
    uint16_t pBurstDly;
    uint8_t pTtl;
    uint32_t pGw;
    uint8_t dhcpDns;
    uint8_t dhcpGw;
    uint8_t ddns;
    // The text is held inside the row, not referenced, so all 65 bytes count toward the 319-byte
    // image.
    char ddnsFqdn[65];
    uint8_t dhcpGwAd;
    cSplOverhead splOverhead;
    uint16_t outbuf;
    uint16_t arpRenewalTime;
    uint16_t vlanId;
    uint8_t prioArp;
    uint8_t prioIpLow;
    uint8_t prioIpNormal;
    uint8_t prioIpHigh;
    uint16_t inbuf;
    // type spans bytes 284..288, so reserved94 fills the last 30 bytes up to the 319-byte total.
    char type[5];
    uint8_t reserved94[30];
};
// Row images are the file format, so this size and the offsets checked below are part of the file
// layout. A new member keeps the total at 319 only if reserved94 shrinks by the same number of
// bytes.
static_assert(sizeof(cIpPortRecord) == 319);

// Table 4111: IP access rules, packed at the front in priority order.
struct cIpAclRule {
    uint8_t used;
    cIpRangeOrList sa;
    cIpRangeOrList da;
    cIpProtocolSel prot;
    cPortRange spo;
    cPortRange dpo;
    uint8_t po;
    uint16_t srcIfOld;  // interface words of older files, converted at load
    uint16_t dstIfOld;
    uint8_t type;
    uint16_t anyFlags;
    uint8_t tosIn[3];  // mode, value, mask
    uint8_t tosOut[3];
    cDayTimeRange ti;
    // descr starts at byte 51, as checked below. used, sa, da, prot, spo, dpo, po, the two old
    // interface words, type, anyFlags, tosIn, tosOut and ti fill the first 51 bytes.
    char descr[71];
    uint8_t ipcos;
    cIcmpTypeSel icmpType;
    cIpIfSel sres;
    cIpIfSel dres;

    // Defaults of a free row; giving back the lists a rule names (a field
    // whose release fails keeps its value).
    static void Clear(cIpAclRule& rule);
    // A failed release keeps the field's value, so a row may still name a list after this call;
    // callers can't assume every list field is empty.
    static void ReleaseAllLists(cIpAclRule& rule);
};
// descr runs from 51 for 71 bytes and ipcos ends at 123. That leaves 11 bytes in the 134-byte row
// for icmpType, sres and dres together.
static_assert(sizeof(cIpAclRule) == 134);

// Table 4179: IP ban settings; row 0 global, rows 1..9 one service each.
struct cIpBanRow {
    // Row 0 holds the global settings and rows 1..9 one service each, so a table of this record
    // needs at least 10 rows.
    uint8_t used;
    uint16_t res;
    uint8_t action;
    uint8_t maxFail;
    uint16_t findTime;
    uint16_t banTime;
    uint8_t runtime[64];
    char wdir[65];
    // used 1, res 2, action 1, maxFail 1, findTime 2, banTime 2 and runtime 64 add up to 73. wdir
    // then ends at 138, where the check below places mailTo.
    char mailTo[129];
    uint8_t mailToList;
    uint8_t mailBody;
    uint16_t mailInterval;
    uint16_t maxItems;
    uint8_t whiteList;
    // mailTo ends at 267, and mailToList, mailBody, mailInterval, maxItems and whiteList add 7
    // bytes, so mailFrom starts at 274. Within the 404-byte total, that leaves cMailAddrSel
    // exactly 130 bytes.
    cMailAddrSel mailFrom;

    // Defaults of a free row, a service row and the global row 0.
    static void Clear(cIpBanRow& ban);
    // resourceType is 16 bits wide, the same width as the res member.
    static void InitService(cIpBanRow& ban, uint16_t resourceType);
    static void SetGlobalDefaults(cIpBanRow& ban);
};
static_assert(sizeof(cIpBanRow) == 404);

#pragma pack(pop)

// These checks follow pack(pop) but still see the packed layout, because a struct's layout is
// fixed where the struct is defined.
static_assert(offsetof(cIpPortRecord, ipadd) == 49);
static_assert(offsetof(cIpPortRecord, trfaIpadd) == 143);
static_assert(offsetof(cIpPortRecord, type) == 284);
static_assert(offsetof(cIpAclRule, descr) == 51);
static_assert(offsetof(cIpBanRow, mailTo) == 138);
static_assert(offsetof(cIpBanRow, mailFrom) == 274);

// Each entry ties a parameter number to one member of cIpPortRecord, numbered 1..94 in member
// order. Each reserved member's name carries its own number (reserved4 is 4, reserved57 is 57).
inline constexpr CConfParamDesc kIpPortParams[] = {
    CONF_PARAM(1, cIpPortRecord, used, ""),
    CONF_PARAM(2, cIpPortRecord, active, ""),
    CONF_PARAM(3, cIpPortRecord, opstate, "OPSTATE"),
    CONF_PARAM(4, cIpPortRecord, reserved4, ""),
    CONF_PARAM(5, cIpPortRecord, ifType, ""),
    CONF_PARAM(6, cIpPortRecord, linkEnc, "LINK-ENC"),
    CONF_PARAM(7, cIpPortRecord, lanres, "LANRES"),
    CONF_PARAM(8, cIpPortRecord, reserved8, ""),
    CONF_PARAM(9, cIpPortRecord, mtu, "MTU"),
    CONF_PARAM(10, cIpPortRecord, reserved10, ""),
    CONF_PARAM(11, cIpPortRecord, ipadd, "IPADD"),
    CONF_PARAM(12, cIpPortRecord, mask, "MASK"),
    CONF_PARAM(13, cIpPortRecord, neigh, "NEIGH"),
    CONF_PARAM(14, cIpPortRecord, redis, "REDIS"),
    CONF_PARAM(15, cIpPortRecord, hide, "HIDE"),
    CONF_PARAM(16, cIpPortRecord, reserved16, ""),
    CONF_PARAM(17, cIpPortRecord, ripmetric, "RIPMETRIC"),
    CONF_PARAM(18, cIpPortRecord, ripsend, "RIPSEND"),
    CONF_PARAM(19, cIpPortRecord, riprecv, "RIPRECV"),
    CONF_PARAM(20, cIpPortRecord, ripnu, "RIPNU"),
    CONF_PARAM(21, cIpPortRecord, linkFrag, "LINK-FRAG"),
    CONF_PARAM(22, cIpPortRecord, linkFragsize, "LINK-FRAGSIZE"),
    CONF_PARAM(23, cIpPortRecord, outqueue, "OUTQUEUE"),
    CONF_PARAM(24, cIpPortRecord, nat, "NAT"),
    CONF_PARAM(25, cIpPortRecord, srcv, "SRCV"),
    CONF_PARAM(26, cIpPortRecord, outspl, "OUTSPL"),
    CONF_PARAM(27, cIpPortRecord, outsp, "OUTSP"),
    CONF_PARAM(28, cIpPortRecord, outspHigh, "OUTSP-HIGH"),
    CONF_PARAM(29, cIpPortRecord, lanresPt, "LANRES-PT"),
    CONF_PARAM(30, cIpPortRecord, ethertypePt, "ETHERTYPE-PT"),
    CONF_PARAM(31, cIpPortRecord, pIp, "P-IP"),
    CONF_PARAM(32, cIpPortRecord, rp, "RP"),
    CONF_PARAM(33, cIpPortRecord, ospfAreaSet, ""),
    CONF_PARAM(34, cIpPortRecord, oarea, "OAREA"),
    CONF_PARAM(35, cIpPortRecord, oremRid, "OREM-RID"),
    CONF_PARAM(36, cIpPortRecord, orxmt, "ORXMT"),
    CONF_PARAM(37, cIpPortRecord, otrdel, "OTRDEL"),
    CONF_PARAM(38, cIpPortRecord, ohello, "OHELLO"),
    CONF_PARAM(39, cIpPortRecord, odead, "ODEAD"),
    CONF_PARAM(40, cIpPortRecord, oprio, "OPRIO"),
    CONF_PARAM(41, cIpPortRecord, onettype, "ONETTYPE"),
    CONF_PARAM(42, cIpPortRecord, opwd, "OPWD"),
    CONF_PARAM(43, cIpPortRecord, omd5key, "OMD5KEY"),
    CONF_PARAM(44, cIpPortRecord, okeyid, "OKEYID"),
    CONF_PARAM(45, cIpPortRecord, omaxNei, "omax-nei"),
    CONF_PARAM(46, cIpPortRecord, ocost, "OCOST"),
    CONF_PARAM(47, cIpPortRecord, trfa, "TRFA"),
    CONF_PARAM(48, cIpPortRecord, trfaMode, "TRFA-MODE"),
    CONF_PARAM(49, cIpPortRecord, ipReserve, "IP-RESERVE"),
    CONF_PARAM(50, cIpPortRecord, trfaSide, "TRFA-SIDE"),
    CONF_PARAM(51, cIpPortRecord, trfaIpadd, "TRFA-IPADD"),
    CONF_PARAM(52, cIpPortRecord, log, "LOG"),
    CONF_PARAM(53, cIpPortRecord, ipsec, "IPSEC"),
    CONF_PARAM(54, cIpPortRecord, outspTout, "OUTSP-TOUT"),
    CONF_PARAM(55, cIpPortRecord, diffserv, "DIFFSERV"),
    CONF_PARAM(56, cIpPortRecord, vrrp, "VRRP"),
    CONF_PARAM(57, cIpPortRecord, reserved57, ""),
    CONF_PARAM(58, cIpPortRecord, inqueue, "INQUEUE"),
    CONF_PARAM(59, cIpPortRecord, mru, "mru"),
    CONF_PARAM(60, cIpPortRecord, inspl, "INSPL"),
    CONF_PARAM(61, cIpPortRecord, insp, "INSP"),
    CONF_PARAM(62, cIpPortRecord, inspHigh, "INSP-HIGH"),
    CONF_PARAM(63, cIpPortRecord, inspTout, "INSP-TOUT"),
    CONF_PARAM(64, cIpPortRecord, upnp, "UPNP"),
    CONF_PARAM(65, cIpPortRecord, stateDetect, "STATE-DETECT"),
    CONF_PARAM(66, cIpPortRecord, pLoc, "P-LOC"),
    CONF_PARAM(67, cIpPortRecord, pDst1, "P-DST1"),
    CONF_PARAM(68, cIpPortRecord, pDst2, "P-DST2"),
    CONF_PARAM(69, cIpPortRecord, pTout, "P-TOUT"),
    CONF_PARAM(70, cIpPortRecord, pTry, "P-TRY"),
    CONF_PARAM(71, cIpPortRecord, pDlyUp, "P-DLY-UP"),
    CONF_PARAM(72, cIpPortRecord, pDlyDn, "P-DLY-DN"),
    CONF_PARAM(73, cIpPortRecord, pThrUp, "P-THR-UP"),
    CONF_PARAM(74, cIpPortRecord, pThrDn, "P-THR-DN"),
    CONF_PARAM(75, cIpPortRecord, pBurst, "P-BURST"),
    CONF_PARAM(76, cIpPortRecord, pBurstDly, "P-BURST-DLY"),
    CONF_PARAM(77, cIpPortRecord, pTtl, "P-TTL"),
    CONF_PARAM(78, cIpPortRecord, pGw, "P-GW"),
    CONF_PARAM(79, cIpPortRecord, dhcpDns, "DHCP-DNS"),
    CONF_PARAM(80, cIpPortRecord, dhcpGw, "DHCP-GW"),
    CONF_PARAM(81, cIpPortRecord, ddns, "DDNS"),
    CONF_PARAM(82, cIpPortRecord, ddnsFqdn, "DDNS-FQDN"),
    CONF_PARAM(83, cIpPortRecord, dhcpGwAd, "DHCP-GW-AD"),
    CONF_PARAM(84, cIpPortRecord, splOverhead, "SPL-OVERHEAD"),
    CONF_PARAM(85, cIpPortRecord, outbuf, "OUTBUF"),
    CONF_PARAM(86, cIpPortRecord, arpRenewalTime, "ARP-RENEWAL-TIME"),
    CONF_PARAM(87, cIpPortRecord, vlanId, "VLAN-ID"),
    CONF_PARAM(88, cIpPortRecord, prioArp, "PRIO-ARP"),
    CONF_PARAM(89, cIpPortRecord, prioIpLow, "PRIO-IP-LOW"),
    CONF_PARAM(90, cIpPortRecord, prioIpNormal, "PRIO-IP-NORMAL"),
    CONF_PARAM(91, cIpPortRecord, prioIpHigh, "PRIO-IP-HIGH"),
    CONF_PARAM(92, cIpPortRecord, inbuf, "INBUF"),
    CONF_PARAM(93, cIpPortRecord, type, "TYPE"),
    CONF_PARAM(94, cIpPortRecord, reserved94, ""),
};

// Numbers 1..19 follow the member order of cIpAclRule, and the old interface words keep their
// numbers 8 and 9.
inline constexpr CConfParamDesc kIpAclParams[] = {
    CONF_PARAM(1, cIpAclRule, used, ""),
    CONF_PARAM(2, cIpAclRule, sa, "SA"),
    CONF_PARAM(3, cIpAclRule, da, "DA"),
    CONF_PARAM(4, cIpAclRule, prot, "PROT"),
    CONF_PARAM(5, cIpAclRule, spo, "SPO"),
    CONF_PARAM(6, cIpAclRule, dpo, "DPO"),
    CONF_PARAM(7, cIpAclRule, po, ""),
    CONF_PARAM(8, cIpAclRule, srcIfOld, ""),
    CONF_PARAM(9, cIpAclRule, dstIfOld, ""),
    CONF_PARAM(10, cIpAclRule, type, "TYPE"),
    CONF_PARAM(11, cIpAclRule, anyFlags, ""),
    CONF_PARAM(12, cIpAclRule, tosIn, "TOS-I"),
    CONF_PARAM(13, cIpAclRule, tosOut, "TOS-O"),
    CONF_PARAM(14, cIpAclRule, ti, "TI"),
    CONF_PARAM(15, cIpAclRule, descr, "DESCR"),
    CONF_PARAM(16, cIpAclRule, ipcos, "IPCOS"),
    CONF_PARAM(17, cIpAclRule, icmpType, "ICMP-TYPE"),
    CONF_PARAM(18, cIpAclRule, sres, "SRES"),
    CONF_PARAM(19, cIpAclRule, dres, "DRES"),
};

// These 15 entries number every member of cIpBanRow from 1 to 15 in order. The same numbering
// therefore serves the global row 0 and the service rows.
inline constexpr CConfParamDesc kIpBanParams[] = {
    CONF_PARAM(1, cIpBanRow, used, ""),
    CONF_PARAM(2, cIpBanRow, res, ""),
    CONF_PARAM(3, cIpBanRow, action, ""),
    CONF_PARAM(4, cIpBanRow, maxFail, ""),
    CONF_PARAM(5, cIpBanRow, findTime, ""),
    CONF_PARAM(6, cIpBanRow, banTime, ""),
    CONF_PARAM(7, cIpBanRow, runtime, ""),
    CONF_PARAM(8, cIpBanRow, wdir, ""),
    CONF_PARAM(9, cIpBanRow, mailTo, ""),
    CONF_PARAM(10, cIpBanRow, mailToList, ""),
    CONF_PARAM(11, cIpBanRow, mailBody, ""),
    CONF_PARAM(12, cIpBanRow, mailInterval, ""),
    CONF_PARAM(13, cIpBanRow, maxItems, ""),
    CONF_PARAM(14, cIpBanRow, whiteList, ""),
    CONF_PARAM(15, cIpBanRow, mailFrom, ""),
};
