// Help texts that the parameter rows of several I/O resources share.
#pragma once

// The group argument must be a string literal, since it is joined to the text around it; the
// second line starts after CR LF with 11 spaces so it lines up under the first, as in the longer
// texts below.
#define IO_LINE_DESCR_HELP(group) \
    "Description of " group " Line.\r\n           Max 60 chars. Spaces require double quotes (E.g. \"str1 str2\")."

inline constexpr char kDigitalInSection[] = "Digital Input lines ------------------------------------------------";
inline constexpr char kDigitalOutSection[] = "Digital Output lines -----------------------------------------------";
inline constexpr char kAnalogInSection[] = "Analog Input lines -------------------------------------------------";
inline constexpr char kModeHelp[] = "Operational mode [VALUE, PULSE]";
inline constexpr char kPulseTimeHelp[] = "Duration of ON pulse [1..4294967295 ms]        <Only for MODE:PULSE>";
inline constexpr char kPulseGapHelp[] = "Minimum OFF time after ON pulse [1..65535 ms]  <Only for MODE:PULSE>";

// The parts are joined by CR LF with the same 11-space indent; the text says that LAST falls back
// to the DFT value when the last value is unknown or lost.
inline constexpr char kDigitalOutStartHelp[] =
    "Initial value to be applied when Morvek connects to the device\r\n"
    "           [LAST, DFT].\r\n"
    "           If \"LAST\" and the last value is unknown or was lost, the value\r\n"
    "           specified in DFT will be used.";
inline constexpr char kDigitalOutDftHelp[] =
    "Default value to be used when there is not a known and valid value\r\n"
    "           to set [OFF, ON].\r\n"
    "           For some devices it is also the value autonomously set when\r\n"
    "           the device is powered-on or the connection to Morvek is lost.";

inline constexpr char kAnalogOutSection[] = "Analog Output lines ------------------------------------------------";
