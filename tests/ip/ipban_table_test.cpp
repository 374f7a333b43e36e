// The IP ban table: defaults of a new configuration, the field checks of the
// global row and of the service rows, and the sender of the mails.
#include <gtest/gtest.h>

#include <cstring>

#include "confdb/tables/rows_ip_ports.h"
#include "ip/routing/ip_routing_service.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Table id of the ban table for the Tab helpers.
constexpr uint32_t kBan = 4179;

class IpBanTable : public IpStore {
protected:
    static cIpBanRow Row(uint32_t row) {
        cIpBanRow ban{};
        EXPECT_EQ(TabGetRecord(kBan, row, &ban, sizeof ban), CFG_SUCCESS);
        return ban;
    }
    static int Set(uint32_t row, uint16_t id, uint32_t value, uint32_t width) {
        uint8_t bytes[4] = {};
        // The value's four bytes are copied in host order, and width says how many of them
        // TabSetParam takes.
        std::memcpy(bytes, &value, sizeof bytes);
        return TabSetParam(kBan, row, id, bytes, &width);
    }
    static int SetText(uint32_t row, uint16_t id, const char* text, uint32_t width) {
        char buffer[130] = {};
        // Up to 129 characters go into a zeroed 130-byte buffer, so the text stays terminated.
        std::strncpy(buffer, text, sizeof buffer - 1);
        return TabSetParam(kBan, row, id, buffer, &width);
    }
};

TEST_F(IpBanTable, FactoryRows) {
    const cIpBanRow g = Row(0);
    EXPECT_EQ(+g.used, 1);
    EXPECT_EQ(+g.action, 2);
    EXPECT_EQ(+g.maxFail, 10);
    EXPECT_EQ(+g.findTime, 1440);
    EXPECT_EQ(+g.banTime, 10080);
    EXPECT_EQ(+g.maxItems, 3000);
    EXPECT_STREQ(g.wdir, "C:\\APP\\IPBAN\\");
    // Rows 1 to 9 are service rows, one per listed type in this order, and IpBanFindServiceRow
    // finds each of them; row 10 is unused.
    constexpr uint16_t kTypes[] = {644, 649, 618, 616, 655, 656, 647, 652, 624};
    for (uint32_t r = 1; r <= 9; ++r) {
        const cIpBanRow s = Row(r);
        EXPECT_EQ(+s.used, 1) << r;
        EXPECT_EQ(+s.res, kTypes[r - 1]) << r;
        EXPECT_EQ(+s.action, 128) << r;
        EXPECT_EQ(+s.whiteList, 255) << r;
        uint32_t found = 0;
        EXPECT_TRUE(IpBanFindServiceRow(kTypes[r - 1], &found));
        EXPECT_EQ(found, r);
    }
    EXPECT_EQ(+Row(10).used, 0);
    EXPECT_FALSE(IpBanIsServiceType(512));
}

TEST_F(IpBanTable, FieldChecks) {
    struct Case {
        uint32_t row;
        uint16_t id;
        uint32_t value;
        uint32_t width;
        int expected;
    };
    // The rules differ between the global row 0 and a service row. Some values refused on row 0
    // with 15 pass on row 1, and ids 12 and 13 take values only on row 0, with row 1 giving 13. On
    // row 0, id 6 takes 43200 and 0xFFFF but refuses 43201 and 0.
    const Case cases[] = {
        {0, 1, 0, 1, 45},       {1, 2, 600, 2, 45},     {0, 3, 128, 1, 15},      {1, 3, 128, 1, 0},
        {0, 3, 4, 1, 15},       {0, 3, 3, 1, 0},        {0, 4, 0, 1, 15},        {1, 4, 0, 1, 0},
        {0, 5, 10081, 2, 15},   {0, 5, 10080, 2, 0},    {0, 6, 43200, 2, 0},     {0, 6, 43201, 2, 15},
        {0, 6, 0xFFFF, 2, 0},   {0, 6, 0, 2, 15},       {1, 6, 0, 2, 0},         {0, 14, 255, 1, 15},
        {1, 14, 255, 1, 0},     {0, 13, 999, 2, 15},    {0, 13, 10000, 2, 0},    {1, 13, 2000, 2, 13},
        {0, 11, 2, 1, 15},      {0, 11, 1, 1, 0},       {0, 12, 0, 2, 15},       {1, 12, 5, 2, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Set(c.row, c.id, c.value, c.width), c.expected) << c.row << " " << c.id << " " << c.value;
    // Refused writes change nothing, so the last accepted action write, 3, stands.
    EXPECT_EQ(+Row(0).action, 3);
}

TEST_F(IpBanTable, TextFields) {
    EXPECT_NE(SetText(0, 8, "C:\\", 65), 0);
    EXPECT_EQ(SetText(0, 8, "D:\\BAN\\", 65), 0);
    EXPECT_STREQ(Row(0).wdir, "D:\\BAN\\");
    // The directory field belongs to row 0 only, and row 1 refuses it with 13. Id 9 accepts an
    // empty text and a bare word but refuses text with spaces.
    EXPECT_EQ(SetText(1, 8, "D:\\BAN\\", 65), 13);
    EXPECT_EQ(SetText(0, 9, "sys", 129), 0);
    EXPECT_EQ(SetText(0, 9, "", 129), 0);
    EXPECT_EQ(SetText(0, 9, "not an address", 129), 14);
    EXPECT_EQ(SetText(0, 9, "admin@example.com", 129), 0);
}

TEST_F(IpBanTable, SenderAddress) {
    char out[80] = {};
    cMailAddrSel sel{};
    sel.mode = cMailAddrSel::kList;
    std::strcpy(sel.text, "ban@example.com");
    EXPECT_EQ(IpBanGetSenderAddress(&sel, out, sizeof out), 0);
    EXPECT_STREQ(out, "ban@example.com");
    sel.mode = cMailAddrSel::kAuto;
    EXPECT_EQ(IpBanGetSenderAddress(&sel, out, sizeof out), 0);
    EXPECT_EQ(std::strncmp(out, "ipban@", 6), 0);
    sel.mode = 7;
    EXPECT_EQ(IpBanGetSenderAddress(&sel, out, sizeof out), 15);
    // A size of 0 fails with 17 even while the mode is bad, so the size is checked first.
    EXPECT_EQ(IpBanGetSenderAddress(&sel, out, 0), 17);
}

TEST_F(IpBanTable, KeywordTables) {
    uint8_t code = 0;
    // Action parsing takes a comma list in any order and any case, and the name lists BAN before
    // MAIL.
    EXPECT_EQ(IpBanParseAction("mail,ban", &code), 0);
    EXPECT_EQ(+code, 3);
    EXPECT_STREQ(IpBanActionName(3), "BAN,MAIL");
    EXPECT_EQ(IpBanParseAction("KILL", &code), 14);
    EXPECT_EQ(IpBanParseMailBody("sms-like", &code), 0);
    EXPECT_EQ(+code, 1);
    EXPECT_STREQ(IpBanMailBodyName(0), "STANDARD");
    EXPECT_STREQ(IpBanMailBodyShortName(0), "STD");
}

}  // namespace
