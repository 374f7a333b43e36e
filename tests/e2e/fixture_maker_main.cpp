// e2e_fixture FILE [CHANGE...]: writes a configuration file for the
// end-to-end cases (the changes are listed in fixture_maker.cpp). Exit code 0
// when the file was written, 1 otherwise (with a line on stderr).
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/fixture_maker.h"
#include "exe/config/register_subsystems.h"

int main(int argc, char** argv)
{
    RegisterSubsystems();
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_fixture FILE [CHANGE...]\n");
        return 1;
    }
    return MakeE2eFixture(argv[1], std::vector<std::string>(argv + 2, argv + argc)) ? 0 : 1;
}
