// Conversion from release 8.9 to 8.10: TCP windows of the service ports,
// new defaults and bounds, longer numbers in the call routing table and in
// four kinds of list items, 64 VRRP routers and described source routes.
#include <cstring>
#include <memory>
#include <vector>

#include "convert/conv_framework.h"
#include "convert/conv_list_table.h"
#include "convert/conv_step_tools.h"

namespace {

// Block id of the VS record, which PreScanRecord inspects before any converter runs.
constexpr uint16_t kVsBlock = 222;
// Offset in the VS record's body; PreScanRecord reads it 4 bytes into the record.
constexpr uint32_t kVsActiveAt = 8;
constexpr uint32_t kWindow = 0x4000;
constexpr uint32_t kWideWindow = 0xFFFF;

// State of one run of ConvStep89To810, reached through g_work: videoActive comes from the
// pre-scan, the vectors are work buffers for the rebuilt tables, and lists holds items until
// WriteLists.
struct Work {
    bool videoActive = false;
    std::vector<uint8_t> vrrp;
    std::vector<uint8_t> routing;
    std::vector<uint8_t> sroutes;
    ConvListTable lists;
};

// Points at the run's Work only while ConvWorkScope is alive; converters dereference it, so they
// may run only inside ConvStep89To810.
Work* g_work = nullptr;

// Sets both u32 windows, e.g. Windows(b + 128) fills bytes 128 to 135.
void Windows(uint8_t* p, uint32_t value = kWindow)
{
    ConvPut32(p, value);
    ConvPut32(p + 4, value);
}


#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

CONVERTER(ConvertHttp)
{
    // Any record not of the old 706-byte form is rejected before it is copied.
    if (!ConvIsOldRecord(rl, dl, 706))
        return CONV_BAD_SOURCE;
    uint8_t b[716] = {};
    std::memcpy(b, data, 13);
    // The three 129-byte texts keep their offsets; the fields after them shift.
    for (uint32_t at : {13u, 142u, 271u})
        ConvCopyText(b + at, data + at, 129);
    // Takes the larger of old bytes 403 and 412, e.g. 5 and 9 give 9.
    ConvPut16(b + 400, data[403] > data[412] ? data[403] : data[412]);
    // Depends on the pre-scan: wide windows only when the VS record was found active.
    Windows(b + 402, g_work->videoActive ? kWideWindow : kWindow);
    b[410] = data[400];
    std::memcpy(b + 411, data + 401, 2);
    std::memcpy(b + 413, data + 404, 4);
    b[417] = data[408];
    b[418] = data[409];
    std::memcpy(b + 419, data + 410, 2);
    ConvPut16(b + 421, data[412]);
    std::memcpy(b + 423, data + 413, 4);
    b[427] = data[417];
    std::memcpy(b + 428, data + 418, 2);
    // Old byte 619 moves ahead of the text at 431; the two 70-byte blocks that follow land at 560
    // and 630, leaving 700 to 715 zero.
    b[430] = data[619];
    ConvCopyText(b + 431, data + 420, 129);
    std::memcpy(b + 560, data + 549, 70);
    std::memcpy(b + 630, data + 620, 70);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertTelnet)
{
    return ConvResizeRecord<140, 148>(conv, out, id, rl, data, dl, [](uint8_t* b) { Windows(b + 128); });
}

CONVERTER(ConvertSsh)
{
    return ConvResizeRecord<279, 287>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // A value of 127 in either u16 becomes 0xFFFF; other values stay.
        for (uint32_t at : {257u, 259u})
            if (ConvU16(b + at) == 127)
                ConvPut16(b + at, 0xFFFF);
        Windows(b + 267);
        ConvZero(b, 275, 286);
    });
}

CONVERTER(ConvertXtp)
{
    return ConvResizeRecord<32, 52>(conv, out, id, rl, data, dl, [](uint8_t* b) { Windows(b + 32); });
}

CONVERTER(ConvertAcnt)
{
    return ConvResizeRecord<347, 355>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Bytes 23 and 24 are copied to 26 and 27.
        b[26] = b[23];
        b[27] = b[24];
        Windows(b + 297);
        ConvZero(b, 305, 354);
    });
}

CONVERTER(ConvertFtp)
{
    return ConvResizeRecord<185, 193>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // A port of 990 at 16 becomes 0; any other port stays.
        if (ConvU16(b + 16) == 990)
            ConvPut16(b + 16, 0);
        Windows(b + 169, kWideWindow);
        ConvZero(b, 177, 192);
    });
}

CONVERTER(ConvertUpnpc)
{
    return ConvResizeRecord<21, 41>(conv, out, id, rl, data, dl, [](uint8_t* b) { Windows(b + 21); });
}

CONVERTER(ConvertUpnps)
{
    return ConvResizeRecord<158, 178>(conv, out, id, rl, data, dl, [](uint8_t* b) { Windows(b + 158); });
}

CONVERTER(ConvertSmtp)
{
    return ConvResizeRecord<661, 669>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // A zero port at 521 becomes 25.
        if (ConvU16(b + 521) == 0)
            ConvPut16(b + 521, 25);
        Windows(b + 661);
    });
}

CONVERTER(ConvertPop3)
{
    return ConvResizeRecord<365, 373>(conv, out, id, rl, data, dl, [](uint8_t* b) { Windows(b + 357); });
}

CONVERTER(ConvertOpc)
{
    return ConvResizeRecord<68, 76>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        Windows(b + 56);
        ConvZero(b, 64, 75);
    });
}

CONVERTER(ConvertDdns)
{
    return ConvResizeRecord<231, 244>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // A value below 60 becomes 600 and sets byte 223, e.g. 30 becomes 600, while 60 stays.
        if (ConvU32(b + 219) < 60) {
            ConvPut32(b + 219, 600);
            b[223] = 1;
        }
        Windows(b + 224);
        ConvZero(b, 232, 243);
    });
}

CONVERTER(ConvertLdap)
{
    return ConvResizeRecord<316, 328>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        ConvPut16(b + 29, 250);
        ConvPut16(b + 301, 60);
        ConvPut16(b + 303, 60);
        if (ConvU16(b + 306) == 0)
            ConvPut16(b + 306, 60);
        // Four single u32 windows at separate offsets, not the pairs that Windows writes.
        for (uint32_t at : {308u, 312u, 318u, 322u})
            ConvPut32(b + at, kWindow);
        ConvZero(b, 290, 293);
        ConvZero(b, 316, 317);
        ConvZero(b, 326, 327);
    });
}

CONVERTER(ConvertVs)
{
    return ConvResizeRecord<775, 783>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        ConvMoveStorageDrive(b + 145);
        Windows(b + 655, kWideWindow);
        ConvZero(b, 663, 782);
    });
}

CONVERTER(ConvertIo)
{
    return ConvResizeRecord<175, 183>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        Windows(b + 145);
        ConvZero(b, 153, 182);
    });
}

CONVERTER(ConvertLua)
{
    return ConvResizeRecord<32, 40>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Byte 12 is capped at 10; when it and the u16 at 13 are both zero they become 1 and 60.
        if (b[12] > 10) {
            b[12] = 10;
        } else if (b[12] == 0 && ConvU16(b + 13) == 0) {
            b[12] = 1;
            ConvPut16(b + 13, 60);
        }
        ConvZero(b, 16, 39);
    });
}

CONVERTER(ConvertEthMod)
{
    if (!ConvIsOldRecord(rl, dl, 296))
        return CONV_BAD_SOURCE;
    uint8_t b[307] = {};
    std::memcpy(b, data, 14);
    b[34] = data[23];
    // Sixteen 17-byte entries move from old 24 to new 35 and end exactly at 307; bytes 14 to 33
    // stay zero.
    std::memcpy(b + 35, data + 24, 16 * 17);
    if (b[11] == 0 && ConvU16(b + 12) == 0) {
        b[11] = 3;
        ConvPut16(b + 12, 100);
    }
    for (uint32_t i = 0; i < 16; ++i) {
        uint8_t* entry = b + 35 + 17 * i;
        // An entry with byte 5 and the u16 at 6 both zero gets 8 at byte 5 and 35 at byte 6.
        if (entry[5] == 0 && ConvU16(entry + 6) == 0) {
            entry[5] = 8;
            entry[6] = 35;
        }
    }
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertScript)
{
    return ConvResizeRecord<158, 158>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[142] = 10;
        b[143] = 10;
        ConvZero(b, 144, 157);
    });
}

CONVERTER(ConvertUdp)
{
    return ConvResizeRecord<22, 22>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Lower bounds only: a u16 below 3000 or a byte below 20 is raised to it.
        if (ConvU16(b + 10) < 3000)
            ConvPut16(b + 10, 3000);
        if (b[12] < 20)
            b[12] = 20;
    });
}

CONVERTER(ConvertSip)
{
    return ConvResizeRecord<425, 425>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Raised to 2972 when lower.
        if (ConvU16(b + 220) < 2972)
            ConvPut16(b + 220, 2972);
    });
}

CONVERTER(ConvertVrrpRouters)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->vrrp, kConvVrrpRow88, 16, kConvVrrpRow88, 64,
                            [](uint32_t, const uint8_t* old, uint8_t* row) {
                                // Rows 16 to 63 have no old row and get the defaults.
                                if (old)
                                    std::memcpy(row, old, kConvVrrpRow88);
                                else
                                    ConvVrrpDefaults88(row);
                                return int(CONV_SUCCESS);
                            });
}

// A piece of a row moved: {new offset; old offset; bytes; copied as text}.
struct Move {
    uint16_t to;
    uint16_t from;
    uint16_t size;
    bool text;
};

void ApplyMoves(const Move* moves, size_t count, const uint8_t* old, uint8_t* row)
{
    for (size_t i = 0; i < count; ++i) {
        const Move& m = moves[i];
        // A text piece stops at its first zero within size, so the rest of that field keeps what
        // row held.
        if (m.text)
            std::memcpy(row + m.to, old + m.from, strnlen(reinterpret_cast<const char*>(old + m.from), m.size));
        else
            std::memcpy(row + m.to, old + m.from, m.size);
    }
}

// Call routing rows, 465 -> 485 bytes; text sizes are those of the old row.
constexpr Move kRoutingMoves[] = {
    {0, 0, 15, false},    {15, 15, 21, true},   {46, 36, 21, true},   {67, 57, 25, false},
    {92, 82, 21, true},   {113, 103, 5, false}, {118, 108, 21, true}, {149, 129, 21, true},
    {170, 150, 25, false}, {195, 175, 21, true}, {216, 196, 72, false}, {288, 268, 44, false},
    {332, 312, 71, true}, {403, 383, 66, false},
};

CONVERTER(ConvertRouting)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->routing, 465, 256, 485, 256,
                            [](uint32_t, const uint8_t* old, uint8_t* row) {
                                // Each text moves so the field gains ten bytes, e.g. the one at 15
                                // now spans 15 to 45 because the next starts at 46, not 36.
                                ApplyMoves(kRoutingMoves, std::size(kRoutingMoves), old, row);
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertSourceRoutes)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->sroutes, 33, 255, 104, 255,
                            [](uint32_t, const uint8_t* old, uint8_t* row) {
                                // Only the first 25 old bytes survive; old bytes 25 to 32 are
                                // dropped.
                                std::memcpy(row, old, 25);
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(CollectLists)
{
    (void)conv;
    (void)out;
    (void)id;
    // Items are only gathered here; WriteLists writes them at the section end.
    if (dl < 9 || rl < 13)
        return CONV_BAD_SOURCE;
    return g_work->lists.Collect(data, dl);
}

// List items whose numbers widen from 21 to 31 digits.
constexpr Move kItem17[] = {{0, 0, 2, false}, {2, 2, 21, true}, {33, 23, 2, false}};
constexpr Move kItem18[] = {{0, 0, 2, false}, {2, 2, 21, true}, {33, 23, 3, false}, {36, 28, 21, true},
                            {67, 49, 25, false}};
constexpr Move kItem19[] = {{0, 0, 2, false}, {2, 2, 21, true}, {33, 23, 129, true}};
constexpr Move kItem24[] = {{0, 0, 25, false}, {25, 25, 31, true}};

bool RewriteItem(uint8_t itemType, ConvListItem& item)
{
    struct Form {
        uint8_t type;
        uint8_t length;
        const Move* moves;
        size_t count;
    };
    static constexpr Form kForms[] = {
        {17, 35, kItem17, std::size(kItem17)},
        {18, 92, kItem18, std::size(kItem18)},
        {19, 162, kItem19, std::size(kItem19)},
        {24, 56, kItem24, std::size(kItem24)},
    };
    for (const Form& f : kForms) {
        // Types other than 17, 18, 19 and 24 are left as they are, with true returned as well.
        if (f.type != itemType)
            continue;
        // The old bytes past the item's length read as zero; a text is cut
        // at the item's end.
        uint8_t old[kConvListItemSize + 130] = {};
        std::memcpy(old, item.bytes, item.length);
        std::memset(item.bytes, 0, sizeof item.bytes);
        ApplyMoves(f.moves, f.count, old, item.bytes);
        // The last move's end gives the new length, e.g. type 17: 33 + 2 = 35, type 18: 67 + 25 =
        // 92.
        item.length = f.length;
        return true;
    }
    return true;
}

int WriteLists(cCfgConverter& conv, ConvOutput& out)
{
    return ConvWriteListTable(conv, out, g_work->lists, nullptr, RewriteItem);
}

// Each row gives a name, a block id and the converter for it; the null row ends the table.
constexpr ConvBlockRow kRows[] = {
    {"HTTP", 156, ConvertHttp},
    {"TELNET", 185, ConvertTelnet},
    {"SSH", 190, ConvertSsh},
    {"XTP", 187, ConvertXtp},
    {"ACNT", 189, ConvertAcnt},
    {"FTP", 171, ConvertFtp},
    {"UPNPC", 201, ConvertUpnpc},
    {"UPNPS", 202, ConvertUpnps},
    {"SMTP", 141, ConvertSmtp},
    {"POP3", 193, ConvertPop3},
    {"OPC", 203, ConvertOpc},
    {"DDNS", 209, ConvertDdns},
    {"LDAP", 217, ConvertLdap},
    {"VS", 222, ConvertVs},
    {"IO", 233, ConvertIo},
    {"LUA", 226, ConvertLua},
    {"ETHMOD", 239, ConvertEthMod},
    {"SCRIPT", 228, ConvertScript},
    {"UDP", 153, ConvertUdp},
    {"SIP", 199, ConvertSip},
    {"VRRP_ROUTER_T", 4114, ConvertVrrpRouters},
    {"CTI_ROUTING_T", 4149, ConvertRouting},
    {"ZVKLIST", 4099, CollectLists},
    {"IPSROUTE_T", 4107, ConvertSourceRoutes},
    {nullptr, 0, nullptr},
};

ConvStepDef MakeStep()
{
    ConvStepDef def{8, 10, kRows};
    // Lists are collected during section 0 and written by WriteLists when it ends.
    def.sectionEnd[0] = WriteLists;
    def.collecting[0] = true;
    return def;
}

int PreScanRecord(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    // The length check keeps the read at record[12] inside the record; once set, videoActive is
    // never cleared.
    if (id == kVsBlock && recordLength > 4 + kVsActiveAt && record[4 + kVsActiveAt] == 1)
        static_cast<Work*>(context)->videoActive = true;
    return CONV_SUCCESS;
}

}  // namespace

int ConvStep89To810(cCfgConverter& conv, cFile& source, cFile& target)
{
    auto work = std::make_unique<Work>();
    ConvWorkScope<Work> scope(g_work, work.get());
    // The pre-scan must finish first, since ConvertHttp reads videoActive.
    int rc = ConvPreScan(conv, source, PreScanRecord, work.get());
    if (rc != CONV_SUCCESS)
        return rc;
    return ConvRunStandardStep(conv, source, target, MakeStep());
}
