// Tables of IPFLOW; the table of IPFLOW FILTER is entered by the handler of
// IPFLOW FILTER, not linked from a row.
#include "cli/session.h"

// Single-row table: its ID: row takes a filter identifier in 0..31 and hands it to
// AddIpFlowFilter. It is reached from the ADD row of CliTableIpflowFilter through Dispatch.
constexpr CliNode CliTableIpflowFilterAdd[] = {
    {CLI_ALL, "ID:", "Ipflow filter identifier [0..31]", nullptr, &CCliSession::AddIpFlowFilter, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Reached from the CLEAR row of CliTableIpflowFilter; ID: takes the same 0..31 identifier and
// calls ClearIpFlowFilter.
constexpr CliNode CliTableIpflowFilterClear[] = {
    {CLI_ALL, "ID:", "Ipflow filter identifier [0..31]", nullptr, &CCliSession::ClearIpFlowFilter, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Reached from the SET row of CliTableIpflowFilter; ID: takes the same 0..31 identifier and calls
// SetIpFlowFilter.
constexpr CliNode CliTableIpflowFilterSet[] = {
    {CLI_ALL, "ID:", "Ipflow filter identifier [0..31]", nullptr, &CCliSession::SetIpFlowFilter, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ADD, CLEAR and SET carry CLI_CHANGE, which holds only the admin and super bits. DISPLAY carries
// CLI_ALL, so user and web logins can list filters too.
constexpr CliNode CliTableIpflowFilter[] = {
    {CLI_CHANGE, "ADD", "Add new filter", CliTableIpflowFilterAdd, &CCliSession::Dispatch, nullptr},
    {CLI_CHANGE, "CLEAR", "Clear existing filter", CliTableIpflowFilterClear, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "DISPLAY", "Display configured filter(s)", nullptr, &CCliSession::ShowIpFlowFilters, nullptr},
    {CLI_CHANGE, "SET", "Set filter's parameters", CliTableIpflowFilterSet, &CCliSession::Dispatch, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// FILTER has no sub table and calls IpFlowFilter directly, because that handler enters
// CliTableIpflowFilter itself.
constexpr CliNode CliTableIpflow[] = {
    {CLI_ALL, "FILTER", "Packet filtering rules", nullptr, &CCliSession::IpFlowFilter, nullptr},
    {CLI_ALL, "PARAM", "Trace parameters operations", nullptr, &CCliSession::ShowIpFlowParam, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
