// The voice-recording rules (table 4162) and the four telephony application
// resources, run as typed lines and through the store on a factory
// configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/vr_service.h"
#include "lists/list_service.h"
#include "users/user_service.h"

namespace {

constexpr uint8_t kSuper = 4;

// Each call builds a fresh driver, so no session state carries from one command to the next. The
// driver's output from every pass is joined into one string. While the session still reports a
// continuation, empty lines are fed to it. The 200-round cap keeps a session that never ends its
// continuation from hanging the test.
std::string Cmd(const std::string& line) {
    CliDriver d(kSuper);
    std::string text;
    for (const CliPass& p : d.RunAll(line)) text += p.output;
    for (int i = 0; i < 200 && d.session.continuation; ++i)
        for (const CliPass& p : d.RunAll("")) text += p.output;
    return text;
}

// A plain substring search, so expectations can match fragments of the CLI output without pinning
// the whole of it.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Returns a reference into the table's own row storage rather than a copy. A later command changes
// what a reference taken earlier shows.
const cCtiVrRule& Rule(uint32_t row) { return *reinterpret_cast<const cCtiVrRule*>(TabGetRow(kCtiVrTable, row)); }

// Adds the CtiVr-1 resource to the factory store and creates two user lists. The cases below show
// that mail-list fields accept rcpt (kListItemIN2T) and refuse nums (kListItemIN).
class VrRules : public FactoryStore {
protected:
    void SetUp() override {
        FactoryStore::SetUp();
        // Stops when the base fixture skipped or failed, so no command runs on a store that was
        // never set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // The next assertion checks that the VR table exists once the resource has been added.
        ASSERT_TRUE(Has(Cmd("A RES:CtiVr-1"), "COMMAND EXECUTED"));
        ASSERT_TRUE(TabExists(kCtiVrTable));
        ASSERT_EQ(ListCreate(kListItemIN2T, "rcpt", nullptr, kListKindUser), 0);
        ASSERT_EQ(ListCreate(kListItemIN, "nums", nullptr, kListKindUser), 0);
        // These calls fill in the list ids that the tests later pass to ListIsReferenced.
        ASSERT_TRUE(ListExists("rcpt", &rcpt));
        ASSERT_TRUE(ListExists("nums", &nums));
    }

    // Looks up the port of instance 1 of a resource type. Being static and returning a value, it
    // can only use EXPECT, and on failure it returns port 0.
    static uint16_t Port(uint16_t type) {
        uint16_t port = 0;
        EXPECT_EQ(ResGetPortIndex(type, 1, &port), CFG_SUCCESS);
        return port;
    }

    uint8_t rcpt = 0, nums = 0;
};

TEST_F(VrRules, RuleOperationsKeepThePriorityOrder) {
    EXPECT_EQ(Cmd("A VR PR:70"), "\r\n\r\nINVALID VALUE 'PR:70'\r\n");
    // Tracing the four adds: [a], then [a,b], then PR:10 lands at position 2 giving [a,b,c], then
    // PR:0 inserts at the front giving [d,a,b,c].
    for (const char* line : {"A VR PR:0 DESCR:a", "A VR PR:1 DESCR:b", "A VR PR:10 DESCR:c", "A VR PR:0 DESCR:d"})
        ASSERT_TRUE(Has(Cmd(line), "COMMAND EXECUTED")) << line;
    // PR:10 on a table of two rules became priority 2.
    EXPECT_STREQ(Rule(0).descr, "d");
    EXPECT_STREQ(Rule(3).descr, "c");
    // Moving rule 0 to PR:63 in a table of four puts it last, giving [a,b,c,d], so Rule(3) becomes
    // d.
    EXPECT_TRUE(Has(Cmd("M VR PR:0 PR:63"), "COMMAND EXECUTED"));
    EXPECT_STREQ(Rule(3).descr, "d");
    // Clearing PR:0 removes a and shifts the rest down, giving [b,c,d] with three rows.
    EXPECT_TRUE(Has(Cmd("C VR PR:0"), "COMMAND EXECUTED"));
    EXPECT_STREQ(Rule(0).descr, "b");
    EXPECT_EQ(TabRowCount(kCtiVrTable), 3u);
    EXPECT_TRUE(Has(Cmd("C VR PR:5"), "VR RULE NOT PRESENT"));
    EXPECT_TRUE(Has(Cmd("M VR PR:0"), "PARAMETER 'PR:'"));
    // Row 64 lies past the 0..63 range. Row 3 has no rule once only three rows remain.
    EXPECT_EQ(CtiVrInsertRule(64), CFG_INVALID_INDEX);
    EXPECT_EQ(CtiVrDeleteRule(3), CFG_INVALID_INDEX);
}

TEST_F(VrRules, FailedAddLeavesNoRuleAndSetKeepsEarlierWords) {
    TabClearAllModified();
    EXPECT_EQ(Cmd("A VR PR:0 FOO:1"), "\r\n\r\nBAD PARAMETER 'FOO:1'\r\n");
    EXPECT_EQ(TabRowCount(kCtiVrTable), 0u);
    EXPECT_FALSE(TabIsModified(kCtiVrTable));
    ASSERT_TRUE(Has(Cmd("A VR PR:0"), "COMMAND EXECUTED"));
    // REC:NO is valid and MODE:LOUD is not; the output names the bad word. The checks below show
    // that REC:NO was still stored while mode kept its default of 255.
    EXPECT_TRUE(Has(Cmd("S VR PR:0 REC:NO MODE:LOUD"), "MODE:LOUD"));
    EXPECT_EQ(Rule(0).record, 0);
    EXPECT_EQ(Rule(0).mode, 255);
    EXPECT_TRUE(Has(Cmd("S VR PR:0"), "PARAMETER EXPECTED"));
}

TEST_F(VrRules, ValueChecksOfTheRule) {
    ASSERT_TRUE(Has(Cmd("A VR PR:0"), "COMMAND EXECUTED"));
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("Bob", &row), 0);
    // A non-null answer only means the line must not execute. The answer text itself is never
    // matched against the output.
    struct Case {
        const char* words;
        const char* answer;  // null: executed
    } cases[] = {
        {"USERI:#", nullptr},
        {"USERI:anonymous", "106"},
        {"USERO:bob", nullptr},
        {"USERI:nobody", "109"},
        {"CDI:12c", nullptr},
        {"CDO:12c", nullptr},
        {"DS:G0", "DS:G0"},
        {"SR:G0", nullptr},
        {"MAIL-TO-LIST-CDI:'nums'", "MAIL-TO-LIST-CDI:'nums'"},
        {"MAIL-TO-LIST-CDI:'rcpt'", nullptr},
        {"MAIL-TO:sys", nullptr},
        {"MAIL-TO:not an address", "MAIL-TO:not"},
        {"MODE:stereo", nullptr},
    };
    for (const Case& c : cases) {
        const std::string text = Cmd(std::string("S VR PR:0 ") + c.words);
        if (!c.answer)
            EXPECT_TRUE(Has(text, "COMMAND EXECUTED")) << c.words << text;
        else
            EXPECT_FALSE(Has(text, "COMMAND EXECUTED")) << c.words << text;
    }
    // The sets run in order, so each field holds the last value that was accepted. USERI ends as
    // "" from USERI:#, because both later USERI words were refused. USERO:bob finds the user added
    // as "Bob" and stores that spelling. CDI was stored upper-cased while CDO kept "12c".
    const cCtiVrRule& r = Rule(0);
    EXPECT_STREQ(r.userIn, "");
    EXPECT_STREQ(r.userOut, "Bob");
    EXPECT_STREQ(r.cdi.digits, "12C");
    EXPECT_STREQ(r.cdo.digits, "12c");
    EXPECT_STREQ(r.mailTo, "SYS");
    EXPECT_EQ(r.mailListCdi, rcpt);
    EXPECT_EQ(r.mode, 0);
    EXPECT_TRUE(ListIsReferenced(rcpt));
    // Replacing the list id with SYS gives back the rule's reference to rcpt.
    EXPECT_TRUE(Has(Cmd("S VR PR:0 MAIL-TO-LIST-CDI:SYS"), "COMMAND EXECUTED"));
    EXPECT_FALSE(ListIsReferenced(rcpt));

    // Deleting a user clears the rules that name it.
    ASSERT_TRUE(Has(Cmd("S VR PR:0 USERI:bob"), "COMMAND EXECUTED"));
    TabClearAllModified();
    EXPECT_EQ(UserDelete("Bob"), 0);
    EXPECT_STREQ(Rule(0).userIn, "");
    EXPECT_STREQ(Rule(0).userOut, "");
    EXPECT_TRUE(TabIsModified(kCtiVrTable));
}

TEST_F(VrRules, DeletedRuleGivesBackItsListReferences) {
    // One rule names rcpt in two fields. After the clear, rcpt is unreferenced, so both references
    // have been given back.
    ASSERT_TRUE(Has(Cmd("A VR PR:0 MAIL-TO-LIST-CGO:'rcpt' MAIL-TO-LIST-CDO:'rcpt'"), "COMMAND EXECUTED"));
    EXPECT_TRUE(ListIsReferenced(rcpt));
    EXPECT_TRUE(TabGet(kCtiVrTable)->RowUsesList(0, rcpt));
    ASSERT_TRUE(Has(Cmd("C VR PR:0"), "COMMAND EXECUTED"));
    EXPECT_FALSE(ListIsReferenced(rcpt));
}

TEST_F(VrRules, AfterLoadPacksTheUsedRulesInTheirOrder) {
    CTabConfBlock* table = TabGet(kCtiVrTable);
    // Writes raw bytes into rows 3, 7 and 9. Setting byte 0 to 1 marks the row as used, and byte 1
    // becomes the first character of descr ('a'+3 is 'd', 'a'+7 is 'h', 'a'+9 is 'j'), as the
    // checks after AfterLoad show.
    for (uint32_t row : {3u, 7u, 9u}) {
        uint8_t* r = table->GetRow(row);
        r[0] = 1;
        r[1] = static_cast<uint8_t>('a' + row);
    }
    // AfterLoad moves the three used rows to rows 0..2 in their old order and frees row 3. The
    // clear that follows works and leaves two rows, which shows the row count was recomputed.
    EXPECT_EQ(table->AfterLoad(), CFG_SUCCESS);
    EXPECT_STREQ(Rule(0).descr, "d");
    EXPECT_STREQ(Rule(1).descr, "h");
    EXPECT_STREQ(Rule(2).descr, "j");
    EXPECT_EQ(Rule(3).used, 0);
    EXPECT_TRUE(Has(Cmd("C VR PR:2"), "COMMAND EXECUTED"));
    EXPECT_EQ(TabRowCount(kCtiVrTable), 2u);
}

TEST_F(VrRules, DisplayOfTheRules) {
    // On an empty table the header line is still printed, followed by the no-rules line.
    const std::string empty = Cmd("D VR");
    EXPECT_TRUE(Has(empty, "PR |[DESCR]\r\n")) << empty;
    EXPECT_TRUE(Has(empty, "*** NO VR RULEs DEFINED ***")) << empty;
    ASSERT_TRUE(Has(Cmd("A VR PR:0 DESCR:Test"), "COMMAND EXECUTED"));
    ASSERT_TRUE(Has(Cmd("A VR PR:1 ACT:NO"), "COMMAND EXECUTED"));
    const std::string all = Cmd("D VR PR:A");
    // PR:A lists every rule in fixed-width columns. Rule 0 shows its description in brackets after
    // the priority.
    EXPECT_TRUE(Has(all, "0   [Test]\r\nYES YES     #        *                        #        *\r\n"
                         "    SYS     #        *                        #        *\r\n"
                         "    *                                         *\r\n    SYS\r\n"
                         "    SYS                                       SYS\r\n"))
        << all;
    // Rule 1 was added with ACT:NO, so NO opens its second line where rule 0 shows YES.
    EXPECT_TRUE(Has(all, "1   YES     #        *                        #        *\r\nNO  SYS"));
    EXPECT_TRUE(Has(Cmd("D VR PR:5"), "VR RULE NOT PRESENT"));
    EXPECT_TRUE(Has(Cmd("D VR PR:64"), "PR:64"));
    EXPECT_TRUE(Has(Cmd("D VR ?"), "Priority of VR rule [A, 0..63]"));
}

TEST_F(VrRules, RecordingCodecs) {
    uint8_t code = 9;
    // The two words combine into code 3. Naming 3 gives both words back in a fixed order, NOCHAN
    // first, whatever order they were typed in.
    EXPECT_EQ(CtiParseDropOn("errors,nochan", &code), 0);
    EXPECT_EQ(code, 3);
    EXPECT_STREQ(CtiDropOnName(3), "NOCHAN,ERRORS");
    EXPECT_STREQ(CtiRecModeName(7), "NA");
    EXPECT_EQ(CtiParseRecMode("", &code), CFG_INVALID_VALUE);
    EXPECT_EQ(CtiIsValidDigits20("", false), CFG_OUT_OF_RANGE);
    EXPECT_EQ(CtiIsValidFileName20("", false), CFG_INVALID_LENGTH);
    EXPECT_EQ(CtiIsValidFileName20("..", false), CFG_INVALID_VALUE);
    EXPECT_EQ(CtiIsValidFileName20("a*b", false), CFG_INVALID_VALUE);
    // This name is 21 characters, one past the 20 that the function's name suggests; the
    // 12-character name below passes.
    EXPECT_EQ(CtiIsValidFileName20("abcdefghijklmnopqrstu", false), CFG_INVALID_LENGTH);
    EXPECT_EQ(CtiIsValidFileName20("greeting.wav", false), 0);
}

// ---- The application resources ----

TEST_F(VrRules, ApplicationResourceDefaultsAndChecks) {
    // The defaults of the voice-mail resource as D P prints them, including the backslash-escaped
    // working directory.
    const std::string vm = Cmd("D P RES:CtiVm-1");
    EXPECT_TRUE(Has(vm, "       LOG:NO        ACT:YES    sesnum:5    BUSY-NOCHAN:YES\r\n")) << vm;
    EXPECT_TRUE(Has(vm, "       OGM-MSG:default                      END-MSG:default\r\n")) << vm;
    EXPECT_TRUE(Has(vm, "       wdir:C:\\APP\\VM\\\r\n")) << vm;
    // SESNUM is read-only on CtiAs. TC-SESNUM:300 is refused, and the refusal echoes the word.
    EXPECT_TRUE(Has(Cmd("S P RES:CtiAs-1 SESNUM:4"), "\r\nRES:CtiAs-1 READ ONLY PARAMETER 'SESNUM:4'\r\n"));
    EXPECT_TRUE(Has(Cmd("S P RES:CtiAs-1 TC-SESNUM:300"), "TC-SESNUM:300"));

    struct Case {
        const char* line;
        bool executed;
    } cases[] = {
        {"S P RES:CtiVr-1 OD-CODE:a*", true},
        {"S P RES:CtiVr-1 OD-CODE:1E", false},
        {"S P RES:CtiVr-1 OD-CODE:123", false},
        {"S P RES:CtiVr-1 MAX-RECORDING-SIZE:99", false},
        {"S P RES:CtiVr-1 DROP-IN-ACTIVE:YES", false},
        {"S P RES:CtiVr-1 DROP-ON:ERRORS DROP-IN-ACTIVE:NO", true},
        {"S P RES:CtiVm-1 OGM-MSG:\"\"", false},
        {"S P RES:CtiVm-1 OGM-MSG:..", false},
        {"S P RES:CtiVm-1 MAIL-TO-LIST:nums", false},
        {"S P RES:CtiVm-1 MAIL-TO-LIST:rcpt", true},
        {"S P RES:CtiMix-1 JOIN-MSG:\"\"", false},
        {"S P RES:CtiMix-1 ID-LENGTH:9", false},
        {"S P RES:CtiMix-1 WAIT-ID:4", false},
        {"S P RES:CtiMix-1 act:no", true},
        {"S P RES:CtiMix-1 CD:'nums'", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Has(Cmd(c.line), "COMMAND EXECUTED"), c.executed) << c.line << Cmd(c.line);
    // After the cases, rcpt is held by CtiVm's MAIL-TO-LIST and nums by CtiMix's CD. Setting each
    // field to # below gives its reference back.
    EXPECT_TRUE(ListIsReferenced(rcpt));
    EXPECT_TRUE(ListIsReferenced(nums));
    EXPECT_TRUE(Has(Cmd("S P RES:CtiVm-1 MAIL-TO-LIST:#"), "COMMAND EXECUTED"));
    EXPECT_FALSE(ListIsReferenced(rcpt));
    EXPECT_TRUE(Has(Cmd("S P RES:CtiMix-1 CD:#"), "COMMAND EXECUTED"));
    EXPECT_FALSE(ListIsReferenced(nums));

    const std::string vr = Cmd("D P RES:CtiVr-1");
    // OD-CODE was typed as a* and is displayed upper-cased.
    EXPECT_TRUE(Has(vr, "OD-CODE:A*")) << vr;
    EXPECT_TRUE(Has(vr, "DROP-ON:ERRORS           DROP-IN-ACTIVE:NO              BUSY-NOCHAN:YES")) << vr;

    // The block refuses another resource type.
    const uint16_t type = 621;
    uint32_t size = sizeof type;
    // Parameter 2 is written with a type (621) that differs from the type of the port being set
    // (622).
    EXPECT_EQ(PortSetParam(Port(622), 2, &type, &size), CFG_INVALID_VALUE);
}

TEST(CtiVrBlock, LoadedRecordingSizeBelowTheMinimumBecomesTheDefault) {
    CConfBlockCTIVR block;
    // Unary + yields a plain promoted value, so EXPECT_EQ does not take a reference to the record
    // field.
    EXPECT_EQ(+block.Rec0().p18, 15000);
    CPortRecordCTIVR record = block.Rec0();
    // Loaded sizes 0 and 99 are both replaced by the 15000 default, while 100 is kept. That places
    // the lowest kept value at 100, matching the refusal of MAX-RECORDING-SIZE:99 above.
    for (uint16_t loaded : {0, 99}) {
        record.p18 = loaded;
        block.FixRecordAfterLoad(reinterpret_cast<uint8_t*>(&record));
        EXPECT_EQ(+record.p18, 15000) << loaded;
    }
    record.p18 = 100;
    block.FixRecordAfterLoad(reinterpret_cast<uint8_t*>(&record));
    EXPECT_EQ(+record.p18, 100);
}

TEST_F(VrRules, NumbersWithALongListNameReachTheCheck) {
    ASSERT_EQ(ListCreate(kListItemIN, "NUMBERSOFROME01", nullptr, kListKindUser), 0);
    uint8_t rome = 0;
    ASSERT_TRUE(ListExists("NUMBERSOFROME01", &rome));
    // The stored digits carry the list's numeric id in quotes instead of its name.
    const std::string id = "'" + std::to_string(rome) + "'";
    // 22, 24 and 21 characters typed, stored with the list's id.
    ASSERT_TRUE(Has(Cmd("A VR PR:0 CGI:12345'NUMBERSOFROME01' CDI:1234567'NUMBERSOFROME01' CDO:1234'NUMBERSOFROME01'"),
                    "COMMAND EXECUTED"));
    EXPECT_EQ(std::string(Rule(0).cgi.digits), "12345" + id);
    EXPECT_EQ(std::string(Rule(0).cdi.digits), "1234567" + id);
    EXPECT_EQ(std::string(Rule(0).cdo.digits), "1234" + id);
    EXPECT_TRUE(ListIsReferenced(rome));
    EXPECT_TRUE(Has(Cmd("S VR PR:0 CGO:" + std::string(21, '1')), "BAD LENGTH 'CGO:" + std::string(21, '1')));
    EXPECT_TRUE(Has(Cmd("S VR PR:0 CGI:" + std::string(25, '1')), "BAD LENGTH 'CGI:" + std::string(25, '1')));
    ASSERT_TRUE(Has(Cmd("C VR PR:0"), "COMMAND EXECUTED"));
    EXPECT_FALSE(ListIsReferenced(rome));
}

}  // namespace
