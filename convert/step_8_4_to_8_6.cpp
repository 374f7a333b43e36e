// Conversions from release 8.4 to 8.5 (the SSL block and its session count,
// users, preferences, IP ports, TCP, IKE and telephony system) and from 8.5
// to 8.6 (the IP priorities move from the router into the PPPoE blocks and
// the IP port rows, the DNS block grows).
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "common/text/text_utils.h"
#include "convert/conv_step_tools.h"

namespace {

constexpr uint32_t kUserRows = 1000;
constexpr uint32_t kPrefRow = 900;
constexpr uint32_t kIpPortRows = 251;
constexpr uint16_t kRouterBlock = 180;

struct Work {
    uint32_t sslSessions = 0;
    // Priorities start as {1, 0, 5} and keep these values when no router block is scanned.
    uint8_t priorities[3] = {1, 0, 5};
    std::vector<uint8_t> ipports, users, prefs;
};

Work* g_work = nullptr;


#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

// ---- 8.4 to 8.5 ----

// Where an active service block holds its SSL sessions: a byte or a u16.
struct SessionField {
    uint16_t id;
    uint16_t at;
    bool wide;
};
constexpr SessionField kSessionFields[] = {{156, 412, false}, {171, 16, true}, {141, 13, false}, {203, 15, true}};

// Adds up the SSL session counts of each active service block listed in kSessionFields, where
// active means payload byte 8 is 1. For example, block 156 with byte 10 and block 171 with u16 300
// give 310. A record too short for its count field fails with CONV_BAD_SOURCE.
int ScanSessions(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    Work& w = *static_cast<Work*>(context);
    const uint8_t* data = record + 4;
    const uint32_t dl = recordLength - 4;
    for (const SessionField& f : kSessionFields) {
        if (f.id != id || dl <= 8 || data[8] != 1)
            continue;
        if (dl < f.at + (f.wide ? 2u : 1u))
            return CONV_BAD_SOURCE;
        w.sslSessions += f.wide ? ConvU16(data + f.at) : data[f.at];
    }
    return CONV_SUCCESS;
}

CONVERTER(ConvertSsl)
{
    if (!ConvIsOldRecord(rl, dl, 222))
        return CONV_BAD_SOURCE;
    uint8_t b[373] = {};
    std::memcpy(b, data, 222);
    // Bytes 210 and 211 of the copied record are overwritten with 255, and the path starts at 212.
    b[210] = 255;
    b[211] = 255;
    const char kPath[] = "C:\\APP\\SSL\\";
    std::memcpy(b + 212, kPath, sizeof kPath - 1);
    const uint32_t sum = g_work->sslSessions;
    // The session count byte 11 is replaced by the pre-scan sum when they differ. A sum over 255
    // cannot fit the byte, so the step is refused with an error that names the sum.
    if (sum != b[11]) {
        if (sum > 255) {
            std::snprintf(conv.text, sizeof conv.text,
                          "SSL sessions cannot be set to \"%u\" (Max. 255 SSL sessions allowed).\r\n"
                          "Plase check HTTP/FTP/SMTP/OPC configuration.\r\n"
                          "Conversion from v.8.4.x to v.8.5.x is not possible.",
                          unsigned(sum));
            ConvError(conv, conv.text);
            conv.reported = 1;
            return CONV_REFUSED;
        }
        b[11] = static_cast<uint8_t>(sum);
    }
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertSslResource)
{
    return ConvResizeRecord<kConvResourceData>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        constexpr uint32_t kDescrAt = 6;
        constexpr uint32_t kDescrSize = 80;
        char descr[kDescrSize + 1] = {};
        std::memcpy(descr, b + kDescrAt, kDescrSize);
        // Only a description equal, without case, to the short name is lengthened. The 80-byte
        // field is cleared first, so no old characters remain after the 44-character name.
        if (TxtEqualNoCase(descr, "Secure_Socket_Layer")) {
            const char kLong[] = "Secure_Socket_Layer/Transport_Layer_Security";
            std::memset(b + kDescrAt, 0, kDescrSize);
            std::memcpy(b + kDescrAt, kLong, sizeof kLong - 1);
        }
    });
}

CONVERTER(ConvertTcp)
{
    return ConvResizeRecord<25>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Raises the u16 at 15 to at least 8192, so 4096 becomes 8192.
        if (ConvU16(b + 15) < 8192)
            ConvPut16(b + 15, 8192);
    });
}

CONVERTER(ConvertIke)
{
    return ConvResizeRecord<296>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Writes 500 and 4500 into the u16s at 284 and 286 and clears bytes 288 to 295.
        ConvPut16(b + 284, 500);
        ConvPut16(b + 286, 4500);
        ConvZero(b, 288, 295);
    });
}

CONVERTER(ConvertCtiSys85)
{
    return ConvResizeRecord<1359>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[761] = 0;
        ConvZero(b, 1259, 1358);
    });
}

CONVERTER(ConvertIpPorts85)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->ipports, 310, kIpPortRows, [](uint32_t, uint8_t* r) {
        // A row with byte 68 of 3 and a u16 at 69 of 1400 gets 1480; any other value stays. Every
        // row gets 0xFFFE at 83 and 0 at 85.
        if (r[68] == 3 && ConvU16(r + 69) == 1400)
            ConvPut16(r + 69, 1480);
        ConvPut16(r + 83, 0xFFFE);
        r[85] = 0;
    });
}

CONVERTER(ConvertUsers)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->users, 1575, kUserRows, 1587, kUserRows,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                std::memcpy(r, old, 1575);
                                // Byte 755 swaps 0 and 1 and keeps other values. Bytes 748 and
                                // 1059 above 2 fall back to 1. Bytes 1527 to 1586, which include
                                // the 12 new bytes, are cleared.
                                if (r[755] == 1)
                                    r[755] = 0;
                                else if (r[755] == 0)
                                    r[755] = 1;
                                r[1156] = 0;
                                ConvZero(r, 1527, 1586);
                                if (r[748] > 2)
                                    r[748] = 1;
                                if (r[1059] > 2)
                                    r[1059] = 1;
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertPrefs85)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->prefs, kPrefRow, kUserRows, [](uint32_t, uint8_t* r) {
        // Several ranges are cleared and fixed values set. Zeros at 677 to 680 become 1, and byte
        // 271 outside 1..3 becomes 1. A zero at 312 sets 312 and 313 to 30 and 6, and a zero at
        // 880 becomes 255.
        ConvPut16(r + 398, 200);
        ConvZero(r, 357, 397);
        r[430] = 0;
        ConvZero(r, 581, 676);
        ConvZero(r, 881, 899);
        for (uint32_t at = 677; at <= 680; ++at)
            if (r[at] == 0)
                r[at] = 1;
        if (r[271] == 0 || r[271] > 3)
            r[271] = 1;
        if (r[312] == 0) {
            r[312] = 30;
            r[313] = 6;
        }
        r[347] = 0;
        if (r[880] == 0)
            r[880] = 255;
    });
}

constexpr ConvBlockRow kRows85[] = {
    {"IPPORT_T", 4109, ConvertIpPorts85},
    {"USER_T", 4104, ConvertUsers},
    {"USER_PREF_T", 4105, ConvertPrefs85},
    {"CTISYS", 174, ConvertCtiSys85},
    {"IKE", 143, ConvertIke},
    {"SSL", 164, ConvertSsl},
    {"TCP", 152, ConvertTcp},
    {"SSL_RES", 736, ConvertSslResource},
    {nullptr, 0, nullptr},
};

// ---- 8.5 to 8.6 ----

int ScanPriorities(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    // The router payload bytes 57 to 59 are copied as the priority triple. A router payload under
    // 60 bytes fails the pre-scan, and with several router blocks the last one read wins.
    Work& w = *static_cast<Work*>(context);
    if (id != kRouterBlock)
        return CONV_SUCCESS;
    if (recordLength < 4 + 60)
        return CONV_BAD_SOURCE;
    std::memcpy(w.priorities, record + 4 + 57, 3);
    return CONV_SUCCESS;
}

CONVERTER(ConvertPoeac)
{
    // The PPPoE blocks receive the triple at 57 here and at 40 in ConvertPoecli.
    return ConvResizeRecord<69>(conv, out, id, rl, data, dl,
                                [](uint8_t* b) { std::memcpy(b + 57, g_work->priorities, 3); });
}

CONVERTER(ConvertPoecli)
{
    return ConvResizeRecord<51>(conv, out, id, rl, data, dl,
                                [](uint8_t* b) { std::memcpy(b + 40, g_work->priorities, 3); });
}

CONVERTER(ConvertRouter)
{
    // Clears router bytes 57 to 86, so the priorities now live only in the PPPoE blocks and the IP
    // port rows.
    return ConvResizeRecord<87>(conv, out, id, rl, data, dl, [](uint8_t* b) { ConvZero(b, 57, 86); });
}

CONVERTER(ConvertIpPorts86)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->ipports, 310, kIpPortRows, 314, kIpPortRows,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                static constexpr uint8_t kDefault[3] = {1, 0, 5};
                                std::memcpy(r, old, 310);
                                // Rows of kind 3 or 7 take the router's triple at 279; others take
                                // {1, 0, 5}. This overwrites the copied old bytes 279 to 281.
                                std::memcpy(r + 279, r[4] == 3 || r[4] == 7 ? g_work->priorities : kDefault, 3);
                                // Old single bytes 48 and 158 become u16 values at 272 and 282, so
                                // a 7 is stored as 7 in two bytes. Both old bytes are then
                                // cleared, and 284 to 313 are zeroed.
                                ConvPut16(r + 272, old[48]);
                                ConvPut16(r + 282, old[158]);
                                r[48] = 0;
                                r[158] = 0;
                                ConvZero(r, 284, 313);
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertDns)
{
    // Clears bytes 175 to 309 of the DNS record.
    return ConvResizeRecord<181, 310>(conv, out, id, rl, data, dl, [](uint8_t* b) { ConvZero(b, 175, 309); });
}

CONVERTER(ConvertCtiSys86)
{
    return ConvResizeRecord<1359>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // A zero at byte 810 becomes 1; other values stay.
        if (b[810] == 0)
            b[810] = 1;
    });
}

CONVERTER(ConvertPrefs86)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->prefs, kPrefRow, kUserRows, [](uint32_t, uint8_t* r) {
        // Sets the u16 at 401 to 1000 and clears bytes 403 and 404.
        ConvPut16(r + 401, 1000);
        ConvZero(r, 403, 404);
    });
}

#undef CONVERTER

constexpr ConvBlockRow kRows86[] = {
    {"USER_PREF_T", 4105, ConvertPrefs86},
    {"IPPORT_T", 4109, ConvertIpPorts86},
    {"POEAC", 169, ConvertPoeac},
    {"POECLI", 168, ConvertPoecli},
    {"DNS", 147, ConvertDns},
    {"IPRTR", 180, ConvertRouter},
    {"CTISYS", 174, ConvertCtiSys86},
    {nullptr, 0, nullptr},
};

// Creates a Work, binds it to g_work and runs the given pre-scan with that Work as context. A
// pre-scan error is returned unchanged, and the standard step is then not run.
int Run(cCfgConverter& conv, cFile& source, cFile& target, ConvVisitFn scan, const ConvStepDef& def)
{
    auto work = std::make_unique<Work>();
    ConvWorkScope<Work> scope(g_work, work.get());
    int rc = ConvPreScan(conv, source, scan, work.get());
    if (rc != CONV_SUCCESS)
        return rc;
    return ConvRunStandardStep(conv, source, target, def);
}

}  // namespace

int ConvStep84To85(cCfgConverter& conv, cFile& source, cFile& target)
{
    return Run(conv, source, target, ScanSessions, {8, 5, kRows85});
}

int ConvStep85To86(cCfgConverter& conv, cFile& source, cFile& target)
{
    return Run(conv, source, target, ScanPriorities, {8, 6, kRows86});
}
