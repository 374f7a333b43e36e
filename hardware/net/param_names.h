// Values given and shown by name through a code table, for the setters and
// displays of the device resources.
#pragma once

#include <iterator>

#include "cli/param_setters.h"
#include "common/text/keyword_table.h"
#include "confdb/cfg_error.h"

template <const auto& Table>
int HwParseByName(const char* text, uint8_t* value)
{
    return TxtCodeFromName(text, value, Table, static_cast<uint32_t>(std::size(Table))) ? CFG_SUCCESS
                                                                                         : CFG_INVALID_VALUE;
}

// A one-byte port parameter set by the name of its code (14 when unknown).
template <const auto& Table>
int HwSetByName(uint16_t port, uint16_t paramId, const char* text)
{
    return CliSetResParamByteParser(port, paramId, text, HwParseByName<Table>);
}

// The short name of a code; "NA" for one without a name.
template <const auto& Table>
const char* HwNameOf(uint32_t value)
{
    return TxtCodeShortName(static_cast<int32_t>(value), Table, static_cast<uint32_t>(std::size(Table)));
}
