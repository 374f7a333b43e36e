#include "exe/fardox/pkg_writer.h"

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "common/os/file.h"
#include "common/os/file_save.h"
#include "common/os/made_file_guard.h"
#include "common/os/out_of_memory.h"
#include "exe/fardox/pkg_codes.h"
#include "exe/fardox/pkg_console.h"
#include "exe/fardox/pkg_dir.h"

#include <algorithm>
#include <cstring>
#include <vector>

static_assert(sizeof(cPkgFileHeader) == kPkgHeaderBytes && sizeof(cPkgBlockHeader) == kPkgBlockBytes);

namespace {

constexpr uint32_t kPiece = 1024;
// Largest file length the u32 fields can state.
constexpr int64_t kPkgLengthMax = 0xFFFFFC00u;
// A file up to this length is read in one piece and written with its block
// header in one write; a longer one is read twice (its checksum first, then
// the copy), so that no large file is held in memory.
constexpr uint32_t kWholeFileMax = 4u << 20;
constexpr uint32_t kCopyPiece = 1u << 20;

bool WriteAll(cFile& file, const void* data, uint32_t count)
{
    uint32_t done = 0;
    return file.Write(data, count, &done) == 0 && done == count;
}

// The data checksum of the package, summed while the blocks are written.
cFcs16 g_packageFcs;

// The work buffer: the largest asked for so far, kept for the next file.
uint8_t* g_work = nullptr;
size_t g_workSize = 0;

// A buffer of at least size bytes; null when that much memory cannot be had.
uint8_t* WorkBuffer(size_t size)
{
    if (size <= g_workSize)
        return g_work;
    delete[] g_work;
    g_work = OsNewArrayOrNull<uint8_t>(size);
    g_workSize = g_work ? size : 0;
    return g_work;
}

void FreeWorkBuffer()
{
    delete[] g_work;
    g_work = nullptr;
    g_workSize = 0;
}

// The piece a file is copied through where no larger buffer can be had: the
// package is the same, made in more reads and writes.
constexpr uint32_t kSmallPiece = 64u << 10;

uint8_t* SmallPiece()
{
    static uint8_t piece[kSmallPiece];
    return piece;
}

// Reads "%5u<sep>%5u..." : count numbers of 1..5 digits.
bool ReadNumbers(const char* text, char sep, uint32_t count, uint32_t* out)
{
    const char* p = text;
    for (uint32_t k = 0; k < count; ++k) {
        if (k > 0 && *p++ != sep)
            return false;
        uint32_t digits = 0;
        uint32_t v = 0;
        while (digits < 5 && *p >= '0' && *p <= '9') {
            v = v * 10 + static_cast<uint32_t>(*p++ - '0');
            ++digits;
        }
        if (digits == 0)
            return false;
        out[k] = v;
    }
    return true;
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHiddenName(const std::string& name)
{
    return !name.empty() && name[0] == '.';
}

// A pattern split after its directory part, in both forms.
struct cPatternParts {
    std::string dir, mask, shownDir, shownMask;
};

cPatternParts SplitPattern(const cPkgSrcPath& pattern)
{
    cPatternParts p;
    PkgSplitHost(pattern.host, p.dir, p.mask);
    p.shownDir = pattern.shown.substr(0, p.dir.size());
    p.shownMask = pattern.shown.substr(p.dir.size());
    return p;
}

// The pattern of a sub-directory.
cPkgSrcPath SubPattern(const cPatternParts& p, const std::string& name)
{
    return {p.dir + name + "/" + p.mask, p.shownDir + name + "\\" + p.shownMask};
}

// The package being written: never one of its own sources. Nor is the
// temporary file a package is built in, which is no file of the user's.
const char* g_packagePath = nullptr;
const cFileSave* g_packageSave = nullptr;

// True when an entry names a file, without wildcards, that is the package:
// writing the package would destroy that source.
bool NamesPackage(const char* pkgFile)
{
    for (const cPkgListEntry& entry : PkgListEntries()) {
        std::string dir, mask;
        PkgSplitHost(PkgHostPath(entry.name), dir, mask);
        if (mask.empty() || mask.find_first_of("*?") != std::string::npos)
            continue;
        std::vector<cPkgDirItem> items;
        if (!PkgListDir(dir, items))
            continue;
        for (const cPkgDirItem& item : items) {
            if (!item.isDir && PkgMatchName(item.name.c_str(), mask.c_str()) &&
                FileIsSame((dir + item.name).c_str(), pkgFile))
                return true;
        }
    }
    return false;
}

} // namespace

bool PkgReadAll(cFile& file, void* data, uint32_t count)
{
    uint8_t* at = static_cast<uint8_t*>(data);
    while (count > 0) {
        uint32_t done = 0;
        if (file.Read(at, count, &done) != 0 || done == 0)
            return false;
        at += done;
        count -= done;
    }
    return true;
}


bool PkgParseVersion(const char* text, uint16_t& first, uint16_t& second, uint16_t& third)
{
    first = second = third = 0;
    if (!text || !*text)
        return false;
    uint32_t n[3] = {0, 0, 0};
    if (ReadNumbers(text, '.', 3, n) || ReadNumbers(text, '-', 3, n)) {
        first = static_cast<uint16_t>(n[0]);
        second = static_cast<uint16_t>(n[1]);
        third = static_cast<uint16_t>(n[2]);
        return true;
    }
    if (ReadNumbers(text, '.', 2, n) || ReadNumbers(text, '-', 2, n)) {
        second = static_cast<uint16_t>(n[0]);
        third = static_cast<uint16_t>(n[1]);
        return true;
    }
    size_t len = std::strlen(text);
    if (len > 10)
        return false;
    uint64_t v = 0;
    for (size_t i = 0; i < len; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    second = static_cast<uint16_t>(v);
    return true;
}

uint32_t PkgBlockName(const char* path, char* out, uint32_t capacity)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    uint32_t len = static_cast<uint32_t>(std::strlen(name));
    if (capacity == 0)
        return 0;
    if (len >= capacity)
        len = capacity - 1;
    std::memcpy(out, name, len);
    out[len] = '\0';
    return len;
}

int32_t PkgMakeBlockName(const cPkgListEntry& entry, const std::string& prefix, const char* fileName, char* out)
{
    std::string name;
    size_t counted = 0;
    if (entry.path[0]) {
        std::string path = entry.path;
        // A type 6 path is the appliance's own: '/' separates like '\'.
        if (entry.type == 6)
            std::replace(path.begin(), path.end(), '/', '\\');
        if (path.back() != '\\')
            path += '\\';
        counted = path.size();
        if (entry.type == 6) {
            if (path == "\\")
                path.clear();
            else if (path[0] == '\\')
                path.erase(0, 1);
            else if (IsAsciiLetter(path[0]) && path[1] == ':')
                return kPkgPathConflict;
        } else if (entry.type != 5 && entry.type != 7) {
            return kPkgPathConflict;
        }
        name = path;
    }
    if (!prefix.empty()) {
        name += prefix;
        for (char& c : name)
            c = UpperAscii(c);
    }
    size_t fileLen = std::strlen(fileName);
    if (counted + prefix.size() + fileLen > kPkgBlockNameMax)
        return kPkgAborted;
    name += fileName;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return kPkgOk;
}

int32_t PkgPadTo1024(cFile& file, uint32_t count)
{
    static const uint8_t zeros[kPiece] = {};
    while (count > 0) {
        uint32_t n = count < kPiece ? count : kPiece;
        if (!WriteAll(file, zeros, n))
            return kPkgWriteFail;
        count -= n;
    }
    return kPkgOk;
}

bool PkgFileDateTime(cFile& file, uint8_t& day, uint8_t& month, uint16_t& year, uint8_t& hour, uint8_t& minute,
                     uint8_t& second)
{
    cDateTime when{};
    if (file.GetTime(&when) != 0)
        return false;
    day = static_cast<uint8_t>(when.day);
    month = static_cast<uint8_t>(when.month);
    year = static_cast<uint16_t>(when.year);
    hour = static_cast<uint8_t>(when.hour);
    minute = static_cast<uint8_t>(when.minute);
    second = static_cast<uint8_t>(when.second);
    return true;
}

int64_t PkgFileLength(cFile& file)
{
    int64_t length = 0;
    return file.GetLength(&length) == 0 ? length : -1;
}

int32_t PkgAddFile(cFile& file, uint32_t& dataLength, const std::string& prefix, const cPkgSrcPath& source,
                   cPkgListEntry& entry)
{
    if (g_packagePath && FileIsSame(source.host.c_str(), g_packagePath)) {
        PkgSay(PkgMsg::FileSkipped, source.shown.c_str());
        return kPkgOk;
    }
    if (g_packageSave && FileSaveIsTemp(*g_packageSave, source.host.c_str()))
        return kPkgOk;
    PkgSay(PkgMsg::AddingFile, source.shown.c_str());
    // Only a regular file is a source: a pipe or a device could keep the
    // read waiting or never end.
    cFile src;
    if (src.Open(source.host.c_str(), kFileReadRegular) != 0) {
        PkgSay(PkgMsg::SourceNotFound, source.shown.c_str());
        return kPkgAborted;
    }
    char fileName[kPkgHostPathMax + 1];
    PkgBlockName(source.host.c_str(), fileName, sizeof(fileName));
    cPkgBlockHeader block;
    block.Init();
    char name[kPkgBlockNameMax + 1];
    int32_t rc = PkgMakeBlockName(entry, prefix, fileName, name);
    if (rc == kPkgAborted)
        PkgSay(PkgMsg::NameTooLong, source.shown.c_str());
    if (rc != kPkgOk)
        return rc;

    // An unknown modification time is stored as zeros.
    uint8_t day = 0, month = 0, hour = 0, minute = 0, second = 0;
    uint16_t year = 0;
    PkgFileDateTime(src, day, month, year, hour, minute, second);
    int64_t length = PkgFileLength(src);
    if (length < 0)
        return kPkgSrcReadFail;
    // The package states its lengths in 32 bits.
    if (kPkgHeaderBytes + int64_t(dataLength) + kPkgBlockBytes + length > kPkgLengthMax)
        return kPkgWriteFail;

    block.SetType(static_cast<uint16_t>(entry.type));
    std::memcpy(block.name, name, std::strlen(name));
    block.SetDate(day, month, year);
    block.SetTime(hour, minute, second);
    block.dataLength = static_cast<uint32_t>(length);
    block.blockLength = static_cast<uint32_t>(length) + kPkgBlockBytes;
    block.dataFcs = 0;

    // The block header goes out once, complete: the data checksum is known
    // before it is written.
    cFcs16 fcs;
    fcs.Init();
    uint8_t* whole = length <= kWholeFileMax ? WorkBuffer(kPkgBlockBytes + static_cast<size_t>(length)) : nullptr;
    if (whole) {
        const uint32_t n = static_cast<uint32_t>(length);
        if (n > 0 && !PkgReadAll(src, whole + kPkgBlockBytes, n))
            return kPkgSrcReadFail;
        src.Close();
        fcs.AddBytes(whole + kPkgBlockBytes, n);
        block.dataFcs = fcs.Final();
        block.SetFcs();
        std::memcpy(whole, &block, sizeof(block));
        if (!WriteAll(file, whole, kPkgBlockBytes + n))
            return kPkgWriteFail;
        g_packageFcs.AddBytes(whole, kPkgBlockBytes + n);
    } else {
        uint8_t* piece = WorkBuffer(kCopyPiece);
        const uint32_t pieceSize = piece ? kCopyPiece : kSmallPiece;
        if (!piece)
            piece = SmallPiece();
        for (int64_t left = length; left > 0;) {
            const uint32_t n = left < pieceSize ? static_cast<uint32_t>(left) : pieceSize;
            if (!PkgReadAll(src, piece, n))
                return kPkgSrcReadFail;
            fcs.AddBytes(piece, n);
            left -= n;
        }
        block.dataFcs = fcs.Final();
        block.SetFcs();
        if (src.Seek(0) != 0)
            return kPkgSrcReadFail;
        if (!WriteAll(file, &block, sizeof(block)))
            return kPkgWriteFail;
        g_packageFcs.AddBytes(&block, sizeof(block));
        for (int64_t left = length; left > 0;) {
            const uint32_t n = left < pieceSize ? static_cast<uint32_t>(left) : pieceSize;
            if (!PkgReadAll(src, piece, n))
                return kPkgSrcReadFail;
            if (!WriteAll(file, piece, n))
                return kPkgWriteFail;
            g_packageFcs.AddBytes(piece, n);
            left -= n;
        }
        src.Close();
    }
    dataLength += block.blockLength;
    PkgSay(PkgMsg::FileAdded, source.shown.c_str());
    return kPkgOk;
}

int32_t PkgAddMatches(const cPkgSrcPath& pattern, const std::string& prefix, cFile& file, uint32_t& dataLength,
                      cPkgListEntry& entry, bool& found)
{
    cPatternParts p = SplitPattern(pattern);
    if (p.mask.empty())
        return kPkgBadCfgFormat;
    std::vector<cPkgDirItem> items;
    bool any = false;
    if (PkgListDir(p.dir, items)) {
        for (const cPkgDirItem& item : items)
            any = any || PkgMatchName(item.name.c_str(), p.mask.c_str());
    }
    if (!any) {
        if (entry.IsRecur())
            return kPkgOk;
        PkgSay(PkgMsg::FileNotFoundPattern, pattern.shown.c_str());
        return kPkgAborted;
    }
    for (const cPkgDirItem& item : items) {
        if (item.isDir || !PkgMatchName(item.name.c_str(), p.mask.c_str()))
            continue;
        int32_t rc = PkgAddFile(file, dataLength, prefix, {p.dir + item.name, p.shownDir + item.name}, entry);
        if (rc != kPkgOk)
            return rc;
        found = true;
    }
    return kPkgOk;
}

int32_t PkgWalkSubdirs(const cPkgSrcPath& pattern, const std::string& prefix, cFile& file, uint32_t& dataLength,
                       cPkgListEntry& entry, bool& found)
{
    int32_t rc = PkgAddMatches(pattern, prefix, file, dataLength, entry, found);
    if (rc != kPkgOk)
        return rc;
    cPatternParts p = SplitPattern(pattern);
    std::vector<cPkgDirItem> items;
    if (!PkgListDir(p.dir, items))
        return kPkgOk;
    for (const cPkgDirItem& item : items) {
        // Links to directories are not followed: a loop would never end.
        if (!item.isDir || item.isLink || IsHiddenName(item.name))
            continue;
        cPkgSrcPath sub = SubPattern(p, item.name);
        if (sub.host.size() > kPkgHostPathMax)
            continue;
        rc = PkgWalkSubdirs(sub, prefix + item.name + "\\", file, dataLength, entry, found);
        if (rc != kPkgOk)
            return rc;
    }
    return kPkgOk;
}

int32_t PkgWriteEntryBlocks(cFile& file, cPkgFileHeader& header)
{
    uint32_t dataLength = 0;
    g_packageFcs.Init();
    std::vector<cPkgListEntry>& entries = PkgListEntries();
    for (cPkgListEntry& entry : entries) {
        bool found = false;
        const cPkgSrcPath pattern = {PkgHostPath(entry.name), entry.name};
        int32_t rc = PkgAddMatches(pattern, "", file, dataLength, entry, found);
        if (rc != kPkgOk)
            return rc;
        if (entry.IsRecur()) {
            cPatternParts p = SplitPattern(pattern);
            std::vector<cPkgDirItem> items;
            if (!PkgListDir(p.dir, items)) {
                PkgSay(PkgMsg::NoSubdirs, "", p.shownDir.c_str());
                return kPkgAborted;
            }
            for (const cPkgDirItem& item : items) {
                if (!item.isDir || item.isLink || IsHiddenName(item.name))
                    continue;
                rc = PkgWalkSubdirs(SubPattern(p, item.name), item.name + "\\", file, dataLength, entry, found);
                if (rc != kPkgOk)
                    return rc;
            }
        }
        if (!found)
            PkgSay(PkgMsg::NoFilesForEntry, entry.name);
    }
    entries.clear();

    // The blocks were summed as they were written: the data part is not
    // read back.
    header.dataLength = dataLength;
    header.dataFcs = g_packageFcs.Final();
    FreeWorkBuffer();
    return kPkgOk;
}

int32_t PkgWriteHeader(cFile& file, cPkgFileHeader& header)
{
    const char* version = kPkgProductVersion[0] ? kPkgProductVersion : kPkgBuildVersion;
    uint16_t first, second, third;
    if (!PkgParseVersion(version, first, second, third))
        return kPkgVersionEmpty;
    header.Init();
    header.SetVersion(first, second, third);
    header.SetRevision(0);
    header.fileLength = kPkgHeaderBytes;
    header.dataLength = 0;
    header.dataFcs = 0;
    header.SetFcs();
    if (!WriteAll(file, &header, sizeof(header)))
        return kPkgWriteFail;
    return kPkgOk;
}

int32_t PkgWrite(const char* pkgFile, cPkgKept* kept)
{
    if (NamesPackage(pkgFile))
        return kPkgOpenFail;
    // A package that exists is replaced only by a complete one, built beside
    // it (in the host's folder of temporary files when its own folder takes
    // no new file), so that a failure part-way keeps both; one that cannot
    // be replaced (a folder, a file marked unchangeable or not writable
    // where it must be written in place) is refused before the first block.
    // A new package is written in place; a failure then deletes it, as it
    // was made here.
    cFileSave save;
    bool madeHere = true;
    char made[PATH_MAX] = {};
    cFileId madeId;
    // A new package that the fatal path stops is removed as a failed one is.
    cMadeFileGuard madeGuard;
    madeGuard.Guard(made, &madeId);
    if (FileExists(pkgFile, nullptr)) {
        if (FileSaveBegin(pkgFile, &save, true) != 0)
            return kPkgOpenFail;
        madeHere = false;
    } else if (FileFollowLinks(pkgFile, made, sizeof made) != 0) {
        return kPkgOpenFail;
    }
    // Each file made here is made once, never over an existing file nor
    // through a link, and written only through the descriptor it was made
    // with.
    cFile file;
    int opened = 0;
    if (!madeHere)
        opened = FileSaveOpenTemp(save, &file);
    else if ((opened = file.Open(made, kFileCreateNew)) == 0)
        file.Identify(&madeId);
    if (opened != 0) {
        FileSaveAbandon(&save);
        return kPkgOpenFail;
    }
    auto fail = [&](int32_t rc) {
        file.Close();
        if (madeId.known)
            FileDeleteOwn(made, madeId);
        FileSaveAbandon(&save);
        return rc;
    };
    cPkgFileHeader header;
    int32_t rc = PkgWriteHeader(file, header);
    g_packagePath = pkgFile;
    g_packageSave = madeHere ? nullptr : &save;
    if (rc == kPkgOk)
        rc = PkgWriteEntryBlocks(file, header);
    g_packagePath = nullptr;
    g_packageSave = nullptr;
    uint32_t rounded = 0;
    if (rc == kPkgOk) {
        uint32_t total = kPkgHeaderBytes + header.dataLength;
        rounded = (total + kPiece - 1) / kPiece * kPiece;
        if (file.Seek(total) != 0)
            rc = kPkgWriteFail;
        else
            rc = PkgPadTo1024(file, rounded - total);
    }
    PkgListEntries().clear();
    if (rc != kPkgOk)
        return fail(rc);
    header.fileLength = rounded;
    header.SetFcs();
    if (file.Seek(0) != 0 || !WriteAll(file, &header, sizeof(header))) {
        // A new package stays as written.
        if (madeHere)
            return kPkgWriteFail;
        return fail(kPkgWriteFail);
    }
    // A new package counts as written once it and its name are on the disk
    // (the file synced, then its folder); where either sync fails it is
    // removed, as on any other failure.
    if (madeHere) {
        if (file.Commit() != 0 || FileSyncFolderOf(made, file.Descriptor()) != 0)
            return fail(kPkgWriteFail);
        return file.Close() == 0 ? kPkgOk : kPkgWriteFail;
    }
    if (file.Commit() != 0 || file.Close() != 0)
        return fail(kPkgWriteFail);
    if (FileSaveFinish(&save) == 0)
        return kPkgOk;
    if (kept) {
        kept->fresh = save.temp;
        kept->old = save.old;
    }
    return kPkgWriteFail;
}
