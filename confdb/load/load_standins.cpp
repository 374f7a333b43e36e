// Weak stand-ins of the services declared in load_services.h; the owners'
// definitions take their place as soon as they are linked.
#include "confdb/load/load_services.h"

#include "confdb/cfg_error.h"
#include "confdb/store_containers.h"

#define LOAD_STANDIN [[gnu::weak]]

namespace {

constexpr int kResourceMissing = 48;

}  // namespace

LOAD_STANDIN uint8_t MaxChannels(uint8_t, uint8_t, uint8_t) { return 0; }

LOAD_STANDIN int ResAddSingle(uint16_t type, uint16_t subtype) { return ResAdd(type, 1, subtype); }
LOAD_STANDIN int ResGetPortIndex(uint16_t, uint16_t, uint16_t*) { return kResourceMissing; }
LOAD_STANDIN int ResSetDescription(uint16_t, uint16_t, const char*, uint32_t) { return kResourceMissing; }
LOAD_STANDIN int ResReloadRecord(const uint8_t* image, uint32_t length) { return ResLoadRecord(image, length); }
LOAD_STANDIN int ResFindPortOfType(uint16_t, uint16_t, uint16_t, uint16_t*) { return kResourceMissing; }
