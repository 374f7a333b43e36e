// The user preferences table: one row per user id, used rows first in id
// order; the field checks, the stored passwords and the rows kept in step
// with the user accounts.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "common/os/calendar.h"
#include "common/os/out_of_memory.h"
#include "common/os/paths.h"
#include "common/result_codes.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_internal.h"
#include "users/user_service.h"
#include "cti/services/cti_service.h"
#include "cti/sys/cti_sys_service.h"

namespace users {

namespace {

// Pairs of a parameter id and its default value, handed with kUserPrefParams to UserPutDefaults
// when ResetRow builds its template row once. Changing an entry changes every row that is created,
// deleted, reset or cleared through the used field.
constexpr cFieldDefault kUserPrefDefaults[] = {
    {7, 255}, {11, 255}, {15, 255}, {19, 255}, {23, 1}, {25, 255}, {27, 1}, {28, 1}, {31, 15}, {32, 10},
    {35, 12}, {36, 15}, {37, 4}, {38, 4}, {40, 30}, {41, 6}, {43, 255}, {45, 255}, {46, 1}, {48, 1},
    {50, 1}, {51, 1}, {52, 1}, {53, 1}, {54, 1}, {57, 1}, {59, 1}, {61, 1}, {62, 1}, {63, 1},
    {65, 200}, {66, 1}, {67, 400}, {74, 1}, {75, 1}, {76, 1}, {77, 1}, {80, 15}, {81, 15}, {82, 15},
    {83, 15}, {86, 12}, {87, 12}, {88, 12}, {89, 12}, {90, 10}, {91, 10}, {92, 10}, {93, 10}, {94, 15},
    {95, 15}, {96, 15}, {97, 15}, {104, 1}, {105, 1}, {106, 1}, {107, 1}, {110, 4}, {111, 4}, {112, 4},
    {113, 4}, {114, 4}, {115, 4}, {123, 255}, {139, 255},
};

// Returned as a result code by the validation hook and UserPrefSetPassword when built-in index 1
// is given a non-empty password.
constexpr int kGuestNoPassword = 116;
// Returned by the validation hook when built-in index 1 asks for a flag 142..145 other than 0.
constexpr int kGuestValue = 117;
// Returned by the validation hook when built-in index 0 asks for a flag 142..145 other than 1.
constexpr int kAdminValue = 119;
// Indexed by the built-in index 0, 1 or 2 in UserPrefDelete: each entry is the code returned
// instead of deleting that row.
constexpr int kCannotDelete[] = {110, 112, 114};
// The item type a list must have before params 78 or 99 may refer to it.
constexpr uint8_t kListTypeIn2t = 19;
// The built-in index whose password is reset with Init rather than Clear.
constexpr uint32_t kSuper = 2;
constexpr size_t kMessageNameMax = 20;
// Smallest caller buffer accepted by UserPrefGetPassword for a digest of kind 2, which is copied
// out through ValComplementCopy.
constexpr uint32_t kPlainPasswordBuffer = 33;
// Smallest caller buffer accepted by UserPrefGetPassword for any other kind, which is copied raw.
constexpr uint32_t kDigestBuffer = 32;
// The parameter read by UserPrefCallLogByName; only a stored 1 counts as logging.
constexpr uint16_t kCallLogParam = 66;
constexpr uint8_t kDftCallLogNo = 1;

// Per-interface parameters 1 CTIP .. 5 VO.
constexpr uint16_t kActionParams[] = {4, 8, 12, 16, 26};
// Index-aligned with kActionParams: setting kActionParams[i] to 3 or 4 also writes rule 1 or 24
// into kFixedRuleParams[i]. For example, param 8 set to 3 writes 1 into param 105.
constexpr uint16_t kFixedRuleParams[] = {104, 105, 106, 107, 28};

// Per-table data attached in AfterAllocHook and read through DomainOf. The used rows sit in rows
// 0..count-1, sorted by id, and stamps[r] belongs to row r.
struct cPrefDomain {
    // One entry per slot. Create and DeleteRow rotate it exactly as they move rows, so a stamp
    // stays with its row.
    std::vector<uint32_t> stamps;
    // Number of used rows. Create, DeleteRow, AfterLoadHook and the empty-users branch of
    // UserPrefSync keep it current.
    uint32_t count = 0;
    // The ids of the used rows rise strictly from 1 or more: known after a
    // pass over them, kept by the adds and deletes, forgotten by any other
    // change of a row.
    enum class Ids : uint8_t { Unknown, Strict, Other } ids = Ids::Unknown;
    // The row of the last first gap found: checked before any halving.
    uint32_t gapHint = 0;
};

// Null before AfterAllocHook and after BeforeFreeHook; UserPrefTable relies on that to refuse the
// table.
cPrefDomain* DomainOf(CTabConfClass& table) { return static_cast<cPrefDomain*>(table.DomainData()); }
cUserPrefRecord* RowAt(CTabConfClass& table, uint32_t row) {
    return reinterpret_cast<cUserPrefRecord*>(table.GetRow(row));
}

// Copies the whole name field and forces the last byte to zero, so a name filling all bytes still
// reads as a terminated string.
void NameCopy(const cUserPrefRecord& pref, char (&name)[33]) {
    std::memcpy(name, pref.userName, sizeof name);
    name[sizeof name - 1] = '\0';
}
// A negative result is treated as an ordinary user; 0, 1 and 2 pick out the built-in rows that get
// special password, flag and delete handling.
int BuiltIn(const cUserPrefRecord& pref) {
    char name[33];
    NameCopy(pref, name);
    return UserBuiltInIndex(name);
}

// Overwrites the entire row with a template of zeros plus the defaults. Create and the delete path
// rely on this to clear every field, name and list references included.
void ResetRow(cUserPrefRecord& pref) {
    // The defaults are the same for every row: built once, then copied.
    static const cUserPrefRecord kDefaults = [] {
        // The template is built inside a function-local static initializer, which runs only on the
        // first call.
        cUserPrefRecord built{};
        UserPutDefaults(&built, kUserPrefParams, std::size(kUserPrefParams), kUserPrefDefaults,
                        std::size(kUserPrefDefaults));
        built.pwd.Clear();
        for (cPartyNumber* cdo : {&built.ctipCfCdo, &built.clusCfCdo, &built.iaxCfCdo, &built.sipCfCdo, &built.voCfCdo})
            cdo->InitHash();
        built.voQpVoipCoders[0] = 255;
        return built;
    }();
    // Plain record assignment: the row ends up equal to the template, with nothing from its
    // previous contents kept.
    pref = kDefaults;
}

// Lower bound of an id over the used rows.
uint32_t LowerBound(CTabConfClass& table, uint32_t count, uint16_t id) {
    uint32_t low = 0;
    uint32_t high = count;
    while (low < high) {
        // Computing the midpoint from low avoids the overflow that low + high could hit.
        const uint32_t middle = low + (high - low) / 2;
        if (RowAt(table, middle)->id < id)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Returns kOk and, if row is given, the row of the id; otherwise returns kNoUser. It tries the
// direct slot first when ids are known strict, then falls back to the binary search.
int FindRow(CTabConfClass& table, uint16_t id, uint32_t* row) {
    const cPrefDomain& domain = *DomainOf(table);
    const uint32_t count = domain.count;
    // Ids rising strictly from 1 put id n in row n - 1 up to the first gap:
    // that row, when it holds the id, is the one the search finds.
    if (domain.ids == cPrefDomain::Ids::Strict && id >= 1 && id <= count && RowAt(table, id - 1u)->id == id) {
        // For example, strict ids 1,2,3,7 find id 2 at row 1 directly. Id 7 is above count 4, so
        // it goes to the search. Id 4 reads row 3, sees 7, searches, and gets kNoUser.
        if (row) *row = id - 1u;
        return kOk;
    }
    const uint32_t at = LowerBound(table, count, id);
    // A lower bound that lands on a larger id, or past the used rows, means the id is absent.
    if (at >= count || RowAt(table, at)->id != id) return kNoUser;
    if (row) *row = at;
    return kOk;
}

// Ids run from 1 to the table capacity; 0 is never valid, so an id always fits some slot.
bool IsValidId(CTabConfClass& table, uint16_t id) { return id >= 1 && id <= table.GetCapacity(); }

// Checks run in order: table full, bad id, then duplicate. The new row is built in the first free
// slot, count, and then moved to its sorted place. A unique id inserted in order keeps strictly
// rising ids rising, so the ids state is left as it is.
int Create(CTabConfClass& table, uint16_t id, const char* name, uint32_t* row) {
    cPrefDomain& domain = *DomainOf(table);
    if (domain.count >= table.GetCapacity()) return kTableFull;
    if (!IsValidId(table, id)) return kBadValue;
    if (FindRow(table, id, nullptr) == kOk) return kUserExists;
    cUserPrefRecord& pref = *RowAt(table, domain.count);
    ResetRow(pref);
    pref.used = 1;
    pref.id = id;
    // The row was just zeroed, so copying at most size-1 bytes leaves the name terminated.
    if (name) std::strncpy(pref.userName, name, sizeof pref.userName - 1);
    // DFT-CALL-LOG NO is stored as 1; anything else, or no switch settings,
    // logs the calls.
    pref.callLog = CtiSysGetDftCallLog() == kDftCallLogNo ? 0 : 1;
    const int builtIn = UserBuiltInIndex(name);
    // The row of built-in index 2 starts with an initialised digest, every other row with a
    // cleared one. Built-in 0 also gets flags 142..145 set to 1, matching what the validation hook
    // demands.
    if (builtIn == static_cast<int>(kSuper))
        pref.pwd.Init();
    else
        pref.pwd.Clear();
    if (builtIn == 0) pref.flag142 = pref.flag143 = pref.flag144 = pref.flag145 = 1;
    const uint32_t count = domain.count;
    const uint32_t at = LowerBound(table, count, id);
    // This moves the row from slot count to slot at, and the rotate gives the stamps the same
    // shift. For example, with ids 1,4,6 and new id 5, at is 2: stamps [a,b,c,d] become [a,b,d,c],
    // and stamps[2] is then set to now.
    table.MoveRowPointer(count, at);
    // count is below capacity by the first check, so count+1 entries of stamps exist.
    std::rotate(domain.stamps.begin() + at, domain.stamps.begin() + count, domain.stamps.begin() + count + 1);
    ++domain.count;
    // The new row gets the current time as its stamp, which UserPrefGetStamp reports.
    domain.stamps[at] = CalNowSecs1980(nullptr);
    table.OnTableChanged();
    if (row) *row = at;
    return kOk;
}

// Both list references of the row are released before anything moves; a failing release returns
// its code with the row left in place.
int DeleteRow(CTabConfClass& table, uint32_t row) {
    cPrefDomain& domain = *DomainOf(table);
    if (row >= table.GetCapacity()) return kBadIndex;
    if (domain.count == 0) return kTableEmpty;
    cUserPrefRecord& pref = *RowAt(table, row);
    for (uint8_t list : {pref.mailToList, pref.vmMailToList}) {
        if (list == 0) continue;
        const int rc = ListRelease(list);
        if (rc != kOk) return rc;
    }
    const uint32_t count = domain.count;
    // A used row is moved to the last used slot, and the rows after it shift down one. For
    // example, with count 4, deleting row 1 turns stamps [a,b,c,d] into [a,c,d,b].
    if (row < count) {
        std::rotate(domain.stamps.begin() + row, domain.stamps.begin() + row + 1, domain.stamps.begin() + count);
        table.MoveRowPointer(row, count - 1);
    }
    // pref still refers to the deleted record, which now sits at slot count-1 and is cleared
    // there.
    ResetRow(pref);
    --domain.count;
    // Taking a row away keeps rising ids rising; other ids may become so.
    if (domain.ids == cPrefDomain::Ids::Other) domain.ids = cPrefDomain::Ids::Unknown;
    table.OnTableChanged();
    return kOk;
}

bool StrictIds(CTabConfClass& table);

// A value wider than a byte is refused before it is narrowed, so 0x101 cannot pass as 0x01.
bool IsCfMask(uint32_t v) { return v <= 0xFF && UserPrefIsValidCfMask(static_cast<uint8_t>(v)); }
bool IsVmMask(uint32_t v) { return v <= 0xFF && UserPrefIsValidVmMask(static_cast<uint8_t>(v)); }
bool In(uint16_t id, std::initializer_list<uint16_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The byte address of a parameter inside a record, taken from the descriptor's offset.
uint8_t* Field(cUserPrefRecord& pref, const CConfParamDesc& p) { return reinterpret_cast<uint8_t*>(&pref) + p.offset; }

// Stores a checked value itself and notifies the row when it differs.
void StoreNow(CTabConfClass& table, uint32_t row, const CConfParamDesc& p, const void* data, uint32_t length) {
    uint8_t* field = Field(*RowAt(table, row), p);
    // Equal bytes leave the row untouched and send no change notice.
    if (std::memcmp(field, data, length) == 0) return;
    std::memcpy(field, data, length);
    table.OnRowChanged(row);
}

// Checks a new list reference against the stored one without writing it. The new list must be of
// type kListTypeIn2t and gains a reference before the old one is released. For example, stored 3
// and value 7 run AddRef(7) then Release(3); value 0 only releases the stored list, and an equal
// value does nothing.
int CheckListRef(uint8_t stored, uint32_t value) {
    if (value > 250) return kOutOfRange;
    if (value == stored) return kOk;
    if (value != 0) {
        uint8_t type = 0;
        const int rc = ListGetItemType(value, &type);
        if (rc != kOk) return rc;
        if (type != kListTypeIn2t) return kBadListType;
        const int added = ListAddRef(value);
        if (added != kOk) return added;
    }
    if (stored != 0) {
        const int released = ListRelease(stored);
        // The new list gives its reference back when the old one stays.
        if (released != kOk) {
            if (value != 0) ListRelease(value);
            return released;
        }
    }
    return kOk;
}

// A text value bounded by the data given and the field.
std::string TextOf(const void* data, uint32_t length, uint32_t width) {
    const char* text = static_cast<const char*>(data);
    // The scan stops at the smaller of the given length and the field width, so unterminated input
    // is never read past either bound.
    return std::string(text, strnlen(text, std::min(length, width)));
}

bool InRange(uint32_t value, uint32_t low, uint32_t high) { return value >= low && value <= high; }

// The checks of the fields with a plain range or a text form.
int CheckRange(uint16_t paramId, uint32_t value, const void* data, uint32_t length, uint32_t width) {
    if (In(paramId, {6, 10, 14, 18, 30, 44})) return value <= 1 ? kOk : kBadValue;
    if (In(paramId, {7, 11, 15, 19, 25, 43})) return value <= 1 || value == 255 ? kOk : kBadValue;
    if (paramId == 23) return InRange(value, 1, 3) ? kOk : kBadValue;
    if (In(paramId, {31, 36, 80, 81, 82, 83, 94, 95, 96, 97}))
        return InRange(value, 5, 180) ? kOk : kOutOfRange;
    if (In(paramId, {32, 41, 90, 91, 92, 93})) return value <= 180 ? kOk : kOutOfRange;
    if (In(paramId, {33, 60, 79, 116, 117, 118, 119, 121})) return value <= 1 ? kOk : kOutOfRange;
    if (In(paramId, {37, 38, 110, 111, 112, 113, 114, 115})) return value <= 4 ? kOk : kOutOfRange;
    if (paramId == 40) return InRange(value, 10, 180) ? kOk : kOutOfRange;
    if (paramId == 45) return value <= 240 || value == 255 ? kOk : kBadValue;
    if (paramId == 61) return value <= 3 ? kOk : kOutOfRange;
    if (In(paramId, {65, 67})) return InRange(value, 10, 1000) ? kOk : kBadValue;
    if (paramId == 68) return value <= 6 ? kOk : kBadValue;
    if (paramId == 84) return value == 0 || InRange(value, 30, 600) ? kOk : kOutOfRange;
    if (paramId == 85) return value <= 30 ? kOk : kOutOfRange;
    if (paramId == 123) return value <= 1 || value == 255 ? kOk : kOutOfRange;
    if (In(paramId, {21, 98, 122})) {
        const std::string text = TextOf(data, length, width);
        return text.empty() || ValCountMailAddresses(text.c_str()) > 0 ? kOk : kBadValue;
    }
    if (In(paramId, {108, 109})) {
        const std::string text = TextOf(data, length, width);
        if (text.size() > kMessageNameMax) return kBadLength;
        return FileIsNameText(text.c_str()) ? kOk : kBadValue;
    }
    if (paramId == 141) return ValIsPrintableText(TextOf(data, length, width).c_str()) ? kOk : kOutOfRange;
    return kOk;
}

// Checks a write of paramId to a row and returns a CfgError holding either a CfgError or a module
// result code. Most branches only judge the value. The action, party number, and emptied built-in
// 0 password branches store data themselves through StoreNow.
CfgError ValidateHook(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row >= table.GetCapacity() || !table.GetRow(row)) return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = nullptr;
    for (const CConfParamDesc& p : kUserPrefParams)
        if (p.id == paramId) desc = &p;
    if (!desc) return static_cast<CfgError>(kBadParam);
    if (!data || !length) return CFG_INVALID_POINTER;
    // A too-long write is refused, and *length is set to the field size so the caller learns it.
    if (*length > desc->length) {
        *length = desc->length;
        return CFG_INVALID_LENGTH;
    }
    cUserPrefRecord& pref = *RowAt(table, row);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t value = 0;
    // Numeric values are read little-endian from the given bytes, so a short write is
    // zero-extended. For example, bytes 0x2C,0x01 give 300. Wider fields keep value and stored at
    // 0.
    if (desc->length <= 4)
        for (uint32_t i = 0; i < *length; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    uint32_t stored = 0;
    if (desc->length <= 4)
        for (uint32_t i = 0; i < desc->length; ++i) stored |= static_cast<uint32_t>(Field(pref, *desc)[i]) << (8 * i);
    const int builtIn = BuiltIn(pref);
    int rc = kOk;
    // The used flag accepts only 0 or 1. Any write to a used row drops the cached ids state, and
    // writing 0 resets the whole row.
    if (paramId == 1) {
        if (value > 1) return static_cast<CfgError>(kBadValue);
        // Only the rows in use hold the ids that rise.
        if (row < DomainOf(table)->count) DomainOf(table)->ids = cPrefDomain::Ids::Unknown;
        if (value == 0) ResetRow(pref);
    } else if (paramId == 2) {
        // Param 2 is always refused through this hook.
        rc = kBadParam;
    } else if (paramId == 3) {
        // The digest is copied into a zeroed local, so a short write leaves its tail zero.
        // Built-in 1 may hold only an empty digest. Emptying built-in 0 stores the digest at once
        // and then disables the user named admin.
        cPasswordDigest digest{};
        std::memcpy(&digest, data, std::min<uint32_t>(*length, sizeof digest));
        if (digest.length > 32) return static_cast<CfgError>(kBadLength);
        if (!digest.IsEmpty() && builtIn == 1) return static_cast<CfgError>(kGuestNoPassword);
        if (digest.IsEmpty() && builtIn == 0) {
            StoreNow(table, row, *desc, data, *length);
            UserDisableByName("admin");
        }
    } else if (In(paramId, {4, 8, 12, 16, 26})) {
        // An unchanged action returns before any range check or side effect.
        if (value == stored) return CFG_SUCCESS;
        if (value > 4) return static_cast<CfgError>(kBadValue);
        // i is the position of paramId in kActionParams; the In test above guarantees it is found.
        const size_t i = static_cast<size_t>(std::find(std::begin(kActionParams), std::end(kActionParams), paramId) -
                                             std::begin(kActionParams));
        StoreNow(table, row, *desc, data, *length);
        // Actions 3 and 4 also force the matching fixed rule to 1 or 24, each through StoreNow, so
        // only real changes notify the row.
        if (value == 3 || value == 4) {
            const uint8_t rule = value == 3 ? 1 : 24;
            for (const CConfParamDesc& p : kUserPrefParams)
                if (p.id == kFixedRuleParams[i]) StoreNow(table, row, p, &rule, 1);
        }
    } else if (In(paramId, {5, 9, 13, 17, 29})) {
        // A number for which IsAny holds gets its hash initialised, and the normalised bytes are
        // written back into the caller's buffer as well.
        cPartyNumber number{};
        std::memcpy(&number, data, std::min<uint32_t>(*length, sizeof number));
        if (number.IsAny()) {
            number.InitHash();
            std::memcpy(data, &number, std::min<uint32_t>(*length, sizeof number));
        }
        // Only a number that differs from the stored one is checked for ton, npi and digit text,
        // and then stored.
        if (std::memcmp(Field(pref, *desc), &number, sizeof number) != 0) {
            if (!KwIsValidTon(number.ton) || !KwIsValidNpi(number.npi)) return static_cast<CfgError>(kBadValue);
            // One byte longer than the digits, so the copy is always terminated for the text
            // check.
            char digits[sizeof number.digits + 1] = {};
            std::memcpy(digits, number.digits, sizeof number.digits);
            rc = UserPrefCheckDigitsText(digits);
            if (rc != kOk) return static_cast<CfgError>(rc);
            StoreNow(table, row, *desc, &number, sizeof number);
        }
    } else if (In(paramId, {27, 28, 74, 75, 76, 77, 104, 105, 106, 107})) {
        // An unchanged value passes even when it is not a valid mask, so old rows stay writable.
        if (value != stored && !IsCfMask(value)) return static_cast<CfgError>(kBadValue);
    } else if (In(paramId, {35, 86, 87, 88, 89})) {
        if (value != stored && !IsVmMask(value)) return static_cast<CfgError>(kBadValue);
    } else if (In(paramId, {78, 99})) {
        rc = CheckListRef(static_cast<uint8_t>(stored), value);
    } else if (paramId == 139) {
        if (!((value >= 1 && value <= 5) || value == 255)) return static_cast<CfgError>(kOutOfRange);
        if (value != stored && value != 255 && !UserIdIsEnabledToInterface(pref.id, value))
            return static_cast<CfgError>(kConflict);
    } else if (paramId == 47) {
        // The given bytes are laid over a copy of the current coders, so a partial write is
        // checked as the full array it would produce. An empty write passes.
        uint8_t coders[sizeof pref.voQpVoipCoders];
        std::memcpy(coders, pref.voQpVoipCoders, sizeof coders);
        std::memcpy(coders, bytes, std::min<uint32_t>(*length, sizeof coders));
        rc = *length == 0 ? kOk : UserCodersIsValid(coders);
    } else if (paramId == 62) {
        if (value != 1) rc = kBadValue;
    } else if (In(paramId, {142, 143, 144, 145})) {
        // Flags 142..145 take 0 or 1. Built-in 0 must keep 1 and built-in 1 must keep 0.
        if (value > 1) rc = kOutOfRange;
        else if (builtIn == 0 && value != 1) rc = kAdminValue;
        else if (builtIn == 1 && value != 0) rc = kGuestValue;
    } else if (paramId == 140) {
        rc = kReadOnly;
    } else if (In(paramId, {20, 22, 24, 34, 39, 42, 46, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59, 63, 64, 69, 70,
                            71, 72, 73, 100, 101, 102, 103, 120, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133,
                            134, 135, 136, 137, 138})) {
        if (value > 1) rc = kBadValue;
    } else if (paramId == 66) {
        // An unchanged call-log value passes whatever it holds; a new one must be 0 or 1.
        if (value != stored && value > 1) rc = kBadValue;
    } else {
        rc = CheckRange(paramId, value, data, *length, desc->length);
    }
    return static_cast<CfgError>(rc);
}

// Resets one slot to the template. Clearing a used row drops the cached ids state, since its id
// becomes 0.
CfgError SetDefaultsHook(CTabConfClass& table, uint32_t row) {
    cUserPrefRecord* pref = RowAt(table, row);
    if (!pref) return CFG_INVALID_INDEX;
    cPrefDomain* domain = DomainOf(table);
    if (domain && row < domain->count) domain->ids = cPrefDomain::Ids::Unknown;
    ResetRow(*pref);
    return CFG_SUCCESS;
}

// The domain is allocated through OsNewOrFatal with the table's block id. Its stamps get one zero
// per slot before the table can see it.
void AfterAllocHook(CTabConfClass& table) {
    cPrefDomain* domain = OsNewOrFatal<cPrefDomain>(table.GetBlockId());
    domain->stamps.assign(table.GetCapacity(), 0);
    table.SetDomainData(domain);
}

// With the domain pointer cleared, DomainOf returns null and UserPrefTable refuses the table from
// then on.
void BeforeFreeHook(CTabConfClass& table) {
    delete DomainOf(table);
    table.SetDomainData(nullptr);
}

// Reads the first byte of each record as its used flag: rows holding 1 go before all others.
bool UsedBeforeFree(const uint8_t* a, const uint8_t* b) { return a[0] == 1 && b[0] != 1; }
bool IdBefore(const uint8_t* a, const uint8_t* b) {
    return reinterpret_cast<const cUserPrefRecord*>(a)->id < reinterpret_cast<const cUserPrefRecord*>(b)->id;
}

// After a load, every slot gets voQpEnc 1 and a zeroed reserved area, and built-ins 0 and 1 have
// flags 142..145 forced to 1 and 0. The used rows are then counted. Two stable sorts put the used
// rows first and then order them by id, which is the layout FindRow and LowerBound need.
CfgError AfterLoadHook(CTabConfClass& table) {
    cPrefDomain* domain = DomainOf(table);
    if (!domain) return CFG_SUCCESS;
    domain->count = 0;
    for (uint32_t i = 0; i < table.GetCapacity(); ++i) {
        cUserPrefRecord& pref = *RowAt(table, i);
        pref.voQpEnc = 1;
        const int builtIn = BuiltIn(pref);
        if (builtIn == 0 || builtIn == 1) {
            const uint8_t flag = builtIn == 0 ? 1 : 0;
            pref.flag142 = pref.flag143 = pref.flag144 = pref.flag145 = flag;
        }
        std::memset(pref.reserved146, 0, sizeof pref.reserved146);
        if (pref.used == 1) ++domain->count;
    }
    if (domain->count >= 2) {
        table.StableSortRows(0, table.GetCapacity(), UsedBeforeFree);
        table.StableSortRows(0, domain->count, IdBefore);
    }
    // Known now, while the rows are at hand, rather than by the first add.
    domain->ids = cPrefDomain::Ids::Unknown;
    // Called for its side effect of recording whether the loaded ids rise strictly; the result is
    // not used here.
    StrictIds(table);
    return CFG_SUCCESS;
}

// A chunk of stored rows from a slot on, copied while slots remain: a table
// stored with more rows than this one has (maxusers lowered since) gives up
// the records beyond its last slot, as the users table does, and the load
// goes on. The chunk that reaches the last slot ends the load.
CfgError LoadRowsHook(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                      uint32_t* length) {
    if (!position || !length) return CFG_INVALID_POINTER;
    if (recordSize == 0 || *length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t capacity = table.GetCapacity();
    // A chunk that starts past the last slot consumes nothing and still succeeds, so surplus
    // stored records are skipped.
    if (*position >= capacity) {
        *length = 0;
        return CFG_SUCCESS;
    }
    *length = std::min(*length / recordSize, capacity - *position) * recordSize;
    // The length has been cut to whole records that fit. For example, with capacity 100, position
    // 98 and five records offered, two are loaded.
    return table.CTabConfBlock::LoadRows(position, recordSize, data, length);
}

CfgError DeleteRowHook(CTabConfClass& table, uint32_t row) { return static_cast<CfgError>(DeleteRow(table, row)); }

// Only the list references of used rows are released, and release errors are ignored; the rows
// themselves are not cleared here.
CfgError DeleteAllRowsHook(CTabConfClass& table) {
    for (uint32_t i = 0; i < table.GetCapacity(); ++i) {
        const cUserPrefRecord& pref = *RowAt(table, i);
        if (pref.used != 1) continue;
        if (pref.mailToList) ListRelease(pref.mailToList);
        if (pref.vmMailToList) ListRelease(pref.vmMailToList);
    }
    return CFG_SUCCESS;
}

bool RowUsesListHook(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cUserPrefRecord* pref = RowAt(table, row);
    // List 0 never counts as in use.
    return pref && pref->used == 1 && listId != 0 && (pref->mailToList == listId || pref->vmMailToList == listId);
}

void RebuildHook(CTabConfClass& table) {
    if (cPrefDomain* domain = DomainOf(table))
        std::fill(domain->stamps.begin(), domain->stamps.end(), CalNowSecs1980(nullptr));
    table.Touch();
}

// The hook set registered for this table by UserPrefRegisterHooks; unset hooks stay null from
// value initialisation.
constexpr CTabClassHooks MakeHooks() {
    CTabClassHooks hooks{};
    hooks.validateParam = ValidateHook;
    hooks.setRowDefaults = SetDefaultsHook;
    hooks.afterAlloc = AfterAllocHook;
    hooks.beforeFree = BeforeFreeHook;
    hooks.afterLoad = AfterLoadHook;
    hooks.loadRows = LoadRowsHook;
    hooks.deleteRow = DeleteRowHook;
    hooks.deleteAllRows = DeleteAllRowsHook;
    hooks.rowUsesList = RowUsesListHook;
    hooks.rebuild = RebuildHook;
    return hooks;
}
constexpr CTabClassHooks kPrefHooks = MakeHooks();

// Computes the ids state only when it is Unknown and caches it, so later calls are O(1) until a
// change resets it. For example, ids 2,3,9 are Strict, while ids 3,3 or a null row make Other. No
// used rows gives Strict.
bool StrictIds(CTabConfClass& table) {
    cPrefDomain& domain = *DomainOf(table);
    if (domain.ids == cPrefDomain::Ids::Unknown) {
        bool strict = true;
        uint32_t previous = 0;
        for (uint32_t i = 0; i < domain.count && strict; ++i) {
            const cUserPrefRecord* pref = RowAt(table, i);
            strict = pref && pref->id > previous;
            if (strict) previous = pref->id;
        }
        domain.ids = strict ? cPrefDomain::Ids::Strict : cPrefDomain::Ids::Other;
    }
    return domain.ids == cPrefDomain::Ids::Strict;
}

// The row of an id, with the error of its absence.
int RowOfId(uint16_t id, CTabConfClass** table, uint32_t* row) {
    *table = UserPrefTable();
    // *table is set before any check, so it is null when the table is missing.
    if (!*table) return kTableNotPresent;
    if (!IsValidId(**table, id)) return kBadValue;
    return FindRow(**table, id, row);
}

}  // namespace

// A table is returned only when its block exists, its record size matches cUserPrefRecord and its
// domain is attached.
CTabConfClass* UserPrefTable() {
    CTabConfBlock* block = TabGet(kUserPrefTableId);
    if (!block || block->GetRecordSize() != sizeof(cUserPrefRecord)) return nullptr;
    CTabConfClass* table = static_cast<CTabConfClass*>(block);
    return DomainOf(*table) ? table : nullptr;
}

cUserPrefRecord* UserPrefFind(uint16_t id, uint32_t* row) {
    CTabConfClass* table = UserPrefTable();
    uint32_t at = 0;
    // A bad id, including 0, simply fails the search and gives null.
    if (!table || FindRow(*table, id, &at) != kOk) return nullptr;
    if (row) *row = at;
    return RowAt(*table, at);
}

// Returns the lowest id not used by any row, or 0 when that id would exceed limit.
uint16_t UserPrefFirstFreeId(uint32_t limit) {
    CTabConfClass* table = UserPrefTable();
    const uint32_t count = table ? DomainOf(*table)->count : 0;
    if (table && StrictIds(*table)) {
        // Ids rising strictly from 1 or more: row i holds id i + 1 up to the
        // first gap and never again after it, so the gap is found by halving,
        // or by two reads when it is still where it was last time.
        const auto holdsOwnId = [&](uint32_t row) { return RowAt(*table, row)->id == row + 1; };
        cPrefDomain& domain = *DomainOf(*table);
        uint32_t low = domain.gapHint;
        // The hint is reused only when it is still a gap: no beyond count, row low not holding its
        // own id, and row low-1 holding its own. Otherwise a binary search over holdsOwnId runs.
        // For example, ids 1,2,3,5 give low 3, so id 4.
        if (low > count || (low < count && holdsOwnId(low)) || (low > 0 && !holdsOwnId(low - 1))) {
            low = 0;
            uint32_t high = count;
            while (low < high) {
                const uint32_t middle = low + (high - low) / 2;
                if (holdsOwnId(middle))
                    low = middle + 1;
                else
                    high = middle;
            }
            domain.gapHint = low;
        }
        // With limit 3 in the example above, id 4 is too large and 0 is returned.
        return low + 1 <= limit ? static_cast<uint16_t>(low + 1) : 0;
    }
    // The rows are in the order of their ids: one pass up to the first gap.
    uint32_t expected = 1;
    // Ids below expected are duplicates and are passed over. For example, ids 1,1,2,4 give 3. With
    // no table, count is 0 and the answer is 1 whenever limit allows it.
    for (uint32_t i = 0; i < count && expected <= limit; ++i) {
        const uint16_t id = RowAt(*table, i)->id;
        if (id == expected)
            ++expected;
        else if (id > expected)
            break;
    }
    return expected <= limit ? static_cast<uint16_t>(expected) : 0;
}

int UserPrefCreate(uint16_t id, const char* name) {
    CTabConfClass* table = UserPrefTable();
    return table ? Create(*table, id, name, nullptr) : kTableNotPresent;
}

int UserPrefDelete(uint16_t id) {
    CTabConfClass* table = nullptr;
    uint32_t row = 0;
    const int rc = RowOfId(id, &table, &row);
    if (rc != kOk) return rc;
    const int builtIn = BuiltIn(*RowAt(*table, row));
    // Built-in rows are never deleted: each gets its own code from kCannotDelete.
    if (builtIn >= 0) return kCannotDelete[builtIn];
    return DeleteRow(*table, row);
}

// The source must exist and differ from the new id before the new row is created. Only the fields
// listed below are copied; the rest, the password included, keep what Create gave the new row.
int UserPrefClone(uint16_t sourceId, uint16_t id, const char* name) {
    CTabConfClass* table = UserPrefTable();
    if (!table) return kTableNotPresent;
    if (FindRow(*table, sourceId, nullptr) != kOk) return kNoUser;
    if (sourceId == id) return kUserExists;
    uint32_t row = 0;
    const int rc = Create(*table, id, name, &row);
    if (rc != kOk) return rc;
    uint32_t sourceRow = 0;
    // The source row is looked up again because inserting the new row may have shifted it.
    FindRow(*table, sourceId, &sourceRow);
    const cUserPrefRecord& from = *RowAt(*table, sourceRow);
    cUserPrefRecord& to = *RowAt(*table, row);
    to.callLog = from.callLog;
    to.calls = from.calls;
    to.recentCalls = from.recentCalls;
    to.ctiTrfa = from.ctiTrfa;
    to.calltryTout = from.calltryTout;
    to.calltryNrty = from.calltryNrty;
    to.onDemandVr = from.onDemandVr;
    std::memcpy(to.text141, from.text141, sizeof to.text141);
    // The copied flags replace the ones Create set for built-in 0.
    to.flag142 = from.flag142;
    to.flag143 = from.flag143;
    to.flag144 = from.flag144;
    to.flag145 = from.flag145;
    return kOk;
}

void UserPrefRegisterHooks() { TabRegisterClassHooks(kUserPrefTableId, &kPrefHooks); }

}  // namespace users

using namespace users;

int UserPrefFindRow(uint16_t id, uint32_t* row) {
    CTabConfClass* table = UserPrefTable();
    return table ? FindRow(*table, id, row) : kTableNotPresent;
}

// Accepts the single text "#" or 1 to 20 ASCII digits. The scan is bounded at 21, so a longer
// string is rejected without being read further.
int UserPrefCheckDigitsText(const char* text) {
    if (!text) return kBadValue;
    if (std::strcmp(text, "#") == 0) return kOk;
    const size_t length = strnlen(text, 21);
    if (length == 0 || length > 20) return kBadValue;
    for (size_t i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9') return kBadValue;
    return kOk;
}

int UserPrefSetPassword(uint16_t id, const char* text) {
    if (!text) return kBadPointer;
    CTabConfClass* table = nullptr;
    uint32_t row = 0;
    const int found = RowOfId(id, &table, &row);
    if (found != kOk) return found;
    cUserPrefRecord& pref = *RowAt(*table, row);
    const int builtIn = BuiltIn(pref);
    cPasswordDigest digest{};
    int rc = kOk;
    // Built-in 2 gets an initialised digest, set from the text when the text is not empty. Every
    // other user gets a complemented digest, and built-in 1 may not have a non-empty text.
    if (builtIn == static_cast<int>(kSuper)) {
        digest.Init();
        if (*text) rc = digest.SetFromText(text, false);
    } else {
        if (builtIn == 1 && *text) return kGuestNoPassword;
        rc = digest.SetComplemented(text);
    }
    if (rc != kOk) return rc;
    // An identical digest changes nothing and sends no notice.
    if (std::memcmp(&digest, &pref.pwd, sizeof digest) == 0) return kOk;
    pref.pwd = digest;
    table->OnRowChanged(row);
    // The user named admin is disabled only after the empty password of built-in 0 has been
    // stored.
    if (digest.IsEmpty() && builtIn == 0) UserDisableByName("admin");
    return kOk;
}

bool UserPrefCheckPassword(uint16_t id, const char* text) {
    const cUserPrefRecord* pref = UserPrefFind(id, nullptr);
    return pref && text && pref->pwd.Check(text, false);
}

bool UserPrefPasswordIsEmpty(uint16_t id) {
    const cUserPrefRecord* pref = UserPrefFind(id, nullptr);
    return pref && pref->pwd.IsEmpty();
}

int UserPrefClearPassword(uint16_t id) {
    CTabConfClass* table = nullptr;
    uint32_t row = 0;
    const int found = RowOfId(id, &table, &row);
    if (found != kOk) return found;
    cUserPrefRecord& pref = *RowAt(*table, row);
    // An already empty password returns early, so the admin disable is not repeated.
    if (pref.pwd.IsEmpty()) return kOk;
    const int builtIn = BuiltIn(pref);
    if (builtIn == static_cast<int>(kSuper))
        pref.pwd.Init();
    else
        pref.pwd.Clear();
    if (builtIn == 0) UserDisableByName("admin");
    return kOk;
}

int UserPrefClearPasswordByName(const char* name) {
    if (!UserPrefTable()) return kTableNotPresent;
    uint16_t id = 0;
    const int rc = UserIdByName(name, &id);
    return rc != kOk ? rc : UserPrefClearPassword(id);
}

// Copies out the stored password bytes, limited to the value array. Kind 2 is uncomplemented into
// a buffer of at least 33 bytes, and any other kind is copied raw into one of at least 32. The
// whole given buffer is zeroed first, and *length is set to the bytes produced.
int UserPrefGetPassword(uint16_t id, char* buffer, uint32_t* length) {
    if (!buffer || !length) return kBadPointer;
    CTabConfClass* table = nullptr;
    uint32_t row = 0;
    const int found = RowOfId(id, &table, &row);
    if (found != kOk) return found;
    const cPasswordDigest& pwd = RowAt(*table, row)->pwd;
    const uint32_t size = std::min<uint32_t>(pwd.length, sizeof pwd.value);
    if (pwd.kind == 2) {
        if (*length < kPlainPasswordBuffer) return kBadLength;
        std::memset(buffer, 0, *length);
        uint32_t plain = size;
        ValComplementCopy(pwd.value, size, buffer, &plain);
        *length = plain;
        return kOk;
    }
    if (*length < kDigestBuffer) return kBadLength;
    std::memset(buffer, 0, *length);
    std::memcpy(buffer, pwd.value, size);
    *length = size;
    return kOk;
}

int UserPrefGetNameCopy(uint16_t id, char* buffer) {
    const cUserPrefRecord* pref = UserPrefFind(id, nullptr);
    if (!pref || !buffer) return kNoUser;
    // The caller's buffer must hold the full name field; its last byte is forced to zero.
    std::memcpy(buffer, pref->userName, sizeof pref->userName);
    buffer[sizeof pref->userName - 1] = '\0';
    return kOk;
}

bool UserPrefIsValidId(uint16_t id) {
    CTabConfClass* table = UserPrefTable();
    return table && IsValidId(*table, id);
}

int UserPrefCheckDigits(const char* text, uint32_t length) {
    if (!text) return kBadValue;
    // The copy is bounded by length, so unterminated input can be checked.
    const std::string copy(text, strnlen(text, length));
    return UserPrefCheckDigitsText(copy.c_str());
}

namespace {

// The preference row of a user name: its id, or the error of the name.
int IdOfName(const char* name, uint16_t* id) {
    // A missing table is reported before the name is looked up.
    if (!UserPrefTable()) return kTableNotPresent;
    return UserIdByName(name, id);
}

}  // namespace

int UserPrefFindRowByName(const char* name, uint32_t* row) {
    uint16_t id = 0;
    const int rc = IdOfName(name, &id);
    return rc != kOk ? rc : UserPrefFindRow(id, row);
}

int UserPrefGetFieldByName(const char* name, uint16_t paramId, void* buffer, uint32_t* length) {
    uint16_t id = 0;
    const int rc = IdOfName(name, &id);
    return rc != kOk ? rc : UserPrefGetField(id, paramId, buffer, length);
}

int UserPrefSetFieldByName(const char* name, uint16_t paramId, void* data, uint32_t* length) {
    uint16_t id = 0;
    const int rc = IdOfName(name, &id);
    return rc != kOk ? rc : UserPrefSetField(id, paramId, data, length);
}

int UserPrefGetStampByName(const char* name, uint32_t* stamp) {
    uint16_t id = 0;
    const int rc = IdOfName(name, &id);
    return rc != kOk ? rc : UserPrefGetStamp(id, stamp);
}

bool UserPrefCallLogByName(const char* name) {
    uint8_t value = 0;
    uint32_t length = sizeof value;
    // Any lookup error, or a stored value other than 1, reads as not logging.
    return UserPrefGetFieldByName(name, kCallLogParam, &value, &length) == kOk && value == 1;
}

int UserPrefGetStamp(uint16_t id, uint32_t* stamp) {
    CTabConfClass* table = UserPrefTable();
    if (!table) return kTableNotPresent;
    uint32_t row = 0;
    // A missing user is reported before a null stamp pointer.
    if (FindRow(*table, id, &row) != kOk) return kNoUser;
    if (!stamp) return kBadParam;
    *stamp = DomainOf(*table)->stamps[row];
    return kOk;
}

// Brings the rows in step with the user accounts. With no users table, only the modified mark is
// cleared. With no users, every slot is reset and count becomes 0. Otherwise, rows whose id has no
// user are deleted, and each user gets a row or has an empty name filled in. Create failures are
// ignored.
int UserPrefSync() {
    CTabConfClass* table = UserPrefTable();
    if (!table) return kTableNotPresent;
    cPrefDomain& domain = *DomainOf(*table);
    CTabConfClass* users = UserTable();
    if (users) {
        const uint32_t userCount = UserDomainOf(*users)->count;
        if (userCount == 0) {
            for (uint32_t i = 0; i < table->GetCapacity(); ++i) ResetRow(*RowAt(*table, i));
            domain.count = 0;
        } else {
            // Orphan rows go; a row that cannot be deleted is passed over.
            // The users do not change meanwhile: one index of them serves.
            const cUserIdFinder finder(domain.count);
            for (uint32_t i = 0; i < domain.count;) {
                uint32_t userRow = 0;
                // After a delete, the next row has moved into slot i, so i is not advanced.
                if (finder.RowOfUserId(RowAt(*table, i)->id, &userRow) == kNoUser && DeleteRow(*table, i) == kOk)
                    continue;
                ++i;
            }
            for (uint32_t i = 0; i < userCount; ++i) {
                const cUserRecord& user = *UserRowAt(*users, i);
                char name[33] = {};
                // The user name is copied at most 32 bytes into a zeroed buffer, so it is always
                // terminated.
                std::memcpy(name, user.user, sizeof name - 1);
                uint32_t row = 0;
                if (FindRow(*table, user.id, &row) != kOk) {
                    Create(*table, user.id, name, nullptr);
                } else if (RowAt(*table, row)->userName[0] == '\0') {
                    std::memcpy(RowAt(*table, row)->userName, name, sizeof name);
                }
            }
        }
    }
    // The table is marked unmodified even when rows were added or removed above.
    table->ClearModified();
    return kOk;
}
