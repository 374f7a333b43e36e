// Number, dial-string and text patterns: checks, matchers and the overlap
// tests the switch tables use.
#pragma once

#include <cstdint>

// Pattern checks; a null text is false.
bool ValIsNumberPattern(const char* text, uint32_t length);
bool ValIsNumberOrWild(const char* text, uint32_t length);
bool ValIsTextPattern(const char* text, uint32_t length);
bool ValIsTextNoWild(const char* text, uint32_t length);
bool ValIsQuotedTextPattern(const char* text);
bool ValIsQuotedTextPattern2(const char* text);
bool ValIsWildcardKind(const char* text, int kind);
bool ValIsWildcardFor(const char* text, int kind);
bool ValIsWildcardFor2(const char* text, int kind);
bool ValIsDialPatternN(const char* text, uint32_t length, bool extended);
bool ValIsDialPattern(const char* text, bool extended);
bool ValIsDialPattern2(const char* text, bool extended);
bool ValIsNumberWildcard(const char* text, bool digitsOnly, bool extended);
bool ValIsDialStringTags(const char* text, bool extendedTags);
bool ValIsDialStringTagsW(const char* text, bool extendedTags);
// The same checks, upper-casing every tag in place.
bool ValNormDialStringTags(char* text, bool extendedTags);
bool ValNormDialStringTagsW(char* text, bool extendedTags);
bool ValIsTextTags(const char* text, bool extendedTags);
bool ValIsTextTagsW(const char* text, bool extendedTags);
// One tag starting at text[pos], an opening quote; on success pos stands on
// the closing quote.
bool ValParseTag(const char* text, uint32_t& pos);
bool ValParseTagExt(const char* text, uint32_t& pos);
bool ValStartsHash(const char* text);
bool ValStartsStar(const char* text);

// Matchers: 0 match, 1 no match.
int ValMatchNumber(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                   bool caseSensitive);
int ValMatchFixedLen(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                     bool caseSensitive);
int ValMatchStarEnds(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                     bool caseSensitive);
int ValMatchListItem(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                     bool caseSensitive);
int ValMatchDigitsFixed(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                        bool caseSensitive);
int ValMatchStarOrRun(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                      bool caseSensitive);

// Text matcher of the display filters, case ignored; true on a match.
bool ValMatchWildcardN(const char* text, uint32_t textLength, const char* pattern, uint32_t patternLength);
bool ValMatchWildcard(const char* text, const char* pattern);

// 0 equal, 1 the second is the first and "*", 2 the first is the second and
// "*", -1 otherwise.
int ValComparePatterns(const char* a, const char* b);
// 0 when the two number patterns cover a common number.
int ValComparePatternsTail(const char* a, const char* b);
