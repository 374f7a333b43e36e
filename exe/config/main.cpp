/*
 * Prepares the process, then runs the console program and returns its status.
 */
#include "common/os/process_start.h"
#include "exe/config/con_front.h"

int main(int argc, char** argv)
{
    OsStartProcess();
    return ConMain(argc, argv);
}
