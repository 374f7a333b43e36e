// The service resource checks: every service tied to the active TCP or UDP
// transport port, the session totals of the Tcp, Ssl and CtiAs ports, local
// TCP and UDP ports used twice, the SIP gateway's port ranges, the missing
// SSL resource, the VRRP routers and DHCP hosts tables and the reference
// counts of the PPPoE clients.
#include <cstring>
#include <initializer_list>

#include "common/text/text_stream.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "convert/validation_checks.h"
#include "ip/routing/vrrp_routers.h"
#include "ip/services/ip_service.h"
#include "users/user_service.h"

namespace {

using namespace chk;

// Table identifiers passed to ChkTabError, TabRowExists and the user lookups; every user-row
// message in SipPorts and ChkUdpLocalPort names kUsersTable.
constexpr uint32_t kUsersTable = 4104, kDhcpHostTable = 4132;
// Scan bounds for the two table checks: VRRP rows are walked from 0 to 63 and DHCP host rows from
// 1 to 500, so the two loops start at different rows.
constexpr uint32_t kVrrpRows = 64, kDhcpHostRows = 500;
// The resource type handed to ResAddSingle when SslNeed finds no SSL port at all.
constexpr uint16_t kSslResType = 736;
// User parameter ids read through UserGetParamById: the fixed SIP local port and the SIP type
// tested against the gateway's own LOCPORT.
constexpr uint16_t kUserSipLocPort = 140, kUserSipType = 70;
// Ceilings above which a recomputed session total is reported (error 26 for TCP, 50 for SSL) and
// the stored sesnum is left unchanged.
constexpr uint32_t kMaxTcpSessions = 1024, kMaxSslSessions = 255;
// The reference ceiling in ChkPoeCliRefs; a count above it gets the "maximum allowed" wording even
// when max-ses is larger.
constexpr uint32_t kRefLimit = 32;

// Turns message growth into the 0/1 result the checks return: 1 whenever Grew reports that count
// moved past `before`, so a check that only added warnings still returns 1.
uint32_t Done(const uint32_t* count, uint32_t before) { return Grew(count, before) ? 1 : 0; }

// A parameter id paired with the name printed in messages; id 0 marks an empty slot in the tables
// below and is skipped wherever they are walked.
struct Param {
    uint16_t id;
    const char* name;
};

// The lower parameters of a service: TCP and UDP (id 0 none).
struct Transport {
    // The service port type the row applies to, matched against TypeOf.
    uint16_t type;
    // Used by ChkTcpLower for this type.
    Param tcp;
    // Used by ChkUdpLower for this type.
    Param udp;
};
// Types whose lower parameter id depends on the transport; for example a UPnP client reads id 9
// for its TCP lower and id 8 for its UDP lower. Every unlisted type uses the generic kLowPo for
// both.
constexpr Transport kTransports[] = {
    {kUPnPC, {9, "LOWPO-TCP"}, {8, "LOWPO-UDP"}}, {kUPnPS, {9, "LOWPO-TCP"}, {8, "LOWPO-UDP"}},
    {kDDns, {8, "LOWPO-TCP"}, {0, nullptr}},      {kCtiSip, {0, nullptr}, {9, "LOWPO-UDP"}},
    {kCtiVo, {0, nullptr}, {13, "LOWPO-UDP"}},
};

// Looks the type up in kTransports and returns its TCP or UDP half. The {0, nullptr} halves are
// not reached from ChkService, which runs only the TcpLowerPart for DDns and only the UdpLowerPart
// for CtiSip and CtiVo.
Param LowerParam(uint16_t type, bool tcp)
{
    for (const Transport& t : kTransports)
        if (t.type == type)
            return tcp ? t.tcp : t.udp;
    // Fallback for unlisted types; TransportLower recognises kLowPo and reads it through
    // ReadLower, which also rejects a port that names itself.
    return {kLowPo, "LOWPO"};
}

// Session parameters summed into a total: (first + second) x times + add.
struct Sessions {
    // Service type whose active ports contribute to the total.
    uint16_t type;
    // First session parameter; id 0 means nothing is read.
    Param first;
    // Optional second parameter added to the first, e.g. NCLI plus NSER for Telnet and Ssh.
    Param second;
    // Multiplier applied to first + second; 0 for rows that contribute only a constant.
    uint32_t times;
    // Constant added once for each active port of the type, even when times is 0.
    uint32_t add;
};
// Example: an active Ftp port with MAX-CLI = 10 adds (10 + 0) x 2 + 1 = 21; a Cp port adds 1 and a
// ProvC port adds 3 without reading anything; a Telnet port with NCLI 2 and NSER 3 adds 5.
constexpr Sessions kTcpSessions[] = {
    {kSmtp, {9, "sess-tot"}, {}, 1, 0},         {kHttp, {12, "sesnum-p"}, {}, 1, 0},
    {kFtp, {8, "MAX-CLI"}, {}, 2, 1},           {kCp, {}, {}, 0, 1},
    {kTelnet, {12, "NCLI"}, {13, "NSER"}, 1, 0}, {kSsh, {12, "NCLI"}, {13, "NSER"}, 1, 0},
    {kXtp, {12, "BSVC"}, {}, 1, 0},             {kAcnt, {9, "sesnum"}, {}, 1, 0},
    {kPop3, {9, "num-sess"}, {}, 1, 0},         {kUPnPC, {10, "SESNUM"}, {}, 1, 1},
    {kUPnPS, {10, "SESNUM"}, {}, 1, 0},         {kOpc, {10, "maxremotes"}, {}, 1, 0},
    {kDDns, {9, "sesnum"}, {}, 1, 0},           {kLdap, {11, "srv-sesnum"}, {23, "cli-sesnum"}, 1, 0},
    {kVs, {8, "max-rvs"}, {9, "max-cam"}, 1, 0}, {kLua, {8, "sesnum"}, {}, 1, 0},
    {kIo, {10, "max-rio"}, {}, 1, 0},           {kProvC, {}, {}, 0, 3},
};
// Summed with httpLenient set, so for Http a sesnum-s of 65535 is replaced by sesnum-p, and an
// unreadable Http value counts as 0 instead of aborting the sum.
constexpr Sessions kSslSessions[] = {
    {kSmtp, {9, "ses-tot"}, {}, 1, 0}, {kHttp, {21, "sesnum-s"}, {}, 1, 0}, {kFtp, {11, "max-ssl-cli"}, {}, 2, 0},
    {kCp, {}, {}, 0, 1},               {kOpc, {10, "maxremotes"}, {}, 1, 0}, {kProvC, {}, {}, 0, 3},
};
// Parameter id of sesnum-p, read in place of an Http SSL session value of 65535.
constexpr uint16_t kHttpSesnumP = 12;

// Local ports compared by the port checks.
struct LocalPorts {
    // Service type the row applies to.
    uint16_t type;
    // Up to two local-port parameters; an unused second slot is zero-initialised, so its id is 0
    // and it is skipped.
    Param ports[2];
};
// TCP services' local ports, compared by TcpLocalPort (message 42) and searched by TcpPortOf for
// the name printed in messages.
constexpr LocalPorts kTcpPorts[] = {
    {kSmtp, {{8, "tcp-locport"}}},   {kHttp, {{16, "tcp-locport-p"}, {20, "tcp-locport-s"}}},
    {kFtp, {{9, "tcp-locport-c"}, {10, "tcp-locport-d"}}},
    {kTelnet, {{8, "tcp-locport"}}}, {kXtp, {{8, "tcp-locport"}}},
    {kAcnt, {{8, "tcp-locport"}}},   {kSsh, {{8, "tcp-locport"}}},
    {kPop3, {{8, "tcp-locport"}}},   {kUPnPS, {{13, "tcp-locport"}}},
    {kLua, {{7, "tcp-locport"}}},
};
// UDP services' local ports, compared by ChkUdpLocalPort (message 43) and checked by SipPorts
// against the gateway's ranges; SipPorts prints the CtiSys name without its trailing colon.
constexpr LocalPorts kUdpPorts[] = {
    {kIke, {{20, "udp-locport"}, {21, "udp-locport-float"}}},
    {kDns, {{14, "udp-locport"}}},
    {kRip, {{8, "udp-locport"}}},
    {kSnmp, {{8, "udp-locport"}}},
    {kSntp, {{7, "udp-locport"}}},
    {kPLinkE, {{22, "LOCPORT"}}},
    {kDhcp, {{8, "srv-udp-locport:"}, {9, "cli-udp-locport:"}}},
    {kCtiSys, {{236, "vpots-udp-locport:"}}},
    {kSim, {{25, "LOCPORT"}}},
    {kCtiIax, {{8, "udp-locport"}}},
    {kRadius, {{15, "udp-locport"}}},
    {kUPnPC, {{13, "udp-locport"}}},
    {kUPnPS, {{12, "udp-locport"}}},
    {kSysLog, {{10, "udp-locport"}}},
    {kDhcpC, {{9, "cli-udp-locport:"}}},
    {kTftp, {{9, "udp-locport"}}},
    {kDUd, {{10, "LOCPORT"}}},
    {kCtiVo, {{14, "qp-udp-locport"}}},
    {kIpConf, {{7, "udp-locport"}}},
    {kMipt2, {{28, "LOCPORT"}}},
};

// Linear search for the first row of the given type; nullptr when the type is not listed, which
// callers use to keep a default name or to skip the port.
template <typename Row, size_t N>
const Row* RowOf(const Row (&rows)[N], uint16_t type)
{
    for (const Row& row : rows)
        if (row.type == type)
            return &row;
    return nullptr;
}

// A transport lower: set (checked, then session) or none (set to the
// active transport port without a message).
uint32_t TransportLower(uint16_t port, Param param, uint16_t wanted, uint32_t (*session)(uint16_t, char*, uint32_t*),
                        char* buffer, uint32_t* count)
{
    // Snapshot of count so that Done reports whether this call, including the nested session
    // check, added any message.
    const uint32_t before = *count;
    // Stays kChkNone when the parameter names no port, which selects the silent fill-in below.
    uint16_t lower = kChkNone;
    // The generic LOWPO goes through ReadLower; on a failed read or a self-reference ReadLower has
    // already written the message, so only 1 is returned.
    if (param.id == kLowPo) {
        if (!ReadLower(port, param.id, param.name, &lower, buffer, count))
            return 1;
    } else {
        // Per-service lower parameters are read directly, without the self-reference test.
        uint32_t value = 0;
        if (!Read(port, param.id, &value))
            return ChkResError(port, buffer, count, 1, param.name), 1;
        // Any value at or above kChkPortCount means none, e.g. a stored 65535 leads to the fill-in
        // path.
        lower = value >= kChkPortCount ? kChkNone : static_cast<uint16_t>(value);
    }
    // A named lower must be an active port of the wanted transport type: error 7 when inactive,
    // error 10 when of another type, each naming the lower's resource.
    if (lower != kChkNone) {
        const Res l = ResOf(lower);
        if (!PortIsActive(lower))
            return ChkResError(port, buffer, count, 7, l.name, l.number), 1;
        if (TypeOf(lower) != wanted)
            return ChkResError(port, buffer, count, 10, l.name, l.number), 1;
        // The transport's own check (TcpSessions, Reassembly or CtiAsSessions) then runs, and its
        // messages count toward this call's result through Done.
        session(lower, buffer, count);
        return Done(count, before);
    }
    // With no lower set, the first active port of the wanted type is written in without a message;
    // if no such port exists the parameter stays unset, also without a message. A failed write is
    // error 2.
    const uint16_t active = FirstActive(wanted);
    if (active != kChkNone && !Write(port, param.id, active))
        ChkResError(port, buffer, count, 2, "LOWPO");
    return Done(count, before);
}

// The sum of a session table over the active ports; false after an error
// on the port that could not be read.
bool SumSessions(const Sessions* rows, size_t n, bool httpLenient, uint32_t* sum, char* buffer, uint32_t* count)
{
    *sum = 0;
    // Each active port adds one term for every table row of its type; in both tables shown each
    // type appears in only one row.
    for (uint16_t port = 0; port < kChkPortCount; ++port) {
        if (!PortIsActive(port))
            continue;
        // Fetched once per port and compared against every row.
        const uint16_t type = TypeOf(port);
        for (size_t i = 0; i < n; ++i) {
            const Sessions& row = rows[i];
            if (row.type != type)
                continue;
            uint32_t total = 0;
            // Walks both halves of the row; a half with id 0 is skipped, so single-parameter rows
            // read one value.
            for (const Param& p : {row.first, row.second}) {
                if (p.id == 0)
                    continue;
                uint32_t value = 0;
                bool ok = Read(port, p.id, &value);
                // Http under the lenient rule: a value of 65535 is replaced by sesnum-p, and if
                // that read fails too the value is taken as 0.
                if (ok && httpLenient && type == kHttp && value == 65535)
                    ok = Read(port, kHttpSesnumP, &value);
                if (!ok && httpLenient && type == kHttp) {
                    value = 0;
                    ok = true;
                }
                // Otherwise a failed read reports error 1 on the service port and abandons the
                // whole sum, so the caller writes nothing.
                if (!ok) {
                    ChkResError(port, buffer, count, 1, p.name);
                    return false;
                }
                total += value;
            }
            *sum += total * row.times + row.add;
        }
    }
    return true;
}

// Recomputes the TCP port's sesnum (id 9) as the sum of kTcpSessions over all active services.
uint32_t TcpSessions(uint16_t tcp, char* buffer, uint32_t* count)
{
    // Every TCP service's lower check reaches this port, but it is summed only once per
    // validation; Claim marks it before anything can fail, so a failing run is not retried either.
    if (Visited(tcp))
        return 0;
    const uint32_t before = *count;
    Claim(tcp);
    uint32_t held = 0;
    if (!Read(tcp, 9, &held))
        return ChkResError(tcp, buffer, count, 1, "sesnum"), 1;
    uint32_t sum = 0;
    if (!SumSessions(kTcpSessions, std::size(kTcpSessions), false, &sum, buffer, count))
        return 1;
    // An unchanged total produces no message and returns 0 unless something above already added
    // one.
    if (sum == held)
        return Done(count, before);
    // A sum over 1024 is an error and sesnum keeps its old value; otherwise the sum is written and
    // a warning shows old and new, e.g. held 20 and sum 25 gives warning 0 with 20 and 25.
    if (sum > kMaxTcpSessions)
        ChkResError(tcp, buffer, count, 26, "sesnum", sum, kMaxTcpSessions);
    else if (!Write(tcp, 9, sum))
        ChkResError(tcp, buffer, count, 2, "sesnum");
    else
        ChkResWarning(tcp, buffer, count, 0, "sesnum", held, sum);
    return Done(count, before);
}

// Same scheme for the SSL port's sesnum (id 8): the lenient kSslSessions sum with a ceiling of 255
// reported as error 50.
uint32_t SslSessions(uint16_t ssl, char* buffer, uint32_t* count)
{
    if (Visited(ssl))
        return 0;
    const uint32_t before = *count;
    Claim(ssl);
    uint32_t held = 0;
    if (!Read(ssl, 8, &held))
        return ChkResError(ssl, buffer, count, 1, "sesnum"), 1;
    uint32_t sum = 0;
    if (!SumSessions(kSslSessions, std::size(kSslSessions), true, &sum, buffer, count))
        return 1;
    if (sum == held)
        return Done(count, before);
    if (sum > kMaxSslSessions)
        ChkResError(ssl, buffer, count, 50, "sesnum", sum, kMaxSslSessions);
    else if (!Write(ssl, 8, sum))
        ChkResError(ssl, buffer, count, 2, "sesnum");
    else
        ChkResWarning(ssl, buffer, count, 0, "sesnum", held, sum);
    return Done(count, before);
}

// Recomputes the CtiAs sesnum (id 7) as the sum of SESNUM (id 8) over all active CtiVm, CtiVr,
// CtiMix and CtiVo ports.
uint32_t CtiAsSessions(uint16_t as, char* buffer, uint32_t* count)
{
    if (Visited(as))
        return 0;
    const uint32_t before = *count;
    Claim(as);
    uint32_t held = 0;
    if (!Read(as, 7, &held))
        return ChkResError(as, buffer, count, 1, "sesnum"), 1;
    uint32_t sum = 0;
    for (uint16_t port = 0; port < kChkPortCount; ++port) {
        const uint16_t type = TypeOf(port);
        if (!PortIsActive(port) || (type != kCtiVm && type != kCtiVr && type != kCtiMix && type != kCtiVo))
            continue;
        uint32_t value = 0;
        if (!Read(port, 8, &value))
            return ChkResError(port, buffer, count, 1, "SESNUM"), 1;
        sum += value;
    }
    // Unlike the TCP and SSL totals, an overflow is clamped instead of reported; e.g. three ports
    // of 100 write 255.
    if (sum > 255)
        sum = 255;
    if (sum == held)
        return Done(count, before);
    if (!Write(as, 7, sum))
        ChkResError(as, buffer, count, 2, "sesnum");
    else
        ChkResWarning(as, buffer, count, 0, "sesnum", held, sum);
    return Done(count, before);
}

// Raises the UDP port's reas-dg-size (id 7) to fit the largest mxps of the first active CtiIax and
// CtiSip ports. It has no Visited guard, so it runs again on every UDP lower check.
uint32_t Reassembly(uint16_t udp, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    Claim(udp);
    uint32_t size = 0;
    if (!Read(udp, 7, &size))
        return ChkResError(udp, buffer, count, 1, "reas-dg-size"), 1;
    uint32_t largest = 0;
    bool below = false;
    // Param serves here only as a port type; the mxps id depends on it, 48 for CtiIax and 55 for
    // CtiSip.
    for (const Param& p : {Param{kCtiIax, nullptr}, Param{kCtiSip, nullptr}}) {
        const uint16_t port = FirstActive(p.id);
        if (port == kChkNone)
            continue;
        uint32_t mxps = 0;
        if (!Read(port, p.id == kCtiIax ? 48 : 55, &mxps))
            return ChkResError(port, buffer, count, 1, "mxps"), 1;
        if (mxps > largest)
            largest = mxps;
        if (size < mxps)
            below = true;
    }
    // When the size is below any mxps it becomes the largest mxps plus 28; e.g. size 1000 with
    // mxps 1400 and 900 writes 1428, and warning 19 shows 1000 and 1428.
    if (largest != 0 && below) {
        if (!Write(udp, 7, largest + 28))
            ChkResError(udp, buffer, count, 2, "reas-dg-size");
        else
            ChkResWarning(udp, buffer, count, 19, size, largest + 28);
    }
    return Done(count, before);
}

// The same local port in another service of the table: error 42 or 43.
void ScanLocalPorts(const LocalPorts* rows, size_t n, uint32_t index, uint16_t port, uint16_t id, uint32_t value,
                    char* buffer, uint32_t* count)
{
    // Compares value against every local-port parameter of every active port whose type is in the
    // table, skipping only the parameter being checked, so two parameters of the same port (e.g.
    // FTP control and data) can still collide.
    for (uint16_t other = 0; other < kChkPortCount; ++other) {
        if (!PortIsActive(other))
            continue;
        const uint16_t type = TypeOf(other);
        for (size_t i = 0; i < n; ++i) {
            if (rows[i].type != type)
                continue;
            for (const Param& p : rows[i].ports) {
                if (p.id == 0 || (other == port && p.id == id))
                    continue;
                uint32_t theirs = 0;
                // A failed read on the other port is reported against the checked port under the
                // other parameter's name, and the scan continues.
                if (!Read(other, p.id, &theirs)) {
                    ChkResError(port, buffer, count, 1, p.name);
                    continue;
                }
                // Each match is reported with index as the message number, naming the other
                // resource and parameter; a colliding pair is reported again when the other port
                // is checked.
                if (theirs == value) {
                    const Res o = ResOf(other);
                    ChkResError(port, buffer, count, index, o.name, o.number, p.name, value);
                }
            }
        }
    }
}

uint32_t TcpLocalPort(uint16_t port, uint16_t id, uint32_t value, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    // Zero means no port is configured and is never compared.
    if (value != 0)
        ScanLocalPorts(kTcpPorts, std::size(kTcpPorts), 42, port, id, value, buffer, count);
    return Done(count, before);
}

// The fixed SIP-LOCPORT of a user: false after the error on a failed read.
bool UserSipPort(uint16_t user, uint32_t row, uint32_t* sipPort, bool* set, char* buffer, uint32_t* count)
{
    // The user parameter is expected as 3 bytes: a flag byte and a 16-bit port copied in host byte
    // order. Any other length, or a failed call, is error 0 on the user's row.
    uint8_t bytes[8] = {};
    uint32_t length = sizeof(bytes);
    if (UserGetParamById(user, kUserSipLocPort, bytes, &length) != 0 || length != 3) {
        ChkTabError(kUsersTable, "USER", row, buffer, count, 0, "SIP-LOCPORT");
        return false;
    }
    // Only flag value 2 marks a fixed port; with any other flag the callers ignore the port.
    uint16_t value = 0;
    std::memcpy(&value, bytes + 1, 2);
    *set = bytes[0] == 2;
    *sipPort = value;
    return true;
}

// Reads the service's own local port and hands it to the TCP or UDP duplicate scan; a failed read
// is error 1 under the given name.
uint32_t OwnLocalPort(uint16_t port, uint16_t id, const char* name, bool tcp, char* buffer, uint32_t* count)
{
    uint32_t value = 0;
    if (!Read(port, id, &value))
        return ChkResError(port, buffer, count, 1, name), 1;
    return tcp ? TcpLocalPort(port, id, value, buffer, count) : ChkUdpLocalPort(port, id, name, value, buffer, count);
}

// Services that need the SSL resource: created when missing.
uint32_t SslNeed(uint16_t port, char* buffer, uint32_t* count)
{
    // Nothing to do while any SSL port exists, active or not.
    if (FirstOfType(kSsl) != kChkNone)
        return 0;
    const uint32_t before = *count;
    // Otherwise one SSL resource is added; error 56 when adding fails or the new port still cannot
    // be found.
    if (ResAddSingle(kSslResType, 0) != 0 || FirstOfType(kSsl) == kChkNone)
        return ChkResError(port, buffer, count, 56), 1;
    const uint16_t ssl = FirstOfType(kSsl);
    // After the creation warning the new port's sesnum is recomputed at once, so this call's
    // result includes any session message.
    ChkResWarning(port, buffer, count, 20);
    SslSessions(ssl, buffer, count);
    return Done(count, before);
}

// The SSL resource is needed only when the service's SSL session parameter is nonzero; e.g. Smtp
// with ses-tot 0 needs none.
uint32_t SslNeedWhen(uint16_t port, uint16_t id, const char* name, char* buffer, uint32_t* count)
{
    uint32_t value = 0;
    if (!Read(port, id, &value))
        return ChkResError(port, buffer, count, 1, name), 1;
    return value != 0 ? SslNeed(port, buffer, count) : 0;
}

// Applies only when a Vs port exists. For the receive and send windows, both the Vs parameter and
// the Http port's own value must be readable; an Http window below 65535 is raised to 65535 with
// warning 21.
uint32_t TcpWindows(uint16_t http, char* buffer, uint32_t* count)
{
    const uint16_t vs = FirstOfType(kVs);
    if (vs == kChkNone)
        return 0;
    struct Window {
        uint16_t own;
        const char* ownName;
        uint16_t vsId;
        const char* vsName;
    };
    for (const Window& w : {Window{13, "TCP-RWIN", 22, "tcp-rwin"}, Window{14, "TCP-SWIN", 23, "tcp-swin"}}) {
        uint32_t vsValue = 0;
        uint32_t value = 0;
        if (!Read(vs, w.vsId, &vsValue))
            return ChkResError(http, buffer, count, 1, w.vsName), 1;
        if (!Read(http, w.own, &value))
            return ChkResError(http, buffer, count, 1, w.ownName), 1;
        if (value >= 65535)
            continue;
        if (!Write(http, w.own, 65535))
            return ChkResError(http, buffer, count, 2, w.ownName), 1;
        ChkResWarning(http, buffer, count, 21, w.ownName, value, 65535);
    }
    // Returns 0 even after warnings; Run still stops after this part because it also checks Grew.
    return 0;
}

// BCKRES (id 14) may be unset, i.e. at or above kChkPortCount; when set it must name an active
// SLink port, error 7 or 10 otherwise.
uint32_t BackupLink(uint16_t port, char* buffer, uint32_t* count)
{
    uint32_t value = 0;
    if (!Read(port, 14, &value))
        return ChkResError(port, buffer, count, 1, "BCKRES:"), 1;
    if (value >= kChkPortCount)
        return 0;
    const uint16_t link = static_cast<uint16_t>(value);
    const Res l = ResOf(link);
    if (!PortIsActive(link))
        return ChkResError(port, buffer, count, 7, l.name, l.number), 1;
    if (TypeOf(link) != kSLink)
        return ChkResError(port, buffer, count, 10, l.name, l.number), 1;
    return 0;
}

// Checks the SIP gateway's port ranges, the users' fixed SIP ports against them, and every active
// UDP service port against both ranges; the first three reads abort the check when they fail.
uint32_t SipPorts(uint16_t sip, char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    const Param names[] = {{11, "LOCPORT"}, {71, "LOCPORT-BASE"}, {72, "LOCPORT-RANGE"}, {12, "RTP-PORT-BASE"},
                           {13, "rtp-port-range"}};
    uint32_t v[5] = {};
    for (int i = 0; i < 5; ++i)
        if (!Read(sip, names[i].id, &v[i]))
            return ChkResError(sip, buffer, count, 1, names[i].name), 1;
    const uint32_t locPort = v[0];
    // Both ranges include their ends: base 5060 with range 10 covers 5060 to 5070.
    const uint32_t localLow = v[1], localHigh = v[1] + v[2];
    const uint32_t rtpLow = v[3], rtpHigh = v[3] + v[4];
    // LOCPORT must lie in the local range; error 60 prints the high end before the low end.
    if (locPort < localLow || locPort > localHigh)
        return ChkResError(sip, buffer, count, 60, locPort, localHigh, localLow), 1;
    // The ranges overlap when each starts no later than the other ends; e.g. local 5060..5070 and
    // RTP 5070..6000 share 5070 and give error 61.
    if (localHigh >= rtpLow && rtpHigh >= localLow)
        return ChkResError(sip, buffer, count, 61, localLow, localHigh, rtpLow, rtpHigh), 1;
    // Only users with a fixed SIP port are checked; an out-of-range port is error 9 and the loop
    // continues, while a failed read of either user parameter ends the whole check with 1.
    for (uint32_t user = UserFirstId(); user <= UserMaxId(); ++user) {
        uint32_t row = 0;
        if (!UserIdExists(static_cast<uint16_t>(user), &row))
            continue;
        uint32_t port = 0;
        bool set = false;
        if (!UserSipPort(static_cast<uint16_t>(user), row, &port, &set, buffer, count))
            return 1;
        if (!set)
            continue;
        if (port < localLow || port > localHigh)
            ChkTabError(kUsersTable, "USER", row, buffer, count, 9, port, localHigh, localLow);
        uint8_t sipType = 0;
        uint32_t length = sizeof(sipType);
        if (UserGetParamById(static_cast<uint16_t>(user), kUserSipType, &sipType, &length) != 0)
            return ChkTabError(kUsersTable, "USER", row, buffer, count, 0, "SIP-TYPE"), 1;
        // A user of SIP-TYPE 2 may not use the gateway's own LOCPORT.
        if (sipType == 2 && port == locPort)
            ChkTabError(kUsersTable, "USER", row, buffer, count, 10, port, locPort);
    }
    // Every active port whose type is in kUdpPorts is checked; unset (zero) values are skipped,
    // and a hit in both ranges gives both message 62 and 63.
    for (uint16_t other = 0; other < kChkPortCount; ++other) {
        const LocalPorts* row = PortIsActive(other) ? RowOf(kUdpPorts, TypeOf(other)) : nullptr;
        if (!row)
            continue;
        for (const Param& p : row->ports) {
            if (p.id == 0)
                continue;
            // CtiSys's table name ends in a colon; the plain name is printed instead.
            const char* name = TypeOf(other) == kCtiSys ? "vpots-udp-locport" : p.name;
            uint32_t value = 0;
            if (!Read(other, p.id, &value)) {
                ChkResError(other, buffer, count, 1, name);
                continue;
            }
            if (value == 0)
                continue;
            const Res o = ResOf(other);
            if (value >= localLow && value <= localHigh)
                ChkResError(sip, buffer, count, 62, localLow, localHigh, o.name, o.number, name, value);
            if (value >= rtpLow && value <= rtpHigh)
                ChkResError(sip, buffer, count, 63, rtpLow, rtpHigh, o.name, o.number, name, value);
        }
    }
    return Done(count, before);
}

// Rows 0 to 63; a result of 18 from IpVrrpCheckRouterIdUnique is reported as error 6 naming the
// other row, and any other result is not reported.
uint32_t VrrpRouters(char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    for (uint32_t row = 0; row < kVrrpRows; ++row) {
        uint32_t other = 0;
        if (TabRowExists(kVrrpRouterTable, row) && IpVrrpCheckRouterIdUnique(row, &other) == 18)
            ChkTabError(kVrrpRouterTable, "ID", row, buffer, count, 6, other);
    }
    return Done(count, before);
}

// Rows 1 to 500; DhcpHostCheckUnique results 324 and 325 map to messages 7 and 8 with the other
// row, and any other result is not reported.
uint32_t DhcpHosts(char* buffer, uint32_t* count)
{
    const uint32_t before = *count;
    for (uint32_t row = 1; row <= kDhcpHostRows; ++row) {
        uint32_t other = 0;
        if (!TabRowExists(kDhcpHostTable, row))
            continue;
        const int r = DhcpHostCheckUnique(row, &other);
        if (r == 324)
            ChkTabError(kDhcpHostTable, "HOST", row, buffer, count, 7, other);
        else if (r == 325)
            ChkTabError(kDhcpHostTable, "HOST", row, buffer, count, 8, other);
    }
    return Done(count, before);
}

// CtiVm, CtiVr and CtiMix ports take their lower through the generic LOWPO, which must be an
// active CtiAs port; the CtiAs session total is then recomputed.
uint32_t CtiAsLower(uint16_t port, char* buffer, uint32_t* count)
{
    Claim(port);
    return TransportLower(port, {kLowPo, "LOWPO"}, kCtiAs, CtiAsSessions, buffer, count);
}

// A service check: stops at the first part that produced messages.
uint32_t Run(std::initializer_list<uint32_t (*)(uint16_t, char*, uint32_t*)> parts, uint16_t port, char* buffer,
             uint32_t* count)
{
    // A part counts as failed when it returns nonzero or when count grew during it, so a part that
    // only warns still stops the later parts; e.g. an Http port whose TCP sesnum was just
    // rewritten skips its local-port, SSL and window checks.
    for (auto part : parts) {
        const uint32_t before = *count;
        if (part(port, buffer, count) != 0 || Grew(count, before))
            return 1;
    }
    return 0;
}

// Id is the parameter id; the printed name comes from kTcpPorts for the port's type, with
// "tcp-locport" when the type or id is not listed.
template <uint16_t Id>
uint32_t TcpPortOf(uint16_t port, char* buffer, uint32_t* count)
{
    const LocalPorts* row = RowOf(kTcpPorts, TypeOf(port));
    const char* name = "tcp-locport";
    if (row)
        for (const Param& p : row->ports)
            if (p.id == Id)
                name = p.name;
    return OwnLocalPort(port, Id, name, true, buffer, count);
}

// UDP counterpart of TcpPortOf, with the name taken from kUdpPorts and "udp-locport" as the
// default.
template <uint16_t Id>
uint32_t UdpPortOf(uint16_t port, char* buffer, uint32_t* count)
{
    const LocalPorts* row = RowOf(kUdpPorts, TypeOf(port));
    const char* name = "udp-locport";
    if (row)
        for (const Param& p : row->ports)
            if (p.id == Id)
                name = p.name;
    return OwnLocalPort(port, Id, name, false, buffer, count);
}

// Binds the SSL session parameter id and its printed name so that SslNeedWhen fits Run's part
// signature.
template <uint16_t Id, const char* Name>
uint32_t SslWhen(uint16_t port, char* buffer, uint32_t* count)
{
    return SslNeedWhen(port, Id, Name, buffer, count);
}

// Named arrays with static storage, usable as the const char* template arguments of SslWhen.
constexpr char kSesTot[] = "ses-tot", kSesnumS[] = "sesnum-s", kMaxSslCli[] = "max-ssl-cli",
               kMaxRemotes[] = "maxremotes";

// Adapters giving each check the (port, buffer, count) signature that Run takes; DhcpHostsPart
// ignores the port.
uint32_t TcpLowerPart(uint16_t port, char* buffer, uint32_t* count) { return ChkTcpLower(port, buffer, count); }
uint32_t UdpLowerPart(uint16_t port, char* buffer, uint32_t* count) { return ChkUdpLower(port, buffer, count); }
uint32_t SslAlways(uint16_t port, char* buffer, uint32_t* count) { return SslNeed(port, buffer, count); }
uint32_t DhcpHostsPart(uint16_t, char* buffer, uint32_t* count) { return DhcpHosts(buffer, count); }

}  // namespace

// Claims the service port, then checks its TCP lower and, through it, the TCP session total.
uint32_t ChkTcpLower(uint16_t port, char* buffer, uint32_t* count)
{
    Claim(port);
    return TransportLower(port, LowerParam(TypeOf(port), true), kTcp, TcpSessions, buffer, count);
}

// Does not claim the service port; ChkService has already claimed it before dispatching.
uint32_t ChkUdpLower(uint16_t port, char* buffer, uint32_t* count)
{
    return TransportLower(port, LowerParam(TypeOf(port), false), kUdp, Reassembly, buffer, count);
}

// Compares a UDP local port with the other UDP services' ports (message 43) and with every user's
// fixed SIP-LOCPORT (message 5 on the user's row); the name argument is not used.
uint32_t ChkUdpLocalPort(uint16_t port, uint16_t id, const char* name, uint32_t value, char* buffer,
                         uint32_t* count)
{
    (void)name;
    const uint32_t before = *count;
    // Zero means unset: nothing is compared and 0 is returned.
    if (value == 0)
        return 0;
    ScanLocalPorts(kUdpPorts, std::size(kUdpPorts), 43, port, id, value, buffer, count);
    // A failed user read ends the scan with 1, leaving the remaining users unchecked.
    for (uint32_t user = UserFirstId(); user <= UserMaxId(); ++user) {
        uint32_t row = 0;
        if (!UserIdExists(static_cast<uint16_t>(user), &row))
            continue;
        uint32_t sipPort = 0;
        bool set = false;
        if (!UserSipPort(static_cast<uint16_t>(user), row, &sipPort, &set, buffer, count))
            return 1;
        if (set && sipPort == value) {
            const Res r = ResOf(port);
            ChkTabError(kUsersTable, "USER", row, buffer, count, 5, r.name, r.number, "SIP-LOCPORT", value);
        }
    }
    return Done(count, before);
}

// Dispatches the per-type service checks; types not listed return 0 without a message.
uint32_t ChkService(uint16_t port, uint16_t type, char* buffer, uint32_t* count)
{
    // The session and reassembly checks claim their port themselves.
    if (type != kTcp && type != kSsl && type != kUdp && type != kCtiAs)
        Claim(port);
    // Each case lists its parts in the order Run tries them, and the lower check always comes
    // first, so an invalid lower stops all later parts.
    switch (type) {
    case kSmtp: return Run({TcpLowerPart, TcpPortOf<8>, SslWhen<9, kSesTot>}, port, buffer, count);
    case kHttp:
        return Run({TcpLowerPart, TcpPortOf<16>, TcpPortOf<20>, SslWhen<21, kSesnumS>, TcpWindows}, port, buffer,
                   count);
    case kFtp: return Run({TcpLowerPart, TcpPortOf<9>, TcpPortOf<10>, SslWhen<11, kMaxSslCli>}, port, buffer, count);
    case kAcnt:
    case kSsh:
    case kTelnet:
    case kPop3:
    case kXtp: return Run({TcpLowerPart, TcpPortOf<8>}, port, buffer, count);
    case kLdap: return Run({TcpLowerPart, TcpPortOf<12>}, port, buffer, count);
    case kLua: return Run({TcpLowerPart, TcpPortOf<7>}, port, buffer, count);
    case kOpc: return Run({TcpLowerPart, SslWhen<10, kMaxRemotes>}, port, buffer, count);
    case kProvC: return Run({TcpLowerPart, SslAlways}, port, buffer, count);
    case kDDns:
    case kVs:
    case kIo: return Run({TcpLowerPart}, port, buffer, count);
    case kUPnPC:
    case kUPnPS: return Run({TcpLowerPart, UdpLowerPart}, port, buffer, count);
    case kSim: return Run({UdpLowerPart, UdpPortOf<25>}, port, buffer, count);
    case kCtiVo: return Run({UdpLowerPart, UdpPortOf<14>}, port, buffer, count);
    case kSntp: return Run({UdpLowerPart, UdpPortOf<7>}, port, buffer, count);
    case kCtiIax: return Run({UdpLowerPart, UdpPortOf<8>}, port, buffer, count);
    case kIke: case kDns: case kRip: case kSnmp: case kRadius: case kSysLog: case kDhcpC: case kTftp:
    case kIpConf:
        return Run({UdpLowerPart}, port, buffer, count);
    case kDhcp: return Run({UdpLowerPart, DhcpHostsPart}, port, buffer, count);
    case kDUd: return Run({UdpLowerPart, BackupLink}, port, buffer, count);
    case kCtiSip: return Run({UdpLowerPart, SipPorts}, port, buffer, count);
    // The VRRP check covers the whole routers table and ignores the port.
    case kVrrp: return VrrpRouters(buffer, count);
    // Transport and CtiAs ports reached here directly share the Visited guard with the lower
    // checks, so each total is still recomputed only once (Reassembly excepted).
    case kTcp: return TcpSessions(port, buffer, count);
    case kSsl: return SslSessions(port, buffer, count);
    case kUdp: return Reassembly(port, buffer, count);
    case kCtiAs: return CtiAsSessions(port, buffer, count);
    case kCtiVm:
    case kCtiVr:
    case kCtiMix: return CtiAsLower(port, buffer, count);
    default: return 0;
    }
}

// Reports a PPPoE client referenced by more uppers than allowed; CountOf here gives the number of
// references gathered for the port.
uint32_t ChkPoeCliRefs(uint16_t port, char* buffer, uint32_t* count)
{
    const uint32_t seen = CountOf(port);
    if (seen == 0)
        return 0;
    uint32_t maxSes = 0;
    // An unreadable max-ses ends the check silently with 0.
    if (!Read(port, 7, &maxSes))
        return 0;
    const Res r = ResOf(port);
    // Within limits when the count is at most 32 and at most max-ses; e.g. 5 references with
    // max-ses 4 uses the max-ses wording, and 40 references uses the limit wording.
    if (seen <= kRefLimit && seen <= maxSes)
        return 0;
    cCfgValidator& v = ChkGetValidator();
    // With no buffer only one message is counted and no text is built.
    if (!buffer) {
        ++*count;
        return 1;
    }
    // The line is built in the validator's scratch line; the stream is bound 3 bytes short so the
    // CR LF appended below still fits.
    std::memset(v.line, 0, sizeof(v.line));
    cTextStream s;
    s.Bind(v.line, sizeof(v.line) - 3);
    s.AppendText("WARNING: RES:").AppendText(r.name).AppendChar('-').AppendUInt(r.number);
    if (seen > kRefLimit)
        s.AppendText(" referencies exceeds the maximum allowed value (")
            .AppendUInt(kRefLimit)
            .AppendText("). Found\r\nreferences from RES:");
    else
        s.AppendText(" \"max-ses\" = ")
            .AppendUInt(maxSes)
            .AppendText(" exceeded, found ")
            .AppendUInt(seen)
            .AppendText(" references from RES:");
    bool first = true;
    // v.refs[port] holds the upper ports; kChkNone slots are skipped and the rest are printed
    // comma-separated as name-number.
    for (uint16_t upper : v.refs[port]) {
        if (upper == kChkNone)
            continue;
        const Res u = ResOf(upper);
        if (!first)
            s.AppendChar(',');
        s.AppendText(u.name).AppendChar('-').AppendUInt(u.number);
        first = false;
    }
    uint32_t length = static_cast<uint32_t>(strnlen(v.line, sizeof(v.line)));
    v.line[length++] = '\r';
    v.line[length++] = '\n';
    // The line is copied only when it ends strictly below capacity; otherwise tooMany is set and
    // the text is dropped, but 1 is still returned.
    if (*count + length < v.capacity) {
        std::memcpy(buffer + *count, v.line, length);
        *count += length;
    } else {
        v.tooMany = 1;
    }
    return 1;
}
