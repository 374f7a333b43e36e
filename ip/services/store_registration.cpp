// The IP services in the store: their port classes, the hooks of the DHCP,
// DNS, IPsec and IKE tables and the DHCP factory rows.
#include "ip/services/store_registration.h"

#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_types.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/subsystem.h"
#include "ip/services/ip_service.h"

namespace {

// Its port classes by port type.
constexpr CPortFactoryRow kPortClasses[] = {
    PortFactoryOf<CConfBlockDDNS>(),
    PortFactoryOf<CConfBlockDHCP>(),
    PortFactoryOf<CConfBlockDHCPC>(),
    PortFactoryOf<CConfBlockDNS>(),
    PortFactoryOf<CConfBlockIKE>(),
    PortFactoryOf<CConfBlockIPSEC>(),
};

void RegisterTableHooks() {
    DhcpRegisterTableHooks();
    DnsRegisterTableHooks();
    IpsecRegisterTableHooks();
    IkeRegisterTableHooks();
}

const CStoreIpServices kIpServices = {
    .DhcpSetDefaultRows = DhcpSetDefaultRows,
};

}  // namespace

const CStoreSubsystem& IpServicesSubsystem() {
    static const CStoreSubsystem kRecord = {
        .name = "ip/services",
        .registerTableHooks = RegisterTableHooks,
        .portClasses = kPortClasses,
        .portClassCount = std::size(kPortClasses),
        .ipServices = &kIpServices,
    };
    return kRecord;
}
