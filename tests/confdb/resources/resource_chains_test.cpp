// Port chains: the ports a resource gets with their settings and links, the
// lower ports of a resource and subtype changes.
#include "confdb/conf_block.h"
#include "resource_fixture.h"

namespace {

using ResourceChains = ResourceStore;

// The port type that a Udp resource (643) gets.
constexpr uint16_t kUdpPort = 153;

// Reads the resource's chain into kResChainRoom entries. count goes in as the room and comes back
// as the number of entries written.
std::vector<uint16_t> Chain(uint16_t type, uint16_t number)
{
    uint16_t entries[kResChainRoom];
    uint32_t count = kResChainRoom;
    EXPECT_EQ(ResGetPortChain(type, number, entries, &count), 0);
    return std::vector<uint16_t>(entries, entries + count);
}

// On failure it returns an empty vector, so a caller passing an expected error code can ignore the
// result.
std::vector<uint16_t> Lower(uint16_t type, uint16_t number, int code = 0)
{
    uint16_t entries[kResLowerPortsRoom];
    uint32_t count = kResLowerPortsRoom;
    EXPECT_EQ(ResGetLowerPorts(type, number, entries, &count), code);
    return code == 0 ? std::vector<uint16_t>(entries, entries + count) : std::vector<uint16_t>{};
}

// The X25 resource with subtype 3 gets three ports, each naming the next through parameter 4: X25
// (177), then LapB (160), then Mlm (148). All three carry the resource's type and number in
// parameters 2 and 3. Type 199 is not in the chain, so looking it up is refused.
TEST_F(ResourceChains, X25GetsLapBAndMlmWithTheirSettings)
{
    Add(610, 1);  // CtiSLink, active
    Add(577, 1, 3);
    const std::vector<uint16_t> chain = Chain(577, 1);
    ASSERT_EQ(chain.size(), 3u);
    const uint16_t x25 = chain[0], lapb = chain[1], mlm = chain[2];
    EXPECT_EQ(PortGetType(x25), 177);
    EXPECT_EQ(PortGetType(lapb), 160);
    EXPECT_EQ(PortGetType(mlm), 148);
    EXPECT_EQ(PortValue(x25, 4), lapb);
    EXPECT_EQ(PortValue(lapb, 4), mlm);
    for (uint16_t port : chain) {
        EXPECT_EQ(PortValue(port, 2), 577u);
        EXPECT_EQ(PortValue(port, 3), 1u);
    }
    EXPECT_EQ(PortValue(lapb, 15), 144u);  // the larger of 32 and the packet size 128 + 16
    EXPECT_EQ(PortValue(mlm, 27), 0u);
    uint8_t text[21] = {};
    uint32_t length = sizeof text;
    ASSERT_EQ(PortGetParam(mlm, 19, text, &length), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "DISABLED");
    EXPECT_EQ(PortValue(mlm, 16), PortOf(610, 1));  // back-up over the active B-channel link

    uint16_t found = 0;
    EXPECT_EQ(ResGetMlmPort(577, 1, &found), 0);
    EXPECT_EQ(found, mlm);
    EXPECT_EQ(ResFindPortOfType(577, 1, 199, &found), CFG_INVALID_PORT_TYPE);
    // The Mlm port names the CtiSLink port: that is the lower port. (The
    // stand-in defaults of the Mlm class leave its tunnel link at 0.)
    SetPort(mlm, 12, kPortNone, 2);
    EXPECT_EQ(Lower(577, 1), std::vector<uint16_t>{PortOf(610, 1)});
}

// The CtiSLink is inactive when the X25 is added, so the Mlm port's back-up link is not set.
TEST_F(ResourceChains, X25WithoutActiveSLinkKeepsTheDefaultBackup)
{
    Add(610, 1);
    ASSERT_EQ(ResDeactivate(610, 1), 0);
    Add(577, 1, 3);
    EXPECT_EQ(PortValue(Chain(577, 1)[2], 16), kPortNone);  // as the defaults left it
}

// The Snmp port is linked to the Udp port only while that port is active. When it is not,
// parameter 4 stays kPortNone and the Snmp resource has no lower port. The Snmp resource is
// removed and added again after activation, and only then does it pick up the link.
TEST_F(ResourceChains, UdpLinkOnlyToAnActiveUdpPort)
{
    Add(545, 1);  // the control port holds port 0, as in a configuration
    Add(643, 1);  // Udp
    ASSERT_EQ(ResDeactivate(643, 1), 0);
    Add(546, 1);  // Snmp
    EXPECT_EQ(PortValue(PortOf(546, 1), 4), kPortNone);
    EXPECT_TRUE(Lower(546, 1).empty());
    ASSERT_EQ(ResRemove(546, 1), 0);

    ASSERT_EQ(ResActivate(643, 1), 0);
    Add(546, 1);
    const uint16_t udp = PortOf(643, 1);
    EXPECT_EQ(PortGetType(udp), kUdpPort);
    EXPECT_EQ(PortValue(PortOf(546, 1), 4), udp);
    EXPECT_EQ(Lower(546, 1), std::vector<uint16_t>{udp});
}

// Subtype 8 of resource 689 gives an Mlm port whose parameter 12 names a PLinkE (159) port. That
// PLinkE port's parameter 4 names the Udp port.
TEST_F(ResourceChains, PacketVoiceOverIpGetsItsTunnelLink)
{
    Add(643, 1);
    Add(689, 4, 8);
    const std::vector<uint16_t> chain = Chain(689, 4);
    ASSERT_EQ(chain.size(), 2u);
    const uint16_t mlm = chain[0], plinke = chain[1];
    EXPECT_EQ(PortGetType(plinke), 159);
    EXPECT_EQ(PortValue(mlm, 12), plinke);
    EXPECT_EQ(PortValue(mlm, 4), kPortNone);
    EXPECT_EQ(PortValue(mlm, 8), 3000u);
    EXPECT_EQ(PortValue(mlm, 9), 9000u);
    EXPECT_EQ(PortValue(plinke, 22), 3104u);
    EXPECT_EQ(PortValue(plinke, 25), 3100u);
    EXPECT_EQ(PortValue(plinke, 7), 1u);
    EXPECT_EQ(PortValue(plinke, 20), 0xFFFFFFFFu);
    EXPECT_EQ(PortValue(plinke, 4), PortOf(643, 1));
    // The walk follows the owned PLinkE port to the foreign Udp port.
    EXPECT_EQ(Lower(689, 4), std::vector<uint16_t>{PortOf(643, 1)});
}

// A LAN subtype creates no port: the chain's only entry equals the resource number 5, and index 0
// is still free. The subtype is stored in column 5 of table 4109's row.
TEST_F(ResourceChains, IpResourcesByTheirSubtype)
{
    Add(721, 5, 3);  // LAN: no port of its own
    EXPECT_EQ(Chain(721, 5), std::vector<uint16_t>{5});
    EXPECT_EQ(PortFindFree(), 0);
    EXPECT_EQ(RowValue(4109, 5, 1), 1u);
    EXPECT_EQ(RowValue(4109, 5, 5), 3u);
    EXPECT_EQ(RowValue(4109, 5, 6), 1u);
    EXPECT_EQ(RowValue(4109, 5, 7), kPortNone);
    char text[5] = {};
    uint32_t length = sizeof text;
    ASSERT_EQ(TabGetParam(4109, 5, 93, text, &length), 0);
    EXPECT_STREQ(text, "LAN");

    // The tunnel subtype puts the Mlm port into column 7 of the row, while the PLinkE port follows
    // it in the chain.
    Add(721, 6, 8);  // tunnel: Mlm and PLinkE
    const std::vector<uint16_t> chain = Chain(721, 6);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(RowValue(4109, 6, 7), chain[1]);
    EXPECT_EQ(PortGetType(chain[1]), 148);
    EXPECT_EQ(PortGetType(chain[2]), 159);
    EXPECT_EQ(PortValue(chain[2], 22), 2106u);
    EXPECT_EQ(PortValue(chain[2], 16), 100u);
    EXPECT_EQ(RowValue(4109, 6, 21), 3u);
    EXPECT_EQ(RowValue(4109, 6, 22), 1480u);

    Add(721, 7, 13);  // Mipt2
    const uint16_t mipt2 = Chain(721, 7)[1];
    EXPECT_EQ(PortGetType(mipt2), 235);
    EXPECT_EQ(PortValue(mipt2, 28), 4007u);

    ASSERT_EQ(ResActivate(721, 6), 0);
    EXPECT_EQ(RowValue(4109, 6, 2), 1u);
    EXPECT_FALSE(ResHasMlmPort(721, 10));
    EXPECT_TRUE(ResHasMlmPort(721, 4));
}

// Which row columns count as lower ports depends on the subtype. Subtype 3 reads column 7, subtype
// 12 reads columns 7 and 29, and subtype 11 yields none. Resource 748 was never added and yields
// none as well. A room of only 4 entries is refused with CFG_INVALID_LENGTH.
TEST_F(ResourceChains, LowerPortsOfIpByLowerKind)
{
    Add(516, 1);
    Add(516, 2);
    Add(721, 1, 3);
    SetRow(4109, 1, 7, PortOf(516, 1), 2);
    EXPECT_EQ(Lower(721, 1), std::vector<uint16_t>{PortOf(516, 1)});
    Add(721, 2, 12);  // passthrough: columns 7 and 29
    SetRow(4109, 2, 7, PortOf(516, 1), 2);
    SetRow(4109, 2, 29, PortOf(516, 2), 2);
    EXPECT_EQ(Lower(721, 2), (std::vector<uint16_t>{PortOf(516, 1), PortOf(516, 2)}));
    Add(721, 3, 11);
    EXPECT_TRUE(Lower(721, 3).empty());
    EXPECT_TRUE(Lower(748, 1).empty());
    uint16_t few[4];
    uint32_t count = 4;
    EXPECT_EQ(ResGetLowerPorts(516, 1, few, &count), CFG_INVALID_LENGTH);
}

// With PLinkE pointing back at the Mlm port, the walk would revisit a port, so it is refused with
// CFG_INVALID_PORT instead of looping.
TEST_F(ResourceChains, LoopOfLowerPortsIsRefused)
{
    Add(689, 1, 8);
    const std::vector<uint16_t> chain = Chain(689, 1);
    // The PLinkE port names the Mlm port again: the walk would go round.
    SetPort(chain[1], 4, chain[0], 2);
    Lower(689, 1, CFG_INVALID_PORT);
}

// Going from 8 to 9 keeps the ports and their links. Going to 4 rebuilds them: a two-entry chain
// whose new Mlm port has parameter 7 at 0, and none of the old ports left over unless one was
// reused. Subtype 12 is stored as 7 in column 5. Subtype 6, and any subtype change on resource
// 516, are refused.
TEST_F(ResourceChains, SubtypeChanges)
{
    Add(721, 5, 8);
    const std::vector<uint16_t> before = Chain(721, 5);
    ASSERT_EQ(ResSetSubtype(721, 5, 9), 0);  // compatible: ports kept
    EXPECT_EQ(Chain(721, 5), before);
    uint8_t subtype = 0;
    ASSERT_EQ(ResGetSubtype(721, 5, &subtype), 0);
    EXPECT_EQ(subtype, 9);
    EXPECT_EQ(PortValue(before[1], 12), before[2]);  // the tunnel link stays

    ASSERT_EQ(ResSetSubtype(721, 5, 4), 0);  // full change: ports rebuilt
    const std::vector<uint16_t> after = Chain(721, 5);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(PortGetType(after[1]), 148);
    EXPECT_EQ(PortValue(after[1], 7), 0u);
    EXPECT_EQ(RowValue(4109, 5, 5), 4u);
    for (uint16_t port : {before[1], before[2]}) {
        if (port != after[1]) {
            EXPECT_FALSE(PortExists(port));
        }
    }

    Add(721, 6, 3);
    ASSERT_EQ(ResSetSubtype(721, 6, 12), 0);
    EXPECT_EQ(RowValue(4109, 6, 5), 7u);
    EXPECT_EQ(ResSetSubtype(721, 6, 6), CFG_INVALID_RESOURCE_TYPE);
    Add(516, 1);
    EXPECT_EQ(ResSetSubtype(516, 1, 0), CFG_INVALID_RESOURCE_TYPE);

    // The record parameter changes the subtype the full way.
    Add(689, 1, 3);
    EXPECT_EQ(Chain(689, 1).size(), 1u);
    uint8_t tunnel = 8;
    uint32_t length = 1;
    // Writing parameter 5 of the resource rebuilds the chain just as a full subtype change does. A
    // PLinkE port is added while the first port of the chain stays the resource's port.
    ASSERT_EQ(ResSetParam(689, 1, 5, &tunnel, &length), 0);
    ASSERT_EQ(ResGetSubtype(689, 1, &subtype), 0);
    EXPECT_EQ(subtype, 8);
    const std::vector<uint16_t> pv = Chain(689, 1);
    ASSERT_EQ(pv.size(), 2u);
    EXPECT_EQ(PortGetType(pv[1]), 159);
    EXPECT_EQ(PortOf(689, 1), pv[0]);
}

// The Pad name is stored as a count byte, 9, followed by the characters with no terminator.
TEST_F(ResourceChains, PadNameAndCtiAsLinks)
{
    Add(580, 7);
    uint8_t counted[17] = {};
    uint32_t length = sizeof counted;
    ASSERT_EQ(PortGetParam(PortOf(580, 7), 57, counted, &length), 0);
    EXPECT_EQ(counted[0], 9);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(counted + 1), 9), "ZVK/Pad7:");

    // Adding the CtiAs resource fills in the link of a CtiMix port that already exists.
    ASSERT_EQ(PortCreate(223, 100), 0);  // a CtiMix port before its CtiAs
    Add(620, 1);
    EXPECT_EQ(PortValue(100, 4), PortOf(620, 1));
}

// After every flag is cleared, a change on the third port of the chain alone is enough to make the
// resource count as modified.
TEST_F(ResourceChains, ModifiedStateCoversTheChain)
{
    Add(577, 1, 3);
    ResClearAllModified();
    for (uint16_t port : Chain(577, 1))
        PortGetBlock(port)->ClearModified();
    EXPECT_FALSE(ResIsModified(577, 1));
    SetPort(Chain(577, 1)[2], 8, 1234, 2);
    EXPECT_TRUE(ResIsModified(577, 1));
}

}  // namespace
