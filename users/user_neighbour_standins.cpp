// Stand-ins of the IAX and SIP number tables, the CtiSip local ports and the
// called-number check and the HTTP path rights: without the number tables
// nothing is registered, without CtiSip no port, a number checked as a digit
// pattern, no path rights. Each is weak; the owners' own
// definitions replace them.
#include "users/user_neighbours.h"

#include <cstring>

#include "common/values/party_number.h"
#include "users/user_service.h"

#define STANDIN [[gnu::weak]]

namespace {

constexpr int kTableNotPresent = 10;
constexpr int kCtiSipRangeUnknown = 386;
constexpr int kCtiSipMissing = 385;

}  // namespace

STANDIN bool CtiIaxNumberExists(const cPartyNumber*, uint8_t, uint32_t*) { return false; }
STANDIN int CtiIaxAddNumber(const cPartyNumber*, uint8_t, uint32_t*) { return kTableNotPresent; }
STANDIN int CtiIaxSetUserName(uint32_t, const char*) { return kTableNotPresent; }
STANDIN int CtiIaxDeleteNumber(const cPartyNumber*, uint8_t) { return kTableNotPresent; }
STANDIN bool CtiSipNumberExists(const cPartyNumber*, uint8_t, uint32_t*) { return false; }
STANDIN int CtiSipAddNumber(const cPartyNumber*, uint8_t, uint32_t*) { return kTableNotPresent; }
STANDIN int CtiSipSetUserName(uint32_t, const char*) { return kTableNotPresent; }
STANDIN int CtiSipDeleteNumber(const cPartyNumber*, uint8_t) { return kTableNotPresent; }
STANDIN int CtiSipGetLocPort(uint16_t*) { return kCtiSipRangeUnknown; }
STANDIN int CtiSipGetLocPortRange(uint16_t*, uint16_t*) { return kCtiSipRangeUnknown; }
STANDIN int CtiSipFindFreeLocPort(uint16_t*, bool) { return kCtiSipMissing; }
STANDIN int CtiCdiValidateNumber(const cPartyNumber* number, bool flag) {
    if (!number || !KwIsValidTon(number->ton) || !KwIsValidNpi(number->npi)) return 14;
    char digits[sizeof number->digits + 1] = {};
    std::memcpy(digits, number->digits, sizeof number->digits);
    return UserCheckDigitsPattern(digits, true, flag);
}

