// The support library without the configuration side: the whole of
// zvkcommon is linked with GoogleTest alone, so a call from common/ into a
// layer above fails this build. The field values reach the store and the
// subsystems only through the record of services registered at start-up.
#include <gtest/gtest.h>

#include <cstring>

#include "common/result_codes.h"
#include "common/text/text_stream.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/value_services.h"

namespace {

class ValuesAloneTest : public ::testing::Test {
protected:
    void SetUp() override { ValueRegisterServices({}); }
    void TearDown() override { ValueRegisterServices({}); }
};

TEST_F(ValuesAloneTest, AnUnregisteredServiceAnswersAsAnAbsentSubsystem) {
    const CValueServices& s = ValueServices();
    uint8_t byte = 7;
    uint16_t word = 7;
    uint16_t word2 = 7;
    uint32_t row = 7;
    int32_t number = 7;
    uint32_t length = 1;
    EXPECT_EQ(s.PortGetParam(1, 6, &byte, &length), 8);
    EXPECT_EQ(s.PortSetParam(1, 6, &byte, &length), 8);
    EXPECT_EQ(s.PortFindByType(180, &word), 0);
    EXPECT_EQ(s.TabGetParam(4152, 0, 10, &byte, &length), kTableNotPresent);
    EXPECT_EQ(s.TabSetParam(4152, 0, 10, &byte, &length), kTableNotPresent);
    EXPECT_FALSE(s.TabRowExists(4102, 1));
    EXPECT_FALSE(s.ResIsValidNumber(721, 1));
    EXPECT_EQ(s.ResParseName("Eth-2", &word, &number, false), kBadValue);
    EXPECT_STREQ(s.ResTypeName(516), "");
    EXPECT_EQ(s.IpPortFirstAddress(), 0u);
    EXPECT_FALSE(s.IpIsIcmpType(8));
    EXPECT_EQ(s.IpParseIcmpType("echo", &byte), kBadValue);
    EXPECT_EQ(s.IpParseProtocol("tcp", &word), kBadValue);
    EXPECT_EQ(s.IpParseServicePortRange("80", &word, &word2), kBadValue);
    EXPECT_EQ(s.CtiPortFind(1, &row), 0);
    EXPECT_FALSE(s.UserIsValidNumberDigits("123"));
    EXPECT_FALSE(s.ListIsQuotedName("'Nets'"));
    EXPECT_EQ(s.ListIdFromQuotedName("'Nets'", &byte), kTableNotPresent);
    EXPECT_EQ(s.ListGetItemType(3, &byte), kTableNotPresent);
    // Nothing read is written back.
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(word, 7);
    EXPECT_EQ(word2, 7);
    EXPECT_EQ(row, 7u);
    EXPECT_EQ(number, 7);

    // Names and formats are empty texts.
    char text[48];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(s.IpFormatIcmpType(8, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(s.IpProtocolName(6, text), 0u);
    EXPECT_STREQ(text, "");
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(s.IpFormatServicePortRange(80, 80, text), 0u);
    EXPECT_STREQ(text, "");
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(s.ListFormatName(3, text, true), 0u);
    EXPECT_STREQ(text, "");
    cTextStream out;
    out.Bind(text, sizeof text);
    EXPECT_EQ(s.ListAppendName(3, out), kTableNotPresent);
    out.Finish();
    EXPECT_STREQ(text, "");
}

TEST_F(ValuesAloneTest, ValuesThatNeedAServiceFailWithoutIt) {
    cIpProtocolSel p{};
    EXPECT_EQ(cIpProtocolSel::Parse("tcp", &p), kBadValue);
    EXPECT_EQ(cIpProtocolSel::Parse("'Nets'", &p), kBadValue);
    EXPECT_EQ(LogMaskOfPort(1), 0);
    EXPECT_EQ(LogMaskOfCtiPort(1), 0);
    // The keywords of the value itself need no service.
    ASSERT_EQ(cIpProtocolSel::Parse("tcpudp", &p), kOk);
    char text[24];
    EXPECT_STREQ(cIpProtocolSel::Format(p, text, sizeof text), "tcpudp");
}

// A stub configuration side: protocol 47 named GRE, the list 'Nets' with
// id 3, and port 2 with the log mask 5.
constexpr uint8_t kNetsId = 3;

int StubParseProtocol(const char* text, uint16_t* number) {
    if (std::strcmp(text, "gre") != 0) return kBadValue;
    *number = 47;
    return kOk;
}
uint32_t StubProtocolName(uint16_t number, char* buffer) {
    return static_cast<uint32_t>(std::strlen(std::strcpy(buffer, number == 47 ? "GRE" : "?")));
}
bool StubIsQuotedName(const char* text) { return text[0] == '\''; }
int StubIdFromQuotedName(const char* text, uint8_t* listId) {
    if (std::strcmp(text, "'Nets'") != 0) return 31;
    *listId = kNetsId;
    return kOk;
}
int StubAppendName(uint32_t listId, cTextStream& out) {
    out.AppendText(listId == kNetsId ? "Nets" : "?");
    return kOk;
}
int StubPortGetParam(uint16_t index, uint16_t, void* buffer, uint32_t* length) {
    if (index != 2) return 8;
    *static_cast<uint8_t*>(buffer) = 5;
    *length = 1;
    return kOk;
}

TEST_F(ValuesAloneTest, ValuesWorkThroughTheRegisteredRecord) {
    ValueRegisterServices({
        .PortGetParam = StubPortGetParam,
        .IpParseProtocol = StubParseProtocol,
        .IpProtocolName = StubProtocolName,
        .ListIsQuotedName = StubIsQuotedName,
        .ListIdFromQuotedName = StubIdFromQuotedName,
        .ListAppendName = StubAppendName,
    });
    char text[24];
    cIpProtocolSel p{};
    ASSERT_EQ(cIpProtocolSel::Parse("gre", &p), kOk);
    EXPECT_EQ(+p.code, 47);
    EXPECT_STREQ(cIpProtocolSel::Format(p, text, sizeof text), "GRE");
    ASSERT_EQ(cIpProtocolSel::Parse("'Nets'", &p), kOk);
    EXPECT_EQ(p.list, kNetsId);
    EXPECT_STREQ(cIpProtocolSel::Format(p, text, sizeof text), "'Nets'");
    EXPECT_EQ(cIpProtocolSel::Parse("'Gone'", &p), 31);
    EXPECT_EQ(LogMaskOfPort(2), 5);
    EXPECT_EQ(LogMaskOfPort(1), 0);
    // A service the record left out still answers as absent.
    EXPECT_EQ(LogMaskOfCtiPort(1), 0);

    // A later record replaces the whole one before it.
    ValueRegisterServices({.IpProtocolName = StubProtocolName});
    EXPECT_EQ(cIpProtocolSel::Parse("gre", &p), kBadValue);
    EXPECT_EQ(LogMaskOfPort(2), 0);
}

}  // namespace
