// The line records that the remote device rows hold (Rio and Rvs): the
// fields of each kind of a group, read and written in a record with the
// group's line check.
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
