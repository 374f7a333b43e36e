// Telephone numbers with their type-of-number, numbering-plan, presentation
// and screening codes, and the number-or-list fields.
#pragma once

#include <cstddef>
#include <cstdint>

// Code value meaning "not given" in every code byte.
inline constexpr uint8_t kNumCodeAny = 255;
// Presentation "Missing" and screening "Any_variant".
inline constexpr uint8_t kNumCodeMissing = 254;

bool KwIsValidTon(uint8_t code);
bool KwIsValidNpi(uint8_t code);
bool KwIsValidPresentation(uint8_t code);
bool KwIsValidScreening(uint8_t code);
bool KwIsValidScreeningAny(uint8_t code);
bool KwIsValidScreeningOpt(uint8_t code, bool allowAny);

int KwParseTon(const char* text, uint8_t* code);
int KwParseNpi(const char* text, uint8_t* code);
int KwParsePresentation(const char* text, uint8_t* code);
int KwParseScreening(const char* text, uint8_t* code);
int KwTonFromChar(char c, uint8_t* code);
int KwNpiFromChar(char c, uint8_t* code);

const char* KwTonLetter(uint8_t code);
const char* KwNpiLetter(uint8_t code);
const char* KwPresentationLetter(uint8_t code);
const char* KwScreeningLetter(uint8_t code);

#pragma pack(push, 1)

// A number with two code bytes. The 21 digit bytes leave room for 20 digits and a terminating
// zero, which matches the 20-digit limit of Parse20.
struct cPartyNumber {
    uint8_t ton;
    uint8_t npi;
    char digits[21];

    void InitAny();
    void InitHash();
    void InitStar();
    bool IsAny() const;
    bool IsHash() const;
    bool IsStarExact() const;
    int Parse(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos);
    int ParseAlt(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos);
    // Empty digits refused, at most 20 digits.
    int Parse20(const char* text);
    int CheckCodes() const;
    char* ToText(char* buffer) const;
    char* FormatBounded(char* buffer, uint32_t capacity) const;
    int CompareRaw(const cPartyNumber& other) const;
};
// Packing gives exactly 1 + 1 + 21 = 23 bytes with no padding; the assert catches any field change
// that would shift stored records.
static_assert(sizeof(cPartyNumber) == 23);

// Adds presentation and screening bytes between the two codes and the digits, so the digits start
// at offset 4 rather than 2.
struct cPartyNumberFull {
    uint8_t ton;
    uint8_t npi;
    uint8_t presentation;
    uint8_t screening;
    char digits[21];

    void Init();
    // The any number: the four codes 255, no digits.
    void SetAny() { Init(); }
    void InitHash();
    void InitStar();
    bool IsAnyCodes() const;
    bool IsHash() const;
    bool IsStar() const;
    int Parse(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos);
    int ParseAlt(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos);
    int ParseDigits20(const char* text);
    int CheckCodes() const;
    char* ToText(char* buffer) const;
    char* FormatBounded(char* buffer, uint32_t capacity) const;
    int Compare(const cPartyNumberFull& other, bool exact) const;
    int CompareRaw(const cPartyNumberFull& other) const;
};
// The size is 1 + 1 + 1 + 1 + 21 = 25 bytes.
static_assert(sizeof(cPartyNumberFull) == 25);

// Long form with 31 digit bytes, room for 30 digits and a terminator, for 33 bytes in all.
struct cLongPartyNumber {
    uint8_t ton;
    uint8_t npi;
    char digits[31];

    void InitAny();
    int Parse(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos);
    char* Format(char* buffer) const;
    char* FormatBounded(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cLongPartyNumber) == 33);

// Long four-code form: 4 code bytes and 31 digit bytes give 35.
struct cLongPartyNumberFull {
    uint8_t ton;
    uint8_t npi;
    uint8_t presentation;
    uint8_t screening;
    char digits[31];

    void InitAny();
    int Parse(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos);
    char* ToText(char* buffer) const;
    char* FormatBounded(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cLongPartyNumberFull) == 35);

// Holds either a party number or a list reference in one 24-byte record, with the list byte
// directly after the 23-byte number.
struct cNumberOrList {
    cPartyNumber number;
    uint8_t list;

    void Clear();
    void InitAny();
    void InitHash();
    void SetHash();
    void InitStar();
    void SetList(uint8_t listId);
    bool IsList() const;
    bool IsAny() const;
    bool IsHash() const;
    bool IsStar() const;
    int ParseNumber(const char* text);
    int Parse(const char* text);
    char* Format(char* buffer, uint32_t capacity) const;
    int Validate() const;
    int ValidateStrict() const;
};
static_assert(sizeof(cNumberOrList) == 24);

// The same pairing built on the four-code number: 25 + 1 = 26 bytes.
struct cNumberOrListFull {
    cPartyNumberFull number;
    uint8_t list;

    void Clear();
    void InitAny();
    void InitHash();
    void SetHash();
    void InitStar();
    void SetList(uint8_t listId);
    bool IsList() const;
    bool IsAny() const;
    bool IsHash() const;
    bool IsStar() const;
    int ParseNumber(const char* text);
    int Parse(const char* text);
    char* Format(char* buffer, uint32_t capacity) const;
    int Validate() const;
    int ValidateStrict() const;
};
static_assert(sizeof(cNumberOrListFull) == 26);

#pragma pack(pop)

// The text of a number held in a record field, or the text followed by mark
// when the number has no digits.
const char* PartyNumberFieldText(const uint8_t* field, char* buffer, char mark);
const char* PartyNumberFullFieldText(const uint8_t* field, char* buffer, char mark);

// The leading codes are read and written as the record's first bytes.
static_assert(offsetof(cPartyNumber, ton) == 0 && offsetof(cPartyNumber, npi) == 1);
static_assert(offsetof(cPartyNumberFull, ton) == 0 && offsetof(cPartyNumberFull, npi) == 1 &&
              offsetof(cPartyNumberFull, presentation) == 2 && offsetof(cPartyNumberFull, screening) == 3);
// The digits sit at offset 4 in both the short and the long four-code forms, so code that reads
// digits at that offset works for either.
static_assert(offsetof(cPartyNumberFull, digits) == 4);
static_assert(offsetof(cLongPartyNumberFull, digits) == 4);
// The list byte sits exactly at the embedded number's size, 23 here and 25 below, which proves
// that no padding comes between them.
static_assert(offsetof(cNumberOrList, list) == 23);
static_assert(offsetof(cNumberOrListFull, list) == 25);
