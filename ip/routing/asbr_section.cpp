// The ASBR section of D P of Ospf and Rip.
#include "ip/routing/asbr_section.h"

#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"

// Writes the heading and three rows from the section. The other protocol's keyword, its metric
// keyword and the width after its NO/YES all come from the struct, so one layout serves both
// protocols. Metric texts are passed in already formatted, and only the three source switches are
// turned into NO/YES here.
void IpAppendAsbrSection(cTextStream& out, uint32_t indent, const cIpAsbrSection& s)
{
    out.AppendSpaces(indent)
        .AppendText("- ASBR section ---------------------------------------------------------")
        .AppendNewline();
    out.AppendSpaces(indent)
        .AppendText("LOCAL:").AppendTextWidth(KwNoYesName(s.local), -14)
        .AppendText("STATIC:").AppendTextWidth(KwNoYesName(s.statics), -14)
        .AppendText(s.other).AppendTextWidth(KwNoYesName(s.fromOther), s.otherWidth)
        .AppendNewline();
    out.AppendSpaces(indent)
        .AppendText("LOCAL-METRIC:").AppendTextWidth(s.localMetric, -7)
        .AppendText("STATIC-METRIC:").AppendTextWidth(s.staticMetric, -7)
        .AppendText(s.otherMetric).AppendTextWidth(s.otherMetricText, -7)
        .AppendNewline();
    out.AppendSpaces(indent).AppendText("DEF-METRIC:").AppendTextWidth(s.defaultMetric, -7).AppendNewline();
}
