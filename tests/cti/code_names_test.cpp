// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_keywords.h"
#include "cti/ports/cti_port_service.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/services/cf_service.h"
#include "cti/services/cti_service.h"
#include "cti/services/disa_command_values.h"
#include "cti/services/disa_service.h"
#include "cti/services/gateway_blocks.h"
#include "cti/services/vo_service.h"
#include "cti/services/vr_service.h"
#include "cti/sys/cti_sys_service.h"

namespace {

// Each NAMES entry pairs a name function with optional code and text samples, and the loop sends
// every entry through ExpectEveryValueNamed. Entries with no samples get only the sweep. The
// samples fix single codes to exact texts: 255 gives "SYS" for CtiBcName and CtiDtmfCodeName,
// while 200 gives "NA", "Unk" or "UNKNOWN" depending on the function.
TEST(CodeNames, TelephonyEveryValueNamed) {
    // CtiPseudoPortName is the only entry built with NAMES_OR_NONE instead of NAMES, so it is
    // swept under whatever that macro sets up.
    const cNameFormatter formatters[] = {
        NAMES(CtiAddrBookName, {0, "NO"}, {200, "UNKNOWN"}),
        NAMES(CtiAutoConnectName, {2, "OFF-HOOK"}, {3, "UNKNOWN"}),
        NAMES(CtiBcName, {1, "3.1khz"}, {2, "NA"}, {255, "SYS"}),
        NAMES(CtiBchansName, {0, "Unknown"}, {1, "ALL-BID"}),
        NAMES(CtiBearerName, {200, "NA"}),
        NAMES(CtiBusName, {2, "EXT"}, {3, "Unknown"}),
        NAMES(CtiCellLoopName, {2, "CODEC"}, {3, "Unknown"}),
        NAMES(CtiCfActionKeyword),
        NAMES(CtiCfActionName),
        NAMES(CtiCfOwnerKindName),
        NAMES(CtiCfReasonKeyword, {200, "NA"}),
        NAMES(CtiCfReasonName),
        NAMES(CtiChannelUseName, {4, "Unknown"}, {8, "SIG"}),
        NAMES(CtiClipName, {2, "EXT"}, {3, "Unknown"}, {255, "SYS"}),
        NAMES(CtiClipStdName, {1, "Unknown"}, {255, "SYS"}),
        NAMES(CtiClipTasName, {1, "RP"}, {3, "Unknown"}, {255, "SYS"}),
        NAMES(CtiClusBusyOnMaxName),
        NAMES(CtiClusCpoName),
        NAMES(CtiClusPcName),
        NAMES(CtiClusSgInName),
        NAMES(CtiCoderName, {1, "Transp"}, {200, "Unk"}),
        NAMES(CtiCtModeName, {3, "BOTH"}, {4, "Unknown"}),
        NAMES(CtiDropOnName, {200, "NA"}),
        NAMES(CtiDtmfCodeName, {10, "*"}, {11, "#"}, {15, "D"}, {255, "SYS"}),
        NAMES(CtiEecName),
        NAMES(CtiForkTypeKeyword, {200, "NA"}),
        NAMES(CtiFramingName, {2, "Unknown"}, {4, "CRC4"}),
        NAMES(CtiGroupRuleName, {200, "Unk"}),
        NAMES(CtiGroupScanName, {200, "Unk"}),
        NAMES(CtiIaxAuthName),
        NAMES(CtiIaxCpoStateName),
        NAMES(CtiIaxNoYesUserName),
        NAMES(CtiIaxRoutingName),
        NAMES(CtiIaxTransferName),
        NAMES(CtiInterfaceTypeName),
        NAMES(CtiL12ActName, {1, "UP"}, {2, "NA"}),
        NAMES(CtiLineName, {0, "Unknown"}, {2, "MP"}),
        NAMES(CtiLinkSysName, {1, "LINK"}, {200, "NA"}),
        NAMES(CtiModemSpeedName),
        NAMES(CtiNetModeName, {4, "UMTS-GSM"}, {5, "UNKNOWN"}),
        NAMES(CtiNetSelName, {1, "MANUAL"}, {2, "UNKNOWN"}),
        NAMES(CtiNoYesAnySysName),
        NAMES(CtiNoYesSysName),
        NAMES(CtiNpvlModeName, {0, "CLIENT"}, {200, "NA"}),
        NAMES(CtiPdnModeName, {1, "GPRS"}, {4, "UNKNOWN"}),
        NAMES(CtiPortModeName, {1, "Unknown"}, {8, "Bri"}),
        NAMES(CtiPortNoYesSysName, {2, "Unknown"}, {255, "SYS"}),
        NAMES(CtiPotsDeviceName, {3, "HOTEL-PHONE"}, {4, "UNKNOWN"}),
        NAMES(CtiPotsLoopName, {1, "PCM"}, {3, "Unknown"}),
        NAMES_OR_NONE(CtiPseudoPortName),
        NAMES(CtiRecModeName, {200, "NA"}),
        NAMES(CtiRingName, {2, "NA"}, {6, "CITO1"}),
        NAMES(CtiRoamingName, {1, "ENABLED"}, {2, "UNKNOWN"}),
        NAMES(CtiRoutingEditKeyword),
        NAMES(CtiScrstName, {2, "EXT"}, {3, "Unknown"}),
        NAMES(CtiSideName, {0, "Unknown"}, {1, "TE"}, {2, "NT"}),
        NAMES(CtiSignallingName, {3, "Unknown"}, {10, "VPOTS"}),
        NAMES(CtiSimSelName, {2, "AUTO"}, {3, "NA"}),
        NAMES(CtiSipAuthName),
        NAMES(CtiSipCpoSignallingName),
        NAMES(CtiSipCpoStateName),
        NAMES(CtiSipDtmfModeName),
        NAMES(CtiSipLogFilterName),
        NAMES(CtiSipNoYesUserName),
        NAMES(CtiSipRoutingName),
        NAMES(CtiSipT38RedundName),
        NAMES(CtiSipTraceName),
        NAMES(CtiSmsHeaderName, {0, "REMOVE"}),
        NAMES(CtiSmsRuleName, {0, "MAIL"}),
        NAMES(CtiSysYesNoSysName, {0, "NO"}, {200, "UNKNOWN"}),
        NAMES(CtiTeiMgmtName, {0, "Unknown"}, {2, "SPECIAL"}),
        NAMES(CtiVoKindName),
        NAMES(DisaBcName),
        NAMES(DisaIntroStateName),
        NAMES(DisaModeName),
        NAMES(DisaPcOfferName),
        NAMES(DisaRoutingName),
        NAMES(DisaTrfaName),
    };
    // The array is gathered first and checked after, so one failing function does not keep the
    // others from being checked.
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

// These functions write a text into a caller's buffer instead of returning a fixed name. TEXTS
// wraps each one so ExpectEveryValueWritten can sweep it the same way the name functions are
// swept.
TEST(CodeNames, TelephonyEveryValueWritten) {
    const cTextFormatter formatters[] = {
        TEXTS(CtiNpvLogFilterText),
        TEXTS(CtiGroupFormatBitRate),
        TEXTS(CtiGroupFormatJitter),
        TEXTS(CtiGroupFormatT301),
        TEXTS(CtiFormatGain),
        TEXTS(CtiFormatBitRate),
        TEXTS(CtiFormatT301),
        TEXTS(CtiFormatUdt),
        TEXTS(CtiFormatLcst),
        TEXTS(CtiGainAdjText),
        TEXTS(CtiByteSysText),
        TEXTS(CtiWordSysText),
        TEXTS(DisaMaxCallsText),
    };
    // The loop runs every writer in array order, whatever the result of the ones before it.
    for (const cTextFormatter& f : formatters) ExpectEveryValueWritten(f);
}

}  // namespace
