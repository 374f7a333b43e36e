// Stand-in of the telephony services: the answers of a store without their
// tables. The telephony services subsystem replaces it.
#include "cti/services/cdi_user_tables.h"
#include "cti/services/cti_service.h"

bool NpvLinkRowRefersToCluster(uint32_t, uint32_t) { return false; }
uint32_t CtiSipMaxRows() { return CtiSipGetCapacity(); }

void CtiVoRebuildNumberLists() {}

CfgError CtiLinkDeactivate(uint32_t) { return CFG_TABLE_NOT_PRESENT; }
