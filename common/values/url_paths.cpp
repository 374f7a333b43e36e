// Directory, URL path and field text checks of the server fields.
#include <cstring>

#include "common/os/paths.h"
#include "common/result_codes.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"

namespace {

constexpr size_t kMaxPath = 260;

// Length of the text when it is at most the maximum, else maximum + 1.
size_t BoundedLength(const char* text, uint32_t maxLength) {
    // Stops counting one past the maximum: with maxLength 10, a 15-character text gives 11, which
    // callers read as too long.
    return strnlen(text, static_cast<size_t>(maxLength) + 1);
}

bool IsNameChar(char c) { return FileIsNameChar(c); }

}  // namespace

int ValCheckDirPath(const char* text, uint32_t maxLength, bool driveRequired) {
    if (text == nullptr) return kBadValue;
    // An empty path is accepted before any length check.
    if (text[0] == 0) return kOk;
    if (BoundedLength(text, maxLength) > maxLength) return kBadLength;
    return FileIsDirPath(text, driveRequired) ? kOk : kOutOfRange;
}

int ValCheckDirPathNotRoot(const char* text, uint32_t maxLength) {
    if (text == nullptr) return kBadValue;
    // Empty and the root directory are refused, and a drive letter is then required.
    if (text[0] == 0 || TxtCompareNoCase(text, ValRootDirText()) == 0) return kOutOfRange;
    return ValCheckDirPath(text, maxLength, true);
}

const char* ValRootDirText() { return "C:\\"; }

int ValCompareDirPaths(const char* a, const char* b) {
    char left[kMaxPath + 1] = {};
    char right[kMaxPath + 1] = {};
    // Each length is capped at 260, and the last character of each path is left out before the
    // case-folded comparison.
    size_t la = a != nullptr ? strnlen(a, kMaxPath) : 0;
    size_t lb = b != nullptr ? strnlen(b, kMaxPath) : 0;
    if (la > 0) std::memcpy(left, a, la - 1);
    if (lb > 0) std::memcpy(right, b, lb - 1);
    return TxtCompareLowerFold(left, right);
}

int ValCheckUrlDir(const char* text, uint32_t maxLength) {
    if (text == nullptr) return kBadValue;
    size_t n = BoundedLength(text, maxLength);
    if (n == 0 || n > maxLength) return kBadLength;
    // The text must begin and end with '/' and every character between must be a name character,
    // so "/" passes and "/a/b/" fails.
    if (text[0] != '/' || text[n - 1] != '/') return kBadValue;
    for (size_t i = 1; i + 1 < n; ++i) {
        if (!IsNameChar(text[i])) return kOutOfRange;
    }
    return kOk;
}

int ValCheckUrlPath(const char* text, uint32_t maxLength) {
    if (text == nullptr) return kBadValue;
    size_t n = BoundedLength(text, maxLength);
    if (n == 0 || n > maxLength) return kBadLength;
    if (text[0] != '/' || text[n - 1] != '/') return kBadValue;
    // "/" and "//" pass at once; longer paths may hold '/' anywhere besides name characters.
    if (n <= 2) return kOk;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != '/' && !IsNameChar(text[i])) return kOutOfRange;
    }
    return kOk;
}

int ValCutUrlPath(char* text, uint32_t maxLength) {
    if (text == nullptr) return kBadValue;
    size_t n = std::strlen(text);
    if (n == 0 || maxLength == 0) return kBadLength;
    // Each pass drops the last character and then everything back to the previous '/': "/abc/def/"
    // with maxLength 6 becomes "/abc/" after one pass.
    while (n > maxLength) {
        text[--n] = 0;
        while (n > 0 && text[n - 1] != '/') text[--n] = 0;
    }
    return kOk;
}

int ValCheckUrlFile(const char* text, uint32_t maxLength) {
    if (text == nullptr) return kBadValue;
    size_t n = BoundedLength(text, maxLength);
    // An empty file path is accepted.
    if (n == 0) return kOk;
    if (n > maxLength) return kBadLength;
    if (text[0] != '/' || text[n - 1] == '/' || text[n - 1] == '.') return kBadValue;
    if (std::strstr(text, "/./") != nullptr || std::strstr(text, "//") != nullptr ||
        std::strstr(text, "/../") != nullptr) {
        return kBadValue;
    }
    char part[256];
    // Each '/'-separated segment must be shorter than 256 characters and a valid file name on its
    // own.
    for (size_t start = 1; start < n;) {
        const char* slash = static_cast<const char*>(std::memchr(text + start, '/', n - start));
        size_t end = slash != nullptr ? static_cast<size_t>(slash - text) : n;
        size_t len = end - start;
        if (len >= sizeof part) return kBadValue;
        std::memcpy(part, text + start, len);
        part[len] = 0;
        if (!FileIsNameText(part)) return kBadValue;
        start = end + 1;
    }
    return kOk;
}

int ValCheckGraphicField(const char* text, uint32_t maxLength) {
    if (text == nullptr) return kBadValue;
    size_t n = BoundedLength(text, maxLength);
    // Unlike the path checks, an empty text is refused here.
    if (n == 0) return kOutOfRange;
    if (n > maxLength) return kBadLength;
    return ValIsGraphicString(text) ? kOk : kOutOfRange;
}
