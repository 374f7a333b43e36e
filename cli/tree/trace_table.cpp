// Tables of TRACE and TRACE PARAM; the handler of TRACE PARAM is called with
// the table of TRACE PARAM.
// Rows without handler are commands not available in this build.
#include "cli/session.h"

constexpr CliNode CliTableTraceParam[] = {
    {CLI_ALL, "SET", nullptr, nullptr, &CCliSession::TrcParamSet, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

constexpr CliNode CliTableTrace[] = {
    {CLI_ALL, "DISPLAY", "Trace display operations", nullptr, &CCliSession::TrcDisplayCmd, nullptr},
    {CLI_ALL, "PARAM", "Trace parameters operations", CliTableTraceParam, &CCliSession::TrcParamDisplay, nullptr},
    {CLI_ALL, "??", "Trace full help", nullptr, &CCliSession::TrcHelp, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
