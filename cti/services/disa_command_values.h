// Values typed in the DISA commands: keyword prefixes, comma lists and the
// fields that services and users share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "cli/param_desc.h"
#include "common/text/text_stream.h"

#include "common/values/party_number.h"

// The text after a keyword that begins the token (any case), or null.
const char* DisaAfterKeyword(const char* token, const char* keyword);
// The first row of a parameter table whose keyword begins the token, with the
// text after it in *value; null when none does.
const CliParamDesc* DisaMatchParam(const CliParamDesc* table, const char* token, const char** value);
// N, NO, Y or YES; 14 otherwise.
int DisaParseNoYesWord(const char* text, uint8_t* value);
// A decimal number or NOMAX (0xFFFF); a typed 65535 gives 15, other text 14.
int DisaParseMaxCalls(const char* text, uint16_t* value);
// NOMAX or the number.
const char* DisaMaxCallsText(uint16_t value, char* buffer, uint32_t size);
// A quoted list name or a number; an empty value gives 14.
int DisaParseNumberOrList(const char* text, cNumberOrList* value);
// The next item of a comma list from *pos: its sign ('+', '-' or 0) and text.
bool DisaNextItem(const char* list, uint32_t* pos, char* item, uint32_t size, char* sign);
// Whether a comma list holds anything but commas.
bool DisaListHasItems(const char* list);

// The resource CtiDisa-1 (when asked) and every table given exist.
bool DisaTablesPresent(std::initializer_list<uint32_t> tables, bool resource = true);

// A fixed text field of a record as a terminated text.
template <size_t N>
const char* DisaFieldText(const char (&field)[N], char (&buffer)[N + 1]) {
    std::memcpy(buffer, field, N);
    buffer[strnlen(field, N)] = '\0';
    return buffer;
}

// A line of 79 '-'.
void DisaAppendDashes(cTextStream& out);
