// Stand-in of the IP services: the profile row is marked used and named, the
// other settings keep the table's row defaults. The IP services subsystem
// replaces it.
#include "ip/services/ip_service.h"

#include <cstring>

#include "confdb/tab_manager.h"

namespace {

constexpr uint32_t kDhcpProfileTable = 4130;
constexpr uint32_t kDefaultProfileRow = 1;
constexpr char kDefaultProfileName[] = "Profile_for_Ip-1";

}  // namespace

int DhcpAddDefaultProfile() {
    int r = TabResetRow(kDhcpProfileTable, kDefaultProfileRow);
    if (r != 0) return r;
    uint8_t used = 1;
    uint32_t length = sizeof used;
    r = TabSetParam(kDhcpProfileTable, kDefaultProfileRow, 1, &used, &length);
    if (r != 0) return r;
    // A counted text: the length byte, then the characters.
    uint8_t name[sizeof kDefaultProfileName] = {static_cast<uint8_t>(sizeof kDefaultProfileName - 1)};
    std::memcpy(name + 1, kDefaultProfileName, sizeof kDefaultProfileName - 1);
    length = sizeof name;
    return TabSetParam(kDhcpProfileTable, kDefaultProfileRow, 2, name, &length);
}
