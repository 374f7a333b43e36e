// Hardware device services used by the configuration store.
//
// Device blocks are configuration blocks with block ids 6..54 (the device
// type), held in a container of 256 slots.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cli/subsystem_services.h"
#include "confdb/cfg_error.h"
#include "hardware/devices/hw_kinds.h"
#include "hardware/io/io_service.h"

class CConfBlock;
class cTextStream;

constexpr uint32_t kHwSlotCount = 256;

// ---- The container of the device blocks (slots 1..255 hold devices) ----

// Without the container every coded operation answers 1, the others false
// or 0.
bool HwContainerCreate();
void HwContainerDestroy();
void HwContainerForget();
bool HwContainerExists();
// Whether a device block was created or removed, or a present one changed,
// since the flags were last cleared.
bool HwIsAnyModified();
void HwClearChangedMark();

// A copy of every device block in its slot with its change marks, so that a
// change of several steps can put the container back as it was.
struct HwSlotImage {
    uint32_t type = 0;  // 0: an empty slot
    bool modified = false;
    std::vector<uint8_t> image;
};
struct HwContainerImage {
    std::array<HwSlotImage, kHwSlotCount> slots;
    bool changed = false;
};
CfgError HwContainerTakeImage(HwContainerImage* image);
CfgError HwContainerRestoreImage(const HwContainerImage& image);

// The factory: a block of the type with its defaults in the lowest free slot.
CfgError HwCreateBlock(uint32_t type, uint32_t* slot);
// A block with its defaults, the preset of its number and the number.
CfgError HwCreateDevice(uint32_t type, uint32_t number, uint32_t* slot);
CfgError HwDeleteSlot(uint32_t slot);

// Creates a device block from its file image (the device number is the
// image's first byte) and loads the image, unchecked.
CfgError HwLoadRecord(uint32_t type, const uint8_t* image, uint32_t length);
// Reloads the image of a present device in place, else HwLoadRecord.
CfgError HwReloadRecord(uint32_t type, const uint8_t* image, uint32_t length);

// The slot of a device; the slot out may be null.
bool HwFind(uint32_t type, uint32_t number, uint32_t* slot);
bool HwExists(uint32_t type, uint32_t number, uint32_t* slot);
CfgError HwFindSlot(uint32_t type, uint32_t number, uint32_t* slot);
uint32_t HwCountType(uint32_t type);
bool HwTypePresent(uint32_t type);
bool HwFirstFreeNumber(uint32_t type, uint32_t* number);
// The first device named KIND-n, or KIND alone when it is the kind's only
// device.
CfgError HwFindByName(const char* text, uint32_t* slot);

// KIND-n into the buffer, cut to its size.
char* HwFormatName(uint32_t type, uint32_t number, char* buffer, uint32_t size);
CfgError HwParseName(const char* text, uint32_t* type, uint32_t* number, bool allowMissingNumber);
// The CTI port numbers of a device: a run of more than four as first..last,
// else the numbers joined by commas; the length written.
uint32_t HwFormatCtiPorts(uint32_t slot, uint32_t type, char* buffer, uint32_t size);

bool HwSlotUsed(uint32_t slot);
// The device block of a slot; null when the slot is empty.
CConfBlock* HwGetBlock(uint32_t slot);
// Device type and number of a slot; 0 for an empty slot.
uint32_t HwGetType(uint32_t slot);
uint32_t HwGetNumber(uint32_t slot);
CfgError HwGetTypeChecked(uint32_t slot, uint32_t* type);
CfgError HwSetNumber(uint32_t slot, uint32_t number);
// The device in a slot: 53 when the slot is empty.
CfgError HwGetTypeAndNumber(uint32_t slot, uint32_t* type, uint32_t* number);
// Whether the device of a slot is present and its active byte is 1.
bool HwIsActive(uint32_t slot);

// Parameter access through the kind's checks. A port path refused with 18
// hands back the slot of its holder as a u32 over the data.
CfgError HwGetParam(uint32_t slot, uint16_t paramId, void* buffer, uint32_t* length);
CfgError HwSetParam(uint32_t slot, uint16_t paramId, void* data, uint32_t* length);
CfgError HwGetRecord(uint32_t slot, void* buffer, uint32_t length);
CfgError HwApplyPreset(uint32_t slot);
CfgError HwGetParamByTypeNumber(uint32_t type, uint32_t number, uint16_t paramId, void* buffer, uint32_t* length);
CfgError HwSetParamByTypeNumber(uint32_t type, uint32_t number, uint16_t paramId, void* data, uint32_t* length);
CfgError HwGetRecordByTypeNumber(uint32_t type, uint32_t number, void* buffer, uint32_t length);
// The CTI port run of a device: the first port, and the number of its ports
// (both runs of a two-run card; 0 for CTIHA).
CfgError HwGetFirstCtiPort(uint32_t slot, uint16_t* first);
CfgError HwGetCtiPortCount(uint32_t slot, uint8_t* count);

// ---- Bus addresses ----

uint32_t HwGetBus(uint32_t slot);
bool HwIsIsaDevice(uint32_t slot, uint32_t* type);
bool HwIsPciDevice(uint32_t slot, uint32_t* type);
bool HwIsUsbDevice(uint32_t slot, uint32_t* type);
CfgError HwGetIsaAddress(uint32_t slot, uint16_t* value);
CfgError HwSetIsaAddress(uint32_t slot, uint16_t value);
CfgError HwGetIsaIrq(uint32_t slot, uint8_t* value);
CfgError HwSetIsaIrq(uint32_t slot, uint8_t value);
CfgError HwGetPciSlotId(uint32_t slot, uint16_t* value);
CfgError HwSetPciSlotId(uint32_t slot, uint16_t value);
CfgError HwGetUsbPortId(uint32_t slot, uint32_t* value);
// 18 with the slot of the active device of the kind that holds the value.
CfgError HwSetUsbPortId(uint32_t slot, uint32_t value, uint32_t* holder);
// Gives the active members of a CELLBOX the box's port path plus .0 to .3.
CfgError HwSetCellBoxUsbPortId(uint32_t boxSlot, const char* text, uint32_t* holder);
// The lowest slot of an active USB device of the type holding the path.
bool HwFindUsbByPortId(uint32_t type, uint32_t value, uint32_t* slot);

// ---- Adding and deleting devices with what belongs to them ----

// Adds a device with its lower resource, its CTI ports (those beyond the
// CTIP-NUM count inactive; -1 for all active) and its family members; a
// failed add takes back what it created. 57 for a conflict.
CfgError HwAddDevice(uint32_t type, uint32_t number, int ctiPortCount);
// Force 0 refuses a running card (140); cascade 1 removes the lower resource
// and the CTI ports too.
CfgError HwDeleteDevice(uint32_t type, uint32_t number, bool force, bool cascade);
CfgError HwDeleteDeviceSlot(uint32_t slot, bool force, bool cascade);
CfgError HwDeleteAllCtiDevices();
CfgError HwDeleteCtiPortsOfDevice(uint32_t type, uint32_t number);
// The running byte (parameter 3) is 1.
bool HwIsRunningSlot(uint32_t slot);
bool HwIsRunning(uint32_t type, uint32_t number);
bool HwTypeHasRunning(uint32_t type);
bool HwIsCellBoxRunning(uint32_t slot);
bool HwIsPotsHubRunning(uint32_t slot);
// One run of CTI ports of a device, each with its preferences row.
CfgError HwAddCtiRun(uint32_t first, uint32_t count, uint32_t type, uint32_t number, uint32_t firstPosition,
                     uint8_t mode, int ctipNum);
CfgError HwAddAnalogPorts(uint32_t first, uint32_t count, uint32_t type, uint32_t number, uint32_t firstPosition,
                          int ctipNum);
// ACT of every existing CTI port of the device's own range.
CfgError HwActivateCtiRange(uint32_t slot);
CfgError HwDeactivateCtiRange(uint32_t slot);
// The port index of the lower resource (count 1), or count 0.
CfgError HwGetLowerResources(uint32_t slot, uint16_t* ports, uint32_t* count);
// The CTI port numbers of a device in row order.
CfgError HwListCtiPorts(uint32_t type, uint32_t number, uint16_t* ports, uint32_t* count);
CfgError HwListCtiPortsOfSlot(uint32_t slot, uint16_t* ports, uint32_t* count);

// KIND or KIND-n: letters and digits, then digits after one inner dash.
bool DevIsIdSyntax(const char* text);
// The low byte of what the parser makes of the text, written with length 1;
// the parser's own code when it refuses the text.
CfgError HwSetByteParamFromText(uint32_t slot, uint16_t paramId, int (*parser)(const char*, uint32_t*),
                                const char* text);

// Texts of the device displays: what hangs on the device (its CTI ports or
// its lower resource; "." for a cell member), the slot id ("-", "NONE" or
// the number), a text filled with " ." pairs to a width, and the parameter
// block of one device.
uint32_t DevFormatAttachments(uint32_t slot, uint32_t type, char* buffer, uint32_t size);
char* DevFormatSlotId(uint32_t type, uint16_t value, char* buffer, uint32_t size);
void DevAppendDotted(cTextStream& stream, const char* text, uint32_t length, uint32_t width);
void DevAppendParams(cTextStream& stream, uint32_t slot, uint32_t type, char* buffer, uint32_t size);
// Rows of the activity listings; the active flag selects the component rows
// (the boxes of a POTSHUB, the members of a CELLBOX) that follow a row, with
// the indent 1. Each returns the stream length.
uint32_t DevAppendWatchdogRow(cTextStream& stream, uint16_t resType);
uint32_t DevAppendPciRow(uint32_t slot, cTextStream& stream, char* buffer, uint32_t size, bool active,
                         uint32_t indent);
uint32_t DevAppendUsbRow(uint32_t slot, cTextStream& stream, char* buffer, uint32_t size, bool active,
                         uint32_t indent);
void DevAppendBusColumns(cTextStream& stream, uint32_t slot, uint32_t type);

// ---- Activation ----

// The active byte with what follows it: lower resource, CTI ports, family.
CfgError HwActivateSlot(uint32_t slot);
CfgError HwDeactivateSlot(uint32_t slot);
CfgError HwActivate(uint32_t type, uint32_t number);
CfgError HwDeactivate(uint32_t type, uint32_t number);
// The active byte alone.
CfgError HwSetActive(uint32_t type, uint32_t number);
CfgError HwSetInactive(uint32_t type, uint32_t number);
bool HwIsInactive(uint32_t slot);
bool HwIsActiveOfType(uint32_t slot, uint32_t type);
// Whether an active device of the type exists.
bool HwTypeHasActive(uint32_t type);
// 1 for a type outside 6..54, 0 for an absent device.
int HwIsActiveByTypeNumber(uint32_t type, uint32_t number);
bool HwIsCellBoxActiveForSlot(uint32_t slot);
bool HwIsCellBoxInactiveForSlot(uint32_t slot);
bool HwIsPotsHubActiveForSlot(uint32_t slot);
bool HwIsPotsHubInactiveForSlot(uint32_t slot);


// Rows 0..15 of the RIO (4185) and RVS (4186) tables: 10 without the table,
// 12 for a bad row, 60 when adding a row in use, 59 when deleting a free one.
// A created row starts from its defaults; a deleted Rio row keeps its
// contents until it is created again, a deleted Rvs row is reset at once.
CfgError RioCreateRow(uint32_t row);
CfgError RioDeleteRow(uint32_t row);
CfgError RvsCreateRow(uint32_t row);
CfgError RvsDeleteRow(uint32_t row);

// ---- Video surveillance: the Vs service, the camera devices (RVS) and
// the camera alarms (VS_ALM) ----

// The recording values of Vs-1 that a camera uses when it says SYS.
struct cVsSysValues {
    uint16_t storage;  // units of 4 GiB
    uint16_t recMaxAge;  // days, 0xFFFE NOMAX
    uint16_t idleRecInterval;
    uint16_t liveRecDuration;
    uint16_t minAlarmDuration;
    uint16_t maxAlarmDuration;
    uint16_t alarmHoldoff;
};
inline constexpr cVsSysValues kVsSysBuiltIn = {10, 14, 60, 600, 180, 600, 600};
inline constexpr uint16_t kVsNoMax = 0xFFFE;
inline constexpr uint16_t kRvsSys = 0xFFFF;
inline constexpr uint32_t kRvsCameras = 5;
// Parameters 14..20 of Vs-1 into values, in the order of the type; the first
// store error ends it and leaves the rest as the caller filled them.
CfgError VsGetSysValues(cVsSysValues* values);
// "Cam-n" or "Camn" in any case (what follows the digit is ignored): true
// with the digit; false for no text, an empty one or one of 10 characters or
// more. The range 1..5 is the caller's.
bool VsParseCameraName(const char* text, uint32_t* number);
// Storage sizes: GiB to 4 GiB units (rounded down) and back.
inline constexpr uint16_t VsStorageUnits(uint32_t gib) { return static_cast<uint16_t>(gib / 4); }
inline constexpr uint32_t VsStorageGiB(uint16_t units) { return units * 4u; }
// The check of a Vs parameter before it is stored; STORAGE (GiB) is stored
// by the check in units, with 376 when it was rounded down.
struct CPortRecordVS;
struct cIoLineSel;
CfgError VsCheckParam(CPortRecordVS& record, uint16_t paramId, const void* data, uint32_t length,
                      bool* storageChanged);

// The hooks of the RVS and VS_ALM tables, registered with the table classes.
void RvsRegisterTableHooks();
void VsAlmRegisterTableHooks();
// A camera field (kind 1..26) of camera 0..4 of a row: 12 for a row or
// camera beyond the table, 13 for an unknown kind, 16 for a length beyond the
// field (the getter gives the needed one); the setter checks the value and
// answers 376 after storing a STORAGE rounded down to whole units.
CfgError RvsGetCameraParam(uint32_t row, uint32_t camera, uint16_t kind, void* buffer, uint32_t* length);
CfgError RvsSetCameraParam(uint32_t row, uint32_t camera, uint16_t kind, const void* data, uint32_t length);
// Whether the row is used and the device reported the camera (0..4).
bool RvsIsCameraUsed(uint32_t row, uint32_t camera);
void RvsMarkRowModified(uint32_t row);
// The camera value names (RESOLUTION, ROTATION, JPEG-QUALITY, PREVIEW,
// EXPOSURE-TIME and LAMP-ON-EXPOSURE-TIME, FLASH, METERING) by camera kind:
// the name of a code ("NA" without a row), and a code from its name (any
// case): 0, or 14 for an unknown name or kind.
const char* RvsCameraCodeName(uint16_t kind, uint8_t code);
int RvsParseCameraCode(uint16_t kind, const char* text, uint8_t* code);

// The two parts of a camera's entry in D P of an Rvs: its settings block
// (SYS values resolved with sys) and its alarm line (none when the alarm row
// is empty).
class cTextStream;
struct cRvsCamera;
void RvsShowCameraSettings(cTextStream& out, const cRvsCamera& camera, const cVsSysValues& sys);
void RvsShowCameraAlarm(cTextStream& out, uint32_t rvsNumber, uint32_t camera);

// The row of camera 1..5 of Rvs-n: 59 when there is none, 10 without table.
CfgError VsAlmFindCameraRow(uint32_t rvsNumber, uint32_t camera, uint32_t* row);
// IO of a row from its text (NONE, #, D-IN-n, D-OUT-n); stored through the
// row check.
CfgError VsAlmSetIoText(uint32_t row, const char* text);
// Text of IO: "#" (hash) or "NONE" for none, "D-IN-n" / "D-OUT-n" or in the
// long form "Digital Input Line n" / "Digital Output Line n", else
// "Unknown".
const char* VsAlmIoText(const cIoLineSel& io, char* buffer, uint32_t size, bool longForm, bool hash);
// TRIGGER codes 0 NONE, 1 ON, 2 OFF, 6 *: by short name or description (any
// case), shown by description.
int VsAlmParseTrigger(const char* text, uint8_t* code);
const char* VsAlmTriggerName(uint8_t code);
// Keeps one row per camera position after a load: see the table's file.
CfgError VsAlmSyncCameraRows();
// A list of alert indexes 1..255 separated by commas, or "#" / "NONE", into
// count slots (all cleared first), duplicates dropped: 14 bad text, 15 an
// index out of range, 17 no slots, 254 more values than slots.
int ValParseAlertList(const char* text, uint16_t* slots, uint32_t count);
// The non-zero slots joined by ",", or "#" when there is none.
const char* FmtAlertList(const uint16_t* slots, uint32_t count, char* buffer, uint32_t size);

// The defaults, checks and change stamp of the RIO table, registered with
// the table classes.
void RioRegisterTableHooks();
// Lines of each group of a Rio device model (the row's field 15): model 0
// gives the capacities 16, 16, 8, 8, a model of 17 or more none.
uint32_t RioDigitalInCount(uint32_t model);
uint32_t RioDigitalOutCount(uint32_t model);
uint32_t RioAnalogInCount(uint32_t model);
uint32_t RioAnalogOutCount(uint32_t model);
// The same by group code (9 D-IN .. 12 A-OUT); 0 for another code.
uint32_t RioLineCount(uint32_t group, uint32_t model);
// Whether the model fixes the A-IN kind (UNIT, MIN, MAX and POLL of the
// models with fixed analog inputs).
bool RioAnalogInIsFixed(uint32_t model, uint16_t kind);
// Sets the modified flag of a row (below 16).
void RioMarkRowModified(uint32_t row);

// The modem table of the EthMod port: at most 16 entries of Eth and EthUsb
// resources, ordered by type and number. Field 1 of an entry is its
// {u16 type; u16 number}, 2 PRESENT, 3 VPI, 4 VCI, 5 reserved. Codes: 8 no
// EthMod block at the port, 12 entry above 15, 13 unknown field, 16 length,
// 17 null pointer, 47 not an Eth or EthUsb type (or, for RemoveModemAt, no
// block), 49 table full, 50 already present, 51 absent, 52 EthMod missing or
// inactive.
CfgError EthModAddModem(uint16_t type, uint16_t number);
CfgError EthModRemoveModem(uint16_t type, uint16_t number);
CfgError EthModRebuild(uint16_t port);
bool EthModHasModem(uint16_t port, uint16_t type, uint16_t number);
CfgError EthModRemoveModemAt(uint16_t port, uint16_t type, uint16_t number);
CfgError EthModFindModem(uint16_t port, uint16_t type, uint16_t number, uint32_t* index);
CfgError EthModGetModem(uint16_t port, uint32_t entry, void* buffer, uint32_t length);
CfgError EthModSetModemField(uint16_t port, uint32_t entry, uint16_t fieldId, const void* value, uint32_t* length);
CfgError EthModGetModemField(uint16_t port, uint32_t entry, uint16_t fieldId, void* buffer, uint32_t* length);

// Value vocabularies of the link-layer (Mlm) port: MPX mode 0 NO, 1 YES,
// 2 EXT ("Unk" otherwise); encryption 0 NO, 1 DATA, 2 VOICE, 3 ALL
// ("Unknown" otherwise); autoconnection 0 DOD, 1 NAILED-UP ("Unk" otherwise).
bool MlmIsMpxMode(uint32_t value);
bool MlmIsEncryptionMode(uint32_t value);
bool MlmIsAutoconnectMode(uint32_t value);
const char* MlmMpxModeName(uint32_t value);
const char* MlmEncryptionModeName(uint32_t value);
const char* MlmAutoconnectModeName(uint32_t value);
// Parsers of the same values by name, any case: 0 with the value, else 14.
int MlmParseMpxMode(const char* text, uint8_t* value);
int MlmParseEncryptionMode(const char* text, uint8_t* value);
int MlmParseAutoconnectMode(const char* text, uint8_t* value);
