// Slot access of the port container for the port factory.
#pragma once

#include <cstdint>

class CConfBlock;

bool PortListExists();
// The caller has checked the container and the index.
void PortSlotPut(uint32_t index, CConfBlock* block);
CConfBlock* PortSlotTake(uint32_t index);
