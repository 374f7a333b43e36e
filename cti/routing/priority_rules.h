// The row operations of the tables whose rules are addressed by priority
// (routing rules, voice-recording rules): the used rules stay packed at the
// front in priority order, each row's first byte saying whether it is used.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CTabConfClass;

uint32_t CtiPriorityUsedCount(CTabConfClass& table, uint32_t rows);
// 12 at rows or more, 19 when every row is used; a priority beyond the used
// rules becomes the first free one, whose row gets its defaults.
CfgError CtiPriorityInsert(CTabConfClass& table, uint32_t rows, uint32_t priority);
// 12 at rows or more or for a priority without rule; the row is deleted
// (its references released) and moves behind the others.
CfgError CtiPriorityDelete(CTabConfClass& table, uint32_t rows, uint32_t priority);
// 12 for a position at rows or more or a source without rule; a target
// beyond the used rules becomes the last rule.
CfgError CtiPriorityMove(CTabConfClass& table, uint32_t rows, uint32_t from, uint32_t to);
