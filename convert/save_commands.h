// Shared pieces of the save, validate and reload commands.
#pragma once

#include <cstdint>

// Size of the text a command takes from one validation step.
inline constexpr uint32_t kValidationTextSize = 1536;

// Help codes of the commands.
enum : uint32_t {
    kHelpConfSave = 15,
    kHelpSaveConf = 16,
    kHelpSaveBackup = 18,
    kHelpSaveTest = 19,
    kHelpSavePreferences = 20,
    kHelpConfValidate = 21,
    kHelpValidate = 22,
    kHelpConfReload = 137,
};

// The backup file name of SAVE CONF BACKUP and the configuration file name.
#include "confdb/console_services.h"

// Check of the file name of CONF RELOAD: -1 missing, empty, too long, or a
// wildcard in the drive or the directory, or a name that is no file name;
// -2 a wildcard in the name or the extension; 2 neither name nor extension;
// 1 a valid name with a drive or a directory, 0 a valid name alone.
int SaveCheckFileName(const char* text);
