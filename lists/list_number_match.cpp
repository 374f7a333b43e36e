// Matchers of the lists that hold telephone numbers (IN, CLNUM, INR, IN2T,
// INN, INP) and the evaluation of the rule expressions of RU and MR lists,
// with their number macros.
#include <cstring>

#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

namespace lists {
namespace {

// Room for the two code bytes, up to 30 digits and a terminator: 2 + 30 + 1.
constexpr uint32_t kLongNumber = 33;
// The same layout with up to 20 digits: 2 + 20 + 1.
constexpr uint32_t kShortNumber = 23;
constexpr uint32_t kMaxBuiltDigits = 30;
// A code byte of 0xFF in an item matches any code of the searched number.
constexpr uint8_t kAny = 0xFF;

// The number of a value: codes and up to 30 digits.
struct Number {
    // Both codes stay kAny when the value is shorter than two bytes.
    uint8_t ton = kAny;
    uint8_t npi = kAny;
    char digits[kLongNumber] = {};
};

// A value is laid out as ton, npi, then digits; the digits are cut at 30 and at the first zero
// byte. For example {1, 1, '1', '2', '3'} gives codes 1 and 1 and the digits "123".
Number ValueNumber(const uint8_t* value, uint32_t length) {
    Number n;
    if (length > 1) {
        n.ton = value[0];
        n.npi = value[1];
    }
    if (length > 2) {
        uint32_t count = length - 2;
        if (count > kMaxBuiltDigits) count = kMaxBuiltDigits;
        std::memcpy(n.digits, value + 2, count);
        n.digits[FieldLength(n.digits, count)] = 0;
    }
    return n;
}

// The record of a try: the number with its codes, zero-filled to size bytes.
void Record(const Number& n, uint8_t ton, uint8_t npi, uint8_t* record, uint32_t size) {
    // Zero-filling makes the bytes past the digits equal those of a zero-padded item, since the
    // comparison runs over all size bytes.
    std::memset(record, 0, size);
    record[0] = ton;
    record[1] = npi;
    // At most size - 3 digits go in, which keeps room for a terminator, e.g. 20 digits for a
    // 23-byte record.
    std::memcpy(record + 2, n.digits, FieldLength(n.digits, size - 3));
}

// Compares with letters folded over every byte, codes and padding included; the binary search
// below relies on the exact zone being ordered by this comparison.
int FoldCompare(const uint8_t* a, const uint8_t* b, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        const unsigned char x = FoldChar(static_cast<char>(a[i])), y = FoldChar(static_cast<char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

const uint8_t* ValueAt(uint32_t position) {
    const cListItemRow* row = ItemRow(position);
    return row ? row->value : nullptr;
}

// Only the item's code can act as the wildcard; a number whose code is kAny fits only an item
// whose code is also kAny.
bool CodeFits(uint8_t item, uint8_t value) { return item == value || item == kAny; }

bool DigitsMatch(const uint8_t* itemNumber, uint32_t size, const char* digits) {
    // The item's digits start after its two code bytes; ValMatchListItem returning 0 means a
    // match.
    const char* pattern = reinterpret_cast<const char*>(itemNumber + 2);
    return ValMatchListItem(pattern, digits, static_cast<uint32_t>(FieldLength(pattern, size - 2)),
                            static_cast<uint32_t>(std::strlen(digits)), false) == 0;
}

// An item whose number, taken as a pattern, matches the number.
bool PatternFits(const uint8_t* item, uint32_t size, const Number& n) {
    return CodeFits(item[0], n.ton) && CodeFits(item[1], n.npi) && DigitsMatch(item, size, n.digits);
}

// The four tries of an exact search: binary search of [lo, hi) for the
// number with its codes, then with each code and both codes any.
template <typename Accept>
uint32_t FourTries(uint32_t lo, uint32_t hi, uint32_t size, const Number& n, Accept accept) {
    // For ton 1, npi 1 and "123" the records tried are (1,1), (FF,1), (1,FF) and (FF,FF), each
    // with "123", and the first accepted hit wins.
    const uint8_t codes[4][2] = {{n.ton, n.npi}, {kAny, n.npi}, {n.ton, kAny}, {kAny, kAny}};
    uint8_t record[kLongNumber];
    for (const auto& code : codes) {
        Record(n, code[0], code[1], record, size);
        uint32_t low = lo, high = hi;
        while (low < high) {
            const uint32_t mid = low + (high - low) / 2;
            const uint8_t* v = ValueAt(mid);
            // A missing row ends the whole search with no match.
            if (!v) return 0;
            const int r = FoldCompare(v, record, size);
            if (r == 0) {
                // An equal record that accept turns down ends only this try; its neighbours are
                // not examined.
                if (accept(mid)) return mid;
                break;
            }
            if (r < 0) low = mid + 1;
            else high = mid;
        }
    }
    // 0 means no match, so item positions start above 0; MatchOperand refuses a list whose first
    // item is 0.
    return 0;
}

// Entries of a virtual list, each a number record of the source table.
uint32_t ScanVirtual(uint32_t listId, const cListRecord& list, const Number& n, uint8_t* found) {
    // Entries are tried in order and the scan stops at the first missing one; the found entry is
    // copied with its last byte forced to 0.
    for (uint32_t i = list.firstItem; i < list.firstItem + list.itemCount; ++i) {
        const uint8_t* entry = ListVirtualEntry(listId, i);
        if (!entry) break;
        if (PatternFits(entry, kShortNumber, n)) {
            std::memcpy(found, entry, kShortNumber);
            found[kShortNumber - 1] = 0;
            return i;
        }
    }
    return 0;
}

// IN, CLNUM and INN lists: patterns first, then the exact numbers.
uint32_t MatchPatternsThenExact(uint32_t listId, const cListRecord& list, const Number& n, uint32_t size) {
    const uint32_t first = list.firstItem, end = first + list.itemCount;
    // Positions from the first item up to ListZoneStart hold patterns, tried one by one; the rest
    // hold exact numbers, searched by FourTries.
    const uint32_t boundary = ListZoneStart(listId);
    for (uint32_t i = first; i < boundary; ++i) {
        const uint8_t* v = ValueAt(i);
        if (v && PatternFits(v, size, n)) return i;
    }
    return FourTries(boundary, end, size, n, [](uint32_t) { return true; });
}

// INR and IN2T lists: exact numbers first, then the patterns, longest first.
template <typename Fits>
uint32_t MatchExactThenPatterns(uint32_t listId, const cListRecord& list, const Number& n, bool exact, Fits fits) {
    const uint32_t first = list.firstItem, end = first + list.itemCount;
    // Here the zones are the other way round: exact numbers come before ListZoneStart and patterns
    // after it, and fits is applied to both.
    const uint32_t boundary = ListZoneStart(listId);
    if (exact) {
        const uint32_t found = FourTries(first, boundary, kLongNumber, n, fits);
        if (found != 0) return found;
    }
    for (uint32_t i = boundary; i < end; ++i) {
        const uint8_t* v = ValueAt(i);
        if (v && PatternFits(v, kLongNumber, n) && fits(i)) return i;
    }
    return 0;
}

bool NormaliseInn(const Number& in, Number* out) {
    cPartyNumber number{};
    number.ton = in.ton;
    number.npi = in.npi;
    // These ton values and a wildcard ton are read as 0, and a wildcard npi as 0, before the
    // conversion.
    if (number.ton == kAny || number.ton == 48 || number.ton == 64 || number.ton == 80 || number.ton == 96)
        number.ton = 0;
    if (number.npi == kAny) number.npi = 0;
    // Digits that do not fit the party number, or a failed conversion to form 3, make the whole
    // INN match fail.
    if (std::strlen(in.digits) > sizeof number.digits - 1) return false;
    std::memcpy(number.digits, in.digits, std::strlen(in.digits));
    cLongPartyNumber converted{};
    if (NumConvertForm(3, number, &converted, kMaxBuiltDigits) != kOk) return false;
    out->ton = converted.ton;
    // The result carries npi kAny, so only items whose npi is also kAny can match it.
    out->npi = kAny;
    std::memset(out->digits, 0, sizeof out->digits);
    std::memcpy(out->digits, converted.digits, FieldLength(converted.digits, sizeof converted.digits));
    return true;
}

// The called number of a pair item against the given called number.
bool CdFits(const uint8_t* item, const uint8_t* cd) {
    // A pair item holds the calling number in its first 23 bytes and the called number after them.
    const uint8_t* itemCd = item + kShortNumber;
    // The given called number's length is its two code bytes plus its digits, counted up to 31.
    Number n = ValueNumber(cd, 2 + static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(cd + 2), 31)));
    return PatternFits(itemCd, kLongNumber, n);
}

uint32_t MatchPairs(uint32_t listId, const cListRecord& list, const Number& n, const uint8_t* cd) {
    const uint32_t first = list.firstItem, end = first + list.itemCount;
    const uint32_t boundary = ListZoneStart(listId);
    const uint8_t codes[4][2] = {{n.ton, n.npi}, {kAny, n.npi}, {n.ton, kAny}, {kAny, kAny}};
    uint8_t record[kShortNumber];
    // Plain numbers: the four tries, each item of an equal number checked.
    for (const auto& code : codes) {
        Record(n, code[0], code[1], record, kShortNumber);
        for (uint32_t i = first; i < boundary; ++i) {
            const uint8_t* v = ValueAt(i);
            // Without a called number, the calling number alone decides.
            if (v && FoldCompare(v, record, kShortNumber) == 0 && (!cd || CdFits(v, cd))) return i;
        }
    }
    // Patterns, grouped from 20 digits down to 1: every item of a group is
    // looked at, so that no matching pattern is missed.
    for (uint32_t i = boundary; i < end; ++i) {
        const uint8_t* v = ValueAt(i);
        ListYieldTick(kListItemINP);
        if (v && PatternFits(v, kShortNumber, n) && (!cd || CdFits(v, cd))) return i;
    }
    return 0;
}

// The list's item type chooses the matcher and args.kind says what the caller asks for; 1 means a
// match whose item bytes went back through HandBack, and 0 means none.
int MatchNumbers(uint32_t listId, const cListRecord& list, const cMatchArgs& args) {
    const uint32_t kind = args.kind;
    const uint32_t type = list.itemType;
    const Number n = ValueNumber(args.value, args.length);
    switch (type) {
    case kListItemIN:
    case kListItemCLNUM: {
        // IN lists answer IN and INN requests; CLNUM lists also answer CLNUM ones.
        if (kind != kListItemIN && kind != kListItemINN && !(type == kListItemCLNUM && kind == kListItemCLNUM))
            return 0;
        if (args.length > kLongNumber) return 0;
        if (list.kind == kListKindVirtual) {
            // Virtual lists of the CLNUM type never match.
            if (type == kListItemCLNUM) return 0;
            uint8_t entry[kLongNumber] = {};
            if (ScanVirtual(listId, list, n, entry) == 0) return 0;
            HandBack(args, entry, kLongNumber, kLongNumber);
            return 1;
        }
        const uint32_t found = MatchPatternsThenExact(listId, list, n, kLongNumber);
        if (found == 0) return 0;
        const uint8_t* item = ValueAt(found);
        if (kind == kListItemCLNUM) {
            // A CLNUM request gets the 35-byte item when outLength allows it, and otherwise only
            // the two bytes after the number.
            if (args.outLength && *args.outLength >= 35) HandBack(args, item, 35, 35);
            else HandBack(args, item + kLongNumber, 2, 2);
        } else {
            HandBack(args, item, kLongNumber, kLongNumber);
        }
        return 1;
    }
    case kListItemINN: {
        if ((kind != kListItemIN && kind != kListItemINN) || args.length > kLongNumber) return 0;
        Number normal;
        // A value shorter than two bytes is not normalised, and normal keeps its defaults:
        // wildcard codes and no digits.
        if (args.length > 1 && !NormaliseInn(n, &normal)) return 0;
        uint8_t item[kLongNumber] = {};
        if (list.kind == kListKindVirtual) {
            if (ScanVirtual(listId, list, normal, item) == 0) return 0;
        } else {
            const uint32_t found = MatchPatternsThenExact(listId, list, normal, kShortNumber);
            if (found == 0) return 0;
            std::memcpy(item, ValueAt(found), kShortNumber);
        }
        HandBack(args, item, kShortNumber, kShortNumber);
        return 1;
    }
    case kListItemINR:
    case kListItemIN2T: {
        // Virtual INR and IN2T lists never match, and neither do INP or IS requests.
        if (kind == kListItemINP || kind == kListItemIS || list.kind == kListKindVirtual) return 0;
        // A one-byte value is refused; an empty one makes exact false below, so the exact zone is
        // skipped and only the patterns are tried.
        if (args.length == 1 || args.length > kLongNumber) return 0;
        // The flag byte after the number is compared only when both the list and the request are
        // INR.
        const bool checked = type == kListItemINR && kind == kListItemINR;
        auto fits = [checked, &args](uint32_t i) {
            const uint8_t* v = ValueAt(i);
            return !checked || (v && v[kLongNumber] == args.flag);
        };
        const uint32_t found = MatchExactThenPatterns(listId, list, n, args.length != 0, fits);
        if (found == 0) return 0;
        const uint8_t* item = ValueAt(found);
        if (type == kListItemINR) {
            HandBack(args, item, 92, 92);
        } else if (kind == kListItemIN2T) {
            // An IN2T request takes 162 bytes when outLength exceeds 161, the text from byte 33
            // when it exceeds 128, and nothing otherwise, though 1 is still returned.
            if (args.outLength && *args.outLength > 161) {
                HandBack(args, item, 162, 162);
            } else if (args.outLength && *args.outLength > 128) {
                const uint32_t n2 = static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(item + 33), 129));
                HandBack(args, item + 33, n2, 0);
            }
        } else {
            HandBack(args, item, kLongNumber, kLongNumber);
        }
        return 1;
    }
    case kListItemINP: {
        if (list.kind == kListKindVirtual) return 0;
        // With both numbers given, the calling number is read from args.number as 22 bytes and
        // each candidate's called part is checked; otherwise args.value is matched without one.
        const uint32_t found = args.number && args.cdNumber
                                   ? MatchPairs(listId, list, ValueNumber(args.number, kShortNumber - 1), args.cdNumber)
                                   : (args.length <= kLongNumber ? MatchPairs(listId, list, n, nullptr) : 0);
        if (found == 0) return 0;
        HandBack(args, ValueAt(found), 56, 56);
        return 1;
    }
    default:
        return 0;
    }
}

// An operand of a rule: the list's matcher, with NORM. in four number forms.
int MatchOperand(bool normalise, uint32_t listId, uint32_t ruleType, const cMatchArgs& args) {
    // An unused or empty list, one starting at position 0, or one that does not accept the kind
    // counts as no match.
    const cListRecord* list = UsedList(listId);
    if (!list || list->itemCount == 0 || list->firstItem == 0 || !ListKindAccepted(list->itemType, args.kind))
        return 0;
    const Number n = ValueNumber(args.value, args.length);
    // NORM applies only to number kinds that have digits; more than 20 digits gives no match.
    if (normalise && IsNumberKind(args.kind) && n.digits[0] != 0) {
        if (std::strlen(n.digits) > 20) return 0;
        cPartyNumber number{};
        number.ton = n.ton == 48 || n.ton == 64 || n.ton == 80 || n.ton == 96 ? 0 : n.ton;
        number.npi = n.npi;
        std::memcpy(number.digits, n.digits, std::strlen(n.digits));
        int answer = 0;
        // Forms 0 to 3 are tried in order and the first non-zero answer wins; a form that fails to
        // convert is skipped.
        for (uint32_t form = 0; form < 4; ++form) {
            cLongPartyNumber converted{};
            if (NumConvertForm(form, number, &converted, kMaxBuiltDigits) != kOk) {
                answer = 0;
                continue;
            }
            cMatchArgs tried = args;
            tried.value = reinterpret_cast<const uint8_t*>(&converted);
            // The tried value is two code bytes plus the converted digits.
            tried.length = 2 + static_cast<uint32_t>(FieldLength(converted.digits, sizeof converted.digits));
            answer = RunMatcher(listId, *list, tried);
            if (answer != 0) return answer;
        }
        return answer;
    }
    (void)ruleType;
    return RunMatcher(listId, *list, args);
}

bool IsRuleType(uint32_t type) { return type == kListItemRU || type == kListItemMR; }

// Appends up to count digits to the built number, at most 30 in all.
void AppendDigits(uint8_t* built, const char* digits, size_t count) {
    // The digits are appended after those already built and stop at 30: with 28 built, "123" adds
    // only "12".
    char* out = reinterpret_cast<char*>(built + 2);
    size_t used = FieldLength(out, kMaxBuiltDigits);
    for (size_t i = 0; i < count && used < kMaxBuiltDigits; ++i) out[used++] = digits[i];
    out[used] = 0;
}

}  // namespace

int MatchNumberList(uint32_t listId, const cListRecord& list, const cMatchArgs& args) {
    return MatchNumbers(listId, list, args);
}

// A macro builds a number from literal digits and 'C', from 'num' for the whole given number, and
// from 'num.sN', 'num.lN' or 'num.rN' for parts of it; letters before the first digit or quote set
// ton and npi. Any other character fails the build.
bool BuildMacroNumber(const uint8_t* macro, uint32_t macroLength, const uint8_t* number, uint32_t numberLength,
                      uint8_t* built, uint32_t* capacity) {
    // The built buffer must hold at least 33 bytes, and the number needs its two code bytes.
    if (!macro || !number || !built || !capacity || numberLength < 2 || *capacity < kLongNumber) return false;
    const Number n = ValueNumber(number, numberLength);
    const size_t count = std::strlen(n.digits);
    std::memset(built, 0, kLongNumber);
    built[0] = n.ton;
    built[1] = n.npi;
    const char* text = reinterpret_cast<const char*>(macro);
    bool letters = true;
    for (uint32_t i = 0; i < macroLength;) {
        const char c = text[i];
        uint8_t code = 0;
        if ((c >= '0' && c <= '9') || c == 'C' || c == 'c') {
            AppendDigits(built, &c, 1);
            letters = false;
            ++i;
            continue;
        }
        if (c == '\'') {
            letters = false;
            const uint32_t left = macroLength - i;
            if (left >= 5 && FoldChar(text[i + 1]) == 'n' && FoldChar(text[i + 2]) == 'u' &&
                FoldChar(text[i + 3]) == 'm' && text[i + 4] == '\'') {
                AppendDigits(built, n.digits, count);
                i += 5;
                continue;
            }
            if (left < 7 || FoldChar(text[i + 1]) != 'n' || FoldChar(text[i + 2]) != 'u' ||
                FoldChar(text[i + 3]) != 'm' || text[i + 4] != '.')
                return false;
            const char kind = static_cast<char>(FoldChar(text[i + 5]));
            uint32_t j = i + 6;
            size_t value = 0;
            // N takes one or two digits; a missing N fails the macro.
            while (j < macroLength && j < i + 8 && text[j] >= '0' && text[j] <= '9')
                value = value * 10 + static_cast<size_t>(text[j++] - '0');
            if (j == i + 6) return false;
            // The closing quote is optional.
            if (j < macroLength && text[j] == '\'') ++j;
            if (kind == 's') {
                // With "0301234", s2 appends "301234", s0 appends the whole number, and an N past
                // the last digit appends nothing.
                if (value == 0) AppendDigits(built, n.digits, count);
                else if (value <= count) AppendDigits(built, n.digits + value - 1, count - value + 1);
            } else if (kind == 'l') {
                // l3 appends "030", and an N over the length appends all seven digits.
                AppendDigits(built, n.digits, value < count ? value : count);
            } else if (kind == 'r') {
                // r4 appends "1234"; r0 and an N equal to or over the length append nothing.
                if (value != 0 && value < count) AppendDigits(built, n.digits + count - value, value);
            } else {
                return false;
            }
            i = j;
            continue;
        }
        // letters is cleared by the first digit or quote, so code letters are accepted only at the
        // front.
        if (letters && KwTonFromChar(c, &code) == kOk) {
            built[0] = code;
            ++i;
            continue;
        }
        if (letters && KwNpiFromChar(c, &code) == kOk) {
            built[1] = code;
            ++i;
            continue;
        }
        return false;
    }
    *capacity = 2 + static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(built + 2), kMaxBuiltDigits));
    return true;
}

int ApplyMacro(uint32_t kind, const uint8_t* compiled, uint32_t compiledLength, uint32_t* pos,
               const uint8_t* number, uint32_t numberLength, uint8_t* built, uint32_t* builtLength) {
    (void)kind;
    // The macro body runs from the byte after the kRuleMacro at *pos to the next kRuleMacro; a
    // zero byte or the end before that gives 0.
    uint32_t end = *pos + 1;
    while (end < compiledLength && compiled[end] != kRuleMacro && compiled[end] != 0) ++end;
    if (end >= compiledLength || compiled[end] != kRuleMacro) return 0;
    uint32_t capacity = *builtLength;
    if (!BuildMacroNumber(compiled + *pos + 1, end - *pos - 1, number, numberLength, built, &capacity)) {
        // A macro that cannot be built leaves the given number unchanged, cut to the room
        // available.
        const uint32_t n = numberLength < *builtLength ? numberLength : *builtLength;
        std::memcpy(built, number, n);
        capacity = n;
    }
    *builtLength = capacity;
    *pos = end + 1;
    return 1;
}

}  // namespace lists

// A rule operand that is itself an RU or MR list is skipped when the rule is RU or the operand is
// MR, so an MR rule still evaluates RU operands.
bool ListRuleOperandStepped(uint32_t ruleType, uint32_t operandType) {
    return lists::IsRuleType(operandType) && (ruleType == kListItemRU || operandType == kListItemMR);
}

namespace lists {

// Tokens are evaluated left to right with no precedence: NORM and NOT mark the next operand, and
// OR and AND set how its result joins the running one.
int EvalRule(uint32_t ruleType, const uint8_t* compiled, const cMatchArgs& args) {
    constexpr uint32_t kValueMax = 162;
    // Values over 162 bytes never match.
    if (!compiled || args.length > kValueMax) return 0;
    uint8_t value[kValueMax + 1] = {};
    if (args.length != 0) std::memcpy(value, args.value, args.length);
    cMatchArgs given = args;
    given.value = value;
    uint32_t pos = 0;
    // A leading macro rewrites the value only for number kinds; for other kinds the macro is
    // stepped over.
    if (compiled[0] == kRuleMacro) {
        if (IsNumberKind(args.kind)) {
            uint8_t built[kValueMax + 1] = {};
            uint32_t builtLength = sizeof built - 1;
            if (ApplyMacro(args.kind, compiled, kCompiledRuleMax, &pos, value, args.length, built, &builtLength) == 0)
                return 0;
            std::memcpy(value, built, sizeof value);
            given.length = builtLength;
        } else {
            pos = 1;
            while (pos < kCompiledRuleMax && compiled[pos] != kRuleMacro) ++pos;
            ++pos;
        }
    }
    enum { kNone, kAnd, kOr } op = kNone;
    bool negate = false, normalise = false;
    // Starting at 1 makes an expression with no operands true.
    int result = 1;
    for (; pos < kCompiledRuleMax && compiled[pos] != 0; ++pos) {
        const uint8_t b = compiled[pos];
        if (b == kRuleNorm) {
            normalise = true;
        } else if (b == kRuleNot) {
            negate = true;
        } else if (b == kRuleOr) {
            op = kOr;
        } else if (b == kRuleAnd) {
            // AND stops the evaluation when the running result is already 0: for A OR B AND C with
            // A and B both 0, C is never matched.
            if (!result) return 0;
            op = kAnd;
        } else if (b <= kListMaxId) {
            const cListRecord* list = UsedList(b);
            // A free operand counts for nothing; the marks before it stay
            // for the next operand.
            if (!list) continue;
            // A skipped operand clears NORM but leaves NOT and the pending operator for the next
            // operand.
            if (ListRuleOperandStepped(ruleType, list->itemType)) {
                normalise = false;
                continue;
            }
            int v = MatchOperand(normalise, b, ruleType, given) != 0;
            normalise = false;
            if (negate) {
                v = !v;
                negate = false;
            }
            // With no operator, the operand's result replaces the running one; an OR of 0 and 1
            // gives 1.
            result = op == kAnd ? (result && v) : op == kOr ? (result || v) : v;
            op = kNone;
        }
    }
    return result;
}

}  // namespace lists
