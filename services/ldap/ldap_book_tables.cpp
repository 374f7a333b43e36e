// The LDAP address books (4172) and the rights of users on them (4174):
// sorted rows at the front of the pointer array, a kept row count, names
// compared without regard to case; and the effective rights of a user.
#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/tab_conf_class.h"
#include "services/common/sorted_rows.h"
#include "services/ldap/ldap_tables.h"
#include "services/srv_service.h"
#include "users/user_service.h"

namespace {

using srvrows::CopyText;
using srvrows::CheckLength;
using srvrows::FieldText;
using srvrows::RowAt;
using srvrows::Table;

// Book ids run 1..kMaxId. This value also bounds the per-id loops of NextFreeId and of user
// management.
constexpr uint16_t kMaxId = 128;
// grants value of a fresh or reset rights row, so a cleared row is not all zeros.
constexpr uint8_t kFreshGrants = 2;

constexpr char kAnonymous[] = "anonymous";
constexpr char kAnyAuthenticated[] = "any-authenticated";
constexpr char kUsersDn[] = "dc=users,dc=addressBooks";

// Comparator for Search and Insert: a row's name against a key, ignoring case.
int CompareBook(const uint8_t* a, const char* key) {
    char text[34];
    FieldText(reinterpret_cast<const CLdapAddrBookEntry*>(a)->name, text);
    return TxtCompareNoCase(text, key);
}

struct GrantKey {
    uint16_t id;
    const char* user;
};

// Orders by book id, then by user ignoring case. All rows of one book therefore lie together, and
// a forward scan meets the lowest position of a book first.
int CompareGrant(const uint8_t* a, const GrantKey& key) {
    const auto* r = reinterpret_cast<const CLdapUserGrantEntry*>(a);
    if (r->bookId != key.id) return r->bookId < key.id ? -1 : 1;
    char text[34];
    FieldText(r->user, text);
    return TxtCompareNoCase(text, key.user);
}

// BookBefore and GrantBefore turn row b into a key so that SortLoaded can reuse the key
// comparators.
bool BookBefore(const uint8_t* a, const uint8_t* b) {
    char text[34];
    FieldText(reinterpret_cast<const CLdapAddrBookEntry*>(b)->name, text);
    return CompareBook(a, text) < 0;
}
bool GrantBefore(const uint8_t* a, const uint8_t* b) {
    const auto* r = reinterpret_cast<const CLdapUserGrantEntry*>(b);
    char text[34];
    FieldText(r->user, text);
    return CompareGrant(a, GrantKey{r->bookId, text}) < 0;
}

bool BookUsed(CTabConfClass& t, uint32_t row) {
    const auto* r = RowAt<CLdapAddrBookEntry>(t, row);
    // A book row is used when its id is nonzero and its index is below kLdapBookRows. A grant row
    // is used the same way when its bookId is nonzero.
    return row < kLdapBookRows && r && r->id != 0;
}
bool GrantUsed(CTabConfClass& t, uint32_t row) {
    const auto* r = RowAt<CLdapUserGrantEntry>(t, row);
    return row < kLdapGrantRows && r && r->bookId != 0;
}

void ResetGrant(CLdapUserGrantEntry* r) {
    std::memset(r, 0, sizeof *r);
    r->grants = kFreshGrants;
}

// Every change of either table counts as a change of both.
void Changed(CTabConfClass& t) {
    t.OnTableChanged();
    t.SyncLinkedTable();
}

// ---- hooks ----

// Names and ids of the books change only through their operations.
CfgError BookSetParam(CTabConfClass& t, uint32_t, uint16_t id, void* data, uint32_t* length) {
    // The length check still runs, so a wrong length gets its own error; any well-formed write is
    // then refused.
    if (const CfgError e = CheckLength(t, id, data, length)) return e;
    return CFG_INVALID_PARAM_ID;
}

CfgError GrantSetParam(CTabConfClass& t, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (const CfgError e = CheckLength(t, id, data, length)) return e;
    // Only id 3, the grants byte, can be written. On the book named "system", admin's row is
    // read-only, and values with bit 8 or 16 set are refused for other users.
    if (id != 3) return CFG_INVALID_PARAM_ID;
    const uint8_t value = *static_cast<const uint8_t*>(data);
    if (!LdapIsValidGrants(value)) return CFG_OUT_OF_RANGE;
    const auto* r = RowAt<CLdapUserGrantEntry>(t, row);
    if (r && LdapBookIsSystem(r->bookId)) {
        char user[34];
        FieldText(r->user, user);
        if (TxtEqualNoCase(user, "admin")) return CFG_READ_ONLY;
        if (value & (8 | 16)) return CFG_OUT_OF_RANGE;
    }
    return t.CTabConfBlock::SetParam(row, id, data, length);
}

struct DefaultBook {
    uint16_t id;
    const char* name;
};
struct DefaultGrant {
    uint16_t id;
    const char* user;
    uint8_t grants;
};

// Defaults are taken by row index: rows 0..3 get books 1..4, and grant rows 0..9 follow this list.
// Book 4 gets only an any-authenticated row.
constexpr DefaultBook kDefaultBooks[] = {{1, "contacts"}, {2, "published"}, {3, "system"}, {4, "/"}};
constexpr DefaultGrant kDefaultGrants[] = {
    {1, "admin", 30},
    {2, "admin", 30},
    {3, "admin", 6},
    {1, kAnonymous, 0},
    {2, kAnonymous, 2},
    {3, kAnonymous, 0},
    {1, kAnyAuthenticated, 2},
    {2, kAnyAuthenticated, 2},
    {3, kAnyAuthenticated, 2},
    {4, kAnyAuthenticated, 2},
};

CfgError BookDefaults(CTabConfClass& t, uint32_t row) {
    auto* r = RowAt<CLdapAddrBookEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    std::memset(r, 0, sizeof *r);
    // Rows past the defaults stay zero with id 0, which makes them unused.
    if (row < std::size(kDefaultBooks)) {
        r->id = kDefaultBooks[row].id;
        CopyText(r->name, kDefaultBooks[row].name);
    }
    return CFG_SUCCESS;
}

CfgError GrantDefaults(CTabConfClass& t, uint32_t row) {
    auto* r = RowAt<CLdapUserGrantEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    ResetGrant(r);
    if (row < std::size(kDefaultGrants)) {
        r->bookId = kDefaultGrants[row].id;
        CopyText(r->user, kDefaultGrants[row].user);
        r->grants = kDefaultGrants[row].grants;
    }
    return CFG_SUCCESS;
}

CfgError BookAfterLoad(CTabConfClass& t) {
    srvrows::SortLoaded(t, BookUsed, BookBefore);
    return CFG_SUCCESS;
}
CfgError GrantAfterLoad(CTabConfClass& t) {
    srvrows::SortLoaded(t, GrantUsed, GrantBefore);
    return CFG_SUCCESS;
}
// Registered as afterAlloc, these run the same sorting as after a load.
void BookCount(CTabConfClass& t) { BookAfterLoad(t); }
void GrantCount(CTabConfClass& t) { GrantAfterLoad(t); }

// The file holds these small tables whole: every row is copied, then the
// used rows are counted and sorted.
CfgError LoadWhole(CTabConfClass& t, uint32_t recordSize, const uint8_t* data, uint32_t length,
                   CfgError (*sort)(CTabConfClass&)) {
    if (!data) return CFG_INVALID_POINTER;
    // The data must be exactly capacity × recordSize bytes with a matching record size. The
    // product is taken in 64 bits so it cannot wrap. Rows for which GetRow gives null are skipped.
    if (recordSize != t.GetRecordSize() || static_cast<uint64_t>(t.GetCapacity()) * recordSize != length)
        return CFG_INVALID_LENGTH;
    for (uint32_t row = 0; row < t.GetCapacity(); ++row)
        if (uint8_t* record = t.GetRow(row)) std::memcpy(record, data + static_cast<size_t>(row) * recordSize, recordSize);
    return sort(t);
}
CfgError BookLoad(CTabConfClass& t, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    return LoadWhole(t, recordSize, data, length, BookAfterLoad);
}
CfgError GrantLoad(CTabConfClass& t, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    return LoadWhole(t, recordSize, data, length, GrantAfterLoad);
}

// The deleteAllRows hook of both tables deliberately does nothing.
CfgError DeleteNothing(CTabConfClass&) { return CFG_SUCCESS; }

constexpr CTabClassHooks MakeHooks(CfgError (*setParam)(CTabConfClass&, uint32_t, uint16_t, void*, uint32_t*),
                                   bool (*used)(CTabConfClass&, uint32_t),
                                   CfgError (*defaults)(CTabConfClass&, uint32_t),
                                   CfgError (*afterLoad)(CTabConfClass&), void (*count)(CTabConfClass&),
                                   CfgError (*load)(CTabConfClass&, uint32_t, const uint8_t*, uint32_t)) {
    CTabClassHooks h{};
    h.setParam = setParam;
    h.isRowUsed = used;
    h.deleteAllRows = DeleteNothing;
    h.afterLoad = afterLoad;
    h.afterAlloc = count;
    h.setRowDefaults = defaults;
    // A full load and a row load use the same whole-table loader.
    h.loadAllRows = load;
    h.loadAll = load;
    return h;
}

constexpr CTabClassHooks kBookHooks = MakeHooks(BookSetParam, BookUsed, BookDefaults, BookAfterLoad, BookCount, BookLoad);
constexpr CTabClassHooks kGrantHooks =
    MakeHooks(GrantSetParam, GrantUsed, GrantDefaults, GrantAfterLoad, GrantCount, GrantLoad);

// Marks the ids of the kept rows and returns the lowest free one in 1..128, or 0 when all are
// taken. For example, kept ids 1, 2 and 4 give 3.
uint16_t NextFreeId(CTabConfClass& t) {
    bool taken[kMaxId + 1] = {};
    for (uint32_t r = 0; r < t.KeptCount(); ++r) {
        const uint16_t id = RowAt<CLdapAddrBookEntry>(t, r)->id;
        if (id <= kMaxId) taken[id] = true;
    }
    for (uint16_t id = 1; id <= kMaxId; ++id)
        if (!taken[id]) return id;
    return 0;
}

}  // namespace

void LdapRegisterBookHooks() {
    TabRegisterClassHooks(kLdapBookTable, &kBookHooks);
    TabRegisterClassHooks(kLdapGrantTable, &kGrantHooks);
}

void LdapRegisterTableHooks() {
    LdapRegisterBookHooks();
    LdapRegisterAccountHooks();
}

// ---- address books ----

int LdapBookFind(const char* name, uint32_t* position) {
    // The name is checked before the table is searched. An empty table gives kLdapBookMissing
    // without a search.
    if (const int e = LdapCheckBookName(name)) return e;
    CTabConfClass* t = Table(kLdapBookTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    uint32_t found = 0;
    if (t->KeptCount() == 0 || !srvrows::Search(*t, name, CompareBook, &found)) return kLdapBookMissing;
    if (position) *position = found;
    return CFG_SUCCESS;
}

bool LdapBookExists(const char* name) { return LdapBookFind(name, nullptr) == CFG_SUCCESS; }

int LdapBookFindById(uint16_t id, uint32_t* position) {
    CTabConfClass* t = Table(kLdapBookTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    for (uint32_t r = 0; r < t->KeptCount(); ++r)
        if (id != 0 && RowAt<CLdapAddrBookEntry>(*t, r)->id == id) {
            if (position) *position = r;
            return CFG_SUCCESS;
        }
    return kLdapBookMissing;
}

int LdapBookFindByDn(const char* dn, uint32_t* position) {
    CTabConfClass* t = Table(kLdapBookTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (!dn) return kLdapBookMissing;
    for (uint32_t r = 0; r < t->KeptCount(); ++r) {
        char name[34];
        FieldText(RowAt<CLdapAddrBookEntry>(*t, r)->name, name);
        char built[80];
        // Each book's DN is built in its non-personal form and compared with dn, ignoring case.
        // Books whose DN cannot be built are skipped. The scan is linear and the first match wins.
        if (LdapBuildBookDn(name, false, built, sizeof built) == CFG_SUCCESS && TxtEqualNoCase(built, dn)) {
            if (position) *position = r;
            return CFG_SUCCESS;
        }
    }
    return kLdapBookMissing;
}

int LdapBookIdAt(uint32_t position, uint16_t* id) {
    CTabConfClass* t = Table(kLdapBookTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    // A position past the kept rows fails before the output pointer is checked.
    if (position >= t->KeptCount()) return 133;
    if (!id) return CFG_INVALID_POINTER;
    *id = RowAt<CLdapAddrBookEntry>(*t, position)->id;
    return CFG_SUCCESS;
}

bool LdapBookIdExists(uint16_t id) { return LdapBookFindById(id, nullptr) == CFG_SUCCESS; }

int LdapBookAdd(const char* name, uint32_t* position) {
    CTabConfClass* t = Table(kLdapBookTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    // Capacity is checked before the name, so a full table reports full even for a bad name.
    if (t->KeptCount() >= t->GetCapacity()) return CFG_TABLE_FULL;
    if (const int e = LdapCheckBookName(name)) return e;
    if (LdapBookExists(name)) return kLdapBookExists;
    const uint16_t id = NextFreeId(*t);
    if (id == 0) return CFG_TABLE_FULL;
    // The new row is filled in at the first slot past the kept rows. srvrows::Insert then places
    // it by name, and the place it returns is the position reported.
    auto* r = RowAt<CLdapAddrBookEntry>(*t, t->KeptCount());
    if (!r) return CFG_INVALID_INDEX;
    std::memset(r, 0, sizeof *r);
    r->id = id;
    CopyText(r->name, name);
    const uint32_t place = srvrows::Insert(*t, name, CompareBook);
    Changed(*t);
    if (position) *position = place;
    return CFG_SUCCESS;
}

int LdapBookDeleteAt(uint32_t position) {
    CTabConfClass* t = Table(kLdapBookTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    if (position >= t->KeptCount()) return CFG_INVALID_INDEX;
    auto* r = RowAt<CLdapAddrBookEntry>(*t, position);
    char name[34];
    FieldText(r->name, name);
    // Books whose names LdapIsProtectedBook accepts cannot be deleted.
    if (LdapIsProtectedBook(name)) return kLdapBookProtected;
    std::memset(r, 0, sizeof *r);
    srvrows::Remove(*t, position);
    Changed(*t);
    return CFG_SUCCESS;
}

namespace {

// A found book with all its rights rows.
int DeleteBookAt(uint32_t position) {
    uint16_t id = 0;
    if (const int e = LdapBookIdAt(position, &id)) return e;
    if (LdapBookIdIsProtected(id)) return kLdapBookProtected;
    // Rights rows are removed before the book. A book with no rights rows makes this call report
    // missing, and that result is ignored.
    LdapGrantDeleteBook(id);
    return LdapBookDeleteAt(position);
}

}  // namespace

int LdapBookDelete(const char* name) {
    uint32_t position = 0;
    if (const int e = LdapBookFind(name, &position)) return e;
    return DeleteBookAt(position);
}

int LdapBookDeleteById(uint16_t id) {
    // Ids outside 1..128 are refused before searching.
    if (id == 0 || id > kMaxId) return kLdapBookMissing;
    uint32_t position = 0;
    if (const int e = LdapBookFindById(id, &position)) return e;
    return DeleteBookAt(position);
}

int LdapBookRename(uint32_t position, const char* name, uint32_t* newPosition) {
    CTabConfClass* t = Table(kLdapBookTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    if (position >= t->KeptCount()) return CFG_INVALID_INDEX;
    if (const int e = LdapCheckBookName(name)) return e;
    const CLdapAddrBookEntry old = *RowAt<CLdapAddrBookEntry>(*t, position);
    // A byte-identical name returns the old position unchanged. Any other name is looked up with
    // LdapBookExists, which ignores case.
    if (std::strncmp(old.name, name, sizeof old.name) == 0) {
        if (newPosition) *newPosition = position;
        return CFG_SUCCESS;
    }
    if (LdapBookExists(name)) return kLdapBookExists;
    // A rename deletes the row and adds a new one. The add assigns a fresh id, so the old id is
    // written back afterwards. This keeps the rights rows, which are keyed by id, attached to the
    // book.
    if (const int e = LdapBookDeleteAt(position)) return e;
    uint32_t added = 0;
    if (const int e = LdapBookAdd(name, &added)) return e;
    RowAt<CLdapAddrBookEntry>(*t, added)->id = old.id;
    Changed(*t);
    if (newPosition) *newPosition = added;
    return CFG_SUCCESS;
}

const char* LdapBookNameById(uint16_t id) {
    uint32_t position = 0;
    // An unknown id gives nullptr.
    if (LdapBookFindById(id, &position) != CFG_SUCCESS) return nullptr;
    const auto* r = RowAt<CLdapAddrBookEntry>(*Table(kLdapBookTable), position);
    // The name field always holds its NUL: names are stored at most 32 long.
    return strnlen(r->name, sizeof r->name) < sizeof r->name ? r->name : nullptr;
}

bool LdapBookIsSystem(uint16_t id) { return TxtEqualNoCase(LdapBookNameById(id), "system"); }
bool LdapBookIdIsProtected(uint16_t id) { return LdapIsProtectedBook(LdapBookNameById(id)); }
bool LdapBookNameIsProtected(const char* name) { return LdapIsProtectedBook(name); }

// ---- rights of users ----

int LdapGrantFind(uint16_t bookId, const char* user, uint32_t* position) {
    // An id out of range reports the book as missing, not the grant.
    if (bookId == 0 || bookId > kMaxId) return kLdapBookMissing;
    CTabConfClass* t = Table(kLdapGrantTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    uint32_t found = 0;
    if (!user || t->KeptCount() == 0 || !srvrows::Search(*t, GrantKey{bookId, user}, CompareGrant, &found))
        return kLdapGrantMissing;
    if (position) *position = found;
    return CFG_SUCCESS;
}

int LdapGrantFindFirstOfBook(uint16_t bookId, uint32_t* position) {
    if (bookId == 0 || bookId > kMaxId) return kLdapBookMissing;
    CTabConfClass* t = Table(kLdapGrantTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    for (uint32_t r = 0; r < t->KeptCount(); ++r)
        if (RowAt<CLdapUserGrantEntry>(*t, r)->bookId == bookId) {
            if (position) *position = r;
            return CFG_SUCCESS;
        }
    return kLdapGrantMissing;
}

int LdapGrantAdd(uint16_t bookId, const char* user, uint32_t* position) {
    CTabConfClass* t = Table(kLdapGrantTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    // A full table is reported before the book id or user is checked.
    if (t->KeptCount() >= t->GetCapacity()) return CFG_TABLE_FULL;
    if (bookId == 0 || bookId > kMaxId) return kLdapBookMissing;
    if (const int e = LdapCheckUserName(user)) return e;
    if (LdapGrantFind(bookId, user, nullptr) == CFG_SUCCESS) return kLdapGrantExists;
    char name[33] = {};
    // The two special users are stored in their fixed lowercase spelling. Any other user must
    // exist in the user table, and the name stored is the spelling UserNameByIndex returns, not
    // the caller's.
    if (TxtEqualNoCase(user, kAnonymous)) {
        std::memcpy(name, kAnonymous, sizeof kAnonymous);
    } else if (TxtEqualNoCase(user, kAnyAuthenticated)) {
        std::memcpy(name, kAnyAuthenticated, sizeof kAnyAuthenticated);
    } else {
        uint32_t index = 0;
        if (!UserFindByName(user, &index)) return 109;
        if (const int e = UserNameByIndex(index, name)) return e;
        // Forces a NUL within the 33-byte buffer.
        name[32] = '\0';
    }
    auto* r = RowAt<CLdapUserGrantEntry>(*t, t->KeptCount());
    if (!r) return CFG_INVALID_INDEX;
    ResetGrant(r);
    r->bookId = bookId;
    std::memcpy(r->user, name, sizeof r->user);
    const uint32_t place = srvrows::Insert(*t, GrantKey{bookId, name}, CompareGrant);
    Changed(*t);
    if (position) *position = place;
    return CFG_SUCCESS;
}

namespace {

int BookIdByName(const char* book, uint16_t* id) {
    uint32_t position = 0;
    if (const int e = LdapBookFind(book, &position)) return e;
    uint32_t length = sizeof *id;
    // Reads the book's field 1 into the id through TabGetParam.
    return TabGetParam(kLdapBookTable, position, 1, id, &length);
}

}  // namespace

int LdapGrantAddToBook(const char* book, const char* user, uint32_t* position) {
    uint16_t id = 0;
    if (const int e = BookIdByName(book, &id)) return e;
    return LdapGrantAdd(id, user, position);
}

int LdapGrantDeleteAt(uint32_t position) {
    CTabConfClass* t = Table(kLdapGrantTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    if (position >= t->KeptCount()) return CFG_INVALID_INDEX;
    // The row is reset before srvrows::Remove takes it out of the kept range.
    ResetGrant(RowAt<CLdapUserGrantEntry>(*t, position));
    srvrows::Remove(*t, position);
    Changed(*t);
    return CFG_SUCCESS;
}

int LdapGrantDelete(uint16_t bookId, const char* user) {
    uint32_t position = 0;
    if (const int e = LdapGrantFind(bookId, user, &position)) return e;
    return LdapGrantDeleteAt(position);
}

int LdapGrantDeleteFromBook(const char* book, const char* user) {
    uint16_t id = 0;
    if (const int e = BookIdByName(book, &id)) return e;
    return LdapGrantDelete(id, user);
}

// Deletes the first row of the book until none is left. A book with no rights rows gives
// kLdapGrantMissing.
int LdapGrantDeleteBook(uint16_t bookId) {
    uint32_t position = 0;
    if (const int e = LdapGrantFindFirstOfBook(bookId, &position)) return e;
    do {
        if (const int e = LdapGrantDeleteAt(position)) return e;
    } while (LdapGrantFindFirstOfBook(bookId, &position) == CFG_SUCCESS);
    return CFG_SUCCESS;
}

bool LdapGrantExists(const char* book, const char* user, uint32_t* position) {
    uint16_t id = 0;
    return BookIdByName(book, &id) == CFG_SUCCESS && LdapGrantFind(id, user, position) == CFG_SUCCESS;
}

int LdapGrantGetParam(const char* book, const char* user, uint16_t field, void* data, uint32_t* length) {
    uint32_t position = 0;
    // Any failure, including an unknown book or user, is reported as CFG_TABLE_NOT_PRESENT.
    if (!LdapGrantExists(book, user, &position) ||
        TabGetParam(kLdapGrantTable, position, field, data, length) != CFG_SUCCESS)
        return CFG_TABLE_NOT_PRESENT;
    return CFG_SUCCESS;
}

int LdapGrantSetParam(const char* book, const char* user, uint16_t field, void* data, uint32_t* length) {
    uint32_t position = 0;
    if (!LdapGrantExists(book, user, &position) ||
        TabSetParam(kLdapGrantTable, position, field, data, length) != CFG_SUCCESS)
        return CFG_TABLE_NOT_PRESENT;
    return CFG_SUCCESS;
}

// ---- effective rights ----

namespace {

// Result codes of the rights queries, separate from CfgError.
enum : int {
    kOk = 0,
    kBadDn = 2,
    kRefused = 3,
    kBadUser = 4,
    kNotEnabled = 5,
    kNoOutput = 6,
    kBadName = 7,
    kBookRefused = 8,
};

// The rights row of a user on a shared book: the user's own, else the row of
// any-authenticated, else the row of anonymous. Anonymous too takes the
// any-authenticated row of a book that has no anonymous row.
int GrantsOfBook(uint32_t bookPosition, const char* user, uint8_t* grants, uint32_t* row) {
    uint16_t id = 0;
    if (LdapBookIdAt(bookPosition, &id) != CFG_SUCCESS) return kNotEnabled;
    uint32_t position = 0;
    if (LdapGrantFind(id, user, &position) != CFG_SUCCESS &&
        LdapGrantFind(id, kAnyAuthenticated, &position) != CFG_SUCCESS &&
        LdapGrantFind(id, kAnonymous, &position) != CFG_SUCCESS)
        return kNotEnabled;
    uint32_t length = sizeof *grants;
    // Field 3 is the grants byte. A missing book, a missing row or a failed read all give
    // kNotEnabled.
    if (TabGetParam(kLdapGrantTable, position, 3, grants, &length) != CFG_SUCCESS) return kNotEnabled;
    if (row) *row = position;
    return kOk;
}

// The owner or admin on a personal book.
bool OwnsPersonalBook(const char* owner, const char* user) {
    // admin owns every personal book. Any other user owns only the book carrying their own name,
    // and only when UserLdapOwnAddrbookAllowed allows it.
    return TxtEqualNoCase(user, "admin") || (TxtEqualNoCase(owner, user) && UserLdapOwnAddrbookAllowed(user));
}

}  // namespace

int LdapGrantsForDn(const char* dn, const char* user, uint8_t* grants, uint32_t* row) {
    if (!dn) return kBadDn;
    if (!grants) return kNoOutput;
    if (LdapCheckUserName(user) != CFG_SUCCESS) return kBadUser;
    if (!UserLdapAllowed(user)) return kNotEnabled;
    // row receives a rights-row position only when GrantsOfBook decided the result. For fixed
    // answers it receives kLdapNoGrantRow, and on failure it is untouched.
    uint32_t decided = kLdapNoGrantRow;
    const bool anonymous = TxtEqualNoCase(user, kAnonymous);
    int result = kOk;
    char owner[34] = {};
    uint32_t position = 0;
    // Cases are tried in order. An empty DN gives 2, and the users DN gives 0 to anonymous and 2
    // to others. An invalid book DN is refused. A personal book gives 30 to its owner. A known
    // shared book uses its rights row. An unknown book refuses anonymous and gives 2 to others.
    if (dn[0] == '\0') {
        *grants = 2;
    } else if (TxtEqualNoCase(dn, kUsersDn)) {
        *grants = anonymous ? 0 : 2;
    } else if (LdapCheckBookDnText(dn) != CFG_SUCCESS) {
        return kBadDn;
    } else if (LdapPersonalBookName(dn, owner, sizeof owner)) {
        if (!OwnsPersonalBook(owner, user)) return kRefused;
        *grants = 30;
    } else if (LdapBookFindByDn(dn, &position) == CFG_SUCCESS) {
        result = GrantsOfBook(position, user, grants, &decided);
    } else if (anonymous) {
        return kRefused;
    } else {
        *grants = 2;
    }
    if (result == kOk && row) *row = decided;
    return result;
}

int LdapGrantsForBook(const char* name, bool personal, const char* user, uint8_t* grants, uint32_t* row) {
    if (!name) return kBadName;
    if (!grants) return kNoOutput;
    if (LdapCheckUserName(user) != CFG_SUCCESS) return kBadUser;
    if (!UserLdapAllowed(user)) return kNotEnabled;
    // A shared book name must pass LdapCheckBookName, while a personal one only has to be
    // non-empty.
    if (name[0] == '\0' || (!personal && LdapCheckBookName(name) != CFG_SUCCESS)) return kBadName;
    uint32_t decided = kLdapNoGrantRow;
    int result = kOk;
    uint32_t position = 0;
    // Same decisions as LdapGrantsForDn, but keyed by book name. Refusals give kBookRefused.
    if (personal) {
        if (!OwnsPersonalBook(name, user)) return kBookRefused;
        *grants = 30;
    } else if (LdapBookFind(name, &position) == CFG_SUCCESS) {
        result = GrantsOfBook(position, user, grants, &decided);
    } else if (TxtEqualNoCase(user, kAnonymous)) {
        return kBookRefused;
    } else {
        *grants = 2;
    }
    if (result == kOk && row) *row = decided;
    return result;
}

// ---- user management ----

void LdapRightsDeleteUser(const char* userName) {
    if (!userName || userName[0] == '\0' || !Table(kLdapGrantTable)) return;
    // Tries every id 1..128; each miss is simply ignored.
    for (uint16_t id = 1; id <= kMaxId; ++id) LdapGrantDelete(id, userName);
}

void LdapRightsCopyUser(const char* source, const char* userName) {
    // Copying to the same user, ignoring case, or between users that are not both in the user
    // table does nothing.
    if (!source || !userName || TxtEqualNoCase(source, userName)) return;
    if (!UserFindByName(source, nullptr) || !UserFindByName(userName, nullptr)) return;
    CTabConfClass* t = Table(kLdapGrantTable);
    if (!t) return;
    for (uint16_t id = 1; id <= kMaxId; ++id) {
        uint32_t from = 0;
        if (LdapGrantFind(id, source, &from) != CFG_SUCCESS) continue;
        // Stops at the first book that would need a row once the table is full. Books already
        // copied keep their new rows.
        if (t->KeptCount() >= t->GetCapacity()) return;
        const uint8_t grants = RowAt<CLdapUserGrantEntry>(*t, from)->grants;
        uint32_t to = 0;
        // grants are copied only when the add succeeds. A row the target user already has keeps
        // its own grants.
        if (LdapGrantAdd(id, userName, &to) == CFG_SUCCESS) RowAt<CLdapUserGrantEntry>(*t, to)->grants = grants;
    }
}
