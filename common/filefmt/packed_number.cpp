/*
 * Packs two digit strings, a counted byte field and a trailing byte field into one record and
 * unpacks any of those parts again. BcdPackNumbers checks every length and the room before it
 * writes, then clears the room and ORs the digit nibbles into it. BcdUnpackNumbers reads the two
 * counts from byte 0 and the counted length after the digits, checks them against the record
 * length, and fills only the outputs whose buffers are given. The four single-part wrappers each
 * pass one output and leave allFlag off.
 */
#include "common/filefmt/packed_number.h"

#include <algorithm>
#include <cstring>

namespace {

// Two digits a byte, rounded up: 3 and 4 digits take 4 bytes, and the last low nibble stays zero.
uint32_t DigitBytes(uint32_t count1, uint32_t count2)
{
    return (count1 + count2 + 1) / 2;
}

// Digit k sits in byte k / 2, even k in the high nibble, the order BcdPackNumbers writes them in.
uint8_t NibbleAt(const uint8_t* digits, uint32_t k)
{
    const uint8_t b = digits[k / 2];
    return (k % 2 == 0) ? static_cast<uint8_t>(b >> 4) : static_cast<uint8_t>(b & 0x0F);
}

// Digit k (over both numbers) of a record as a character 0x30 + nibble.
bool UnpackDigits(const uint8_t* digits, uint32_t start, uint32_t count, char* out,
                  uint32_t* size)
{
    // The room must hold the longest number (15) whatever count is; the whole room is cleared, so
    // bytes past the digits read as zero.
    if (size == nullptr || *size < kBcdMaxDigits)
        return false;
    std::memset(out, 0, *size);
    for (uint32_t i = 0; i < count; ++i)
        out[i] = static_cast<char>(NibbleAt(digits, start + i) | 0x30);
    *size = count;
    return true;
}

} // namespace

int BcdPackNumbers(const char* first, uint32_t count1, const char* second, uint32_t count2,
                   const uint8_t* counted, uint32_t countedLen, const uint8_t* trailer,
                   uint32_t trailerLen, uint8_t* out, uint32_t* length)
{
    if (out == nullptr || length == nullptr)
        return 0;
    if ((count1 != 0 && first == nullptr) || (count2 != 0 && second == nullptr) ||
        (countedLen != 0 && counted == nullptr) || (trailerLen != 0 && trailer == nullptr))
        return 0;
    if (count1 > kBcdMaxDigits || count2 > kBcdMaxDigits || countedLen > kBcdMaxCounted ||
        trailerLen > kBcdMaxTrailer)
        return 0;
    const uint32_t digitBytes = DigitBytes(count1, count2);
    // Count byte, digit bytes, counted-length byte, counted and trailer bytes: at the limits 1 +
    // 15 + 1 + 15 + 16 = 48, kBcdMaxRecord. For counts 3 and 4, two counted bytes and no trailer,
    // the total is 8.
    const uint32_t total = 1 + digitBytes + 1 + countedLen + trailerLen;
    if (total > *length)
        return 0;

    // Clearing comes after every check, so a refused call leaves out as it was, and it lets the
    // loop OR each nibble into a zero byte.
    std::memset(out, 0, *length);
    // count1 takes the low nibble and count2 the high one; the checks above keep both within 15.
    out[0] = static_cast<uint8_t>(count1 | (count2 << 4));
    for (uint32_t k = 0; k < count1 + count2; ++k) {
        const char c = (k < count1) ? first[k] : second[k - count1];
        // Only the low nibble of the character less '0' is kept; a non-digit character is not
        // refused.
        const uint8_t v = static_cast<uint8_t>((c - '0') & 0x0F);
        out[1 + k / 2] |= (k % 2 == 0) ? static_cast<uint8_t>(v << 4) : v;
    }
    uint32_t pos = 1 + digitBytes;
    out[pos++] = static_cast<uint8_t>(countedLen);
    if (countedLen != 0)
        std::memcpy(out + pos, counted, countedLen);
    pos += countedLen;
    if (trailerLen != 0)
        std::memcpy(out + pos, trailer, trailerLen);
    *length = pos + trailerLen;
    return 1;
}

int BcdUnpackNumbers(const uint8_t* record, uint32_t length, char* first, uint32_t* firstSize,
                     char* second, uint32_t* secondSize, uint8_t* counted, uint32_t* countedSize,
                     uint8_t* trailer, uint32_t* trailerSize, bool allFlag)
{
    if (record == nullptr || length < 2)
        return 0;
    const uint32_t count1 = record[0] & 0x0F;
    const uint32_t count2 = record[0] >> 4;
    const uint32_t countPos = 1 + DigitBytes(count1, count2);
    // The counted-length byte must lie inside the record; a record of only the count byte and
    // digits is refused.
    if (countPos >= length)
        return 0;
    const uint32_t countedLen = record[countPos];
    const uint32_t trailerPos = countPos + 1 + countedLen;
    // The declared counted bytes must fit; whatever follows them up to length is the trailer,
    // possibly empty.
    if (trailerPos > length)
        return 0;
    const uint8_t* digits = record + 1;

    // Outputs are filled in order, so a refusal on a later one returns 0 with the earlier buffers
    // already written.
    if (first != nullptr && !UnpackDigits(digits, 0, count1, first, firstSize))
        return 0;
    if (second != nullptr && !UnpackDigits(digits, count1, count2, second, secondSize))
        return 0;
    if (counted != nullptr) {
        if (countedSize == nullptr || *countedSize < kBcdMaxCounted)
            return 0;
        std::memset(counted, 0, *countedSize);
        // The length byte may declare up to 255, but at most 15 bytes are copied; the trailer
        // still starts after all the declared bytes.
        const uint32_t n = std::min(countedLen, kBcdMaxCounted);
        std::memcpy(counted, record + countPos + 1, n);
        *countedSize = n;
    }
    if (trailer != nullptr) {
        if (trailerSize == nullptr || *trailerSize < kBcdMaxTrailer)
            return 0;
        std::memset(trailer, 0, *trailerSize);
        const uint32_t n = std::min(length - trailerPos, kBcdMaxTrailer);
        std::memcpy(trailer, record + trailerPos, n);
        *trailerSize = n;
        // Besides the size going to 0, the copied bytes are cleared again, so the buffer reads all
        // zero.
        if (allFlag && count1 == 0 && count2 == 0 && countedLen == 0 && BcdIsUnset(trailer, n)) {
            std::memset(trailer, 0, n);
            *trailerSize = 0;
        }
    }
    return 1;
}

int BcdUnpackFirst(const uint8_t* record, uint32_t length, char* out, uint32_t* size)
{
    // A null out is refused here, while BcdUnpackNumbers alone would skip it and return 1.
    if (out == nullptr)
        return 0;
    return BcdUnpackNumbers(record, length, out, size, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, false);
}

int BcdUnpackSecond(const uint8_t* record, uint32_t length, char* out, uint32_t* size)
{
    if (out == nullptr)
        return 0;
    return BcdUnpackNumbers(record, length, nullptr, nullptr, out, size, nullptr, nullptr, nullptr,
                            nullptr, false);
}

int BcdUnpackCounted(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t* size)
{
    if (out == nullptr)
        return 0;
    return BcdUnpackNumbers(record, length, nullptr, nullptr, nullptr, nullptr, out, size, nullptr,
                            nullptr, false);
}

int BcdUnpackTrailer(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t* size)
{
    if (out == nullptr)
        return 0;
    return BcdUnpackNumbers(record, length, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            out, size, false);
}

bool BcdIsUnset(const uint8_t* bytes, uint32_t length)
{
    return bytes != nullptr && length >= 4 && bytes[0] == 0xFF && bytes[1] == 0xFF &&
           bytes[2] == 0xFF && bytes[3] == 0xFF;
}
