// Conversion from release 8.7 to 8.8: the blocks that stay. References to
// removed ports and Ip resources are cleared; some fields get the defaults
// of 8.8; the VRRP routers and the address ban table change their rows.
#include <cstring>

#include "convert/conv_step_tools.h"
#include "convert/step_8_7_to_8_8.h"

namespace conv88 {

namespace {

// Resource type of Ip. ConvertVrrp keeps a 4-byte reference only when its first two bytes equal
// this.
constexpr uint16_t kIpType = 721;

// Overwrites the 16-bit port number at p with none when that port is removed. A kept or
// out-of-range number stays as it is.
void ClearPortAt(uint8_t* p, uint16_t none = kConvNone16)
{
    if (IsRemovedPort(ConvU16(p)))
        ConvPut16(p, none);
}

// Same as ClearPortAt, but for an Ip resource number tested with IsRemovedIp.
void ClearIpAt(uint8_t* p, uint16_t none = kConvNone16)
{
    if (IsRemovedIp(ConvU16(p)))
        ConvPut16(p, none);
}

// Passes row size, row count and in-row offsets on to ConvClearIpTable, together with IsRemovedIp
// as the test.
template <uint32_t RowSize, uint32_t Rows, uint16_t... Offsets>
int ClearIps(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl,
             std::vector<uint8_t>& work)
{
    return ConvClearIpTable<RowSize, Rows, Offsets...>(conv, out, id, rl, data, dl, work, IsRemovedIp);
}

}  // namespace

// Gives every converter below the signature declared in the header.
#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

// Serves blocks 146, 148 and 159. The first two data bytes are the record's own port.
CONVERTER(ConvertLinePort)
{
    if (rl < 14 || dl < 10)
        return CONV_BAD_SOURCE;
    // A record on a removed port is dropped: success is returned and nothing is appended. For
    // block 159, the bytes at 80 and 89 are counted first, and the dl check skips offsets past the
    // end.
    if (IsRemovedPort(ConvU16(data))) {
        if (id == 159)
            for (uint32_t at : {80u, 89u})
                if (dl > at && data[at] != 0)
                    ++Current().released[data[at]];
        return CONV_SUCCESS;
    }
    // Works on a copy. Each field is cleared only when the record is long enough to hold both of
    // its bytes, e.g. dl >= 20 for bytes 18-19 of block 148.
    std::vector<uint8_t> b(data, data + dl);
    if (id == 146)
        ClearPortAt(b.data() + 6);
    else if (id == 148 && dl >= 20)
        ClearPortAt(b.data() + 18);
    else if (id == 159 && dl >= 53) {
        // Removed Ip references in block 159 become 0xFFFF, not the default none value.
        ClearIpAt(b.data() + 49, 0xFFFF);
        ClearIpAt(b.data() + 51, 0xFFFF);
    }
    return ConvAppendRecord(conv, out, id, b.data(), dl);
}

CONVERTER(ConvertRouter)
{
    // The record comes out 90 bytes long. Bytes 13-20 and 60-89 are zeroed; 60 + 30 ends exactly
    // at the record's end.
    return ConvResizeRecord<90>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        std::memset(b + 13, 0, 8);
        std::memset(b + 60, 0, 30);
    });
}

CONVERTER(ConvertCtiSip)
{
    // 425-byte record: the 16-bit fields at 11, 15 and 25 become 0, byte 397 becomes 1, and bytes
    // 398-399 become 200.
    return ConvResizeRecord<425>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        for (uint32_t at : {11u, 15u, 25u})
            ConvPut16(b + at, 0);
        b[397] = 1;
        ConvPut16(b + 398, 200);
    });
}

CONVERTER(ConvertNat)
{
    // Only a value of exactly 1000 at 11 is raised to 2500; other values stay. Bytes 70-72, the
    // last three of the 73, are zeroed.
    return ConvResizeRecord<73>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        if (ConvU16(b + 11) == 1000)
            ConvPut16(b + 11, 2500);
        ConvPut16(b + 34, 0);
        std::memset(b + 70, 0, 3);
    });
}

CONVERTER(ConvertCtiVo)
{
    // 449-byte record: bytes 397-398 become 0, bytes 399-400 become 80, and bytes 401-448 are
    // zeroed.
    return ConvResizeRecord<449>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        ConvPut16(b + 397, 0);
        ConvPut16(b + 399, 80);
        std::memset(b + 401, 0, 48);
    });
}

CONVERTER(ConvertCtiPorts)
{
    // 600 rows of 524 bytes. Kind 6 at byte 85 becomes 1, with byte 86 set to 1 and bytes 114-145
    // cleared; kind 0 becomes 1.
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().ctiports, 524, 600, [](uint32_t, uint8_t* row) {
        if (row[85] == 6) {
            row[85] = 1;
            row[86] = 1;
            std::memset(row + 114, 0, 32);
        } else if (row[85] == 0) {
            row[85] = 1;
        }
        // Values 1 and 5 at 82 become 3. At 146, anything but 1 or 4 becomes 4, e.g. 0 becomes 4.
        if (row[82] == 1 || row[82] == 5)
            row[82] = 3;
        if (row[146] != 1 && row[146] != 4)
            row[146] = 4;
        // In bytes 114-145, each value from 4 to 7 becomes 0; other values stay.
        for (uint32_t at = 114; at <= 145; ++at)
            if (row[at] >= 4 && row[at] <= 7)
                row[at] = 0;
        std::memset(row + 152, 0, 11);
        std::memset(row + 187, 0, 3);
        std::memset(row + 332, 0, 94);
        std::memset(row + 510, 0, 14);
    });
}

CONVERTER(ConvertCtiLinks)
{
    // 1001 rows of 17 bytes; the port number sits at offset 1 of each row.
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().links, 17, 1001,
                          [](uint32_t, uint8_t* row) { ClearPortAt(row + 1); });
}

CONVERTER(ConvertX25Svc)
{
    // 256 rows of 147 bytes; the ports at offsets 1 and 64 are cleared when removed.
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().x25svc, 147, 256, [](uint32_t, uint8_t* row) {
        ClearPortAt(row + 1);
        ClearPortAt(row + 64);
    });
}

CONVERTER(ConvertX25Pvc)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().x25pvc, 9, 64, [](uint32_t, uint8_t* row) {
        // Each of the two port fields is first cleared if removed, then also set to none if it
        // equals the router port.
        for (uint32_t at : {1u, 4u}) {
            ClearPortAt(row + at);
            if (ConvU16(row + at) == Current().routerPort)
                ConvPut16(row + at, kConvNone16);
        }
    });
}

CONVERTER(ConvertIpPorts)
{
    // Row index equals the Ip number. The index is below kPorts for all 1000 rows, so ipSubtypes
    // can be read by index.
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().ipports, kConvIpPortRow87, 1000,
                          [](uint32_t row, uint8_t* r) {
                              // A removed Ip's row is reset whole to the 8.7 defaults and skips
                              // every other change.
                              if (IsRemovedIp(static_cast<uint16_t>(row))) {
                                  ConvIpPortDefaults87(r);
                                  return;
                              }
                              // Only rows with byte 0 equal to 1 and byte 4 not 2 or 6 get these
                              // changes; e.g. r[5] = 3 becomes 1.
                              if (r[0] == 1 && r[4] != 2 && r[4] != 6) {
                                  if (r[5] >= 2 && r[5] <= 4)
                                      r[5] = 1;
                                  if (row < kPorts && Current().ipSubtypes[row] == 4) {
                                      r[68] = 0;
                                      ConvPut16(r + 69, 256);
                                  }
                                  if (r[270] >= 3 && r[270] <= 5)
                                      r[270] = 1;
                              }
                              // Every kept row has byte 8 zeroed and a removed Ip reference at 86
                              // cleared.
                              r[8] = 0;
                              ClearIpAt(r + 86);
                          });
}

CONVERTER(ConvertIpLb)
{
    // 97 rows of 409 bytes, each cleared by ConvClearIpLbRow.
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().iplb, 409, 97,
                          [](uint32_t, uint8_t* row) { ConvClearIpLbRow(row, IsRemovedIp); });
}

// Arguments are row size, rows and Ip offsets: 255 source routes of 33 bytes with an Ip at 21, 255
// routes of 97 bytes at 13, 256 distances of 13 bytes at 11, and 100 OSPF neighbours of 11 bytes
// at 0.
CONVERTER(ConvertSourceRoutes) { return ClearIps<33, 255, 21>(conv, out, id, rl, data, dl, Current().sroutes); }
CONVERTER(ConvertRoutes) { return ClearIps<97, 255, 13>(conv, out, id, rl, data, dl, Current().routes); }
CONVERTER(ConvertDistances) { return ClearIps<13, 256, 11>(conv, out, id, rl, data, dl, Current().distances); }
CONVERTER(ConvertOspfNeighbours) { return ClearIps<11, 100, 0>(conv, out, id, rl, data, dl, Current().ospf); }
CONVERTER(ConvertNatAlias)
{
    // 255 NAT alias rows of 133 bytes, with five Ip references per row.
    return ClearIps<133, 255, 83, 94, 105, 107, 109>(conv, out, id, rl, data, dl, Current().nat);
}

CONVERTER(ConvertAcl)
{
    // 256 rows of 134 bytes, each cleared by ConvClearAclRow.
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().acl, 134, 256,
                          [](uint32_t, uint8_t* row) { ConvClearAclRow(row, IsRemovedIp); });
}

CONVERTER(ConvertUsers)
{
    // 1000 rows of 1587 bytes: bytes 828-829 become 0, byte 840 becomes 1, and bytes 850-852 are
    // zeroed.
    return ConvPatchTable(conv, out, id, rl, data, dl, Current().users, 1587, 1000, [](uint32_t, uint8_t* row) {
        row[828] = 0;
        row[829] = 0;
        row[840] = 1;
        std::memset(row + 850, 0, 3);
    });
}

// ---- VRRP routers, 87 -> 113 bytes ----

constexpr uint32_t kOldVrrp = 87;

// Copies size bytes from old offset from to new offset to.
struct Move {
    uint16_t to;
    uint16_t from;
    uint16_t size;
};
// Entries are applied in order. Old bytes 37-40 are reordered, e.g. old 39 goes to new 37. Old
// 41-56 split into four 4-byte groups, each followed by one byte from old 83-86: old 41-44 go to
// new 51-54 and old 83 to 55.
constexpr Move kVrrpMoves[] = {
    {0, 0, 1},   {34, 34, 2}, {36, 36, 1}, {37, 39, 1}, {38, 37, 1}, {39, 40, 1}, {40, 38, 1}, {41, 57, 10},
    {51, 41, 4}, {55, 83, 1}, {56, 45, 4}, {60, 84, 1}, {61, 49, 4}, {65, 85, 1}, {66, 53, 4}, {70, 86, 1},
};

CONVERTER(ConvertVrrp)
{
    // 16 rows of 87 bytes are rebuilt as 16 rows of kConvVrrpRow88. Each new row starts from the
    // 8.8 defaults, gets the moves, then the 33-byte text at 1.
    return ConvRebuildTable(conv, out, id, rl, data, dl, Current().vrrp, kOldVrrp, 16, kConvVrrpRow88, 16,
                            [](uint32_t, const uint8_t* old, uint8_t* row) {
                                ConvVrrpDefaults88(row);
                                for (const Move& m : kVrrpMoves)
                                    std::memcpy(row + m.to, old + m.from, m.size);
                                ConvCopyText(row + 1, old + 1, 33);
                                // Four 4-byte references at old 67, 71, 75 and 79 land at new 71,
                                // 75, 79 and 83, but only those of Ip type. For example, with i =
                                // 2, old 75 goes to new 79.
                                for (uint32_t i = 0; i < 4; ++i)
                                    if (ConvU16(old + 67 + 4 * i) == kIpType)
                                        std::memcpy(row + 71 + 4 * i, old + 67 + 4 * i, 4);
                                return int(CONV_SUCCESS);
                            });
}

// ---- Address ban, 404-byte rows ----

constexpr uint32_t kBanRow = 404;
// Offsets within one ban row. ACTION through BAN-TIME fill bytes 3-8 without gaps, which lets
// CopyBanSettings move them as 6 bytes.
constexpr uint32_t kBanActionAt = 3;
constexpr uint32_t kBanMaxFailAt = 4;
constexpr uint32_t kBanFindAt = 5;
constexpr uint32_t kBanTimeAt = 7;
constexpr uint32_t kBanWdirAt = 73;
constexpr uint32_t kBanMailToAt = 138;
constexpr uint32_t kBanMailToListAt = 267;
constexpr uint32_t kBanMailBodyAt = 268;
constexpr uint32_t kBanIntervalAt = 269;
constexpr uint32_t kBanLimitAt = 271;
constexpr uint32_t kBanWhiteListAt = 273;
constexpr uint32_t kBanMailFromAt = 274;

// Fresh 8.8 row: everything zero except type none, action 128, mail-to "SYS" with list 254,
// interval 3, and 255 in mail body, white list and the first mail-from byte.
void IpBanDefaults88(uint8_t* row)
{
    std::memset(row, 0, kBanRow);
    ConvPut16(row + 1, kConvResTypeNone);
    row[kBanActionAt] = 128;
    std::memcpy(row + kBanMailToAt, "SYS", 3);
    row[kBanMailToListAt] = 254;
    row[kBanMailBodyAt] = 255;
    ConvPut16(row + kBanIntervalAt, 3);
    row[kBanWhiteListAt] = 255;
    row[kBanMailFromAt] = 255;
}

// ACTION, MAX-FAIL, FIND-TIME, BAN-TIME and WHITE-LIST as they were.
void CopyBanSettings(const uint8_t* old, uint8_t* row)
{
    // Six bytes cover action, max-fail, find-time and ban-time (3 through 8).
    std::memcpy(row + kBanActionAt, old + kBanActionAt, 6);
    row[kBanWhiteListAt] = old[kBanWhiteListAt];
}

// Builds row 0 of the ban table from the old row 0. The row is always enabled and given type none.
void ConvertBanSettings(const uint8_t* old, uint8_t* row)
{
    Work& w = Current();
    row[0] = 1;
    ConvPut16(row + 1, kConvResTypeNone);
    std::memcpy(row + kBanIntervalAt, old + kBanIntervalAt, 2);
    static constexpr char kWdir[] = "C:\\APP\\IPBAN\\";
    std::memcpy(row + kBanWdirAt, kWdir, sizeof kWdir - 1);
    const uint16_t limit = ConvU16(old + kBanLimitAt);
    // A limit below 1000 becomes 1000, exactly 1000 becomes 3000, and a higher one stays: 500
    // gives 1000, 4000 gives 4000.
    ConvPut16(row + kBanLimitAt, limit < 1000 ? 1000 : limit == 1000 ? 3000 : limit);
    // The old factory values (action 0 or 1, all three counts 10, no white list) are swapped for
    // the 8.8 ones. The private list becomes the white list, and its reference count grows unless
    // it is already at 0xFFFF.
    const bool oldDefaults = old[kBanActionAt] <= 1 && old[kBanMaxFailAt] == 10 && ConvU16(old + kBanFindAt) == 10 &&
                             ConvU16(old + kBanTimeAt) == 10 && old[kBanWhiteListAt] == 0;
    if (oldDefaults) {
        row[kBanActionAt] = 2;
        row[kBanMaxFailAt] = 10;
        ConvPut16(row + kBanFindAt, 1440);
        ConvPut16(row + kBanTimeAt, 10080);
        row[kBanWhiteListAt] = w.privateListId;
        if (w.privateIndex >= 0) {
            ConvListEntry& list = w.lists.entries[size_t(w.privateIndex)];
            if (list.refs != 0xFFFF)
                ++list.refs;
        }
    } else {
        CopyBanSettings(old, row);
    }
    // The extra zero byte ends the 129-byte field, so strcmp never reads past it.
    char mailTo[130] = {};
    std::memcpy(mailTo, old + kBanMailToAt, 129);
    // "#" with list 0 keeps the defaults. Otherwise the field is emptied and gets the old text
    // unless that text is "#"; the list byte is always copied.
    if (std::strcmp(mailTo, "#") == 0 && old[kBanMailToListAt] == 0) {
        // The default "SYS" and 254 stay.
    } else {
        std::memset(row + kBanMailToAt, 0, 129);
        if (std::strcmp(mailTo, "#") != 0)
            std::memcpy(row + kBanMailToAt, old + kBanMailToAt, 129);
        row[kBanMailToListAt] = old[kBanMailToListAt];
    }
    // A body equal to the system one becomes 255; any other value stays.
    row[kBanMailBodyAt] = old[kBanMailBodyAt] == w.sysMailBody ? 255 : old[kBanMailBodyAt];
    // A first mail-from byte of 0 leaves the default 255 in place.
    if (old[kBanMailFromAt] != 0)
        std::memcpy(row + kBanMailFromAt, old + kBanMailFromAt, 129);
}

CONVERTER(ConvertIpBan)
{
    // 15 rows of 404 bytes both before and after. Every row starts from the defaults.
    return ConvRebuildTable(conv, out, id, rl, data, dl, Current().ipban, kBanRow, 15, kBanRow, 15,
                            [](uint32_t index, const uint8_t* old, uint8_t* row) {
                                IpBanDefaults88(row);
                                if (index == 0) {
                                    ConvertBanSettings(old, row);
                                } else if ((index == 8 || index == 9) && ConvU16(old + 1) == kConvResTypeNone) {
                                    row[0] = 1;
                                    ConvPut16(row + 1, index == 8 ? 652 : 624);
                                } else {
                                    // Keeps the enable byte, the type and the settings; mail
                                    // fields and interval come from the defaults.
                                    row[0] = old[0];
                                    std::memcpy(row + 1, old + 1, 2);
                                    CopyBanSettings(old, row);
                                }
                                return int(CONV_SUCCESS);
                            });
}

}  // namespace conv88
