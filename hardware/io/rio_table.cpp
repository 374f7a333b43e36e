// The remote I/O device table (RIO, 4185): row defaults and value checks,
// the change stamp, the creation and deletion of rows, the line counts of
// the device models and the line accessors of a row.
#include <cstddef>
#include <cstring>

#include "common/os/calendar.h"
#include "common/result_codes.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/tab_conf_class.h"
#include "diag/code_tables.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_line_rows.h"

namespace {

// Registers per-table hooks for the device table and offers row creation, row deletion and
// per-line get and set on top of the generic table frame. Rows are raw byte records of cRioDevice
// size, reached through RowOf, which refuses an index of 16 or more and a table whose record size
// differs. The check hook loads a row's defaults when it is switched into use. The set hook
// compares the row before and after the frame's write, so only a real change clears the runtime
// state and stamps the table. The line accessors find a line record inside the row by group offset
// and record size, and a set also bounds the line by the device model's line count.
constexpr uint32_t kRioTable = 4185;
constexpr uint16_t kRioType = 748;
constexpr uint32_t kRioRows = 16;
constexpr CfgError kRecordMissing = 59;
constexpr CfgError kRecordExists = 60;
constexpr uint8_t kDefaultLog = 3;
constexpr uint16_t kAnalogPollKind = 10;
constexpr uint16_t kLineDescrKind = 2;
constexpr uint32_t kMaxPoll = 3000;

enum RioParam : uint16_t {
    kUsed = 1,
    // 3 .. 8: the head fields, checked as every device row's
    kActive = 13,
    kFlag = 14,
};

// Where the line records of a group lie in a row, and how many it holds.
struct LineGroupLayout {
    uint32_t offset;
    uint32_t capacity;
};

// Maps a line group to its array's byte offset inside cRioDevice and to the array length. An
// unknown group gets capacity 0, so FindLine refuses every line index of it.
LineGroupLayout LayoutOf(uint32_t group)
{
    switch (group) {
    case kIoGroupDigitalIn: return {offsetof(cRioDevice, digitalIn), 16};
    case kIoGroupDigitalOut: return {offsetof(cRioDevice, digitalOut), 16};
    case kIoGroupAnalogIn: return {offsetof(cRioDevice, analogIn), 8};
    case kIoGroupAnalogOut: return {offsetof(cRioDevice, analogOut), 8};
    default: return {0, 0};
    }
}

// Returns null for a row of 16 or more, or when the table's record size is not that of cRioDevice,
// so callers can add cRioDevice offsets to the record without running past it.
uint8_t* RowOf(CTabConfBlock& table, uint32_t row)
{
    if (row >= kRioRows || table.GetRecordSize() != sizeof(cRioDevice))
        return nullptr;
    return table.GetRow(row);
}

// Reads a field through memcpy, so a field at any offset in the byte record is read without
// casting the pointer.
template <typename T>
T Load(const uint8_t* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Builds the defaults in a zeroed local record and copies it over the row in one step. The
// defaults are no IP resource, an all-ones mask, log mask 3, the type's default description, each
// line array set by its group's initializer, and active set to 1.
void InitRow(uint8_t* record)
{
    cRioDevice r{};
    r.ipRes = kPortNone;
    r.mask = 0xFFFFFFFFu;
    r.logMask = kDefaultLog;
    ResCopyDefaultDescription(kRioType, r.descr, sizeof r.descr);
    for (cIoDigitalInLine& line : r.digitalIn)
        ValInitIoLineRecord(&line, true);
    for (cIoDigitalOutLine& line : r.digitalOut)
        ValInitDigitalOutputLine(&line, true);
    for (cIoAnalogInLine& line : r.analogIn)
        ValInitAnalogInputLine(&line, true);
    for (cIoAnalogOutLine& line : r.analogOut)
        ValInitAnalogOutputLine(&line, true);
    r.active = 1;
    std::memcpy(record, &r, sizeof r);
}

// A row change with what follows it: the row's modified flag, the runtime
// state cleared and the table stamped.
void RowChanged(CTabConfBlock& table, uint32_t row)
{
    table.OnRowChanged(row);
    // Zeroes the whole runtime state block, so no runtime data from before the change is kept.
    std::memset(table.RuntimeState(), 0, CTabConfBlock::kRuntimeStateSize);
    table.Touch();
}

// Head fields, which IoDeviceHeadCheck reports through head, are checked against the row and
// return that check's result. Every other parameter is read as a number and bounded by the switch
// below.
CfgError RioCheckParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length)
{
    uint8_t* record = RowOf(table, row);
    if (!record)
        return CFG_INVALID_INDEX;
    if (!data || !length)
        return CFG_INVALID_POINTER;
    // Gives the head check the row's current IP address, mask and gateway.
    const cIoDeviceAddresses stored{Load<uint32_t>(record + offsetof(cRioDevice, ipAddress)),
                                    Load<uint32_t>(record + offsetof(cRioDevice, mask)),
                                    Load<uint32_t>(record + offsetof(cRioDevice, gateway))};
    bool head = false;
    const CfgError checked = IoDeviceHeadCheck(paramId, data, *length, stored, &head);
    if (head)
        return checked;
    const uint32_t value = IoCheckNumber(data, *length);
    switch (paramId) {
    case kUsed:
        // Used, active and flag accept only 0 or 1; for example, a value of 2 returns
        // CFG_OUT_OF_RANGE.
        if (value > 1)
            return CFG_OUT_OF_RANGE;
        // A row taken into use starts from its defaults.
        if (value == 1 && record[0] != 1)
            InitRow(record);
        return CFG_SUCCESS;
    case kActive:
    case kFlag: return value > 1 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    // Any other parameter id passes unchecked.
    default: return CFG_SUCCESS;
    }
}

CfgError RioSetRowDefaults(CTabConfClass& table, uint32_t row)
{
    uint8_t* record = RowOf(table, row);
    if (!record)
        return CFG_INVALID_INDEX;
    InitRow(record);
    return CFG_SUCCESS;
}

// The frame's set (descriptor, length, check, write, the row's flag) with the
// table stamped when the row changed.
CfgError RioSetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length)
{
    // The descriptor and the length are checked only when both pointers are given. A null data or
    // length pointer goes straight to the frame's SetParam.
    if (data && length) {
        const CConfParamDesc* desc = table.FindParam(paramId);
        if (!desc)
            return CFG_INVALID_PARAM_ID;
        if (*length > desc->length)
            return CFG_INVALID_LENGTH;
    }
    const uint8_t* record = RowOf(table, row);
    if (!record)
        return CFG_INVALID_INDEX;
    // The full record is copied before the write, so only a real byte change clears the runtime
    // state and stamps the table. Writing the value already stored leaves both alone.
    cRioDevice before;
    std::memcpy(&before, record, sizeof before);
    const CfgError r = table.CTabConfBlock::SetParam(row, paramId, data, length);
    // Both success codes count as a write. Any other code is returned unchanged, without stamping.
    if ((r == CFG_SUCCESS || r == CFG_SET_WITH_CHANGES) && std::memcmp(&before, record, sizeof before) != 0) {
        std::memset(table.RuntimeState(), 0, CTabConfBlock::kRuntimeStateSize);
        table.Touch();
    }
    return r;
}

// Stamps the class with the time from CalNowSecs1980.
void RioTouch(CTabConfClass& table) { table.SetClassStamp(CalNowSecs1980(nullptr)); }

// Clears the runtime state and stamps the table, as RowChanged does, but marks no row.
void RioRebuild(CTabConfClass& table)
{
    std::memset(table.RuntimeState(), 0, CTabConfBlock::kRuntimeStateSize);
    table.Touch();
}

// Sets only the five hooks this table overrides; every other hook stays value-initialized.
constexpr CTabClassHooks MakeRioHooks()
{
    CTabClassHooks h{};
    h.validateParam = RioCheckParam;
    h.setRowDefaults = RioSetRowDefaults;
    h.setParam = RioSetParam;
    h.touch = RioTouch;
    h.rebuild = RioRebuild;
    return h;
}

// Has static storage, so the pointer handed to TabRegisterClassHooks stays valid.
constexpr CTabClassHooks kRioHooks = MakeRioHooks();

// The table and the row for a row operation: 10 without the table, 12 for a
// row beyond the table or not allocated.
CfgError FindRow(uint32_t row, CTabConfBlock** table, uint8_t** record)
{
    *table = TabGet(kRioTable);
    if (!*table)
        return CFG_TABLE_NOT_PRESENT;
    *record = RowOf(**table, row);
    return *record ? CFG_SUCCESS : CFG_INVALID_INDEX;
}

// Creates or deletes a row by writing the used parameter through TabSetParam, so the check and set
// hooks run; writing 1 also loads the row's defaults in RioCheckParam. Asking for the state the
// row already has returns kRecordExists on create and kRecordMissing on delete.
CfgError SetUsed(uint32_t row, bool used)
{
    CTabConfBlock* table = TabGet(kRioTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    // Tests the bound and the row's allocation directly, without the record size check of RowOf.
    if (row >= kRioRows || !table->GetRow(row))
        return CFG_INVALID_INDEX;
    if (TabRowExists(kRioTable, row) == used)
        return used ? kRecordExists : kRecordMissing;
    uint8_t value = used ? 1 : 0;
    uint32_t length = sizeof value;
    return TabSetParam(kRioTable, row, kUsed, &value, &length);
}

// The record of a line of a row: 12 for a row, a group or a line beyond
// the table's capacity.
CfgError FindLine(uint32_t group, uint32_t row, uint32_t line, CTabConfBlock** table, uint8_t** record,
                  uint8_t** lineRecord)
{
    const CfgError found = FindRow(row, table, record);
    if (found != CFG_SUCCESS)
        return found;
    const LineGroupLayout layout = LayoutOf(group);
    if (line >= layout.capacity)
        return CFG_INVALID_INDEX;
    *lineRecord = *record + layout.offset + line * IoLineRecordSize(group);
    return CFG_SUCCESS;
}

}  // namespace

void RioRegisterTableHooks() { TabRegisterClassHooks(kRioTable, &kRioHooks); }

CfgError RioCreateRow(uint32_t row) { return SetUsed(row, true); }
CfgError RioDeleteRow(uint32_t row) { return SetUsed(row, false); }

// Each group's line count is read from the model through its own IoKindCount function.
uint32_t RioDigitalInCount(uint32_t model) { return IoKindCount1(model); }
uint32_t RioDigitalOutCount(uint32_t model) { return IoKindCount2(model); }
uint32_t RioAnalogInCount(uint32_t model) { return IoKindCount3(model); }
uint32_t RioAnalogOutCount(uint32_t model) { return IoKindCount4(model); }

// Unknown groups have no lines, so RioSetLineParam rejects every line of them.
uint32_t RioLineCount(uint32_t group, uint32_t model)
{
    switch (group) {
    case kIoGroupDigitalIn: return RioDigitalInCount(model);
    case kIoGroupDigitalOut: return RioDigitalOutCount(model);
    case kIoGroupAnalogIn: return RioAnalogInCount(model);
    case kIoGroupAnalogOut: return RioAnalogOutCount(model);
    default: return 0;
    }
}

// A kind is fixed only when the model has a row with a description. Then kinds 3, 4, 5 and the
// poll kind are fixed, and all other kinds are not.
bool RioAnalogInIsFixed(uint32_t model, uint16_t kind)
{
    const cIoKindRow* row = IoKindRow(model);
    if (!row || !row->description)
        return false;
    return kind == 3 || kind == 4 || kind == 5 || kind == kAnalogPollKind;
}

// Marks only the row flag. Unlike RowChanged, it neither clears the runtime state nor stamps the
// table.
void RioMarkRowModified(uint32_t row)
{
    CTabConfBlock* table = TabGet(kRioTable);
    // The frame's row change of a table with row flags marks the row alone.
    if (table && row < kRioRows)
        table->OnRowChanged(row);
}

// Bounds the line only by the array capacity and not by the model's line count.
CfgError RioGetLineParam(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, void* buffer, uint32_t* length)
{
    CTabConfBlock* table = nullptr;
    uint8_t* record = nullptr;
    uint8_t* lineRecord = nullptr;
    const CfgError found = FindLine(group, row, line, &table, &record, &lineRecord);
    if (found != CFG_SUCCESS)
        return found;
    return IoLineRecordGet(group, lineRecord, kind, buffer, length);
}

CfgError RioSetLineParam(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, const void* value,
                         uint32_t* length, bool markModified)
{
    CTabConfBlock* table = nullptr;
    uint8_t* record = nullptr;
    uint8_t* lineRecord = nullptr;
    const CfgError found = FindLine(group, row, line, &table, &record, &lineRecord);
    if (found != CFG_SUCCESS)
        return found;
    const uint32_t model = Load<uint16_t>(record + offsetof(cRioDevice, model));
    if (line >= RioLineCount(group, model))
        return CFG_INVALID_INDEX;
    if (!value || !length)
        return CFG_INVALID_POINTER;

    const CConfParamDesc* field = IoLineKindField(group, kind);
    if (!field)
        return CFG_INVALID_PARAM_ID;
    // An overlong value gets the field's size back through length, along with the error.
    if (*length > field->length) {
        *length = field->length;
        return CFG_INVALID_LENGTH;
    }
    if (group == kIoGroupAnalogIn && kind == kAnalogPollKind) {
        // The poll period is checked for every model, fixed or not.
        const uint32_t poll = IoCheckNumber(value, *length);
        if (poll < 1 || poll > kMaxPoll)
            return CFG_OUT_OF_RANGE;
    } else if (group == kIoGroupAnalogIn && RioAnalogInIsFixed(model, kind)) {
        // Any other analog-input kind that the model fixes is refused as read-only.
        return kReadOnly;
    }
    bool changed = false;
    const CfgError r = IoLineRecordPut(group, lineRecord, kind, value, length, &changed);
    // An error or an unchanged line returns without marking or stamping anything.
    if (r != CFG_SUCCESS || !changed)
        return r;
    // A description change only marks the row, and only when markModified asks for it. Any other
    // change runs the full RowChanged.
    if (kind == kLineDescrKind) {
        if (markModified)
            RioMarkRowModified(row);
    } else {
        RowChanged(*table, row);
    }
    return CFG_SUCCESS;
}
