// References to resources and their ports, and their clean-up on removal.
#include "common/values/small_values.h"
#include "confdb/ports/srv_port_records.h"
#include "resource_fixture.h"

namespace {

using ResourceRefs = ResourceStore;

// Builds the tracking sets of a VRRP row: one reference and one range.
void SetTracking(uint32_t row, cResourceRef ref, cResourceRange range)
{
    VrrpTestRow image{};
    image.used = 1;
    for (uint32_t i = 0; i < 4; ++i) {
        cResourceRef none{};
        none.Clear();
        cResourceRange empty{};
        empty.Clear();
        memcpy(image.refs + 4 * i, i == 0 ? &ref : &none, 4);
        memcpy(image.ranges + 6 * i, i == 0 ? &range : &empty, 6);
    }
    ASSERT_EQ(TabSetRecord(4114, row, &image, sizeof image), 0);
}

cResourceRef RefAt(uint32_t row)
{
    VrrpTestRow image{};
    EXPECT_EQ(TabGetRecord(4114, row, &image, sizeof image), 0);
    cResourceRef ref;
    memcpy(&ref, image.refs, sizeof ref);
    return ref;
}

cResourceRange RangeAt(uint32_t row)
{
    VrrpTestRow image{};
    EXPECT_EQ(TabGetRecord(4114, row, &image, sizeof image), 0);
    cResourceRange range;
    memcpy(&range, image.ranges, sizeof range);
    return range;
}

TEST_F(ResourceRefs, RemovingClearsTheLowerPortOfAForeignPort)
{
    Add(545, 1);  // the control port holds port 0, as in a configuration
    Add(516, 1);
    Add(546, 1);  // Snmp
    const uint16_t eth = PortOf(516, 1);
    const uint16_t snmp = PortOf(546, 1);
    SetPort(snmp, 4, eth, 2);
    EXPECT_TRUE(ResIsReferenced(516, 1));
    EXPECT_TRUE(ResIsReferencedWhenActive(516, 1));
    ASSERT_EQ(ResDeactivate(546, 1), 0);
    EXPECT_FALSE(ResIsReferencedWhenActive(516, 1));
    EXPECT_EQ(PortValue(snmp, 4), eth);  // queries change nothing

    ASSERT_EQ(ResRemove(516, 1), 0);
    EXPECT_FALSE(PortExists(eth));
    EXPECT_EQ(PortValue(snmp, 4), kPortNone);
    EXPECT_FALSE(ResIsReferenced(546, 1));
}

TEST_F(ResourceRefs, OwnPortsAreNoReferences)
{
    Add(577, 1, 3);
    EXPECT_FALSE(ResIsReferenced(577, 1));
    Add(721, 4, 4);  // its own row names its own Mlm port
    EXPECT_FALSE(ResIsReferenced(721, 4));
}

TEST_F(ResourceRefs, TablesNamingAPortAreCleared)
{
    Add(516, 1);
    Add(721, 2, 3);
    SetRow(4109, 2, 7, PortOf(516, 1), 2);  // Ip-2 runs over Eth-1
    EXPECT_TRUE(ResIsReferenced(516, 1));
    EXPECT_TRUE(ResIsReferencedWhenActive(516, 1));
    ASSERT_EQ(ResDeactivate(721, 2), 0);
    EXPECT_FALSE(ResIsReferencedWhenActive(516, 1));
    ASSERT_EQ(ResRemove(516, 1), 0);
    EXPECT_EQ(RowValue(4109, 2, 7), kPortNone);
}

TEST_F(ResourceRefs, RemovingAnIpResourceClearsTheIpReferences)
{
    Add(721, 5, 8);
    Add(721, 6, 3);
    const std::vector<uint16_t> removedPorts = [] {
        uint16_t entries[kResChainRoom];
        uint32_t count = kResChainRoom;
        EXPECT_EQ(ResGetPortChain(721, 5, entries, &count), 0);
        return std::vector<uint16_t>(entries + 1, entries + count);
    }();
    ASSERT_TRUE(TabCreate(4107));
    SetRow(4107, 3, 1, 1, 1);
    SetRow(4107, 3, 7, 5, 2);
    SetRow(4107, 4, 1, 1, 1);
    SetRow(4107, 4, 7, 6, 2);
    SetRow(4109, 6, 31, 5, 2);
    ASSERT_EQ(PortCreate(159, 300), 0);  // a PLinkE port naming Ip-5
    SetPort(300, 26, 5, 2);
    SetPort(300, 27, 5, 2);
    ASSERT_TRUE(TabCreate(4114));
    cResourceRef ref{};
    ref.Set(721, 5);
    cResourceRange single{721, 5, 5};
    cResourceRange wide{721, 3, 7};
    SetTracking(0, ref, single);
    SetTracking(1, ref, wide);

    EXPECT_TRUE(ResIsReferenced(721, 5));
    EXPECT_EQ(PortValue(300, 26), 5u);

    ASSERT_EQ(ResRemove(721, 5), 0);
    EXPECT_FALSE(ResExists(721, 5));
    EXPECT_FALSE(TabRowExists(4109, 5));
    for (uint16_t port : removedPorts)
        EXPECT_FALSE(PortExists(port));
    EXPECT_EQ(RowValue(4107, 3, 7), kPortNone);
    EXPECT_EQ(RowValue(4107, 4, 7), 6u);  // another Ip resource
    EXPECT_EQ(RowValue(4109, 6, 31), kPortNone);
    EXPECT_EQ(PortValue(300, 26), 0xFFFFu);
    EXPECT_EQ(PortValue(300, 27), 0xFFFFu);
    EXPECT_TRUE(RefAt(0).IsNone());
    EXPECT_TRUE(RangeAt(0).IsNone());
    EXPECT_EQ(RangeAt(1).first, 3);  // a true range stays
    EXPECT_EQ(RangeAt(1).last, 7);
}

TEST_F(ResourceRefs, RemovingAllIpResources)
{
    Add(721, 9, 3);
    Add(721, 2, 4);
    Add(516, 1);
    ASSERT_EQ(ResRemoveAllIp(), 0);
    EXPECT_FALSE(ResExists(721, 9));
    EXPECT_FALSE(ResExists(721, 2));
    EXPECT_TRUE(ResExists(516, 1));
    EXPECT_EQ(PortFindFree(), 0);  // the Mlm port of Ip-2 went with it
}

TEST_F(ResourceRefs, ListReferencesOfPorts)
{
    Add(546, 1);  // Snmp: list ids in parameters 15 and 16
    const uint16_t snmp = PortOf(546, 1);
    EXPECT_FALSE(ResUsesList(7, 546, 1));
    // Written as a loaded file holds it: there is no list table to check it.
    CPortRecordSNMP record{};
    ASSERT_EQ(PortGetRecord(snmp, &record, sizeof record), 0);
    record.p16 = 7;
    ASSERT_EQ(PortSetRecord(snmp, &record, sizeof record), 0);
    EXPECT_TRUE(ResUsesList(7, 546, 1));
    EXPECT_TRUE(PortUsesList(7, snmp));
    EXPECT_FALSE(ResUsesList(8, 546, 1));
    EXPECT_FALSE(ResUsesList(0, 546, 1));

    // Releasing the reference is the list service's; without a list table
    // the Snmp block keeps it rather than lose track of the list.
    EXPECT_EQ(ResReleasePorts(546, 1, &snmp, 1), 0);
    EXPECT_EQ(PortValue(snmp, 16), 7u);
    EXPECT_TRUE(ResUsesList(7, 546, 1));
}

}  // namespace
