// Weak stand-ins of the services declared in load_services.h; the owners'
// definitions take their place as soon as they are linked.
#include "confdb/load/load_services.h"

#include "confdb/cfg_error.h"
#include "confdb/store_containers.h"

#define LOAD_STANDIN [[gnu::weak]]

namespace {

constexpr int kResourceMissing = 48;
constexpr int kFileCannotOpen = 1;

}  // namespace

LOAD_STANDIN uint8_t MaxChannels(uint8_t, uint8_t, uint8_t) { return 0; }

LOAD_STANDIN int ResAddSingle(uint16_t type, uint16_t subtype) { return ResAdd(type, 1, subtype); }
LOAD_STANDIN int ResGetPortIndex(uint16_t, uint16_t, uint16_t*) { return kResourceMissing; }
LOAD_STANDIN int ResSetDescription(uint16_t, uint16_t, const char*, uint32_t) { return kResourceMissing; }
LOAD_STANDIN int ResFindPortOfType(uint16_t, uint16_t, uint16_t, uint16_t*) { return kResourceMissing; }

LOAD_STANDIN int CfgFileLoadLocked(const char*) { return kFileCannotOpen; }
LOAD_STANDIN int CfgFileFailedBlockId() { return 0; }

#include "confdb/load/cfg_file_ops.h"

LOAD_STANDIN int CfgReloadChecked(const char*) { return kFileCannotOpen; }
