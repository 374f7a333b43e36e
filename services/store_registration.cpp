// The system services in the store: their port classes, the hooks of their
// tables and the services the store calls.
#include "services/store_registration.h"

#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_types.h"
#include "confdb/subsystems/srv_services.h"
#include "confdb/subsystems/subsystem.h"
#include "services/srv_service.h"

namespace {

// Its port classes by port type.
constexpr CPortFactoryRow kPortClasses[] = {
    PortFactoryOf<CConfBlockFTPSRV>(),
    PortFactoryOf<CConfBlockHTTP>(),
    PortFactoryOf<CConfBlockLDAP>(),
    PortFactoryOf<CConfBlockOPC>(),
    PortFactoryOf<CConfBlockPLINKE>(),
    PortFactoryOf<CConfBlockPOEAC>(),
    PortFactoryOf<CConfBlockPOECLI>(),
    PortFactoryOf<CConfBlockPOP3>(),
    PortFactoryOf<CConfBlockPPP>(),
    PortFactoryOf<CConfBlockPROVCLI>(),
    PortFactoryOf<CConfBlockPROVSRV>(),
    PortFactoryOf<CConfBlockRADIUS>(),
    PortFactoryOf<CConfBlockSCRIPT>(),
    PortFactoryOf<CConfBlockSMTP>(),
    PortFactoryOf<CConfBlockSNMP>(),
    PortFactoryOf<CConfBlockSNTP>(),
    PortFactoryOf<CConfBlockSSH>(),
    PortFactoryOf<CConfBlockSSL>(),
    PortFactoryOf<CConfBlockSYSLOG>(),
    PortFactoryOf<CConfBlockTCP>(),
    PortFactoryOf<CConfBlockTELNET>(),
    PortFactoryOf<CConfBlockTFTP>(),
    PortFactoryOf<CConfBlockUDP>(),
    PortFactoryOf<CConfBlockUPNPC>(),
    PortFactoryOf<CConfBlockUPNPS>(),
    PortFactoryOf<CConfBlockX509>(),
};

// Called by the store through registerTableHooks in ServicesSubsystem. It registers the general
// service tables, then the LDAP tables, then the OPC collectors table.
void RegisterTableHooks() {
    SrvRegisterTableHooks();
    LdapRegisterTableHooks();
    OpcRegisterTableHooks();
}

// Only three of the store's service entries are filled. Members left out of a designated
// initializer take their default member initializer, or are value-initialized (null for function
// pointers).
const CStoreServices kServices = {
    .SrvScriptRefresh = SrvScriptRefresh,
    .OpcOnHttpRightsChanged = OpcOnHttpRightsChanged,
    .RadiusIsValidSecretText = RadiusIsValidSecretText,
};

}  // namespace

const CStoreSubsystem& ServicesSubsystem() {
    // A function-local static, built once on the first call and returned by reference afterward.
    // portClassCount follows kPortClasses through std::size, so a port class added to the table is
    // counted automatically.
    static const CStoreSubsystem kRecord = {
        .name = "services",
        .registerTableHooks = RegisterTableHooks,
        .portClasses = kPortClasses,
        .portClassCount = std::size(kPortClasses),
        .services = &kServices,
    };
    return kRecord;
}
