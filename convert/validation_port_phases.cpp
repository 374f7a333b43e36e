// The port phases of a validation: ports by type, multilink ports, ports
// not yet visited, PPPoE client references and DSL lines. Each walks the
// port indexes from its cursor and returns after a port that produced
// messages, so that the next step resumes with the following port.
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "convert/validation_checks.h"
#include "convert/validation_phases.h"

namespace {

using namespace chk;

// Claims the port and reports nothing. Returning 0 lets the walk move on.
uint32_t MarkVisited(uint16_t port, uint16_t, char*, uint32_t*)
{
    Claim(port);
    return 0;
}

}  // namespace

// Walks port indexes from the cursor up to kChkPortCount. For each active port, pick chooses a
// check by type, or none with nullptr. With unvisitedOnly, visited ports are skipped. Returns the
// first non-zero check result, or 0 at the end.
uint32_t ChkWalkPorts(ChkCursor cursor, bool unvisitedOnly, ChkPortCheck (*pick)(uint16_t type), char* buffer,
                      uint32_t* count)
{
    cCfgValidator& v = ChkGetValidator();
    while (v.cursors[cursor] < kChkPortCount) {
        const uint16_t port = static_cast<uint16_t>(v.cursors[cursor]);
        uint32_t r = 0;
        ChkPortCheck check = nullptr;
        if (PortIsActive(port) && !(unvisitedOnly && Visited(port)))
            check = pick(TypeOf(port));
        if (check) {
            r = check(port, TypeOf(port), buffer, count);
            // The router returns once for every Ip resource with messages
            // and stays on its port until they are all done.
            if (TypeOf(port) == kIprtr && r != 0) {
                CfgYield();
                return r;
            }
        }
        CfgYield();
        // The cursor moves past a port before its non-zero result is returned, so that port is not
        // checked again on the next call.
        ++v.cursors[cursor];
        if (r != 0)
            return r;
    }
    return 0;
}

namespace {

uint32_t PortsX25(uint16_t port, uint16_t, char* buffer, uint32_t* count) { return ChkX25Chain(port, buffer, count); }
uint32_t PortsIprtr(uint16_t port, uint16_t, char* buffer, uint32_t* count) { return ChkIpResources(port, buffer, count); }
uint32_t PortsPad(uint16_t port, uint16_t, char* buffer, uint32_t* count) { return ChkPad(port, buffer, count); }
uint32_t PortsPppoe(uint16_t port, uint16_t, char* buffer, uint32_t* count) { return ChkPppoe(port, buffer, count); }
uint32_t PortsService(uint16_t port, uint16_t type, char* buffer, uint32_t* count)
{
    return ChkService(port, type, buffer, count);
}
uint32_t PortsMlm(uint16_t port, uint16_t, char* buffer, uint32_t* count)
{
    return ChkMultilink(port, kChkNone, buffer, count);
}
uint32_t PortsPLinkE(uint16_t port, uint16_t, char* buffer, uint32_t* count)
{
    return ChkLinkOverIp(port, kChkNone, buffer, count);
}
uint32_t PortsLapB(uint16_t port, uint16_t, char* buffer, uint32_t* count)
{
    Claim(port);
    return ChkLapbLower(port, buffer, count);
}
uint32_t PortsNat(uint16_t port, uint16_t, char* buffer, uint32_t* count) { return ChkNatLower(port, buffer, count); }
uint32_t PortsIpoe(uint16_t port, uint16_t, char* buffer, uint32_t* count)
{
    // IpoE ports reached here carry no router and Ip resource number 0.
    return ChkIpoe(port, kChkNone, 0, buffer, count);
}
uint32_t PortsDsl(uint16_t port, uint16_t, char* buffer, uint32_t* count)
{
    return ChkDslLine(port, kChkNone, buffer, count);
}
uint32_t PortsPoeCliRefs(uint16_t port, uint16_t, char* buffer, uint32_t* count)
{
    return ChkPoeCliRefs(port, buffer, count);
}

}  // namespace

// Types checked in the ports phase. CP ports are only claimed, and the four service types share
// ChkService with the type passed on.
ChkPortCheck ChkPickPorts(uint16_t type)
{
    switch (type) {
    case kPoeAc: return PortsPppoe;
    case kCp: return MarkVisited;
    case kX25: return PortsX25;
    case kIprtr: return PortsIprtr;
    case kSim:
    case kTelnet:
    case kSsh:
    case kXtp: return PortsService;
    case kPad: return PortsPad;
    default: return nullptr;
    }
}

namespace {

ChkPortCheck PickMlm(uint16_t type) { return type == kMlm ? PortsMlm : nullptr; }
ChkPortCheck PickDsl(uint16_t type) { return type == kDsl ? PortsDsl : nullptr; }
ChkPortCheck PickPoeCli(uint16_t type) { return type == kPoeCli ? PortsPoeCliRefs : nullptr; }

// Types checked only while still unvisited, so a port already reached from an upper is skipped.
// Both PPPoE types go to ChkPppoe, and the listed service types to ChkService.
ChkPortCheck PickTypes(uint16_t type)
{
    switch (type) {
    case kPLinkE: return PortsPLinkE;
    case kLapB: return PortsLapB;
    case kNat: return PortsNat;
    case kPoeCli:
    case kPoeAc: return PortsPppoe;
    case kIpoE: return PortsIpoe;
    case kSmtp: case kIke: case kDns: case kRip: case kSnmp: case kRadius: case kSysLog: case kDhcpC:
    case kTftp: case kIpConf: case kTcp: case kUdp: case kHttp: case kSntp: case kCtiIax: case kCtiVo:
    case kSsl: case kDhcp: case kFtp: case kAcnt: case kPop3: case kLdap: case kLua: case kVrrp:
    case kCtiSip: case kUPnPC: case kUPnPS: case kOpc: case kDDns: case kVs: case kIo: case kCtiAs:
    case kCtiVm: case kCtiVr: case kCtiMix: case kDUd: case kProvC:
        return PortsService;
    default: return nullptr;
    }
}

}  // namespace

uint32_t ChkPhaseMlm(char* buffer, uint32_t* count)
{
    return ChkWalkPorts(CHK_CUR_MLM, true, PickMlm, buffer, count);
}

uint32_t ChkPhaseTypes(char* buffer, uint32_t* count)
{
    return ChkWalkPorts(CHK_CUR_TYPE, true, PickTypes, buffer, count);
}

uint32_t ChkPhasePoeCliRefs(char* buffer, uint32_t* count)
{
    // The only phase that also walks visited ports. PPPoE clients already claimed under a PPP
    // resource still have their references checked.
    return ChkWalkPorts(CHK_CUR_POECLI, false, PickPoeCli, buffer, count);
}

uint32_t ChkPhaseDsl(char* buffer, uint32_t* count)
{
    return ChkWalkPorts(CHK_CUR_DSL, true, PickDsl, buffer, count);
}
