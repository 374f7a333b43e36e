/*
 * Gives each enumerated setting a validity test, a parser from text and a name for its value, all
 * backed by constant tables local to this file. Keyword tables hold a letter, a short and a long
 * keyword per key, and go through KwParse and the Kw name lookups. Code tables hold a byte code, a
 * short name and a description, and go through TxtCodeFromName and the TxtCode name lookups. Small
 * templates take each table by array reference, so the row count is deduced from the array and
 * stays in step with it. Each validity test is its own hand-written range check and does not
 * consult the table.
 */
#include "common/text/keyword_sets.h"

#include "common/text/text_utils.h"

namespace {

// Parse failure result returned by every parser in this file, the same value KwParse returns on no
// match.
constexpr int kInvalidValue = 14;

constexpr cKeywordRow kDteDce[] = {{0, nullptr, nullptr, "DTE"}, {1, nullptr, nullptr, "DCE"}};
constexpr cKeywordRow kBsvcPvc[] = {{0, nullptr, nullptr, "BSVC"}, {1, nullptr, nullptr, "PVC"}};
constexpr cKeywordRow kDcdMode[] = {{0, nullptr, nullptr, "NO"}, {1, nullptr, nullptr, "DCD"}, {2, nullptr, nullptr, "DATA"}};
// Rows without a letter accept only the short or long keyword, so "lin" and "linear" both parse to
// 0 while "l" fails.
constexpr cKeywordRow kLinIncUs[] = {
    {0, nullptr, "LIN", "Linear"}, {1, nullptr, "INC", "Incremental"}, {2, nullptr, "US", "Unattended-Sites"}};
// Apart from 0 the keys are distinct bits, and KwIsValidZone accepts exactly these five. Any field
// matches, so "o", "out" and "outside" all parse to 2.
constexpr cKeywordRow kZone[] = {
    {0, "N", "NO", "NO"}, {1, "I", "IN", "INSIDE"}, {2, "O", "OUT", "OUTSIDE"}, {4, "V", "VPN", "VPN"},
    {8, "D", "DMZ", "DMZ"}};
constexpr cKeywordRow kNoYes[] = {{0, "N", "NO", "NO"}, {1, "Y", "YES", "YES"}};
// Keys run opposite to kNoYes, with "Y" as 0 and "N" as 1. There is no long keyword, so names come
// from the short column.
constexpr cKeywordRow kYesNo[] = {{0, "Y", "YES", nullptr}, {1, "N", "NO", nullptr}};

// Codes start at 1, so a lookup for 0 finds no row and is named "NA".
constexpr cCodeTableRow kRouteOrigin[] = {{1, "LOCAL", "LOCAL"}, {2, "STATIC", "STATIC"}, {3, "OSPF", "OSPF"}, {4, "RIP", "RIP"}};
constexpr cCodeTableRow kRrWq[] = {{0, "RR", "RR"}, {1, "WQ", "WQ"}};
// Code 255 equals kSys, so "sys" parses to 255 here just as in KwParseNoYesSys. Both "no" and
// "disable" give 0.
constexpr cCodeTableRow kDisableEnableSys[] = {{0, "NO", "DISABLE"}, {1, "YES", "ENABLE"}, {255, "SYS", "SYS"}};
constexpr cCodeTableRow kCompression[] = {{0, "NO", "NO"}, {3, "LZO1X", "LZO1X"}, {4, "LZO1B", "LZO1B"}, {5, "LZO1F", "LZO1F"}};
constexpr cCodeTableRow kValuePulse[] = {{0, "VALUE", "VALUE"}, {1, "PULSE", "PULSE"}};
constexpr cCodeTableRow kDownUp[] = {{1, "DN", "DOWN"}, {2, "UP", "UP"}};
constexpr cCodeTableRow kPriority[] = {{0, "L", "LOW"}, {1, "N", "NORMAL"}, {2, "H", "HIGH"}};

constexpr uint8_t kSys = 255;

// Parses into the full 32-bit key, with N deduced from the table array.
template <uint32_t N>
int ParseKey(const char* text, int32_t* value, const cKeywordRow (&table)[N])
{
    return KwParse(text, value, table, N);
}

// Parses through a 32-bit temporary and narrows to a byte only on success, so *value is left
// untouched when the text matches no row. A key above 255 would keep only its low byte.
template <uint32_t N>
int ParseKeyByte(const char* text, uint8_t* value, const cKeywordRow (&table)[N])
{
    int32_t key = 0;
    int rc = KwParse(text, &key, table, N);
    if (rc == 0 && value)
        *value = static_cast<uint8_t>(key);
    return rc;
}

// Turns the 1/0 result of TxtCodeFromName into this file's convention of 0 or kInvalidValue.
template <uint32_t N>
int ParseCode(const char* text, uint8_t* value, const cCodeTableRow (&table)[N])
{
    return TxtCodeFromName(text, value, table, N) ? 0 : kInvalidValue;
}

template <uint32_t N>
const char* LongName(int32_t value, const cKeywordRow (&table)[N])
{
    return KwLongName(value, table, N);
}

template <uint32_t N>
const char* ShortName(int32_t value, const cKeywordRow (&table)[N])
{
    return KwShortName(value, table, N);
}

template <uint32_t N>
const char* CodeShort(int32_t value, const cCodeTableRow (&table)[N])
{
    return TxtCodeShortName(value, table, N);
}

template <uint32_t N>
const char* CodeDescription(int32_t value, const cCodeTableRow (&table)[N])
{
    return TxtCodeDescription(value, table, N);
}

}  // namespace

bool KwIsValidDteDce(uint32_t value) { return value <= 1; }
int KwParseDteDce(const char* text, int32_t* value) { return ParseKey(text, value, kDteDce); }
const char* KwDteDceName(int32_t value) { return LongName(value, kDteDce); }

bool KwIsValidBsvcPvc(uint32_t value) { return value <= 1; }
int KwParseBsvcPvc(const char* text, int32_t* value) { return ParseKey(text, value, kBsvcPvc); }
const char* KwBsvcPvcName(int32_t value) { return LongName(value, kBsvcPvc); }

bool KwIsValidDcdMode(uint32_t value) { return value <= 2; }
int KwParseDcdMode(const char* text, int32_t* value) { return ParseKey(text, value, kDcdMode); }
const char* KwDcdModeName(int32_t value) { return LongName(value, kDcdMode); }

bool KwIsValidLinIncUs(uint32_t value) { return value <= 2; }
int KwParseLinIncUs(const char* text, int32_t* value) { return ParseKey(text, value, kLinIncUs); }
const char* KwLinIncUsShortName(int32_t value) { return ShortName(value, kLinIncUs); }
const char* KwLinIncUsLongName(int32_t value) { return LongName(value, kLinIncUs); }

// Mirrors kZone, so 3, 5, 6 and 7 fail even though they lie between valid keys.
bool KwIsValidZone(uint32_t value) { return value <= 2 || value == 4 || value == 8; }
int KwParseZone(const char* text, int32_t* value) { return ParseKey(text, value, kZone); }
const char* KwZoneName(int32_t value) { return LongName(value, kZone); }

// Stores a byte, unlike the keyword parsers above, which store the 32-bit key.
int KwParseNoYes(const char* text, uint8_t* value) { return ParseKeyByte(text, value, kNoYes); }
const char* KwNoYesName(int32_t value) { return ShortName(value, kNoYes); }

bool KwIsValidNoYesSys(uint32_t value) { return value <= 1 || value == kSys; }

// The empty check comes before the SYS comparison, so null or "" yields kInvalidValue without
// reaching the table. Text that TxtEqualNoCase finds equal to "SYS" gives 255, and other text
// falls through to the NO/YES table.
int KwParseNoYesSys(const char* text, uint8_t* value)
{
    if (!text || !*text)
        return kInvalidValue;
    if (TxtEqualNoCase(text, "SYS")) {
        if (value)
            *value = kSys;
        return 0;
    }
    return KwParseNoYes(text, value);
}

// 255 is named "SYS", 0 and 1 give "NO" and "YES", and any other value gives "Unk" from
// KwShortName.
const char* KwNoYesSysName(int32_t value) { return value == kSys ? "SYS" : KwNoYesName(value); }

bool KwIsValidYesNo(uint32_t value) { return value <= 1; }
int KwParseYesNo(const char* text, int32_t* value) { return ParseKey(text, value, kYesNo); }
const char* KwYesNoName(int32_t value) { return ShortName(value, kYesNo); }

bool KwIsValidRouteOrigin(uint32_t value) { return value <= 4; }
// The name comes from the short column, so 3 gives "OSPF".
int KwParseRouteOrigin(const char* text, uint8_t* value) { return ParseCode(text, value, kRouteOrigin); }
const char* KwRouteOriginName(int32_t value) { return CodeShort(value, kRouteOrigin); }

bool KwIsValidRrWq(uint32_t value) { return value <= 1; }
int KwParseRrWq(const char* text, uint8_t* value) { return ParseCode(text, value, kRrWq); }
// Names come from the description column.
const char* KwRrWqName(int32_t value) { return CodeDescription(value, kRrWq); }

bool KwIsValidNoYesSysAlt(uint32_t value) { return value <= 1 || value == kSys; }
bool KwIsValidBoolAlt(uint32_t value) { return value <= 1; }
int KwParseDisableEnableSys(const char* text, uint8_t* value) { return ParseCode(text, value, kDisableEnableSys); }
// Value 1 is named "ENABLE", while the parser accepts both "YES" and "ENABLE" for it.
const char* KwDisableEnableSysName(int32_t value) { return CodeDescription(value, kDisableEnableSys); }

bool KwIsValid0To5(uint32_t value) { return value <= 5; }
int KwParseCompression(const char* text, uint8_t* value) { return ParseCode(text, value, kCompression); }
const char* KwCompressionName(int32_t value) { return CodeShort(value, kCompression); }

bool KwIsValidBool2(uint32_t value) { return value <= 1; }
int KwParseValuePulse(const char* text, uint8_t* value) { return ParseCode(text, value, kValuePulse); }
const char* KwValuePulseName(int32_t value) { return CodeShort(value, kValuePulse); }

// Zero is excluded because kDownUp starts at 1: "DN" or "DOWN" give 1 and "UP" gives 2.
bool KwIsValidDownUp(uint32_t value) { return value >= 1 && value <= 2; }
int KwParseDownUp(const char* text, uint8_t* value) { return ParseCode(text, value, kDownUp); }
const char* KwDownUpName(int32_t value) { return CodeDescription(value, kDownUp); }

bool KwIsValidPriority(uint32_t value) { return value <= 2; }
int KwParsePriority(const char* text, uint8_t* value) { return ParseCode(text, value, kPriority); }
// 2 is named "HIGH"; the letter "H" is only accepted when parsing.
const char* KwPriorityName(int32_t value) { return CodeDescription(value, kPriority); }

// Each call parses one day name into its single bit, so "we" gives 4. The description column is
// null, so only the two-letter names match. Combining bits into a mask is up to the caller.
int KwParseWeekday(const char* text, uint8_t* value) { return ParseCode(text, value, kKwWeekdayRows); }
// Only single bits have names: 4 gives "WE", while a mask such as 3 finds no row and gives "NA".
const char* KwWeekdayName(int32_t value) { return TxtCodeShortName(value, kKwWeekdayRows, kKwWeekdayRowCount); }

bool KwIsValidBoolB(uint32_t value) { return value <= 1; }
