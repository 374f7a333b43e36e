// Running a program as a benchmark step: in a folder, its input and output
// from and to /dev/null.
#pragma once

#include <initializer_list>
#include <string>

// True when the program ran and exited with 0.
bool BenchRun(const std::string& folder, const char* program, std::initializer_list<const char*> args);
