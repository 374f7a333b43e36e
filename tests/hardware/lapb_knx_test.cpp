// The LAPB block with its timer coupling, setter and layer-2 section, and
// the KNX bus interface with its S P and D P.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "common/text/text_stream.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "hardware/x25/lapb.h"

namespace {

// Tests the LAPB port block directly and through its text setter and layer-2 listing, and the Knx
// resource through CLI commands. Set passes the value in a 32-bit local with a chosen length, so
// one helper covers 1- and 2-byte fields. Each Checks case builds a fresh block, so coupled fields
// start from their defaults. KnxParams runs each command in its own session and collects
// continuation pages as Command does for the io tests.
CfgError Set(CConfBlockLAPB& b, uint16_t id, uint32_t value, uint32_t length)
{
    return b.SetParam(0, id, &value, &length);
}

TEST(LapbBlock, T1MovesT2AndT3)
{
    CConfBlockLAPB b;
    // By default T3 of 9000 is three times T1 of 3000, and T2 is 0.
    EXPECT_EQ(+b.Rec0().p12, 3000);
    EXPECT_EQ(+b.Rec0().p13, 0);
    EXPECT_EQ(+b.Rec0().p14, 9000);
    // T1 of 20000 sets T3 to 40000, twice T1, and leaves T2 at 0; T1 of 30000 then gives 60000.
    EXPECT_EQ(Set(b, 12, 20000, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p13, 0);
    EXPECT_EQ(+b.Rec0().p14, 40000);
    EXPECT_EQ(Set(b, 12, 30000, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p14, 60000);
    // A T2 above half the new T1 is lowered to it.
    EXPECT_EQ(Set(b, 13, 5000, 2), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 12, 4000, 2), CFG_SUCCESS);
    // T1 of 4000 lowers T2 from 5000 to 2000, half of T1, while T3 stays at 60000 instead of
    // following it down to 8000.
    EXPECT_EQ(+b.Rec0().p13, 2000);
    EXPECT_EQ(+b.Rec0().p14, 60000);
    // T3 0 stays off.
    EXPECT_EQ(Set(b, 14, 0, 2), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 12, 20000, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p14, 0);
}

TEST(LapbBlock, Checks)
{
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError result;
    };
    // On a fresh block T2 of 1600 conflicts with half the default T1 (1500), and 1500 passes; T3
    // of 5000 conflicts with that T1, while 0 is taken.
    const Case cases[] = {
        {13, 1600, 2, CFG_CONFLICTING_VALUE}, {13, 1500, 2, CFG_SUCCESS},    {13, 5001, 2, CFG_OUT_OF_RANGE},
        {14, 0, 2, CFG_SUCCESS},              {14, 5000, 2, CFG_CONFLICTING_VALUE}, {14, 60001, 2, CFG_OUT_OF_RANGE},
        {11, 8, 1, CFG_OUT_OF_RANGE},         {11, 7, 1, CFG_SUCCESS},       {15, 31, 2, CFG_OUT_OF_RANGE},
        {15, 2101, 2, CFG_OUT_OF_RANGE},      {15, 144, 2, CFG_SUCCESS},     {15, 2100, 2, CFG_SUCCESS},
        {12, 199, 2, CFG_OUT_OF_RANGE},       {16, 0, 1, CFG_OUT_OF_RANGE},  {9, 1, 1, CFG_INVALID_VALUE},
        {7, 2, 1, CFG_INVALID_VALUE},         {2, 100, 2, CFG_OUT_OF_RANGE}, {4, 2000, 2, CFG_OUT_OF_RANGE},
        {6, 64, 1, CFG_INVALID_VALUE},        {18, 0, 1, CFG_INVALID_PARAM_ID},
    };
    for (const Case& c : cases) {
        CConfBlockLAPB b;
        EXPECT_EQ(Set(b, c.id, c.value, c.length), c.result) << "id " << c.id << " value " << c.value;
    }
}

TEST(LapbVocabulary, DteDce)
{
    uint8_t v = 9;
    EXPECT_EQ(LapbParseDteDce("dce", &v), CFG_SUCCESS);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(LapbParseDteDce("DXE", &v), CFG_INVALID_VALUE);
    EXPECT_STREQ(LapbDteDceName(0), "DTE");
    EXPECT_STREQ(LapbDteDceName(2), "Unknown");
}

constexpr uint8_t kSuper = 4;

class KnxParams : public FactoryStore {
protected:
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        for (int i = 0; i < 10 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }
};

TEST_F(KnxParams, LapbSetterAndLayer2Section)
{
    const uint16_t port = PortFindFree();
    ASSERT_EQ(PortCreate(160, port), CFG_SUCCESS);
    // The text setter applies the same couplings and ranges as SetParam; id 8 is refused through
    // it.
    EXPECT_EQ(LapbSetParamText(port, 12, "20000"), CFG_SUCCESS);
    EXPECT_EQ(LapbSetParamText(port, 7, "DCE"), CFG_SUCCESS);
    EXPECT_EQ(LapbSetParamText(port, 11, "8"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(LapbSetParamText(port, 8, "1"), CFG_INVALID_PARAM_ID);
    char buffer[1024] = {};
    cTextStream out;
    out.Bind(buffer, sizeof buffer);
    LapbShowLayer2Section(port, out, nullptr);
    // T3 shows 40000, coupled from the T1 of 20000, and lapb:DCE comes from the parsed text.
    EXPECT_STREQ(buffer,
                 "       - Layer 2 --------------------------------------------------------------\r\n"
                 "       L2LOG:DS               N1:144       FW:7      lapb:DCE  \r\n"
                 "       T1:20000    T2:0       T3:40000               N2:10\r\n");
}

TEST_F(KnxParams, SetAndShow)
{
    ASSERT_NE(Command("A RES:Knx-1").find("COMMAND EXECUTED"), std::string::npos);
    const std::string shown = Command("D P Knx-1");
    EXPECT_NE(shown.find("       LOG:DS         ACT:YES        LOWRES:NONE\r\n"), std::string::npos) << shown;
    const std::string zero = Command("S P Knx-1 LOWRES:AsyncU-0");
    // Index 0 is reported as not present or inactive, and a non-resource text as a bad value.
    EXPECT_NE(zero.find("RES:Knx-1 'LOWRES:AsyncU-0' RESOURCE NOT PRESENT OR INACTIVE"), std::string::npos) << zero;
    EXPECT_NE(Command("S P Knx-1 LOWRES:xyz").find("RES:Knx-1 BAD VALUE 'LOWRES:xyz'"), std::string::npos);
    const std::string wrongType = Command("S P Knx-1 ACT:NO LOWRES:Async-1");
    EXPECT_NE(wrongType.find("RES:Knx-1 'LOWRES:Async-1' INVALID RESOURCE TYPE"), std::string::npos) << wrongType;
    // ACT:NO, given before the refused LOWRES token, stays applied.
    EXPECT_NE(Command("D P Knx-1").find("ACT:NO "), std::string::npos);
    EXPECT_NE(Command("S P Knx-1 LOWRES:NONE").find("COMMAND EXECUTED"), std::string::npos);
}

}  // namespace
