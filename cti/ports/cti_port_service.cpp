// Services of the CTI port table for the store.
#include "cti/ports/cti_port_service.h"

#include "confdb/tab_manager.h"

bool CtiPortIsRowModified(uint32_t row) { return TabIsRowModified(4152, row); }
