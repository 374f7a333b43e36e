// A, C, S and M of the rule tables addressed by PR: (call routing and
// voice-recording rules): the steps are the same, the table and its texts differ.
#pragma once

#include <cstdint>

#include "cli/session.h"

struct CtiPriorityCommands {
    uint32_t table;
    uint32_t rows;
    uint32_t lastPriority;
    uint32_t helpMove;
    CliMessageCode full, empty, notPresent;
    bool (*present)();
    CfgError (*insert)(uint32_t priority);
    CfgError (*remove)(uint32_t priority);
    CfgError (*move)(uint32_t from, uint32_t to);
    // 64 bytes of state kept across an A whose parameters are refused.
    void (*save)(uint8_t* state);
    void (*restore)(const uint8_t* state);
    // PR: and the checks before the command (help code A, C or S).
    CliResult (CCliSession::*steps)(uint32_t helpCode, const char** prToken);
    CliResult (CCliSession::*parse)(uint32_t priority);
    uint32_t helpAdd, helpClear, helpSet;
};

CliResult CtiPriorityAdd(CCliSession& s, const CtiPriorityCommands& c);
CliResult CtiPriorityClear(CCliSession& s, const CtiPriorityCommands& c);
CliResult CtiPrioritySet(CCliSession& s, const CtiPriorityCommands& c);
CliResult CtiPriorityMove(CCliSession& s, const CtiPriorityCommands& c);
