// Output filter of a command line: "<command> | conditions".
#pragma once

// Summary that closes the full command listing.
inline constexpr const char* CliFilterSummaryText =
    "|                    Executes the command, scans the result line by line and\r\n"
    "                     shows only lines that satisfy the specified conditions.\r\n"
    "                     String compare is case-insensitive.\r\n"
    "                     Syntax:\r\n"
    "                     <command> | [-?] [-&] [-opt] [-opt] <s1> ... [-opt] [-opt] <sN>.";
