// The traffic simulator's block checks, S P and D P, and the Script
// resource's background-script rows with F SCRIPT FILE:.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/ports/port_classes.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"

namespace {

// Tests the traffic simulator block and the Script resource in two ways. SimBlock works on a
// CConfBlockSIM held in memory: it checks ranges and how setting one parameter adjusts or limits
// another. The fixture tests drive commands through the same pattern of a new CliDriver per line,
// draining continuation passes up to a cap of 60. They then read stored rows back with
// TabGetRecord to confirm what a command kept or refused. File turns a row's file field into a
// string.
constexpr uint8_t kSuper = 4;

class SimScriptParams : public FactoryStore {
protected:
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        for (int i = 0; i < 60 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    static std::string File(uint32_t row)
    {
        cScriptRow r{};
        EXPECT_EQ(TabGetRecord(4183, row, &r, sizeof r), CFG_SUCCESS);
        // strnlen stops at the size of the field, so a name that fills the whole array without a
        // terminator is still read within bounds.
        return std::string(r.file, strnlen(r.file, sizeof r.file));
    }
};

TEST(SimBlock, ChecksAndCouplings)
{
    CConfBlockSIM b;
    // SetDefaults runs before any SetParam, so every check starts from the default record. That is
    // why p9 reads 2048 first.
    ASSERT_EQ(b.SetDefaults(0), CFG_SUCCESS);
    // The lambda takes the value by copy and passes its address, so each call works on its own
    // copy.
    auto set = [&](uint16_t id, uint32_t value, uint32_t length) { return b.SetParam(0, id, &value, &length); };
    EXPECT_EQ(+b.Rec0().p9, 2048);
    EXPECT_EQ(set(9, 100, 2), CFG_INVALID_VALUE);
    EXPECT_EQ(+b.Rec0().p9, 2048);  // a refused packet size changes nothing
    EXPECT_EQ(set(9, 1024, 2), CFG_SUCCESS);
    EXPECT_EQ(set(8, 10, 2), CFG_SUCCESS);
    EXPECT_EQ(set(10, 8, 2), CFG_SUCCESS);
    // Lowering id 8 to 5 pulls id 10 down from 8 to 5, and then 6 is refused for id 10. So id 10
    // never ends up above id 8.
    EXPECT_EQ(set(8, 5, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p10, 5);
    EXPECT_EQ(set(10, 6, 2), CFG_OUT_OF_RANGE);
    // Id 17 is checked against id 18. It is refused at first and accepted once id 18 holds
    // 0x0A000009.
    EXPECT_EQ(set(17, 0x0A000005, 4), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(set(18, 0x0A000009, 4), CFG_SUCCESS);
    EXPECT_EQ(set(17, 0x0A000005, 4), CFG_SUCCESS);
    const struct {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError result;
    } cases[] = {
        {19, 27, 2, CFG_OUT_OF_RANGE}, {19, 2049, 2, CFG_OUT_OF_RANGE}, {19, 0xFFFD, 2, CFG_SUCCESS},
        {20, 0, 2, CFG_OUT_OF_RANGE},  {22, 99, 2, CFG_OUT_OF_RANGE},   {24, 2, 1, CFG_OUT_OF_RANGE},
        {11, 4, 1, CFG_OUT_OF_RANGE},  {2, 577, 2, CFG_INVALID_VALUE},  {12, 2, 1, CFG_INVALID_VALUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set(c.id, c.value, c.length), c.result) << "id " << c.id << " value " << c.value;
    // A new resource number gives the UDP ports; a later one keeps them.
    CConfBlockSIM fresh;
    ASSERT_EQ(fresh.SetDefaults(0), CFG_SUCCESS);
    uint32_t number = 7;
    uint32_t length = 2;
    ASSERT_EQ(fresh.SetParam(0, 3, &number, &length), CFG_SUCCESS);
    // Number 7 gives 50007 to both ports, and Sim-12 below shows LOCPORT:50012 and REMPORT:50012.
    // The later number 9 leaves them as they are.
    EXPECT_EQ(+fresh.Rec0().p25, 50007);
    EXPECT_EQ(+fresh.Rec0().p26, 50007);
    number = 9;
    ASSERT_EQ(fresh.SetParam(0, 3, &number, &length), CFG_SUCCESS);
    EXPECT_EQ(+fresh.Rec0().p25, 50007);
}

TEST_F(SimScriptParams, SimSetAndShow)
{
    ASSERT_TRUE(Has(Command("A RES:Sim-12"), "COMMAND EXECUTED"));
    std::string shown = Command("D P Sim-12");
    EXPECT_TRUE(Has(shown,
                    "       LOG:NO          ACT:YES             mode:UDP\r\n"
                    "       DATA:NO         PPS:NOMAX           BURST:NO         TXBURST:500\r\n"
                    "       -- UDP -----------------------------------------------------------------\r\n"
                    "       LOCPORT:50012   LOCIP:000.000.000.000\r\n"
                    "       REMPORT:50012   REMIPMIN:001.001.001.001   REMIPMAX:001.001.001.001\r\n"
                    "       IPFRM:1400\r\n"
                    "       -- X25 (COR) -----------------------------------------------------------\r\n"
                    "       bsvc:1          ps:2048             MCAU:NO\r\n"
                    "       CALL:0          DLY:0               DT:0             CMP:NO     \r\n"))
        << shown;
    // The refused ps:100 leaves ps at its default of 2048.
    EXPECT_TRUE(Has(Command("S P Sim-12 ps:100"), "RES:Sim-12 BAD VALUE 'ps:100'"));
    EXPECT_TRUE(Has(Command("D P Sim-12"), "ps:2048 "));
    EXPECT_TRUE(Has(Command("S P Sim-12 MCHK:YES"), "UNKNOWN PARAMETER 'MCHK:YES'"));
    EXPECT_TRUE(Has(Command("S P Sim-12 PPS:65535"), "INVALID VALUE 'PPS:65535'"));
    // CALL:8 is refused with the default bsvc. It is accepted in the next command because bsvc:10
    // comes before it there, so the order of tokens within a command matters.
    EXPECT_TRUE(Has(Command("S P Sim-12 CALL:8 bsvc:10"), "INVALID VALUE 'CALL:8'"));
    EXPECT_TRUE(Has(Command("S P Sim-12 bsvc:10 CALL:8 CMP:YES MCHK:NO IPFRM:triangle LOCPORT:# PPS:nomax "
                            "mode:X25 DATA:HEX LOCIP:10.0.0.1"),
                    "COMMAND EXECUTED"));
    shown = Command("D P Sim-12");
    // The display echoes values in its own form: triangle in upper case and LOCIP zero-padded to
    // 010.000.000.001.
    EXPECT_TRUE(Has(shown, "CMP:YES    MCHK:NO\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "IPFRM:TRIANGLE\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "LOCPORT:#       LOCIP:010.000.000.001\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "mode:X25\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "DATA:HEX ")) << shown;
}

TEST_F(SimScriptParams, ScriptRowsAndMessages)
{
    ASSERT_TRUE(Has(Command("A RES:Script"), "COMMAND EXECUTED"));
    // These Script reports start with a single "\r\n". Id 5 is refused because bg-sesnum is 5, so
    // the rows are 0..4, which is what the loop below reads.
    EXPECT_EQ(Command("S P Script id:5 startup:YES"), "\r\nRES:Script INVALID VALUE 'ID:5' BECAUSE bg-sesnum:5\r\n");
    EXPECT_EQ(Command("S P Script startup:YES"),
              "\r\nRES:Script BACKGROUND SCRIPT INDEX IS REQUIRED TO SET 'startup:YES'\r\n");
    EXPECT_EQ(Command("S P Script id:1"), "\r\nRES:Script BACKGROUND SCRIPT PARAMETER EXPECTED\r\n");
    EXPECT_EQ(Command("S P Script id:1 LOG:D"), "\r\nRES:Script ID:1 BACKGROUND SCRIPT PARAMETER EXPECTED\r\n");
    EXPECT_TRUE(Has(Command("S P Script id:ALL startup:YES"), "COMMAND EXECUTED"));
    for (uint32_t row = 0; row < 5; ++row) {
        cScriptRow r{};
        ASSERT_EQ(TabGetRecord(4183, row, &r, sizeof r), CFG_SUCCESS);
        EXPECT_EQ(r.startup, 1) << row;
    }
    EXPECT_TRUE(Has(Command("S P Script id:2 file:b.lua"), "COMMAND EXECUTED"));
    // id:ALL writes a.lua into row 0. It is then refused at row 1 because row 0 already holds that
    // name, and the command stops there, so row 2 keeps b.lua.
    EXPECT_EQ(Command("S P Script id:ALL file:a.lua"), "\r\n\r\nRES:Script ID:1 'file:a.lua' ALREADY SET IN ID:0\r\n");
    EXPECT_EQ(File(0), "a.lua");
    EXPECT_EQ(File(2), "b.lua");
    // A 33-character name is refused for its length, and row 3 stays empty.
    EXPECT_TRUE(Has(Command("S P Script id:3 file:" + std::string(33, 'x')), "BAD LENGTH"));
    EXPECT_EQ(File(3), "");
    // The search for A.LUA finds the lower-case a.lua, so file names are compared without regard
    // to case.
    const std::string found = Command("F SCRIPT FILE:A.LUA");
    EXPECT_EQ(found, "\r\n\r\nFILE 'A.LUA' FOUND\r\n\r\n       " + std::string(72, '-') +
                         "\r\n       id:0  startup:YES  file:a.lua\r\n       " + std::string(72, '-') + "\r\n");
    EXPECT_EQ(Command("F SCRIPT FILE:C.LUA"), "\r\n\r\nFILE 'C.LUA' NOT FOUND\r\n");
    EXPECT_TRUE(Has(Command("F SCRIPT FILE:A.LUA extra"), "UNEXPECTED PARAMETER 'extra'"));
    const std::string shown = Command("D P Script");
    EXPECT_TRUE(Has(shown, "       id:0  startup:YES  file:a.lua\r\n       id:1  startup:YES  file:\r\n")) << shown;
    // After bg-sesnum:0 no rows are left. Row commands then report that no scripts are defined,
    // and the display shows NONE.
    EXPECT_TRUE(Has(Command("S P Script bg-sesnum:0"), "COMMAND EXECUTED"));
    EXPECT_EQ(Command("S P Script id:0 startup:NO"),
              "\r\nRES:Script NO BACKGROUND SCRIPTs DEFINED BECAUSE bg-sesnum:0\r\n");
    EXPECT_TRUE(Has(Command("D P Script"), "\r\n" + std::string(35, ' ') + "*** NONE ***\r\n"));
}

}  // namespace
