// Stand-in of the telephony services: the answers of a store without their
// tables. The telephony services subsystem replaces it.
#include "cti/services/cdi_user_tables.h"
#include "cti/services/cti_service.h"

uint32_t CtiSipMaxRows() { return CtiSipGetCapacity(); }

void CtiVoRebuildNumberLists() {}
