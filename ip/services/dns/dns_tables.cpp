// The three tables of the DNS resource. Each keeps its used rows at the
// front of its row array in its own order (the row index of the generic
// table functions); the server table keeps an address order and a domain
// order beside it, the domain table a domain order, rebuilt after every add
// and delete.
#include "ip/services/dns/dns_tables.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "common/os/out_of_memory.h"
#include "common/text/field_text.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/services/ip_service.h"

namespace {

constexpr uint32_t kDefaultTtl = 3600;

constexpr cKeywordRow kKindRows[] = {
    {kDnsDirect, "", "D", "D"},
    {kDnsReverse, "", "R", "R"},
    {kDnsBoth, "", "DR", "RD"},
};

// What the server table keeps beside its rows.
struct SrvViews {
    const uint8_t* addrOrder[kDnsSrvRows];
    const uint8_t* domainOrder[kDnsSrvRows];
    // Index 0 is only ever cleared. The counts mark where each kind's block starts and ends, both
    // in the row order and in addrOrder, because both orders sort by kind first.
    uint32_t kinds[4];  // used rows of kind D, R, DR at 1..3
};

// What the domain table keeps beside its rows.
struct SufViews {
    // Sorted by DnsCompareSuffix, so suffixes with more labels come first and DnsSufMatch tries
    // the most specific suffix before a shorter one.
    const uint8_t* domainOrder[kDnsSufRows];
};

// Folds ASCII letters only; every other byte passes through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Stops at the first NUL or after size bytes, so a field that fills its buffer without a
// terminator is never read past its end.
void LowerText(char* text, size_t size) {
    for (size_t i = 0; i < size && text[i]; ++i) text[i] = Lower(text[i]);
}

// Compares two byte ranges without regard to case, then by length.
int CompareRange(const char* a, size_t an, const char* b, size_t bn) {
    // Only the shared prefix is compared byte by byte. For example, "Abc" against "abcd" matches
    // on its three bytes, so the shorter range sorts first and -1 is returned.
    const size_t n = std::min(an, bn);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(Lower(a[i]));
        const unsigned char y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return an == bn ? 0 : (an < bn ? -1 : 1);
}

// Unknown kinds sort after the three parts.
uint32_t KindKey(uint8_t kind) { return DnsSrvKindIsValid(kind) ? kind : 4; }

const cDnsServerEntry& Srv(const uint8_t* row) { return *reinterpret_cast<const cDnsServerEntry*>(row); }
const cDnsSuffixEntry& Suf(const uint8_t* row) { return *reinterpret_cast<const cDnsSuffixEntry*>(row); }
const cDnsReverseEntry& Rev(const uint8_t* row) { return *reinterpret_cast<const cDnsReverseEntry*>(row); }

int CompareSrvName(const cDnsServerEntry& a, const cDnsServerEntry& b) {
    // Kind decides first, so the rows of each kind form one block in the order D, R, DR, with
    // unknown kinds last. Within a block, names compare as CompareRange does: case-insensitive,
    // then by length.
    if (KindKey(a.kind) != KindKey(b.kind)) return KindKey(a.kind) < KindKey(b.kind) ? -1 : 1;
    return CompareRange(a.name, FieldText(a.name).size(), b.name, FieldText(b.name).size());
}

// Counts the leading one bits: 0xFFFFFF00 gives 24 and 0 gives 0. Bits after the first zero are
// not counted.
uint32_t PrefixLength(uint32_t mask) {
    uint32_t n = 0;
    while (n < 32 && (mask & (0x80000000u >> n))) ++n;
    return n;
}

int CompareRev(const cDnsReverseEntry& a, const cDnsReverseEntry& b) {
    const uint32_t pa = PrefixLength(a.mask), pb = PrefixLength(b.mask);
    if (pa != pb) return pa > pb ? -1 : 1;
    if (a.net != b.net) return a.net < b.net ? -1 : 1;
    return 0;
}

// Unused rows (id 0) sort after every used one.
template <typename Row>
bool UsedFirst(const uint8_t* a, const uint8_t* b, int (*compare)(const Row&, const Row&)) {
    // Serves as the strict-weak-order predicate for StableSortRows. A used row is less than an
    // unused one, and two unused rows are never less than each other, so they keep their place.
    const Row& x = *reinterpret_cast<const Row*>(a);
    const Row& y = *reinterpret_cast<const Row*>(b);
    if ((x.id == 0) != (y.id == 0)) return x.id != 0;
    return x.id != 0 && compare(x, y) < 0;
}

int CompareSufName(const cDnsSuffixEntry& a, const cDnsSuffixEntry& b) {
    return CompareRange(a.suffix, FieldText(a.suffix).size(), b.suffix, FieldText(b.suffix).size());
}

// Returns null when the id has no table or its table is not a CTabConfClass. The public functions
// turn this into CFG_TABLE_NOT_PRESENT or a not-found result.
CTabConfClass* Table(uint16_t id) { return dynamic_cast<CTabConfClass*>(TabGet(id)); }

// The views live in the table's domain data from AllocViews until FreeViews and are null outside
// that span, so every caller checks them before use.
SrvViews* SrvData(CTabConfClass& t) { return static_cast<SrvViews*>(t.DomainData()); }
SufViews* SufData(CTabConfClass& t) { return static_cast<SufViews*>(t.DomainData()); }

// ---- Orders ----

void RebuildSrv(CTabConfClass& t) {
    SrvViews* v = SrvData(t);
    if (!v) return;
    // The view arrays hold at most kDnsSrvRows pointers, so the count is capped. Row pointers past
    // the kept count are never placed in a view.
    const uint32_t count = std::min(t.KeptCount(), kDnsSrvRows);
    // The kind counts are recomputed from nothing, because every add, delete and load calls this
    // and relies on fresh block bounds.
    std::fill(std::begin(v->kinds), std::end(v->kinds), 0u);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* row = t.GetRow(i);
        v->addrOrder[i] = v->domainOrder[i] = row;
        if (row && DnsSrvKindIsValid(Srv(row).kind)) ++v->kinds[Srv(row).kind];
    }
    // Both sorts are stable and start from the row order, which is already kind-then-name, so rows
    // that tie keep their name order.
    std::stable_sort(v->addrOrder, v->addrOrder + count, [](const uint8_t* a, const uint8_t* b) {
        if (KindKey(Srv(a).kind) != KindKey(Srv(b).kind)) return KindKey(Srv(a).kind) < KindKey(Srv(b).kind);
        return Srv(a).address < Srv(b).address;
    });
    std::stable_sort(v->domainOrder, v->domainOrder + count, [](const uint8_t* a, const uint8_t* b) {
        if (KindKey(Srv(a).kind) != KindKey(Srv(b).kind)) return KindKey(Srv(a).kind) < KindKey(Srv(b).kind);
        return DnsCompareDomain(FieldText(Srv(a).name), FieldText(Srv(b).name)) < 0;
    });
}

void RebuildSuf(CTabConfClass& t) {
    SufViews* v = SufData(t);
    if (!v) return;
    // Uses the same cap and refill as RebuildSrv, but keeps no kind counts.
    const uint32_t count = std::min(t.KeptCount(), kDnsSufRows);
    for (uint32_t i = 0; i < count; ++i) v->domainOrder[i] = t.GetRow(i);
    std::stable_sort(v->domainOrder, v->domainOrder + count, [](const uint8_t* a, const uint8_t* b) {
        return DnsCompareSuffix(FieldText(Suf(a).suffix), FieldText(Suf(b).suffix)) < 0;
    });
}

// ---- Hooks ----

CfgError SrvDefaults(CTabConfClass& t, uint32_t row) {
    uint8_t* r = t.GetRow(row);
    if (!r) return CFG_INVALID_INDEX;
    // The value-initialized record leaves the id at 0, so a defaulted row counts as unused in
    // UsedFirst and DeleteAtIn.
    cDnsServerEntry e{};
    e.kind = kDnsDirect;
    e.ttl = kDefaultTtl;
    std::memcpy(r, &e, sizeof e);
    return CFG_SUCCESS;
}

bool IsServerAddr(const void* data, uint32_t length) {
    // Reads at most four bytes; any bytes not supplied stay zero. A zero value passes, meaning no
    // server is set.
    uint32_t v = 0;
    std::memcpy(&v, data, std::min<uint32_t>(length, sizeof v));
    return v == 0 || ValIsUnicastIPv4(v);
}

CfgError SrvCheck(CTabConfClass&, uint32_t, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    uint32_t v = 0;
    std::memcpy(&v, data, std::min<uint32_t>(*length, sizeof v));
    switch (id) {
    // Only the low byte of the value is tested as the kind.
    case kDnsSrvKind: return DnsSrvKindIsValid(v & 0xFF) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kDnsSrvTtl: return v <= kDnsTtlMax ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // This table checks only the kind and TTL parameters; every other parameter id is refused.
    default: return CFG_INVALID_PARAM_ID;
    }
}

CfgError SufCheck(CTabConfClass&, uint32_t, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    // Only the primary and secondary server parameters are checked, and each accepts 0 or a
    // unicast IPv4 address.
    if (id != kDnsSufPri && id != kDnsSufSec) return CFG_INVALID_PARAM_ID;
    return IsServerAddr(data, *length) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

CfgError RevCheck(CTabConfClass&, uint32_t, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    if (id != kDnsRevPri && id != kDnsRevSec) return CFG_INVALID_PARAM_ID;
    return IsServerAddr(data, *length) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// Counts the used rows, puts them first in the table's order (names of two
// or more rows lower-cased) and rebuilds the views.
void FinishLoad(CTabConfClass& t) {
    // The whole capacity is scanned, because loaded rows can sit anywhere in the array; the kept
    // count becomes the number of rows IsRowUsed reports.
    const uint32_t capacity = t.GetCapacity();
    uint32_t used = 0;
    for (uint32_t i = 0; i < capacity; ++i)
        if (t.IsRowUsed(i)) ++used;
    t.SetKeptCount(used);
    switch (t.GetBlockId()) {
    case kDnsSrvTable:
        if (used >= 2)
            for (uint32_t i = 0; i < capacity; ++i)
                if (uint8_t* r = t.GetRow(i); r && Srv(r).id != 0)
                    LowerText(reinterpret_cast<cDnsServerEntry*>(r)->name, sizeof(cDnsServerEntry::name));
        // Sorting the whole capacity pulls the used rows to the front in the table's order, which
        // the kept count, InsertRow and the binary searches all rely on.
        t.StableSortRows(0, capacity, [](const uint8_t* a, const uint8_t* b) {
            return UsedFirst<cDnsServerEntry>(a, b, CompareSrvName);
        });
        RebuildSrv(t);
        break;
    case kDnsSufTable:
        if (used >= 2)
            for (uint32_t i = 0; i < capacity; ++i)
                if (uint8_t* r = t.GetRow(i); r && Suf(r).id != 0)
                    LowerText(reinterpret_cast<cDnsSuffixEntry*>(r)->suffix, sizeof(cDnsSuffixEntry::suffix));
        t.StableSortRows(0, capacity, [](const uint8_t* a, const uint8_t* b) {
            return UsedFirst<cDnsSuffixEntry>(a, b, CompareSufName);
        });
        RebuildSuf(t);
        break;
    default:
        // Every block id other than the server and domain tables is taken as the reverse table.
        // That table has no views, so only its row order is restored.
        t.StableSortRows(0, capacity, [](const uint8_t* a, const uint8_t* b) {
            return UsedFirst<cDnsReverseEntry>(a, b, CompareRev);
        });
        break;
    }
}

CfgError LoadAllRows(CTabConfClass& t, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    const uint32_t capacity = t.GetCapacity();
    // The data must hold exactly one record per row. The product is taken in 64 bits so it cannot
    // wrap; for example, record size 48 and capacity 16 need a length of exactly 768.
    if (recordSize == 0 || static_cast<uint64_t>(recordSize) * capacity != length) return CFG_INVALID_LENGTH;
    // When the incoming record is longer, its extra bytes are dropped. When it is shorter, the
    // rest of each row keeps its previous bytes.
    const uint32_t copy = std::min(recordSize, t.GetRecordSize());
    for (uint32_t i = 0; i < capacity; ++i)
        if (uint8_t* r = t.GetRow(i)) std::memcpy(r, data + static_cast<size_t>(i) * recordSize, copy);
    FinishLoad(t);
    return CFG_SUCCESS;
}

CfgError LoadChunk(CTabConfClass& t, uint32_t* next, uint32_t recordSize, const uint8_t* data, uint32_t* length) {
    if (!next || !data || !length) return CFG_INVALID_POINTER;
    const uint32_t capacity = t.GetCapacity();
    if (recordSize == 0 || *length < recordSize) return CFG_INVALID_LENGTH;
    // Only whole records are taken. With record size 40 and a length of 130, three rows load and
    // *length reports 120 bytes consumed.
    const uint32_t rows = *length / recordSize;
    // *next is the row where this chunk begins; a chunk that would run past the capacity is
    // refused before anything is copied.
    if (*next >= capacity || rows > capacity - *next) return CFG_INVALID_LENGTH;
    // A load starting at row 0 drops the old kept count, and the rows are counted again once the
    // last chunk arrives.
    if (*next == 0) t.SetKeptCount(0);
    const uint32_t copy = std::min(recordSize, t.GetRecordSize());
    for (uint32_t i = 0; i < rows; ++i)
        if (uint8_t* r = t.GetRow(*next + i)) std::memcpy(r, data + static_cast<size_t>(i) * recordSize, copy);
    *length = rows * recordSize;
    // When the chunk ends exactly on the last row, the load is complete: the cursor returns to 0
    // and FinishLoad counts, orders and re-indexes the rows. Otherwise the cursor advances for the
    // next call.
    if (*next + rows == capacity) {
        *next = 0;
        FinishLoad(t);
    } else {
        *next += rows;
    }
    return CFG_SUCCESS;
}

CfgError DeleteAll(CTabConfClass& t) {
    const uint32_t count = t.KeptCount();
    if (count == 0) return CFG_TABLE_EMPTY;
    // Only the kept rows need resetting, because used rows always sit at the front.
    for (uint32_t i = 0; i < count; ++i) t.SetRowDefaults(i);
    t.SetKeptCount(0);
    // With a kept count of 0, the rebuild zeroes the kind counts, so later searches see empty
    // blocks.
    if (t.GetBlockId() == kDnsSrvTable) RebuildSrv(t);
    if (t.GetBlockId() == kDnsSufTable) RebuildSuf(t);
    t.OnTableChanged();
    return CFG_SUCCESS;
}

template <typename Views>
void AllocViews(CTabConfClass& t) {
    // The new views object becomes the table's domain data, which SrvData and SufData read back.
    Views* views = OsNewOrFatal<Views>(t.GetBlockId());
    t.SetDomainData(views);
}

template <typename Views>
void FreeViews(CTabConfClass& t) {
    // Deletes the object through its own type and clears the pointer, so later rebuilds see null
    // and return early.
    delete static_cast<Views*>(t.DomainData());
    t.SetDomainData(nullptr);
}

// The server table's hooks check kind and TTL, give new rows kind D and the default TTL, load
// rows, clear the table and manage its views.
const CTabClassHooks kSrvHooks = [] {
    CTabClassHooks h{};
    h.validateParam = SrvCheck;
    h.setRowDefaults = SrvDefaults;
    h.deleteAllRows = DeleteAll;
    h.loadRows = LoadChunk;
    h.loadAllRows = LoadAllRows;
    h.afterAlloc = AllocViews<SrvViews>;
    h.beforeFree = FreeViews<SrvViews>;
    return h;
}();

// The domain table has no row-defaults hook, so it uses whatever the generic table provides.
const CTabClassHooks kSufHooks = [] {
    CTabClassHooks h{};
    h.validateParam = SufCheck;
    h.deleteAllRows = DeleteAll;
    h.loadRows = LoadChunk;
    h.loadAllRows = LoadAllRows;
    h.afterAlloc = AllocViews<SufViews>;
    h.beforeFree = FreeViews<SufViews>;
    return h;
}();

// The reverse table keeps no views, so it has no allocation or free hooks.
const CTabClassHooks kRevHooks = [] {
    CTabClassHooks h{};
    h.validateParam = RevCheck;
    h.deleteAllRows = DeleteAll;
    h.loadRows = LoadChunk;
    h.loadAllRows = LoadAllRows;
    return h;
}();

// ---- Row operations shared by the three tables ----

// Fills the first unused row and moves it to its place in the row order.
template <typename Row>
void InsertRow(CTabConfClass& t, const Row& record, int (*compare)(const Row&, const Row&)) {
    // Precondition: count is below the capacity. Each caller checks the kept count against its
    // table's row limit first.
    const uint32_t count = t.KeptCount();
    uint32_t pos = 0;
    while (pos < count && compare(*reinterpret_cast<const Row*>(t.GetRow(pos)), record) < 0) ++pos;
    // The slot at count is the first unused one, because used rows are kept at the front.
    std::memcpy(t.GetRow(count), &record, sizeof record);
    t.MoveRowPointer(count, pos);
    t.SetKeptCount(count + 1);
}

template <typename Row>
int FindIdIn(CTabConfClass& t, uint32_t id, uint32_t* pos, int absent) {
    // Scans only the kept rows, one by one. Callers that only need to know whether an id exists
    // pass -1 as the absent code.
    for (uint32_t i = 0; i < t.KeptCount(); ++i) {
        const uint8_t* r = t.GetRow(i);
        if (r && reinterpret_cast<const Row*>(r)->id == id) {
            if (pos) *pos = i;
            return CFG_SUCCESS;
        }
    }
    return absent;
}

template <typename Row>
int FreeIdIn(CTabConfClass& t, uint32_t maximum, uint32_t* id) {
    // Yields the smallest id from 1 to maximum that no kept row holds; with ids 1, 2 and 4 in use
    // it gives 3. Each candidate rescans the table.
    for (uint32_t candidate = 1; candidate <= maximum; ++candidate)
        if (FindIdIn<Row>(t, candidate, nullptr, -1) != CFG_SUCCESS) {
            *id = candidate;
            return CFG_SUCCESS;
        }
    return CFG_TABLE_FULL;
}

template <typename Row>
int DeleteAtIn(CTabConfClass& t, uint32_t pos, int absent) {
    // A position past the capacity is an index error. A position inside the capacity but past the
    // kept rows, or one holding an unused row, gets the caller's absent code.
    if (pos >= t.GetCapacity()) return CFG_INVALID_INDEX;
    const uint32_t count = t.KeptCount();
    if (count == 0) return CFG_TABLE_EMPTY;
    const uint8_t* r = t.GetRow(pos);
    if (pos >= count || !r || reinterpret_cast<const Row*>(r)->id == 0) return absent;
    // The cleared row is moved to the last kept slot before the count drops, so the used rows stay
    // at the front.
    t.SetRowDefaults(pos);
    t.MoveRowPointer(pos, count - 1);
    t.SetKeptCount(count - 1);
    return CFG_SUCCESS;
}

// Binary search of a name among positions [first, last) of the name order.
bool SearchName(CTabConfClass& t, uint32_t first, uint32_t last, const char* name, uint32_t* pos) {
    // The length of the searched name is capped at the field size, matching how stored names are
    // measured.
    const size_t n = strnlen(name, sizeof(cDnsServerEntry::name));
    while (first < last) {
        // [first, last) must be a single kind block, which CompareSrvName keeps sorted by the same
        // CompareRange used here.
        const uint32_t mid = first + (last - first) / 2;
        const cDnsServerEntry& e = Srv(t.GetRow(mid));
        const int c = CompareRange(e.name, FieldText(e.name).size(), name, n);
        if (c == 0) {
            *pos = mid;
            return true;
        }
        if (c < 0) first = mid + 1;
        else last = mid;
    }
    return false;
}

// Performs the same search over addrOrder. The position it returns indexes addrOrder, not the row
// order.
bool SearchAddr(const SrvViews& v, uint32_t first, uint32_t last, uint32_t addr, uint32_t* pos) {
    while (first < last) {
        const uint32_t mid = first + (last - first) / 2;
        const uint32_t a = Srv(v.addrOrder[mid]).address;
        if (a == addr) {
            *pos = mid;
            return true;
        }
        if (a < addr) first = mid + 1;
        else last = mid;
    }
    return false;
}

bool FindDirectName(CTabConfClass& t, const char* name, uint32_t* pos) {
    const SrvViews* v = SrvData(t);
    if (!v) return false;
    // In row order, direct rows sit at [0, d), reverse rows at [d, d+r) and both-kind rows at
    // [d+r, d+r+dr). Only the D and DR blocks are searched; with d=2, r=1, dr=3 that means
    // positions 0..1 and 3..5.
    const uint32_t d = v->kinds[kDnsDirect], r = v->kinds[kDnsReverse], dr = v->kinds[kDnsBoth];
    return SearchName(t, 0, d, name, pos) || (dr != 0 && SearchName(t, d + r, d + r + dr, name, pos));
}

bool FindReverseAddr(CTabConfClass& t, uint32_t addr, uint32_t* pos) {
    const SrvViews* v = SrvData(t);
    if (!v) return false;
    const uint32_t d = v->kinds[kDnsDirect], r = v->kinds[kDnsReverse], dr = v->kinds[kDnsBoth];
    // Only the R and DR blocks of addrOrder are searched. Their bounds match the row order's,
    // because addrOrder also sorts by kind first.
    return SearchAddr(*v, d, d + r, addr, pos) || SearchAddr(*v, d + r, d + r + dr, addr, pos);
}

// Number of labels of a name.
uint32_t Labels(std::string_view name) {
    // An empty name counts as one label, and "a.b.c" counts as three.
    uint32_t n = 1;
    for (char c : name)
        if (c == '.') ++n;
    return n;
}

}  // namespace

// ---- Kinds ----

int DnsSrvParseKind(const char* text, uint8_t* kind) {
    // Empty text is refused before any keyword lookup is tried.
    if (!text || !kind || !*text) return CFG_INVALID_VALUE;
    const cKeywordRow* row = KwRowByName(text, kKindRows, std::size(kKindRows));
    if (!row) return CFG_INVALID_VALUE;
    *kind = static_cast<uint8_t>(row->key);
    return CFG_SUCCESS;
}

const char* DnsSrvKindName(uint32_t kind) {
    // Any kind above kDnsBoth yields "Unk" without consulting the keyword table.
    return kind > kDnsBoth ? "Unk" : KwShortName(static_cast<int32_t>(kind), kKindRows, std::size(kKindRows));
}

bool DnsSrvKindIsValid(uint32_t kind) { return kind >= kDnsDirect && kind <= kDnsBoth; }

// ---- Orders ----

int DnsCompareDomain(std::string_view x, std::string_view y) {
    const char* a = x.data();
    const char* b = y.data();
    size_t an = x.size(), bn = y.size();
    for (;;) {
        const char* ad = an ? static_cast<const char*>(std::memchr(a, '.', an)) : nullptr;
        const char* bd = bn ? static_cast<const char*>(std::memchr(b, '.', bn)) : nullptr;
        // When neither name has a dot left, the remaining single labels decide.
        if (!ad && !bd) return CompareRange(a, an, b, bn);
        // A name with fewer labels left sorts first, so "com" comes before "a.com".
        if (!ad) return -1;
        if (!bd) return 1;
        // The last labels decide; equal ones are taken off both names.
        size_t al = an, bl = bn;
        while (al > 0 && a[al - 1] != '.') --al;
        while (bl > 0 && b[bl - 1] != '.') --bl;
        const int c = CompareRange(a + al, an - al, b + bl, bn - bl);
        if (c != 0) return c;
        // Drops the compared label and its dot. Both names had a dot here, so al and bl are at
        // least 1. For example, "a.example.com" against "b.example.com" strips "com" and then
        // "example", and "a" against "b" gives -1.
        an = al - 1;
        bn = bl - 1;
    }
}

int DnsCompareSuffix(std::string_view x, std::string_view y) {
    const uint32_t la = Labels(x), lb = Labels(y);
    // Names with more labels sort first, so "a.b.com" (three labels) comes before "x.com" (two).
    if (la != lb) return la > lb ? -1 : 1;
    const char* a = x.data();
    const char* b = y.data();
    size_t an = x.size(), bn = y.size();
    for (;;) {
        size_t al = an, bl = bn;
        while (al > 0 && a[al - 1] != '.') --al;
        while (bl > 0 && b[bl - 1] != '.') --bl;
        const int c = CompareRange(a + al, an - al, b + bl, bn - bl);
        // Because the label counts are equal, al and bl reach 0 together. The first labels then
        // decide, and 0 means the names are equal.
        if (c != 0 || al == 0 || bl == 0) return c;
        an = al - 1;
        bn = bl - 1;
    }
}

// ---- Server table ----

int DnsSrvAdd(const cDnsServerEntry* record) {
    CTabConfClass* t = Table(kDnsSrvTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() >= kDnsSrvRows) return CFG_TABLE_FULL;
    if (!record) return CFG_INVALID_POINTER;
    // Ids run from 1 to kDnsSrvRows; id 0 marks an unused row.
    if (record->id == 0 || record->id > kDnsSrvRows) return CFG_INVALID_INDEX;
    if (FindIdIn<cDnsServerEntry>(*t, record->id, nullptr, -1) == CFG_SUCCESS) return kDnsSrvIdTaken;
    cDnsServerEntry row = *record;
    // Terminates the copied name inside its field before any check reads it.
    row.name[sizeof row.name - 1] = '\0';
    if (!DnsSrvKindIsValid(row.kind) || !ValIsHostName(row.name)) return CFG_INVALID_VALUE;
    uint32_t found = 0;
    // A name clash matters only for kinds that answer by name (D and DR). The search ignores case,
    // so it works before the name is lower-cased.
    if (row.kind != kDnsReverse && FindDirectName(*t, row.name, &found)) return kDnsSrvNameTaken;
    if (!ValIsUnicastIPv4(row.address)) return CFG_OUT_OF_RANGE;
    // An address clash matters only for kinds that answer by address (R and DR).
    if (row.kind != kDnsDirect && FindReverseAddr(*t, row.address, &found)) return kDnsSrvAddrTaken;
    if (row.ttl > kDnsTtlMax) return CFG_OUT_OF_RANGE;
    // Stored names are kept lower-case.
    LowerText(row.name, sizeof row.name);
    InsertRow<cDnsServerEntry>(*t, row, CompareSrvName);
    // The views hold row pointers and kind counts that the insert has just shifted, so they are
    // rebuilt before the table reports the change.
    RebuildSrv(*t);
    t->OnTableChanged();
    return CFG_SUCCESS;
}

int DnsSrvFindId(uint32_t id, uint32_t* pos) {
    CTabConfClass* t = Table(kDnsSrvTable);
    return t ? FindIdIn<cDnsServerEntry>(*t, id, pos, kDnsSrvAbsent) : CFG_TABLE_NOT_PRESENT;
}

int DnsSrvDeleteId(uint32_t id) {
    uint32_t pos = 0;
    const int r = DnsSrvFindId(id, &pos);
    // Looks up the id, then deletes the row at the position found.
    return r != CFG_SUCCESS ? r : DnsSrvDeleteAt(pos);
}

int DnsSrvDeleteAt(uint32_t pos) {
    CTabConfClass* t = Table(kDnsSrvTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    const int r = DeleteAtIn<cDnsServerEntry>(*t, pos, kDnsSrvAbsent);
    if (r != CFG_SUCCESS) return r;
    RebuildSrv(*t);
    t->OnTableChanged();
    return CFG_SUCCESS;
}

int DnsSrvFreeId(uint32_t* id) {
    CTabConfClass* t = Table(kDnsSrvTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (!id) return CFG_INVALID_POINTER;
    return FreeIdIn<cDnsServerEntry>(*t, kDnsSrvRows, id);
}

int DnsSrvCounts(uint32_t* total, uint32_t* direct, uint32_t* reverse, uint32_t* both) {
    CTabConfClass* t = Table(kDnsSrvTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    const SrvViews* v = SrvData(*t);
    // The kind counts come from the views and read 0 whenever the views are absent.
    if (total) *total = t->KeptCount();
    if (direct) *direct = v ? v->kinds[kDnsDirect] : 0;
    if (reverse) *reverse = v ? v->kinds[kDnsReverse] : 0;
    if (both) *both = v ? v->kinds[kDnsBoth] : 0;
    return CFG_SUCCESS;
}

// Returns 1 or 0 rather than a CFG code; *pos is the row-order position of the match.
int DnsSrvFindName(const char* name, uint32_t* addr, uint32_t* ttl, uint32_t* pos) {
    CTabConfClass* t = Table(kDnsSrvTable);
    uint32_t found = 0;
    if (!t || !name || !FindDirectName(*t, name, &found)) return 0;
    const cDnsServerEntry& e = Srv(t->GetRow(found));
    if (addr) *addr = e.address;
    if (ttl) *ttl = e.ttl;
    if (pos) *pos = found;
    return 1;
}

// found indexes addrOrder. The name buffer receives up to sizeof e.name bytes, so it must be at
// least that large.
int DnsSrvFindAddr(uint32_t addr, char* name, uint32_t* ttl, uint32_t* id) {
    CTabConfClass* t = Table(kDnsSrvTable);
    uint32_t found = 0;
    if (!t || !FindReverseAddr(*t, addr, &found)) return 0;
    const cDnsServerEntry& e = Srv(SrvData(*t)->addrOrder[found]);
    if (name) FieldCopy(name, sizeof e.name, e.name);
    if (ttl) *ttl = e.ttl;
    if (id) *id = e.id;
    return 1;
}

// Row order here means by kind, then by name.
const cDnsServerEntry* DnsSrvAtNameOrder(uint32_t pos) {
    CTabConfClass* t = Table(kDnsSrvTable);
    if (!t || pos >= t->KeptCount()) return nullptr;
    return reinterpret_cast<const cDnsServerEntry*>(t->GetRow(pos));
}

const cDnsServerEntry* DnsSrvAtAddrOrder(uint32_t pos) {
    CTabConfClass* t = Table(kDnsSrvTable);
    if (!t || pos >= t->KeptCount() || !SrvData(*t)) return nullptr;
    return reinterpret_cast<const cDnsServerEntry*>(SrvData(*t)->addrOrder[pos]);
}

const cDnsServerEntry* DnsSrvAtDomainOrder(uint32_t pos) {
    CTabConfClass* t = Table(kDnsSrvTable);
    if (!t || pos >= t->KeptCount() || !SrvData(*t)) return nullptr;
    return reinterpret_cast<const cDnsServerEntry*>(SrvData(*t)->domainOrder[pos]);
}

int DnsSrvDeleteAll() {
    CTabConfClass* t = Table(kDnsSrvTable);
    return t ? DeleteAll(*t) : CFG_TABLE_NOT_PRESENT;
}

// ---- Resolver domain table ----

int DnsSufAdd(const cDnsSuffixEntry* record) {
    CTabConfClass* t = Table(kDnsSufTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() >= kDnsSufRows) return CFG_TABLE_FULL;
    if (!record) return CFG_INVALID_POINTER;
    if (record->id == 0 || record->id > kDnsSufRows) return CFG_INVALID_INDEX;
    if (FindIdIn<cDnsSuffixEntry>(*t, record->id, nullptr, -1) == CFG_SUCCESS) return kDnsSufIdTaken;
    cDnsSuffixEntry row = *record;
    row.suffix[sizeof row.suffix - 1] = '\0';
    // The suffix must be a valid host name and must not begin with a dot.
    if (!ValIsHostName(row.suffix) || row.suffix[0] == '.') return CFG_INVALID_VALUE;
    uint32_t found = 0;
    // Duplicates are detected without regard to case, through DnsSufFindName.
    if (DnsSufFindName(row.suffix, &found) == CFG_SUCCESS) return kDnsSufNameTaken;
    // A value of 0 leaves that server slot empty; any other value must be a unicast IPv4 address.
    if ((row.primary != 0 && !ValIsUnicastIPv4(row.primary)) ||
        (row.secondary != 0 && !ValIsUnicastIPv4(row.secondary)))
        return CFG_OUT_OF_RANGE;
    LowerText(row.suffix, sizeof row.suffix);
    InsertRow<cDnsSuffixEntry>(*t, row, CompareSufName);
    RebuildSuf(*t);
    t->OnTableChanged();
    return CFG_SUCCESS;
}

// Binary search over the row order, which CompareSufName keeps sorted by CompareRange. Yields
// kDnsSufAbsent for a null name or no match.
int DnsSufFindName(const char* name, uint32_t* pos) {
    CTabConfClass* t = Table(kDnsSufTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (!name) return kDnsSufAbsent;
    const size_t n = strnlen(name, sizeof(cDnsSuffixEntry::suffix));
    uint32_t first = 0, last = t->KeptCount();
    while (first < last) {
        const uint32_t mid = first + (last - first) / 2;
        const cDnsSuffixEntry& e = Suf(t->GetRow(mid));
        const int c = CompareRange(e.suffix, FieldText(e.suffix).size(), name, n);
        if (c == 0) {
            if (pos) *pos = mid;
            return CFG_SUCCESS;
        }
        if (c < 0) first = mid + 1;
        else last = mid;
    }
    return kDnsSufAbsent;
}

int DnsSufFindId(uint32_t id, uint32_t* pos) {
    CTabConfClass* t = Table(kDnsSufTable);
    return t ? FindIdIn<cDnsSuffixEntry>(*t, id, pos, kDnsSufAbsent) : CFG_TABLE_NOT_PRESENT;
}

int DnsSufDeleteId(uint32_t id) {
    uint32_t pos = 0;
    const int r = DnsSufFindId(id, &pos);
    return r != CFG_SUCCESS ? r : DnsSufDeleteAt(pos);
}

int DnsSufDeleteAt(uint32_t pos) {
    CTabConfClass* t = Table(kDnsSufTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    const int r = DeleteAtIn<cDnsSuffixEntry>(*t, pos, kDnsSufAbsent);
    if (r != CFG_SUCCESS) return r;
    RebuildSuf(*t);
    t->OnTableChanged();
    return CFG_SUCCESS;
}

int DnsSufFreeId(uint32_t* id) {
    CTabConfClass* t = Table(kDnsSufTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (!id) return CFG_INVALID_POINTER;
    return FreeIdIn<cDnsSuffixEntry>(*t, kDnsSufRows, id);
}

int DnsSufCount(uint32_t* count) {
    CTabConfClass* t = Table(kDnsSufTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (!count) return CFG_INVALID_POINTER;
    *count = t->KeptCount();
    return CFG_SUCCESS;
}

const cDnsSuffixEntry* DnsSufAtNameOrder(uint32_t pos) {
    CTabConfClass* t = Table(kDnsSufTable);
    if (!t || pos >= t->KeptCount()) return nullptr;
    return reinterpret_cast<const cDnsSuffixEntry*>(t->GetRow(pos));
}

const cDnsSuffixEntry* DnsSufAtDomainOrder(uint32_t pos) {
    CTabConfClass* t = Table(kDnsSufTable);
    if (!t || pos >= t->KeptCount() || !SufData(*t)) return nullptr;
    return reinterpret_cast<const cDnsSuffixEntry*>(SufData(*t)->domainOrder[pos]);
}

// Entries are tried in domain order, most labels first, so "a.example.com" is tried before
// "example.com". Returns 1 at the first entry that fits, or 0 once the order runs out.
int DnsSufMatch(const char* name, uint32_t* primary, uint32_t* secondary, uint32_t* id) {
    if (!name) return 0;
    for (uint32_t pos = 0;; ++pos) {
        const cDnsSuffixEntry* e = DnsSufAtDomainOrder(pos);
        if (!e) return 0;
        // The buffer is one byte larger than the field and zeroed, so the copied suffix is
        // terminated even when the field is full.
        char suffix[sizeof e->suffix + 1] = {};
        const std::string_view stored = FieldText(e->suffix);
        std::memcpy(suffix, stored.data(), stored.size());
        // The first occurrence of the entry in the name must begin the name
        // or a label; a later occurrence does not count.
        const char* at = TxtFindNoCase(name, suffix);
        if (!at || (at != name && at[-1] != '.')) continue;
        if (primary) *primary = e->primary;
        if (secondary) *secondary = e->secondary;
        if (id) *id = e->id;
        return 1;
    }
}

int DnsSufDeleteAll() {
    CTabConfClass* t = Table(kDnsSufTable);
    return t ? DeleteAll(*t) : CFG_TABLE_NOT_PRESENT;
}

// ---- Resolver reverse table ----

int DnsRevAdd(const cDnsReverseEntry* record) {
    CTabConfClass* t = Table(kDnsRevTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (t->KeptCount() >= kDnsRevRows) return CFG_TABLE_FULL;
    if (!record) return CFG_INVALID_POINTER;
    if (record->id == 0 || record->id > kDnsRevRows) return CFG_INVALID_INDEX;
    if (FindIdIn<cDnsReverseEntry>(*t, record->id, nullptr, -1) == CFG_SUCCESS) return kDnsRevIdTaken;
    // The network must be a unicast IPv4 address and the mask a valid netmask.
    if (!ValIsUnicastIPv4(record->net) || !ValIsNetmask(record->mask)) return CFG_OUT_OF_RANGE;
    if ((record->net & ~record->mask) != 0) return CFG_CONFLICTING_VALUE;
    if (DnsRevFindNet(record->net, record->mask, nullptr) == CFG_SUCCESS) return kDnsRevNetTaken;
    // No views exist for this table, so nothing is rebuilt after the insert.
    InsertRow<cDnsReverseEntry>(*t, *record, CompareRev);
    t->OnTableChanged();
    return CFG_SUCCESS;
}

int DnsRevFindId(uint32_t id, uint32_t* pos) {
    CTabConfClass* t = Table(kDnsRevTable);
    return t ? FindIdIn<cDnsReverseEntry>(*t, id, pos, kDnsRevAbsent) : CFG_TABLE_NOT_PRESENT;
}

// Finds only an exact match of network and mask in CompareRev order; an address merely contained
// in an entry's network is not found here.
int DnsRevFindNet(uint32_t net, uint32_t mask, uint32_t* pos) {
    CTabConfClass* t = Table(kDnsRevTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    cDnsReverseEntry key{};
    key.net = net;
    key.mask = mask;
    uint32_t first = 0, last = t->KeptCount();
    while (first < last) {
        const uint32_t mid = first + (last - first) / 2;
        const int c = CompareRev(Rev(t->GetRow(mid)), key);
        if (c == 0) {
            if (pos) *pos = mid;
            return CFG_SUCCESS;
        }
        if (c < 0) first = mid + 1;
        else last = mid;
    }
    return kDnsRevAbsent;
}

int DnsRevDeleteId(uint32_t id) {
    uint32_t pos = 0;
    const int r = DnsRevFindId(id, &pos);
    return r != CFG_SUCCESS ? r : DnsRevDeleteAt(pos);
}

int DnsRevDeleteAt(uint32_t pos) {
    CTabConfClass* t = Table(kDnsRevTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    const int r = DeleteAtIn<cDnsReverseEntry>(*t, pos, kDnsRevAbsent);
    // Nothing is rebuilt on success; only the change is reported.
    if (r == CFG_SUCCESS) t->OnTableChanged();
    return r;
}

int DnsRevFreeId(uint32_t* id) {
    CTabConfClass* t = Table(kDnsRevTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    if (!id) return CFG_INVALID_POINTER;
    return FreeIdIn<cDnsReverseEntry>(*t, kDnsRevRows, id);
}

int DnsRevCount(uint32_t* count) {
    CTabConfClass* t = Table(kDnsRevTable);
    if (!t) return CFG_TABLE_NOT_PRESENT;
    // Unlike DnsSufCount, a null count pointer is allowed here and simply skipped.
    if (count) *count = t->KeptCount();
    return CFG_SUCCESS;
}

const cDnsReverseEntry* DnsRevAtOrder(uint32_t pos) {
    CTabConfClass* t = Table(kDnsRevTable);
    if (!t || pos >= t->KeptCount()) return nullptr;
    return reinterpret_cast<const cDnsReverseEntry*>(t->GetRow(pos));
}

int DnsRevMatch(uint32_t addr, uint32_t* primary, uint32_t* secondary, uint32_t* id) {
    for (uint32_t pos = 0;; ++pos) {
        const cDnsReverseEntry* e = DnsRevAtOrder(pos);
        if (!e) return 0;
        if ((addr & e->mask) != e->net) continue;
        if (primary) *primary = e->primary;
        if (secondary) *secondary = e->secondary;
        if (id) *id = e->id;
        return 1;
    }
}

int DnsRevDeleteAll() {
    CTabConfClass* t = Table(kDnsRevTable);
    return t ? DeleteAll(*t) : CFG_TABLE_NOT_PRESENT;
}

// The hook sets are static objects, so the pointers registered here remain valid for the program's
// lifetime.
void DnsRegisterTableHooks() {
    TabRegisterClassHooks(kDnsSrvTable, &kSrvHooks);
    TabRegisterClassHooks(kDnsSufTable, &kSufHooks);
    TabRegisterClassHooks(kDnsRevTable, &kRevHooks);
}
