// The IP address monitor: its port block (238), the table of monitored
// addresses (4187), kept compact and in ascending address order, and the
// functions over it.
#include <cstring>

#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "confdb/ports/port_classes.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/port_value_rules.h"
#include "ip/routing/route_services.h"

namespace {

// Owner type that ValidateParam passes to IpCheckOwnerType for parameter 2 of the IPMON port
// block.
constexpr uint16_t kIpMonType = 666;
// Index meaning no port: parameter 4 must hold exactly this value, parameter 1 may hold it or a
// port index below 2000, and SetDefaults puts it in lowerPort.
constexpr uint16_t kPortNoneIndex = 0xFFFE;

// Three alarm codes for text parsing and naming; the SYS code is valid only for table rows, not
// for the port block.
constexpr cCodeTableRow kAlarmRows[] = {{0, "NO", "NO"}, {1, "TRAP", "TRAP"}, {kIpMonAlarmSys, "SYS", "SYS"}};
constexpr uint32_t kAlarmCount = 3;

// Per-parameter bounds of the IPMON port block, checked by IpCheckRange; each SetDefaults value
// for parameters 7 to 11 falls inside its row, e.g. 180 inside 60..600.
constexpr cIpValueRange kRanges[] = {
    {3, 0, 999, CFG_OUT_OF_RANGE},  {5, 0, 1, CFG_INVALID_VALUE},    {7, 0, 1, CFG_INVALID_VALUE},
    {8, 0, 1, CFG_OUT_OF_RANGE},    {9, 60, 600, CFG_OUT_OF_RANGE},  {10, 0, 30, CFG_OUT_OF_RANGE},
    {11, 2, 10, CFG_OUT_OF_RANGE},
};

// Parameter ids of a table row, starting at 1, as Validate and SetParam switch on them.
enum : uint16_t { kRowUsed = 1, kRowIp, kRowAlarm, kRowDescr };

constexpr CfgError kRecordExists = 60;
constexpr CfgError kRecordMissing = 59;

// Returns null when the table is not registered or is not a CTabConfClass; every public entry
// checks for that.
CTabConfClass* Table() { return dynamic_cast<CTabConfClass*>(TabGet(kIpMonTable)); }

// Returns null unless the table's record size is exactly that of cIpMonAddress, so the
// reinterpret_cast only ever covers a whole record.
cIpMonAddress* RowAt(CTabConfClass& table, uint32_t row) {
    if (table.GetRecordSize() != sizeof(cIpMonAddress))
        return nullptr;
    return reinterpret_cast<cIpMonAddress*>(table.GetRow(row));
}

// Address 0 stands both for a cleared row and for an unreadable one; Sort and FindAddress treat
// both as empty.
uint32_t AddressAt(CTabConfClass& table, uint32_t row) {
    const cIpMonAddress* r = RowAt(table, row);
    return r ? static_cast<uint32_t>(r->ip) : 0;
}

// Clamps the kept count to the capacity, so a count larger than the table never indexes past its
// rows.
uint32_t Count(CTabConfClass& table) {
    const uint32_t n = table.KeptCount();
    return n < table.GetCapacity() ? n : table.GetCapacity();
}

// Used rows first in ascending address order, cleared rows behind them.
void Sort(CTabConfClass& table) {
    // Fewer than two used rows are already in order.
    if (Count(table) < 2)
        return;
    // Walks every row up to capacity, not just the counted ones, so that used rows lying behind
    // cleared ones are also pulled forward.
    const uint32_t rows = table.GetCapacity();
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (uint32_t i = 0; i + 1 < rows; ++i) {
            const uint32_t a = AddressAt(table, i);
            const uint32_t b = AddressAt(table, i + 1);
            // Swaps when the later row has a smaller non-zero address, or when an empty row stands
            // before a used one. Example: addresses 0, 5, 3 become 5, 0, 3, then 5, 3, 0 and
            // finally 3, 5, 0.
            if ((b != 0 && b < a) || (a == 0 && b != 0)) {
                table.MoveRowPointer(i + 1, i);
                exchanged = true;
            }
        }
    }
}

// Binary search over the counted rows only, which is correct only while Sort keeps them ascending;
// signed bounds let hi reach -1 when the count is 0 or the address is below the first row.
bool FindAddress(CTabConfClass& table, uint32_t address, uint32_t* position) {
    int64_t lo = 0;
    int64_t hi = static_cast<int64_t>(Count(table)) - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const uint32_t a = AddressAt(table, static_cast<uint32_t>(mid));
        if (a == address) {
            if (position)
                *position = static_cast<uint32_t>(mid);
            return true;
        }
        if (a < address)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return false;
}

// Zero is rejected on its own because it marks an empty row.
bool IsAddress(uint32_t address) { return address != 0 && ValIsUnicastIPv4Strict(address); }

bool DescrIsValid(const char* text, size_t size) {
    // The text must end in a NUL inside the buffer (n < size), be at most kIpMonDescrMax long and
    // hold only printable bytes.
    const size_t n = strnlen(text, size);
    return n < size && n <= kIpMonDescrMax && ValIsPrintableBytes(text, static_cast<uint32_t>(n));
}

CfgError DeleteAddress(CTabConfClass& table, uint32_t address) {
    uint32_t position = 0;
    if (Count(table) == 0 || !FindAddress(table, address, &position))
        return kRecordMissing;
    cIpMonAddress* r = RowAt(table, position);
    if (!r)
        return CFG_INVALID_INDEX;
    // Sorted while still counted, so that the cleared row goes behind.
    IpMonClearRow(*r);
    Sort(table);
    table.SetKeptCount(Count(table) - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError RowDefaults(CTabConfClass& table, uint32_t row) {
    // Bounded by kIpMonRows rather than by the count, so any slot of the table can be reset.
    if (row >= kIpMonRows)
        return CFG_INVALID_INDEX;
    cIpMonAddress* r = RowAt(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    IpMonClearRow(*r);
    return CFG_SUCCESS;
}

CfgError Validate(CTabConfClass&, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row >= kIpMonRows)
        return CFG_INVALID_INDEX;
    if (!data || !length)
        return CFG_INVALID_POINTER;
    // The value is read before the switch; the description case uses the raw bytes instead.
    const uint32_t value = CConfPortBlock::ValueOf(data, *length);
    switch (paramId) {
    case kRowUsed: return value <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kRowIp: return IsAddress(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kRowAlarm: return IpMonRowAlarmIsValid(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kRowDescr: {
        if (*length == 0)
            return CFG_OUT_OF_RANGE;
        char* text = static_cast<char*>(data);
        // Overwrites the last byte of the caller's buffer with a NUL, so the text is terminated
        // within length before it is checked; a length of 0 is rejected first because there is no
        // last byte.
        text[*length - 1] = '\0';
        return DescrIsValid(text, *length) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    default: return CFG_SUCCESS;
    }
}

// Freeing a used row removes its address: the rows stay compact and sorted.
CfgError SetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // The length is checked against the parameter's declared length only when both data and length
    // are given; a null data or length passes straight to the base SetParam.
    if (data && length) {
        const CConfParamDesc* desc = table.FindParam(paramId);
        if (!desc)
            return CFG_INVALID_PARAM_ID;
        if (*length > desc->length)
            return CFG_INVALID_LENGTH;
    }
    // Only a one-byte value of 0 for the used parameter frees a row; any other write goes to the
    // base class.
    if (paramId == kRowUsed && data && length && *length == 1 && *static_cast<const uint8_t*>(data) == 0) {
        if (row >= kIpMonRows)
            return CFG_INVALID_INDEX;
        const cIpMonAddress* r = RowAt(table, row);
        // A row outside the compact part, or one not in use, has nothing to remove, and this
        // counts as success.
        if (!r || row >= Count(table) || r->used != 1)
            return CFG_SUCCESS;
        // Deletion goes by address, because Sort may move the row to another position.
        return DeleteAddress(table, r->ip);
    }
    return table.CTabConfBlock::SetParam(row, paramId, data, length);
}

// Copies count records into the rows from first on; the used ones counted.
uint32_t CopyRows(CTabConfClass& table, uint32_t first, uint32_t count, uint32_t recordSize, const uint8_t* data) {
    // Copies at most one cIpMonAddress from each record while stepping the input by recordSize. A
    // shorter record leaves the rest of the row as IpMonClearRow set it; for a longer record the
    // extra bytes are skipped.
    const uint32_t copy = recordSize < sizeof(cIpMonAddress) ? recordSize : sizeof(cIpMonAddress);
    uint32_t used = 0;
    for (uint32_t i = 0; i < count; ++i) {
        cIpMonAddress* r = RowAt(table, first + i);
        if (!r)
            continue;
        IpMonClearRow(*r);
        std::memcpy(r, data + static_cast<size_t>(i) * recordSize, copy);
        if (r->used == 1)
            ++used;
    }
    return used;
}

// Copies whole rows from a position on and counts the used ones; after the
// last row of the table the position returns to 0 and the rows are sorted.
CfgError LoadChunk(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                   uint32_t* length) {
    if (!position || !data || !length)
        return CFG_INVALID_POINTER;
    // At least one whole record is needed, and a zero size would divide by zero below.
    if (recordSize == 0 || *length < recordSize)
        return CFG_INVALID_LENGTH;
    const uint32_t count = *length / recordSize;
    // The sum is widened to 64 bits so that a position near the top of uint32_t cannot wrap past
    // the kIpMonRows check.
    if (static_cast<uint64_t>(*position) + count > kIpMonRows || *position >= kIpMonRows)
        return CFG_INVALID_LENGTH;
    // The first chunk restarts the count, and each later chunk adds its used rows to it.
    if (*position == 0)
        table.SetKeptCount(0);
    table.SetKeptCount(table.KeptCount() + CopyRows(table, *position, count, recordSize, data));
    *position += count;
    *length = count * recordSize;
    if (*position >= kIpMonRows) {
        *position = 0;
        // Sorting waits for the last chunk, because rows loaded earlier must not move while later
        // chunks still write by position.
        Sort(table);
    }
    return CFG_SUCCESS;
}

CfgError LoadAll(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data)
        return CFG_INVALID_POINTER;
    // Rejects input holding more records than the table has rows; a trailing partial record is
    // ignored.
    if (recordSize == 0 || length < recordSize || length / recordSize > kIpMonRows)
        return CFG_INVALID_LENGTH;
    // The kept count becomes the number of rows flagged as used, and Sort then gathers them at the
    // front.
    table.SetKeptCount(CopyRows(table, 0, length / recordSize, recordSize, data));
    Sort(table);
    return CFG_SUCCESS;
}

// A deleted row is cleared where it stands; the count is the caller's.
CfgError DeleteRow(CTabConfClass& table, uint32_t row) { return RowDefaults(table, row); }

CfgError DeleteAllRows(CTabConfClass&) { return CFG_SUCCESS; }

bool IsRowUsed(CTabConfClass& table, uint32_t row) {
    const cIpMonAddress* r = RowAt(table, row);
    // A used value other than 1 counts as unused, just as it does in CopyRows and SetParam.
    return r && r->used == 1;
}

// Drops the runtime state after every table change and on rebuild.
void ResetRuntime(CTabConfClass& table) { table.SetRuntimeState(nullptr); }

// The hooks are built once at compile time by an immediately invoked lambda; loadAllRows and
// loadAll both load the whole table at once.
constexpr CTabClassHooks kIpMonHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = Validate;
    hooks.setParam = SetParam;
    hooks.setRowDefaults = RowDefaults;
    hooks.deleteRow = DeleteRow;
    hooks.deleteAllRows = DeleteAllRows;
    hooks.isRowUsed = IsRowUsed;
    hooks.loadRows = LoadChunk;
    hooks.loadAllRows = LoadAll;
    hooks.loadAll = LoadAll;
    hooks.onTableChanged = ResetRuntime;
    hooks.rebuild = ResetRuntime;
    return hooks;
}();

}  // namespace

// ---- port block 238 ----

CfgError CConfBlockIPMON::SetDefaults(uint32_t instance) {
    // ResetRecord must succeed before Rec0 is written.
    const CfgError r = ResetRecord(instance, 512);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordIPMON& rec = Rec0();
    // Starts without a lower port; ValidateParam accepts only kPortNoneIndex for parameter 4.
    rec.head.lowerPort = kPortNoneIndex;
    rec.head.active = 1;
    rec.head.logMask = 0;
    rec.p7 = 1;
    rec.p8 = 0;
    rec.p9 = 180;
    rec.p10 = 4;
    rec.p11 = 3;
    return CFG_SUCCESS;
}

CfgError CConfBlockIPMON::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // Decodes the value from the given length before the switch, so every parameter is read in the
    // same way.
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // Parameter 1 is a port index below 2000, or the no-port marker.
    case 1: return value == kPortNoneIndex || value < 2000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2: return IpCheckOwnerType(value, kIpMonType);
    case 4: return value == kPortNoneIndex ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: break;
    }
    // Every other parameter is checked against kRanges; the found flag is not consulted here.
    bool found = false;
    return IpCheckRange(kRanges, paramId, value, &found);
}

// ---- table 4187 ----

void IpMonRegisterTableHooks() { TabRegisterClassHooks(kIpMonTable, &kIpMonHooks); }

int IpMonAlarmParse(const char* text, uint8_t* code) {
    if (!text || !code)
        return CFG_INVALID_POINTER;
    // Accepts all three names, including SYS, even though IpMonAlarmIsValid allows only codes 0
    // and 1.
    return TxtCodeFromName(text, code, kAlarmRows, kAlarmCount) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
int IpMonRowAlarmParse(const char* text, uint8_t* code) { return IpMonAlarmParse(text, code); }
const char* IpMonAlarmName(uint8_t code) { return TxtCodeShortName(code, kAlarmRows, kAlarmCount); }
const char* IpMonRowAlarmName(uint8_t code) { return IpMonAlarmName(code); }
bool IpMonAlarmIsValid(uint32_t code) { return code <= 1; }
bool IpMonRowAlarmIsValid(uint32_t code) { return code <= 1 || code == kIpMonAlarmSys; }

bool IpMonDescrIsValid(const char* text) {
    // strnlen scans at most kIpMonDescrMax + 1 bytes, so long text is rejected without a full
    // scan; exactly kIpMonDescrMax characters is accepted.
    return text && strnlen(text, kIpMonDescrMax + 1) <= kIpMonDescrMax && ValIsPrintableText(text);
}

void IpMonClearRow(cIpMonAddress& row) {
    // Zeroes the whole row, so used is 0 and the address is 0, which Sort moves behind the used
    // rows; the alarm is then set to SYS rather than left at 0.
    std::memset(static_cast<void*>(&row), 0, sizeof row);
    row.alarm = kIpMonAlarmSys;
}

bool IpMonFind(uint32_t address, uint32_t* position) {
    CTabConfClass* table = Table();
    return table && FindAddress(*table, address, position);
}

int IpMonAddRow(const cIpMonAddress& row, uint32_t* position) {
    CTabConfClass* table = Table();
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    const uint32_t n = Count(*table);
    // Checked before the duplicate test, so a full table reports full even for an address it
    // already holds.
    if (n >= kIpMonRows)
        return CFG_TABLE_FULL;
    const uint32_t address = row.ip;
    // A duplicate is reported before the row is validated.
    if (FindAddress(*table, address, nullptr))
        return kRecordExists;
    if (!IsAddress(address) || !IpMonRowAlarmIsValid(row.alarm) || !DescrIsValid(row.descr, sizeof row.descr))
        return CFG_OUT_OF_RANGE;
    // Because the used rows are compact, row n is the first free slot; the new row is appended
    // there and Sort then moves it to its place.
    cIpMonAddress* added = RowAt(*table, n);
    if (!added)
        return CFG_INVALID_INDEX;
    std::memcpy(added, &row, sizeof row);
    added->used = 1;
    table->SetKeptCount(n + 1);
    Sort(*table);
    // Searches again after sorting, so position holds the row's final index rather than n.
    FindAddress(*table, address, position);
    table->OnTableChanged();
    return CFG_SUCCESS;
}

int IpMonDelete(uint32_t address) {
    CTabConfClass* table = Table();
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    return DeleteAddress(*table, address);
}

uint32_t IpMonCount() {
    CTabConfClass* table = Table();
    return table ? Count(*table) : 0;
}
