// Conversion from release 8.3 to 8.4: shorter GPIO line arrays, the I/O hub
// and ADSL layouts, IP ports taking the removed LAN blocks' values, TCP
// values after the video resource, address selectors and renamed paths.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "common/values/record_values.h"
#include "convert/conv_step_tools.h"

namespace {

// kSlots bounds the slot numbers taken from ADSL and LAN blocks. kLanCopy is the number of leading
// bytes of each LAN block that are kept for the IP port rows.
constexpr uint32_t kSlots = 1000;
constexpr uint32_t kLanCopy = 30;
constexpr uint16_t kVsBlock = 222;
constexpr uint16_t kAdslBlock = 134;
constexpr uint16_t kLanBlock = 161;

// PreScanRecord fills this before any converter runs: whether the video resource is active, which
// ADSL slots exist, and a copy of each LAN block by slot. The vectors serve as the table
// converters' row buffers.
struct Work {
    bool videoActive = false;
    uint8_t adsl[kSlots] = {};
    uint32_t adslCount = 0;
    bool lanHeld[kSlots] = {};
    uint8_t lans[kSlots][kLanCopy] = {};
    std::vector<uint8_t> alarms, links, vpaths, apaths, disa, ipports, npv;
};

Work* g_work = nullptr;



struct PreScan {
    cCfgConverter* conv;
    Work* work;
};

// Reads each source record once before conversion; the payload starts after a 4-byte header. In an
// ADSL or LAN block, a payload under 2 bytes or a slot number of 1000 or more fails the whole step
// with CONV_BAD_SOURCE.
int PreScanRecord(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    auto& scan = *static_cast<PreScan*>(context);
    Work& w = *scan.work;
    const uint8_t* data = record + 4;
    const uint32_t dl = recordLength - 4;
    if (id == kVsBlock) {
        // The video resource counts as active when payload byte 8 is 1.
        if (dl > 8 && data[8] == 1)
            w.videoActive = true;
    } else if (id == kAdslBlock || id == kLanBlock) {
        if (dl < 2 || ConvU16(data) >= kSlots) {
            ConvBlockFailure(*scan.conv, CONV_BAD_SOURCE, id == kAdslBlock ? "ADSL" : "IPLAN");
            return CONV_BAD_SOURCE;
        }
        const uint16_t slot = ConvU16(data);
        if (id == kAdslBlock) {
            w.adsl[slot] = 1;
            ++w.adslCount;
        } else {
            w.lanHeld[slot] = true;
            // Copies at most 30 bytes. A 20-byte LAN block fills only the first 20 bytes of its
            // slot's copy, and the rest stays zero.
            std::memcpy(w.lans[slot], data, std::min(dl, kLanCopy));
        }
    }
    return CONV_SUCCESS;
}

#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

CONVERTER(ConvertTcp)
{
    return ConvResizeRecord<25>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // With the video resource active, the u16 at 13 drops by 5 and is held to 0..1024, so 3
        // gives 0, 10 gives 5 and 2000 gives 1024. The u16 at 15 then becomes 0xFFFF. Otherwise
        // the u16 at 15 is raised to at least 8192.
        if (g_work->videoActive) {
            const uint16_t old = ConvU16(b + 13);
            ConvPut16(b + 13, old < 6 ? 0 : std::min<uint16_t>(old - 5, 1024));
            ConvPut16(b + 15, 0xFFFF);
        } else if (ConvU16(b + 15) < 8192) {
            ConvPut16(b + 15, 8192);
        }
    });
}

CONVERTER(ConvertLinks)
{
    Work& w = *g_work;
    return ConvPatchTable(conv, out, id, rl, data, dl, w.links, 39, 100, [&w](uint32_t, uint8_t* r) {
        const uint16_t slot = ConvU16(r + 3);
        // A link whose u16 at 3 names a slot that held an ADSL block is cut to kConvNone16. Bytes
        // 31 to 38 of every row are cleared.
        if (slot != kConvNone16 && w.adslCount > 0 && slot < kSlots && w.adsl[slot])
            ConvPut16(r + 3, kConvNone16);
        ConvZero(r, 31, 38);
    });
}

CONVERTER(ConvertIpPorts)
{
    Work& w = *g_work;
    return ConvPatchTable(conv, out, id, rl, data, dl, w.ipports, 310, 251, [&w](uint32_t, uint8_t* r) {
        // Every row first gets default values in bytes 83 to 85 and 272 to 309.
        ConvZero(r, 83, 85);
        ConvPut16(r + 272, 0);
        ConvPut16(r + 274, 120);
        ConvPut16(r + 276, 4095);
        r[278] = 0;
        ConvZero(r, 279, 309);
        const uint16_t slot = ConvU16(r + 6);
        // A row of kind 3 bound to a slot whose LAN block was seen takes its values from that
        // block's saved bytes 12, 16 and 18. Its u16 at 6 takes the block's bytes 6 and 7. All of
        // these lie within the 30 bytes kept.
        if (r[4] == 3 && slot != kConvNone16 && slot < kSlots && w.lanHeld[slot]) {
            const uint8_t* lan = w.lans[slot];
            ConvPut16(r + 274, ConvU16(lan + 12));
            ConvPut16(r + 276, ConvU16(lan + 16));
            r[278] = lan[18];
            ConvPut16(r + 6, ConvU16(lan + 6));
        }
        // Byte 5 values 3 and 4 become 2 and 1, and byte 270 values 4 and 5 become 3 and 1; other
        // values are left as they are.
        if (r[5] == 3)
            r[5] = 2;
        else if (r[5] == 4)
            r[5] = 1;
        if (r[270] == 4)
            r[270] = 3;
        else if (r[270] == 5)
            r[270] = 1;
    });
}

CONVERTER(ConvertAdsl)
{
    if (!ConvIsOldRecord(rl, dl, 41))
        return CONV_BAD_SOURCE;
    // The 41 old bytes become 53. Old byte 13 is not copied, and the old u16 at 10 moves to 27.
    // Bytes 10 and 11 are set to 1 and bytes 22 and 23 to 15; bytes 31 to 52 stay zero.
    uint8_t b[53] = {};
    std::memcpy(b, data, 10);
    b[10] = 1;
    b[11] = 1;
    b[12] = data[12];
    std::memcpy(b + 13, data + 14, 9);
    b[22] = b[23] = 15;
    std::memcpy(b + 24, data + 23, 3);
    // The old u16 is capped at 16, so 40 becomes 16 and 8 stays 8.
    ConvPut16(b + 27, std::min<uint16_t>(ConvU16(data + 10), 16));
    b[29] = 76;
    b[30] = 77;
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertMfio)
{
    // Clears bytes 62 to 75 of the 78-byte record.
    return ConvResizeRecord<78>(conv, out, id, rl, data, dl, [](uint8_t* b) { ConvZero(b, 62, 75); });
}

CONVERTER(ConvertGpio)
{
    if (!ConvIsOldRecord(rl, dl, 1515))
        return CONV_BAD_SOURCE;
    // The 1515 old bytes shrink to 741. Several old ranges are skipped, and new bytes 565 to 740
    // stay zero.
    uint8_t b[741] = {};
    std::memcpy(b, data, 15);
    std::memcpy(b + 15, data + 21, 2);
    b[17] = data[29];
    b[18] = data[31];
    std::memcpy(b + 19, data + 33, 10);
    std::memcpy(b + 29, data + 43, 16);
    std::memcpy(b + 45, data + 107, 64);
    std::memcpy(b + 109, data + 363, 32);
    std::memcpy(b + 141, data + 491, 72);
    // Keeps the first 56 bytes of each of six 112-byte old groups; for i = 5, old bytes 1195 to
    // 1250 land at 493 to 548.
    for (uint32_t i = 0; i < 6; ++i)
        std::memcpy(b + 213 + 56 * i, data + 635 + 112 * i, 56);
    std::memcpy(b + 549, data + 1307, 16);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertLineInfo)
{
    if (!ConvIsOldRecord(rl, dl, 9766))
        return CONV_BAD_SOURCE;
    // Each old array keeps only its first 61 entries. The old 16-byte arrays sit 3904 bytes apart
    // (room for 244 entries) and the 8-byte ones 976 apart (122 entries). The new arrays are
    // packed back to back from 6 up to 2934, the record size.
    uint8_t b[2934] = {};
    std::memcpy(b, data, 2);
    // Old bytes 2 and 3 are not copied; the u16 there is set to 524.
    ConvPut16(b + 2, 524);
    std::memcpy(b + 4, data + 4, 2);
    std::memcpy(b + 6, data + 6, 16 * 61);
    std::memcpy(b + 982, data + 3910, 16 * 61);
    std::memcpy(b + 1958, data + 7814, 8 * 61);
    std::memcpy(b + 2446, data + 8790, 8 * 61);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertIohub)
{
    return ConvResizeRecord<176>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Byte 146 becomes 0, the u32 at 147 becomes 50000, and bytes 151 to 175 are cleared.
        b[146] = 0;
        ConvPut32(b + 147, 50000);
        ConvZero(b, 151, 175);
    });
}

CONVERTER(ConvertCtiSys)
{
    return ConvResizeRecord<1168, 1359>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Byte 1068 becomes 0 and the u32 at 1069 becomes 50000. Three text fields are then set,
        // and the party number at 1236 is initialised with InitHash.
        b[1068] = 0;
        ConvPut32(b + 1069, 50000);
        ConvSetText(b + 1073, 129, "C:\\APP\\CTI\\CLOG\\");
        ConvSetText(b + 1202, 17, "hotel");
        ConvSetText(b + 1219, 17, "hotel");
        reinterpret_cast<cPartyNumber*>(b + 1236)->InitHash();
    });
}

// A fresh address selector: kind 3 with the address when it is set, else none.
void HostSel(uint8_t* p, uint32_t address)
{
    std::memset(p, 0, 71);
    p[0] = address != 0 ? 3 : 1;
    if (address != 0)
        ConvPut32(p + 2, address);
}

CONVERTER(ConvertPlinke)
{
    // The two u32 addresses at 39 and 43 are read before bytes 39 to 46 are cleared. They then
    // become two 71-byte selectors placed back to back at 99 and 170.
    return ConvResizeRecord<103, 257>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        const uint32_t first = ConvU32(b + 39);
        const uint32_t second = ConvU32(b + 43);
        ConvZero(b, 39, 46);
        HostSel(b + 99, first);
        HostSel(b + 170, second);
    });
}

CONVERTER(ConvertAlarm)
{
    if (!ConvIsOldRecord(rl, dl, 428))
        return CONV_BAD_SOURCE;
    // The 428 old bytes become 431. The text at old 143 comes forward to 14, old 297 to 427 moves
    // to 143, and old 272 to 296 moves to 274. Old bytes 14 to 142 are not copied.
    uint8_t b[431] = {};
    std::memcpy(b, data, 14);
    ConvCopyText(b + 14, data + 143, 129);
    std::memcpy(b + 143, data + 297, 131);
    std::memcpy(b + 274, data + 272, 25);
    reinterpret_cast<cPartyNumber*>(b + 333)->InitHash();
    reinterpret_cast<cPartyNumberFull*>(b + 356)->InitHash();
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertAlarmRules)
{
    // Rows grow from 356 to 358 bytes over 20 rows. The old names at 217 and 247 and the numbers
    // at 264 and 287 carry over only when old byte 0 is 1. Other rows get default names and open
    // party numbers instead.
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->alarms, 356, 20, 358, 20,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                r[0] = old[0];
                                ConvCopyText(r + 1, old + 1, 71);
                                std::memcpy(r + 72, old + 72, 15);
                                ConvCopyText(r + 87, old + 87, 129);
                                r[216] = old[216];
                                // Byte 217 takes old byte 336, and old bytes 312 to 335 shift down
                                // by 94 to 218.
                                r[217] = old[336];
                                std::memcpy(r + 218, old + 312, 24);
                                auto* first = reinterpret_cast<cDftName16*>(r + 242);
                                auto* second = reinterpret_cast<cDftName16*>(r + 260);
                                if (old[0] == 1) {
                                    ConvCopyText(r + 243, old + 217, 17);
                                    ConvCopyText(r + 261, old + 247, 17);
                                    std::memcpy(r + 278, old + 264, 23);
                                    std::memcpy(r + 301, old + 287, 25);
                                } else {
                                    first->SetDefault();
                                    second->SetDefault();
                                    reinterpret_cast<cPartyNumber*>(r + 278)->InitAny();
                                    reinterpret_cast<cPartyNumberFull*>(r + 301)->SetAny();
                                }
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertVirtualPaths)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->vpaths, 163, 64, [](uint32_t, uint8_t* r) {
        char path[163] = {};
        std::memcpy(path, r + 1, 162);
        // Only a path equal to "/gpiopc/", compared without case, is replaced; longer paths that
        // contain it stay unchanged.
        if (TxtEqualNoCase(path, "/gpiopc/"))
            ConvSetText(r + 1, 9, "/iohub/");
    });
}

CONVERTER(ConvertAccessPaths)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->apaths, 131, 128, [](uint32_t, uint8_t* r) {
        constexpr uint32_t kSize = 129;
        char path[kSize + 1] = {};
        // Copying 129 bytes into a 130-byte zeroed buffer leaves a terminator for strstr.
        std::memcpy(path, r + 2, kSize);
        // Only the first match, in exact case, is renamed, so "/a/gpiopc/b" becomes "/a/iohub/b".
        // The at + 8 skips the eight characters of "/gpiopc/".
        const char* at = std::strstr(path, "/gpiopc/");
        if (at == nullptr)
            return;
        char renamed[kSize + 1] = {};
        std::snprintf(renamed, sizeof renamed, "%.*s/iohub/%s", int(at - path), path, at + 8);
        ConvSetText(r + 2, kSize, renamed);
    });
}

CONVERTER(ConvertDisaServices)
{
    // Rows grow from 455 to 508 bytes, and a party number initialised by InitHash starts at the
    // old row end.
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->disa, 455, 32, 508, 32,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                std::memcpy(r, old, 455);
                                reinterpret_cast<cPartyNumber*>(r + 455)->InitHash();
                                return int(CONV_SUCCESS);
                            });
}

// Builds a 71-byte selector from a 6-byte old one. Kinds 0, 2 and 3 keep their kind and data: one
// byte at 1 for kind 2, four bytes at 2 for kind 3. Any other kind becomes 1 with no data.
void NpvSel(uint8_t* p, const uint8_t* old)
{
    std::memset(p, 0, 71);
    switch (old[0]) {
    case 0:
        p[0] = 0;
        break;
    case 2:
        p[0] = 2;
        p[1] = old[1];
        break;
    case 3:
        p[0] = 3;
        std::memcpy(p + 2, old + 2, 4);
        break;
    default:
        p[0] = 1;
        break;
    }
}

CONVERTER(ConvertNpv)
{
    // Rows grow from 313 to 455 bytes over 1001 rows, and two selectors fill 299 to 440.
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->npv, 313, 1001, 455, 1001,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                std::memcpy(r, old, 313);
                                // The old selector bytes 46 to 57 are cleared in the new row but
                                // still read from old. Rows whose old byte 0 is not 1 get kind 1
                                // in both selectors.
                                ConvZero(r, 46, 57);
                                if (old[0] == 1) {
                                    NpvSel(r + 299, old + 46);
                                    NpvSel(r + 370, old + 52);
                                } else {
                                    r[299] = 1;
                                    r[370] = 1;
                                }
                                // Byte 258 outside 1..60 is reset to 3, and a zero u16 at 297
                                // becomes 0xFFFF.
                                if (r[258] == 0 || r[258] > 60)
                                    r[258] = 3;
                                if (ConvU16(r + 297) == 0)
                                    ConvPut16(r + 297, 0xFFFF);
                                return int(CONV_SUCCESS);
                            });
}

#undef CONVERTER

// Claims the LAN and video blocks and ids 744, 4177 and 4178 without writing anything for them
// here. The video block also raises a warning and sets conv.reported.
int Special(cCfgConverter& conv, ConvOutput&, uint16_t id, const uint8_t*, uint32_t, bool* handled)
{
    if (id == kVsBlock) {
        ConvWarn(conv, "- Warning in conversion to v.8.4.x: no longer supported resource 'Vs-1' removed.");
        conv.reported = 1;
    }
    *handled = id == kLanBlock || id == kVsBlock || id == 744 || id == 4177 || id == 4178;
    return CONV_SUCCESS;
}

constexpr ConvBlockRow kRows[] = {
    {"ADSL", 134, ConvertAdsl},
    {"MFIO", 219, ConvertMfio},
    {"GPIO", 138, ConvertGpio},
    {"GPIO_LINE_INFO", 8193, ConvertLineInfo},
    {"IOHUB", 205, ConvertIohub},
    {"CTISYS", 174, ConvertCtiSys},
    {"TCP", 152, ConvertTcp},
    {"PLINKE", 159, ConvertPlinke},
    {"ALARM", 212, ConvertAlarm},
    {"ALARM_T", 4171, ConvertAlarmRules},
    {"ML_LINKS_T", 4165, ConvertLinks},
    {"HTTP_VRP_T", 4136, ConvertVirtualPaths},
    {"HTTP_ACVP_T", 4137, ConvertAccessPaths},
    {"CTI_DISA_SERVICE_T", 4155, ConvertDisaServices},
    {"IPPORT_T", 4109, ConvertIpPorts},
    {"NPV_LINK_T", 4180, ConvertNpv},
    {nullptr, 0, nullptr},
};

constexpr ConvStepDef kStep = {8, 4, kRows, Special};

}  // namespace

int ConvStep83To84(cCfgConverter& conv, cFile& source, cFile& target)
{
    auto work = std::make_unique<Work>();
    ConvWorkScope<Work> scope(g_work, work.get());
    PreScan scan{&conv, work.get()};
    // The pre-scan runs first because the TCP, link and IP port converters use data gathered from
    // other blocks, whatever order those blocks have in the source. A failing pre-scan ends the
    // step with its own code.
    int rc = ConvPreScan(conv, source, PreScanRecord, &scan);
    if (rc != CONV_SUCCESS)
        return rc;
    return ConvRunStandardStep(conv, source, target, kStep);
}
