// Port container, port factory and the shared behaviour of the port classes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_types.h"
#include "confdb/tab_manager.h"
#include "confdb/test_table.h"

namespace {

// SetUp builds an empty port container and the table manager, so every test starts with no ports.
// TearDown destroys both, including a container that a test has re-created itself.
class PortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PortListCreate());
        TabManagerCreate();
    }
    void TearDown() override {
        PortListDestroy();
        TabManagerDestroy();
    }

    // Reads a two-byte parameter, fails the test if the read does not succeed, and returns 0 in
    // that case.
    static uint16_t Get16(uint32_t index, uint16_t id) {
        uint16_t v = 0;
        uint32_t len = sizeof v;
        EXPECT_EQ(PortGetParam(index, id, &v, &len), CFG_SUCCESS);
        return v;
    }
    // Passes the first len bytes of the 32-bit value. This lets one helper set both one-byte and
    // two-byte parameters.
    static CfgError Set(uint32_t index, uint16_t id, uint32_t value, uint32_t len) {
        return PortSetParam(index, id, &value, &len);
    }
};

// Index 5 is created while index 0 stays free, so PortFindFree still answers 0 both before and
// after the create. A new port stores its own index as parameter 1 and starts out modified.
// Deleting the now-empty slot a second time is refused.
TEST_F(PortTest, CreateFindAndDeleteByPortIndex) {
    EXPECT_EQ(PortFindFree(), 0);
    ASSERT_EQ(PortCreate(140, 5), CFG_SUCCESS);
    EXPECT_TRUE(PortExists(5));
    EXPECT_EQ(PortGetType(5), 140);
    EXPECT_EQ(Get16(5, 1), 5);  // own index
    EXPECT_TRUE(PortIsModified(5));
    uint16_t found = 0;
    EXPECT_TRUE(PortFindByType(140, &found));
    EXPECT_EQ(found, 5);
    EXPECT_FALSE(PortFindByType(141, &found));
    EXPECT_EQ(PortFindFree(), 0);

    EXPECT_EQ(PortDelete(5), CFG_SUCCESS);
    EXPECT_FALSE(PortExists(5));
    EXPECT_EQ(PortDelete(5), CFG_INVALID_PORT);
}

// Index 1999 is the last usable slot, because 2000 is refused. Each refused create must leave
// index 8 empty, which is checked after the loop.
TEST_F(PortTest, CreateRefusals) {
    ASSERT_EQ(PortCreate(133, 7), CFG_SUCCESS);
    struct Case {
        uint32_t type, index;
        CfgError code;
    };
    const Case cases[] = {
        {133, 7, CFG_INVALID_PORT},         // slot in use
        {133, 2000, CFG_INVALID_PORT},      // index out of the container
        {133, 0xFFFE, CFG_INVALID_PORT},
        {161, 8, CFG_INVALID_PORT_TYPE},    // in the range, but no port type
        {129, 8, CFG_INVALID_PORT_TYPE},
        {240, 8, CFG_INVALID_PORT_TYPE},    // outside the range
        {128, 8, CFG_INVALID_PORT_TYPE},
        {4100, 8, CFG_INVALID_PORT_TYPE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortCreate(c.type, c.index), c.code) << c.type << " at " << c.index;
    EXPECT_EQ(PortCreate(161, 2000), CFG_INVALID_PORT);  // the index is checked before the class
    EXPECT_FALSE(PortExists(8));
    EXPECT_EQ(PortCreate(133, 1999), CFG_SUCCESS);
}

// With the container destroyed, the calls that change or load ports report CFG_NOT_INITIALIZED.
// Lookups answer as if the port were missing: kPortNone, false or CFG_INVALID_PORT. PortListCreate
// succeeds once and returns false while a container already exists; TearDown then destroys the one
// made here.
TEST_F(PortTest, WithoutContainer) {
    PortListDestroy();
    EXPECT_EQ(PortCreate(133, 0), CFG_NOT_INITIALIZED);
    EXPECT_EQ(PortDelete(0), CFG_NOT_INITIALIZED);
    const uint8_t image[10] = {};
    EXPECT_EQ(PortLoad(133, image, sizeof image), CFG_NOT_INITIALIZED);
    EXPECT_EQ(PortFindFree(), kPortNone);
    EXPECT_FALSE(PortExists(0));
    uint16_t v = 0;
    uint32_t len = 2;
    EXPECT_EQ(PortGetParam(0, 1, &v, &len), CFG_INVALID_PORT);
    EXPECT_TRUE(PortListCreate());
    EXPECT_FALSE(PortListCreate());
}

// Every index is empty here, including the last slot 1999 and the out-of-range 2000 and 65535.
// Each accessor must refuse or answer false or 0 the same way for all of them.
TEST_F(PortTest, AbsentPortAnswersInvalidPortNumber) {
    uint8_t buf[2000] = {};
    uint32_t len = 2;
    uint16_t type = 0, number = 0;
    for (uint32_t index : {0u, 1999u, 2000u, 65535u}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(PortGetParam(index, 1, buf, &len), CFG_INVALID_PORT);
        EXPECT_EQ(PortSetParam(index, 1, buf, &len), CFG_INVALID_PORT);
        EXPECT_EQ(PortCheckParam(index, 1, buf, &len), CFG_INVALID_PORT);
        EXPECT_EQ(PortGetRecord(index, buf, sizeof buf), CFG_INVALID_PORT);
        EXPECT_EQ(PortSetRecord(index, buf, sizeof buf), CFG_INVALID_PORT);
        EXPECT_EQ(PortSetDefaults(index), CFG_INVALID_PORT);
        EXPECT_EQ(PortGetTypeChecked(index, &type), CFG_INVALID_PORT);
        EXPECT_EQ(PortGetResource(index, &type, &number), CFG_INVALID_PORT);
        // PortGetResource fills its outputs even when it fails: type 512 and number 0.
        EXPECT_EQ(type, 512);
        EXPECT_EQ(number, 0);
        EXPECT_EQ(PortGetType(index), 0);
        EXPECT_FALSE(PortIsActive(index));
        EXPECT_FALSE(PortIsInactive(index));
        EXPECT_FALSE(PortIsIpServiceType(index));
    }
    EXPECT_EQ(PortGetIpRouterParam(1, buf, &len), 81);
}

// Creates one port for each class in the table that has a factory, at consecutive indices starting
// at 0. The buffer is one byte larger than the record, so buffer size never cuts a read short.
// Each read must shrink len to that parameter's declared length. Ids 0 and paramCount + 1 bound
// the valid range 1..paramCount. LoadImage accepts only an image of exactly the record size. The
// test expects exactly 88 classes with a factory.
TEST_F(PortTest, EveryClassReadsEveryParameterAndLoadsOnlyItsOwnSize) {
    uint32_t index = 0;
    for (const CPortClassRow& row : PortClassTable()) {
        if (row.create == nullptr)
            continue;
        SCOPED_TRACE(row.className);
        ASSERT_EQ(PortCreate(row.type, index), CFG_SUCCESS);
        std::vector<uint8_t> buf(row.recordSize + 1);
        for (uint16_t id = 1; id <= row.paramCount; ++id) {
            uint32_t len = static_cast<uint32_t>(buf.size());
            ASSERT_EQ(PortGetParam(index, id, buf.data(), &len), CFG_SUCCESS) << id;
            EXPECT_EQ(len, PortGetBlock(index)->FindParam(id)->length);
        }
        uint32_t len = static_cast<uint32_t>(buf.size());
        EXPECT_EQ(PortGetParam(index, row.paramCount + 1, buf.data(), &len), CFG_INVALID_PARAM_ID);
        EXPECT_EQ(PortGetParam(index, 0, buf.data(), &len), CFG_INVALID_PARAM_ID);

        CConfBlock* block = PortGetBlock(index);
        EXPECT_EQ(block->GetRecordSize(), row.recordSize);
        EXPECT_EQ(block->LoadImage(buf.data(), row.recordSize + 1), CFG_INVALID_LENGTH);
        EXPECT_EQ(block->LoadImage(buf.data(), row.recordSize - 1), CFG_INVALID_LENGTH);
        EXPECT_EQ(Get16(index, 1), index);
        ++index;
    }
    EXPECT_EQ(index, 88u);
}

// The trace shows the order of refusals. Null pointers are caught first, even with a valid
// instance 0. Id 27 and id 0 are rejected even with the bad instance 1, so the id is checked
// before the instance. A two-byte length for the one-byte parameter 7 is reported before the
// instance. Only with all of these right does instance 1 get CFG_INVALID_INDEX.
TEST_F(PortTest, SetParamChecksInOrderAndKeepsTheGivenLength) {
    CConfBlockETH block;
    uint32_t value = 0;
    uint32_t len = 1;
    EXPECT_EQ(block.SetParam(0, 7, nullptr, &len), CFG_INVALID_POINTER);
    EXPECT_EQ(block.SetParam(1, 7, &value, nullptr), CFG_INVALID_POINTER);
    EXPECT_EQ(block.SetParam(1, 27, &value, &len), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(block.SetParam(1, 0, &value, &len), CFG_INVALID_PARAM_ID);
    len = 2;
    EXPECT_EQ(block.SetParam(1, 7, &value, &len), CFG_INVALID_LENGTH);
    EXPECT_EQ(len, 2u);  // left as given
    len = 1;
    EXPECT_EQ(block.SetParam(1, 7, &value, &len), CFG_INVALID_INDEX);
    EXPECT_EQ(block.SetParam(0, 7, &value, &len), CFG_SUCCESS);
}

// Masks 0..31 and 128..159 are accepted, while 32..127 and 160..255 are refused with code 14. That
// is the same as requiring bits 0x20 and 0x40 to be clear: 160 = 128 + 32 fails. Both the class
// with its own check (147) and type 227 keep this rule, and an accepted mask reads back unchanged.
TEST_F(PortTest, LogMaskRuleOfEveryPortClass) {
    ASSERT_EQ(PortCreate(147, 3), CFG_SUCCESS);  // a class with its own check
    ASSERT_EQ(PortCreate(227, 4), CFG_SUCCESS);
    struct Case {
        uint32_t mask;
        CfgError code;
    };
    const Case cases[] = {{0, 0}, {31, 0}, {32, 14}, {127, 14}, {128, 0}, {159, 0}, {160, 14}, {255, 14}};
    for (uint32_t index : {3u, 4u}) {
        for (const Case& c : cases) {
            EXPECT_EQ(Set(index, 6, c.mask, 1), c.code) << c.mask;
            if (c.code == CFG_SUCCESS) {
                uint8_t stored = 0;
                uint32_t len = 1;
                PortGetParam(index, 6, &stored, &len);
                EXPECT_EQ(stored, c.mask);
            }
        }
    }
}

// A fresh type-152 port is already active, so writing 1 changes no byte and must leave both the
// modified flag and the stamp alone. Writing 0 does change it. The only port of type 152 is then
// inactive, so the type counts as present but not active.
TEST_F(PortTest, UnchangedValueLeavesModifiedFlagAndStamp) {
    ASSERT_EQ(PortCreate(152, 0), CFG_SUCCESS);
    PortGetBlock(0)->ClearModified();
    const uint32_t stamp = PortGetStamp(0);
    EXPECT_EQ(Set(0, 5, 1, 1), CFG_SUCCESS);  // active already
    EXPECT_FALSE(PortIsModified(0));
    EXPECT_EQ(PortGetStamp(0), stamp);
    EXPECT_EQ(Set(0, 5, 0, 1), CFG_SUCCESS);
    EXPECT_TRUE(PortIsModified(0));
    EXPECT_TRUE(PortIsInactive(0));
    EXPECT_FALSE(PortTypeActive(152));
    EXPECT_TRUE(PortTypePresent(152));
}

// A block made directly, outside the container, already holds these defaults: no port index, no
// lower port, active, log mask 3. It has only instance 0, so instance 1 is refused.
TEST_F(PortTest, BlusbDefaultsAndChecks) {
    CConfBlockBLUSB fresh;
    const CPortRecordHead& h = fresh.Rec0().head;
    EXPECT_EQ(h.portIndex, kPortNone);
    EXPECT_EQ(h.resType, 515);
    EXPECT_EQ(h.resNumber, 0);
    EXPECT_EQ(h.lowerPort, kPortNone);
    EXPECT_EQ(h.active, 1);
    EXPECT_EQ(h.logMask, 3);  // D and S
    EXPECT_EQ(fresh.SetDefaults(1), CFG_INVALID_INDEX);

    ASSERT_EQ(PortCreate(139, 42), CFG_SUCCESS);
    EXPECT_EQ(Get16(42, 1), 42);
    EXPECT_TRUE(PortIsActiveOfType(42, 139));
    uint16_t type = 0, number = 0;
    EXPECT_EQ(PortGetResource(42, &type, &number), CFG_SUCCESS);
    EXPECT_EQ(type, 515);

    struct Case {
        uint16_t id;
        uint32_t value, len;
        CfgError code;
    };
    // Values sit just inside and just outside each bound, for example 1999 accepted and 2000
    // refused for parameter 1. The two refusal codes differ: 516 gets 14 while 511 and 760 get 15.
    const Case cases[] = {
        {1, 1999, 2, 0},  {1, 2000, 2, 15}, {2, 512, 2, 0},   {2, 515, 2, 0}, {2, 516, 2, 14},
        {2, 760, 2, 15},  {2, 511, 2, 15},  {3, 999, 2, 0},   {3, 1000, 2, 15}, {4, 0xFFFE, 2, 0},
        {4, 0, 2, 15},    {5, 1, 1, 0},     {5, 2, 1, 14},    {6, 31, 1, 0},  {6, 128, 1, 0},
        {6, 32, 1, 14},   {6, 160, 1, 14},
    };
    for (const Case& c : cases) {
        uint32_t len = c.len;
        uint32_t value = c.value;
        EXPECT_EQ(fresh.ValidateParam(0, c.id, &value, &len), c.code) << c.id << "=" << c.value;
    }
    // A refused value is not stored.
    EXPECT_EQ(Set(42, 2, 516, 2), CFG_INVALID_VALUE);
    EXPECT_EQ(Get16(42, 2), 515);
    EXPECT_EQ(Set(42, 2, 512, 2), CFG_SUCCESS);
    EXPECT_EQ(Get16(42, 2), 512);
}

// PortLoad takes the target index from the image's head, not from an argument. Here index 9 is
// created holding p7 = 0x1234.
TEST_F(PortTest, LoadAndReloadByTheImagesPortIndex) {
    CPortRecordTCP image{};
    image.head.portIndex = 9;
    image.head.resType = 512;
    image.p7 = 0x1234;
    ASSERT_EQ(PortLoad(152, &image, sizeof image), CFG_SUCCESS);
    EXPECT_EQ(Get16(9, 7), 0x1234);

    // A second load of the same index is refused and changes nothing.
    image.p7 = 0x5678;
    EXPECT_EQ(PortLoad(152, &image, sizeof image), CFG_INVALID_PORT);
    EXPECT_EQ(Get16(9, 7), 0x1234);
    // A reload replaces the record of the block that is there.
    EXPECT_EQ(PortReload(152, &image, sizeof image), CFG_SUCCESS);
    EXPECT_EQ(Get16(9, 7), 0x5678);
    // A reload of a free index creates the block.
    image.head.portIndex = 10;
    EXPECT_EQ(PortReload(152, &image, sizeof image), CFG_SUCCESS);
    EXPECT_EQ(PortGetType(10), 152);

    EXPECT_EQ(PortLoad(152, &image, sizeof image - 1), CFG_INVALID_PORT);  // occupied first
    image.head.portIndex = 11;
    // Index 11 is free, so this time the short image reaches the length check.
    EXPECT_EQ(PortLoad(152, &image, sizeof image - 1), CFG_INVALID_LENGTH);
    EXPECT_EQ(PortLoad(161, &image, sizeof image), CFG_INVALID_PORT_TYPE);
    image.head.portIndex = 2000;
    EXPECT_EQ(PortLoad(152, &image, sizeof image), CFG_INVALID_PORT);
    // An image too short to name its port.
    EXPECT_EQ(PortLoad(152, &image, 1), CFG_INVALID_LENGTH);
    EXPECT_EQ(PortReload(152, nullptr, 0), CFG_INVALID_LENGTH);
}

// Types 138 and 219 keep an I/O line record for instance 0 only. Its first two bytes hold the
// port's index and the rest start zeroed. Setting parameter 3 to 7 appears at bytes 4..5 of that
// same record, so the record follows the port's parameter. memcpy reads the two-byte values
// without assuming the byte pointer is aligned. Type 140 has no such record and a size of 0.
TEST_F(PortTest, IoLineRecordNamesItsPort) {
    ASSERT_EQ(PortCreate(138, 17), CFG_SUCCESS);
    ASSERT_EQ(PortCreate(219, 18), CFG_SUCCESS);
    ASSERT_EQ(PortCreate(140, 19), CFG_SUCCESS);
    for (uint32_t index : {17u, 18u}) {
        CConfPortBlock* block = PortGetPortBlock(index);
        ASSERT_NE(block, nullptr);
        const uint8_t* io = block->IoLineRecord(0);
        ASSERT_NE(io, nullptr);
        uint16_t first = 0;
        std::memcpy(&first, io, 2);
        EXPECT_EQ(first, index);
        for (uint32_t i = 2; i < block->IoLineSize(); ++i)
            ASSERT_EQ(io[i], 0) << i;
        EXPECT_EQ(block->IoLineRecord(1), nullptr);
        EXPECT_EQ(Set(index, 3, 7, 2), CFG_SUCCESS);
        std::memcpy(&first, io + 4, 2);
        EXPECT_EQ(first, 7);
    }
    EXPECT_EQ(PortGetPortBlock(19)->IoLineRecord(0), nullptr);
    EXPECT_EQ(PortGetPortBlock(19)->IoLineSize(), 0u);
}

// The test tables are registered first, because creating a port of type 147 creates tables
// 4139..4141 and deleting the port removes them again.
TEST_F(PortTest, TablesOfAPortTypeComeAndGoWithThePort) {
    RegisterTestTable<4139, 2>();
    RegisterTestTable<4140, 2>();
    RegisterTestTable<4141, 2>();
    RegisterTestTable<4178, 2>();
    RegisterTestTable<4186, 2>();
    ASSERT_EQ(PortCreate(147, 0), CFG_SUCCESS);
    EXPECT_TRUE(TabExists(4139));
    EXPECT_TRUE(TabExists(4140));
    EXPECT_TRUE(TabExists(4141));
    ASSERT_EQ(PortDelete(0), CFG_SUCCESS);
    EXPECT_FALSE(TabExists(4139));
    EXPECT_FALSE(TabExists(4140));
    EXPECT_FALSE(TabExists(4141));

    // The Vs port creates no table but takes its two tables with it.
    ASSERT_EQ(PortCreate(222, 0), CFG_SUCCESS);
    EXPECT_FALSE(TabExists(4178));
    TabCreate(4178);
    TabCreate(4186);
    ASSERT_EQ(PortDelete(0), CFG_SUCCESS);
    EXPECT_FALSE(TabExists(4178));
    EXPECT_FALSE(TabExists(4186));
}

// Fills all kPortSlotCount slots with type 133. A full container has no free index, and deleting
// 1234 makes exactly that index the one reported free.
TEST_F(PortTest, FullContainerHasNoFreeIndex) {
    for (uint32_t i = 0; i < kPortSlotCount; ++i)
        ASSERT_EQ(PortCreate(133, i), CFG_SUCCESS);
    EXPECT_EQ(PortFindFree(), kPortNone);
    ASSERT_EQ(PortDelete(1234), CFG_SUCCESS);
    EXPECT_EQ(PortFindFree(), 1234);
}

// Each type gets its own index. The three predicates are read from the created port, so they
// follow its type; 187, for example, is both an IP service type and an X25 endpoint type.
TEST_F(PortTest, TypeClassesOfPorts) {
    struct Case {
        uint32_t type;
        bool ipService, x25Endpoint, nonEndpoint;
    };
    const Case cases[] = {
        {141, true, false, true},  {147, true, false, true},   {176, false, true, false},
        {177, false, true, false}, {187, true, true, false},   {193, true, false, true},
        {238, true, false, true},  {239, true, false, true},   {174, false, false, true},
        {140, false, false, true},
    };
    uint32_t index = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(PortCreate(c.type, index), CFG_SUCCESS);
        EXPECT_EQ(PortIsIpServiceType(index), c.ipService) << c.type;
        EXPECT_EQ(PortIsX25EndpointType(index), c.x25Endpoint) << c.type;
        EXPECT_EQ(PortIsNonEndpointType(index), c.nonEndpoint) << c.type;
        ++index;
    }
}

// A port class whose value check a test steers and counts.
class ProbePort final : public CConfPortBlockT<133, CPortRecordASYNC, kParamsASYNC> {
public:
    // Builds the record at construction, so the block can be used without the container.
    ProbePort() { InitRecord(); }
    // Resets the given instance using 512.
    CfgError SetDefaults(uint32_t instance) override { return ResetRecord(instance, 512); }
    // Ignores its arguments, counts each call and returns whatever answer the test has set.
    CfgError ValidateParam(uint32_t, uint16_t, const void*, uint32_t*) override {
        ++calls;
        return answer;
    }
    CfgError answer = CFG_SUCCESS;
    int calls = 0;
};

// Parameter 3 is head.resNumber, two bytes wide. CFG_SUCCESS and CFG_SET_WITH_CHANGES both store
// 600 and pass the code back to the caller. CFG_INVALID_VALUE and CFG_CONFLICTING_VALUE store
// nothing. A fresh port is made for each case, so the call count is 1 every time.
TEST(PortClass, ValueCheckDecidesWhatIsStored) {
    struct Case {
        CfgError answer;
        CfgError result;
        bool stored;
    };
    const Case cases[] = {
        {CFG_SUCCESS, CFG_SUCCESS, true},
        {CFG_SET_WITH_CHANGES, CFG_SET_WITH_CHANGES, true},
        {CFG_INVALID_VALUE, CFG_INVALID_VALUE, false},
        {CFG_CONFLICTING_VALUE, CFG_CONFLICTING_VALUE, false},
    };
    for (const Case& c : cases) {
        ProbePort port;
        port.answer = c.answer;
        uint16_t value = 600;
        uint32_t len = 2;
        EXPECT_EQ(port.SetParam(0, 3, &value, &len), c.result);
        EXPECT_EQ(port.Rec0().head.resNumber == 600, c.stored) << c.answer;
        EXPECT_EQ(port.calls, 1);
    }
    // Refusals before the value check leave it uncalled.
    ProbePort port;
    uint16_t value = 1;
    uint32_t len = 2;
    EXPECT_EQ(port.SetParam(0, 0, &value, &len), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(port.SetParam(0, 7, &value, &len), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(port.SetParam(1, 3, &value, &len), CFG_INVALID_INDEX);
    len = 3;
    EXPECT_EQ(port.SetParam(0, 3, &value, &len), CFG_INVALID_LENGTH);
    len = 1;
    value = 200;
    // 200 = 128 + 64 + 8 has bit 0x40 set and fails the common log-mask rule. That rule runs
    // before the overridden check, so the count stays 0 here too.
    EXPECT_EQ(port.SetParam(0, 6, &value, &len), CFG_INVALID_VALUE);
    EXPECT_EQ(port.calls, 0);
    // A shorter value writes only its own bytes.
    port.Rec0().head.resNumber = 0x1234;
    value = 0xAB;
    EXPECT_EQ(port.SetParam(0, 3, &value, &len), CFG_SUCCESS);
    // The single byte lands in the low-order byte of resNumber: 0x1234 becomes 0x12AB.
    EXPECT_EQ(port.Rec0().head.resNumber, 0x12AB);
}

// The lookups are static and need no block. An id the class does not have gives nullptr and length
// 0. An empty keyword means the id exists but has none. 0x10007 does not alias id 7, because the
// high bits are not dropped.
TEST(PortClass, StaticLookupsOfLengthAndKeyword) {
    EXPECT_EQ(CConfBlockDNS::ParamLength(24), 129);
    EXPECT_STREQ(CConfBlockDNS::ParamKeyword(6), "LOG");
    EXPECT_STREQ(CConfBlockDNS::ParamKeyword(11), "");
    EXPECT_STREQ(CConfBlockDNS::ParamKeyword(14), "udp-locport");
    EXPECT_STREQ(CConfBlockVS::ParamKeyword(14), "SRORAGE");
    EXPECT_STREQ(CConfBlockPLINKE::ParamKeyword(6), "");
    EXPECT_STREQ(CConfBlockETH::ParamKeyword(7), "");
    EXPECT_EQ(CConfBlockETH::ParamKeyword(27), nullptr);
    EXPECT_EQ(CConfBlockETH::ParamLength(27), 0);
    EXPECT_EQ(CConfBlockETH::ParamLength(0x10007), 0);  // the whole id is compared
    EXPECT_EQ(CConfBlockETH::ParamKeyword(0x10007), nullptr);
    EXPECT_EQ(CConfBlockCTISYS::ParamLength(107), 9);
}

}  // namespace
