// Conversion from release 8.8 to 8.9: the tables that clear references to
// the removed Ip resources, and those whose defaults, texts or row counts
// change.
#include <cstring>

#include "common/text/text_utils.h"
#include "convert/conv_step_tools.h"
#include "convert/step_8_8_to_8_9.h"

namespace conv89 {

namespace {

// Resource-type value that ConvertVrrp compares against the first u16 of each reference and range;
// only references of this type are tested against the removed Ip numbers.
constexpr uint16_t kIpType = 721;

// A u16 Ip number at p that names a removed resource becomes none.
void ClearIpAt(uint8_t* p)
{
    // Only the two bytes at p are read and, when IsRemovedIp reports them, rewritten; every other
    // byte of the row keeps what it had.
    if (IsRemovedIp(ConvU16(p)))
        ConvPut16(p, kConvNone16);
}

// Passes every argument unchanged to ConvPatchTable, so each converter below only names its work
// buffer, its row size, its row count and the edit fn applies to one writable row, given with its
// index.
template <typename Fn>
int Patch(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl,
          std::vector<uint8_t>& work, uint32_t rowSize, uint32_t rows, Fn fn)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, work, rowSize, rows, fn);
}

// Fixes the row size, the row count and the offsets of the u16 Ip fields at compile time, e.g.
// ClearIps<133, 255, 83, 94, 105, 107, 109> names five offsets in each 133-byte row of a 255-row
// table, all tested with IsRemovedIp.
template <uint32_t RowSize, uint32_t Rows, uint16_t... Offsets>
int ClearIps(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl,
             std::vector<uint8_t>& work)
{
    return ConvClearIpTable<RowSize, Rows, Offsets...>(conv, out, id, rl, data, dl, work, IsRemovedIp);
}

}  // namespace

// Gives every table converter the same six parameters, so they share one signature and pass them
// on as a group to the table helpers.
#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

CONVERTER(ConvertX25Svc)
{
    return Patch(conv, out, id, rl, data, dl, Current().x25svc, 147, 256, [](uint32_t, uint8_t* row) {
        // The u16 at offset 1 and the one at offset 64 are each compared on their own, so a row
        // naming the router port in both places has both set to none.
        for (uint32_t at : {1u, 64u})
            if (ConvU16(row + at) == Current().routerPort)
                ConvPut16(row + at, kConvNone16);
    });
}

CONVERTER(ConvertIpPorts)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, Current().ipports, kConvIpPortRow87, 1000,
                            kConvIpPortRow87, 1000, [](uint32_t row, const uint8_t* old, uint8_t* neu) {
                                // Here the row index itself is the Ip number: an active row whose
                                // index IsRemovedIp reports is rebuilt from ConvIpPortDefaults87
                                // and not copied, e.g. active row 5 with 5 removed comes out as
                                // defaults.
                                if (old[0] == 1 && IsRemovedIp(static_cast<uint16_t>(row))) {
                                    ConvIpPortDefaults87(neu);
                                    return int(CONV_SUCCESS);
                                }
                                std::memcpy(neu, old, kConvIpPortRow87);
                                // A kept row that is active and holds 6 at byte 4 also carries an
                                // Ip number at 86, which is cleared when removed; rows with
                                // another value at byte 4 keep those bytes as copied.
                                if (neu[0] == 1 && neu[4] == 6)
                                    ClearIpAt(neu + 86);
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertIpLb)
{
    return Patch(conv, out, id, rl, data, dl, Current().iplb, 409, 97,
                 [](uint32_t, uint8_t* row) { ConvClearIpLbRow(row, IsRemovedIp); });
}

// Each of these four tables has a single u16 Ip field: at 21 in 33-byte rows, at 13 in 97-byte
// rows, at 11 in 13-byte rows and at 0 in 11-byte rows.
CONVERTER(ConvertSourceRoutes) { return ClearIps<33, 255, 21>(conv, out, id, rl, data, dl, Current().sroutes); }
CONVERTER(ConvertRoutes) { return ClearIps<97, 255, 13>(conv, out, id, rl, data, dl, Current().routes); }
CONVERTER(ConvertDistances) { return ClearIps<13, 256, 11>(conv, out, id, rl, data, dl, Current().distances); }
CONVERTER(ConvertOspfNeighbours) { return ClearIps<11, 100, 0>(conv, out, id, rl, data, dl, Current().ospf); }
CONVERTER(ConvertNatAlias)
{
    return ClearIps<133, 255, 83, 94, 105, 107, 109>(conv, out, id, rl, data, dl, Current().nat);
}

CONVERTER(ConvertAcl)
{
    return Patch(conv, out, id, rl, data, dl, Current().acl, 134, 256,
                 [](uint32_t, uint8_t* row) { ConvClearAclRow(row, IsRemovedIp); });
}

CONVERTER(ConvertVrrp)
{
    return Patch(conv, out, id, rl, data, dl, Current().vrrp, 113, 16, [](uint32_t, uint8_t* row) {
        // The u16 at 34 is a plain Ip number, cleared like the other tables' fields.
        ClearIpAt(row + 34);
        for (uint32_t i = 0; i < 4; ++i) {
            // Four 4-byte references follow from 71, e.g. i = 2 starts at 79: a u16 type, then a
            // u16 number; a reference of the Ip type to a removed number becomes type none with
            // number 0.
            uint8_t* ref = row + 71 + 4 * i;
            if (ConvU16(ref) == kIpType && IsRemovedIp(ConvU16(ref + 2))) {
                ConvPut16(ref, kConvResTypeNone);
                ConvPut16(ref + 2, 0);
            }
            uint8_t* range = row + 88 + 6 * i;
            // The four 6-byte ranges from 88 hold type, first and last; one that is set and has
            // first != last spans several numbers and is left whole, so only a single-number Ip
            // range is cleared, e.g. type 721 with 5..5 and 5 removed becomes none, 0, 0, while
            // 5..7 stays.
            const bool isRange = ConvU16(range) != kConvResTypeNone && ConvU16(range + 2) != ConvU16(range + 4);
            if (!isRange && ConvU16(range) == kIpType && IsRemovedIp(ConvU16(range + 2))) {
                ConvPut16(range, kConvResTypeNone);
                ConvPut16(range + 2, 0);
                ConvPut16(range + 4, 0);
            }
        }
    });
}

CONVERTER(ConvertNpvLinks)
{
    // Byte 441 of each of the 1001 rows is set to 255 whatever the row holds.
    return Patch(conv, out, id, rl, data, dl, Current().npv, 455, 1001,
                 [](uint32_t, uint8_t* row) { row[441] = 255; });
}

CONVERTER(ConvertLcsGroups)
{
    return Patch(conv, out, id, rl, data, dl, Current().lcs, 256, 33, [](uint32_t, uint8_t* row) {
        // Each of the three fields holds 21 bytes of text starting two bytes past its offset; the
        // two leading bytes are not touched.
        for (uint32_t at : {118u, 141u, 164u}) {
            char* digits = reinterpret_cast<char*>(row + at + 2);
            // The 22-byte buffer keeps the copy terminated even when all 21 bytes are used.
            char text[22] = {};
            std::memcpy(text, digits, 21);
            if (TxtFindNoCase(text, "CALLING") == nullptr)
                continue;
            char replaced[22] = {};
            if (TxtReplaceNoCase(text, "CALLING", "CGO", replaced, 21)) {
                // The field is zeroed before the shorter text goes in, so no tail of the old text
                // remains, e.g. "CALLING1" becomes "CGO1" with bytes 4 to 20 zero.
                std::memset(digits, 0, 21);
                std::memcpy(digits, replaced, std::strlen(replaced));
            }
        }
    });
}

CONVERTER(ConvertIkePsk)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, Current().psk, 136, 64, 136, 255,
                            [](uint32_t, const uint8_t* old, uint8_t* row) {
                                // Rows from the 65th to the 255th have no old row and are not
                                // written by this lambda.
                                if (old)
                                    std::memcpy(row, old, 136);
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertSipNumbers)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, Current().sipNumbers, 58, 1501, 58, 3000,
                            [](uint32_t, const uint8_t* old, uint8_t* row) {
                                // Rows past the 1501 old ones have no old row; they are the only
                                // ones set as the empty translation.
                                if (old) {
                                    std::memcpy(row, old, 58);
                                } else {
                                    // The empty number translation row: the number any.
                                    row[2] = 255;
                                    row[3] = 255;
                                }
                                return int(CONV_SUCCESS);
                            });
}

}  // namespace conv89
