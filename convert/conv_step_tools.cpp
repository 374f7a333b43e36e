// Tools shared by the version steps.
#include "convert/conv_step_tools.h"

#include <algorithm>
#include <cstring>

// size must be at least 1. The text is cut so the last byte stays zero: with size 4, "ABCDE"
// becomes "ABC" and a zero.
void ConvSetText(uint8_t* field, uint32_t size, const char* text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), size - 1));
}

void ConvCopyText(uint8_t* to, const uint8_t* from, uint32_t size)
{
    // strnlen stops at size, so a source with no zero within size bytes is copied whole, with no
    // terminator.
    const size_t length = strnlen(reinterpret_cast<const char*>(from), size);
    std::memset(to, 0, size);
    std::memcpy(to, from, length);
}

uint16_t ConvWidenIpPortMarker(uint16_t value)
{
    // 253 maps to 0xFFFC, 254 to 0xFFFD and 255 to 0xFFFE.
    if (value >= 253 && value <= 255)
        return static_cast<uint16_t>(0xFFFC + (value - 253));
    return value;
}

void ConvWidenIpPortAt(uint8_t* p) { ConvPut16(p, ConvWidenIpPortMarker(ConvU16(p))); }

void ConvMoveStorageDrive(uint8_t* text)
{
    // Clearing bit 0x20 turns lower-case ASCII letters into upper case, so 'c' and 'C' both match.
    const uint8_t first = static_cast<uint8_t>(text[0] & ~0x20);
    if (first == 'C' || first == 'Z')
        std::memset(text, 0, 129);
    else if (first == 'D')
        text[0] = 'E';
}

namespace {

struct DefaultByte {
    uint16_t at;
    uint8_t value;
};
struct DefaultWord {
    uint16_t at;
    uint16_t value;
};
struct DefaultLong {
    uint16_t at;
    uint32_t value;
};

constexpr DefaultByte kIpPortBytes[] = {
    {1, 1},    {2, 2},    {4, 4},    {5, 1},   {9, 1},   {10, 35},  {25, 1},   {26, 35},  {42, 1},   {43, 6},
    {61, 1},   {62, 0},   {63, 1},   {64, 1},  {65, 1},  {66, 2},   {67, 1},   {68, 0},   {71, 1},   {106, 0},
    {107, 2},  {155, 20}, {159, 1},  {171, 20}, {188, 5}, {189, 10}, {190, 3},  {191, 70}, {192, 30}, {193, 1},
    {269, 2},  {278, 0},  {279, 1},  {280, 0},  {281, 5},
};
constexpr DefaultWord kIpPortWords[] = {
    {6, 0xFFFE},  {44, 0xFFFF}, {46, 1500}, {69, 256},   {83, 0xFFFE}, {86, 0xFFFE}, {98, 5},
    {100, 1},     {102, 10},    {104, 60},  {136, 1},    {160, 1500},  {186, 5000},  {194, 100},
    {272, 250},   {274, 120},   {276, 4095},
};
constexpr DefaultLong kIpPortLongs[] = {
    {53, 0xFFFFFFFF}, {75, 128}, {79, 128}, {90, 0xFFFFFFFF}, {94, 0xFFFFFFFF}, {163, 128}, {167, 128},
    {174, 0xFFFFFFFF},
};
constexpr uint32_t kTrfaAddrAt = 143;  // cTrfaAddrFilter, kind 1 (LOCALNET)

}  // namespace

// Zeroes the row, then writes the byte, little-endian word and long defaults at their offsets, and
// last sets the byte at kTrfaAddrAt.
void ConvIpPortDefaults87(uint8_t* row)
{
    std::memset(row, 0, kConvIpPortRow87);
    for (const DefaultByte& d : kIpPortBytes)
        row[d.at] = d.value;
    for (const DefaultWord& d : kIpPortWords)
        ConvPut16(row + d.at, d.value);
    for (const DefaultLong& d : kIpPortLongs)
        ConvPut32(row + d.at, d.value);
    row[kTrfaAddrAt] = 1;
}

void ConvVrrpDefaults88(uint8_t* row)
{
    std::memset(row, 0, kConvVrrpRow88);
    ConvPut16(row + 34, kConvNone16);
    row[38] = 100;
    row[39] = 1;
    row[40] = 1;
    // The four pairs of u16 fields lie at 71, 75, 79, 83 and at 88, 94, 100, 106.
    for (uint32_t i = 0; i < 4; ++i) {
        ConvPut16(row + 71 + 4 * i, kConvResTypeNone);
        ConvPut16(row + 88 + 6 * i, kConvResTypeNone);
    }
}

void ConvClearIpLbRow(uint8_t* row, ConvRemovedIpFn removed)
{
    for (uint32_t group = 0; group < 7; ++group) {
        for (uint32_t i = 0; i < 8; ++i) {
            // Group g starts at 73 + 48g and holds eight u16 numbers. The last field, group 6
            // number 7, is at 361 + 14 = 375.
            uint8_t* p = row + 73 + 48 * group + 2 * i;
            if (removed(ConvU16(p)))
                ConvPut16(p, kConvNone16);
        }
    }
}

void ConvClearAclRow(uint8_t* row, ConvRemovedIpFn removed)
{
    // Offsets 126 and 130 each hold a kind byte. Kind 3 keeps a u16 number two bytes later, and
    // clearing zeroes the kind, the next byte and that number.
    for (uint32_t at : {126u, 130u})
        if (row[at] == 3 && removed(ConvU16(row + at + 2)))
            std::memset(row + at, 0, 4);
}
