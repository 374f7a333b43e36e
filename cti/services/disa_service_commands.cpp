// A, C and S DISA SERVICE: the service parameter parser and the calling-number
// and sub-service list steps, with their questions.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "cli/help_owners.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/list_name_lookup.h"
#include "common/values/value_keywords.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/disa_command_values.h"
#include "cti/services/disa_service.h"

namespace {

// Message codes passed to ReportMessage. kMsgProceed is reported again by DisaAnswer whenever a
// typed answer is neither Y nor N.
constexpr CliMessageCode kMsgProceed = 0;
constexpr CliMessageCode kMsgNotExecuted = 41;
constexpr CliMessageCode kMsgTableFull = 482;
constexpr CliMessageCode kMsgTableEmpty = 483;
constexpr CliMessageCode kMsgNotPresent = 484;
constexpr CliMessageCode kMsgExists = 485;
constexpr CliMessageCode kMsgCdiConflict = 486;
constexpr CliMessageCode kMsgDefaultCdi = 487;
constexpr CliMessageCode kMsgDefaultCgi = 488;
constexpr CliMessageCode kMsgDefaultDelete = 489;
constexpr CliMessageCode kMsgInvalidName = 503;

// Help identifiers handed to ParseStringArg by the ADD, CLEAR and SET commands respectively.
constexpr uint32_t kHelpAdd = 325;
constexpr uint32_t kHelpClear = 326;
constexpr uint32_t kHelpSet = 329;

// Values DisaAnswer writes into *answer. While it is kPending the caller returns DisaAnswer's own
// result unchanged and is re-entered on the next pass.
constexpr int kYes = 1;
constexpr int kNo = 0;
constexpr int kPending = -1;  // no answer yet: the pass result stands

// Steps of the list part of A and S DISA SERVICE.
enum : uint8_t { kStepClearCgi, kStepCgiList, kStepClearSub, kStepSubList, kStepEnd };

// MODE bits of the keywords.
constexpr uint8_t Bit(uint8_t mode) { return static_cast<uint8_t>(1u << mode); }
// 0x1F sets bits 0 to 4, so a rule built from kAll matches any service mode whose Bit lands in
// that range.
constexpr uint8_t kAll = 0x1F;
// Each mask is tested against Bit(service.mode). For example, kNotDataCb removes only the DATA-CB
// bit from kAll, so INTRO-STATE: and the INTRO message group are refused for a DATA-CB service.
constexpr uint8_t kNotDataCb = kAll & ~Bit(kDisaModeDataCb);
constexpr uint8_t kIntroDataCb = Bit(kDisaModeIntro) | Bit(kDisaModeDataCb);
constexpr uint8_t kDataCb = Bit(kDisaModeDataCb);
constexpr uint8_t kDisaAcd = Bit(kDisaModeDisa) | Bit(kDisaModeAcd);
constexpr uint8_t kDisaAcdApp = kDisaAcd | Bit(kDisaModeApp);
constexpr uint8_t kAcd = Bit(kDisaModeAcd);

// Selects the case of the conversion switch in DisaSetServiceParams. Cgi and SubService are never
// converted there: they only flag that the list steps must run.
enum class Conv : uint8_t {
    Descr, Mode, CdRes, IntroState, DiscCause, Routing, MaxCalls, Byte, PcOffer, Bc, YesNo, Cdo, Cgo,
    PortType, Permit, Cdi, Trfa, Message, Cgi, SubService,
};

// How a keyword of the service parameter table is taken: the MODEs in which it
// is available and the conversion of its value, row by row of that table.
struct cServiceRule {
    // A zero result of modes & Bit(service.mode) makes the keyword count as unknown for that
    // service.
    uint8_t modes;
    Conv conv;
};

// Row i describes row i of CliDisaServiceParamTable, because the parser indexes this array by the
// matched descriptor's position. The static_assert checks only the count, not the order. For
// example, row 23 (ACD-INTERVAL:) is {kAcd, Byte}, so that keyword is accepted only in ACD mode
// and is stored as one byte.
constexpr cServiceRule kServiceRules[] = {
    {kAll, Conv::Descr},
    {kAll, Conv::Mode},
    {kDataCb, Conv::CdRes},
    {kNotDataCb, Conv::IntroState},
    {kIntroDataCb, Conv::DiscCause},
    {kDisaAcd, Conv::Routing},
    {kAll, Conv::MaxCalls},
    {kDisaAcdApp, Conv::Byte},
    {kDisaAcd, Conv::PcOffer},
    {kDisaAcdApp, Conv::Bc},
    {kDisaAcd, Conv::YesNo},
    {kDisaAcd, Conv::Byte},
    {kDisaAcd, Conv::Byte},
    {kDisaAcd, Conv::Cdo},
    {kDisaAcd, Conv::Cdo},
    {kDisaAcd, Conv::Cdo},
    {kDisaAcdApp, Conv::Cgo},
    {kDisaAcd, Conv::PortType},
    {kDisaAcd, Conv::Cdo},
    {kDisaAcd, Conv::Cdo},
    {kDisaAcd, Conv::Permit},
    {kAll, Conv::Cdi},
    {kDisaAcd, Conv::YesNo},
    {kAcd, Conv::Byte},
    {kDisaAcdApp, Conv::Byte},
    {kDisaAcd, Conv::Byte},
    {kDisaAcd, Conv::Byte},
    {kDisaAcd, Conv::Byte},
    {kDisaAcd, Conv::YesNo},
    {kDisaAcd, Conv::YesNo},
    {kDisaAcd, Conv::YesNo},
    {kDisaAcd, Conv::YesNo},
    {kDisaAcd, Conv::Byte},
    {kAcd, Conv::Cdo},
    {kDisaAcd, Conv::Cdo},
    {kAcd, Conv::Trfa},
    {kNotDataCb, Conv::Message},  // the message groups, INTRO first
    {kDisaAcdApp, Conv::Message},
    {kDisaAcdApp, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcd, Conv::Message},
    {kDisaAcdApp, Conv::Message},
    {kAll, Conv::Cgi},
    {kDisaAcd, Conv::SubService},
};

// The table identifier carried by every descriptor of the two parameter tables below.
constexpr uint16_t kSvc = kDisaServiceTable;

}  // namespace

// The message groups played at the stages of a call. A name after "?" that
// selects one of them lists them all.
extern constexpr CliParamDesc CliDisaAnnouncementParamTable[] = {
    {"INTRO:", "Introduction message group [#, max 8 characters]", kSvc, 49, 0},
    {"WELCOME:", "Welcome message group [#, max 8 characters]", kSvc, 23, 0},
    {"INITDIAL:", "Initial dial message group [#, max 8 characters]", kSvc, 24, 0},
    {"AFTERPIN:", "After PIN message group [#, max 8 characters]", kSvc, 25, 0},
    {"LOOPDIAL:", "Loop dial message group [#, max 8 characters]", kSvc, 26, 0},
    {"IDENFAIL:", "Identification failure message group [#, max 8 characters]", kSvc, 27, 0},
    {"CALLNA:", "Call not allowed message group [#, max 8 characters]", kSvc, 28, 0},
    {"ALERT:", "Alert message group [#, max 8 characters]", kSvc, 29, 0},
    {"BUSY:", "Busy message group [#, max 8 characters]", kSvc, 30, 0},
    {"NOANSWER:", "No answer message group [#, max 8 characters]", kSvc, 31, 0},
    {"DISC:", "Disconnection message group [#, max 8 characters]", kSvc, 32, 0},
    {"HOLD:", "Hold message group [#, max 8 characters]", kSvc, 33, 0},
    {"BYE:", "Bye message group [#, max 8 characters]", kSvc, 34, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// In the order of matching: the first keyword that is a prefix wins.
extern const CliParamDesc CliDisaServiceParamTable[] = {
    {"DESCR:",
     "DISA service description.\r\n"
     "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     kSvc, 4, 0},
    {"MODE:", "DISA service mode [DISA, INTRO, ACD, DATA-CB, APP]", kSvc, 47, 0},
    {"CD-RES:", "Resource called by a DATA-CB service [NONE, Ip-n, X25-n]", kSvc, 51, 0},
    {"INTRO-STATE:", "INTRO message played during call request or alert [CREQ, ALERT]", kSvc, 48, 0},
    {"DISC-CAUSE:", "Causes used to close the incoming call [xx,yy hexadecimal]", kSvc, 50, 0},
    {"ROUTING:", "Routing of the dialled number [PREFIX, EN-BLOC]", kSvc, 18, 0},
    {"MAX-CALLS:", "Maximum number of simultaneous calls [0..255, NOMAX]", kSvc, 7, 0},
    {"CONN-DELAY:", "Connection delay [0..60 s]", kSvc, 9, 0},
    {"PC-OFFER:", "Precedence level of the outgoing call [*, 0..4] (0 highest)", kSvc, 52, 0},
    {"BC:", "Bearer capability of the outgoing call [AUTO, Speech, 3.1khz]", kSvc, 10, 0},
    {"CB:", "Call Back [NO, YES]", kSvc, 39, 0},
    {"CB-DELAY:", "Call Back delay [0..60 s]", kSvc, 40, 0},
    {"CB-NRTY:", "Number of Call Back attempts [1..5]", kSvc, 41, 0},
    {"CB-UNK-CDO:", "Call Back number for an UNKNOWN calling number (E.g. 'CGI')", kSvc, 42, 0},
    {"CB-NAT-CDO:", "Call Back number for a NATIONAL calling number (E.g. 0'CGI')", kSvc, 43, 0},
    {"CB-INT-CDO:", "Call Back number for an INTERNATIONAL calling number (E.g. 00'CGI')", kSvc, 44, 0},
    {"CB-CGO:", "Calling number used for the Call Back", kSvc, 46, 0},
    {"CTIP-TYPE-O:", "CTIP type of outgoing calls [*, USER, NET-PRIVATE, NET-PUBLIC, SYS]", kSvc, 45, 0},
    {"AUTO-CDO:", "Number called automatically", kSvc, 35, 0},
    {"TOUT-CDO:", "Number called after the INITDIAL or LOOPDIAL timeout", kSvc, 36, 0},
    {"PERMIT:", "Permitted called numbers or prefixes [*, #, number, 'list']", kSvc, 8, 0},
    {"CDI:", "Called number for the pre-identification [DISABLED, number]", kSvc, 5, 0},
    {"TRANSFER:", "Call transfer after the outgoing call is established [NO, YES]", kSvc, 11, 0},
    {"ACD-INTERVAL:", "Interval of call attempts on exit from active state [5..60 s]", kSvc, 38, 0},
    {"DIAL-TOUT:", "Timeout for the first digit [5..120 s]", kSvc, 19, 0},
    {"PIN-TOUT:", "Timeout to enter the PIN [1..60 s]", kSvc, 20, 0},
    {"NUM-TOUT:", "Timeout to enter the number [1..60 s]", kSvc, 21, 0},
    {"BUSYDISC:", "Duration of the busy and disconnect tones [2..10 s]", kSvc, 22, 0},
    {"LOOP-BUSY:", "Loop again after a busy call (cause 0x91) [NO, YES]", kSvc, 13, 0},
    {"LOOP-NOANSWER:", "Loop again after a call not answered (cause 0x93) [NO, YES]", kSvc, 14, 0},
    {"LOOP-DENIED:", "Loop again after a call denied for the user [NO, YES]", kSvc, 15, 0},
    {"LOOP-OTHER:", "Loop again after a call failed otherwise [NO, YES]", kSvc, 17, 0},
    {"MAX-LOOPS:", "Maximum number of loops [0..99]", kSvc, 12, 0},
    {"MAX-LOOPS-CDO:", "Number called when MAX-LOOPS is reached", kSvc, 54, 0},
    {"END-CDO:", "Number called after the outgoing call and the BYE message", kSvc, 55, 0},
    {"TRFA:", "Traffic analysis statistics [NO, NORMAL, USER-QUEUES]", kSvc, 37, 0},
    CliDisaAnnouncementParamTable[0],
    CliDisaAnnouncementParamTable[1],
    CliDisaAnnouncementParamTable[2],
    CliDisaAnnouncementParamTable[3],
    CliDisaAnnouncementParamTable[4],
    CliDisaAnnouncementParamTable[5],
    CliDisaAnnouncementParamTable[6],
    CliDisaAnnouncementParamTable[7],
    CliDisaAnnouncementParamTable[8],
    CliDisaAnnouncementParamTable[9],
    CliDisaAnnouncementParamTable[10],
    CliDisaAnnouncementParamTable[11],
    CliDisaAnnouncementParamTable[12],
    {"CGI:",
     "Calling numbers for the pre-identification [#, num[,num...]]\r\n"
     "           A number preceded by '-' is deleted, by '+' or nothing added.",
     0, 0, 0},
    {"SUB-SERVICE:",
     "Sub-services [#, num:name[,num:name...]]\r\n"
     "           An item preceded by '-' is deleted, by '+' or nothing added.",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The +1 accounts for the null terminator of CliDisaServiceParamTable. Adding a keyword to one
// table but not to kServiceRules stops the build.
static_assert(std::size(kServiceRules) + 1 == std::size(CliDisaServiceParamTable));

namespace {

// Store results that count as success: 0 and the codes 21, 171 and 172. The parser keeps 171 or
// 172 from a MODE: store to decide the MAX-LOOPS warning after its loop.
bool Succeeded(int code) { return code == 0 || code == 21 || code == 171 || code == 172; }

// A -CDO number: "#" digits are stored as empty digits.
int ParseCdo(const char* text, cPartyNumber* number) {
    // An empty value is refused before parsing. A value whose digits come out as "#" is then
    // stored with its digit buffer zeroed.
    if (text[0] == '\0') return CFG_INVALID_VALUE;
    number->InitAny();
    const int r = number->ParseAlt(text, false, 20, nullptr);
    if (r != 0) return r;
    // The whole digits array is zeroed, not just its first byte, so the stored number carries no
    // stale bytes.
    if (std::strcmp(number->digits, "#") == 0) std::memset(number->digits, 0, sizeof number->digits);
    return 0;
}

int ParseDiscCause(const char* text, uint8_t* cause) {
    unsigned a = 0, b = 0;
    int used = 0;
    // Exactly two hex fields of at most two digits each, separated by a comma, are required. %n
    // records where scanning stopped, so trailing text fails. For example, "10,1F" gives cause
    // {0x10, 0x1F}, while "10,1F,2" and "10,1F " are rejected.
    if (std::sscanf(text, "%2X,%2X%n", &a, &b, &used) != 2 || text[used] != '\0') return CFG_INVALID_VALUE;
    cause[0] = static_cast<uint8_t>(a);
    cause[1] = static_cast<uint8_t>(b);
    return 0;
}

// Unquoted text of at most max characters; 16 when longer.
int ParseText(const char* text, char* buffer, uint32_t size, uint32_t max) {
    char work[CLI_TOKEN_SIZE] = {};
    TxtUnquote(text, work, sizeof work);
    // The length is counted after the quotes are removed, so "\"a b\"" counts as 3 characters
    // against max.
    if (std::strlen(work) > max) return CFG_INVALID_LENGTH;
    // The whole target is zeroed first, so a value shorter than the stored field length is padded
    // with zero bytes.
    std::memset(buffer, 0, size);
    std::memcpy(buffer, work, std::strlen(work));
    return 0;
}

// Callers ignore the returned pointer and read the buffer they passed.
const char* NumberText(const cPartyNumber& number, char* buffer, uint32_t size) {
    return number.FormatBounded(buffer, size);
}

}  // namespace

// Applies the tokens from cursor onward to one service row, in order, storing each as soon as it
// converts. The first failure reports a message and returns its result, and tokens stored before
// it stay stored. CGI: and SUB-SERVICE: store nothing here and only set *listTokens. Every other
// matched keyword sets *changed before its value is checked. On success cursor ends at tokenCount.
CliResult CCliSession::DisaSetServiceParams(uint32_t row, bool* listTokens, bool* changed) {
    int lastMode = 0;
    // cursor is session state, so after an early return it still indexes the token that failed.
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        cDisaService service{};
        // The record is re-read for every token. A MODE: stored earlier in the same line therefore
        // changes which later keywords are allowed. For example, in "MODE:ACD ACD-INTERVAL:10" the
        // second token passes because ACD is already stored.
        CtiDisaServiceGetRecord(row, &service, sizeof service);
        // A stored mode above kDisaModeApp maps to no bit, so every keyword is refused as unknown.
        const uint8_t modeBit = service.mode <= kDisaModeApp ? Bit(service.mode) : 0;
        const char* value = nullptr;
        const CliParamDesc* param = DisaMatchParam(CliDisaServiceParamTable, token, &value);
        if (!param) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        // The pointer difference is the descriptor's index in its table, which selects the rule in
        // the same row.
        const cServiceRule* kw = &kServiceRules[param - CliDisaServiceParamTable];
        // A keyword unavailable in the current mode gets the same unknown-parameter message as a
        // keyword that did not match at all.
        if (!(kw->modes & modeBit)) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const bool isDefault = CtiDisaIsDefaultService(row);
        // On the default service "CGI:#" is reported as an unknown parameter, and any other CGI:
        // value gets kMsgDefaultCgi. On other services the value is left for DisaFindListSteps,
        // which scans the tokens again.
        if (kw->conv == Conv::Cgi) {
            if (isDefault)
                return TxtEqualNoCase(token, "CGI:#") ? ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token)
                                                       : ReportMessage(kMsgDefaultCgi);
            *listTokens = true;
            continue;
        }
        if (kw->conv == Conv::SubService) {
            *listTokens = true;
            continue;
        }
        *changed = true;

        // One scratch value serves every conversion. It is zeroed so that bytes past the converted
        // value, up to the length handed to the store, are zero.
        union {
            char text[CLI_TOKEN_SIZE];
            uint8_t byte;
            uint16_t word;
            uint8_t cause[2];
            cPartyNumber number;
            cPartyNumberFull full;
            cNumberOrList numberOrList;
            cResourceRef resource;
        } v;
        std::memset(&v, 0, sizeof v);
        // The default of 1 byte fits the single-byte conversions. Every wider case sets its own
        // length.
        uint32_t length = 1;
        int r = 0;
        switch (kw->conv) {
        case Conv::Descr:
            r = ParseText(value, v.text, sizeof v.text, 70);
            // DESCR: stores the full size of the descr field, and ParseText has already
            // zero-padded it.
            length = sizeof service.descr;
            break;
        case Conv::Message:
            r = ParseText(value, v.text, sizeof v.text, 8);
            // 9 bytes are the 8-character maximum plus one zero byte that ParseText's memset
            // guarantees.
            length = 9;
            break;
        case Conv::Mode: r = DisaParseMode(value, &v.byte); break;
        case Conv::IntroState: r = DisaParseIntroState(value, &v.byte); break;
        case Conv::Routing: r = DisaParseRouting(value, &v.byte); break;
        case Conv::PcOffer: r = DisaParsePcOffer(value, &v.byte); break;
        case Conv::Bc: r = DisaParseBc(value, &v.byte); break;
        case Conv::Trfa: r = DisaParseTrfa(value, &v.byte); break;
        case Conv::PortType: r = KwParseNetKind(value, &v.byte); break;
        case Conv::YesNo: r = DisaParseNoYesWord(value, &v.byte); break;
        // ValParseU8 reports failure as false, which is turned into CFG_INVALID_VALUE.
        case Conv::Byte: r = ValParseU8(value, &v.byte) ? 0 : CFG_INVALID_VALUE; break;
        case Conv::MaxCalls:
            r = DisaParseMaxCalls(value, &v.word);
            length = 2;
            break;
        case Conv::DiscCause:
            r = ParseDiscCause(value, v.cause);
            length = 2;
            break;
        case Conv::CdRes:
            length = sizeof v.resource;
            // NONE clears the reference. Any other value must be a resource name whose number part
            // is not 0; a number of 0 is turned into CFG_OUT_OF_RANGE.
            if (TxtEqualNoCase(value, "NONE")) {
                v.resource.Clear();
            } else {
                uint16_t type = 0;
                int32_t number = 0;
                r = ResParseName(value, &type, &number, false);
                if (r == 0 && number == 0) r = CFG_OUT_OF_RANGE;
                // The parsed number is narrowed to 16 bits for the reference.
                if (r == 0) v.resource.Set(type, static_cast<uint16_t>(number));
            }
            break;
        case Conv::Cdo:
            r = ParseCdo(value, &v.number);
            length = sizeof v.number;
            break;
        case Conv::Cgo:
            length = sizeof v.full;
            // An empty CB-CGO: value is refused. Unlike ParseCdo, the parsed number is stored as
            // ParseAlt leaves it, without the "#" handling.
            if (value[0] == '\0') {
                r = CFG_INVALID_VALUE;
            } else {
                v.full.Init();
                r = v.full.ParseAlt(value, false, 20, nullptr);
            }
            break;
        case Conv::Permit:
            r = DisaParseNumberOrList(value, &v.numberOrList);
            length = sizeof v.numberOrList;
            break;
        case Conv::Cdi:
            // CDI: on the default service is refused before conversion. Tokens earlier in the same
            // line are already stored.
            if (isDefault) return ReportMessage(kMsgDefaultCdi);
            length = sizeof v.numberOrList;
            if (value[0] == '\0') r = CFG_INVALID_VALUE;
            else if (TxtEqualNoCase(value, "DISABLED")) v.numberOrList.InitAny();
            else r = DisaParseNumber(value, &v.numberOrList);
            break;
        default: break;
        }
        // The store runs only when the conversion succeeded. length is passed by address together
        // with the parameter id from the descriptor.
        if (r == 0) r = CtiDisaServiceSetParam(row, param->paramId, &v, &length);
        // Only the last successful MODE: token counts, so with two MODE: tokens in one line only
        // the later one decides the warning.
        if (kw->conv == Conv::Mode && Succeeded(r)) lastMode = r;
        // On a CDI conflict, v.text is cut at kDisaNameMax characters and passed with
        // kMsgCdiConflict instead of the generic store-result report.
        if (kw->conv == Conv::Cdi && r == CFG_CONFLICTING_VALUE) {
            v.text[kDisaNameMax] = '\0';
            return ReportMessage(kMsgCdiConflict, v.text);
        }
        // Any other failure ends the pass, and tokens stored before it remain in the row.
        if (!Succeeded(r)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    cDisaService service{};
    CtiDisaServiceGetRecord(row, &service, sizeof service);
    // Both the kept MODE: result and the stored value must match. For example, "MODE:ACD"
    // returning 171 with maxLoops now 99 prints the ACD warning. A later "MAX-LOOPS:5" in the same
    // line suppresses it, because maxLoops is then 5.
    if (lastMode == 171 && service.maxLoops == 99)
        out.AppendText("\r\n\r\nWARNING: 'MAX-LOOPS' PARAMETER RE-SET TO 99 (DEFAULT VALUE FOR MODE:ACD)");
    else if (lastMode == 172 && service.maxLoops == 0)
        out.AppendText("\r\n\r\nWARNING: 'MAX-LOOPS' PARAMETER RE-SET TO 0 (DEFAULT VALUE FOR MODE:DISA)");
    // Returns 0 even when a warning was appended. The callers see the text in out and add COMMAND
    // EXECUTED themselves.
    return 0;
}

// Writes and commits the question, then sets subPos to 1 so the next pass of self is the empty one
// before the typed line. It also resets the retry count that DisaAnswer uses.
CliResult CCliSession::DisaAsk(Handler self, const char* text) {
    out.AppendText(text);
    CommitOutput();
    state.subPos = 1;
    disaCmd.repeat = 0;
    return WaitAnswer(self);
}

// Reads a Y/N answer in two passes. With subPos 1 it moves to 2 and waits for a typed line. With
// subPos 2 it reads the answer. An unrecognised answer re-asks with kMsgProceed and returns to
// subPos 1.
CliResult CCliSession::DisaAnswer(Handler self, int* answer) {
    *answer = kPending;
    if (state.subPos == 1) {
        state.subPos = 2;
        return AwaitTypedLine(self);
    }
    // After three other answers the next one counts as N.
    const bool yes = disaCmd.repeat < 3 && IsYesAnswer(false);
    if (yes || IsNoAnswer(false) || disaCmd.repeat >= 3) {
        // subPos goes back to 0 so the caller's next use of DisaAsk or DisaAnswer starts a fresh
        // question.
        state.subPos = 0;
        *answer = yes ? kYes : kNo;
        // The question and any retries are dropped from out, so only the caller's result text
        // follows.
        out.Clear();
        return 0;
    }
    state.subPos = 1;
    ++disaCmd.repeat;
    ReportMessage(kMsgProceed);
    return WaitAnswer(self);
}

// Begins the list steps after the parser: the tokens from the cursor are
// searched once for the CGI: and SUB-SERVICE: words.
void CCliSession::DisaFindListSteps(uint32_t from) {
    cDisaCommand& c = disaCmd;
    // Two scans over the same tokens. The first sets the clear flags for "CGI:#" and
    // "SUB-SERVICE:#". The second copies the first value of each keyword, but only when its clear
    // flag is off. For example, "CGI:#" with "CGI:123" gives clearCgi true and no pending CGI
    // list. "CGI:1 CGI:2" keeps only "1".
    c.clearCgi = c.clearSub = false;
    c.cgiList[0] = c.subList[0] = '\0';
    bool cgi = false, sub = false;
    for (uint32_t i = from; i < tokenCount; ++i) {
        const char* t = Token(i);
        if (TxtEqualNoCase(t, "CGI:#")) {
            c.clearCgi = true;
        } else if (TxtEqualNoCase(t, "SUB-SERVICE:#")) {
            c.clearSub = true;
        }
    }
    for (uint32_t i = from; i < tokenCount; ++i) {
        const char* t = Token(i);
        const char* v = nullptr;
        if (!c.clearCgi && !cgi && (v = DisaAfterKeyword(t, "CGI:"))) {
            // snprintf truncates a value longer than the list buffer and always terminates it.
            std::snprintf(c.cgiList, sizeof c.cgiList, "%s", v);
            cgi = true;
        } else if (!c.clearSub && !sub && (v = DisaAfterKeyword(t, "SUB-SERVICE:"))) {
            std::snprintf(c.subList, sizeof c.subList, "%s", v);
            sub = true;
        }
    }
    if (!cgi) c.cgiList[0] = '\0';
    // Starts DisaServiceListSteps at the CGI clear step with item position 0. started false makes
    // its first pass keep the parser's output in out.
    c.step = kStepClearCgi;
    c.subPos = 0;
    c.done = false;
    c.cgiPending = cgi;
    c.subPending = sub;
    c.started = false;
}

// Creates the named row, then applies the remaining tokens through DisaSetServiceParams. If that
// fails, the new row is deleted and the table's saved modified/refreshed flags are put back. The
// list steps run last and may continue over several passes.
CliResult CCliSession::CmdAddDisaService(const CliNode*) {
    // Moves cursor back one token (never below 0) before the SERVICE: argument is parsed. token is
    // that token and is used in later store-result messages.
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    // Clears list state, changed and done left by any earlier DISA command.
    disaCmd = {};
    if (const CliResult r = ParseStringArg("SERVICE:", disaCmd.name, sizeof disaCmd.name, kHelpAdd, true, true))
        return r;
    if (disaCmd.name[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (!TabExists(kDisaServiceTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    // The row count is checked before adding, so a full table gives kMsgTableFull rather than a
    // store error.
    if (TabRowCount(kDisaServiceTable) >= kDisaServiceMax) return ReportMessage(kMsgTableFull);
    uint8_t modified = 0, refreshed = 0;
    // The flags are saved before the add so that a failed parameter pass can restore them with
    // TabRestoreModified.
    TabSaveModified(kDisaServiceTable, &modified, &refreshed);
    uint32_t row = 0;
    const CfgError added = CtiDisaAddService(disaCmd.name, &row);
    if (added == CFG_OUT_OF_RANGE) return ReportMessage(kMsgInvalidName, disaCmd.name);
    // The add result 60 is reported as kMsgExists.
    if (added == 60) return ReportMessage(kMsgExists);
    if (added != CFG_SUCCESS) return ReportStoreResult(added, token);
    // With no tokens after the name, only the row is created.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    out.Clear();
    // The parser leaves cursor at tokenCount, so the list scan needs the saved position of the
    // first parameter token.
    const uint32_t first = cursor;
    bool listTokens = false;
    if (const CliResult r = DisaSetServiceParams(row, &listTokens, &disaCmd.changed)) {
        const CfgError deleted = CtiDisaDeleteService(disaCmd.name);
        if (deleted != CFG_SUCCESS) ReportStoreResult(deleted, token);
        TabRestoreModified(kDisaServiceTable, modified, refreshed);
        return r;
    }
    disaCmd.row = row;
    // The list steps run only after every scalar parameter is stored. They may ask questions and
    // return before the command completes.
    if (listTokens) {
        DisaFindListSteps(first);
        return DisaServiceListSteps(nullptr);
    }
    // out is non-empty only when the parser appended text, such as the MAX-LOOPS warning, which
    // then precedes COMMAND EXECUTED.
    if (out.GetLength() > 0) {
        out.AppendText("\r\nCOMMAND EXECUTED\r\n");
        return FinishOutput(out);
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Same flow as ADD against an existing row, but nothing is undone: on a parser failure the tokens
// stored before it remain.
CliResult CCliSession::CmdSetDisaService(const CliNode*) {
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    disaCmd = {};
    if (const CliResult r = ParseStringArg("SERVICE:", disaCmd.name, sizeof disaCmd.name, kHelpSet, true, true))
        return r;
    if (disaCmd.name[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (!TabExists(kDisaServiceTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    // An empty table is reported before a missing parameter list.
    if (TabRowCount(kDisaServiceTable) == 0) return ReportMessage(kMsgTableEmpty);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t row = 0;
    const CfgError found = CtiDisaFindService(disaCmd.name, &row);
    // The find result 59 is reported as kMsgNotPresent with the name.
    if (found == 59) return ReportMessage(kMsgNotPresent, disaCmd.name);
    if (found != CFG_SUCCESS) return ReportStoreResult(found, token);
    out.Clear();
    const uint32_t first = cursor;
    bool listTokens = false;
    if (const CliResult r = DisaSetServiceParams(row, &listTokens, &disaCmd.changed)) return r;
    disaCmd.row = row;
    if (listTokens) {
        DisaFindListSteps(first);
        return DisaServiceListSteps(nullptr);
    }
    if (out.GetLength() > 0) {
        out.AppendText("\r\nCOMMAND EXECUTED\r\n");
        return FinishOutput(out);
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdClearDisaService(const CliNode*) {
    if (state.subPos != 0) {
        int answer = kPending;
        const CliResult pass = DisaAnswer(&CCliSession::CmdClearDisaService, &answer);
        if (answer == kPending) return pass;
        // Anything but kYes, including the forced N after three unrecognised answers, leaves the
        // service in place.
        if (answer != kYes) return ReportMessage(kMsgNotExecuted);
        const CfgError deleted = CtiDisaDeleteService(disaCmd.name);
        if (deleted != CFG_SUCCESS) return ReportStoreResult(deleted, disaCmd.name);
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    }
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    disaCmd = {};
    if (const CliResult r = ParseStringArg("SERVICE:", disaCmd.name, sizeof disaCmd.name, kHelpClear, false, true))
        return r;
    if (disaCmd.name[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (!TabExists(kDisaServiceTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (TabRowCount(kDisaServiceTable) == 0) return ReportMessage(kMsgTableEmpty);
    uint32_t row = 0;
    const CfgError found = CtiDisaFindService(disaCmd.name, &row);
    // Unlike SET, every find failure is reported as not present.
    if (found != CFG_SUCCESS) return ReportMessage(kMsgNotPresent, disaCmd.name);
    // The default service cannot be deleted; no question is asked.
    if (CtiDisaIsDefaultService(row)) return ReportMessage(kMsgDefaultDelete);
    out.Clear();
    out.AppendText("\r\n\r\nYOU ASKED TO DELETE DISA 'SERVICE:").AppendText(disaCmd.name).AppendText("'.\r\n");
    return DisaAsk(&CCliSession::CmdClearDisaService, "PROCEED (N/Y)?");
}

// Runs the CGI clear, CGI list, SUB-SERVICE clear and SUB-SERVICE list steps in order, keeping
// progress in disaCmd. A step that asks a question or emits a page returns, and the next pass
// re-enters here at the same step.
CliResult CCliSession::DisaServiceListSteps(const CliNode*) {
    cDisaCommand& c = disaCmd;
    // A later pass that is not answering a question drops the previous pass's text. The first pass
    // keeps what the parser wrote.
    if (c.started && state.subPos == 0) out.Clear();
    c.started = true;
    for (;;) {
        cDisaService service{};
        // The record is re-read each loop, so a count changed by an earlier step is seen.
        CtiDisaServiceGetRecord(c.row, &service, sizeof service);
        switch (c.step) {
        case kStepClearCgi:
            // Nothing to ask when "#" was not given or no calling numbers exist. "CGI:#" on an
            // empty list still sets done, so COMMAND EXECUTED is shown.
            if (!c.clearCgi || service.callingCount == 0) {
                if (c.clearCgi) c.done = true;
                c.step = kStepCgiList;
                break;
            }
            // subPos 0 means no question is open yet for this step.
            if (state.subPos == 0)
                return DisaAsk(&CCliSession::DisaServiceListSteps,
                               "SETTING 'CGI:#', ALL CALLING NUMBERS ASSIGNED TO THE SERVICE\r\n"
                               "WILL BE DELETED. DO YOU WANT TO PROCEED ANYWAY (N/Y)?");
            {
                int answer = kPending;
                const CliResult pass = DisaAnswer(&CCliSession::DisaServiceListSteps, &answer);
                if (answer == kPending) return pass;
                if (answer == kYes) {
                    const CfgError r = CtiDisaServiceClearCgis(c.row);
                    if (r != CFG_SUCCESS) return ReportStoreResult(r, "CGI:#");
                    c.done = true;
                } else {
                    out.AppendText("\r\n\r\n'CGI' NOT SET TO '#'");
                }
            }
            c.step = kStepCgiList;
            break;
        case kStepCgiList:
            if (!c.cgiPending) {
                c.step = kStepClearSub;
                break;
            }
            // A failing item returns a page. c.subPos is already past that item, so the next pass
            // re-enters this step and continues with the following one.
            if (const CliResult r = DisaServiceCgiList()) return r;
            c.step = kStepClearSub;
            // Resets the item position so the SUB-SERVICE list is read from its start.
            c.subPos = 0;
            break;
        case kStepClearSub:
        case kStepSubList: {
            const bool clear = c.step == kStepClearSub;
            if (clear ? !c.clearSub : !c.subPending) {
                c.step = clear ? kStepSubList : kStepEnd;
                break;
            }
            // A mode without sub-services refuses either sub-service step as an unknown
            // SUB-SERVICE: parameter.
            if (!CtiDisaModeHasSubServices(service.mode))
                return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, "SUB-SERVICE:");
            if (!clear) {
                // The empty pass after a question: the next typed line is the answer.
                if (state.subPos == 1) {
                    state.subPos = 2;
                    return AwaitTypedLine(&CCliSession::DisaServiceListSteps);
                }
                // After the move to subPos 2 above, DisaServiceSubServiceList takes its answer
                // branch for the pending '-' item.
                if (const CliResult r = DisaServiceSubServiceList()) return r;
                c.step = kStepEnd;
                break;
            }
            // Nothing to delete still counts as done.
            if (!CtiDisaServiceHasSubServices(c.row)) {
                c.done = true;
                c.step = kStepSubList;
                break;
            }
            if (state.subPos == 0)
                return DisaAsk(&CCliSession::DisaServiceListSteps,
                               "SETTING 'SUB-SERVICE:#', ALL SUB-SERVICES ASSIGNED TO THE SERVICE\r\n"
                               "WILL BE DELETED. DO YOU WANT TO PROCEED ANYWAY (N/Y)?");
            int answer = kPending;
            const CliResult pass = DisaAnswer(&CCliSession::DisaServiceListSteps, &answer);
            if (answer == kPending) return pass;
            if (answer == kYes) {
                const CfgError r = CtiDisaServiceClearSubServices(c.row);
                if (r != CFG_SUCCESS) return ReportStoreResult(r, "SUB-SERVICE:#");
                c.done = true;
            } else {
                out.AppendText("\r\n\r\n'SUB-SERVICE' NOT SET TO '#'");
            }
            c.step = kStepSubList;
            // Item position reset for the SUB-SERVICE list step that follows.
            c.subPos = 0;
            break;
        }
        default:
            // kStepEnd. ReportMessage formats the closing message into the output buffer. It is
            // copied out and then joined after the kept lines.
            if (c.changed || c.done) {
                // The lines written so far stay before the closing message.
                CommitOutput();
                // A missing output buffer or length is treated as empty text.
                const std::string kept(outBuffer ? outBuffer : "", outLength ? *outLength : 0);
                ReportMessage(CLI_MSG_COMMAND_EXECUTED);
                const std::string message(outBuffer ? outBuffer : "", outLength ? *outLength : 0);
                out.Clear();
                out.AppendBytes(kept.data(), static_cast<uint32_t>(kept.size()))
                    .AppendBytes(message.data(), static_cast<uint32_t>(message.size()));
                return FinishOutput(out);
            }
            // Nothing applied: the item lines stand alone.
            out.AppendNewline();
            return FinishOutput(out);
        }
    }
}

// Adds or deletes (for a '-' item) each CGI item of cgiList, continuing from c.subPos. Successes
// set done and move on. The first failure writes one message, commits it and returns MoreOutput
// back into the list steps. Returns 0 when the items are exhausted.
CliResult CCliSession::DisaServiceCgiList() {
    cDisaCommand& c = disaCmd;
    // A list that DisaListHasItems refuses is reported as out of range for CGI:.
    if (!DisaListHasItems(c.cgiList)) return ReportStoreResult(CFG_OUT_OF_RANGE, "CGI:");
    char item[CLI_TOKEN_SIZE] = {};
    char sign = 0;
    while (DisaNextItem(c.cgiList, &c.subPos, item, sizeof item, &sign)) {
        cPartyNumber number{};
        number.InitAny();
        int r = 0;
        // An empty item is out of range. A bare "#", or a number that parses to "#", is an invalid
        // value, since "#" is accepted only as the whole value "CGI:#".
        if (item[0] == '\0') r = CFG_OUT_OF_RANGE;
        else if (std::strcmp(item, "#") == 0) r = CFG_INVALID_VALUE;
        else if ((r = number.Parse(item, false, 20, nullptr)) == 0 && std::strcmp(number.digits, "#") == 0)
            r = CFG_INVALID_VALUE;
        uint32_t held = 0;
        // parsed decides whether the message shows the formatted number or, in the final case, the
        // raw item.
        bool parsed = r == 0;
        if (r == 0)
            r = sign == '-' ? CtiDisaServiceDeleteCgi(c.row, &number) : CtiDisaServiceAddCgi(c.row, &number, &held);
        if (r == 0) {
            c.done = true;
            continue;
        }
        char text[48] = {};
        char other[48] = {};
        if (parsed) NumberText(number, text, sizeof text);
        cDisaCallingNumber existing{};
        // Only the two conflict results read the held calling-number row, to show the number it
        // conflicts with.
        if (r == CFG_CONFLICTING_VALUE || r == 162) {
            CtiDisaCgiGetRecord(held, &existing, sizeof existing);
            NumberText(existing.number, other, sizeof other);
        }
        out.AppendText("\r\n\r\n");
        if (r == CFG_CONFLICTING_VALUE) {
            out.AppendText("CONFLICTING VALUE. CGI '").AppendText(text).AppendText("' CONFLICTS WITH CGI '")
                .AppendText(other).AppendText("' ALREADY PRESENT");
        } else if (r == CFG_TABLE_FULL) {
            out.AppendText("DISA CGIs TABLE IS FULL (MAX 2000 CALLING NUMBERs)");
        } else if (r == 60) {
            out.AppendText("CGI '").AppendText(text).AppendText("' ALREADY PRESENT");
        } else if (r == 162) {
            char owner[kDisaNameMax + 8] = {};
            CtiDisaServiceNameById(existing.ownerId, owner, sizeof owner);
            out.AppendText("CONFLICTING VALUE. CGI '").AppendText(text).AppendText("' CONFLICTS WITH CGI '")
                .AppendText(other).AppendText("' OF SERVICE:").AppendText(owner);
        } else if (r == 163) {
            out.AppendText("CGI '").AppendText(text).AppendText("' NOT PRESENT");
        } else {
            // Any result not named above reports the raw item text.
            out.AppendText("INVALID VALUE CGI '").AppendText(item).AppendText("'");
        }
        CommitOutput();
        return MoreOutput(&CCliSession::DisaServiceListSteps);
    }
    return 0;
}

// Has two modes. With subPos not 0 it is answering the confirmation for a '-' item; otherwise it
// walks the remaining items. A '-' item that exists is not deleted at once: the question is asked,
// and the answer branch re-parses c.item on the next pass to get its name and number.
CliResult CCliSession::DisaServiceSubServiceList() {
    cDisaCommand& c = disaCmd;
    if (!DisaListHasItems(c.subList)) return ReportStoreResult(CFG_OUT_OF_RANGE, "SUB-SERVICE:");
    // An answer to the question for a '-' item.
    if (state.subPos != 0) {
        cNumberOrList number{};
        char name[kDisaNameMax + 1] = {};
        DisaParseSubServiceItem(c.item, &number, name, sizeof name);
        int answer = kPending;
        const CliResult pass = DisaAnswer(&CCliSession::DisaServiceListSteps, &answer);
        if (answer == kPending) return pass;
        if (answer == kYes) {
            const CfgError r = CtiDisaServiceDeleteSubService(c.row, name, &number);
            // The store failure is reported with the item text kept in c.item.
            if (r != CFG_SUCCESS) return ReportStoreResult(r, c.item);
            c.done = true;
            out.AppendText("\r\n\r\nSUB-SERVICE '").AppendText(name).AppendText("' DELETED");
        } else {
            out.AppendText("\r\n\r\nSUB-SERVICE '").AppendText(name).AppendText("' NOT DELETED");
        }
        CommitOutput();
        // After the result line the next pass continues the item loop from c.subPos.
        return MoreOutput(&CCliSession::DisaServiceListSteps);
    }
    char sign = 0;
    // c.item lives in disaCmd rather than on the stack, so the item survives the pass that asks
    // the question.
    while (DisaNextItem(c.subList, &c.subPos, c.item, sizeof c.item, &sign)) {
        cNumberOrList number{};
        char name[kDisaNameMax + 1] = {};
        int r = DisaParseSubServiceItem(c.item, &number, name, sizeof name);
        uint32_t held = 0;
        // Deleting an item that is not present sets 59, which gives NOT PRESENT without a
        // question.
        if (r == 0 && sign == '-') {
            if (!CtiDisaServiceHasSubService(c.row, name, &number)) {
                r = 59;
            } else {
                out.AppendText("\r\n\r\nYOU ARE GOING TO DELETE SUB-SERVICE '").AppendText(c.item)
                    .AppendText("'.\r\n");
                return DisaAsk(&CCliSession::DisaServiceListSteps, "DO YOU WANT TO PROCEED (N/Y)?");
            }
        } else if (r == 0) {
            // Presence is tested first, so a duplicate gives 60 without calling the add.
            r = CtiDisaServiceHasSubService(c.row, name, &number) ? 60
                                                                   : CtiDisaServiceAddSubService(c.row, name, &number,
                                                                                                 &held);
        }
        if (r == 0) {
            c.done = true;
            continue;
        }
        char existing[kDisaSubServiceTextSize] = {};
        // Only results 177 and 180 read the sub-service row returned in held, to name the entry
        // already in use.
        if (r == 177 || r == 180) {
            cDisaSubService held_row{};
            CtiDisaSubServiceGetRecord(held, &held_row, sizeof held_row);
            DisaSubServiceText(&held_row, existing, sizeof existing);
        }
        out.AppendText("\r\n\r\n");
        const char* item = c.item;
        // Results 19 and 181 both print the full-table line, and 31 and 179 the invalid list value
        // line. Any other result prints the generic invalid value line with the item.
        switch (r) {
        case 19:
        case 181: out.AppendText("DISA SUB-SERVICEs TABLE IS FULL (MAX 128 SUB-SERVICEs)"); break;
        case 31:
        case 179: out.AppendText("INVALID LIST VALUE IN SUB-SERVICE NUMBER '").AppendText(item).AppendText("'"); break;
        case 59: out.AppendText("SUB-SERVICE '").AppendText(item).AppendText("' NOT PRESENT"); break;
        case 60: out.AppendText("SUB-SERVICE '").AppendText(item).AppendText("' ALREADY PRESENT"); break;
        case 176: out.AppendText("INVALID SUB-SERVICE NAME '").AppendText(item).AppendText("'"); break;
        case 177:
            out.AppendText("CONFLICTING VALUE SUB-SERVICE '").AppendText(item).AppendText("',\r\nNAME '")
                .AppendText(name).AppendText("' ALREADY IN USE IN SUB-SERVICE '").AppendText(existing)
                .AppendText("'");
            break;
        case 178: out.AppendText("INVALID SUB-SERVICE NUMBER '").AppendText(item).AppendText("'"); break;
        case 180:
            out.AppendText("CONFLICTING VALUE SUB-SERVICE '").AppendText(item)
                .AppendText("',\r\nNUMBER ALREADY IN USE IN SUB-SERVICE '").AppendText(existing).AppendText("'");
            break;
        default: out.AppendText("INVALID VALUE SUB-SERVICE '").AppendText(item).AppendText("'"); break;
        }
        CommitOutput();
        return MoreOutput(&CCliSession::DisaServiceListSteps);
    }
    return 0;
}
