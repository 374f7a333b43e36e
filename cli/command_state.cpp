/*
 * Puts the per-command state back to its start values before a new command. Most counters become
 * zero and a few sentinels become all ones. The output filter is zeroed byte by byte. paramTable
 * and nodeTable keep their values.
 */
#include "cli/command_state.h"

#include <cstring>

void CliCommandState::Reset()
{
    selectKind = 0;
    work1 = 0;
    flag1 = 0;
    flag2 = 1;
    listPos = 0;
    helpTokenPos = 0;
    subPos = 0;
    work2 = 0;
    work3 = 0;
    work4 = 0xFFFF;
    work5 = 0;
    work6 = 0xFFFFFFFFu;
    work7 = work8 = work9 = work10 = 0;
    flag3 = 0;
    work11 = 1;
    work12 = 1;
    work13 = 0xFFFF;
    index = 0;
    last = 0;
    first = 0xFFFFFFFFu;
    found = 0;
    work14 = work15 = 0;
    addrLow = addrHigh = 0;
    addrGiven = 0;
    work16 = 0;
    work17 = work18 = work19 = work20 = work21 = work22 = work23 = work24 = 0;
    section = 0;
    values[0] = 0;
    work25 = 0;
    ResetFilter();
}

void CliCommandState::ResetFilter()
{
    std::memset(&filter, 0, sizeof(filter));
}
