// The PAD and X.25-over-TCP port blocks with their checks and couplings,
// the PAD vocabularies, and S P and D P of both resources.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "cli/param_desc.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "hardware/hw_params.h"
#include "hardware/x25/pad.h"
#include "lists/list_service.h"

namespace {

// Tests the PAD and Xtp port blocks directly, then the PAD name and parse helpers and the
// command-line keyword tables, and finally S P and D P of both resources in a session over a
// factory store. Set writes a value into record 0 of a block and returns the block's code. Each
// Case row pairs one such write, with its id, value and length, with the code expected for it. The
// checks include couplings between fields: a smaller packet size lowers the forward size, and a
// speed written to field 33 is also written to the X.3 speed field. The session tests use a
// fixture built like the device tests' one, plus a substring helper.
template <class Block>
CfgError Set(Block& b, uint16_t id, uint32_t value, uint32_t length)
{
    return b.SetParam(0, id, &value, &length);
}

// Each table loop builds a fresh block per row, so no row depends on an earlier one.
struct Case {
    uint16_t id;
    uint32_t value;
    uint32_t length;
    CfgError result;
};

TEST(PadBlock, Defaults)
{
    CConfBlockPAD b;
    const CPortRecordPAD& r = b.Rec0();
    EXPECT_EQ(+r.head.resType, 580);
    EXPECT_EQ(+r.head.logMask, 3);
    EXPECT_EQ(+r.head.lowerPort, kPortNone);
    EXPECT_EQ(+r.p9, 128);
    EXPECT_EQ(+r.p10, 1);   // X.3 1
    EXPECT_EQ(+r.p15, 5);   // X.3 6
    EXPECT_EQ(+r.p20, 14);  // X.3 11
    EXPECT_EQ(+r.p26, 24);  // X.3 17
    EXPECT_EQ(+r.p31, 0);   // X.3 22
    EXPECT_EQ(+r.p33, 14);
    EXPECT_EQ(+r.p38, 500);
    EXPECT_EQ(+r.p41, 1);
    EXPECT_EQ(+r.p44, 100);
    EXPECT_EQ(+r.p48, 6);
    EXPECT_EQ(+r.p53, 128);
    // p57 is a counted string: its first byte is the length, and the characters follow.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.p57 + 1), r.p57[0]), "ZVK/???:");
    // Only index 0 takes defaults. Index 1 is refused.
    EXPECT_EQ(b.SetDefaults(1), CFG_INVALID_INDEX);
}

TEST(PadBlock, Checks)
{
    // Rows pair accepted values with their nearest refusals. For example, id 53 accepts 128 but
    // refuses 0 and 129, and id 10 accepts 0 and 32 but refuses 2 and 127. Id 58 lies past the
    // last id.
    const Case cases[] = {
        {10, 0, 1, CFG_SUCCESS},        {10, 2, 1, CFG_INVALID_VALUE},   {10, 32, 1, CFG_SUCCESS},
        {10, 127, 1, CFG_INVALID_VALUE}, {15, 3, 1, CFG_INVALID_VALUE},  {15, 4, 1, CFG_SUCCESS},
        {16, 32, 1, CFG_OUT_OF_RANGE},  {25, 128, 1, CFG_OUT_OF_RANGE},  {25, 127, 1, CFG_SUCCESS},
        {28, 8, 1, CFG_SUCCESS},        {28, 9, 1, CFG_INVALID_VALUE},   {30, 3, 1, CFG_INVALID_VALUE},
        {14, 3, 1, CFG_OUT_OF_RANGE},   {22, 8, 1, CFG_OUT_OF_RANGE},    {12, 255, 1, CFG_SUCCESS},
        {9, 100, 2, CFG_INVALID_VALUE}, {33, 26, 1, CFG_OUT_OF_RANGE},   {34, 4, 1, CFG_INVALID_VALUE},
        {34, 5, 1, CFG_SUCCESS},        {35, 5, 1, CFG_OUT_OF_RANGE},    {36, 3, 1, CFG_INVALID_VALUE},
        {37, 4, 1, CFG_OUT_OF_RANGE},   {40, 3, 1, CFG_OUT_OF_RANGE},    {41, 2, 1, CFG_SUCCESS},
        {46, 3, 1, CFG_OUT_OF_RANGE},   {48, 5, 1, CFG_OUT_OF_RANGE},    {53, 0, 2, CFG_OUT_OF_RANGE},
        {53, 129, 2, CFG_OUT_OF_RANGE}, {53, 128, 2, CFG_SUCCESS},       {2, 514, 2, CFG_INVALID_VALUE},
        {2, 100, 2, CFG_OUT_OF_RANGE},  {4, 2000, 2, CFG_OUT_OF_RANGE},  {6, 64, 1, CFG_INVALID_VALUE},
        {52, 2, 1, CFG_INVALID_VALUE},  {58, 0, 1, CFG_INVALID_PARAM_ID},
    };
    for (const Case& c : cases) {
        CConfBlockPAD b;
        EXPECT_EQ(Set(b, c.id, c.value, c.length), c.result) << "id " << c.id << " value " << c.value;
    }
}

TEST(PadBlock, PacketSizeLowersForwardSizeAndSpeedIsX3Eleven)
{
    CConfBlockPAD b;
    // Packet size 64 also lowers the forward size p53 from its default 128 to 64. After that, a
    // forward size of 65 is refused.
    EXPECT_EQ(Set(b, 9, 64, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p53, 64);
    EXPECT_EQ(Set(b, 53, 65, 2), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(b, 9, 256, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p53, 64);  // a smaller forward size stays
    // Field 33 is copied into p20, the X.3 11 field. 26 is refused there, and p20 keeps 25.
    EXPECT_EQ(Set(b, 33, 25, 1), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p33, 25);
    EXPECT_EQ(+b.Rec0().p20, 25);
    EXPECT_EQ(Set(b, 33, 26, 1), CFG_OUT_OF_RANGE);
    EXPECT_EQ(+b.Rec0().p20, 25);
}

TEST(PadBlock, CountedFields)
{
    CConfBlockPAD b;
    // With the same 16-byte buffer, count 15 is accepted and count 16 is refused.
    uint8_t fc[16] = {15};
    uint32_t length = sizeof fc;
    EXPECT_EQ(b.SetParam(0, 54, fc, &length), CFG_SUCCESS);
    fc[0] = 16;
    EXPECT_EQ(b.SetParam(0, 54, fc, &length), CFG_INVALID_LENGTH);
    // A count of 65 in a 65-byte buffer is refused for the X29 field.
    uint8_t x29[65] = {65};
    length = sizeof x29;
    EXPECT_EQ(b.SetParam(0, 56, x29, &length), CFG_INVALID_LENGTH);
    // A space inside the prompt is refused, a tilde is accepted, and a count of 17 is refused.
    uint8_t prompt[17] = {3, 'A', ' ', 'B'};
    length = sizeof prompt;
    EXPECT_EQ(b.SetParam(0, 57, prompt, &length), CFG_INVALID_VALUE);
    std::memcpy(prompt, "\x03" "A~B", 4);
    EXPECT_EQ(b.SetParam(0, 57, prompt, &length), CFG_SUCCESS);
    prompt[0] = 17;
    EXPECT_EQ(b.SetParam(0, 57, prompt, &length), CFG_INVALID_LENGTH);
}

TEST(PadVocabulary, NamesAndParsers)
{
    uint8_t v = 0;
    // Speeds map to codes: 115200 to 25, 134 to 1, 75/1200 to 11. 9601 has no code, and 26 is past
    // the last code, so it has no name.
    EXPECT_EQ(PadParseSpeed("115200", &v), CFG_SUCCESS);
    EXPECT_EQ(v, 25);
    EXPECT_EQ(PadParseSpeed("134", &v), CFG_SUCCESS);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(PadParseSpeed("75/1200", &v), CFG_SUCCESS);
    EXPECT_EQ(v, 11);
    EXPECT_EQ(PadParseSpeed("9601", &v), CFG_INVALID_VALUE);
    EXPECT_STREQ(PadSpeedName(10), "50");
    EXPECT_STREQ(PadSpeedName(26), "Unknown");
    EXPECT_EQ(PadParseParity("space", &v), CFG_SUCCESS);
    EXPECT_EQ(v, 4);
    EXPECT_STREQ(PadParityName(5), "Unknown");
    EXPECT_EQ(PadParseFlow("Both", &v), CFG_SUCCESS);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(PadParseConnect("dod", &v), CFG_SUCCESS);
    EXPECT_EQ(v, 3);
    EXPECT_STREQ(PadConnectName(2), "MODEM");
    EXPECT_FALSE(PadIsSpeed(26));
    EXPECT_TRUE(PadIsConnect(3));
    // X.3 numbers run up to 22, so 23 is an invalid id.
    EXPECT_EQ(PadCheckX3Param(23, 0), CFG_INVALID_PARAM_ID);
}

TEST(PadKeywords, TableRows)
{
    uint32_t count = 0;
    // Rows are counted up to the first null keyword. Rows 10, 33 and 45 are dash separators.
    while (CliPadParamTable[count].keyword)
        ++count;
    ASSERT_EQ(count, 49u);
    EXPECT_STREQ(CliPadParamTable[0].keyword, "DESCR:");
    EXPECT_STREQ(CliPadParamTable[10].keyword, "----------");
    EXPECT_STREQ(CliPadParamTable[11].help, "PAD recall [0, 1, 32..126]");
    EXPECT_STREQ(CliPadParamTable[29].keyword, "19:");
    EXPECT_STREQ(CliPadParamTable[29].help, "Edinting PAD service signals [0, 1, 2, 8, 32..126]");
    // Keyword 19: writes block id 28. X.3 numbers and block ids differ by 9, as in the defaults
    // test: X.3 1 is p10 and X.3 22 is p31.
    EXPECT_EQ(+CliPadParamTable[29].paramId, 28);
    EXPECT_STREQ(CliPadParamTable[33].keyword, "----------");
    EXPECT_STREQ(CliPadParamTable[45].keyword, "----------");
    EXPECT_STREQ(CliPadParamTable[48].keyword, "X29:");
    // The X29 row writes id 56, the counted field refused at 65 bytes above.
    EXPECT_EQ(+CliPadParamTable[48].paramId, 56);
    count = 0;
    while (CliXtpParamTable[count].keyword)
        ++count;
    ASSERT_EQ(count, 14u);
    EXPECT_STREQ(CliXtpParamTable[4].keyword, "----------");
    EXPECT_STREQ(CliXtpParamTable[13].keyword, "IPSRCLIST:");
}

TEST(XtpBlock, DefaultsAndChecks)
{
    CConfBlockXTP d;
    const CPortRecordXTP& r = d.Rec0();
    EXPECT_EQ(+r.head.resType, 581);
    EXPECT_EQ(+r.head.logMask, 0);
    EXPECT_EQ(+r.p8, 2050);
    EXPECT_EQ(+r.p10, 30);
    EXPECT_EQ(+r.p11, 128);
    EXPECT_EQ(+r.p12, 10);
    EXPECT_EQ(+r.p13, 1);
    EXPECT_EQ(+r.p17, 1);  // precedence 0, no TOS bit
    EXPECT_EQ(+r.p18, 16384);
    const Case cases[] = {
        {8, 2051, 2, CFG_OUT_OF_RANGE},       {8, 2050, 2, CFG_SUCCESS},           {10, 14, 2, CFG_OUT_OF_RANGE},
        {10, 15, 2, CFG_SUCCESS},             {10, 0, 2, CFG_SUCCESS},             {11, 100, 2, CFG_INVALID_VALUE},
        {14, 0x7F000002, 4, CFG_OUT_OF_RANGE}, {14, 0x7F000001, 4, CFG_SUCCESS},   {14, 0xE0000001, 4, CFG_OUT_OF_RANGE},
        {16, 0xFFFFFFFF, 4, CFG_SUCCESS},     {16, 0xE0000001, 4, CFG_OUT_OF_RANGE}, {15, 255, 1, CFG_OUT_OF_RANGE},
        {18, 16383, 4, CFG_OUT_OF_RANGE},     {19, 2048001, 4, CFG_OUT_OF_RANGE},  {19, 2048000, 4, CFG_SUCCESS},
        {17, 0x0303, 2, CFG_INVALID_VALUE},   {13, 2, 1, CFG_INVALID_VALUE},       {4, 0, 2, CFG_OUT_OF_RANGE},
        {2, 580, 2, CFG_INVALID_VALUE},       {6, 3, 1, CFG_SUCCESS},
    };
    for (const Case& c : cases) {
        CConfBlockXTP b;
        EXPECT_EQ(Set(b, c.id, c.value, c.length), c.result) << "id " << c.id << " value " << c.value;
    }
}

constexpr uint8_t kSuper = 4;

class PadXtpParams : public FactoryStore {
protected:
    // Runs the line in a fresh session and joins all passes, answering up to ten continuation
    // prompts.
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
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(PadXtpParams, PadDisplayOfTheFactoryPad)
{
    const std::string shown = Command("D P Pad-1");
    // Every line except the last has no comma after it, so the literals join into one string: the
    // whole block must appear unbroken in the reply.
    const char* lines[] = {
        "       ASYNCRES:Async-1\r\n"
        "       - Pad ------------------------------------------------------------------\r\n"
        "       LOG:DS                 MCAU:NO                vc:BSVC\r\n"
        "       FS:128                 FC:\r\n"
        "       ps:128                 AC:NO                  PI:ZVK/Pad1:       \r\n"
        "       - X.3 ------------------------------------------------------------------\r\n"
        "        1:001   2:001   3:002   4:000   5:001   6:005   7:000   8:000  \r\n"
        "        9:000  10:000  11:014  12:001  13:004  14:000  15:001  16:008  \r\n"
        "       17:024  18:002  19:002  20:000  21:000  22:000  \r\n"
        "       - X.28 -----------------------------------------------------------------\r\n"
        "       SP:9600                HF:NO                  \r\n"
        "       LE:8                   PT:NONE                ST:1\r\n"
        "       CO:NO                  DW:100                 CD:YES\r\n"
        "       FDCD:500    FCTS:500   CODLY:0                \r\n"
        "       - X.29 -----------------------------------------------------------------\r\n"
        "       CLRX29:NO              CQ:YES  \r\n"
        "       X29:\r\n",
    };
    for (const char* line : lines)
        EXPECT_TRUE(Has(shown, line)) << shown;
    // The lower Async resource follows on the same page.
    EXPECT_TRUE(Has(shown, "X29:\r\nRES:Async-1")) << shown;
}

TEST_F(PadXtpParams, PadSetters)
{
    // 01:0 sets X.3 1, with the leading zero accepted. SP:115200 puts 25 into X.3 11, PS:64 lowers
    // FS to 64, and FC and PI are shown upper-case.
    EXPECT_TRUE(Has(Command("S P Pad-1 SP:115200 01:0 PI:abc FC:0d0A PS:64"), "COMMAND EXECUTED"));
    std::string shown = Command("D P Pad-1");
    EXPECT_TRUE(Has(shown, "        9:000  10:000  11:025  12:001")) << shown;
    EXPECT_TRUE(Has(shown, "        1:000   2:001")) << shown;
    EXPECT_TRUE(Has(shown, "PI:ABC ")) << shown;
    EXPECT_TRUE(Has(shown, "FS:64                  FC:0D0A\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "SP:115200 ")) << shown;

    struct Refusal {
        const char* command;
        const char* answer;
    };
    // FC with 31 hex digits and PI with 17 characters give BAD LENGTH. CO:DOD is refused here
    // although PadParseConnect accepts dod.
    const Refusal refusals[] = {
        {"S P Pad-1 1:2", "RES:Pad-1 BAD VALUE '1:2'"},
        {"S P Pad-1 FS:65", "RES:Pad-1 INVALID VALUE 'FS:65'"},
        {"S P Pad-1 CO:DOD", "RES:Pad-1 INVALID VALUE 'CO:DOD'"},
        {"S P Pad-1 FC:0G", "RES:Pad-1 BAD VALUE 'FC:0G'"},
        {"S P Pad-1 FC:0102030405060708090A0B0C0D0E0F1", "RES:Pad-1 BAD LENGTH 'FC:0102030405060708090A0B0C0D0E0F1'"},
        {"S P Pad-1 PI:ABCDEFGHIJKLMNOPQ", "RES:Pad-1 BAD LENGTH 'PI:ABCDEFGHIJKLMNOPQ'"},
        {"S P Pad-1 ASYNCRES:AsyncU-1", "RES:Pad-1 'ASYNCRES:AsyncU-1' INVALID RESOURCE TYPE"},
        {"S P Pad-1 ASYNCRES:xyz", "RES:Pad-1 UNKNOWN PARAMETER 'ASYNCRES:xyz'"},
        {"S P Pad-1 LE:7 ZZ:1", "RES:Pad-1 UNKNOWN PARAMETER 'ZZ:1'"},
    };
    for (const Refusal& r : refusals) {
        const std::string answer = Command(r.command);
        EXPECT_TRUE(Has(answer, r.answer)) << r.command << "\n" << answer;
    }
    // Earlier tokens of a refused command stay applied.
    EXPECT_TRUE(Has(Command("D P Pad-1"), "LE:7 "));

    std::string x29 = "S P Pad-1 X29:";
    // 64 pairs of hex digits make 64 bytes; the block test above refuses 65.
    for (int i = 0; i < 64; ++i)
        x29 += "A5";
    EXPECT_TRUE(Has(Command(x29), "COMMAND EXECUTED"));
    // substr(14) drops the 14 characters of "S P Pad-1 X29:", leaving only the hex digits.
    EXPECT_TRUE(Has(Command("D P Pad-1"), "X29:" + x29.substr(14) + "\r\n"));
    // NONE detaches the lower resource, so its page no longer follows the Pad page.
    EXPECT_TRUE(Has(Command("S P Pad-1 ASYNCRES:NONE"), "COMMAND EXECUTED"));
    shown = Command("D P Pad-1");
    EXPECT_TRUE(Has(shown, "       ASYNCRES:NONE\r\n")) << shown;
    EXPECT_FALSE(Has(shown, "RES:Async-1")) << shown;
}

TEST_F(PadXtpParams, XtpSetAndShow)
{
    ASSERT_TRUE(Has(Command("A RES:Xtp-1"), "COMMAND EXECUTED"));
    std::string shown = Command("D P Xtp-1");
    EXPECT_TRUE(Has(shown,
                    "       LOG:NO                 MCAU:NO                bsvc:10     \r\n"
                    "       - TCP layer ------------------------------------------------------------\r\n"
                    "       tcp-locport:2050       tcp-rwin:16384         TOS:0-N\r\n"
                    "       tcp-remport:2050       tcp-swin:16384         KEEPALIVE:30\r\n"
                    "       SRCADD:R-ID (192.168.001.001)      \r\n"
                    "       IPSRC:127.000.000.001  IPSRCLIST:PrivateIpAdd\r\n"))
        << shown;
    // A read-only parameter is refused even when the value given equals the stored one.
    EXPECT_TRUE(Has(Command("S P Xtp-1 tcp-locport:2050"), "RES:Xtp-1 READ ONLY PARAMETER 'tcp-locport:2050'"));
    EXPECT_TRUE(Has(Command("S P Xtp-1 KEEPALIVE:0"), "RES:Xtp-1 INVALID VALUE 'KEEPALIVE:0'"));
    EXPECT_TRUE(Has(Command("S P Xtp-1 KEEPALIVE:14"), "RES:Xtp-1 INVALID VALUE 'KEEPALIVE:14'"));
    EXPECT_TRUE(Has(Command("S P Xtp-1 tcp-rwin:16383"), "RES:Xtp-1 INVALID VALUE 'tcp-rwin:16383'"));
    EXPECT_TRUE(Has(Command("S P Xtp-1 SRCADD:224.0.0.1"), "RES:Xtp-1 INVALID VALUE 'SRCADD:224.0.0.1'"));
    EXPECT_TRUE(Has(Command("S P Xtp-1 IPSRCLIST:*"), "RES:Xtp-1 INVALID VALUE 'IPSRCLIST:*'"));
    // KEEPALIVE:NO is accepted although 0 is refused. IPSRC is shown with each octet padded to
    // three digits.
    EXPECT_TRUE(Has(Command("S P Xtp-1 KEEPALIVE:NO SRCADD:OUT-IP IPSRC:10.1.2.3 bsvc:255 TOS:5-D"),
                    "COMMAND EXECUTED"));
    shown = Command("D P Xtp-1");
    EXPECT_TRUE(Has(shown, "KEEPALIVE:NO\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "SRCADD:OUT-IP ")) << shown;
    EXPECT_TRUE(Has(shown, "IPSRC:010.001.002.003  IPSRCLIST:PrivateIpAdd\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "bsvc:255 ")) << shown;
    EXPECT_TRUE(Has(shown, "TOS:5-D\r\n")) << shown;
}

TEST_F(PadXtpParams, XtpSourceListReferences)
{
    ASSERT_TRUE(Has(Command("A RES:Xtp-1"), "COMMAND EXECUTED"));
    ASSERT_EQ(ListCreate(kListItemIP, "HOSTS", nullptr, kListKindUser), CFG_SUCCESS);
    ASSERT_EQ(ListCreate(kListItemIN, "NUMBERS", nullptr, kListKindUser), CFG_SUCCESS);
    uint8_t hosts = 0;
    ASSERT_TRUE(ListExists("HOSTS", &hosts));
    // NUMBERS holds a different item kind, so the Xtp source list refuses it.
    const std::string wrongType = Command("S P Xtp-1 IPSRCLIST:NUMBERS");
    EXPECT_TRUE(Has(wrongType, "RES:Xtp-1 INVALID LIST TYPE")) << wrongType;
    EXPECT_TRUE(Has(Command("S P Xtp-1 IPSRCLIST:HOSTS"), "COMMAND EXECUTED"));
    EXPECT_TRUE(ListIsReferenced(hosts));
    EXPECT_TRUE(Has(Command("D P Xtp-1"), "IPSRCLIST:HOSTS\r\n"));
    // # clears the reference, and HOSTS is no longer referenced.
    EXPECT_TRUE(Has(Command("S P Xtp-1 IPSRCLIST:#"), "COMMAND EXECUTED"));
    EXPECT_FALSE(ListIsReferenced(hosts));
}

TEST_F(PadXtpParams, KnxShowsItsLowerResourceOnASecondPage)
{
    ASSERT_TRUE(Has(Command("A RES:Knx-1"), "COMMAND EXECUTED"));
    // An AsyncU resource comes with its device: the store adds it here.
    uint16_t number = 0;
    // The store picks the number itself, and 1 comes back because no AsyncU exists yet.
    ASSERT_EQ(ResAddAuto(526, &number, 0), CFG_SUCCESS);
    ASSERT_EQ(number, 1);
    ASSERT_TRUE(Has(Command("S P Knx-1 LOWRES:AsyncU-1"), "COMMAND EXECUTED"));
    // One driver is kept for both pages so the continuation state carries over between Run calls.
    CliDriver d(kSuper);
    const std::string first = d.Run("D P Knx-1").output;
    EXPECT_TRUE(Has(first, "LOWRES:AsyncU-1\r\n")) << first;
    EXPECT_FALSE(Has(first, "\nRES:AsyncU-1")) << first;
    ASSERT_TRUE(d.session.continuation);
    const std::string second = d.Run("").output;
    // rfind with start 0 checks that the second page begins with the lower resource's header.
    EXPECT_EQ(second.rfind("RES:AsyncU-1 ", 0), 0u) << second;
    EXPECT_TRUE(Has(second, "LOG:")) << second;
}

}  // namespace
