// A, C and S over a table whose rows a number names (ID:n, PR:n): the steps
// those commands share, driven by one row of data per table.
#pragma once

#include <cstdint>

#include "cli/messages.h"
#include "cli/param_desc.h"
#include "cli/tree/node.h"

class CCliSession;

inline constexpr uint32_t kCliNoRowLimit = UINT32_MAX;

struct CliNumberedRows {
    uint16_t table;
    const char* key;               // the number's keyword: "ID:", "PR:"
    const CliParamDesc* params;    // listed by the help of the number
    const char* title;             // the listing's title
    uint32_t first;                // the numbers a row can have
    uint32_t last;
    // The service is there; null when the table being there is enough.
    bool (*present)();
    // The most rows in use: 0 for the table's own limit, kCliNoRowLimit when
    // the numbers alone bound the rows.
    uint32_t rowLimit;
    CliMessageCode full;
    CliMessageCode empty;
    CliMessageCode exists;
    CliMessageCode notPresent;
    // The store steps of one row: put in use, taken out of use.
    int (*create)(uint32_t number);
    int (*remove)(uint32_t number);
    // The parameters from the cursor on, applied to a row in use.
    CliResult (CCliSession::*apply)(uint32_t number);
    // Help codes of A, C and S, shown for a "?" anywhere on the line; 0 for
    // the listing of the parameter rows when the number is followed by "?".
    uint32_t helpAdd = 0;
    uint32_t helpClear = 0;
    uint32_t helpSet = 0;
};
