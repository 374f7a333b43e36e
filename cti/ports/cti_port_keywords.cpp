// Value keywords of the CTI port fields.
#include "cti/ports/cti_port_keywords.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tables/rows_cti.h"
#include "hardware/devices/hw_kinds.h"

namespace {

constexpr int kBad = CFG_INVALID_VALUE;

// Linear membership test; the generated CtiIsValid functions decide validity from these literal
// lists alone.
bool OneOf(uint32_t code, std::initializer_list<uint32_t> codes) {
    for (uint32_t c : codes)
        if (c == code) return true;
    return false;
}

// KwParse yields an int32 key, truncated to a byte here; *code is left untouched on failure.
template <size_t N>
int ParseKeyword(const char* text, uint8_t* code, const cKeywordRow (&rows)[N]) {
    int32_t key = 0;
    if (!code || KwParse(text, &key, rows, static_cast<uint32_t>(N)) != kOk) return kBad;
    *code = static_cast<uint8_t>(key);
    return kOk;
}

template <size_t N>
const char* KeywordName(uint32_t code, const cKeywordRow (&rows)[N]) {
    return KwLongName(static_cast<int32_t>(code), rows, static_cast<uint32_t>(N));
}

// Only a return of exactly 1 from TxtCodeFromName counts as a match.
template <size_t N>
int ParseCode(const char* text, uint8_t* code, const cCodeTableRow (&rows)[N]) {
    uint8_t value = 0;
    if (!code || TxtCodeFromName(text, &value, rows, static_cast<uint32_t>(N)) != 1) return kBad;
    *code = value;
    return kOk;
}

// A code beyond a byte has no row.
template <size_t N>
const char* CodeShortName(uint32_t code, const cCodeTableRow (&rows)[N]) {
    return TxtCodeShortName(code > 0xFF ? -1 : static_cast<int32_t>(code), rows, static_cast<uint32_t>(N));
}

template <size_t N>
const char* CodeDescription(uint32_t code, const cCodeTableRow (&rows)[N]) {
    return TxtCodeDescription(code > 0xFF ? -1 : static_cast<int32_t>(code), rows, static_cast<uint32_t>(N));
}

// Mode codes of the port table; these same codes are the only ones CtiIsValidPortMode accepts,
// with 0 meaning NONE.
constexpr cKeywordRow kPortModeRows[] = {
    {0, nullptr, nullptr, "NONE"}, {3, nullptr, nullptr, "E1-ISDN"}, {8, nullptr, nullptr, "Bri"},
    {9, nullptr, nullptr, "POTS"}, {10, nullptr, nullptr, "CELL"},   {12, nullptr, nullptr, "VPOTS"},
};
constexpr cKeywordRow kSideRows[] = {
    {0, nullptr, nullptr, "Unknown"}, {1, nullptr, nullptr, "TE"}, {2, nullptr, nullptr, "NT"}};
constexpr cKeywordRow kLineRows[] = {
    {0, nullptr, nullptr, "Unknown"}, {1, nullptr, nullptr, "PP"}, {2, nullptr, nullptr, "MP"}};
constexpr cKeywordRow kSignallingRows[] = {
    {1, nullptr, nullptr, "DSS1"}, {2, nullptr, nullptr, "QSIG"}, {7, nullptr, nullptr, "POTS"},
    {8, nullptr, nullptr, "CELL"}, {10, nullptr, nullptr, "VPOTS"},
};
constexpr cKeywordRow kBchansRows[] = {
    {0, nullptr, nullptr, "Unknown"}, {1, nullptr, nullptr, "ALL-BID"}, {2, nullptr, nullptr, "SPECIAL"}};
constexpr cKeywordRow kTeiMgmtRows[] = {{1, nullptr, nullptr, "STANDARD"}, {2, nullptr, nullptr, "SPECIAL"}};
constexpr cKeywordRow kChannelUseRows[] = {
    {0, nullptr, nullptr, "FREE"}, {1, nullptr, nullptr, "IN"},  {2, nullptr, nullptr, "OUT"},
    {3, nullptr, nullptr, "BID"},  {8, nullptr, nullptr, "SIG"},
};
constexpr cKeywordRow kFramingRows[] = {{1, nullptr, nullptr, "DF"}, {4, nullptr, nullptr, "CRC4"}};
constexpr cKeywordRow kBusRows[] = {{1, nullptr, nullptr, "SHORT"}, {2, nullptr, nullptr, "EXT"}};
constexpr cKeywordRow kScrstRows[] = {
    {0, nullptr, nullptr, "NO"}, {1, nullptr, nullptr, "YES"}, {2, nullptr, nullptr, "EXT"}};
constexpr cKeywordRow kCtModeRows[] = {
    {0, nullptr, nullptr, "NO"}, {1, nullptr, nullptr, "ICT"}, {2, nullptr, nullptr, "ECT"},
    {3, nullptr, nullptr, "BOTH"}};
constexpr cKeywordRow kPotsLoopRows[] = {
    {0, nullptr, nullptr, "NO"}, {1, nullptr, nullptr, "PCM"}, {2, nullptr, nullptr, "FULL"}};
constexpr cKeywordRow kNoYesSysRows[] = {
    {0, nullptr, nullptr, "NO"}, {1, nullptr, nullptr, "YES"}, {255, nullptr, nullptr, "SYS"}};
constexpr cKeywordRow kClipRows[] = {
    {0, nullptr, nullptr, "NO"}, {1, nullptr, nullptr, "YES"}, {2, nullptr, nullptr, "EXT"},
    {255, nullptr, nullptr, "SYS"}};
constexpr cKeywordRow kClipStdRows[] = {{0, nullptr, nullptr, "NO"}, {255, nullptr, nullptr, "SYS"}};
constexpr cKeywordRow kClipTasRows[] = {
    {0, nullptr, nullptr, "NO"}, {1, nullptr, nullptr, "RP"}, {2, nullptr, nullptr, "RC"},
    {255, nullptr, nullptr, "SYS"}};
constexpr cKeywordRow kCellLoopRows[] = {
    {0, nullptr, nullptr, "NO"}, {1, nullptr, nullptr, "GSM"}, {2, nullptr, nullptr, "CODEC"}};

// Code table rows carry a code and two texts; CTI_CODE_SET below chooses whether a code is named
// by CodeShortName or CodeDescription.
constexpr cCodeTableRow kSimSelRows[] = {{0, "SIM-A", nullptr}, {1, "SIM-B", nullptr}, {2, "AUTO", nullptr}};
constexpr cCodeTableRow kNetSelRows[] = {{0, "A", "AUTO"}, {1, "M", "MANUAL"}, {4, "P", "PREFERRED"}};
constexpr cCodeTableRow kNetModeRows[] = {
    {0, "A", "AUTO"}, {1, "G", "GSM"}, {2, "U", "UMTS"}, {3, "L", "LTE"}, {4, "U-G", "UMTS-GSM"}};
constexpr cCodeTableRow kPdnModeRows[] = {{0, "A", "AUTO"}, {1, "G", "GPRS"}, {2, "U", "UMTS"}, {3, "L", "LTE"}};
constexpr cCodeTableRow kRoamingRows[] = {{0, "NO", "DISABLED"}, {1, "YES", "ENABLED"}};
constexpr cCodeTableRow kDtmfCodeRows[] = {
    {0, "0", nullptr},  {1, "1", nullptr},  {2, "2", nullptr},  {3, "3", nullptr},  {4, "4", nullptr},
    {5, "5", nullptr},  {6, "6", nullptr},  {7, "7", nullptr},  {8, "8", nullptr},  {9, "9", nullptr},
    {10, "*", nullptr}, {11, "#", nullptr}, {12, "A", nullptr}, {13, "B", nullptr}, {14, "C", nullptr},
    {15, "D", nullptr}, {255, "SYS", nullptr},
};
constexpr cCodeTableRow kBcRows[] = {{0, "Speech", nullptr}, {1, "3.1khz", nullptr}, {255, "SYS", nullptr}};
constexpr cCodeTableRow kL12ActRows[] = {{0, "AUTO", nullptr}, {1, "UP", nullptr}};
constexpr cCodeTableRow kPotsDeviceRows[] = {
    {0, "PHONE", "PHONE"}, {1, "HEADSET", "HEADSET"}, {2, "CITO", "CITO"}, {3, "HOTEL-PHONE", "HOTEL-PHONE"}};
constexpr cCodeTableRow kAutoConnectRows[] = {{0, "NO", "NO"}, {1, "YES", "YES"}, {2, "OFF-HOOK", "OFF-HOOK"}};
constexpr cCodeTableRow kRingRows[] = {
    {0, "INT", "INTERNAL"}, {1, "EXT", "EXTERNAL"}, {6, "CITO1", "CITO1"}, {7, "CITO2", "CITO2"},
    {8, "CITO3", "CITO3"}};

// Signed gain bytes that have words of their own: SYS -128, MUTE -127 and COUNTRY 0.
constexpr int8_t kGainSys = -128;
constexpr int8_t kGainMute = -127;
constexpr int8_t kGainCountry = 0;

// Returns "" when there is no room, so a caller can always print the result; snprintf truncates
// output to size.
const char* Put(char* buffer, uint32_t size, const char* format, int value) {
    if (!buffer || size == 0) return "";
    std::snprintf(buffer, size, format, value);
    return buffer;
}

const char* PutText(char* buffer, uint32_t size, const char* text) {
    if (!buffer || size == 0) return "";
    std::snprintf(buffer, size, "%s", text);
    return buffer;
}

// Either a special word of the list or a signed decimal byte.
struct cSpecialWord {
    const char* word;
    int8_t value;
};

// Only the first used words count. Words are matched case-insensitively before any number. A
// number equal to a counted word's value gives CFG_OUT_OF_RANGE, so that value can only be written
// as its word. Example: with used 2, "SYS" gives -128 but "-128" is out of range; with used 0,
// "-128" is accepted.
template <size_t N>
int ParseSignedWithWords(const char* text, const cSpecialWord (&words)[N], size_t used, int8_t* value) {
    if (!text || !value || !*text) return kBad;
    for (size_t i = 0; i < used && i < N; ++i) {
        if (TxtEqualNoCase(text, words[i].word)) {
            *value = words[i].value;
            return kOk;
        }
    }
    int8_t number = 0;
    if (!ValParseS8(text, &number)) return kBad;
    for (size_t i = 0; i < used && i < N; ++i)
        if (number == words[i].value) return CFG_OUT_OF_RANGE;
    *value = number;
    return kOk;
}

// Order matters: CtiParseGain counts only the first two entries, so COUNTRY and 0 are special only
// in gain adjustments.
constexpr cSpecialWord kGainWords[] = {{"SYS", kGainSys}, {"MUTE", kGainMute}, {"COUNTRY", kGainCountry}};

// Zero prints as "0"; other values get an explicit sign, as 3 gives "+3" and -5 gives "-5".
const char* SignedText(int8_t value, char* buffer, uint32_t size) {
    return Put(buffer, size, value == 0 ? "%d" : "%+d", value);
}

}  // namespace

// Generates a validity check, a parser and a namer for one set. Validity comes only from the
// listed codes, not the rows: Side has an Unknown row for 0 that can be parsed and named but fails
// CtiIsValidSide.
#define CTI_KEYWORD_SET(Set, rows, ...)                                                         \
    bool CtiIsValid##Set(uint32_t code) { return OneOf(code, {__VA_ARGS__}); }                 \
    int CtiParse##Set(const char* text, uint8_t* code) { return ParseKeyword(text, code, rows); } \
    const char* Cti##Set##Name(uint32_t code) { return KeywordName(code, rows); }

#define CTI_CODE_SET(Set, rows, namer, ...)                                                  \
    bool CtiIsValid##Set(uint32_t code) { return OneOf(code, {__VA_ARGS__}); }              \
    int CtiParse##Set(const char* text, uint8_t* code) { return ParseCode(text, code, rows); } \
    const char* Cti##Set##Name(uint32_t code) { return namer(code, rows); }

CTI_KEYWORD_SET(PortMode, kPortModeRows, 0, 3, 8, 9, 10, 12)
CTI_KEYWORD_SET(Side, kSideRows, 1, 2)
CTI_KEYWORD_SET(Line, kLineRows, 1, 2)
CTI_KEYWORD_SET(Signalling, kSignallingRows, 1, 2, 7, 8, 10)
CTI_KEYWORD_SET(Bchans, kBchansRows, 1, 2)
CTI_KEYWORD_SET(TeiMgmt, kTeiMgmtRows, 1, 2)
CTI_KEYWORD_SET(ChannelUse, kChannelUseRows, 0, 1, 2, 3, 8)
CTI_KEYWORD_SET(Framing, kFramingRows, 1, 4)
CTI_KEYWORD_SET(Bus, kBusRows, 1, 2)
CTI_KEYWORD_SET(Scrst, kScrstRows, 0, 1, 2)
CTI_KEYWORD_SET(CtMode, kCtModeRows, 0, 1, 2, 3)
CTI_KEYWORD_SET(PotsLoop, kPotsLoopRows, 0, 1, 2)
CTI_KEYWORD_SET(Clip, kClipRows, 0, 1, 2, 255)
CTI_KEYWORD_SET(ClipStd, kClipStdRows, 0, 255)
CTI_KEYWORD_SET(ClipTas, kClipTasRows, 0, 1, 2, 3, 4, 5, 255)
CTI_KEYWORD_SET(CellLoop, kCellLoopRows, 0, 1, 2)

CTI_CODE_SET(SimSel, kSimSelRows, CodeShortName, 0, 1, 2)
CTI_CODE_SET(NetSel, kNetSelRows, CodeDescription, 0, 1, 4)
CTI_CODE_SET(NetMode, kNetModeRows, CodeDescription, 0, 1, 2, 3, 4)
CTI_CODE_SET(PdnMode, kPdnModeRows, CodeDescription, 0, 1, 2, 3)
CTI_CODE_SET(Roaming, kRoamingRows, CodeDescription, 0, 1)
CTI_CODE_SET(Bc, kBcRows, CodeShortName, 0, 1, 255)
CTI_CODE_SET(L12Act, kL12ActRows, CodeShortName, 0, 1)
CTI_CODE_SET(PotsDevice, kPotsDeviceRows, CodeDescription, 0, 1, 2, 3)
CTI_CODE_SET(AutoConnect, kAutoConnectRows, CodeDescription, 0, 1, 2)
CTI_CODE_SET(Ring, kRingRows, CodeShortName, 0, 1, 6, 7, 8)

bool CtiPortIsValidNoYesSys(uint32_t code) { return OneOf(code, {0, 1, 255}); }
bool CtiIsValidTest(uint32_t code) { return code <= 1; }
int CtiPortParseNoYesSys(const char* text, uint8_t* code) { return ParseKeyword(text, code, kNoYesSysRows); }
const char* CtiPortNoYesSysName(uint32_t code) { return KeywordName(code, kNoYesSysRows); }

int CtiParseDtmfCode(const char* text, uint8_t* code) { return ParseCode(text, code, kDtmfCodeRows); }
const char* CtiDtmfCodeName(uint32_t code) { return CodeShortName(code, kDtmfCodeRows); }

bool CtiIsValid0To1(uint32_t code) { return code <= 1; }
bool CtiIsValid0To2(uint32_t code) { return code <= 2; }

// With special words, "SYS" and "MUTE" give -128 and -127, and typing those numbers is refused;
// without them, any signed byte parses.
int CtiParseGain(const char* text, bool specialWords, int8_t* value) {
    return ParseSignedWithWords(text, kGainWords, specialWords ? 2 : 0, value);
}

// Without special words, -128 and -127 print as plain signed numbers.
const char* CtiGainText(int8_t value, bool specialWords, char* buffer, uint32_t size) {
    if (specialWords && value == kGainSys) return PutText(buffer, size, "SYS");
    if (specialWords && value == kGainMute) return PutText(buffer, size, "MUTE");
    return SignedText(value, buffer, size);
}

// All three words count, so "0" is refused as out of range and must be written as "COUNTRY".
int CtiParseGainAdj(const char* text, int8_t* value) {
    return ParseSignedWithWords(text, kGainWords, std::size(kGainWords), value);
}

// Each special value prints as its word, so 0 gives "COUNTRY" and -127 gives "MUTE".
const char* CtiGainAdjText(int8_t value, char* buffer, uint32_t size) {
    for (const cSpecialWord& w : kGainWords)
        if (w.value == value) return PutText(buffer, size, w.word);
    return SignedText(value, buffer, size);
}

// 255 stands for SYS; a typed "255" gives the same byte, which CtiByteSysText then prints back as
// "SYS".
int CtiParseByteSys(const char* text, uint8_t* value) {
    if (!text || !value) return kBad;
    if (TxtEqualNoCase(text, "SYS")) {
        *value = 255;
        return kOk;
    }
    uint8_t number = 0;
    if (!ValParseU8(text, &number)) return kBad;
    *value = number;
    return kOk;
}

const char* CtiByteSysText(uint8_t value, char* buffer, uint32_t size) {
    return value == 255 ? PutText(buffer, size, "SYS") : Put(buffer, size, "%d", value);
}

// 0xFFFF stands for SYS, and a typed 65535 is stored the same way.
int CtiParseWordSys(const char* text, uint16_t* value) {
    if (!text || !value) return kBad;
    if (TxtEqualNoCase(text, "SYS")) {
        *value = 0xFFFF;
        return kOk;
    }
    uint16_t number = 0;
    if (!ValParseU16(text, &number)) return kBad;
    *value = number;
    return kOk;
}

const char* CtiWordSysText(uint16_t value, char* buffer, uint32_t size) {
    return value == 0xFFFF ? PutText(buffer, size, "SYS") : Put(buffer, size, "%d", value);
}

// Accepts 0 to 5 graphic characters, so an empty text passes; the bound of 6 in strnlen is enough
// to detect a sixth character.
int CtiCheckCountry(const char* text) {
    if (!text) return kBad;
    const size_t length = strnlen(text, 6);
    if (length > 5) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < length; ++i)
        if (!ValIsGraphic(static_cast<unsigned char>(text[i]))) return kBad;
    return kOk;
}

// ---- The modes and signalling of a card ----

namespace {

// What a card permits: any ISDN mode, PRI only, or exactly one of Bri, POTS, CELL or VPOTS.
enum class CardRule { IsdnAny, PriOnly, BriOnly, PotsOnly, CellOnly, VpotsOnly };

// What the card of a port allows at its position.
CardRule RuleOf(const cCtiPortRecord& port) {
    switch (port.cardType) {
    case kHwTypeBri4:
    case kHwTypeBri8:
    case kHwTypeBri2:
        return CardRule::BriOnly;
    case kHwTypePots:
    case kHwTypePotsBox:
        return CardRule::PotsOnly;
    case kHwTypeCell32:
        return CardRule::CellOnly;
    case kHwTypeVpots:
        return CardRule::VpotsOnly;
    case kHwTypeBse:
        // Example: a Bse port at position 8 must be Bri, and one at position 9 must be POTS.
        return port.position <= 8 ? CardRule::BriOnly : CardRule::PotsOnly;
    case kHwTypeQpri:
        return CardRule::PriOnly;
    case kHwTypePb44:
        // Pb44 positions 1 to 4 are PRI and higher ones Bri; Pb22 splits the same way after
        // position 2.
        return port.position <= 4 ? CardRule::PriOnly : CardRule::BriOnly;
    case kHwTypePb22:
        return port.position <= 2 ? CardRule::PriOnly : CardRule::BriOnly;
    // Card types not listed take any ISDN mode.
    default:
        return CardRule::IsdnAny;
    }
}

// Every mode or signalling outside these three counts as ISDN, including mode 0.
bool IsNotIsdnMode(uint32_t mode) { return mode == kCtiModePots || mode == kCtiModeCell || mode == kCtiModeVpots; }
bool IsNotIsdnSignalling(uint32_t sig) { return sig == kCtiSigPots || sig == kCtiSigCell || sig == kCtiSigVpots; }

}  // namespace

// IsdnAny permits every mode except POTS, CELL and VPOTS, so mode 0 passes; PriOnly also refuses
// Bri. A refused mode gives CFG_CONFLICTING_VALUE.
CfgError CtiCheckModeForDevice(const cCtiPortRecord& port, uint32_t mode) {
    bool allowed = false;
    switch (RuleOf(port)) {
    case CardRule::IsdnAny: allowed = !IsNotIsdnMode(mode); break;
    case CardRule::PriOnly: allowed = !IsNotIsdnMode(mode) && mode != kCtiModeBri; break;
    case CardRule::BriOnly: allowed = mode == kCtiModeBri; break;
    case CardRule::PotsOnly: allowed = mode == kCtiModePots; break;
    case CardRule::CellOnly: allowed = mode == kCtiModeCell; break;
    case CardRule::VpotsOnly: allowed = mode == kCtiModeVpots; break;
    }
    return allowed ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
}

// All three ISDN rules share one check, so the PRI and Bri split restricts modes but not
// signalling.
CfgError CtiCheckSignallingForDevice(const cCtiPortRecord& port, uint32_t signalling) {
    bool allowed = false;
    switch (RuleOf(port)) {
    case CardRule::IsdnAny:
    case CardRule::PriOnly:
    case CardRule::BriOnly: allowed = !IsNotIsdnSignalling(signalling); break;
    case CardRule::PotsOnly: allowed = signalling == kCtiSigPots; break;
    case CardRule::CellOnly: allowed = signalling == kCtiSigCell; break;
    case CardRule::VpotsOnly: allowed = signalling == kCtiSigVpots; break;
    }
    return allowed ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
}
