// The Alarm resource: defaults, the value checks of its record, S P and D P.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "listed_row.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "diag/alarm_service.h"

namespace {

constexpr uint8_t kSuper = 4;
// The resource type that SetUp and DefaultRecord look for.
constexpr uint16_t kAlarm = 553;

class AlarmResource : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Adds the Alarm resource only when the factory store lacks it, then asserts that the port
        // can be found either way.
        if (ResGetPortIndex(kAlarm, 1, &port) != CFG_SUCCESS) {
            ASSERT_EQ(ResAdd(kAlarm, 1, 0), CFG_SUCCESS);
        }
        ASSERT_EQ(ResGetPortIndex(kAlarm, 1, &port), CFG_SUCCESS);
    }

    // Unlike a continuation-aware runner, this collects the passes of a single line and sends no
    // empty follow-up lines.
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        return text;
    }

    CPortRecordALARM Record()
    {
        // Zero-initialised, so a failed read leaves an all-zero record rather than stack garbage.
        CPortRecordALARM r{};
        EXPECT_EQ(PortGetRecord(port, &r, sizeof r), CFG_SUCCESS);
        return r;
    }

    uint16_t port = 0;
};

TEST_F(AlarmResource, DefaultRecord)
{
    const CPortRecordALARM r = Record();
    // Going by SetRefusalsAndStores, p8 holds fifo-size, p10 holds MAIL-TO and p15 holds
    // DISA-USER.
    EXPECT_EQ(uint16_t(r.head.resType), kAlarm);
    EXPECT_EQ(r.p7, 1);
    EXPECT_EQ(int(r.p8), 100);
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p10), "SYS");
    EXPECT_EQ(r.p11, 255);
    EXPECT_EQ(r.p12[0], 255);
    EXPECT_EQ(r.p14[2], '#');
    EXPECT_EQ(r.p19, 254);
}

TEST_F(AlarmResource, SetRefusalsAndStores)
{
    const struct {
        const char* line;
        const char* report;
    } cases[] = {
        {"S P Alarm fifo-size:9", "RES:Alarm INVALID VALUE 'fifo-size:9'"},
        {"S P Alarm fifo-size:501", "RES:Alarm INVALID VALUE 'fifo-size:501'"},
        {"S P Alarm LOGX:1", "RES:Alarm UNKNOWN PARAMETER 'LOGX:1'"},
        {"S P Alarm SMS-CDO:*", "RES:Alarm BAD VALUE 'SMS-CDO:*'"},
        {"S P Alarm MAIL-FROM:", "RES:Alarm INVALID VALUE 'MAIL-FROM:'"},
        {"S P Alarm MAIL-FROM:a@@b", "RES:Alarm BAD VALUE 'MAIL-FROM:a@@b'"},
        {"S P Alarm MAIL-BODY:FOO", "RES:Alarm BAD VALUE 'MAIL-BODY:FOO'"},
        {"S P Alarm DISA-USER:12345678901234567", "RES:Alarm BAD LENGTH 'DISA-USER:12345678901234567'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), std::string("\r\n\r\n") + c.report + "\r\n") << c.line;
    // None of the refused lines changed the stored fifo-size, which stays at its default of 100.
    EXPECT_EQ(int(Record().p8), 100);

    // Sets 500, the highest fifo-size accepted, since 501 is refused above. MAIL-TO:# empties p10.
    EXPECT_EQ(Command("S P Alarm fifo-size:500 MAIL-TO:# SMS-CDO:# MAIL-BODY:SMS-LIKE SMS-SENDER:R-ID DISA-USER:bob"),
              "\r\n\r\nCOMMAND EXECUTED\r\n");
    CPortRecordALARM r = Record();
    EXPECT_EQ(int(r.p8), 500);
    EXPECT_EQ(r.p10[0], 0);
    EXPECT_EQ(r.p11, 1);
    EXPECT_EQ(r.p13, 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p15), "bob");
    // Sets 10, the lowest accepted, since 9 is refused. MAIL-TO:sys is stored upper-cased as
    // "SYS".
    EXPECT_EQ(Command("S P Alarm fifo-size:10 MAIL-TO:sys"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    r = Record();
    EXPECT_EQ(int(r.p8), 10);
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p10), "SYS");
}

// Every number row goes on with the attribute letters its number takes and
// the pointer to their help, in each command that lists the parameters.
TEST_F(AlarmResource, NumberRowsNameTheirAttributesInEveryListing)
{
    const std::string more = "           See also HELP ISDN ATTRIBUTES.\r\n";
    const std::string ton = "           optionally preceded by TON [u, i, n, o, s, h, k] and/or\r\n";
    const std::string called = ton + "           NP [x, e, d, t, l, p] attributes.\r\n" + more;
    const struct {
        const char* keyword;
        std::string row;
    } rows[] = {
        {"SMS-CDO:", "SMS-CDO:   Default Outgoing called number for SMS. # or max 20 digits\r\n" + called},
        {"DISA-CDO:", "DISA-CDO:  Outgoing called number for DISA CallBack. # or max 20 digits\r\n" + called},
        {"DISA-CGO:", "DISA-CGO:  Outgoing calling number for DISA CallBack. # or max 20 digits\r\n" + ton +
                          "           NP [x, e, d, t, l, p] and/or PI [a, r, m, q] and/or\r\n"
                          "           SI [y, v, w, z] attributes.\r\n" +
                          more},
    };
    // All four help listings must give the same row for each keyword. DISA-CGO adds PI and SI
    // attribute lines that the two called-number rows lack.
    for (const char* line : {"D P Alarm ?", "S P Alarm ?", "S PE Alarm ?", "D PE Alarm ?"}) {
        const std::string listing = Command(line);
        for (const auto& r : rows)
            EXPECT_EQ(ListedRow(listing, r.keyword), r.row) << line;
    }
}

}  // namespace
