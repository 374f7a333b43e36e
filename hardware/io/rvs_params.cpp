// S P and D P of the camera devices (Rvs-1 .. Rvs-16, rows of the RVS
// table): the parameter rows, the set loop with its line and camera
// contexts, the camera alarm fields, and the display of the device, its
// lines and its cameras with the SYS values of Vs-1 resolved.
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/io_selectors.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/rows_devices.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_param_help.h"

// Holds the parameter table that the command line matches keywords against, plus the routines that
// set and show the camera device rows. Each entry pairs a keyword and its help text with an owner
// and a parameter id. The owner is the device table, a line group, the camera owner 11 or the
// alarm table, and camera entries carry 1, the kCameraSection value, in the last field.
// SetRvsParams walks the tokens and keeps a selected D-IN or D-OUT line or camera as a context
// that reroutes DESCR: and ACT:; it then hands each value to the line, camera, alarm or row
// setter. ShowRvsParams is called step by step, keeps its position in rvsDisplay, and prints the
// general block, the line sections and each present camera with its SYS values resolved.
constexpr CliParamDesc CliRvsParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     4186, 8, 0},
    {"LOG:",
     kResLogHelp,
     4186, 7, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     4186, 12, 0},
    {kCliParamSeparator,
     "IpConf parameters (Read Only) --------------------------------------",
     0, 0, 0},
    {"MAC:",
     "MAC address [00-00-00-00-00-00..FF-FF-FF-FF-FF-FF]",
     4186, 2, 0},
    {"IPRES:",
     "IP resource [NONE, Ip-1..Ip-999]",
     4186, 3, 0},
    {"IPADD:",
     "IP address in DDN [0.0.0.0, 0-126.x.x.x, 128-223.x.x.x]",
     4186, 4, 0},
    {"MASK:",
     "Mask in DDN [0.0.0.0, 240.0.0.0 - 255.255.255.255]",
     4186, 5, 0},
    {"GW:",
     "Gateway address in DDN [0.0.0.0, 0-126.x.x.x, 128-223.x.x.x]",
     4186, 6, 0},
    {kCliParamSeparator,
     kDigitalInSection,
     0, 0, 0},
    {"D-IN:",
     "Digital Input Line identifier [1..4]",
     4186, 9, 0},
    {"DESCR:",
     IO_LINE_DESCR_HELP("Digital Input"),
     9, 2, 0},
    {kCliParamSeparator,
     kDigitalOutSection,
     0, 0, 0},
    {"D-OUT:",
     "Digital Output Line identifier [1..4]",
     4186, 10, 0},
    {"DESCR:",
     IO_LINE_DESCR_HELP("Digital Output"),
     10, 2, 0},
    {"MODE:",
     kModeHelp,
     10, 3, 0},
    {"PULSE-T:",
     kPulseTimeHelp,
     10, 4, 0},
    {"PULSE-GAP:",
     kPulseGapHelp,
     10, 5, 0},
    {"START:",
     kDigitalOutStartHelp,
     10, 6, 0},
    {"DFT:",
     kDigitalOutDftHelp,
     10, 7, 0},
    {kCliParamSeparator,
     "Cameras ------------------------------------------------------------",
     0, 0, 0},
    {"CAM:",
     "Camera identifier [Cam-1..Cam-5 or 1..5]",
     4186, 11, 1},
    {"DESCR:",
     "Description of the camera.\r\n"
     "           Max 60 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     11, 3, 1},
    {"ACT:",
     "Enable/disable this camera usage [NO, YES]",
     11, 2, 1},
    {"RESOLUTION:",
     "Resolution [0.3, 1, 2, 5, 8 Mpx]",
     11, 7, 1},
    {"ROTATION:",
     "Image rotation in degrees relative to the camera [0, 90, 180, 270]",
     11, 8, 1},
    {"JPEG-QUALITY:",
     "Image compression ratio [LOW, MEDIUM, HIGH]",
     11, 9, 1},
    {"EXPOSURE-TIME:",
     "Exposure time when LAMP is OFF, in fraction of a second [AUTO,\r\n"
     "           1/8, 1/15, 1/30, 1/60, 1/125, 1/200, 1/250, 1/320, 1/400, 1/500,\r\n"
     "           1/1000]",
     11, 10, 1},
    {"PREVIEW:",
     "Combined resolution/quality for image preview [LOW, MEDIUM, HIGH]\r\n"
     "           LOW=320x240, MEDIUM=640x480, HIGH=800x600.",
     11, 22, 1},
    {"HDR:",
     "Enables/disables high dynamic range capture [NO, YES]",
     11, 11, 1},
    {"FLASH:",
     "Flash mode [OFF, AUTO, ON]",
     11, 12, 1},
    {"METERING:",
     "Light metering mode [AVERAGE, CENTER, MATRIX, BACKLIT]",
     11, 13, 1},
    {"SHARPNESS:",
     "Sharpness [-10..+10]",
     11, 14, 1},
    {"CONTRAST:",
     "Contrast [-10..+10]",
     11, 15, 1},
    {"BRIGHTNESS:",
     "Brightness [-10..+10]",
     11, 16, 1},
    {"SATURATION:",
     "Saturation [-10..+10]",
     11, 17, 1},
    {"LAMP-THRESHOLD:",
     "Scene brightness threshold for switching on the companion\r\n"
     "           lamp [-10..+10]\r\n"
     "           Only relevant for RVS firmwares that supports companion lamp.",
     11, 23, 1},
    {"LAMP-DURATION:",
     "Duration of companion lamp switch on [10..9000 sec]\r\n"
     "           Only relevant for RVS firmwares that supports companion lamp.",
     11, 24, 1},
    {"LAMP-ON-EXPOSURE-TIME:",
     "Exposure time when LAMP is ON, in fraction of a second,\r\n"
     "           [AUTO, 1/8, 1/15, 1/30, 1/60, 1/125, 1/200, 1/250, 1/320, 1/400,\r\n"
     "           1/500, 1/1000]\r\n"
     "           Only relevant for RVS firmwares that supports companion lamp.",
     11, 25, 1},
    {"STORAGE:",
     "Size in GiB of the camera storage [SYS, 8..4000 GiB]\r\n"
     "           The value must be multiple of 4 GiB, or will it be rounded down.\r\n"
     "           When SYS, the value is taken from RES:VS configuration.",
     11, 4, 1},
    {"REC-MAXAGE:",
     "Images older than this value are deleted [SYS, NOMAX, 0,\r\n"
     "           1..365 day].\r\n"
     "           When 0, the recording is disabled. Use is restricted to LIVE view.\r\n"
     "           When NOMAX, the lifetime is unlimited. Images can be deleted only\r\n"
     "           manually or due to storage constrains.\r\n"
     "           When SYS, the value is taken from RES:VS configuration.",
     11, 5, 1},
    {"IDLE-REC-INTERVAL:",
     "Time interval between images capture during non-alarm\r\n"
     "           periods (idle) [SYS, 1..3600 s]\r\n"
     "           When SYS, the value is taken from RES:VS configuration.",
     11, 6, 1},
    {"MIN-ALARM-DURATION:",
     "Minimal duration of high frequency recording when\r\n"
     "           the alarm condition is detected [SYS, 10..3600 s]\r\n"
     "           It will be extended up to MAX-ALARM-DURATION if the alarm\r\n"
     "            condition is detected again during the ALARM-DURATION period.\r\n"
     "           When SYS, the value is taken from RES:VS configuration.",
     11, 19, 1},
    {"MAX-ALARM-DURATION:",
     "Maximal duration of an alarm event [SYS, 10..3600 s]\r\n"
     "           When SYS, the value is taken from RES:VS configuration.",
     11, 20, 1},
    {"ALARM-HOLDOFF:",
     "If an alarm is terminated by MAX-ALARM-DURATION an holdoff\r\n"
     "           is introduced before the next alarm is allowed [SYS, 0..3600 s]\r\n"
     "           When SYS, the value is taken from RES:VS configuration.",
     11, 21, 1},
    {"LIVE-REC-DURATION:",
     "The maximum duration of LIVE mode recording\r\n"
     "           [SYS, 10..3600 s]\r\n"
     "           When SYS, the value is taken from RES:VS configuration.",
     11, 18, 1},
    {"RES:",
     "Resource for which the event is monitored.\r\n"
     "           # or type-nnn, where type can be [Mfio, Gpio, Rio, Rvs]",
     4178, 4, 1},
    {"IO:",
     "Input/output digital line for which the event is monitored.\r\n"
     "           # or D-IN-n or D-OUT-n, where 'n' can be:\r\n"
     "           - for Gpio, [1..16];\r\n"
     "           - for Mfio, [1..7];\r\n"
     "           - for Rio, [1..16];\r\n"
     "           - for Rvs, [1..4].\r\n"
     "                                                              <Only for RES <> #>",
     4178, 5, 1},
    {"TRIGGER:",
     "Event to be monitored [NONE, ON, OFF, *]",
     4178, 6, 1},
    {"ALERTS:",
     "Released alerts when the event is detected.\r\n"
     "           # or list of up to 20 ALERT indexes [1..255] separated by ',' (comma).",
     4178, 17, 1},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr uint16_t kRvsTable = 4186;
constexpr uint16_t kVsAlmTable = 4178;
constexpr uint16_t kCameraOwner = 11;
constexpr uint32_t kRvsLines = 4;
constexpr uint32_t kIndent = 7;
constexpr uint32_t kCameraIndent = 14;
// Keyword and value are quoted in messages through this buffer, which is filled by snprintf and so
// is cut at its size.
constexpr uint32_t kMessageSize = 1024;  // room for a whole token quoted in a message
constexpr uint32_t kDescrMax = 79;
constexpr uint32_t kCameraDescrMax = 60;
constexpr uint32_t kAlertSlots = 20;
// RvsSetCameraParam returns this code when it stores a rounded storage size; SetRvsParams then
// reports the size actually stored.
constexpr CfgError kStorageRounded = static_cast<CfgError>(376);
constexpr uint8_t kMsgUnexpected = 74;
constexpr uint32_t kHelpShowTarget = 102;
// The section of the camera rows, which a camera name selects for the help.
constexpr uint8_t kCameraSection = 1;

// Row parameter ids of the device table. Ids 3 to 5 have no names here and are refused as
// read-only together with the MAC and the gateway.
enum RvsRowParam : uint16_t {
    kMac = 2,
    kGateway = 6,
    kLog = 7,
    kDescr = 8,
    kCam = 11,
    kActive = 12,
};

// Camera field ids. ParseCameraValue handles the unnamed ids by number, and SetRvsParams refuses
// any id above kCamLastKind.
enum CameraKind : uint16_t {
    kCamActive = 2,
    kCamDescr = 3,
    kCamStorage = 4,
    kCamRecMaxAge = 5,
    kCamIdleRec = 6,
    kCamHdr = 11,
    kCamLampDuration = 24,
    kCamLastKind = 25,
};

enum AlarmField : uint16_t {
    kAlmRes = 4,
    kAlmIo = 5,
    kAlmTrigger = 6,
    kAlmAlerts = 17,
};

// Printed once before the first camera, each line indented by 7. The column widths 13, 11 and 15
// after the bar match the widths RvsShowCameraSettings pads to.
constexpr const char* kCameraHeader[] = {
    "-------+-------------------------- Cameras -----------------------------",
    "CAM:   | [DESCR:]",
    "ACT:   | RESOLUTION:  ROTATION:  JPEG-QUALITY:  EXPOSURE-TIME:",
    "       | PREVIEW:     HDR:       FLASH:         METERING:",
    "       | SHARPNESS:   CONTRAST:  BRIGHTNESS:    SATURATION:",
    "       | LAMP-THRESHOLD:         LAMP-DURATION: LAMP-ON-EXPOSURE-TIME:",
    "       | STORAGE:                REC-MAXAGE:    IDLE-REC-INTERVAL:",
    "       | MIN-ALARM-DURATION:     MAX-ALARM-DURATION:",
    "       | ALARM-HOLDOFF:          LIVE-REC-DURATION:",
    "       | [RES:                   IO:            TRIGGER:  ALERTS:]",
    "-------+----------------------------------------------------------------",
};

// A camera kind's value from its text into bytes; 0 or a store code.
CfgError ParseCameraValue(uint16_t kind, const char* text, uint8_t* bytes, uint32_t* length)
{
    uint16_t number = 0;
    // SYS is tested once before the switch, but only the SYS-able kinds use the result.
    const bool sys = TxtEqualNoCase(text, "SYS");
    switch (kind) {
    // No/yes kinds store one byte, and any parse failure becomes CFG_INVALID_VALUE.
    case kCamActive:
    case kCamHdr: {
        const int r = KwParseNoYes(text, bytes);
        *length = 1;
        return r == CFG_SUCCESS ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kCamStorage:
    case kCamIdleRec:
    case 18:
    case 19:
    case 20:
    case 21:
    // SYS-able kinds store a 16-bit number: the kRvsSys marker for SYS, kVsNoMax for NOMAX
    // (REC-MAXAGE only), or the parsed number. No range is checked here beyond ValParseU16.
    case kCamRecMaxAge:
        if (sys)
            number = kRvsSys;
        else if (kind == kCamRecMaxAge && TxtEqualNoCase(text, "NOMAX"))
            number = kVsNoMax;
        else if (!ValParseU16(text, &number))
            return CFG_OUT_OF_RANGE;
        break;
    // Lamp duration takes only a number, with no SYS.
    case kCamLampDuration:
        if (!ValParseU16(text, &number))
            return CFG_OUT_OF_RANGE;
        break;
    case 14:
    case 15:
    case 16:
    case 17:
    // These settings are parsed as one signed byte.
    case 23: {
        int8_t value = 0;
        if (!ValParseS8(text, &value))
            return CFG_OUT_OF_RANGE;
        std::memcpy(bytes, &value, 1);
        *length = 1;
        return CFG_SUCCESS;
    }
    // The remaining kinds are keywords that RvsParseCameraCode turns into one byte. Its result is
    // returned as the code.
    default: {
        const int r = RvsParseCameraCode(kind, text, bytes);
        *length = 1;
        return static_cast<CfgError>(r);
    }
    }
    // The number is copied as two bytes in host order.
    std::memcpy(bytes, &number, sizeof number);
    *length = sizeof number;
    return CFG_SUCCESS;
}

// Prefixes positive values with '+', so 3 prints as +3, 0 as 0 and -2 as -2. The 8-byte buffer
// fits every int8_t, down to -128.
void AppendSigned(cTextStream& out, int8_t value, int32_t width)
{
    char text[8] = {};
    std::snprintf(text, sizeof text, value > 0 ? "+%d" : "%d", static_cast<int>(value));
    out.AppendTextWidth(text, width);
}

// A SYS-able value: the number (or NOMAX), or "SYS (" the Vs value ")".
void AppendSysValue(cTextStream& out, uint16_t value, uint16_t sys, int32_t width, bool noMax)
{
    char own[8] = {};
    char text[24] = {};
    // For SYS, the Vs value is shown. For example, kRvsSys with a Vs value of 30 prints SYS (30),
    // while a value of 7 prints 7.
    const uint16_t shown = value == kRvsSys ? sys : value;
    // NOMAX is tested on the shown value, so a SYS setting whose Vs value is NOMAX prints SYS
    // (NOMAX).
    if (noMax && shown == kVsNoMax)
        std::snprintf(own, sizeof own, "NOMAX");
    else
        std::snprintf(own, sizeof own, "%u", static_cast<unsigned>(shown));
    if (value == kRvsSys)
        std::snprintf(text, sizeof text, "SYS (%s)", own);
    else
        std::snprintf(text, sizeof text, "%s", own);
    out.AppendTextWidth(text, width);
}

// Storage is kept in units that VsStorageGiB converts to GiB. SYS shows the Vs storage inside SYS
// (...).
void AppendStorage(cTextStream& out, uint16_t units, uint16_t sys, int32_t width)
{
    char text[24] = {};
    if (units == kRvsSys)
        std::snprintf(text, sizeof text, "SYS (%u GiB)", static_cast<unsigned>(VsStorageGiB(sys)));
    else
        std::snprintf(text, sizeof text, "%u GiB", static_cast<unsigned>(VsStorageGiB(units)));
    out.AppendTextWidth(text, width);
}

// Opens a continuation line of a camera: 14 spaces and the column bar.
void StartCameraLine(cTextStream& out) { out.AppendSpaces(kCameraIndent).AppendText("| "); }

}  // namespace

// The caller has already written the camera's name column. With a description, the description
// ends that line and ACT: opens the next one. Without one, the resolution row follows the name and
// ACT: opens the preview row. Either way, ACT: sits right under the name.
void RvsShowCameraSettings(cTextStream& out, const cRvsCamera& c, const cVsSysValues& sys)
{
    // The description field need not end in a null. Copying at most its size into a buffer one
    // byte larger always gives a terminated string.
    char descr[sizeof c.descr + 1] = {};
    std::memcpy(descr, c.descr, strnlen(c.descr, sizeof c.descr));
    const bool described = descr[0] != '\0';
    if (described) {
        out.AppendText(descr).AppendNewline();
        out.AppendSpaces(kIndent).AppendTextWidth(KwNoYesName(c.active), -7).AppendText("| ");
    }
    out.AppendTextWidth(RvsCameraCodeName(7, c.resolution), -13)
        .AppendTextWidth(RvsCameraCodeName(8, c.rotation), -11)
        .AppendTextWidth(RvsCameraCodeName(9, c.jpegQuality), -15)
        .AppendText(RvsCameraCodeName(10, c.exposureTime))
        .AppendNewline();
    if (described)
        StartCameraLine(out);
    else
        out.AppendSpaces(kIndent).AppendTextWidth(KwNoYesName(c.active), -7).AppendText("| ");
    out.AppendTextWidth(RvsCameraCodeName(22, c.preview), -13)
        .AppendTextWidth(KwNoYesName(c.hdr), -11)
        .AppendTextWidth(RvsCameraCodeName(12, c.flash), -15)
        .AppendText(RvsCameraCodeName(13, c.metering))
        .AppendNewline();
    // Signed settings are printed with their sign by AppendSigned.
    StartCameraLine(out);
    AppendSigned(out, c.sharpness, -13);
    AppendSigned(out, c.contrast, -11);
    AppendSigned(out, c.brightness, -15);
    AppendSigned(out, c.saturation, -10);
    out.AppendNewline();
    StartCameraLine(out);
    AppendSigned(out, c.lampThreshold, -24);
    out.AppendUIntWidth(c.lampDuration, -15).AppendText(RvsCameraCodeName(25, c.lampOnExposureTime)).AppendNewline();
    StartCameraLine(out);
    // SYS-able values show their Vs value from sys, which the caller resolved once per display.
    AppendStorage(out, c.storage, sys.storage, -24);
    AppendSysValue(out, c.recMaxAge, sys.recMaxAge, -15, true);
    AppendSysValue(out, c.idleRecInterval, sys.idleRecInterval, 0, false);
    out.AppendNewline();
    StartCameraLine(out);
    AppendSysValue(out, c.minAlarmDuration, sys.minAlarmDuration, -24, false);
    AppendSysValue(out, c.maxAlarmDuration, sys.maxAlarmDuration, 0, false);
    out.AppendNewline();
    StartCameraLine(out);
    AppendSysValue(out, c.alarmHoldoff, sys.alarmHoldoff, -24, false);
    AppendSysValue(out, c.liveRecDuration, sys.liveRecDuration, 0, false);
    out.AppendNewline();
}

// Prints the camera's alarm row under its settings. Nothing is printed when the row is not found
// or cannot be read, or when the resource, IO, trigger and first alert are all empty.
void RvsShowCameraAlarm(cTextStream& out, uint32_t rvsNumber, uint32_t camera)
{
    uint32_t row = 0;
    cVsAlarm alarm{};
    if (VsAlmFindCameraRow(rvsNumber, camera, &row) != CFG_SUCCESS ||
        TabGetRecord(kVsAlmTable, row, &alarm, sizeof alarm) != CFG_SUCCESS)
        return;
    if (alarm.res.IsNone() && alarm.io.IsNone() && alarm.trigger == 0 && alarm.alerts[0] == 0)
        return;
    // One buffer serves each formatter; each result is appended before the next call overwrites
    // it.
    char text[96] = {};
    StartCameraLine(out);
    out.AppendTextWidth(cResPortRef::Format(alarm.res, text, sizeof text), -24);
    out.AppendTextWidth(VsAlmIoText(alarm.io, text, sizeof text, false, true), -15);
    out.AppendTextWidth(VsAlmTriggerName(alarm.trigger), -10);
    out.AppendText(FmtAlertList(alarm.alerts, kAlertSlots, text, sizeof text)).AppendNewline();
}

// ------------------------------------------------------------------ S P

int CCliSession::SetRvsParams(uint32_t type, uint32_t number)
{
    const uint16_t resType = static_cast<uint16_t>(type);
    const uint16_t resNumber = static_cast<uint16_t>(number);
    const char* typeName = ResTypeName(type);
    // Device numbers start at 1, so Rvs-1 is row 0.
    const uint32_t row = number - 1;
    // The selected D-IN and D-OUT lines and camera; 0 when none.
    uint32_t lines[2] = {};
    uint32_t camera = 0;
    char message[kMessageSize] = {};
    // Formats into the shared message buffer, writes it, and returns IoMsgWrite's result, which
    // callers pass on as their own.
    const auto write = [&](const char* format, auto... args) {
        std::snprintf(message, sizeof message, format, args...);
        return IoMsgWrite(message);
    };
    // A camera by its number: selected when the device reported it.
    const auto selectCamera = [&](uint32_t c, bool last) -> int {
        // Checks in order: the index range, then that a token follows, then that the row reports
        // the camera as used. The first failure writes its message.
        if (c < 1 || c > kRvsCameras)
            return write("\r\nRES:%s-%u CAMERA INDEX\r\n", typeName, number);
        if (last)
            return write("\r\nRES:%s-%u CAMERA PARAMETER EXPECTED\r\n", typeName, number);
        if (!RvsIsCameraUsed(row, c - 1))
            return write("\r\nRES:%s-%u CAM:Cam-%u NOT PRESENT\r\n", typeName, number, c);
        camera = c;
        return 0;
    };

    // Tokens run from cursor on and are capped at CLI_MAX_TOKENS.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // Each token is copied into scratchA and cut to its size, so the value pointer taken below
        // lies in a terminated copy.
        const size_t tokenLength = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, tokenLength);
        scratchA[tokenLength] = '\0';
        const bool last = i + 1 >= tokenCount;
        const CliParamDesc* desc = CliFindParamRow(CliRvsParamTable, scratchA);
        // A token that matches no keyword may be a bare camera name such as Cam-2, which selects
        // that camera as CAM: does. Anything else is reported as an unknown parameter.
        if (!desc) {
            uint32_t c = 0;
            if (!VsParseCameraName(scratchA, &c))
                return ReportResTypeResult(resType, resNumber, CFG_INVALID_PARAM_ID, scratchA, 0);
            if (selectCamera(c, last) != 0)
                return 1;
            continue;
        }
        // The value is the token text after the keyword; for example, LOG:3 gives 3.
        const char* value = scratchA + std::strlen(desc->keyword);
        uint32_t owner = desc->owner;
        uint16_t id = desc->paramId;
        // DESCR: goes to a selected D-IN line first, then to a D-OUT line, then to a camera.
        // Otherwise the found entry's owner and id stay. ACT: goes to the camera only while one is
        // selected.
        if (std::strcmp(desc->keyword, "DESCR:") == 0) {
            if (lines[0] != 0)
                owner = kIoGroupDigitalIn, id = 2;
            else if (lines[1] != 0)
                owner = kIoGroupDigitalOut, id = 2;
            else if (camera != 0)
                owner = kCameraOwner, id = kCamDescr;
        } else if (std::strcmp(desc->keyword, "ACT:") == 0 && camera != 0) {
            owner = kCameraOwner;
            id = kCamActive;
        }

        CfgError r = CFG_SUCCESS;
        // Line parameters go to the selected line of their group. The line number, 0 when none is
        // selected, is passed to SetRemoteLineParam.
        if (owner == kIoGroupDigitalIn || owner == kIoGroupDigitalOut) {
            const uint32_t line = lines[owner - kIoGroupDigitalIn];
            if (SetRemoteLineParam(owner, type, number, line, id, value, scratchA) != 0)
                return 1;
            continue;
        }
        // Camera and alarm entries need a selected camera, and unlike row parameters they keep the
        // line and camera selection.
        if (owner == kCameraOwner || owner == kVsAlmTable) {
            if (camera == 0)
                return write("\r\nRES:%s-%u CAMERA INDEX IS REQUIRED TO SET '%s'\r\n", typeName, number,
                             QuoteOf(scratchA, scratchB, sizeof scratchB));
            if (owner == kCameraOwner) {
                // Ids past the last camera kind are refused before any parse.
                if (id > kCamLastKind)
                    return write("\r\nRES:%s-%u CAM:Cam-%u UNKNOWN PARAMETER '%s'\r\n", typeName, number, camera,
                                 QuoteOf(scratchA, scratchB, sizeof scratchB));
                uint8_t bytes[sizeof(cRvsCamera::descr)] = {};
                uint32_t length = 0;
                // A description is unquoted and refused with CFG_INVALID_LENGTH past 60
                // characters. Otherwise it is written with the full field length, its unused bytes
                // left zero.
                if (id == kCamDescr) {
                    char text[CLI_TOKEN_SIZE + 1] = {};
                    TxtUnquote(value, text, sizeof text);
                    if (strnlen(text, sizeof text) > kCameraDescrMax) {
                        r = CFG_INVALID_LENGTH;
                    } else {
                        std::memcpy(bytes, text, strnlen(text, sizeof text));
                        length = sizeof bytes;
                    }
                } else {
                    r = ParseCameraValue(id, value, bytes, &length);
                }
                if (r == CFG_SUCCESS)
                    r = RvsSetCameraParam(row, camera - 1, id, bytes, length);
                // For a rounded storage size, the stored units are read back and reported in GiB
                // in place of the token.
                if (r == kStorageRounded) {
                    uint16_t units = 0;
                    uint32_t size = sizeof units;
                    RvsGetCameraParam(row, camera - 1, kCamStorage, &units, &size);
                    char gib[16] = {};
                    std::snprintf(gib, sizeof gib, "%u", static_cast<unsigned>(VsStorageGiB(units)));
                    return ReportResTypeResult(resType, resNumber, static_cast<uint32_t>(r), gib, 0);
                }
            } else {
                // Alarm fields write the alarm-table row for this device number and camera; a
                // failed lookup is reported below.
                uint32_t alarmRow = 0;
                r = VsAlmFindCameraRow(number, camera, &alarmRow);
                if (r == CFG_SUCCESS) {
                    switch (id) {
                    case kAlmRes: {
                        cResPortRef ref{};
                        const int parsed = cResPortRef::Parse(value, &ref);
                        // A resource type given without a number is reported through
                        // ReportIdRequired.
                        if (parsed == cResPortRef::kNeedsNumber) return ReportIdRequired(ref.type);
                        uint32_t length = sizeof ref;
                        r = parsed != CFG_SUCCESS ? static_cast<CfgError>(parsed)
                                                  : TabSetParam(kVsAlmTable, alarmRow, kAlmRes, &ref, &length);
                        break;
                    }
                    case kAlmIo: r = VsAlmSetIoText(alarmRow, value); break;
                    case kAlmTrigger:
                        r = CliSetFieldByteByParser(kVsAlmTable, static_cast<uint16_t>(alarmRow), kAlmTrigger, value,
                                                    VsAlmParseTrigger);
                        break;
                    case kAlmAlerts: {
                        uint16_t slots[kAlertSlots] = {};
                        // Up to 20 alert indexes are parsed into a zeroed array, so unused slots
                        // stay 0.
                        r = static_cast<CfgError>(ValParseAlertList(value, slots, kAlertSlots));
                        uint32_t length = sizeof slots;
                        if (r == CFG_SUCCESS)
                            r = TabSetParam(kVsAlmTable, alarmRow, kAlmAlerts, slots, &length);
                        break;
                    }
                    default:
                        return write("\r\nRES:%s-%u CAM:Cam-%u UNKNOWN PARAMETER '%s'\r\n", typeName, number, camera,
                                     QuoteOf(scratchA, scratchB, sizeof scratchB));
                    }
                }
            }
            if (r != CFG_SUCCESS)
                return ReportResTypeResult(resType, resNumber, static_cast<uint32_t>(r), scratchA, 0);
            continue;
        }

        // A row parameter ends every context.
        std::memset(lines, 0, sizeof lines);
        camera = 0;
        switch (id) {
        case kMac:
        case 3:
        case 4:
        case 5:
        // The MAC and the IP address fields cannot be set here.
        case kGateway: r = CFG_READ_ONLY; break;
        case kLog: r = IoSetRowLog(kRvsTable, row, kLog, value); break;
        case kDescr: r = CliSetFieldText(kRvsTable, static_cast<uint16_t>(row), kDescr, value, kDescrMax); break;
        case kIoGroupDigitalIn:
        case kIoGroupDigitalOut:
            // Selecting a line stores its number in lines. The other group's entry was just
            // cleared, so at most one line is selected.
            if (SelectRemoteLine(id, type, number, value, kRvsLines, last, &lines[id - kIoGroupDigitalIn]) != 0)
                return 1;
            break;
        // CAM: accepts Cam-n or a plain number. A name above 255 becomes 0 and fails the index
        // check in selectCamera.
        case kCam: {
            uint8_t c = 0;
            uint32_t named = 0;
            if (VsParseCameraName(value, &named))
                c = named <= UINT8_MAX ? static_cast<uint8_t>(named) : 0;
            else if (!ValParseU8(value, &c))
                r = CFG_INVALID_VALUE;
            if (r == CFG_SUCCESS && selectCamera(c, last) != 0)
                return 1;
            break;
        }
        case kActive: r = CliSetFieldNoYes(kRvsTable, static_cast<uint16_t>(row), kActive, value); break;
        default: r = CFG_INVALID_PARAM_ID; break;
        }
        if (r != CFG_SUCCESS)
            return ReportResTypeResult(resType, resNumber, static_cast<uint32_t>(r), scratchA, 0);
    }
    // Returns 0 once every token has been applied; failures return earlier.
    return 0;
}

// ------------------------------------------------------------------ D P

bool CCliSession::ShowRvsParams(uint32_t step, uint8_t, uint32_t, uint32_t number)
{
    // rvsDisplay.sys keeps the resolved Vs values as raw bytes between steps, so its size must
    // match cVsSysValues.
    static_assert(sizeof rvsDisplay.sys == sizeof(cVsSysValues));
    const uint32_t row = number - 1;
    // The record is read again on every step, so each step shows the row as it stands at that
    // moment.
    cRvsDevice r{};
    if (TabGetRecord(kRvsTable, row, &r, sizeof r) != CFG_SUCCESS)
        return false;
    RvsDisplayState& d = rvsDisplay;
    // Step 0 resets the position, resolves the SYS values once for the whole display and prints
    // the general block.
    if (step == 0) {
        d = {};
        // A missing Vs leaves the built-in values.
        cVsSysValues sys = kVsSysBuiltIn;
        VsGetSysValues(&sys);
        std::memcpy(d.sys, &sys, sizeof sys);
        IoShowRemoteGeneral(out, r.logMask, r.active, r.mac, r.ipRes, r.ipAddress, r.mask, r.gateway, scratchB);
        return true;
    }
    const bool extended = state.flag1 != 0;
    // Each call prints one piece and returns true, or returns false when the display is done. The
    // loop repeats only when a line or camera printed nothing, so the next one is tried in the
    // same call.
    for (;;) {
        switch (d.group) {
        case 0:
            IoShowDigitalInHeader(out, extended);
            d.group = kIoGroupDigitalIn;
            d.line = 1;
            return true;
        case kIoGroupDigitalIn:
            if (d.line > kRvsLines) {
                IoShowDigitalOutHeader(out, false);
                d.group = kIoGroupDigitalOut;
                d.line = 1;
                return true;
            }
            // A line that prints nothing is skipped, and the loop goes on to the next.
            if (IoShowDigitalInLine(d.line, r.digitalIn[d.line - 1], out, extended)) {
                ++d.line;
                return true;
            }
            ++d.line;
            break;
        case kIoGroupDigitalOut:
            // After the last D-OUT line, the camera header is printed and cameras follow, numbered
            // from 1.
            if (d.line > kRvsLines) {
                for (const char* line : kCameraHeader)
                    out.AppendSpaces(kIndent).AppendText(line).AppendNewline();
                d.group = kCameraOwner;
                d.line = 1;
                return true;
            }
            if (IoShowDigitalOutLine(d.line, r.digitalOut[d.line - 1], out, extended, false)) {
                ++d.line;
                return true;
            }
            ++d.line;
            break;
        default: {
            // Past the last camera, a closing rule is printed only if some camera was shown.
            if (d.line > kRvsCameras) {
                if (d.shown != 0)
                    out.AppendSpaces(kIndent).AppendRepeat('-', 72).AppendNewline();
                return false;
            }
            const uint32_t c = d.line++;
            const cRvsCamera& cam = r.camera[c - 1];
            // Cameras not marked present are skipped without output.
            if (cam.present != 1)
                break;
            // Every camera after the first shown gets a separating rule.
            if (d.shown++ != 0)
                out.AppendSpaces(kCameraIndent).AppendChar('|').AppendRepeat('-', 64).AppendNewline();
            char name[8] = {};
            std::snprintf(name, sizeof name, "Cam-%u", static_cast<unsigned>(c));
            out.AppendSpaces(kIndent).AppendTextWidth(name, -7).AppendText("| ");
            cVsSysValues sys{};
            // The SYS values are copied out of the byte store so they can be passed as a typed
            // struct.
            std::memcpy(&sys, d.sys, sizeof sys);
            RvsShowCameraSettings(out, cam, sys);
            RvsShowCameraAlarm(out, number, c);
            return true;
        }
        }
    }
}

// ------------------------------------------------------- camera argument

CliResult CCliSession::ParseRvsCamera()
{
    // The section is reset first, so a failed parse leaves no camera section selected.
    state.section = 0;
    uint32_t camera = 0;
    if (!VsParseCameraName(Token(cursor), &camera))
        return ReportMessage(static_cast<CliMessageCode>(kMsgUnexpected), Token(cursor));
    state.section = kCameraSection;
    ++cursor;
    // A camera name alone is accepted, and a following ? shows the resource help. Any other token
    // is unexpected.
    if (cursor >= tokenCount)
        return 0;
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowResourceParams(kHelpShowTarget, cursor, kResRvs, state.work6, 0);
    return ReportMessage(static_cast<CliMessageCode>(kMsgUnexpected), Token(cursor));
}

// Selects the camera section when the current token names a camera, without consuming the token.
bool CCliSession::PeekRvsCamera()
{
    uint32_t camera = 0;
    if (cursor >= tokenCount || !VsParseCameraName(Token(cursor), &camera))
        return false;
    state.section = kCameraSection;
    return true;
}
