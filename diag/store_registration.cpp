// Diagnostics in the store: their port classes and the hooks of the alarm,
// alert and traffic-analysis tables.
#include "diag/store_registration.h"

#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_types.h"
#include "confdb/subsystems/subsystem.h"
#include "diag/alarm_service.h"
#include "diag/alert_service.h"
#include "diag/trfa_service.h"

namespace {

// Its port classes by port type.
constexpr CPortFactoryRow kPortClasses[] = {
    PortFactoryOf<CConfBlockALARM>(),
    PortFactoryOf<CConfBlockTRFA>(),
};

void RegisterTableHooks() {
    AlarmRegisterTableHooks();
    AlertRegisterTableHooks();
    TrfaRegisterTableHooks();
}

}  // namespace

const CStoreSubsystem& DiagSubsystem() {
    static const CStoreSubsystem kRecord = {
        .name = "diag",
        .registerTableHooks = RegisterTableHooks,
        .portClasses = kPortClasses,
        .portClassCount = std::size(kPortClasses),
    };
    return kRecord;
}
