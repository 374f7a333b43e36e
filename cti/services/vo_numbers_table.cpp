// The virtual office number table (4181): rows in number order, the views by
// display text and by user, the list arrays, and the rules that keep each
// user's current and contact-order marks.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "common/text/text_utils.h"
#include "common/result_codes.h"
#include "confdb/store_support.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/rows_users.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/services/cti_service.h"
#include "cti/services/vo_numbers.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// Store codes given by this file: row exists, user has no preference row, super user refused,
// number truncated, number longer than 15 digits.
constexpr CfgError kRecordExists = static_cast<CfgError>(60);
constexpr CfgError kNoUserEntry = static_cast<CfgError>(109);
constexpr CfgError kSuperRefused = static_cast<CfgError>(121);
constexpr CfgError kTruncated = static_cast<CfgError>(355);
constexpr CfgError kAboveE164 = static_cast<CfgError>(356);
// User preference field turned on when a user's USER side holds just the phone-client entry.
constexpr uint16_t kPrefVoipContact = 24;
constexpr uint32_t kMaxNormalDigits = 15;
// One slot more than rows, because entry 0 of each list stays null and items start at slot 1.
constexpr uint32_t kListSlots = kCtiVoRows + 1;
// The user table whose rows UserIsVoEnabled reads.
constexpr uint32_t kUserTable = 4104;

// Kind, type of number, length and the digits of that length.
struct NumberKey {
    // Byte 0 holds the kind, byte 1 the type of number, byte 2 the length, then that many digits.
    // The rest stays zero, so equal keys compare and hash alike.
    uint8_t bytes[3 + sizeof(cPartyNumber::digits)] = {};
    bool operator==(const NumberKey&) const = default;
};
struct NumberKeyHash {
    size_t operator()(const NumberKey& key) const {
        // Each byte, the zero tail included, is xored into the hash and then multiplied.
        uint64_t h = 14695981039346656037ull;
        for (const uint8_t b : key.bytes) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

// Pointers in order in one array with spare slots before it: a pointer put
// in or taken out moves those on its shorter side, so a change near either
// end of a full view moves few. Slots behind the used ones hold null.
template <typename T, uint32_t kSlots>
class cTwoSidedArray {
public:
    T* data() { return m_store + m_base; }
    T& operator[](uint32_t i) { return m_store[m_base + i]; }
    // All slots become null and the base returns to the middle of the spare area, so either side
    // can grow again.
    void Clear() {
        std::fill(std::begin(m_store), std::end(m_store), nullptr);
        m_base = kSpare / 2;
    }
    // Puts entry at place at of the used slots (room for one more assumed).
    void Insert(uint32_t used, uint32_t at, T entry) {
        T* a = data();
        // An insert in the front part moves the entries before it one slot into the spare area
        // while spare remains; otherwise the tail moves up. Example: used 10, at 2 moves two
        // entries left; at 8 moves two entries right.
        if (at < used - at && m_base > 0) {
            std::copy(a, a + at, a - 1);
            --m_base;
        } else {
            std::copy_backward(a + at, a + used, a + used + 1);
        }
        data()[at] = entry;
    }
    // Takes out the pointer at place at of the used slots.
    void Erase(uint32_t used, uint32_t at) {
        T* a = data();
        // An erase closes the gap from the shorter side. Entries before it move up one and the
        // base advances, or entries after it move down one.
        if (at < used - 1 - at && m_base < kSpare) {
            std::copy_backward(a, a + at, a + at + 1);
            a[0] = nullptr;
            ++m_base;
        } else {
            std::copy(a + at + 1, a + used, a + at);
        }
        // After a tail move the last entry is left duplicated, so that slot is nulled. After a
        // front move that slot was already null.
        data()[used - 1] = nullptr;
    }

private:
    // The base starts at half the spare area, so 512 front-side inserts can happen before inserts
    // fall back to moving the tail.
    static constexpr uint32_t kSpare = 1024;
    T m_store[kSpare + kSlots] = {};
    uint32_t m_base = kSpare / 2;
};

using cRowView = cTwoSidedArray<cVoNumberRow*, kCtiVoRows>;
using cNumberList = cTwoSidedArray<const uint8_t*, kListSlots>;

struct VoState {
    // NET and USER row counts. They decide whether each list is enabled.
    uint32_t netCount = 0;
    uint32_t userCount = 0;
    cRowView textView;
    cRowView userView;
    // Enabled flag and item count published with netList; the user list has the same pair below.
    uint32_t netEnabled = 0;
    uint32_t netItems = 0;
    cNumberList netList;
    uint32_t userEnabled = 0;
    uint32_t userItems = 0;
    cNumberList userList;
    // The kept rows by kind, type of number and digits, and by every
    // beginning of those digits (the empty one too), counted: whether a
    // number has a prefix-related row is found without a pass over the rows.
    // Not indexed: every check passes over the rows.
    bool indexed = false;
    std::unordered_map<NumberKey, uint32_t, NumberKeyHash> digits;
    std::unordered_map<NumberKey, uint32_t, NumberKeyHash> beginnings;
};

// The single state behind the table. It is reset to a fresh VoState when the table is allocated or
// freed.
VoState g_vo;
CTabClassHooks g_voHooks = {};

CTabConfClass* Table() { return static_cast<CTabConfClass*>(TabGet(kCtiVoTable)); }

uint32_t UsedCount() {
    // The kept count is the number of used rows, packed at the front of the table in number order.
    CTabConfClass* t = Table();
    return t ? t->KeptCount() : 0;
}

cVoNumberRow* RowOf(CTabConfClass& t, uint32_t index) { return reinterpret_cast<cVoNumberRow*>(t.GetRow(index)); }

void ClearRow(cVoNumberRow& row) {
    // A cleared row has user, kind and marks 0, type and plan "any", and qpFlag 1.
    std::memset(&row, 0, sizeof row);
    row.number.InitAny();
    row.qpFlag = 1;
}

size_t DigitsLength(const cPartyNumber& n) { return strnlen(n.digits, sizeof n.digits); }

bool DigitsOnly(const cPartyNumber& n) {
    // An empty digit string passes.
    const size_t length = DigitsLength(n);
    for (size_t i = 0; i < length; ++i)
        if (!std::isdigit(static_cast<unsigned char>(n.digits[i]))) return false;
    return true;
}

bool IsPrefixOf(const cPartyNumber& a, const cPartyNumber& b) {
    // Compares digit text only: equal texts are prefixes of each other, and an empty text is a
    // prefix of every number.
    const size_t la = DigitsLength(a);
    return la <= DigitsLength(b) && std::memcmp(a.digits, b.digits, la) == 0;
}

// The user exists, is not the super user, is active and enabled to VO.
// A finder answers as the search does, for many rows at once.
bool UserIsVoEnabled(uint16_t user, const cUserIdFinder* finder = nullptr) {
    uint32_t row = 0;
    // User 0 or a user that cannot be found is not enabled.
    if (user == 0 || (finder ? finder->RowOfUserId(user, &row) : UserFindById(user, &row)) != 0) return false;
    const cUserRecord* record = reinterpret_cast<const cUserRecord*>(TabGetRow(kUserTable, row));
    // The row's used, act and vo flags must each be 1.
    return record && record->used == 1 && !UserRowIsSuper(*record) && record->act == 1 && record->vo == 1;
}

bool TextBefore(const uint8_t* a, const uint8_t* b) {
    // Compares display texts case-insensitively. Texts longer than 31 characters are cut by
    // CtiVoRowNumberText.
    char x[32] = {}, y[32] = {};
    CtiVoRowNumberText(a, x, sizeof x);
    CtiVoRowNumberText(b, y, sizeof y);
    return TxtCompareNoCase(x, y) < 0;
}

// The raw comparison defines the table's number order and every binary search over it.
bool RawBefore(const cVoNumberRow& a, const cVoNumberRow& b) { return a.number.CompareRaw(b.number) < 0; }

NumberKey IndexKey(uint8_t kind, const cPartyNumber& number, size_t length) {
    // A length shorter than the digits keys a beginning: kind 2, type 0, "1234" with length 2 keys
    // "12".
    NumberKey key;
    key.bytes[0] = kind;
    key.bytes[1] = number.ton;
    key.bytes[2] = static_cast<uint8_t>(length);
    std::memcpy(key.bytes + 3, number.digits, length);
    return key;
}

// A count that falls to 0 keeps its entry, for the next row of that key.
void Count(std::unordered_map<NumberKey, uint32_t, NumberKeyHash>& counts, const NumberKey& key, int delta) {
    // A decrease on a missing or zero count does nothing, so a count never goes below 0.
    if (delta > 0) {
        ++counts[key];
        return;
    }
    const auto at = counts.find(key);
    if (at != counts.end() && at->second != 0) --at->second;
}

bool Counted(const std::unordered_map<NumberKey, uint32_t, NumberKeyHash>& counts, const NumberKey& key) {
    const auto at = counts.find(key);
    return at != counts.end() && at->second != 0;
}

void IndexRow(const cVoNumberRow& row, int delta) {
    // The full digits are counted once in digits, and each beginning of length 0 to n in
    // beginnings: "123" counts "", "1", "12" and "123".
    const size_t length = DigitsLength(row.number);
    Count(g_vo.digits, IndexKey(row.kind, row.number, length), delta);
    for (size_t k = 0; k <= length; ++k) Count(g_vo.beginnings, IndexKey(row.kind, row.number, k), delta);
}

void IndexRows(CTabConfClass& t) {
    // Rebuilt from the kept rows after a load. It marks the index current until SetRowDefaults
    // resets a kept row behind its back.
    g_vo.digits.clear();
    g_vo.beginnings.clear();
    for (uint32_t i = 0; i < t.KeptCount(); ++i)
        if (const cVoNumberRow* row = RowOf(t, i)) IndexRow(*row, +1);
    g_vo.indexed = true;
}

// Whether a kept row of the kind and type of number has digits that begin
// the number's or that the number's begin; true when not indexed.
bool MayBePrefixRelated(uint8_t kind, const cPartyNumber& number) {
    if (!g_vo.indexed) return true;
    const size_t length = DigitsLength(number);
    // Some kept row begins with the whole number: rows "12345" counted beginning "123", so number
    // "123" is related.
    if (Counted(g_vo.beginnings, IndexKey(kind, number, length))) return true;
    // Some kept row's full digits begin the number: for "123", the digits "", "1", "12" and "123"
    // are looked up.
    for (size_t k = 0; k <= length; ++k)
        if (Counted(g_vo.digits, IndexKey(kind, number, k))) return true;
    return false;
}

// Stable exchange (insertion) sort of a pointer range.
template <typename Less>
void StableSort(cVoNumberRow** rows, uint32_t count, Less less) {
    // Insertion sort: a row moves left only past rows strictly after it, so equal rows keep their
    // order. It is quadratic in the count.
    for (uint32_t i = 1; i < count; ++i) {
        cVoNumberRow* moving = rows[i];
        uint32_t j = i;
        for (; j > 0 && less(*moving, *rows[j - 1]); --j) rows[j] = rows[j - 1];
        rows[j] = moving;
    }
}

void SortNumberOrder(CTabConfClass& t) {
    // Stable, so rows with equal numbers keep their slot order.
    t.StableSortRows(0, t.KeptCount(), [](const uint8_t* a, const uint8_t* b) {
        return RawBefore(*reinterpret_cast<const cVoNumberRow*>(a), *reinterpret_cast<const cVoNumberRow*>(b));
    });
}

void Recount(CTabConfClass& t) {
    // Used rows go to the front before the sort, so a gap in the image does
    // not hide rows behind it.
    uint32_t used = 0;
    g_vo.netCount = g_vo.userCount = 0;
    // Every slot is scanned, not only kept ones, since a loaded image may hold used rows anywhere.
    for (uint32_t i = 0; i < kCtiVoRows; ++i) {
        cVoNumberRow* row = RowOf(t, i);
        if (!row || row->used != 1) continue;
        // Stored numbers carry no plan, so each used row's plan is reset to "any".
        row->number.npi = kNumCodeAny;
        if (row->kind == kCtiVoNet) ++g_vo.netCount;
        if (row->kind == kCtiVoUser) ++g_vo.userCount;
        // Moves the row to slot used, packing used rows at the front in their slot order.
        if (i != used) t.MoveRowPointer(i, used);
        ++used;
    }
    t.SetKeptCount(used);
}

void RebuildNumberLists(CTabConfClass& t);

CfgError AfterLoad(CTabConfClass& t) {
    // Order matters: pack and count, sort into number order (binary searches and the views'
    // tie-break need it), index, then views and lists.
    Recount(t);
    NumPrefixInit();
    SortNumberOrder(t);
    IndexRows(t);
    CtiVoTabRebuildViews();
    RebuildNumberLists(t);
    return CFG_SUCCESS;
}

CfgError SetRowDefaults(CTabConfClass& t, uint32_t row) {
    if (row >= kCtiVoRows) return CFG_INVALID_INDEX;
    // Resetting a kept row changes a counted number without updating the counts. The index is
    // marked stale, and prefix checks then pass over every row.
    if (row < t.KeptCount()) g_vo.indexed = false;
    if (cVoNumberRow* r = RowOf(t, row)) ClearRow(*r);
    return CFG_SUCCESS;
}

// A delete from the store always repairs marks and updates the views and lists.
CfgError DeleteRowHook(CTabConfClass&, uint32_t row) { return CtiVoTabDeleteRowAt(row, true); }

void BeforeFree(CTabConfClass&) {
    // The lists are withdrawn from the list service before the state that holds their arrays is
    // reset.
    ListDropVoNetNumbers();
    ListDropVoUserNumbers();
    g_vo = VoState{};
}

// A new table publishes its two lists, empty, however it came to be (an
// added resource, a load, a port that needs it).
void AfterAlloc(CTabConfClass& t) {
    // An empty table; indexed is true because empty maps match zero kept rows.
    g_vo = VoState{};
    t.SetKeptCount(0);
    g_vo.indexed = true;
    RebuildNumberLists(t);
}

uint8_t ByteOf(const void* data) { return *static_cast<const uint8_t*>(data); }

CfgError SetParam(CTabConfClass& t, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row >= kCtiVoRows) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = t.FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    // A shorter length is allowed; only that many bytes are compared and copied.
    if (*length > desc->length) return CFG_INVALID_LENGTH;
    cVoNumberRow* r = RowOf(t, row);
    if (!r) return CFG_INVALID_INDEX;
    switch (paramId) {
    case 1:
        // Param 1 takes only 0 or 1. Value 1 falls through to a plain byte write.
        if (ByteOf(data) > 1) return CFG_INVALID_VALUE;
        if (ByteOf(data) == 0) {
            // A used row is removed with its marks repaired, so the counts,
            // views and lists stay right.
            if (r->used == 1 && row < t.KeptCount()) return CtiVoTabDeleteRowAt(row, true);
            ClearRow(*r);
            return CFG_SUCCESS;
        }
        break;
    // Params 2 to 4 are refused as invalid ids.
    case 2:
    case 3:
    case 4: return CFG_INVALID_PARAM_ID;
    // Param 5 must be 0 on NET rows and 1 on the phone-client entry.
    case 5:
        if (ByteOf(data) > 1 || (r->kind == kCtiVoNet && ByteOf(data) != 0)) return CFG_INVALID_VALUE;
        if (CtiVoIsPhoneClient(r->number) && ByteOf(data) != 1) return CFG_OUT_OF_RANGE;
        break;
    case 6:
        if (ByteOf(data) > 1) return CFG_INVALID_VALUE;
        // An unchanged value succeeds without touching other rows. A change goes through
        // CtiVoTabSetCurrent without force, so clearing a row that no other row can take over from
        // fails.
        if (ByteOf(data) == r->current) return CFG_SUCCESS;
        return CtiVoTabSetCurrent(row, ByteOf(data), false);
    case 7: {
        uint8_t value = ByteOf(data);
        if (r->kind == kCtiVoNet && value != 0) return CFG_INVALID_VALUE;
        // Orders above 3 are out of range. CtiVoTabSetSequence may still lower a lesser value.
        if (value > 3) return CFG_OUT_OF_RANGE;
        if (value == r->sequence) return CFG_SUCCESS;
        return CtiVoTabSetSequence(row, &value, false);
    }
    default: break;
    }
    // Any other param is written at the descriptor's offset. A change is reported only when the
    // bytes differ.
    uint8_t* field = reinterpret_cast<uint8_t*>(r) + desc->offset;
    if (std::memcmp(field, data, *length) != 0) {
        std::memcpy(field, data, *length);
        t.OnTableChanged();
    }
    return CFG_SUCCESS;
}

// The user's rows of the row's side in the user view.
struct SideRange {
    // A half-open range [first, end) of user-view positions.
    uint32_t first = 0;
    uint32_t end = 0;
};

// A user's NET rows come first in the user view, then the USER rows. Example: first 10, nets 2,
// last 14 gives NET 10..12 and USER 12..15.
CfgError SideOf(const cVoNumberRow& row, SideRange* side) {
    uint32_t first = 0, last = 0, nets = 0, users = 0;
    if (const CfgError r = CtiVoTabFindUserRange(row.user, &first, &last, &nets, &users); r != CFG_SUCCESS) return r;
    if (row.kind == kCtiVoNet) {
        *side = {first, first + nets};
    } else {
        *side = {first + nets, last + 1};
    }
    return CFG_SUCCESS;
}

// Used to skip the row itself when walking its side.
bool SameNumber(const cVoNumberRow& a, const cVoNumberRow& b) { return a.number.CompareRaw(b.number) == 0; }

// The views and lists follow one added or removed row in the places a
// rebuild would give it. The text view is the table (raw number order)
// sorted stably by number text; the user view is the text view sorted stably
// by user and kind; each list holds the numbers of the listed rows of its
// kind in table order.
bool TextViewBefore(const cVoNumberRow& row, const char* text, const cVoNumberRow& fresh, const char* freshText) {
    // Equal texts fall back to raw number order, the order a stable text sort of the
    // number-ordered table keeps.
    const int c = TxtCompareNoCase(text, freshText);
    return c != 0 ? c < 0 : row.number.CompareRaw(fresh.number) < 0;
}

// The place of the first of the used entries that the fresh row does not
// follow, by halving.
template <typename Before>
uint32_t PlaceIn(cRowView& view, uint32_t used, Before before) {
    // The predicate must hold for a leading run of the view and fail after it; partition_point
    // returns the first failing place.
    cVoNumberRow** first = view.data();
    const auto at = std::partition_point(first, first + used, [&](const cVoNumberRow* row) { return before(*row); });
    return static_cast<uint32_t>(at - first);
}

uint32_t TextViewPlace(uint32_t used, const cVoNumberRow& fresh) {
    char freshText[32] = {};
    CtiVoRowNumberText(&fresh, freshText, sizeof freshText);
    return PlaceIn(g_vo.textView, used, [&](const cVoNumberRow& row) {
        char text[32] = {};
        CtiVoRowNumberText(&row, text, sizeof text);
        return TextViewBefore(row, text, fresh, freshText);
    });
}

uint32_t UserViewPlace(uint32_t used, const cVoNumberRow& fresh) {
    char freshText[32] = {};
    CtiVoRowNumberText(&fresh, freshText, sizeof freshText);
    return PlaceIn(g_vo.userView, used, [&](const cVoNumberRow& row) {
        // The same keys as the rebuild: user, then kind, then text with the raw tie-break. A user
        // 5 USER row lands after all of user 5's NET rows.
        if (row.user != fresh.user) return row.user < fresh.user;
        if (row.kind != fresh.kind) return row.kind < fresh.kind;
        char text[32] = {};
        CtiVoRowNumberText(&row, text, sizeof text);
        return TextViewBefore(row, text, fresh, freshText);
    });
}

// Takes a pointer out of a view of used entries.
void EraseFrom(cRowView& view, uint32_t used, const cVoNumberRow* row) {
    // Linear search by pointer. A row that is not in the view is ignored.
    cVoNumberRow** end = view.data() + used;
    cVoNumberRow** at = std::find(view.data(), end, row);
    if (at != end) view.Erase(used, static_cast<uint32_t>(at - view.data()));
}

bool Listed(const cVoNumberRow& row) {
    // Checked once, when the row is added. RebuildNumberLists applies the same test to every row.
    return row.used == 1 && !CtiVoIsPhoneClient(row.number) && UserIsVoEnabled(row.user);
}

cNumberList* ListOf(uint8_t kind, uint32_t** items) {
    if (kind == kCtiVoNet) {
        *items = &g_vo.netItems;
        return &g_vo.netList;
    }
    if (kind == kCtiVoUser) {
        *items = &g_vo.userItems;
        return &g_vo.userList;
    }
    // Kinds other than NET and USER have no list.
    return nullptr;
}

void PublishNumberLists() {
    // A list is enabled whenever its kind has rows, even if none is listed. A disabled list
    // publishes zero items.
    g_vo.netEnabled = g_vo.netCount > 0;
    g_vo.userEnabled = g_vo.userCount > 0;
    if (!g_vo.netEnabled) g_vo.netItems = 0;
    if (!g_vo.userEnabled) g_vo.userItems = 0;
    ListEnsureVoNetNumbers(g_vo.netList.data(), g_vo.netEnabled ? 1 : 0, g_vo.netItems);
    ListEnsureVoUserNumbers(g_vo.userList.data(), g_vo.userEnabled ? 1 : 0, g_vo.userItems);
}

// A row just put in the table (used rows before it: used).
void ViewsAndListsAdd(uint32_t used, cVoNumberRow* fresh) {
    // Each view takes the row at the place a full rebuild would give it. used is the count before
    // the add.
    g_vo.textView.Insert(used, TextViewPlace(used, *fresh), fresh);
    g_vo.userView.Insert(used, UserViewPlace(used, *fresh), fresh);
    uint32_t* items = nullptr;
    cNumberList* list = ListOf(fresh->kind, &items);
    if (list && Listed(*fresh)) {
        // Slots 1..items, in table order.
        const uint8_t** slots = list->data();
        // Items sit in slots 1 to items, in raw number order because they follow table order.
        const uint8_t** at = std::partition_point(slots + 1, slots + *items + 1, [&](const uint8_t* number) {
            return reinterpret_cast<const cPartyNumber*>(number)->CompareRaw(fresh->number) < 0;
        });
        list->Insert(*items + 1, static_cast<uint32_t>(at - slots), reinterpret_cast<const uint8_t*>(&fresh->number));
        ++*items;
    }
    PublishNumberLists();
}

// A row about to leave the table (used rows with it: used).
void ViewsAndListsRemove(uint32_t used, const cVoNumberRow* row) {
    EraseFrom(g_vo.textView, used, row);
    EraseFrom(g_vo.userView, used, row);
    uint32_t* items = nullptr;
    cNumberList* list = ListOf(row->kind, &items);
    const uint8_t* field = reinterpret_cast<const uint8_t*>(&row->number);
    if (list) {
        const uint8_t** end = list->data() + *items + 1;
        // Matched by the address of the row's number field, the pointer that the add or the
        // rebuild put in.
        const uint8_t** at = std::find(list->data() + 1, end, field);
        if (at != end) {
            list->Erase(*items + 1, static_cast<uint32_t>(at - list->data()));
            --*items;
        }
    }
}

}  // namespace

bool CtiVoIsPhoneClient(const cPartyNumber& number) {
    // Case-sensitive prefix test, so both the bare keyword and a user's entry with its id digits
    // match.
    return std::strncmp(number.digits, kCtiVoPhoneClient, sizeof kCtiVoPhoneClient - 1) == 0;
}

int CtiVoNormalizeNumber(const cPartyNumber* number, cPartyNumber* out, bool* truncated) {
    if (!number || !out || !truncated) return CFG_INVALID_POINTER;
    cPartyNumber in = *number;
    // These four type-of-number codes are treated as type 0 before conversion.
    if (in.ton == 48 || in.ton == 64 || in.ton == 80 || in.ton == 96) in.ton = 0;
    *truncated = false;
    const int rc = NumToIntlForm(in, out, truncated);
    if (rc != 0) return rc;
    // The result's plan is 0; callers that store the number set it to "any".
    out->npi = 0;
    return CFG_SUCCESS;
}

namespace {

// At most size - 1 bytes of a text of length bytes, then the end.
void CopyText(char* buffer, uint32_t size, const char* text, size_t length) {
    // Called only with sizes above 22, so size - 1 cannot wrap.
    const size_t n = std::min<size_t>(length, size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}

}  // namespace

int CtiVoRowNumberText(const void* rowData, char* buffer, uint32_t size) {
    if (!rowData || !buffer) return CFG_INVALID_POINTER;
    // Buffers of 22 bytes or less are refused; the views pass 32.
    if (size <= 22) return CFG_INVALID_LENGTH;
    const cVoNumberRow& row = *static_cast<const cVoNumberRow*>(rowData);
    if (CtiVoIsPhoneClient(row.number)) {
        CopyText(buffer, size, kCtiVoPhoneClient, std::strlen(kCtiVoPhoneClient));
        return CFG_SUCCESS;
    }
    cPartyNumber dial{};
    bool truncated = false;
    // Dial form is used only when it converts and comes out as type 0; otherwise the number's full
    // text form is used.
    if (NumToDialForm(row.number, &dial, &truncated) == 0 && dial.ton == 0) {
        CopyText(buffer, size, dial.digits, DigitsLength(dial));
        return CFG_SUCCESS;
    }
    char text[64] = {};
    row.number.ToText(text);
    CopyText(buffer, size, text, strnlen(text, sizeof text));
    return CFG_SUCCESS;
}

CfgError CtiVoPrepareNumber(uint16_t user, uint8_t kind, const cPartyNumber& number, cPartyNumber* out) {
    // The copy gets a terminator, since the digit array may be full.
    char typed[sizeof number.digits + 1] = {};
    std::memcpy(typed, number.digits, DigitsLength(number));
    if (kind == kCtiVoUser && TxtEqualNoCase(typed, kCtiVoPhoneClient)) {
        std::memset(out, 0, sizeof *out);
        out->ton = kNumCodeAny;
        out->npi = kNumCodeAny;
        // The keyword followed by the user id modulo 10000 in four digits: user 42 gives 0042,
        // user 12345 gives 2345.
        std::snprintf(out->digits, sizeof out->digits, "%s%04u", kCtiVoPhoneClient, static_cast<unsigned>(user % 10000));
        return CFG_SUCCESS;
    }
    // Any text other than the keyword must be plain digits.
    if (!DigitsOnly(number)) return CFG_INVALID_VALUE;
    bool truncated = false;
    if (const int rc = CtiVoNormalizeNumber(&number, out, &truncated); rc != 0) return static_cast<CfgError>(rc);
    // The stored plan is "any". out is filled even for the truncated and over-long codes, so
    // callers can show the number.
    out->npi = kNumCodeAny;
    if (truncated) return kTruncated;
    // Example: a normalised result of 16 digits gives kAboveE164.
    if (DigitsLength(*out) > kMaxNormalDigits) return kAboveE164;
    return CFG_SUCCESS;
}

cVoNumberRow* CtiVoTabRow(uint32_t index) {
    CTabConfClass* t = Table();
    // Only kept indexes give a row.
    return t && index < t->KeptCount() ? RowOf(*t, index) : nullptr;
}
cVoNumberRow* CtiVoUserViewRow(uint32_t position) {
    // Views are read only below the used count; positions beyond it give null.
    return position < UsedCount() ? g_vo.userView[position] : nullptr;
}
cVoNumberRow* CtiVoTextViewRow(uint32_t position) {
    return position < UsedCount() ? g_vo.textView[position] : nullptr;
}
uint32_t CtiVoNetNumberCount() { return Table() ? g_vo.netCount : 0; }
uint32_t CtiVoUserNumberCount() { return Table() ? g_vo.userCount : 0; }

uint32_t CtiVoIndexOf(const cVoNumberRow* row) {
    CTabConfClass* t = Table();
    if (!t || !row) return kCtiVoRows;
    // A linear pass over kept rows; kCtiVoRows means not found.
    for (uint32_t i = 0; i < t->KeptCount(); ++i)
        if (RowOf(*t, i) == row) return i;
    return kCtiVoRows;
}

CfgError CtiVoTabFindNumber(const cPartyNumber& number, uint32_t* index) {
    CTabConfClass* t = Table();
    if (!t || t->KeptCount() == 0) return kNoRecord;
    // A binary search that relies on the kept rows being in raw number order.
    uint32_t low = 0, high = t->KeptCount();
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        const int c = RowOf(*t, mid)->number.CompareRaw(number);
        if (c == 0) {
            if (index) *index = mid;
            return CFG_SUCCESS;
        }
        if (c < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return kNoRecord;
}

CfgError CtiVoTabFindUserRange(uint16_t user, uint32_t* first, uint32_t* last, uint32_t* netCount,
                            uint32_t* userCount) {
    // User 0 never has rows.
    if (user == 0) return kNoRecord;
    const uint32_t used = UsedCount();
    // The user view is in the order of users: the user's rows begin where
    // the lower users end.
    uint32_t low = 0, high = used;
    // Lower bound: the first position whose user is not below the asked one. Null entries count as
    // not below.
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        if (g_vo.userView[mid] && g_vo.userView[mid]->user < user)
            low = mid + 1;
        else
            high = mid;
    }
    uint32_t start = used, nets = 0, users = 0;
    // Counts this user's run of rows. NET rows go to nets, every other kind to users.
    for (uint32_t i = low; i < used; ++i) {
        const cVoNumberRow* row = g_vo.userView[i];
        if (!row || row->user != user) break;
        if (start == used) start = i;
        if (row->kind == kCtiVoNet) ++nets;
        else ++users;
    }
    if (start == used) return kNoRecord;
    if (first) *first = start;
    // last is inclusive: start 4 with 1 NET and 2 USER rows gives last 6.
    if (last) *last = start + nets + users - 1;
    if (netCount) *netCount = nets;
    if (userCount) *userCount = users;
    return CFG_SUCCESS;
}

CfgError CtiVoTabAddNumber(uint16_t user, uint8_t kind, const cPartyNumber& number, uint32_t* index,
                        cPartyNumber* excess) {
    CTabConfClass* t = Table();
    if (!t) return CFG_TABLE_NOT_PRESENT;
    const uint32_t used = t->KeptCount();
    // A full table is refused before anything else is checked.
    if (used >= kCtiVoRows) return CFG_TABLE_FULL;
    uint32_t prefRow = 0;
    // The user must have a preference row and must not be the super user.
    if (user == 0 || UserPrefFindRow(user, &prefRow) != 0) return kNoUserEntry;
    if (UserIsSuperId(user)) return kSuperRefused;
    if (kind < 1 || kind > 3) return CFG_INVALID_VALUE;
    if (DigitsLength(number) == 0) return CFG_OUT_OF_RANGE;
    char typed[sizeof number.digits + 1] = {};
    std::memcpy(typed, number.digits, DigitsLength(number));
    // The keyword counts only for USER kind; for NET it fails the digit check.
    const bool keyword = kind == kCtiVoUser && TxtEqualNoCase(typed, kCtiVoPhoneClient);
    if (!KwIsValidTon(number.ton) || !KwIsValidNpi(number.npi) || (!keyword && !DigitsOnly(number)))
        return CFG_INVALID_VALUE;

    cPartyNumber prepared{};
    if (const CfgError r = CtiVoPrepareNumber(user, kind, number, &prepared); r != CFG_SUCCESS) {
        // On truncation or excess length, the prepared number is handed back through excess.
        if (excess && (r == kTruncated || r == kAboveE164)) *excess = prepared;
        return r;
    }
    uint32_t at = 0;
    // An exact duplicate gives kRecordExists with the existing row's index, whatever its user or
    // kind.
    if (CtiVoTabFindNumber(prepared, &at) == CFG_SUCCESS) {
        if (index) *index = at;
        return kRecordExists;
    }
    // Every row of the same kind and type whose digits are prefix-related
    // conflicts, not only the rows a search happens to probe.
    const char lead = prepared.digits[0];
    // With a current index, a number without related rows skips the pass over the rows.
    const bool related = MayBePrefixRelated(kind, prepared);
    for (uint32_t i = 0; related && i < used; ++i) {
        const cVoNumberRow* row = RowOf(*t, i);
        // Two texts that both begin and differ in their first digit are not
        // prefix-related.
        if (lead != 0 && row->number.digits[0] != 0 && row->number.digits[0] != lead) continue;
        // Same kind, same type, and one number's digits begin the other's: stored "123" and new
        // "12345" conflict, and index gets the stored row.
        if (row->kind == kind && row->number.ton == prepared.ton &&
            (IsPrefixOf(row->number, prepared) || IsPrefixOf(prepared, row->number))) {
            if (index) *index = i;
            return CFG_CONFLICTING_VALUE;
        }
    }

    uint32_t first = 0, last = 0, nets = 0, users = 0;
    const bool hasRange = CtiVoTabFindUserRange(user, &first, &last, &nets, &users) == CFG_SUCCESS;
    // The first number on its side becomes current, including for a user whose rows are all on the
    // other side.
    const bool firstOfSide = !hasRange || (kind == kCtiVoNet ? nets == 0 : users == 0);

    // The row is built in the first free slot, then moved to its place in number order.
    cVoNumberRow* fresh = RowOf(*t, used);
    ClearRow(*fresh);
    fresh->used = 1;
    fresh->user = user;
    fresh->number = prepared;
    fresh->kind = kind;
    fresh->current = firstOfSide ? 1 : 0;
    const bool phoneClient = CtiVoIsPhoneClient(prepared);
    if (phoneClient) fresh->qpFlag = 1;

    // The lower bound among kept rows gives the place in number order; no equal number exists
    // after the search above.
    uint32_t low = 0, high = used;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        if (RowOf(*t, mid)->number.CompareRaw(prepared) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    t->MoveRowPointer(used, low);
    t->SetKeptCount(used + 1);
    // A stale index is left stale; only a current one counts the new row.
    if (g_vo.indexed) IndexRow(*fresh, +1);
    if (kind == kCtiVoNet) ++g_vo.netCount;
    else if (kind == kCtiVoUser) ++g_vo.userCount;
    // Called with the count from before the add, as the view and list inserts expect.
    ViewsAndListsAdd(used, fresh);
    t->OnTableChanged();
    if (index) *index = low;
    // The preference field is turned on when a user's first USER number is the phone-client entry.
    if (kind == kCtiVoUser && firstOfSide && phoneClient) {
        uint8_t on = 1;
        uint32_t length = sizeof on;
        UserPrefSetField(user, kPrefVoipContact, &on, &length);
    }
    return CFG_SUCCESS;
}

CfgError CtiVoTabDeleteRowAt(uint32_t index, bool repair) {
    if (index >= kCtiVoRows) return CFG_INVALID_INDEX;
    CTabConfClass* t = Table();
    if (!t) return CFG_TABLE_NOT_PRESENT;
    const uint32_t used = t->KeptCount();
    if (used == 0) return CFG_TABLE_EMPTY;
    cVoNumberRow* row = RowOf(*t, index);
    if (index >= used || !row || row->used != 1) return kNoRecord;
    const uint16_t user = row->user;
    const uint8_t kind = row->kind;
    // Repair runs while the row is still in the views those steps walk. The current mark passes to
    // another row on the side, and the order gap closes.
    if (repair) {
        // Force drops the mark even when no other row can take it.
        if (row->current == 1) CtiVoTabSetCurrent(index, 0, true);
        if (row->sequence != 0) {
            uint8_t zero = 0;
            CtiVoTabSetSequence(index, &zero, true);
        }
    }
    // Without repair, views and lists stay as they are; CtiVoTabDeleteUser rebuilds them after its
    // removals.
    if (repair) ViewsAndListsRemove(used, row);
    if (g_vo.indexed) IndexRow(*row, -1);
    // The row is cleared before its pointer moves to the last kept slot, which then falls outside
    // the kept count.
    ClearRow(*row);
    t->MoveRowPointer(index, used - 1);
    t->SetKeptCount(used - 1);
    if (kind == kCtiVoNet && g_vo.netCount) --g_vo.netCount;
    if (kind == kCtiVoUser && g_vo.userCount) --g_vo.userCount;
    if (repair) PublishNumberLists();
    t->OnTableChanged();
    // If the user's one remaining USER number is the phone-client entry, the preference field is
    // turned on again.
    if (repair && kind == kCtiVoUser) {
        uint32_t first = 0, last = 0, nets = 0, users = 0;
        if (CtiVoTabFindUserRange(user, &first, &last, &nets, &users) == CFG_SUCCESS && users == 1 &&
            CtiVoIsPhoneClient(g_vo.userView[first + nets]->number)) {
            uint8_t on = 1;
            uint32_t length = sizeof on;
            UserPrefSetField(user, kPrefVoipContact, &on, &length);
        }
    }
    return CFG_SUCCESS;
}

CfgError CtiVoTabDeleteUser(uint16_t user) {
    if (user == 0) return kNoRecord;
    CTabConfClass* t = Table();
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() == 0) return CFG_TABLE_EMPTY;
    bool any = false;
    // One pass: a removal pulls the next row into the same index.
    for (uint32_t i = 0; i < t->KeptCount();) {
        // No repair per row, since all of this user's rows go. Views and lists are rebuilt once at
        // the end.
        if (RowOf(*t, i)->user == user && CtiVoTabDeleteRowAt(i, false) == CFG_SUCCESS) {
            any = true;
            continue;
        }
        ++i;
    }
    if (any) {
        CtiVoTabRebuildViews();
        CtiVoRebuildNumberLists();
    }
    // Succeeds even when the user had no rows.
    return CFG_SUCCESS;
}

CfgError CtiVoTabSetCurrent(uint32_t index, uint8_t value, bool force) {
    cVoNumberRow* row = CtiVoTabRow(index);
    if (!row) return kNoRecord;
    SideRange side;
    if (const CfgError r = SideOf(*row, &side); r != CFG_SUCCESS) return r;
    // Setting takes the mark off the first other current row on the side.
    if (value == 1) {
        for (uint32_t p = side.first; p < side.end; ++p) {
            cVoNumberRow* other = g_vo.userView[p];
            if (!SameNumber(*other, *row) && other->current == 1) {
                other->current = 0;
                break;
            }
        }
        row->current = 1;
    } else {
        // Clearing hands the mark to the first other row on the side that lacks it. Without such a
        // row only force clears it, so a side's only row keeps its mark.
        bool passed = false;
        for (uint32_t p = side.first; p < side.end && !passed; ++p) {
            cVoNumberRow* other = g_vo.userView[p];
            if (!SameNumber(*other, *row) && other->current == 0) {
                other->current = 1;
                passed = true;
            }
        }
        if (!passed && !force) return CFG_OUT_OF_RANGE;
        row->current = 0;
    }
    Table()->OnTableChanged();
    return CFG_SUCCESS;
}

CfgError CtiVoTabSetSequence(uint32_t index, uint8_t* value, bool) {
    cVoNumberRow* row = CtiVoTabRow(index);
    if (!row || !value) return kNoRecord;
    // NET rows have no order; the call succeeds without a change.
    if (row->kind != kCtiVoUser) return CFG_SUCCESS;
    SideRange side;
    if (const CfgError r = SideOf(*row, &side); r != CFG_SUCCESS) return r;
    // The other ordered USER rows on this side, and the highest order among them.
    cVoNumberRow* others[kCtiVoRows];
    uint32_t count = 0;
    uint8_t max = 0;
    for (uint32_t p = side.first; p < side.end; ++p) {
        cVoNumberRow* other = g_vo.userView[p];
        if (SameNumber(*other, *row) || other->sequence == 0) continue;
        others[count++] = other;
        max = std::max(max, other->sequence);
    }
    const uint8_t own = row->sequence;
    uint8_t v = *value;
    if (v == 0) {
        // Clearing moves the orders above the row's own down one: orders 1, 2, 3 with 2 cleared
        // leave 1 and 2.
        if (own < max)
            for (uint32_t i = 0; i < count; ++i)
                if (others[i]->sequence > own) --others[i]->sequence;
    } else if (v > 3) {
        return CFG_OUT_OF_RANGE;
    } else if (count == 0) {
        // The first ordered row on a side takes order 1 whatever was asked.
        v = 1;
    } else {
        // The orders stay 1..n without gaps: a row that already has one
        // frees its own place, so it can go no further than the last.
        const uint8_t last = own == 0 ? static_cast<uint8_t>(max + 1) : std::max(max, own);
        if (v > last) v = last;
        // An order pushed past 3 drops to 0, leaving that row out of the contact order.
        auto down = [](cVoNumberRow* r) { r->sequence = r->sequence >= 3 ? 0 : static_cast<uint8_t>(r->sequence + 1); };
        for (uint32_t i = 0; i < count; ++i) {
            cVoNumberRow* r = others[i];
            if (own == 0) {
                // A newly ordered row pushes the rows at or after its place back one: others 1, 2
                // with order 1 asked become 2, 3.
                if (r->sequence >= v) down(r);
            } else if (own < v) {
                // Moving later pulls the rows between forward one: own 1 to 3 with others 2, 3
                // gives them 1, 2.
                if (r->sequence >= own && r->sequence <= v) --r->sequence;
            } else {
                // Moving earlier pushes the rows between back one: own 3 to 1 with others 1, 2
                // gives them 2, 3.
                if (r->sequence >= v && r->sequence <= own) down(r);
            }
        }
    }
    *value = v;
    // The value actually used is written back through value.
    row->sequence = v;
    Table()->OnTableChanged();
    return CFG_SUCCESS;
}

void CtiVoTabRebuildViews() {
    CTabConfClass* t = Table();
    if (!t) return;
    const uint32_t used = t->KeptCount();
    g_vo.textView.Clear();
    g_vo.userView.Clear();
    // Starts from table order, so the stable text sort leaves equal texts in raw number order.
    for (uint32_t i = 0; i < used; ++i) g_vo.textView[i] = RowOf(*t, i);
    StableSort(g_vo.textView.data(), used, [](const cVoNumberRow& a, const cVoNumberRow& b) {
        return TextBefore(reinterpret_cast<const uint8_t*>(&a), reinterpret_cast<const uint8_t*>(&b));
    });
    std::copy(g_vo.textView.data(), g_vo.textView.data() + used, g_vo.userView.data());
    // The stable sort by user and kind keeps text order within each user's kind, which
    // UserViewPlace relies on.
    StableSort(g_vo.userView.data(), used, [](const cVoNumberRow& a, const cVoNumberRow& b) {
        if (a.user != b.user) return a.user < b.user;
        return a.kind < b.kind;
    });
}

namespace {

// The lists gathered from the table's rows and published.
void RebuildNumberLists(CTabConfClass& t) {
    g_vo.netEnabled = g_vo.netItems = g_vo.userEnabled = g_vo.userItems = 0;
    g_vo.netList.Clear();
    g_vo.userList.Clear();
    // The users do not change while the lists are gathered.
    const cUserIdFinder users(t.KeptCount());
    for (uint32_t i = 0; i < t.KeptCount(); ++i) {
        const cVoNumberRow* row = RowOf(t, i);
        // The same test as Listed, with the finder serving every user lookup of the pass.
        if (row->used != 1 || CtiVoIsPhoneClient(row->number) || !UserIsVoEnabled(row->user, &users)) continue;
        const uint8_t* field = reinterpret_cast<const uint8_t*>(&row->number);
        // Pre-increment fills slots from 1, leaving slot 0 null.
        if (row->kind == kCtiVoNet) g_vo.netList[++g_vo.netItems] = field;
        if (row->kind == kCtiVoUser) g_vo.userList[++g_vo.userItems] = field;
    }
    PublishNumberLists();
}

}  // namespace

void CtiVoRebuildNumberLists() {
    if (CTabConfClass* t = Table()) RebuildNumberLists(*t);
}

// Without the table the list calls report disabled, zero, or null, whatever the state holds.
bool CtiVoNetListEnabled() { return Table() && g_vo.netEnabled != 0; }
uint32_t CtiVoNetListCount() { return Table() ? g_vo.netItems : 0; }
const uint8_t* const* CtiVoNetListItems() { return Table() ? g_vo.netList.data() : nullptr; }
// The capacity counts slot 0 too.
uint32_t CtiVoNetListCapacity() { return Table() ? kListSlots : 0; }
bool CtiVoUserListEnabled() { return Table() && g_vo.userEnabled != 0; }
uint32_t CtiVoUserListCount() { return Table() ? g_vo.userItems : 0; }
const uint8_t* const* CtiVoUserListItems() { return Table() ? g_vo.userList.data() : nullptr; }
uint32_t CtiVoUserListCapacity() { return Table() ? kListSlots : 0; }

void CtiVoRegisterTableHooks() {
    // Routes store resets, deletes, loads, allocation, freeing and parameter writes of this table
    // through this file.
    g_voHooks.setRowDefaults = SetRowDefaults;
    g_voHooks.deleteRow = DeleteRowHook;
    g_voHooks.afterLoad = AfterLoad;
    g_voHooks.afterAlloc = AfterAlloc;
    g_voHooks.beforeFree = BeforeFree;
    g_voHooks.setParam = SetParam;
    TabRegisterClassHooks(kCtiVoTable, &g_voHooks);
}
