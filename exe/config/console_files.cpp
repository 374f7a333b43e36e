#include "exe/config/console_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/filefmt/file_header.h"
#include "common/os/file_chosen.h"
#include "common/text/text_stream.h"

namespace {

constexpr const char* kSettingsFormat = "; Config.exe settings\r\n\r\n[Window]\r\nCol=%d\r\nRow=%d\r\nMax=%u\r\n";
constexpr const char* kSettingsFolder = "zvk";
constexpr const char* kSettingsName = "config.ini";
constexpr int32_t kSettingsMaxSize = 90;
constexpr int32_t kDefaultColumns = 89;
constexpr int32_t kDefaultRows = 49;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

// A decimal with an optional sign, as the scanner reads it: at least one
// digit; the value saturates instead of overflowing.
const char* ScanDecimal(const char* p, int64_t* value)
{
    p = SkipBlanks(p);
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return nullptr;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (v < 100000000000LL)
            v = v * 10 + (*p - '0');
    }
    *value = negative ? -v : v;
    return p;
}

// Matches text against the settings format: white space of the format stands
// for any run of white space (also none), %d and %u read decimals, every
// other character must be there as it stands. Returns the numbers read.
int ScanSettings(const char* text, int64_t* values, int maxValues)
{
    int read = 0;
    const char* p = text;
    for (const char* f = kSettingsFormat; *f; ++f) {
        if (IsBlank(*f)) {
            p = SkipBlanks(p);
        } else if (*f == '%' && (f[1] == 'd' || f[1] == 'u')) {
            if (read >= maxValues)
                return read;
            p = ScanDecimal(p, &values[read]);
            if (!p)
                return read;
            ++read;
            ++f;
        } else if (*p == *f) {
            ++p;
        } else {
            return read;
        }
    }
    return read;
}

// The user's configuration folder.
bool ConfigHome(char* out, uint32_t size)
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    cTextStream s;
    s.Bind(out, size);
    if (xdg && xdg[0] == '/') {
        s.AppendText(xdg);
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return false;
        s.AppendText(home).AppendText("/.config");
    }
    s.Finish();
    return !s.IsOverflowed();
}

// Opens the user's configuration folder (O_PATH): the deepest folder of its
// path that is there is followed as the kernel does (it is theirs); with
// make, the folders missing below it are made with mode 0700, one at a time,
// as the program's own. 0 or the host's error.
int OpenConfigHome(const std::string& home, bool make, int* fd)
{
    for (size_t end = home.size();;) {
        const std::string there = end == 0 ? "/" : home.substr(0, end);
        const int dir = ::open(there.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            if (end == home.size()) {
                *fd = dir;
                return 0;
            }
            const int error = FileOpenChosenFolder(dir, home.c_str() + end + 1, true, 0700, fd);
            ::close(dir);
            return error;
        }
        if (errno != ENOENT || end == 0 || !make)
            return errno ? errno : EIO;
        end = home.rfind('/', end - 1);
        if (end == std::string::npos)
            return ENOENT;
    }
}

// The folder of the settings file, "<home>/<folder>/<file>", and the file's
// name in it: home is the user's and followed; the folder is the program's
// and never a link. With make, missing folders are made (mode 0700).
// 0 with *folderFd (O_PATH; the caller closes it), or the host's error.
int OpenSettingsFolder(const std::string& path, bool make, int* folderFd, std::string* name)
{
    const size_t fileAt = path.rfind('/');
    const size_t folderAt = fileAt == std::string::npos || fileAt == 0 ? std::string::npos : path.rfind('/', fileAt - 1);
    if (fileAt == std::string::npos || folderAt == std::string::npos)
        return EINVAL;
    const std::string home = folderAt == 0 ? "/" : path.substr(0, folderAt);
    int homeFd = -1;
    int error = OpenConfigHome(home, make, &homeFd);
    if (error != 0)
        return error;
    error = FileOpenChosenFolder(homeFd, path.substr(folderAt + 1, fileAt - folderAt - 1).c_str(), make, 0700,
                                 folderFd);
    ::close(homeFd);
    if (error == 0)
        *name = path.substr(fileAt + 1);
    return error;
}

}  // namespace

bool ConAlwaysFalse(const void*) { return false; }

cConfigInputOutput::~cConfigInputOutput()
{
    if (m_file.IsOpen())
        m_file.Close();
}

bool cConfigInputOutput::SetPath(const char* text)
{
    size_t n = text ? strnlen(text, kConPathMax) : 0;
    std::memcpy(m_path, text ? text : "", n);
    m_path[n] = '\0';
    return true;
}

bool cConfigInputOutput::Close()
{
    if (!m_pathSet || !m_file.IsOpen())
        return false;
    m_lastError = m_file.Close();
    return true;
}

bool cConfigInputOutput::OpenWithMode(int32_t mode)
{
    if (!m_pathSet || m_path[0] == '\0')
        return false;
    m_lastError = m_file.Open(m_path, mode);
    return m_lastError == 0;
}

// Only a regular file is a command file: a pipe would keep the open waiting
// and a device might never end.
bool cConfigInput::Open()
{
    m_next = m_filled = 0;
    return OpenWithMode(kFileReadRegular);
}

bool cConfigInput::Close()
{
    m_next = m_filled = 0;
    return cConfigInputOutput::Close();
}

int cConfigInput::Refill(char* c)
{
    m_next = m_filled = 0;
    if (!m_pathSet || !m_file.IsOpen())
        return -1;
    if (m_buffer.empty())
        m_buffer.resize(kBufferSize);
    uint32_t done = 0;
    m_lastError = m_file.Read(m_buffer.data(), kBufferSize, &done);
    if (m_lastError != 0)
        return -1;
    if (done == 0)
        return 0;
    m_filled = done;
    *c = m_buffer[m_next++];
    return 1;
}

cConfigOutput::~cConfigOutput() { Settle(); }

bool cConfigOutput::Open()
{
    // What is typed and shown may be private: a new file is the owner's only.
    // A file made here is told from one that was there by its creation. The
    // name is the user's (a link is followed) and opened once: what was
    // opened is what the caller checks and what Settle empties.
    m_created = false;
    m_createdId = {};
    m_keeping = false;
    m_kept.clear();
    m_heldConfiguration = false;
    if (!m_pathSet || m_path[0] == '\0' || m_file.IsOpen())
        return false;
    cChosenFile chosen;
    mode_t previous = ::umask(077);
    m_lastError = FileOpenNamed(m_path, &chosen);
    ::umask(previous);
    if (m_lastError != 0)
        return false;
    m_created = chosen.Made();
    if (m_created)
        m_createdId = chosen.Id();
    m_file.Attach(chosen.Release());
    m_keeping = true;
    m_heldConfiguration = !m_created && BeginsWithConfigurationHeader();
    return true;
}

// Only a regular file is read: a pipe or a device could wait or give bytes
// that no one gets back.
bool cConfigOutput::BeginsWithConfigurationHeader()
{
    int64_t length = 0;
    if (FileIsOpenDevice(m_file.Descriptor()) || m_file.GetLength(&length) != 0 ||
        length < static_cast<int64_t>(sizeof(cCfgFileHeader)))
        return false;
    cCfgFileHeader head;
    uint32_t done = 0;
    const bool read = m_file.Read(&head, sizeof(head), &done) == 0 && done == sizeof(head);
    m_file.Seek(0);
    cCfgFileHeader config;
    config.Init();
    return read && std::memcmp(head.format, config.format, sizeof(head.format)) == 0 &&
           std::memcmp(head.tag, config.tag, sizeof(head.tag)) == 0;
}

bool cConfigOutput::Write(const char* text, uint32_t length)
{
    if (!m_pathSet || !m_file.IsOpen() || !text || length == 0)
        return false;
    if (m_keeping) {
        m_kept.append(text, length);
        return true;
    }
    if (m_next.empty())
        return WriteAll(text, length);
    m_next.append(text, length);
    const bool ok = WriteAll(m_next.data(), m_next.size());
    m_next.clear();
    return ok;
}

void cConfigOutput::WriteLast(const char* text, uint32_t length)
{
    if (m_keeping) {
        Abandon();
        return;
    }
    if (!m_pathSet || !m_file.IsOpen() || !text || length == 0)
        return;
    if (!m_next.empty() && WriteAll(m_next.data(), m_next.size()))
        m_next.clear();
    if (m_next.empty())
        WriteAll(text, length);
}

void cConfigOutput::WriteWithNext(const char* text, uint32_t length)
{
    if (!m_pathSet || !m_file.IsOpen() || !text || length == 0)
        return;
    if (m_keeping)
        m_kept.append(text, length);
    else
        m_next.append(text, length);
}

// What a failed write leaves unwritten is dropped.
bool cConfigOutput::WriteAll(const char* text, size_t length)
{
    for (size_t at = 0; at < length;) {
        uint32_t done = 0;
        m_lastError = m_file.Write(text + at, static_cast<uint32_t>(length - at), &done);
        if (m_lastError != 0 || done == 0)
            return false;
        at += done;
    }
    return true;
}

bool cConfigOutput::Settle()
{
    if (!m_keeping) {
        std::string next;
        next.swap(m_next);
        return m_file.IsOpen() && WriteAll(next.data(), next.size());
    }
    m_keeping = false;
    std::string kept;
    kept.swap(m_kept);
    // Devices and pipes have no length to cut.
    int64_t length = 0;
    if (m_file.GetLength(&length) == 0 && length > 0) {
        m_lastError = m_file.SetLength(0);
        if (m_lastError != 0)
            return false;
    }
    return WriteAll(kept.data(), kept.size());
}

bool cConfigOutput::Close()
{
    Settle();
    return cConfigInputOutput::Close();
}

void cConfigOutput::Abandon()
{
    m_keeping = false;
    m_kept.clear();
    m_next.clear();
    if (m_file.IsOpen())
        m_file.Close();
}

bool cConfigSettings::Open() { return ConAlwaysFalse(this); }

bool cConfigSettings::Close() { return Save(kDefaultColumns, kDefaultRows, 0); }

bool cConfigSettings::SetPathFromProgram(const char* programPath)
{
    if (!programPath)
        return HasPath();
    char home[kConPathMax + 1];
    if (!ConfigHome(home, sizeof(home)))
        return HasPath();
    char path[kConPathMax + 1];
    cTextStream s;
    s.Bind(path, sizeof(path));
    s.AppendText(home).AppendChar('/').AppendText(kSettingsFolder).AppendChar('/').AppendText(kSettingsName);
    s.Finish();
    if (s.IsOverflowed())
        return HasPath();
    SetPath(path);
    SetPathFlag(true);
    return true;
}

bool cConfigSettings::ParseText(const char* text, int32_t* columns, int32_t* rows, uint32_t* maximised)
{
    int64_t v[3] = {};
    if (!text || ScanSettings(text, v, 3) != 3)
        return false;
    if (v[0] < 1 || v[0] > kSettingsMaxSize || v[1] < 1 || v[1] > kSettingsMaxSize || v[2] < 0 || v[2] > 1)
        return false;
    *columns = static_cast<int32_t>(v[0]);
    *rows = static_cast<int32_t>(v[1]);
    *maximised = static_cast<uint32_t>(v[2]);
    return true;
}

// A file that is missing, unreadable, empty or not valid settings is deleted:
// its name in the settings folder, never what a link there leads to; a name
// that cannot be unlinked (a folder) stays. No folder is made.
bool cConfigSettings::Load(uint16_t* columns, uint16_t* rows, uint8_t* maximised)
{
    if (!m_pathSet || m_path[0] == '\0')
        return false;
    int folder = -1;
    std::string name;
    uint32_t done = 0;
    m_lastError = OpenSettingsFolder(m_path, false, &folder, &name);
    if (m_lastError == 0) {
        cChosenFile chosen;
        m_lastError = FileOpenChosen(folder, name.c_str(), kChosenReadOnly, &chosen);
        if (m_lastError == 0) {
            cFile file;
            file.Attach(chosen.Release());
            m_lastError = file.Read(m_text, sizeof(m_text) - 1, &done);
            file.Close();
        }
    }
    m_text[done] = '\0';
    int32_t c = 0, r = 0;
    uint32_t m = 0;
    const bool valid = done > 0 && ParseText(m_text, &c, &r, &m);
    if (folder >= 0) {
        if (!valid)
            ::unlinkat(folder, name.c_str(), 0);
        ::close(folder);
    }
    if (!valid)
        return false;
    if (columns)
        *columns = static_cast<uint16_t>(c);
    if (rows)
        *rows = static_cast<uint16_t>(r);
    if (maximised)
        *maximised = static_cast<uint8_t>(m);
    return true;
}

// The file is opened in the settings folder (made when missing): a link
// there is followed only when the running user owns it. It is emptied once
// open.
int cConfigSettings::OpenToWrite(cFile& file)
{
    int folderFd = -1;
    std::string name;
    int error = OpenSettingsFolder(m_path, true, &folderFd, &name);
    if (error != 0)
        return error;
    cChosenFile chosen;
    error = FileOpenChosen(folderFd, name.c_str(), kChosenCreate, &chosen);
    ::close(folderFd);
    if (error != 0)
        return error;
    file.Attach(chosen.Release());
    if (!chosen.Made() && (error = file.SetLength(0)) != 0)
        file.Close();
    return error;
}

bool cConfigSettings::Save(int32_t columns, int32_t rows, uint32_t maximised)
{
    if (!m_pathSet || m_path[0] == '\0')
        return false;
    cTextStream s;
    s.Bind(m_text, sizeof(m_text));
    const int64_t values[3] = {columns, rows, maximised};
    int next = 0;
    for (const char* f = kSettingsFormat; *f; ++f) {
        if (*f == '%' && (f[1] == 'd' || f[1] == 'u') && next < 3) {
            s.AppendInt64(values[next++]);
            ++f;
        } else {
            s.AppendChar(*f);
        }
    }
    s.Finish();
    uint32_t length = static_cast<uint32_t>(strnlen(m_text, sizeof(m_text)));
    cFile file;
    m_lastError = OpenToWrite(file);
    if (m_lastError != 0)
        return false;
    uint32_t done = 0;
    m_lastError = file.Write(m_text, length, &done);
    int closeError = file.Close();
    if (m_lastError == 0)
        m_lastError = closeError;
    return m_lastError == 0 && done == length;
}
