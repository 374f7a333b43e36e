// Value rules that the port blocks of the device resources share, and the
// text forms their commands and displays use.
#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>

#include "confdb/cfg_error.h"

// Parameters 1 to 6 of a device resource's port: port index below 2000 (15);
// resource type 512 or the block's own (another valid type 14, an invalid
// one 15); number 0..999 (15); lower port 0xFFFE only (15); active 0 or 1
// (14); log mask without bits 5 and 6 (14). 0 for any other id.
CfgError HwCheckResPortHead(uint16_t paramId, uint32_t value, uint16_t resourceType);

// 15 when the value lies outside low..high.
CfgError HwCheckRange(uint32_t value, uint32_t low, uint32_t high);

// The extra ADSL annexes: up to four codes 0, 'L' or 'M'. The text "#" or
// NONE, L, M, "L,M" or "M,L" (any case) into four bytes: 14 for another
// text, 16 for a field shorter than 4 bytes.
CfgError DslParseAnnexList(const char* text, uint8_t* field, uint32_t length);
// NONE, L, M or L,M: the first code, then each further one up to the first 0.
const char* DslFormatAnnexList(const uint8_t* field, char* buffer, uint32_t size);
// The checks of the stored annex codes: 0, 76 or 77, each letter once (15).
CfgError DslCheckAnnexList(const uint8_t* field, uint32_t length);

// The EthMod log filter: FULL 7, DFT 3, or ERR/E, INFO/I, DBG/D joined by ','.
CfgError EthModParseLogFilter(const char* text, uint8_t* bits);
const char* EthModFormatLogFilter(uint8_t bits, char* buffer, uint32_t size);

// The text fields of the GpLink and GpProt records: the last byte given is
// made the terminator; at most 20 characters (16), each 33..126 (14).
CfgError GpCheckText(const void* data, uint32_t length);

#include "cli/res_param_loop.h"
#include "confdb/resources/resource_list.h"

// The record of a resource's port block, with its port index.
template <class Rec>
bool HwReadResRecord(uint32_t type, uint32_t number, uint16_t* port, Rec* record)
{
    return CliReadResRecord(type, number, port, record, sizeof *record);
}

// Clears the record but its port index and writes the head of a device
// resource's port: the type, no number, no lower port, active, the log mask.
template <class Rec>
void HwInitResRecord(Rec& r, uint16_t type, uint8_t logMask)
{
    const uint16_t index = r.head.portIndex;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    r.head.resType = type;
    r.head.lowerPort = kPortNone;
    r.head.active = 1;
    r.head.logMask = logMask;
}

