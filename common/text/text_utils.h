// Searching, replacing and copying of texts.
//
// Letters are compared without regard to case in plain ASCII; every other byte
// compares as it is. A null argument gives a null result or false.
#pragma once

#include <cstdint>

char TxtToUpper(char c);
// Compares two texts without regard to case: <0, 0 or >0 as strcmp.
int TxtCompareNoCase(const char* a, const char* b);
inline bool TxtEqualNoCase(const char* a, const char* b) { return a && b && TxtCompareNoCase(a, b) == 0; }
// Compares two texts after folding A..Z to a..z, every byte as unsigned: the
// bytes between the two letter ranges ('_' among them) sort before the letters.
int TxtCompareLowerFold(const char* a, const char* b);
// Whether a fixed text field (its text ends at the first NUL or after
// fieldSize bytes) holds text, without regard to case.
bool TxtFieldEqualNoCase(const char* field, uint32_t fieldSize, const char* text);

const char* ConvStrFind(const char* text, const char* word);
const char* TxtFindChar(const char* text, char c);
inline char* ConvStrFind(char* text, const char* word) { return const_cast<char*>(ConvStrFind(static_cast<const char*>(text), word)); }
inline char* TxtFindChar(char* text, char c) { return const_cast<char*>(TxtFindChar(static_cast<const char*>(text), c)); }
const char* TxtFindBytes(const void* area, uint32_t areaLength, const void* pattern, uint32_t patternLength);
const char* TxtFindBytesNoCase(const void* area, uint32_t areaLength, const void* pattern, uint32_t patternLength);
const char* TxtFindNoCase(const char* text, const char* word);
// First occurrence neither preceded nor followed by a word character.
const char* TxtFindWord(const char* area, uint32_t length, const char* word, uint32_t wordLength);
const char* TxtFindWordNoCase(const char* area, uint32_t length, const char* word, uint32_t wordLength);

// Copies text to out, replacing every occurrence of word; false when the
// result and its NUL do not fit in outSize or the word is empty.
bool TxtReplace(const char* text, const char* word, const char* replacement, char* out, uint32_t outSize);
bool TxtReplaceNoCase(const char* text, const char* word, const char* replacement, char* out, uint32_t outSize);

// Copies text without its enclosing double quotes; the copy is cut at
// outSize - 1 characters. False only for null arguments or outSize 0.
bool TxtUnquote(const char* text, char* out, uint32_t outSize);
// Fills a fixed text field: at most fieldSize - 1 characters of text, then
// NULs to the end of the field. A null text leaves the field empty.
void TxtCopyField(char* field, uint32_t fieldSize, const char* text);
void TxtStripQuotes(const char* text, char* out, uint32_t outSize);
void TxtRemoveBlanks(const char* text, char* out, uint32_t outSize);
