// Product, version and notice texts shown by the banner and the version
// display.
#pragma once

#include <cstdint>

// Product name, version, build and branch into a buffer of size bytes,
// terminated; returns the length written (0 for a missing buffer).
uint32_t SysProductText(char* out, uint32_t size);
// SysProductText followed by the release date.
uint32_t SysVersionText(char* out, uint32_t size);
// The maker's notice line shown under the banner.
const char* SysNoticeText();
