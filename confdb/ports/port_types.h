// The port types: one row per port type with the layout of its block class.
#pragma once

#include <cstdint>
#include <new>
#include <span>

#include "common/os/out_of_memory.h"
#include "confdb/param_desc.h"

class CConfBlock;

struct CPortClassRow {
    uint16_t type;                  // port type, the block id of the class
    const char* name;               // port type name
    const char* alias;              // short name, "" when none
    const char* className;
    const CConfParamDesc* params;   // descriptor table; null for a class whose layout is its domain's
    uint16_t paramCount;
    uint16_t recordSize;            // bytes of the record image, 0 for a domain's class
    uint16_t ioLineSize;            // I/O-line record kept after the record, 0 when none
    CConfBlock* (*create)();        // a new block of the class, null when out of memory;
                                    // null for a class whose subsystem has not registered it
};

// A port class as its subsystem registers it: the type and its factory.
struct CPortFactoryRow {
    uint16_t type;
    CConfBlock* (*create)();
};

template <class T>
CConfBlock* PortNew() {
    return OsNewOrNull<T>();
}

// The row of a class of port_classes.h, registered by the subsystem that
// defines its domain operations.
template <class T>
constexpr CPortFactoryRow PortFactoryOf() {
    return {T::kPortType, &PortNew<T>};
}

// Binds the factory of a port type; false for a type without a row.
bool PortRegisterClass(uint16_t type, CConfBlock* (*create)());

// Every port type, by ascending type.
std::span<const CPortClassRow> PortClassTable();

// The row of a port type; null when the id is not a port type.
const CPortClassRow* PortClassOf(unsigned type);

// True for the ids of the port range, 129..239.
bool PortIsPortId(unsigned id);
// True when the type has a row in the port type table.
bool PortIsKnownType(unsigned type);
// The type whose name or alias equals the text, case ignored; 0 when none.
uint16_t PortTypeByName(const char* text);
// The type's name; "Unknown" when the type has no row.
const char* PortTypeName(unsigned type);
