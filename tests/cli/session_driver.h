// Drives a session the way the command loop does, with a 5,120-byte buffer.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/session.h"

struct CliPass {
    CliResult result;
    std::string output;
};

class CliDriver {
public:
    explicit CliDriver(uint8_t level) : session(0, nullptr)
    {
        session.Reset();
        session.SetLevelLogin(0, level, 240, 0);
    }

    CliPass Run(const std::string& line, uint32_t capacity = 5120)
    {
        // The session keeps pointing at the buffer after the call.
        buffer.assign(capacity > 0 ? capacity : 1, '\x55');
        std::memcpy(buffer.data(), line.data(), std::min<size_t>(line.size(), buffer.size()));
        length = static_cast<uint32_t>(line.size());
        CliResult r = session.ExecuteLine(buffer.data(), &length, capacity, nullptr, 0);
        if (length > buffer.size())
            length = 0;
        return {r, std::string(buffer.data(), length)};
    }

    // Runs a line and every continuation pass, as the loop does.
    std::vector<CliPass> RunAll(const std::string& line)
    {
        std::vector<CliPass> passes{Run(line)};
        while (passes.back().result == CLI_RESULT_MORE_OUTPUT && passes.size() < 1000)
            passes.push_back(Run(""));
        return passes;
    }

    // Puts the words of a line (blanks between them) into the session's
    // tokens, with the output bound as for a command.
    void Load(const std::string& line, uint32_t cursor = 0)
    {
        Run("");  // binds the output buffer
        session.state.Reset();
        session.tokenCount = 0;
        size_t start = 0;
        while (start < line.size() && session.tokenCount < CLI_MAX_TOKENS) {
            size_t end = line.find(' ', start);
            if (end == std::string::npos)
                end = line.size();
            std::snprintf(session.tokens[session.tokenCount++], CLI_TOKEN_SIZE, "%s",
                          line.substr(start, end - start).c_str());
            start = end + 1;
        }
        session.cursor = cursor;
    }

    // The output of the last pass.
    std::string Output() const { return std::string(buffer.data(), length); }

    CCliSession session;
    std::vector<char> buffer;
    uint32_t length = 0;
};
