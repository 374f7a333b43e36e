// The CTI cluster table (4146): row defaults, value checks, the name index,
// the reference counts, the conflict test of main numbers and the cluster
// services; and the saved state of the three compiled telephony tables.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/lb_flow_tables.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/cti_clus_internal.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_neighbours.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/pseudo_ports.h"
#include "lists/list_service.h"

namespace {

// The table and the upper bound that the kClusParamLcsg check uses.
constexpr uint32_t kLcsGroupTable = 4164;
constexpr uint32_t kLcsGroupMax = 32;
// The group and routing tables, whose compiled state is saved and restored next to the cluster
// table's.
constexpr uint32_t kGroupTable = 4148;
constexpr uint32_t kRoutingTable = 4149;
// Returned when a description is longer than kCtiClusDescrMax.
constexpr CfgError kDescrTooLong = static_cast<CfgError>(28);
// Reference counts stop at this value instead of wrapping.
constexpr uint16_t kRefCountMax = 0xFFFF;
// The yield period of the number-table scan in CtiClusFindNumConflictIn.
constexpr uint32_t kYieldPeriod = 50;

// Words refused as cluster names, compared without regard to case.
constexpr const char* kReservedNames[] = {"NONE", "A", "ALL", "PBX"};

// Codes and names of the cpo, pc and busy-on-max options; the parse and name functions share this
// table.
constexpr cCodeTableRow kDirectionRows[] = {
    {0, nullptr, "NO"}, {1, nullptr, "IN"}, {2, nullptr, "OUT"}, {3, nullptr, "BID"}};
// Codes and names of the sg-in option.
constexpr cCodeTableRow kSgInRows[] = {{0, "*", "*"}, {1, "#", "#"}, {2, "USER", "USER"}};

// The ids of the used clusters ordered by (name without regard to case, id).
uint16_t g_nameIndex[kCtiClusMax + 1] = {};
// The number of valid entries at the front of g_nameIndex; the slots past it hold 0.
uint32_t g_nameCount = 0;

CTabConfClass* ClusTable() { return dynamic_cast<CTabConfClass*>(TabGet(kCtiClusTable)); }

// Rows are indexed by cluster id. Null is returned past the last id or when the record size
// differs from cCtiClusRecord.
cCtiClusRecord* Record(CTabConfClass& table, uint32_t id) {
    if (id > kCtiClusMax || table.GetRecordSize() != sizeof(cCtiClusRecord)) return nullptr;
    return reinterpret_cast<cCtiClusRecord*>(table.GetRow(id));
}

// Id 0, and any row whose used flag is not 1, give null.
cCtiClusRecord* UsedRecord(CTabConfClass& table, uint32_t id) {
    cCtiClusRecord* record = id >= 1 ? Record(table, id) : nullptr;
    return record && record->used == 1 ? record : nullptr;
}

// A name field as a terminated text.
struct cName {
    // One byte longer than the longest name, so the text is always terminated.
    char text[kCtiClusNameMax + 1] = {};
    // A full field has no terminator of its own, so at most kCtiClusNameMax bytes are copied.
    explicit cName(const char (&field)[9]) { std::memcpy(text, field, strnlen(field, kCtiClusNameMax)); }
};

// Orders an index entry against (name, otherId): first by name without regard to case, then by id.
// A missing record compares as an empty name.
int CompareEntry(CTabConfClass& table, uint16_t id, const char* name, uint32_t otherId) {
    const cCtiClusRecord* record = Record(table, id);
    const int byName = TxtCompareNoCase(record ? cName(record->name).text : "", name);
    if (byName != 0) return byName;
    return id < otherId ? -1 : id > otherId ? 1 : 0;
}

// Position of the first entry not less than (name, id).
uint32_t LowerBound(CTabConfClass& table, const char* name, uint32_t id) {
    // Example: with entries (ALPHA,3), (beta,1), (BETA,5), the pair (beta, 0) gives 1 and (beta,
    // 4) gives 2.
    uint32_t low = 0, high = g_nameCount;
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        if (CompareEntry(table, g_nameIndex[middle], name, id) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void IndexInsert(CTabConfClass& table, uint32_t id) {
    const cCtiClusRecord* record = Record(table, id);
    // An id already in the index is not added twice; a linear scan finds it.
    if (!record || g_nameCount > kCtiClusMax) return;
    for (uint32_t i = 0; i < g_nameCount; ++i)
        if (g_nameIndex[i] == id) return;
    const uint32_t at = LowerBound(table, cName(record->name).text, id);
    // The tail shifts up one slot to open the position, so the index keeps its (name, id) order.
    std::memmove(g_nameIndex + at + 1, g_nameIndex + at, (g_nameCount - at) * sizeof g_nameIndex[0]);
    g_nameIndex[at] = static_cast<uint16_t>(id);
    ++g_nameCount;
}

// Removes the entry (name, id); an entry not found by its name is looked
// for by its id, so that no stale entry stays.
void IndexRemove(CTabConfClass& table, uint32_t id, const char* name) {
    // The name must be the one the entry was inserted under, because the record may already hold a
    // different name.
    uint32_t at = LowerBound(table, name, id);
    if (at >= g_nameCount || g_nameIndex[at] != id) {
        // If the entry is not at the lower bound, it is searched for by id through the whole
        // index.
        at = 0;
        while (at < g_nameCount && g_nameIndex[at] != id) ++at;
        if (at >= g_nameCount) return;
    }
    std::memmove(g_nameIndex + at, g_nameIndex + at + 1, (g_nameCount - at - 1) * sizeof g_nameIndex[0]);
    // The freed last slot is set to 0.
    g_nameIndex[--g_nameCount] = 0;
}

void RebuildNameIndex(CTabConfClass& table) {
    std::memset(g_nameIndex, 0, sizeof g_nameIndex);
    g_nameCount = 0;
    // Ids are collected in increasing order. The stable sort by name alone keeps equal names in id
    // order, which matches CompareEntry.
    for (uint32_t id = 1; id <= kCtiClusMax; ++id)
        if (UsedRecord(table, id)) g_nameIndex[g_nameCount++] = static_cast<uint16_t>(id);
    std::stable_sort(g_nameIndex, g_nameIndex + g_nameCount, [&table](uint16_t a, uint16_t b) {
        return TxtCompareNoCase(cName(Record(table, a)->name).text, cName(Record(table, b)->name).text) < 0;
    });
}

void InitRecord(cCtiClusRecord& record) {
    record = cCtiClusRecord{};
    record.num.InitStar();
    // The rewrite number starts as "*", with its ton and npi then set to 0 and 1. The address-book
    // number starts as the any number.
    record.numInRewrite.InitStar();
    record.numInRewrite.ton = 0;
    record.numInRewrite.npi = 1;
    record.addrbookNum.InitAny();
}

// ---- Number tests ----

bool DigitsAre(const cPartyNumber& n, const char* text) {
    // The digits must be terminated inside the field before strcmp may read them.
    return strnlen(n.digits, sizeof n.digits) < sizeof n.digits && std::strcmp(n.digits, text) == 0;
}
bool AttrsAny(const cPartyNumber& n) { return n.ton == kNumCodeAny && n.npi == kNumCodeAny; }
// With flag 1, "_" also counts as a star.
bool StarDigits(const cPartyNumber& n, int flag) {
    return DigitsAre(n, "*") || (flag == 1 && DigitsAre(n, "_"));
}

// Attribute bytes and digits: the fields of two numbers that a conflict
// test compares.
bool NumbersOverlap(const cPartyNumber& a, const cPartyNumber& b) {
    // Byte-equal numbers overlap at once; otherwise the digits are copied into terminated buffers
    // for the pattern test.
    if (a.CompareRaw(b) == 0) return true;
    char x[sizeof a.digits + 1] = {}, y[sizeof b.digits + 1] = {};
    std::memcpy(x, a.digits, strnlen(a.digits, sizeof a.digits));
    std::memcpy(y, b.digits, strnlen(b.digits, sizeof b.digits));
    // A nonzero result from ValComparePatternsTail ends the test with no overlap.
    if (ValComparePatternsTail(x, y) != 0) return false;
    // Once the digits match, kNumCodeAny in the ton or npi of either number is enough; otherwise
    // both attributes must be equal.
    return a.ton == kNumCodeAny || b.ton == kNumCodeAny || a.npi == kNumCodeAny || b.npi == kNumCodeAny ||
           (a.ton == b.ton && a.npi == b.npi);
}

// Reads up to four bytes into a zeroed value; shorter data fills only its first bytes.
uint32_t NumericValue(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, std::min<uint32_t>(length, sizeof value));
    return value;
}

// The value of a field as a whole field image.
template <typename T>
T FieldValue(const void* data, uint32_t length) {
    // Works like NumericValue for a whole structure: bytes past the given length stay zero.
    T value{};
    std::memcpy(&value, data, std::min<uint32_t>(length, sizeof value));
    return value;
}

CfgError CheckMainNumber(CTabConfClass& table, uint32_t id, cCtiClusRecord& record, void* data, uint32_t length) {
    // The last digit byte is forced to 0 so the digits are always terminated.
    cPartyNumber num = FieldValue<cPartyNumber>(data, length);
    num.digits[sizeof num.digits - 1] = 0;
    // An unchanged number passes without any test, even one the tests below would refuse.
    if (num.CompareRaw(record.num) == 0) return CFG_SUCCESS;
    if (!KwIsValidTon(num.ton) || !KwIsValidNpi(num.npi)) return CFG_INVALID_VALUE;
    const size_t digits = std::strlen(num.digits);
    if (digits < 1 || digits > 20) return CFG_INVALID_LENGTH;
    if (!ValIsNumberWildcard(num.digits, false, true)) return CFG_INVALID_VALUE;
    // "*", "_" and "#" are allowed only when both attributes are kNumCodeAny.
    if ((StarDigits(num, 1) || DigitsAre(num, "#")) && !AttrsAny(num)) return CFG_INVALID_VALUE;
    // Those three never conflict, so only other numbers go through the conflict test.
    if (!StarDigits(num, 1) && !DigitsAre(num, "#")) {
        uint32_t cluster = 0, where = 0, row = 0;
        const CfgError conflict = CtiClusFindNumConflictIn(table, id, num, &cluster, &where, &row);
        // If the buffer has room for two words, the conflicting cluster and table are written back
        // into the caller's data.
        if (conflict == CFG_CONFLICTING_VALUE && length >= 2 * sizeof(uint32_t)) {
            std::memcpy(data, &cluster, sizeof cluster);
            std::memcpy(static_cast<uint8_t*>(data) + sizeof cluster, &where, sizeof where);
        }
        if (conflict != CFG_SUCCESS) return conflict;
    }
    // The record's main number is set here, during the check. The cluster number list is then
    // rebuilt, and its result becomes the result of the check.
    record.num = num;
    table.OnParamChanged(id, kClusParamNum);
    return static_cast<CfgError>(ListBuildClusterNumbers());
}

CfgError CheckRewrite(cCtiClusRecord& record, void* data, uint32_t length) {
    cPartyNumberFull value = FieldValue<cPartyNumberFull>(data, length);
    // Only a full-length value can equal the stored one byte for byte and pass unchecked.
    if (length >= sizeof value && std::memcmp(&value, &record.numInRewrite, sizeof value) == 0) return CFG_SUCCESS;
    if (!KwIsValidTon(value.ton) || !KwIsValidNpi(value.npi) || !KwIsValidPresentation(value.presentation) ||
        !KwIsValidScreening(value.screening))
        return CFG_INVALID_VALUE;
    // A presentation of kNumCodeMissing sets screening to kNumCodeAny in the caller's buffer, when
    // the buffer reaches that field; the tests above used the values as given.
    if (value.presentation == kNumCodeMissing && length > offsetof(cPartyNumberFull, screening))
        static_cast<cPartyNumberFull*>(data)->screening = kNumCodeAny;
    const size_t digits = strnlen(value.digits, sizeof value.digits);
    // The number must have 1 to 20 digits.
    if (digits < 1 || digits > 20) return CFG_INVALID_LENGTH;
    char text[sizeof value.digits + 1] = {};
    std::memcpy(text, value.digits, digits);
    return ValIsNumberWildcard(text, false, false) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError CheckParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // Row 0 and rows past kCtiClusMax are refused before the data is read.
    if (row == 0 || row > kCtiClusMax) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    cCtiClusRecord* record = Record(table, row);
    if (!record) return CFG_INVALID_INDEX;
    // Each numeric parameter is read as at most four bytes; the structured ones read their own
    // images below.
    const uint32_t value = NumericValue(data, *length);
    switch (paramId) {
    case kClusParamUsed:
        if (value > 1) return CFG_INVALID_VALUE;
        // Turning a row on puts it into the name index under the name it holds now.
        if (value == 1 && record->used != 1) {
            IndexInsert(table, row);
        } else if (value == 0 && record->used == 1) {
            // A cluster that is still referenced cannot be turned off. Otherwise its additional
            // numbers are deleted and its index entry is removed.
            if (record->refCount != 0) return kCtiClusInUse;
            CtiClusNumDeleteCluster(row);
            IndexRemove(table, row, cName(record->name).text);
        }
        return CFG_SUCCESS;
    case kClusParamRefCount:
        return CFG_SUCCESS;
    case kClusParamName: {
        char name[sizeof record->name + 1] = {};
        // At most the field's bytes are copied into a terminated buffer, so a longer value is cut
        // to the field size before the check.
        std::memcpy(name, data, std::min<uint32_t>(*length, sizeof record->name));
        if (const int r = CtiClusCheckName(name); r != 0) return static_cast<CfgError>(r);
        const cName old(record->name);
        // The same name, with no extra bytes, is accepted without change.
        if (std::strcmp(old.text, name) == 0 && *length <= sizeof record->name) return CFG_SUCCESS;
        const bool indexed = record->used == 1;
        // The entry leaves the index under the old name and comes back under the new one, so the
        // index stays ordered.
        if (indexed) IndexRemove(table, row, old.text);
        std::memset(record->name, 0, sizeof record->name);
        // The new name is written into the record here, and the change is reported.
        std::memcpy(record->name, name, strnlen(name, kCtiClusNameMax));
        if (indexed) IndexInsert(table, row);
        table.OnParamChanged(row, kClusParamName);
        return CFG_SUCCESS;
    }
    case kClusParamDescr: {
        const char* text = static_cast<const char*>(data);
        // The length is counted only within both the given length and the field.
        const size_t n = strnlen(text, std::min<uint32_t>(*length, sizeof record->descr));
        if (n > kCtiClusDescrMax) return kDescrTooLong;
        // Only printable characters from 32 to 126 are allowed.
        for (size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(text[i]) < 32 || static_cast<unsigned char>(text[i]) > 126)
                return CFG_OUT_OF_RANGE;
        return CFG_SUCCESS;
    }
    case kClusParamNum: return CheckMainNumber(table, row, *record, data, *length);
    case kClusParamNumInRewrite: return CheckRewrite(*record, data, *length);
    case kClusParamClipRule:
    // Clip rule and ss take 0 or 1; rg-in takes the same values but returns a different error.
    case kClusParamSs: return value <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kClusParamRgIn: return value <= 1 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kClusParamBusyOnMax:
    case kClusParamCpo:
    // Busy-on-max, cpo and pc take 0 to 3, and sg-in takes 0 to 2. These are the same bounds as
    // the CtiClusIsValid functions.
    case kClusParamPc: return value <= 3 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kClusParamSgIn: return value <= 2 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kClusParamLcsg:
        // The current group and 0 pass without a lookup. Any other value must be at most
        // kLcsGroupMax and name a row that exists.
        if (value == record->lcsGroup || value == 0) return CFG_SUCCESS;
        if (value > kLcsGroupMax) return CFG_OUT_OF_RANGE;
        return TabRowExists(kLcsGroupTable, value) ? CFG_SUCCESS : kCtiRecordMissing;
    case kClusParamAddrBookNum: {
        cPartyNumber number = FieldValue<cPartyNumber>(data, *length);
        // An unchanged number passes; otherwise it is terminated and checked by
        // UserCheckNumberText, whose code is returned.
        if (number.CompareRaw(record->addrbookNum) == 0) return CFG_SUCCESS;
        number.digits[sizeof number.digits - 1] = 0;
        return static_cast<CfgError>(UserCheckNumberText(&number));
    }
    // Parameters not listed accept any value.
    default: return CFG_SUCCESS;
    }
}

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    cCtiClusRecord* record = Record(table, row);
    if (!record) return CFG_INVALID_INDEX;
    InitRecord(*record);
    return CFG_SUCCESS;
}

CfgError AfterLoad(CTabConfClass& table) {
    RebuildNameIndex(table);
    return CFG_SUCCESS;
}

// The compile step: nothing is derived here; the stamp moves.
void Compile(CTabConfClass& table) {
    // Clears the runtime state, then touches the table.
    table.SetRuntimeState(nullptr);
    table.Touch();
}

// A new table has no used cluster.
void AfterAlloc(CTabConfClass&) {
    // Without this, the index would still list the ids of the previous table.
    std::memset(g_nameIndex, 0, sizeof g_nameIndex);
    g_nameCount = 0;
}

constexpr CTabClassHooks kClusHooks = [] {
    CTabClassHooks h{};
    h.validateParam = CheckParam;
    h.setRowDefaults = SetRowDefaults;
    h.afterLoad = AfterLoad;
    h.onTableChanged = Compile;
    // The change hook and the rebuild hook run the same step.
    h.rebuild = Compile;
    h.afterAlloc = AfterAlloc;
    return h;
}();

// The cluster, group and routing tables share these two helpers; a missing table gives
// CFG_TABLE_NOT_PRESENT.
CfgError SaveStateOf(uint32_t tableId, uint8_t* state) {
    CTabConfClass* table = dynamic_cast<CTabConfClass*>(TabGet(tableId));
    if (!table) return CFG_TABLE_NOT_PRESENT;
    return IpCompiledGetState(*table, state);
}

CfgError RestoreStateOf(uint32_t tableId, const uint8_t* state) {
    CTabConfClass* table = dynamic_cast<CTabConfClass*>(TabGet(tableId));
    if (!table) return CFG_TABLE_NOT_PRESENT;
    return IpCompiledSetState(*table, state);
}

}  // namespace

// Callers' state buffers are sized kCtiTableStateSize, so they must hold one record of the
// IpCompiled state calls.
static_assert(kCtiTableStateSize == kIpCompiledStateRecordSize);

void CtiClusRegisterTableHooks() {
    TabRegisterClassHooks(kCtiClusTable, &kClusHooks);
    // The number table's hooks register together with this table's hooks.
    CtiClusNumRegisterTableHooks();
}

CfgError CtiClusFindNumConflictIn(CTabConfClass& table, uint32_t id, const cPartyNumber& number,
                                  uint32_t* cluster, uint32_t* where, uint32_t* row) {
    // The outputs are zeroed first.
    if (cluster) *cluster = 0;
    if (where) *where = 0;
    if (row) *row = 0;
    // The any number, "*" and "_" never conflict. A "#" is tested here, though CheckMainNumber
    // never passes one in.
    if ((AttrsAny(number) && number.digits[0] == 0) || StarDigits(number, 1)) return CFG_SUCCESS;
    for (uint32_t other = 1; other <= kCtiClusMax; ++other) {
        if (other == id) continue;
        const cCtiClusRecord* record = UsedRecord(table, other);
        if (!record) continue;
        const cPartyNumber& num = record->num;
        // Main numbers of other clusters that are the any number, "*", "_" or "#" are skipped.
        if ((AttrsAny(num) && num.digits[0] == 0) || StarDigits(num, 1) || DigitsAre(num, "#")) continue;
        if (NumbersOverlap(number, num)) {
            if (cluster) *cluster = other;
            if (where) *where = kCtiClusTable;
            return CFG_CONFLICTING_VALUE;
        }
    }
    // Every row up to the capacity is scanned, not only the kept ones, and each is tested by its
    // used flag. Rows of the cluster being checked are skipped.
    const uint32_t capacity = std::min(TabCapacity(kCtiClusNumTable), kCtiClusNumRows);
    // A number table with another record layout is not searched.
    if (TabRecordSize(kCtiClusNumTable) != sizeof(cCtiClusNumRecord)) return CFG_SUCCESS;
    cYieldCounter yield(kYieldPeriod);
    for (uint32_t r = 0; r < capacity; ++r) {
        const auto* item = reinterpret_cast<const cCtiClusNumRecord*>(TabGetRow(kCtiClusNumTable, r));
        if (!item || item->used != 1 || item->clusterId == 0 || item->clusterId == id) continue;
        // The yield counter ticks only for rows that are actually tested.
        yield.Tick();
        if (AttrsAny(item->number) && item->number.digits[0] == 0) continue;
        if (NumbersOverlap(number, item->number)) {
            // A conflict found in the number table also reports its row.
            if (cluster) *cluster = item->clusterId;
            if (where) *where = kCtiClusNumTable;
            if (row) *row = r;
            return CFG_CONFLICTING_VALUE;
        }
    }
    return CFG_SUCCESS;
}

bool CtiClusNumbersOverlap(const cPartyNumber& a, const cPartyNumber& b) { return NumbersOverlap(a, b); }

bool CtiClusNumberIsAnyStarOrHash(const cPartyNumber& n) {
    return (AttrsAny(n) && n.digits[0] == 0) || StarDigits(n, 1) || DigitsAre(n, "#");
}

// ---- Names ----

int CtiClusCheckName(const char* name) {
    // A name has 1 to kCtiClusNameMax characters: letters, digits, '_' and ':'. Reserved words and
    // the short or long pseudo-port keywords are refused without regard to case.
    if (!name || name[0] == 0) return CFG_INVALID_VALUE;
    const size_t n = strnlen(name, kCtiClusNameMax + 1);
    if (n > kCtiClusNameMax) return CFG_INVALID_LENGTH;
    bool allDigits = true;
    for (size_t i = 0; i < n; ++i) {
        const char c = name[i];
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && c != '_' && c != ':')
            return CFG_OUT_OF_RANGE;
        allDigits = allDigits && digit;
    }
    for (const char* reserved : kReservedNames)
        if (TxtEqualNoCase(name, reserved)) return CFG_OUT_OF_RANGE;
    for (const cKeywordRow& row : kCtiPseudoPortRows)
        if (TxtEqualNoCase(name, row.shortKeyword) || TxtEqualNoCase(name, row.longKeyword)) return CFG_OUT_OF_RANGE;
    // An all-digit name of up to three characters is refused: "123" and "7" fail, while "1234"
    // passes.
    if (allDigits && n <= 3) return CFG_OUT_OF_RANGE;
    // "G" or "g" followed by one or two digits is refused: "G1" and "g12" fail, while "G123" and
    // "GA" pass.
    if ((name[0] == 'G' || name[0] == 'g') && (n == 2 || n == 3)) {
        bool digits = true;
        for (size_t i = 1; i < n; ++i) digits = digits && name[i] >= '0' && name[i] <= '9';
        if (digits) return CFG_OUT_OF_RANGE;
    }
    return CFG_SUCCESS;
}

// Performs the same check under a second name.
int CtiClusCheckNameW(const char* name) { return CtiClusCheckName(name); }

bool CtiClusFindByName(const char* name, uint16_t* clusterId) {
    CTabConfClass* table = ClusTable();
    if (!table || !name) return false;
    // The name index first; what it answers is checked against the row, and
    // a name it does not know is looked for in every row.
    const uint32_t at = LowerBound(*table, name, 0);
    // Id 0 sorts before every real id, so the lower bound lands on the first entry with this name.
    // That entry counts only if its row is still used and holds the name.
    if (at < g_nameCount) {
        const cCtiClusRecord* record = UsedRecord(*table, g_nameIndex[at]);
        if (record && TxtEqualNoCase(cName(record->name).text, name)) {
            if (clusterId) *clusterId = g_nameIndex[at];
            return true;
        }
    }
    for (uint32_t id = 1; id <= kCtiClusMax; ++id) {
        const cCtiClusRecord* record = UsedRecord(*table, id);
        if (record && TxtEqualNoCase(cName(record->name).text, name)) {
            if (clusterId) *clusterId = static_cast<uint16_t>(id);
            return true;
        }
    }
    return false;
}

CfgError CtiClusAdd(const char* name, uint16_t* clusterId) {
    CTabConfClass* table = ClusTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (const int r = CtiClusCheckName(name); r != 0) return static_cast<CfgError>(r);
    // Names are unique without regard to case.
    if (CtiClusFindByName(name, nullptr)) return kCtiRecordExists;
    // Takes the lowest id whose row exists and is not used.
    uint32_t id = 1;
    while (id <= kCtiClusMax && (!Record(*table, id) || Record(*table, id)->used == 1)) ++id;
    if (id > kCtiClusMax) return CFG_TABLE_FULL;
    cCtiClusRecord* record = Record(*table, id);
    // The row is reset before the name is written, so no old values remain.
    InitRecord(*record);
    std::memcpy(record->name, name, strnlen(name, kCtiClusNameMax));
    record->used = 1;
    // The row enters the name index only after its name and used flag are set, because IndexInsert
    // reads the name from the row.
    IndexInsert(*table, id);
    table->OnTableChanged();
    if (clusterId) *clusterId = static_cast<uint16_t>(id);
    return CFG_SUCCESS;
}

CfgError CtiClusDelete(uint32_t clusterId) {
    CTabConfClass* table = ClusTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (clusterId == 0 || clusterId > kCtiClusMax) return CFG_INVALID_INDEX;
    cCtiClusRecord* record = UsedRecord(*table, clusterId);
    if (!record) return kCtiClusNotPresent;
    // A cluster with references cannot be deleted.
    if (record->refCount != 0) return kCtiClusInUse;
    // The index entry is removed under the current name before InitRecord clears it. Then the
    // additional numbers go, then the row is cleared, and the list is rebuilt.
    IndexRemove(*table, clusterId, cName(record->name).text);
    CtiClusNumDeleteCluster(clusterId);
    InitRecord(*record);
    table->OnTableChanged();
    ListBuildClusterNumbers();
    return CFG_SUCCESS;
}

CfgError CtiClusParseRef(const char* text, uint16_t* clusterId) {
    if (!text) return CFG_INVALID_POINTER;
    // "#" and "NONE", in any case, stand for no cluster, id 0.
    if (std::strcmp(text, "#") == 0 || TxtEqualNoCase(text, "NONE")) {
        if (clusterId) *clusterId = 0;
        return CFG_SUCCESS;
    }
    return CtiClusFindByName(text, clusterId) ? CFG_SUCCESS : kCtiClusNotPresent;
}

// ---- Reference counts ----

CfgError CtiClusAddRef(uint32_t clusterId) {
    CTabConfClass* table = ClusTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    cCtiClusRecord* record = UsedRecord(*table, clusterId);
    if (!record) return kCtiClusNotPresent;
    // The count stops at kRefCountMax instead of wrapping.
    if (record->refCount != kRefCountMax) record->refCount = static_cast<uint16_t>(record->refCount + 1);
    return CFG_SUCCESS;
}

CfgError CtiClusRelease(uint32_t clusterId) {
    CTabConfClass* table = ClusTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    cCtiClusRecord* record = UsedRecord(*table, clusterId);
    if (!record) return kCtiClusNotPresent;
    // The count stays at 0 instead of wrapping below it.
    if (record->refCount > 0) record->refCount = static_cast<uint16_t>(record->refCount - 1);
    return CFG_SUCCESS;
}

// ---- Reading a cluster ----

namespace {

// The used record of an id, or the error of the lookup.
CfgError Lookup(uint32_t clusterId, const cCtiClusRecord** out) {
    CTabConfClass* table = ClusTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (clusterId == 0 || clusterId > kCtiClusMax) return CFG_INVALID_INDEX;
    *out = UsedRecord(*table, clusterId);
    // For an unused row, *out has already been set to null.
    return *out ? CFG_SUCCESS : kCtiClusNotPresent;
}

}  // namespace

int CtiClusGetName(uint32_t clusterId, char* buffer, uint32_t size) {
    // The buffer must hold the longest name plus its terminator. It is zeroed first, so it is
    // empty after any later failure.
    if (!buffer || size < kCtiClusNameMax + 1) return CFG_INVALID_POINTER;
    std::memset(buffer, 0, size);
    const cCtiClusRecord* record = nullptr;
    if (const CfgError r = Lookup(clusterId, &record); r != CFG_SUCCESS) return r;
    std::memcpy(buffer, record->name, strnlen(record->name, kCtiClusNameMax));
    return CFG_SUCCESS;
}

CfgError CtiClusGetName9(uint32_t clusterId, char* buffer, uint32_t* length) {
    if (!buffer || !length) return CFG_INVALID_POINTER;
    *length = kCtiClusNameMax + 1;
    // *length was set to the name size before the lookup, whatever its result.
    return static_cast<CfgError>(CtiClusGetName(clusterId, buffer, kCtiClusNameMax + 1));
}

CfgError CtiClusGetDescr(uint32_t clusterId, char* buffer, uint32_t size) {
    // The same rule as in CtiClusGetName, applied to the description.
    if (!buffer || size < kCtiClusDescrMax + 1) return CFG_INVALID_POINTER;
    std::memset(buffer, 0, size);
    const cCtiClusRecord* record = nullptr;
    if (const CfgError r = Lookup(clusterId, &record); r != CFG_SUCCESS) return r;
    std::memcpy(buffer, record->descr, strnlen(record->descr, kCtiClusDescrMax));
    return CFG_SUCCESS;
}

CfgError CtiClusGetRefCount(uint32_t clusterId, uint16_t* count) {
    if (!count) return CFG_INVALID_POINTER;
    const cCtiClusRecord* record = nullptr;
    if (const CfgError r = Lookup(clusterId, &record); r != CFG_SUCCESS) return r;
    *count = record->refCount;
    return CFG_SUCCESS;
}

CfgError CtiClusGetNumText(uint32_t clusterId, char* buffer, uint32_t size) {
    // The buffer must be at least as large as a cPartyNumber.
    if (!buffer || size < sizeof(cPartyNumber)) return CFG_INVALID_POINTER;
    const cCtiClusRecord* record = nullptr;
    if (const CfgError r = Lookup(clusterId, &record); r != CFG_SUCCESS) return r;
    record->num.FormatBounded(buffer, size);
    return CFG_SUCCESS;
}

void CtiClusAddrBookText(const cPartyNumber& number, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return;
    buffer[0] = 0;
    char text[64] = {};
    // The any number is shown as "N", so the loop below turns it into "NUM".
    if (number.IsAny())
        std::strcpy(text, "N");
    else
        number.FormatBounded(text, sizeof text);
    // Each "N" becomes "NUM"; what does not fit is left out.
    uint32_t used = 0;
    for (const char* p = text; *p; ++p) {
        const char* piece = *p == 'N' ? "NUM" : nullptr;
        const uint32_t n = piece ? 3 : 1;
        // A piece that would leave no room for the terminator ends the text. Example: the any
        // number gives "NUM" in a 4-byte buffer and an empty text in a 3-byte one.
        if (used + n >= size) break;
        if (piece)
            std::memcpy(buffer + used, piece, n);
        else
            buffer[used] = *p;
        used += n;
    }
    buffer[used] = 0;
}

CfgError CtiClusGetAddrBookNumText(uint32_t clusterId, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return CFG_INVALID_POINTER;
    // The buffer is emptied before the lookup, so a failed lookup returns an empty text.
    buffer[0] = 0;
    const cCtiClusRecord* record = nullptr;
    if (const CfgError r = Lookup(clusterId, &record); r != CFG_SUCCESS) return r;
    CtiClusAddrBookText(record->addrbookNum, buffer, size);
    return CFG_SUCCESS;
}

CfgError CtiClusFindNumConflict(uint32_t clusterId, const cPartyNumber* number, uint32_t* cluster,
                                uint32_t* table, uint32_t* row) {
    CTabConfClass* clusters = ClusTable();
    if (!clusters) return CFG_TABLE_NOT_PRESENT;
    // The id range is checked, but the cluster does not have to be used.
    if (clusterId == 0 || clusterId > kCtiClusMax) return CFG_INVALID_INDEX;
    if (!number) return CFG_INVALID_POINTER;
    return CtiClusFindNumConflictIn(*clusters, clusterId, *number, cluster, table, row);
}

CfgError CtiClusCheckNumConflict(uint32_t clusterId, const cPartyNumber* number, uint32_t* cluster,
                                 uint32_t* table, uint32_t* row) {
    if (!number) return CFG_INVALID_POINTER;
    if (number->digits[0] == 0) return CFG_OUT_OF_RANGE;
    // "*", "_" and "#" pass without a search; only other numbers require the cluster to be used.
    if (StarDigits(*number, 1) || DigitsAre(*number, "#")) return CFG_SUCCESS;
    const cCtiClusRecord* record = nullptr;
    if (const CfgError r = Lookup(clusterId, &record); r != CFG_SUCCESS) return r;
    uint32_t c = 0, t = 0, w = 0;
    const CfgError r = CtiClusFindNumConflict(clusterId, number, &c, &t, &w);
    // The outputs are written only on a conflict.
    if (r == CFG_CONFLICTING_VALUE) {
        if (cluster) *cluster = c;
        if (table) *table = t;
        if (row) *row = w;
    }
    return r;
}

// Works like CtiClusNumParse, except that "*", "_" and "#" are allowed when their attributes are
// kNumCodeAny, and no conflict test runs.
CfgError CtiClusParseNum(const char* text, cPartyNumber* number) {
    if (!text) return CFG_INVALID_POINTER;
    if (text[0] == 0) return CFG_INVALID_VALUE;
    if (strnlen(text, 23) > 22) return CFG_INVALID_LENGTH;
    cPartyNumber num{};
    num.InitAny();
    if (const int r = num.Parse20(text); r != 0) return static_cast<CfgError>(r);
    if (!KwIsValidTon(num.ton) || !KwIsValidNpi(num.npi)) return CFG_INVALID_VALUE;
    const size_t digits = strnlen(num.digits, sizeof num.digits);
    if (digits < 1 || digits > 20) return CFG_INVALID_LENGTH;
    if (!ValIsNumberWildcard(num.digits, false, true)) return CFG_INVALID_VALUE;
    if ((StarDigits(num, 1) || DigitsAre(num, "#")) && !AttrsAny(num)) return CFG_INVALID_VALUE;
    if (number) *number = num;
    return CFG_SUCCESS;
}

// Returns the live index array, whose content follows later changes; without a table the pointer
// is null and the count is 0.
const uint16_t* CtiClusGetNameIndex(uint32_t* count) {
    if (count) *count = 0;
    if (!ClusTable()) return nullptr;
    if (count) *count = g_nameCount;
    return g_nameIndex;
}

// ---- Option codes ----

namespace {
template <size_t N>
int ParseCode(const char* text, uint8_t* code, const cCodeTableRow (&rows)[N]) {
    uint8_t value = 0;
    // TxtCodeFromName maps the name to its code; *code is written only on success.
    if (!text || !TxtCodeFromName(text, &value, rows, N)) return CFG_INVALID_VALUE;
    if (code) *code = value;
    return CFG_SUCCESS;
}
}  // namespace

// The same bounds that CheckParam applies.
bool CtiClusIsValidCpo(uint32_t code) { return code <= 3; }
bool CtiClusIsValidPc(uint32_t code) { return code <= 3; }
bool CtiClusIsValidBusyOnMax(uint32_t code) { return code <= 3; }
bool CtiClusIsValidSgIn(uint32_t code) { return code <= 2; }
int CtiClusParseCpo(const char* text, uint8_t* code) { return ParseCode(text, code, kDirectionRows); }
int CtiClusParsePc(const char* text, uint8_t* code) { return ParseCode(text, code, kDirectionRows); }
int CtiClusParseBusyOnMax(const char* text, uint8_t* code) { return ParseCode(text, code, kDirectionRows); }
int CtiClusParseSgIn(const char* text, uint8_t* code) { return ParseCode(text, code, kSgInRows); }
const char* CtiClusCpoName(uint32_t code) {
    return TxtCodeDescription(static_cast<int32_t>(code), kDirectionRows, std::size(kDirectionRows));
}
// Pc and busy-on-max share the cpo names.
const char* CtiClusPcName(uint32_t code) { return CtiClusCpoName(code); }
const char* CtiClusBusyOnMaxName(uint32_t code) { return CtiClusCpoName(code); }
const char* CtiClusSgInName(uint32_t code) {
    return TxtCodeDescription(static_cast<int32_t>(code), kSgInRows, std::size(kSgInRows));
}

// ---- Compiled tables ----

CfgError CtiClusSaveState(uint8_t* state) { return SaveStateOf(kCtiClusTable, state); }
CfgError CtiClusRestoreState(const uint8_t* state) { return RestoreStateOf(kCtiClusTable, state); }
// Each save or restore passes its own table to SaveStateOf or RestoreStateOf.
CfgError CtiGroupSaveState(uint8_t* state) { return SaveStateOf(kGroupTable, state); }
CfgError CtiGroupRestoreState(const uint8_t* state) { return RestoreStateOf(kGroupTable, state); }
CfgError CtiRoutingSaveState(uint8_t* state) { return SaveStateOf(kRoutingTable, state); }
CfgError CtiRoutingRestoreState(const uint8_t* state) { return RestoreStateOf(kRoutingTable, state); }

CfgError CtiClusGetStamp(uint32_t* stamp) {
    CTabConfClass* table = ClusTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    // A null output gives CFG_INVALID_PARAM_ID.
    if (!stamp) return CFG_INVALID_PARAM_ID;
    *stamp = table->GetStamp();
    return CFG_SUCCESS;
}

bool CtiClusIsModified() {
    CTabConfClass* table = ClusTable();
    return table && table->IsModified();
}

CfgError CtiClusGetRuntimeState(uint8_t* state) {
    CTabConfClass* table = ClusTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!state) return CFG_INVALID_PARAM_ID;
    // The buffer must hold CTabConfBlock::kRuntimeStateSize bytes.
    std::memcpy(state, table->RuntimeState(), CTabConfBlock::kRuntimeStateSize);
    return CFG_SUCCESS;
}

CfgError CtiClusGetDerivedState(uint8_t* state) {
    CTabConfClass* table = ClusTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!state) return CFG_INVALID_PARAM_ID;
    // The buffer must hold CTabConfClass::kCompiledStateSize bytes.
    std::memcpy(state, table->CompiledState(), CTabConfClass::kCompiledStateSize);
    return CFG_SUCCESS;
}
