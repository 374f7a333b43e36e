// The one place where the subsystems plug into the store, in the order the
// file format needs: the store registers their table hooks and port classes
// in this order and calls their services through the records.
//
// A subsystem fills one record in its own folder, for example the users
// (users/store_registration.cpp):
//
//     const CStoreUsers kUsers = {.UserAdd = UserAdd, .UserDelete = UserDelete, ...};
//     const CStoreSubsystem& UserSubsystem() {
//         static const CStoreSubsystem kRecord = {
//             .name = "users", .registerTableHooks = UserRegisterTableHooks, .users = &kUsers};
//         return kRecord;
//     }
//
// and is added below with StoreRegisterSubsystem(UserSubsystem()).
//
// The field values of common/ get the functions they call in one record too.
#include "exe/config/register_subsystems.h"

#include "cli/subsystem_services.h"
#include "common/values/value_services.h"
#include "confdb/console_services.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/subsystems/front_services.h"
#include "confdb/subsystems/subsystem.h"
#include "confdb/tab_manager.h"
#include "cti/ports/store_registration.h"
#include "cti/routing/store_registration.h"
#include "cti/services/store_registration.h"
#include "cti/sys/store_registration.h"
#include "diag/store_registration.h"
#include "hardware/store_registration.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/store_registration.h"
#include "ip/services/store_registration.h"
#include "lists/list_names.h"
#include "lists/store_registration.h"
#include "services/store_registration.h"
#include "users/store_registration.h"
#include "users/user_service.h"

namespace {

// What the store needs of the console front end.
const CStoreFront kFront = {
    .ConWriteText = ConWriteText,
    .ConConfigPath = ConConfigPath,
    .ConReloadLogin = ConReloadLogin,
};

const CStoreSubsystem kFrontEnd = {.name = "exe/config", .front = &kFront};

// What the field values need of the store and the subsystems.
const CValueServices kValues = {
    .PortGetParam = PortGetParam,
    .PortSetParam = PortSetParam,
    .PortFindByType = PortFindByType,
    .TabGetParam = TabGetParam,
    .TabSetParam = TabSetParam,
    .TabRowExists = TabRowExists,
    .ResIsValidNumber = ResIsValidNumber,
    .ResParseName = ResParseName,
    .ResTypeName = ResTypeName,
    .IpPortFirstAddress = IpPortFirstAddress,
    .IpIsIcmpType = IpIsIcmpType,
    .IpFormatIcmpType = IpFormatIcmpType,
    .IpParseIcmpType = IpParseIcmpType,
    .IpParseProtocol = IpParseProtocol,
    .IpProtocolName = IpProtocolName,
    .IpParseServicePortRange = IpParseServicePortRange,
    .IpFormatServicePortRange = IpFormatServicePortRange,
    .CtiPortFind = CtiPortFind,
    .UserIsValidNumberDigits = UserIsValidNumberDigits,
    .ListIsQuotedName = ListIsQuotedName,
    .ListIdFromQuotedName = ListIdFromQuotedName,
    .ListFormatName = ListFormatName,
    .ListAppendName = ListAppendName,
    .ListGetItemType = ListGetItemType,
};

}  // namespace

void RegisterSubsystems() {
    ValueRegisterServices(kValues);
    StoreRegisterSubsystem(IpRoutingSubsystem());
    StoreRegisterSubsystem(IpServicesSubsystem());
    StoreRegisterSubsystem(ListSubsystem());
    StoreRegisterSubsystem(UserSubsystem());
    StoreRegisterSubsystem(CtiPortsSubsystem());
    StoreRegisterSubsystem(CtiRoutingSubsystem());
    StoreRegisterSubsystem(CtiServicesSubsystem());
    StoreRegisterSubsystem(ServicesSubsystem());
    StoreRegisterSubsystem(DiagSubsystem());
    StoreRegisterSubsystem(HardwareSubsystem());
    StoreRegisterSubsystem(CtiSysSubsystem());
    StoreRegisterSubsystem(kFrontEnd);
}
