// Registry of the table block classes and the descriptor lookups of the family.
#include "confdb/tables/table_classes.h"

#include <iterator>

#include "common/text/text_utils.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/rows_ip_ports.h"
#include "confdb/tables/rows_lists.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/rows_users.h"

namespace {

// Leaves row presence to the domain code. TabClassRowPresent returns false for this rule before it
// reads any row bytes, so offset, width and value are never used.
constexpr cTabPresenceRule kByDomain{TabPresence::Domain, 0, 0, 0};
// A row is in use only when its first byte is exactly 1. A row starting 0x01 is present, while one
// starting 0x00 or 0x02 is not.
constexpr cTabPresenceRule kFirstByteOne{TabPresence::Equals, 0, 1, 1};

// A row is in use when the little-endian value of width bytes at offset is not zero. For example,
// NonZeroAt(4, 4) reads bytes 4 to 7, so a row image shorter than 8 bytes counts as absent.
constexpr cTabPresenceRule NonZeroAt(uint16_t offset, uint8_t width) {
    return cTabPresenceRule{TabPresence::NotEquals, offset, width, 0};
}

// Stamp, ordered insert/remove/move with used rows at the front, and its own delete and AfterLoad.
// This is the common set of the rule-list tables such as X25SVC, IPSHF, the IKE tables and the SMS
// and VR rules.
constexpr uint32_t kOrderedStamped = kTabStamp | kTabOrdered | kTabOwnDelete | kTabAfterLoad;
// The row count comes from a count the class keeps, and rows can also be tested one by one with
// IsRowUsed.
constexpr uint32_t kKeptCountUsed = kTabCounted | kTabKeptCount | kTabUsedTest;
// Same as the set above but without IsRowUsed.
constexpr uint32_t kKeptCount = kTabCounted | kTabKeptCount;
// Counted by asking every row, because kTabKeptCount is absent, with IsRowUsed available.
constexpr uint32_t kCountedUsed = kTabCounted | kTabUsedTest;
// Stamped, and every change to any row counts as a change of the whole table.
constexpr uint32_t kCompiledTable = kTabStamp | kTabCompiled;

// Builds one registry entry. The keyword is stringized after the prefix, so X25SVC becomes
// "CConfBlockX25SVC". paramCount uses std::size, so params must be a real array and not a pointer.
// load is a bare enumerator name that gets the TabLoad:: prefix. An argument containing commas,
// like the braced rule of CTI_CLKSRC, must be wrapped in parentheses, or the preprocessor splits
// it into several arguments.
#define TAB_CLASS(id, keyword, Row, params, capacity, flags, load, base, presence)                     \
    CTabClassInfo {                                                                                    \
        (id), "CConfBlock" #keyword, (params), static_cast<uint16_t>(std::size(params)),               \
            static_cast<uint16_t>(sizeof(Row)), (capacity), (flags), TabLoad::load, (base), (presence) \
    }

// Entries are not sorted by id (4141 precedes 4140, 4182 follows 4157, 4173 follows 4176), so
// lookups scan the whole array. A capacity of 0 (LIST_ITEM, USER, USER_PREF, CTI_SIP_T) is filled
// in when the table is built. The FTP and HTTP entries share row types and descriptor tables, and
// so do IAX and SIP, and they differ only by id.
constexpr CTabClassInfo kTabClasses[] = {
    TAB_CLASS(4097, X25SVC, cX25SvcRule, kX25SvcParams, 256, kOrderedStamped, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4098, X25PVC, cX25PvcRow, kX25PvcParams, 64, kTabStamp | kTabOrdered | kTabAfterLoad, Frame,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4100, LIST_ID, cListRecord, kListParams, 251, kTabCounted | kTabRowsFromOne, Frame,
              TabClassBase::Frame, NonZeroAt(0, 1)),
    TAB_CLASS(4101, LIST_ITEM, cListItemRow, kListItemParams, 0, kTabCounted | kTabRowsFromOne, Frame,
              TabClassBase::Frame, NonZeroAt(0, 1)),
    TAB_CLASS(4102, CRYPTKEY, CCryptKeyEntry, kCryptKeyParams, 64, kCountedUsed, WholeByDomain,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4103, GROUP, cGroupRecord, kGroupParams, 251, kKeptCount, Domain,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4104, USER, cUserRecord, kUserParams, 0, kTabStamp | kCountedUsed | kTabAfterLoad, Domain,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4105, USER_PREF, cUserPrefRecord, kUserPrefParams, 0, kTabStamp | kTabCounted | kTabAfterLoad,
              Domain, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4106, CF_DND, cCfRuleRecord, kCfRuleParams, 500, kCountedUsed | kTabOrdered, Frame,
              TabClassBase::Frame, NonZeroAt(0, 1)),
    TAB_CLASS(4107, IPSROUTE, cIpSourceRoute, kIpSourceRouteParams, 255, 0, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4108, IPROUTE, cIpStaticRoute, kIpStaticRouteParams, 255, 0, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4109, IPPORT, cIpPortRecord, kIpPortParams, 1000,
              kTabCounted | kTabRowsFromOne | kTabOwnDelete | kTabAfterLoad, Domain, TabClassBase::Frame,
              kFirstByteOne),
    TAB_CLASS(4110, IPRTR_AD, cIpRouterAd, kIpRouterAdParams, 256,
              kTabStamp | kTabCompiled | kKeptCountUsed | kTabAfterLoad, WholeByDomain, TabClassBase::Frame,
              kFirstByteOne),
    TAB_CLASS(4111, IPACL, cIpAclRule, kIpAclParams, 256, kCompiledTable | kCountedUsed | kTabOrdered, Frame,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4112, IPLB, cIpLbGroup, kIpLbParams, 97,
              kTabStamp | kTabCompiled | kTabUsedTest | kTabRowsFromOne, Frame, TabClassBase::Frame,
              kFirstByteOne),
    TAB_CLASS(4113, IPFLOW_FILTER, cIpFlowFilter, kIpFlowFilterParams, 32,
              kTabStamp | kTabCompiled | kTabUsedTest | kTabOwnDelete, Frame, TabClassBase::Frame,
              kFirstByteOne),
    TAB_CLASS(4114, VRRP_ROUTER, cVrrpRouter, kVrrpRouterParams, 64, kTabOwnDelete, Frame,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4115, NAT_ALIAS, cNatAlias, kNatAliasParams, 255,
              kTabStamp | kTabCompiled | kTabCheckParam | kTabOrdered | kTabOwnDelete | kTabAfterLoad, Frame,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4116, IPSHF, cIpShFlow, kIpShFlowParams, 255, kOrderedStamped, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4117, IPSHR, cIpShRule, kIpShRuleParams, 33, 0, Frame, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4118, IPSEC_P, cIpSecPolicy, kIpSecPolicyParams, 256, 0, Frame, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4119, IPSEC_SA, cIpSecAssoc, kIpSecAssocParams, 1200, 0, Frame, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4120, IKE_PSK, cIkePresharedKey, kIkePresharedKeyParams, 255, kOrderedStamped, Frame,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4121, IKE_H, cIkeHost, kIkeHostParams, 255, kOrderedStamped, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4122, IKE_C, cIkeClient, kIkeClientParams, 255, kOrderedStamped, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4123, RIP_ER, cRipExternalRoute, kRipExternalRouteParams, 256, kKeptCountUsed, WholeExact,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4124, OSPF_AREA, cOspfArea, kOspfAreaParams, 16, kKeptCountUsed, WholeExact,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4125, OSPF_RANGE, cOspfRange, kOspfRangeParams, 100, kKeptCount, WholeExact,
              TabClassBase::Frame, NonZeroAt(4, 4)),
    TAB_CLASS(4126, OSPF_NEIGH, cOspfNeighbour, kOspfNeighbourParams, 100, kKeptCount, WholeNeighbour,
              TabClassBase::Frame, NonZeroAt(2, 4)),
    TAB_CLASS(4127, OSPF_HOST, cOspfHost, kOspfHostParams, 100, kKeptCountUsed, WholeExact,
              TabClassBase::Frame, NonZeroAt(0, 4)),
    TAB_CLASS(4128, OSPF_ER, cOspfExternalRoute, kOspfExternalRouteParams, 256, kKeptCountUsed, WholeExact,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4129, OSPF_VL, cOspfVirtualLink, kOspfVirtualLinkParams, 16, kKeptCountUsed, WholeExact,
              TabClassBase::Frame, NonZeroAt(0, 4)),
    TAB_CLASS(4130, DHCP_P, cDhcpProfile, kDhcpProfileParams, 129, 0, Frame, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4131, DHCP_S, cDhcpSubnet, kDhcpSubnetParams, 129, kTabOwnDelete | kTabRowsFromOne, Frame,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4132, DHCP_H, cDhcpHost, kDhcpHostParams, 501, kTabCounted | kTabUsedTest | kTabRowsFromOne,
              Frame, TabClassBase::Frame, NonZeroAt(0, 6)),
    TAB_CLASS(4133, FTPSRV_VRP, CVirtualRootEntry, kVirtualRootParams, 64, kKeptCount, Frame,
              TabClassBase::VirtualRoot, kByDomain),
    TAB_CLASS(4134, FTPSRV_ACVP, CRightsPathEntry, kRightsPathParams, 128, kKeptCount | kTabOrdered, Frame,
              TabClassBase::RightsPath, kByDomain),
    TAB_CLASS(4135, FTPSRV_ACUR, CUserRightsEntry, kUserRightsParams, 1000, kKeptCount, Frame,
              TabClassBase::UserRights, kByDomain),
    TAB_CLASS(4136, HTTP_VRP, CVirtualRootEntry, kVirtualRootParams, 64, kKeptCount, Frame, TabClassBase::VirtualRoot,
              kByDomain),
    TAB_CLASS(4137, HTTP_ACVP, CRightsPathEntry, kRightsPathParams, 128, kKeptCount | kTabOrdered, Frame,
              TabClassBase::RightsPath, kByDomain),
    TAB_CLASS(4138, HTTP_ACUR, CUserRightsEntry, kUserRightsParams, 1000, kKeptCount, Frame, TabClassBase::UserRights,
              kByDomain),
    TAB_CLASS(4139, DNS_SRV_T, cDnsServerEntry, kDnsServerParams, 300, kKeptCountUsed | kTabSortedViews,
              Domain, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4141, DNS_SUFFIX_T, cDnsSuffixEntry, kDnsSuffixParams, 64, kKeptCountUsed | kTabSortedViews,
              Domain, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4140, DNS_REVERSE_T, cDnsReverseEntry, kDnsReverseParams, 64, kKeptCountUsed, Domain,
              TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4142, CTI_CLKSRC, cCtiClockSource, kCtiClockSourceParams, 51,
              kTabCounted | kTabUsedTest | kTabRowsFromOne, Frame, TabClassBase::Frame,
              (cTabPresenceRule{TabPresence::NotEquals, 0, 2, 0xFFFE})),
    TAB_CLASS(4143, CTI_C6412_DSP, cCtiDspConfig, kCtiDspConfigParams, 4, kTabCounted | kTabUsedTest, Frame,
              TabClassBase::Frame, NonZeroAt(0, 1)),
    TAB_CLASS(4146, CTI_CLUS, cCtiClusRecord, kCtiClusParams, 1001, kCompiledTable | kTabCounted | kTabRowsFromOne,
              Frame, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4147, CTI_CLUSNUM, cCtiClusNumRecord, kCtiClusNumParams, 5000, kCountedUsed, Frame,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4148, CTI_GROUP, cCtiGroupRecord, kCtiGroupParams, 33, kCompiledTable | kTabCounted, Frame,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4149, CTI_ROUTING, cCtiRoutingRule, kCtiRoutingParams, 256,
              kCompiledTable | kTabOrdered | kTabAfterLoad, Frame, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4150, CTI_LINK, cCtiLink, kCtiLinkParams, 1001, kTabRowsFromOne, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4151, CTI_LGROUP, cCtiLinkGroup, kCtiLinkGroupParams, 257, kTabRowsFromOne, Frame,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4152, CTI_PORT, cCtiPortRecord, kCtiPortParams, 600, kCountedUsed, Domain, TabClassBase::Frame,
              kFirstByteOne),
    TAB_CLASS(4153, CTIP_PREF, cCtipPrefRecord, kCtipPrefParams, 600, kCountedUsed, Frame,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4155, CTI_DISA_SERVICE_T, cDisaService, kDisaServiceParams, 32, kKeptCountUsed | kTabOwnDelete,
              Domain, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4156, CTI_DISA_USER_T, cDisaUser, kDisaUserParams, 500, kKeptCountUsed | kTabOwnDelete, Domain,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4157, CTI_DISA_CGI_T, cDisaCallingNumber, kDisaCallingNumberParams, 2000, kKeptCountUsed,
              Domain, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4182, CTI_DISA_SUBSERVICE_T, cDisaSubService, kDisaSubServiceParams, 128,
              kKeptCount | kTabOwnDelete, Domain, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4158, CTI_IAX_T, cCdiUserRow, kCdiUserParams, 1501, kKeptCount, Domain, TabClassBase::CdiUser,
              kByDomain),
    TAB_CLASS(4159, CTI_SIP_T, cCdiUserRow, kCdiUserParams, 0, kKeptCount, Domain, TabClassBase::CdiUser,
              kByDomain),
    TAB_CLASS(4160, CTI_SMS_IN, cSmsInRule, kSmsInRuleParams, 64, kOrderedStamped, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4161, CTI_SMS_OUT, cSmsOutRule, kSmsOutRuleParams, 64, kOrderedStamped, Frame,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4162, CTI_VR, cCtiVrRule, kCtiVrRuleParams, 64, kOrderedStamped, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4163, OPC_REM, cOpcRemote, kOpcRemoteParams, 50, 0, Frame, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4164, LCS_GROUP, cLcsGroup, kLcsGroupParams, 33, kTabOwnDelete | kTabRowsFromOne, Frame,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4171, ALARM_RULE, cAlarmRule, kAlarmRuleParams, 50, kTabOwnDelete, Frame, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4172, LDAP_RIGHTS_AB, CLdapAddrBookEntry, kLdapAddrBookParams, 128, kKeptCountUsed,
              WholeByDomain, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4174, LDAP_RIGHTS_UR, CLdapUserGrantEntry, kLdapUserGrantParams, 300, kKeptCountUsed,
              WholeByDomain, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4175, LDAP_ACC, CLdapAccountEntry, kLdapAccountParams, 8, kTabCounted | kTabUsedTest, Frame,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4176, LDAP_REF, CLdapReferralEntry, kLdapReferralParams, 16, kTabCounted | kTabUsedTest, Frame,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4173, TRFA_IP_TRAP, cTrfaIpTrap, kTrfaIpTrapParams, 300, kKeptCountUsed, Domain,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4184, TRFA_CTI_TRAP, cTrfaCtiTrap, kTrfaCtiTrapParams, 300, kKeptCountUsed, Domain,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4178, VS_ALM, cVsAlarm, kVsAlarmParams, 80,
              kTabStamp | kTabDomainTouch | kTabCompiled | kTabOwnDelete | kTabOwnAlloc | kTabAfterLoad,
              Frame, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4179, IPBAN, cIpBanRow, kIpBanParams, 15, 0, Frame, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4180, NPV_LINK, cNpvLink, kNpvLinkParams, 1001, kTabCounted | kTabOwnDelete | kTabRowsFromOne,
              Frame, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4181, CTI_VO, cVoNumberRow, kVoNumberParams, 4000,
              kTabCompiled | kKeptCount | kTabOwnDelete | kTabOwnAlloc | kTabOwnSetParam | kTabSortedViews,
              Domain, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4183, SCRIPT_T, cScriptRow, kScriptParams, 50, 0, Frame, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4185, RIO_T, cRioDevice, kRioDeviceParams, 16, kTabStamp | kTabDomainTouch | kCountedUsed, Frame,
              TabClassBase::LineDevice, kByDomain),
    TAB_CLASS(4186, RVS_T, cRvsDevice, kRvsDeviceParams, 16, kCountedUsed, Frame, TabClassBase::LineDevice,
              kByDomain),
    TAB_CLASS(4187, IPMON_T, cIpMonAddress, kIpMonAddressParams, 300,
              kTabStamp | kTabDomainTouch | kTabCompiled | kKeptCount | kTabOwnDelete, Domain,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4188, ALERT, cAlertRecord, kAlertParams, 256, 0, Frame, TabClassBase::Frame, kFirstByteOne),
};

#undef TAB_CLASS

}  // namespace

// Returns the static array in registry order. The array lives for the whole program, so callers
// may keep the pointer. A null count is allowed and simply is not written.
const CTabClassInfo* TabClassTable(size_t* count) {
    if (count) *count = std::size(kTabClasses);
    return kTabClasses;
}

// Linear scan that returns the first entry with a matching id. An id with no entry, such as 4099
// or 4144, yields nullptr, so callers must check the result before using it.
const CTabClassInfo* TabClassById(uint16_t tableId) {
    for (const CTabClassInfo& info : kTabClasses) {
        if (info.tableId == tableId) return &info;
    }
    return nullptr;
}

// Reads a row image by the class's presence rule alone, without any table object, so it can judge
// raw bytes such as a record from the configuration file.
bool TabClassRowPresent(const CTabClassInfo& info, const uint8_t* row, size_t rowLength) {
    const cTabPresenceRule& rule = info.presence;
    // A 64-bit value holds at most 8 bytes, so a width of 0 or more than 8 is treated as absent,
    // as are a null row and a rule left to the domain.
    if (rule.kind == TabPresence::Domain || !row || rule.width == 0 || rule.width > 8) return false;
    // The sum is formed in size_t, so a large 16-bit offset plus the width cannot wrap. A rule
    // reading past rowLength makes the row count as absent instead of reading out of bounds.
    if (static_cast<size_t>(rule.offset) + rule.width > rowLength) return false;
    uint64_t value = 0;
    // Builds the value little-endian, with byte i shifted by 8*i. For width 2, the bytes FE FF
    // give 0xFFFE.
    for (unsigned i = 0; i < rule.width; ++i) value |= static_cast<uint64_t>(row[rule.offset + i]) << (8 * i);
    // With CTI_CLKSRC's NotEquals rule against 0xFFFE, the bytes FE FF make the row absent, while
    // 01 00 (value 1) make it present.
    return rule.kind == TabPresence::Equals ? value == rule.value : value != rule.value;
}

// Returns the first descriptor whose id matches. Both a null table and a count of 0 yield nullptr,
// so callers cannot tell an unknown table from an unknown id.
const char* TabParamKeyword(const CConfParamDesc* params, size_t count, uint16_t id) {
    if (!params) return nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (params[i].id == id) return params[i].keyword;
    }
    return nullptr;
}

// Returns 0 both for no match and for empty or null text, so 0 means "not found" to callers.
// Descriptors with a null keyword are skipped, so TxtEqualNoCase never receives a null pointer.
// The first case-insensitive match wins, so "Name" and "NAME" find the same id.
uint16_t TabParamIdByKeyword(const CConfParamDesc* params, size_t count, const char* text) {
    if (!params || !text || *text == '\0') return 0;
    for (size_t i = 0; i < count; ++i) {
        if (params[i].keyword && TxtEqualNoCase(params[i].keyword, text)) return params[i].id;
    }
    return 0;
}

// Looks up a field of a camera record, which sits inside a camera device row, in its own
// descriptor table, not in the device table's kRvsDeviceParams.
const char* RvsCameraKeyword(uint16_t id) {
    return TabParamKeyword(kRvsCameraParams, std::size(kRvsCameraParams), id);
}

// Reverse of RvsCameraKeyword, with the same case-insensitive matching, and it returns 0 for an
// unknown, empty or null keyword.
uint16_t RvsCameraParamId(const char* keyword) {
    return TabParamIdByKeyword(kRvsCameraParams, std::size(kRvsCameraParams), keyword);
}
