// Registry of the table block classes and the descriptor lookups of the family.
#include "confdb/tables/table_classes.h"

#include <cstring>
#include <iterator>

#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/rows_telephony.h"

namespace {

constexpr cTabPresenceRule kByDomain{TabPresence::Domain, 0, 0, 0};
constexpr cTabPresenceRule kFirstByteOne{TabPresence::Equals, 0, 1, 1};

constexpr cTabPresenceRule NonZeroAt(uint16_t offset, uint8_t width) {
    return cTabPresenceRule{TabPresence::NotEquals, offset, width, 0};
}

constexpr uint32_t kOrderedStamped = kTabStamp | kTabOrdered | kTabOwnDelete | kTabAfterLoad;
constexpr uint32_t kCountedLoaded = kTabCounted | kTabUsedTest | kTabOwnLoad;

#define TAB_CLASS(id, keyword, shortName, Row, params, capacity, flags, base, presence)               \
    CTabClassInfo {                                                                                   \
        (id), "CConfBlock" #keyword, (shortName), (params), static_cast<uint16_t>(std::size(params)), \
            static_cast<uint16_t>(sizeof(Row)), (capacity), (flags), (base), (presence)               \
    }

constexpr CTabClassInfo kTabClasses[] = {
    TAB_CLASS(4097, X25SVC, "X25SVC", cX25SvcRule, kX25SvcParams, 256, kOrderedStamped,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4098, X25PVC, "X25PVC", cX25PvcRow, kX25PvcParams, 64,
              kTabStamp | kTabOrdered | kTabAfterLoad, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4107, IPSROUTE, "IPSR", cIpSourceRoute, kIpSourceRouteParams, 255, 0,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4108, IPROUTE, "IPRS", cIpStaticRoute, kIpStaticRouteParams, 255, 0,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4110, IPRTR_AD, "IPAD", cIpRouterAd, kIpRouterAdParams, 256,
              kTabStamp | kTabCompiled | kCountedLoaded | kTabAfterLoad, TabClassBase::Frame,
              kFirstByteOne),
    TAB_CLASS(4112, IPLB, "IPLB", cIpLbGroup, kIpLbParams, 97,
              kTabStamp | kTabCompiled | kTabUsedTest | kTabRowsFromOne, TabClassBase::Frame,
              kFirstByteOne),
    TAB_CLASS(4113, IPFLOW_FILTER, "IPFLOW-T", cIpFlowFilter, kIpFlowFilterParams, 32,
              kTabStamp | kTabCompiled | kTabUsedTest | kTabOwnDelete, TabClassBase::Frame,
              kFirstByteOne),
    TAB_CLASS(4114, VRRP_ROUTER, "VRRP", cVrrpRouter, kVrrpRouterParams, 64, kTabOwnDelete,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4115, NAT_ALIAS, "NAT", cNatAlias, kNatAliasParams, 255,
              kTabStamp | kTabCompiled | kTabCheckParam | kTabOwnDelete | kTabAfterLoad,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4116, IPSHF, "IPSHF-T", cIpShFlow, kIpShFlowParams, 255, kOrderedStamped,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4117, IPSHR, "IPSHR-T", cIpShRule, kIpShRuleParams, 33, 0, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4118, IPSEC_P, "IPSEC_SP", cIpSecPolicy, kIpSecPolicyParams, 256, 0,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4119, IPSEC_SA, "IPSEC_SA", cIpSecAssoc, kIpSecAssocParams, 1200, 0,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4120, IKE_PSK, "IKE_PSK", cIkePresharedKey, kIkePresharedKeyParams, 255,
              kOrderedStamped, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4121, IKE_H, "IKE_HOST", cIkeHost, kIkeHostParams, 255, kOrderedStamped,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4122, IKE_C, "IKE_CLI", cIkeClient, kIkeClientParams, 255, kOrderedStamped,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4123, RIP_ER, "RIP-ER", cRipExternalRoute, kRipExternalRouteParams, 256,
              kCountedLoaded, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4124, OSPF_AREA, "OSPF_A", cOspfArea, kOspfAreaParams, 16, kCountedLoaded,
              TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4125, OSPF_RANGE, "OSPF_R", cOspfRange, kOspfRangeParams, 100,
              kTabCounted | kTabOwnLoad, TabClassBase::Frame, NonZeroAt(4, 4)),
    TAB_CLASS(4126, OSPF_NEIGH, "OSPF_N", cOspfNeighbour, kOspfNeighbourParams, 100,
              kTabCounted | kTabOwnLoad, TabClassBase::Frame, NonZeroAt(2, 4)),
    TAB_CLASS(4127, OSPF_HOST, "OSPF_A", cOspfHost, kOspfHostParams, 100, kCountedLoaded,
              TabClassBase::Frame, NonZeroAt(0, 4)),
    TAB_CLASS(4128, OSPF_ER, "OSPF-ER", cOspfExternalRoute, kOspfExternalRouteParams, 256,
              kCountedLoaded, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4129, OSPF_VL, "OSPF-VL", cOspfVirtualLink, kOspfVirtualLinkParams, 16,
              kCountedLoaded, TabClassBase::Frame, NonZeroAt(0, 4)),
    TAB_CLASS(4130, DHCP_P, "DHCP_P", cDhcpProfile, kDhcpProfileParams, 129, 0,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4131, DHCP_S, "DHCP_S", cDhcpSubnet, kDhcpSubnetParams, 129,
              kTabOwnDelete | kTabRowsFromOne, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4132, DHCP_H, "DHCP_H", cDhcpHost, kDhcpHostParams, 501,
              kTabCounted | kTabUsedTest | kTabRowsFromOne, TabClassBase::Frame, NonZeroAt(0, 6)),
    TAB_CLASS(4133, FTPSRV_VRP, "FTP-VRP", CVirtualRootEntry, kVirtualRootParams, 64, 0,
              TabClassBase::VirtualRoot, kByDomain),
    TAB_CLASS(4134, FTPSRV_ACVP, "FTP-VP", CRightsPathEntry, kRightsPathParams, 128, kTabOrdered,
              TabClassBase::RightsPath, kByDomain),
    TAB_CLASS(4135, FTPSRV_ACUR, "FTP-UR", CUserRightsEntry, kUserRightsParams, 1000, 0,
              TabClassBase::UserRights, kByDomain),
    TAB_CLASS(4136, HTTP_VRP, "HTTP-VRP", CVirtualRootEntry, kVirtualRootParams, 64, 0,
              TabClassBase::VirtualRoot, kByDomain),
    TAB_CLASS(4137, HTTP_ACVP, "HTTP-VP", CRightsPathEntry, kRightsPathParams, 128, kTabOrdered,
              TabClassBase::RightsPath, kByDomain),
    TAB_CLASS(4138, HTTP_ACUR, "HTTP-UR", CUserRightsEntry, kUserRightsParams, 1000, 0,
              TabClassBase::UserRights, kByDomain),
    TAB_CLASS(4139, DNS_SRV_T, "DNS_SRV", cDnsServerEntry, kDnsServerParams, 300,
              kCountedLoaded | kTabSortedViews, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4141, DNS_SUFFIX_T, "DNS_SUF", cDnsSuffixEntry, kDnsSuffixParams, 64,
              kCountedLoaded | kTabSortedViews, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4140, DNS_REVERSE_T, "DNS_REV", cDnsReverseEntry, kDnsReverseParams, 64,
              kCountedLoaded, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4142, CTI_CLKSRC, "CTICLK", cCtiClockSource, kCtiClockSourceParams, 51,
              kTabCounted | kTabUsedTest | kTabRowsFromOne, TabClassBase::Frame,
              (cTabPresenceRule{TabPresence::NotEquals, 0, 2, 0xFFFE})),
    TAB_CLASS(4143, CTI_C6412_DSP, "C6412Dsp", cCtiDspConfig, kCtiDspConfigParams, 4,
              kTabCounted | kTabUsedTest, TabClassBase::Frame, NonZeroAt(0, 1)),
    TAB_CLASS(4150, CTI_LINK, "CTIL", cCtiLink, kCtiLinkParams, 1001, kTabRowsFromOne,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4151, CTI_LGROUP, "CTILG", cCtiLinkGroup, kCtiLinkGroupParams, 257, kTabRowsFromOne,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4155, CTI_DISA_SERVICE_T, "DISA_S", cDisaService, kDisaServiceParams, 32,
              kCountedLoaded | kTabOwnDelete, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4156, CTI_DISA_USER_T, "DISA_U", cDisaUser, kDisaUserParams, 500,
              kCountedLoaded | kTabOwnDelete, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4157, CTI_DISA_CGI_T, "DISA_CGI", cDisaCallingNumber, kDisaCallingNumberParams, 2000,
              kCountedLoaded, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4182, CTI_DISA_SUBSERVICE_T, "DISA_SS", cDisaSubService, kDisaSubServiceParams, 128,
              kTabCounted | kTabOwnLoad | kTabOwnDelete, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4158, CTI_IAX_T, "CTIIAX", cCdiUserRow, kCdiUserParams, 1501, 0, TabClassBase::CdiUser,
              kByDomain),
    TAB_CLASS(4159, CTI_SIP_T, "CTISIP", cCdiUserRow, kCdiUserParams, 0, 0, TabClassBase::CdiUser,
              kByDomain),
    TAB_CLASS(4160, CTI_SMS_IN, "SMS-IN", cSmsInRule, kSmsInRuleParams, 64, kOrderedStamped,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4161, CTI_SMS_OUT, "SMS-OUT", cSmsOutRule, kSmsOutRuleParams, 64, kOrderedStamped,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4162, CTI_VR, "CTI-VR", cCtiVrRule, kCtiVrRuleParams, 64, kOrderedStamped,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4163, OPC_REM, "OPC-REM", cOpcRemote, kOpcRemoteParams, 50, 0, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4164, LCS_GROUP, "LcsG", cLcsGroup, kLcsGroupParams, 33,
              kTabOwnDelete | kTabRowsFromOne, TabClassBase::Frame, kByDomain),
    TAB_CLASS(4171, ALARM_RULE, "ALARMS", cAlarmRule, kAlarmRuleParams, 50, kTabOwnDelete,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4172, LDAP_RIGHTS_AB, "LDAP-VP", CLdapAddrBookEntry, kLdapAddrBookParams, 128,
              kCountedLoaded, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4174, LDAP_RIGHTS_UR, "LDAP-UR", CLdapUserGrantEntry, kLdapUserGrantParams, 300,
              kCountedLoaded, TabClassBase::Frame, NonZeroAt(0, 2)),
    TAB_CLASS(4175, LDAP_ACC, "LDAP-ACC", CLdapAccountEntry, kLdapAccountParams, 8,
              kTabCounted | kTabUsedTest, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4176, LDAP_REF, "LDAP-REF", CLdapReferralEntry, kLdapReferralParams, 16,
              kTabCounted | kTabUsedTest, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4173, TRFA_IP_TRAP, "TRFA_IpTraps", cTrfaIpTrap, kTrfaIpTrapParams, 300,
              kCountedLoaded, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4184, TRFA_CTI_TRAP, "TRFA_CtiTraps", cTrfaCtiTrap, kTrfaCtiTrapParams, 300,
              kCountedLoaded, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4178, VS_ALM, "VS_ALM", cVsAlarm, kVsAlarmParams, 80,
              kTabStamp | kTabDomainTouch | kTabCompiled | kTabOwnDelete | kTabOwnAlloc |
                  kTabAfterLoad,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4180, NPV_LINK, "NPVL", cNpvLink, kNpvLinkParams, 1001,
              kTabCounted | kTabOwnDelete | kTabRowsFromOne, TabClassBase::Frame, kFirstByteOne),
    TAB_CLASS(4181, CTI_VO, "CTI-VO-T", cVoNumberRow, kVoNumberParams, 4000,
              kTabCompiled | kTabCounted | kTabOwnLoad | kTabOwnDelete | kTabOwnAlloc |
                  kTabOwnSetParam | kTabSortedViews,
              TabClassBase::Frame, kByDomain),
    TAB_CLASS(4183, SCRIPT_T, "SCRIPT", cScriptRow, kScriptParams, 50, 0, TabClassBase::Frame,
              kByDomain),
    TAB_CLASS(4185, RIO_T, "RIO", cRioDevice, kRioDeviceParams, 16,
              kTabStamp | kTabDomainTouch | kTabCounted, TabClassBase::LineDevice, kByDomain),
    TAB_CLASS(4186, RVS_T, "RVS", cRvsDevice, kRvsDeviceParams, 16, kTabCounted,
              TabClassBase::LineDevice, kByDomain),
    TAB_CLASS(4187, IPMON_T, "IPMON_T", cIpMonAddress, kIpMonAddressParams, 300,
              kTabStamp | kTabDomainTouch | kTabCompiled | kTabCounted | kTabOwnLoad | kTabOwnDelete,
              TabClassBase::Frame, kByDomain),
};

#undef TAB_CLASS

bool SameTextNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return false;
        if (x == 0) return true;
    }
}

}  // namespace

const CTabClassInfo* TabClassTable(size_t* count) {
    if (count) *count = std::size(kTabClasses);
    return kTabClasses;
}

const CTabClassInfo* TabClassById(uint16_t tableId) {
    for (const CTabClassInfo& info : kTabClasses) {
        if (info.tableId == tableId) return &info;
    }
    return nullptr;
}

bool TabClassRowPresent(const CTabClassInfo& info, const uint8_t* row, size_t rowLength) {
    const cTabPresenceRule& rule = info.presence;
    if (rule.kind == TabPresence::Domain || !row || rule.width == 0 || rule.width > 8) return false;
    if (static_cast<size_t>(rule.offset) + rule.width > rowLength) return false;
    uint64_t value = 0;
    for (unsigned i = 0; i < rule.width; ++i) value |= static_cast<uint64_t>(row[rule.offset + i]) << (8 * i);
    return rule.kind == TabPresence::Equals ? value == rule.value : value != rule.value;
}

const char* TabParamKeyword(const CConfParamDesc* params, size_t count, uint16_t id) {
    if (!params) return nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (params[i].id == id) return params[i].keyword;
    }
    return nullptr;
}

uint16_t TabParamIdByKeyword(const CConfParamDesc* params, size_t count, const char* text) {
    if (!params || !text || *text == '\0') return 0;
    for (size_t i = 0; i < count; ++i) {
        if (params[i].keyword && SameTextNoCase(params[i].keyword, text)) return params[i].id;
    }
    return 0;
}

const char* RvsCameraKeyword(uint16_t id) {
    return TabParamKeyword(kRvsCameraParams, std::size(kRvsCameraParams), id);
}

uint16_t RvsCameraParamId(const char* keyword) {
    return TabParamIdByKeyword(kRvsCameraParams, std::size(kRvsCameraParams), keyword);
}
