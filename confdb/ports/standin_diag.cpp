// Stand-ins of the port class operations of the traffic analyzer and alarm ports.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN(TRFA)
