// Per-command state of the session, kept between the passes of one command.
#pragma once

#include <cstdint>

struct CliNode;
struct CliParamDesc;

// State of the output filter of a command line.
struct CliFilterState {
    uint32_t filterState;
    uint32_t afterDone;
    uint32_t afterTarget;
    uint8_t emptyPassed;
    uint32_t firstCondition;
    uint32_t endCondition;
    char conditionText[301];
    char carry[1024];
    uint8_t continuationPass;
    uint8_t andMode;
};

// The two priorities of a move command and the positions of their tokens.
struct CliMovePriorities {
    uint32_t from = 0, to = 0;
    uint32_t firstAt = 0, secondAt = 0;
};

struct CliCommandState {
    uint32_t selectKind;
    uint32_t work1;
    uint8_t flag1;
    uint8_t flag2;
    uint32_t listPos;
    uint32_t helpTokenPos;
    uint32_t subPos;
    uint16_t work2;
    uint16_t work3;
    uint16_t work4;
    uint32_t work5;
    uint32_t work6;
    uint32_t work7;
    uint32_t work8;
    uint32_t work9;
    uint32_t work10;
    uint8_t flag3;
    uint16_t work11;
    uint16_t work12;
    uint16_t work13;
    uint32_t index;
    uint32_t last;
    uint32_t first;
    uint8_t found;
    uint32_t work14;
    uint32_t work15;
    uint32_t addrLow;
    uint32_t addrHigh;
    uint8_t addrGiven;
    uint32_t work16;
    const CliParamDesc* paramTable;
    const CliNode* nodeTable;
    uint32_t work17, work18, work19, work20, work21, work22, work23, work24;
    uint8_t section;
    CliFilterState filter;
    uint16_t values[301];
    uint32_t work25;

    // Start values of a new command; the two table pointers are kept.
    void Reset();
    void ResetFilter();
};
