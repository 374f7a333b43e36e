// S CTIP (and S CTIPE): the "par:val" arguments applied to every selected
// CTI port in turn, one result line per port that refuses one.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/ctip_commands.h"
#include "cti/ports/cti_port_keywords.h"
#include "cti/ports/cti_port_neighbours.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/cti_port_table.h"
#include "lists/list_names.h"
#include "users/user_service.h"

namespace {

// Applies the parameter arguments of a set command to each port of a CTIP selection. CmdSetCtip
// checks the service and the object, parses the selection, answers any "?" with help, records
// where the arguments start in work17 and clears the counters work5 and work8. SetCtipNext then
// walks the ports. For every present port that passes the card filter, SetCtipParams reads the
// port record into a PortView and matches each argument against kSetRows by keyword, family bit
// and condition, storing the value through the table manager. The first refused argument ends that
// port with one report line, and SetCtipNext pauses through WaitAnswer before resuming with the
// next port.
constexpr uint32_t kHelpSetCtip = 93;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgPortsEmpty = 245;
constexpr uint16_t kPortCtiSys = 174;

// Result codes of the port setter.
constexpr uint32_t kBadParameter = 13;
constexpr uint32_t kBadValue = 14;
constexpr uint32_t kInvalidValue = 15;
constexpr uint32_t kInvalidLength = 16;
constexpr uint32_t kConflicting = 18;
constexpr uint32_t kReadOnly = 45;
constexpr uint32_t kUserNotAllowed = 107;

constexpr uint8_t kSigVpots = kCtiSigVpots;
constexpr uint8_t kSideTe = 1;
constexpr uint8_t kTeiSpecial = 2;
constexpr uint8_t kBchansSpecial = 2;
constexpr uint8_t kDevicePhone = 0, kDeviceCito = 2, kDeviceHotelPhone = 3;
constexpr uint8_t kAcOffHook = 2;
constexpr uint8_t kSideNt = 2;

// Which ports a row is offered to.
enum : uint8_t { kOfferI = 1, kOfferP = 2, kOfferV = 4, kOfferC = 8, kOfferAll = 15 };

// A condition a row needs beyond its family bit, tested by Holds on the PortView. When it fails,
// the argument is refused as a bad parameter, and no later row with the same keyword is tried.
enum class Cond : uint8_t {
    None,
    NotVpots,
    NotBri,
    TeiSpecial,
    CtApplies,
    SideTe,
    NotCellKey,
    NotPotsKind,
    OutdialModes,
    DevicePhone,
    DevicePhoneAcOn,
    CdoModes,
    PotsCito,
    PotsHotel,
};

// How SetCtipParams turns a row's value into stored bytes: Byte rows call the row's parser and
// store one byte, while every other kind has its own case in the switch.
enum class Kind : uint8_t {
    ReadOnly,
    Byte,        // a byte parser
    Descr,
    Num,
    Channel,     // CHn:
    Digits3,     // 1..3 digits into a byte
    Digits5,     // 1..5 digits into a u16
    Qtei,
    Log,
    Country,
    Pin,
    Gain,
    ByteSys,
    WordSys,
    Text,        // quotes stripped, at most `limit` characters
    NoYesField,
    NoYesSysField,
    Direction,
    GroupScope,
    PrivPubSys,
    LcsGroup,
    AddrBook,
    ClipLevel,
    ListRef,
    IpPermit,
    Sp,
    User,
    AcDly,
    Cdo,
    HotelCdo,
};

// One settable keyword. offer is a mask of port families as given by OfferOf, cond an extra
// requirement, kind the value handling, param the table parameter written, parser the converter
// for Byte rows, and limit the text length for text-like kinds. Rows are searched in table order,
// and the first row whose keyword prefixes the token and whose offer includes the port's family
// wins. That is how the three DIALT: rows and the two LOOP: rows each reach only their own
// families.
struct SetRow {
    const char* keyword;
    uint8_t offer;
    Cond cond;
    Kind kind;
    uint16_t param;
    int (*parser)(const char*, uint8_t*);
    uint8_t limit;  // length of a text
    bool secret;    // refused values are quoted by the keyword only
};

// Family masks shared by several rows: kIPV offers a row to every family except cell ports, and
// kPV to the POTS and VPOTS families only.
constexpr uint8_t kIPV = kOfferI | kOfferP | kOfferV;
constexpr uint8_t kPV = kOfferP | kOfferV;

// Adapts CtiParseGainAdj to the byte parser shape of the row table. The signed result is stored as
// its two's-complement byte, so -3 becomes 253, and the parser's result code passes through
// unchanged.
int ParseGainAdjByte(const char* text, uint8_t* value) {
    int8_t v = 0;
    const int r = CtiParseGainAdj(text, &v);
    *value = static_cast<uint8_t>(v);
    return r;
}

// The setter's rows in search order.
constexpr SetRow kSetRows[] = {
    {"CARD:", kOfferAll, Cond::None, Kind::ReadOnly, 0, nullptr, 0, false},
    {"OPSTATE:", kOfferAll, Cond::None, Kind::Byte, 9, KwParseDownUp, 0, false},
    {"DESCR:", kOfferAll, Cond::None, Kind::Descr, 6, nullptr, 70, false},
    {"mode:", kOfferI, Cond::None, Kind::Byte, 11, CtiParsePortMode, 0, false},
    {"SIDE:", kOfferI, Cond::None, Kind::Byte, 12, CtiParseSide, 0, false},
    {"LINE:", kOfferI, Cond::None, Kind::Byte, 13, CtiParseLine, 0, false},
    {"SIGNALLING:", kOfferAll, Cond::None, Kind::Byte, 14, CtiParseSignalling, 0, false},
    {"BCHANS:", kOfferI, Cond::None, Kind::Byte, 15, CtiParseBchans, 0, false},
    {"TYPE:", kOfferAll, Cond::None, Kind::Byte, 16, KwParseNetKind, 0, false},
    {"NUM:", kOfferAll, Cond::None, Kind::Num, 17, nullptr, 0, false},
    {"TEI:", kOfferI, Cond::None, Kind::Byte, 18, CtiParseTeiMgmt, 0, false},
    {"CH", kOfferI, Cond::None, Kind::Channel, 19, nullptr, 0, false},
    {"FRAMING:", kOfferI, Cond::NotBri, Kind::Byte, 20, CtiParseFraming, 0, false},
    {"BUS:", kOfferI, Cond::None, Kind::Byte, 21, CtiParseBus, 0, false},
    {"Q931:", kOfferI, Cond::None, Kind::Byte, 26, KwParseNoYes, 0, false},
    {"QTEI:", kOfferI, Cond::TeiSpecial, Kind::Qtei, 27, nullptr, 0, false},
    {"QK:", kOfferI, Cond::None, Kind::Digits3, 28, nullptr, 0, false},
    {"QT200:", kOfferI, Cond::None, Kind::Digits3, 29, nullptr, 0, false},
    {"QT202:", kOfferI, Cond::None, Kind::Digits3, 30, nullptr, 0, false},
    {"QT203:", kOfferI, Cond::None, Kind::Digits3, 31, nullptr, 0, false},
    {"QN200:", kOfferI, Cond::None, Kind::Digits3, 32, nullptr, 0, false},
    {"QN201:", kOfferI, Cond::None, Kind::Digits5, 33, nullptr, 0, false},
    {"QN202:", kOfferI, Cond::None, Kind::Digits5, 34, nullptr, 0, false},
    {"TDISC:", kOfferI, Cond::None, Kind::Digits3, 35, nullptr, 0, false},
    {"QT301:", kOfferI, Cond::None, Kind::Digits3, 36, nullptr, 0, false},
    {"QT302:", kOfferI, Cond::None, Kind::Digits3, 37, nullptr, 0, false},
    {"QT303:", kOfferI, Cond::None, Kind::Digits3, 38, nullptr, 0, false},
    {"QT304:", kOfferI, Cond::None, Kind::Digits3, 39, nullptr, 0, false},
    {"QT305:", kOfferI, Cond::None, Kind::Digits3, 40, nullptr, 0, false},
    {"QT308:", kOfferI, Cond::None, Kind::Digits3, 41, nullptr, 0, false},
    {"QT310:", kOfferI, Cond::None, Kind::Digits3, 42, nullptr, 0, false},
    {"QT313:", kOfferI, Cond::None, Kind::Digits3, 43, nullptr, 0, false},
    {"QT316:", kOfferI, Cond::None, Kind::Digits3, 44, nullptr, 0, false},
    {"DIALT:", kOfferI, Cond::None, Kind::Digits3, 45, nullptr, 0, false},
    {"SCRST:", kOfferI, Cond::None, Kind::Byte, 46, CtiParseScrst, 0, false},
    {"ORCD:", kOfferI, Cond::None, Kind::Digits3, 47, nullptr, 0, false},
    {"HOLD:", kOfferAll, Cond::None, Kind::Byte, 49, KwParseNoYes, 0, false},
    {"LOG:", kOfferAll, Cond::None, Kind::Log, 10, nullptr, 0, false},
    {"ICT-T1:", kOfferI, Cond::None, Kind::Digits5, 50, nullptr, 0, false},
    {"ICT-T2:", kOfferI, Cond::None, Kind::Digits5, 51, nullptr, 0, false},
    {"CT:", kIPV, Cond::CtApplies, Kind::Byte, 52, CtiParseCtMode, 0, false},
    {"LOOP:", kPV, Cond::NotVpots, Kind::Byte, 53, CtiParsePotsLoop, 0, false},
    {"TEST:", kPV, Cond::NotVpots, Kind::Byte, 54, CtiPortParseNoYesSys, 0, false},
    {"SENSING:", kPV, Cond::NotVpots, Kind::Byte, 55, CtiPortParseNoYesSys, 0, false},
    {"CLIP:", kPV, Cond::NotVpots, Kind::Byte, 56, CtiParseClip, 0, false},
    {"CLIP-STD:", kPV, Cond::NotVpots, Kind::Byte, 65, CtiParseClipStd, 0, false},
    {"CLIP-TAS:", kPV, Cond::NotVpots, Kind::Byte, 66, CtiParseClipTas, 0, false},
    {"DEBOUNCE:", kPV, Cond::NotVpots, Kind::ByteSys, 57, nullptr, 0, false},
    {"MIN-FLASH:", kPV, Cond::NotVpots, Kind::WordSys, 58, nullptr, 0, false},
    {"MAX-FLASH:", kPV, Cond::NotVpots, Kind::WordSys, 59, nullptr, 0, false},
    {"COUNTRY:", kPV, Cond::NotVpots, Kind::Country, 60, nullptr, 5, false},
    {"ABF:", kPV, Cond::NotVpots, Kind::Byte, 61, CtiPortParseNoYesSys, 0, false},
    {"IN-GAIN-ADJ:", kPV, Cond::NotVpots, Kind::Byte, 62, ParseGainAdjByte, 0, false},
    {"OUT-GAIN-ADJ:", kPV, Cond::NotVpots, Kind::Byte, 63, ParseGainAdjByte, 0, false},
    {"HPF:", kPV, Cond::NotVpots, Kind::Byte, 64, CtiPortParseNoYesSys, 0, false},
    {"AT:", kPV, Cond::NotVpots, Kind::Byte, 67, CtiPortParseNoYesSys, 0, false},
    {"AT-CODE:", kPV, Cond::NotVpots, Kind::Byte, 68, CtiParseDtmfCode, 0, false},
    {"AT-DURATION:", kPV, Cond::NotVpots, Kind::WordSys, 69, nullptr, 0, false},
    {"BC:", kPV, Cond::None, Kind::Byte, 70, CtiParseBc, 0, false},
    {"L12-ACT:", kOfferI, Cond::SideTe, Kind::Byte, 73, CtiParseL12Act, 0, false},
    {"SS:", kIPV, Cond::None, Kind::Byte, 74, KwParseNoYes, 0, false},
    {"SS-PICKUP:", kIPV, Cond::None, Kind::GroupScope, 75, nullptr, 0, false},
    {"LOOP:", kOfferC, Cond::None, Kind::Byte, 80, CtiParseCellLoop, 0, false},
    {"PIN:", kOfferC, Cond::None, Kind::Pin, 85, nullptr, 8, true},
    {"PIN2:", kOfferC, Cond::None, Kind::Pin, 86, nullptr, 8, true},
    {"GAIN-IN:", kOfferC, Cond::NotCellKey, Kind::Gain, 84, nullptr, 0, false},
    {"GAIN-OUT:", kOfferC, Cond::NotCellKey, Kind::Gain, 83, nullptr, 0, false},
    {"CODEC-GAIN-IN:", kOfferC, Cond::None, Kind::Gain, 81, nullptr, 0, false},
    {"CODEC-GAIN-OUT:", kOfferC, Cond::None, Kind::Gain, 82, nullptr, 0, false},
    {"DIALT:", kOfferC, Cond::None, Kind::Digits3, 45, nullptr, 0, false},
    {"NPOO-CT:", kIPV, Cond::None, Kind::Byte, 111, CtiPortParseNoYesSys, 0, false},
    {"SS-PRES-CG:", kIPV, Cond::None, Kind::Byte, 77, KwParseNoYes, 0, false},
    {"VOICE-ROAMING:", kOfferC, Cond::None, Kind::Byte, 87, CtiParseRoaming, 0, false},
    {"PDN-ROAMING:", kOfferC, Cond::None, Kind::Byte, 88, CtiParseRoaming, 0, false},
    {"PDN-MODE:", kOfferC, Cond::None, Kind::Byte, 89, CtiParsePdnMode, 0, false},
    {"PDN-APN:", kOfferC, Cond::None, Kind::Text, 90, nullptr, 63, false},
    {"CLIP-RULE:", kOfferI, Cond::None, Kind::PrivPubSys, 71, nullptr, 0, false},
    {"SS-CF-DND:", kIPV, Cond::None, Kind::NoYesField, 78, nullptr, 0, false},
    {"BUSY-NOCHAN:", kOfferAll, Cond::NotPotsKind, Kind::Direction, 72, nullptr, 0, false},
    {"DT:", kPV, Cond::NotVpots, Kind::Byte, 94, CtiPortParseNoYesSys, 0, false},
    {"DT-CODE:", kPV, Cond::NotVpots, Kind::Byte, 95, CtiParseDtmfCode, 0, false},
    {"DT-DURATION:", kPV, Cond::NotVpots, Kind::WordSys, 96, nullptr, 0, false},
    {"LCS-GROUP:", kOfferAll, Cond::NotPotsKind, Kind::LcsGroup, 97, nullptr, 0, false},
    {"OUTDIAL-TONE:", kOfferAll, Cond::OutdialModes, Kind::NoYesSysField, 98, nullptr, 0, false},
    {"SS-VM:", kIPV, Cond::None, Kind::NoYesField, 79, nullptr, 0, false},
    {"DEVICE:", kPV, Cond::NotVpots, Kind::Byte, 91, CtiParsePotsDevice, 0, false},
    {"NET-SEL:", kOfferC, Cond::None, Kind::Byte, 100, CtiParseNetSel, 0, false},
    {"NET:", kOfferC, Cond::None, Kind::Text, 101, nullptr, 16, false},
    {"ADDRBOOK-NUM:", kOfferAll, Cond::None, Kind::AddrBook, 102, nullptr, 0, false},
    {"CLIP-LEVEL:", kPV, Cond::NotVpots, Kind::ClipLevel, 92, nullptr, 0, false},
    {"SIM-SEL:", kOfferC, Cond::NotCellKey, Kind::Byte, 93, CtiParseSimSel, 0, false},
    {"HOLD-ENABLE-LIST:", kOfferC, Cond::None, Kind::ListRef, 103, nullptr, 0, false},
    {"DIAL-IN-LIST:", kOfferC, Cond::None, Kind::ListRef, 104, nullptr, 0, false},
    {"NET-MODE:", kOfferC, Cond::None, Kind::Byte, 105, CtiParseNetMode, 0, false},
    {"DIALT:", kPV, Cond::NotVpots, Kind::Digits3, 45, nullptr, 0, false},
    {"IP-PERMIT:", kPV, Cond::None, Kind::IpPermit, 106, nullptr, 0, false},
    {"SP:", kPV, Cond::None, Kind::Sp, 107, nullptr, 0, false},
    {"USER:", kOfferAll, Cond::None, Kind::User, 0, nullptr, 0, false},
    {"AC:", kPV, Cond::DevicePhone, Kind::Byte, 108, CtiParseAutoConnect, 0, false},
    {"AC-CDO:", kPV, Cond::DevicePhone, Kind::Cdo, 109, nullptr, 0, false},
    {"AC-DLY:", kPV, Cond::DevicePhoneAcOn, Kind::AcDly, 110, nullptr, 0, false},
    {"CDO:", kOfferAll, Cond::CdoModes, Kind::Cdo, 109, nullptr, 0, false},
    {"RING:", kPV, Cond::PotsCito, Kind::Byte, 76, CtiParseRing, 0, false},
    {"HOTEL-ALARM-CDO:", kPV, Cond::PotsHotel, Kind::HotelCdo, 109, nullptr, 0, false},
};

// What the setter reads of a port before its arguments.
struct PortView {
    uint16_t number;
    uint32_t row;
    uint8_t mode;
    uint8_t side;
    uint8_t tei;
    uint8_t bchans;
    uint8_t device;
    uint8_t signalling;
    uint8_t ac;
    // Whether CtiPortFindCellKey finds a cell key for this port; rows with Cond::NotCellKey are
    // refused when it does.
    bool onCellKey;
};

// Maps a port mode to the family bit that rows are offered to. POTS, VPOTS and cell modes have
// their own bits, and every other mode counts as kOfferI.
uint8_t OfferOf(uint8_t mode) {
    switch (mode) {
    case kCtiModePots: return kOfferP;
    case kCtiModeVpots: return kOfferV;
    case kCtiModeCell: return kOfferC;
    default: return kOfferI;
    }
}

bool Holds(const PortView& v, Cond cond) {
    switch (cond) {
    case Cond::None: return true;
    case Cond::NotVpots: return v.signalling != kSigVpots;
    case Cond::NotBri: return v.mode != kCtiModeBri;
    case Cond::TeiSpecial: return v.tei == kTeiSpecial;
    // CT applies to POTS ports except CITO devices, to every VPOTS port, and to other modes only
    // on the NT side.
    case Cond::CtApplies:
        if (v.mode == kCtiModePots) return v.device != kDeviceCito;
        if (v.mode == kCtiModeVpots) return true;
        return v.side == kSideNt;
    case Cond::SideTe: return v.side == kSideTe;
    case Cond::NotCellKey: return !v.onCellKey;
    case Cond::NotPotsKind: return v.mode != kCtiModePots && v.mode != kCtiModeVpots;
    case Cond::OutdialModes:
        return v.mode == kCtiModePots || v.mode == kCtiModeE1Isdn || v.mode == kCtiModeBri;
    case Cond::DevicePhone: return v.device == kDevicePhone;
    // AC-DLY needs a phone device whose AC setting is not kAcOffHook.
    case Cond::DevicePhoneAcOn: return v.device == kDevicePhone && v.ac != kAcOffHook;
    case Cond::CdoModes: return v.mode == kCtiModeCell || (v.mode == kCtiModePots && v.device == kDeviceCito);
    case Cond::PotsCito: return v.mode == kCtiModePots && v.device == kDeviceCito;
    case Cond::PotsHotel: return v.mode == kCtiModePots && v.device == kDeviceHotelPhone;
    }
    return false;
}

// Case-insensitive prefix test used for row keywords, so "opstate:1" matches OPSTATE: and the
// lowercase "mode:" row matches MODE:. It fails as soon as text runs out or a character differs.
bool StartsNoCase(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix)
        if (*text == '\0' || TxtToUpper(*text) != TxtToUpper(*prefix)) return false;
    return true;
}

// "CHn:" with one or two digits; the channel and the value's start.
bool ParseChannelToken(const char* token, uint32_t* channel, const char** value) {
    // Reads CHn: with one or two digits directly followed by a colon. "CH7:X" gives channel 7 and
    // value "X", and "CH07:" also gives 7. "CH123:" fails because the loop stops after a third
    // digit, and "CH1-4:" fails because a dash follows the digits.
    if (!StartsNoCase(token, "CH")) return false;
    const char* p = token + 2;
    uint32_t n = 0, digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 3) n = n * 10 + static_cast<uint32_t>(*p++ - '0'), ++digits;
    if (digits == 0 || digits > 2 || *p != ':') return false;
    *channel = n;
    *value = p + 1;
    return true;
}

// "CHa-CHb:value" or "CHa-b:value", at most two digits each and a value of
// one to ten characters.
bool ParseChannelRange(const char* token, uint32_t* first, uint32_t* last, const char** value) {
    // Both channel numbers take one or two digits, and the second CH is optional. So "CH1-CH4:X"
    // and "ch1-4:X" both give 1, 4 and value "X". A third digit, a missing dash or colon, or a
    // value longer than ten characters fails.
    if (!StartsNoCase(token, "CH")) return false;
    const char* p = token + 2;
    auto number = [&p](uint32_t* out) {
        uint32_t n = 0, digits = 0;
        while (*p >= '0' && *p <= '9') {
            if (++digits > 2) return false;
            n = n * 10 + static_cast<uint32_t>(*p++ - '0');
        }
        *out = n;
        return digits > 0;
    };
    if (!number(first) || *p++ != '-') return false;
    if (StartsNoCase(p, "CH")) p += 2;
    if (!number(last) || *p++ != ':') return false;
    const size_t length = std::strlen(p);
    if (length == 0 || length > 10) return false;
    *value = p;
    return true;
}

// One to `maxDigits` decimal digits.
bool ReadDigits(const char* text, uint32_t maxDigits, uint32_t* value) {
    // Requires the whole text to be one to maxDigits digits, then converts it. With maxDigits 3,
    // "042" gives 42, while an empty text or "1234" is refused.
    const size_t length = std::strlen(text);
    if (length == 0 || length > maxDigits || !ValIsDigits(text)) return false;
    *value = static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
    return true;
}

// The length is checked against the 128-byte copy before anything is written, so a longer value is
// refused with CFG_INVALID_LENGTH and the table is not touched.
CfgError SetPort(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    // A copy: the check may write into the data it is given.
    uint8_t copy[128] = {};
    if (length > sizeof copy) return CFG_INVALID_LENGTH;
    std::memcpy(copy, data, length);
    return TabSetParam(kCtiPortTable, row, id, copy, &length);
}

CfgError SetByte(uint32_t row, uint16_t id, uint8_t value) { return SetPort(row, id, &value, 1); }

CfgError SetWord(uint32_t row, uint16_t id, uint16_t value) { return SetPort(row, id, &value, 2); }

// A number of CDO, AC-CDO and HOTEL-ALARM-CDO.
CfgError SetCdo(uint32_t row, const char* value) {
    // An empty value is refused as kInvalidValue before parsing, and a parse error is returned as
    // the result code. The number always goes to parameter 109, which every CDO-kind row of
    // kSetRows names.
    if (*value == '\0') return kInvalidValue;
    cPartyNumber number{};
    const int r = number.ParseAlt(value, false, 20, nullptr);
    if (r != 0) return static_cast<CfgError>(r);
    return SetPort(row, 109, &number, sizeof number);
}

}  // namespace

// ------------------------------------------------------------- the command

CliResult CCliSession::CmdSetCtip(const CliNode*) {
    // Refused outright when the CTI port type is not present or the port table has no rows, before
    // any argument is read.
    if (!PortTypePresent(kPortCtiSys)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabRowCount(kCtiPortTable) == 0) return ReportMessage(kMsgPortsEmpty);
    const char* object = Token(cursor - 1);
    // The object must be CTIP or CTIPE, bare or followed by a colon; anything else is a bad
    // parameter.
    if (!TxtEqualNoCase(object, "CTIP") && !TxtEqualNoCase(object, "CTIPE") && !StartsNoCase(object, "CTIP:") &&
        !StartsNoCase(object, "CTIPE:"))
        return ReportMessage(kMsgBadParameter, object);
    const CliResult parsed = ParseCtipSelection(kHelpSetCtip, true);
    if (parsed != 0) return parsed;
    // A "?" anywhere among the arguments stops the command. For a single selected port it lists
    // that port's mode-specific parameters; otherwise it shows the command's generic help at that
    // token.
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        if (std::strcmp(Token(i), "?") != 0) continue;
        if (state.selectKind == kCtipSelectOne)
            return ShowCtipParamHelp(static_cast<uint16_t>(state.work6), kHelpSetCtip, i);
        return ShowHelp(kHelpSetCtip, i);
    }
    // At least one argument must follow the selection.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // work17 is the index of the first argument, reread by SetCtipParams for every port. work5
    // counts ports handled and feeds the NUM step, and work8 counts ports that took every
    // argument.
    state.work17 = cursor;
    state.work5 = 0;
    state.work8 = 0;
    out.AppendNewline();
    return SetCtipNext(nullptr);
}

// Resumable loop over the selection. It returns through WaitAnswer after each report, and because
// NextCtipOfSelection keeps its position in session state, a resumed call continues with the port
// after the one reported.
CliResult CCliSession::SetCtipNext(const CliNode*) {
    uint16_t port = 0;
    while (NextCtipOfSelection(&port)) {
        uint32_t row = 0;
        if (!CtiPortFind(port, &row)) {
            // Whole-table and card selections silently skip port numbers with no table row, while
            // an explicit list or range reports each missing port and pauses. Missing list or
            // range ports still count in work5, so a NUM step skips their value.
            if (state.selectKind == kCtipSelectAll || state.selectKind == kCtipSelectCard) continue;
            if (state.selectKind != kCtipSelectOne) ++state.work5;
            out.AppendNewline().AppendText("CTIP:").AppendUInt(port).AppendText(" CTI PORT NOT PRESENT").AppendNewline();
            CommitOutput();
            return WaitAnswer(&CCliSession::SetCtipNext);
        }
        // Rows of other cards are skipped without counting. A port counts in work5 whether or not
        // it accepted its arguments, and only a port that took all of them counts in work8.
        if (!CtipPassesCardFilter(row)) continue;
        const CliResult failed = SetCtipParams(port, row);
        ++state.work5;
        if (failed != 0) return WaitAnswer(&CCliSession::SetCtipNext);
        ++state.work8;
    }
    // COMMAND EXECUTED appears only when at least one port took every argument; refused ports
    // already printed their own lines.
    if (state.work8 != 0) out.AppendNewline().AppendText("COMMAND EXECUTED").AppendNewline();
    return FinishOutput(out);
}

// ------------------------------------------------------------- result lines

CliResult CCliSession::ReportCtipSetResult(uint32_t row, uint32_t code, const char* token) {
    // Prints one line for a port: its number, then the text for code, quoting the refused token.
    // If the port number cannot be read from the row, code becomes 12, and the line reads INVALID
    // CTI PORT INDEX whatever code was passed.
    uint16_t port = 0;
    if (CtiPortGetNumber(row, &port) != CFG_SUCCESS) code = 12;
    // A refused secret is quoted by its keyword only.
    char shown[CLI_TOKEN_SIZE];
    // A null token is shown as empty, and QuoteOf prepares the shown text in the local buffer.
    const char* t = QuoteOf(token ? token : "", shown, sizeof shown);
    out.AppendNewline().AppendText("CTIP:").AppendUInt(port).AppendText(", ");
    auto quoted = [this, t]() { out.AppendChar('\'').AppendText(t).AppendChar('\''); };
    switch (code) {
    case 0: out.AppendText("COMMAND ").AppendText("EXECUTED "); break;
    case 12: out.AppendText("INVALID CTI PORT INDEX"); break;
    case 13: out.AppendText("BAD ").AppendText("PARAMETER "); quoted(); break;
    case 14: out.AppendText("BAD ").AppendText("VALUE "); quoted(); break;
    case 15: out.AppendText("INVALID ").AppendText("VALUE "); quoted(); break;
    case 16: out.AppendText("INVALID ").AppendText("LENGTH "); quoted(); break;
    case 17: out.AppendText("BAD ").AppendText("COMMAND ").AppendText(t); break;
    case 18: out.AppendText("CONFLICTING ").AppendText("VALUE "); quoted(); break;
    case 23: out.AppendText("INVALID LIST TYPE "); quoted(); break;
    case 27: out.AppendText("INVALID LIST NAME "); quoted(); break;
    case 31: out.AppendText("LIST NOT PRESENT "); quoted(); break;
    case 45: out.AppendText("READ ONLY ").AppendText("PARAMETER "); quoted(); break;
    case 48:
        quoted();
        out.AppendChar(' ').AppendText("RESOURCE ").AppendText("NOT PRESENT ").AppendText("OR ").AppendText("INACTIVE ");
        break;
    case 59: quoted(); out.AppendChar(' ').AppendText("LCS GROUP ").AppendText("NOT PRESENT "); break;
    case 84: out.AppendText("VALUE "); quoted(); out.AppendChar(' ').AppendText("CONFLICTS WITH TEI:STANDARD SETTING"); break;
    case 107: out.AppendText("USER "); quoted(); out.AppendText(" NOT ALLOWED"); break;
    case 109: out.AppendText("USER "); quoted(); out.AppendText(" NOT PRESENT"); break;
    default: {
        char line[160] = {};
        // Any other code is printed as two-digit hex beside the text CfgErrorText gives for it.
        std::snprintf(line, sizeof line, "ERROR: [%02X] - %s", code, CfgErrorText(static_cast<int>(code)));
        out.AppendText(line);
        break;
    }
    }
    out.AppendNewline();
    CommitOutput();
    return Done();
}

CliResult CCliSession::ReportCtipOutputInUse(uint32_t row, uint16_t holder, uint32_t line) {
    uint16_t port = 0;
    if (CtiPortGetNumber(row, &port) != CFG_SUCCESS) return ReportCtipSetResult(row, 12, nullptr);
    out.AppendNewline().AppendText("CTIP:").AppendUInt(port).AppendText(", ");
    out.AppendText("DIGITAL OUTPUT LINE L").AppendUInt(line + 1).AppendChar(' ');
    out.AppendText("ALREADY IN USE BY CTIP:").AppendUInt(holder).AppendNewline();
    return FinishOutput(out);
}

// ------------------------------------------------------------- the port setter

CliResult CCliSession::SetCtipParams(uint16_t ctiPort, uint32_t row) {
    // Applies every argument from work17 on to one port and stops at the first refusal, returning
    // that report's result; 0 means all were stored. Each argument is written as soon as it is
    // read, so arguments before a refused one stay stored.
    cCtiPortRecord record{};
    if (TabGetRecord(kCtiPortTable, row, &record, sizeof record) != CFG_SUCCESS)
        return ReportCtipSetResult(row, 12, nullptr);
    // The view is filled once, before any argument, so a MODE: or DEVICE: set earlier in the same
    // command does not change which rows or conditions later arguments of this port see.
    PortView v{};
    v.number = ctiPort;
    v.row = row;
    v.mode = record.mode;
    v.side = record.side;
    v.tei = record.tei;
    v.bchans = record.bchans;
    v.device = record.device;
    v.signalling = record.signalling;
    v.ac = record.ac;
    v.onCellKey = CtiPortFindCellKey(ctiPort, nullptr, nullptr);
    const uint8_t offer = OfferOf(v.mode);
    // Channel count used by the channel checks: BRI has 2, mode value 2 and T1 have 24, and every
    // other mode 31.
    const uint32_t channels = v.mode == kCtiModeBri ? 2 : (v.mode == 2 || v.mode == kCtiModeT1) ? 24 : 31;

    for (uint32_t at = state.work17; at < tokenCount; ++at) {
        const char* token = Token(at);
        uint32_t first = 0, last = 0;
        const char* value = nullptr;
        uint32_t code = 0;

        // A channel range.
        if (ParseChannelRange(token, &first, &last, &value)) {
            // The channel use is uppercased into a 16-byte buffer before parsing; the range parser
            // allows at most ten characters, so the value always fits.
            char upper[16] = {};
            for (size_t i = 0; value[i] != '\0' && i + 1 < sizeof upper; ++i) upper[i] = TxtToUpper(value[i]);
            uint8_t use = 0;
            // Checks in order: only kOfferI ports with the special BCHANS setting take channels,
            // the range must lie in 1..31 with first not above last, both ends must fit the port's
            // channel count, and the use must parse. A range covering channel 16 on E1 ISDN or
            // channel 24 on T1 must use kCtiChSig.
            if (offer != kOfferI || v.bchans != kBchansSpecial)
                code = kBadParameter;
            else if (first < 1 || first > last || last > 31)
                code = kBadValue;
            else if (first > channels || last > channels)
                code = kBadParameter;
            else if (CtiParseChannelUse(upper, &use) != 0)
                code = kBadValue;
            else if (((v.mode == kCtiModeE1Isdn && first <= 16 && last >= 16) ||
                      (v.mode == kCtiModeT1 && first <= 24 && last >= 24)) &&
                     use != kCtiChSig)
                code = kConflicting;
            // Each channel rereads the whole channel array and writes it back with the entry at
            // its channel number changed. CH3-5 therefore makes three table updates, and a failure
            // part-way leaves the earlier channels set.
            for (uint32_t ch = first; code == 0 && ch <= last; ++ch) {
                uint8_t array[32] = {};
                uint32_t length = sizeof array;
                code = TabGetParam(kCtiPortTable, row, kCtipParamChannels, array, &length);
                if (code != 0) break;
                array[ch] = use;
                code = SetPort(row, kCtipParamChannels, array, sizeof array);
            }
            if (code != 0) return ReportCtipSetResult(row, code, token);
            continue;
        }

        // The row of the keyword.
        const SetRow* found = nullptr;
        // The Channel row matches CHn: syntax instead of its keyword. Every other row matches by
        // prefix, and its value starts right after the keyword, so "DESCR:'x'" has the value
        // "'x'".
        for (const SetRow& r : kSetRows) {
            if (r.kind == Kind::Channel) {
                uint32_t channel = 0;
                if (!ParseChannelToken(token, &channel, &value) || (r.offer & offer) == 0) continue;
            } else {
                if (!StartsNoCase(token, r.keyword) || (r.offer & offer) == 0) continue;
                value = token + std::strlen(r.keyword);
            }
            found = &r;
            break;
        }
        // No matching row, or a matching row whose condition fails for this port, is a bad
        // parameter. For example, LOOP: on a POTS or VPOTS port whose signalling is kSigVpots hits
        // the kPV row and fails NotVpots.
        if (!found || !Holds(v, found->cond)) return ReportCtipSetResult(row, kBadParameter, token);
        const SetRow& r = *found;
        // A refused secret is quoted by its keyword only.
        const char* shown = r.secret ? r.keyword : token;
        uint8_t byte = 0;
        uint32_t number = 0;

        switch (r.kind) {
        // CARD: can be named but never set; it is refused as read-only.
        case Kind::ReadOnly: code = kReadOnly; break;
        case Kind::Byte:
            // A nonzero parser result is reported as the refusal code as it stands; only a zero
            // result is stored.
            code = static_cast<uint32_t>(r.parser(value, &byte));
            if (code == 0) code = SetByte(row, r.param, byte);
            break;
        // DESCR: strips the quotes, allows up to limit characters (70) and writes the fixed
        // 71-byte zero-padded field, so the stored text is always terminated.
        case Kind::Descr: {
            char text[CLI_TOKEN_SIZE] = {};
            TxtUnquote(value, text, sizeof text);
            if (std::strlen(text) > r.limit) {
                code = kInvalidLength;
                break;
            }
            char field[71] = {};
            std::memcpy(field, text, std::strlen(text));
            code = SetPort(row, r.param, field, sizeof field);
            break;
        }
        // Text rows store exactly limit + 1 bytes from a 64-byte zero-filled buffer. PDN-APN with
        // limit 63 writes all 64 bytes, and NET with limit 16 writes 17, which leaves room for a
        // terminator.
        case Kind::Text: {
            char text[CLI_TOKEN_SIZE] = {};
            TxtStripQuotes(value, text, sizeof text);
            if (std::strlen(text) > r.limit) {
                code = kInvalidLength;
                break;
            }
            char field[64] = {};
            std::memcpy(field, text, std::strlen(text));
            code = SetPort(row, r.param, field, r.limit + 1u);
            break;
        }
        // COUNTRY: is taken as typed, with no quote handling, up to five characters in a six-byte
        // field.
        case Kind::Country: {
            if (std::strlen(value) > r.limit) {
                code = kInvalidLength;
                break;
            }
            char field[6] = {};
            std::memcpy(field, value, std::strlen(value));
            code = SetPort(row, r.param, field, sizeof field);
            break;
        }
        // A PIN must be four to eight characters. "#" skips the length check and writes the field
        // without copying any characters into it.
        case Kind::Pin: {
            char field[9] = {};
            const size_t length = std::strlen(value);
            if (std::strcmp(value, "#") != 0) {
                if (length < 4 || length > r.limit) {
                    code = kInvalidLength;
                    break;
                }
                std::memcpy(field, value, length);
            }
            code = SetPort(row, r.param, field, sizeof field);
            break;
        }
        // A single CHn: needs the special BCHANS setting and a channel in 1..31. Like a range, it
        // updates one entry of the channel array read back from the table.
        case Kind::Channel: {
            uint32_t channel = 0;
            ParseChannelToken(token, &channel, &value);
            if (v.bchans != kBchansSpecial || (channel >= 1 && channel > channels && channel <= 31)) {
                code = kBadParameter;
                break;
            }
            if (CtiParseChannelUse(value, &byte) != 0 || channel < 1 || channel > 31) {
                code = kBadValue;
                break;
            }
            uint8_t array[32] = {};
            uint32_t length = sizeof array;
            code = TabGetParam(kCtiPortTable, row, kCtipParamChannels, array, &length);
            if (code != 0) break;
            array[channel] = byte;
            code = SetPort(row, kCtipParamChannels, array, sizeof array);
            break;
        }
        // Digits3 takes one to three digits stored as a byte, and Digits5 one to five stored as a
        // word. Too many digits or a non-digit is a bad value, and a number past the width is an
        // invalid value: QK:300 is invalid, QK:1000 bad.
        case Kind::Digits3:
        case Kind::Digits5: {
            const bool wide = r.kind == Kind::Digits5;
            if (!ReadDigits(value, wide ? 5 : 3, &number)) {
                code = kBadValue;
                break;
            }
            if (number > (wide ? 0xFFFFu : 0xFFu)) {
                code = kInvalidValue;
                break;
            }
            code = wide ? SetWord(row, r.param, static_cast<uint16_t>(number))
                        : SetByte(row, r.param, static_cast<uint8_t>(number));
            break;
        }
        // AUTO stores 255, the one byte value refused when typed as digits; numbers 0..254 are
        // stored as typed.
        case Kind::Qtei:
            if (TxtEqualNoCase(value, "AUTO")) {
                number = 255;
            } else if (!ReadDigits(value, 3, &number)) {
                code = kBadValue;
                break;
            } else if (number >= 255) {
                code = kInvalidValue;
                break;
            }
            code = SetByte(row, r.param, static_cast<uint8_t>(number));
            break;
        // LOG: reads the stored mask first, and KwParseLogMask derives the new mask from that
        // current setting and the value before it is written back.
        case Kind::Log: {
            uint8_t current = 0;
            uint32_t length = 1;
            code = TabGetParam(kCtiPortTable, row, r.param, &current, &length);
            if (code == 0) code = static_cast<uint32_t>(KwParseLogMask(current, value, &byte));
            if (code == 0) code = SetByte(row, r.param, byte);
            break;
        }
        // Gains are parsed signed, with CtiParseGain's flag set, and stored as their
        // two's-complement byte.
        case Kind::Gain: {
            int8_t gain = 0;
            code = static_cast<uint32_t>(CtiParseGain(value, true, &gain));
            if (code == 0) code = SetByte(row, r.param, static_cast<uint8_t>(gain));
            break;
        }
        case Kind::ByteSys:
            code = static_cast<uint32_t>(CtiParseByteSys(value, &byte));
            if (code == 0) code = SetByte(row, r.param, byte);
            break;
        case Kind::WordSys: {
            uint16_t word = 0;
            code = static_cast<uint32_t>(CtiParseWordSys(value, &word));
            if (code == 0) code = SetWord(row, r.param, word);
            break;
        }
        // Both keyword parsers give an int32, which is stored truncated to its low byte.
        case Kind::GroupScope:
        case Kind::Direction: {
            int32_t scope = 0;
            code = static_cast<uint32_t>(r.kind == Kind::GroupScope ? KwParseNoGroupsAny(value, &scope)
                                                                     : KwParseDirection(value, &scope));
            if (code == 0) code = SetByte(row, r.param, static_cast<uint8_t>(scope));
            break;
        }
        case Kind::PrivPubSys:
            code = static_cast<uint32_t>(KwParsePrivPubSys(value, &byte));
            if (code == 0) code = SetByte(row, r.param, byte);
            break;
        // These kinds hand the raw value to the shared field setters, which parse and store it
        // themselves; the row index is narrowed to 16 bits for them.
        case Kind::NoYesField:
            code = CliSetFieldNoYes(kCtiPortTable, static_cast<uint16_t>(row), r.param, value);
            break;
        case Kind::NoYesSysField:
            code = CliSetFieldNoYesSys(kCtiPortTable, static_cast<uint16_t>(row), r.param, value);
            break;
        case Kind::AcDly:
            code = CliSetFieldU16(kCtiPortTable, static_cast<uint16_t>(row), r.param, value);
            break;
        // LCS-GROUP:NONE and SP:SYS store 0. Otherwise one to five digits must give 1..65535, so 0
        // typed as digits is an invalid value, and so is 70000.
        case Kind::LcsGroup:
        case Kind::Sp:
            if (TxtEqualNoCase(value, r.kind == Kind::LcsGroup ? "NONE" : "SYS")) {
                number = 0;
            } else if (!ReadDigits(value, 5, &number)) {
                code = kBadValue;
                break;
            } else if (number == 0 || number > 0xFFFF) {
                code = kInvalidValue;
                break;
            }
            code = SetWord(row, r.param, static_cast<uint16_t>(number));
            break;
        // SYS is stored as the 16-bit pattern of -128 (0xFF80). Typed levels must be 0..32767, so
        // they never produce that pattern.
        case Kind::ClipLevel:
            if (TxtEqualNoCase(value, "SYS")) {
                number = static_cast<uint16_t>(-128);
            } else if (!ReadDigits(value, 5, &number)) {
                code = kBadValue;
                break;
            } else if (number > 0x7FFF) {
                code = kInvalidValue;
                break;
            }
            code = SetWord(row, r.param, static_cast<uint16_t>(number));
            break;
        // NONE or # stores 0, and ANY or * stores 255. Any other text must be a list name that
        // ListIdByName resolves, and its error code is reported as it stands.
        case Kind::ListRef:
            if (TxtEqualNoCase(value, "NONE") || std::strcmp(value, "#") == 0) {
                byte = 0;
            } else if (TxtEqualNoCase(value, "ANY") || std::strcmp(value, "*") == 0) {
                byte = 255;
            } else {
                code = static_cast<uint32_t>(ListIdByName(value, &byte, 0));
                if (code != 0) break;
            }
            code = SetByte(row, r.param, byte);
            break;
        // The address selector is parsed whole and stored as the full object.
        case Kind::IpPermit: {
            cIpAddrSel sel{};
            code = static_cast<uint32_t>(sel.Parse(value));
            if (code == 0) code = SetPort(row, r.param, &sel, sizeof sel);
            break;
        }
        // An empty value is a bad value. NUM or 'NUM' sets the book to match any number. Otherwise
        // every NUM in the text is replaced by N, case-insensitively, before parsing with at most
        // 20 digits, and when TxtReplaceNoCase reports false the value is parsed unchanged.
        case Kind::AddrBook: {
            cPartyNumber book{};
            if (*value == '\0') {
                code = kBadValue;
                break;
            }
            if (TxtEqualNoCase(value, "NUM") || TxtEqualNoCase(value, "'NUM'")) {
                book.InitAny();
            } else {
                char text[CLI_TOKEN_SIZE] = {};
                if (!TxtReplaceNoCase(value, "NUM", "N", text, sizeof text)) std::snprintf(text, sizeof text, "%s", value);
                code = static_cast<uint32_t>(book.Parse(text, false, 20, nullptr));
                if (code != 0) break;
            }
            code = SetPort(row, r.param, &book, sizeof book);
            break;
        }
        case Kind::Cdo: code = SetCdo(row, value); break;
        // An empty value is invalid, and SYS only writes 0 to the hotel alarm flag, leaving the
        // CDO number as it is. A number is stored first, and the flag is set to 1 only when that
        // store succeeds.
        case Kind::HotelCdo:
            if (*value == '\0') {
                code = kInvalidValue;
            } else if (TxtEqualNoCase(value, "SYS")) {
                code = SetByte(row, kCtipParamHotelAlarmSet, 0);
            } else {
                code = SetCdo(row, value);
                if (code == 0) code = SetByte(row, kCtipParamHotelAlarmSet, 1);
            }
            break;
        // NUM: and USER: print their own refusal lines. A nonzero result ends the port, and zero
        // goes on to the next argument without the common report below.
        case Kind::Num: {
            const CliResult done = SetCtipNum(v.number, row, value);
            if (done != 0) return done;
            continue;
        }
        case Kind::User: {
            const CliResult done = SetCtipUser(v.number, row, value);
            if (done != 0) return done;
            continue;
        }
        }
        // Every other kind ends here: the first nonzero code is printed with the shown text and
        // ends this port's arguments.
        if (code != 0) return ReportCtipSetResult(row, code, shown);
    }
    return 0;
}

// NUM:[aaaa]nnn[,m]: with a step m the k-th port processed gets nnn + k*m,
// zero-filled to the digits typed.
CliResult CCliSession::SetCtipNum(uint16_t ctiPort, uint32_t row, const char* value) {
    // The value is copied so that the step can be cut off at the comma and letters lowercased
    // without touching the token.
    char text[CLI_TOKEN_SIZE] = {};
    std::snprintf(text, sizeof text, "%s", value);
    long step = 0;
    if (char* comma = std::strchr(text, ',')) {
        step = std::strtol(comma + 1, nullptr, 10);
        *comma = '\0';
        // Only steps of 1 and -1 are accepted; anything else, including 0 or 2, is an invalid
        // value reported with the full typed token.
        if (step != -1 && step != 1) {
            char token[CLI_TOKEN_SIZE + 8] = {};
            std::snprintf(token, sizeof token, "NUM:%s", value);
            return ReportCtipSetResult(row, kInvalidValue, token);
        }
    }
    // ASCII uppercase letters are lowercased before parsing.
    for (char* p = text; *p != '\0'; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    const size_t length = std::strlen(text);
    char token[CLI_TOKEN_SIZE + 8] = {};
    std::snprintf(token, sizeof token, "NUM:%s", text);
    // The text must have 1 to 24 characters.
    if (length == 0 || length >= 25) return ReportCtipSetResult(row, kInvalidLength, token);
    cPartyNumberFull num{};
    int r = num.ParseDigits20(text);
    if (r != 0) return ReportCtipSetResult(row, static_cast<uint32_t>(r), token);
    // With a step, the digits are renumbered: up to nine digits are read, work5 times the step is
    // added, and the result is zero-padded to the original digit count. For digits 0100 with step
    // 1, the first counted port gets 0100 and the third 0102. With step -1, a result below zero is
    // stored as #.
    if (step != 0) {
        char digits[sizeof num.digits + 1] = {};
        const size_t count = strnlen(num.digits, sizeof num.digits);
        std::memcpy(digits, num.digits, count);
        if (count == 0 || count > 9 || !ValIsDigits(digits)) return ReportCtipSetResult(row, kInvalidValue, token);
        const long next = std::strtol(digits, nullptr, 10) + static_cast<long>(state.work5) * step;
        std::memset(num.digits, 0, sizeof num.digits);
        if (next < 0)
            num.digits[0] = '#';
        else
            std::snprintf(num.digits, sizeof num.digits, "%0*ld", static_cast<int>(count), next);
    }
    // The number is rendered back to text and parsed again, so the stored value is what the
    // renumbered text parses to; the length limit is checked again on the rendered text.
    char numText[64] = {};
    num.ToText(numText);
    std::snprintf(token, sizeof token, "NUM:%s", numText);
    const size_t textLength = std::strlen(numText);
    if (textLength == 0 || textLength > 24) return ReportCtipSetResult(row, kInvalidLength, token);
    cPartyNumberFull again{};
    r = again.ParseDigits20(numText);
    if (r != 0) return ReportCtipSetResult(row, static_cast<uint32_t>(r), token);
    uint32_t size = sizeof again;
    const CfgError set = TabSetParam(kCtiPortTable, row, kCtipParamNum, &again, &size);
    if (set == CFG_SUCCESS) return 0;
    // On kConflicting, the port quoted as holding the number is read from the first two bytes of
    // the buffer after the set call.
    if (set == kConflicting) {
        uint16_t holder = 0;
        std::memcpy(&holder, &again, sizeof holder);
        out.AppendNewline().AppendText("CTIP:").AppendUInt(ctiPort).AppendText(", 'NUM:").AppendText(numText);
        out.AppendText("' CONFLICTS WITH 'NUM:' VALUE OF CTIP:").AppendUInt(holder).AppendNewline();
        CommitOutput();
        return Done();
    }
    // A length conflict is explained with the system NUM-LENGTH value that CtiSysGetNumLength
    // reports.
    if (set == kCtiNumLengthConflict) {
        uint8_t numLength = 0;
        CtiSysGetNumLength(&numLength);
        out.AppendNewline().AppendText("CTIP:").AppendUInt(ctiPort).AppendText(", INVALID LENGTH 'NUM:");
        out.AppendText(numText).AppendText("', IT CONFLICTS WITH CTISYS 'NUM-LENGTH:").AppendUInt(numLength);
        out.AppendText("'").AppendNewline();
        CommitOutput();
        return Done();
    }
    // Any other code goes through the common result line.
    return ReportCtipSetResult(row, static_cast<uint32_t>(set), token);
}

// USER:name gives the port to the named user, USER:# takes it from its user.
CliResult CCliSession::SetCtipUser(uint16_t ctiPort, uint32_t row, const char* value) {
    // An empty name is invalid, and the name super, in any case, is refused as not allowed.
    if (*value == '\0') return ReportCtipSetResult(row, kInvalidValue, value);
    if (TxtEqualNoCase(value, "super")) return ReportCtipSetResult(row, kUserNotAllowed, value);
    const bool clear = std::strcmp(value, "#") == 0;
    uint32_t holderRow = 0;
    // Finds the user row that currently holds this port. Its name is needed to recognise a repeat
    // assignment and is left empty if it cannot be read.
    const bool held = UserRowOfCtiPort(ctiPort, &holderRow);
    char holderName[40] = {};
    if (held && UserNameByIndex(holderRow, holderName) != 0) holderName[0] = '\0';
    uint16_t none = 0;
    uint32_t length = sizeof none;
    if (clear) {
        // USER:# releases the port by zeroing the holder's port field; a port without a holder
        // needs nothing.
        if (!held) return 0;
        const CfgError r = TabSetParam(kCtipUserTable, holderRow, kCtipUserPortField, &none, &length);
        return r == CFG_SUCCESS ? 0 : ReportCtipSetResult(row, static_cast<uint32_t>(r), value);
    }
    // Naming the current holder again changes nothing.
    if (held && TxtEqualNoCase(value, holderName)) return 0;
    uint16_t assigned = 0;
    length = sizeof assigned;
    // The named user must exist and must not hold a port yet. A user already on another port is
    // reported with that port, and nothing more is set for this port.
    int r = UserGetParamByName(value, kCtipUserPortField, &assigned, &length);
    if (r != 0) return ReportCtipSetResult(row, static_cast<uint32_t>(r), value);
    if (assigned != 0) {
        out.AppendNewline().AppendText("CTIP:").AppendUInt(ctiPort).AppendText(", 'USER:").AppendText(value);
        out.AppendText("' ALREADY ASSIGNED TO CTIP:").AppendUInt(assigned).AppendNewline();
        CommitOutput();
        return Done();
    }
    // The old holder is released before the new user gets the port, so the port does not end up on
    // both users. If that release fails, the new user is not assigned.
    if (held) {
        length = sizeof none;
        r = TabSetParam(kCtipUserTable, holderRow, kCtipUserPortField, &none, &length);
        if (r != 0) return ReportCtipSetResult(row, static_cast<uint32_t>(r), value);
    }
    uint16_t port = ctiPort;
    length = sizeof port;
    r = UserSetParamByName(value, kCtipUserPortField, &port, &length);
    return r == 0 ? 0 : ReportCtipSetResult(row, static_cast<uint32_t>(r), value);
}
