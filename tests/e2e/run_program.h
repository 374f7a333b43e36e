// Running a program of the build in a folder, for the end-to-end runners.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The whole file; empty when it cannot be read.
std::string E2eReadFile(const std::filesystem::path& path);

// Runs a program in the folder, standard input from /dev/null and standard
// output to the file; the exit code, or 128 + the signal. With a guard, a run
// that lasts longer than that many seconds is taken as hanging and killed.
int E2eRun(const std::filesystem::path& workDir, const std::string& program, const std::vector<std::string>& args,
           const std::filesystem::path& stdoutPath, unsigned guardSeconds = 0);

// Times of day "hh:mm:ss", and a file's date "dd/mm/yyyy" before one, become
// those patterns literally, so that two runs compare byte for byte.
std::string E2eNormaliseClock(std::string text);

// What an expectation file holds after a run rewrites it: the old text when
// both compare alike; otherwise the run's text with its clock readings
// normalised, each then taking the old file's reading of the same rank, so
// that only the lines that changed differ from the old file.
std::string E2eRewrittenExpectation(const std::string& runText, const std::string& oldText);

// Whether the end-to-end runners write the run's output over the expectation
// files of a case instead of comparing (ZVK_E2E_UPDATE=1).
bool E2eUpdateMode();

// The answers of an output file, one per echoed command line
// ("[hh:mm:ss] PROMPT:command" starts each, with the lines that follow it).
std::vector<std::string> E2eSplitAnswers(const std::string& text);
