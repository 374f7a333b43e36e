// Stand-ins of the port class operations of the telephony service ports.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN(CTIVO)
