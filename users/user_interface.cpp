// Small operations around the user and preference tables: ranges and
// stamps, interface tests, list use, SIP local port lookups, and the check
// of a number text with macro tokens.
#include <algorithm>
#include <cstring>

#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_service.h"
#include "users/user_internal.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

using namespace users;

namespace {

constexpr uint8_t kSipTypeServer = 2;
constexpr uint8_t kSipTypePhone = 0;
// Kind byte of a SIP-LOCPORT field that marks a fixed port; the two bytes after it hold the port
// number.
constexpr uint8_t kLocPortFixed = 2;
constexpr uint16_t kCtiPortMode = 11;
constexpr uint8_t kModePots = 9;
constexpr uint8_t kModeVpots = 12;
// Parameter id of the private address book maximum read by UserAddrbookPrivMaxById.
constexpr uint16_t kAddrbookPrivMax = 152;
constexpr uint32_t kReadWriteRights = 3;

// Null when the table is absent, the name is null or no row has that name; otherwise the row found
// by UserFindRowByName.
const cUserRecord* UsedRowByName(const char* name) {
    CTabConfClass* table = UserTable();
    uint32_t row = 0;
    if (!table || !name || UserFindRowByName(name, &row) != kOk) return nullptr;
    return UserRowAt(*table, row);
}

// Copies the two bytes after the kind byte with memcpy, so the field need not be aligned; the kind
// byte itself is not checked here.
uint16_t LocPortOf(const cUserRecord& user) {
    uint16_t port = 0;
    std::memcpy(&port, user.sipLocport + 1, sizeof port);
    return port;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsNoCase(const char* text, const char* word, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (!text[i] || Upper(text[i]) != Upper(word[i])) return false;
    return true;
}

// The length of a valid macro token at text ('...'), 0 when invalid.
size_t MacroTokenLength(const char* text, const char* end) {
    // Searches from after the opening quote up to end for the closing quote, and an empty token ''
    // fails. Examples: 'N' gives 3, 'N.L3' gives 6 and 'X' gives 0.
    const char* close = static_cast<const char*>(std::memchr(text + 1, '\'', static_cast<size_t>(end - text - 1)));
    if (!close || close == text + 1) return 0;
    const char* p = text + 1;
    const size_t length = static_cast<size_t>(close - text) + 1;
    if (Upper(*p++) != 'N') return 0;
    if (p == close) return length;
    if (*p == '.') ++p;
    // A line, range or slot letter must follow; what comes after its digits
    // is not examined.
    if (p == close || (Upper(*p) != 'L' && Upper(*p) != 'R' && Upper(*p) != 'S')) return 0;
    return length;
}

}  // namespace

// An empty table gives 0, the same as a table of one row.
uint32_t UserLastRowIndex() {
    const uint32_t capacity = UserTableCapacity();
    return capacity ? capacity - 1 : 0;
}
uint16_t UserFirstId() { return 1; }
// Ids run from 1 to the capacity, so a table of 500 rows has ids 1..500.
uint16_t UserMaxId() { return static_cast<uint16_t>(UserTableCapacity()); }
uint32_t UserPrefFirstRowIndex() { return 0; }
uint32_t UserPrefLastRowIndex() {
    const uint32_t capacity = UserPrefTableCapacity();
    return capacity ? capacity - 1 : 0;
}
uint16_t UserPrefFirstId() { return 1; }
uint16_t UserPrefMaxId() { return static_cast<uint16_t>(UserPrefTableCapacity()); }

// Returns kBadParam for a null out pointer and kTableNotPresent when the table is absent; the
// stamp is written only on kOk.
int UserGetTableStamp(uint32_t* stamp) {
    if (!stamp) return kBadParam;
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    *stamp = table->GetStamp();
    return kOk;
}

int UserPrefGetTableStamp(uint32_t* stamp) {
    if (!stamp) return kBadParam;
    CTabConfClass* table = UserPrefTable();
    if (!table) return kTableNotPresent;
    *stamp = table->GetStamp();
    return kOk;
}

bool UserIsEnabledToInterface(const char* name, uint32_t interface) {
    const cUserRecord* user = UsedRowByName(name);
    return user && UserRowHasService(*user, interface);
}

// Resolves the id to a name and then looks the name up again, so both steps must succeed for a
// true result.
bool UserIdIsEnabledToInterface(uint16_t userId, uint32_t interface) {
    char name[33] = {};
    return UserNameById(userId, name) == kOk && UserIsEnabledToInterface(name, interface);
}

// True when the user row itself uses the list, or else when the preference row with the same id
// does; a row index past the capacity gives false.
bool UserUsesList(uint32_t row, uint32_t listId) {
    CTabConfClass* table = UserTable();
    if (!table || row >= table->GetCapacity()) return false;
    if (table->RowUsesList(row, listId)) return true;
    uint32_t prefRow = 0;
    CTabConfClass* prefs = UserPrefTable();
    if (!prefs || !UserPrefFind(UserRowAt(*table, row)->id, &prefRow)) return false;
    return prefs->RowUsesList(prefRow, listId);
}

// Scans the first count rows and returns the first used SIP server row whose fixed local port
// equals port; userId may be null when only the test is wanted.
bool UserIdBySipLocPort(uint16_t port, uint16_t* userId) {
    CTabConfClass* table = UserTable();
    for (uint32_t i = 0; table && i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& user = *UserRowAt(*table, i);
        if (user.used != 1 || user.sipType != kSipTypeServer || !RecKind2WordEquals(user.sipLocport, port))
            continue;
        if (userId) *userId = user.id;
        return true;
    }
    return false;
}

// Takes the lowest and highest fixed local port over the used rows and skips other kinds. With
// ports 5070 and 5060 the range is 5060..5070 and the result is true; with no fixed port both
// outputs are 0 and the result is false.
bool UserSipLocPortRange(uint16_t* lowest, uint16_t* highest) {
    uint16_t low = 0;
    uint16_t high = 0;
    bool first = true;
    CTabConfClass* table = UserTable();
    for (uint32_t i = 0; table && i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& user = *UserRowAt(*table, i);
        if (user.used != 1 || user.sipLocport[0] != kLocPortFixed) continue;
        const uint16_t port = LocPortOf(user);
        if (first || port < low) low = port;
        if (first || port > high) high = port;
        first = false;
    }
    if (lowest) *lowest = low;
    if (highest) *highest = high;
    return low != 0 && high != 0;
}

bool UserHasPotsPort(const char* name) {
    const cUserRecord* user = UsedRowByName(name);
    // Needs an active row with a CTI port. The port's mode parameter is read as one byte and must
    // be POTS or VPOTS.
    if (!user || !UserRowIsActive(*user) || user->ctip == 0) return false;
    uint8_t mode = 0;
    uint32_t length = sizeof mode;
    if (CtiPortGetParamByNumber(user->ctip, kCtiPortMode, &mode, &length) != CFG_SUCCESS) return false;
    return mode == kModePots || mode == kModeVpots;
}

bool UserIsSipPhone(const char* name) {
    const cUserRecord* user = UsedRowByName(name);
    return user && UserRowIsActive(*user) && user->sip == 1 && user->sipType == kSipTypePhone;
}

int UserAddrbookPrivMaxById(uint16_t userId, uint16_t* value) {
    if (!UserTable()) return kTableNotPresent;
    uint32_t row = 0;
    // A missing table and a failed id lookup are reported before a null value pointer, which gives
    // kBadPointer; sizeof *value does not read through the pointer.
    const int rc = UserRowOfUserId(userId, &row);
    if (rc != kOk) return rc;
    uint32_t length = sizeof *value;
    return value ? TabGetParam(kUserTableId, row, kAddrbookPrivMax, value, &length) : kBadPointer;
}

uint8_t UserCtiRoleByName(const char* name) {
    const cUserRecord* user = UsedRowByName(name);
    return user ? user->ctiRole : 0;
}

const char* UserCtiRoleNameByName(const char* name) { return UserCtiRoleName(UserCtiRoleByName(name)); }

bool UserHasPathRights(const char* name, const char* path) {
    if (!name || !path) return false;
    uint16_t level = 0;
    // Asks for the rights value kReadWriteRights on the path; the level that comes back is not
    // used.
    return HttpCheckPathRights(path, name, kReadWriteRights, &level, nullptr) == kOk;
}

bool UserHasSmsRights(const char* name) { return UserHasPathRights(name, "/sys/sms/"); }

// Accepts a valid TON and NPI together with one of these: the any-number form, the hash form with
// TON and NPI both 255, a non-empty all-digit text, or digits mixed with macro tokens. Empty
// digits skip the loop and return kOk. Example: 12'N.L3'4 passes, 12X fails on the X, and a quote
// without a closing quote also fails.
int UserCheckNumberText(const cPartyNumber* number) {
    if (!number || !KwIsValidTon(number->ton) || !KwIsValidNpi(number->npi)) return kBadValue;
    if (number->IsAny() || (number->IsHash() && number->ton == 255 && number->npi == 255)) return kOk;
    const char* digits = number->digits;
    const char* end = digits + strnlen(digits, sizeof number->digits);
    if (end > digits && std::all_of(digits, end, IsDigit)) return kOk;
    for (const char* p = digits; p < end;) {
        if (IsDigit(*p)) {
            ++p;
            continue;
        }
        const size_t token = *p == '\'' ? MacroTokenLength(p, end) : 0;
        if (token == 0) return kBadValue;
        p += token;
    }
    return kOk;
}

// Replaces each occurrence of keyword, compared without regard to ASCII letter case, by N from
// left to right; with keyword abc, 1ABC2abc becomes 1N2N. The extra byte in in terminates a field
// that fills its size. The result never grows, and the copy back keeps a terminating zero.
int UserNumberMacroReduce(cPartyNumber* number, const char* keyword) {
    if (!number || !keyword || !*keyword) return kBadValue;
    char in[sizeof number->digits + 1] = {};
    std::memcpy(in, number->digits, sizeof number->digits);
    char out[sizeof in] = {};
    const size_t keyLength = std::strlen(keyword);
    size_t n = 0;
    for (const char* p = in; *p;) {
        if (StartsNoCase(p, keyword, keyLength)) {
            out[n++] = 'N';
            p += keyLength;
        } else {
            out[n++] = *p++;
        }
    }
    std::memset(number->digits, 0, sizeof number->digits);
    std::memcpy(number->digits, out, std::min(n, sizeof number->digits - 1));
    return kOk;
}

// False for null or for any kind other than fixed; the stored word is compared in host byte order.
bool RecKind2WordEquals(const uint8_t* record, uint16_t value) {
    if (!record || record[0] != kLocPortFixed) return false;
    uint16_t stored = 0;
    std::memcpy(&stored, record + 1, sizeof stored);
    return stored == value;
}

// The built-in rows are recognised by name through UserNameIs.
bool UserRowIsAdmin(const cUserRecord& row) { return UserNameIs(row.user, "admin"); }
bool UserRowIsGuest(const cUserRecord& row) { return UserNameIs(row.user, "guest"); }
bool UserRowIsSuper(const cUserRecord& row) { return UserNameIs(row.user, "super"); }
