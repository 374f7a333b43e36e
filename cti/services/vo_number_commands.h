// The parameter words of the VO number commands: the number marks of table
// 4181 and the users' VO preferences.
#pragma once

#include <cstdint>

struct CliParamDesc;

inline constexpr uint16_t kVoParamQp = 5;
inline constexpr uint16_t kVoParamCur = 6;
inline constexpr uint16_t kVoParamSeq = 7;
inline constexpr uint16_t kVoPrefTable = 4105;
inline constexpr uint16_t kVoPrefContact = 23;
inline constexpr uint16_t kVoPrefVoip = 24;

// CUR:, QP: and SEQ: with their headings; the user command table adds CNT:
// and VoIP: of the user preferences.
extern const CliParamDesc CliVoNumberParamTable[];
extern const CliParamDesc CliVoUserParamTable[];
// The rows that the help of D VO NUMBERS lists: NET-NUM:, USER-NUM:, USER:.
extern const CliParamDesc CliVoNumberWordTable[];
