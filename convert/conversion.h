// Conversion of configuration files of older releases, as the start-up calls
// it: create, check the source, run the chain of version steps, then destroy.
#pragma once

#include <cstdint>

class cFile;
struct cCfgConverter;
using cConvHolder = cCfgConverter;
int ConvCreate(cConvHolder** holder);
int ConvCheckSource(cConvHolder** holder, const char* path, uint32_t* step, char* version, uint32_t versionSize);
// The target is the file the caller made for the result, open for reading and
// writing; the run writes it through that descriptor only.
int ConvRun(cConvHolder** holder, const char* source, cFile& target, uint32_t step, bool* aborted, char* messages,
            uint32_t size);
void ConvErrorText(cConvHolder** holder, int result, char* text, uint32_t size, const char* version);
void ConvDestroy(cConvHolder** holder);
