// The Http port block: its defaults and value checks, and the HTTP access
// lookup over the rights tables.
#include <cstring>
#include <iterator>

#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/srv_port_records.h"
#include "lists/list_names.h"
#include "services/common/port_checks.h"
#include "services/files/vpath_tables.h"
#include "services/srv_service.h"

namespace {

// Sets up and checks the stored record of the Http port block, and converts its parameters to and
// from text. HttpInitRecord writes the defaults for the single instance. CheckParam and
// ValidateParam both apply the value rules of CheckValue, with list changes going through
// SrvChangeListRef and host fields lower-cased in the caller's buffer once they pass.
// HttpParamFromText and HttpParamToText map ids 5..28 between typed words and field bytes, using
// NOMAX, sesnum, SYS, * and AUTO for special stored values.
constexpr uint16_t kHttpType = 647;
constexpr uint32_t kWindowMin = 16384;
constexpr uint32_t kWindowMax = 2048000;
constexpr uint32_t kTextMax = 128;
constexpr char kDefaultWdir[] = "C:\\APP\\HTTP\\";

// Item types of the source lists (IP, IR, RU, MR) and of the CORS list
// (TXT, RU, MR).
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};
constexpr uint8_t kCorsListTypes[] = {20, 1, 2};

// Inclusive on both ends, as in the other port blocks.
CfgError InRange(uint32_t value, uint32_t low, uint32_t high) {
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

// A text field read up to its NUL, bounded by the field.
void FieldText(const void* data, uint32_t length, char (&text)[kTextMax + 2]) {
    // Zeroing all 130 bytes and copying at most 129 keeps text[129] NUL. A field with no
    // terminator therefore reads as 129 characters and fails the 128-character limits below.
    std::memset(text, 0, sizeof text);
    std::memcpy(text, data, length < kTextMax + 1 ? length : kTextMax + 1);
}

// START-PAGE: empty or a URL file path.
CfgError CheckPage(const void* data, uint32_t length) {
    char text[kTextMax + 2];
    FieldText(data, length, text);
    return ValCheckUrlFile(text, kTextMax);
}

// Compares letters while ignoring case, and returns false when text ends first. http:/ does not
// match https:/ because the fifth letters differ, which is why the longer prefix is tried second.
bool HasPrefixNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix)
        if (*text == '\0' || TxtToUpper(*text) != TxtToUpper(*prefix)) return false;
    return true;
}

// SYS-CSS: empty, or an optional "http:/" or "https:/" and a URL file path
// that fit together in 128 characters.
CfgError CheckCss(const void* data, uint32_t length) {
    char text[kTextMax + 2];
    FieldText(data, length, text);
    const size_t n = std::strlen(text);
    if (n == 0) return CFG_SUCCESS;
    if (n > kTextMax) return CFG_INVALID_LENGTH;
    size_t skip = 0;
    if (HasPrefixNoCase(text, "http:/"))
        skip = 6;
    else if (HasPrefixNoCase(text, "https:/"))
        skip = 7;
    if (skip > 0 && text[skip] == '\0') return CFG_INVALID_VALUE;
    return ValCheckUrlFile(text + skip, static_cast<uint32_t>(kTextMax - skip));
}

CfgError CheckGatewayUrl(const void* data, uint32_t length) {
    char text[kTextMax + 2];
    FieldText(data, length, text);
    const size_t n = std::strlen(text);
    if (n > kTextMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<uint8_t>(text[i]) < 32) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// The value rule of a parameter, without side effects.
CfgError CheckValue(uint16_t id, const void* data, uint32_t length) {
    // Read once; the text, QoS and host cases use the raw bytes instead.
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 7:
    case 19: return NoYes(value);
    // 65535 lies within this range; HttpParamToText shows it as NOMAX.
    case 8: return InRange(value, 5, 65535);
    case 9: {
        char text[kTextMax + 2];
        FieldText(data, length, text);
        return ValCheckDirPathNotRoot(text, kTextMax);
    }
    case 10: return CheckPage(data, length);
    case 11: return CheckCss(data, length);
    case 12: return InRange(value, 0, 255);
    case 13:
    case 14: return InRange(value, kWindowMin, kWindowMax);
    // 0..2 are the three values HttpActPName has names for.
    case 15: return InRange(value, 0, 2);
    case 16:
    case 20: return InRange(value, 1, 65535);
    case 17:
    case 22: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 18:
    case 23: return SrvCheckListRef(value, false, kSourceListTypes, std::size(kSourceListTypes));
    // sesnum-s takes 0..255 or 65535, which is the stored form of the word sesnum.
    case 21: return value <= 255 || value == 65535 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 24: {
        cIpQos qos{};
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // The CORS list passes true where the source lists pass false, and it admits TXT items.
    case 25: return SrvCheckListRef(value, true, kCorsListTypes, std::size(kCorsListTypes));
    case 26: return CheckGatewayUrl(data, length);
    case 27: return SrvCheckHostOrAddr(data, length, false);
    case 28: return SrvCheckHostOrAddr(data, length, true);
    // Ids up to 6 are the port head; unlike the set, this check lets the lower port be given by
    // index.
    default: return id <= 6 ? SrvCheckPortHead(id, value, kHttpType, SrvLowerPort::IndexOrNone) : CFG_SUCCESS;
    }
}

}  // namespace

void HttpInitRecord(CPortRecordHTTP* record) {
    if (!record) return;
    const uint16_t index = record->head.portIndex;
    // portIndex survives the reset, so the record stays tied to its port.
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    record->head.portIndex = index;
    record->head.resType = kHttpType;
    record->head.lowerPort = kPortNone;
    record->head.active = 1;
    record->p7 = 1;
    record->p8 = 1440;
    // The default directory is copied without its NUL; the zeroed record supplies the terminator.
    std::memcpy(record->p9, kDefaultWdir, sizeof kDefaultWdir - 1);
    record->p12 = 30;
    record->p13 = kWindowMin;
    record->p14 = kWindowMin;
    // 1 is YES among the ACT-P values.
    record->p15 = 1;
    record->p16 = 80;
    record->p20 = 443;
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    std::memcpy(&record->p24, &qos, sizeof qos);
    cHostOrAddr host{};
    host.SetNameKind();
    std::memcpy(record->p27, &host, sizeof host);
    // p27 receives the host after SetNameKind, then SetAuto is applied to the same object before
    // it is copied into p28. The two copies must therefore stay in this order.
    host.SetAuto();
    std::memcpy(record->p28, &host, sizeof host);
}

CfgError CConfBlockHTTP::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    HttpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockHTTP::CheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint16_t width = ParamLength(paramId);
    if (width == 0) return CFG_INVALID_PARAM_ID;
    // A width of 0 marks an unknown id; a shorter value is accepted and read from the bytes given.
    if (*length > width) return CFG_INVALID_LENGTH;
    switch (paramId) {
    case 4:
        // Only the set refuses the lower port index 0.
        return SrvCheckPortHead(paramId, ValueOf(data, *length), kHttpType, SrvLowerPort::SlotOrNone);
    case 27:
    case 28:
        if (const CfgError e = CheckValue(paramId, data, *length)) return e;
        // A host name is lower-cased in the caller's data, as when it is set.
        SrvLowerHostName(const_cast<void*>(data), *length);
        return CFG_SUCCESS;
    default: return CheckValue(paramId, data, *length);
    }
}

CfgError CConfBlockHTTP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const CPortRecordHTTP& rec = Rec0();
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // Each list id hands its stored reference along with the new one; CORS passes true, as in its
    // CheckValue case.
    case 18: return SrvChangeListRef(rec.p18, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 23: return SrvChangeListRef(rec.p23, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 25: return SrvChangeListRef(rec.p25, value, true, kCorsListTypes, std::size(kCorsListTypes));
    case 27:
    case 28: {
        const uint8_t* stored = paramId == 27 ? rec.p27 : rec.p28;
        // A full-size host that is unchanged passes without being checked or lower-cased again.
        // Any other value is checked first, so a refused value leaves the caller's bytes as they
        // were.
        if (*length == sizeof(cHostOrAddr) && std::memcmp(stored, data, *length) == 0) return CFG_SUCCESS;
        if (const CfgError e = CheckValue(paramId, data, *length)) return e;
        // The caller's buffer is its own copy of the value to store.
        SrvLowerHostName(const_cast<void*>(data), *length);
        return CFG_SUCCESS;
    }
    default: return CheckValue(paramId, data, *length);
    }
}

namespace {

constexpr uint16_t kNoMax = 65535;

const CConfParamDesc* HttpDesc(uint16_t id) {
    // A linear search of kParamsHTTP; returns nullptr when the id has no descriptor.
    for (const CConfParamDesc& d : kParamsHTTP)
        if (d.id == id) return &d;
    return nullptr;
}

// The ids 5..28 have a text form; the head ids and the reserved bytes none.
const CConfParamDesc* TextDesc(uint16_t id) { return id >= 5 && id <= 28 ? HttpDesc(id) : nullptr; }

// A number, or the word given for 65535; 65535 typed as a number is 15.
int ParseU16OrWord(const char* text, const char* word, uint8_t* out) {
    // Starts at 65535, so a matching word stores that value. Example: NOMAX stores 65535 and 300
    // stores 300.
    uint16_t number = kNoMax;
    if (!TxtEqualNoCase(text, word)) {
        if (!ValParseU16(text, &number)) return CFG_INVALID_VALUE;
        if (number == kNoMax) return CFG_OUT_OF_RANGE;
    }
    std::memcpy(out, &number, sizeof number);
    return CFG_SUCCESS;
}

// "*" for any source, else a dotted address other than 0.0.0.0.
int ParseSource(const char* text, uint8_t* out) {
    uint32_t address = 0;
    if (std::strcmp(text, "*") != 0) {
        if (!ValParseIPv4(text, &address)) return CFG_INVALID_VALUE;
        if (address == 0) return CFG_OUT_OF_RANGE;
    }
    std::memcpy(out, &address, sizeof address);
    return CFG_SUCCESS;
}

// A text of fewer characters than the field; "SYS" is the empty text where
// sysWord is set.
int ParseText(const char* text, uint32_t width, bool sysWord, uint8_t* out) {
    // strnlen stops at width, so an n equal to width leaves no room for a NUL. Example: with a
    // 129-byte field, 128 characters pass and 129 are too long.
    const size_t n = strnlen(text, width);
    if (n >= width) return CFG_INVALID_LENGTH;
    // SYS writes nothing, leaving the field as the caller zeroed it.
    if (sysWord && TxtEqualNoCase(text, "SYS")) return CFG_SUCCESS;
    std::memcpy(out, text, n);
    return CFG_SUCCESS;
}

}  // namespace

const char* HttpParamKeyword(uint16_t id) {
    const CConfParamDesc* d = HttpDesc(id);
    // An empty keyword counts as none, just as a missing descriptor does.
    return d && d->keyword && d->keyword[0] ? d->keyword : nullptr;
}

int HttpParamFromText(uint16_t id, const char* text, void* field, uint32_t* length) {
    // The text is checked before the pointers, so a null text gives CFG_INVALID_VALUE and not
    // CFG_INVALID_POINTER.
    if (!text) return CFG_INVALID_VALUE;
    if (!field || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = TextDesc(id);
    if (!d) return CFG_INVALID_PARAM_ID;
    // The field must hold the full descriptor length. It is zeroed first, so shorter values and
    // SYS leave trailing zeros.
    if (*length < d->length) return CFG_INVALID_LENGTH;
    uint8_t* out = static_cast<uint8_t*>(field);
    std::memset(out, 0, d->length);
    int r = CFG_SUCCESS;
    switch (id) {
    case 6: r = KwParseLogMask(0, text, out); break;
    case 5:
    case 7:
    case 19: r = KwParseNoYes(text, out); break;
    case 8: r = ParseU16OrWord(text, "NOMAX", out); break;
    case 21: r = ParseU16OrWord(text, "sesnum", out); break;
    case 9:
    case 26: r = ParseText(text, d->length, false, out); break;
    case 10:
    case 11: r = ParseText(text, d->length, true, out); break;
    case 12:
    case 16:
    case 20: {
        // No range check is made here; CheckValue holds the ranges for these ids.
        uint16_t v = 0;
        if (!ValParseU16(text, &v)) return CFG_INVALID_VALUE;
        std::memcpy(out, &v, sizeof v);
        break;
    }
    case 13:
    case 14: {
        uint32_t v = 0;
        if (!ValParseU32(text, &v)) return CFG_INVALID_VALUE;
        std::memcpy(out, &v, sizeof v);
        break;
    }
    case 15: r = HttpParseActP(text, out); break;
    case 17:
    case 22: r = ParseSource(text, out); break;
    case 18:
    case 23:
    case 25: r = ListRefFromText(text, out); break;
    case 24: {
        cIpQos qos{};
        // Parsing starts from the default QoS, and only a successful parse is copied into the
        // field.
        qos.SetDefault();
        r = ValParseQos(text, &qos);
        if (r == CFG_SUCCESS) std::memcpy(out, &qos, sizeof qos);
        break;
    }
    case 27:
    case 28: {
        cHostOrAddr host{};
        r = SrvParseHostOrAddr(text, id == 28, &host);
        if (r == CFG_SUCCESS) std::memcpy(out, &host, sizeof host);
        break;
    }
    default: return CFG_INVALID_PARAM_ID;
    }
    // *length becomes the descriptor length only on success. On failure it is unchanged, and the
    // field may hold zeros or part of a value.
    if (r == CFG_SUCCESS) *length = d->length;
    return r;
}

int HttpParamToText(const CPortRecordHTTP& record, uint16_t id, char* buffer, uint32_t size) {
    if (!buffer) return CFG_INVALID_POINTER;
    if (!TextDesc(id)) return CFG_INVALID_PARAM_ID;
    // A zero size leaves no room for even the terminator.
    if (size == 0) return CFG_INVALID_LENGTH;
    cTextStream s;
    s.Bind(buffer, size);
    char text[80] = {};
    auto number = [&](uint32_t value, const char* word) {
        // With a word given, 65535 prints as that word, the reverse of ParseU16OrWord.
        if (word && value == kNoMax)
            s.AppendText(word);
        else
            s.AppendUInt(value);
    };
    auto fieldText = [&](const uint8_t* field, uint32_t width, const char* empty) {
        // Bounding strnlen by the width lets a field with no NUL print in full.
        const size_t n = strnlen(reinterpret_cast<const char*>(field), width);
        // An empty START-PAGE or SYS-CSS prints SYS, which HttpParamFromText reads back as the
        // empty text.
        if (n == 0 && empty)
            s.AppendText(empty);
        else
            s.AppendBytes(reinterpret_cast<const char*>(field), static_cast<uint32_t>(n));
    };
    auto source = [&](uint32_t address) {
        if (address == 0) {
            s.AppendChar('*');
        } else {
            FmtIPv4Padded(address, text);
            s.AppendText(text);
        }
    };
    auto listRef = [&](uint8_t list) {
        // 0 prints #, 255 prints *, and any other value prints the list's name.
        if (list == 0)
            s.AppendChar('#');
        else if (list == 255)
            s.AppendChar('*');
        else
            ListAppendName(list, s);
    };
    auto host = [&](const uint8_t* field) {
        cHostOrAddr value{};
        std::memcpy(&value, field, sizeof value);
        // An automatic host prints AUTO; any other host is formatted into text.
        s.AppendText(value.IsAuto() ? "AUTO" : value.Format(text, sizeof text));
    };
    switch (id) {
    case 5: s.AppendText(KwNoYesName(record.head.active)); break;
    case 6:
        KwLogMaskText(record.head.logMask, text);
        s.AppendText(text);
        break;
    case 7: s.AppendText(KwNoYesName(record.p7)); break;
    case 8: number(record.p8, "NOMAX"); break;
    case 9: fieldText(record.p9, sizeof record.p9, nullptr); break;
    case 10: fieldText(record.p10, sizeof record.p10, "SYS"); break;
    case 11: fieldText(record.p11, sizeof record.p11, "SYS"); break;
    case 12: number(record.p12, nullptr); break;
    case 13: number(record.p13, nullptr); break;
    case 14: number(record.p14, nullptr); break;
    case 15: s.AppendText(HttpActPName(record.p15)); break;
    case 16: number(record.p16, nullptr); break;
    case 17: source(record.p17); break;
    case 18: listRef(record.p18); break;
    case 19: s.AppendText(KwNoYesName(record.p19)); break;
    case 20: number(record.p20, nullptr); break;
    case 21: number(record.p21, "sesnum"); break;
    case 22: source(record.p22); break;
    case 23: listRef(record.p23); break;
    case 24: {
        cIpQos qos{};
        std::memcpy(&qos, &record.p24, sizeof qos);
        FmtQos(&qos, text);
        s.AppendText(text);
        break;
    }
    case 25: listRef(record.p25); break;
    case 26: fieldText(record.p26, sizeof record.p26, nullptr); break;
    case 27: host(record.p27); break;
    case 28: host(record.p28); break;
    default: return CFG_INVALID_PARAM_ID;
    }
    s.Finish();
    // A value that did not fit in the buffer reports CFG_INVALID_LENGTH.
    return s.IsOverflowed() ? CFG_INVALID_LENGTH : CFG_SUCCESS;
}

int HttpCheckAccess(const char* path, const char* user, uint32_t prot, uint16_t* rights, uint32_t* row) {
    // Forwards to vpath::CheckAccess over the HTTP path and rights tables, passing the out
    // parameters straight through.
    return vpath::CheckAccess(kHttpPathTable, kHttpRightsTable, path, user, prot, rights, row);
}
