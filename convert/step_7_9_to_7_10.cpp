// Conversion from release 7.9 to 7.10: two values of the telephony system
// and TCP settings raised to their new minimum; everything else is copied.
#include <cstring>

#include "convert/conv_framework.h"
#include "convert/conv_step_tools.h"

namespace {

constexpr uint32_t kCtiSysFlagAt = 913;
constexpr uint32_t kTcpWindowAt = 15;
constexpr uint16_t kTcpWindowMin = 8192;

// The record copied with fix(bytes) applied; 10 when it is shorter than
// minimum data bytes.
template <typename Fix>
int PatchRecord(cCfgConverter& conv, ConvOutput& out, uint16_t id, const uint8_t* data, uint32_t dataLength,
                uint32_t minimum, Fix fix)
{
    if (dataLength < minimum || dataLength > kConvBlockSize)
        return CONV_BAD_SOURCE;
    uint8_t block[kConvBlockSize];
    std::memcpy(block, data, dataLength);
    fix(block);
    return ConvAppendRecord(conv, out, id, block, dataLength);
}

int ConvertCtiSys(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t, const uint8_t* data,
                  uint32_t dataLength)
{
    return PatchRecord(conv, out, id, data, dataLength, kCtiSysFlagAt + 1, [](uint8_t* b) {
        if (b[kCtiSysFlagAt] == 0)
            b[kCtiSysFlagAt] = 1;
    });
}

int ConvertTcp(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t, const uint8_t* data, uint32_t dataLength)
{
    return PatchRecord(conv, out, id, data, dataLength, kTcpWindowAt + 2, [](uint8_t* b) {
        if (ConvU16(b + kTcpWindowAt) < kTcpWindowMin)
            ConvPut16(b + kTcpWindowAt, kTcpWindowMin);
    });
}

constexpr ConvBlockRow kRows[] = {
    {"CTISYS", 174, ConvertCtiSys},
    {"TCP", 152, ConvertTcp},
    {nullptr, 0, nullptr},
};

constexpr ConvStepDef kStep = {7, 10, kRows};

}  // namespace

int ConvStep79To710(cCfgConverter& conv, cFile& source, cFile& target)
{
    return ConvRunStandardStep(conv, source, target, kStep);
}
