// Result codes of the configuration store that code at every layer returns
// and checks; confdb/cfg_error.h names them for the store and holds their
// texts. A module's own codes stay with the module.
#pragma once

inline constexpr int kOk = 0;
inline constexpr int kTableNotPresent = 10;
inline constexpr int kBadIndex = 12;
inline constexpr int kBadParam = 13;
inline constexpr int kBadValue = 14;
inline constexpr int kOutOfRange = 15;
inline constexpr int kBadLength = 16;
inline constexpr int kBadPointer = 17;
inline constexpr int kConflict = 18;
inline constexpr int kTableFull = 19;
inline constexpr int kTableEmpty = 20;
inline constexpr int kBadListType = 23;
inline constexpr int kReadOnly = 45;
inline constexpr int kBadResourceType = 47;
inline constexpr int kNoRecord = 59;
inline constexpr int kDuplicated = 83;
