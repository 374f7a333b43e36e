// Stand-in of the console services: screen output on the standard output, the
// default configuration file and no login state. The console front end
// replaces it.
#include "exe/config/console_services.h"

#include <cstdio>

void ConWriteText(const char* text) {
    if (!text) return;
    std::fputs(text, stdout);
    std::fflush(stdout);
}

const char* ConConfigPath() { return "DAVODIR.CFG"; }

bool ConReloadCredentials() { return false; }
