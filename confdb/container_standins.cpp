// Stand-ins of the store's containers that are built apart from the spine:
// the group table and the control port's mail-safe name. They answer as
// empty containers that know no block class yet. Each is weak, so the
// container's own definition takes its place as soon as that is linked.
#include "confdb/store_containers.h"

#define STANDIN [[gnu::weak]]

// ---- Control port ----

STANDIN int PortGetMailSafeSystemName(char* buffer, uint32_t size) {
    return !buffer || size <= 17 ? CFG_INVALID_POINTER : CFG_RESOURCE_NOT_PRESENT;
}

// ---- Group table ----

STANDIN void GroupTouchById(uint32_t) {}
