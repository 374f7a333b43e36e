// Stand-ins of the port class operations of the network service ports.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN(POP3)
PORT_CLASS_STANDIN(RADIUS)
PORT_CLASS_STANDIN(PROVCLI)
PORT_CLASS_STANDIN(PROVSRV)
