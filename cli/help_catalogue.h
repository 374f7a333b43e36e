// The help texts by help code, as data: the one-line summaries of the codes
// and, for each code with a text of its own, the elements of that text in
// output order. The help engine (help_engine.cpp) reads them.
#pragma once

#include <cstdint>

#include "cli/param_desc.h"
#include "cli/tree/node.h"
#include "common/text/text_stream.h"

// A help code's summary: the command (left-aligned in 29 columns) and up to
// four pieces, each printed after a blank; the first null piece ends it.
struct CliHelpSummaryRow {
    uint32_t code;
    const char* command;
    const char* pieces[4];
};

// Ended by a row with code 0; searched from the first row.
extern const CliHelpSummaryRow CliHelpSummaryTable[];

// The row of a code; null when the table has none.
const CliHelpSummaryRow* CliFindHelpSummary(uint32_t code);

enum class CliHelpOp : uint8_t {
    End,
    Summary,            // the summary line of code `value`
    Line,               // `text` as it stands
    Columns,            // `text` left-aligned in `width`, then `text2`
    Indented,           // `width` blanks, then `text`
    Param,              // keyword/width, description/width2, marker
    Empty,              // an empty line
    Heading,            // `text` and `text2`, then an empty line
    Block,              // lines of a shared block, called with `value`
    ResBlock,           // lines of a shared block, called with the command's resource type
    FilteredOnly,       // names after the "?": only the listing titled `text`
    ListTitled,         // final listing of `table` titled `text`
    List,               // final listing of `table` after a heading of the text's own
    HandOverLine,       // final call of `line` with an empty line
    HandOverLineArg,    // final call of `lineArg` with an empty line and `value`
    HandOverIndex,      // final call of `index` with the help index
    HandOverFlagIndex,  // final call of `flagIndex` with `value` and the help index
    HandOverCode,       // final call of `index` with `value`
    HandOverStoredIndex,  // the help index kept in the state's `index`, then as HandOverIndex
    SkipIfNames,        // names after the "?": the next `value` elements are left out
    ClearSection,       // the listings show every section
    Rows,               // every row of `table`, keyword in `width`
    PagedLine,          // final: `line` goes on from its first page in the passes that follow
};

// Elements shown whatever the login mode of the control port.
inline constexpr uint8_t kCliHelpAnyMode = 0xFF;

using CliHelpBlock = void (*)(cTextStream& stream, uint32_t value);

struct CliHelpElement {
    CliHelpOp op = CliHelpOp::End;
    uint8_t mode = kCliHelpAnyMode;  // login mode the element is shown for
    uint8_t access = CLI_ALL;        // login levels the element is shown at
    uint8_t width = 0;
    uint8_t width2 = 0;
    uint32_t value = 0;
    const char* text = nullptr;
    const char* text2 = nullptr;
    const char* text3 = nullptr;
    const CliParamDesc* table = nullptr;
    CliHelpBlock block = nullptr;
    CliResult (CCliSession::*line)(const CliNode*) = nullptr;
    CliResult (CCliSession::*lineArg)(const CliNode*, uint32_t) = nullptr;
    CliResult (CCliSession::*index)(uint32_t) = nullptr;
    CliResult (CCliSession::*flagIndex)(uint32_t, uint32_t) = nullptr;
};

// A code's text: its elements up to the one with op End.
struct CliHelpText {
    uint32_t code;
    const CliHelpElement* elements;
};

// Texts of the codes 1 to 145, ended by a row with code 0.
extern const CliHelpText CliHelpTexts1[];
// Texts of the codes 146 to 300, ended by a row with code 0.
extern const CliHelpText CliHelpTexts146[];
// Texts of the codes 301 to 441, ended by a row with code 0.
extern const CliHelpText CliHelpTexts301[];

// The elements of a code's text; null for a code whose help is its summary.
const CliHelpElement* CliFindHelpText(uint32_t code);
