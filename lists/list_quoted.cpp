// Shapes of the list references written in texts: a list name or id between
// two "'".
#include <cstddef>

#include "lists/list_internal.h"
#include "lists/list_names.h"

using namespace lists;

namespace {

// Accepts ASCII letters, digits, '_' and '-'; the unsigned compare rejects every byte above 127.
bool IsNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

bool IsWordChar(char c) { return IsNameChar(c) && c != '-'; }

}  // namespace

// The whole NUL-terminated text, quotes included, must be 3 to kQuotedNameMax bytes, so at least
// one name character sits between the quotes.
bool ListIsQuotedName(const char* text) {
    if (text == nullptr) return false;
    const size_t n = FieldLength(text, kQuotedNameMax + 1);
    if (n < 3 || n > kQuotedNameMax || text[0] != '\'' || text[n - 1] != '\'') return false;
    for (size_t i = 1; i + 1 < n; ++i)
        if (!IsNameChar(text[i])) return false;
    return true;
}

// Checks exactly length bytes and allows no hyphen; two bare quotes pass.
bool ListIsQuotedIdentifier(const char* text, uint32_t length) {
    if (text == nullptr || length < 2 || text[0] != '\'' || text[length - 1] != '\'') return false;
    for (uint32_t i = 1; i + 1 < length; ++i)
        if (!IsWordChar(text[i])) return false;
    return true;
}

