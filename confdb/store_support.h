// Support services the store relies on: the clock, the fatal-error exit and
// text comparison.
#pragma once

#include <cstdint>

#include "common/os/calendar.h"
#include "common/os/fatal_error.h"
#include "common/os/out_of_memory.h"
#include "common/text/text_utils.h"

// Fatal-error code of a block or table whose memory was refused.
constexpr uint32_t kFatalNoMemory = kOsFatalNoMemory;
