// The registered subsystems and the service records the store reaches
// through them.
#include "confdb/subsystems/subsystem.h"

#include "confdb/ports/port_types.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/front_services.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/list_services.h"
#include "confdb/subsystems/srv_services.h"
#include "confdb/subsystems/user_services.h"

namespace {

// Past this many, StoreRegisterSubsystem drops a registration whole: its record is not kept, none
// of its service records is taken and none of its port classes is registered.
constexpr size_t kMaxSubsystems = 24;

// Holds pointers to the caller's records, not copies, so each registered record has to stay alive
// for as long as the store uses it; slots 0..g_count-1 are filled in registration order, the rest
// stay null.
const CStoreSubsystem* g_subsystems[kMaxSubsystems] = {};
size_t g_count = 0;

// The service records, each from the first subsystem that has one (the
// name, hooks and port classes of this record are not used).
CStoreSubsystem g_services;

// Keeps the first non-null record: a filled slot is never overwritten, and a null record leaves an
// empty slot open for a later subsystem. If two subsystems both offer lists, the one registered
// first wins.
template <typename T>
void Take(const T*& slot, const T* record) {
    if (slot == nullptr) slot = record;
}

// A service nobody registered: its hooks answer as an absent subsystem.
template <typename T>
const T& Or(const T* record) {
    // One hookless default per record type, made once and living to program end, so the reference
    // returned stays valid after the call and every hook through it answers the zero value.
    static const T kNone{};
    return record ? *record : kNone;
}

}  // namespace

// A repeat is found by address, so the same record registered twice is skipped, while a second
// record with equal contents counts as a new subsystem.
void StoreRegisterSubsystem(const CStoreSubsystem& subsystem) {
    for (size_t i = 0; i < g_count; ++i)
        if (g_subsystems[i] == &subsystem) return;
    if (g_count >= kMaxSubsystems) return;
    g_subsystems[g_count++] = &subsystem;
    Take(g_services.hardware, subsystem.hardware);
    Take(g_services.lists, subsystem.lists);
    Take(g_services.users, subsystem.users);
    Take(g_services.ipRouting, subsystem.ipRouting);
    Take(g_services.ipServices, subsystem.ipServices);
    Take(g_services.ctiPorts, subsystem.ctiPorts);
    Take(g_services.ctiServices, subsystem.ctiServices);
    Take(g_services.services, subsystem.services);
    Take(g_services.front, subsystem.front);
    // A subsystem's port classes are registered even when each of its service records lost to an
    // earlier subsystem's.
    for (size_t i = 0; i < subsystem.portClassCount; ++i)
        PortRegisterClass(subsystem.portClasses[i].type, subsystem.portClasses[i].create);
}

size_t StoreSubsystemCount() { return g_count; }

// Only the taken front record is cleared; the subsystem stays in the list, and a later
// registration carrying a front record would fill the slot again.
void StoreDetachFront() { g_services.front = nullptr; }

// index must be below StoreSubsystemCount(); the slots beyond hold null.
const CStoreSubsystem& StoreSubsystemAt(size_t index) { return *g_subsystems[index]; }

// Each accessor answers the record taken at registration or the hookless default, so callers can
// call hooks without checking whether the subsystem exists.
const CStoreHardware& StoreHardware() { return Or(g_services.hardware); }
const CStoreLists& StoreLists() { return Or(g_services.lists); }
const CStoreUsers& StoreUsers() { return Or(g_services.users); }
const CStoreIpRouting& StoreIpRouting() { return Or(g_services.ipRouting); }
const CStoreIpServices& StoreIpServices() { return Or(g_services.ipServices); }
const CStoreCtiPorts& StoreCtiPorts() { return Or(g_services.ctiPorts); }
const CStoreCtiServices& StoreCtiServices() { return Or(g_services.ctiServices); }
const CStoreServices& StoreServices() { return Or(g_services.services); }
const CStoreFront& StoreFront() { return Or(g_services.front); }
