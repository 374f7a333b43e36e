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
#include <unistd.h>

#include "common/os/child_run.h"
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

struct Verdict {
    int32_t result;  // CfgLoad's result, kNoControlPort or kRowsLost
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
    const Inventory* held;  // taken of the store in use before the fork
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

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    // FNV-1a, 64 bits.
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;

// The key of a preference row: the id of its user.
uint64_t PrefKey(uint16_t id) {
    return Mix(Mix(kHashStart, &kUserPrefTable, sizeof kUserPrefTable), &id, sizeof id);
}

// A row's key: the fields that name it; false for a table compared by its
// count alone (asked with a null row: whether the table's rows have a key).
bool KeyOf(uint32_t table, const uint8_t* row, uint64_t* key) {
    uint64_t h = Mix(kHashStart, &table, sizeof table);
    if (!row) return table == kUserTable || table == kUserPrefTable || table == kIaxNumberTable ||
                     table == kSipNumberTable;
    switch (table) {
    case kUserTable: {
        const auto* user = reinterpret_cast<const cUserRecord*>(row);
        h = Mix(h, &user->id, sizeof user->id);
        h = Mix(h, user->user, strnlen(user->user, sizeof user->user));
        break;
    }
    case kUserPrefTable:
        *key = PrefKey(reinterpret_cast<const cUserPrefRecord*>(row)->id);
        return true;
    case kIaxNumberTable:
    case kSipNumberTable: {
        const auto* number = reinterpret_cast<const cCdiUserRow*>(row);
        h = Mix(h, &number->kind, sizeof number->kind);
        h = Mix(h, &number->number, sizeof number->number);
        h = Mix(h, number->user, strnlen(number->user, sizeof number->user));
        break;
    }
    default:
        return false;
    }
    *key = h;
    return true;
}

// The rows in use of the tables in scope: a count for every table, a key for
// each row of the tables whose rows have one. Taking it reads the store and
// writes none of its pages.
struct Inventory {
    std::vector<std::pair<uint32_t, uint32_t>> counts;  // table, rows in use
    std::vector<std::pair<uint32_t, uint64_t>> keys;    // table, key; sorted
};

bool InScope(uint32_t table, Scope scope) {
    if (scope == Scope::kWholeStore) return true;
    return std::find(std::begin(kCfgBigTables), std::end(kCfgBigTables), table) != std::end(kCfgBigTables);
}

// The items of each list, keyed by the list and the value stored: those the
// list's own range holds, as the save writes them.
void AddListItems(Inventory* inv) {
    const CTabConfBlock* lists = TabGet(kListTable);
    const CTabConfBlock* items = TabGet(kItemTable);
    if (!lists || !items) return;
    const CStoreLists& service = StoreLists();
    for (uint32_t id = 1; id <= kLastListId; ++id) {
        const uint8_t* list = lists->GetRow(id);
        if (!list || reinterpret_cast<const cListRecord*>(list)->kind == 0) continue;
        const uint32_t itemType = reinterpret_cast<const cListRecord*>(list)->itemType;
        const uint64_t end = std::min<uint64_t>(
            uint64_t(service.ListFirstItemOf(list)) + service.ListItemCountOf(list), items->GetCapacity());
        for (uint64_t slot = service.ListFirstItemOf(list); slot < end; ++slot) {
            const uint8_t* item = items->GetRow(static_cast<uint32_t>(slot));
            if (!item || item[0] != id) break;
            const uint32_t stored = std::min(service.ListItemStoredSize(item, itemType), items->GetRecordSize());
            inv->keys.emplace_back(kItemTable, Mix(kHashStart, item, stored));
        }
    }
}

Inventory Take(Scope scope) {
    Inventory inv;
    for (uint32_t table = kFirstTable; table <= kLastTable; ++table) {
        const CTabConfBlock* block = TabGet(table);
        if (!block || !InScope(table, scope)) continue;
        if (table == kItemTable) {
            AddListItems(&inv);
            continue;
        }
        // Counted row by row: the count a table keeps is its own bookkeeping.
        uint32_t count = 0;
        uint64_t key = 0;
        const bool keyed = KeyOf(table, nullptr, &key);
        const uint32_t capacity = block->GetCapacity();
        for (uint32_t row = 0; row < capacity; ++row) {
            if (!TabRowExists(table, row)) continue;
            ++count;
            const uint8_t* record = block->GetRow(row);
            if (keyed && record && KeyOf(table, record, &key)) inv.keys.emplace_back(table, key);
        }
        inv.counts.emplace_back(table, count);
    }
    std::sort(inv.keys.begin(), inv.keys.end());
    return inv;
}

// A user or preference row whose id lies beyond the capacity of its table:
// no command finds it again.
uint32_t StrandedTable(Scope scope) {
    for (uint32_t table : {kUserTable, kUserPrefTable}) {
        const CTabConfBlock* block = TabGet(table);
        if (!block || !InScope(table, scope)) continue;
        const uint32_t capacity = block->GetCapacity();
        for (uint32_t row = 0; row < capacity; ++row) {
            const uint8_t* record = block->GetRow(row);
            if (!record || !TabRowExists(table, row)) continue;
            const uint16_t id = table == kUserTable ? reinterpret_cast<const cUserRecord*>(record)->id
                                                    : reinterpret_cast<const cUserPrefRecord*>(record)->id;
            if (id == 0 || id > capacity) return table;
        }
    }
    return 0;
}

// With section 1 from the file on disk, the preference rows of the users the
// file holds must come back, none stranded; a row of a user the file does
// not hold (one added since the last whole save) has no place in it.
uint32_t LostPreferences(const Inventory& held, const Inventory& loaded) {
    std::vector<std::pair<uint32_t, uint64_t>> users;
    if (const CTabConfBlock* block = TabGet(kUserTable)) {
        for (uint32_t row = 0; row < block->GetCapacity(); ++row) {
            const uint8_t* record = block->GetRow(row);
            if (record && TabRowExists(kUserTable, row))
                users.emplace_back(kUserPrefTable, PrefKey(reinterpret_cast<const cUserRecord*>(record)->id));
        }
    }
    std::sort(users.begin(), users.end());
    for (const auto& key : held.keys)
        if (key.first == kUserPrefTable && std::binary_search(users.begin(), users.end(), key) &&
            !std::binary_search(loaded.keys.begin(), loaded.keys.end(), key))
            return kUserPrefTable;
    return StrandedTable(Scope::kBigTables);
}

// The first table of the held store whose rows the loaded store does not all
// give back, by number and by key, or whose rows it strands; 0 when none.
uint32_t Lost(const Inventory& held, const Inventory& loaded, Scope scope) {
    if (scope == Scope::kBigTables) return LostPreferences(held, loaded);
    for (const auto& [table, count] : held.counts) {
        const auto it = std::find_if(loaded.counts.begin(), loaded.counts.end(),
                                     [table = table](const auto& c) { return c.first == table; });
        if (count != 0 && (it == loaded.counts.end() || it->second < count)) return table;
    }
    // Every key held is among those loaded, as often (both sorted).
    auto next = loaded.keys.begin();
    for (const auto& key : held.keys) {
        next = std::lower_bound(next, loaded.keys.end(), key);
        // The items are stored in the list block, which the load names too.
        if (next == loaded.keys.end() || *next != key) return key.first == kItemTable ? kListBlock : key.first;
        ++next;
    }
    return StrandedTable(scope);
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
        verdict.block = static_cast<int32_t>(Lost(held, Take(job.scope), job.scope));
    if (verdict.result == CFG_SUCCESS && verdict.block != 0) verdict.result = kRowsLost;
    std::memcpy(answer, &verdict, sizeof verdict);
}

}  // namespace

bool CfgControlPort(uint16_t* port) {
    return ResExists(kCpResourceType, kCpResourceNumber) &&
           ResGetPortIndex(kCpResourceType, kCpResourceNumber, port) == 0;
}

namespace {

int Judge(int fd, Scope scope) {
    // The child reads the file through the descriptor it inherits: the
    // name of the file is never looked up again.
    Job job{};
    std::snprintf(job.path, sizeof job.path, "/proc/self/fd/%d", fd);
    job.scope = scope;
    // The inventory of the store in use is taken here, where its rows are
    // still warm from the save; the child reads it as it inherits it.
    const Inventory held = scope == Scope::kNothing ? Inventory{} : Take(scope);
    job.held = &held;
    Verdict verdict{};
    const int run = OsRunInChild(LoadAsStartUp, &job, &verdict, sizeof verdict);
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
