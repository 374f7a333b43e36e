// The multi-function interface, its temperature device, the system control
// device, the local PAD and the Lua scripting service: defaults and value
// checks of their port blocks, and their S P and D P.
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/result_codes.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_display_rows.h"
#include "hardware/io/io_port_head.h"

namespace {

// Sets up and checks the configuration blocks of five resources, and serves their S P and D P
// commands. Each CConfBlock class resets its record for its resource type, then writes its own
// defaults, and checks one value per paramId, handing the fields it does not treat itself to
// IoCheckPortHead. The MF, SYSCTL and LUA commands run the generic SetResParamsByRows and
// ShowResParamRows from the row, setter and display tables here. LPAD and MFTEMP set values
// through ApplyTokens with their own lambdas, because LPAD rows carry no owner or paramId and
// MFTEMP keeps the five sensors of one kind in a single array.
constexpr uint16_t kMfType = 737;
constexpr uint16_t kMfTempType = 742;
constexpr uint16_t kSysCtlType = 743;
constexpr uint16_t kLPadType = 584;
constexpr uint16_t kLuaType = 554;
// The port constants own the LOG and value rows of the tables below, and the type constants own
// their DESCR rows; LPAD has no port constant, and its rows use 0.
constexpr uint16_t kMfPort = 175;
constexpr uint16_t kMfTempPort = 220;
constexpr uint16_t kSysCtlPort = 221;
constexpr uint16_t kLuaPort = 226;

// Sensor count of the temperature device: the number of bytes handled in each of the p8, p9 and
// p10 arrays.
constexpr uint32_t kSensors = 5;
// Stored in place of a temperature to mark a sensor as NOT-USED; it is never valid as a
// hysteresis.
constexpr uint8_t kNotUsed = 255;
// paramIds of the optimal, alarm and hysteresis arrays, matching the S<n>-OPT, -ALARM and -HYST
// rows.
constexpr uint16_t kOptimal = 8;
constexpr uint16_t kAlarm = 9;
constexpr uint16_t kHysteresis = 10;


// The only PS values CConfBlockLPAD accepts. A value inside the help's 16..2048 that is not
// listed, such as 100, fails with CFG_INVALID_VALUE.
constexpr uint16_t kPacketSizes[] = {16, 32, 64, 128, 256, 512, 1024, 2048};

// Accepts only 0 and 1. InRange is inclusive at both ends, so InRange(0, 0, 10) and InRange(10, 0,
// 10) both pass.
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }
CfgError InRange(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// A new array of the temperatures of the five sensors: each in its range,
// and the optimal and alarm temperatures of a sensor that uses both kept
// apart by the hysteresis (18), against the stored other two arrays.
CfgError CheckTemperatures(const CPortRecordMFTEMP& stored, uint16_t paramId, const void* data, uint32_t length)
{
    // next starts as the stored array of the kind being set and is then overwritten by up to five
    // bytes of data, so shorter data keeps the stored tail.
    uint8_t next[kSensors] = {};
    const uint8_t* current = paramId == kOptimal ? stored.p8 : paramId == kAlarm ? stored.p9 : stored.p10;
    std::memcpy(next, current, kSensors);
    std::memcpy(next, data, length < kSensors ? length : kSensors);
    // Range step: optimal must be 25..75 or 255, alarm 30..80 or 255, and hysteresis 1..10 with
    // 255 refused. The first bad byte ends the check with CFG_OUT_OF_RANGE.
    for (uint8_t v : next) {
        const bool ok = paramId == kOptimal  ? v == kNotUsed || (v >= 25 && v <= 75)
                        : paramId == kAlarm  ? v == kNotUsed || (v >= 30 && v <= 80)
                                             : v >= 1 && v <= 10;
        if (!ok)
            return CFG_OUT_OF_RANGE;
    }
    // Pair step: each sensor takes the new value for the kind being set and the stored values for
    // the other two. A sensor with either temperature NOT-USED is skipped, so the default record
    // passes.
    for (uint32_t s = 0; s < kSensors; ++s) {
        const int optimal = paramId == kOptimal ? next[s] : stored.p8[s];
        const int alarm = paramId == kAlarm ? next[s] : stored.p9[s];
        const int hyst = paramId == kHysteresis ? next[s] : stored.p10[s];
        if (optimal == kNotUsed || alarm == kNotUsed)
            continue;
        // With stored alarm 60 and hysteresis 5, optimal 55 conflicts (55 >= 55) and 54 passes.
        // With stored optimal 50 and hysteresis 5, alarm 55 passes (55 < 55 is false) and 54
        // conflicts. A new hysteresis conflicts when either test holds.
        const bool conflict = paramId == kOptimal ? optimal >= alarm - hyst
                              : paramId == kAlarm ? alarm < optimal + hyst
                                                  : optimal >= alarm - hyst || alarm < optimal + hyst;
        if (conflict)
            return kConflict;
    }
    return CFG_SUCCESS;
}

// Display rows hold the paramId, a second column, the label, the field width, an optional
// formatter and a final flag that is 1 only on each table's last row. In kLuaRows the second
// column is 2 on the rows kLuaSetters stores as U16 and 1 on those it stores as U8.
constexpr CliParamDisplayRow kMfRows[] = {
    {6, 1, "LOG:", -8, nullptr, 1},
};
constexpr CliParamDisplayRow kSysCtlRows[] = {
    {6, 1, "LOG:", -10, nullptr, 0},
    {7, 1, "ACT:", -5, IoNoYesText, 1},
};
constexpr CliParamDisplayRow kMfTempRows[] = {
    {6, 1, "LOG:", -10, nullptr, 0},
    {7, 1, "ACT:", -5, IoNoYesText, 1},
};
// LPAD shows MCAU (7) and ps (8), the paramIds that SetLPadParams writes for rows 1 and 2.
constexpr CliParamDisplayRow kLPadRows[] = {
    {7, 1, "MCAU:", -5, IoNoYesText, 0},
    {8, 2, "ps:", 0, nullptr, 1},
};
constexpr CliParamDisplayRow kLuaRows[] = {
    {7, 2, "tcp-locport:", -7, nullptr, 0},
    {8, 1, "sesnum:", -7, nullptr, 0},
    {9, 2, "KEEPALIVE:", -7, nullptr, 0},
    {10, 1, "DT:", 0, nullptr, 1},
};

using K = CliResSetKind;
// Setter kinds per paramId for the tables that go through SetResParamsByRows. MFTEMP and LPAD have
// none, because their lambdas set the values directly.
constexpr CliResParamSetter kMfSetters[] = {{6, K::Log}};
constexpr CliResParamSetter kSysCtlSetters[] = {{6, K::Log}, {7, K::NoYes}};
// tcp-locport and KEEPALIVE are written as 16 bits, sesnum and DT as one byte.
constexpr CliResParamSetter kLuaSetters[] = {{7, K::U16}, {8, K::U8}, {9, K::U16}, {10, K::U8}};

// The tokens of S P walked against the rows; each matched token goes to
// apply(row index, value, token index). The first failure is reported with
// the token and ends the walk (1); 0 when every token was applied.
template <class Apply>
int ApplyTokens(CCliSession& s, uint32_t type, uint32_t number, const CliParamDesc* rows, Apply apply)
{
    // Same port lookup as the I/O set loops: a type or number wider than 16 bits, or a failed
    // lookup, leaves kPortNone for apply.
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    for (uint32_t i = s.cursor; i < s.tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = s.Token(i);
        const size_t length = strnlen(token, sizeof s.scratchA - 1);
        std::memcpy(s.scratchA, token, length);
        s.scratchA[length] = '\0';
        const CliParamDesc* row = CliFindParamRow(rows, s.scratchA);
        // No owner test happens here. apply gets the row's position in the table, the text after
        // the matched keyword and the loop index by address, and decides the target itself.
        const CfgError r = row ? apply(port, static_cast<uint32_t>(row - rows), s.scratchA + std::strlen(row->keyword), &i)
                               : CFG_INVALID_PARAM_ID;
        if (r != CFG_SUCCESS)
            return s.ReportResResult(static_cast<uint32_t>(r), port, s.scratchA);
    }
    return 0;
}

}  // namespace

constexpr CliParamDesc CliMfParamTable[] = {
    {"DESCR:", kResDescrHelp, kMfType, 6, 0},
    {"LOG:", kResLogHelp, kMfPort, 6, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// All five sensors share paramIds 8, 9 and 10. The array element a token addresses comes from the
// S<n>- prefix of the token in SetMfTempParams, not from the row.
constexpr CliParamDesc CliMfTempParamTable[] = {
    {"DESCR:", kResDescrHelp, kMfTempType, 6, 0},
    {"LOG:", kResLogHelp, kMfTempPort, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kMfTempPort, 7, 0},
    {"S1-OPT-TEMP:", "  Sensor 1, Optimal temperature [NOT-USED, 25..75 Celsius degrees]", kMfTempPort, 8, 0},
    {"S1-ALARM-TEMP:", "Sensor 1, Alarm temperature [NOT-USED, 30..80 Celsius degrees]", kMfTempPort, 9, 0},
    {"S1-HYST-TEMP:", " Sensor 1, Hysteresis temperature [1..10 Celsius degree]", kMfTempPort, 10, 0},
    {"S2-OPT-TEMP:", "  Sensor 2, Optimal temperature [NOT-USED, 25..75 Celsius degrees]", kMfTempPort, 8, 0},
    {"S2-ALARM-TEMP:", "Sensor 2, Alarm temperature [NOT-USED, 30..80 Celsius degrees]", kMfTempPort, 9, 0},
    {"S2-HYST-TEMP:", " Sensor 2, Hysteresis temperature [1..10 Celsius degree]", kMfTempPort, 10, 0},
    {"S3-OPT-TEMP:", "  Sensor 3, Optimal temperature [NOT-USED, 25..75 Celsius degrees]", kMfTempPort, 8, 0},
    {"S3-ALARM-TEMP:", "Sensor 3, Alarm temperature [NOT-USED, 30..80 Celsius degrees]", kMfTempPort, 9, 0},
    {"S3-HYST-TEMP:", " Sensor 3, Hysteresis temperature [1..10 Celsius degree]", kMfTempPort, 10, 0},
    {"S4-OPT-TEMP:", "  Sensor 4, Optimal temperature [NOT-USED, 25..75 Celsius degrees]", kMfTempPort, 8, 0},
    {"S4-ALARM-TEMP:", "Sensor 4, Alarm temperature [NOT-USED, 30..80 Celsius degrees]", kMfTempPort, 9, 0},
    {"S4-HYST-TEMP:", " Sensor 4, Hysteresis temperature [1..10 Celsius degree]", kMfTempPort, 10, 0},
    {"S5-OPT-TEMP:", "  Sensor 5, Optimal temperature [NOT-USED, 25..75 Celsius degrees]", kMfTempPort, 8, 0},
    {"S5-ALARM-TEMP:", "Sensor 5, Alarm temperature [NOT-USED, 30..80 Celsius degrees]", kMfTempPort, 9, 0},
    {"S5-HYST-TEMP:", " Sensor 5, Hysteresis temperature [1..10 Celsius degree]", kMfTempPort, 10, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc CliSysCtlParamTable[] = {
    {"DESCR:", kResDescrHelp, kSysCtlType, 6, 0},
    {"LOG:", kResLogHelp, kSysCtlPort, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kSysCtlPort, 7, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Rows without owner: the handler knows them by their position.
constexpr CliParamDesc CliLPadParamTable[] = {
    {"DESCR:", kResDescrHelp, 0, 0, 0},
    {"MCAU:", "Force cause 0x00 in clear packets [NO, YES]", 0, 0, 0},
    {"PS:", "Default packet size [16..2048 bytes]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// There is no LOG row: the Lua paramIds start at 7 and match kLuaSetters one to one.
constexpr CliParamDesc CliLuaParamTable[] = {
    {"DESCR:", kResDescrHelp, kLuaType, 6, 0},
    {"tcp-locport:", "Local TCP port number [1..65535]", kLuaPort, 7, 0},
    {"sesnum:", "Number of TCP sessions [0..10]", kLuaPort, 8, 0},
    {"KEEPALIVE:", "Keepalive time-out [0..65535 sec.]", kLuaPort, 9, 0},
    {"DT:", "Inactivity disconnect time-out [0..255 min.]", kLuaPort, 10, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ---- Blocks ----

CfgError CConfBlockMF::SetDefaults(uint32_t instance) { return ResetRecord(instance, kMfType); }

// Every paramId of the MF block goes to IoCheckPortHead with the MF type, false and
// CFG_INVALID_VALUE as the error.
CfgError CConfBlockMF::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    return IoCheckPortHead(paramId, ValueOf(data, *length), kMfType, false, CFG_INVALID_VALUE);
}

// Resets the record and switches ACT (p7) on. If the reset fails, its error is returned and p7 is
// not written.
CfgError CConfBlockSYSCTL::SetDefaults(uint32_t instance)
{
    const CfgError r = ResetRecord(instance, kSysCtlType);
    if (r == CFG_SUCCESS)
        Rec0().p7 = 1;
    return r;
}

// ACT must be 0 or 1; every other id goes to the shared head check.
CfgError CConfBlockSYSCTL::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    if (paramId == 7)
        return NoYes(value);
    return IoCheckPortHead(paramId, value, kSysCtlType, false, CFG_INVALID_VALUE);
}

// Defaults are log mask 3, ACT on, every optimal and alarm temperature NOT-USED, and every
// hysteresis 5. These values pass CheckTemperatures: 5 lies inside 1..10, and sensors with
// NOT-USED temperatures skip the conflict test.
CfgError CConfBlockMFTEMP::SetDefaults(uint32_t instance)
{
    const CfgError r = ResetRecord(instance, kMfTempType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordMFTEMP& rec = Rec0();
    rec.head.logMask = 3;
    rec.p7 = 1;
    std::memset(rec.p8, kNotUsed, sizeof rec.p8);
    std::memset(rec.p9, kNotUsed, sizeof rec.p9);
    std::memset(rec.p10, 5, sizeof rec.p10);
    return CFG_SUCCESS;
}

CfgError CConfBlockMFTEMP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    // The three temperature ids go to CheckTemperatures with the raw data and length, checked as
    // five bytes against the stored record rather than as one value.
    if (paramId >= kOptimal && paramId <= kHysteresis)
        return CheckTemperatures(Rec0(), paramId, data, *length);
    const uint32_t value = ValueOf(data, *length);
    if (paramId == 7)
        return NoYes(value);
    return IoCheckPortHead(paramId, value, kMfTempType, false, CFG_INVALID_VALUE);
}

// Resets the record and sets the default packet size to 128, one of kPacketSizes.
CfgError CConfBlockLPAD::SetDefaults(uint32_t instance)
{
    const CfgError r = ResetRecord(instance, kLPadType);
    if (r == CFG_SUCCESS)
        Rec0().p8 = 128;
    return r;
}

CfgError CConfBlockLPAD::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7: return NoYes(value);
    // PS must equal one of the eight sizes exactly.
    case 8:
        for (uint16_t size : kPacketSizes)
            if (value == size)
                return CFG_SUCCESS;
        return CFG_INVALID_VALUE;
    default: return IoCheckPortHead(paramId, value, kLPadType, false, CFG_INVALID_VALUE);
    }
}

// Defaults are local TCP port 8888, one session and keepalive 60; DT keeps whatever ResetRecord
// left.
CfgError CConfBlockLUA::SetDefaults(uint32_t instance)
{
    const CfgError r = ResetRecord(instance, kLuaType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordLUA& rec = Rec0();
    rec.p7 = 8888;
    rec.p8 = 1;
    rec.p9 = 60;
    return CFG_SUCCESS;
}

// The local port (1..65535) and the session count (0..10) are checked here with CFG_OUT_OF_RANGE.
// KEEPALIVE and DT go to IoCheckPortHead, the only call in this file that passes true, with
// CFG_OUT_OF_RANGE as its error.
CfgError CConfBlockLUA::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7: return InRange(value, 1, 65535);
    case 8: return InRange(value, 0, 10);
    default: return IoCheckPortHead(paramId, value, kLuaType, true, CFG_OUT_OF_RANGE);
    }
}

// ---- Commands ----

int CCliSession::SetMfParams(uint32_t type, uint32_t number)
{
    // SetMfParams, SetSysCtlParams and SetLuaParams differ only in the row and setter tables they
    // pass. The matching Show methods print their display rows in one call and return false.
    return SetResParamsByRows(type, number, CliMfParamTable, kMfSetters, std::size(kMfSetters));
}

bool CCliSession::ShowMfParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    ShowResParamRows(type, number, kMfRows, std::size(kMfRows));
    return false;
}

int CCliSession::SetSysCtlParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliSysCtlParamTable, kSysCtlSetters, std::size(kSysCtlSetters));
}

bool CCliSession::ShowSysCtlParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    ShowResParamRows(type, number, kSysCtlRows, std::size(kSysCtlRows));
    return false;
}

int CCliSession::SetLuaParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliLuaParamTable, kLuaSetters, std::size(kLuaSetters));
}

bool CCliSession::ShowLuaParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    ShowResParamRows(type, number, kLuaRows, std::size(kLuaRows));
    return false;
}

int CCliSession::SetLPadParams(uint32_t type, uint32_t number)
{
    // Rows are told apart by position. Row 0 is DESCR, and row 1 (MCAU) is stored as paramId 7.
    // Any other row, that is PS, is stored as paramId 8 after a 16-bit parse.
    return ApplyTokens(*this, type, number, CliLPadParamTable,
                       [&](uint16_t port, uint32_t row, const char* value, uint32_t* token) -> CfgError {
                           switch (row) {
                           case 0: return SetDescrParam(type, number, token);
                           case 1: return CliSetResParamNoYes(port, 7, value);
                           default: return CliSetResParamU16(port, 8, value);
                           }
                       });
}

bool CCliSession::ShowLPadParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    ShowResParamRows(type, number, kLPadRows, std::size(kLPadRows));
    return false;
}

int CCliSession::SetMfTempParams(uint32_t type, uint32_t number)
{
    return ApplyTokens(*this, type, number, CliMfTempParamTable,
                       [&](uint16_t port, uint32_t row, const char* value, uint32_t* token) -> CfgError {
                           // The DESCR row is recognised by its owner matching type, and LOG (6)
                           // and ACT (7) are single values. Every other row is a temperature,
                           // whose paramId picks the array.
                           const uint16_t id = CliMfTempParamTable[row].paramId;
                           if (CliMfTempParamTable[row].owner == type)
                               return SetDescrParam(type, number, token);
                           if (id == 6)
                               return CliSetResParamLog(port, id, value);
                           if (id == 7)
                               return CliSetResParamNoYes(port, id, value);
                           // Temperature step: the whole five-byte array is read first, one
                           // element is replaced, and the whole array is written back, so the
                           // other four sensors keep their values.
                           uint8_t values[kSensors] = {};
                           uint32_t length = sizeof values;
                           CfgError r = static_cast<CfgError>(PortGetParam(port, id, values, &length));
                           if (r != CFG_SUCCESS)
                               return r;
                           const char* text = Token(*token);
                           // The sensor comes from the raw token, e.g. S3-ALARM-TEMP:70 gives
                           // index 2. A token that does not start with S or s, a digit 1..5 and
                           // '-' is refused.
                           if ((text[0] != 'S' && text[0] != 's') || text[1] < '1' || text[1] > '5' || text[2] != '-')
                               return CFG_INVALID_PARAM_ID;
                           uint8_t v = 0;
                           // NOT-USED, compared without case, is accepted only for optimal and
                           // alarm. A numeric 255 for them is refused with CFG_OUT_OF_RANGE, so
                           // the marker can be set only by name.
                           if (id != kHysteresis && TxtEqualNoCase(value, "NOT-USED"))
                               v = kNotUsed;
                           else if (!ValParseU8(value, &v))
                               return CFG_INVALID_VALUE;
                           else if (id != kHysteresis && v == kNotUsed)
                               return CFG_OUT_OF_RANGE;
                           values[text[1] - '1'] = v;
                           // length is set again because PortGetParam received it by address and
                           // may have changed it.
                           length = sizeof values;
                           return static_cast<CfgError>(PortSetParam(port, id, values, &length));
                       });
}

// Prints LOG and ACT, looks the port up again, then prints one line per sensor with its optimal,
// alarm and hysteresis values. The first two are in fields of 10, and 255 is shown as NOT-USED. A
// failed lookup or read stops after the common rows; false is returned either way.
bool CCliSession::ShowMfTempParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    ShowResParamRows(type, number, kMfTempRows, std::size(kMfTempRows));
    uint16_t port = kPortNone;
    CPortRecordMFTEMP rec{};
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &rec, sizeof rec) != CFG_SUCCESS)
        return false;
    const auto temperature = [this](uint8_t value) -> cTextStream& {
        if (value == kNotUsed)
            return out.AppendTextWidth("NOT-USED", -10);
        return out.AppendUIntWidth(value, -10);
    };
    for (uint32_t s = 0; s < kSensors; ++s) {
        const uint32_t n = s + 1;
        out.AppendSpaces(7).AppendChar('S').AppendUInt(n).AppendText("-OPT-TEMP:");
        temperature(rec.p8[s]).AppendChar('S').AppendUInt(n).AppendText("-ALARM-TEMP:");
        temperature(rec.p9[s]).AppendChar('S').AppendUInt(n).AppendText("-HYST-TEMP:");
        out.AppendUInt(rec.p10[s]).AppendNewline();
    }
    return false;
}
