// The camera alarm table (VS_ALM, 4178): one row for each camera position of
// the camera devices, saying which digital line of which I/O resource starts
// the camera's alarm recording and which alerts it releases. Row defaults,
// value checks with the fitting of IO to RES, the list references held by a
// row, the pass that keeps one row per camera, and the text forms.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "confdb/conf_block.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/tab_conf_class.h"
#include "hardware/hw_service.h"
#include "lists/list_service.h"

namespace {

constexpr uint32_t kVsAlmTable = 4178;
constexpr uint32_t kRows = 80;
constexpr uint32_t kRvsDevices = 16;
constexpr uint16_t kGpio = 524, kMfIo = 741, kRio = 748, kRvs = 749;
constexpr uint8_t kNoCamera = 255;
constexpr CfgError kRecordMissing = 59;
constexpr uint32_t kAlertMax = 255;
constexpr uint32_t kAlertDigits = 5;
constexpr CfgError kTooManyValues = static_cast<CfgError>(254);

enum VsAlmParam : uint16_t {
    kUsed = 1,
    kEnabled = 2,
    kRes = 4,
    kIo = 5,
    kTrigger = 6,
    kCamera = 7,
    kCameraRes = 16,
    kAlerts = 17,
};

constexpr cCodeTableRow kTriggerRows[] = {
    {0, "-", "NONE"},
    {1, "ON", "ON"},
    {2, "OFF", "OFF"},
    {6, "*", "*"},
};

// Returns the row as a cVsAlarm, or null when the index is at or past kRows or the table's record
// size is not that of cVsAlarm, so a table with another layout is never read through this struct;
// every caller here checks for null.
cVsAlarm* RowOf(CTabConfBlock& table, uint32_t row)
{
    if (row >= kRows || table.GetRecordSize() != sizeof(cVsAlarm))
        return nullptr;
    return reinterpret_cast<cVsAlarm*>(table.GetRow(row));
}

// Only these four resource types may serve as RES; CheckRes refuses any other valid type, and
// CheckIo refuses a line while RES is not one of them.
bool IsIoType(uint16_t type) { return type == kGpio || type == kMfIo || type == kRio || type == kRvs; }

// The highest line of a digital group that an I/O resource type has.
uint32_t LineLimit(uint16_t type)
{
    // Unknown types give 0, but CheckIo only reaches this after IsIoType, so the default is not
    // used there.
    switch (type) {
    case kGpio:
    case kRio: return 16;
    case kMfIo: return 7;
    case kRvs: return 4;
    default: return 0;
    }
}

// Drops the line and its trigger together; every path here that clears IO also clears TRIGGER.
void ClearIo(cVsAlarm& r)
{
    std::memset(&r.io, 0, sizeof r.io);
    r.trigger = 0;
}

void RowDefaults(cVsAlarm& r)
{
    // The zero fill sets every field not named below, including used, io, trigger and alerts, so a
    // defaulted row is unused until something sets used to 1.
    std::memset(&r, 0, sizeof r);
    r.enabled = 1;
    r.res.Clear();
    r.camera = kNoCamera;
    r.turnOnRes.Clear();
    // The schedule becomes a single always slot, with every other slot never.
    r.time[0].InitAlways();
    for (size_t i = 1; i < std::size(r.time); ++i)
        r.time[i].InitNever();
    r.cameraRes.Clear();
}

// After RES changed: an IO the new resource cannot have goes, with TRIGGER.
void FitIo(cVsAlarm& r)
{
    // Without a resource no line can belong to it, so IO and TRIGGER both go.
    if (r.res.IsNone()) {
        ClearIo(r);
        return;
    }
    const uint8_t line = r.io.line;
    switch (r.res.type) {
    case kGpio:
    case kRio:
        if ((r.io.IsDigitalIn() || r.io.IsDigitalOut()) && line > 16)
            ClearIo(r);
        break;
    case kMfIo:
        if (line > 7)
            ClearIo(r);
        break;
    case kRvs:
        if (line > 4 && line != cIoLineSel::kAnyLine)
            ClearIo(r);
        break;
    default: break;
    }
}

// Releases the list a RES field names, if any, and clears the field.
CfgError ReleaseListRef(cResPortRef& ref)
{
    // A field that names no list holds nothing to release.
    if (!ref.IsList())
        return CFG_SUCCESS;
    // When ListRelease fails, its nonzero result becomes the error and the field keeps the list.
    if (const int r = ListRelease(ref.list); r != 0)
        return static_cast<CfgError>(r);
    ref.Clear();
    return CFG_SUCCESS;
}

// Unlike the other checks, this one writes to the row: it stores the new RES, reports the change
// and fits IO to it. An identical value returns success without touching the row.
CfgError CheckRes(CTabConfClass& table, uint32_t row, cVsAlarm& r, const cResPortRef& value)
{
    if (std::memcmp(&value, &r.res, sizeof value) == 0)
        return CFG_SUCCESS;
    // A new RES must be a plain resource: list and port zero, with a valid type and number. A
    // valid resource that is not I/O gives out of range rather than invalid value.
    if (!value.IsNone()) {
        if (value.list != 0 || value.port != 0 || !ResIsValidType(value.type) ||
            !ResIsValidNumber(value.type, value.number))
            return CFG_INVALID_VALUE;
        if (!IsIoType(value.type))
            return CFG_OUT_OF_RANGE;
    }
    // A list that a loaded row named is no longer held.
    if (const CfgError released = ReleaseListRef(r.res); released != CFG_SUCCESS)
        return released;
    // Stored only after the release succeeded, so a failed release leaves the old RES in place.
    r.res = value;
    table.OnParamChanged(row, kRes);
    // Runs after the store so that it sees the new type.
    FitIo(r);
    return CFG_SUCCESS;
}

CfgError CheckIo(const cVsAlarm& r, const cIoLineSel& io)
{
    if (io.IsNone())
        return CFG_SUCCESS;
    if (!io.IsValidKind() || !io.IsValidDirection() || !io.IsValidLine(true) || io.kind == cIoLineSel::kAnalog)
        return CFG_INVALID_VALUE;
    if (r.res.IsNone() || !IsIoType(r.res.type))
        return CFG_CONFLICTING_VALUE;
    return io.line > LineLimit(r.res.type) ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// The validate hook. For RES it also applies the value itself through CheckRes, while every other
// parameter is only checked here.
CfgError Check(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length)
{
    cVsAlarm* r = RowOf(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    if (!data || !length)
        return CFG_INVALID_POINTER;
    // Values of up to four bytes are read into v. Longer data leaves v at 0.
    uint32_t v = 0;
    if (*length <= sizeof v)
        std::memcpy(&v, data, *length);
    switch (paramId) {
    case kUsed:
    case kEnabled: return v == 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kRes: {
        cResPortRef value{};
        // At most the struct size is copied; shorter data leaves the rest of the value zero.
        std::memcpy(&value, data, std::min<uint32_t>(*length, sizeof value));
        return CheckRes(table, row, *r, value);
    }
    case kIo: {
        cIoLineSel io{};
        std::memcpy(&io, data, std::min<uint32_t>(*length, sizeof io));
        return CheckIo(*r, io);
    }
    // These are exactly the codes listed in kTriggerRows.
    case kTrigger: return v == 0 || v == 1 || v == 2 || v == 6 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kCamera: return v == kNoCamera || (v >= 1 && v <= kRvsCameras) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kCameraRes: {
        cResourceRef value{};
        std::memcpy(&value, data, std::min<uint32_t>(*length, sizeof value));
        // An unchanged value or NONE passes without checks. Otherwise the order is: invalid type
        // gives invalid value, a valid non-RVS type gives a resource type error, and then the
        // number is checked.
        if (std::memcmp(&value, &r->cameraRes, sizeof value) == 0 || value.IsNone())
            return CFG_SUCCESS;
        if (!ResIsValidType(value.type))
            return CFG_INVALID_VALUE;
        if (value.type != kRvs)
            return CFG_INVALID_RESOURCE_TYPE;
        return ResIsValidNumber(value.type, value.number) ? CFG_SUCCESS : CFG_INVALID_RESOURCE_INDEX;
    }
    case kAlerts: {
        // The buffer is sized from the row's alerts field. A zero slot is accepted, and any slot
        // above 255 is out of range.
        uint16_t alerts[std::size(cVsAlarm{}.alerts)] = {};
        std::memcpy(alerts, data, std::min<uint32_t>(*length, sizeof alerts));
        for (uint16_t a : alerts)
            if (a > kAlertMax)
                return CFG_OUT_OF_RANGE;
        return CFG_SUCCESS;
    }
    // Parameters not listed pass without a check here.
    default: return CFG_SUCCESS;
    }
}

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row)
{
    cVsAlarm* r = RowOf(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    RowDefaults(*r);
    return CFG_SUCCESS;
}

CfgError DeleteRow(CTabConfClass& table, uint32_t row)
{
    cVsAlarm* r = RowOf(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    // Both lists a row can hold are released before the reset. A failure stops the delete and
    // leaves the row unreset, which may leave RES already released.
    if (const CfgError e = ReleaseListRef(r->res); e != CFG_SUCCESS)
        return e;
    if (const CfgError e = ReleaseListRef(r->turnOnRes); e != CFG_SUCCESS)
        return e;
    RowDefaults(*r);
    return CFG_SUCCESS;
}

CfgError DeleteAllRows(CTabConfClass& table)
{
    // The first failing row ends the loop, and the rows after it are left as they were.
    for (uint32_t row = 0; row < kRows; ++row)
        if (const CfgError r = DeleteRow(table, row); r != CFG_SUCCESS)
            return r;
    return CFG_SUCCESS;
}

bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId)
{
    const cVsAlarm* r = RowOf(table, row);
    // Only used rows count, and list id 0 never matches.
    if (!r || listId == 0 || r->used != 1)
        return false;
    return (r->res.IsList() && r->res.list == listId) || (r->turnOnRes.IsList() && r->turnOnRes.list == listId);
}

bool IsCameraRow(const cVsAlarm& r, uint32_t device, uint32_t camera)
{
    // A row belongs to a camera when it is used, its cameraRes is RVS device number device, and
    // its camera field equals camera.
    return r.used == 1 && r.cameraRes.Is(kRvs, static_cast<uint16_t>(device)) && r.camera == camera;
}

// The fields a camera rule does not use, back to their fixed values.
void Normalise(cVsAlarm& r)
{
    r.enabled = 1;
    // IO is cleared only if the list RES was released; if the release fails, the row keeps both.
    if (r.res.IsList() && ReleaseListRef(r.res) == CFG_SUCCESS)
        ClearIo(r);
    // The result is ignored here, and turnOnRes is cleared below either way.
    ReleaseListRef(r.turnOnRes);
    // Only a numbered digital input or output line survives. kAnyLine and other kinds go, with
    // TRIGGER.
    if (!(r.io.IsDigitalIn() || r.io.IsDigitalOut()) || r.io.line == cIoLineSel::kAnyLine)
        ClearIo(r);
    std::memset(r.descr, 0, sizeof r.descr);
    r.action = 0;
    r.turnOnRes.Clear();
    std::memset(&r.turnOnIo, 0, sizeof r.turnOnIo);
    r.time[0].InitAlways();
    for (size_t i = 1; i < std::size(r.time); ++i)
        r.time[i].InitNever();
}

// Keeps one row per device and camera pair. It first deletes used rows that lack a camera device
// or camera number. Then, for each pair, it normalises the first matching row and deletes later
// ones. If a pair has no row, it claims the first unused row. Example: rows 5 and 9 both belong to
// device 3, camera 2; row 5 is normalised and row 9 is deleted.
CfgError Sync(CTabConfClass& table)
{
    // Rows that belong to no camera go first.
    for (uint32_t row = 0; row < kRows; ++row) {
        cVsAlarm* r = RowOf(table, row);
        if (r && r->used == 1 && (r->cameraRes.IsNone() || r->camera == kNoCamera))
            table.DeleteRow(row);
    }
    for (uint32_t device = 1; device <= kRvsDevices; ++device) {
        for (uint32_t camera = 1; camera <= kRvsCameras; ++camera) {
            bool kept = false;
            for (uint32_t row = 0; row < kRows; ++row) {
                cVsAlarm* r = RowOf(table, row);
                if (!r || !IsCameraRow(*r, device, camera))
                    continue;
                if (kept) {
                    table.DeleteRow(row);
                } else {
                    Normalise(*r);
                    kept = true;
                }
            }
            if (kept)
                continue;
            // When no unused row is left, the pair simply gets no row.
            for (uint32_t row = 0; row < kRows; ++row) {
                cVsAlarm* r = RowOf(table, row);
                if (!r || r->used == 1)
                    continue;
                // Defaults come first, since they reset used, cameraRes and camera, which are then
                // set for this pair.
                RowDefaults(*r);
                r->used = 1;
                r->cameraRes.Set(kRvs, static_cast<uint16_t>(device));
                r->camera = static_cast<uint8_t>(camera);
                break;
            }
        }
    }
    return CFG_SUCCESS;
}

CfgError AllocAllRows(CTabConfClass& table)
{
    CfgError result = CFG_SUCCESS;
    // Every row is allocated and defaulted even after a failure. Only the last error is kept.
    for (uint32_t row = 0; row < kRows; ++row) {
        table.AllocRow(row);
        if (const CfgError r = table.SetRowDefaults(row); r != CFG_SUCCESS)
            result = r;
    }
    // Creates the camera rows on the fresh table; its result does not affect the return value.
    Sync(table);
    return result;
}

// The frame's set, and the camera device of a changed row told of it.
CfgError SetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length)
{
    // The length is checked against the parameter's descriptor only when data and length are both
    // given.
    if (data && length) {
        const CConfParamDesc* desc = table.FindParam(paramId);
        if (!desc)
            return CFG_INVALID_PARAM_ID;
        if (*length > desc->length)
            return CFG_INVALID_LENGTH;
    }
    const cVsAlarm* r = RowOf(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    // The snapshot lets any change made by the base set, including the RES fitting in CheckRes, be
    // detected.
    cVsAlarm before;
    std::memcpy(&before, r, sizeof before);
    const CfgError result = table.CTabConfBlock::SetParam(row, paramId, data, length);
    // The camera device number is 1-based and RvsMarkRowModified is given number minus one, so
    // device 3 is reported as 2. This happens only for a changed row that names an RVS device.
    if (std::memcmp(&before, r, sizeof before) != 0 && r->cameraRes.type == kRvs && r->cameraRes.number >= 1)
        RvsMarkRowModified(r->cameraRes.number - 1u);
    return result;
}

// Used for both the change and the rebuild hook, so either event zeroes the table's runtime state.
void ResetRuntime(CTabConfClass& table) { std::memset(table.RuntimeState(), 0, CTabConfBlock::kRuntimeStateSize); }

constexpr CTabClassHooks MakeHooks()
{
    // Value-initialised, so hooks not assigned below stay null.
    CTabClassHooks h{};
    h.validateParam = Check;
    h.setRowDefaults = SetRowDefaults;
    h.deleteRow = DeleteRow;
    h.deleteAllRows = DeleteAllRows;
    h.rowUsesList = RowUsesList;
    h.afterLoad = Sync;
    h.allocAllRows = AllocAllRows;
    h.setParam = SetParam;
    h.onTableChanged = ResetRuntime;
    h.rebuild = ResetRuntime;
    return h;
}

constexpr CTabClassHooks kHooks = MakeHooks();

// Null when the table is not present.
CTabConfClass* Table() { return static_cast<CTabConfClass*>(TabGet(kVsAlmTable)); }

}  // namespace

void VsAlmRegisterTableHooks() { TabRegisterClassHooks(kVsAlmTable, &kHooks); }

CfgError VsAlmSyncCameraRows()
{
    CTabConfClass* table = Table();
    return table ? Sync(*table) : CFG_TABLE_NOT_PRESENT;
}

CfgError VsAlmFindCameraRow(uint32_t rvsNumber, uint32_t camera, uint32_t* row)
{
    // rvsNumber is the 1-based device number, as used in Sync. The search returns the lowest
    // matching row.
    CTabConfBlock* table = TabGet(kVsAlmTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    if (!row)
        return CFG_INVALID_POINTER;
    for (uint32_t i = 0; i < kRows; ++i) {
        const cVsAlarm* r = RowOf(*table, i);
        if (r && IsCameraRow(*r, rvsNumber, camera)) {
            *row = i;
            return CFG_SUCCESS;
        }
    }
    return kRecordMissing;
}

CfgError VsAlmSetIoText(uint32_t row, const char* text)
{
    if (!TabGet(kVsAlmTable))
        return CFG_TABLE_NOT_PRESENT;
    if (row >= kRows)
        return CFG_INVALID_INDEX;
    if (!text)
        return CFG_INVALID_VALUE;
    // An empty text is out of range, while a null text is an invalid value.
    if (text[0] == '\0')
        return CFG_OUT_OF_RANGE;
    // Digital lines by number only: no analog line and no '*' here.
    if (std::strchr(text, '*') || TxtToUpper(text[0]) == 'A')
        return CFG_INVALID_VALUE;
    // The parsed line goes through TabSetParam, so the table's check and set hooks apply to it
    // like any other write.
    cIoLineSel io{};
    const int parsed = cIoLineSel::Parse(text, &io);
    if (parsed != CFG_SUCCESS)
        return static_cast<CfgError>(parsed);
    uint32_t length = sizeof io;
    return TabSetParam(kVsAlmTable, row, kIo, &io, &length);
}

const char* VsAlmIoText(const cIoLineSel& io, char* buffer, uint32_t size, bool longForm, bool hash)
{
    // Without a buffer, a constant empty string is returned instead. snprintf truncates to size.
    if (!buffer || size == 0)
        return "";
    if (io.IsNone())
        std::snprintf(buffer, size, "%s", hash ? "#" : "NONE");
    else if (io.IsDigitalIn())
        std::snprintf(buffer, size, longForm ? "Digital Input Line %u" : "D-IN-%u", static_cast<unsigned>(io.line));
    else if (io.IsDigitalOut())
        std::snprintf(buffer, size, longForm ? "Digital Output Line %u" : "D-OUT-%u", static_cast<unsigned>(io.line));
    else
        std::snprintf(buffer, size, "Unknown");
    return buffer;
}

int VsAlmParseTrigger(const char* text, uint8_t* code)
{
    if (!text || !code)
        return CFG_INVALID_VALUE;
    // Accepts only names found in kTriggerRows; the matching code goes to *code.
    return TxtCodeFromName(text, code, kTriggerRows, std::size(kTriggerRows)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

const char* VsAlmTriggerName(uint8_t code)
{
    return TxtCodeDescription(code, kTriggerRows, std::size(kTriggerRows));
}

int ValParseAlertList(const char* text, uint16_t* slots, uint32_t count)
{
    if (!text)
        return CFG_INVALID_VALUE;
    if (!slots || count == 0)
        return CFG_INVALID_POINTER;
    // All slots are cleared first, so "#" or NONE gives all zeros. On an error, the values parsed
    // before the error stay in slots.
    std::memset(slots, 0, count * sizeof *slots);
    if (std::strcmp(text, "#") == 0 || TxtEqualNoCase(text, "NONE"))
        return CFG_SUCCESS;
    uint32_t used = 0;
    const char* p = text;
    // Items are comma-separated digits with nothing else between them. An empty item, as in "3,,4"
    // or a trailing comma, has zero digits and is invalid.
    for (;;) {
        uint32_t value = 0;
        uint32_t digits = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            // A sixth digit is invalid even with leading zeros, as in "000007".
            if (++digits > kAlertDigits)
                return CFG_INVALID_VALUE;
            value = value * 10 + static_cast<uint32_t>(*p - '0');
        }
        if ((*p != ',' && *p != '\0') || digits == 0 || value > UINT16_MAX)
            return CFG_INVALID_VALUE;
        // Zero is refused, since FmtAlertList and the row treat a zero slot as empty.
        if (value == 0 || value > kAlertMax)
            return CFG_OUT_OF_RANGE;
        // Example: with count 2, the text "1,2,3" fails on the third item with kTooManyValues.
        if (used >= count)
            return kTooManyValues;
        slots[used++] = static_cast<uint16_t>(value);
        if (*p == '\0')
            break;
        ++p;
    }
    // Later copies of a value go; the rest moves up.
    for (uint32_t i = 0; i < used; ++i) {
        uint32_t j = i + 1;
        while (j < used) {
            if (slots[j] == slots[i]) {
                std::memmove(&slots[j], &slots[j + 1], (used - j - 1) * sizeof *slots);
                slots[--used] = 0;
            } else {
                ++j;
            }
        }
    }
    return CFG_SUCCESS;
}

const char* FmtAlertList(const uint16_t* slots, uint32_t count, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return "";
    cTextStream out;
    out.Bind(buffer, size);
    bool any = false;
    // Zero slots are skipped, so {3,0,7} gives "3,7". When no slot is set, or slots is null, the
    // text is "#", which ValParseAlertList reads back as empty.
    for (uint32_t i = 0; slots && i < count; ++i) {
        if (slots[i] == 0)
            continue;
        if (any)
            out.AppendChar(',');
        out.AppendUInt(slots[i]);
        any = true;
    }
    if (!any)
        out.AppendChar('#');
    out.Finish();
    return buffer;
}
