// Names of the configuration file in use and of its backup, kept by the
// program's start-up.
#pragma once

extern char ConCfgFileName[];
extern char ConBackupFileName[];
