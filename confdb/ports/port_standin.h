// Stand-in domain operations of the port classes, for the domains that do
// not supply their own yet: blank defaults of a port without owner, every
// value accepted (the store's log-mask rule still applies), the base's
// CheckParam. They are weak: a domain's own definition replaces them.
#pragma once

#include "confdb/ports/port_classes.h"

#define PORT_STANDIN [[gnu::weak]]

#define PORT_CLASS_STANDIN(KEY)                                                                    \
    PORT_STANDIN CfgError CConfBlock##KEY::SetDefaults(uint32_t instance) {                        \
        return ResetRecord(instance, 512);                                                         \
    }                                                                                              \
    PORT_STANDIN CfgError CConfBlock##KEY::ValidateParam(uint32_t, uint16_t, const void*, uint32_t*) {   \
        return CFG_SUCCESS;                                                                        \
    }

#define PORT_CLASS_STANDIN_CHECK(KEY)                                                              \
    PORT_CLASS_STANDIN(KEY)                                                                        \
    PORT_STANDIN CfgError CConfBlock##KEY::CheckParam(uint32_t instance, uint16_t paramId,         \
                                                      const void* data, uint32_t* length) {              \
        return CConfBlock::CheckParam(instance, paramId, data, length);                            \
    }
