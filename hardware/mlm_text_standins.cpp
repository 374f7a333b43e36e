// Stand-in of the text setter of the link-layer port until the hardware
// resources land: every parameter is unknown.
#include "hardware/hw_service.h"

[[gnu::weak]] int MlmSetParamText(uint16_t, uint16_t, const char*) { return CFG_INVALID_PARAM_ID; }
