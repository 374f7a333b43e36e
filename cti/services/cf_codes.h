// Code tables of the call-forward rule fields.
#pragma once

#include <cstdint>
#include <iterator>

#include "common/text/keyword_table.h"

// Reasons of a call forward: code, keyword and name. Row 7 is a blank
// placeholder.
inline constexpr cCodeTableRow kCtiCfReasonRows[] = {
    {0, "ALWAYS", "Always"},
    {1, "BUSY", "Busy"},
    {2, "NOANS", "NoAnswer"},
    {3, "OTHERS", "Destination unreacheable"},
    {4, "FORK", "Fork"},
    {5, "OPC", "OPC Transfer"},
    {6, "TRANSFER", "Manual Transfer"},
    {7, " ", " "},
    {8, "CONFERENCE", "Conference"},
};
inline constexpr uint32_t kCtiCfReasonRowCount = static_cast<uint32_t>(std::size(kCtiCfReasonRows));
