#include "common/crypto/compress.h"

#include <ucl/ucl.h>

#include <cstddef>
#include <cstdlib>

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

// The compressor allocates its work areas (about 1 MB) on every call and
// gives them back at its end; the C library returns blocks that large to
// the kernel each time. The blocks freed are kept here and handed out again
// for the next request of the same size class (the next power of two): some
// of the areas are sized by the input, and blocks kept by their exact size
// would fill every place with sizes never asked for again. The compressor sets
// up what it reads of them, so its output does not depend on their reuse.
struct WorkBlock {
    ucl_uint size;
    void* data;
};

constexpr size_t kKeptBlocks = 16;
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(ucl_uint) ? alignof(std::max_align_t) : sizeof(ucl_uint);

WorkBlock g_kept[kKeptBlocks] = {};
size_t g_keptCount = 0;

// The size class of a request: the next power of two, at least a page.
ucl_uint SizeClass(ucl_uint size)
{
    ucl_uint rounded = 4096;
    while (rounded < size && rounded <= (ucl_uint(-1) >> 1))
        rounded <<= 1;
    return rounded < size ? size : rounded;
}

ucl_voidp __UCL_CDECL KeptAlloc(ucl_uint request)
{
    const ucl_uint size = SizeClass(request);
    for (size_t i = 0; i < g_keptCount; ++i) {
        if (g_kept[i].size != size)
            continue;
        void* data = g_kept[i].data;
        g_kept[i] = g_kept[--g_keptCount];
        return data;
    }
    auto* raw = static_cast<unsigned char*>(std::malloc(size_t(size) + kHeader));
    if (raw == nullptr)
        return nullptr;
    *reinterpret_cast<ucl_uint*>(raw) = size;
    return raw + kHeader;
}

void __UCL_CDECL KeptFree(ucl_voidp data)
{
    if (data == nullptr)
        return;
    unsigned char* raw = static_cast<unsigned char*>(data) - kHeader;
    if (g_keptCount < kKeptBlocks) {
        g_kept[g_keptCount++] = {*reinterpret_cast<ucl_uint*>(raw), data};
        return;
    }
    std::free(raw);
}

void ReleaseKept()
{
    while (g_keptCount > 0)
        std::free(static_cast<unsigned char*>(g_kept[--g_keptCount].data) - kHeader);
}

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
    ucl_set_malloc_hooks(KeptAlloc, KeptFree);
    g_cmp.initialised = true;
    return kCmpOk;
}

void CmpTerm()
{
    g_cmp.initialised = false;
    ReleaseKept();
}

void CmpReleaseWorkAreas()
{
    ReleaseKept();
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
