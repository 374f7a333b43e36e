// Services of other store modules that the load calls and that no header of
// their owners declares yet. Each has a weak stand-in until its owner's
// definition is linked.
#pragma once

#include <cstdint>

// Number of voice channels of a DSP configuration (HDLC B channels, G.729A
// flag, echo-canceller tail); 0 for an invalid combination.
uint8_t MaxChannels(uint8_t hdlcChannels, uint8_t g729a, uint8_t tail);

// Resource list: adds number 1 of a type; the port of a resource; the text
// that describes it; the first port of a type in its chain.
int ResAddSingle(uint16_t type, uint16_t subtype);
int ResGetPortIndex(uint16_t type, uint16_t number, uint16_t* port);
int ResSetDescription(uint16_t type, uint16_t number, const char* text, uint32_t length);
int ResFindPortOfType(uint16_t type, uint16_t number, uint16_t portType, uint16_t* port);

// File engine: loads a configuration file under the busy flag; the block id
// at which the last load stopped.
int CfgFileLoadLocked(const char* path);
int CfgFileFailedBlockId();
