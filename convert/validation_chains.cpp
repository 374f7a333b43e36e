// The lower-port chain checks: X.25 over LAPB over multilink over a link
// over IP or a DSL line, PAD, NAT, PPPoE, IP over Ethernet, and the VLAN
// and VPI/VCI settings of the shared Ethernet and DSL lines.
#include <cstring>
#include <initializer_list>

#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "convert/validation_checks.h"

namespace chk {

// Reads into a 64-byte buffer and accepts only a value exactly 2 bytes long as a port number. A 1-
// or 4-byte value returns 2, just as a failed read does, and in both cases *lower is left
// untouched. A port type that has no such parameter returns 1, so scans can skip it without a
// message.
int ScanLower(uint16_t port, uint16_t id, uint16_t* lower)
{
    uint8_t bytes[64] = {};
    uint32_t length = sizeof(bytes);
    const int r = PortGetParam(port, id, bytes, &length);
    if (r == CFG_INVALID_PARAM_ID)
        return 1;
    if (r != CFG_SUCCESS || length != 2)
        return 2;
    std::memcpy(lower, bytes, 2);
    return 0;
}

}  // namespace chk

namespace {

using namespace chk;

// Parameter ids, grouped by the port type whose parameters they name. Each group is only
// meaningful for ports of that type.
constexpr uint16_t kX25Mxps = 21, kX25Role = 22;
constexpr uint16_t kLapbN1 = 15, kLapbRole = 7, kLapbT3 = 14;
constexpr uint16_t kMlmPlink = 12, kMlmSlink = 16, kMlmLmpx = 7, kMlmLt1 = 8, kMlmLt3 = 9, kMlmVpi = 36,
                   kMlmVci = 37;
constexpr uint16_t kPlinkMpx = 9, kPlinkVframe = 12, kPlinkLocPort = 22;
constexpr uint16_t kPoeCliVpi = 15, kPoeCliVci = 16, kPoeCliVlan = 21, kPoeAcVlan = 14;
constexpr uint16_t kIpoeVpi = 9, kIpoeVci = 10, kPppVpi = 51, kPppVci = 52;
constexpr uint16_t kDslMode = 7, kDslMaxVc = 20;
constexpr uint32_t kAdsl = 1, kVdsl = 2;
// The VLAN-ID value that the messages print as "UNTAG" instead of as a number.
constexpr uint32_t kUntag = 4095;
constexpr uint16_t kIpType = 5, kIpLanRes = 7, kIpLanResPt = 29, kIpVlan = 87;
constexpr uint32_t kIpLan = 3, kIpLanPt = 7;

// Role 1 prints as DCE, and any other value prints as DTE.
const char* RoleName(uint32_t role) { return role == 1 ? "DCE" : "DTE"; }
const char* NoYes(uint32_t value) { return value == 1 ? "YES" : "NO"; }

// The bounds test comes first, so PortExists is only asked about numbers below kChkPortCount.
bool Exists(uint16_t port) { return port < kChkPortCount && PortExists(port); }

// An upper claiming a lower that another upper claimed before: error 38.
bool CrossedClaim(uint16_t lower, uint16_t upper, char* buffer, uint32_t* count)
{
    // Fails only when the lower already has a work count and a claimant that is a different upper.
    // The same upper reaching the lower a second time passes.
    cChkPortWork& w = ChkGetValidator().work[lower];
    if (w.count != 0 && w.claimant != kChkNone && w.claimant != upper) {
        const Res first = ResOf(w.claimant);
        const Res low = ResOf(lower);
        ChkResError(upper, buffer, count, 38, first.name, first.number, low.name, low.number);
        return false;
    }
    w.link = 0;
    return true;
}

// Returns 1 when any message, warning or error, was appended since before was taken. A correction
// that only warns therefore still makes its check return 1.
uint32_t Done(const uint32_t* count, uint32_t before) { return Grew(count, before) ? 1 : 0; }

// Claims the LAPB for the X.25 port, then forces two LAPB settings to follow the X.25 port,
// writing each back and warning. Finally it goes on down the chain. Any failed read or write ends
// the check with 1 after its error has been appended.
uint32_t LapbUnderX25(uint16_t lapb, uint16_t x25, char* buffer, uint32_t* count)
{
    Claim(lapb, x25);
    uint32_t mxps = 0;
    uint32_t n1 = 0;
    if (!Read(x25, kX25Mxps, &mxps))
        return ChkResError(x25, buffer, count, 1, "MXPS"), 1;
    if (!Read(lapb, kLapbN1, &n1))
        return ChkResError(lapb, buffer, count, 1, "N1"), 1;
    // N1 must be MXPS + 16, but never below 32. For example, MXPS 128 requires 144, and MXPS 8
    // gives 24, which is raised to 32.
    const uint32_t required = mxps + 16 < 32 ? 32 : mxps + 16;
    if (n1 != required) {
        if (!Write(lapb, kLapbN1, required))
            return ChkResError(lapb, buffer, count, 2, "N1"), 1;
        ChkResWarning(lapb, buffer, count, 2, "N1", n1, required, "MXPS", mxps);
    }
    uint32_t x25Role = 0;
    uint32_t lapbRole = 0;
    if (!Read(x25, kX25Role, &x25Role))
        return ChkResError(x25, buffer, count, 1, "X25"), 1;
    if (!Read(lapb, kLapbRole, &lapbRole))
        return ChkResError(lapb, buffer, count, 1, "LAPB"), 1;
    // The LAPB role is made equal to the X.25 role. The warning names the old and new roles as
    // DCE/DTE.
    if (x25Role != lapbRole) {
        if (!Write(lapb, kLapbRole, x25Role))
            return ChkResError(lapb, buffer, count, 2, "LAPB"), 1;
        ChkResWarning(lapb, buffer, count, 3, "LAPB", RoleName(lapbRole), RoleName(x25Role), "X25",
                      RoleName(x25Role));
    }
    // The result reflects only the messages ChkLapbLower itself appended, because it takes its own
    // count before starting.
    return ChkLapbLower(lapb, buffer, count);
}

// The VLAN-ID of an upper: the Ip resource's or the PPPoE port's.
bool UpperVlan(uint32_t ipNumber, uint16_t upper, uint32_t* value, char* buffer, uint32_t* count)
{
    // A non-zero Ip number wins, and upper is then ignored. A failed read appends Ip error 0 and
    // returns false, so the caller stops.
    if (ipNumber != 0) {
        if (IpRead(ipNumber, kIpVlan, value))
            return true;
        ChkIpError(ipNumber, buffer, count, 0, "VLAN-ID");
        return false;
    }
    // Any port type other than a PPPoE client is read with the access concentrator's VLAN
    // parameter.
    const uint16_t id = TypeOf(upper) == kPoeCli ? kPoeCliVlan : kPoeAcVlan;
    if (Read(upper, id, value))
        return true;
    ChkResError(upper, buffer, count, 1, "VLAN-ID");
    return false;
}

// A crossed (equal) or conflicting (untagged against 0) VLAN pair: errors
// 52..55 on the port upper or Ip errors 13..16 on the Ip upper.
void VlanPair(uint32_t ipNumber, uint16_t upper, uint32_t v, uint32_t w, const char* name, uint32_t number,
              uint16_t line, char* buffer, uint32_t* count)
{
    // Picks the message offset. Equal and untagged gives 0, equal and tagged gives 1, v untagged
    // against w 0 gives 2, and v 0 against w untagged gives 3. For example, v 4095 and w 0 give
    // index 2, which is error 54 or Ip error 15. Any other pair appends nothing.
    uint32_t index = 0;
    if (v == w)
        index = v == kUntag ? 0 : 1;
    else if ((v == 0 && w == kUntag) || (v == kUntag && w == 0))
        index = v == kUntag ? 2 : 3;
    else
        return;
    const Res l = ResOf(line);
    const bool untag = v == kUntag;
    // The message goes to the Ip resource when there is one, otherwise to the upper port. An
    // untagged v prints as "UNTAG" instead of its number.
    if (ipNumber != 0) {
        if (untag)
            ChkIpError(ipNumber, buffer, count, 13 + index, name, number, l.name, l.number, "UNTAG");
        else
            ChkIpError(ipNumber, buffer, count, 13 + index, name, number, l.name, l.number,
                       static_cast<int32_t>(v));
    } else {
        if (untag)
            ChkResError(upper, buffer, count, 52 + index, name, number, l.name, l.number, "UNTAG");
        else
            ChkResError(upper, buffer, count, 52 + index, name, number, l.name, l.number, static_cast<int32_t>(v));
    }
}

// The ports of a DSL line for the VPI/VCI scan: type, lower parameter and
// the VPI and VCI parameters.
struct VcUser {
    // The port type that uses VPI/VCI on a DSL line.
    uint16_t type;
    // The parameter id through which that type names its lower port. lowerName is the label used
    // when that read fails.
    uint16_t lower;
    const char* lowerName;
    // The ids of that type's VPI and VCI parameters.
    uint16_t vpi;
    uint16_t vci;
};
// VcUserOf searches these four entries in order. Any other type yields nullptr, so both DSL scans
// skip it.
constexpr VcUser kVcUsers[] = {
    {kPpp, kLowPo, "LOWPO", kPppVpi, kPppVci},
    {kMlm, kMlmPlink, "PLINK", kMlmVpi, kMlmVci},
    {kPoeCli, kLowPo, "LOWPO", kPoeCliVpi, kPoeCliVci},
    {kIpoE, kLowPo, "LOWPO", kIpoeVpi, kIpoeVci},
};

const VcUser* VcUserOf(uint16_t type)
{
    for (const VcUser& u : kVcUsers)
        if (u.type == type)
            return &u;
    return nullptr;
}

}  // namespace

// Claims the X.25 port with no upper. A false result from ReadLower means the error is already
// appended, so the check returns 1 straight away.
uint32_t ChkX25Chain(uint16_t port, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    Claim(port);
    uint16_t lower = kChkNone;
    if (!ReadLower(port, kLowPo, "LOWPO", &lower, buffer, count))
        return 1;
    if (lower == kChkNone)
        return Done(count, before);
    // The type test only applies to a port that exists. A missing lower falls through to the
    // active test and is reported by its raw number as error 3. A lower already visited is error
    // 4, so a chain shared with another walk is not checked twice.
    if (Exists(lower) && TypeOf(lower) != kLapB) {
        const Res l = ResOf(lower);
        ChkResError(port, buffer, count, 10, l.name, l.number);
    } else if (!PortIsActive(lower)) {
        ChkResError(port, buffer, count, 3, lower);
    } else if (Visited(lower)) {
        ChkResError(port, buffer, count, 4, lower);
    } else {
        LapbUnderX25(lower, port, buffer, count);
    }
    return Done(count, before);
}

uint32_t ChkLapbLower(uint16_t port, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    uint16_t lower = kChkNone;
    if (!ReadLower(port, kLowPo, "LOWPO", &lower, buffer, count))
        return 1;
    if (lower == kChkNone)
        return Done(count, before);
    const Res l = ResOf(lower);
    // An inactive lower ends the check with 1. The crossed-claim test below also stops it, with
    // error 38 already appended.
    if (!PortIsActive(lower)) {
        ChkResError(port, buffer, count, 7, l.name, l.number);
        return 1;
    }
    if (!CrossedClaim(lower, port, buffer, count))
        return 1;
    // Only a multilink port may sit under a LAPB. It is walked with this LAPB as its upper, and
    // any other type is error 10.
    if (TypeOf(lower) == kMlm)
        ChkMultilink(lower, port, buffer, count);
    else
        ChkResError(port, buffer, count, 10, l.name, l.number);
    return Done(count, before);
}

// Claims the multilink for its upper, which may be kChkNone. It then checks the PLINK and SLINK
// below it; only the PLINK is walked further.
uint32_t ChkMultilink(uint16_t port, uint16_t upper, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    Claim(port, upper);
    // When a LAPB sits above it, the LAPB's T3 must be 0. A non-zero value is written as 0 and
    // warned with the old value.
    if (upper != kChkNone) {
        uint32_t t3 = 0;
        if (!Read(upper, kLapbT3, &t3))
            return ChkResError(upper, buffer, count, 1, "T3"), 1;
        if (t3 != 0) {
            if (!Write(upper, kLapbT3, 0))
                return ChkResError(upper, buffer, count, 2, "T3"), 1;
            ChkResWarning(upper, buffer, count, 0, "T3", t3, 0);
        }
    }
    uint16_t plink = kChkNone;
    if (!ReadLower(port, kMlmPlink, "PLINK:", &plink, buffer, count))
        return 1;
    if (plink != kChkNone) {
        // The PLINK must be of type kPLinkE, and the type is tested before the active state. A
        // visited PLINK is only reported as error 4, not walked again.
        if (TypeOf(plink) != kPLinkE) {
            const Res p = ResOf(plink);
            ChkResError(port, buffer, count, 10, p.name, p.number);
        } else if (!PortIsActive(plink)) {
            ChkResError(port, buffer, count, 3, plink);
        } else if (Visited(plink)) {
            ChkResError(port, buffer, count, 4, plink);
        } else {
            ChkLinkOverIp(plink, port, buffer, count);
        }
    }
    uint16_t slink = kChkNone;
    if (!ReadLower(port, kMlmSlink, "SLINK:", &slink, buffer, count))
        return 1;
    // The SLINK is tested for active state first and for type second. It is neither claimed nor
    // walked further.
    if (slink != kChkNone) {
        const Res s = ResOf(slink);
        if (!PortIsActive(slink))
            ChkResError(port, buffer, count, 7, s.name, s.number);
        else if (TypeOf(slink) != kSLink)
            ChkResError(port, buffer, count, 10, s.name, s.number);
    }
    return Done(count, before);
}

uint32_t ChkLinkOverIp(uint16_t port, uint16_t upper, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    // Claims the link for the multilink above it. The settings that depend on the upper are only
    // adjusted when an upper is given.
    Claim(port, upper);
    if (upper != kChkNone) {
        uint16_t resType = 0;
        uint16_t resNumber = 0;
        // When the upper's resource cannot be read or is not a PV type, LT1 and LT3 are raised to
        // at least 3000 and 9000. For example, LT1 1000 is written as 3000. Read and write errors
        // name the upper, while the warning is appended on the link port.
        if (PortGetResource(upper, &resType, &resNumber) != CFG_SUCCESS || !ResIsPvType(resType)) {
            struct Minimum {
                uint16_t id;
                const char* name;
                uint32_t least;
            };
            for (const Minimum& m : {Minimum{kMlmLt1, "LT1", 3000}, Minimum{kMlmLt3, "LT3", 9000}}) {
                uint32_t value = 0;
                if (!Read(upper, m.id, &value))
                    return ChkResError(upper, buffer, count, 1, m.name), 1;
                if (value >= m.least)
                    continue;
                if (!Write(upper, m.id, m.least))
                    return ChkResError(upper, buffer, count, 2, m.name), 1;
                ChkResWarning(port, buffer, count, 0, m.name, value, m.least);
            }
        }
        uint32_t mpx = 0;
        uint32_t lmpx = 0;
        if (!Read(port, kPlinkMpx, &mpx))
            return ChkResError(port, buffer, count, 1, "LMPX"), 1;
        if (!Read(upper, kMlmLmpx, &lmpx))
            return ChkResError(upper, buffer, count, 1, "LMPX"), 1;
        // The link's MPX must equal the multilink's LMPX, except that MPX 1 is accepted under LMPX
        // 2. Otherwise MPX becomes 1 when LMPX is 2, and LMPX's own value in every other case. For
        // example, MPX 0 under LMPX 2 becomes 1, and MPX 2 under LMPX 0 becomes 0.
        if (mpx != lmpx && !(mpx == 1 && lmpx == 2)) {
            const uint32_t fresh = lmpx == 2 ? 1 : lmpx;
            if (!Write(port, kPlinkMpx, fresh))
                return ChkResError(port, buffer, count, 2, "LMPX"), 1;
            ChkResWarning(port, buffer, count, 1, "MPX", NoYes(mpx), NoYes(fresh));
        }
    }
    // The tail runs with or without an upper. Its return value is ignored, and its messages still
    // count through Done.
    ChkLinkOverIpTail(port, buffer, count);
    return Done(count, before);
}

uint32_t ChkLinkOverIpTail(uint16_t port, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    // The UDP lower check runs first, and its messages are kept even when the LOCPORT read below
    // fails.
    ChkUdpLower(port, buffer, count);
    uint32_t locPort = 0;
    if (!Read(port, kPlinkLocPort, &locPort))
        return ChkResError(port, buffer, count, 1, "LOCPORT"), 1;
    ChkUdpLocalPort(port, kPlinkLocPort, "LOCPORT", locPort, buffer, count);
    // V-FRAME is raised to at least 264, but only when a CtiSys port exists, whether active or
    // not. For example, 200 is written as 264 with warning 10.
    if (FirstOfType(kCtiSys) != kChkNone) {
        uint32_t frame = 0;
        if (!Read(port, kPlinkVframe, &frame))
            return ChkResError(port, buffer, count, 1, "V-FRAME:"), 1;
        if (frame < 264) {
            if (!Write(port, kPlinkVframe, 264))
                return ChkResError(port, buffer, count, 2, "V-FRAME:"), 1;
            ChkResWarning(port, buffer, count, 10, "V-FRAME:", frame, 264);
        }
    }
    return Done(count, before);
}

uint32_t ChkPad(uint16_t port, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    Claim(port);
    uint16_t lower = kChkNone;
    if (!ReadLower(port, kLowPo, "LOWPO", &lower, buffer, count))
        return 1;
    if (lower == kChkNone)
        return Done(count, before);
    const Res l = ResOf(lower);
    // The PAD's lower must be active and async. It is claimed, with no upper given, only after the
    // crossed-claim test passes.
    if (!PortIsActive(lower))
        ChkResError(port, buffer, count, 7, l.name, l.number);
    else if (TypeOf(lower) != kAsync)
        ChkResError(port, buffer, count, 10, l.name, l.number);
    else if (CrossedClaim(lower, port, buffer, count))
        Claim(lower);
    return Done(count, before);
}

uint32_t ChkNatLower(uint16_t port, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    Claim(port);
    uint16_t lower = kChkNone;
    if (!ReadLower(port, kLowPo, "LOWPO", &lower, buffer, count))
        return 1;
    // A NAT port must have no lower at all. Any lower that is set is error 6, naming its number.
    if (lower != kChkNone)
        ChkResError(port, buffer, count, 6, lower);
    return Done(count, before);
}

uint32_t ChkPppoe(uint16_t port, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    // Sets the port's work count to 1 directly instead of going through Claim.
    CountOf(port) = 1;
    uint16_t lower = kChkNone;
    if (!ReadLower(port, kLowPo, "LOWPO", &lower, buffer, count))
        return 1;
    if (lower == kChkNone)
        return Done(count, before);
    const Res l = ResOf(lower);
    const uint16_t type = TypeOf(lower);
    if (!PortIsActive(lower)) {
        ChkResError(port, buffer, count, 7, l.name, l.number);
    } else if (type == kDsl) {
        // An access concentrator may not sit on a DSL line. This is error 10 and ends the check
        // with 1.
        if (TypeOf(port) == kPoeAc) {
            ChkResError(port, buffer, count, 10, l.name, l.number);
            return 1;
        }
        uint32_t vpi = 0;
        uint32_t vci = 0;
        if (!Read(port, kPoeCliVpi, &vpi))
            return ChkResError(port, buffer, count, 1, "VPI"), 1;
        if (!Read(port, kPoeCliVci, &vci))
            return ChkResError(port, buffer, count, 1, "VCI"), 1;
        // The DSL line itself is only checked when the VPI/VCI check appended nothing and the line
        // has not been visited yet.
        if (ChkVpiVci(lower, port, vpi, vci, buffer, count) == 0 && !Visited(lower))
            ChkDslLine(lower, port, buffer, count);
    } else if (type == kEth || type == kVEth || type == kEthUsb) {
        ChkVlan(lower, 0, port, buffer, count);
    } else {
        ChkResError(port, buffer, count, 10, l.name, l.number);
    }
    return Done(count, before);
}

uint32_t ChkIpoe(uint16_t port, uint16_t upper, uint32_t ipNumber, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    // With an Ip resource, the VLAN check treats this IPoE port as the line. It runs before the
    // port is claimed and reports to the Ip resource.
    if (ipNumber != 0)
        ChkVlan(port, ipNumber, kChkNone, buffer, count);
    Claim(port, upper);
    uint16_t lower = kChkNone;
    if (!ReadLower(port, kLowPo, "LOWPO", &lower, buffer, count))
        return 1;
    if (lower == kChkNone)
        return Done(count, before);
    const Res l = ResOf(lower);
    if (!PortIsActive(lower)) {
        ChkResError(port, buffer, count, 7, l.name, l.number);
    } else if (TypeOf(lower) == kDsl) {
        uint32_t vpi = 0;
        uint32_t vci = 0;
        if (!Read(port, kIpoeVpi, &vpi))
            return ChkResError(port, buffer, count, 1, "VPI"), 1;
        if (!Read(port, kIpoeVci, &vci))
            return ChkResError(port, buffer, count, 1, "VCI"), 1;
        // Unlike PPPoE, the DSL line is checked whatever the VPI/VCI check found. Only a line
        // already visited is skipped.
        ChkVpiVci(lower, port, vpi, vci, buffer, count);
        if (!Visited(lower))
            ChkDslLine(lower, port, buffer, count);
    } else {
        ChkResError(port, buffer, count, 10, l.name, l.number);
    }
    return Done(count, before);
}

uint32_t ChkVpiVci(uint16_t dsl, uint16_t upper, uint32_t vpi, uint32_t vci, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    const Res d = ResOf(dsl);
    // A lower that is not a DSL line is error 10 on the upper, and the check returns 1.
    if (TypeOf(dsl) != kDsl) {
        ChkResError(upper, buffer, count, 10, d.name, d.number);
        return 1;
    }
    uint32_t mode = 0;
    if (!Read(dsl, kDslMode, &mode)) {
        ChkResError(dsl, buffer, count, 1, "MODE");
        return 1;
    }
    // In any mode other than ADSL, only IPoE and PPPoE client uppers are allowed, and any other
    // upper is error 57. No VPI/VCI scan is done in these modes.
    if (mode != kAdsl) {
        const uint16_t type = TypeOf(upper);
        if (type != kIpoE && type != kPoeCli)
            ChkResError(upper, buffer, count, 57, d.name, d.number);
        return Done(count, before);
    }
    // Scans every active port except the upper whose type uses VPI/VCI. A port on the same DSL
    // line with the same pair is error 44 on the upper. For example, 8/35 against a PPP port with
    // 8/35 on the line is reported, while 8/36 is not.
    for (uint16_t other = 0; other < kChkPortCount; ++other) {
        const VcUser* user = other == upper || !PortIsActive(other) ? nullptr : VcUserOf(TypeOf(other));
        if (!user)
            continue;
        uint16_t lower = kChkNone;
        const int got = ScanLower(other, user->lower, &lower);
        // A failed lower read is reported on the other port, which is then skipped. A type with no
        // such parameter is skipped silently.
        if (got == 2)
            ChkResError(other, buffer, count, 1, user->lowerName);
        if (got != 0 || lower != dsl)
            continue;
        uint32_t theirVpi = 0;
        uint32_t theirVci = 0;
        // Failed VPI or VCI reads are reported on the other port, and the scan goes on with the
        // next port.
        if (!Read(other, user->vpi, &theirVpi)) {
            ChkResError(other, buffer, count, 1, "VPI");
            continue;
        }
        if (!Read(other, user->vci, &theirVci)) {
            ChkResError(other, buffer, count, 1, "VCI");
            continue;
        }
        if (theirVpi == vpi && theirVci == vci) {
            const Res o = ResOf(other);
            ChkResError(upper, buffer, count, 44, o.name, o.number, d.name, d.number, vpi, vci);
        }
    }
    return Done(count, before);
}

uint32_t ChkDslLine(uint16_t dsl, uint16_t upper, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    // Claims the line for its upper before reading MODE, so the claim holds even when the read
    // fails.
    Claim(dsl, upper);
    uint32_t mode = 0;
    if (!Read(dsl, kDslMode, &mode))
        return ChkResError(dsl, buffer, count, 1, "MODE"), 1;
    const Res d = ResOf(dsl);
    // In ADSL mode, counts every active VPI/VCI port whose lower is this line, the upper included.
    // A count above max-vc is error 49; for example, 3 users against max-vc 2.
    if (mode == kAdsl) {
        uint32_t maxVc = 0;
        if (!Read(dsl, kDslMaxVc, &maxVc))
            return ChkResError(dsl, buffer, count, 1, "max-vc"), 1;
        uint32_t users = 0;
        for (uint16_t other = 0; other < kChkPortCount; ++other) {
            const VcUser* user = other == dsl || !PortIsActive(other) ? nullptr : VcUserOf(TypeOf(other));
            if (!user)
                continue;
            uint16_t lower = kChkNone;
            const int got = ScanLower(other, user->lower, &lower);
            if (got == 2)
                ChkResError(other, buffer, count, 1, user->lowerName);
            else if (got == 0 && lower == dsl)
                ++users;
        }
        if (users > maxVc)
            ChkResError(dsl, buffer, count, 49, users, maxVc);
    } else if (mode == kVdsl && upper != kChkNone) {
        const uint16_t type = TypeOf(upper);
        if (type != kIpoE && type != kPoeCli) {
            ChkResError(upper, buffer, count, 57, d.name, d.number);
            return Done(count, before);
        }
        for (uint16_t other = 0; other < kChkPortCount; ++other) {
            if (other == upper || other == dsl || !PortIsActive(other))
                continue;
            uint16_t lower = kChkNone;
            const int got = ScanLower(other, kLowPo, &lower);
            // A failed LOWPO read ends this scan, whereas the ADSL count goes on past it. Types
            // without LOWPO return 1 and are passed over.
            if (got == 2) {
                ChkResError(other, buffer, count, 1, "LOWPO");
                break;
            }
            if (got == 0 && lower == dsl) {
                const Res o = ResOf(other);
                ChkResError(upper, buffer, count, 59, o.name, o.number, d.name, d.number);
            }
        }
    }
    return Done(count, before);
}

uint32_t ChkVlan(uint16_t line, uint32_t ipNumber, uint16_t upper, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    uint32_t w = 0;
    // w is the upper's own VLAN. When it cannot be read, the error is already appended and the
    // check stops.
    if (!UpperVlan(ipNumber, upper, &w, buffer, count))
        return 1;
    const bool portUpper = ipNumber == 0;
    // First pass: every other active Ip resource of a LAN type whose LAN resource field, in either
    // of its two forms, names this line.
    for (uint16_t field : {kIpLanRes, kIpLanResPt}) {
        for (uint32_t m = 1; m <= kIpLast; ++m) {
            uint32_t type = 0;
            uint32_t lower = 0;
            if (m == ipNumber || !IpActive(m) || !IpRead(m, kIpType, &type) || (type != kIpLan && type != kIpLanPt) ||
                !IpRead(m, field, &lower) || lower != line)
                continue;
            uint32_t v = 0;
            // A VLAN-ID that cannot be read on any Ip resource stops the whole check with 1.
            if (!IpRead(m, kIpVlan, &v)) {
                ChkIpError(m, buffer, count, 0, "VLAN-ID");
                return 1;
            }
            // With a port upper, an Ip resource with the same VLAN is passed over, and only an
            // untagged-against-0 conflict is reported. With an Ip upper, equal VLANs are reported
            // as crossed.
            if (v == w && portUpper)
                continue;
            VlanPair(ipNumber, upper, v, w, "Ip", m, line, buffer, count);
        }
    }
    // Second pass: the active PPPoE and IPoE ports other than the upper and the line itself.
    for (uint16_t other = 0; other < kChkPortCount; ++other) {
        const uint16_t type = TypeOf(other);
        if (other == upper || other == line || !PortIsActive(other) ||
            (type != kPoeCli && type != kPoeAc && type != kIpoE))
            continue;
        uint16_t lower = kChkNone;
        // A port whose LOWPO cannot be scanned ends the whole pass without a message of its own.
        if (ScanLower(other, kLowPo, &lower) != 0)
            return Done(count, before);
        if (lower != line)
            continue;
        uint32_t v = 0;
        if (type == kIpoE || !Read(other, type == kPoeCli ? kPoeCliVlan : kPoeAcVlan, &v)) {
            ChkResError(other, buffer, count, 1, "VLAN-ID");
            return 1;
        }
        // The mirror of the first pass: an Ip upper passes over a port with its own VLAN, and a
        // port upper reports it. For example, two PPPoE ports with VLAN 10 on one line give error
        // 53.
        if (v == w && !portUpper)
            continue;
        const Res o = ResOf(other);
        VlanPair(ipNumber, upper, v, w, o.name, o.number, line, buffer, count);
    }
    return Done(count, before);
}
