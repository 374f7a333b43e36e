// S P on CtiSys-1 and CtiSLink-1, and the section keyword of D P CtiSys-1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_port_keywords.h"
#include "cti/sys/cti_sys_names.h"
#include "cti/sys/cti_sys_service.h"
#include "hardware/devices/hw_kinds.h"
#include "hardware/hw_service.h"

namespace {

// Selects how the value after a keyword is parsed and stored; the switch in SetCtiSysParams has
// one branch for each rule, and some branches serve several rules.
enum class SetRule : uint8_t {
    Descr, U16, U8, NoYes, SwacU8, SwacU16, SwacNoYes, SwacNlpMode, Named, Clk, Gain, CellGain, PlainGain,
    GainAdj, DtmfCode, BytePar, MailBody, DspFw, Dsp2Fw, Country, Prefix, OpcPrefix, Dir, AddrBookDir, PubEditable, LdapText,
    LdapOutdial, MohMsg, MohGain, MailFrom, MailFilter, Lcst, LcsCb, OutdialDigit, Coders, IpPermit, HotelCdo,
    HotelDisa, Rewrite, DftCallLog, Card, CardType, Fw, Hdlc, G729, Ec, Ac,
};

// One keyword of S P CtiSys-1: its text with the trailing colon, the parameter id it writes (or a
// table column for the DSP keys), its rule, and the extras only some rules read.
struct cSetRow {
    const char* keyword;
    uint16_t id;
    SetRule rule;
    const cCtiSysName* names = nullptr;  // Named: the value table
    uint32_t limit = 0;                  // texts: the longest accepted
    CliByteParser parser = nullptr;      // BytePar: the parser of the value
};

// A row of a name table, with the limit left at 0 and no parser.
#define NAMED(kw, id, table) {kw, id, SetRule::Named, table, 0}

// FindRow searches these rows in order and takes the first keyword that starts the token. Because
// each keyword ends with ':', a short key such as "SWAC-EC-TAIL:" does not match a token
// "SWAC-EC-TAIL-BASE:...", since '-' differs from ':'.
constexpr cSetRow kRows[] = {
    {"DESCR:", 0, SetRule::Descr},
    {"max-c-tofrom-cisda:", 62, SetRule::U16}, {"DJ:", 19, SetRule::U16}, {"MJ:", 18, SetRule::U16},
    {"FMDJ:", 105, SetRule::U16}, {"FMMJ:", 106, SetRule::U16}, {"AT-DURATION:", 101, SetRule::U16},
    {"MIN-FLASH:", 67, SetRule::U16}, {"MAX-FLASH:", 68, SetRule::U16}, {"POTS-AT-DURATION:", 96, SetRule::U16},
    {"TAIL-BASE:", 115, SetRule::U16}, {"AEC-TAIL:", 139, SetRule::U16}, {"POTS-DT-DURATION:", 142, SetRule::U16},
    {"VQE-ACT-DELAY:", 156, SetRule::U16}, {"CALLTRY-TOUT:", 46, SetRule::U16}, {"CALLTRY-NRTY:", 47, SetRule::U16},
    {"CLIP-LEVEL:", 198, SetRule::U16}, {"vpots-udp-locport:", 236, SetRule::U16}, {"VPOTS-SP:", 237, SetRule::U16},
    {"ADDRBOOK-PUB-MAX:", 242, SetRule::U16}, {"ADDRBOOK-PRIV-MAX:", 243, SetRule::U16},
    {"DEBOUNCE:", 66, SetRule::U8}, {"NUM-LENGTH:", 114, SetRule::U8}, {"TAIL:", 137, SetRule::U8},
    {"NLP-A:", 149, SetRule::U8}, {"NLP-B:", 150, SetRule::U8}, {"pdn-rxbuf:", 197, SetRule::U8},
    {"FM-RELAY:", 13, SetRule::NoYes}, {"SC:", 17, SetRule::NoYes}, {"AT:", 99, SetRule::NoYes},
    {"SENSING:", 64, SetRule::NoYes}, {"ABF:", 70, SetRule::NoYes}, {"POTS-AT:", 94, SetRule::NoYes},
    {"HPF:", 73, SetRule::NoYes}, {"SID-GEN:", 108, SetRule::NoYes}, {"SID-USE:", 109, SetRule::NoYes},
    {"ECM:", 102, SetRule::NoYes}, {"NLP:", 148, SetRule::NoYes}, {"AEC:", 63, SetRule::NoYes},
    {"POTS-DT:", 140, SetRule::NoYes}, {"HLC:", 152, SetRule::NoYes}, {"VQE-TONE-DISABLER:", 157, SetRule::NoYes},
    {"OUTDIAL-TONE:", 158, SetRule::NoYes}, {"swac-enabled:", 218, SetRule::NoYes},
    {"HIPASS-FLT:", 228, SetRule::NoYes}, {"POST-FLT:", 229, SetRule::NoYes},
    {"SWAC-PRECEDENCE:", 225, SetRule::NoYes}, {"MOH:", 238, SetRule::NoYes},
    {"NT-PROVIDE-DATE-TIME:", 250, SetRule::NoYes},
    {"swac-chans:", 219, SetRule::SwacU8}, {"SWAC-EC-TAIL:", 220, SetRule::SwacU8},
    {"SWAC-EC-TAIL-BASE:", 221, SetRule::SwacU16}, {"SWAC-EC-ADAPT:", 222, SetRule::SwacNoYes},
    {"SWAC-EC-NLP:", 223, SetRule::SwacNoYes}, {"SWAC-EC-RX-HPF:", 227, SetRule::SwacNoYes},
    {"SWAC-EC-NLP-MODE:", 224, SetRule::SwacNlpMode, kCtiSysNlpModeNames},
    NAMED("ROUTING:", 61, kCtiSysRoutingNames), NAMED("AU-LAW:", 20, kCtiSysLawNames),
    NAMED("NPOO-CT:", 118, kCtiSysNoYesSysNames), NAMED("dsp1-coderset:", 104, kCtiSysCoderSetNames),
    NAMED("DTMF:", 10, kCtiSysDtmfNames), NAMED("TONESET:", 33, kCtiSysToneSetNames),
    {"CLIP:", 65, SetRule::BytePar, nullptr, 0, CtiParseClip}, NAMED("CLIP-STD:", 74, kCtiSysClipStdNames),
    {"CLIP-TAS:", 75, SetRule::BytePar, nullptr, 0, CtiParseClipTas}, {"BC:", 98, SetRule::BytePar, nullptr, 0, CtiParseBc},
    NAMED("CNM:", 151, kCtiSysCnmNames), NAMED("ADDRBOOK-SOURCE:", 230, kCtiSysAddrBookSourceNames),
    {"ADDRBOOK-SYNC:", 233, SetRule::BytePar, nullptr, 0, CtiParseAddrBookSel}, {"MAIL-BODY:", 235, SetRule::MailBody},
    NAMED("TRANSCODING:", 241, kCtiSysTranscodingNames), NAMED("NT-DATE-TIME:", 251, kCtiSysDateTimeNames),
    NAMED("MOH-SOURCE:", 195, kCtiSysMohSourceNames),
    {"CLK:", 60, SetRule::Clk, kCtiSysClkNames},
    {"IN-GAIN:", 8, SetRule::Gain}, {"OUT-GAIN:", 9, SetRule::Gain}, {"SIG-GAIN:", 15, SetRule::Gain},
    {"DTMF-HIGH:", 11, SetRule::Gain}, {"DTMF-LOW:", 12, SetRule::Gain}, {"FM-LEVEL:", 14, SetRule::Gain},
    {"POTS-AT-GAIN:", 97, SetRule::Gain},
    {"CELL-GAIN-IN:", 112, SetRule::CellGain}, {"CELL-GAIN-OUT:", 113, SetRule::CellGain},
    {"CELL-CODEC-GAIN-IN:", 110, SetRule::CellGain}, {"CELL-CODEC-GAIN-OUT:", 111, SetRule::CellGain},
    {"HLC-THR:", 153, SetRule::PlainGain}, {"ERL-DFT:", 154, SetRule::PlainGain},
    {"AEC-ERL-DFT:", 155, SetRule::PlainGain},
    {"POTS-IN-GAIN-ADJ:", 71, SetRule::GainAdj}, {"POTS-OUT-GAIN-ADJ:", 72, SetRule::GainAdj},
    {"AT-CODE:", 100, SetRule::DtmfCode}, {"POTS-AT-CODE:", 95, SetRule::DtmfCode},
    {"POTS-DT-CODE:", 141, SetRule::DtmfCode},
    {"dsp1-fw:", 103, SetRule::DspFw, nullptr, 8}, {"dsp2e-fw:", 107, SetRule::DspFw, nullptr, 8},
    {"dsp2-fw:", 0, SetRule::Dsp2Fw},
    {"COUNTRY:", 69, SetRule::Country, nullptr, 5},
    {"NAT-PREFIX:", 190, SetRule::Prefix, nullptr, 6}, {"INT-PREFIX:", 191, SetRule::Prefix, nullptr, 6},
    {"COUNTRY-CODE:", 192, SetRule::Prefix, nullptr, 6},
    {"OPC-QUEUES-PREFIX:", 234, SetRule::OpcPrefix, nullptr, 6},
    {"lcs-dir:", 146, SetRule::Dir, nullptr, 128}, {"MOH-DIR:", 239, SetRule::Dir, nullptr, 128},
    {"addrbook-dir:", 193, SetRule::AddrBookDir, nullptr, 128},
    {"ADDRBOOK-PUB-EDITABLE:", 196, SetRule::PubEditable},
    {"LDAP-SEARCH-BASE-DN:", 231, SetRule::LdapText, nullptr, 64},
    {"LDAP-REM-ACCOUNT:", 232, SetRule::LdapText, nullptr, 16},
    {"LDAP-REM-OUTDIAL:", 194, SetRule::LdapOutdial, nullptr, 8},
    {"MOH-MSG:", 240, SetRule::MohMsg, nullptr, 20}, {"MOH-LINE-IN-GAIN:", 254, SetRule::MohGain},
    {"MAIL-FROM:", 116, SetRule::MailFrom, nullptr, 128}, {"MAIL-FILTER-INTERVAL:", 217, SetRule::MailFilter},
    {"LCST:", 147, SetRule::Lcst}, {"LCS-CB-TOUT:", 252, SetRule::LcsCb},
    {"OUTDIAL-DIGIT:", 159, SetRule::OutdialDigit}, {"CODERS:", 16, SetRule::Coders},
    {"VPOTS-IP-PERMIT:", 117, SetRule::IpPermit}, {"HOTEL-ALARM-CDO:", 249, SetRule::HotelCdo},
    {"HOTEL-DISA-SERVICE:", 247, SetRule::HotelDisa, nullptr, 16},
    {"HOTEL-DISA-USER:", 248, SetRule::HotelDisa, nullptr, 16},
    {"CDI-PERMIT-FAIL-REWRITE:", 253, SetRule::Rewrite, nullptr, 48},
    {"DFT-CALL-LOG:", 256, SetRule::DftCallLog},
    {"CARD:", 0, SetRule::Card}, {"CARD-TYPE:", 0, SetRule::CardType}, {"fw:", 3, SetRule::Fw},
    {"hdlc-b:", 4, SetRule::Hdlc}, {"g.729a:", 5, SetRule::G729}, {"ec:", 6, SetRule::Ec}, {"ac:", 7, SetRule::Ac},
};

#undef NAMED

// The tone and ringing signals: keyword prefix, id of T1, read only unless
// TONESET is USERDEF.
struct cSignal {
    // Matched case-insensitively at the start of the token, before one of kPhaseNames.
    const char* prefix;
    // Parameter id of phase T1; the other five phases follow in kPhaseNames order.
    uint16_t firstId;
    // True marks a signal that the tone set supplies; setting it is refused unless TONESET holds
    // kToneSetUserDef.
    bool fromSet;
};

// These prefixes are tried only after FindRow fails, so a row keyword such as "INT-PREFIX:" is
// never read as the "INT-" signal.
constexpr cSignal kSignals[] = {
    {"DIAL-", 34, true},   {"ALERT-", 40, true},  {"OUTDIAL-", 160, true}, {"BUSY-", 166, true},
    {"DISC-", 172, true},  {"HOLD-", 48, false},  {"MENU-", 54, false},    {"EXT-", 76, false},
    {"INT-", 82, false},   {"PKC-", 88, false},   {"CW-EXT-", 199, false}, {"CW-INT-", 205, false},
    {"PC-", 211, false},   {"CITO1-", 119, false}, {"CITO2-", 125, false}, {"CITO3-", 131, false},
};
// The index in this array is added to firstId: "BUSY-S2:" is index 3, giving id 166 + 3 = 169.
constexpr const char* kPhaseNames[6] = {"T1:", "S1:", "T2:", "S2:", "T3:", "S3:"};

constexpr CliMessageCode kMsgUnexpected = 74;
constexpr uint32_t kHelpShowTarget = 102;
constexpr uint32_t kDspTable = 4143, kClockTable = 4142, kClockRows = 50;

// Compares case-insensitively and stops at the end of prefix, so text may go on after it. The
// length is written only on a match. An empty prefix matches with length 0.
bool StartsNoCase(const char* text, const char* prefix, size_t* length) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (!text[i] || TxtToUpper(text[i]) != TxtToUpper(prefix[i])) return false;
    *length = i;
    return true;
}

// Linear search over kRows. The returned length is where the value starts in the token.
const cSetRow* FindRow(const char* token, size_t* length) {
    for (const cSetRow& row : kRows)
        if (StartsNoCase(token, row.keyword, length)) return &row;
    return nullptr;
}

// A phase keyword such as "DIAL-T1:": the parameter id and whether it comes
// from the tone set.
bool FindPhase(const char* token, uint16_t* id, bool* fromSet, size_t* length) {
    // Each signal prefix that matches is followed by a search for a phase name right after it. The
    // length covers both parts, e.g. "DIAL-T1:" gives 5 + 3 = 8.
    for (const cSignal& s : kSignals) {
        size_t n = 0;
        if (!StartsNoCase(token, s.prefix, &n)) continue;
        for (uint16_t p = 0; p < 6; ++p) {
            size_t m = 0;
            if (StartsNoCase(token + n, kPhaseNames[p], &m)) {
                *id = static_cast<uint16_t>(s.firstId + p);
                *fromSet = s.fromSet;
                *length = n + m;
                return true;
            }
        }
    }
    return false;
}

// Reads one byte of a port parameter and ignores the status. If the read leaves the byte
// untouched, 0 is returned, so a failed read looks like the value 0 to the callers that gate on
// it.
uint8_t ReadByte(uint16_t port, uint16_t id) {
    uint8_t value = 0;
    uint32_t size = 1;
    PortGetParam(port, id, &value, &size);
    return value;
}

// The size goes by pointer because PortSetParam takes it that way. Its integer result is passed
// back as a CfgError.
CfgError SetBytes(uint16_t port, uint16_t id, const void* data, uint32_t size) {
    return static_cast<CfgError>(PortSetParam(port, id, data, &size));
}

// Keeps the low 8 bits only, so -32 is stored as 0xE0 and the digit '5' as 53.
CfgError SetByte(uint16_t port, uint16_t id, int32_t value) {
    const uint8_t b = static_cast<uint8_t>(value);
    return SetBytes(port, id, &b, 1);
}

// A signed decimal -128..127.
bool ParseSigned(const char* text, int32_t* value) {
    // An empty or null text fails before strtol runs.
    if (!text || !*text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // The whole text must be consumed: "12x" fails because end points at 'x', and "200" fails the
    // range check.
    if (*end != 0 || v < -128 || v > 127) return false;
    *value = static_cast<int32_t>(v);
    return true;
}

// Texts longer than limit fail with CFG_INVALID_LENGTH before anything is written. Otherwise the
// text is copied into a zeroed buffer and fieldSize bytes are written, so the stored field is
// padded with zeros. With COUNTRY (limit 5, field 6) at least one zero always follows the text.
CfgError SetText(uint16_t port, uint16_t id, const char* text, uint32_t limit, uint32_t fieldSize) {
    const size_t n = std::strlen(text);
    if (n > limit) return CFG_INVALID_LENGTH;
    char field[160] = {};
    std::memcpy(field, text, n);
    return SetBytes(port, id, field, fieldSize);
}

// Stores the reverse of the usual flag: YES or Y writes 0, NO or N writes 1. Any other text fails
// without writing.
CfgError SetNoYesInverted(uint16_t port, uint16_t id, const char* value) {
    if (TxtEqualNoCase(value, "YES") || TxtEqualNoCase(value, "Y")) return SetByte(port, id, 0);
    if (TxtEqualNoCase(value, "NO") || TxtEqualNoCase(value, "N")) return SetByte(port, id, 1);
    return CFG_INVALID_VALUE;
}

// "NONE" or "#" 0, else a decimal 0..65535.
bool ParseClockPort(const char* text, uint16_t* port) {
    uint32_t v = 0;
    // Both spellings of "no port" store 0.
    if (TxtEqualNoCase(text, "NONE") || std::strcmp(text, "#") == 0) {
        *port = 0;
        return true;
    }
    // Decimals above 65535 are refused so that the cast below cannot wrap.
    if (!ValParseU32(text, &v) || v > 0xFFFF) return false;
    *port = static_cast<uint16_t>(v);
    return true;
}

// The card name form: letters and digits, optionally "-" and digits.
bool IsCardName(const char* text) {
    // Only the first '-' is located. A second dash is not alphanumeric and so fails the loop.
    // Examples: "ABC-2" passes, "-2" and "AB-" fail at this check, and "AB-2X" fails in the loop
    // because 'X' follows the dash.
    const char* dash = std::strchr(text, '-');
    const size_t n = std::strlen(text);
    if (n == 0 || dash == text || (dash && dash[1] == 0)) return false;
    for (const char* p = text; *p; ++p) {
        const bool alnum = (*p >= '0' && *p <= '9') || (TxtToUpper(*p) >= 'A' && TxtToUpper(*p) <= 'Z');
        if (p == dash) continue;
        if (!alnum || (dash && p > dash && (*p < '0' || *p > '9'))) return false;
    }
    return true;
}

}  // namespace

// Appends at the current output length and advances it. Nothing is written when the session has no
// length to update.
void CCliSession::WriteCtiSysText(const char* text) {
    if (outLength) *outLength += WriteOutputAt(*outLength, "%s", text, 0);
}

// Applies the tokens from cursor onward one at a time, each change taking effect before the next
// token is read. Returns 0 when every token was applied. Returns 1 as soon as a message has been
// written, leaving the tokens after it unapplied.
int CCliSession::SetCtiSysParams(uint32_t type, uint32_t number) {
    // Stays kPortNone if the resource lookup finds no port. Every port read and write below uses
    // this value.
    uint16_t port = kPortNone;
    ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port);
    // Card mode: a card not on the H.100 bus; card-type mode: a DSP row.
    bool cardMode = false, cardTypeMode = false;
    // Card mode keeps the type, number and slot from CARD: for the P<n> and CLK: keys that follow.
    // Card-type mode keeps the zero-based DSP table row. Each mode counts the parameters given, so
    // a mode closed with none can be reported.
    uint32_t cardType = 0, cardNumber = 0, cardSlot = 0, cardParams = 0, dspRow = 0, dspParams = 0;
    // Message buffer shared by expected() and the CARD-TYPE error below.
    char text[600];

    // The result line names the resource with its number.
    auto report = [&](CfgError code) {
        // Writes the result line with code and then the result text for the token held in
        // scratchA, so the message names the token that failed.
        if (outLength) *outLength += WriteOutputAt(*outLength, "\r\nRES:CtiSys-1 ", nullptr, code);
        AppendResultText(static_cast<uint32_t>(code), scratchA);
        return 1;
    };
    // Reports a CARD: or CARD-TYPE: key that got no parameter, showing the card name or the
    // one-based row (dspRow 2 prints "CARD-TYPE:3"). It returns 1, which ends the command.
    auto expected = [&](bool card) {
        char name[40] = {};
        if (card)
            std::snprintf(name, sizeof name, "CARD:%s-%u", HwTypeName(cardType), cardNumber);
        else
            std::snprintf(name, sizeof name, "CARD-TYPE:%u", dspRow + 1);
        std::snprintf(text, sizeof text, "\r\n\r\nRES:CtiSys-1 %s PARAMETER EXPECTED\r\n", name);
        WriteCtiSysText(text);
        return 1;
    };

    // A DESCR token may move i forward through SetDescrParam, so the loop goes on after the tokens
    // it used up.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // Tokens longer than scratchA allows are cut to fit, and the copy always ends in a zero.
        const size_t tokenLength = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, tokenLength);
        scratchA[tokenLength] = '\0';
        // A CARD or CARD-TYPE key given as the last token has no parameters after it, so it is
        // reported at once.
        const bool last = i + 1 >= tokenCount;

        size_t keyLength = 0;
        uint16_t phaseId = 0;
        bool fromSet = false;
        const cSetRow* row = FindRow(scratchA, &keyLength);
        // Signal phases are tried only when no row keyword matched.
        const bool phase = !row && FindPhase(scratchA, &phaseId, &fromSet, &keyLength);
        const bool clockKey = row && row->rule == SetRule::Clk;
        const bool tableKey = row && (row->rule == SetRule::Fw || row->rule == SetRule::Hdlc ||
                                      row->rule == SetRule::G729 || row->rule == SetRule::Ec ||
                                      row->rule == SetRule::Ac);
        // Any other token starting with P is taken as a clock key P<n>:. Row keywords such as
        // "POTS-AT:" have matched already, so they never reach this.
        const bool pKey = !row && !phase && (scratchA[0] == 'P' || scratchA[0] == 'p');

        // The modes end at another keyword once one of their parameters was seen.
        if (cardMode && !clockKey && !pKey && !(row && row->rule == SetRule::Card)) {
            // Card mode ends at the first token that is not CLK:, P<n>: or CARD:. If no card
            // parameter came before it, the command stops with the "PARAMETER EXPECTED" message.
            if (cardParams == 0) return expected(true);
            cardMode = false;
        }
        // Card-type mode stays open only for fw:, hdlc-b:, g.729a:, ec:, ac: and CARD-TYPE:.
        if (cardTypeMode && !tableKey && !(row && row->rule == SetRule::CardType)) {
            if (dspParams == 0) return expected(false);
            cardTypeMode = false;
        }

        // The value is the rest of the token after the keyword, and may be empty.
        const char* value = scratchA + keyLength;
        // Read again for each token, so a TONESET:USERDEF earlier in the same command lets later
        // tone-set phases be written.
        const uint8_t toneSet = ReadByte(port, 33);
        CfgError r = CFG_SUCCESS;

        if (phase) {
            r = fromSet && toneSet != kToneSetUserDef ? CFG_READ_ONLY : CliSetResParamU16(port, phaseId, value);
        } else if (!row) {
            // P<n>: a clock source of the card or of the H.100 table.
            uint32_t n = 0;
            bool found = false;
            // The loop leaves through break with n still at the match. "P1:" does not match
            // "P12:..." because '2' differs from ':'.
            for (n = 1; n <= kClockRows && !found; ++n) {
                char key[8];
                std::snprintf(key, sizeof key, "P%u:", n);
                size_t m = 0;
                if (StartsNoCase(scratchA, key, &m)) {
                    found = true;
                    keyLength = m;
                    break;
                }
            }
            if (!found) return report(CFG_INVALID_PARAM_ID);
            uint16_t clockPort = 0;
            // In card mode n must not be higher than the card's clock port count.
            if (cardMode && n > HwCardClockPortCount(cardType)) {
                r = CFG_INVALID_PARAM_ID;
            } else if (!ParseClockPort(scratchA + keyLength, &clockPort)) {
                r = CFG_INVALID_VALUE;
            } else if (cardMode) {
                // The card's own priority array: element n of its length.
                uint16_t ports[kClockRows] = {};
                uint32_t size = sizeof ports;
                // Reads the card's whole priority array, replaces element n - 1 and writes it back
                // with the size that was read. If n * 2 bytes go past that size, the key is
                // refused: a size of 8 holds four ports, so P5 fails.
                r = HwGetParam(cardSlot, HwCardPortClockParam(cardType), ports, &size);
                if (r == CFG_SUCCESS && n * sizeof(uint16_t) > size) r = CFG_INVALID_PARAM_ID;
                if (r == CFG_SUCCESS) {
                    ports[n - 1] = clockPort;
                    r = HwSetParam(cardSlot, HwCardPortClockParam(cardType), ports, &size);
                }
                // Counted even when the value was refused, so a failed P<n> still counts as a card
                // parameter.
                ++cardParams;
            } else {
                uint32_t size = sizeof clockPort;
                // Outside card mode P<n> writes column 1 of row n in the H.100 clock table.
                r = TabSetParam(kClockTable, n, 1, &clockPort, &size);
            }
        } else {
            switch (row->rule) {
            case SetRule::Descr: r = SetDescrParam(type, number, &i); break;
            case SetRule::U16: r = CliSetResParamU16(port, row->id, value); break;
            case SetRule::U8: r = CliSetResParamU8(port, row->id, value); break;
            case SetRule::NoYes: r = CliSetResParamNoYes(port, row->id, value); break;
            case SetRule::SwacU8:
            case SetRule::SwacU16:
            case SetRule::SwacNoYes:
            case SetRule::SwacNlpMode:
                // The SWAC keys are accepted only when parameter 218 (swac-enabled:) holds 1. In
                // one command, swac-enabled must therefore come before them.
                if (ReadByte(port, 218) != 1) {
                    r = CFG_INVALID_PARAM_ID;
                } else if (row->rule == SetRule::SwacU8) {
                    r = CliSetResParamU8(port, row->id, value);
                } else if (row->rule == SetRule::SwacU16) {
                    r = CliSetResParamU16(port, row->id, value);
                } else if (row->rule == SetRule::SwacNoYes) {
                    r = CliSetResParamNoYes(port, row->id, value);
                } else {
                    uint8_t code = 0;
                    r = CtiSysParseName(row->names, value, &code) ? SetByte(port, row->id, code) : CFG_INVALID_VALUE;
                }
                break;
            case SetRule::Named:
            case SetRule::Clk: {
                // In card mode CLK: sets the card's clock mode through the hardware service, not
                // the port parameter. It counts as a card parameter even when the name is unknown.
                if (cardMode && row->rule == SetRule::Clk) {
                    uint8_t code = 0;
                    if (!CtiSysParseName(row->names, value, &code)) {
                        r = CFG_INVALID_VALUE;
                    } else {
                        uint32_t size = 1;
                        r = HwSetParam(cardSlot, HwCardClockModeParam(cardType), &code, &size);
                    }
                    ++cardParams;
                    break;
                }
                uint8_t code = 0;
                // Maps the value through the row's name table and stores the code as one byte.
                // Unknown names fail without writing.
                r = CtiSysParseName(row->names, value, &code) ? SetByte(port, row->id, code) : CFG_INVALID_VALUE;
                break;
            }
            case SetRule::Gain: {
                int32_t v = 0;
                // MUTE stores -32. An explicit -32 is refused as out of range, so that value only
                // comes from MUTE. Other values from -128 to 127 are stored as a signed byte.
                if (TxtEqualNoCase(value, "MUTE"))
                    r = SetByte(port, row->id, -32);
                else if (!ParseSigned(value, &v))
                    r = CFG_INVALID_VALUE;
                else
                    r = v == -32 ? CFG_OUT_OF_RANGE : SetByte(port, row->id, v);
                break;
            }
            case SetRule::CellGain:
            case SetRule::PlainGain: {
                int8_t v = 0;
                // The second argument tells the parser whether this is a cell gain. A nonzero
                // result is a CfgError code and is reported as such.
                const int p = CtiParseGain(value, row->rule == SetRule::CellGain, &v);
                r = p != 0 ? static_cast<CfgError>(p) : SetByte(port, row->id, v);
                break;
            }
            case SetRule::GainAdj: {
                int8_t v = 0;
                const int p = CtiParseGainAdj(value, &v);
                r = p != 0 ? static_cast<CfgError>(p) : SetByte(port, row->id, v);
                break;
            }
            case SetRule::BytePar: r = CliSetResParamByteParser(port, row->id, value, row->parser); break;
            case SetRule::MailBody: r = CliSetResParamByParser(port, row->id, value, UserMailBodyParse); break;
            case SetRule::DtmfCode: r = CliSetResParamByteParser(port, row->id, value, CtiParseDtmfCode); break;
            // A firmware name of up to 8 characters goes into a 9-byte field.
            case SetRule::DspFw: r = SetText(port, row->id, value, row->limit, 9); break;
            case SetRule::Dsp2Fw: r = CFG_READ_ONLY; break;
            case SetRule::Country: r = SetText(port, row->id, value, row->limit, 6); break;
            case SetRule::Prefix:
                // An empty prefix is refused. OPC-QUEUES-PREFIX accepts an empty one and stores a
                // zero field.
                r = *value == 0 ? CFG_INVALID_VALUE : SetText(port, row->id, value, row->limit, 7);
                break;
            case SetRule::OpcPrefix: r = SetText(port, row->id, value, row->limit, 7); break;
            case SetRule::AddrBookDir:
            case SetRule::Dir: {
                // addrbook-dir: is accepted only while parameter 230 (ADDRBOOK-SOURCE) is 0.
                if (row->rule == SetRule::AddrBookDir && ReadByte(port, 230) != 0) {
                    r = CFG_INVALID_PARAM_ID;
                    break;
                }
                char path[512] = {};
                // A quoted path is unquoted. If unquoting fails, the raw value is used as it
                // stands. The 128-character limit still applies, and it is stored in a 129-byte
                // field.
                if (!TxtUnquote(value, path, sizeof path)) std::snprintf(path, sizeof path, "%s", value);
                r = SetText(port, row->id, path, row->limit, 129);
                break;
            }
            case SetRule::PubEditable:
                // Same ADDRBOOK-SOURCE gate as addrbook-dir:, then the inverted YES/NO store.
                r = ReadByte(port, 230) != 0 ? CFG_INVALID_PARAM_ID : SetNoYesInverted(port, row->id, value);
                break;
            case SetRule::LdapText:
            case SetRule::LdapOutdial: {
                // The LDAP keys are accepted only while ADDRBOOK-SOURCE holds 2.
                if (ReadByte(port, 230) != 2) {
                    r = CFG_INVALID_PARAM_ID;
                    break;
                }
                char plain[256] = {};
                // Search base and account have their quotes stripped. The outdial text is stored
                // as given. Each field is one byte longer than its limit.
                if (row->rule == SetRule::LdapText)
                    TxtStripQuotes(value, plain, sizeof plain);
                else
                    std::snprintf(plain, sizeof plain, "%s", value);
                r = SetText(port, row->id, plain, row->limit, row->limit + 1);
                break;
            }
            case SetRule::MohMsg: {
                char plain[256] = {};
                TxtStripQuotes(value, plain, sizeof plain);
                // An empty message, for example "" after stripping, is refused as a length error.
                r = *plain == 0 ? CFG_INVALID_LENGTH : SetText(port, row->id, plain, row->limit, 21);
                break;
            }
            case SetRule::MohGain: {
                int32_t v = 0;
                r = ParseSigned(value, &v) ? SetByte(port, row->id, v) : CFG_INVALID_VALUE;
                break;
            }
            case SetRule::MailFrom: {
                const size_t n = std::strlen(value);
                // An empty sender is refused as out of range, and one longer than 128 as too long.
                if (n == 0) {
                    r = CFG_OUT_OF_RANGE;
                } else if (n > row->limit) {
                    r = CFG_INVALID_LENGTH;
                } else {
                    cMailAddrSel mail{};
                    // SYS and AUTO select modes without text. Any other value is stored as list
                    // text in the zero-initialised structure.
                    if (TxtEqualNoCase(value, "SYS")) {
                        mail.SetSystem();
                    } else if (TxtEqualNoCase(value, "AUTO")) {
                        mail.mode = cMailAddrSel::kAuto;
                    } else {
                        mail.mode = cMailAddrSel::kList;
                        std::memcpy(mail.text, value, n);
                    }
                    r = SetBytes(port, row->id, &mail, sizeof mail);
                }
                break;
            }
            case SetRule::MailFilter: {
                uint32_t v = 0;
                // NO stores 0 and disables the filter. A number must be 1..255, so "0" is refused
                // and means something different from NO.
                if (TxtEqualNoCase(value, "NO"))
                    r = SetByte(port, row->id, 0);
                else if (!ValParseU32(value, &v))
                    r = CFG_INVALID_VALUE;
                else
                    r = v == 0 || v > 255 ? CFG_OUT_OF_RANGE : SetByte(port, row->id, static_cast<int32_t>(v));
                break;
            }
            case SetRule::Lcst:
            case SetRule::LcsCb: {
                uint32_t v = 0;
                uint16_t stored = 0;
                // NONE stores 0xFFFF, and for LCST only CB stores 0xFFFE. Otherwise a number
                // 1..999 is stored as two bytes; for example "30" stores 30.
                if (TxtEqualNoCase(value, "NONE")) {
                    stored = 0xFFFF;
                } else if (row->rule == SetRule::Lcst && TxtEqualNoCase(value, "CB")) {
                    stored = 0xFFFE;
                } else if (!ValParseU32(value, &v)) {
                    r = CFG_INVALID_VALUE;
                } else if (v == 0 || v > 999) {
                    r = CFG_OUT_OF_RANGE;
                } else {
                    stored = static_cast<uint16_t>(v);
                }
                // Written only when no branch above set an error.
                if (r == CFG_SUCCESS) r = SetBytes(port, row->id, &stored, 2);
                break;
            }
            case SetRule::OutdialDigit:
                // An empty value stores 0. A single digit is stored as its character code, so "7"
                // stores 55. Anything longer is out of range.
                if (*value == 0)
                    r = SetByte(port, row->id, 0);
                else if (value[1] == 0 && *value >= '0' && *value <= '9')
                    r = SetByte(port, row->id, *value);
                else
                    r = CFG_OUT_OF_RANGE;
                break;
            case SetRule::Coders: {
                cCtiCoderSet set{};
                // Coders go through the system service, not the port, so this write does not
                // depend on the port lookup above.
                const int p = set.Parse(value);
                uint32_t size = sizeof set;
                r = p != 0 ? static_cast<CfgError>(p) : CtiSysSetParam(row->id, &set, &size);
                break;
            }
            case SetRule::IpPermit: {
                cIpAddrSel sel{};
                const int p = sel.Parse(value);
                r = p != 0 ? static_cast<CfgError>(p) : SetBytes(port, row->id, &sel, sizeof sel);
                break;
            }
            case SetRule::HotelCdo: {
                cPartyNumber n{};
                // Starts from the "any" form before parsing, so fields the parser does not fill
                // keep that state.
                n.InitAny();
                uint32_t pos = 0;
                const int p = n.ParseAlt(value, false, 20, &pos);
                r = p != 0 ? static_cast<CfgError>(p) : SetBytes(port, row->id, &n, sizeof n);
                break;
            }
            case SetRule::HotelDisa: {
                const size_t n = std::strlen(value);
                // The length check runs first, so "#" and NONE (both within 16 characters) reach
                // the branch that stores an all-zero 17-byte field.
                if (n == 0 || n > row->limit)
                    r = CFG_INVALID_LENGTH;
                else if (std::strcmp(value, "#") == 0 || TxtEqualNoCase(value, "NONE"))
                    r = SetText(port, row->id, "", row->limit, 17);
                else
                    r = SetText(port, row->id, value, row->limit, 17);
                break;
            }
            case SetRule::Rewrite: {
                const size_t n = std::strlen(value);
                if (n == 0 || n > row->limit) {
                    r = CFG_INVALID_LENGTH;
                    break;
                }
                cPartyNumber number{};
                uint32_t pos = 0;
                // The value is first checked as a party number. Then the digits field is cleared
                // and refilled with the text from the parser's stop position on, clamped to the
                // end of the value.
                const int p = number.ParseAlt(value, false, 48, &pos);
                if (p != 0) {
                    r = static_cast<CfgError>(p);
                    break;
                }
                std::memset(number.digits, 0, sizeof number.digits);
                std::snprintf(number.digits, sizeof number.digits, "%s", value + (pos < n ? pos : n));
                r = SetBytes(port, row->id, &number, sizeof number);
                break;
            }
            case SetRule::DftCallLog: r = SetNoYesInverted(port, row->id, value); break;
            case SetRule::Card: {
                // The form is checked before HwParseName, and a bad form is reported as an unknown
                // parameter.
                if (!IsCardName(value)) {
                    r = CFG_INVALID_PARAM_ID;
                    break;
                }
                uint32_t t = 0, n = 0;
                r = HwParseName(value, &t, &n, false);
                if (r != CFG_SUCCESS) break;
                // Only cards that are not on the H.100 bus take card-mode settings. The card must
                // also be found and active.
                if (!HwIsNotH100Card(t)) {
                    r = CFG_INVALID_HW_TYPE;
                    break;
                }
                uint32_t slot = 0;
                if (!HwFind(t, n, &slot) || !HwIsActive(slot)) {
                    r = CFG_INVALID_HW_INDEX;
                    break;
                }
                // Opens card mode. A later CARD: opens it again for a new card with a count of
                // zero.
                cardMode = true;
                cardType = t;
                cardNumber = n;
                cardSlot = slot;
                cardParams = 0;
                if (last) return expected(true);
                break;
            }
            case SetRule::CardType: {
                uint32_t v = 0;
                // A second CARD-TYPE: while card-type mode is open is refused.
                if (cardTypeMode) {
                    r = CFG_INVALID_PARAM_ID;
                } else if (!ValParseU32(value, &v) || v > 255) {
                    r = CFG_INVALID_VALUE;
                } else if (v < 1 || v > 4) {
                    r = CFG_OUT_OF_RANGE;
                } else {
                    cardTypeMode = true;
                    dspRow = v - 1;
                    dspParams = 0;
                    if (last) return expected(false);
                }
                break;
            }
            case SetRule::Fw:
            case SetRule::Hdlc:
            case SetRule::G729:
            case SetRule::Ec:
            case SetRule::Ac: {
                // Outside card-type mode these keys stop the command with a message naming the
                // quoted token.
                if (!cardTypeMode) {
                    std::snprintf(text, sizeof text, "\r\n\r\nRES:CtiSys-1 CARD-TYPE: INDEX IS REQUIRED TO SET '%s'\r\n",
                                  QuoteOf(scratchA, scratchB, sizeof scratchB));
                    WriteCtiSysText(text);
                    return 1;
                }
                // Counted before the value is checked, so a refused value still closes the mode
                // without the "PARAMETER EXPECTED" message.
                ++dspParams;
                if (row->rule == SetRule::Fw) {
                    const size_t n = std::strlen(value);
                    char name[9] = {};
                    if (n == 0 || n > 8) {
                        r = CFG_INVALID_LENGTH;
                    } else {
                        std::memcpy(name, value, n);
                        uint32_t size = sizeof name;
                        // A name of 1 to 8 characters is written to column 3 of the DSP table row
                        // as a zero-padded 9-byte field.
                        r = TabSetParam(kDspTable, dspRow, 3, name, &size);
                    }
                } else if (row->rule == SetRule::G729) {
                    // g.729a writes column 5. hdlc-b and ec use the row id (4 and 6) as their
                    // column.
                    r = CliSetFieldNoYes(kDspTable, static_cast<uint16_t>(dspRow), 5, value);
                } else if (row->rule == SetRule::Ac) {
                    r = CFG_READ_ONLY;
                } else {
                    r = CliSetFieldU8(kDspTable, static_cast<uint16_t>(dspRow), row->id, value);
                }
                break;
            }
            }
        }

        // A NUM-LENGTH change that resets the NUM: parameters of POTS/VPOTS ports ends the command
        // with this notice. Tokens after it are not applied.
        if (row && row->id == 114 && r == CFG_SET_WITH_CHANGES) {
            WriteCtiSysText("\r\n\r\nCOMMAND EXECUTED\r\n\r\n"
                            "ATTENTION: 'NUM:' PARAMETERS OF EVERY CTIP THAT HAS 'SIGNALLING:POTS/VPOTS'\r\n"
                            "WERE RESET TO NEW DEFAULT VALUES.\r\n");
            return 1;
        }
        // Both success codes let the loop go on. Any other code stops with the result line.
        if (r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES) return report(r);
    }
    return 0;
}

CliResult CCliSession::ParseCtiSysSection() {
    // Cleared first, so an unknown keyword leaves no section selected.
    state.section = 0;
    const uint8_t code = CtiSysSectionCode(Token(cursor));
    if (code == 0) return ReportMessage(kMsgUnexpected, Token(cursor));
    state.section = code;
    ++cursor;
    // A section keyword with nothing after it is accepted and returns 0.
    if (cursor >= tokenCount) return 0;
    // A "?" after the section asks for help on the CtiSys parameters. Any other token is reported
    // as unexpected.
    if (std::strcmp(Token(cursor), "?") == 0) return ShowResourceParams(kHelpShowTarget, cursor, kCtiSysResType, 1, 0);
    return ReportMessage(kMsgUnexpected, Token(cursor));
}

// Sets the section from the current token without advancing the cursor or reporting anything. An
// unknown keyword leaves code 0.
void CCliSession::PeekCtiSysSection() { state.section = CtiSysSectionCode(Token(cursor)); }

// ---- CtiSLink ----

int CCliSession::SetCtiSLinkParams(uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port);
    // Only DESCR: and LOG: are known here, and LOG writes parameter 6 of the port. Unlike CtiSys,
    // only CFG_SUCCESS lets the loop go on: the first other code is reported with the token and
    // returns 1.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        size_t n = 0;
        CfgError r = CFG_SUCCESS;
        if (StartsNoCase(scratchA, "DESCR:", &n))
            r = SetDescrParam(type, number, &i);
        else if (StartsNoCase(scratchA, "LOG:", &n))
            r = CliSetResParamLog(port, 6, scratchA + n);
        else
            r = CFG_INVALID_PARAM_ID;
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return 1;
        }
    }
    return 0;
}
