// What the CTI port commands share: the selection kinds kept in the session
// state and the port parameters they read and set.
#pragma once

#include <cstdint>

// state.selectKind of D CTIP, D CTIPE and S CTIP; work6 is the next position
// and work7 the last port (the count for a list), work14 and work15 the card
// filter.
inline constexpr uint32_t kCtipSelectCard = 6;
inline constexpr uint32_t kCtipSelectOne = 8;
inline constexpr uint32_t kCtipSelectAll = 9;
inline constexpr uint32_t kCtipSelectList = 10;
inline constexpr uint32_t kCtipSelectRange = 11;

inline constexpr uint16_t kCtipParamMode = 11;
inline constexpr uint16_t kCtipParamNum = 17;
inline constexpr uint16_t kCtipParamChannels = 19;
inline constexpr uint16_t kCtipParamHotelAlarmSet = 112;

// The users table and its CTIP field.
inline constexpr uint16_t kCtipUserTable = 4104;
inline constexpr uint16_t kCtipUserPortField = 114;

// CF-CDO of a port's preferences row (table 4153) from a typed number: "#"
// for an empty text, 14 above 22 characters, the parse's code, else the
// store's.
#include "confdb/cfg_error.h"
CfgError CliCtipPrefSetCdo(uint32_t row, const char* text);
// The preference words of S PREF CTIP:.
struct CliParamDesc;
extern const CliParamDesc CliCtipPrefParamTable[];
