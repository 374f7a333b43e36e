// The virtual office port block (type 227): the settings of the single
// resource CtiVo-1, its defaults and value checks.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/settings.h"
#include "common/result_codes.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "cti/services/cti_service.h"
#include "cti/services/vo_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Resource type given to ResetRecord; together with kNoResource it is one of only two values that
// parameter 2 accepts.
constexpr uint16_t kVoResType = 624;
constexpr uint16_t kNoResource = 512;
// Longest working directory passed to ValCheckDirPathNotRoot. The check buffer is two bytes
// longer, so a path one character too long still reaches the check whole instead of being cut.
constexpr uint32_t kWdirMax = 128;
// Highest list id that ListRule accepts; 0 stands for no list.
constexpr uint32_t kMaxListId = 250;

using Record = CPortRecordCTIVO;

// Bounds are inclusive, and the caller chooses the failure code. InRange(61, 0, 60) gives
// CFG_OUT_OF_RANGE, while the 0..1 flags pass CFG_INVALID_VALUE instead.
CfgError InRange(uint32_t value, uint32_t low, uint32_t high, CfgError code = CFG_OUT_OF_RANGE) {
    return value >= low && value <= high ? CFG_SUCCESS : code;
}

// The text of a field value, terminated.
template <size_t N>
void TextOf(const void* data, uint32_t length, char (&text)[N]) {
    std::memset(text, 0, N);
    // At most N - 1 bytes are copied, so the last byte keeps the zero from memset even when the
    // field has no terminator of its own. With N = 8 and length 20, only 7 bytes are taken.
    std::memcpy(text, data, std::min<size_t>(length, N - 1));
    text[strnlen(text, N - 1)] = '\0';
}

CfgError NumberRule(const void* data, uint32_t length) {
    cPartyNumber n{};
    // The any-number defaults stay in whatever bytes a short value does not overwrite.
    n.InitAny();
    std::memcpy(&n, data, std::min<size_t>(length, sizeof n));
    char digits[sizeof n.digits + 1] = {};
    TextOf(n.digits, sizeof n.digits, digits);
    // An empty number is valid only in the "#" form, where ton and npi both hold the any code, as
    // SetAny writes it.
    if (digits[0] == '\0') return n.ton == kNumCodeAny && n.npi == kNumCodeAny ? CFG_SUCCESS : CFG_INVALID_VALUE;
    return KwIsValidTon(n.ton) && KwIsValidNpi(n.npi) && ValIsDigits(digits) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError FullNumberRule(void* data, uint32_t length) {
    if (length != sizeof(cPartyNumberFull)) return CFG_INVALID_VALUE;
    cPartyNumberFull& n = *static_cast<cPartyNumberFull*>(data);
    // A missing presentation must come with the any screening code; any other screening is
    // rejected.
    if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi) || !KwIsValidPresentation(n.presentation) ||
        !KwIsValidScreening(n.screening) || (n.presentation == kNumCodeMissing && n.screening != kNumCodeAny))
        return CFG_INVALID_VALUE;
    // Empty digits pass. Non-empty digits must satisfy ValNormDigits20, which receives the
    // caller's buffer.
    if (n.digits[0] != '\0' && !ValNormDigits20(n.digits)) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Validating the list id also moves list references: the new list gains one and the list in p16
// loses one, so the counts follow the stored value. With p16 = 3 and value 5, list 5 is
// type-checked and referenced, then list 3 is released. With value 0, only list 3 is released.
CfgError ListRule(const Record& rec, uint32_t value) {
    if (value > kMaxListId) return CFG_OUT_OF_RANGE;
    // Keeping the same list takes no second reference.
    if (value == rec.p16) return CFG_SUCCESS;
    if (value != 0) {
        uint8_t type = 0;
        if (const int r = ListGetItemType(value, &type); r != 0) return static_cast<CfgError>(r);
        // Only lists of these four item types may be referenced.
        if (type != kListItemIP && type != kListItemIR && type != kListItemRU && type != kListItemMR)
            return kBadListType;
        if (const int r = ListAddRef(value); r != 0) return static_cast<CfgError>(r);
    }
    if (rec.p16 != 0) {
        if (const int r = ListRelease(rec.p16); r != 0) {
            // The new reference is given back when the old one cannot be.
            if (value != 0) ListRelease(value);
            return static_cast<CfgError>(r);
        }
    }
    return CFG_SUCCESS;
}

CfgError CoderRule(const void* data, uint32_t length) {
    // A value shorter than 21 bytes is zero-filled, and every one of the 21 entries, padding
    // included, goes through CtiIsValidCoder.
    uint8_t coders[21] = {};
    std::memcpy(coders, data, std::min<size_t>(length, sizeof coders));
    for (size_t i = 0; i < sizeof coders; ++i)
        if (!CtiIsValidCoder(coders[i])) return CFG_INVALID_VALUE;
    // Zero entries may repeat. A repeated non-zero coder, for example {2, 6, 2}, gives
    // kDuplicated.
    for (size_t i = 0; i < sizeof coders; ++i)
        for (size_t j = i + 1; j < sizeof coders; ++j)
            if (coders[i] != 0 && coders[i] == coders[j]) return kDuplicated;
    return CFG_SUCCESS;
}

CfgError OutdialRule(void* data, uint32_t length) {
    char text[8] = {};
    TextOf(data, length, text);
    // SYS in any case is accepted and rewritten in place as upper-case "SYS", so "sys" is stored
    // as "SYS". Any other value must be empty or only digits.
    if (TxtEqualNoCase(text, "SYS")) {
        std::memcpy(data, "SYS", std::min<uint32_t>(length, 3));
        return CFG_SUCCESS;
    }
    return text[0] == '\0' || ValIsDigits(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError HostRule(void* data, uint32_t length) {
    char text[66] = {};
    TextOf(data, length, text);
    // An empty host is accepted and stored unchanged.
    if (text[0] == '\0') return CFG_SUCCESS;
    // Text that ValIsHostName rejects still passes when the part after its first colon parses as a
    // port from 1 to 65535, as in "name:8443". "name:0", or text with no colon, gives
    // CFG_OUT_OF_RANGE.
    if (!ValIsHostName(text)) {
        const char* colon = std::strchr(text, ':');
        uint32_t port = 0;
        if (!colon || !ValParseU32(colon + 1, &port) || port < 1 || port > 65535) return CFG_OUT_OF_RANGE;
    }
    char* bytes = static_cast<char*>(data);
    // Each accepted value is stored in lower case, up to its first zero byte or the given length.
    for (uint32_t i = 0; i < length && bytes[i]; ++i)
        bytes[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[i])));
    return CFG_SUCCESS;
}

void SetAny(uint8_t (&field)[23]) {
    // Writes the any-number form, the one that "#" and an empty number stand for, into a 23-byte
    // number field.
    cPartyNumber n{};
    n.InitAny();
    std::memcpy(field, &n, sizeof field);
}

}  // namespace

CfgError CConfBlockCTIVO::SetDefaults(uint32_t instance) {
    // Rec0 is written only after ResetRecord succeeds; fields not set below keep what ResetRecord
    // left in them.
    const CfgError r = ResetRecord(instance, kVoResType);
    if (r != CFG_SUCCESS) return r;
    Record& rec = Rec0();
    rec.p7 = 1;
    rec.p8 = 20;
    SetAny(rec.p9);
    SetAny(rec.p10);
    cPartyNumberFull cgo{};
    cgo.Init();
    std::memcpy(rec.p11, &cgo, sizeof rec.p11);
    rec.p12 = 10;
    rec.p13 = kPortNone;
    // These defaults stay inside the ranges ValidateParam enforces, for example 48484 for the UDP
    // port within 1..65535 and 20 sessions within 1..255.
    rec.p14 = 48484;
    cIpQos qos{};
    qos.SetPrecTos(0, 16);
    std::memcpy(&rec.p17, &qos, sizeof rec.p17);
    rec.p18 = 5;
    rec.p19 = 1;
    rec.p20 = 20;
    rec.p21 = 20;
    rec.p22 = 20;
    rec.p23 = 200;
    rec.p24 = 100;
    rec.p25 = 1;
    rec.p27 = 10;
    // Three distinct non-zero coders followed by zeros, so CoderRule finds no duplicate.
    rec.p28[0] = 2;
    rec.p28[1] = 6;
    rec.p28[2] = 8;
    // The keyword that OutdialRule keeps and that the display resolves through the system CTI
    // block.
    std::memcpy(rec.p29, "SYS", 3);
    rec.p30 = 100;
    rec.p31 = 350;
    rec.p32 = 100;
    rec.p33 = 350;
    rec.p34 = 100;
    rec.p35 = 1;
    rec.p36 = 200;
    rec.p37 = 500;
    rec.p38 = 5;
    rec.p39 = 3;
    rec.p40 = 200;
    SetAny(rec.p41);
    rec.p42 = 2;
    // At most sizeof p43 - 1 bytes are copied, leaving room for a terminator.
    std::memcpy(rec.p43, kSettingsQpNotifyHost, strnlen(kSettingsQpNotifyHost, sizeof rec.p43 - 1));
    std::memcpy(rec.p44, "C:\\APP\\VO\\", 10);
    SetAny(rec.p45);
    rec.p46 = 0;
    rec.p47 = 80;
    return CFG_SUCCESS;
}

CfgError CConfBlockCTIVO::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // Rules 11, 29 and 43 may rewrite the caller's value, so they receive a writable pointer.
    void* value = const_cast<void*>(data);  // some rules normalise the value
    const uint32_t n = ValueOf(data, *length);
    switch (paramId) {
    case 1: return n < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(n)) return CFG_OUT_OF_RANGE;
        // An unknown type is out of range, while a known type other than these two is an invalid
        // value.
        return n == kVoResType || n == kNoResource ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return n < 1000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4:
    // Slot parameters 4 and 13 also accept kPortNone, which is the default of 13.
    case 13: return n < kPortSlotCount || n == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7:
    case 26: return InRange(n, 0, 1, CFG_INVALID_VALUE);
    case 8: return InRange(n, 1, 255);
    case 9:
    case 10:
    case 41:
    case 45: return NumberRule(data, *length);
    case 11: return FullNumberRule(value, *length);
    case 12: return InRange(n, 0, 255);
    case 14: return InRange(n, 1, 65535);
    case 15: return n == 0 || ValIsUnicastIPv4(n) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 16: return ListRule(Rec0(), n);
    case 17: {
        cIpQos qos{};
        std::memcpy(&qos, data, std::min<size_t>(*length, sizeof qos));
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 18: return InRange(n, 0, 60);
    case 19: return InRange(n, 0, 5);
    case 20:
    case 21:
    case 22: return InRange(n, 2, 255);
    case 23:
    case 24: return InRange(n, 40, 1000);
    // The n <= 255 test rejects values that the uint8_t cast would shorten; 257, for example,
    // would otherwise be checked as 1.
    case 25: return CtiVoIsValidCtipType(static_cast<uint8_t>(n)) && n <= 255 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 27: return InRange(n, 0, 240);
    case 28: return CoderRule(data, *length);
    case 29: return OutdialRule(value, *length);
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 36:
    case 46:
    case 47: return InRange(n, 0, 1000);
    case 35: return InRange(n, 1, 255);
    case 37: return InRange(n, 0, 2000);
    case 38: return InRange(n, 0, 100);
    case 39: return InRange(n, 1, 7);
    case 40: return InRange(n, 20, 2000);
    case 42: return InRange(n, 0, 10);
    case 43: return HostRule(value, *length);
    case 44: {
        char text[kWdirMax + 2] = {};
        TextOf(data, *length, text);
        return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kWdirMax));
    }
    // Every id not listed here is accepted unchanged.
    default: return CFG_SUCCESS;  // log mask (checked by the port frame), 48
    }
}
