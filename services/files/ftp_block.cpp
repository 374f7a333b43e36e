// The Ftp port block: its defaults and value checks, and the FTP access
// lookup over the rights tables.
#include <cstring>
#include <iterator>

#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "services/common/port_checks.h"
#include "services/files/vpath_tables.h"
#include "services/srv_service.h"
#include "users/user_service.h"

namespace {

// Sets up and checks the stored record of the Ftp port block. FtpInitRecord writes the defaults,
// and SetDefaults applies them to the single instance 0. CheckParam checks the pointers and the
// length against ParamLength, then the value through CheckValue. ValidateParam runs the same value
// rules against the stored record: max-cli must stay at or above max-ssl-cli, and a source list
// change goes through SrvChangeListRef. FtpCheckAccess hands path access to the shared virtual
// path lookup over the FTP tables.
constexpr uint16_t kFtpType = 652;
constexpr uint32_t kWindowMin = 16384;
constexpr uint32_t kWindowMax = 2048000;

// Item types of the lists a source list may name: IP, IR, RU, MR.
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};

// Both bounds are inclusive: with 1..255, both 1 and 255 pass, while 0 and 256 are out of range.
CfgError InRange(uint32_t value, uint32_t low, uint32_t high) {
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

// The value rule of a parameter, without side effects.
CfgError CheckValue(uint16_t id, const void* data, uint32_t length) {
    // The number is read once for every id; the QoS and home-directory cases read the raw bytes
    // instead.
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 7:
    case 17:
    case 20:
    case 21:
    case 24:
    case 25: return NoYes(value);
    case 8:
    case 18:
    case 19: return InRange(value, 1, 255);
    case 9:
    case 10:
    case 12: return InRange(value, 1, 65535);
    case 11:
    case 22:
    case 23: return InRange(value, 0, 255);
    case 13: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 14: return SrvCheckListRef(value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 15:
    case 16: return InRange(value, 30, 3600);
    case 26: {
        cIpQos qos{};
        // A shorter value leaves the rest of qos zeroed instead of reading past data.
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 27: {
        // At most 129 bytes go into 130, so the last byte stays NUL even when the stored field has
        // no terminator.
        char text[130] = {};
        std::memcpy(text, data, length < 129 ? length : 129);
        return UserIsValidHomeDir(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 28:
    case 29: return InRange(value, kWindowMin, kWindowMax);
    // Ids up to 6 are the port head, checked against the Ftp type; any other id not listed passes.
    default: return id <= 6 ? SrvCheckPortHead(id, value, kFtpType, SrvLowerPort::SlotOrNone) : CFG_SUCCESS;
    }
}

}  // namespace

void FtpInitRecord(CPortRecordFTPSRV* record) {
    if (!record) return;
    const uint16_t index = record->head.portIndex;
    // portIndex is saved before the record is zeroed and put back after, so a reset keeps the
    // port's slot.
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    record->head.portIndex = index;
    record->head.resType = kFtpType;
    record->head.lowerPort = kPortNone;
    record->head.active = 1;
    record->p7 = 1;
    record->p8 = 4;
    record->p9 = 21;
    record->p10 = 20;
    record->p12 = 32000;
    record->p15 = 60;
    record->p16 = 300;
    record->p17 = 1;
    record->p18 = 4;
    record->p19 = 5;
    record->p20 = 1;
    record->p23 = 2;
    record->p25 = 1;
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    std::memcpy(&record->p26, &qos, sizeof qos);
    // Both data windows default to 65535, inside the 16384..2048000 range that CheckValue enforces
    // for ids 28 and 29.
    record->p28 = 65535;
    record->p29 = 65535;
}

CfgError CConfBlockFTPSRV::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    FtpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockFTPSRV::CheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint16_t width = ParamLength(paramId);
    // A width of 0 marks an id the block does not know; a value shorter than the width is accepted
    // and read by ValueOf from the bytes given.
    if (width == 0) return CFG_INVALID_PARAM_ID;
    if (*length > width) return CFG_INVALID_LENGTH;
    return CheckValue(paramId, data, *length);
}

CfgError CConfBlockFTPSRV::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const CPortRecordFTPSRV& rec = Rec0();
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 8:
        // max-cli and max-ssl-cli bound each other; an unchanged value passes.
        if (value == rec.p8) return CFG_SUCCESS;
        if (const CfgError e = CheckValue(paramId, data, *length)) return e;
        // Example: with max-ssl-cli stored as 2, max-cli 1 conflicts and 2 or more passes; the
        // range check runs first, so 0 is out of range instead.
        return value < rec.p11 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 11:
        if (value == rec.p11) return CFG_SUCCESS;
        if (const CfgError e = CheckValue(paramId, data, *length)) return e;
        // Example: with the default max-cli of 4, max-ssl-cli 5 conflicts and 4 passes.
        return value > rec.p8 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 14:
        // The stored reference is passed along with the new one, and there is no shortcut here for
        // an unchanged list.
        return SrvChangeListRef(rec.p14, value, false, kSourceListTypes, std::size(kSourceListTypes));
    default:
        return CheckValue(paramId, data, *length);
    }
}

int FtpCheckAccess(const char* path, const char* user, uint32_t prot, uint16_t* rights, uint32_t* row) {
    // Forwards to vpath::CheckAccess over the FTP path and rights tables, passing the out
    // parameters straight through.
    return vpath::CheckAccess(kFtpPathTable, kFtpRightsTable, path, user, prot, rights, row);
}
