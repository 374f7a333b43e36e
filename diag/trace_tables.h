// Keyword and code tables of the tracer commands.
#pragma once

#include <cstdint>

#include "cli/param_desc.h"

// A stored data type is an index into this table, so DATA is 0, CHK 1 and VOICE 2; 255 stands for
// all types and has no entry.
inline constexpr const char* kTrcDataTypes[] = {"DATA", "CHK", "VOICE"};
// Must equal the element count of kTrcDataTypes; the loops in trace_settings.cpp use it as their
// bound.
inline constexpr uint32_t kTrcDataTypeCount = 3;
// A stored command type is its position here, so ALL is 3 and CTIRSIG is 4. This differs from the
// order the SET help lists them in.
inline constexpr const char* kTrcCommandTypes[] = {"RSP", "RSA", "STD", "ALL", "CTIRSIG"};
inline constexpr uint32_t kTrcCommandTypeCount = 5;

// One row of the trace command table.
struct cTrcCommandRow {
    // Numeric command code.
    uint8_t code;
    // Two letters and the terminating null.
    char shortName[3];
    // Room for 11 characters plus the null; MLMVPHANGUP uses all of them.
    char longName[12];
};

// Codes ascend from 1 to 114. The CMD: text of kTrcDisplayParamTable spells out the same short and
// long names separately, so the two must be kept in step by hand.
inline constexpr cTrcCommandRow kTrcCommands[] = {
    {1, "PC", "MLMVPCALL"}, {2, "PH", "MLMVPHANGUP"}, {16, "CL", "CALL"},    {17, "LI", "LISTEN"},
    {18, "HG", "HANGUP"},   {20, "SD", "SEND"},       {21, "RV", "RECEIVE"}, {53, "CN", "CANCEL"},
    {96, "DG", "DIAG"},     {98, "ST", "STAT"},       {100, "MT", "MAINT"},  {101, "DB", "DEBUG"},
    {104, "TS", "TEST"},    {112, "GE", "GETEVENT"},  {113, "PE", "PUTEVENT"}, {114, "ER", "EIR"},
};

// Short name of a command code, or null.
const char* TrcCommandShortName(uint8_t code);
// Code of a short or long name (any case); -1 when unknown.
int TrcCommandFromName(const char* name);

// Breaks a description onto a new line indented by 11 spaces; it is undefined after the table so
// the name stays local to it.
#define TRC_MORE "\r\n           "
// Null-terminated row list printed by TrcHelpDisplay through ListParamTable.
inline constexpr CliParamDesc kTrcDisplayParamTable[] = {
    {"filename", "Input file where the trace is stored                    <Mandatory>", 0, 0, 0},
    {"ST:", "Event time from which to start the display               <Optional>", 0, 0, 0},
    {"SE:", "Number of the first events to be displayed               <Optional>", 0, 0, 0},
    {"LE:", "Number of the last events to be displayed                <Optional>", 0, 0, 0},
    {"RES:", "List of resources for the events to be displayed         <Optional>" TRC_MORE
             "Up to 50 values separated by ',' (comma).", 0, 0, 0},
    {"PO:", "List of port values for the events to be displayed       <Optional>" TRC_MORE
            "Up to 50 values separated by ',' (comma).", 0, 0, 0},
    {"LSN:", "Lsn of the events that must be displayed or hidden       <Optional>" TRC_MORE
             "0x0000..0xFFFD, ALL]." TRC_MORE "Use '-' to hide events with a certain lsn (e.g. LSN:-0x1E)", 0, 0, 0},
    {"TYPE:", "Data type of the events that must be displayed or        <Optional>" TRC_MORE
              "hidden [DATA, CHK, VOICE, ALL]." TRC_MORE
              "Use '-' to hide events with a certain data type (e.g. TYPE:-CHK)", 0, 0, 0},
    {"CMD:", "Set of NCB types that must be displayed or hidden.       <Optional>" TRC_MORE
             "Hide set is specified adding a '-' before the series, e.g:" TRC_MORE
             "CMD:SD,RV -> Display only SEND and RECEIVE." TRC_MORE
             "CMD:-SD,RV -> Display all except SEND and RECEIVE." TRC_MORE
             "Up to 10 values separated by ',' (comma)" TRC_MORE
             "[0x00..0xFE or PC (MLMVPCALL), PH (MLMVPHANGUP)," TRC_MORE
             "CL (CALL), LI (LISTEN), HG (HANGUP), SD (SEND)," TRC_MORE
             "RV (RECEIVE), CN (CANCEL), DG (DIAG), ST (STAT)," TRC_MORE
             "MT (MAINT), DB (DEBUG)," TRC_MORE
             "TS (TEST), GE (GETEVENT), PE (PUTEVENT), ER (EIR)]", 0, 0, 0},
    {"ASCII", "Display data ASCII value, when printable,                <Optional>" TRC_MORE
              "by default Hexadecimal value are displayed", 0, 0, 0},
    {"FERTS", "Display time stamps relative to the first traced event,  <Optional>" TRC_MORE
              "by default time stamps are relative to the trace start" TRC_MORE "time.", 0, 0, 0},
    {"F:", "Output file on which the command output must be saved    <Optional>" TRC_MORE "in textual format", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};
#undef TRC_MORE
