// The line records that the remote device rows hold (Rio and Rvs): the
// fields of each kind of a group, read and written in a record with the
// group's line check; and the checks of the fields both device rows have.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/param_desc.h"

// The field of a kind in a line record of the group (9 D-IN .. 12 A-OUT);
// null when the group does not list the kind.
const CConfParamDesc* IoLineKindField(uint32_t group, uint16_t kind);
// Size of one line record of the group; 0 for another code.
uint32_t IoLineRecordSize(uint32_t group);

// One kind of a line record into the buffer: 13 for a kind the group does
// not list, 16 (with the field length) for a shorter buffer.
CfgError IoLineRecordGet(uint32_t group, const uint8_t* record, uint16_t kind, void* buffer, uint32_t* length);
// The value checked by the line check of the group against the record; 13
// for an unlisted kind, 16 (with the field length) for a longer value. On
// success the checked bytes are in value (a text made NUL-terminated within
// its length); nothing is written.
CfgError IoLineRecordCheck(uint32_t group, const uint8_t* record, uint16_t kind, const void* data,
                           uint32_t* length, uint8_t* value);
// The checked value written into its field of the line record (codes as
// IoLineRecordCheck); changed tells whether a byte of the record changed.
CfgError IoLineRecordPut(uint32_t group, uint8_t* record, uint16_t kind, const void* data, uint32_t* length,
                         bool* changed);

// The number value of a check: the first length bytes, little-endian; 0 for
// a value longer than 4 bytes.
uint32_t IoCheckNumber(const void* data, uint32_t length);
// A text cut at its length: at most max characters (else 16), each of them
// printable (else badChar).
CfgError IoCheckText(const void* data, uint32_t length, uint32_t max, CfgError badChar);

// The head fields of a remote device row (3 IP resource, 4 address, 5 mask,
// 6 gateway, 7 log mask, 8 description): the check of a value, an address
// equal to the stored one or 0 always passing. found is false for another
// field, which the row's own check takes.
struct cIoDeviceAddresses {
    uint32_t address;
    uint32_t mask;
    uint32_t gateway;
};
CfgError IoDeviceHeadCheck(uint16_t paramId, const void* data, uint32_t length, const cIoDeviceAddresses& stored,
                           bool* found);
