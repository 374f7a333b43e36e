// Audio coders, coder lists and sets, and the codecs of the coded values of
// the routing rules.
#include "cti/ports/coder_sets.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_service.h"
#include "cti/services/cti_service.h"
#include "lists/list_names.h"

namespace {

// Returned by CtiParseCoderList when the text holds more items than the list has slots; the value
// is cast straight to CfgError.
constexpr CfgError kTooManyValues = static_cast<CfgError>(254);
// Table id that CtiSetGain writes gain bytes into, together with the caller's row and parameter
// id.
constexpr uint32_t kRoutingTable = 4149;
// Upper bound on the length of a coder list text; it also sizes the per-item buffer, so one item
// can never outgrow it.
constexpr size_t kListTextMax = 128;

// Coder ids and names for CtiCoderName and CtiParseCoder; the ids are the non-zero ones
// CtiIsValidCoder accepts, with 9 and 10 absent.
constexpr cKeywordRow kCoderRows[] = {
    {1, nullptr, "Transp", nullptr},   {2, nullptr, "G.711", nullptr},   {3, nullptr, "G.726", nullptr},
    {4, nullptr, "G.727", nullptr},    {5, nullptr, "GSM6.10", nullptr}, {6, nullptr, "Spirit", nullptr},
    {7, nullptr, "G.723.1", nullptr},  {8, nullptr, "G.729A", nullptr},  {11, nullptr, "ILBC", nullptr},
    {12, nullptr, "SPEEX", nullptr},   {13, nullptr, "G.711A", nullptr}, {14, nullptr, "G.711u", nullptr},
    {15, nullptr, "T.38", nullptr},    {16, nullptr, "G.722", nullptr},
};

// Bearer codes; 255 "*" is only valid for BCO and 252..254 only for BCI, as CtiIsValidBco and
// CtiIsValidBci check.
constexpr cCodeTableRow kBearerRows[] = {
    {0, "Speech", "Speech"}, {8, "UDI", "UDI"},     {9, "RDI", "RDI"},     {16, "3.1Khz", "3.1Khz"},
    {17, "UDI-TA", "UDI-TA"}, {24, "Video", "Video"}, {252, "TR", "TR"},    {253, "DATA", "DATA"},
    {254, "VOICE", "VOICE"},  {255, "*", "*"},
};
// Each row gives a code, a short name and a description; the Format functions show the
// description, e.g. code 4 prints "BUTBUSY".
constexpr cCodeTableRow kNextRows[] = {
    {0, "N", "NO"}, {1, "U", "UNLIMITED"}, {2, "L", "LIMITED"}, {3, "T", "TRANSFERT"}, {4, "BB", "BUTBUSY"}};
constexpr cCodeTableRow kLastRows[] = {{0, "A", "ANY"}, {1, "B", "BUSY"}, {2, "N", "NOANS"}, {3, "O", "OTHER"}};
// 255 is Sys in both yes/no tables; the second one adds 254 for "*".
constexpr cCodeTableRow kNoYesSysRows[] = {{0, "NO", "NO"}, {1, "YES", "YES"}, {255, "Sys", "Sys"}};
constexpr cCodeTableRow kNoYesAnySysRows[] = {{0, "NO", "NO"}, {1, "YES", "YES"}, {254, "*", "*"}, {255, "Sys", "Sys"}};
// Modem speeds are stored as an index, not as the rate: "9600" parses to 4, and 255 stands for
// AUTO.
constexpr cCodeTableRow kSpeedRows[] = {{0, "0", "0"},         {1, "2400", "2400"},   {2, "4800", "4800"},
                                        {3, "7200", "7200"},   {4, "9600", "9600"},   {5, "12000", "12000"},
                                        {6, "14400", "14400"}, {255, "AUTO", "AUTO"}};
// The echo canceller name is shown from the description column, so code 3 prints "BOTH" rather
// than "B".
constexpr cCodeTableRow kEecRows[] = {{0, "N", "NO"}, {1, "I", "IN"}, {2, "O", "OUT"}, {3, "B", "BOTH"}};

// N is deduced from the array, so every wrapper passes the right row count without repeating it.
template <size_t N>
int ParseCode(const char* text, uint8_t* code, const cCodeTableRow (&rows)[N]) {
    uint8_t value = 0;
    // A null text or a name not in the table gives CFG_INVALID_VALUE; *code is written only on
    // success, so a failed parse leaves the caller's value as it was.
    if (!text || !TxtCodeFromName(text, &value, rows, N)) return CFG_INVALID_VALUE;
    // A null code pointer still validates the text, letting callers test a value without storing
    // it.
    if (code) *code = value;
    return CFG_SUCCESS;
}

template <size_t N>
const char* ShortName(uint32_t code, const cCodeTableRow (&rows)[N]) {
    return TxtCodeShortName(static_cast<int32_t>(code), rows, N);
}

template <size_t N>
const char* LongName(uint32_t code, const cCodeTableRow (&rows)[N]) {
    return TxtCodeDescription(static_cast<int32_t>(code), rows, N);
}

// Callers pass 8- and 16-bit values, promoted to long to match "%ld"; a null buffer or zero size
// writes nothing and returns the buffer as given.
char* Print(char* buffer, uint32_t size, const char* format, long value) {
    if (buffer && size) std::snprintf(buffer, size, format, value);
    return buffer;
}

char* PrintText(char* buffer, uint32_t size, const char* text) {
    // snprintf cuts the text to size-1 characters and always terminates it.
    if (buffer && size) std::snprintf(buffer, size, "%s", text);
    return buffer;
}

// A list-or-code value: the quoted list name when a list is held.
template <size_t N>
char* FormatListOrCode(uint8_t code, uint8_t listId, char* buffer, uint32_t size, const cCodeTableRow (&rows)[N]) {
    if (!buffer || size == 0) return buffer;
    // A non-zero list id wins over the code, so the code is ignored whenever a list is referenced.
    if (listId != 0) {
        char name[40] = {};
        ListFormatName(listId, name, true);
        return PrintText(buffer, size, name);
    }
    return PrintText(buffer, size, LongName(code, rows));
}

// Checks of a coder list: valid ids, no id twice.
int CheckList(const uint8_t* coders) {
    // Every one of the 11 slots is checked, including those after the first 0, and 0 itself passes
    // CtiIsValidCoder.
    for (uint32_t i = 0; i < cCtiCoderSet::kListSize; ++i)
        if (!CtiIsValidCoder(coders[i])) return CFG_INVALID_VALUE;
    // Each non-zero id is compared only with earlier slots, so zeros never count as duplicates;
    // e.g. {2,8,2} fails on the third slot with kDuplicated.
    for (uint32_t i = 0; i < cCtiCoderSet::kListSize; ++i)
        for (uint32_t j = 0; j < i && coders[i] != 0; ++j)
            if (coders[j] == coders[i]) return kDuplicated;
    return CFG_SUCCESS;
}

}  // namespace

// ---- Coders ----

bool CtiIsValidCoder(uint8_t coderId) { return coderId <= 8 || (coderId >= 11 && coderId <= 16); }

const char* CtiCoderName(uint32_t code) {
    return KwShortName(static_cast<int32_t>(code), kCoderRows, std::size(kCoderRows));
}

int CtiParseCoder(const char* text, uint8_t* coderId) {
    int32_t key = 0;
    // KwParse answers 0 on a match; any other result, or a null text, is CFG_INVALID_VALUE.
    if (!text || KwParse(text, &key, kCoderRows, std::size(kCoderRows)) != 0) return CFG_INVALID_VALUE;
    // The key comes from kCoderRows, whose keys are all at most 16, so the byte cast loses
    // nothing.
    if (coderId) *coderId = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

int CtiParseCoderList(const char* text, cCtiCoderSet* set, uint8_t* list, uint32_t n) {
    if (!text || !list) return CFG_INVALID_VALUE;
    // strnlen stops at kListTextMax+1, so an overlong text is detected without scanning it to the
    // end.
    const size_t length = strnlen(text, kListTextMax + 1);
    // Empty text is rejected here; "NONE" is the way to write an empty list.
    if (length == 0 || length > kListTextMax) return CFG_INVALID_VALUE;
    // Clearing all n slots first makes the first unused slot the 0 terminator that Count and
    // CtiFormatCoderList stop at.
    std::memset(list, 0, n);
    if (TxtEqualNoCase(text, "NONE")) return CFG_SUCCESS;
    uint32_t stored = 0;
    const char* p = text;
    // Items are split on ','; empty items, as in "G.711,,G.722", are skipped without using a slot.
    while (*p) {
        const char* end = std::strchr(p, ',');
        const size_t itemLength = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (itemLength > 0) {
            char item[kListTextMax + 1] = {};
            std::memcpy(item, p, itemLength);
            // The slot check comes before the item is read, so a "*" past the n-th item also
            // fails: with n 11, a twelfth item gives kTooManyValues.
            if (stored >= n) return kTooManyValues;
            uint8_t id = 0;
            if (std::strcmp(item, "*") == 0) {
                // "*" takes no slot; it only raises the caller's kind to kAnyList, e.g.
                // "G.711,*,G.729A" gives kind 4 and list {2,8}.
                if (set) set->kind = cCtiCoderSet::kAnyList;
            } else if (CtiParseCoder(item, &id) == 0) {
                list[stored++] = id;
            } else {
                // An unknown name stops the parse; slots already filled stay in list.
                return CFG_INVALID_VALUE;
            }
        }
        if (!end) break;
        p = end + 1;
    }
    return CFG_SUCCESS;
}

int CtiFormatCoderList(const uint8_t* list, uint32_t n, char* out, uint32_t size) {
    // n 0 is rejected before list[0] is read.
    if (!list || n == 0) return CFG_INVALID_VALUE;
    if (!out || size == 0) return CFG_INVALID_POINTER;
    out[0] = 0;
    // An empty list prints as "NONE", the same text CtiParseCoderList reads back as empty.
    if (list[0] == 0) {
        PrintText(out, size, "NONE");
        return CFG_SUCCESS;
    }
    size_t used = 0;
    // Stops at the first 0 or after n entries; names are joined by ',' with none in front, e.g.
    // {2,8} gives "G.711,G.729A".
    for (uint32_t i = 0; i < n && list[i] != 0; ++i) {
        const int w = std::snprintf(out + used, size - used, "%s%s", i ? "," : "", CtiCoderName(list[i]));
        // When a name does not fit, snprintf has already written it cut short and terminated; the
        // loop stops there and the call still returns success.
        if (w < 0 || used + static_cast<size_t>(w) >= size) break;
        used += static_cast<size_t>(w);
    }
    return CFG_SUCCESS;
}

int cCtiCoderSet::Parse(const char* text) {
    if (!text) return CFG_INVALID_VALUE;
    // The list is cleared for every form, so "*" or "SYS" never keep coders from an earlier value.
    std::memset(coders, 0, sizeof coders);
    // "*" is matched exactly, while the SYS forms ignore case.
    if (std::strcmp(text, "*") == 0) {
        kind = kAny;
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "SYS")) {
        kind = kSys;
        return CFG_SUCCESS;
    }
    // Only these two exact pairs make kAnySys; "*,G.711" and the like fall through to the list
    // parser.
    if (TxtEqualNoCase(text, "*,Sys") || TxtEqualNoCase(text, "Sys,*")) {
        kind = kAnySys;
        return CFG_SUCCESS;
    }
    // kind is set to kList before the list parse so that a "*" item can change it to kAnyList; on
    // a parse error kind stays set and the list may be partly filled.
    kind = kList;
    return CtiParseCoderList(text, this, coders, kListSize);
}

int cCtiCoderSet::ParseOrUnset(const char* text) {
    // A null text is not treated as empty; it goes to Parse and comes back CFG_INVALID_VALUE.
    if (text && text[0] == 0) {
        SetUnset();
        return CFG_SUCCESS;
    }
    return Parse(text);
}

char* cCtiCoderSet::ToText(char* buffer, uint32_t size) const {
    if (!buffer || size == 0) return buffer;
    // Scratch for the kAnyList case, where the list text must be built before "*," is put in front
    // of it.
    char list[160] = {};
    switch (kind) {
    case kSys: return PrintText(buffer, size, "Sys");
    // A kList set with no coders prints "NONE".
    case kList: CtiFormatCoderList(coders, kListSize, buffer, size); return buffer;
    case kAny: return PrintText(buffer, size, "*");
    case kAnySys: return PrintText(buffer, size, "*,Sys");
    case kAnyList:
        // e.g. coders {2,8} give "*,G.711,G.729A".
        CtiFormatCoderList(coders, kListSize, list, sizeof list);
        std::snprintf(buffer, size, "*,%s", list);
        return buffer;
    case kUnset: buffer[0] = 0; return buffer;
    default: return buffer;
    }
}

void cCtiCoderSet::SetAny() {
    // The struct is packed plain bytes, so zeroing all 12 bytes clears both kind and the whole
    // list before the new kind is set.
    std::memset(this, 0, sizeof *this);
    kind = kAny;
}
void cCtiCoderSet::SetSys() {
    std::memset(this, 0, sizeof *this);
    kind = kSys;
}
void cCtiCoderSet::SetAnySys() {
    std::memset(this, 0, sizeof *this);
    kind = kAnySys;
}
void cCtiCoderSet::SetUnset() {
    std::memset(this, 0, sizeof *this);
    kind = kUnset;
}

uint32_t cCtiCoderSet::Count() const {
    // kSys, kAny, kAnySys and kUnset hold no list, so they count 0 whatever their coder bytes
    // hold.
    if (kind != kList && kind != kAnyList) return 0;
    uint32_t n = 0;
    while (n < kListSize && coders[n] != 0) ++n;
    return n;
}

int CtiCheckCoders(cCtiCoderSet* set) {
    if (!set) return CFG_INVALID_POINTER;
    // CODERS accepts only kSys, kAny and kList; kAnySys, kAnyList and kUnset are
    // CFG_INVALID_VALUE.
    switch (set->kind) {
    case cCtiCoderSet::kSys:
    // Kinds without a list get their coder bytes zeroed, so the stored record carries no leftover
    // ids.
    case cCtiCoderSet::kAny: std::memset(set->coders, 0, sizeof set->coders); return CFG_SUCCESS;
    case cCtiCoderSet::kList: return CheckList(set->coders);
    default: return CFG_INVALID_VALUE;
    }
}

int CtiCheckCodersOut(cCtiCoderSet* set) {
    if (!set) return CFG_INVALID_POINTER;
    // CODERSOUT also accepts the two star kinds; only kUnset and unknown kinds are rejected.
    switch (set->kind) {
    case cCtiCoderSet::kSys:
    case cCtiCoderSet::kAny:
    case cCtiCoderSet::kAnySys: std::memset(set->coders, 0, sizeof set->coders); return CFG_SUCCESS;
    case cCtiCoderSet::kList:
    case cCtiCoderSet::kAnyList: return CheckList(set->coders);
    default: return CFG_INVALID_VALUE;
    }
}

// ---- Routing values ----

int CtiParseBearer(const char* text, uint8_t* code) { return ParseCode(text, code, kBearerRows); }
const char* CtiBearerName(uint32_t code) { return ShortName(code, kBearerRows); }
bool CtiIsValidBci(uint32_t code) {
    // BCI allows the 252..254 rows of kBearerRows but not 255, the reverse of CtiIsValidBco.
    return code == 0 || code == 8 || code == 9 || code == 16 || code == 17 || code == 24 || (code >= 252 && code <= 254);
}
bool CtiIsValidBco(uint32_t code) {
    return code == 0 || code == 8 || code == 9 || code == 16 || code == 17 || code == 24 || code == 255;
}

int CtiParseNext(const char* text, uint8_t* code) { return ParseCode(text, code, kNextRows); }
int CtiParseLast(const char* text, uint8_t* code) { return ParseCode(text, code, kLastRows); }
// A non-zero list id replaces the code in the output.
char* CtiFormatNext(uint8_t code, uint8_t listId, char* buffer, uint32_t size) {
    return FormatListOrCode(code, listId, buffer, size, kNextRows);
}
char* CtiFormatLast(uint8_t code, uint8_t listId, char* buffer, uint32_t size) {
    return FormatListOrCode(code, listId, buffer, size, kLastRows);
}

int CtiParseNoYesSys(const char* text, uint8_t* code) { return ParseCode(text, code, kNoYesSysRows); }
const char* CtiNoYesSysName(uint32_t code) { return ShortName(code, kNoYesSysRows); }
int CtiParseNoYesAnySys(const char* text, uint8_t* code) { return ParseCode(text, code, kNoYesAnySysRows); }
const char* CtiNoYesAnySysName(uint32_t code) { return ShortName(code, kNoYesAnySysRows); }

int CtiParseModemSpeed(const char* text, uint8_t* code) { return ParseCode(text, code, kSpeedRows); }
const char* CtiModemSpeedName(uint32_t code) { return ShortName(code, kSpeedRows); }

int CtiParseEec(const char* text, uint8_t* code) { return ParseCode(text, code, kEecRows); }
const char* CtiEecName(uint32_t code) { return LongName(code, kEecRows); }

int CtiParseJitter(const char* text, uint16_t* value) {
    if (!text) return CFG_INVALID_VALUE;
    uint16_t v = 0;
    // "Sys" and "*" or "ANY" map to the two top 16-bit values; any other text must be a plain
    // unsigned 16-bit number.
    if (TxtEqualNoCase(text, "Sys"))
        v = 0xFFFE;
    else if (std::strcmp(text, "*") == 0 || TxtEqualNoCase(text, "ANY"))
        v = 0xFFFF;
    else if (!ValParseU16(text, &v))
        return CFG_INVALID_VALUE;
    if (value) *value = v;
    return CFG_SUCCESS;
}

char* CtiFormatJitter(uint16_t value, char* buffer, uint32_t size, bool star) {
    if (value == 0xFFFE) return PrintText(buffer, size, "Sys");
    // The star flag only picks the wording; both "*" and "ALL" stand for 0xFFFF.
    if (value == 0xFFFF) return PrintText(buffer, size, star ? "*" : "ALL");
    return Print(buffer, size, "%ld", value);
}

int CtiParseGain(const char* text, int8_t* value) {
    // Empty text is invalid before any keyword or number check.
    if (!text || text[0] == 0) return CFG_INVALID_VALUE;
    int8_t v = 0;
    if (TxtEqualNoCase(text, "MUTE")) {
        v = -32;
    } else if (TxtEqualNoCase(text, "Sys")) {
        v = -128;
    } else {
        // A leading '-' or '+' is stripped before the magnitude is parsed, and the bound depends
        // on the sign: "-128" passes here, "128" does not (over 127).
        const bool negative = text[0] == '-';
        const char* digits = text[0] == '-' || text[0] == '+' ? text + 1 : text;
        uint16_t magnitude = 0;
        if (!ValParseU16(digits, &magnitude) || magnitude > (negative ? 128 : 127)) return CFG_INVALID_VALUE;
        const int n = negative ? -static_cast<int>(magnitude) : magnitude;
        // -32 and -128 are reserved for MUTE and Sys, so typing them as numbers is
        // CFG_OUT_OF_RANGE; "-32" fails while "MUTE" stores -32.
        if (n == -32 || n == -128) return CFG_OUT_OF_RANGE;
        v = static_cast<int8_t>(n);
    }
    if (value) *value = v;
    return CFG_SUCCESS;
}

CfgError CtiSetGain(uint32_t row, uint16_t paramId, const char* text) {
    int8_t value = 0;
    // A parse error code is passed back as the CfgError and nothing is stored.
    if (const int r = CtiParseGain(text, &value); r != 0) return static_cast<CfgError>(r);
    uint32_t length = sizeof value;
    // The gain is written as one signed byte.
    return TabSetParam(kRoutingTable, row, paramId, &value, &length);
}

char* CtiFormatGain(int8_t value, char* buffer, uint32_t size) {
    if (value == -32) return PrintText(buffer, size, "MUTE");
    if (value == -128) return PrintText(buffer, size, "Sys");
    // Non-zero gains carry an explicit sign: 5 prints "+5", -5 prints "-5", 0 prints "0".
    return Print(buffer, size, value == 0 ? "%ld" : "%+ld", value);
}

int CtiParseBitRate(const char* text, uint16_t* value) {
    if (!text) return CFG_INVALID_VALUE;
    uint16_t v = 0;
    // Only "*" yields 0xFFFF; a typed 65535 is refused below, so the wildcard cannot be entered as
    // a number.
    if (std::strcmp(text, "*") == 0)
        v = 0xFFFF;
    else if (!ValParseU16(text, &v))
        return CFG_INVALID_VALUE;
    else if (v == 0xFFFF)
        return CFG_OUT_OF_RANGE;
    if (value) *value = v;
    return CFG_SUCCESS;
}

char* CtiFormatBitRate(uint16_t value, char* buffer, uint32_t size) {
    return value == 0xFFFF ? PrintText(buffer, size, "*") : Print(buffer, size, "%ld", value);
}

int CtiParseT301(const char* text, uint8_t* value) {
    if (!text) return CFG_INVALID_VALUE;
    uint16_t v = 0;
    // "DFT" stores 0 and a typed 0 is out of range, so 0 always means the default; "30" stores 30,
    // "300" is invalid.
    if (TxtEqualNoCase(text, "DFT"))
        v = 0;
    else if (!ValParseU16(text, &v) || v > 255)
        return CFG_INVALID_VALUE;
    else if (v == 0)
        return CFG_OUT_OF_RANGE;
    if (value) *value = static_cast<uint8_t>(v);
    return CFG_SUCCESS;
}

char* CtiFormatT301(uint8_t value, char* buffer, uint32_t size) {
    return value == 0 ? PrintText(buffer, size, "Dft") : Print(buffer, size, "%ld", value);
}

int CtiParseUdt(const char* text, uint16_t* value) {
    if (!text) return CFG_INVALID_VALUE;
    uint16_t v = 0;
    // Same scheme as T301 with a 16-bit range: "NO" is 0 and a typed 0 is refused.
    if (TxtEqualNoCase(text, "NO"))
        v = 0;
    else if (!ValParseU16(text, &v))
        return CFG_INVALID_VALUE;
    else if (v == 0)
        return CFG_OUT_OF_RANGE;
    if (value) *value = v;
    return CFG_SUCCESS;
}

char* CtiFormatUdt(uint16_t value, char* buffer, uint32_t size) {
    return value == 0 ? PrintText(buffer, size, "NO") : Print(buffer, size, "%ld", value);
}

int CtiParseLcst(const char* text, uint16_t* value) {
    if (!text) return CFG_INVALID_VALUE;
    uint16_t v = 0;
    // n is 32-bit, so values over 65535 hit the 999 limit as out of range instead of failing the
    // parse.
    uint32_t n = 0;
    if (TxtEqualNoCase(text, "Sys"))
        v = 0;
    else if (TxtEqualNoCase(text, "CB"))
        v = 0xFFFE;
    else if (TxtEqualNoCase(text, "NONE"))
        v = 0xFFFF;
    else if (!ValParseU32(text, &n))
        return CFG_INVALID_VALUE;
    else if (n == 0 || n > 999)
        return CFG_OUT_OF_RANGE;
    else
        v = static_cast<uint16_t>(n);
    if (value) *value = v;
    return CFG_SUCCESS;
}

// Reverse of CtiParseLcst: 0, 0xFFFE and 0xFFFF print as their keywords, other values as numbers.
char* CtiFormatLcst(uint16_t value, char* buffer, uint32_t size) {
    if (value == 0) return PrintText(buffer, size, "Sys");
    if (value == 0xFFFE) return PrintText(buffer, size, "CB");
    if (value == 0xFFFF) return PrintText(buffer, size, "NONE");
    return Print(buffer, size, "%ld", value);
}
