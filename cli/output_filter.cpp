// Output filter of a command line. Filtering is not built yet: a command
// line runs unfiltered.
#include "cli/output_filter.h"
#include "cli/session.h"

CliResult CCliSession::SetupFilter()
{
    return 0;
}

void CCliSession::FilterOutput() {}
