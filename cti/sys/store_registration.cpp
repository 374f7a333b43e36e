// The switch settings in the store: their port classes.
#include "cti/sys/store_registration.h"

#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_types.h"
#include "confdb/subsystems/subsystem.h"

namespace {

// Its port classes by port type.
constexpr CPortFactoryRow kPortClasses[] = {
    PortFactoryOf<CConfBlockCTISLINK>(),
    PortFactoryOf<CConfBlockCTISYS>(),
};

}  // namespace

const CStoreSubsystem& CtiSysSubsystem() {
    static const CStoreSubsystem kRecord = {
        .name = "cti/sys",
        .portClasses = kPortClasses,
        .portClassCount = std::size(kPortClasses),
    };
    return kRecord;
}
