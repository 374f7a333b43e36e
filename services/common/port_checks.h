// Value checks that the port blocks of the network services share: the
// record head and the one-byte list references.
#pragma once

#include <cstdint>
#include <cstring>

#include "confdb/cfg_error.h"
#include "confdb/ports/port_record_head.h"

struct cHostOrAddr;

// What parameter 4 (the lower port index) of a service block accepts.
enum class SrvLowerPort : uint8_t {
    NoneOnly,     // exactly 0xFFFE, else 14
    IndexOrNone,  // 1..1999 or 0xFFFE, else 15
    SlotOrNone,   // 0..1999 or 0xFFFE, else 15
};

// The checks of parameters 1 to 6 of a service port: port index below 2000
// (15); resource type 512 or the block's own (another valid type 14, an
// invalid one 15); number below 1000 (15); the lower port by the rule given;
// active 0 or 1 (14); a valid log mask (14). 0 for any other id.
CfgError SrvCheckPortHead(uint16_t paramId, uint32_t value, uint16_t resourceType, SrvLowerPort lower);

// The value check of a one-byte list reference, without side effects: an id
// above 250 is 15 (255 too unless anyAllowed); a list must exist (31) with
// one of the item types given (23).
CfgError SrvCheckListRef(uint32_t value, bool anyAllowed, const uint8_t* itemTypes, uint32_t typeCount);

// A change of a one-byte list reference from oldId to the value: an id
// above 250 is 15 (255 too unless anyAllowed); an unchanged one 0; a new
// list must exist (31) with one of the item types given (23) and takes a
// reference; the old list then loses its reference (when that fails, the
// new list's reference is given back and the failure returned).
CfgError SrvChangeListRef(uint8_t oldId, uint32_t value, bool anyAllowed, const uint8_t* itemTypes,
                          uint32_t typeCount);

// The value check of a 70-byte host-or-address value: AUTO only when
// allowed (else 14); an address that is not 0 and unicast (else 15); a host
// name of letters, digits, '-' and '.' (else 14; empty admitted); another
// kind 14.
CfgError SrvCheckHostOrAddr(const void* data, uint32_t length, bool autoAllowed);
// Lower-cases the name of a host-name value in place.
void SrvLowerHostName(void* data, uint32_t length);
// A host-or-address value from its text: a dotted address; "AUTO" (any
// case) when allowed; a host name of at most 64 characters (16 above); the
// host name kind with an empty name for an empty text. 17 for a null text
// or value.
CfgError SrvParseHostOrAddr(const char* text, bool autoAllowed, cHostOrAddr* host);

// Clears a service record but its port index and writes its head: the
// resource type, no lower port, active.
template <class Rec>
void SrvClearRecord(Rec* record, uint16_t resourceType)
{
    const uint16_t index = record->head.portIndex;
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    record->head.portIndex = index;
    record->head.resType = resourceType;
    record->head.lowerPort = kPortNone;
    record->head.active = 1;
}
