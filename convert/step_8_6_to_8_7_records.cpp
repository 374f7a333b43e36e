// Conversion from release 8.6 to 8.7: the general block, the IP port table
// with its 1000 rows and type texts, load balancing with 56 members, the
// user rows, the tunnel paths and the single records whose fields move or
// get new defaults.
#include <cstring>

#include "common/values/record_values.h"
#include "common/values/small_values.h"
#include "convert/conv_step_tools.h"
#include "convert/step_8_6_to_8_7.h"

namespace conv87 {

// Every converter gets the same signature that the header declares, so each can be named in a
// block row table; rl and dl are checked against the old record size by the helpers before data is
// read.
#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

namespace {

// The IP port TYPE text of an Ip resource subtype.
const char* PortTypeText(uint8_t subtype)
{
    // Maps an Ip subtype to its type text: 3 and 12 give "LAN", 8, 9 and 13 give "VPN", 0, 11 and
    // anything from 14 up give the empty text, and the rest (1, 2, 4 to 7, 10) give "WAN".
    switch (subtype) {
    case 3:
    case 12:
        return "LAN";
    case 8:
    case 9:
    case 13:
        return "VPN";
    case 0:
    case 11:
        return "";
    default:
        return subtype >= 14 ? "" : "WAN";
    }
}

}  // namespace

CONVERTER(ConvertGeneral)
{
    // The old record must hold 526 bytes; the new one is 1089 bytes, with everything past the
    // copied part zero unless set below.
    if (!ConvIsOldRecord(rl, dl, 526))
        return CONV_BAD_SOURCE;
    uint8_t b[1089] = {};
    std::memcpy(b, data, 526);
    // The 16-bit value at 113 is raised to at least 50, so 30 becomes 50 while 80 stays.
    if (ConvU16(b + 113) < 50)
        ConvPut16(b + 113, 50);
    cMailAddrSel from;
    const uint8_t mode = data[346];
    // Mode byte 1 means the 128 bytes at 347 are a text; the 130-byte zeroed buffer keeps it
    // terminated even when all 128 bytes are used.
    if (mode == 1) {
        char text[130] = {};
        std::memcpy(text, data + 347, 128);
        from.SetText(text);
    } else if (mode == 255) {
        from.SetSystem();
    } else {
        from.Clear();
    }
    // The selector object overwrites the old mode byte and text at 346, so it must be built from
    // data, not from b.
    std::memcpy(b + 346, &from, sizeof from);
    b[612] = 1;
    // Only three bytes are copied; the text stays terminated because b was zero-filled.
    std::memcpy(b + 616, "SYS", 3);
    b[745] = 254;
    cMailAddrSel system;
    system.SetSystem();
    std::memcpy(b + 746, &system, sizeof system);
    b[876] = 255;
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertIpPorts)
{
    constexpr uint32_t kOldRow = 314;
    constexpr uint32_t kOldRows = 251;
    // Rebuilds 251 rows of 314 bytes into 1000 rows; rows with no old row get the 8.7 defaults
    // instead.
    return ConvRebuildTable(conv, out, id, rl, data, dl, Current().ipports, kOldRow, kOldRows, kConvIpPortRow87, 1000,
                            [](uint32_t row, const uint8_t* old, uint8_t* r) {
                                if (old == nullptr) {
                                    ConvIpPortDefaults87(r);
                                    return int(CONV_SUCCESS);
                                }
                                std::memcpy(r, old, kOldRow);
                                ConvWidenIpPortAt(r + 86);
                                // The type text is filled only when byte 0 is 1 and byte 4 is not
                                // 6; e.g. subtype 9 writes "VPN" plus its terminator, at most 4 of
                                // the 5 bytes.
                                if (r[0] == 1 && r[4] != 6) {
                                    const char* text = PortTypeText(Current().ipSubtypes[row]);
                                    std::memcpy(r + 284, text, std::strlen(text) + 1);
                                } else {
                                    std::memset(r + 284, 0, 5);
                                }
                                r[3] = 0;
                                r[48] = 0;
                                r[158] = 0;
                                // Clears from 289 to the row end, which also wipes old bytes 289
                                // to 313 copied above.
                                std::memset(r + 289, 0, kConvIpPortRow87 - 289);
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertIpLb)
{
    // Each of the 97 rows grows from 121 to 409 bytes: 121 plus six new groups of 48.
    return ConvRebuildTable(conv, out, id, rl, data, dl, Current().iplb, 121, 97, 409, 97,
                            [](uint32_t, const uint8_t* old, uint8_t* row) {
                                std::memcpy(row, old, 121);
                                for (uint32_t i = 0; i < 8; ++i)
                                    ConvWidenIpPortAt(row + 73 + 2 * i);
                                // Only the first eight 16-bit slots of each 48-byte group are set
                                // to kConvNone16.
                                for (uint32_t group = 0; group < 6; ++group)
                                    for (uint32_t i = 0; i < 8; ++i)
                                        ConvPut16(row + 121 + 48 * group + 2 * i, kConvNone16);
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertUsers)
{
    // Patches the 1000 rows of 1587 bytes in place, keeping the row size.
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().users, 1587, 1000, [](uint32_t, uint8_t* row) {
        ConvWidenIpPortAt(row + 301);
        ConvWidenIpPortAt(row + 837);
        // The single bytes at 850 to 852 are copied into the 16-bit fields at 1528, 1530 and 1532.
        ConvPut16(row + 1528, row[850]);
        ConvPut16(row + 1530, row[851]);
        ConvPut16(row + 1532, row[852]);
    });
}

CONVERTER(ConvertMipt2)
{
    constexpr uint32_t kPaths = 6;
    constexpr uint32_t kPathSize = 113;
    if (!ConvIsOldRecord(rl, dl, 788))
        return CONV_BAD_SOURCE;
    uint8_t b[822] = {};
    std::memcpy(b, data, 109);
    // The path count moves from 109 to 143; the six 113-byte paths move from 110 to 144.
    const uint8_t count = data[109];
    b[143] = count;
    for (uint32_t i = 0; i < kPaths; ++i) {
        uint8_t* path = b + 144 + kPathSize * i;
        std::memcpy(path, data + 110 + kPathSize * i, kPathSize);
        ConvWidenIpPortAt(path + 5);
        ConvWidenIpPortAt(path + 8);
    }
    // Mode 3 stays unless at least two paths are used and their first bytes agree.
    b[142] = 3;
    if (count > 1) {
        // The count is capped at six, so a count of 9 checks only the six stored paths.
        const uint32_t used = count < kPaths ? count : kPaths;
        bool allZero = true;
        bool allEqual = true;
        for (uint32_t i = 0; i < used; ++i) {
            const uint8_t first = b[144 + kPathSize * i];
            allZero = allZero && first == 0;
            allEqual = allEqual && first == b[144];
        }
        // All-zero first bytes give mode 1; equal non-zero ones, e.g. 5, 5, 5, are replaced by 'A'
        // and give mode 2.
        if (allZero) {
            b[142] = 1;
        } else if (allEqual) {
            for (uint32_t i = 0; i < used; ++i)
                b[144 + kPathSize * i] = 'A';
            b[142] = 2;
        }
    }
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertCtiSip)
{
    if (!ConvIsOldRecord(rl, dl, 423))
        return CONV_BAD_SOURCE;
    uint8_t b[425] = {};
    std::memcpy(b, data, 23);
    // Widening bytes 23 and 24 to 16 bits shifts every later field by two; 255 at 24 becomes
    // 0xFFFF.
    ConvPut16(b + 23, data[23]);
    ConvPut16(b + 25, data[24] == 255 ? 0xFFFF : data[24]);
    std::memcpy(b + 27, data + 25, 237);
    ConvWidenIpPortAt(b + 37);
    // The old bytes 264 to 275 are not copied, so the next fields move back by ten.
    std::memcpy(b + 264, data + 262, 2);
    std::memcpy(b + 266, data + 276, 129);
    b[395] = data[405];
    b[396] = data[406];
    // New fields: byte 397 is set to 1 and the 16-bit value at 398 to 200.
    b[397] = 1;
    ConvPut16(b + 398, 200);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertRouter)
{
    if (!ConvIsOldRecord(rl, dl, 87))
        return CONV_BAD_SOURCE;
    uint8_t b[90] = {};
    std::memcpy(b, data, 13);
    // Bytes 13 to 15 become 16-bit values, and byte 47 moves forward into a 16-bit field at 19, so
    // the fields from old offset 16 shift by five.
    ConvPut16(b + 13, data[13]);
    ConvPut16(b + 15, data[14]);
    ConvPut16(b + 17, data[15]);
    ConvPut16(b + 19, data[47]);
    std::memcpy(b + 21, data + 16, 2);
    b[23] = data[18];
    std::memcpy(b + 24, data + 19, 2);
    b[26] = data[21];
    b[27] = data[22];
    // Any non-zero old byte 24 becomes 1; old byte 23 is not copied.
    b[28] = data[24] != 0 ? 1 : 0;
    std::memcpy(b + 29, data + 25, 4);
    std::memcpy(b + 33, data + 29, 5);
    std::memcpy(b + 38, data + 34, 4);
    b[42] = data[38];
    std::memcpy(b + 43, data + 39, 4);
    std::memcpy(b + 47, data + 43, 4);
    // Past old byte 47 the shift drops to three; old bytes 57 to 86 are dropped and new bytes 60
    // to 89 stay zero.
    std::memcpy(b + 51, data + 48, 4);
    std::memcpy(b + 55, data + 52, 2);
    std::memcpy(b + 57, data + 54, 2);
    b[59] = data[56];
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertPoeac)
{
    if (!ConvIsOldRecord(rl, dl, 69))
        return CONV_BAD_SOURCE;
    uint8_t b[69] = {};
    std::memcpy(b, data, 45);
    // Old bytes 45 to 48 are dropped and byte 49 becomes a 16-bit value, so the next ten bytes
    // move from 50 to 47.
    ConvPut16(b + 45, data[49]);
    std::memcpy(b + 47, data + 50, 10);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

CONVERTER(ConvertNpv)
{
    return ConvResizeRecord<107>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        ConvWidenIpPortAt(b + 12);
        ConvWidenIpPortAt(b + 19);
        if (b[75] == 0)
            b[75] = 3;
        // Out-of-range values get defaults: e.g. 10 at 76 becomes 200, and 0 at 78 becomes 3.
        if (ConvU16(b + 76) < 20 || ConvU16(b + 76) > 2000)
            ConvPut16(b + 76, 200);
        if (b[78] < 1 || b[78] > 60)
            b[78] = 3;
        if (ConvU16(b + 79) == 0)
            ConvPut16(b + 79, 100);
    });
}

CONVERTER(ConvertTrfa)
{
    return ConvResizeRecord<568>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Byte 142 is raised to at least 10.
        if (b[142] < 10)
            b[142] = 10;
        b[143] = 255;
        b[558] = 0;
        b[559] = 255;
        b[560] = 0;
    });
}

CONVERTER(ConvertVs)
{
    return ConvResizeRecord<775>(conv, out, id, rl, data, dl, [](uint8_t* b) { ConvMoveStorageDrive(b + 145); });
}

}  // namespace conv87
