/*
 * Builds the product texts into a caller's buffer through a bound text stream: AppendProduct
 * writes name, version, build and branch, the two public functions bind, append, finish and report
 * a clipped length, and the notice is a fixed string.
 */
#include "diag/product_text.h"

#include "common/text/text_stream.h"

namespace {

constexpr const char* kProductName = "Morvek ZVK";
// packaging/CMakeLists.txt reads the version of the installed package from this line.
constexpr const char* kProductVersion = "8.11.13";
constexpr const char* kProductBuild = "4715.56";
constexpr const char* kProductBranch = "8.11";
constexpr const char* kProductDate = "05/12/2023";

void AppendProduct(cTextStream& s)
{
    s.AppendText(kProductName);
    // An empty version or branch drops its label along with its value.
    if (kProductVersion[0] != '\0')
        s.AppendText(" - Ver. ").AppendText(kProductVersion);
    s.AppendText(" - Build ").AppendText(kProductBuild);
    if (kProductBranch[0] != '\0')
        s.AppendText(" - Branch ").AppendText(kProductBranch);
}

}  // namespace

uint32_t ProductVersionText(char* out, uint32_t size)
{
    if (!out || size == 0)
        return 0;
    cTextStream s;
    s.Bind(out, size);
    AppendProduct(s);
    s.Finish();
    // A length of size or more is reported as size - 1, the most a terminated buffer of size bytes
    // can hold.
    return s.GetLength() < size ? s.GetLength() : size - 1;
}

uint32_t ProductVersionDateText(char* out, uint32_t size)
{
    if (!out || size == 0)
        return 0;
    cTextStream s;
    s.Bind(out, size);
    AppendProduct(s);
    s.AppendText(" - ").AppendText(kProductDate);
    s.Finish();
    return s.GetLength() < size ? s.GetLength() : size - 1;
}

const char* ProductNoticeText() { return "Copyright (C) 2002-2023 Morvek. All rights reserved."; }
