// The conversion driver: the check of the source file, the version and step
// tables, the chain of steps through temporary files, the reporting of
// warnings and errors and the texts of the result codes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "common/os/made_file_guard.h"
#include "common/os/out_of_memory.h"
#include "confdb/console_services.h"
#include "confdb/file/cfg_file_header.h"
#include "convert/conv_framework.h"

namespace {

// The next step of the last table row. A row whose next is this value means the file already has
// the current layout.
constexpr uint32_t kCurrentStep = 15;
constexpr uint32_t kTempNameSize = 128;
// Matches the length check in ConvCheckSourceFile: files of 70 bytes or fewer are rejected, so
// this first read cannot run past the end.
constexpr uint32_t kMinSourceLength = 71;

struct ConvVersionRow {
    uint16_t major;
    uint16_t minor;
    uint32_t step;
};

// Maps a header version to the step that starts its conversion. A version not listed gives
// CONV_NOT_AVAILABLE.
constexpr ConvVersionRow kVersions[] = {
    {7, 9, 1},  {7, 10, 2}, {8, 0, 3}, {8, 1, 4},  {8, 2, 5},  {8, 3, 6},   {8, 4, 7},
    {8, 5, 8},  {8, 6, 9},  {8, 7, 10}, {8, 8, 11}, {8, 9, 12}, {8, 10, 13}, {8, 11, 14},
};

// The chain of version steps, from 7.9 on.
constexpr ConvStepRow kSteps[] = {
    {1, "TmpV79", ConvStep79To710, 2},   {2, "TmpV710", ConvStep710To80, 3}, {3, "TmpV80", ConvStep80To81, 4},
    {4, "TmpV81", ConvStep81To82, 5},   {5, "TmpV82", ConvStep82To83, 6},  {6, "TmpV83", ConvStep83To84, 7},
    {7, "TmpV84", ConvStep84To85, 8},   {8, "TmpV85", ConvStep85To86, 9},  {9, "TmpV86", ConvStep86To87, 10},
    {10, "TmpV87", ConvStep87To88, 11}, {11, "TmpV88", ConvStep88To89, 12}, {12, "TmpV89", ConvStep89To810, 13},
    {13, nullptr, ConvStep810To811, 14}, {14, nullptr, nullptr, kCurrentStep},
};

// Indexed by result code, so the order must follow the codes. Entry 1 takes the target major and
// minor.
constexpr const char* kErrorTexts[] = {
    "Success.",
    "Configuration is already updated for Ver. %u.%u.x",
    "Unable to open source file.",
    "Unable to create unique temporary filename.",
    "Unable to open/create target file.",
    "Unable to read source file.",
    "Unable to read target file.",
    "Unable to write target file.",
    "Unable to GET the length of target file.",
    "Unable to SET the position of target file pointer.",
    "Invalid source file format or bad source file version.",
    "Invalid target file resulting size.",
    "Compression/expansion service not available.",
    "Compression/expansion error.",
    "Requested conversion is not possible.",
    "Conversion is not available for source file version.",
};

// Chosen in ConvErrorTextByCode when the version text begins with 5 or 6.
constexpr const char kNoLongerText[] =
    "Conversion for file of Ver. %s is no longer available.\r\n"
    "For files of version 5.x and 6.x you must first use a converter\r\n"
    "available with Morvek from Ver. 7.0.x up to Ver. 8.5.x and then this one.";
constexpr const char kNotAvailableText[] = "Conversion not available for file of Ver. %s";

// A short read counts as a failure, as does a read error.
bool ReadAll(cFile& file, void* buffer, uint32_t count)
{
    uint32_t done = 0;
    return file.Read(buffer, count, &done) == 0 && done == count;
}

// Appends prefix, text and "\r\n" when the whole line fits, else drops it.
void Report(cCfgConverter& conv, const char* prefix, const char* text)
{
    // With no buffer given, each line goes to the console instead.
    if (conv.messages == nullptr) {
        ConWriteText(prefix);
        ConWriteText(text);
        ConWriteText("\r\n");
        return;
    }
    // The current end of the text, bounded by the buffer size.
    const size_t used = strnlen(conv.messages, conv.messagesSize);
    const size_t length = std::strlen(prefix) + std::strlen(text) + 2;
    // The >= keeps room for the terminating zero. With size 100, 90 bytes used and a 10-byte line,
    // 100 >= 100, so the line is dropped and earlier lines stay.
    if (used + length >= conv.messagesSize)
        return;
    std::snprintf(conv.messages + used, conv.messagesSize - used, "%s%s\r\n", prefix, text);
}

int CheckSections(cFile& file, const cCfgFileHeaderEx& header, uint32_t fileLength)
{
    // Section 1 follows the header and section 2 follows section 1. Both must fit in the file, and
    // each FCS must equal the header's. The sum is taken in 64 bits.
    const uint64_t s1 = header.GetBodyLength();
    const uint64_t s2 = header.GetSect2Length();
    if (s1 + s2 > fileLength - kConvHeaderSize)
        return CONV_BAD_SOURCE;
    uint16_t fcs = 0;
    int rc = ConvSectionFcs(file, kConvHeaderSize, static_cast<uint32_t>(s1), &fcs);
    if (rc != CONV_SUCCESS)
        return rc;
    if (fcs != header.GetBodyFcs())
        return CONV_BAD_SOURCE;
    rc = ConvSectionFcs(file, kConvHeaderSize + static_cast<uint32_t>(s1), static_cast<uint32_t>(s2), &fcs);
    if (rc != CONV_SUCCESS)
        return rc;
    return fcs == header.GetSect2Fcs() ? CONV_SUCCESS : CONV_BAD_SOURCE;
}

// Runs one step function from the start of the source into the emptied
// target, both open.
int RunStepFunction(cCfgConverter& conv, const ConvStepRow& row, cFile& source, cFile& target)
{
    // A source that failed to open in ConvRunFrom surfaces here as CONV_OPEN_SOURCE.
    if (!source.IsOpen())
        return CONV_OPEN_SOURCE;
    // Truncating to zero makes a reused target start empty.
    if (!target.IsOpen() || target.SetLength(0) != 0)
        return CONV_OPEN_TARGET;
    if (source.Seek(0) != 0 || target.Seek(0) != 0)
        return CONV_SEEK;
    return row.fn(conv, source, target);
}

}  // namespace

// ---- Reporting ----

void ConvWarn(cCfgConverter& conv, const char* text) { Report(conv, "\r\n", text); }

void ConvError(cCfgConverter& conv, const char* text) { Report(conv, "\r\n*** ERROR: ***\r\n", text); }

// A refusal writes no text but still marks the run as reported. The result is always 0.
int ConvBlockFailure(cCfgConverter& conv, int code, const char* name)
{
    if (code == CONV_BAD_SOURCE) {
        std::snprintf(conv.text, sizeof conv.text, "Found invalid configuration block format/length/content: %s.",
                      name);
        ConvError(conv, conv.text);
    } else if (code != CONV_REFUSED) {
        std::snprintf(conv.text, sizeof conv.text, "Conversion failure on %s configuration block.", name);
        ConvError(conv, conv.text);
    }
    conv.reported = 1;
    return 0;
}

const char* ConvErrorTextByCode(int code, char* text, uint32_t size, const char* version)
{
    if (text == nullptr || size == 0)
        return text;
    // Code 1 is formatted with the target version. The not-available text is chosen from the first
    // character of the source version.
    if (code == CONV_ALREADY_CURRENT)
        std::snprintf(text, size, kErrorTexts[code], unsigned(kConvTargetMajor), unsigned(kConvTargetMinor));
    else if (code == CONV_NOT_AVAILABLE && version != nullptr)
        std::snprintf(text, size, (version[0] == '5' || version[0] == '6') ? kNoLongerText : kNotAvailableText,
                      version);
    else if (code >= 0 && code < int(std::size(kErrorTexts)))
        std::snprintf(text, size, "%s", kErrorTexts[code]);
    else
        std::snprintf(text, size, "Unknown error [%02d].", code);
    return text;
}

// ---- Tables ----

const ConvStepRow* ConvStepRowOf(uint32_t step)
{
    // Returns a pointer into the static table, or null for an unknown step.
    for (const ConvStepRow& row : kSteps)
        if (row.step == step)
            return &row;
    return nullptr;
}

bool ConvStepOfVersion(uint32_t major, uint32_t minor, uint32_t* step)
{
    for (const ConvVersionRow& row : kVersions) {
        if (row.major == major && row.minor == minor) {
            *step = row.step;
            return true;
        }
    }
    return false;
}

// Builds "<tempName>_XXXXXX" and has FileMakeUnique create it. made receives the identity that
// FileDeleteOwn later checks. The file object must not be open yet. If attaching fails, the
// descriptor is closed and the made file deleted.
bool ConvTempName(const ConvStepRow& row, char* name, uint32_t capacity, cFile* file, cFileId* made)
{
    *made = {};
    if (row.tempName == nullptr || capacity == 0 || file == nullptr || file->IsOpen())
        return false;
    int length = std::snprintf(name, capacity, "%s_XXXXXX", row.tempName);
    // A name that would be cut is refused, since the X suffix would be lost.
    if (length < 0 || uint32_t(length) >= capacity)
        return false;
    int fd = -1;
    if (FileMakeUnique(name, &fd, made) != 0)
        return false;
    if (file->Attach(fd) != 0) {
        close(fd);
        FileDeleteOwn(name, *made);
        *made = {};
        return false;
    }
    return true;
}

// ---- The source and the chain ----

int ConvCheckSourceFile(const char* source, uint32_t* step, char* version, uint32_t versionSize)
{
    *step = 0;
    cFile file;
    if (file.Open(source, kFileReadOnly) != 0)
        return CONV_OPEN_SOURCE;
    int64_t length = 0;
    if (file.GetLength(&length) != 0)
        return CONV_TARGET_LENGTH;
    // Lengths above 0x7FFFFFFF are refused because the length is later passed on as uint32_t.
    if (length <= 70 || length > 0x7FFFFFFF)
        return CONV_BAD_SOURCE;
    cCfgFileHeader head;
    if (!ReadAll(file, &head, kMinSourceLength))
        return CONV_READ_SOURCE;
    if (!head.IsValid())
        return CONV_BAD_SOURCE;
    uint32_t major = 0;
    uint32_t minor = 0;
    HdrParseVersion(&head, &major, &minor);
    // The version text is written before the lookup, so a CONV_NOT_AVAILABLE result still has a
    // version for its message.
    if (version != nullptr && versionSize > 0)
        std::snprintf(version, versionSize, "%u.%u", unsigned(major), unsigned(minor));
    uint32_t found = 0;
    if (!ConvStepOfVersion(major, minor, &found))
        return CONV_NOT_AVAILABLE;
    // The revision, length and section checks come after the lookup, so an unknown version reports
    // not available rather than bad source.
    if (head.GetRevision() != 1)
        return CONV_BAD_SOURCE;
    if (head.GetFileLength() != uint64_t(length))
        return CONV_BAD_SOURCE;
    // The header is read again from the start, now in its extended form with the section lengths
    // and FCS values.
    if (file.Seek(0) != 0)
        return CONV_SEEK;
    cCfgFileHeaderEx header;
    if (!ReadAll(file, &header, sizeof header))
        return CONV_READ_SOURCE;
    int rc = CheckSections(file, header, static_cast<uint32_t>(length));
    if (rc != CONV_SUCCESS)
        return rc;
    *step = found;
    return CONV_SUCCESS;
}

int ConvRunStep(cCfgConverter& conv, uint32_t step, cFile& source, cFile& target)
{
    // Step 0 is the value a failed source check leaves.
    const ConvStepRow* row = step == 0 ? nullptr : ConvStepRowOf(step);
    if (row == nullptr)
        return CONV_BAD_SOURCE;
    if (row->next == kCurrentStep)
        return CONV_ALREADY_CURRENT;
    if (row->fn == nullptr)
        return CONV_REFUSED;
    // The last step that has a function writes straight into the caller's target.
    if (row->tempName == nullptr)
        return RunStepFunction(conv, *row, source, target);

    // The step writes its temporary file and the next link reads it through
    // the descriptor made here; the name serves only to delete it.
    char temp[kTempNameSize] = {};
    cFile made;
    cFileId id;
    // The fatal path removes it too, should the chain end there.
    cMadeFileGuard guard;
    // The guard knows the name buffer and id before they are filled.
    guard.Guard(temp, &id);
    if (!ConvTempName(*row, temp, sizeof temp, &made, &id))
        return CONV_TEMP_NAME;
    int rc = RunStepFunction(conv, *row, source, made);
    // The made file becomes the next link's source. The recursion goes as deep as the steps left,
    // and each level deletes its own file on the way back.
    if (rc == CONV_SUCCESS)
        rc = ConvRunStep(conv, row->next, made, target);
    // Only the file made above goes. A name that no longer leads to it is
    // left as it is, and the chain fails: its temporary file is no longer
    // the conversion's own.
    if (FileDeleteOwn(temp, id) != 0 && rc == CONV_SUCCESS)
        rc = CONV_TEMP_NAME;
    return rc;
}

int ConvRunFrom(cCfgConverter& conv, const char* source, cFile& target, uint32_t step, bool* reported,
                char* messages, uint32_t size)
{
    conv.reported = 0;
    // The message buffer and reported flag are reset for each run.
    conv.messages = (messages != nullptr && size != 0) ? messages : nullptr;
    conv.messagesSize = conv.messages ? size : 0;
    // A source that does not open is the first link's failure, after the
    // checks of the step.
    cFile in;
    // The result is not checked here; RunStepFunction tests IsOpen.
    in.Open(source, kFileReadOnly);
    int rc = ConvRunStep(conv, step, in, target);
    if (reported)
        *reported = conv.reported != 0;
    return rc;
}

// ---- What the start-up calls ----

int ConvCreate(cConvHolder** holder)
{
    // Both a null holder and a failed allocation return CONV_NO_COMPRESSION.
    if (holder == nullptr)
        return CONV_NO_COMPRESSION;
    *holder = OsNewOrNull<cCfgConverter>();
    return *holder ? CONV_SUCCESS : CONV_NO_COMPRESSION;
}

int ConvCheckSource(cConvHolder**, const char* path, uint32_t* step, char* version, uint32_t versionSize)
{
    uint32_t found = 0;
    int rc = ConvCheckSourceFile(path, &found, version, versionSize);
    // ConvCheckSourceFile leaves found at 0 on failure, so the caller gets step 0 then.
    if (step)
        *step = found;
    return rc;
}

int ConvRun(cConvHolder** holder, const char* source, cFile& target, uint32_t step, bool* aborted,
            char* messages, uint32_t size)
{
    // Without a converter, aborted is set to false before returning.
    if (holder == nullptr || *holder == nullptr) {
        if (aborted)
            *aborted = false;
        return CONV_NO_COMPRESSION;
    }
    // aborted receives whether a step reported an error or warning through ConvBlockFailure.
    return ConvRunFrom(**holder, source, target, step, aborted, messages, size);
}

void ConvErrorText(cConvHolder**, int result, char* text, uint32_t size, const char* version)
{
    ConvErrorTextByCode(result, text, size, version);
}

void ConvDestroy(cConvHolder** holder)
{
    if (holder == nullptr || *holder == nullptr)
        return;
    // Buffers are freed before the delete. The holder is then set to null, so a second destroy
    // does nothing.
    ConvFreeBuffers(**holder);
    delete *holder;
    *holder = nullptr;
}
