// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "diag/alarm_service.h"
#include "diag/alert_service.h"
#include "diag/code_tables.h"
#include "diag/code_texts.h"
#include "diag/dbg_log.h"
#include "diag/event_formatter.h"
#include "diag/log_readers.h"
#include "diag/trace_tables.h"
#include "diag/trfa_service.h"

namespace {

// Each entry pairs a formatter with values and the text it gives for them, e.g. DiagTextAtn gives
// " " for 0 as the code table tests also expect; the weekday entry lists 0 and 128 as "NA" and 32
// as "SA".
TEST(CodeNames, DiagnosticsEveryValueNamed) {
    // NAMES_OR_NONE is used for formatters that can return no text at all, such as
    // AlertParamKeyword, which gives a null pointer for parameter 22. The pairs with value 200
    // name the fallback a value past the table gets, e.g. "UNKNOWN" for AlertMessageTypeText,
    // matching the alert tests.
    const cNameFormatter formatters[] = {
        NAMES(AlarmMailBodyName),
        NAMES(AlarmSmsSenderName, {200, "NA"}),
        NAMES(AlarmTriggerName, {200, "UNKNOWN"}),
        NAMES(AlertMailBodyText, {200, "UNKNOWN"}),
        NAMES(AlertMessageTypeText, {200, "UNKNOWN"}),
        NAMES_OR_NONE(AlertParamKeyword),
        NAMES(AlertSmsFromName, {200, "NA"}),
        NAMES(CtiCallTypeText, {0, "TR"}),
        NAMES(DiagTextAtn, {0, " "}),
        NAMES(DiagTextBChannel308, {3, "RD"}),
        NAMES(DiagTextBattery, {0, "np"}),
        NAMES(DiagTextCdr, {0, "in"}),
        NAMES(DiagTextCellular, {0, "dn"}),
        NAMES(DiagTextColl, {0, "in"}),
        NAMES(DiagTextDisk, {0, "un"}),
        NAMES(DiagTextIke, {0, "dn"}),
        NAMES(DiagTextIpLink, {0, "ld"}),
        NAMES(DiagTextIpState, {0, "dn"}),
        NAMES(DiagTextIpsec, {0, "dn"}),
        NAMES(DiagTextIsdnL1, {1, "RD"}),
        NAMES(DiagTextL1State, {0, "dn"}),
        NAMES(DiagTextLayer2, {0, "down"}),
        NAMES(DiagTextLayer3, {0, "down"}),
        NAMES(DiagTextPLink, {0, "RD"}),
        NAMES(DiagTextPath, {0, "d"}),
        NAMES(DiagTextPing, {0, "dn"}),
        NAMES(DiagTextPort308, {0, "dn"}),
        NAMES(DiagTextPots, {0, "ONH"}),
        NAMES(DiagTextPower, {0, "Main"}),
        NAMES(DiagTextPpp, {0, "s1"}),
        NAMES(DiagTextPppLink, {7, "dn"}),
        NAMES(DiagTextSLink, {3, "RD"}),
        NAMES(DiagTextSapi, {0, "in"}),
        NAMES(DiagTextSignal, {0, "dn"}),
        NAMES(DiagTextState267, {0, "DN"}),
        NAMES(DiagTextState276, {0, "ig"}),
        NAMES(DiagTextState291, {0, "in"}),
        NAMES(DiagTextState292, {0, "in"}),
        NAMES(DiagTextState293, {0, "dn"}),
        NAMES(DiagTextState294, {0, "dn"}),
        NAMES(DiagTextState297, {0, "dn"}),
        NAMES(DiagTextState298, {0, "DN"}),
        NAMES(DiagTextState299, {0, "dn"}),
        NAMES(DiagTextState311, {0, "dn"}),
        NAMES(DiagTextState312, {0, "dn"}),
        NAMES(DiagTextState313, {0, "DOWN"}),
        NAMES(DiagTextTunnel, {0, "dn"}),
        NAMES(DiagTextUsb297, {0, "ds"}),
        NAMES(DiagTextUsb298, {0, "DS"}),
        NAMES(DiagTextUsb299, {0, "ds"}),
        NAMES(DiagTextUsb309, {0, "ds"}),
        NAMES(DiagTextUsb311, {0, "ds"}),
        NAMES(DiagTextVpots, {0, "OFFL"}),
        NAMES(DiagTextVrrp, {0, "BACKUP"}),
        NAMES_OR_NONE(LogCatDescription),
        NAMES(LogCauseLocationName, {200, "N/A"}),
        NAMES(LogCauseLocationText, {200, "Description not available"}),
        NAMES(LogDbgErrorText),
        NAMES(LogEvtName),
        NAMES(LogSeverityName, {0, "EMERGENCY"}),
        NAMES(LogSysErrorText),
        NAMES(LogXcpErrorText, {200, "Unknown error."}),
        NAMES(SLinkCauseText, {1, "INIT"}),
        NAMES(SipResponseText),
        NAMES(SmsErrorText),
        NAMES(SmsResultText, {0, "Recipient not valid"}),
        NAMES_OR_NONE(TrcCommandShortName),
        NAMES(TrfaCallsName),
        NAMES(TrfaCtiIntName),
        NAMES(TrfaCtiVarName),
        NAMES(TrfaIpIntName),
        NAMES(TrfaIpVarName),
        NAMES(TrfaWeekdayName, {0, "NA"}, {32, "SA"}, {128, "NA"}),
    };
    // Each entry of the array is handed to ExpectEveryValueNamed once, so adding a formatter to
    // the array is all that is needed to sweep it.
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

// The action texts go through their own sweep, cTextFormatter built with TEXTS, instead of the
// name sweep above.
TEST(CodeNames, DiagnosticsEveryValueWritten) {
    const cTextFormatter formatters[] = {
        TEXTS(AlarmActionText),
    };
    for (const cTextFormatter& f : formatters) ExpectEveryValueWritten(f);
}

}  // namespace
