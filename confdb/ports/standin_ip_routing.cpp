// Stand-ins of the port class operations of the IP routing ports.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN(IPSH)
PORT_CLASS_STANDIN(IPMON)
