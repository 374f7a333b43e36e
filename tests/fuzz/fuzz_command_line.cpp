// Fuzz target: the input's lines (at most 16, split at line feeds) are typed
// into a session logged in at SUPER level over the factory configuration, each
// line run with every continuation pass, as the command loop runs them. The
// session works in the scratch folder, where SAVE CONF writes its file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>


#include "cli/session.h"
#include "cli/tree/node.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "convert/validator.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr size_t kMaxLines = 16;
constexpr uint32_t kMaxPasses = 1000;

void RunLine(CCliSession& session, std::vector<char>& buffer, const char* line, size_t size) {
    size = std::min<size_t>(size, CLI_INPUT_SIZE - 1);
    std::fill(buffer.begin(), buffer.end(), '\0');
    std::memcpy(buffer.data(), line, size);
    uint32_t length = static_cast<uint32_t>(size);
    CliResult r = session.ExecuteLine(buffer.data(), &length, CLI_INPUT_SIZE, nullptr, 0);
    for (uint32_t pass = 0; r == CLI_RESULT_MORE_OUTPUT && pass < kMaxPasses; ++pass) {
        length = 0;
        buffer[0] = '\0';
        r = session.ExecuteLine(buffer.data(), &length, CLI_INPUT_SIZE, nullptr, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zvkfuzz;
    PlugSubsystems();
    EnterScratchDir();
    CfgTerm();
    CfgInit();
    if (CfgSetFactoryDefaults() != CFG_SUCCESS) Finding("no factory configuration", 0);
    {
        CCliSession session(0, nullptr);
        session.Reset();
        session.SetLevelLogin(0, CLI_SUPER, 240, 0);
        std::vector<char> buffer(CLI_INPUT_SIZE);
        const char* text = reinterpret_cast<const char*>(data);
        size_t start = 0;
        for (size_t lines = 0; start < size && lines < kMaxLines; ++lines) {
            const void* feed = std::memchr(text + start, '\n', size - start);
            const size_t end = feed ? static_cast<const char*>(feed) - text : size;
            RunLine(session, buffer, text + start, end - start);
            start = end + 1;
        }
    }
    if (ChkIsRunning()) ChkValidateAbort();
    CfgTerm();
    return 0;
}
