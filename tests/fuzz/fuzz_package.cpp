// Fuzz target: the input is a package, sealed again (fuzz_support.h); it is
// listed and extracted into a scratch folder, as fardox -l and -x do.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "exe/fardox/pkg_codes.h"
#include "exe/fardox/pkg_console.h"
#include "exe/fardox/pkg_main.h"
#include "exe/fardox/pkg_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zvkfuzz;
    static FILE* quiet = std::fopen("/dev/null", "w");
    PkgSetConsole(quiet, nullptr);
    const std::string package = ScratchDir() + "/INPUT.PKG";
    const std::string out = ScratchDir() + "/out";
    Bytes bytes(data, data + size);
    SealPackage(bytes);
    if (!WriteFile(package, bytes.data(), bytes.size())) Finding("cannot write the input file", 0);
    EmptyDir(out);

    cPkgInfo info;
    std::vector<cPkgListRow> rows;
    if (PkgReadCheck(package.c_str(), info, rows) == kPkgListOk) PkgListHeading(info, rows);
    PkgSettings().overwriteAll = true;
    PkgExtractAll(package.c_str(), out.c_str());
    return 0;
}
