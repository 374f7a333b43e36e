// The call-forward rules table (4106): row defaults, the value check with
// its list references, the order of the rules by owner and priority, and
// the operations by owner that keep it.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/result_codes.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/services/cf_rules_internal.h"
#include "cti/services/cf_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_service.h"

namespace {

// An ownerKind of 0 marks a free row, and SetRowDefaults leaves every row in this state.
constexpr uint8_t kOwnerFree = 0;
// Group owners are accepted with ids 1 to 251.
constexpr uint32_t kMaxGroupId = 251;
// CtiCfCheckOwner returns this for a user named "super", refusing rules for that user.
constexpr CfgError kSuperUser = static_cast<CfgError>(121);
constexpr uint8_t kActionVm = 4;
constexpr uint8_t kRuleAlways = 1;
constexpr uint8_t kRuleVmDefault = 12;  // NOANS and OTHERS
// Longest stored number text. Stored list references are cut to this length too.
constexpr uint32_t kPatternMax = 20;
// Longest dial prefix allowed before a quoted list name.
constexpr uint32_t kListPrefixMax = 15;

// These are the parameter ids that CheckParam dispatches on. Ids 17 to 21 are the rule's five time
// intervals.
enum : uint16_t {
    kParamEnabled = 3,
    kParamInUse = 4,
    kParamIf = 5,
    kParamCdi = 6,
    kParamCgi = 7,
    kParamAction = 9,
    kParamCdo = 10,
    kParamCgo = 11,
    kParamRule = 12,
    kParamTout = 13,
    kParamAdmin = 14,
    kParamDly = 15,
    kParamForkType = 16,
    kParamTi1 = 17,
    kParamTi5 = 21,
};

// The text of a number field, terminated.
struct cDigits {
    // One byte beyond the field, so a field filled to its full size still reads as terminated.
    char text[sizeof(cPartyNumber::digits) + 1] = {};
    explicit cDigits(const char (&digits)[sizeof(cPartyNumber::digits)]) {
        std::memcpy(text, digits, strnlen(digits, sizeof digits));
    }
};

// The list id of a stored reference in a number text; 0 when none.
uint32_t StoredListId(const char (&digits)[sizeof(cPartyNumber::digits)]) {
    const cDigits d(digits);
    return ListRefInText(d.text) ? ListRefIdInText(d.text) : 0;
}

// The field is cleared before at most size minus one bytes are copied, so the stored text always
// ends in a NUL.
void SetText(char (&digits)[sizeof(cPartyNumber::digits)], const char* text) {
    std::memset(digits, 0, sizeof digits);
    std::memcpy(digits, text, strnlen(text, sizeof digits - 1));
}

// Gives back one count on each list that the called or calling field refers to.
void ReleaseRuleRefs(cCfRuleRecord& rule) {
    if (const uint32_t id = StoredListId(rule.cdi.digits)) ListRelease(id);
    if (const uint32_t id = StoredListId(rule.cgi.digits)) ListRelease(id);
}

// Up to four bytes of the value are read into a zeroed integer, so a shorter value fills only its
// first bytes.
uint32_t ReadValue(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// The mask is 1, or an even value from 2 up to highest. Example: with highest 14, the values 2, 4
// and so on up to 14 pass, while 3 and 16 fail.
bool IsValidRuleMask(uint32_t mask, uint32_t highest) {
    return mask == kRuleAlways || (mask >= 2 && mask <= highest && mask % 2 == 0);
}

void Upper(char* text) {
    for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

// Calling texts are checked with ValIsDialPattern2, called texts with ValIsDialPattern.
bool DialPatternOf(const char* text, bool calling) {
    return calling ? ValIsDialPattern2(text, false) : ValIsDialPattern(text, false);
}

// A typed list reference "prefix'name'" into its stored form
// "prefix'id'", counting one reference on the list.
CfgError ParseListRef(const char* text, bool calling, char* out, uint32_t* listId) {
    // The prefix is the text before the first quote. For example, "0'X'" has the prefix "0", which
    // must be a dial pattern and is stored in upper case.
    if (!ListRefInText(text)) return CFG_INVALID_VALUE;
    const char* quote = std::strchr(text, '\'');
    const size_t prefixLength = static_cast<size_t>(quote - text);
    char prefix[kListPrefixMax + 1] = {};
    if (prefixLength > 0) {
        // The whole typed text, the list name included, must hold no '*' or '#' once a prefix is
        // present.
        if (std::strchr(text, '*') || std::strchr(text, '#')) return CFG_OUT_OF_RANGE;
        if (prefixLength > kListPrefixMax) return CFG_INVALID_LENGTH;
        std::memcpy(prefix, text, prefixLength);
        if (!DialPatternOf(prefix, calling)) return CFG_OUT_OF_RANGE;
        Upper(prefix);
    }
    char name[32] = {};
    // The name runs from after the first quote to the last quote and must fit in 31 characters.
    const char* close = std::strrchr(quote, '\'');
    const size_t nameLength = static_cast<size_t>(close - quote - 1);
    if (nameLength >= sizeof name) return CFG_INVALID_LENGTH;
    std::memcpy(name, quote + 1, nameLength);
    uint8_t id = 0;
    // Errors from the list service are passed on, cast to CfgError.
    if (const int r = ListIdByName(name, &id, 0); r != 0) return static_cast<CfgError>(r);
    uint8_t type = 0;
    if (const int r = ListGetItemType(id, &type); r != 0) return static_cast<CfgError>(r);
    // Only lists whose items are one of these types can be referred to.
    switch (type) {
    case kListItemRU:
    case kListItemMR:
    case kListItemIN:
    case kListItemCLNUM:
    case kListItemINR:
    case kListItemINN:
    case kListItemINP: break;
    default: return CFG_INVALID_LIST_TYPE;
    }
    // The reference is counted before the stored form is written. If the caller fails afterwards,
    // it must give this count back.
    if (const int r = ListAddRef(id); r != 0) return static_cast<CfgError>(r);
    char stored[64] = {};
    // Example: prefix "0" and list id 7 give "0'7'". The result is cut to 20 characters when
    // copied out.
    std::snprintf(stored, sizeof stored, "%s'%u'", prefix, static_cast<unsigned>(id));
    std::memset(out, 0, kPatternMax + 1);
    std::memcpy(out, stored, strnlen(stored, kPatternMax));
    *listId = id;
    return CFG_SUCCESS;
}

// CDI and CGI take their text as typed, with a list name, which may be
// longer than the field: the attribute bytes, the text and its terminator.
constexpr uint32_t kTypedText = 24;

uint32_t TypedLength(uint16_t paramId) {
    // Every other parameter gets 0.
    if (paramId == kParamCdi) return sizeof(cPartyNumber) - sizeof(cPartyNumber::digits) + kTypedText + 1;
    if (paramId == kParamCgi) return sizeof(cPartyNumberFull) - sizeof(cPartyNumberFull::digits) + kTypedText + 1;
    return 0;
}

// CDI and CGI: the typed text normalised into the value's digits, the row's
// old list reference given back. When that fails, the new reference is given
// back too and the value is refused.
CfgError CheckIncomingText(const char* typed, char (&digits)[sizeof(cPartyNumber::digits)],
                           char (&current)[sizeof(cPartyNumber::digits)], bool calling) {
    char normal[kPatternMax + 1] = {};
    uint32_t newList = 0;
    if (ListRefInText(typed)) {
        if (const CfgError r = ParseListRef(typed, calling, normal, &newList); r != CFG_SUCCESS) return r;
    } else {
        const size_t n = std::strlen(typed);
        // Without a list reference the text must be 1 to 20 characters and a dial pattern. It is
        // stored in upper case.
        if (n < 1 || n > kPatternMax) return CFG_INVALID_LENGTH;
        if (!DialPatternOf(typed, calling)) return CFG_INVALID_VALUE;
        std::memcpy(normal, typed, n);
        Upper(normal);
    }
    // The row's old reference is given back only after the new text has passed and its list has
    // been counted. If that fails, the new count is given back too, leaving both lists as they
    // were.
    if (const uint32_t oldList = StoredListId(current)) {
        if (const int r = ListRelease(oldList); r != 0) {
            if (newList) ListRelease(newList);
            return static_cast<CfgError>(r);
        }
        // The row's field becomes "*" so that a later delete will not give the same reference back
        // twice.
        SetText(current, "*");
    }
    // The incoming value's digits now hold the normalised text, which is what gets stored.
    SetText(digits, normal);
    return CFG_SUCCESS;
}

// The text after the attribute bytes of a value of length bytes.
struct cTypedText {
    char text[kTypedText + 1] = {};
    // At most 24 bytes after the attribute bytes are copied, so the text stays terminated. The
    // caller checks that length covers the attribute bytes.
    cTypedText(const void* data, uint32_t length, uint32_t attrCount) {
        std::memcpy(text, static_cast<const uint8_t*>(data) + attrCount,
                    std::min<uint32_t>(length - attrCount, sizeof text - 1));
    }
};

CfgError CheckNumber(cCfRuleRecord& rule, uint16_t paramId, void* data, uint32_t* lengthInOut) {
    const uint32_t length = *lengthInOut;
    switch (paramId) {
    case kParamCdi: {
        // A value shorter than the record is refused. A longer one carries the typed text of up to
        // 24 characters.
        if (length < sizeof(cPartyNumber)) return CFG_INVALID_LENGTH;
        cPartyNumber& n = *static_cast<cPartyNumber*>(data);
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi)) return CFG_INVALID_VALUE;
        const cTypedText typed(data, length, offsetof(cPartyNumber, digits));
        const CfgError r = CheckIncomingText(typed.text, n.digits, rule.cdi.digits, false);
        // On success the length is cut to the record size, so only the normalised record is
        // stored.
        if (r == CFG_SUCCESS) *lengthInOut = sizeof(cPartyNumber);
        return r;
    }
    case kParamCgi: {
        if (length < sizeof(cPartyNumberFull)) return CFG_INVALID_LENGTH;
        cPartyNumberFull& n = *static_cast<cPartyNumberFull*>(data);
        // Presentation 254 requires screening 255. This side uses KwIsValidScreeningAny, while CGO
        // uses KwIsValidScreening.
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi) || !KwIsValidPresentation(n.presentation) ||
            !KwIsValidScreeningAny(n.screening) || (n.presentation == 254 && n.screening != 255))
            return CFG_INVALID_VALUE;
        const cTypedText typed(data, length, offsetof(cPartyNumberFull, digits));
        const CfgError r = CheckIncomingText(typed.text, n.digits, rule.cgi.digits, true);
        if (r == CFG_SUCCESS) *lengthInOut = sizeof(cPartyNumberFull);
        return r;
    }
    case kParamCdo: {
        // CDO and CGO must have exactly their record size and a non-empty digit text.
        if (length != sizeof(cPartyNumber)) return CFG_INVALID_LENGTH;
        const cPartyNumber& n = *static_cast<const cPartyNumber*>(data);
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi)) return CFG_INVALID_VALUE;
        const cDigits d(n.digits);
        return d.text[0] != '\0' && ValIsDialStringTags(d.text, true) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    default: {  // CGO
        if (length != sizeof(cCallingSel)) return CFG_INVALID_LENGTH;
        const cCallingSel& s = *static_cast<const cCallingSel*>(data);
        // A selection with user set to 1 is accepted without testing its number.
        if (s.user == 1) return CFG_SUCCESS;
        const cPartyNumberFull& n = s.number;
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi) || !KwIsValidPresentation(n.presentation) ||
            !KwIsValidScreening(n.screening) || (n.presentation == 254 && n.screening != 255))
            return CFG_INVALID_VALUE;
        const cDigits d(n.digits);
        return d.text[0] != '\0' && ValIsDialStringTagsW(d.text, true) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    }
}

CfgError CheckParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cCfRuleRecord* rule = CtiCfRow(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    // Numeric parameters are judged by the first four bytes of their value.
    const uint32_t v = ReadValue(data, *length);
    switch (paramId) {
    case kParamEnabled:
        if (v > 1) return CFG_INVALID_VALUE;
        // Disabling an enabled rule also clears its inUse flag in the row.
        if (v == 0 && rule->enabled == 1) rule->inUse = 0;
        return CFG_SUCCESS;
    case kParamInUse:
    case kParamAdmin: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamIf: return CtiIsValidInterfaceType(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamAction:
        if (!CtiCfIsValidAction(v)) return CFG_INVALID_VALUE;
        // Changing the action resets the reason mask: 12 for kActionVm and 1 for any other action.
        // Setting the same action leaves the mask unchanged.
        if (v != rule->action) rule->rule = v == kActionVm ? kRuleVmDefault : kRuleAlways;
        return CFG_SUCCESS;
    case kParamRule:
        // kActionVm rules take only masks up to 14 (bits 1 to 3). Other rules take masks up to 30.
        if (rule->action == kActionVm && !IsValidRuleMask(v, 14)) return CFG_INVALID_VALUE;
        return IsValidRuleMask(v, 30) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Timeout must be 5 to 180. Delay may be 0 to 180.
    case kParamTout: return v >= 5 && v <= 180 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamDly: return v <= 180 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamForkType: return v <= 1 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamCdi:
    case kParamCgi:
    case kParamCdo:
    case kParamCgo: return CheckNumber(*rule, paramId, data, length);
    default:
        // A time interval must have exactly cSchedule's size. A copy of it is checked by its own
        // Validate.
        if (paramId >= kParamTi1 && paramId <= kParamTi5) {
            if (*length != sizeof(cSchedule)) return CFG_INVALID_LENGTH;
            cSchedule s{};
            std::memcpy(&s, data, sizeof s);
            return static_cast<CfgError>(s.Validate());
        }
        // Other parameter ids are accepted without a check.
        return CFG_SUCCESS;
    }
}

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    cCfRuleRecord* record = CtiCfRow(table, row);
    if (!record) return CFG_INVALID_INDEX;
    // The record is built in a local and copied in whole, so every field not set here is zero and
    // the row is free.
    cCfRuleRecord rule{};
    rule.cdi.InitStar();
    rule.cgi.InitStar();
    rule.cdo.digits[0] = '#';  // type of number and numbering plan 0
    rule.cgo.number.InitStar();
    rule.rule = kRuleAlways;
    rule.tout = 15;
    rule.dly = 10;
    rule.time[0].InitAlways();
    *record = rule;
    return CFG_SUCCESS;
}

CfgError DeleteRowHook(CTabConfClass& table, uint32_t row) {
    cCfRuleRecord* rule = CtiCfRow(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    // Free rows hold no counted list references, so only used rows give references back.
    if (rule->ownerKind != kOwnerFree) ReleaseRuleRefs(*rule);
    return SetRowDefaults(table, row);
}

CfgError DeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < kCtiCfRows; ++row)
        if (cCfRuleRecord* rule = CtiCfRow(table, row); rule && rule->ownerKind != kOwnerFree)
            DeleteRowHook(table, row);
    return CFG_SUCCESS;
}

bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cCfRuleRecord* rule = CtiCfRow(table, row);
    // A list id of 0 never counts as used.
    if (listId == 0 || !rule || rule->ownerKind == kOwnerFree) return false;
    return StoredListId(rule->cdi.digits) == listId || StoredListId(rule->cgi.digits) == listId;
}

bool IsRowUsed(CTabConfClass& table, uint32_t row) {
    const cCfRuleRecord* rule = CtiCfRow(table, row);
    return rule && rule->ownerKind != kOwnerFree;
}

CfgError AfterLoad(CTabConfClass& table) {
    // A loaded table is restored to owner order, with free rows after the used ones.
    CtiCfSortRows(table);
    return CFG_SUCCESS;
}

// A kind of -1 counts every used row.
uint32_t CountKind(CTabConfClass& table, int kind) {
    uint32_t count = 0;
    for (uint32_t row = 0; row < kCtiCfRows; ++row) {
        const cCfRuleRecord* rule = CtiCfRow(table, row);
        if (rule && rule->ownerKind != kOwnerFree && (kind < 0 || rule->ownerKind == kind)) ++count;
    }
    return count;
}

bool SameOwner(const cCfRuleRecord* rule, uint8_t kind, uint32_t id) {
    return rule && rule->ownerKind == kind && rule->ownerId == id;
}

// The end of the owner's part of the rows.
uint32_t PartEnd(CTabConfClass& table, uint8_t kind) {
    // User rows sort before group rows, so the user part ends at the user count and the group part
    // ends at the total.
    return kind == kCtiCfOwnerUser ? CtiCfUserCount(table) : CtiCfRuleCount(table);
}

// Registered by address, so it lives for the whole program.
CTabClassHooks g_cfHooks{};

}  // namespace

// Null when the table is absent or is not a CTabConfClass.
CTabConfClass* CtiCfTable() { return dynamic_cast<CTabConfClass*>(TabGet(kCtiCfTable)); }

cCfRuleRecord* CtiCfRow(CTabConfClass& table, uint32_t row) {
    // A record size other than cCfRuleRecord's also gives null, so every cast of a row below
    // matches its record.
    if (row >= kCtiCfRows || table.GetRecordSize() != sizeof(cCfRuleRecord)) return nullptr;
    return reinterpret_cast<cCfRuleRecord*>(table.GetRow(row));
}

uint32_t CtiCfRuleCount(CTabConfClass& table) { return CountKind(table, -1); }
uint32_t CtiCfUserCount(CTabConfClass& table) { return CountKind(table, kCtiCfOwnerUser); }
uint32_t CtiCfGroupCount(CTabConfClass& table) { return CountKind(table, kCtiCfOwnerGroup); }

CfgError CtiCfCheckOwner(uint8_t ownerKind, uint32_t ownerId) {
    if (ownerKind == kCtiCfOwnerGroup) return ownerId >= 1 && ownerId <= kMaxGroupId ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    if (ownerKind != kCtiCfOwnerUser) return CFG_OUT_OF_RANGE;
    if (ownerId < UserFirstId() || ownerId > UserMaxId()) return CFG_OUT_OF_RANGE;
    char name[33] = {};
    // A user named "super" in any case gives kSuperUser. A failed name lookup lets the owner pass.
    if (UserNameById(static_cast<uint16_t>(ownerId), name) == 0 && TxtCompareNoCase(name, "super") == 0)
        return kSuperUser;
    return CFG_SUCCESS;
}

CfgError CtiCfFindFirstRule(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t* row) {
    const uint32_t total = CtiCfRuleCount(table);
    // The scan is linear and covers only the rows of the owner's kind.
    if (total == 0) return kNoRecord;
    if (const CfgError r = CtiCfCheckOwner(kind, id); r != CFG_SUCCESS) return r;
    const uint32_t users = CtiCfUserCount(table);
    const uint32_t first = kind == kCtiCfOwnerUser ? 0 : users;
    const uint32_t end = kind == kCtiCfOwnerUser ? users : total;
    if (first >= end) return kNoRecord;
    for (uint32_t r = first; r < end; ++r) {
        if (SameOwner(CtiCfRow(table, r), kind, id)) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return kNoRecord;
}

CfgError CtiCfFindRuleAtPriority(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t priority,
                                 uint32_t* row) {
    uint32_t r = 0;
    if (const CfgError e = CtiCfFindFirstRule(table, kind, id, &r); e != CFG_SUCCESS) return e;
    const uint32_t end = PartEnd(table, kind);
    // Priority counts from 1 at the owner's first row. Example: rules at rows 5 to 7, so priority
    // 2 is row 6 and priority 4 gives kNoRecord.
    for (uint32_t pr = 1; r < end && SameOwner(CtiCfRow(table, r), kind, id); ++r, ++pr) {
        if (pr == priority) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return kNoRecord;
}

CfgError CtiCfCountOwnerRules(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t* count, uint32_t* last) {
    uint32_t r = 0;
    if (const CfgError e = CtiCfFindFirstRule(table, kind, id, &r); e != CFG_SUCCESS) return e;
    const uint32_t end = PartEnd(table, kind);
    uint32_t n = 0;
    for (; r < end && SameOwner(CtiCfRow(table, r), kind, id); ++r) ++n;
    if (count) *count = n;
    if (last) *last = r - 1;
    return CFG_SUCCESS;
}

CfgError CtiCfInsertRule(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t priority, uint32_t* row) {
    const uint32_t total = CtiCfRuleCount(table);
    // Used rows are packed at the front, so total is the first free row and the table is full once
    // total reaches kCtiCfRows.
    if (total >= kCtiCfRows) return CFG_TABLE_FULL;
    if (const CfgError r = CtiCfCheckOwner(kind, id); r != CFG_SUCCESS) return r;
    if (!CtiCfIsValidPriority(priority)) return CFG_OUT_OF_RANGE;
    uint32_t at = 0;
    const CfgError found = CtiCfFindFirstRule(table, kind, id, &at);
    if (found == kNoRecord) {
        // The first rule of the owner: where its owner sorts among the rules.
        cCfRuleRecord probe{};
        probe.ownerKind = kind;
        probe.ownerId = static_cast<uint16_t>(id);
        // This is a binary search over the sorted used rows for the first row not before the new
        // owner. It depends on the order that CtiCfSortRows and these operations keep.
        uint32_t low = 0, high = total;
        while (low < high) {
            const uint32_t mid = low + (high - low) / 2;
            const cCfRuleRecord* r = CtiCfRow(table, mid);
            if (r && CtiCfCompareOwner(*r, probe) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        at = low;
    } else if (found != CFG_SUCCESS) {
        return found;
    } else {
        uint32_t count = 0, last = 0;
        CtiCfCountOwnerRules(table, kind, id, &count, &last);
        // Example: rules at rows 5 to 7, count 3. Priority 2 goes to row 6, before the current
        // second rule; priority 9 goes to row 8, after the last.
        at = priority <= count ? at + priority - 1 : last + 1;
    }
    // The new rule is built in the first free row and then moved from there to at.
    if (const CfgError r = SetRowDefaults(table, total); r != CFG_SUCCESS) return r;
    cCfRuleRecord* fresh = CtiCfRow(table, total);
    fresh->ownerKind = kind;
    fresh->ownerId = static_cast<uint16_t>(id);
    table.MoveRowPointer(total, at);
    // Every change stamps the owner and reports the table change.
    CtiCfStampOwner(kind, id);
    table.OnTableChanged();
    if (row) *row = at;
    return CFG_SUCCESS;
}

CfgError CtiCfDeleteRule(CTabConfClass& table, uint32_t row) {
    const uint32_t total = CtiCfRuleCount(table);
    if (total == 0) return CFG_TABLE_EMPTY;
    if (row >= total) return CFG_INVALID_INDEX;
    cCfRuleRecord* rule = CtiCfRow(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    // The owner is read before the row is reset, because the defaults clear it.
    const uint8_t kind = rule->ownerKind;
    const uint16_t id = rule->ownerId;
    DeleteRowHook(table, row);
    // The freed row goes to the last used position, so used rows stay packed at the front.
    table.MoveRowPointer(row, total - 1);
    CtiCfStampOwner(kind, id);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError CtiCfDeleteRuleAtPriority(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t priority) {
    uint32_t row = 0;
    if (const CfgError r = CtiCfFindRuleAtPriority(table, kind, id, priority, &row); r != CFG_SUCCESS) return r;
    return CtiCfDeleteRule(table, row);
}

CfgError CtiCfDeleteOwnerRow(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t row) {
    const uint32_t total = CtiCfRuleCount(table);
    if (total == 0) return CFG_TABLE_EMPTY;
    if (row >= total || !SameOwner(CtiCfRow(table, row), kind, id)) return CFG_INVALID_INDEX;
    return CtiCfDeleteRule(table, row);
}

CfgError CtiCfDeleteAllOfOwner(CTabConfClass& table, uint8_t kind, uint32_t id) {
    if (CtiCfRuleCount(table) == 0) return CFG_TABLE_EMPTY;
    if (const CfgError r = CtiCfCheckOwner(kind, id); r != CFG_SUCCESS) return r;
    uint32_t first = 0;
    if (const CfgError r = CtiCfFindFirstRule(table, kind, id, &first); r != CFG_SUCCESS) return r;
    // Rules are deleted at the same row until that row no longer belongs to the owner.
    while (SameOwner(CtiCfRow(table, first), kind, id))
        if (const CfgError r = CtiCfDeleteRule(table, first); r != CFG_SUCCESS) return r;
    return CFG_SUCCESS;
}

CfgError CtiCfReorderRule(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t from, uint32_t to) {
    if (!CtiCfIsValidPriority(from) || !CtiCfIsValidPriority(to)) return CFG_OUT_OF_RANGE;
    uint32_t source = 0;
    if (const CfgError r = CtiCfFindRuleAtPriority(table, kind, id, from, &source); r != CFG_SUCCESS) return r;
    if (from == to) return CFG_SUCCESS;
    uint32_t destination = 0;
    // A target priority beyond the owner's count moves the rule to the owner's last row.
    if (CtiCfFindRuleAtPriority(table, kind, id, to, &destination) != CFG_SUCCESS)
        CtiCfCountOwnerRules(table, kind, id, nullptr, &destination);
    table.MoveRowPointer(source, destination);
    CtiCfStampOwner(kind, id);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError CtiCfCountActiveRules(CTabConfClass& table, uint8_t kind, uint32_t id, uint8_t interface,
                               uint32_t* count) {
    uint32_t r = 0;
    if (const CfgError e = CtiCfFindFirstRule(table, kind, id, &r); e != CFG_SUCCESS) return e;
    const uint32_t end = PartEnd(table, kind);
    uint32_t n = 0;
    for (; r < end; ++r) {
        const cCfRuleRecord* rule = CtiCfRow(table, r);
        if (!SameOwner(rule, kind, id)) break;
        // These are the same state tests as the call match, without time or reason. An interface
        // of 0 counts rules of any interface type.
        if (rule->enabled == 1 && rule->inUse == 1 && rule->action != 0 &&
            (rule->ifType == 0 || interface == 0 || rule->ifType == interface))
            ++n;
    }
    if (count) *count = n;
    return CFG_SUCCESS;
}

CfgError CtiCfGetOwnerStats(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t* rules, uint32_t* enabled,
                            uint32_t* inUse, uint32_t* withAction) {
    // Null outputs are refused. An owner with no rules gives success with all four counts at 0.
    if (!rules || !enabled || !inUse || !withAction) return CFG_INVALID_PARAM_ID;
    *rules = *enabled = *inUse = *withAction = 0;
    uint32_t r = 0;
    const CfgError e = CtiCfFindFirstRule(table, kind, id, &r);
    if (e == kNoRecord) return CFG_SUCCESS;
    if (e != CFG_SUCCESS) return e;
    const uint32_t end = PartEnd(table, kind);
    for (; r < end; ++r) {
        const cCfRuleRecord* rule = CtiCfRow(table, r);
        if (!SameOwner(rule, kind, id)) break;
        ++*rules;
        *enabled += rule->enabled == 1;
        *inUse += rule->inUse == 1;
        *withAction += rule->action != 0;
    }
    return CFG_SUCCESS;
}

CfgError CtiCfGetRowOwnerName(CTabConfClass& table, uint32_t row, char* buffer, uint32_t length) {
    // The buffer needs 33 bytes. It is cleared first, so every failure leaves an empty text.
    if (!buffer || length < 33) return CFG_INVALID_POINTER;
    std::memset(buffer, 0, length);
    const cCfRuleRecord* rule = CtiCfRow(table, row);
    if (!rule || rule->ownerKind == kOwnerFree) return kNoRecord;
    if (rule->ownerKind == kCtiCfOwnerGroup) return GroupGetNameById(rule->ownerId, buffer, length);
    return static_cast<CfgError>(UserNameById(rule->ownerId, buffer));
}

void CtiCfStampOwner(uint8_t kind, uint32_t id) {
    // An invalid owner, including the "super" user, is not stamped.
    if (CtiCfCheckOwner(kind, id) != CFG_SUCCESS) return;
    if (kind == kCtiCfOwnerUser)
        UserStampById(id);
    else
        GroupTouchById(id);
}

void CtiCfStampRowOwner(CTabConfClass& table, uint32_t row) {
    if (const cCfRuleRecord* rule = CtiCfRow(table, row)) CtiCfStampOwner(rule->ownerKind, rule->ownerId);
}

CfgError CtiCfGetOwnerChangeTime(uint8_t kind, uint32_t id, uint32_t* time) {
    if (const CfgError r = CtiCfCheckOwner(kind, id); r != CFG_SUCCESS) return r;
    if (kind == kCtiCfOwnerUser) {
        // Users need table 4104 and groups need kTabGroups. Otherwise CFG_TABLE_NOT_PRESENT is
        // returned.
        if (!TabExists(4104)) return CFG_TABLE_NOT_PRESENT;
        return static_cast<CfgError>(UserGetStampById(static_cast<uint16_t>(id), time));
    }
    if (!TabExists(kTabGroups)) return CFG_TABLE_NOT_PRESENT;
    return GroupGetStampById(static_cast<uint16_t>(id), time);
}

int CtiCfCompareOwner(const cCfRuleRecord& a, const cCfRuleRecord& b) {
    if (a.ownerKind != b.ownerKind) return a.ownerKind < b.ownerKind ? -1 : 1;
    if (a.ownerId != b.ownerId) return a.ownerId < b.ownerId ? -1 : 1;
    return 0;
}

void CtiCfSortRows(CTabConfClass& table) {
    table.StableSortRows(0, kCtiCfRows, [](const uint8_t* a, const uint8_t* b) {
        const cCfRuleRecord& x = *reinterpret_cast<const cCfRuleRecord*>(a);
        const cCfRuleRecord& y = *reinterpret_cast<const cCfRuleRecord*>(b);
        // Free rows sort after used ones and compare equal among themselves. The stable sort keeps
        // each owner's rules in priority order.
        if (x.ownerKind == kOwnerFree || y.ownerKind == kOwnerFree)
            return x.ownerKind != kOwnerFree && y.ownerKind == kOwnerFree;
        return CtiCfCompareOwner(x, y) < 0;
    });
}

void CtiCfRegisterTableHooks() {
    // These must be set before TabRegisterClassHooks, which receives only the structure's address.
    g_cfHooks.validateParam = CheckParam;
    g_cfHooks.typedLength = TypedLength;
    g_cfHooks.setRowDefaults = SetRowDefaults;
    g_cfHooks.deleteRow = DeleteRowHook;
    g_cfHooks.deleteAllRows = DeleteAllRows;
    g_cfHooks.rowUsesList = RowUsesList;
    g_cfHooks.isRowUsed = IsRowUsed;
    g_cfHooks.afterLoad = AfterLoad;
    TabRegisterClassHooks(kCtiCfTable, &g_cfHooks);
}
