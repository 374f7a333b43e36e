// A, C and S DISA SERVICE: the service parameter parser and the calling-number
// and sub-service list steps, with their questions.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/list_name_lookup.h"
#include "common/values/value_keywords.h"
#include "common/values/value_services.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/disa_command_values.h"
#include "cti/services/disa_service.h"

namespace {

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

constexpr uint32_t kHelpAdd = 325;
constexpr uint32_t kHelpClear = 326;
constexpr uint32_t kHelpSet = 329;

constexpr int kYes = 1;
constexpr int kNo = 0;
constexpr int kPending = -1;  // no answer yet: the pass result stands

// Steps of the list part of A and S DISA SERVICE.
enum : uint8_t { kStepClearCgi, kStepCgiList, kStepClearSub, kStepSubList, kStepEnd };

// MODE bits of the keywords.
constexpr uint8_t Bit(uint8_t mode) { return static_cast<uint8_t>(1u << mode); }
constexpr uint8_t kAll = 0x1F;
constexpr uint8_t kNotDataCb = kAll & ~Bit(kDisaModeDataCb);
constexpr uint8_t kIntroDataCb = Bit(kDisaModeIntro) | Bit(kDisaModeDataCb);
constexpr uint8_t kDataCb = Bit(kDisaModeDataCb);
constexpr uint8_t kDisaAcd = Bit(kDisaModeDisa) | Bit(kDisaModeAcd);
constexpr uint8_t kDisaAcdApp = kDisaAcd | Bit(kDisaModeApp);
constexpr uint8_t kAcd = Bit(kDisaModeAcd);

enum class Conv : uint8_t {
    Descr, Mode, CdRes, IntroState, DiscCause, Routing, MaxCalls, Byte, PcOffer, Bc, YesNo, Cdo, Cgo,
    PortType, Permit, Cdi, Trfa, Message, Cgi, SubService,
};

struct cServiceKeyword {
    const char* keyword;
    uint8_t modes;
    Conv conv;
    uint16_t paramId;
};

// In the order of matching: the first keyword that is a prefix wins.
constexpr cServiceKeyword kServiceKeywords[] = {
    {"DESCR:", kAll, Conv::Descr, 4},
    {"MODE:", kAll, Conv::Mode, 47},
    {"CD-RES:", kDataCb, Conv::CdRes, 51},
    {"INTRO-STATE:", kNotDataCb, Conv::IntroState, 48},
    {"DISC-CAUSE:", kIntroDataCb, Conv::DiscCause, 50},
    {"ROUTING:", kDisaAcd, Conv::Routing, 18},
    {"MAX-CALLS:", kAll, Conv::MaxCalls, 7},
    {"CONN-DELAY:", kDisaAcdApp, Conv::Byte, 9},
    {"PC-OFFER:", kDisaAcd, Conv::PcOffer, 52},
    {"BC:", kDisaAcdApp, Conv::Bc, 10},
    {"CB:", kDisaAcd, Conv::YesNo, 39},
    {"CB-DELAY:", kDisaAcd, Conv::Byte, 40},
    {"CB-NRTY:", kDisaAcd, Conv::Byte, 41},
    {"CB-UNK-CDO:", kDisaAcd, Conv::Cdo, 42},
    {"CB-NAT-CDO:", kDisaAcd, Conv::Cdo, 43},
    {"CB-INT-CDO:", kDisaAcd, Conv::Cdo, 44},
    {"CB-CGO:", kDisaAcdApp, Conv::Cgo, 46},
    {"CTIP-TYPE-O:", kDisaAcd, Conv::PortType, 45},
    {"AUTO-CDO:", kDisaAcd, Conv::Cdo, 35},
    {"TOUT-CDO:", kDisaAcd, Conv::Cdo, 36},
    {"PERMIT:", kDisaAcd, Conv::Permit, 8},
    {"CDI:", kAll, Conv::Cdi, 5},
    {"TRANSFER:", kDisaAcd, Conv::YesNo, 11},
    {"ACD-INTERVAL:", kAcd, Conv::Byte, 38},
    {"DIAL-TOUT:", kDisaAcdApp, Conv::Byte, 19},
    {"PIN-TOUT:", kDisaAcd, Conv::Byte, 20},
    {"NUM-TOUT:", kDisaAcd, Conv::Byte, 21},
    {"BUSYDISC:", kDisaAcd, Conv::Byte, 22},
    {"LOOP-BUSY:", kDisaAcd, Conv::YesNo, 13},
    {"LOOP-NOANSWER:", kDisaAcd, Conv::YesNo, 14},
    {"LOOP-DENIED:", kDisaAcd, Conv::YesNo, 15},
    {"LOOP-OTHER:", kDisaAcd, Conv::YesNo, 17},
    {"MAX-LOOPS:", kDisaAcd, Conv::Byte, 12},
    {"MAX-LOOPS-CDO:", kAcd, Conv::Cdo, 54},
    {"END-CDO:", kDisaAcd, Conv::Cdo, 55},
    {"TRFA:", kAcd, Conv::Trfa, 37},
    {"INTRO:", kNotDataCb, Conv::Message, 49},
    {"WELCOME:", kDisaAcdApp, Conv::Message, 23},
    {"INITDIAL:", kDisaAcdApp, Conv::Message, 24},
    {"AFTERPIN:", kDisaAcd, Conv::Message, 25},
    {"LOOPDIAL:", kDisaAcd, Conv::Message, 26},
    {"IDENFAIL:", kDisaAcd, Conv::Message, 27},
    {"CALLNA:", kDisaAcd, Conv::Message, 28},
    {"ALERT:", kDisaAcd, Conv::Message, 29},
    {"BUSY:", kDisaAcd, Conv::Message, 30},
    {"NOANSWER:", kDisaAcd, Conv::Message, 31},
    {"DISC:", kDisaAcd, Conv::Message, 32},
    {"HOLD:", kDisaAcd, Conv::Message, 33},
    {"BYE:", kDisaAcdApp, Conv::Message, 34},
    {"CGI:", kAll, Conv::Cgi, 0},
    {"SUB-SERVICE:", kDisaAcd, Conv::SubService, 0},
};

bool Succeeded(int code) { return code == 0 || code == 21 || code == 171 || code == 172; }

// A -CDO number: "#" digits are stored as empty digits.
int ParseCdo(const char* text, cPartyNumber* number) {
    if (text[0] == '\0') return CFG_INVALID_VALUE;
    number->InitAny();
    const int r = number->ParseAlt(text, false, 20, nullptr);
    if (r != 0) return r;
    if (std::strcmp(number->digits, "#") == 0) std::memset(number->digits, 0, sizeof number->digits);
    return 0;
}

int ParseDiscCause(const char* text, uint8_t* cause) {
    unsigned a = 0, b = 0;
    int used = 0;
    if (std::sscanf(text, "%2X,%2X%n", &a, &b, &used) != 2 || text[used] != '\0') return CFG_INVALID_VALUE;
    cause[0] = static_cast<uint8_t>(a);
    cause[1] = static_cast<uint8_t>(b);
    return 0;
}

// Unquoted text of at most max characters; 16 when longer.
int ParseText(const char* text, char* buffer, uint32_t size, uint32_t max) {
    char work[CLI_TOKEN_SIZE] = {};
    TxtUnquote(text, work, sizeof work);
    if (std::strlen(work) > max) return CFG_INVALID_LENGTH;
    std::memset(buffer, 0, size);
    std::memcpy(buffer, work, std::strlen(work));
    return 0;
}

const char* NumberText(const cPartyNumber& number, char* buffer, uint32_t size) {
    return number.FormatBounded(buffer, size);
}

}  // namespace

CliResult CCliSession::DisaSetServiceParams(uint32_t row, bool* listTokens, bool* changed) {
    int lastMode = 0;
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        cDisaService service{};
        CtiDisaServiceGetRecord(row, &service, sizeof service);
        const uint8_t modeBit = service.mode <= kDisaModeApp ? Bit(service.mode) : 0;
        const cServiceKeyword* kw = nullptr;
        const char* value = nullptr;
        for (const cServiceKeyword& k : kServiceKeywords)
            if ((value = DisaAfterKeyword(token, k.keyword))) {
                kw = &k;
                break;
            }
        if (!kw || !(kw->modes & modeBit)) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const bool isDefault = CtiDisaIsDefaultService(row);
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
        uint32_t length = 1;
        int r = 0;
        switch (kw->conv) {
        case Conv::Descr:
            r = ParseText(value, v.text, sizeof v.text, 70);
            length = sizeof service.descr;
            break;
        case Conv::Message:
            r = ParseText(value, v.text, sizeof v.text, 8);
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
            if (TxtEqualNoCase(value, "NONE")) {
                v.resource.Clear();
            } else {
                uint16_t type = 0;
                int32_t number = 0;
                r = ResParseName(value, &type, &number, false);
                if (r == 0 && number == 0) r = CFG_OUT_OF_RANGE;
                if (r == 0) v.resource.Set(type, static_cast<uint16_t>(number));
            }
            break;
        case Conv::Cdo:
            r = ParseCdo(value, &v.number);
            length = sizeof v.number;
            break;
        case Conv::Cgo:
            length = sizeof v.full;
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
            if (isDefault) return ReportMessage(kMsgDefaultCdi);
            length = sizeof v.numberOrList;
            if (value[0] == '\0') r = CFG_INVALID_VALUE;
            else if (TxtEqualNoCase(value, "DISABLED")) v.numberOrList.InitAny();
            else r = DisaParseNumber(value, &v.numberOrList);
            break;
        default: break;
        }
        if (r == 0) r = CtiDisaServiceSetParam(row, kw->paramId, &v, &length);
        if (kw->conv == Conv::Mode && Succeeded(r)) lastMode = r;
        if (kw->conv == Conv::Cdi && r == CFG_CONFLICTING_VALUE) {
            v.text[kDisaNameMax] = '\0';
            return ReportMessage(kMsgCdiConflict, v.text);
        }
        if (!Succeeded(r)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    cDisaService service{};
    CtiDisaServiceGetRecord(row, &service, sizeof service);
    if (lastMode == 171 && service.maxLoops == 99)
        out.AppendText("\r\n\r\nWARNING: 'MAX-LOOPS' PARAMETER RE-SET TO 99 (DEFAULT VALUE FOR MODE:ACD)");
    else if (lastMode == 172 && service.maxLoops == 0)
        out.AppendText("\r\n\r\nWARNING: 'MAX-LOOPS' PARAMETER RE-SET TO 0 (DEFAULT VALUE FOR MODE:DISA)");
    return 0;
}

CliResult CCliSession::DisaAsk(Handler self, const char* text) {
    out.AppendText(text);
    CommitOutput();
    state.subPos = 1;
    disaCmd.repeat = 0;
    return WaitAnswer(self);
}

CliResult CCliSession::DisaAnswer(Handler self, int* answer) {
    *answer = kPending;
    if (state.subPos == 1) {
        state.subPos = 2;
        return AwaitTypedLine(self);
    }
    // After three other answers the next one counts as N.
    const bool yes = disaCmd.repeat < 3 && IsYesAnswer(false);
    if (yes || IsNoAnswer(false) || disaCmd.repeat >= 3) {
        state.subPos = 0;
        *answer = yes ? kYes : kNo;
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
            std::snprintf(c.cgiList, sizeof c.cgiList, "%s", v);
            cgi = true;
        } else if (!c.clearSub && !sub && (v = DisaAfterKeyword(t, "SUB-SERVICE:"))) {
            std::snprintf(c.subList, sizeof c.subList, "%s", v);
            sub = true;
        }
    }
    if (!cgi) c.cgiList[0] = '\0';
    c.step = kStepClearCgi;
    c.subPos = 0;
    c.done = false;
    c.cgiPending = cgi;
    c.subPending = sub;
    c.started = false;
}

CliResult CCliSession::CmdAddDisaService(const CliNode*) {
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    disaCmd = {};
    if (const CliResult r = ParseStringArg("SERVICE:", disaCmd.name, sizeof disaCmd.name, kHelpAdd, true, true))
        return r;
    if (disaCmd.name[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (!TabExists(kDisaServiceTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (TabRowCount(kDisaServiceTable) >= kDisaServiceMax) return ReportMessage(kMsgTableFull);
    uint8_t modified = 0, refreshed = 0;
    TabSaveModified(kDisaServiceTable, &modified, &refreshed);
    uint32_t row = 0;
    const CfgError added = CtiDisaAddService(disaCmd.name, &row);
    if (added == CFG_OUT_OF_RANGE) return ReportMessage(kMsgInvalidName, disaCmd.name);
    if (added == 60) return ReportMessage(kMsgExists);
    if (added != CFG_SUCCESS) return ReportStoreResult(added, token);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    out.Clear();
    const uint32_t first = cursor;
    bool listTokens = false;
    if (const CliResult r = DisaSetServiceParams(row, &listTokens, &disaCmd.changed)) {
        const CfgError deleted = CtiDisaDeleteService(disaCmd.name);
        if (deleted != CFG_SUCCESS) ReportStoreResult(deleted, token);
        TabRestoreModified(kDisaServiceTable, modified, refreshed);
        return r;
    }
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

CliResult CCliSession::CmdSetDisaService(const CliNode*) {
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    disaCmd = {};
    if (const CliResult r = ParseStringArg("SERVICE:", disaCmd.name, sizeof disaCmd.name, kHelpSet, true, true))
        return r;
    if (disaCmd.name[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (!TabExists(kDisaServiceTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (TabRowCount(kDisaServiceTable) == 0) return ReportMessage(kMsgTableEmpty);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t row = 0;
    const CfgError found = CtiDisaFindService(disaCmd.name, &row);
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
    if (found != CFG_SUCCESS) return ReportMessage(kMsgNotPresent, disaCmd.name);
    if (CtiDisaIsDefaultService(row)) return ReportMessage(kMsgDefaultDelete);
    out.Clear();
    out.AppendText("\r\n\r\nYOU ASKED TO DELETE DISA 'SERVICE:").AppendText(disaCmd.name).AppendText("'.\r\n");
    return DisaAsk(&CCliSession::CmdClearDisaService, "PROCEED (N/Y)?");
}

CliResult CCliSession::DisaServiceListSteps(const CliNode*) {
    cDisaCommand& c = disaCmd;
    if (c.started && state.subPos == 0) out.Clear();
    c.started = true;
    for (;;) {
        cDisaService service{};
        CtiDisaServiceGetRecord(c.row, &service, sizeof service);
        switch (c.step) {
        case kStepClearCgi:
            if (!c.clearCgi || service.callingCount == 0) {
                if (c.clearCgi) c.done = true;
                c.step = kStepCgiList;
                break;
            }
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
            if (const CliResult r = DisaServiceCgiList()) return r;
            c.step = kStepClearSub;
            c.subPos = 0;
            break;
        case kStepClearSub:
        case kStepSubList: {
            const bool clear = c.step == kStepClearSub;
            if (clear ? !c.clearSub : !c.subPending) {
                c.step = clear ? kStepSubList : kStepEnd;
                break;
            }
            if (!CtiDisaModeHasSubServices(service.mode))
                return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, "SUB-SERVICE:");
            if (!clear) {
                // The empty pass after a question: the next typed line is the answer.
                if (state.subPos == 1) {
                    state.subPos = 2;
                    return AwaitTypedLine(&CCliSession::DisaServiceListSteps);
                }
                if (const CliResult r = DisaServiceSubServiceList()) return r;
                c.step = kStepEnd;
                break;
            }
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
            c.subPos = 0;
            break;
        }
        default:
            if (c.changed || c.done) {
                // The lines written so far stay before the closing message.
                CommitOutput();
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

CliResult CCliSession::DisaServiceCgiList() {
    cDisaCommand& c = disaCmd;
    if (!DisaListHasItems(c.cgiList)) return ReportStoreResult(CFG_OUT_OF_RANGE, "CGI:");
    char item[CLI_TOKEN_SIZE] = {};
    char sign = 0;
    while (DisaNextItem(c.cgiList, &c.subPos, item, sizeof item, &sign)) {
        cPartyNumber number{};
        number.InitAny();
        int r = 0;
        if (item[0] == '\0') r = CFG_OUT_OF_RANGE;
        else if (std::strcmp(item, "#") == 0) r = CFG_INVALID_VALUE;
        else if ((r = number.Parse(item, false, 20, nullptr)) == 0 && std::strcmp(number.digits, "#") == 0)
            r = CFG_INVALID_VALUE;
        uint32_t held = 0;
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
            out.AppendText("INVALID VALUE CGI '").AppendText(item).AppendText("'");
        }
        CommitOutput();
        return MoreOutput(&CCliSession::DisaServiceListSteps);
    }
    return 0;
}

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
            if (r != CFG_SUCCESS) return ReportStoreResult(r, c.item);
            c.done = true;
            out.AppendText("\r\n\r\nSUB-SERVICE '").AppendText(name).AppendText("' DELETED");
        } else {
            out.AppendText("\r\n\r\nSUB-SERVICE '").AppendText(name).AppendText("' NOT DELETED");
        }
        CommitOutput();
        return MoreOutput(&CCliSession::DisaServiceListSteps);
    }
    char sign = 0;
    while (DisaNextItem(c.subList, &c.subPos, c.item, sizeof c.item, &sign)) {
        cNumberOrList number{};
        char name[kDisaNameMax + 1] = {};
        int r = DisaParseSubServiceItem(c.item, &number, name, sizeof name);
        uint32_t held = 0;
        if (r == 0 && sign == '-') {
            if (!CtiDisaServiceHasSubService(c.row, name, &number)) {
                r = 59;
            } else {
                out.AppendText("\r\n\r\nYOU ARE GOING TO DELETE SUB-SERVICE '").AppendText(c.item)
                    .AppendText("'.\r\n");
                return DisaAsk(&CCliSession::DisaServiceListSteps, "DO YOU WANT TO PROCEED (N/Y)?");
            }
        } else if (r == 0) {
            r = CtiDisaServiceHasSubService(c.row, name, &number) ? 60
                                                                   : CtiDisaServiceAddSubService(c.row, name, &number,
                                                                                                 &held);
        }
        if (r == 0) {
            c.done = true;
            continue;
        }
        char existing[kDisaSubServiceTextSize] = {};
        if (r == 177 || r == 180) {
            cDisaSubService held_row{};
            CtiDisaSubServiceGetRecord(held, &held_row, sizeof held_row);
            DisaSubServiceText(&held_row, existing, sizeof existing);
        }
        out.AppendText("\r\n\r\n");
        const char* item = c.item;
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
