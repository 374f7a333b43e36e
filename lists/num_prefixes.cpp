// Telephone number prefixes: the national prefix, the international prefix
// and the own country code of the switch settings, and the conversions of a
// number between its dial, national, international and plus forms.
#include <cstring>
#include <iterator>

#include "common/values/party_number.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

using namespace lists;

namespace {

// Each prefix buffer holds up to 6 characters plus a terminator.
constexpr uint32_t kPrefixSize = 7;
constexpr uint32_t kMaxDigits = 20;
// The smallest output accepted: the 20-digit cap plus a terminator, which the builder's zero-fill
// leaves in place.
constexpr uint32_t kMinOutput = 21;
constexpr uint16_t kCtiSysType = 612;
constexpr uint16_t kNoPort = 0xFFFE;
constexpr uint16_t kParamNatPrefix = 190;
constexpr uint16_t kParamIntlPrefix = 191;
constexpr uint16_t kParamCountryCode = 192;

// Type-of-number values, both in cNumConversion::ton and in the output ton.
constexpr uint8_t kTonUnknown = 0;
constexpr uint8_t kTonInternational = 16;
constexpr uint8_t kTonNational = 32;

// These defaults stay in force until NumPrefixReload reads the port parameters.
char g_natPrefix[kPrefixSize] = "0";
char g_intlPrefix[kPrefixSize] = "00";
char g_countryCode[kPrefixSize] = "39";
uint16_t g_ctiSysPort = kNoPort;
bool g_prefixesLoaded = false;

// A case-folded prefix test bounded by length. An empty prefix always matches, which is why
// callers check that a prefix is non-empty first.
bool StartsWithNoCase(const char* text, size_t length, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (n > length) return false;
    for (size_t i = 0; i < n; ++i)
        if (FoldChar(text[i]) != FoldChar(prefix[i])) return false;
    return true;
}

// Builds the output of a conversion from up to three leading parts and the
// digits, each part cut so that the whole stays within the cap.
class cNumBuilder {
public:
    // Zero-fills the whole output, so any result shorter than outSize ends terminated. cap must
    // not exceed outSize, and c is held by reference, so it must outlive the builder.
    cNumBuilder(const cNumConversion& c, uint32_t cap) : m_c(c), m_cap(cap) {
        std::memset(c.out, 0, c.outSize);
    }
    // Copies as much as fits under the cap and records any cut; once the output is full, later
    // parts add nothing. For example, cap 20 with 18 bytes used and a 4-byte part copies 2 bytes
    // and marks the result truncated.
    void Part(const char* text, size_t length) {
        const size_t room = m_cap - m_length;
        const size_t n = length < room ? length : room;
        if (n < length) m_cut = true;
        std::memcpy(m_c.out + m_length, text, n);
        m_length += static_cast<uint32_t>(n);
    }
    void Part(const char* text) { Part(text, std::strlen(text)); }
    // Writes the type of number and the length, and writes the truncation flag only when the
    // caller gave a place for it.
    int Finish(uint8_t ton) {
        *m_c.outTon = ton;
        *m_c.outLength = m_length;
        if (m_c.truncated) *m_c.truncated = m_cut;
        return kOk;
    }

private:
    const cNumConversion& m_c;
    uint32_t m_cap;
    uint32_t m_length = 0;
    bool m_cut = false;
};

// A null prefix gives kBadParamId, a null input or output pointer gives kBadPointer, and an output
// under 21 bytes gives kBadLength. Callers return on any nonzero result.
int CheckArguments(const char* nat, const char* intl, const char* country, const cNumConversion& c) {
    if (!nat || !intl || !country) return kBadParamId;
    if (!c.digits || !c.out || !c.outLength || !c.outTon) return kBadPointer;
    if (c.outSize < kMinOutput) return kBadLength;
    return kOk;
}

// Counts the digits up to c.length or the first zero byte.
size_t DigitsLength(const cNumConversion& c) { return FieldLength(c.digits, c.length); }

// Produces what is dialled from this switch; with prefixes "0", "00" and "39", unknown
// "0039061234" loses the international prefix and own country code to give "061234". International
// "39061234" gives "061234", international "441234" gives "00441234", and national "61234" gives
// "061234". All of these results are of unknown type.
int DialForm(const char* n, const char* i, const char* cc, const cNumConversion& c, uint32_t cap) {
    if (int rc = CheckArguments(n, i, cc, c)) return rc;
    cNumBuilder out(c, cap);
    const size_t length = DigitsLength(c);
    const char* d = c.digits;
    if (length == 0) return out.Finish(kTonUnknown);
    const size_t ni = std::strlen(i), nc = std::strlen(cc);
    switch (c.ton) {
    case kTonUnknown:
        // Both prefixes must be non-empty here, since an empty one would match every number.
        if (ni && nc && StartsWithNoCase(d, length, i) && StartsWithNoCase(d + ni, length - ni, cc))
            out.Part(d + ni + nc, length - ni - nc);
        else
            out.Part(d, length);
        return out.Finish(kTonUnknown);
    case kTonInternational:
        if (nc && StartsWithNoCase(d, length, cc)) {
            out.Part(d + nc, length - nc);
        } else if (ni) {
            out.Part(i);
            out.Part(d, length);
        } else {
            out.Part(d, length);
            return out.Finish(kTonInternational);
        }
        return out.Finish(kTonUnknown);
    case kTonNational:
        if (*n) {
            out.Part(n);
            out.Part(d, length);
            return out.Finish(kTonUnknown);
        }
        // Without a national prefix, and for any other type, the digits are copied and the input
        // type is kept.
        break;
    default:
        break;
    }
    out.Part(d, length);
    return out.Finish(c.ton);
}

// Produces a dial string led by the international prefix and own country code where they are set.
// With "0", "00" and "39", international "441234" gives "00441234". National "61234" gives
// "0039061234", keeping the national prefix after the country code. Unknown "061234" also gives
// "0039061234".
int FullIntlDialForm(const char* n, const char* i, const char* cc, const cNumConversion& c, uint32_t cap) {
    if (int rc = CheckArguments(n, i, cc, c)) return rc;
    cNumBuilder out(c, cap);
    const size_t length = DigitsLength(c);
    const char* d = c.digits;
    if (length == 0) return out.Finish(kTonUnknown);
    switch (c.ton) {
    case kTonInternational:
        if (!*i) break;
        out.Part(i);
        out.Part(d, length);
        return out.Finish(kTonUnknown);
    case kTonNational:
        if (!*n) break;
        if (*i && *cc) {
            out.Part(i);
            out.Part(cc);
        }
        out.Part(n);
        out.Part(d, length);
        return out.Finish(kTonUnknown);
    case kTonUnknown:
        // An unknown number that already starts with the international prefix, or is shorter than
        // it, is copied unchanged.
        if (*i && *cc && length >= std::strlen(i) && !StartsWithNoCase(d, length, i)) {
            out.Part(i);
            out.Part(cc);
        }
        out.Part(d, length);
        return out.Finish(kTonUnknown);
    default:
        break;
    }
    out.Part(d, length);
    return out.Finish(c.ton);
}

// Reduces a number to national digits of national type. With "0", "00" and "39", international
// "39061234" gives "61234". Unknown "0039061234" and unknown "061234" both give "61234".
int NationalForm(const char* n, const char* i, const char* cc, const cNumConversion& c, uint32_t cap) {
    if (int rc = CheckArguments(n, i, cc, c)) return rc;
    cNumBuilder out(c, cap);
    const size_t length = DigitsLength(c);
    const char* d = c.digits;
    if (length == 0) return out.Finish(kTonNational);
    // skip is how many leading characters the own country code takes up, alone or after the
    // international prefix.
    size_t skip = 0;
    if (c.ton == kTonInternational) {
        if (*cc && StartsWithNoCase(d, length, cc)) skip = std::strlen(cc);
    } else if (c.ton == kTonUnknown) {
        const size_t ni = std::strlen(i);
        if (ni && *cc && StartsWithNoCase(d, length, i) && StartsWithNoCase(d + ni, length - ni, cc))
            skip = ni + std::strlen(cc);
    } else {
        // National numbers and other types are copied unchanged.
        out.Part(d, length);
        return out.Finish(c.ton);
    }
    // The national prefix must follow the skipped part. Otherwise the whole original digits are
    // copied, skipped part included, and the input type is kept, so international "441234" stays
    // as it is.
    if (*n && StartsWithNoCase(d + skip, length - skip, n)) {
        const size_t from = skip + std::strlen(n);
        out.Part(d + from, length - from);
        return out.Finish(kTonNational);
    }
    out.Part(d, length);
    return out.Finish(c.ton);
}

// Produces an international-type number without any dial prefix. With "0", "00" and "39", unknown
// "00441234" gives "441234". Unknown "061234" gives "39061234", with nothing stripped. National
// "61234" gives "39061234".
int IntlForm(const char* n, const char* i, const char* cc, const cNumConversion& c, uint32_t cap) {
    if (int rc = CheckArguments(n, i, cc, c)) return rc;
    cNumBuilder out(c, cap);
    const size_t length = DigitsLength(c);
    const char* d = c.digits;
    if (length == 0) return out.Finish(kTonInternational);
    if (c.ton == kTonUnknown) {
        if (*i && StartsWithNoCase(d, length, i)) {
            const size_t ni = std::strlen(i);
            out.Part(d + ni, length - ni);
        } else {
            out.Part(cc);
            out.Part(d, length);
        }
        return out.Finish(kTonInternational);
    }
    // A national number needs both the country code and the national prefix. Otherwise it is
    // copied with its type kept, like every other type.
    if (c.ton == kTonNational && *cc && *n) {
        out.Part(cc);
        out.Part(n);
        out.Part(d, length);
        return out.Finish(kTonInternational);
    }
    out.Part(d, length);
    return out.Finish(c.ton);
}

// Ignores the caller's truncation flag: the builder works on a copy without the flag and always
// caps at 20. With "0", "00" and "39", international "39061234" gives "061234". International
// "441234" gives "+441234" or "00441234" by plusSign, and national "61234" gives "061234". The
// result is always of unknown type.
int PlusForm(const char* n, const char* i, const char* cc, const cNumConversion& c, bool plusSign) {
    if (int rc = CheckArguments(n, i, cc, c)) return rc;
    cNumConversion quiet = c;
    quiet.truncated = nullptr;
    cNumBuilder out(quiet, kMaxDigits);
    const size_t length = DigitsLength(c);
    const char* d = c.digits;
    if (c.ton == kTonInternational && *cc && StartsWithNoCase(d, length, cc)) {
        const size_t nc = std::strlen(cc);
        out.Part(d + nc, length - nc);
    } else if (c.ton == kTonInternational) {
        out.Part(plusSign ? "+" : i);
        out.Part(d, length);
    } else if (c.ton == kTonNational && *n) {
        out.Part(n);
        out.Part(d, length);
    } else {
        out.Part(d, length);
    }
    return out.Finish(kTonUnknown);
}

using Conversion = int (*)(const char*, const char*, const char*, const cNumConversion&, uint32_t);

// A conversion of a party number record with the stored prefixes.
template <typename Out>
int ConvertRecord(Conversion convert, const cPartyNumber& in, Out* out, bool* truncated, uint32_t cap) {
    // Converts into a local buffer sized like out->digits and clears out only after a success.
    // This lets out be the same record as in, and leaves out untouched on failure.
    if (!out) return kBadPointer;
    char digits[sizeof out->digits] = {};
    uint32_t length = 0;
    uint8_t ton = 0;
    const cNumConversion c{in.ton,   in.digits, static_cast<uint32_t>(FieldLength(in.digits, sizeof in.digits)),
                           &ton,     digits,    sizeof digits,
                           &length,  truncated};
    // cap must stay below sizeof out->digits so the zero-filled buffer keeps a terminator. An
    // output digit field under 21 bytes fails with kBadLength.
    const int rc = convert(g_natPrefix, g_intlPrefix, g_countryCode, c, cap);
    if (rc != kOk) return rc;
    std::memset(out, 0, sizeof *out);
    out->ton = ton;
    // The numbering plan is always cleared here; NumConvertForm puts back the input's plan.
    out->npi = 0;
    std::memcpy(out->digits, digits, length);
    return kOk;
}

}  // namespace

int NumPrefixInit() {
    // The flag is set before the reload and the reload's result is ignored. A failed reload
    // therefore leaves the defaults in force, and later calls here do not retry; NumPrefixReload
    // can be called on its own instead.
    if (g_prefixesLoaded) return kOk;
    g_prefixesLoaded = true;
    g_ctiSysPort = kNoPort;
    std::strcpy(g_natPrefix, "0");
    std::strcpy(g_intlPrefix, "00");
    std::strcpy(g_countryCode, "39");
    NumPrefixReload();
    return kOk;
}

int NumPrefixReload() {
    uint16_t port = kNoPort;
    // When the kCtiSysType port is not found, its error is returned and the stored port and
    // prefixes stay unchanged.
    const int found = ResGetPortIndex(kCtiSysType, 1, &port);
    if (found != kOk) return found;
    g_ctiSysPort = port;
    const struct {
        uint16_t paramId;
        char* text;
    } prefixes[] = {
        {kParamNatPrefix, g_natPrefix},
        {kParamIntlPrefix, g_intlPrefix},
        {kParamCountryCode, g_countryCode},
    };
    // A failed read stops the loop: the prefixes read before it stay updated and the rest stay as
    // they were.
    for (const auto& prefix : prefixes) {
        char value[kPrefixSize + 1] = {};
        uint32_t length = kPrefixSize;
        const int rc = PortGetParam(g_ctiSysPort, prefix.paramId, value, &length);
        if (rc != kOk) return rc;
        std::memset(prefix.text, 0, kPrefixSize);
        // At most 6 characters are kept and the rest is zero-filled, so each prefix stays
        // terminated whatever the port returns.
        std::memcpy(prefix.text, value, FieldLength(value, kPrefixSize - 1));
    }
    return kOk;
}

const char* NumGetNatPrefix() { return g_natPrefix; }
const char* NumGetIntlPrefix() { return g_intlPrefix; }
const char* NumGetCountryCode() { return g_countryCode; }

int NumDialFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c) {
    return DialForm(nat, intl, country, c, kMaxDigits);
}
int NumFullIntlDialFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c) {
    return FullIntlDialForm(nat, intl, country, c, kMaxDigits);
}
int NumNationalFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c) {
    // Only this form clears the flag up front, so it reads false even when an argument check
    // fails. On success, every form except the plus form sets the flag through the builder.
    if (c.truncated) *c.truncated = false;
    return NationalForm(nat, intl, country, c, kMaxDigits);
}
int NumIntlFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c) {
    return IntlForm(nat, intl, country, c, kMaxDigits);
}
int NumPlusFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c, bool plusSign) {
    return PlusForm(nat, intl, country, c, plusSign);
}

// The same conversions, using the prefixes stored by NumPrefixReload or else the defaults.
int NumDialForm(const cNumConversion& c) { return NumDialFormWith(g_natPrefix, g_intlPrefix, g_countryCode, c); }
int NumFullIntlDialForm(const cNumConversion& c) {
    return NumFullIntlDialFormWith(g_natPrefix, g_intlPrefix, g_countryCode, c);
}
int NumNationalForm(const cNumConversion& c) {
    return NumNationalFormWith(g_natPrefix, g_intlPrefix, g_countryCode, c);
}
int NumIntlForm(const cNumConversion& c) { return NumIntlFormWith(g_natPrefix, g_intlPrefix, g_countryCode, c); }
int NumPlusForm(const cNumConversion& c, bool plusSign) {
    return NumPlusFormWith(g_natPrefix, g_intlPrefix, g_countryCode, c, plusSign);
}

int NumToDialForm(const cPartyNumber& in, cPartyNumber* out, bool* truncated) {
    return ConvertRecord(DialForm, in, out, truncated, kMaxDigits);
}

int NumConvertWithPrefixes(const cPartyNumber& in, cPartyNumber* out, bool* truncated) {
    return ConvertRecord(FullIntlDialForm, in, out, truncated, kMaxDigits);
}

int NumToIntlForm(const cPartyNumber& in, cPartyNumber* out, bool* truncated) {
    return ConvertRecord(IntlForm, in, out, truncated, kMaxDigits);
}

int NumToIntlFormLong(const cPartyNumber& in, cLongPartyNumber* out, bool* truncated) {
    // The long record allows as many digits as its digit field holds, less one byte for the
    // terminator.
    return ConvertRecord(IntlForm, in, out, truncated, sizeof out->digits - 1);
}

// form 0 is the dial form, 1 the full international dial form, 2 the national form and 3 the
// international form; the plus form is not offered. maxDigits is clamped to leave room for a
// terminator, and the truncation flag is dropped. On success the input's numbering plan is copied
// to the output.
int lists::NumConvertForm(uint32_t form, const cPartyNumber& in, cLongPartyNumber* out, uint32_t maxDigits) {
    constexpr Conversion kForms[] = {DialForm, FullIntlDialForm, NationalForm, IntlForm};
    if (form >= std::size(kForms)) return kBadValue;
    if (maxDigits > sizeof out->digits - 1) maxDigits = sizeof out->digits - 1;
    bool truncated = false;
    const uint8_t npi = in.npi;
    const int rc = ConvertRecord(kForms[form], in, out, &truncated, maxDigits);
    if (rc == kOk) out->npi = npi;
    return rc;
}

// Strips blanks, tabs, parentheses and dashes, keeps '+' only as the first kept character, and
// stops at '/' or an ASCII letter. For example, "+39 (06) 123-45/67" becomes "+390612345", length
// 10. Returns 0 only for a null argument.
int NumCleanDialText(char* text, uint32_t* length) {
    if (!text || !length) return 0;
    const size_t n = FieldLength(text, *length);
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '(' || c == ')' || c == '-') continue;
        if (c == '+' && kept != 0) continue;
        if (c == '/' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) break;
        text[kept++] = c;
    }
    // Since n never exceeds *length, a terminator is written only when kept is below *length; a
    // field filled to *length with nothing removed gets none.
    if (kept < *length || kept < n) text[kept] = 0;
    *length = static_cast<uint32_t>(kept);
    return 1;
}

// Replaces a leading '+' with the prefix, capping the whole at 20 characters. For example, prefix
// "00" and "+39061234" give "0039061234", length 10. Empty text, or text without a leading '+', is
// left as it is, and 0 is returned only for a null argument. text must have room for the result
// plus its terminator.
int NumReplacePlus(const char* prefix, char* text, uint32_t* length) {
    if (!prefix || !text || !length) return 0;
    const size_t n = FieldLength(text, *length);
    if (n == 0 || text[0] != '+') return 1;
    char result[kMaxDigits + 1] = {};
    size_t used = FieldLength(prefix, kMaxDigits);
    std::memcpy(result, prefix, used);
    // Digits that do not fit after the prefix are dropped; a prefix of 20 characters leaves room
    // for none.
    const size_t rest = n - 1 < kMaxDigits - used ? n - 1 : kMaxDigits - used;
    std::memcpy(result + used, text + 1, rest);
    used += rest;
    std::memcpy(text, result, used);
    text[used] = 0;
    *length = static_cast<uint32_t>(used);
    return 1;
}
