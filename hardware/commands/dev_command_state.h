// The device selection of the DEV: commands, kept in the session's command
// state: the mode (selectKind), the slot (work8), the kind (work9), the kind
// index range (index..last), the device numbers (first..work10) and the
// count of devices shown (work5).
#pragma once

#include <cstdint>

constexpr uint32_t kDevSelectOne = 0;
constexpr uint32_t kDevSelectKind = 5;
constexpr uint32_t kDevSelectAll = 6;
constexpr uint32_t kDevMaxNumber = 255;

// The kinds in the order of every listing of all devices (BRI2 is not in it).
constexpr uint32_t kDevDisplayKinds = 27;
extern const uint32_t kDevDisplayOrder[kDevDisplayKinds];
