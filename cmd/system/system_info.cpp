// D I: the version banner, then one line for each file of the appliance
// found in the configuration directory: its version, time, length and a
// note. Files are only opened for reading.
#include "cmd/system/system_info.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/session.h"
#include "common/filefmt/file_header.h"
#include "common/os/file.h"
#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "confdb/console_services.h"
#include "confdb/file/cfg_file.h"

namespace {

// Rows of this kind are read by SysInfoReadConfigFile in CmdShowInfo, not through a reader; every
// other kind is passed to the row's reader, and SysInfoReadCommonHeader checks it against the
// header.
constexpr uint32_t kKindConfig = 1;
constexpr uint32_t kKindDbgLog = kHdrKindDbgLog;
constexpr uint32_t kKindSysLog = kHdrKindSysLog;
// Plain rows: their readers ignore the kind argument.
constexpr uint32_t kKindPlain = 80;

constexpr uint32_t kHelpInfo = 5;
constexpr CliMessageCode kMsgUnexpected = 74;
// Names shorter than this are padded into the first column; longer ones get a line of their own
// (see AppendRow).
constexpr uint32_t kNameWidth = 15;
// Used both when FileExists fails and when a reader returns ENOENT; both print "Not found".
constexpr int kNotFound = ENOENT;
// kBusy and kInvalidConfig are compared only with the result of CfgFileReadInfo, never with file
// errors.
constexpr int kBusy = 15;
constexpr int kInvalidConfig = 3;

constexpr char kMarker[] = "BMBMBMBM__2057__BMBMBMBM";
// Length without the terminating zero; reaching this position means the whole marker has matched.
constexpr uint32_t kMarkerLength = sizeof kMarker - 1;
// Longest version text gathered inside the marker; a longer run of version characters abandons the
// match.
constexpr uint32_t kVersionMax = 25;

// Digits, '.' and '-' form the version text; the same test finds where the marker's own version
// run starts and ends.
bool IsVersionChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// Opens, takes the time and the length, and keeps the file open for the
// caller when asked; the first error. Only a regular file is opened: a pipe
// in place of one is never waited on.
int OpenAndMeasure(cFile& file, const char* path, cSysFileInfo* info)
{
    int error = file.Open(path, kFileReadRegular);
    if (error != 0)
        return error;
    int64_t length = 0;
    error = file.GetTime(&info->time);
    if (error == 0)
        error = file.GetLength(&length);
    // A negative length shows as 0; if GetTime failed, GetLength is skipped and the length stays
    // 0. The file stays open after a successful Open, so callers close it through CloseWith.
    info->length = length > 0 ? static_cast<uint64_t>(length) : 0;
    return error;
}

// Closes the file; the first error of the reader stays its result.
int CloseWith(cFile& file, int error)
{
    // Close runs even when Open failed. Example: a read fails with EIO and Close succeeds, giving
    // EIO; the read succeeds and Close fails, giving the close error.
    const int closeError = file.Close();
    return error != 0 ? error : closeError;
}

int ReadHeaderBytes(cFile& file, void* buffer, uint32_t count)
{
    uint32_t done = 0;
    const int error = file.Read(buffer, count, &done);
    if (error != 0)
        return error;
    // A short read counts as EIO, so a header is never parsed from partly filled bytes.
    return done == count ? 0 : EIO;
}

// Reads a header of size bytes at the start of the file; 11 when the file
// is shorter than the header.
int ReadHeader(const char* path, cSysFileInfo* info, void* header, uint32_t size, cFile& file)
{
    int error = OpenAndMeasure(file, path, info);
    if (error != 0)
        return error;
    // Checked before reading, so a short file gives the format error rather than EIO; the file is
    // left open for the caller's CloseWith.
    if (info->length < size)
        return kSysInfoBadFormat;
    return ReadHeaderBytes(file, header, size);
}

void SetVersion(cSysFileInfo* info, const void* header)
{
    // Every header read this way sets two parts, so these rows print as major.minor.
    HdrParseVersion(header, &info->major, &info->minor);
    info->hasVersion = 1;
    info->parts = 2;
}

const char* ConfigStateName(uint8_t state)
{
    switch (state) {
    case kCfgStateOk:
        return "Ok";
    case kCfgStateSaved:
        return "Saved";
    case kCfgStateRefused:
        return "Refused";
    case kCfgStateSavedForTest:
        return "Saved for Test";
    case kCfgStateUnderTest:
        return "Under Test";
    default:
        return "Unknown";
    }
}

// The name a row reads: the configuration rows take the names in use.
const char* RowPath(uint32_t index)
{
    const char* path = nullptr;
    switch (index) {
    case 2:
        path = ConConfigPath();
        break;
    case 3:
        path = ConBackupPath();
        break;
    case 4:
        path = ConProvisioPath();
        break;
    case 5:
        path = ConFactoryPath();
        break;
    default:
        break;
    }
    // Indices 2 to 5 are the configuration rows of SysInfoFiles; a null or empty name from the
    // console services falls back to the table's fixed name, which every other row uses.
    return path && path[0] != '\0' ? path : SysInfoFiles[index].name;
}

void AppendVersion(cTextStream& s, const cSysFileInfo& info, bool unknownWhenZero)
{
    char text[16];
    cTextStream v;
    v.Bind(text, sizeof text);
    // The version column is 10 wide: dots when no version was read, "Unknown" for an invalid
    // configuration with major 0, one number for a one-part marker version, otherwise major.minor,
    // e.g. 3.7.
    if (!info.hasVersion)
        v.AppendText(".......");
    else if (unknownWhenZero && info.major == 0)
        v.AppendText("Unknown");
    else if (info.parts == 1)
        v.AppendUInt(info.major);
    else
        v.AppendUInt(info.major).AppendChar('.').AppendUInt(info.minor);
    s.AppendTextWidth(v.Finish(), -10);
}

void AppendTimeAndLength(cTextStream& s, const cSysFileInfo& info)
{
    // Must stay in step with kNoData: date, three spaces, time, three spaces, length in 10
    // columns, three spaces.
    TxtAppendDate(s, info.time.day, info.time.month, info.time.year);
    s.AppendSpaces(3);
    TxtAppendTime(s, info.time.hour, info.time.minute, info.time.second);
    s.AppendSpaces(3).AppendUInt64Width(info.length, 10).AppendSpaces(3);
}

// Dots fill the version, date, time and size columns, so error rows line up with data rows.
constexpr char kNoData[] = ".......   ..........   ........   ..........   ";

void AppendRow(cTextStream& s, const char* name, int result, int error, const cSysFileInfo& info)
{
    // E.g. "ZVK.LOG" (7 characters) takes a 15-column field; a path of 15 or more characters is
    // printed alone and the next line starts with 15 spaces.
    if (std::strlen(name) < kNameWidth)
        s.AppendTextWidth(name, -static_cast<int32_t>(kNameWidth));
    else
        s.AppendText(name).AppendNewline().AppendSpaces(kNameWidth);
    // A file error wins over the result: for configuration rows error holds CfgGetLastFileErrno,
    // so a failing file shows here whatever the result.
    if (error != 0) {
        s.AppendText(kNoData);
        if (error == kNotFound)
            s.AppendText("Not found");
        else if (error == kSysInfoBadFormat)
            s.AppendText("Invalid format");
        else
            s.AppendText("ERR[").AppendInt(error).AppendChar(']');
    } else if (result == 0) {
        AppendVersion(s, info, false);
        AppendTimeAndLength(s, info);
        // A single space stands in when no note was set.
        s.AppendText(info.note[0] != '\0' ? info.note : " ");
    } else if (result == kInvalidConfig) {
        // An invalid configuration still shows what was read, with major 0 printed as "Unknown".
        AppendVersion(s, info, true);
        AppendTimeAndLength(s, info);
        s.AppendText("Invalid format");
    } else if (result == kBusy) {
        s.AppendText(kNoData).AppendText("Temporary busy");
    } else {
        s.AppendText(kNoData).AppendText("ERR[").AppendInt(result).AppendChar(']');
    }
    s.AppendNewline();
}

}  // namespace

// Resets every field to its value-initialised state.
void cSysFileInfo::Clear() { *this = cSysFileInfo{}; }

void cVersionMarkerScan::Reset()
{
    // Clears match progress and the gathered version, but not the marker copy or lastFileError.
    position = 0;
    state = 0;
    versionLength = 0;
    version[0] = '\0';
}

int SysInfoReadPlain(const char* path, int, cSysFileInfo* info)
{
    cFile file;
    // Only time and length are filled; hasVersion stays clear, so the version column prints dots.
    return CloseWith(file, OpenAndMeasure(file, path, info));
}

int SysInfoReadVersionMarker(const char* path, int kind, cSysFileInfo* info)
{
    // Time and length come from this first pass; the marker scan then opens the file again.
    const int error = SysInfoReadPlain(path, kind, info);
    if (error != 0)
        return error;
    // Static storage: the scan and its block buffer persist between calls, and each scan resets
    // its state first.
    static cVersionMarkerScan scan;
    int major = 0, minor = 0, fileError = 0;
    uint8_t parts = 0;
    // A missing marker with no read error returns 0: the row then shows time and length with a
    // dotted version, since hasVersion stays clear.
    if (!SysInfoScanVersionMarker(&scan, path, &major, &minor, &parts, &fileError))
        return fileError;
    info->hasVersion = 1;
    info->major = static_cast<uint32_t>(major);
    info->minor = static_cast<uint32_t>(minor);
    info->parts = parts;
    return 0;
}

int SysInfoReadCommonHeader(const char* path, int kind, cSysFileInfo* info)
{
    cFile file;
    cFileHeader header{};
    int error = ReadHeader(path, info, &header, sizeof header, file);
    // A header of another kind is reported as an invalid format.
    if (error == 0 && !header.IsKind(kind))
        error = kSysInfoBadFormat;
    if (error == 0)
        SetVersion(info, &header);
    return CloseWith(file, error);
}

int SysInfoReadSysLog(const char* path, int, cSysFileInfo* info)
{
    cFile file;
    cSysLogHeader header{};
    int error = ReadHeader(path, info, &header, sizeof header, file);
    // The size the header claims may not exceed the measured length, so a truncated log counts as
    // invalid format.
    if (error == 0 && (!header.IsSysLog() || HdrReadNumber(header.fileSize, sizeof header.fileSize) > info->length))
        error = kSysInfoBadFormat;
    if (error == 0)
        SetVersion(info, &header);
    return CloseWith(file, error);
}

int SysInfoReadDbgLog(const char* path, int, cSysFileInfo* info)
{
    cFile file;
    cDbgLogHeader header{};
    int error = ReadHeader(path, info, &header, sizeof header, file);
    // The header must validate and the length it states must fit within the file.
    if (error == 0 && (!header.IsValid() || header.GetFileLength() > info->length))
        error = kSysInfoBadFormat;
    if (error == 0)
        SetVersion(info, &header);
    return CloseWith(file, error);
}

int SysInfoReadConfigFile(const char* path, cSysFileInfo* info, int* fileError)
{
    uint8_t state = 0;
    const int r = CfgFileReadInfo(path, &info->major, &info->minor, &info->time, &info->length, &state);
    *fileError = CfgGetLastFileErrno();
    info->hasVersion = 1;
    info->parts = 2;
    // The note is always the state name, even when the read failed and state kept its initial
    // value.
    std::snprintf(info->note, sizeof info->note, "%s", ConfigStateName(state));
    return r;
}

bool SysInfoScanVersionMarker(cVersionMarkerScan* scan, const char* path, int* major, int* minor,
                              uint8_t* parts, int* fileError)
{
    // Copies the marker with its terminating zero into the scan; every state compares against
    // scan->marker.
    std::memcpy(scan->marker, kMarker, sizeof kMarker);
    scan->Reset();
    scan->lastFileError = 0;
    *fileError = 0;
    cFile file;
    // Only the length is needed here: reading stops after that many bytes, at a zero-byte read or
    // at a read error.
    int error = file.Open(path, kFileReadRegular);
    int64_t length = 0;
    if (error == 0)
        error = file.GetLength(&length);
    if (error != 0) {
        *fileError = scan->lastFileError = error;
        return false;
    }
    // A reset drops the byte that caused it: that byte does not begin the
    // marker again.
    const auto reset = [scan](uint8_t) { scan->Reset(); };
    int64_t total = 0;
    // The state machine survives across blocks, so a marker split between two reads is still
    // found.
    while (total < length) {
        uint32_t got = 0;
        error = file.Read(scan->block, sizeof scan->block, &got);
        if (error != 0) {
            scan->lastFileError = error;
            break;
        }
        if (got == 0)
            break;
        total += got;
        for (uint32_t i = 0; i < got; ++i) {
            const uint8_t byte = scan->block[i];
            const char c = static_cast<char>(byte);
            switch (scan->state) {
            case 0:
                // State 0 matches the marker's leading characters one byte at a time.
                if (c != scan->marker[scan->position]) {
                    reset(byte);
                    break;
                }
                ++scan->position;
                // When the next marker character is a version character, the marker's own version
                // run is skipped; state 1 gathers the file's version text in its place, then
                // expects the marker character after that run.
                if (IsVersionChar(scan->marker[scan->position])) {
                    scan->versionLength = 0;
                    scan->state = 1;
                    while (scan->position < kMarkerLength && IsVersionChar(scan->marker[scan->position]))
                        ++scan->position;
                }
                break;
            case 1: {
                if (IsVersionChar(c)) {
                    if (scan->versionLength >= kVersionMax)
                        reset(byte);
                    else
                        scan->version[scan->versionLength++] = c;
                    break;
                }
                // The first non-version byte must be the marker character after its version run;
                // the text is then parsed as major.minor or, failing that, major-minor, each field
                // at most four digits. Example: "3.7" gives 3, 7 and 2 parts; "12" gives 12, 0 and
                // 1 part.
                if (c != scan->marker[scan->position]) {
                    reset(byte);
                    break;
                }
                ++scan->position;
                scan->version[scan->versionLength] = '\0';
                unsigned a = 0, b = 0;
                int fields = std::sscanf(scan->version, "%4u.%4u", &a, &b);
                if (fields <= 0)
                    fields = std::sscanf(scan->version, "%4u-%4u", &a, &b);
                // Text with no leading digit, such as ".5", fails both patterns and abandons the
                // match.
                if (fields <= 0) {
                    reset(byte);
                    break;
                }
                *major = static_cast<int>(a);
                *minor = fields == 2 ? static_cast<int>(b) : 0;
                *parts = static_cast<uint8_t>(fields);
                // The outputs are written before the rest of the marker is confirmed; if state 2
                // later resets, they keep these values, yet the function returns false unless a
                // later marker completes.
                scan->state = 2;
                break;
            }
            default:
                // State 2 matches the marker's tail; once all of it has matched, only a zero byte
                // right after it completes the find.
                if (scan->position < kMarkerLength) {
                    if (c == scan->marker[scan->position])
                        ++scan->position;
                    else
                        reset(byte);
                } else if (byte == 0) {
                    file.Close();
                    return true;
                } else {
                    reset(byte);
                }
                break;
            }
        }
    }
    // No complete marker was found; fileError is the read error, or 0 when the file simply holds
    // no marker.
    file.Close();
    *fileError = scan->lastFileError;
    return false;
}

CliResult CCliSession::CmdShowInfo(const CliNode*)
{
    // Each call does one step and returns MoreOutput naming itself; subPos counts the calls: step
    // 0 prints the banner, step 1 the table heading, later steps one row each.
    const uint32_t step = state.subPos++;
    if (step == 0) {
        // Any token left after the command is either a help request or an error, and then no table
        // is printed.
        if (cursor < tokenCount) {
            if (IsHelpToken())
                return ShowHelpAll(kHelpInfo);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        SysCmdAppendVersionBanner(out, scratchA, sizeof scratchA);
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowInfo);
    }
    if (step == 1) {
        out.AppendText("File           Version   Date         Time             Size   Note").AppendNewline();
        out.AppendRepeat('-', 79).AppendNewline();
        // index walks SysInfoFiles, one row per call.
        state.index = 0;
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowInfo);
    }
    // Once every row has been printed the output is finished; subPos keeps growing until then.
    if (state.index >= kSysInfoFileCount)
        return FinishOutput(out);
    const uint32_t index = state.index++;
    const cSysInfoFileRow& row = SysInfoFiles[index];
    const char* path = RowPath(index);
    cSysFileInfo info{};
    int result = 0;
    int error = 0;
    // Existence is checked first, so a missing file prints "Not found" without any reader opening
    // it.
    if (!FileExists(path, nullptr))
        error = kNotFound;
    else if (row.kind == kKindConfig)
        result = SysInfoReadConfigFile(path, &info, &error);
    else if (row.reader)
        error = row.reader(path, static_cast<int>(row.kind), &info);
    // The printed name is the path actually read, so configuration rows show the name from the
    // console services.
    AppendRow(out, path, result, error, info);
    CommitOutput();
    return MoreOutput(&CCliSession::CmdShowInfo);
}

// The run-time and boot images and the firmware images are named here;
// the others are the appliance's own names.
const cSysInfoFileRow SysInfoFiles[kSysInfoFileCount] = {
    {kKindPlain, "ZVKRUN.IMG", SysInfoReadPlain},
    {kKindPlain, "ZVKBOOT.IMG", SysInfoReadVersionMarker},
    {kKindConfig, "DAVODIR.CFG", nullptr},
    {kKindConfig, "DAVODIR.BCK", nullptr},
    {kKindConfig, "PROVISIO.CFG", nullptr},
    {kKindConfig, "FACTORY.CFG", nullptr},
    {kKindSysLog, "ZVK.LOG", SysInfoReadSysLog},
    {kKindDbgLog, "ZVK.DBG", SysInfoReadDbgLog},
    {kKindPlain, "ZVK.XCP", SysInfoReadPlain},
    {5, "FWCPU.BIN", SysInfoReadCommonHeader},
    {6, "FWISDN.BIN", SysInfoReadCommonHeader},
    {11, "FWANA.BIN", SysInfoReadCommonHeader},
    {12, "FWDSP.BIN", SysInfoReadCommonHeader},
    {13, "FWETH.BIN", SysInfoReadCommonHeader},
    {14, "FWDSL.BIN", SysInfoReadCommonHeader},
    {15, "FWGSM.BIN", SysInfoReadCommonHeader},
    {16, "FWUSB.BIN", SysInfoReadCommonHeader},
    {17, "FWIOH.BIN", SysInfoReadCommonHeader},
    {19, "FWKNX.BIN", SysInfoReadCommonHeader},
    {20, "FWGPS.BIN", SysInfoReadCommonHeader},
    {21, "FWUPS.BIN", SysInfoReadCommonHeader},
    {22, "FWCAM.BIN", SysInfoReadCommonHeader},
    {23, "FWX25.BIN", SysInfoReadCommonHeader},
    {24, "FWSER.BIN", SysInfoReadCommonHeader},
    {25, "FWE1.BIN", SysInfoReadCommonHeader},
    {26, "FWT1.BIN", SysInfoReadCommonHeader},
    {27, "FWVOIP.BIN", SysInfoReadCommonHeader},
    {28, "FWCRYP.BIN", SysInfoReadCommonHeader},
    {31, "FWFXS.BIN", SysInfoReadCommonHeader},
    {32, "FWFXO.BIN", SysInfoReadCommonHeader},
    {33, "FWWLAN.BIN", SysInfoReadCommonHeader},
    {kKindPlain, "SRVSSL.CER", SysInfoReadPlain},
    {kKindPlain, "CLISSL.CER", SysInfoReadPlain},
    {kKindPlain, "SRVSSL.KEY", SysInfoReadPlain},
    {kKindPlain, "CLISSL.KEY", SysInfoReadPlain},
};
