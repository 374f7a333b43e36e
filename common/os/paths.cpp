/*
 * Checks appliance names and directory paths as text only, against fixed length limits and a set
 * of refused characters. FileIsDirPath bounds the path, splits it as the appliance does into
 * drive, directory and name, then checks each directory character with FileIsNameChar.
 */
#include "common/os/paths.h"

#include <cstring>

namespace {

constexpr size_t kMaxNameText = 256;
// strnlen stops at this bound, so a path of 260 or more bytes fails without being read past it.
constexpr size_t kMaxPath = 260;

// An appliance path split as the appliance splits it: "X:" drive, the
// directory through the last '\' or '/', then the file name.
struct SplitPath {
    const char* directory = nullptr;
    size_t directoryLength = 0;
    size_t nameLength = 0;
    bool hasDrive = false;
};

// Only the last separator matters: for "C:\APP\" the drive flag is set, the directory is "\APP\"
// (length 5) and the name length is 0.
SplitPath Split(const char* path, size_t length)
{
    SplitPath parts;
    size_t start = 0;
    if (length >= 2 && path[1] == ':') {
        parts.hasDrive = true;
        start = 2;
    }
    size_t end = start;
    for (size_t i = start; i < length; ++i)
        if (path[i] == '\\' || path[i] == '/')
            end = i + 1;
    parts.directory = path + start;
    parts.directoryLength = end - start;
    parts.nameLength = length - end;
    return parts;
}

}  // namespace

bool FileIsNameChar(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 128)
        return true;
    // Control bytes below 32 and DEL (127) fail along with the listed characters.
    return u >= 32 && u <= 126 && !std::strchr("\"*/:<>?\\|", c);
}

bool FileIsNameText(const char* text)
{
    if (!text)
        return false;
    size_t length = strnlen(text, kMaxNameText);
    if (length >= kMaxNameText)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (!FileIsNameChar(text[i]))
            return false;
    return true;
}

bool FileIsDirPath(const char* path, bool driveRequired)
{
    if (!path)
        return false;
    size_t length = strnlen(path, kMaxPath);
    if (length == 0 || length >= kMaxPath || path[length - 1] != '\\')
        return false;
    if (std::memchr(path, '*', length) || std::memchr(path, '?', length))
        return false;
    SplitPath parts = Split(path, length);
    // With driveRequired, "\APP\" fails for lack of "X:"; a bare "C:\" passes, its directory being
    // the single '\'.
    if ((driveRequired && !parts.hasDrive) || parts.directoryLength == 0 || parts.nameLength != 0)
        return false;
    for (size_t i = 0; i < parts.directoryLength; ++i) {
        char c = parts.directory[i];
        // Two '\' in a row, as in "C:\A\\B\", make an empty component and fail; a '/' goes to
        // FileIsNameChar and fails, though Split treats it as a separator.
        if (c == '\\') {
            if (i > 0 && parts.directory[i - 1] == '\\')
                return false;
        } else if (!FileIsNameChar(c)) {
            return false;
        }
    }
    return true;
}
