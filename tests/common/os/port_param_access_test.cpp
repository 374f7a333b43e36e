#include "common/os/port_param_access.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/values/value_services.h"

// The port container is not linked here: a two-port stand-in with one
// 2-byte parameter 5 answers as the store does (8 absent port, 16 bad length).
namespace {

uint8_t g_param5[2][2] = {{0x34, 0x12}, {0x78, 0x56}};

int PortGetParam(uint16_t index, uint16_t paramId, void* buffer, uint32_t* length)
{
    if (index > 1)
        return 8;
    if (paramId != 5)
        return 13;
    if (*length != 2) {
        *length = 2;
        return 16;
    }
    std::memcpy(buffer, g_param5[index], 2);
    return 0;
}

int PortSetParam(uint16_t index, uint16_t paramId, const void* data, uint32_t* length)
{
    if (index > 1)
        return 8;
    if (paramId != 5 || *length != 2)
        return 16;
    std::memcpy(g_param5[index], data, 2);
    return 0;
}

TEST(PortParamAccess, ReadsAndWritesTheBoundPort)
{
    ValueRegisterServices({.PortGetParam = PortGetParam, .PortSetParam = PortSetParam});
    cPortParamAccess access;
    EXPECT_EQ(access.SetPort(1).GetU16(5), 0x5678);
    EXPECT_EQ(access.GetU8(5), 0);   // wrong length reads as 0
    EXPECT_EQ(access.GetU32(5), 0u);
    EXPECT_EQ(access.GetU16(6), 0);  // unknown parameter reads as 0
    uint16_t v = 0xBEEF;
    uint32_t length = sizeof v;
    EXPECT_EQ(access.SetParam(5, &v, &length), 0);
    EXPECT_EQ(access.GetU16(5), 0xBEEF);
    EXPECT_EQ(access.SetPort(0).GetU16(5), 0x1234);
    EXPECT_EQ(access.SetPort(7).GetParam(5, &v, &length), 8);
}

}  // namespace
