// Last-calling-service groups: groups 1..32 in rows 1..32, row 0 unused.
#include "confdb/tables/lcs_group_table.h"

#include <algorithm>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/list_services.h"

namespace {

// The table id under which the group hooks are registered.
constexpr uint32_t kLcsGroupTable = 4164;
constexpr uint32_t kFirstGroup = 1;
// Groups live in rows 1..32; ValidateParam refuses any other row with CFG_INVALID_INDEX.
constexpr uint32_t kLastGroup = 32;
// Highest list id TakeList accepts; a larger id answers CFG_OUT_OF_RANGE before the list store is
// asked.
constexpr uint32_t kMaxListId = 250;
constexpr size_t kDescrMax = 70;
// Returned by the description check when the text is longer than kDescrMax; the route tables use
// the same code for their descriptions.
constexpr CfgError kDescrTooLong = 28;

enum LcsParam : uint16_t {
    kParamUsed = 1,
    kParamDescr = 2,
    kParamCdiEnabled = 3,
    kParamCpsList = 4,
    kParamNatPrefix = 5,
    kParamIntPrefix = 6,
    kParamCountryCode = 7,
    kParamCdoUnknown = 8,
    kParamCdoNational = 9,
    kParamCdoInternational = 10,
    kParamSdo = 11,
    kParamSgo = 12,
    kParamCdoNoMatch = 13,
};

// Item types of the lists each list field takes.
constexpr uint8_t kCdiEnabledListTypes[] = {3, 23, 18, 19, 24, 1, 2, 17};
constexpr uint8_t kCpsListTypes[] = {3};

// One default callback number: a pointer to the cPartyNumber member of cLcsGroup it fills, with
// its type, plan and digit text.
struct cCallbackDefault {
    cPartyNumber cLcsGroup::*field;
    uint8_t ton;
    uint8_t npi;
    const char* digits;
};
// SetRowDefaults walks these in order, so each entry fills one callback field; the first three
// carry a 'CGO' tag that CheckCallbackNumber accepts, and the no-match field gets "*" with any
// type and plan, which CheckNoMatchNumber accepts through IsStarExact.
constexpr cCallbackDefault kCallbackDefaults[] = {
    {&cLcsGroup::callbackCdoUnknown, 0, 0, "'CGO'"},
    {&cLcsGroup::callbackCdoNational, 0, 0, "0'CGO'"},
    {&cLcsGroup::callbackCdoInternational, 0, 0, "00'CGO'"},
    {&cLcsGroup::callbackCdoNoMatch, kNumCodeAny, kNumCodeAny, "*"},
};
constexpr const char* kSubAddressDefault = "*";

// Answers null when the table's record size is not that of cLcsGroup, so the reinterpret_cast is
// only made on rows of the right size.
cLcsGroup* GroupRow(CTabConfClass& table, uint32_t row) {
    if (table.GetRecordSize() != sizeof(cLcsGroup)) return nullptr;
    return reinterpret_cast<cLcsGroup*>(table.GetRow(row));
}

template <size_t N>
void PutText(char (&field)[N], const char* text) {
    // Zeroing the whole field and copying at most N-1 bytes keeps the last byte 0, so a text that
    // is too long is cut and still terminated.
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    cLcsGroup* group = GroupRow(table, row);
    if (!group) return CFG_INVALID_INDEX;
    // The defaults are built in a zeroed local image and copied over the row in one memcpy, so the
    // row never holds a mix of old and default fields.
    cLcsGroup image;
    std::memset(&image, 0, sizeof image);
    image.callbackCdiEnabled.InitStar();
    for (const cCallbackDefault& d : kCallbackDefaults) {
        cPartyNumber& number = image.*d.field;
        number.ton = d.ton;
        number.npi = d.npi;
        PutText(number.digits, d.digits);
    }
    PutText(image.callbackSdo, kSubAddressDefault);
    PutText(image.callbackSgo, kSubAddressDefault);
    std::memcpy(group, &image, sizeof image);
    return CFG_SUCCESS;
}

// A new list of a field: id 1..250 of an accepted item type, which then
// gains a reference.
template <size_t N>
CfgError TakeList(uint8_t listId, const uint8_t (&types)[N]) {
    // The range is checked before the list store is asked for the item type; the reference is only
    // added after the type is in the accepted set, so a refused list never gains a reference.
    if (listId > kMaxListId) return CFG_OUT_OF_RANGE;
    uint8_t itemType = 0;
    const int rc = StoreLists().ListGetItemType(listId, &itemType);
    if (rc != CFG_SUCCESS) return rc;
    if (std::find(std::begin(types), std::end(types), itemType) == std::end(types)) return CFG_INVALID_LIST_TYPE;
    return StoreLists().ListAddRef(listId);
}

// Gives back the two list references of a group.
CfgError ReleaseLists(const cLcsGroup& group) {
    // The CDI field holds a list reference only when IsList is true; the CPS list uses 0 for no
    // list. The first failing release stops the function, so the CPS list is then not released.
    if (group.callbackCdiEnabled.IsList()) {
        const int rc = StoreLists().ListRelease(group.callbackCdiEnabled.list);
        if (rc != CFG_SUCCESS) return rc;
    }
    if (group.cpsList != 0) return StoreLists().ListRelease(group.cpsList);
    return CFG_SUCCESS;
}

// A field as it would be stored: the caller's bytes over the stored ones,
// with a terminator past the field so that texts stay bounded.
template <typename T>
struct cFieldImage {
    T value;
    char end = 0;

    // The stored value is copied first and the caller's bytes over it, so a short value replaces
    // only the leading bytes and keeps the rest of the stored field.
    cFieldImage(const T& stored, const void* data, uint32_t length) {
        std::memcpy(&value, &stored, sizeof value);
        std::memcpy(&value, data, std::min<size_t>(length, sizeof value));
    }
    // Hands the caller's part back, with what the check changed in place.
    void CopyBack(void* data, uint32_t length) const {
        // Copies back no more than the caller gave, nor more than the field.
        std::memcpy(data, &value, std::min<size_t>(length, sizeof value));
    }
};

// A text that fills its whole field has no terminator and is refused.
template <size_t N>
bool IsTerminated(const char (&text)[N]) {
    return std::memchr(text, 0, N) != nullptr;
}

// Answers true for an empty text, so an empty prefix or country code passes the digit checks.
bool AllOf(const char* text, bool (*test)(int)) {
    for (; *text; ++text)
        if (!test(static_cast<unsigned char>(*text))) return false;
    return true;
}

// A callback tag from the opening quote at text[pos]: C, G, O, then '.',
// L, R or S and digits, as far as the tag reaches; the first seven
// characters are tested. A valid tag is upper-cased in place and pos moves
// past its closing quote.
bool TakeCallbackTag(char* text, size_t& pos) {
    // Worked example on "0'CGO.L12'" with pos 1: body is "CGO.L12'", the closing quote is 7
    // characters on, length 7, the seven characters match C, G, O, '.', L and two digits, and pos
    // becomes 1 + 9 = 10, the end of the text.
    char* body = text + pos + 1;
    char* close = std::strchr(body, '\'');
    if (!close) return false;
    const size_t length = static_cast<size_t>(close - body);
    // A tag needs at least "CGO"; "CGO" itself and "CGO." pass, since the loop only tests as many
    // characters as the tag has.
    if (length < 3) return false;
    constexpr const char* kFixed = "CGO.";
    for (size_t i = 0; i < length && i < 7; ++i) {
        const char c = TxtToUpper(body[i]);
        const bool ok = i < 4 ? c == kFixed[i] : i == 4 ? (c == 'L' || c == 'R' || c == 'S') : ValIsDigit(c);
        if (!ok) return false;
    }
    // Upper-casing happens only after every tested character passed, so a refused tag leaves the
    // text as it was.
    for (char* p = body; p < close; ++p) *p = TxtToUpper(*p);
    pos += length + 2;
    return true;
}

bool ValidCodes(const cPartyNumber& number) { return KwIsValidTon(number.ton) && KwIsValidNpi(number.npi); }

bool IsAnyCodes(const cPartyNumber& number) { return number.ton == kNumCodeAny && number.npi == kNumCodeAny; }

// Callback number for a calling number of a type: digits and tags, or no
// digits with any type and plan.
CfgError CheckCallbackNumber(cPartyNumber& number) {
    // The number is checked in the caller's image; ValidateParam copies it back afterwards, so
    // upper-cased tags reach the caller's data even when the check fails.
    if (!ValidCodes(number) || !IsTerminated(number.digits)) return CFG_INVALID_VALUE;
    char* digits = number.digits;
    if (digits[0] == 0) return IsAnyCodes(number) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // A lone "*" or "#" is refused here; a '*' or '#' inside a longer text fails the loop below,
    // which accepts only digits and quoted tags.
    if (std::strcmp(digits, "*") == 0 || std::strcmp(digits, "#") == 0) return CFG_INVALID_VALUE;
    for (size_t pos = 0; digits[pos] != 0;) {
        if (ValIsDigit(static_cast<unsigned char>(digits[pos])))
            ++pos;
        else if (digits[pos] != '\'' || !TakeCallbackTag(digits, pos))
            return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

// Callback number without a match: digits, or "*" with any type and plan.
CfgError CheckNoMatchNumber(const cPartyNumber& number) {
    if (!ValidCodes(number) || !IsTerminated(number.digits)) return CFG_INVALID_VALUE;
    if (number.IsStarExact()) return CFG_SUCCESS;
    return AllOf(number.digits, ValIsDigit) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError CheckCdiEnabled(cLcsGroup& group, const void* data, uint32_t length) {
    // Unchanged bytes answer at once, so re-storing the same list does not add a second reference.
    const cFieldImage<cNumberOrList> image(group.callbackCdiEnabled, data, length);
    const cNumberOrList& value = image.value;
    if (std::memcmp(&value, &group.callbackCdiEnabled, sizeof value) == 0) return CFG_SUCCESS;
    if (value.IsAny() || value.IsHash()) return CFG_INVALID_VALUE;
    if (value.IsList()) {
        const CfgError rc = TakeList(value.list, kCdiEnabledListTypes);
        if (rc != CFG_SUCCESS) return rc;
    } else if (!value.IsStar()) {
        // A number with digits must also pass the DISA number check; empty digits need only valid
        // type and plan codes.
        if (!ValidCodes(value.number) || !IsTerminated(value.number.digits)) return CFG_INVALID_VALUE;
        if (value.number.digits[0] != 0 && StoreCtiServices().DisaCheckNumberText(value.number.digits) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
    }
    // The old list is released only after the new value passed and its list, if any, was
    // referenced, so a refused value keeps the old reference.
    if (group.callbackCdiEnabled.IsList()) return StoreLists().ListRelease(group.callbackCdiEnabled.list);
    return CFG_SUCCESS;
}

// A one-byte field's new value; the stored one when the caller gives none.
uint8_t ByteValue(uint8_t stored, const void* data, uint32_t length) {
    // Only the first byte of the caller's data is read.
    return length ? *static_cast<const uint8_t*>(data) : stored;
}

CfgError CheckCpsList(cLcsGroup& group, const void* data, uint32_t length) {
    const uint8_t value = ByteValue(group.cpsList, data, length);
    if (value == group.cpsList) return CFG_SUCCESS;
    // 0 means no CPS list and takes no reference; any other id must be a list of item type 3.
    if (value != 0) {
        const CfgError rc = TakeList(value, kCpsListTypes);
        if (rc != CFG_SUCCESS) return rc;
    }
    // Worked example: stored list 5, new value 7: list 7 gains a reference, then list 5 is
    // released; new value 0 only releases list 5.
    return group.cpsList != 0 ? StoreLists().ListRelease(group.cpsList) : CFG_SUCCESS;
}

template <size_t N>
CfgError CheckDigitText(const char (&stored)[N], const void* data, uint32_t length) {
    using Text = char[N];
    const cFieldImage<Text> image(stored, data, length);
    if (!IsTerminated(image.value) || !AllOf(image.value, ValIsDigit)) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Sub-address with tags, upper-cased in place in the caller's data.
template <size_t N>
CfgError CheckSubAddress(const char (&stored)[N], void* data, uint32_t length, bool (*check)(const char*, bool)) {
    using Text = char[N];
    cFieldImage<Text> image(stored, data, length);
    // Every byte of the field is upper-cased, the bytes past the terminator too, and copied back
    // before the check, so the caller's data is changed even when the value is then refused.
    for (char& c : image.value) c = TxtToUpper(c);
    image.CopyBack(data, length);
    if (!IsTerminated(image.value) || !check(image.value, false)) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

CfgError ValidateParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row < kFirstGroup || row > kLastGroup) return CFG_INVALID_INDEX;
    cLcsGroup* group = GroupRow(table, row);
    if (!group) return CFG_INVALID_INDEX;
    // Row and record size are checked before the pointers, so a bad row answers CFG_INVALID_INDEX
    // even with null data.
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint32_t given = *length;
    switch (paramId) {
    case kParamUsed: {
        const uint8_t value = ByteValue(group->used, data, given);
        if (value > 1) return CFG_INVALID_VALUE;
        // Taking a group out of use gives back its list references; a group that is already out of
        // use, or stays in use, needs no list work.
        return value == 0 && group->used == 1 ? ReleaseLists(*group) : CFG_SUCCESS;
    }
    case kParamDescr: {
        const cFieldImage<char[sizeof group->descr]> image(group->descr, data, given);
        // strnlen stops at the field size, so a description without a terminator is measured as
        // the whole field.
        if (strnlen(image.value, sizeof image.value) > kDescrMax) return kDescrTooLong;
        return AllOf(image.value, ValIsPrintable) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kParamCdiEnabled:
        return CheckCdiEnabled(*group, data, given);
    case kParamCpsList:
        return CheckCpsList(*group, data, given);
    case kParamNatPrefix:
        return CheckDigitText(group->nationalPrefix, data, given);
    case kParamIntPrefix:
        return CheckDigitText(group->internationalPrefix, data, given);
    case kParamCountryCode:
        return CheckDigitText(group->countryCode, data, given);
    case kParamCdoUnknown:
    case kParamCdoNational:
    case kParamCdoInternational: {
        const cPartyNumber& stored = paramId == kParamCdoUnknown    ? group->callbackCdoUnknown
                                     : paramId == kParamCdoNational ? group->callbackCdoNational
                                                                    : group->callbackCdoInternational;
        cFieldImage<cPartyNumber> image(stored, data, given);
        const CfgError rc = CheckCallbackNumber(image.value);
        // The image is copied back whatever the check answered, carrying the upper-cased tags.
        image.CopyBack(data, given);
        return rc;
    }
    case kParamSdo:
        return CheckSubAddress(group->callbackSdo, data, given, ValIsTextTags);
    case kParamSgo:
        return CheckSubAddress(group->callbackSgo, data, given, ValIsTextTagsW);
    case kParamCdoNoMatch:
        // The no-match number is checked on a temporary image and nothing is copied back.
        return CheckNoMatchNumber(cFieldImage<cPartyNumber>(group->callbackCdoNoMatch, data, given).value);
    default:
        // Parameters without a rule here are accepted as they are.
        return CFG_SUCCESS;
    }
}

// Gives back the lists of every group in use; the rows stay as they are.
CfgError DeleteAllRows(CTabConfClass& table) {
    // Row 0 is visited too; only rows with used equal to 1 hold references. The first failing
    // release ends the walk.
    for (uint32_t row = 0; row < table.GetCapacity(); ++row) {
        const cLcsGroup* group = GroupRow(table, row);
        if (!group || group->used != 1) continue;
        const CfgError rc = ReleaseLists(*group);
        if (rc != CFG_SUCCESS) return rc;
    }
    return CFG_SUCCESS;
}

bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cLcsGroup* group = GroupRow(table, row);
    // List id 0 never matches, since 0 stands for no CPS list.
    if (!group || listId == 0 || group->used != 1) return false;
    return group->callbackCdiEnabled.list == listId || group->cpsList == listId;
}

constexpr CTabClassHooks MakeHooks() {
    CTabClassHooks hooks{};
    hooks.validateParam = ValidateParam;
    hooks.setRowDefaults = SetRowDefaults;
    hooks.deleteAllRows = DeleteAllRows;
    hooks.rowUsesList = RowUsesList;
    return hooks;
}
constexpr CTabClassHooks kLcsGroupHooks = MakeHooks();

}  // namespace

// The hooks are a namespace-scope constant, so the registered pointer stays valid for the whole
// program.
void TabRegisterLcsGroupHooks() { TabRegisterClassHooks(kLcsGroupTable, &kLcsGroupHooks); }
