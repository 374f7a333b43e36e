// The Snmp and Sntp port blocks: their defaults and value checks. The trap
// destination of the agent is an address or a list, never both.
#include <cstring>
#include <iterator>

#include "common/settings.h"
#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "lists/list_service.h"
#include "services/common/port_checks.h"
#include "services/snmp/snmp_blocks.h"

namespace {

// kSnmpPort is the only value parameter 8 accepts. kOutIp, all ones, is the source-address value
// that SourceAddr accepts beside 0, and SntpInitRecord stores it in p18.
constexpr uint16_t kSnmpType = 546;
constexpr uint16_t kSntpType = 547;
constexpr uint32_t kSnmpPort = 161;
constexpr uint32_t kOutIp = 0xFFFFFFFF;
constexpr size_t kCommunityMax = 32;

// Item types of a source list: IP, IR, RU, MR; of a trap list: IP, IR.
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};
// The trap list allows only the first two item types of the source list.
constexpr uint8_t kTrapListTypes[] = {8, 9};

// Time servers polled by a new client (any may be changed or cleared).
constexpr uint32_t kDefaultTimeHosts[4] = {
    0x81060F1C,  // 129.6.15.28
    0x81060F1D,  // 129.6.15.29
    0x84A36101,  // 132.163.97.1
    0x84A36001,  // 132.163.96.1
};

// Both bounds are inclusive: InRange(1, 1, 15) and InRange(15, 1, 15) both succeed.
CfgError InRange(uint32_t value, uint32_t low, uint32_t high) {
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }
CfgError Unicast(uint32_t value) { return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE; }
// 0 and kOutIp are accepted without the unicast check; any other value must be a unicast IPv4
// address.
CfgError SourceAddr(uint32_t value) { return value == 0 || value == kOutIp ? CFG_SUCCESS : Unicast(value); }

CfgError CheckCommunity(const void* data, uint32_t length) {
    const uint8_t* text = static_cast<const uint8_t*>(data);
    // The scan is capped at length, so an unterminated community is still read safely. An empty
    // community passes. Each character must be visible ASCII (33..126), so blanks are refused.
    const size_t n = strnlen(static_cast<const char*>(data), length);
    if (n > kCommunityMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i)
        if (text[i] < 33 || text[i] > 126) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Writes the default cIpQos bytes starting at field. The record must give sizeof(cIpQos) bytes of
// room from there.
void SetDefaultQos(uint16_t* field) {
    cIpQos qos{};
    qos.SetDefault();
    std::memcpy(field, &qos, sizeof qos);
}

}  // namespace

void SnmpInitRecord(CPortRecordSNMP* record) {
    // A null record is ignored. The record is cleared first, so fields not set here stay zero.
    if (!record) return;
    SrvClearRecord(record, kSnmpType);
    record->p7 = 1;
    record->p8 = kSnmpPort;
    record->p9 = 5;
    // At most 32 bytes are copied and no terminator is written; the cleared record supplies the
    // trailing zeros.
    std::memcpy(record->p10, kSettingsSnmpCommunity, strnlen(kSettingsSnmpCommunity, kCommunityMax));
    record->p17 = 10;
    SetDefaultQos(&record->p19);
}

void SntpInitRecord(CPortRecordSNTP* record) {
    if (!record) return;
    SrvClearRecord(record, kSntpType);
    record->p7 = 123;
    record->p8 = 1;
    record->p9 = 5;
    record->p12 = 1;
    // The four default host addresses go to p13 and p20..p22, while p18 starts as kOutIp.
    record->p13 = kDefaultTimeHosts[0];
    record->p14 = 60;
    record->p15 = 3;
    record->p16 = 30;
    record->p17 = 30;
    record->p18 = kOutIp;
    SetDefaultQos(&record->p19);
    record->p20 = kDefaultTimeHosts[1];
    record->p21 = kDefaultTimeHosts[2];
    record->p22 = kDefaultTimeHosts[3];
}

CfgError CConfBlockSNMP::SetDefaults(uint32_t instance) {
    // Only instance 0 exists; any other instance is refused before the record is touched.
    if (instance != 0) return CFG_INVALID_INDEX;
    SnmpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockSNMP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    CPortRecordSNMP& rec = Rec0();
    // ValueOf reads the number from data according to *length. For parameter 10 the raw bytes are
    // checked instead.
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7:
    case 11:
    case 12: return NoYes(value);
    case 8: return value == kSnmpPort ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 9: return InRange(value, 1, 15);
    case 10: return CheckCommunity(data, *length);
    case 13: {
        const CfgError r = Unicast(value);
        // The trap list is kept when the address is invalid, zero, unchanged, or when no list is
        // set. The check's result is returned in those cases.
        if (r != CFG_SUCCESS || value == 0 || value == rec.p13 || rec.p16 == 0) return r;
        // An address replaces the trap list.
        const int released = ListRelease(rec.p16);
        // If releasing the list fails, the error is returned and p16 keeps its list.
        if (released != CFG_SUCCESS) return released;
        rec.p16 = 0;
        return CFG_SUCCESS;
    }
    case 14: return Unicast(value);
    case 15: return SrvChangeListRef(rec.p15, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 16: {
        const CfgError r = SrvChangeListRef(rec.p16, value, false, kTrapListTypes, std::size(kTrapListTypes));
        // A list replaces the trap address.
        if (r == CFG_SUCCESS && value != 0) rec.p13 = 0;
        return r;
    }
    case 17: return InRange(value, 0, 255);
    case 18: return SourceAddr(value);
    // Ids 1..6 are the port head, checked by SrvCheckPortHead; ids above 18 pass unchecked.
    default: return paramId <= 6 ? SrvCheckPortHead(paramId, value, kSnmpType, SrvLowerPort::IndexOrNone) : CFG_SUCCESS;
    }
}

CfgError CConfBlockSNTP::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    SntpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockSNTP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7:
    case 14:
    case 16:
    case 17: return InRange(value, 1, 65535);
    case 8:
    case 12: return NoYes(value);
    case 9: return InRange(value, 1, 15);
    case 10:
    case 13:
    case 20:
    case 21:
    case 22: return Unicast(value);
    // SNTP's source list (p11) allows the same item types as SNMP's p15.
    case 11: return SrvChangeListRef(Rec0().p11, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 15: return InRange(value, 0, 255);
    // SNTP p18 accepts 0, kOutIp or a unicast address.
    case 18: return SourceAddr(value);
    default: return paramId <= 6 ? SrvCheckPortHead(paramId, value, kSntpType, SrvLowerPort::IndexOrNone) : CFG_SUCCESS;
    }
}
