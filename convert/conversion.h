// Conversion of configuration files of older releases, as the start-up calls
// it: create, check the source, run the chain of version steps, then destroy.
#pragma once

#include <cstdint>

struct cCfgConverter;
using cConvHolder = cCfgConverter;
int ConvCreate(cConvHolder** holder);
int ConvCheckSource(cConvHolder** holder, const char* path, uint32_t* step, char* version, uint32_t versionSize);
int ConvRun(cConvHolder** holder, const char* source, const char* target, uint32_t step, bool* aborted, char* messages,
            uint32_t size);
void ConvErrorText(cConvHolder** holder, int result, char* text, uint32_t size, const char* version);
void ConvDestroy(cConvHolder** holder);
