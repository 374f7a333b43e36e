// Values typed in the DISA commands, shared by the service and user commands.
#include "cti/services/disa_command_values.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/cfg_error.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "cti/services/disa_service.h"
#include "lists/list_names.h"

// Compares the keyword one character at a time after upper-casing both sides, so "max5" against
// "MAX" gives a pointer to "5". A token shorter than the keyword fails at its terminator, because
// a keyword character is never the terminator.
const char* DisaAfterKeyword(const char* token, const char* keyword) {
    size_t i = 0;
    for (; keyword[i]; ++i)
        if (TxtToUpper(token[i]) != TxtToUpper(keyword[i])) return nullptr;
    return token + i;
}

// The table ends at a row whose keyword is null. The first matching row wins, so a keyword that is
// a prefix of a later one hides it. *value is overwritten on every try and is null when nothing
// matches.
const CliParamDesc* DisaMatchParam(const CliParamDesc* table, const char* token, const char** value) {
    for (; table->keyword; ++table)
        if ((*value = DisaAfterKeyword(token, table->keyword))) return table;
    return nullptr;
}

int DisaParseNoYesWord(const char* text, uint8_t* value) {
    if (TxtEqualNoCase(text, "N") || TxtEqualNoCase(text, "NO")) *value = 0;
    else if (TxtEqualNoCase(text, "Y") || TxtEqualNoCase(text, "YES")) *value = 1;
    else return CFG_INVALID_VALUE;
    return 0;
}

// NOMAX is stored as 0xFFFF, so a typed 65535 is refused as out of range and DisaMaxCallsText can
// tell the two apart.
int DisaParseMaxCalls(const char* text, uint16_t* value) {
    if (TxtEqualNoCase(text, "NOMAX")) {
        *value = 0xFFFF;
        return 0;
    }
    if (!ValParseU16(text, value)) return CFG_INVALID_VALUE;
    return *value == 0xFFFF ? CFG_OUT_OF_RANGE : 0;
}

int DisaParseNumberOrList(const char* text, cNumberOrList* value) {
    // Empty text is refused before Clear, so *value keeps its old contents in that case.
    if (text[0] == '\0') return CFG_INVALID_VALUE;
    value->Clear();
    // A quoted list name becomes a list id; anything else is parsed as a number.
    if (ListIsQuotedName(text)) {
        uint8_t id = 0;
        const int r = ListIdFromQuotedName(text, &id);
        if (r != 0) return r;
        value->SetList(id);
        return 0;
    }
    return DisaParseNumber(text, value);
}

// Each call consumes one item and its comma. For "+12,-3" from pos 0 it gives "12" with sign '+'
// and pos 4, then "3" with '-' and pos 6, then false. An empty item such as the middle of "a,,b"
// gives an empty text. Item text is cut to size-1 characters.
bool DisaNextItem(const char* list, uint32_t* pos, char* item, uint32_t size, char* sign) {
    if (list[*pos] == '\0') return false;
    const char* start = list + *pos;
    const char* comma = std::strchr(start, ',');
    const size_t length = comma ? static_cast<size_t>(comma - start) : std::strlen(start);
    *pos += static_cast<uint32_t>(length) + (comma ? 1 : 0);
    *sign = 0;
    if (length > 0 && (start[0] == '+' || start[0] == '-')) *sign = start[0];
    const size_t skip = *sign ? 1 : 0;
    const size_t copy = std::min(length - skip, static_cast<size_t>(size - 1));
    std::memcpy(item, start + skip, copy);
    item[copy] = '\0';
    return true;
}

bool DisaListHasItems(const char* list) {
    for (const char* p = list; *p; ++p)
        if (*p != ',') return true;
    return false;
}

const char* DisaMaxCallsText(uint16_t value, char* buffer, uint32_t size) {
    if (value == 0xFFFF) return "NOMAX";
    std::snprintf(buffer, size, "%u", static_cast<unsigned>(value));
    return buffer;
}

bool DisaTablesPresent(std::initializer_list<uint32_t> tables, bool resource) {
    constexpr uint16_t kDisaResType = 617;
    uint16_t port = 0;
    // The port index is only used to prove that the resource exists; its value is discarded.
    if (resource && ResGetPortIndex(kDisaResType, 1, &port) != CFG_SUCCESS) return false;
    for (uint32_t t : tables)
        if (!TabExists(t)) return false;
    return true;
}

void DisaAppendDashes(cTextStream& out) { out.AppendRepeat('-', 79).AppendNewline(); }
