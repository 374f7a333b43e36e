// Console services the configuration store calls; the front end defines them.
#pragma once

// Writes a NUL-terminated text to the console screen (not to the output file).
void ConWriteText(const char* text);
// The path of the configuration file in use.
const char* ConConfigPath();
// Makes the login object read the login mode and the access-level passwords
// from the control port again; false when there is no login object.
bool ConReloadLogin();
