// The switch-wide settings block: defaults, the parameter check, the load
// normalisation, the predefined tone sets and the read functions.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "common/os/paths.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_values.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/general/sys_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/number_patterns.h"
#include "cti/services/cti_service.h"
#include "cti/sys/cti_sys_service.h"
#include "lists/list_service.h"
#include "services/srv_service.h"

namespace {

// Stored width and sign of a numeric parameter.
enum class Kind : uint8_t { U8, S8, U16, U32 };
// Range checks a..b, Set checks set until kNo, and Special is decided by the switch at the end of
// ValidateParam.
enum class Rule : uint8_t { Range, Set, Special };

// One numeric parameter of the record: id, byte offset, width, default, accepted values, and the
// error returned outside them.
struct cSysParam {
    uint16_t id;
    uint16_t offset;
    Kind kind;
    int32_t dft;
    Rule rule;
    int32_t a;  // Range: lowest; Set: values
    int32_t b;  // Range: highest
    // Error returned when the value is refused.
    uint8_t code;
    // Up to five accepted values, ended by kNo.
    int32_t set[6];
};

constexpr int32_t kNo = 0x7FFFFFFF;  // end of a value set

// R fills a range, S fills the set and appends kNo, and X marks a special check with no table
// values.
#define R(id, off, kind, dft, lo, hi, code) {id, off, Kind::kind, dft, Rule::Range, lo, hi, code, {kNo}}
#define S(id, off, kind, dft, code, ...) {id, off, Kind::kind, dft, Rule::Set, 0, 0, code, {__VA_ARGS__, kNo}}
#define X(id, off, kind, dft) {id, off, Kind::kind, dft, Rule::Special, 0, 0, 0, {kNo}}

// The numeric parameters: offset, type, default and accepted values.
constexpr cSysParam kParams[] = {
    R(7, 10, U8, 1, 0, 1, 14),
    S(61, 107, U8, 2, 14, 1, 2),
    R(62, 108, U16, 50, 0, 4095, 15),
    S(20, 36, U8, 1, 15, 1, 2),
    S(118, 349, U8, 0, 15, 0, 1),
    R(158, 540, U8, 0, 0, 1, 15),
    X(159, 541, U8, '0'),
    R(256, 1290, U8, 0, 0, 1, 14),
    S(235, 907, U8, 0, 15, 0, 1),
    R(217, 802, U8, 3, 0, 15, 15),
    R(238, 912, U8, 0, 0, 1, 15),
    R(195, 761, U8, 0, 0, 2, 15),
    R(254, 1286, S8, 0, -30, 30, 15),
    X(147, 527, U16, 6),
    X(252, 1261, U16, 6),
    R(46, 78, U16, 60, 30, 600, 15),
    R(47, 80, U16, 15, 1, 30, 15),
    R(230, 816, U8, 0, 0, 2, 14),
    S(233, 899, U8, 0, 14, 0, 1, 2, 254),
    R(242, 1064, U16, 2000, 0, 10000, 15),
    R(196, 762, U8, 0, 0, 1, 15),
    R(243, 1066, U16, 100, 0, 10000, 15),
    X(137, 386, U8, 128),
    R(115, 207, U16, 0, 0, 896, 15),
    R(152, 533, U8, 0, 0, 1, 15),
    R(153, 534, S8, -10, -40, 0, 15),
    R(148, 529, U8, 1, 0, 1, 15),
    R(149, 530, U8, 1, 0, 13, 15),
    R(150, 531, U8, 0, 0, 8, 15),
    R(151, 532, U8, 0, 0, 3, 14),
    R(157, 539, U8, 1, 0, 1, 15),
    X(156, 537, U16, 300),
    S(154, 535, S8, -6, 15, 0, -3, -6, -9, -12),
    R(63, 110, U8, 0, 0, 1, 14),
    S(139, 388, U16, 1024, 15, 128, 256, 512, 1024),
    S(155, 536, S8, 0, 15, 0, -3, -6),
    R(8, 11, S8, 0, -32, 32, 15),
    R(9, 12, S8, 0, -32, 32, 15),
    R(15, 18, S8, 0, -31, 0, 15),
    R(19, 34, U16, 80, 0, 1000, 15),
    R(18, 32, U16, 250, 0, 1000, 15),
    R(11, 14, S8, -4, -32, 3, 15),
    R(12, 15, S8, -6, -32, 3, 15),
    S(10, 13, U8, 2, 14, 1, 2),
    R(13, 16, U8, 1, 0, 1, 15),
    R(14, 17, S8, -9, -18, -3, 15),
    R(105, 187, U16, 200, 0, 1000, 15),
    R(106, 189, U16, 400, 0, 1000, 15),
    R(17, 31, U8, 1, 0, 1, 15),
    R(108, 200, U8, 0, 0, 1, 14),
    R(109, 201, U8, 0, 0, 1, 14),
    R(102, 176, U8, 1, 0, 1, 14),
    R(99, 172, U8, 0, 0, 1, 15),
    R(100, 173, U8, 14, 0, 15, 15),
    R(101, 174, U16, 100, 50, 500, 15),
    R(228, 814, U8, 1, 0, 1, 14),
    R(229, 815, U8, 1, 0, 1, 14),
    R(241, 1063, U8, 0, 0, 3, 15),
    R(65, 112, U8, 1, 0, 2, 14),
    R(74, 128, U8, 0, 0, 0, 15),
    R(75, 129, U8, 1, 0, 5, 15),
    R(198, 764, U16, 600, 1, 3200, 15),
    R(64, 111, U8, 1, 0, 1, 15),
    R(70, 124, U8, 0, 0, 1, 15),
    R(73, 127, U8, 1, 0, 1, 15),
    R(66, 113, U8, 16, 0, 63, 15),
    R(67, 114, U16, 50, 50, 1000, 15),
    R(68, 116, U16, 200, 50, 1000, 15),
    X(71, 125, S8, 0),
    X(72, 126, S8, 0),
    R(94, 166, U8, 0, 0, 1, 15),
    R(95, 167, U8, 14, 0, 15, 15),
    R(96, 168, U16, 100, 50, 500, 15),
    R(97, 170, S8, 0, -31, 7, 15),
    R(140, 390, U8, 0, 0, 1, 15),
    R(141, 391, U8, 15, 0, 15, 15),
    R(142, 392, U16, 100, 50, 500, 15),
    X(114, 206, U8, 2),
    R(98, 171, U8, 0, 0, 1, 15),
    R(236, 908, U16, 28282, 1, 65535, 15),
    S(237, 910, U16, 64000, 15, 64000, 8000),
    X(112, 204, S8, 0),
    X(113, 205, S8, 0),
    X(110, 202, S8, 0),
    X(111, 203, S8, 0),
    R(197, 763, U8, 30, 10, 255, 15),
    R(250, 1259, U8, 0, 0, 1, 15),
    R(251, 1260, U8, 0, 0, 1, 15),
    R(60, 106, U8, 2, 1, 3, 14),
    R(104, 186, U8, 0, 0, 1, 15),
    R(218, 803, U8, 0, 0, 1, 14),
    R(219, 804, U8, 1, 0, 255, 15),
    R(220, 805, U8, 32, 0, 32, 15),
    R(221, 806, U16, 0, 0, 896, 15),
    R(222, 808, U8, 1, 0, 1, 14),
    R(223, 809, U8, 1, 0, 1, 14),
    S(224, 810, U8, 1, 14, 1, 2),
    R(227, 813, U8, 1, 0, 1, 14),
    R(225, 811, U8, 1, 0, 1, 14),
    S(33, 53, U8, 3, 14, 1, 2, 3),
    // Parameters without a keyword.
    R(21, 37, U16, 2100, 64, 2100, 15),
    R(22, 39, U8, 3, 1, 255, 15),
    R(23, 40, U8, 2, 1, 255, 15),
    R(24, 41, U16, 2100, 64, 2100, 15),
    R(25, 43, U8, 14, 1, 50, 15),
    R(26, 44, U8, 1, 1, 50, 15),
    R(27, 45, U16, 264, 264, 2100, 15),
    R(28, 47, U8, 3, 1, 50, 15),
    R(29, 48, U8, 1, 1, 50, 15),
    R(30, 49, U16, 264, 264, 264, 15),
    R(31, 51, U8, 3, 1, 50, 15),
    R(32, 52, U8, 3, 1, 50, 15),
    R(138, 387, U8, 0, 0, 1, 14),
    R(143, 394, U8, 0, 0, 1, 15),
    R(144, 395, U8, 15, 0, 15, 15),
    R(145, 396, U16, 100, 50, 500, 15),
    R(226, 812, U8, 1, 0, 1, 14),
    R(244, 1068, U8, 0, 0, 1, 15),
    S(245, 1069, U32, 50000, 15, 10000, 50000, 200000, 500000, 1000000),
};

#undef R
#undef S
#undef X

// The signals of six phase times: first id, offset of T1, defaults.
struct cPhases {
    // Id of T1; T2..T6 follow as firstId + 1.., at offset + 2 each.
    uint16_t firstId;
    uint16_t offset;
    uint16_t dft[6];
};

// DIAL, OUTDIAL, ALERT, BUSY and DISC first, in the order of the tone sets.
constexpr cPhases kPhases[] = {
    {34, 54, {7000, 0, 0, 0, 0, 0}},          {160, 542, {200, 200, 600, 1000, 0, 0}},
    {40, 66, {1000, 4000, 0, 0, 0, 0}},       {166, 554, {500, 500, 0, 0, 0, 0}},
    {172, 566, {200, 200, 0, 0, 0, 0}},       {48, 82, {110, 110, 110, 1500, 0, 0}},
    {54, 94, {110, 2000, 0, 0, 0, 0}},        {199, 766, {200, 200, 200, 7000, 0, 0}},
    {205, 778, {100, 400, 100, 100, 100, 7000}}, {211, 790, {60, 60, 60, 4000, 0, 0}},
    {76, 130, {1000, 4000, 0, 0, 0, 0}},      {82, 142, {400, 200, 400, 3000, 0, 0}},
    {88, 154, {500, 500, 500, 500, 1500, 2000}}, {119, 350, {1500, 1000, 1500, 6000, 0, 0}},
    {125, 362, {500, 500, 500, 500, 500, 6000}}, {131, 374, {300, 300, 800, 300, 300, 6000}},
};
// The first five kPhases rows are the signals a predefined tone set replaces.
constexpr uint32_t kToneSetSignals = 5;

// Thirty times, six per signal for the five signals, in kPhases order.
struct cToneSet {
    uint8_t key;
    uint16_t times[30];
};

constexpr cToneSet kToneSets[] = {
    {kToneSetItaly, {200, 200, 600, 1000, 0, 0, 200, 200, 600, 1000, 0, 0, 1000, 4000, 0, 0, 0, 0,
                     500, 500, 0, 0, 0, 0, 200, 200, 0, 0, 0, 0}},
    {kToneSetMorvek, {7000, 0, 0, 0, 0, 0, 200, 200, 600, 1000, 0, 0, 1000, 4000, 0, 0, 0, 0,
                      500, 500, 0, 0, 0, 0, 200, 200, 0, 0, 0, 0}},
};

// Parameters 178..189 at offset 578.
constexpr uint16_t kSpareWords[12] = {1000, 10000, 1000, 10000, 0, 0, 275, 275, 275, 275, 0, 0};

// Texts: id, offset, size, default.
struct cSysText {
    uint16_t id;
    uint16_t offset;
    // Field size in bytes; each default is shorter than its field.
    uint16_t size;
    const char* dft;
};

constexpr cSysText kTexts[] = {
    {190, 602, 7, "0"},   {191, 609, 7, "00"}, {192, 616, 7, "39"}, {234, 900, 7, ""},
    {240, 1042, 21, "*"}, {239, 913, 129, "C:\\APP\\CTI\\MOH\\"}, {146, 398, 129, "C:\\APP\\CTI\\LCS\\"},
    {193, 623, 129, "C:\\APP\\CTI\\ADDRBOOK\\"}, {231, 817, 65, ""}, {232, 882, 17, ""}, {194, 752, 9, "0"},
    {69, 118, 6, "IT"},   {247, 1202, 17, "hotel"}, {248, 1219, 17, "hotel"}, {103, 177, 9, "K1R4W3"},
    {107, 191, 9, "K2R4W6"}, {246, 1073, 129, "C:\\APP\\CTI\\CLOG\\"},
};

// Offsets of the structured values written by SetDefaults and checked in ValidateParam.
constexpr uint32_t kOffMailFrom = 209, kOffIpPermit = 339, kOffCoders = 19, kOffHotelCdo = 1236,
                   kOffRewrite = 1263, kOffSpare = 578;
constexpr uint16_t kIdCoders = 16, kIdMailFrom = 116, kIdIpPermit = 117, kIdNumLength = 114,
                   kIdHotelCdo = 249, kIdRewrite = 253, kIdToneSet = 33;
// Bytes of the coder list: a leading 1 and then up to eleven further coders, with 0 as an empty
// slot.
constexpr uint32_t kCoderSetSize = 12;

// Linear search; null for an id not in kParams.
const cSysParam* FindNumeric(uint16_t id) {
    for (const cSysParam& p : kParams)
        if (p.id == id) return &p;
    return nullptr;
}

const cSysText* FindText(uint16_t id) {
    for (const cSysText& t : kTexts)
        if (t.id == id) return &t;
    return nullptr;
}

// Writes the low bytes of value in native order. U8 and S8 store one byte, so -10 is stored as
// 0xF6.
void Put(uint8_t* r, uint32_t offset, Kind kind, int32_t value) {
    switch (kind) {
    case Kind::U8:
    case Kind::S8: r[offset] = static_cast<uint8_t>(value); break;
    case Kind::U16: {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(r + offset, &v, 2);
        break;
    }
    case Kind::U32: {
        const uint32_t v = static_cast<uint32_t>(value);
        std::memcpy(r + offset, &v, 4);
        break;
    }
    }
}

// S8 sign-extends the low byte: raw 0xF6 gives -10. The other kinds are used as read.
int32_t Signed(const cSysParam& p, uint32_t value) {
    return p.kind == Kind::S8 ? static_cast<int8_t>(value & 0xFF) : static_cast<int32_t>(value);
}

// The scan stops at kNo, so the unused slots after it are never compared.
bool InSet(const cSysParam& p, int32_t v) {
    for (int32_t s : p.set) {
        if (s == kNo) break;
        if (s == v) return true;
    }
    return false;
}

// Text up to the first zero byte or length, whichever comes first.
std::string_view TextOf(const void* data, uint32_t length) {
    const char* t = static_cast<const char*>(data);
    return {t, strnlen(t, length)};
}

// An empty text counts as all digits.
bool AllDigits(std::string_view t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// ± ...gain with MUTE -127: -127 or -126..+32.
bool CellGainOk(int32_t v) { return v >= -127 && v <= 32; }
// Accepts 0, -127, or -12..+12.
bool GainAdjOk(int32_t v) { return v == 0 || v == -127 || (v >= -12 && v <= 12); }

// Accepts letters and digits only and upper-cases the caller's text in place. The first 15
// characters must then match the format with both numbers read. For example, "k1r4w3" becomes
// "K1R4W3" and reads 4 and 3.
CfgError CheckDspName(void* data, uint32_t length, const char* format) {
    char* t = static_cast<char*>(data);
    const size_t n = strnlen(t, length);
    for (size_t i = 0; i < n; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(t[i]))) return CFG_INVALID_VALUE;
        t[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
    }
    char text[16] = {};
    std::memcpy(text, t, n < sizeof text - 1 ? n : sizeof text - 1);
    unsigned a = 0, b = 0;
    return std::sscanf(text, format, &a, &b) == 2 ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// At most 128 characters, which must pass ValCheckDirPathNotRoot.
CfgError CheckDirPath(const void* data, uint32_t length) {
    char text[130] = {};
    const std::string_view t = TextOf(data, length);
    if (t.size() > 128) return CFG_INVALID_LENGTH;
    std::memcpy(text, t.data(), t.size());
    return static_cast<CfgError>(ValCheckDirPathNotRoot(text, 128));
}

// Checks the text fields by id; ids without a case pass.
CfgError CheckText(uint16_t id, void* data, uint32_t length) {
    const std::string_view t = TextOf(data, length);
    switch (id) {
    // Up to six digits, with empty allowed.
    case 234:
        if (t.size() > 6) return CFG_INVALID_LENGTH;
        return AllDigits(t) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 240: {
        // One to 20 characters: "#" and "*" pass at once, other names must be file-name text.
        if (t.empty() || t.size() > 20) return CFG_INVALID_LENGTH;
        if (t == "#" || t == "*") return CFG_SUCCESS;
        // A name of dots only would name a directory once joined to MOH-DIR.
        if (t.find_first_not_of('.') == std::string_view::npos) return CFG_INVALID_VALUE;
        char name[21] = {};
        std::memcpy(name, t.data(), t.size());
        return FileIsNameText(name) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 239:
    case 146:
    case 193:
    case 246: return CheckDirPath(data, length);
    // Up to 64 characters; an empty text is allowed, and any other must pass SrvLdapCheckDn.
    case 231: {
        if (t.size() > 64) return CFG_INVALID_LENGTH;
        if (t.empty()) return CFG_SUCCESS;
        char dn[65] = {};
        std::memcpy(dn, t.data(), t.size());
        return SrvLdapCheckDn(dn, nullptr) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // Up to 16 printable characters, space included.
    case 232:
        if (t.size() > 16) return CFG_INVALID_LENGTH;
        for (char c : t)
            if (c < 32 || c > 126) return CFG_INVALID_VALUE;
        return CFG_SUCCESS;
    case 194:
        if (t.size() > 8) return CFG_INVALID_LENGTH;
        return AllDigits(t) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // One to five printable characters without spaces. "SYS" in any case is refused with
    // CFG_OUT_OF_RANGE.
    case 69:
        if (t.empty() || t.size() > 5) return CFG_INVALID_LENGTH;
        if (TxtEqualNoCase(std::string(t).c_str(), "SYS")) return CFG_OUT_OF_RANGE;
        for (char c : t)
            if (c < 33 || c > 126) return CFG_INVALID_VALUE;
        return CFG_SUCCESS;
    // Up to 16 characters; a space or control character gives CFG_OUT_OF_RANGE rather than an
    // invalid value.
    case 247:
    case 248:
        if (t.size() > 16) return CFG_INVALID_LENGTH;
        for (char c : t)
            if (c < 33 || c > 126) return CFG_OUT_OF_RANGE;
        return CFG_SUCCESS;
    case 103: return CheckDspName(data, length, "K1R%2uW%2u");
    case 107: return CheckDspName(data, length, "K2R%2uW%2u");
    default: return CFG_SUCCESS;
    }
}

// Ids of the phase times, including the spare words 178..189.
bool IsPhaseId(uint16_t id) {
    return (id >= 34 && id <= 45) || (id >= 48 && id <= 59) || (id >= 76 && id <= 93) ||
           (id >= 119 && id <= 136) || (id >= 160 && id <= 177) || (id >= 199 && id <= 216) ||
           (id >= 178 && id <= 189);
}

// The index 0..29 of a tone-set phase; -1 for another id.
int ToneSetIndex(uint16_t id) {
    for (uint32_t s = 0; s < kToneSetSignals; ++s)
        if (id >= kPhases[s].firstId && id < kPhases[s].firstId + 6)
            return static_cast<int>(s * 6 + (id - kPhases[s].firstId));
    return -1;
}

// Returns error 63 when no port of the sys block type exists.
CfgError FindBlock(uint16_t* port) {
    return PortFindByType(kCtiSysPortType, port) ? CFG_SUCCESS : static_cast<CfgError>(63);
}

}  // namespace

// The record is reset first and then filled in this order: numeric defaults, phase times, spare
// words, texts, mail sender, IP permit, the two "#" numbers, and the coder list.
CfgError CConfBlockCTISYS::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kCtiSysResType);
    if (r != CFG_SUCCESS) return r;
    uint8_t* rec = reinterpret_cast<uint8_t*>(&Rec0());
    CPortRecordHead& head = Rec0().head;
    head.resNumber = 1;
    head.logMask = 3;
    for (const cSysParam& p : kParams) Put(rec, p.offset, p.kind, p.dft);
    for (const cPhases& s : kPhases)
        for (uint32_t i = 0; i < 6; ++i) Put(rec, s.offset + i * 2, Kind::U16, s.dft[i]);
    for (uint32_t i = 0; i < std::size(kSpareWords); ++i) Put(rec, kOffSpare + i * 2, Kind::U16, kSpareWords[i]);
    // Only the default's characters are copied; the rest of each field keeps what ResetRecord
    // left.
    for (const cSysText& t : kTexts) std::memcpy(rec + t.offset, t.dft, std::strlen(t.dft));
    cMailAddrSel mail{};
    mail.SetSystem();
    std::memcpy(rec + kOffMailFrom, &mail, sizeof mail);
    cIpAddrSel permit{};
    permit.InitAny();
    std::memcpy(rec + kOffIpPermit, &permit, sizeof permit);
    cPartyNumber hash{};
    hash.InitHash();
    std::memcpy(rec + kOffHotelCdo, &hash, sizeof hash);
    std::memcpy(rec + kOffRewrite, &hash, sizeof hash);
    // Defaults {1, 2, 6, 8, 1} with zeros after. The duplicate check in ValidateParam starts at
    // index 1, so the second 1 is not compared with the first.
    const uint8_t coders[kCoderSetSize] = {1, 2, 6, 8, 1};
    std::memcpy(rec + kOffCoders, coders, sizeof coders);
    return CFG_SUCCESS;
}

// Head ids come first. Next come ids whose case writes into the record or moves list references
// itself. Then texts, phase times, and the table-driven numerics, and finally the special checks.
// Ids above 256, and 255, pass.
CfgError CConfBlockCTISYS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    uint8_t* rec = reinterpret_cast<uint8_t*>(&Rec0());
    void* value = const_cast<void*>(data);
    // Values longer than four bytes read as 0 here; their own cases take the bytes from data.
    const uint32_t raw = *length <= 4 ? ValueOf(data, *length) : 0;
    if (paramId > 256 || paramId == 255) return CFG_SUCCESS;
    switch (paramId) {
    case 1: return raw < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(raw)) return CFG_OUT_OF_RANGE;
        return raw == kCtiSysResType || raw == 512 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return raw <= 999 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return raw == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5: return raw <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 6: return CFG_SUCCESS;
    // A value equal to the stored one in any case passes without writing. Any other must be
    // non-empty digits. It is written straight into the record, which is then marked modified, and
    // the prefixes are reloaded.
    case 190:
    case 191:
    case 192: {
        const cSysText* f = FindText(paramId);
        const std::string_view t = TextOf(data, *length);
        char stored[8] = {};
        std::memcpy(stored, rec + f->offset, f->size);
        if (TxtEqualNoCase(std::string(t).c_str(), stored)) return CFG_SUCCESS;
        if (t.empty()) return CFG_INVALID_LENGTH;
        if (!AllDigits(t)) return CFG_INVALID_VALUE;
        std::memset(rec + f->offset, 0, f->size);
        std::memcpy(rec + f->offset, t.data(), t.size());
        MarkModified();
        NumPrefixReload();
        return CFG_SUCCESS;
    }
    // The new length (1..20) is written before the auto numbers are reset, so a failed reset can
    // put the old byte back. Success returns CFG_SET_WITH_CHANGES.
    case kIdNumLength: {
        if (raw < 1 || raw > 20) return CFG_OUT_OF_RANGE;
        const uint8_t old = rec[206];
        if (raw == old) return CFG_SUCCESS;
        rec[206] = static_cast<uint8_t>(raw);
        const CfgError r = CtiPortResetAutoNums(static_cast<uint8_t>(raw));
        if (r != CFG_SUCCESS) {
            rec[206] = old;
            return r;
        }
        MarkModified();
        return CFG_SET_WITH_CHANGES;
    }
    // An identical 12-byte list passes at once. A shorter value is zero-padded. The first byte
    // must be 1, and each nonzero later byte must be a valid coder not seen before it; a repeat
    // gives error 83.
    case kIdCoders: {
        if (*length == kCoderSetSize && std::memcmp(rec + kOffCoders, data, kCoderSetSize) == 0) return CFG_SUCCESS;
        uint8_t set[kCoderSetSize] = {};
        std::memcpy(set, data, *length < kCoderSetSize ? *length : kCoderSetSize);
        if (set[0] != 1) return CFG_INVALID_VALUE;
        for (uint32_t i = 1; i < kCoderSetSize; ++i) {
            if (set[i] == 0) continue;
            if (!CtiIsValidCoder(set[i])) return CFG_INVALID_VALUE;
            for (uint32_t j = 1; j < i; ++j)
                if (set[j] == set[i]) return static_cast<CfgError>(83);
        }
        return CFG_SUCCESS;
    }
    // The text is terminated in the copy. An "other" mode gives CFG_OUT_OF_RANGE, and the mode and
    // text must agree.
    case kIdMailFrom: {
        cMailAddrSel mail{};
        std::memcpy(&mail, data, *length < sizeof mail ? *length : sizeof mail);
        mail.text[sizeof mail.text - 1] = 0;
        if (mail.mode == cMailAddrSel::kOther) return CFG_OUT_OF_RANGE;
        if (!mail.IsModeValid()) return CFG_INVALID_VALUE;
        return mail.IsTextConsistent() ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // An identical value passes. The SYS kind is refused. A new list (not 0 or 255) is counted
    // before the old one is released, and the release result is returned.
    case kIdIpPermit: {
        if (*length == sizeof(cIpAddrSel) && std::memcmp(rec + kOffIpPermit, data, sizeof(cIpAddrSel)) == 0)
            return CFG_SUCCESS;
        cIpAddrSel sel{};
        std::memcpy(&sel, data, *length < sizeof sel ? *length : sizeof sel);
        if (const int r = sel.Validate(); r != 0) return static_cast<CfgError>(r);
        if (sel.kind == cIpAddrSel::kSys) return CFG_OUT_OF_RANGE;
        if (sel.kind == cIpAddrSel::kList && sel.list != 0 && sel.list != 255)
            if (const int r = ListAddRef(sel.list); r != 0) return static_cast<CfgError>(r);
        cIpAddrSel old{};
        std::memcpy(&old, rec + kOffIpPermit, sizeof old);
        if (old.kind == cIpAddrSel::kList && old.list != 0 && old.list != 255)
            return static_cast<CfgError>(ListRelease(old.list));
        return CFG_SUCCESS;
    }
    // "#" passes whatever its TON and NPI. Any other number needs a valid TON and NPI and digits
    // only.
    case kIdHotelCdo: {
        cPartyNumber n{};
        std::memcpy(&n, data, *length < sizeof n ? *length : sizeof n);
        n.digits[sizeof n.digits - 1] = 0;
        if (std::strcmp(n.digits, "#") == 0) return CFG_SUCCESS;
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi)) return CFG_INVALID_VALUE;
        return AllDigits(n.digits) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // Rewrites the caller's value. Lists are resolved into work, which is checked and normalised
    // and gains its references before the old rule's references are released. The result is then
    // copied back into the digits.
    case kIdRewrite: {
        cPartyNumber* n = static_cast<cPartyNumber*>(value);
        if (*length < sizeof *n) return CFG_INVALID_LENGTH;
        n->digits[sizeof n->digits - 1] = 0;
        if (!KwIsValidTon(n->ton) || !KwIsValidNpi(n->npi)) return CFG_INVALID_VALUE;
        char work[150] = {};
        if (const int r = CtiOutMacroResolveLists(n->digits, work, sizeof work, 0); r != 0) return static_cast<CfgError>(r);
        if (!ValIsDialStringTags(work, true)) return CFG_INVALID_VALUE;
        ValNormDialStringTags(work, true);
        if (const int r = CtiOutMacroAddRefs(work); r != 0) return static_cast<CfgError>(r);
        cPartyNumber old{};
        std::memcpy(&old, rec + kOffRewrite, sizeof old);
        CtiOutMacroReleaseRefs(old.digits);
        TxtCopyField(n->digits, sizeof n->digits, work);
        return CFG_SUCCESS;
    }
    default: break;
    }
    // Text ids are checked by CheckText on the bytes as given.
    if (FindText(paramId)) return CheckText(paramId, value, *length);
    // Every phase time allows up to 9999, whatever its width.
    if (IsPhaseId(paramId)) return raw <= 9999 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    const cSysParam* p = FindNumeric(paramId);
    // An id without a check passes.
    if (!p) return CFG_SUCCESS;
    const int32_t v = Signed(*p, raw);
    switch (p->rule) {
    // For example, id 153 (S8) with raw 0xF6 gives -10, which is within -40..0.
    case Rule::Range: return v >= p->a && v <= p->b ? CFG_SUCCESS : static_cast<CfgError>(p->code);
    case Rule::Set: return InSet(*p, v) ? CFG_SUCCESS : static_cast<CfgError>(p->code);
    case Rule::Special: break;
    }
    switch (paramId) {
    // Zero or an ASCII digit character; the default is '0'.
    case 159: return v == 0 || (v >= '0' && v <= '9') ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // 147 also allows 0xFFFE, and 252 allows only 0xFFFF besides 1..999.
    case 147: return v == 0xFFFF || v == 0xFFFE || (v >= 1 && v <= 999) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 252: return v == 0xFFFF || (v >= 1 && v <= 999) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // A multiple of 4 from 32 to 128: 36 passes, 34 gives CFG_INVALID_VALUE, and 20 gives
    // CFG_OUT_OF_RANGE.
    case 137:
        if (v < 32 || v > 128) return CFG_OUT_OF_RANGE;
        return v % 4 == 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // 300 plus k * 512 for k 0..31. For example, 812 passes; 16172 is the top.
    case 156:
        if (v < 300 || v > 300 + 31 * 512) return CFG_OUT_OF_RANGE;
        return (v - 300) % 512 == 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 71:
    case 72: return GainAdjOk(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Ids 110..113 use the cell gain range.
    default: return CellGainOk(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
}

// ---- Functions ----

const uint16_t* CtiToneSetFind(uint8_t key) {
    // Null when the key names no predefined set; the user-defined set has no entry.
    for (const cToneSet& s : kToneSets)
        if (s.key == key) return s.times;
    return nullptr;
}

// Reads the stored value. For a phase of the first five signals, the predefined tone set (param
// 33) replaces it unless the user-defined set is chosen. For example, with the Italy set, id 34
// (T1 of the first signal) reads 200 rather than the stored 7000. At most two bytes are copied.
CfgError CtiSysGetParamEffective(uint16_t paramId, void* buffer, uint32_t* length) {
    uint16_t port = 0;
    if (const CfgError r = FindBlock(&port); r != CFG_SUCCESS) return r;
    if (const int r = PortGetParam(port, paramId, buffer, length); r != 0) return static_cast<CfgError>(r);
    const int index = ToneSetIndex(paramId);
    if (index < 0) return CFG_SUCCESS;
    uint8_t set = 0;
    uint32_t size = 1;
    if (const int r = PortGetParam(port, kIdToneSet, &set, &size); r != 0) return static_cast<CfgError>(r);
    if (set == kToneSetUserDef) return CFG_SUCCESS;
    const uint16_t* times = CtiToneSetFind(set);
    if (!times) return CFG_INVALID_VALUE;
    std::memcpy(buffer, &times[index], *length < 2 ? *length : 2);
    return CFG_SUCCESS;
}

// Same replacement for the whole record. rec[53] is the tone set (param 33 at offset 53), and each
// signal's six U16 times fill 12 bytes. A buffer smaller than kCtiSysRecordSize is returned as
// read.
CfgError CtiSysGetRecordEffective(void* buffer, uint32_t size) {
    uint16_t port = 0;
    if (const CfgError r = FindBlock(&port); r != CFG_SUCCESS) return r;
    if (const CfgError r = PortGetRecord(port, buffer, size); r != CFG_SUCCESS) return r;
    uint8_t* rec = static_cast<uint8_t*>(buffer);
    if (size < kCtiSysRecordSize || rec[53] == kToneSetUserDef) return CFG_SUCCESS;
    const uint16_t* times = CtiToneSetFind(rec[53]);
    if (!times) return CFG_INVALID_VALUE;
    for (uint32_t s = 0; s < kToneSetSignals; ++s)
        std::memcpy(rec + kPhases[s].offset, times + s * 6, 12);
    return CFG_SUCCESS;
}

CfgError CtiSysSetParam(uint16_t paramId, const void* data, uint32_t* length) {
    uint16_t port = 0;
    if (const CfgError r = FindBlock(&port); r != CFG_SUCCESS) return r;
    return static_cast<CfgError>(PortSetParam(port, paramId, data, length));
}

// Param 256. Missing block or failed read give 0.
uint8_t CtiSysGetDftCallLog() {
    uint16_t port = 0;
    if (FindBlock(&port) != CFG_SUCCESS) return 0;
    uint8_t value = 0;
    uint32_t size = 1;
    return PortGetParam(port, 256, &value, &size) == 0 ? value : 0;
}

// SYS asks for the system sender address. List copies the text cut to size - 1. Auto writes
// "ctisys@" and appends the system name in the remaining space: with size 5 the buffer holds
// "ctis" and one byte is left.
int CtiSysResolveMailFrom(const cMailAddrSel* value, char* buffer, uint32_t size) {
    if (!buffer || size == 0 || !value) return CFG_INVALID_POINTER;
    switch (value->mode) {
    case cMailAddrSel::kSys: return SysGetSenderAddress(buffer, size);
    case cMailAddrSel::kList: {
        const size_t n = strnlen(value->text, sizeof value->text);
        const size_t copy = n < size - 1 ? n : size - 1;
        std::memcpy(buffer, value->text, copy);
        buffer[copy] = 0;
        return CFG_SUCCESS;
    }
    case cMailAddrSel::kAuto: {
        constexpr char kPrefix[] = "ctisys@";
        const size_t n = std::strlen(kPrefix) < size - 1 ? std::strlen(kPrefix) : size - 1;
        std::memcpy(buffer, kPrefix, n);
        buffer[n] = 0;
        return PortGetMailSafeSystemName(buffer + n, static_cast<uint32_t>(size - n));
    }
    default: return CFG_OUT_OF_RANGE;
    }
}

namespace {

struct cNamedCode {
    uint8_t code;
    const char* name;
};

constexpr cNamedCode kAddrBookSel[] = {{0, "NO"}, {1, "LDAP"}, {2, "MORVEK"}, {254, "ALL"}, {255, "SYS"}};
constexpr cNamedCode kNoYesSys[] = {{0, "NO"}, {1, "YES"}, {255, "SYS"}};

// Case-insensitive match by name.
template <size_t N>
int ParseNamed(const cNamedCode (&table)[N], const char* text, uint8_t* code) {
    if (!text || !code) return CFG_INVALID_POINTER;
    for (const cNamedCode& row : table)
        if (TxtEqualNoCase(text, row.name)) {
            *code = row.code;
            return CFG_SUCCESS;
        }
    return CFG_INVALID_VALUE;
}

// "UNKNOWN" for a code without a row, which CtiIsValidAddrBookSel uses as its test.
template <size_t N>
const char* NameOf(const cNamedCode (&table)[N], uint32_t code) {
    for (const cNamedCode& row : table)
        if (row.code == code) return row.name;
    return "UNKNOWN";
}

}  // namespace

bool CtiIsValidAddrBookSel(uint32_t code) { return std::strcmp(NameOf(kAddrBookSel, code), "UNKNOWN") != 0; }
int CtiParseAddrBookSel(const char* text, uint8_t* code) { return ParseNamed(kAddrBookSel, text, code); }
const char* CtiAddrBookName(uint32_t code) { return NameOf(kAddrBookSel, code); }
bool CtiIsValidOneToThree(uint32_t value) { return value >= 1 && value <= 3; }
bool CtiSysIsValidNoYes(uint32_t value) { return value <= 1; }
int CtiSysParseNoYesSys(const char* text, uint8_t* code) { return ParseNamed(kNoYesSys, text, code); }
const char* CtiSysYesNoSysName(uint32_t code) { return NameOf(kNoYesSys, code); }
bool CtiIsValidMohSource(uint32_t code) { return code <= 2; }

// "SYS" and "DFT" are printed alone. Any other name is followed by its file, such as "IT
// (SL-IT.BIN)". The output is cut to size by snprintf.
char* CtiSysCountryText(const char* name, char* buffer, uint32_t size) {
    if (!name || !buffer || size == 0) return buffer;
    if (TxtEqualNoCase(name, "SYS") || TxtEqualNoCase(name, "DFT"))
        std::snprintf(buffer, size, "%s", name);
    else
        std::snprintf(buffer, size, "%s (SL-%s.BIN)", name, name);
    return buffer;
}
