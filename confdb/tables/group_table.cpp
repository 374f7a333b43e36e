// User groups: the table's value checks, its counting and sorting loads, the
// stamps of its row positions, and the group services over it.
#include "confdb/tables/group_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/os/calendar.h"
#include "common/os/fatal_error.h"
#include "common/os/out_of_memory.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/store_containers.h"
#include "confdb/store_support.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/user_services.h"

namespace {

// kOwnerKindGroup identifies groups as the owner kind when DeleteAt removes their CTI rules;
// kNameMax leaves room for the terminator in kGroupNameSize.
constexpr uint8_t kRowUsed = 1;
constexpr uint8_t kOwnerKindGroup = 2;
constexpr uint32_t kNameMax = kGroupNameSize - 1;
constexpr uint32_t kDescrMax = 70;

// Codes specific to groups, returned by the checks and services below alongside the common
// CfgError values.
constexpr CfgError kDescrTooLong = 28;
constexpr CfgError kInvalidGroupName = 191;
constexpr CfgError kReservedGroupName = 192;
constexpr CfgError kGroupDefined = 193;
constexpr CfgError kGroupNotPresent = 194;

// Parameters not listed here fall to the default case of ValidateParam and pass unchecked.
enum GroupParam : uint16_t {
    kParamUsed = 1,
    kParamName = 2,
    kParamId = 3,
    kParamAct = 4,
    kParamPickup = 7,
    kParamDescr = 11,
};

// Names that no group may take, case ignored.
constexpr const char* kInvalidNames[] = {"*", "#", "N/A", "A", "ALL"};
// GroupCheckName tests kInvalidNames first (191) and then these (192), both before the length and
// character checks.
constexpr const char* kReservedNames[] = {"anonymous", "any-authenticated"};

// What the table keeps beside its rows: one stamp per row position.
struct cGroupState {
    // A stamp belongs to a row position, not to a group, so MoveRowAndStamp must move it with
    // every row move.
    uint32_t stamps[kGroupRows] = {};
};

// The state is the domain data attached by BeforeAlloc; it is null before that and after
// BeforeFree.
cGroupState* StateOf(CTabConfClass& table) { return static_cast<cGroupState*>(table.DomainData()); }

// The row bytes are viewed as a group record; the result is null when GetRow has no row.
cGroupRecord* RecordAt(CTabConfClass& table, uint32_t row) {
    return reinterpret_cast<cGroupRecord*>(table.GetRow(row));
}

// The name of a row as a terminated text of at most 32 characters.
struct cNameText {
    // The buffer starts zeroed and at most kNameMax bytes are copied, so the text is terminated
    // even when the stored name fills its field; a missing row gives an empty text.
    char text[kGroupNameSize] = {};
    cNameText(CTabConfClass& table, uint32_t row) {
        if (const cGroupRecord* record = RecordAt(table, row))
            std::memcpy(text, record->name, strnlen(record->name, kNameMax));
    }
};

// The used rows are kept packed at positions 0..count-1 in case-insensitive name order; the binary
// search and every insert and delete depend on this.
uint32_t UsedCount(CTabConfClass& table) { return std::min(table.KeptCount(), kGroupRows); }

// The group table of the store; null when absent or not of this class.
CTabConfClass* Groups() {
    // Besides the class, the record size, capacity and domain state are checked, so callers can
    // use StateOf and the stamps without further null checks.
    auto* table = dynamic_cast<CTabConfClass*>(TabGet(kTabGroups));
    if (!table || table->GetRecordSize() != sizeof(cGroupRecord) || table->GetCapacity() != kGroupRows ||
        !StateOf(*table))
        return nullptr;
    return table;
}

// The first of the used rows whose name does not sort before the text.
uint32_t LowerBound(CTabConfClass& table, const char* name) {
    // This is a binary search over the packed used rows. For the names alpha, beta and delta,
    // searching "Charlie" moves low past beta to 2, then delta sets high to 2, so 2 is both the
    // insertion point and the place to test for a match.
    uint32_t low = 0, high = UsedCount(table);
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        if (TxtCompareNoCase(cNameText(table, middle).text, name) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// A null name is simply not present; *row is written only on a case-insensitive exact match at the
// lower bound.
CfgError FindName(CTabConfClass& table, const char* name, uint32_t* row) {
    if (!name) return kGroupNotPresent;
    const uint32_t position = LowerBound(table, name);
    if (position >= UsedCount(table) || !TxtEqualNoCase(cNameText(table, position).text, name))
        return kGroupNotPresent;
    if (row) *row = position;
    return CFG_SUCCESS;
}

CfgError FindId(CTabConfClass& table, uint16_t groupId, uint32_t* row) {
    // Rows are ordered by name, not by id, so the id lookup is a linear scan of the used rows.
    for (uint32_t position = 0; position < UsedCount(table); ++position) {
        const cGroupRecord* record = RecordAt(table, position);
        if (record && record->used == kRowUsed && record->groupId == groupId) {
            if (row) *row = position;
            return CFG_SUCCESS;
        }
    }
    return kGroupNotPresent;
}

// The smallest id 1..251 that no used row carries; 0 when all are taken.
uint16_t FreeGroupId(CTabConfClass& table) {
    // The array has kGroupRows+1 entries so that id kGroupRows can be indexed directly; ids
    // outside 1..kGroupRows are ignored, and all rows are scanned, not only the used count.
    bool taken[kGroupRows + 1] = {};
    for (uint32_t row = 0; row < kGroupRows; ++row) {
        const cGroupRecord* record = RecordAt(table, row);
        if (record && record->used == kRowUsed && record->groupId >= 1 && record->groupId <= kGroupRows)
            taken[record->groupId] = true;
    }
    for (uint16_t id = 1; id <= kGroupRows; ++id)
        if (!taken[id]) return id;
    return 0;
}

// Moves a row and its stamp to another position; the rows between shift by
// one toward the place it left.
void MoveRowAndStamp(CTabConfClass& table, uint32_t from, uint32_t to) {
    // If the row pointer cannot be moved, the stamps are left alone too, keeping both in step.
    if (!table.MoveRowPointer(from, to)) return;
    uint32_t* stamps = StateOf(table)->stamps;
    const uint32_t moving = stamps[from];
    // Moving from 2 to 5 shifts the stamps of 3, 4 and 5 down to 2, 3 and 4, and the moved stamp
    // lands at 5; the reverse direction shifts up.
    if (from < to)
        std::memmove(stamps + from, stamps + from + 1, (to - from) * sizeof stamps[0]);
    else if (from > to)
        std::memmove(stamps + to + 1, stamps + to, (from - to) * sizeof stamps[0]);
    stamps[to] = moving;
}

void StampRow(CTabConfClass& table, uint32_t row) {
    // Positions outside the table are ignored; the stamp is the current time in seconds from
    // CalNowSecs1980.
    if (row < kGroupRows) StateOf(table)->stamps[row] = CalNowSecs1980(nullptr);
}

// Deletes the group at a used position with what refers to it; the rows
// behind move up so that the used rows stay packed and sorted.
CfgError DeleteAt(CTabConfClass& table, uint32_t row) {
    // The checks run in order: out of range gives 12, an empty table gives 20, and a position past
    // the used rows gives 194.
    if (row >= kGroupRows) return CFG_INVALID_INDEX;
    const uint32_t count = UsedCount(table);
    if (count == 0) return CFG_TABLE_EMPTY;
    if (row >= count) return kGroupNotPresent;
    const cGroupRecord* record = RecordAt(table, row);
    if (!record) return CFG_INVALID_INDEX;
    // The id is read before the row is reset, since both the CTI rule removal and the user cleanup
    // need it.
    const uint16_t groupId = record->groupId;
    StoreCtiServices().CtiCfDeleteOwnerRules(kOwnerKindGroup, groupId);
    StoreUsers().UserDropGroupRef(groupId);
    // The reset row is moved to the last used position, and then the kept count drops. With 4 used
    // rows, deleting row 1 shifts rows 2 and 3 to 1 and 2, and the free row ends at 3 with count
    // 3.
    table.SetRowDefaults(row);
    MoveRowAndStamp(table, row, count - 1);
    table.SetKeptCount(count - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// ---- Class hooks ----

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    cGroupRecord* record = RecordAt(table, row);
    if (!record || table.GetRecordSize() != sizeof(cGroupRecord)) return CFG_INVALID_INDEX;
    // A default row is all zeros except act = 1, which means unused, with an empty name and id 0.
    cGroupRecord group{};
    group.act = 1;
    std::memcpy(record, &group, sizeof group);
    return CFG_SUCCESS;
}

// The number value of a check: the first up to 4 bytes, little-endian.
uint32_t NumberOf(const void* data, uint32_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t value = 0;
    // Bytes are assembled explicitly, low byte first, so {1, 1} gives 257 on any host.
    for (uint32_t i = 0; i < length && i < sizeof value; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

// The description as it would be stored: the new bytes over the stored field.
CfgError CheckDescription(const cGroupRecord& record, const void* data, uint32_t length) {
    // The buffer is one byte larger than the field, so it is always terminated. New bytes overlay
    // the stored ones: writing "xy" without a terminator over "abcdef" checks "xycdef".
    char text[sizeof record.descr + 1] = {};
    std::memcpy(text, record.descr, sizeof record.descr);
    std::memcpy(text, data, std::min<size_t>(length, sizeof record.descr));
    // Over 70 characters gives kDescrTooLong; each character up to the terminator must then be
    // printable.
    if (strnlen(text, sizeof record.descr) > kDescrMax) return kDescrTooLong;
    for (const char* c = text; *c; ++c)
        if (!ValIsPrintable(static_cast<unsigned char>(*c))) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

CfgError ValidateParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    const cGroupRecord* record = RecordAt(table, row);
    if (!record) return CFG_INVALID_INDEX;
    // Every parameter, text ones included, needs both the data and the length pointer.
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint32_t value = NumberOf(data, *length);
    switch (paramId) {
    case kParamUsed:
        if (value > 1) return CFG_INVALID_VALUE;
        if (row < UsedCount(table)) {
            if (value == 1) return CFG_SUCCESS;
            // A free row inside the used ones would hide groups from the
            // binary search: the group is deleted instead, and the row that
            // takes its place is not written.
            const CfgError r = DeleteAt(table, row);
            // Zeroing *length on a successful delete signals that no bytes remain to be written.
            if (r == CFG_SUCCESS) *length = 0;
            return r;
        }
        // A used row beyond the used ones would have neither name nor id.
        if (value == 1) return CFG_INVALID_VALUE;
        // Setting a free row beyond the used ones to 0 just resets it to defaults.
        return SetRowDefaults(table, row);
    case kParamName:
    case kParamId:
        return CFG_INVALID_PARAM_ID;  // only the add and the delete change them
    case kParamAct:
    case kParamPickup:
        // The act and pickup parameters are 0/1 flags.
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case kParamDescr:
        return CheckDescription(*record, data, *length);
    default:
        return CFG_SUCCESS;
    }
}

// Copies whole records from a row on; the number of copied rows in use.
uint32_t CopyRecords(CTabConfClass& table, uint32_t first, uint32_t recordSize, const uint8_t* data,
                     uint32_t records) {
    // Only the overlap of the file's record size and cGroupRecord is copied: a longer record is
    // cut, and a shorter one leaves the rest of the row as it was.
    const uint32_t copy = std::min<uint32_t>(recordSize, sizeof(cGroupRecord));
    uint32_t used = 0;
    for (uint32_t i = 0; i < records; ++i) {
        uint8_t* record = table.GetRow(first + i);
        if (!record) continue;
        std::memcpy(record, data + static_cast<size_t>(i) * recordSize, copy);
        // A row counts as used when its first byte is kRowUsed; rows the table cannot supply are
        // skipped.
        if (record[0] == kRowUsed) ++used;
    }
    return used;
}

// Two used or two free rows compare as equal, so a stable sort keeps their file order.
bool UsedBeforeOther(const uint8_t* a, const uint8_t* b) { return a[0] == kRowUsed && b[0] != kRowUsed; }

bool NameBefore(const uint8_t* a, const uint8_t* b) {
    char x[kGroupNameSize] = {}, y[kGroupNameSize] = {};
    // The names are copied into zeroed buffers one byte longer than kNameMax, so an unterminated
    // name still compares as a bounded text.
    std::memcpy(x, a + offsetof(cGroupRecord, name), kNameMax);
    std::memcpy(y, b + offsetof(cGroupRecord, name), kNameMax);
    return TxtCompareNoCase(x, y) < 0;
}

// The used rows move to the front, keeping their order, so that a file with
// gaps keeps every group; then they are put in name order. Rows whose names
// compare equal keep their order; the stamps stay with the positions.
void PackAndSort(CTabConfClass& table) {
    // Packing comes first, so gaps in a loaded file do not hide later groups from the binary
    // search.
    table.StableSortRows(0, kGroupRows, UsedBeforeOther);
    uint32_t count = 0;
    while (count < kGroupRows && table.GetRow(count) && table.GetRow(count)[0] == kRowUsed) ++count;
    table.StableSortRows(0, count, NameBefore);
    table.SetKeptCount(count);
}

CfgError LoadRows(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                  uint32_t* length) {
    if (!position || !data || !length) return CFG_INVALID_POINTER;
    // Only whole records are loaded; a chunk shorter than one record is refused.
    if (recordSize == 0 || *length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t records = *length / recordSize;
    // The sum is taken in 64 bits, so a huge position cannot wrap past the table-size check.
    if (static_cast<uint64_t>(*position) + records > kGroupRows) return CFG_INVALID_LENGTH;
    // A load starting at position 0 discards the previous kept count.
    if (*position == 0) table.SetKeptCount(0);
    table.SetKeptCount(table.KeptCount() + CopyRecords(table, *position, recordSize, data, records));
    *length = records * recordSize;
    const uint32_t next = *position + records;
    // Until a chunk reaches the last row, the rows stay unsorted and *position points at the next
    // chunk; the final chunk resets it to 0, then packs and sorts.
    if (next < kGroupRows) {
        *position = next;
        return CFG_SUCCESS;
    }
    *position = 0;
    PackAndSort(table);
    return CFG_SUCCESS;
}

CfgError LoadAllRows(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (recordSize == 0 || length < recordSize || length / recordSize > kGroupRows) return CFG_INVALID_LENGTH;
    // The used count from CopyRecords is not needed, since PackAndSort sets the kept count; rows
    // beyond the data keep what they held.
    CopyRecords(table, 0, recordSize, data, length / recordSize);
    PackAndSort(table);
    return CFG_SUCCESS;
}

void Rebuild(CTabConfClass& table) {
    const uint32_t now = CalNowSecs1980(nullptr);
    // After a rebuild, every position carries the same stamp.
    std::fill(std::begin(StateOf(table)->stamps), std::end(StateOf(table)->stamps), now);
}

void BeforeAlloc(CTabConfClass& table) {
    // The per-row state is created before the table's rows and attached as domain data, so StateOf
    // finds it from then on.
    auto* state = OsNewOrFatal<cGroupState>(kTabGroups);
    table.SetDomainData(state);
}

void BeforeFree(CTabConfClass& table) {
    // The pointer is cleared after the delete, so StateOf, and thus Groups, sees no state
    // afterwards.
    delete StateOf(table);
    table.SetDomainData(nullptr);
}

// Unlike the CTI tables, groups also take over loading, rebuild and allocation, because of the
// packed order and the stamps.
constexpr CTabClassHooks MakeHooks() {
    CTabClassHooks hooks{};
    hooks.validateParam = ValidateParam;
    hooks.setRowDefaults = SetRowDefaults;
    hooks.loadRows = LoadRows;
    hooks.loadAllRows = LoadAllRows;
    hooks.rebuild = Rebuild;
    hooks.beforeAlloc = BeforeAlloc;
    hooks.beforeFree = BeforeFree;
    return hooks;
}
constexpr CTabClassHooks kGroupHooks = MakeHooks();

// The used row at a position: 12 above the table, 20 for an empty table,
// 194 for a free position.
CfgError UsedRecordAt(CTabConfClass& table, uint32_t row, const cGroupRecord** record) {
    // Besides the range and empty checks, the row must lie inside the used count and be marked
    // used.
    if (row >= kGroupRows) return CFG_INVALID_INDEX;
    const uint32_t count = UsedCount(table);
    if (count == 0) return CFG_TABLE_EMPTY;
    const cGroupRecord* found = row < count ? RecordAt(table, row) : nullptr;
    if (!found || found->used != kRowUsed) return kGroupNotPresent;
    *record = found;
    return CFG_SUCCESS;
}

}  // namespace

void TabRegisterGroupHooks() { TabRegisterClassHooks(kTabGroups, &kGroupHooks); }

CfgError GroupCheckName(const char* name) {
    // The check order decides the code: "*" gives 191 from the list, not a character error; the
    // empty text reaches the length check and gives CFG_INVALID_LENGTH.
    if (!name) return CFG_INVALID_VALUE;
    for (const char* invalid : kInvalidNames)
        if (TxtEqualNoCase(name, invalid)) return kInvalidGroupName;
    for (const char* reserved : kReservedNames)
        if (TxtEqualNoCase(name, reserved)) return kReservedGroupName;
    // The length scan stops at kNameMax+1, which is enough to tell that a name is too long.
    const size_t length = strnlen(name, kNameMax + 1);
    if (length == 0 || length > kNameMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Only the characters 33..126 are allowed, so a name holds no space or control character.
        if (c < 33 || c > 126) return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

CfgError GroupAdd(const char* name, uint32_t* row) {
    CTabConfClass* table = Groups();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const uint32_t count = UsedCount(*table);
    // A full kept count is refused first; the name checks, duplicate check and id search come
    // after it.
    if (count >= kGroupRows) return CFG_TABLE_FULL;
    CfgError r = GroupCheckName(name);
    if (r != CFG_SUCCESS) return r;
    if (FindName(*table, name, nullptr) == CFG_SUCCESS) return kGroupDefined;
    const uint16_t groupId = FreeGroupId(*table);
    if (groupId == 0) return CFG_TABLE_FULL;
    r = table->SetRowDefaults(count);
    if (r != CFG_SUCCESS) return r;
    cGroupRecord* record = RecordAt(*table, count);
    if (!record) return CFG_INVALID_INDEX;
    record->used = kRowUsed;
    std::memset(record->name, 0, sizeof record->name);
    // GroupCheckName has already bounded the name to kNameMax characters, and the field was
    // cleared, so the stored name is terminated.
    std::memcpy(record->name, name, std::strlen(name));
    record->groupId = groupId;
    // The new row sits at position count, outside the searched range, so the lower bound is its
    // place among the existing rows.
    const uint32_t position = LowerBound(*table, name);
    // For alpha and delta with "beta" added, beta is written at 2, found to belong at 1 and moved
    // there, and delta shifts to 2; only then does the kept count become 3.
    MoveRowAndStamp(*table, count, position);
    table->SetKeptCount(count + 1);
    // Stamping comes after the move, so the new group's position gets the current time.
    StampRow(*table, position);
    if (row) *row = position;
    table->OnTableChanged();
    return CFG_SUCCESS;
}

CfgError GroupDelete(const char* name) {
    CTabConfClass* table = Groups();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    const CfgError r = FindName(*table, name, &row);
    // The name is resolved to its position first; DeleteAt then removes the group and keeps the
    // rows packed.
    return r != CFG_SUCCESS ? r : DeleteAt(*table, row);
}

CfgError GroupFindByName(const char* name, uint32_t* row) {
    CTabConfClass* table = Groups();
    return table ? FindName(*table, name, row) : CFG_TABLE_NOT_PRESENT;
}

CfgError GroupFindById(uint16_t groupId, uint32_t* row) {
    CTabConfClass* table = Groups();
    return table ? FindId(*table, groupId, row) : CFG_TABLE_NOT_PRESENT;
}

bool GroupExistsByName(const char* name, uint32_t* row) { return GroupFindByName(name, row) == CFG_SUCCESS; }

bool GroupExistsById(uint16_t groupId, uint32_t* row) { return GroupFindById(groupId, row) == CFG_SUCCESS; }

CfgError GroupGetNameByRow(uint32_t row, char* text, uint32_t size) {
    CTabConfClass* table = Groups();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const cGroupRecord* record = nullptr;
    const CfgError r = UsedRecordAt(*table, row, &record);
    if (r != CFG_SUCCESS) return r;
    if (!text || size == 0) return CFG_INVALID_POINTER;
    const cNameText name(*table, row);
    const size_t length = std::strlen(name.text);
    // The buffer must also hold the terminator: a 5-character name needs a size of at least 6.
    if (length >= size) return CFG_INVALID_LENGTH;
    std::memcpy(text, name.text, length + 1);
    return CFG_SUCCESS;
}

CfgError GroupGetIdByRow(uint32_t row, uint16_t* groupId) {
    CTabConfClass* table = Groups();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const cGroupRecord* record = nullptr;
    const CfgError r = UsedRecordAt(*table, row, &record);
    if (r != CFG_SUCCESS) return r;
    // The row is checked before the output pointer, so an invalid row is reported even when
    // groupId is null.
    if (!groupId) return CFG_INVALID_POINTER;
    *groupId = record->groupId;
    return CFG_SUCCESS;
}

CfgError GroupGetNameById(uint16_t groupId, char* text, uint32_t size) {
    uint32_t row = 0;
    const CfgError r = GroupFindById(groupId, &row);
    return r != CFG_SUCCESS ? r : GroupGetNameByRow(row, text, size);
}

CfgError GroupGetIdByName(const char* name, uint16_t* groupId) {
    uint32_t row = 0;
    const CfgError r = GroupFindByName(name, &row);
    return r != CFG_SUCCESS ? r : GroupGetIdByRow(row, groupId);
}

const char* GroupNameById(uint16_t groupId) {
    // The name is returned in one static buffer shared by all calls, so each call overwrites the
    // text returned by the previous one; id 0 and unknown ids give null.
    static char name[kGroupNameSize];
    if (groupId == 0) return nullptr;
    return GroupGetNameById(groupId, name, sizeof name) == CFG_SUCCESS ? name : nullptr;
}

CfgError GroupGetParamByName(const char* name, uint16_t paramId, void* buffer, uint32_t* length) {
    CTabConfClass* table = Groups();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    const CfgError r = FindName(*table, name, &row);
    // Once the name is resolved to its position, the read goes through the table's ordinary
    // parameter access.
    return r != CFG_SUCCESS ? r : table->GetParam(row, paramId, buffer, length);
}

CfgError GroupGetParamById(uint16_t groupId, uint16_t paramId, void* buffer, uint32_t* length) {
    CTabConfClass* table = Groups();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    const CfgError r = FindId(*table, groupId, &row);
    return r != CFG_SUCCESS ? r : table->GetParam(row, paramId, buffer, length);
}

CfgError GroupMemberIdsById(uint16_t groupId, uint16_t* userIds, uint32_t* count) {
    // The by-id member services check only that the table exists, not that the group does; the
    // user services answer for the id.
    if (!Groups()) return CFG_TABLE_NOT_PRESENT;
    return StoreUsers().UserListGroupMembers(groupId, userIds, count);
}

CfgError GroupMemberIdsByName(const char* name, uint16_t* userIds, uint32_t* count) {
    uint16_t groupId = 0;
    const CfgError r = GroupGetIdByName(name, &groupId);
    // The name is resolved to an id first, so an unknown name gives 194 before the user services
    // are asked.
    return r != CFG_SUCCESS ? r : StoreUsers().UserListGroupMembers(groupId, userIds, count);
}

CfgError GroupMemberCountById(uint16_t groupId, uint32_t* count) {
    if (!Groups()) return CFG_TABLE_NOT_PRESENT;
    return StoreUsers().UserCountGroupMembers(groupId, count);
}

CfgError GroupMemberCountByName(const char* name, uint32_t* count) {
    uint16_t groupId = 0;
    const CfgError r = GroupGetIdByName(name, &groupId);
    return r != CFG_SUCCESS ? r : StoreUsers().UserCountGroupMembers(groupId, count);
}

CfgError GroupGetTableStamp(uint32_t* stamp) {
    CTabConfClass* table = Groups();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    // A null stamp pointer is reported as CFG_INVALID_PARAM_ID here.
    if (!stamp) return CFG_INVALID_PARAM_ID;
    *stamp = table->GetStamp();
    return CFG_SUCCESS;
}

void GroupTouchById(uint32_t groupId) {
    CTabConfClass* table = Groups();
    uint32_t row = 0;
    // Ids above 65535 are ignored rather than cut to 16 bits, and an unknown id or a missing table
    // does nothing.
    if (table && groupId <= UINT16_MAX && FindId(*table, static_cast<uint16_t>(groupId), &row) == CFG_SUCCESS)
        StampRow(*table, row);
}

CfgError GroupGetStampById(uint16_t groupId, uint32_t* stamp) {
    CTabConfClass* table = Groups();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    const CfgError r = FindId(*table, groupId, &row);
    if (r != CFG_SUCCESS) return r;
    if (!stamp) return CFG_INVALID_PARAM_ID;
    *stamp = StateOf(*table)->stamps[row];
    return CFG_SUCCESS;
}
