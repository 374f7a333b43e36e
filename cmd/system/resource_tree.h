// D TREE: the pieces of the resource tree that do not need the session.
#pragma once

#include <cstdint>

class cTextStream;

// A line end, the title centred in 79 columns filled with '-', a line end;
// the stream's length.
uint32_t CliTreeBanner(const char* title, cTextStream& stream);

// Whether a section has something to show: an active resource of its class
// (the unconnected links have no such check).
bool CliTreeHasSystem();
bool CliTreeHasManagement();
bool CliTreeHasCoRouter();
bool CliTreeHasIp();
bool CliTreeHasPoeAc();
bool CliTreeHasCti();
bool CliTreeHasPhysical();
// A device type with numbered CTI ports and an active device.
bool CliTreeHasCtiPorts();
// A CTI link row that names a port.
bool CliTreeHasCtiLinks();

// Pv, DUd, PoeCli or IpoE, active, and no active upper resource uses it.
bool CliTreeIsUnconnectedLink(uint16_t type, uint16_t number);
