// Handlers that take the next typed line as the answer to their question.
#pragma once

#include <span>

#include "cli/tree/node.h"

extern const std::span<const CliHandler> CliAnswerHandlers;
