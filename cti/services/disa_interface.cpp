// The function interface of DISA: services, users, calling numbers and
// sub-services by name, id and row, the codes of the service fields, and the
// text forms of DISA numbers.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "confdb/store.h"
#include "cti/services/cti_service.h"
#include "cti/services/disa_internal.h"

namespace {

// The not-found and name-in-use results of this file; every lookup below returns these codes.
constexpr CfgError kNotFound = static_cast<CfgError>(59);
constexpr CfgError kExists = static_cast<CfgError>(60);
constexpr uint32_t kNameBuffer = kDisaNameMax + 1;
// The number part before ':' must be shorter than this so that it fits, with its terminator, in
// the part buffer of DisaParseSubServiceItem.
constexpr uint32_t kItemColonLimit = 30;

CTabConfClass* Services() { return DisaTable(kDisaServiceTable); }
CTabConfClass* Users() { return DisaTable(kDisaUserTable); }

void CopyName(char* buffer, uint32_t length, const char* text) {
    TxtCopyField(buffer, length, text);
}

// "N/A [07]" for an id that names nothing.
CfgError NotAssigned(uint32_t id, char* buffer, uint32_t length) {
    // The caller gets both a printable text and the not-found code.
    std::snprintf(buffer, length, "N/A [%02u]", static_cast<unsigned>(id));
    return kNotFound;
}

// A service row of the used part: 12 beyond the table, 20 for an empty
// table, 59 for a free row.
CfgError UsedService(uint32_t row, cDisaService** service) {
    // The checks run in this order, so a row past kDisaServiceMax gives invalid index even when
    // the table is empty.
    CTabConfClass* table = Services();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (row >= kDisaServiceMax) return CFG_INVALID_INDEX;
    if (table->KeptCount() == 0) return CFG_TABLE_EMPTY;
    *service = DisaUsedRow<cDisaService>(*table, row);
    return *service ? CFG_SUCCESS : kNotFound;
}

// Same checks as UsedService, against kDisaUserMax and the user table.
CfgError UsedUser(uint32_t row, cDisaUser** user) {
    CTabConfClass* table = Users();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (row >= kDisaUserMax) return CFG_INVALID_INDEX;
    if (table->KeptCount() == 0) return CFG_TABLE_EMPTY;
    *user = DisaUsedRow<cDisaUser>(*table, row);
    return *user ? CFG_SUCCESS : kNotFound;
}

// Raises or lowers an owner's count of calling numbers (parameter 6).
CfgError AddToCount(CTabConfClass& table, uint32_t row, uint16_t paramId, int delta) {
    // Reads the 16-bit count, applies delta and writes it back. A decrement at zero is skipped, so
    // the count never wraps to 65535; a count of 3 with delta -1 becomes 2.
    uint16_t count = 0;
    uint32_t length = sizeof count;
    const CfgError r = table.GetParam(row, paramId, &count, &length);
    if (r != CFG_SUCCESS) return r;
    if (delta < 0 && count == 0) return CFG_SUCCESS;
    count = static_cast<uint16_t>(count + delta);
    length = sizeof count;
    return table.SetParam(row, paramId, &count, &length);
}

// Used after all of an owner's calling numbers are deleted, so the count matches the empty set.
CfgError SetCountZero(CTabConfClass& table, uint32_t row, uint16_t paramId) {
    uint16_t zero = 0;
    uint32_t length = sizeof zero;
    return table.SetParam(row, paramId, &zero, &length);
}

// The sub-service row of a service with that name (and number when given).
bool FindSubService(uint16_t serviceId, const char* name, const cNumberOrList* number, uint32_t* row) {
    // A linear scan over the kept rows. The name is compared without case. The number, when given,
    // is compared byte for byte with the whole stored value; a null number matches any number, and
    // the first hit wins.
    CTabConfClass* table = DisaTable(kDisaSubServiceTable);
    if (!table || !name) return false;
    for (uint32_t r = 0; r < table->KeptCount(); ++r) {
        const cDisaSubService* s = DisaUsedRow<cDisaSubService>(*table, r);
        if (!s || s->service != serviceId || !TxtEqualNoCase(cDisaName(s->name).text, name)) continue;
        if (number && std::memcmp(&s->calledNumber, number, sizeof *number) != 0) continue;
        if (row) *row = r;
        return true;
    }
    return false;
}

// Adds a named row (service or user): full table 19, the lowest free id,
// the name check, 60 for a name in use; the row goes to its sorted place.
struct cNamedRowKind {
    uint32_t maxRows;
    // Called with a null row pointer, only to test whether an id is taken.
    CfgError (*findById)(CTabConfClass&, uint32_t, uint32_t*);
    // Checks the name's form before the duplicate test; its error code is returned as it stands.
    CfgError (*checkName)(const char*);
    CfgError (*findByName)(CTabConfClass&, const char*, uint32_t*);
    // The order that DisaInsertRow keeps the rows in.
    DisaBefore before;
    // Runs after insertion so that the views see the new row.
    void (*rebuildViews)();
    bool yieldPerId;  // the store's yield service once per id tried
};

// Steps: full check against both the kind's limit and the table capacity; the lowest free id from
// 1 upward (ids 1, 2 and 4 taken gives 3); the name check; the duplicate test. Because the id
// search comes first, a full id range gives the table-full code even for a bad name.
template <typename Row>
CfgError AddNamedRow(CTabConfClass* table, const cNamedRowKind& kind, void (*empty)(Row&), const char* name,
                     uint32_t* row) {
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const uint32_t count = table->KeptCount();
    if (count >= kind.maxRows || count >= table->GetCapacity()) return CFG_TABLE_FULL;
    uint32_t id = 1;
    for (; id <= kind.maxRows; ++id) {
        if (kind.yieldPerId) CfgYield();
        if (kind.findById(*table, id, nullptr) != CFG_SUCCESS) break;
    }
    if (id > kind.maxRows) return CFG_TABLE_FULL;
    const CfgError named = kind.checkName(name);
    if (named != CFG_SUCCESS) return named;
    if (kind.findByName(*table, name, nullptr) == CFG_SUCCESS) return kExists;
    // The free row at position count, behind the used rows, is filled in place and then moved by
    // DisaInsertRow.
    Row* r = DisaRow<Row>(*table, count);
    if (!r) return CFG_INVALID_INDEX;
    empty(*r);
    r->used = 1;
    r->id = static_cast<uint16_t>(id);
    // A name of kDisaNameMax characters leaves no terminator, so readers go through cDisaName.
    std::strncpy(r->name, name, kDisaNameMax);
    // The returned position is the row's sorted place, which usually differs from count; that is
    // what *row receives.
    const uint32_t at = DisaInsertRow(*table, kind.before);
    kind.rebuildViews();
    table->OnTableChanged();
    if (row) *row = at;
    return CFG_SUCCESS;
}

// Services add without yielding; users call CfgYield for each id tried.
constexpr cNamedRowKind kServiceRows{kDisaServiceMax, DisaFindServiceById, DisaCheckServiceName, DisaFindServiceRow,
                                     DisaServiceBefore, DisaRebuildCdiView, false};
constexpr cNamedRowKind kUserRows{kDisaUserMax, DisaFindUserById, DisaCheckUserName, DisaFindUserRow,
                                  DisaUserBefore, DisaRebuildUserViews, true};

// ---- Codes of the service fields ----

constexpr cCodeTableRow kModes[] = {
    {0, "DISA", "DISA"}, {1, "INTRO", "INTRO"}, {2, "ACD", "ACD"}, {3, "DATA-CB", "DATA-CB"}, {4, "APP", "APP"}};
constexpr cCodeTableRow kBcs[] = {{0, "AUTO", "AUTO"}, {1, "Speech", "Speech"}, {2, "3.1khz", "3.1khz"}};
constexpr cKeywordRow kRoutings[] = {{0, nullptr, "PREFIX", "PREFIX"}, {1, nullptr, "EN-BLOC", "EN-BLOC"}};
constexpr cCodeTableRow kIntroStates[] = {{0, "CREQ", "CREQ"}, {1, "ALERT", "ALERT"}};
constexpr cCodeTableRow kTrfas[] = {{0, "NO", "NO"}, {1, "NORMAL", "NORMAL"}, {2, "USER-QUEUES", "USER-QUEUES"}};
// These codes are not contiguous, so validity comes from a table lookup and not from a range.
constexpr cCodeTableRow kPcOffers[] = {{0, "*", "*"},   {16, "0", "0"}, {17, "1", "1"},
                                       {18, "2", "2"},  {19, "3", "3"}, {20, "4", "4"}};

// Codes above 0xFF are refused before the lookup because the fields hold one byte.
template <size_t N>
bool IsCode(uint32_t code, const cCodeTableRow (&table)[N]) {
    return code <= 0xFF && TxtCodeRowByCode(static_cast<int32_t>(code), table, N) != nullptr;
}
template <size_t N>
int ParseCode(const char* text, uint8_t* code, const cCodeTableRow (&table)[N]) {
    return text && code && TxtCodeFromName(text, code, table, N) == 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
template <size_t N>
const char* CodeName(uint32_t code, const cCodeTableRow (&table)[N]) {
    return TxtCodeShortName(static_cast<int32_t>(code), table, N);
}

}  // namespace

// ---- Services ----

CfgError CtiDisaAddService(const char* name, uint32_t* row) {
    return AddNamedRow(Services(), kServiceRows, DisaServiceEmpty, name, row);
}

// The row is found by name, and DisaServiceDeleteRow then removes it together with its dependent
// rows.
CfgError CtiDisaDeleteService(const char* name) {
    CTabConfClass* table = Services();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    const CfgError r = DisaFindServiceRow(*table, name, &row);
    return r == CFG_SUCCESS ? DisaServiceDeleteRow(row) : r;
}

CfgError CtiDisaFindService(const char* name, uint32_t* row) {
    CTabConfClass* table = Services();
    return table ? DisaFindServiceRow(*table, name, row) : CFG_TABLE_NOT_PRESENT;
}

// Returns the lookup's code, and fills *id from the found row only on success.
int CtiDisaGetServiceId(const char* name, uint32_t* id) {
    CTabConfClass* table = Services();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    const CfgError r = DisaFindServiceRow(*table, name, &row);
    if (r == CFG_SUCCESS && id) *id = DisaRow<cDisaService>(*table, row)->id;
    return r;
}

// The id is read through the table's parameter access, with the length set to a 16-bit field.
CfgError CtiDisaServiceIdAt(uint32_t row, uint16_t* id) {
    uint32_t length = sizeof *id;
    return CtiDisaServiceGetParam(row, kDisaSvcId, id, &length);
}

CfgError CtiDisaServiceNameById(uint32_t id, char* buffer, uint32_t length) {
    // The buffer must hold more than kDisaNameMax characters. Id 0 reads "AUTO" without touching
    // the table; an unassigned id gives "N/A [nn]" and the not-found code.
    if (!buffer || length <= kDisaNameMax) return CFG_INVALID_POINTER;
    if (id > kDisaServiceMax) return CFG_INVALID_VALUE;
    if (id == 0) {
        CopyName(buffer, length, "AUTO");
        return CFG_SUCCESS;
    }
    CTabConfClass* table = Services();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    if (DisaFindServiceById(*table, id, &row) != CFG_SUCCESS) return NotAssigned(id, buffer, length);
    CopyName(buffer, length, cDisaName(DisaRow<cDisaService>(*table, row)->name).text);
    return CFG_SUCCESS;
}

// Assumes a buffer of kNameBuffer bytes; a null buffer only tests that the row is used.
bool CtiDisaServiceNameAt(uint32_t row, char* buffer) {
    CTabConfClass* table = Services();
    const cDisaService* s = table ? DisaUsedRow<cDisaService>(*table, row) : nullptr;
    if (!s) return false;
    if (buffer) CopyName(buffer, kNameBuffer, cDisaName(s->name).text);
    return true;
}

bool CtiDisaIsDefaultService(uint32_t row) {
    CTabConfClass* table = Services();
    const cDisaService* s = table ? DisaUsedRow<cDisaService>(*table, row) : nullptr;
    return s && TxtEqualNoCase(cDisaName(s->name).text, "Default");
}

CfgError CtiDisaServiceGetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) {
    CTabConfClass* table = Services();
    return table ? table->GetParam(row, paramId, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

// The mode and id are captured before the write because the write can change them, and the row is
// fetched again afterwards. Only a mode change from one with sub-services (DISA, ACD) to one
// without deletes the service's sub-services; ACD to INTRO deletes them, DISA to ACD keeps them.
// The write's result is returned whatever the cascade does.
CfgError CtiDisaServiceSetParam(uint32_t row, uint16_t paramId, void* value, uint32_t* length) {
    CTabConfClass* table = Services();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const cDisaService* s = DisaRow<cDisaService>(*table, row);
    const uint8_t before = s ? s->mode : 0;
    const uint16_t id = s ? s->id : 0;
    const CfgError r = table->SetParam(row, paramId, value, length);
    s = DisaRow<cDisaService>(*table, row);
    if (paramId == kDisaSvcMode && s && s->used == 1 && s->mode != before && CtiDisaModeHasSubServices(before) &&
        !CtiDisaModeHasSubServices(s->mode))
        DisaSubServicesDeleteOf(id);
    return r;
}

CfgError CtiDisaServiceGetRecord(uint32_t row, void* buffer, uint32_t length) {
    CTabConfClass* table = Services();
    return table ? table->GetRecord(row, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

// The owner's count is raised only when the calling number was added, so the count follows the
// stored rows.
CfgError CtiDisaServiceAddCgi(uint32_t row, const cPartyNumber* number, uint32_t* cgiRow) {
    CTabConfClass* table = Services();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!number) return CFG_INVALID_POINTER;
    uint16_t id = 0;
    CfgError r = CtiDisaServiceIdAt(row, &id);
    if (r != CFG_SUCCESS) return r;
    r = DisaCgiAdd(kDisaOwnerService, id, *number, cgiRow);
    return r == CFG_SUCCESS ? AddToCount(*table, row, kDisaSvcCgiCount, 1) : r;
}

// The count drops only after a successful delete, and AddToCount keeps it from going below zero.
CfgError CtiDisaServiceDeleteCgi(uint32_t row, const cPartyNumber* number) {
    CTabConfClass* table = Services();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!number) return CFG_INVALID_POINTER;
    uint16_t id = 0;
    CfgError r = CtiDisaServiceIdAt(row, &id);
    if (r != CFG_SUCCESS) return r;
    r = DisaCgiDelete(kDisaOwnerService, id, *number);
    return r == CFG_SUCCESS ? AddToCount(*table, row, kDisaSvcCgiCount, -1) : r;
}

// A zero count skips the delete. Besides success, code 163 from the delete is accepted before the
// count is set to zero.
CfgError CtiDisaServiceClearCgis(uint32_t row) {
    cDisaService* s = nullptr;
    const CfgError r = UsedService(row, &s);
    if (r != CFG_SUCCESS || s->callingCount == 0) return r;
    const CfgError deleted = DisaCgiDeleteOwner(kDisaOwnerService, s->id);
    if (deleted != CFG_SUCCESS && deleted != static_cast<CfgError>(163)) return deleted;
    return SetCountZero(*Services(), row, kDisaSvcCgiCount);
}

CfgError CtiDisaServiceAddSubService(uint32_t row, const char* name, const cNumberOrList* number,
                                     uint32_t* subRow) {
    cDisaService* s = nullptr;
    const CfgError r = UsedService(row, &s);
    if (r != CFG_SUCCESS) return r;
    // Only the DISA and ACD modes may own sub-services.
    if (!CtiDisaModeHasSubServices(s->mode)) return CFG_CONFLICTING_VALUE;
    return DisaSubServiceAdd(s->id, name, number, subRow);
}

// With a null number, the first sub-service with that name is deleted.
CfgError CtiDisaServiceDeleteSubService(uint32_t row, const char* name, const cNumberOrList* number) {
    cDisaService* s = nullptr;
    const CfgError r = UsedService(row, &s);
    if (r != CFG_SUCCESS) return r;
    uint32_t sub = 0;
    if (!FindSubService(s->id, name, number, &sub)) return kNotFound;
    return DisaSubServiceDeleteRow(*DisaTable(kDisaSubServiceTable), sub);
}

bool CtiDisaServiceHasSubService(uint32_t row, const char* name, const cNumberOrList* number) {
    cDisaService* s = nullptr;
    return UsedService(row, &s) == CFG_SUCCESS && FindSubService(s->id, name, number, nullptr);
}

CfgError CtiDisaServiceClearSubServices(uint32_t row) {
    cDisaService* s = nullptr;
    const CfgError r = UsedService(row, &s);
    return r == CFG_SUCCESS ? DisaSubServicesDeleteOf(s->id) : r;
}

// Takes an id, not a row, checked to 1..kDisaServiceMax. The sub-service table is notified of the
// change whatever the delete returned.
CfgError CtiDisaClearSubServicesById(uint32_t serviceId) {
    if (serviceId < 1 || serviceId > kDisaServiceMax) return CFG_INVALID_INDEX;
    const CfgError r = DisaSubServicesDeleteOf(serviceId);
    if (CTabConfClass* table = DisaTable(kDisaSubServiceTable)) table->OnTableChanged();
    return r;
}

// Scans every kept sub-service row for the service's id, so the cost grows with the size of the
// table.
bool CtiDisaServiceHasSubServices(uint32_t row) {
    cDisaService* s = nullptr;
    CTabConfClass* subs = DisaTable(kDisaSubServiceTable);
    if (!subs || UsedService(row, &s) != CFG_SUCCESS) return false;
    for (uint32_t r = 0; r < subs->KeptCount(); ++r) {
        const cDisaSubService* sub = DisaUsedRow<cDisaSubService>(*subs, r);
        if (sub && sub->service == s->id) return true;
    }
    return false;
}

bool CtiDisaModeHasSubServices(uint32_t mode) { return mode == kDisaModeDisa || mode == kDisaModeAcd; }

// True only for an ACD service whose traffic analysis is not NO; the buffer is filled only in that
// case.
bool CtiDisaIsAcdTrfaService(uint32_t row, char* buffer) {
    CTabConfClass* table = Services();
    const cDisaService* s = table ? DisaUsedRow<cDisaService>(*table, row) : nullptr;
    if (!s || s->mode != kDisaModeAcd || s->trafficAnalysis == 0) return false;
    if (buffer) CopyName(buffer, kNameBuffer, cDisaName(s->name).text);
    return true;
}

// *row is set as soon as the name is found, even when the answer is false.
bool CtiDisaIsAcdTrfaServiceByName(const char* name, uint32_t* row, char* buffer) {
    uint32_t found = 0;
    if (CtiDisaFindService(name, &found) != CFG_SUCCESS) return false;
    if (row) *row = found;
    return CtiDisaIsAcdTrfaService(found, buffer);
}

// ---- Users ----

CfgError CtiDisaAddUser(const char* name, uint32_t* row) {
    return AddNamedRow(Users(), kUserRows, DisaUserEmpty, name, row);
}

CfgError CtiDisaDeleteUser(const char* name) {
    CTabConfClass* table = Users();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    const CfgError r = DisaFindUserRow(*table, name, &row);
    return r == CFG_SUCCESS ? DisaUserDeleteRow(row) : r;
}

CfgError CtiDisaFindUser(const char* name, uint32_t* row) {
    CTabConfClass* table = Users();
    return table ? DisaFindUserRow(*table, name, row) : CFG_TABLE_NOT_PRESENT;
}

int CtiDisaGetUserId(const char* name, uint32_t* id) {
    CTabConfClass* table = Users();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    const CfgError r = DisaFindUserRow(*table, name, &row);
    if (r == CFG_SUCCESS && id) *id = DisaRow<cDisaUser>(*table, row)->id;
    return r;
}

// Unlike the service version, id 0 has no special text and goes through the normal lookup.
CfgError CtiDisaUserNameById(uint32_t id, char* buffer, uint32_t length) {
    if (!buffer || length <= kDisaNameMax) return CFG_INVALID_POINTER;
    if (id > kDisaUserMax) return CFG_INVALID_VALUE;
    CTabConfClass* table = Users();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    if (DisaFindUserById(*table, id, &row) != CFG_SUCCESS) return NotAssigned(id, buffer, length);
    CopyName(buffer, length, cDisaName(DisaRow<cDisaUser>(*table, row)->name).text);
    return CFG_SUCCESS;
}

bool CtiDisaIsAnonymousUser(uint32_t row) {
    CTabConfClass* table = Users();
    const cDisaUser* u = table ? DisaUsedRow<cDisaUser>(*table, row) : nullptr;
    return u && TxtEqualNoCase(cDisaName(u->name).text, "anonymous");
}

// A missing or unused row also counts as having no PIN.
bool CtiDisaUserHasNoPin(uint32_t row) {
    CTabConfClass* table = Users();
    const cDisaUser* u = table ? DisaUsedRow<cDisaUser>(*table, row) : nullptr;
    return !u || u->pin[0] == 0;
}

bool CtiDisaUserHoldsStar(uint32_t row) {
    CTabConfClass* table = Users();
    const cDisaUser* u = table ? DisaUsedRow<cDisaUser>(*table, row) : nullptr;
    return u && DisaUserHoldsStarId(u->id, false);
}

CfgError CtiDisaUserGetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) {
    CTabConfClass* table = Users();
    return table ? table->GetParam(row, paramId, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

CfgError CtiDisaUserSetParam(uint32_t row, uint16_t paramId, void* value, uint32_t* length) {
    CTabConfClass* table = Users();
    return table ? table->SetParam(row, paramId, value, length) : CFG_TABLE_NOT_PRESENT;
}

CfgError CtiDisaUserGetRecord(uint32_t row, void* buffer, uint32_t length) {
    CTabConfClass* table = Users();
    return table ? table->GetRecord(row, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

// The owner id is read straight from the user table, while the service version goes through
// CtiDisaServiceIdAt.
CfgError CtiDisaUserAddCgi(uint32_t row, const cPartyNumber* number, uint32_t* cgiRow) {
    CTabConfClass* table = Users();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!number) return CFG_INVALID_POINTER;
    uint16_t id = 0;
    uint32_t length = sizeof id;
    CfgError r = table->GetParam(row, kDisaUserId, &id, &length);
    if (r != CFG_SUCCESS) return r;
    r = DisaCgiAdd(kDisaOwnerUser, id, *number, cgiRow);
    return r == CFG_SUCCESS ? AddToCount(*table, row, kDisaUserCgiCount, 1) : r;
}

CfgError CtiDisaUserDeleteCgi(uint32_t row, const cPartyNumber* number) {
    CTabConfClass* table = Users();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!number) return CFG_INVALID_POINTER;
    uint16_t id = 0;
    uint32_t length = sizeof id;
    CfgError r = table->GetParam(row, kDisaUserId, &id, &length);
    if (r != CFG_SUCCESS) return r;
    r = DisaCgiDelete(kDisaOwnerUser, id, *number);
    return r == CFG_SUCCESS ? AddToCount(*table, row, kDisaUserCgiCount, -1) : r;
}

// Same sequence as CtiDisaServiceClearCgis, against the user table.
CfgError CtiDisaUserClearCgis(uint32_t row) {
    cDisaUser* u = nullptr;
    const CfgError r = UsedUser(row, &u);
    if (r != CFG_SUCCESS || u->callingCount == 0) return r;
    const CfgError deleted = DisaCgiDeleteOwner(kDisaOwnerUser, u->id);
    if (deleted != CFG_SUCCESS && deleted != static_cast<CfgError>(163)) return deleted;
    return SetCountZero(*Users(), row, kDisaUserCgiCount);
}

// ---- Calling numbers ----

CfgError CtiDisaCgiGetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) {
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    return table ? table->GetParam(row, paramId, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

CfgError CtiDisaCgiGetRecord(uint32_t row, void* buffer, uint32_t length) {
    CTabConfClass* table = DisaTable(kDisaCgiTable);
    return table ? table->GetRecord(row, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

// ---- Sub-services ----

CfgError CtiDisaSubServiceGetRecord(uint32_t row, void* buffer, uint32_t length) {
    CTabConfClass* table = DisaTable(kDisaSubServiceTable);
    return table ? table->GetRecord(row, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

// Gives the name of the owning service, not of the sub-service. A sub-service whose service id is
// not found gives invalid index.
CfgError CtiDisaSubServiceName(uint32_t row, char* buffer, uint32_t length) {
    if (!buffer || length < kNameBuffer) return CFG_INVALID_POINTER;
    CTabConfClass* subs = DisaTable(kDisaSubServiceTable);
    CTabConfClass* services = Services();
    if (!subs || !services) return CFG_TABLE_NOT_PRESENT;
    const cDisaSubService* s = DisaUsedRow<cDisaSubService>(*subs, row);
    uint32_t owner = 0;
    if (!s || DisaFindServiceById(*services, s->service, &owner) != CFG_SUCCESS) return CFG_INVALID_INDEX;
    CopyName(buffer, length, cDisaName(DisaRow<cDisaService>(*services, owner)->name).text);
    return CFG_SUCCESS;
}

// The sub-service row is read directly, because CtiDisaSubServiceName has already proved that it
// is used.
bool CtiDisaSubServiceNames(uint32_t row, char* serviceName, char* subServiceName) {
    CTabConfClass* subs = DisaTable(kDisaSubServiceTable);
    char service[kNameBuffer] = {};
    if (!subs || CtiDisaSubServiceName(row, service, sizeof service) != CFG_SUCCESS) return false;
    if (serviceName) CopyName(serviceName, kNameBuffer, service);
    if (subServiceName) CopyName(subServiceName, kNameBuffer, cDisaName(DisaRow<cDisaSubService>(*subs, row)->name).text);
    return true;
}

// Succeeds only when the owner is an ACD service with traffic analysis; serviceName is filled by
// that check.
bool CtiDisaSubServiceAcdNames(uint32_t row, char* serviceName, char* subServiceName) {
    CTabConfClass* subs = DisaTable(kDisaSubServiceTable);
    CTabConfClass* services = Services();
    const cDisaSubService* s = subs ? DisaUsedRow<cDisaSubService>(*subs, row) : nullptr;
    uint32_t owner = 0;
    if (!s || !services || DisaFindServiceById(*services, s->service, &owner) != CFG_SUCCESS) return false;
    if (!CtiDisaIsAcdTrfaService(owner, serviceName)) return false;
    if (subServiceName) CopyName(subServiceName, kNameBuffer, cDisaName(s->name).text);
    return true;
}

// Resolves the service name to its id, then matches on that id.
CfgError CtiDisaMatchSubServiceByName(const char* serviceName, const cPartyNumber* calling,
                                      const cPartyNumber* called, char* name, uint32_t nameLength,
                                      cNumberOrList* number) {
    uint32_t id = 0;
    const int r = CtiDisaGetServiceId(serviceName, &id);
    if (r != CFG_SUCCESS) return static_cast<CfgError>(r);
    return CtiDisaMatchSubService(id, calling, called, name, nameLength, number);
}

// ---- Codes of the service fields ----

bool DisaIsValidMode(uint32_t code) { return IsCode(code, kModes); }
int DisaParseMode(const char* text, uint8_t* code) { return ParseCode(text, code, kModes); }
const char* DisaModeName(uint32_t code) { return CodeName(code, kModes); }
bool DisaIsValidBc(uint32_t code) { return IsCode(code, kBcs); }
int DisaParseBc(const char* text, uint8_t* code) { return ParseCode(text, code, kBcs); }
const char* DisaBcName(uint32_t code) { return CodeName(code, kBcs); }
// Only codes 0 and 1 are looked up; larger codes are refused first.
bool DisaIsValidRouting(uint32_t code) {
    return code <= 1 && KwRowByKey(static_cast<int32_t>(code), kRoutings, std::size(kRoutings));
}
int DisaParseRouting(const char* text, uint8_t* code) {
    int32_t key = 0;
    if (!text || !code || KwParse(text, &key, kRoutings, std::size(kRoutings)) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    *code = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}
const char* DisaRoutingName(uint32_t code) {
    return KwShortName(static_cast<int32_t>(code), kRoutings, std::size(kRoutings));
}
bool DisaIsValidIntroState(uint32_t code) { return IsCode(code, kIntroStates); }
int DisaParseIntroState(const char* text, uint8_t* code) { return ParseCode(text, code, kIntroStates); }
const char* DisaIntroStateName(uint32_t code) { return CodeName(code, kIntroStates); }
bool DisaIsValidTrfa(uint32_t code) { return IsCode(code, kTrfas); }
int DisaParseTrfa(const char* text, uint8_t* code) { return ParseCode(text, code, kTrfas); }
const char* DisaTrfaName(uint32_t code) { return CodeName(code, kTrfas); }
bool DisaIsValidPcOffer(uint32_t code) { return IsCode(code, kPcOffers); }
int DisaParsePcOffer(const char* text, uint8_t* code) { return ParseCode(text, code, kPcOffers); }
const char* DisaPcOfferName(uint32_t code) { return CodeName(code, kPcOffers); }

// ---- Numbers ----

int DisaParseNumber(const char* text, cNumberOrList* number) {
    if (!number) return CFG_INVALID_POINTER;
    return number->ParseNumber(text);
}

char* DisaNumberText(const cNumberOrList& number, char* buffer, uint32_t capacity) {
    return number.Format(buffer, capacity);
}

// Parses "number:name"; for example, "123:Sales" gives the number from "123" and the name "Sales".
// A missing colon or a number part of 30 or more characters gives out of range, a bad number 178
// and a name too long invalid length. Outputs are written only after all the checks pass.
CfgError DisaParseSubServiceItem(const char* text, cNumberOrList* number, char* name, uint32_t nameLength) {
    if (!text || !number || !name || nameLength == 0) return CFG_INVALID_POINTER;
    const char* colon = std::strchr(text, ':');
    if (!colon || colon - text >= static_cast<std::ptrdiff_t>(kItemColonLimit)) return CFG_OUT_OF_RANGE;
    // Zero-filled, so the copied number part is terminated.
    char part[kItemColonLimit] = {};
    std::memcpy(part, text, static_cast<size_t>(colon - text));
    cNumberOrList parsed{};
    if (parsed.Parse(part) != CFG_SUCCESS) return static_cast<CfgError>(178);
    if (std::strlen(colon + 1) >= nameLength) return CFG_INVALID_LENGTH;
    *number = parsed;
    CopyName(name, nameLength, colon + 1);
    return CFG_SUCCESS;
}

// Builds "number:name", the form that DisaParseSubServiceItem reads. A buffer smaller than
// kDisaSubServiceTextSize is returned untouched, and a null row gives an empty text.
char* DisaSubServiceText(const void* subServiceRow, char* buffer, uint32_t capacity) {
    if (!buffer || capacity < kDisaSubServiceTextSize) return buffer;
    buffer[0] = 0;
    if (!subServiceRow) return buffer;
    cDisaSubService s;
    // The raw row bytes are copied into a typed record before their fields are read.
    std::memcpy(&s, subServiceRow, sizeof s);
    char number[kDisaSubServiceTextSize] = {};
    DisaNumberText(s.calledNumber, number, sizeof number);
    std::snprintf(buffer, capacity, "%s:%s", number, cDisaName(s.name).text);
    return buffer;
}
