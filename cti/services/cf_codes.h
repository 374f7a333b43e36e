// Code tables of the call-forward rule fields.
#pragma once

#include <cstdint>
#include <iterator>

#include "common/text/keyword_table.h"

// Owners of rules (long names only).
inline constexpr cCodeTableRow kCtiCfOwnerKindRows[] = {
    {0, nullptr, "NONE"},
    {1, nullptr, "USER"},
    {2, nullptr, "GROUP"},
};

// Interface types of the calls a rule is for.
inline constexpr cCodeTableRow kCtiInterfaceTypeRows[] = {
    {0, "*", "ANY"}, {1, "CTIP", "CTIP"}, {2, "CLUS", "CLUS"}, {3, "IAX", "IAX"}, {4, "SIP", "SIP"}, {5, "VO", "VO"},
};

// Actions; rows 3 and 5 are blank placeholders.
inline constexpr cCodeTableRow kCtiCfActionRows[] = {
    {0, "NONE", "NONE"}, {1, "CF", "Call Forward"}, {2, "DND", "Do Not Disturb"},
    {3, " ", " "},       {4, "VM", "Voice Mail"},   {5, " ", " "},
};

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

// Fork types of the FORK condition.
inline constexpr cCodeTableRow kCtiForkTypeRows[] = {
    {0, "STD", "STANDARD"},
    {1, "TWIN", "TWIN-PHONES"},
};
