/*
 * Runs the package maker after process start-up and flushes standard output before exiting.
 */
#include "common/os/process_start.h"
#include "exe/fardox/pkg_main.h"

#include <cstdio>

int main(int argc, char** argv)
{
    OsStartProcess();
    int rc = PkgMain(argc, argv);
    std::fflush(stdout);
    return rc;
}
