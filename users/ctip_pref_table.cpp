// The CTI port preferences table (4153): one row per CTI port, at the row
// index of the port; defaults, field checks, load corrections, row stamps,
// and the create, delete and reset the port code asks for.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>

#include "common/os/calendar.h"
#include "common/os/out_of_memory.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "users/user_internal.h"
#include "users/user_service.h"

namespace users {

namespace {

// This is the table id whose hooks CtipPrefRegisterHooks registers and that CtipPrefTable looks
// up.
constexpr uint32_t kCtipPrefTableId = 4153;
// Rows 0 to 599 are addressed. RowOf refuses higher rows, and CtipPrefTable refuses a block with
// fewer rows.
constexpr uint32_t kRows = 600;
constexpr uint16_t kLastPort = 600;
constexpr int kServiceMissing = 195;
constexpr int kRecordMissing = 59;
constexpr int kRecordExists = 60;
constexpr int kPortMissing = 68;
constexpr uint8_t kActionCfAlways = 3;
constexpr uint8_t kActionCfFork = 4;
constexpr uint8_t kRuleAlways = 1;
// CheckField forces these fixed rules when action becomes 3 or 4.
constexpr uint8_t kRuleFork = 24;  // OTHERS and FORK

// Fields of the record by parameter id.
enum : uint16_t {
    // The enumerators count up from kUsed = 1, so kPort is 2 and kReserved24 is 24; CheckField
    // switches on these parameter ids.
    kUsed = 1, kPort, kAction, kCfCdo, kCfCgo, kClip, kCalltryTout, kCalltryNrty, kCfRule, kCfTout, kCfDly,
    kReserved12, kVmRule, kVmTout, kVm, kReserved16, kFixedRule, kText18, kText19, kPcOffer, kPcAccept,
    kCfForkType, kCallWaiting, kReserved24,
};

// Per-table data held through the table's domain pointer: one time stamp per row from
// CalNowSecs1980, each starting at zero.
struct cCtipPrefDomain {
    uint32_t stamps[kRows] = {};
};

// This is null before AfterAllocHook has run or after BeforeFreeHook has run, so every user of it
// checks the pointer.
cCtipPrefDomain* DomainOf(CTabConfClass& table) { return static_cast<cCtipPrefDomain*>(table.DomainData()); }

// Null for any row of 600 or more, which the hooks turn into CFG_INVALID_INDEX.
cCtipPrefRecord* RowOf(CTabConfClass& table, uint32_t row) {
    return row < kRows ? reinterpret_cast<cCtipPrefRecord*>(table.GetRow(row)) : nullptr;
}

// Does nothing when there is no domain or the row is 600 or more.
void Stamp(CTabConfClass& table, uint32_t row) {
    if (cCtipPrefDomain* domain = DomainOf(table); domain && row < kRows) domain->stamps[row] = CalNowSecs1980(nullptr);
}

// The preference values; the used flag, the port and the reserved areas stay.
void PutPreferenceDefaults(cCtipPrefRecord& pref) {
    pref.clip = 255;
    pref.action = 0;
    pref.cfRule = kRuleAlways;
    // InitHash is the same form that CheckCfCdo gives a number of "any".
    pref.cfCdo.InitHash();
    pref.cfCgo = 0;
    pref.cfTout = 15;
    pref.cfDly = 10;
    pref.cfForkType = 0;
    pref.fixedRule = kRuleAlways;
    pref.calltryTout = 0;
    pref.calltryNrty = 0;
    pref.vm = 0;
    pref.vmRule = 12;
    pref.vmTout = 15;
    std::memset(pref.text18, 0, sizeof pref.text18);
    std::memset(pref.text19, 0, sizeof pref.text19);
    pref.pcOffer = 4;
    pref.pcAccept = 4;
    pref.callWaiting = 0;
}

// The whole record is zeroed, including used, port and the reserved areas, so afterwards the row
// is unused with default preferences.
void FullReset(cCtipPrefRecord& pref) {
    std::memset(&pref, 0, sizeof pref);
    PutPreferenceDefaults(pref);
}

// The hook for a row that takes defaults; a row out of range gives CFG_INVALID_INDEX.
CfgError SetDefaultsHook(CTabConfClass& table, uint32_t row) {
    cCtipPrefRecord* pref = RowOf(table, row);
    if (!pref) return CFG_INVALID_INDEX;
    FullReset(*pref);
    return CFG_SUCCESS;
}

// The value of a field of at most 4 bytes, little-endian.
uint32_t ValueOf(const void* data, uint32_t length) {
    uint32_t value = 0;
    // Bytes past the fourth are ignored: a one-byte field 5 gives 5, and a text field yields only
    // its first four bytes.
    std::memcpy(&value, data, std::min<uint32_t>(length, sizeof value));
    return value;
}

// Both ends are included, so InRange(180, 5, 180) is true.
bool InRange(uint32_t value, uint32_t low, uint32_t high) { return value >= low && value <= high; }

// A destination number: "any" becomes "#" with 255/255, also for the caller.
CfgError CheckCfCdo(const cCtipPrefRecord& pref, void* data, uint32_t length) {
    // A shorter buffer leaves the rest of number zeroed. The "any" form is written back into the
    // caller's data, so the frame stores the rewritten form.
    cPartyNumber number{};
    std::memcpy(&number, data, std::min<uint32_t>(length, sizeof number));
    if (number.IsAny()) {
        number.InitHash();
        std::memcpy(data, &number, std::min<uint32_t>(length, sizeof number));
    }
    // An unchanged number is accepted before the ton, npi and digit checks run.
    if (std::memcmp(&number, &pref.cfCdo, sizeof number) == 0) return CFG_SUCCESS;
    if (!KwIsValidTon(number.ton) || !KwIsValidNpi(number.npi)) return CFG_INVALID_VALUE;
    // The buffer is one byte longer than the digits and zeroed, so the text is terminated even
    // when every digit byte is used.
    char digits[sizeof number.digits + 1] = {};
    std::memcpy(digits, number.digits, sizeof number.digits);
    return static_cast<CfgError>(UserPrefCheckDigitsText(digits));
}

CfgError CheckField(CTabConfClass& table, uint32_t row, cCtipPrefRecord& pref, uint16_t paramId, void* data,
                    uint32_t length) {
    const uint32_t v = ValueOf(data, length);
    const auto codeIf = [](bool ok, CfgError failure) { return ok ? CFG_SUCCESS : failure; };
    switch (paramId) {
    // A value of 0 resets the whole row at once, stamps it and reports the change; a value of 1 is
    // accepted with no action.
    case kUsed:
        if (v > 1) return CFG_INVALID_VALUE;
        if (v == 0) {
            FullReset(pref);
            Stamp(table, row);
            table.OnParamChanged(row, kUsed);
        }
        return CFG_SUCCESS;
    // Port 0 passes here, unlike CtipPrefCreate, which needs 1 to 600.
    case kPort: return codeIf(v <= kLastPort, CFG_INVALID_VALUE);
    // An unchanged action returns early. A new action is written here, before the frame stores it:
    // action 4, for example, also sets fixedRule to 24. The row is then stamped and its change
    // reported.
    case kAction:
        if (v == pref.action) return CFG_SUCCESS;
        if (v > kActionCfFork) return CFG_INVALID_VALUE;
        pref.action = static_cast<uint8_t>(v);
        if (v == kActionCfAlways) pref.fixedRule = kRuleAlways;
        if (v == kActionCfFork) pref.fixedRule = kRuleFork;
        Stamp(table, row);
        table.OnRowChanged(row);
        return CFG_SUCCESS;
    case kCfCdo: return CheckCfCdo(pref, data, length);
    case kCfCgo: return codeIf(v <= 1, CFG_INVALID_VALUE);
    case kClip: return codeIf(UserClipIsValid(static_cast<uint8_t>(v)), CFG_INVALID_VALUE);
    // Either 0 or a value from 30 to 600 is accepted; 20, for example, gives CFG_OUT_OF_RANGE.
    case kCalltryTout: return codeIf(v == 0 || InRange(v, 30, 600), CFG_OUT_OF_RANGE);
    case kCalltryNrty: return codeIf(v == 0 || InRange(v, 1, 30), CFG_OUT_OF_RANGE);
    case kCfRule:
    case kFixedRule: return codeIf(UserPrefIsValidCfMask(static_cast<uint8_t>(v)), CFG_INVALID_VALUE);
    case kCfTout:
    case kVmTout: return codeIf(InRange(v, 5, 180), CFG_OUT_OF_RANGE);
    // Here 0 is allowed, unlike the timeouts, which start at 5.
    case kCfDly: return codeIf(v <= 180, CFG_OUT_OF_RANGE);
    case kVmRule: return codeIf(UserPrefIsValidVmMask(static_cast<uint8_t>(v)), CFG_INVALID_VALUE);
    case kVm:
    case kCfForkType: return codeIf(v <= 1, CFG_OUT_OF_RANGE);
    case kText18:
    // A text field is accepted only if its first byte is zero, that is, an empty string.
    case kText19: return codeIf(static_cast<const char*>(data)[0] == '\0', CFG_OUT_OF_RANGE);
    case kPcOffer:
    case kPcAccept: return codeIf(v <= 4, CFG_OUT_OF_RANGE);
    // Any other id, the reserved fields included, passes unchecked.
    default: return CFG_SUCCESS;
    }
}

// The check before the frame stores a field; a field that will change
// stamps its row.
CfgError ValidateHook(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cCtipPrefRecord* pref = RowOf(table, row);
    if (!pref) return CFG_INVALID_INDEX;
    if (!data || !length || *length == 0) return CFG_INVALID_POINTER;
    const CfgError rc = CheckField(table, row, *pref, paramId, data, *length);
    if (rc != CFG_SUCCESS) return rc;
    // The incoming bytes, as CheckCfCdo may have rewritten them, are compared with the stored
    // bytes at the descriptor's offset, and a difference stamps the row before the frame stores
    // the value.
    for (const CConfParamDesc& p : kCtipPrefParams)
        if (p.id == paramId && std::memcmp(reinterpret_cast<uint8_t*>(pref) + p.offset, data, *length) != 0)
            Stamp(table, row);
    return CFG_SUCCESS;
}

// Every row after a load: a fixed rule 0 becomes 1, the reserved areas zero.
CfgError AfterLoadHook(CTabConfClass& table) {
    // All 600 rows are corrected, whether used or not.
    for (uint32_t row = 0; row < kRows; ++row) {
        cCtipPrefRecord* pref = RowOf(table, row);
        if (!pref) continue;
        if (pref->fixedRule == 0) pref->fixedRule = kRuleAlways;
        std::memset(pref->reserved12, 0, sizeof pref->reserved12);
        std::memset(pref->reserved16, 0, sizeof pref->reserved16);
        std::memset(pref->reserved24, 0, sizeof pref->reserved24);
    }
    return CFG_SUCCESS;
}

void AfterAllocHook(CTabConfClass& table) {
    // The stamps of the new domain start at zero.
    cCtipPrefDomain* domain = OsNewOrFatal<cCtipPrefDomain>(table.GetBlockId());
    table.SetDomainData(domain);
}

void BeforeFreeHook(CTabConfClass& table) {
    // After this, DomainOf returns null, so Stamp, CtipPrefKeep and CtipPrefPutBack do nothing.
    delete DomainOf(table);
    table.SetDomainData(nullptr);
}

void RebuildHook(CTabConfClass& table) {
    // After a rebuild, every row carries the same current time.
    if (cCtipPrefDomain* domain = DomainOf(table))
        std::fill(std::begin(domain->stamps), std::end(domain->stamps), CalNowSecs1980(nullptr));
}

// Only these six hooks are set; the rest keep their value-initialized state.
constexpr CTabClassHooks MakeHooks() {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = SetDefaultsHook;
    hooks.validateParam = ValidateHook;
    hooks.afterLoad = AfterLoadHook;
    hooks.afterAlloc = AfterAllocHook;
    hooks.beforeFree = BeforeFreeHook;
    hooks.rebuild = RebuildHook;
    return hooks;
}
constexpr CTabClassHooks kCtipPrefHooks = MakeHooks();

// Returns null when the table is missing, its record size differs from cCtipPrefRecord, or it
// holds fewer than 600 rows; each public function checks this before touching rows.
CTabConfClass* CtipPrefTable() {
    CTabConfBlock* block = TabGet(kCtipPrefTableId);
    if (!block || block->GetRecordSize() != sizeof(cCtipPrefRecord) || block->GetCapacity() < kRows) return nullptr;
    return static_cast<CTabConfClass*>(block);
}

}  // namespace

void CtipPrefRegisterHooks() { TabRegisterClassHooks(kCtipPrefTableId, &kCtipPrefHooks); }

// Takes a copy of all 600 rows, the stamps and the table's modified state. Without a table or
// domain the copy stays empty, and CtipPrefPutBack then ignores it.
cCtipPrefKept CtipPrefKeep() {
    cCtipPrefKept kept;
    CTabConfClass* table = CtipPrefTable();
    const cCtipPrefDomain* domain = table ? DomainOf(*table) : nullptr;
    if (!domain) return kept;
    for (uint32_t row = 0; row < kRows; ++row) kept.rows.push_back(*RowOf(*table, row));
    kept.stamps.assign(std::begin(domain->stamps), std::end(domain->stamps));
    TabSaveModified(kCtipPrefTableId, &kept.modified, &kept.refreshed);
    return kept;
}

void CtipPrefPutBack(const cCtipPrefKept& kept) {
    CTabConfClass* table = CtipPrefTable();
    cCtipPrefDomain* domain = table ? DomainOf(*table) : nullptr;
    // The copy is put back only if it holds exactly 600 rows and 600 stamps; otherwise nothing
    // changes.
    if (!domain || kept.rows.size() != kRows || kept.stamps.size() != kRows) return;
    for (uint32_t row = 0; row < kRows; ++row) *RowOf(*table, row) = kept.rows[row];
    std::copy(kept.stamps.begin(), kept.stamps.end(), std::begin(domain->stamps));
    TabRestoreModified(kCtipPrefTableId, kept.modified, kept.refreshed);
}

}  // namespace users

using namespace users;

// The caller chooses the row; it need not equal the port. The row is fully reset before used and
// port are set, so the new row holds default preferences.
int CtipPrefCreate(uint32_t row, uint16_t port) {
    CTabConfClass* table = CtipPrefTable();
    if (!table) return kServiceMissing;
    if (row >= kRows) return kBadIndex;
    if (port == 0 || port > kLastPort) return kBadValue;
    cCtipPrefRecord* pref = RowOf(*table, row);
    if (!pref) return kBadIndex;
    if (pref->used == 1) return kRecordExists;
    FullReset(*pref);
    pref->used = 1;
    pref->port = port;
    Stamp(*table, row);
    table->OnTableChanged();
    return kOk;
}

// Deleting clears the row but leaves its stamp as it was.
int CtipPrefDelete(uint32_t row) {
    CTabConfClass* table = CtipPrefTable();
    if (!table) return kServiceMissing;
    cCtipPrefRecord* pref = RowOf(*table, row);
    if (!pref) return kBadIndex;
    if (pref->used != 1) return kRecordMissing;
    FullReset(*pref);
    table->OnTableChanged();
    return kOk;
}

// A linear scan in which the lowest used row with the port wins; a null row pointer is allowed.
int CtipPrefFindByPort(uint16_t port, uint32_t* row) {
    CTabConfClass* table = CtipPrefTable();
    if (!table) return kServiceMissing;
    if (port == 0 || port > kLastPort) return kBadValue;
    for (uint32_t i = 0; i < kRows; ++i) {
        const cCtipPrefRecord* pref = RowOf(*table, i);
        if (!pref || pref->used != 1 || pref->port != port) continue;
        if (row) *row = i;
        return kOk;
    }
    return kPortMissing;
}

// Only the preferences are reset, so used and port stay, unlike CtipPrefDelete. A successful find
// guarantees the table exists.
int CtipPrefResetByPort(uint16_t port) {
    uint32_t row = 0;
    const int rc = CtipPrefFindByPort(port, &row);
    if (rc != kOk) return rc;
    CTabConfClass* table = CtipPrefTable();
    PutPreferenceDefaults(*RowOf(*table, row));
    Stamp(*table, row);
    table->OnRowChanged(row);
    return kOk;
}

int CtipPrefGetStamp(uint32_t row, uint32_t* stamp) {
    CTabConfClass* table = CtipPrefTable();
    if (!table) return kServiceMissing;
    // A row of 600 or more gives kPortMissing here, not kBadIndex. Without a domain the stamp
    // reads 0.
    if (row >= kRows) return kPortMissing;
    if (!stamp) return kBadParam;
    const cCtipPrefDomain* domain = DomainOf(*table);
    *stamp = domain ? domain->stamps[row] : 0;
    return kOk;
}

int CtipPrefGetStampByPort(uint16_t port, uint32_t* stamp) {
    uint32_t row = 0;
    const int rc = CtipPrefFindByPort(port, &row);
    // Find errors pass through unchanged; a found row is read with CtipPrefGetStamp.
    return rc != kOk ? rc : CtipPrefGetStamp(row, stamp);
}

int CtipPrefGetField(uint16_t port, uint16_t paramId, void* buffer, uint32_t* length) {
    uint32_t row = 0;
    const int rc = CtipPrefFindByPort(port, &row);
    // The field is read through the table frame at the row found for the port.
    return rc != kOk ? rc : TabGetParam(kCtipPrefTableId, row, paramId, buffer, length);
}
