// IP routing in the store: its port classes, the hooks of its tables and the
// services the store calls.
#include "ip/routing/store_registration.h"

#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_types.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/subsystem.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Its port classes by port type.
constexpr CPortFactoryRow kPortClasses[] = {
    PortFactoryOf<CConfBlockACNT>(),
    PortFactoryOf<CConfBlockIPCONF>(),
    PortFactoryOf<CConfBlockIPMON>(),
    PortFactoryOf<CConfBlockIPOE>(),
    PortFactoryOf<CConfBlockIPRTR>(),
    PortFactoryOf<CConfBlockIPSH>(),
    PortFactoryOf<CConfBlockMIPT2>(),
    PortFactoryOf<CConfBlockNAT>(),
    PortFactoryOf<CConfBlockOSPF>(),
    PortFactoryOf<CConfBlockRIP>(),
    PortFactoryOf<CConfBlockVETH>(),
    PortFactoryOf<CConfBlockVRRP>(),
};

// The store reaches these IP routing routines through this table of function pointers, which the
// ipRouting field of the subsystem record below points at; each entry is bound to the routine of
// the same name.
const CStoreIpRouting kIpRouting = {
    .IpPortCreate = IpPortCreate,
    .IpPortClearState = IpPortClearState,
    .IpPortIsModified = IpPortIsModified,
    .IpPortLowerKind = IpPortLowerKind,
    .IpPortUsesList = IpPortUsesList,
    .IpSubtypeClass = IpSubtypeClass,
    .IpSubtypeInterfaceType = IpSubtypeInterfaceType,
    .Mipt2UsesList = Mipt2UsesList,
    .IpBanInitRowForType = IpBanInitRowForType,
    .IpAclComputeAnyFlags = IpAclComputeAnyFlags,
    .IpAclResetTableCache = IpAclResetTableCache,
};

}  // namespace

// The record is a function-local static, so it is built once on the first call and the returned
// reference stays valid for the rest of the program.
const CStoreSubsystem& IpRoutingSubsystem() {
    // portClassCount is computed with std::size, so adding or removing a row of kPortClasses keeps
    // the count in step without any other edit.
    static const CStoreSubsystem kRecord = {
        .name = "ip/routing",
        .registerTableHooks = IpRegisterTableHooks,
        .portClasses = kPortClasses,
        .portClassCount = std::size(kPortClasses),
        .ipRouting = &kIpRouting,
    };
    return kRecord;
}
