// Stand-ins of the neighbouring services the port factory calls.
#include "confdb/ports/port_neighbours.h"
#include "confdb/ports/port_standin.h"

PORT_STANDIN int HwDeleteCtiDevices() {
    return 0;
}

PORT_STANDIN bool RadiusSecretTextIsValid(const char* text) {
    if (text == nullptr)
        return false;
    for (const char* p = text; *p != '\0'; ++p)
        if (static_cast<uint8_t>(*p) < 31 || static_cast<uint8_t>(*p) > 127)
            return false;
    return true;
}
