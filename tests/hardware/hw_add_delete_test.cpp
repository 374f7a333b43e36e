// Adding and deleting devices with their resources, CTI ports and families,
// and the activation cascades.
#include <gtest/gtest.h>

#include <vector>

#include "confdb/load/cfg_load.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_port_service.h"
#include "hardware/hw_service.h"

namespace {

constexpr uint32_t kPorts = 4152;
constexpr uint32_t kPrefs = 4153;
constexpr uint16_t kResEthType = 516;

class HwAddDelete : public ::testing::Test {
protected:
    void SetUp() override {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    // Returns false when no port has that number. Otherwise it expects a preferences row at the
    // same index and reports whether the record read succeeded.
    static bool Port(uint16_t number, cCtiPortRecord* port) {
        uint32_t row = 0;
        if (!CtiPortFind(number, &row)) return false;
        EXPECT_TRUE(TabRowExists(kPrefs, row)) << number;
        return TabGetRecord(kPorts, row, port, sizeof *port) == CFG_SUCCESS;
    }
    static uint32_t Count(uint32_t table) { return TabRowCount(table); }
    static uint32_t SlotOf(uint32_t type, uint32_t number) {
        uint32_t slot = 0;
        EXPECT_TRUE(HwFind(type, number, &slot)) << type << "-" << number;
        return slot;
    }
    // Asks for one byte into a value that starts at zero. The result of HwGetParam is not checked,
    // so a failed read yields 0.
    static uint32_t Param(uint32_t slot, uint16_t id) {
        uint32_t value = 0;
        uint32_t length = 1;
        HwGetParam(slot, id, &value, &length);
        return value;
    }
    static bool PortActive(uint16_t number) {
        cCtiPortRecord port{};
        return Port(number, &port) && port.act == 1;
    }
};

// ETH-1's single lower resource is the port index of Eth resource 1. ASY-1 and UPS-1 also come
// with the factory defaults.
TEST_F(HwAddDelete, FactoryDevicesCarryTheirResources) {
    const uint32_t eth = SlotOf(kHwTypeEth, 1);
    uint16_t ports[2];
    uint32_t count = 2;
    ASSERT_EQ(HwGetLowerResources(eth, ports, &count), CFG_SUCCESS);
    ASSERT_EQ(count, 1u);
    uint16_t expected = 0;
    ASSERT_EQ(ResGetPortIndex(kResEthType, 1, &expected), CFG_SUCCESS);
    EXPECT_EQ(ports[0], expected);
    EXPECT_TRUE(HwFind(kHwTypeAsy, 1, nullptr));
    EXPECT_TRUE(HwFind(kHwTypeUps, 1, nullptr));
}

TEST_F(HwAddDelete, CardRunsTakeTheirPortsWithCountAndLineMode) {
    ASSERT_EQ(HwAddDevice(kHwTypeQpri, 2, 2), CFG_SUCCESS);
    for (uint16_t p = 5; p <= 8; ++p) {
        cCtiPortRecord port{};
        ASSERT_TRUE(Port(p, &port)) << p;
        const uint32_t cardType = port.cardType;
        EXPECT_EQ(cardType, kHwTypeQpri);
        EXPECT_EQ(port.cardNumber, 2);
        EXPECT_EQ(port.position, p - 4);
        EXPECT_EQ(port.mode, 3);
        EXPECT_EQ(port.act, p <= 6 ? 1 : 0) << p;
        EXPECT_EQ(port.line == 2, p == 5 || p == 7) << p;
    }
    uint16_t list[8];
    uint32_t count = 8;
    ASSERT_EQ(HwListCtiPorts(kHwTypeQpri, 2, list, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 4u);
    // Adding the same device again returns kHwDeviceExists. Deleting it removes its port and
    // preferences rows, leaving both tables empty.
    EXPECT_EQ(HwAddDevice(kHwTypeQpri, 2, -1), kHwDeviceExists);
    ASSERT_EQ(HwDeleteDevice(kHwTypeQpri, 2, true, true), CFG_SUCCESS);
    EXPECT_EQ(Count(kPorts), 0u);
    EXPECT_EQ(Count(kPrefs), 0u);
}

// BSE-1 with count 10 takes 48 ports. Ports 31..38 are positions 1..8 in mode 8, and 101..140 are
// positions p - 92 in mode 9 (101 is 9). The first ten ports, 31..38 plus 101..102, are active.
TEST_F(HwAddDelete, AnalogRunsGetTheirSettings) {
    ASSERT_EQ(HwAddDevice(kHwTypeBse, 1, 10), CFG_SUCCESS);
    uint16_t list[64];
    uint32_t count = 64;
    ASSERT_EQ(HwListCtiPorts(kHwTypeBse, 1, list, &count), CFG_SUCCESS);
    EXPECT_EQ(count, 48u);
    for (uint16_t p : {31, 38, 101, 102, 103, 140}) {
        cCtiPortRecord port{};
        ASSERT_TRUE(Port(p, &port)) << p;
        EXPECT_EQ(port.position, p <= 38 ? p - 30 : p - 92) << p;
        EXPECT_EQ(port.mode, p <= 38 ? 8 : 9) << p;
        EXPECT_EQ(port.act, p <= 102 ? 1 : 0) << p;
    }
    // VPOTS-n starts at 101 + 16 * (n - 1). VPOTS-2 would need 117..132, which BSE-1 already owns,
    // so it is refused. VPOTS-4 gets 149..164 with its own settings.
    EXPECT_EQ(HwAddDevice(kHwTypeVpots, 2, -1), 57u);  // 117..132 belong to BSE-1
    ASSERT_EQ(HwAddDevice(kHwTypeVpots, 4, -1), CFG_SUCCESS);
    for (uint16_t p = 149; p <= 164; ++p) {
        cCtiPortRecord port{};
        ASSERT_TRUE(Port(p, &port)) << p;
        EXPECT_EQ(port.mode, 12);
        EXPECT_EQ(port.hold, 1);
        EXPECT_EQ(port.ct, 1);
        EXPECT_EQ(port.ss, 1);
        EXPECT_EQ(port.device, 1);
        EXPECT_EQ(port.act, 1);
    }
}

// BRI8-1 owns 31..38, so BRI4-1 is refused and leaves no device, port or preferences row behind.
TEST_F(HwAddDelete, FailedAddsLeaveNothingBehind) {
    ASSERT_EQ(HwAddDevice(kHwTypeBri8, 1, -1), CFG_SUCCESS);
    const uint32_t ports = Count(kPorts);
    EXPECT_EQ(HwAddDevice(kHwTypeBri4, 1, -1), 57u);
    EXPECT_FALSE(HwFind(kHwTypeBri4, 1, nullptr));
    EXPECT_EQ(Count(kPorts), ports);
    EXPECT_EQ(Count(kPrefs), ports);
    // A lower resource already present.
    ASSERT_EQ(HwDeleteDevice(kHwTypeEth, 1, true, true), CFG_SUCCESS);
    EXPECT_FALSE(ResExists(kResEthType, 1));
    ASSERT_EQ(ResAdd(kResEthType, 1, 0), CFG_SUCCESS);
    EXPECT_EQ(HwAddDevice(kHwTypeEth, 1, -1), 57u);
    EXPECT_FALSE(HwFind(kHwTypeEth, 1, nullptr));
    EXPECT_TRUE(ResExists(kResEthType, 1));
    // A cell key in the way of a box: neither the box nor CELL32-1 stays.
    ASSERT_EQ(HwCreateDevice(kHwTypeCellKey, 3, nullptr), CFG_SUCCESS);
    EXPECT_EQ(HwAddDevice(kHwTypeCell, 4, -1), 57u);
    EXPECT_EQ(HwAddDevice(kHwTypeCellBox, 2, -1), 57u);
    EXPECT_FALSE(HwFind(kHwTypeCell32, 1, nullptr));
    EXPECT_EQ(Count(kPorts), ports);
}

// CELL-3 brings CELL32-1 and CELLBOX-2 but not CELL-4 or CODEC-2, and only ports 503..504 of
// 501..532 are active. CELLKEY-3 is then refused. CELLBOX-1 brings CELL-1, CODEC-1 and CONTROL-1
// and activates 501..502.
TEST_F(HwAddDelete, CellFamilyAndItsPorts) {
    ASSERT_EQ(HwAddDevice(kHwTypeCell, 3, -1), CFG_SUCCESS);
    EXPECT_TRUE(HwFind(kHwTypeCell32, 1, nullptr));
    EXPECT_TRUE(HwFind(kHwTypeCellBox, 2, nullptr));
    EXPECT_FALSE(HwFind(kHwTypeCell, 4, nullptr));
    EXPECT_FALSE(HwFind(kHwTypeCodec, 2, nullptr));
    for (uint16_t p = 501; p <= 532; ++p) EXPECT_EQ(PortActive(p), p == 503 || p == 504) << p;
    EXPECT_EQ(HwAddDevice(kHwTypeCellKey, 3, -1), 57u);
    ASSERT_EQ(HwAddDevice(kHwTypeCellBox, 1, -1), CFG_SUCCESS);
    for (uint32_t type : {kHwTypeCell, kHwTypeCodec, kHwTypeControl}) EXPECT_TRUE(HwFind(type, 1, nullptr));
    EXPECT_TRUE(PortActive(501) && PortActive(502));
    // A running member keeps the box unless forced.
    const uint32_t box = SlotOf(kHwTypeCellBox, 1);
    uint8_t running = 1;
    uint32_t length = 1;
    // With parameter 3 of CELL-2 set to 1, the unforced delete of CELLBOX-1 returns 140 and keeps
    // CELL-1. The forced delete removes CELL-1, CODEC-1 and CONTROL-1, and port 501 no longer
    // reads active.
    ASSERT_EQ(HwSetParam(SlotOf(kHwTypeCell, 2), 3, &running, &length), CFG_SUCCESS);
    EXPECT_EQ(HwDeleteDeviceSlot(box, false, true), 140u);
    EXPECT_TRUE(HwFind(kHwTypeCell, 1, nullptr));
    ASSERT_EQ(HwDeleteDeviceSlot(box, true, true), CFG_SUCCESS);
    for (uint32_t type : {kHwTypeCell, kHwTypeCodec, kHwTypeControl}) EXPECT_FALSE(HwFind(type, 1, nullptr));
    EXPECT_FALSE(PortActive(501));
    // The last member takes its box along.
    ASSERT_EQ(HwDeleteDevice(kHwTypeCell, 3, true, true), CFG_SUCCESS);
    EXPECT_FALSE(HwFind(kHwTypeCellBox, 2, nullptr));
}

// A new POTSHUB-1 reads 1 in parameter 7 and 0 in parameter 8, and its ports 101..132 are active.
// Adding POTSBOX-2 sets parameter 8 to 2, and deleting the box resets it to 0. Deleting the hub
// removes POTSBOX-1 and empties both port tables.
TEST_F(HwAddDelete, PotsHubFamily) {
    ASSERT_EQ(HwAddDevice(kHwTypePotsHub, 1, -1), CFG_SUCCESS);
    const uint32_t hub = SlotOf(kHwTypePotsHub, 1);
    EXPECT_EQ(Param(hub, 7), 1u);
    EXPECT_EQ(Param(hub, 8), 0u);
    EXPECT_TRUE(PortActive(101) && PortActive(132));
    ASSERT_EQ(HwAddDevice(kHwTypePotsBox, 2, -1), CFG_SUCCESS);
    EXPECT_EQ(Param(SlotOf(kHwTypePotsHub, 1), 8), 2u);
    ASSERT_EQ(HwDeleteDevice(kHwTypePotsBox, 2, true, true), CFG_SUCCESS);
    EXPECT_EQ(Param(SlotOf(kHwTypePotsHub, 1), 8), 0u);
    ASSERT_EQ(HwDeleteDevice(kHwTypePotsHub, 1, true, true), CFG_SUCCESS);
    EXPECT_FALSE(HwFind(kHwTypePotsBox, 1, nullptr));
    EXPECT_EQ(Count(kPorts), 0u);
    EXPECT_EQ(Count(kPrefs), 0u);
}

// Deactivating ETH-1 deactivates its Eth resource, and activating it restores the resource. QPRI-1
// added with count 1 has all of ports 1..4 active after HwActivate and none after HwDeactivate.
TEST_F(HwAddDelete, ActivationCascades) {
    const uint32_t eth = SlotOf(kHwTypeEth, 1);
    ASSERT_EQ(HwDeactivateSlot(eth), CFG_SUCCESS);
    EXPECT_TRUE(HwIsInactive(eth));
    EXPECT_FALSE(ResIsActive(kResEthType, 1));
    ASSERT_EQ(HwActivateSlot(eth), CFG_SUCCESS);
    EXPECT_TRUE(ResIsActive(kResEthType, 1));

    ASSERT_EQ(HwAddDevice(kHwTypeQpri, 1, 1), CFG_SUCCESS);
    ASSERT_EQ(HwActivate(kHwTypeQpri, 1), CFG_SUCCESS);
    for (uint16_t p = 1; p <= 4; ++p) EXPECT_TRUE(PortActive(p)) << p;
    ASSERT_EQ(HwDeactivate(kHwTypeQpri, 1), CFG_SUCCESS);
    for (uint16_t p = 1; p <= 4; ++p) EXPECT_FALSE(PortActive(p)) << p;

    // CELLBOX-2 stays active while any member is. It reads inactive only after CELL-3, CODEC-2,
    // CONTROL-2 and CELL-4 are all deactivated. Activating CELL-3 alone makes the box active again
    // but leaves CELL-4 inactive.
    ASSERT_EQ(HwAddDevice(kHwTypeCellBox, 2, -1), CFG_SUCCESS);
    ASSERT_EQ(HwActivate(kHwTypeCellBox, 2), CFG_SUCCESS);
    ASSERT_EQ(HwDeactivate(kHwTypeCell, 3), CFG_SUCCESS);
    EXPECT_EQ(HwIsActiveByTypeNumber(kHwTypeCellBox, 2), 1);
    for (uint32_t type : {kHwTypeCodec, kHwTypeControl}) ASSERT_EQ(HwDeactivate(type, 2), CFG_SUCCESS);
    ASSERT_EQ(HwDeactivate(kHwTypeCell, 4), CFG_SUCCESS);
    EXPECT_EQ(HwIsActiveByTypeNumber(kHwTypeCellBox, 2), 0);
    ASSERT_EQ(HwActivate(kHwTypeCell, 3), CFG_SUCCESS);
    EXPECT_EQ(HwIsActiveByTypeNumber(kHwTypeCellBox, 2), 1);
    EXPECT_EQ(HwIsActiveByTypeNumber(kHwTypeCell, 4), 0);

    // An absent device such as BRI4-9 reads as 0.
    EXPECT_EQ(HwIsActiveByTypeNumber(5, 1), 1);
    EXPECT_EQ(HwIsActiveByTypeNumber(kHwTypeBri4, 9), 0);
}

// Deleting the port found by type 174 removes QPRI-2 along with it, while ETH-1 stays.
TEST_F(HwAddDelete, RemovingTheSwitchTakesTheTelephoneDevicesWithIt) {
    ASSERT_EQ(HwAddDevice(kHwTypeQpri, 2, 2), CFG_SUCCESS);
    uint16_t ctiSys = 0;
    ASSERT_EQ(PortFindByType(174, &ctiSys), 1);
    ASSERT_EQ(PortDelete(ctiSys), CFG_SUCCESS);
    EXPECT_FALSE(HwFind(kHwTypeQpri, 2, nullptr));
    EXPECT_TRUE(HwFind(kHwTypeEth, 1, nullptr));
}

}  // namespace
