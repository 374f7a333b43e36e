/*
 * Defines the single instances of the console front end's shared state, all zeroed or null at load
 * except the option flags; the other console code reads and sets them directly.
 */
#include "exe/config/con_state.h"

char* ConIoBuffer = nullptr;

char ConCfgFileName[kConNameSize] = {};
char ConCfgDir[kConNameSize] = {};
char ConStartDir[kConNameSize] = {};
char ConBackupFileName[kConDerivedNameSize] = {};
char ConProvisioFileName[kConDerivedNameSize] = {};
char ConFactoryFileName[kConDerivedNameSize] = {};
char ConConvertedFileName[kConDerivedNameSize] = {};
char ConPreservedFileName[kConDerivedNameSize] = {};

// Only consoleSettings starts set; the four flags that the command line sets start cleared.
cConOptions ConOptions{false, false, false, false, true};

cConfigInput ConInputFile;
cConfigOutput ConOutputFile;
cConfigSettings ConSettingsFile;

ConHistory* ConLineHistory = nullptr;
CCpLogin* ConCpLogin = nullptr;
CCliSession* ConSession = nullptr;

bool ConStarted = false;
bool ConClearBeforeBanner = false;
int32_t ConLastLoadResult = 0;
