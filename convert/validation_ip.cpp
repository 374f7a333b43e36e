// The Ip resource checks: the lower attachment of every active Ip resource
// by its TYPE, the router's NAT against the resource carrying the router
// id, UPnP where NAT does not allow it, and DHCP gateway indexes used twice.
#include <cstring>
#include <initializer_list>

#include "common/text/text_stream.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "convert/validation_checks.h"
#include "ip/routing/ip_routing_service.h"

namespace chk {

// True only for an n from 1 to kIpLast whose field 1 and field 2 both read as 1. The range test
// comes first, so n = 0 or n above kIpLast never reaches TabRead. A failed read gives false.
bool IpActive(uint32_t n)
{
    uint32_t used = 0;
    uint32_t active = 0;
    return n >= 1 && n <= kIpLast && TabRead(kIpTable, n, 1, &used) && used == 1 &&
           TabRead(kIpTable, n, 2, &active) && active == 1;
}

// Reads one field of row n of the Ip table. The result is whether TabRead succeeded, and *value is
// only meaningful then.
bool IpRead(uint32_t n, uint16_t field, uint32_t* value)
{
    return TabRead(kIpTable, n, field, value);
}

}  // namespace chk

namespace {

using namespace chk;

// Field numbers of the Ip table, read through IpRead or TabRead.
constexpr uint16_t kType = 5, kLanRes = 7, kIpAdd = 11, kNat = 24, kLanResPt = 29, kPIp = 31, kUpnp = 64,
                   kDhcpGw = 80, kDhcpGwAd = 83;
// Fields of the router resource, read and written with Read and Write in CheckRouterNat.
constexpr uint16_t kRouterId = 22, kRouterNat = 23;
// Values of the Ip TYPE field that CheckType switches on. Any other value gets no attachment
// check.
constexpr uint32_t kLan = 3, kLink = 4, kPppType = 5, kVirtual = 6, kLanPt = 7, kMipt2Type = 8;
// NAT values that allow UPnP. With any other NAT value, CheckUpnp clears a set UPNP field.
constexpr uint32_t kNatInside = 1, kNatOutside = 2;
// IPADD value that IsDhcpGateway requires before it looks at the gateway fields.
constexpr uint32_t kDhcpAddress = 0xFFFFFFFD;
// Fields of the multilink resource (first line) and of the PLINK, LAPB, PPP and tunnel resources
// (second line).
constexpr uint16_t kMlmPlink = 12, kMlmSlink = 16, kMlmLmpx = 7, kMlmVpi = 36, kMlmVci = 37;
constexpr uint16_t kPlinkMpx = 9, kLapbN1 = 15, kPppVpi = 51, kPppVci = 52, kMipt2LocPort = 28;
// The IpTunnelFindCircularPaths result on which TunnelUnderIp reports the path list; any other
// result ends the check quietly.
constexpr uint32_t kCircularPaths = 375;

const char* NatName(uint32_t v) { return IpPortColumnName(kNat, v); }
const char* UpnpName(uint32_t v) { return IpPortColumnName(kUpnp, v); }
// LMPX 2 shows as EXT and 1 as YES; every other value shows as NO.
const char* LmpxName(uint32_t v) { return v == 2 ? "EXT" : v == 1 ? "YES" : "NO"; }

bool IsEthLine(uint16_t type) { return type == kEth || type == kVEth || type == kEthUsb; }

// The LAPB of an Ip LINK resource runs with N1 2100.
void LapbUnderIp(uint16_t lapb, uint16_t router, uint32_t n, char* buffer, uint32_t* count)
{
    // The LAPB is claimed before N1 is read, so it stays claimed even when the read fails.
    Claim(lapb, router);
    uint32_t n1 = 0;
    if (!Read(lapb, kLapbN1, &n1)) {
        ChkResError(lapb, buffer, count, 1, "N1");
        return;
    }
    // A differing N1 is overwritten with 2100 and reported as a warning carrying the old value. An
    // N1 already at 2100 writes nothing.
    if (n1 != 2100) {
        if (!Write(lapb, kLapbN1, 2100)) {
            ChkResError(lapb, buffer, count, 2, "N1");
            return;
        }
        ChkResWarning(lapb, buffer, count, 4, "N1", n1, 2100, "Ip", n);
    }
    ChkLapbLower(lapb, buffer, count);
}

// Makes the PLINK's MPX agree with the LMPX of the multilink above it, then runs the common
// PLINK-E tail checks. A failed read or write reports on Ip resource n and skips the tail.
void LinkOverIpUnderIp(uint16_t plink, uint16_t mlm, uint32_t n, char* buffer, uint32_t* count)
{
    Claim(plink, mlm);
    uint32_t mpx = 0;
    uint32_t lmpx = 0;
    if (!Read(plink, kPlinkMpx, &mpx) || !Read(mlm, kMlmLmpx, &lmpx)) {
        ChkIpError(n, buffer, count, 0, "LMPX");
        return;
    }
    // MPX 1 under LMPX 2 counts as agreeing. Otherwise MPX takes LMPX, with LMPX 2 mapped to 1.
    // For example, MPX 0 under LMPX 2 becomes 1 (NO to YES), and MPX 1 under LMPX 0 becomes 0.
    if (mpx != lmpx && !(mpx == 1 && lmpx == 2)) {
        const uint32_t fresh = lmpx == 2 ? 1 : lmpx;
        if (!Write(plink, kPlinkMpx, fresh)) {
            ChkIpError(n, buffer, count, 1, "LMPX");
            return;
        }
        ChkIpWarning(n, buffer, count, 3, "MPX", mpx == 1 ? "YES" : "NO", fresh == 1 ? "YES" : "NO", "LMPX",
                     LmpxName(lmpx));
    }
    ChkLinkOverIpTail(plink, buffer, count);
}

// Checks the PLINK and then the SLINK of a multilink attached to Ip resource n. The PLINK may be
// an active DSL or an active, not yet visited PLINK-E. Any other PLINK stops with an error before
// the SLINK is looked at.
void MultilinkUnderIp(uint16_t mlm, uint32_t n, char* buffer, uint32_t* count)
{
    Claim(mlm, static_cast<uint16_t>(n));
    uint16_t plink = kChkNone;
    if (!ReadLower(mlm, kMlmPlink, "PLINK:", &plink, buffer, count))
        return;
    if (plink != kChkNone) {
        const Res p = ResOf(plink);
        const uint16_t type = TypeOf(plink);
        if (type == kDsl) {
            if (!PortIsActive(plink)) {
                ChkIpError(n, buffer, count, 5, p.name, p.number);
                return;
            }
            uint32_t vpi = 0;
            uint32_t vci = 0;
            // A VPI or VCI read failure is reported but does not return, so the SLINK below is
            // still checked.
            if (!Read(mlm, kMlmVpi, &vpi))
                ChkResError(mlm, buffer, count, 1, "VPI");
            else if (!Read(mlm, kMlmVci, &vci))
                ChkResError(mlm, buffer, count, 1, "VCI");
            else {
                ChkVpiVci(plink, mlm, vpi, vci, buffer, count);
                // VPI/VCI are checked for every upper, but the DSL line only on its first visit.
                if (!Visited(plink))
                    ChkDslLine(plink, mlm, buffer, count);
            }
        } else if (type == kPLinkE) {
            if (!PortIsActive(plink)) {
                ChkResError(mlm, buffer, count, 3, plink);
                return;
            }
            if (Visited(plink)) {
                ChkResError(mlm, buffer, count, 4, plink);
                return;
            }
            LinkOverIpUnderIp(plink, mlm, n, buffer, count);
        } else {
            ChkIpError(n, buffer, count, 8, p.name, p.number);
            return;
        }
    }
    // A missing SLINK is allowed. A present one must be active and of type kSLink, with no deeper
    // check.
    uint16_t slink = kChkNone;
    if (!ReadLower(mlm, kMlmSlink, "SLINK:", &slink, buffer, count) || slink == kChkNone)
        return;
    const Res s = ResOf(slink);
    if (!PortIsActive(slink))
        ChkIpError(n, buffer, count, 5, s.name, s.number);
    else if (TypeOf(slink) != kSLink)
        ChkIpError(n, buffer, count, 8, s.name, s.number);
}

// Enters an upper in the reference list of a PPPoE client.
void AddReference(uint16_t poecli, uint16_t upper)
{
    // Each PPPoE client has kChkRefSlots slots. An upper already listed is not entered twice, and
    // a new one takes the first kChkNone slot. When no slot is free, the upper is not entered.
    uint16_t* slots = ChkGetValidator().refs[poecli];
    for (uint32_t i = 0; i < kChkRefSlots; ++i)
        if (slots[i] == upper)
            return;
    for (uint32_t i = 0; i < kChkRefSlots; ++i) {
        if (slots[i] == kChkNone) {
            slots[i] = upper;
            return;
        }
    }
}

// Checks the LOWPO lower of a PPP resource under Ip resource n. A missing lower is accepted.
void PppUnderIp(uint16_t ppp, uint32_t n, char* buffer, uint32_t* count)
{
    Claim(ppp, static_cast<uint16_t>(n));
    uint16_t lower = kChkNone;
    if (!ReadLower(ppp, kLowPo, "LOWPO", &lower, buffer, count) || lower == kChkNone)
        return;
    const Res l = ResOf(lower);
    // An inactive lower is reported by name alone when its resource type is single-instance, and
    // by name and number otherwise.
    if (!PortIsActive(lower)) {
        uint16_t resType = 0;
        uint16_t resNumber = 0;
        if (PortGetResource(lower, &resType, &resNumber) == CFG_SUCCESS && ResIsSingleInstanceType(resType))
            ChkIpError(n, buffer, count, 6, l.name);
        else
            ChkIpError(n, buffer, count, 5, l.name, l.number);
        return;
    }
    switch (TypeOf(lower)) {
    case kDsl: {
        uint32_t vpi = 0;
        uint32_t vci = 0;
        // Unlike the multilink path, a failed VPI or VCI read here ends the check.
        if (!Read(ppp, kPppVpi, &vpi)) {
            ChkResError(ppp, buffer, count, 1, "VPI");
            return;
        }
        if (!Read(ppp, kPppVci, &vci)) {
            ChkResError(ppp, buffer, count, 1, "VCI");
            return;
        }
        ChkVpiVci(lower, ppp, vpi, vci, buffer, count);
        if (!Visited(lower))
            ChkDslLine(lower, ppp, buffer, count);
        break;
    }
    case kSLink:
    case kPoeAc:
        break;
    // A client reached again only has its counter raised, which stops at 255 because it is 8 bits
    // wide. The first visit claims it for this PPP and checks it fully. Both paths enter the PPP
    // in the client's reference list.
    case kPoeCli:
        if (Visited(lower)) {
            uint8_t& seen = CountOf(lower);
            if (seen < 255)
                ++seen;
        } else {
            Claim(lower, ppp);
            ChkPppoe(lower, buffer, count);
        }
        AddReference(lower, ppp);
        break;
    default:
        ChkIpError(n, buffer, count, 8, l.name, l.number);
        break;
    }
}

void TunnelUnderIp(uint16_t tunnel, uint32_t n, char* buffer, uint32_t* count)
{
    Claim(tunnel, static_cast<uint16_t>(n));
    uint32_t before = *count;
    // Grew compares *count with the value saved before the call. Any appended message, or a
    // non-zero result, ends the tunnel check here.
    if (ChkUdpLower(tunnel, buffer, count) != 0 || Grew(count, before))
        return;
    uint32_t locPort = 0;
    if (!Read(tunnel, kMipt2LocPort, &locPort)) {
        ChkResError(tunnel, buffer, count, 1, "LOCPORT");
        return;
    }
    before = *count;
    ChkUdpLocalPort(tunnel, kMipt2LocPort, "LOCPORT", locPort, buffer, count);
    if (Grew(count, before))
        return;
    uint8_t paths[8] = {};
    // length is passed as 6 and may be changed by the call. The loop below still prints at most 6
    // entries from paths.
    uint32_t length = 6;
    if (static_cast<uint32_t>(IpTunnelFindCircularPaths(tunnel, paths, &length)) != kCircularPaths)
        return;
    char list[50] = {};
    cTextStream s;
    s.Bind(list, sizeof(list));
    // Builds a list such as "DEP3, DEP5" for paths {3, 5} and length 2. Six entries of "DEP255"
    // need 46 characters, which fits in list.
    for (uint32_t i = 0; i < length && i < 6; ++i) {
        if (i > 0)
            s.AppendText(", ");
        s.AppendText("DEP").AppendUInt(paths[i]);
    }
    ChkIpError(n, buffer, count, 18, list);
}

// The lower of an Ip resource of a type that needs one port of its own.
bool OwnLower(uint32_t n, uint16_t lower, uint16_t type, char* buffer, uint32_t* count)
{
    if (lower == kChkNone || TypeOf(lower) != type) {
        // The checks run in order: missing or wrong type (65534 is shown when there is no lower),
        // then inactive, then already visited. Only a lower passing all three gives true.
        ChkIpError(n, buffer, count, 2, lower == kChkNone ? 65534u : static_cast<uint32_t>(lower));
        return false;
    }
    if (!PortIsActive(lower)) {
        ChkIpError(n, buffer, count, 3, lower);
        return false;
    }
    if (Visited(lower)) {
        ChkIpError(n, buffer, count, 4, lower);
        return false;
    }
    return true;
}

// The attachment by TYPE; true when it produced messages of its own or
// stopped on an error.
bool CheckType(uint32_t n, uint32_t type, uint16_t router, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    uint32_t value = kChkNone;
    // A failed read leaves kChkNone in value. Any value at or above kChkPortCount is treated as no
    // lower.
    IpRead(n, kLanRes, &value);
    const uint16_t lower = value >= kChkPortCount ? kChkNone : static_cast<uint16_t>(value);
    switch (type) {
    // LAN may have no lower. Eth, VEth and Eth-USB lines get the VLAN check, and IpoE gets ChkIpoe
    // with the router.
    case kLan: {
        if (lower == kChkNone)
            break;
        const Res l = ResOf(lower);
        if (!PortIsActive(lower))
            ChkIpError(n, buffer, count, 5, l.name, l.number);
        else if (IsEthLine(TypeOf(lower)))
            ChkVlan(lower, n, kChkNone, buffer, count);
        else if (TypeOf(lower) == kIpoE)
            ChkIpoe(lower, router, n, buffer, count);
        else
            ChkIpError(n, buffer, count, 8, l.name, l.number);
        break;
    }
    case kLink: {
        if (lower == kChkNone)
            break;
        if (!PortIsActive(lower)) {
            ChkIpError(n, buffer, count, 3, lower);
            break;
        }
        if (Visited(lower)) {
            ChkIpError(n, buffer, count, 4, lower);
            break;
        }
        // An LMPX of 1 on the multilink is raised to 2 (YES to EXT) before the multilink itself is
        // checked.
        if (TypeOf(lower) == kMlm) {
            uint32_t lmpx = 0;
            if (!Read(lower, kMlmLmpx, &lmpx)) {
                ChkIpError(n, buffer, count, 0, "LMPX");
                return true;
            }
            if (lmpx == 1) {
                if (!Write(lower, kMlmLmpx, 2)) {
                    ChkIpError(n, buffer, count, 1, "LMPX");
                    return true;
                }
                ChkIpWarning(n, buffer, count, 4, "LMPX", "YES", "EXT");
            }
            MultilinkUnderIp(lower, n, buffer, count);
        } else if (TypeOf(lower) == kLapB) {
            LapbUnderIp(lower, router, n, buffer, count);
        } else {
            ChkIpError(n, buffer, count, 2, lower);
        }
        break;
    }
    case kPppType:
        if (OwnLower(n, lower, kPpp, buffer, count))
            PppUnderIp(lower, n, buffer, count);
        break;
    // VIRTUAL has no lower. It must name some other Ip resource as its primary, not itself.
    case kVirtual: {
        uint32_t primary = 0;
        if (!IpRead(n, kPIp, &primary)) {
            ChkIpError(n, buffer, count, 0, "P-IPP:");
            return true;
        }
        if (primary == n)
            ChkIpError(n, buffer, count, 9, n);
        break;
    }
    // LANPT takes two ports, the lower and the kLanResPt field, and they must differ. Each present
    // port must be an active Eth or Eth-USB line; VEth is not accepted here.
    case kLanPt: {
        uint32_t second = kChkNone;
        IpRead(n, kLanResPt, &second);
        if (lower != kChkNone && second == lower) {
            const Res l = ResOf(lower);
            ChkIpError(n, buffer, count, 17, l.name, l.number);
            return true;
        }
        for (uint32_t port : {static_cast<uint32_t>(lower), second}) {
            if (port >= kChkPortCount)
                continue;
            const uint16_t p = static_cast<uint16_t>(port);
            const Res l = ResOf(p);
            if (!PortIsActive(p)) {
                ChkIpError(n, buffer, count, 5, l.name, l.number);
                return true;
            }
            if (TypeOf(p) != kEth && TypeOf(p) != kEthUsb) {
                ChkIpError(n, buffer, count, 8, l.name, l.number);
                return true;
            }
            // The VLAN messages do not stop the later checks.
            ChkVlan(p, n, kChkNone, buffer, count);
        }
        // Returns false even when VLAN messages were appended, so the NAT, UPnP and DHCP checks
        // still run for LANPT.
        return false;
    }
    case kMipt2Type:
        if (OwnLower(n, lower, kMipt2, buffer, count))
            TunnelUnderIp(lower, n, buffer, count);
        break;
    default:
        break;
    }
    // True when this call appended anything, which makes ChkIpResources skip the remaining checks
    // for n.
    return Grew(count, before);
}

// Applies only to the Ip resource whose IPADD equals the router's non-zero router id. The router
// NAT is overwritten with that resource's NAT, or with its primary's NAT for VIRTUAL, and a
// warning names both values.
void CheckRouterNat(uint32_t n, uint32_t type, uint16_t router, char* buffer, uint32_t* count)
{
    uint32_t routerId = 0;
    if (!Read(router, kRouterId, &routerId)) {
        ChkResError(router, buffer, count, 1, "R-ID:");
        return;
    }
    uint32_t address = 0;
    if (routerId == 0 || !IpRead(n, kIpAdd, &address) || address != routerId)
        return;
    uint32_t source = n;
    if (type == kVirtual) {
        uint32_t primary = 0;
        // A VIRTUAL whose primary cannot be read or is not active leaves the router NAT untouched.
        if (!IpRead(n, kPIp, &primary) || !IpActive(primary))
            return;
        source = primary;
    }
    uint32_t wanted = 0;
    uint32_t held = 0;
    if (!IpRead(source, kNat, &wanted))
        return;
    if (!Read(router, kRouterNat, &held)) {
        ChkResError(router, buffer, count, 1, "NAT:");
        return;
    }
    if (held == wanted)
        return;
    if (!Write(router, kRouterNat, wanted))
        ChkResError(router, buffer, count, 2, "NAT:");
    else if (type == kVirtual)
        ChkResWarning(router, buffer, count, 18, NatName(held), NatName(wanted), n, source, NatName(wanted));
    else
        ChkResWarning(router, buffer, count, 17, NatName(held), NatName(wanted), n, NatName(wanted));
}

// A failed read of NAT or UPNP skips the check without a message.
void CheckUpnp(uint32_t n, char* buffer, uint32_t* count)
{
    uint32_t nat = 0;
    uint32_t upnp = 0;
    if (!IpRead(n, kNat, &nat) || !IpRead(n, kUpnp, &upnp))
        return;
    if (nat == kNatInside || nat == kNatOutside || upnp == 0)
        return;
    if (!TabWrite(kIpTable, n, kUpnp, 0))
        ChkIpError(n, buffer, count, 1, "UPNP");
    else
        ChkIpWarning(n, buffer, count, 5, UpnpName(upnp), UpnpName(0), NatName(nat));
}

// True when IPADD is kDhcpAddress, the gateway flag reads 1 and the gateway index could be read
// into *index.
bool IsDhcpGateway(uint32_t n, uint32_t* index)
{
    uint32_t address = 0;
    uint32_t gateway = 0;
    return IpRead(n, kIpAdd, &address) && address == kDhcpAddress && IpRead(n, kDhcpGw, &gateway) &&
           gateway == 1 && IpRead(n, kDhcpGwAd, index);
}

void CheckDhcpGateway(uint32_t n, uint32_t type, char* buffer, uint32_t* count)
{
    uint32_t index = 0;
    if ((type != kLan && type != kLanPt) || !IsDhcpGateway(n, &index))
        return;
    // Every other active Ip resource is compared, whatever its TYPE. A clash is reported on n once
    // per matching m, and again from m's side when m is LAN or LANPT.
    for (uint32_t m = 1; m <= kIpLast; ++m) {
        uint32_t theirs = 0;
        if (m != n && IpActive(m) && IsDhcpGateway(m, &theirs) && theirs == index)
            ChkIpError(n, buffer, count, 12, index, m);
    }
}

}  // namespace

uint32_t ChkIpResources(uint16_t router, char* buffer, uint32_t* count)
{
    cCfgValidator& v = ChkGetValidator();
    // The cursor lives in the validator and survives between calls. The router is claimed only
    // when the walk starts at resource 1.
    if (v.cursors[CHK_CUR_IP] == 1)
        Claim(router);
    if (!TabExists(kIpTable))
        return 0;
    while (v.cursors[CHK_CUR_IP] <= kIpLast) {
        // The cursor moves past n before n is checked, so a return after n resumes with n + 1.
        const uint32_t n = v.cursors[CHK_CUR_IP]++;
        CfgYield();
        if (!IpActive(n))
            continue;
        const uint32_t before = *count;
        uint32_t type = 0;
        IpRead(n, kType, &type);
        // NAT, UPnP and DHCP checks run only when the TYPE check added nothing and did not stop on
        // an error.
        if (!CheckType(n, type, router, buffer, count)) {
            CheckRouterNat(n, type, router, buffer, count);
            CheckUpnp(n, buffer, count);
            CheckDhcpGateway(n, type, buffer, count);
        }
        // Returns 1 after the first resource that appended messages. Returns 0 once every row is
        // done or when the table does not exist.
        if (Grew(count, before))
            return 1;
    }
    return 0;
}
