// The "?" listings of a command's parameter descriptor table: every row, or
// only the rows that the names after the "?" select.
#pragma once

#include <cstdint>

#include "cli/param_desc.h"
#include "common/text/text_stream.h"

// Tables whose selective listing has rows of its own kind.
enum class CliParamTableKind : uint8_t {
    Plain,
    CtiSys,      // clock-source headings before the clock rows
    Disa,        // an announcement keyword shows the whole announcement list
    Trfa,        // "N1..N10:" checked against the numbers-set keywords
    Dhcp,        // "POOL1..5:" checked against the pool keywords
    IpSubtype,   // "x" placeholders take the digits 1 to 6
    CtiPort,     // group rows shown once
    CtiRouting,
    CtiGroup,
    Device,
    IpBalance,
};

// One table of a special kind. `list` is the announcement list of the Disa
// kind (null-keyword ended), null for the others.
struct CliParamTableRole {
    const CliParamDesc* table;
    CliParamTableKind kind;
    const CliParamDesc* list;
};

// The tables of special kind, ended by a row with a null table.
extern const CliParamTableRole CliParamTableRoles[];

// The role of a table; null when it is a plain table.
const CliParamTableRole* CliFindParamTableRole(const CliParamDesc* table);

// Keyword, blanks up to the width, one blank, the help ("?" when null), "\r\n".
void CliAppendParamHelpLine(cTextStream& stream, uint32_t width, const char* keyword, const char* help);

// Pattern tests of the selective listing; 0 when the name matches.
int CliMatchRangeKeyword(const char* token, uint32_t tokenLength, const char* keyword, uint32_t keywordLength);
int CliMatchDigitPattern(const char* token, uint32_t tokenLength, const char* keyword, uint32_t keywordLength,
                         const CliParamDesc* table);
int CliMatchTailPattern(const char* token, uint32_t tokenLength, const char* keyword, uint32_t keywordLength);
