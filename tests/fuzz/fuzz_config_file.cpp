// Fuzz target: a configuration file built from the input's block records
// (fuzz_support.h) is loaded as at start-up, validated, saved to memory, and
// the saved image must load again: a save refused or a saved file refused
// after a successful load is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "convert/validator.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr uint32_t kMaxValidationSteps = 100000;

void Validate() {
    char text[4096];
    int result = CHK_CONTINUE;
    for (uint32_t step = 0; result == CHK_CONTINUE && step < kMaxValidationSteps; ++step) {
        uint32_t length = sizeof text;
        text[0] = '\0';
        result = ChkValidateStep(text, &length, step, true);
    }
    if (ChkIsRunning()) ChkValidateAbort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zvkfuzz;
    PlugSubsystems();
    const std::string path = ScratchDir() + "/DAVODIR.CFG";
    const std::string again = ScratchDir() + "/AGAIN.CFG";
    const Bytes file = PackConfigFile(data, size);
    if (!WriteFile(path, file.data(), file.size())) Finding("cannot write the input file", 0);

    CfgTerm();
    CfgInit();
    const int loaded = CfgLoad(path.c_str());
    // ZVK_FUZZ_TRACE shows how far an input goes, for triage.
    static const bool trace = std::getenv("ZVK_FUZZ_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "load %d, file code %d\n", loaded, CfgGetLastFileError());
    if (loaded == CFG_SUCCESS) {
        Validate();
        uint8_t* image = nullptr;
        uint32_t length = 0;
        const int saved = CfgSaveToMemory(&image, &length, kCfgStateSaved);
        if (saved != CFGFILE_SUCCESS) Finding("a loaded configuration cannot be saved", saved);
        const bool written = WriteFile(again, image, length);
        delete[] image;
        if (!written) Finding("cannot write the saved image", 0);
        CfgTerm();
        CfgInit();
        const int reloaded = CfgLoad(again.c_str());
        if (reloaded != CFG_SUCCESS) Finding("a saved configuration does not load again", CfgGetLastFileError());
    }
    CfgTerm();
    return 0;
}
