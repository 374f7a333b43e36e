// The functions over the virtual office number table that the users, the
// store, the lists and the VO commands call.
#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cti_service.h"
#include "cti/services/vo_numbers.h"
#include "cti/services/vo_service.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

constexpr int kNoTable = CFG_TABLE_NOT_PRESENT;
// Result codes of CtiVoFindUserByNumber: no row matched, only a partial pattern match was found,
// or a full match was found.
constexpr int kNoMatch = 352;
constexpr int kPartialMatch = 353;
constexpr int kFullMatch = 354;
// Row parameter ids written through TabSetParam. The table's setParam hook sends 6 (the current
// mark) to CtiVoTabSetCurrent and 7 (the contact order) to CtiVoTabSetSequence.
constexpr uint16_t kParamCurrent = 6;
constexpr uint16_t kParamSequence = 7;
// User preference field ids read by CtiVoGetUserSummary. Field 24 is also the one the table turns
// on when a user's USER side holds only the phone-client entry.
constexpr uint16_t kPrefContactRule = 23;
constexpr uint16_t kPrefQpVoipContact = 24;
constexpr uint16_t kPrefQpVoip = 46;
constexpr uint16_t kPrefQpCell = 48;

struct KindName {
    const char* shortName;
    const char* longName;
};
// Indexed by kind: 0 NONE, 1 NET, 2 USER. CtiVoParseKind accepts either column in any case;
// CtiVoKindName returns the long one.
constexpr KindName kKindNames[] = {{"#", "NONE"}, {"N", "NET"}, {"U", "USER"}};

bool HasTable() { return TabGet(kCtiVoTable) != nullptr; }

bool IsDigits(const cPartyNumber& n) {
    // An empty digit string passes. The scan stops at the first null or at the end of the array.
    const size_t length = strnlen(n.digits, sizeof n.digits);
    for (size_t i = 0; i < length; ++i)
        if (n.digits[i] < '0' || n.digits[i] > '9') return false;
    return true;
}

// The stored form of a number typed for a user (phone-client keyword allowed).
bool FindForUser(uint16_t userId, const cPartyNumber& number, uint32_t* index) {
    // Any preparing failure counts as not found, including a truncated or over-long number. The
    // user id lets the phone-client keyword turn into this user's entry before the search.
    cPartyNumber prepared{};
    return CtiVoPrepareNumber(userId, kCtiVoUser, number, &prepared) == CFG_SUCCESS &&
           CtiVoTabFindNumber(prepared, index) == CFG_SUCCESS;
}

// The stored form of a number typed without user: digits only.
int FindNormalized(const cPartyNumber& number, uint32_t* index) {
    // Letters are refused before preparing, the keyword included, since without a user the keyword
    // has no stored form.
    if (!IsDigits(number)) return CFG_INVALID_VALUE;
    cPartyNumber prepared{};
    // Prepared as NET kind, so the keyword path is never taken. A truncated or over-long number
    // comes back as its own code.
    if (const CfgError r = CtiVoPrepareNumber(0, kCtiVoNet, number, &prepared); r != CFG_SUCCESS) return r;
    return CtiVoTabFindNumber(prepared, index);
}

int FindRow(uint16_t userId, const cPartyNumber& number, uint32_t* index) {
    // With user 0, any row holding the number is found. With a user, the found row must belong to
    // that user, otherwise the result is no record.
    if (CtiVoRowCount() == 0) return CFG_TABLE_EMPTY;
    if (userId == 0) return FindNormalized(number, index);
    // The && keeps CtiVoTabRow from being read when the search failed, so *index is only used
    // after a hit.
    return FindForUser(userId, number, index) && CtiVoTabRow(*index)->user == userId ? 0 : kNoRecord;
}

// The user's number of a kind: 0 and its index, 59.
int FindUserKind(uint16_t userId, const cPartyNumber* number, uint8_t kind, uint32_t* index) {
    // A null number is reported as no record rather than as a pointer error.
    if (!number) return kNoRecord;
    return CtiVoUserHasNumber(userId, number, kind, index) ? 0 : kNoRecord;
}

int SetByte(uint32_t index, uint16_t paramId, uint8_t value) {
    // Writes through TabSetParam rather than into the row, so the registered setParam hook applies
    // its current and order repairs.
    uint32_t length = sizeof value;
    return TabSetParam(kCtiVoTable, index, paramId, &value, &length);
}

void Convert(uint32_t form, const cPartyNumber& in, cPartyNumber* out) {
    // The truncation flag is ignored. Only the conversion's result code decides the fallback.
    bool truncated = false;
    int rc = 0;
    if (form == kVoFormDial)
        rc = NumToDialForm(in, out, &truncated);
    else if (form == kVoFormPrefixes)
        rc = NumConvertWithPrefixes(in, out, &truncated);
    else
        *out = in;
    // A failed conversion falls back to the stored number, as does any form other than dial or
    // prefixes, so out is never left unset.
    if (rc != 0) *out = in;
}

uint32_t PrefFlag(uint16_t userId, uint16_t paramId) {
    uint8_t value = 0;
    uint32_t length = sizeof value;
    // A missing or unreadable preference reads as 0, which leaves the summary flag off.
    if (UserPrefGetField(userId, paramId, &value, &length) != 0) return 0;
    return value;
}

}  // namespace

// Zeroes the whole object with memset, so the summary must stay a plain layout without owning
// members.
void cVoUserSummary::Clear() { std::memset(this, 0, sizeof *this); }

int CtiVoAddNumber(const char* userName, const cPartyNumber* number, uint8_t kind, uint32_t* position,
                   cPartyNumber* excess) {
    // Checks run in this order: table, number pointer, user name lookup (its code is passed back).
    // CtiVoTabAddNumber applies the remaining rules.
    if (!HasTable()) return kNoTable;
    if (!number) return CFG_INVALID_POINTER;
    uint16_t userId = 0;
    if (const int rc = UserIdByName(userName, &userId); rc != 0) return rc;
    return CtiVoTabAddNumber(userId, kind, *number, position, excess);
}

int CtiVoDeleteUserNumber(const char* userName, uint8_t kind, const cPartyNumber* number) {
    if (!HasTable()) return kNoTable;
    uint16_t userId = 0;
    if (const int rc = UserIdByName(userName, &userId); rc != 0) return rc;
    // Checked after the name lookup, so an unknown user reports its own code even when the table
    // is empty.
    if (CtiVoRowCount() == 0) return CFG_TABLE_EMPTY;
    uint32_t index = 0;
    // The number is looked up in this user's stored form, so the phone-client keyword resolves to
    // this user's entry.
    if (!number || !FindForUser(userId, *number, &index)) return kNoRecord;
    const cVoNumberRow* row = CtiVoTabRow(index);
    // Kind 0 matches any kind. The delete repairs marks, so a current or ordered number passes its
    // place on before it goes.
    if (row->user != userId || (kind != 0 && row->kind != kind)) return kNoRecord;
    return CtiVoTabDeleteRowAt(index, true);
}

int CtiVoDeleteUserIdNumber(uint16_t userId, const cPartyNumber* number) {
    if (!HasTable()) return kNoTable;
    char name[33] = {};
    if (const int rc = UserNameById(userId, name); rc != 0) return rc;
    // Goes through the name path with kind 0, so the number is removed whatever its kind.
    return CtiVoDeleteUserNumber(name, 0, number);
}

int CtiVoDeleteNumber(const cPartyNumber* number) {
    if (!HasTable()) return kNoTable;
    if (CtiVoRowCount() == 0) return CFG_TABLE_EMPTY;
    if (!number) return CFG_INVALID_VALUE;
    uint32_t index = 0;
    if (const int rc = FindNormalized(*number, &index); rc != 0) return rc;
    return CtiVoTabDeleteRowAt(index, true);
}

void CtiVoDeleteUser(uint16_t userId) {
    // The table's result code is dropped.
    if (HasTable()) CtiVoTabDeleteUser(userId);
}

bool CtiVoUserHasNumber(uint16_t userId, const cPartyNumber* number, uint8_t kind, uint32_t* position) {
    // Every failure gives false, user 0 included. The index is written only on success.
    if (!HasTable() || userId == 0 || !number || CtiVoRowCount() == 0) return false;
    uint32_t index = 0;
    if (!FindForUser(userId, *number, &index)) return false;
    const cVoNumberRow* row = CtiVoTabRow(index);
    // The row must belong to this user and be of exactly this kind. Kind 0 never matches here.
    if (row->user != userId || row->kind != kind) return false;
    if (position) *position = index;
    return true;
}

bool CtiVoNumberHasKind(const cPartyNumber* number, uint8_t kind, uint32_t* position) {
    if (!HasTable() || !number || CtiVoRowCount() == 0) return false;
    uint32_t index = 0;
    // The number must be plain digits. The found row may belong to any user.
    if (FindNormalized(*number, &index) != 0 || CtiVoTabRow(index)->kind != kind) return false;
    if (position) *position = index;
    return true;
}

int CtiVoGetNumberParam(uint16_t userId, const cPartyNumber* number, uint16_t paramId, void* buffer,
                        uint32_t* length) {
    if (!HasTable()) return kNoTable;
    if (!number) return kNoRecord;
    uint32_t index = 0;
    // User 0 finds the row by number alone. Otherwise the row must belong to the user, as FindRow
    // checks.
    if (const int rc = FindRow(userId, *number, &index); rc != 0) return rc;
    return TabGetParam(kCtiVoTable, index, paramId, buffer, length);
}

int CtiVoSetNumberParam(uint16_t userId, const cPartyNumber* number, uint16_t paramId, void* value,
                        uint32_t* length) {
    if (!HasTable()) return kNoTable;
    if (!number) return kNoRecord;
    uint32_t index = 0;
    if (const int rc = FindRow(userId, *number, &index); rc != 0) return rc;
    return TabSetParam(kCtiVoTable, index, paramId, value, length);
}

int CtiVoSetNetNumberCurrent(uint16_t userId, const cPartyNumber* number) {
    if (!HasTable()) return kNoTable;
    uint32_t index = 0;
    if (const int rc = FindUserKind(userId, number, kCtiVoNet, &index); rc != 0) return rc;
    // Setting current through the hook takes the mark off another current row on the same side of
    // this user.
    return SetByte(index, kParamCurrent, 1);
}

int CtiVoSetUserNumberCurrent(uint16_t userId, const cPartyNumber* number) {
    if (!HasTable()) return kNoTable;
    uint32_t index = 0;
    if (const int rc = FindUserKind(userId, number, kCtiVoUser, &index); rc != 0) return rc;
    return SetByte(index, kParamCurrent, 1);
}

int CtiVoSetUserNumberSeq(uint16_t userId, const cPartyNumber* number, uint8_t position) {
    if (!HasTable()) return kNoTable;
    uint32_t index = 0;
    if (const int rc = FindUserKind(userId, number, kCtiVoUser, &index); rc != 0) return rc;
    // The hook refuses positions above 3. CtiVoTabSetSequence may lower the position to the next
    // free order and shift the other rows' orders around it.
    return SetByte(index, kParamSequence, position);
}

int CtiVoClearUserSeq(uint16_t userId, uint8_t position) {
    if (!HasTable()) return kNoTable;
    // Only positions 1 to 3 exist. User 0, a failed summary or an empty slot is not an error;
    // nothing is cleared.
    if (position < 1 || position > 3) return CFG_INVALID_VALUE;
    if (userId == 0) return 0;
    // The contact entry in its stored form, so that it is found again.
    cVoUserSummary summary;
    if (CtiVoGetUserSummary(userId, kVoFormStored, &summary, false) != 0) return 0;
    // contact[position - 1] was filled from the USER row whose order equals position.
    const cPartyNumber& entry = summary.contact[position - 1].number;
    if (entry.digits[0] == '\0') return 0;
    uint32_t first = 0, last = 0, nets = 0, users = 0;
    if (CtiVoTabFindUserRange(userId, &first, &last, &nets, &users) != CFG_SUCCESS) return 0;
    // The user's USER rows follow the NET rows in the user view, running from first + nets to last
    // inclusive.
    for (uint32_t p = first + nets; p <= last; ++p) {
        const cVoNumberRow* row = CtiVoUserViewRow(p);
        // Writing order 0 makes CtiVoTabSetSequence move the higher orders down one, closing the
        // gap. CtiVoIndexOf maps the view pointer back to its number-order index with a linear
        // pass.
        if (row && row->sequence == position) return SetByte(CtiVoIndexOf(row), kParamSequence, 0);
    }
    return 0;
}

int CtiVoToDialForm(const cPartyNumber* number, cPartyNumber* out, bool* truncated) {
    if (!number || !out) return CFG_INVALID_POINTER;
    return NumToDialForm(*number, out, truncated);
}

int CtiVoGetUserRange(uint16_t userId, uint32_t* first, uint32_t* last, uint32_t* netCount, uint32_t* userCount) {
    // Without the table this reports no record rather than table not present.
    if (!HasTable()) return kNoRecord;
    return CtiVoTabFindUserRange(userId, first, last, netCount, userCount);
}

int CtiVoGetSortedRow(uint32_t position, void* row) {
    if (!HasTable()) return kNoTable;
    // The position is in the user view, ordered by user, kind, then text. A null row buffer only
    // tests that the position exists.
    const cVoNumberRow* r = CtiVoUserViewRow(position);
    if (!r) return kNoRecord;
    // Copies a whole cVoNumberRow, so the caller's buffer must hold one.
    if (row) std::memcpy(row, r, sizeof *r);
    return 0;
}

int CtiVoGetTextSortedRow(uint32_t position, void* row) {
    if (!HasTable()) return kNoTable;
    const cVoNumberRow* r = CtiVoTextViewRow(position);
    if (!r) return kNoRecord;
    if (row) std::memcpy(row, r, sizeof *r);
    return 0;
}

int CtiVoFindUserByNumber(uint32_t prefixMode, const cPartyNumber* number, char* userName, uint8_t* kind,
                          cVoNumberRow* row) {
    if (!HasTable()) return kNoMatch;
    // userName is required because the owner's name is the main result.
    if (CtiVoRowCount() == 0 || !userName || !number) return kNoMatch;
    cPartyNumber key = *number;
    // A number whose type or plan is "any" is searched as given. Any other number is first
    // normalised by CtiVoNormalizeNumber.
    if (key.ton != kNumCodeAny && key.npi != kNumCodeAny) {
        bool truncated = false;
        if (const int rc = CtiVoNormalizeNumber(number, &key, &truncated); rc != 0) return rc;
        // For the exact search the plan becomes "any", matching stored rows: Recount and
        // CtiVoPrepareNumber both set npi to any.
        if (prefixMode == 0) key.npi = kNumCodeAny;
    }
    const cVoNumberRow* match = nullptr;
    int result = kNoMatch;
    // Mode 0 is one binary search for the exact stored number, giving a full match or none.
    if (prefixMode == 0) {
        uint32_t index = 0;
        if (CtiVoTabFindNumber(key, &index) == CFG_SUCCESS) {
            match = CtiVoTabRow(index);
            result = kFullMatch;
        }
    } else {
        // Both texts are copied into buffers one byte longer, because a digit array may fill its
        // whole size without a terminator.
        char keyDigits[sizeof key.digits + 1] = {};
        std::memcpy(keyDigits, key.digits, strnlen(key.digits, sizeof key.digits));
        // Other modes pass over every row in number order. Rows of a different type of number are
        // skipped unless the key's type is any.
        for (uint32_t i = 0; i < CtiVoRowCount(); ++i) {
            const cVoNumberRow* r = CtiVoTabRow(i);
            if (key.ton != kNumCodeAny && r->number.ton != key.ton) continue;
            char pattern[sizeof r->number.digits + 1] = {};
            std::memcpy(pattern, r->number.digits, strnlen(r->number.digits, sizeof r->number.digits));
            // Pattern result 1 ends the scan as a full match. Result 2 keeps scanning and
            // remembers the latest partial match, so a later full match still wins.
            const int m = ListMatchNumberPattern(false, keyDigits, pattern);
            if (m == 1) {
                match = r;
                result = kFullMatch;
                break;
            }
            if (m == 2) {
                match = r;
                result = kPartialMatch;
            }
        }
    }
    if (!match) return kNoMatch;
    // The name lookup's result is not checked. Kind and row are optional outputs.
    UserNameById(match->user, userName);
    if (kind) *kind = match->kind;
    if (row) std::memcpy(row, match, sizeof *match);
    return result;
}

int CtiVoGetUserSummary(uint16_t userId, uint32_t form, cVoUserSummary* summary, bool noPhoneClientText) {
    // Fails only with no table, user 0 or a null summary. A user without rows still gets a zeroed
    // summary with the preference flags filled in.
    if (!HasTable() || userId == 0 || !summary) return kNoRecord;
    summary->Clear();
    uint32_t first = 0, last = 0, nets = 0, users = 0;
    if (CtiVoTabFindUserRange(userId, &first, &last, &nets, &users) == CFG_SUCCESS) {
        // Walks the user's range in the user view: NET rows first, then USER rows in text order.
        for (uint32_t p = first; p <= last; ++p) {
            const cVoNumberRow* row = CtiVoUserViewRow(p);
            if (!row) break;
            if (row->kind == kCtiVoNet) {
                // Only a NET row marked current is copied into currentNet.
                if (row->current != 1) continue;
                cPartyNumber net{};
                Convert(form, row->number, &net);
                cPartyNumberFull& full = summary->currentNet;
                full.Init();
                full.ton = net.ton;
                full.npi = net.npi;
                std::memcpy(full.digits, net.digits, sizeof full.digits);
                continue;
            }
            cPartyNumber number{};
            // The phone-client entry shows as the bare keyword, without the user digits, with type
            // and plan "any". With noPhoneClientText set it stays empty. Other numbers are
            // converted to the asked form.
            if (CtiVoIsPhoneClient(row->number)) {
                if (!noPhoneClientText) {
                    number.ton = number.npi = kNumCodeAny;
                    std::memcpy(number.digits, kCtiVoPhoneClient, sizeof kCtiVoPhoneClient - 1);
                }
            } else {
                Convert(form, row->number, &number);
            }
            if (row->current == 1) {
                summary->currentUser = number;
                if (row->qpFlag == 1) summary->currentUserQp = 1;
            }
            // Orders 1 to 3 pick the contact slot. At most three rows are taken even if more carry
            // an order.
            if (row->sequence >= 1 && row->sequence <= 3 && summary->contactCount < 3) {
                summary->contact[row->sequence - 1] = {number, row->qpFlag == 1 ? 1u : 0u};
                ++summary->contactCount;
            }
        }
    }
    // Preferences are read even when the user has no rows in the table.
    summary->contactRule = PrefFlag(userId, kPrefContactRule);
    summary->qpVoipContact = PrefFlag(userId, kPrefQpVoipContact) == 1;
    summary->qpVoip = PrefFlag(userId, kPrefQpVoip) == 1;
    summary->qpCell = PrefFlag(userId, kPrefQpCell) == 1;
    return 0;
}

int CtiVoGetUserSummaryByName(const char* userName, uint32_t form, cVoUserSummary* summary,
                              bool noPhoneClientText) {
    uint16_t userId = 0;
    if (!userName || UserIdByName(userName, &userId) != 0) return kNoRecord;
    return CtiVoGetUserSummary(userId, form, summary, noPhoneClientText);
}

uint32_t CtiVoRowCount() {
    CTabConfBlock* table = TabGet(kCtiVoTable);
    // The row count the table block reports, or 0 without the table.
    return table ? table->GetRowCount() : 0;
}

int CtiVoGetTableUuid(uint8_t* out) {
    if (!HasTable()) return kNoTable;
    if (!out) return CFG_INVALID_PARAM_ID;
    std::memset(out, 0, 16);  // the run-time state stays zero in this system
    return 0;
}

void CtiVoSetRuntimeState() {}

int CtiVoParseNumber(const char* text, cPartyNumber* number, bool phoneClientAllowed) {
    if (!text || !number || text[0] == '\0') return CFG_INVALID_VALUE;
    // The keyword is matched in any case and stored in its own spelling with type and plan "any",
    // without a user id. CtiVoPrepareNumber adds the id later.
    if (TxtEqualNoCase(text, kCtiVoPhoneClient)) {
        if (!phoneClientAllowed) return CFG_OUT_OF_RANGE;
        std::memset(number, 0, sizeof *number);
        number->ton = number->npi = kNumCodeAny;
        std::memcpy(number->digits, kCtiVoPhoneClient, sizeof kCtiVoPhoneClient - 1);
        return 0;
    }
    // The parser's own code is passed back. A type or plan still left as "any" becomes 0, so typed
    // numbers carry concrete codes.
    if (const int rc = number->ParseAlt(text, false, 20, nullptr); rc != 0) return rc;
    if (number->ton == kNumCodeAny) number->ton = 0;
    if (number->npi == kNumCodeAny) number->npi = 0;
    return 0;
}

bool CtiVoIsValidKind(uint8_t kind) { return kind >= 1 && kind <= 3; }
bool CtiVoIsValidCtipType(uint8_t code) { return code == 1 || code == 3 || code == 4; }

const char* CtiVoKindName(uint8_t kind) {
    // Kinds outside 0..2 give UNKNOWN.
    return kind < std::size(kKindNames) ? kKindNames[kind].longName : "UNKNOWN";
}

int CtiVoParseKind(const char* text, uint8_t* kind) {
    if (!text || !kind) return CFG_INVALID_VALUE;
    // The first row whose short or long name matches gives the kind, so "#" or "NONE" gives 0.
    for (uint8_t i = 0; i < std::size(kKindNames); ++i)
        if (TxtEqualNoCase(text, kKindNames[i].shortName) || TxtEqualNoCase(text, kKindNames[i].longName)) {
            *kind = i;
            return 0;
        }
    return CFG_INVALID_VALUE;
}
