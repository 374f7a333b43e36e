// Fuzz target: the input is a configuration file, loaded as at start-up and
// validated; the loaded configuration is then saved to memory, the saved
// image judged by SAVE CONF's own judge (when the start-up takes the file:
// it has the control port), and it must load again, to the same store part
// by part and row by row in every table: a save refused, an image the judge
// refuses, a saved file refused after a successful load or a store that the
// load of its own image does not give back is a finding. The fuzzer's mutator (config_file_mutator.cpp)
// edits the file's sections, chunks and block records and seals it again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "common/filefmt/fcs16.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "convert/validator.h"
#include "fuzz/fuzz_support.h"
#include "tests/fixtures/store_image.h"

namespace {

constexpr uint32_t kMaxValidationSteps = 100000;
// While fuzzing, the save check runs on one input in this many, chosen by
// the input's FCS so that an input always gets the same check; the replay
// of the corpus checks every input.
constexpr uint16_t kSaveCheckShare = 16;
bool g_sampleSaveCheck = false;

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

// The saved image judged beside the store still loaded, as SAVE CONF judges
// the file it writes. A store without the control port never reaches a
// save: the start-up refuses its file.
void Judge(const std::string& again) {
    using namespace zvkfuzz;
    uint16_t port = 0;
    if (!CfgControlPort(&port)) return;
    const int fd = ::open(again.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Finding("cannot open the saved image", 0);
    const int verdict = CfgJudgeOpenFile(fd);
    ::close(fd);
    if (verdict == CFGFILE_BAD_BLOCK_TYPE)
        Finding("SAVE CONF's judge refuses the save of a loaded configuration", CfgFileFailedBlockId());
    if (verdict != CFGFILE_SUCCESS) Finding("SAVE CONF's judge gave no answer", CfgGetLastFileErrno());
}

void CheckSave(const std::string& again) {
    using namespace zvkfuzz;
    const cStoreImage loaded = StoreImageTake();
    uint8_t* image = nullptr;
    uint32_t length = 0;
    const int saved = CfgSaveToMemory(&image, &length, kCfgStateSaved);
    if (saved != CFGFILE_SUCCESS) Finding("a loaded configuration cannot be saved", saved);
    const bool written = WriteFile(again, image, length);
    delete[] image;
    if (!written) Finding("cannot write the saved image", 0);
    Judge(again);
    CfgTerm();
    CfgInit();
    const int reloaded = CfgLoad(again.c_str());
    if (reloaded != CFG_SUCCESS) Finding("a saved configuration does not load again", CfgGetLastFileError());
    const std::string difference = StoreImageDifference(loaded, StoreImageTake());
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        Finding("the load of a saved configuration gives another store", 0);
    }
}

}  // namespace

// Called by libFuzzer only, not by the corpus replay.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_sampleSaveCheck = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zvkfuzz;
    PlugSubsystems();
    const std::string path = ScratchDir() + "/DAVODIR.CFG";
    const std::string again = ScratchDir() + "/AGAIN.CFG";
    if (!WriteFile(path, data, size)) Finding("cannot write the input file", 0);

    CfgTerm();
    CfgInit();
    const int loaded = CfgLoad(path.c_str());
    // ZVK_FUZZ_TRACE shows how far an input goes, for triage.
    static const bool trace = std::getenv("ZVK_FUZZ_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "load %d, file code %d\n", loaded, CfgGetLastFileError());
    if (loaded == CFG_SUCCESS) {
        Validate();
        const bool check = !g_sampleSaveCheck || Fcs16Of(data, static_cast<uint32_t>(size)) % kSaveCheckShare == 0;
        if (check) CheckSave(again);
    }
    CfgTerm();
    return 0;
}
