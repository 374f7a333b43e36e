// Stand-ins of the file names the program's start-up keeps; weak, so the
// start-up's own take their place once it is linked.
#include "convert/current_files.h"

[[gnu::weak]] char ConCfgFileName[261] = "DAVODIR.CFG";
[[gnu::weak]] char ConBackupFileName[261] = "DAVODIR.BCK";
