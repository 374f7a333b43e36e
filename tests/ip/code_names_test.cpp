// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ipsh.h"
#include "ip/routing/nat_alias.h"
#include "ip/routing/ospf_areas.h"
#include "ip/routing/ospf_links.h"
#include "ip/routing/ospf_settings.h"
#include "ip/routing/rip_settings.h"
#include "ip/routing/route_services.h"
#include "ip/routing/vrrp_routers.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "ip/services/dns/dns_tables.h"

namespace {

// Every name function of the IP router goes through the sweep of code_name_sweep.h. A pair after a
// function is a value whose name must come out exactly as written: 200 through AcntCrName gives
// UNKNOWN, and DnsSrvKindName is held to both 1 and 200.
TEST(CodeNames, IpRouterEveryValueNamed) {
    const cNameFormatter formatters[] = {
        NAMES(AcntCrName, {200, "UNKNOWN"}),
        NAMES(AcntFilterName),
        NAMES_OR_NONE(DhcpHostParamKeyword),
        NAMES_OR_NONE(DhcpLanParamKeyword),
        NAMES(DhcpModeName, {0, "SERVER"}),
        NAMES(DhcpNodeTypeName, {200, "Unk"}),
        NAMES_OR_NONE(DhcpParamKeyword),
        NAMES_OR_NONE(DhcpProfParamKeyword),
        NAMES_OR_NONE(DnsParamKeyword),
        NAMES(DnsSrvKindName, {1, "D"}, {200, "Unk"}),
        NAMES_OR_NONE(IpAclParamKeywordOf),
        NAMES(IpAclTypeName),
        NAMES(IpBanActionName, {0, "NONE"}),
        NAMES(IpBanMailBodyName, {255, "SYS"}),
        NAMES(IpBanMailBodyShortName, {0, "STD"}),
        NAMES(IpCosName),
        NAMES(IpCosShortName),
        NAMES(IpIcmpTypeDescription, {200, "Unknown"}),
        NAMES(IpIcmpTypeName),
        NAMES(IpMonAlarmName, {0, "NO"}),
        NAMES(IpMonRowAlarmName, {0, "NO"}, {200, "NA"}),
        NAMES_OR_NONE(IpPortColumnKeyword),
        NAMES(IpServicePortName, {200, "Unknown"}),
        NAMES(IpShCheckPointName),
        NAMES(IpShDirectionName),
        NAMES(IpShFormatExceedMode, {200, "???"}),
        NAMES(IpShRuleTypeName, {0, "#"}),
        NAMES(IpSubtypeClass),
        NAMES(IpVrrpAuthName, {0, "NO"}),
        NAMES(IpoeEncapName),
        NAMES(Mipt2PathsModeName),
        NAMES(Mipt2RoleName),
        NAMES(NatAddKindName, {0, "SRC"}),
        NAMES(OspfAuthTypeName),
        NAMES(OspfExternalActionName),
        NAMES(OspfExternalProtName),
        NAMES(RipAuthName, {0, "NO"}),
        NAMES(RipExternalActionName, {0, "IGNORE"}),
        NAMES(RipExternalProtName, {0, "ANY"}),
        NAMES(RipSplitHorizonName, {0, "NO"}),
    };
    // Each formatter is checked in turn, and the loop goes on past a failing one. One run
    // therefore reports every function that leaves a value unnamed.
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

// The writing functions turn a stored code into display text. For IpFormatIcmpType and
// IpFormatProtocol, a known code is written as its name with the number in brackets: 15 gives
// Info-Request(15) and 6 gives tcp(6). A code without a name is written as the bare number, as 100
// and 56 show.
TEST(CodeNames, IpRouterEveryValueWritten) {
    const cTextFormatter formatters[] = {
        TEXTS(IpFormatWeekdays, {0, "NONE"}, {127, "ALL"}, {31, "MO-FR"}, {65, "MO+SU"}, {128, "NA"}, {192, "SU+NA"}),
        TEXTS_IN(IpFormatTosLetters, 8),
        TEXTS(IpFormatIcmpType, {15, "Info-Request(15)"}, {100, "100"}),
        TEXTS(IpFormatProtocol, {6, "tcp(6)"}, {56, "56"}),
        TEXTS_IN(IpProtocolName, 64),
        TEXTS_IN(IpProtocolDescription, 48),
        TEXTS_IN(IpFormatServicePort, 64, {23, "telnet(23)"}),
        TEXTS_IN(NatAliasFormatProt, 64),
        TEXTS_IN(NatAliasFormatRes, 64),
        TEXTS(IpShFormatFlowRule),
        TEXTS_IN(OspfMetricText, 6),
        TEXTS_IN(RipMetricText, 4),
    };
    // Same loop over the text writers, so every writer that fails is reported in a single run.
    for (const cTextFormatter& f : formatters) ExpectEveryValueWritten(f);
}

}  // namespace
