// PPP links: the PPP and link-over-IP setters with their side effects, the
// PPPoE resources and the Pv resource through S P and D P.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "common/text/text_stream.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/srv_service.h"

namespace {

// Drives the PPP port setter, the link setter and the CLI S P and D P commands against a factory
// store, checking which parameters each call accepts, what it stores and what the displays print.
// SetUp adds PoeCli-1 and PoeAc-1 so that PPP ports can name them as lower resources. The helpers
// read port parameters through PortGetParam and run commands through a new CliDriver at level
// kSuper. Command joins the output of every pass into one string, while Pages keeps each pass
// apart so a paged display can be checked page by page.
constexpr uint8_t kSuper = 4;
constexpr uint16_t kPoeAc = 705;
constexpr uint16_t kPoeCli = 706;
constexpr uint16_t kPv = 689;
constexpr uint16_t kSlink = 610;

class PppLinks : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // An ASSERT that fails inside FactoryStore::SetUp only leaves that function, so this check
        // stops the resources from being added to a store that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both lower resources must exist before any test names them, and adding them here gives
        // every test the same starting point.
        ASSERT_EQ(ResAdd(kPoeCli, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(kPoeAc, 1, 0), CFG_SUCCESS);
    }

    // Resource type-1 present, added when the configuration has none.
    bool Present(uint16_t type)
    {
        uint16_t port = kPortNone;
        // The lookup runs first and the add only when it fails, so a resource that already exists
        // is not added again; true means it exists either way.
        return ResGetPortIndex(type, 1, &port) == CFG_SUCCESS || ResAdd(type, 1, 0) == CFG_SUCCESS;
    }

    uint16_t NewPort(uint16_t type)
    {
        // EXPECT rather than ASSERT lets the test go on after a failed create, so the failure also
        // shows in the checks that follow.
        const uint16_t port = PortFindFree();
        EXPECT_EQ(PortCreate(type, port), CFG_SUCCESS);
        return port;
    }

    uint16_t PortOf(uint16_t type, uint16_t number = 1)
    {
        // Starting at kPortNone means a lookup that writes nothing returns that value rather than
        // an uninitialised index.
        uint16_t port = kPortNone;
        EXPECT_EQ(ResGetPortIndex(type, number, &port), CFG_SUCCESS);
        return port;
    }

    template <class T>
    T Get(uint16_t port, uint16_t paramId)
    {
        // Value-initialised so that a failed read returns zero, and length tells PortGetParam the
        // size of T, which must match the width the parameter is stored in.
        T value{};
        uint32_t length = sizeof value;
        EXPECT_EQ(PortGetParam(port, paramId, &value, &length), CFG_SUCCESS);
        return value;
    }

    std::string Command(const std::string& line)
    {
        // A fresh driver for each call carries no session state between commands, and the output
        // of all passes is joined so a paged reply compares as one string.
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        return text;
    }

    // The passes of a display, one string each.
    std::vector<std::string> Pages(const std::string& line)
    {
        // Same as Command, but each pass stays a separate entry, so page breaks can be checked.
        CliDriver d(kSuper);
        std::vector<std::string> pages;
        for (const CliPass& p : d.RunAll(line))
            pages.push_back(p.output);
        return pages;
    }

    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(PppLinks, PppSetterChecksTheLowerResource)
{
    const uint16_t ppp = NewPort(146);
    // With no lower resource set, 24 refuses ALL but takes PAP.
    EXPECT_EQ(PppSetParamText(ppp, 24, "ALL"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(PppSetParamText(ppp, 24, "PAP"), CFG_SUCCESS);
    // Every row that names a lower block fails without one; PPP-ENC does not.
    EXPECT_EQ(PppSetParamText(ppp, 18, "600"), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(PppSetParamText(ppp, 51, "8"), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(PppSetParamText(ppp, 53, "FR-IETF"), CFG_SUCCESS);
    // The number 65535 is out of range, yet NOMAX stores 0xFFFF, so the top value can only be
    // reached through the keyword.
    EXPECT_EQ(PppSetParamText(ppp, 38, "65535"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(PppSetParamText(ppp, 38, "NOMAX"), CFG_SUCCESS);
    EXPECT_EQ(Get<uint16_t>(ppp, 38), 0xFFFF);
    // A resource of the wrong type is reported as CFG_INVALID_RESOURCE_TYPE, while text that names
    // no resource is reported as CFG_INVALID_PARAM_ID.
    EXPECT_EQ(PppSetParamText(ppp, 4, "Ip-1"), CFG_INVALID_RESOURCE_TYPE);
    EXPECT_EQ(PppSetParamText(ppp, 4, "nothing"), CFG_INVALID_PARAM_ID);

    ASSERT_EQ(PppSetParamText(ppp, 4, "PoeCli-1"), CFG_SUCCESS);
    // Once PoeCli-1 is the lower resource, 18 is still refused and 53, which was accepted with no
    // lower resource, is now refused too, while 48 becomes settable.
    EXPECT_EQ(PppSetParamText(ppp, 18, "600"), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(PppSetParamText(ppp, 53, "RAW-PPP"), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(PppSetParamText(ppp, 48, "ac"), CFG_SUCCESS);
}

TEST_F(PppLinks, PppDialTimesFollowRadiusOverASwitchedLink)
{
    ASSERT_TRUE(Present(kSlink));
    const uint16_t ppp = NewPort(146);
    const uint16_t owner = 5;
    uint32_t length = sizeof owner;
    // Parameter 3 is set through the raw port setter before the switched link is named.
    ASSERT_EQ(PortSetParam(ppp, 3, &owner, &length), CFG_SUCCESS);
    ASSERT_EQ(PppSetParamText(ppp, 4, "CtiSLink-1"), CFG_SUCCESS);
    // Over the switched link, 49 reads 0; 18 accepts 600 but refuses 59 as out of range and x as
    // not a number.
    EXPECT_EQ(Get<uint8_t>(ppp, 49), 0);
    EXPECT_EQ(PppSetParamText(ppp, 18, "600"), CFG_SUCCESS);
    EXPECT_EQ(PppSetParamText(ppp, 18, "59"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(PppSetParamText(ppp, 18, "x"), CFG_INVALID_VALUE);
    // Setting 54 to YES swaps which dial time can be set: 18 is then refused and 19 accepted.
    ASSERT_EQ(PppSetParamText(ppp, 54, "YES"), CFG_SUCCESS);
    EXPECT_EQ(PppSetParamText(ppp, 18, "600"), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(PppSetParamText(ppp, 19, "600"), CFG_SUCCESS);
    // With 3 holding 5, Ip-5 is out of range for 59 and Ip-6 is accepted.
    EXPECT_EQ(PppSetParamText(ppp, 59, "Ip-5"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(PppSetParamText(ppp, 59, "Ip-6"), CFG_SUCCESS);
}

// Over a switched link DIAL-IN: is padded to 6, and DEP-RES-DOWN-DLY: stands
// in one column whether DEP-RES: is NONE (21) or "Ip-" and a number (18).
TEST_F(PppLinks, PppDialSectionsKeepTheirColumns)
{
    ASSERT_TRUE(Present(kSlink));
    const uint16_t ppp = NewPort(146);
    const uint16_t owner = 2;
    uint32_t length = sizeof owner;
    ASSERT_EQ(PortSetParam(ppp, 3, &owner, &length), CFG_SUCCESS);
    ASSERT_EQ(PppSetParamText(ppp, 4, "CtiSLink-1"), CFG_SUCCESS);
    ASSERT_EQ(PppSetParamText(ppp, 29, "YES"), CFG_SUCCESS);
    ASSERT_EQ(PppSetParamText(ppp, 60, "30"), CFG_SUCCESS);
    // Renders the section into a static buffer and builds the string from the stream's length,
    // since Finish is not called here; each call overwrites the same buffer.
    auto show = [&] {
        static char text[8192];
        char scratch[512] = {};
        cTextStream s;
        s.Bind(text, sizeof text);
        PppShowSection(ppp, s, scratch);
        return std::string(text, s.GetLength());
    };
    const std::string none = show();
    EXPECT_TRUE(Contains(none, "\r\n       DIAL-IN:YES   \r\n")) << none;
    EXPECT_TRUE(Contains(none, "\r\n       DEP-RES:NONE                 DEP-RES-DOWN-DLY:30\r\n")) << none;
    ASSERT_EQ(PppSetParamText(ppp, 59, "Ip-3"), CFG_SUCCESS);
    const std::string ip = show();
    EXPECT_TRUE(Contains(ip, "\r\n       DEP-RES:Ip-3                 DEP-RES-DOWN-DLY:30\r\n")) << ip;
}

TEST_F(PppLinks, LowerChangeClearsTheServiceNames)
{
    const uint16_t ppp = NewPort(146);
    ASSERT_EQ(PppSetParamText(ppp, 4, "PoeCli-1"), CFG_SUCCESS);
    // Naming a PoeCli lower resource sets 49 to 1.
    EXPECT_EQ(Get<uint8_t>(ppp, 49), 1);
    ASSERT_EQ(PppSetParamText(ppp, 47, "svc"), CFG_SUCCESS);
    ASSERT_EQ(PppSetParamText(ppp, 48, "ac"), CFG_SUCCESS);
    // Naming the same lower resource again keeps 47: its first byte still holds 3, the length of
    // svc.
    ASSERT_EQ(PppSetParamText(ppp, 4, "PoeCli-1"), CFG_SUCCESS);
    CPortRecordPPP kept{};
    ASSERT_EQ(PortGetRecord(ppp, &kept, sizeof kept), CFG_SUCCESS);
    EXPECT_EQ(kept.p47[0], 3);

    // Switching to a different lower resource empties both 47 and 48 (length bytes 0), while 49
    // stays 1.
    ASSERT_EQ(PppSetParamText(ppp, 4, "PoeAc-1"), CFG_SUCCESS);
    CPortRecordPPP r{};
    ASSERT_EQ(PortGetRecord(ppp, &r, sizeof r), CFG_SUCCESS);
    EXPECT_EQ(r.p47[0], 0);
    EXPECT_EQ(r.p48[0], 0);
    EXPECT_EQ(r.p49, 1);

    // NONE as the lower resource resets 49 to 0.
    ASSERT_EQ(PppSetParamText(ppp, 4, "NONE"), CFG_SUCCESS);
    EXPECT_EQ(Get<uint8_t>(ppp, 49), 0);
}

TEST_F(PppLinks, PppPasswordIsStoredComplementedAndNeverShown)
{
    const uint16_t ppp = NewPort(146);
    ASSERT_EQ(PppSetParamText(ppp, 21, "abc"), CFG_SUCCESS);
    CPortRecordPPP r{};
    ASSERT_EQ(PortGetRecord(ppp, &r, sizeof r), CFG_SUCCESS);
    // The stored password is a length byte followed by each character bit-complemented: for abc,
    // p21[0] is 3 and p21[1] is ~'a'.
    EXPECT_EQ(r.p21[0], 3);
    EXPECT_EQ(r.p21[1], static_cast<uint8_t>(~'a'));
    // A 61-character password is refused as a bad length.
    EXPECT_EQ(PppSetParamText(ppp, 21, std::string(61, 'x').c_str()), CFG_INVALID_LENGTH);

    char buffer[4096] = {};
    char scratch[512] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    PppShowSection(ppp, s, scratch);
    s.Finish();
    const std::string text = buffer;
    // The display never prints the plain text; it shows eight asterisks in the row, with LOCAL:
    // after them.
    EXPECT_EQ(text.find("abc"), std::string::npos);
    EXPECT_TRUE(Contains(text, "       PASSWORD:********                          LOCAL:CHAP,PAP\r\n")) << text;
    EXPECT_TRUE(Contains(text, "       - Ppp ----")) << text;
}

TEST_F(PppLinks, TunnelSetterFollowsModeAndPath)
{
    const uint16_t link = NewPort(159);
    // Before a mode is set, 8 is unknown and 20 refuses *; under EXT, 8 accepts DOUBLE.
    EXPECT_EQ(PlinkeSetParamText(link, 8, "DOUBLE"), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(PlinkeSetParamText(link, 20, "*"), CFG_INVALID_VALUE);
    ASSERT_EQ(PlinkeSetParamText(link, 7, "EXT"), CFG_SUCCESS);
    EXPECT_EQ(PlinkeSetParamText(link, 8, "DOUBLE"), CFG_SUCCESS);
    // 42 refuses a host name under EXT but takes one under CLIENT, and returning to EXT resets it
    // to none, as the read below checks.
    EXPECT_EQ(PlinkeSetParamText(link, 42, "host.example"), CFG_INVALID_VALUE);
    ASSERT_EQ(PlinkeSetParamText(link, 7, "CLIENT"), CFG_SUCCESS);
    ASSERT_EQ(PlinkeSetParamText(link, 42, "host.example"), CFG_SUCCESS);
    ASSERT_EQ(PlinkeSetParamText(link, 7, "EXT"), CFG_SUCCESS);
    cHostSel remote{};
    uint32_t length = sizeof remote;
    ASSERT_EQ(PortGetParam(link, 42, &remote, &length), CFG_SUCCESS);
    EXPECT_TRUE(remote.IsNone());

    // Under SERVER, * is accepted for 20 and stored as 0xFFFFFFFF, and 42 becomes unknown.
    ASSERT_EQ(PlinkeSetParamText(link, 7, "SERVER"), CFG_SUCCESS);
    EXPECT_EQ(PlinkeSetParamText(link, 20, "*"), CFG_SUCCESS);
    EXPECT_EQ(Get<uint32_t>(link, 20), 0xFFFFFFFFu);
    EXPECT_EQ(PlinkeSetParamText(link, 42, "#"), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(PlinkeSetParamText(link, 29, "10.0.0.1"), CFG_SUCCESS);
}

TEST_F(PppLinks, TunnelKeyFollowsEncryption)
{
    const uint16_t link = NewPort(159);
    // The key in 38 conflicts until 37 is YES, and setting 37 back to NO clears the key to 0.
    EXPECT_EQ(PlinkeSetParamText(link, 38, "5"), CFG_CONFLICTING_VALUE);
    ASSERT_EQ(PlinkeSetParamText(link, 37, "YES"), CFG_SUCCESS);
    ASSERT_EQ(PlinkeSetParamText(link, 38, "5"), CFG_SUCCESS);
    ASSERT_EQ(PlinkeSetParamText(link, 37, "NO"), CFG_SUCCESS);
    EXPECT_EQ(Get<uint8_t>(link, 38), 0);
    EXPECT_STREQ(PlinkeCryptName(1), "YES");
    // The fallback text for a code with no name differs in case between the two functions: Unknown
    // and UNKNOWN.
    EXPECT_STREQ(PlinkeCryptName(2), "Unknown");
    EXPECT_STREQ(PlinkeVoiceRedName(3), "ALL");
    EXPECT_STREQ(PlinkeVoiceRedName(4), "UNKNOWN");
}

TEST_F(PppLinks, TunnelFilterCountsListReferences)
{
    const uint16_t link = NewPort(159);
    ASSERT_EQ(PlinkeSetParamText(link, 7, "SERVER"), CFG_SUCCESS);
    cIpRangeOrList any{};
    // The all value that InitAll sets counts as unset for cIpNetUnset.
    any.InitAll();
    EXPECT_TRUE(cIpNetUnset(&any, sizeof any));
    ASSERT_EQ(ListCreate(8, "NETS", nullptr, 1), CFG_SUCCESS);
    ASSERT_EQ(ListCreate(1, "OTHER", nullptr, 1), CFG_SUCCESS);
    uint8_t nets = 0;
    ASSERT_TRUE(ListExists("NETS", &nets));
    // 39 takes only a list of the NETS kind; the other list is refused by type.
    EXPECT_EQ(PlinkeSetParamText(link, 39, "'OTHER'"), CFG_INVALID_LIST_TYPE);
    ASSERT_EQ(PlinkeSetParamText(link, 39, "'NETS'"), CFG_SUCCESS);
    // Naming a list marks it referenced, and setting * releases that reference; an address range
    // in from:to form is refused.
    EXPECT_TRUE(ListIsReferenced(nets));
    ASSERT_EQ(PlinkeSetParamText(link, 39, "*"), CFG_SUCCESS);
    EXPECT_FALSE(ListIsReferenced(nets));
    EXPECT_EQ(PlinkeSetParamText(link, 39, "10.0.0.1:10.0.0.2"), CFG_INVALID_VALUE);
}

TEST_F(PppLinks, PoeCliRefusalsLeaveTheDisplay)
{
    // LOWRES is set first, so the display captured next is the baseline that every refusal below
    // must leave unchanged.
    ASSERT_EQ(Command("S P RES:PoeCli-1 LOWRES:Eth-1"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    const std::string before = Command("D P RES:PoeCli-1");
    // Each refusal names the resource and quotes the token; a wrong lower resource type puts the
    // quoted token before the reason.
    EXPECT_EQ(Command("S P RES:PoeCli-1 INIT-RTY:0"), "\r\n\r\nRES:PoeCli-1 BAD VALUE 'INIT-RTY:0'\r\n");
    EXPECT_EQ(Command("S P RES:PoeCli-1 VPI:8"), "\r\n\r\nRES:PoeCli-1 UNKNOWN PARAMETER 'VPI:8'\r\n");
    EXPECT_EQ(Command("S P RES:PoeCli-1 PRIO-PPPOED:3"), "\r\n\r\nRES:PoeCli-1 UNKNOWN PARAMETER 'PRIO-PPPOED:3'\r\n");
    EXPECT_EQ(Command("S P RES:PoeCli-1 LOWRES:Ip-1"), "\r\n\r\nRES:PoeCli-1 'LOWRES:Ip-1' INVALID RESOURCE TYPE\r\n");
    EXPECT_EQ(Command("D P RES:PoeCli-1"), before);
    // On its own, PRIO-PPPOED is unknown, but it is accepted after VLAN-ID:7 in the same command,
    // so earlier tokens decide which later keywords are valid.
    EXPECT_EQ(Command("S P RES:PoeCli-1 VLAN-ID:7 PRIO-PPPOED:3 INIT-RTY:NOMAX"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    const std::string after = Command("D P RES:PoeCli-1");
    EXPECT_TRUE(Contains(after, "INIT-RTY:NOMAX")) << after;
    EXPECT_TRUE(Contains(after, "       VLAN-ID:7        PRIO-PPPOED:3       PRIO-LCP-IPCP:0\r\n")) << after;
    // VLAN-ID 4095 is displayed as UNTAG, and the row then ends without the priority fields.
    EXPECT_EQ(Command("S P RES:PoeCli-1 VLAN-ID:4095"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_TRUE(Contains(Command("D P RES:PoeCli-1"), "       VLAN-ID:UNTAG    \r\n"));
}

TEST_F(PppLinks, PoeAcOverVEthHasNoVlan)
{
    // Present makes sure resource 723 number 1 exists before ETHRES names VEth-1.
    ASSERT_TRUE(Present(723));
    ASSERT_EQ(Command("S P RES:PoeAc-1 ETHRES:VEth-1"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    // Over VEth-1 the VLAN keyword is unknown and the display has no VLAN text at all.
    EXPECT_EQ(Command("S P RES:PoeAc-1 VLAN-ID:5"), "\r\n\r\nRES:PoeAc-1 UNKNOWN PARAMETER 'VLAN-ID:5'\r\n");
    EXPECT_FALSE(Contains(Command("D P RES:PoeAc-1"), "VLAN"));
    // A 33-character ACNAME is a bad length, and unlike the other reports this one has no RES:
    // prefix.
    EXPECT_EQ(Command("S P RES:PoeAc-1 ACNAME:" + std::string(33, 'a')),
              "\r\n\r\nBAD LENGTH 'ACNAME:" + std::string(33, 'a') + "'\r\n");
}

TEST_F(PppLinks, PvTunnelWithBackupTakesTwoPages)
{
    // With 9 as the third argument, the display of Pv-1 runs to at least two passes: the first
    // ends with the BCKRES row, and the IP Tunnel section with Back-Up is on the second.
    ASSERT_EQ(ResAdd(kPv, 1, 9), CFG_SUCCESS);
    const std::vector<std::string> pages = Pages("D P RES:Pv-1");
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(Contains(pages[0], "\r\n                              BCKRES:")) << pages[0];
    EXPECT_FALSE(Contains(pages[0], "IP Tunnel"));
    EXPECT_TRUE(Contains(pages[1], "       - IP Tunnel ---")) << pages[1];
    EXPECT_TRUE(Contains(pages[1], "Back-Up")) << pages[1];

    // BOOT-DLY refuses 0, yet 5 then NO in one command leaves 40 at 0, so the later token wins and
    // NO is stored as zero.
    EXPECT_EQ(Command("S P RES:Pv-1 BOOT-DLY:0"), "\r\n\r\nRES:Pv-1 INVALID VALUE 'BOOT-DLY:0'\r\n");
    EXPECT_EQ(Command("S P RES:Pv-1 BOOT-DLY:5 BOOT-DLY:NO"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Get<uint16_t>(PortOf(kPv), 40), 0);
    // LC is unknown while LMPX is NO and is accepted right after LMPX:YES, so token order matters.
    EXPECT_EQ(Command("S P RES:Pv-1 LMPX:NO LC:YES"), "\r\n\r\nRES:Pv-1 UNKNOWN PARAMETER 'LC:YES'\r\n");
    EXPECT_EQ(Command("S P RES:Pv-1 LMPX:YES LC:YES"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    // DDT is read-only under BAC NAILED-UP and writable under DOD.
    EXPECT_EQ(Command("S P RES:Pv-1 BAC:NAILED-UP DDT:100"), "\r\n\r\nRES:Pv-1 READ ONLY PARAMETER 'DDT:100'\r\n");
    EXPECT_EQ(Command("S P RES:Pv-1 BAC:DOD DDT:100"), "\r\n\r\nCOMMAND EXECUTED\r\n");
}

TEST_F(PppLinks, PvTunnelTakesTheOtherKeywords)
{
    ASSERT_EQ(ResAdd(kPv, 2, 8), CFG_SUCCESS);
    EXPECT_EQ(Command("S P RES:Pv-2 LOCIPADD:10.1.1.1"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    // Parameter 12 of Pv-2 holds the index of a link port, and LOCIPADD lands in that port's 20 as
    // 0x0A010101, one byte each for 10, 1, 1, 1.
    const uint16_t link = Get<uint16_t>(PortOf(kPv, 2), 12);
    EXPECT_EQ(Get<uint32_t>(link, 20), 0x0A010101u);
    // Pv-2, added with 8, does not know ISDNRES.
    EXPECT_EQ(Command("S P RES:Pv-2 ISDNRES:NONE"), "\r\n\r\nRES:Pv-2 UNKNOWN PARAMETER 'ISDNRES:NONE'\r\n");
}

TEST_F(PppLinks, PvHelpWithoutATable)
{
    CliDriver d(kSuper);
    d.Load("S P RES:Pv-1 ?");
    // With no Pv resource present, calling the help display directly reports HELP NOT AVAILABLE.
    d.session.ShowPvParamHelp(5, 0);
    EXPECT_TRUE(Contains(d.Output(), "HELP NOT AVAILABLE")) << d.Output();
    // Once Pv-1 exists, the ? help lists its keywords, LLOG: among them.
    ASSERT_EQ(ResAdd(kPv, 1, 8), CFG_SUCCESS);
    const std::string help = Command("S P RES:Pv-1 ?");
    EXPECT_TRUE(Contains(help, "LLOG:")) << help;
}

}  // namespace
