// Stand-in of the network services: no script table yet. The network
// services subsystem replaces it.
#include "services/srv_service.h"

void SrvScriptRefresh() {}
