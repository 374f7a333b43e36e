// Saves, backup copy, quick save of section 2, memory image, checked reload
// and file information, built on the configuration file engine.
#include "confdb/load/cfg_file_ops.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/crypto/compress.h"
#include "common/os/file.h"
#include "common/os/file_save.h"
#include "common/os/out_of_memory.h"
#include "common/text/text_stream.h"
#include "confdb/conf_block.h"
#include "confdb/console_services.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/general/general_blocks.h"
#include "confdb/load/cfg_load.h"
#include "confdb/load/load_services.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/front_services.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/list_services.h"

namespace {

constexpr uint32_t kListBlockId = 4099;
constexpr uint32_t kListTable = 4100;
constexpr uint32_t kItemTable = 4101;

// Block records that stop a load.
constexpr uint16_t kObsoleteIds[] = {7, 9, 17, 34, 35, 36, 37, 161};

// ---- The busy flag ----

// Runs an operation under the busy flag with the last host error and the
// last failing block cleared.
template <typename Fn>
int Locked(Fn fn) {
    const int busy = CfgFileLock();
    if (busy != CFGFILE_SUCCESS) return busy;
    CfgFileClearErrno();
    CfgFileSetFailedBlockId(0);
    const int r = fn();
    CfgFileUnlock();
    return r;
}

// ---- Temporary files ----

// A file of the program's own in the host's folder of temporary files: made
// once under a unique name (never an existing file nor through a link), the
// name removed at once while it is still that file, so that the file is
// reached only through its descriptor and leaves nothing behind.
struct HostTemp {
    int fd = -1;
    HostTemp() = default;
    HostTemp(const HostTemp&) = delete;
    HostTemp& operator=(const HostTemp&) = delete;
    ~HostTemp() {
        if (fd >= 0) ::close(fd);
    }
};

// False with the host error kept when it cannot be made.
bool MakeHostTemp(HostTemp* temp) {
    const char* dir = std::getenv("TMPDIR");
    char name[PATH_MAX];
    cTextStream text;
    text.Bind(name, sizeof name).AppendText(dir && *dir ? dir : "/tmp").AppendText("/zvkcfg.XXXXXX");
    if (text.IsOverflowed() || text.GetLength() >= sizeof name) {
        CfgFileSetErrno(ENAMETOOLONG);
        return false;
    }
    text.Finish();
    cFileId id;
    const int error = FileMakeUnique(name, &temp->fd, &id);
    if (error != 0) {
        CfgFileSetErrno(error);
        return false;
    }
    FileDeleteOwn(name, id);
    return true;
}

// A temporary file beside the file that the target's name leads to; false
// with the host error kept when it cannot be made.
bool BeginSave(const char* target, cFileSave* save) {
    const int error = FileSaveBegin(target, save);
    CfgFileSetErrno(error);
    return error == 0;
}

// Forces the save's temporary file to the disk before it is judged and put
// in place; 8 with the host error on failure.
int SyncTemp(const cFileSave& save) {
    if (::fsync(save.tempFd) == 0) return CFGFILE_SUCCESS;
    CfgFileSetErrno(errno);
    return CFGFILE_WRITE;
}

// Places the complete temporary file at its target; 17 with the host error
// on failure, the temporary file kept when the target may be damaged.
int FinishSave(cFileSave* save) {
    const int error = FileSaveFinish(save);
    if (error == 0) return CFGFILE_SUCCESS;
    CfgFileSetErrno(error);
    CfgFileSetKept(save->temp, save->old);
    return CFGFILE_RENAME;
}

// ---- Files ----

int OpenFile(cFile& file, const char* path, int32_t mode) {
    const int error = path ? file.Open(path, mode) : ENOENT;
    if (error == 0) return CFGFILE_SUCCESS;
    CfgFileSetErrno(error);
    return CFGFILE_OPEN;
}

// A cFile over a descriptor of its own for the file open at fd, at its
// start; the file is never looked up by a name.
int OpenCopy(cFile& file, int fd) {
    const int copy = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    int error = copy < 0 ? (fd < 0 ? EBADF : errno) : file.Attach(copy);
    if (error != 0 && copy >= 0) ::close(copy);
    if (error == 0 && (error = file.Seek(0)) != 0) file.Close();
    if (error == 0) return CFGFILE_SUCCESS;
    CfgFileSetErrno(error);
    return CFGFILE_OPEN;
}

// Copies the source whole into the file open at fd, from its start, and
// gives the copy the source's modification time. 0 or the host's error;
// *side tells which file failed (1 the source, 2 the target).
int CopyKeepingTime(const char* source, int fd, int* side) {
    *side = 1;
    cFile in;
    int error = in.Open(source, kFileReadOnly);
    cDateTime when{};
    int64_t length = 0;
    if (error == 0) error = in.GetTime(&when);
    if (error == 0) error = in.GetLength(&length);
    if (error != 0) return error;
    *side = 2;
    cFile out;
    if (OpenCopy(out, fd) != CFGFILE_SUCCESS) return CfgGetLastFileErrno();
    if ((error = out.SetLength(0)) != 0) return error;
    uint8_t* buffer = CfgFileBlockBuffer();
    for (int64_t left = length; left > 0;) {
        const uint32_t piece = static_cast<uint32_t>(std::min<int64_t>(left, kCfgBlockBufferSize));
        uint32_t done = 0;
        // A short read or write without an error number is still a failure.
        if ((error = in.Read(buffer, piece, &done)) != 0 || done != piece) {
            *side = 1;
            return error != 0 ? error : EIO;
        }
        if ((error = out.Write(buffer, piece, &done)) != 0 || done != piece) return error != 0 ? error : ENOSPC;
        left -= piece;
    }
    if ((error = in.Close()) != 0) {
        *side = 1;
        return error;
    }
    if ((error = out.SetTime(when)) != 0) return error;
    return out.Close();
}

// Closes the file; a failure before stays the result.
int CloseWith(cFile& file, int result) {
    const int error = file.Close();
    if (result != CFGFILE_SUCCESS) return result;
    if (error != 0) {
        CfgFileSetErrno(error);
        return CFGFILE_CLOSE;
    }
    return CFGFILE_SUCCESS;
}

// A host error of a file call turned into the given code.
int Check(int error, int code) {
    if (error == 0) return CFGFILE_SUCCESS;
    CfgFileSetErrno(error);
    return code;
}

int WriteExact(cFile& file, const void* data, uint32_t count) {
    uint32_t done = 0;
    const int error = file.Write(data, count, &done);
    if (error == 0 && done == count) return CFGFILE_SUCCESS;
    CfgFileSetErrno(error != 0 ? error : ENOSPC);
    return CFGFILE_WRITE;
}

int ReadExact(cFile& file, void* data, uint32_t count) {
    auto* at = static_cast<uint8_t*>(data);
    while (count != 0) {
        uint32_t done = 0;
        const int error = file.Read(at, count, &done);
        if (error != 0) CfgFileSetErrno(error);
        if (error != 0 || done == 0) return CFGFILE_READ;
        at += done;
        count -= done;
    }
    return CFGFILE_SUCCESS;
}

// Both sections of an open file, after its header.
template <typename Walk>
int ForEachSectionChunk(cFile& file, const cCfgFileHeaderEx& header, Walk walk) {
    if (CmpInit() != kCmpOk) return CFGFILE_UCL_UNAVAILABLE;
    const int r = CfgFileForEachChunk(file, header.GetBodyLength(), HdrGetSection1Chunks(header), walk);
    if (r != CFGFILE_SUCCESS) return r;
    return CfgFileForEachChunk(file, header.GetSect2Length(), header.GetSect2ChunkCount(), walk);
}

// Walks the block records of expanded data; the visitor gets each record's
// id, whole record and length. A bad record head is 6 with its id.
template <typename Visit>
int ForEachRecord(const uint8_t* data, uint32_t length, Visit visit) {
    CfgFileSetFailedBlockId(0);
    uint32_t offset = 0;
    while (offset < length) {
        const uint32_t left = length - offset;
        if (left < kCfgRecordHeadSize) return CFGFILE_BAD_BLOCK_TYPE;
        CfgRecordHead head;
        std::memcpy(&head, data + offset, sizeof head);
        if (head.length < kCfgRecordHeadSize || head.length > left) {
            CfgFileSetFailedBlockId(head.id);
            return CFGFILE_BAD_BLOCK_TYPE;
        }
        const int r = visit(head.id, data + offset, head.length);
        if (r != CFGFILE_SUCCESS) {
            CfgFileSetFailedBlockId(head.id);
            return r;
        }
        offset += head.length;
        CfgYield();
    }
    return CFGFILE_SUCCESS;
}

// ---- Scan of the checked reload ----

// Bounded sets of the ids a scan found.
template <size_t N>
struct IdSet {
    uint32_t ids[N] = {};
    size_t count = 0;
    void Clear() { count = 0; }
    bool Has(uint32_t id) const { return std::find(ids, ids + count, id) != ids + count; }
    void Add(uint32_t id) {
        if (!Has(id) && count < N) ids[count++] = id;
    }
};
IdSet<2> g_scanGeneral;
IdSet<93> g_scanTables;
IdSet<88> g_scanPorts;

bool InRange(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// A record id in no range is refused by the reload; the load at start-up
// skips it with its warning, so its scan lets it pass.
int CfgScanBlocks(const uint8_t* data, uint32_t length, CfgScanPurpose purpose) {
    return ForEachRecord(data, length, [purpose](uint16_t id, const uint8_t*, uint32_t recordLength) -> int {
        if (recordLength == kCfgRecordHeadSize) return CFGFILE_SUCCESS;
        if (InRange(id, 1, 2)) {
            g_scanGeneral.Add(id);
        } else if (id == kListTable || id == kItemTable) {
            return CFGFILE_BAD_BLOCK_TYPE;
        } else if (id == kListBlockId) {
            g_scanTables.Add(kListTable);
            g_scanTables.Add(kItemTable);
        } else if (InRange(id, 4097, 4188)) {
            g_scanTables.Add(id);
        } else if (InRange(id, 129, 239)) {
            g_scanPorts.Add(id);
        } else if (!InRange(id, 6, 54) && !InRange(id, 513, 753) && !InRange(id, 8193, 8194) &&
                   purpose == CfgScanPurpose::Reload) {
            return CFGFILE_BAD_BLOCK_TYPE;
        }
        return CFGFILE_SUCCESS;
    });
}

struct PortTables {
    uint16_t portType;  // 0: always
    std::initializer_list<uint32_t> tables;
};

constexpr uint16_t kCtiSysPort = 174;
constexpr uint32_t kIpBanTable = 4179;

int MissingBlock(uint32_t id) {
    CfgFileSetFailedBlockId(static_cast<int>(id));
    return CFGFILE_MANDATORY_MISSING;
}

// The mandatory blocks of a file, in the order the load at start-up tests
// them; the first missing one is the failing block id. The start-up and the
// checked reload judge a file by these same rules, so that neither takes a
// file the other refuses, with one difference: the load at start-up creates
// the IP ban table when it is missing (with the alert table), so only the
// reload asks for it.
int CfgScanCheckMandatory(CfgScanPurpose purpose) {
    const PortTables kMandatory[] = {
        {0, {4097, 4098, 4100, 4101, 4104, 4105, 4106, 4103, 4153}},
        {180, {4109, 4112, 4111, 4108, 4107, 4110}},
        {162, {4115}},
        {154, {4123}},
        {198, {4114}},
        {238, {4187}},
        {kCtiSysPort, {4143, 4142, 4152, 4146, 4147, 4148, 4149, 4150, 4151, 4164}},
    };
    if (!g_scanGeneral.Has(1)) return MissingBlock(1);
    for (const PortTables& rule : kMandatory) {
        if (rule.portType != 0 && !g_scanPorts.Has(rule.portType)) continue;
        for (uint32_t id : rule.tables)
            if (!g_scanTables.Has(id)) return MissingBlock(id);
        if (rule.portType == 180 && purpose == CfgScanPurpose::Reload && !g_scanTables.Has(kIpBanTable))
            return MissingBlock(kIpBanTable);
    }
    // Telephony tables without the telephony switch: the switch is missing.
    if (!g_scanPorts.Has(kCtiSysPort))
        for (uint32_t id : kMandatory[std::size(kMandatory) - 1].tables)
            if (g_scanTables.Has(id)) return MissingBlock(kCtiSysPort);
    return CFGFILE_SUCCESS;
}

// ---- Reload forms ----

uint32_t g_listOrdinal = 0;

int ReloadRecord(uint16_t id, const uint8_t* record, uint32_t recordLength) {
    if (recordLength <= kCfgRecordHeadSize) return CFGFILE_SUCCESS;
    const uint8_t* data = record + kCfgRecordHeadSize;
    const uint32_t length = recordLength - kCfgRecordHeadSize;
    // A record that stands twice is refused as the load at start-up refuses
    // it, not loaded over the first.
    if (CfgFileLoadedBefore(id, data, length)) return CFGFILE_BAD_BLOCK_TYPE;
    int r;
    if (InRange(id, 1, 2)) {
        r = SysReloadBlock(id, data, length);
    } else if (InRange(id, 6, 54)) {
        r = StoreHardware().HwReloadRecord(id, data, length);
    } else if (id == kListTable || id == kItemTable) {
        r = CFGFILE_BAD_BLOCK_TYPE;
    } else if (id == kListBlockId) {
        r = StoreLists().ListBlockReload(data, length, g_listOrdinal);
        if (r == 0) ++g_listOrdinal;
    } else if (InRange(id, 4097, 4188)) {
        return CfgFileReloadTableBlock(id, data, length);
    } else if (InRange(id, 129, 239)) {
        r = PortReload(id, data, length);
    } else if (InRange(id, 513, 753)) {
        // The block id is the resource record's first field.
        r = ResReloadRecord(record + sizeof(uint16_t), recordLength - sizeof(uint16_t));
    } else if (InRange(id, 8193, 8194)) {
        r = CfgReloadSpecialBlock(id, data, length);
    } else {
        r = CFGFILE_BAD_BLOCK_TYPE;
    }
    return r == 0 ? CFGFILE_SUCCESS : CFGFILE_BAD_BLOCK_TYPE;
}

int ReloadBlocks(const uint8_t* data, uint32_t length) {
    return ForEachRecord(data, length, [](uint16_t id, const uint8_t* record, uint32_t recordLength) -> int {
        if (CfgIsBlockId(id)) return ReloadRecord(id, record, recordLength);
        if (std::find(std::begin(kObsoleteIds), std::end(kObsoleteIds), id) != std::end(kObsoleteIds))
            return CFGFILE_BAD_BLOCK_TYPE;
        CfgFileWarnUnknownBlock(id);
        return CFGFILE_SUCCESS;
    });
}

// The modified state of the whole store, also while the checked reload
// holds the store as not initialised.
bool StoreModified() {
    const bool initialized = CfgIsInitialized();
    CfgSetInitialized(true);
    const bool modified = CfgIsModified();
    CfgSetInitialized(initialized);
    return modified;
}

void SetStoreModified(bool modified) {
    const bool initialized = CfgIsInitialized();
    CfgSetInitialized(true);
    if (modified)
        CfgMarkAllModified();
    else
        CfgClearModified();
    CfgSetInitialized(initialized);
}

uint8_t StateOfKind(uint32_t kind) {
    switch (kind) {
    case kCfgSaveConf:
        return kCfgStateSaved;
    case kCfgSaveTest:
        return kCfgStateSavedForTest;
    default:
        return kCfgStateOk;
    }
}

}  // namespace

// ---- Saves ----

int CfgSave(const char* path, uint32_t kind, bool clearModified) {
    // The engine builds the file beside the path and replaces the previous
    // file only when the new one is complete and the start-up's load takes
    // it: a failure keeps it.
    return Locked([&]() -> int { return CfgFileSave(path, StateOfKind(kind), clearModified, CfgJudgeOpenFile); });
}

namespace {

// What both copies check first: the source verified when asked (its code,
// detail 1) and the engine's buffer.
int BeforeCopy(const char* source, int* detail, bool verify) {
    if (verify) {
        const int r = CfgFileVerify(source, kCfgFileMajor, kCfgFileMinor);
        if (r != CFGFILE_SUCCESS) {
            if (detail) *detail = 1;
            return r;
        }
    }
    return CfgFileBlockBuffer() ? CFGFILE_SUCCESS : CFGFILE_BAD_BUFFER;
}

// A copy's host error as the engine answers it: 27 with the error kept and
// the failing side as detail.
int CopyResult(int error, int side, int* detail) {
    if (error == 0) return CFGFILE_SUCCESS;
    CfgFileSetErrno(error);
    if (detail) *detail = side;
    return CFGFILE_COPY;
}

}  // namespace

int CfgFileCopy(const char* source, const char* target, int* detail, bool verify) {
    if (const int r = BeforeCopy(source, detail, verify); r != CFGFILE_SUCCESS) return r;
    int side = 0;
    const int error = FileCopyKeepTimes(source, target, CfgFileBlockBuffer(), kCfgBlockBufferSize, &side);
    return CopyResult(error, side, detail);
}

int CfgFileCopyInto(const char* source, int target, int* detail, bool verify) {
    if (const int r = BeforeCopy(source, detail, verify); r != CFGFILE_SUCCESS) return r;
    if (!source) return CopyResult(EINVAL, 0, detail);
    int side = 0;
    const int error = CopyKeepingTime(source, target, &side);
    return CopyResult(error, side, detail);
}

int CfgFileSetState(const char* path, uint8_t state) {
    cFile file;
    const int r = OpenFile(file, path, kFileReadWrite);
    if (r != CFGFILE_SUCCESS) return r;
    return CloseWith(file, CfgFileSetStateOpen(file.Descriptor(), state));
}

int CfgFileSetStateOpen(int fd, uint8_t state) {
    int r = CfgFileVerify(cFileHeldName(fd).text, kCfgFileMajor, kCfgFileMinor);
    if (r != CFGFILE_SUCCESS) return r;
    cFile file;
    r = OpenCopy(file, fd);
    if (r != CFGFILE_SUCCESS) return r;
    cCfgFileHeaderEx header;
    r = CfgFileReadHeader(file, header);
    if (r == CFGFILE_SUCCESS) {
        header.SetState(state);
        header.SetFcs();
        r = Check(file.Seek(0), CFGFILE_SEEK);
    }
    if (r == CFGFILE_SUCCESS) r = WriteExact(file, header.Bytes(), kCfgHeaderSize);
    return CloseWith(file, r);
}

int CfgSaveBackup(const char* current, const char* backup, int* detail) {
    if (detail) *detail = 0;
    return Locked([&]() -> int {
        cFileSave save;
        if (!BeginSave(backup, &save)) {
            if (detail) *detail = 2;
            return CFGFILE_COPY;
        }
        // The copy is made, stated, synced and judged through the
        // descriptor the temporary file was made with.
        int r = CfgFileCopyInto(current, save.tempFd, detail, true);
        if (r == CFGFILE_SUCCESS) {
            r = CfgFileSetStateOpen(save.tempFd, kCfgStateOk);
            if (r == CFGFILE_SUCCESS) r = SyncTemp(save);
            // A copy of the file on disk: the load alone judges it, the store
            // in use is not what it holds.
            if (r == CFGFILE_SUCCESS) r = CfgJudgeCopiedFile(save.tempFd);
            if (r == CFGFILE_SUCCESS) r = FinishSave(&save);
            if (r != CFGFILE_SUCCESS && detail) *detail = 2;
        }
        if (r != CFGFILE_SUCCESS && r != CFGFILE_RENAME) FileSaveAbandon(&save);
        return r;
    });
}

int CfgFileRewriteSection2(const char* path) {
    cFile file;
    const int r = OpenFile(file, path, kFileReadWrite);
    if (r != CFGFILE_SUCCESS) return r;
    return CloseWith(file, CfgFileRewriteSection2Open(file.Descriptor()));
}

int CfgFileRewriteSection2Open(int fd) {
    cFile file;
    int r = OpenCopy(file, fd);
    if (r != CFGFILE_SUCCESS) return r;
    int64_t oldLength = 0;
    r = Check(file.GetLength(&oldLength), CFGFILE_TELL);
    cCfgFileHeaderEx header;
    if (r == CFGFILE_SUCCESS) r = CfgFileReadHeader(file, header);
    uint64_t start = 0;
    if (r == CFGFILE_SUCCESS) {
        start = uint64_t(kCfgHeaderSize) + header.GetBodyLength();
        r = Check(file.Seek(static_cast<int64_t>(start)), CFGFILE_SEEK);
    }
    if (r == CFGFILE_SUCCESS && CmpInit() != kCmpOk) r = CFGFILE_UCL_UNAVAILABLE;

    CfgFileSection section;
    section.file = &file;
    uint16_t fcs = 0;
    if (r == CFGFILE_SUCCESS) r = CfgFileWriteSection2(section);
    if (r == CFGFILE_SUCCESS) r = CfgFileFlushChunk(section);
    if (r == CFGFILE_SUCCESS) r = CfgFileSectionFcs(file, static_cast<uint32_t>(start), section.length, &fcs);
    const uint64_t total = start + section.length;
    const uint64_t rounded = (total + kCfgPadUnit - 1) / kCfgPadUnit * kCfgPadUnit;
    if (r == CFGFILE_SUCCESS && rounded > UINT32_MAX) r = CFGFILE_WRITE;
    if (r == CFGFILE_SUCCESS && rounded != total) {
        r = Check(file.Seek(static_cast<int64_t>(total)), CFGFILE_SEEK);
        if (r == CFGFILE_SUCCESS) r = CfgFileWritePadding(file, static_cast<uint32_t>(rounded - total));
    }
    if (r == CFGFILE_SUCCESS) {
        header.SetSect2Length(section.length);
        header.SetSect2Fcs(fcs);
        header.SetSect2ChunkCount(static_cast<uint16_t>(section.chunks));
        header.SetState(kCfgStateSaved);
        header.SetFileLength(static_cast<uint32_t>(rounded));
        header.SetFcs();
        r = Check(file.Seek(0), CFGFILE_SEEK);
    }
    if (r == CFGFILE_SUCCESS) r = WriteExact(file, header.Bytes(), kCfgHeaderSize);
    if (r == CFGFILE_SUCCESS && uint64_t(oldLength) > rounded)
        r = Check(file.SetLength(static_cast<int64_t>(rounded)), CFGFILE_WRITE);
    if (r == CFGFILE_SUCCESS) r = Check(file.Commit(), CFGFILE_WRITE);
    return CloseWith(file, r);
}

int CfgSaveBigTables() {
    return Locked([]() -> int {
        const char* current = StoreFront().ConConfigPath();
        cFileSave save;
        if (!BeginSave(current, &save)) return CFGFILE_OPEN;
        // The file in use is read from the file the save opened, whatever
        // its name leads to now; the new file is written, judged and put in
        // place through its descriptor.
        const cFileHeldName opened(save.targetFd);
        const char* source = save.targetFd >= 0 ? opened.text : current;
        int r = CfgFileCopyInto(source, save.tempFd, nullptr, true);
        if (r == CFGFILE_SUCCESS) r = CfgFileRewriteSection2Open(save.tempFd);
        // Section 1 comes from the file on disk: the big tables must all come
        // back, the rest is what the disk holds.
        if (r == CFGFILE_SUCCESS) r = CfgJudgeBigTables(save.tempFd);
        if (r != CFGFILE_SUCCESS) FileSaveAbandon(&save);
        if (r == CFGFILE_SUCCESS) r = FinishSave(&save);
        if (r != CFGFILE_SUCCESS) return r;
        // The big tables count as saved only once the file holds them.
        for (uint32_t id : kCfgBigTables)
            if (CTabConfBlock* table = TabGet(id)) table->ClearModified();
        return CFGFILE_SUCCESS;
    });
}

int CfgSaveToMemory(uint8_t** image, uint32_t* size, uint8_t state) {
    if (!image || !size) return CFGFILE_BAD_BUFFER;
    *image = nullptr;
    *size = 0;
    // The image is the file the engine writes, read back whole through the
    // descriptor it was written with.
    HostTemp temp;
    if (!MakeHostTemp(&temp)) return CFGFILE_OPEN;
    int r = CfgFileSaveInto(temp.fd, state, true);
    cFile file;
    if (r == CFGFILE_SUCCESS) r = OpenCopy(file, temp.fd);
    if (r == CFGFILE_SUCCESS) {
        int64_t length = 0;
        r = Check(file.GetLength(&length), CFGFILE_TELL);
        uint8_t* buffer = nullptr;
        if (r == CFGFILE_SUCCESS && (length <= 0 || length > UINT32_MAX)) r = CFGFILE_BAD_LENGTH;
        if (r == CFGFILE_SUCCESS && !(buffer = OsNewArrayOrNull<uint8_t>(static_cast<size_t>(length))))
            r = CFGFILE_NO_MEMORY;
        if (r == CFGFILE_SUCCESS) r = ReadExact(file, buffer, static_cast<uint32_t>(length));
        r = CloseWith(file, r);
        if (r == CFGFILE_SUCCESS) {
            *image = buffer;
            *size = static_cast<uint32_t>(length);
        } else {
            delete[] buffer;
        }
    }
    return r;
}

// ---- Checked reload ----

int CfgFileScan(const char* path, CfgScanPurpose purpose) {
    int r = CfgFileVerify(path, kCfgFileMajor, kCfgFileMinor);
    if (r != CFGFILE_SUCCESS) return r;
    cFile file;
    r = OpenFile(file, path, kFileReadOnly);
    if (r != CFGFILE_SUCCESS) return r;
    cCfgFileHeaderEx header;
    r = CfgFileReadHeader(file, header);
    // The load at start-up takes a file in any state; the reload refuses one
    // saved for test or marked refused or under test.
    if (r == CFGFILE_SUCCESS && purpose == CfgScanPurpose::Reload && header.GetState() > kCfgStateSaved)
        r = CFGFILE_BAD_STATE;
    if (r == CFGFILE_SUCCESS) {
        g_scanGeneral.Clear();
        g_scanTables.Clear();
        g_scanPorts.Clear();
        CfgFileKeptBegin(path, header);
        r = ForEachSectionChunk(file, header, [purpose](const uint8_t* data, uint32_t length) {
            CfgFileKeptAdd(data, length);
            return CfgScanBlocks(data, length, purpose);
        });
        CfgFileKeptEnd(r == CFGFILE_SUCCESS);
    }
    r = CloseWith(file, r);
    return r == CFGFILE_SUCCESS ? CfgScanCheckMandatory(purpose) : r;
}

int CfgFileReload(const char* path) {
    int r = CfgFileVerify(path, kCfgFileMajor, kCfgFileMinor);
    if (r != CFGFILE_SUCCESS) return r;
    cFile file;
    r = OpenFile(file, path, kFileReadOnly);
    if (r != CFGFILE_SUCCESS) return r;
    cCfgFileHeaderEx header;
    r = CfgFileReadHeader(file, header);
    g_listOrdinal = 0;
    CfgFileBlockWalkBegin();
    // The chunks the scan of this file expanded are not read again.
    if (r == CFGFILE_SUCCESS && !CfgFileWalkKept(path, header, ReloadBlocks, &r))
        r = ForEachSectionChunk(file, header, ReloadBlocks);
    if (r == CFGFILE_SUCCESS) r = CfgFileBlockWalkEnd();
    return CloseWith(file, r);
}

int CfgReloadChecked(const char* path) {
    int error = 0;
    if (!path || !FileExists(path, &error)) return CFGFILE_OPEN;
    return Locked([&]() -> int {
        // The scan's expanded chunks serve the reload that follows it.
        const cCfgKeptChunks kept;
        int r = CfgFileScan(path, CfgScanPurpose::Reload);
        if (r != CFGFILE_SUCCESS) return r;
        // The store is kept in a file first, so that a load that fails after
        // the store was emptied can bring it back as it was; the file is
        // written and read through its descriptor.
        HostTemp keep;
        if (!MakeHostTemp(&keep)) return CFGFILE_OPEN;
        const bool modified = StoreModified();
        r = CfgFileSaveInto(keep.fd, kCfgStateOk, false);
        if (r != CFGFILE_SUCCESS) return r;
        CfgYield();
        CfgResetContainers();
        r = CfgFileReload(path);
        if (r != CFGFILE_SUCCESS) {
            const int failedBlock = CfgFileFailedBlockId();
            CfgResetContainers();
            CfgFileLoad(cFileHeldName(keep.fd).text);
            SetStoreModified(modified);
            CfgRestampAll();
            CfgFileSetFailedBlockId(failedBlock);
        }
        return r;
    });
}

// ---- File information and the locked pieces ----

int CfgFileGetInfoLocked(const char* path, uint32_t* major, uint32_t* minor, cDateTime* time, uint32_t* size,
                         uint8_t* state) {
    return Locked([&]() -> int {
        cFile file;
        int r = OpenFile(file, path, kFileReadOnly);
        if (r != CFGFILE_SUCCESS) return r;
        cDateTime modified{};
        int64_t length = 0;
        r = Check(file.GetTime(&modified), CFGFILE_READ);
        if (r == CFGFILE_SUCCESS) r = Check(file.GetLength(&length), CFGFILE_READ);
        if (r == CFGFILE_SUCCESS && length < int64_t(kCfgHeaderSize)) r = CFGFILE_BAD_STRUCTURE;
        cCfgFileHeaderEx header;
        if (r == CFGFILE_SUCCESS) r = CfgFileReadHeader(file, header);
        if (r == CFGFILE_SUCCESS && (!header.IsValid() || header.GetRevision() != kCfgFileRevision))
            r = CFGFILE_BAD_STRUCTURE;
        if (r == CFGFILE_SUCCESS && int64_t(header.GetFileLength()) != length) r = CFGFILE_BAD_LENGTH;
        if (r == CFGFILE_SUCCESS) {
            uint32_t hi = 0, lo = 0;
            HdrParseVersion(header.Bytes(), &hi, &lo);
            if (major) *major = hi;
            if (minor) *minor = lo;
            if (time) *time = modified;
            if (size) *size = static_cast<uint32_t>(length);
            if (state) *state = header.GetState();
        }
        return CloseWith(file, r);
    });
}

int CfgFileScanLocked(const char* path, CfgScanPurpose purpose) {
    return Locked([&]() -> int { return CfgFileScan(path, purpose); });
}

int CfgFileCopyLocked(const char* source, const char* target, int* detail, bool verify) {
    return Locked([&]() -> int { return CfgFileCopy(source, target, detail, verify); });
}

int CfgFileVerifyLocked(const char* path, uint32_t major, uint32_t minor) {
    return Locked([&]() -> int { return CfgFileVerify(path, major, minor); });
}
