// Product, version and notice texts shown by the banner and the version
// display.
#pragma once

#include <cstdint>

// Product name, version, build and branch into a buffer of size bytes,
// terminated; returns the length written (0 for a missing buffer).
uint32_t ProductVersionText(char* out, uint32_t size);
// ProductVersionText followed by the release date.
uint32_t ProductVersionDateText(char* out, uint32_t size);
// The maker's notice line shown under the banner.
const char* ProductNoticeText();

// The version of the editor itself.
inline constexpr char kEditorVersionText[] = "v. 2108    - 13/02/2020";
