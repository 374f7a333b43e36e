// Stand-ins of the port class operations of the control port.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN(CP)
