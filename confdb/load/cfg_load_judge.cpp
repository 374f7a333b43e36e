// The judge of every file a save puts in place: the start-up's own load, in a
// child process, on the very bytes written.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include "common/os/child_run.h"
#include "common/os/file.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/control_port.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/subsystems/list_services.h"
#include "confdb/subsystems/subsystem.h"
#include "confdb/tab_conf_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_lists.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/rows_users.h"

namespace {

constexpr int32_t kNoControlPort = -1;
// The load took the file but would not give back every row the editor holds.
constexpr int32_t kRowsLost = -2;
// The load gave back more rows of a table than the store holds: only its keys
// one by one tell whether each held row is among them.
constexpr int32_t kKeysWanted = -3;

struct Verdict {
    int32_t result;  // CfgLoad's result, kNoControlPort, kRowsLost or kKeysWanted
    int32_t block;   // the block the start-up names (or the table), 0 for none
};

// What the store must give back.
enum class Scope {
    kWholeStore,  // a file written from the store
    kBigTables,   // section 2 from the store, section 1 from the file
    kNothing,     // a copy of a file: the load alone
};

struct Inventory;

struct Job {
    char path[32];  // the new file, through the descriptor
    Scope scope;
    uint64_t seed;          // of the row keys, the same on both sides
    const Inventory* held;  // taken of the store in use before the fork
    bool keys;              // whether that inventory holds the keys themselves
};

constexpr uint32_t kFirstTable = 4097;
constexpr uint32_t kLastTable = 4188;
constexpr uint32_t kListBlock = 4099;
constexpr uint32_t kListTable = 4100;
constexpr uint32_t kLastListId = 250;
constexpr uint32_t kItemTable = 4101;
constexpr uint32_t kUserTable = 4104;
constexpr uint32_t kUserPrefTable = 4105;
constexpr uint32_t kIaxNumberTable = 4158;
constexpr uint32_t kSipNumberTable = 4159;

uint64_t Scramble(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Bytes into a key, eight at a time.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    hash = Scramble(hash ^ size);
    for (; size >= 8; size -= 8, bytes += 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        hash = Scramble(hash ^ word);
    }
    if (size != 0) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, size);
        hash = Scramble(hash ^ word);
    }
    return hash;
}

// The key of a preference row: the id of its user.
uint64_t PrefKey(uint64_t seed, uint16_t id) {
    return Mix(Mix(seed, &kUserPrefTable, sizeof kUserPrefTable), &id, sizeof id);
}

bool IsKeyed(uint32_t table) {
    return table == kUserTable || table == kUserPrefTable || table == kIaxNumberTable || table == kSipNumberTable ||
           table == kItemTable;
}

// A row's key: the fields that name it.
uint64_t KeyOf(uint64_t seed, uint32_t table, const uint8_t* row) {
    uint64_t h = Mix(seed, &table, sizeof table);
    switch (table) {
    case kUserTable: {
        const auto* user = reinterpret_cast<const cUserRecord*>(row);
        h = Mix(h, &user->id, sizeof user->id);
        return Mix(h, user->user, strnlen(user->user, sizeof user->user));
    }
    case kUserPrefTable:
        return PrefKey(seed, reinterpret_cast<const cUserPrefRecord*>(row)->id);
    default: {
        const auto* number = reinterpret_cast<const cCdiUserRow*>(row);
        h = Mix(h, &number->kind, sizeof number->kind);
        h = Mix(h, &number->number, sizeof number->number);
        return Mix(h, number->user, strnlen(number->user, sizeof number->user));
    }
    }
}

// The rows in use of one table: their number, and for a table whose rows
// have a key, the sum of the keys and of their scrambled values (equal sums
// and numbers: the same keys; the seed keeps them from being made to agree);
// for the users and preferences, the rows whose id lies outside 1..capacity.
struct Tally {
    uint32_t table;
    uint32_t rows;
    uint64_t sum;
    uint64_t scrambledSum;
    uint32_t outOfRange;
};

// The rows in use of the tables in scope. Taking it reads the store and
// writes none of its pages.
struct Inventory {
    std::vector<Tally> tallies;                      // in table order
    std::vector<std::pair<uint32_t, uint64_t>> keys;  // table, key; kept when asked
};

bool InScope(uint32_t table, Scope scope) {
    if (scope == Scope::kWholeStore) return true;
    return std::find(std::begin(kCfgBigTables), std::end(kCfgBigTables), table) != std::end(kCfgBigTables);
}

// Each key of a table's rows in use, given to a function: the rows the table
// itself holds in use (a row whose used byte is neither 0 nor 1 is a free
// row to it, kept as it is). The items of each user list are keyed by the
// list and the value stored: those the list's own range holds, as the save
// writes them. The system's lists are not the user's: every load builds them
// again from the rows they mirror (the IAX and SIP numbers, the clusters and
// their numbers), which are judged themselves, and a full item table leaves
// them holding other numbers than before (the rows in their sorted order).
template <typename Take>
void ForEachKey(uint64_t seed, uint32_t table, Take&& take) {
    CTabConfBlock* block = TabGet(table);
    if (!block) return;
    if (table != kItemTable) {
        const uint32_t capacity = block->GetCapacity();
        for (uint32_t row = 0; row < capacity; ++row) {
            const uint8_t* record = block->GetRow(row);
            if (record && block->IsRowUsed(row)) take(KeyOf(seed, table, record));
        }
        return;
    }
    const CTabConfBlock* lists = TabGet(kListTable);
    if (!lists) return;
    const CStoreLists& service = StoreLists();
    const uint64_t itemTable = Mix(seed, &kItemTable, sizeof kItemTable);
    for (uint32_t id = 1; id <= kLastListId; ++id) {
        const uint8_t* list = lists->GetRow(id);
        if (!list) continue;
        const uint8_t kind = reinterpret_cast<const cListRecord*>(list)->kind;
        if (kind == kListKindFree || kind == kListKindSystem || kind == kListKindVirtual) continue;
        const uint32_t itemType = reinterpret_cast<const cListRecord*>(list)->itemType;
        const uint64_t end = std::min<uint64_t>(
            uint64_t(service.ListFirstItemOf(list)) + service.ListItemCountOf(list), block->GetCapacity());
        for (uint64_t slot = service.ListFirstItemOf(list); slot < end; ++slot) {
            const uint8_t* item = block->GetRow(static_cast<uint32_t>(slot));
            if (!item || item[0] != id) break;
            const uint32_t stored = std::min(service.ListItemStoredSize(item, itemType), block->GetRecordSize());
            take(Mix(itemTable, item, stored));
        }
    }
}

bool HasIds(uint32_t table) { return table == kUserTable || table == kUserPrefTable; }

// The rows in use of the users or preferences whose id lies outside
// 1..capacity of their table: no command finds them by id.
uint32_t OutOfRange(uint32_t table) {
    CTabConfBlock* block = TabGet(table);
    if (!block || !HasIds(table)) return 0;
    const uint32_t capacity = block->GetCapacity();
    uint32_t count = 0;
    for (uint32_t row = 0; row < capacity; ++row) {
        const uint8_t* record = block->GetRow(row);
        if (!record || !block->IsRowUsed(row)) continue;
        const uint16_t id = table == kUserTable ? reinterpret_cast<const cUserRecord*>(record)->id
                                                : reinterpret_cast<const cUserPrefRecord*>(record)->id;
        if (id == 0 || id > capacity) ++count;
    }
    return count;
}

Inventory Take(uint64_t seed, Scope scope, bool keepKeys) {
    Inventory inv;
    for (uint32_t table = kFirstTable; table <= kLastTable; ++table) {
        const CTabConfBlock* block = TabGet(table);
        if (!block || !InScope(table, scope)) continue;
        Tally tally{table, 0, 0, 0, OutOfRange(table)};
        if (IsKeyed(table)) {
            ForEachKey(seed, table, [&](uint64_t key) {
                ++tally.rows;
                tally.sum += key;
                tally.scrambledSum += Scramble(key);
                if (keepKeys) inv.keys.emplace_back(table, key);
            });
        } else {
            // Counted row by row: the count a table keeps is its own bookkeeping.
            const uint32_t capacity = block->GetCapacity();
            for (uint32_t row = 0; row < capacity; ++row)
                if (TabRowExists(table, row)) ++tally.rows;
        }
        inv.tallies.push_back(tally);
    }
    return inv;
}

// The keys of one table, sorted.
std::vector<uint64_t> SortedKeys(const Inventory& inv, uint32_t table) {
    std::vector<uint64_t> keys;
    for (const auto& [t, key] : inv.keys)
        if (t == table) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<uint64_t> SortedKeys(uint64_t seed, uint32_t table) {
    std::vector<uint64_t> keys;
    ForEachKey(seed, table, [&](uint64_t key) { keys.push_back(key); });
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Whether every key held is among those loaded, as often (both sorted).
bool Includes(const std::vector<uint64_t>& loaded, const std::vector<uint64_t>& held) {
    return std::includes(loaded.begin(), loaded.end(), held.begin(), held.end());
}

Tally TallyOf(const Inventory& inv, uint32_t table) {
    const auto it = std::find_if(inv.tallies.begin(), inv.tallies.end(),
                                 [table](const Tally& t) { return t.table == table; });
    return it == inv.tallies.end() ? Tally{table, 0, 0, 0, 0} : *it;
}

// The user or preference table in which the load holds more rows with an id
// outside 1..capacity than the store in use: the save strands them (a
// capacity lowered below their ids), and no command finds them again. Rows
// the store in use holds so already, as a load took them from a file, come
// back as they are.
uint32_t StrandedTable(const Inventory& held, Scope scope) {
    for (uint32_t table : {kUserTable, kUserPrefTable})
        if (InScope(table, scope) && OutOfRange(table) > TallyOf(held, table).outOfRange) return table;
    return 0;
}

// With section 1 from the file on disk, the preference rows of the users the
// file holds must come back, none stranded; a row of a user the file does
// not hold (one added since the last whole save) has no place in it.
uint32_t LostPreferences(uint64_t seed, const Inventory& held) {
    std::vector<uint64_t> users;
    if (CTabConfBlock* block = TabGet(kUserTable)) {
        for (uint32_t row = 0; row < block->GetCapacity(); ++row) {
            const uint8_t* record = block->GetRow(row);
            if (record && block->IsRowUsed(row))
                users.push_back(PrefKey(seed, reinterpret_cast<const cUserRecord*>(record)->id));
        }
    }
    std::sort(users.begin(), users.end());
    std::vector<uint64_t> expected;
    for (uint64_t key : SortedKeys(held, kUserPrefTable))
        if (std::binary_search(users.begin(), users.end(), key)) expected.push_back(key);
    if (!Includes(SortedKeys(seed, kUserPrefTable), expected)) return kUserPrefTable;
    return StrandedTable(held, Scope::kBigTables);
}

// The first table of the held store whose rows the loaded store does not all
// give back, by number and by key, or whose rows it strands; 0 when none;
// kKeysWanted when it takes the held keys, which the inventory lacks.
int32_t Lost(uint64_t seed, const Inventory& held, bool keys, Scope scope) {
    if (scope == Scope::kBigTables) return LostPreferences(seed, held);
    const Inventory loaded = Take(seed, scope, false);
    const auto loadedTally = [&](uint32_t table) { return TallyOf(loaded, table); };
    // Tables by number first (the items by key alone, as the list block).
    for (const Tally& tally : held.tallies)
        if (tally.table != kItemTable && tally.rows != 0 && loadedTally(tally.table).rows < tally.rows)
            return tally.table;
    for (const Tally& tally : held.tallies) {
        if (!IsKeyed(tally.table)) continue;
        const Tally got = loadedTally(tally.table);
        if (got.rows == tally.rows && got.sum == tally.sum && got.scrambledSum == tally.scrambledSum) continue;
        // More rows than held: each key held must be among them. The items are
        // stored in the list block, which the load names too.
        if (got.rows > tally.rows && !keys) return kKeysWanted;
        if (got.rows <= tally.rows || !Includes(SortedKeys(seed, tally.table), SortedKeys(held, tally.table)))
            return tally.table == kItemTable ? kListBlock : tally.table;
    }
    return StrandedTable(held, scope);
}

void LoadAsStartUp(void* context, void* answer, size_t) {
    const Job& job = *static_cast<const Job*>(context);
    const Inventory& held = *job.held;
    // The copy writes nothing: no console, and without the configuration's
    // name no fix-up of the load saves anything.
    StoreDetachFront();
    // The caller holds the engine for its save.
    CfgFileUnlock();
    // The store the copy inherited stays as it is; the load fills a new one.
    CfgAbandon();
    CfgInit();
    Verdict verdict{CfgLoad(job.path), 0};
    uint16_t port = 0;
    if (verdict.result == CFG_MANDATORY_BLOCK_MISSING || verdict.result == CFG_INVALID_FILE)
        verdict.block = CfgGetMissingBlock();
    else if (verdict.result == CFG_SUCCESS && !CfgControlPort(&port))
        verdict = {kNoControlPort, kCpResourceType};
    else if (verdict.result == CFG_SUCCESS && job.scope != Scope::kNothing)
        verdict.block = Lost(job.seed, held, job.keys, job.scope);
    if (verdict.result == CFG_SUCCESS && verdict.block == kKeysWanted)
        verdict = {kKeysWanted, 0};
    else if (verdict.result == CFG_SUCCESS && verdict.block != 0)
        verdict.result = kRowsLost;
    std::memcpy(answer, &verdict, sizeof verdict);
}

}  // namespace

bool CfgControlPort(uint16_t* port) {
    return ResExists(kCpResourceType, kCpResourceNumber) &&
           ResGetPortIndex(kCpResourceType, kCpResourceNumber, port) == 0;
}

namespace {

// A seed no file can know beforehand.
uint64_t Seed() {
    uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != sizeof seed) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        seed = Scramble(uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec)) ^ uint64_t(::getpid());
    }
    return seed;
}

int Judge(int fd, Scope scope) {
    // The child reads the file through the descriptor it inherits, at a
    // position of its own (its held name, which the load's opens take as
    // that descriptor): the name of the file is never looked up again.
    Job job{};
    std::snprintf(job.path, sizeof job.path, "%s", cFileHeldName(fd).text);
    job.scope = scope;
    job.seed = Seed();
    // The inventory of the store in use is taken here, where its rows are
    // still warm from the save; the child reads it as it inherits it. The
    // keys themselves are taken only when the load's count of a table's rows
    // leaves the sums undecided, and then the load runs again.
    job.keys = scope == Scope::kBigTables;
    Inventory held = scope == Scope::kNothing ? Inventory{} : Take(job.seed, scope, job.keys);
    job.held = &held;
    Verdict verdict{};
    int run = OsRunInChild(LoadAsStartUp, &job, &verdict, sizeof verdict);
    if (run == 0 && verdict.result == kKeysWanted) {
        job.keys = true;
        held = Take(job.seed, scope, true);
        run = OsRunInChild(LoadAsStartUp, &job, &verdict, sizeof verdict);
    }
    if (run != 0) {
        // No answer (the judge could not start, ran out of memory or was
        // killed) says nothing of the file.
        CfgFileSetErrno(run);
        return CFGFILE_WRITE;
    }
    if (verdict.result == CFG_SUCCESS) return CFGFILE_SUCCESS;
    CfgFileSetFailedBlockId(verdict.block);
    return CFGFILE_BAD_BLOCK_TYPE;
}

}  // namespace

int CfgJudgeOpenFile(int fd) { return Judge(fd, Scope::kWholeStore); }
int CfgJudgeBigTables(int fd) { return Judge(fd, Scope::kBigTables); }
int CfgJudgeCopiedFile(int fd) { return Judge(fd, Scope::kNothing); }

int CfgJudgeFile(const char* path) {
    const int fd = path ? ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (fd < 0) {
        CfgFileSetErrno(path ? errno : ENOENT);
        return CFGFILE_OPEN;
    }
    const int r = CfgJudgeCopiedFile(fd);
    ::close(fd);
    return r;
}
