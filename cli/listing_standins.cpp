// Stand-in of the session's titled parameter listing: the heading and the
// keywords only. It is weak, so the session's own definition takes its place
// once it is linked.
#include "cli/param_desc.h"
#include "cli/session.h"

[[gnu::weak]] CliResult CCliSession::ListParamTableWithTitle(const CliParamDesc* table, const char* title,
                                                             uint32_t, uint32_t width)
{
    out.AppendText("\r\n\r\n");
    if (title)
        out.AppendText(title).AppendChar(' ');
    out.AppendText("parameters:").AppendText("\r\n\r\n");
    for (const CliParamDesc* row = table; row && row->keyword; ++row)
        out.AppendTextWidth(row->keyword, -static_cast<int32_t>(width)).AppendNewline();
    return FinishOutput(out);
}
