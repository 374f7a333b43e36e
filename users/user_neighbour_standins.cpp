// Stand-ins of the virtual office's number normalisation and sorted view
// and the HTTP path rights: a number normalised unchanged, no VO rows, no
// path rights. Each is weak; the owners' own definitions replace them.
#include "users/user_neighbours.h"

#include <cstring>

#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "users/user_service.h"

#define STANDIN [[gnu::weak]]

namespace {

constexpr int kVoNoRows = 59;
constexpr int kBadIndex = 12;

}  // namespace

STANDIN int CtiVoNormalizeNumber(const cPartyNumber* number, cPartyNumber* out, bool* truncated) {
    if (!number || !out || !truncated) return 17;
    *out = *number;
    *truncated = false;
    return 0;
}
STANDIN int CtiVoGetUserRange(uint16_t, uint32_t*, uint32_t*, uint32_t*, uint32_t*) { return kVoNoRows; }
STANDIN int CtiVoGetSortedRow(uint32_t, void*) { return kBadIndex; }
STANDIN uint32_t CtiVoRowCount() { return 0; }
STANDIN int CtiVoRowNumberText(const void*, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return 17;
    buffer[0] = '\0';
    return 0;
}

// Virtual office numbers: none.
STANDIN int CtiVoParseNumber(const char* text, cPartyNumber* number, bool phoneClientAllowed)
{
    if (!text || !number || text[0] == '\0')
        return 14;
    if (TxtEqualNoCase(text, "Rivudidevid"))
        return phoneClientAllowed ? 0 : 15;
    return number->ParseAlt(text, false, 20, nullptr);
}
STANDIN int CtiVoSetNetNumberCurrent(uint16_t, const cPartyNumber*) { return 59; }
STANDIN int CtiVoSetUserNumberCurrent(uint16_t, const cPartyNumber*) { return 59; }
STANDIN int CtiVoSetUserNumberSeq(uint16_t, const cPartyNumber*, uint8_t) { return 59; }
STANDIN int CtiVoClearUserSeq(uint16_t, uint8_t) { return 59; }
