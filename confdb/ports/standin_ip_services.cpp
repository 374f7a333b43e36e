// Stand-ins of the port class operations of the IP service ports.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN(IPSEC)
PORT_CLASS_STANDIN(IKE)
