// A factory configuration in the store (resource Iprtr-1 and the LAN port
// Ip-1 at 192.168.1.1/24), with the helpers that set and read IP ports.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "confdb/load/cfg_load.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"

namespace iptest {

// Table id of the IP port table, followed by the resource types of Ip and of the router. 641
// equals the resType default checked on the router record.
constexpr uint32_t kIpPorts = 4109;
constexpr uint16_t kIp = 721;
constexpr uint16_t kIprtr = 641;

// Ip subtypes.
constexpr uint16_t kLan = 3, kDsl = 4, kMipt = 8, kPpp = 10, kVirtual = 11;

// Packs four octets most significant first, so Addr(192, 168, 1, 1) is 0xC0A80101.
constexpr uint32_t Addr(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

class IpStore : public ::testing::Test {
protected:
    // Each test starts from a fresh store holding the factory configuration. The CfgTerm in
    // TearDown pairs with this CfgInit.
    void SetUp() override {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    static void AddIp(uint16_t number, uint16_t subtype) {
        // A fatal assertion inside this helper ends only the helper, not the calling test.
        ASSERT_EQ(ResAdd(kIp, number, subtype), CFG_SUCCESS) << "Ip-" << number;
    }
    // Sets a column of up to four bytes; the value buffer after the call.
    static int Set(uint32_t row, uint16_t column, uint32_t value, uint32_t width, uint32_t* after = nullptr) {
        // width tells the table how many of the buffer's leading bytes to use. after receives the
        // buffer as the call leaves it, which is where refused sets hand back the clashing port.
        uint8_t bytes[4] = {};
        std::memcpy(bytes, &value, sizeof bytes);
        const int r = TabSetParam(kIpPorts, row, column, bytes, &width);
        if (after) std::memcpy(after, bytes, sizeof *after);
        return r;
    }
    static uint32_t Get(uint32_t row, uint16_t column) {
        uint8_t bytes[4] = {};
        uint32_t length = sizeof bytes;
        if (TabGetParam(kIpPorts, row, column, bytes, &length) != CFG_SUCCESS) return 0xDEADBEEF;
        uint32_t value = 0;
        // Copies as many bytes as the table reports in length, so a one-byte column lands in the
        // low byte on a little-endian host. A failed read returns 0xDEADBEEF, so it cannot match
        // an expected value.
        std::memcpy(&value, bytes, length);
        return value;
    }
    // Same buffer handling as Set and Get, applied to a router parameter instead of a table
    // column.
    static int SetRouter(uint16_t id, uint32_t value, uint32_t width, uint32_t* after = nullptr) {
        uint8_t bytes[4] = {};
        std::memcpy(bytes, &value, sizeof bytes);
        const int r = PortSetIpRouterParam(id, bytes, &width);
        if (after) std::memcpy(after, bytes, sizeof *after);
        return r;
    }
    static uint32_t GetRouter(uint16_t id) {
        uint8_t bytes[4] = {};
        uint32_t length = sizeof bytes;
        if (PortGetIpRouterParam(id, bytes, &length) != CFG_SUCCESS) return 0xDEADBEEF;
        uint32_t value = 0;
        std::memcpy(&value, bytes, length);
        return value;
    }
};

}  // namespace iptest
