// Stand-in of the telephony routing services: the answers of a store
// without the CTI group and routing tables.
#include "cti/ports/cti_port_service.h"

#include "confdb/tab_manager.h"

bool CtiGroupRowRefersToCluster(uint32_t, uint32_t) { return false; }
bool CtiRoutingRowRefersToCluster(uint32_t, uint32_t) { return false; }
bool CtiPortIsRowModified(uint32_t row) { return TabIsRowModified(4152, row); }
