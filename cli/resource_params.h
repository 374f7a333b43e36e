// Texts and rows that the parameter tables of every resource type share.
#pragma once

#include "cli/param_desc.h"

// Help of the "DESCR:" row.
inline constexpr char kResDescrHelp[] =
    "Resource description.\r\n"
    "           Max 79 chars. Spaces require double quotes (E.g. \"str1 str2\").";

// Help of the "LOG:" row.
inline constexpr char kResLogHelp[] =
    "State changes log and alarm generation [NO, D, S, A, L, T, ALL] [+E]\r\n"
    "           (D: Debug Log; S: System Log; A: Alarm view; L: Local audible alarm;\r\n"
    "            T: SNMP traps; +E: Extended Log of state changes, see ref. manual)";

// Help of the "TOS:" rows.
inline constexpr char kResTosHelp[] =
    "TOS or DS field:\r\n"
    "           - p-t: PRECEDENCE-TOS, 'p' [0..7], 't' [N, D, T, R, C]\r\n"
    "           - bbbbbb: DS value bit by bit, 'b' [0, 1]";
