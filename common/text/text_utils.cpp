/*
 * Byte-level string helpers: case-folding compares, plain and case-insensitive searches,
 * whole-word search, word replacement into a caller buffer, and copies that strip quotes or
 * blanks. Searches and replacement share SameBytes, which folds only ASCII letters through
 * TxtToUpper. FindWord builds on FindBytes and asks ValIsWordChar about the bytes on either side
 * of each hit. Every helper that writes output takes the buffer size and stops one byte short of
 * it, leaving room for the NUL.
 */
#include "common/text/text_utils.h"

#include "common/text/validators.h"

#include <cstring>

namespace {

bool SameBytes(const char* a, const char* b, uint32_t n, bool noCase)
{
    if (!noCase)
        return std::memcmp(a, b, n) == 0;
    for (uint32_t i = 0; i < n; ++i)
        if (TxtToUpper(a[i]) != TxtToUpper(b[i]))
            return false;
    return true;
}

const char* FindBytes(const void* area, uint32_t areaLength, const void* pattern, uint32_t patternLength,
                      bool noCase)
{
    if (!area || !pattern || patternLength > areaLength)
        return nullptr;
    const char* a = static_cast<const char*>(area);
    const char* p = static_cast<const char*>(pattern);
    // Tries every start offset in turn, so a zero-length pattern matches at offset 0.
    for (uint32_t i = 0; i + patternLength <= areaLength; ++i)
        if (SameBytes(a + i, p, patternLength, noCase))
            return a + i;
    return nullptr;
}

const char* FindWord(const char* area, uint32_t length, const char* word, uint32_t wordLength, bool noCase)
{
    if (!area || !word)
        return nullptr;
    const char* end = area + length;
    for (const char* from = area; from < end;) {
        const char* hit = FindBytes(from, static_cast<uint32_t>(end - from), word, wordLength, noCase);
        if (!hit)
            return nullptr;
        // A hit counts only when ValIsWordChar rejects both neighbours. Searching for "cat" in
        // "concat cat" rejects offset 3, which follows 'n', and returns offset 7.
        bool before = hit > area && ValIsWordChar(static_cast<signed char>(hit[-1]));
        bool after = hit + wordLength < end && ValIsWordChar(static_cast<signed char>(hit[wordLength]));
        if (!before && !after)
            return hit;
        // Resumes one byte past a rejected hit, so overlapping candidates are still tried.
        from = hit + 1;
    }
    return nullptr;
}

bool Replace(const char* text, const char* word, const char* replacement, char* out, uint32_t outSize,
             bool noCase)
{
    if (!text || !word || !replacement || !out || !*word)
        return false;
    uint32_t wordLength = static_cast<uint32_t>(std::strlen(word));
    uint32_t replLength = static_cast<uint32_t>(std::strlen(replacement));
    uint32_t textLength = static_cast<uint32_t>(std::strlen(text));
    uint32_t n = 0;
    for (uint32_t i = 0; i < textLength;) {
        // Matches are taken left to right without overlap, so "aaa" with word "aa" and replacement
        // "b" gives "ba".
        bool match = i + wordLength <= textLength && SameBytes(text + i, word, wordLength, noCase);
        const char* piece = match ? replacement : text + i;
        uint32_t pieceLength = match ? replLength : 1;
        // Using >= keeps a byte free for the NUL. On failure, out holds the pieces copied so far
        // with no terminator.
        if (n + pieceLength >= outSize)
            return false;
        std::memcpy(out + n, piece, pieceLength);
        n += pieceLength;
        i += match ? wordLength : 1;
    }
    // The loop keeps n below outSize, so this is true only for empty text with outSize 0.
    if (n >= outSize)
        return false;
    out[n] = '\0';
    return true;
}

void CopyCut(const char* text, uint32_t length, char* out, uint32_t outSize)
{
    // Requires an outSize of at least 1; both callers check for 0 first.
    if (length > outSize - 1)
        length = outSize - 1;
    std::memcpy(out, text, length);
    out[length] = '\0';
}

}  // namespace

char TxtToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

int TxtCompareNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(TxtToUpper(*a));
        unsigned char cb = static_cast<unsigned char>(TxtToUpper(*b));
        // Stops at the first difference or where both strings end, and returns the difference of
        // the upper-cased bytes.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int TxtCompareLowerFold(const char* a, const char* b)
{
    // Folding to lower case changes the order around bytes between 'Z' and 'a': "_" sorts after
    // "a" in TxtCompareNoCase but before it here.
    auto lower = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    for (;; ++a, ++b) {
        const unsigned char ca = lower(*a);
        const unsigned char cb = lower(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

bool TxtFieldEqualNoCase(const char* field, uint32_t fieldSize, const char* text)
{
    if (!field || !text)
        return false;
    uint32_t i = 0;
    // The field may fill its size with no NUL, so the loop stops at fieldSize or at the field's
    // NUL, and the text must end at the same point. A field "AB" of size 2 equals "ab" but not
    // "abc".
    for (; i < fieldSize && field[i] != '\0'; ++i)
        if (TxtToUpper(field[i]) != TxtToUpper(text[i]))
            return false;
    return text[i] == '\0';
}

const char* ConvStrFind(const char* text, const char* word)
{
    return text && word ? std::strstr(text, word) : nullptr;
}

const char* TxtFindChar(const char* text, char c)
{
    return text ? std::strchr(text, c) : nullptr;
}

const char* TxtFindBytes(const void* area, uint32_t areaLength, const void* pattern, uint32_t patternLength)
{
    return FindBytes(area, areaLength, pattern, patternLength, false);
}

const char* TxtFindBytesNoCase(const void* area, uint32_t areaLength, const void* pattern, uint32_t patternLength)
{
    return FindBytes(area, areaLength, pattern, patternLength, true);
}

const char* TxtFindNoCase(const char* text, const char* word)
{
    if (!text || !word)
        return nullptr;
    return FindBytes(text, static_cast<uint32_t>(std::strlen(text)), word, static_cast<uint32_t>(std::strlen(word)),
                     true);
}

const char* TxtFindWord(const char* area, uint32_t length, const char* word, uint32_t wordLength)
{
    return FindWord(area, length, word, wordLength, false);
}

const char* TxtFindWordNoCase(const char* area, uint32_t length, const char* word, uint32_t wordLength)
{
    return FindWord(area, length, word, wordLength, true);
}

bool TxtReplace(const char* text, const char* word, const char* replacement, char* out, uint32_t outSize)
{
    return Replace(text, word, replacement, out, outSize, false);
}

bool TxtReplaceNoCase(const char* text, const char* word, const char* replacement, char* out, uint32_t outSize)
{
    return Replace(text, word, replacement, out, outSize, true);
}

bool TxtUnquote(const char* text, char* out, uint32_t outSize)
{
    if (!text || !out || outSize == 0)
        return false;
    size_t len = std::strlen(text);
    // Quotes are removed only when both ends carry one; a text that starts with a quote but does
    // not end with one is copied unchanged.
    if (len >= 2 && text[0] == '"' && text[len - 1] == '"')
        TxtStripQuotes(text, out, outSize);
    else
        CopyCut(text, static_cast<uint32_t>(len), out, outSize);
    return true;
}

void TxtCopyField(char* field, uint32_t fieldSize, const char* text)
{
    if (!field || fieldSize == 0)
        return;
    // strnlen caps the copy at fieldSize - 1 and the memset zero-fills the rest, so the field
    // always ends with at least one NUL.
    const size_t len = text ? strnlen(text, fieldSize - 1) : 0;
    if (len > 0)
        std::memcpy(field, text, len);
    std::memset(field + len, 0, fieldSize - len);
}

void TxtStripQuotes(const char* text, char* out, uint32_t outSize)
{
    if (!text || !out || outSize == 0)
        return;
    uint32_t len = static_cast<uint32_t>(std::strlen(text));
    // Each end is stripped on its own, so a leading quote alone is removed and a lone quote
    // becomes empty.
    if (len > 0 && text[len - 1] == '"')
        --len;
    if (len > 0 && text[0] == '"') {
        ++text;
        --len;
    }
    CopyCut(text, len, out, outSize);
}

void TxtRemoveBlanks(const char* text, char* out, uint32_t outSize)
{
    if (!text || !out || outSize == 0)
        return;
    uint32_t n = 0;
    // Only the space character is removed and other whitespace is kept. Input beyond outSize - 1
    // kept bytes is dropped.
    for (; *text && n < outSize - 1; ++text)
        if (*text != ' ')
            out[n++] = *text;
    out[n] = '\0';
}
