// The alert table: defaults, text forms, value checks with their automatic
// adjustments, and the list references of the alerts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "listed_row.h"
#include "common/values/io_selectors.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "diag/alert_service.h"
#include "lists/list_service.h"

namespace {

// Parameter numbers of the alert record as AlertParseParam and TabSetParam take them; each is one
// more than the previous, so kWdir is 2 and kDisaMessage is 20, and AlertParamKeyword(20) gives
// "DISA-MESSAGE".
enum : uint16_t {
    kWdir = 2, kEnabled, kDescr, kMessageType, kMailFrom, kMailTo, kMailToList, kMailBody, kSmsFrom, kSmsCdo,
    kDisaUser, kDisaService, kDisaCdo, kDisaCgo, kTurnOnRes, kTurnOnIo, kMailMessage, kSmsMessage, kDisaMessage,
};

// Fixture that works on row 3 of the alert table by default; row 0 is the defaults row, which the
// tests read and set alongside it.
class AlertTable : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // A skipped or failed base setup leaves no store to work on, so the table steps are not
        // tried.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The table is created only when the store lacks it, and row 3 is then added so every test
        // starts with that row present.
        if (!TabExists(kAlertTable)) {
            ASSERT_TRUE(TabCreate(kAlertTable));
        }
        ASSERT_EQ(AlertAddRow(3), CFG_SUCCESS);
    }

    // Text form first, then the store with its checks.
    static int Set(uint16_t param, const char* text, uint32_t row = 3)
    {
        // The buffer has the size of a whole record so any single field fits; the same length
        // variable is passed by pointer to the parse and then to the store, so what the parse
        // leaves there is what the store receives.
        uint8_t field[sizeof(cAlertRecord)] = {};
        uint32_t length = sizeof field;
        // A parse refusal is offset by 1000 so the cases can tell it from a store code: a parse
        // result of 28 comes back as 1028.
        if (const int r = AlertParseParam(param, text, field, &length); r != 0)
            return 1000 + r;
        return TabSetParam(kAlertTable, row, param, field, &length);
    }
    static cAlertRecord Row(uint32_t row = 3)
    {
        // Zero-initialised so a failed read, which only records a test failure here, still hands
        // back a defined record.
        cAlertRecord r{};
        EXPECT_EQ(AlertGetRecord(row, &r), CFG_SUCCESS);
        return r;
    }
    static uint16_t RefCount(uint32_t list)
    {
        // Starts at 0xFFFF so a failed read shows up as 65535 instead of a plausible count of 0.
        uint16_t count = 0xFFFF;
        uint32_t length = sizeof count;
        // Field 3 of a list is the count the tests below expect to rise by one for each alert
        // field that names the list and fall when the field lets go of it.
        EXPECT_EQ(ListGetField(list, 3, &count, &length), 0);
        return count;
    }
};

TEST_F(AlertTable, RowsAndTheirDefaults)
{
    // SetUp already added row 3, so adding it again is refused, here with 60; rows 0 and 256 lie
    // outside the rows that can be added.
    EXPECT_EQ(AlertAddRow(3), 60);
    EXPECT_EQ(AlertAddRow(0), CFG_INVALID_INDEX);
    EXPECT_EQ(AlertAddRow(256), CFG_INVALID_INDEX);
    // Row 7 was never added, so deleting it is refused with 59.
    EXPECT_EQ(AlertDeleteRow(7), 59);
    char text[64] = {};
    const cAlertRecord r = Row();
    EXPECT_EQ(r.used, 1);
    EXPECT_STREQ(r.mailTo, "DFT");
    EXPECT_EQ(r.mailToList, 254);
    EXPECT_TRUE(r.smsCdo.IsAny());
    EXPECT_STREQ(AlertDisaMessageText(r.disaMessage, text, sizeof text), "DFT");
    EXPECT_STREQ(AlertMailMessageText(r.mailMessage, text, sizeof text), "#");
    // Row 0 exists without being added and has defaults of its own, such as "#" instead of "any"
    // for the SMS called number.
    const cAlertRecord d = Row(0);
    EXPECT_EQ(d.used, 1);
    EXPECT_STREQ(d.wdir, "C:\\APP\\ALERT\\");
    EXPECT_TRUE(d.smsCdo.IsHash());
    // Deleting the row that exists succeeds and leaves no row 3 behind.
    EXPECT_EQ(AlertDeleteRow(3), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kAlertTable, 3));
}

TEST_F(AlertTable, TextFormsAndChecks)
{
    // A 71-character description, refused by the text form with 1028; the same length handed over
    // as a field is tried after the loop.
    const std::string descr71(71, 'd');
    const struct {
        uint16_t param;
        std::string text;
        uint32_t row;
        int expected;  // 1000 + code for a refusal of the text form
    } cases[] = {
        {kDescr, descr71, 3, 1028},
        {kDescr, "Front door", 3, 0},
        {kEnabled, "maybe", 3, 1014},
        {kEnabled, "y", 3, 0},
        {kEnabled, "YES", 0, CFG_INVALID_PARAM_ID},
        {kMessageType, "FAX", 3, 1014},
        {kWdir, "C:\\X\\", 3, CFG_INVALID_PARAM_ID},
        {kWdir, "C:\\", 0, CFG_OUT_OF_RANGE},
        {kWdir, "C:\\MSG\\", 0, 0},
        {kMailFrom, "", 0, 1015},
        {kMailFrom, "AUTO", 3, CFG_INVALID_PARAM_ID},
        {kMailFrom, "auto", 0, 0},
        {kMailTo, "SYS", 3, CFG_INVALID_VALUE},
        {kMailTo, "DFT", 0, CFG_INVALID_VALUE},
        {kMailTo, "a@b.c", 3, 0},
        {kMailTo, "not an address", 3, CFG_INVALID_VALUE},
        {kMailToList, "", 3, 1014},
        {kSmsFrom, "R-ID", 0, 0},
        {kSmsFrom, "R-ID", 3, CFG_INVALID_PARAM_ID},
        {kSmsCdo, "DFT", 0, CFG_INVALID_VALUE},
        {kSmsCdo, "*", 3, CFG_INVALID_VALUE},
        {kSmsCdo, "12345", 3, 0},
        {kDisaUser, "", 3, 1015},
        {kDisaUser, "DFT", 0, CFG_INVALID_VALUE},
        {kDisaUser, "12345678901234567", 3, 1016},
        {kDisaCdo, "DFT", 0, CFG_INVALID_VALUE},
        {kDisaCgo, "DFT", 3, 0},
        {kTurnOnRes, "Gpio", 3, 1014},
        {kTurnOnRes, "Ip-1", 3, CFG_INVALID_RESOURCE_TYPE},
        {kTurnOnIo, "A-OUT-1", 3, 1014},
        {kTurnOnIo, "D-OUT-5", 3, CFG_CONFLICTING_VALUE},  // no resource yet
        {kMailMessage, std::string(311, 'm'), 3, 1016},
        {kMailMessage, "DFT", 0, CFG_INVALID_VALUE},
        {kDisaMessage, "bad*name", 3, 1014},
        {kDisaMessage, "hello.wav", 3, 0},
    };
    // Cases run in order on rows 3 and 0, so a value stored by an earlier case, such as "Front
    // door", is still there for the steps after the loop. Some parameters are taken on only one of
    // the two rows (working directory, mail sender and SMS sender on row 0, enabled on row 3) and
    // give CFG_INVALID_PARAM_ID on the other. "DFT" is refused on row 0 for every field tried,
    // while row 3 takes it for the DISA calling number.
    for (const auto& c : cases)
        EXPECT_EQ(Set(c.param, c.text.c_str(), c.row), c.expected) << c.param << " " << c.text << " row " << c.row;
    // A 71-character description that reaches the check as a field.
    char field[72] = {};
    // The field holds 71 'd' characters and a terminating zero and goes straight to the store,
    // skipping the parse, so the store's own length check answers.
    std::memset(field, 'd', 71);
    uint32_t length = sizeof field;
    EXPECT_EQ(TabSetParam(kAlertTable, 3, kDescr, field, &length), CFG_INVALID_LENGTH);
    // The refused store leaves the description from the "Front door" case in place.
    EXPECT_STREQ(Row().descr, "Front door");
    // Parameter 21 lies past kDisaMessage, so it is refused as unknown.
    EXPECT_EQ(AlertParseParam(21, "x", field, &length), CFG_INVALID_PARAM_ID);
    // Four bytes of room are too few for a description, so the parse refuses with
    // CFG_INVALID_LENGTH; a null text is answered with CFG_INVALID_VALUE.
    length = 4;
    EXPECT_EQ(AlertParseParam(kDescr, "x", field, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(AlertParseParam(kDescr, nullptr, field, &length), CFG_INVALID_VALUE);
}

TEST_F(AlertTable, OutputFollowsTheResource)
{
    char text[32] = {};
    // With Gpio-1 as resource, "DOUT17" gets past the parse but the store refuses it as out of
    // range; the lower-case "d-out-10" is stored and printed back upper-case.
    EXPECT_EQ(Set(kTurnOnRes, "Gpio-1"), CFG_SUCCESS);
    EXPECT_EQ(Set(kTurnOnIo, "DOUT17"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(kTurnOnIo, "d-out-10"), CFG_SUCCESS);
    EXPECT_STREQ(AlertOutputText(Row().turnOnIo, text, sizeof text, true), "D-OUT-10");
    // An Rvs has four outputs: output 10 goes.
    EXPECT_EQ(Set(kTurnOnRes, "Rvs-1"), CFG_SUCCESS);
    // The change of resource reset the output to "#" instead of keeping one the Rvs does not have.
    EXPECT_STREQ(AlertOutputText(Row().turnOnIo, text, sizeof text, true), "#");
    // D-OUT-5 is one past the Rvs outputs and D-OUT-4 the last one it has.
    EXPECT_EQ(Set(kTurnOnIo, "D-OUT-5"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(kTurnOnIo, "D-OUT-4"), CFG_SUCCESS);
    EXPECT_STREQ(AlertResourceText(Row().turnOnRes, text, sizeof text, false), "Rvs-1");
    // Clearing the resource with "#" clears the output too, which prints as "NONE" when the last
    // argument is false.
    EXPECT_EQ(Set(kTurnOnRes, "#"), CFG_SUCCESS);
    EXPECT_STREQ(AlertOutputText(Row().turnOnIo, text, sizeof text, false), "NONE");
}

TEST_F(AlertTable, ListReferencesFollowTheFields)
{
    // Two user lists; their ids are looked up by name because RefCount needs them.
    ASSERT_EQ(ListCreate(20, "mails", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(3, "numbers", nullptr, kListKindUser), 0);
    uint8_t mails = 0, numbers = 0;
    ASSERT_EQ(ListIdByName("mails", &mails, 0), 0);
    ASSERT_EQ(ListIdByName("numbers", &numbers, 0), 0);
    // A mail list field refuses a list of numbers and the SMS number field a list of mails;
    // neither refusal adds a reference, as the counts of 1 below show.
    EXPECT_EQ(Set(kMailToList, "'numbers'"), CFG_INVALID_LIST_TYPE);
    EXPECT_EQ(Set(kSmsCdo, "'mails'"), CFG_INVALID_LIST_TYPE);
    EXPECT_EQ(Set(kMessageType, "MAIL"), CFG_SUCCESS);
    EXPECT_EQ(Set(kMailToList, "'mails'"), CFG_SUCCESS);
    EXPECT_EQ(Set(kMailTo, "a@b.c"), CFG_SUCCESS);
    EXPECT_EQ(Set(kSmsCdo, "'numbers'"), CFG_SUCCESS);
    // Each list is now named by one field of row 3, so each counts one reference.
    EXPECT_EQ(RefCount(mails), 1);
    EXPECT_EQ(RefCount(numbers), 1);
    // Back to NONE: the type fields return to their defaults and give back
    // their lists.
    EXPECT_EQ(Set(kMessageType, "NONE"), CFG_SUCCESS);
    cAlertRecord r = Row();
    EXPECT_EQ(r.mailToList, 254);
    EXPECT_STREQ(r.mailTo, "DFT");
    EXPECT_TRUE(r.smsCdo.IsAny());
    EXPECT_EQ(RefCount(mails), 0);
    EXPECT_EQ(RefCount(numbers), 0);
    // Deleting all rows gives back every reference, the defaults row's too.
    EXPECT_EQ(Set(kMailToList, "mails", 0), CFG_SUCCESS);
    EXPECT_EQ(Set(kMailToList, "'mails'"), CFG_SUCCESS);
    EXPECT_EQ(RefCount(mails), 2);
    // Deleting all rows releases the references of both rows, and row 0 is still read back as used
    // afterwards.
    ASSERT_EQ(TabGet(kAlertTable)->DeleteAllRows(), CFG_SUCCESS);
    EXPECT_EQ(RefCount(mails), 0);
    EXPECT_EQ(Row(0).used, 1);
}

// The number rows of the record and of the defaults go on with the attribute
// letters of their number and the pointer to their help.
TEST_F(AlertTable, NumberRowsNameTheirAttributes)
{
    // b is the 11-column indent that every continuation line of the help text starts with, the
    // same width the keyword column is padded to below.
    const std::string b(11, ' ');
    // The three help tails share the TON and NP part; the SMS number adds the name of an IN list,
    // and the calling number adds PI and SI attributes.
    const std::string ton = "max 20 digits optionally preceded by TON [u, i, n, o, s,\r\n" + b +
                            "h, k] and/or NP [x, e, d, t, l, p] ";
    const std::string more = b + "See also HELP ISDN ATTRIBUTES.\r\n";
    const std::string sms = ton + "attributes or the name of an IN\r\n" + b +
                            "list between single quotes (e.g. 'mylist')\r\n" + more;
    const std::string called = ton + "attributes.\r\n" + more;
    const std::string calling =
        ton + "and/or PI [a, r, m, q] and/or\r\n" + b + "SI [y, v, w, z] attributes.\r\n" + more;
    // The record's rows begin their second line with "DFT or #", the defaults' with "#".
    const struct {
        const char* line;
        const char* keyword;
        const char* first;
        const char* none;
        const std::string& rest;
    } rows[] = {
        {"S ALERT ID:3 ?", "SMS-CDO:", "Outgoing called number for SMS.", "DFT or # or ", sms},
        {"S ALERT ID:3 ?", "DISA-CDO:", "Outgoing called number for DISA CallBack.", "DFT or # or ", called},
        {"S ALERT ID:3 ?", "DISA-CGO:", "Outgoing calling number for DISA CallBack.", "DFT or # or ", calling},
        {"D ALERT DFT ?", "SMS-CDO:", "Default outgoing called number for SMS.", "# or ", sms},
        {"D ALERT DFT ?", "DISA-CDO:", "Default outgoing called number for DISA CallBack.", "# or ", called},
        {"D ALERT DFT ?", "DISA-CGO:", "Default outgoing calling number for DISA CallBack.", "# or ", calling},
    };
    for (const auto& r : rows) {
        // A fresh driver for each row; the listing joins the output of every pass of the line, so
        // a row split across passes is still found whole.
        CliDriver d(4);
        std::string listing;
        for (const CliPass& p : d.RunAll(r.line))
            listing += p.output;
        std::string row = r.keyword;
        // The keyword is padded to 11 columns before its first help line, e.g. "SMS-CDO:" gets
        // three blanks.
        row.resize(11, ' ');
        row += r.first + ("\r\n" + b) + r.none + r.rest;
        EXPECT_EQ(ListedRow(listing, r.keyword), row) << r.line;
    }
}

TEST(AlertCodes, Texts)
{
    // Values past each table's end fall back to a fixed text: message type 5 and mail body 7 to
    // "UNKNOWN", SMS sender 3 to "NA", while sender 255 has its own name.
    EXPECT_STREQ(AlertMessageTypeText(4), "TURN-ON-DOUT");
    EXPECT_STREQ(AlertMessageTypeText(5), "UNKNOWN");
    EXPECT_STREQ(AlertMailBodyText(1), "SMS-LIKE");
    EXPECT_STREQ(AlertMailBodyText(7), "UNKNOWN");
    EXPECT_STREQ(AlertSmsFromName(255), "SYS");
    EXPECT_STREQ(AlertSmsFromName(3), "NA");
    EXPECT_STREQ(AlertParamKeyword(20), "DISA-MESSAGE");
    // Parameter 18 is kMailMessage; 312 is the stored length of its field.
    EXPECT_EQ(AlertParamLength(18), 312u);
    // Parameter 22 has no keyword and gives a null pointer instead of a fallback text.
    EXPECT_EQ(AlertParamKeyword(22), nullptr);
}

}  // namespace
