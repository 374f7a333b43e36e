// Stand-ins of the IAX and SIP number tables:
// without the number tables nothing is registered. Each is weak; the
// telephony services' own definitions replace them.
#include "users/user_neighbours.h"

#define STANDIN [[gnu::weak]]

namespace {

constexpr int kTableNotPresent = 10;

}  // namespace

STANDIN bool CtiIaxNumberExists(const cPartyNumber*, uint8_t, uint32_t*) { return false; }
STANDIN int CtiIaxAddNumber(const cPartyNumber*, uint8_t, uint32_t*) { return kTableNotPresent; }
STANDIN int CtiIaxSetUserName(uint32_t, const char*) { return kTableNotPresent; }
STANDIN int CtiIaxDeleteNumber(const cPartyNumber*, uint8_t) { return kTableNotPresent; }
STANDIN bool CtiSipNumberExists(const cPartyNumber*, uint8_t, uint32_t*) { return false; }
STANDIN int CtiSipAddNumber(const cPartyNumber*, uint8_t, uint32_t*) { return kTableNotPresent; }
STANDIN int CtiSipSetUserName(uint32_t, const char*) { return kTableNotPresent; }
STANDIN int CtiSipDeleteNumber(const cPartyNumber*, uint8_t) { return kTableNotPresent; }
