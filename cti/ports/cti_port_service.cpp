// Stand-in of the telephony port services: the answers of a store without
// the CTI tables. The telephony subsystem replaces it.
#include "cti/ports/cti_port_service.h"

#include "confdb/tab_manager.h"

bool CtiGroupRowRefersToCluster(uint32_t, uint32_t) { return false; }
bool CtiRoutingRowRefersToCluster(uint32_t, uint32_t) { return false; }
CfgError CtiPortCheckClockSource(uint32_t) { return CFG_TABLE_NOT_PRESENT; }
CfgError CtiClusAddRef(uint32_t) { return CFG_TABLE_NOT_PRESENT; }
CfgError CtiClusRelease(uint32_t) { return CFG_TABLE_NOT_PRESENT; }
void CtiPortPurgeOrphans(uint32_t* count) {
    if (count) *count = 0;
}
bool CtiNumberRefersList(const char*, uint32_t) { return false; }
bool CtiPortIsRowModified(uint32_t row) { return TabIsRowModified(4152, row); }
