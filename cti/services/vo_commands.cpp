// The resource parameters of CtiVo-1: the descriptor rows, S P and the
// display of the virtual office block.
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/party_number.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "cti/ports/coder_sets.h"
#include "cti/services/vo_commands.h"
#include "cti/services/vo_service.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

// Rows are matched in order by a case-insensitive prefix test, and each keyword ends in a colon,
// so "CB-AUTO-CDO:" does not catch "CB-AUTO-CDO-TOUT:5". Rows with parameter id 0 are separators
// that the setter skips. The DESCR: row has owner 624, which SetCtiVoParams compares with the
// resource type to send it to SetDescrParam.
extern const CliParamDesc CliCtiVoParamTable[] = {
    {"DESCR:", "Resource description.", 624, 6, 0},
    {"LOG:", "State changes log and alarm generation [NO, D, S, A, L, T, ALL] [+E]", 227, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 227, 7, 0},
    {"sesnum:", "Maximum number of simultaneous CTIVO connections toward CTIR", 227, 8, 0},
    {"volog:", "CtiVo log events filter at system startup [ERR, INFO, DBG] or", 227, 39, 0},
    {"vologsize:", "CtiVo log size [20..2000 Kibyte]", 227, 40, 0},
    {"CTIP-TYPE:", "CTIP type assigned to CTIVO driver [USER, NET-PRIVATE, NET-PUBLIC]", 227, 25, 0},
    {"PS-NUM:", "System default PostSelection number.", 227, 9, 0},
    {"CB-NUM:", "System default Callback number.", 227, 10, 0},
    {"CB-DELAY:", "Call Back delay [0..60 s]", 227, 18, 0},
    {"CB-NRTY:", "Number of Call Back attempts [0..5]", 227, 19, 0},
    {"CB-CGO-NUM:", "System default calling number used to perform the callback call.", 227, 11, 0},
    {"CB-AUTO-CDO:", "Blind Callback. This number is automatically called if the", 227, 41, 0},
    {"CB-AUTO-CDO-TOUT:", "Blind Callback. Timeout for DTMF reception after which", 227, 42, 0},
    {"OUTDIAL-DIGIT:", "This is the prefix required to make external calls.", 227, 29, 0},
    {"DJ:", "Default jitter buffer for not-QP-VoIP calls [0..1000 ms]", 227, 46, 0},
    {"MJ:", "Maximum jitter buffer for not-QP-VoIP calls [0..1000 ms]", 227, 47, 0},
    {"wdir:", "Working directory.", 227, 44, 0},
    {"----------", "QP Data Channel Settings -------------------------------------------", 227, 0, 0},
    {"qp-channels:", "Maximum number of simultaneous Rivudidevid data connections", 227, 12, 0},
    {"qp-udp-locport:", "Local UDP port for RivudiDevid data connections [1..65535]", 227, 14, 0},
    {"QP-TOS:", "TOS or DS field for all RivudiDevid packets:", 227, 17, 0},
    {"QP-IPSRC:", "Allowed RivudiDevid client's IP address.", 227, 15, 0},
    {"QP-IPSRCLIST:", "List of further allowed RivudiDevid client's IP addresses", 227, 16, 0},
    {"QP-AUTH-TOUT:", "Timeout for an unknown RivudiDevid account to authenticate", 227, 20, 0},
    {"QP-CONN-TOUT:", "Timeout to check remote connectivity [2..255 s]", 227, 21, 0},
    {"QP-PS-TOUT:", "Timeout for a requested postselection to be performed to reach", 227, 22, 0},
    {"QP-DTMF-LEN:", "Duration of a DTMF played on DTMF request [40..1000 ms]", 227, 23, 0},
    {"QP-DTMF-SILENCE:", "Duration of silence after played DTMF [40..1000 ms]", 227, 24, 0},
    {"QP-NOTIFY-HOST:", "The hostname of the notification service to wake up smartphones", 227, 43, 0},
    {"----------", "QP provisioning ----------------------------------------------------", 227, 0, 0},
    {"QP-WIFI-DJ:", "Default jitter buffer for VoIP calls in WiFi [0..1000 ms]", 227, 30, 0},
    {"QP-WIFI-MJ:", "Maximum jitter buffer for VoIP calls in WiFi [0..1000 ms]", 227, 31, 0},
    {"QP-MOBILE-DJ:", "Default jitter buffer for VoIP calls in 3G/4G data [0..1000 ms]", 227, 32, 0},
    {"QP-MOBILE-MJ:", "Maximum jitter buffer for VoIP calls in 3G/4G data [0..1000 ms]", 227, 33, 0},
    {"QP-CHAT-TLS:", "CHAT server requires TLS [NO, YES]", 227, 26, 0},
    {"QP-CHAT-CHECK:", "Interval to force CHAT message download [0..240 min]", 227, 27, 0},
    {"QP-VOIP-CODERS:", "VOIP coders [G.711, Spirit, G.729A, G.711A, G.711u].", 227, 28, 0},
    {"----------", "QP Link Evaluator thresholds to disable VoIP -----------------------", 227, 0, 0},
    {"QP-MAX-JITTER:", "Maximum jitter threshold [0..1000 ms]", 227, 36, 0},
    {"QP-MAX-JITTER-COUNT:", "Count of QP-MAX-JITTER to disable VoIP [1..255]", 227, 35, 0},
    {"QP-AVG-JITTER:", "Average jitter threshold to disable VoIP [0..1000 ms]", 227, 34, 0},
    {"QP-AVG-RTT:", "Average Round Trip Time threshold to disable VoIP [0..2000 ms]", 227, 37, 0},
    {"QP-MAX-PCK-LOSS:", "Percentage of lost packets to disable VoIP [0..100 %]", 227, 38, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Every display line starts with this many spaces, added by Line.
constexpr uint32_t kIndent = 7;
// Port type and parameter id read to show the system digit behind an OUTDIAL-DIGIT: value of SYS.
constexpr uint16_t kCtiSysBlock = 174;
constexpr uint16_t kCtiSysOutdial = 159;
// Limits of the text parameters 29, 43 and 44; the length passed for each stored field is one byte
// more, for the terminator.
constexpr uint32_t kOutdialMax = 6;
constexpr uint32_t kHostMax = 64;
constexpr uint32_t kWdirMax = 128;

cTextStream& Line(cTextStream& out) { return out.AppendSpaces(kIndent); }

// Case-insensitive prefix test. *length is set only on a match, to the prefix length, so the
// caller's value starts right after the keyword. "act:yes" against "ACT:" matches with length 4
// and value "yes"; text shorter than the prefix fails at its zero byte.
bool StartsNoCase(const char* text, const char* prefix, size_t* length) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (!text[i] || TxtToUpper(text[i]) != TxtToUpper(prefix[i])) return false;
    *length = i;
    return true;
}

// A value padded on the right to width and cut there.
cTextStream& Padded(cTextStream& out, const char* text, uint32_t width) {
    // The 80-byte buffer also caps the width at 79 characters.
    char cut[80] = {};
    std::snprintf(cut, sizeof cut, "%.*s", static_cast<int>(width), text);
    return out.AppendTextWidth(cut, -static_cast<int32_t>(width));
}

cTextStream& PaddedNumber(cTextStream& out, uint32_t value, uint32_t width) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return Padded(out, text, width);
}

// "#" without digits, else the dial form when it is plain, else the stored text.
const char* BlockNumberText(const uint8_t (&field)[23], char* buffer, bool dialForm) {
    cPartyNumber n{};
    std::memcpy(&n, field, sizeof n);
    // A number with no digits is the any number and shows as "#".
    if (n.digits[0] == '\0') return "#";
    if (dialForm) {
        cPartyNumber dial{};
        bool truncated = false;
        // The dial form is used only when the conversion succeeds and gives ton 0 and npi 0.
        // Otherwise, or without dialForm, the stored number's own text is shown. The truncation
        // flag is not consulted.
        if (CtiVoToDialForm(&n, &dial, &truncated) == 0 && dial.ton == 0 && dial.npi == 0) {
            // The digits may fill their field without a terminator, so strnlen bounds the copy;
            // buffer must hold 22 bytes.
            std::snprintf(buffer, 22, "%.*s", static_cast<int>(strnlen(dial.digits, sizeof dial.digits)), dial.digits);
            return buffer;
        }
    }
    return n.ToText(buffer);
}

CfgError SetText(uint16_t port, uint16_t paramId, const char* text, uint32_t field) {
    // The value goes into a zeroed buffer, cut to field - 1 characters, and is passed with length
    // field, so the stored text is always followed by zeros. field must not exceed 200. For
    // example, "SYS" with field 7 passes 3 characters and 4 zeros.
    char value[200] = {};
    std::memcpy(value, text, strnlen(text, field - 1));
    uint32_t length = field;
    return static_cast<CfgError>(PortSetParam(port, paramId, value, &length));
}

CfgError SetQos(uint16_t port, const char* text) {
    cIpQos qos{};
    // The parse starts from the SetDefault values.
    qos.SetDefault();
    if (const int r = ValParseQos(text, &qos); r != 0) return static_cast<CfgError>(r);
    uint32_t length = sizeof qos;
    return static_cast<CfgError>(PortSetParam(port, 17, &qos, &length));
}

CfgError SetCoders(uint16_t port, const char* text) {
    // Empty text and NONE are rejected, so this path cannot leave the coder list empty.
    if (text[0] == '\0' || TxtEqualNoCase(text, "NONE")) return CFG_OUT_OF_RANGE;
    uint8_t coders[21] = {};
    if (const int r = UserCodersParse(text, coders); r != 0) return static_cast<CfgError>(r);
    uint32_t length = sizeof coders;
    return static_cast<CfgError>(PortSetParam(port, 28, coders, &length));
}

CfgError SetLimitedText(uint16_t port, uint16_t paramId, const char* text, uint32_t max) {
    // A value of exactly max characters fits: a 64-character host passes, while 65 characters give
    // CFG_INVALID_LENGTH.
    if (std::strlen(text) > max) return CFG_INVALID_LENGTH;
    return SetText(port, paramId, text, max + 1);
}

}  // namespace

int CtiVoSetBlockNumber(uint16_t port, uint16_t paramId, const char* text, bool normalise) {
    // Null text is an invalid value; empty text is out of range.
    if (!text) return CFG_INVALID_VALUE;
    if (text[0] == '\0') return CFG_OUT_OF_RANGE;
    cPartyNumber n{};
    n.InitAny();
    // "#" keeps the any number set above and is not parsed.
    if (std::strcmp(text, "#") != 0) {
        if (const int r = n.ParseAlt(text, false, 20, nullptr); r != 0) return r;
        // A parse that yields the digits "#" also means the any number.
        if (std::strcmp(n.digits, "#") == 0) {
            n.InitAny();
        } else {
            // Any codes left by the parse become 0, so a number with digits never carries the any
            // form.
            if (n.ton == kNumCodeAny) n.ton = 0;
            if (n.npi == kNumCodeAny) n.npi = 0;
            if (normalise) {
                cPartyNumber out{};
                bool truncated = false;
                // With normalise, a truncated conversion gives 355 and more than 15 digits gives
                // 356; nothing is stored in either case.
                if (const int r = CtiVoNormalizeNumber(&n, &out, &truncated); r != 0) return r;
                if (truncated) return 355;
                if (strnlen(out.digits, sizeof out.digits) > 15) return 356;
                n = out;
            }
        }
    }
    // The whole structure is stored, so NumberRule sees ton, npi and digits together.
    uint32_t length = sizeof n;
    return PortSetParam(port, paramId, &n, &length);
}

int CCliSession::SetCtiVoParams(uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    // The lookup result is not checked; port keeps kPortNone if no port is found.
    ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port);
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The token is copied into scratchA, cut to fit, and error reports quote this copy.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = nullptr;
        size_t n = 0;
        for (const CliParamDesc* d = CliCtiVoParamTable; d->keyword; ++d)
            if (d->paramId != 0 && StartsNoCase(scratchA, d->keyword, &n)) {
                row = d;
                break;
            }
        // Without a matching row, n stays 0; the value is then unused, because r becomes
        // CFG_INVALID_PARAM_ID.
        const char* value = scratchA + n;
        CfgError r = CFG_SUCCESS;
        if (!row) {
            r = CFG_INVALID_PARAM_ID;
        } else if (row->owner == type) {
            r = SetDescrParam(type, number, &i);
        } else {
            switch (row->paramId) {
            case 6: r = CliSetResParamLog(port, 6, value); break;
            case 7:
            case 26: r = CliSetResParamNoYes(port, row->paramId, value); break;
            // Byte-sized numeric parameters; the block's ValidateParam applies each range.
            case 18: case 19: case 20: case 21: case 22: case 27: case 35: case 38: case 42:
                r = CliSetResParamU8(port, row->paramId, value);
                break;
            case 25: r = CliSetResParamByteParser(port, 25, value, KwParseNetKind); break;
            case 39: r = CliSetResParamByteParser(port, 39, value, KwParseLogLevels); break;
            case 9:
            // PS-NUM: and CB-NUM: are normalised, while CB-AUTO-CDO: below is stored as parsed.
            case 10: r = static_cast<CfgError>(CtiVoSetBlockNumber(port, row->paramId, value, true)); break;
            case 41: r = static_cast<CfgError>(CtiVoSetBlockNumber(port, 41, value, false)); break;
            case 11: r = static_cast<CfgError>(ValStorePortNumberFull(value, port, 11)); break;
            case 15: r = CliSetResParamIpv4Any(port, 15, value); break;
            case 16: r = static_cast<CfgError>(ListSetResParamRef(port, 16, value)); break;
            case 17: r = SetQos(port, value); break;
            case 28: r = SetCoders(port, value); break;
            case 29:
                // SYS in any case is stored as upper-case "SYS"; any other text is limited to six
                // characters.
                r = TxtEqualNoCase(value, "SYS") ? SetText(port, 29, "SYS", kOutdialMax + 1)
                                                 : SetLimitedText(port, 29, value, kOutdialMax);
                break;
            case 43: r = SetLimitedText(port, 43, value, kHostMax); break;
            case 44: {
                char unquoted[512] = {};
                // Quotes are removed before the length check, so the 128-character limit applies
                // to the unquoted path.
                TxtUnquote(value, unquoted, sizeof unquoted);
                r = SetLimitedText(port, 44, unquoted, kWdirMax);
                break;
            }
            // Every remaining parameter is set as a 16-bit number.
            default: r = CliSetResParamU16(port, row->paramId, value); break;
            }
        }
        // CFG_SET_WITH_CHANGES counts as success. The first failure is reported and ends the
        // command with 1, and parameters set by earlier tokens stay stored.
        if (r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return 1;
        }
    }
    return 0;
}

bool CCliSession::ShowCtiVoParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != 0) return false;
    CPortRecordCTIVO r{};
    // The display works on a copy of the record.
    if (PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS) return false;
    // a and b are scratch buffers reused line by line, so each value must be appended before its
    // buffer is filled again.
    char a[kLogMaskTextSize + 64] = {};
    char b[300] = {};

    KwLogMaskText(r.head.logMask, a);
    Padded(Line(out).AppendText("LOG:"), a, 26).AppendText("ACT:");
    Padded(out, KwNoYesName(r.p7), 20).AppendText("sesnum:").AppendUInt(r.p8).AppendNewline();

    FmtLogLevels(r.p39, a, sizeof a);
    Padded(Line(out).AppendText("volog:"), a, 24).AppendText("vologsize:");
    PaddedNumber(out, r.p40, 14).AppendText("CTIP-TYPE:").AppendText(KwNetKindName(r.p25)).AppendNewline();

    Padded(Line(out).AppendText("PS-NUM:"), BlockNumberText(r.p9, a, true), 23).AppendText("CB-DELAY:");
    PaddedNumber(out, r.p18, 4).AppendText("CB-NRTY:").AppendUInt(r.p19).AppendNewline();

    cPartyNumberFull cgo{};
    std::memcpy(&cgo, r.p11, sizeof cgo);
    Padded(Line(out).AppendText("CB-NUM:"), BlockNumberText(r.p10, a, true), 23).AppendText("CB-CGO-NUM:");
    // A calling number with no digits shows as "#".
    out.AppendText(cgo.digits[0] ? cgo.ToText(b) : "#").AppendNewline();

    char outdial[8] = {};
    std::memcpy(outdial, r.p29, sizeof r.p29);
    std::snprintf(b, sizeof b, "%s", outdial);
    uint16_t sysPort = 0;
    // A stored SYS is shown with the digit of the system CTI block when such a port exists, as in
    // "SYS (0) ". A byte that is not a digit shows as "SYS () ".
    if (std::strcmp(outdial, "SYS") == 0 && PortFindByType(kCtiSysBlock, &sysPort)) {
        char digit[8] = {};
        // Only one byte of the system parameter is read.
        uint32_t size = 1;
        PortGetParam(sysPort, kCtiSysOutdial, digit, &size);
        if (digit[0] < '0' || digit[0] > '9') digit[0] = '\0';
        std::snprintf(b, sizeof b, "SYS (%s) ", digit);
    }
    Padded(Line(out).AppendText("OUTDIAL-DIGIT:"), b, 16).AppendText("CB-AUTO-CDO:");
    out.AppendText(BlockNumberText(r.p41, a, false)).AppendNewline();

    Line(out).AppendText("DJ:");
    PaddedNumber(out, r.p46, 7).AppendText("MJ:");
    PaddedNumber(out, r.p47, 17).AppendText("CB-AUTO-CDO-TOUT:").AppendUInt(r.p42).AppendNewline();

    // One byte more than the field, so a full field still ends in a zero.
    char wdir[sizeof r.p44 + 1] = {};
    std::memcpy(wdir, r.p44, sizeof r.p44);
    Line(out).AppendText("wdir:").AppendText(CliWrapText(wdir, 15, b, sizeof b)).AppendNewline();

    Line(out).AppendText("- QP Data Channel Settings ---------------------------------------------").AppendNewline();
    cIpQos qos{};
    std::memcpy(&qos, &r.p17, sizeof qos);
    FmtQos(&qos, a);
    Line(out).AppendText("qp-channels:");
    PaddedNumber(out, r.p12, 18).AppendText("qp-udp-locport:");
    PaddedNumber(out, r.p14, 9).AppendText("QP-TOS:").AppendText(a).AppendNewline();

    // Address 0, which ValidateParam accepts, shows as "*".
    if (r.p15 == 0)
        std::snprintf(a, sizeof a, "*");
    else
        FmtIPv4Padded(r.p15, a);
    ListGetResParamRef(port, 16, true, b, sizeof b);
    Padded(Line(out).AppendText("QP-IPSRC:"), a, 21).AppendText("QP-IPSRCLIST:").AppendText(b).AppendNewline();

    Line(out).AppendText("QP-AUTH-TOUT:");
    PaddedNumber(out, r.p20, 17).AppendText("QP-CONN-TOUT:");
    PaddedNumber(out, r.p21, 11).AppendText("QP-PS-TOUT:").AppendUInt(r.p22).AppendNewline();
    Line(out).AppendText("QP-DTMF-LEN:");
    PaddedNumber(out, r.p23, 18).AppendText("QP-DTMF-SILENCE:").AppendUInt(r.p24).AppendNewline();
    char host[sizeof r.p43 + 1] = {};
    std::memcpy(host, r.p43, sizeof r.p43);
    Line(out).AppendText("QP-NOTIFY-HOST:").AppendText(host).AppendNewline();

    Line(out).AppendText("- QP provisioning ------------------------------------------------------").AppendNewline();
    Line(out).AppendText("QP-WIFI-DJ:");
    PaddedNumber(out, r.p30, 19).AppendText("QP-MOBILE-DJ:").AppendUInt(r.p32).AppendNewline();
    Line(out).AppendText("QP-WIFI-MJ:");
    PaddedNumber(out, r.p31, 19).AppendText("QP-MOBILE-MJ:").AppendUInt(r.p33).AppendNewline();
    Padded(Line(out).AppendText("QP-CHAT-TLS:"), KwNoYesName(r.p26), 18).AppendText("QP-CHAT-CHECK:");
    PaddedNumber(out, r.p27, 10).AppendNewline();
    // A first coder of 255 shows as SYS and 0 shows as NONE; otherwise the list is formatted.
    const char* coders = r.p28[0] == 255 ? "SYS" : r.p28[0] == 0 ? "NONE" : nullptr;
    if (!coders) {
        CtiFormatCoderList(r.p28, sizeof r.p28, b, sizeof b);
        coders = b;
    }
    Line(out).AppendText("QP-VOIP-CODERS:").AppendText(coders).AppendNewline();

    Line(out).AppendText("- QP Link Evaluator thresholds to disable VoIP -------------------------").AppendNewline();
    Line(out).AppendText("QP-MAX-JITTER:");
    PaddedNumber(out, r.p36, 16).AppendText("QP-AVG-JITTER:");
    PaddedNumber(out, r.p34, 10).AppendText("QP-MAX-PCK-LOSS:").AppendUInt(r.p38).AppendNewline();
    Line(out).AppendText("QP-MAX-JITTER-COUNT:");
    PaddedNumber(out, r.p35, 10).AppendText("QP-AVG-RTT:").AppendUInt(r.p37).AppendNewline();
    return false;
}
