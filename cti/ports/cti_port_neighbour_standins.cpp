// Stand-ins of the users' services that the CTI port table uses, until the
// users subsystem defines them.
#include <cstring>

#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_neighbours.h"

#define STANDIN [[gnu::weak]]

namespace {

constexpr uint32_t kCtipPrefTable = 4153;
constexpr int kServiceMissing = 195;
constexpr int kRecordMissing = 59;
constexpr int kRecordExists = 60;
constexpr uint32_t kPrefRows = 600;
constexpr uint16_t kLastPort = 600;
constexpr uint16_t kPrefUsed = 1;
constexpr uint16_t kPrefPort = 2;

}  // namespace

// Valid codes and printable digits within the field.
STANDIN int UserCheckNumberText(const cPartyNumber* number) {
    if (!number) return CFG_INVALID_POINTER;
    if (!KwIsValidTon(number->ton) || !KwIsValidNpi(number->npi)) return CFG_INVALID_VALUE;
    const size_t length = strnlen(number->digits, sizeof number->digits);
    if (length == sizeof number->digits) return CFG_INVALID_VALUE;
    for (size_t i = 0; i < length; ++i)
        if (!ValIsGraphic(static_cast<unsigned char>(number->digits[i]))) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

STANDIN int CtipPrefDelete(uint32_t row) {
    if (!TabExists(kCtipPrefTable)) return kServiceMissing;
    if (!TabRowExists(kCtipPrefTable, row)) return kRecordMissing;
    return TabResetRow(kCtipPrefTable, row);
}

// The row reset to its defaults, marked used with the port number.
STANDIN int CtipPrefCreate(uint32_t row, uint16_t port) {
    if (!TabExists(kCtipPrefTable)) return kServiceMissing;
    if (row >= kPrefRows) return CFG_INVALID_INDEX;
    if (port == 0 || port > kLastPort) return CFG_INVALID_VALUE;
    if (TabRowExists(kCtipPrefTable, row)) return kRecordExists;
    const CfgError r = TabResetRow(kCtipPrefTable, row);
    if (r != CFG_SUCCESS) return r;
    uint8_t used = 1;
    uint32_t length = sizeof used;
    const CfgError marked = TabSetParam(kCtipPrefTable, row, kPrefUsed, &used, &length);
    if (marked != CFG_SUCCESS) return marked;
    length = sizeof port;
    return TabSetParam(kCtipPrefTable, row, kPrefPort, &port, &length);
}
