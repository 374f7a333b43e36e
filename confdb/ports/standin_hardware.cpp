// Stand-ins of the port class operations of the hardware and I/O ports.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN(SIM)
