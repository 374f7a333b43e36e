// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "hardware/devices/hw_kinds.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_display_rows.h"
#include "hardware/io/io_service.h"
#include "hardware/net/port_checks.h"
#include "hardware/x25/lapb.h"
#include "hardware/x25/pad.h"

namespace {

// Each NAMES entry pairs a name function with values and the texts those values must give; for
// example, 200 must give "Unk" for HwBusShortName. ExpectEveryValueNamed then runs the function
// over the values the field can hold.
TEST(CodeNames, HardwareEveryValueNamed) {
    const cNameFormatter formatters[] = {
        NAMES(HwBusLongName, {200, "Unknown"}),
        NAMES(HwBusShortName, {200, "Unk"}),
        NAMES(HwTypeDescription, {9, "Unknown"}, {200, "Unknown"}),
        NAMES(HwTypeName, {9, "Unk"}, {200, "Unk"}),
        NAMES(LapbDteDceName, {0, "DTE"}),
        NAMES(MlmAutoconnectModeName, {0, "DOD"}, {200, "Unk"}),
        NAMES(MlmEncryptionModeName, {0, "NO"}, {200, "Unknown"}),
        NAMES(MlmMpxModeName, {0, "NO"}, {200, "Unk"}),
        NAMES(PadAutoConnectName),
        NAMES(PadConnectName, {3, "DOD"}),
        NAMES(PadFlowName),
        NAMES(PadParityName),
        NAMES(PadSpeedName, {0, "110"}),
        NAMES(PadVcTypeName),
        NAMES(VsAlmTriggerName),
    };
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

// The text formatters go through the same sweep, here without fixed value-to-text pairs.
TEST(CodeNames, HardwareEveryValueWritten) {
    const cTextFormatter formatters[] = {
        TEXTS(EthModFormatLogFilter),
        TEXTS(KwIoLogSizeText),
        TEXTS(IoNoYesText),
    };
    for (const cTextFormatter& f : formatters) ExpectEveryValueWritten(f);
}

}  // namespace
