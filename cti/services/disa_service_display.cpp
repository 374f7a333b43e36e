// The display of the resource CtiDisa-1 and D DISA SERVICE: the services page
// by page with their calling numbers and sub-services.
#include <cstdio>
#include <cstring>

#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/disa_command_values.h"
#include "cti/services/disa_service.h"

namespace {

// Reported with the service name when the name lookup returns code 59, the same code the table
// lookups return for no match; kMsgUnexpected is reported with a token that is not a MODE: filter.
constexpr CliMessageCode kMsgNotPresent = 484;
constexpr CliMessageCode kMsgUnexpected = 74;
// Help texts: kHelpList is shown when a "?" follows in the filter form, and kHelpOne is passed to
// the parse of the SERVICE: argument.
constexpr uint32_t kHelpList = 327;
constexpr uint32_t kHelpOne = 328;
// kIndent starts each line of the resource display, and kWdirIndent is the column at which wrapped
// WDIR text continues.
constexpr uint32_t kIndent = 7;
constexpr uint32_t kWdirIndent = 12;
// A description longer than 47 characters breaks after the 47th and continues at column 30. For
// example, 60 characters print as 47 on the DESCR: line and the last 13 on the next line, after 30
// spaces.
constexpr uint32_t kDescrSplit = 47;
constexpr uint32_t kDescrIndent = 30;
// 15 is the width of "  SUB-SERVICE: " and also of two spaces plus the 13-wide "CGI:" label.
// Continuation lines of calling numbers and sub-services therefore line up under the first value.
constexpr uint32_t kCgiIndent = 15;

// States of the paged listing, kept in disaList.state between pages: find the next service, write
// its calling numbers, write its sub-services and the closing dash line.
enum : uint8_t { kNextService = 1, kCallingNumbers = 2, kSubServices = 3 };

void Label(cTextStream& out, const char* label, int32_t width) { out.AppendTextWidth(label, width); }

// A -CDO field: its text form, "#" when it has no digits.
const char* CdoText(const cPartyNumber& number, char* buffer) {
    // The number is handed over as raw bytes. Callers pass their 48-byte scratch buffer, which
    // receives the text.
    return PartyNumberFieldText(reinterpret_cast<const uint8_t*>(&number), buffer, '#');
}

// Left column of the three-column lines: label (13) and value (23).
void Left(cTextStream& out, const char* label, const char* value) {
    // The column is 2 + 13 + 23 = 38 characters wide, so the middle column always starts at column
    // 38.
    out.AppendSpaces(2);
    Label(out, label, -13);
    out.AppendTextWidth(value, -23);
}
// The label includes the leading '|', and 16 + 6 gives a 22-character middle column. The blank
// middle column written for non-ACD services uses the same width.
void Middle(cTextStream& out, const char* label, const char* value) {
    Label(out, label, -16);
    out.AppendTextWidth(value, -6);
}
void MiddleNumber(cTextStream& out, const char* label, uint32_t value) {
    Label(out, label, -16);
    out.AppendUIntWidth(value, -6);
}
// The 9-byte message field is copied into a 10-byte buffer, which leaves room for the field plus a
// terminator.
void Right(cTextStream& out, const char* label, const char (&message)[9]) {
    char text[10] = {};
    Label(out, label, -11);
    out.AppendText(DisaFieldText(message, text));
}

// Writes the full layout used by every mode other than intro, data-callback and app: left, middle
// and right columns, with the twelve message fields m[0] to m[11] in the right column. The scratch
// buffer a is reused; each text is appended before the next call overwrites it.
void AppendDisaAcdLines(cTextStream& out, const cDisaService& s) {
    char a[48] = {};
    // ACD-INTERVAL, MAX-LOOPS-CDO and TRFA appear only in ACD mode.
    const bool acd = s.mode == kDisaModeAcd;
    const auto& m = s.message;
    Left(out, "ROUTING:", DisaRoutingName(s.routing));
    MiddleNumber(out, "|CONN-DELAY:", s.connDelay);
    Right(out, "|WELCOME:", m[0]);
    out.AppendNewline();
    Left(out, "MAX-CALLS:", DisaMaxCallsText(s.maxCalls, a, sizeof a));
    Middle(out, "|PC-OFFER:", DisaPcOfferName(s.precedenceOffer));
    Right(out, "|INITDIAL:", m[1]);
    out.AppendNewline();
    Left(out, "BC:", DisaBcName(s.bearer));
    Middle(out, "|TRANSFER:", KwNoYesName(s.transfer));
    Right(out, "|AFTERPIN:", m[2]);
    out.AppendNewline();
    Left(out, "CB:", KwNoYesName(s.callBack));
    // Outside ACD mode, '|' plus 21 spaces fills the same 22 columns that MiddleNumber would, so
    // LOOPDIAL stays in the right column.
    if (acd)
        MiddleNumber(out, "|ACD-INTERVAL:", s.acdInterval);
    else
        out.AppendChar('|').AppendSpaces(21);
    Right(out, "|LOOPDIAL:", m[3]);
    out.AppendNewline();
    // Left takes text, so the callback delay and the retry count are first formatted as decimals
    // into a.
    std::snprintf(a, sizeof a, "%u", static_cast<unsigned>(s.callBackDelay));
    Left(out, "CB-DELAY:", a);
    MiddleNumber(out, "|DIAL-TOUT:", s.dialTimeout);
    Right(out, "|IDENFAIL:", m[4]);
    out.AppendNewline();
    std::snprintf(a, sizeof a, "%u", static_cast<unsigned>(s.callBackRetries));
    Left(out, "CB-NRTY:", a);
    MiddleNumber(out, "|PIN-TOUT:", s.pinTimeout);
    Right(out, "|CALLNA:", m[5]);
    out.AppendNewline();
    Left(out, "CB-UNK-CDO:", CdoText(s.callBackUnknownCdo, a));
    MiddleNumber(out, "|NUM-TOUT:", s.numberTimeout);
    Right(out, "|ALERT:", m[6]);
    out.AppendNewline();
    Left(out, "CB-NAT-CDO:", CdoText(s.callBackNationalCdo, a));
    MiddleNumber(out, "|BUSYDISC:", s.busyDisconnect);
    Right(out, "|BUSY:", m[7]);
    out.AppendNewline();
    Left(out, "CB-INT-CDO:", CdoText(s.callBackInternationalCdo, a));
    Middle(out, "|LOOP-BUSY:", KwNoYesName(s.loopBusy));
    Right(out, "|NOANSWER:", m[8]);
    out.AppendNewline();
    Left(out, "CB-CGO:", s.callBackCgo.FormatBounded(a, sizeof a));
    Middle(out, "|LOOP-NOANSWER:", KwNoYesName(s.loopNoAnswer));
    Right(out, "|DISC:", m[9]);
    out.AppendNewline();
    Left(out, "CTIP-TYPE-O:", KwNetKindName(s.portTypeOut));
    Middle(out, "|LOOP-DENIED:", KwNoYesName(s.loopDenied));
    Right(out, "|HOLD:", m[10]);
    out.AppendNewline();
    Left(out, "AUTO-CDO:", CdoText(s.autoCdo, a));
    Middle(out, "|LOOP-OTHER:", KwNoYesName(s.loopOther));
    Right(out, "|BYE:", m[11]);
    out.AppendNewline();
    Left(out, "TOUT-CDO:", CdoText(s.timeoutCdo, a));
    // No right column on this line: all twelve messages have been placed.
    MiddleNumber(out, "|MAX-LOOPS:", s.maxLoops);
    out.AppendNewline();
    Left(out, "END-CDO: ", CdoText(s.endCdo, a));
    if (acd) out.AppendText("|MAX-LOOPS-CDO: ").AppendTextWidth(CdoText(s.maxLoopsCdo, a), -23);
    out.AppendNewline();
    Left(out, "PERMIT:", DisaNumberText(s.permit, a, sizeof a));
    if (acd) {
        Label(out, "|TRFA:", -16);
        out.AppendText(DisaTrfaName(s.trafficAnalysis));
    }
    out.AppendNewline();
}

}  // namespace

namespace {

// Writes one service's header, mode line, mode-specific lines, CDI line and the "CGI:" label. The
// CGI line is ended here only for the default service, or for a service with no calling numbers,
// which shows "#". Otherwise the line is left open, and the calling-number state of
// DisaServiceListNext writes the numbers after the label and ends it.
void AppendServiceBlock(cTextStream& out, const cDisaService& s, bool isDefault) {
    char name[kDisaNameMax + 2] = {}, descr[72] = {}, text[48] = {};
    out.AppendText("SERVICE:").AppendTextWidth(DisaFieldText(s.name, name), -18).AppendText("DESCR:");
    DisaFieldText(s.descr, descr);
    // Example: a 60-character description prints 47 characters, a newline, 30 spaces, the
    // remaining 13 characters and a newline.
    if (std::strlen(descr) > kDescrSplit) {
        out.AppendBytes(descr, kDescrSplit).AppendNewline().AppendSpaces(kDescrIndent);
        out.AppendText(descr + kDescrSplit).AppendNewline();
    } else {
        out.AppendText(descr);
    }
    out.AppendNewline();

    out.AppendSpaces(2);
    Label(out, "MODE:", -13);
    out.AppendTextWidth(DisaModeName(s.mode), -23);
    // Data-callback mode shows the data-call resource in place of the intro state and message.
    // "NONE" is shown when no resource is set.
    if (s.mode == kDisaModeDataCb) {
        Label(out, "|CD-RES:", -16);
        if (s.dataCallRes.IsNone())
            out.AppendText("NONE");
        else
            ResFormatName(out, s.dataCallRes.type, s.dataCallRes.number);
    } else {
        Middle(out, "|INTRO-STATE:", DisaIntroStateName(s.introState));
        Right(out, "|INTRO:", s.introMessage);
    }
    out.AppendNewline();

    // Intro and data-callback modes share one line of max calls and disconnect cause. App mode has
    // three lines. Every other mode falls to the full layout.
    switch (s.mode) {
    case kDisaModeIntro:
    case kDisaModeDataCb:
        Left(out, "MAX-CALLS:", DisaMaxCallsText(s.maxCalls, text, sizeof text));
        // The two cause bytes print as hex; the 0x81, 0x90 that SetMode stores for data-callback
        // shows as "81,90".
        std::snprintf(text, sizeof text, "%02X,%02X", s.discCause[0], s.discCause[1]);
        Label(out, "|DISC-CAUSE:", -16);
        out.AppendText(text).AppendNewline();
        break;
    case kDisaModeApp:
        Left(out, "MAX-CALLS:", DisaMaxCallsText(s.maxCalls, text, sizeof text));
        MiddleNumber(out, "|CONN-DELAY:", s.connDelay);
        Right(out, "|WELCOME:", s.message[0]);
        out.AppendNewline();
        Left(out, "BC:", DisaBcName(s.bearer));
        MiddleNumber(out, "|DIAL-TOUT:", s.dialTimeout);
        Right(out, "|INITDIAL:", s.message[1]);
        out.AppendNewline();
        out.AppendSpaces(2);
        Label(out, "CB-CGO:", -13);
        // The width of 45 spans the 23-wide value plus the 22-wide middle column, so BYE lands in
        // the right column as on the lines above.
        out.AppendTextWidth(s.callBackCgo.FormatBounded(text, sizeof text), -45);
        Right(out, "|BYE:", s.message[11]);
        out.AppendNewline();
        break;
    default: AppendDisaAcdLines(out, s); break;
    }

    out.AppendSpaces(2);
    Label(out, "CDI:", -13);
    // The default service shows "-" for CDI and CGI. A service whose called number is "any" shows
    // DISABLED.
    if (isDefault)
        out.AppendTextWidth("-", -23);
    else if (s.calledNumber.IsAny())
        out.AppendTextWidth("DISABLED", -23);
    else
        out.AppendTextWidth(DisaNumberText(s.calledNumber, text, sizeof text), -23);
    out.AppendNewline();

    out.AppendSpaces(2);
    Label(out, "CGI:", -13);
    if (isDefault)
        out.AppendText("-").AppendNewline();
    else if (s.callingCount == 0)
        out.AppendText("#").AppendNewline();
}

}  // namespace

// The resource display: four lines of the block record.
bool CCliSession::ShowCtiDisaParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = 0;
    CPortRecordCTIDISA r{};
    // Type and number must fit 16 bits before they are narrowed, so a larger value fails here
    // instead of finding another resource.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    char chars[4] = {};
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(log, -12);
    out.AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -11);
    out.AppendText("sesnum:").AppendUIntWidth(r.p8, -9);
    out.AppendText("RESTRICTED-CALLING:").AppendText(KwNoYesName(r.p14)).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("PROVIDE-SG:").AppendTextWidth(KwNoYesName(r.p15), -5);
    // Only two bytes are copied each time, so chars[2] keeps the zero from its initializer and
    // ends the text.
    std::memcpy(chars, r.p10, 2);
    out.AppendText("CALL-ABORT:").AppendTextWidth(chars, -4);
    std::memcpy(chars, r.p11, 2);
    out.AppendText("CALL-REPEAT:").AppendTextWidth(chars, -4);
    out.AppendText("PIN-START:").AppendChar(static_cast<char>(r.p12)).AppendSpaces(2);
    out.AppendText("PIN-END:").AppendChar(static_cast<char>(r.p13)).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("NPOO-CT:").AppendTextWidth(KwNoYesSysName(r.p19), -8);
    out.AppendText("CTIP-TYPE:").AppendTextWidth(KwNetKindName(r.p17), -21);
    out.AppendText("BUSY-NOCHAN:").AppendText(KwNoYesName(r.p18)).AppendNewline();
    // p9 may fill its field with no terminator. dir is one byte longer, and strnlen bounds the
    // copy.
    char dir[sizeof r.p9 + 1] = {};
    std::memcpy(dir, r.p9, strnlen(reinterpret_cast<const char*>(r.p9), sizeof r.p9));
    char wrapped[512] = {};
    out.AppendSpaces(kIndent).AppendText("WDIR:").AppendText(CliWrapText(dir, kWdirIndent, wrapped, sizeof wrapped));
    out.AppendNewline();
    return false;
}

// Takes two forms: SERVICE:<name>, where A or ALL lists every service, or any number of
// MODE:<mode> filters. Both forms set up disaList and hand over to DisaServiceListNext.
CliResult CCliSession::CmdShowDisaService(const CliNode*) {
    // Steps back one token so that word is the token under the cursor. The filter branch moves
    // forward again before reading its tokens.
    if (cursor > 0) --cursor;
    const char* word = Token(cursor);
    cDisaListing& l = disaList;
    // The reset listing starts at row 0 and ends at kDisaServiceMax unless a single service is
    // named below.
    l = {};
    l.last = kDisaServiceMax;
    // The listing reads the service, calling-number and sub-service tables, so all three must
    // exist.
    if (!TabExists(kDisaServiceTable) || !TabExists(kDisaCgiTable) || !TabExists(kDisaSubServiceTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (DisaAfterKeyword(word, "SERVICE:") == nullptr) {
        ++cursor;
        // A "?" anywhere among the remaining tokens shows the help before any token is parsed.
        for (uint32_t i = cursor; i < tokenCount; ++i)
            if (std::strcmp(Token(i), "?") == 0) return ShowHelp(kHelpList, i);
        // Every remaining token must be MODE:<mode>. Each one overwrites l.mode, so with several
        // filters the last one decides.
        for (; cursor < tokenCount; ++cursor) {
            const char* token = Token(cursor);
            const char* mode = DisaAfterKeyword(token, "MODE:");
            if (!mode) return ReportMessage(kMsgUnexpected, token);
            if (DisaParseMode(mode, &l.mode) != CFG_SUCCESS) return ReportStoreResult(CFG_INVALID_VALUE, token);
            l.filter = true;
        }
    } else {
        char name[kDisaNameMax + 1] = {};
        if (const CliResult r = ParseStringArg("SERVICE:", name, sizeof name, kHelpOne, false, true)) return r;
        if (name[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, word);
        // A and ALL keep the full row range. A named service narrows it to its own row; for
        // example, row 4 gives next 4 and last 5, so exactly one block is written.
        if (!TxtEqualNoCase(name, "A") && !TxtEqualNoCase(name, "ALL")) {
            uint32_t row = 0;
            const CfgError found = CtiDisaFindService(name, &row);
            if (found == 59) return ReportMessage(kMsgNotPresent, name);
            if (found != CFG_SUCCESS) return ReportStoreResult(found, word);
            l.next = row;
            l.last = row + 1;
        }
    }
    CliAppendTableStatusLine(kDisaServiceTable, out, 2);
    const uint32_t count = TabRowCount(kDisaServiceTable);
    // The total counts every row the table reports, whatever the filter.
    out.AppendText("Total number of services:").AppendUInt(count).AppendNewline().AppendNewline();
    DisaAppendDashes(out);
    if (count == 0) return FinishCentred(out, "*** NO DISA SERVICE DEFINED ***");
    l.state = kNextService;
    // The first page is produced at once. Later pages come through the MoreOutput callback
    // registered at the end of DisaServiceListNext.
    return DisaServiceListNext(nullptr);
}

// Produces one page of the listing from the state kept in disaList. Each pass of the loop writes
// one service block, one calling number, one sub-service line or the closing dash line. The length
// is checked only before each pass, so a page can run past half the capacity by one item. The
// method then registers itself to continue.
CliResult CCliSession::DisaServiceListNext(const CliNode*) {
    cDisaListing& l = disaList;
    const uint32_t page = outCapacity / 2;
    while (out.GetLength() < page) {
        cDisaService s{};
        // s lives only for one pass, so every state except kNextService reloads the current
        // service from l.row.
        if (l.state != kNextService) CtiDisaServiceGetRecord(l.row, &s, sizeof s);
        switch (l.state) {
        case kNextService: {
            bool found = false;
            // Scans forward from l.next, skipping unused rows and, with a filter, rows of another
            // mode.
            while (!found && l.next < l.last) {
                l.row = l.next++;
                found = CtiDisaServiceGetRecord(l.row, &s, sizeof s) == CFG_SUCCESS && s.used == 1 &&
                        (!l.filter || s.mode == l.mode);
            }
            if (!found) {
                // The "no match" notice is written only when a filter is set and no row was shown
                // at all.
                if (l.shown == 0 && l.filter) return FinishCentred(out, "*** NO DISA SERVICE MATCHING FILTER(s) ***");
                return FinishOutput(out);
            }
            ++l.shown;
            const bool isDefault = CtiDisaIsDefaultService(l.row);
            AppendServiceBlock(out, s, isDefault);
            // Calling numbers are listed only for a non-default service with a count above zero
            // whose first calling-number row is found; otherwise the listing goes straight to
            // sub-services.
            if (!isDefault && s.callingCount > 0 &&
                CtiDisaFindFirstCgi(kDisaOwnerService, s.id, &l.cgiRow) == CFG_SUCCESS) {
                l.cgiLeft = s.callingCount;
                l.column = 0;
                l.state = kCallingNumbers;
            } else {
                l.state = kSubServices;
                l.subRow = 0;
                l.column = 0;
            }
            break;
        }
        case kCallingNumbers: {
            cDisaCallingNumber c{};
            char text[48] = {};
            // The calling-number rows are sorted by owner kind, owner id and number, so one
            // owner's rows are consecutive. The state ends when cgiLeft reaches zero or the next
            // row belongs to someone else.
            if (l.cgiLeft > 0 && CtiDisaCgiGetRecord(l.cgiRow, &c, sizeof c) == CFG_SUCCESS && c.used == 1 &&
                c.ownerKind == kDisaOwnerService && c.ownerId == s.id) {
                // Numbers go two to a line. The first number follows the "CGI:" label already
                // written; later lines start indented 15 characters. The second number on a line
                // is set 3 spaces apart and ends the line. Example: three numbers give "CGI: n1
                // n2", then n3 on the next line.
                if (l.column == 0 && l.cgiLeft != s.callingCount) out.AppendSpaces(kCgiIndent);
                if (l.column == 1) out.AppendSpaces(3);
                out.AppendTextWidth(c.number.FormatBounded(text, sizeof text), -22);
                if (l.column == 1) out.AppendNewline();
                l.column ^= 1;
                ++l.cgiRow;
                --l.cgiLeft;
                break;
            }
            // An odd count leaves the last line open, so it is ended here.
            if (l.column == 1) out.AppendNewline();
            l.state = kSubServices;
            l.subRow = 0;
            l.column = 0;
            break;
        }
        default: {
            // The sub-services of a DISA or ACD service, one a line, then the dash line.
            cDisaSubService sub{};
            char text[kDisaSubServiceTextSize] = {};
            bool found = false;
            // The whole sub-service table is scanned from l.subRow for rows of this service, and
            // only for modes that have sub-services.
            while (CtiDisaModeHasSubServices(s.mode) && !found && l.subRow < kDisaSubServiceMax)
                found = CtiDisaSubServiceGetRecord(l.subRow++, &sub, sizeof sub) == CFG_SUCCESS && sub.used == 1 &&
                        sub.service == s.id;
            if (found) {
                if (l.column++ == 0)
                    out.AppendText("  SUB-SERVICE: ");
                else
                    out.AppendSpaces(kCgiIndent);
                out.AppendText(DisaSubServiceText(&sub, text, sizeof text)).AppendNewline();
                break;
            }
            // A mode with sub-services that found none shows "#".
            if (CtiDisaModeHasSubServices(s.mode) && l.column == 0) out.AppendText("  SUB-SERVICE: #").AppendNewline();
            DisaAppendDashes(out);
            l.state = kNextService;
            break;
        }
        }
    }
    SetOutputLength();
    return MoreOutput(&CCliSession::DisaServiceListNext);
}
