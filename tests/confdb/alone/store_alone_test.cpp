// The store without any subsystem: it starts, keeps its own blocks, refuses
// what only a subsystem can make, and calls a subsystem only through the
// record the subsystem registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "confdb/ports/port_types.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/subsystems/front_services.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/list_services.h"
#include "confdb/subsystems/subsystem.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"

namespace {

constexpr uint16_t kPortAsync = 133;  // a class of the hardware
constexpr uint16_t kPortCp = 176;     // the store's own class
constexpr uint32_t kHwEth = 6;

class StoreAloneTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CfgInit(), CFG_SUCCESS); }
    void TearDown() override { CfgTerm(); }
};

TEST_F(StoreAloneTest, KeepsItsOwnBlocksAndRefusesTheSubsystemsOnes) {
    EXPECT_EQ(PortCreateBlock(kPortCp, 1), CFG_SUCCESS);
    EXPECT_TRUE(PortExists(1));
    // No subsystem registered the Async class, nor runs the devices.
    EXPECT_EQ(PortClassOf(kPortAsync)->create, nullptr);
    EXPECT_EQ(PortCreateBlock(kPortAsync, 2), CFG_INVALID_PORT_TYPE);
    EXPECT_FALSE(CfgBlockExists(kHwEth, 1));
    EXPECT_STREQ(CfgGetBlockName(kPortCp), "Cp");
}

TEST(StoreAloneHooks, AnUnfilledHookAnswersAsAnAbsentSubsystem) {
    EXPECT_EQ(StoreHardware().HwGetBlock(1), nullptr);
    EXPECT_FALSE(StoreHardware().HwIsTypeInRange(kHwEth));
    EXPECT_EQ(StoreLists().ListAddRef(7), 0);
    EXPECT_EQ(StoreFront().ConConfigPath(), nullptr);
    StoreFront().ConWriteText("nothing to write to");
}

// A subsystem of the test, registered as a program registers its own.
std::vector<std::string> g_calls;
std::string g_written;

void FirstTableHooks() { g_calls.push_back("first"); }
void SecondTableHooks() { g_calls.push_back("second"); }
int CountedAddRef(uint32_t listId) {
    g_calls.push_back("addref " + std::to_string(listId));
    return 0;
}
void Write(const char* text) { g_written += text; }
const char* Path() { return "test.cfg"; }

const CStoreLists kLists = {.ListAddRef = CountedAddRef};
const CStoreFront kFront = {.ConWriteText = Write, .ConConfigPath = Path};
const CStoreSubsystem kFirst = {.name = "first", .registerTableHooks = FirstTableHooks, .lists = &kLists};
const CStoreSubsystem kSecond = {.name = "second", .registerTableHooks = SecondTableHooks, .front = &kFront};

TEST(StoreAloneHooks, RegisteredSubsystemsAreCalledInTheirOrder) {
    StoreRegisterSubsystem(kFirst);
    StoreRegisterSubsystem(kSecond);
    StoreRegisterSubsystem(kFirst);  // again: ignored
    ASSERT_EQ(StoreSubsystemCount(), 2u);
    EXPECT_STREQ(StoreSubsystemAt(0).name, "first");

    g_calls.clear();
    TabRegisterTableClasses();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));

    g_calls.clear();
    EXPECT_EQ(StoreLists().ListAddRef(7), 0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"addref 7"});
    StoreFront().ConWriteText("saved");
    EXPECT_EQ(g_written, "saved");
    EXPECT_STREQ(StoreFront().ConConfigPath(), "test.cfg");
}

}  // namespace
