// The four DISA tables: empty and built-in rows, the row order, the value
// checks of services, users and sub-services, the PIN encipherment of the
// file, and the load, delete and list hooks of the table classes.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/crypto/cipher.h"
#include "common/os/paths.h"
#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "cti/services/cti_service.h"
#include "cti/services/disa_internal.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Error codes of the value checks: a text too long, and service or user names that use a reserved
// word.
constexpr CfgError kDescrTooLong = static_cast<CfgError>(28);
constexpr CfgError kBadServiceName = static_cast<CfgError>(170);
constexpr CfgError kBadUserName = static_cast<CfgError>(173);
// List ids run from 1 to 250; sub-service lists take item types 1 to 3, while PERMIT and DENY take
// only type 3.
constexpr uint32_t kMaxListId = 250;
constexpr uint8_t kListItemIN = 3;
constexpr uint32_t kDescrMax = 70;
constexpr uint32_t kMessageMax = 8;
constexpr uint32_t kPinMin = 4;
constexpr uint32_t kPinMax = 12;
// The two resource types that CheckResource accepts for a data-call resource.
constexpr uint16_t kResTypeIp = 721;
constexpr uint16_t kResTypeX25 = 577;
// The "no limit" value of max calls, accepted besides 0 to 255.
constexpr uint16_t kNoMax = 0xFFFF;

// PIN field of a user row: plain text in memory; in the file a length byte,
// the first 16 bytes of the plain field enciphered, and a zero.
constexpr uint32_t kPinField = offsetof(cDisaUser, pin);
constexpr uint32_t kPinFieldSize = sizeof(cDisaUser::pin);
constexpr uint32_t kPinCipherText = 16;
// The asserts tie the offsets used by DecodeUserRow and CtiDisaUserEncodeRow to the row layout. A
// change to cDisaUser that moves or resizes pin stops the build instead of shifting the stored
// bytes.
static_assert(kPinField == 22 && kPinFieldSize == 18);

// Bounded by length, so a value without a terminator ends at the end of the buffer.
std::string_view TextOf(const void* data, uint32_t length) {
    const char* text = static_cast<const char*>(data);
    return std::string_view(text, strnlen(text, length));
}

// Copies at most sizeof(T) bytes; a shorter value leaves the rest of T as its {} initialisation
// made it.
template <typename T>
T ValueAs(const void* data, uint32_t length) {
    T value{};
    std::memcpy(&value, data, std::min<size_t>(length, sizeof value));
    return value;
}

// Reads up to four bytes, least significant first. For example, bytes 2C 01 give 300; a length of
// 0 gives 0.
uint32_t Raw(const void* data, uint32_t length) {
    uint32_t value = 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < length && i < 4; ++i) value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}

// Truncates to N-1 characters and zero-fills, so the field always ends in a terminator.
template <size_t N>
void PutText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

// A conflicting row's name handed back in the caller's value buffer.
void ReturnName(void* data, uint32_t length, const char (&name)[17]) {
    // The name is cut to length-1 bytes after the buffer is zeroed, so the result is terminated;
    // with length 4, "Default" comes back as "Def".
    if (length == 0) return;
    std::memset(data, 0, length);
    std::memcpy(data, name, std::min<size_t>(strnlen(name, sizeof name), length - 1));
}

// A number ending in '*' is a prefix pattern, such as "123*".
bool IsPrefixDigits(const char* digits) {
    const size_t n = strnlen(digits, 21);
    return n > 0 && digits[n - 1] == '*';
}

// ---- Simple ranges of numeric fields ----

struct cRange {
    // One field id with an inclusive min..max range, and the code returned when the value falls
    // outside it.
    uint16_t id;
    uint16_t min;
    uint16_t max;
    CfgError code;
};

constexpr CfgError R14 = CFG_INVALID_VALUE;
constexpr CfgError R15 = CFG_OUT_OF_RANGE;

// Example: id 19 with value 4 is below 5 and gives CFG_OUT_OF_RANGE; id 10 with value 3 gives
// CFG_INVALID_VALUE.
constexpr cRange kServiceRanges[] = {
    {6, 0, 2000, R15}, {9, 0, 60, R15},   {10, 0, 2, R14},  {11, 0, 1, R14},  {12, 0, 99, R15},
    {13, 0, 1, R14},   {14, 0, 1, R14},   {15, 0, 1, R14},  {16, 0, 1, R14},  {17, 0, 1, R14},
    {18, 0, 1, R15},   {19, 5, 120, R15}, {20, 1, 60, R15}, {21, 1, 60, R15}, {22, 2, 10, R15},
    {37, 0, 2, R15},   {38, 5, 60, R15},  {39, 0, 1, R14},  {40, 0, 60, R15}, {41, 1, 5, R15},
    {48, 0, 1, R15},
};
constexpr cRange kUserRanges[] = {{kDisaUserService, 0, 32, R15}, {kDisaUserCgiCount, 0, 2000, R15},
                                  {kDisaUserCb, 0, 1, R14}};

template <size_t N>
bool CheckRange(const cRange (&ranges)[N], uint16_t id, uint32_t value, CfgError* result) {
    for (const cRange& r : ranges) {
        if (r.id != id) continue;
        *result = value >= r.min && value <= r.max ? CFG_SUCCESS : r.code;
        return true;
    }
    return false;
}

// ---- Value checks shared by the fields ----

CfgError CheckDescr(const void* data, uint32_t length) {
    // At most 70 characters, each printable ASCII from space to '~'.
    const std::string_view t = TextOf(data, length);
    if (t.size() > kDescrMax) return kDescrTooLong;
    for (char c : t)
        if (c < 32 || c > 126) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Message group: at most 8 file-name characters; empty and "#" accepted.
// A name of dots alone would name a directory above the messages.
CfgError CheckMessage(const void* data, uint32_t length) {
    const std::string_view t = TextOf(data, length);
    if (t.size() > kMessageMax) return kDescrTooLong;
    if (t.empty() || t == "#") return CFG_SUCCESS;
    if (t.find_first_not_of('.') == std::string_view::npos) return CFG_INVALID_VALUE;
    for (char c : t)
        if (!FileIsNameChar(c)) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Digits empty, "#" (when allowed) or a DISA number.
bool DigitsAccepted(const cPartyNumber& number, bool hash) {
    // Example: with hash false, "#" falls through to DisaCheckDigits, which rejects it.
    const size_t n = strnlen(number.digits, sizeof number.digits);
    if (n == 0) return true;
    if (hash && n == 1 && number.digits[0] == '#') return true;
    return DisaCheckDigits(number.digits, sizeof number.digits) == CFG_SUCCESS;
}

// The digits must end inside their field; a full field with no terminator is rejected. Empty
// digits pass, a lone "*" is rejected, and anything else must pass ValIsDialStringTags.
CfgError CheckDialString(const cPartyNumber& number) {
    if (number.CheckCodes() != CFG_SUCCESS) return CFG_INVALID_VALUE;
    char digits[sizeof number.digits + 1] = {};
    const size_t n = strnlen(number.digits, sizeof number.digits);
    if (n == sizeof number.digits) return CFG_INVALID_VALUE;
    std::memcpy(digits, number.digits, n);
    if (n == 0) return CFG_SUCCESS;
    if (std::strcmp(digits, "*") == 0) return CFG_INVALID_VALUE;
    return ValIsDialStringTags(digits, false) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Unlike dial strings, '*' and '!' are refused anywhere in the number.
CfgError CheckCallBackCgo(const cPartyNumberFull& number) {
    if (number.CheckCodes() != CFG_SUCCESS) return CFG_INVALID_VALUE;
    char digits[sizeof number.digits + 1] = {};
    const size_t n = strnlen(number.digits, sizeof number.digits);
    if (n == sizeof number.digits) return CFG_INVALID_VALUE;
    std::memcpy(digits, number.digits, n);
    if (n == 0 || std::strcmp(digits, "#") == 0) return CFG_SUCCESS;  // "#" is the default
    if (std::strchr(digits, '*') || std::strchr(digits, '!')) return CFG_INVALID_VALUE;
    return ValIsDialStringTags(digits, false) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// An unknown type or number gives CFG_INVALID_VALUE. A valid resource of a type other than the two
// accepted ones gives CFG_OUT_OF_RANGE.
CfgError CheckResource(const cResourceRef& ref) {
    if (ref.IsNone()) return CFG_SUCCESS;
    if (!ResIsValidType(ref.type) || !ResIsValidNumber(ref.type, ref.number)) return CFG_INVALID_VALUE;
    return ref.type == kResTypeIp || ref.type == kResTypeX25 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// PERMIT and DENY: the empty value (when allowed), "*", "#", a list of item
// type IN (counted) or a number. The old list is released on a change.
CfgError CheckPermission(cNumberOrList& stored, const void* data, uint32_t length, bool allowEmpty) {
    const cNumberOrList value = ValueAs<cNumberOrList>(data, length);
    if (std::memcmp(&value, &stored, sizeof value) == 0) return CFG_SUCCESS;
    if (value.IsAny()) {
        if (!allowEmpty) return CFG_INVALID_VALUE;
    } else if (value.list != 0) {
        const CfgError r = DisaTakeList(value.list, &kListItemIN, 1, CFG_INVALID_LIST_TYPE);
        if (r != CFG_SUCCESS) return r;
    } else if (!value.IsStar() && !value.IsHash()) {
        if (value.number.CheckCodes() != CFG_SUCCESS || !DigitsAccepted(value.number, true))
            return CFG_INVALID_VALUE;
    }
    DisaReleaseList(stored);
    return CFG_SUCCESS;
}

// ---- Services ----

CfgError SetCdi(CTabConfClass& table, uint32_t row, cDisaService& service, void* data, uint32_t length) {
    // Unlike the other checks, this writes the value itself and rebuilds the CDI view. A called
    // number must be plain digits, with no list and no "#", and must not overlap another used
    // service's number. On a conflict, the other service's name is written back into data. "Any"
    // disables the number and skips the overlap scan.
    const cNumberOrList value = ValueAs<cNumberOrList>(data, length);
    if (std::memcmp(&value, &service.calledNumber, sizeof value) == 0) return CFG_SUCCESS;
    if (!value.IsAny()) {
        if (value.list != 0 || value.number.CheckCodes() != CFG_SUCCESS || !DigitsAccepted(value.number, false))
            return CFG_INVALID_VALUE;
        for (uint32_t other = 0; other < table.KeptCount(); ++other) {
            const cDisaService* s = DisaUsedRow<cDisaService>(table, other);
            if (!s || other == row || s->calledNumber.IsAny()) continue;
            if (DisaNumbersOverlap(s->calledNumber.number, value.number)) {
                ReturnName(data, length, s->name);
                return CFG_CONFLICTING_VALUE;
            }
        }
    }
    service.calledNumber = value;
    DisaRebuildCdiView();
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// The mode is stored at once and the fields that depend on it are reset.
CfgError SetMode(CTabConfClass& table, uint32_t row, cDisaService& service, uint32_t mode) {
    if (mode > kDisaModeApp) return CFG_OUT_OF_RANGE;
    // Setting the mode already in place returns early and resets nothing.
    if (mode == service.mode) return CFG_SUCCESS;
    service.mode = static_cast<uint8_t>(mode);
    table.OnRowChanged(row);
    // Example: choosing ACD sets MAX-LOOPS to 99. For DISA and ACD the mode is already stored when
    // codes 172 and 171 are returned.
    switch (mode) {
    case kDisaModeDisa:
        service.maxLoops = 0;
        service.trafficAnalysis = 0;
        return static_cast<CfgError>(172);
    case kDisaModeIntro:
        service.trafficAnalysis = 0;
        service.precedenceOffer = 0;
        return CFG_SUCCESS;
    case kDisaModeAcd:
        service.maxLoops = 99;
        return static_cast<CfgError>(171);
    case kDisaModeDataCb:
        service.discCause[0] = 0x81;
        service.discCause[1] = 0x90;
        service.trafficAnalysis = 0;
        service.precedenceOffer = 0;
        return CFG_SUCCESS;
    default:
        service.trafficAnalysis = 0;
        return CFG_SUCCESS;
    }
}

CfgError ServiceCheck(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    // Checks run in this order: the range table, then the twelve consecutive message ids starting
    // at kDisaSvcFirstMessage (which match message[0] to message[11]), then the switch. raw holds
    // the first four bytes of the value.
    cDisaService* s = DisaRow<cDisaService>(table, row);
    if (!s) return CFG_INVALID_INDEX;
    const uint32_t raw = Raw(data, *length);
    CfgError ranged = CFG_SUCCESS;
    if (CheckRange(kServiceRanges, id, raw, &ranged)) return ranged;
    if (id >= kDisaSvcFirstMessage && id < kDisaSvcFirstMessage + 12) return CheckMessage(data, *length);
    switch (id) {
    case kDisaSvcUsed: return raw <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kDisaSvcDescr: return CheckDescr(data, *length);
    case kDisaSvcCdi: return SetCdi(table, row, *s, data, *length);
    // Example: 256 gives CFG_OUT_OF_RANGE, while 0xFFFF (no limit) passes.
    case kDisaSvcMaxCalls: return raw <= 255 || raw == kNoMax ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kDisaSvcPermit: return CheckPermission(s->permit, data, *length, false);
    case 35:
    case 36:
    case 42:
    case 43:
    case 44:
    case 54:
    case 55: return CheckDialString(ValueAs<cPartyNumber>(data, *length));
    case 45:
        return raw == 0 || raw == 1 || raw == 3 || raw == 4 || raw == 255 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 46: return CheckCallBackCgo(ValueAs<cPartyNumberFull>(data, *length));
    case kDisaSvcMode: return SetMode(table, row, *s, raw);
    case kDisaSvcIntro: return CheckMessage(data, *length);
    case 51: return CheckResource(ValueAs<cResourceRef>(data, *length));
    case kDisaSvcPcOffer: return DisaIsValidPcOffer(raw) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;  // ids 2, 3, 50, 53, 56
    }
}

// ---- Users ----

CfgError SetPin(CTabConfClass& table, uint32_t row, cDisaUser& user, void* data, uint32_t length) {
    // Like SetCdi, this writes the PIN itself and rebuilds the user views. A non-empty PIN must be
    // 4 to 12 digits; "123" gives CFG_INVALID_LENGTH and "12a4" gives CFG_INVALID_VALUE. Another
    // user's identical PIN gives a conflict, with that user's name returned in data. An empty PIN
    // is refused while DisaUserHoldsStarId holds for a used row.
    char pin[kPinFieldSize] = {};
    std::memcpy(pin, data, std::min<uint32_t>(length, kPinFieldSize));
    if (std::memcmp(pin, user.pin, kPinFieldSize) == 0) return CFG_SUCCESS;
    const size_t n = strnlen(pin, kPinFieldSize);
    if (n > 0) {
        if (n < kPinMin || n > kPinMax) return CFG_INVALID_LENGTH;
        for (size_t i = 0; i < n; ++i)
            if (pin[i] < '0' || pin[i] > '9') return CFG_INVALID_VALUE;
        uint32_t holder = 0;
        CTabConfClass* users = DisaTable(kDisaUserTable);
        // The duplicate check runs only when this table is the registered user table.
        if (users == &table && DisaPinHolder(pin, row, &holder)) {
            ReturnName(data, length, DisaRow<cDisaUser>(table, holder)->name);
            return CFG_CONFLICTING_VALUE;
        }
    } else if (user.used == 1 && DisaUserHoldsStarId(user.id, false)) {
        return CFG_CONFLICTING_VALUE;
    }
    // The field is zeroed first, so the bytes after the n copied digits stay zero.
    std::memset(user.pin, 0, kPinFieldSize);
    std::memcpy(user.pin, pin, n);
    DisaRebuildUserViews();
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError UserCheck(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    cDisaUser* u = DisaRow<cDisaUser>(table, row);
    if (!u) return CFG_INVALID_INDEX;
    const uint32_t raw = Raw(data, *length);
    CfgError ranged = CFG_SUCCESS;
    if (CheckRange(kUserRanges, id, raw, &ranged)) return ranged;
    switch (id) {
    case kDisaUserUsed: return raw <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kDisaUserPin: return SetPin(table, row, *u, data, *length);
    case kDisaUserMaxCalls: return raw <= 255 || raw == kNoMax ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kDisaUserPermit: return CheckPermission(u->permit, data, *length, true);
    case kDisaUserDeny: return CheckPermission(u->deny, data, *length, false);
    default: return CFG_SUCCESS;  // ids 2 and 3
    }
}

// ---- Sub-services ----

CfgError SubServiceCheck(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    cDisaSubService* s = DisaRow<cDisaSubService>(table, row);
    if (!s) return CFG_INVALID_INDEX;
    // Id 1 is the used flag, and id 4 is the only other field checked. "Any" and "#" are refused
    // with 178. A list must hold item type 1, 2 or 3, or 179 is returned.
    if (id == 1) return Raw(data, *length) <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    if (id != 4) return CFG_SUCCESS;
    const cNumberOrList value = ValueAs<cNumberOrList>(data, *length);
    if (std::memcmp(&value, &s->calledNumber, sizeof value) == 0) return CFG_SUCCESS;
    if (value.IsAny() || value.IsHash()) return static_cast<CfgError>(178);
    if (value.list != 0) {
        constexpr uint8_t kTypes[] = {1, 2, 3};
        const CfgError r = DisaTakeList(value.list, kTypes, 3, static_cast<CfgError>(179));
        if (r != CFG_SUCCESS) return r;
    } else if (!value.IsStar()) {
        if (value.number.CheckCodes() != CFG_SUCCESS ||
            DisaCheckDigits(value.number.digits, sizeof value.number.digits) != CFG_SUCCESS)
            return static_cast<CfgError>(178);
    }
    DisaReleaseList(s->calledNumber);
    return CFG_SUCCESS;
}

// ---- SetParam of the four tables ----

// The used flag is the row's place in the table: 0 deletes a used row with
// what hangs on it; a free row is only filled by the add functions.
CfgError SetUsed(CTabConfClass& table, uint32_t row, uint8_t value) {
    // Setting 1 on a free row is refused, and 0 on a free row does nothing. Deleting a
    // calling-number row also lowers its owner's count, which stops at zero. If the owner is not
    // found, the delete still counts as success.
    if (value > 1) return CFG_INVALID_VALUE;
    const bool used = row < table.KeptCount() && table.IsRowUsed(row);
    if (value == 1) return used ? CFG_SUCCESS : CFG_INVALID_VALUE;
    if (!used) return CFG_SUCCESS;
    switch (table.GetBlockId()) {
    case kDisaServiceTable: return DisaServiceDeleteRow(row);
    case kDisaUserTable: return DisaUserDeleteRow(row);
    case kDisaSubServiceTable: return DisaSubServiceDeleteRow(table, row);
    default: {
        // The row is copied so that its owner fields are still at hand after the delete.
        const cDisaCallingNumber cgi = *DisaRow<cDisaCallingNumber>(table, row);
        const CfgError r = DisaCgiDelete(cgi.ownerKind, cgi.ownerId, cgi.number);
        if (r != CFG_SUCCESS) return r;
        // The owner's count of calling numbers follows.
        const bool service = cgi.ownerKind == kDisaOwnerService;
        CTabConfClass* owners = DisaTable(service ? kDisaServiceTable : kDisaUserTable);
        uint32_t ownerRow = 0;
        if (!owners || (service ? DisaFindServiceById(*owners, cgi.ownerId, &ownerRow)
                                : DisaFindUserById(*owners, cgi.ownerId, &ownerRow)) != CFG_SUCCESS)
            return CFG_SUCCESS;
        const uint16_t param = service ? kDisaSvcCgiCount : kDisaUserCgiCount;
        uint16_t count = 0;
        uint32_t size = sizeof count;
        owners->GetParam(ownerRow, param, &count, &size);
        if (count > 0) --count;
        size = sizeof count;
        return owners->SetParam(ownerRow, param, &count, &size);
    }
    }
}

// Shared SetParam of the four tables. Id 1 goes to SetUsed. For any other id, up to
// sizeof(cDisaService) bytes of the row are saved before the base SetParam. OnTableChanged fires
// only if those bytes differ afterwards, so setting the same value again sends no change.
CfgError SetParamHook(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    uint8_t* record = table.GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = table.FindParam(id);
    if (!desc) return CFG_INVALID_PARAM_ID;
    if (*length > desc->length) return CFG_INVALID_LENGTH;
    // A zero-length value is treated as 0, which deletes the row.
    if (id == 1) return SetUsed(table, row, *length ? *static_cast<uint8_t*>(data) : 0);
    uint8_t before[sizeof(cDisaService)] = {};
    const uint32_t size = std::min<uint32_t>(table.GetRecordSize(), sizeof before);
    std::memcpy(before, record, size);
    const CfgError r = table.CTabConfBlock::SetParam(row, id, data, length);
    if ((r == CFG_SUCCESS || r == CFG_SET_WITH_CHANGES) && std::memcmp(before, table.GetRow(row), size) != 0)
        table.OnTableChanged();
    return r;
}

// ---- Defaults ----

template <typename Row>
CfgError PutRecord(CTabConfClass& table, uint32_t row, const Row& image) {
    Row* record = DisaRow<Row>(table, row);
    if (!record) return CFG_INVALID_INDEX;
    *record = image;
    return CFG_SUCCESS;
}

// Row 0 becomes the built-in "Default" service with id 1, and the kept count is set to 1. Every
// other row gets the empty record.
CfgError ServiceDefaults(CTabConfClass& table, uint32_t row) {
    cDisaService s;
    DisaServiceEmpty(s);
    if (row == 0) {
        s.used = 1;
        s.id = 1;
        PutText(s.name, "Default");
        PutText(s.descr, "System_default_service");
        table.SetKeptCount(1);
    }
    return PutRecord(table, row, s);
}

// Row 0 becomes the built-in "Anonymous" user with id 1, unlimited calls and DENY set to "*".
CfgError UserDefaults(CTabConfClass& table, uint32_t row) {
    cDisaUser u;
    DisaUserEmpty(u);
    if (row == 0) {
        u.used = 1;
        u.id = 1;
        PutText(u.name, "Anonymous");
        u.maxCalls = kNoMax;
        u.deny.InitStar();
        table.SetKeptCount(1);
    }
    return PutRecord(table, row, u);
}

CfgError CgiDefaults(CTabConfClass& table, uint32_t row) {
    cDisaCallingNumber c;
    DisaCgiEmpty(c);
    return PutRecord(table, row, c);
}

CfgError SubServiceDefaults(CTabConfClass& table, uint32_t row) {
    cDisaSubService s;
    DisaSubServiceEmpty(s);
    return PutRecord(table, row, s);
}

// ---- Deletes ----

CfgError DeleteRowHook(CTabConfClass& table, uint32_t row) {
    // A used row is deleted through SetParamHook with used = 0, so the cascades in SetUsed run. A
    // free row is only reset. Unlike ServiceDefaults and UserDefaults, this never recreates the
    // built-in row 0 or changes the kept count.
    if (row < table.KeptCount() && table.IsRowUsed(row)) {
        uint8_t zero = 0;
        uint32_t length = 1;
        return SetParamHook(table, row, 1, &zero, &length);
    }
    switch (table.GetBlockId()) {
    case kDisaServiceTable: {
        cDisaService s;
        DisaServiceEmpty(s);
        return PutRecord(table, row, s);
    }
    case kDisaUserTable: {
        cDisaUser u;
        DisaUserEmpty(u);
        return PutRecord(table, row, u);
    }
    case kDisaCgiTable: return CgiDefaults(table, row);
    default: return SubServiceDefaults(table, row);
    }
}

// Also removes row 0, the built-in service. The CDI view is rebuilt once, after every row is
// emptied.
CfgError ServiceDeleteAll(CTabConfClass& table) {
    for (uint32_t row = 0; row < table.KeptCount(); ++row) {
        cDisaService* s = DisaUsedRow<cDisaService>(table, row);
        if (!s) continue;
        if (s->callingCount != 0) DisaCgiDeleteOwner(kDisaOwnerService, s->id);
        DisaSubServicesDeleteOf(s->id);
        DisaReleaseList(s->permit);
        DisaServiceEmpty(*s);
    }
    table.SetKeptCount(0);
    DisaRebuildCdiView();
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError UserDeleteAll(CTabConfClass& table) {
    for (uint32_t row = 0; row < table.KeptCount(); ++row) {
        cDisaUser* u = DisaUsedRow<cDisaUser>(table, row);
        if (!u) continue;
        if (u->callingCount != 0) DisaCgiDeleteOwner(kDisaOwnerUser, u->id);
        DisaReleaseList(u->permit);
        DisaReleaseList(u->deny);
        DisaUserEmpty(*u);
    }
    table.SetKeptCount(0);
    DisaRebuildUserViews();
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError SubServiceDeleteAll(CTabConfClass& table) {
    while (table.KeptCount() > 0) DisaSubServiceDeleteRow(table, table.KeptCount() - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// These list hooks report whether a used row refers to the given list id, through PERMIT, DENY or
// a sub-service's called number.
bool ServiceUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cDisaService* s = DisaUsedRow<cDisaService>(table, row);
    return s && s->permit.list == listId;
}

bool UserUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cDisaUser* u = DisaUsedRow<cDisaUser>(table, row);
    return u && (u->permit.list == listId || u->deny.list == listId);
}

bool SubServiceUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cDisaSubService* s = DisaUsedRow<cDisaSubService>(table, row);
    return s && s->calledNumber.list == listId;
}

// Byte 0 of every row is its used flag; UsedFirst and SortLoaded rely on this.
bool FirstByteUsed(CTabConfClass& table, uint32_t row) {
    const uint8_t* record = table.GetRow(row);
    return record && record[0] == 1;
}

// ---- Load ----

// Used rows to the front in the table's order, then counted.
template <DisaBefore Before>
bool UsedFirst(const uint8_t* a, const uint8_t* b) {
    // Used rows come before free ones, and used rows follow Before. Two free rows compare equal,
    // so the stable sort keeps their order.
    const bool usedA = a[0] == 1, usedB = b[0] == 1;
    if (usedA != usedB) return usedA;
    return usedA && Before(a, b);
}

template <DisaBefore Before>
void SortLoaded(CTabConfClass& table) {
    // The whole capacity is sorted, and the kept count becomes the run of leading used rows.
    table.StableSortRows(0, table.GetCapacity(), UsedFirst<Before>);
    uint32_t count = 0;
    while (count < table.GetCapacity() && FirstByteUsed(table, count)) ++count;
    table.SetKeptCount(count);
}

CfgError ServiceAfterLoad(CTabConfClass& table) {
    SortLoaded<DisaServiceBefore>(table);
    DisaRebuildCdiView();
    return CFG_SUCCESS;
}

CfgError UserAfterLoad(CTabConfClass& table) {
    SortLoaded<DisaUserBefore>(table);
    DisaRebuildUserViews();
    return CFG_SUCCESS;
}

CfgError CgiAfterLoad(CTabConfClass& table) {
    SortLoaded<DisaCgiBefore>(table);
    DisaRebuildCgiViews();
    return CFG_SUCCESS;
}

CfgError SubServiceAfterLoad(CTabConfClass& table) {
    SortLoaded<DisaSubServiceBefore>(table);
    return CFG_SUCCESS;
}

// A stored user row into memory: the PIN field cleared, then deciphered when
// its length byte is set; ciphertext that does not decipher leaves it empty.
void DecodeUserRow(const uint8_t* stored, uint8_t* row, uint32_t recordSize) {
    // A record that ends before the PIN field is kept as stored. The length byte must be 1 to 17.
    // At most 17 deciphered bytes are copied, so the field's last byte stays zero.
    const uint32_t copy = std::min<uint32_t>(recordSize, sizeof(cDisaUser));
    std::memcpy(row, stored, copy);
    if (copy < kPinField + kPinFieldSize) return;
    std::memset(row + kPinField, 0, kPinFieldSize);
    const uint32_t length = stored[kPinField];
    if (length == 0 || length > kPinFieldSize - 1) return;
    uint8_t plain[kPinFieldSize] = {};
    uint32_t size = kPinFieldSize - 1;
    cCipher_Internal cipher;
    if (!cipher.DecryptPadded(stored + kPinField + 1, length, plain, &size)) return;
    std::memcpy(row + kPinField, plain, std::min<uint32_t>(size, kPinFieldSize - 1));
}

// Loads rows in chunks. *position is the next row to fill. *length is rounded down to whole
// records. Example: record size 100, length 250, position 0 loads 2 rows and returns length 200
// and position 2. The chunk that reaches capacity sets position back to 0 and runs AfterLoad.
CfgError UserLoadRows(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                      uint32_t* length) {
    if (!position || !data || !length) return CFG_INVALID_POINTER;
    if (recordSize == 0 || *length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t count = *length / recordSize;
    // The sum is taken in 64 bits, so a huge position cannot wrap past the capacity check.
    if (uint64_t(*position) + count > table.GetCapacity()) return CFG_INVALID_LENGTH;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* record = table.GetRow(*position + i);
        if (!record) continue;
        DecodeUserRow(data + size_t(i) * recordSize, record, recordSize);
        table.FixRowAfterLoad(*position + i, record);
    }
    const uint32_t next = *position + count;
    *length = count * recordSize;
    if (next < table.GetCapacity()) {
        *position = next;
    } else {
        *position = 0;
        table.AfterLoad();
    }
    return CFG_SUCCESS;
}

// Loads all rows at once from row 0 and then runs AfterLoad once.
CfgError UserLoadAllRows(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (recordSize == 0 || length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t count = length / recordSize;
    if (table.GetCapacity() < count) return CFG_INVALID_LENGTH;
    for (uint32_t row = 0; row < count; ++row) {
        uint8_t* record = table.GetRow(row);
        if (!record) continue;
        DecodeUserRow(data + size_t(row) * recordSize, record, recordSize);
        table.FixRowAfterLoad(row, record);
    }
    table.AfterLoad();
    return CFG_SUCCESS;
}

void ResetViewsOf(CTabConfClass& table) { DisaResetViews(table.GetBlockId()); }

// The calling-number table has no value check, delete-all or list hook. Only the user table
// decodes PINs on load.
constexpr CTabClassHooks kServiceHooks = [] {
    CTabClassHooks h{};
    h.setParam = SetParamHook;
    h.validateParam = ServiceCheck;
    h.setRowDefaults = ServiceDefaults;
    h.deleteRow = DeleteRowHook;
    h.deleteAllRows = ServiceDeleteAll;
    h.rowUsesList = ServiceUsesList;
    h.afterLoad = ServiceAfterLoad;
    h.afterAlloc = ResetViewsOf;
    h.beforeFree = ResetViewsOf;
    return h;
}();

constexpr CTabClassHooks kUserHooks = [] {
    CTabClassHooks h{};
    h.setParam = SetParamHook;
    h.validateParam = UserCheck;
    h.setRowDefaults = UserDefaults;
    h.deleteRow = DeleteRowHook;
    h.deleteAllRows = UserDeleteAll;
    h.rowUsesList = UserUsesList;
    h.isRowUsed = FirstByteUsed;
    h.loadRows = UserLoadRows;
    h.loadAllRows = UserLoadAllRows;
    h.afterLoad = UserAfterLoad;
    h.afterAlloc = ResetViewsOf;
    h.beforeFree = ResetViewsOf;
    return h;
}();

constexpr CTabClassHooks kCgiHooks = [] {
    CTabClassHooks h{};
    h.setParam = SetParamHook;
    h.setRowDefaults = CgiDefaults;
    h.deleteRow = DeleteRowHook;
    h.afterLoad = CgiAfterLoad;
    h.afterAlloc = ResetViewsOf;
    h.beforeFree = ResetViewsOf;
    return h;
}();

constexpr CTabClassHooks kSubServiceHooks = [] {
    CTabClassHooks h{};
    h.setParam = SetParamHook;
    h.validateParam = SubServiceCheck;
    h.setRowDefaults = SubServiceDefaults;
    h.deleteRow = DeleteRowHook;
    h.deleteAllRows = SubServiceDeleteAll;
    h.rowUsesList = SubServiceUsesList;
    h.isRowUsed = FirstByteUsed;
    h.afterLoad = SubServiceAfterLoad;
    return h;
}();

}  // namespace

void CtiDisaRegisterTableHooks() {
    TabRegisterClassHooks(kDisaServiceTable, &kServiceHooks);
    TabRegisterClassHooks(kDisaUserTable, &kUserHooks);
    TabRegisterClassHooks(kDisaCgiTable, &kCgiHooks);
    TabRegisterClassHooks(kDisaSubServiceTable, &kSubServiceHooks);
}

// Returns null when the table is missing or not a CTabConfClass.
CTabConfClass* DisaTable(uint32_t tableId) { return dynamic_cast<CTabConfClass*>(TabGet(tableId)); }

// Copies the name up to its first zero byte, and at most kDisaNameMax bytes.
cDisaName::cDisaName(const char (&field)[17]) { std::memcpy(text, field, strnlen(field, kDisaNameMax)); }

// ---- Row storage ----

uint32_t DisaInsertRow(CTabConfClass& table, DisaBefore before) {
    const uint32_t count = table.KeptCount();
    const uint8_t* added = table.GetRow(count);
    uint32_t low = 0, high = count;
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        if (before(added, table.GetRow(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    table.MoveRowPointer(count, low);
    table.SetKeptCount(count + 1);
    return low;
}

// The row is emptied and its pointer moved to the last kept place before the count drops, so the
// emptied row ends up just past the kept rows.
void DisaRemoveRow(CTabConfClass& table, uint32_t row) {
    const uint32_t count = table.KeptCount();
    if (row >= count) return;
    switch (table.GetBlockId()) {
    case kDisaServiceTable: DisaServiceEmpty(*DisaRow<cDisaService>(table, row)); break;
    case kDisaUserTable: DisaUserEmpty(*DisaRow<cDisaUser>(table, row)); break;
    case kDisaCgiTable: DisaCgiEmpty(*DisaRow<cDisaCallingNumber>(table, row)); break;
    default: DisaSubServiceEmpty(*DisaRow<cDisaSubService>(table, row)); break;
    }
    table.MoveRowPointer(row, count - 1);
    table.SetKeptCount(count - 1);
}

// Data-callback mode later replaces the 0xFF disconnect causes with 0x81, 0x90.
void DisaServiceEmpty(cDisaService& s) {
    std::memset(&s, 0, sizeof s);
    s.calledNumber.InitAny();
    s.maxCalls = kNoMax;
    s.permit.InitStar();
    s.connDelay = 6;
    s.bearer = 1;
    s.loopBusy = s.loopNoAnswer = s.loopDenied = s.loopFlag = s.loopOther = 1;
    s.dialTimeout = 30;
    s.pinTimeout = 15;
    s.numberTimeout = 15;
    s.busyDisconnect = 4;
    PutText(s.message[2], "#");   // AFTERPIN
    PutText(s.message[11], "#");  // BYE
    s.autoCdo.InitAny();
    s.timeoutCdo.InitAny();
    s.acdInterval = 15;
    s.callBackDelay = 5;
    s.callBackRetries = 1;
    s.callBackUnknownCdo.InitAny();
    PutText(s.callBackUnknownCdo.digits, "'CGI'");
    s.callBackNationalCdo.InitAny();
    PutText(s.callBackNationalCdo.digits, "0'CGI'");
    s.callBackInternationalCdo.InitAny();
    PutText(s.callBackInternationalCdo.digits, "00'CGI'");
    s.callBackCgo.InitHash();
    s.discCause[0] = s.discCause[1] = 0xFF;
    s.dataCallRes.Clear();
    s.maxLoopsCdo.InitAny();
    s.endCdo.InitAny();
}

// An empty user allows 1 call, while the built-in Anonymous row gets no limit.
void DisaUserEmpty(cDisaUser& u) {
    std::memset(&u, 0, sizeof u);
    u.maxCalls = 1;
    u.permit.InitAny();
    u.deny.InitHash();
}

void DisaCgiEmpty(cDisaCallingNumber& c) {
    std::memset(&c, 0, sizeof c);
    c.number.InitAny();
}

void DisaSubServiceEmpty(cDisaSubService& s) {
    std::memset(&s, 0, sizeof s);
    s.calledNumber.InitHash();
}

// ---- Orders ----

bool DisaServiceBefore(const uint8_t* a, const uint8_t* b) {
    const auto* x = reinterpret_cast<const cDisaService*>(a);
    const auto* y = reinterpret_cast<const cDisaService*>(b);
    return TxtCompareNoCase(cDisaName(x->name).text, cDisaName(y->name).text) < 0;
}

bool DisaUserBefore(const uint8_t* a, const uint8_t* b) {
    const auto* x = reinterpret_cast<const cDisaUser*>(a);
    const auto* y = reinterpret_cast<const cDisaUser*>(b);
    return TxtCompareNoCase(cDisaName(x->name).text, cDisaName(y->name).text) < 0;
}

bool DisaSubServiceBefore(const uint8_t* a, const uint8_t* b) {
    const auto* x = reinterpret_cast<const cDisaSubService*>(a);
    const auto* y = reinterpret_cast<const cDisaSubService*>(b);
    // Sub-services sort by service id, then by name.
    if (x->service != y->service) return x->service < y->service;
    return TxtCompareNoCase(cDisaName(x->name).text, cDisaName(y->name).text) < 0;
}

// Prefix patterns first, the shorter of two patterns first, else the bytes.
int DisaCgiNumberCompare(const cPartyNumber& a, const cPartyNumber& b) {
    // Example: "1*" sorts before "12*", which sorts before "1234". Two plain numbers are compared
    // with CompareRaw.
    const bool prefixA = IsPrefixDigits(a.digits), prefixB = IsPrefixDigits(b.digits);
    if (prefixA != prefixB) return prefixA ? -1 : 1;
    if (prefixA) {
        const size_t la = strnlen(a.digits, sizeof a.digits), lb = strnlen(b.digits, sizeof b.digits);
        if (la != lb) return la < lb ? -1 : 1;
    }
    return a.CompareRaw(b);
}

bool DisaCgiBefore(const uint8_t* a, const uint8_t* b) {
    const auto* x = reinterpret_cast<const cDisaCallingNumber*>(a);
    const auto* y = reinterpret_cast<const cDisaCallingNumber*>(b);
    // Sorting by owner kind, then owner id, keeps each owner's calling numbers consecutive; the
    // display walks them that way.
    if (x->ownerKind != y->ownerKind) return x->ownerKind < y->ownerKind;
    if (x->ownerId != y->ownerId) return x->ownerId < y->ownerId;
    return DisaCgiNumberCompare(x->number, y->number) < 0;
}

// ---- Lookups ----

namespace {

// A binary search over the kept rows. It returns 59 for a null name, a missing row or no match.
template <typename Row>
CfgError FindByName(CTabConfClass& table, const char* name, uint32_t* row) {
    if (!name) return static_cast<CfgError>(59);
    uint32_t low = 0, high = table.KeptCount();
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        const Row* r = DisaRow<Row>(table, middle);
        if (!r) return static_cast<CfgError>(59);
        const int c = TxtCompareNoCase(cDisaName(r->name).text, name);
        if (c == 0) {
            if (row) *row = middle;
            return CFG_SUCCESS;
        }
        if (c < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return static_cast<CfgError>(59);
}

// A linear scan of the used rows. An id outside 1..max returns 59 at once.
template <typename Row>
CfgError FindById(CTabConfClass& table, uint32_t id, uint32_t max, uint32_t* row) {
    if (id < 1 || id > max) return static_cast<CfgError>(59);
    for (uint32_t r = 0; r < table.KeptCount(); ++r) {
        const Row* record = DisaUsedRow<Row>(table, r);
        if (record && record->id == id) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return static_cast<CfgError>(59);
}

// 1..16 characters 33..126; the first fault found.
CfgError NameShape(const char* name, CfgError empty, CfgError tooLong, CfgError badChar, bool fileChars) {
    if (!name) return CFG_INVALID_VALUE;
    const size_t n = strnlen(name, kDisaNameMax + 1);
    if (n == 0) return empty;
    if (n > kDisaNameMax) return tooLong;
    for (size_t i = 0; i < n; ++i) {
        const char c = name[i];
        if (c < 33 || c > 126) return badChar;
        if (fileChars && (!FileIsNameChar(c) || c == '&' || c == ',')) return badChar;
    }
    return CFG_SUCCESS;
}

}  // namespace

CfgError DisaFindServiceRow(CTabConfClass& table, const char* name, uint32_t* row) {
    return FindByName<cDisaService>(table, name, row);
}
CfgError DisaFindServiceById(CTabConfClass& table, uint32_t id, uint32_t* row) {
    return FindById<cDisaService>(table, id, kDisaServiceMax, row);
}
CfgError DisaFindUserRow(CTabConfClass& table, const char* name, uint32_t* row) {
    return FindByName<cDisaUser>(table, name, row);
}
CfgError DisaFindUserById(CTabConfClass& table, uint32_t id, uint32_t* row) {
    return FindById<cDisaUser>(table, id, kDisaUserMax, row);
}

CfgError DisaCheckServiceName(const char* name) {
    const CfgError r = NameShape(name, CFG_OUT_OF_RANGE, CFG_INVALID_LENGTH, CFG_OUT_OF_RANGE, true);
    if (r != CFG_SUCCESS) return r;
    // A and ALL are the words the display uses for every service, and "#" is refused as well.
    if (TxtEqualNoCase(name, "A") || TxtEqualNoCase(name, "ALL") || TxtEqualNoCase(name, "#")) return kBadServiceName;
    return CFG_SUCCESS;
}

CfgError DisaCheckUserName(const char* name) {
    const CfgError r = NameShape(name, CFG_INVALID_LENGTH, CFG_INVALID_LENGTH, CFG_INVALID_VALUE, false);
    if (r != CFG_SUCCESS) return r;
    if (TxtEqualNoCase(name, "A") || TxtEqualNoCase(name, "ALL")) return kBadUserName;
    return CFG_SUCCESS;
}

// A reference is added only when the list exists and holds one of the given item types. An id
// outside 1..250 gives CFG_OUT_OF_RANGE when badType is CFG_INVALID_LIST_TYPE, and otherwise gives
// badType.
CfgError DisaTakeList(uint8_t listId, const uint8_t* types, uint32_t typeCount, CfgError badType) {
    if (listId < 1 || listId > kMaxListId) return badType == CFG_INVALID_LIST_TYPE ? CFG_OUT_OF_RANGE : badType;
    uint8_t itemType = 0;
    const int rc = ListGetItemType(listId, &itemType);
    if (rc != CFG_SUCCESS) return static_cast<CfgError>(rc);
    if (std::find(types, types + typeCount, itemType) == types + typeCount) return badType;
    return static_cast<CfgError>(ListAddRef(listId));
}

void DisaReleaseList(const cNumberOrList& value) {
    // List id 0 means no list, so there is nothing to release.
    if (value.list != 0) ListRelease(value.list);
}

// Accepts 1 to 20 digits, with an optional single trailing '*'. Example: "0800*" passes, "08*00"
// gives CFG_INVALID_VALUE, and 21 digits give CFG_INVALID_LENGTH.
CfgError DisaCheckDigits(const char* digits, uint32_t size) {
    if (!digits) return CFG_INVALID_POINTER;
    constexpr size_t kMaxDigits = 20;
    const size_t n = strnlen(digits, std::min<size_t>(size, kMaxDigits + 1));
    if (n == 0 || n > kMaxDigits) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i) {
        const bool digit = digits[i] >= '0' && digits[i] <= '9';
        const bool trailingStar = digits[i] == '*' && i + 1 == n;
        if (!digit && !trailingStar) return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

// With no size bound, the 21-byte scan inside DisaCheckDigits decides the length.
CfgError DisaCheckNumberText(const char* text) { return DisaCheckDigits(text, UINT32_MAX); }

// ---- The stored form of a user row ----

CfgError CtiDisaUserEncodeRow(const uint8_t* row, uint8_t* stored, uint32_t recordSize) {
    if (!row || !stored) return CFG_INVALID_POINTER;
    if (recordSize != kCtiDisaUserRowSize) return CFG_INVALID_LENGTH;
    std::memcpy(stored, row, recordSize);
    std::memset(stored + kPinField, 0, kPinFieldSize);
    uint32_t size = kPinFieldSize - 1;
    cCipher_Internal cipher;
    if (cipher.EncryptPadded(row + kPinField, kPinCipherText, stored + kPinField + 1, &size))
        stored[kPinField] = static_cast<uint8_t>(size);
    return CFG_SUCCESS;
}
