/*
 * Parses, checks, formats and compares party numbers: an optional letter prefix carrying the TON
 * and NPI codes (plus presentation and screening codes in the full forms), followed by digits. The
 * code tables give each code a one-letter short name. ParseNumberText reads prefix letters through
 * the KwParse* functions, and the two writers print them through the Kw*Letter functions. The
 * number types only pass their own fields, sizes and error codes to these shared helpers. The
 * number-or-list types add a list id that, when non-zero, replaces the number, and validation asks
 * ValueServices for a list's item type and a number's digits.
 */
#include "common/values/party_number.h"

#include <cstring>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/list_name_lookup.h"
#include "common/values/value_services.h"

namespace {

// Highest list id a number field may name; list 0 means the number form.
constexpr uint32_t kMaxListId = 250;

// Each row pairs a code byte with its short letter and long name. ParseNumberText offers each
// prefix letter to the TON, NPI, presentation and screening tables in that order, so the first
// table that accepts it wins.
constexpr cCodeTableRow kTonTable[] = {
    {0, "u", "Uknown"},        {16, "i", "International"}, {32, "n", "National"}, {48, "o", "OperatorNetwork"},
    {64, "s", "Subscriber"},   {80, "h", "Alphanumeric"},  {96, "k", "Coded"},
};
constexpr cCodeTableRow kNpiTable[] = {
    {0, "x", "Unknown"}, {1, "e", "E.164"}, {3, "d", "Data"}, {4, "t", "Telex"}, {8, "l", "Local"}, {9, "p", "Private"},
};
constexpr cCodeTableRow kPresentationTable[] = {
    {0, "a", "Allowed"}, {32, "r", "Restricted"}, {64, "m", "NotAvailable"}, {254, "q", "Missing"},
};
constexpr cCodeTableRow kScreeningTable[] = {
    {0, "y", "Not_screened"},     {1, "v", "Verified_passed"}, {2, "w", "Verified_failed"},
    {3, "z", "Network_provided"}, {254, "j", "Any_variant"},
};

// code may be null to test a name only; an unknown name returns kBadValue and leaves *code
// untouched.
template <size_t N>
int ParseCode(const char* text, uint8_t* code, const cCodeTableRow (&table)[N]) {
    const cCodeTableRow* row = TxtCodeRowByName(text, table, N);
    if (row == nullptr) return kBadValue;
    if (code != nullptr) *code = row->code;
    return kOk;
}

// Returns '.' for a code with no row, such as a TON byte of 255.
template <size_t N>
const char* CodeLetter(uint8_t code, const cCodeTableRow (&table)[N]) {
    for (const cCodeTableRow& row : table) {
        if (row.code == code) return row.shortName;
    }
    return ".";
}

bool IsCodeOf(uint8_t code, const uint8_t* codes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (codes[i] == code) return true;
    }
    return false;
}

// The code bytes of a number record that a letter prefix may set.
struct CodeRefs {
    uint8_t* ton;
    uint8_t* npi;
    uint8_t* presentation;  // null for the records without it
    // Written only when presentation is non-null, so it may be null along with it.
    uint8_t* screening;
};

// Common parse of the number records: letter prefix, then the digits, which
// are copied into the field only when the maximum fits it.
int ParseNumberText(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos, CodeRefs codes,
                    char* digits, uint32_t digitsSize, int tooManyCode) {
    // A null text returns before any field is reset.
    if (text == nullptr) return kBadValue;
    *codes.ton = kNumCodeAny;
    *codes.npi = kNumCodeAny;
    bool full = codes.presentation != nullptr;
    if (full) {
        *codes.presentation = kNumCodeAny;
        *codes.screening = kNumCodeAny;
    }
    // Zeroing the whole field leaves the copied digits terminated.
    std::memset(digits, 0, digitsSize);

    size_t length = std::strlen(text);
    // At most two prefix letters, or four for full records, may precede the digits, so with
    // maxDigits 20 a full text may have 24 characters. Empty or longer text gives kBadLength
    // whatever tooManyCode is.
    if (length == 0 || length > static_cast<size_t>(maxDigits) + (full ? 4 : 2)) return kBadLength;

    bool seen[4] = {};
    size_t i = 0;
    // Each letter must belong to a table not yet used; otherwise kBadValue returns and the codes
    // already set are kept. A 'c' or 'C' ends the prefix and stays as the first digit character.
    for (; ValIsLetter(text[i]); ++i) {
        char c = text[i];
        if (c == 'c' || c == 'C') break;
        char letter[2] = {c, 0};
        uint8_t code = 0;
        int table = -1;
        if (KwParseTon(letter, &code) == kOk) {
            table = 0;
        } else if (KwParseNpi(letter, &code) == kOk) {
            table = 1;
        } else if (full && KwParsePresentation(letter, &code) == kOk) {
            table = 2;
        } else if (full && KwParseScreening(letter, &code) == kOk) {
            table = 3;
        }
        if (table < 0 || seen[table]) return kBadValue;
        seen[table] = true;
        uint8_t* targets[4] = {codes.ton, codes.npi, codes.presentation, codes.screening};
        *targets[table] = code;
    }

    const char* rest = text + i;
    size_t count = length - i;
    // Prefix letters alone leave count at 0, which is accepted only with allowEmpty.
    if (count == 0 && !allowEmpty) return kBadValue;
    // Too many digits give the caller's code: kBadLength from cPartyNumber::Parse, kBadValue from
    // ParseAlt.
    if (count > maxDigits) return tooManyCode;
    // Since count <= maxDigits < digitsSize, at least the final zero byte from the memset remains,
    // so the copy stays terminated.
    if (maxDigits < digitsSize) std::memcpy(digits, rest, count);
    // digitPos receives the index of the first digit, which equals the number of prefix letters.
    if (digitPos != nullptr) *digitPos = static_cast<uint32_t>(i);
    return kOk;
}

// Text form of a number: the letters of the given codes, then the digits.
char* WriteNumberText(char* buffer, uint32_t capacity, const uint8_t* codes, const char* digits,
                      uint32_t digitsSize, bool printable) {
    // codes holds TON then NPI, each written as its letter unless it is kNumCodeAny. The digits go
    // through a zeroed local copy of at most digitsSize - 1 characters, so a field filled to its
    // last byte still gives a terminated text. printable selects AppendPrintable over AppendText
    // for the digits.
    if (buffer == nullptr || capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    const uint8_t ton = codes[0];
    const uint8_t npi = codes[1];
    if (ton != kNumCodeAny) out.AppendText(KwTonLetter(ton));
    if (npi != kNumCodeAny) out.AppendText(KwNpiLetter(npi));
    char text[32] = {};
    std::memcpy(text, digits, strnlen(digits, digitsSize - 1));
    if (printable) {
        out.AppendPrintable(text);
    } else {
        out.AppendText(text);
    }
    out.Finish();
    return buffer;
}

char* WriteFullNumberText(char* buffer, uint32_t capacity, const uint8_t* codes, const char* digits,
                          uint32_t digitsSize, bool printable) {
    if (buffer == nullptr || capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    if (codes[0] != kNumCodeAny) out.AppendText(KwTonLetter(codes[0]));
    if (codes[1] != kNumCodeAny) out.AppendText(KwNpiLetter(codes[1]));
    if (codes[2] != kNumCodeAny) out.AppendText(KwPresentationLetter(codes[2]));
    // The screening letter is left out when presentation is kNumCodeMissing;
    // cPartyNumberFull::CheckCodes accepts only an any screening in that case.
    if (codes[3] != kNumCodeAny && codes[2] != kNumCodeMissing) out.AppendText(KwScreeningLetter(codes[3]));
    char text[32] = {};
    std::memcpy(text, digits, strnlen(digits, digitsSize - 1));
    if (printable) {
        out.AppendPrintable(text);
    } else {
        out.AppendText(text);
    }
    out.Finish();
    return buffer;
}

// Compares whole records byte by byte through TxtToUpper, codes included. Bytes after the digits'
// terminator also take part; Init and parsing zero the digit field, so its tail is zero after
// either.
int CompareBytesNoCase(const void* a, const void* b, size_t n) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(TxtToUpper(static_cast<char>(pa[i])));
        int cb = static_cast<unsigned char>(TxtToUpper(static_cast<char>(pb[i])));
        if (ca != cb) return ca - cb;
    }
    return 0;
}

// Compares the digits up to the first zero within size, ignoring case; digits of different lengths
// are never equal.
bool DigitsEqualNoCase(const char* a, const char* b, size_t size) {
    size_t la = strnlen(a, size);
    size_t lb = strnlen(b, size);
    return la == lb && CompareBytesNoCase(a, b, la) == 0;
}

// Case-sensitive: the digits must be exactly text, such as '#' or '*'.
bool DigitsAre(const char* digits, size_t size, const char* text) {
    size_t n = std::strlen(text);
    return strnlen(digits, size) == n && std::memcmp(digits, text, n) == 0;
}

// Item types of the lists a number field may name: rule, master-rule and
// number lists.
int ValidateNumberList(uint8_t list) {
    // Ids above kMaxListId fail before ValueServices is asked; a service error passes through
    // unchanged.
    if (list > kMaxListId) return kBadValue;
    uint8_t itemType = 0;
    int rc = ValueServices().ListGetItemType(list, &itemType);
    if (rc != kOk) return rc;
    if (itemType != 1 && itemType != 2 && itemType != 3) return kBadListType;
    return kOk;
}

// Strict form: a number must be "*" or decimal digits only.
int StrictDigits(const char* digits, size_t size) {
    // Copies at most size - 1 characters into a zeroed buffer so the checks see a terminated
    // string.
    char text[32] = {};
    std::memcpy(text, digits, strnlen(digits, size - 1));
    if (std::strcmp(text, "*") == 0 || ValIsDigits(text)) return kOk;
    return kOutOfRange;
}

// The quoted list name, cut to the caller's capacity.
char* FormatListName(uint8_t list, char* buffer, uint32_t capacity) {
    // ListFormatName writes into a buffer of kListNameTextSize bytes; the stream then copies that
    // text into the caller's buffer within its capacity.
    char name[kListNameTextSize] = {};
    ValueServices().ListFormatName(list, name, true);
    cTextStream out;
    out.Bind(buffer, capacity);
    out.AppendText(name);
    out.Finish();
    return buffer;
}

int CheckNumberDigits(const char* digits, size_t size) {
    char text[32] = {};
    std::memcpy(text, digits, strnlen(digits, size - 1));
    return ValueServices().UserIsValidNumberDigits(text) ? kOk : kBadValue;
}

}  // namespace

// ---- codes ----

bool KwIsValidTon(uint8_t code) {
    static constexpr uint8_t kCodes[] = {0, 16, 32, 48, 64, 80, 96, 255};
    return IsCodeOf(code, kCodes, sizeof kCodes);
}

bool KwIsValidNpi(uint8_t code) {
    static constexpr uint8_t kCodes[] = {0, 1, 3, 4, 8, 9, 255};
    return IsCodeOf(code, kCodes, sizeof kCodes);
}

bool KwIsValidPresentation(uint8_t code) {
    static constexpr uint8_t kCodes[] = {0, 32, 64, 254, 255};
    return IsCodeOf(code, kCodes, sizeof kCodes);
}

// Accepts screening codes 0 to 3 and 255. The Any form also accepts kNumCodeMissing, and the Opt
// form picks one of the two.
bool KwIsValidScreening(uint8_t code) { return code <= 3 || code == 255; }
bool KwIsValidScreeningAny(uint8_t code) { return KwIsValidScreening(code) || code == kNumCodeMissing; }
bool KwIsValidScreeningOpt(uint8_t code, bool allowAny) {
    return allowAny ? KwIsValidScreeningAny(code) : KwIsValidScreening(code);
}

int KwParseTon(const char* text, uint8_t* code) { return ParseCode(text, code, kTonTable); }
int KwParseNpi(const char* text, uint8_t* code) { return ParseCode(text, code, kNpiTable); }
int KwParsePresentation(const char* text, uint8_t* code) { return ParseCode(text, code, kPresentationTable); }
int KwParseScreening(const char* text, uint8_t* code) { return ParseCode(text, code, kScreeningTable); }

int KwTonFromChar(char c, uint8_t* code) {
    char text[2] = {c, 0};
    return KwParseTon(text, code);
}

int KwNpiFromChar(char c, uint8_t* code) {
    char text[2] = {c, 0};
    return KwParseNpi(text, code);
}

const char* KwTonLetter(uint8_t code) { return CodeLetter(code, kTonTable); }
const char* KwNpiLetter(uint8_t code) { return CodeLetter(code, kNpiTable); }
const char* KwPresentationLetter(uint8_t code) { return CodeLetter(code, kPresentationTable); }
const char* KwScreeningLetter(uint8_t code) { return CodeLetter(code, kScreeningTable); }

// ---- cPartyNumber ----

void cPartyNumber::InitAny() {
    // Zeroes the whole object so CompareRaw sees no leftover bytes, then sets both codes to
    // kNumCodeAny; the digits stay empty.
    std::memset(this, 0, sizeof *this);
    ton = kNumCodeAny;
    npi = kNumCodeAny;
}

void cPartyNumber::InitHash() {
    InitAny();
    digits[0] = '#';
}

void cPartyNumber::InitStar() {
    InitAny();
    digits[0] = '*';
}

// Any needs empty digits, while Hash and StarExact need the digits to be exactly '#' or '*'; all
// three need both codes to be any.
bool cPartyNumber::IsAny() const { return ton == kNumCodeAny && npi == kNumCodeAny && digits[0] == 0; }
bool cPartyNumber::IsHash() const {
    return ton == kNumCodeAny && npi == kNumCodeAny && DigitsAre(digits, sizeof digits, "#");
}
bool cPartyNumber::IsStarExact() const {
    return ton == kNumCodeAny && npi == kNumCodeAny && DigitsAre(digits, sizeof digits, "*");
}

int cPartyNumber::Parse(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos) {
    // Parse and ParseAlt differ only in the code for too many digits: kBadLength here, kBadValue
    // in ParseAlt.
    return ParseNumberText(text, allowEmpty, maxDigits, digitPos, {&ton, &npi, nullptr, nullptr}, digits,
                           sizeof digits, kBadLength);
}

int cPartyNumber::ParseAlt(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos) {
    return ParseNumberText(text, allowEmpty, maxDigits, digitPos, {&ton, &npi, nullptr, nullptr}, digits,
                           sizeof digits, kBadValue);
}

// At most 20 digits, empty digits refused, digit position not reported.
int cPartyNumber::Parse20(const char* text) { return Parse(text, false, 20, nullptr); }

int cPartyNumber::CheckCodes() const { return KwIsValidTon(ton) && KwIsValidNpi(npi) ? kOk : kBadValue; }

// The capacity passed on is the object size, so buffer must hold at least sizeof(cPartyNumber)
// bytes. FormatBounded takes the capacity from the caller and prints the digits through
// AppendPrintable.
char* cPartyNumber::ToText(char* buffer) const {
    const uint8_t codes[2] = {ton, npi};
    return WriteNumberText(buffer, sizeof *this, codes, digits, sizeof digits, false);
}

char* cPartyNumber::FormatBounded(char* buffer, uint32_t capacity) const {
    const uint8_t codes[2] = {ton, npi};
    return WriteNumberText(buffer, capacity, codes, digits, sizeof digits, true);
}

int cPartyNumber::CompareRaw(const cPartyNumber& other) const {
    return CompareBytesNoCase(this, &other, sizeof *this);
}

// ---- cPartyNumberFull ----

void cPartyNumberFull::Init() {
    std::memset(this, 0, sizeof *this);
    ton = npi = presentation = screening = kNumCodeAny;
}

void cPartyNumberFull::InitHash() {
    Init();
    digits[0] = '#';
}

void cPartyNumberFull::InitStar() {
    Init();
    digits[0] = '*';
}

bool cPartyNumberFull::IsAnyCodes() const {
    return ton == kNumCodeAny && npi == kNumCodeAny && presentation == kNumCodeAny && screening == kNumCodeAny;
}

bool cPartyNumberFull::IsHash() const { return IsAnyCodes() && DigitsAre(digits, sizeof digits, "#"); }
bool cPartyNumberFull::IsStar() const { return IsAnyCodes() && DigitsAre(digits, sizeof digits, "*"); }

// Too many digits give kBadValue here, unlike cPartyNumber::Parse; ParseAlt makes the same call.
int cPartyNumberFull::Parse(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos) {
    return ParseNumberText(text, allowEmpty, maxDigits, digitPos, {&ton, &npi, &presentation, &screening}, digits,
                           sizeof digits, kBadValue);
}

int cPartyNumberFull::ParseAlt(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos) {
    return Parse(text, allowEmpty, maxDigits, digitPos);
}

int cPartyNumberFull::ParseDigits20(const char* text) { return Parse(text, false, 20, nullptr); }

// Each code must lie in its own set, and screening may also be kNumCodeMissing. In addition, a
// missing presentation allows only an any screening, so presentation kNumCodeMissing with
// screening 1 gives kBadValue.
int cPartyNumberFull::CheckCodes() const {
    if (!KwIsValidTon(ton) || !KwIsValidNpi(npi) || !KwIsValidPresentation(presentation) ||
        !KwIsValidScreeningAny(screening)) {
        return kBadValue;
    }
    if (presentation == kNumCodeMissing && screening != kNumCodeAny) return kBadValue;
    return kOk;
}

char* cPartyNumberFull::ToText(char* buffer) const {
    const uint8_t codes[4] = {ton, npi, presentation, screening};
    return WriteFullNumberText(buffer, sizeof *this, codes, digits, sizeof digits, false);
}

char* cPartyNumberFull::FormatBounded(char* buffer, uint32_t capacity) const {
    const uint8_t codes[4] = {ton, npi, presentation, screening};
    return WriteFullNumberText(buffer, capacity, codes, digits, sizeof digits, true);
}

int cPartyNumberFull::CompareRaw(const cPartyNumberFull& other) const {
    return CompareBytesNoCase(this, &other, sizeof *this);
}

// The loose form: records whose bytes differ still compare 0 when their digits are equal ignoring
// case and each code pair is equal or has kNumCodeAny on one side, e.g. ton 16 against any with
// the same digits. Otherwise, and always when exact is set, the CompareRaw result is returned, so
// a nonzero answer keeps its sign.
int cPartyNumberFull::Compare(const cPartyNumberFull& other, bool exact) const {
    int raw = CompareRaw(other);
    if (exact || raw == 0) return raw;
    if (!DigitsEqualNoCase(digits, other.digits, sizeof digits)) return raw;
    const uint8_t mine[4] = {ton, npi, presentation, screening};
    const uint8_t theirs[4] = {other.ton, other.npi, other.presentation, other.screening};
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i] && mine[i] != kNumCodeAny && theirs[i] != kNumCodeAny) return raw;
    }
    return 0;
}

// ---- long numbers ----

void cLongPartyNumber::InitAny() {
    std::memset(this, 0, sizeof *this);
    ton = npi = kNumCodeAny;
}

// Too many digits give kBadLength, as in cPartyNumber::Parse.
int cLongPartyNumber::Parse(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos) {
    return ParseNumberText(text, allowEmpty, maxDigits, digitPos, {&ton, &npi, nullptr, nullptr}, digits,
                           sizeof digits, kBadLength);
}

// The capacity is taken as the object size, as in cPartyNumber::ToText.
char* cLongPartyNumber::Format(char* buffer) const {
    const uint8_t codes[2] = {ton, npi};
    return WriteNumberText(buffer, sizeof *this, codes, digits, sizeof digits, false);
}

char* cLongPartyNumber::FormatBounded(char* buffer, uint32_t capacity) const {
    const uint8_t codes[2] = {ton, npi};
    return WriteNumberText(buffer, capacity, codes, digits, sizeof digits, true);
}

void cLongPartyNumberFull::InitAny() {
    std::memset(this, 0, sizeof *this);
    ton = npi = presentation = screening = kNumCodeAny;
}

int cLongPartyNumberFull::Parse(const char* text, bool allowEmpty, uint32_t maxDigits, uint32_t* digitPos) {
    // Too many digits give kBadValue, as in cPartyNumberFull::Parse.
    return ParseNumberText(text, allowEmpty, maxDigits, digitPos, {&ton, &npi, &presentation, &screening}, digits,
                           sizeof digits, kBadValue);
}

char* cLongPartyNumberFull::ToText(char* buffer) const {
    const uint8_t codes[4] = {ton, npi, presentation, screening};
    return WriteFullNumberText(buffer, sizeof *this, codes, digits, sizeof digits, false);
}

char* cLongPartyNumberFull::FormatBounded(char* buffer, uint32_t capacity) const {
    const uint8_t codes[4] = {ton, npi, presentation, screening};
    return WriteFullNumberText(buffer, capacity, codes, digits, sizeof digits, true);
}

// ---- number or list ----

void cNumberOrList::Clear() { std::memset(this, 0, sizeof *this); }

// list 0 marks the number form; each Init method and SetList sets list together with the number.
void cNumberOrList::InitAny() {
    number.InitAny();
    list = 0;
}

void cNumberOrList::InitHash() {
    number.InitHash();
    list = 0;
}

void cNumberOrList::SetHash() { InitHash(); }

void cNumberOrList::InitStar() {
    number.InitStar();
    list = 0;
}

// The number is reset to the any form while a list is set; Format and Validate check the list
// first.
void cNumberOrList::SetList(uint8_t listId) {
    number.InitAny();
    list = listId;
}

bool cNumberOrList::IsList() const { return list != 0; }
// Each number test requires list 0, so a list never counts as any, hash or star.
bool cNumberOrList::IsAny() const { return list == 0 && number.IsAny(); }
bool cNumberOrList::IsHash() const { return list == 0 && number.IsHash(); }
bool cNumberOrList::IsStar() const { return list == 0 && number.IsStarExact(); }

// list is cleared only on success; a failed parse may already have reset or partly set the number
// while list keeps its old value.
int cNumberOrList::ParseNumber(const char* text) {
    if (text == nullptr) return kBadValue;
    int rc = number.Parse(text, false, 20, nullptr);
    if (rc == kOk) list = 0;
    return rc;
}

// A quoted list name is resolved through ValueServices, and a failed lookup leaves the object
// unchanged. Any other text is parsed as a number of at most 20 digits, with empty digits refused.
int cNumberOrList::Parse(const char* text) {
    if (text == nullptr) return kBadValue;
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ValueServices().ListIdFromQuotedName(text, &id);
        if (rc != kOk) return rc;
        SetList(id);
        return kOk;
    }
    return ParseNumber(text);
}

// A null buffer or zero capacity is returned unwritten; numbers are written with AppendText, not
// the printable form.
char* cNumberOrList::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    if (list != 0) return FormatListName(list, buffer, capacity);
    const uint8_t codes[2] = {number.ton, number.npi};
    return WriteNumberText(buffer, capacity, codes, number.digits, sizeof number.digits, false);
}

// '#' and '*' pass without code or digit checks. A list must exist and have an accepted item type;
// a number needs valid codes and digits that the user services accept.
int cNumberOrList::Validate() const {
    if (IsHash() || IsStar()) return kOk;
    if (list != 0) return ValidateNumberList(list);
    if (number.CheckCodes() != kOk) return kBadValue;
    return CheckNumberDigits(number.digits, sizeof number.digits);
}

// Lists keep the plain result; a number must also have digits that are '*' or decimal digits, else
// kOutOfRange.
int cNumberOrList::ValidateStrict() const {
    int rc = Validate();
    if (rc != kOk || list != 0) return rc;
    return StrictDigits(number.digits, sizeof number.digits);
}

void cNumberOrListFull::Clear() { std::memset(this, 0, sizeof *this); }

void cNumberOrListFull::InitAny() {
    number.Init();
    list = 0;
}

void cNumberOrListFull::InitHash() {
    number.InitHash();
    list = 0;
}

void cNumberOrListFull::SetHash() { InitHash(); }

void cNumberOrListFull::InitStar() {
    number.InitStar();
    list = 0;
}

// Unlike cNumberOrList::SetList, the number takes the hash form while the list is set; IsHash
// still gives false because it also needs list 0.
void cNumberOrListFull::SetList(uint8_t listId) {
    number.InitHash();
    list = listId;
}

bool cNumberOrListFull::IsList() const { return list != 0; }
// Any means all four codes are any and the digits are empty.
bool cNumberOrListFull::IsAny() const { return list == 0 && number.IsAnyCodes() && number.digits[0] == 0; }
bool cNumberOrListFull::IsHash() const { return list == 0 && number.IsHash(); }
bool cNumberOrListFull::IsStar() const { return list == 0 && number.IsStar(); }

int cNumberOrListFull::ParseNumber(const char* text) {
    if (text == nullptr) return kBadValue;
    int rc = number.Parse(text, false, 20, nullptr);
    if (rc == kOk) list = 0;
    return rc;
}

int cNumberOrListFull::Parse(const char* text) {
    if (text == nullptr) return kBadValue;
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ValueServices().ListIdFromQuotedName(text, &id);
        if (rc != kOk) return rc;
        SetList(id);
        return kOk;
    }
    return ParseNumber(text);
}

char* cNumberOrListFull::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    if (list != 0) return FormatListName(list, buffer, capacity);
    const uint8_t codes[4] = {number.ton, number.npi, number.presentation, number.screening};
    return WriteFullNumberText(buffer, capacity, codes, number.digits, sizeof number.digits, false);
}

// Same steps as cNumberOrList::Validate, using the four-code CheckCodes.
int cNumberOrListFull::Validate() const {
    if (IsHash() || IsStar()) return kOk;
    if (list != 0) return ValidateNumberList(list);
    if (number.CheckCodes() != kOk) return kBadValue;
    return CheckNumberDigits(number.digits, sizeof number.digits);
}

int cNumberOrListFull::ValidateStrict() const {
    int rc = Validate();
    if (rc != kOk || list != 0) return rc;
    return StrictDigits(number.digits, sizeof number.digits);
}

namespace {

template <typename Number>
const char* NumberFieldText(const uint8_t* field, char* buffer, char mark)
{
    // field holds the raw bytes of a Number record, and copying them into a local object means the
    // field needs no particular alignment. ToText treats buffer as sizeof(Number) bytes. With
    // empty digits, mark is placed after the code letters, so buffer needs room for that character
    // and a new terminator.
    Number number{};
    std::memcpy(&number, field, sizeof number);
    number.ToText(buffer);
    if (strnlen(number.digits, sizeof number.digits) == 0) {
        const size_t length = std::strlen(buffer);
        buffer[length] = mark;
        buffer[length + 1] = '\0';
    }
    return buffer;
}

}  // namespace

// Field text for a cPartyNumber record; PartyNumberFullFieldText does the same for
// cPartyNumberFull.
const char* PartyNumberFieldText(const uint8_t* field, char* buffer, char mark)
{
    return NumberFieldText<cPartyNumber>(field, buffer, mark);
}

const char* PartyNumberFullFieldText(const uint8_t* field, char* buffer, char mark)
{
    return NumberFieldText<cPartyNumberFull>(field, buffer, mark);
}
