// Stand-in of the telephony services: the answers of a store without their
// tables. The telephony services subsystem replaces it.
#include "cti/services/cti_service.h"

bool CtiVrRowRefersToCluster(uint32_t, uint32_t) { return false; }
bool NpvLinkRowRefersToCluster(uint32_t, uint32_t) { return false; }
uint32_t CtiSipMaxRows() { return 0; }

void CtiSipAssignLocPorts() {}

CfgError CtiLinkDeactivate(uint32_t) { return CFG_TABLE_NOT_PRESENT; }
