// The IP port columns as texts: the column parser with its preconditions and
// conflict lines, and the value texts and address codecs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/text/text_stream.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/ip_routing_service.h"
#include "confdb/resources/resource_list.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Sets IP port columns from text through IpPortSetParamText and checks the return code and the
// stored value, read back with Get or TabGetParam. When an output stream is passed, the conflict
// line written to it is checked too. The PortText fixture binds a 512-byte buffer to a cTextStream
// in SetUp. SetText hands the stream over only on request, and Output finishes it and returns the
// buffer. Later tests call the column formatter, the network, filter and overhead codecs, and the
// class of service and router id texts directly. kHost and kRetrieve share one value, which is
// read as a host mask or as RETRIEVE depending on the context.
constexpr uint32_t kHost = 0xFFFFFFFF, kDhcp = 0xFFFFFFFD, kRetrieve = 0xFFFFFFFF;

class PortText : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        out.Bind(buffer, sizeof buffer);
    }
    // Without a stream the setter gets null and returns its bare code. With one it writes a
    // conflict line and can return another code, such as 188 instead of 18.
    int SetText(uint32_t row, uint16_t column, const char* text, bool withOutput = false) {
        return IpPortSetParamText(row, column, text, withOutput ? &out : nullptr);
    }
    std::string Output() {
        out.Finish();
        return buffer;
    }
    char buffer[512] = {};
    cTextStream out;
};

TEST_F(PortText, PrefixSetsAddressAndMaskOrNothing) {
    AddIp(2, kLan);
    EXPECT_EQ(SetText(2, 11, "192.168.1.2/24", true), 188);
    EXPECT_EQ(Output(), "\r\nRES:Ip-2 CONFLICTING VALUE WITH 'IPADD' OF RES:Ip-1  \r\n");
    // Neither half of the prefix is kept: the address stays 0 and the mask stays the host mask.
    EXPECT_EQ(Get(2, 11), 0u);
    EXPECT_EQ(Get(2, 12), kHost);
    // Without the output the mask's own code comes back.
    EXPECT_EQ(SetText(2, 11, "192.168.1.2/24"), 18);
    EXPECT_EQ(Get(2, 11), 0u);
    // A mask refused for another reason restores the row too.
    EXPECT_EQ(SetText(2, 11, "10.0.0.9/0"), 15);
    EXPECT_EQ(Get(2, 11), 0u);
    EXPECT_EQ(SetText(2, 11, "10.1.1.1/33"), 14);
    // /8 stores the mask 0xFF000000, the top eight bits set, while Ip-1 keeps its own values.
    ASSERT_EQ(SetText(2, 11, "10.0.0.9/8"), 0);
    EXPECT_EQ(Get(2, 11), Addr(10, 0, 0, 9));
    EXPECT_EQ(Get(2, 12), 0xFF000000u);
    EXPECT_EQ(Get(1, 11), Addr(192, 168, 1, 1));
    EXPECT_EQ(Get(1, 12), 0xFFFFFF00u);
}

TEST_F(PortText, AddressAndMaskConflictLines) {
    AddIp(2, kLan);
    ASSERT_EQ(SetText(2, 11, "10.0.0.9/8"), 0);
    // A deactivated row still takes part in the conflict check and is marked (Inactive) in the
    // line.
    ASSERT_EQ(ResDeactivate(kIp, 2), CFG_SUCCESS);
    AddIp(3, kLan);
    ASSERT_EQ(SetText(3, 12, "255.0.0.0"), 0);
    EXPECT_EQ(SetText(3, 11, "10.0.0.9", true), 188);
    EXPECT_EQ(Output(), "\r\nRES:Ip-3 CONFLICTING VALUE WITH 'IPADD' OF RES:Ip-2 (Inactive)\r\n");
    ASSERT_EQ(SetText(3, 12, "255.255.255.255"), 0);
    ASSERT_EQ(SetText(3, 11, "10.200.0.1"), 0);
    // Rebinds the stream to the buffer before the second line is collected.
    out.Bind(buffer, sizeof buffer);
    EXPECT_EQ(SetText(3, 12, "255.0.0.0", true), 188);
    EXPECT_EQ(Output(), "\r\nRES:Ip-3 CONFLICTING VALUE WITH 'IPADD/MASK' OF RES:Ip-2 (Inactive)\r\n");
}

TEST_F(PortText, DhcpAndItsColumns) {
    AddIp(2, kLan);
    AddIp(3, kLan);
    for (uint32_t row : {2u, 3u}) {
        // Column 80 is refused with 13 while the address is not DHCP. Once it is DHCP, the mask is
        // refused with 13 and column 80 takes 'Y'.
        ASSERT_EQ(SetText(row, 80, "YES"), 13);
        ASSERT_EQ(SetText(row, 11, "DHCP"), 0);
        EXPECT_EQ(Get(row, 11), kDhcp);
        EXPECT_EQ(SetText(row, 12, "255.0.0.0"), 13);
        ASSERT_EQ(SetText(row, 80, "Y"), 0);
    }
    // Column 83 takes the value 7 on one row only. A second row with the same value gets 317 and a
    // line naming the first row.
    ASSERT_EQ(SetText(2, 83, "7"), 0);
    EXPECT_EQ(SetText(3, 83, "7", true), 317);
    EXPECT_EQ(Output(), "\r\nRES:Ip-3 'DHCP-GW-AD' PARAMETER VALUE ALREADY SET IN RES:Ip-2  \r\n");
}

TEST_F(PortText, ColumnTexts) {
    AddIp(2, kLan);
    AddIp(4, kPpp);
    AddIp(5, kVirtual);
    // The cases run in order and build on each other. Several texts refused with 13 are accepted
    // once an earlier case has set what they depend on: 49 after 48, 28 after 26, 64 after 24, and
    // 18 after 32. Code 45 turns up for column 59 on a LAN row and for columns 24 and 93 on the
    // virtual row.
    struct Case {
        uint32_t row;
        uint16_t column;
        const char* text;
        int code;
    } const cases[] = {
        {2, 18, "RIP2M", 13},       {2, 32, "RIP,OSPF", 0},    {2, 18, "rip2m", 0},      {2, 17, "300", 14},
        {2, 46, "300", 0},          {2, 32, "", 16},            {2, 32, "OSPF,RIP", 0},   {2, 59, "1500", 45},
        {2, 93, "VPNWX", 14},       {2, 93, "", 0},             {2, 93, "vpnw", 0},       {2, 65, "PING", 0},
        {2, 67, "0.0.0.0", 15},     {2, 67, "#", 0},            {2, 77, "DFT", 0},        {2, 66, "R-ID", 0},
        {2, 47, "YES", 0},          {2, 49, "300", 13},         {2, 48, "IP", 0},         {2, 49, "300", 0},
        {2, 49, "AUTO", 0},         {2, 51, "1.1.1.9:1.1.1.2", 14}, {2, 51, "ANY", 0},   {2, 42, "abc", 18},
        {2, 26, "OUTSPL", 15},      {2, 28, "100", 13},         {2, 26, "IPCOS", 0},      {2, 28, "100", 0},
        {2, 84, "PPPoE,ETH", 0},    {2, 58, "FAIR", 13},        {2, 92, "10", 0},         {2, 60, "OUTSPL", 0},
        {2, 61, "100", 0},          {2, 62, "200", 0},          {2, 64, "WAN", 13},       {2, 24, "IN", 0},
        {2, 64, "WAN", 0},          {2, 31, "Ip-1", 13},        {2, 87, "UNTAG", 0},      {2, 3, "DN", 0},
        {2, 52, "ALL", 0},          {2, 82, "host", 13},        {2, 7, "Ip-1", 47},       {2, 7, "NONE", 0},
        {4, 13, "USER", 0},         {4, 13, "10.0.0.1", 0},     {4, 11, "RETRIEVE", 0},   {4, 93, "WAN", 0},
        {5, 24, "INSIDE", 45},      {5, 93, "LAN", 45},         {5, 31, "Ip-2", 0},       {5, 31, "1000", 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetText(c.row, c.column, c.text), c.code) << c.row << " " << c.column << " " << c.text;
    // The last accepted texts are stored as numbers: 300, then 3 for 'OSPF,RIP', 0 for AUTO and 0
    // for '#'.
    EXPECT_EQ(Get(2, 46), 300u);
    EXPECT_EQ(Get(2, 32), 3u);
    EXPECT_EQ(Get(2, 49), 0u);
    EXPECT_EQ(Get(2, 67), 0u);
    char type[5] = {};
    uint32_t length = sizeof type;
    // Column 93 holds text: 'vpnw' is stored upper-cased as 'VPNW', four characters plus the
    // terminator filling the five-byte buffer, while 'VPNWX' was refused with 14.
    ASSERT_EQ(TabGetParam(kIpPorts, 2, 93, type, &length), 0);
    EXPECT_STREQ(type, "VPNW");
    EXPECT_EQ(Get(4, 11), kRetrieve);
    // A parent given as 'Ip-2' is stored as the row number 2; '1000' was refused with 15.
    EXPECT_EQ(Get(5, 31), 2u);
}

TEST_F(PortText, ValueTexts) {
    AddIp(4, kPpp);
    AddIp(5, kVirtual);
    cIpPortRecord lan{};
    // Starts from the default record and changes a few fields, so the formatter works on a record
    // that is not in the table.
    IpPortWriteDefaults(lan);
    lan.ifType = 3;
    lan.ipadd = kRetrieve;
    lan.omaxNei = 5;
    char text[64] = {};
    EXPECT_STREQ(IpPortFormatColumn(lan, 11, text, sizeof text), "255.255.255.255");
    EXPECT_STREQ(IpPortFormatColumn(lan, 45, text, sizeof text), "5");
    EXPECT_STREQ(IpPortFormatColumn(lan, 26, text, sizeof text), "NO");
    EXPECT_STREQ(IpPortFormatColumn(lan, 32, text, sizeof text), "NONE");
    EXPECT_STREQ(IpPortFormatColumn(lan, 34, text, sizeof text), "#");
    EXPECT_STREQ(IpPortFormatColumn(lan, 7, text, sizeof text), "NONE");
    EXPECT_STREQ(IpPortFormatColumn(lan, 87, text, sizeof text), "UNTAG");
    EXPECT_STREQ(IpPortFormatColumn(lan, 65, text, sizeof text), "NORMAL");
    lan.ifType = 5;
    EXPECT_STREQ(IpPortFormatColumn(lan, 11, text, sizeof text), "RETRIEVE");
    // The virtual row refused column 24 in ColumnTexts, yet once its parent is Ip-1 it is expected
    // to show the OUTSIDE set on Ip-1.
    ASSERT_EQ(SetText(1, 24, "OUTSIDE"), 0);
    ASSERT_EQ(SetText(5, 31, "1"), 0);
    cIpPortRecord virt{};
    ASSERT_NE(TabGetRow(kIpPorts, 5), nullptr);
    // The row is copied out of the table so that the formatter sees its stored values.
    std::memcpy(&virt, TabGetRow(kIpPorts, 5), sizeof virt);
    EXPECT_STREQ(IpPortFormatColumn(virt, 24, text, sizeof text), "OUTSIDE");
    EXPECT_STREQ(IpPortFormatColumn(virt, 31, text, sizeof text), "Ip-1");

    // A /24 mask shows the network as a range from the .0 to the .255 address, with octets padded
    // to three digits; a host mask shows the address alone.
    IpPortFormatNetwork(3, Addr(10, 1, 2, 3), 0, 0xFFFFFF00, text, sizeof text);
    EXPECT_STREQ(text, "(010.001.002.000:010.001.002.255)");
    IpPortFormatNetwork(3, Addr(10, 1, 2, 3), 0, kHost, text, sizeof text);
    EXPECT_STREQ(text, "(010.001.002.003)");
    // ifType 4 with a zero address returns 0.
    EXPECT_EQ(IpPortFormatNetwork(4, 0, 0, kHost, text, sizeof text), 0u);
    IpPortFormatNetwork(5, kRetrieve, 0, kHost, text, sizeof text);
    EXPECT_STREQ(text, "(RETRIEVE)");

    cTrfaAddrFilter filter{};
    // Two addresses joined by ':' give filter kind 2 with both ends. An octet of 300 returns 14,
    // and an empty text returns 16.
    ASSERT_EQ(IpParseTrfaFilter("192.168.1.10:192.168.1.20", &filter), 0);
    EXPECT_EQ(+filter.kind, 2);
    EXPECT_EQ(+filter.first, Addr(192, 168, 1, 10));
    EXPECT_EQ(+filter.last, Addr(192, 168, 1, 20));
    EXPECT_EQ(IpParseTrfaFilter("192.168.1.10:300.1.1.1", &filter), 14);
    EXPECT_EQ(IpParseTrfaFilter("", &filter), 16);
    EXPECT_STREQ(IpFormatTrfaFilter(filter, text, sizeof text), "192.168.001.010:192.168.001.020");

    cSplOverhead spl{};
    ASSERT_EQ(IpParseSplOverhead("PPPoE,ETH", &spl), 0);
    EXPECT_EQ(spl.encapsulation, 10);
    EXPECT_EQ(spl.line, 1);
    EXPECT_STREQ(IpFormatSplOverhead(spl, text, sizeof text), "PPPoE,ETH");
    ASSERT_EQ(IpParseSplOverhead("auto,auto", &spl), 0);
    EXPECT_STREQ(IpFormatSplOverhead(spl, text, sizeof text), "AUTO");
    EXPECT_EQ(IpParseSplOverhead("PPPoE", &spl), 14);
    EXPECT_EQ(IpParseSplOverhead("PPPoE-BRIDGED,ETHERNET", &spl), 17);

    uint8_t cos = 0;
    // Class names parse without regard to case, so 'normal' gives 2. Value 1 is named HIGH, and 3
    // has the short name L.
    ASSERT_EQ(IpCosParse("normal", &cos), 0);
    EXPECT_EQ(cos, 2);
    EXPECT_STREQ(IpCosName(1), "HIGH");
    EXPECT_STREQ(IpCosShortName(3), "L");
    EXPECT_STREQ(IpPortColumnKeyword(45), "omax-nei");
}

TEST_F(PortText, RouterIdAddresses) {
    char text[32] = {};
    ASSERT_EQ(IpFormatRouterIdAddr(0, text, sizeof text, false), 0);
    EXPECT_STREQ(text, "R-ID (192.168.001.001)");  // router id AUTO: the first port address
    // 0xFFFFFFFF prints '*' when the last argument is true and OUT-IP when it is false.
    ASSERT_EQ(IpFormatRouterIdAddr(0xFFFFFFFF, text, sizeof text, true), 0);
    EXPECT_STREQ(text, "*");
    ASSERT_EQ(IpFormatRouterIdAddr(0xFFFFFFFF, text, sizeof text, false), 0);
    EXPECT_STREQ(text, "OUT-IP");
    // With a 24-byte buffer the call returns 16.
    EXPECT_EQ(IpFormatRouterIdAddr(0, text, 24, false), 16);
    ASSERT_EQ(SetText(1, 11, "0.0.0.0"), 0);
    ASSERT_EQ(IpFormatRouterIdAddr(0, text, sizeof text, false), 0);
    EXPECT_STREQ(text, "R-ID (000.000.000.000)");
}

}  // namespace
