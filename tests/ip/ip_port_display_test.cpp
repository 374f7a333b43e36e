// D P on Ip resources: the sections that apply to the interface, the masked
// secrets below SUPER and the phases of a tunnel with its paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../cli/session_driver.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ospf_areas.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Runs 'D P' display commands on Ip resources through a CliDriver at a chosen user level and
// checks the text it prints. The IpDisplay fixture builds on IpStore's rows. Passes keeps each
// output pass separate, and Show joins them. Command is Show at SUPER level, used for 'S P' set
// commands whose answer is searched for COMMAND EXECUTED. Tests first set columns, either by
// command or through IpPortSetParamText and the table calls, and then display. They check which
// sections and columns appear, that secrets are masked below SUPER, and how a tunnel with several
// paths is split over passes.
constexpr uint8_t kSuperLevel = 4;
constexpr uint8_t kUserLevel = 1;
constexpr uint16_t kMipt2 = 13;
constexpr uint32_t kOspfAreas = 4124;

class IpDisplay : public IpStore {
protected:
    // A fresh driver is built at the given level for each line, and RunAll returns every pass the
    // command produces.
    std::vector<CliPass> Passes(const std::string& line, uint8_t level = kSuperLevel) {
        CliDriver d(level);
        return d.RunAll(line);
    }
    std::string Show(const std::string& line, uint8_t level = kSuperLevel) {
        std::string text;
        for (const CliPass& p : Passes(line, level)) text += p.output;
        return text;
    }
    std::string Command(const std::string& line) { return Show(line); }
    // The line of the text that holds the part, with its line break.
    static std::string LineWith(const std::string& text, const std::string& part) {
        const size_t at = text.find(part);
        // Returns an empty string when the part is absent.
        if (at == std::string::npos) return "";
        const size_t start = text.rfind('\n', at);
        const size_t end = text.find("\r\n", at);
        // The slice starts after the last '\n' before the part, or at the text's start, and its
        // length adds 2 so the line keeps its "\r\n".
        return text.substr(start == std::string::npos ? 0 : start + 1, end + 2 - (start == std::string::npos ? 0 : start + 1));
    }
};

TEST_F(IpDisplay, LanAddressLineWithoutNeighbour) {
    const std::string text = Show("D P RES:Ip-1");
    EXPECT_NE(text.find("       IPADD:192.168.001.001   MASK:255.255.255.000   \r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("NEIGH"), std::string::npos);
    EXPECT_NE(text.find("       LANRES:"), std::string::npos);
    EXPECT_NE(text.find("- TRFA section ---"), std::string::npos);
    EXPECT_NE(text.find("- Lan ---"), std::string::npos);
    EXPECT_EQ(text.find("- PING section"), std::string::npos);
}

TEST_F(IpDisplay, DhcpAddressKeepsItsColumnsOnOneLine) {
    // Setting IPADD to DHCP replaces MASK and NEIGH with the DHCP-GW, DHCP-GW-AD and DHCP-DNS
    // columns on the address line.
    ASSERT_NE(Command("S P RES:Ip-1 IPADD:DHCP").find("COMMAND EXECUTED"), std::string::npos);
    const std::string text = Show("D P RES:Ip-1");
    const std::string line = LineWith(text, "IPADD:");
    // rfind at position 0 tests that the line starts with this text.
    EXPECT_EQ(line.rfind("       IPADD:DHCP    DHCP-GW:", 0), 0u) << line;
    EXPECT_NE(line.find("DHCP-GW-AD:"), std::string::npos);
    EXPECT_NE(line.find("DHCP-DNS:"), std::string::npos);
    EXPECT_EQ(text.find("MASK:"), std::string::npos);
    EXPECT_EQ(text.find("NEIGH:"), std::string::npos);
}

TEST_F(IpDisplay, RoutingProtocolSections) {
    std::string text = Show("D P RES:Ip-1");
    // Before RP is set, neither routing section appears.
    EXPECT_EQ(text.find("- RIP section"), std::string::npos);
    EXPECT_EQ(text.find("- OSPF section"), std::string::npos);
    ASSERT_NE(Command("S P RES:Ip-1 RP:RIP,OSPF").find("COMMAND EXECUTED"), std::string::npos);
    text = Show("D P RES:Ip-1");
    // Both headings are padded with dashes to a fixed width, and the RIP section must come before
    // the OSPF section.
    const size_t rip = text.find("- RIP section ----------------------------------------------------------\r\n");
    const size_t ospf = text.find("- OSPF section ---------------------------------------------------------\r\n");
    ASSERT_NE(rip, std::string::npos) << text;
    ASSERT_NE(ospf, std::string::npos);
    EXPECT_LT(rip, ospf);
    // 'OAREA:#' shows that no area has been chosen yet.
    EXPECT_NE(text.find("       OAREA:#                   ONETTYPE:"), std::string::npos) << text;
    // No area, no authentication lines.
    EXPECT_EQ(text.find("OPWD:"), std::string::npos);
    EXPECT_EQ(text.find("OKEYID:"), std::string::npos);
}

TEST_F(IpDisplay, OspfPasswordMaskedBelowSuper) {
    // The areas table is created only when it is missing.
    if (!TabExists(kOspfAreas)) {
        ASSERT_TRUE(TabCreate(kOspfAreas));
    }
    uint32_t position = 0;
    // Adds area 0, then sets its column 3 to 1 with a one-byte width.
    ASSERT_EQ(OspfAreaAdd(0, &position), 0);
    uint8_t simple = 1;
    uint32_t width = 1;
    ASSERT_EQ(TabSetParam(kOspfAreas, position, 3, &simple, &width), 0);
    // The password column is refused while OSPF is unset; ColumnTexts in the params tests gets 18
    // for the same text. So the routing protocol and the area go in first, and column 33 is then
    // expected to hold 1 in its low byte.
    ASSERT_EQ(IpPortSetParamText(1, 32, "OSPF", nullptr), 0);
    ASSERT_EQ(IpPortSetParamText(1, 34, "0.0.0.0", nullptr), 0);
    ASSERT_EQ(Get(1, 33) & 0xFF, 1u);
    ASSERT_EQ(IpPortSetParamText(1, 42, "abc", nullptr), 0);
    EXPECT_NE(Show("D P RES:Ip-1").find("       OPWD:abc\r\n"), std::string::npos);
    const std::string user = Show("D P RES:Ip-1", kUserLevel);
    // Below SUPER the value becomes eight asterisks whatever its length (three characters here),
    // and the secret appears nowhere in the text.
    EXPECT_NE(user.find("       OPWD:********\r\n"), std::string::npos) << user;
    EXPECT_EQ(user.find("abc"), std::string::npos);
}

TEST_F(IpDisplay, VirtualWithoutParent) {
    // A virtual port with no parent shows an empty TYPE, P-IP:NONE and the IPSEC and NAT flags in
    // brackets. It leaves out INBUF, the TRFA section and VRRP.
    AddIp(5, kVirtual);
    const std::string text = Show("D P RES:Ip-5");
    EXPECT_NE(text.find("                     TYPE:()\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("       P-IP:NONE\r\n"), std::string::npos);
    EXPECT_NE(text.find("IPSEC:(NO)"), std::string::npos);
    EXPECT_NE(text.find("NAT:(NO)"), std::string::npos);
    EXPECT_EQ(text.find("INBUF:"), std::string::npos);
    EXPECT_EQ(text.find("- TRFA section"), std::string::npos);
    EXPECT_EQ(text.find("VRRP:"), std::string::npos);
}

TEST_F(IpDisplay, TunnelPathsComePhaseByPhase) {
    AddIp(4, kMipt2);
    ASSERT_NE(Command("S P RES:Ip-4 NUMPATHS:3").find("COMMAND EXECUTED"), std::string::npos);
    // Forty characters is more than the 33-character REMIPx column, so the value must wrap.
    const std::string remote(40, 'a');
    const std::string set = Command("S P RES:Ip-4 REMIP1:" + remote);
    ASSERT_NE(set.find("COMMAND EXECUTED"), std::string::npos) << set;
    const std::vector<CliPass> passes = Passes("D P RES:Ip-4");
    // Four phases, then the generic display's closing pass.
    ASSERT_EQ(passes.size(), 5u);
    // The closing pass holds no table row, so no '|' appears in it.
    EXPECT_EQ(passes[4].output.find("|"), std::string::npos) << passes[4].output;
    // Pass 0 holds the port's own columns, before the tunnel section begins.
    EXPECT_NE(passes[0].output.find("       LOCATION:"), std::string::npos);
    EXPECT_EQ(passes[0].output.find("- IP Tunnel"), std::string::npos);
    EXPECT_EQ(passes[0].output.find("SPL-OVERHEAD:"), std::string::npos);
    const std::string& first = passes[1].output;
    const size_t tunnel = first.find("       - IP Tunnel ------------------------------------------------------------\r\n");
    const size_t heading = first.find("       - IP Tunnel Paths ------------------------------------------------------\r\n");
    ASSERT_NE(tunnel, std::string::npos) << first;
    ASSERT_NE(heading, std::string::npos);
    EXPECT_LT(tunnel, heading);
    // REMIPx starts 46 characters in: 7 spaces, then 8 + 8 + 7 + 16 characters for the x, MPx,
    // OUTSPx, OUTx and LOCIPx columns. The dash rule gives it 33 characters.
    EXPECT_NE(first.find("       x  MPx: OUTSPx: OUTx:  LOCIPx:         REMIPx:\r\n"), std::string::npos);
    EXPECT_NE(first.find("       --+----+-------+------+---------------+---------------------------------\r\n"),
              std::string::npos);
    EXPECT_NE(first.find("       1 |"), std::string::npos);
    // The wrap puts 33 characters on the row, then a new line of 46 spaces so that the last 7 line
    // up under REMIPx.
    EXPECT_NE(first.find(remote.substr(0, 33) + "\r\n" + std::string(46, ' ') + remote.substr(33) + "\r\n"),
              std::string::npos)
        << first;
    // Each further path gets its own pass, and the last path's pass carries no tunnel heading.
    EXPECT_NE(passes[2].output.find("       2 |"), std::string::npos);
    EXPECT_NE(passes[3].output.find("       3 |"), std::string::npos);
    EXPECT_EQ(passes[3].output.find("- IP Tunnel"), std::string::npos);
}

TEST_F(IpDisplay, TunnelKeysMaskedBelowSuper) {
    AddIp(4, kMipt2);
    ASSERT_NE(Command("S P RES:Ip-4 LOCKEY:topsecret").find("COMMAND EXECUTED"), std::string::npos);
    // The LOCKEY field is 16 characters wide before LOCPORT, so 'topsecret' is padded with spaces.
    // Below SUPER, 16 asterisks fill the field, while an unset REMKEY stays blank rather than
    // masked.
    EXPECT_NE(Show("D P RES:Ip-4").find("       LOCKEY:topsecret        LOCPORT:"), std::string::npos);
    const std::string user = Show("D P RES:Ip-4", kUserLevel);
    EXPECT_NE(user.find("       LOCKEY:**************** LOCPORT:"), std::string::npos) << user;
    EXPECT_NE(user.find("       REMKEY:                 "), std::string::npos);
    EXPECT_EQ(user.find("topsecret"), std::string::npos);
}

}  // namespace
