// The switch-wide number length that the POTS and VPOTS port numbers follow.
#include "confdb/store_containers.h"
#include "cti/ports/cti_port_service.h"

namespace {

constexpr uint16_t kCtiSysPortType = 174;
constexpr uint16_t kParamNumLength = 114;

}  // namespace

CfgError CtiSysGetNumLength(uint8_t* length) {
    if (!length) return CFG_INVALID_POINTER;
    uint16_t port = 0;
    if (!PortFindByType(kCtiSysPortType, &port)) return CFG_RESOURCE_NOT_PRESENT;
    uint32_t size = sizeof *length;
    return PortGetParam(port, kParamNumLength, length, &size);
}
