// The camera device table (RVS, 4186): row and camera defaults, value
// checks, creation and deletion of rows, the line accessors of the four
// digital inputs and outputs of a row, the camera accessors and the names
// of the camera value codes.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/conf_block.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/tab_conf_class.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_line_rows.h"

namespace {

// Ties this code to table 4186. RowOf only accepts a row when the table's record size equals
// sizeof(cRvsDevice), so the table must hold rows of that layout.
constexpr uint32_t kRvsTable = 4186;
constexpr uint16_t kRvsType = 749;
constexpr uint32_t kRvsRows = 16;
constexpr uint32_t kRvsLines = 4;
constexpr CfgError kRecordMissing = 59;
constexpr CfgError kRecordExists = 60;
constexpr CfgError kStorageRounded = static_cast<CfgError>(376);
constexpr uint8_t kDefaultLog = 3;
constexpr uint16_t kLineDescrKind = 2;
constexpr uint16_t kCameraGroup = 11;

// Row parameter ids handled by RvsCheckParam. Ids that IoDeviceHeadCheck does not claim and that
// are not listed here pass unchecked.
enum RvsParam : uint16_t {
    kUsed = 1,
    // 3 .. 8: the head fields, checked as every device row's
    kActive = 12,
    kFlag = 13,
};

// Ids of the camera values. They are looked up in kRvsCameraParams for offset and length, and
// checked by CheckCameraParam. Kinds 15, 16 and 19 have no name here but are still checked.
enum CameraKind : uint16_t {
    kCamPresent = 1,
    kCamActive = 2,
    kCamDescr = 3,
    kCamStorage = 4,
    kCamRecMaxAge = 5,
    kCamIdleRec = 6,
    kCamResolution = 7,
    kCamRotation = 8,
    kCamJpegQuality = 9,
    kCamExposure = 10,
    kCamHdr = 11,
    kCamFlash = 12,
    kCamMetering = 13,
    kCamSharpness = 14,
    kCamSaturation = 17,
    kCamLiveRec = 18,
    kCamMaxAlarm = 20,
    kCamHoldoff = 21,
    kCamPreview = 22,
    kCamLampThreshold = 23,
    kCamLampDuration = 24,
    kCamLampExposure = 25,
};

// Each row's code is its index, so the ranges in CheckCameraParam must follow the row counts: five
// resolutions give 0..4, and twelve exposures give 0..11.
constexpr cCodeTableRow kResolutionRows[] = {
    {0, "0.3", "0.3"}, {1, "1", "1"}, {2, "2", "2"}, {3, "5", "5"}, {4, "8", "8"},
};
constexpr cCodeTableRow kRotationRows[] = {
    {0, "0", "0"}, {1, "90", "90"}, {2, "180", "180"}, {3, "270", "270"},
};
constexpr cCodeTableRow kQualityRows[] = {
    {0, "LOW", "LOW"}, {1, "MEDIUM", "MEDIUM"}, {2, "HIGH", "HIGH"},
};
constexpr cCodeTableRow kExposureRows[] = {
    {0, "AUTO", "AUTO"},    {1, "1/8", "1/8"},     {2, "1/15", "1/15"},   {3, "1/30", "1/30"},
    {4, "1/60", "1/60"},    {5, "1/125", "1/125"}, {6, "1/200", "1/200"}, {7, "1/250", "1/250"},
    {8, "1/320", "1/320"},  {9, "1/400", "1/400"}, {10, "1/500", "1/500"}, {11, "1/1000", "1/1000"},
};
constexpr cCodeTableRow kFlashRows[] = {
    {0, "OFF", "OFF"}, {1, "AUTO", "AUTO"}, {2, "ON", "ON"},
};
constexpr cCodeTableRow kMeteringRows[] = {
    {0, "AVERAGE", "AVERAGE"}, {1, "CENTER", "CENTER"}, {2, "MATRIX", "MATRIX"}, {3, "BACKLIT", "BACKLIT"},
};

struct CameraCodes {
    uint16_t kind;
    const cCodeTableRow* rows;
    uint32_t count;
};
// Maps a camera kind to its name rows. Preview reuses the quality names, and lamp exposure reuses
// the exposure names. A kind not listed has no names.
constexpr CameraCodes kCameraCodes[] = {
    {kCamResolution, kResolutionRows, std::size(kResolutionRows)},
    {kCamRotation, kRotationRows, std::size(kRotationRows)},
    {kCamJpegQuality, kQualityRows, std::size(kQualityRows)},
    {kCamPreview, kQualityRows, std::size(kQualityRows)},
    {kCamExposure, kExposureRows, std::size(kExposureRows)},
    {kCamLampExposure, kExposureRows, std::size(kExposureRows)},
    {kCamFlash, kFlashRows, std::size(kFlashRows)},
    {kCamMetering, kMeteringRows, std::size(kMeteringRows)},
};

// Linear search. The first entry with a matching kind wins, and nullptr means the kind has no code
// names.
const CameraCodes* CodesOf(uint16_t kind)
{
    for (const CameraCodes& c : kCameraCodes)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

// Returns null for a row at or beyond 16, or when the table's record size differs from cRvsDevice.
// This keeps a mismatched table from being read through this layout.
cRvsDevice* RowOf(CTabConfBlock& table, uint32_t row)
{
    if (row >= kRvsRows || table.GetRecordSize() != sizeof(cRvsDevice))
        return nullptr;
    return reinterpret_cast<cRvsDevice*>(table.GetRow(row));
}

// Zeroes the camera first, so every field not set below starts at 0. The description numbers from
// 1, so device 1 and camera 2 give "Rvs1_Cam2".
void InitCamera(cRvsCamera& c, uint32_t device, uint32_t camera)
{
    std::memset(&c, 0, sizeof c);
    c.active = 1;
    std::snprintf(c.descr, sizeof c.descr, "Rvs%u_Cam%u", static_cast<unsigned>(device),
                  static_cast<unsigned>(camera));
    c.storage = kRvsSys;
    c.recMaxAge = kRvsSys;
    c.idleRecInterval = kRvsSys;
    c.jpegQuality = 2;
    c.liveRecDuration = kRvsSys;
    c.minAlarmDuration = kRvsSys;
    c.maxAlarmDuration = kRvsSys;
    c.alarmHoldoff = kRvsSys;
    c.preview = 1;
    c.lampDuration = 30;
    c.lampOnExposureTime = 4;
}

// Builds a fresh row from zero. Both line arrays go through their own init helpers. Cameras get
// 1-based numbers, so row 0 names its cameras Rvs1_Cam1 and so on.
void InitRow(cRvsDevice& r, uint32_t row)
{
    std::memset(&r, 0, sizeof r);
    r.ipRes = kPortNone;
    r.mask = 0xFFFFFFFFu;
    r.logMask = kDefaultLog;
    ResCopyDefaultDescription(kRvsType, r.descr, sizeof r.descr);
    for (cIoDigitalInLine& line : r.digitalIn)
        ValInitIoLineRecord(&line, true);
    for (cIoDigitalOutLine& line : r.digitalOut)
        ValInitDigitalOutputLine(&line, true);
    for (uint32_t c = 0; c < kRvsCameras; ++c)
        InitCamera(r.camera[c], row + 1, c + 1);
    r.active = 1;
}

// Inclusive on both ends: Range(10, 10, 3600) succeeds and Range(9, 10, 3600) fails.
CfgError Range(uint32_t value, uint32_t low, uint32_t high)
{
    return value >= low && value <= high ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// The camera value check; a STORAGE in GiB is turned into units in place.
CfgError CheckCameraParam(uint16_t kind, void* data, uint32_t length)
{
    // The number is read once for all kinds. The text and signed cases read data in their own way.
    const uint32_t value = IoCheckNumber(data, length);
    switch (kind) {
    case kCamPresent:
    case kCamActive:
    case kCamHdr: return Range(value, 0, 1);
    case kCamDescr: return IoCheckText(data, length, sizeof(cRvsCamera::descr) - 1, CFG_OUT_OF_RANGE);
    case kCamStorage: {
        // kRvsSys passes unchanged. Any other size is taken in GiB and overwritten in data by its
        // 16-bit unit count. kStorageRounded tells the caller that the units do not convert back
        // to the exact GiB given, while the rewrite has still been done.
        if (value == kRvsSys)
            return CFG_SUCCESS;
        if (value < 8 || value > 4000)
            return CFG_OUT_OF_RANGE;
        const uint16_t units = VsStorageUnits(value);
        std::memcpy(data, &units, sizeof units);
        return VsStorageGiB(units) != value ? kStorageRounded : CFG_SUCCESS;
    }
    // Besides 0..365, the markers kVsNoMax and kRvsSys are accepted as they stand.
    case kCamRecMaxAge: return value <= 365 || value == kVsNoMax || value == kRvsSys ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kCamIdleRec: return value == kRvsSys ? CFG_SUCCESS : Range(value, 1, 3600);
    case kCamResolution: return Range(value, 0, 4);
    case kCamRotation:
    case kCamMetering: return Range(value, 0, 3);
    case kCamJpegQuality:
    case kCamFlash:
    case kCamPreview: return Range(value, 0, 2);
    case kCamExposure:
    case kCamLampExposure: return Range(value, 0, 11);
    case kCamSharpness:
    case 15:
    case 16:
    case kCamSaturation:
    case kCamLampThreshold: {
        // Only the low byte counts, read as signed. 0xF6 is -10 and passes, 0xF5 is -11 and fails,
        // and 0x10A passes as 10 because its upper bits are dropped.
        const auto signedValue = static_cast<int8_t>(value & 0xFF);
        return signedValue >= -10 && signedValue <= 10 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kCamLiveRec:
    case 19:
    case kCamMaxAlarm: return value == kRvsSys ? CFG_SUCCESS : Range(value, 10, 3600);
    case kCamHoldoff: return value == kRvsSys ? CFG_SUCCESS : Range(value, 0, 3600);
    case kCamLampDuration: return Range(value, 10, 9000);
    // Kinds without a rule, such as kCamPresent's neighbours outside this switch, are accepted as
    // given.
    default: return CFG_SUCCESS;
    }
}

// Validation hook of the table class. Head fields are checked against the row's current address,
// mask and gateway. Only the used, active and flag ids get their own checks here.
CfgError RvsCheckParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length)
{
    cRvsDevice* record = RowOf(table, row);
    if (!record)
        return CFG_INVALID_INDEX;
    if (!data || !length)
        return CFG_INVALID_POINTER;
    bool head = false;
    const CfgError checked =
        IoDeviceHeadCheck(paramId, data, *length, {record->ipAddress, record->mask, record->gateway}, &head);
    // A head field's result is final, so it is not checked again below.
    if (head)
        return checked;
    const uint32_t value = IoCheckNumber(data, *length);
    switch (paramId) {
    case kUsed:
        if (value > 1)
            return CFG_OUT_OF_RANGE;
        // Taking a row into use or out of it resets it.
        if (value != record->used)
            value == 1 ? RvsCreateRow(row) : RvsDeleteRow(row);
        return CFG_SUCCESS;
    case kActive:
    case kFlag: return value > 1 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    default: return CFG_SUCCESS;
    }
}

// Defaults hook: rebuilds the whole row, cameras and lines included, then reports the row as
// changed.
CfgError RvsSetRowDefaults(CTabConfClass& table, uint32_t row)
{
    cRvsDevice* record = RowOf(table, row);
    if (!record)
        return CFG_INVALID_INDEX;
    InitRow(*record, row);
    table.OnRowChanged(row);
    return CFG_SUCCESS;
}

// Only the validation and defaults hooks are set. The others stay value-initialised.
constexpr CTabClassHooks MakeRvsHooks()
{
    CTabClassHooks h{};
    h.validateParam = RvsCheckParam;
    h.setRowDefaults = RvsSetRowDefaults;
    return h;
}

constexpr CTabClassHooks kRvsHooks = MakeRvsHooks();

// The table and the row for a row operation: 10 without the table, 12 for a
// row beyond the table or not allocated.
CfgError FindRow(uint32_t row, CTabConfBlock** table, cRvsDevice** record)
{
    *table = TabGet(kRvsTable);
    if (!*table)
        return CFG_TABLE_NOT_PRESENT;
    *record = RowOf(**table, row);
    return *record ? CFG_SUCCESS : CFG_INVALID_INDEX;
}

// Shared by create and delete. Creating a used row gives kRecordExists, and deleting an unused one
// gives kRecordMissing; in both cases nothing changes.
CfgError SetUsed(uint32_t row, bool used)
{
    CTabConfBlock* table = nullptr;
    cRvsDevice* record = nullptr;
    const CfgError found = FindRow(row, &table, &record);
    if (found != CFG_SUCCESS)
        return found;
    if ((record->used == 1) == used)
        return used ? kRecordExists : kRecordMissing;
    // The row goes back to defaults before the used flag is written, so a created or deleted row
    // keeps only the flag set by this call on top of the defaults.
    table->SetRowDefaults(row);
    record->used = used ? 1 : 0;
    table->OnRowChanged(row);
    return CFG_SUCCESS;
}

// The record of line 0..3 of a digital group of a row.
CfgError FindLine(uint32_t group, uint32_t row, uint32_t line, CTabConfBlock** table, uint8_t** lineRecord)
{
    cRvsDevice* record = nullptr;
    const CfgError found = FindRow(row, table, &record);
    if (found != CFG_SUCCESS)
        return found;
    if (line >= kRvsLines)
        return CFG_INVALID_INDEX;
    if (group == kIoGroupDigitalIn)
        *lineRecord = reinterpret_cast<uint8_t*>(&record->digitalIn[line]);
    else if (group == kIoGroupDigitalOut)
        *lineRecord = reinterpret_cast<uint8_t*>(&record->digitalOut[line]);
    else
        return CFG_INVALID_INDEX;
    return CFG_SUCCESS;
}

// The camera record and the field of a kind: 12, 13 as the accessors answer.
CfgError FindCameraField(uint32_t row, uint32_t camera, uint16_t kind, CTabConfBlock** table, cRvsCamera** cam,
                         const CConfParamDesc** field)
{
    cRvsDevice* record = nullptr;
    const CfgError found = FindRow(row, table, &record);
    if (found != CFG_SUCCESS)
        return found;
    // Errors come in this order: table, row, camera number, then unknown kind as
    // CFG_INVALID_PARAM_ID.
    if (camera >= kRvsCameras)
        return CFG_INVALID_INDEX;
    *field = CfgFindParamDesc(kRvsCameraParams, static_cast<uint32_t>(std::size(kRvsCameraParams)), kind);
    if (!*field)
        return CFG_INVALID_PARAM_ID;
    *cam = &record->camera[camera];
    return CFG_SUCCESS;
}

}  // namespace

// Registers the hooks for table 4186. The hooks must be registered before the table can use
// RvsCheckParam and RvsSetRowDefaults.
void RvsRegisterTableHooks() { TabRegisterClassHooks(kRvsTable, &kRvsHooks); }

CfgError RvsCreateRow(uint32_t row) { return SetUsed(row, true); }
CfgError RvsDeleteRow(uint32_t row) { return SetUsed(row, false); }

// Checks only the table and the row bound. Record size and used state are not checked.
void RvsMarkRowModified(uint32_t row)
{
    CTabConfBlock* table = TabGet(kRvsTable);
    if (table && row < kRvsRows)
        table->OnRowChanged(row);
}

// Any lookup failure counts as not used. Otherwise both the row and the camera must have their
// flags at exactly 1.
bool RvsIsCameraUsed(uint32_t row, uint32_t camera)
{
    CTabConfBlock* table = nullptr;
    cRvsDevice* record = nullptr;
    if (FindRow(row, &table, &record) != CFG_SUCCESS || camera >= kRvsCameras)
        return false;
    return record->used == 1 && record->camera[camera].present == 1;
}

CfgError RvsGetLineParam(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, void* buffer, uint32_t* length)
{
    CTabConfBlock* table = nullptr;
    uint8_t* lineRecord = nullptr;
    const CfgError found = FindLine(group, row, line, &table, &lineRecord);
    if (found != CFG_SUCCESS)
        return found;
    // The reading of the line field is left to the shared line record code for the group.
    return IoLineRecordGet(group, lineRecord, kind, buffer, length);
}

CfgError RvsSetLineParam(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, const void* value,
                         uint32_t* length, bool markModified)
{
    CTabConfBlock* table = nullptr;
    uint8_t* lineRecord = nullptr;
    const CfgError found = FindLine(group, row, line, &table, &lineRecord);
    if (found != CFG_SUCCESS)
        return found;
    bool changed = false;
    const CfgError r = IoLineRecordPut(group, lineRecord, kind, value, length, &changed);
    // An error, or a write that left the value as it was, returns without any notification.
    if (r != CFG_SUCCESS || !changed)
        return r;
    // A description change does not raise a parameter change. It marks the row modified only when
    // the caller asks. Other kinds report the group id as the changed parameter.
    if (kind != kLineDescrKind)
        table->OnParamChanged(row, static_cast<uint16_t>(group));
    else if (markModified)
        RvsMarkRowModified(row);
    return CFG_SUCCESS;
}

CfgError RvsGetCameraParam(uint32_t row, uint32_t camera, uint16_t kind, void* buffer, uint32_t* length)
{
    CTabConfBlock* table = nullptr;
    cRvsCamera* cam = nullptr;
    const CConfParamDesc* field = nullptr;
    const CfgError found = FindCameraField(row, camera, kind, &table, &cam, &field);
    if (found != CFG_SUCCESS)
        return found;
    if (!buffer || !length)
        return CFG_INVALID_POINTER;
    // The field length is written back before the size check, so a caller whose buffer is too
    // small learns the size it needs. A 2-byte field asked with length 1 gives CFG_INVALID_LENGTH
    // and *length 2.
    const uint32_t given = *length;
    *length = field->length;
    if (given < field->length)
        return CFG_INVALID_LENGTH;
    std::memcpy(buffer, reinterpret_cast<const uint8_t*>(cam) + field->offset, field->length);
    return CFG_SUCCESS;
}

CfgError RvsSetCameraParam(uint32_t row, uint32_t camera, uint16_t kind, const void* data, uint32_t length)
{
    CTabConfBlock* table = nullptr;
    cRvsCamera* cam = nullptr;
    const CConfParamDesc* field = nullptr;
    const CfgError found = FindCameraField(row, camera, kind, &table, &cam, &field);
    if (found != CFG_SUCCESS)
        return found;
    if (!data)
        return CFG_INVALID_POINTER;
    // Shorter data is allowed. Only its first length bytes are checked, compared and written, and
    // the rest of the field is kept.
    if (length > field->length)
        return CFG_INVALID_LENGTH;
    // The zeroed copy lets CheckCameraParam rewrite the value in place, as it does for storage,
    // without touching the caller's const data.
    uint8_t value[sizeof(cRvsCamera)] = {};
    std::memcpy(value, data, length);
    const CfgError r = CheckCameraParam(kind, value, length);
    // A rounded storage value is still stored, and the rounding code is returned at the end.
    if (r != CFG_SUCCESS && r != kStorageRounded)
        return r;
    uint8_t* target = reinterpret_cast<uint8_t*>(cam) + field->offset;
    // The group change is reported only when the stored bytes really differ.
    if (std::memcmp(target, value, length) != 0) {
        std::memcpy(target, value, length);
        table->OnParamChanged(row, kCameraGroup);
    }
    return r;
}

const char* RvsCameraCodeName(uint16_t kind, uint8_t code)
{
    const CameraCodes* codes = CodesOf(kind);
    // Kinds without a code table get "NA". Other kinds are looked up in their table's short names.
    return codes ? TxtCodeShortName(code, codes->rows, codes->count) : "NA";
}

int RvsParseCameraCode(uint16_t kind, const char* text, uint8_t* code)
{
    const CameraCodes* codes = CodesOf(kind);
    if (!codes || !text || !code)
        return CFG_INVALID_VALUE;
    // Unknown kinds, null arguments and names not in the table all give CFG_INVALID_VALUE.
    return TxtCodeFromName(text, code, codes->rows, codes->count) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
