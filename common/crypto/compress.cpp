#include "common/crypto/compress.h"

#include <ucl/ucl.h>

namespace {

struct CmpState {
    bool initialised = false;
    int lastCode = 0;
};

CmpState g_cmp;

constexpr int kCompressionLevel = 6;

constexpr const char* kCmpResultTexts[] = {
    "UCL ervice not initialized.",
    "Successful operation.",
    "Error during initalisation operation.",
    "Error during compression operation.",
    "Error during decompression operation.",
    "Not compressible block.",
    "Decompressed block length is not equal to the expected one.",
};

struct UclCodeRow {
    int code;
    const char* text;
};

constexpr UclCodeRow kUclCodeTexts[] = {
    {UCL_E_ERROR, "Unknown error."},
    {UCL_E_INVALID_ARGUMENT, "Invalid function call argument."},
    {UCL_E_OUT_OF_MEMORY, "Out of memory."},
    {UCL_E_NOT_COMPRESSIBLE, "Not compressible data."},
    {UCL_E_INPUT_OVERRUN, "Input overrun."},
    {UCL_E_OUTPUT_OVERRUN, "Output overrun."},
    {UCL_E_LOOKBEHIND_OVERRUN, "Lookbehind overrun."},
    {UCL_E_EOF_NOT_FOUND, "End of file/buffer not found."},
    {UCL_E_INPUT_NOT_CONSUMED, "Input not consumed."},
    {UCL_E_OVERLAP_OVERRUN, "Overlap overrun."},
};

} // namespace

int CmpInit()
{
    if (g_cmp.initialised)
        return kCmpOk;
    const int r = ucl_init();
    if (r != UCL_E_OK) {
        g_cmp.lastCode = r;
        return kCmpInitFailed;
    }
    g_cmp.initialised = true;
    return kCmpOk;
}

void CmpTerm()
{
    g_cmp.initialised = false;
}

int CmpCompress(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* outLength,
                uint32_t* info)
{
    if (!g_cmp.initialised)
        return kCmpNotInitialised;
    if (info != nullptr)
        *info = 0;
    // The library writes without bounds: refuse a room below its bound.
    if ((in == nullptr && length != 0) || out == nullptr || outLength == nullptr ||
        *outLength < CmpCompressBound(length)) {
        g_cmp.lastCode = UCL_E_INVALID_ARGUMENT;
        return kCmpCompressError;
    }
    ucl_uint produced = *outLength;
    const int r = ucl_nrv2b_99_compress(const_cast<uint8_t*>(in), length, out, &produced, nullptr, kCompressionLevel,
                                        nullptr, nullptr);
    g_cmp.lastCode = r;
    if (r != UCL_E_OK)
        return kCmpCompressError;
    *outLength = static_cast<uint32_t>(produced);
    return (produced < length) ? kCmpOk : kCmpNotCompressible;
}

int CmpDecompress(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* outLength)
{
    if (!g_cmp.initialised)
        return kCmpNotInitialised;
    if (in == nullptr || out == nullptr || outLength == nullptr) {
        g_cmp.lastCode = UCL_E_INVALID_ARGUMENT;
        return kCmpDecompressError;
    }
    ucl_uint produced = *outLength;
    const int r = ucl_nrv2b_decompress_safe_8(const_cast<uint8_t*>(in), length, out, &produced, nullptr);
    g_cmp.lastCode = r;
    *outLength = static_cast<uint32_t>(produced);
    return (r == UCL_E_OK) ? kCmpOk : kCmpDecompressError;
}

int CmpDecompressExact(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* outLength,
                       uint32_t expected)
{
    const int r = CmpDecompress(in, length, out, outLength);
    if (r != kCmpOk)
        return r;
    return (*outLength == expected) ? kCmpOk : kCmpLengthMismatch;
}

const char* CmpResultText(int code)
{
    if (code < 0 || code >= int(sizeof kCmpResultTexts / sizeof kCmpResultTexts[0]))
        return "Unknown return code.";
    return kCmpResultTexts[code];
}

const char* CmpUclErrorText(int libraryCode)
{
    for (const UclCodeRow& row : kUclCodeTexts) {
        if (row.code == libraryCode)
            return row.text;
    }
    return "Unknown error code.";
}

int CmpLastLibraryCode()
{
    return g_cmp.lastCode;
}
