// Running a command line in a session driver to its end, for the save tests.
#pragma once

#include <string>
#include <vector>

#include "cli/session_driver.h"

// Runs a line and every pass it asks for (more output, a wait); at most 100.
inline std::vector<CliPass> Loop(CliDriver& d, const std::string& line)
{
    std::vector<CliPass> passes{d.Run(line)};
    while ((passes.back().result == CLI_RESULT_WAIT_ANSWER || passes.back().result == CLI_RESULT_MORE_OUTPUT) &&
           passes.size() < 100)
        passes.push_back(d.Run(""));
    return passes;
}

// Runs a line, answering Y to each of its questions; the texts it printed.
inline std::string RunAnsweringYes(CliDriver& d, const std::string& line)
{
    std::vector<CliPass> passes = Loop(d, line);
    for (int asked = 0; passes.back().result == CLI_RESULT_REQUEST && asked < 20; ++asked) {
        const std::vector<CliPass> more = Loop(d, "Y");
        passes.insert(passes.end(), more.begin(), more.end());
    }
    std::string text;
    for (const CliPass& p : passes)
        text += p.output;
    return text;
}
