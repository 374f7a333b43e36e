// Stand-ins of the text setters of the PPP and tunnel ports until the network
// services land: every parameter is unknown.
#include "confdb/cfg_error.h"
#include "services/srv_service.h"

[[gnu::weak]] int PppSetParamText(uint16_t, uint16_t, const char*) { return CFG_INVALID_PARAM_ID; }
[[gnu::weak]] int PlinkeSetParamText(uint16_t, uint16_t, const char*) { return CFG_INVALID_PARAM_ID; }
