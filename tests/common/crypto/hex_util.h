// Hexadecimal test data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads two hex digits per byte; a trailing odd digit is ignored.
inline std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Lower-case, high nibble first: 0xA5 gives a5.
inline std::string ToHex(const uint8_t* p, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

inline std::string ToHex(const std::vector<uint8_t>& v)
{
    return ToHex(v.data(), v.size());
}
