// Weak stand-ins of the services declared in load_services.h; the owners'
// definitions take their place as soon as they are linked.
#include "confdb/load/load_services.h"

#include "confdb/cfg_error.h"
#include "confdb/store_containers.h"

#define LOAD_STANDIN [[gnu::weak]]

namespace {

constexpr int kFileCannotOpen = 1;

}  // namespace

LOAD_STANDIN uint8_t MaxChannels(uint8_t, uint8_t, uint8_t) { return 0; }



#include "confdb/load/cfg_file_ops.h"

LOAD_STANDIN int CfgReloadChecked(const char*) { return kFileCannotOpen; }
