// Conversions from release 8.1 to 8.2 (SSL block, preference flag, wider
// group rows) and from 8.2 to 8.3 (Ethernet, virtual office, FTP, SIP,
// longer user rows and new preference triples).
#include <cstring>
#include <memory>
#include <vector>

#include "common/settings.h"
#include "convert/conv_step_tools.h"

namespace {

// Holds the row buffers that ConvPatchTable and ConvRebuildTable fill for the user, preference and
// group tables. They sit in one object per run, so they persist across the converter calls of that
// run.
struct Work {
    std::vector<uint8_t> users, prefs, groups;
};

// Points at the Work of the step that is running. Run sets it only through ConvWorkScope, so
// converters that read it must be called from within ConvRunStandardStep.
Work* g_work = nullptr;


#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

constexpr uint32_t kPrefRow = 900;
constexpr uint32_t kUserRows = 1000;

// ---- 8.1 to 8.2 ----

CONVERTER(ConvertSsl)
{
    if (!ConvIsOldRecord(rl, dl, 281))
        return CONV_BAD_SOURCE;
    // Maps the 281-byte old record into 222 bytes. Old bytes 11 to 13, 19 to 84 and 279 to 280 are
    // not copied, and old byte 14 moves to 11. The copies end at new byte 209, so bytes 210 to 221
    // stay zero.
    uint8_t b[222] = {};
    std::memcpy(b, data, 11);
    b[11] = data[14];
    std::memcpy(b + 12, data + 15, 4);
    std::memcpy(b + 16, data + 85, 65);
    std::memcpy(b + 81, data + 150, 129);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertPrefs82)
{
    // Sets byte 355 of every 900-byte preference row to 1; the row index is ignored.
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->prefs, kPrefRow, kUserRows,
                          [](uint32_t, uint8_t* r) { r[355] = 1; });
}

CONVERTER(ConvertGroups)
{
    // Widens each of the 33 group rows from 8845 to 8877 bytes, copying the whole old row to the
    // front.
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->groups, 8845, 33, 8877, 33,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                std::memcpy(r, old, 8845);
                                return int(CONV_SUCCESS);
                            });
}

// Each row pairs a block name and id with its converter; the null row ends the list.
constexpr ConvBlockRow kRows82[] = {
    {"SSL", 164, ConvertSsl},
    {"USER_PREF_T", 4105, ConvertPrefs82},
    {"CTI_GROUP_T", 4148, ConvertGroups},
    {nullptr, 0, nullptr},
};

// ---- 8.2 to 8.3 ----

CONVERTER(ConvertEth)
{
    if (!ConvIsOldRecord(rl, dl, 40))
        return CONV_BAD_SOURCE;
    // Old bytes 16, 17, 27 and 34 to 39 are not copied, and the rest shifts down into new bytes 0
    // to 30. Bytes 31 to 48 stay zero.
    uint8_t b[49] = {};
    std::memcpy(b, data, 16);
    std::memcpy(b + 16, data + 18, 9);
    std::memcpy(b + 25, data + 28, 6);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertEthUsb)
{
    if (!ConvIsOldRecord(rl, dl, 34))
        return CONV_BAD_SOURCE;
    uint8_t b[49] = {};
    // Old bytes 26, 32 and 33 are not copied; new bytes 31 to 48 stay zero.
    std::memcpy(b, data, 26);
    std::memcpy(b + 26, data + 27, 5);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertCtiVo)
{
    if (!ConvIsOldRecord(rl, dl, 240))
        return CONV_BAD_SOURCE;
    uint8_t b[449] = {};
    std::memcpy(b, data, 130);
    std::memcpy(b + 130, data + 132, 7);
    std::memcpy(b + 137, data + 184, 43);
    // The notify host at 180 and the fixed directory at 245 are copied without a terminating zero
    // onto the zeroed buffer.
    std::memcpy(b + 180, kSettingsQpNotifyHost, std::strlen(kSettingsQpNotifyHost));
    const char kDir[] = "C:\\APP\\VO\\";
    std::memcpy(b + 245, kDir, sizeof kDir - 1);
    // Old bytes 161 to 183 move to 374, past the block at 137 to 179 that old bytes 184 to 226
    // filled. Old bytes 130, 131, 139 to 160 and 227 to 239 are not copied.
    std::memcpy(b + 374, data + 161, 23);
    // A zero at byte 106 becomes 1. A zero u16 at 154 becomes 200, and byte 153 is then set to 3.
    if (b[106] == 0)
        b[106] = 1;
    if (ConvU16(b + 154) == 0) {
        b[153] = 3;
        ConvPut16(b + 154, 200);
    }
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertFtp)
{
    return ConvResizeRecord<169, 185>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // The u16 at 18 is always set to 32000. A u16 at 16 holding 990 becomes 0; other values
        // stay.
        ConvPut16(b + 18, 32000);
        if (ConvU16(b + 16) == 990)
            ConvPut16(b + 16, 0);
    });
}

CONVERTER(ConvertCtiSip)
{
    return ConvResizeRecord<423>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Sets byte 45 to 1 and clears bytes 264 to 275 and 407 to 422.
        b[45] = 1;
        ConvZero(b, 264, 275);
        ConvZero(b, 407, 422);
    });
}

CONVERTER(ConvertUsers)
{
    // Rows grow from 1542 to 1575 bytes for all 1000 users. Only the first 1494 old bytes are
    // copied, and byte 1065 among them is then forced to 255.
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->users, 1542, kUserRows, 1575, kUserRows,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                std::memcpy(r, old, 1494);
                                r[1065] = 255;
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertPrefs83)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->prefs, kPrefRow, kUserRows, [](uint32_t, uint8_t* r) {
        // The bytes at 140, 270 and 411 are read first, then written five times at 865, 868 and so
        // on up to 877, which fills 865 to 879. Byte 880 becomes 255 and bytes 881 to 899 are
        // cleared.
        const uint8_t triple[3] = {r[140], r[270], r[411]};
        for (uint32_t i = 0; i < 5; ++i)
            std::memcpy(r + 865 + 3 * i, triple, 3);
        r[880] = 255;
        ConvZero(r, 881, 899);
    });
}

#undef CONVERTER

constexpr ConvBlockRow kRows83[] = {
    {"ETH", 140, ConvertEth},
    {"ETHUSB", 224, ConvertEthUsb},
    {"CTIVO", 227, ConvertCtiVo},
    {"FTP", 171, ConvertFtp},
    {"CTISIP", 199, ConvertCtiSip},
    {"USER_T", 4104, ConvertUsers},
    {"USER_PREF_T", 4105, ConvertPrefs83},
    {nullptr, 0, nullptr},
};

// Runs one standard step with a fresh Work bound to g_work. There is no pre-scan, since these
// converters read only their own record and their table buffers.
int Run(cCfgConverter& conv, cFile& source, cFile& target, const ConvStepDef& def)
{
    auto work = std::make_unique<Work>();
    ConvWorkScope<Work> scope(g_work, work.get());
    return ConvRunStandardStep(conv, source, target, def);
}

}  // namespace

int ConvStep81To82(cCfgConverter& conv, cFile& source, cFile& target)
{
    // The definition gives the target release numbers 8 and 2 and the rows to convert.
    return Run(conv, source, target, {8, 2, kRows82});
}

int ConvStep82To83(cCfgConverter& conv, cFile& source, cFile& target)
{
    return Run(conv, source, target, {8, 3, kRows83});
}
