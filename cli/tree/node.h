// Rows of the keyword tree of the command language.
#pragma once

#include <cstdint>

class CCliSession;
struct CliNode;

// Result of a handler: 0 request left (or refused), 1 done, 2 waiting for an
// answer, 3 more output follows.
using CliResult = int32_t;

// A session method called with a table of the tree (null for continuations).
using CliHandler = CliResult (CCliSession::*)(const CliNode* table);

// Access bits of a row: the login levels it is allowed for, and the bit that
// keeps it out of the listings.
enum CliAccess : uint8_t {
    CLI_USER = 0x01,
    CLI_ADMIN = 0x02,
    CLI_SUPER = 0x04,
    CLI_WEB = 0x08,
    CLI_HIDDEN = 0x80,
};

// The usual masks of the tree.
inline constexpr uint8_t CLI_ALL = 0x7F;
inline constexpr uint8_t CLI_CHANGE = CLI_ADMIN | CLI_SUPER;
inline constexpr uint8_t CLI_ALIAS = 0xFF;

// One row of a keyword table; a null keyword ends the table. A row without
// handler is a command that is not available in this build.
struct CliNode {
    uint8_t mask;
    const char* keyword;
    const char* help;
    const CliNode* sub;
    CliHandler handler;
    const char* display;
};

// The root of the tree, where every command starts.
extern const CliNode CliRootTable[];

// Verb tables reached from the root.
extern const CliNode CliTableA[];
extern const CliNode CliTableBoot[];
extern const CliNode CliTableC[];
extern const CliNode CliTableClone[];
extern const CliNode CliTableConf[];
extern const CliNode CliTableD[];
extern const CliNode CliTableDebug[];
extern const CliNode CliTableF[];
extern const CliNode CliTableHelp[];
extern const CliNode CliTableIpflow[];
extern const CliNode CliTableList[];
extern const CliNode CliTableM[];
extern const CliNode CliTableSave[];
extern const CliNode CliTableS[];
extern const CliNode CliTableTrace[];
extern const CliNode CliTableX[];
// Tables one level further down.
extern const CliNode CliTableDCode[];
extern const CliNode CliTableHelpInternet[];
extern const CliNode CliTableHelpIsdn[];
extern const CliNode CliTableHelpSs[];
extern const CliNode CliTableIpflowFilterAdd[];
extern const CliNode CliTableIpflowFilterClear[];
extern const CliNode CliTableIpflowFilterSet[];
extern const CliNode CliTableTraceParam[];
// Entered by the handler of IPFLOW FILTER, not linked from a row.
extern const CliNode CliTableIpflowFilter[];
// Entered by the handler of SAVE CONF, not linked from a row.
extern const CliNode CliTableSaveConf[];
