// The hardware devices in the store: the device container, the port classes of
// the devices and I/O, and the hooks of the Rio, Rvs and alarm tables.
#include "hardware/store_registration.h"

#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_types.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/subsystem.h"
#include "hardware/hw_service.h"

namespace {

// Its port classes by port type.
constexpr CPortFactoryRow kPortClasses[] = {
    PortFactoryOf<CConfBlockASYNC>(),
    PortFactoryOf<CConfBlockASYNCU>(),
    PortFactoryOf<CConfBlockBLUSB>(),
    PortFactoryOf<CConfBlockDSL>(),
    PortFactoryOf<CConfBlockETH>(),
    PortFactoryOf<CConfBlockETHMOD>(),
    PortFactoryOf<CConfBlockETHUSB>(),
    PortFactoryOf<CConfBlockGPIO>(),
    PortFactoryOf<CConfBlockGPLINK>(),
    PortFactoryOf<CConfBlockGPPROT>(),
    PortFactoryOf<CConfBlockGPS>(),
    PortFactoryOf<CConfBlockIO>(),
    PortFactoryOf<CConfBlockIOHUB>(),
    PortFactoryOf<CConfBlockKNX>(),
    PortFactoryOf<CConfBlockLAPB>(),
    PortFactoryOf<CConfBlockLPAD>(),
    PortFactoryOf<CConfBlockLUA>(),
    PortFactoryOf<CConfBlockMF>(),
    PortFactoryOf<CConfBlockMFIO>(),
    PortFactoryOf<CConfBlockMFTEMP>(),
    PortFactoryOf<CConfBlockMLM>(),
    PortFactoryOf<CConfBlockPAD>(),
    PortFactoryOf<CConfBlockRJS>(),
    PortFactoryOf<CConfBlockSIM>(),
    PortFactoryOf<CConfBlockSYSCTL>(),
    PortFactoryOf<CConfBlockUPS>(),
    PortFactoryOf<CConfBlockVS>(),
    PortFactoryOf<CConfBlockX25>(),
    PortFactoryOf<CConfBlockXTP>(),
};

// Runs the Rio, Rvs and alarm table hook registrars in that order; the subsystem record exposes
// this as registerTableHooks, so the hooks exist only once the store calls through that pointer.
void RegisterTableHooks() {
    RioRegisterTableHooks();
    RvsRegisterTableHooks();
    VsAlmRegisterTableHooks();
}

// Binds each entry of the store's hardware interface to the function of the same name; with
// designated initializers a misplaced entry fails to compile instead of landing in the wrong slot,
// and the subsystem record points at this one constant table.
const CStoreHardware kHardware = {
    .HwContainerCreate = HwContainerCreate,
    .HwContainerDestroy = HwContainerDestroy,
    .HwContainerForget = HwContainerForget,
    .HwIsAnyModified = HwIsAnyModified,
    .HwClearChangedMark = HwClearChangedMark,
    .HwIsTypeInRange = HwIsTypeInRange,
    .HwIsKnownType = HwIsKnownType,
    .HwTypeName = HwTypeName,
    .HwSlotUsed = HwSlotUsed,
    .HwGetBlock = HwGetBlock,
    .HwFind = HwFind,
    .HwGetTypeAndNumber = HwGetTypeAndNumber,
    .HwAddDevice = HwAddDevice,
    .HwDeleteDevice = HwDeleteDevice,
    .HwDeleteAllCtiDevices = HwDeleteAllCtiDevices,
    .HwGetParamByTypeNumber = HwGetParamByTypeNumber,
    .HwSetParamByTypeNumber = HwSetParamByTypeNumber,
    .HwLoadRecord = HwLoadRecord,
    .HwReloadRecord = HwReloadRecord,
    .GpioLoadLineInfo = GpioLoadLineInfo,
    .MfIoLoadLineInfo = MfIoLoadLineInfo,
    .EthModAddModem = EthModAddModem,
    .EthModGetModemField = EthModGetModemField,
    .EthModHasModem = EthModHasModem,
    .EthModRebuild = EthModRebuild,
    .EthModRemoveModem = EthModRemoveModem,
    .EthModRemoveModemAt = EthModRemoveModemAt,
    .RioCreateRow = RioCreateRow,
    .RioDeleteRow = RioDeleteRow,
    .RvsCreateRow = RvsCreateRow,
    .RvsDeleteRow = RvsDeleteRow,
};

}  // namespace

// Returns the record that plugs hardware into the store: its name, the hook registrar, the port
// class table with its length, and the hardware interface table.
const CStoreSubsystem& HardwareSubsystem() {
    // A function-local static is built once, on the first call, and C++ makes that initialization
    // thread-safe; every later call returns the same object, so callers may keep the reference.
    // The class count comes from std::size, so a row added to kPortClasses is counted with no
    // further edit.
    static const CStoreSubsystem kRecord = {
        .name = "hardware",
        .registerTableHooks = RegisterTableHooks,
        .portClasses = kPortClasses,
        .portClassCount = std::size(kPortClasses),
        .hardware = &kHardware,
    };
    return kRecord;
}
