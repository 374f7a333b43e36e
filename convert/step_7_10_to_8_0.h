// Work state of the step from 7.10 to 8.0, shared by its two files: the
// step with its removals, port blocks and the named-list table, and the
// table converters.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/conv_framework.h"
#include "convert/conv_list_table.h"

namespace conv80 {

inline constexpr uint32_t kCtiPorts = 600;
inline constexpr uint32_t kAsyncPorts = 1000;
inline constexpr uint32_t kUserRow = 1401;
inline constexpr uint32_t kUserRows = 1000;

struct Work {
    ConvListTable lists;
    std::vector<uint8_t> users;
    bool usersComplete = false;
    uint8_t portMarks[kCtiPorts + 1] = {};
    uint8_t asyncMarks[kAsyncPorts] = {};
    bool bri1Removed = false;
    bool brioRemoved = false;
    bool cbRemoved = false;
    bool asymsRemoved = false;
    uint8_t phoneList = 0;  // position in the list table, 0 when not found
    uint16_t phoneListValue = 0;
    std::vector<uint8_t> ports, portPrefs, routes, sroutes, alarms, vsAlarms, prefs, dnd, ftpUsers, httpUsers,
        ldapUsers, iaxUsers, sipUsers, routing, clock, bundles, groups;
};

Work& Current();

// A BRI1, BRIO or CB device was removed.
inline bool PortsRemoved(const Work& w) { return w.bri1Removed || w.brioRemoved || w.cbRemoved; }
// A port index 1..600 of a removed device.
inline bool IsMarkedPort(const Work& w, uint32_t port) { return port >= 1 && port <= kCtiPorts && w.portMarks[port] == 1; }
// 0 and 1 give 0, 2 gives 1, other values 255.
inline uint8_t MapFlag(uint8_t value) { return value <= 1 ? 0 : value == 2 ? 1 : 255; }

#define CONV80_TABLE(name) int name(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
CONV80_TABLE(ConvertAlarmRules)
CONV80_TABLE(ConvertDnd)
CONV80_TABLE(ConvertBundles)
CONV80_TABLE(ConvertClockSources)
CONV80_TABLE(ConvertGroups)
CONV80_TABLE(ConvertIaxUsers)
CONV80_TABLE(ConvertPorts)
CONV80_TABLE(ConvertRouting)
CONV80_TABLE(ConvertSipUsers)
CONV80_TABLE(ConvertPortPrefs)
CONV80_TABLE(ConvertFtpUsers)
CONV80_TABLE(ConvertHttpUsers)
CONV80_TABLE(ConvertRoutes)
CONV80_TABLE(ConvertSourceRoutes)
CONV80_TABLE(ConvertLdapUsers)
CONV80_TABLE(ConvertUsers)
CONV80_TABLE(ConvertUserPrefs)
CONV80_TABLE(ConvertVsAlarms)
#undef CONV80_TABLE

}  // namespace conv80
