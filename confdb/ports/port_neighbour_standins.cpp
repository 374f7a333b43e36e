// Stand-ins of the neighbouring services the port factory calls.
#include "confdb/ports/port_neighbours.h"
#include "confdb/ports/port_standin.h"

PORT_STANDIN int HwDeleteCtiDevices() {
    return 0;
}
