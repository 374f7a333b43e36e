// Services of the store's load and save and of the conversion and validation
// that the start-up calls. Their owners build them; until they land, the
// stand-ins of pending_services.cpp answer for them.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/resources/resource_list.h"
#include "convert/validator.h"

// Conversion of files of older releases.
struct cConvHolder;
int ConvCreate(cConvHolder** holder);
int ConvCheckSource(cConvHolder** holder, const char* path, uint32_t* step, char* version, uint32_t versionSize);
int ConvRun(cConvHolder** holder, const char* source, const char* target, uint32_t step, bool* aborted, char* messages,
            uint32_t size);
void ConvErrorText(cConvHolder** holder, int result, char* text, uint32_t size, const char* version);
void ConvDestroy(cConvHolder** holder);
