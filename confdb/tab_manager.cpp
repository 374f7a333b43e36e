// Table manager, table registry and the table service functions.
#include "confdb/tab_manager.h"

#include <cstring>
#include <iterator>
#include <new>

#include "common/os/out_of_memory.h"
#include "confdb/store_support.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/list_services.h"
#include "confdb/subsystems/user_services.h"

namespace {

// Table ids run from 4097 to 4188, which is 92 ids, and g_tabClasses has one entry for each. Only
// ids with a registry row can get a class, and the registry leaves gaps such as 4144 and 4145.
constexpr uint32_t kFirstTableId = 4097;
constexpr uint32_t kLastTableId = 4188;

// The known table ids; lookups take the first matching row.
constexpr CTabConfInfo kTabRegistry[] = {
    {4097, "PR", "X25SVC", "X25 Svc Routings", 256},
    {4098, "ID", "X25PVC", "X25 Pvc Connections", 64},
    {4099, "ID", "ZVKLIST", "LIST Service", 0},
    {4100, "LIST", "LIST", "LISTID Service", 250},
    {4101, "ID", "ITEM", "LISTITEM Service", 200000},
    {4102, "CRKEY", "CRKEY", "Cryprography Keys", 64},
    {4103, "GROUP", "Groups", "Groups", 251},
    {4104, "USER", "Users", "Users", 10000},
    {4105, "USER", "UserPref", "Users Preferences", 10000},
    {4106, "PR", "AdvRules", "Advanced Rules", 500},
    {4107, "ID", "IPSR", "IP Source Routings", 255},
    {4108, "ID", "IPRS", "Static saved IP Routings", 255},
    {4109, "RES", "IPP", "IP Ports", 999},
    {4110, "ID", "IPAD", "IP Routing Administrative Distances", 256},
    {4111, "PR", "IPACL", "IP Access Lists", 256},
    {4112, "ID", "IPLB", "IP Load Balancing groups", 96},
    {4113, "ID", "IPFLOW-T", "IP Flow filters", 32},
    {4114, "ID", "VRRP", "VRRP routers", 64},
    {4115, "PR", "NAT", "Nat Alias", 255},
    {4116, "PR", "IPSHF-T", "IPSH flows", 255},
    {4117, "ID", "IPSHR-T", "IPSH rules", 33},
    {4118, "POLICY", "IPSEC_SP", "IPSEC Security policies", 256},
    {4119, "SA", "IPSEC_SA", "IPSEC Security Associations", 1200},
    {4120, "ID", "IKE_PSK", "IKE Preshared Keys", 255},
    {4121, "ID", "IKE_HOST", "IKE Hosts", 255},
    {4122, "ID", "IKE_CLI", "IKE Clients", 255},
    {4123, "ID", "RIP-ER", "RIP External Routes", 256},
    {4124, "ID", "OSPF_A", "OSPF Areas", 16},
    {4125, "ID", "OSPF_R", "OSPF Ranges", 100},
    {4126, "ID", "OSPF_N", "OSPF Neighbors", 100},
    {4127, "ID", "OSPF_A", "OSPF Hosts", 100},
    {4128, "ID", "OSPF-ER", "OSPF External Routes", 256},
    {4129, "ID", "OSPF-VL", "OSPF Virtual Links", 16},
    {4130, "ID", "DHCP_P", "DHCP Profiles", 129},
    {4131, "ID", "DHCP_S", "DHCP Sub-nets", 128},
    {4132, "ID", "DHCP_H", "DHCP Hosts", 500},
    {4133, "ID", "FTP-VRP", "FTP virtual root paths", 64},
    {4134, "ID", "FTP-VP", "FTP Rights (paths)", 128},
    {4135, "ID", "FTP-UR", "FTP Rights (users)", 1000},
    {4136, "ID", "HTTP-VRP", "HTTP virtual root paths", 64},
    {4137, "ID", "HTTP-VP", "HTTP Rights (paths)", 128},
    {4138, "ID", "HTTP-UR", "HTTP Rights (users)", 1000},
    {4139, "ID", "DNS_SRV", "DNS server table", 300},
    {4141, "ID", "DNS_SUF", "DNS resolver domain table", 64},
    {4140, "ID", "DNS_REV", "DNS resolver reverse table", 64},
    {4142, "ID", "CTICLK", "CTI Clock Sources", 50},
    {4143, "ID", "C6412Dsp", "C6412 DSP configuration table", 4},
    {4146, "CLUS", "CTICL", "CTI Clusters", 1000},
    {4147, "CLUS", "CTICLN", "CTI Clusters Numbers", 5000},
    {4148, "ID", "CTIG", "CTI Groups", 33},
    {4149, "PR", "CTIR", "CTI Routings", 256},
    {4150, "ID", "CTIL", "CTI Links", 1000},
    {4151, "ID", "CTILG", "CTI Links Groups", 256},
    {4152, "CTIP", "CTIP", "CTI Ports", 600},
    {4153, "CTIP", "CTIP_PREF", "CTI Ports preferences", 600},
    {4155, "SERVICE", "DISA_S", "DISA Services", 32},
    {4156, "USER", "DISA_U", "DISA Users", 500},
    {4157, "ID", "DISA_CGI", "DISA services/users input callings", 2000},
    {4182, "SERVICE", "DISA_SS", "DISA Sub-services", 128},
    {4158, "ID", "CTIIAX", "CTI IAX translation table", 1501},
    {4159, "ID", "CTISIP", "CTI SIP translation table", 30000},
    {4160, "PR", "SMS-IN", "CTISMS routing table for incoming messages", 64},
    {4161, "PR", "SMS-OUT", "CTISMS routing table for outgoing messages", 64},
    {4162, "PR", "CTI-VR", "CTI VR rules", 64},
    {4163, "REM", "OPC-REM", "OPC Remote collectors", 50},
    {4164, "ID", "LcsG", "Last Calling Service Groups", 32},
    {4171, "ID", "ALARMS", "Alarms rules", 50},
    {4172, "ID", "LDAP-VP", "LDAP access Rights (paths)", 128},
    {4174, "ID", "LDAP-UR", "LDAP access Rights (users)", 300},
    {4175, "ID", "LDAP-ACC", "LDAP accounts", 8},
    {4176, "ID", "LDAP-REF", "LDAP referrals", 16},
    {4173, "ID", "TRFA_IpTraps", "TRFA IP traps", 300},
    {4178, "ID", "VS_ALM", "Video Surveillance alarms", 80},
    {4179, "RES", "IPBAN", "IPBAN service", 15},
    {4180, "ID", "NPVL", "NPV Links", 1000},
    {4181, "ID", "CTI-VO-T", "CTIVO numbers", 4000},
    {4183, "ID", "SCRIPT", "Background Scripts", 50},
    {4184, "ID", "TRFA_CtiTraps", "TRFA CTI traps", 300},
    {4185, "ID", "RIO", "RIO devices", 16},
    {4186, "ID", "RVS", "RVS devices", 16},
    {4187, "IP", "IPMON_T", "IP monitor addresses", 300},
    {4188, "ID", "ALERT", "ALERTs service", 256},
};
// Guards the row count: adding or removing a registry row without changing this number stops the
// build.
static_assert(std::size(kTabRegistry) == 82);

// Tables whose maximum row count is the configured one of their service.
struct RuntimeMaxRow {
    uint32_t tableId;
    // Called on each TabMaxRows call, so the limit is read afresh every time and the registry's
    // maxRows for these ids is not used.
    uint32_t (*maxRows)();
};
// Captureless lambdas convert to plain function pointers, which lets this array be constexpr.
// Example: TabMaxRows(4104) returns StoreUsers().UserTableCapacity() rather than the registry's
// 10000.
constexpr RuntimeMaxRow kRuntimeMaxRows[] = {
    {4101, [] { return StoreLists().ListItemMaxRows(); }},
    {4104, [] { return StoreUsers().UserTableCapacity(); }},
    {4105, [] { return StoreUsers().UserPrefTableCapacity(); }},
    {4159, [] { return StoreCtiServices().CtiSipMaxRows(); }},
};

// How a row shows that it is in use: one parameter read into a zeroed
// buffer, its first testBytes bytes compared with the value of a free row;
// or the class's own test.
struct RowPresence {
    uint32_t tableId;
    uint16_t paramId;
    // Passed as the in/out length to GetParam, so it must not exceed 8, the size of the read
    // buffer in TabRowExists.
    uint8_t readLength;
    // The number of bytes copied into a 32-bit value for the comparison, so at most 4 and at most
    // readLength. 4125 reads 8 bytes but tests only the first 4.
    uint8_t testBytes;
    uint32_t freeValue;
    // When set, the other fields are ignored and the block's IsRowUsed decides, as for 4132.
    bool classTest;
};
// Used for every id missing from kRowPresence: parameter 1 is read as one byte, and the row counts
// as used when that byte is not 0.
constexpr RowPresence kDefaultPresence = {0, 1, 1, 1, 0, false};
// PresenceOf takes the first entry for an id. 4142 is the one entry with a non-zero free value, so
// there a row is free when its 2-byte parameter 1 tests equal to 0xFFFE.
constexpr RowPresence kRowPresence[] = {
    {4125, 2, 8, 4, 0, false},      {4126, 2, 4, 4, 0, false},      {4127, 1, 4, 4, 0, false},
    {4129, 1, 4, 4, 0, false},      {4132, 0, 0, 0, 0, true},       {4134, 1, 2, 2, 0, false},
    {4135, 1, 2, 2, 0, false},      {4137, 1, 2, 2, 0, false},      {4138, 1, 2, 2, 0, false},
    {4139, 1, 2, 2, 0, false},      {4140, 1, 2, 2, 0, false},      {4141, 1, 2, 2, 0, false},
    {4172, 1, 2, 2, 0, false},      {4174, 1, 2, 2, 0, false},      {4142, 1, 2, 2, 0xFFFE, false},
};

// Tables that count their rows themselves (GetRowCount); the others count
// the rows that TabRowExists finds.
struct IdRange {
    uint32_t first;
    uint32_t last;
};
// Ranges include both ends. Example: 4142 falls between {4133, 4141} and {4147, 4147}, so
// TabRowCount(4142) scans its rows with the presence test, while 4135 asks the table's own
// GetRowCount.
constexpr IdRange kSelfCountingTables[] = {
    {4100, 4101}, {4103, 4106}, {4110, 4111}, {4123, 4129}, {4133, 4141}, {4147, 4147},
    {4155, 4159}, {4172, 4172}, {4174, 4174}, {4181, 4182}, {4185, 4187},
};

// Indexed by id minus kFirstTableId and zero-initialised, so an id without a registered factory
// reads as null.
TabClassFactory g_tabClasses[kLastTableId - kFirstTableId + 1] = {};
// The manager that every Tab* function reaches. It is null before TabManagerCreate and after
// TabManagerDestroy or TabManagerForget.
CTabConfManager* g_tabManager = nullptr;

// Shared lookup for the functions that answer 0, false or null. Without a manager, or for an id
// that Find rejects, it gives null.
CTabConfBlock* Table(uint32_t id) { return g_tabManager ? g_tabManager->Find(id) : nullptr; }

// 1 without a manager, 10 without the table, else 0 with the table.
CfgError Lookup(uint32_t id, CTabConfBlock** table) {
    if (!g_tabManager) return CFG_NOT_INITIALIZED;
    *table = g_tabManager->Find(id);
    return *table ? CFG_SUCCESS : CFG_TABLE_NOT_PRESENT;
}

bool CountsItself(uint32_t id) {
    // Linear scan over the 11 ranges, done once per TabRowCount call.
    for (const IdRange& range : kSelfCountingTables)
        if (id >= range.first && id <= range.last) return true;
    return false;
}

const RowPresence& PresenceOf(uint32_t id) {
    // Called once per row by TabRowExists, so a TabRowCount scan repeats this search once for each
    // row of capacity.
    for (const RowPresence& row : kRowPresence)
        if (row.tableId == id) return row;
    return kDefaultPresence;
}

}  // namespace

bool TabRegisterClass(uint32_t tableId, TabClassFactory create) {
    // Checks for a registry row, not just the id range, so an id in a gap such as 4144 is refused
    // even though it has a g_tabClasses entry.
    if (!create || !TabIsKnown(tableId)) return false;
    // Overwrites without checking, so the last registration wins. Tables already built keep the
    // object the earlier factory made.
    g_tabClasses[tableId - kFirstTableId] = create;
    return true;
}

bool TabHasClass(uint32_t tableId) {
    // TabIsKnown is checked first, so the index never leaves g_tabClasses.
    return TabIsKnown(tableId) && g_tabClasses[tableId - kFirstTableId] != nullptr;
}

CTabConfManager::~CTabConfManager() {
    for (CTabConfBlock*& slot : m_slots) {
        if (!slot) continue;
        // The id is read before delete so m_byId can be cleared afterwards. It is in range because
        // Create only stores a table whose GetBlockId matches the id it was asked for.
        const uint32_t id = slot->GetBlockId();
        delete slot;
        slot = nullptr;
        m_byId[id - kFirstId] = nullptr;
    }
}

CfgError CTabConfManager::Create(uint32_t tableId) {
    // A second Create for the same id is refused here, before any slot or factory is touched.
    if (Find(tableId)) return CFG_TABLE_PRESENT;
    CTabConfBlock** free = nullptr;
    // Takes the first empty slot. Slots freed by Delete are reused, so slot order follows creation
    // order only until a table is deleted.
    for (CTabConfBlock*& slot : m_slots) {
        if (!slot) {
            free = &slot;
            break;
        }
    }
    if (!free) return CFG_TABLE_PRESENT;
    // Find accepts the whole 4097-4188 range, so this range check is needed before g_tabClasses is
    // indexed. An id with no registered factory gives CFG_UNKNOWN_BLOCK_ID.
    const TabClassFactory create = TabIsTableId(tableId) ? g_tabClasses[tableId - kFirstTableId] : nullptr;
    if (!create) return CFG_UNKNOWN_BLOCK_ID;
    CTabConfBlock* table = create(tableId);
    // A null result from the factory is treated as out of memory and passed to the fatal error
    // handler with the table id.
    if (!table) OsFatalError(kFatalNoMemory, tableId);
    // A class registered under another id would be unreachable by its id.
    if (table->GetBlockId() != tableId) {
        delete table;
        return CFG_UNKNOWN_BLOCK_ID;
    }
    *free = table;
    // Both views are set together: Find reads m_byId, while the whole-store functions walk
    // m_slots.
    m_byId[tableId - kFirstId] = table;
    return CFG_SUCCESS;
}

bool CTabConfManager::Delete(uint32_t tableId) {
    // Searched by slot rather than through m_byId. A missing table returns false without touching
    // either array.
    for (CTabConfBlock*& slot : m_slots) {
        if (slot && slot->GetBlockId() == tableId) {
            // The rows are emptied through the block itself before the object is freed.
            slot->DeleteAllRows();
            delete slot;
            slot = nullptr;
            m_byId[tableId - kFirstId] = nullptr;
            return true;
        }
    }
    return false;
}

CTabConfBlock* CTabConfManager::Find(uint32_t tableId) const {
    // Unsigned subtraction after the lower-bound test. 4188 gives index 91 < 92 and is looked up,
    // 4189 gives 92 and returns null, and 4096 fails the first test.
    return tableId >= kFirstId && tableId - kFirstId < kIdCount ? m_byId[tableId - kFirstId] : nullptr;
}

// ---- Registry ----

bool TabIsTableId(uint32_t id) { return id >= kFirstTableId && id <= kLastTableId; }

const CTabConfInfo* TabInfo(uint32_t id) {
    // Linear search of the 82 rows. Ids in range without a row, such as 4144, give null, which the
    // callers below turn into their fallback string or 0.
    for (const CTabConfInfo& row : kTabRegistry)
        if (row.tableId == id) return &row;
    return nullptr;
}

bool TabIsKnown(uint32_t id) { return TabInfo(id) != nullptr; }

const char* TabShortName(uint32_t id) {
    const CTabConfInfo* info = TabInfo(id);
    // Unknown ids give the literal "Unk", never null, so the result can be printed directly.
    return info ? info->shortName : "Unk";
}

const char* TabDescription(uint32_t id) {
    const CTabConfInfo* info = TabInfo(id);
    return info ? info->description : "Unknown";
}

const char* TabKeyName(uint32_t id) {
    const CTabConfInfo* info = TabInfo(id);
    return info ? info->key : "Unknown";
}

uint32_t TabMaxRows(uint32_t id) {
    // Runtime limits come first, so for the ids listed there the registry's maxRows is never read.
    for (const RuntimeMaxRow& row : kRuntimeMaxRows)
        if (row.tableId == id) return row.maxRows();
    const CTabConfInfo* info = TabInfo(id);
    // An id with no registry row gives 0, which TabIsFull then treats as already full.
    return info ? info->maxRows : 0;
}

uint32_t TabIdByShortName(const char* text) {
    // Null input returns 0, which is never a table id because ids start at 4097.
    if (!text) return 0;
    for (const CTabConfInfo& row : kTabRegistry)
        if (TxtEqualNoCase(row.shortName, text)) return row.tableId;
    return 0;
}

// ---- Manager and tables ----

bool TabManagerCreate() {
    // A second manager is refused rather than replacing the first, so the existing one and its
    // tables stay in place.
    if (g_tabManager) return false;
    g_tabManager = OsNewOrFatal<CTabConfManager>(kFirstTableId);
    return true;
}

bool TabManagerDestroy() {
    CTabConfManager* manager = g_tabManager;
    if (!manager) return false;
    // The global is cleared before the tables are freed, so any Tab* call made while the manager
    // is being deleted finds no manager and gives its no-manager answer.
    g_tabManager = nullptr;
    StoreIpRouting().IpAclResetTableCache();
    delete manager;
    return true;
}

void TabManagerForget() {
    // Only the pointer is dropped. The manager and its tables stay allocated, and afterwards
    // TabManagerCreate can build a fresh one.
    g_tabManager = nullptr;
    StoreIpRouting().IpAclResetTableCache();
}

bool TabCreate(uint32_t id) {
    // Turns every Create error (duplicate, no free slot, no class) into false. Call the manager's
    // Create directly to get the code.
    return TabIsTableId(id) && g_tabManager && g_tabManager->Create(id) == CFG_SUCCESS;
}

bool TabDelete(uint32_t id) { return TabIsTableId(id) && g_tabManager && g_tabManager->Delete(id); }

bool TabExists(uint32_t id) { return Table(id) != nullptr; }
CTabConfBlock* TabGet(uint32_t id) { return Table(id); }

// Row bounds are left to the block's GetRow; this adds only the missing-table case.
uint8_t* TabGetRow(uint32_t id, uint32_t row) {
    CTabConfBlock* table = Table(id);
    return table ? table->GetRow(row) : nullptr;
}

uint32_t TabCapacity(uint32_t id) {
    CTabConfBlock* table = Table(id);
    return table ? table->GetCapacity() : 0;
}

uint32_t TabRecordSize(uint32_t id) {
    CTabConfBlock* table = Table(id);
    return table ? table->GetRecordSize() : 0;
}

// ---- Rows and parameters ----

CfgError TabGetParam(uint32_t id, uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) {
    CTabConfBlock* table = nullptr;
    // The Tab*Param and Tab*Record wrappers share this shape: a failed lookup's code is returned
    // as it is, otherwise the block's own result.
    const CfgError r = Lookup(id, &table);
    return r != CFG_SUCCESS ? r : table->GetParam(row, paramId, buffer, length);
}

CfgError TabSetParam(uint32_t id, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    CTabConfBlock* table = nullptr;
    const CfgError r = Lookup(id, &table);
    return r != CFG_SUCCESS ? r : table->SetParam(row, paramId, data, length);
}

CfgError TabCheckParam(uint32_t id, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    CTabConfBlock* table = nullptr;
    const CfgError r = Lookup(id, &table);
    return r != CFG_SUCCESS ? r : table->CheckParam(row, paramId, data, length);
}

CfgError TabGetRecord(uint32_t id, uint32_t row, void* buffer, uint32_t length) {
    CTabConfBlock* table = nullptr;
    const CfgError r = Lookup(id, &table);
    return r != CFG_SUCCESS ? r : table->GetRecord(row, buffer, length);
}

CfgError TabSetRecord(uint32_t id, uint32_t row, const void* data, uint32_t length) {
    CTabConfBlock* table = nullptr;
    const CfgError r = Lookup(id, &table);
    return r != CFG_SUCCESS ? r : table->SetRecord(row, data, length);
}

CfgError TabResetRow(uint32_t id, uint32_t row) {
    CTabConfBlock* table = nullptr;
    CfgError r = Lookup(id, &table);
    if (r != CFG_SUCCESS) return r;
    r = table->SetRowDefaults(row);
    // The change hook runs only after the defaults were applied, so a rejected row index produces
    // no notification.
    if (r == CFG_SUCCESS) table->OnRowChanged(row);
    return r;
}

// ---- Counting and references ----

bool TabRowExists(uint32_t id, uint32_t row) {
    CTabConfBlock* table = Table(id);
    if (!table) return false;
    const RowPresence& test = PresenceOf(id);
    if (test.classTest) return table->IsRowUsed(row);
    // Zeroed so that the compared bytes are defined even when GetParam writes fewer than
    // readLength bytes.
    uint8_t value[8] = {};
    uint32_t length = test.readLength;
    // Any GetParam failure, such as a row past the table's end, counts as the row not being in
    // use. The length is passed by pointer and the block may change it.
    if (table->GetParam(row, test.paramId, value, &length) != CFG_SUCCESS) return false;
    uint32_t read = 0;
    // Only testBytes bytes enter read; the rest of it stays 0. With the default entry, a first
    // byte of 0 means free and anything else means used.
    std::memcpy(&read, value, test.testBytes);
    return read != test.freeValue;
}

uint32_t TabRowCount(uint32_t id) {
    CTabConfBlock* table = Table(id);
    if (!table) return 0;
    // Self-counting tables skip the scan. For every other table, each row of capacity costs one
    // TabRowExists call, with its own lookup and GetParam.
    if (CountsItself(id)) return table->GetRowCount();
    uint32_t count = 0;
    const uint32_t capacity = table->GetCapacity();
    for (uint32_t row = 0; row < capacity; ++row)
        if (TabRowExists(id, row)) ++count;
    return count;
}

uint32_t TabRowsSpan(uint32_t id) {
    CTabConfBlock* table = Table(id);
    if (!table) return 0;
    // Walks down from the top, so it stops at the last row in use. Example: capacity 10 with rows
    // 2 and 6 in use returns 7; a table with no used row returns 0.
    for (uint32_t row = table->GetCapacity(); row != 0; --row)
        if (TabRowExists(id, row - 1)) return row;
    return 0;
}

// Needs a manager. With one, an id that has no table counts as empty, because TabRowCount gives 0.
bool TabIsEmpty(uint32_t id) { return g_tabManager && TabRowCount(id) == 0; }
// Compares the present count with TabMaxRows, not with the block's capacity. With a manager but no
// such table, the count of 0 meets the limit only when the limit is 0.
bool TabIsFull(uint32_t id) { return g_tabManager && TabRowCount(id) >= TabMaxRows(id); }

bool TabFindListRefs(uint32_t id, uint32_t listId, uint32_t* rows, uint32_t* count) {
    CTabConfBlock* table = Table(id);
    // False when the table is missing; otherwise the block's own answer, with rows and count
    // filled by the block.
    return table && table->FindListRefs(listId, rows, count);
}

bool TabFindClusterRefs(uint32_t id, uint32_t clusterId, uint32_t* rows, uint32_t* count) {
    CTabConfBlock* table = Table(id);
    return table && table->FindClusterRefs(clusterId, rows, count);
}

// ---- Change bookkeeping ----

bool TabIsModified(uint32_t id) {
    CTabConfBlock* table = Table(id);
    return table && table->IsModified();
}

bool TabIsRowModified(uint32_t id, uint32_t row) {
    CTabConfBlock* table = Table(id);
    return table && table->IsRowModified(row);
}

bool TabSetModified(uint32_t id, bool modified) {
    CTabConfBlock* table = Table(id);
    if (!table) return false;
    // True marks every row modified, not only the rows that were changed; false clears the table's
    // flags.
    if (modified)
        table->MarkAllModified();
    else
        table->ClearModified();
    return true;
}

void TabNotifyChanged(uint32_t id) {
    if (CTabConfBlock* table = Table(id)) table->OnTableChanged();
}

bool TabSaveModified(uint32_t id, uint8_t* modified, uint8_t* refreshed) {
    // refreshed is always reported as 1, and TabRestoreModified ignores it, so the pair carries
    // only the table-level modified flag.
    const bool value = TabIsModified(id);
    if (modified) *modified = value ? 1 : 0;
    if (refreshed) *refreshed = 1;
    return value;
}

// Restoring a saved 1 marks all rows modified, so row-level flags from before the save are not
// recovered.
void TabRestoreModified(uint32_t id, uint8_t modified, uint8_t /*refreshed*/) { TabSetModified(id, modified != 0); }

bool TabIsActive(uint32_t id) {
    CTabConfBlock* table = Table(id);
    // GetActive is compared with 1 here and with 0 in TabIsInactive, so any other value makes both
    // answer false, as a missing table does.
    return table && table->GetActive() == 1;
}

bool TabIsInactive(uint32_t id) {
    CTabConfBlock* table = Table(id);
    return table && table->GetActive() == 0;
}

CfgError TabActivate(uint32_t id) {
    CTabConfBlock* table = nullptr;
    const CfgError r = Lookup(id, &table);
    // The active flag changes only when the table exists; the caller still gets the lookup code
    // either way.
    if (r == CFG_SUCCESS) table->SetActive(1);
    return r;
}

CfgError TabDeactivate(uint32_t id) {
    CTabConfBlock* table = nullptr;
    const CfgError r = Lookup(id, &table);
    if (r == CFG_SUCCESS) table->SetActive(0);
    return r;
}

uint8_t* TabGetRuntimeState(uint32_t id) {
    CTabConfBlock* table = Table(id);
    return table ? table->RuntimeState() : nullptr;
}

uint8_t* TabGetRowRuntimeState(uint32_t id, uint32_t row) {
    CTabConfBlock* table = Table(id);
    return table ? table->GetRowRuntimeState(row) : nullptr;
}

void TabSetRuntimeState(uint32_t id, const uint8_t* state) {
    if (CTabConfBlock* table = Table(id)) table->SetRuntimeState(state);
}

void TabSetRowRuntimeState(uint32_t id, uint32_t row, const uint8_t* state) {
    if (CTabConfBlock* table = Table(id)) table->SetRowRuntimeState(row, state);
}

// ---- Whole store ----

bool TabAnyModified() {
    if (!g_tabManager) return false;
    // Walks all 93 slots through Slot, which bounds the index, and stops at the first modified
    // table.
    for (uint32_t slot = 0; slot < CTabConfManager::kSlotCount; ++slot) {
        CTabConfBlock* table = g_tabManager->Slot(slot);
        if (table && table->IsModified()) return true;
    }
    return false;
}

bool TabClearAllModified() {
    if (!g_tabManager) return false;
    // Returns false only when no manager exists; empty slots are skipped.
    for (uint32_t slot = 0; slot < CTabConfManager::kSlotCount; ++slot)
        if (CTabConfBlock* table = g_tabManager->Slot(slot)) table->ClearModified();
    return true;
}

bool TabMarkAllModified() {
    if (!g_tabManager) return false;
    for (uint32_t slot = 0; slot < CTabConfManager::kSlotCount; ++slot)
        if (CTabConfBlock* table = g_tabManager->Slot(slot)) table->MarkAllModified();
    return true;
}

bool TabRebuildAll() {
    if (!g_tabManager) return false;
    for (uint32_t slot = 0; slot < CTabConfManager::kSlotCount; ++slot) {
        if (CTabConfBlock* table = g_tabManager->Slot(slot)) {
            // In slot order, each table is rebuilt first, and then its table-level runtime state
            // is reset with a null pointer.
            table->Rebuild();
            table->SetRuntimeState(nullptr);
        }
    }
    return true;
}
