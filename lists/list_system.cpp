// The lists the system builds from other tables: the numbers of the CTI
// clusters, of the IAX and SIP translation tables and of the virtual office,
// and the private IPv4 networks. Their changes never mark the configuration
// modified.
#include <cstring>
#include <vector>

#include "common/values/party_number.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_telephony.h"
#include "lists/list_internal.h"
#include "lists/list_neighbours.h"
#include "lists/list_service.h"

using namespace lists;

namespace {

constexpr uint32_t kClusterTable = 4146;
constexpr uint32_t kClusterNumberTable = 4147;
constexpr uint32_t kIaxTable = 4158;
constexpr uint32_t kSipTable = 4159;
constexpr uint16_t kCtiSysPort = 174;
constexpr uint32_t kMaxCluster = 1000;
constexpr uint32_t kVoSlots = 4001;
constexpr const char* kRenamed = "__Renamed_By_Sys";

struct SystemList {
    const char* name;
    uint8_t itemType;
    uint8_t kind;
    const char* description;
    const char* formerName;
};

constexpr SystemList kNumClus = {"NumClus", kListItemCLNUM, kListKindSystem,
                                 "Automatically_generated_CTI_Clusters_Numbers_list_(ReadOnly)", "CtiClNumbers"};
constexpr SystemList kNumIax = {"NumIax", kListItemIN, kListKindSystem,
                                "Automatically_generated_CTI_IAX_Numbers_list_(ReadOnly)", "CtiIaxNumbers"};
constexpr SystemList kNumSip = {"NumSip", kListItemIN, kListKindSystem,
                                "Automatically_generated_CTI_SIP_Numbers_list_(ReadOnly)", "CtiSipNumbers"};
constexpr SystemList kNumVoNet = {"NumVoNet", kListItemINN, kListKindVirtual,
                                  "Automatically_generated_CTI_VO_Net_Numbers_list_(ReadOnly)", nullptr};
constexpr SystemList kNumVoUser = {"NumVoUser", kListItemINN, kListKindVirtual,
                                   "Automatically_generated_CTI_VO_User_Numbers_list_(ReadOnly)", nullptr};
constexpr SystemList kPrivateNetworks = {"PrivateIpAdd", kListItemIR, kListKindSystem,
                                         "Automatically_generated_Private_Networks_list_(ReadOnly)", nullptr};

constexpr const char* kPrivateRanges[] = {
    "10.0.0.0:10.255.255.255",
    "127.0.0.0:127.255.255.255",
    "172.16.0.0:172.31.255.255",
    "192.168.0.0:192.168.255.255",
};

bool StopsFilling(int rc) { return rc == kNoRoom || rc == kTableFull || rc == kListFull; }

bool ClearedOrEmpty(int rc) { return rc == kOk || rc == kTableEmpty || rc == kListHasNoItems; }

// The changes of a generated list do not count as changes of the
// configuration; changes made before (by the user) still do.
class KeepModified {
public:
    KeepModified() {
        for (size_t i = 0; i < 2; ++i) m_was[i] = Table(i) && Table(i)->IsModified();
    }
    void Restore(bool withItems) const {
        for (size_t i = 0; i < (withItems ? 2u : 1u); ++i)
            if (Table(i) && !m_was[i]) Table(i)->ClearModified();
    }

private:
    static CTabConfBlock* Table(size_t i) { return i == 0 ? ListTable() : ItemTable(); }
    bool m_was[2] = {};
};

int Rename(uint32_t listId, const char* name) {
    return ListSetField(listId, kFieldName, name, static_cast<uint32_t>(std::strlen(name) + 1));
}

int Create(const SystemList& list, uint32_t* listId) {
    const int rc = ListCreate(list.itemType, list.name, list.description, list.kind);
    if (rc != kOk) return rc;
    *listId = ListFindByName(list.name, 0);
    return *listId != 0 ? kOk : kNoList;
}

// Steps 1 to 3 of building a generated list: the list found (or taken over
// from its former name) and emptied, or made. A list whose items the build
// can replace keeps them (replacing set): the build empties it if need be.
int PrepareList(const SystemList& list, bool keepFailedRename, uint32_t* listId, bool* replacing) {
    uint32_t id = ListFindByName(list.formerName, 0);
    if (id != 0 && Rename(id, list.name) != kOk && !keepFailedRename) id = 0;
    if (id == 0) id = ListFindByName(list.name, 0);
    *replacing = id != 0 && cItemRunBuilder::CanReplace(id);
    if (*replacing) {
        *listId = id;
        return kOk;
    }
    if (id != 0) {
        const int rc = ListClear(id);
        *listId = id;
        return ClearedOrEmpty(rc) ? kOk : rc;
    }
    return Create(list, listId);
}

// Whether every text of the fill under way became an item.
bool g_everyTextTaken = true;

// What the last build of the cluster numbers left: one item for each text of
// its fill, none refused and none left out. While that holds (same list, same
// count, nothing forgotten since), one more or one less number is one more or
// one less item in its ordered place, which is what a new build would give.
struct ClusterBuild {
    uint32_t listId = 0;
    uint32_t items = 0;
    uint32_t epoch = 0;
    bool everyText = false;
};
ClusterBuild g_clusterBuild;

// What the last build of the cluster numbers that took every text read and
// left: the two cluster tables (whose rows alone give the texts and the
// cluster names they are checked against), the list's record and items,
// and the counts its adds are checked against. While all of it is the same,
// a new build would make the same run, find it held and keep it.
struct ClusterInputs {
    uint32_t listId = 0;
    std::vector<uint8_t> tables;
    std::vector<uint8_t> list;
    uint32_t usedRows = 0;
    uint32_t maxRows = 0;
    uint32_t budgetUsed = 0;
    uint32_t budgetFree = 0;
};
ClusterInputs g_clusterInputs;

void AppendBytes(std::vector<uint8_t>& out, const void* data, size_t length) {
    const size_t at = out.size();
    out.resize(at + length);
    std::memcpy(out.data() + at, data, length);
}

// The inputs as they stand; false when the list holds no items to keep.
bool ReadClusterInputs(uint32_t listId, ClusterInputs* inputs) {
    const cListRecord* list = UsedList(listId);
    if (!list || list->itemCount == 0) return false;
    inputs->listId = listId;
    inputs->tables.clear();
    for (uint32_t tableId : {kClusterTable, kClusterNumberTable}) {
        const uint32_t shape[] = {TabExists(tableId) ? 1u : 0u, TabRecordSize(tableId), TabCapacity(tableId)};
        AppendBytes(inputs->tables, shape, sizeof shape);
        for (uint32_t row = 0; row < shape[2]; ++row) {
            const uint8_t* data = TabGetRow(tableId, row);
            const uint8_t present = data ? 1 : 0;
            AppendBytes(inputs->tables, &present, 1);
            if (data) AppendBytes(inputs->tables, data, shape[1]);
        }
    }
    inputs->list.clear();
    AppendBytes(inputs->list, list, sizeof *list);
    for (uint32_t i = 0; i < list->itemCount; ++i) {
        const cListItemRow* row = ItemRow(list->firstItem + i);
        if (!row) return false;
        AppendBytes(inputs->list, row, sizeof *row);
    }
    inputs->usedRows = ListItemUsedRows();
    inputs->maxRows = ListItemMaxRows();
    inputs->budgetUsed = ListBudgetUsed();
    inputs->budgetFree = ListBudgetFree();
    return true;
}

// Adds one generated item; true when filling must stop (the code kept).
bool AddGenerated(cItemRunBuilder& run, const char* text, int* stopped) {
    const int rc = run.Add(text);
    if (rc != kOk) g_everyTextTaken = false;
    if (!StopsFilling(rc)) return false;
    *stopped = rc;
    return true;
}

const uint8_t* UsedRow(uint32_t tableId, uint32_t row) {
    const uint8_t* data = TabGetRow(tableId, row);
    return data && data[0] != 0 ? data : nullptr;
}

void NumberText(const cPartyNumber& number, char* text, uint32_t size) {
    std::memset(text, 0, size);
    number.FormatBounded(text, size);
}

void FillClusters(cItemRunBuilder& run, int* stopped) {
    char text[64];
    for (uint32_t id = 1; id <= kMaxCluster && TabExists(kClusterTable); ++id) {
        const uint8_t* row = UsedRow(kClusterTable, id);
        if (!row || TabRecordSize(kClusterTable) != sizeof(cCtiClusRecord)) continue;
        const cCtiClusRecord& cluster = *reinterpret_cast<const cCtiClusRecord*>(row);
        NumberText(cluster.num, text, 32);
        if (EqualNoCase(text, "#") || EqualNoCase(text, "*") || EqualNoCase(text, "_")) continue;
        const size_t n = std::strlen(text);
        text[n] = ',';
        std::memcpy(text + n + 1, cluster.name, FieldLength(cluster.name, sizeof cluster.name - 1));
        if (AddGenerated(run, text, stopped)) return;
    }
    if (!TabExists(kClusterNumberTable) || TabRecordSize(kClusterNumberTable) != sizeof(cCtiClusNumRecord)) return;
    char name[9] = {};
    uint32_t nameOf = 0;
    bool named = false;
    const uint32_t rows = TabCapacity(kClusterNumberTable);
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* row = UsedRow(kClusterNumberTable, r);
        if (!row) continue;
        const cCtiClusNumRecord& number = *reinterpret_cast<const cCtiClusNumRecord*>(row);
        if (number.clusterId != nameOf || nameOf == 0) {
            nameOf = number.clusterId;
            named = CtiClusGetName(nameOf, name, sizeof name) == kOk;
        }
        if (!named) continue;
        NumberText(number.number, text, 32);
        const size_t n = std::strlen(text);
        text[n] = ',';
        std::memcpy(text + n + 1, name, FieldLength(name, 8));
        if (AddGenerated(run, text, stopped)) return;
    }
}

void FillNumbers(uint32_t tableId, cItemRunBuilder& run, int* stopped) {
    if (!TabExists(tableId) || TabRecordSize(tableId) != sizeof(cCdiUserRow)) return;
    char text[32];
    const uint32_t rows = TabCapacity(tableId);
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* row = UsedRow(tableId, r);
        if (!row) continue;
        NumberText(reinterpret_cast<const cCdiUserRow*>(row)->number, text, sizeof text);
        if (AddGenerated(run, text, stopped)) return;
    }
}

int Build(const SystemList& list, bool keepFailedRename, void (*fill)(cItemRunBuilder&, int*)) {
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    const KeepModified modified;
    uint32_t id = 0;
    bool replacing = false;
    const int rc = PrepareList(list, keepFailedRename, &id, &replacing);
    if (rc != kOk) return rc;
    int stopped = kOk;
    // The items gathered first, then put in the table as one run.
    cItemRunBuilder run(id, replacing);
    g_everyTextTaken = true;
    fill(run, &stopped);
    const bool written = run.Finish() == kOk;
    if (&list == &kNumClus) {
        const cListRecord* built = UsedList(id);
        g_clusterBuild = {id, built ? built->itemCount : 0, ListOrderEpoch(),
                          built && written && stopped == kOk && g_everyTextTaken};
        if (!g_clusterBuild.everyText || !ReadClusterInputs(id, &g_clusterInputs)) g_clusterInputs = {};
    }
    modified.Restore(true);
    return stopped;
}

// The item text of a cluster's number: "number,name".
bool ClusterNumberText(const cPartyNumber& number, uint32_t clusterId, char (&text)[64]) {
    char name[9] = {};
    if (CtiClusGetName(clusterId, name, sizeof name) != kOk) return false;
    NumberText(number, text, 32);
    const size_t n = std::strlen(text);
    text[n] = ',';
    std::memcpy(text + n + 1, name, FieldLength(name, 8));
    return true;
}

// The cluster numbers list as its last build left it, or 0.
uint32_t ClusterListAsBuilt() {
    const ClusterBuild& b = g_clusterBuild;
    if (!b.everyText || b.epoch != ListOrderEpoch() || !ListTable() || !ItemTable()) return 0;
    const cListRecord* list = UsedList(b.listId);
    if (!list || list->itemCount != b.items || ListFindByName(kNumClus.name, 0) != b.listId ||
        ListFindByName(kNumClus.formerName, 0) != 0)
        return 0;
    return b.listId;
}

int ChangeClusterNumber(const cPartyNumber& number, uint32_t clusterId, bool add) {
    const uint32_t id = ClusterListAsBuilt();
    char text[64] = {};
    if (id != 0 && ClusterNumberText(number, clusterId, text)) {
        const KeepModified modified;
        const int rc = add ? ListItemAdd(id, text, nullptr) : ListItemDelete(id, text);
        if (rc == kOk) {
            modified.Restore(true);
            g_clusterBuild.items = UsedList(id)->itemCount;
            g_clusterBuild.epoch = ListOrderEpoch();
            return kOk;
        }
    }
    return ListBuildClusterNumbers();
}

int Drop(const SystemList& list) {
    if (&list == &kNumClus) {
        g_clusterBuild = {};
        g_clusterInputs = {};
    }
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    const uint32_t id = ListFindByName(list.name, 0);
    if (id == 0) return kNoList;
    const KeepModified modified;
    int rc = kOk;
    if (ListIsReferenced(id) || ListReferencingRules(id, nullptr, nullptr)) {
        rc = ListClear(id);
        if (!ClearedOrEmpty(rc)) return rc;
        if (UsedList(id)->kind == kListKindVirtual) {
            cListRecord* record = UsedList(id);
            record->firstItem = 0;
            record->itemCount = 0;
            ListSetVirtualSource(id, nullptr, 0);
        }
    } else {
        rc = ListDelete(list.name);
        if (rc != kOk) return rc;
    }
    modified.Restore(true);
    return rc;
}

int EnsureVirtual(const SystemList& list, const uint8_t* const* entries, uint32_t first, uint32_t count) {
    if (!ListTable()) return kTableNotPresent;
    const KeepModified modified;
    uint32_t id = ListFindByName(list.name, 0);
    int rc = kOk;
    // A list of another shape keeps its items under another name: the
    // source fields are only ever set on a virtual list.
    if (id != 0 && (UsedList(id)->itemType != list.itemType || UsedList(id)->kind != kListKindVirtual)) {
        if ((rc = Rename(id, kRenamed)) != kOk) return rc;
        id = 0;
    }
    if (id == 0 && (rc = Create(list, &id)) != kOk) return rc;
    if ((rc = ListSetField(id, kFieldFirstItem, &first, sizeof first)) != kOk) return rc;
    if ((rc = ListSetField(id, kFieldItemCount, &count, sizeof count)) != kOk) return rc;
    if ((rc = ListSetVirtualSource(id, entries, kVoSlots)) != kOk) return rc;
    modified.Restore(false);
    return kOk;
}

int ChangeNumber(const SystemList& list, const char* numberText, bool add) {
    uint8_t id = 0;
    const int found = ListIdByName(list.name, &id, 0);
    if (found != kOk) return found;
    const KeepModified modified;
    const int rc = add ? ListItemAdd(id, numberText, nullptr) : ListItemDelete(id, numberText);
    if (rc == kOk) modified.Restore(true);
    return rc;
}

}  // namespace

int ListBuildPrivateNetworks() {
    if (!ListTable()) return kTableNotPresent;
    const KeepModified modified;
    const SystemList& wanted = kPrivateNetworks;
    uint32_t id = ListFindByName(wanted.name, 0);
    int rc = kOk;
    if (id != 0) {
        const cListRecord* list = UsedList(id);
        const char* description = ListGetDescription(id);
        if (!description) return kBadIndex;
        const bool sameShape = list->itemType == wanted.itemType && std::strcmp(description, wanted.description) == 0 &&
                               ListIsSystemKind(list->kind);
        if (!sameShape) {
            if ((rc = Rename(id, kRenamed)) != kOk) return rc;
            id = 0;
        } else if (!ClearedOrEmpty(rc = ListClear(id))) {
            return rc;
        }
    }
    if (id == 0 && (rc = Create(wanted, &id)) != kOk) return rc;
    for (const char* range : kPrivateRanges)
        if ((rc = ListItemAdd(id, range, nullptr)) != kOk) return rc;
    modified.Restore(false);
    return kOk;
}

int ListGetPrivateNetworksId(uint8_t* listId) {
    if (!ListTable()) return kNoList;
    return ListIdByName(kPrivateNetworks.name, listId, 0);
}

int ListBuildClusterNumbers() {
    return Build(kNumClus, true, FillClusters);
}

int ListClusterNumberAdded(const cPartyNumber& number, uint32_t clusterId) {
    return ChangeClusterNumber(number, clusterId, true);
}

int ListClusterNumberRemoved(const cPartyNumber& number, uint32_t clusterId) {
    return ChangeClusterNumber(number, clusterId, false);
}

namespace {

// A build of the cluster numbers when its inputs are those of the last one
// that took every text: the same steps as that build, without gathering the
// texts again. False (nothing done) when anything differs.
bool KeepClusterNumbers() {
    if (!ListTable() || !ItemTable() || g_clusterInputs.listId == 0) return false;
    const KeepModified modified;
    const uint32_t id = g_clusterInputs.listId;
    if (ListFindByName(kNumClus.formerName, 0) != 0 || ListFindByName(kNumClus.name, 0) != id ||
        !cItemRunBuilder::CanReplace(id))
        return false;
    ClusterInputs now;
    if (!ReadClusterInputs(id, &now) || now.tables != g_clusterInputs.tables || now.list != g_clusterInputs.list ||
        now.usedRows != g_clusterInputs.usedRows || now.maxRows != g_clusterInputs.maxRows ||
        now.budgetUsed != g_clusterInputs.budgetUsed || now.budgetFree != g_clusterInputs.budgetFree)
        return false;
    const cListRecord& list = *UsedList(id);
    if (!cItemRunBuilder::CountsAsItems(list)) return false;
    cItemRunBuilder::KeepHeld(id, list.itemCount);
    g_clusterBuild = {id, UsedList(id)->itemCount, ListOrderEpoch(), true};
    modified.Restore(true);
    return true;
}

}  // namespace

int ListRefreshClusterNumbers() {
    if (PortFindByType(kCtiSysPort, nullptr) && !KeepClusterNumbers()) ListBuildClusterNumbers();
    return kOk;
}

int ListBuildIaxNumbers() {
    return Build(kNumIax, false, [](cItemRunBuilder& run, int* stopped) { FillNumbers(kIaxTable, run, stopped); });
}

int ListBuildSipNumbers() {
    return Build(kNumSip, false, [](cItemRunBuilder& run, int* stopped) { FillNumbers(kSipTable, run, stopped); });
}

int ListDropClusterNumbers() { return Drop(kNumClus); }
int ListDropIaxNumbers() { return Drop(kNumIax); }
int ListDropSipNumbers() { return Drop(kNumSip); }
int ListDropVoNetNumbers() { return Drop(kNumVoNet); }
int ListDropVoUserNumbers() { return Drop(kNumVoUser); }

int ListAddIaxNumber(const char* numberText) { return ChangeNumber(kNumIax, numberText, true); }
int ListAddSipNumber(const char* numberText) { return ChangeNumber(kNumSip, numberText, true); }
int ListDeleteIaxNumber(const char* numberText) { return ChangeNumber(kNumIax, numberText, false); }
int ListDeleteSipNumber(const char* numberText) { return ChangeNumber(kNumSip, numberText, false); }

int ListEnsureVoNetNumbers(const uint8_t* const* entries, uint32_t first, uint32_t count) {
    return EnsureVirtual(kNumVoNet, entries, first, count);
}

int ListEnsureVoUserNumbers(const uint8_t* const* entries, uint32_t first, uint32_t count) {
    return EnsureVirtual(kNumVoUser, entries, first, count);
}
