// The call routing in the store: the hooks of its tables.
#include "cti/routing/store_registration.h"

#include "confdb/subsystems/subsystem.h"
#include "cti/routing/cti_routing_service.h"

const CStoreSubsystem& CtiRoutingSubsystem() {
    static const CStoreSubsystem kRecord = {
        .name = "cti/routing",
        .registerTableHooks = CtiRoutingRegisterTableHooks,
    };
    return kRecord;
}
