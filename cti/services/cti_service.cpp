// The SIP number table's row count, as the user rows see it.
#include "cti/services/cdi_user_tables.h"
#include "cti/services/cti_service.h"

uint32_t CtiSipMaxRows() { return CtiSipGetCapacity(); }
