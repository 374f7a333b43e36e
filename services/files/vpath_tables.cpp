// The virtual root, rights path and rights-by-user tables: sorted rows at the
// front of the pointer array, a kept row count, keys compared without regard
// to case.
#include "services/files/vpath_tables.h"

#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/tab_conf_class.h"
#include "services/common/sorted_rows.h"
#include "services/srv_service.h"
#include "users/user_service.h"

namespace vpath {
namespace {

using srvrows::CopyText;
using srvrows::CheckLength;
using srvrows::FieldText;
using srvrows::Insert;
using srvrows::Remove;
using srvrows::RowAt;
using srvrows::Search;
using srvrows::SortLoaded;
using srvrows::Table;

// The root table ids are tested by value in CheckRoot, which reserves a different root name in
// each of the two tables.
constexpr uint32_t kFtpRoots = 4133;
constexpr uint32_t kHttpRoots = 4136;
// Index 0 of both arrays is registered with the FTP hooks and index 1 with the HTTP hooks; the
// public functions below take either id as their table argument.
constexpr uint32_t kPathTables[] = {4134, 4137};
constexpr uint32_t kRightsTables[] = {4135, 4138};
// Path ids run from 1 to kMaxId. NextFreeId never hands out more than this, and a pathId of 0
// marks an unused path or rights row.
constexpr uint16_t kMaxId = 128;
// The rights value that ResetRights puts into every new or cleared rights row, before any default
// or copied value overrides it.
constexpr uint16_t kFreshRights = 17;

// The validation helpers return plain ints; this turns such a code into a CfgError so it can be
// returned unchanged.
constexpr CfgError Code(int code) { return static_cast<CfgError>(code); }
constexpr CfgError kUserMissing = Code(109);
constexpr CfgError kRootExists = Code(129);
constexpr CfgError kRootMissing = Code(130);
constexpr CfgError kRootReserved = Code(131);
constexpr CfgError kPathExists = Code(132);
constexpr CfgError kPathMissing = Code(133);
constexpr CfgError kEntryExists = Code(135);
constexpr CfgError kEntryMissing = Code(136);

// AddEntry accepts these two names without a user lookup and stores them in exactly this spelling.
// CheckAccess retries as kAnonymous, and RowOnPath falls back to kAnyAuthenticated for registered
// users.
constexpr char kAnonymous[] = "anonymous";
constexpr char kAnyAuthenticated[] = "any-authenticated";

// The row's virtualPath field is copied out through FieldText into a terminated buffer, then
// compared as a directory path. Search and Insert use the sign of the result to place the key
// among the kept rows.
int CompareRoot(const uint8_t* a, const char* key) {
    char text[34];
    FieldText(reinterpret_cast<const CVirtualRootEntry*>(a)->virtualPath, text);
    return ValCompareDirPaths(text, key);
}

int ComparePath(const uint8_t* a, const char* key) {
    char text[130];
    FieldText(reinterpret_cast<const CRightsPathEntry*>(a)->path, text);
    return ValCompareDirPaths(text, key);
}

// Rights rows are keyed by path id first and user name second, so all entries for one path sit
// next to each other.
struct RightsKey {
    uint16_t id;
    const char* user;
};

// Path ids are compared as numbers before the names are looked at. For example, key (2, "admin")
// sorts after a row (1, "zoe"). Names on the same id are compared case-insensitively.
int CompareRights(const uint8_t* a, const RightsKey& key) {
    const auto* r = reinterpret_cast<const CUserRightsEntry*>(a);
    if (r->pathId != key.id) return r->pathId < key.id ? -1 : 1;
    char text[34];
    FieldText(r->user, text);
    return TxtCompareNoCase(text, key.user);
}

// Path and rights tables pass linked = true so their linked table is synced as well. Root tables
// pass false and only get the change notice.
void Changed(CTabConfClass& t, bool linked) {
    t.OnTableChanged();
    if (linked) t.SyncLinkedTable();
}

// The whole row is zeroed first, so pathId and user are empty. Protocols 3 holds both bits tested
// in LookupShort, so a fresh row answers for prot 1, 2 and 3.
void ResetRights(CUserRightsEntry* r) {
    std::memset(r, 0, sizeof *r);
    r->rights = kFreshRights;
    r->recursive = 1;
    r->protocols = 3;
}

// The generic URL-directory check (at most 32 characters) runs first, and its code is returned as
// is. The exact "/" is refused only in the FTP root table. The reserved names are matched
// case-insensitively, for example "/SYS/" in the HTTP table.
CfgError CheckRoot(uint32_t table, const char* path) {
    const int checked = ValCheckUrlDir(path, 32);
    if (checked) return Code(checked);
    if (table == kFtpRoots && std::strcmp(path, "/") == 0) return CFG_OUT_OF_RANGE;
    if ((table == kFtpRoots && TxtEqualNoCase(path, "/sysdrives/")) ||
        (table == kHttpRoots && TxtEqualNoCase(path, "/sys/")))
        return kRootReserved;
    return CFG_SUCCESS;
}

// At most four bytes are copied into a zeroed uint32_t. A shorter value leaves the remaining bytes
// zero, and a longer one is cut to its first four bytes.
uint32_t ValueOf(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// ---- hooks ----

CfgError StoreChecked(CTabConfClass& t, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    // The qualified name calls the CTabConfBlock version directly, without virtual dispatch. It
    // runs only after a per-table hook has accepted the value.
    return t.CTabConfBlock::SetParam(row, id, data, length);
}

// Parameter 2 is never writable. Parameter 1 is a 0/1 flag that can be raised but not lowered on a
// used row. Parameter 3 must pass a directory-path check of up to 128 characters. Any other id
// goes straight to the store after the length check.
CfgError RootSetParam(CTabConfClass& t, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (const CfgError e = CheckLength(t, id, data, length)) return e;
    if (id == 2) return CFG_INVALID_PARAM_ID;
    if (id == 1) {
        const uint32_t value = ValueOf(data, *length);
        if (value > 1) return CFG_INVALID_VALUE;
        // A used root is only freed by its delete.
        const auto* r = RowAt<CVirtualRootEntry>(t, row);
        if (r && r->used == 1 && value == 0) return CFG_INVALID_VALUE;
    }
    if (id == 3) {
        char text[130] = {};
        // At most 129 bytes go into the zeroed 130-byte buffer, so the text handed to
        // ValCheckDirPath always ends in a zero, even when the value is longer.
        std::memcpy(text, data, *length < 129 ? *length : 129);
        if (const int e = ValCheckDirPath(text, 128, true)) return Code(e);
    }
    return StoreChecked(t, row, id, data, length);
}

// Once the length check passes, every parameter id is refused, so no field of a path row can be
// written through this hook.
CfgError PathSetParam(CTabConfClass& t, uint32_t, uint16_t id, void* data, uint32_t* length) {
    if (const CfgError e = CheckLength(t, id, data, length)) return e;
    return CFG_INVALID_PARAM_ID;
}

// The value is read before the switch even for ids that ignore it. Ids 1 and 2 are refused. 3 must
// fit in 0..255, 4 must be 0 or 1, and 5 must be 1..3. Any higher id is stored unchecked.
CfgError RightsSetParam(CTabConfClass& t, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (const CfgError e = CheckLength(t, id, data, length)) return e;
    const uint32_t value = ValueOf(data, *length);
    switch (id) {
    case 1:
    case 2:
        return CFG_INVALID_PARAM_ID;
    case 3:
        if (value > 255) return CFG_OUT_OF_RANGE;
        break;
    case 4:
        if (value > 1) return CFG_INVALID_VALUE;
        break;
    case 5:
        if (value < 1 || value > 3) return CFG_OUT_OF_RANGE;
        break;
    default:
        break;
    }
    return StoreChecked(t, row, id, data, length);
}

// A root row counts as used only below row 64 and with its used flag exactly 1.
bool RootUsed(CTabConfClass& t, uint32_t row) {
    const auto* r = RowAt<CVirtualRootEntry>(t, row);
    return row < 64 && r && r->used == 1;
}
// A path row counts as used below row kMaxId with a nonzero pathId. A rights row (next) has the
// same test with a limit of row 1000.
bool PathUsed(CTabConfClass& t, uint32_t row) {
    const auto* r = RowAt<CRightsPathEntry>(t, row);
    return row < kMaxId && r && r->pathId != 0;
}
bool RightsUsed(CTabConfClass& t, uint32_t row) {
    const auto* r = RowAt<CUserRightsEntry>(t, row);
    return row < 1000 && r && r->pathId != 0;
}

// Used as the deleteAllRows hook for all six tables: it changes nothing and reports success.
CfgError DeleteNothing(CTabConfClass&) { return CFG_SUCCESS; }

// Row b is turned into a text key and handed to CompareRoot, so sorting after load uses the same
// order as Search and Insert. PathBefore and RightsBefore do the same with their own comparisons.
bool RootBefore(const uint8_t* a, const uint8_t* b) {
    char text[34];
    FieldText(reinterpret_cast<const CVirtualRootEntry*>(b)->virtualPath, text);
    return CompareRoot(a, text) < 0;
}
bool PathBefore(const uint8_t* a, const uint8_t* b) {
    char text[130];
    FieldText(reinterpret_cast<const CRightsPathEntry*>(b)->path, text);
    return ComparePath(a, text) < 0;
}
bool RightsBefore(const uint8_t* a, const uint8_t* b) {
    const auto* r = reinterpret_cast<const CUserRightsEntry*>(b);
    char text[34];
    FieldText(r->user, text);
    return CompareRights(a, RightsKey{r->pathId, text}) < 0;
}

// The scan covers the whole capacity, not only kept rows. A stored "//" in the HTTP root table
// becomes "/" by cutting at index 1, and this happens before sorting so the row is ordered under
// its shortened name.
CfgError RootAfterLoad(CTabConfClass& t) {
    for (uint32_t row = 0; row < t.GetCapacity(); ++row) {
        auto* r = RowAt<CVirtualRootEntry>(t, row);
        if (t.GetBlockId() == kHttpRoots && r && std::strcmp(r->virtualPath, "//") == 0) r->virtualPath[1] = '\0';
    }
    SortLoaded(t, RootUsed, RootBefore);
    return CFG_SUCCESS;
}
CfgError PathAfterLoad(CTabConfClass& t) {
    SortLoaded(t, PathUsed, PathBefore);
    return CFG_SUCCESS;
}
CfgError RightsAfterLoad(CTabConfClass& t) {
    SortLoaded(t, RightsUsed, RightsBefore);
    return CFG_SUCCESS;
}

// Default rows of the servers, already in sort order.
struct DefaultRoot {
    const char* path;
    const char* real;
};
struct DefaultPath {
    uint16_t id;
    const char* path;
};
struct DefaultRights {
    uint16_t id;
    const char* user;
    uint16_t rights;
};

// Row index i of a fresh FTP root table takes entry i. The entries are in ascending path order, so
// they are already sorted.
constexpr DefaultRoot kFtpDefaultRoots[] = {
    {"/pub/", "C:\\USR\\PUB\\"}, {"/pub2/", "D:\\USR\\PUB\\"}, {"/usr/", "C:\\USR\\"}, {"/usr2/", "D:\\USR\\"}};
constexpr DefaultPath kFtpDefaultPaths[] = {{1, "/pub/"}, {2, "/pub2/"}, {3, "/sysdrives/"}, {4, "/usr/"}, {5, "/usr2/"}};
// Ordered by path id and then by user, which is the order CompareRights expects. Ids 1 to 5 match
// kFtpDefaultPaths.
constexpr DefaultRights kFtpDefaultRights[] = {{1, "admin", 255}, {1, "anonymous", 17}, {2, "admin", 255},
                                               {2, "anonymous", 17}, {3, "admin", 255}, {4, "admin", 255},
                                               {5, "admin", 255}};
// The HTTP root table has no default rows (HttpRootDefaults only zeroes), while its path and
// rights tables each get two.
constexpr DefaultPath kHttpDefaultPaths[] = {{1, "/sys/"}, {2, "/sys/pub/"}};
constexpr DefaultRights kHttpDefaultRights[] = {{1, "admin", 17}, {2, "anonymous", 1}};

// Every row is zeroed first. Rows 0 to 3 get a default pair with used = 1, and later rows stay
// unused. For example, row 2 becomes "/usr/" mapped to "C:\USR\", and row 4 stays empty.
CfgError FtpRootDefaults(CTabConfClass& t, uint32_t row) {
    auto* r = RowAt<CVirtualRootEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    std::memset(r, 0, sizeof *r);
    if (row < std::size(kFtpDefaultRoots)) {
        r->used = 1;
        CopyText(r->virtualPath, kFtpDefaultRoots[row].path);
        CopyText(r->realPath, kFtpDefaultRoots[row].real);
    }
    return CFG_SUCCESS;
}

CfgError HttpRootDefaults(CTabConfClass& t, uint32_t row) {
    auto* r = RowAt<CVirtualRootEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    std::memset(r, 0, sizeof *r);
    return CFG_SUCCESS;
}

// Rows below N get the listed id and path. Later rows keep pathId 0, which PathUsed reads as
// unused.
template <size_t N>
CfgError PathDefaults(CTabConfClass& t, uint32_t row, const DefaultPath (&rows)[N]) {
    auto* r = RowAt<CRightsPathEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    std::memset(r, 0, sizeof *r);
    if (row < N) {
        r->pathId = rows[row].id;
        CopyText(r->path, rows[row].path);
    }
    return CFG_SUCCESS;
}

// Every row first gets the ResetRights values. Rows at or past N keep pathId 0, so RightsUsed
// treats them as unused even though their rights, recursive and protocols fields are set.
template <size_t N>
CfgError RightsDefaults(CTabConfClass& t, uint32_t row, const DefaultRights (&rows)[N]) {
    auto* r = RowAt<CUserRightsEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    ResetRights(r);
    if (row < N) {
        r->pathId = rows[row].id;
        CopyText(r->user, rows[row].user);
        r->rights = rows[row].rights;
    }
    return CFG_SUCCESS;
}

CfgError FtpPathDefaults(CTabConfClass& t, uint32_t row) { return PathDefaults(t, row, kFtpDefaultPaths); }
CfgError HttpPathDefaults(CTabConfClass& t, uint32_t row) { return PathDefaults(t, row, kHttpDefaultPaths); }
CfgError FtpRightsDefaults(CTabConfClass& t, uint32_t row) { return RightsDefaults(t, row, kFtpDefaultRights); }
CfgError HttpRightsDefaults(CTabConfClass& t, uint32_t row) { return RightsDefaults(t, row, kHttpDefaultRights); }

// The row count of the defaults.
void RootCount(CTabConfClass& t) { RootAfterLoad(t); }
// These afterAlloc hooks rerun the after-load step, so freshly defaulted rows go through the same
// used test and ordering as loaded ones. The CfgError of that step is dropped.
void PathCount(CTabConfClass& t) { PathAfterLoad(t); }
void RightsCount(CTabConfClass& t) { RightsAfterLoad(t); }

// The FTP and HTTP hook sets of one table kind differ only in setRowDefaults. The other hooks are
// shared.
constexpr CTabClassHooks RootHooks(CfgError (*defaults)(CTabConfClass&, uint32_t)) {
    CTabClassHooks h{};
    h.setParam = RootSetParam;
    h.isRowUsed = RootUsed;
    h.deleteAllRows = DeleteNothing;
    h.afterLoad = RootAfterLoad;
    h.afterAlloc = RootCount;
    h.setRowDefaults = defaults;
    return h;
}
constexpr CTabClassHooks PathHooks(CfgError (*defaults)(CTabConfClass&, uint32_t)) {
    CTabClassHooks h{};
    h.setParam = PathSetParam;
    h.isRowUsed = PathUsed;
    h.deleteAllRows = DeleteNothing;
    h.afterLoad = PathAfterLoad;
    h.afterAlloc = PathCount;
    h.setRowDefaults = defaults;
    return h;
}
constexpr CTabClassHooks RightsHooks(CfgError (*defaults)(CTabConfClass&, uint32_t)) {
    CTabClassHooks h{};
    h.setParam = RightsSetParam;
    h.isRowUsed = RightsUsed;
    h.deleteAllRows = DeleteNothing;
    h.afterLoad = RightsAfterLoad;
    h.afterAlloc = RightsCount;
    h.setRowDefaults = defaults;
    return h;
}

// These are namespace-scope constexpr objects with static storage duration, so the addresses
// handed to TabRegisterClassHooks stay valid for the whole program.
constexpr CTabClassHooks kFtpRootHooks = RootHooks(FtpRootDefaults);
constexpr CTabClassHooks kHttpRootHooks = RootHooks(HttpRootDefaults);
constexpr CTabClassHooks kFtpPathHooks = PathHooks(FtpPathDefaults);
constexpr CTabClassHooks kHttpPathHooks = PathHooks(HttpPathDefaults);
constexpr CTabClassHooks kFtpRightsHooks = RightsHooks(FtpRightsDefaults);
constexpr CTabClassHooks kHttpRightsHooks = RightsHooks(HttpRightsDefaults);

}  // namespace

// All six tables are registered: FTP and HTTP for roots, rights paths and rights by user.
void RegisterTableHooks() {
    TabRegisterClassHooks(kFtpRoots, &kFtpRootHooks);
    TabRegisterClassHooks(kHttpRoots, &kHttpRootHooks);
    TabRegisterClassHooks(kPathTables[0], &kFtpPathHooks);
    TabRegisterClassHooks(kPathTables[1], &kHttpPathHooks);
    TabRegisterClassHooks(kRightsTables[0], &kFtpRightsHooks);
    TabRegisterClassHooks(kRightsTables[1], &kHttpRightsHooks);
}

// ---- virtual roots ----

CfgError FindRoot(uint32_t table, const char* path, uint32_t* row) {
    // The path is validated before the table is looked up, so a malformed path reports its
    // validation code rather than "missing". Callers pass a null row to test only for existence.
    if (const int e = ValCheckUrlDir(path, 32)) return Code(e);
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    uint32_t found = 0;
    if (!Search(*t, path, CompareRoot, &found)) return kRootMissing;
    if (row) *row = found;
    return CFG_SUCCESS;
}

// The checks run in a fixed order: table present, room left, valid and unreserved name, then no
// duplicate. The new row is written into the slot at index KeptCount, and Insert, keyed by the
// same path, returns the row it is reported under.
CfgError AddRoot(uint32_t table, const char* path, uint32_t* row) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() >= t->GetCapacity()) return CFG_TABLE_FULL;
    if (const CfgError e = CheckRoot(table, path)) return e;
    if (FindRoot(table, path, nullptr) == CFG_SUCCESS) return kRootExists;
    auto* r = RowAt<CVirtualRootEntry>(*t, t->KeptCount());
    if (!r) return CFG_INVALID_INDEX;
    std::memset(r, 0, sizeof *r);
    r->used = 1;
    // The slot was zeroed just before, so copying only the characters (at most 32) leaves the rest
    // of the field zero.
    std::memcpy(r->virtualPath, path, strnlen(path, 32));
    const uint32_t place = Insert(*t, path, CompareRoot);
    Changed(*t, false);
    if (row) *row = place;
    return CFG_SUCCESS;
}

// The row is zeroed before Remove, so the freed slot no longer passes RootUsed when the table is
// later sorted.
CfgError DeleteRootRow(uint32_t table, uint32_t row) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    if (row >= t->KeptCount()) return CFG_INVALID_INDEX;
    std::memset(t->GetRow(row), 0, sizeof(CVirtualRootEntry));
    Remove(*t, row);
    Changed(*t, false);
    return CFG_SUCCESS;
}

CfgError DeleteRoot(uint32_t table, const char* path) {
    uint32_t row = 0;
    if (const CfgError e = FindRoot(table, path, &row)) return e;
    return DeleteRootRow(table, row);
}

// The old row is copied out first, because DeleteRootRow zeroes it. A name that matches byte for
// byte within the field is treated as no change.
CfgError RenameRoot(uint32_t table, uint32_t row, const char* path, uint32_t* newRow) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    if (row >= t->KeptCount()) return CFG_INVALID_INDEX;
    if (const CfgError e = CheckRoot(table, path)) return e;
    const CVirtualRootEntry old = *RowAt<CVirtualRootEntry>(*t, row);
    if (std::strncmp(old.virtualPath, path, sizeof old.virtualPath) == 0) return CFG_SUCCESS;
    if (FindRoot(table, path, nullptr) == CFG_SUCCESS) return kRootExists;
    // The rename is a delete followed by an add, so the returned row can differ from the old one.
    // Only realPath is carried over; the used flag is set again by AddRoot.
    DeleteRootRow(table, row);
    uint32_t added = 0;
    if (const CfgError e = AddRoot(table, path, &added)) return e;
    std::memcpy(RowAt<CVirtualRootEntry>(*t, added)->realPath, old.realPath, sizeof old.realPath);
    // Notified a second time because AddRoot's notice came before realPath was restored.
    Changed(*t, false);
    if (newRow) *newRow = added;
    return CFG_SUCCESS;
}

// ---- rights paths ----

CfgError FindPath(uint32_t table, const char* path, uint32_t* row) {
    // Rights paths allow up to 128 characters, against 32 for virtual roots.
    if (const int e = ValCheckUrlPath(path, 128)) return Code(e);
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    uint32_t found = 0;
    if (!Search(*t, path, ComparePath, &found)) return kPathMissing;
    if (row) *row = found;
    return CFG_SUCCESS;
}

// This is a linear scan, since rows are sorted by path and not by id. An id of 0 never matches,
// even on a row whose pathId is 0.
CfgError FindPathById(uint32_t table, uint16_t id, uint32_t* row) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    for (uint32_t r = 0; r < t->KeptCount(); ++r)
        if (id != 0 && RowAt<CRightsPathEntry>(*t, r)->pathId == id) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    return kPathMissing;
}

// A row past the kept count reports the path as missing, and that check comes before the
// null-output check.
CfgError GetPathId(uint32_t table, uint32_t row, uint16_t* id) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (row >= t->KeptCount()) return kPathMissing;
    if (!id) return CFG_INVALID_POINTER;
    *id = RowAt<CRightsPathEntry>(*t, row)->pathId;
    return CFG_SUCCESS;
}

// Ids of kept rows up to kMaxId are marked taken, and the smallest free one from 1 is returned.
// For example, kept ids 1, 2 and 4 give 3. A return of 0 means all 128 are in use.
uint16_t NextFreeId(uint32_t table) {
    CTabConfClass* t = Table(table);
    if (!t) return 0;
    bool taken[kMaxId + 1] = {};
    for (uint32_t r = 0; r < t->KeptCount(); ++r) {
        const uint16_t id = RowAt<CRightsPathEntry>(*t, r)->pathId;
        if (id <= kMaxId) taken[id] = true;
    }
    for (uint16_t id = 1; id <= kMaxId; ++id)
        if (!taken[id]) return id;
    return 0;
}

// The row count is checked before the id pool. AddPath reports CFG_TABLE_FULL both when no slot is
// left and when all kMaxId ids are taken.
CfgError AddPath(uint32_t table, const char* path, uint32_t* row) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() >= t->GetCapacity()) return CFG_TABLE_FULL;
    if (const int e = ValCheckUrlPath(path, 128)) return Code(e);
    if (FindPath(table, path, nullptr) == CFG_SUCCESS) return kPathExists;
    const uint16_t id = NextFreeId(table);
    if (id == 0) return CFG_TABLE_FULL;
    auto* r = RowAt<CRightsPathEntry>(*t, t->KeptCount());
    if (!r) return CFG_INVALID_INDEX;
    std::memset(r, 0, sizeof *r);
    r->pathId = id;
    std::memcpy(r->path, path, strnlen(path, 128));
    const uint32_t place = Insert(*t, path, ComparePath);
    Changed(*t, true);
    if (row) *row = place;
    return CFG_SUCCESS;
}

// Only the path row goes; rights rows carrying its id stay. DeletePathWithRights and
// DeletePathByIdWithRights remove both.
CfgError DeletePathRow(uint32_t table, uint32_t row) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    if (row >= t->KeptCount()) return CFG_INVALID_INDEX;
    std::memset(t->GetRow(row), 0, sizeof(CRightsPathEntry));
    Remove(*t, row);
    Changed(*t, true);
    return CFG_SUCCESS;
}

CfgError RenamePath(uint32_t table, uint32_t row, const char* path, uint32_t* newRow) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    if (row >= t->KeptCount()) return CFG_INVALID_INDEX;
    if (const int e = ValCheckUrlPath(path, 128)) return Code(e);
    const CRightsPathEntry old = *RowAt<CRightsPathEntry>(*t, row);
    if (std::strncmp(old.path, path, sizeof old.path) == 0) return CFG_SUCCESS;
    if (FindPath(table, path, nullptr) == CFG_SUCCESS) return kPathExists;
    DeletePathRow(table, row);
    uint32_t added = 0;
    if (const CfgError e = AddPath(table, path, &added)) return e;
    // AddPath gave the row a fresh id. The old id is written back so the rights rows keyed by it
    // still belong to this path.
    RowAt<CRightsPathEntry>(*t, added)->pathId = old.pathId;
    Changed(*t, true);
    if (newRow) *newRow = added;
    return CFG_SUCCESS;
}

// ---- rights by user ----

CfgError FindEntry(uint32_t table, uint16_t id, const char* user, uint32_t* row) {
    // The id range is checked before the table, so an out-of-range id reports a missing path even
    // when the table is absent.
    if (id == 0 || id > kMaxId) return kPathMissing;
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (!user) return kEntryMissing;
    uint32_t found = 0;
    if (!Search(*t, RightsKey{id, user}, CompareRights, &found)) return kEntryMissing;
    if (row) *row = found;
    return CFG_SUCCESS;
}

// This is a linear scan in row order, and it returns the first kept row carrying the id.
CfgError FindEntryByPathId(uint32_t table, uint16_t id, uint32_t* row) {
    if (id == 0 || id > kMaxId) return kPathMissing;
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    for (uint32_t r = 0; r < t->KeptCount(); ++r)
        if (RowAt<CUserRightsEntry>(*t, r)->pathId == id) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    return kEntryMissing;
}

// The path id is only range-checked here; it is not looked up in any path table.
CfgError AddEntry(uint32_t table, uint16_t id, const char* user, uint32_t* row) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() >= t->GetCapacity()) return CFG_TABLE_FULL;
    if (id == 0 || id > kMaxId) return kPathMissing;
    if (const int e = ValCheckGraphicField(user, 32)) return Code(e);
    if (FindEntry(table, id, user, nullptr) == CFG_SUCCESS) return kEntryExists;
    // The stored name is canonical. The two special names keep the spellings of kAnonymous and
    // kAnyAuthenticated, and any other user is stored as UserNameByIndex returns it. The sort key
    // passed to Insert is this stored name, not the caller's text.
    char name[33] = {};
    if (TxtEqualNoCase(user, kAnonymous)) {
        std::memcpy(name, kAnonymous, sizeof kAnonymous);
    } else if (TxtEqualNoCase(user, kAnyAuthenticated)) {
        std::memcpy(name, kAnyAuthenticated, sizeof kAnyAuthenticated);
    } else {
        uint32_t index = 0;
        if (!UserFindByName(user, &index)) return kUserMissing;
        if (const int e = UserNameByIndex(index, name)) return Code(e);
        // This terminates the name at 32 characters whatever UserNameByIndex wrote.
        name[32] = '\0';
    }
    auto* r = RowAt<CUserRightsEntry>(*t, t->KeptCount());
    if (!r) return CFG_INVALID_INDEX;
    ResetRights(r);
    std::memcpy(r->user, name, sizeof r->user);
    r->pathId = id;
    const uint32_t place = Insert(*t, RightsKey{id, name}, CompareRights);
    Changed(*t, true);
    if (row) *row = place;
    return CFG_SUCCESS;
}

// The freed row gets the ResetRights values rather than plain zeros. Its pathId is still 0, so
// RightsUsed treats it as unused.
CfgError DeleteEntryRow(uint32_t table, uint32_t row) {
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    if (row >= t->KeptCount()) return CFG_INVALID_INDEX;
    ResetRights(RowAt<CUserRightsEntry>(*t, row));
    Remove(*t, row);
    Changed(*t, true);
    return CFG_SUCCESS;
}

CfgError DeleteEntry(uint32_t table, uint16_t id, const char* user) {
    uint32_t row = 0;
    if (const CfgError e = FindEntry(table, id, user, &row)) return e;
    return DeleteEntryRow(table, row);
}

// Each id from 1 to kMaxId is tried, and per-id failures such as "no entry" are ignored. Any
// non-empty name therefore reports success.
CfgError DeleteUser(uint32_t table, const char* user) {
    if (!user || user[0] == '\0') return CFG_INVALID_VALUE;
    for (uint16_t id = 1; id <= kMaxId; ++id) DeleteEntry(table, id, user);
    return CFG_SUCCESS;
}

// Only the first lookup's failure is returned, as "missing" when the id has no rows. After each
// delete the table is scanned again from row 0 until no row with the id is left.
CfgError DeleteByPathId(uint32_t table, uint16_t id) {
    uint32_t row = 0;
    if (const CfgError e = FindEntryByPathId(table, id, &row)) return e;
    do {
        if (const CfgError e = DeleteEntryRow(table, row)) return e;
    } while (FindEntryByPathId(table, id, &row) == CFG_SUCCESS);
    return CFG_SUCCESS;
}

CfgError CopyUserRights(uint32_t table, const char* user, const char* newUser) {
    // The names must differ ignoring case, and both must be known to the user service.
    if (!user || !newUser || TxtEqualNoCase(user, newUser)) return CFG_INVALID_VALUE;
    if (!UserFindByName(user, nullptr) || !UserFindByName(newUser, nullptr)) return kUserMissing;
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    for (uint16_t id = 1; id <= kMaxId; ++id) {
        uint32_t from = 0;
        if (FindEntry(table, id, user, &from) != CFG_SUCCESS) continue;
        // The room check comes before each copy. A full table stops the loop and returns
        // CFG_TABLE_FULL, keeping the copies already made.
        if (t->KeptCount() >= t->GetCapacity()) return CFG_TABLE_FULL;
        // The source row is copied out before AddEntry, because the insertion may change which row
        // sits at index from.
        const CUserRightsEntry source = *RowAt<CUserRightsEntry>(*t, from);
        uint32_t to = 0;
        // If AddEntry fails for an id, for example because the new user already has an entry
        // there, that id is skipped and the loop goes on.
        if (AddEntry(table, id, newUser, &to) != CFG_SUCCESS) continue;
        auto* r = RowAt<CUserRightsEntry>(*t, to);
        r->rights = source.rights;
        r->recursive = source.recursive;
        r->protocols = source.protocols;
    }
    return CFG_SUCCESS;
}

// ---- servers ----

CfgError DeletePathWithRights(uint32_t pathTable, uint32_t rightsTable, const char* path) {
    uint32_t row = 0;
    if (const CfgError e = FindPath(pathTable, path, &row)) return e;
    uint16_t id = 0;
    if (const CfgError e = GetPathId(pathTable, row, &id)) return e;
    if (Table(rightsTable)) DeleteByPathId(rightsTable, id);
    return DeletePathRow(pathTable, row);
}

CfgError DeletePathByIdWithRights(uint32_t pathTable, uint32_t rightsTable, uint16_t id) {
    // The range check gives the same kPathMissing that FindEntry would give for such an id.
    if (id == 0 || id > kMaxId) return kPathMissing;
    uint32_t row = 0;
    if (const CfgError e = FindPathById(pathTable, id, &row)) return e;
    if (Table(rightsTable)) DeleteByPathId(rightsTable, id);
    return DeletePathRow(pathTable, row);
}

namespace {

constexpr uint32_t kShortPath = 128;
constexpr uint32_t kLongPath = 260;

// Results of CheckAccess. kAccessNoPath means no rights path matched anywhere up the chain.
// kAccessNoRow means a path matched but no row applied to the user. Only these two trigger the
// anonymous retry.
enum : int {
    kAccessFound = 0,
    kAccessNoTable = 1,
    kAccessBadPath = 2,
    kAccessNoPath = 3,
    kAccessBadUser = 4,
    kAccessNoRow = 5,
    kAccessBadProt = 6,
    kAccessNoOutput = 7,
};

// The rights row of the user on one rights path: its own, else for a
// registered user the row of "any-authenticated".
bool RowOnPath(uint32_t rightsTable, uint16_t id, const char* user, uint32_t* row) {
    // The fallback needs the name to be known to the user service, so an unregistered name never
    // gets the any-authenticated row.
    if (FindEntry(rightsTable, id, user, row) == CFG_SUCCESS) return true;
    return UserFindByName(user, nullptr) && FindEntry(rightsTable, id, kAnyAuthenticated, row) == CFG_SUCCESS;
}

// One lookup over a path of at most 128 characters, from the path up to "/".
int LookupShort(uint32_t pathTable, uint32_t rightsTable, const char* path, const char* user, uint32_t prot,
                uint16_t* rights, uint32_t* found) {
    // Inputs are checked in this order, and the first failure decides the result. Outputs are
    // written only on kAccessFound.
    if (ValCheckUrlPath(path, kShortPath)) return kAccessBadPath;
    if (ValCheckGraphicField(user, 32)) return kAccessBadUser;
    if (prot < 1 || prot > 3) return kAccessBadProt;
    if (!rights) return kAccessNoOutput;
    // The candidate starts as the whole path and loses one component per pass. For example,
    // "/pub/a/b/" tries "/pub/a/b/", then "/pub/a/", "/pub/", and "/".
    char candidate[kShortPath + 1] = {};
    std::memcpy(candidate, path, strnlen(path, kShortPath));
    size_t n = std::strlen(candidate);
    bool anyPath = false;
    for (;;) {
        uint32_t pathRow = 0;
        uint16_t id = 0;
        if (FindPath(pathTable, candidate, &pathRow) == CFG_SUCCESS &&
            GetPathId(pathTable, pathRow, &id) == CFG_SUCCESS) {
            anyPath = true;
            uint32_t row = 0;
            // The deepest path with an applicable row decides the answer, even when the rights it
            // yields are 0. Shallower paths are not consulted.
            if (RowOnPath(rightsTable, id, user, &row)) {
                const auto* r = RowAt<CUserRightsEntry>(*Table(rightsTable), row);
                *found = row;
                const bool inherited = std::strcmp(candidate, path) != 0;
                // A row found on an ancestor grants nothing unless it is marked recursive. The
                // row's protocols must contain every bit of prot. For example, protocols 1 with
                // prot 2 gives 0, and protocols 3 with prot 2 gives the row's rights.
                if (inherited && r->recursive == 0)
                    *rights = 0;
                else
                    *rights = (r->protocols & prot) == prot ? r->rights : 0;
                return kAccessFound;
            }
        }
        if (n <= 1) break;
        // Up one level: drop the last component behind its '/'.
        candidate[--n] = '\0';
        while (n > 0 && candidate[n - 1] != '/') candidate[--n] = '\0';
        // This stops when no '/' remained before the cut, so the loop cannot run below the start
        // of the buffer.
        if (n == 0) break;
    }
    return anyPath ? kAccessNoRow : kAccessNoPath;
}

int LookupOnce(uint32_t pathTable, uint32_t rightsTable, const char* path, const char* user, uint32_t prot,
               uint16_t* rights, uint32_t* row) {
    if (!path) return kAccessBadPath;
    uint32_t found = 0;
    // strnlen is bounded at kShortPath + 1, so a length of 129 or more marks the path as long
    // without scanning all of it.
    if (strnlen(path, kShortPath + 1) <= kShortPath) {
        const int r = LookupShort(pathTable, rightsTable, path, user, prot, rights, &found);
        if (r == kAccessFound && row) *row = found;
        return r;
    }
    // A long path is answered by its longest ancestor of at most 128
    // characters, and only by a row that reaches the sub-directories.
    if (ValCheckUrlPath(path, kLongPath)) return kAccessBadPath;
    if (!rights) return kAccessNoOutput;
    char ancestor[kLongPath + 1] = {};
    std::memcpy(ancestor, path, strnlen(path, kLongPath));
    // ValCutUrlPath shortens the copy in place to at most kShortPath characters. A nonzero result
    // is reported as a bad path.
    if (ValCutUrlPath(ancestor, kShortPath)) return kAccessBadPath;
    const int r = LookupShort(pathTable, rightsTable, ancestor, user, prot, rights, &found);
    if (r != kAccessFound) return r;
    if (row) *row = found;
    // LookupShort treats a match on the cut ancestor itself as direct. This check still requires
    // recursive, because the real target lies below that ancestor.
    if (RowAt<CUserRightsEntry>(*Table(rightsTable), found)->recursive != 1) *rights = 0;
    return r;
}

}  // namespace

int CheckAccess(uint32_t pathTable, uint32_t rightsTable, const char* path, const char* user, uint32_t prot,
                uint16_t* rights, uint32_t* row) {
    // Without the path table the lookup does not start. A missing rights table is only detected
    // once a path matches.
    if (!Table(pathTable)) return kAccessNoTable;
    const int r = LookupOnce(pathTable, rightsTable, path, user, prot, rights, row);
    // A found row with rights 0 and input errors are final. Only "no path" and "no row" fall back
    // to the anonymous user, whose result then overwrites rights and row.
    if (r != kAccessNoPath && r != kAccessNoRow) return r;
    return LookupOnce(pathTable, rightsTable, path, kAnonymous, prot, rights, row);
}

}  // namespace vpath

// The users code reaches the rights rows of a deleted or cloned user here;
// results are of no use to it.
void FtpRightsCopyUser(const char* source, const char* userName) { vpath::CopyUserRights(4135, source, userName); }
// Each wrapper passes the rights table id that appears in kRightsTables: 4135 for FTP and 4138 for
// HTTP. The returned status is dropped.
void HttpRightsCopyUser(const char* source, const char* userName) { vpath::CopyUserRights(4138, source, userName); }
void FtpRightsDeleteUser(const char* userName) { vpath::DeleteUser(4135, userName); }
void HttpRightsDeleteUser(const char* userName) { vpath::DeleteUser(4138, userName); }
