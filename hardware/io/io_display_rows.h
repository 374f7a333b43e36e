// Pieces shared by the parameter displays of the I/O resources.
#pragma once

#include <cstdint>

// The NO / YES name of a flag, as a formatter of the display rows.
const char* IoNoYesText(uint32_t value, char* buffer, uint32_t size);
