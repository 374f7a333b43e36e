// Background scripts: the Script port block, whose bg-sesnum says how many
// rows of the script table are usable, and the rows of that table.
#include <cstring>

#include "common/os/paths.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/tab_conf_class.h"
#include "services/common/port_checks.h"
#include "services/files/vpath_tables.h"
#include "services/srv_service.h"

namespace {

// This type is written into the port head by SetDefaults and passed to SrvCheckPortHead for head
// parameters.
constexpr uint16_t kScriptType = 555;
// SrvScriptRefresh looks up the Script port by this port type.
constexpr uint16_t kScriptPortType = 228;
constexpr uint32_t kScriptTable = 4183;
// The script table has 50 rows, and bg-sesnum is refused above this.
constexpr uint32_t kRows = 50;
// Rows 0..4 default to available, and the port's bg-sesnum (p9) defaults to the same 5.
constexpr uint32_t kDefaultAvailable = 5;
constexpr uint32_t kFileMax = 32;
constexpr uint32_t kWdirMax = 128;
// The lookup functions return this code when no available row holds the given file.
constexpr int kRecordMissing = 59;
constexpr char kDefaultWdir[] = "C:\\APP\\SCRIPT\\";

// The first three ids are row parameters of the script table, while kParamSessions is bg-sesnum on
// the Script port.
enum : uint16_t {
    kParamAvailable = 1,
    kParamStartup = 2,
    kParamFile = 3,
    kParamSessions = 9,
};

// Only an upper bound is checked, since the values are unsigned.
CfgError InRange(uint32_t value, uint32_t high) { return value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS; }
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

// The file name of a row's field, up to its NUL.
void FieldText(const void* data, uint32_t length, char (&text)[kFileMax + 2])
{
    std::memset(text, 0, sizeof text);
    std::memcpy(text, data, length < kFileMax + 1 ? length : kFileMax + 1);
}

// An empty name, or the name the row already holds in any case, passes without further checks. Any
// other name must be valid file-name text and must not be held by another available row. On a
// clash, the holding row's index is written back into data when data has room for it.
CfgError CheckFile(CTabConfClass& table, uint32_t row, void* data, uint32_t length)
{
    char name[kFileMax + 2];
    FieldText(data, length, name);
    // GetRow may give null, in which case the same-name shortcut is skipped.
    const auto* current = reinterpret_cast<const cScriptRow*>(table.GetRow(row));
    if (name[0] == '\0' || (current && TxtEqualNoCase(name, current->file)))
        return CFG_SUCCESS;
    if (!FileIsNameText(name))
        return CFG_OUT_OF_RANGE;
    // The scan covers the table's capacity, not kRows.
    for (uint32_t other = 0; other < table.GetCapacity(); ++other) {
        const auto* r = reinterpret_cast<const cScriptRow*>(table.GetRow(other));
        if (other == row || !r || r->available != 1)
            continue;
        char held[kFileMax + 2];
        FieldText(r->file, sizeof r->file, held);
        if (TxtEqualNoCase(held, name)) {
            // The caller learns which row holds the name.
            if (length >= sizeof other)
                std::memcpy(data, &other, sizeof other);
            return CFG_CONFLICTING_VALUE;
        }
    }
    return CFG_SUCCESS;
}

CfgError ScriptRowCheckSetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length)
{
    const uint32_t value = CConfPortBlock::ValueOf(data, *length);
    switch (paramId) {
    // Setting available to 0 clears the whole row, including file and startup, and reports the
    // change before the new value is stored. A disabled row therefore loses its file.
    case kParamAvailable:
        if (value > 1)
            return CFG_INVALID_VALUE;
        if (value == 0) {
            if (uint8_t* record = table.GetRow(row)) {
                std::memset(record, 0, sizeof(cScriptRow));
                table.OnParamChanged(row, kParamAvailable);
            }
        }
        return CFG_SUCCESS;
    case kParamStartup:
        return NoYes(value);
    case kParamFile:
        return CheckFile(table, row, data, *length);
    default:
        return CFG_SUCCESS;
    }
}

// All rows are zeroed, and only rows below 5 start available, with no file.
CfgError ScriptRowDefaults(CTabConfClass& table, uint32_t row)
{
    uint8_t* record = table.GetRow(row);
    if (!record)
        return CFG_INVALID_INDEX;
    std::memset(record, 0, sizeof(cScriptRow));
    reinterpret_cast<cScriptRow*>(record)->available = row < kDefaultAvailable ? 1 : 0;
    return CFG_SUCCESS;
}

constexpr CTabClassHooks kScriptHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = ScriptRowCheckSetParam;
    hooks.setRowDefaults = ScriptRowDefaults;
    return hooks;
}();

int GetRowParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t size)
{
    uint32_t length = size;
    return TabGetParam(kScriptTable, row, paramId, buffer, &length);
}

// Up to 33 bytes are copied into a zeroed buffer, and the copy is passed on instead of the
// caller's data. Any write-back done during the set lands in the copy.
int SetRowParam(uint32_t row, uint16_t paramId, const void* data, uint32_t size)
{
    uint8_t copy[kFileMax + 1] = {};
    std::memcpy(copy, data, size < sizeof copy ? size : sizeof copy);
    uint32_t length = size;
    return TabSetParam(kScriptTable, row, paramId, copy, &length);
}

// A name is bad when it is empty or longer than 32 characters.
bool BadName(const char* file) { return file[0] == '\0' || strnlen(file, kFileMax + 1) > kFileMax; }

int StoreFile(uint32_t row, const char* file)
{
    // At most 32 characters are copied into 33 zeroed bytes, so the stored file name always ends
    // in NUL.
    char field[kFileMax + 1] = {};
    std::memcpy(field, file, strnlen(file, kFileMax));
    return SetRowParam(row, kParamFile, field, sizeof field);
}

int SetStartup(const char* file, uint8_t startup)
{
    uint32_t row = 0;
    if (!ScriptFindByFile(file, &row))
        return kRecordMissing;
    return SetRowParam(row, kParamStartup, &startup, sizeof startup);
}

}  // namespace

// ---- The Script port block ----

CfgError CConfBlockSCRIPT::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordSCRIPT& rec = Rec0();
    // The port index is kept across the memset, since the head is rebuilt from zero.
    const uint16_t index = rec.head.portIndex;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.head.portIndex = index;
    SetHeadDefaults(rec.head, kScriptType);
    rec.p7 = 1;
    // The path is copied without its NUL, and the memset has already zeroed the rest of p8.
    std::memcpy(rec.p8, kDefaultWdir, sizeof kDefaultWdir - 1);
    rec.p9 = kDefaultAvailable;
    rec.p10 = 5;
    rec.p11 = 10;
    rec.p12 = 10;
    return CFG_SUCCESS;
}

// The set-time check of the Script block; a new bg-sesnum re-marks the rows.
CfgError CConfBlockSCRIPT::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7:
        return NoYes(value);
    case 8: {
        char text[kWdirMax + 2] = {};
        std::memcpy(text, data, *length < kWdirMax + 1 ? *length : kWdirMax + 1);
        return ValCheckDirPathNotRoot(text, kWdirMax);
    }
    // bg-sesnum is stored here directly, its change is reported, and the rows are re-marked.
    // ScriptRefresh's result becomes the result of the check. For example, 3 leaves rows 0..2
    // available and clears rows 3..49, while an unchanged value does nothing.
    case kParamSessions: {
        if (value > kRows)
            return CFG_OUT_OF_RANGE;
        CPortRecordSCRIPT& rec = Rec0();
        if (value == rec.p9)
            return CFG_SUCCESS;
        rec.p9 = static_cast<uint8_t>(value);
        OnParamChanged(paramId);
        return ScriptRefresh(value);
    }
    case 10:
        return InRange(value, 32);
    case 11:
    case 12:
        return InRange(value, 100);
    case 13:
        return CFG_SUCCESS;
    default:
        // Any other id is treated as a port head parameter.
        return SrvCheckPortHead(paramId, value, kScriptType, SrvLowerPort::IndexOrNone);
    }
}

// ---- Table and functions ----

void SrvRegisterTableHooks()
{
    TabRegisterClassHooks(kScriptTable, &kScriptHooks);
    vpath::RegisterTableHooks();
}

// Every one of the 50 rows is set, even after a failure. Rows at or past count get available 0,
// which the row hook turns into a full clear. The first failing code is returned.
int ScriptRefresh(uint32_t count)
{
    if (!TabExists(kScriptTable))
        return CFG_TABLE_NOT_PRESENT;
    int first = CFG_SUCCESS;
    for (uint32_t row = 0; row < kRows; ++row) {
        uint8_t available = row < count ? 1 : 0;
        const int r = SetRowParam(row, kParamAvailable, &available, sizeof available);
        if (first == CFG_SUCCESS)
            first = r;
    }
    return first;
}

void SrvScriptRefresh()
{
    uint16_t port = kPortNone;
    // Without a Script port there is no bg-sesnum, and the table is left as it is.
    if (!PortFindByType(kScriptPortType, &port))
        return;
    uint8_t sessions = 0;
    uint32_t length = sizeof sessions;
    if (PortGetParam(port, kParamSessions, &sessions, &length) == CFG_SUCCESS)
        ScriptRefresh(sessions);
}

// Returns 1 and optionally the row for the first available row whose file matches in any case, and
// 0 otherwise. A null or empty file always gives 0.
int ScriptFindByFile(const char* file, uint32_t* row)
{
    if (!file || file[0] == '\0' || !TabExists(kScriptTable))
        return 0;
    for (uint32_t r = 0; r < kRows; ++r) {
        uint8_t available = 0;
        char name[kFileMax + 1] = {};
        if (GetRowParam(r, kParamAvailable, &available, sizeof available) != CFG_SUCCESS || available != 1)
            continue;
        if (GetRowParam(r, kParamFile, name, sizeof name) != CFG_SUCCESS)
            continue;
        // The last byte is forced to NUL in case the stored field was full.
        name[kFileMax] = '\0';
        if (TxtEqualNoCase(name, file)) {
            if (row)
                *row = r;
            return 1;
        }
    }
    return 0;
}

int ScriptGetStartup(const char* file, uint8_t* startup)
{
    uint32_t row = 0;
    if (!ScriptFindByFile(file, &row))
        return kRecordMissing;
    if (!startup)
        return CFG_INVALID_POINTER;
    return GetRowParam(row, kParamStartup, startup, sizeof *startup);
}

// This takes the first available row with an empty file and stores the name with startup 1. A read
// error stops the search, and CFG_TABLE_FULL means no such row exists among the first kRows.
int ScriptAdd(const char* file)
{
    if (!file)
        return CFG_INVALID_VALUE;
    if (BadName(file))
        return CFG_OUT_OF_RANGE;
    if (!TabExists(kScriptTable))
        return CFG_TABLE_NOT_PRESENT;
    for (uint32_t row = 0; row < kRows; ++row) {
        uint8_t available = 0;
        char name[kFileMax + 1] = {};
        int r = GetRowParam(row, kParamAvailable, &available, sizeof available);
        if (r == CFG_SUCCESS)
            r = GetRowParam(row, kParamFile, name, sizeof name);
        if (r != CFG_SUCCESS)
            return r;
        if (available != 1 || name[0] != '\0')
            continue;
        r = StoreFile(row, file);
        if (r != CFG_SUCCESS)
            return r;
        const uint8_t startup = 1;
        return SetRowParam(row, kParamStartup, &startup, sizeof startup);
    }
    return CFG_TABLE_FULL;
}

// When the file is missing, addIfMissing adds it (which also sets startup 1). Without
// addIfMissing, a missing file gives kRecordMissing.
int ScriptEnable(const char* file, bool addIfMissing)
{
    if (addIfMissing && !ScriptFindByFile(file, nullptr))
        return ScriptAdd(file);
    return SetStartup(file, 1);
}

int ScriptDisable(const char* file) { return SetStartup(file, 0); }

// The old name is looked up first, so an unknown file gives kRecordMissing before newFile is
// checked.
int ScriptRename(const char* file, const char* newFile)
{
    uint32_t row = 0;
    if (!ScriptFindByFile(file, &row))
        return kRecordMissing;
    if (!newFile)
        return CFG_INVALID_VALUE;
    if (BadName(newFile))
        return CFG_OUT_OF_RANGE;
    return StoreFile(row, newFile);
}

// The row stays available with an empty file, so ScriptAdd can reuse it. The codes of both sets
// are ignored.
int ScriptRemove(const char* file)
{
    uint32_t row = 0;
    if (!ScriptFindByFile(file, &row))
        return kRecordMissing;
    const uint8_t startup = 0;
    SetRowParam(row, kParamStartup, &startup, sizeof startup);
    const char empty[kFileMax + 1] = {};
    SetRowParam(row, kParamFile, empty, sizeof empty);
    return CFG_SUCCESS;
}
