// Stand-ins of the IP name tables that the HELP listings read: no protocol,
// ICMP type or service port has a name yet. Each is weak, so the IP routing
// subsystem's definition takes its place once it is linked.
#include <cstring>

#include "common/text/text_stream.h"
#include "ip/routing/ip_routing_service.h"

#define STANDIN [[gnu::weak]]

namespace {
constexpr uint32_t kNameRoom = 16;
}  // namespace

STANDIN const char* IpIcmpTypeName(uint32_t) { return "Unknown"; }
STANDIN const char* IpIcmpTypeDescription(uint32_t) { return "Unknown"; }
STANDIN bool IpIsServicePort(uint32_t) { return false; }
STANDIN const char* IpServicePortName(uint32_t) { return "Unknown"; }

STANDIN uint32_t IpProtocolName(uint16_t number, char* buffer)
{
    if (!buffer)
        return 0;
    cTextStream s;
    s.Bind(buffer, kNameRoom);
    s.AppendUInt(number);
    s.Finish();
    return static_cast<uint32_t>(std::strlen(buffer));
}

STANDIN uint32_t IpProtocolDescription(uint16_t, char* buffer)
{
    if (!buffer)
        return 0;
    std::strcpy(buffer, "Unknown");
    return static_cast<uint32_t>(std::strlen(buffer));
}
