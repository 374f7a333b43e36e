// Stand-in of the group table, which is built apart from the spine. It is
// weak, so the group table's own definition takes its place once linked.
#include "confdb/store_containers.h"

#define STANDIN [[gnu::weak]]

// ---- Group table ----

STANDIN void GroupTouchById(uint32_t) {}
