// Stand-ins of the port class operations of the hardware and I/O ports.
#include "confdb/ports/port_standin.h"

PORT_CLASS_STANDIN_CHECK(MLM)
PORT_CLASS_STANDIN(LAPB)
PORT_CLASS_STANDIN(X25)
PORT_CLASS_STANDIN(SIM)
PORT_CLASS_STANDIN(PAD)
PORT_CLASS_STANDIN(XTP)
PORT_CLASS_STANDIN(KNX)
