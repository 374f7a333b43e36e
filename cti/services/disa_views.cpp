// The rules between the DISA tables: the derived views, the overlap and the
// match of numbers, the calling numbers of services and users, the cascades
// of a delete, the sub-services, the purge after load and the identification
// of a call.
#include <algorithm>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "confdb/store.h"
#include "cti/services/cti_service.h"
#include "cti/services/disa_internal.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Result codes this file returns besides the shared CFG_ ones. CtiDisaIdentify reports its outcome
// only through the kIdent codes, so its callers must not test it against CFG_SUCCESS.
constexpr CfgError kNotFound = static_cast<CfgError>(59);
constexpr CfgError kExists = static_cast<CfgError>(60);
constexpr CfgError kCgiPresent = static_cast<CfgError>(162);
constexpr CfgError kCgiAbsent = static_cast<CfgError>(163);
constexpr CfgError kIdentFailure = static_cast<CfgError>(164);
constexpr CfgError kIdentSuccess = static_cast<CfgError>(165);
constexpr CfgError kIdentNotAllowed = static_cast<CfgError>(166);
constexpr CfgError kIdentNoPin = static_cast<CfgError>(167);
constexpr CfgError kDefaultService = static_cast<CfgError>(168);
constexpr CfgError kAnonymousUser = static_cast<CfgError>(169);
constexpr CfgError kSubNameLength = static_cast<CfgError>(175);
constexpr CfgError kSubName = static_cast<CfgError>(176);
constexpr CfgError kSubDuplicateName = static_cast<CfgError>(177);
constexpr CfgError kSubNumber = static_cast<CfgError>(178);
constexpr CfgError kSubList = static_cast<CfgError>(179);
constexpr CfgError kSubDuplicateNumber = static_cast<CfgError>(180);
constexpr CfgError kSubFull = static_cast<CfgError>(181);
// Period given to each cYieldCounter here. The sort comparators tick it once per comparison, and
// the calling-number rebuild ticks it once per row, so long passes over full tables give way
// regularly.
constexpr uint32_t kYieldPeriod = 64;

// A view holds only row indexes into one table; the first count entries are valid. Removing or
// inserting table rows shifts the indexes, so every add and remove in this file rebuilds the
// affected views before it returns.
struct cView {
    uint16_t rows[kDisaCgiMax] = {};
    uint32_t count = 0;
};

// g_cdi holds services matched by called number, and g_pin holds users that have a PIN.
// g_serviceCgi holds service calling numbers, g_noPinCgi holds the calling numbers of users
// without a PIN, and g_userCgi holds every user calling number.
cView g_cdi;
cView g_pin;
cView g_serviceCgi;
cView g_noPinCgi;
cView g_userCgi;
// Number of prefix-pattern rows in g_userCgi. After the rebuild sort these are its first entries,
// so CtiDisaIsCallingNumberPresent uses the count as the boundary between pattern matching and
// exact matching.
uint32_t g_userCgiPrefixes = 0;
// Counts of all service-owned and user-owned calling rows. They include rows that no view lists,
// such as those of the Default service or of a user that cannot be found.
uint32_t g_serviceRows = 0;
uint32_t g_userRows = 0;

// The digit field may be filled to its end with no terminator, so the length is bounded by the
// field size.
size_t DigitsLength(const cPartyNumber& n) { return strnlen(n.digits, sizeof n.digits); }

// Copies the digits into a zeroed buffer one byte longer than the field, so the text is always
// terminated even when the field is full.
struct cDigits {
    char text[sizeof(cPartyNumber::digits) + 1] = {};
    explicit cDigits(const cPartyNumber& n) { std::memcpy(text, n.digits, DigitsLength(n)); }
};

// Digits descending, then type of number and numbering plan ascending.
int ViewCompare(const cPartyNumber& a, const cPartyNumber& b) {
    // Passing b before a reverses the text comparison, so digits sort descending. Under a
    // lexicographic compare, "123" then comes before its own prefix "12".
    const int byDigits = TxtCompareNoCase(cDigits(b).text, cDigits(a).text);
    if (byDigits != 0) return byDigits;
    if (a.ton != b.ton) return a.ton < b.ton ? -1 : 1;
    if (a.npi != b.npi) return a.npi < b.npi ? -1 : 1;
    return 0;
}

template <typename Key>
void SortView(cView& view, Key key) {
    // A stable sort keeps table order among equal keys, so rows with the same number keep their
    // owner order. The yield tick runs inside the comparator because a single sort of a full view
    // can take long.
    cYieldCounter yield(kYieldPeriod);
    std::stable_sort(view.rows, view.rows + view.count, [&](uint16_t a, uint16_t b) {
        yield.Tick();
        return ViewCompare(key(a), key(b)) < 0;
    });
}

// Exact, case-sensitive match bounded by the name field. The service delete path checks "Default"
// without regard to case instead.
bool IsDefaultName(const cDisaService& s) { return std::strncmp(s.name, "Default", sizeof s.name) == 0; }
bool IsAnonymousName(const cDisaUser& u) { return TxtEqualNoCase(cDisaName(u.name).text, "anonymous"); }
// An empty PIN is marked by a zero first byte. Users without one are identified by calling number
// alone.
bool HasPin(const cDisaUser& u) { return u.pin[0] != 0; }

// Only the service and user owner kinds are valid, each with an id from 1 up to its table maximum.
// Id 0 and any other kind are rejected.
bool OwnerCode(uint8_t kind, uint32_t id) {
    if (kind == kDisaOwnerService) return id >= 1 && id <= kDisaServiceMax;
    if (kind == kDisaOwnerUser) return id >= 1 && id <= kDisaUserMax;
    return false;
}

// Returns nullptr when the user table is absent or no row has the id.
const cDisaUser* UserById(uint32_t id) {
    CTabConfClass* users = DisaTable(kDisaUserTable);
    uint32_t row = 0;
    if (!users || DisaFindUserById(*users, id, &row) != CFG_SUCCESS) return nullptr;
    return DisaRow<cDisaUser>(*users, row);
}

const cDisaService* ServiceById(uint32_t id) {
    CTabConfClass* services = DisaTable(kDisaServiceTable);
    uint32_t row = 0;
    if (!services || DisaFindServiceById(*services, id, &row) != CFG_SUCCESS) return nullptr;
    return DisaRow<cDisaService>(*services, row);
}

// Rows first..end-1 of one owner in the calling-number table.
void OwnerRange(CTabConfClass& table, uint8_t kind, uint32_t id, uint32_t* first, uint32_t* end) {
    // Linear scan that relies on the calling-number table being ordered by owner kind, then owner
    // id. The first loop skips rows that sort before the owner, and the second takes the
    // consecutive rows that belong to it. For example, rows (K,1),(K,1),(K,3) asked for (K,3) give
    // first=2, end=3. Asked for (K,2), they give first=end=2, an empty range placed where that
    // owner would go.
    uint32_t r = 0;
    const uint32_t count = table.KeptCount();
    while (r < count) {
        const cDisaCallingNumber* c = DisaRow<cDisaCallingNumber>(table, r);
        if (c->ownerKind > kind || (c->ownerKind == kind && c->ownerId >= id)) break;
        ++r;
    }
    *first = r;
    while (r < count) {
        const cDisaCallingNumber* c = DisaRow<cDisaCallingNumber>(table, r);
        if (c->ownerKind != kind || c->ownerId != id) break;
        ++r;
    }
    *end = r;
}

// Whether one of a user's calling numbers matches the presented one.
bool UserNumbersMatch(uint32_t userId, const cPartyNumber& presented) {
    // Entries ending in '*' match as patterns; every other entry must match the presented digits
    // exactly, with wildcard type and plan allowed.
    CTabConfClass* cgis = DisaTable(kDisaCgiTable);
    if (!cgis) return false;
    uint32_t first = 0, end = 0;
    OwnerRange(*cgis, kDisaOwnerUser, userId, &first, &end);
    for (uint32_t r = first; r < end; ++r) {
        const cPartyNumber& n = DisaRow<cDisaCallingNumber>(*cgis, r)->number;
        if (DisaIsPrefixPattern(n) ? DisaNumberMatches(n, presented) : DisaExactMatches(n, presented)) return true;
    }
    return false;
}

template <typename Row>
void CopyRow(CTabConfClass* table, uint32_t row, void* out) {
    if (!out || !table) return;
    if (const Row* r = DisaRow<Row>(*table, row)) std::memcpy(out, r, sizeof(Row));
}

}  // namespace

// ---- Numbers ----

bool DisaIsPrefixPattern(const cPartyNumber& number) {
    // A trailing '*' marks a prefix pattern: "123*" and "*" are patterns, while "123" and an empty
    // number are not.
    const size_t n = DigitsLength(number);
    return n > 0 && number.digits[n - 1] == '*';
}

bool DisaNumbersOverlap(const cPartyNumber& a, const cPartyNumber& b) {
    // Only ValComparePatterns results 0 through 2 count as an overlap of the digits. Type of
    // number and numbering plan must then each be equal, or be the wildcard on either side.
    const int c = ValComparePatterns(cDigits(a).text, cDigits(b).text);
    if (c < 0 || c > 2) return false;
    const bool ton = a.ton == b.ton || a.ton == kNumCodeAny || b.ton == kNumCodeAny;
    const bool npi = a.npi == b.npi || a.npi == kNumCodeAny || b.npi == kNumCodeAny;
    return ton && npi;
}

// Strict equality: a wildcard type or plan equals only another wildcard. Digits compare without
// regard to case.
bool DisaNumbersSame(const cPartyNumber& a, const cPartyNumber& b) {
    return a.ton == b.ton && a.npi == b.npi && TxtEqualNoCase(cDigits(a).text, cDigits(b).text);
}

// The wildcard is honoured only on the stored side, so a presented wildcard type does not match a
// stored specific type. The digit matcher reports a match by returning 0.
bool DisaNumberMatches(const cPartyNumber& stored, const cPartyNumber& presented) {
    if (stored.ton != presented.ton && stored.ton != kNumCodeAny) return false;
    if (stored.npi != presented.npi && stored.npi != kNumCodeAny) return false;
    return ValMatchNumber(stored.digits, presented.digits, static_cast<uint32_t>(DigitsLength(stored)),
                          static_cast<uint32_t>(DigitsLength(presented)), false) == 0;
}

// An exact entry: the presented number as it is, with the type of number
// 255, with the numbering plan 255, and with both.
bool DisaExactMatches(const cPartyNumber& stored, const cPartyNumber& presented) {
    // Unlike DisaNumberMatches, '*' here is an ordinary character, so the stored digits must equal
    // the presented ones in full.
    if (!TxtEqualNoCase(cDigits(stored).text, cDigits(presented).text)) return false;
    const bool ton = stored.ton == presented.ton || stored.ton == kNumCodeAny;
    const bool npi = stored.npi == presented.npi || stored.npi == kNumCodeAny;
    return ton && npi;
}

// ---- Views ----

void DisaResetViews(uint32_t tableId) {
    // Clearing the user table falls through to also clear the calling-number views, because
    // g_noPinCgi depends on users' PINs. Cleared views stay empty until their rebuild function
    // runs.
    switch (tableId) {
    case kDisaServiceTable: g_cdi.count = 0; break;
    case kDisaUserTable: g_pin.count = 0; [[fallthrough]];
    case kDisaCgiTable:
        g_serviceCgi.count = g_noPinCgi.count = g_userCgi.count = 0;
        g_userCgiPrefixes = g_serviceRows = g_userRows = 0;
        break;
    default: break;
    }
}

// Lists used services that have a specific called number and are not named Default, capped at
// kDisaServiceMax. CtiDisaPreIdentify takes the first match in this sorted order.
void DisaRebuildCdiView() {
    g_cdi.count = 0;
    CTabConfClass* table = DisaTable(kDisaServiceTable);
    if (!table) return;
    for (uint32_t r = 0; r < table->KeptCount() && g_cdi.count < kDisaServiceMax; ++r) {
        const cDisaService* s = DisaUsedRow<cDisaService>(*table, r);
        if (s && !s->calledNumber.IsAny() && !IsDefaultName(*s)) g_cdi.rows[g_cdi.count++] = static_cast<uint16_t>(r);
    }
    SortView(g_cdi, [table](uint16_t r) -> const cPartyNumber& {
        return DisaRow<cDisaService>(*table, r)->calledNumber.number;
    });
}

// Membership depends on service names and user PINs as well as the calling-number rows. The view
// must therefore be rebuilt after changes to the service or user tables too, which the user
// rebuild and the service delete do.
void DisaRebuildCgiViews() {
    DisaResetViews(kDisaCgiTable);
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    if (!table) return;
    cYieldCounter yield(kYieldPeriod);
    for (uint32_t r = 0; r < table->KeptCount(); ++r) {
        yield.Tick();
        const cDisaCallingNumber* c = DisaUsedRow<cDisaCallingNumber>(*table, r);
        if (!c) continue;
        const uint16_t row = static_cast<uint16_t>(r);
        if (c->ownerKind == kDisaOwnerService) {
            // Counted before the Default check, so g_serviceRows includes rows left out of
            // g_serviceCgi.
            ++g_serviceRows;
            const cDisaService* s = ServiceById(c->ownerId);
            if (s && !IsDefaultName(*s)) g_serviceCgi.rows[g_serviceCgi.count++] = row;
        } else if (c->ownerKind == kDisaOwnerUser) {
            ++g_userRows;
            // Every user-owned row enters g_userCgi, even when its owner cannot be found.
            g_userCgi.rows[g_userCgi.count++] = row;
            if (DisaIsPrefixPattern(c->number)) ++g_userCgiPrefixes;
            const cDisaUser* u = UserById(c->ownerId);
            // A row whose owner user is missing stays out of the no-PIN view, so PIN-less
            // identification cannot pick it.
            if (u && !HasPin(*u)) g_noPinCgi.rows[g_noPinCgi.count++] = row;
        }
    }
    // The user view is in the number order of the table: prefix patterns first.
    std::stable_sort(g_userCgi.rows, g_userCgi.rows + g_userCgi.count, [table](uint16_t a, uint16_t b) {
        // DisaCgiNumberCompare is the table's own number order, and the stable sort keeps owner
        // order among equal numbers.
        return DisaCgiNumberCompare(DisaRow<cDisaCallingNumber>(*table, a)->number,
                                    DisaRow<cDisaCallingNumber>(*table, b)->number) < 0;
    });
    const auto number = [table](uint16_t r) -> const cPartyNumber& {
        return DisaRow<cDisaCallingNumber>(*table, r)->number;
    };
    // Service and no-PIN views use the same descending digit order as g_cdi, so identification
    // scans them in that order.
    SortView(g_serviceCgi, number);
    SortView(g_noPinCgi, number);
}

// Indexes the users that have a PIN, skipping the anonymous user, ordered by PIN without regard to
// case. It then rebuilds the calling-number views, because g_noPinCgi depends on which users have
// PINs.
void DisaRebuildUserViews() {
    g_pin.count = 0;
    if (CTabConfClass* table = DisaTable(kDisaUserTable)) {
        for (uint32_t r = 0; r < table->KeptCount(); ++r) {
            const cDisaUser* u = DisaUsedRow<cDisaUser>(*table, r);
            if (u && HasPin(*u) && !IsAnonymousName(*u)) g_pin.rows[g_pin.count++] = static_cast<uint16_t>(r);
        }
        std::stable_sort(g_pin.rows, g_pin.rows + g_pin.count, [table](uint16_t a, uint16_t b) {
            const cDisaUser* ua = DisaRow<cDisaUser>(*table, a);
            const cDisaUser* ub = DisaRow<cDisaUser>(*table, b);
            if (!ua || !ub) return false;
            // PIN fields may be unterminated, so each is copied into a zeroed buffer one byte
            // longer before comparing.
            char x[sizeof(cDisaUser::pin) + 1] = {}, y[sizeof(cDisaUser::pin) + 1] = {};
            std::memcpy(x, ua->pin, sizeof(cDisaUser::pin));
            std::memcpy(y, ub->pin, sizeof(cDisaUser::pin));
            return TxtCompareNoCase(x, y) < 0;
        });
    }
    DisaRebuildCgiViews();
}

// Linear scan of g_pin. A match with exceptRow is skipped, so an update can check a user's new PIN
// without finding that user's own row. An empty or null PIN always yields false.
bool DisaPinHolder(const char* pin, uint32_t exceptRow, uint32_t* row) {
    CTabConfClass* table = DisaTable(kDisaUserTable);
    if (!table || !pin || !pin[0]) return false;
    for (uint32_t i = 0; i < g_pin.count; ++i) {
        const uint32_t r = g_pin.rows[i];
        const cDisaUser* u = DisaUsedRow<cDisaUser>(*table, r);
        if (!u || r == exceptRow) continue;
        char held[sizeof u->pin + 1] = {};
        std::memcpy(held, u->pin, sizeof u->pin);
        if (TxtEqualNoCase(held, pin)) {
            if (row) *row = r;
            return true;
        }
    }
    return false;
}

// Each accessor reports 0 or nullptr while its table is absent, whatever the view last held.
uint32_t CtiDisaCdiViewCount() { return DisaTable(kDisaServiceTable) ? g_cdi.count : 0; }
const DisaCdiView* CtiDisaCdiViewEntries() { return DisaTable(kDisaServiceTable) ? g_cdi.rows : nullptr; }
uint32_t CtiDisaPinIndexCount() { return DisaTable(kDisaUserTable) ? g_pin.count : 0; }
const DisaPinIndex* CtiDisaPinIndexEntries() { return DisaTable(kDisaUserTable) ? g_pin.rows : nullptr; }
uint32_t CtiDisaServiceCgiViewCount() { return DisaTable(kDisaCgiTable) ? g_serviceCgi.count : 0; }
const DisaServiceCgiView* CtiDisaServiceCgiViewEntries() {
    return DisaTable(kDisaCgiTable) ? g_serviceCgi.rows : nullptr;
}
uint32_t CtiDisaUserCgiViewCount() { return DisaTable(kDisaCgiTable) ? g_userCgi.count : 0; }
const DisaUserCgiView* CtiDisaUserCgiViewEntries() { return DisaTable(kDisaCgiTable) ? g_userCgi.rows : nullptr; }
uint32_t CtiDisaNoPinCgiViewCount() { return DisaTable(kDisaCgiTable) ? g_noPinCgi.count : 0; }
const DisaNoPinCgiView* CtiDisaNoPinCgiViewEntries() { return DisaTable(kDisaCgiTable) ? g_noPinCgi.rows : nullptr; }
uint32_t CtiDisaCgiCount() {
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    return table ? table->KeptCount() : 0;
}
// These counts include rows that no view lists, unlike the view counts above.
uint32_t CtiDisaServiceCgiCount() { return DisaTable(kDisaCgiTable) ? g_serviceRows : 0; }
uint32_t CtiDisaUserCgiCount() { return DisaTable(kDisaCgiTable) ? g_userRows : 0; }

// ---- Calling numbers ----

CfgError DisaCgiAdd(uint8_t kind, uint32_t ownerId, const cPartyNumber& number, uint32_t* row) {
    // Checks run in order: table present, room left, owner code valid, number codes, then digits.
    // The digit check's own error is returned as is.
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (table->KeptCount() >= kDisaCgiMax || table->KeptCount() >= table->GetCapacity()) return CFG_TABLE_FULL;
    if (!OwnerCode(kind, ownerId)) return CFG_OUT_OF_RANGE;
    if (number.CheckCodes() != CFG_SUCCESS) return CFG_INVALID_VALUE;
    const CfgError digits = DisaCheckDigits(number.digits, sizeof number.digits);
    if (digits != CFG_SUCCESS) return digits;

    // Inside the owner's own numbers, an identical number gives kExists and an overlapping one
    // gives CFG_CONFLICTING_VALUE. In both cases row is set to the clashing row.
    uint32_t first = 0, end = 0;
    OwnerRange(*table, kind, ownerId, &first, &end);
    for (uint32_t r = first; r < end; ++r) {
        const cPartyNumber& held = DisaRow<cDisaCallingNumber>(*table, r)->number;
        if (DisaNumbersSame(held, number) || DisaNumbersOverlap(held, number)) {
            if (row) *row = r;
            return DisaNumbersSame(held, number) ? kExists : CFG_CONFLICTING_VALUE;
        }
    }
    // A service number may not overlap another service's number in g_serviceCgi. Numbers of the
    // Default service are not in that view, so they are not checked here.
    if (kind == kDisaOwnerService) {
        for (uint32_t i = 0; i < g_serviceCgi.count; ++i) {
            const cDisaCallingNumber* c = DisaRow<cDisaCallingNumber>(*table, g_serviceCgi.rows[i]);
            if (c->ownerId != ownerId && DisaNumbersOverlap(c->number, number)) {
                if (row) *row = g_serviceCgi.rows[i];
                return kCgiPresent;
            }
        }
    } else {
        // Only PIN-less users are checked against other PIN-less users, because CtiDisaIdentify
        // picks such a user from the calling number alone. An overlap there would make the choice
        // depend on view order.
        const cDisaUser* user = UserById(ownerId);
        if (!user) return kNotFound;
        if (!HasPin(*user)) {
            for (uint32_t i = 0; i < g_noPinCgi.count; ++i) {
                const cDisaCallingNumber* c = DisaRow<cDisaCallingNumber>(*table, g_noPinCgi.rows[i]);
                if (c->ownerId != ownerId && DisaNumbersOverlap(c->number, number)) {
                    if (row) *row = g_noPinCgi.rows[i];
                    return kCgiPresent;
                }
            }
        }
    }

    // The row just past the kept count is filled as scratch, then DisaInsertRow moves it into its
    // ordered place and returns its final index. The capacity check above guarantees this slot
    // exists.
    cDisaCallingNumber* added = DisaRow<cDisaCallingNumber>(*table, table->KeptCount());
    if (!added) return CFG_INVALID_INDEX;
    DisaCgiEmpty(*added);
    added->used = 1;
    added->ownerKind = kind;
    // Narrowing to uint16_t cannot lose bits for ids that passed OwnerCode, assuming the table
    // maxima fit.
    added->ownerId = static_cast<uint16_t>(ownerId);
    added->number = number;
    const uint32_t at = DisaInsertRow(*table, DisaCgiBefore);
    // Views are rebuilt before listeners are told of the change, so a listener that reads the
    // views sees the new row.
    DisaRebuildCgiViews();
    table->OnTableChanged();
    if (row) *row = at;
    return CFG_SUCCESS;
}

// Removes only the first owner row whose number compares equal in table order. The owner code is
// not range-checked; an unknown owner simply gives an empty range and kCgiAbsent.
CfgError DisaCgiDelete(uint8_t kind, uint32_t ownerId, const cPartyNumber& number) {
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t first = 0, end = 0;
    OwnerRange(*table, kind, ownerId, &first, &end);
    for (uint32_t r = first; r < end; ++r) {
        if (DisaCgiNumberCompare(DisaRow<cDisaCallingNumber>(*table, r)->number, number) != 0) continue;
        DisaRemoveRow(*table, r);
        DisaRebuildCgiViews();
        table->OnTableChanged();
        return CFG_SUCCESS;
    }
    return kCgiAbsent;
}

CfgError DisaCgiDeleteOwner(uint8_t kind, uint32_t ownerId) {
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!OwnerCode(kind, ownerId)) return CFG_OUT_OF_RANGE;
    uint32_t first = 0, end = 0;
    OwnerRange(*table, kind, ownerId, &first, &end);
    if (first == end) return kCgiAbsent;
    // Removes from the end of the range backward, so each removal shifts only rows already past.
    // For a range 4..7, rows 6, 5, then 4 go.
    for (uint32_t r = end; r > first; --r) DisaRemoveRow(*table, r - 1);
    DisaRebuildCgiViews();
    table->OnTableChanged();
    return CFG_SUCCESS;
}

CfgError CtiDisaFindCgi(uint8_t kind, uint32_t ownerId, const cPartyNumber* number, uint32_t* row) {
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!number) return CFG_INVALID_POINTER;
    uint32_t first = 0, end = 0;
    OwnerRange(*table, kind, ownerId, &first, &end);
    for (uint32_t r = first; r < end; ++r) {
        if (DisaCgiNumberCompare(DisaRow<cDisaCallingNumber>(*table, r)->number, *number) == 0) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return kCgiAbsent;
}

CfgError CtiDisaFindFirstCgi(uint8_t kind, uint32_t ownerId, uint32_t* row) {
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!OwnerCode(kind, ownerId)) return CFG_OUT_OF_RANGE;
    uint32_t first = 0, end = 0;
    OwnerRange(*table, kind, ownerId, &first, &end);
    if (first == end) return kCgiAbsent;
    if (row) *row = first;
    return CFG_SUCCESS;
}

// True when the user has a calling number of exactly "*". In strict mode, that entry must also
// carry wildcard type and plan, which lets it match any presented number.
bool DisaUserHoldsStarId(uint32_t userId, bool strict) {
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    if (!table) return false;
    uint32_t first = 0, end = 0;
    OwnerRange(*table, kDisaOwnerUser, userId, &first, &end);
    for (uint32_t r = first; r < end; ++r) {
        const cPartyNumber& n = DisaRow<cDisaCallingNumber>(*table, r)->number;
        if (n.digits[0] == '*' && n.digits[1] == 0 && (!strict || (n.ton == kNumCodeAny && n.npi == kNumCodeAny)))
            return true;
    }
    return false;
}

// Checks each of the user's numbers against the other PIN-less users' numbers and reports the
// first clash through cgiRow. The check runs whether or not this user has a PIN, so a caller can
// test it before clearing that PIN.
CfgError CtiDisaUserCgisOverlapNoPin(uint32_t row, uint32_t* cgiRow) {
    CTabConfClass* users = DisaTable(kDisaUserTable);
    CTabConfClass* cgis = DisaTable(kDisaCgiTable);
    if (!users || !cgis) return CFG_TABLE_NOT_PRESENT;
    const cDisaUser* u = DisaUsedRow<cDisaUser>(*users, row);
    if (!u) return kNotFound;
    uint32_t first = 0, end = 0;
    OwnerRange(*cgis, kDisaOwnerUser, u->id, &first, &end);
    for (uint32_t r = first; r < end; ++r) {
        const cPartyNumber& n = DisaRow<cDisaCallingNumber>(*cgis, r)->number;
        for (uint32_t i = 0; i < g_noPinCgi.count; ++i) {
            const cDisaCallingNumber* c = DisaRow<cDisaCallingNumber>(*cgis, g_noPinCgi.rows[i]);
            if (c->ownerId != u->id && DisaNumbersOverlap(c->number, n)) {
                if (cgiRow) *cgiRow = g_noPinCgi.rows[i];
                return kCgiPresent;
            }
        }
    }
    return CFG_SUCCESS;
}

// ---- Cascades ----

CfgError DisaServiceDeleteRow(uint32_t row) {
    // Deleting a service removes its calling numbers and its sub-services, and detaches users from
    // it. It then releases its permit list, removes the row and rebuilds the called-number and
    // calling-number views. The Default service, matched without regard to case, cannot be
    // deleted.
    CTabConfClass* table = DisaTable(kDisaServiceTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (row >= kDisaServiceMax) return CFG_INVALID_INDEX;
    if (table->KeptCount() == 0) return CFG_TABLE_EMPTY;
    cDisaService* s = DisaUsedRow<cDisaService>(*table, row);
    if (!s) return kNotFound;
    if (TxtEqualNoCase(cDisaName(s->name).text, "Default")) return kDefaultService;
    // Calling numbers are removed only when the service says it has some; if none are found, that
    // is not an error.
    if (s->callingCount != 0) {
        const CfgError r = DisaCgiDeleteOwner(kDisaOwnerService, s->id);
        if (r != CFG_SUCCESS && r != kCgiAbsent) return r;
        s->callingCount = 0;
    }
    // Sub-services are removed while s still points at the service, since s->id is read here.
    DisaSubServicesDeleteOf(s->id);
    if (CTabConfClass* users = DisaTable(kDisaUserTable)) {
        bool changed = false;
        for (uint32_t r = 0; r < users->KeptCount(); ++r) {
            cDisaUser* u = DisaUsedRow<cDisaUser>(*users, r);
            // Users of the deleted service fall back to service 0, which CtiDisaIdentify treats as
            // having no own service, so they get the Default service.
            if (u && u->service == s->id) {
                u->service = 0;
                changed = true;
            }
        }
        if (changed) users->OnTableChanged();
    }
    DisaReleaseList(s->permit);
    // After this removal s points at shifted data, so nothing below reads it.
    DisaRemoveRow(*table, row);
    DisaRebuildCdiView();
    DisaRebuildCgiViews();
    table->OnTableChanged();
    return CFG_SUCCESS;
}

// Refuses to delete the anonymous user, since identification falls back to it. Removes the user's
// calling numbers and releases its permit and deny lists before the row goes. The user-view
// rebuild also rebuilds the calling-number views.
CfgError DisaUserDeleteRow(uint32_t row) {
    CTabConfClass* table = DisaTable(kDisaUserTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (row >= kDisaUserMax) return CFG_INVALID_INDEX;
    if (table->KeptCount() == 0) return CFG_TABLE_EMPTY;
    cDisaUser* u = DisaUsedRow<cDisaUser>(*table, row);
    if (!u) return kNotFound;
    if (IsAnonymousName(*u)) return kAnonymousUser;
    if (u->callingCount != 0) {
        const CfgError r = DisaCgiDeleteOwner(kDisaOwnerUser, u->id);
        if (r != CFG_SUCCESS && r != kCgiAbsent) return r;
        u->callingCount = 0;
    }
    DisaReleaseList(u->permit);
    DisaReleaseList(u->deny);
    DisaRemoveRow(*table, row);
    DisaRebuildUserViews();
    table->OnTableChanged();
    return CFG_SUCCESS;
}

// ---- Sub-services ----

CfgError DisaSubServiceDeleteRow(CTabConfClass& table, uint32_t row) {
    // Releases the called-number list reference held by the row before removing it. Listeners are
    // told of the changed row and of the table.
    cDisaSubService* s = DisaUsedRow<cDisaSubService>(table, row);
    if (!s) return kNotFound;
    DisaReleaseList(s->calledNumber);
    DisaRemoveRow(table, row);
    table.OnRowChanged(row);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// Relies on sub-services being ordered by service id and stops at the first larger id. After a
// removal r stays put, because the next row shifts into it. Returns success even when the table is
// absent.
CfgError DisaSubServicesDeleteOf(uint32_t serviceId) {
    CTabConfClass* table = DisaTable(kDisaSubServiceTable);
    if (!table) return CFG_SUCCESS;
    bool changed = false;
    for (uint32_t r = 0; r < table->KeptCount();) {
        const cDisaSubService* s = DisaRow<cDisaSubService>(*table, r);
        if (s->service > serviceId) break;
        // Rows not marked used are stepped over, not removed.
        if (s->service == serviceId && s->used == 1) {
            DisaReleaseList(s->calledNumber);
            DisaRemoveRow(*table, r);
            changed = true;
        } else {
            ++r;
        }
    }
    if (changed) table->OnTableChanged();
    return CFG_SUCCESS;
}

CfgError DisaSubServiceAdd(uint32_t serviceId, const char* name, const cNumberOrList* number, uint32_t* row) {
    CTabConfClass* table = DisaTable(kDisaSubServiceTable);
    if (!table) return CFG_SUCCESS;
    if (!name || !number) return CFG_INVALID_VALUE;
    if (table->KeptCount() >= kDisaSubServiceMax || table->KeptCount() >= table->GetCapacity()) return kSubFull;
    // Checks run in order: arguments present, room left, service id range, name, then number. A
    // name of bad length gets kSubNameLength, and any other name error gets kSubName.
    if (serviceId < 1 || serviceId > kDisaServiceMax) return CFG_OUT_OF_RANGE;
    const CfgError named = DisaCheckServiceName(name);
    if (named == CFG_INVALID_LENGTH) return kSubNameLength;
    if (named != CFG_SUCCESS) return kSubName;
    const cNumberOrList& n = *number;
    // Wildcard and hash numbers are refused. A list id must not exceed 250 and its item type must
    // be 1 through 3. A plain '*' skips the digit checks, and any other number must have valid
    // codes and digits.
    if (n.IsAny() || n.IsHash()) return kSubNumber;
    if (n.list != 0) {
        if (n.list > 250) return kSubList;
        uint8_t itemType = 0;
        if (ListGetItemType(n.list, &itemType) != CFG_SUCCESS || itemType < 1 || itemType > 3) return kSubList;
    } else if (!n.IsStar()) {
        if (n.number.CheckCodes() != CFG_SUCCESS ||
            DisaCheckDigits(n.number.digits, sizeof n.number.digits) != CFG_SUCCESS)
            return kSubNumber;
    }
    // Names must be unique within a service, compared without regard to case; other services may
    // reuse a name.
    for (uint32_t r = 0; r < table->KeptCount(); ++r) {
        const cDisaSubService* s = DisaRow<cDisaSubService>(*table, r);
        if (s->service != serviceId) continue;
        if (TxtEqualNoCase(cDisaName(s->name).text, name)) {
            if (row) *row = r;
            return kSubDuplicateName;
        }
    }
    for (uint32_t r = 0; r < table->KeptCount(); ++r) {
        const cDisaSubService* s = DisaRow<cDisaSubService>(*table, r);
        // Numbers are compared byte for byte over the whole struct, so two values count as
        // duplicates only when every byte agrees.
        if (s->service == serviceId && std::memcmp(&s->calledNumber, &n, sizeof n) == 0) {
            if (row) *row = r;
            return kSubDuplicateNumber;
        }
    }
    if (n.list != 0) {
        // Takes a reference on the list before the row is written; DisaReleaseList returns it when
        // the sub-service is deleted.
        const int counted = ListAddRef(n.list);
        if (counted != CFG_SUCCESS) return static_cast<CfgError>(counted);
    }
    cDisaSubService* added = DisaRow<cDisaSubService>(*table, table->KeptCount());
    if (!added) return CFG_INVALID_INDEX;
    DisaSubServiceEmpty(*added);
    added->used = 1;
    added->service = static_cast<uint16_t>(serviceId);
    std::strncpy(added->name, name, kDisaNameMax);
    added->calledNumber = n;
    // As with calling numbers, the scratch row past the kept count is moved into its ordered
    // place, and its final index is returned.
    const uint32_t at = DisaInsertRow(*table, DisaSubServiceBefore);
    table->OnTableChanged();
    if (row) *row = at;
    return CFG_SUCCESS;
}

CfgError CtiDisaMatchSubService(uint32_t serviceId, const cPartyNumber* calling, const cPartyNumber* called,
                                char* name, uint32_t nameLength, cNumberOrList* number) {
    CTabConfClass* table = DisaTable(kDisaSubServiceTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    // The name buffer must hold kDisaNameMax plus a terminator; otherwise, as for a bad service
    // id, the result is kNotFound.
    if (serviceId < 1 || serviceId > kDisaServiceMax || !name || nameLength < kDisaNameMax + 1) return kNotFound;
    // The first used sub-service of the service that matches, in table order, wins. A '*' entry
    // matches every call; a list is matched through ListMatch; a single number needs compatible
    // type and plan plus a pattern match. A null called number can only match '*' entries.
    for (uint32_t r = 0; r < table->KeptCount(); ++r) {
        const cDisaSubService* s = DisaUsedRow<cDisaSubService>(*table, r);
        if (!s || s->service != serviceId) continue;
        const cNumberOrList& n = s->calledNumber;
        bool match = false;
        if (n.IsStar()) {
            match = true;
        } else if (n.list != 0) {
            match = called && ListMatch(n.list, 3, called, sizeof *called, 0, calling, nullptr, nullptr, nullptr);
        } else if (called) {
            const bool ton = n.number.ton == called->ton || n.number.ton == kNumCodeAny;
            const bool npi = n.number.npi == called->npi || n.number.npi == kNumCodeAny;
            match = ton && npi && ListMatchNumberPattern(false, cDigits(*called).text, cDigits(n.number).text) == 1;
        }
        if (!match) continue;
        // Zero-fills the whole buffer before copying, so the name is always terminated.
        std::memset(name, 0, nameLength);
        std::memcpy(name, cDisaName(s->name).text, std::strlen(cDisaName(s->name).text));
        if (number) *number = n;
        return CFG_SUCCESS;
    }
    return kNotFound;
}

// ---- Purge after load ----

void CtiDisaPurgeSubServices() {
    // Scans raw rows up to the table's capacity or kDisaServiceMax, whichever is smaller. Each
    // used service whose mode has no sub-services loses any sub-services it holds.
    CTabConfClass* table = DisaTable(kDisaServiceTable);
    if (!table) return;
    for (uint32_t r = 0; r < kDisaServiceMax && r < table->GetCapacity(); ++r) {
        const cDisaService* s = DisaRow<cDisaService>(*table, r);
        if (s && s->used == 1 && !CtiDisaModeHasSubServices(s->mode)) DisaSubServicesDeleteOf(s->id);
    }
}

// ---- Identification ----

CfgError CtiDisaPreIdentify(const cPartyNumber* called, const cPartyNumber* calling, void* serviceRow) {
    // Starts from the Default service if present. A called-number match in g_cdi order wins first;
    // without a called number, only a service whose called digits are exactly "*" can match.
    // Failing that, the first matching service calling number whose owner exists is chosen.
    // Returns CFG_SUCCESS even when nothing is found, and then leaves serviceRow untouched.
    CTabConfClass* services = DisaTable(kDisaServiceTable);
    if (!services) return CFG_TABLE_NOT_PRESENT;
    uint32_t chosen = 0;
    bool found = DisaFindServiceRow(*services, "Default", &chosen) == CFG_SUCCESS;
    bool byCdi = false;
    for (uint32_t i = 0; i < g_cdi.count && !byCdi; ++i) {
        const cPartyNumber& cdi = DisaRow<cDisaService>(*services, g_cdi.rows[i])->calledNumber.number;
        byCdi = called ? DisaNumberMatches(cdi, *called) : std::strcmp(cDigits(cdi).text, "*") == 0;
        if (byCdi) chosen = g_cdi.rows[i];
    }
    if (byCdi) {
        found = true;
    } else if (calling) {
        CTabConfClass* cgis = DisaTable(kDisaCgiTable);
        for (uint32_t i = 0; cgis && i < g_serviceCgi.count; ++i) {
            const cDisaCallingNumber* c = DisaRow<cDisaCallingNumber>(*cgis, g_serviceCgi.rows[i]);
            uint32_t owner = 0;
            if (DisaNumberMatches(c->number, *calling) &&
                DisaFindServiceById(*services, c->ownerId, &owner) == CFG_SUCCESS) {
                chosen = owner;
                found = true;
                break;
            }
        }
    }
    if (found) CopyRow<cDisaService>(services, chosen, serviceRow);
    return CFG_SUCCESS;
}

// Starts from the Anonymous user and the Default service; if either is missing, its row index
// stays 0. Without a PIN, the first matching PIN-less calling number picks the user, otherwise
// Anonymous remains and the result is success. With a PIN, its holder is picked. An unknown PIN
// gives kIdentNoPin and keeps both defaults. Both rows are copied out whatever the result.
CfgError CtiDisaIdentify(const char* pin, const cPartyNumber* calling, void* userRow, void* serviceRow) {
    CTabConfClass* users = DisaTable(kDisaUserTable);
    CTabConfClass* services = DisaTable(kDisaServiceTable);
    if (!users || !services) return kIdentFailure;
    uint32_t user = 0, service = 0;
    DisaFindUserRow(*users, "Anonymous", &user);
    DisaFindServiceRow(*services, "Default", &service);
    // A missing or wildcard calling number cannot match any stored number.
    const bool anyCalling = !calling || calling->IsAny();
    CfgError result = kIdentSuccess;
    if (!pin || !pin[0]) {
        CTabConfClass* cgis = DisaTable(kDisaCgiTable);
        for (uint32_t i = 0; !anyCalling && cgis && i < g_noPinCgi.count; ++i) {
            const cDisaCallingNumber* c = DisaRow<cDisaCallingNumber>(*cgis, g_noPinCgi.rows[i]);
            uint32_t owner = 0;
            if (DisaNumberMatches(c->number, *calling) && DisaFindUserById(*users, c->ownerId, &owner) == CFG_SUCCESS) {
                user = owner;
                break;
            }
        }
    } else {
        uint32_t holder = 0;
        if (DisaPinHolder(pin, UINT32_MAX, &holder)) {
            user = holder;
            const cDisaUser* u = DisaRow<cDisaUser>(*users, user);
            // The PIN holder is allowed from any number, even a hidden one, if it has a strict "*"
            // entry. Otherwise the presented number must match one of its own. A refused user is
            // still copied out, with kIdentNotAllowed.
            const bool allowed = DisaUserHoldsStarId(u->id, true) || (!anyCalling && UserNumbersMatch(u->id, *calling));
            result = allowed ? kIdentSuccess : kIdentNotAllowed;
        } else {
            result = kIdentNoPin;
        }
    }
    // Except after an unknown PIN, the chosen user's own service replaces Default when it is set
    // and still exists.
    if (result != kIdentNoPin) {
        const cDisaUser* u = DisaRow<cDisaUser>(*users, user);
        uint32_t own = 0;
        if (u && u->service != 0 && DisaFindServiceById(*services, u->service, &own) == CFG_SUCCESS) service = own;
    }
    CopyRow<cDisaUser>(users, user, userRow);
    CopyRow<cDisaService>(services, service, serviceRow);
    return result;
}

// Tells whether any user, with or without a PIN, owns a number matching the caller. The first
// g_userCgiPrefixes entries are matched as patterns and the rest exactly. A missing or wildcard
// number gives false.
bool CtiDisaIsCallingNumberPresent(const cPartyNumber* calling) {
    CTabConfClass* cgis = DisaTable(kDisaCgiTable);
    if (!calling || calling->IsAny() || !cgis || g_userCgi.count == 0) return false;
    for (uint32_t i = 0; i < g_userCgi.count; ++i) {
        const cPartyNumber& n = DisaRow<cDisaCallingNumber>(*cgis, g_userCgi.rows[i])->number;
        if (i < g_userCgiPrefixes ? DisaNumberMatches(n, *calling) : DisaExactMatches(n, *calling)) return true;
    }
    return false;
}
