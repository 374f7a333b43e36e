// S P and D P of the video surveillance service (Vs-1): its parameter rows,
// the set loop with the rounded storage message, and the display with the
// camera "SYS" values.
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/hw_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "hardware/hw_service.h"
#include "hardware/net/port_checks.h"

// Columns are keyword, help, owner type and param id. Rows owned by 744 go to SetDescrParam; rows
// owned by 222 go to SetVsValue with their param id. The separator row has param 0, and a null
// keyword ends the table.
constexpr CliParamDesc CliVsParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     744, 6, 0},
    {"LOG:",
     kResLogHelp,
     222, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     222, 7, 0},
    {"max-rvs:",
     "Maximum number of Rvs devices [1..16]",
     222, 8, 0},
    {"max-cam:",
     "Maximum number of Rvs cameras shareable between all\r\n"
     "           Rvs devices [0..80]",
     222, 9, 0},
    {"max-live:",
     "Maximum number of LIVE sessions [1..80]",
     222, 10, 0},
    {"TOS:",
     kResTosHelp,
     222, 11, 0},
    {"tcp-rwin:",
     "TCP receive window size [16384..2048000]",
     222, 22, 0},
    {"tcp-swin:",
     "TCP send window size [16384..2048000]",
     222, 23, 0},
    {"wdir:",
     "Directory where helper files are saved.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     222, 12, 0},
    {"storage-wdir:",
     "Working directory where the storage is saved.\r\n"
     "           Full path with drive letter ['E'..'Y'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"E:\\My dir\\\").",
     222, 13, 0},
    {kCliParamSeparator,
     "Camera \"SYS\" values ------------------------------------------------",
     222, 0, 0},
    {"STORAGE:",
     "Size in GiB of the camera storage [8..4000 GiB]\r\n"
     "           The value must be multiple of 4 GiB, or will it be rounded down.",
     222, 14, 0},
    {"REC-MAXAGE:",
     "Images older than this value are deleted [NOMAX, 0, 1..365 day].\r\n"
     "           When 0, the recording is disabled and only LIVE view is available.\r\n"
     "           When NOMAX, images are kept up to the storage limit.",
     222, 15, 0},
    {"IDLE-REC-INTERVAL:",
     "Time interval between images capture during non-alarm\r\n"
     "           periods (idle) [1..3600 s]",
     222, 16, 0},
    {"MIN-ALARM-DURATION:",
     "Minimal duration of high frequency recording when\r\n"
     "           the alarm condition is detected [10..3600 s]\r\n"
     "           It will be extended up to MAX-ALARM-DURATION if the alarm\r\n"
     "            condition is detected again during the ALARM-DURATION period.",
     222, 18, 0},
    {"MAX-ALARM-DURATION:",
     "Maximal duration of an alarm event [10..3600 s]",
     222, 19, 0},
    {"ALARM-HOLDOFF:",
     "If an alarm is terminated by MAX-ALARM-DURATION an holdoff\r\n"
     "           is introduced before the next alarm is allowed [0..3600 s]",
     222, 20, 0},
    {"LIVE-REC-DURATION:",
     "The maximum duration of LIVE mode recording\r\n"
     "           [10..3600 s]",
     222, 17, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Column positions and wrap widths for the lines of ShowVsParams.
constexpr uint32_t kIndent = 7;
constexpr uint32_t kWdirWrap = 12;
constexpr uint32_t kStorageDirWrap = 20;
constexpr uint32_t kSecondColumn = 32;
// Same code that VsCheckParam returns for a rounded storage size.
constexpr CfgError kStorageRounded = static_cast<CfgError>(376);

// These ids match the cases of VsCheckParam in vs_block.
enum VsParam : uint16_t {
    kLog = 6,
    kActive = 7,
    kMaxRvs = 8,
    kMaxCam = 9,
    kMaxLive = 10,
    kTos = 11,
    kWdir = 12,
    kStorageWdir = 13,
    kStorage = 14,
    kRecMaxAge = 15,
    kHoldoff = 20,
    kTcpRecvWindow = 22,
    kTcpSendWindow = 23,
};

CfgError SetU16(uint16_t port, uint16_t paramId, uint16_t value)
{
    uint32_t length = sizeof value;
    return PortSetParam(port, paramId, &value, &length);
}

// value is the text after the keyword. STORAGE is sent as plain GiB and the block check converts
// it to units.
CfgError SetVsValue(uint16_t port, uint16_t paramId, const char* value)
{
    uint16_t number = 0;
    switch (paramId) {
    case kLog: return CliSetResParamLog(port, paramId, value);
    case kActive: return CliSetResParamNoYes(port, paramId, value);
    case kMaxRvs:
    case kMaxCam:
    case kMaxLive: return CliSetResParamU8(port, paramId, value);
    case kTos: return IoSetPortQos(port, paramId, value);
    case kWdir:
    case kStorageWdir: return IoSetPortDir(port, paramId, value);
    case kStorage: return ValParseU16(value, &number) ? SetU16(port, paramId, number) : CFG_INVALID_VALUE;
    case kRecMaxAge:
        if (TxtEqualNoCase(value, "NOMAX"))
            return SetU16(port, paramId, kVsNoMax);
        // A non-number here gives out of range rather than invalid value.
        return ValParseU16(value, &number) ? SetU16(port, paramId, number) : CFG_OUT_OF_RANGE;
    case kTcpRecvWindow:
    case kTcpSendWindow: return CliSetResParamU32(port, paramId, value);
    default:
        // Covers the plain numbers 16 to 20, since 14 and 15 are handled above.
        if (paramId > kStorage && paramId <= kHoldoff)
            return CliSetResParamU16(port, paramId, value);
        return CFG_INVALID_PARAM_ID;
    }
}

}  // namespace

int CCliSession::SetVsParams(uint32_t type, uint32_t number)
{
    // The port is resolved once. If type or number does not fit 16 bits, or the lookup fails,
    // every value is sent to kPortNone.
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The copy is bounded one short of the scratch size to leave room for the terminator.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = CliFindParamRow(CliVsParamTable, scratchA);
        CfgError r = CFG_INVALID_PARAM_ID;
        // SetDescrParam is given &i, so it can consume more tokens.
        if (row && row->owner == type)
            r = SetDescrParam(type, number, &i);
        else if (row)
            r = SetVsValue(port, row->paramId, scratchA + std::strlen(row->keyword));
        // The value is already stored, so it is read back and named in GiB. STORAGE 10, for
        // example, reports the stored GiB figure rather than 10.
        if (r == kStorageRounded) {
            // The rounded value is stored; the message names it and ends the command.
            uint16_t units = 0;
            uint32_t size = sizeof units;
            PortGetParam(port, kStorage, &units, &size);
            char gib[16] = {};
            std::snprintf(gib, sizeof gib, "%u", static_cast<unsigned>(VsStorageGiB(units)));
            ReportNumberedResResult(type, number, static_cast<uint32_t>(r), gib);
            return 1;
        }
        // The first failing token is reported with its text, and the remaining tokens are not set.
        if (r != CFG_SUCCESS) {
            ReportNumberedResResult(type, number, static_cast<uint32_t>(r), scratchA);
            return 1;
        }
    }
    // 0 means every token was set.
    return 0;
}

bool CCliSession::ShowVsParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordVS r{};
    // A missing record is the only early exit, and both paths return false.
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    cIpQos qos{};
    std::memcpy(&qos, &r.p11, sizeof qos);
    char tos[16] = {};
    FmtQos(&qos, tos);
    // The first line lays out five fields; negative widths pad on the right.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -10)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -7)
        .AppendText("max-rvs:").AppendUIntWidth(r.p8, -6)
        .AppendText("TOS:").AppendTextWidth(tos, -7)
        .AppendText("tcp-rwin:").AppendUInt(r.p22)
        .AppendNewline();
    out.AppendSpaces(kSecondColumn).AppendText("max-cam:").AppendUIntWidth(r.p9, -17)
        .AppendText("tcp-swin:").AppendUInt(r.p23).AppendNewline();
    out.AppendSpaces(kSecondColumn).AppendText("max-live:").AppendUIntWidth(r.p10, -4).AppendNewline();
    IoAppendDirLine(out, "wdir:", r.p12, sizeof r.p12, kWdirWrap, scratchB, sizeof scratchB);
    IoAppendDirLine(out, "storage-wdir:", r.p13, sizeof r.p13, kStorageDirWrap, scratchB, sizeof scratchB);
    out.AppendSpaces(kIndent).AppendText("-- Camera \"SYS\" values ").AppendRepeat('-', 49).AppendNewline();
    char storage[16] = {};
    // Storage is shown in GiB, converted back from the stored units.
    std::snprintf(storage, sizeof storage, "%u GiB", static_cast<unsigned>(VsStorageGiB(r.p14)));
    // Eight bytes hold "NOMAX" or any day count up to 365.
    char maxAge[8] = {};
    if (r.p15 == kVsNoMax)
        std::snprintf(maxAge, sizeof maxAge, "NOMAX");
    else
        std::snprintf(maxAge, sizeof maxAge, "%u", static_cast<unsigned>(r.p15));
    out.AppendSpaces(kIndent)
        .AppendText("STORAGE:").AppendTextWidth(storage, -17)
        .AppendText("REC-MAXAGE:").AppendTextWidth(maxAge, -14)
        .AppendText("IDLE-REC-INTERVAL:").AppendUInt(r.p16)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("MIN-ALARM-DURATION:").AppendUIntWidth(r.p18, -6)
        .AppendText("MAX-ALARM-DURATION:").AppendUIntWidth(r.p19, -6)
        .AppendText("ALARM-HOLDOFF:").AppendUInt(r.p20)
        .AppendNewline();
    // LIVE-REC-DURATION (p17) is printed last, after the alarm values, though its id comes before
    // theirs.
    out.AppendSpaces(kIndent).AppendText("LIVE-REC-DURATION:").AppendUInt(r.p17).AppendNewline();
    return false;
}
