// Fixed lines of the CtiSys display.
#pragma once

// Each heading starts with "- ", then the section title, then dashes padding the line to the
// common width of the section headings.
inline constexpr char kHeadRouter[] = "- Router ---------------------------------------------------------------";
inline constexpr char kHeadLcs[] = "- Last Calling number Service ------------------------------------------";
inline constexpr char kHeadCallTry[] = "- CallTry --------------------------------------------------------------";
inline constexpr char kHeadAddrBook[] = "- Address Book ---------------------------------------------------------";
inline constexpr char kHeadEec[] = "- EEC ------------------------------------------------------------------";
// kRuleC6412 below splits this section into two columns at its single '+'.
inline constexpr char kHeadC6412[] = "- Dsp firmwares and configurations for C6412 on DIDAR, ZI22Z and DE44D -";
inline constexpr char kRuleC6412[] = "------------------------+------------------------------------";
inline constexpr char kHeadAc48x[] = "- Dsp firmwares for AC48x ----------------------------------------------";
inline constexpr char kHeadSwac[] = "- Software Audio Compressors configuration (SWAC) ----------------------";
inline constexpr char kHeadAudio[] = "- Audio compressors defaults -------------------------------------------";
inline constexpr char kHeadIsdn[] = "- ISDN defaults --------------------------------------------------------";
inline constexpr char kHeadPotsVpots[] = "- POTS/VPOTS defaults --------------------------------------------------";
inline constexpr char kHeadPots[] = "- POTS defaults --------------------------------------------------------";
inline constexpr char kHeadVpots[] = "- VPOTS defaults -------------------------------------------------------";
inline constexpr char kHeadCell[] = "- CELL/CELLKEY defaults ------------------------------------------------";
// Heading of the whole tones block; kHeadTones and kHeadRinging then head its two tables.
inline constexpr char kHeadTonesSection[] = "- Tones and ringing patterns -------------------------------------------";
// Its '+' marks line up with the six cells of kTonesColumns and kRuleTonesEnd, so the tone rows
// and the ringing rows share one grid.
inline constexpr char kHeadTones[] = "- Tones -------------------+------+------+------+------+------+------+";
// Column labels only: the row's name cell comes before the first '|'.
inline constexpr char kTonesColumns[] = "|  T1  |  S1  |  T2  |  S2  |  T3  |  S3  |";
// Starts with the name-cell width, then the six column cells; the last one is closed with '|'
// rather than '+'.
inline constexpr char kRuleTonesHead[] = "----------+------+------+------+------+------+------|";
inline constexpr char kHeadRinging[] = "- POTS Ringing ------------+------+------+------+------+------+------+";
inline constexpr char kRuleTonesEnd[] = "+------+------+------+------+------+------+";
// Unlike the other headings, the clock headings and rules begin with seven spaces, so the clock
// block is indented.
inline constexpr char kHeadClockH100[] = "       - Clock Sources for H100 cards -----------------------------------------";
inline constexpr char kRuleClockH100[] = "       +----------+-----+-----+-----+-----+-----+-----+-----+-----+-----+-----+";
inline constexpr char kHeadClockOther[] = "       - Clock Sources for NOT-H100 cards -------------------------------------";
// Its cells match kClockOtherColumns: CARD, CLK, then eight port cells P1 to P8.
inline constexpr char kRuleClockOther[] = "       +------------+-------+-----+-----+-----+-----+-----+-----+-----+-----+";
// Has no leading spaces, unlike the rule and heading beside it.
inline constexpr char kClockOtherColumns[] = "| CARD:      | CLK:  | P1: | P2: | P3: | P4: | P5: | P6: | P7: | P8: |";
