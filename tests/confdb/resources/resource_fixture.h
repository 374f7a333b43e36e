// A store with the port container, the table manager and the resource list,
// and test tables for the ones the resource services reach.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/test_table.h"

#pragma pack(push, 1)
// The columns of the IP port table that the resource services use.
struct IpPortTestRow {
    // With pack(1) the fields lie back to back with no padding: used at offset 0, lower at 4, mtu
    // at 7, ipRef at 11 and interfaceClass at 13, 18 bytes in all. The trailing numbers are the
    // column ids that kIpPortTestParams binds to each field.
    uint8_t used;           // 1
    uint8_t active;         // 2
    uint8_t lowerKind;      // 5
    uint8_t state;          // 6
    uint16_t lower;         // 7
    uint8_t mtuKind;        // 21
    uint16_t mtu;           // 22
    uint16_t passthrough;   // 29
    uint16_t ipRef;         // 31
    char interfaceClass[5]; // 93
};
// A row holding one Ip resource number or port index in column 7.
struct RefTestRow {
    uint8_t used;
    // Two bytes right after the one-byte flag, at offset 1, bound to column 7 by kRefTestParams.
    uint16_t ref;
};
// Tracking sets of a VRRP router row.
struct VrrpTestRow {
    uint8_t used;
    // Four 4-byte references fill bytes 0 to 15 of refs, and four 6-byte ranges fill bytes 0 to 23
    // of ranges, as SetTracking writes them.
    uint8_t refs[17];
    uint8_t ranges[25];
};
#pragma pack(pop)

inline constexpr CConfParamDesc kIpPortTestParams[] = {
    CONF_PARAM(1, IpPortTestRow, used, ""),          CONF_PARAM(2, IpPortTestRow, active, ""),
    CONF_PARAM(5, IpPortTestRow, lowerKind, ""),     CONF_PARAM(6, IpPortTestRow, state, ""),
    CONF_PARAM(7, IpPortTestRow, lower, ""),         CONF_PARAM(21, IpPortTestRow, mtuKind, ""),
    CONF_PARAM(22, IpPortTestRow, mtu, ""),          CONF_PARAM(29, IpPortTestRow, passthrough, ""),
    CONF_PARAM(31, IpPortTestRow, ipRef, ""),        CONF_PARAM(93, IpPortTestRow, interfaceClass, ""),
};
inline constexpr CConfParamDesc kRefTestParams[] = {
    CONF_PARAM(1, RefTestRow, used, ""),
    CONF_PARAM(7, RefTestRow, ref, ""),
};
inline constexpr CConfParamDesc kVrrpTestParams[] = {
    CONF_PARAM(1, VrrpTestRow, used, ""),
    CONF_PARAM(19, VrrpTestRow, refs, ""),
    CONF_PARAM(20, VrrpTestRow, ranges, ""),
};

class ResourceStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last template argument equals the number of descriptors in the array passed (10, 2
        // and 3). Tables 4185 and 4186 are registered with no column descriptors.
        RegisterTestTable<4109, 1000, kIpPortTestParams, 10>();
        RegisterTestTable<4185, 16>();
        RegisterTestTable<4186, 16>();
        RegisterTestTable<4107, 255, kRefTestParams, 2>();
        RegisterTestTable<4114, 64, kVrrpTestParams, 3>();
        // A fatal failure here stops SetUp, so the test body is skipped while TearDown still runs.
        // The resource list is created last because its records create ports and table rows.
        ASSERT_TRUE(TabManagerCreate());
        ASSERT_TRUE(PortListCreate());
        ASSERT_TRUE(ResListCreate());
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp, so the resource list goes before the ports and tables
        // its records reach.
        ResListDestroy();
        PortListDestroy();
        TabManagerDestroy();
    }

    static uint32_t PortValue(uint16_t port, uint16_t paramId)
    {
        uint8_t bytes[4] = {};
        uint32_t length = sizeof bytes;
        // Only the bytes reported back in length are copied into a zeroed word. On a little-endian
        // host a 2-byte parameter of 0x1234 therefore reads as 0x00001234.
        EXPECT_EQ(PortGetParam(port, paramId, bytes, &length), 0) << "parameter " << paramId;
        uint32_t value = 0;
        memcpy(&value, bytes, length);
        return value;
    }
    static void SetPort(uint16_t port, uint16_t paramId, uint32_t value, uint32_t length)
    {
        // With length 2 only the first two bytes of value are passed, which hold its low half on a
        // little-endian host. A failed ASSERT returns from this helper only.
        ASSERT_EQ(PortSetParam(port, paramId, &value, &length), 0) << "parameter " << paramId;
    }
    static uint32_t RowValue(uint32_t table, uint32_t row, uint16_t column)
    {
        uint8_t bytes[4] = {};
        uint32_t length = sizeof bytes;
        EXPECT_EQ(TabGetParam(table, row, column, bytes, &length), 0) << "column " << column;
        uint32_t value = 0;
        memcpy(&value, bytes, length);
        return value;
    }
    static void SetRow(uint32_t table, uint32_t row, uint16_t column, uint32_t value, uint32_t length)
    {
        ASSERT_EQ(TabSetParam(table, row, column, &value, &length), 0) << "column " << column;
    }
    static uint16_t PortOf(uint16_t type, uint16_t number)
    {
        // Stays kPortNone if the lookup does not write it.
        uint16_t port = kPortNone;
        EXPECT_EQ(ResGetPortIndex(type, number, &port), 0);
        return port;
    }
    static void Add(uint16_t type, uint16_t number, uint16_t subtype = 0)
    {
        // Subtype 0 is what types without subtypes require. The failure message names the
        // resource, e.g. "Eth-1".
        ASSERT_EQ(ResAdd(type, number, subtype), 0) << ResTypeName(type) << "-" << number;
    }
};
