// The device identifier syntax and the texts of the device displays.
#include <gtest/gtest.h>

#include <string>

#include "common/text/text_stream.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "hardware/hw_service.h"

namespace {

// A kind name, optionally followed by "-" and a number, is accepted ("BRI4", "ETH-255"). A
// dangling dash, a trailing letter, an inner space, an empty text, two dashes and an over-long
// number with a trailing letter are all rejected.
TEST(DevTexts, IdentifierSyntax) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"BRI4-2", true}, {"BRI4", true},   {"ETH-255", true}, {"-1", false},   {"BRI4-", false},
        {"BRI4-2a", false}, {"BR I4", false}, {"", false},      {"A-1-2", false}, {"QPRI-1234567890123456789X", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DevIsIdSyntax(c.text), c.valid) << c.text;
}

// Text shorter than the width is padded: "ABC" in 8 columns becomes "ABC  . .". Text longer than
// the width is cut: "ABCDEFGHIJ" in 4 columns becomes "ABCD". Both writes land in the same stream.
TEST(DevTexts, DottedFill) {
    char buffer[64];
    cTextStream out;
    out.Bind(buffer, sizeof buffer);
    DevAppendDotted(out, "ABC", 3, 8);
    DevAppendDotted(out, "ABCDEFGHIJ", 10, 4);
    EXPECT_EQ(std::string(out.Finish()), "ABC  . .ABCD");
}

class DevDisplays : public ::testing::Test {
protected:
    void SetUp() override {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }
    // Finds the device's slot and formats its attachments into an 80-byte buffer.
    static std::string Attachments(uint32_t type, uint32_t number) {
        uint32_t slot = 0;
        EXPECT_TRUE(HwFind(type, number, &slot));
        char buffer[80];
        DevFormatAttachments(slot, type, buffer, sizeof buffer);
        return buffer;
    }
};

// ETH-1 names its resource, "Eth-1". PB22-1 lists its two port ranges, 1..2 and 31..32. CELL-1
// shows "." while CELLBOX-1, present after the cell was added, shows 501..502. For slot ids,
// 0xFFFF prints NONE and BRI4 prints the number, while VPOTS and ASY print "-" whatever number is
// given.
TEST_F(DevDisplays, AttachmentsAndSlotIds) {
    EXPECT_EQ(Attachments(kHwTypeEth, 1), "Eth-1");
    ASSERT_EQ(HwAddDevice(kHwTypePb22, 1, -1), CFG_SUCCESS);
    EXPECT_EQ(Attachments(kHwTypePb22, 1), "1..2, 31..32");
    ASSERT_EQ(HwAddDevice(kHwTypeCell, 1, -1), CFG_SUCCESS);
    EXPECT_EQ(Attachments(kHwTypeCell, 1), ".");
    EXPECT_EQ(Attachments(kHwTypeCellBox, 1), "501..502");
    char text[12];
    EXPECT_STREQ(DevFormatSlotId(kHwTypeBri4, 0xFFFF, text, sizeof text), "NONE");
    EXPECT_STREQ(DevFormatSlotId(kHwTypeBri4, 7, text, sizeof text), "7");
    EXPECT_STREQ(DevFormatSlotId(kHwTypeVpots, 7, text, sizeof text), "-");
    EXPECT_STREQ(DevFormatSlotId(kHwTypeAsy, 7, text, sizeof text), "-");
}

}  // namespace
