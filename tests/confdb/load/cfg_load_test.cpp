// Mandatory blocks and fix-ups after a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "confdb/load/cfg_load.h"
#include "confdb/resources/resource_list.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/test_table.h"

namespace {

// Registers a test table for each id in the pack, in pack order, through a fold expression; every
// table gets 4 as its second template argument.
template <uint32_t... Ids>
void RegisterTables() {
    (RegisterTestTable<Ids, 4>(), ...);
}

// These ids are also in SetUp's registration list, so TabCreate can make them in any test.
constexpr uint32_t kBaseTables[] = {4097, 4098, 4100, 4101, 4104, 4105, 4106, 4103, 4153};

class AfterLoadTest : public ::testing::Test {
protected:
    // Every table any test creates must be registered before CfgInit runs; a failed init stops the
    // test here.
    void SetUp() override {
        RegisterTables<4097, 4098, 4100, 4101, 4103, 4104, 4105, 4106, 4153, 4107, 4108, 4109, 4110, 4111, 4112,
                       4114, 4115, 4123, 4142, 4143, 4146, 4147, 4148, 4149, 4150, 4151, 4152, 4164, 4178, 4179,
                       4181, 4185, 4186, 4187, 4188>();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    }
    // CfgTerm runs after each test so the next SetUp starts from a fresh store;
    // EntryPointsNeedTheStore has already called CfgTerm once by then.
    void TearDown() override { CfgTerm(); }

    // ASSERT_TRUE in a void helper returns only from the helper, not from the test; the streamed
    // id names the table that could not be created.
    static void CreateTables(std::initializer_list<uint32_t> ids) {
        for (uint32_t id : ids) ASSERT_TRUE(TabCreate(id)) << id;
    }
    static void CreateBaseTables() {
        for (uint32_t id : kBaseTables) ASSERT_TRUE(TabCreate(id)) << id;
    }
    // Creates the port at the index PortFindFree reports and returns that index even if creation
    // failed, in which case an EXPECT failure naming the type is recorded.
    static uint16_t AddPort(uint16_t type) {
        const uint16_t index = PortFindFree();
        EXPECT_EQ(PortCreate(type, index), CFG_SUCCESS) << type;
        return index;
    }
    // PortSetParam takes the length through a pointer, here 2 bytes for a 16-bit parameter.
    static void SetPort16(uint16_t port, uint16_t id, uint16_t value) {
        uint32_t length = sizeof value;
        ASSERT_EQ(PortSetParam(port, id, &value, &length), CFG_SUCCESS);
    }
    // When the read fails, the failure is recorded and 0 is returned.
    static uint16_t GetPort16(uint16_t port, uint16_t id) {
        uint16_t value = 0;
        uint32_t length = sizeof value;
        EXPECT_EQ(PortGetParam(port, id, &value, &length), CFG_SUCCESS);
        return value;
    }
};

// Each case builds a store from the base tables minus those it drops, adds its ports, deletes the
// tables those ports may bring, and re-creates exactly the tables it lists; it then runs one check
// and reads which block is reported missing.
TEST_F(AfterLoadTest, MandatoryTables) {
    struct Case {
        const char* name;
        std::vector<uint16_t> ports;
        std::vector<uint32_t> tables;  // beyond the base tables
        std::vector<uint32_t> dropped;  // base tables left out
        CfgError (*check)();
        CfgError result;
        // The block reported through CfgGetMissingBlock, or 0 for none; in CtiTableWithoutCtiSys
        // it is 174, the port type that the CtiSysTables case creates.
        int missing;
    };
    const Case cases[] = {
        {"AllBaseTables", {}, {}, {}, CfgCheckBaseTables, CFG_SUCCESS, 0},
        {"FirstMissingBaseTable", {}, {}, {4105, 4153}, CfgCheckBaseTables, CFG_MANDATORY_BLOCK_MISSING, 4105},
        {"IpRouterTables", {180}, {4109, 4112}, {}, CfgCheckIpTables, CFG_MANDATORY_BLOCK_MISSING, 4111},
        {"IpMonitorTable", {238}, {}, {}, CfgCheckIpTables, CFG_MANDATORY_BLOCK_MISSING, 4187},
        {"NatTable", {162}, {4115}, {}, CfgCheckIpTables, CFG_SUCCESS, 0},
        {"CtiSysTables", {174}, {4143, 4142, 4152, 4146, 4147, 4148, 4149, 4150, 4151}, {}, CfgCheckCtiTables,
         CFG_MANDATORY_BLOCK_MISSING, 4164},
        {"CtiTableWithoutCtiSys", {}, {4149}, {}, CfgCheckCtiTables, CFG_MANDATORY_BLOCK_MISSING, 174},
        {"NoCtiAtAll", {}, {}, {}, CfgCheckCtiTables, CFG_SUCCESS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the store so that the ports and tables of one case do not carry into the next.
        CfgResetContainers();
        // A base table is created unless std::find locates its id in dropped.
        for (uint32_t id : kBaseTables)
            if (std::find(c.dropped.begin(), c.dropped.end(), id) == c.dropped.end()) TabCreate(id);
        for (uint16_t type : c.ports) AddPort(type);
        // Creating a port may bring its tables; the case decides which stay.
        for (uint32_t id : {4109u, 4112u, 4111u, 4108u, 4107u, 4110u, 4187u, 4115u, 4143u, 4142u, 4152u, 4146u,
                            4147u, 4148u, 4149u, 4150u, 4151u, 4164u})
            TabDelete(id);
        // Only these creations are asserted; the deletions above may find a table already absent.
        for (uint32_t id : c.tables) ASSERT_TRUE(TabCreate(id)) << id;
        // Without this reset, a check that succeeds without writing the missing block would show
        // the previous case's value.
        CfgSetMissingBlock(0);
        // For example, IpRouterTables adds 4109 and 4112 but not 4111, so CfgCheckIpTables fails
        // and reports 4111.
        EXPECT_EQ(c.check(), c.result);
        EXPECT_EQ(CfgGetMissingBlock(), c.missing);
    }
}

// Block 1 is absent, so CfgAfterLoadChecks reports 1 and creates neither block 2 nor table 4179.
TEST_F(AfterLoadTest, WithoutGeneralBlockNothingIsFixed) {
    CreateBaseTables();
    EXPECT_EQ(CfgAfterLoadChecks(), CFG_MANDATORY_BLOCK_MISSING);
    EXPECT_EQ(CfgGetMissingBlock(), 1);
    EXPECT_FALSE(SysBlockExists(2));
    EXPECT_FALSE(TabExists(4179));
}

// Base table 4153 is missing, yet the fix-ups still run; once 4153 is re-created, a second run
// succeeds.
TEST_F(AfterLoadTest, FixUpsRunAfterAMissingTableAndLeaveTheStoreSaved) {
    ASSERT_EQ(SysCreateBlock(1), CFG_SUCCESS);
    CreateBaseTables();
    ASSERT_TRUE(TabDelete(4153));
    const uint16_t vs = AddPort(222);
    // Deleted after AddPort, so their presence afterwards can only come from CfgAfterLoadChecks.
    TabDelete(4178);
    TabDelete(4186);
    EXPECT_EQ(CfgAfterLoadChecks(), CFG_MANDATORY_BLOCK_MISSING);
    EXPECT_EQ(CfgGetMissingBlock(), 4153);
    EXPECT_TRUE(SysBlockExists(2));
    for (uint32_t id : {4178u, 4186u, 4179u, 4188u}) EXPECT_TRUE(TabExists(id)) << id;
    EXPECT_FALSE(TabExists(4185));  // no Io port
    EXPECT_TRUE(PortExists(vs));
    // The fix-ups leave the store unmarked as modified.
    EXPECT_FALSE(CfgIsModified());

    ASSERT_TRUE(TabCreate(4153));
    EXPECT_EQ(CfgAfterLoadChecks(), CFG_SUCCESS);
    // The successful run clears the 4153 reported by the failed run.
    EXPECT_EQ(CfgGetMissingBlock(), 0);
}

// Each case sets parameter 7 of a type 153 port and, if nonzero, payload parameters on ports of
// type 195 and 199, then reads parameter 7 back after CfgFixUdpReassemblySize.
TEST_F(AfterLoadTest, UdpReassemblySizeFollowsThePayloads) {
    struct Case {
        uint16_t datagram, iax, sip;  // 0: no such port
        uint16_t expected;
    };
    // The Udp block keeps the size within 3000..65535.
    const Case cases[] = {
        {3000, 3472, 4972, 5000}, {5000, 3472, 4972, 5000}, {3000, 0, 0, 3000},
        {3000, 3472, 0, 3500},    {3000, 0, 3200, 3228},    {6000, 3472, 4972, 6000},
    };
    for (const Case& c : cases) {
        CfgResetContainers();
        const uint16_t udp = AddPort(153);
        SetPort16(udp, 7, c.datagram);
        // A zero in the case means the port is not created at all; it does not mean a port holding
        // 0.
        if (c.iax) SetPort16(AddPort(195), 48, c.iax);
        if (c.sip) SetPort16(AddPort(199), 55, c.sip);
        CfgFixUdpReassemblySize();
        EXPECT_EQ(GetPort16(udp, 7), c.expected) << c.datagram << " " << c.iax << " " << c.sip;
    }
}

TEST_F(AfterLoadTest, SslSessionsFollowTheActiveServices) {
    // Adds resource 736 with a single entry; its port, found below, receives the recount.
    ASSERT_EQ(ResAddSingle(736, 0), CFG_SUCCESS);
    uint16_t ssl = kPortNone;
    ASSERT_EQ(ResGetPortIndex(736, 1, &ssl), CFG_SUCCESS);
    // Writes an 8-bit parameter with a length of 1 byte.
    auto set8 = [](uint16_t port, uint16_t id, uint8_t value) {
        uint32_t length = 1;
        ASSERT_EQ(PortSetParam(port, id, &value, &length), CFG_SUCCESS);
    };
    AddPort(176);                                   // Cp: 1
    set8(AddPort(141), 9, 5);                       // Smtp: its sessions
    const uint16_t http = AddPort(156);             // Http: the shared sessions when
    // Parameter 21 is set to 0xFFFF and parameter 12 to 10, so this port adds 10 shared sessions.
    SetPort16(http, 21, 0xFFFF);                    // no HTTPS count is set
    SetPort16(http, 12, 10);
    // An SSL client count of 3 adds 6.
    SetPort16(AddPort(171), 11, 3);                 // Ftp: twice its SSL clients
    SetPort16(AddPort(203), 10, 2);                 // Opc: its collectors
    AddPort(236);                                   // ProvC: 3
    // This second type 141 port is inactive because parameter 5 is 0, so its 250 sessions are not
    // counted.
    const uint16_t idle = AddPort(141);             // an inactive port counts nothing
    set8(idle, 9, 250);
    set8(idle, 5, 0);
    CfgRecountSslSessions();
    uint8_t sessions = 0;
    uint32_t length = 1;
    ASSERT_EQ(PortGetParam(ssl, 8, &sessions, &length), CFG_SUCCESS);
    // The sum is 1 + 5 + 10 + 6 + 2 + 3 = 27.
    EXPECT_EQ(sessions, 1 + 5 + 10 + 6 + 2 + 3);

    // Once the port is active, 27 + 250 = 277 exceeds the 8-bit field, and 255 is stored.
    set8(idle, 5, 1);  // 277 in all: capped
    CfgRecountSslSessions();
    ASSERT_EQ(PortGetParam(ssl, 8, &sessions, &length), CFG_SUCCESS);
    EXPECT_EQ(sessions, 255);
}

// Once CfgTerm has run, these three entry points return CFG_NOT_INITIALIZED; the loads are passed
// a null path.
TEST_F(AfterLoadTest, EntryPointsNeedTheStore) {
    CfgTerm();
    EXPECT_EQ(CfgLoad(nullptr), CFG_NOT_INITIALIZED);
    EXPECT_EQ(CfgLoadChecked(nullptr), CFG_NOT_INITIALIZED);
    EXPECT_EQ(CfgSetFactoryDefaults(), CFG_NOT_INITIALIZED);
}

}  // namespace
