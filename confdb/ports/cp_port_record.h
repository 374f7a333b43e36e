// Record layout and descriptor table of the control port block.
// The record image is stored whole in the configuration file: every offset is file format.
#pragma once

#include "confdb/ports/port_record_head.h"

#pragma pack(push, 1)

// Cp port, type 176.
struct CPortRecordCP {
    CPortRecordHead head;
    uint8_t p7;
    uint8_t prompt[17];       // length byte, then up to 16 characters
    uint16_t packetSize;
    uint16_t sessions;
    uint8_t x29Command[65];   // length byte, then the X.29 message
    uint8_t x29Transparent[65];
    uint8_t loginMode;
    uint8_t pwdUser[34];      // password digests of the three levels
    uint8_t pwdAdmin[34];
    uint8_t pwdSuper[34];
    uint8_t p17[12];
};

#pragma pack(pop)

static_assert(sizeof(CPortRecordCP) == 277);

inline constexpr CConfParamDesc kParamsCP[] = {
    CONF_PORT_HEAD_PARAMS(""),
    CONF_PARAM(7, CPortRecordCP, p7, ""),
    CONF_PARAM(8, CPortRecordCP, prompt, ""),
    CONF_PARAM(9, CPortRecordCP, packetSize, ""),
    CONF_PARAM(10, CPortRecordCP, sessions, ""),
    CONF_PARAM(11, CPortRecordCP, x29Command, ""),
    CONF_PARAM(12, CPortRecordCP, x29Transparent, ""),
    CONF_PARAM(13, CPortRecordCP, loginMode, ""),
    CONF_PARAM(14, CPortRecordCP, pwdUser, ""),
    CONF_PARAM(15, CPortRecordCP, pwdAdmin, ""),
    CONF_PARAM(16, CPortRecordCP, pwdSuper, ""),
    CONF_PARAM(17, CPortRecordCP, p17, ""),
};
