// Row records of the device tables (remote I/O and camera devices, the camera
// records inside a camera device row, the X.25 routing tables), with their
// parameter descriptor tables. Row images are file format.
#pragma once

#include <cstdint>

#include "common/values/io_lines.h"
#include "confdb/param_desc.h"

#pragma pack(push, 1)

// Table 4097: X.25 switched-call routing rules.
struct cX25SvcRule {
    // One-byte packing removes all padding, so the fields sit back to back: inPort at offset 1,
    // outPort at 64, ipDest at 128, ipSrc at 132 and outProtocolId at 142, ending at 147. The
    // multi-byte fields are therefore unaligned, so copy them out by value rather than reading
    // them through a typed pointer.
    uint8_t used;
    uint16_t inPort;
    uint8_t inCalling[16];
    uint8_t inCalled[16];
    uint8_t inText[16];
    uint8_t inUserData[13];
    uint16_t outPort;
    uint8_t outCalling[16];
    uint8_t outCalled[16];
    uint8_t outFacility[16];
    uint8_t outUserData[13];
    uint8_t next;
    uint32_t ipDest;
    uint32_t ipSrc;
    uint8_t ipSrcList;
    uint8_t inProtocolId[5];
    uint8_t outProtocolId[5];
};
// The assert ties the struct to the stored row width. Adding, widening or reordering a field
// changes the row image and stops the build here instead of shifting every later row.
static_assert(sizeof(cX25SvcRule) == 147);

// Table 4098: X.25 permanent virtual circuits.
struct cX25PvcRow {
    // Nine bytes, with the ports at offsets 1 and 4; inPort is unaligned under the packing.
    uint8_t used;
    uint16_t inPort;
    uint8_t inSession;
    uint16_t outPort;
    uint8_t outSession;
    uint8_t inWindow;
    uint8_t outWindow;
};
static_assert(sizeof(cX25PvcRow) == 9);

// Table 4185: remote I/O devices.
struct cRioDevice {
    // The fields up to the end of descr take 102 bytes and those after analogOut take 8. By the
    // assert, the four line arrays together fill the remaining 4528 bytes, from offset 102 to
    // 4630.
    uint8_t used;
    uint8_t mac[6];
    uint16_t ipRes;
    uint32_t ipAddress;
    uint32_t mask;
    uint32_t gateway;
    uint8_t logMask;
    char descr[80];
    cIoDigitalInLine digitalIn[16];
    cIoDigitalOutLine digitalOut[16];
    cIoAnalogInLine analogIn[8];
    cIoAnalogOutLine analogOut[8];
    // active starts 8 bytes before the end, at offset 4630, and is followed by flag, the 16-bit
    // model and the 4-byte reserved word.
    uint8_t active;
    uint8_t flag;
    uint16_t model;
    uint32_t reserved;
};
static_assert(sizeof(cRioDevice) == 4638);

// One camera of a camera device.
struct cRvsCamera {
    // The fields sum to 122 bytes, which is also the stride between the five records of
    // cRvsDevice::camera. A new setting must take its bytes out of reserved to keep that stride.
    uint8_t present;
    uint8_t active;
    char descr[61];
    uint16_t storage;
    uint16_t recMaxAge;
    uint16_t idleRecInterval;
    uint8_t resolution;
    uint8_t rotation;
    uint8_t jpegQuality;
    uint8_t exposureTime;
    uint8_t hdr;
    uint8_t flash;
    uint8_t metering;
    // These four settings, and lampThreshold below, are signed bytes holding -128..127, unlike the
    // unsigned settings around them.
    int8_t sharpness;
    int8_t contrast;
    int8_t brightness;
    int8_t saturation;
    uint16_t liveRecDuration;
    uint16_t minAlarmDuration;
    uint16_t maxAlarmDuration;
    uint16_t alarmHoldoff;
    uint8_t preview;
    int8_t lampThreshold;
    uint16_t lampDuration;
    uint8_t lampOnExposureTime;
    uint8_t reserved[29];
};
static_assert(sizeof(cRvsCamera) == 122);

// Table 4186: camera devices.
struct cRvsDevice {
    uint8_t used;
    uint8_t mac[6];
    uint16_t ipRes;
    uint32_t ipAddress;
    uint32_t mask;
    uint32_t gateway;
    uint8_t logMask;
    char descr[80];
    cIoDigitalInLine digitalIn[4];
    cIoDigitalOutLine digitalOut[4];
    // By the assert, the four digital inputs and four outputs take 564 bytes. So camera[0] starts
    // at offset 666 and camera[i] at 666 + 122*i; camera[4] ends at 1276, where active begins.
    cRvsCamera camera[5];
    uint8_t active;
    uint8_t flag;
    uint8_t reserved[6];
};
static_assert(sizeof(cRvsDevice) == 1284);

#pragma pack(pop)

// Parameter numbers run 1 to 17 in field order, one entry per field of cX25SvcRule, with none
// skipped.
inline constexpr CConfParamDesc kX25SvcParams[] = {
    CONF_PARAM(1, cX25SvcRule, used, ""),
    CONF_PARAM(2, cX25SvcRule, inPort, ""),
    CONF_PARAM(3, cX25SvcRule, inCalling, ""),
    CONF_PARAM(4, cX25SvcRule, inCalled, ""),
    CONF_PARAM(5, cX25SvcRule, inText, ""),
    CONF_PARAM(6, cX25SvcRule, inUserData, ""),
    CONF_PARAM(7, cX25SvcRule, outPort, ""),
    CONF_PARAM(8, cX25SvcRule, outCalling, ""),
    CONF_PARAM(9, cX25SvcRule, outCalled, ""),
    CONF_PARAM(10, cX25SvcRule, outFacility, ""),
    CONF_PARAM(11, cX25SvcRule, outUserData, ""),
    CONF_PARAM(12, cX25SvcRule, next, ""),
    CONF_PARAM(13, cX25SvcRule, ipDest, ""),
    CONF_PARAM(14, cX25SvcRule, ipSrc, ""),
    CONF_PARAM(15, cX25SvcRule, ipSrcList, ""),
    CONF_PARAM(16, cX25SvcRule, inProtocolId, ""),
    CONF_PARAM(17, cX25SvcRule, outProtocolId, ""),
};

inline constexpr CConfParamDesc kX25PvcParams[] = {
    CONF_PARAM(1, cX25PvcRow, used, ""),
    CONF_PARAM(2, cX25PvcRow, inPort, ""),
    CONF_PARAM(3, cX25PvcRow, inSession, ""),
    CONF_PARAM(4, cX25PvcRow, outPort, ""),
    CONF_PARAM(5, cX25PvcRow, outSession, ""),
    CONF_PARAM(6, cX25PvcRow, inWindow, ""),
    CONF_PARAM(7, cX25PvcRow, outWindow, ""),
};

// Each line array is a single parameter (9 to 12) spanning the whole array, rather than one
// parameter per line.
inline constexpr CConfParamDesc kRioDeviceParams[] = {
    CONF_PARAM(1, cRioDevice, used, ""),
    CONF_PARAM(2, cRioDevice, mac, ""),
    CONF_PARAM(3, cRioDevice, ipRes, ""),
    CONF_PARAM(4, cRioDevice, ipAddress, ""),
    CONF_PARAM(5, cRioDevice, mask, ""),
    CONF_PARAM(6, cRioDevice, gateway, ""),
    CONF_PARAM(7, cRioDevice, logMask, ""),
    CONF_PARAM(8, cRioDevice, descr, ""),
    CONF_PARAM(9, cRioDevice, digitalIn, ""),
    CONF_PARAM(10, cRioDevice, digitalOut, ""),
    CONF_PARAM(11, cRioDevice, analogIn, ""),
    CONF_PARAM(12, cRioDevice, analogOut, ""),
    CONF_PARAM(13, cRioDevice, active, ""),
    CONF_PARAM(14, cRioDevice, flag, ""),
    CONF_PARAM(15, cRioDevice, model, ""),
    CONF_PARAM(16, cRioDevice, reserved, ""),
};

// camera is one parameter, number 11, covering all five 122-byte records. The settings inside a
// record are described by kRvsCameraParams, so reaching setting s of camera i means adding 666 +
// 122*i to its offset.
inline constexpr CConfParamDesc kRvsDeviceParams[] = {
    CONF_PARAM(1, cRvsDevice, used, ""),
    CONF_PARAM(2, cRvsDevice, mac, ""),
    CONF_PARAM(3, cRvsDevice, ipRes, ""),
    CONF_PARAM(4, cRvsDevice, ipAddress, ""),
    CONF_PARAM(5, cRvsDevice, mask, ""),
    CONF_PARAM(6, cRvsDevice, gateway, ""),
    CONF_PARAM(7, cRvsDevice, logMask, ""),
    CONF_PARAM(8, cRvsDevice, descr, ""),
    CONF_PARAM(9, cRvsDevice, digitalIn, ""),
    CONF_PARAM(10, cRvsDevice, digitalOut, ""),
    CONF_PARAM(11, cRvsDevice, camera, ""),
    CONF_PARAM(12, cRvsDevice, active, ""),
    CONF_PARAM(13, cRvsDevice, flag, ""),
    CONF_PARAM(14, cRvsDevice, reserved, ""),
};

// Fields of one camera record; offsets are within the record.
inline constexpr CConfParamDesc kRvsCameraParams[] = {
    CONF_PARAM(1, cRvsCamera, present, ""),
    CONF_PARAM(2, cRvsCamera, active, "ACT"),
    CONF_PARAM(3, cRvsCamera, descr, "DESCR"),
    CONF_PARAM(4, cRvsCamera, storage, "STORAGE"),
    CONF_PARAM(5, cRvsCamera, recMaxAge, "REC-MAXAGE"),
    CONF_PARAM(6, cRvsCamera, idleRecInterval, "IDLE-REC-INTERVAL"),
    CONF_PARAM(7, cRvsCamera, resolution, "RESOLUTION"),
    CONF_PARAM(8, cRvsCamera, rotation, "ROTATION"),
    CONF_PARAM(9, cRvsCamera, jpegQuality, "JPEG-QUALITY"),
    CONF_PARAM(10, cRvsCamera, exposureTime, "EXPOSURE-TIME"),
    CONF_PARAM(11, cRvsCamera, hdr, "HDR"),
    CONF_PARAM(12, cRvsCamera, flash, "FLASH"),
    CONF_PARAM(13, cRvsCamera, metering, "METERING"),
    CONF_PARAM(14, cRvsCamera, sharpness, "SHARPNESS"),
    CONF_PARAM(15, cRvsCamera, contrast, "CONTRAST"),
    CONF_PARAM(16, cRvsCamera, brightness, "BRIGHTNESS"),
    CONF_PARAM(17, cRvsCamera, saturation, "SATURATION"),
    CONF_PARAM(18, cRvsCamera, liveRecDuration, "LIVE-REC-DURATION"),
    CONF_PARAM(19, cRvsCamera, minAlarmDuration, "MIN-ALARM-DURATION"),
    CONF_PARAM(20, cRvsCamera, maxAlarmDuration, "MAX-ALARM-DURATION"),
    CONF_PARAM(21, cRvsCamera, alarmHoldoff, "ALARM-HOLDOFF"),
    CONF_PARAM(22, cRvsCamera, preview, "PREVIEW"),
    CONF_PARAM(23, cRvsCamera, lampThreshold, "LAMP-THRESHOLD"),
    CONF_PARAM(24, cRvsCamera, lampDuration, "LAMP-DURATION"),
    CONF_PARAM(25, cRvsCamera, lampOnExposureTime, "LAMP-ON-EXPOSURE-TIME"),
    CONF_PARAM(26, cRvsCamera, reserved, ""),
};
