// The judge of every file a save puts in place: the start-up's own load, in a
// child process, on the very bytes written.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "common/os/child_run.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/control_port.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/subsystems/subsystem.h"

namespace {

constexpr int32_t kNoControlPort = -1;

struct Verdict {
    int32_t result;  // CfgLoad's result, or kNoControlPort
    int32_t block;   // the block the start-up names, 0 for none
};

void LoadAsStartUp(void* context, void* answer, size_t) {
    const char* path = static_cast<const char*>(context);
    // The copy writes nothing: no console, and without the configuration's
    // name no fix-up of the load saves anything.
    StoreDetachFront();
    // The caller holds the engine for its save.
    CfgFileUnlock();
    CfgTerm();
    CfgInit();
    Verdict verdict{CfgLoad(path), 0};
    uint16_t port = 0;
    if (verdict.result == CFG_MANDATORY_BLOCK_MISSING || verdict.result == CFG_INVALID_FILE)
        verdict.block = CfgGetMissingBlock();
    else if (verdict.result == CFG_SUCCESS && !CfgControlPort(&port))
        verdict = {kNoControlPort, kCpResourceType};
    std::memcpy(answer, &verdict, sizeof verdict);
}

}  // namespace

bool CfgControlPort(uint16_t* port) {
    return ResExists(kCpResourceType, kCpResourceNumber) &&
           ResGetPortIndex(kCpResourceType, kCpResourceNumber, port) == 0;
}

int CfgJudgeOpenFile(int fd) {
    // The child reads the file through the descriptor it inherits: the
    // name of the file is never looked up again.
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    Verdict verdict{};
    const int run = OsRunInChild(LoadAsStartUp, path, &verdict, sizeof verdict);
    if (run > 0) {
        CfgFileSetErrno(run);
        return CFGFILE_WRITE;
    }
    if (run == 0 && verdict.result == CFG_SUCCESS) return CFGFILE_SUCCESS;
    // A load that never ended is refused as well: the start-up would not end either.
    CfgFileSetFailedBlockId(run == 0 ? verdict.block : 0);
    return CFGFILE_BAD_BLOCK_TYPE;
}

int CfgJudgeFile(const char* path) {
    const int fd = path ? ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (fd < 0) {
        CfgFileSetErrno(path ? errno : ENOENT);
        return CFGFILE_OPEN;
    }
    const int r = CfgJudgeOpenFile(fd);
    ::close(fd);
    return r;
}
