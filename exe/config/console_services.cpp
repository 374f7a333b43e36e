#include "confdb/console_services.h"

#include "convert/save_commands.h"
#include "exe/config/con_state.h"

const char* ConConfigPath() { return ConCfgFileName; }
const char* ConBackupPath() { return ConBackupFileName; }
const char* ConProvisioPath() { return ConProvisioFileName; }
const char* ConFactoryPath() { return ConFactoryFileName; }
