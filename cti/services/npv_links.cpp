// NPV voice links: the DUd port block (type 225), the NPV link table (4180)
// with its checks and references, the coupling of NPV link n with CTI link n,
// and the value codecs of the link commands.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/cti_port_service.h"
#include "cti/services/cti_service.h"
#include "lists/list_service.h"

namespace {

constexpr uint16_t kNoPort = 0xFFFE;
constexpr uint16_t kNoResource = 512;
constexpr uint32_t kMaxPortIndex = 1999;
constexpr uint32_t kMaxBandwidth = 10000000;
constexpr uint32_t kNoMaxBandwidth = 0xFFFFFFFF;
constexpr uint32_t kMaxConnections = 4096;
constexpr uint16_t kNoMax16 = 0xFFFF;
constexpr uint16_t kSys16 = 0xFFFF;
constexpr uint16_t kSysCount = 0xFFFE;
constexpr uint8_t kSys8 = 255;
constexpr uint32_t kMaxCluster = 1000;
constexpr CfgError kRecordExists = 60;
constexpr CfgError kRecordMissing = 59;
constexpr CfgError kLinkInUse = 350;
constexpr uint32_t kMaxKey = 16;

constexpr int32_t kRoleClient = 0, kRoleServer = 1, kRolePeer = 2;

constexpr cKeywordRow kRoleRows[] = {
    {kRoleClient, nullptr, "CLIENT", nullptr},
    {kRoleServer, nullptr, "SERVER", nullptr},
    {kRolePeer, nullptr, "PEER", nullptr},
};
constexpr cKeywordRow kLinkSysRows[] = {
    {1, nullptr, "LINK", nullptr},
    {255, nullptr, "SYS", nullptr},
};

// Both ends are inclusive, so InRange(60, 1, 60) holds and InRange(0, 1, 60) does not.
bool InRange(uint32_t value, uint32_t low, uint32_t high) { return value >= low && value <= high; }
// Turns a condition into CFG_SUCCESS or the given error, so each switch case below is a single
// range test with its own error code.
CfgError Check(bool ok, CfgError code) { return ok ? CFG_SUCCESS : code; }

// The log mask rule of the ports: 0..31 and 128..159.
bool IsLogMask(uint32_t value) { return value <= 31 || InRange(value, 128, 159); }

// A field as it would be stored: the caller's bytes over the stored ones.
template <typename T>
T Image(const T& stored, const void* data, uint32_t length) {
    // Image starts from the stored bytes and lays at most sizeof(T) caller bytes over them, so a
    // short write changes only the leading bytes: a 2-byte write to a 4-byte field keeps the last
    // two stored bytes.
    T value;
    std::memcpy(&value, &stored, sizeof value);
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// The value starts at zero and takes at most four caller bytes, so a zero-length write reads as 0
// and longer data is cut to its first four bytes.
uint32_t ValueOf(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// ---- The DUd port block ----

using NpvRecord = CConfBlockNPV::Record;

}  // namespace

// The fields below are written only after ResetRecord succeeded; on failure its error is returned
// and the record is left as ResetRecord left it.
CfgError CConfBlockNPV::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kResDUd);
    if (r != CFG_SUCCESS) return r;
    NpvRecord& rec = Rec0();
    rec.head.logMask = 3;  // D and S
    rec.p7 = 1;            // ACT
    cIpEndpoint out{};
    out.InitOutIp();
    std::memcpy(rec.p8, &out, sizeof out);  // LOCIP1
    std::memcpy(rec.p9, &out, sizeof out);  // LOCIP2
    rec.p10 = 38383;                        // LOCPORT
    rec.p11 = 38383;                        // REMPORT
    rec.p12 = 750;                          // MTU
    rec.p13 = 10;                           // max-bck
    rec.p14 = kNoPort;                      // BCKRES
    rec.p17 = kNoMax16;                     // INBUF AUTO
    rec.p18 = kNoMax16;                     // INBUF-LINK AUTO
    // One QoS image with SetPrecTos(0, 16) is copied into both the voice and the control TOS
    // fields.
    cIpQos qos{};
    qos.SetPrecTos(0, 16);                    // 0-D
    std::memcpy(&rec.p19, &qos, sizeof qos);  // V-TOS
    std::memcpy(&rec.p20, &qos, sizeof qos);  // C-TOS
    rec.p21 = 50;                             // V-TOUT-SP
    rec.p23 = 1;
    rec.p24 = 5000;  // TOUT
    rec.p25 = 5;     // TRY
    rec.p26 = 10;    // DLY-UP
    rec.p27 = 3;
    rec.p28 = 70;
    rec.p29 = 30;   // THR-DN
    rec.p30 = 1;    // BURST
    rec.p31 = 100;  // BURST-DLY
    cDayTimeRange always{};
    always.InitAlways();
    std::memcpy(rec.p32, &always, sizeof always);  // TI
    rec.p37 = 3;                                   // TB
    rec.p39 = 10;                                  // VDT
    rec.p40 = 3;                                   // npvlog DFT
    rec.p41 = 200;                                 // npvlogsize
    rec.p42 = 3;                                   // DLY-TOUT
    rec.p43 = 100;                                 // V-TOUT-DP
    return CFG_SUCCESS;
}

// Each parameter is read as an integer through ValueOf, or as a struct image for 8, 9, 19, 20 and
// 32, and tested against its own range; the instance is not looked at, and nothing is written back
// to the caller.
CfgError CConfBlockNPV::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1: return Check(value < kPortSlotCount, CFG_OUT_OF_RANGE);
    // An unknown resource type is out of range, while a known type other than DUd is an invalid
    // value; kNoResource passes both tests.
    case 2:
        if (!ResIsValidType(value) && value != kNoResource) return CFG_OUT_OF_RANGE;
        return Check(value == kResDUd || value == kNoResource, CFG_INVALID_VALUE);
    case 3: return Check(value < 1000, CFG_OUT_OF_RANGE);
    // Port indexes run 1..1999; 0 is rejected and kNoPort is the only value accepted above the
    // range.
    case 4: return Check(InRange(value, 1, kMaxPortIndex) || value == kNoPort, CFG_OUT_OF_RANGE);
    case 5:
    case 7:
    case 44: return Check(value <= 1, CFG_INVALID_VALUE);
    case 8:
    case 9: {
        // The image is laid over a default-built endpoint, not over the stored field, so a short
        // write is checked against default bytes; a SYS endpoint is refused here, unlike in the
        // link table.
        cIpEndpoint endpoint = Image(cIpEndpoint{}, data, *length);
        if (endpoint.IsSys()) return CFG_INVALID_VALUE;
        return static_cast<CfgError>(endpoint.Validate());
    }
    case 10:
    case 11: return Check(value >= 1, CFG_OUT_OF_RANGE);
    case 12: return Check(InRange(value, 256, 1500), CFG_OUT_OF_RANGE);
    case 13: return Check(value <= 250, CFG_OUT_OF_RANGE);
    case 14: return Check(InRange(value, 1, kMaxPortIndex) || value == kNoPort, CFG_OUT_OF_RANGE);
    // Only 0 is accepted for parameter 15.
    case 15: return Check(value == 0, CFG_OUT_OF_RANGE);
    case 16: return Check(value <= 1440, CFG_OUT_OF_RANGE);
    // kNoMax16 is the AUTO value that SetDefaults writes into p17 and p18.
    case 17: return Check(value == kNoMax16 || InRange(value, 10, 60000), CFG_OUT_OF_RANGE);
    case 18: return Check(value == kNoMax16 || InRange(value, 10, 1000), CFG_OUT_OF_RANGE);
    case 19:
    case 20: return Check(ValQosIsValid(Image(cIpQos{}, data, *length)), CFG_INVALID_VALUE);
    case 21: return Check(value <= 500, CFG_OUT_OF_RANGE);
    case 22: return Check(value <= 3, CFG_INVALID_VALUE);
    // Parameter 23 accepts only 1, the value SetDefaults writes.
    case 23: return Check(value == 1, CFG_OUT_OF_RANGE);
    case 24: return Check(InRange(value, 100, 10000), CFG_OUT_OF_RANGE);
    case 25: return Check(InRange(value, 2, 50), CFG_OUT_OF_RANGE);
    case 26:
    case 27:
    case 42: return Check(InRange(value, 1, 60), CFG_OUT_OF_RANGE);
    case 28: return Check(InRange(value, 10, 100), CFG_OUT_OF_RANGE);
    case 29: return Check(value <= 90, CFG_OUT_OF_RANGE);
    case 30: return Check(InRange(value, 1, 10), CFG_OUT_OF_RANGE);
    case 31: return Check(InRange(value, 10, 100), CFG_OUT_OF_RANGE);
    case 32: return Check(Image(cDayTimeRange{}, data, *length).IsValid(), CFG_INVALID_VALUE);
    case 33:
    case 34: return Check(value <= 3600, CFG_OUT_OF_RANGE);
    case 35: return Check(value <= 2, CFG_OUT_OF_RANGE);
    case 36: return Check(value <= 50000 || value == kNoMax16, CFG_OUT_OF_RANGE);
    case 37: return Check(InRange(value, 3, 250), CFG_OUT_OF_RANGE);
    case 38: return Check(value <= 1, CFG_OUT_OF_RANGE);
    case 39: return Check(InRange(value, 5, 900) || value == kNoMax16, CFG_OUT_OF_RANGE);
    case 40: return Check(InRange(value, 1, 7), CFG_OUT_OF_RANGE);
    case 41: return Check(InRange(value, 20, 2000), CFG_OUT_OF_RANGE);
    case 43: return Check(InRange(value, 20, 500), CFG_OUT_OF_RANGE);
    default: return CFG_SUCCESS;  // log mask (checked by the port frame), 45
    }
}

namespace {

// ---- The NPV link table ----

cNpvLink* LinkRow(CTabConfClass& table, uint32_t row) {
    // A row past the capacity, or a table whose record size is not that of cNpvLink, gives null,
    // so no caller casts a row of another layout; callers turn null into CFG_INVALID_INDEX.
    if (row >= table.GetCapacity() || table.GetRecordSize() != sizeof(cNpvLink)) return nullptr;
    return reinterpret_cast<cNpvLink*>(table.GetRow(row));
}

// Gives null when the table is missing or is not a CTabConfClass; the public functions turn that
// into CFG_TABLE_NOT_PRESENT.
CTabConfClass* NpvTable() { return dynamic_cast<CTabConfClass*>(TabGet(kCtiTabNpvLinks)); }

// The memset clears every field first, so used, cluster and both keys start at zero or empty, and
// a default row counts as free.
cNpvLink DefaultLink() {
    cNpvLink link;
    std::memset(&link, 0, sizeof link);
    link.active = 1;
    link.maxBandwidth = kNoMaxBandwidth;
    link.maxConnections = kNoMax16;
    link.logMask = kSys8;
    link.voiceTos.InitSys();
    link.controlTos.InitSys();
    link.voiceTimeoutSp = kSys16;
    link.voiceRedundancy = kSys8;
    link.role = kRolePeer;
    link.linkCheckValues = kSys8;
    link.timeout = 5000;
    link.tries = 5;
    link.delayUp = 10;
    link.checkCount = 3;
    link.checkThreshold = 70;
    link.thresholdDown = 30;
    link.burst = 1;
    link.burstDelay = 100;
    link.localIp1.InitSys();
    link.localIp2.InitSys();
    link.timeRange.InitUnset();
    link.bootDelay = kSys16;
    link.downDelay = kSys16;
    link.retry = kSys8;
    link.retries = kSysCount;
    link.backupTime = kSys8;
    link.autoConnect = kSys8;
    link.voiceDetectTime = kSysCount;
    link.cgi.Init();
    link.cdi.InitAny();
    // Only the eight letters are copied; the terminator comes from the earlier memset when sgi is
    // longer than eight bytes.
    std::memcpy(link.sgi, "DISABLED", 8);
    link.cgo.Init();
    link.cdo.InitAny();
    link.delayTimeout = 3;
    link.voiceTimeoutDp = kSys16;
    link.remoteIp1.InitNone();
    link.remoteIp2.InitNone();
    link.voiceOptions = kSys8;
    return link;
}

// The cluster field is cleared even when CtiClusRelease fails, so one row never releases the same
// cluster twice.
CfgError ReleaseCluster(cNpvLink& link) {
    if (link.cluster == 0) return CFG_SUCCESS;
    const CfgError r = CtiClusRelease(link.cluster);
    link.cluster = 0;
    return r;
}

// As with the cluster, the selection is reset to none whatever ListRelease returns.
CfgError ReleaseHostList(cHostSel& host) {
    if (!host.IsList()) return CFG_SUCCESS;
    const int r = ListRelease(host.list);
    host.InitNone();
    return static_cast<CfgError>(r);
}

// Gives back the cluster and the lists of a row; the first error is kept.
CfgError ReleaseReferences(cNpvLink& link) {
    // All three references are released even after a failure; only the first error reaches the
    // caller.
    CfgError result = ReleaseCluster(link);
    for (cHostSel* host : {&link.remoteIp1, &link.remoteIp2}) {
        const CfgError r = ReleaseHostList(*host);
        if (result == CFG_SUCCESS) result = r;
    }
    return result;
}

// Keys compared as the appliance does: without regard to case, empty equal.
bool SameKey(const char* a, const char* b) { return TxtCompareNoCase(a, b) == 0; }

// Two rows clash when their ids are equal and their keys are equal or only one key is empty, or
// when their keys are equal and non-empty and the ids are equal or only one id is empty. For
// example, id 123 with key "x" against id 456 with key "X" gives no clash, but an empty id with
// key "x" against id 456 with key "x" does.
bool Conflicts(const cSplitNumber& idA, const char* keyA, const cSplitNumber& idB, const char* keyB) {
    const bool emptyKeyA = keyA[0] == '\0', emptyKeyB = keyB[0] == '\0';
    if (!idA.IsEmpty() && !idB.IsEmpty() && idA.Compare(idB) == 0 &&
        (SameKey(keyA, keyB) || emptyKeyA != emptyKeyB))
        return true;
    return !emptyKeyA && !emptyKeyB && SameKey(keyA, keyB) &&
           (idA.Compare(idB) == 0 || idA.IsEmpty() != idB.IsEmpty());
}

// The first other used link that the pair would conflict with; 0 when none.
uint32_t FindConflict(CTabConfClass& table, uint32_t row, const cSplitNumber& id, const char* key) {
    // A row with neither an id nor a key is never reported as a conflict.
    if (id.IsEmpty() && key[0] == '\0') return 0;
    // Rows 1..kCtiLinkMax are scanned in order and the first clash wins; the row itself and rows
    // whose used flag is not 1 are skipped.
    for (uint32_t other = 1; other <= kCtiLinkMax; ++other) {
        const cNpvLink* link = LinkRow(table, other);
        if (other == row || !link || link->used != 1) continue;
        // The stored key may fill its field with no terminator, so it is copied into a buffer one
        // byte longer.
        char otherKey[sizeof link->remoteKey + 1] = {};
        std::memcpy(otherKey, link->remoteKey, strnlen(link->remoteKey, sizeof link->remoteKey));
        if (link->remoteId.IsEmpty() && otherKey[0] == '\0') continue;
        if (Conflicts(id, key, link->remoteId, otherKey)) return other;
    }
    return 0;
}

// On a clash the number of the other row is written into the caller's value buffer, in place of
// the value being set, when the buffer holds at least four bytes, and CFG_CONFLICTING_VALUE is
// returned.
CfgError CheckIdentity(CTabConfClass& table, uint32_t row, const cSplitNumber& id, const char* key, void* data,
                       uint32_t length) {
    const uint32_t other = FindConflict(table, row, id, key);
    if (other == 0) return CFG_SUCCESS;
    if (length >= sizeof other) std::memcpy(data, &other, sizeof other);
    return CFG_CONFLICTING_VALUE;
}

// Each character must lie in 33..126, so spaces and control characters fail; the empty string
// passes.
bool IsKeyText(const char* text) {
    for (; *text; ++text)
        if (!InRange(static_cast<unsigned char>(*text), 33, 126)) return false;
    return true;
}

// A number with the four codes: TON, NPI, presentation (254 only with
// screening 255) and screening valid; digits empty or digits only, cut to 20.
CfgError CheckFullNumber(void* data, uint32_t length, const cPartyNumberFull& stored, bool screeningAny) {
    // The digits field is terminated at its last byte before any test, so an unterminated write
    // cannot run past it.
    cPartyNumberFull number = Image(stored, data, length);
    number.digits[sizeof number.digits - 1] = '\0';
    if (!KwIsValidTon(number.ton) || !KwIsValidNpi(number.npi)) return CFG_INVALID_VALUE;
    if (!KwIsValidPresentation(number.presentation) && number.presentation != kNumCodeMissing)
        return CFG_INVALID_VALUE;
    if (number.presentation == kNumCodeMissing && number.screening != kNumCodeAny) return CFG_INVALID_VALUE;
    // With screeningAny the screening code goes through the keyword check; otherwise 0..3 and
    // kNumCodeAny are accepted.
    const bool screeningOk = screeningAny ? KwIsValidScreeningAny(number.screening)
                                          : number.screening <= 3 || number.screening == kNumCodeAny;
    if (!screeningOk) return CFG_INVALID_VALUE;
    if (number.digits[0] != '\0' && !ValNormDigits20(number.digits)) return CFG_INVALID_VALUE;
    // The checked and normalized number is written back into the caller's buffer, limited to the
    // caller's length.
    std::memcpy(data, &number, length < sizeof number ? length : sizeof number);
    return CFG_SUCCESS;
}

// Unlike CheckFullNumber, nothing is written back, and digits that fill the field with no
// terminator are refused rather than cut; empty digits pass.
CfgError CheckNumber(const void* data, uint32_t length, const cPartyNumber& stored) {
    cPartyNumber number = Image(stored, data, length);
    if (!KwIsValidTon(number.ton) || !KwIsValidNpi(number.npi)) return CFG_INVALID_VALUE;
    if (!std::memchr(number.digits, 0, sizeof number.digits)) return CFG_INVALID_VALUE;
    for (const char* p = number.digits; *p; ++p)
        if (!ValIsDigit(static_cast<unsigned char>(*p))) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// A token holds at most 20 characters plus its terminator; the normalized text goes back into the
// caller's buffer, at most 21 bytes of it.
CfgError CheckToken(void* data, uint32_t length) {
    char field[21] = {};
    std::memcpy(field, data, length < sizeof field ? length : sizeof field);
    field[sizeof field - 1] = '\0';
    if (!ValNormToken20(field)) return CFG_INVALID_VALUE;
    std::memcpy(data, field, length < sizeof field ? length : sizeof field);
    return CFG_SUCCESS;
}

// What a new role changes in the addresses of the link.
void ApplyRole(cNpvLink& link, uint8_t role) {
    // Any role other than CLIENT drops remote host names.
    if (role != kRoleClient) {
        for (cHostSel* host : {&link.remoteIp1, &link.remoteIp2})
            if (host->IsHostName()) host->InitNone();
    }
    // For CLIENT and PEER, ANY local endpoints become SYS, remote lists are released and ANY
    // remote hosts become none.
    if (role != kRoleServer) {
        for (cIpEndpoint* local : {&link.localIp1, &link.localIp2})
            if (local->IsAny()) local->InitSys();
        for (cHostSel* host : {&link.remoteIp1, &link.remoteIp2}) {
            if (host->IsList()) ReleaseHostList(*host);
            if (host->IsAny()) host->InitNone();
        }
        return;
    }
    // A server takes ANY on both local endpoints and on the first remote host, no second remote
    // host and remote port 0, with any lists released first.
    link.localIp1.InitAny();
    link.localIp2.InitAny();
    ReleaseHostList(link.remoteIp1);
    link.remoteIp1.InitAny();
    ReleaseHostList(link.remoteIp2);
    link.remoteIp2.InitNone();
    link.remotePort = 0;
}

// The new cluster gains its reference before the old one is released, so a failed CtiClusAddRef
// leaves the row holding its old cluster. For a change from 5 to 7, cluster 7 is referenced, 5 is
// released and the field is cleared to 0.
CfgError CheckCluster(cNpvLink& link, uint32_t value) {
    if (value > kMaxCluster) return CFG_OUT_OF_RANGE;
    if (value == link.cluster) return CFG_SUCCESS;
    if (value != 0) {
        const CfgError r = CtiClusAddRef(value);
        if (r != CFG_SUCCESS) return r;
    }
    return ReleaseCluster(link);
}

// The new selection is checked against the row's current role; an unchanged value takes no
// references, and a new list is referenced before the old list is released, so a failed ListAddRef
// keeps the old list.
CfgError CheckRemoteHost(cNpvLink& link, cHostSel& stored, const void* data, uint32_t length) {
    const cHostSel host = Image(stored, data, length);
    const int valid = host.ValidateFor(link.role);
    if (valid != CFG_SUCCESS) return static_cast<CfgError>(valid);
    if (std::memcmp(&host, &stored, sizeof host) == 0) return CFG_SUCCESS;
    if (host.IsList()) {
        const int r = ListAddRef(host.list);
        if (r != CFG_SUCCESS) return static_cast<CfgError>(r);
    }
    if (stored.IsList()) return static_cast<CfgError>(ListRelease(stored.list));
    return CFG_SUCCESS;
}

// Besides the range checks, some parameters act at once on the row: 1 can reset it, 4 moves the
// cluster reference, 12 rewrites the addresses, 49 and 50 move list references, and 45 and 46 can
// put a conflicting row number into data.
CfgError LinkValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row == 0 || row > kCtiLinkMax) return CFG_INVALID_INDEX;
    cNpvLink* link = LinkRow(table, row);
    if (!link) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1:
        if (value > 1) return CFG_INVALID_VALUE;
        // Clearing the used flag of a used row releases its references and returns the row to
        // defaults; the release result is what the caller sees.
        if (value == 0 && link->used == 1) {
            const CfgError r = ReleaseReferences(*link);
            *link = DefaultLink();
            return r;
        }
        return CFG_SUCCESS;
    case 2:
    case 26:
    case 43: return Check(value <= 1, CFG_INVALID_VALUE);
    case 3: return Check(value <= kMaxBandwidth || value == kNoMaxBandwidth, CFG_INVALID_VALUE);
    case 4: return CheckCluster(*link, value);
    case 5: return Check(value <= kCtiLinkGroupMax, CFG_INVALID_VALUE);
    case 6: return Check(value <= kMaxConnections || value == kNoMax16, CFG_INVALID_VALUE);
    case 7: return Check(value == kSys8 || IsLogMask(value), CFG_INVALID_VALUE);
    case 8:
    case 9: {
        const cIpQos qos = Image(cIpQos{}, data, *length);
        return Check(qos.kind == cIpQos::kSys || ValQosIsValid(qos), CFG_INVALID_VALUE);
    }
    case 10: return Check(value == kSys16 || value <= 500, CFG_OUT_OF_RANGE);
    case 11: return Check(value == kSys8 || value <= 3, CFG_OUT_OF_RANGE);
    case 12:
        if (value > kRolePeer) return CFG_OUT_OF_RANGE;
        // The addresses are adjusted to the new role at once; link->role itself is not written
        // here.
        if (value != link->role) ApplyRole(*link, static_cast<uint8_t>(value));
        return CFG_SUCCESS;
    case 13: return Check(value == 1 || value == kSys8, CFG_OUT_OF_RANGE);
    case 14: return Check(InRange(value, 100, 10000), CFG_OUT_OF_RANGE);
    case 15: return Check(InRange(value, 2, 50), CFG_OUT_OF_RANGE);
    case 16:
    case 17:
    case 44: return Check(InRange(value, 1, 60), CFG_OUT_OF_RANGE);
    case 18: return Check(InRange(value, 10, 100), CFG_OUT_OF_RANGE);
    case 19: return Check(value <= 90, CFG_OUT_OF_RANGE);
    case 20: return Check(InRange(value, 1, 10), CFG_OUT_OF_RANGE);
    case 21: return Check(InRange(value, 10, 100), CFG_OUT_OF_RANGE);
    case 22:
    case 23: {
        // A short write lays over the stored endpoint, and ANY is allowed only while the row's
        // current role is SERVER.
        const cIpEndpoint local = Image(paramId == 22 ? link->localIp1 : link->localIp2, data, *length);
        return static_cast<CfgError>(local.ValidateAllowAny(link->role == kRoleServer ? 1 : 0));
    }
    case 27: {
        const cDayTimeRange range = Image(link->timeRange, data, *length);
        // The unset marker is accepted in place of a valid day and time range.
        return Check(range.days == cDayTimeRange::kUnset || range.IsValid(), CFG_INVALID_VALUE);
    }
    case 28:
    case 29: return Check(value == kSys16 || value <= 3600, CFG_OUT_OF_RANGE);
    case 30: return Check(value == kSys8 || value <= 2, CFG_OUT_OF_RANGE);
    case 31: return Check(value == kSysCount || value == kNoMax16 || value <= 50000, CFG_OUT_OF_RANGE);
    case 32: return Check(value == kSys8 || InRange(value, 3, 250), CFG_OUT_OF_RANGE);
    case 33: return Check(value == kSys8 || value <= 1, CFG_OUT_OF_RANGE);
    case 34: return Check(value == kSysCount || value == kNoMax16 || InRange(value, 5, 900), CFG_OUT_OF_RANGE);
    // The incoming calling number uses the keyword screening check; the outgoing one at 442 uses
    // the narrower 0..3 or any rule.
    case 35: return CheckFullNumber(data, *length, link->cgi, true);
    case 39: return CheckFullNumber(data, *length, link->cgo, false);
    case 36: return CheckNumber(data, *length, link->cdi);
    case 40: return CheckNumber(data, *length, link->cdo);
    case 37:
    case 38:
    case 41:
    case 42: return CheckToken(data, *length);
    case 45: {
        const cSplitNumber id = Image(link->remoteId, data, *length);
        if (id.Validate() != CFG_SUCCESS) return CFG_OUT_OF_RANGE;
        // An unchanged id skips the conflict scan; otherwise the new id is checked together with
        // the stored remote key.
        if (std::memcmp(&id, &link->remoteId, sizeof id) == 0) return CFG_SUCCESS;
        char key[kMaxKey + 1] = {};
        std::memcpy(key, link->remoteKey, strnlen(link->remoteKey, kMaxKey));
        return CheckIdentity(table, row, id, key, data, *length);
    }
    case 46:
    case 47: {
        // The buffer is one byte longer than the 17 bytes copied, so it always ends in zero.
        // Caller bytes lay over the stored key: a 3-byte write of "abc" over a stored "secretkey"
        // gives "abcretkey", and a 17-character result fails the length test.
        char key[kMaxKey + 2] = {};
        std::memcpy(key, paramId == 46 ? link->remoteKey : link->localKey, kMaxKey + 1);
        std::memcpy(key, data, *length < kMaxKey + 1 ? *length : kMaxKey + 1);
        if (std::strlen(key) > kMaxKey || !IsKeyText(key)) return CFG_OUT_OF_RANGE;
        // The local key is only checked as text; keys of other rows are not compared with it.
        if (paramId == 47) return CFG_SUCCESS;
        char stored[kMaxKey + 1] = {};
        std::memcpy(stored, link->remoteKey, strnlen(link->remoteKey, kMaxKey));
        // A key equal to the stored one, ignoring case, skips the conflict scan.
        if (SameKey(stored, key)) return CFG_SUCCESS;
        return CheckIdentity(table, row, link->remoteId, key, data, *length);
    }
    case 48: return Check(value == kSys16 || InRange(value, 20, 500), CFG_OUT_OF_RANGE);
    case 49: return CheckRemoteHost(*link, link->remoteIp1, data, *length);
    case 50: return CheckRemoteHost(*link, link->remoteIp2, data, *length);
    case 51: return Check(value == kSys8 || value <= 1, CFG_OUT_OF_RANGE);
    default: return CFG_SUCCESS;  // 24, 25, 52
    }
}

// Serves both setRowDefaults and deleteRow, so a deleted row only gets default values; its
// references are not released here.
CfgError LinkDefaults(CTabConfClass& table, uint32_t row) {
    cNpvLink* link = LinkRow(table, row);
    if (!link) return CFG_INVALID_INDEX;
    *link = DefaultLink();
    return CFG_SUCCESS;
}

CfgError LinkDeleteAll(CTabConfClass& table) {
    // Row 0 is not scanned.
    for (uint32_t row = 1; row < table.GetCapacity(); ++row) {
        cNpvLink* link = LinkRow(table, row);
        if (!link || link->used != 1) continue;
        // The rows keep their values: only the references are given back.
        cNpvLink copy = *link;
        ReleaseReferences(copy);
    }
    return CFG_SUCCESS;
}

bool LinkUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cNpvLink* link = LinkRow(table, row);
    // List 0 never matches, and neither does a row whose used flag is not 1.
    if (!link || link->used != 1 || listId == 0) return false;
    return link->remoteIp1.GetList() == listId || link->remoteIp2.GetList() == listId;
}

bool LinkUsesCluster(CTabConfClass& table, uint32_t row, uint32_t clusterId) {
    const cNpvLink* link = LinkRow(table, row);
    return link && clusterId != 0 && link->used == 1 && link->cluster == clusterId;
}

// The hook set is built at compile time from a lambda that fills only the six hooks below.
constexpr CTabClassHooks kNpvLinkHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = LinkValidate;
    hooks.setRowDefaults = LinkDefaults;
    hooks.deleteRow = LinkDefaults;
    hooks.deleteAllRows = LinkDeleteAll;
    hooks.rowUsesList = LinkUsesList;
    hooks.rowUsesCluster = LinkUsesCluster;
    return hooks;
}();

// Link numbers run 1..kCtiLinkMax; row 0 is never a link.
bool IsLink(uint32_t n) { return n >= 1 && n <= kCtiLinkMax; }

}  // namespace

void CtiNpvRegisterTableHooks() { TabRegisterClassHooks(kCtiTabNpvLinks, &kNpvLinkHooks); }

bool NpvLinkRowRefersToCluster(uint32_t row, uint32_t clusterId) {
    CTabConfClass* table = NpvTable();
    return table && LinkUsesCluster(*table, row, clusterId);
}

void CtiNpvlInitRow(cNpvLink* row) {
    if (row) *row = DefaultLink();
}

// CTI link n must not exist yet; it is activated and given the DUd port before the NPV row is
// marked used, so an error from either CTI step returns with the NPV row still unused.
CfgError CtiNpvlAdd(uint32_t n) {
    CTabConfClass* table = NpvTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!IsLink(n)) return CFG_INVALID_INDEX;
    cNpvLink* link = LinkRow(*table, n);
    if (!link) return CFG_INVALID_INDEX;
    if (link->used == 1) return kRecordExists;
    if (TabRowExists(kCtiTabLinks, n)) return kLinkInUse;
    if (const CfgError r = CtiLinkActivate(n); r != CFG_SUCCESS) return r;
    uint16_t port = kNoPort;
    // When no port index is found for DUd resource 1, kNoPort is written to the CTI link instead.
    if (ResGetPortIndex(kResDUd, 1, &port) != CFG_SUCCESS) port = kNoPort;
    uint32_t length = sizeof port;
    if (const CfgError r = TabSetParam(kCtiTabLinks, n, 2, &port, &length); r != CFG_SUCCESS) return r;
    *link = DefaultLink();
    link->used = 1;
    table->OnRowChanged(n);
    return CFG_SUCCESS;
}

// The CTI link is deactivated first; if that fails, the NPV row is left as it was. The release
// result is returned even though the row has already been reset.
CfgError CtiNpvlDelete(uint32_t n) {
    CTabConfClass* table = NpvTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!IsLink(n)) return CFG_INVALID_INDEX;
    cNpvLink* link = LinkRow(*table, n);
    if (!link) return CFG_INVALID_INDEX;
    if (link->used != 1) return kRecordMissing;
    if (const CfgError r = CtiLinkDeactivate(n); r != CFG_SUCCESS) return r;
    const CfgError released = ReleaseReferences(*link);
    *link = DefaultLink();
    table->OnRowChanged(n);
    return released;
}

// The target row must be unused and have no CTI link; the NPV row is copied before the CTI row,
// and if CtiLinkCopyRow fails the target is reset and the source keeps its data.
CfgError CtiNpvlMove(uint32_t n, uint32_t m) {
    CTabConfClass* table = NpvTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!IsLink(n)) return CFG_INVALID_INDEX;
    cNpvLink* from = LinkRow(*table, n);
    if (!from) return CFG_INVALID_INDEX;
    if (from->used != 1) return kRecordMissing;
    if (!IsLink(m)) return CFG_INVALID_INDEX;
    cNpvLink* to = LinkRow(*table, m);
    if (!to) return CFG_INVALID_INDEX;
    if (to->used == 1) return kRecordExists;
    if (TabRowExists(kCtiTabLinks, m)) return kLinkInUse;
    *to = *from;
    if (const CfgError r = CtiLinkCopyRow(n, m); r != CFG_SUCCESS) {
        *to = DefaultLink();
        return r;
    }
    // The references now belong to row m.
    *from = DefaultLink();
    table->OnRowChanged(n);
    table->OnRowChanged(m);
    return CFG_SUCCESS;
}

// CFG_SET_WITH_CHANGES counts as success; for parameters 3..6 the result of the CTI link write is
// returned in place of it.
CfgError CtiNpvlSetParam(uint32_t n, uint16_t paramId, void* value, uint32_t* length) {
    if (!IsLink(n)) return CFG_INVALID_INDEX;
    const CfgError r = TabSetParam(kCtiTabNpvLinks, n, paramId, value, length);
    if (r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES) return r;
    // Bandwidth, cluster, group and connections are kept equal on CTI link n.
    if (paramId >= 3 && paramId <= 6) return TabSetParam(kCtiTabLinks, n, paramId, value, length);
    return r;
}

// The link number goes on to TabGetParam without the 1..kCtiLinkMax check that CtiNpvlSetParam
// makes.
CfgError CtiNpvlGetParam(uint32_t n, uint16_t paramId, void* buffer, uint32_t* length) {
    if (!TabExists(kCtiTabNpvLinks)) return CFG_TABLE_NOT_PRESENT;
    return TabGetParam(kCtiTabNpvLinks, n, paramId, buffer, length);
}

bool CtiNpvlIsValidRole(uint32_t code) { return code <= static_cast<uint32_t>(kRolePeer); }

// On a null pointer or an unknown word CFG_INVALID_VALUE is returned and *role is not written.
int CtiParseNpvlMode(const char* text, uint8_t* role) {
    int32_t key = 0;
    if (!text || !role || KwParse(text, &key, kRoleRows, std::size(kRoleRows)) != 0) return CFG_INVALID_VALUE;
    *role = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

// Codes that are not in the role table give "NA".
const char* CtiNpvlModeName(uint32_t role) {
    const cKeywordRow* row = KwRowByKey(static_cast<int32_t>(role), kRoleRows, std::size(kRoleRows));
    return row ? row->shortKeyword : "NA";
}

// Only 1 (LINK) and kSys8 (SYS) are accepted, the same two keys as kLinkSysRows.
bool CtiNpvlIsValidLinkSys(uint32_t code) { return code == 1 || code == kSys8; }

int CtiParseLinkSys(const char* text, uint8_t* code) {
    int32_t key = 0;
    if (!text || !code || KwParse(text, &key, kLinkSysRows, std::size(kLinkSysRows)) != 0) return CFG_INVALID_VALUE;
    *code = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

const char* CtiLinkSysName(uint32_t code) {
    const cKeywordRow* row = KwRowByKey(static_cast<int32_t>(code), kLinkSysRows, std::size(kLinkSysRows));
    return row ? row->shortKeyword : "NA";
}

// Masks 1..7 are valid, the same range the port block accepts for parameter 40.
bool CtiNpvIsValidLogFilter(uint32_t mask) { return mask >= 1 && mask <= 7; }

int CtiNpvParseLogFilter(const char* text, uint8_t* mask) { return KwParseLogLevels(text, mask); }

char* CtiNpvLogFilterText(uint8_t mask, char* buffer, uint32_t size) { return FmtLogLevels(mask, buffer, size); }
