// D VER: the version banner and the versions of the program's modules, one
// module a pass.
#include <cstdint>

#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "confdb/module_versions.h"
#include "diag/product_text.h"

namespace {

constexpr uint32_t kBannerWidth = 78;
constexpr uint32_t kHelpVersion = 4;
constexpr CliMessageCode kMsgUnexpected = 74;
// One past the last module id.
constexpr int kLastModule = 4;

void AppendCentredLine(cTextStream& stream, const char* text)
{
    TxtAppendCentered(stream, text, kBannerWidth, ' ');
    stream.AppendNewline();
}

}  // namespace

cTextStream& SysCmdAppendVersionBanner(cTextStream& stream, char* scratch, uint32_t size)
{
    stream.AppendText("\r\n\r\n");
    ProductVersionDateText(scratch, size);
    AppendCentredLine(stream, scratch);
    cTextStream editor;
    editor.Bind(scratch, size);
    editor.AppendText("CONFIG - ").AppendText(kEditorVersionText);
    AppendCentredLine(stream, editor.Finish());
    AppendCentredLine(stream, ProductNoticeText());
    return stream.AppendNewline();
}

CliResult CCliSession::CmdShowVersion(const CliNode*)
{
    if (state.subPos == 0) {
        if (cursor < tokenCount) {
            if (IsHelpToken())
                return ShowHelpAll(kHelpVersion);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        state.subPos = 1;
        state.index = 0;
        state.work5 = 0;
        SysCmdAppendVersionBanner(out, scratchA, sizeof scratchA);
    }
    while (state.index < kLastModule && !ModVerFind(static_cast<int>(state.index)))
        ++state.index;
    if (state.index >= kLastModule) {
        out.AppendNewline();
        return FinishOutput(out);
    }
    const cModuleVersion* row = ModVerFind(static_cast<int>(state.index++));
    const char* text = ModVerIsPresent(row->id) ? row->version : "- Module not present -";
    if (state.work5 == 0) {
        out.AppendTextWidth(row->name, -10).AppendText(": ").AppendTextWidth(text, -27);
        state.work5 = 1;
    } else {
        out.AppendText("   ").AppendTextWidth(row->name, -10).AppendText(": ").AppendTextWidth(text, -24);
        out.AppendNewline();
        state.work5 = 0;
    }
    CommitOutput();
    return MoreOutput(&CCliSession::CmdShowVersion);
}
