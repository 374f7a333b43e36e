// Writes a configuration file of the end-to-end cases: the factory
// configuration with the changes named (listed in fixture_maker.cpp); false,
// with a line on stderr, when a change cannot be made or the file written.
// The store is left empty.
#pragma once

#include <string>
#include <vector>

bool MakeE2eFixture(const char* path, const std::vector<std::string>& changes);
