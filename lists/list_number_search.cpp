// Number search in lists: whether a telephone number (or a number and a
// called number) belongs to a number list or a rule list, with the partial
// answer of a number that is shorter than a pattern it begins to match.
#include <cstring>

#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

namespace lists {
namespace {

// Byte sizes of the two item number records, each two code bytes followed by a digit field: 33
// leaves 31 digit bytes and 23 leaves 21.
constexpr uint32_t kLongNumber = 33;
constexpr uint32_t kShortNumber = 23;
constexpr uint32_t kProbeDigits = 30;
// Code value that CodeFits treats as a wildcard when an item holds it, and the code every probe
// starts with.
constexpr uint8_t kAny = 0xFF;

// A probe: codes and up to 30 digits, NUL-terminated.
struct Probe {
    // With both codes left at kAny, a probe made from a null record only fits items whose own
    // codes are kAny.
    uint8_t ton = kAny;
    uint8_t npi = kAny;
    char digits[kProbeDigits + 1] = {};
};

// Reads ton from byte 0, npi from byte 1 and the digits from byte 2 onwards, with FieldLength
// bounding the copy by the smaller of digitsSize and 30. A null record yields the default probe.
Probe MakeProbe(const uint8_t* record, uint32_t digitsSize) {
    Probe p;
    if (!record) return p;
    p.ton = record[0];
    p.npi = record[1];
    // The cap of 30 keeps the copy inside digits, whose last byte stays the NUL from the zero
    // initialisation.
    const size_t n = FieldLength(reinterpret_cast<const char*>(record + 2), digitsSize < kProbeDigits ? digitsSize : kProbeDigits);
    std::memcpy(p.digits, record + 2, n);
    return p;
}

// Returns null when ItemRow finds no row; every scan below stops at the first null.
const uint8_t* ValueAt(uint32_t position) {
    const cListItemRow* row = ItemRow(position);
    return row ? row->value : nullptr;
}

// This is asymmetric: an item code of kAny fits any probe code, but a probe code of kAny fits only
// an item code that is also kAny.
bool CodeFits(uint8_t item, uint8_t probe) { return item == probe || item == kAny; }

// Copies at most size - 2 digit bytes of a record of size bytes and terminates them, so buffer
// needs size - 1 bytes, 32 for a 33-byte record.
const char* DigitsOf(const uint8_t* number, char* buffer, uint32_t size) {
    const size_t n = FieldLength(reinterpret_cast<const char*>(number + 2), size - 2);
    std::memcpy(buffer, number + 2, n);
    buffer[n] = 0;
    return buffer;
}

// The number test of one item number against a probe: 0, 1 or 2.
int TestNumber(bool search, const uint8_t* itemNumber, uint32_t size, const Probe& p) {
    // A code mismatch answers 0 before any digit is compared.
    if (!CodeFits(itemNumber[0], p.ton) || !CodeFits(itemNumber[1], p.npi)) return 0;
    char pattern[kLongNumber];
    return ListMatchNumberPattern(search, p.digits, DigitsOf(itemNumber, pattern, size));
}

// Destination for the matching item. Give copies only when both pointers are set and *length is at
// least size, then stores size in *length; otherwise nothing is written and *length keeps its
// value.
struct Output {
    void* out;
    uint32_t* length;
    void Give(const uint8_t* item, uint32_t size) const {
        if (!out || !length || *length < size) return;
        std::memcpy(out, item, size);
        *length = size;
    }
};

// Walks the items in order: virtual lists supply 23-byte records through ListVirtualEntry, others
// 33-byte records from the item table. A full match (1) ends the scan; a partial match (2) is kept
// and the scan goes on, so a later partial replaces it. On INR lists any hit ends the scan. The
// answer is that of the kept item.
int ScanNumbers(bool search, uint32_t listId, const cListRecord& list, const Probe& p, const Output& out) {
    const bool virtualList = list.kind == kListKindVirtual;
    const uint32_t size = virtualList ? kShortNumber : kLongNumber;
    uint8_t remembered[kLongNumber] = {};
    int result = 0;
    for (uint32_t i = list.firstItem; i < list.firstItem + list.itemCount; ++i) {
        const uint8_t* item = virtualList ? ListVirtualEntry(listId, i) : ValueAt(i);
        // A missing item ends the scan, so items after a gap are never tested.
        if (!item) break;
        const int r = TestNumber(search, item, size, p);
        if (r == 0) continue;
        // Zeroing first keeps the bytes past a 23-byte record at zero, since the output always
        // takes kLongNumber bytes.
        std::memset(remembered, 0, sizeof remembered);
        std::memcpy(remembered, item, size);
        result = r;
        if (r == 1 || list.itemType == kListItemINR) break;
    }
    if (result != 0) out.Give(remembered, kLongNumber);
    return result;
}

// Converts the probe with NumToIntlFormLong and compares it against 23-byte records whatever the
// list kind. The converted probe's npi is kAny, so only items whose npi byte is kAny can fit.
// Digits that are too long or a failed conversion answer 0, and there is no early stop for INR
// lists.
int ScanNormalised(bool search, uint32_t listId, const cListRecord& list, const Probe& p, const Output& out) {
    cPartyNumber number{};
    // kAny, 48, 64, 80 and 96 reach the conversion as ton 0; every other ton passes as it stands.
    number.ton = p.ton == kAny || p.ton == 48 || p.ton == 64 || p.ton == 80 || p.ton == 96 ? 0 : p.ton;
    number.npi = p.npi == kAny ? 0 : p.npi;
    const size_t n = std::strlen(p.digits);
    // Digits that leave no room for a NUL in cPartyNumber give no match rather than being cut.
    if (n > sizeof number.digits - 1) return 0;
    std::memcpy(number.digits, p.digits, n);
    cLongPartyNumber converted{};
    if (NumToIntlFormLong(number, &converted, nullptr) != kOk) return 0;
    Probe normal;
    normal.ton = converted.ton;
    normal.npi = kAny;
    // At most 30 converted digits are taken; the rest of normal.digits stays NUL.
    std::memcpy(normal.digits, converted.digits, FieldLength(converted.digits, kProbeDigits));
    const uint32_t size = kShortNumber;
    uint8_t remembered[kLongNumber] = {};
    int result = 0;
    const bool virtualList = list.kind == kListKindVirtual;
    for (uint32_t i = list.firstItem; i < list.firstItem + list.itemCount; ++i) {
        const uint8_t* item = virtualList ? ListVirtualEntry(listId, i) : ValueAt(i);
        if (!item) break;
        const int r = TestNumber(search, item, size, normal);
        if (r == 0) continue;
        std::memset(remembered, 0, sizeof remembered);
        std::memcpy(remembered, item, size);
        result = r;
        if (r == 1) break;
    }
    if (result != 0) out.Give(remembered, kLongNumber);
    return result;
}

// Compares all 23 bytes, codes included, folded by FoldChar. Bytes after the terminating NUL count
// too, so both records need the same padding, which is why SearchPairs zeroes its record.
bool SameNumber(const uint8_t* a, const uint8_t* b) {
    for (uint32_t i = 0; i < kShortNumber; ++i)
        if (FoldChar(static_cast<char>(a[i])) != FoldChar(static_cast<char>(b[i]))) return false;
    return true;
}

// INP items hold a 23-byte number record followed by a 33-byte called number record at offset 23,
// and a hit hands out all 56 bytes. The first item that matches, fully or partly, decides the
// answer; no later full match is looked for.
int SearchPairs(bool search, uint32_t listId, const cListRecord& list, const Probe& number, const Probe* called,
                const Output& out) {
    const uint32_t first = list.firstItem, end = first + list.itemCount;
    if (!called) {
        for (uint32_t i = first; i < end; ++i) {
            const uint8_t* item = ValueAt(i);
            if (!item) break;
            const int r = TestNumber(search, item, kShortNumber, number);
            if (r != 0) {
                out.Give(item, 56);
                return r;
            }
        }
        return 0;
    }
    // Items before ListZoneStart are matched by exact number, those from it onwards by number
    // pattern.
    const uint32_t boundary = ListZoneStart(listId);
    // Exact lookups try four code pairs in this order: both probe codes, any ton, any npi, then
    // both any. Each pair makes a full pass over the exact zone before the next pair is tried.
    const uint8_t codes[4][2] = {{number.ton, number.npi}, {kAny, number.npi}, {number.ton, kAny}, {kAny, kAny}};
    uint8_t record[kShortNumber];
    for (const auto& code : codes) {
        std::memset(record, 0, sizeof record);
        record[0] = code[0];
        record[1] = code[1];
        // Copies up to 20 digits, leaving byte 22 zero; longer digits are cut, so they can only
        // equal an item that holds the cut form.
        std::memcpy(record + 2, number.digits, FieldLength(number.digits, kShortNumber - 3));
        for (uint32_t i = first; i < boundary; ++i) {
            const uint8_t* item = ValueAt(i);
            ListYieldTick(kListItemINP);
            if (!item || !SameNumber(item, record)) continue;
            // After a number hit the called number decides, tested against the 33-byte called part
            // of the item.
            const int r = TestNumber(search, item + kShortNumber, kLongNumber, *called);
            if (r != 0) {
                out.Give(item, 56);
                return r;
            }
        }
    }
    for (uint32_t i = boundary; i < end; ++i) {
        const uint8_t* item = ValueAt(i);
        ListYieldTick(kListItemINP);
        // In the pattern zone the codes must fit as in TestNumber, and then ValMatchListItem must
        // answer 0 for the digits to count.
        if (!item || !CodeFits(item[0], number.ton) || !CodeFits(item[1], number.npi)) continue;
        const char* pattern = reinterpret_cast<const char*>(item + 2);
        if (ValMatchListItem(pattern, number.digits, static_cast<uint32_t>(FieldLength(pattern, kShortNumber - 2)),
                             static_cast<uint32_t>(std::strlen(number.digits)), false) != 0)
            continue;
        const int r = TestNumber(search, item + kShortNumber, kLongNumber, *called);
        if (r != 0) {
            out.Give(item, 56);
            return r;
        }
    }
    return 0;
}

// Three-valued logic over search answers: Not3 swaps 0 and 1 and keeps a partial 2 partial.
int Not3(int v) { return v == 0 ? 1 : v == 1 ? 0 : 2; }
// 0 wins over everything, 1 needs both sides 1, anything else is partial: And3(1, 2) is 2.
int And3(int r, int v) { return r == 0 || v == 0 ? 0 : (r == 1 && v == 1) ? 1 : 2; }
// 1 wins, then 2, else 0: Or3(0, 2) is 2 and Or3(2, 1) is 1.
int Or3(int r, int v) { return r == 1 || v == 1 ? 1 : (r == 2 || v == 2) ? 2 : 0; }

int EvalSearchRule(bool search, const cListRecord& list, const Probe& probe, const uint8_t* pairNumber,
                   const uint8_t* pairCd, const Output& out);

// Dispatches on item type. A list that isn't found, is empty or starts at item 0 answers 0, as do
// unknown types. With both pair pointers set, every type but INP searches the called number from
// pairCd with up to 30 digits and ignores probe, while INP tests pairNumber and pairCd together.
int SearchByType(bool search, uint32_t listId, const Probe& probe, const uint8_t* pairNumber, const uint8_t* pairCd,
                 const Output& out) {
    const cListRecord* list = UsedList(listId);
    if (!list || list->itemCount == 0 || list->firstItem == 0) return 0;
    const bool pair = pairNumber && pairCd;
    const Probe single = pair ? MakeProbe(pairCd, kLongNumber - 2) : probe;
    switch (list->itemType) {
    case kListItemRU:
    case kListItemMR:
        return EvalSearchRule(search, *list, single, pairNumber, pairCd, out);
    case kListItemIN:
    case kListItemCLNUM:
    case kListItemINR:
    case kListItemIN2T:
        return ScanNumbers(search, listId, *list, single, out);
    case kListItemINN:
        return ScanNormalised(search, listId, *list, single, out);
    case kListItemINP: {
        if (!pair) return SearchPairs(search, listId, *list, probe, nullptr, out);
        const Probe number = MakeProbe(pairNumber, kShortNumber - 2);
        const Probe called = MakeProbe(pairCd, kLongNumber - 2);
        return SearchPairs(search, listId, *list, number, &called, out);
    }
    default:
        return 0;
    }
}

// A probe in one of the four number forms.
bool Converted(uint32_t form, const uint8_t* record, uint32_t digitsSize, uint32_t maxDigits, cLongPartyNumber* out) {
    // Rebuilds a cPartyNumber from the record, passing ton 48, 64, 80 and 96 as 0 and npi
    // unchanged, then converts it with NumConvertForm to at most maxDigits digits. Digits too long
    // for the field or a failed conversion give false.
    const Probe p = MakeProbe(record, digitsSize);
    cPartyNumber number{};
    number.ton = p.ton == 48 || p.ton == 64 || p.ton == 80 || p.ton == 96 ? 0 : p.ton;
    number.npi = p.npi;
    const size_t n = std::strlen(p.digits);
    if (n > sizeof number.digits - 1) return false;
    std::memcpy(number.digits, p.digits, n);
    return NumConvertForm(form, number, out, maxDigits) == kOk;
}

// Runs the search once in each of forms 0 to 3, skipping a form whose conversion fails. A full
// match answers 1 at once. Partial answers are remembered but come back as 2 only when search is
// set, else as 0. Each form may write out, so out holds the item of the latest form that matched.
int SearchVariants(bool search, uint32_t listId, const Probe& probe, const uint8_t* pairNumber,
                   const uint8_t* pairCd, const Output& out) {
    bool partial = false;
    for (uint32_t form = 0; form < 4; ++form) {
        int r = 0;
        if (pairNumber && pairCd) {
            cLongPartyNumber number{}, called{};
            // The number is converted with at most 20 digits and the called number with at most
            // 30; a failure in either skips the form.
            if (!Converted(form, pairNumber, kShortNumber - 2, 20, &number) ||
                !Converted(form, pairCd, kLongNumber - 2, kProbeDigits, &called))
                continue;
            cPartyNumber shortNumber{};
            // Cuts the long result to cPartyNumber size and forces its last digit byte to NUL so
            // it can be read as a short record.
            std::memcpy(&shortNumber, &number, sizeof shortNumber);
            shortNumber.digits[sizeof shortNumber.digits - 1] = 0;
            r = SearchByType(search, listId, probe, reinterpret_cast<const uint8_t*>(&shortNumber),
                             reinterpret_cast<const uint8_t*>(&called), out);
        } else {
            // Without a pair, the probe is rebuilt as a code-and-digits record, converted, and
            // read back as the probe.
            uint8_t record[2 + kProbeDigits + 1] = {probe.ton, probe.npi};
            std::memcpy(record + 2, probe.digits, std::strlen(probe.digits));
            cLongPartyNumber converted{};
            if (!Converted(form, record, kProbeDigits + 1, kProbeDigits, &converted)) continue;
            r = SearchByType(search, listId, MakeProbe(reinterpret_cast<const uint8_t*>(&converted), kProbeDigits + 1),
                             nullptr, nullptr, out);
        }
        if (r == 1) return 1;
        if (r != 0) partial = true;
    }
    return search && partial ? 2 : 0;
}

// The compiled rule is the value of the list's first item: an optional macro, then bytes read up
// to a zero or kCompiledRuleMax. The norm, not, and and or bytes set flags for the next operand,
// bytes up to kListMaxId name operand lists, and all other bytes are passed over. Operands combine
// strictly left to right: 1 OR 0 AND 2 gives Or3(1, 0) = 1, then And3(1, 2) = 2. An operand with
// no operator before it replaces the result.
int EvalSearchRule(bool search, const cListRecord& list, const Probe& probe, const uint8_t* pairNumber,
                   const uint8_t* pairCd, const Output& out) {
    const uint8_t* compiled = ValueAt(list.firstItem);
    if (!compiled) return 0;
    Probe rewritten = probe;
    uint32_t pos = 0;
    // The macro rewrites the probe and moves pos past itself, and a failed macro makes the rule
    // answer 0. The rewrite reaches only operands searched without a pair, since in pair mode
    // SearchByType reads pairNumber and pairCd instead of the probe.
    if (compiled[0] == kRuleMacro) {
        uint8_t record[2 + kProbeDigits + 1] = {probe.ton, probe.npi};
        std::memcpy(record + 2, probe.digits, std::strlen(probe.digits));
        uint8_t built[kLongNumber + 1] = {};
        uint32_t builtLength = kLongNumber;
        if (ApplyMacro(kListItemIN, compiled, kCompiledRuleMax, &pos, record,
                       2 + static_cast<uint32_t>(std::strlen(probe.digits)), built, &builtLength) == 0)
            return 0;
        rewritten = MakeProbe(built, builtLength > 2 ? builtLength - 2 : 0);
        // A built record shorter than the two code bytes leaves the default probe: codes kAny and
        // no digits.
        if (builtLength < 2) rewritten = Probe{};
    }
    enum { kNone, kAnd, kOr } op = kNone;
    bool negate = false, normalise = false;
    int result = 0;
    for (; pos < kCompiledRuleMax && compiled[pos] != 0; ++pos) {
        const uint8_t b = compiled[pos];
        if (b == kRuleNorm) {
            normalise = true;
        } else if (b == kRuleNot) {
            negate = true;
        } else if (b == kRuleAnd) {
            op = kAnd;
        } else if (b == kRuleOr) {
            op = kOr;
        } else if (b <= kListMaxId) {
            // Stepped over as the evaluation of the rule steps over it, marks
            // but the normalise one kept.
            const cListRecord* operand = UsedList(b);
            if (operand && ListRuleOperandStepped(list.itemType, operand->itemType)) {
                normalise = false;
                continue;
            }
            int v = normalise ? SearchVariants(search, b, rewritten, pairNumber, pairCd, out)
                              : SearchByType(search, b, rewritten, pairNumber, pairCd, out);
            // Each flag covers one operand only and is cleared after it.
            normalise = false;
            if (negate) {
                v = Not3(v);
                negate = false;
            }
            result = op == kAnd ? And3(result, v) : op == kOr ? Or3(result, v) : v;
            op = kNone;
        }
    }
    return result;
}

}  // namespace
}  // namespace lists

using namespace lists;

// Answers 0 for a null probe or a missing item table; otherwise reads the probe with up to 30
// digits and searches, in all four number forms when variants is set.
int ListSearchNumber(bool search, const uint8_t* probe, uint32_t listId, bool variants, const uint8_t* pairNumber,
                     const uint8_t* pairCdNumber, void* out, uint32_t* outLength) {
    if (!probe || !ItemTable()) return 0;
    const Probe p = MakeProbe(probe, kProbeDigits + 1);
    const Output output{out, outLength};
    return variants ? SearchVariants(search, listId, p, pairNumber, pairCdNumber, output)
                    : SearchByType(search, listId, p, pairNumber, pairCdNumber, output);
}

int ListFindNumber(bool search, const uint8_t* probe, uint32_t listId, const uint8_t* pairNumber,
                   const uint8_t* pairCdNumber, void* out, uint32_t* outLength) {
    return ListSearchNumber(search, probe, listId, false, pairNumber, pairCdNumber, out, outLength);
}

// A nonzero flag searches with search set; flag 0 passes the record, 2 code bytes plus up to 31
// digit bytes, to ListMatchValue as an IN value.
int ListItemsMatch(int flag, const uint8_t* number, uint32_t listId, const uint8_t* pairNumber,
                   const uint8_t* pairCdNumber, void* out, uint32_t* outLength) {
    if (!number || !ItemTable()) return 0;
    if (flag != 0) return ListFindNumber(true, number, listId, pairNumber, pairCdNumber, out, outLength);
    const uint32_t length = 2 + static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(number + 2), 31));
    return ListMatchValue(listId, kListItemIN, number, length, 0, pairNumber, pairCdNumber, out, outLength);
}
