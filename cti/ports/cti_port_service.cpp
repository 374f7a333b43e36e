// Stand-in of the telephony routing services: the answers of a store
// without the CTI group, routing and cluster tables.
#include "cti/ports/cti_port_service.h"

#include "confdb/tab_manager.h"

bool CtiGroupRowRefersToCluster(uint32_t, uint32_t) { return false; }
bool CtiRoutingRowRefersToCluster(uint32_t, uint32_t) { return false; }
CfgError CtiClusAddRef(uint32_t) { return CFG_TABLE_NOT_PRESENT; }
CfgError CtiClusRelease(uint32_t) { return CFG_TABLE_NOT_PRESENT; }
bool CtiNumberRefersList(const char*, uint32_t) { return false; }
bool CtiPortIsRowModified(uint32_t row) { return TabIsRowModified(4152, row); }
