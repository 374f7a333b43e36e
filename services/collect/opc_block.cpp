// The Opc port block and its table of remote collectors: defaults, value
// checks, the maxremotes coupling and the identifier rules.
#include <cstring>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/tab_conf_class.h"
#include "services/collect/collect.h"
#include "services/common/port_checks.h"
#include "services/srv_service.h"

namespace {

// Limit for identifiers and logins. The text buffers are kIdMax + 2 bytes so that FieldText can
// keep one character past the limit, and the length check can then see it.
constexpr uint32_t kIdMax = 32;
// The maxremotes ceiling equals the row count of table 4163, so every row that OpcRemRefresh marks
// available exists in the table.
constexpr uint32_t kMaxRemotes = kOpcRemRows;
// Inclusive range for parameters 15 and 16. SetDefaults also uses the minimum as their default
// value.
constexpr uint32_t kWindowMin = 16384;
constexpr uint32_t kWindowMax = 2048000;
// A password value passes when its first byte is at most this value, and an empty value always
// passes.
constexpr uint32_t kPasswordMax = 32;

// Parameter ids of a remote collector row. Id 6 (PORT) has no case in OpcRemCheckSetParam and
// passes through its default branch.
enum : uint16_t {
    kRemAvailable = 1,
    kRemEnabled = 2,
    kRemId = 3,
    kRemServer = 4,
    kRemProt = 5,
    kRemRetryDelay = 7,
    kRemLogin = 8,
    kRemPassword = 9,
    kRemSrcAddr = 10,
    kRemTos = 11,
    kRemNumPrefix = 12,
};

// Only the block ids that other code refers to are named here. ValidateParam checks the remaining
// block ids by their bare numbers.
enum : uint16_t {
    kParamMaxRemotes = 10,
    kParamId = 12,
};

// Both bounds are inclusive. For example, RETRY-DELAY accepts 30 and 3600, while 29 and 3601 give
// CFG_OUT_OF_RANGE.
CfgError InRange(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// Flag values are 0 or 1. Any larger value is an invalid value rather than out of range.
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

// The text of a character field, bounded by the field: one byte more than
// the field holds, so that a field without its NUL reads as too long.
template <size_t N>
void FieldText(const void* data, uint32_t length, char (&text)[N])
{
    // Zeroing the whole buffer first keeps the text terminated when the value is shorter than N -
    // 1 bytes.
    std::memset(text, 0, N);
    // For an identifier N is 34, so at most 33 bytes are copied and text[33] stays NUL. A 40-byte
    // value therefore reads as 33 characters and fails the 32-character limit.
    std::memcpy(text, data, length < N - 1 ? length : N - 1);
}

// The caller learns which row holds the identifier.
CfgError Conflict(void* data, uint32_t length, uint32_t holder)
{
    // The index of the holding row is written over the caller's value buffer, but only when it has
    // room for 4 bytes. SetRemValue and SetBlockValue read the index back from that buffer after a
    // CFG_CONFLICTING_VALUE.
    if (data && length >= sizeof holder)
        std::memcpy(data, &holder, sizeof holder);
    return CFG_CONFLICTING_VALUE;
}

// The checks run in order: the format rules, then an early pass for an empty or unchanged value,
// then a case-insensitive scan of the other available rows, then the block's own identifier.
CfgError CheckRemId(CTabConfClass& table, uint32_t row, void* data, uint32_t length)
{
    char text[kIdMax + 2];
    FieldText(data, length, text);
    if (const int r = OpcCheckId(text))
        return static_cast<CfgError>(r);
    const auto* current = reinterpret_cast<const cOpcRemote*>(table.GetRow(row));
    // Raw field bytes are compared with the stored row, so rewriting a row's current identifier
    // passes without any scan and never reports a conflict with itself.
    char field[sizeof current->morvekId] = {};
    std::memcpy(field, data, length < sizeof field ? length : sizeof field);
    if (text[0] == '\0' || (current && std::memcmp(field, current->morvekId, sizeof field) == 0))
        return CFG_SUCCESS;
    // The scan is bounded by both the row count and the table's capacity, so GetRow is never asked
    // for a row beyond either.
    for (uint32_t other = 0; other < kOpcRemRows && other < table.GetCapacity(); ++other) {
        const auto* r = reinterpret_cast<const cOpcRemote*>(table.GetRow(other));
        // The row being set is skipped, and so are rows that are not available (those at or past
        // maxremotes). Their leftover identifiers never cause a conflict.
        if (other == row || !r || r->available != 1)
            continue;
        char held[kIdMax + 2];
        FieldText(r->morvekId, sizeof r->morvekId, held);
        if (held[0] != '\0' && TxtEqualNoCase(held, text))
            return Conflict(data, length, other);
    }
    // The holder index 50 lies outside rows 0..49, which lets the CLI tell the block's identifier
    // apart from a row's.
    if (OpcLocalIdEquals(text))
        return Conflict(data, length, kOpcLocalHolder);
    return CFG_SUCCESS;
}

// An unchanged server value passes without validation. Any other value is checked and then has its
// host name lowered in place in the caller's buffer, so the name is stored in lower case.
CfgError CheckServer(CTabConfClass& table, uint32_t row, void* data, uint32_t length)
{
    const auto* current = reinterpret_cast<const cOpcRemote*>(table.GetRow(row));
    if (current && length == sizeof(cHostOrAddr)) {
        cHostOrAddr value{};
        std::memcpy(&value, data, sizeof value);
        if (value.Equals(current->server))
            return CFG_SUCCESS;
    }
    if (const CfgError e = SrvCheckHostOrAddr(data, length, false))
        return e;
    SrvLowerHostName(data, length);
    return CFG_SUCCESS;
}

// A login is at most 32 characters long and must pass ValIsGraphicText. A longer login gives
// CFG_INVALID_LENGTH rather than an invalid value.
CfgError CheckLogin(const void* data, uint32_t length)
{
    char text[kIdMax + 2];
    FieldText(data, length, text);
    if (std::strlen(text) > kIdMax)
        return CFG_INVALID_LENGTH;
    return ValIsGraphicText(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// The prefix must leave room for a NUL inside the field. An empty prefix passes. A prefix that is
// not all digits is reported as out of range.
CfgError CheckNumPrefix(const void* data, uint32_t length)
{
    char text[sizeof(cOpcRemote{}.numPrefix) + 1];
    FieldText(data, length, text);
    if (std::strlen(text) >= sizeof(cOpcRemote{}.numPrefix))
        return CFG_INVALID_LENGTH;
    return text[0] == '\0' || ValIsDigits(text) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// At most sizeof qos bytes are copied. A shorter value leaves the remaining bytes zero before
// ValQosIsValid runs.
CfgError CheckQos(const void* data, uint32_t length)
{
    cIpQos qos{};
    std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
    return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// This is the validateParam hook of table 4163. It runs before each row store, so side effects
// here, such as the reset on available 0, happen before the value itself is written.
CfgError OpcRemCheckSetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length)
{
    const uint32_t value = CConfPortBlock::ValueOf(data, *length);
    switch (paramId) {
    case kRemAvailable:
        if (value > 1)
            return CFG_INVALID_VALUE;
        // Clearing availability wipes the row through OpcRemInitRow, so a row dropped by
        // maxremotes keeps none of its old settings. The reset row already holds available 0, and
        // the store then writes the same value.
        if (value == 0) {
            if (uint8_t* record = table.GetRow(row)) {
                OpcRemInitRow(reinterpret_cast<cOpcRemote*>(record));
                table.OnParamChanged(row, kRemAvailable);
            }
        }
        return CFG_SUCCESS;
    case kRemEnabled:
    case kRemProt:
        return NoYes(value);
    case kRemId:
        return CheckRemId(table, row, data, *length);
    case kRemServer:
        return CheckServer(table, row, data, *length);
    case kRemRetryDelay:
        return InRange(value, 30, 3600);
    case kRemLogin:
        return CheckLogin(data, *length);
    case kRemPassword:
        return *length > 0 && *static_cast<const uint8_t*>(data) > kPasswordMax ? CFG_INVALID_LENGTH : CFG_SUCCESS;
    case kRemSrcAddr:
        // Besides unicast IPv4 addresses, the check accepts 0, which is the zeroed default of a
        // fresh row, and 0xFFFFFFFF.
        return value == 0 || value == 0xFFFFFFFF || ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kRemTos:
        return CheckQos(data, *length);
    case kRemNumPrefix:
        return CheckNumPrefix(data, *length);
    // Any id without a case here, PORT (6) included, is stored unchecked.
    default:
        return CFG_SUCCESS;
    }
}

// This is the setRowDefaults hook. A row without storage gives CFG_INVALID_INDEX and nothing is
// written.
CfgError OpcRemSetRowDefaults(CTabConfClass& table, uint32_t row)
{
    uint8_t* record = table.GetRow(row);
    if (!record)
        return CFG_INVALID_INDEX;
    OpcRemInitRow(reinterpret_cast<cOpcRemote*>(record));
    return CFG_SUCCESS;
}

// The hooks are built at compile time and registered by OpcRegisterTableHooks. Every hook member
// other than these two stays value-initialized.
constexpr CTabClassHooks kOpcRemHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = OpcRemCheckSetParam;
    hooks.setRowDefaults = OpcRemSetRowDefaults;
    return hooks;
}();

// The rows as they were before a change of maxremotes, to put back when the
// refresh fails.
struct RemSnapshot {
    cOpcRemote rows[kOpcRemRows];
};

// A row that cannot be read is saved as a default row, so PutBack writes defined data for all 50
// rows.
void TakeSnapshot(RemSnapshot& s)
{
    for (uint32_t row = 0; row < kOpcRemRows; ++row)
        if (TabGetRecord(kOpcRemTable, row, &s.rows[row], sizeof s.rows[row]) != CFG_SUCCESS)
            OpcRemInitRow(&s.rows[row]);
}

// Results of TabSetRecord are ignored. Every row is written back, even after one write fails.
void PutBack(const RemSnapshot& s)
{
    for (uint32_t row = 0; row < kOpcRemRows; ++row)
        TabSetRecord(kOpcRemTable, row, &s.rows[row], sizeof s.rows[row]);
}

}  // namespace

// ---- Rows and identifiers ----

void OpcRemInitRow(cOpcRemote* row)
{
    if (!row)
        return;
    // The zeroed row already has available 0, enabled 0, empty text fields and source address 0.
    std::memset(static_cast<void*>(row), 0, sizeof *row);
    row->server.SetNameKind();
    row->retryDelay = 60;
    row->tos.SetPrecTos(0, 0);
}

int OpcCheckId(const char* text)
{
    if (!text)
        return CFG_INVALID_POINTER;
    // strnlen stops after 33 bytes, so a long or unterminated text is read no further than needed
    // to reject it.
    if (strnlen(text, kIdMax + 1) > kIdMax)
        return CFG_INVALID_LENGTH;
    return ValIsAlnumText(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

bool OpcRemFindById(const char* text, uint32_t* row)
{
    // An empty text never matches. This is why an empty identifier never conflicts with anything.
    if (!text || text[0] == '\0' || !TabExists(kOpcRemTable))
        return false;
    for (uint32_t r = 0; r < kOpcRemRows; ++r) {
        cOpcRemote rec{};
        // Rows that cannot be read or are not available are skipped, the same as in CheckRemId.
        if (TabGetRecord(kOpcRemTable, r, &rec, sizeof rec) != CFG_SUCCESS || rec.available != 1)
            continue;
        char held[kIdMax + 2];
        FieldText(rec.morvekId, sizeof rec.morvekId, held);
        if (held[0] != '\0' && TxtEqualNoCase(held, text)) {
            if (row)
                *row = r;
            return true;
        }
    }
    return false;
}

bool OpcLocalIdEquals(const char* text)
{
    uint16_t port = kPortNone;
    if (!text || !PortFindByType(kOpcPortType, &port))
        return false;
    char id[kIdMax + 2] = {};
    // The parameter is read into 33 bytes of the 34-byte buffer. The NUL at index 32 then cuts a
    // stored 33-byte field to the 32-character limit.
    uint32_t length = kIdMax + 1;
    if (PortGetParam(port, kParamId, id, &length) != CFG_SUCCESS)
        return false;
    id[kIdMax] = '\0';
    return id[0] != '\0' && TxtEqualNoCase(id, text);
}

// Every write goes through OpcRemCheckSetParam, so each row at or past count is reset. For
// example, count 3 makes rows 0..2 available and clears rows 3..49. The loop stops at the first
// failing row and leaves the earlier rows changed.
int OpcRemRefresh(uint32_t count)
{
    if (!TabExists(kOpcRemTable))
        return CFG_TABLE_NOT_PRESENT;
    for (uint32_t row = 0; row < kOpcRemRows; ++row) {
        uint8_t available = row < count ? 1 : 0;
        uint32_t length = sizeof available;
        const int r = TabSetParam(kOpcRemTable, row, kRemAvailable, &available, &length);
        if (r != CFG_SUCCESS)
            return r;
    }
    return CFG_SUCCESS;
}

// Returns success without doing anything.
int OpcOnHttpRightsChanged() { return CFG_SUCCESS; }

void OpcRegisterTableHooks() { TabRegisterClassHooks(kOpcRemTable, &kOpcRemHooks); }

// ---- The Opc port block ----

CfgError CConfBlockOPC::SetDefaults(uint32_t instance)
{
    // The block has a single instance, instance 0.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordOPC& rec = Rec0();
    // The port index is kept across the memset because the record's head must still name its port.
    const uint16_t index = rec.head.portIndex;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.head.portIndex = index;
    SetHeadDefaults(rec.head, kOpcResType);
    // Defaults: ACT 1, maxusers and maxcalls 200, maxremotes 0 (so no rows are available),
    // maxclients 20, XML-TOUT 60 and XML-MIN-DELAY 200.
    rec.p7 = 1;
    rec.p8 = 200;
    rec.p9 = 200;
    rec.p10 = 0;
    rec.p11 = 20;
    rec.p13 = 60;
    rec.p14 = 200;
    rec.p15 = kWindowMin;
    rec.p16 = kWindowMin;
    return CFG_SUCCESS;
}

CfgError CConfBlockOPC::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7:
        return NoYes(value);
    case 8:
    case 9:
        return InRange(value, 1, 1000);
    // maxremotes takes effect here, during validation. The count and the rows change before the
    // store, so a failure must undo both.
    case kParamMaxRemotes: {
        if (value > kMaxRemotes)
            return CFG_OUT_OF_RANGE;
        CPortRecordOPC& rec = Rec0();
        if (value == rec.p10)
            return CFG_SUCCESS;
        // A failed refresh must leave no change: the old count and rows
        // are put back.
        static RemSnapshot before;
        TakeSnapshot(before);
        const uint16_t old = rec.p10;
        rec.p10 = static_cast<uint16_t>(value);
        // The change is announced before the refresh, while rec.p10 already holds the new count.
        OnParamChanged(paramId);
        const int r = OpcRemRefresh(value);
        if (r != CFG_SUCCESS) {
            rec.p10 = old;
            // Without the table, the refresh returned 10 before touching any row, so there is
            // nothing to put back.
            if (TabExists(kOpcRemTable))
                PutBack(before);
        }
        return static_cast<CfgError>(r);
    }
    case 11:
        return InRange(value, 1, 250);
    // The block identifier follows the same format rules as a row identifier. A conflict is
    // checked only for a non-empty value that differs from the stored one.
    case kParamId: {
        char text[kIdMax + 2];
        FieldText(data, *length, text);
        if (const int r = OpcCheckId(text))
            return static_cast<CfgError>(r);
        char stored[kIdMax + 2];
        FieldText(Rec0().p12, sizeof Rec0().p12, stored);
        uint32_t holder = 0;
        // strcmp is case-sensitive. Changing only the case of the own identifier is therefore
        // still checked against the available rows.
        if (text[0] != '\0' && std::strcmp(text, stored) != 0 && OpcRemFindById(text, &holder))
            // The caller's buffer is its own copy of the value to store.
            return Conflict(const_cast<void*>(data), *length, holder);
        return CFG_SUCCESS;
    }
    case 13:
        return InRange(value, 30, 90);
    case 14:
        return InRange(value, 10, 1000);
    case 15:
    case 16:
        return InRange(value, kWindowMin, kWindowMax);
    default:
        // Ids 0..6 are the port head parameters and are checked by SrvCheckPortHead. Unknown ids
        // above 6 pass unchecked.
        return paramId <= 6 ? SrvCheckPortHead(paramId, value, kOpcResType, SrvLowerPort::IndexOrNone)
                            : CFG_SUCCESS;
    }
}
