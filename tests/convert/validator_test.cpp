// The validator's step machine and message builders, driven by a scripted
// phase: every unit of the script appends its messages in one step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "code_name_sweep.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "convert/validation_phases.h"
#include "convert/validator.h"

namespace {

using Unit = std::function<void(char* buffer, uint32_t* count)>;
// The script the phase below replays, one unit per element; the fixture clears it before and after
// each test so no script outlives its test.
std::vector<Unit> g_units;

// What one call of ChkValidateStep gave back: its result code and the bytes it wrote.
struct Step {
    uint32_t result;
    std::string text;
};

// Runs one step with a buffer one byte larger than the capacity passed in, so buffer[length] can
// be read even when the validator writes up to the capacity; the 'x' fill makes a missing
// terminator show up as a failure.
Step RunStep(uint32_t step, uint8_t announce = 1, uint32_t capacity = 1536)
{
    std::vector<char> buffer(capacity + 1, 'x');
    uint32_t length = capacity;
    const uint32_t r = ChkValidateStep(buffer.data(), &length, step, announce);
    // The step must leave room for its terminating NUL, so the written length stays below the
    // capacity: with a capacity of 16 at most 15 bytes of text come back.
    EXPECT_LT(length, capacity);
    EXPECT_EQ(buffer[length], '\0');
    return {r, std::string(buffer.data(), length)};
}

// All steps of one validation, from the start to the first result other
// than 1.
std::vector<Step> RunAll(uint8_t announce = 1, uint32_t capacity = 1536)
{
    std::vector<Step> steps;
    // The bound of 1000 steps turns a validator that never stops into a failed test instead of an
    // endless loop.
    for (uint32_t i = 0; i < 1000; ++i) {
        steps.push_back(RunStep(i, announce, capacity));
        // Stops on the first result other than CHK_CONTINUE, so the last element holds the final
        // result and its text.
        if (steps.back().result != CHK_CONTINUE)
            break;
    }
    return steps;
}

class Validator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A run left by an earlier test, for example one that stopped on a failed assertion
        // mid-run, would make step 0 return CHK_BUSY; aborting first gives each test an idle
        // validator.
        ChkValidateAbort();
        g_units.clear();
    }
    void TearDown() override
    {
        ChkValidateAbort();
        g_units.clear();
    }
};

// The framing texts: kStart is written by step 0 when announce is set, kSuccess or kFailed by the
// final step, and kTooMany ahead of the final result once messages were dropped.
const std::string kStart = "\r\n\r\nVALIDATION IN PROGRESS...\r\n";
const std::string kSuccess = "VALIDATION SUCCESSFULLY EXECUTED\r\n\r\n";
const std::string kFailed = "VALIDATION FAILED\r\n\r\n";
const std::string kTooMany = "*** TOO MANY MESSAGES ***\r\n";

TEST_F(Validator, CleanConfigurationTakesThreeSteps)
{
    // With no units the run is the start banner, one empty step for the phase, then the result.
    const std::vector<Step> steps = RunAll();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].result, CHK_CONTINUE);
    EXPECT_EQ(steps[0].text, kStart);
    EXPECT_EQ(steps[1].result, CHK_CONTINUE);
    EXPECT_EQ(steps[1].text, "");
    EXPECT_EQ(steps[2].result, CHK_SUCCESS);
    EXPECT_EQ(steps[2].text, kSuccess);
    // After the final result the validator is idle again, so the next step 0 may start a new run.
    EXPECT_FALSE(ChkIsRunning());
}

TEST_F(Validator, OneStepPerUnitThatReports)
{
    // The second unit writes nothing, so the phase moves on to the third unit within the same step
    // instead of returning an empty step.
    g_units = {
        [](char* b, uint32_t* c) { ChkIpWarning(7, b, c, 4, "NAT", "YES", "NO"); },
        [](char*, uint32_t*) {},  // nothing to report: no step of its own
        [](char* b, uint32_t* c) {
            // Both errors come from one unit, so they land together in the text of one step.
            ChkIpError(3, b, c, 2, 12);
            ChkIpError(3, b, c, 12, 4, 9);
        },
    };
    const std::vector<Step> steps = RunAll();
    // Five steps: the banner, the warning, the two errors, an empty step once the script is
    // exhausted, and the failed result caused by the errors.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[1].text, "WARNING: RES:IP-7 Changed \"NAT\" from YES to NO\r\n");
    EXPECT_EQ(steps[2].text,
              "ERROR: RES:Ip-3 Invalid \"LOWPO\" = 12 type\r\n"
              "ERROR: RES:Ip-3 DHCP-GW-AD:4 already set in RES:IP-9\r\n");
    EXPECT_EQ(steps[3].text, "");
    EXPECT_EQ(steps[4].result, CHK_FAILED);
    EXPECT_EQ(steps[4].text, kFailed);
}

TEST_F(Validator, WarningsAloneSucceed)
{
    // Only a warning was written, so the run still ends in CHK_SUCCESS.
    g_units = {[](char* b, uint32_t* c) { ChkResWarning(5, b, c, 0, "sesnum", 10, 5); }};
    const std::vector<Step> steps = RunAll();
    EXPECT_EQ(steps.back().result, CHK_SUCCESS);
    EXPECT_EQ(steps.back().text, kSuccess);
}

TEST_F(Validator, SecondStartIsBusyAndLeavesTheFirstRunning)
{
    EXPECT_EQ(RunStep(0).result, CHK_CONTINUE);
    // A second step 0 during a run returns CHK_BUSY, writes nothing and does not restart the run:
    // steps 1 and 2 still carry on the first one.
    const Step busy = RunStep(0);
    EXPECT_EQ(busy.result, CHK_BUSY);
    EXPECT_EQ(busy.text, "");
    EXPECT_EQ(RunStep(1).result, CHK_CONTINUE);
    EXPECT_EQ(RunStep(2).result, CHK_SUCCESS);
}

TEST_F(Validator, ContinuationWithoutStartIsOutOfSequence)
{
    // Step 1 with no run started is refused without any text.
    const Step s = RunStep(1);
    EXPECT_EQ(s.result, CHK_OUT_OF_SEQUENCE);
    EXPECT_EQ(s.text, "");
}

TEST_F(Validator, AbortedRunLetsTheNextStart)
{
    RunStep(0);
    RunStep(1);
    // The abort ends the run mid-way: continuing it is then out of sequence, while a new run from
    // step 0 goes through to success.
    ChkValidateAbort();
    EXPECT_EQ(RunStep(1).result, CHK_OUT_OF_SEQUENCE);
    EXPECT_EQ(RunAll().back().result, CHK_SUCCESS);
}

TEST_F(Validator, CountingRunGivesTheSameResultWithoutText)
{
    uint32_t counted = 0;
    // The unit runs with a null buffer in this test, so it records the count the validator keeps
    // without any text.
    g_units = {[&](char* b, uint32_t* c) {
        ChkResError(3, b, c, 1, "LOWPO");
        ChkResWarning(3, b, c, 0, "T3", 5, 0);
        if (!b)
            counted = *c;
    }};
    uint32_t r = CHK_CONTINUE;
    for (uint32_t step = 0; r == CHK_CONTINUE && step < 100; ++step)
        r = ChkValidateStep(nullptr, nullptr, step, 1);
    EXPECT_EQ(r, CHK_FAILED);
    // Two: one for the error and one for the warning.
    EXPECT_EQ(counted, 2u);
}

TEST_F(Validator, QuietRunHasNoFramingButKeepsTheOverflowLine)
{
    g_units = {[](char* b, uint32_t* c) {
        // 200 copies of the same table error, far more than fit in 5120 bytes.
        for (int i = 0; i < 200; ++i)
            ChkTabError(4150, "ID", 12, b, c, 2);
    }};
    // announce 0 suppresses the banner and the final success or failure line, but the overflow
    // line is still written in the last step.
    const std::vector<Step> steps = RunAll(0, 5120);
    EXPECT_EQ(steps.front().text, "");
    EXPECT_EQ(steps.back().result, CHK_FAILED);
    EXPECT_EQ(steps.back().text, kTooMany);
}

TEST_F(Validator, OverflowKeepsWhatFitsAndLeadsTheFinalText)
{
    const std::string line = "ERROR: CTIL table ID:12 referenced resource not present\r\n";
    g_units = {[](char* b, uint32_t* c) {
        for (int i = 0; i < 40; ++i)
            ChkTabError(4150, "ID", 12, b, c, 2);
        // A shorter message may still fit after a longer one was dropped.
        ChkIpWarning(1, b, c, 4, "A", "B", "C");
    }};
    // Four steps: the banner, the unit's messages, the empty step that ends the phase, and the
    // final text.
    const std::vector<Step> steps = RunAll(1, 512);
    ASSERT_EQ(steps.size(), 4u);
    // Eight lines of 58 bytes fit, then the warning of 43 bytes.
    std::string expected;
    // Eight of the forty table errors are kept; the other thirty-two are dropped.
    for (int i = 0; i < 8; ++i)
        expected += line;
    expected += "WARNING: RES:IP-1 Changed \"A\" from B to C\r\n";
    EXPECT_EQ(steps[1].text, expected);
    // The overflow line comes first in the final step, followed by the failure line.
    EXPECT_EQ(steps[3].text, kTooMany + kFailed);
}

TEST_F(Validator, FixedLinesStayWithinASmallBuffer)
{
    // With a capacity of 16 the banner is cut to its first 15 bytes, leaving the last byte for the
    // terminator.
    const Step s = RunStep(0, 1, 16);
    EXPECT_EQ(s.text, kStart.substr(0, 15));
}

TEST_F(Validator, ALongLineIsCutAtTheMessageLine)
{
    const std::string longText(700, 'v');
    // A text of 700 bytes makes the message longer than the validator keeps for one line.
    g_units = {[&](char* b, uint32_t* c) { ChkResError(0xFFFE, b, c, 1, longText.c_str()); }};
    const std::vector<Step> steps = RunAll();
    // 511 bytes although the buffer holds 1536: the cut comes from a per-message limit, not from
    // the buffer, and the start of the line is kept.
    ASSERT_EQ(steps[1].text.size(), 511u);
    EXPECT_EQ(steps[1].text.substr(0, 36), "ERROR: RES:Unknown-0 Error getting \"");
}

// One builder call and the exact line it must write; name becomes the suffix of the instance's
// test name.
struct BuilderCase {
    const char* name;
    std::function<void(char*, uint32_t*)> build;
    std::string line;
};

class Builders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(Builders, WriteTheirPrefixAndRow)
{
    ChkValidateAbort();
    char buffer[1536] = {};
    uint32_t length = sizeof(buffer);
    // Step 0 with announce 0 starts a run without writing the banner, so the buffer ends up
    // holding only the builder's output.
    ASSERT_EQ(ChkValidateStep(buffer, &length, 0, 0), CHK_CONTINUE);
    // The builder is called here outside a step, so the validator's capacity is set to this
    // buffer's size by hand.
    ChkGetValidator().capacity = sizeof(buffer);
    // The builder appends at count, so starting from 0 puts its line at the start of the buffer.
    uint32_t count = 0;
    GetParam().build(buffer, &count);
    EXPECT_EQ(std::string(buffer, count), GetParam().line);
    // Ends the run this test started, since this parameterised fixture has no teardown of its own.
    ChkValidateAbort();
}

// The last argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Lines, Builders,
    ::testing::Values(
        BuilderCase{"device_of_an_empty_slot",
                    [](char* b, uint32_t* c) { ChkDevError(3, b, c, 5, "ASY", 2, 7); },
                    "ERROR: DEV:Unk-0 and DEV:ASY-2 conflicting settings on IRQ:7\r\n"},
        BuilderCase{"resource_of_an_absent_port",
                    [](char* b, uint32_t* c) { ChkResError(1999, b, c, 3, 1200); },
                    "ERROR: RES:Unknown-0 Lower port = 1200 not present or inactive.\r\n"},
        BuilderCase{"signed_argument",
                    [](char* b, uint32_t* c) { ChkResError(7, b, c, 55, "Eth", 1, "Eth", 2, -1); },
                    "ERROR: RES:Unknown-0 and RES:Eth-1, Eth-2 \"VLAN-ID\" = -1 conflicting setting.\r\n"},
        BuilderCase{"dlci_as_long",
                    [](char* b, uint32_t* c) { ChkResError(7, b, c, 17, "Fr", 2, 3, 4000000000u); },
                    "ERROR: RES:Unknown-0 and RES:Fr-2, Fr-3 \"DLCI\" = 4000000000 crossed setting.\r\n"},
        BuilderCase{"left_flag_and_missing_argument",
                    [](char* b, uint32_t* c) { ChkResWarning(7, b, c, 8, 3); },
                    "WARNING: RES:Unknown-0 Changed Clock source P3: to NONE because it is not a valid "
                    "clock source\r\n"},
        BuilderCase{"table_row",
                    [](char* b, uint32_t* c) { ChkTabError(4150, "ID", 4, b, c, 3, "Eth", 2); },
                    "ERROR: CTIL table ID:4 referenced resource 'Eth-2' invalid type\r\n"},
        BuilderCase{"users_row_names_the_user",
                    [](char* b, uint32_t* c) { ChkTabError(4104, "USER", 0, b, c, 0, "SIP-LOCPORT"); },
                    "ERROR: USER: Error getting \"SIP-LOCPORT\"\r\n"},
        BuilderCase{"ip_error_last_row",
                    [](char* b, uint32_t* c) { ChkIpError(999, b, c, 18, "Mipt-1"); },
                    "ERROR: RES:Ip-999 path(s) cross reference found in Mipt-1.\r\n"},
        BuilderCase{"ip_warning_adds_its_line_end",
                    [](char* b, uint32_t* c) { ChkIpWarning(2, b, c, 0); },
                    "WARNING: RES:IP-2 Changed \"LMPX\" from YES to EXT, because IP resource \"TYPE\" = "
                    "LINK\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValidatorPorts, ResourceMessagesNameThePortsResource)
{
    // The port list and the table manager must exist before a port can be created; with no
    // fixture, the test destroys both itself at the end.
    ASSERT_TRUE(PortListCreate());
    TabManagerCreate();
    ASSERT_EQ(PortCreate(182, 5), CFG_SUCCESS);  // a Sim port
    uint16_t type = 583;
    uint16_t number = 3;
    uint32_t len = sizeof(type);
    // Port parameter 2 takes the resource type and parameter 3 the resource number; the length
    // goes in by pointer.
    ASSERT_EQ(PortSetParam(5, 2, &type, &len), CFG_SUCCESS);
    len = sizeof(number);
    ASSERT_EQ(PortSetParam(5, 3, &number, &len), CFG_SUCCESS);

    ChkValidateAbort();
    char buffer[512] = {};
    uint32_t length = sizeof(buffer);
    // Starts a quiet run so ChkResError can be called directly, as in the builder cases.
    ChkValidateStep(buffer, &length, 0, 0);
    ChkGetValidator().capacity = sizeof(buffer);
    uint32_t count = 0;
    ChkResError(5, buffer, &count, 0);
    // The expected name is the type's name followed by "-3", or by nothing for a single-instance
    // type, then a space before the message.
    const std::string name = std::string(ResTypeName(583)) + (ResIsSingleInstanceType(583) ? " " : "-3 ");
    EXPECT_EQ(std::string(buffer, count), "ERROR: RES:" + name + "Recursion on the same port.\r\n");
    ChkValidateAbort();
    PortListDestroy();
    TabManagerDestroy();
}

TEST(ValidatorCatalogue, ResultTextsAndBounds)
{
    // ChkMsgText maps a code to its text; 112 lies past the rows and gives an empty string rather
    // than failing.
    EXPECT_STREQ(ChkMsgText(0), "Validation successfully executed.");
    EXPECT_STREQ(ChkMsgText(4), "Not syncronised Validation call (invalid call iterator).");
    EXPECT_STREQ(ChkMsgText(111), "referenced resource '%s-%u' inactive\r\n");
    EXPECT_STREQ(ChkMsgText(112), "");
    // Every code a result may carry reads a text (an empty one past the rows).
    ExpectEveryValueNamed(NAMES(ChkMsgText, {0, "Validation successfully executed."}, {-1, ""}, {112, ""}));
}

}  // namespace

// The scripted phase: one unit per element, cursor in the port cursor.
uint32_t ChkPhasePorts(char* buffer, uint32_t* count)
{
    // A reference into the validator's port cursor, so the position in the script survives from
    // one step to the next.
    uint32_t& cursor = ChkGetValidator().cursors[CHK_CUR_PORT];
    while (cursor < g_units.size()) {
        const uint32_t before = *count;
        g_units[cursor](buffer, count);
        ++cursor;
        // A unit that wrote something ends the step with 1; units that wrote nothing are passed
        // over within the same call.
        if (*count != before)
            return 1;
    }
    // 0 once every unit has run, which lets the validator go on to its final step.
    return 0;
}
