// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "common/crypto/compress.h"
#include "common/os/calendar.h"
#include "common/os/file.h"
#include "common/text/keyword_sets.h"
#include "common/values/field_codecs.h"
#include "common/values/io_lines.h"
#include "common/values/party_number.h"
#include "common/values/value_keywords.h"

namespace {

// In each NAMES entry, the pairs after the formatter pin chosen values to exact texts. The
// fallback text differs per table: "UNKNOWN", "Unk", "NA" or "UNK". A value outside the table,
// such as 200, must give that fallback.
TEST(CodeNames, CommonEveryValueNamed) {
    // In KwWeekdayName the codes are single bits: 1 is MO and 64 is SU. The value 3 has two bits
    // set, so it gets the fallback "NA", as do 128 and 200.
    const cNameFormatter formatters[] = {
        NAMES(CalMonthName),
        NAMES(CalMonthShortName),
        NAMES(CalWeekdayName, {7, "UNKNOWN"}, {200, "UNKNOWN"}),
        NAMES(CalWeekdayShortName, {7, "NA"}),
        NAMES(CmpResultText, {-1, "Unknown return code."}, {7, "Unknown return code."}),
        NAMES(CmpUclErrorText, {0, "Unknown error code."}),
        NAMES(FileErrnoText),
        NAMES(KwAuthProtocolName, {200, "UNK"}),
        NAMES(KwBsvcPvcName),
        NAMES(KwCompressionName, {0, "NO"}, {200, "NA"}),
        NAMES(KwDcdModeName),
        NAMES(KwDirectionName),
        NAMES(KwDisableEnableSysName, {1, "ENABLE"}, {255, "SYS"}),
        NAMES(KwDownUpName, {2, "UP"}),
        NAMES(KwDteDceName),
        NAMES(KwLinIncUsLongName, {5, "Unknown"}),
        NAMES(KwLinIncUsShortName, {5, "Unk"}, {200, "Unk"}),
        NAMES(KwLogLevelName, {200, "UNKNOWN"}),
        NAMES(KwLoginModeName),
        NAMES(KwNetKindName, {0, "*"}, {200, "UNKNOWN"}),
        NAMES(KwNoGroupsAnyName),
        NAMES(KwNoYesName, {0, "NO"}, {200, "Unk"}),
        NAMES(KwNoYesSysName, {0, "NO"}),
        NAMES(KwNpiLetter),
        NAMES(KwOnOffName),
        NAMES(KwPresentationLetter),
        NAMES(KwPriorityName, {0, "LOW"}, {200, "UNKNOWN"}),
        NAMES(KwPrivPubSysName, {0, "PRIVATE"}),
        NAMES(KwRightsLetter),
        NAMES(KwRouteOriginName, {0, "NA"}, {1, "LOCAL"}, {3, "OSPF"}, {200, "NA"}),
        NAMES(KwRrWqName, {0, "RR"}, {3, "UNKNOWN"}, {200, "UNKNOWN"}),
        NAMES(KwScreeningLetter),
        NAMES(KwStartValueName),
        NAMES(KwTonLetter),
        NAMES(KwValuePulseName, {0, "VALUE"}),
        NAMES(KwWeekdayName, {1, "MO"}, {3, "NA"}, {64, "SU"}, {128, "NA"}, {200, "NA"}),
        NAMES(KwYesNoName, {200, "Unk"}),
        NAMES(KwZoneName, {200, "Unknown"}),
    };
    // Each formatter gets its own sweep call, so a failing field is reported for that formatter
    // alone.
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

TEST(CodeNames, CommonEveryValueWritten) {
    // A TEXTS_IN entry carries a size alongside its spot checks, for example kLogMaskTextSize, or
    // 64 for FmtCryptKeyIndex. The log-mask check for 133 expects a text joined with '+'.
    const cTextFormatter formatters[] = {
        TEXTS_IN(KwLogMaskText, kLogMaskTextSize, {3, "DS"}, {133, "DA+E"}),
        TEXTS_IN(KwAuthProtocolsText, kAuthProtocolsTextSize),
        TEXTS(FmtLogLevels),
        TEXTS(FmtNibbleVersion),
        TEXTS_IN(FmtCryptKeyIndex, 64, {0, "DFT"}),
    };
    // The text writers go through the same kind of sweep as the namers above.
    for (const cTextFormatter& f : formatters) ExpectEveryValueWritten(f);
}

}  // namespace
