// Console services the configuration store calls; the front end defines them.
#pragma once

// Writes a NUL-terminated text to the console screen (not to the output file).
void ConWriteText(const char* text);
// The path of the configuration file in use, and the names derived from it:
// its backup, the provisioning file and the factory file.
const char* ConConfigPath();
const char* ConBackupPath();
const char* ConProvisioPath();
const char* ConFactoryPath();
// Makes the login object read the login mode and the access-level passwords
// from the control port again; false when there is no login object.
bool ConReloadLogin();
