// The lookups of users by id, index and name in their function form, the
// user-table fields read and written by name or id, and the row tests by
// row index and id.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "confdb/tab_manager.h"
#include "users/user_internal.h"
#include "users/user_service.h"

using namespace users;

namespace {

constexpr uint16_t kGroupParam = 5;
constexpr uint16_t kRealNameParam = 117;
constexpr uint16_t kCtiTrfaParam = 79;

// Returns false when there is no table or the row lies past the domain count; otherwise it
// compares the row's user name with the built-in name.
bool RowIs(uint32_t row, const char* builtIn) {
    CTabConfClass* table = UserTable();
    if (!table || row >= UserDomainOf(*table)->count) return false;
    return UserNameIs(UserRowAt(*table, row)->user, builtIn);
}

// True only for an active row whose preference field reads back kOk with the value 1.
bool CtiTrfaOf(const cUserRecord& user) {
    if (!UserRowIsActive(user)) return false;
    uint8_t value = 0;
    uint32_t length = sizeof value;
    return UserPrefGetField(user.id, kCtiTrfaParam, &value, &length) == kOk && value == 1;
}

// Used rows whose 16-bit field at an offset is not 0.
uint32_t CountWith(size_t offset) {
    CTabConfClass* table = UserTable();
    uint32_t n = 0;
    // A first byte of 1 marks a used row; memcpy reads the field without assuming that row +
    // offset is aligned.
    for (uint32_t i = 0; table && i < UserDomainOf(*table)->count; ++i) {
        const uint8_t* row = table->GetRow(i);
        uint16_t value = 0;
        std::memcpy(&value, row + offset, sizeof value);
        if (row[0] == 1 && value != 0) ++n;
    }
    return n;
}

// A failed row lookup passes its code through unchanged. All count entries are zeroed, but at most
// ten ids are read: count 4 asks for 8 bytes, while count 16 asks for 20 bytes and leaves entries
// 10 to 15 at 0.
int GroupsOfRow(int found, uint32_t row, uint16_t* groups, uint32_t count) {
    if (found != kOk) return found;
    if (!groups) return kBadPointer;
    std::fill(groups, groups + count, 0);
    uint32_t length = 2 * std::min<uint32_t>(count, 10);
    return TabGetParam(kUserTableId, row, kGroupParam, groups, &length);
}

}  // namespace

// Resolves the id to a name through the preferences, then the name to a row; any failure in either
// step becomes kNoUser.
int UserFindById(uint16_t userId, uint32_t* row) {
    char name[33] = {};
    if (UserPrefGetNameCopy(userId, name) != kOk) return kNoUser;
    return UserFindRowByName(name, row) == kOk ? kOk : kNoUser;
}

bool UserIdExists(uint16_t userId, uint32_t* row) { return UserRowOfUserId(userId, row) == kOk; }

// Returns nullptr for a missing table or an out-of-range row; otherwise it points into the table
// row itself.
const char* UserNamePtrByIndex(uint32_t row) {
    CTabConfClass* table = UserTable();
    if (!table || row >= UserDomainOf(*table)->count) return nullptr;
    return UserRowAt(*table, row)->user;
}

// Checks run in order table, range, then pointer, so a null userId with an out-of-range row
// reports kNoUser.
int UserGetIdByIndex(uint32_t row, uint16_t* userId) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    if (row >= UserDomainOf(*table)->count) return kNoUser;
    if (!userId) return kBadPointer;
    *userId = UserRowAt(*table, row)->id;
    return kOk;
}

int UserIdByIndex(uint32_t row, uint16_t* userId) { return UserGetIdByIndex(row, userId); }

int UserGetIdByName(const char* name, uint16_t* userId) {
    if (!name) return kBadPointer;
    uint32_t row = 0;
    const int rc = UserFindRowByName(name, &row);
    return rc != kOk ? rc : UserIdByIndex(row, userId);
}

int UserIdByName(const char* name, uint16_t* userId) { return UserGetIdByName(name, userId); }

// The name is written by UserNameByIndex, which receives no buffer size.
int UserNameById(uint16_t userId, char* buffer) {
    if (!UserTable()) return kTableNotPresent;
    uint32_t row = 0;
    const int rc = UserFindById(userId, &row);
    return rc != kOk ? rc : UserNameByIndex(row, buffer);
}

int UserRealNameByIndex(uint32_t row, char* buffer, uint32_t length) {
    if (!UserTable()) return kTableNotPresent;
    // length is taken by value, so any size TabGetParam writes back never reaches the caller.
    return TabGetParam(kUserTableId, row, kRealNameParam, buffer, &length);
}

int UserRealNameByName(const char* name, char* buffer, uint32_t length) {
    uint32_t row = 0;
    const int rc = UserFindRowByName(name, &row);
    return rc != kOk ? rc : UserRealNameByIndex(row, buffer, length);
}

int UserRealNameById(uint16_t userId, char* buffer, uint32_t length) {
    if (!UserTable()) return kTableNotPresent;
    uint32_t row = 0;
    const int rc = UserFindById(userId, &row);
    return rc != kOk ? rc : UserRealNameByIndex(row, buffer, length);
}

int UserGetGroupsByName(const char* name, uint16_t* groups, uint32_t count) {
    uint32_t row = 0;
    const int found = UserFindRowByName(name, &row);
    return GroupsOfRow(found, row, groups, count);
}

int UserGetGroupsById(uint16_t userId, uint16_t* groups, uint32_t count) {
    if (!UserTable()) return kTableNotPresent;
    uint32_t row = 0;
    const int found = UserFindById(userId, &row);
    return GroupsOfRow(found, row, groups, count);
}

int UserGetParamByName(const char* name, uint16_t paramId, void* buffer, uint32_t* length) {
    uint32_t row = 0;
    const int rc = UserFindRowByName(name, &row);
    return rc != kOk ? rc : TabGetParam(kUserTableId, row, paramId, buffer, length);
}

int UserGetParamById(uint16_t userId, uint16_t paramId, void* buffer, uint32_t* length) {
    if (!UserTable()) return kTableNotPresent;
    uint32_t row = 0;
    const int rc = UserFindById(userId, &row);
    return rc != kOk ? rc : TabGetParam(kUserTableId, row, paramId, buffer, length);
}

int UserSetParamByName(const char* name, uint16_t paramId, void* data, uint32_t* length) {
    uint32_t row = 0;
    const int rc = UserFindRowByName(name, &row);
    return rc != kOk ? rc : TabSetParam(kUserTableId, row, paramId, data, length);
}

// Port 0 never matches. The first used row holding the port wins, and row may be null when only
// the yes/no answer is wanted.
bool UserRowOfCtiPort(uint32_t port, uint32_t* row) {
    CTabConfClass* table = UserTable();
    if (!table || port == 0) return false;
    for (uint32_t i = 0; i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& u = *UserRowAt(*table, i);
        if (u.used != 1 || u.ctip != port) continue;
        if (row) *row = i;
        return true;
    }
    return false;
}

// Both maps are returned as raw pointers into the table domain, or nullptr when there is no table.
const uint16_t* UserCtiPortMap() {
    CTabConfClass* table = UserTable();
    return table ? UserDomainOf(*table)->portMap : nullptr;
}

const uint16_t* UserClusterMap() {
    CTabConfClass* table = UserTable();
    return table ? UserDomainOf(*table)->clusMap : nullptr;
}

bool UserIsAdminRow(uint32_t row) { return RowIs(row, "admin"); }
bool UserIsGuestRow(uint32_t row) { return RowIs(row, "guest"); }
bool UserIsSuperRow(uint32_t row) { return RowIs(row, "super"); }

bool UserIsSuperId(uint16_t userId) {
    uint32_t row = 0;
    return UserFindById(userId, &row) == kOk && UserIsSuperRow(row);
}

// Gives the same answer as UserIsSuperId.
bool UserRowTestOfUserId(uint16_t userId) { return UserIsSuperId(userId); }

// buffer is optional and receives the name only when the result is true.
bool UserCtiTrfaByIndex(uint32_t row, char* buffer) {
    CTabConfClass* table = UserTable();
    if (!table || row >= UserDomainOf(*table)->count) return false;
    const cUserRecord& user = *UserRowAt(*table, row);
    if (!CtiTrfaOf(user)) return false;
    if (buffer) UserNameByIndex(row, buffer);
    return true;
}

bool UserCtiTrfaByName(const char* name) {
    // "super" is refused before any lookup, as is a null name.
    if (!name || UserNameIs(name, "super")) return false;
    CTabConfClass* table = UserTable();
    uint32_t row = 0;
    return table && UserFindRowByName(name, &row) == kOk && CtiTrfaOf(*UserRowAt(*table, row));
}

uint32_t UserCountCtip() { return CountWith(offsetof(cUserRecord, ctip)); }
uint32_t UserCountClus() { return CountWith(offsetof(cUserRecord, clus)); }

int UserGetStampById(uint16_t userId, uint32_t* stamp) {
    if (!UserTable()) return kTableNotPresent;
    uint32_t row = 0;
    const int rc = UserFindById(userId, &row);
    return rc != kOk ? rc : UserGetRowStamp(row, stamp);
}

int UserCheckRealName(const char* text) {
    if (!text) return kBadValue;
    // strnlen stops at 33, so any text of 33 characters or more counts as 33 and fails the length
    // check.
    const size_t length = strnlen(text, 33);
    if (length == 0 || length > 32) return kBadLength;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 126) return kBadValue;
    }
    // Reserved words return 104 before the all-spaces test. "   " passes the printable check and
    // then fails at the all-spaces test with kBadValue.
    for (const char* reserved : {"N/A", "A", "ALL"})
        if (UserNameIs(text, reserved)) return 104;
    if (std::all_of(text, text + length, [](char c) { return c == ' '; })) return kBadValue;
    return kOk;
}
