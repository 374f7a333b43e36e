// The IPsec security policy (4118) and security association (4119) tables:
// row defaults, the column checks run on every write, the key rules and the
// key accessors; the keyword tables shared with IKE.
#include "ip/services/ipsec/ipsec_tables.h"

#include <cstring>
#include <iterator>

#include "common/crypto/password_digest.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"

namespace {

// Each row pairs a code with a short name and a description. The codes run from 0 without gaps, so
// the highest code given to each cIpsecCodeTable below is its row count minus one; for example,
// the six AUTH rows give 5.
constexpr cCodeTableRow kModeRows[] = {{0, "", "MANUAL"}, {1, "", "IKE"}};
constexpr cCodeTableRow kEcnRows[] = {{0, "", "ALLOWED"}, {1, "", "FORBIDDEN"}, {2, "", "NOCARE"}};
constexpr cCodeTableRow kDfRows[] = {{0, "", "CLEAR"}, {1, "", "SET"}, {2, "", "COPY"}};
constexpr cCodeTableRow kDirRows[] = {{0, "", "OUT"}, {1, "", "IN"}};
constexpr cCodeTableRow kRuleRows[] = {{0, "", "BYPASS"}, {1, "", "DROP"}, {2, "", "IPSEC"}};
constexpr cCodeTableRow kProtRows[] = {{0, "", "AH"}, {1, "", "ESP"}};
constexpr cCodeTableRow kAuthRows[] = {{0, "", "NONE"},   {1, "", "MD5"},    {2, "", "SHA1"},
                                       {3, "", "SHA256"}, {4, "", "SHA384"}, {5, "", "SHA512"}};
constexpr cCodeTableRow kCipherRows[] = {{0, "", "NONE"},     {1, "", "DES"},    {2, "", "3DES"},
                                         {3, "", "IDEA"},     {4, "", "CAST"},   {5, "", "BLOWFISH"},
                                         {6, "", "AES128"},   {7, "", "AES192"}, {8, "", "AES256"}};
constexpr cCodeTableRow kSideRows[] = {{0, "NO", "NONE"}, {1, "IN", "INSIDE"}, {2, "OUT", "OUTSIDE"},
                                       {3, "AUTO", "AUTO"}, {4, "VPN", "VPN"}, {5, "DMZ", "DMZ"}};

// An address of 0 with this all-ones mask is the "any network" value. Policy rows start with it,
// and IpsecCheckNetwork accepts it first.
constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

// Copies up to 4 field bytes into a zeroed word in host byte order, so a 1-byte field holding 7
// reads as 7. A longer field (a name, network or key) reads as 0, so those columns are checked
// from the raw data instead.
uint32_t ValueOf(const void* data, uint32_t length) {
    if (length > 4) return 0;
    uint32_t v = 0;
    std::memcpy(&v, data, length);
    return v;
}

// A NUL-terminated text of a field: every character 33..126.
bool NameIsGraphic(const void* data, uint32_t length) {
    // strnlen bounds the scan by the field length, so an unterminated name is never read past its
    // field. An empty name passes.
    const char* text = static_cast<const char*>(data);
    const size_t n = strnlen(text, length);
    for (size_t i = 0; i < n; ++i)
        if (!ValIsGraphic(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Unlike names, key text may hold spaces (32). Exactly length characters are scanned, so an
// embedded NUL is refused.
int CheckKeyText(const char* text, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 126) return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

int PolicyCheck(uint16_t column, const void* data, uint32_t length) {
    const uint32_t v = ValueOf(data, length);
    switch (column) {
    case kIpsecPolUsed: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIpsecPolName: return NameIsGraphic(data, length) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIpsecPolDir: return IpsecCodeInRange(kIpsecDirTable, v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIpsecPolRule: return IpsecCodeInRange(kIpsecRuleTable, v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIpsecPolNetSrc:
    case kIpsecPolNetDst: {
        // The field is copied over the any-network default only up to its own size. A short field
        // therefore keeps the rest of the default, and a long one cannot overrun net.
        cIpAddrMask net{0, kAllOnes};
        std::memcpy(&net, data, length < sizeof net ? length : sizeof net);
        return IpsecCheckNetwork(net.address, net.mask);
    }
    case kIpsecPolPortSrc:
    case kIpsecPolPortDst: return v <= 65535 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Bundles are 0..255 or kIpsecBundleNone (0xFFFF). For example, 300 gives CFG_OUT_OF_RANGE.
    case kIpsecPolBundle: return v < 256 || v == kIpsecBundleNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_INVALID_PARAM_ID;
    }
}

// stored is the row's current record. When apply is set, a new AUTH or CIPHER may clear that
// record's key. When apply is clear, the check has no side effects.
int SaCheck(CTabConfBlock* table, uint32_t row, uint16_t column, const void* data, uint32_t length, bool apply) {
    const uint32_t v = ValueOf(data, length);
    cIpSecAssoc* stored = table ? reinterpret_cast<cIpSecAssoc*>(table->GetRow(row)) : nullptr;
    switch (column) {
    case kIpsecSaUsed:
    case kIpsecSaTunnel: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIpsecSaName: return NameIsGraphic(data, length) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIpsecSaProt: return IpsecCodeInRange(kIpsecProtTable, v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIpsecSaSpi:
        // SPI 0 is always accepted and skips the uniqueness test. Values 1..255 are out of range.
        // Any other value must not equal the SPI of another used row, but the row being written
        // may keep its own.
        if (v == 0) return CFG_SUCCESS;
        if (v < 256) return CFG_OUT_OF_RANGE;
        for (uint32_t other = 0; table && other < kIpsecSaRows; ++other) {
            if (other == row) continue;
            const cIpSecAssoc* a = reinterpret_cast<const cIpSecAssoc*>(table->GetRow(other));
            if (a && a->used == 1 && a->spi == v) return CFG_CONFLICTING_VALUE;
        }
        return CFG_SUCCESS;
    case kIpsecSaSrcIp:
    case kIpsecSaDstIp: return v == 0 || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kIpsecSaAuth:
        if (!IpsecCodeInRange(kIpsecAuthTable, v)) return CFG_INVALID_VALUE;
        // The first key byte holds the stored key length. Switching from MD5 (16-byte key) to SHA1
        // (20) zeros the whole key. Switching to NONE (0), or to an algorithm with the same
        // length, keeps it.
        if (apply && stored && v != stored->auth && v != 0 && stored->authKey[0] != IpsecSaAuthKeyLen(v))
            std::memset(stored->authKey, 0, sizeof stored->authKey);
        return CFG_SUCCESS;
    case kIpsecSaCipher:
        if (!IpsecCodeInRange(kIpsecCipherTable, v)) return CFG_INVALID_VALUE;
        // Same rule for the cipher key. For example, a 16-byte AES128 key is cleared when 3DES
        // (24) is chosen.
        if (apply && stored && v != stored->cipher && v != 0 && stored->encKey[0] != IpsecSaCipherKeyLen(v))
            std::memset(stored->encKey, 0, sizeof stored->encKey);
        return CFG_SUCCESS;
    case kIpsecSaAuthKey:
    case kIpsecSaEncKey: {
        // The first byte of a key field is its length, not a key byte. A zero length, or no stored
        // row, passes once the maximum is met. Otherwise the length must match the row's current
        // algorithm unless that algorithm is 0; with 3DES only 24 passes.
        const uint8_t keyLength = length > 0 ? *static_cast<const uint8_t*>(data) : 0;
        const uint32_t max = column == kIpsecSaAuthKey ? kIpsecAuthKeyMax : kIpsecEncKeyMax;
        if (keyLength > max) return CFG_INVALID_LENGTH;
        if (keyLength == 0 || !stored) return CFG_SUCCESS;
        if (column == kIpsecSaAuthKey)
            return stored->auth == 0 || keyLength == IpsecSaAuthKeyLen(stored->auth) ? CFG_SUCCESS
                                                                                      : CFG_INVALID_LENGTH;
        return stored->cipher == 0 || keyLength == IpsecSaCipherKeyLen(stored->cipher) ? CFG_SUCCESS
                                                                                        : CFG_INVALID_LENGTH;
    }
    case kIpsecSaBundle: return v < 256 || v == kIpsecBundleNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // This column accepts any value.
    case kIpsecSaUnnamed: return CFG_SUCCESS;
    case kIpsecSaSide: return IpsecCodeInRange(kIpsecSideTable, v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_INVALID_PARAM_ID;
    }
}

// The policy check has no side effects, so this one function serves as both the validate and the
// check hook. The table and row are not used.
CfgError PolicyValidate(CTabConfClass&, uint32_t, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(PolicyCheck(id, data, *length));
}

CfgError SaValidate(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(SaCheck(&table, row, id, data, *length, true));
}

// The check without side effects, for a value only tested.
CfgError SaCheckOnly(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    // Unlike SaValidate, this bounds the row by the table's capacity before SaCheck reads the row.
    if (row >= table.GetCapacity()) return CFG_INVALID_INDEX;
    return static_cast<CfgError>(SaCheck(&table, row, id, data, *length, false));
}

CfgError PolicyDefaults(CTabConfClass& table, uint32_t row) {
    uint8_t* record = table.GetRow(row);
    if (row >= kIpsecPolicyRows || !record) return CFG_INVALID_INDEX;
    // The row is built in a local by the shared initializer and copied whole. Store defaults and
    // direct initialization therefore give identical bytes.
    cIpSecPolicy p;
    IpsecPolicyRowInit(p);
    std::memcpy(record, &p, sizeof p);
    return CFG_SUCCESS;
}

CfgError SaDefaults(CTabConfClass& table, uint32_t row) {
    uint8_t* record = table.GetRow(row);
    if (row >= kIpsecSaRows || !record) return CFG_INVALID_INDEX;
    cIpSecAssoc a;
    IpsecSaRowInit(a);
    std::memcpy(record, &a, sizeof a);
    return CFG_SUCCESS;
}

// Deleting a row returns it to its defaults.
CfgError ResetRow(CTabConfClass& table, uint32_t row) {
    const CfgError r = table.SetRowDefaults(row);
    // Listeners hear of the row only after its defaults were written successfully.
    if (r == CFG_SUCCESS) table.OnRowChanged(row);
    return r;
}

bool UsedByte(CTabConfClass& table, uint32_t row) {
    const uint8_t* record = table.GetRow(row);
    // A row counts as used only when its first byte is exactly 1.
    return record && record[0] == 1;
}

// Built once during static initialization. The policy table uses one function for both validation
// hooks, while the association table separates the applying check from the side-effect-free one.
const CTabClassHooks kPolicyHooks = [] {
    CTabClassHooks h{};
    h.validateParam = PolicyValidate;
    h.checkParam = PolicyValidate;
    h.setRowDefaults = PolicyDefaults;
    h.deleteRow = ResetRow;
    h.isRowUsed = UsedByte;
    return h;
}();

const CTabClassHooks kSaHooks = [] {
    CTabClassHooks h{};
    h.validateParam = SaValidate;
    h.checkParam = SaCheckOnly;
    h.setRowDefaults = SaDefaults;
    h.deleteRow = ResetRow;
    h.isRowUsed = UsedByte;
    return h;
}();

}  // namespace

const cIpsecCodeTable kIpsecModeTable{kModeRows, std::size(kModeRows), 1};
const cIpsecCodeTable kIpsecEcnTable{kEcnRows, std::size(kEcnRows), 2};
const cIpsecCodeTable kIpsecDfTable{kDfRows, std::size(kDfRows), 2};
const cIpsecCodeTable kIpsecDirTable{kDirRows, std::size(kDirRows), 1};
const cIpsecCodeTable kIpsecRuleTable{kRuleRows, std::size(kRuleRows), 2};
const cIpsecCodeTable kIpsecProtTable{kProtRows, std::size(kProtRows), 1};
const cIpsecCodeTable kIpsecAuthTable{kAuthRows, std::size(kAuthRows), 5};
const cIpsecCodeTable kIpsecCipherTable{kCipherRows, std::size(kCipherRows), 8};
const cIpsecCodeTable kIpsecSideTable{kSideRows, std::size(kSideRows), 5};

// Only the highest code is compared. The rows themselves are not consulted.
bool IpsecCodeInRange(const cIpsecCodeTable& table, uint32_t code) { return code <= table.last; }

const char* IpsecCodeText(const cIpsecCodeTable& table, uint32_t code) {
    // Codes above 255 get "UNKNOWN" without a lookup. Others are looked up among the table's rows.
    if (code > 255) return "UNKNOWN";
    return TxtCodeDescription(static_cast<int32_t>(code), table.rows, table.count);
}

int IpsecCodeFromText(const cIpsecCodeTable& table, const char* text, uint8_t* code) {
    // Null or empty text is refused before any lookup.
    if (!text || !text[0]) return CFG_INVALID_VALUE;
    return TxtCodeFromName(text, code, table.rows, table.count) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

int IpsecCheckNetwork(uint32_t a, uint32_t m) {
    if (a == 0 && m == kAllOnes) return CFG_SUCCESS;
    if (a != 0) {
        if (!ValIsUnicastIPv4(a) || !ValIsNetmask(m)) return CFG_INVALID_VALUE;
        if (!ValIsContiguousMask(m)) return CFG_OUT_OF_RANGE;
        return (a & m) == a ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    }
    return m == 0 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
}

void IpsecPolicyRowInit(cIpSecPolicy& row) {
    // Zeroing first leaves used and name empty. The defaults are then direction OUT, rule IPSEC,
    // both networks any, and no bundle.
    std::memset(&row, 0, sizeof row);
    row.direction = 0;
    row.rule = 2;
    const cIpAddrMask net{0, kAllOnes};
    std::memcpy(row.srcNet, &net, sizeof net);
    std::memcpy(row.dstNet, &net, sizeof net);
    row.bundle = kIpsecBundleNone;
}

int IpsecPolicyCheckField(uint32_t row, uint16_t column, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (row >= kIpsecPolicyRows) return CFG_INVALID_INDEX;
    return PolicyCheck(column, data, length);
}

void IpsecSaRowInit(cIpSecAssoc& row) {
    // The association starts unused and zeroed, with no bundle and side AUTO (3).
    std::memset(&row, 0, sizeof row);
    row.bundle = kIpsecBundleNone;
    row.side = 3;
}

int IpsecSaCheckField(uint32_t row, uint16_t column, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (row >= kIpsecSaRows) return CFG_INVALID_INDEX;
    // Runs the applying check against the live association table, so a new AUTH or CIPHER may
    // clear a stored key.
    return SaCheck(TabGet(kIpsecSaTable), row, column, data, length, true);
}

// Only MD5 (1) gets 16 bytes. Every other code, NONE included, gets 20, so callers skip code 0
// themselves.
uint32_t IpsecSaAuthKeyLen(uint32_t auth) { return auth == 1 ? 16 : 20; }

// DES needs 8 bytes. IDEA, CAST, BLOWFISH and AES128 need 16. 3DES and AES192 need 24. AES256 and
// any other code get 32.
uint32_t IpsecSaCipherKeyLen(uint32_t cipher) {
    switch (cipher) {
    case 1: return 8;
    case 3:
    case 4:
    case 5:
    case 6: return 16;
    case 2:
    case 7: return 24;
    default: return 32;
    }
}

int IpsecSaSetKey(uint32_t row, uint16_t column, const char* text, uint32_t length) {
    if (!text) return CFG_INVALID_POINTER;
    if (column != kIpsecSaAuthKey && column != kIpsecSaEncKey) return CFG_INVALID_PARAM_ID;
    const uint32_t max = column == kIpsecSaAuthKey ? kIpsecAuthKeyMax : kIpsecEncKeyMax;
    if (length > max) return CFG_INVALID_LENGTH;
    const int r = CheckKeyText(text, length);
    if (r != CFG_SUCCESS) return r;
    // Sized for the longer encryption key so both columns fit: byte 0 holds the length, and the
    // complemented key follows it.
    uint8_t form[kIpsecEncKeyMax + 1] = {};
    form[0] = static_cast<uint8_t>(length);
    uint32_t size = length;
    IkeComplementCopy(text, length, form + 1, &size);
    // The field is always passed at full width (max + 1), with the unused key bytes left zero.
    uint32_t formLength = max + 1;
    const int stored = TabSetParam(kIpsecSaTable, row, column, form, &formLength);
    // The local copy is wiped whatever the store result, so the key bytes do not stay on the
    // stack.
    std::memset(form, 0, sizeof form);
    return stored;
}

int IpsecSaGetKey(uint32_t row, uint16_t column, char* buffer, uint32_t size) {
    if (!buffer) return CFG_INVALID_POINTER;
    if (column != kIpsecSaAuthKey && column != kIpsecSaEncKey) return CFG_INVALID_PARAM_ID;
    const uint32_t max = column == kIpsecSaAuthKey ? kIpsecAuthKeyMax : kIpsecEncKeyMax;
    // The buffer must exceed the maximum so a full-length key still leaves a NUL, which the memset
    // below provides.
    if (size <= max) return CFG_INVALID_LENGTH;
    uint8_t form[kIpsecEncKeyMax + 1] = {};
    uint32_t formLength = max + 1;
    const int r = TabGetParam(kIpsecSaTable, row, column, form, &formLength);
    if (r != CFG_SUCCESS) return r;
    std::memset(buffer, 0, size);
    // A stored length byte above the maximum is clamped, so the copy never reads past the form.
    uint32_t n = form[0] <= max ? form[0] : max;
    IkeComplementCopy(form + 1, n, buffer, &n);
    std::memset(form, 0, sizeof form);
    return CFG_SUCCESS;
}

bool IpsecSaFindBundle(uint16_t bundle, uint32_t* row) {
    // Scans the rows in index order and reports the first used row of the bundle. The row output
    // is optional.
    for (uint32_t i = 0; i < kIpsecSaRows; ++i) {
        const cIpSecAssoc* a = reinterpret_cast<const cIpSecAssoc*>(TabGetRow(kIpsecSaTable, i));
        if (a && a->used == 1 && a->bundle == bundle) {
            if (row) *row = i;
            return true;
        }
    }
    return false;
}

void IpsecRegisterTableHooks() {
    // Links the hook sets to table ids 4118 and 4119.
    TabRegisterClassHooks(kIpsecPolicyTable, &kPolicyHooks);
    TabRegisterClassHooks(kIpsecSaTable, &kSaHooks);
}
