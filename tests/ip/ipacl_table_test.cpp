// The access-list table: rules by position, field checks with their list
// references, the load conversion and the first-match evaluation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confdb/tables/rows_ip_ports.h"
#include "ip/routing/ip_routing_service.h"
#include "ip_store.h"
#include "lists/list_service.h"

namespace {

using namespace iptest;

// Table id passed to the Tab helpers that read the access list's modified flag and row count.
constexpr uint32_t kAcl = 4111;

// Builds a rule from texts on a cleared record with an empty destination address. Each parse must
// succeed, and the type defaults to 1, PERMIT.
cIpAclRule Rule(const char* sa, const char* prot, const char* spo = "*", const char* dpo = "*", uint8_t type = 1) {
    cIpAclRule rule{};
    cIpAclRule::Clear(rule);
    EXPECT_EQ(IpParseRangeOrList(sa, &rule.sa), 0) << sa;
    rule.da.Clear();
    EXPECT_EQ(IpParseProtocolSel(prot, &rule.prot), 0) << prot;
    EXPECT_EQ(IpParsePortRange(spo, &rule.spo), 0);
    EXPECT_EQ(IpParsePortRange(dpo, &rule.dpo), 0);
    rule.type = type;
    return rule;
}

class IpAclTable : public IpStore {
protected:
    // The SA text of each rule in position order.
    static std::vector<std::string> Order() {
        std::vector<std::string> texts;
        cIpAclRule rule{};
        // Positions are dense from 0, so reading stops at the first position that IpAclGetRule
        // refuses.
        for (uint32_t p = 0; IpAclGetRule(p, &rule) == 0; ++p) {
            char text[64] = {};
            texts.emplace_back(IpFormatRangeOrList(rule.sa, text, sizeof text));
        }
        return texts;
    }
    static void Append(const char* sa) {
        const cIpAclRule rule = Rule(sa, "tcp");
        // Position 255 lies past the count here, so the rule is appended.
        ASSERT_EQ(IpAclInsertRule(255, &rule), 0) << sa;
    }
};

TEST_F(IpAclTable, CodecsOfAddressesProtocolsAndPorts) {
    cIpRangeOrList range{};
    char text[64] = {};
    EXPECT_EQ(IpParseRangeOrList("10.0.0.9:10.0.0.1", &range), 14);
    EXPECT_EQ(IpParseRangeOrList("0.0.0.0", &range), 14);
    EXPECT_EQ(IpParseRangeOrList("10.0.0.1:10.0.0.1", &range), 0);
    EXPECT_STREQ(IpFormatRangeOrList(range, text, sizeof text), "010.000.000.001");
    EXPECT_EQ(IpParseRangeOrList("192.168.1.10", &range), 0);
    EXPECT_STREQ(IpFormatRangeOrList(range, text, sizeof text), "192.168.001.010");
    cIpProtocolSel prot{};
    EXPECT_EQ(IpParseProtocolSel("", &prot), 15);
    EXPECT_EQ(IpParseProtocolSel("TCPUDP", &prot), 0);
    EXPECT_STREQ(IpFormatProtocolSel(prot, text, sizeof text), "tcpudp");
    cPortRange ports{};
    EXPECT_EQ(IpParsePortRange("1024:80", &ports), 14);
    EXPECT_EQ(IpParsePortRange("any", &ports), 0);
    EXPECT_STREQ(IpFormatPortRange(ports, text, sizeof text), "*");

    uint8_t field[80] = {};
    uint32_t length = sizeof field;
    // length carries the buffer room in and the written size out. The MO-FR window takes 5 bytes,
    // starting with mask 31, and room for only 4 bytes gives 16.
    EXPECT_EQ(IpAclParseField(14, "MO-FR,08:00-18:00", field, &length), 0);
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(field[0], 31);
    length = 4;
    EXPECT_EQ(IpAclParseField(14, "*", field, &length), 16);
    length = sizeof field;
    EXPECT_EQ(IpAclParseField(15, std::string(71, 'x').c_str(), field, &length), 28);
    EXPECT_EQ(IpAclParseField(11, "1", field, &length), 13);
    EXPECT_EQ(IpAclParamIdOf("tos-i"), 12);
    EXPECT_STREQ(IpAclParamKeywordOf(17), "ICMP-TYPE");

    cIpAclClock clock{};
    // SU is bit 64. A time of 24:00 fails with 15, while an unknown day or a missing comma fails
    // with 14.
    EXPECT_EQ(IpParseWeekdayTime("SU,23:30", &clock), 0);
    EXPECT_EQ(clock.weekday, 64);
    EXPECT_EQ(clock.time.hour, 23u);
    EXPECT_EQ(IpParseWeekdayTime("SU,24:00", &clock), 15);
    EXPECT_EQ(IpParseWeekdayTime("S1,10:00", &clock), 14);
    EXPECT_EQ(IpParseWeekdayTime("SU 10:00", &clock), 14);
}

TEST_F(IpAclTable, InsertDeleteAndMoveByPosition) {
    for (const char* sa : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) Append(sa);
    const cIpAclRule rule = Rule("10.0.0.4", "udp");
    EXPECT_EQ(IpAclInsertRule(200, &rule), 0);  // appended as position 3
    // Positions above 255 fail with 12, while lower positions past the end append, as 200 did.
    EXPECT_EQ(IpAclInsertRule(256, &rule), 12);
    EXPECT_EQ(Order(), (std::vector<std::string>{"010.000.000.001", "010.000.000.002", "010.000.000.003",
                                                  "010.000.000.004"}));
    EXPECT_EQ(IpAclMoveRule(0, 255), 0);  // beyond the count: last
    EXPECT_EQ(Order().back(), "010.000.000.001");
    // Clearing the flag first shows that moving a rule onto its own position leaves the table
    // unmodified.
    TabSetModified(kAcl, false);
    EXPECT_EQ(IpAclMoveRule(2, 2), 0);
    EXPECT_FALSE(TabIsModified(kAcl));
    EXPECT_EQ(IpAclMoveRule(4, 0), 12);
    // After the move the order is 2, 3, 4, 1. Deleting position 1 removes rule 3 and shifts the
    // later rules down.
    EXPECT_EQ(IpAclDeleteRule(1), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"010.000.000.002", "010.000.000.004", "010.000.000.001"}));
    EXPECT_EQ(TabRowCount(kAcl), 3u);
    EXPECT_EQ(IpAclDeleteRule(3), 12);
    EXPECT_EQ(IpAclDeleteAllRules(), 0);
    // On an empty table, deleting all rules or any single position fails with 20 rather than 0 or
    // 12.
    EXPECT_EQ(IpAclDeleteAllRules(), 20);
    EXPECT_EQ(IpAclDeleteRule(0), 20);
}

TEST_F(IpAclTable, WholeRuleChecks) {
    cIpAclRule rule = Rule("*", "icmp");
    rule.spo.low = 80;
    rule.spo.high = 80;
    EXPECT_EQ(IpAclCheckRule(&rule), 14);  // ICMP has no ports
    rule = Rule("*", "tcp");
    rule.po = 1;
    rule.dpo.low = 5;
    EXPECT_EQ(IpAclCheckRule(&rule), 14);  // PO leaves DPO open
    rule = Rule("*", "tcp");
    rule.icmpType.SetType(8);
    EXPECT_EQ(IpAclCheckRule(&rule), 14);
    rule = Rule("*", "tcp");
    rule.tosOut[0] = 1;
    rule.tosOut[1] = 0x18;  // two TOS values
    EXPECT_EQ(IpAclCheckRule(&rule), 14);
    rule = Rule("*", "tcp");
    // An end minute of 1455 lies past 23:59 (1439) and fails with 14, like the cross-field cases.
    rule.ti.to = 1455;
    EXPECT_EQ(IpAclCheckRule(&rule), 14);
    rule = Rule("*", "tcp");
    rule.descr[0] = '\t';
    EXPECT_EQ(IpAclCheckRule(&rule), 14);
    EXPECT_EQ(IpAclCheckRule(nullptr), 17);
}

TEST_F(IpAclTable, ListReferencesFollowTheFields) {
    ASSERT_EQ(ListCreate(kListItemIP, "Nets", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(kListItemTUP, "Ports", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(kListItemIPT, "Prots", nullptr, kListKindUser), 0);
    cIpAclRule rule = Rule("'Nets'", "tcp", "'Ports'", "*");
    ASSERT_EQ(IpAclInsertRule(0, &rule), 0);
    // Parsing the quoted names stores list numbers in the fields. Inserting the rule marks both
    // lists as referenced and row 0 as using the address list.
    const uint8_t nets = rule.sa.list, ports = rule.spo.list;
    EXPECT_TRUE(ListIsReferenced(nets));
    EXPECT_TRUE(ListIsReferenced(ports));
    EXPECT_TRUE(IpAclGetTable()->RowUsesList(0, nets));

    // A list of another item type is refused and nothing changes.
    EXPECT_EQ(IpAclSetRangeOrList(0, 3, "'Ports'"), 23);
    // A protocol without ports gives the port list back.
    EXPECT_EQ(IpAclSetProtocol(0, "icmp"), 0);
    EXPECT_FALSE(ListIsReferenced(ports));
    // The port column then refuses even a plain port, with 18.
    EXPECT_EQ(IpAclSetPortRange(0, 5, "80"), 18);
    EXPECT_EQ(IpAclSetProtocol(0, "'Prots'"), 0);
    cIpAclRule stored{};
    ASSERT_EQ(IpAclGetRule(0, &stored), 0);
    // A protocol list stores code 256 and clears any-flag 0x004; "*" sets that flag again.
    EXPECT_EQ(+stored.prot.code, 256);
    EXPECT_EQ(stored.anyFlags & 0x004, 0);
    EXPECT_EQ(IpAclSetProtocol(0, "*"), 0);
    ASSERT_EQ(IpAclGetRule(0, &stored), 0);
    EXPECT_NE(stored.anyFlags & 0x004, 0);

    EXPECT_EQ(IpAclDeleteRule(0), 0);
    // Deleting the only rule that names the address list releases the list.
    EXPECT_FALSE(ListIsReferenced(nets));
}

TEST_F(IpAclTable, LoadCompactsRulesAndConvertsOldInterfaces) {
    // Builds a 256-row image in which only rows 2 and 5 are used. Loading drops the unused rows
    // and packs the rest to positions 0 and 1, keeping their order.
    std::vector<cIpAclRule> image(256);
    for (cIpAclRule& r : image) cIpAclRule::Clear(r);
    image[2] = Rule("10.0.0.2", "tcp");
    image[2].used = 1;
    image[2].srcIfOld = 253;
    image[5] = Rule("10.0.0.5", "tcp");
    image[5].used = 1;
    image[5].dstIfOld = 7;
    CTabConfBlock* table = IpAclGetTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->LoadAll(sizeof(cIpAclRule), reinterpret_cast<const uint8_t*>(image.data()),
                             static_cast<uint32_t>(image.size() * sizeof(cIpAclRule))),
              CFG_SUCCESS);
    EXPECT_EQ(Order(), (std::vector<std::string>{"010.000.000.002", "010.000.000.005"}));
    cIpAclRule rule{};
    ASSERT_EQ(IpAclGetRule(0, &rule), 0);
    // Old interface numbers convert on load: 253 becomes the internal selector and its old field
    // is zeroed, and 7 becomes IP port 7. Any-flag 0x040 is clear for that second rule.
    EXPECT_EQ(+rule.sres.kind, +cIpIfSel::kInternal);
    EXPECT_EQ(+rule.srcIfOld, 0);
    ASSERT_EQ(IpAclGetRule(1, &rule), 0);
    EXPECT_EQ(+rule.dres.kind, +cIpIfSel::kIpPort);
    EXPECT_EQ(+rule.dres.number, 7);
    EXPECT_EQ(rule.anyFlags & 0x040, 0);
}

// A packet of a protocol between two addresses, its ports, at a time.
cIpAclPacket Packet(uint32_t protocol, uint16_t sport, uint16_t dport) {
    cIpAclPacket p{};
    p.srcAddr = Addr(10, 0, 0, 1);
    p.dstAddr = Addr(10, 0, 0, 2);
    p.protocol = protocol;
    p.srcPort = sport;
    p.dstPort = dport;
    p.inRes = 0xFFFE;
    p.outRes = 0xFFFE;
    return p;
}

TEST_F(IpAclTable, FirstMatchDecides) {
    // With an empty table the packet passes and position stays -1, since no rule decided.
    cIpAclClock clock{};
    cIpAclPacket p = Packet(17, 53, 1024);
    EXPECT_TRUE(IpAclMatch(&p, &clock));
    EXPECT_EQ(p.position, -1);

    cIpAclRule deny = Rule("*", "udp", "53", "1024:2000", 0);
    ASSERT_EQ(IpAclInsertRule(0, &deny), 0);
    cIpAclRule either = Rule("*", "udp", "53", "*", 1);
    either.po = 1;
    either.ipcos = 1;
    ASSERT_EQ(IpParseTosMarking("3-MIN-DELAY", either.tosOut), 0);
    // Inserting at 0 pushes the deny rule to position 1, so the either-direction permit is tried
    // first.
    ASSERT_EQ(IpAclInsertRule(0, &either), 0);
    p = Packet(17, 1024, 53);  // the destination port lies in SPO
    EXPECT_TRUE(IpAclMatch(&p, &clock));
    EXPECT_EQ(p.position, 0);
    // The matching permit copies its class 1 (ipcos) and the marked TOS 0x70 onto the packet.
    EXPECT_EQ(p.cos, 1u);
    EXPECT_EQ(p.tos, 0x70);
    ASSERT_EQ(IpAclDeleteRule(0), 0);
    p = Packet(17, 53, 1500);
    // Port 1500 falls inside the deny rule's 1024:2000, and that rule is now at position 0, so the
    // packet is refused with position 0. Port 3000 then matches no rule.
    EXPECT_FALSE(IpAclMatch(&p, &clock));
    EXPECT_EQ(p.position, 0);
    p = Packet(17, 53, 3000);
    EXPECT_TRUE(IpAclMatch(&p, &clock));
    EXPECT_EQ(p.position, -1);
}

TEST_F(IpAclTable, TimeWindowsWrapMidnight) {
    cIpAclRule night = Rule("*", "*", "*", "*", 0);
    ASSERT_EQ(IpParseDayTimeRange("ALL,22:00-06:00", &night.ti), 0);
    ASSERT_EQ(IpAclInsertRule(0, &night), 0);
    const struct {
        const char* when;
        bool denied;
    } cases[] = {{"SU,23:30", true}, {"MO,05:00", true}, {"WE,12:00", false}, {"FR,06:00", true}};
    // The window spans midnight: 23:30 and 05:00 lie inside, noon lies outside, and 06:00 is
    // inside, so the end minute is inclusive.
    for (const auto& c : cases) {
        cIpAclClock clock{};
        ASSERT_EQ(IpParseWeekdayTime(c.when, &clock), 0);
        cIpAclPacket p = Packet(6, 1, 2);
        EXPECT_EQ(!IpAclMatch(&p, &clock), c.denied) << c.when;
    }
    ASSERT_EQ(IpAclSetTimeRange(0, "SA,10:00-10:00"), 0);  // from equal to to: the whole day
    cIpAclClock clock{};
    ASSERT_EQ(IpParseWeekdayTime("SA,03:00", &clock), 0);
    cIpAclPacket p = Packet(6, 1, 2);
    // Saturday 03:00 is denied by the whole-day window, while Sunday 03:00 passes.
    EXPECT_FALSE(IpAclMatch(&p, &clock));
    ASSERT_EQ(IpParseWeekdayTime("SU,03:00", &clock), 0);
    p = Packet(6, 1, 2);
    EXPECT_TRUE(IpAclMatch(&p, &clock));
}

}  // namespace
