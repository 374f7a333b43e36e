// The RIO table: row defaults and checks, creation and deletion of rows,
// model line counts, line accessors and the change stamp; the value checks
// and defaults of the Io and IoHub blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../convert/store_fixture.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_conf_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/tab_conf_class.h"
#include "hardware/hw_service.h"

namespace {

// Tests the RIO table and the Io and IoHub check functions directly, without the command line, by
// asserting CfgError codes and the stored cRioDevice records. SetUp adds one resource to the
// FactoryStore, so each test starts with one used row. Row reads a whole record, SetModel and
// SetU32 write single row parameters, and SetLine writes a line parameter from text. Several tests
// change the model first, because the model decides which line indices the line setters and
// getters accept.
constexpr uint32_t kRio = 4185;

class RioTable : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // If the base SetUp skipped or failed fatally, returning here keeps ResAdd from running on
        // a store that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(ResAdd(748, 1, 0), CFG_SUCCESS);  // Io-1 and row 0
    }

    static cRioDevice Row(uint32_t row)
    {
        cRioDevice r{};
        // EXPECT is used rather than ASSERT so that the helper can return a value. On failure, the
        // zero-initialised record is returned.
        EXPECT_EQ(TabGetRecord(kRio, row, &r, sizeof r), CFG_SUCCESS);
        return r;
    }

    static CfgError SetModel(uint32_t row, uint16_t model)
    {
        uint32_t length = sizeof model;
        return TabSetParam(kRio, row, 15, &model, &length);
    }

    static CfgError SetLine(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, const std::string& text)
    {
        char value[61] = {};
        std::memcpy(value, text.data(), text.size());
        // Kind 2 always passes the full 61-byte buffer, terminator included. Other kinds pass only
        // the text plus its terminator, so "1" gives a length of 2.
        uint32_t length = kind == 2 ? 61 : text.size() + 1;
        return RioSetLineParam(group, row, line, kind, value, &length, true);
    }

    static CfgError SetU32(uint16_t id, uint32_t row, uint32_t value)
    {
        uint32_t length = sizeof value;
        return TabSetParam(kRio, row, id, &value, &length);
    }
};

TEST_F(RioTable, CreatedRowHasItsDefaultsAndIsCounted)
{
    const cRioDevice r = Row(0);
    // The unary plus promotes small integer fields, so a failure message prints numbers, not
    // characters.
    EXPECT_EQ(+r.used, 1);
    EXPECT_EQ(+r.ipRes, 0xFFFE);
    EXPECT_EQ(+r.mask, 0xFFFFFFFFu);
    EXPECT_EQ(+r.logMask, 3);
    EXPECT_EQ(+r.active, 1);
    EXPECT_EQ(r.descr[0], '\0');
    // The checks reach the last elements, digitalOut[15] and analogOut[7], which shows the
    // defaults fill the whole line arrays on a row that was never written.
    EXPECT_EQ(+r.digitalOut[15].pulseTime, 1000u);
    EXPECT_STREQ(r.analogOut[7].max, "100.0");
    EXPECT_EQ(+r.analogIn[0].poll, 10);

    // Adding resource 6 gives a second counted row, and it is active at once.
    ASSERT_EQ(ResAdd(748, 6, 0), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(kRio), 2u);
    EXPECT_TRUE(ResIsActive(748, 6));
    EXPECT_EQ(RioCreateRow(5), 60);
    EXPECT_EQ(RioDeleteRow(3), 59);
    // Row 16 is past the last index, 15, so creating it is refused with CFG_INVALID_INDEX.
    EXPECT_EQ(RioCreateRow(16), CFG_INVALID_INDEX);
}

TEST_F(RioTable, CreatingADeletedRowAgainResetsIt)
{
    ASSERT_EQ(SetLine(kIoGroupDigitalIn, 0, 2, 2, "door"), CFG_SUCCESS);
    ASSERT_EQ(SetU32(4, 0, 0x0A000001), CFG_SUCCESS);
    ASSERT_EQ(RioDeleteRow(0), CFG_SUCCESS);
    // A deleted row keeps its contents.
    EXPECT_STREQ(Row(0).digitalIn[2].descr, "door");
    EXPECT_EQ(TabRowCount(kRio), 0u);
    // Creating the row again clears both the line description and the value written with SetU32
    // before the delete.
    ASSERT_EQ(RioCreateRow(0), CFG_SUCCESS);
    EXPECT_EQ(Row(0).digitalIn[2].descr[0], '\0');
    EXPECT_EQ(+Row(0).ipAddress, 0u);
}

TEST_F(RioTable, RowChecks)
{
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError code;
    };
    // The length is the byte width passed for each id. Boundaries: id 3 accepts 999 and 0xFFFE but
    // not 0 or 1000. Id 4 accepts 0x7F000001 but not 0x7F000002. Id 5 accepts 0 and 0xFFFFFF00 but
    // not 0xFF00FF00, whose set bits have a gap.
    const Case cases[] = {
        {1, 2, 1, CFG_OUT_OF_RANGE},           {3, 0, 2, CFG_OUT_OF_RANGE},
        {3, 999, 2, CFG_SUCCESS},              {3, 1000, 2, CFG_OUT_OF_RANGE},
        {3, 0xFFFE, 2, CFG_SUCCESS},           {4, 0x7F000002, 4, CFG_OUT_OF_RANGE},
        {4, 0xE0000001, 4, CFG_OUT_OF_RANGE},  {4, 0x7F000001, 4, CFG_SUCCESS},
        {6, 0x0A000001, 4, CFG_SUCCESS},       {5, 0xFF00FF00, 4, CFG_OUT_OF_RANGE},
        {5, 0, 4, CFG_SUCCESS},                {5, 0xFFFFFF00, 4, CFG_SUCCESS},
        {7, 0x60, 1, CFG_INVALID_VALUE},       {7, 0x9F, 1, CFG_SUCCESS},
        {13, 2, 1, CFG_OUT_OF_RANGE},          {14, 1, 1, CFG_SUCCESS},
        {15, 40, 2, CFG_SUCCESS},
    };
    for (const Case& c : cases) {
        uint32_t value = c.value;
        uint32_t length = c.length;
        EXPECT_EQ(TabSetParam(kRio, 0, c.id, &value, &length), c.code) << c.id << " " << c.value;
    }
    char text[80] = {};
    // 79 letters plus the zero at the end fill the 80 bytes and are accepted. The same text with a
    // tab inside is refused as an invalid value.
    std::memset(text, 'a', 79);
    uint32_t length = sizeof text;
    EXPECT_EQ(TabSetParam(kRio, 0, 8, text, &length), CFG_SUCCESS);
    text[3] = '\t';
    EXPECT_EQ(TabSetParam(kRio, 0, 8, text, &length), CFG_INVALID_VALUE);
}

TEST_F(RioTable, LinesFollowTheModel)
{
    // Model 0 takes every line of the row.
    EXPECT_EQ(SetLine(kIoGroupDigitalIn, 0, 15, 2, "x"), CFG_SUCCESS);
    EXPECT_EQ(SetLine(kIoGroupAnalogOut, 0, 7, 2, "x"), CFG_SUCCESS);
    // Model 0 has 8 analog outputs, indices 0..7, so index 8 is refused.
    EXPECT_EQ(SetLine(kIoGroupAnalogOut, 0, 8, 2, "x"), CFG_INVALID_INDEX);

    // Model 1 keeps digital inputs 0..3 and has no analog inputs. Kind 3 is not a digital input
    // parameter, and a control character is refused as out of range.
    ASSERT_EQ(SetModel(0, 1), CFG_SUCCESS);
    EXPECT_EQ(SetLine(kIoGroupDigitalIn, 0, 3, 2, "x"), CFG_SUCCESS);
    EXPECT_EQ(SetLine(kIoGroupDigitalIn, 0, 4, 2, "x"), CFG_INVALID_INDEX);
    EXPECT_EQ(SetLine(kIoGroupAnalogIn, 0, 0, 2, "x"), CFG_INVALID_INDEX);
    EXPECT_EQ(SetLine(kIoGroupDigitalIn, 0, 0, 3, "x"), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(SetLine(kIoGroupDigitalIn, 0, 0, 2, "\x01"), CFG_OUT_OF_RANGE);

    ASSERT_EQ(SetModel(0, 13), CFG_SUCCESS);
    // With model 13, the poll value of analog input 0 accepts up to 3000; 3001 is refused.
    uint16_t poll = 3001;
    uint32_t length = sizeof poll;
    EXPECT_EQ(RioSetLineParam(kIoGroupAnalogIn, 0, 0, 10, &poll, &length, true), CFG_OUT_OF_RANGE);
    poll = 3000;
    EXPECT_EQ(RioSetLineParam(kIoGroupAnalogIn, 0, 0, 10, &poll, &length, true), CFG_SUCCESS);
    EXPECT_EQ(SetLine(kIoGroupAnalogIn, 0, 0, 3, "V"), 45);
    EXPECT_EQ(SetLine(kIoGroupAnalogIn, 0, 0, 4, "1"), 45);
    EXPECT_EQ(SetLine(kIoGroupAnalogIn, 0, 0, 6, "1"), CFG_SUCCESS);
    EXPECT_EQ(SetLine(kIoGroupAnalogIn, 0, 1, 6, "1"), CFG_INVALID_INDEX);

    char buffer[61] = {};
    // A length of 10 is too short. The call fails with CFG_INVALID_LENGTH and writes back 61, the
    // size it needs, so the retry with that length succeeds.
    length = 10;
    EXPECT_EQ(RioGetLineParam(kIoGroupDigitalIn, 0, 15, 2, buffer, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(length, 61u);
    EXPECT_EQ(RioGetLineParam(kIoGroupDigitalIn, 0, 15, 2, buffer, &length), CFG_SUCCESS);
    EXPECT_STREQ(buffer, "x");
    EXPECT_EQ(RioGetLineParam(kIoGroupDigitalIn, 0, 16, 2, buffer, &length), CFG_INVALID_INDEX);
    EXPECT_EQ(RioGetLineParam(kIoGroupDigitalIn, 16, 0, 2, buffer, &length), CFG_INVALID_INDEX);

    // The counts depend on the model passed. Model 0 gives 16 digital inputs and 8 analog outputs,
    // model 12 gives 3 analog inputs, and model 17 gives no digital outputs.
    EXPECT_EQ(RioDigitalInCount(0), 16u);
    EXPECT_EQ(RioAnalogOutCount(0), 8u);
    EXPECT_EQ(RioAnalogInCount(12), 3u);
    EXPECT_EQ(RioDigitalOutCount(17), 0u);
    EXPECT_TRUE(RioAnalogInIsFixed(15, 10));
    EXPECT_FALSE(RioAnalogInIsFixed(15, 6));
    EXPECT_FALSE(RioAnalogInIsFixed(16, 3));
}

TEST_F(RioTable, LineDescriptionMarksTheRowWithoutStamping)
{
    // The stamp and modified-row calls exist only on CTabConfClass, so the test stops if the table
    // is of another type.
    auto* table = dynamic_cast<CTabConfClass*>(TabGet(kRio));
    ASSERT_NE(table, nullptr);
    // A stamp that no clock gives, so that a touch shows.
    table->ClearModified();
    table->SetClassStamp(1);
    // Setting a line description marks row 0 as modified but leaves the stamp at 1.
    ASSERT_EQ(SetLine(kIoGroupDigitalIn, 0, 0, 2, "gate"), CFG_SUCCESS);
    EXPECT_TRUE(table->IsRowModified(0));
    EXPECT_FALSE(table->IsRowModified(1));
    EXPECT_EQ(table->GetStamp(), 1u);

    // Clearing first makes the next IsRowModified reflect only the pulse setter. Unlike a
    // description, that setter also changes the stamp.
    table->ClearModified();
    uint8_t pulse = 1;
    uint32_t length = sizeof pulse;
    ASSERT_EQ(RioSetLineParam(kIoGroupDigitalOut, 0, 0, 3, &pulse, &length, true), CFG_SUCCESS);
    EXPECT_TRUE(table->IsRowModified(0));
    EXPECT_NE(table->GetStamp(), 1u);

    table->SetClassStamp(1);
    // A row parameter written through TabSetParam changes the stamp too.
    ASSERT_EQ(SetU32(6, 0, 0x0A000001), CFG_SUCCESS);
    EXPECT_NE(table->GetStamp(), 1u);
}

TEST_F(RioTable, RowsSurviveASaveAndLoad)
{
    ASSERT_EQ(ResAdd(748, 16, 0), CFG_SUCCESS);
    ASSERT_EQ(SetModel(15, 7), CFG_SUCCESS);
    ASSERT_EQ(SetLine(kIoGroupAnalogOut, 15, 3, 2, "valve"), CFG_SUCCESS);
    // Row 0 is deleted before the save, so after the load only row 15 may be counted and resource
    // 1 must be gone.
    ASSERT_EQ(RioDeleteRow(0), CFG_SUCCESS);
    const cRioDevice kept = Row(15);
    const std::string path = Path("RIO.CFG");
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS);
    const cRioDevice loaded = Row(15);
    // memcmp compares every byte of the record, so the loaded row must match the saved one
    // exactly.
    EXPECT_EQ(std::memcmp(&kept, &loaded, sizeof kept), 0);
    EXPECT_EQ(TabRowCount(kRio), 1u);
    EXPECT_FALSE(ResExists(748, 1));
    EXPECT_TRUE(ResExists(748, 16));
}

// These checks run without a store and only call the check functions for index 0. The same id can
// be bounded differently in the two blocks: id 4 at 0 is refused by Io but accepted by IoHub. Io's
// ids 12 and 13 share the 16384 and 2048000 limits seen on tcp-rwin and tcp-swin in the command
// test.
TEST(IoUnitChecks, RangesOfBothBlocks)
{
    struct Case {
        bool hub;
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError code;
    };
    const Case cases[] = {
        {false, 4, 0, 2, CFG_OUT_OF_RANGE},       {true, 4, 0, 2, CFG_SUCCESS},
        {false, 2, 552, 2, CFG_INVALID_VALUE},    {true, 2, 747, 2, CFG_INVALID_VALUE},
        {false, 10, 0, 1, CFG_OUT_OF_RANGE},      {false, 10, 16, 1, CFG_SUCCESS},
        {false, 10, 17, 1, CFG_OUT_OF_RANGE},     {false, 12, 16383, 4, CFG_OUT_OF_RANGE},
        {false, 12, 16384, 4, CFG_SUCCESS},       {false, 13, 2048000, 4, CFG_SUCCESS},
        {false, 13, 2048001, 4, CFG_OUT_OF_RANGE}, {true, 8, 0, 2, CFG_OUT_OF_RANGE},
        {true, 8, 51, 2, CFG_OUT_OF_RANGE},       {true, 9, 29, 2, CFG_OUT_OF_RANGE},
        {true, 9, 91, 2, CFG_OUT_OF_RANGE},       {true, 10, 9, 2, CFG_OUT_OF_RANGE},
        {true, 10, 1001, 2, CFG_OUT_OF_RANGE},    {true, 13, 40000, 4, CFG_OUT_OF_RANGE},
        {true, 13, 1000000, 4, CFG_SUCCESS},      {true, 12, 2, 1, CFG_INVALID_VALUE},
        {false, 6, 0x20, 1, CFG_INVALID_VALUE},   {false, 8, 0xFFFF, 2, CFG_SUCCESS},
    };
    for (const Case& c : cases) {
        const CfgError r = c.hub ? IoHubCheckParam(0, c.id, &c.value, c.length)
                                 : IoCheckParam(0, c.id, &c.value, c.length);
        EXPECT_EQ(r, c.code) << (c.hub ? "IoHub " : "Io ") << c.id << " " << c.value;
    }
    char dir[129] = "C:\\";
    // "C:\" is refused by the Io check, while the longer default directory is accepted by the
    // IoHub check.
    EXPECT_NE(IoCheckParam(0, 11, dir, sizeof dir), CFG_SUCCESS);
    std::strcpy(dir, "C:\\APP\\IO\\");
    EXPECT_EQ(IoHubCheckParam(0, 11, dir, sizeof dir), CFG_SUCCESS);

    uint32_t records = 0;
    EXPECT_EQ(KwParseIoLogSize("medium", &records), CFG_SUCCESS);
    EXPECT_EQ(records, 200000u);
    EXPECT_EQ(KwParseIoLogSize("40000", &records), CFG_OUT_OF_RANGE);
    EXPECT_EQ(KwParseIoLogSize("", &records), CFG_INVALID_VALUE);
    char text[32] = {};
    // The size text prints known sizes with thousands separators. An unknown count is printed raw,
    // so 40000 becomes "Unknown (~40000)".
    EXPECT_STREQ(KwIoLogSizeText(1000000, text, sizeof text), "HUGE (~1,000,000)");
    EXPECT_STREQ(KwIoLogSizeText(40000, text, sizeof text), "Unknown (~40000)");
}

}  // namespace
