/*
 * Computes the FCS-16 check sequence. Single bytes use one lookup table, and runs of eight bytes
 * use eight sliced tables; all tables are built at compile time. cFcs16 holds the running value.
 * The free functions seal a record by writing the complemented value into its last two bytes, and
 * check a record by testing the residue over all of it.
 */
#include "common/filefmt/fcs16.h"

#include <array>
#include <cstddef>

namespace {

// The 256-entry lookup table of the reflected polynomial 0x8408.
constexpr std::array<uint16_t, 256> MakeFcs16Table()
{
    std::array<uint16_t, 256> table{};
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t v = b;
        for (int bit = 0; bit < 8; ++bit)
            v = (v & 1) ? (v >> 1) ^ 0x8408 : v >> 1;
        table[b] = static_cast<uint16_t>(v);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kFcs16Table = MakeFcs16Table();
// Two entries of the built table, checked at compile time.
static_assert(kFcs16Table[1] == 0x1189 && kFcs16Table[255] == 0x0F78);

// Eight bytes in one step: table k gives the value of a byte followed by k
// zero bytes.
constexpr std::array<std::array<uint16_t, 256>, 8> MakeSlicedTables()
{
    std::array<std::array<uint16_t, 256>, 8> tables{};
    tables[0] = MakeFcs16Table();
    for (std::size_t k = 1; k < 8; ++k)
        for (uint32_t b = 0; b < 256; ++b) {
            const uint16_t v = tables[k - 1][b];
            // Feeding v one zero byte moves it on by one byte, so table k holds byte b's effect
            // when k zero bytes follow it.
            tables[k][b] = static_cast<uint16_t>((v >> 8) ^ tables[0][v & 0xFF]);
        }
    return tables;
}

constexpr std::array<std::array<uint16_t, 256>, 8> kSliced = MakeSlicedTables();

} // namespace

uint16_t CrcFcs16Step(uint16_t fcs, uint8_t byte)
{
    return static_cast<uint16_t>((fcs >> 8) ^ kFcs16Table[(fcs ^ byte) & 0xFF]);
}

uint16_t cFcs16::AddByte(uint8_t byte)
{
    m_fcs = CrcFcs16Step(m_fcs, byte);
    return m_fcs;
}

uint16_t cFcs16::AddBytes(const void* data, uint32_t length)
{
    const auto* p = static_cast<const uint8_t*>(data);
    if (p == nullptr)
        return m_fcs;
    uint16_t fcs = m_fcs;
    for (; length >= 8; length -= 8, p += 8) {
        // Only the first two bytes overlap the 16-bit running value. Byte i then goes through
        // table 7 - i, which is the number of bytes after it in the group.
        const uint16_t low = static_cast<uint16_t>(fcs ^ (p[0] | (p[1] << 8)));
        fcs = static_cast<uint16_t>(kSliced[7][low & 0xFF] ^ kSliced[6][low >> 8] ^ kSliced[5][p[2]] ^
                                    kSliced[4][p[3]] ^ kSliced[3][p[4]] ^ kSliced[2][p[5]] ^ kSliced[1][p[6]] ^
                                    kSliced[0][p[7]]);
    }
    // The 0 to 7 bytes left over are processed one at a time.
    for (uint32_t i = 0; i < length; ++i)
        fcs = CrcFcs16Step(fcs, p[i]);
    m_fcs = fcs;
    return m_fcs;
}

uint16_t Fcs16Of(const void* data, uint32_t length)
{
    cFcs16 fcs;
    fcs.Init();
    fcs.AddBytes(data, length);
    return fcs.Final();
}

uint16_t Fcs16SealRecord(void* record, uint32_t n)
{
    auto* p = static_cast<uint8_t*>(record);
    // A record shorter than 2 bytes is not written, and the result is 0.
    if (p == nullptr || n < 2)
        return 0;
    const uint16_t value = Fcs16Of(p, n - 2);
    p[n - 2] = static_cast<uint8_t>(value & 0xFF);
    p[n - 1] = static_cast<uint8_t>(value >> 8);
    return value;
}

bool Fcs16IsRecordGood(const void* record, uint32_t n)
{
    if (record == nullptr || n < 2)
        return false;
    cFcs16 fcs;
    fcs.Init();
    // When the stored FCS is included in the run, a correct record leaves the fixed residue
    // 0xF0B8, not zero.
    fcs.AddBytes(record, n);
    return fcs.IsGood();
}
