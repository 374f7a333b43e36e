// Rows that describe the "par:val" parameters of a command: the keyword the
// setter matches, the help line the parameter help lists, and where the
// value is stored.
#pragma once

#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct CliParamDesc {
    const char* keyword;  // with its colon; null ends a table
    const char* help;     // may be null
    uint16_t owner;       // block of the value: port type or table id; the resource type on "DESCR:"
    uint16_t paramId;     // 0 on group and separator rows
    uint8_t section;      // 0 for none
};
#pragma pack(pop)

// Keywords of the rows that only separate groups in the listings.
inline constexpr char kCliParamSeparator[] = "----------";
inline constexpr char kCliParamBlankSeparator[] = "          ";

inline bool CliIsParamSeparator(const CliParamDesc& row)
{
    return row.keyword && (std::strcmp(row.keyword, kCliParamSeparator) == 0 ||
                           std::strcmp(row.keyword, kCliParamBlankSeparator) == 0);
}
