// Stand-in of the telephony services: the answers of a store without their
// tables. The telephony services subsystem replaces it.
#include "cti/services/cti_service.h"

bool CtiVrRowRefersToCluster(uint32_t, uint32_t) { return false; }
uint32_t CtiSipMaxRows() { return 0; }

void CtiVoRebuildNumberLists() {}
void CtiSipAssignLocPorts() {}
