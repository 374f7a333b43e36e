// Conversion from release 8.8 to 8.9: the step, its pre-scan, its
// dispatcher with the held SIP port, and the single-record converters.
// Ip resources of kind X25BSVC are removed, the TCP and SSL session pools
// are checked against their new maxima, the passwords of the control port,
// TELNET and SSH move to the 34-byte digest.
#include "convert/step_8_8_to_8_9.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "common/crypto/password_digest.h"
#include "common/text/text_utils.h"
#include "confdb/general/general_blocks.h"
#include "convert/conv_step_tools.h"
#include "ip/services/ddns_providers.h"

namespace conv89 {

namespace {

// Set by ConvWorkScope for the run of ConvStep88To89. Every use below dereferences it, so the
// callers must run inside that scope.
Work* g_work = nullptr;

constexpr uint16_t kSipBlock = 199;
constexpr uint16_t kCtiSipType = 618;
constexpr uint16_t kIpType = 721;
constexpr uint8_t kX25BsvcKind = 2;

// ---- Pre-scan ----

int PreScanRecord(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    // The context is the Work handed to ConvPreScan. The first four bytes of each record are
    // skipped, and the remainder is the data.
    Work& w = *static_cast<Work*>(context);
    const uint8_t* data = record + 4;
    const uint32_t length = recordLength - 4;
    // Runs over the whole source before any converter, so values from any record are known to
    // every converter whatever their order.
    switch (id) {
    case kSipBlock:
        // Both held records must have their exact size; any other length stops the step with
        // CONV_BAD_SOURCE.
        if (length != kSipSize)
            return CONV_BAD_SOURCE;
        std::memcpy(w.sip, data, kSipSize);
        w.sipPresent = true;
        break;
    case kCtiSipType:
        if (length != kConvResourceData)
            return CONV_BAD_SOURCE;
        std::memcpy(w.ctiSip, data, kConvResourceData);
        w.ctiSipPresent = true;
        break;
    // Block 171 is FTP; bytes 16-17 give the SSL client count later added by ConvertSsl.
    case 171:
        if (length >= 18)
            w.sslFtpClients = ConvU16(data + 16);
        break;
    case 180:
        if (length >= 2)
            w.routerPort = ConvU16(data);
        break;
    // Written into each SIM record; if no block 153 exists, it stays 0xFFFE.
    case 153:
        if (length >= 2)
            w.udpPort = ConvU16(data);
        break;
    // Each CP record adds one TCP session. Each TELNET or SSH record with mode 3 at byte 65 adds
    // three, so one CP and one TELNET in mode 3 give 4.
    case 176:
        w.extraTcp = static_cast<uint16_t>(w.extraTcp + 1);
        break;
    case 185:
    case 190:
        if (length > 65 && data[65] == 3)
            w.extraTcp = static_cast<uint16_t>(w.extraTcp + 3);
        break;
    case kIpType:
        // Only X25BSVC Ip numbers below kRemovedIpLimit are marked; ConvertIp drops every X25BSVC
        // record regardless.
        if (length > kConvResSubtypeAt && data[kConvResSubtypeAt] == kX25BsvcKind &&
            ConvU16(data + kConvResNumberAt) < kRemovedIpLimit)
            w.removedIp[ConvU16(data + kConvResNumberAt)] = true;
        break;
    default:
        break;
    }
    return CONV_SUCCESS;
}

// ---- Dispatcher and end of section 1 ----

int Special(cCfgConverter&, ConvOutput&, uint16_t id, const uint8_t*, uint32_t, bool* handled)
{
    *handled = id == kSipBlock || id == kCtiSipType;
    // SIP block and CtiSip records are marked handled and nothing is written here; WriteHeldSip
    // writes their pre-scanned copies.
    return CONV_SUCCESS;
}

void WarnRemoved(cCfgConverter& conv, const char* name, uint16_t number, const char* subtype)
{
    // Formats into conv.text and sets reported so the warning counts as shown.
    std::snprintf(conv.text, sizeof conv.text,
                  "- Warning in conversion to v.8.9.x: no longer supported resource '%s-%u%s' removed.", name,
                  unsigned(number), subtype);
    ConvWarn(conv, conv.text);
    conv.reported = 1;
}

// End of section 1. Without a SIP block, CtiSip is dropped with a warning. Otherwise SIP goes
// first, and CtiSip follows only if that append succeeded.
int WriteHeldSip(cCfgConverter& conv, ConvOutput& out)
{
    Work& w = *g_work;
    if (!w.sipPresent) {
        // The resource has no port to stand on in 8.9: say so.
        if (w.ctiSipPresent)
            WarnRemoved(conv, "CtiSip", ConvU16(w.ctiSip + kConvResNumberAt), "");
        return CONV_SUCCESS;
    }
    int rc = ConvAppendRecord(conv, out, kSipBlock, w.sip, kSipSize);
    if (rc != CONV_SUCCESS || !w.ctiSipPresent)
        return rc;
    return ConvAppendRecord(conv, out, kCtiSipType, w.ctiSip, kConvResourceData);
}

// ---- Single records ----

#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

// A piece of the new record: {new offset; old offset; bytes}.
struct Move {
    uint16_t to;
    uint16_t from;
    uint16_t size;
};

// Copies each piece in array order, so a later piece overwrites an earlier one where they overlap.
void ApplyMoves(const Move* moves, size_t count, const uint8_t* old, uint8_t* block)
{
    for (size_t i = 0; i < count; ++i)
        std::memcpy(block + moves[i].to, old + moves[i].from, moves[i].size);
}

// The 17-byte password {length; 16 digest bytes} as a 34-byte digest.
void WidenPassword(const uint8_t* old, uint8_t* to)
{
    // A zero length leaves the digest as Init set it. Otherwise it becomes an MD5 digest with that
    // length, the 16 bytes copied and the rest of value zero.
    cPasswordDigest digest;
    digest.Init();
    if (old[0] != 0) {
        digest.kind = kPwdKindMd5;
        digest.length = old[0];
        std::memset(digest.value, 0, sizeof digest.value);
        std::memcpy(digest.value, old + 1, 16);
    }
    std::memcpy(to, &digest, sizeof digest);
}

CONVERTER(ConvertGeneral)
{
    // 1089 bytes become 1169. Bytes 1009-1088 are replaced by kRepositoryDefault, and bytes
    // 1089-1168 stay zero.
    if (!ConvIsOldRecord(rl, dl, 1089))
        return CONV_BAD_SOURCE;
    uint8_t b[1169] = {};
    std::memcpy(b, data, 1089);
    std::memset(b + 1009, 0, 80);
    std::memcpy(b + 1009, kRepositoryDefault, sizeof kRepositoryDefault);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

// Old byte 26 goes both to 24 and to 27. Bytes 14-15 come from old 44-45.
constexpr Move kAcntMoves[] = {
    {0, 0, 10}, {10, 11, 1}, {11, 16, 2}, {13, 18, 1}, {14, 44, 2}, {16, 30, 1}, {17, 19, 4},
    {21, 23, 2}, {24, 26, 1}, {25, 27, 1}, {27, 26, 1}, {28, 39, 3}, {31, 42, 2},
};

CONVERTER(ConvertAcnt)
{
    // 46 bytes become 347. The moved fields are followed by three new values, and all else is
    // zero.
    if (!ConvIsOldRecord(rl, dl, 46))
        return CONV_BAD_SOURCE;
    uint8_t b[347] = {};
    ApplyMoves(kAcntMoves, std::size(kAcntMoves), data, b);
    ConvPut16(b + 34, 30);
    ConvPut16(b + 36, 5);
    b[38] = 15;
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

// The retired provider's domain, alone or with its web host prefix.
bool IsRetiredProvider(const char* service)
{
    if (TxtCompareNoCase(service, kDdnsRetiredService) == 0)
        return true;
    char web[80];
    std::snprintf(web, sizeof web, "%s%s", kDdnsRetiredWebPrefix, kDdnsRetiredService);
    return TxtCompareNoCase(service, web) == 0;
}

CONVERTER(ConvertDdns)
{
    if (!ConvIsOldRecord(rl, dl, 231))
        return CONV_BAD_SOURCE;
    uint8_t b[231];
    std::memcpy(b, data, sizeof b);
    // The 65-byte service field at 17 is copied into a 66-byte buffer so it is always terminated.
    char service[66] = {};
    std::memcpy(service, b + 17, 65);
    if (IsRetiredProvider(service)) {
        std::memset(b + 17, 0, 65);
        const char* replacement = kDdnsProviders[kDdnsReplacementRow].service;
        // At most 64 bytes are copied, so the zeroed 65-byte field keeps a terminating zero.
        std::memcpy(b + 17, replacement, strnlen(replacement, 64));
    }
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertFtp)
{
    if (!ConvIsOldRecord(rl, dl, 185))
        return CONV_BAD_SOURCE;
    uint8_t b[185];
    std::memcpy(b, data, sizeof b);
    // Only exactly 30 becomes 60.
    if (ConvU16(b + 25) == 30)
        ConvPut16(b + 25, 60);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

// Reports an error, marks it shown and refuses the whole conversion.
int Refuse(cCfgConverter& conv, const char* text)
{
    ConvError(conv, text);
    conv.reported = 1;
    return CONV_REFUSED;
}

CONVERTER(ConvertSsl)
{
    if (!ConvIsOldRecord(rl, dl, 373))
        return CONV_BAD_SOURCE;
    uint8_t b[373];
    std::memcpy(b, data, sizeof b);
    // SSL sessions at byte 11 grow by the FTP SSL clients. 200 + 50 stores 250; 200 + 60 = 260
    // refuses the conversion.
    if (g_work->sslFtpClients != 0) {
        const uint32_t sum = uint32_t(b[11]) + g_work->sslFtpClients;
        if (sum > 255) {
            std::snprintf(conv.text, sizeof conv.text,
                          "SSL sessions cannot be set to \"%u\" (Max. 255 SSL sessions allowed).\r\n"
                          "Plase check FTP 'max-ssl-cli' configuration.\r\n"
                          "Conversion from v.8.8.x to v.8.9.x is not possible.",
                          unsigned(sum));
            return Refuse(conv, conv.text);
        }
        b[11] = static_cast<uint8_t>(sum);
    }
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertTcp)
{
    if (!ConvIsOldRecord(rl, dl, 25))
        return CONV_BAD_SOURCE;
    uint8_t b[25];
    std::memcpy(b, data, sizeof b);
    // Bytes 15-16 are raised to at least 0x4000.
    if (ConvU16(b + 15) < 0x4000)
        ConvPut16(b + 15, 0x4000);
    // Sessions at 13 grow by extraTcp. 1020 + 4 = 1024 is still accepted; 1021 + 4 refuses.
    const uint32_t sum = uint32_t(ConvU16(b + 13)) + g_work->extraTcp;
    if (sum > 1024) {
        std::snprintf(conv.text, sizeof conv.text,
                      "TCP sessions cannot be set to \"%u\" (Max. 1024 TCP sessions allowed).\r\n"
                      "Plase check TCP configuration.\r\n"
                      "Conversion from v.8.8.x to v.8.9.x is not possible.",
                      unsigned(sum));
        return Refuse(conv, conv.text);
    }
    ConvPut16(b + 13, sum);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertCp)
{
    // 215 bytes become 277. The value 4 for sessions (old 213) becomes 7.
    if (!ConvIsOldRecord(rl, dl, 215))
        return CONV_BAD_SOURCE;
    uint8_t b[277] = {};
    std::memcpy(b, data, 11);
    std::memcpy(b + 11, data + 11, 17);
    std::memcpy(b + 28, data + 79, 2);
    const uint16_t sessions = ConvU16(data + 213);
    ConvPut16(b + 30, sessions == 4 ? 7 : sessions);
    std::memcpy(b + 32, data + 81, 65);
    std::memcpy(b + 97, data + 146, 65);
    b[162] = 0;
    // The three 17-byte passwords at old 28, 45 and 62 become 34-byte digests at 163, 197 and 231.
    WidenPassword(data + 28, b + 163);
    WidenPassword(data + 45, b + 197);
    WidenPassword(data + 62, b + 231);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

// Pieces shared by TELNET and SSH. Old bytes 98 and up shift to new 86 and up.
constexpr Move kTerminalMoves[] = {
    {0, 0, 13}, {13, 13, 17}, {30, 30, 17}, {81, 64, 1}, {86, 98, 16}, {102, 114, 13},
    {115, 127, 4}, {119, 131, 1}, {120, 132, 1}, {121, 133, 2},
};
constexpr Move kTelnetMoves[] = {{123, 135, 2}, {125, 137, 1}, {126, 138, 2}};
constexpr Move kSshMoves[] = {{123, 145, 1}, {124, 146, 1}, {125, 153, 129}, {254, 282, 2}, {256, 284, 1},
                              {261, 291, 2}, {263, 293, 2}, {265, 297, 2}};

// The fields TELNET and SSH share.
void ConvertTerminal(const uint8_t* old, uint8_t* b)
{
    ApplyMoves(kTerminalMoves, std::size(kTerminalMoves), old, b);
    // The old 17-byte password at 47 fills new bytes 47-80.
    WidenPassword(old + 47, b + 47);
    // Mode 3 becomes 6. Page value 128 becomes 512; other values stay.
    b[82] = old[65] == 3 ? 6 : old[65];
    const uint16_t ps = ConvU16(old + 66);
    ConvPut16(b + 83, ps == 128 ? 512 : ps);
    static constexpr uint8_t kCdo[] = {2, '0', '0'};
    static constexpr uint8_t kUdo[] = {2, 'C', 'P'};
    // Byte 85 becomes 2 only when old byte 68 is 1 and the fields at old 98 and 114 start with
    // kCdo and kUdo; otherwise it keeps old byte 68.
    b[85] = old[68] == 1 && std::memcmp(old + 98, kCdo, 3) == 0 && std::memcmp(old + 114, kUdo, 3) == 0
                ? 2
                : old[68];
}

CONVERTER(ConvertTelnet)
{
    // 148 bytes become 140: the shared fields plus three TELNET pieces.
    if (!ConvIsOldRecord(rl, dl, 148))
        return CONV_BAD_SOURCE;
    uint8_t b[140] = {};
    ConvertTerminal(data, b);
    ApplyMoves(kTelnetMoves, std::size(kTelnetMoves), data, b);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

// 127 and 0xFFFF both become 1904; any other value stays.
uint16_t Ciphers(uint16_t value) { return (value == 127 || value == 0xFFFF) ? 1904 : value; }

CONVERTER(ConvertSsh)
{
    // 307 bytes become 279, with both cipher fields mapped by Ciphers.
    if (!ConvIsOldRecord(rl, dl, 307))
        return CONV_BAD_SOURCE;
    uint8_t b[279] = {};
    ConvertTerminal(data, b);
    ApplyMoves(kSshMoves, std::size(kSshMoves), data, b);
    ConvPut16(b + 257, Ciphers(ConvU16(data + 287)));
    ConvPut16(b + 259, Ciphers(ConvU16(data + 289)));
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertSim)
{
    // 42 bytes become 60 with byte 42 set to 1. The port at 6 comes from the pre-scan. Values up
    // to 20 at 35 become 28; 10 at 11 becomes 1; 4 at 17 becomes 1.
    if (!ConvIsOldRecord(rl, dl, 42))
        return CONV_BAD_SOURCE;
    uint8_t b[60] = {};
    std::memcpy(b, data, 42);
    b[42] = 1;
    ConvPut16(b + 6, g_work->udpPort);
    if (ConvU16(b + 35) <= 20)
        ConvPut16(b + 35, 28);
    if (ConvU16(b + 11) == 10)
        ConvPut16(b + 11, 1);
    if (b[17] == 4)
        b[17] = 1;
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

template <uint32_t Size, uint32_t At>
int ClearByte(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    // Resizes to Size and zeroes the single byte At.
    return ConvResizeRecord<Size>(conv, out, id, rl, data, dl, [](uint8_t* b) { b[At] = 0; });
}

CONVERTER(ConvertSyslog)
{
    // 90 bytes become 93; old bytes 82-89 are not carried over.
    if (!ConvIsOldRecord(rl, dl, 90))
        return CONV_BAD_SOURCE;
    uint8_t b[93] = {};
    std::memcpy(b, data, 81);
    const uint8_t old = data[81];
    // 0xFF means all sources and gives 0xFFFFFFFF. Otherwise the low six bits stay, bit 6 moves to
    // 0x80 and bit 7 to 0x100: 0x45 gives 0x85.
    uint32_t sources = old == 0xFF ? 0xFFFFFFFF : uint32_t(old & 0x3F);
    if (old != 0xFF) {
        if (old & 0x40)
            sources |= 0x80;
        if (old & 0x80)
            sources |= 0x100;
    }
    ConvPut32(b + 81, sources);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertCtiSys)
{
    if (!ConvIsOldRecord(rl, dl, 1359))
        return CONV_BAD_SOURCE;
    uint8_t b[1359];
    std::memcpy(b, data, sizeof b);
    // The 23-byte field at 1263 is reset to 255, 255, '#' followed by zeros.
    uint8_t* number = b + 1263;
    std::memset(number, 0, 23);
    number[0] = 255;
    number[1] = 255;
    number[2] = '#';
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertIp)
{
    if (!ConvIsOldRecord(rl, dl, kConvResourceData))
        return CONV_BAD_SOURCE;
    // Every X25BSVC Ip is dropped with a warning; any other Ip is copied unchanged.
    if (data[kConvResSubtypeAt] == kX25BsvcKind) {
        WarnRemoved(conv, "Ip", ConvU16(data + kConvResNumberAt), " (X25BSVC)");
        return CONV_SUCCESS;
    }
    return ConvAppendRecord(conv, out, id, data, dl);
}

// Rows are name, block id and converter. The null row ends the table, and some converters come
// from the table files.
constexpr ConvBlockRow kRows[] = {
    {"CXGEN", 1, ConvertGeneral},
    {"ACNT", 189, ConvertAcnt},
    {"DDNS", 209, ConvertDdns},
    {"FTP", 171, ConvertFtp},
    {"SSL", 164, ConvertSsl},
    {"TCP", 152, ConvertTcp},
    {"CP", 176, ConvertCp},
    {"TELNET", 185, ConvertTelnet},
    {"SSH", 190, ConvertSsh},
    {"SIM", 182, ConvertSim},
    {"PLINKE", 159, ClearByte<257, 39>},
    {"NPV", 225, ClearByte<107, 81>},
    {"SYSLOG", 204, ConvertSyslog},
    {"CTISYS", 174, ConvertCtiSys},
    {"Ip", kIpType, ConvertIp},
    {"X25SVC_T", 4097, ConvertX25Svc},
    {"USER_T", 4104, ConvertUsers},
    {"USER_PREF_T", 4105, ConvertUserPrefs},
    {"IPPORT_T", 4109, ConvertIpPorts},
    {"IPLB_T", 4112, ConvertIpLb},
    {"IPSROUTE_T", 4107, ConvertSourceRoutes},
    {"IPROUTE_T", 4108, ConvertRoutes},
    {"IPRTR_AD_T", 4110, ConvertDistances},
    {"IPACL_T", 4111, ConvertAcl},
    {"NAT_ALIAS_T", 4115, ConvertNatAlias},
    {"OSPF_NEIGH_T", 4126, ConvertOspfNeighbours},
    {"VRRP_T", 4114, ConvertVrrp},
    {"NPV_LINK_T", 4180, ConvertNpvLinks},
    {"LCS_GROUP_T", 4164, ConvertLcsGroups},
    {"IKE_PSK_T", 4120, ConvertIkePsk},
    {"CTI_SIP_T", 4159, ConvertSipNumbers},
    {nullptr, 0, nullptr},
};

ConvStepDef MakeStep()
{
    // From 8 to 9. Section 1 runs through Special and ends in WriteHeldSip.
    ConvStepDef def{8, 9, kRows};
    def.special = Special;
    def.sectionEnd[0] = WriteHeldSip;
    def.collecting[0] = true;
    return def;
}

}  // namespace

// Valid only while ConvStep88To89's scope has g_work set.
Work& Current() { return *g_work; }

}  // namespace conv89

int ConvStep88To89(cCfgConverter& conv, cFile& source, cFile& target)
{
    // The work state lives on the heap, and the scope installs it as g_work for the rest of the
    // call.
    auto work = std::make_unique<conv89::Work>();
    ConvWorkScope<conv89::Work> scope(conv89::g_work, work.get());
    // The pre-scan must finish first, because the converters read its values. If it fails, its
    // code is returned and no step runs.
    int rc = ConvPreScan(conv, source, conv89::PreScanRecord, work.get());
    if (rc != CONV_SUCCESS)
        return rc;
    return ConvRunStandardStep(conv, source, target, conv89::MakeStep());
}
