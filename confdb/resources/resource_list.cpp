// The resource list and its records.
#include "confdb/resources/resource_list.h"

#include <cstring>
#include <new>

#include "common/os/fatal_error.h"
#include "common/os/out_of_memory.h"
#include "common/text/text_utils.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_support.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/hardware_services.h"

namespace {

// The one list every function here works on. It is null until ResListCreate and again after
// ResListDestroy or ResListForget, and most entry points then answer CFG_NOT_INITIALIZED, false or
// null.
CResourceList* g_list = nullptr;

// For an Ip resource the image port field holds a row of this table, not a port block: SetActive
// writes the active byte into column kIpPortActiveColumn of that row, and ResLoadRecord requires
// the row to exist.
constexpr uint32_t kIpPortTable = 4109;
constexpr uint16_t kIpPortActiveColumn = 2;
// Column that ResGetDescription reads as the description of a table-kept resource.
constexpr uint16_t kTableKeptDescription = 8;
// Port parameter that SetActive writes, one byte long, on each port of a resource's chain.
constexpr uint16_t kPortActiveParam = 5;

// Tables that follow the active state of a resource type.
struct ActiveTables {
    uint16_t type;
    uint16_t tables[6];
};
// SetActive scans every row, so all tables of every row whose type matches are switched. Unused
// entries in a row stay zero and are skipped.
constexpr ActiveTables kActiveTables[] = {
    {549, {4173, 4184}},                                // Trfa
    {551, {4163}},                                      // Opc
    {553, {4171}},                                      // Alarm
    {555, {4183}},                                      // Script
    {616, {4158}},                                      // CtiIax
    {617, {4155, 4156, 4157, 4182}},                    // CtiDisa
    {618, {4159}},                                      // CtiSip
    {619, {4160, 4161}},                                // CtiSms
    {622, {4162}},                                      // CtiVr
    {624, {4181}},                                      // CtiVo
    {645, {4123}},                                      // Rip
    {646, {4139, 4141, 4140}},                          // Dns
    {647, {4136, 4137, 4138}},                          // Http
    {648, {4115}},                                      // Nat
    {650, {4124, 4127, 4128, 4126, 4125, 4129}},        // Ospf
    {651, {4130, 4131, 4132}},                          // Dhcp
    {652, {4133, 4134, 4135}},                          // Ftp
    {653, {4118, 4119}},                                // IpSec
    {654, {4120, 4121, 4122}},                          // Ike
    {658, {4114}},                                      // Vrrp
    {664, {4116, 4117}},                                // IpSh
    {665, {4172, 4174, 4175, 4176}},                    // Ldap
    {666, {4187}},                                      // IpMon
    {691, {4180}},                                      // DUd
    {744, {4178, 4186}},                                // Vs
    {747, {4185}},                                      // Io
};

// Tables a new resource of a type brings with it. The IP router brings its
// IP ban table as the start-up makes it: a router deleted and added back
// leaves a file that the checked reload takes.
struct NewTables {
    uint16_t type;
    uint16_t tables[2];
};
// ResAdd creates only those tables of a row that do not exist yet, so a table already present
// keeps its contents. Zero entries are skipped.
constexpr NewTables kNewTables[] = {
    {kResCtiVo, {4181}},
    {641, {4179}},  // Iprtr
    {kResIo, {4185}},
    {kResVs, {4178, 4186}},
};

// Old default descriptions that a loaded record brings up to date.
struct DescriptionUpdate {
    uint16_t type;
    const char* old;
    const char* replacement;  // null: the suffix is appended
    const char* suffix;
};
// The match on the old text ignores case. Each matching row is applied in turn to the same
// description.
constexpr DescriptionUpdate kDescriptionUpdates[] = {
    {kResIoHub, "General_Purpose_I/O_Panel_Collector", "I/O_Hub_Driver", nullptr},
    {kResSsh, "Secure_Shell_Protocol", nullptr, "_2"},
};

// Range-checked slot access: null when there is no list, the slot is at or past capacity, or the
// slot holds no record. ResRemove nulls the slot it vacates at the end of the packed records.
CResourceRecord* Record(uint32_t slot)
{
    return g_list && slot < g_list->capacity ? g_list->records[slot] : nullptr;
}

// The row of a table-kept resource: its parent exists and the row is in use.
bool TableKeptExists(uint16_t type, uint16_t number)
{
    // A table-kept resource has no record in the list. Number n is row n-1 of its type's table,
    // and it counts only while resource 1 of the parent type exists; for example, number 3 is row
    // 2.
    uint16_t parent = kResNone;
    uint32_t table = 0;
    if (ResTableKeptParentType(type, &parent) != CFG_SUCCESS || ResTableKeptTable(type, &table) != CFG_SUCCESS)
        return false;
    if (!ResIsValidNumber(type, number) || !ResExists(parent, 1))
        return false;
    // number - 1u relies on ResIsValidNumber above having rejected numbers that would wrap.
    return TabRowExists(table, number - 1u);
}

// The result code is ignored; on failure this gives 0, as TableKeptParent gives kResNone.
uint32_t TableKeptTable(uint16_t type)
{
    uint32_t table = 0;
    ResTableKeptTable(type, &table);
    return table;
}

uint16_t TableKeptParent(uint16_t type)
{
    uint16_t parent = kResNone;
    ResTableKeptParentType(type, &parent);
    return parent;
}

// The checks in front of a lookup by type and number: 47 for an invalid or
// table-kept type, 48 for an invalid number or a missing resource.
int FindRecord(uint16_t type, uint16_t number, uint32_t* slot)
{
    // Unlike ResFindSlot, this rejects table-kept types, because they have no record whose slot
    // could be returned.
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    if (!ResIsValidType(type) || ResIsTableKeptType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (!ResIsValidNumber(type, number))
        return CFG_INVALID_RESOURCE_INDEX;
    return ResFindSlotChecked(type, number, slot);
}

// Copies at most four bytes and leaves the rest zero, so short values become small integers. For
// example, the single byte 7 gives 7 on a little-endian host, since it lands in the
// lowest-addressed byte.
uint32_t ValueOf(const void* data, uint32_t length)
{
    uint32_t value = 0;
    memcpy(&value, data, length < sizeof(value) ? length : sizeof(value));
    return value;
}

// Places a record in slot count and moves it down to its place.
void Insert(CResourceRecord* record)
{
    // One insertion-sort step keeps the list ordered by type, then number. For example, with
    // (5,1),(7,2) stored, inserting (5,3) moves (7,2) up to slot 2 and puts the new record in slot
    // 1. An equal key stops the move, so the new record lands after it. Callers must leave room:
    // slot count must be below capacity.
    uint32_t slot = g_list->count;
    while (slot > 0) {
        const CResourceImage& before = g_list->records[slot - 1]->image;
        const CResourceImage& image = record->image;
        if (image.type < before.type || (image.type == before.type && image.number < before.number)) {
            g_list->records[slot] = g_list->records[slot - 1];
            --slot;
        } else {
            break;
        }
    }
    g_list->records[slot] = record;
    ++g_list->count;
    // Only the list is marked modified here; the record's own flag is left as the caller set it.
    g_list->MarkModified();
}

CResourceRecord* NewRecord()
{
    auto* record = OsNewOrFatal<CResourceRecord>(0);
    return record;
}

// A description read from a file ends within its field.
void TerminateDescription(CResourceImage& image)
{
    // Forces a zero into the last byte, so the strlen and strcat on the description stay within
    // the field even when the file's bytes carry no terminator.
    image.description[sizeof(image.description) - 1] = 0;
}

void UpdateOldDescription(CResourceImage& image)
{
    for (const DescriptionUpdate& update : kDescriptionUpdates) {
        if (image.type != update.type || !TxtEqualNoCase(image.description, update.old))
            continue;
        if (update.replacement) {
            // The whole field is cleared before the copy, so no bytes of the longer old text
            // remain after the replacement.
            memset(image.description, 0, sizeof(image.description));
            strcpy(image.description, update.replacement);
        } else {
            strcat(image.description, update.suffix);  // old text and suffix fit the field
        }
    }
}

// Sets the record's active byte and marks it modified, then pushes the same state outward. The
// byte goes to each port of its chain, the modem list for Eth and EthUsb, the IP port table row
// for Ip, and the tables listed for the type in kActiveTables. The first failing port or table
// write returns at once.
int SetActive(uint16_t type, uint16_t number, uint8_t active)
{
    uint32_t slot = 0;
    int result = FindRecord(type, number, &slot);
    if (result != CFG_SUCCESS)
        return result;
    uint16_t chain[kResChainRoom];
    // count goes in as the room of chain and comes back as the number of entries filled.
    uint32_t count = kResChainRoom;
    result = ResGetPortChain(type, number, chain, &count);
    if (result != CFG_SUCCESS)
        return result;
    CResourceRecord* record = g_list->records[slot];
    record->image.active = active;
    record->modified = 1;

    // For Ip, chain entry 0 is skipped; its state goes instead into the IP port table row below.
    // Entries equal to kPortNone are gaps and are skipped too.
    for (uint32_t i = type == kResIp ? 1 : 0; i < count; ++i) {
        if (chain[i] == kPortNone)
            continue;
        uint32_t length = 1;
        result = PortSetParam(chain[i], kPortActiveParam, &active, &length);
        if (result != CFG_SUCCESS)
            return result;
    }

    // The same modem call that ResAdd makes for a new Eth or EthUsb resource, so the modem list
    // follows the active state.
    if (type == kResEth || type == kResEthUsb) {
        if (active)
            StoreHardware().EthModAddModem(type, number);
        else
            StoreHardware().EthModRemoveModem(type, number);
    } else if (type == kResIp) {
        uint8_t value = active;
        uint32_t length = 1;
        result = TabSetParam(kIpPortTable, record->image.port, kIpPortActiveColumn, &value, &length);
        if (result != CFG_SUCCESS)
            return result;
    }
    for (const ActiveTables& row : kActiveTables) {
        if (row.type != type)
            continue;
        for (uint16_t table : row.tables)
            if (table != 0) {
                if (active)
                    TabActivate(table);
                else
                    TabDeactivate(table);
            }
    }
    g_list->MarkModified();
    return CFG_SUCCESS;
}

// Steps 1 to 4 of adding, shared with ResAddAuto.
int CheckNewResource(uint16_t type, uint16_t subtype)
{
    // The check count + 1 >= capacity keeps one slot always empty: with capacity 10, adding fails
    // once count reaches 9. A single-instance type fails with kCfgResPresent if any resource of
    // that type exists, whatever its number.
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    if (g_list->count + 1 >= g_list->capacity)
        return kCfgResTableFull;
    if (!ResIsValidType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (ResIsSingleInstanceType(type) && ResTypePresent(type))
        return kCfgResPresent;
    if (!ResIsValidSubtype(type, subtype))
        return CFG_INVALID_RESOURCE_TYPE;
    return CFG_SUCCESS;
}

}  // namespace

// Deletes every slot up to capacity, not just up to count. Deleting an empty null slot does
// nothing.
CResourceList::~CResourceList()
{
    for (uint32_t slot = 0; slot < capacity; ++slot)
        delete records[slot];
}

// ---- Life and flags ----

CResourceList* ResList() { return g_list; }

// Returns false and leaves the existing list untouched when one is already there.
bool ResListCreate()
{
    if (g_list)
        return false;
    g_list = OsNewOrFatal<CResourceList>(0);
    return true;
}

void ResListDestroy()
{
    delete g_list;
    g_list = nullptr;
}

// Drops the pointer only; neither the list nor its records are freed here.
void ResListForget() { g_list = nullptr; }

bool ResListIsModified() { return g_list && g_list->modified; }

// Sets the flag on every record and on the list, so everything counts as changed.
void ResMarkAllModified()
{
    if (!g_list)
        return;
    for (uint32_t slot = 0; slot < g_list->count; ++slot)
        g_list->records[slot]->modified = 1;
    g_list->modified = 1;
}

void ResClearAllModified()
{
    if (!g_list)
        return;
    for (uint32_t slot = 0; slot < g_list->count; ++slot)
        g_list->records[slot]->modified = 0;
    g_list->modified = 0;
}

// For a table-kept type the answer is the modified flag of its table row, number - 1. Otherwise it
// is the record's own flag, and false when the resource is absent.
bool ResIsRecordModified(uint16_t type, uint16_t number)
{
    if (ResIsTableKeptType(type))
        return ResIsValidNumber(type, number) && TabIsRowModified(TableKeptTable(type), number - 1u);
    uint32_t slot = 0;
    return ResFindSlot(type, number, &slot) && g_list->records[slot]->modified;
}

// ResFindSlot returns true for an existing table-kept resource but leaves kResourceSlotCount in
// slot. The Record check skips a slot that holds no record.
void ResMarkRecordModified(uint16_t type, uint16_t number)
{
    uint32_t slot = 0;
    if (ResFindSlot(type, number, &slot) && Record(slot))
        g_list->records[slot]->modified = 1;
}

void ResClearRecordModified(uint16_t type, uint16_t number)
{
    uint32_t slot = 0;
    if (ResFindSlot(type, number, &slot) && Record(slot))
        g_list->records[slot]->modified = 0;
}

// A table-kept resource takes its runtime state from its table row; a listed resource from its
// record. Null for an invalid type or an absent resource.
uint8_t* ResGetRuntimeState(uint16_t type, uint16_t number)
{
    if (!ResIsValidType(type))
        return nullptr;
    if (ResIsTableKeptType(type))
        return TableKeptExists(type, number) ? TabGetRowRuntimeState(TableKeptTable(type), number - 1u) : nullptr;
    uint32_t slot = 0;
    return ResFindSlot(type, number, &slot) ? g_list->records[slot]->runtimeState : nullptr;
}

// Only table-kept resources store a state here; for any other type the call does nothing.
void ResSetRuntimeState(uint16_t type, uint16_t number, const uint8_t* state)
{
    if (!state)
        return;
    if (ResIsTableKeptType(type) && TableKeptExists(type, number))
        TabSetRowRuntimeState(TableKeptTable(type), number - 1u, state);
    // A record keeps no runtime state in this program.
}

// ---- Finding ----

bool ResFindSlot(uint16_t type, uint16_t number, uint32_t* slot)
{
    // slot is preset to kResourceSlotCount, so a miss or a table-kept hit never leaves a real slot
    // in it. Listed records are found by a linear scan of the count used slots.
    if (slot)
        *slot = kResourceSlotCount;
    if (!g_list)
        return false;
    if (ResIsTableKeptType(type))
        return TableKeptExists(type, number);
    for (uint32_t i = 0; i < g_list->count; ++i) {
        const CResourceImage& image = g_list->records[i]->image;
        if (image.type == type && image.number == number) {
            if (slot)
                *slot = i;
            return true;
        }
    }
    return false;
}

bool ResExists(uint16_t type, uint16_t number) { return ResFindSlot(type, number, nullptr); }

// A miss becomes CFG_INVALID_RESOURCE_INDEX, and a hit whose slot holds no record becomes
// CFG_INVALID_INDEX. *slot is written only on success.
int ResFindSlotChecked(uint16_t type, uint16_t number, uint32_t* slot)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    uint32_t found = 0;
    if (!ResFindSlot(type, number, &found))
        return CFG_INVALID_RESOURCE_INDEX;
    if (!Record(found))
        return CFG_INVALID_INDEX;
    if (slot)
        *slot = found;
    return CFG_SUCCESS;
}

bool ResSlotUsed(uint32_t slot) { return Record(slot) != nullptr; }

CResourceRecord* ResGetSlotRecord(uint32_t slot) { return Record(slot); }

// Either output pointer may be null; ResGetTypeAt and ResGetNumberAt each pass one of them as
// null.
int ResGetAt(uint32_t slot, uint16_t* type, uint16_t* number)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    const CResourceRecord* record = Record(slot);
    if (!record)
        return CFG_INVALID_RESOURCE_INDEX;
    if (type)
        *type = record->image.type;
    if (number)
        *number = record->image.number;
    return CFG_SUCCESS;
}

int ResGetTypeAt(uint32_t slot, uint16_t* type) { return ResGetAt(slot, type, nullptr); }
int ResGetNumberAt(uint32_t slot, uint16_t* number) { return ResGetAt(slot, nullptr, number); }

// Returns the lowest unused number from 1, so with 1 and 2 taken it gives 3. Only numbers below
// capacity are tried. Each try is a full scan, so the search grows with the square of count.
int ResFindFreeNumber(uint16_t type, uint16_t* number)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    if (!ResIsValidType(type) || ResIsTableKeptType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    for (uint32_t n = 1; n < g_list->capacity; ++n)
        if (!ResExists(type, static_cast<uint16_t>(n))) {
            if (number)
                *number = static_cast<uint16_t>(n);
            return CFG_SUCCESS;
        }
    return CFG_INVALID_RESOURCE_INDEX;
}

// A table-kept type is present when its parent type is present and its table has at least one row.
bool ResTypePresent(uint16_t type)
{
    if (!g_list)
        return false;
    if (ResIsTableKeptType(type))
        return ResTypePresent(TableKeptParent(type)) && TabRowCount(TableKeptTable(type)) > 0;
    for (uint32_t i = 0; i < g_list->count; ++i)
        if (g_list->records[i]->image.type == type)
            return true;
    return false;
}

// A table-kept resource is active when resource 1 of its parent type is active and its own row
// exists.
bool ResIsActive(uint16_t type, uint16_t number)
{
    if (ResIsTableKeptType(type))
        return ResIsActive(TableKeptParent(type), 1) && TableKeptExists(type, number);
    uint32_t slot = 0;
    return ResFindSlot(type, number, &slot) && ResSlotIsActive(slot);
}

// Only the value 1 counts as active; ResSlotIsRunning treats running the same way.
bool ResSlotIsActive(uint32_t slot)
{
    const CResourceRecord* record = Record(slot);
    return record && record->image.active == 1;
}

// A subtype of 0 matches any subtype. A table-kept type asks about its parent type with any
// subtype, and then requires a non-empty table.
bool ResTypeActive(uint16_t type, uint8_t subtype)
{
    if (!g_list)
        return false;
    if (ResIsTableKeptType(type))
        return ResTypeActive(TableKeptParent(type), 0) && !TabIsEmpty(TableKeptTable(type));
    for (uint32_t i = 0; i < g_list->count; ++i) {
        const CResourceImage& image = g_list->records[i]->image;
        if (image.type == type && image.active == 1 && (subtype == 0 || image.subtype == subtype))
            return true;
    }
    return false;
}

bool ResIsRunning(uint16_t type, uint16_t number)
{
    if (ResIsTableKeptType(type))
        return ResIsRunning(TableKeptParent(type), 1) && TableKeptExists(type, number);
    uint32_t slot = 0;
    return ResFindSlot(type, number, &slot) && ResSlotIsRunning(slot);
}

bool ResSlotIsRunning(uint32_t slot)
{
    const CResourceRecord* record = Record(slot);
    return record && record->image.running == 1;
}

// Tries every number from 1 to kResMaxNumber, each with a full scan of the list.
bool ResTypeRunning(uint16_t type)
{
    if (ResIsTableKeptType(type))
        return ResIsRunning(TableKeptParent(type), 1) && !TabIsEmpty(TableKeptTable(type));
    for (uint16_t n = 1; n <= kResMaxNumber; ++n)
        if (ResIsRunning(type, n))
            return true;
    return false;
}

// For Ip the value returned is a row of the IP port table, as stored in the record.
int ResGetPortIndex(uint16_t type, uint16_t number, uint16_t* port)
{
    uint32_t slot = 0;
    int result = FindRecord(type, number, &slot);
    if (result != CFG_SUCCESS)
        return result;
    if (port)
        *port = g_list->records[slot]->image.port;
    return CFG_SUCCESS;
}

// Same checks as FindRecord, except that an absent resource gives CFG_RESOURCE_NOT_PRESENT instead
// of CFG_INVALID_RESOURCE_INDEX.
int ResGetSubtype(uint16_t type, uint16_t number, uint8_t* subtype)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    if (!ResIsValidType(type) || ResIsTableKeptType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (!ResIsValidNumber(type, number))
        return CFG_INVALID_RESOURCE_INDEX;
    uint32_t slot = 0;
    if (!ResFindSlot(type, number, &slot))
        return CFG_RESOURCE_NOT_PRESENT;
    if (!Record(slot))
        return CFG_INVALID_INDEX;
    if (subtype)
        *subtype = g_list->records[slot]->image.subtype;
    return CFG_SUCCESS;
}

// The buffer is cleared first, so it holds empty text after any failure once a buffer and size are
// given. A table-kept resource reads column kTableKeptDescription of row number - 1. A record
// needs room for the whole description field and copies at most kResDescriptionMax bytes; the
// terminator comes from that first clearing.
int ResGetDescription(uint16_t type, uint16_t number, char* buffer, uint32_t size)
{
    if (buffer && size)
        memset(buffer, 0, size);
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    if (!ResIsValidType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (ResIsTableKeptType(type)) {
        uint32_t length = size;
        return TabGetParam(TableKeptTable(type), number - 1u, kTableKeptDescription, buffer, &length);
    }
    if (!ResIsValidNumber(type, number))
        return CFG_INVALID_RESOURCE_INDEX;
    uint32_t slot = 0;
    int result = ResFindSlotChecked(type, number, &slot);
    if (result != CFG_SUCCESS)
        return result;
    if (!buffer)
        return CFG_INVALID_POINTER;
    if (size < sizeof(CResourceImage::description))
        return CFG_INVALID_LENGTH;
    const char* text = g_list->records[slot]->image.description;
    memcpy(buffer, text, strnlen(text, kResDescriptionMax));
    return CFG_SUCCESS;
}

// The stamp of the resource's own port, found through ResGetPortIndex.
int ResGetStamp(uint16_t type, uint16_t number, uint32_t* stamp)
{
    uint16_t port = kPortNone;
    int result = ResGetPortIndex(type, number, &port);
    if (result != CFG_SUCCESS)
        return result;
    if (stamp)
        *stamp = PortGetStamp(port);
    return CFG_SUCCESS;
}

// Reads a parameter of the resource's own port. ResSetPortParam below writes one the same way.
int ResGetPortParam(uint16_t type, uint16_t number, uint16_t paramId, void* buffer, uint32_t* length)
{
    uint16_t port = kPortNone;
    int result = ResGetPortIndex(type, number, &port);
    return result != CFG_SUCCESS ? result : PortGetParam(port, paramId, buffer, length);
}

int ResSetPortParam(uint16_t type, uint16_t number, uint16_t paramId, const void* data, uint32_t* length)
{
    uint16_t port = kPortNone;
    int result = ResGetPortIndex(type, number, &port);
    return result != CFG_SUCCESS ? result : PortSetParam(port, paramId, data, length);
}

// ---- Changing ----

int ResAdd(uint16_t type, uint16_t number, uint16_t subtype)
{
    // Order: the checks, then any missing parent, then a second capacity check, then the record.
    // Ports are made before Insert, so a failure deletes the record without touching the list.
    // ResSetUpNewPort runs before Insert and ResLinkNewResource after it. An existing resource
    // gives kCfgResPresent even when its number would be invalid.
    int result = CheckNewResource(type, subtype);
    if (result != CFG_SUCCESS)
        return result;
    if (ResExists(type, number))
        return kCfgResPresent;
    if (!ResIsValidNumber(type, number))
        return CFG_INVALID_RESOURCE_INDEX;

    // Parents first.
    switch (type) {
    case kResCtiVm:
    case kResCtiVr:
    case kResCtiMix:
    case kResCtiVo:
        // The result of adding the parent is not checked; a failure shows up only as the missing
        // parent.
        if (!ResExists(kResCtiAs, 1))
            ResAddSingle(kResCtiAs, 0);
        break;
    case kResVs:
    case kResIo:
        if (!ResExists(kResIpConf, 1))
            ResAddSingle(kResIpConf, 0);
        break;
    // Rio and Rvs are rows kept by the hardware services. After making sure the parent exists, the
    // hardware result is returned and no record enters the list.
    case kResRio:
        if (!ResExists(kResIo, 1))
            ResAddSingle(kResIo, 0);
        return StoreHardware().RioCreateRow(number - 1u);
    case kResRvs:
        if (!ResExists(kResVs, 1))
            ResAddSingle(kResVs, 0);
        return StoreHardware().RvsCreateRow(number - 1u);
    default:
        break;
    }
    // A parent added above took a slot; one slot always stays empty.
    if (g_list->count + 1 >= g_list->capacity)
        return kCfgResTableFull;

    CResourceRecord* record = NewRecord();
    CResourceImage& image = record->image;
    image.type = type;
    image.number = number;
    image.subtype = static_cast<uint8_t>(subtype);
    // A new record starts active, not running, with its type's default description and no port
    // until ResCreatePorts fills image.port.
    ResCopyDefaultDescription(type, image.description, sizeof(image.description));
    image.active = 1;
    image.running = 0;
    image.port = kPortNone;
    record->modified = 1;

    result = ResCreatePorts(type, number, image.subtype, &image.port);
    if (result != CFG_SUCCESS) {
        delete record;
        return result;
    }
    ResSetUpNewPort(type, number, image.port);
    Insert(record);

    // Runs after Insert, so the tables appear only for a resource that is already in the list.
    for (const NewTables& row : kNewTables)
        if (row.type == type)
            for (uint16_t table : row.tables)
                if (table != 0 && !TabExists(table))
                    TabCreate(table);

    ResLinkNewResource(type, number, image.subtype, image.port);
    if (type == kResEth || type == kResEthUsb)
        StoreHardware().EthModAddModem(type, number);
    else if (type == kResEthMod)
        StoreHardware().EthModRebuild(image.port);
    return CFG_SUCCESS;
}

int ResAddSingle(uint16_t type, uint16_t subtype) { return ResAdd(type, 1, subtype); }

// *number is the caller's value on entry, the chosen number on success, and the caller's value
// again on any failure, undoing the write by ResFindFreeNumber. For example, with number 5 given
// and 1 to 3 taken, success leaves 4.
int ResAddAuto(uint16_t type, uint16_t* number, uint16_t subtype)
{
    if (!number)
        return CFG_INVALID_POINTER;
    const uint16_t given = *number;
    int result = CheckNewResource(type, subtype);
    if (result == CFG_SUCCESS)
        result = ResFindFreeNumber(type, number);
    if (result == CFG_SUCCESS)
        result = ResAdd(type, *number, subtype);
    if (result != CFG_SUCCESS)
        *number = given;
    return result;
}

int ResRemove(uint16_t type, uint16_t number)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    if (!ResIsValidType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (!ResIsValidNumber(type, number))
        return CFG_INVALID_RESOURCE_INDEX;
    // Rio and Rvs rows are deleted through the hardware services; they have no record in the list.
    if (type == kResRio)
        return StoreHardware().RioDeleteRow(number - 1u);
    if (type == kResRvs)
        return StoreHardware().RvsDeleteRow(number - 1u);
    if (g_list->count == 0 || !ResExists(type, number))
        return CFG_INVALID_RESOURCE_INDEX;

    // The chain is read while the resource still exists, because ResRemovePortsAndRefs needs it to
    // clear references and delete the ports.
    uint16_t chain[kResChainRoom];
    uint32_t count = kResChainRoom;
    int result = ResGetPortChain(type, number, chain, &count);
    if (result != CFG_SUCCESS)
        return result;
    result = ResRemovePortsAndRefs(type, number, chain, count);
    if (result != CFG_SUCCESS)
        return result;

    // Deleting the ports may have removed other resources: find the slot again.
    uint32_t slot = 0;
    if (!ResFindSlot(type, number, &slot) || !Record(slot))
        return CFG_SUCCESS;
    delete g_list->records[slot];
    // Later records shift down one slot, keeping the list packed and sorted. The vacated last slot
    // is nulled so Record and the destructor see it as empty.
    for (uint32_t i = slot + 1; i < g_list->count; ++i)
        g_list->records[i - 1] = g_list->records[i];
    --g_list->count;
    g_list->records[g_list->count] = nullptr;
    g_list->MarkModified();
    return CFG_SUCCESS;
}

int ResActivate(uint16_t type, uint16_t number) { return SetActive(type, number, 1); }
int ResDeactivate(uint16_t type, uint16_t number) { return SetActive(type, number, 0); }

// length excludes any terminator and may be up to kResDescriptionMax printable ASCII bytes, 32 to
// 126; text need not end in zero. Text equal to the stored one, such as "Lab" over "Lab", returns
// success without marking anything modified.
int ResSetDescription(uint16_t type, uint16_t number, const char* text, uint32_t length)
{
    uint32_t slot = 0;
    int result = FindRecord(type, number, &slot);
    if (result != CFG_SUCCESS)
        return result;
    if (!text)
        return CFG_INVALID_POINTER;
    if (length > kResDescriptionMax)
        return CFG_INVALID_LENGTH;
    for (uint32_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) < 32 || static_cast<unsigned char>(text[i]) > 126)
            return CFG_INVALID_VALUE;
    CResourceRecord* record = g_list->records[slot];
    char* stored = record->image.description;
    if (strnlen(stored, sizeof(record->image.description)) == length && memcmp(stored, text, length) == 0)
        return CFG_SUCCESS;
    memset(stored, 0, sizeof(record->image.description));
    memcpy(stored, text, length);
    record->modified = 1;
    g_list->MarkModified();
    return CFG_SUCCESS;
}

// Checks zero-terminated text. At most kResDescriptionMax + 1 bytes are read, so an overlong text
// gives CFG_INVALID_LENGTH without being scanned to its end.
int ResCheckDescription(const char* text)
{
    if (!text)
        return CFG_INVALID_VALUE;
    size_t length = strnlen(text, kResDescriptionMax + 1);
    if (length > kResDescriptionMax)
        return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) < 32 || static_cast<unsigned char>(text[i]) > 126)
            return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// ---- Record access ----

int ResGetParamAt(uint32_t slot, uint16_t paramId, void* buffer, uint32_t* length)
{
    // Copies one field of the image, located by its descriptor's offset and length. *length always
    // comes back as the field length once both pointers are set. For example, a 2-byte field asked
    // with length 1 returns CFG_INVALID_LENGTH and length 2, so the caller can retry.
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    const CResourceRecord* record = Record(slot);
    if (!record)
        return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = ResRecordParamDesc(paramId);
    if (!desc)
        return CFG_INVALID_PARAM_ID;
    if (!buffer || !length)
        return CFG_INVALID_POINTER;
    const uint32_t given = *length;
    *length = desc->length;
    if (given < desc->length)
        return CFG_INVALID_LENGTH;
    memcpy(buffer, reinterpret_cast<const uint8_t*>(&record->image) + desc->offset, desc->length);
    return CFG_SUCCESS;
}

// Copies the whole image; a buffer shorter than kResourceImageSize is refused rather than cut.
int ResGetRecordAt(uint32_t slot, void* buffer, uint32_t length)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    const CResourceRecord* record = Record(slot);
    if (!record)
        return CFG_INVALID_INDEX;
    if (!buffer)
        return CFG_INVALID_POINTER;
    if (length < kResourceImageSize)
        return CFG_INVALID_LENGTH;
    memcpy(buffer, &record->image, kResourceImageSize);
    return CFG_SUCCESS;
}

// Writes one field after a check chosen by the parameter id on the value of up to its first four
// bytes: id 1 a listed type, id 2 below 1000, id 3 a port slot or kPortNone, ids 4 and 7 a 0 or 1.
// A length over the field's returns CFG_INVALID_LENGTH with *length set to the field length.
int ResSetParamAt(uint32_t slot, uint16_t paramId, const void* data, uint32_t* length)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    CResourceRecord* record = Record(slot);
    if (!record)
        return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = ResRecordParamDesc(paramId);
    if (!desc)
        return CFG_INVALID_PARAM_ID;
    if (!data || !length)
        return CFG_INVALID_POINTER;
    if (*length > desc->length) {
        *length = desc->length;
        return CFG_INVALID_LENGTH;
    }
    const uint32_t size = *length;
    const uint32_t value = ValueOf(data, size);
    CResourceImage& image = record->image;
    char text[sizeof(image.description)] = {};

    switch (paramId) {
    case 1:
        if (!ResIsValidType(value) || ResIsTableKeptType(value))
            return CFG_INVALID_VALUE;
        break;
    case 2:
        if (value >= 1000)
            return CFG_OUT_OF_RANGE;
        break;
    case 3:
        if (value >= kPortSlotCount && value != kPortNone)
            return CFG_OUT_OF_RANGE;
        break;
    case 4:
    case 7:
        if (value > 1)
            return CFG_INVALID_VALUE;
        break;
    case 5:
        if (!ResIsValidSubtype(image.type, value))
            return CFG_INVALID_VALUE;
        // A real subtype change goes through ResSetSubtypeFull, whose result is returned, and
        // skips the raw write below. An unchanged subtype falls through and is written as given.
        if (value != image.subtype)
            return ResSetSubtypeFull(image.type, image.number, static_cast<uint8_t>(value));
        break;
    case 6:
        // The last byte given ends the text.
        memcpy(text, data, size);
        if (size > 0)
            text[size - 1] = 0;
        if (strlen(text) > kResDescriptionMax)
            return CFG_INVALID_LENGTH;
        for (const char* p = text; *p; ++p)
            if (static_cast<unsigned char>(*p) < 32 || static_cast<unsigned char>(*p) > 126)
                return CFG_INVALID_VALUE;
        data = text;
        break;
    default:
        break;
    }

    // Exactly size bytes are written at the field's offset; a shorter write leaves the field's
    // remaining bytes as they were.
    memcpy(reinterpret_cast<uint8_t*>(&image) + desc->offset, data, size);
    record->modified = 1;
    g_list->MarkModified();
    // The port field of an Ip resource is a row of the IP port table.
    if (image.type != kResIp)
        PortStampNow(image.port);
    return CFG_SUCCESS;
}

// By type and number: an absent resource gives CFG_RESOURCE_NOT_PRESENT, otherwise the slot
// version decides. ResGetRecord and ResSetParam follow the same path.
int ResGetParam(uint16_t type, uint16_t number, uint16_t paramId, void* buffer, uint32_t* length)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    uint32_t slot = 0;
    if (!ResFindSlot(type, number, &slot))
        return CFG_RESOURCE_NOT_PRESENT;
    return ResGetParamAt(slot, paramId, buffer, length);
}

int ResGetRecord(uint16_t type, uint16_t number, void* buffer, uint32_t length)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    uint32_t slot = 0;
    if (!ResFindSlot(type, number, &slot))
        return CFG_RESOURCE_NOT_PRESENT;
    return ResGetRecordAt(slot, buffer, length);
}

int ResSetParam(uint16_t type, uint16_t number, uint16_t paramId, const void* data, uint32_t* length)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    uint32_t slot = 0;
    if (!ResFindSlot(type, number, &slot))
        return CFG_RESOURCE_NOT_PRESENT;
    return ResSetParamAt(slot, paramId, data, length);
}

// ---- Records of the configuration file ----

int ResLoadRecord(const uint8_t* image, uint32_t length)
{
    // Takes one record image from the configuration file. Its port block, or for Ip its IP port
    // table row, must already exist, so ports are loaded before resources. Table-kept types are
    // refused here. The description is terminated and updated before the record is sorted into the
    // list.
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    if (g_list->count + 1 >= kResourceSlotCount)
        return kCfgResTableFull;
    if (length < kResourceImageSize)
        return CFG_INVALID_LENGTH;
    if (!image)
        return CFG_INVALID_POINTER;
    CResourceImage loaded;
    memcpy(&loaded, image, kResourceImageSize);
    if (!ResTypeHasName(loaded.type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (!ResIsValidSubtype(loaded.type, loaded.subtype))
        return kCfgResBadSubtype;
    if (!ResIsValidNumber(loaded.type, loaded.number) || ResExists(loaded.type, loaded.number))
        return CFG_INVALID_RESOURCE_INDEX;
    // An Ip resource is a row of the IP port table in use; any other, a port
    // block loaded before it.
    if (loaded.type == kResIp) {
        if (!TabRowExists(kIpPortTable, loaded.port))
            return kCfgResPortMissing;
    } else if (ResIsTableKeptType(loaded.type) || !PortExists(loaded.port)) {
        return kCfgResPortMissing;
    }

    TerminateDescription(loaded);
    UpdateOldDescription(loaded);

    CResourceRecord* record = NewRecord();
    record->image = loaded;
    Insert(record);
    return CFG_SUCCESS;
}

// A resource not in the list goes through the full checks of ResLoadRecord. One already there is
// overwritten only when its bytes differ, with none of the subtype or port checks. The compare
// uses the stored, already updated description, so an image with an old default text always
// differs and is rewritten.
int ResReloadRecord(const uint8_t* image, uint32_t length)
{
    if (!g_list)
        return CFG_NOT_INITIALIZED;
    if (length < kResourceImageSize)
        return CFG_INVALID_LENGTH;
    if (!image)
        return CFG_INVALID_POINTER;
    CResourceImage given;
    memcpy(&given, image, kResourceImageSize);
    if (!ResTypeHasName(given.type))
        return CFG_INVALID_RESOURCE_TYPE;
    uint32_t slot = 0;
    if (!ResFindSlot(given.type, given.number, &slot) || !Record(slot))
        return ResLoadRecord(image, length);
    CResourceImage& stored = g_list->records[slot]->image;
    if (memcmp(&stored, &given, kResourceImageSize) != 0) {
        stored = given;
        TerminateDescription(stored);
        UpdateOldDescription(stored);
    }
    return CFG_SUCCESS;
}
