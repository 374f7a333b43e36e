// Running a program as a benchmark step: in a folder, its input and output
// from and to /dev/null.
#pragma once

#include <initializer_list>
#include <string>

// True when the program ran and exited with 0.
bool BenchRun(const std::string& folder, const char* program, std::initializer_list<const char*> args);
// Processor time a program used, in seconds.
struct BenchCpu {
    double user = 0;
    double system = 0;
    double Total() const { return user + system; }
};
// As BenchRun; *cpu gets the processor time the program used.
bool BenchRunCpu(const std::string& folder, const char* program, std::initializer_list<const char*> args,
                 BenchCpu* cpu);
