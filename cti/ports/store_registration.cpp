// The telephony ports in the store: the hooks of the CTI port and cluster
// tables and the services the store calls.
#include "cti/ports/store_registration.h"

#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/subsystem.h"
#include "cti/ports/cti_port_service.h"

namespace {

void RegisterTableHooks() {
    CtiPortRegisterTableHooks();
    CtiClusRegisterTableHooks();
}

const CStoreCtiPorts kCtiPorts = {
    .CtiClusAddRef = CtiClusAddRef,
    .CtiClusRelease = CtiClusRelease,
    .CtiPortCheckClockSource = CtiPortCheckClockSource,
    .CtiPortPurgeOrphans = CtiPortPurgeOrphans,
    .CtiNumberRefersList = CtiNumberRefersList,
    .CtiGroupRowRefersToCluster = CtiGroupRowRefersToCluster,
    .CtiRoutingRowRefersToCluster = CtiRoutingRowRefersToCluster,
};

}  // namespace

const CStoreSubsystem& CtiPortsSubsystem() {
    static const CStoreSubsystem kRecord = {
        .name = "cti/ports",
        .registerTableHooks = RegisterTableHooks,
        .ctiPorts = &kCtiPorts,
    };
    return kRecord;
}
