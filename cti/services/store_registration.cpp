// The telephony services in the store: their port classes, the hooks of their
// tables and the services the store calls.
#include "cti/services/store_registration.h"

#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_types.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/subsystem.h"
#include "cti/services/cti_service.h"
#include "cti/services/gateway_rebuild.h"

namespace {

// Its port classes by port type.
constexpr CPortFactoryRow kPortClasses[] = {
    PortFactoryOf<CConfBlockCTIAS>(),
    PortFactoryOf<CConfBlockCTIDISA>(),
    PortFactoryOf<CConfBlockCTIIAX>(),
    PortFactoryOf<CConfBlockCTIMIX>(),
    PortFactoryOf<CConfBlockCTISIP>(),
    PortFactoryOf<CConfBlockCTISMS>(),
    PortFactoryOf<CConfBlockCTIVM>(),
    PortFactoryOf<CConfBlockCTIVO>(),
    PortFactoryOf<CConfBlockCTIVR>(),
    PortFactoryOf<CConfBlockNPV>(),
};

// Each service registers the hooks of its own tables. The store calls this through
// registerTableHooks.
void RegisterTableHooks() {
    CtiDisaRegisterTableHooks();
    CtiCdiRegisterTableHooks();
    CtiCfRegisterTableHooks();
    CtiVrRegisterTableHooks();
    CtiNpvRegisterTableHooks();
    CtiSmsRegisterTableHooks();
    CtiVoRegisterTableHooks();
}

// The functions the store calls into the telephony services, set by field name.
const CStoreCtiServices kCtiServices = {
    .CtiCfCheckOwner = CtiCfCheckOwner,
    .CtiCfDeleteOwnerRules = CtiCfDeleteOwnerRules,
    .CtiDisaPurgeSubServices = CtiDisaPurgeSubServices,
    .CtiDisaUserEncodeRow = CtiDisaUserEncodeRow,
    .DisaCheckNumberText = DisaCheckNumberText,
    .CtiLinkDeactivate = CtiLinkDeactivate,
    .CtiVrRowRefersToCluster = CtiVrRowRefersToCluster,
    .NpvLinkRowRefersToCluster = NpvLinkRowRefersToCluster,
    .CtiSipAssignLocPorts = CtiSipAssignLocPorts,
    .CtiSipMaxRows = CtiSipMaxRows,
    .CtiVoRebuildNumberLists = CtiVoRebuildNumberLists,
    .CtiIaxRebuildFromUsers = CtiIaxRebuildFromUsers,
    .CtiSipRebuildFromUsers = CtiSipRebuildFromUsers,
};

}  // namespace

// Returns the same record on every call. It is a function-local static built on first use.
// portClassCount comes from std::size, so it follows what is added to kPortClasses.
const CStoreSubsystem& CtiServicesSubsystem() {
    static const CStoreSubsystem kRecord = {
        .name = "cti/services",
        .registerTableHooks = RegisterTableHooks,
        .portClasses = kPortClasses,
        .portClassCount = std::size(kPortClasses),
        .ctiServices = &kCtiServices,
    };
    return kRecord;
}
