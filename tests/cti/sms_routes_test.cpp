// The SMS routing commands on tables 4160 and 4161, run as typed lines on a
// factory configuration with the CtiSms resource.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cti_service.h"
#include "lists/list_service.h"

namespace {

constexpr uint8_t kSuper = 4;

// Besides the passes from RunAll, empty lines are fed in while the session reports a continuation,
// so listings paged over several prompts are collected whole. The limit of 200 rounds ends the
// loop if the continuation never clears.
std::string Cmd(const std::string& line) {
    CliDriver d(kSuper);
    std::string text;
    for (const CliPass& p : d.RunAll(line)) text += p.output;
    for (int i = 0; i < 200 && d.session.continuation; ++i)
        for (const CliPass& p : d.RunAll("")) text += p.output;
    return text;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// "COMMAND NOT EXECUTED" does not contain this text, so Done is false for it.
bool Done(const std::string& text) { return Has(text, "COMMAND EXECUTED"); }

// Both return the stored row at that position, which is the route's PR, so values read after a
// command show the stored state. The row must exist when called.
const cSmsInRule& In(uint32_t row) { return *reinterpret_cast<const cSmsInRule*>(TabGetRow(kCtiTabSmsIn, row)); }
const cSmsOutRule& Out(uint32_t row) { return *reinterpret_cast<const cSmsOutRule*>(TabGetRow(kCtiTabSmsOut, row)); }

class SmsRoutes : public FactoryStore {
protected:
    void SetUp() override {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Done(Cmd("A RES:CtiSms")));
        ASSERT_TRUE(TabExists(kCtiTabSmsIn));
        ASSERT_TRUE(TabExists(kCtiTabSmsOut));
        // The gateway comes with default routes; the tests start without.
        while (TabRowCount(kCtiTabSmsIn) > 0) ASSERT_EQ(CtiSmsInDelete(0), CFG_SUCCESS);
        while (TabRowCount(kCtiTabSmsOut) > 0) ASSERT_EQ(CtiSmsOutDelete(0), CFG_SUCCESS);
    }
};


// PR runs from 0 to 63. Adding at PR:0 pushes the existing routes up. After the five adds the
// order is e,a,b,c,d. Moving PR:0 to PR:63 puts e last, giving a,b,c,d,e. Clearing PR:0 leaves
// b,c,d,e, so PR:4 and PR:7 are absent.
TEST_F(SmsRoutes, OrderedOperationsKeepThePositions) {
    EXPECT_EQ(Cmd("A SMS IN PR:64"), "\r\n\r\nINVALID VALUE 'PR:64'\r\n");
    EXPECT_EQ(Cmd("C SMS IN PR:0"), "\r\n\r\nSMS IN ROUTINGs TABLE IS EMPTY \r\n");
    for (const char* line : {"A SMS IN PR:0 RULE:PREFIX TEXT:a", "A SMS IN PR:1 RULE:PREFIX TEXT:b", "A SMS IN PR:2 RULE:PREFIX TEXT:c", "A SMS IN PR:10 RULE:PREFIX TEXT:d",
                             "A SMS IN PR:0 RULE:PREFIX TEXT:e"})
        ASSERT_TRUE(Done(Cmd(line))) << line;
    // PR:10 on three routes was appended at PR:3.
    EXPECT_STREQ(In(4).text, "d");
    EXPECT_STREQ(In(0).text, "e");
    EXPECT_TRUE(Done(Cmd("M SMS IN PR:0 PR:63")));
    EXPECT_STREQ(In(4).text, "e");
    EXPECT_STREQ(In(0).text, "a");
    EXPECT_TRUE(Done(Cmd("C SMS IN PR:0")));
    EXPECT_STREQ(In(0).text, "b");
    EXPECT_EQ(TabRowCount(kCtiTabSmsIn), 4u);
    EXPECT_EQ(Cmd("C SMS IN PR:4"), "\r\n\r\nSMS IN ROUTING NOT PRESENT \r\n");
    EXPECT_EQ(Cmd("M SMS IN PR:7 PR:0"), "\r\n\r\nSMS IN ROUTING NOT PRESENT \r\n");
    EXPECT_TRUE(Has(Cmd("M SMS IN PR:0"), "PR:"));
    EXPECT_TRUE(Has(Cmd("M SMS IN PR:0 PR:70"), "INVALID VALUE 'PR:70'"));
    EXPECT_TRUE(Has(Cmd("M SMS IN PR:0 PR:1 X"), "UNEXPECTED PARAMETER"));
    EXPECT_TRUE(Has(Cmd("S SMS OUT PR:0 ACT:YES"), "SMS OUT ROUTINGs TABLE IS EMPTY"));
    EXPECT_TRUE(Has(Cmd("S SMS IN PR:0"), "PARAMETER EXPECTED"));
}

// Each add at PR:63 is appended at the end. The 65th add is refused, and the count stays at 64.
TEST_F(SmsRoutes, FullTableRefusesAnAdd) {
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(Done(Cmd("A SMS OUT PR:63")));
    EXPECT_EQ(Cmd("A SMS OUT PR:0"), "\r\n\r\nSMS OUT ROUTINGs TABLE IS FULL, COMMAND NOT EXECUTED \r\n");
    EXPECT_EQ(TabRowCount(kCtiTabSmsOut), 64u);
}

TEST_F(SmsRoutes, FailedAddLeavesTheTableAsItWas) {
    ASSERT_TRUE(Done(Cmd("A SMS IN PR:0 RULE:PREFIX TEXT:keep")));
    // Modification flags are cleared first, so TabIsModified proves that the failed add wrote
    // nothing, not only that the contents match.
    TabClearAllModified();
    EXPECT_EQ(Cmd("A SMS IN PR:0 ACT:YES FOO:1"), "\r\n\r\nBAD PARAMETER 'FOO:1'\r\n");
    EXPECT_EQ(TabRowCount(kCtiTabSmsIn), 1u);
    EXPECT_STREQ(In(0).text, "keep");
    EXPECT_FALSE(TabIsModified(kCtiTabSmsIn));
    // A set keeps what was stored before the failing word.
    EXPECT_TRUE(Has(Cmd("S SMS IN PR:0 ACT:YES DEST:SMTPXYZ"), "BAD LENGTH 'DEST:SMTPXYZ'"));
    EXPECT_EQ(In(0).active, 1);
    // DEST was refused for length and keeps its previous value "SMTP".
    EXPECT_STREQ(In(0).dest, "SMTP");
}

// A new incoming route starts with a lifetime of 21600. The cases change the same route in order.
// DFT-MAIL-TO is unknown while DEST is DISA and accepted once DEST is SMTP. Values are stored in
// upper case. Quoted text keeps its space. A 21-character TEXT and an empty DEST or CG are
// refused.
TEST_F(SmsRoutes, IncomingValues) {
    ASSERT_TRUE(Done(Cmd("A SMS IN PR:0")));
    EXPECT_EQ(uint32_t{In(0).lifetime}, 21600u);
    struct Case {
        const char* words;
        const char* answer;  // null: executed
    } cases[] = {
        {"DEST:disa", nullptr},
        {"DFT-MAIL-TO:x", "UNKNOWN PARAMETER 'DFT-MAIL-TO:x'"},
        {"DEST:smtp", nullptr},
        {"DFT-MAIL-TO:a@b.c", nullptr},
        {"DEST:", "DEST:"},
        {"RULE:prefix TEXT:\"ab cd\"", nullptr},
        {"TEXT:123456789012345678901", "TEXT:"},
        {"POI:G5", nullptr},
        {"HEADER:keep", nullptr},
        {"HEADER:maybe", "HEADER:maybe"},
        {"CG:", "CG:"},
        {"CG:123", nullptr},
        {"LIFETIME:600", nullptr},
    };
    for (const Case& c : cases) {
        const std::string text = Cmd(std::string("S SMS IN PR:0 ") + c.words);
        if (!c.answer)
            EXPECT_TRUE(Done(text)) << c.words << text;
        else
            EXPECT_TRUE(Has(text, c.answer)) << c.words << text;
    }
    const cSmsInRule& r = In(0);
    EXPECT_STREQ(r.dest, "SMTP");
    EXPECT_STREQ(r.text, "ab cd");
    EXPECT_EQ(r.rule, 1);
    EXPECT_EQ(r.header, 1);
    // POI:G5 is stored as the pair 1, 5.
    EXPECT_EQ(r.inPort[0], 1);
    EXPECT_EQ(r.inPort[1], 5);
    EXPECT_EQ(uint32_t{r.lifetime}, 600u);
    EXPECT_STREQ(r.defaultMailTo.text, "a@b.c");
}

// SPLIT:SYS is stored as 255. SENDER-ID is accepted while the source is the default and becomes
// unknown after SOURCE:file, which is stored as "FILE". POO:7 is refused because the port is not a
// CELL port.
TEST_F(SmsRoutes, OutgoingValues) {
    ASSERT_TRUE(Done(Cmd("A SMS OUT PR:0 SPLIT:SYS UNICODE:YES DELAY:120")));
    EXPECT_EQ(Out(0).split, 255);
    EXPECT_EQ(Out(0).unicode, 1);
    EXPECT_EQ(int{Out(0).delay}, 120);
    EXPECT_TRUE(Has(Cmd("S SMS OUT PR:0 SPLIT:X"), "SPLIT:X"));
    EXPECT_TRUE(Has(Cmd("S SMS OUT PR:0 SOURCE:SMTPXX"), "SOURCE:SMTPXX"));
    EXPECT_TRUE(Done(Cmd("S SMS OUT PR:0 SENDER-ID:me")));
    EXPECT_TRUE(Done(Cmd("S SMS OUT PR:0 SOURCE:file")));
    EXPECT_STREQ(Out(0).source, "FILE");
    EXPECT_TRUE(Has(Cmd("S SMS OUT PR:0 SENDER-ID:x"), "UNKNOWN PARAMETER 'SENDER-ID:x'"));
    EXPECT_EQ(Cmd("S SMS OUT PR:0 POO:7"),
              "\r\n\r\nCTI PORT NOT PRESENT OR INVALID CTI PORT (IT MUST BE 'CELL')\r\n");
}

// With PR:A every route is listed, each over two lines: DFT-MAIL-TO:# shows as "#", and a route
// given only DEST:CTIVO shows PREFIX as its rule. PR:1 limits the listing to that route. An
// outgoing route added with only SPLIT shows the defaults 1800, 300, SYS, SYS. "?" prints the help
// instead of a listing.
TEST_F(SmsRoutes, Listings) {
    EXPECT_TRUE(Has(Cmd("D SMS IN"), "*** NO SMS IN ROUTING DEFINED ***"));
    ASSERT_TRUE(Done(Cmd("A SMS IN PR:0 POI:ANY DFT-MAIL-TO:#")));
    ASSERT_TRUE(Done(Cmd("A SMS IN PR:1 DEST:CTIVO")));
    ASSERT_TRUE(Done(Cmd("A SMS OUT PR:0 SPLIT:SYS")));
    const std::string in = Cmd("D SMS IN PR:A");
    EXPECT_TRUE(Has(in, "PR: |ACT:   |POI: |CG:                     |TEXT:                    |LIFETIME:\r\n")) << in;
    EXPECT_TRUE(Has(in, "0    NO      *     ")) << in;
    EXPECT_TRUE(Has(in, "     MAIL    SMTP  #" + std::string(50, ' ') + "REMOVE\r\n")) << in;
    EXPECT_TRUE(Has(in, "     PREFIX  CTIVO " + std::string(51, ' ') + "REMOVE\r\n")) << in;
    const std::string one = Cmd("D SMS IN PR:1");
    EXPECT_TRUE(Has(one, "CTIVO")) << one;
    EXPECT_FALSE(Has(one, "SMTP  #")) << one;
    EXPECT_TRUE(Has(Cmd("D SMS IN PR:70"), "PR:70"));
    EXPECT_TRUE(Has(Cmd("D SMS IN PR:5"), "SMS IN ROUTING NOT PRESENT"));
    EXPECT_TRUE(Has(Cmd("D SMS IN XYZ"), "UNEXPECTED PARAMETER"));
    const std::string out = Cmd("D SMS OUT");
    EXPECT_TRUE(Has(out, "    |SOURCE:|SENDER-ID:\r\n")) << out;
    EXPECT_TRUE(Has(out, "1800      300     SYS     SYS\r\n")) << out;
    EXPECT_TRUE(Has(out, "     SMTP    *\r\n")) << out;
    const std::string help = Cmd("D SMS OUT ?");
    EXPECT_TRUE(Has(help, "D [CTI]SMS OUT                         Display all SMS OUT routings\r\n")) << help;
    EXPECT_TRUE(Has(help, "PR:        Priority of SMS routing for outgoing messages [A, 0..63]\r\n")) << help;
}

// The first line sets all four values. DFT-IN:MAIL, MAX-SMS-SPLIT:5, a 129-character DFT-MAIL-TO
// and an unknown word are each refused with their words echoed. The display shows DFT-IN stored in
// upper case as SMTP.
TEST_F(SmsRoutes, GatewayParameters) {
    EXPECT_TRUE(Done(Cmd("S P RES:CtiSms DFT-IN:smtp MAX-SMS-SPLIT:3 DFT-MAIL-TO:a@b.c ALLOW-UNICODE:YES")));
    EXPECT_TRUE(Has(Cmd("S P RES:CtiSms DFT-IN:MAIL"), "DFT-IN:MAIL"));
    EXPECT_TRUE(Has(Cmd("S P RES:CtiSms MAX-SMS-SPLIT:5"), "MAX-SMS-SPLIT:5"));
    EXPECT_TRUE(Has(Cmd("S P RES:CtiSms DFT-MAIL-TO:" + std::string(129, 'a')), "BAD LENGTH"));
    EXPECT_TRUE(Has(Cmd("S P RES:CtiSms FOO:1"), "FOO:1"));
    const std::string text = Cmd("D P RES:CtiSms");
    EXPECT_TRUE(Has(text, "       LOG:") && Has(text, "ACT:YES      MAX-SMS-SPLIT:3     ALLOW-UNICODE:YES\r\n")) << text;
    EXPECT_TRUE(Has(text, "       DFT-IN:SMTP\r\n")) << text;
    EXPECT_TRUE(Has(text, "       DFT-MAIL-TO:a@b.c\r\n")) << text;
    EXPECT_TRUE(Has(text, "       wdir:C:\\APP\\SMS\\\r\n")) << text;
}

}  // namespace
