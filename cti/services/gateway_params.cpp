// S P and D P of the gateways CtiSip-1 and CtiIax-1: the descriptor rows, the
// set handlers (the SIP one with its deferred local port range and question)
// and the displays.
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/result_codes.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "cti/services/gateway_blocks.h"
#include "cti/services/gateway_params.h"
#include "cti/sys/cti_sys_service.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_service.h"
#include "users/user_service.h"

// Row fields are keyword, help, owner, parameter id and a trailing zero. SetCtiSipParams sends the
// row whose owner equals the resource type (DESCR, owner 618) to SetDescrParam, and switches on
// the id for the owner-199 rows. That is why DESCR and LOG can share id 6. Every keyword ends in
// its only colon, so at most one row matches a token. "----------" rows are display separators
// that CtiGatewayFindParam skips.
extern const CliParamDesc CliCtiSipParamTable[] = {
    {"DESCR:", "Resource description.", 618, 6, 0},
    {"LOG:", "[NO, D, S, A, L, T, ALL] [+E]", 199, 6, 0},
    {"ACT:", "[NO, YES]", 199, 7, 0},
    {"TRACE:", "[SIP, ALL]", 199, 74, 0},
    {"siplog:", "[ERR, REG, INFO] or [DFT, FULL]", 199, 69, 0},
    {"siplogsize:", "[20..2000 Kibyte]", 199, 70, 0},
    {"sesnum:", "[1..8000]", 199, 14, 0},
    {"non-invite-sesnum:", "[30..255]", 199, 62, 0},
    {"max-sub:", "[0..1000]", 199, 63, 0},
    {"wdir:", "full path with drive letter, ending in '\\'", 199, 66, 0},
    {"----------", "IP settings and filters -------------------------------------------", 199, 0, 0},
    {"LOCPORT-BASE:", "[1024..65535]", 199, 71, 0},
    {"LOCPORT-RANGE:", "[1..10000]", 199, 72, 0},
    {"LOCPORT:", "[LOCPORT-BASE..(LOCPORT-BASE + LOCPORT-RANGE)]", 199, 11, 0},
    {"RTP-PORT-BASE:", "[1024..65535]", 199, 12, 0},
    {"rtp-port-range:", "computed as (sesnum * 2) + 50", 199, 13, 0},
    {"SIP-TOS:", "p [0..7], t [N, D, T, R, C]", 199, 19, 0},
    {"RTP-TOS:", "as above", 199, 20, 0},
    {"mxps:", "[2972..65507 byte]", 199, 55, 0},
    {"SRCADD:", "R-ID, OUT-IP, an address, \"Ip-nnn\"", 199, 18, 0},
    {"EXTERNAL-IP:", "R-ID, OUT-IP, an address", 199, 53, 0},
    {"IPSRC:", "[*, address]", 199, 16, 0},
    {"IPSRCLIST:", "[#, IP/IR/RU/MR listname]", 199, 17, 0},
    {"----------", "Sip signalling ----------------------------------------------------", 199, 0, 0},
    {"DOMAIN:", "['0'..'9', 'a'..'z', '-', '.'], stored in lower case", 199, 51, 0},
    {"UA:", "AUTO or at most 32 ASCII characters", 199, 64, 0},
    {"LOC-REG-EXPIRY:", "[30..3600 sec]", 199, 28, 0},
    {"LOC-SUB-EXPIRY:", "[60..3600 sec]", 199, 65, 0},
    {"QUALIFY:", "[4..300 sec]", 199, 73, 0},
    {"KEEPALIVE:", "[90..600 sec]", 199, 32, 0},
    {"MAX-NNI-FWD:", "[1..10]", 199, 75, 0},
    {"CPO-SIGNALLING:", "[NO, TRANSFER, ALWAYS]", 199, 61, 0},
    {"AUTH-TOUT:", "[2..255 sec]", 199, 42, 0},
    {"AUTH-TOUT-INVITE:", "[2..255 sec]", 199, 41, 0},
    {"T1:", "[100..2000 ms]", 199, 38, 0},
    {"T2:", "[1..10 sec]", 199, 39, 0},
    {"T4:", "[1..10 sec]", 199, 40, 0},
    {"----------", "RTP Audio codecs and Fax ------------------------------------------", 199, 0, 0},
    {"CPO-RTP:", "[NO, YES]", 199, 48, 0},
    {"CHAN-FREQ:", "20, 30, 40, 50, 60, 70, 80 or 90 ms", 199, 36, 0},
    {"DISC-AUDIO:", "[NO, YES]", 199, 33, 0},
    {"RTP-REORDER:", "[0..5]", 199, 76, 0},
    {"T38-REORDER:", "[0..5]", 199, 77, 0},
    {"DTMF-MODE:", "[INBAND, INFO, RFC2833]", 199, 43, 0},
    {"DTMF-PLAY:", "[40..1000 ms]", 199, 44, 0},
    {"DTMF-SILENCE:", "[50..1000 ms]", 199, 45, 0},
    {"DTMF-DETECT-PLAY:", "[20..100 ms]", 199, 46, 0},
    {"DTMF-DETECT-SILENCE:", "[20..100 ms]", 199, 47, 0},
    {"T38:", "[NO, YES]", 199, 56, 0},
    {"T38-PACKING:", "[1..4]", 199, 57, 0},
    {"T38-REDUND:", "[NONE, REDUNDANCY]", 199, 58, 0},
    {"T38-REDUND-PCK:", "[1..4]", 199, 59, 0},
    {"T38-G711:", "[NO, YES]", 199, 60, 0},
    {"----------", "Ctir signalling ---------------------------------------------------", 199, 0, 0},
    {"ROUTING:", "[PREFIX, EN-BLOC]", 199, 22, 0},
    {"DIALT:", "[1..15 sec]", 199, 24, 0},
    {"T302:", "[15..120 sec]", 199, 23, 0},
    {"ROUTE-BY-SD:", "[NO, YES, USER]", 199, 26, 0},
    {"PROVIDE-SG:", "[NO, YES, USER]", 199, 27, 0},
    {"RG-IN:", "[DISABLE, ENABLE]", 199, 34, 0},
    {"CLIP-RULE:", "[PRIVATE, PUBLIC]", 199, 54, 0},
    {"CTIP-TYPE:", "[USER, NET-PRIVATE, NET-PUBLIC]", 199, 21, 0},
    {"NPOO-CT:", "[NO, YES, SYS]", 199, 68, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Same layout as the SIP table, with owner 616 for DESCR and 195 for the other rows. Ids with no
// case in SetCtiIaxParams (for example 8, 10, 11, 12, 14 and 48) are stored by the default 16-bit
// setter.
extern const CliParamDesc CliCtiIaxParamTable[] = {
    {"DESCR:", "Resource description.", 616, 6, 0},
    {"LOG:", "[NO, D, S, A, L, T, ALL] [+E]", 195, 6, 0},
    {"ACT:", "[NO, YES]", 195, 7, 0},
    {"mxps:", "[1472..65507 byte]", 195, 48, 0},
    {"udp-locport:", "[1..65535]", 195, 8, 0},
    {"sesnum:", "[1..255]", 195, 9, 0},
    {"TOS:", "p-t with p [0..7], t [N, D, T, R, C], or six DS bits", 195, 25, 0},
    {"SRCADD:", "R-ID, OUT-IP, an address, \"Ip-nnn\"", 195, 35, 0},
    {"IPSRC:", "[*, address]", 195, 16, 0},
    {"IPSRCLIST:", "[#, IP/IR/RU/MR listname]", 195, 17, 0},
    {"AUTH:", "[PLAIN, MD5], joinable with ','", 195, 18, 0},
    {"LIFETIME:", "[30..600 s]", 195, 10, 0},
    {"REM-AUTH:", "[PLAIN, MD5], joinable with ','", 195, 19, 0},
    {"REM-LIFETIME:", "[30..600 s]", 195, 11, 0},
    {"CTIP-TYPE:", "[USER, NET-PRIVATE, NET-PUBLIC]", 195, 29, 0},
    {"ROUTING:", "[PREFIX, EN-BLOC]", 195, 26, 0},
    {"DIALT:", "[1..15 s]", 195, 28, 0},
    {"T302:", "[15..120 s]", 195, 27, 0},
    {"RETR-FREQ:", "[50..4000 ms]", 195, 14, 0},
    {"RETR-EXCEED:", "[1000..60000 ms]", 195, 12, 0},
    {"RETR-EXCEED-FAST:", "[1000..10000 ms]", 195, 13, 0},
    {"TRUNK:", "[NO, YES]", 195, 21, 0},
    {"TRUNK-FREQ:", "[20..240 ms]", 195, 22, 0},
    {"TRUNK-TS:", "[NO, YES]", 195, 23, 0},
    {"CHAN-FREQ:", "20, 30, 40, 50, 60, 70, 80 or 90 ms", 195, 38, 0},
    {"ROUTE-BY-SD:", "[NO, YES, USER]", 195, 43, 0},
    {"PROVIDE-SG:", "[NO, YES, USER]", 195, 44, 0},
    {"PLAY-DTMF:", "[40..1000 ms]", 195, 30, 0},
    {"PLAY-SILENCE:", "[50..1000 ms]", 195, 31, 0},
    {"DISC-AUDIO:", "[NO, YES]", 195, 46, 0},
    {"DETECT-DTMF:", "[20..100 ms]", 195, 32, 0},
    {"DETECT-SILENCE:", "[20..100 ms]", 195, 33, 0},
    {"TRANSFER:", "[IAX, ZVK]", 195, 34, 0},
    {"CLIP-RULE:", "[PRIVATE, PUBLIC]", 195, 47, 0},
    {"RG-IN:", "[DISABLE, ENABLE]", 195, 49, 0},
    {"CPO:", "[NO, YES]", 195, 24, 0},
    {"CPO-STATE:", "[ACCEPT, RINGING, ANSWER]", 195, 36, 0},
    {"CPO-DROP:", "[NO, YES]", 195, 37, 0},
    {"NETSTATS:", "[NO, 1..60 s]", 195, 20, 0},
    {"NPOO-CT:", "[NO, YES, SYS]", 195, 50, 0},
    {"HTML-IN:", "URL sent to a calling IAX user (call IAX user -> Morvek)", 195, 41, 0},
    {"HTML-OUT:", "URL sent to a called IAX user (call Morvek -> IAX user)", 195, 42, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// kSipResType equals the owner of the SIP DESCR row. AppendHeldBy and AnswerCtiSipLocPorts use it
// to address SIP gateway number 1.
constexpr uint16_t kSipResType = 618;
// Parameter id read from the CTI system port when NPOO-CT holds 255.
constexpr uint16_t kCtiSysNpooCt = 118;
// Every display line starts with this many spaces, via Line.
constexpr uint32_t kIndent = 7;
constexpr uint32_t kDomainMax = 64;
constexpr uint32_t kUaMax = 32;
constexpr uint32_t kWdirMax = 128;
constexpr uint32_t kHtmlMax = 128;
// The three port results are compared against the results of PortSetParam,
// CtiSipCheckLocPortChange and CtiSipApplyLocPortRange to choose a message, a question or a token
// to report.
constexpr int kLocPortHeld = 387;
constexpr int kLocPortOutOfRange = 388;
constexpr int kUsersMove = 393;
constexpr CliMessageCode kMsgProceed = 0;
constexpr CliMessageCode kMsgNotExecuted = 41;
constexpr CliMessageCode kMsgExecuted = 42;
// The answer is re-asked while retries is 0, 1 or 2. The fourth unrecognised answer ends the
// dialog as not executed.
constexpr uint32_t kMaxRetries = 2;

// A set that reports changes still counts as success.
bool Ok(int r) { return r == CFG_SUCCESS || r == CFG_SET_WITH_CHANGES; }

// A decimal of one to five digits: 0 and the value, 14 not a number, 15
// above 65535.
int ParsePort(const char* text, uint32_t* value) {
    size_t n = 0;
    uint32_t v = 0;
    for (; text[n]; ++n) {
        if (text[n] < '0' || text[n] > '9' || n >= 5) return CFG_INVALID_VALUE;
        v = v * 10 + static_cast<uint32_t>(text[n] - '0');
    }
    if (n == 0) return CFG_INVALID_VALUE;
    if (v > 0xFFFF) return CFG_OUT_OF_RANGE;
    *value = v;
    return 0;
}

// Copies at most field-1 chars into a zeroed 200-byte buffer, so the value is always terminated
// and zero-padded. The full field length is passed to PortSetParam. Callers pass fields of 33, 65
// or 129 bytes, all within the buffer.
int StoreText(uint16_t port, uint16_t paramId, const char* text, uint32_t field) {
    char value[200] = {};
    std::memcpy(value, text, strnlen(text, field - 1));
    uint32_t length = field;
    return PortSetParam(port, paramId, value, &length);
}

// The value starts from defaults and is parsed from the text. A nonzero parse result is returned
// as the error and nothing is stored.
CfgError SetQos(uint16_t port, uint16_t paramId, const char* text) {
    cIpQos qos{};
    qos.SetDefault();
    if (const int r = ValParseQos(text, &qos); r != 0) return static_cast<CfgError>(r);
    uint32_t length = sizeof qos;
    return static_cast<CfgError>(PortSetParam(port, paramId, &qos, &length));
}

// RG-IN: NO or DISABLE 0, YES or ENABLE 1, SYS 255.
int ParseRingIn(const char* text, uint8_t* code) {
    // NO/YES is tried first. If that fails, the DISABLE/ENABLE/SYS parser's result is returned,
    // including its error.
    return KwParseNoYes(text, code) == 0 ? 0 : KwParseDisableEnableSys(text, code);
}

// The "RES:CtiSip-1 " head of the conflict lines and the question.
void AppendResHead(cTextStream& out, uint32_t type, uint32_t number) {
    char name[40] = {};
    ResNameToBuffer(type, number, name, sizeof name);
    // A number of 0 is shown as 1.
    out.AppendText("\r\nRES:").AppendText(name).AppendChar('-').AppendUInt(number ? number : 1).AppendChar(' ');
}

// The head always names SIP gateway 1, whichever gateway is being set. The user is looked up by
// the id passed in.
void AppendHeldBy(cTextStream& out, const char* token, uint16_t userId) {
    char user[40] = {};
    UserNameById(userId, user);
    AppendResHead(out, kSipResType, 1);
    out.AppendText("CONFLICTING VALUE '").AppendText(token).AppendText("', ALREADY IN USE BY USER:").AppendText(user);
    out.AppendNewline();
}

}  // namespace

// Matches each keyword case-insensitively as a prefix of the token, in table order, skipping
// separator rows. On a match, keyLength is set to the keyword's length, so the value starts at
// token + keyLength. Returns nullptr, leaving keyLength unchanged, when no row matches.
const CliParamDesc* CtiGatewayFindParam(const CliParamDesc* table, const char* token, size_t* keyLength) {
    for (const CliParamDesc* d = table; d->keyword; ++d) {
        if (std::strcmp(d->keyword, "----------") == 0) continue;
        size_t n = 0;
        while (d->keyword[n] && token[n] && TxtToUpper(token[n]) == TxtToUpper(d->keyword[n])) ++n;
        if (d->keyword[n] == '\0') {
            *keyLength = n;
            return d;
        }
    }
    return nullptr;
}

// Most words are applied as soon as they are read. LOCPORT-BASE, LOCPORT-RANGE and LOCPORT instead
// update pending values in sipLocPorts, which are checked and applied together at the end. Returns
// 0 on success and 1 after an error report. Returns 2 when a held LOCPORT was reported and the
// cursor moved past it. Otherwise it returns the result of the question dialog.
int CCliSession::SetCtiSipParams(uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    // The lookup result is ignored; port stays kPortNone if the lookup fails.
    ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port);
    // The flags record which port words appear from the cursor on. A flag is cleared below when
    // its value equals the current one, so an unchanged value does not trigger the combined check.
    bool baseSet = FindTokenPrefix("LOCPORT-BASE:", nullptr, cursor);
    bool rangeSet = FindTokenPrefix("LOCPORT-RANGE:", nullptr, cursor);
    bool locSet = FindTokenPrefix("LOCPORT:", nullptr, cursor);
    // References into session state, so the pending values survive into AnswerCtiSipLocPorts after
    // the question is asked.
    uint16_t& base = sipLocPorts.base;
    uint16_t& range = sipLocPorts.range;
    uint16_t& locport = sipLocPorts.locport;
    CtiSipGetLocPortSettings(port, &base, &range, &locport);

    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The token is copied, truncated, into scratchA so that the keyword match and the value
        // both work on a terminated copy.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        size_t keyLength = 0;
        const CliParamDesc* row = CtiGatewayFindParam(CliCtiSipParamTable, scratchA, &keyLength);
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return 1;
        }
        const char* value = scratchA + keyLength;
        int r = CFG_SUCCESS;
        const char* reported = scratchA;
        if (row->owner == type) {
            // SetDescrParam gets the loop index by address and may move it past the words it
            // consumes.
            r = SetDescrParam(type, number, &i);
        } else {
            switch (row->paramId) {
            case 6: r = CliSetResParamLog(port, 6, value); break;
            case 7: case 33: case 48: case 56: case 60: r = CliSetResParamNoYes(port, row->paramId, value); break;
            case 74: r = CliSetResParamByteParser(port, 74, value, CtiSipParseTrace); break;
            case 69: r = CliSetResParamByteParser(port, 69, value, CtiSipParseLogFilter); break;
            case 61: r = CliSetResParamByteParser(port, 61, value, CtiSipParseCpoSignalling); break;
            case 43: r = CliSetResParamByteParser(port, 43, value, CtiSipParseDtmfMode); break;
            case 58: r = CliSetResParamByteParser(port, 58, value, CtiSipParseT38Redund); break;
            case 22: r = CliSetResParamByteParser(port, 22, value, CtiSipParseRouting); break;
            case 26: case 27: r = CliSetResParamByteParser(port, row->paramId, value, CtiSipParseNoYesUser); break;
            case 34: r = CliSetResParamByteParser(port, 34, value, ParseRingIn); break;
            case 54: r = CliSetResParamByteParser(port, 54, value, KwParsePrivPubSys); break;
            case 21: r = CliSetResParamByteParser(port, 21, value, KwParseNetKind); break;
            case 68: r = CliSetResParamByteParser(port, 68, value, KwParseNoYesSys); break;
            // These ids are stored as 8-bit values by CliSetResParamU8.
            case 62: case 75: case 41: case 42: case 39: case 40: case 36: case 76: case 77: case 57: case 59:
            case 24: case 23:
                r = CliSetResParamU8(port, row->paramId, value);
                break;
            case 19: case 20: r = SetQos(port, row->paramId, value); break;
            case 18: r = CliSetResParamSrcAddr(port, 18, value); break;
            case 53: r = IpSetRouterIdAddr(port, 53, value, false); break;
            case 16: r = CliSetResParamIpv4Any(port, 16, value); break;
            case 17: r = ListSetResParamRef(port, 17, value); break;
            // Id 13 is not stored. Its kReadOnly result goes through the Ok check below like any
            // other result.
            case 13: r = kReadOnly; break;
            case 51:
                // The limit is checked on the raw value. The length error shows the whole token,
                // while a store failure shows only the value, via reported.
                if (std::strlen(value) > kDomainMax) {
                    ReportStoreResult(CFG_INVALID_LENGTH, scratchA);
                    return 1;
                }
                r = StoreText(port, 51, value, kDomainMax + 1);
                reported = value;
                break;
            case 64:
            // UA and wdir are unquoted first and limited to 32 and 128 chars. An empty UA is
            // reported as out of range; an empty wdir is allowed. UA "AUTO" (any case) is stored
            // as an empty string, which ShowCtiSipParams prints back as AUTO.
            case 66: {
                char text[300] = {};
                TxtUnquote(value, text, sizeof text);
                const size_t max = row->paramId == 64 ? kUaMax : kWdirMax;
                const size_t n = std::strlen(text);
                if (n > max || (row->paramId == 64 && n == 0)) {
                    ReportStoreResult(n ? CFG_INVALID_LENGTH : CFG_OUT_OF_RANGE, scratchA);
                    return 1;
                }
                if (row->paramId == 64 && TxtEqualNoCase(text, "AUTO")) text[0] = '\0';
                r = StoreText(port, row->paramId, text, static_cast<uint32_t>(max + 1));
                break;
            }
            case 71:
            case 72:
            case 11: {
                uint32_t v = 0;
                r = ParsePort(value, &v);
                // Base and LOCPORT must be 1024..65535, and range must be 1..10000. Examples:
                // "LOCPORT:80" and "LOCPORT-RANGE:0" are out of range.
                if (r == 0 && ((row->paramId != 72 && v < 1024) || (row->paramId == 72 && (v == 0 || v > 10000))))
                    r = CFG_OUT_OF_RANGE;
                if (r != 0) break;
                // Base and range only update the pending values. A value equal to the current one
                // clears its flag instead.
                if (row->paramId == 71) {
                    if (v == base) baseSet = false; else base = static_cast<uint16_t>(v);
                } else if (row->paramId == 72) {
                    if (v == range) rangeSet = false; else range = static_cast<uint16_t>(v);
                } else if (v == locport) {
                    locSet = false;
                } else if (baseSet && rangeSet) {
                    locport = static_cast<uint16_t>(v);
                } else {
                    // Otherwise LOCPORT is written at once. Success clears locSet. A held port
                    // prints the holder, moves the cursor past this token and returns 2 without
                    // applying later words. A users-move result keeps the value pending with
                    // locSet still set, so the check below asks the question.
                    uint16_t data = static_cast<uint16_t>(v);
                    uint32_t size = sizeof data;
                    r = PortSetParam(port, 11, &data, &size);
                    if (r == 0) {
                        locSet = false;
                        locport = static_cast<uint16_t>(v);
                    } else if (r == kLocPortHeld) {
                        AppendHeldBy(out, scratchA, data);
                        CommitOutput();
                        cursor = i + 1;
                        return 2;
                    } else if (r == kUsersMove) {
                        locport = static_cast<uint16_t>(v);
                        r = 0;
                    }
                }
                break;
            }
            default: r = CliSetResParamU16(port, row->paramId, value); break;
            }
        }
        // The first failing word is reported and ends the loop; words before it have already been
        // applied.
        if (!Ok(r)) {
            ReportResResult(static_cast<uint32_t>(r), port, reported);
            return 1;
        }
    }

    // If no port word is pending, nothing more is needed.
    if (!baseSet && !rangeSet && !locSet) return 0;
    uint16_t userId = 0;
    // All three pending values are checked together. A users-move result asks the question, resets
    // the dialog state and enters AnswerCtiSipLocPorts at state 0. A held result names the pending
    // LOCPORT and the user holding it.
    int r = CtiSipCheckLocPortChange(port, base, range, locport, &userId);
    if (r == kUsersMove) {
        AppendResHead(out, type, number);
        out.AppendText("SOME USERs NEED TO MODIFY 'SIP-LOCPORT' VALUE, DO YOU WANT TO PROCEED (N/Y)?");
        sipLocPorts.state = 0;
        sipLocPorts.retries = 0;
        return AnswerCtiSipLocPorts(nullptr);
    }
    if (r == kLocPortHeld) {
        char token[24];
        std::snprintf(token, sizeof token, "LOCPORT:%u", static_cast<unsigned>(locport));
        AppendHeldBy(out, token, userId);
        CommitOutput();
        return 1;
    }
    // The range is applied only when the check returned 0.
    if (r == 0) r = CtiSipApplyLocPortRange(port, base, range, locport);
    if (r != 0) {
        // The refused value is the pending one the code is about: LOCPORT when it
        // falls outside the range, else the range (or base) given on the line.
        char token[24];
        // Example: "LOCPORT-RANGE:200" given alone and refused with a code other than out of range
        // is reported as "LOCPORT-RANGE:200".
        if (r == kLocPortOutOfRange || (!baseSet && !rangeSet))
            std::snprintf(token, sizeof token, "LOCPORT:%u", static_cast<unsigned>(locport));
        else if (rangeSet)
            std::snprintf(token, sizeof token, "LOCPORT-RANGE:%u", static_cast<unsigned>(range));
        else
            std::snprintf(token, sizeof token, "LOCPORT-BASE:%u", static_cast<unsigned>(base));
        ReportResResult(static_cast<uint32_t>(r), port, token);
        return 1;
    }
    return 0;
}

// Runs as a three-step dialog. State 0 records the output length, marks an answer as pending and
// waits. State 1 moves to 2 and awaits the typed line. State 2 evaluates the answer: N reports not
// executed, Y applies the pending sipLocPorts values, and anything else re-prompts until
// kMaxRetries is passed.
CliResult CCliSession::AnswerCtiSipLocPorts(const CliNode*) {
    switch (sipLocPorts.state) {
    case 0:
        sipLocPorts.state = 1;
        sipLocPorts.retries = 0;
        // outLength is written only when it is set.
        if (outLength) *outLength = out.GetLength();
        request = CLI_REQ_ANSWER_PENDING;
        return WaitAnswer(&CCliSession::AnswerCtiSipLocPorts);
    case 1:
        sipLocPorts.state = 2;
        return AwaitTypedLine(&CCliSession::AnswerCtiSipLocPorts);
    default: break;
    }
    if (IsNoAnswer(false)) return ReportMessage(kMsgNotExecuted);
    if (IsYesAnswer(false)) {
        uint16_t port = kPortNone;
        // The port is looked up again for SIP gateway 1, whichever number SetCtiSipParams was
        // given.
        ResGetPortIndex(kSipResType, 1, &port);
        const int r = CtiSipApplyLocPortRange(port, sipLocPorts.base, sipLocPorts.range, sipLocPorts.locport);
        return r == 0 ? ReportMessage(kMsgExecuted) : ReportResResult(static_cast<uint32_t>(r), port, nullptr);
    }
    if (sipLocPorts.retries > kMaxRetries) return ReportMessage(kMsgNotExecuted);
    sipLocPorts.state = 1;
    ++sipLocPorts.retries;
    ReportMessage(kMsgProceed);
    return WaitAnswer(&CCliSession::AnswerCtiSipLocPorts);
}

namespace {

// Starts each display line with the seven-space indent.
cTextStream& Line(cTextStream& out) { return out.AppendSpaces(kIndent); }

cTextStream& Padded(cTextStream& out, const char* text, uint32_t width) {
    // The width is passed negated, the same convention AppendHeader uses for its columns.
    return out.AppendTextWidth(text, -static_cast<int32_t>(width));
}

cTextStream& PaddedNumber(cTextStream& out, uint32_t value, uint32_t width) {
    // 16 bytes hold any 32-bit unsigned value in decimal.
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return Padded(out, text, width);
}

// Fixed byte fields may fill all N bytes with no terminator. The copy into N+1 bytes always ends
// with a zero; for example, a full 64-byte field gets a zero as its 65th byte.
template <size_t N>
void FieldText(const uint8_t (&field)[N], char (&text)[N + 1]) {
    std::memcpy(text, field, N);
    text[N] = '\0';
}

}  // namespace

// Reads the whole port record once and prints it in the same sections as the parameter table.
// Every path returns false, including a failed port lookup or record read. a and b are shared
// scratch buffers, and each is rewritten before it is printed.
bool CCliSession::ShowCtiSipParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != 0) return false;
    CPortRecordCTISIP r{};
    if (PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS) return false;
    char a[kLogMaskTextSize + 64] = {};
    char b[400] = {};

    KwLogMaskText(r.head.logMask, a);
    Padded(Line(out).AppendText("LOG:"), a, 20).AppendText("ACT:");
    Padded(out, KwNoYesName(r.p7), 20).AppendText("TRACE:").AppendText(CtiSipTraceName(r.p74)).AppendNewline();
    Padded(Line(out).AppendText("siplog:"), CtiSipLogFilterName(r.p69), 17).AppendText("siplogsize:");
    out.AppendUInt(r.p70).AppendNewline();
    PaddedNumber(Line(out).AppendText("sesnum:"), r.p14, 17).AppendText("non-invite-sesnum:");
    PaddedNumber(out, r.p62, 6).AppendText("max-sub:").AppendUInt(r.p63).AppendNewline();
    char wdir[sizeof r.p66 + 1];
    FieldText(r.p66, wdir);
    Line(out).AppendText("wdir:").AppendText(CliWrapText(wdir, 12, b, sizeof b)).AppendNewline();

    Line(out).AppendText("-- IP settings and filters ---------------------------------------------").AppendNewline();
    cIpQos qos{};
    // Each QoS field is copied into a local cIpQos before FmtQos formats it into a.
    std::memcpy(&qos, &r.p19, sizeof qos);
    FmtQos(&qos, a);
    PaddedNumber(Line(out).AppendText("LOCPORT-BASE:"), r.p71, 11).AppendText("RTP-PORT-BASE:");
    PaddedNumber(out, r.p12, 10).AppendText("SIP-TOS:").AppendText(a).AppendNewline();
    std::memcpy(&qos, &r.p20, sizeof qos);
    FmtQos(&qos, a);
    PaddedNumber(Line(out).AppendText("LOCPORT-RANGE:"), r.p72, 10).AppendText("rtp-port-range:");
    PaddedNumber(out, r.p13, 9).AppendText("RTP-TOS:").AppendText(a).AppendNewline();
    PaddedNumber(Line(out).AppendText("LOCPORT:"), r.p11, 40).AppendText("mxps:").AppendUInt(r.p55).AppendNewline();
    cSrcAddrSel sel{};
    std::memcpy(&sel, r.p18, sizeof sel);
    FmtSrcAddrSel(sel, a, sizeof a);
    Line(out).AppendText("SRCADD:").AppendText(a).AppendNewline();
    // b is emptied first, so text from the previous line is never shown if the getter writes
    // nothing.
    b[0] = '\0';
    IpGetFormatRouterIdAddr(port, 53, b, sizeof b, false);
    Line(out).AppendText("EXTERNAL-IP:").AppendText(b).AppendNewline();
    // An address of 0 is shown as "*", the same form the setter accepts.
    if (r.p16 == 0)
        std::snprintf(a, sizeof a, "*");
    else
        FmtIPv4Padded(r.p16, a);
    b[0] = '\0';
    ListGetResParamRef(port, 17, false, b, sizeof b);
    Padded(Line(out).AppendText("IPSRC:"), a, 18).AppendText("IPSRCLIST:").AppendText(b).AppendNewline();

    Line(out).AppendText("-- Sip signalling ------------------------------------------------------").AppendNewline();
    char domain[sizeof r.p51 + 1];
    FieldText(r.p51, domain);
    Line(out).AppendText("DOMAIN:").AppendText(CliWrapText(domain, 14, b, sizeof b)).AppendNewline();
    char ua[sizeof r.p64 + 1];
    FieldText(r.p64, ua);
    // An empty UA is shown as AUTO, the reverse of what the setter stores for AUTO.
    Line(out).AppendText("UA:").AppendText(ua[0] ? ua : "AUTO").AppendNewline();
    PaddedNumber(Line(out).AppendText("LOC-REG-EXPIRY:"), r.p28, 9).AppendText("QUALIFY:");
    PaddedNumber(out, r.p73, 16).AppendText("AUTH-TOUT:").AppendUInt(r.p42).AppendNewline();
    PaddedNumber(Line(out).AppendText("LOC-SUB-EXPIRY:"), r.p65, 9).AppendText("KEEPALIVE:");
    PaddedNumber(out, r.p32, 14).AppendText("AUTH-TOUT-INVITE:").AppendUInt(r.p41).AppendNewline();
    PaddedNumber(Line(out).AppendText("MAX-NNI-FWD:"), r.p75, 12).AppendText("CPO-SIGNALLING:");
    Padded(out, CtiSipCpoSignallingName(r.p61), 9).AppendText("T1:");
    PaddedNumber(out, r.p38, 6).AppendText("T2:");
    PaddedNumber(out, r.p39, 5).AppendText("T4:").AppendUInt(r.p40).AppendNewline();

    Line(out).AppendText("-- RTP Audio codecs and Fax --------------------------------------------").AppendNewline();
    Padded(Line(out).AppendText("CPO-RTP:"), KwNoYesName(r.p48), 16).AppendText("DTMF-MODE:");
    Padded(out, CtiSipDtmfModeName(r.p43), 14).AppendText("T38:").AppendText(KwNoYesName(r.p56)).AppendNewline();
    PaddedNumber(Line(out).AppendText("CHAN-FREQ:"), r.p36, 14).AppendText("DTMF-PLAY:");
    PaddedNumber(out, r.p44, 14).AppendText("T38-G711:").AppendText(KwNoYesName(r.p60)).AppendNewline();
    Padded(Line(out).AppendText("DISC-AUDIO:"), KwNoYesName(r.p33), 13).AppendText("DTMF-SILENCE:");
    PaddedNumber(out, r.p45, 11).AppendText("T38-PACKING:").AppendUInt(r.p57).AppendNewline();
    PaddedNumber(Line(out).AppendText("RTP-REORDER:"), r.p76, 12).AppendText("DTMF-DETECT-PLAY:");
    PaddedNumber(out, r.p46, 7).AppendText("T38-REDUND:").AppendText(CtiSipT38RedundName(r.p58)).AppendNewline();
    PaddedNumber(Line(out).AppendText("T38-REORDER:"), r.p77, 12).AppendText("DTMF-DETECT-SILENCE:");
    PaddedNumber(out, r.p47, 4).AppendText("T38-REDUND-PCK:");
    PaddedNumber(out, r.p59, 9).AppendNewline();

    Line(out).AppendText("-- Ctir signalling -----------------------------------------------------").AppendNewline();
    Padded(Line(out).AppendText("ROUTING:"), CtiSipRoutingName(r.p22), 16).AppendText("ROUTE-BY-SD:");
    Padded(out, CtiSipNoYesUserName(r.p26), 12).AppendText("CLIP-RULE:").AppendText(KwPrivPubSysName(r.p54));
    out.AppendNewline();
    PaddedNumber(Line(out).AppendText("DIALT:"), r.p24, 18).AppendText("PROVIDE-SG:");
    Padded(out, CtiSipNoYesUserName(r.p27), 13).AppendText("CTIP-TYPE:").AppendText(KwNetKindName(r.p21));
    out.AppendNewline();
    PaddedNumber(Line(out).AppendText("T302:"), r.p23, 19).AppendText("RG-IN:");
    Padded(out, KwDisableEnableSysName(r.p34), 18).AppendText("NPOO-CT:").AppendText(KwNoYesSysName(r.p68));
    uint16_t sysPort = 0;
    // When NPOO-CT holds 255 and a CTI system port exists, the system port's own NPOO-CT value
    // follows in parentheses.
    if (r.p68 == 255 && PortFindByType(kCtiSysPortType, &sysPort)) {
        uint8_t sys = 0;
        uint32_t size = sizeof sys;
        PortGetParam(sysPort, kCtiSysNpooCt, &sys, &size);
        out.AppendText(" (").AppendText(KwNoYesSysName(sys)).AppendText(") ");
    }
    out.AppendNewline();
    return false;
}

namespace {

// AUTH and REM-AUTH: a byte code stored in a 16-bit field.
int SetIaxAuth(uint16_t port, uint16_t paramId, const char* text) {
    // The parsed byte is widened to 16 bits before storing. A parse error is returned and nothing
    // is stored.
    uint8_t code = 0;
    if (const int r = CtiIaxParseAuth(text, &code); r != 0) return r;
    uint16_t value = code;
    uint32_t length = sizeof value;
    return PortSetParam(port, paramId, &value, &length);
}

// NETSTATS: "NO" stores 0; a number must not be 0.
int SetIaxNetstats(uint16_t port, const char* text) {
    // "NO" (any case) stores 0, and "30" stores 30. "0" is out of range, and a non-number gets
    // ParsePort's error.
    uint32_t v = 0;
    if (!TxtEqualNoCase(text, "NO")) {
        if (const int r = ParsePort(text, &v); r != 0) return r;
        if (v == 0) return CFG_OUT_OF_RANGE;
    }
    uint16_t value = static_cast<uint16_t>(v);
    uint32_t length = sizeof value;
    return PortSetParam(port, 20, &value, &length);
}

}  // namespace

// A single pass with no deferred values: each word is applied as soon as it is read. An unknown
// keyword is reported like any other error, with the whole token. The first error ends the pass,
// and earlier words remain applied.
int CCliSession::SetCtiIaxParams(uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port);
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        size_t keyLength = 0;
        const CliParamDesc* row = CtiGatewayFindParam(CliCtiIaxParamTable, scratchA, &keyLength);
        const char* value = scratchA + keyLength;
        int r = CFG_SUCCESS;
        if (!row) {
            r = CFG_INVALID_PARAM_ID;
        } else if (row->owner == type) {
            // The DESCR row (owner 616) goes to SetDescrParam, which may advance i.
            r = SetDescrParam(type, number, &i);
        } else {
            switch (row->paramId) {
            case 6: r = CliSetResParamLog(port, 6, value); break;
            // These ids are NO/YES fields.
            case 7: case 21: case 23: case 24: case 37: case 46:
                r = CliSetResParamNoYes(port, row->paramId, value);
                break;
            // These ids are stored as 8-bit values.
            case 9: case 22: case 27: case 28: case 38: r = CliSetResParamU8(port, row->paramId, value); break;
            case 25: r = SetQos(port, 25, value); break;
            case 35: r = CliSetResParamSrcAddr(port, 35, value); break;
            case 16: r = CliSetResParamIpv4Any(port, 16, value); break;
            case 17: r = ListSetResParamRef(port, 17, value); break;
            case 18: case 19: r = SetIaxAuth(port, row->paramId, value); break;
            case 29: r = CliSetResParamByteParser(port, 29, value, KwParseNetKind); break;
            case 26: r = CliSetResParamByteParser(port, 26, value, CtiIaxParseRouting); break;
            case 43: case 44: r = CliSetResParamByteParser(port, row->paramId, value, CtiIaxParseNoYesUser); break;
            case 34: r = CliSetResParamByteParser(port, 34, value, CtiIaxParseTransfer); break;
            case 47: r = CliSetResParamByteParser(port, 47, value, KwParsePrivPubSys); break;
            case 49: r = CliSetResParamByteParser(port, 49, value, ParseRingIn); break;
            case 36: r = CliSetResParamByteParser(port, 36, value, CtiIaxParseCpoState); break;
            case 50: r = CliSetResParamByteParser(port, 50, value, KwParseNoYesSys); break;
            case 20: r = SetIaxNetstats(port, value); break;
            case 41:
            case 42: {
                // The value is unquoted, limited to 128 chars and stored in a 129-byte field; an
                // empty value is allowed.
                char text[512] = {};
                TxtUnquote(value, text, sizeof text);
                r = std::strlen(text) > kHtmlMax ? CFG_INVALID_LENGTH : StoreText(port, row->paramId, text, kHtmlMax + 1);
                break;
            }
            // Every other id goes to the 16-bit setter.
            default: r = CliSetResParamU16(port, row->paramId, value); break;
            }
        }
        if (!Ok(r)) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return 1;
        }
    }
    return 0;
}

// Same pattern as the SIP display. Every path returns false, including lookup and read failures.
bool CCliSession::ShowCtiIaxParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != 0) return false;
    CPortRecordCTIIAX r{};
    if (PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS) return false;
    char a[kLogMaskTextSize + 64] = {};
    char b[400] = {};

    KwLogMaskText(r.head.logMask, a);
    Padded(Line(out).AppendText("LOG:"), a, 20).AppendText("ACT:");
    Padded(out, KwNoYesName(r.p7), 5).AppendNewline();
    PaddedNumber(Line(out).AppendText("mxps:"), r.p48, 19).AppendText("sesnum:");
    PaddedNumber(out, r.p9, 17).AppendText("udp-locport:").AppendUInt(r.p8).AppendNewline();
    cSrcAddrSel sel{};
    std::memcpy(&sel, r.p35, sizeof sel);
    FmtSrcAddrSel(sel, a, sizeof a);
    cIpQos qos{};
    std::memcpy(&qos, &r.p25, sizeof qos);
    FmtQos(&qos, b);
    Padded(Line(out).AppendText("SRCADD:"), a, 41).AppendText("TOS:").AppendText(b).AppendNewline();
    if (r.p16 == 0)
        std::snprintf(a, sizeof a, "*");
    else
        FmtIPv4Padded(r.p16, a);
    b[0] = '\0';
    ListGetResParamRef(port, 17, false, b, sizeof b);
    Padded(Line(out).AppendText("IPSRC:"), a, 18).AppendText("IPSRCLIST:").AppendText(b).AppendNewline();
    Padded(Line(out).AppendText("AUTH:"), CtiIaxAuthName(r.p18), 19).AppendText("REM-AUTH:");
    Padded(out, CtiIaxAuthName(r.p19), 15).AppendText("CTIP-TYPE:").AppendText(KwNetKindName(r.p29)).AppendNewline();
    PaddedNumber(Line(out).AppendText("LIFETIME:"), r.p10, 15).AppendText("REM-LIFETIME:");
    PaddedNumber(out, r.p11, 11).AppendText("NPOO-CT:").AppendText(KwNoYesSysName(r.p50)).AppendNewline();
    PaddedNumber(Line(out).AppendText("RETR-FREQ:"), r.p14, 14).AppendText("TRUNK:");
    Padded(out, KwNoYesName(r.p21), 18).AppendText("ROUTING:").AppendText(CtiIaxRoutingName(r.p26)).AppendNewline();
    PaddedNumber(Line(out).AppendText("RETR-EXCEED:"), r.p12, 12).AppendText("TRUNK-FREQ:");
    PaddedNumber(out, r.p22, 13).AppendText("DIALT:").AppendUInt(r.p28).AppendNewline();
    PaddedNumber(Line(out).AppendText("RETR-EXCEED-FAST:"), r.p13, 7).AppendText("TRUNK-TS:");
    Padded(out, KwNoYesName(r.p23), 15).AppendText("T302:");
    PaddedNumber(out, r.p27, 19).AppendNewline();
    PaddedNumber(Line(out).AppendText("PLAY-DTMF:"), r.p30, 14).AppendText("CHAN-FREQ:");
    PaddedNumber(out, r.p38, 14).AppendText("ROUTE-BY-SD:").AppendText(CtiIaxNoYesUserName(r.p43)).AppendNewline();
    PaddedNumber(Line(out).AppendText("PLAY-SILENCE:"), r.p31, 11).AppendText("DISC-AUDIO:");
    Padded(out, KwNoYesName(r.p46), 13).AppendText("PROVIDE-SG:").AppendText(CtiIaxNoYesUserName(r.p44)).AppendNewline();
    PaddedNumber(Line(out).AppendText("DETECT-DTMF:"), r.p32, 12).AppendText("CLIP-RULE:");
    Padded(out, KwPrivPubSysName(r.p47), 14).AppendText("CPO:").AppendText(KwNoYesName(r.p24)).AppendNewline();
    PaddedNumber(Line(out).AppendText("DETECT-SILENCE:"), r.p33, 9).AppendText("RG-IN:");
    Padded(out, KwDisableEnableSysName(r.p49), 18).AppendText("CPO-STATE:").AppendText(CtiIaxCpoStateName(r.p36));
    out.AppendNewline();
    // NETSTATS 0 is shown as NO, the reverse of SetIaxNetstats.
    if (r.p20 == 0)
        std::snprintf(a, sizeof a, "NO");
    else
        std::snprintf(a, sizeof a, "%u", static_cast<unsigned>(r.p20));
    Padded(Line(out).AppendText("NETSTATS:"), a, 15).AppendText("TRANSFER:");
    Padded(out, CtiIaxTransferName(r.p34), 15).AppendText("CPO-DROP:").AppendText(KwNoYesName(r.p37)).AppendNewline();
    // html is sized from p41 and reused for p42. FieldText's template requires both fields to have
    // the same length.
    char html[sizeof r.p41 + 1];
    FieldText(r.p41, html);
    Line(out).AppendText("HTML-IN:").AppendText(CliWrapText(html, 15, b, sizeof b)).AppendNewline();
    FieldText(r.p42, html);
    Line(out).AppendText("HTML-OUT:").AppendText(CliWrapText(html, 16, b, sizeof b)).AppendNewline();
    return false;
}
