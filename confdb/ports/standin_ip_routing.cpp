// Stand-ins of the port class operations of the IP routing ports.
#include "confdb/ports/port_standin.h"

<<<<<<< HEAD
PORT_CLASS_STANDIN(IPSH)
PORT_CLASS_STANDIN(IPMON)
=======
PORT_CLASS_STANDIN(RIP)
PORT_CLASS_STANDIN(OSPF)
>>>>>>> main
