// The head that every port record begins with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "confdb/param_desc.h"

// Port index of no port, wherever one is stored.
inline constexpr uint16_t kPortNone = 0xFFFE;
// Number of slots of the port container, so port indexes are 0..1999.
inline constexpr uint16_t kPortSlotCount = 2000;

#pragma pack(push, 1)

// Parameters 1 to 6 of every port record.
struct CPortRecordHead {
    uint16_t portIndex;  // own port index
    uint16_t resType;    // owning resource type, 512 when none
    uint16_t resNumber;  // owning resource number, 0 when none
    uint16_t lowerPort;  // port this one runs over, kPortNone when none
    uint8_t active;      // 1 active, 0 inactive
    uint8_t logMask;     // log mask of the port
};

#pragma pack(pop)

static_assert(sizeof(CPortRecordHead) == 10);

// The descriptor rows of the head; the head lies at offset 0 of every record.
// Some classes give parameter 6 a keyword.
#define CONF_PORT_HEAD_PARAMS(logKeyword)                    \
    CONF_PARAM(1, CPortRecordHead, portIndex, ""),           \
    CONF_PARAM(2, CPortRecordHead, resType, ""),             \
    CONF_PARAM(3, CPortRecordHead, resNumber, ""),           \
    CONF_PARAM(4, CPortRecordHead, lowerPort, ""),           \
    CONF_PARAM(5, CPortRecordHead, active, ""),              \
    CONF_PARAM(6, CPortRecordHead, logMask, logKeyword)
