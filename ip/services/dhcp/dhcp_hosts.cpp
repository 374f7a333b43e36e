// The DHCP host table (4132): static leases by MAC address. A row is in use
// while its MAC is not all zero; no MAC may hold two IPs and no IP two MACs.
#include <cstring>
#include <iterator>

#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tables/table_classes.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "ip/services/ip_service.h"

namespace {

// Keeps static DHCP leases in rows 1 to kDhcpLastHost of the host table, each binding one MAC to
// an IP, a profile number and a name. A row counts as free when its stored MAC is all zero, so
// adding means filling the lowest free row and deleting means storing a zero MAC.
// DhcpHostFindConflict enforces the one-MAC-one-IP rule for whole-row writes and for per-column
// checks run by the registered table hooks. Parse, format and keyword helpers convert column
// values to and from text using the kDhcpHostParams descriptors.
constexpr uint32_t kHostRows = kDhcpLastHost + 1;
constexpr uint32_t kMacSize = 6;
constexpr uint32_t kNameMax = 32;
constexpr uint32_t kMacTextMax = 17;

// Linear scan of the descriptor table; callers treat null as an unknown column id.
const CConfParamDesc* FindDesc(uint16_t id) {
    for (const CConfParamDesc& d : kDhcpHostParams)
        if (d.id == id) return &d;
    return nullptr;
}

// Copies the raw row bytes into a cDhcpHost; a missing row reports false and leaves out untouched.
bool ReadRow(uint32_t row, cDhcpHost* out) {
    const uint8_t* r = TabGetRow(kDhcpHostTable, row);
    if (!r) return false;
    std::memcpy(out, r, sizeof *out);
    return true;
}

// An unreadable row is reported as not free, so add loops skip it instead of writing there.
bool IsFreeRow(uint32_t row) {
    cDhcpHost h;
    return ReadRow(row, &h) && !DhcpMacIsSet(h.mac, kMacSize);
}

// Whole-record check used before a direct row write: MAC set, unicast IP, profile at most
// kDhcpLastProf and a name of at most kNameMax graphic bytes.
int CheckRecord(const cDhcpHost& h) {
    if (!DhcpMacIsSet(h.mac, kMacSize)) return CFG_INVALID_VALUE;
    if (!ValIsUnicastIPv4(h.ip) || h.profile > kDhcpLastProf) return CFG_INVALID_VALUE;
    const size_t n = strnlen(h.name, sizeof h.name);
    if (n > kNameMax || !ValIsGraphicBytes(h.name, static_cast<uint32_t>(n))) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

CfgError HookCheck(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    const int r = DhcpHostCheckParam(row, id, data, *length);
    // DhcpMacIsSet also returns false for a wrong length, so the length test separates a real
    // six-byte zero MAC from a malformed value.
    if (r == CFG_SUCCESS && id == kDhcpHostMac && !DhcpMacIsSet(static_cast<uint8_t*>(data), *length) &&
        *length == kMacSize) {
        // A zero MAC deletes the host: the row is cleared before the store.
        if (uint8_t* record = table.GetRow(row)) std::memset(record, 0, sizeof(cDhcpHost));
        table.OnRowChanged(row);
    }
    return static_cast<CfgError>(r);
}

const CTabClassHooks kHostHooks = [] {
    CTabClassHooks h{};
    h.validateParam = HookCheck;
    // Same check as HookCheck but without the row clearing on a zero MAC.
    h.checkParam = [](CTabConfClass&, uint32_t row, uint16_t id, void* data, uint32_t* length) {
        return !data || !length ? CFG_INVALID_POINTER
                                : static_cast<CfgError>(DhcpHostCheckParam(row, id, data, *length));
    };
    return h;
}();

}  // namespace

// True only for a six-byte buffer with at least one non-zero byte; null or any other length gives
// false.
bool DhcpMacIsSet(const uint8_t* mac, uint32_t length) {
    if (!mac || length != kMacSize) return false;
    for (uint32_t i = 0; i < kMacSize; ++i)
        if (mac[i] != 0) return true;
    return false;
}

int DhcpHostCheckParam(uint32_t row, uint16_t id, void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    // Row 0 is never a host row; valid rows run from 1 to kDhcpLastHost.
    if (row == 0 || row > kDhcpLastHost) return CFG_INVALID_INDEX;
    const CConfParamDesc* d = FindDesc(id);
    if (!d) return CFG_INVALID_PARAM_ID;
    if (length > d->length) return CFG_INVALID_LENGTH;
    cDhcpHost stored{};
    if (!ReadRow(row, &stored)) return CFG_TABLE_NOT_PRESENT;
    uint32_t other = 0;
    int r = CFG_SUCCESS;
    switch (id) {
    case kDhcpHostMac: {
        const uint8_t* mac = static_cast<const uint8_t*>(data);
        // A zero MAC is the delete request and an unchanged MAC cannot create a new clash, so both
        // pass without a scan.
        if (length != kMacSize || !DhcpMacIsSet(mac, length) || std::memcmp(mac, stored.mac, kMacSize) == 0)
            return CFG_SUCCESS;
        r = DhcpHostFindConflict(row, mac, stored.ip, &other);
        break;
    }
    case kDhcpHostIp: {
        // Seeding with the stored IP means a short value only overwrites its first bytes; length 0
        // leaves the stored IP, which then passes as unchanged.
        uint32_t ip = stored.ip;
        std::memcpy(&ip, data, length);
        // An IP of 0 clears the address and can never conflict.
        if (ip == 0) return CFG_SUCCESS;
        if (!ValIsUnicastIPv4(ip)) return CFG_INVALID_VALUE;
        if (ip == stored.ip) return CFG_SUCCESS;
        r = DhcpHostFindConflict(row, stored.mac, ip, &other);
        break;
    }
    case kDhcpHostProf: {
        const uint32_t v = CConfPortBlock::ValueOf(data, length);
        return v > kDhcpLastProf ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    }
    // Every other known id is treated as the name text.
    default: {
        const char* name = static_cast<const char*>(data);
        const size_t n = strnlen(name, length);
        if (n > kNameMax) return CFG_INVALID_LENGTH;
        return ValIsGraphicBytes(name, static_cast<uint32_t>(n)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    }
    // On a clash the conflicting row number is handed to DhcpPutOther together with the caller's
    // buffer.
    if (r != CFG_SUCCESS) DhcpPutOther(data, length, other);
    return r;
}

int DhcpHostFindConflict(uint32_t row, const uint8_t* mac, uint32_t ip, uint32_t* other) {
    if (ip == 0) return CFG_SUCCESS;
    for (uint32_t r = 1; r <= kDhcpLastHost; ++r) {
        cDhcpHost h;
        // Free rows and rows without an IP take part in no binding and are skipped.
        if (r == row || !ReadRow(r, &h) || !DhcpMacIsSet(h.mac, kMacSize) || h.ip == 0) continue;
        const bool sameMac = std::memcmp(h.mac, mac, kMacSize) == 0;
        if (sameMac == (h.ip == ip)) continue;
        if (other) *other = r;
        return sameMac ? kDhcpHostMacConflict : kDhcpHostIpConflict;
    }
    return CFG_SUCCESS;
}

// Re-checks the pair already stored in row against all other rows.
int DhcpHostCheckUnique(uint32_t row, uint32_t* other) {
    if (!TabExists(kDhcpHostTable)) return CFG_TABLE_NOT_PRESENT;
    cDhcpHost h;
    if (row >= kHostRows || !ReadRow(row, &h)) return CFG_INVALID_INDEX;
    return DhcpHostFindConflict(row, h.mac, h.ip, other);
}

int DhcpHostSetRow(uint32_t row, const cDhcpHost& record) {
    CTabConfBlock* table = TabGet(kDhcpHostTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (row == 0 || row > kDhcpLastHost) return CFG_INVALID_INDEX;
    uint8_t* r = table->GetRow(row);
    if (!r) return CFG_INVALID_INDEX;
    // Only fills a free row; changing an existing host goes through the column path instead.
    if (!IsFreeRow(row)) return kDhcpRecordExists;
    int rc = CheckRecord(record);
    if (rc == CFG_SUCCESS) rc = DhcpHostFindConflict(row, record.mac, record.ip, nullptr);
    if (rc != CFG_SUCCESS) return rc;
    // Writes straight into the row buffer, so the record must already have passed CheckRecord and
    // the conflict scan above.
    std::memcpy(r, &record, sizeof record);
    table->OnRowChanged(row);
    return CFG_SUCCESS;
}

int DhcpHostAddRow(const cDhcpHost& record, uint32_t* row) {
    if (!TabExists(kDhcpHostTable)) return CFG_TABLE_NOT_PRESENT;
    // Uses the lowest free row; if the write there fails its error is returned and no further row
    // is tried.
    for (uint32_t r = 1; r <= kDhcpLastHost; ++r) {
        if (!IsFreeRow(r)) continue;
        const int rc = DhcpHostSetRow(r, record);
        if (rc == CFG_SUCCESS && row) *row = r;
        return rc;
    }
    return CFG_TABLE_FULL;
}

int DhcpHostSetMac(uint32_t row, const uint8_t* mac, uint32_t length) {
    if (!TabExists(kDhcpHostTable)) return CFG_TABLE_NOT_PRESENT;
    // Only a free row can take a new MAC, so this creates a host rather than renaming one.
    if (!IsFreeRow(row)) return CFG_INVALID_INDEX;
    if (!DhcpMacIsSet(mac, length)) return CFG_INVALID_VALUE;
    uint8_t value[kMacSize];
    std::memcpy(value, mac, kMacSize);
    return TabSetParam(kDhcpHostTable, row, kDhcpHostMac, value, &length);
}

int DhcpHostAddMac(const uint8_t* mac, uint32_t length, uint32_t* row) {
    if (!TabExists(kDhcpHostTable)) return CFG_TABLE_NOT_PRESENT;
    if (!DhcpMacIsSet(mac, length)) return CFG_INVALID_VALUE;
    for (uint32_t r = 1; r <= kDhcpLastHost; ++r) {
        if (!IsFreeRow(r)) continue;
        const int rc = DhcpHostSetMac(r, mac, length);
        if (rc == CFG_SUCCESS && row) *row = r;
        return rc;
    }
    return CFG_TABLE_FULL;
}

int DhcpHostFindMac(const uint8_t* mac, uint32_t length, uint32_t* row) {
    if (!TabExists(kDhcpHostTable)) return CFG_TABLE_NOT_PRESENT;
    if (!mac || length != kMacSize) return CFG_INVALID_INDEX;
    for (uint32_t r = 1; r <= kDhcpLastHost; ++r) {
        cDhcpHost h;
        // Free rows are skipped, so a zero MAC can never be found.
        if (ReadRow(r, &h) && DhcpMacIsSet(h.mac, kMacSize) && std::memcmp(h.mac, mac, kMacSize) == 0) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_INDEX;
}

int DhcpHostDelete(uint32_t row) {
    if (!TabExists(kDhcpHostTable)) return CFG_TABLE_NOT_PRESENT;
    if (row == 0 || row > kDhcpLastHost || IsFreeRow(row)) return CFG_INVALID_INDEX;
    uint8_t zero[kMacSize] = {};
    uint32_t length = sizeof zero;
    // Storing an all-zero MAC is what marks the row free for IsFreeRow.
    return TabSetParam(kDhcpHostTable, row, kDhcpHostMac, zero, &length);
}

int DhcpHostDeleteMac(const uint8_t* mac, uint32_t length) {
    if (!DhcpMacIsSet(mac, length)) return CFG_INVALID_VALUE;
    uint32_t row = 0;
    const int r = DhcpHostFindMac(mac, length, &row);
    return r != CFG_SUCCESS ? r : DhcpHostDelete(row);
}

int DhcpHostParseParam(uint16_t id, const char* text, void* out, uint32_t* length) {
    if (!text) return CFG_INVALID_VALUE;
    if (!out || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = FindDesc(id);
    if (!d) return CFG_INVALID_PARAM_ID;
    // The output must hold a full column; on success length is set to the descriptor length even
    // when fewer bytes were written.
    if (*length < d->length) return CFG_INVALID_LENGTH;
    switch (id) {
    case kDhcpHostMac:
        // Seventeen characters fit a six-byte MAC written as six two-digit groups with five
        // separators.
        if (text[0] == '\0' || strnlen(text, kMacTextMax + 1) > kMacTextMax ||
            !ValParseMac(text, static_cast<uint8_t*>(out), kMacSize))
            return CFG_INVALID_VALUE;
        break;
    case kDhcpHostIp: {
        uint32_t ip = 0;
        if (!ValParseIPv4(text, &ip)) return CFG_INVALID_VALUE;
        std::memcpy(out, &ip, sizeof ip);
        break;
    }
    case kDhcpHostProf: {
        uint8_t n = 0;
        // "LAN" in any case stands for profile 0, the same value DhcpHostFormatParam prints as
        // "LAN".
        if (!TxtEqualNoCase(text, "LAN") && (!ValParseU8(text, &n) || n > kDhcpLastProf)) return CFG_INVALID_VALUE;
        *static_cast<uint8_t*>(out) = n;
        break;
    }
    default: {
        const size_t n = strnlen(text, kNameMax + 1);
        if (n > kNameMax) return CFG_INVALID_LENGTH;
        // The name is zero-padded to the full column width.
        std::memset(out, 0, d->length);
        std::memcpy(out, text, n);
        break;
    }
    }
    *length = d->length;
    return CFG_SUCCESS;
}

char* DhcpHostFormatParam(uint16_t id, const void* value, char* out, uint32_t size) {
    // A null value still yields an empty terminated string after Finish.
    if (!out || size == 0) return out;
    cTextStream s;
    s.Bind(out, size);
    if (value) {
        const uint8_t* bytes = static_cast<const uint8_t*>(value);
        switch (id) {
        case kDhcpHostMac: TxtAppendMac(s, bytes, 0); break;
        case kDhcpHostIp: {
            uint32_t ip = 0;
            std::memcpy(&ip, value, sizeof ip);
            TxtAppendIPv4(s, ip, 1);
            break;
        }
        case kDhcpHostProf:
            if (bytes[0] == 0) s.AppendText("LAN");
            else s.AppendUInt(bytes[0]);
            break;
        default:
            s.AppendBytes(reinterpret_cast<const char*>(bytes),
                          static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(bytes), kNameMax + 1)));
            break;
        }
    }
    s.Finish();
    return out;
}

const char* DhcpHostParamKeyword(uint16_t id) {
    return TabParamKeyword(kDhcpHostParams, std::size(kDhcpHostParams), id);
}

uint16_t DhcpHostParamLength(uint16_t id) {
    const CConfParamDesc* d = FindDesc(id);
    // An unknown id reports length 0.
    return d ? d->length : 0;
}

uint16_t DhcpHostParamId(const char* keyword) {
    return TabParamIdByKeyword(kDhcpHostParams, std::size(kDhcpHostParams), keyword);
}

// Installs kHostHooks so column writes to the host table run HookCheck and the check lambda.
void DhcpHostRegisterHooks() { TabRegisterClassHooks(kDhcpHostTable, &kHostHooks); }
