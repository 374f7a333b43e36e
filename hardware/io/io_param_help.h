// Help texts that the parameter rows of several I/O resources share.
#pragma once

#define IO_LINE_DESCR_HELP(group) \
    "Description of " group " Line.\r\n           Max 60 chars. Spaces require double quotes (E.g. \"str1 str2\")."

inline constexpr char kDigitalInSection[] = "Digital Input lines ------------------------------------------------";
inline constexpr char kDigitalOutSection[] = "Digital Output lines -----------------------------------------------";
inline constexpr char kAnalogInSection[] = "Analog Input lines -------------------------------------------------";
inline constexpr char kModeHelp[] = "Operational mode [VALUE, PULSE]";
inline constexpr char kPulseTimeHelp[] = "Duration of ON pulse [1..4294967295 ms]        <Only for MODE:PULSE>";
inline constexpr char kPulseGapHelp[] = "Minimum OFF time after ON pulse [1..65535 ms]  <Only for MODE:PULSE>";

inline constexpr char kAnalogOutSection[] = "Analog Output lines ------------------------------------------------";
