#include "exe/config/console_services.h"

#include "exe/config/con_state.h"

const char* ConConfigPath() { return ConCfgFileName; }
