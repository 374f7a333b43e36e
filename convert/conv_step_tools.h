// Small tools the version steps share: little-endian field access, the
// check of a single record's old length, the table rebuild over a work
// table, the Ip port number markers and the IP port default row.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "convert/conv_framework.h"

inline uint16_t ConvU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ConvU32(const uint8_t* p) { return ConvU16(p) | uint32_t(ConvU16(p + 2)) << 16; }
inline void ConvPut16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void ConvPut32(uint8_t* p, uint32_t v)
{
    ConvPut16(p, v & 0xFFFF);
    ConvPut16(p + 2, v >> 16);
}

inline constexpr uint16_t kConvNone16 = 0xFFFE;
inline constexpr uint16_t kConvResTypeNone = 512;

// A single record of the old layout: record length size + 4, data length size.
inline bool ConvIsOldRecord(uint32_t recordLength, uint32_t dataLength, uint32_t size)
{
    return recordLength == size + 4 && dataLength == size;
}

// Points a step's work pointer at its work state while the step runs.
template <typename W>
class ConvWorkScope {
public:
    ConvWorkScope(W*& pointer, W* work) : m_pointer(pointer) { m_pointer = work; }
    ~ConvWorkScope() { m_pointer = nullptr; }
    ConvWorkScope(const ConvWorkScope&) = delete;
    ConvWorkScope& operator=(const ConvWorkScope&) = delete;

private:
    W*& m_pointer;
};

// A single record of OldSize bytes copied into a zeroed record of NewSize
// bytes, changed by fix(bytes) and appended; 10 for another length.
template <uint32_t OldSize, uint32_t NewSize = OldSize, typename Fix>
int ConvResizeRecord(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength, const uint8_t* data,
                     uint32_t dataLength, Fix fix)
{
    static_assert(NewSize >= OldSize);
    if (!ConvIsOldRecord(recordLength, dataLength, OldSize))
        return CONV_BAD_SOURCE;
    uint8_t block[NewSize] = {};
    std::memcpy(block, data, OldSize);
    fix(block);
    return ConvAppendRecord(conv, out, id, block, NewSize);
}

// Copies a zero-terminated text of at most size bytes, the rest zero.
void ConvCopyText(uint8_t* to, const uint8_t* from, uint32_t size);
// Writes text into a field of size bytes (cut to size - 1), the rest zero.
void ConvSetText(uint8_t* field, uint32_t size, const char* text);
// Zeroes the bytes first..last.
inline void ConvZero(uint8_t* p, uint32_t first, uint32_t last) { std::memset(p + first, 0, last - first + 1); }

// 253, 254 and 255 become 0xFFFC, 0xFFFD and 0xFFFE; other values stay.
uint16_t ConvWidenIpPortMarker(uint16_t value);
void ConvWidenIpPortAt(uint8_t* p);

// A video storage directory text of 129 bytes: drives C: and Z: are gone
// (the text is emptied), D: became E:.
void ConvMoveStorageDrive(uint8_t* text);

// The IP port row of the 8.7 layout (319 bytes) that a new Ip port gets.
inline constexpr uint32_t kConvIpPortRow87 = 319;
void ConvIpPortDefaults87(uint8_t* row);

// The VRRP router row of 8.8 (113 bytes) that a new router gets.
inline constexpr uint32_t kConvVrrpRow88 = 113;
void ConvVrrpDefaults88(uint8_t* row);

// Whether an Ip resource number is one that the step removes.
using ConvRemovedIpFn = bool (*)(uint16_t number);
// Load balancing rows (409 bytes): RES1..RES56 naming a removed resource
// become 0xFFFE.
void ConvClearIpLbRow(uint8_t* row, ConvRemovedIpFn removed);
// Access list rows: SRES and DRES of kind Ip naming a removed resource
// become any.
void ConvClearAclRow(uint8_t* row, ConvRemovedIpFn removed);

// Gathers the rows of one record of a table into the work table (sized on
// first use to oldRows rows of oldRowSize bytes) and, when the record holds
// the table's last row (last row oldRows - 1, or with byCapacity the
// record's capacity equal to its last row + 1), builds newRows rows of
// newRowSize bytes, each zeroed and then filled by convert(row, old, new)
// with old null past the old rows, and writes them in pieces.
template <typename Fn>
int ConvRebuildTable(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength, const uint8_t* data,
                     uint32_t dataLength, std::vector<uint8_t>& work, uint32_t oldRowSize, uint32_t oldRows,
                     uint32_t newRowSize, uint32_t newRows, Fn convert, bool byCapacity = false)
{
    if (work.size() != size_t(oldRowSize) * oldRows)
        work.assign(size_t(oldRowSize) * oldRows, 0);
    ConvTableWork table{work.data(), oldRowSize, oldRows};
    ConvTableHead head{};
    int rc = ConvGatherRows(table, recordLength, data, dataLength, &head);
    if (rc != CONV_SUCCESS)
        return rc;
    const bool complete = byCapacity ? uint32_t(head.capacity) == uint32_t(head.last) + 1 : head.last == oldRows - 1;
    if (!complete)
        return CONV_SUCCESS;
    std::vector<uint8_t> rows(size_t(newRowSize) * newRows, 0);
    for (uint32_t row = 0; row < newRows; ++row) {
        const uint8_t* old = row < oldRows ? work.data() + size_t(row) * oldRowSize : nullptr;
        rc = convert(row, old, rows.data() + size_t(row) * newRowSize);
        if (rc != CONV_SUCCESS)
            return rc;
    }
    return ConvWriteTable(conv, out, id, head.active, rows.data(), newRowSize, newRows);
}

// Rebuild of a table whose rows keep their size and count: each row is
// copied and then patched in place by patch(row, bytes).
template <typename Fn>
int ConvPatchTable(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength, const uint8_t* data,
                   uint32_t dataLength, std::vector<uint8_t>& work, uint32_t rowSize, uint32_t rows, Fn patch)
{
    return ConvRebuildTable(conv, out, id, recordLength, data, dataLength, work, rowSize, rows, rowSize, rows,
                            [&](uint32_t row, const uint8_t* old, uint8_t* neu) {
                                std::memcpy(neu, old, rowSize);
                                patch(row, neu);
                                return int(CONV_SUCCESS);
                            });
}

// Tables whose only change is that the u16 Ip numbers at the offsets that
// name a removed resource become 0xFFFE.
template <uint32_t RowSize, uint32_t Rows, uint16_t... Offsets>
int ConvClearIpTable(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength, const uint8_t* data,
                     uint32_t dataLength, std::vector<uint8_t>& work, ConvRemovedIpFn removed)
{
    return ConvPatchTable(conv, out, id, recordLength, data, dataLength, work, RowSize, Rows,
                          [removed](uint32_t, uint8_t* row) {
                              auto clear = [removed](uint8_t* p) {
                                  if (removed(ConvU16(p)))
                                      ConvPut16(p, kConvNone16);
                              };
                              (clear(row + Offsets), ...);
                          });
}

// A resource block: its id is the resource type and its 87 data bytes are
// {u16 number; u16 port index; byte active; byte subtype; description[80]; byte}.
inline constexpr uint32_t kConvResourceData = 87;
inline constexpr uint32_t kConvResNumberAt = 0;
inline constexpr uint32_t kConvResPortAt = 2;
inline constexpr uint32_t kConvResActiveAt = 4;
inline constexpr uint32_t kConvResSubtypeAt = 5;
inline bool ConvIsResourceBlock(uint16_t id) { return id >= 513 && id <= 753; }
inline bool ConvIsPortBlock(uint16_t id) { return id >= 129 && id <= 254; }
