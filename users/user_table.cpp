// The user accounts table: row defaults and built-in users, the load-time
// corrections and sorts, the REAL-NAME order, the CTI port and cluster maps,
// the VO user count and the row stamps.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>

#include "common/os/calendar.h"
#include "common/os/out_of_memory.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_service.h"
#include "lists/list_service.h"
#include "users/user_internal.h"
#include "users/user_service.h"

namespace users {

namespace {

// Pairs of parameter id and value that BuildDefaults writes into a fresh record through
// UserPutDefaults; an id with no matching entry in kUserParams is skipped, and each value is cut
// to its parameter's byte length.
constexpr cFieldDefault kUserDefaults[] = {
    {4, 1}, {7, 0xFFFD}, {9, 2}, {11, 0xFFFFFFFF}, {15, 3}, {17, 3}, {28, 4569}, {35, 0xFFFF}, {36, 255},
    {37, 255}, {38, 255}, {39, 255}, {44, 2}, {49, 255}, {51, 255}, {52, 255}, {57, 255}, {58, 255}, {61, 1},
    {62, 1}, {63, 1}, {64, 255}, {65, 255}, {66, 255}, {67, 1}, {68, 1}, {77, 1}, {85, 2}, {86, 0xFFFF},
    {87, 255}, {88, 255}, {93, 2}, {96, 0xFFFFFFFE}, {97, 255}, {100, 255}, {101, 255}, {106, 1}, {107, 1},
    {108, 1}, {109, 255}, {110, 255}, {111, 1}, {120, 255}, {121, 255}, {123, 255}, {126, 255}, {128, 255},
    {131, 255}, {132, 5}, {139, 255}, {145, 1}, {149, 1}, {152, 0xFFFF}, {155, 2}, {160, 0xFFFF}, {169, 1},
    {170, 1}, {171, 120}, {173, 1}, {175, 1}, {176, 1},
};

// Zeroes the whole field, then copies at most N-1 characters, so the result always ends in a 0 and
// longer text is cut: "admin" in a 5-byte field becomes "admi".
template <size_t N>
void PutText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

// A telephone number {kind; number} whose number is "any".
template <size_t N>
void PutKindAnyNumber(uint8_t (&field)[N], size_t codes) {
    // Byte 0, the kind, stays 0 and the next codes bytes become 0xFF; the caller keeps codes below
    // N.
    std::memset(field, 0, N);
    std::memset(field + 1, 0xFF, codes);
}

// The built-in users, in rows 0..2 of a new table with ids 1..3.
struct cBuiltInUser {
    // Each built-in row takes this name as both its user and its real name.
    const char* name;
    uint8_t services;  // PPP, FTP, HTTP, LDAP
    uint8_t pubEditable;
    uint8_t httpLevel;
    uint8_t cpLevel;
};
// The position in this array is the row and id-1 that SetDefaultsHook gives each built-in user,
// and the index that kAdmin and kGuest name.
constexpr cBuiltInUser kBuiltInUsers[] = {
    {"admin", 1, 1, 3, 0},
    {"guest", 0, 0, 0, 0},
    {"super", 0, 0, 3, 4},
};
// Indexes into kBuiltInUsers, which UserRowNormalise uses to find these users by name on every
// load.
constexpr uint32_t kAdmin = 0;
constexpr uint32_t kGuest = 1;

// SIP types that UserRowNormalise moves from an automatic host to a host name.
constexpr uint8_t kSipTypeServer = 2;
constexpr uint8_t kSipTypeNni = 5;
// A stored row with this SIP type is reset to type 0 with SIP off.
constexpr uint8_t kRetiredSipType = 4;
constexpr uint16_t kSipPort = 5060;
// The lowest non-zero mail message lifetime UserRowNormalise keeps, in seconds.
constexpr uint32_t kDayLifetime = 86400;
// Upper bounds for the lookups and map updates below, which index the maps directly by port or
// cluster number.
constexpr uint32_t kMaxPort = 600;
constexpr uint32_t kMaxCluster = 1000;

// ASCII only, with no locale, so a name always folds and sorts the same way.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Comparator over raw row pointers for StableSortRows: user names in case-insensitive order.
bool NameBefore(const uint8_t* a, const uint8_t* b) {
    return UserNameCompare(reinterpret_cast<const cUserRecord*>(a)->user,
                           reinterpret_cast<const cUserRecord*>(b)->user) < 0;
}
// True only for a used row against an unused one, so a stable sort moves all used rows ahead and
// keeps their order.
bool UsedBeforeFree(const uint8_t* a, const uint8_t* b) { return a[0] == 1 && b[0] != 1; }

bool IsAllZero(const void* data, size_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return std::all_of(bytes, bytes + length, [](uint8_t b) { return b == 0; });
}

// Rows below the number of built-in users (0..2) become those users, marked used with id row+1, so
// row 0 is "admin" with id 1; every other row gets the shared defaults. A row the table cannot
// give back returns CFG_INVALID_INDEX.
CfgError SetDefaultsHook(CTabConfClass& table, uint32_t row) {
    cUserRecord* user = UserRowAt(table, row);
    if (!user) return CFG_INVALID_INDEX;
    if (row < std::size(kBuiltInUsers)) {
        UserRowSetBuiltIn(*user, row);
        user->used = 1;
        user->id = static_cast<uint16_t>(row + 1);
    } else {
        UserRowSetDefaults(*user);
    }
    return CFG_SUCCESS;
}

// Walks every slot, not only the first count, because it also runs before the rows are sorted and
// used rows may be anywhere.
void Recount(CTabConfClass& table, cUserDomain& domain) {
    domain.count = 0;
    domain.voCount = 0;
    for (uint32_t i = 0; i < table.GetCapacity(); ++i) {
        const cUserRecord* user = UserRowAt(table, i);
        if (!user || user->used != 1) continue;
        ++domain.count;
        if (UserRowVoActive(*user)) ++domain.voCount;
    }
}

// Points realNames at every row in slot order, then orders only the first count entries by real
// name. It counts on the used rows being the first count rows, as UserTableSortRows leaves them;
// the entries past count keep slot order.
void SortRealNames(CTabConfClass& table, cUserDomain& domain) {
    const uint32_t capacity = table.GetCapacity();
    domain.realNames.assign(capacity, nullptr);
    for (uint32_t i = 0; i < capacity; ++i) domain.realNames[i] = table.GetRow(i);
    // The clamp stops a count above the capacity from sorting past the vector's end.
    const uint32_t count = std::min(domain.count, capacity);
    const auto before = [](const uint8_t* a, const uint8_t* b) {
        return UserNameCompare(reinterpret_cast<const cUserRecord*>(a)->realName,
                               reinterpret_cast<const cUserRecord*>(b)->realName) < 0;
    };
    // Real names in the order of the names (the common case) stay as they are.
    if (std::is_sorted(domain.realNames.begin(), domain.realNames.begin() + count, before)) return;
    // Stable, so equal real names keep the user-name order of the rows.
    std::stable_sort(domain.realNames.begin(), domain.realNames.begin() + count, before);
}

// The domain is attached before Recount, the real-name sort and the map rebuilds, because each of
// them reaches it through UserDomainOf. Stamps start at 0, one per slot.
void AfterAllocHook(CTabConfClass& table) {
    cUserDomain* domain = OsNewOrFatal<cUserDomain>(table.GetBlockId());
    domain->stamps.assign(table.GetCapacity(), 0);
    table.SetDomainData(domain);
    Recount(table, *domain);
    SortRealNames(table, *domain);
    UserPortMapRebuild(table);
    UserClusMapRebuild(table);
}

// Clearing the pointer makes UserTable reject the table from here on, so no lookup reaches the
// freed domain.
void BeforeFreeHook(CTabConfClass& table) {
    delete UserDomainOf(table);
    table.SetDomainData(nullptr);
}

// Rows are sorted first because both maps store row indexes and RebuildMap only looks at the first
// count rows.
CfgError AfterLoadHook(CTabConfClass& table) {
    UserTableSortRows(table);
    UserPortMapRebuild(table);
    UserClusMapRebuild(table);
    return CFG_SUCCESS;
}

// A chunk of stored rows from a slot on: every row is counted and
// corrected; records beyond the last slot are not taken.
CfgError LoadRowsHook(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                      uint32_t* length) {
    // Loads stored rows chunk by chunk, counting the used and VO-active rows as stored and then
    // correcting each row. Example: capacity 10, *position 8 and 5 records take 2 rows, set
    // *position to 0, run AfterLoad and report 2*recordSize bytes.
    cUserDomain* domain = UserDomainOf(table);
    if (!position || !data || !length || !domain) return CFG_INVALID_POINTER;
    // A chunk from slot 0 starts a new load, so the counts start again.
    if (*position == 0) {
        domain->count = 0;
        domain->voCount = 0;
    }
    if (recordSize == 0 || *length < recordSize) return CFG_INVALID_LENGTH;
    // A trailing partial record is not counted and is left out of the length reported back.
    const uint32_t records = *length / recordSize;
    // A shorter stored record leaves the rest of the row as it was; a longer one has its extra
    // bytes dropped.
    const uint32_t copy = std::min<uint32_t>(recordSize, sizeof(cUserRecord));
    uint32_t slot = *position;
    uint32_t taken = 0;
    for (; taken < records && slot < table.GetCapacity(); ++taken, ++slot) {
        cUserRecord* user = UserRowAt(table, slot);
        // A row the table does not give back still uses up its record and its slot.
        if (!user) continue;
        std::memcpy(user, data + static_cast<size_t>(taken) * recordSize, copy);
        if (user->used == 1) {
            ++domain->count;
            if (UserRowVoActive(*user)) ++domain->voCount;
        }
        // Counting comes before the correction, so the counts follow the used, act and vo fields
        // as stored.
        UserRowNormalise(*user);
    }
    // The next chunk resumes at slot; once the last slot is filled the position is reset and the
    // post-load sort and map rebuild run.
    if (slot < table.GetCapacity()) {
        *position = slot;
    } else {
        *position = 0;
        table.AfterLoad();
    }
    *length = taken * recordSize;
    return CFG_SUCCESS;
}

// A whole image: one record per slot at most.
CfgError LoadAllRowsHook(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    // Refuses an image holding more whole records than the table has slots.
    if (!data) return CFG_INVALID_POINTER;
    if (recordSize == 0 || length < recordSize || length / recordSize > table.GetCapacity())
        return CFG_INVALID_LENGTH;
    uint32_t position = 0;
    uint32_t taken = length;
    const CfgError rc = LoadRowsHook(table, &position, recordSize, data, &taken);
    // An image that fills every slot already had AfterLoad run inside LoadRowsHook, which reset
    // position to 0; a shorter one leaves position non-zero, so AfterLoad runs here. Example: 4
    // records in 10 slots leave position 4.
    if (rc == CFG_SUCCESS && position != 0) table.AfterLoad();
    return rc;
}

// Only drops the list references that used rows hold; it does not clear or free the rows.
CfgError DeleteAllRowsHook(CTabConfClass& table) {
    for (uint32_t i = 0; i < table.GetCapacity(); ++i) {
        const cUserRecord* user = UserRowAt(table, i);
        if (user && user->used == 1) UserReleaseListRefs(*user);
    }
    return CFG_SUCCESS;
}

// A list id of 0 or one above 255 never matches. Each field counts only within its own range, so
// an sshIpPermit of 251 or an opcView of 255 is not a use.
bool RowUsesListHook(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cUserRecord* user = UserRowAt(table, row);
    if (!user || user->used != 1 || listId == 0) return false;
    const auto in = [listId](uint8_t id, uint8_t low, uint8_t high) {
        return id >= low && id <= high && id == listId;
    };
    return in(user->pppResList, 1, 255) || in(user->sshIpPermit, 1, 250) || in(user->telnetIpPermit, 1, 250) ||
           in(user->iaxIpPermit.list, 1, 255) || in(user->sipIpPermit.list, 1, 255) ||
           in(user->sipUaPermit, 1, 255) || in(user->opcView, 1, 254) || in(user->ctipCdiPermit, 1, 255) ||
           in(user->clusCdiPermit, 1, 255) || in(user->iaxCdiPermit, 1, 255) ||
           in(user->sipCdiPermit, 1, 255) || in(user->voCdiPermit, 1, 255);
}

// Every row gets the same current time as its stamp.
void RebuildHook(CTabConfClass& table) {
    if (cUserDomain* domain = UserDomainOf(table))
        std::fill(domain->stamps.begin(), domain->stamps.end(), CalNowSecs1980(nullptr));
    table.Touch();
}

// Hooks not set here stay empty from the value-initialisation.
constexpr CTabClassHooks MakeHooks() {
    CTabClassHooks hooks{};
    hooks.validateParam = UserRowCheck;
    hooks.setRowDefaults = SetDefaultsHook;
    hooks.afterAlloc = AfterAllocHook;
    hooks.beforeFree = BeforeFreeHook;
    hooks.afterLoad = AfterLoadHook;
    hooks.loadRows = LoadRowsHook;
    hooks.loadAllRows = LoadAllRowsHook;
    hooks.deleteAllRows = DeleteAllRowsHook;
    hooks.rowUsesList = RowUsesListHook;
    hooks.rebuild = RebuildHook;
    return hooks;
}
constexpr CTabClassHooks kUserHooks = MakeHooks();

// Clears the map, then maps each used row among the first count rows from its 16-bit key to its
// row. Keys 0 and N or above are skipped, and when two rows share a key the later row wins. With
// no domain, count is 0 and the map is only cleared.
template <uint32_t N>
void RebuildMap(CTabConfClass& table, uint16_t (&map)[N], size_t fieldOffset) {
    std::fill(std::begin(map), std::end(map), kMapNone);
    const cUserDomain* domain = UserDomainOf(table);
    const uint32_t count = domain ? domain->count : 0;
    for (uint32_t i = 0; i < count && i < table.GetCapacity(); ++i) {
        const cUserRecord* user = UserRowAt(table, i);
        if (!user || user->used != 1) continue;
        uint16_t key = 0;
        // memcpy reads the key at any offset without an aligned load.
        std::memcpy(&key, reinterpret_cast<const uint8_t*>(user) + fieldOffset, sizeof key);
        if (key >= 1 && key < N) map[key] = static_cast<uint16_t>(i);
    }
}

// Up, for a row inserted at row, moves entries at row or later by one; down, for a removed row,
// moves only entries above it, so an entry equal to row stays. Example: entry 5 becomes 6 after an
// insert at 3 and 4 after a removal of row 3. kMapNone entries never change.
template <uint32_t N>
void Shift(uint16_t (&map)[N], uint32_t row, int step) {
    // Without branches: the maps are walked whole on every row added or removed.
    if (step > 0) {
        for (uint16_t& entry : map) entry = static_cast<uint16_t>(entry + (entry != kMapNone && entry >= row));
    } else {
        for (uint16_t& entry : map) entry = static_cast<uint16_t>(entry - (entry != kMapNone && entry > row));
    }
}

}  // namespace

// For each default, the first parameter with the same id gets the value written low byte first
// over its length, at most 8 bytes. Example: 0x1234 in a 2-byte field gives 0x34 then 0x12; in a
// 1-byte field only 0x34.
void UserPutDefaults(void* record, const CConfParamDesc* params, size_t paramCount, const cFieldDefault* defaults,
                     size_t defaultCount) {
    uint8_t* bytes = static_cast<uint8_t*>(record);
    for (size_t d = 0; d < defaultCount; ++d) {
        for (size_t p = 0; p < paramCount; ++p) {
            if (params[p].id != defaults[d].paramId) continue;
            const uint64_t value = static_cast<uint64_t>(defaults[d].value);
            for (uint16_t i = 0; i < params[p].length && i < sizeof value; ++i)
                bytes[params[p].offset + i] = static_cast<uint8_t>(value >> (8 * i));
            break;
        }
    }
}

// ASCII case-insensitive comparison that returns the difference of the first folded bytes that
// differ. A name that ends first sorts first: "ab" against "abc" gives 0 minus 'c'. "Admin" and
// "admin" compare equal. Neither pointer may be null.
int UserNameCompare(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Equal bytes need no folding; only the end of both names is 0.
        if (*a == *b) {
            if (*a == '\0') return 0;
            continue;
        }
        const unsigned char ca = static_cast<unsigned char>(Lower(*a));
        const unsigned char cb = static_cast<unsigned char>(Lower(*b));
        if (ca != cb) return ca - cb;
    }
}

// A null name on either side never matches.
bool UserNameIs(const char* stored, const char* builtIn) {
    return stored && builtIn && UserNameCompare(stored, builtIn) == 0;
}

// Position of a matching built-in user name, or -1.
int UserBuiltInIndex(const char* name) {
    for (uint32_t i = 0; i < std::size(kBuiltInUsers); ++i)
        if (UserNameIs(name, kBuiltInUsers[i].name)) return static_cast<int>(i);
    return -1;
}

// Gives the table only when the block exists, its records have the size of cUserRecord and a
// domain is attached, that is between AfterAllocHook and BeforeFreeHook; callers below rely on
// this to use UserDomainOf without a check.
CTabConfClass* UserTable() {
    CTabConfBlock* block = TabGet(kUserTableId);
    if (!block || block->GetRecordSize() != sizeof(cUserRecord)) return nullptr;
    CTabConfClass* table = static_cast<CTabConfClass*>(block);
    return UserDomainOf(*table) ? table : nullptr;
}

cUserDomain* UserDomainOf(CTabConfClass& table) { return static_cast<cUserDomain*>(table.DomainData()); }

namespace {

// Starts from an all-zero record, so every field without a default is 0, then applies the table
// defaults and then the composite fields that have their own initialisers.
void BuildDefaults(cUserRecord& user) {
    user = cUserRecord{};
    UserPutDefaults(&user, kUserParams, std::size(kUserParams), kUserDefaults, std::size(kUserDefaults));
    user.pppRoute[1] = 0xFFFFFFFF;  // no route: address 0, mask all ones
    user.iaxSrcadd.InitSys();
    user.iaxIpPermit.InitAll();
    user.iaxNumber.InitAny();
    user.iaxCgNum.Init();
    user.iaxHtmlIn.SetSystem();
    user.iaxHtmlOut.SetSystem();
    user.sipSrcadd.InitSys();
    user.sipIpPermit.InitAll();
    user.sipNumber.InitAny();
    user.sipCgNum.Init();
    PutText(user.sipDomain, "SYS");
    user.iaxAddrbookNum.InitAny();
    user.sipAddrbookNum.InitAny();
    PutText(user.addrbookOutdial, "NONE");
    PutKindAnyNumber(user.voPsNum, 2);
    PutKindAnyNumber(user.voCbNum, 2);
    PutKindAnyNumber(user.voCbCgo, 4);
}

}  // namespace

// The static is built on the first call only, and C++ makes that initialisation happen once even
// with concurrent callers.
void UserRowSetDefaults(cUserRecord& user) {
    // The defaults are the same for every row: built once, then copied.
    static const cUserRecord kDefaults = [] {
        cUserRecord built;
        BuildDefaults(built);
        return built;
    }();
    user = kDefaults;
}

// An out-of-range which leaves the row with the plain defaults.
void UserRowSetBuiltIn(cUserRecord& user, uint32_t which) {
    UserRowSetDefaults(user);
    if (which >= std::size(kBuiltInUsers)) return;
    const cBuiltInUser& b = kBuiltInUsers[which];
    PutText(user.user, b.name);
    PutText(user.realName, b.name);
    user.act = 0;
    // One service flag from kBuiltInUsers switches PPP, FTP, HTTP and LDAP together.
    user.ppp = user.ftp = user.http = user.ldap = b.services;
    user.addrbookSync = 0;
    user.addrbookPubEditable = b.pubEditable;
    user.httpLevel = b.httpLevel;
    user.cpLevel = b.cpLevel;
}

// Copies a fixed set of service and access settings; user, realName, used and the SIP and IAX
// address fields stay as they were. A null source changes nothing.
void UserRowCopySettings(cUserRecord& user, const cUserRecord* source) {
    if (!source) return;
    const cUserRecord& s = *source;
    user.act = s.act;
    std::memcpy(user.group, s.group, sizeof user.group);
    user.ppp = s.ppp;
    user.ftp = s.ftp;
    std::memcpy(user.ftpHomedir, s.ftpHomedir, sizeof user.ftpHomedir);
    user.ftpProt = s.ftpProt;
    user.http = s.http;
    user.httpProt = s.httpProt;
    std::memcpy(user.httpHomeUrl, s.httpHomeUrl, sizeof user.httpHomeUrl);
    user.httpLevel = s.httpLevel;
    user.cpLevel = s.cpLevel;
    user.ctiRole = s.ctiRole;
    user.opcMonitor = s.opcMonitor;
    user.opcRole = s.opcRole;
    user.opcHideNumbers = s.opcHideNumbers;
    user.opcPrivacy = s.opcPrivacy;
    user.addrbookSync = s.addrbookSync;
    user.addrbookNumber = s.addrbookNumber;
    std::memcpy(user.addrbookOutdial, s.addrbookOutdial, sizeof user.addrbookOutdial);
    user.addrbookPubEditable = s.addrbookPubEditable;
    user.addrbookPrivMax = s.addrbookPrivMax;
    user.ldap = s.ldap;
    user.ioMap = s.ioMap;
    user.chat = s.chat;
    user.chatCopy = s.chatCopy;
    user.mail = s.mail;
    user.mailMbMaxsize = s.mailMbMaxsize;
    user.mailMsgLifetime = s.mailMsgLifetime;
    user.mailMbMaxmails = s.mailMbMaxmails;
    user.mailAuth = s.mailAuth;
    user.iax = s.iax;
    user.sip = s.sip;
    user.vo = s.vo;
    user.voChannels = s.voChannels;
    user.voChannelsCopy = s.voChannelsCopy;
}

// Runs on each loaded row and brings stored values into the ranges and pairings the rest of the
// code expects.
void UserRowNormalise(cUserRecord& user) {
    if (user.used != 1) {
        user.sipQualify = 0;
        user.sipKeepalive = 0xFFFF;
    }
    user.reserved99 = 0;
    // A server or NNI account with an automatic host gets a host name and port 5060 when it has
    // none. The permit check below then sees a non-automatic host, so a type 2 row with an
    // automatic host and port 0 ends with port 5060 and an empty permit.
    if ((user.sipType == kSipTypeServer || user.sipType == kSipTypeNni) && user.sipHost.kind == cHostOrAddr::kAuto) {
        user.sipHost.kind = cHostOrAddr::kHostName;
        user.sipHost.SetNameKind();
        if (user.sipRemport == 0) user.sipRemport = kSipPort;
    }
    // With an automatic host the remote port is always 0 and an empty permit becomes InitAll; with
    // any other host the permit is emptied after its list reference is released.
    if (user.sipHost.kind == cHostOrAddr::kAuto) {
        user.sipRemport = 0;
        if (IsAllZero(&user.sipIpPermit, sizeof user.sipIpPermit)) user.sipIpPermit.InitAll();
    } else if (!IsAllZero(&user.sipIpPermit, sizeof user.sipIpPermit)) {
        if (user.sipIpPermit.list != 0) ListRelease(user.sipIpPermit.list);
        std::memset(&user.sipIpPermit, 0, sizeof user.sipIpPermit);
    }
    user.reserved73 = 0;
    std::memset(user.reserved79, 0, sizeof user.reserved79);
    std::memset(user.reserved177, 0, sizeof user.reserved177);
    // The copies always start equal to their main fields; UserRowHasService reads voChannelsCopy.
    user.voChannelsCopy = user.voChannels;
    user.chatCopy = user.chat;
    if (user.sipType == kRetiredSipType) {
        user.sipType = 0;
        user.sip = 0;
    }
    // Any CTIP type other than 1, 3, 4 or 255 becomes 255.
    for (uint8_t* type : {&user.iaxCtipType, &user.sipCtipType})
        if (*type != 1 && *type != 3 && *type != 4 && *type != 255) *type = 255;
    // Lifetimes from 1 to 86399 rise to one day, so 3600 becomes 86400; 0 stays 0.
    if (user.mailMsgLifetime >= 1 && user.mailMsgLifetime < kDayLifetime) user.mailMsgLifetime = kDayLifetime;
    // Matched case-insensitively, so a stored "Guest" or "ADMIN" is corrected too, whatever the
    // stored values were.
    if (UserNameIs(user.user, kBuiltInUsers[kGuest].name)) {
        user.addrbookSync = 0;
        PutText(user.addrbookOutdial, "NONE");
        user.addrbookNumber = 0;
        user.addrbookPubEditable = 0;
        user.http = 0;
        user.httpLevel = 0;
    }
    if (UserNameIs(user.user, kBuiltInUsers[kAdmin].name)) {
        user.addrbookPubEditable = 1;
        user.http = 1;
        user.httpLevel = 3;
    }
}

// A row counts as active only when it is used and act is 1.
bool UserRowIsActive(const cUserRecord& row) { return row.used == 1 && row.act == 1; }
bool UserRowVoActive(const cUserRecord& row) { return UserRowIsActive(row) && row.vo == 1; }
bool UserRowChatActive(const cUserRecord& row) { return UserRowIsActive(row) && row.chat == 1; }

// Interfaces 1 to 5 select CTIP, CLUS, IAX, SIP and VO; any other value is false. VO also needs a
// non-zero channel copy.
bool UserRowHasService(const cUserRecord& row, uint32_t interface) {
    switch (interface) {
    case 1: return row.ctip != 0;
    case 2: return row.clus != 0;
    case 3: return row.iax == 1;
    case 4: return row.sip == 1;
    case 5: return row.vo == 1 && row.voChannelsCopy != 0;
    default: return false;
    }
}

// portMapCount is set even when the rebuild finds no rows.
void UserPortMapRebuild(CTabConfClass& table) {
    if (cUserDomain* domain = UserDomainOf(table)) {
        domain->portMapCount = kPortMapEntries;
        RebuildMap(table, domain->portMap, offsetof(cUserRecord, ctip));
    }
}

void UserClusMapRebuild(CTabConfClass& table) {
    if (cUserDomain* domain = UserDomainOf(table)) RebuildMap(table, domain->clusMap, offsetof(cUserRecord, clus));
}

// Both maps move together when a row is inserted at row, so their entries keep pointing at the
// same records.
void UserMapsShiftUp(cUserDomain& domain, uint32_t row) {
    Shift(domain.portMap, row, 1);
    Shift(domain.clusMap, row, 1);
}

void UserMapsShiftDown(cUserDomain& domain, uint32_t row) {
    Shift(domain.portMap, row, -1);
    Shift(domain.clusMap, row, -1);
}

// Recounts, moves used rows to the front, then orders those first count rows by user name; the
// partition has to come first because the name sort covers only the first count rows. With fewer
// than two used rows neither sort runs, but the real-name order is always rebuilt.
void UserTableSortRows(CTabConfClass& table) {
    cUserDomain* domain = UserDomainOf(table);
    if (!domain) return;
    Recount(table, *domain);
    if (domain->count >= 2) {
        table.StableSortRows(0, table.GetCapacity(), UsedBeforeFree);
        table.StableSortRows(0, domain->count, NameBefore);
    }
    SortRealNames(table, *domain);
}

}  // namespace users

using namespace users;

// The table hooks are registered before the two preference hook sets.
void UserRegisterTableHooks() {
    TabRegisterClassHooks(kUserTableId, &kUserHooks);
    UserPrefRegisterHooks();
    CtipPrefRegisterHooks();
}

uint32_t UserTableCapacity() { return TabCapacity(kUserTableId); }
uint32_t UserPrefTableCapacity() { return TabCapacity(kUserPrefTableId); }

// A missing table or a row past the capacity is ignored without any result.
void UserStampRow(uint32_t row) {
    CTabConfClass* table = UserTable();
    if (!table || row >= table->GetCapacity()) return;
    UserDomainOf(*table)->stamps[row] = CalNowSecs1980(nullptr);
}

// Checks run in this order: table missing, row out of range, null stamp; the stamp is written only
// on kOk.
int UserGetRowStamp(uint32_t row, uint32_t* stamp) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    if (row >= table->GetCapacity()) return kNoUser;
    if (!stamp) return kBadParam;
    *stamp = UserDomainOf(*table)->stamps[row];
    return kOk;
}

// Ports 1 to kMaxPort index the map directly; an unmapped port is false, and row is optional.
bool UserPortMapFind(uint32_t port, uint32_t* row) {
    CTabConfClass* table = UserTable();
    if (!table || port == 0 || port > kMaxPort) return false;
    const uint16_t entry = UserDomainOf(*table)->portMap[port];
    if (entry == kMapNone) return false;
    if (row) *row = entry;
    return true;
}

bool UserClusMapFind(uint32_t cluster, uint32_t* row) {
    CTabConfClass* table = UserTable();
    if (!table || cluster == 0 || cluster > kMaxCluster) return false;
    const uint16_t entry = UserDomainOf(*table)->clusMap[cluster];
    if (entry == kMapNone) return false;
    if (row) *row = entry;
    return true;
}

uint32_t UserVoUserCount() {
    CTabConfClass* table = UserTable();
    return table ? UserDomainOf(*table)->voCount : 0;
}

// Position counts in real-name order from 0 to count-1. The buffer must hold the whole realName
// field; its last byte is always set to 0.
bool UserRealNameAt(uint32_t position, char* buffer) {
    CTabConfClass* table = UserTable();
    if (!table || !buffer) return false;
    const cUserDomain& domain = *UserDomainOf(*table);
    if (position >= domain.count) return false;
    const cUserRecord* user = reinterpret_cast<const cUserRecord*>(domain.realNames[position]);
    std::memcpy(buffer, user->realName, sizeof user->realName);
    buffer[sizeof user->realName - 1] = '\0';
    return true;
}

// Row 0 is always the first row index.
uint32_t UserFirstRowIndex() { return 0; }

namespace users {

// Each of these needs the row to be used and active as well as its own service flag at 1.
bool UserRowPppActive(const cUserRecord& row) { return UserRowIsActive(row) && row.ppp == 1; }
bool UserRowFtpActive(const cUserRecord& row) { return UserRowIsActive(row) && row.ftp == 1; }
bool UserRowHttpActive(const cUserRecord& row) { return UserRowIsActive(row) && row.http == 1; }
bool UserRowMailActive(const cUserRecord& row) { return UserRowIsActive(row) && row.mail == 1; }
bool UserRowIaxActive(const cUserRecord& row) { return UserRowIsActive(row) && row.iax == 1; }
bool UserRowSipActive(const cUserRecord& row) { return UserRowIsActive(row) && row.sip == 1; }
bool UserRowLdapActive(const cUserRecord& row) { return UserRowIsActive(row) && row.ldap == 1; }

}  // namespace users

namespace {

// Null when there is no table or UserFindRowByName does not report kOk.
const cUserRecord* RowByName(const char* name) {
    CTabConfClass* table = UserTable();
    uint32_t row = 0;
    if (!table || UserFindRowByName(name, &row) != kOk) return nullptr;
    return UserRowAt(*table, row);
}

// The used row of a row index with a CTIP or CLUS: its table and key.
cUserRecord* MappedRow(uint32_t row, CTabConfClass** table) {
    *table = UserTable();
    if (!*table || row >= (*table)->GetCapacity()) return nullptr;
    cUserRecord* user = UserRowAt(**table, row);
    return user && user->used == 1 ? user : nullptr;
}

}  // namespace

bool UserTableHasServiceByName(const char* name, uint32_t interface) {
    const cUserRecord* user = RowByName(name);
    return user && UserRowHasService(*user, interface);
}

bool UserTableVoActiveByName(const char* name) {
    const cUserRecord* user = RowByName(name);
    return user && UserRowVoActive(*user);
}

bool UserTableChatActiveByName(const char* name) {
    const cUserRecord* user = RowByName(name);
    return user && UserRowChatActive(*user);
}

// Counts over every slot, not only the first count rows.
uint32_t UserTableCountChatActive() {
    CTabConfClass* table = UserTable();
    uint32_t n = 0;
    for (uint32_t i = 0; table && i < table->GetCapacity(); ++i)
        if (const cUserRecord* user = UserRowAt(*table, i); user && UserRowChatActive(*user)) ++n;
    return n;
}

// The capacity passed on is capped at 0xFFFF; 0 comes back when there is no table.
uint16_t UserTableFirstFreeId() {
    CTabConfClass* table = UserTable();
    if (!table) return 0;
    return UserPrefFirstFreeId(table->GetCapacity() < 0xFFFF ? table->GetCapacity() : 0xFFFF);
}

bool UserTableIsEmpty() {
    CTabConfClass* table = UserTable();
    // Without a usable table the generic row count answers.
    if (!table) return TabRowCount(kUserTableId) == 0;
    return UserDomainOf(*table)->count == 0;
}

bool UserTableIsFull() {
    // The used rows are the first count rows: no row needs asking.
    CTabConfClass* table = UserTable();
    if (!table) return TabIsFull(kUserTableId);
    return UserDomainOf(*table)->count >= TabMaxRows(kUserTableId);
}

// Scans the used rows for the first whose CTIP port equals port, skipping the excluded row; port 0
// is never taken. An excluded value past count checks every row.
bool UserTablePortTaken(uint32_t port, uint32_t* row, uint32_t excluded) {
    CTabConfClass* table = UserTable();
    if (!table || port == 0) return false;
    for (uint32_t i = 0; i < UserDomainOf(*table)->count; ++i) {
        const cUserRecord& user = *UserRowAt(*table, i);
        if (i == excluded || user.used != 1 || user.ctip != port) continue;
        if (row) *row = i;
        return true;
    }
    return false;
}

// Maps the row's CTIP port to it, only for a used row whose port is 1 to kMaxPort; an earlier row
// with the same port is overwritten.
void UserPortMapSet(uint32_t row) {
    CTabConfClass* table = nullptr;
    const cUserRecord* user = MappedRow(row, &table);
    if (user && user->ctip >= 1 && user->ctip <= kMaxPort)
        UserDomainOf(*table)->portMap[user->ctip] = static_cast<uint16_t>(row);
}

void UserPortMapClear(uint32_t row) {
    CTabConfClass* table = nullptr;
    const cUserRecord* user = MappedRow(row, &table);
    if (user && user->ctip >= 1 && user->ctip <= kMaxPort) UserDomainOf(*table)->portMap[user->ctip] = kMapNone;
}

// The cluster map entry of a row holds one reference on its cluster.
void UserClusMapSet(uint32_t row) {
    CTabConfClass* table = nullptr;
    const cUserRecord* user = MappedRow(row, &table);
    // Unused rows and clusters outside 1 to kMaxCluster take no entry and no reference.
    if (!user || user->clus < 1 || user->clus > kMaxCluster) return;
    UserDomainOf(*table)->clusMap[user->clus] = static_cast<uint16_t>(row);
    CtiClusAddRef(user->clus);
}

// Drops the reference UserClusMapSet took, so the two calls must pair up for a row with the same
// clus value.
void UserClusMapClear(uint32_t row) {
    CTabConfClass* table = nullptr;
    const cUserRecord* user = MappedRow(row, &table);
    if (!user || user->clus < 1 || user->clus > kMaxCluster) return;
    UserDomainOf(*table)->clusMap[user->clus] = kMapNone;
    CtiClusRelease(user->clus);
}

// These shift one map alone, for callers that keep the maps apart.
void UserPortMapShiftUp(uint32_t row) {
    if (CTabConfClass* table = UserTable()) Shift(UserDomainOf(*table)->portMap, row, 1);
}
void UserPortMapShiftDown(uint32_t row) {
    if (CTabConfClass* table = UserTable()) Shift(UserDomainOf(*table)->portMap, row, -1);
}
void UserClusMapShiftUp(uint32_t row) {
    if (CTabConfClass* table = UserTable()) Shift(UserDomainOf(*table)->clusMap, row, 1);
}
void UserClusMapShiftDown(uint32_t row) {
    if (CTabConfClass* table = UserTable()) Shift(UserDomainOf(*table)->clusMap, row, -1);
}

// 0 for an id not in kUserParams.
uint16_t UserParamLength(uint16_t paramId) {
    for (const CConfParamDesc& p : kUserParams)
        if (p.id == paramId) return p.length;
    return 0;
}

// Null for an id not in kUserParams.
const char* UserParamKeyword(uint16_t paramId) {
    for (const CConfParamDesc& p : kUserParams)
        if (p.id == paramId) return p.keyword;
    return nullptr;
}

// Keywords match case-insensitively; empty keywords never match, and 0 comes back for no match or
// null text.
uint16_t UserParamIdByKeyword(const char* text) {
    if (!text) return 0;
    for (const CConfParamDesc& p : kUserParams)
        if (p.keyword && *p.keyword && UserNameCompare(p.keyword, text) == 0) return p.id;
    return 0;
}
