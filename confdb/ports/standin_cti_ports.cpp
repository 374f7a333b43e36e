// Stand-ins of the port class operations of the telephony ports.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN(CTISLINK)
PORT_CLASS_STANDIN(CTISYS)
