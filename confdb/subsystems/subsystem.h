// What the store needs of the subsystems above it. Each subsystem fills one
// record in its own folder: the hooks of its table classes, its port classes
// and the services the store calls (load fix-ups, factory defaults, reference
// finders, save hooks). The program registers the records at start-up, in
// the order the file format needs (exe/config/register_subsystems.cpp).
#pragma once

#include <cstddef>

struct CStoreHardware;
struct CStoreLists;
struct CStoreUsers;
struct CStoreIpRouting;
struct CStoreIpServices;
struct CStoreCtiPorts;
struct CStoreCtiServices;
struct CStoreServices;
struct CStoreFront;
struct CPortFactoryRow;

struct CStoreSubsystem {
    const char* name = "";
    // Registers the domain hooks of its table classes (TabRegisterClassHooks).
    void (*registerTableHooks)() = nullptr;
    // Its port classes by port type; the count of rows.
    const CPortFactoryRow* portClasses = nullptr;
    size_t portClassCount = 0;
    // The services the store calls; null for a subsystem that has none.
    const CStoreHardware* hardware = nullptr;
    const CStoreLists* lists = nullptr;
    const CStoreUsers* users = nullptr;
    const CStoreIpRouting* ipRouting = nullptr;
    const CStoreIpServices* ipServices = nullptr;
    const CStoreCtiPorts* ctiPorts = nullptr;
    const CStoreCtiServices* ctiServices = nullptr;
    const CStoreServices* services = nullptr;
    const CStoreFront* front = nullptr;
};

// Adds a subsystem after the ones registered before; a record registered
// again is ignored. Registration happens before the store is initialised.
void StoreRegisterSubsystem(const CStoreSubsystem& subsystem);
// The registered subsystems in their order.
size_t StoreSubsystemCount();
const CStoreSubsystem& StoreSubsystemAt(size_t index);
// From now on the front end's hooks answer as an absent front end: no
// console output, no configuration name (a child process judging a file).
void StoreDetachFront();
