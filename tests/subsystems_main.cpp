// Test entry of the programs that use the whole store: the subsystems plug
// into the store as the program's start-up does.
#include <gtest/gtest.h>

#include "exe/config/register_subsystems.h"

int main(int argc, char** argv) {
    RegisterSubsystems();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
