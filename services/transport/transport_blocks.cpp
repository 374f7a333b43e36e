// Defaults and value checks of the Tcp, Udp, UPnPC and UPnPS port blocks,
// and the port blocks that hold a local UDP port.
#include "services/transport/transport_blocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/text/keyword_sets.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "lists/list_service.h"
#include "services/common/port_checks.h"
#include "services/srv_service.h"

namespace {

// ClearRecord writes these codes into each record head, and the checks pass them to
// SrvCheckPortHead.
constexpr uint16_t kTcpType = 642;
constexpr uint16_t kUdpType = 643;
constexpr uint16_t kUpnpcType = 739;
constexpr uint16_t kUpnpsType = 740;

// kWindowDefault is both the default and the lowest accepted value of every UPnP window parameter;
// kUpnpPort is the default of the client's p13 and the server's p12 and p13.
constexpr uint16_t kUpnpPort = 1900;
constexpr uint32_t kWindowDefault = 16384;
constexpr uint32_t kWindowMax = 2048000;
constexpr uint32_t kWdirMax = 128;
constexpr char kUpnpsWdir[] = "C:\\APP\\UPNP\\";

// Block codes of the ports that hold a local UDP port.
constexpr uint16_t kLocalUdpBlocks[] = {174, 195, 227, 170, 208, 147, 159, 235, 197, 154,
                                        155, 157, 204, 201, 202, 211, 225, 143, 182, 199};

// Item types of the lists a source list may name: IP, IR, RU, MR.
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};

void InitHead(CPortRecordHead& head, uint16_t type)
{
    head.resType = type;
    head.resNumber = 0;
    head.lowerPort = kPortNone;
    head.active = 1;
    head.logMask = 0;
}

// Clears the record but its port index and writes the head defaults.
template <class Rec>
void ClearRecord(Rec* record, uint16_t type)
{
    // The port index is saved before the memset and restored after it, so it survives the clear.
    // Every other field starts at zero before InitHead.
    const uint16_t index = record->head.portIndex;
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    record->head.portIndex = index;
    InitHead(record->head, type);
}

cIpQos DefaultQos()
{
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    return qos;
}

// Parameters 7 to 11, which the UPnP client and server share.
template <class Rec>
void InitUpnpHead(Rec* record, uint16_t type)
{
    // Clearing first keeps zero in every field from 12 up that the caller does not set.
    ClearRecord(record, type);
    record->p7 = 1;
    record->p8 = kPortNone;
    record->p9 = kPortNone;
    record->p10 = 5;
    const cIpQos qos = DefaultQos();
    // p11 receives the raw bytes of a QoS whose precedence and TOS are both 0.
    std::memcpy(&record->p11, &qos, sizeof qos);
}

CfgError InRange(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

CfgError PortRef(uint32_t value)
{
    return value < kPortSlotCount || value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// A short input fills only the first bytes, and the rest of the QoS stays zero when ValQosIsValid
// judges it.
CfgError Qos(const void* data, uint32_t length)
{
    cIpQos qos{};
    std::memcpy(&qos, data, std::min<uint32_t>(length, sizeof qos));
    return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// The checks of the parameters that the UPnP client and server share (the
// head and 7 to 11); 0 for the others.
CfgError CheckUpnpShared(uint16_t paramId, const void* data, uint32_t length, uint16_t type)
{
    // Both callers handle their ids from 12 up before delegating here.
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (paramId) {
    case 7: return NoYes(value);
    case 8:
    case 9: return PortRef(value);
    case 10: return InRange(value, 1, 255);
    case 11: return Qos(data, length);
    // Head ids up to 6 get the shared head check, where the lower port may be a slot index or
    // none.
    default: return paramId <= 6 ? SrvCheckPortHead(paramId, value, type, SrvLowerPort::IndexOrNone) : CFG_SUCCESS;
    }
}

// A directory path stored in a 129-byte field, read up to its NUL.
CfgError DirPath(const void* data, uint32_t length)
{
    // At most 129 bytes go into this 130-byte buffer, so the text always ends in NUL. Unlike the
    // SSL CERT-PATH, a root directory is refused.
    char text[kWdirMax + 2] = {};
    std::memcpy(text, data, std::min<uint32_t>(length, kWdirMax + 1));
    return ValCheckDirPathNotRoot(text, kWdirMax);
}

}  // namespace

// ---- Records ----

void TcpInitRecord(CPortRecordTCP* record)
{
    if (!record)
        return;
    ClearRecord(record, kTcpType);
    // The defaults fall inside ValidateParam's ranges: 1452 in 536..1460, 30 in 0..50 and 6 in
    // 0..1024.
    record->p7 = 1452;
    record->p8 = 30;
    record->p9 = 6;
}

void UdpInitRecord(CPortRecordUDP* record)
{
    if (!record)
        return;
    ClearRecord(record, kUdpType);
    // 3000 and 20 are the lowest values CheckParam accepts for ids 7 and 8.
    record->p7 = 3000;
    record->p8 = 20;
    record->p9 = 1;
}

void UpnpcInitRecord(CPortRecordUPNPC* record)
{
    if (!record)
        return;
    InitUpnpHead(record, kUpnpcType);
    // p13 is set only here, since ValidateParam answers read-only to any write of it.
    record->p12 = 4;
    record->p13 = kUpnpPort;
    record->p14 = kWindowDefault;
    record->p15 = kWindowDefault;
}

void UpnpsInitRecord(CPortRecordUPNPS* record)
{
    if (!record)
        return;
    InitUpnpHead(record, kUpnpsType);
    record->p12 = kUpnpPort;
    record->p13 = kUpnpPort;
    record->p14 = 1800;
    // The path is copied without its NUL, so the terminator comes from the cleared field. p16 and
    // p17 keep the zero left by the clear.
    std::memcpy(record->p15, kUpnpsWdir, sizeof kUpnpsWdir - 1);
    record->p18 = kWindowDefault;
    record->p19 = kWindowDefault;
}

// ---- Tcp ----

CfgError CConfBlockTCP::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    TcpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockTCP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7: return InRange(value, 536, 1460);
    case 8: return InRange(value, 0, 50);
    case 9: return InRange(value, 0, 1024);
    default: return SrvCheckPortHead(paramId, value, kTcpType, SrvLowerPort::NoneOnly);
    }
}

// ---- Udp ----

CfgError CConfBlockUDP::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    UdpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockUDP::CheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    // Pointers, id and length are all checked before ValueOf reads the data. A value longer than
    // the parameter's field is refused rather than read.
    if (!data || !length)
        return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc)
        return CFG_INVALID_PARAM_ID;
    if (*length > desc->length)
        return CFG_INVALID_LENGTH;
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7: return InRange(value, 3000, 65535);
    case 8: return InRange(value, 20, 100);
    case 9: return NoYes(value);
    default: return SrvCheckPortHead(paramId, value, kUdpType, SrvLowerPort::NoneOnly);
    }
}

CfgError CConfBlockUDP::ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length)
{
    return CheckParam(instance, paramId, data, length);
}

int UdpParseParamText(uint16_t paramId, const char* text, void* out, uint32_t* length)
{
    // A null text is reported as an invalid value before the output pointers are looked at.
    if (!text)
        return CFG_INVALID_VALUE;
    if (!out || !length)
        return CFG_INVALID_POINTER;
    const uint16_t width = CConfBlockUDP::ParamLength(paramId);
    // A zero width means the block has no such parameter. Ids outside 6..9 are refused even when
    // the block knows them.
    if (width == 0 || paramId < 6 || paramId > 9)
        return CFG_INVALID_PARAM_ID;
    // The output must hold the full field width before anything is written to it.
    if (*length < width)
        return CFG_INVALID_LENGTH;
    int r = CFG_SUCCESS;
    switch (paramId) {
    case 6: {
        uint8_t mask = 0;
        r = KwParseLogMask(0, text, &mask);
        if (r == CFG_SUCCESS)
            std::memcpy(out, &mask, sizeof mask);
        break;
    }
    // Parsing applies no range, so 100 parses for id 7 although CheckParam accepts only
    // 3000..65535.
    case 7: {
        uint16_t v = 0;
        if (!ValParseU16(text, &v))
            return CFG_INVALID_VALUE;
        std::memcpy(out, &v, sizeof v);
        break;
    }
    case 8: {
        uint8_t v = 0;
        if (!ValParseU8(text, &v))
            return CFG_INVALID_VALUE;
        std::memcpy(out, &v, sizeof v);
        break;
    }
    // Only id 9 reaches this case, and it takes a NO/YES keyword.
    default: {
        uint8_t v = 0;
        r = KwParseNoYes(text, &v);
        if (r == CFG_SUCCESS)
            std::memcpy(out, &v, sizeof v);
        break;
    }
    }
    if (r == CFG_SUCCESS)
        *length = width;
    return r;
}

bool UdpBlockHasLocalPort(uint16_t blockCode)
{
    // This is a linear search over the 20 codes, and any code not listed answers false.
    return std::find(std::begin(kLocalUdpBlocks), std::end(kLocalUdpBlocks), blockCode) != std::end(kLocalUdpBlocks);
}

// ---- UPnP client and server ----

CfgError CConfBlockUPNPC::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    UpnpcInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockUPNPC::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 12: return InRange(value, 1, 20);
    // Id 13 can never be written, so its value comes only from UpnpcInitRecord.
    case 13: return CFG_READ_ONLY;
    case 14:
    case 15: return InRange(value, kWindowDefault, kWindowMax);
    default: return CheckUpnpShared(paramId, data, *length, kUpnpcType);
    }
}

CfgError CConfBlockUPNPS::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    UpnpsInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockUPNPS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 12:
    case 13: return CFG_READ_ONLY;
    case 14: return InRange(value, 60, 36000);
    case 15: return DirPath(data, *length);
    case 16: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 17:
        // The check gets the p17 currently stored in record 0 and the new value, and allows only
        // the four item types in kSourceListTypes.
        return SrvChangeListRef(Rec0().p17, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 18:
    case 19: return InRange(value, kWindowDefault, kWindowMax);
    // Ids not listed here, the head and 7..11, fall to the checks the client and server share.
    default: return CheckUpnpShared(paramId, data, *length, kUpnpsType);
    }
}
