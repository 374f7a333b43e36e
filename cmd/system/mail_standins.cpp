// Stand-ins for the mail services of the alarms, the alerts and
// the address bans, until their owners land: no address, no name.
#include "cmd/system/mail_defaults.h"

#define STANDIN [[gnu::weak]]

namespace {
constexpr int kNotAvailable = 15;
}

STANDIN int AlertSenderAddress(const cMailAddrSel*, char*, uint32_t) { return kNotAvailable; }
STANDIN const char* AlertMailBodyText(uint8_t) { return ""; }
