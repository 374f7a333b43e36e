// Running a program of the build in a folder, for the end-to-end runners.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The whole file; empty when it cannot be read.
std::string E2eReadFile(const std::filesystem::path& path);

// Runs a program in the folder, standard input from /dev/null and standard
// output to the file; the exit code, or 128 + the signal.
int E2eRun(const std::filesystem::path& workDir, const std::string& program, const std::vector<std::string>& args,
           const std::filesystem::path& stdoutPath);

// Times of day "hh:mm:ss", and a file's date "dd/mm/yyyy" before one, become
// those patterns literally, so that two runs compare byte for byte.
std::string E2eNormaliseClock(std::string text);

// The answers of an output file, one per echoed command line
// ("[hh:mm:ss] PROMPT:command" starts each, with the lines that follow it).
std::vector<std::string> E2eSplitAnswers(const std::string& text);
