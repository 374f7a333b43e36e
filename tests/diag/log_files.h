// Log files of the appliance for the reader and display tests, written into a
// temporary working directory.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"

namespace logtest {

using Bytes = std::vector<uint8_t>;

// Appends v low byte first, so 0x0800 becomes the bytes 00 08; Record writes the year and each of
// its five 16-bit fields this way.
inline void Put16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// Field values of one binary record; the defaults already make a complete record, so a test sets
// only the fields it checks.
struct RecordSpec {
    uint8_t day = 7, month = 3;
    uint16_t year = 2023;
    uint8_t hour = 9, minute = 5, second = 7;
    uint16_t type = 612, number = 5, session = 12, callId = 34, event = 0x0800;
    Bytes data;
};

inline Bytes Record(const RecordSpec& r)
{
    // The leading byte counts the whole record: itself, day, month, two year bytes, three time
    // bytes and five 16-bit fields make 18, so empty data gives an 18-byte record whose first byte
    // is 18; the count fits its byte only while data holds at most 237 bytes.
    Bytes b{static_cast<uint8_t>(18 + r.data.size()), r.day, r.month};
    Put16(b, r.year);
    b.insert(b.end(), {r.hour, r.minute, r.second});
    for (uint16_t v : {r.type, r.number, r.session, r.callId, r.event})
        Put16(b, v);
    b.insert(b.end(), r.data.begin(), r.data.end());
    return b;
}

// A debug log of the data area, with a correct header unless told.
inline Bytes LogFile(const Bytes& data, uint32_t major = 2, uint32_t revision = 0)
{
    // The data length and the data check are filled in before SetFcs, which is called after every
    // other field is set.
    cDbgLogHeader header{};
    header.Init();
    header.SetVersion(major, 0);
    header.SetRevision(revision);
    header.SetDataLength(static_cast<uint32_t>(data.size()));
    header.SetDataFcs(Fcs16Of(data.data(), static_cast<uint32_t>(data.size())));
    header.SetFcs();
    // Only the first 66 bytes of the header object go into the file, followed by the data
    // unchanged.
    Bytes file(reinterpret_cast<const uint8_t*>(&header), reinterpret_cast<const uint8_t*>(&header) + 66);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

inline constexpr size_t kLogSize = 51200;
// The area after the header is kLogSize - kHeaderSize = 51111 bytes, the area size written into
// every SysLog header.
inline constexpr size_t kHeaderSize = 89;

// "^DD/MM/YYYY HH:MM:SS [00103] text\r\n" of the line number.
inline std::string RecordLine(int index, const std::string& text = "EVENT")
{
    // Minutes are index / 60 and seconds index % 60, so index 75 gives 09:01:15 and "EVENT 75";
    // with the default text each line is 39 bytes for indexes 0 to 99.
    char line[128];
    std::snprintf(line, sizeof line, "^07/03/2023 09:%02d:%02d [00103] %s %02d\r\n", index / 60, index % 60,
                  text.c_str(), index);
    return line;
}

// A system log: the header and the area as given (zero-filled).
inline std::string SysLog(const std::string& area, bool wrapped, size_t writePos, unsigned major = 1)
{
    cSysLogHeader header;
    header.Init();
    HdrPutDigits(header.major, 5, major);
    HdrPutDigits(header.minor, 3, 0);
    HdrPutDigits(header.fileSize, 10, kLogSize);
    HdrPutDigits(header.dataSize, 10, kLogSize - kHeaderSize);
    HdrPutDigits(header.wrapped, 2, wrapped ? 1 : 0);
    // writePos is an offset into the whole file, header included, not into the area.
    HdrPutDigits(header.writePos, 10, static_cast<uint32_t>(writePos));
    std::string file(reinterpret_cast<const char*>(&header), kHeaderSize);
    // An area longer than 51111 bytes is cut, and a shorter one is padded with NUL bytes up to the
    // fixed file size of 51200.
    file += area.substr(0, kLogSize - kHeaderSize);
    file.resize(kLogSize, '\0');
    return file;
}

// A linear log of the lines.
inline std::string SysLogOf(const std::vector<std::string>& lines)
{
    std::string area;
    for (const std::string& l : lines)
        area += l;
    // The write position lies just past the last line: three default lines of 39 bytes give 89 +
    // 117 = 206.
    return SysLog(area, false, kHeaderSize + area.size());
}

// Runs in a fresh temporary directory and goes back after.
class WorkDir {
public:
    WorkDir()
    {
        // mkdtemp replaces the XXXXXX inside this buffer; m_dir copies the result before the
        // buffer goes out of scope.
        char dir[] = "/tmp/zvklogXXXXXX";
        m_dir = mkdtemp(dir);
        m_old = std::filesystem::current_path();
        // Code under test that opens relative names such as ZVK.LOG now works inside this
        // directory.
        std::filesystem::current_path(m_dir);
    }
    ~WorkDir()
    {
        // The old directory is restored before the removal, so the process is not left in a
        // deleted directory.
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        // Paths are built from m_dir, so Write and Read reach this directory even if the working
        // directory has changed since.
        FILE* f = std::fopen((m_dir / name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string Read(const std::string& name) const
    {
        std::string bytes;
        FILE* f = std::fopen((m_dir / name).c_str(), "rb");
        // A missing file reads as an empty string, the same as an empty file.
        if (!f)
            return bytes;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        std::fclose(f);
        return bytes;
    }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_old;
};

}  // namespace logtest
