// The IAX-NUMBER and SIP-NUMBER of the users: their uniqueness among the
// users and their registration in the IAX and SIP number tables.
#include <cstdint>
#include <cstring>

#include "common/result_codes.h"
#include "users/user_internal.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

using namespace users;

namespace {

// Kind 1 in the IAX and SIP number tables is a user's main number.
constexpr uint8_t kMainNumber = 1;

// The IAX and SIP variants: flag, number and the number table.
struct cGateway {
    // Member pointers select the user's flag and number, so one routine serves both IAX and SIP.
    uint8_t cUserRecord::*flag;
    cPartyNumber cUserRecord::*number;
    bool (*exists)(const cPartyNumber*, uint8_t, uint32_t*);
    int (*add)(const cPartyNumber*, uint8_t, uint32_t*);
    int (*setName)(uint32_t, const char*);
    int (*remove)(const cPartyNumber*, uint8_t);
};
constexpr cGateway kIax = {&cUserRecord::iax, &cUserRecord::iaxNumber, CtiIaxNumberExists,
                           CtiIaxAddNumber, CtiIaxSetUserName, CtiIaxDeleteNumber};
constexpr cGateway kSip = {&cUserRecord::sip, &cUserRecord::sipNumber, CtiSipNumberExists,
                           CtiSipAddNumber, CtiSipSetUserName, CtiSipDeleteNumber};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The 23 bytes compared with letters in either case taken as equal.
bool SameNumber(const cPartyNumber& a, const cPartyNumber& b) {
    // Every byte of the number is compared, the letter case of A to Z folded, not only its digits.
    const char* x = reinterpret_cast<const char*>(&a);
    const char* y = reinterpret_cast<const char*>(&b);
    for (size_t i = 0; i < sizeof(cPartyNumber); ++i)
        if (Lower(x[i]) != Lower(y[i])) return false;
    return true;
}

int CheckUnique(const cGateway& g, uint32_t skipRow, const cPartyNumber* number, uint32_t* other) {
    if (!number) return kBadPointer;
    // An "any" number never conflicts with anyone.
    if (number->IsAny()) return kOk;
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    for (uint32_t i = 0; i < UserDomainOf(*table)->count; ++i) {
        // skipRow leaves out the row being edited; a row past the count skips nothing.
        if (i == skipRow) continue;
        const cUserRecord& u = *UserRowAt(*table, i);
        const cPartyNumber& own = u.*g.number;
        // Unused rows and users with an "any" number are never duplicates.
        if (u.used != 1 || own.IsAny() || !SameNumber(own, *number)) continue;
        if (other) *other = i;
        // The first duplicate in row order is reported through other.
        return kDuplicated;
    }
    return kOk;
}

int CheckUniqueName(const cGateway& g, uint32_t skipRow, const cPartyNumber* number, char* buffer,
                    uint32_t length) {
    uint32_t other = 0;
    const int rc = CheckUnique(g, skipRow, number, &other);
    // The other user's name is filled in only for a duplicate and a buffer over 32 bytes.
    if (rc == kDuplicated && buffer && length > 32) UserNameByIndex(other, buffer);
    return rc;
}

// The row of a registration, and whether its user may have a number.
const cUserRecord* RowOf(uint32_t row) {
    CTabConfClass* table = UserTable();
    if (!table || row >= table->GetCapacity()) return nullptr;
    return UserRowAt(*table, row);
}

// The byte tests first: a sweep asks this of every user.
bool Qualifies(const cGateway& g, const cUserRecord& u) {
    // Cheap byte tests come before the name compares: IAX or SIP flag 1, active, a set number, not
    // super or guest.
    return u.*g.flag == 1 && UserRowIsActive(u) && !(u.*g.number).IsAny() && !UserNameIs(u.user, "super") &&
           !UserNameIs(u.user, "guest");
}

int Add(const cGateway& g, uint32_t row) {
    const cUserRecord* u = RowOf(row);
    if (!u) return kBadIndex;
    if (!Qualifies(g, *u)) return kConflict;
    // A copy of the number is handed to the table calls.
    const cPartyNumber number = u->*g.number;
    uint32_t added = 0;
    const int rc = g.add(&number, kMainNumber, &added);
    if (rc != kOk) return rc;
    char name[sizeof u->user];
    std::memcpy(name, u->user, sizeof name);
    name[sizeof name - 1] = '\0';
    const int named = g.setName(added, name);
    // If naming the new table row fails, the number is deleted again so no nameless entry stays;
    // the naming result is returned.
    if (named != kOk) g.remove(&number, kMainNumber);
    return named;
}

// The row whose number is being removed: the refill that the removal may
// start (a full table that gets room) must not give the number back to it.
constexpr uint32_t kNoRow = UINT32_MAX;
// Saved and restored around each removal, so nested removals keep the outer row excluded
// afterwards.
uint32_t leavingRow = kNoRow;

int Remove(const cGateway& g, uint32_t row) {
    const cUserRecord* u = RowOf(row);
    if (!u) return kBadIndex;
    // Unused rows and rows with an "any" number have nothing registered and give kConflict.
    if (u->used != 1 || (u->*g.number).IsAny()) return kConflict;
    const cPartyNumber number = u->*g.number;
    const uint32_t outer = leavingRow;
    leavingRow = row;
    const int rc = g.remove(&number, kMainNumber);
    leavingRow = outer;
    return rc;
}

int AddAll(const cGateway& g) {
    CTabConfClass* table = UserTable();
    // Every row is tried; rows that do not qualify give kConflict from Add, which is ignored.
    for (uint32_t i = 0; table && i < UserDomainOf(*table)->count; ++i) Add(g, i);
    return kOk;
}

int Sweep(const cGateway& g) {
    CTabConfClass* table = UserTable();
    for (uint32_t i = 0; table && i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& u = *UserRowAt(*table, i);
        if (i == leavingRow || !Qualifies(g, u)) continue;
        const cPartyNumber number = u.*g.number;
        uint32_t at = 0;
        // A qualifying user whose main number is absent from the table is registered again; the
        // row being removed is skipped.
        if (!g.exists(&number, kMainNumber, &at)) Add(g, i);
    }
    return kOk;
}

}  // namespace

int UserCheckIaxNumberUnique(uint32_t skipRow, const cPartyNumber* number, uint32_t* other) {
    return CheckUnique(kIax, skipRow, number, other);
}
int UserCheckSipNumberUnique(uint32_t skipRow, const cPartyNumber* number, uint32_t* other) {
    return CheckUnique(kSip, skipRow, number, other);
}
int UserCheckIaxNumberUniqueName(uint32_t skipRow, const cPartyNumber* number, char* buffer, uint32_t length) {
    return CheckUniqueName(kIax, skipRow, number, buffer, length);
}
int UserCheckSipNumberUniqueName(uint32_t skipRow, const cPartyNumber* number, char* buffer, uint32_t length) {
    return CheckUniqueName(kSip, skipRow, number, buffer, length);
}

int UserIaxNumberAdd(uint32_t row) { return Add(kIax, row); }
int UserSipNumberAdd(uint32_t row) { return Add(kSip, row); }
int UserIaxNumberRemove(uint32_t row) { return Remove(kIax, row); }
int UserSipNumberRemove(uint32_t row) { return Remove(kSip, row); }
int UserIaxNumbersAddAll() { return AddAll(kIax); }
int UserSipNumbersAddAll() { return AddAll(kSip); }
// Sweep A is the IAX variant.
int UserSweepRowsA() { return Sweep(kIax); }
// Sweep B is the SIP variant.
int UserSweepRowsB() { return Sweep(kSip); }
