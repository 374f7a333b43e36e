// Stand-ins of the display sections of the PPP and tunnel ports that the Ip
// display calls, until the network services land: they write nothing.
#include "common/text/text_stream.h"
#include "services/srv_service.h"

[[gnu::weak]] void PlinkeShowTunnelSection(uint16_t, bool, cTextStream&, char*) {}
[[gnu::weak]] void PppShowSections(uint16_t, cTextStream&, char*) {}
