#include "exe/fardox/pkg_reader.h"

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "common/os/file.h"
#include "common/os/file_chosen.h"
#include "common/text/text_stream.h"
#include "exe/fardox/pkg_codes.h"
#include "exe/fardox/pkg_console.h"
#include "exe/fardox/pkg_dir.h"
#include "exe/fardox/pkg_main.h"
#include "exe/fardox/pkg_writer.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pieces of the data part read at once (the format needs no particular size).
constexpr uint32_t kPiece = 256u << 10;

uint8_t* Piece()
{
    static uint8_t piece[kPiece];
    return piece;
}

// FCS-16 of the next count bytes; false when they cannot be read.
bool FcsOfNext(cFile& file, uint32_t count, uint16_t& result)
{
    cFcs16 fcs;
    fcs.Init();
    uint8_t* piece = Piece();
    while (count > 0) {
        uint32_t n = count < kPiece ? count : kPiece;
        if (!PkgReadAll(file, piece, n))
            return false;
        fcs.AddBytes(piece, n);
        count -= n;
    }
    result = fcs.Final();
    return true;
}

// The block name, bounded by its field.
std::string BlockName(const cPkgBlockHeader& block)
{
    return std::string(block.name, strnlen(block.name, kPkgBlockNameMax));
}

// Parts of an appliance path: drive "X:", directory up to its last
// separator, file name, extension from the last dot of the last part.
struct cNameParts {
    std::string drive, dir, fname, ext;
};

cNameParts SplitName(const std::string& name)
{
    cNameParts p;
    std::string rest = name;
    if (rest.size() >= 2 && rest[1] == ':') {
        p.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    size_t cut = rest.rfind('/');
    cut = (cut == std::string::npos) ? 0 : cut + 1;
    p.dir = rest.substr(0, cut);
    std::string last = rest.substr(cut);
    size_t dot = last.rfind('.');
    if (dot == std::string::npos)
        dot = last.size();
    p.fname = last.substr(0, dot);
    p.ext = last.substr(dot);
    return p;
}

// What a path below the folder is, a final link not followed.
PkgPathKind KindBelow(int dirFd, const std::string& rel)
{
    struct stat st;
    if (dirFd < 0 || ::fstatat(dirFd, rel.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return PkgPathKind::Missing;
    if (S_ISLNK(st.st_mode))
        return PkgPathKind::Link;
    return S_ISDIR(st.st_mode) ? PkgPathKind::Dir : PkgPathKind::Other;
}

// Joins the extraction directory and a relative target. Refuses a target
// that is absolute, climbs with "..", or passes through a symbolic link;
// with create, the directories up to dirEnd are made as needed, and one that
// cannot be made refuses the target too. A name of the path that exists as
// something other than a folder is not made: the target stands, and its copy
// then fails to create it. The extraction directory is the user's, opened
// once (dirFd); the folders below it are the program's, each opened without
// following a link.
bool MakeTarget(int dirFd, const std::string& dir, const std::string& rel, size_t dirEnd, bool create,
                std::string& target)
{
    if (rel.empty() || rel[0] == '/')
        return false;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos)
            end = rel.size();
        if (rel.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    if (create && dirEnd > 0) {
        int folder = -1;
        const int error = FileOpenChosenFolder(dirFd, rel.substr(0, dirEnd).c_str(), true, 0777, &folder);
        if (error != 0 && error != ENOTDIR)
            return false;
        if (error == 0)
            ::close(folder);
    }
    for (size_t k = rel.find('/'); k != std::string::npos; k = rel.find('/', k + 1)) {
        if (rel[k - 1] != '/' && KindBelow(dirFd, rel.substr(0, k)) == PkgPathKind::Link)
            return false;
    }
    target = dir + rel;
    return KindBelow(dirFd, rel) != PkgPathKind::Link;
}

// The extraction directory, a name the user gives: followed, opened once;
// -1 when it cannot be opened (every target below it then fails).
int OpenExtractDir(const std::string& dir)
{
    return ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// A version number of the header: its five digits, up to the first other
// character (at most 99999).
uint32_t VersionPart(const char (&field)[5])
{
    return static_cast<uint32_t>(HdrReadNumber(field, sizeof field));
}

bool SkipData(cFile& file, int64_t blockEnd)
{
    return file.Seek(blockEnd) == 0;
}

// The file systems an extraction writes to, synced together once every
// target is written: a name made in a folder lies on the folder's file
// system, and a folder made lies on its parent's, so that one sync of each
// file system a target was written to (and of the extraction directory's,
// where the directory was made) makes the targets and the names made for
// them durable. Each is held by a descriptor opened before the first write
// there: its sync reports the write errors met since.
class cWrittenFileSystems {
public:
    cWrittenFileSystems() = default;
    cWrittenFileSystems(const cWrittenFileSystems&) = delete;
    cWrittenFileSystems& operator=(const cWrittenFileSystems&) = delete;
    ~cWrittenFileSystems()
    {
        for (const Held& held : m_held)
            ::close(held.fd);
    }

    // The file system of the file open at fd (never O_PATH), to be synced
    // when written; a descriptor that cannot be had is a sync that fails.
    void Add(int fd, bool written)
    {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            m_error = m_error ? m_error : errno;
            return;
        }
        for (Held& held : m_held) {
            if (held.device == st.st_dev) {
                held.written = held.written || written;
                return;
            }
        }
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0)
            m_error = m_error ? m_error : errno;
        else
            m_held.push_back({st.st_dev, copy, written});
    }

    // Room for one more file system, taken before a target is opened, so
    // that no memory is asked for while a target is being written.
    void MakeRoom() { m_held.reserve(m_held.size() + 1); }

    // 0, or the first error of a sync.
    int Sync() const
    {
        int error = m_error;
        for (const Held& held : m_held) {
            if (held.written && ::syncfs(held.fd) != 0 && error == 0)
                error = errno;
        }
        return error;
    }

private:
    struct Held {
        dev_t device;
        int fd;
        bool written;
    };
    std::vector<Held> m_held;
    int m_error = 0;
};

} // namespace

int32_t PkgCheckHeader(cFile& file, int64_t size, cPkgFileHeader& header)
{
    if (!PkgReadAll(file, &header, sizeof(header))) {
        file.Close();
        return kPkgListReadFail;
    }
    if (!header.IsValid())
        return kPkgListBadHeader;
    if (header.fileLength != size)
        return kPkgListBadLength;
    if (header.dataLength > size - kPkgHeaderBytes)
        return kPkgListBadDataLength;
    uint16_t fcs = 0;
    if (!FcsOfNext(file, header.dataLength, fcs))
        return kPkgListReadFail;
    if (fcs != header.dataFcs)
        return kPkgListBadDataCrc;
    if (file.Seek(kPkgHeaderBytes) != 0)
        return kPkgListReadFail;
    return kPkgListOk;
}

int32_t PkgCheckBlock(cFile& file, cPkgBlockHeader& block, uint32_t remaining)
{
    block.Init();
    if (!PkgReadAll(file, &block, sizeof(block))) {
        file.Close();
        return kPkgListReadFail;
    }
    if (!block.IsFcsGood())
        return kPkgListBadBlockHdrCrc;
    // A block must hold its header and data and stay within the data part.
    uint64_t length = block.blockLength;
    if (length != uint64_t(block.dataLength) + kPkgBlockBytes || length > remaining)
        return kPkgListBadDataLength;
    int64_t dataPos = 0;
    uint16_t fcs = 0;
    if (file.Tell(&dataPos) != 0 || !FcsOfNext(file, block.dataLength, fcs))
        return kPkgListReadFail;
    if (fcs != block.dataFcs)
        return kPkgListBadBlockDataCrc;
    if (file.Seek(dataPos) != 0)
        return kPkgListReadFail;
    return kPkgListOk;
}

void PkgVersionText(const cPkgFileHeader& header, cPkgInfo& info)
{
    uint32_t first = VersionPart(header.version1);
    uint32_t second = VersionPart(header.version2);
    uint32_t third = VersionPart(header.version3);
    cTextStream ts;
    ts.Bind(info.version, sizeof(info.version));
    if (first != 0)
        ts.AppendUInt(first).AppendChar('.').AppendUInt(second).AppendChar('.').AppendUInt(third);
    else if (third != 0)
        ts.AppendUInt(second).AppendChar('.').AppendUInt(third);
    else
        ts.AppendUInt(second);
    ts.Finish();
    info.fileLength = header.fileLength;
    info.dataLength = header.dataLength;
}

void PkgListRow(const cPkgBlockHeader& block, std::vector<cPkgListRow>& rows)
{
    cPkgListRow row;
    std::string name = BlockName(block);
    std::memcpy(row.name, name.c_str(), name.size() + 1);
    row.type = block.type;
    row.dataLength = block.dataLength;
    cTextStream ts;
    ts.Bind(row.dateTime, sizeof(row.dateTime));
    ts.AppendUIntFormat(block.day, 0, 2).AppendChar('/');
    ts.AppendUIntFormat(block.month, 0, 2).AppendChar('/');
    ts.AppendUIntFormat(block.year, 0, 4).AppendChar(' ');
    ts.AppendUIntFormat(block.hour, 0, 2).AppendChar(':');
    ts.AppendUIntFormat(block.minute, 0, 2).AppendChar(':');
    ts.AppendUIntFormat(block.second, 0, 2);
    ts.Finish();
    rows.push_back(row);
}

void PkgListHeading(const cPkgInfo& info, std::vector<cPkgListRow>& rows)
{
    char line[1024];
    cTextStream ts;
    ts.Bind(line, sizeof(line));
    ts.AppendText(" Version: ");
    PkgAppendLeft(ts, info.version, 11);
    ts.AppendText("  File Length: ").AppendUIntWidth(info.fileLength, -10);
    ts.AppendText("  DataLength: ").AppendUIntWidth(info.dataLength, -10);
    ts.AppendText("\r\n\r\n");
    ts.AppendText(" File name                                Type Size       Date       Time\r\n");
    ts.AppendText(" ----------------------------------------------------------------------------\r\n");
    PkgPrint(line, ts.GetLength());
    for (const cPkgListRow& row : rows) {
        ts.Clear();
        ts.AppendChar(' ');
        PkgAppendLeft(ts, row.name, 41);
        ts.AppendUIntWidth(row.type, -5).AppendUIntWidth(row.dataLength, -11);
        ts.AppendText(row.dateTime).AppendText("\r\n");
        PkgPrint(line, ts.GetLength());
    }
    rows.clear();
}

int32_t PkgReadCheck(const char* pkgFile, cPkgInfo& info, std::vector<cPkgListRow>& rows)
{
    // Only a regular file is a package: a pipe would keep the open waiting.
    cFile file;
    if (file.Open(pkgFile, kFileReadRegular) != 0)
        return kPkgListOpenFail;
    int64_t size = 0;
    if (file.GetLength(&size) != 0)
        return kPkgListReadFail;
    if (size < kPkgHeaderBytes)
        return kPkgListBadLength;
    cPkgFileHeader header;
    int32_t rc = PkgCheckHeader(file, size, header);
    if (rc != kPkgListOk)
        return rc;
    PkgVersionText(header, info);
    int64_t pos = kPkgHeaderBytes;
    for (uint32_t remaining = header.dataLength; remaining != 0;) {
        cPkgBlockHeader block;
        rc = PkgCheckBlock(file, block, remaining);
        if (rc != kPkgListOk)
            return rc;
        PkgListRow(block, rows);
        pos += block.blockLength;
        if (file.Seek(pos) != 0)
            return kPkgListReadFail;
        remaining -= block.blockLength;
    }
    return kPkgListOk;
}

namespace {

bool TargetDirByType(int dirFd, const char* blockName, const std::string& dir, std::string& target, std::string& rel)
{
    cNameParts p = SplitName(PkgHostPath(blockName));
    if (p.fname.empty() || p.dir.empty())
        return false;
    rel.assign(1, p.drive.empty() ? 'C' : p.drive[0]);
    rel += p.dir;
    size_t dirEnd = rel.size();
    rel += p.fname + p.ext;
    return MakeTarget(dirFd, dir, rel, dirEnd, true, target);
}

bool TargetPath(int dirFd, const char* blockName, const std::string& dir, std::string& target, std::string& rel)
{
    cNameParts p = SplitName(PkgHostPath(blockName));
    if (p.fname.empty() || !p.drive.empty())
        return false;
    rel = p.dir + p.fname + p.ext;
    return MakeTarget(dirFd, dir, rel, p.dir.size(), true, target);
}

bool TargetPlain(int dirFd, const char* blockName, const std::string& dir, std::string& target, std::string& rel)
{
    rel = PkgHostPath(blockName);
    return MakeTarget(dirFd, dir, rel, 0, false, target);
}

using TargetMaker = bool (*)(int, const char*, const std::string&, std::string&, std::string&);

bool WithDir(TargetMaker make, const char* blockName, const std::string& dir, std::string& target)
{
    const int dirFd = OpenExtractDir(dir);
    std::string rel;
    const bool made = make(dirFd, blockName, dir, target, rel);
    if (dirFd >= 0)
        ::close(dirFd);
    return made;
}

enum class TargetOpen : uint8_t { Opened, Skipped, NotOverwritten, Quit, Failed };

// Opens the target below the extraction directory: a file made here, or the
// one that is there, never through a link of another user (nor through a
// link at all in the folders below the directory), never the package read;
// a file that appeared since the question was not asked is asked about now.
// An existing file is emptied only once open and agreed.
TargetOpen OpenTarget(int dirFd, const std::string& rel, const std::string& target, const cFileId& package,
                      bool asked, cChosenFile& chosen, cFile& out)
{
    if (FileOpenChosen(dirFd, rel.c_str(), kChosenCreate | kChosenOwnFolders, &chosen) != 0)
        return TargetOpen::Failed;
    if (!chosen.Made()) {
        const cFileId& id = chosen.Id();
        if (package.known && id.device == package.device && id.inode == package.inode)
            return TargetOpen::Skipped;
        if (!asked) {
            PkgAnswer answer = PkgAskOverwrite(target);
            if (answer != PkgAnswer::Yes)
                return answer == PkgAnswer::Quit ? TargetOpen::Quit : TargetOpen::NotOverwritten;
        }
    }
    out.Attach(chosen.Release());
    if (!chosen.Made() && out.SetLength(0) != 0) {
        out.Close();
        return TargetOpen::Failed;
    }
    return TargetOpen::Opened;
}

}  // namespace

bool PkgTargetDirByType(const char* blockName, const std::string& dir, std::string& target)
{
    return WithDir(TargetDirByType, blockName, dir, target);
}

bool PkgTargetPath(const char* blockName, const std::string& dir, std::string& target)
{
    return WithDir(TargetPath, blockName, dir, target);
}

bool PkgTargetPlain(const char* blockName, const std::string& dir, std::string& target)
{
    return WithDir(TargetPlain, blockName, dir, target);
}

int32_t PkgCopyBlockData(cFile& file, cFile& out, const cPkgBlockHeader& block)
{
    uint8_t* piece = Piece();
    int32_t rc = kPkgExtractOk;
    for (uint32_t left = block.dataLength; left > 0 && rc == kPkgExtractOk;) {
        uint32_t n = left < kPiece ? left : kPiece;
        uint32_t done = 0;
        if (!PkgReadAll(file, piece, n))
            rc = kPkgExtractReadFail;
        else if (out.Write(piece, n, &done) != 0 || done != n)
            rc = kPkgTargetWriteFail;
        left -= n;
    }
    if (out.Close() != 0 && rc == kPkgExtractOk)
        rc = kPkgTargetWriteFail;
    return rc;
}

PkgAnswer PkgAskOverwrite(const std::string& target)
{
    cPkgSettings& s = PkgSettings();
    if (s.overwriteAll)
        return PkgAnswer::Yes;
    PkgSay(PkgMsg::AskOverwrite, target.c_str());
    char answer[96];
    PkgReadAnswer(answer, sizeof(answer));
    if (PkgAnswerIs(answer, "A", "ALL")) {
        s.overwriteAll = true;
        return PkgAnswer::Yes;
    }
    if (PkgAnswerIs(answer, "Q", "QUIT")) {
        PkgSay(PkgMsg::ProgramExit);
        return PkgAnswer::Quit;
    }
    return PkgAnswerIs(answer, "Y", "YES") ? PkgAnswer::Yes : PkgAnswer::No;
}

int32_t PkgExtractAll(const char* pkgFile, const char* extractDir)
{
    std::string dir = extractDir;
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    cFile file;
    if (file.Open(pkgFile, kFileReadRegular) != 0)
        return kPkgExtractOpenFail;
    int64_t size = 0;
    if (file.GetLength(&size) != 0)
        return kPkgListReadFail;
    if (size < kPkgHeaderBytes)
        return kPkgExtractBadLength;
    cPkgFileHeader header;
    int32_t rc = PkgCheckHeader(file, size, header);
    if (rc != kPkgListOk)
        return rc;
    cFileId package;
    if (file.Identify(&package) != 0)
        package = {};
    struct DirFd {
        int fd;
        ~DirFd()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } const dirFd{OpenExtractDir(dir)};
    cWrittenFileSystems written;
    if (dirFd.fd >= 0) {
        const DirFd readable{::openat(dirFd.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        if (readable.fd >= 0)
            written.Add(readable.fd, PkgSettings().extractDirMade);
    }
    int64_t pos = kPkgHeaderBytes;
    for (uint32_t remaining = header.dataLength; remaining != 0;) {
        cPkgBlockHeader block;
        rc = PkgCheckBlock(file, block, remaining);
        if (rc != kPkgListOk)
            return rc;
        uint32_t length = block.blockLength;
        pos += length;
        remaining -= length;
        std::string name = BlockName(block);
        PkgSay(PkgMsg::ExtractingFile, name.c_str());
        std::string target, rel;
        bool made;
        switch (block.type) {
        case 5:
        case 7:
            made = TargetDirByType(dirFd.fd, name.c_str(), dir, target, rel);
            break;
        case 6:
            made = TargetPath(dirFd.fd, name.c_str(), dir, target, rel);
            break;
        default:
            made = TargetPlain(dirFd.fd, name.c_str(), dir, target, rel);
            break;
        }
        // Writing over the package being read would destroy it.
        if (made && FileIsSame(target.c_str(), pkgFile))
            made = false;
        bool asked = false;
        if (made && KindBelow(dirFd.fd, rel) != PkgPathKind::Missing) {
            PkgAnswer answer = PkgAskOverwrite(target);
            if (answer == PkgAnswer::Quit)
                return kPkgQuit;
            if (answer == PkgAnswer::No) {
                if (!SkipData(file, pos))
                    return kPkgExtractReadFail;
                PkgSay(PkgMsg::NotOverwritten, target.c_str());
                continue;
            }
            asked = true;
        }
        cChosenFile chosen;
        cFile out;
        written.MakeRoom();
        const TargetOpen opened =
            made ? OpenTarget(dirFd.fd, rel, target, package, asked, chosen, out) : TargetOpen::Skipped;
        switch (opened) {
        case TargetOpen::Opened:
            written.Add(out.Descriptor(), true);
            break;
        case TargetOpen::Failed:
            return kPkgTargetOpenFail;
        case TargetOpen::Quit:
            return kPkgQuit;
        case TargetOpen::Skipped:
        case TargetOpen::NotOverwritten:
            if (!SkipData(file, pos))
                return kPkgExtractReadFail;
            if (opened == TargetOpen::Skipped)
                PkgSay(PkgMsg::FileSkipped, name.c_str());
            else
                PkgSay(PkgMsg::NotOverwritten, target.c_str());
            continue;
        }
        // A copy that failed removes its part-written target, made here or
        // there before (its overwrite agreed), while the name still leads to
        // the file it wrote.
        rc = PkgCopyBlockData(file, out, block);
        if (rc != kPkgExtractOk) {
            chosen.DeleteOpened();
            return rc;
        }
        PkgSay(PkgMsg::FileExtracted, name.c_str());
    }
    return written.Sync() == 0 ? kPkgExtractOk : kPkgTargetWriteFail;
}
