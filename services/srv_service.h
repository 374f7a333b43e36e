// Network services used by the configuration store and the other subsystems.
#pragma once

#include <cstdint>

// Refreshes the script table from the setting of the script block, when one
// exists.
void SrvScriptRefresh();

// Set a parameter of a PPP port or of a tunnel (PLINKE) port from its text;
// a store code.
int PppSetParamText(uint16_t port, uint16_t paramId, const char* text);
int PlinkeSetParamText(uint16_t port, uint16_t paramId, const char* text);
