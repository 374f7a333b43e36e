// The LDAP accounts (4175) and referrals (4176): rows addressed by index, a
// row in use when its first byte is 1.
#include <cstring>

#include "common/text/text_utils.h"
#include "common/values/ip_values.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/tab_conf_class.h"
#include "services/common/port_checks.h"
#include "services/common/sorted_rows.h"
#include "services/ldap/ldap_tables.h"
#include "services/srv_service.h"

namespace {

using srvrows::CheckLength;
using srvrows::FieldText;
using srvrows::RowAt;
using srvrows::Table;

// Port given to every cleared account row, so a row that is defaulted, freed or newly added
// already carries the usual LDAP port.
constexpr uint16_t kDefaultPort = 389;
constexpr CfgError kDescrTooLong = static_cast<CfgError>(28);
constexpr CfgError kRecordMissing = static_cast<CfgError>(59);
constexpr CfgError kRecordExists = static_cast<CfgError>(60);

// Zeroes the whole row, which also sets used and enabled to 0, then restores the default port.
// Defaults, freeing through id 1, add and delete all use it.
void ClearAccount(CLdapAccountEntry* r) {
    std::memset(static_cast<void*>(r), 0, sizeof *r);
    r->port = kDefaultPort;
}
void ClearReferral(CLdapReferralEntry* r) { std::memset(static_cast<void*>(r), 0, sizeof *r); }

// Copies at most four bytes into a zeroed integer. A shorter field leaves the remaining bytes
// zero, so a one-byte flag reads as its own value.
uint32_t ValueOf(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// A text value of a field, bounded by the given length; false when it holds
// no NUL within limit + 1 bytes.
bool TextOf(const void* data, uint32_t length, char* text, size_t limit) {
    // The result n never exceeds length, so a field that fills its whole length without a NUL
    // counts as that many characters. The text buffer needs limit + 1 bytes, and each caller gives
    // that: 72 for 70, 18 for 16, 66 for 64.
    const size_t n = strnlen(static_cast<const char*>(data), length);
    if (n > limit) return false;
    std::memcpy(text, data, n);
    text[n] = '\0';
    return true;
}

// Accepts only visible ASCII 32..126, and an empty text passes. Where plain char is signed, bytes
// above 127 read as negative and fail the lower bound.
CfgError CheckPrintable(const char* text) {
    for (const char* p = text; *p != '\0'; ++p)
        if (*p < 32 || *p > 126) return CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

// The description may be empty. Text over 70 characters is refused with kDescrTooLong rather than
// CFG_INVALID_LENGTH.
CfgError CheckDescr(const void* data, uint32_t length) {
    char text[72];
    if (!TextOf(data, length, text, 70)) return kDescrTooLong;
    return CheckPrintable(text);
}

// A name of at most limit characters in 32..126.
CfgError CheckName(const void* data, uint32_t length, size_t limit, bool emptyAllowed) {
    char text[72];
    if (!TextOf(data, length, text, limit)) return CFG_INVALID_LENGTH;
    // Only names that must not be empty are refused here. The account name passes false; the user
    // and referral account names pass true.
    if (!emptyAllowed && text[0] == '\0') return CFG_INVALID_LENGTH;
    return CheckPrintable(text);
}

// Set hook of the account table. The length check runs first, then the id-specific rule. Only a
// value that passes is handed to the base block's SetParam, which stores it. value is meaningful
// only for the numeric ids.
CfgError AccountSetParam(CTabConfClass& t, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (const CfgError e = CheckLength(t, id, data, length)) return e;
    auto* r = RowAt<CLdapAccountEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    const uint32_t value = ValueOf(data, *length);
    switch (id) {
    case 1:
        if (value > 1) return CFG_INVALID_VALUE;
        // Writing 0 to id 1 wipes the row before the base store writes the 0. A freed row
        // therefore keeps no old name or host, and its port returns to 389.
        if (value == 0) ClearAccount(r);
        break;
    case 2:
        if (value > 1) return CFG_INVALID_VALUE;
        break;
    case 3:
        if (const CfgError e = CheckDescr(data, *length)) return e;
        break;
    case 4: {
        char name[18] = {};
        char own[18];
        FieldText(r->account, own);
        // Writing the row's own name again, in any letter case, skips the duplicate search so the
        // row cannot conflict with itself. This is also how a case-only rename passes.
        if (TextOf(data, *length, name, 16) && TxtEqualNoCase(name, own)) break;
        if (const CfgError e = CheckName(data, *length, 16, false)) return e;
        uint32_t other = 0;
        // Another used row holding the same name, ignoring case, refuses the write. A match on
        // this very row is allowed.
        if (LdapAccountFind(name, &other) == CFG_SUCCESS && other != row) return CFG_CONFLICTING_VALUE;
        break;
    }
    case 5: {
        // Host bytes identical to the stored ones are accepted without any check.
        if (*length == sizeof(cHostOrAddr) && std::memcmp(&r->host, data, *length) == 0) break;
        cHostOrAddr host{};
        // At most sizeof host bytes are copied, so kind and name can be read even from short data.
        // A host-name entry with an empty name is refused.
        std::memcpy(&host, data, *length < sizeof host ? *length : sizeof host);
        if (host.kind == cHostOrAddr::kHostName && host.name[0] == '\0') return CFG_INVALID_VALUE;
        if (const CfgError e = SrvCheckHostOrAddr(data, *length, false)) return e;
        // SrvLowerHostName works on the caller's buffer before the base store, so whatever it
        // changes is what gets stored.
        SrvLowerHostName(data, *length);
        break;
    }
    case 6:
        // 0 is refused, so valid ports are 1..65535.
        if (value < 1 || value > 65535) return CFG_OUT_OF_RANGE;
        break;
    case 7:
        if (const CfgError e = CheckName(data, *length, 32, true)) return e;
        break;
    case 8:
        // Only the first byte of id 8 is checked here; it must be at most 32.
        if (*static_cast<const uint8_t*>(data) >= 33) return CFG_INVALID_LENGTH;
        break;
    default:
        break;
    }
    return t.CTabConfBlock::SetParam(row, id, data, length);
}

// Same pattern as the accounts. Ids 2 and 6 are 0/1 flags. Id 4 must be a DN that SrvLdapCheckDn
// accepts, which also refuses an empty DN. Id 5 is a name of up to 16 characters that may be
// empty.
CfgError ReferralSetParam(CTabConfClass& t, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (const CfgError e = CheckLength(t, id, data, length)) return e;
    auto* r = RowAt<CLdapReferralEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    const uint32_t value = ValueOf(data, *length);
    switch (id) {
    case 1:
        if (value > 1) return CFG_INVALID_VALUE;
        // As for accounts, writing 0 to id 1 wipes the row before the 0 is stored.
        if (value == 0) ClearReferral(r);
        break;
    case 2:
    case 6:
        if (value > 1) return CFG_INVALID_VALUE;
        break;
    case 3:
        if (const CfgError e = CheckDescr(data, *length)) return e;
        break;
    case 4: {
        char dn[66];
        if (!TextOf(data, *length, dn, 64)) return CFG_INVALID_LENGTH;
        if (!SrvLdapCheckDn(dn, nullptr)) return CFG_INVALID_VALUE;
        break;
    }
    case 5:
        if (const CfgError e = CheckName(data, *length, 16, true)) return e;
        break;
    default:
        break;
    }
    return t.CTabConfBlock::SetParam(row, id, data, length);
}

// A row reset to defaults is unused (used 0), with port 389.
CfgError AccountDefaults(CTabConfClass& t, uint32_t row) {
    auto* r = RowAt<CLdapAccountEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    ClearAccount(r);
    return CFG_SUCCESS;
}
CfgError ReferralDefaults(CTabConfClass& t, uint32_t row) {
    auto* r = RowAt<CLdapReferralEntry>(t, row);
    if (!r) return CFG_INVALID_INDEX;
    ClearReferral(r);
    return CFG_SUCCESS;
}

// Only setParam and setRowDefaults are set; every other hook stays zero-initialised.
constexpr CTabClassHooks MakeHooks(CfgError (*setParam)(CTabConfClass&, uint32_t, uint16_t, void*, uint32_t*),
                                   CfgError (*defaults)(CTabConfClass&, uint32_t)) {
    CTabClassHooks h{};
    h.setParam = setParam;
    h.setRowDefaults = defaults;
    return h;
}
constexpr CTabClassHooks kAccountHooks = MakeHooks(AccountSetParam, AccountDefaults);
constexpr CTabClassHooks kReferralHooks = MakeHooks(ReferralSetParam, ReferralDefaults);

// Returns null both for a row that does not exist and for one whose used byte is not 1.
CLdapAccountEntry* Account(CTabConfClass& t, uint32_t row) {
    auto* r = RowAt<CLdapAccountEntry>(t, row);
    return r && r->used == 1 ? r : nullptr;
}
CLdapReferralEntry* Referral(CTabConfClass& t, uint32_t row) {
    auto* r = RowAt<CLdapReferralEntry>(t, row);
    return r && r->used == 1 ? r : nullptr;
}

// The first used row (index order) whose text field equals the key without
// regard to case: 14 no key, 59 an empty key or none.
template <class Row, size_t N>
int FindUsedRow(uint32_t table, uint32_t rows, const char (Row::*field)[N], const char* key, uint32_t* row) {
    if (!key) return CFG_INVALID_VALUE;
    if (key[0] == '\0') return kRecordMissing;
    CTabConfClass* t = Table(table);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    // Bounded by both the row count and the table capacity, whichever is smaller. The scan is
    // linear and the first match wins, so among duplicate names the lowest index is found.
    for (uint32_t r = 0; r < rows && r < t->GetCapacity(); ++r) {
        const Row* entry = RowAt<Row>(*t, r);
        if (!entry || entry->used != 1) continue;
        // The buffer is one byte longer than the field, so a field filled without a NUL still
        // yields a terminated text.
        char text[N + 1];
        FieldText(entry->*field, text);
        if (TxtEqualNoCase(text, key)) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return kRecordMissing;
}

template <size_t N>
void CopyOut(const char (&field)[N], char* out) {
    // A null output is skipped. A non-null output must hold up to N + 1 bytes.
    if (!out) return;
    char text[N + 1];
    FieldText(field, text);
    std::memcpy(out, text, std::strlen(text) + 1);
}

}  // namespace

void LdapRegisterAccountHooks() {
    TabRegisterClassHooks(kLdapAccountTable, &kAccountHooks);
    TabRegisterClassHooks(kLdapReferralTable, &kReferralHooks);
}

// ---- accounts ----

int LdapAccountFind(const char* name, uint32_t* row) {
    return FindUsedRow(kLdapAccountTable, kLdapAccountRows, &CLdapAccountEntry::account, name, row);
}

bool LdapAccountExists(const char* name, uint32_t* row) {
    // An empty or null name gives false without any lookup.
    return name && name[0] != '\0' && LdapAccountFind(name, row) == CFG_SUCCESS;
}

int LdapAccountAdd(const char* name, uint32_t* row) {
    // Unlike LdapAccountFind, a null or empty name here gives CFG_INVALID_PARAM_ID.
    if (!name || name[0] == '\0') return CFG_INVALID_PARAM_ID;
    CTabConfClass* t = Table(kLdapAccountTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    // Scanning at most 17 bytes is enough to detect a name over 16. For example, a 20-character
    // name gives n = 17 and is refused.
    const size_t n = strnlen(name, 17);
    if (n > 16) return CFG_INVALID_LENGTH;
    if (const CfgError e = CheckPrintable(name)) return e;
    uint32_t existing = 0;
    // An existing name, in any case, is reported with its row. The caller can tell "exists" from
    // failure and still use the row.
    if (LdapAccountFind(name, &existing) == CFG_SUCCESS) {
        if (row) *row = existing;
        return kRecordExists;
    }
    // Takes the lowest unused row. The row is cleared first, so the name copied without its NUL
    // stays terminated by the zeroed bytes. enabled is left 0, so LdapAccountGetByName reports the
    // new account as missing until it is enabled.
    for (uint32_t r = 0; r < kLdapAccountRows && r < t->GetCapacity(); ++r) {
        auto* a = RowAt<CLdapAccountEntry>(*t, r);
        if (!a || a->used == 1) continue;
        ClearAccount(a);
        a->used = 1;
        std::memcpy(a->account, name, n);
        t->OnRowChanged(r);
        if (row) *row = r;
        return CFG_SUCCESS;
    }
    return CFG_TABLE_FULL;
}

int LdapAccountDelete(const char* name) {
    if (!name || name[0] == '\0') return CFG_INVALID_PARAM_ID;
    CTabConfClass* t = Table(kLdapAccountTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    if (const int e = LdapAccountFind(name, &row)) return e;
    // Deleting wipes the whole row to defaults, used 0.
    ClearAccount(RowAt<CLdapAccountEntry>(*t, row));
    t->OnRowChanged(row);
    return CFG_SUCCESS;
}

int LdapAccountGetByName(const char* name, cHostOrAddr* host, uint16_t* port, char* user, char* password,
                         uint32_t passwordSize) {
    uint32_t row = 0;
    const int found = LdapAccountFind(name, &row);
    // Only "not found" is mapped to kLdapAccountMissing. Other errors, such as a null name or a
    // missing table, pass through unchanged.
    if (found == kRecordMissing) return kLdapAccountMissing;
    if (found != CFG_SUCCESS) return found;
    const CLdapAccountEntry* a = Account(*Table(kLdapAccountTable), row);
    // A disabled account is reported the same as a missing one.
    if (!a || a->enabled != 1) return kLdapAccountMissing;
    if (host) *host = a->host;
    if (port) *port = a->port;
    CopyOut(a->user, user);
    if (password && passwordSize > 0) {
        // The first password byte is a length and the bytes after it are stored complemented. The
        // length is clamped to the field size minus 1, then to passwordSize minus 1. For example,
        // length 5 with passwordSize 4 gives n = 3: three decoded bytes, then a NUL.
        uint32_t n = a->password[0] < sizeof a->password ? a->password[0] : sizeof a->password - 1;
        if (n >= passwordSize) n = passwordSize - 1;
        for (uint32_t i = 0; i < n; ++i) password[i] = static_cast<char>(~a->password[1 + i]);
        password[n] = '\0';
    }
    return CFG_SUCCESS;
}

// ---- referrals ----

int LdapReferralFindByDn(const char* dn, uint32_t* row) {
    return FindUsedRow(kLdapReferralTable, kLdapReferralRows, &CLdapReferralEntry::baseDn, dn, row);
}

bool LdapReferralExists(const char* dn, uint32_t* row) {
    // An empty or null DN gives false without any lookup.
    return dn && dn[0] != '\0' && LdapReferralFindByDn(dn, row) == CFG_SUCCESS;
}

namespace {

// The enabled referrals of a DN in index order; the n-th (from 1) copied
// out. The number of them.
uint32_t MatchReferrals(const char* dn, uint32_t n, char* account, uint8_t* chain) {
    // Counts every matching row, even after the n-th is copied, so the return is the total. The
    // outputs are written only when the n-th match is reached; with fewer matches they stay
    // untouched.
    CTabConfClass* t = Table(kLdapReferralTable);
    if (!t) return 0;
    uint32_t count = 0;
    for (uint32_t r = 0; r < kLdapReferralRows && r < t->GetCapacity(); ++r) {
        const CLdapReferralEntry* e = Referral(*t, r);
        if (!e || e->enabled != 1) continue;
        char text[66];
        FieldText(e->baseDn, text);
        // A referral with an empty base DN never matches.
        if (text[0] == '\0' || !TxtEqualNoCase(text, dn)) continue;
        if (++count == n) {
            CopyOut(e->account, account);
            // Any chain value other than 1 is reported as 0.
            if (chain) *chain = e->chain == 1 ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

int LdapReferralCountForDn(const char* dn, char* account, uint8_t* chain, uint32_t* count) {
    // count is zeroed first, so every failure leaves 0 in it. The first match's account and chain
    // are copied out.
    if (count) *count = 0;
    if (!dn) return CFG_INVALID_PARAM_ID;
    if (dn[0] == '\0') return kLdapReferralMissing;
    const uint32_t matched = MatchReferrals(dn, 1, account, chain);
    if (count) *count = matched;
    return matched > 0 ? CFG_SUCCESS : kLdapReferralMissing;
}

int LdapReferralNthForDn(const char* dn, uint32_t n, char* account, uint8_t* chain) {
    if (!dn) return CFG_INVALID_PARAM_ID;
    // n of 0, or above the row count, can never be reached, so it is refused before scanning.
    if (dn[0] == '\0' || n == 0 || n > kLdapReferralRows) return kLdapReferralMissing;
    return MatchReferrals(dn, n, account, chain) >= n ? CFG_SUCCESS : kLdapReferralMissing;
}
