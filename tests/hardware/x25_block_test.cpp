// The X.25 port block: defaults, channel ranges, packet windows and sizes,
// timers, and the setter from text.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "hardware/x25/x25.h"

namespace {

// Writes record 0 through SetParam; the length says how many bytes of the value the block takes, 1
// or 2.
CfgError Set(CConfBlockX25& b, uint16_t id, uint32_t value, uint32_t length)
{
    return b.SetParam(0, id, &value, &length);
}

// A fresh block carries these defaults, and its channel ranges pass the range check as they stand.
TEST(X25Block, Defaults)
{
    CConfBlockX25 b;
    const CPortRecordX25& r = b.Rec0();
    EXPECT_EQ(+r.head.resType, 577);
    EXPECT_EQ(+r.head.logMask, 3);
    EXPECT_EQ(+r.p8, 32);
    EXPECT_EQ(+r.p9, 1);
    EXPECT_EQ(+r.p10, 0);
    EXPECT_EQ(+r.p13, 1);
    EXPECT_EQ(+r.p14, 10);
    EXPECT_EQ(+r.p15, 11);
    EXPECT_EQ(+r.p18, 2);
    EXPECT_EQ(+r.p19, 7);
    EXPECT_EQ(+r.p20, 128);
    EXPECT_EQ(+r.p21, 128);
    EXPECT_EQ(+r.p22, 0);
    EXPECT_EQ(+r.p24, 30);
    EXPECT_EQ(+r.p27, 3);
    EXPECT_EQ(X25CheckChannelRanges(r), CFG_SUCCESS);
}

TEST(X25Block, PacketSizeFollowsIntoTheSecondSize)
{
    CConfBlockX25 b;
    // Setting id 20 copies the value into id 21 too; the refused 100 leaves both at 256.
    EXPECT_EQ(Set(b, 20, 256, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p20, 256);
    EXPECT_EQ(+b.Rec0().p21, 256);
    EXPECT_EQ(Set(b, 20, 100, 2), CFG_INVALID_VALUE);
    EXPECT_EQ(+b.Rec0().p20, 256);
    EXPECT_EQ(+b.Rec0().p21, 256);
}

TEST(X25Block, ChannelRangesInOrder)
{
    CConfBlockX25 b;
    // Id 15 may move into the id 13/14 range while id 16 is 0; a count of 2 then conflicts, and is
    // accepted once id 15 is 11, just past the default range of 1 plus 10.
    EXPECT_EQ(Set(b, 15, 5, 2), CFG_SUCCESS);  // OSVC empty: not ordered
    EXPECT_EQ(Set(b, 16, 2, 2), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(Set(b, 15, 11, 2), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 16, 2, 2), CFG_SUCCESS);
    CConfBlockX25 p;
    // Id 9 at 200 with a count of 60 would run past 255, so id 10 conflicts and stays 0.
    EXPECT_EQ(Set(p, 9, 200, 2), CFG_SUCCESS);
    EXPECT_EQ(Set(p, 10, 60, 2), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(+p.Rec0().p10, 0);
    // Range limits: id 14 takes 0 but not 256, id 9 needs 1 to 255, and id 13 refuses 4096.
    EXPECT_EQ(Set(p, 14, 256, 2), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(p, 14, 0, 2), CFG_SUCCESS);
    EXPECT_EQ(Set(p, 9, 0, 2), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(p, 9, 256, 2), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(p, 13, 4096, 2), CFG_OUT_OF_RANGE);
    // A PVC range after the two-way range overlaps the order.
    CConfBlockX25 o;
    // Id 10 set to 5 conflicts with the default id 13 value of 1; moving id 13 to 20 makes room
    // for it.
    EXPECT_EQ(Set(o, 10, 5, 2), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(Set(o, 13, 20, 2), CFG_SUCCESS);
    EXPECT_EQ(Set(o, 10, 5, 2), CFG_SUCCESS);
}

TEST(X25Block, WindowsTimersAndCounters)
{
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError result;
    };
    const Case cases[] = {
        {18, 8, 1, CFG_OUT_OF_RANGE},  {18, 7, 1, CFG_SUCCESS},        {18, 0, 1, CFG_OUT_OF_RANGE},
        {19, 1, 1, CFG_CONFLICTING_VALUE}, {24, 1025, 2, CFG_OUT_OF_RANGE}, {24, 0, 2, CFG_SUCCESS},
        {27, 0, 1, CFG_OUT_OF_RANGE},  {27, 100, 1, CFG_OUT_OF_RANGE}, {27, 99, 1, CFG_SUCCESS},
        {22, 2, 1, CFG_INVALID_VALUE}, {7, 2, 1, CFG_INVALID_VALUE},   {8, 31, 1, CFG_OUT_OF_RANGE},
        {28, 601, 2, CFG_INVALID_VALUE}, {2, 516, 2, CFG_INVALID_VALUE}, {2, 100, 2, CFG_OUT_OF_RANGE},
        {21, 2048, 2, CFG_SUCCESS},    {29, 0, 1, CFG_INVALID_PARAM_ID},
    };
    // A fresh block for each case, so no case relies on a value set by the one before it.
    for (const Case& c : cases) {
        CConfBlockX25 b;
        EXPECT_EQ(Set(b, c.id, c.value, c.length), c.result) << "id " << c.id << " value " << c.value;
    }
}

class X25Text : public FactoryStore {};

TEST_F(X25Text, SetterFromText)
{
    // Creates a port of type 177 in a free slot so that the text setter has a record to change.
    const uint16_t port = PortFindFree();
    ASSERT_EQ(PortCreate(177, port), CFG_SUCCESS);
    EXPECT_EQ(X25SetParamText(port, 20, "100"), CFG_INVALID_VALUE);
    EXPECT_EQ(X25SetParamText(port, 27, "0"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(X25SetParamText(port, 22, "dce"), CFG_SUCCESS);
    EXPECT_EQ(X25SetParamText(port, 7, "YES"), CFG_SUCCESS);
    EXPECT_EQ(X25SetParamText(port, 9, "200"), CFG_SUCCESS);
    // The conflict leaves id 10 at 0, as the record read below shows.
    EXPECT_EQ(X25SetParamText(port, 10, "60"), CFG_CONFLICTING_VALUE);
    // Id 8 is refused from text as an invalid id, although the block itself range-checks it.
    EXPECT_EQ(X25SetParamText(port, 8, "40"), CFG_INVALID_PARAM_ID);
    CPortRecordX25 r{};
    ASSERT_EQ(PortGetRecord(port, &r, sizeof r), CFG_SUCCESS);
    EXPECT_EQ(+r.p22, 1);
    EXPECT_EQ(+r.p7, 1);
    EXPECT_EQ(+r.p9, 200);
    EXPECT_EQ(+r.p10, 0);
}

class X25Commands : public FactoryStore {
protected:
    std::string Command(const std::string& line)
    {
        // Same driver loop as in the Vs tests, with at most 10 continuation lines.
        CliDriver d(4);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        for (int i = 0; i < 10 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }
};

TEST_F(X25Commands, DisplayOfAFactoryResource)
{
    // The factory configuration has X25-999, so it is displayed with no setup.
    const std::string shown = Command("D P X25-999");
    const std::string layer3 =
        "       - Layer 3 --------------------------------------------------------------\r\n"
        "       LOG:DS                 MCAU:NO   \r\n"
        "       PW:2                   ps:128                 x25:DTE\r\n"
        "       fpvc:1      fisvc:1    fbsvc:1      fosvc:11    \r\n"
        "       pvc:0       isvc:0     bsvc:10      osvc:0  \r\n"
        "       T20:30      T21:30     T22:30       T23:30    N3:3 \r\n"
        "       - Layer 2 ------";
    // Finds the ISDNRES line; the layer 3 section must start on the line after it and match
    // exactly, trailing spaces included.
    const size_t isdn = shown.find("       ISDNRES:");
    ASSERT_NE(isdn, std::string::npos) << shown;
    const size_t next = shown.find("\r\n", isdn) + 2;
    EXPECT_EQ(shown.substr(next, layer3.size()), layer3) << shown;
    // The link section follows, after the layer 3 text.
    EXPECT_NE(shown.find("- Link ", next), std::string::npos) << shown;
}

TEST_F(X25Commands, RefusedTokensNameTheResource)
{
    // Each refusal names the resource; the display that follows still shows the old ps:128.
    EXPECT_NE(Command("S P X25-999 PS:100").find("\r\nRES:X25-999 BAD VALUE 'PS:100'\r\n"), std::string::npos);
    EXPECT_NE(Command("D P X25-999").find("ps:128 "), std::string::npos);
    EXPECT_NE(Command("S P X25-999 N3:0").find("RES:X25-999 INVALID VALUE 'N3:0'"), std::string::npos);
    // Tokens before the refused one are applied: FPVC:200 stays even though PVC:60 conflicts.
    const std::string conflict = Command("S P X25-999 FPVC:200 PVC:60");
    EXPECT_NE(conflict.find("RES:X25-999 CONFLICTING VALUE 'PVC:60'"), std::string::npos) << conflict;
    EXPECT_NE(Command("D P X25-999").find("fpvc:200 "), std::string::npos);
    // MCAU:YES is applied before FW:8 is refused.
    const std::string lapb = Command("S P X25-999 MCAU:YES FW:8");
    EXPECT_NE(lapb.find("RES:X25-999 "), std::string::npos) << lapb;
    EXPECT_NE(lapb.find("'FW:8'"), std::string::npos) << lapb;
    EXPECT_NE(Command("D P X25-999").find("MCAU:YES"), std::string::npos);
    EXPECT_NE(Command("S P X25-999 T1:20000 LT1:10000 LCR:DATA LCRKEY:5").find("COMMAND EXECUTED"), std::string::npos);
    EXPECT_NE(Command("S P X25-999 XYZ:1").find("'XYZ:1'"), std::string::npos);
}

}  // namespace
