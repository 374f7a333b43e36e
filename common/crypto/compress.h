// Compression service over the UCL library: NRV2B at level 6 and the safe
// NRV2B expander with an 8-bit bit buffer. One process-wide state; every
// failure is a result code of the service.
#pragma once

#include <cstdint>

enum CmpResult : int {
    kCmpNotInitialised = 0,
    kCmpOk = 1,
    kCmpInitFailed = 2,
    kCmpCompressError = 3,
    kCmpDecompressError = 4,
    kCmpNotCompressible = 5,
    kCmpLengthMismatch = 6,
};

// Room the compressor needs for input that does not compress.
inline constexpr uint64_t CmpCompressBound(uint32_t length)
{
    return uint64_t(length) + length / 8 + 256;
}

// kCmpOk, also when already initialised; kCmpInitFailed when the library
// refuses (may be retried).
int CmpInit();
// Ends the service and frees the work areas kept between compressions.
void CmpTerm();
// Frees the kept work areas; the next compression allocates them anew.
void CmpReleaseWorkAreas();
// *outLength is the room on entry (at least CmpCompressBound(length), else
// refused as a compression error) and the compressed length on return.
// kCmpOk only when the compressed form is shorter than the input.
int CmpCompress(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* outLength,
                uint32_t* info = nullptr);
// *outLength is the room on entry and the expanded length on return; the
// expander never writes past the room.
int CmpDecompress(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* outLength);
int CmpDecompressExact(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* outLength,
                       uint32_t expected);
const char* CmpResultText(int code);
const char* CmpUclErrorText(int libraryCode);
// Last code returned by the library (for diagnosis).
int CmpLastLibraryCode();
