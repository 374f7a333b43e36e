// Records of the port classes whose layout belongs to their own domain
// (general-purpose link and protocol layers, IP router). Until that domain
// lays them out, the bytes after the head are one parameter of their own.
#pragma once

#include "confdb/ports/port_record_head.h"

#pragma pack(push, 1)

struct CPortRecordGPLINK {
    CPortRecordHead head;
    uint8_t p7[70];
};

struct CPortRecordIPRTR {
    CPortRecordHead head;
    uint8_t p7[80];
};

struct CPortRecordGPPROT {
    CPortRecordHead head;
    uint8_t p7[75];
};

#pragma pack(pop)

static_assert(sizeof(CPortRecordGPLINK) == 80);
static_assert(sizeof(CPortRecordIPRTR) == 90);
static_assert(sizeof(CPortRecordGPPROT) == 85);

inline constexpr CConfParamDesc kParamsGPLINK[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordGPLINK, p7, ""),
};
inline constexpr CConfParamDesc kParamsIPRTR[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordIPRTR, p7, ""),
};
inline constexpr CConfParamDesc kParamsGPPROT[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordGPPROT, p7, ""),
};
