// Numeric field access at the width of the field.
#include "confdb/resources/field_access.h"

#include <cstring>

#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"

namespace {

// Room for any field the reads are asked for; a wider one answers 16.
constexpr uint32_t kMaxWidth = 4;

// The read gets a zeroed four-byte buffer and a room of four, and leaves in length the width it
// filled. Only that many bytes are copied into the lowest-addressed bytes of a zeroed v: a
// two-byte field holding 0x34 0x12 yields 0x1234 on a little-endian host, with the upper half
// zero.
template <class Read>
int ReadValue(Read read, uint32_t* value)
{
    uint8_t bytes[kMaxWidth] = {};
    uint32_t length = kMaxWidth;
    int result = read(bytes, &length);
    if (result != 0)
        return result;
    uint32_t v = 0;
    memcpy(&v, bytes, length);
    // value may be null, so a caller can test only whether the field reads.
    if (value)
        *value = v;
    return 0;
}

// The field's width: a read with no room answers 16 with the width.
template <class Read>
int WidthOf(Read read, uint32_t* width)
{
    // Room is given as zero so that the store answers with the width instead of data. Success is
    // accepted as well as CFG_INVALID_LENGTH, and any other code is passed back.
    uint8_t probe[kMaxWidth];
    uint32_t length = 0;
    int result = read(probe, &length);
    if (result != CFG_INVALID_LENGTH && result != 0)
        return result;
    // A zero width, or one over four, is refused, so a write never hands the store more bytes than
    // a uint32_t holds.
    if (length == 0 || length > kMaxWidth)
        return CFG_INVALID_LENGTH;
    *width = length;
    return 0;
}

}  // namespace

int PortReadValue(uint16_t port, uint16_t paramId, uint32_t* value)
{
    return ReadValue([&](void* b, uint32_t* l) { return PortGetParam(port, paramId, b, l); }, value);
}

// The width is probed first and the address of value is passed with it, so only the first width
// bytes of value in memory are stored: width 2 and value 0x12345 store 0x2345 on a little-endian
// host.
int PortWriteValue(uint16_t port, uint16_t paramId, uint32_t value)
{
    uint32_t width = 0;
    int result = WidthOf([&](void* b, uint32_t* l) { return PortGetParam(port, paramId, b, l); }, &width);
    if (result != 0)
        return result;
    return PortSetParam(port, paramId, &value, &width);
}

int TabReadValue(uint32_t table, uint32_t row, uint16_t column, uint32_t* value)
{
    return ReadValue([&](void* b, uint32_t* l) { return TabGetParam(table, row, column, b, l); }, value);
}

int TabWriteValue(uint32_t table, uint32_t row, uint16_t column, uint32_t value)
{
    uint32_t width = 0;
    int result = WidthOf([&](void* b, uint32_t* l) { return TabGetParam(table, row, column, b, l); }, &width);
    if (result != 0)
        return result;
    return TabSetParam(table, row, column, &value, &width);
}

// On success the value is cut to 16 bits. A failed read also gives kPortNone, so callers cannot
// tell a failure from a stored kPortNone.
uint16_t PortReadIndex(uint16_t port, uint16_t paramId)
{
    uint32_t value = kPortNone;
    return PortReadValue(port, paramId, &value) == 0 ? static_cast<uint16_t>(value) : kPortNone;
}
